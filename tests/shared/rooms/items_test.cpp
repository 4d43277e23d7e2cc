/*
 * Tests what can be done with inventory items: dropping them on targets, opening close-up cards,
 * showing items made of several parts, and locking the input around them. The shared fixture class
 * places small pictures at known points and calls the game's services by module and name, as
 * scripts do. Where a test needs a state but not the way to it, it replaces a service's answer or
 * sets a module field directly; where it needs to see outgoing calls, it spies on them and
 * compares the noted lines in order. Notes pile up until take() empties them, so tests call it
 * before the step they want to observe.
 */
#include "interface/interface_impl.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

class Items : public RoomsTest {
 protected:
  // An inventory picture lying with its centre at (x, y).
  void item(const std::string& name, double x, double y) {
    // Creates the picture only once, so a second call with the same name just moves it. The box is
    // 20 by 20, so with the centre at 300 it reaches from 290 to 310.
    if (!scene().exists(name)) scene().create(name, pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
    scene().set(name, rt::Table{{"x", x}, {"y", y}, {"width", 20}, {"height", 20}});
  }
  // Tests the drop of "inv_key" where it lies at the moment, so the key must have been placed with
  // item() before.
  bool applies(const char* target) { return call("cmn", "ApplyObj", {"inv_key", target}).truthy(); }
  rt::TablePtr impl() { return h.rt.module("common_impl"); }
  // Opens the zone zz_hall_box over the hall; the tick gives the opening time to finish before the
  // test goes on.
  void openBox() {
    call("cmn", "GotoSubRoom", {"zz_hall_box"});
    tick(0.5);
  }
};

// Declared ahead because the two types need each other: a case's setup takes the test, and the
// test takes the case as its parameter.
class DropRefusal;
struct RefusalCase {
  const char* what;
  std::function<void(DropRefusal&)> setup;
  bool allowed;
};

// The case lambdas are written outside the class, so the helpers they use, protected in the bases,
// are made public here.
class DropRefusal : public Items, public ::testing::WithParamInterface<RefusalCase> {
 public:
  using Items::answer;
  using Items::impl;
  using Items::item;
  // Sets only the flag, so the room on screen and its objects stay put and the refusal can come
  // from nothing else.
  void changing() { h.rt.module("room_impl")->set("change_inprogress", true); }
};

// The key lies on the zone gate (300, 400) of the hall unless a case moves it.
TEST_P(DropRefusal, RefusedUnlessEverythingIsClear) {
  item("inv_key", 300, 400);
  // The setup runs after the key is placed, so a case may move it. "all_clear" changes nothing and
  // is allowed, which shows that each refusal comes from the one thing its case changes.
  GetParam().setup(*this);
  EXPECT_EQ(applies("gzz_hall_box"), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropRefusal,
    ::testing::Values(
        RefusalCase{"all_clear", [](DropRefusal&) {}, true},
        RefusalCase{"beside_the_target", [](DropRefusal& t) { t.item("inv_key", 500, 400); },
                    false},
        RefusalCase{"room_change", [](DropRefusal& t) { t.changing(); }, false},
        RefusalCase{"close_up_shown",
                    [](DropRefusal& t) {
                      // Makes the interface report a close-up as shown without one being opened.
                      t.answer("interface", "GetCurrentComplexInv", "inv_complex_watch");
                    },
                    false},
        RefusalCase{"note_shown",
                    [](DropRefusal& t) { t.answer("cmn", "GetCurrentNote", "note_diary"); }, false},
        RefusalCase{
            "dialogue",
            [](DropRefusal& t) { t.impl()->set("current_dialog", "obj_hall_dialog_guard"); },
            false},
        RefusalCase{"video", [](DropRefusal& t) { t.impl()->set("video_inprogress", true); },
                    false}),
    [](const auto& info) { return std::string(info.param.what); });

// Checks with a real room change what the "room_change" case checks with the flag: the key lies on
// the gate, yet 0.3 into the change the drop is refused.
TEST_F(Items, ADropDuringARoomChangeIsRefused) {
  item("inv_key", 300, 400);
  run("cmn.GotoRoom('rm_garden')");
  tick(0.3);
  EXPECT_FALSE(applies("gzz_hall_box"));
  // Lets the change run on, so the test does not end in the middle of it.
  tick(0.7);
}

TEST_F(Items, WhileAZoneIsOpenTheDropIsTestedAgainstTheZone) {
  openBox();
  item("inv_key", 612, 300);  // the lock in the zone, grown to (512, 350)
  EXPECT_TRUE(applies("obj_box_use_key"));
  // At this very spot the drop is accepted while no zone is open (case "all_clear"), so the
  // refusal is due to the zone alone. It is asked of both cmn and common.
  item("inv_key", 300, 400);  // the zone gate of the room behind it
  EXPECT_FALSE(applies("gzz_hall_box"));
  EXPECT_FALSE(call("common", "ApplyObj", {"inv_key", "gzz_hall_box"}).truthy());
}

TEST_F(Items, ATargetOutsideThePlaceOnScreenDoesNotCount) {
  item("inv_key", 100, 700);
  // The badge lies exactly where the key does, so overlap is not what fails; it hangs under the
  // interface hub and so is not part of the room.
  item("spr_hud_badge", 100, 700);
  EXPECT_FALSE(call("common", "ApplyObj", {"inv_key", "spr_hud_badge"}).truthy());
  EXPECT_FALSE(call("common", "ApplyObj", {"inv_key", "grm_garden_hall"}).truthy());
}

// An empty closeUp means the caller gives none and the close-up has to be worked out from the
// target's name; shown is what the interface reports as open.
struct IntersectCase {
  const char* what;
  const char* target;
  rt::Value closeUp;
  const char* shown;
  bool overlapping;
  bool expected;
};

class Intersect : public Items, public ::testing::WithParamInterface<IntersectCase> {};

TEST_P(Intersect, OnlyInsideTheCloseUpShown) {
  const auto& c = GetParam();
  answer("interface", "GetCurrentComplexInv", c.shown);
  item("inv_monogram", 200, 200);
  // With boxes 20 wide, 205 overlaps the monogram at 200 (195 to 215 against 190 to 210), while
  // 400 is far off.
  item(c.target, c.overlapping ? 205 : 400, 200);
  EXPECT_EQ(call("cmn", "ObjIntersectCheck", {"inv_monogram", c.target, c.closeUp}).truthy(),
            c.expected);
}

// The third piece of the target's name gives the close-up: "obj_complex_purse_use_monogram"
// belongs to "inv_complex_purse". A given close-up is used instead, as "obj_watch_lid" has no such
// piece. The last two cases report "inv_complex_" as shown, which a name built from a missing
// piece would match, so they prove that a short name is refused and not completed with nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Intersect,
    ::testing::Values(IntersectCase{"named_by_the_target",
                                    "obj_complex_purse_use_monogram",
                                    {},
                                    "inv_complex_purse",
                                    true,
                                    true},
                      IntersectCase{"not_overlapping",
                                    "obj_complex_purse_use_monogram",
                                    {},
                                    "inv_complex_purse",
                                    false,
                                    false},
                      IntersectCase{"other_close_up",
                                    "obj_complex_purse_use_monogram",
                                    {},
                                    "inv_complex_watch",
                                    true,
                                    false},
                      IntersectCase{
                          "none_shown", "obj_complex_purse_use_monogram", {}, "", true, false},
                      IntersectCase{"given_close_up", "obj_watch_lid", "inv_complex_watch",
                                    "inv_complex_watch", true, true},
                      IntersectCase{"two_pieces", "obj_complex", {}, "inv_complex_", true, false},
                      IntersectCase{"one_piece", "lid", {}, "inv_complex_", true, false}),
    [](const auto& info) { return std::string(info.param.what); });

// "obj_lid" has two pieces and no close-up is given, so there is nothing to check against; the
// call must say so in the log.
TEST_F(Items, ANameWithoutCloseUpPieceIsLogged) {
  item("obj_lid", 0, 0);
  call("cmn", "ObjIntersectCheck", {"inv_key", "obj_lid"});
  EXPECT_TRUE(h.logged("common_impl.ObjIntersectCheck: 'obj_lid' names no close-up"));
}

// Watches the calls that opening and closing a card make, and leaves one part queued for the watch
// card. A test that expects lines in a given order depends on the spies being in place before it
// acts.
class CloseUp : public Items {
 protected:
  void SetUp() override {
    Items::SetUp();
    for (const char* op : {"ComplexInvShow", "ComplexInvHide"}) spy("interface", op);
    spy("interface_impl", "DialogHintHide");
    spy("common_impl", "PlayAudio");
    call("cmn", "AddSubscriber",
         {"opn_watch",
          rt::fn("watch_part",
                 [this](const rt::Args&) {
                   note("part opn_watch");
                   return rt::Value();
                 }),
          "inv_complex_watch"});
    // The part stays in the queue until the watch is opened: in the first test below its note
    // comes after the click sound, just before the card is shown.
    call("cmn", "AddSubscribersToQueue", {"opn_watch"});
  }
};

TEST_F(CloseUp, OpensAfterDrainingItsPartsAndPlacesTheCloseButton) {
  h.rt.publish("int_complex_inv_impl", rt::newTable({{"button_pos", rt::newList({100, 50})}}));
  scene().create("btn_int_complex_inv_impl_close", pf::ObjKind::Sprite, pf::roots::kInterfaceHub);
  // An empty name stands for no close-up on screen, which is what makes the request below open the
  // card.
  answer("interface", "GetCurrentComplexInv", "");
  run("common_impl.ShowComplexItem('watch')");
  // The order is the point: the parts must have run before the card appears, so that it is shown
  // in its up-to-date state.
  EXPECT_EQ(take(),
            (Lines{"common_impl.PlayAudio(snd,assets/levels/common/audio/aud_game_click_inv_stuff)",
                   "part opn_watch", "interface.ComplexInvShow(inv_complex_watch)",
                   "interface_impl.DialogHintHide()"}));
  EXPECT_DOUBLE_EQ(props("btn_int_complex_inv_impl_close").x, 100);
  EXPECT_DOUBLE_EQ(props("btn_int_complex_inv_impl_close").y, 50);
}

// A request while a card is up works as a close, even if it names another card: the pendulum is
// shown, the watch is asked for, and the watch is not opened. Neither the click sound nor the
// queued part appears among the notes.
TEST_F(CloseUp, AskingWhileOneIsShownClosesItAndTheZone) {
  openBox();
  take();
  answer("interface", "GetCurrentComplexInv", "inv_complex_pendulum");
  run("common_impl.ShowComplexItem('watch')");
  EXPECT_EQ(take(), (Lines{"interface.ComplexInvHide()", "zz_hall_box.PreClose",
                           "interface_impl.DialogHintHide()"}));
  EXPECT_FALSE(call("common", "IsInSubRoom").truthy());
}

// The minigame is entered from the hall, so the hall is the room to go back to; the second tick
// lets that change finish.
TEST_F(CloseUp, OpeningInAMinigameGoesBackToThePreviousRoom) {
  run("cmn.GotoRoom('mg_lock')");
  tick(1);
  answer("interface", "GetCurrentComplexInv", "");
  run("common_impl.ShowComplexItem('watch')");
  tick(1);
  EXPECT_EQ(onScreen(), "rm_hall");
}

// The close button's place is the last one set: a chapter inventory's pair holds for later cards.
TEST_F(Items, TheCloseButtonPlaceCarriesToTheNextCard) {
  // Reads the button afresh at each call, so the same check serves before and after the place is
  // changed.
  const auto closeButton = [this] {
    return std::pair{props("btn_int_complex_inv_impl_close").x,
                     props("btn_int_complex_inv_impl_close").y};
  };
  run("common_impl.ShowComplexItem('book')");
  tick(0.5);
  EXPECT_EQ(closeButton(), (std::pair{340.0, -195.0}));
  run("common_impl.HideComplexItem()");
  tick(0.5);
  // Stands in for a chapter inventory setting its own pair. The card is then opened, closed and
  // opened again with nothing set in between, and the button must still be at (450, -325), not
  // back at (340, -195).
  h.rt.module("int_complex_inv_impl")->set("button_pos", rt::newList({450, -325}));
  run("common_impl.ShowComplexItem('book')");
  tick(0.5);
  run("common_impl.HideComplexItem()");
  tick(0.5);
  run("common_impl.ShowComplexItem('book')");
  tick(0.5);
  EXPECT_EQ(closeButton(), (std::pair{450.0, -325.0}));
  // Makes sure the card is really open, so that the place read above is not just left over from
  // the last opening.
  EXPECT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value("inv_complex_book"));
}

