// The messages `common` answers: the subscriptions made at launch, the interface events, the
// developer keys, the display-mode change, closing, script errors and the back button.
#include "lifecycle_fixture.h"

namespace qv::test {
namespace {

// A bus that only records what is subscribed and unsubscribed.
class RecordingBus : public pf::MessageBus {
 public:
  // Keeps just the name and drops the handler, so nothing can be delivered through this bus. With
  // `subscribed` answering false and `send` an empty value, the order and number of `subscribe`
  // calls is what a test can read back.
  void subscribe(const std::string& message, pf::Handler) override { made.push_back(message); }
  void unsubscribe(const std::string&, const pf::Handler&) override {}
  bool subscribed(const std::string&, const pf::Handler&) const override { return false; }
  Value send(const std::string&, rt::TablePtr) override { return {}; }
  Strings made;
};

// Order matters, because the whole list is compared with ==. The 14 interface events must stay in
// front of the six pf::msg entries: the test below takes the first 14 as a group and uses the
// total of 20 as an insert position.
const Strings kLaunchSubscriptions = {
    "Event_ButtonGuide_Click",  "Event_ButtonHint_Click",
    "Event_ButtonInfo_Click",   "Event_ButtonReset_Click",
    "Event_ButtonSkip_Click",   "Event_ButtonLock_Click",
    "Event_ButtonMap_Click",    "Event_ButtonMenu_Click",
    "Event_FrameSubroom_Click", "Event_Tutorial_Click",
    "Event_HoHint_NoObjects",   "Event_DialogHo_Show",
    "Event_DialogHo_Hide",      "Event_PanelNotification_Click",
    pf::msg::kCheatKey,         pf::msg::kToggleDisplay,
    pf::msg::kClosing,          pf::msg::kGotoMainMenu,
    pf::msg::kUnpausedIos,      pf::msg::kScriptError,
};

TEST(Subscriptions, AreMadeInTheirOrderAndTheBackButtonOnlyOnAndroidOnce) {
  for (const std::string platform : {"pc", "ios", "android"}) {
    HarnessOptions o;
    o.build.platform = platform;
    Harness h(o);
    RecordingBus bus;
    auto& p = h.pf;
    // Every service is the harness's own except the bus. The initialiser is positional, so a
    // service added to or moved within pf::Platform has to be added or moved here as well.
    pf::Platform recorded{p.scene,       p.clock,   p.anim,  p.timers,  bus,        p.pointer,
                          p.transporter, p.sound,   p.video, p.strings, p.profiles, p.display,
                          p.build,       p.cursors, p.cache, p.mobile,  p.app,      p.test,
                          p.log,         p.level,   p.guide};
    Context ctx{h.rt, recorded};
    CommonState st;
    buildCommon(ctx, st);
    st.hooks.initEvents();
    st.hooks.subscribeEvents();
    // The recorded list must hold both rounds, so a second call is expected to subscribe all the
    // shared messages again rather than skip them.
    st.hooks.subscribeEvents();  // a second launch in the same run
    Strings expected = kLaunchSubscriptions;
    expected.insert(expected.end(), kLaunchSubscriptions.begin(), kLaunchSubscriptions.end());
    // Index 20 is the end of the first round. On android the list is 20 names, the back button,
    // then 20 names again, 41 in all; a back button subscribed in the second round too would make
    // it 42 and fail.
    if (platform == "android") expected.insert(expected.begin() + 20, pf::msg::kBackPressed);
    EXPECT_EQ(bus.made, expected) << platform;
    // The first 14 names are also script globals, each holding its own name as a string, so
    // scripts can refer to an event through the global.
    for (const auto& name :
         Strings(kLaunchSubscriptions.begin(), kLaunchSubscriptions.begin() + 14))
      EXPECT_EQ(h.rt.global(name), Value(name));
  }
}

// Each interface event's handler, with the parameter it passes on and its side steps.
TEST(InterfaceEvents, ReachTheirHandlersInEveryLevel) {
  struct Case {
    const char* event;
    rt::TablePtr params;
    // One line per recorded call, in order: the function's name, then a space and the text of each
    // argument. DialogHo_Show has no argument here although the event carries a stage, so the
    // parameter is not passed on. The trailing space in "interface.CheaterUpdateSubroom " stands
    // for one argument whose text is empty.
    Strings expected;
  };
  // In the menu case the fake WindowShow records its third argument and calls its fourth at once,
  // which is why the dialog's Open follows it within the same send.
  const Case cases[] = {
      {"Event_ButtonGuide_Click",
       nullptr,
       {"common_impl.ButtonGuide_Click", "interface.StrategyGuideShow"}},
      {"Event_ButtonHint_Click",
       rt::newTable({{"hint_state", true}}),
       {"common_impl.ButtonHint_Click true"}},
      {"Event_ButtonInfo_Click", nullptr, {"common_impl.ButtonInfo_Click"}},
      {"Event_ButtonReset_Click", nullptr, {"common_impl.ButtonReset_Click"}},
      {"Event_ButtonSkip_Click",
       rt::newTable({{"skip_ready", false}}),
       {"common_impl.ButtonSkip_Click false"}},
      {"Event_ButtonLock_Click",
       nullptr,
       {"interface.InventoryAutoHideGet", "interface.InventoryAutoHideSet false",
        "common_impl.ButtonLock_Click"}},
      {"Event_ButtonMap_Click", nullptr, {"common_impl.ButtonMap_Click"}},
      {"Event_ButtonMenu_Click",
       nullptr,
       {"common_impl.ButtonMenu_Click", "interface.WindowShow wnd_dialog_options",
        "common.dialog.options.Open game"}},
      {"Event_FrameSubroom_Click",
       nullptr,
       {"common.CloseSubRoom", "common_impl.FrameSubroom_Click",
        "interface.CheaterUpdateSubroom "}},
      {"Event_Tutorial_Click",
       rt::newTable({{"button_id", "tutor_next"}}),
       {"common_impl.Tutorial_Click tutor_next"}},
      {"Event_HoHint_NoObjects", nullptr, {"common_impl.HoHint_NoObjects"}},
      {"Event_DialogHo_Show", rt::newTable({{"stage", 2}}), {"common_impl.DialogHo_Show"}},
      {"Event_DialogHo_Hide", nullptr, {"common_impl.DialogHo_Hide"}},
      {"Event_PanelNotification_Click",
       rt::newTable({{"notification_type", "achiev"}}),
       {"common_impl.PanelNotification_Click achiev"}},
  };
  Life f;
  f.launch();
  // After a level switch the handlers subscribed at launch answer, once, in the new level.
  for (bool switched : {false, true}) {
    // The first pass runs right after the launch, with the intro's level loaded. The second goes
    // through the main menu into a chapter, without a new launch in between.
    if (switched) {
      f.openMainMenu();
      f.switchTo("level1");
    }
    // Done inside the loop, so that the recorders sit in whatever module table is loaded after the
    // switch.
    f.fake("common_impl",
           {"ButtonGuide_Click", "ButtonHint_Click", "ButtonInfo_Click", "ButtonReset_Click",
            "ButtonSkip_Click", "ButtonLock_Click", "ButtonMap_Click", "ButtonMenu_Click",
            "FrameSubroom_Click", "Tutorial_Click", "HoHint_NoObjects", "DialogHo_Show",
            "DialogHo_Hide", "PanelNotification_Click"});
    // Only this one function is replaced. The real GotoRoom and LevelSwitch of `common` have to
    // stay, since the second pass uses them to reach level1.
    f.fake("common", {"CloseSubRoom"});
    auto options = rt::ensureTable(rt::ensureTable(f.h.rt.module("common"), "dialog"), "options");
    options->set("Open", f.recorder("common.dialog.options.Open"));
    for (const auto& c : cases) {
      f.calls.clear();
      // The lock event stores false through the fake InventoryAutoHideSet. Without this reset the
      // second pass would start from false and the expected "InventoryAutoHideSet false" would no
      // longer follow from a flag that was on.
      f.autohide = true;
      f.send(c.event, c.params);
      // The dialog's Open also gets the start point: drop it from the line.
      for (auto& line : f.calls)
        if (line.rfind("common.dialog.options.Open", 0) == 0)
          line = line.substr(0, line.rfind(' '));
      EXPECT_EQ(f.calls, c.expected) << c.event << (switched ? " after a switch" : "");
    }
  }
}

// The key goes to CheaterKeyPress in every case, after the jump if there is one. Both functions
// are recorders, so no level really changes and each key is tried from the same state.
TEST(DeveloperKeys, JumpOnlyForRegisteredKeysAndAlwaysPassTheKeyOn) {
  struct Case {
    // A Value rather than an int, so that a message without a key can be tried too.
    Value key;
    const char* jump;  // the switch asked for, "" for none
  };
  // A jump passes the level's name and its number, as in "level2 2" for 113. 111 and 124 lie just
  // outside the run from 112 to 123, while 116, 120 and 123 lie inside it and still ask for no
  // jump.
  const Case cases[] = {
      {112, "level1 1"}, {113, "level2 2"}, {115, "level4 4"}, {116, ""}, {120, ""},
      {123, ""},         {111, ""},         {124, ""},         {72, ""},  {Value(), ""},
  };
  Life f;
  f.launch();
  for (const auto& c : cases) {
    f.fake("common", {"LevelSwitch"});
    f.fake("common_impl", {"CheaterKeyPress"});
    f.calls.clear();
    f.send(pf::msg::kCheatKey, rt::newTable({{"key", c.key}}));
    Strings expected;
    // Looks at the first character: an empty string starts with its terminator, so no jump is
    // expected.
    if (*c.jump) expected.push_back(std::string("common.LevelSwitch ") + c.jump);
    expected.push_back("common_impl.CheaterKeyPress " + c.key.toString());
    EXPECT_EQ(f.calls, expected) << c.key.toString();
  }
}

// Here LevelSwitch is the real one, so the key press runs through to the chapter's Start and the
// record can be checked afterwards.
TEST(DeveloperKeys, F2InAChapterRestartsChapterTwoWithItsEventsCleared) {
  Life f;
  f.intoChapter();
  auto track = progressTrack(f.record(), "std");
  // get_key is one of the progress names both fixture chapters declare. `found` is an extra field,
  // put in to see whether the restart rebuilds the entry or merely zeroes it.
  track->set("get_key", rt::newTable({{"done", 1}, {"start", 1}, {"found", 3}}));
  f.send(pf::msg::kCheatKey, rt::newTable({{"key", 113}}));
  EXPECT_TRUE(f.called("level2.Start 2"));
  // Fetched again from the record instead of through `track`, so the check holds even if the
  // restart put a new table in place.
  auto entry = progressTrack(f.record(), "std")->get("get_key").table();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->get("done"), Value(0));
  EXPECT_FALSE(entry->has("found"));
}

// The display-mode handler: the refusal dialog, or the options and the widgets re-placed.
TEST(DisplayMode, RefusalDialogOrRelayout) {
  struct Case {
    const char* name;
    bool menu;
    bool permitted;
    // The two flags of the message. A nil Value leaves the flag out, which the handler treats
    // differently from false: only two explicit false values count as a refusal.
    Value full, wide;
    // Chooses the refusal text: true gives str_dialog_widescreen, false gives
    // str_dialog_fullscreen.
    bool marker;
    // The calls in order. A line starting with "text " is no call: the test adds it at the end
    // from the dialog's text object.
    Strings expected;
    // Whether the handler should have removed tmr_common_fps. With dialogs held back the options
    // are set again but the timer stays, so this does not simply follow from the relayout.
    bool fpsChecked;
  };
  // Shared by the cases outside the menu that get past the refusal. In the menu, ButtonSetPos
  // comes first, and the int_global_task, room and map steps drop out.
  const Strings relayoutInGame = {"common.dialog.options.CheckSet fullscreen,widescreen",
                                  "int_global_task.CheckScreen",
                                  "int_achiev.CheckScreen",
                                  "int_bonus.CheckScreen",
                                  "rm_screen.DisplayChanged",
                                  "int_map_impl.SetButtonsScreen"};
  const Case cases[] = {
      {"refused while switching wide",
       false,
       true,
       false,
       false,
       true,
       {"interface.WindowShow wnd_dialog_togglescreen", "text str_dialog_widescreen"},
       false},
      {"refused otherwise",
       false,
       true,
       false,
       false,
       false,
       {"interface.WindowShow wnd_dialog_togglescreen", "text str_dialog_fullscreen"},
       false},
      {"refused in the menu",
       true,
       true,
       false,
       false,
       false,
       {"rm_menu.ButtonSetPos", "interface.WindowShow wnd_dialog_togglescreen",
        "text str_dialog_fullscreen"},
       false},
      {"refused while dialogs are held back",
       true,
       false,
       false,
       false,
       true,
       {"rm_menu.ButtonSetPos", "common.dialog.options.CheckSet fullscreen,widescreen",
        "int_achiev.CheckScreen", "int_bonus.CheckScreen"},
       false},
      {"switched in a game", false, true, true, false, false, relayoutInGame, true},
      {"one flag refused", false, true, false, true, false, relayoutInGame, true},
      {"flags missing", false, true, Value(), Value(), false, relayoutInGame, true},
      {"switched in the menu",
       true,
       true,
       true,
       true,
       false,
       {"rm_menu.ButtonSetPos", "common.dialog.options.CheckSet fullscreen,widescreen",
        "int_achiev.CheckScreen", "int_bonus.CheckScreen"},
       true},
  };
  HarnessOptions o;
  o.build.cheat = o.build.editor = true;  // the build that writes the trace lines
  Life f(o);
  f.launch();
  // The refusal writes its text into this object, and the loop below sets and reads its `text`
  // property, so it has to exist before the first case.
  f.h.pf.scene.create("txt_dialog_togglescreen", pf::ObjKind::Text, pf::roots::kLevelHub);
  const std::string refusedLine = "[ cmn.UNKNOWN ] || [ ! ] Изменение режима экрана: невозможно.";
  const std::string appliedLine =
      "[ cmn.UNKNOWN ] || [ ! ] Изменение режима экрана: установка опций.";
  f.fake("rm_menu", {"ButtonSetPos"});
  for (const char* m : {"int_global_task", "int_achiev", "int_bonus"}) f.fake(m, {"CheckScreen"});
  // The room on screen lays itself out again through its own hook.
  f.fake("rm_screen", {"DisplayChanged"});
  f.fake("int_map_impl", {"SetButtonsScreen"});
  auto options = rt::ensureTable(rt::ensureTable(f.h.rt.module("common"), "dialog"), "options");
  // CheckSet receives a list, which the plain recorder would print as a table. This one joins the
  // entries with commas, giving "fullscreen,widescreen".
  options->set("CheckSet", rt::fn("CheckSet", [&f](const rt::Args& a) {
                 std::string names;
                 for (const auto& n : rt::arg(a, 0).table()->list())
                   names += (names.empty() ? "" : ",") + n.str();
                 f.calls.push_back("common.dialog.options.CheckSet " + names);
                 return Value();
               }));
  // The fake room.GetCurrent answers with this name, and that leads the handler to rm_screen's
  // DisplayChanged.
  f.onScreen = "rm_screen";
  // The achievement strip and the bonus counter exist in the collector's and survey editions.
  struct Edition {
    const char* name;
    bool collectors, survey;
  };
  for (const auto& e : {Edition{"collectors", true, false}, Edition{"survey", false, true},
                        Edition{"standard", false, false}}) {
    f.h.pf.build.edit().collectors = e.collectors;
    f.h.pf.build.edit().survey = e.survey;
    for (const auto& c : cases) {
      Strings expected = c.expected;
      // The table is written for editions that have both widgets; in the standard one their two
      // calls are taken out and the order of the rest is kept.
      if (!e.collectors && !e.survey)
        std::erase_if(expected, [](const std::string& call) {
          return call == "int_achiev.CheckScreen" || call == "int_bonus.CheckScreen";
        });
      // Outside the menu the field is cleared to nil, not set to false.
      f.cmn()->set("is_inmenunow", c.menu ? Value(true) : Value());
      setShowWindowEnabled(f.st(), c.permitted);
      f.h.rt.setGlobal("common_dialog_togglescreen_is_changed_widescreen", c.marker);
      // Created for each case because a handled change can remove it. The removal at the end of
      // the loop clears one that survived, so the next case starts with a single new timer.
      f.h.pf.scene.create("tmr_common_fps", pf::ObjKind::Timer, "cmn_timers");
      // Emptied so that a text read after the send must come from this case and not from an
      // earlier refusal.
      f.h.pf.scene.setProp("txt_dialog_togglescreen", "text", "");
      f.calls.clear();
      auto params = rt::newTable();
      params->set("togglefullscreen", c.full);
      params->set("togglewidescreen", c.wide);
      // The log grows over all cases and editions, so the test compares the increase made by one
      // send, not the total.
      const auto refusedBefore = f.h.countLogged(refusedLine);
      const auto appliedBefore = f.h.countLogged(appliedLine);
      f.send(pf::msg::kToggleDisplay, params);
      // Derived from the expected calls: a case counts as refused only if the dialog opens.
      // "refused while dialogs are held back" therefore expects the applied line, not the refused
      // one.
      const bool refused = std::count(expected.begin(), expected.end(),
                                      "interface.WindowShow wnd_dialog_togglescreen") == 1;
      EXPECT_EQ(f.h.countLogged(refusedLine) - refusedBefore, refused ? 1u : 0u) << c.name;
      EXPECT_EQ(f.h.countLogged(appliedLine) - appliedBefore, refused ? 0u : 1u) << c.name;
      const std::string text = f.h.pf.scene.getProp("txt_dialog_togglescreen", "text").str();
      if (!text.empty()) f.calls.push_back("text " + text);
      EXPECT_EQ(f.calls, expected) << c.name << " in the " << e.name << " edition";
      EXPECT_EQ(!f.h.pf.scene.exists("tmr_common_fps"), c.fpsChecked) << c.name;
      f.h.pf.scene.remove("tmr_common_fps");
    }
  }
}

// Starts each test inside level1 with the minigame on screen. ButtonHint_Click is recorded so that
// a handler still subscribed after closing would show up in `calls`.
struct Closing : ::testing::Test {
  Life f;
  void SetUp() override {
    f.intoChapter();
    f.fake("common_impl", {"Application_Closing", "ButtonHint_Click"});
  }
  // Returns the record as last saved: it loads the current profile over the one in memory, keeps
  // the result and puts the memory record back. Unsaved changes in memory survive the call and do
  // not appear in the answer.
  rt::TablePtr stored() {
    auto saved = f.record();
    f.store().loadCurrent();
    auto out = f.record();
    f.store().setRecord(saved);
    return out;
  }
};

TEST_F(Closing, InAChapterWritesTheTimersAndAutohideSavesAndUnsubscribes) {
  // The skip share goes to the entry of the minigame on screen, mg_lock to win_lock, so the checks
  // below mean nothing in another room.
  ASSERT_EQ(f.onScreen, "mg_lock");
  progressTrack(f.record(), "std")->set("win_lock", rt::newTable({{"done", 0}, {"start", 1}}));
  progressTrack(f.record(), "std")->set("get_key", rt::newTable({{"done", 1}, {"start", 1}}));
  // The fixture starts with true, so finding false in the saved record shows that closing copied
  // the current setting.
  f.autohide = false;
  const int saves = f.store().saveCount();
  f.send(pf::msg::kClosing);
  EXPECT_EQ(f.store().saveCount(), saves + 1);
  auto track = progressTrack(stored(), "std");
  ASSERT_TRUE(track);
  // 0.25 and 0.5 are the fixture's hintShare and skipShare, the answers of the fake
  // ButtonHintGetTime and ButtonSkipGetTime.
  EXPECT_EQ(rt::getPath(Value(track), {"common", "hinttimer"}), Value(0.25));
  EXPECT_EQ(rt::getPath(Value(track), {"win_lock", "skiptimer"}), Value(0.5));
  EXPECT_EQ(rt::getPath(Value(track), {"get_key", "done"}), Value(1));
  EXPECT_EQ(stored()->get("inventory_autohide"), Value(false));
  EXPECT_EQ(f.calls.back(), "common_impl.Application_Closing");

  // After closing, neither an interface event nor a script error may reach a handler: no call is
  // recorded and the error text is not in the log.
  f.calls.clear();
  f.send("Event_ButtonHint_Click", rt::newTable({{"hint_state", true}}));
  f.send(pf::msg::kScriptError, rt::newTable({{"error", "late"}}));
  EXPECT_TRUE(f.calls.empty());
  EXPECT_FALSE(f.h.logged("'late'"));
}

TEST_F(Closing, FromTheMenuWritesNothing) {
  f.switchTo("menu", "game");
  // Taken as text because record() hands out a shared table: a kept pointer would show any later
  // change on both sides of the comparison.
  auto before = tableToString(Value(f.record()));
  // Counted after the switch to the menu, so a save made by the switch itself is not charged to
  // closing.
  const int saves = f.store().saveCount();
  f.calls.clear();
  f.fake("common_impl", {"Application_Closing"});
  f.send(pf::msg::kClosing);
  EXPECT_EQ(tableToString(Value(f.record())), before);
  EXPECT_EQ(f.store().saveCount(), saves);
  EXPECT_EQ(f.calls, Strings{"common_impl.Application_Closing"});
}

// A chapter whose profile did not load plays on a record in memory only; closing must not
// write that record over the stored profile.
TEST_F(Closing, OnAStandInRecordSavesNothing) {
  f.store().setRecord(rt::newTable({{"currentprogress", "std"}}));
  const int saves = f.store().saveCount();
  f.send(pf::msg::kClosing);
  EXPECT_EQ(f.store().saveCount(), saves);
  EXPECT_TRUE(f.h.logged("nothing saved"));
}

// Leaving a chapter from the options runs the same close step: the skip share is kept only for
// a minigame that is started and not solved.
TEST_F(Closing, SkipShareOnlyForAStartedUnsolvedMinigame) {
  struct Case {
    const char* room;
    double done, start;
    bool skip;
  };
  // The four cases: started and unsolved, solved, never started, and an ordinary room. rm_hall has
  // a started win_hall entry and still gets no skip share, so the entry alone is not enough; the
  // room on screen must be a minigame.
  for (const auto& c : {Case{"mg_lock", 0, 1, true}, Case{"mg_lock", 1, 1, false},
                        Case{"mg_lock", 0, 0, false}, Case{"rm_hall", 0, 1, false}}) {
    // Set directly, with no room switch, since the close step learns the room from the fake
    // room.GetCurrent.
    f.onScreen = c.room;
    auto track = progressTrack(f.record(), "std");
    // New tables for each case, or the skiptimer written for the first one would still be there in
    // the second and look like a wrong write.
    track->set("win_hall", rt::newTable({{"done", c.done}, {"start", c.start}}));
    track->set("win_lock", rt::newTable({{"done", c.done}, {"start", c.start}}));
    // Zeroed so that the 0.25 read afterwards was written by this close and not by the previous
    // round.
    trackCommon(track)->set("hinttimer", 0);
    f.run("common.ApplicationClose()");
    EXPECT_EQ(trackCommon(track)->get("hinttimer"), Value(0.25)) << c.room;
    EXPECT_EQ(rt::getPath(Value(track), {"win_lock", "skiptimer"}).isNil(), !c.skip)
        << c.room << " " << c.done << c.start;
    EXPECT_TRUE(rt::getPath(Value(track), {"win_hall", "skiptimer"}).isNil());
  }
}

TEST(ScriptErrors, EachIsWrittenOnceAndOneRaisedWhileWritingIsDropped) {
  Life f;
  f.launch();
  f.send(pf::msg::kScriptError, rt::newTable({{"message", "first"}, {"line", 12}}));
  f.send(pf::msg::kScriptError, rt::newTable({{"message", "first"}, {"line", 12}}));
  // Two identical errors give two entries: repeats are not merged, and neither is written twice.
  // Each field gets its own line, with strings quoted and numbers bare.
  EXPECT_EQ(f.h.countLogged("Handle_Script_Error sError = \nmessage = 'first'\nline = 12\n"), 2u);
  EXPECT_EQ(f.cmn()->get("bError"), Value(0));
}

// A log whose writes can fail or raise another error while one is being written.
class TroubledLog : public pf::DebugLog {
 public:
  explicit TroubledLog(pf::DebugLog& inner) : inner_(inner) {}
  // A failing write throws before the inner log is touched, so the lost line never appears there.
  // `failNext` is cleared first and so spoils one write, while `failAlways` spoils each one until
  // it is reset. `onWrite` runs after the line is stored but before write returns, while the
  // caller is still in the middle of its logging.
  void write(const std::string& line) override {
    if (failNext || failAlways) {
      failNext = false;
      throw std::runtime_error("disk full");
    }
    inner_.write(line);
    if (onWrite) {
      auto f = std::move(onWrite);
      f();
    }
  }
  Trace replaceTrace(Trace trace) override { return inner_.replaceTrace(std::move(trace)); }
  const std::vector<std::string>& lines() const override { return inner_.lines(); }
  std::string dateStamp() const override { return inner_.dateStamp(); }
  bool failNext = false;
  bool failAlways = false;
  std::function<void()> onWrite;

