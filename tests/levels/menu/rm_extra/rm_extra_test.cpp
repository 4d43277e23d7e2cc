// The extras room: set-up, pages, browsing, page actions, the music player and the main theme
// across the menu, the trophy-room buttons and the hover feedback.
#include <gtest/gtest.h>

#include "levels/menu/rm_extra/extra_fixture.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

// These paths are compared as whole strings with what the sound and scene fakes recorded, so a
// moved asset has to be changed here too.
constexpr const char* kEnv = "assets/levels/menu/rm_extra/audio/aud_rm_extra_env";
constexpr const char* kMenuEnv = "assets/levels/menu/rm_menu/audio/aud_rm_menu_env";
constexpr const char* kMenuTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
constexpr const char* kRise = "assets/levels/menu/rm_menu/audio/aud_rise_main_theme_mus";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
constexpr const char* kLocked = "assets/levels/menu/rm_extra/blocked_image";

// Full opacity is compared exactly, so an object still fading in does not count as shown.
bool shown(ExtraGame& g, const std::string& obj) {
  const auto& p = g.props(obj);
  return p.visible && p.active && p.input && p.opacity == 1;
}
// Not the opposite of shown(): a half-faded object, or one that is invisible but still takes
// input, fails both helpers. A test that needs an object gone must use this one.
bool hidden(ExtraGame& g, const std::string& obj) {
  const auto& p = g.props(obj);
  return !p.visible && !p.active && !p.input && p.opacity == 0;
}

// Writes the whole secretroom table anew, with the first three flags at 0, so a case cannot
// inherit flags from the profile. The room reads the record when a page steps or acts, which is
// why the tests can call this after enter().
void setPrize(ExtraGame& g, bool on) {
  g.record()->set("secretroom",
                  rt::newTable({{"prize_unlocked", rt::newList({0, 0, 0, on ? 1 : 0})}}));
}

TEST(ExtrasRoom, SetUpHidesTheScreensaverPageAndEveryMenuLoadStartsThePagesAtOne) {
  ExtraGame g;
  g.enter();
  EXPECT_EQ(g.room(), "rm_extra");
  // The page indexes count from 1, and num_track shares that start, so index 1 is both the first
  // picture and the first track.
  for (const char* f :
       {"wallp_scr", "cart_scr", "screen_scr", "hop_scr", "minigame_scr", "num_track"})
    EXPECT_EQ(g.game(f), rt::Value(1)) << f;
  EXPECT_EQ(g.extra()->get("count_timer"), rt::Value(0));
  for (const char* obj : {"obj_extra_btn_screensaver", "spr_extra_btn_screensaver_focus"}) {
    EXPECT_FALSE(g.props(obj).visible) << obj;
    EXPECT_FALSE(g.props(obj).input) << obj;
  }
  EXPECT_EQ(g.props("txt_extra_btnplay_conceptart").text, "1/11");
  // Two steps from 1 give 3, which makes the later return to 1/11 a real reset and not a value
  // that never moved.
  g.run("rm_extra.ClickRight_conceptart()");
  g.run("rm_extra.ClickRight_conceptart()");
  EXPECT_EQ(g.props("txt_extra_btnplay_conceptart").text, "3/11");
  // Back in the menu level after a chapter: a new menu load.
  g.run("common.LevelSwitch('menu','game')");
  // The level switch and the room change each need their own stretch of clock time; MenuExtra has
  // to run once the menu has loaded again.
  g.tick(1.2);
  g.run("common.MenuExtra()");
  g.tick(1.1);
  // The text is checked as well as the field, since the counter is written separately and could
  // still say 3/11 over a reset index.
  EXPECT_EQ(g.props("txt_extra_btnplay_conceptart").text, "1/11");
  EXPECT_EQ(g.game("cart_scr"), rt::Value(1));
}

