// The chapter map: the record operations, the marks of every room, travel, the caption, the
// opening and closing steps with the input lock, and the trophy-room visit.
#include "interface/map/map_fixture.h"
#include "platform/headless/services.h"

namespace qv::test {
namespace {

// The count goes down by one at each call, and the done flag is set only by a call that lands on
// zero. In row {1, 2, -1, 1} the first call reaches 0 and sets it, the second goes on to -1
// without clearing it; a count that starts at 0 steps straight to -1 and is never done. 99 is an
// ordinary number here: 98 after one call.
TEST_F(MapTest, DecreaseRoomTasksMarksDoneOnlyAtExactlyZero) {
  struct Case {
    double left;
    int calls;
    double leftAfter;
    double done;
  };
  const Case cases[] = {{1, 1, 0, 1}, {2, 1, 1, 0}, {1, 2, -1, 1}, {0, 1, -1, 0}, {99, 1, 98, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    room("rm_alley", {1, 0, c.left, 0, 0});
    for (int i = 0; i < c.calls; ++i) op("DecreaseRoomTasks", {"rm_alley"});
    // Slots count from 1 in the order `room` pushes them: 2 is the done flag, 3 the tasks left.
    EXPECT_EQ(entry("rm_alley", 3).num(), c.leftAfter);
    EXPECT_EQ(entry("rm_alley", 2).num(), c.done);
  }
}

// Without a `collect_found` table the call is dropped: it neither creates the table nor is made up
// for later, so the three calls end at 2. A room with no entry yet starts from nothing.
TEST_F(MapTest, AddRoomCollectibleCountsOnlyWhileTheSavedTableExists) {
  op("AddRoomCollectible", {"rm_alley"});
  EXPECT_TRUE(h.pf.profiles.record()->get("collect_found").isNil());
  h.pf.profiles.record()->set("collect_found", rt::newTable());
  op("AddRoomCollectible", {"rm_alley"});
  op("AddRoomCollectible", {"rm_alley"});
  EXPECT_EQ(rt::getPath(h.pf.profiles.record()->get("collect_found"), {"rm_alley"}).num(), 2);
}

// Each row rewrites the record, the edition and the hint answer, then opens the map, so a mark may
// depend only on what the opening reads and not on the row before.
TEST_F(MapTest, MarksOfOneRoom) {
  struct Case {
    const char* name;
    double open, done, left, blocked;
    int mode;
    int tasks;  // the custom switch
    bool hint;
    const char* edition;  // "", "collectors", "survey"
    rt::Value found;      // collectables found of 2 placed; nil: no saved table
    const char* picture;
    double taskOpacity, blockOpacity, collectOpacity, unknownOpacity;
  };
  // The rows fix the precedence of the task picture: unknown over blocked, blocked over done, done
  // over the plain task picture. Mode 0 shows the task marks, 1 and 2 hide them, 3 follows the
  // custom switch; the unknown and blocked pictures are outside that rule, as the blocked row in
  // mode 2 shows. The collectables mark needs an opened room, a collectors or survey edition,
  // visible marks, a saved table and fewer found than the 2 placed.
  const Case cases[] = {
      {"unknown", 0, 0, 2, 0, 0, 1, true, "collectors", 0, "unknown", 1, 0, 0, 1},
      {"unknown beats blocked", 0, 0, 2, 1, 0, 1, false, "", 0, "unknown", 1, 0, 0, 1},
      {"blocked in any mode", 1, 1, 0, 1, 2, 1, true, "", 0, "blocked", 1, 1, 0, 0},
      {"done, casual", 1, 1, 0, 0, 0, 1, false, "", 0, "check", 1, 0, 0, 0},
      {"done, advanced", 1, 1, 0, 0, 1, 1, true, "", 0, "task", 0, 0, 0, 0},
      {"done, custom with marks", 1, 1, 0, 0, 3, 1, false, "", 0, "check", 1, 0, 0, 0},
      {"done, custom without", 1, 1, 0, 0, 3, 0, false, "", 0, "task", 0, 0, 0, 0},
      {"count 99 with a hint", 1, 0, 99, 0, 0, 1, true, "", 0, "task", 1, 0, 0, 0},
      {"no hint here", 1, 0, 1, 0, 0, 1, false, "", 0, "task", 0, 0, 0, 0},
      {"hint, hardcore", 1, 0, 1, 0, 2, 1, true, "", 0, "task", 0, 0, 0, 0},
      {"collectables left", 1, 0, 1, 0, 0, 1, false, "collectors", 1, "task", 0, 0, 1, 0},
      {"all collectables found", 1, 0, 1, 0, 0, 1, false, "collectors", 2, "task", 0, 0, 0, 0},
      {"survey, none found", 1, 0, 1, 0, 0, 1, false, "survey", rt::Value(false), "task", 0, 0, 1,
       0},
      {"standard edition", 1, 0, 1, 0, 0, 1, false, "", 1, "task", 0, 0, 0, 0},
      {"collectables, marks hidden", 1, 0, 1, 0, 1, 1, false, "collectors", 1, "task", 0, 0, 0, 0},
      {"no saved table", 1, 0, 1, 0, 0, 1, false, "collectors", rt::Value(), "task", 0, 0, 0, 0},
      {"collectables, room unknown", 0, 0, 1, 0, 0, 1, false, "collectors", 1, "unknown", 1, 0, 0,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    room("rm_alley", {c.open, c.done, c.left, c.blocked, 2});
    auto record = h.pf.profiles.record();
    record->set("gamemode", c.mode);
    // Written for every row, but it decides only in mode 3: rows in modes 1 and 2 carry the switch
    // on and still hide the done, hint and collectables marks.
    record->set("custom_gamemode", rt::newTable({{"tasks", c.tasks}}));
    // Three states of the saved table: nil takes it away, a number is the count found in rm_alley,
    // and `false` leaves a table without an entry for the room, which counts as none found.
    if (c.found.isNil())
      record->set("collect_found", rt::Value());
    else
      record->set("collect_found",
                  c.found.isNumber() ? rt::newTable({{"rm_alley", c.found}}) : rt::newTable());
    auto& build = h.pf.build.edit();
    build.collectors = std::string(c.edition) == "collectors";
    build.survey = std::string(c.edition) == "survey";
    hintRooms = c.hint ? std::set<std::string>{"rm_alley"} : std::set<std::string>{};
    open();
    EXPECT_EQ(taskPicture("rm_alley"), c.picture);
    EXPECT_EQ(opacity(mark("rm_alley", "task")), c.taskOpacity);
    EXPECT_EQ(opacity(mark("rm_alley", "block")), c.blockOpacity);
    EXPECT_EQ(opacity(mark("rm_alley", "collect")), c.collectOpacity);
    EXPECT_EQ(opacity(mark("rm_alley", "unknown")), c.unknownOpacity);
    // The unlock part is the exact opposite of the unknown part: one of the two is shown, never
    // both.
    EXPECT_EQ(opacity(mark("rm_alley", "unlock")), 1 - c.unknownOpacity);
    call("int_map", "Close");
    // Lets the closing fade run out, so that the next row opens a map that is really closed.
    tick(0.35);
  }
}

// Three separate rules: the task legend follows the mode alone, the trophy buttons the edition
// alone, and the collectables legend needs both. Hence {1, true} shows the buttons with neither
// legend. Hidden buttons must lose their input too, or they would still take clicks.
TEST_F(MapTest, TheLegendAndTheTrophyButtonsByModeAndEdition) {
  struct Case {
    int mode;
    bool collectors;
    double taskLegend, collectLegend, buttons;
    bool buttonsInput;
  };
  const Case cases[] = {{0, true, 1, 1, 1, true},
                        {1, true, 0, 0, 1, true},
                        {0, false, 1, 0, 0, false},
                        {2, false, 0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.collectors);
    h.pf.profiles.record()->set("gamemode", c.mode);
    h.pf.build.edit().collectors = c.collectors;
    open();
    EXPECT_EQ(opacity("spr_int_map_all_task_fulfilled"), c.taskLegend);
    EXPECT_EQ(opacity("spr_int_map_task_to_fulfill"), c.taskLegend);
    EXPECT_EQ(opacity("spr_int_map_collectibles"), c.collectLegend);
    EXPECT_EQ(opacity("obj_int_map_btn_achcol"), c.buttons);
    EXPECT_EQ(props("obj_int_map_btn_achcol").input, c.buttonsInput);
    call("int_map", "Close");
    tick(0.35);
  }
}

// Only the hint search's answer changes between the two openings, the record does not; a mark kept
// from the first opening would still be at 1.
TEST_F(MapTest, TheTaskMarkIsDecidedAfreshAtEveryOpening) {
  chapter();
  hintRooms = {"rm_subway"};
  open();
  EXPECT_EQ(opacity(mark("rm_subway", "task")), 1);
  call("int_map", "Close");
  tick(0.35);
  hintRooms.clear();
  open();
  EXPECT_EQ(opacity(mark("rm_subway", "task")), 0);
}

// The picture and the click rank the two states differently: a room blocked before it was ever
// opened looks unknown, yet a release on it gives the blocked text, not the wrong-room one.
TEST_F(MapTest, BlockedBeforeOpenedAndOpenedWhileBlocked) {
  room("rm_alley", {1, 0, 1, 0, 0});
  room("rm_showroom", {0, 0, 2, 0, 0});
  op("CreateRooms", {"level1"});
  op("OpenRoom", {"rm_alley"});
  op("BlockRoom", {"rm_showroom"});
  open();
  EXPECT_EQ(taskPicture("rm_showroom"), "unknown");
  release("rm_showroom");
  EXPECT_EQ(steps.back(), "bbt blocked_map_clk");
  EXPECT_TRUE(mapOpen());

  // Opening a room also lifts its block, slot 4, and takes effect on the map already on screen:
  // the next release travels without a reopening.
  op("OpenRoom", {"rm_showroom"});
  EXPECT_EQ(entry("rm_showroom", 4).num(), 0);
  release("rm_showroom");
  EXPECT_EQ(steps.back(), "goto rm_showroom");
}

// Releasing the room the player is in, or the one a scene was entered from, only closes the map;
// another open room is travelled to, and a refused room leaves the map up with a text.
TEST_F(MapTest, TravelByWhereThePlayerIsAndTheRoomReleased) {
  struct Case {
    const char* where;  // "room", "scene" (entered from rm_alley), "zone" (in rm_alley)
    const char* released;
    bool closes;
    std::vector<std::string> after;  // room changes, zone closing and black-bar texts, in order
  };
  // In the zone rows the room change comes before the zone's closing, and going back to rm_alley
  // leaves the zone open, since no step is recorded.
  const Case cases[] = {
      {"room", "rm_alley", true, {}},
      {"room", "rm_subway", true, {"goto rm_subway"}},
      {"room", "rm_showroom", false, {"bbt wrong_map_clk"}},
      {"room", "rm_guardsroom", false, {"bbt blocked_map_clk"}},
      {"scene", "rm_alley", true, {}},
      {"scene", "rm_subway", true, {"goto rm_subway"}},
      {"zone", "rm_alley", true, {}},
      {"zone", "rm_subway", true, {"goto rm_subway", "zone closed"}},
      {"zone", "rm_showroom", false, {"bbt wrong_map_clk"}},
  };
  chapter();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " " + c.released);
    const std::string where = c.where;
    current = where == "scene" ? "ho_exhibits" : "rm_alley";
    // Outside a scene the previous room is rm_subway, so the rows that release rm_subway would
    // merely close the map if the previous room were taken for the player's place.
    previous = where == "scene" ? "rm_alley" : "rm_subway";
    zone = where == "zone";
    open();
    // Opening records steps of its own, such as hiding the hint dialog; they must not count as
    // results of the release.
    steps.clear();
    release(c.released);
    std::vector<std::string> changes;
    for (const auto& s : steps)
      if (s.rfind("goto", 0) == 0 || s.rfind("bbt", 0) == 0 || s == "zone closed")
        changes.push_back(s);
    EXPECT_EQ(changes, c.after);
    // The flag falls within the release itself, while the map stays visible until its fade is
    // over, hence the tick before `mapOpen`.
    EXPECT_EQ(impl->get("is_in_map").num(), c.closes ? 0 : 1);
    tick(0.35);
    EXPECT_EQ(mapOpen(), !c.closes);
    // A refused release leaves the map open, so it is closed by hand before the next row opens it
    // again.
    if (!c.closes) {
      call("int_map", "Close");
      tick(0.35);
    }
  }
}

// The map is still on screen here; the `is_in_map` flag alone makes the room click do nothing.
TEST_F(MapTest, NothingTravelsUnlessTheMapIsOpen) {
  chapter();
  open();
  impl->set("is_in_map", 0);
  steps.clear();
  op("ClkMapRoom", {"rm_subway"});
  EXPECT_TRUE(steps.empty());
}

TEST_F(MapTest, APressShowsTheCaptionForTwoSecondsAndTheNextPressEndsItFirst) {
  chapter();
  open();
  const auto alley = h.hp.pointer().centreOf("spr_int_map_rm_alley");
  dispatch([&] { h.hp.pointer().press(alley->x, alley->y); });
  EXPECT_EQ(steps.back(), "popup pop_alley");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  // Released away from the area: no travel, and the caption waits for its timer.
  dispatch([&] { h.hp.pointer().move(5, 760); });
  dispatch([&] { h.hp.pointer().release(); });
  EXPECT_EQ(steps.back(), "popup pop_alley");
  EXPECT_TRUE(mapOpen());
  // 1.9 s after the press the focus is still full; 0.15 s more passes the 2 s mark, and the
  // caption and the hand cursor go together. The focus then needs its own fade to reach 0.
  tick(1.9);
  EXPECT_EQ(opacity(mark("rm_alley", "focus")), 1);
  tick(0.15);
  EXPECT_EQ(steps.back(), "popup hidden");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.35);
  EXPECT_EQ(opacity(mark("rm_alley", "focus")), 0);

