// Arthur's study from prepared profiles: the first entry once, the zones opened by drops on their
// gates in their forms, the table's uses and takes (the magnifier refused before the brush, the
// artifacts and the list in both orders, the artifact list's look after a reload, the inventory
// markers), the lab door, and the touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "shared/solvers.h"
#include "study_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

// A gate is the room's object that takes drops for its zone. The tests also read it to tell a zone
// closed for now from one closed for good: after the last take or use, `exists` on the gate turns
// false.
constexpr const char* kTable = "zz_tablewithartifacts";
constexpr const char* kTableGate = "gzz_lvl4arthursstudy_tablewithartifacts";
constexpr const char* kLabDoor = "zz_labdoor";
constexpr const char* kLabDoorGate = "gzz_lvl4arthursstudy_labdoor";
constexpr const char* kLabGate = "grm_lvl4arthursstudy_arthurslab";
constexpr const char* kTake = "aud_game_take_stuff";

// ---- the entry ----

TEST_F(StudyTest, TheFirstEntryOpensTheRoomOnceWithItsTextTaskAndMusic) {
  // Nothing but resume() runs before the checks below, so the opening has to come from the entry
  // that the resume itself makes.
  resume(toTheStudy(false));
  EXPECT_TRUE(isDone("opn_lvl4arthursstudy"));
  // Only the bracket and the first field are compared, so the task counts further on in the record
  // can change without breaking this check.
  EXPECT_EQ(mapRecord().substr(0, 2), "[1");
  EXPECT_EQ(currentTask(), 41);
  EXPECT_TRUE(shownText("lvl4arthursstudy_open"));
  EXPECT_EQ(played("aud_detective_1_mus"), 1);
  EXPECT_EQ(textCount("lvl4arthursstudy_open"), 1);
  // Leaving for another room and coming back makes a real second entry; both counts staying at 1
  // shows that the opening did not run again.
  enterRoom("rm_lvl4parkinglot");
  enterRoom("rm_lvl4arthursstudy");
  EXPECT_EQ(textCount("lvl4arthursstudy_open"), 1);
  EXPECT_EQ(played("aud_detective_1_mus"), 1);
  // A reload rebuilds the map and the task without the opening's effects.
  reload();
  EXPECT_EQ(currentTask(), 41);
  // The count stood at 1 before the reload, so 0 means that it starts afresh with the new load and
  // that the track was not played in it.
  EXPECT_EQ(played("aud_detective_1_mus"), 0);
}

// ---- drops on the gates ----

struct GateCase {
  const char* item;
  const char* gate;
  const char* zone;
  bool free;  // the zone opened with its own frame
};

class StudyGates : public StudyTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StudyGates, ADropOnAGateOpensItsZoneInItsFormAndNothingElse) {
  const auto& c = GetParam();
  resume(toTheStudy());
  give(c.item);
  // wrongUses() returns the count since its last call and starts over. Calling it here drops
  // whatever the setup added, so the 0 expected below speaks for this one drop.
  wrongUses();
  drop(c.item, c.gate);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_EQ(freeFrame(c.zone), c.free);
  EXPECT_TRUE(inBar(c.item));
  // substr(4) cuts off "inv_", so "inv_compass" is checked as "use_compass". The drop on a gate
  // may only open the zone; the use belongs to a place inside it.
  EXPECT_FALSE(isDone("use_" + std::string(c.item).substr(4)));
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_FALSE(h->locked());
}

