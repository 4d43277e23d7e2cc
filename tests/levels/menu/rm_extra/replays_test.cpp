// Replays from the extras room: the refusal of entries not won in the story, the module loaded
// once per menu load, the challenge clock, the leave question, the minigame's buttons, the way
// back on the story track, and a whole replay through the result dialog.
#include <gtest/gtest.h>

#include "levels/menu/rm_extra/extra_fixture.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

constexpr const char* kResultButton = "obj_int_dialog_secretroom_button";

TEST(Replays, AnEntryNotWonInTheStoryIsRefusedWithItsMessage) {
  for (bool scene : {true, false}) {
    SCOPED_TRACE(scene ? "scene" : "minigame");
    ExtraGame g;
    g.enter();
    // The recorder has to be in place before the button is pressed, because the refusal comes
    // within the click.
    g.recordDialogs();
    g.replay(scene);
    EXPECT_EQ(g.shown, std::vector<std::string>{scene ? "common playhop" : "common playmg"});
    // Long enough for a change of rooms to finish, so staying here shows that none was started.
    g.tick(1.1);
    EXPECT_EQ(g.room(), "rm_extra");
    EXPECT_EQ(g.progress(), "std");
    EXPECT_NE(g.flagsTrack(), "secret");
    EXPECT_TRUE(g.journal.empty()) << "the module is not loaded";
  }
}

TEST(Replays, OutsideTheCollectorsEditionTheActionButtonOnlyClicks) {
  ExtraGame g({.survey = true, .profile = "player"});
  g.enter();
  // The entry is unlocked so that the edition alone can be what holds the replay back.
  g.unlock(true);
  g.run("rm_extra.ClickPlay_hop()");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  EXPECT_EQ(g.progress(), "std");
}

TEST(Replays, TheFirstReplayLoadsTheModuleAndEveryReplayStartsAfresh) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.replay(true);
  // Checked before any tick: loading the module and changing the track both happen within the
  // click, and PreOpen follows with the change of rooms.
  EXPECT_EQ(g.lines("ho_lookintopast."),
            (std::vector<std::string>{"ho_lookintopast.Init", "ho_lookintopast.Load"}));
  EXPECT_EQ(g.h.rt.global("game").get("relations").get("ho_lookintopast").get("exitroom"),
            rt::Value("rm_arthursstudy"));
  EXPECT_EQ(g.progress(), "secret");
  EXPECT_EQ(g.flagsTrack(), "secret");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "ho_lookintopast");
  // The clock's timer is moved under the scene, so it stands still while the scene is inactive.
  EXPECT_EQ(g.h.pf.scene.parent(kClockTimer), "ho_lookintopast");
  // Half-way through the first replay: a find and a few minutes.
  g.click("gfx_lookintopast_pen");
  // 0.7 seconds let the result dialog open, the next 0.7 let it close, and 1.1 cover the way back
  // to the extras.
  g.tick(0.7);
  g.click(kResultButton);
  g.tick(0.7);
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  auto entry = g.secretEntry("win_lookintopast");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->get("done"), rt::Value(1));
  EXPECT_EQ(entry->get("found").table()->size(), 1u);
  g.journal.clear();
  // A leftover of 7 minutes is planted to show that the next replay sets the count back to zero.
  g.extra()->set("count_timer", 7);
  g.replay(true);
  EXPECT_TRUE(g.lines("ho_lookintopast.Init").empty());
  EXPECT_TRUE(g.lines("ho_lookintopast.Load").empty());
  // The entry taken after the first run is still the one in the record: a replay clears it in
  // place, with done and start at 0 and the finds emptied.
  EXPECT_EQ(entry->get("done"), rt::Value(0));
  EXPECT_EQ(entry->get("start"), rt::Value(0));
  EXPECT_EQ(entry->get("found").table()->size(), 0u);
  EXPECT_EQ(g.extra()->get("count_timer"), rt::Value(0));
  EXPECT_TRUE(g.h.pf.timers.running(kClockTimer));
  // The timer runs down from 60 seconds, and count_timer holds the full minutes that have passed.
  EXPECT_EQ(g.h.pf.timers.remaining(kClockTimer), 60);
  // A new menu load forgets the loaded modules.
  g.tick(1.1);
  g.run("common.LevelSwitch('menu','game')");
  g.tick(1.2);
  g.run("common.MenuExtra()");
  g.tick(1.1);
  // Emptied after the new load, so the single Init found below belongs to this replay.
  g.journal.clear();
  g.replay(true);
  EXPECT_EQ(g.lines("ho_lookintopast.Init").size(), 1u);
}