  dispatch([&] { h.hp.pointer().press(alley->x, alley->y); });
  tick(0.5);
  steps.clear();
  const auto subway = h.hp.pointer().centreOf("spr_int_map_rm_subway");
  dispatch([&] { h.hp.pointer().press(subway->x, subway->y); });
  // The old caption is hidden before the new one is shown; in the other order the hide would take
  // away the new caption.
  EXPECT_EQ(steps, (std::vector<std::string>{"popup hidden", "popup pop_subway"}));
  tick(0.1);
  EXPECT_LT(opacity(mark("rm_alley", "focus")), 1);  // fading out
}

class MapOpeningTest : public MapTest {
 protected:
  // A held lock has two parts, the `lock_state` flag and the input of the blocker object over the
  // screen. Both are set here, and the tests then follow the blocker.
  void lock(bool on) {
    impl->set("lock_state", on);
    scene().setProp("obj_int_top_lock", "input", on);
  }
};

// State changes at once, input only after the fade. Opening sets the flags, freezes the level and
// takes the top place within the call, but the map answers only by 0.35 s; closing undoes the
// flags at once, and the map button gets its input back after the fade.
TEST_F(MapOpeningTest, TheTimelineWithAndWithoutTheInputLock) {
  chapter();
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    lock(locked);
    steps.clear();
    call("interface", "MapShow");
    EXPECT_EQ(impl->get("is_in_map").num(), 1);
    EXPECT_TRUE(h.rt.module(kMapImpl)->get("map_open").truthy());
    EXPECT_TRUE(h.pf.level.frozen());
    EXPECT_EQ(shownTop(), rt::Value("int_map"));
    EXPECT_EQ(steps.front(), "hint dialog hidden");
    EXPECT_EQ(scene().parent(kMapImpl), "int_map");
    tick(0.15);
    // Nothing on the map answers yet; a held lock's blocker stays on top until the fade ends.
    EXPECT_EQ(hitAt("spr_int_map_rm_alley"), locked ? "obj_int_top_lock" : kCatcher);
    EXPECT_EQ(props("obj_int_top_lock").input, locked);
    tick(0.2);
    EXPECT_EQ(hitAt("spr_int_map_rm_alley"), "spr_int_map_rm_alley");
    EXPECT_TRUE(props("obj_int_map_impl_close").input);
    EXPECT_FALSE(props("obj_int_top_lock").input);

    dispatch([&] { click("obj_int_map_impl_close"); });  // CloseLd
    EXPECT_EQ(impl->get("is_in_map").num(), 0);
    EXPECT_FALSE(h.rt.module(kMapImpl)->get("map_open").truthy());
    EXPECT_FALSE(h.pf.level.frozen());
    EXPECT_EQ(props("obj_int_top_lock").input, locked);  // the blocker is back at once
    EXPECT_TRUE(shownTop().isNil());
    EXPECT_FALSE(button->get("in_map").truthy());
    EXPECT_FALSE(props("obj_int_button_map").input);
    tick(0.35);
    EXPECT_FALSE(mapOpen());
    EXPECT_EQ(scene().parent(kMapImpl), "");
    EXPECT_TRUE(props("obj_int_button_map").input);
    // Puts the button back as `SetUp` left it, so the second pass sees the closing change it anew.
    scene().setProp("obj_int_button_map", "input", false);
    button->set("in_map", true);
  }
}

