// The subway entered directly on saved profiles: each entry set up by the progress it finds, the
// token and the power, the turnstile's and the booth's zone ends, the old carriage's repairs,
// the semaphore, the offerings, the lamps, the chapter end, and live play against what a fresh
// game rebuilds from the profile.
#include <algorithm>
#include <array>
#include <functional>

#include "levels/level1/rm_subway/oldcarriage.h"
#include "levels/level1/rm_subway/rm_subway.h"
#include "shared/saved_state.h"
#include "subway_fixture.h"
#include "support/game_entry.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kSfx = "assets/levels/level1/audio/sfx/";
constexpr const char* kOutroMusic = "assets/levels/level1/audio/mus/aud_vid_lvl1outro_mus";
constexpr const char* kOutroVoice = "assets/levels/level1/audio/voc/aud_vid_lvl1outro_voc";
// Checks both for and against the chapter switch look for this text in the log. In the mirror test
// the later positive check shows that the wording still matches, so the earlier "not yet logged"
// means something.
constexpr const char* kSwitchLine =
    "common.LevelSwitch: after this callback the framework restarts with "
    "common.Start('level2','2');";

std::string sfx(const std::string& name) {
  return kSfx + name;
}

// Reads one field from the "common" table of the "std" track in the saved profile, not from the
// running game. A missing track or table gives an empty string, so the caller gets a failed
// comparison instead of a null dereference.
std::string recordField(Harness& h, const char* key) {
  auto track = progressTrack(h.pf.profiles.record(), "std");
  auto common = track ? track->get("common").table() : nullptr;
  return common ? common->get(key).toString() : "";
}

class Subway : public SubwayTest {
 protected:
  // The switch has to show up in the log and also in the saved record, whose chapter and current
  // room must already point to chapter 2. Call it only once the outro has had time to end, since
  // the switch waits for the video.
  void expectChapterSwitch() {
    EXPECT_TRUE(h->logged(kSwitchLine));
    EXPECT_EQ(recordField(*h, "chapter"), "level2");
    EXPECT_TRUE(atChapter2sStart(recordField(*h, "currentroom"))) << recordField(*h, "currentroom");
  }
  // The outro asked for, with its music and its voice.
  bool outroPlayed() const {
    // Both counts must be exactly one, so an outro started twice reads as not played. It is polled
    // in loops and then asserted again, which works because reading the list of played sounds does
    // not use it up.
    const Strings s = h->soundsPlayed();
    return count(s, kOutroMusic) == 1 && count(s, kOutroVoice) == 1;
  }
};

// Both declarations are checked against the same started game. The expected result is an empty
// list, so a failure prints whatever the check returned.
TEST_F(Subway, TheStandInHoldsWhatTheRoomNamesAndBindsOnlyItsHandlers) {
  start(kBeforeSubway);
  // The collector's edition's eye and bonus object are taken out of the standard edition.
  for (const auto& decl : {level1::subway::declaration(), level1::subway::oldCarriageWinDecl()})
    EXPECT_EQ(
        kit::checkStandIn(h->game.ctx(), kit::RoomView(decl), {"spr_col_eye_5", "obj_bonus_5"}),
        Strings{});
}