// A whole replay: from the page through the scene's win and the result dialog back to the page.
TEST(Replays, ARunOfAnHourAndAMinuteCountsItsMinutesAndShowsItsBestTime) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.replay(true);
  g.tick(0.9);  // the room change: the scene is inactive and the clock stands still
  EXPECT_EQ(g.h.pf.timers.remaining(kClockTimer), 60);
  g.tick(0.1);  // the scene opens and its clock runs
  // 3665 seconds: the timer runs out 61 times and has 55 seconds left, which makes 1 hour, 1
  // minute and 5 seconds.
  g.tick(61 * 60 + 5);
  long long minutes = -1;
  // StopTimer is wrapped to read the minutes at the moment the clock stops, since the count is
  // back at zero by the end of the replay. The argument is evaluated before the set takes effect,
  // so the lambda holds the previous function, and it must pass the call on for the time to be
  // recorded.
  g.h.rt.module("int_dialog_secretroom")
      ->set(
          "StopTimer",
          rt::fn("StopTimer", [&, stop = g.h.rt.module("int_dialog_secretroom")->get("StopTimer")](
                                  const rt::Args& a) {
            minutes = g.extra()->get("count_timer").integer();
            return g.h.rt.runHandler(stop, a);
          }));
  g.click("gfx_lookintopast_pen");
  EXPECT_EQ(minutes, 61);
  // A best time is a list of hours, minutes and seconds counted from 1, so index 1 is the hour.
  EXPECT_EQ(rt::getPath(g.record()->get("replay_time"), {"win_lookintopast", 1}), rt::Value(1));
  g.tick(0.7);
  g.click(kResultButton);
  g.tick(0.7);
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  // The hook still saw the secret track, although the record is back on "std" by now: PreClose
  // runs before the track is changed back.
  EXPECT_EQ(g.lines("ho_lookintopast.PreClose"),
            std::vector<std::string>{"ho_lookintopast.PreClose secret"});
  EXPECT_EQ(g.progress(), "std");
  EXPECT_EQ(g.flagsTrack(), "std");
  EXPECT_EQ(g.props("spr_extra_hop_time").opacity, 1);
  EXPECT_EQ(g.props("txt_extra_hop_time").text, "Best time: 1:01:05");
  EXPECT_EQ(g.extra()->get("count_timer"), rt::Value(0));
  // The timer goes back under the extras room, out of the scene that has been left.
  EXPECT_EQ(g.h.pf.scene.parent(kClockTimer), "rm_extra");
  EXPECT_FALSE(g.h.pf.timers.running(kClockTimer));
}

TEST(Replays, TheLeaveQuestionStopsTheClockNoResumesItAndYesEndsTheReplay) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.replay(true);
  g.tick(1.1);
  g.tick(10);
  const double before = g.h.pf.timers.remaining(kClockTimer);
  g.click("grm_lookintopast_arthursstudy");
  EXPECT_TRUE(g.h.pf.level.frozen());
  g.tick(30);  // the time spent asking
  EXPECT_EQ(g.h.pf.timers.remaining(kClockTimer), before);
  g.click("dialog_common_button_right");  // no
  g.tick(0.5);
  EXPECT_FALSE(g.h.pf.level.frozen());
  EXPECT_EQ(g.room(), "ho_lookintopast");
  g.tick(5);
  // The clock resumes with the answer and not when the dialog has gone, so the 0.5 seconds of
  // closing count along with the 5 after them.
  EXPECT_NEAR(g.h.pf.timers.remaining(kClockTimer), before - 5.5, 0.02);
  g.click("grm_lookintopast_arthursstudy");
  g.tick(0.5);
  g.click("dialog_common_button_left");  // yes
  EXPECT_FALSE(g.h.pf.level.frozen());
  // Leaving is handled within the click on yes: PreClose has run and the track is the story's
  // again before the room changes.
  EXPECT_EQ(g.lines("ho_lookintopast.PreClose"),
            std::vector<std::string>{"ho_lookintopast.PreClose secret"});
  EXPECT_EQ(g.progress(), "std");
  EXPECT_EQ(g.flagsTrack(), "std");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  // A replay given up counts neither as done nor as a time.
  EXPECT_EQ(g.secretEntry("win_lookintopast")->get("done"), rt::Value(0));
  EXPECT_TRUE(rt::getPath(g.record()->get("replay_time"), {"win_lookintopast"}).isNil());
}

