/*
 * Plays presses, moves and releases of a headless pointer on the gates of the fixture's hall and
 * also calls the gate scripts directly. A press stores the gate's name as a pending token; the
 * release spends it and, on the same gate, starts the change, which needs simulated time before
 * the new room is on screen. Spies note the calls to the interface: a test installs them before it
 * acts and drains the notes with take() or takeOnly(). The hover tests follow the cursor, the
 * captions and the opacity of the gate's highlight.
 */
#include "platform/headless/animator.h"
#include "platform/headless/pointer.h"
#include "platform/headless/services.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

class Gates : public RoomsTest {
 protected:
  pf::headless::HeadlessPointer& pointer() { return h.hp.pointer(); }
  int cursor() { return h.pf.cursors.current(); }
  int global(const char* name) { return static_cast<int>(h.rt.global(name).integer(-99)); }
};

// `what` becomes the suffix of the test's name, so it has to be unique in its suite and made of
// letters, digits and underscores. `zoneOpen` is kept apart from `room` because an open zone
// leaves its room on screen: zone_gate expects rm_hall and true.
struct PairCase {
  const char* what;
  pf::Vec2 press, release;
  const char* room;  // on screen a second later
  bool zoneOpen;
};

class PressRelease : public Gates, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PressRelease, AGateActsOnlyWhenPressedAndReleasedOnIt) {
  const auto& c = GetParam();
  pointer().press(c.press.x, c.press.y);
  pointer().move(c.release.x, c.release.y);
  pointer().release();
  // Read before time moves: the pending name has to be gone as soon as the button is up, whether
  // or not a gate acted.
  EXPECT_EQ(call("common_impl", "Get_goto_objname"), rt::Value(""));
  tick(1);
  EXPECT_EQ(onScreen(), c.room);
  EXPECT_EQ(call("common", "IsInSubRoom").truthy(), c.zoneOpen);
}

// Gates: grm_hall_garden at (900, 700), gho_hall_desk at (600, 300), gzz_hall_box at (300, 400).
INSTANTIATE_TEST_SUITE_P(
    Cases, PressRelease,
    ::testing::Values(PairCase{"same_room_gate", {900, 700}, {905, 705}, "rm_garden", false},
                      PairCase{"other_gate", {900, 700}, {600, 300}, "rm_hall", false},
                      PairCase{"from_elsewhere", {512, 100}, {900, 700}, "rm_hall", false},
                      PairCase{"off_the_gate", {900, 700}, {512, 100}, "rm_hall", false},
                      PairCase{"zone_gate", {300, 400}, {310, 410}, "rm_hall", true},
                      PairCase{"zone_to_room_gate", {300, 400}, {900, 700}, "rm_hall", false}),
    [](const auto& info) { return std::string(info.param.what); });

// The token is the gate's name without its prefix, so a press on grm_hall_garden stores
// hall_garden. Letting go over empty ground clears it without a room change.
TEST_F(Gates, TheReleaseAnywhereSpendsThePendingToken) {
  pointer().press(900, 700);
  EXPECT_EQ(call("common_impl", "Get_goto_objname"), rt::Value("hall_garden"));
  pointer().move(512, 100);
  pointer().release();
  // Calls the mouse-up handler with the very name that was pending a moment ago. The hall stays
  // because the handler finds no matching token any more.
  run("cmn.GotoRoomMUp('hall_garden', 'rm_garden')");
  tick(1);
  EXPECT_EQ(onScreen(), "rm_hall");
}

TEST_F(Gates, AZoneGateGrowsTheZoneFromTheReleasePoint) {
  pointer().press(300, 400);
  pointer().move(330, 420);
  pointer().release();
  // No tick comes between the release and these reads, so they see where the opening starts: the
  // release at (330, 420), not the press at (300, 400).
  EXPECT_DOUBLE_EQ(props("zz_hall_box").x, 330);
  EXPECT_DOUBLE_EQ(props("zz_hall_box").y, 420);
}

// A nil `stage` leaves that field out of the record. A list holds the current stage and the last
// one: {2, 3} and {3, 3} still have a stage to play and lock, while {4, 3} has passed the last and
// does not.
struct SceneLockCase {
  const char* what;
  rt::Value done;
  rt::Value stage;
  bool inventoryObject;
  bool locked;
};

class SceneLock : public Gates, public ::testing::WithParamInterface<SceneLockCase> {};