TEST_F(Subway, EachEntryIsSetUpByTheProgressItFinds) {
  struct Case {
    const char* name;
    Strings flags;
    bool scare;          // Zediza's scare and her first talk play
    const char* marker;  // the dialogue group that refuses drops after the entry
    bool drawing;        // Zediza draws the pentagram
    bool outro;          // the outro and the switch to chapter 2
  };
  // The rows follow the progress of the room. The marker is set in the first two and empty from
  // the textbook on. Only the tablet row draws the pentagram, and only the mirror row goes
  // straight to the outro.
  const Case cases[] = {
      {"first entry", kBeforeSubway, true, level1::subway::kDialog, false, false},
      {"Zediza waits", kZedizaWaits, false, level1::subway::kDialog, false, false},
      {"the textbook taken", kTextbookTaken, false, "", false, false},
      {"the tablet solved", kTabletSolved, false, "", true, false},
      {"the mirror used", plus(kMirrorHeld, {"use_mysteriousmirror"}), false, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.flags);
    // Entered with the bare command and then stepped by hand, so that the outro row can be read
    // part of the way through.
    h->run("cmn.GotoRoom('rm_subway')");
    // The outro's end switches to chapter 2, which rebuilds the level: read what comes before.
    for (int i = 0; i < 100 && c.outro && !outroPlayed(); ++i) h->tick(0.1);
    if (c.outro) {
      // The loop above also gives up after 100 steps of 0.1 s, that is 10 s, so the condition is
      // asserted again here to tell success from running out of time.
      EXPECT_TRUE(outroPlayed());
      EXPECT_EQ(h->props(level1::subway::kRoom).tint, (pf::Color{0, 0, 0}));
      EXPECT_EQ(h->props("vid_fullscreen_video").resource,
                "assets/levels/level1/rm_subway/vid_lvl1outro");
      // Lets the outro run to its end. The checks further down read this room's state, which the
      // switch has replaced by then, so this row stops after the chapter check.
      idle();
      expectChapterSwitch();
      continue;
    }
    idle();
    // Taken once into a local, because the counts below must all look at the same list of sounds.
    const Strings sounds = newSounds();
    // Rows without the scare must give a count of zero, so a scare replayed on a later entry fails
    // here.
    EXPECT_EQ(count(sounds, sfx("aud_rm_subway_scare")), c.scare ? 1 : 0);
    EXPECT_EQ(count(sounds, sfx("aud_rm_subway_pentagram_draw")), c.drawing ? 1 : 0);
    EXPECT_FALSE(locked());
    EXPECT_TRUE(done("opn_subway"));
    EXPECT_EQ(currentDialog(), c.marker);
    EXPECT_EQ(count(sounds, "assets/levels/level1/audio/env/aud_rm_subway_env"), 1);
    if (c.scare) {
      EXPECT_TRUE(h->props("spr_character_dialog_skip").visible);
    }
    if (c.drawing) {
      // By now the drawing has played out: its animation is gone, the standing Zediza is back at
      // full opacity and the ritual place accepts input.
      EXPECT_TRUE(done("opn_subwayaftertablet"));
      EXPECT_FALSE(exists("anm_subway_zediza_drawing"));
      EXPECT_TRUE(takesInput(level1::subway::kRitualPlaceGate));
      EXPECT_EQ(opacity("anm_subway_zediza"), 1);
    }
  }
}

// The marker refuses drops while it is set, so one left behind on leaving would carry that refusal
// into the next room. The second entry shows that it is worked out again from progress and not
// lost for good.
TEST_F(Subway, LeavingClearsTheMarkerAndTheNextEntrySetsItAgain) {
  start(plus(kZedizaWaits, {"use_zedizasbracelet"}));
  enter();
  EXPECT_EQ(currentDialog(), level1::subway::kDialog);
  // After the bracelet she stands in her second pose with the textbook held out.
  EXPECT_EQ(h->hp.scene().parent("spr_subway_historytextbook"), "obj_subway_historytextbook");
  EXPECT_TRUE(takesInput("anm_subway_dialog_zediza2_body_2"));
  EXPECT_FALSE(exists("anm_subway_dialog_zediza2_body"));
  enter("rm_neargallery");
  EXPECT_EQ(currentDialog(), "");
  enter();
  EXPECT_EQ(currentDialog(), level1::subway::kDialog);
}