TEST(Replays, AReplayedMinigameShowsOnlyTheInfoAndResetButtonsAndHidesThemWhenLeft) {
  ExtraGame g;
  g.enter();
  g.unlock(false);
  // Hint and skip are spied on too, so the exact list compared below would show a call to either
  // of them.
  g.spyInterface({"ButtonInfoShow", "ButtonInfoHide", "ButtonResetShow", "ButtonResetHide",
                  "ButtonHintShow", "ButtonHintHide", "ButtonSkipShow", "ButtonSkipHide"});
  g.replay(false);
  g.tick(1.1);
  EXPECT_EQ(g.room(), "mg_connections");
  EXPECT_EQ(g.lines("mg_connections.Open"), std::vector<std::string>{"mg_connections.Open first"});
  EXPECT_EQ(g.lines("interface."),
            (std::vector<std::string>{"interface.ButtonInfoShow", "interface.ButtonResetShow"}));
  // The start is noted on the secret track, where miniGameHide later finds it.
  EXPECT_EQ(g.secretEntry("win_connections")->get("start"), rt::Value(1));
  g.journal.clear();
  g.click("grm_connections_arthursstudy");
  g.tick(0.5);
  g.click("dialog_common_button_left");
  EXPECT_EQ(g.lines("mg_connections.PreClose"),
            std::vector<std::string>{"mg_connections.PreClose secret"});
  // Here the hiding comes from the minigame's PreClose, because the game was left without a win.
  EXPECT_EQ(g.lines("interface."),
            (std::vector<std::string>{"interface.ButtonInfoHide", "interface.ButtonResetHide"}));
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  EXPECT_EQ(g.progress(), "std");
  EXPECT_EQ(g.flagsTrack(), "std");
}

TEST(Replays, AWonMinigameEndsThroughTheResultDialogOnTheStoryTrack) {
  ExtraGame g;
  g.enter();
  g.unlock(false);
  g.spyInterface({"ButtonInfoHide", "ButtonResetHide"});
  g.replay(false);
  g.tick(1.1);
  // The minigame has been open for about 0.1 seconds of the tick before, so some 42.1 seconds are
  // played and stored as 42 whole ones.
  g.tick(42);
  g.journal.clear();
  g.click("spr_connections_win");
  EXPECT_EQ(g.lines("interface."),
            (std::vector<std::string>{"interface.ButtonInfoHide", "interface.ButtonResetHide"}));
  // Index 3 holds the seconds. The page shows this time as 0:42, with the minutes kept even when
  // they are zero.
  EXPECT_EQ(rt::getPath(g.record()->get("replay_time"), {"win_connections", 3}), rt::Value(42));
  g.tick(0.7);
  g.click(kResultButton);
  g.tick(0.7);
  EXPECT_EQ(g.lines("mg_connections.PreClose"),
            std::vector<std::string>{"mg_connections.PreClose secret"});
  // The journal was emptied before the win, so these two lines are the ones the win itself wrote.
  EXPECT_EQ(g.lines("interface.").size(), 2u) << "a won minigame's PreClose hides nothing";
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  EXPECT_EQ(g.progress(), "std");
  EXPECT_EQ(g.flagsTrack(), "std");
  EXPECT_EQ(g.props("txt_extra_minigame_time").text, "Best time: 0:42");
  // Story flags are untouched.
  EXPECT_TRUE(
      rt::getPath(rt::Value(progressTrack(g.record(), "std")), {"win_connections"}).isNil());
}

