// `MenuLoad` of the menu level: the profile repair, the menu rooms, the first room and the
// one-time wrapper around the main menu's `Open`; the main menu's buttons.
#include "platform/headless/clock.h"
#include "platform/messages.h"
#include "shared/common/core_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// Builds a menu level with two rooms, rm_intro and rm_menu. The functions of rm_menu are
// recorders, so `calls` shows the order of room loading, navigation and the main menu's `Open`.
class MenuLoadTest : public ::testing::Test, public CoreFixture {
 protected:
  // Derived fixtures pass their own options here, since CoreFixture needs them at construction.
  explicit MenuLoadTest(HarnessOptions o = {}) : CoreFixture(std::move(o)) {
    menu({"rm_intro", "rm_menu"});
    levelModule("menu", "rm_intro", {});
    h.module("assets/levels/menu/rm_menu/mod_menu", "rm_menu", [this](rt::Table& t) {
      t.set("Init", recorder("rm_menu.Init"));
      t.set("Load", recorder("rm_menu.Load"));
      t.set("Open", recorder("rm_menu.Open"));
    });
    // The real check is swapped for a marker when `common` loads. The text "start checks" in
    // `calls` then shows when the framework would begin them.
    whenCommonLoads.push_back(
        [this] { st().hooks.checkForceFullScreen = [this] { calls.push_back("start checks"); }; });
  }
  // Calls `Open` by name through the runtime, so it meets the wrapper that the menu load put
  // around the function rather than the bare recorder.
  void openMainMenu() { h.rt.call("rm_menu", "Open"); }
};

TEST_F(MenuLoadTest, AtLaunchTheIntroOpensAndTheMainMenuRunsTheChecksOnce) {
  savedProfile([](const rt::TablePtr&) {});
  launch();
  // At launch the menu gets no argument, so both rooms are initialised in their listed order and
  // the game goes to the intro.
  EXPECT_EQ(calls, (Names{"room.Init", "menu.Start nil", "rm_intro.Init", "rm_menu.Init",
                          "GotoRoom rm_intro"}));
  EXPECT_EQ(global("cmn", "is_inmenunow"), Value(true));
  EXPECT_FALSE(showWindowEnabled(st()));
  EXPECT_TRUE(menuFromGame(st()).isNil());
  calls.clear();
  openMainMenu();
  // The wrapper works once: the second opening goes straight to the room's own function. The
  // checks also come before that function, not after it.
  openMainMenu();
  EXPECT_EQ(calls, (Names{"start checks", "rm_menu.Open", "rm_menu.Open"}));
  // Dialogs were refused after the launch and become permitted with the first opening.
  EXPECT_TRUE(showWindowEnabled(st()));
  EXPECT_EQ(h.pf.scene.parent("tmr_common_fps"), "cmn_timers");
  EXPECT_EQ(store().saveCount(), 1) << "only the profile's own first save";
}

TEST_F(MenuLoadTest, BackFromAChapterTheMainMenuOpensWithoutChecks) {
  savedProfile([](const rt::TablePtr&) {});
  launch();
  calls.clear();
  // The argument 'game' marks a visit from a running game. It leads straight to rm_menu instead of
  // the intro and leaves no checks to run, although the main menu was never opened after the
  // launch.
  run("common.Start('menu','game')");
  EXPECT_TRUE(called("GotoRoom rm_menu"));
  EXPECT_EQ(menuFromGame(st()), Value("game"));
  calls.clear();
  openMainMenu();
  EXPECT_EQ(calls, (Names{"rm_menu.Open"}));
  // Since the checks did not run, nothing has given the dialogs their permission.
  EXPECT_FALSE(showWindowEnabled(st()));
}

// The menu and its dialogs read and write the start state by name on `common`; the framework
// sees what they write: the no-audio message's OK gives the dialogs back their permission.
TEST_F(MenuLoadTest, TheStartStateIsSharedByNameOnCommon) {
  savedProfile([](const rt::TablePtr&) {});
  launch();
  run("common.Start('menu','game')");
  auto common = h.rt.module("common");
  EXPECT_EQ(common->get("menu").get("is_fromgame"), Value("game"));
  EXPECT_EQ(common->get("is_enabled_show_window"), Value(false));
  // Sends the answer to a display toggle with both modes off and reports whether the full-screen
  // dialog was asked for. `calls` is emptied first, so an earlier request cannot count.
  auto toggleRefused = [this] {
    calls.clear();
    h.hp.clock().dispatch([this] {
      h.pf.bus.send(pf::msg::kToggleDisplay,
                    rt::newTable({{"togglefullscreen", false}, {"togglewidescreen", false}}));
    });
    return called("dialog togglescreen full");
  };
  EXPECT_FALSE(toggleRefused()) << "no dialogs while the menu is visited from a game";
  common->set("is_enabled_show_window", true);
  EXPECT_TRUE(toggleRefused());
  // A start always permits them again.
  h.module("assets/levels/level7/mod_level7", "level7", [](rt::Table& t) {
    t.set("Start", rt::fn("level7.Start", [](const rt::Args&) { return Value(); }));
  });
  // Set to false by hand, so the true read afterwards can only come from the start.
  common->set("is_enabled_show_window", false);
  run("common.Start('level7')");
  EXPECT_EQ(common->get("is_enabled_show_window"), Value(true));
}

