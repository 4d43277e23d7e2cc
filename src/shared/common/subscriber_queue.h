// The subscriber table and the pending queue of handler parts: the path every event raise, every
// room entry and every level load's replay goes through, so it is typed and allocation-light.
//
// A record binds a part function to a place ("instant", a room, scene or minigame module, or a
// close-up panel "inv_complex_<item>"). The queue holds record numbers; the same record may
// stand in it several times. A drain is one front-to-back pass over the live queue: a record
// bound to the place or to "instant" leaves the queue and then runs; the pass re-reads the
// queue's length at every step, so parts queued by a running part are reached later in the
// same pass, and a part that raises an event runs a whole nested drain before the pass goes on
// at its own position (its position by count: when the nested drain took records out in front
// of it, the pass steps over as many of the records now standing there).
//
// The queue is indexed by place, so a drain only looks at the records queued for its place and
// for "instant", merged in queue order: it costs what it runs plus what waits for its place,
// never the length of the queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/value.h"

namespace qv {

inline constexpr std::string_view kInstantPlace = "instant";

class EventQueue {
 public:
  // Runs one record's function. `drain` takes any callable of this shape.
  using Runner = std::function<void(const rt::Value& func)>;
  // Told about a record without a function, which the pass drops; `event` names its event.
  using Skipped = std::function<void(const std::string& event)>;

  // An event or place name as the queue takes it: plain text, or a string value's shared text,
  // which keeps its hash and remembers the queue's number for it, so a name the game passes
  // again (a room's value, an event of the replay list) is found without hashing.
  class Name {
   public:
    Name(std::string_view text) : data_(text.data()), size_(text.size()) {}
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}
    // The text itself is only read when the name is not found by its number.
    Name(const rt::Text& text) : data_(&text), size_(kShared) {}
    std::string_view text() const {
      const rt::Text* t = shared();
      return t ? std::string_view(t->text)
               : std::string_view(static_cast<const char*>(data_), size_);
    }
    const rt::Text* shared() const {
      return size_ == kShared ? static_cast<const rt::Text*>(data_) : nullptr;
    }
    std::size_t hash() const {
      const rt::Text* t = shared();
      return t ? t->hash() : rt::TextHash{}(text());
    }

   private:
    // Two words, so that a name goes by value in registers: the characters and their count,
    // or a shared text and this mark, which no text's length reaches.
    static constexpr std::size_t kShared = SIZE_MAX;
    const void* data_;
    std::size_t size_;
  };

  EventQueue();
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Drops every record and everything queued (a new level). A drain running at that moment
  // stops at its next step; the records' functions are let go once it has ended.
  void clear();
  // Appends a record to the event's list; the same function registered twice gives two records.
  // Inline: a level load registers every part of the chapter through here. Names this queue
  // numbered before, with room for the record, take a path without calls; the rest go through
  // `subscribeSlow`.
  [[gnu::always_inline]] void subscribe(Name event, const rt::Value& func, Name place) {
    const rt::Text* e = event.shared();
    const rt::Text* p = place.shared();
    if (e && p && e->memoOwner == dictionary_ && p->memoOwner == dictionary_ &&
        recordCount_ < records_.size()) [[likely]]
      return append(e->memoId, func.functionRef(), p->memoId);
    subscribeSlow(event, func, place);
  }
  // Appends every record of the event to the end of the queue, in registration order.
  void enqueue(const Name& event);
  // One pass for `place` (see the top of this file). `run(func)` gets the record's function,
  // held for the call, even when the call clears the queue.
  template <typename Run, typename Skip>
  void drain(const Name& place, Run&& run, Skip&& skipped);