TEST(Replays, MiniGameShowMarksTheStartOnceAndHideAnswersOnlyForAStartedUnwonGame) {
  ExtraGame g;
  g.enter();
  g.unlock(false);
  g.replay(false);
  g.tick(1.1);
  EXPECT_FALSE(g.run("rm_extra.MiniGameShow()").truthy()) << "Open has marked it started";
  // Started and not yet won, so hiding applies; once the event is done the same call answers
  // false.
  EXPECT_TRUE(g.run("rm_extra.MiniGameHide()").truthy());
  g.run("cmn.SetEventDone('win_connections')");
  EXPECT_FALSE(g.run("rm_extra.MiniGameHide()").truthy());
  // With a name the call is about that minigame instead of the one being replayed. It has no start
  // yet, so hiding answers false and the first show answers true.
  EXPECT_FALSE(g.run("rm_extra.MiniGameHide('onedge')").truthy()) << "not started";
  EXPECT_TRUE(g.run("rm_extra.MiniGameShow('onedge')").truthy());
}

TEST(Replays, TheExtrasMusicStopsForAReplayAndTrackOneReturnsAfterIt) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.click("obj_extra_btn_music");
  // Any track but the first will do here, so that the return to track 1 can be told from a return
  // to the track chosen.
  g.click("spr_extra_music_play_3");
  g.tick(1.1);
  g.replay(true);
  // The flag drops within the click, while the sound itself is checked only after the change of
  // rooms.
  EXPECT_FALSE(g.h.rt.module("rm_menu")->get("playing_main_theme").truthy());
  g.tick(1.1);
  EXPECT_FALSE(g.playing(soundtrack(3)));
  g.click("grm_lookintopast_arthursstudy");
  g.tick(0.5);
  g.click("dialog_common_button_left");
  g.tick(1.1);
  EXPECT_TRUE(g.playing(soundtrack(1)));
  EXPECT_EQ(g.game("num_track"), rt::Value(1));
  EXPECT_TRUE(g.h.rt.module("rm_menu")->get("playing_main_theme").truthy());
}

// A replay starts silent as a level does: nothing of the extras room's or the menu's music and
// ambience plays on under the replayed scene, and nothing of the scene's under the extras room
// once the player is back.
TEST(Replays, AReplayAndTheWayBackPlayOnlyTheirOwnTracks) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.click("obj_extra_btn_music");
  g.click("spr_extra_music_play_3");
  g.tick(1.1);
  ASSERT_TRUE(g.playing(soundtrack(3)));
  // Taken before the button is pressed, so what the extras room was playing started before this
  // moment.
  const double into = g.h.pf.clock.now();
  g.replay(true);
  // Much longer than the change of rooms, so that music fading out has time to end before the
  // check.
  g.tick(30);
  ASSERT_EQ(g.run("room.GetCurrent()"), rt::Value("ho_lookintopast"));
  EXPECT_EQ(tracksLeftFrom(g.h, into), std::vector<std::string>{}) << "under the replay";
  const double back = g.h.pf.clock.now();
  g.click("grm_lookintopast_arthursstudy");
  g.tick(0.5);
  g.click("dialog_common_button_left");
  g.tick(30);
  ASSERT_EQ(g.run("room.GetCurrent()"), rt::Value("rm_extra"));
  EXPECT_EQ(tracksLeftFrom(g.h, back), std::vector<std::string>{}) << "back in the extras room";
}

TEST(Replays, TheExitGateHighlightsItselfAndShowsTheWayBackToTheExtras) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  g.replay(true);
  g.tick(1.1);
  std::vector<std::string> captions;
  // Keeps the first argument of each call, the caption's key, in place of showing a popup. It has
  // to be set before the pointer enters the gate.
  g.h.rt.module("interface")->set("PopupShow", rt::fn("PopupShow", [&](const rt::Args& a) {
                                    captions.push_back(rt::arg(a, 0).toString());
                                    return rt::Value();
                                  }));
  g.fire("grm_lookintopast_arthursstudy", pf::PointerEvent::Enter);
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DOWN").integer());
  EXPECT_EQ(captions, std::vector<std::string>{"pop_extra"});
  g.tick(0.15);
  // Half-way through a fade of about 0.3 seconds; the tolerance allows for the step at which the
  // fade is sampled.
  EXPECT_NEAR(g.props("grm_lookintopast_arthursstudy_focus").opacity, 0.5, 0.07);
  g.tick(0.2);
  EXPECT_EQ(g.props("grm_lookintopast_arthursstudy_focus").opacity, 1);
  g.fire("grm_lookintopast_arthursstudy", pf::PointerEvent::Leave);
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
}

