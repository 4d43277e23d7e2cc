// The event-list check on small broken lists, each of which it must catch by name, and on a
// room the toolkit declares.
#include "support/event_list_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"

namespace qv::test {
namespace {

using events::Lists;
using events::Room;
using events::Rules;
using events::Step;

// Rule 1 holds the list to this name in first place, so fixtureRules takes it from here and the
// lists below open with the same string.
constexpr const char* kFirstEvent = "beg_level1";

// A small well-formed chapter: a key taken and used, a card with its own event, a lever that
// opens a box in another zone, with the blocker row that keeps the hint from offering the coin
// first.
Rules fixtureRules() {
  Rules r;
  r.firstEvent = kFirstEvent;
  return r;
}

// The order carries the rules: each take stands before its use, get_letter before the click in its
// card, and clk_lever (sixth) before get_coin (seventh), which it enables. The cases below break
// one of these relations at a time, so moving a name here can change which faults they expect.
Lists fixtureLists() {
  Lists l;
  l.names = {"beg_level1",     "get_key",
             "use_key",        "get_letter",
             "clk_readletter", "clk_lever",
             "get_coin",       "get_ring1",
             "get_ring2",      "use_ring",
             "win_box",        "opn_subwayaftertablet",
             "use_magicball",  "get_mysteriousmirror"};
  // A use of two objects needs get_ring1 and get_ring2, numbered from the stem of use_ring, both
  // listed and both before it.
  l.multiObject = {{"use_ring", 2}};
  // The list has no get_magicball; this row ties the use to win_box, which is listed before it.
  l.multiUse = {{"use_magicball", "win_box"}};
  // The first name is the event held back, the second the one that must be done before the hint
  // may offer it.
  l.blockedUse = {{"get_coin", "clk_lever"}};
  return l;
}

// Makes a hinted step of the hall. An empty zone leaves it outside the hall's zones, and the item
// stays unset unless a case fills it in.
Step step(const std::string& event, const std::string& type, const std::string& zone,
          std::vector<std::string> enabledBy = {}) {
  Step s;
  s.event = event;
  s.hinted = true;
  s.type = type;
  s.room = "rm_hall";
  s.zone = zone;
  s.enabledBy = std::move(enabledBy);
  return s;
}

std::vector<Room> fixtureRooms() {
  // The zone name ties this click to the card of 'letter', and so to get_letter under rule 4. Its
  // room differs from the hall, which lets a case use it as an enabler from elsewhere.
  Step card = step("clk_readletter", "click", "inv_complex_letter");
  card.room = "int_complex_inv";
  return {Room{"rm_hall",
               {step("get_key", "get", ""), step("use_key", "use", "zz_door"),
                step("clk_lever", "click", "zz_wall"),
                step("get_coin", "get", "zz_box", {"clk_lever"})},
               {}},
          Room{"inventory9", {card}, {}}};
}

// One row of the table: breakIt changes fresh copies of the fixture, and faults is the complete
// expected answer in order. An empty list means that the change must be accepted.
struct BrokenCase {
  const char* name;
  std::function<void(Lists&, std::vector<Room>&, Rules&)> breakIt;
  std::vector<std::string> faults;
};

// The event must be in the list, since erasing at end() is undefined. The second search runs after
// the erase because the erase invalidates iterators. With get_key and beg_level1 the list becomes
// get_key, beg_level1, use_key and so on.
void moveBefore(Lists& l, const std::string& event, const std::string& before) {
  auto& n = l.names;
  n.erase(std::find(n.begin(), n.end(), event));
  n.insert(std::find(n.begin(), n.end(), before), event);
}

// The coin's box opened by a story beat of the hall, which has parts but no hint record.
void coinFreedByBeat(Lists& l, std::vector<Room>& rooms, const std::string& beat) {
  Step s = step(beat, "", "zz_box");
  s.hinted = false;
  s.hasParts = true;
  rooms[0].steps.push_back(s);
  // The enabler is replaced, not added to, so the fixture's blocker row on clk_lever no longer
  // names what frees the coin.
  for (auto& st : rooms[0].steps)
    if (st.event == "get_coin") st.enabledBy = {beat};
  // Listed just before get_coin, the beat is in order and is not missing, which leaves rule 6 as
  // the only one in question.
  l.names.insert(std::find(l.names.begin(), l.names.end(), "get_coin"), beat);
}

const BrokenCase kBroken[] = {
    {"Sound", [](Lists&, std::vector<Room>&, Rules&) {}, {}},
    {"NotStartingWithTheChapterStart",
     [](Lists& l, auto&, auto&) { moveBefore(l, "get_key", "beg_level1"); },
     {"rule 1: the list starts with 'get_key', not 'beg_level1'"}},
    {"Duplicate",
     [](Lists& l, auto&, auto&) { l.names.push_back("get_coin"); },
     {"rule 1: 'get_coin' is listed twice"}},
    {"PartName",
     [](Lists& l, auto&, auto&) { l.names.push_back("use_key_inv"); },
     {"rule 1: 'use_key_inv' is a handler part's name"}},
    {"MemberMissing",
     [](Lists& l, auto&, Rules& r) {
       // get_key is listed and draws no fault; clk_lost is not. Erasing get_ring2 adds the second
       // way to be missing, as the second of the two parts of use_ring.
       r.members = {"get_key", "clk_lost"};
       l.names.erase(std::find(l.names.begin(), l.names.end(), "get_ring2"));
     },
     {"rule 2: 'clk_lost' is not listed (a member of the chapter's table)",
      "rule 2: 'get_ring2' is not listed (a part of use_ring)"}},
    {"DeclaredEventMissing",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       rooms[0].steps.push_back(step("get_lamp", "get", ""));
     },
     {"rule 2: 'get_lamp' is not listed (declared by rm_hall)"}},
    {"UseBeforeTake",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_key", "get_key"); },
     {"rule 3: 'use_key' is listed before 'get_key', which brings its item"}},
    {"UseBeforeAPart",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_ring", "get_ring2"); },
     {"rule 3: 'use_ring' is listed before 'get_ring2', which brings its item"}},
    // A part that another event delivers stands in the list as that event, not as its take.
    {"APartDeliveredByAnotherEvent",
     [](Lists& l, auto&, auto&) {
       // clk_lever stands in for the missing take. It is listed before use_ring, so neither rule 2
       // nor rule 3 complains.
       l.names.erase(std::find(l.names.begin(), l.names.end(), "get_ring2"));
       l.multiObjectOther = {{"get_ring2", "clk_lever"}};
     },
     {}},
    {"APartDeliveredAfterItsUse",
     [](Lists& l, auto&, auto&) {
       l.names.erase(std::find(l.names.begin(), l.names.end(), "get_ring2"));
       l.multiObjectOther = {{"get_ring2", "win_box"}};
     },
     {"rule 3: 'use_ring' is listed before 'win_box', which brings its item"}},
    {"UseNeverAvailable",
     [](Lists& l, std::vector<Room>& rooms, auto&) {
       // The name is listed to keep rule 2 quiet; with no get_lamp and no row that supplies the
       // item, rule 3 has nothing to pair the use with.
       l.names.push_back("use_lamp");
       rooms[0].steps.push_back(step("use_lamp", "use", ""));
     },
     {"rule 3: 'use_lamp' is hinted but its item is never available"}},
    {"ANumberedUseBeforeItsOwnTake",
     [](Lists& l, std::vector<Room>& rooms, auto&) {
       // Appended in this order, the use precedes its take. The item carries no number, yet the
       // expected fault names get_vessel2, the take with the use's own number.
       for (const char* e : {"use_vessel2", "get_vessel2"}) l.names.push_back(e);
       Step use = step("use_vessel2", "use", "");
       use.item = "inv_vessel";
       rooms[0].steps.push_back(use);
     },
     {"rule 3: 'use_vessel2' is listed before 'get_vessel2', which brings its item"}},
    {"CardEventBeforeItsCard",
     [](Lists& l, auto&, auto&) { moveBefore(l, "clk_readletter", "get_letter"); },
     {"rule 4: 'clk_readletter' in the card of 'letter' is not listed after 'get_letter'"}},
    {"SubwayTripleReversed",
     [](Lists& l, auto&, auto&) { moveBefore(l, "use_magicball", "opn_subwayaftertablet"); },
     {"rule 5: 'opn_subwayaftertablet' must come before 'use_magicball'"}},
    {"StepAfterTheEndOfItsZone",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       // get_coin is a step of zz_box and is listed after clk_lever, so it would fall in a zone
       // already ended.
       rooms[0].zoneEnds = {{"zz_box", {"clk_lever"}}};
     },
     {"rule 5: 'get_coin' of zz_box comes after 'clk_lever', which ends the zone"}},
    {"EnabledElsewhereWithoutABlocker",
     [](Lists& l, auto&, auto&) { l.blockedUse.clear(); },
     {"rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker row "
      "names it"}},
    {"ZoneGateEnabledInAnotherRoom",
     [](Lists&, std::vector<Room>& rooms, auto&) {
       // Step 1 is use_key, and clk_readletter belongs to inventory9. The gate's enabler needs a
       // blocker row just as a step's own enabler does.
       rooms[0].steps[1].gateEnabledBy = {"clk_readletter"};
     },
     {"rule 6: 'use_key' can be offered before 'clk_readletter' opens its zone and no blocker "
      "row names it"}},
    {"EnabledByABeatTheHintNeverOffers",
     [](Lists& l, std::vector<Room>& rooms, auto&) {
       // The remaining row names clk_lever, not this beat. The next case makes the same change
       // with opn_hall, the first entry of rm_hall, and expects no fault.
       coinFreedByBeat(l, rooms, "opn_hallafterlever");
     },
     {"rule 6: 'get_coin' can be offered before 'opn_hallafterlever' enables it and no blocker "
      "row names it"}},
    {"EnabledByTheRoomsFirstEntry",
     [](Lists& l, std::vector<Room>& rooms, auto&) { coinFreedByBeat(l, rooms, "opn_hall"); },
     {}},
    {"ASecondBlockerRowForOneEvent",
     [](Lists& l, auto&, auto&) { l.blockedUse.emplace_back("get_coin", "get_key"); },
     {"rule 7: the blocker row {'get_coin', 'get_key'} is never read: the hint search reads only "
      "{'get_coin', 'clk_lever'}"}},
    {"ABlockerOnlyASecondRowNames",
     [](Lists& l, auto&, auto&) {
       // Only the first row for an event is read, so putting this one in front hides the fixture's
       // row. That costs two faults: the lever is no longer held against, and its row is dead.
       // Appended at the back, as in the case above, the new row is the dead one and rule 6 stays
       // satisfied.
       l.blockedUse.insert(l.blockedUse.begin(), {"get_coin", "get_key"});
     },
     {"rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker row "
      "names it",
      "rule 7: the blocker row {'get_coin', 'clk_lever'} is never read: the hint search reads "
      "only {'get_coin', 'get_key'}"}},
    {"ABlockerDoneOnlyAfterTheEnabler",
     [](Lists& l, auto&, Rules& r) {
       // The row names win_box instead of the enabler, but win_box can be done only after
       // clk_lever, so waiting for it also waits for the lever.
       l.blockedUse = {{"get_coin", "win_box"}};
       r.doneOnlyAfter = {{"win_box", "clk_lever"}};
     },
     {}},
    {"HookEnabledStepsAreExempt",
     [](Lists& l, auto&, Rules& r) {
       // Without a row this would be the rule 6 fault of EnabledElsewhereWithoutABlocker; the
       // entry for get_coin, with its reason, lifts it.
       l.blockedUse.clear();
       r.hookEnabled["get_coin"] = "the box zone's Open opens the lid";
     },
     {}},
};