// The same steps are run with and without the power. In both runs the token opens the zone, and
// only the drop on the inner place depends on the power.
TEST_F(Subway, TheTokenOpensTheTurnstileButTurnsItOnlyWithThePower) {
  for (bool powered : {false, true}) {
    SCOPED_TRACE(powered ? "powered" : "unpowered");
    start(powered ? kPowered : kTextbookTaken);
    enter();
    give("inv_token");
    // This drop only opens the zone. The token stays in the bar and is dragged a second time, to
    // its place inside.
    drop("inv_token", level1::subway::kTurnstileGate);
    EXPECT_EQ(zone(), level1::subway::kTurnstile);
    // Before the coin the items past the turnstile take no click.
    click("spr_turnstile_magnifier");
    EXPECT_FALSE(done("get_magnifier"));
    h->run("int_blackbartext.Hide()");
    // A bare pointer drag without idle(), so that the powered run can be looked at half a second
    // into the coin sequence.
    EXPECT_TRUE(h->hp.pointer().drag("inv_token", "obj_turnstile_use_token"));
    if (!powered) {
      idle();
      // The refusal counts as one wrong use and costs nothing: the token stays in the bar and
      // use_token stays unset, so the player can come back once there is power.
      EXPECT_EQ(wrongUses(), 1);
      EXPECT_TRUE(inBar("inv_token"));
      EXPECT_FALSE(done("use_token"));
      continue;
    }
    h->tick(0.5);
    // Midway through the sequence the token has left the bar, but its event is not set yet. Input
    // is locked for that stretch, so nothing else can be clicked between the two.
    EXPECT_TRUE(locked());
    EXPECT_FALSE(done("use_token")) << "set only when the coin sequence ends";
    EXPECT_FALSE(inBar("inv_token"));
    idle();
    EXPECT_TRUE(done("use_token"));
    EXPECT_EQ(count(newSounds(), sfx("aud_use_token")), 1);
    // The same click that did nothing before the coin now takes the magnifier, so it was the
    // missing coin that blocked it.
    click("spr_turnstile_magnifier");
    EXPECT_TRUE(done("get_magnifier"));
  }
}

TEST_F(Subway, TheTurnstilesGateGoesWithTheLastOfItsThreeTakes) {
  // The shoe taken after the line takes the magnifier along, with its one take sound.
  struct Case {
    std::array<const char*, 3> order;
    int clicks;  // the take that ends the zone
  };
  // All six orders of the three takes. With line, shoe, magnifier the second click brings the
  // magnifier along, so the zone ends after 2 clicks and the third name goes unused. With shoe,
  // line, magnifier the shoe comes before the line, nothing is brought along and 3 clicks are
  // needed.
  const Case cases[] = {
      {{"magnifier", "line", "shoe"}, 3}, {{"magnifier", "shoe", "line"}, 3},
      {{"line", "magnifier", "shoe"}, 3}, {{"line", "shoe", "magnifier"}, 2},
      {{"shoe", "magnifier", "line"}, 3}, {{"shoe", "line", "magnifier"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.order[0]) + " " + c.order[1] + " " + c.order[2]);
    start(plus(kPowered, {"use_token"}));
    enter();
    openZone(level1::subway::kTurnstile);
    for (int i = 0; i < c.clicks; ++i) {
      // Checked before each click, so a gate removed one take too early fails on the next pass.
      EXPECT_TRUE(exists(level1::subway::kTurnstileGate));
      // The result is dropped on purpose: it clears earlier sounds, so the count below covers this
      // click alone. Even the click that takes two items may give only one take sound.
      newSounds();
      click(std::string("spr_turnstile_") + c.order[static_cast<std::size_t>(i)]);
      EXPECT_EQ(count(newSounds(), kTake), 1);
    }
    for (const char* item : {"inv_magnifier", "inv_line", "inv_shoe"}) EXPECT_TRUE(inBar(item));
    EXPECT_FALSE(exists(level1::subway::kTurnstileGate));
    EXPECT_EQ(zone(), "");
  }
}

