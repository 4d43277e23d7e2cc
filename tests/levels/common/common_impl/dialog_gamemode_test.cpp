// From the main menu into a chapter: the play choice with its tracks, miniatures and reset
// questions, and the game-mode dialog's choice and close.
#include "levels/common/common_impl/dialog_fixture.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// Launches the whole game but stops at its edges: LevelSwitch is replaced by a recorder, so a
// start shows up as a line in `calls`, while UpdateGameMode is noted and still does its work.
class ModeGame : public DialogGame {
 public:
  explicit ModeGame(HarnessOptions o = {}) : DialogGame(std::move(o)) {
    makeProfile();
    auto common = h.rt.module("common");
    recordCalls(calls, common, "LevelSwitch", "LevelSwitch");
    // The present function has to be fetched before the table entry is replaced. Read afterwards,
    // `update` would be the wrapper itself and its call would never end.
    const Value update = common->get("UpdateGameMode");
    common->set("UpdateGameMode", rt::fn("update", [this, update](const rt::Args& a) {
                  calls.push_back("UpdateGameMode " + rt::arg(a, 0).toString());
                  return update.call(a);
                }));
    // The tests begin in the menu state, so a start into a chapter can be seen by this flag going
    // false.
    h.rt.global("cmn").table()->set("is_inmenunow", true);
  }

  // The recorders hold on to this vector by reference and the wrapper holds `this`, so a ModeGame
  // must stay where it was constructed.
  Strings calls;

  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::TablePtr track(const char* type) { return trackCommon(progressTrack(record(), type)); }
  // The analytics of the way into a game (Play pressed, a game mode chosen).
  Strings analytics() {
    // Keeps the order of sending, so a test can tell "7" then "6" from the reverse. Device calls
    // of another kind become "" and drop out, and their arguments are not touched.
    Strings out;
    for (const auto& c : h.pf.mobile.history()) {
      const std::string code = c.op == "analytics" ? c.args[0].toString() : "";
      if (code == "6" || code == "7") out.push_back(code);
    }
    return out;
  }
  std::string message() {
    // windows() lists the bottom window first, so back() is the one on top. The question's name
    // counts only while the common dialog is that window; otherwise the result is "", even if an
    // earlier question is still stored in the table.
    const auto w = windows();
    if (w.empty() || w.back() != "wnd_dialog_common") return "";
    return dialog("common")->get("current").toString();
  }
  int cursor() { return h.pf.cursors.current(); }
  int cursorNamed(const char* name) { return static_cast<int>(h.rt.global(name).num()); }
};