TEST(ExtrasRoom, EnteringSwapsTheAmbienceAndMarksTheStayInTheProfile) {
  ExtraGame g;
  g.enter();
  EXPECT_TRUE(g.h.pf.sound.isPlaying("env", kEnv));
  // Both sounds use the env channel, so the menu's ambience must have ended, not just been joined
  // by the room's.
  EXPECT_FALSE(g.h.pf.sound.isPlaying("env", kMenuEnv));
  EXPECT_EQ(g.record()->get("isinextra"), rt::Value(1));
  EXPECT_EQ(g.props("txt_extra_btnplay_wallpaper").text, "1/12");
  g.run("common.GotoRoom('rm_menu')");
  // No tick comes between leaving and this check: the mark is cleared when the room change is
  // asked for, without waiting for the transition that other tests allow 1.1 s for.
  EXPECT_EQ(g.record()->get("isinextra"), rt::Value(0));
}

// The pages are opened one after the other in a single game, so each press also has to clear away
// what the page before it had put up.
TEST(ExtrasRoom, APageButtonShowsItsPageAloneAndGivesTheActionButtonItsAction) {
  ExtraGame g;
  g.enter();
  // Nothing is selected on entry: the layout's first page stays.
  EXPECT_TRUE(shown(g, "obj_extra_gameplay"));
  const char* pages[] = {"gameplay", "screensaver", "wallpaper", "conceptart",
                         "music",    "hop",         "minigame"};
  // gameplay comes third so that the page shown on entry is seen hidden first and then brought
  // back by its own button.
  for (const char* page : {"wallpaper", "hop", "gameplay", "music"}) {
    SCOPED_TRACE(page);
    const std::string p = page;
    // Counted again for each press, so the +1 below belongs to this button alone.
    const std::size_t clicks = g.plays(kClick);
    g.run("rm_extra.ClickBtnMenu('obj_extra_btn_" + p + "')");
    EXPECT_EQ(g.plays(kClick), clicks + 1);
    // Goes through all seven pages, including those this test never opens. With wallpaper open,
    // for example, obj_extra_hop, spr_extra_hop_sel_btn and obj_extra_arr_hop must all be fully
    // hidden.
    for (const char* other : pages) {
      if (p == other) continue;
      for (const std::string& obj :
           {std::string("obj_extra_") + other, std::string("spr_extra_") + other + "_sel_btn",
            std::string("obj_extra_arr_") + other})
        EXPECT_TRUE(hidden(g, obj)) << obj;
    }
    EXPECT_TRUE(shown(g, "obj_extra_" + p));
    const auto& bar = g.props("obj_extra_downbuttons");
    // The music page has neither a selected button nor the shared action bar. The bar must lose
    // its input as well as its opacity, because an invisible object with input could still take a
    // press.
    if (p == "music") {
      EXPECT_TRUE(hidden(g, "spr_extra_music_sel_btn"));
      EXPECT_FALSE(bar.input);
      EXPECT_EQ(bar.opacity, 0);
    } else {
      EXPECT_TRUE(shown(g, "spr_extra_" + p + "_sel_btn"));
      EXPECT_TRUE(shown(g, "obj_extra_arr_" + p));
      EXPECT_TRUE(bar.input);
      EXPECT_EQ(bar.opacity, 1);
      // One play button serves the pages that have the bar, and its Up handler is rewritten at
      // each page change. The text is built from the page name, so hop gives
      // rm_extra.ClickPlay_hop() and a handler left from the previous page fails here.
      EXPECT_EQ(g.h.pf.scene.handler("obj_extra_btn_play", pf::PointerEvent::Up),
                rt::Value("rm_extra.ClickPlay_" + p + "()"));
    }
  }
}

