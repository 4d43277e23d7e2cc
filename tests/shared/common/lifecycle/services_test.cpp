// The framework services of `common`: game mode, dialog windows, cursors, chapter jumps, the
// project record and banner, the start checks and the streamed track.
#include "platform/headless/services.h"
#include "lifecycle_fixture.h"

namespace qv::test {
namespace {

// Calls an operation of a system-dialog record as one platform callback.
void dialogOp(Life& f, const char* dialog, const char* op, const rt::Args& args = {}) {
  f.h.hp.clock().dispatch([&] {
    // The operation is looked up by name at the moment of the call, so it is whatever the `common`
    // table holds then.
    rt::getPath(f.h.rt.global("common"), {"dialog", dialog, op}).call(args);
  });
}

// Writes each game-mode message into `f.calls`, the list that the faked operations also use, so
// tests can check the order between them. The subscriber keeps a reference to `f`, which must
// outlive it.
void recordGameModeUpdates(Life& f) {
  f.h.pf.bus.subscribe(kGameModeUpdate, Value(rt::fn("update", [&f](const rt::Args& a) {
                         f.calls.push_back("update " + rt::arg(a, 0).get("mode").toString() + " " +
                                           rt::arg(a, 0).get("realmode").toString());
                         return Value();
                       })));
}

TEST(GameMode, TheUpdateRunsTheHookThenTellsTheWidgets) {
  Life f;
  f.launch();
  f.fake("common_impl", {"UpdateGameMode"});
  recordGameModeUpdates(f);
  // The first item is script text, so 'hard' arrives as a string. It is logged and replaced by 0,
  // and the hook and the message both receive the 0.
  for (auto [mode, sent] : {std::pair{"3", "3"}, std::pair{"0", "0"}, std::pair{"'hard'", "0"}}) {
    f.calls.clear();
    f.run(std::string("common.UpdateGameMode(") + mode + ")");
    const std::string hook = std::string("common_impl.UpdateGameMode ") + sent;
    // The exact list fixes the order: the hook of `common_impl` runs first, then the widgets hear
    // of the mode. `mode` and `realmode` carry the same number.
    EXPECT_EQ(f.calls, (Strings{hook, std::string("update ") + sent + " " + sent})) << mode;
  }
  EXPECT_TRUE(f.h.logged("'hard' is no game mode"));
}

TEST(GameMode, GetGameModeAnswersTheSavedModeOrZero) {
  Life f;
  f.launch();
  f.record()->set("gamemode", 2);
  EXPECT_EQ(f.run("common.GetGameMode()"), Value(2));
  // A record without the field must still give a number, so nil reads as 0.
  f.record()->set("gamemode", Value());
  EXPECT_EQ(f.run("common.GetGameMode()"), Value(0));
}

// Replaces the `Open` of the profile dialog with a recorder, so a test sees which argument and
// start point the framework hands over without running the real dialog.
struct DialogWindows : ::testing::Test {
  Life f;
  std::vector<std::pair<std::string, pf::Vec2>> opened;
  void SetUp() override {
    f.launch();
    // `ensureTable` gives a table to write into even if the path is not there yet.
    auto profile = rt::ensureTable(rt::ensureTable(f.h.rt.module("common"), "dialog"), "profile");
    profile->set("Open", rt::fn("profile.Open", [this](const rt::Args& a) {
                   // The start point arrives as a script list, so x is at index 1 and y at index
                   // 2.
                   opened.push_back({rt::arg(a, 0).toString(),
                                     {rt::arg(a, 1).get(1).num(), rt::arg(a, 1).get(2).num()}});
                   return Value();
                 }));
  }
};

TEST_F(DialogWindows, OpenInTheirWindowWithTheCentreOrThePointerAsStart) {
  f.h.pf.pointer.move(100, 200);
  // The third argument asks for the pointer position as the start point. Without it the centre
  // (512, 384) is used, even though the pointer is still at (100, 200).
  f.run("common.DialogWindowShow('profile','add',true)");
  f.run("cmn.DialogWindowShow('profile')");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (std::pair{std::string("add"), pf::Vec2{100, 200}}));
  EXPECT_EQ(opened[1], (std::pair{std::string(""), pf::Vec2{512, 384}}));
  // Stops the test before the indexing below if too few arguments were recorded.
  ASSERT_GE(f.window.size(), 4u);
  EXPECT_EQ(f.window[0], Value(kCommonImplPath));
  EXPECT_EQ(f.window[1], Value("common_impl"));
  EXPECT_EQ(f.window[2], Value("wnd_dialog_profile"));
  EXPECT_EQ(f.window.size(), 4u);  // no positions: the window grows from the centre
  EXPECT_EQ(rt::getPath(f.h.rt.global("common_impl"), {"dialog", "is_open"}), Value(true));
}

TEST_F(DialogWindows, DuringALockTheBlockerLetsTheDialogTakeInput) {
  f.h.pf.scene.create("obj_int_top_lock", pf::ObjKind::Group, pf::roots::kInterface);
  for (bool locked : {false, true}) {
    // Input is switched on before both rounds. The unlocked round then shows that opening a dialog
    // leaves the blocker alone, and the locked round that it switches the blocker's input off.
    f.h.pf.scene.setProp("obj_int_top_lock", "input", true);
    f.h.rt.module("common_impl")->set("lock_state", locked);
    f.run("common.DialogWindowShow('profile')");
    EXPECT_EQ(f.h.pf.scene.getProp("obj_int_top_lock", "input"), Value(!locked));
  }
}

TEST_F(DialogWindows, ClosingClearsTheOpenMarkAndRearmsAHeldLock) {
  f.h.pf.scene.create("obj_int_top_lock", pf::ObjKind::Group, pf::roots::kInterface);
  for (bool locked : {false, true}) {
    // The reverse of the opening test: input starts off, and closing may switch it on only while
    // `lock_state` is held. Without a lock it must stay off, or the blocker would go on taking
    // input after the dialog has gone.
    f.h.pf.scene.setProp("obj_int_top_lock", "input", false);
    f.h.rt.module("common_impl")->set("lock_state", locked);
    f.run("common.DialogWindowShow('profile')");
    // Drops what the opening recorded, so the comparison below covers the closing alone.
    f.calls.clear();
    f.run("common.DialogWindowHide('profile')");
    EXPECT_EQ(f.calls, (std::vector<std::string>{"interface.WindowHide wnd_dialog_profile"}));
    EXPECT_EQ(rt::getPath(f.h.rt.global("common_impl"), {"dialog", "is_open"}), Value(false));
    EXPECT_EQ(f.h.pf.scene.getProp("obj_int_top_lock", "input"), Value(locked)) << locked;
  }
  // A nil name is refused with a log line.
  f.run("common.DialogWindowHide(nil)");
  EXPECT_TRUE(f.h.logged("common.DialogWindowHide: 'nil' is no dialog name; nothing closes"));
}

TEST(Cursors, TheStandardSetKeepsTheNumbersZeroToTwelveAtEveryStart) {
  struct Expected {
    const char* name;
    const char* image;
    int fallback;
  };
  // The row index is the cursor number, so the order of the rows is part of what is tested.
  const Expected set[] = {
      {"CURSOR_NULL", "", 0},
      {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
      {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
      {"CURSOR_GET", "assets/cursors/cursor_get", 4},
      {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
      {"CURSOR_USE", "assets/cursors/cursor_use", 4},
      {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
      {"CURSOR_UP", "assets/cursors/cursor_up", 14},
      {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
      {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
      {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
      {"CURSOR_QUESTION", "assets/cursors/cursor_question", 10},
      {"CURSOR_DLG", "assets/cursors/cursor_dlg", 10},
  };
  Life f;
  auto& cursors = f.h.hp.cursors();
  // The starts run one after another on the same game, each continuing from the state the previous
  // one left.
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"launch", [&] { f.launch(); }},
      {"chapter", [&] { f.switchTo("level1"); }},
      {"menu from the chapter", [&] { f.switchTo("menu", "game"); }},
  };
  for (const auto& [level, start] : starts) {
    start();
    f.run("common.CursorLoad('CURSOR_EXTRA','assets/cursors/cursor_extra',4)");
    // 13 is the first number after the standard set. Getting it again at each start shows that the
    // numbering begins anew; if cursors piled up, the second start would give a higher number.
    EXPECT_EQ(f.h.rt.global("CURSOR_EXTRA"), Value(13)) << level;
    for (int n = 0; n < 13; ++n) {
      EXPECT_EQ(f.h.rt.global(set[n].name), Value(n)) << set[n].name << " at " << level;
      EXPECT_EQ(cursors.path(n), set[n].image);
      EXPECT_EQ(cursors.fallback(n), set[n].fallback);
    }
    EXPECT_EQ(cursors.current(), 1) << "the default cursor is set at " << level;
  }
}

TEST(ChapterJumps, FourAreRegisteredAtEveryStartAndAKeyIsReplaced) {
  Life f;
  f.launch();
  // Checked before the loop, because `operator[]` on a map adds missing keys and would hide a
  // wrong count.
  ASSERT_EQ(f.st().chapterJumps.size(), 4u);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(f.st().chapterJumps["F" + std::to_string(n)].level, "level" + std::to_string(n));
  // F2 already leads to level2. Setting it again replaces the entry, now with an event and a start
  // room, and the count stays at four.
  f.run("common.SetCheaterKeyF(2,'level3','get_key','rm_hall')");
  const ChapterJump& f2 = f.st().chapterJumps["F2"];
  EXPECT_EQ(f2.level, "level3");
  EXPECT_EQ(f2.event, Value("get_key"));
  EXPECT_EQ(f2.startRoom, Value("rm_hall"));
  // Key 13 is outside 1 to 12, and the call for key 5 names no level. Neither may add an entry.
  f.run("common.SetCheaterKeyF(13,'level1')");
  f.run("common.SetCheaterKeyF(5)");
  EXPECT_EQ(f.st().chapterJumps.size(), 4u);
  EXPECT_TRUE(f.h.logged("common.SetCheaterKeyF: needs a key 1 to 12 and a level"));
}

TEST(ProjectRecord, TheBannerNamesTheBuildKindsAndIsWrittenAtLaunchOnly) {
  struct Case {
    bool collectors, survey, cheat;
    const char* ending;
  };
  // The words come in the fixed order COLLECTORS, SURVEY, CHEATER whatever combination is set, and
  // NONE stands in when all three are off.
  for (const auto& c :
       {Case{true, false, true, "( COLLECTORS CHEATER )."}, Case{false, false, false, "( NONE )."},
        Case{false, true, false, "( SURVEY )."},
        Case{true, true, true, "( COLLECTORS SURVEY CHEATER )."}}) {
    // The build options are handed over when the Life is constructed, so each case needs a new
    // one.
    HarnessOptions o;
    o.build.collectors = c.collectors;
    o.build.survey = c.survey;
    o.build.cheat = c.cheat;
    o.build.project_version = "2.1.7";
    Life f(o);
    f.launch();
    const auto& log = f.h.log();
    auto at = std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.rfind("Project < ", 0) == 0; });
    ASSERT_NE(at, log.end()) << c.ending;
    // The banner must have a neighbour on both sides, since the lines before and after it are
    // dereferenced below.
    ASSERT_TRUE(at != log.begin() && at + 1 != log.end());
    // A collectors build takes its title from a string key of its own.
    const std::string title = f.h.pf.strings.get(c.collectors ? "window_title_ce" : "window_title");
    EXPECT_EQ(*at, "Project < " + title + " > version: 2.1.7 " + c.ending);
    EXPECT_EQ(*(at - 1), std::string(92, '*'));
    EXPECT_EQ(*(at + 1), std::string(92, '*'));
    EXPECT_EQ(rt::getPath(f.h.rt.global("common"), {"project", "name"}), Value(title));
    EXPECT_EQ(rt::getPath(f.h.rt.global("common"), {"project", "version"}), Value("2.1.7"));

    f.switchTo("level1");
    f.switchTo("menu", "game");
    // Going to a chapter and back loads the menu again, yet the banner must still be in the log
    // just once.
    EXPECT_EQ(f.h.countLogged("Project < "), 1u) << c.ending;
  }
}

TEST(ProjectRecord, TheCheatPanelIsReloadedInCheatBuildsOnly) {
  for (bool cheat : {true, false}) {
    HarnessOptions o;
    o.build.cheat = cheat;
    Life f(o);
    // Registered before the launch, because the menu start already calls `Init`.
    f.h.module("assets/shared/cheater/mod_cheater", "cheater", [&f](rt::Table& t) {
      t.set("Init", f.recorder("cheater.Init"));
      t.set("Destroy", f.recorder("cheater.Destroy"));
    });
    f.launch();            // the menu's project record
    f.switchTo("level1");  // the chapter's level load
    Strings panel;
    // The launch and the level switch record other calls too, so only those of the panel are
    // compared.
    for (const auto& c : f.calls)
      if (c.rfind("cheater.", 0) == 0) panel.push_back(c);
    // The menu sets the panel up, then the chapter load destroys it and sets it up again. Without
    // the cheat flag the list stays empty.
    const Strings expected = {"cheater.Init", "cheater.Destroy", "cheater.Init"};
    EXPECT_EQ(panel, cheat ? expected : Strings{}) << cheat;
  }
}

// ---- start checks ----

struct StartChecks : ::testing::Test {
  // Held by pointer because the options differ between tests and are needed at construction. A
  // second `start` replaces the whole game.
  std::unique_ptr<Life> f;
  int saves = 0;
  // `traced`: a cheat editor build, the one that writes the framework's trace lines.
  void start(bool forcedFullScreen, bool soundDevice, bool traced = false) {
    HarnessOptions o;
    o.display.forced_full_screen = forcedFullScreen;
    o.sound_device = soundDevice;
    o.build.cheat = o.build.editor = traced;
    f = std::make_unique<Life>(o);
    f->launch();
    f->h.pf.scene.create("txt_dialog_togglescreen", pf::ObjKind::Text, pf::roots::kLevelHub);
    // The fake only records the closing of a window, so a test can see when the dialog code asks
    // for it.
    f->fake("common", {"DialogWindowHide"});
    recordGameModeUpdates(*f);
    // Done last, so that tests see only the calls and saves made after the setup.
    f->calls.clear();
    saves = f->store().saveCount();
  }
};

TEST_F(StartChecks, RunOnceAtTheFirstMainMenuOpeningBeforeItsOwnOpen) {
  start(false, true);
  f->openMainMenu();
  // The profile check has run (its game-mode update) before the room's own hook.
  EXPECT_EQ(f->calls, (Strings{"update 1 1", "rm_menu.Open"}));
  // The baseline was taken after the launch, so the one extra save comes from opening the menu.
  EXPECT_EQ(f->store().saveCount(), saves + 1);
  EXPECT_TRUE(f->h.pf.timers.running("tmr_common_fps"));
  // The frame-rate timer lives for a short time only: after one second its object is gone from the
  // scene.
  f->h.tick(1.0);
  EXPECT_FALSE(f->h.pf.scene.exists("tmr_common_fps"));

  // On the second visit only the rooms' own hooks run: no game-mode update comes before the menu's
  // `Open`.
  f->calls.clear();
  f->run("common.GotoRoom('rm_intro')");
  f->openMainMenu();
  EXPECT_EQ(f->calls, (Strings{"rm_intro.Open", "rm_menu.Open"}));
}

TEST_F(StartChecks, AForcedFullScreenHoldsTheRestUntilItsDialogCloses) {
  start(true, true);
  f->openMainMenu();
  // The menu itself opens at once. What waits for the dialog is the profile check, so there is no
  // game-mode update and no save yet.
  EXPECT_EQ(f->calls, (Strings{"interface.WindowShow wnd_dialog_togglescreen", "rm_menu.Open"}));
  EXPECT_EQ(f->h.pf.scene.getProp("txt_dialog_togglescreen", "text"),
            Value("str_dialog_fullscreen"));
  EXPECT_EQ(f->store().saveCount(), saves);

  f->calls.clear();
  // The handler ignores buttons other than "center", so this press neither closes the dialog nor
  // lets the checks go on.
  dialogOp(*f, "togglescreen", "ButtonMouseDown", {"left"});
  EXPECT_TRUE(f->calls.empty());
  dialogOp(*f, "togglescreen", "ButtonMouseDown", {"center"});
  // The dialog is closed first, then the postponed profile check runs with its update and its
  // save.
  EXPECT_EQ(f->calls, (Strings{"common.DialogWindowHide togglescreen", "update 1 1"}));
  EXPECT_EQ(f->store().saveCount(), saves + 1);

  // Later refusals reuse the dialog; closing it then checks nothing again.
  f->calls.clear();
  dialogOp(*f, "togglescreen", "Close");
  EXPECT_EQ(f->calls, Strings{"common.DialogWindowHide togglescreen"});
}

TEST_F(StartChecks, WithoutASoundDeviceTheMessageComesFirstOnAFreshRecord) {
  start(false, false);
  auto loaded = f->record();
  f->openMainMenu();
  EXPECT_EQ(f->calls, (Strings{"interface.WindowShow wnd_dialog_common", "rm_menu.Open"}));
  // While the message is up, other dialogs are not permitted.
  EXPECT_FALSE(showWindowEnabled(f->st()));
  // Compares identity, not content: the game now works on a different record. It has mode 0 and
  // has not been written to the store.
  EXPECT_NE(f->record(), loaded);
  EXPECT_EQ(f->record()->get("gamemode"), Value(0));
  EXPECT_EQ(f->store().saveCount(), saves);
}

TEST_F(StartChecks, NeverRunOnAReturnFromAChapter) {
  // Full screen is forced and the sound device is missing, so both dialogs would have a cause to
  // appear. Coming back from a chapter must still show neither.
  start(true, false);
  f->switchTo("level1");
  f->calls.clear();
  f->switchTo("menu", "game");
  EXPECT_EQ(f->calls, Strings{"rm_menu.Open"});
  EXPECT_FALSE(f->h.pf.scene.exists("tmr_common_fps"));
  EXPECT_FALSE(showWindowEnabled(f->st())) << "a menu visit from a game opens no dialogs";
}

TEST_F(StartChecks, TraceTheirStepsWithTheSoundDeviceAnswer) {
  for (bool soundDevice : {true, false}) {
    // Each round builds a new game with its own log, so a count of one applies to that round
    // alone.
    start(false, soundDevice, true);
    f->openMainMenu();
    EXPECT_EQ(f->h.countLogged("[ cmn.UNKNOWN ] || [ 2 ] Проверка на автоматическую смену "
                               "фуллскрина."),
              1u);
    // The query asks whether there is no sound device.
    EXPECT_EQ(f->h.countLogged(std::string("[ cmn.UNKNOWN ] || [ 2 ] Проверка аудиоустройства.: ") +
                               (soundDevice ? "false" : "true")),
              1u)
        << soundDevice;
  }
}

TEST(ToggleScreenDialog, ShowsTheTextOfItsKind) {
  Life f;
  f.launch();
  f.h.pf.scene.create("txt_dialog_togglescreen", pf::ObjKind::Text, pf::roots::kLevelHub);
  // The kind is script text. With nil the dialog falls back to the full-screen text, so only
  // 'wide' selects the other one.
  for (auto [kind, text] :
       {std::pair{"'wide'", "str_dialog_widescreen"}, std::pair{"'full'", "str_dialog_fullscreen"},
        std::pair{"nil", "str_dialog_fullscreen"}}) {
    f.run(std::string("common.DialogWindowShow('togglescreen',") + kind + ")");
    EXPECT_EQ(f.h.pf.scene.getProp("txt_dialog_togglescreen", "text"), Value(text)) << kind;
  }
}

TEST(OptionsDialog, ThePageButtonsClickAndOpenTheirPage) {
  Life f;
  f.launch();
  f.fake("common", {"button_click_sound"});
  for (auto [op, page] :
       {std::pair{"PolicyDown", "privacy_policy"}, std::pair{"TermsDown", "terms_of_use"},
        std::pair{"SupportDown", "support"}}) {
    f.calls.clear();
    dialogOp(f, "options", op);
    EXPECT_EQ(f.calls, Strings{"common.button_click_sound"}) << op;
    const auto& asked = f.h.pf.mobile.history();
    // Calling `back()` on an empty history would be undefined, so the test stops here if no page
    // was requested.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().op, page) << op;
  }
}

TEST(StreamedTrack, PlaysOnTheStreamChannelWithItsLoopAndFade) {
  Life f;
  f.launch();
  f.run("PlaySfxTrack('assets/video/mus_intro')");
  f.run("PlaySfxTrack('assets/video/mus_end',1,2)");
  const auto& history = f.h.pf.sound.history();
  // The subtraction below works on an unsigned size and would wrap round with fewer than two
  // entries.
  ASSERT_GE(history.size(), 2u);
  const auto& first = history[history.size() - 2];
  const auto& second = history.back();
  // Left-out arguments mean no loop and no fade. In the second call the 1 becomes loop true and
  // the 2 a fade of 2.0.
  EXPECT_EQ(std::tie(first.op, first.channel, first.path, first.loop, first.fade),
            std::make_tuple(std::string("play"), std::string("stream"),
                            std::string("assets/video/mus_intro"), false, 0.0));
  EXPECT_EQ(std::tie(second.path, second.loop, second.fade),
            std::make_tuple(std::string("assets/video/mus_end"), true, 2.0));
}

}  // namespace
}  // namespace qv::test