// The toolkit's declaration of a room plugs in: the lever's click gives the coin's picture
// input, in another zone, so the coin needs a blocker row; the box's gate goes with the coin.
TEST(EventListTest, ReadsTheToolkitsDeclarations) {
  kit::RoomDecl decl;
  decl.room = "rm_yard";
  decl.events = {kit::click("clk_lever", "obj_wall_clk_lever", "zz_wall", "gzz_yard_wall", {},
                            {kit::input("spr_box_coin")}),
                 kit::take("get_coin", "spr_box_coin", "zz_box", "gzz_yard_box",
                           {kit::invAdd("inv_coin", "spr_box_coin")}, {kit::del("gfx_box_coin")}),
                 kit::click("clk_lid", "obj_box_clk_lid", "zz_box", "gzz_yard_box", {}, {})};
  decl.zoneEnds = {kit::ZoneEnd{"zz_box", "gzz_yard_box", {"get_coin"}, {}, {}}};
  const kit::RoomView view(decl);
  const auto rooms = events::roomsFromViews({&view});
  Lists lists;
  // clk_lid is a step of zz_box listed after get_coin, which ends that zone, and no blocker row is
  // given yet, so both faults appear at once.
  lists.names = {"beg_level1", "clk_lever", "get_coin", "clk_lid"};
  EXPECT_EQ(events::check(lists, rooms, fixtureRules()),
            (std::vector<std::string>{
                "rule 5: 'clk_lid' of zz_box comes after 'get_coin', which ends the zone",
                "rule 6: 'get_coin' can be offered before 'clk_lever' enables it and no blocker "
                "row names it"}));
  // Swapping the last two names cures rule 5 and the row cures rule 6, with the rooms unchanged.
  lists.names = {"beg_level1", "clk_lever", "clk_lid", "get_coin"};
  lists.blockedUse = {{"get_coin", "clk_lever"}};
  EXPECT_EQ(events::check(lists, rooms, fixtureRules()), std::vector<std::string>{});
}

