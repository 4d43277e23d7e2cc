#include "facade_fixture.h"

namespace qv::test {
namespace {

// The expected text pins down what the facade fills in or builds. An omitted object name reaches
// AddObject as an empty string and an omitted callback as nil, ButtonSkipReload supplies 1 when
// its second argument is missing, and "exhibits" with "vase" becomes tsk_exhibits_vase. Operations
// that make two widget calls or none cannot stand here, since a row matches exactly one.
const ForwardCase kForwardCases[] = {
    {"InventoryShowObject",
     {"inv_key"},
     "InterfaceWidget_Inventory",
     "int_inventory",
     "int_inventory.ShowObject(inv_key)"},
    {"InventoryOpen", {}, "InterfaceWidget_Inventory", "int_inventory", "int_inventory.Show(true)"},
    {"InventoryClose",
     {},
     "InterfaceWidget_Inventory",
     "int_inventory",
     "int_inventory.Hide(false)"},
    {"InventoryItemRemove",
     {"inv_key"},
     "InterfaceWidget_Inventory",
     "int_inventory",
     "int_inventory.DeleteObject(inv_key)"},
    {"InventoryItemAdd",
     {"inv_key"},
     "InterfaceWidget_Inventory",
     "int_inventory",
     "int_inventory.AddObject(inv_key,,nil)"},
    {"TaskPanelHoHintShow",
     {},
     "InterfaceWidget_TaskPanel",
     "int_taskpanel",
     "int_taskpanel.ShowHoHint()"},
    {"TaskPanelTaskUnmark",
     {"exhibits", "vase"},
     "InterfaceWidget_TaskPanel",
     "int_taskpanel",
     "int_taskpanel.SetTaskMark(tsk_exhibits_vase,0)"},
    {"TaskPanelTaskMark",
     {"exhibits", "vase"},
     "InterfaceWidget_TaskPanel",
     "int_taskpanel",
     "int_taskpanel.SetTaskMark(tsk_exhibits_vase,1)"},
    {"ItemPanelHoHintShow",
     {},
     "InterfaceWidget_ItemPanel",
     "int_itempanel",
     "int_itempanel.ShowHoHint()"},
    {"ItemPanelTryToComplete",
     {},
     "InterfaceWidget_ItemPanel",
     "int_itempanel",
     "int_itempanel.TryCompleteHo()"},
    {"ButtonHintShow", {}, "InterfaceWidget_BtnHint", "int_button_hint", "int_button_hint.Show()"},
    {"ButtonHintHide", {}, "InterfaceWidget_BtnHint", "int_button_hint", "int_button_hint.Hide()"},
    {"ButtonHintReload",
     {0.5},
     "InterfaceWidget_BtnHint",
     "int_button_hint",
     "int_button_hint.Reload(0.5)"},
    {"ButtonSkipShow", {}, "InterfaceWidget_BtnSkip", "int_button_skip", "int_button_skip.Show()"},
    {"ButtonSkipHide", {}, "InterfaceWidget_BtnSkip", "int_button_skip", "int_button_skip.Hide()"},
    {"ButtonSkipReload",
     {0.25},
     "InterfaceWidget_BtnSkip",
     "int_button_skip",
     "int_button_skip.Reload(0.25,1)"},
    {"ButtonSkipReload",
     {0.25, 3},
     "InterfaceWidget_BtnSkip",
     "int_button_skip",
     "int_button_skip.Reload(0.25,3)"},
    {"ButtonInfoShow", {}, "InterfaceWidget_BtnInfo", "int_button_info", "int_button_info.Show()"},
    {"ButtonResetShow",
     {},
     "InterfaceWidget_BtnReset",
     "int_button_reset",
     "int_button_reset.Show()"},
    {"ButtonResetHide",
     {},
     "InterfaceWidget_BtnReset",
     "int_button_reset",
     "int_button_reset.Hide()"},
};

// Besides the two checks in expectForwards, this proves that being added belongs to a level: the
// same calls that got through a moment ago must stop at the facade after startLevel().
TEST_F(FacadeTest, ForwardsReachAWidgetOnlyWhenItWasAddedInThisLevel) {
  expectForwards(kForwardCases);

  // The tables outlive the level; the next level has not added the widgets.
  startLevel();
  // expectForwards leaves the last row's call, int_button_reset.Hide(), in the record; without
  // this the emptiness check below would fail on it.
  clearCalls();
  for (const auto& c : kForwardCases) call(c.op, c.args);
  // The streamed calls.front() is evaluated only when the expectation fails, so it never touches
  // an empty vector.
  EXPECT_TRUE(calls.empty()) << calls.front();
}

// A getter has to answer something usable without its widget: true for auto-hide, 0 for the times.
// The second half adds the widgets and expects their own answers instead.
TEST_F(FacadeTest, GettersOfAbsentWidgetsAnswerTheirDefaults) {
  EXPECT_EQ(call("InventoryAutoHideGet"), rt::Value(true));
  EXPECT_EQ(call("ButtonHintGetTime"), rt::Value(0));
  EXPECT_EQ(call("ButtonSkipGetTime"), rt::Value(0));

  add("InterfaceWidget_Inventory", "int_inventory",
      {{"GetAutohide", [](const rt::Args&) { return rt::Value(false); }}});
  add("InterfaceWidget_BtnHint", "int_button_hint",
      {{"GetTime", [](const rt::Args&) { return rt::Value(0.75); }}});
  EXPECT_EQ(call("InventoryAutoHideGet"), rt::Value(false));
  EXPECT_EQ(call("ButtonHintGetTime"), rt::Value(0.75));
}

TEST_F(FacadeTest, SkipTimeIsTheShareOfTheRechargeStillToRun) {
  add("InterfaceWidget_BtnSkip", "int_button_skip");
  EXPECT_EQ(call("ButtonSkipGetTime"), rt::Value(0)) << "no recharge started yet";

  make("tmr_int_button_skip_reload", pf::ObjKind::Timer);
  scene().setProp("tmr_int_button_skip_reload", "seconds", 10);
  h.rt.module("int_button_skip")->set("RELOAD_TIME_FULL", 10);
  h.hp.clock().dispatch([&] { h.pf.timers.play("tmr_int_button_skip_reload"); });
  // After 6 of 10 seconds 4 are left, and 4 / 10 gives 0.4.
  h.tick(6);
  EXPECT_NEAR(call("ButtonSkipGetTime").num(), 0.4, 1e-9);

  // The timer still has 4 seconds to run, so only the divisor changes and the 0 must come from the
  // check on the full time.
  h.rt.module("int_button_skip")->set("RELOAD_TIME_FULL", 0);
  EXPECT_EQ(call("ButtonSkipGetTime"), rt::Value(0)) << "a zero full time divides nothing";
}

// Two calls in a fixed order, button first and dialog second, which is why this operation has its
// own test and no row in the forwarding table.
TEST_F(FacadeTest, InfoButtonHideAlsoClosesTheRulesDialog) {
  add("InterfaceWidget_BtnInfo", "int_button_info");
  add("InterfaceWidget_Dialog", "int_dialog");
  call("ButtonInfoHide");
  EXPECT_EQ(calls, (std::vector<std::string>{"int_button_info.Hide()", "int_dialog.Hide()"}));
}

// ---- widget switches ----

TEST_F(FacadeTest, WidgetSetInputActsOnTheAddedWidgetsRoot) {
  add("InterfaceWidget_Inventory", "int_inventory");
  struct Case {
    rt::Value on;
    bool input;
  };
  // From the second case on, each one reverses the state left by the one before, so a call without
  // effect fails. The numbers 1 and 0 have to work as on and off just like the booleans.
  for (const auto& c : {Case{false, false}, Case{1, true}, Case{0, false}, Case{true, true}}) {
    call("WidgetSetInput", {"InterfaceWidget_Inventory", c.on});
    EXPECT_EQ(props("int_inventory").input, c.input) << c.on.toString();
  }

  // Unknown identifiers and widgets of no level change nothing.
  make("int_taskpanel");
  // int_taskpanel exists as a scene object but was not added as a widget. The facade must
  // therefore go by what the level has added and not by whether an object of that name can be
  // found.
  call("WidgetSetInput", {"InterfaceWidget_TaskPanel", false});
  call("WidgetSetInput", {"InterfaceWidget_Nothing", false});
  call("WidgetSetVisible", {"InterfaceWidget_TaskPanel", false, false});
  EXPECT_TRUE(props("int_taskpanel").input);
  EXPECT_TRUE(props("int_taskpanel").visible);
}

// The third argument selects a fade of 0.6 s over an immediate switch. A fade starts at the
// current opacity, and a fade out clears the visible flag only at its end.
TEST_F(FacadeTest, WidgetSetVisibleFadesFromWhereItStandsAndTheLastCallDecides) {
  add("InterfaceWidget_Inventory", "int_inventory");
  const std::string inv = "int_inventory";

  // The immediate hide also sets the opacity to 0, which gives the fade in below its starting
  // point: 0 to 1 over 0.6 s is 0.5 after 0.3 s.
  call("WidgetSetVisible", {"InterfaceWidget_Inventory", false, false});
  EXPECT_FALSE(props(inv).visible);
  EXPECT_EQ(props(inv).opacity, 0);

  call("WidgetSetVisible", {"InterfaceWidget_Inventory", true, true});
  EXPECT_TRUE(props(inv).visible) << "visible as the fade starts";
  h.tick(0.3);
  EXPECT_NEAR(props(inv).opacity, 0.5, 1e-6);
  // Interrupted halfway: the fade out starts at 0.5 and still takes 0.6 s.
  call("WidgetSetVisible", {"InterfaceWidget_Inventory", false, true});
  // Half of the new 0.6 s has passed, so half of the starting 0.5 is left: 0.25. A fade at
  // constant speed would already have reached 0 here.
  h.tick(0.3);
  EXPECT_NEAR(props(inv).opacity, 0.25, 1e-6);
  EXPECT_TRUE(props(inv).visible);
  // Together with the 0.3 s above this makes 0.61 s, just past the end, so rounding cannot leave
  // the fade unfinished.
  h.tick(0.31);
  EXPECT_EQ(props(inv).opacity, 0);
  EXPECT_FALSE(props(inv).visible);

  // A fade that the next call overtakes does not hide the widget when it would have ended.
  call("WidgetSetVisible", {"InterfaceWidget_Inventory", false, true});
  call("WidgetSetVisible", {"InterfaceWidget_Inventory", true, false});
  // One second is longer than the 0.6 s fade, so an end step left over from the overtaken call
  // would have hidden the widget by now.
  h.tick(1);
  EXPECT_TRUE(props(inv).visible);

  // Fully visible and faded in again: 1 to 1 over 0.6 s, visible throughout.
  call("WidgetSetVisible", {"InterfaceWidget_Inventory", true, true});
  // The fade runs although the opacity has nowhere to go; it is not skipped when start and target
  // are equal.
  EXPECT_TRUE(h.pf.anim.running(inv, pf::Channel::Opacity));
  h.tick(0.61);
  EXPECT_FALSE(h.pf.anim.running(inv, pf::Channel::Opacity));
  EXPECT_TRUE(props(inv).visible);
  EXPECT_EQ(props(inv).opacity, 1);
}

// ---- inventory ----

TEST_F(FacadeTest, AutoHideSetReachesBarAndLockEachWhenPresent) {
  // Only the lock is present at first. It receives the first argument alone, while the bar added
  // later receives both.
  add("InterfaceWidget_BtnLock", "int_button_lock");
  call("InventoryAutoHideSet", {true, false});
  EXPECT_EQ(calls, std::vector<std::string>{"int_button_lock.SetLock(true)"});
  EXPECT_FALSE(record->has("inventory_autohide")) << "no bar: nothing to store";

  add("InterfaceWidget_Inventory", "int_inventory");
  clearCalls();
  call("InventoryAutoHideSet", {false, true});
  // The order matters: GetAutohide comes after SetAutohide, so what is read back is the bar's
  // state after the change and not the one before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"int_inventory.SetAutohide(false,true)",
                                             "int_button_lock.SetLock(false)",
                                             "int_inventory.GetAutohide()"}));
}