TEST_F(MapOpeningTest, TheBackKeyClosesWithoutTouchingTheButtonsFlag) {
  chapter();
  add("InterfaceWidget_Window");
  game->set("room_names", rt::newList({"rm_alley"}));
  open();
  // The query itself closes the map and answers truthy, with `is_in_map` already down when it
  // returns.
  EXPECT_TRUE(call("int_window", "GetIntShown").truthy());
  EXPECT_EQ(impl->get("is_in_map").num(), 0);
  tick(0.35);
  EXPECT_FALSE(mapOpen());
  EXPECT_TRUE(button->get("in_map").truthy());  // only CloseLd clears it
}

// There is one position mark, moved under the group of the room it points to. ho_exhibits is no
// room of the map, so the second opening falls back on the previous room.
TEST_F(MapOpeningTest, APositionMarkOnTheRoomOrTheRoomASceneWasEnteredFrom) {
  chapter();
  open();
  EXPECT_EQ(scene().parent("obj_int_map_here"), "obj_int_map_rm_alley");
  call("int_map", "Close");
  tick(0.35);
  current = "ho_exhibits";
  previous = "rm_subway";
  open();
  EXPECT_EQ(scene().parent("obj_int_map_here"), "obj_int_map_rm_subway");
}

// With the record at 0 the text is empty and the hover neither shows a popup nor grows the clock.
// With 4 the text and the popup both use str_global_task_4, and the clock grows to 1.1 with its
// glow on until the hover ends.
TEST_F(MapOpeningTest, TheGlobalTaskTextAndTheClockHoverOnlyWhileATaskIsSet) {
  chapter();
  open();
  EXPECT_EQ(props("txt_int_map_global_task_txt").text, "");
  op("ShowGlobalTask", {1});
  tick(0.35);
  EXPECT_EQ(props("spr_int_map_clock").scale_x, 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "popup str_global_task_0"), 0);
  call("int_map", "Close");
  tick(0.35);

  h.pf.profiles.record()->set("global_task_first", 4);
  open();
  EXPECT_EQ(props("txt_int_map_global_task_txt").text, "str_global_task_4");
  op("ShowGlobalTask", {1});
  EXPECT_EQ(steps.back(), "popup str_global_task_4");
  tick(0.35);
  EXPECT_NEAR(props("spr_int_map_clock").scale_x, 1.1, 1e-9);
  EXPECT_EQ(opacity("spr_int_map_clock_glow"), 1);
  op("ShowGlobalTask", {0});
  EXPECT_EQ(steps.back(), "popup hidden");
  tick(0.35);
  EXPECT_NEAR(props("spr_int_map_clock").scale_x, 1, 1e-9);
  EXPECT_EQ(opacity("spr_int_map_clock_glow"), 0);
}

