// The guards' room entered directly on saved profiles: its first entry, the table soccer and the
// vending machine emptied in either order, the figurine, the disk's playback, the monitors' saved
// middle states, printing, the close-up items' markers, and live play against what a fresh game
// rebuilds from the profile.
#include <algorithm>

#include "guards_fixture.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kMusic = "assets/levels/common/audio/aud_detective_1_mus";
constexpr const char* kSfx = "assets/levels/level1/audio/sfx/";

// Completes the path of one of the level's own effects; the take sound and the music lie in the
// common folder and are spelled out above.
std::string sfx(const std::string& name) {
  return kSfx + name;
}

const Strings kZones = {"zz_tablesoccer", "zz_vendingmachine", "zz_monitors"};

TEST_F(GuardsTest, TheFirstEntryRunsItsBeatOnceAndTakesZedizaFromTheSubway) {
  // Even an empty list flags the car park's opening, so the room's own first entry is what plays
  // live here.
  replay({});
  EXPECT_TRUE(isDone("opn_guardsroom"));
  EXPECT_EQ(countOf(h->soundsPlayed(), kMusic), 1);
  EXPECT_TRUE(textShown(*h, "guardsroom_open"));
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_guardsroom [1,0,2,0,2]"), map.end());
  const Strings minis = miniatureState(*h);
  for (const char* line : {"miniature rm_subway 4", "miniature rm_guardsroom 2"})
    EXPECT_NE(std::find(minis.begin(), minis.end(), line), minis.end()) << line;
  // Zediza's removal waits for the subway, and is saved with the flag for the next level load.
  const auto pending = h->game.core().common.events.pending();
  EXPECT_NE(
      std::find(pending.begin(), pending.end(), EventQueue::Pending{"opn_guardsroom", "rm_subway"}),
      pending.end());
  // The flag set by the first entry is in the profile now, so the same room entered again must
  // stay silent, show no line and leave input free.
  reload();
  EXPECT_EQ(countOf(h->soundsPlayed(), kMusic), 0);
  EXPECT_FALSE(textShown(*h, "guardsroom_open"));
  EXPECT_FALSE(h->locked());
}