// The lock toggle is stored at once, so the next chapter applies it even though no closing or
// options dialog wrote it.
TEST_F(FacadeTest, LockToggleSurvivesAChapterHandover) {
  // Stands for the bar's own state. The answers below capture it by reference, so it has to live
  // as long as the facade can call them, and it keeps its value across startLevel() until reset by
  // hand.
  bool autohide = false;
  // Called once per level, because the new level does not keep the widgets added to the old one.
  auto bar = [&](std::map<std::string, Answer> extra = {}) {
    extra["GetAutohide"] = [&](const rt::Args&) { return rt::Value(autohide); };
    extra["SetAutohide"] = [&](const rt::Args& a) {
      autohide = rt::arg(a, 0).truthy();
      return rt::Value();
    };
    add("InterfaceWidget_Inventory", "int_inventory", extra);
  };
  bar();
  // Loading the stored false leaves the bar at false, so the getter answers false and its negation
  // passes true to InventoryAutoHideSet. The record must then hold true without a call to
  // InventoryAutoHideSave.
  record->set("inventory_autohide", false);
  call("InventoryAutoHideLoad");
  // The framework's answer to a lock click.
  call("InventoryAutoHideSet", {!call("InventoryAutoHideGet").truthy()});
  EXPECT_EQ(record->get("inventory_autohide"), rt::Value(true));

  startLevel();
  // Without this reset the flag would still be true from the first level, and the last check would
  // pass even if nothing had been loaded.
  autohide = false;  // the next chapter's bar starts with auto-hide off
  bar();
  clearCalls();
  call("InventoryAutoHideLoad");
  EXPECT_EQ(calls.front(), "int_inventory.SetAutohide(true,false)");
  EXPECT_TRUE(autohide);
}