// The item without its prefix becomes the test's name, and names within a suite must be unique. A
// second row for an item already listed would therefore need another way of naming.
INSTANTIATE_TEST_SUITE_P(
    Zones, StudyGates,
    ::testing::Values(
        GateCase{"inv_archaeologistbrush", kTableGate, kTable, true},
        GateCase{"inv_antiquemagnifier", kTableGate, kTable, true},
        GateCase{"inv_fishfood", kTableGate, kTable, true},
        GateCase{"inv_lvl4artifactlist", kTableGate, kTable, true},
        GateCase{"inv_arthurspass", kLabDoorGate, kLabDoor, false},
        GateCase{"inv_seastarornament", "gzz_lvl4arthursstudy_lockers", "zz_lockers", false},
        GateCase{"inv_gramophonehandle", "gzz_lvl4arthursstudy_lockers", "zz_lockers", false},
        GateCase{"inv_tribalnecklace", "gzz_lvl4arthursstudy_skeletons", "zz_skeletons", true},
        GateCase{"inv_compass", "gzz_lvl4arthursstudy_skeletons", "zz_skeletons", true}),
    [](const auto& info) { return std::string(info.param.item).substr(4); });

// ---- the table ----

TEST_F(StudyTest, TheMagnifierBeforeTheBrushIsAWrongUse) {
  resume(toTheStudy());
  give("inv_antiquemagnifier");
  openZone(kTable);
  wrongUses();
  drop("inv_antiquemagnifier", "obj_tablewithartifacts_use_antiquemagnifier");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_antiquemagnifier"));
  // The refused drop must leave everything as it was: the item back in the bar and the event not
  // set, so that the use can still be made after the brush.
  EXPECT_FALSE(isDone("use_antiquemagnifier"));
  // Elsewhere on the table it is a wrong use too.
  drop("inv_antiquemagnifier", "spr_tablewithartifacts_back");
  // This is 1 and not 2 because the check after the first drop has already taken that one out of
  // the count.
  EXPECT_EQ(wrongUses(), 1);
}

TEST_F(StudyTest, TheBrushUncoversTheScrollAndTheMagnifierBringsUpTheSearch) {
  resume(toTheStudy());
  give("inv_archaeologistbrush");
  give("inv_antiquemagnifier");
  openZone(kTable);
  // heard() hands over the sounds gathered so far and empties the list, so the comparison after
  // the drop sees the brush's sound and none from opening the zone.
  heard();
  drop("inv_archaeologistbrush", "obj_tablewithartifacts_use_archaeologistbrush");
  EXPECT_TRUE(isDone("use_archaeologistbrush"));
  EXPECT_FALSE(exists("anm_tablewithartifacts_scroll"));
  EXPECT_FALSE(exists("anm_tablewithartifacts_scroll_xx"));
  // This is the same object that refused the magnifier before the brush in the test above; from
  // here on it accepts the drop.
  EXPECT_TRUE(input("obj_tablewithartifacts_use_antiquemagnifier"));
  EXPECT_EQ(heard(), Strings{"aud_use_archaeologistbrush"});
  drop("inv_antiquemagnifier", "obj_tablewithartifacts_use_antiquemagnifier");
  EXPECT_TRUE(isDone("use_antiquemagnifier"));
  EXPECT_EQ(opacity("obj_tablewithartifacts_miniho"), 1);
  EXPECT_TRUE(input("obj_tablewithartifacts_miniho"));
  EXPECT_TRUE(input("spr_tablewithartifacts_oldscroll_1"));
  EXPECT_EQ(h->props("anm_tablewithartifacts_scroll_loupe").frame, 400);
  // The first showing keeps the hint on the first item until a release or a find.
  EXPECT_EQ(hintPlace("win_tablewithartifacts"), "obj_tablewithartifacts_miniho_item_1");
  // It lies inside the zone's window, clear of the frame's top edge that once took its press.
  EXPECT_TRUE(solve::reachable(h->game.ctx(), "obj_tablewithartifacts_miniho_item_1"));
  // The search's record holds one found flag for each of the six items, then the map's offset as
  // [x,y]. Just shown, it has no finds and no offset.
  EXPECT_EQ(search(), "[0,0,0,0,0,0,[0,0]]");
  expectReplaySame(kTable);
}

