// The subscriber table and the pending queue of handler parts: the path every event raise, every
// room entry and every level load's replay goes through, so it is typed and allocation-light.
//
// A record binds a part function to a place ("instant", a room, scene or minigame module, or a
// close-up panel "inv_complex_<item>"). The queue holds record numbers; the same record may
// stand in it several times. A drain is one front-to-back pass over the live queue: a record
// bound to the place or to "instant" leaves the queue and then runs; the pass re-reads the
// queue's length at every step, so parts queued by a running part are reached later in the
// same pass, and a part that raises an event runs a whole nested drain before the pass goes on
// at its own position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/value.h"

namespace qv {

inline constexpr std::string_view kInstantPlace = "instant";

class EventQueue {
 public:
  // Runs one record's function.
  using Runner = std::function<void(const rt::Value& func)>;
  // Told about a record without a function, which the pass drops; `event` names its event.
  using Skipped = std::function<void(const std::string& event)>;

  EventQueue();

  // Drops every record and everything queued (a new level). A drain running at that moment
  // stops at its next step.
  void clear();
  // Appends a record to the event's list; the same function registered twice gives two records.
  void subscribe(std::string_view event, rt::Value func, std::string_view place);
  // Appends every record of the event to the end of the queue, in registration order.
  void enqueue(std::string_view event);
  // One pass for `place` (see the top of this file).
  void drain(std::string_view place, const Runner& run, const Skipped& skipped);

  std::size_t queued() const { return q_.size() - (gapEnd_ - gapBegin_); }
  std::size_t subscriberCount(std::string_view event) const;
  // The live queue as (event, place) pairs, front first.
  struct Pending {
    std::string event;
    std::string place;
    bool operator==(const Pending&) const = default;
  };
  std::vector<Pending> pending() const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct Record {
    rt::Value func;
    std::uint32_t event;
    std::uint32_t place;
    std::uint32_t next;  // the event's next record, in registration order
  };
  // The records of one event, chained through `Record::next`.
  struct Chain {
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
    std::uint32_t count = 0;
  };
  struct Slot {
    std::uint32_t record;
    std::uint32_t place;  // a copy, so a pass reads the queue alone
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // Event and place names share one dictionary that outlives `clear`: a level registers the
  // same few hundred names again, and finds them without allocating.
  std::uint32_t intern(std::string_view s);
  std::uint32_t find(std::string_view s) const;
  std::uint32_t eventId(std::string_view event);
  const Slot& at(std::size_t live) const;
  // Moves the hole so that it starts at live position `pos`.
  void moveGapTo(std::size_t pos);

  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> ids_;
  std::vector<std::string> names_;
  std::vector<Chain> chains_;  // by name id
  std::vector<Record> records_;
  std::uint32_t instant_;
  // Parts of one event are registered one after the other.
  std::uint32_t lastEvent_ = kNone;

  // The queue is a gap buffer: [0, gapBegin_) and [gapEnd_, size) are live, the hole between
  // them is garbage. A pass keeps the hole at its cursor, so taking a record out and stepping
  // over one both cost O(1), whatever is called in between.
  std::vector<Slot> q_;
  std::size_t gapBegin_ = 0, gapEnd_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace qv