// Saving without a bar writes true, the same value InventoryAutoHideGet answers then, over a
// stored false. InventoryAutoHideSet differs: without a bar it stores nothing.
TEST_F(FacadeTest, AutoHideSaveStoresTrueInALevelWithoutInventory) {
  record->set("inventory_autohide", false);
  call("InventoryAutoHideSave");
  EXPECT_EQ(record->get("inventory_autohide"), rt::Value(true));
}

// While the cheater module's is_progress_executing_now is set, the facade deletes the scene object
// itself. With the flag off the object must survive the call, because its name is handed to the
// bar's AddObject together with the end callback.
TEST_F(FacadeTest, ItemAddedWhileTheCheatToolForcesProgressSkipsTheFlight) {
  make("gfx_alley_key");
  make("gfx_alley_awl");
  fake("cheater");
  h.rt.module("cheater")->set("is_progress_executing_now", true);
  call("InventoryItemAdd", {"inv_key", "gfx_alley_key"});
  EXPECT_FALSE(scene().exists("gfx_alley_key")) << "deleted even without an inventory";
  EXPECT_TRUE(calls.empty());

  add("InterfaceWidget_Inventory", "int_inventory");
  auto end = rt::fn("test.end", [](const rt::Args&) { return rt::Value(); });
  h.rt.module("cheater")->set("is_progress_executing_now", false);
  call("InventoryItemAdd", {"inv_awl", "gfx_alley_awl", end});
  EXPECT_TRUE(scene().exists("gfx_alley_awl"));
  EXPECT_EQ(calls, std::vector<std::string>{
                       "int_inventory.AddObject(inv_awl,gfx_alley_awl,function test.end)"});
}