// Closing the zone mid-search hides the search; reopening points the hint at the scroll, whose
// click shows the search again as it was left.
TEST_F(StudyTest, ClosingTheTableMidSearchKeepsItsOffsetAndFinds) {
  // With both uses already in the profile the zone opens without the search on view, so the press
  // on the scroll is needed before the map can be dragged.
  resume(plus(toTheStudy(), {"use_archaeologistbrush", "use_antiquemagnifier"}));
  openZone(kTable);
  press("spr_tablewithartifacts_oldscroll_1");
  // The points are positions measured from the drag's start, not steps to be added up: the
  // recorded offset is the last one, [-100,30], and not the sum [-110,40].
  dragMap({{-10, 10}, {-100, 30}});
  EXPECT_EQ(search(), "[0,0,0,0,0,0,[-100,30]]");
  EXPECT_EQ(hintPlace("win_tablewithartifacts"), "obj_tablewithartifacts_miniho_item_3");
  press("obj_tablewithartifacts_miniho_item_3");
  // Finding item 3 sets the third flag and leaves the offset alone.
  EXPECT_EQ(search(), "[0,0,1,0,0,0,[-100,30]]");
  closeZone();
  EXPECT_EQ(opacity("obj_tablewithartifacts_miniho"), 0);
  EXPECT_FALSE(input("obj_tablewithartifacts_miniho"));
  // The first pass reopens the zone in the running scene, the second after a reload has rebuilt it
  // from the save. Both must show the same offset and finds, and each pass closes the zone again
  // at its end so that the next starts alike.
  for (bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "reloaded" : "live");
    if (reloaded) reload();
    openZone(kTable);
    EXPECT_EQ(hintPlace("win_tablewithartifacts"), "spr_tablewithartifacts_oldscroll_1");
    // The background and the items sit on separate layers. Reading x from one and y from the other
    // shows that the offset was put back on both; if only one moved, the items would no longer lie
    // where the map shows them.
    EXPECT_EQ(h->props("obj_tablewithartifacts_miniho_back").x, -100);
    EXPECT_EQ(h->props("obj_tablewithartifacts_miniho_items_back").y, 30);
    EXPECT_FALSE(exists("obj_tablewithartifacts_miniho_item_3"));
    EXPECT_FALSE(exists("spr_tablewithartifacts_miniho_panelitem_3"));
    // The click goes straight to the pointer and is followed by a short tick, so the fade is
    // caught halfway: after 0.25 s the opacity is within 0.1 of 0.5 and the lock is held. idle()
    // then lets it run out to 1 and release the lock.
    h->hp.pointer().click("spr_tablewithartifacts_oldscroll_1");
    tick(0.25);
    EXPECT_TRUE(h->locked());
    EXPECT_NEAR(opacity("obj_tablewithartifacts_miniho"), 0.5, 0.1);
    idle();
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(opacity("obj_tablewithartifacts_miniho"), 1);
    EXPECT_EQ(hintPlace("win_tablewithartifacts"), "spr_tablewithartifacts_miniho_loupe");
    closeZone();
  }
}

struct TakesCase {
  const char* name;
  const char* first;
  const char* second;
};

class StudyTableTakes : public StudyTest, public ::testing::WithParamInterface<TakesCase> {};