 private:
  // Not owned; the wrapped log must outlive this object. Lines that get through end up there, so
  // the harness's own log queries see them.
  pf::DebugLog& inner_;
};

TEST(ScriptErrors, TheGuardHoldsDuringAWriteAndIsReleasedWhenTheWriteFails) {
  Life f;
  f.launch();
  TroubledLog log(f.h.pf.log);
  auto& p = f.h.pf;
  // The harness's services with only the log exchanged. The bus is the same one the launched game
  // listens on, which the last part of the test depends on.
  pf::Platform troubled{p.scene,       p.clock,   p.anim,  p.timers,  p.bus,      p.pointer,
                        p.transporter, p.sound,   p.video, p.strings, p.profiles, p.display,
                        p.build,       p.cursors, p.cache, p.mobile,  p.app,      p.test,
                        log,           p.level,   p.guide};
  Context ctx{f.h.rt, troubled};
  auto error = [](const char* text) { return Value(rt::newTable({{"message", text}})); };

  // Raises a second error from inside the first one's write. The guard, cmn's bError, is up at
  // that moment, so "nested" is dropped instead of recursing.
  log.onWrite = [&] { handleScriptError(ctx, error("nested")); };
  handleScriptError(ctx, error("outer"));
  EXPECT_TRUE(f.h.logged("'outer'"));
  EXPECT_FALSE(f.h.logged("'nested'"));

  log.failNext = true;
  EXPECT_NO_THROW(handleScriptError(ctx, error("lost")));
  // The guard must be back to 0 after a failed write as well; left up, it would silence every
  // later error, which the "after" message checks.
  EXPECT_EQ(f.cmn()->get("bError"), Value(0));
  handleScriptError(ctx, error("after"));
  EXPECT_TRUE(f.h.logged("'after'"));

  // A log that keeps failing: a failure passed on would come back as the next script error,
  // fail again, and so on without end.
  CommonState st;
  buildCommon(ctx, st);
  // Adds a second set of handlers on the shared bus, so one script error now reaches both the
  // launch's handler with the working log and this one with the failing log.
  st.hooks.subscribeEvents();
  log.failAlways = true;
  f.send(pf::msg::kScriptError, rt::newTable({{"message", "stuck"}}));
  log.failAlways = false;
  EXPECT_EQ(f.h.countLogged("'stuck'"), 1u) << "written once by the handler with a sound log";
  EXPECT_EQ(f.cmn()->get("bError"), Value(0));
}

TEST(PlatformNotifications, MainMenuAndIosResumeAreLoggedAndForwarded) {
  Life f;
  f.launch();
  f.fake("common_impl", {"GotoMainMenu", "Application_Unpaused"});
  f.calls.clear();
  f.send(pf::msg::kGotoMainMenu);
  f.send(pf::msg::kUnpausedIos);
  f.send(pf::msg::kResumed);  // the other form is the pause overlay's
  // The full list is compared, so kResumed must add nothing: three messages, two forwarded calls.
  EXPECT_EQ(f.calls, (Strings{"common_impl.GotoMainMenu", "common_impl.Application_Unpaused"}));
  EXPECT_TRUE(f.h.logged("[common] Handle_Event_GotoMainMenu"));
  EXPECT_TRUE(f.h.logged("[common] Handle_Event_Application_Unpaused"));
}

TEST(PlatformNotifications, TheBackButtonReachesItsHandlerOncePerPressOnAndroidOnly) {
  for (const std::string platform : {"android", "pc"}) {
    HarnessOptions o;
    o.build.platform = platform;
    Life f(o);
    f.h.pf.mobile.setAnswer("expansion_state", "ready");
    f.intoChapter();
    // Two more level switches before the presses. If a switch subscribed the handler again, two
    // presses would give more than two calls.
    f.switchTo("menu", "game");
    f.switchTo("level2");
    f.fake("common_impl", {"AndroidBackPressed"});
    f.calls.clear();
    f.send(pf::msg::kBackPressed);
    f.send(pf::msg::kBackPressed);
    // Builds a list of n equal entries: two on android, an empty list on pc.
    EXPECT_EQ(f.calls, Strings(platform == "android" ? 2 : 0, "common_impl.AndroidBackPressed"))
        << platform;
    // Closing takes the back button's subscription away with the others.
    f.send(pf::msg::kClosing);
    // A third press after closing must leave the count at 2. Only this call is counted, because
    // closing may add calls of its own.
    f.send(pf::msg::kBackPressed);
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "common_impl.AndroidBackPressed"),
              platform == "android" ? 2 : 0)
        << platform;
  }
}

}  // namespace
}  // namespace qv::test