// One saved state and the pictures expected for it. parts has three values for gems 1 to 3;
// counters has four, as it also has a picture for none found.
struct MultiCase {
  const char* what;
  std::vector<const char*> done;
  rt::Value aliases;
  std::vector<double> parts;     // opacity of inv_gem1..3
  std::vector<double> counters;  // opacity of inv_gem_num0..3
  bool complete;
};

class MultiPart : public Items, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiPart, PicturesAndCompletenessFollowTheSavedParts) {
  const auto& c = GetParam();
  auto track = rt::getPath(rt::Value(record()), {"progress", "std"}).table();
  // Each event gets a fresh entry that is not done, so a case starts from nothing but its own
  // list, and the lookup in the next loop always finds a table.
  for (const char* ev : {"get_gem1", "get_gem2", "get_gem3", "win_desk", "win_lock"})
    track->set(ev, rt::newTable({{"done", 0}, {"start", 0}}));
  for (const char* ev : c.done) track->get(ev).table()->set("done", 1);
  h.rt.global("game").table()->set("progress_multyobj_other", c.aliases);
  // Counter pictures are numbered from 0 and part pictures from 1, hence the extra test for the
  // parts.
  for (int i = 0; i <= 3; ++i) {
    item("inv_gem_num" + std::to_string(i), 0, 0);
    if (i > 0) item("inv_gem" + std::to_string(i), 0, 0);
  }
  call("cmn", "GetMultyObject", {"gem", 3});
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(opacity("inv_gem" + std::to_string(i)), c.parts[i - 1]) << i;
  // Just one counter is visible, the one whose number equals the parts found: with gems 1 and 3
  // done the parts read 1, 0, 1 and only inv_gem_num2 is shown.
  for (int i = 0; i <= 3; ++i)
    EXPECT_EQ(opacity("inv_gem_num" + std::to_string(i)), c.counters[i]) << i;
  EXPECT_EQ(call("cmn", "CheckMultiObject", {"gem", 3}).truthy(), c.complete);
}