TEST(ExtrasRoom, BrowsingStepsWithoutWrappingAndShowsArrowsPreviewAndCounter) {
  // What the pressed arrow does: Fades ends at opacity 0 because the new index is at an end of the
  // list, Blinks goes down to 0 and returns to 1 because there is more in that direction.
  enum Arrow { Fades, Blinks };
  struct Case {
    const char* page;
    int from;
    int direction;
    bool prize;   // the fourth prize flag
    bool played;  // the replay entry was won in the story
    int to;
    Arrow clicked;
    // The state after the step, not before it: an arrow loses its input when the new index leaves
    // it nowhere to go.
    bool leftInput, rightInput;
    const char* preview;  // the path after "assets/levels/menu/rm_extra/", or the locked picture
    const char* counter;
  };
  // The rows sit on the borders. Wallpaper 9 to 10 shows its picture, 10 to 11 without the prize
  // shows the locked one but still moves, and 11 to 12 with the prize shows mini_wall_12 and ends
  // the right arrow. Stepping left from 1 or right from 12 keeps the index. For hop and minigame
  // an entry not yet won has the _a picture, as in ho_2_a, and a won one the plain name, as in
  // ho_1.
  const Case cases[] = {
      {"wallpaper", 1, +1, false, false, 2, Blinks, true, true, "wallpaper/mini_wall_2", "2/12"},
      {"wallpaper", 2, -1, false, false, 1, Fades, false, true, "wallpaper/mini_wall_1", "1/12"},
      {"wallpaper", 1, -1, false, false, 1, Fades, false, true, "wallpaper/mini_wall_1", "1/12"},
      {"wallpaper", 9, +1, false, false, 10, Blinks, true, true, "wallpaper/mini_wall_10", "10/12"},
      {"wallpaper", 11, -1, false, false, 10, Blinks, true, true, "wallpaper/mini_wall_10",
       "10/12"},
      {"wallpaper", 10, +1, false, false, 11, Blinks, true, true, nullptr, "11/12"},
      {"wallpaper", 10, +1, true, false, 11, Blinks, true, true, "wallpaper/mini_wall_11", "11/12"},
      {"wallpaper", 11, +1, true, false, 12, Fades, true, false, "wallpaper/mini_wall_12", "12/12"},
      {"wallpaper", 12, +1, false, false, 12, Fades, true, false, nullptr, "12/12"},
      {"conceptart", 10, +1, false, false, 11, Fades, true, false, "concept_art/mini_concept_11",
       "11/11"},
      {"screensaver", 1, +1, false, false, 2, Fades, true, false, nullptr, "2/2"},
      {"screensaver", 1, +1, true, false, 2, Fades, true, false, "screensaver/back_screensaver_1",
       "2/2"},
      {"screensaver", 2, -1, false, false, 1, Fades, false, true, "screensaver/back_screensaver_1",
       "1/2"},
      {"hop", 1, +1, false, false, 2, Blinks, true, true, "ho/ho_2_a", "2/15"},
      {"hop", 2, -1, false, true, 1, Fades, false, true, "ho/ho_1", "1/15"},
      {"minigame", 13, -1, false, false, 12, Blinks, true, true, "mg/mg_12_a", "12/13"},
      {"minigame", 2, -1, true, true, 1, Fades, false, true, "mg/mg_1", "1/13"},
  };
  // The index fields do not follow from the page names, so a new browsable page needs a row here
  // as well as in the cases; without one, field stays null.
  const char* fields[][2] = {{"wallpaper", "wallp_scr"},
                             {"conceptart", "cart_scr"},
                             {"screensaver", "screen_scr"},
                             {"hop", "hop_scr"},
                             {"minigame", "minigame_scr"}};
  for (const auto& c : cases) {
    const std::string page = c.page;
    SCOPED_TRACE(page + " " + std::to_string(c.from) + (c.direction > 0 ? " right" : " left") +
                 (c.prize ? " prize" : "") + (c.played ? " played" : ""));
    // A new game for each row keeps indexes, prize flags and won entries from leaking into the
    // next.
    ExtraGame g;
    g.enter();
    setPrize(g, c.prize);
    if (c.played) {
      g.unlock(true);
      g.unlock(false);
    }
    const char* field = nullptr;
    for (const auto& f : fields)
      if (page == f[0]) field = f[1];
    g.run("rm_extra.ClickBtnMenu('obj_extra_btn_" + page + "')");
    // Set after the page has been opened, so the arrow press is the step that starts from this
    // index and has to refresh the picture, counter and arrows.
    g.h.rt.global("game").table()->set(field, c.from);
    // Taken after the page button, which plays a click of its own.
    const std::size_t clicks = g.plays(kClick);
    g.run(std::string("rm_extra.Click") + (c.direction > 0 ? "Right_" : "Left_") + page + "()");
    // The click sounds even when the index stays put, as in the row that presses left at 1.
    EXPECT_EQ(g.plays(kClick), clicks + 1);
    EXPECT_EQ(g.game(field), rt::Value(c.to));
    const std::string left = "spr_extra_arr_" + page + "_left";
    const std::string right = "spr_extra_arr_" + page + "_right";
    const std::string& clicked = c.direction > 0 ? right : left;
    const std::string& other = c.direction > 0 ? left : right;
    EXPECT_EQ(g.props(left).input, c.leftInput);
    EXPECT_EQ(g.props(right).input, c.rightInput);
    // Checked before any time passes: the arrow not pressed is at full opacity at once, with no
    // fade of its own.
    EXPECT_EQ(g.props(other).opacity, 1);
    g.tick(0.15);
    // The first part of the animation is the same for both kinds of arrow, down towards 0; the
    // tolerance covers a fade not quite finished at 0.15 s.
    EXPECT_NEAR(g.props(clicked).opacity, 0, 0.07);
    g.tick(0.2);
    // At 0.35 s the two kinds differ, and the animation must have ended exactly on 1 or 0.
    EXPECT_EQ(g.props(clicked).opacity, c.clicked == Blinks ? 1 : 0);
    // A null preview stands for the locked picture, which is a full path already and takes no
    // prefix.
    EXPECT_EQ(g.props("spr_extra_" + page + "_back").resource,
              c.preview ? std::string("assets/levels/menu/rm_extra/") + c.preview : kLocked);
    EXPECT_EQ(g.props("txt_extra_btnplay_" + page).text, c.counter);
  }
}