// ---- task panel ----

class TaskPanelTest : public FacadeTest {
 protected:
  // The base goes first, as the widgets are added to the current level. It also puts ho_exhibits
  // on screen, which matches the recording scene module and the exit room set here, so finishing
  // the scene can be followed from HoComplete to the saved current room.
  void SetUp() override {
    FacadeTest::SetUp();
    fake("ho_exhibits");
    h.rt.setGlobal(
        "game",
        rt::newTable(
            {{"relations",
              rt::newTable({{"ho_exhibits", rt::newTable({{"exitroom", "rm_showroom"}})}})}}));
    add("InterfaceWidget_Inventory", "int_inventory");
    add("InterfaceWidget_TaskPanel", "int_taskpanel");
    watchZoom();
  }
  // Builds the list through the facade, which appends to the table it is given. Tests pass short
  // names such as "vase" and get entries named tsk_exhibits_vase, with an empty hint table.
  rt::TablePtr tasks(std::initializer_list<std::tuple<const char*, int, int>> list) {
    auto t = rt::newTable();
    for (auto [name, count, marked] : list)
      call("TaskPanelTaskAdd", {t, name, count, marked, rt::newTable()});
    return t;
  }
  // Keeps the recorded calls that start with the prefix, in their order; rfind with position 0 can
  // match only at the beginning.
  std::vector<std::string> of(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

// Follows one resumed scene from its saved state to its end. Show rewrites the caller's list in
// place, which is why the list is rendered after the call.
TEST_F(TaskPanelTest, ShowBringsTheSavedFindsAndUnmarksIntoTheList) {
  auto win = entry("win_exhibits");
  win->set("start", 1);
  // Two entries name the task "vase", so its count goes from 3 to 1. "vases" must not be counted,
  // as names are compared whole.
  win->set("found", rt::newList({rt::newTable({{"task", "vase"}, {"object", "obj_exhibits_vase1"}}),
                                 rt::newTable({{"task", "vase"}, {"object", "obj_exhibits_vase2"}}),
                                 rt::newTable({{"task", "vases"}})}));
  // Only done = 1 takes the mark away: lamp goes from 1 to 0, while mask with done = 0 keeps its
  // 1.
  win->set("unmark", rt::newTable({{"lamp", rt::newTable({{"done", 1}})},
                                   {"mask", rt::newTable({{"done", 0}})}}));
  auto list = tasks({{"vase", 3, 0}, {"lamp", 1, 1}, {"mask", 1, 1}});
  call("TaskPanelShow", {list});

  EXPECT_EQ(render(list),
            "{{name=tsk_exhibits_vase,count=1,marked=0,hint={}},"
            "{name=tsk_exhibits_lamp,count=1,marked=0,hint={}},"
            "{name=tsk_exhibits_mask,count=1,marked=1,hint={}}}");
  EXPECT_EQ(of("int_taskpanel"),
            std::vector<std::string>{"int_taskpanel.Show(" + render(list) + ")"});
  EXPECT_FALSE(props("int_inventory").input);
  EXPECT_EQ(zooms, std::vector<std::string>{"{zoom=true}"});
  h.tick(0.61);
  EXPECT_FALSE(props("int_inventory").visible) << "without a task header the bar fades out";

  // Three finds to go; the last one finishes the scene before the panel hears of it.
  call("TaskPanelTaskComplete", {"exhibits", "vase", "obj_exhibits_vase3"});
  // The counts after loading are 1 + 1 + 1, so two completions leave one to go and the scene must
  // not be done yet.
  call("TaskPanelTaskComplete", {"exhibits", "lamp", "obj_exhibits_lamp"});
  EXPECT_FALSE(win->has("done"));
  clearCalls();
  call("TaskPanelTaskComplete", {"exhibits", "mask", "obj_exhibits_mask"});
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "ho_exhibits.HoComplete()",
                       "int_taskpanel.CompleteTask(tsk_exhibits_mask,obj_exhibits_mask)"}));
  EXPECT_EQ(win->get("done"), rt::Value(1));
  // The exit room from game.relations becomes the saved current room once the scene is finished.
  EXPECT_EQ(rt::getPath(rt::Value(record), {"progress", "std", "common", "currentroom"}),
            rt::Value("rm_showroom"));

  // Past the end the count goes below 0 and nothing finishes again.
  clearCalls();
  call("TaskPanelTaskComplete", {"exhibits", "mask", "obj_exhibits_mask"});
  EXPECT_TRUE(of("ho_exhibits").empty());
}