// With the box and the scroll gone, the second of the two takes closes the zone for good.
TEST_P(StudyTableTakes, TheSecondTakeClosesTheTableWhicheverComesFirst) {
  const auto& c = GetParam();
  // Everything the table offers besides the two takes is done in the profile. With any of it left,
  // the second take would not be the last and the zone would have a reason to stay open.
  resume(plus(toTheStudy(), {"get_antiquebox", "use_archaeologistbrush", "use_antiquemagnifier",
                             "win_tablewithartifacts", "get_oldscroll", "use_lvl4artifactlist"}));
  openZone(kTable);
  heard();
  press(c.first);
  EXPECT_EQ(zone(), kTable);
  EXPECT_TRUE(exists(kTableGate));
  // The second field tells whether the room's tasks are done and the third how many are left. One
  // take leaves 0 and 1, both takes give 1 and 0, whichever came first; the prefix of eight
  // characters cuts off what follows the fourth field.
  EXPECT_EQ(mapRecord().substr(0, 8), "[1,0,1,0");
  press(c.second);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kTableGate));
  EXPECT_EQ(mapRecord().substr(0, 8), "[1,1,0,0");
  // Exactly two take sounds: the zone's closing after the second take must add none of its own to
  // the list.
  EXPECT_EQ(heard(), (Strings{kTake, kTake}));
  EXPECT_TRUE(inBar("inv_importantartifacts"));
  EXPECT_TRUE(inBar("inv_listofchemicals"));
  expectReplaySame();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StudyTableTakes,
    ::testing::Values(TakesCase{"ArtifactsFirst", "obj_tablewithartifacts_importantartifacts",
                                "obj_tablewithartifacts_listofchemicals"},
                      TakesCase{"ListFirst", "obj_tablewithartifacts_listofchemicals",
                                "obj_tablewithartifacts_importantartifacts"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StudyTest, AProfileSavedAfterTheArtifactListShowsTheArtifactsAtTheirEndPlaces) {
  // The profile stops just short of the artifact list's use, which is then made live, so the end
  // places come from the animation first and from the rebuild afterwards.
  const Strings before =
      plus(toTheStudy(), {"get_antiquebox", "use_archaeologistbrush", "use_antiquemagnifier",
                          "win_tablewithartifacts", "get_oldscroll"});
  resume(before);
  give("inv_lvl4artifactlist");
  openZone(kTable);
  drop("inv_lvl4artifactlist", "obj_tablewithartifacts_use_lvl4artifactlist");
  EXPECT_TRUE(isDone("use_lvl4artifactlist"));
  // The live animation and the rebuilt scene agree.
  expectReplaySame(kTable);
  openZone(kTable);
  // One row for each artifact: x and y of its picture, then x and y of its "_sh" companion. For i
  // = 2 the picture lies at 38, -77 and the companion at 49, -49.
  const double places[3][4] = {{-46, 38, -24, 94}, {38, -77, 49, -49}, {24, 26, 14, 63}};
  for (int i = 1; i <= 3; ++i) {
    const std::string a = "spr_tablewithartifacts_importantartifacts_" + std::to_string(i);
    EXPECT_EQ(h->props(a).x, places[i - 1][0]) << a;
    EXPECT_EQ(h->props(a).y, places[i - 1][1]) << a;
    EXPECT_EQ(h->props(a + "_sh").x, places[i - 1][2]) << a;
    EXPECT_EQ(h->props(a + "_sh").y, places[i - 1][3]) << a;
    EXPECT_EQ(parent(a), "obj_tablewithartifacts_importantartifacts");
  }
  EXPECT_EQ(h->props("anm_tablewithartifacts_notebook").sequence, "func_note_list_next");
  EXPECT_TRUE(input("obj_tablewithartifacts_importantartifacts"));
  EXPECT_TRUE(input("obj_tablewithartifacts_listofchemicals"));
  // This is the "obj_" object, gone after the use; the picture "spr_..._importantartifacts_2"
  // checked in the loop is another one and stays.
  EXPECT_FALSE(exists("obj_tablewithartifacts_importantartifacts_2"));
}

// `done` is added to the events shared by all cases, and `lit` is the marker's expected opacity, 1
// for lit and 0 for dark.
struct MarkerCase {
  const char* name;
  Strings done;
  const char* take;
  const char* marker;
  double lit;
};

class StudyMarkers : public StudyTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(StudyMarkers, ATakeLightsItsCardsMarkerByTheRule) {
  const auto& c = GetParam();
  // Both cards are taken in every case, so a marker that stays dark does so by the rule and not
  // because its card is missing.
  resume(plus(toTheStudy(), plus({"get_antiquebox", "get_crackedmayamask"}, c.done)));
  openZone(kTable);
  press(c.take);
  EXPECT_EQ(opacity(c.marker), c.lit);
}

// The two scroll rows differ only in the second symbol part: with both parts used the marker
// lights, with one it stays at 0. The life stone needs no such events.
INSTANTIATE_TEST_SUITE_P(
    Cards, StudyMarkers,
    ::testing::Values(
        MarkerCase{"TheLifeStoneAlways",
                   {},
                   "spr_tablewithartifacts_lifestone",
                   "inv_crackedmayamask_star_light",
                   1},
        MarkerCase{"TheScrollWithBothSymbolsIn",
                   {"use_archaeologistbrush", "use_antiquemagnifier", "win_tablewithartifacts",
                    "get_ancientsymbolpart1", "get_ancientsymbolpart2", "use_ancientsymbolpart1",
                    "use_ancientsymbolpart2"},
                   "spr_tablewithartifacts_oldscroll",
                   "inv_antiquebox_star_light",
                   1},
        MarkerCase{"TheScrollWithOneSymbolIn",
                   {"use_archaeologistbrush", "use_antiquemagnifier", "win_tablewithartifacts",
                    "get_ancientsymbolpart1", "use_ancientsymbolpart1"},
                   "spr_tablewithartifacts_oldscroll",
                   "inv_antiquebox_star_light",
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// Fed, the fish swims its food cycle at once; after a reload the cycle is set, not started.
TEST_F(StudyTest, TheFedFishCyclesLiveAndOnlyHasItsCycleSetAfterAReload) {
  resume(plus(toTheStudy(), {"get_fishfood"}));
  give("inv_fishfood");
  openZone(kTable);
  // The pass cannot be taken while the fish is unfed; the same check turns true after the drop.
  EXPECT_FALSE(input("spr_tablewithartifacts_arthurspass"));
  drop("inv_fishfood", "obj_tablewithartifacts_use_fishfood");
  EXPECT_TRUE(isDone("use_fishfood"));
  // Played through to its last frame by now.
  EXPECT_EQ(h->props("anm_tablewithartifacts_fish").sequence, "func_fish_food_cycle");
  EXPECT_GT(h->props("anm_tablewithartifacts_fish").frame, 0);
  EXPECT_TRUE(input("spr_tablewithartifacts_arthurspass"));
  reload();
  openZone(kTable);
  EXPECT_EQ(h->props("anm_tablewithartifacts_fish").sequence, "func_fish_food_cycle");
  // The sequence has the same name live and after the reload, so the frame alone tells them apart:
  // above 0 once played, 0 when merely set.
  EXPECT_EQ(h->props("anm_tablewithartifacts_fish").frame, 0);
  press("spr_tablewithartifacts_arthurspass");
  EXPECT_TRUE(inBar("inv_arthurspass"));
}

// ---- the lab door ----

TEST_F(StudyTest, ThePassOpensTheLabOnceTheEmblemIsTaken) {
  // The emblem's take is in the profile beforehand, leaving the pass as the last thing to do here,
  // so its use can close the zone for good.
  resume(plus(toTheStudy(), {"get_arthurspass", "get_voyagersemblem2"}));
  give("inv_arthurspass");
  openZone(kLabDoor);
  drop("inv_arthurspass", "obj_labdoor_use_arthurspass");
  EXPECT_TRUE(isDone("use_arthurspass"));
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kLabDoorGate));
  EXPECT_EQ(opacity(kLabGate), 1);
  // Opacity and input are checked apart, since a gate can be visible without taking clicks, or the
  // other way round.
  EXPECT_TRUE(input(kLabGate));
  EXPECT_EQ(opacity("spr_lvl4arthursstudy_labdoor_door_open"), 1);
  expectReplaySame();
}

// ---- touches ----

struct TouchCase {
  // `handler` is the room's function without the room's name in front, and `text` is the key under
  // which the shown text is counted; it matches the place of the use that the touch hints at.
  const char* handler;
  const char* zone;
  const char* sound;
  const char* text;
};

class StudyTouches : public StudyTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(StudyTouches, ATouchLocksPlaysShowsItsTextAndRepeats) {
  const auto& c = GetParam();
  resume(toTheStudy());
  openZone(c.zone);
  // The second round catches a touch that works once and then leaves a lock, a sound or a sequence
  // behind. heard() and textCount() are read anew each time, so each round must add one sound and
  // one text.
  for (int round = 0; round < 2; ++round) {
    heard();
    const int shown = textCount(c.text);
    // The handler is called by name, as in "rm_lvl4arthursstudy.touch_labdoor_door()", so these
    // cases do not depend on the click areas. The lock has to be read before idle(), which lets
    // the touch finish.
    run(std::string("rm_lvl4arthursstudy.") + c.handler + "()");
    EXPECT_TRUE(h->locked());
    idle();
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(heard(), Strings{c.sound});
    EXPECT_EQ(textCount(c.text), shown + 1);
  }
  EXPECT_TRUE(isDone("opn_lvl4arthursstudy"));
}

// substr(6) cuts off "touch_" to name the test, so every handler listed must begin with it.
INSTANTIATE_TEST_SUITE_P(
    Spots, StudyTouches,
    ::testing::Values(
        TouchCase{"touch_tablewithartifacts_scroll", kTable, "aud_xx_zz_tablewithartifacts_map",
                  "obj_tablewithartifacts_use_archaeologistbrush"},
        TouchCase{"touch_tablewithartifacts_fish", kTable, "aud_xx_zz_tablewithartifacts_fish",
                  "obj_tablewithartifacts_use_fishfood"},
        TouchCase{"touch_labdoor_door", kLabDoor, "aud_xx_zz_labdoor_door",
                  "obj_labdoor_use_arthurspass"},
        TouchCase{"touch_lockers_door", "zz_lockers", "aud_xx_zz_lockers_door",
                  "obj_lockers_use_seastarornament"},
        TouchCase{"touch_lockers_gramophonehandle", "zz_lockers",
                  "aud_xx_zz_lockers_gramophonehandle", "obj_lockers_use_gramophonehandle"},
        TouchCase{"touch_lockers_recordplace", "zz_lockers", "aud_xx_zz_lockers_recordplace",
                  "obj_lockers_use_record"},
        TouchCase{"touch_lockers_tonearm", "zz_lockers", "aud_xx_zz_lockers_tonearm",
                  "obj_lockers_use_tonearm"},
        TouchCase{"touch_skeletons_box", "zz_skeletons", "aud_xx_zz_skeletons_box",
                  "obj_skeletons_use_compass"},
        TouchCase{"touch_skeletons_hands", "zz_skeletons", "aud_xx_zz_skeletons_hands",
                  "obj_skeletons_use_lvl4mayamask"}),
    [](const auto& info) { return std::string(info.param.handler).substr(6); });

// The fish's touch leaves it swimming its aquarium cycle.
TEST_F(StudyTest, TheFishsTouchReturnsToItsCycle) {
  resume(toTheStudy());
  openZone(kTable);
  press("obj_tablewithartifacts_touch_fish");
  EXPECT_EQ(h->props("anm_tablewithartifacts_fish").sequence, "func_aquqrium_cycle");
  // A frame above 0 shows that the cycle is running again and was not just set on the fish.
  EXPECT_GT(h->props("anm_tablewithartifacts_fish").frame, 0);
}

// The brush's begin part deletes the scroll's touch object: its touch takes no lock and changes
// nothing, where a lock taken would never be released.
TEST_F(StudyTest, TheScrollsTouchAfterTheBrushTakesNoLockAndChangesNothing) {
  resume(plus(toTheStudy(), {"use_archaeologistbrush"}));
  openZone(kTable);
  EXPECT_FALSE(exists("anm_tablewithartifacts_scroll_xx"));
  // The state is noted after the zone has opened, so that opening it does not count among the
  // differences.
  const Strings before = steadyState();
  run("rm_lvl4arthursstudy.touch_tablewithartifacts_scroll()");
  // Read before idle() as well, so that even a lock taken for a moment would be seen.
  EXPECT_FALSE(h->locked());
  idle();
  EXPECT_EQ(differences(before, steadyState()), Strings{});
}

}  // namespace
}  // namespace qv::test
