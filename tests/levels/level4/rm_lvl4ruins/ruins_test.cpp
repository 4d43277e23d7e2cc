// The ruins from prepared profiles: the first entry once, the zones opened by drops on their
// gates in their forms, the bas-relief's parts and the trap floor's pair in both orders, the
// figurines in every order starting the fountain with its ambience, the takes that close their
// zones, the vision by the floor's click and by part 1's take, a profile saved after the door
// ring, an entry after the sand's use going on to the desert, and the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "ruins_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kBasrelief = "zz_lvl4basrelief";
constexpr const char* kBasreliefGate = "gzz_lvl4ruins_lvl4basrelief";
constexpr const char* kTrap = "zz_lvl4trap";
constexpr const char* kTrapGate = "gzz_lvl4ruins_lvl4trap";
constexpr const char* kFountain = "zz_lvl4fountain";
constexpr const char* kFountainGate = "gzz_lvl4ruins_lvl4fountain";
constexpr const char* kGameGate = "gmg_lvl4ruins_passtrap";
constexpr const char* kFountainAnim = "anm_lvl4fontain_fontain";
constexpr const char* kBasreliefAnim = "anm_lvl4basrelief_basrelief";
constexpr const char* kRuinsEnv = "aud_rm_lvl4ruins_env";
constexpr const char* kFountainEnv = "aud_zz_lvl4fountain_env";
// The vision plays with its own music.
constexpr const char* kVision = "aud_vid_vision_mus";
constexpr const char* kPluck = "aud_tension_pluck_mus";

// With these three uses saved a profile comes up with the fountain already started, so tests of
// the later steps need not place the figurines again.
const Strings kFigurineUses = {"use_magefigurine", "use_guardianfigurine", "use_warriorfigurine"};

// ---- the first entry ----

TEST_F(RuinsTest, TheFirstEntryOpensTheMapSetsTask44AndShowsItsTextOnce) {
  // This list stops short of opn_lvl4ruins, so the event checked next can come from the entry
  // itself and not from the prepared profile.
  resume(toTheRuins());
  EXPECT_TRUE(isDone("opn_lvl4ruins"));
  EXPECT_EQ(textCount("lvl4ruins_open"), 1);
  EXPECT_EQ(currentTask(), 44);
  EXPECT_EQ(mapRecord("rm_lvl4ruins").substr(0, 2), "[1");
  // Compares the last four characters, the record's closing values 1 and 2. A record shorter than
  // four characters would wrap the start position round and make substr throw instead of failing
  // the check.
  EXPECT_EQ(mapRecord("rm_arthurslab").substr(mapRecord("rm_arthurslab").size() - 4), "1,2]");
  EXPECT_TRUE(ambience(kRuinsEnv));
  EXPECT_FALSE(h->locked());
  enterRoom("rm_lvl4desert");
  enterRoom("rm_lvl4ruins");
  EXPECT_EQ(textCount("lvl4ruins_open"), 1);
}

// ---- drops on the gates ----

TEST_F(RuinsTest, ADropOnItsZonesGateOpensItInItsFormAndSetsNothing) {
  const GateDrop drops[] = {
      {"inv_doorring", kBasreliefGate, kBasrelief, true},
      {"inv_basreliefpart1", kBasreliefGate, kBasrelief, true},
      {"inv_basreliefpart2", kBasreliefGate, kBasrelief, true},
      {"inv_trapscheme", kTrapGate, kTrap, false},
      {"inv_stonesphere", kTrapGate, kTrap, false},
      {"inv_magefigurine", kFountainGate, kFountain, true},
      {"inv_guardianfigurine", kFountainGate, kFountain, true},
      {"inv_warriorfigurine", kFountainGate, kFountain, true},
  };
  resume(inTheRuins());
  for (const auto& d : drops) {
    give(d.item);
    expectGateOpens(d);
    // The next row must start from the room with no zone open, as its drop is aimed at a gate in
    // the room.
    closeZone();
  }
}

TEST_F(RuinsTest, AnItemOnAnotherZonesGateIsAWrongUse) {
  resume(inTheRuins());
  give("inv_doorring");
  give("inv_stonesphere");
  // Called here with its result dropped, so that the reading after the two drops stands for those
  // drops alone, one wrong use each.
  wrongUses();
  drop("inv_doorring", kFountainGate);
  drop("inv_stonesphere", kBasreliefGate);
  EXPECT_EQ(wrongUses(), 2);
  // A wrong use has to leave the room as it was: no zone opens and both items stay in the bar.
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(inBar("inv_doorring"));
  EXPECT_TRUE(inBar("inv_stonesphere"));
}