// The last take ends the zone in both halves, but the gate fares differently. In the first half it
// stays in the scene, hidden and inactive; in the second, where the profile already holds
// win_oldcarriage, it is removed.
TEST_F(Subway, TheBoothKeepsItsGateWhileTheDiademLiesInside) {
  start(kBoxOut);
  enter();
  openZone(level1::subway::kBooth);
  click("spr_booth_enginepart");
  EXPECT_TRUE(done("get_enginepart"));
  EXPECT_EQ(zone(), level1::subway::kBooth) << "the diadem is still to be taken";
  EXPECT_EQ(opacity(level1::subway::kBoothGate), 1);
  click("spr_booth_ancientdiadem");
  EXPECT_EQ(zone(), "");
  // Ended by the last take: hidden, not deleted.
  ASSERT_TRUE(exists(level1::subway::kBoothGate));
  EXPECT_EQ(opacity(level1::subway::kBoothGate), 0);
  EXPECT_FALSE(h->props(level1::subway::kBoothGate).active);

  // The carriage gone with the diadem still inside: the gate stays until the diadem's take.
  start(plus(kBoxOut, {"get_enginepart", "use_bulb", "use_fuel", "use_enginepart", "get_stick",
                       "win_oldcarriage"}));
  enter();
  ASSERT_TRUE(exists(level1::subway::kBoothGate));
  EXPECT_TRUE(h->props(level1::subway::kBoothGate).active);
  openZone(level1::subway::kBooth);
  click("spr_booth_ancientdiadem");
  EXPECT_EQ(zone(), "");
  // Removed this time, unlike the first half, because the carriage no longer needs the booth's
  // gate to be kept.
  EXPECT_FALSE(exists(level1::subway::kBoothGate));
}

TEST_F(Subway, FuelAndEnginePartWaitForTheBulbAndTheSecondMakesThePanelPlayable) {
  start(plus(kPowered, {"get_bulb", "get_enginepart"}));
  enter();
  for (const char* item : {"inv_fuel", "inv_enginepart", "inv_bulb"}) give(item);
  // Any of the carriage's items would do to open the zone; the fuel is not used up by it and is
  // dropped again below.
  drop("inv_fuel", "gzz_subway_oldcarriage");
  EXPECT_EQ(zone(), "zz_oldcarriage");
  // In the dark the places are not there yet.
  for (auto [item, place] : {std::pair{"inv_fuel", "obj_oldcarriage_use_fuel"},
                             std::pair{"inv_enginepart", "obj_oldcarriage_use_enginepart"}}) {
    h->run("int_blackbartext.Hide()");
    // The drag's return value is left unchecked because there is no place to receive the item. The
    // proof is that the item is still in the bar and its event unset.
    h->hp.pointer().drag(item, place);
    idle();
    EXPECT_TRUE(inBar(item));
  }
  EXPECT_FALSE(done("use_fuel"));
  EXPECT_FALSE(done("use_enginepart"));
  // The bulb ends the dark: the dark backdrop is removed and the stick becomes visible.
  drop("inv_bulb", "obj_oldcarriage_use_bulb");
  EXPECT_TRUE(done("use_bulb"));
  EXPECT_FALSE(exists("spr_oldcarriage_back2"));
  EXPECT_EQ(opacity("spr_oldcarriage_stick"), 1);
  // The fuel takes the stick first, with its take sound, then pours.
  newSounds();
  drop("inv_fuel", "obj_oldcarriage_use_fuel");
  const Strings sounds = newSounds();
  EXPECT_TRUE(done("get_stick"));
  EXPECT_TRUE(inBar("inv_stick"));
  // A sound that is missing gives end(). A missing pour would then sit at the list's full length
  // and fail the comparison by itself, but a missing take would pass it, so the assertion after it
  // is needed as well.
  const auto take = std::find(sounds.begin(), sounds.end(), kTake);
  const auto pour = std::find(sounds.begin(), sounds.end(), sfx("aud_use_fuel"));
  EXPECT_LT(pour - sounds.begin(), take - sounds.begin()) << "the fuel's drop sounds first";
  ASSERT_NE(take, sounds.end());
  // With the bulb and the fuel in, the panel's event must still not have started; it waits for the
  // engine part.
  EXPECT_FALSE(h->rt.call("cmn", "IsEventStart", {"win_oldcarriage"}).truthy());
  EXPECT_FALSE(takesInput("obj_oldcarriage_minigame"));
  drop("inv_enginepart", "obj_oldcarriage_use_enginepart");
  EXPECT_TRUE(done("use_enginepart"));
  EXPECT_TRUE(h->rt.call("cmn", "IsEventStart", {"win_oldcarriage"}).truthy());
  EXPECT_TRUE(takesInput("obj_oldcarriage_minigame"));
  EXPECT_FALSE(exists("obj_oldcarriage_need_fixing_bbt"));
  // The last repair does not end the zone, since the panel inside it has only now become playable.
  EXPECT_EQ(zone(), "zz_oldcarriage");
}

