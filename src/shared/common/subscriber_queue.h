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
  // numbered before, with room for the record and a function that needs no hold of its own,
  // take a path without calls; the rest go through `subscribeSlow`.
  [[gnu::always_inline]] void subscribe(Name event, const rt::Value& func, Name place) {
    const rt::Text* e = event.shared();
    const rt::Text* p = place.shared();
    const rt::Function* fn = func.functionRef();
    if (e && p && e->memoOwner == dictionary_ && p->memoOwner == dictionary_ &&
        recordCount_ < recordRoom_ && (!fn || fn == lastHeld_)) [[likely]]
      return append(e->memoId, fn, p->memoId);
    subscribeSlow(event, func, place);
  }
  // Appends every record of the event to the end of the queue, in registration order.
  void enqueue(const Name& event);
  // The same for each event in turn: for a replay that queues a whole chapter at once.
  void enqueueAll(const std::vector<const rt::Text*>& events);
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
    // Where the pass reads one place's slots.
    struct Reader {
      std::uint32_t list;
      std::size_t at;
    };

   public:
    Pass(EventQueue& q, const Name& place);
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    // Runs the pass's records in queue order for as long as nothing but the pass itself changes
    // the queue; false once the pass is over, true when something else changed it (a part
    // queued, drained, registered a new name or cleared) and the pass must look again.
    template <typename Run, typename Skip>
    bool runWhileUnchanged(Run& run, Skip& skipped);
    bool ended() const { return generation != q.generation_; }
    // Steps over as many live slots as nested drains took out in front of the cursor; false
    // when the queue ends first.
    bool stepOverTakenInFront();
    bool mustStepOver() const { return shift != 0; }

   private:
    friend class EventQueue;
    // Moves a reading point past the slots in front of the cursor, which the pass took or
    // found gone: a list's slots are ascending, and those the pass read all stand there.
    void catchUp(Reader& r) const;
    EventQueue& q;
    std::uint64_t generation;
    std::uint32_t cursor = 0;
    std::size_t shift = 0;
    // Set once the pass stepped over records that stay queued: its reading points then stand
    // past live slots, and cannot become its lists' heads.
    bool steppedOver = false;
    // False when "instant" is the pass's own place: one list then, read by `target`.
    bool readsInstant;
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
  // Held already, by this record's run (see `held_`). Inline into every registration.
  [[gnu::always_inline]] void append(std::uint32_t ev, const rt::Function* fn, std::uint32_t pl) {
    const std::uint32_t rec = recordCount_++;
    records_[rec] = Record{fn, pl, kNone};
    Chain& chain = chains_[ev];
    (chain.tail == kNone ? chain.head : records_[chain.tail].next) = rec;
    chain.tail = rec;
    ++chain.count;
  }
  // Queues the event's records from slot `first` on; answers the slot after them. Inline into
  // both ways of queueing.
  [[gnu::always_inline]] inline std::uint32_t queueChain(std::uint32_t ev, std::uint32_t first);
  // Ends the queue at `end`, past the slots queued since the last end.
  void endQueueing(std::uint32_t end);
  // Takes one hold of `fn` for the run of records it starts.
  void hold(const rt::Function* fn);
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
  std::uint32_t recordRoom_ = 0;  // the size of `records_`, read by every registration
  // The records' holds of their functions: one per run of records of one function, in
  // registration order, since a room registers its parts one after the other and mostly with
  // the same few functions. `lastHeld_` is the function of the last run.
  std::vector<const rt::Function*> held_;
  const rt::Function* lastHeld_ = nullptr;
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
  // Counts every change but a running pass taking records out (queueing, a pass starting, a new
  // name, a clear or a renumbering): a pass that finds it as it left it after a part goes on
  // from what it read before that part, without reading the lists again.
  std::uint64_t changes_ = 0;
};

// Inline: the loop every queued part runs from.
template <typename Run, typename Skip>
bool EventQueue::Pass::runWhileUnchanged(Run& run, Skip& skipped) {
  // From the reading points on, the pass's live slots all stand at or after the cursor (the pass
  // took every earlier one of its places, and records queued meanwhile come last), and each
  // list is ascending: the next record of the pass is the lower of the two lists' first live
  // slots. Read into locals once: while `changes_` stays, only this pass wrote the queue.
  const std::uint64_t seen = q.changes_;
  const std::uint32_t* const live = q.next_.data();
  const Queued* const tFirst = q.byPlace_[target.list].slots.data();
  const Queued* t = tFirst + target.at;
  const Queued* const tEnd = tFirst + q.byPlace_[target.list].slots.size();
  const Queued* iFirst = nullptr;
  const Queued* i = nullptr;
  const Queued* iEnd = nullptr;
  if (readsInstant) {
    iFirst = q.byPlace_[instant.list].slots.data();
    i = iFirst + instant.at;
    iEnd = iFirst + q.byPlace_[instant.list].slots.size();
  }
  bool changed = false;
  for (;;) {
    const std::uint32_t ts = t != tEnd ? t->slot : kNone;
    const std::uint32_t is = i != iEnd ? i->slot : kNone;
    const Queued* p;
    if (ts < is)
      p = t++;
    else if (is != kNone)
      p = i++;
    else
      break;
    const std::uint32_t slot = p->slot;
    if (live[slot] != slot) continue;  // taken by a nested drain of the same place
    const rt::Function* fn = p->fn;
    q.takeOut(slot);
    cursor = slot + 1;
    if (!fn) {
      skipped(q.names_[p->event]);  // nothing ran since `p` was read
    } else {
      // Lent, without a hold: the record's hold outlives the pass even when the part clears
      // the queue (see `clear`).
      const rt::LentFunction func(fn);
      run(func.value());
    }
    if (q.changes_ != seen) [[unlikely]] {
      changed = true;
      break;
    }
  }
  if (changed) {
    // A list that grew meanwhile may stand elsewhere now: the reading points are found again.
    catchUp(target);
    if (readsInstant) catchUp(instant);
    return true;
  }
  target.at = static_cast<std::size_t>(t - tFirst);
  if (readsInstant) instant.at = static_cast<std::size_t>(i - iFirst);
  return false;
}

template <typename Run, typename Skip>
void EventQueue::drain(const Name& place, Run&& run, Skip&& skipped) {
  Pass pass(*this, place);
  // A part that clears the queue ends the pass at its next step.
  while (pass.runWhileUnchanged(run, skipped) && !pass.ended())
    if (pass.mustStepOver() && !pass.stepOverTakenInFront()) return;
}

}  // namespace qv