// ---- the bas-relief ----

TEST_F(RuinsTest, TheDoorRingOpensTheBrickOntoTheWarriorFigurine) {
  resume(plus(inTheRuins(), {"get_doorring"}));
  openZone(kBasrelief);
  // The brick takes no press until the ring is used, so the figurine can't be reached early.
  EXPECT_FALSE(input("anm_lvl4basrelief_brick"));
  drop("inv_doorring", "obj_lvl4basrelief_use_doorring");
  EXPECT_TRUE(isDone("use_doorring"));
  EXPECT_FALSE(inBar("inv_doorring"));
  EXPECT_EQ(played("aud_use_doorring"), 1);
  EXPECT_FALSE(h->locked());
  press("spr_lvl4basrelief_warriorfigurine");
  EXPECT_TRUE(inBar("inv_warriorfigurine"));
  // Names starting with spr_lvl4ruins_ belong to the room's small view of the zone. The take
  // inside the zone has to remove this twin too, or the room would go on showing a figurine
  // already in the bar.
  EXPECT_FALSE(exists("spr_lvl4ruins_lvl4basrelief_warriorfigurine"));
  expectReplaySame(kBasrelief);
}

// Saved between the ring and the figurine: the room and the zone show the opened brick.
TEST_F(RuinsTest, AProfileSavedAfterTheDoorRingShowsTheOpenedBrickWithTheFigurineBehind) {
  resume(plus(inTheRuins(), {"get_doorring", "use_doorring"}));
  for (const char* twin :
       {"spr_lvl4ruins_lvl4basrelief_hole", "spr_lvl4ruins_lvl4basrelief_warriorfigurine",
        "spr_lvl4ruins_lvl4basrelief_brick"})
    EXPECT_EQ(opacity(twin), 1) << twin;
  EXPECT_FALSE(exists("obj_lvl4basrelief_use_doorring"));
  EXPECT_EQ(h->props("anm_lvl4basrelief_brick").sequence, "func_ring_use");
  // The rebuilt brick must stand well into the ring's sequence; a frame near 0 would mean that the
  // reload had set the sequence but left the brick at its start.
  EXPECT_GE(h->props("anm_lvl4basrelief_brick").frame, 9);
  EXPECT_TRUE(input("anm_lvl4basrelief_brick"));
  openZone(kBasrelief);
  press("spr_lvl4basrelief_warriorfigurine");
  EXPECT_TRUE(inBar("inv_warriorfigurine"));
}

TEST_F(RuinsTest, TheBasReliefPartsInEitherOrderOpenItAfterTheSecondPartsAnimation) {
  for (int first : {1, 2}) {
    // Gives the other part: 3 - 1 is 2 and 3 - 2 is 1.
    const int second = 3 - first;
    SCOPED_TRACE("part " + std::to_string(first) + " first");
    // Resuming inside the loop gives each order its own new profile, with both parts taken and
    // neither used.
    resume(plus(inTheRuins(), {"get_basreliefpart1", "get_basreliefpart2"}));
    openZone(kBasrelief);
    const std::string a = std::to_string(first), b = std::to_string(second);
    drop("inv_basreliefpart" + a, "obj_lvl4basrelief_use_basreliefpart" + a);
    EXPECT_TRUE(isDone("use_basreliefpart" + a));
    EXPECT_EQ(opacity("spr_lvl4basrelief_basreliefpart" + a), 1);
    EXPECT_EQ(opacity("spr_lvl4ruins_lvl4basrelief_basreliefpart" + a), 1);
    EXPECT_FALSE(exists("anm_lvl4basrelief_use_basreliefpart" + a));
    // One part alone must leave the relief closed: its closed picture stays, it takes no input and
    // the opening sound has not played.
    EXPECT_EQ(opacity("spr_lvl4ruins_lvl4basrelief_basrelief_closed"), 1);
    EXPECT_FALSE(input(kBasreliefAnim));
    EXPECT_EQ(played("aud_zz_lvl4basrelief_open"), 0);
    expectReplaySame(kBasrelief);

    // The sound count already includes the first part, so the second is measured from here and has
    // to add exactly one.
    const int placed = played("aud_use_basreliefpart");
    // Dragged by the pointer directly, because drop() returns with the use already done, as the
    // first part shows, and the moments in between are what is checked here.
    h->hp.pointer().drag("inv_basreliefpart" + b, "obj_lvl4basrelief_use_basreliefpart" + b);
    tick(1.05);  // the part's own animation
    EXPECT_EQ(played("aud_zz_lvl4basrelief_open"), 1);
    EXPECT_EQ(h->props(kBasreliefAnim).sequence, "func_basfelief_open");
    EXPECT_TRUE(h->locked());
    // The use is recorded at the end of the opening, not at the drop: about a second in, the
    // relief is already opening under the lock while the event is still unset.
    EXPECT_FALSE(isDone("use_basreliefpart" + b));
    idle();
    EXPECT_TRUE(isDone("use_basreliefpart" + b));
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(played("aud_use_basreliefpart"), placed + 1);
    EXPECT_TRUE(input(kBasreliefAnim));
    for (const char* gone : {"spr_lvl4ruins_lvl4basrelief_basrelief_closed",
                             "spr_lvl4ruins_lvl4basrelief_basreliefpart1",
                             "spr_lvl4ruins_lvl4basrelief_basreliefpart2"})
      EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(opacity("spr_lvl4ruins_lvl4basrelief_basrelief_open"), 1);
    expectReplaySame(kBasrelief);
  }
}