// With start at 0 the saved finds are ignored: the count stays 2 despite a recorded vase, where
// the resumed scene above would subtract it. Show then sets start to 1.
TEST_F(TaskPanelTest, AFreshSceneKeepsItsListAndIsMarkedStarted) {
  auto win = entry("win_exhibits");
  win->set("start", 0);
  win->set("found", rt::newList({rt::newTable({{"task", "vase"}})}));
  auto list = tasks({{"vase", 2, 1}});
  call("TaskPanelShow", {list});
  EXPECT_EQ(render(list), "{{name=tsk_exhibits_vase,count=2,marked=1,hint={}}}");
  EXPECT_EQ(win->get("start"), rt::Value(1));
}

// When the header widget is present, the inventory and the panel get their ForTaskHeader calls in
// place of the fade and the plain Show and Hide. The header is called first both ways, then the
// inventory, then the panel.
TEST_F(TaskPanelTest, WithTheTaskHeaderThePanelMovesWithIt) {
  add("InterfaceWidget_TaskHeader", "int_taskheader");
  auto list = tasks({{"vase", 1, 0}});
  clearCalls();
  call("TaskPanelShow", {list});
  call("TaskPanelHide");
  EXPECT_EQ(calls,
            (std::vector<std::string>{"int_taskheader.Show()", "int_inventory.ShowForTaskHeader()",
                                      "int_taskpanel.ShowForTaskHeader(" + render(list) + ")",
                                      "int_taskheader.Hide()", "int_inventory.HideForTaskHeader()",
                                      "int_taskpanel.HideForTaskHeader()"}));
  h.tick(1);
  EXPECT_TRUE(props("int_inventory").visible) << "the bar is not faded with a header";
}