// Covers an object named by page and index: the step from 1 to 2 looks for wall2. The test creates
// it with everything off, so the three properties can only have been turned on by the step.
TEST(ExtrasRoom, BrowsingShowsTheObjectOfTheNewIndexWhenTheLayoutHasOne) {
  ExtraGame g;
  g.enter();
  auto& s = g.h.pf.scene;
  s.create("wall2", pf::ObjKind::Sprite, "rm_extra");
  s.set("wall2", rt::Table{{"visible", false}, {"active", false}, {"input", false}});
  g.run("rm_extra.ClickRight_wallpaper()");
  EXPECT_TRUE(g.props("wall2").visible);
  EXPECT_TRUE(g.props("wall2").active);
  EXPECT_TRUE(g.props("wall2").input);
  g.run("rm_extra.ClickLeft_wallpaper()");
  EXPECT_TRUE(g.props("wall2").visible) << "nothing hides it again";
}

TEST(ExtrasRoom, PageActionsOpenTheirMessageOrStartTheBonusChapter) {
  struct Case {
    bool collectors;
    const char* page;
    // Written to all four index fields below, though the page's action depends on its own one; for
    // music that is num_track. The gameplay rows just carry 1.
    int index;
    bool prize;
    const char* story;   // "won", "bonus started" or ""
    const char* dialog;  // nullptr: no message; "level4": the bonus chapter starts
  };
  // Index and prize decide together: wallpaper 10 needs no prize, 11 without it opens
  // needmorestars, and 12 with it opens setwlp. In the collectors build a won story is enough for
  // the bonus chapter, and in both builds a bonus chapter already started is. Outside the
  // collectors build the other pages open no message at all.
  const Case cases[] = {
      {true, "gameplay", 1, false, "", "extgame"},
      {true, "gameplay", 1, false, "won", "level4"},
      {true, "gameplay", 1, false, "bonus started", "level4"},
      {false, "gameplay", 1, false, "", "extgame"},
      {false, "gameplay", 1, false, "bonus started", "level4"},
      {true, "screensaver", 1, false, "", "setscr"},
      {true, "screensaver", 2, false, "", "needmorestars"},
      {true, "screensaver", 2, true, "", "setscr"},
      {true, "wallpaper", 10, false, "", "setwlp"},
      {true, "wallpaper", 11, false, "", "needmorestars"},
      {true, "wallpaper", 12, true, "", "setwlp"},
      {true, "conceptart", 4, false, "", "savecart"},
      {true, "music", 3, false, "", "savemusic"},
      {false, "screensaver", 1, false, "", nullptr},
      {false, "wallpaper", 1, false, "", nullptr},
      {false, "conceptart", 1, false, "", nullptr},
      {false, "music", 1, false, "", nullptr},
  };
  for (const auto& c : cases) {
    const std::string page = c.page;
    SCOPED_TRACE(std::string(c.collectors ? "collectors " : "standard ") + page + " " +
                 std::to_string(c.index) + (c.prize ? " prize " : " ") + c.story);
    ExtraGame g({.collectors = c.collectors, .profile = "player"});
    g.enter();
    // From here on, opened messages are collected in g.shown as group and name, for example
    // "common setwlp".
    g.recordDialogs();
    setPrize(g, c.prize);
    auto record = g.record();
    // The two story states live on different tracks of the record: the win is on std, the started
    // bonus chapter on ext.
    if (std::string(c.story) == "won")
      trackCommon(progressTrack(record, "std"))->set("gamewin", true);
    if (std::string(c.story) == "bonus started")
      trackCommon(progressTrack(record, "ext"))->set("gamestart", true);
    auto game = g.h.rt.global("game").table();
    for (const char* f : {"wallp_scr", "screen_scr", "cart_scr", "num_track"})
      game->set(f, c.index);
    const std::size_t clicks = g.plays(kClick);
    g.run("rm_extra.ClickPlay_" + page + "()");
    // The click is heard in every row, including those where the press opens nothing.
    EXPECT_EQ(g.plays(kClick), clicks + 1);
    const std::string dialog = c.dialog ? c.dialog : "";
    if (dialog == "level4") {
      EXPECT_TRUE(g.shown.empty());
      EXPECT_TRUE(g.h.logged("restarts with common.Start('level4');"));
      EXPECT_EQ(record->get("currentprogress"), rt::Value("ext"));
      // Holds in the won row too, where the test itself has set no gamestart: starting the chapter
      // marks it as started.
      EXPECT_EQ(trackCommon(progressTrack(record, "ext"))->get("gamestart"), rt::Value(true));
    } else {
      // The whole list is compared, so a second message or a wrong group fails as well as a
      // missing one.
      EXPECT_EQ(g.shown, dialog.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{"common " + dialog});
      EXPECT_EQ(g.h.pf.level.switchCount(), 1) << "only the menu's own start";
      EXPECT_EQ(record->get("currentprogress"), rt::Value("std"));
    }
  }
}

