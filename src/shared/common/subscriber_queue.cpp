#include "shared/common/subscriber_queue.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {
// Slots that left the queue kept before a renumbering, above four times those still in it.
constexpr std::size_t kSlotsKeptGone = 8192;

std::uint64_t newDictionaryMark() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

EventQueue::EventQueue()
    : dictionary_(newDictionaryMark()), instant_(intern(kInstantPlace)), next_{0} {}

EventQueue::~EventQueue() {
  dropRecords();
  releaseRetired();
}

void EventQueue::hold(const rt::Function* fn) {
  ++fn->refs;
  held_.push_back(fn);
  lastHeld_ = fn;
}

void EventQueue::dropRecords() {
  recordCount_ = 0;
  lastHeld_ = nullptr;
  // A running part may be one of them, and its record's hold the last.
  if (!passes_.empty()) {
    retired_.insert(retired_.end(), held_.begin(), held_.end());
    held_.clear();
    return;
  }
  // Taken out first: letting go of a function may run code that registers again.
  std::vector<const rt::Function*> gone;
  gone.swap(held_);
  for (const rt::Function* f : gone) rt::FunctionPtr let(f);
  // The room stays for the next level, which registers about as many runs.
  if (held_.empty()) {
    gone.clear();
    held_.swap(gone);
  }
}

void EventQueue::releaseRetired() {
  // Taken out first: letting go of a function may run code that queues or clears again.
  std::vector<const rt::Function*> gone;
  gone.swap(retired_);
  for (const rt::Function* f : gone) rt::FunctionPtr held(f);
}

void EventQueue::clear() {
  dropRecords();
  for (auto& c : chains_) c = Chain{};
  forgetPlaceSlots();
  next_[0] = 0;
  end_ = 0;
  live_ = 0;
  ++generation_;
  ++changes_;
}

std::uint32_t EventQueue::internText(const Name& s) {
  std::uint32_t id = findText(s);
  if (id != kNone) return id;
  id = static_cast<std::uint32_t>(names_.size());
  ++changes_;  // the places' lists move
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
  const std::uint32_t ev = eventId(event);
  const std::uint32_t pl = placeId(place);
  if (recordCount_ == recordRoom_) {
    records_.resize(std::max<std::size_t>(256, 2 * records_.size()));
    recordRoom_ = static_cast<std::uint32_t>(records_.size());
  }
  const rt::Function* fn = func.functionRef();
  if (fn && fn != lastHeld_) hold(fn);
  append(ev, fn, pl);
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
  if (ev == kNone || chains_[ev].count == 0) return;
  const std::uint32_t end = queueChain(ev, end_);
  endQueueing(end);
}

void EventQueue::enqueueAll(const std::vector<const rt::Text*>& events) {
  std::uint32_t end = end_;
  for (const rt::Text* t : events) {
    const std::uint32_t ev = find(*t);
    if (ev != kNone && chains_[ev].count != 0) end = queueChain(ev, end);
  }
  if (end != end_) endQueueing(end);
}

std::uint32_t EventQueue::queueChain(std::uint32_t ev, std::uint32_t first) {
  // Room for the whole chain first, and written through plain pointers: stores to the lists
  // would otherwise make the compiler read every vector's bounds again at each record.
  const std::uint32_t last = first + chains_[ev].count;
  if (last >= next_.size()) [[unlikely]]
    next_.resize(std::max<std::size_t>(2 * next_.size(), last + 1));
  std::uint32_t* next = next_.data();
  const Record* records = records_.data();
  PlaceSlots* byPlace = byPlace_.data();
  std::uint32_t r = chains_[ev].head;
  for (std::uint32_t slot = first; slot < last; ++slot) {
    const Record rec = records[r];
    next[slot] = slot;  // live; the old end was this slot already
    PlaceSlots& list = byPlace[rec.place];
    if (list.slots.empty()) [[unlikely]]
      places_.push_back(rec.place);
    list.slots.push_back({rec.fn, slot, ev});
    r = rec.next;
  }
  return last;
}