// An alias row replaces the first event by the second when a part is looked up, and the rows are
// applied in turn. In the last case get_gem3 becomes win_desk by the first row and win_lock by the
// second; only win_lock is done, so the gem counts as found only if both rows are followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiPart,
    ::testing::Values(
        MultiCase{"none", {}, {}, {0, 0, 0}, {1, 0, 0, 0}, false},
        MultiCase{"two_of_three", {"get_gem1", "get_gem3"}, {}, {1, 0, 1}, {0, 0, 1, 0}, false},
        MultiCase{"all", {"get_gem1", "get_gem2", "get_gem3"}, {}, {1, 1, 1}, {0, 0, 0, 1}, true},
        MultiCase{"part_found_in_a_scene",
                  {"get_gem1", "get_gem2", "win_desk"},
                  rt::newList({rt::newList({"get_gem3", "win_desk"})}),
                  {1, 1, 1},
                  {0, 0, 0, 1},
                  true},
        MultiCase{"later_row_maps_the_result",
                  {"get_gem1", "get_gem2", "win_lock"},
                  rt::newList({rt::newList({"get_gem3", "win_desk"}),
                               rt::newList({"win_desk", "win_lock"})}),
                  {1, 1, 1},
                  {0, 0, 0, 1},
                  true}),
    [](const auto& info) { return std::string(info.param.what); });