TEST(ExtrasRoom, TheBonusChapterLeavesTheMenuWithTheDefaultCursor) {
  ExtraGame g;
  g.enter();
  trackCommon(progressTrack(g.record(), "std"))->set("gamewin", true);
  // Moves the cursor off its default, so the check below can pass only if the press puts it back.
  g.h.pf.cursors.set(3);
  // Starts as true so that the final check also proves the dispatched code ran.
  bool inMenu = true;
  // The press and the checks share one dispatch, so they see the state straight after the handler,
  // before the level change it asked for has had time to run.
  g.h.pf.clock.dispatch([&] {
    g.h.rt.runCode("rm_extra.ClickPlay_gameplay()");
    inMenu = g.h.rt.global("cmn").get("is_inmenunow").truthy();
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
  });
  EXPECT_FALSE(inMenu);
}

TEST(ExtrasRoom, OnTheMusicPageTheActionButtonIsOutOfReach) {
  ExtraGame g;
  g.enter();
  g.recordDialogs();
  // These are pointer clicks and not direct calls, so visibility and input decide whether a
  // handler is reached. The wallpaper press proves first that the action button works; on the
  // music page the same press must leave the list unchanged.
  g.click("obj_extra_btn_wallpaper");
  g.click("obj_extra_btn_play");
  EXPECT_EQ(g.shown, std::vector<std::string>{"common setwlp"});
  g.click("obj_extra_btn_music");
  g.click("obj_extra_btn_play");
  EXPECT_EQ(g.shown, std::vector<std::string>{"common setwlp"});
  g.click("obj_extra_music_save");
  EXPECT_EQ(g.shown, (std::vector<std::string>{"common setwlp", "common savemusic"}));
}

