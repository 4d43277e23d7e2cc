#include "shared/common/subscriber_queue.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {
std::uint64_t newDictionaryMark() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

EventQueue::EventQueue()
    : dictionary_(newDictionaryMark()), instant_(intern(kInstantPlace)), next_{0} {}

EventQueue::~EventQueue() {
  dropRecords();
}

void EventQueue::dropRecords() {
  const std::uint32_t n = std::exchange(recordCount_, 0);
  for (std::uint32_t i = 0; i < n; ++i) rt::FunctionPtr held(records_[i].fn);
}

void EventQueue::clear() {
  dropRecords();
  for (auto& c : chains_) c = Chain{};
  forgetPlaceSlots();
  slots_.clear();
  next_.assign(1, 0);
  live_ = 0;
  ++generation_;
}

std::uint32_t EventQueue::internText(const Name& s) {
  std::uint32_t id = findText(s);
  if (id != kNone) return id;
  id = static_cast<std::uint32_t>(names_.size());
  names_.emplace_back(s.text());
  chains_.emplace_back();
  byPlace_.emplace_back();
  ids_.emplace(names_.back(), id);
  if (const rt::Text* t = s.shared()) t->memoOwner = dictionary_, t->memoId = id;
  return id;
}

std::uint32_t EventQueue::findText(const Name& s) const {
  const rt::Text* t = s.shared();
  auto it = ids_.find(rt::TextHash::Hashed{s.text(), s.hash()});
  if (it == ids_.end()) return kNone;
  // Names outlive `clear`, so the number stays right for as long as this queue lives.
  if (t) t->memoOwner = dictionary_, t->memoId = it->second;
  return it->second;
}

void EventQueue::subscribeSlow(Name event, const rt::Value& func, Name place) {
  const std::uint32_t ev = event.shared() ? intern(event) : eventId(event);
  const std::uint32_t pl = place.shared() ? intern(place) : placeId(place);
  if (recordCount_ == records_.size())
    records_.resize(std::max<std::size_t>(256, 2 * records_.size()));
  append(ev, func.functionRef(), pl);
}

std::uint32_t EventQueue::eventId(const Name& event) {
  if (event.shared()) return intern(event);
  if (lastEvent_ == kNone || names_[lastEvent_] != event.text()) lastEvent_ = intern(event);
  return lastEvent_;
}

std::uint32_t EventQueue::placeId(const Name& name) {
  if (name.shared()) return intern(name);
  const std::string_view place = name.text();
  if (place == kInstantPlace) return instant_;
  auto& recent = recentPlaces_;
  for (std::size_t i = 0; i < std::size(recent); ++i) {
    if (recent[i] != kNone && names_[recent[i]] == place) {
      std::rotate(recent, recent + i, recent + i + 1);
      return recent[0];
    }
  }
  std::copy_backward(recent, recent + std::size(recent) - 1, recent + std::size(recent));
  return recent[0] = intern(place);
}

void EventQueue::enqueue(const Name& event) {
  const std::uint32_t ev = find(event);
  if (ev == kNone) return;
  auto slot = static_cast<std::uint32_t>(slots_.size());
  for (std::uint32_t r = chains_[ev].head; r != kNone; ++slot) {
    const Record& rec = records_[r];
    slots_.push_back({r, ev});
    next_.push_back(slot + 1);  // the old end is now this live slot
    PlaceSlots& list = byPlace_[rec.place];
    if (list.slots.empty()) places_.push_back(rec.place);
    list.slots.push_back({rec.fn, slot, ev});
    r = rec.next;
  }
  live_ += chains_[ev].count;
}

std::size_t EventQueue::subscriberCount(std::string_view event) const {
  const std::uint32_t ev = find(event);
  return ev == kNone ? 0 : chains_[ev].count;
}

std::uint32_t EventQueue::liveFrom(std::uint32_t slot) {
  while (next_[slot] != slot) {
    next_[slot] = next_[next_[slot]];
    slot = next_[slot];
  }
  return slot;
}