TEST(Replays, AMissingModuleLeavesThePlayerInTheExtrasOnTheStoryTrack) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  // The fourteenth scene of the list, Rick's bag, as a build without its module.
  g.h.rt.registerModule("assets/levels/level4/ho_ricksbag/mod_ricksbag", "ho_ricksbag", nullptr);
  // The entry is unlocked, so it is the module that fails to load and not the check on the story.
  rt::ensureTable(g.record(), "playedhops")->set("win_ricksbag", 1);
  g.click("obj_extra_btn_hop");
  // The page opens on the first entry, and 13 steps to the right lead to the fourteenth.
  for (int i = 0; i < 13; ++i) g.click("spr_extra_arr_hop_right");
  g.click("obj_extra_btn_play");
  EXPECT_TRUE(g.h.logged("ho_ricksbag"));
  // The failed load must not leave the record on the replay track, where the story's progress
  // would then be written.
  EXPECT_EQ(g.progress(), "std");
  EXPECT_NE(g.flagsTrack(), "secret");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "rm_extra");
  EXPECT_EQ(g.extra()->get("count_timer"), rt::Value(0));
  // Kept off the loaded list: once the module is there, the next try loads and starts it.
  bool initialised = false;
  g.h.module("assets/levels/level4/ho_ricksbag/mod_ricksbag", "ho_ricksbag", [&](rt::Table& t) {
    // The module makes its own group, since the change of rooms needs an object of that name to go
    // to.
    g.h.pf.scene.create("ho_ricksbag", pf::ObjKind::Group, pf::roots::kRoomsHub);
    t.set("Init", rt::fn("Init", [&](const rt::Args&) {
            initialised = true;
            return rt::Value();
          }));
  });
  // The page still shows the same entry, so pressing the button again is enough.
  g.click("obj_extra_btn_play");
  EXPECT_TRUE(initialised);
  EXPECT_EQ(g.progress(), "secret");
  g.tick(1.1);
  EXPECT_EQ(g.room(), "ho_ricksbag");
}

TEST(Replays, EnteringTheRoomShowsTheBestTimeOfTheEntryOnShowLockedOrNot) {
  ExtraGame g;
  g.enter();
  g.unlock(true);
  // 0 hours, 3 minutes and 7 seconds: the hours are left out when zero and the seconds padded,
  // which gives 3:07.
  g.record()->set("replay_time", rt::newTable({{"win_lookintopast", rt::newList({0, 3, 7})}}));
  // The record was changed while the room was open, and the page reads it on entry, so the test
  // goes out to the menu and comes back.
  g.run("common.GotoRoom('rm_menu')");
  g.tick(1.1);
  g.run("common.MenuExtra()");
  g.tick(1.1);
  EXPECT_EQ(g.props("spr_extra_hop_time").opacity, 1);
  EXPECT_EQ(g.props("txt_extra_hop_time").text, "Best time: 3:07");
  EXPECT_EQ(g.props("spr_extra_hop_back").resource, "assets/levels/menu/rm_extra/ho/ho_1");
  // Another profile's record: the entry is locked and has no time.
  g.record()->set("playedhops", rt::newTable());
  g.record()->set("replay_time", rt::newTable());
  g.run("common.GotoRoom('rm_menu')");
  g.tick(1.1);
  g.run("common.MenuExtra()");
  g.tick(1.1);
  // The suffix "_a" marks the picture of a locked entry, and without a stored time its plate stays
  // transparent.
  EXPECT_EQ(g.props("spr_extra_hop_back").resource, "assets/levels/menu/rm_extra/ho/ho_1_a");
  EXPECT_EQ(g.props("spr_extra_hop_time").opacity, 0);
}

}  // namespace
}  // namespace qv::test