// The reverse order of the test above. The stick is already taken in this profile, so the fuel has
// only its own work to do.
TEST_F(Subway, TheEnginePartFirstLeavesThePanelToTheFuel) {
  start(plus(kBulbIn, {"get_enginepart", "get_stick"}));
  enter();
  give("inv_enginepart");
  give("inv_fuel");
  drop("inv_enginepart", "gzz_subway_oldcarriage");
  drop("inv_enginepart", "obj_oldcarriage_use_enginepart");
  // One repair is not enough: the object that says the carriage needs fixing stays until the
  // second is in.
  EXPECT_TRUE(exists("obj_oldcarriage_need_fixing_bbt"));
  EXPECT_FALSE(h->rt.call("cmn", "IsEventStart", {"win_oldcarriage"}).truthy());
  drop("inv_fuel", "obj_oldcarriage_use_fuel");
  EXPECT_TRUE(h->rt.call("cmn", "IsEventStart", {"win_oldcarriage"}).truthy());
  EXPECT_FALSE(exists("obj_oldcarriage_need_fixing_bbt"));
}

TEST_F(Subway, TheShoeSwitchesTheSemaphoreOffFirstAndTheSwitchStaysOnInMemory) {
  start(plus(kTextbookTaken, {"use_token", "get_shoe"}));
  enter();
  give("inv_shoe");
  openZone(level1::subway::kSemaphore);
  click("obj_semaphore_clk_semaphoreswitch");
  EXPECT_EQ(opacity("anm_semaphore_bulb_light"), 1);
  EXPECT_EQ(opacity("spr_subway_semaphore_light_red"), 1);
  h->run("int_blackbartext.Hide()");
  ASSERT_TRUE(h->hp.pointer().drag("inv_shoe", "obj_semaphore_use_shoe"));
  // A short step, so the checks fall between the switch going off and the door's own sequence
  // starting.
  h->tick(0.2);
  // The switch goes off before the door opens.
  EXPECT_LT(h->props("spr_semaphore_tumbler").angle, 0.25);
  EXPECT_NE(h->props("anm_semaphore_door").sequence, "func_shoes_use");
  idle();
  EXPECT_TRUE(done("use_shoe"));
  EXPECT_EQ(h->props("anm_semaphore_door").sequence, "func_shoes_use");
  EXPECT_TRUE(takesInput("obj_semaphore_clk_unscrewbulb"));
  // The room still counts the switch as on: its light comes back at the next entry.
  h->run("common.CloseSubRoom()");
  idle();
  h->run("int_blackbartext.Hide()");
  // The light is put out by hand, so the full opacity read after coming back can only have been
  // set by the new entry.
  h->hp.scene().set("spr_subway_semaphore_light_red", rt::Table{{"opacity", 0}});
  enter("rm_neargallery");
  enter();
  EXPECT_EQ(opacity("spr_subway_semaphore_light_red"), 1);
}

TEST_F(Subway, TheBulbIsUnscrewedAndTakenAtOnceEndingTheZone) {
  // The metal brush is already taken here, which leaves the bulb as the zone's last take.
  start(plus(kTextbookTaken, {"use_token", "get_shoe", "use_shoe", "get_metalbrush"}));
  enter();
  openZone(level1::subway::kSemaphore);
  newSounds();
  // One click sets both the unscrewing and the take; there is no separate click on a loose bulb.
  click("obj_semaphore_clk_unscrewbulb");
  EXPECT_TRUE(done("clk_unscrewbulb"));
  EXPECT_TRUE(done("get_bulb"));
  EXPECT_TRUE(inBar("inv_bulb"));
  EXPECT_EQ(count(newSounds(), kTake), 1);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(level1::subway::kSemaphoreGate));
}

