// The study's lockers and skeletons: the door and the hands in both orders, the tonearm and the
// screwdriver meeting in one animation whichever comes second, the gramophone's last item, the
// record taking the emblem along, the skeletons' zone at its last take; and the zones that stay
// open while the story still needs something inside (the lab door, the table, the lockers), each
// closing with its last step, live and replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "study_fixture.h"

namespace qv::test {
namespace {

// Most tests here start from a room rebuilt out of done flags, carry out the remaining steps live
// with give, openZone, drop and press, then check flags, pictures, sounds and the open zone. Flags
// passed to resume stand for steps already taken, so a test can begin one move before the moment
// it checks. The sound checks compare exact lists and rely on heard() being called beforehand to
// empty what has collected. expectReplaySame compares the live result with the room rebuilt from
// its flags: it gets the zone's name while the zone should still be open, and no argument once the
// zone has closed.
constexpr const char* kLockers = "zz_lockers";
constexpr const char* kLockersGate = "gzz_lvl4arthursstudy_lockers";
constexpr const char* kSkeletons = "zz_skeletons";
constexpr const char* kSkeletonsGate = "gzz_lvl4arthursstudy_skeletons";
constexpr const char* kRecordingGate = "gmg_lvl4arthursstudy_recording";
constexpr const char* kTake = "aud_game_take_stuff";

// Fits the lockers alone: "record" gives "obj_lockers_use_record". Places in other zones are
// spelled out or built from the zone's own name.
std::string lockersPlace(const std::string& stem) {
  return "obj_lockers_use_" + stem;
}

// ---- two items for one rule, in both orders ----

struct TwoCase {
  // Becomes the test's suffix through the name generator, so it must be unique in its suite and
  // made of characters googletest accepts in a name.
  const char* name;
  const char* zone;
  const char* first;  // item stems
  const char* second;
  // Expected at opacity 1 after the first drop, while the pictures in `opened` must still be at
  // some other value.
  const char* firstPicture;  // the room view's picture of the first item placed alone
  Strings opened;            // pictures shown once both are in
};

class StudyTwoItems : public StudyTest, public ::testing::WithParamInterface<TwoCase> {};

// The same two items are dropped in the order the case gives. The replay is compared twice, once
// between the drops and once after them, so both the half-done and the finished state must come
// back from the flags.
TEST_P(StudyTwoItems, TheSecondItemOpensItWhicheverComesFirstLiveAndReplayed) {
  const auto& c = GetParam();
  // Cuts the "zz_" prefix: "zz_lockers" becomes "lockers", and placeOf("fishornament") then gives
  // "obj_lockers_use_fishornament". A zone name with a prefix of another length would yield a
  // wrong place.
  const std::string zoneStem = std::string(c.zone).substr(3);
  auto placeOf = [&](const std::string& stem) { return "obj_" + zoneStem + "_use_" + stem; };
  resume(toTheStudy());
  give(std::string("inv_") + c.first);
  openZone(c.zone);
  drop(std::string("inv_") + c.first, placeOf(c.first));
  EXPECT_TRUE(isDone(std::string("use_") + c.first));
  EXPECT_EQ(opacity(c.firstPicture), 1);
  // Asks only that the picture is not fully shown, so the check holds whatever other opacity the
  // closed state has.
  for (const auto& p : c.opened) EXPECT_NE(opacity(p), 1) << p;
  // The necklace's idle sequence is set live only.
  liveOnly = {"anm_skeletons_hands "};
  expectReplaySame(c.zone);
  // Emptied so that the comparison after the second drop covers the hands again; left set, it
  // would hide a difference in their opened state.
  liveOnly.clear();
  give(std::string("inv_") + c.second);
  openZone(c.zone);
  heard();
  drop(std::string("inv_") + c.second, placeOf(c.second));
  EXPECT_TRUE(isDone(std::string("use_") + c.second));
  for (const auto& p : c.opened) EXPECT_EQ(opacity(p), 1) << p;
  // Opening the door or the hands must not close the zone, since there are still things to do
  // inside.
  EXPECT_EQ(zone(), c.zone);
  expectReplaySame(c.zone);
}

// Two pairs, each in both orders. Within a pair the opened picture is the same and only the items
// and the first one's picture change places, which is what makes the order irrelevant to the end
// state.
INSTANTIATE_TEST_SUITE_P(Orders, StudyTwoItems,
                         ::testing::Values(TwoCase{"DoorFishFirst",
                                                   kLockers,
                                                   "fishornament",
                                                   "seastarornament",
                                                   "spr_lvl4arthursstudy_lockers_fishornament",
                                                   {"spr_lvl4arthursstudy_lockers_door_open"}},
                                           TwoCase{"DoorSeaStarFirst",
                                                   kLockers,
                                                   "seastarornament",
                                                   "fishornament",
                                                   "spr_lvl4arthursstudy_lockers_seastarornament",
                                                   {"spr_lvl4arthursstudy_lockers_door_open"}},
                                           TwoCase{"HandsNecklaceFirst",
                                                   kSkeletons,
                                                   "tribalnecklace",
                                                   "lvl4mayamask",
                                                   "spr_lvl4arthursstudy_skeletons_necklase",
                                                   {"spr_lvl4arthursstudy_skeletons_hands_open"}},
                                           TwoCase{"HandsMaskFirst",
                                                   kSkeletons,
                                                   "lvl4mayamask",
                                                   "tribalnecklace",
                                                   "spr_lvl4arthursstudy_skeletons_mask",
                                                   {"spr_lvl4arthursstudy_skeletons_hands_open"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StudyTest, TheSecondOrnamentPlaysItsUseThenTheDoorBeforeItsFlag) {
  // The fish is placed by its flag, so the one live drop below is that of the second ornament and
  // its sounds stand alone.
  resume(plus(toTheStudy(), {"use_fishornament"}));
  give("inv_seastarornament");
  openZone(kLockers);
  // Discards the sounds made so far; the exact list below would otherwise also hold those of
  // opening the zone.
  heard();
  drop("inv_seastarornament", lockersPlace("seastarornament"));
  EXPECT_EQ(heard(), (Strings{"aud_use_seastarornament", "aud_zz_lockers_opendoor"}));
  // The opened door takes input, while the objects of the shut state, the placed fish among them,
  // must be gone and not merely hidden.
  EXPECT_TRUE(input("anm_lockers_door"));
  EXPECT_FALSE(exists("anm_lockers_door_useitem"));
  EXPECT_FALSE(exists("spr_lvl4arthursstudy_lockers_door_closed"));
  EXPECT_FALSE(exists("spr_lvl4arthursstudy_lockers_fishornament"));
}

TEST_F(StudyTest, TheOpenHandsLetTheSymbolPartsBeTaken) {
  resume(plus(toTheStudy(), {"use_tribalnecklace"}));
  give("inv_lvl4mayamask");
  openZone(kSkeletons);
  // Checked before the mask goes in: with the necklace alone the hands still hold the part, so it
  // takes no clicks.
  EXPECT_FALSE(input("spr_skeletons_ancientsymbolpart1"));
  heard();
  drop("inv_lvl4mayamask", "obj_skeletons_use_lvl4mayamask");
  EXPECT_EQ(heard(), (Strings{"aud_use_lvl4mayamask", "aud_zz_skeletons_hands_open"}));
  EXPECT_EQ(h->props("anm_skeletons_hands").sequence, "func_hands_open");
  // The numbers tie picture to bar item: pressing "spr_skeletons_ancientsymbolpart1" must bring
  // "inv_ancientsymbolpart1". The light is checked inside the loop, so it has to be on after the
  // first part already and stay on after the second.
  for (int n = 1; n <= 2; ++n) {
    const std::string part = "spr_skeletons_ancientsymbolpart" + std::to_string(n);
    press(part);
    EXPECT_TRUE(inBar("inv_ancientsymbolpart" + std::to_string(n)));
    EXPECT_EQ(opacity("inv_antiquebox_star_light"), 1);
  }
}

// The necklace alone leaves the hands on the first frame of their idle sequence, live only.
TEST_F(StudyTest, TheNecklaceAloneSetsTheSkeletonsIdleSequence) {
  resume(toTheStudy());
  give("inv_tribalnecklace");
  openZone(kSkeletons);
  drop("inv_tribalnecklace", "obj_skeletons_use_tribalnecklace");
  EXPECT_EQ(h->props("anm_skeletons_hands").sequence, "func_skeleton_xx");
  EXPECT_EQ(h->props("anm_skeletons_hands").frame, 0);
  EXPECT_FALSE(h->props("anm_skeletons_hands").playing);
}

// ---- the tonearm and the screwdriver ----

struct ScrewCase {
  const char* name;
  const char* first;
  // The full list in playing order from the first drop; an extra or a repeated sound fails the
  // comparison.
  Strings firstSounds;
  const char* tonearmAfterFirst;  // its sequence
  const char* second;
  Strings secondSounds;
};

class StudyScrewdriver : public StudyTest, public ::testing::WithParamInterface<ScrewCase> {};

// The first drop has its own sounds and its own tonearm sequence, which differ between the cases.
// The second must bring both cases to one state: the tonearm in "func_screwdriver_use" and the
// separate screwdriver object gone.
TEST_P(StudyScrewdriver, WhicheverComesSecondTurnsTheScrewOnTheTonearm) {
  const auto& c = GetParam();
  resume(toTheStudy());
  give(std::string("inv_") + c.first);
  openZone(kLockers);
  heard();
  drop(std::string("inv_") + c.first, lockersPlace(c.first));
  EXPECT_EQ(heard(), c.firstSounds);
  EXPECT_EQ(h->props("anm_lockers_tonearm").sequence, c.tonearmAfterFirst);
  // Holds in both cases, including the one where the screwdriver has not been used yet, so the
  // object's presence does not tell whether the screwdriver was dropped.
  EXPECT_TRUE(exists("anm_lockers_screwdriver"));
  give(std::string("inv_") + c.second);
  // Empties the list again after the give, so that secondSounds has to match the second drop
  // alone.
  heard();
  drop(std::string("inv_") + c.second, lockersPlace(c.second));
  EXPECT_EQ(heard(), c.secondSounds);
  EXPECT_EQ(h->props("anm_lockers_tonearm").sequence, "func_screwdriver_use");
  // Its removal goes with the tonearm's sequence, which now shows the screwdriver at work; keeping
  // the object would show it twice.
  EXPECT_FALSE(exists("anm_lockers_screwdriver"));
  EXPECT_FALSE(h->locked());
  // Two of the gramophone's four items are in, which is not enough to close the lockers.
  EXPECT_EQ(zone(), kLockers);
  expectReplaySame(kLockers);
}

// With the screwdriver first, its own drop sounds come at once and its use sound is heard again
// after the tonearm's. With the tonearm first, the opening list is the tonearm's sound alone.
INSTANTIATE_TEST_SUITE_P(
    Orders, StudyScrewdriver,
    ::testing::Values(ScrewCase{"ScrewdriverFirst",
                                "screwdriver",
                                {"aud_use_screwdriver", "aud_zz_lockers_drop_screwdriver"},
                                "func_idle",
                                "tonearm",
                                {"aud_use_tonearm", "aud_use_screwdriver"}},
                      // The screwdriver's effect starts twice at once when the tonearm is in.
                      ScrewCase{"TonearmFirst",
                                "tonearm",
                                {"aud_use_tonearm"},
                                "func_clk_screw",
                                "screwdriver",
                                {"aud_use_screwdriver", "aud_use_screwdriver"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the gramophone's fourth item ----

class StudyGramophone : public StudyTest, public ::testing::WithParamInterface<const char*> {};

// Three items and both ornaments come from flags and the fourth is dropped live. Each item takes
// its turn as the last one, so closing the zone cannot depend on one particular item's handler.
TEST_P(StudyGramophone, TheFourthItemClosesTheLockersAndShowsTheRecording) {
  const std::string last = GetParam();
  Strings before = plus(toTheStudy(), {"use_seastarornament", "use_fishornament"});
  // For "record" this adds use_tonearm, use_screwdriver and use_gramophonehandle. `last` is a
  // std::string, so the comparison is by text and not by pointer.
  for (const char* stem : {"record", "tonearm", "screwdriver", "gramophonehandle"})
    if (last != stem) before.push_back(std::string("use_") + stem);
  resume(before);
  give("inv_" + last);
  openZone(kLockers);
  // With three items in, the way to the recording is still hidden; this shows that the fourth drop
  // is what reveals it.
  EXPECT_EQ(opacity(kRecordingGate), 0);
  drop("inv_" + last, lockersPlace(last));
  EXPECT_TRUE(isDone("use_" + last));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kLockersGate));
  EXPECT_EQ(opacity(kRecordingGate), 1);
  EXPECT_TRUE(input(kRecordingGate));
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(Last, StudyGramophone,
                         ::testing::Values("record", "tonearm", "screwdriver", "gramophonehandle"));

// Every order of the four items ends in the same lockers, live and rebuilt from the flags.
TEST_F(StudyTest, TheGramophonesItemsInEveryOrderEndAlikeLiveAndReplayed) {
  // Must start in ascending order: next_permutation stops after the highest arrangement, so from
  // this start it runs through all 24, and from a later one it would skip those before it.
  std::vector<std::string> order = {"gramophonehandle", "record", "screwdriver", "tonearm"};
  do {
    SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2] + " " + order[3]);
    // A new profile for each order, so that no use flag or bar item from the previous pass
    // remains.
    resume(plus(toTheStudy(), {"use_seastarornament", "use_fishornament"}));
    // Opened once for the four drops, so an order that closed the zone too early would leave the
    // later drops without their places.
    openZone(kLockers);
    for (const auto& stem : order) {
      give("inv_" + stem);
      drop("inv_" + stem, lockersPlace(stem));
      EXPECT_TRUE(isDone("use_" + stem));
    }
    EXPECT_EQ(zone(), "");
    EXPECT_FALSE(exists(kLockersGate));
    EXPECT_TRUE(input(kRecordingGate));
    expectReplaySame();
  } while (std::next_permutation(order.begin(), order.end()));
}

// ---- the skeletons' takes ----

TEST_F(StudyTest, TheRecordTakesTheEmblemAlongWithOneTakeSound) {
  resume(toTheStudy());
  openZone(kSkeletons);
  heard();
  // One press sets two take flags and fills two bar items. The emblem's flag carries the number 3,
  // but its bar item is plain "inv_voyagersemblem".
  press("spr_skeletons_record");
  EXPECT_TRUE(isDone("get_record"));
  EXPECT_TRUE(isDone("get_voyagersemblem3"));
  EXPECT_TRUE(inBar("inv_record"));
  EXPECT_TRUE(inBar("inv_voyagersemblem"));
  // A list of exactly one entry: the emblem coming along must not add a second take sound.
  EXPECT_EQ(heard(), Strings{kTake});
  EXPECT_FALSE(exists("spr_lvl4arthursstudy_skeletons_voyagersemblem"));
  EXPECT_EQ(zone(), kSkeletons);
  expectReplaySame(kSkeletons);
}

TEST_F(StudyTest, TheSkeletonsCloseAtTheLastOfTheirFourTakesAndNeverAtTheEmblem) {
  // The tonearm and both symbol parts are already taken, which leaves the record as the last of
  // the four takes that count. The emblem is left unflagged so that it can be pressed on its own.
  resume(plus(toTheStudy(), {"use_tribalnecklace", "use_lvl4mayamask", "use_compass", "get_tonearm",
                             "get_ancientsymbolpart1", "get_ancientsymbolpart2"}));
  openZone(kSkeletons);
  // Taken before the record here, so the zone is seen to stay open at the emblem and to close at
  // the record that follows.
  press("spr_skeletons_voyagersemblem3");
  EXPECT_EQ(zone(), kSkeletons);
  EXPECT_TRUE(exists(kSkeletonsGate));
  press("spr_skeletons_record");
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kSkeletonsGate));
  expectReplaySame();
}

// ---- zones left open while the story needs something inside ----

struct Step {
  // Must be an empty string and not null, since play() builds a std::string from it.
  const char* item;    // "" for a press
  const char* target;  // the use place, or the picture pressed
};

struct StrandCase {
  const char* name;
  const char* zone;
  const char* gate;
  // Added to the events that lead to the study; they must leave both `steps` and `last` still to
  // be done.
  Strings done;
  std::vector<Step> steps;  // the steps that met the old condition
  Step last;                // the step the story still needed
  const char* shown;        // what the old condition's step shows at once ("" none)
};

class StudyStrandings : public StudyTest, public ::testing::WithParamInterface<StrandCase> {};

// Plays `steps`, after which the zone and its gate must remain, live and rebuilt. Then plays
// `last`, after which both must be gone, again live and rebuilt.
TEST_P(StudyStrandings, TheZoneStaysUntilItsLastNeededStepLiveAndReplayed) {
  const auto& c = GetParam();
  resume(plus(toTheStudy(), c.done));
  openZone(c.zone);
  // Each item comes into the bar just before its use: a replay gives back only what was taken.
  auto play = [this](const Step& s) {
    // An empty item means a plain press and ends the step here; otherwise the item is given and
    // dropped on the target.
    if (std::string(s.item).empty()) return press(s.target);
    give(s.item);
    drop(s.item, s.target);
  };
  for (const auto& s : c.steps) play(s);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_TRUE(exists(c.gate));
  // Tests the first character, so "" skips the check; the pointer itself must not be null.
  if (*c.shown) {
    EXPECT_EQ(opacity(c.shown), 1);
    EXPECT_TRUE(input(c.shown));
  }
  expectReplaySame(c.zone);
  EXPECT_TRUE(exists(c.gate));
  // Opened explicitly, so the last step does not depend on whether the comparison above leaves the
  // zone open.
  openZone(c.zone);
  play(c.last);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(c.gate));
  expectReplaySame();
  EXPECT_FALSE(exists(c.gate));
}

// Shared by the two table cases. Each adds the take of either the scroll or the box, which makes
// the other one the last step.
const Strings kTableReady = {"use_archaeologistbrush", "use_antiquemagnifier",
                             "win_tablewithartifacts", "use_lvl4artifactlist"};

// In the lockers case the handle is the gramophone's fourth item, so the recording's gate shows at
// once, yet the lockers stay because the sea star is unused; dropping it closes them. The two
// table cases also press the artifacts and the list of chemicals in opposite orders.
INSTANTIATE_TEST_SUITE_P(
    Mends, StudyStrandings,
    ::testing::Values(StrandCase{"ThePassWithTheEmblemAtTheDoor",
                                 "zz_labdoor",
                                 "gzz_lvl4arthursstudy_labdoor",
                                 {"get_arthurspass"},
                                 {{"inv_arthurspass", "obj_labdoor_use_arthurspass"}},
                                 {"", "spr_labdoor_voyagersemblem2"},
                                 "grm_lvl4arthursstudy_arthurslab"},
                      StrandCase{"TheArtifactsWithTheBoxOnTheTable",
                                 "zz_tablewithartifacts",
                                 "gzz_lvl4arthursstudy_tablewithartifacts",
                                 plus(kTableReady, {"get_oldscroll"}),
                                 {{"", "obj_tablewithartifacts_importantartifacts"},
                                  {"", "obj_tablewithartifacts_listofchemicals"}},
                                 {"", "spr_tablewithartifacts_antiquebox"},
                                 ""},
                      StrandCase{"TheArtifactsWithTheScrollOnTheTable",
                                 "zz_tablewithartifacts",
                                 "gzz_lvl4arthursstudy_tablewithartifacts",
                                 plus(kTableReady, {"get_antiquebox"}),
                                 {{"", "obj_tablewithartifacts_listofchemicals"},
                                  {"", "obj_tablewithartifacts_importantartifacts"}},
                                 {"", "spr_tablewithartifacts_oldscroll"},
                                 ""},
                      StrandCase{
                          "TheGramophoneWithTheDoorShut",
                          kLockers,
                          kLockersGate,
                          {"use_fishornament", "use_record", "use_tonearm", "use_screwdriver"},
                          {{"inv_gramophonehandle", "obj_lockers_use_gramophonehandle"}},
                          {"inv_seastarornament", "obj_lockers_use_seastarornament"},
                          kRecordingGate}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