  std::size_t queued() const { return live_; }
  std::size_t subscriberCount(std::string_view event) const;
  // The live queue as (event, place) pairs, front first.
  struct Pending {
    std::string event;
    std::string place;
    bool operator==(const Pending&) const = default;
  };
  std::vector<Pending> pending() const;
  // The event's records as (event, place), in registration order; read only.
  std::vector<Pending> subscriptions(std::string_view event) const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // Only a function is ever run, so a record keeps nothing of any other value it was given.
  // Plain data, so that records are written in place without a constructor or a swap; the
  // queue takes and drops the function's count itself.
  struct Record {
    const rt::Function* fn;  // held; nullptr for a part given as anything but a function
    std::uint32_t place;
    std::uint32_t next;  // the event's next record, in registration order
  };
  // The records of one event, chained through `Record::next`.
  struct Chain {
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
    std::uint32_t count = 0;
  };
  // A queued slot as its place's list holds it: with what a drain needs to run it, so that a
  // drain reads its place's list and not the records.
  struct Queued {
    const rt::Function* fn;  // the record's, borrowed; nullptr for none
    std::uint32_t slot;
    std::uint32_t event;
  };
  // The slots queued for one place, ascending; those before `head` have all left the queue.
  struct PlaceSlots {
    std::vector<Queued> slots;
    std::size_t head = 0;
  };
  // One running drain. It stands before the first live slot numbered `cursor` or more; `shift`
  // counts the live slots in front of that cursor that nested drains took out meanwhile, which
  // the pass steps over when it goes on, so that it keeps its position by count.
  class Pass {
   public:
    Pass(EventQueue& q, const Name& place);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    // Takes the next record of the pass out of the queue into `out`; false when the pass is over.
    bool next(Queued& out);
    bool ended() const { return generation != q.generation_; }

   private:
    friend class EventQueue;
    // Where the pass reads one place's slots, and a number no live slot of that list from
    // there on is below. Slots only ever leave while a pass runs, and those queued meanwhile
    // are numbered from the end on, so a bound once read stays true; the list whose bound is
    // the lower is the only one a step has to read.
    struct Reader {
      std::uint32_t list;
      std::uint32_t bound = 0;
      std::size_t at;
    };
    // Steps over as many live slots as nested drains took out in front of the cursor; false
    // when the queue ends first.
    bool stepOverTakenInFront();
    // One look at a reader's list: took its next slot, or found it behind `other` (the other
    // reader's bound), or found the pass over.
    enum class Step { Took, Behind, Over };
    Step read(Reader& r, std::uint32_t other, Queued& out);
    // The bound of the "instant" reader when "instant" is the pass's own place: above every
    // slot, so that reader is never read.
    static constexpr std::uint32_t kNever = UINT32_MAX;

    EventQueue& q;
    std::uint64_t generation;
    std::uint32_t cursor = 0;
    std::size_t shift = 0;
    // Set once the pass stepped over records that stay queued: its reading points then stand
    // past live slots, and cannot become its lists' heads.
    bool steppedOver = false;
    Reader target, instant;
  };

  // Event and place names share one dictionary that outlives `clear`: a level registers the
  // same few hundred names again, and finds them without allocating.
  // A name this queue numbered before is read off its shared text; the rest are looked up.
  std::uint32_t intern(const Name& s) {
    const rt::Text* t = s.shared();
    return t && t->memoOwner == dictionary_ ? t->memoId : internText(s);
  }
  std::uint32_t find(const Name& s) const {
    const rt::Text* t = s.shared();
    return t && t->memoOwner == dictionary_ ? t->memoId : findText(s);
  }
  std::uint32_t internText(const Name& s);
  [[gnu::noinline]] void subscribeSlow(Name event, const rt::Value& func, Name place);
  // Writes record number `recordCount_`, which `records_` has room for, and chains it.
  void append(std::uint32_t ev, const rt::Function* fn, std::uint32_t pl) {
    if (fn) ++fn->refs;
    const std::uint32_t rec = recordCount_++;
    records_[rec] = Record{fn, pl, kNone};
    Chain& chain = chains_[ev];
    (chain.tail == kNone ? chain.head : records_[chain.tail].next) = rec;
    chain.tail = rec;
    ++chain.count;
  }
  void dropRecords();
  void releaseRetired();
  std::uint32_t findText(const Name& s) const;
  std::uint32_t eventId(const Name& event);
  std::uint32_t placeId(const Name& place);
  // One past the last slot queued since the last renumbering.
  std::uint32_t slotEnd() const { return end_; }
  bool isLive(std::uint32_t slot) const { return slot < slotEnd() && next_[slot] == slot; }
  // The first live slot numbered `slot` or more (slotEnd() when none).
  std::uint32_t liveFrom(std::uint32_t slot);
  void takeOut(std::uint32_t slot) {
    next_[slot] = slot + 1;
    --live_;
    if (nested_) shiftOuterPasses(slot);
  }
  void shiftOuterPasses(std::uint32_t slot);
  // Renumbers the live slots from 0 when enough have left; only between drains.
  void tidy();
  void forgetPlaceSlots();