TEST_F(MapOpeningTest, TrophyButtonAndControlHovers) {
  // Set before the opening, which is when the edition decides whether the trophy buttons are
  // shown.
  h.pf.build.edit().collectors = true;
  chapter();
  open();
  op("ExtraButFocus", {"achievements", 1});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.35);
  EXPECT_EQ(opacity("spr_int_map_btn_achievements_focus"), 1);
  op("ExtraButFocus", {"achievements", 0});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  // The closing area changes the cursor and has no highlight fade, unlike the trophy and back
  // buttons.
  op("FocusClose", {1});
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DOWN");
  EXPECT_EQ(opacity("spr_int_map_close_focus"), 0);  // cursor only
  op("MouseEnterBack");
  tick(0.35);
  EXPECT_EQ(opacity("spr_int_map_impl_btn_back_focus"), 1);
}

class MapOnPhone : public MapTest {
 protected:
  MapOnPhone() : MapTest(onPlatform("android")) {}
};

TEST_F(MapOnPhone, TheTexturesAreUnloadedAfterTheClosing) {
  chapter();
  open();
  call("int_map", "Close");
  tick(0.35);
  // The whole history is compared: nothing may be unloaded while the map opens, and the map's own
  // textures go before the unused ones are cleared.
  EXPECT_EQ(h.hp.cache().history(),
            (std::vector<std::string>{"unload int_map_impl", "clear_unused"}));
}