void EventQueue::shiftOuterPasses(std::uint32_t slot) {
  // Outer passes keep their position by count: one record fewer in front of them. The pass
  // that took the record is the innermost one, and stands behind it.
  for (std::size_t i = 0, outer = passes_.size() - 1; i < outer; ++i)
    if (slot < passes_[i]->cursor) ++passes_[i]->shift;
}

void EventQueue::forgetPlaceSlots() {
  // Emptied, not freed: the next level or replay queues about as much for the same places.
  for (std::uint32_t p : places_) {
    byPlace_[p].slots.clear();
    byPlace_[p].head = 0;
  }
  places_.clear();
}

void EventQueue::tidy() {
  const std::size_t gone = slots_.size() - live_;
  if (gone == 0) return;
  // Mostly every room of a level has been entered and the queue is empty: nothing to keep.
  if (live_ == 0) {
    slots_.clear();
    next_.assign(1, 0);
    forgetPlaceSlots();
    return;
  }
  // Renumbered once what left outweighs what stays several times over: slots cost a few
  // bytes, a renumbering a walk over all of them.
  if (gone < 4 * live_ + 1024) return;
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (next_[i] == i) slots_[kept++] = slots_[i];
  slots_.resize(kept);
  next_.resize(kept + 1);
  for (std::uint32_t i = 0; i <= kept; ++i) next_[i] = i;
  forgetPlaceSlots();
  for (std::uint32_t i = 0; i < kept; ++i) {
    const Record& rec = records_[slots_[i].record];
    PlaceSlots& list = byPlace_[rec.place];
    if (list.slots.empty()) places_.push_back(rec.place);
    list.slots.push_back({rec.fn, i, slots_[i].event});
  }
}

EventQueue::Pass::Pass(EventQueue& queue, const Name& place)
    : q(queue),
      generation(queue.generation_),
      // Interned, not looked up: a part run by this pass may register the place's first record.
      target(queue.intern(place)) {
  for (std::uint32_t list : {target, q.instant_}) {
    PlaceSlots& l = q.byPlace_[list];
    while (l.head < l.slots.size() && !q.isLive(l.slots[l.head].slot)) ++l.head;
  }
  atTarget = q.byPlace_[target].head;
  atInstant = target == q.instant_ ? kNoList : q.byPlace_[q.instant_].head;
  q.passes_.push_back(this);
  q.nested_ = q.passes_.size() > 1;
}

EventQueue::Pass::~Pass() {
  q.passes_.pop_back();
  q.nested_ = q.passes_.size() > 1;
  if (!q.passes_.empty()) return;
  q.tidy();
}

bool EventQueue::Pass::stepOverTakenInFront() {
  const auto end = static_cast<std::uint32_t>(q.slots_.size());
  std::uint32_t s = q.liveFrom(cursor);
  for (; shift != 0 && s != end; --shift) s = q.liveFrom(s + 1);
  if (shift != 0 || s == end) {
    shift = 0;
    cursor = end;
    return false;
  }
  cursor = s;
  // The records the pass stepped over stay behind it: its places' reading points move past
  // them, which keeps every live slot from a reading point on at or after the cursor.
  const auto past = [this](std::uint32_t list, std::size_t& at) {
    const auto& slots = q.byPlace_[list].slots;
    while (at < slots.size() && slots[at].slot < cursor) ++at;
  };
  past(target, atTarget);
  if (atInstant != kNoList) past(q.instant_, atInstant);
  return true;
}

std::vector<EventQueue::Pending> EventQueue::subscriptions(std::string_view event) const {
  std::vector<Pending> out;
  const std::uint32_t ev = find(event);
  if (ev == kNone || ev >= chains_.size()) return out;
  for (std::uint32_t r = chains_[ev].head; r != kNone; r = records_[r].next)
    out.push_back({names_[ev], names_[records_[r].place]});
  return out;
}

std::vector<EventQueue::Pending> EventQueue::pending() const {
  std::vector<Pending> out;
  out.reserve(live_);
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (next_[i] != i) continue;
    const Record& r = records_[slots_[i].record];
    out.push_back({names_[slots_[i].event], names_[r.place]});
  }
  return out;
}

}  // namespace qv