TEST_F(GuardsTest, AZoneClosesWithTheSecondOfItsTwoPickUpsInEitherOrder) {
  struct Take {
    // The handler is called by name, and the two flags describe the room once that take has
    // settled. The zone and its gate go together: the first of two takes leaves both, the last
    // removes both.
    const char* handler;
    bool zoneOpen;  // after the take
    bool gate;      // the zone's gate still in the room
  };
  struct Case {
    const char* name;
    Strings profile;
    const char* zone;
    const char* gate;
    std::vector<Take> takes;
  };
  const Strings machinePaid = plus(kDollarIn, {"win_vendingmachine"});
  const Case cases[] = {
      {"the disk takes the notebook with it",
       kGoalScored,
       "zz_tablesoccer",
       "gzz_guardsroom_tablesoccer",
       {{"get_disk", false, false}}},
      {"the notebook first",
       kGoalScored,
       "zz_tablesoccer",
       "gzz_guardsroom_tablesoccer",
       {{"get_notebook", true, true}, {"get_disk", false, false}}},
      // The thumb is left in the machine both times.
      {"the seeds first",
       machinePaid,
       "zz_vendingmachine",
       "gzz_guardsroom_vendingmachine",
       {{"get_seeds", true, true}, {"get_hook", false, false}}},
      {"the hook first",
       machinePaid,
       "zz_vendingmachine",
       "gzz_guardsroom_vendingmachine",
       {{"get_hook", true, true}, {"get_seeds", false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory before each replay keeps the events saved by one case out of the next one's
    // profile.
    dir = std::make_unique<TempDir>();
    replay(c.profile);
    openZone(*h, c.zone);
    for (const auto& t : c.takes) {
      SCOPED_TRACE(t.handler);
      call(t.handler);
      settle(*h);
      // Compares two truths: whether the case's zone is still the current one, and whether it
      // should be.
      EXPECT_EQ(currentZone(*h) == c.zone, t.zoneOpen);
      EXPECT_EQ(exists(c.gate), t.gate);
    }
    // One take sound is expected for each handler called, not for each item gained: the disk that
    // brings the notebook along sounds once, the two separate takes sound twice.
    EXPECT_EQ(countOf(sounds.fresh(*h), kTake), static_cast<int>(c.takes.size()));
    EXPECT_FALSE(h->locked());
  }
  // Both pick-ups of each zone were taken, and each once.
  EXPECT_TRUE(inBar(*h, "inv_seeds"));
  // The game left after the loop is that of the last case, the hook first, so these checks and the
  // map line below speak for that profile.
  EXPECT_TRUE(inBar(*h, "inv_hook"));
  EXPECT_FALSE(isDone("get_handfinger1"));
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_guardsroom [1,1,0,0,2]"), map.end());
}

TEST_F(GuardsTest, TheSoccerFigurineTakesTheMatchesFirstWhenTheyAreStillThere) {
  for (const bool matchesLeft : {true, false}) {
    SCOPED_TRACE(matchesLeft ? "matches left" : "matches taken");
    dir = std::make_unique<TempDir>();
    // The first profile leaves out get_matches, so using the figurine has to take the matches
    // itself. Both cases must end in the same state and differ only in the take sound, heard once
    // or not at all.
    replay(matchesLeft ? plus(kEntered, {"get_soccerfigurine"}) : kFigurineBrought);
    give("inv_soccerfigurine");
    // The gate opens the zone and leaves the figurine in the bar.
    dropFromBar(*h, "inv_soccerfigurine", "gzz_guardsroom_tablesoccer");
    ASSERT_EQ(currentZone(*h), "zz_tablesoccer");
    EXPECT_TRUE(inBar(*h, "inv_soccerfigurine"));
    // Throws away what was heard while the gate opened the zone, so that the counts below belong
    // to the second drop alone.
    sounds.fresh(*h);
    dropFromBar(*h, "inv_soccerfigurine", "obj_tablesoccer_use_soccerfigurine");
    const Strings heard = sounds.fresh(*h);
    EXPECT_EQ(countOf(heard, kTake), matchesLeft ? 1 : 0);
    EXPECT_EQ(countOf(heard, sfx("aud_use_soccerfigurine")), 1);
    EXPECT_TRUE(isDone("use_soccerfigurine"));
    EXPECT_TRUE(isDone("get_matches"));
    EXPECT_TRUE(inBar(*h, "inv_matches"));
    EXPECT_FALSE(inBar(*h, "inv_soccerfigurine"));
    EXPECT_FALSE(exists("gfx_tablesoccer_matches"));
    EXPECT_TRUE(h->props("obj_tablesoccer_clk_pullhandle").input);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(GuardsTest, TheDiskPlaysTheThreeRecordingsWithInputLockedUntilTheCopyDialog) {
  replay(plus(kGoalScored, {"get_disk", "get_notebook"}));
  openZone(*h, "zz_monitors");
  h->run("int_blackbartext.Hide()");
  settle(*h);
  sounds.fresh(*h);
  // The drag is not settled, because the loop below steps through the playback itself and watches
  // the lock on the way.
  ASSERT_TRUE(h->hp.pointer().drag("inv_disk", "obj_monitors_use_disk"));
  double at[3] = {-1, -1, -1};
  double unlockedAt = -1;
  double t = 0;
  // Ends at the first step that finds input free, or after 12 s, which leaves unlockedAt at -1 and
  // fails the assertion below. The time noted is the one before the step: a sound heard in the
  // very first tick counts as 0, one in the second as 0.05.
  for (; t < 12 && unlockedAt < 0; t += 0.05) {
    h->tick(0.05);
    // This list keeps growing and is not used up by reading, unlike sounds.fresh, so each
    // recording can be looked for at every step and its first appearance noted.
    const Strings all = h->soundsPlayed();
    for (int n = 0; n < 3; ++n)
      if (at[n] < 0 && countOf(all, sfx("aud_zz_monitors_" + std::to_string(n + 1))) == 1)
        at[n] = t;
    if (!h->locked()) {
      unlockedAt = t;
    } else {
      // The event may be flagged only as input comes free. Flagged earlier, a profile saved during
      // the playback would already count the recordings as played.
      EXPECT_FALSE(isDone("use_disk")) << "at " << t;
    }
  }
  ASSERT_GT(unlockedAt, 0) << "input stays locked";
  // Each recording starts after the one before has played (1.2 s) and the next has faded in.
  EXPECT_GT(at[0], 0);
  // The bound of 1.4 s is the 1.2 s of playing plus 0.2 s of the fade, so a recording that starts
  // right at the end of the one before fails. One never heard stays at -1 and fails these
  // comparisons too.
  EXPECT_GT(at[1] - at[0], 1.4);
  EXPECT_GT(at[2] - at[1], 1.4);
  EXPECT_GT(unlockedAt, at[2] + 1.2);
  EXPECT_TRUE(isDone("use_disk"));
  EXPECT_TRUE(textShown(*h, "monitors_after_video"));
  EXPECT_EQ(h->props("anm_monitors_dialogscreen_copying").opacity, 1);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(h->props("spr_monitors_screen_reddot" + std::to_string(n)).opacity, 1) << n;
  EXPECT_FALSE(inBar(*h, "inv_disk"));
}

TEST_F(GuardsTest, TheMonitorsSavedHalfWayAreRebuiltAsPlayed) {
  // Recordings played, not printed: the copy dialog on the screen, taking input.
  replay(kDiskIn);
  // Nothing is played in this test: whatever the zone shows has to come from the events in the
  // profile.
  openZone(*h, "zz_monitors");
  EXPECT_FALSE(exists("txt_monitors_screen_nodisk"));
  EXPECT_FALSE(exists("obj_monitors_use_disk"));
  EXPECT_TRUE(h->props("obj_monitors_screen_dialogscr").input);
  EXPECT_EQ(h->props("anm_monitors_dialogscreen_copying").opacity, 1);
  for (int n = 1; n <= 3; ++n) {
    const std::string video = "anm_monitors_video" + std::to_string(n);
    EXPECT_GE(h->props(video).frame, 11) << video << " at its last frame";
    EXPECT_EQ(h->props("obj_monitors_screen_record" + std::to_string(n)).opacity, 1);
  }
  EXPECT_TRUE(exists("obj_monitors_clk_printscreen"));

  // Printed, not taken: the printer in view, the printout ready, the cameras named.
  dir = std::make_unique<TempDir>();
  replay(kPrinted);
  openZone(*h, "zz_monitors");
  // The same height at which the slide ends when the printing is played live, so the rebuilt zone
  // and the played one agree.
  EXPECT_EQ(h->props("obj_monitors_layer1").y, -155);
  EXPECT_TRUE(h->props("gfx_monitors_clues2").active);
  EXPECT_TRUE(h->props("anm_monitors_printer").input);
  EXPECT_EQ(h->hp.scene().parent("obj_monitors_clues2"), "anm_monitors_printer");
  EXPECT_EQ(h->props("obj_monitors_screen2").opacity, 1);
  // The camera screen can be seen but not used yet; it takes input only once the printout has been
  // taken.
  EXPECT_FALSE(h->props("obj_monitors_screen2").input);
  const std::string caption = h->pf.strings.get("str_monitors_camera");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(h->props("txt_monitors_camera" + std::to_string(n) + "_text").text,
              caption + " " + std::to_string(n));
  EXPECT_FALSE(exists("obj_monitors_screen1"));
}

TEST_F(GuardsTest, PrintingBringsThePrinterIntoViewAndTheTakeSlidesTheScreensBack) {
  replay(kDiskIn);
  openZone(*h, "zz_monitors");
  call("clk_printscreen");
  // Stops inside the slide, which runs from 144 down to -155. A height strictly between the two
  // shows that the layer moves there and does not jump, and input has to be locked meanwhile.
  h->tick(0.25);
  EXPECT_TRUE(h->locked());
  const double halfway = h->props("obj_monitors_layer1").y;
  EXPECT_LT(halfway, 144);
  EXPECT_GT(halfway, -155);
  settle(*h);
  EXPECT_TRUE(isDone("clk_printscreen"));
  EXPECT_EQ(h->props("obj_monitors_layer1").y, -155);
  EXPECT_FALSE(h->locked());
  call("get_clues2");
  // The way back is checked in the middle as well: the lock must hold until the screens are at 144
  // again.
  h->tick(0.25);
  EXPECT_TRUE(h->locked());
  settle(*h);
  EXPECT_EQ(h->props("obj_monitors_layer1").y, 144);
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(textShown(*h, "monitors_cameras"));
  EXPECT_TRUE(h->props("obj_monitors_screen2").input);
  EXPECT_TRUE(inBar(*h, "inv_clues"));
  // Taking the printout does not close the zone, since the camera switches are still to be played
  // in it.
  EXPECT_EQ(currentZone(*h), "zz_monitors");
}

// Each case differs in what the profile already holds. The thumb lights its marker only after
// get_handfinger2, the second clue only after get_clues1 and get_clues3, and the hook needs no
// other part.
TEST_F(GuardsTest, ACloseUpItemsMarkerLightsOnlyWithAllItsParts) {
  struct Case {
    const char* name;
    Strings profile;
    const char* zone;
    const char* handler;
    const char* marker;
    bool lit;
  };
  const Strings machinePaid = plus(kDollarIn, {"win_vendingmachine"});
  const Case cases[] = {
      {"the thumb alone", kEntered, "zz_vendingmachine", "get_thumb", "inv_brokenarm_star_light",
       false},
      {"the thumb after the middle finger", plus(kEntered, {"get_handfinger2"}),
       "zz_vendingmachine", "get_thumb", "inv_brokenarm_star_light", true},
      {"the second clue alone", kPrinted, "zz_monitors", "get_clues2", "inv_folder_star_light",
       false},
      {"the second clue after the others", plus(kPrinted, {"get_clues1", "get_clues3"}),
       "zz_monitors", "get_clues2", "inv_folder_star_light", true},
      {"the hook", machinePaid, "zz_vendingmachine", "get_hook", "inv_stick_star_light", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    replay(c.profile);
    openZone(*h, c.zone);
    // The marker must be dark before the take, so that a lit one afterwards is the work of this
    // handler and not of the rebuilt profile.
    EXPECT_EQ(h->props(c.marker).opacity, 0);
    call(c.handler);
    settle(*h);
    EXPECT_EQ(h->props(c.marker).opacity, c.lit ? 1 : 0);
  }
}

TEST_F(GuardsTest, TheTouchesNameWhatTheSpotStillNeeds) {
  // One profile serves all three cases, as a touch is expected only to show its text. Each case
  // closes its zone again before the next one opens.
  replay(kEntered);
  struct Case {
    const char* zone;
    const char* handler;
    const char* text;
  };
  const Case cases[] = {
      {"zz_vendingmachine", "touch_vendingmachine", "obj_vendingmachine_use_dollar"},
      {"zz_monitors", "touch_monitors_drive", "obj_monitors_use_disk"},
      {"zz_tablesoccer", "touch_tablesoccer_handle", "obj_tablesoccer_use_soccerfigurine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    openZone(*h, c.zone);
    call(c.handler);
    // Read straight after the call with no tick between, so the handler itself has to take the
    // lock; settling must then release it.
    EXPECT_TRUE(h->locked());
    settle(*h);
    EXPECT_FALSE(h->locked());
    EXPECT_TRUE(textShown(*h, c.text));
    closeZone(*h);
  }
}

// The level's state without the gates' highlights, which glow on loops of their own, and the
// camera screen's pictures: the camera shown is chosen anew at every level load, not saved.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, level1::guardsroom::kRoom, kZones);
  std::erase_if(out, [](const std::string& line) {
    // The space after _focus makes the match end with the object's name. The camera pictures and
    // the door are matched only at the start of a line, so a line that merely mentions them
    // further on is kept.
    return line.find("_focus ") != line.npos || line.find("spr_monitors_screen2_camera") == 0 ||
           line.find("anm_monitors_screen2_door") == 0;
  });
  return out;
}

TEST_F(GuardsTest, PlayedLiveTheRoomIsWhatTheSavedProfileRebuilds) {
  // The profile stops short of using the figurine and the dollar; everything after that is played
  // through handlers and drags, in one game without a reload.
  replay(plus(kFigurineBrought, {"get_dollar"}));
  give("inv_soccerfigurine");
  openZone(*h, "zz_tablesoccer");
  dropFromBar(*h, "inv_soccerfigurine", "obj_tablesoccer_use_soccerfigurine");
  call("clk_pullhandle");
  settle(*h);
  call("get_disk");
  settle(*h);
  openZone(*h, "zz_monitors");
  dropFromBar(*h, "inv_disk", "obj_monitors_use_disk");
  call("clk_printscreen");
  settle(*h);
  call("get_clues2");
  settle(*h);
  // The switches start as 1, 1, 1 and each call turns one to 0, so the third call wins. The win
  // closes the zone by itself, which is why no closeZone follows.
  for (int i = 1; i <= 3; ++i) {
    call("zz_monitors.ClickButton(" + std::to_string(i) + ")");
    settle(*h);
  }
  // The eye of Horus is left in the zone: the gate stays for it.
  ASSERT_EQ(currentZone(*h), "");
  ASSERT_TRUE(exists("gzz_guardsroom_monitors"));
  openZone(*h, "zz_vendingmachine");
  dropFromBar(*h, "inv_dollar", "obj_vendingmachine_use_dollar");
  call("zz_vendingmachine.ClickCode(7)");
  settle(*h);
  call("zz_vendingmachine.ClickCode(2)");
  settle(*h);
  call("get_seeds");
  settle(*h);
  // The second of the machine's two pick-ups closes the zone, just as the third switch did at the
  // monitors.
  call("get_hook");
  settle(*h);
  ASSERT_EQ(currentZone(*h), "");
  // Away from the gates, so that no highlight is left lit by the pointer.
  h->hp.pointer().move(512, 20);
  settle(*h);
  // Has to be read before the reload, which puts a newly built game in place of the played one.
  const Strings live = steadyState(*h);
  reload();
  // Comparing the differences with an empty list makes a failure print the lines that differ. Such
  // a line points to a step whose live effect and whose rebuilding from the profile have drifted
  // apart.
  EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
}

TEST_F(GuardsTest, TheStandInHoldsEveryObjectTheRoomNames) {
  replay({});
  const kit::RoomView view(level1::guardsroom::declaration());
  // Zediza's subway figure lies in that room's layout; the close-up markers in the inventory's.
  const Strings elsewhere = {"obj_subway_zediza_bbt_1", "obj_subway_zediza",
                             "inv_brokenarm_star_light", "inv_folder_star_light",
                             "inv_stick_star_light"};
  // An empty result means that every name was accounted for. Names listed in elsewhere are the
  // exceptions, so an object the room borrows from another layout belongs in that list.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, elsewhere), Strings{});
}

}  // namespace
}  // namespace qv::test