class TrophyVisitTest : public MapTest {
 protected:
  // The edition goes in through the harness options, so it is already in force when `SetUp` adds
  // the map widget.
  TrophyVisitTest()
      : MapTest([] {
          HarnessOptions o;
          o.build.collectors = true;
          return o;
        }()) {}
  void SetUp() override {
    MapTest::SetUp();
    // The base fixture has no inventory object; the visits switch its input off, so one must exist
    // to be checked.
    scene().create("int_inventory_impl", pf::ObjKind::Group, pf::roots::kInterfaceHub);
    chapter();
    open();
    steps.clear();
  }
};

// The inputs are compared as a whole set: an extra widget, a missing one or one switched on fails.
// Only the collectables room adds the bonus widget.
TEST_F(TrophyVisitTest, ExactlyTheListedWidgetsLoseInputAndTheResumeRoomStays) {
  const std::set<std::string> hud{"InterfaceWidget_Achiev off",  "InterfaceWidget_Inventory off",
                                  "InterfaceWidget_BtnHint off", "InterfaceWidget_BtnGuide off",
                                  "InterfaceWidget_BtnMap off",  "InterfaceWidget_BtnMenu off"};
  struct Case {
    const char* op;
    rt::Args args;
    const char* room;
    bool bonus;
  };
  const Case cases[] = {{"GotoAchievements", {}, "rm_achievements", false},
                        {"GotoCollectable", {1}, "rm_collectable", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    inputs.clear();
    steps.clear();
    sounds.clear();
    zone = true;
    // Cleared for each row, or the second visit would pass on the flag left by the first.
    impl->set("go_acievements", false);
    op(c.op, c.args);
    auto expected = hud;
    if (c.bonus) expected.insert("InterfaceWidget_Bonus off");
    EXPECT_EQ(inputs, expected);
    EXPECT_FALSE(props("int_inventory_impl").input);
    EXPECT_TRUE(impl->get("go_acievements").truthy());
    EXPECT_EQ(sounds, std::vector<std::string>{"snd assets/levels/common/audio/aud_menu_clk"});
    // Here the zone is closed before the room change, the reverse of travel by a map room.
    EXPECT_EQ(steps.front(), "zone closed");
    EXPECT_EQ(steps[1], std::string("goto ") + c.room + " fade 1 dontsave");
    EXPECT_EQ(impl->get("is_in_map").num(), 0);  // the room change closed the map
    tick(0.35);
    open();
  }
}

// The room number is checked before anything else happens: even the click sound stays silent, the
// inventory keeps its input, the map stays open, and the refusal is only logged.
TEST_F(TrophyVisitTest, ACollectablesRoomOtherThanTheFirstChangesNothing) {
  op("GotoCollectable", {2});
  EXPECT_TRUE(inputs.empty());
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(impl->get("go_acievements").truthy());
  EXPECT_TRUE(props("int_inventory_impl").input);
  EXPECT_TRUE(mapOpen());
  EXPECT_TRUE(h.logged("int_map_impl.GotoCollectable: no collectables room 2"));
}

}  // namespace
}  // namespace qv::test