TEST_F(Subway, TheFourOfferingsInAnyOrderReadyTheMagicBall) {
  const std::array<const char*, 4> items = {"pigeonfeather", "strangesand", "fishshell", "matches"};
  // Runs the four rotations of the list, not all 24 orders, so each offering comes first once and
  // last once.
  for (std::size_t first = 0; first < items.size(); ++first) {
    SCOPED_TRACE(items[first]);
    start(kRitualOpen);
    enter();
    for (const char* i : items) give(std::string("inv_") + i);
    give("inv_magicball");
    give("inv_ancienttablet");
    // The offering dropped on the gate only opens the zone; the same one is dropped on its own
    // place in the first pass below.
    drop("inv_" + std::string(items[first]), level1::subway::kRitualPlaceGate);
    ASSERT_EQ(zone(), level1::subway::kRitualPlace);
    for (std::size_t k = 0; k < items.size(); ++k) {
      // With first = 2 the order is fishshell, matches, pigeonfeather, strangesand: the index
      // wraps round at the end of the list.
      const std::string stem = items[(first + k) % items.size()];
      if (k == 3) {
        // Three are in: the ball is refused at its place.
        EXPECT_FALSE(done("use_feathersandshellmatches"));
        EXPECT_FALSE(takesInput("obj_placeforritual_use_magicball"));
        h->run("int_blackbartext.Hide()");
        h->hp.pointer().drag("inv_magicball", "obj_placeforritual_use_magicball");
        idle();
        EXPECT_TRUE(inBar("inv_magicball"));
        EXPECT_FALSE(done("use_magicball"));
      }
      drop("inv_" + stem, "obj_placeforritual_use_" + stem);
      EXPECT_TRUE(done("use_" + stem));
    }
    // This joint event is set by whichever offering comes fourth, and it is what lets the ball's
    // place take input.
    EXPECT_TRUE(done("use_feathersandshellmatches"));
    EXPECT_TRUE(takesInput("obj_placeforritual_use_magicball"));
    drop("inv_magicball", "obj_placeforritual_use_magicball");
    EXPECT_TRUE(done("use_magicball"));
    // Using the ball also takes the ancient tablet out of the bar, ends the zone and shuts its
    // gate, leaving the ritual itself to be clicked.
    EXPECT_FALSE(inBar("inv_ancienttablet"));
    EXPECT_EQ(zone(), "");
    EXPECT_TRUE(takesInput("gho_subway_ritual"));
    EXPECT_FALSE(h->props(level1::subway::kRitualPlaceGate).active);
  }
}

TEST_F(Subway, TheRitualPlaceRefusesOfferingsBeforeThePentagram) {
  start(kTextbookTaken);
  enter();
  give("inv_pigeonfeather");
  give("inv_mysteriousmirror");
  // The drawing still to come: the gate is out of sight, and were it reachable it would still
  // refuse the offerings, but not the mirror.
  h->hp.scene().set(
      level1::subway::kRitualPlaceGate,
      rt::Table{{"active", true}, {"visible", true}, {"opacity", 1}, {"input", true}});
  // Called only to clear the count, so that the 1 expected below comes from the feather alone.
  wrongUses();
  drop("inv_pigeonfeather", level1::subway::kRitualPlaceGate);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(zone(), "");
  // The mirror opens the zone in the very state in which the feather was refused, so the refusal
  // depends on the item and not just on the gate.
  drop("inv_mysteriousmirror", level1::subway::kRitualPlaceGate);
  EXPECT_EQ(zone(), level1::subway::kRitualPlace);
}