void EventQueue::endQueueing(std::uint32_t end) {
  next_[end] = end;
  live_ += end - end_;
  end_ = end;
  ++changes_;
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
  const std::size_t gone = slotEnd() - live_;
  if (gone == 0) return;
  ++changes_;
  // Mostly every room of a level has been entered and the queue is empty: nothing to keep.
  if (live_ == 0) {
    next_[0] = 0;
    end_ = 0;
    forgetPlaceSlots();
    return;
  }
  // Renumbered once what left outweighs what stays several times over and runs to thousands:
  // slots cost a few bytes, a renumbering a walk over all of them, and a replay of a few
  // thousand parts would otherwise pay that walk in its last rooms, just before the queue
  // empties and is reset for nothing.
  if (gone < 4 * live_ + kSlotsKeptGone) return;
  // A live slot's new number is the count of live slots in front of it.
  std::vector<std::uint32_t> renumbered(slotEnd());
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < slotEnd(); ++i)
    if (next_[i] == i) renumbered[i] = kept++;
  std::size_t placesKept = 0;
  for (std::uint32_t p : places_) {
    PlaceSlots& list = byPlace_[p];
    std::size_t at = 0;
    for (std::size_t i = list.head; i < list.slots.size(); ++i) {
      const Queued q = list.slots[i];
      if (next_[q.slot] == q.slot) list.slots[at++] = {q.fn, renumbered[q.slot], q.event};
    }
    list.slots.resize(at);
    list.head = 0;
    // A place left without slots is listed again by the next record queued for it.
    if (at != 0) places_[placesKept++] = p;
  }
  places_.resize(placesKept);
  for (std::uint32_t i = 0; i <= kept; ++i) next_[i] = i;
  end_ = kept;
}

EventQueue::Pass::Pass(EventQueue& queue, const Name& place)
    : q(queue),
      generation(queue.generation_),
      // Interned, not looked up: a part run by this pass may register the place's first record.
      target{queue.intern(place), 0},
      instant{queue.instant_, 0} {
  readsInstant = target.list != instant.list;
  for (Reader* r : {&target, &instant}) {
    PlaceSlots& l = q.byPlace_[r->list];
    while (l.head < l.slots.size() && !q.isLive(l.slots[l.head].slot)) ++l.head;
    r->at = l.head;
  }
  q.passes_.push_back(this);
  q.nested_ = q.passes_.size() > 1;
  ++q.changes_;  // an outer pass reads its lists again: this one takes records from them
}

EventQueue::Pass::~Pass() {
  // Everything in front of the reading points has left the queue: the next pass of these
  // places starts there instead of looking over the same records again.
  if (!ended() && !steppedOver) {
    for (const Reader* r : {&target, &instant}) {
      if (r == &instant && !readsInstant) continue;
      std::size_t& head = q.byPlace_[r->list].head;
      head = std::max(head, r->at);
    }
  }
  q.passes_.pop_back();
  q.nested_ = q.passes_.size() > 1;
  if (!q.passes_.empty()) return;
  if (!q.retired_.empty()) q.releaseRetired();
  q.tidy();
}

void EventQueue::Pass::catchUp(Reader& r) const {
  const auto& slots = q.byPlace_[r.list].slots;
  while (r.at < slots.size() && slots[r.at].slot < cursor) ++r.at;
}

bool EventQueue::Pass::stepOverTakenInFront() {
  const std::uint32_t end = q.slotEnd();
  std::uint32_t s = q.liveFrom(cursor);
  for (; shift != 0 && s != end; --shift) s = q.liveFrom(s + 1);
  if (shift != 0 || s == end) {
    shift = 0;
    cursor = end;
    return false;
  }
  cursor = s;
  steppedOver = true;
  // The records the pass stepped over stay behind it: its places' reading points move past
  // them, which keeps every live slot from a reading point on at or after the cursor.
  catchUp(target);
  if (readsInstant) catchUp(instant);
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
  // Gathered from the places' lists, then put back in queue order.
  struct Live {
    std::uint32_t slot, event, place;
  };
  std::vector<Live> live;
  live.reserve(live_);
  for (std::uint32_t p : places_) {
    const PlaceSlots& list = byPlace_[p];
    for (std::size_t i = list.head; i < list.slots.size(); ++i)
      if (const Queued& q = list.slots[i]; next_[q.slot] == q.slot)
        live.push_back({q.slot, q.event, p});
  }
  std::sort(live.begin(), live.end(), [](const Live& a, const Live& b) { return a.slot < b.slot; });
  std::vector<Pending> out;
  out.reserve(live.size());
  for (const Live& l : live) out.push_back({names_[l.event], names_[l.place]});
  return out;
}

}  // namespace qv