// What the menu start does with the current profile, by what the store holds.
struct RepairCase {
  const char* name;
  const char* stored;  // planted profile file text; nullptr: never saved; "" no profile at all
  const char* logLine;
  int saves;
  bool keptAside;
};

// A base class that holds just the directory. Bases are constructed in the order they are listed,
// so as the first base of MenuRepair it exists before MenuLoadTest receives its path. It is also
// destroyed last, after the fixture that uses the files.
struct DataDir {
  TempDir dir;
};

class MenuRepair : private DataDir,
                   public MenuLoadTest,
                   public ::testing::WithParamInterface<RepairCase> {
 protected:
  MenuRepair() : MenuLoadTest(withData(dir.path())) {}
};

TEST_P(MenuRepair, RepairsADamagedOrEmptyProfileAndKeepsTheDamagedFile) {
  const auto& c = GetParam();
  const std::string file = pf::headless::HeadlessProfiles::fileOf("anna");
  // Null and non-empty text both add the profile, and only non-empty text also gets a file. The
  // null test must come first, as the pointer is dereferenced after it.
  if (!c.stored || *c.stored) store().add("anna");
  if (c.stored && *c.stored) store().plantFile(file, c.stored);
  // The store must be filled before this, because the repair is part of the menu start.
  launch();
  if (c.logLine) {
    EXPECT_TRUE(h.logged(c.logLine)) << c.logLine;
  }
  EXPECT_EQ(store().saveCount(), c.saves);
  // Stops here without a record, since the lines below dereference it.
  ASSERT_TRUE(record());
  EXPECT_TRUE(record()->get("achiev").isTable()) << "the menu reads a full record";
  if (c.keptAside) {
    // The copy must hold the damaged text unchanged, so that the player's old data is not lost
    // when the fresh record replaces the file.
    EXPECT_EQ(store().fileText(file + ".damaged-1"), std::optional<std::string>(c.stored));
    EXPECT_TRUE(h.logged("the damaged profile 'anna' was kept as"));
    // The fresh record is what the store now holds for the profile.
    EXPECT_EQ(record()->get("gamemode"), Value(0));
    EXPECT_TRUE(store().fileText(file).has_value());
  } else {
    EXPECT_FALSE(store().fileText(file + ".damaged-1").has_value());
  }
}

// Damaged and never-saved profiles each cost one save for the fresh record. With no profile at all
// there is nothing to write, yet the menu still gets a full record to read.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuRepair,
    ::testing::Values(RepairCase{"damaged_file", "{ broken",
                                 "public.Start Проверка профилей: текущий поврежден.", 1, true},
                      RepairCase{"never_saved", nullptr,
                                 "public.Start Проверка профилей: game_data null", 1, false},
                      RepairCase{"no_profiles", "", nullptr, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuLoadTest, AHealthyProfileIsLoadedAndNotSaved) {
  savedProfile([](const rt::TablePtr& rec) { rec->set("gamemode", 2); });
  // Planting the profile may save as well, so the baseline is taken after it and before the
  // launch.
  const int saves = store().saveCount();
  launch();
  EXPECT_EQ(store().saveCount(), saves);
  // Mode 2 survives the launch, so the stored record was loaded and not replaced by a fresh one,
  // which would have mode 0.
  EXPECT_EQ(record()->get("gamemode"), Value(2));
}

// `call` is the script text to run and also supplies the name of the test case.
struct ButtonCase {
  const char* call;
  const char* expect;
};

class MenuButtons : public MenuLoadTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MenuButtons, OpenTheirDialogOrRoom) {
  savedProfile([](const rt::TablePtr&) {});
  launch();
  calls.clear();
  run(GetParam().call);
  // The whole list is compared, so a button must open its one dialog or room and record nothing
  // else.
  EXPECT_EQ(calls, Names{GetParam().expect});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuButtons,
    ::testing::Values(ButtonCase{"common.MenuPlay()", "dialog gamemode newgame from_pointer"},
                      ButtonCase{"common.MenuOptions()", "dialog options menu from_pointer"},
                      ButtonCase{"common.MenuQuit()", "dialog common quit from_pointer"},
                      ButtonCase{"common.MenuProfile()", "dialog profile from_pointer"},
                      ButtonCase{"common.MenuCredits(1)", "GotoRoom rm_credits"},
                      ButtonCase{"common.MenuExtra()", "GotoRoom rm_extra"},
                      ButtonCase{"common.MenuAchievements()", "GotoRoom rm_achievements"},
                      ButtonCase{"common.MenuSneakPeak()", "GotoRoom rm_sequel"}),
    NamedBy<&ButtonCase::call>{});

TEST_F(MenuLoadTest, PlayOffersTheTrackChoiceOnceTheStoryHasStarted) {
  savedProfile([](const rt::TablePtr& rec) {
    // The start mark on the "std" track is what changes the Play button. Without it, as in the
    // button cases above, the same call opens the game-mode dialog for a new game.
    trackCommon(progressTrack(rec, "std"))->set("gamestart", true);
  });
  launch();
  calls.clear();
  run("common.MenuPlay()");
  run("common.MenuSave50()");
  // Two calls were made but only one is recorded: MenuSave50 opens no dialog or room and shows up
  // in the history of the mobile service instead.
  EXPECT_EQ(calls, Names{"dialog playchoice from_pointer"});
  EXPECT_EQ(h.pf.mobile.history().back().op, "promotion_splash");
}

}  // namespace
}  // namespace qv::test