TEST_F(Subway, OneLampLoopRunsAcrossReentries) {
  start(kTextbookTaken);
  enter();
  // Leaves the room with the lamp loop already under way, so that a sequence or a timer may still
  // be pending when the room is entered again.
  h->tick(1.5);
  enter("rm_neargallery");
  enter();
  // Whatever an earlier entry left pending, the flicker runs on one timer: never a lamp playing
  // while its pause runs too, and it does come round again.
  int flickers = 0;
  bool wasPlaying = false;
  // 400 samples at 0.1 s cover 40 s of game time.
  for (int i = 0; i < 400; ++i) {
    bool playing = false, pausing = false;
    for (const auto& w : h->background()) {
      if (w.kind == "sequence" && w.name == "anm_subway_lamp_red") playing = true;
      if (w.kind == "timer" && w.name == "tmr_subway_timer_lamps") pausing = true;
    }
    // A single loop either plays the lamp or waits out its pause. Two loops would drift apart and
    // sooner or later show both in one sample.
    EXPECT_FALSE(playing && pausing) << "at " << i * 0.1 << " s";
    // Counts only the change from not playing to playing, so a flicker that lasts several samples
    // counts once.
    if (playing && !wasPlaying) ++flickers;
    wasPlaying = playing;
    h->tick(0.1);
  }
  // Over 40 s the two bounds allow an average of about 3.6 to 10 s for each round. A loop that
  // stopped falls below the lower one, and extra loops push the count towards the upper one.
  EXPECT_GE(flickers, 4);
  EXPECT_LE(flickers, 11);
}

TEST_F(Subway, TheMirrorEndsTheChapterWithTheOutroPlayedOutOrSkipped) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "played out");
    start(kMirrorHeld);
    enter();
    give("inv_mysteriousmirror");
    drop("inv_mysteriousmirror", level1::subway::kRitualPlaceGate);
    ASSERT_EQ(zone(), level1::subway::kRitualPlace);
    h->run("int_blackbartext.Hide()");
    ASSERT_TRUE(
        h->hp.pointer().drag("inv_mysteriousmirror", "obj_placeforritual_use_mysteriousmirror"));
    // Stops as soon as the outro has started, or after 10 s at most, so the checks below catch it
    // while it is still playing.
    for (int i = 0; i < 100 && !outroPlayed(); ++i) h->tick(0.1);
    ASSERT_TRUE(outroPlayed());
    EXPECT_TRUE(done("use_mysteriousmirror"));
    h->tick(1);
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(h->logged(kSwitchLine)) << "the switch waits for the video";
    if (skip) {
      // Well before the video's end.
      for (int i = 0; i < 80 && !h->props("obj_int_dialog_video_skip").input; ++i) h->tick(0.1);
      // The skip control takes input only some time into the video, so the loop above waits up to
      // 8 s for it.
      h->hp.pointer().click("obj_int_dialog_video_skip");
      h->tick(2);
    } else {
      // Long enough for the video to end on its own; the skipped run gets just 2 s to reach the
      // same switch.
      h->tick(30);
    }
    expectChapterSwitch();
  }
}

