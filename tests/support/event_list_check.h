// The check of a chapter's event list against what its rooms declare. The list orders both the
// progress replay (each event's parts must find the scene the earlier ones leave) and the hint
// search (the first listed step not done), so it must be an order in which the chapter can be
// played. The rooms' side comes in as a plain view (rooms, their steps, what enables each step),
// so the chapter-content toolkit's read-only view and hand-written fixtures plug in alike; it
// grows as room modules land.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "runtime/value.h"

namespace qv::test::events {

using Pair = std::pair<std::string, std::string>;

// The chapter's tables of `game`.
struct Lists {
  std::vector<std::string> names;  // progress_names
  std::vector<Pair> multiUse;      // {use, event that makes the item available}
  std::vector<std::pair<std::string, int>> multiObject;  // {use, parts}
  std::vector<Pair> blockedUse;                          // {event, event that must be done first}
  std::vector<Pair> multiObjectOther;                    // {part take, event that stands for it}
};

// Reads the tables from `game`; missing tables read as empty.
Lists readLists(const rt::Table& game);

// One event as a room declares it.
struct Step {
  std::string event;
  bool hinted = false;    // has a hint record
  std::string type;       // the record's `type`: "get", "use", "click"
  std::string room;       // the record's `room`; "int_complex_inv" inside a close-up card
  std::string zone;       // `zz`: the zone or, inside a card, the card "inv_complex_<item>"
  std::string gate;       // `zz_gate`
  std::string item;       // `inv_obj` of a use
  bool hasParts = false;  // parts subscribed under the event's own name
  // Events whose parts make the step's target usable, or that its handler tests: the target
  // starts without input, hidden, inactive or without handlers in the stand-in.
  std::vector<std::string> enabledBy;
  // The same for the gate of the step's zone.
  std::vector<std::string> gateEnabledBy;
};

// A zone that ends when all of `events` are done: the last of them listed ends it.
struct ZoneEnd {
  std::string zone;
  std::vector<std::string> events;
};

struct Room {
  std::string name;
  std::vector<Step> steps;
  std::vector<ZoneEnd> zoneEnds;
};

// Reads the hint records of `game.hint` into one step per record, grouped by the record's room.
std::vector<Room> roomsFromHints(const rt::Table& game);

// The toolkit's declarations of the chapter's room modules, one room per view. A step's
// enablers are the events whose parts show its target (the record's picture or place) or give it
// input or handlers (a card's use place not by input, since a drop on a card counts by the
// overlap alone), and the events its use row's place condition names; its zone's gate's
// likewise.
std::vector<Room> roomsFromViews(const std::vector<const kit::RoomView*>& views);

// The rooms as the chapter's registered modules declare them (a module joins the check by being
// registered), and the rooms no module declares yet as their hint records in `game` do.
std::vector<Room> chapterRooms(Context& ctx, const rt::Table& game);

// What the chapter adds to the rules beyond its declarations; every chapter's test sets its first
// event, with which its list must start.
struct Rules {
  std::string firstEvent;
  std::vector<std::string> members;                // names that must be listed
  std::vector<Pair> mustPrecede;                   // {earlier, later}
  std::vector<Pair> runtimeBlocked;                // blocker rows the rooms add while playing
  std::map<std::string, std::string> cardSources;  // card item -> the event that brings it
  std::map<std::string, std::string> hookEnabled;  // step -> why a hook, not a part, enables it
  // {event, earlier}: the event can only be done once `earlier` is, though no blocker row says
  // so; a step's one blocker row may then name the event for both.
  std::vector<Pair> doneOnlyAfter;
};

// One line per fault, each naming its rule and the events: "rule 3: ...".
std::vector<std::string> check(const Lists& lists, const std::vector<Room>& rooms,
                               const Rules& rules);

// True when `name` is a handler part's joined name ("use_oldmap_inv", "get_x_end2").
bool isPartName(const std::string& name);

}  // namespace qv::test::events