// On a card a drop counts by the overlap with its place: the place switched on by another use
// enables nothing, while a picture shown by it still does.
TEST(EventListTest, ACardsUsePlaceTakingInputEnablesNoDrop) {
  kit::RoomDecl decl{.room = "inv_complex_box", .closeUp = true};
  auto cardUse = [](const std::string& stem, std::vector<kit::Op> end) {
    return kit::use("use_" + stem, "inv_" + stem, "obj_complex_box_use_" + stem, "inv_complex_box",
                    "inv_box", {kit::invRemove("inv_" + stem)}, {}, std::move(end));
  };
  decl.events = {cardUse("oil", {}), cardUse("key", {}), cardUse("lid", {})};
  // Index 2 is use_lid. Its last part switches on the place of use_oil and shows the place of
  // use_key. Only use_key may be reported: were the input counted too, use_oil would also lack a
  // blocker row.
  decl.events[2].parts.back().ops = {kit::input("obj_complex_box_use_oil"),
                                     kit::show("obj_complex_box_use_key")};
  const kit::RoomView view(decl);
  Lists lists;
  lists.names = {"beg_level1", "get_box", "get_oil", "get_key",
                 "get_lid",    "use_oil", "use_key", "use_lid"};
  EXPECT_EQ(events::check(lists, events::roomsFromViews({&view}), fixtureRules()),
            (std::vector<std::string>{"rule 6: 'use_key' can be offered before 'use_lid' enables "
                                      "it and no blocker row names it"}));
}

struct BrokenListTest : ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenListTest, IsCaughtByName) {
  Lists lists = fixtureLists();
  std::vector<Room> rooms = fixtureRooms();
  Rules rules = fixtureRules();
  // Two pairs chain three events. They are set before breakIt runs, so a case may still change
  // them, and the sound fixture must satisfy them too.
  rules.mustPrecede = {{"opn_subwayaftertablet", "use_magicball"},
                       {"use_magicball", "get_mysteriousmirror"}};
  GetParam().breakIt(lists, rooms, rules);
  // Whole lists are compared, so an extra, missing or reordered fault fails the case as well as a
  // wrong wording.
  EXPECT_EQ(events::check(lists, rooms, rules), GetParam().faults);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, BrokenListTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