// What a step played live leaves is what a fresh game rebuilds from the saved profile.
TEST_F(Subway, LivePlayIsWhatTheReplayRebuilds) {
  struct Case {
    const char* name;
    Strings flags;
    std::function<void()> play;
  };
  // Shared by two rows, which differ only in whether the textbook is taken afterwards. The talk is
  // moved on by calling its continue steps directly, with idle() between them so that each part
  // ends before the next begins.
  const auto braceletTalk = [this] {
    enter();
    drop("inv_zedizasbracelet", level1::subway::kBraceletPlace);
    h->run("rm_subway.dlg_zediza2_continue(2)");
    idle();
    h->run("rm_subway.dlg_zediza2_continue(3)");
    idle();
  };
  const Case cases[] = {
      {"the first entry's scare and talk", kBeforeSubway,
       [this] {
         enter();
         h->run("rm_subway.dlg_zediza2_continue(1)");
         idle();
       }},
      // Her lip-sync clips go with the talks that play them, and a reload must not bring one back
      // over her head.
      {"the bracelet's talk, the textbook still held out",
       plus(kZedizaWaits, {"get_zedizasbracelet"}), braceletTalk},
      {"the bracelet and the textbook", plus(kZedizaWaits, {"get_zedizasbracelet"}),
       [this, braceletTalk] {
         braceletTalk();
         click("spr_subway_historytextbook");
       }},
      {"the turnstile and the booth", plus(kPowered, {"get_token", "get_serialnumber"}),
       [this] {
         enter();
         drop("inv_token", level1::subway::kTurnstileGate);
         drop("inv_token", "obj_turnstile_use_token");
         click("spr_turnstile_line");
         // Taken after the line, the shoe brings the magnifier with it, so these two clicks empty
         // the turnstile.
         click("spr_turnstile_shoe");
         drop("inv_serialnumber", level1::subway::kBoothGate);
         drop("inv_serialnumber", "obj_booth_use_serialnumber");
         click("obj_booth_clk_takeoutbox");
         // The diadem is left inside, so a half-emptied booth, with its gate still needed, is part
         // of what gets compared.
         click("spr_booth_enginepart");
       }},
      {"the semaphore opened and its bulb taken",
       plus(kTextbookTaken, {"use_token", "get_shoe", "get_metalbrush"}),
       [this] {
         enter();
         drop("inv_shoe", level1::subway::kSemaphoreGate);
         drop("inv_shoe", "obj_semaphore_use_shoe");
         click("obj_semaphore_clk_unscrewbulb");
       }},
      {"the offerings and the magic ball", kRitualOpen,
       [this] {
         enter();
         const char* items[] = {"matches", "fishshell", "strangesand", "pigeonfeather"};
         for (const char* i : items) give(std::string("inv_") + i);
         give("inv_magicball");
         drop("inv_matches", level1::subway::kRitualPlaceGate);
         for (const char* i : items)
           drop(std::string("inv_") + i, std::string("obj_placeforritual_use_") + i);
         drop("inv_magicball", "obj_placeforritual_use_magicball");
       }},
      {"the old carriage repaired", plus(kPowered, {"get_bulb", "get_enginepart", "get_fuel"}),
       [this] {
         enter();
         drop("inv_bulb", "gzz_subway_oldcarriage");
         drop("inv_bulb", "obj_oldcarriage_use_bulb");
         drop("inv_fuel", "obj_oldcarriage_use_fuel");
         drop("inv_enginepart", "obj_oldcarriage_use_enginepart");
         h->run("common.CloseSubRoom()");
         idle();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(c.flags);
    c.play();
    // The pointer is parked at the same spot before both readings, so that its position cannot
    // make them differ.
    h->hp.pointer().move(512, 20);
    idle();
    // Reads the state as text through the fixture's current game, so the same lambda serves before
    // and after the reload.
    auto steady = [this] {
      Strings out =
          levelState(*h, level1::subway::kRoom,
                     {level1::subway::kTurnstile, level1::subway::kSemaphore,
                      level1::subway::kBooth, "zz_oldcarriage", level1::subway::kRitualPlace});
      // The lamps flicker on their own, and the frame a free zone is given stays with it after
      // its first opening; the bar's items come back in the list's order.
      std::erase_if(out, [](const std::string& line) {
        return line.find("_focus ") != line.npos || line.rfind("anm_subway_lamp", 0) == 0 ||
               line.rfind("tmr_subway_timer_lamps", 0) == 0 ||
               line.find("int_frame_subroom") != line.npos;
      });
      // Cuts an inventory line at its slot: "inventory inv_line slot=2" becomes "inventory
      // inv_line". A line without a slot is kept whole.
      for (auto& line : out)
        if (line.rfind("inventory ", 0) == 0) line = line.substr(0, line.find(" slot="));
      // With both lists sorted, objects created in a different order do not count as a difference.
      std::sort(out.begin(), out.end());
      return out;
    };
    // Must be read before the reload, which replaces the live game with one built from the
    // profile.
    const Strings live = steady();
    reload();
    enter();
    h->hp.pointer().move(512, 20);
    idle();
    // An empty list means that nothing the live steps left behind is lost by saving, and that the
    // rebuilt room adds nothing of its own.
    EXPECT_EQ(differences(live, steady()), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