// Hiding either panel sends zoom=false in each of the four cases, but the inventory takes input
// again only outside the "secret" progress.
TEST_F(TaskPanelTest, PanelHidesGiveTheInventoryBackExceptInAReplay) {
  add("InterfaceWidget_ItemPanel", "int_itempanel");
  struct Case {
    const char* op;
    const char* progress;
    bool input;
  };
  for (const auto& c :
       {Case{"TaskPanelHide", "std", true}, Case{"TaskPanelHide", "secret", false},
        Case{"ItemPanelHide", "ext", true}, Case{"ItemPanelHide", "secret", false}}) {
    record->set("currentprogress", c.progress);
    // Input is switched off before each case, so a true afterwards can only come from the hide
    // call.
    call("WidgetSetInput", {"InterfaceWidget_Inventory", false});
    zooms.clear();
    clearCalls();
    call(c.op);
    EXPECT_EQ(props("int_inventory").input, c.input) << c.op << " " << c.progress;
    EXPECT_EQ(zooms, std::vector<std::string>{"{zoom=false}"}) << c.op;
    EXPECT_EQ(calls.back(), c.op == std::string("TaskPanelHide") ? "int_taskpanel.Hide()"
                                                                 : "int_itempanel.Hide()");
  }
}

// ---- item panel ----

TEST_F(TaskPanelTest, ItemFoundBeforeMatchesTheFullPictureName) {
  // Items found earlier are left out as they are added, not when the panel is shown. "key" stays
  // although itm_exhibits_key2 was found and a task is called "key", and "amp" stays although it
  // ends "lamp"; only key2 and lamp match a saved item name in full.
  auto win = entry("win_exhibits");
  win->set("found", rt::newList({rt::newTable({{"item", "itm_exhibits_key2"}}),
                                 rt::newTable({{"task", "key"}}),
                                 rt::newTable({{"item", "itm_exhibits_lamp"}})}));
  auto list = rt::newTable();
  for (const char* item : {"key", "key2", "lamp", "amp"}) call("ItemPanelItemAdd", {list, item});
  EXPECT_EQ(render(list),
            "{{name=itm_exhibits_key,hint=obj_exhibits_key},"
            "{name=itm_exhibits_amp,hint=obj_exhibits_amp}}");
}

