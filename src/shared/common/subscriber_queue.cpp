#include "shared/common/subscriber_queue.h"

namespace qv {

EventQueue::EventQueue() : instant_(intern(kInstantPlace)) {}

void EventQueue::clear() {
  records_.clear();
  for (auto& c : chains_) c = Chain{};
  q_.clear();
  gapBegin_ = gapEnd_ = 0;
  ++generation_;
}

std::uint32_t EventQueue::intern(std::string_view s) {
  if (auto it = ids_.find(s); it != ids_.end()) return it->second;
  auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace_back(s);
  chains_.emplace_back();
  ids_.emplace(names_.back(), id);
  return id;
}

std::uint32_t EventQueue::find(std::string_view s) const {
  auto it = ids_.find(s);
  return it == ids_.end() ? kNone : it->second;
}

std::uint32_t EventQueue::eventId(std::string_view event) {
  if (lastEvent_ == kNone || names_[lastEvent_] != event) lastEvent_ = intern(event);
  return lastEvent_;
}

void EventQueue::subscribe(std::string_view event, rt::Value func, std::string_view place) {
  const std::uint32_t ev = eventId(event);
  const std::uint32_t pl = place == kInstantPlace ? instant_ : intern(place);
  const auto rec = static_cast<std::uint32_t>(records_.size());
  records_.push_back(Record{std::move(func), ev, pl, kNone});
  Chain& chain = chains_[ev];
  if (chain.tail == kNone)
    chain.head = rec;
  else
    records_[chain.tail].next = rec;
  chain.tail = rec;
  ++chain.count;
}

void EventQueue::enqueue(std::string_view event) {
  const std::uint32_t ev = find(event);
  if (ev == kNone) return;
  for (std::uint32_t r = chains_[ev].head; r != kNone; r = records_[r].next)
    q_.push_back({r, records_[r].place});
}

std::size_t EventQueue::subscriberCount(std::string_view event) const {
  const std::uint32_t ev = find(event);
  return ev == kNone ? 0 : chains_[ev].count;
}

const EventQueue::Slot& EventQueue::at(std::size_t live) const {
  return live < gapBegin_ ? q_[live] : q_[live + (gapEnd_ - gapBegin_)];
}

void EventQueue::moveGapTo(std::size_t pos) {
  if (gapBegin_ == gapEnd_) {
    gapBegin_ = gapEnd_ = pos;
    return;
  }
  while (gapBegin_ > pos) q_[--gapEnd_] = q_[--gapBegin_];
  while (gapBegin_ < pos) q_[gapBegin_++] = q_[gapEnd_++];
}

void EventQueue::drain(std::string_view place, const Runner& run, const Skipped& skipped) {
  const std::uint64_t generation = generation_;
  // Interned, not looked up: a part run by this pass may register the place's first record.
  const std::uint32_t target = intern(place);
  std::size_t pos = 0;
  while (pos < queued()) {
    moveGapTo(pos);
    // Step over the records bound elsewhere, carrying the hole along with the cursor.
    std::size_t gb = gapBegin_, ge = gapEnd_;
    const std::size_t n = q_.size();
    Slot* slots = q_.data();
    while (ge < n && slots[ge].place != instant_ && slots[ge].place != target)
      slots[gb++] = slots[ge++];
    gapBegin_ = pos = gb;
    gapEnd_ = ge;
    if (ge == n) break;
    // Out of the queue first: a part that raises its own event queues a new copy of itself.
    const Record& r = records_[slots[gapEnd_++].record];
    if (!r.func.isFunction()) {
      skipped(names_[r.event]);
      continue;
    }
    // A copy: the part may register more records (records_ grows) or start a new level.
    rt::Value func = r.func;
    run(func);
    if (generation != generation_) return;
  }
  if (gapEnd_ == q_.size()) {
    q_.resize(gapBegin_);
    gapEnd_ = gapBegin_;
  }
}

std::vector<EventQueue::Pending> EventQueue::pending() const {
  std::vector<Pending> out;
  out.reserve(queued());
  for (std::size_t i = 0; i < queued(); ++i) {
    const Record& r = records_[at(i).record];
    out.push_back({names_[r.event], names_[r.place]});
  }
  return out;
}

}  // namespace qv