// A count from an argument bounds a loop: one far beyond any item's parts is refused at once
// with one line instead of looping for ever.
TEST_F(Items, MultiPartCountsOutOfRangeAreRefused) {
  // 65 is the first count above the limit, -1 the first whole number below it, and 1e308 is too
  // large for any integer type.
  for (double count : {1e308, 65.0, -1.0}) {
    SCOPED_TRACE(count);
    const std::size_t lines = h.log().size();
    const std::size_t refused = h.countLogged("is not a part count (0 to 64)");
    call("cmn", "GetMultyObject", {"gem", count});
    EXPECT_FALSE(call("cmn", "CheckMultiObject", {"gem", count}).truthy());
    // Two calls, one line each: the total log grows by two and both lines are the refusal, so
    // nothing else was logged on the way.
    EXPECT_EQ(h.log().size() - lines, 2u);
    EXPECT_EQ(h.countLogged("is not a part count (0 to 64)") - refused, 2u);
  }
  EXPECT_TRUE(call("cmn", "CheckMultiObject", {"gem", 0}).truthy());  // nothing to find
}

// The first fields set the scene, the rest are expected. lockState and blocker are kept apart
// because they can differ: in a room without a map the lock is recorded, but the blocker over the
// screen takes no input.
struct LockCase {
  const char* what;
  const char* place;  // "room" or "scene" (ho_desk on screen)
  rt::Value state;
  rt::Value params;
  const char* map;  // "none", "closed", "open"
  bool dialogOpen;
  bool secret;
  bool lockState;
  bool blocker;
  Lines interface;
};

class InputLock : public Items, public ::testing::WithParamInterface<LockCase> {};

