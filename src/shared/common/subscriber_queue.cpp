#include "shared/common/subscriber_queue.h"

#include <algorithm>

namespace qv {

namespace {
std::uint64_t newDictionaryMark() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

EventQueue::EventQueue()
    : dictionary_(newDictionaryMark()), instant_(intern(kInstantPlace)), next_{0} {}

void EventQueue::clear() {
  if (passes_.empty()) {
    // The rest of a record is written afresh when it is used again.
    for (std::uint32_t r = 0; r < recordCount_; ++r) record(r).func = rt::Value();
  } else {
    retired_.push_back(std::move(chunks_));
    chunks_.clear();
  }
  recordCount_ = 0;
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

void EventQueue::subscribe(Name event, const rt::Value& func, Name place) {
  const std::uint32_t ev = event.shared() ? intern(event) : eventId(event);
  const std::uint32_t pl = place.shared() ? intern(place) : placeId(place);
  const std::uint32_t rec = recordCount_;
  if (rec / kChunk == chunks_.size()) chunks_.push_back(std::make_unique<Record[]>(kChunk));
  Record& r = record(rec);
  r.func = func;
  r.event = ev;
  r.place = pl;
  r.next = kNone;
  ++recordCount_;
  Chain& chain = chains_[ev];
  if (chain.tail == kNone)
    chain.head = rec;
  else
    record(chain.tail).next = rec;
  chain.tail = rec;
  ++chain.count;
}

void EventQueue::enqueue(Name event) {
  const std::uint32_t ev = find(event);
  if (ev == kNone) return;
  for (std::uint32_t r = chains_[ev].head; r != kNone; r = record(r).next) {
    const std::uint32_t place = record(r).place;
    const auto slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({r, place});
    next_.push_back(slot + 1);  // the old end is now this live slot
    PlaceSlots& list = byPlace_[place];
    if (list.slots.empty()) places_.push_back(place);
    list.slots.push_back(slot);
    ++live_;
  }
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

void EventQueue::takeOut(std::uint32_t slot) {
  next_[slot] = slot + 1;
  --live_;
  // Outer passes keep their position by count: one record fewer in front of them.
  for (Pass* p : passes_)
    if (slot < p->cursor) ++p->shift;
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
  if (gone == 0 || (live_ != 0 && gone < 2 * live_ + 256)) return;
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (next_[i] == i) slots_[kept++] = slots_[i];
  slots_.resize(kept);
  next_.resize(kept + 1);
  for (std::uint32_t i = 0; i <= kept; ++i) next_[i] = i;
  forgetPlaceSlots();
  for (std::uint32_t i = 0; i < kept; ++i) {
    PlaceSlots& list = byPlace_[slots_[i].place];
    if (list.slots.empty()) places_.push_back(slots_[i].place);
    list.slots.push_back(i);
  }
}

EventQueue::Pass::Pass(EventQueue& queue, Name place)
    : q(queue),
      generation(queue.generation_),
      // Interned, not looked up: a part run by this pass may register the place's first record.
      target(queue.intern(place)) {
  for (std::uint32_t list : {target, q.instant_}) {
    PlaceSlots& l = q.byPlace_[list];
    while (l.head < l.slots.size() && !q.isLive(l.slots[l.head])) ++l.head;
  }
  atTarget = q.byPlace_[target].head;
  atInstant = q.byPlace_[q.instant_].head;
  q.passes_.push_back(this);
}

EventQueue::Pass::~Pass() {
  q.passes_.pop_back();
  if (!q.passes_.empty()) return;
  q.retired_.clear();
  q.tidy();
}

std::uint32_t EventQueue::Pass::firstLive(std::uint32_t list, std::size_t& at) const {
  // A place's slots are always slots of the queue (a clear or a renumbering rebuilds both), so
  // liveness is read without a bound check.
  const auto& slots = q.byPlace_[list].slots;
  const std::uint32_t* next = q.next_.data();
  const std::size_t n = slots.size();
  while (at < n && (slots[at] < cursor || next[slots[at]] != slots[at])) ++at;
  return at < n ? slots[at] : kNone;
}

const EventQueue::Record* EventQueue::Pass::next() {
  if (ended()) return nullptr;
  const auto end = static_cast<std::uint32_t>(q.slots_.size());
  if (shift != 0) {
    std::uint32_t s = q.liveFrom(cursor);
    for (; shift != 0 && s != end; --shift) s = q.liveFrom(s + 1);
    if (shift != 0 || s == end) {
      shift = 0;
      cursor = end;
      return nullptr;
    }
    cursor = s;
  }
  const std::uint32_t here = firstLive(target, atTarget);
  const std::uint32_t instant = target == q.instant_ ? kNone : firstLive(q.instant_, atInstant);
  const std::uint32_t slot = std::min(here, instant);
  if (slot == kNone) return nullptr;
  q.takeOut(slot);
  cursor = slot + 1;
  return &q.record(q.slots_[slot].record);
}

std::vector<EventQueue::Pending> EventQueue::subscriptions(std::string_view event) const {
  std::vector<Pending> out;
  const std::uint32_t ev = find(event);
  if (ev == kNone || ev >= chains_.size()) return out;
  for (std::uint32_t r = chains_[ev].head; r != kNone; r = record(r).next)
    out.push_back({names_[ev], names_[record(r).place]});
  return out;
}

std::vector<EventQueue::Pending> EventQueue::pending() const {
  std::vector<Pending> out;
  out.reserve(live_);
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (next_[i] != i) continue;
    const Record& r = record(slots_[i].record);
    out.push_back({names_[r.event], names_[r.place]});
  }
  return out;
}

}  // namespace qv