// Taking the scheme always closes the bas-relief for good, its shadows gone in a rebuilt room as
// well.
TEST_F(RuinsTest, TheTrapSchemesTakeClosesTheBasReliefAndRemovesItsGate) {
  resume(plus(inTheRuins(), {"use_basreliefpart1", "use_basreliefpart2"}));
  openZone(kBasrelief);
  press("spr_lvl4basrelief_trapscheme");
  EXPECT_TRUE(inBar("inv_trapscheme"));
  // The zone is closed by the take itself; the test never calls closeZone().
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kBasreliefGate));
  EXPECT_FALSE(exists("spr_lvl4basrelief_trapscheme_drop_shadow"));
  // This shadow is checked by its opacity and the drop shadow by its absence, so the object may
  // remain as long as nothing of it shows.
  EXPECT_EQ(opacity("spr_lvl4basrelief_trapscheme_shadow"), 0);
  EXPECT_FALSE(exists("spr_lvl4ruins_lvl4basrelief_trapscheme"));
  expectReplaySame();
}

// ---- the fountain ----

TEST_F(RuinsTest, TheFigurinesInEveryOrderStartTheFountainOnlyWithTheThird) {
  // The names must start in alphabetical order: next_permutation walks upwards from there and
  // returns false after the last arrangement, so a sorted start is what makes the loop cover all
  // six orders.
  Strings order = {"guardianfigurine", "magefigurine", "warriorfigurine"};
  do {
    SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
    resume(plus(inTheRuins(), {"get_guardianfigurine", "get_warriorfigurine"}));
    give("inv_magefigurine");
    openZone(kFountain);
    for (std::size_t k = 0; k < order.size(); ++k) {
      drop("inv_" + order[k], "obj_lvl4fountain_use_" + order[k]);
      // True for k = 2 alone, so over the three drops the opening sound's count must read 0, 0, 1,
      // and the fountain's input and ambience must read off, off, on.
      const bool third = k == 2;
      EXPECT_TRUE(isDone("use_" + order[k]));
      // The placed figurine shows in the room's view while the zone's own picture of it stays at
      // opacity 0.
      EXPECT_EQ(opacity("spr_lvl4fountain_" + order[k]), 0);
      EXPECT_EQ(opacity("spr_lvl4ruins_lvl4fountain_" + order[k]), 1);
      EXPECT_EQ(played("aud_zz_lvl4fountain_open"), third ? 1 : 0) << order[k];
      EXPECT_EQ(input(kFountainAnim), third) << order[k];
      EXPECT_EQ(ambience(kFountainEnv), third) << order[k];
    }
    EXPECT_EQ(h->props(kFountainAnim).sequence, "func_use_statuette");
    expectReplaySame(kFountain);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(RuinsTest, TheStartedFountainsAmbiencePlaysOnlyWhileItsZoneIsOpen) {
  // No figurine is placed in this profile, so even the open zone has to be without the fountain's
  // ambience.
  resume(inTheRuins());
  openZone(kFountain);
  EXPECT_FALSE(ambience(kFountainEnv));
  closeZone();

  resume(plus(inTheRuins(), kFigurineUses));
  EXPECT_FALSE(ambience(kFountainEnv));
  // The second visit shows that closing the zone only stops the ambience for the time being, and
  // that reopening starts it again.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("opening " + std::to_string(visit));
    openZone(kFountain);
    EXPECT_TRUE(ambience(kFountainEnv));
    EXPECT_TRUE(ambience(kRuinsEnv));
    closeZone();
    // Lets the closing run out before the env channel is read, so that an ambience still on its
    // way out is not counted as playing.
    idle();
    EXPECT_FALSE(ambience(kFountainEnv));
    EXPECT_TRUE(ambience(kRuinsEnv));
  }
}

TEST_F(RuinsTest, PartTwoAndTheSphereInEitherOrderCloseTheFountainWithTheSecond) {
  for (bool sphereFirst : {false, true}) {
    SCOPED_TRACE(sphereFirst ? "sphere first" : "part 2 first");
    resume(plus(inTheRuins(), kFigurineUses));
    openZone(kFountain);
    const Strings order = sphereFirst ? Strings{"stonesphere", "basreliefpart2"}
                                      : Strings{"basreliefpart2", "stonesphere"};
    press("spr_lvl4fountain_" + order[0]);
    EXPECT_TRUE(inBar("inv_" + order[0]));
    // The first take must not close the zone, or the second item would be left out of reach behind
    // a gate that is gone.
    EXPECT_EQ(zone(), kFountain);
    EXPECT_TRUE(exists(kFountainGate));
    expectReplaySame(kFountain);
    press("spr_lvl4fountain_" + order[1]);
    EXPECT_TRUE(inBar("inv_" + order[1]));
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(kFountainGate));
    expectReplaySame();
  }
}