// Shows which part of the input a lock reaches. Without parameters it locks in a room but not in a
// task scene, where `room` has to be asked for. `interface` switches only the interface and wins
// if both are given. An empty table is not the same as no parameters: it locks nothing. The
// blocker comes up with a closed map or on the secret track, but not under an open dialog.
TEST_P(InputLock, EveryParameterCombination) {
  const auto& c = GetParam();
  if (std::string(c.place) == "scene") {
    run("cmn.GotoRoom('ho_desk')");
    tick(1);
  }
  // "none" leaves the map module unpublished, which is a different case from a map that is there
  // but closed.
  if (std::string(c.map) != "none")
    h.rt.publish("int_map_impl", rt::newTable({{"map_open", std::string(c.map) == "open"}}));
  if (c.dialogOpen) impl()->set("dialog", rt::newTable({{"is_open", true}}));
  if (c.secret) record()->set("currentprogress", "secret");
  spy("interface", "InterfaceSetInput");
  // Going to the scene may leave notes of its own; they are dropped so that only the calls made by
  // Lock are compared.
  take();
  call("cmn", "Lock", {c.state, c.params});
  EXPECT_EQ(impl()->get("lock_state"), rt::Value(c.lockState));
  EXPECT_EQ(props(kTopLock).input, c.blocker);
  EXPECT_EQ(take(), c.interface);
}

rt::Value params(const char* key) {
  return rt::newTable({{key, 1}});
}
// Has both keys at once, to show which one takes precedence.
rt::Value both() {
  return rt::newTable({{"interface", 1}, {"room", 1}});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, InputLock,
    ::testing::Values(
        //       what                        place    state params          map     dialog secret lock   blocker interface calls
        LockCase{"room_map_closed",          "room",  1, {},                 "closed", false, false, true,  true,  {}},
        LockCase{"room_no_map",              "room",  1, {},                 "none",   false, false, true,  false, {}},
        LockCase{"room_map_open",            "room",  1, {},                 "open",   false, false, true,  false, {}},
        LockCase{"room_secret_track",        "room",  1, {},                 "none",   false, true,  true,  true,  {}},
        LockCase{"room_dialog_open",         "room",  1, {},                 "closed", true,  false, true,  false, {}},
        LockCase{"scene_plain",              "scene", 1, {},                 "closed", false, false, false, false, {}},
        LockCase{"scene_room_param",         "scene", 1, params("room"),     "closed", false, false, true,  true,  {}},
        LockCase{"interface_param",          "room",  1, params("interface"), "closed", false, false, false, false, {"interface.InterfaceSetInput(0)"}},
        LockCase{"interface_wins_over_room", "room",  1, both(),             "closed", false, false, false, false, {"interface.InterfaceSetInput(0)"}},
        LockCase{"empty_params",             "room",  1, rt::newTable(),     "closed", false, false, false, false, {}},
        LockCase{"unlock",                   "room",  0, {},                 "closed", false, false, false, false, {"interface.InterfaceSetInput(1)"}}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(Items, OneUnlockReleasesEveryLock) {
  // Without a closed map the blocker would not come up at all, and the check after the locks would
  // fail.
  h.rt.publish("int_map_impl", rt::newTable({{"map_open", false}}));
  call("cmn", "Lock", {1});
  call("cmn", "Lock", {1, params("room")});
  EXPECT_TRUE(props(kTopLock).input);
  // Locks are not counted: two were taken, one of them with a parameter, and a single unlock
  // clears both the blocker and lock_state.
  call("cmn", "Lock", {0});
  EXPECT_FALSE(props(kTopLock).input);
  EXPECT_EQ(impl()->get("lock_state"), rt::Value(false));
}

TEST_F(Items, FlowersTakenReadTheBonusList) {
  // The list is read from position 1, so flower 2 is the one taken. Position 9 is past the end and
  // counts as not taken.
  record()->set("bonus", rt::newList({0, 1, 0}));
  EXPECT_FALSE(call("cmn", "IsFlowersTaken", {1}).truthy());
  EXPECT_TRUE(call("cmn", "IsFlowersTaken", {2}).truthy());
  EXPECT_FALSE(call("cmn", "IsFlowersTaken", {9}).truthy());
}

TEST_F(Items, ACloseUpItemIsNotDraggable) {
  spy("interface", "InventoryItemAdd");
  item("inv_watch", 0, 0);
  // Dragging is switched on first, so that finding it off afterwards shows that the call itself
  // cleared it.
  scene().set("inv_watch", rt::Table{{"drag_enabled", true}});
  call("common_impl", "InventoryComplexItemAdd", {"inv_watch", "gfx_hall_key"});
  EXPECT_EQ(take(), Lines{"interface.InventoryItemAdd(inv_watch,gfx_hall_key,nil)"});
  EXPECT_FALSE(props("inv_watch").drag_enabled);
}

}  // namespace
}  // namespace qv::test