TEST(PlayChoice, TheBonusPanelNeedsTheCollectorsEditionAndAWonStory) {
  struct Case {
    bool collectors, won;
  };
  // A new game is built per case because the edition is part of the build options, which are
  // handed over at construction.
  for (const auto& c :
       {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    HarnessOptions o;
    o.build.collectors = c.collectors;
    ModeGame g(o);
    // The win is stored before the dialog opens, since the checks below read the layout that the
    // opening left.
    g.record()->set("global_gamewin", c.won);
    g.show("playchoice");
    // With the collector's edition but no win, bonus is false: the standard panel stays at x 0 and
    // the bonus panel is neither visible nor takes input. With both, the standard panel moves to
    // -230 to make room.
    const bool bonus = c.collectors && c.won;
    const std::string where =
        std::string(c.collectors ? "collectors" : "standard") + (c.won ? ", won" : ", not won");
    EXPECT_EQ(g.h.props("obj_dialog_playchoice_std").x, bonus ? -230 : 0) << where;
    EXPECT_EQ(g.h.props("obj_dialog_playchoice_ext").visible, bonus) << where;
    EXPECT_EQ(g.h.props("obj_dialog_playchoice_ext").input, bonus) << where;
    EXPECT_EQ(g.h.props("spr_dialog_playchoice_std").visible, !bonus) << where;
    EXPECT_EQ(g.h.props("spr_dialog_playchoice_ext").visible, bonus) << where;
  }
}

TEST(PlayChoice, EachTrackShowsWhereItStopped) {
  struct Case {
    const char* what;
    bool started;
    Value room;     // currentroom
    Value variant;  // rooms_minibacks entry of rm_alley
    const char* miniature;
  };
  // A room's own picture needs a started track and a usable room name; the other rows fall back to
  // the common picture. The number is appended to the file name, so level1, rm_alley and 2 give
  // level1/rm_alley/miniback2, while false appends nothing. The path-like name shows that a stored
  // room is not pasted into a path unchecked.
  const Case cases[] = {
      {"never started", false, Value("rm_alley"), Value(2),
       "assets/levels/common/playchoice_std_miniback"},
      {"started, variant 2", true, Value("rm_alley"), Value(2),
       "assets/levels/level1/rm_alley/miniback2"},
      {"started, variant false", true, Value("rm_alley"), Value(false),
       "assets/levels/level1/rm_alley/miniback"},
      {"started, no room yet", true, Value(), Value(2),
       "assets/levels/common/playchoice_std_miniback"},
      {"started, a room that is no name", true, Value("../../x"), Value(),
       "assets/levels/common/playchoice_std_miniback"},
  };
  for (const auto& c : cases) {
    ModeGame g;
    auto story = g.track("std");
    story->set("gamestart", c.started);
    story->set("chapter", "level1");
    story->set("currentroom", c.room);
    rt::ensureTable(g.record(), "rooms_minibacks")->set("rm_alley", c.variant);
    g.show("playchoice");
    EXPECT_EQ(g.h.props("spr_dialog_playchoice_std_miniback").resource, c.miniature) << c.what;
    EXPECT_EQ(g.h.props("txt_dialog_playchoice_std_button_play").text,
              c.started ? "str_dialog_playchoice_continue" : "str_dialog_playchoice_play")
        << c.what;
    // A track that was never started has nothing to reset, so its reset button must not take
    // input.
    EXPECT_EQ(g.h.props("spr_dialog_playchoice_std_button_reset").input, c.started) << c.what;
  }
}

TEST(PlayChoice, PlayStartsTheTracksChapter) {
  // The two platforms differ only in the report: Play sends "6" on android and nothing on pc.
  for (const char* platform : {"pc", "android"}) {
    HarnessOptions o;
    o.build.platform = platform;
    ModeGame g(o);
    g.track("std")->set("gamestart", true);
    g.track("std")->set("chapter", "level2");
    // Starts from a different cursor, so that CURSOR_DEFAULT after the click is a real change.
    g.h.pf.cursors.set(g.cursorNamed("CURSOR_HAND"));
    g.show("playchoice");
    g.click("dialog_playchoice_std_button_play");
    // The recorder writes out the arguments it is given, so the trailing "nil" is a second
    // argument passed as nil.
    EXPECT_EQ(g.calls, Strings{"LevelSwitch level2 nil"}) << platform;
    EXPECT_EQ(currentProgress(g.record()), Value("std"));
    EXPECT_EQ(g.cursor(), g.cursorNamed("CURSOR_DEFAULT"));
    EXPECT_FALSE(g.h.rt.global("cmn").get("is_inmenunow").truthy());
    EXPECT_EQ(g.analytics(), std::string(platform) == "pc" ? Strings{} : Strings{"6"}) << platform;
  }
}

TEST(PlayChoice, AWonTrackAsksWhetherToStartOver) {
  struct Case {
    const char* answer;  // "yes", "no", or "back" (the back key)
  };
  for (const auto& c : {Case{"yes"}, Case{"no"}, Case{"back"}}) {
    HarnessOptions o;
    o.build.platform = "ios";
    ModeGame g(o);
    auto story = g.track("std");
    story->set("gamestart", true);
    story->set("gamewin", true);
    story->set("chapter", "level3");
    story->set("currentroom", "rm_desert");
    g.show("playchoice");
    g.click("dialog_playchoice_std_button_play");
    // show() waited only for the play choice. The question is a second window and needs its own
    // fly-in before it takes a click.
    g.tick(0.31);
    ASSERT_EQ(g.message(), "reset2") << c.answer;
    // Counted once the question is up, so a higher count later belongs to the answer.
    const int saves = g.h.pf.profiles.saveCount();
    const std::string answer = c.answer;
    if (answer == "yes")
      g.click("dialog_common_button_left");
    else if (answer == "no")
      g.click("dialog_common_button_right");
    else
      g.run("int_window.GetIntShown()");
    g.tick(0.31);
    // Looked up again after the answer, so the checks read the record as it now stands and not
    // through the table fetched before it.
    auto now = g.track("std");
    if (answer == "yes") {
      // Starting over takes the track from level3 back to level1 with no room, saves, and leads to
      // the game-mode dialog. No level is switched yet, because the mode is chosen first.
      EXPECT_FALSE(now->get("gamestart").truthy());
      EXPECT_EQ(now->get("chapter"), Value("level1"));
      EXPECT_TRUE(now->get("currentroom").isNil());
      EXPECT_GT(g.h.pf.profiles.saveCount(), saves);
      EXPECT_TRUE(rt::getPath(g.h.rt.global("common_impl"), {"dialog", "is_reset"}).truthy());
      EXPECT_EQ(g.windows(), Strings{"wnd_dialog_gamemode"});
      EXPECT_TRUE(g.calls.empty());
    } else if (answer == "no") {
      // Declining drops only the win mark. Chapter and room survive, so the game goes straight on
      // in level3.
      EXPECT_FALSE(now->get("gamewin").truthy());
      EXPECT_TRUE(now->get("gamestart").truthy());
      EXPECT_EQ(now->get("currentroom"), Value("rm_desert"));
      EXPECT_EQ(g.calls, Strings{"LevelSwitch level3 nil"});
      EXPECT_TRUE(g.windows().empty());
      EXPECT_EQ(g.analytics(), Strings{}) << "continuing a won track sends no analytics";
    } else {
      // The back key answers neither way: only the question closes, and the play choice beneath it
      // is on top again with the win intact.
      EXPECT_EQ(g.windows(), Strings{"wnd_dialog_playchoice"});
      EXPECT_TRUE(now->get("gamewin").truthy());
      EXPECT_TRUE(g.calls.empty());
    }
  }
}

TEST(PlayChoice, ResetAsksThenStartsTheTrackOver) {
  HarnessOptions o;
  o.build.collectors = true;
  ModeGame g(o);
  // Without the win the bonus panel takes no input, and the click on its reset button would not
  // reach it.
  g.record()->set("global_gamewin", true);
  g.track("std")->set("gamestart", true);
  g.track("ext")->set("gamestart", true);
  g.track("ext")->set("currentroom", "rm_cave");
  g.show("playchoice");
  g.click("spr_dialog_playchoice_ext_button_reset");
  g.tick(0.31);
  ASSERT_EQ(g.message(), "reset");
  g.click("dialog_common_button_left");
  g.tick(0.31);
  // The bonus track starts over at level4, not at level1 as the standard one does. Both tracks
  // were marked as started, so a reset that hit the wrong one would show.
  EXPECT_EQ(g.track("ext")->get("chapter"), Value("level4"));
  EXPECT_TRUE(g.track("std")->get("gamestart").truthy()) << "only the chosen track";
  EXPECT_EQ(currentProgress(g.record()), Value("ext"));
  EXPECT_EQ(g.windows(), Strings{"wnd_dialog_gamemode"});
}

TEST(GameMode, OpensOnTheSavedMode) {
  ModeGame g;
  // Mode 2 is hardcore, so just that row is lit, with its knob at 17, and the other three stay
  // dark at -16.
  setSavedGameMode(g.record(), 2);
  g.show("gamemode", "newgame");
  for (const char* m : {"casual", "advanced", "hardcore", "custom"}) {
    const bool on = std::string(m) == "hardcore";
    const std::string stem = std::string("_dialog_gamemode_") + m;
    EXPECT_EQ(g.h.props("spr" + stem + "_check_light").opacity, on ? 1 : 0) << m;
    EXPECT_EQ(g.h.props("spr" + stem + "_check_butt").x, on ? 17 : -16) << m;
    EXPECT_EQ(g.h.props("anm" + stem + "_light").visible, on) << m;
    EXPECT_EQ(g.h.props("anm" + stem + "_light").active, on) << m;
  }
}

TEST(GameMode, TheCloseFollowsTheButton) {
  struct Case {
    const char* sender;
    const char* button;  // "" for the back key
  };
  const Case cases[] = {{"newgame", "center"}, {"newgame", ""},      {"newgame", "right"},
                        {"options", "left"},   {"options", "right"}, {"options", ""}};
  for (const auto& c : cases) {
    HarnessOptions o;
    o.build.platform = "android";
    ModeGame g(o);
    Strings options;
    // With Open recorded instead of run, the way back to the options leaves a line in `options`
    // and no window, which lets the last check expect an empty stack for all the cases.
    recordCalls(options, g.dialog("options"), "Open", "options.Open");
    g.track("std")->set("chapter", "level1");
    g.show("gamemode", c.sender);
    // The click only marks advanced, which is mode 1. What is stored depends on how the dialog is
    // closed, and "right" leaves the saved mode at 0.
    g.click("dialog_gamemode_advanced_check");
    const std::string button = c.button;
    if (button.empty())
      g.run("int_window.GetIntShown()");
    else
      g.dialogOp({"gamemode", "ButtonMouseDown"}, {button});
    const std::string where = std::string(c.sender) + " / '" + c.button + "'";
    const bool applied = button != "right";
    EXPECT_EQ(savedGameMode(g.record()), Value(applied ? 1 : 0)) << where;
    Strings expected;
    // The order matters: the mode is applied before the level is switched. For newgame with
    // "center" that gives "UpdateGameMode 1" and then "LevelSwitch level1 nil".
    if (applied) expected.push_back("UpdateGameMode 1");
    if (button == "center") expected.push_back("LevelSwitch level1 nil");
    EXPECT_EQ(g.calls, expected) << where;
    // A new game's start goes through the menu-to-game transition, which reports Play.
    Strings reported;
    if (applied) reported.push_back("7");
    if (button == "center") reported.push_back("6");
    EXPECT_EQ(g.analytics(), reported) << where;
    EXPECT_EQ(options, button == "left" ? Strings{"options.Open gamemode"} : Strings{}) << where;
    EXPECT_EQ(g.track("std")->get("gamestart").truthy(), button == "center") << where;
    if (button == "center") {
      EXPECT_EQ(g.cursor(), g.cursorNamed("CURSOR_NULL")) << where;
    }
    g.tick(0.31);
    EXPECT_TRUE(g.windows().empty()) << where;
  }
}

}  // namespace
}  // namespace qv::test