// ---- the trap floor ----

TEST_F(RuinsTest, TheTrapFloorsFirstOpeningPlaysItsSoundOnce) {
  resume(inTheRuins());
  openZone(kTrap);
  EXPECT_TRUE(isDone("opn_lvl4trapfirst"));
  EXPECT_EQ(played("aud_zz_lvl4trap_first_appear"), 1);
  closeZone();
  openZone(kTrap);
  // The count runs on over both openings, so a value still at 1 means that the second one was
  // silent.
  EXPECT_EQ(played("aud_zz_lvl4trap_first_appear"), 1);
}

TEST_F(RuinsTest, TheSchemeAndTheSphereInEitherOrderShowTheWayIntoTheGame) {
  for (bool sphereFirst : {false, true}) {
    SCOPED_TRACE(sphereFirst ? "sphere first" : "scheme first");
    // The first opening is saved as done, which keeps its sound and event out of this test; both
    // items are in the bar and unused.
    resume(plus(inTheRuins(), {"opn_lvl4trapfirst", "get_trapscheme", "get_stonesphere"}));
    openZone(kTrap);
    const Strings order =
        sphereFirst ? Strings{"stonesphere", "trapscheme"} : Strings{"trapscheme", "stonesphere"};
    drop("inv_" + order[0], "obj_lvl4trap_use_" + order[0]);
    EXPECT_TRUE(isDone("use_" + order[0]));
    EXPECT_EQ(zone(), kTrap);
    EXPECT_TRUE(exists(kTrapGate));
    // With one item placed, the trap's gate must remain and the game's gate must stay closed. The
    // second item swaps them, so the player has one of the two ways on at each step.
    EXPECT_FALSE(input(kGameGate));
    expectReplaySame(kTrap);
    drop("inv_" + order[1], "obj_lvl4trap_use_" + order[1]);
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(kTrapGate));
    EXPECT_EQ(opacity(kGameGate), 1);
    EXPECT_TRUE(input(kGameGate));
    EXPECT_EQ(opacity("spr_lvl4ruins_lvl4trap_stonesphere"), 1);
    EXPECT_EQ(h->props("anm_lvl4trap_tile").sequence, "func_sphere_use");
    expectReplaySame();
  }
}