TEST(ExtrasRoom, ThePlayerShowsOnePauseButtonAndLitHighlightsForTheTrackThatPlays) {
  ExtraGame g;
  g.enter();
  // The two buttons of a track share one place, so the hidden one must give up its input as well
  // as its visibility.
  auto pauseShown = [&](int n) {
    const std::string i = std::to_string(n);
    return g.props("spr_extra_music_pause_" + i).visible &&
           g.props("spr_extra_music_pause_" + i).input &&
           !g.props("spr_extra_music_play_" + i).visible &&
           !g.props("spr_extra_music_play_" + i).input;
  };
  // The sum of two opacities: 2 means both highlights are fully lit and 0 means both are out.
  auto lit = [&](int n) {
    const std::string i = std::to_string(n);
    return g.props("spr_extra_music_track_" + i + "_focus").opacity +
           g.props("spr_extra_music_text_" + i + "_focus").opacity;
  };
  // Entered from the main menu: track 1 shows as playing while the menu's theme goes on.
  EXPECT_TRUE(pauseShown(1));
  EXPECT_EQ(lit(1), 2);
  EXPECT_TRUE(g.playing(kMenuTheme));
  g.click("obj_extra_btn_music");
  g.click("spr_extra_music_play_4");
  g.tick(0.1);
  // Checks the other four tracks too, since pressing play on 4 has to undo the look track 1 had on
  // entry.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(pauseShown(n), n == 4) << n;
    EXPECT_EQ(lit(n), n == 4 ? 2 : 0) << n;
  }
  EXPECT_TRUE(g.played("mus", soundtrack(4), true));
  EXPECT_EQ(g.game("num_track"), rt::Value(4));
  // Gives the menu theme's fade-out time to end; until then it may still count as playing.
  g.tick(2.1);
  EXPECT_FALSE(g.playing(kMenuTheme)) << "the tracked theme is stopped";
  g.click("spr_extra_music_play_2");
  // Just over the 1.5 s fade with which the room stops a track, so track 4 has ended while track 2
  // goes on.
  g.tick(1.6);
  EXPECT_FALSE(g.playing(soundtrack(4)));
  EXPECT_TRUE(g.playing(soundtrack(2)));
  g.click("spr_extra_music_pause_2");
  EXPECT_FALSE(pauseShown(2));
  EXPECT_TRUE(g.props("spr_extra_music_play_2").input);
  EXPECT_EQ(lit(2), 2) << "pausing leaves the highlights";
  // Read with no tick after the press, and it must be the newest entry: pausing is a stop with a
  // fade, and nothing may be started after it.
  const auto& last = g.h.pf.sound.history().back();
  EXPECT_EQ(last.op, "stop");
  EXPECT_EQ(last.path, soundtrack(2));
  EXPECT_EQ(last.fade, 1.5);
}