  std::unordered_map<std::string, std::uint32_t, rt::TextHash, std::equal_to<>> ids_;
  const std::uint64_t dictionary_;  // this dictionary's mark in `rt::Text::memoOwner`
  std::vector<std::string> names_;
  std::vector<Chain> chains_;          // by name id
  std::vector<PlaceSlots> byPlace_;    // by name id
  std::vector<std::uint32_t> places_;  // the ids whose PlaceSlots hold anything
  std::uint32_t instant_;
  // Parts of one event are registered one after the other, and mostly for a few places.
  std::uint32_t lastEvent_ = kNone;
  std::uint32_t recentPlaces_[4] = {kNone, kNone, kNone, kNone};

  // No reference to a record is kept across a call, so they may move as they grow; a drain
  // holds the function it runs itself. Sized ahead of use: the records are the first
  // `recordCount_`, the rest is room.
  std::vector<Record> records_;
  std::uint32_t recordCount_ = 0;
  // The functions of records cleared while a drain ran, held until the outermost drain ends:
  // a drain lends the function it runs without a hold of its own.
  std::vector<const rt::Function*> retired_;

  // Every slot queued since the last renumbering, in queue order. `next_` finds the next live
  // slot: a live slot points at itself, a slot that left at a later one (path-halved as it is
  // read), and next_[end_] is the end; past it is room kept from earlier levels. The slots
  // themselves are only in their places' lists.
  std::vector<std::uint32_t> next_;
  std::uint32_t end_ = 0;
  std::size_t live_ = 0;
  std::vector<Pass*> passes_;  // the drains running now, outermost first
  bool nested_ = false;        // more than one of them: a part's raise runs a drain of its own
  std::uint64_t generation_ = 0;
};

// Inline: it is the step of every drain, and mostly takes the head of one list.
inline EventQueue::Pass::Step EventQueue::Pass::read(Reader& r, std::uint32_t other, Queued& out) {
  // From a reading point on, a place's live slots all stand at or after the cursor (the pass
  // took every earlier one of its places, and records queued meanwhile come last), so the
  // first live slot of a list is the next one of that place.
  const std::uint32_t* live = q.next_.data();
  // Read into locals: the stores to the reading point would otherwise make the compiler load
  // the list again at every step.
  const std::vector<Queued>& list = q.byPlace_[r.list].slots;
  const Queued* slots = list.data();
  const std::size_t n = list.size();
  std::size_t i = r.at;
  while (i < n && live[slots[i].slot] != slots[i].slot) ++i;
  r.at = i;
  if (i == n) {
    // Whatever this place gets queued from now on comes after the present end.
    r.bound = q.slotEnd();
    return other >= r.bound ? Step::Over : Step::Behind;
  }
  const std::uint32_t slot = slots[i].slot;
  r.bound = slot;
  if (slot > other) return Step::Behind;
  out = slots[i];
  r.at = i + 1;  // the slot leaves the queue now
  r.bound = slot + 1;
  q.takeOut(slot);
  cursor = slot + 1;
  return Step::Took;
}

inline bool EventQueue::Pass::next(Queued& out) {
  if (ended() || (shift != 0 && !stepOverTakenInFront())) [[unlikely]]
    return false;
  for (;;) {
    // Two calls, not one on a chosen reader: mostly the place's own list is read, and a
    // predicted branch lets a step's loads start before the last step's bounds are known.
    const Step s = instant.bound < target.bound ? read(instant, target.bound, out)
                                                : read(target, instant.bound, out);
    if (s != Step::Behind) return s == Step::Took;
  }
}

template <typename Run, typename Skip>
void EventQueue::drain(const Name& place, Run&& run, Skip&& skipped) {
  Pass pass(*this, place);
  Queued part;
  while (pass.next(part)) {
    if (!part.fn) {
      skipped(names_[part.event]);
      continue;
    }
    // Lent, without a hold: the record's hold outlives the pass even when the part clears the
    // queue (see `clear`).
    const rt::LentFunction func(part.fn);
    run(func.value());  // a part that clears the queue ends the pass at its next step
  }
}

}  // namespace qv