// The vision plays once, whether the floor is clicked first or part 1 is taken first.
TEST_F(RuinsTest, TheVisionPlaysOnceByTheFloorsClickOrByPartOnesTake) {
  for (bool clickFirst : {true, false}) {
    SCOPED_TRACE(clickFirst ? "the floor clicked first" : "part 1 taken first");
    resume(plus(inTheRuins(), {"opn_lvl4trapfirst"}));
    openZone(kTrap);
    // click() moves the clock by 0.05 s only, so the checks below see the vision just begun: its
    // music has been played once and the tension track not yet.
    click(clickFirst ? "obj_lvl4trap_clk_trapfirst" : "spr_lvl4trap_basreliefpart1");
    EXPECT_TRUE(isDone("clk_trapfirst"));
    // Taking part 1 sets both events, while clicking the floor sets clk_trapfirst alone and leaves
    // the part lying there.
    EXPECT_EQ(isDone("get_basreliefpart1"), !clickFirst);
    EXPECT_FALSE(exists("obj_lvl4trap_clk_trapfirst"));
    EXPECT_EQ(played(kVision), 1);
    EXPECT_EQ(played(kPluck), 0);
    idle();
    EXPECT_TRUE(ambience(kRuinsEnv));
    EXPECT_EQ(played(kPluck), 1);
    // In the other order the part is already in the bar. Either way the vision's count has to be 1
    // still, as a later take must not start it again.
    if (clickFirst) press("spr_lvl4trap_basreliefpart1");
    EXPECT_TRUE(inBar("inv_basreliefpart1"));
    EXPECT_EQ(played(kVision), 1);
    EXPECT_FALSE(exists("spr_lvl4ruins_lvl4trap_basreliefpart1"));
    expectReplaySame(kTrap);
  }
}

TEST_F(RuinsTest, TheVisionSkippedStillRestartsTheAmbienceAndTheTensionTrack) {
  resume(plus(inTheRuins(), {"opn_lvl4trapfirst"}));
  openZone(kTrap);
  click("obj_lvl4trap_clk_trapfirst");
  tick(3.6);
  press("obj_int_dialog_video_skip");
  // A skipped vision has to end as a watched one does, with the room's ambience back, the tension
  // track played once and the input free.
  EXPECT_TRUE(ambience(kRuinsEnv));
  EXPECT_EQ(played(kPluck), 1);
  EXPECT_FALSE(h->locked());
}

// ---- the departure ----

TEST_F(RuinsTest, AnEntryAfterTheSandsUseGoesDarkAndOnToTheDesert) {
  resume(plus(atTheGuardian(),
              {"use_lvl4allseeingeye", "get_lvl4magicsand", "clk_unfoldmap", "use_lvl4magicsand"}));
  // resume() saved the ruins as the current room, so being in the desert means that the entry
  // itself moved the player on.
  EXPECT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity("spr_lvl4ruins_dark"), 1);
  EXPECT_FALSE(ambience(kRuinsEnv));
}

// A damaged profile with the sand used before any entry still leaves the room unlocked.
TEST_F(RuinsTest, ASandUsedBeforeTheFirstEntryStillLeadsOnToTheDesert) {
  resume(plus(toTheRuins(), {"use_lvl4magicsand"}));
  // The entry still records itself although the sand's use sends the player on at once; the odd
  // order is reported in the log and does not stop the move.
  EXPECT_TRUE(isDone("opn_lvl4ruins"));
  EXPECT_EQ(onScreen(), "rm_lvl4desert");
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(h->logged("the magic sand is used but the ruins were never entered"));
}

// ---- touches ----

TEST_F(RuinsTest, TheTouchesShowTheirTextsAndPlayOnEveryClick) {
  // With the first opening and the vision saved as done, a click on the trap's tile can start
  // neither, and its own text and sound are what is left to check.
  resume(plus(inTheRuins(), {"opn_lvl4trapfirst", "clk_trapfirst"}));
  for (const Touch& t : {
           Touch{kTrap, "obj_lvl4trap_touch_tile", "obj_lvl4trap_use_stonesphere",
                 "aud_xx_zz_lvl4trap_tile"},
           Touch{kBasrelief, "obj_lvl4basrelief_touch_basrelief",
                 "obj_lvl4basrelief_use_basreliefpart", "aud_xx_zz_lvl4basrelief_basrelief"},
           Touch{kBasrelief, "obj_lvl4basrelief_touch_brick", "obj_lvl4basrelief_use_doorring",
                 "aud_xx_zz_lvl4basrelief_brick"},
           Touch{kFountain, "obj_lvl4fountain_touch_fontain", "obj_lvl4fountain_use_magefigurine",
                 "aud_xx_zz_lvl4fontain_fontain"},
       })
    expectTouchRepeats(t);
}

}  // namespace
}  // namespace qv::test