TEST(ExtrasRoom, TheMainThemeAcrossTheMenuFollowsWhatWasPlayedAndPaused) {
  enum Visit { MainMenu, Achievements };
  struct Case {
    const char* name;
    const char* press;  // the music control pressed in the extras room
    Visit visit;
    // The rise is counted only for the visit to the main menu; the achievements row does not look
    // at this field.
    bool menuStartsTheme;  // the main menu's rise and theme play again
    int playingTrack;      // the room's track still playing at the end (0: none)
  };
  // The second row differs from the first by one more press: track 1, paused and then played
  // again, carries on into the main menu, so the rise is not repeated. Track 3 ends on the way to
  // the main menu but goes on through the achievements and back.
  const Case cases[] = {
      {"track 1 paused, then the main menu", "spr_extra_music_pause_1", MainMenu, true, 0},
      {"track 1 paused and played, then the main menu", "spr_extra_music_play_1", MainMenu, false,
       1},
      {"track 3 played, then the main menu", "spr_extra_music_play_3", MainMenu, true, 0},
      {"track 3 played, then the achievements", "spr_extra_music_play_3", Achievements, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExtraGame g;
    g.enter();
    g.click("obj_extra_btn_music");
    // Track 1 shows as playing on entry: playing it again takes a pause first.
    if (std::string(c.press) == "spr_extra_music_play_1") g.click("spr_extra_music_pause_1");
    g.click(c.press);
    // Lets the fades started by the presses run out, so the playing states at the end come from
    // the visit.
    g.tick(2.1);
    // The menu played its music before the room was entered, so only plays after this point tell
    // whether it starts again.
    const std::size_t rises = g.plays(kRise);
    if (c.visit == MainMenu) {
      g.click("obj_extra_btn_back");
      // Long enough for both the room change and the 1.5 s fade of a track that is stopped on
      // leaving.
      g.tick(1.6);
      EXPECT_EQ(g.room(), "rm_menu");
      EXPECT_EQ(g.plays(kRise), rises + (c.menuStartsTheme ? 1 : 0));
    } else {
      g.click("obj_extra_btn_ach");
      g.tick(1.1);
      EXPECT_EQ(g.room(), "rm_achievements");
      g.run("rm_achievements.back()");
      g.tick(1.1);
      EXPECT_EQ(g.room(), "rm_extra");
      // The room is set up again on return, yet the buttons must still match the running track and
      // not fall back to track 1 as on a first entry.
      EXPECT_TRUE(g.props("spr_extra_music_pause_3").visible);
      EXPECT_FALSE(g.props("spr_extra_music_play_3").visible);
      EXPECT_EQ(g.game("num_track"), rt::Value(3));
      EXPECT_FALSE(g.h.rt.module("rm_achievements")->get("in_rm_acievements").truthy());
    }
    // With playingTrack 0 no number matches, so all five tracks must be silent.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.playing(soundtrack(n)), n == c.playingTrack) << n;
  }
}

TEST(ExtrasRoom, TrophyButtonsMarkTheVisitThenGoThenClick) {
  struct Case {
    const char* control;
    const char* room;
    bool marksReturn;  // in_rm_acievements set by the button itself
  };
  const Case cases[] = {{"rm_extra.BonusroomDown()", "rm_collectable", true},
                        {"rm_extra.AchDown()", "rm_achievements", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ExtraGame g;
    g.enter();
    bool visit = false, back = false;
    std::size_t clicksAtSwitch = 0;
    // Cleared by hand so that a true value seen at the switch can only come from the button.
    g.h.rt.module("rm_achievements")->set("in_rm_acievements", false);
    auto common = g.h.rt.module("common");
    const rt::Value gotoRoom = common->get("GotoRoom");
    // Wraps GotoRoom to record the flags and the click count at the moment of the call, then
    // passes the call on so that the room really changes. Looking after g.run would not show the
    // order. The lambda holds this iteration's locals by reference.
    common->set("GotoRoom", rt::fn("GotoRoom", [&](const rt::Args& a) {
                  visit = g.h.rt.module("common_impl")->get("go_acievements").truthy();
                  back = g.h.rt.module("rm_achievements")->get("in_rm_acievements").truthy();
                  clicksAtSwitch = g.plays(kClick);
                  return g.h.rt.runHandler(gotoRoom, a);
                }));
    const std::size_t clicks = g.plays(kClick);
    g.run(c.control);
    EXPECT_TRUE(visit);
    // BonusroomDown sets the return flag before it leaves, AchDown does not, though both mark the
    // visit.
    EXPECT_EQ(back, c.marksReturn);
    EXPECT_EQ(clicksAtSwitch, clicks) << "the click comes after the room change";
    EXPECT_EQ(g.plays(kClick), clicks + 1);
    g.tick(1.1);
    EXPECT_EQ(g.room(), c.room);
  }
}

TEST(ExtrasRoom, ATrophyRoomThatIsNotThereLeavesTheRoomAndItsFlagsAlone) {
  ExtraGame g;
  g.enter();
  g.click("obj_extra_btn_music");
  // A track other than the first is playing, so the last check can tell whether the failed press
  // changed how the room is left.
  g.click("spr_extra_music_play_2");
  // The bonus picture room's scene taken away, as in a build without it.
  g.h.pf.scene.remove("rm_collectable2");
  g.run("rm_extra.BonusroomDown2()");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  // This flag marks a trophy visit, during which the room's track plays on. It must not stay set
  // after a press that led nowhere, or the later way to the main menu could be taken for such a
  // visit.
  EXPECT_FALSE(g.h.rt.module("common_impl")->get("go_acievements").truthy());
  EXPECT_TRUE(g.h.logged("rm_collectable2"));
  // Leaving still stops the room's track, as it would without the press.
  g.run("common.GotoRoom('rm_menu')");
  g.tick(1.1);
  EXPECT_FALSE(g.playing(soundtrack(2)));
}

TEST(ExtrasRoom, HoverFadesBothHighlightsOfTheButtonsBaseName) {
  struct Case {
    const char* sender;
    const char* base;
  };
  // The base name swaps a leading obj_ for spr_ and keeps a name that already starts with spr_.
  // For obj_extra_btn_wallpaper the two highlights are spr_extra_btn_wallpaper_focus and
  // spr_extra_btn_wallpaper_focus_btn.
  const Case cases[] = {{"obj_extra_btn_wallpaper", "spr_extra_btn_wallpaper"},
                        {"obj_extra_music_save", "spr_extra_music_save"},
                        {"spr_extra_btn_back", "spr_extra_btn_back"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sender);
    ExtraGame g;
    g.enter();
    // The save button belongs to the music page, which is not the one open on entry.
    if (std::string(c.sender) == "obj_extra_music_save") g.click("obj_extra_btn_music");
    const std::string focus = std::string(c.base) + "_focus", button = focus + "_btn";
    g.run(std::string("rm_extra.BtnExtraMouse(1,'") + c.sender + "')");
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_HAND").integer());
    g.tick(0.1);
    // Half of the 0.2 s fade gives about 0.5; the tolerance allows for a clock step on either
    // side.
    EXPECT_NEAR(g.props(focus).opacity, 0.5, 0.06);
    EXPECT_NEAR(g.props(button).opacity, 0.5, 0.06);
    // Brings the total to 0.21 s, just past the end, where the opacity must be exactly 1.
    g.tick(0.11);
    EXPECT_EQ(g.props(focus).opacity, 1);
    EXPECT_EQ(g.props(button).opacity, 1);
    // Leaving half-way back: both fade from the highlight's opacity, still in 0.2 s.
    g.run(std::string("rm_extra.BtnExtraMouse(0,'") + c.sender + "')");
    EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
    g.tick(0.21);
    EXPECT_EQ(g.props(focus).opacity, 0);
    EXPECT_EQ(g.props(button).opacity, 0);
  }
}

TEST(ExtrasRoom, TheShowScreenFlagOpensOnTheUnlockedEleventhWallpaper) {
  ExtraGame g;
  g.enter();
  // The flag acts on entering the room, so the test has to leave and come back for it to count.
  g.run("common.GotoRoom('rm_menu')");
  g.tick(1.1);
  g.extra()->set("show_screen", true);
  g.run("common.MenuExtra()");
  g.tick(1.1);
  // The flag is used up by the visit, so it does not send later visits to the wallpapers again.
  EXPECT_FALSE(g.extra()->get("show_screen").truthy());
  EXPECT_TRUE(shown(g, "obj_extra_wallpaper"));
  EXPECT_EQ(g.game("wallp_scr"), rt::Value(11));
  EXPECT_EQ(g.props("txt_extra_btnplay_wallpaper").text, "11/12");
  // This test never calls setPrize, yet the preview is the picture itself and not the locked one.
  EXPECT_EQ(g.props("spr_extra_wallpaper_back").resource,
            "assets/levels/menu/rm_extra/wallpaper/mini_wall_11");
}

TEST(ExtrasRoom, TheSecretRoomButtonOnlySaysThereIsNone) {
  ExtraGame g;
  g.enter();
  g.run("rm_extra.SecretroomDown()");
  // As long as a room change takes in the other tests, so a wrongly started one would show in the
  // checks below.
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  EXPECT_TRUE(g.h.logged("rm_extra.SecretroomDown"));
  EXPECT_FALSE(g.h.rt.module("common_impl")->get("go_acievements").truthy());
  EXPECT_EQ(g.progress(), "std");
}

}  // namespace
}  // namespace qv::test