// The countdown starts at the number of items shown, here 2, and each removal takes one off. At 0
// the scene is finished and its entry marked done.
TEST_F(TaskPanelTest, ItemPanelCountsItsItemsDownToTheScenesEnd) {
  add("InterfaceWidget_ItemPanel", "int_itempanel");
  auto win = entry("win_exhibits");
  EXPECT_EQ(h.rt.module("interface")->get("itempanel").get("countdown"), rt::Value(0));
  const rt::Value before = h.rt.module("interface")->get("itempanel");
  auto items = rt::newList({"a", "b"});
  call("ItemPanelShow", {items});
  const rt::Value panel = h.rt.module("interface")->get("itempanel");
  EXPECT_NE(panel, before) << "replaced, not reset in place";
  EXPECT_EQ(panel.get("countdown"), rt::Value(2));
  EXPECT_FALSE(props("int_inventory").input);
  EXPECT_EQ(zooms, std::vector<std::string>{"{zoom=true}"});

  call("ItemPanelItemRemove", {"itm_exhibits_a"});
  EXPECT_TRUE(of("ho_exhibits").empty());
  clearCalls();
  // The panel is told before the scene ends here, the reverse of the task panel, where HoComplete
  // comes before CompleteTask.
  call("ItemPanelItemRemove", {"itm_exhibits_b"});
  EXPECT_EQ(calls, (std::vector<std::string>{"int_itempanel.DeleteObject(itm_exhibits_b)",
                                             "ho_exhibits.HoComplete()"}));
  EXPECT_EQ(win->get("done"), rt::Value(1));
}

// The empty game table replaces the one from SetUp, so no relation is found for the scene. One
// item makes the first removal finish it; the saved room must then stay as it was and a log entry
// say why.
TEST_F(TaskPanelTest, ASceneWithoutExitRoomKeepsTheResumeRoom) {
  h.rt.setGlobal("game", rt::newTable());
  rt::ensureTable(rt::ensureTable(rt::ensureTable(record, "progress"), "std"), "common")
      ->set("currentroom", "ho_exhibits");
  call("ItemPanelShow", {rt::newList({"a"})});
  call("ItemPanelItemRemove", {"itm_exhibits_a"});
  EXPECT_EQ(rt::getPath(rt::Value(record), {"progress", "std", "common", "currentroom"}),
            rt::Value("ho_exhibits"));
  EXPECT_TRUE(h.logged("no exit room is recorded for 'ho_exhibits'"));
}

// ---- level zoom ----

TEST_F(FacadeTest, ZoomSwitchFollowsThePlatformAndDevice) {
  watchZoom();
  make("obj_exhibits_board");
  struct Case {
    const char* platform;
    bool tablet;
    bool on;
    bool objectOnly;
    std::vector<std::string> enableZoom;    // what EnableZoom(on) sends
    std::vector<std::string> enableHoZoom;  // what EnableHoZoom(obj, on, objectOnly) sends
    bool objectSwitched;
  };
  // The phone rows, the last two, send the opposite of the object's new state: on gives zoom=false
  // and off gives zoom=true. The tablet rows send zoom=false either way.
  const Case cases[] = {
      {"pc", false, true, false, {"{zoom=true}"}, {}, false},
      {"pc", false, false, true, {"{zoom=false}"}, {"{zoom=false}"}, false},
      {"ios", true, true, false, {"{zoom=true}"}, {"{zoom=false}"}, true},
      {"android", true, false, false, {"{zoom=false}"}, {"{zoom=false}"}, true},
      {"ios", false, true, false, {}, {"{zoom=false}"}, true},
      {"android", false, false, false, {}, {"{zoom=true}"}, true},
  };
  for (const auto& c : cases) {
    // No new level starts between rows, so the facade has to read the platform and the tablet flag
    // at the time of each call.
    h.pf.build.edit().platform = c.platform;
    h.pf.build.edit().tablet = c.tablet;
    // Both flags start opposite to the requested value, so a switch shows. On pc with on = true
    // they begin as false and must still be false afterwards; on ios they must become true.
    scene().set("obj_exhibits_board", rt::Table{{"drag_enabled", !c.on}, {"pinch_enabled", !c.on}});
    zooms.clear();
    call("EnableZoom", {c.on});
    EXPECT_EQ(zooms, c.enableZoom) << c.platform << c.tablet << c.on;
    zooms.clear();
    call("EnableHoZoom", {"obj_exhibits_board", c.on, c.objectOnly});
    EXPECT_EQ(zooms, c.enableHoZoom) << c.platform << c.tablet << c.on;
    const bool expected = c.objectSwitched ? c.on : !c.on;
    EXPECT_EQ(props("obj_exhibits_board").drag_enabled, expected) << c.platform;
    EXPECT_EQ(props("obj_exhibits_board").pinch_enabled, expected) << c.platform;
  }
}

}  // namespace
}  // namespace qv::test