TEST_P(SceneLock, EnteringAnUnfinishedSceneTakesTheInventorysInput) {
  const auto& c = GetParam();
  auto entry = rt::newTable({{"done", c.done}, {"start", 1}});
  if (!c.stage.isNil()) entry->set("stage", c.stage);
  // Replaces the desk scene's progress entry before the press, since the lock is decided from it
  // while the gate is being handled.
  rt::getPath(rt::Value(record()), {"progress", "std"}).table()->set("win_desk", entry);
  // The chapter adds the inventory bar, whose body is this object.
  if (c.inventoryObject && !scene().exists("int_inventory_impl"))
    scene().create("int_inventory_impl", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  // Without the inventory's object no input call is expected, even though the no_inventory case
  // has a scene that is not done.
  if (!c.inventoryObject) scene().remove("int_inventory_impl");
  spy("interface", "WidgetSetInput");
  pointer().press(600, 300);
  pointer().release();
  // The whole list is compared, so a second call fails a locked case and a single call fails an
  // unlocked one.
  const Lines expected =
      c.locked ? Lines{"interface.WidgetSetInput(InterfaceWidget_Inventory,false)"} : Lines{};
  EXPECT_EQ(takeOnly("interface."), expected);
  if (c.inventoryObject) {
    EXPECT_EQ(props("int_inventory_impl").input, !c.locked);
  }
  // The lock concerns the inventory alone: the scene opens in every case.
  tick(1);
  EXPECT_EQ(onScreen(), "ho_desk");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLock,
    ::testing::Values(SceneLockCase{"not_done", 0, {}, true, true},
                      SceneLockCase{"done_stages_left", 1, rt::newList({2, 3}), true, true},
                      SceneLockCase{"done_last_stage", 1, rt::newList({3, 3}), true, true},
                      SceneLockCase{"done_no_stage_left", 1, rt::newList({4, 3}), true, false},
                      SceneLockCase{"done_no_stages", 1, {}, true, false},
                      SceneLockCase{"no_inventory", 0, {}, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

// `seconds` is the full length of the fade from `from` to its target, and 0 means the highlight
// already stands there.
struct FadeCase {
  const char* what;
  bool enter;
  double from;
  double seconds;
};

class HoverFade : public Gates, public ::testing::WithParamInterface<FadeCase> {};

// 0.3 s per unit of opacity in, 1 s per unit out, from wherever the highlight stands.
TEST_P(HoverFade, FadesFromTheCurrentOpacity) {
  const auto& c = GetParam();
  const char* focus = "grm_hall_garden_focus";
  scene().set(focus, rt::Table{{"opacity", c.from}});
  run(c.enter ? "common_impl.GateMouseEnter('hall_garden')"
              : "common_impl.GateMouseLeave('hall_garden')");
  const double target = c.enter ? 1 : 0;
  // Stopping 0.01 s short and then ticking the rest pins the length from both sides, so a fade
  // that is too fast or too slow fails. The 0.02 limit keeps the first tick at 0.01 s or more; a
  // case with no distance to cover gets an empty tick.
  if (c.seconds >= 0.02) {
    tick(c.seconds - 0.01);
    EXPECT_NE(opacity(focus), target);
    tick(0.01);
  } else {
    tick(0);
  }
  EXPECT_DOUBLE_EQ(opacity(focus), target);
  EXPECT_FALSE(h.hp.anim().running(focus, pf::Channel::Opacity));
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverFade,
                         ::testing::Values(FadeCase{"in_from_0", true, 0, 0.3},
                                           FadeCase{"in_from_half", true, 0.5, 0.15},
                                           FadeCase{"in_from_1", true, 1, 0},
                                           FadeCase{"out_from_1", false, 1, 1},
                                           FadeCase{"out_from_0_4", false, 0.4, 0.4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Gates, HoverSetsTheCursorAndTheCaption) {
  spy("interface", "PopupShow");
  spy("interface", "PopupHide");
  pointer().move(900, 700);
  EXPECT_EQ(cursor(), global("CURSOR_DEFAULT"));
  pointer().move(512, 100);
  EXPECT_EQ(take(), (Lines{"interface.PopupShow(pop_garden)", "interface.PopupHide()"}));
  // The optional arguments override the defaults: the second sets the cursor and the third the
  // caption, so pop_extra appears instead of the pop_garden taken from the gate's name.
  call("common_impl", "GateMouseEnter", {"hall_garden", global("CURSOR_UP"), "extra"});
  EXPECT_EQ(cursor(), global("CURSOR_UP"));
  call("common_impl", "GateMouseLeave", {"hall_garden"});
  EXPECT_EQ(cursor(), global("CURSOR_DEFAULT"));
  EXPECT_EQ(take(), (Lines{"interface.PopupShow(pop_extra)", "interface.PopupHide()"}));
}

// The caption's key is cut from the name passed in, by the same rule that turns hall_garden into
// pop_garden.
TEST_F(Gates, ACaptionNamesThePartAfterTheLastUnderscore) {
  spy("interface", "PopupShow");
  run("common_impl.GateMouseEnter('lvl4arthursstudy_lvl4parkinglot')");
  EXPECT_EQ(take(), Lines{"interface.PopupShow(pop_lvl4parkinglot)"});
}

TEST_F(Gates, AGateWithoutHighlightSkipsTheFade) {
  spy("interface", "PopupShow");
  scene().remove("grm_hall_garden_focus");
  run("common_impl.GateMouseEnter('hall_garden')");
  run("common_impl.GateMouseLeave('hall_garden')");
  EXPECT_EQ(take(), Lines{"interface.PopupShow(pop_garden)"});
  // With the highlight gone, neither entering nor leaving may start an animation track, while the
  // caption still shows. PopupHide is not spied here, so only the show is noted.
  EXPECT_EQ(h.hp.anim().trackCount(), 0u);
}

// An item's caption takes its cursor as the second argument, and hiding the caption has to put the
// default cursor back.
TEST_F(Gates, InventoryCaptionsChangeTheCursor) {
  spy("interface", "PopupShow");
  spy("interface", "PopupHide");
  call("cmn", "ShowPopupInv", {"key", global("CURSOR_HAND")});
  EXPECT_EQ(cursor(), global("CURSOR_HAND"));
  run("cmn.HidePopupInv()");
  EXPECT_EQ(cursor(), global("CURSOR_DEFAULT"));
  EXPECT_EQ(take(), (Lines{"interface.PopupShow(pop_key)", "interface.PopupHide()"}));
}

}  // namespace
}  // namespace qv::test
