// The car park entered on saved profiles: its zones' ends, its item handlers by table and the
// irregular ones, the man purse and the back door's phone scene, a played round of the zones
// against the replay, the hint while the cable scan is pending, and the room's stand-in.
#include <algorithm>

#include "levels/level1/rm_parkinglot/rm_parkinglot.h"
#include "parking_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kTakeSound = "assets/levels/common/audio/aud_game_take_stuff";
const Strings kZones = {"zz_backdoor", "zz_pipes", "zz_billboard", "zz_repairworks"};

bool holds(const Strings& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The room and its zones as a replay can rebuild them; the replay adds the items in the list's
// order, the player in the order of play.
Strings replayableState(Harness& h) {
  Strings lines = levelState(h, "rm_parkinglot", kZones);
  for (auto& l : lines)
    if (l.rfind("inventory ", 0) == 0) l = l.substr(0, l.find(" slot="));
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST_F(ParkTest, AZoneGateGoesOnlyWithTheLastOfItsStepsWhicheverCameLast) {
  struct Case {
    Strings done;
    const char* gate;
    bool gone;
  };
  const Case cases[] = {
      {{"get_amberrune"}, "gzz_parkinglot_pipes", false},
      {{"use_cane", "get_mayamask"}, "gzz_parkinglot_pipes", false},
      {{"get_amberrune", "use_cane", "get_mayamask"}, "gzz_parkinglot_pipes", true},
      {{"use_cane", "get_mayamask", "get_amberrune"}, "gzz_parkinglot_pipes", true},
      {{"get_wrench"}, "gzz_parkinglot_repairworks", false},
      {{"win_repairworks"}, "gzz_parkinglot_repairworks", false},
      {{"win_repairworks", "opn_parkinglotalarmoff", "get_wrench"},
       "gzz_parkinglot_repairworks",
       true},
      {{"use_seeds"}, "gzz_parkinglot_billboard", false},
      {{"use_seeds", "get_pigeonfeather"}, "gzz_parkinglot_billboard", true},
      {{"win_repairworks", "opn_parkinglotalarmoff", "use_bowlwithwater"},
       "gzz_parkinglot_backdoor",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gate) + " after " + c.done.back());
    dir = std::make_unique<TempDir>();
    start(true);
    resume(withOpened(c.done));
    EXPECT_EQ(exists(c.gate), !c.gone);
  }
}

// Live, the second of the two pipes' takes closes the zone, in either order.
TEST_F(ParkTest, ThePipesCloseWithTheSecondOfTheRuneAndTheMask) {
  for (const bool runeFirst : {true, false}) {
    SCOPED_TRACE(runeFirst ? "rune first" : "mask first");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(withOpened({"use_cane"}));
    zone("zz_pipes");
    call(runeFirst ? "rm_parkinglot.get_amberrune()" : "rm_parkinglot.get_mayamask()");
    EXPECT_EQ(currentZone(), "zz_pipes");
    EXPECT_TRUE(exists("gzz_parkinglot_pipes"));
    call(runeFirst ? "rm_parkinglot.get_mayamask()" : "rm_parkinglot.get_amberrune()");
    EXPECT_EQ(currentZone(), "");
    EXPECT_FALSE(exists("gzz_parkinglot_pipes"));
    EXPECT_TRUE(holds(inventory(), "inv_amberrune"));
    EXPECT_TRUE(holds(inventory(), "inv_mayamask"));
  }
}

// The mask sits behind the cane's animation; only the cane frees it for a click.
TEST_F(ParkTest, TheMaskIsTakenByAClickOnlyOnceTheCaneFreedIt) {
  resume(withOpened({"get_cane"}));
  give("inv_cane");
  zone("zz_pipes");
  ASSERT_TRUE(h->hp.pointer().click("spr_pipes_mayamask"));
  idle();
  EXPECT_FALSE(done("get_mayamask"));
  drop("inv_cane", "obj_pipes_use_cane");
  idle();
  ASSERT_TRUE(h->hp.pointer().click("spr_pipes_mayamask"));
  idle();
  EXPECT_TRUE(done("get_mayamask"));
  EXPECT_TRUE(holds(inventory(), "inv_mayamask"));
}

// The replay fires the event's name, whose `_inv` part runs wherever the player is; the live
// handler's own part name waits for the car park.
TEST_F(ParkTest, TheWrenchLeavesTheBarAtOnceOnlyWhenReplayed) {
  resume(withOpened({"get_wrench", "opn_arthursstudy", "win_lookintopast"}));
  give("inv_wrench");
  call("cmn.GotoRoom('rm_arthursstudy')");
  call("cmn.CallEventHandler('use_wrench_inv')");
  EXPECT_TRUE(holds(inventory(), "inv_wrench"));
  call("cmn.GotoRoom('rm_parkinglot')");
  EXPECT_FALSE(holds(inventory(), "inv_wrench"));

  give("inv_wrench");
  call("cmn.GotoRoom('rm_arthursstudy')");
  call("cmn.CallEventHandler('use_wrench')");
  EXPECT_FALSE(holds(inventory(), "inv_wrench"));
}

struct UseCase {
  const char* item;
  const char* gate;
  const char* zone;
};

const UseCase kUses[] = {
    {"inv_bowlwithwater", "gzz_parkinglot_backdoor", "zz_backdoor"},
    {"inv_wrench", "gzz_parkinglot_pipes", "zz_pipes"},
    {"inv_replicabowl", "gzz_parkinglot_pipes", "zz_pipes"},
    {"inv_cane", "gzz_parkinglot_pipes", "zz_pipes"},
    {"inv_scissors", "gzz_parkinglot_billboard", "zz_billboard"},
    {"inv_magnifier", "gzz_parkinglot_billboard", "zz_billboard"},
    {"inv_seeds", "gzz_parkinglot_billboard", "zz_billboard"},
    {"inv_switch", "gzz_parkinglot_repairworks", "zz_repairworks"},
    {"inv_accesscard", "gzz_parkinglot_repairworks", "zz_repairworks"},
};

// Whatever its use place, an item dropped on its zone's gate opens the zone; on another zone's
// gate it is a wrong use.
TEST_F(ParkTest, AnItemOnItsZonesGateOpensTheZone) {
  resume(kOpened);
  for (const auto& c : kUses) {
    SCOPED_TRACE(c.item);
    give(c.item);
    const std::string other = std::string(c.gate) == "gzz_parkinglot_pipes"
                                  ? "gzz_parkinglot_billboard"
                                  : "gzz_parkinglot_pipes";
    drop(c.item, other);
    EXPECT_EQ(wrongUses(), 1);
    EXPECT_EQ(currentZone(), "");
    drop(c.item, c.gate);
    EXPECT_EQ(currentZone(), c.zone);
    EXPECT_EQ(wrongUses(), 0);
    EXPECT_TRUE(holds(inventory(), c.item));
    closeZone();
  }
}

// A place whose precondition is missing is a wrong place: the item stays and nothing moves.
TEST_F(ParkTest, AnUnmetPreconditionIsAWrongUse) {
  struct Case {
    const char* item;
    const char* zone;
    const char* place;
    const char* event;
    Strings ready;  // what makes the place take the item
  };
  const Case cases[] = {
      {"inv_bowlwithwater",
       "zz_backdoor",
       "obj_backdoor_use_bowlwithwater",
       "use_bowlwithwater",
       {"win_repairworks", "opn_parkinglotalarmoff"}},
      {"inv_replicabowl",
       "zz_pipes",
       "obj_pipes_use_replicabowl",
       "use_replicabowl",
       {"use_wrench"}},
      {"inv_scissors",
       "zz_billboard",
       "obj_billboard_use_scissors",
       "use_scissors",
       {"opn_billboard"}},
      {"inv_accesscard",
       "zz_repairworks",
       "obj_repairworks_use_accesscard",
       "use_accesscard",
       {"clk_removepipesand"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    dir = std::make_unique<TempDir>();
    start(true);
    resume(kOpened);
    give(c.item);
    zone(c.zone);
    // The place is made to take input, as the step before would; only the flag is missing.
    h->hp.scene().set(c.place, rt::Table{{"opacity", 1}, {"input", true}});
    drop(c.item, c.place);
    EXPECT_EQ(wrongUses(), 1);
    EXPECT_FALSE(done(c.event));
    EXPECT_TRUE(holds(inventory(), c.item));
    EXPECT_TRUE(exists(c.place));

    for (const auto& e : c.ready) setDone(e);
    drop(c.item, c.place);
    EXPECT_EQ(wrongUses(), 0);
    EXPECT_TRUE(done(c.event));
    EXPECT_FALSE(holds(inventory(), c.item));
  }
}

// As at the console: the wrench dragged onto the pipes' gate, a second later the zone is open;
// the bowl at the back door before the circuit is won is refused with the wrong-use sound.
TEST_F(ParkTest, TheWrenchOpensThePipesAndTheBowlIsRefusedBeforeTheCircuit) {
  resume(withOpened({"get_wrench", "clk_backdoorfirst"}));
  give("inv_wrench");
  ASSERT_TRUE(h->hp.pointer().drag("inv_wrench", "gzz_parkinglot_pipes"));
  h->tick(1);
  EXPECT_EQ(h->rt.call("subroom", "GetCurrent"), rt::Value("zz_pipes"));
  closeZone();

  give("inv_bowlwithwater");
  zone("zz_backdoor");
  const char* wrong = "assets/levels/common/audio/aud_game_use_stuff_wrong";
  const long before = played(wrong);
  ASSERT_TRUE(h->hp.pointer().drag("inv_bowlwithwater", "obj_backdoor_use_bowlwithwater"));
  h->tick(1);
  EXPECT_EQ(played(wrong), before + 1);
  EXPECT_TRUE(holds(inventory(), "inv_bowlwithwater"));
  EXPECT_FALSE(done("use_bowlwithwater"));
}

TEST_F(ParkTest, TheBowlWithWaterOpensTheBackDoorAndTheWayToTheStudy) {
  resume(withOpened({"get_bowlwithwater", "win_repairworks", "opn_parkinglotalarmoff"}));
  give("inv_bowlwithwater");
  zone("zz_backdoor");
  drop("inv_bowlwithwater", "obj_backdoor_use_bowlwithwater");
  EXPECT_TRUE(done("use_bowlwithwater"));
  EXPECT_EQ(currentZone(), "");
  EXPECT_FALSE(exists("gzz_parkinglot_backdoor"));
  EXPECT_EQ(opacity("grm_parkinglot_arthursstudy"), 1);
  EXPECT_TRUE(input("grm_parkinglot_arthursstudy"));
  EXPECT_TRUE(holds(h->texts(), "backdoor_after_sand") ||
              holds(h->texts(), "bbt_backdoor_after_sand"));
  EXPECT_FALSE(h->locked());
}

// The water leaves the locker hidden and the door at the end of its opening, which the replay
// must show as well, after the phone call's locker picture.
TEST_F(ParkTest, TheOpenedBackDoorMatchesItsReplay) {
  resume(withOpened(
      {"clk_backdoorfirst", "get_bowlwithwater", "win_repairworks", "opn_parkinglotalarmoff"}));
  give("inv_bowlwithwater");
  zone("zz_backdoor");
  drop("inv_bowlwithwater", "obj_backdoor_use_bowlwithwater");
  idle();
  ASSERT_TRUE(done("use_bowlwithwater"));
  const Strings live = replayableState(*h);
  reload();
  EXPECT_EQ(differences(live, replayableState(*h)), Strings{});
}

TEST_F(ParkTest, TheSwitchTakesTheScissorsFirstWhenTheyAreStillInTheBox) {
  resume(withOpened({"get_switch"}));
  give("inv_switch");
  zone("zz_repairworks");
  const long takes = played(kTakeSound);
  drop("inv_switch", "obj_repairworks_use_switch");
  EXPECT_TRUE(done("get_scissors"));
  EXPECT_TRUE(done("use_switch"));
  EXPECT_EQ(played(kTakeSound), takes + 1);
  EXPECT_EQ(inventory(), Strings{"inv_scissors"});
  EXPECT_TRUE(input("spr_repairworks_wrench"));
  EXPECT_TRUE(input("spr_repairworks_electriccabledetector"));
  EXPECT_FALSE(h->locked());
}

// The access card's animation ends with the lock still held: the circuit's opening takes it.
TEST_F(ParkTest, TheAccessCardHandsItsLockToTheCircuit) {
  resume(withOpened({"clk_removepipesand", "get_accesscard", "get_wrench"}));
  give("inv_accesscard");
  zone("zz_repairworks");
  ASSERT_TRUE(h->hp.pointer().drag("inv_accesscard", "obj_repairworks_use_accesscard"));
  h->tick(1.05);
  EXPECT_TRUE(done("use_accesscard"));
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(h->props("gmg_repairworks_alarm").active);
  EXPECT_TRUE(input("gmg_repairworks_alarm"));
}

TEST_F(ParkTest, TheScissorsAnswerTheirPageOnTheBallAndAnywhereOnceTheBallTakesThem) {
  struct Case {
    bool onBall;
    bool used;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.onBall ? "on the ball" : "elsewhere");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(withOpened({"get_switch", "use_switch", "get_scissors"}), {.gamemode = 0});
    give("inv_scissors");
    zone("zz_billboard");  // the page comes up and the ball takes the scissors 0.31 s later
    EXPECT_TRUE(done("opn_billboard"));
    const Strings shown = pages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("tutor_1 650 500 (10,-140,0) (", 0), 0u) << shown.back();
    // The headless overlay's blocker lies over the bar as well; the page's own hole lets the
    // drag through in the game.
    h->hp.scene().set("obj_int_tutorial_input", rt::Table{{"input", false}});
    drop("inv_scissors", c.onBall ? "obj_billboard_use_scissors" : "obj_billboard_use_seeds");
    EXPECT_TRUE(done("tutor_1"));
    EXPECT_EQ(done("use_scissors"), c.used);
    EXPECT_EQ(wrongUses(), c.used ? 0 : 1);
  }
}

TEST_F(ParkTest, OutsideTutorialModeTheBillboardTakesTheScissorsOnEntry) {
  resume(withOpened({"get_switch", "use_switch", "get_scissors"}), {.gamemode = 1});
  zone("zz_billboard");
  EXPECT_TRUE(done("opn_billboard"));
  EXPECT_FALSE(done("tutor_1"));
  EXPECT_EQ(pages(), Strings{});
}

// Dropped on the room's place the detector fades the scan in at once; on the back door's spot
// it closes the zone first and fades it in in the room, once.
TEST_F(ParkTest, TheDetectorWorksOnItsPlaceAndOnTheBackDoorsSpot) {
  const char* sound = "assets/levels/level1/audio/sfx/aud_use_electriccabledetector";
  for (const bool door : {false, true}) {
    SCOPED_TRACE(door ? "door spot" : "room place");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(withOpened({"get_switch", "use_switch", "get_scissors", "get_electriccabledetector"}));
    give("inv_electriccabledetector");
    h->hp.scene().set("obj_parkinglot_use_electriccabledetector", rt::Table{{"input", true}});
    if (door) zone("zz_backdoor");
    drop("inv_electriccabledetector",
         door ? "obj_backdoor_use_bowlwithwater" : "obj_parkinglot_use_electriccabledetector");
    EXPECT_EQ(currentZone(), "");
    EXPECT_TRUE(done("use_electriccabledetector"));
    EXPECT_FALSE(holds(inventory(), "inv_electriccabledetector"));
    EXPECT_FALSE(exists("obj_parkinglot_use_electriccabledetector"));
    EXPECT_EQ(played(sound), 1);
    EXPECT_FALSE(h->locked());
    // The layer now lies over the room: a press on the detector's picture takes its handle.
    EXPECT_TRUE(h->hp.scene().isShown("obj_parkinglot_game"));
    const auto picture = h->hp.pointer().centreOf("spr_parkinglot_researcher");
    ASSERT_TRUE(picture);
    EXPECT_EQ(h->hp.pointer().objectAt(picture->x, picture->y), "obj_parkinglot_drag");
    zone("zz_backdoor");
    closeZone();
    EXPECT_EQ(played(sound), 1);
  }
}

TEST_F(ParkTest, TheGalleryAddressPlaysTheSetOffWithoutALock) {
  resume(withOpened({"get_galleryaddress"}));
  give("inv_galleryaddress");
  ASSERT_TRUE(h->hp.pointer().drag("inv_galleryaddress", "obj_parkinglot_use_galleryaddress"));
  h->tick(0.5);
  EXPECT_TRUE(done("use_galleryaddress"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(h->props("vid_fullscreen_video").resource,
            "assets/levels/level1/rm_parkinglot/vid_setoff");
  EXPECT_NE(opacity("grm_parkinglot_neargallery"), 1);
  idle();
  EXPECT_EQ(opacity("grm_parkinglot_neargallery"), 1);
  EXPECT_TRUE(input("grm_parkinglot_neargallery"));
}

// The man purse taken before the back door was clicked plays the phone scene and ends with the
// purse's page; taken afterwards, the page follows after a second.
TEST_F(ParkTest, TheManPurseBeforeAndAfterTheBackDoorClick) {
  for (const bool clickedFirst : {false, true}) {
    SCOPED_TRACE(clickedFirst ? "after the click" : "before the click");
    dir = std::make_unique<TempDir>();
    start(true);
    resume(clickedFirst ? withOpened({"clk_backdoorfirst", "tutor_3"}) : withOpened({"tutor_3"}),
           {.gamemode = 0});
    zone("zz_backdoor");
    pages();
    ASSERT_TRUE(h->hp.pointer().click("spr_backdoor_manpurse"));
    h->tick(0.5);
    EXPECT_EQ(pages(), Strings{});
    idle();
    EXPECT_TRUE(done("clk_backdoorfirst"));
    EXPECT_TRUE(done("get_manpurse"));
    EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_xx_zz_backdoor_call_and_burn"),
              clickedFirst ? 0 : 1);
    const Strings shown = pages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("tutor_8 ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(" 450 (0,160,-3.14)"), std::string::npos) << shown[0];
    EXPECT_EQ(h->hp.scene().parent("tmr_parkinglot_timer"), "rm_parkinglot");
    EXPECT_FALSE(h->locked());
  }
}

// A round through the four zones played live, against the same profile rebuilt by the replay.
TEST_F(ParkTest, PlayedZonesMatchTheirReplay) {
  auto state = [this] { return replayableState(*h); };
  resume(withOpened({"get_cane"}));
  give("inv_cane");
  auto click = [this](const char* object) {
    EXPECT_TRUE(h->hp.pointer().click(object)) << object;
    idle();
  };
  struct Checkpoint {
    const char* zone;
    std::function<void()> play;
  };
  const Checkpoint round[] = {
      {"zz_billboard",
       [&] {
         click("spr_billboard_switch");
         click("spr_billboard_replicabowl");
         click("spr_billboard_nmonogram");
       }},
      {"zz_repairworks",
       [&] {
         drop("inv_switch", "obj_repairworks_use_switch");
         click("spr_repairworks_wrench");
         click("spr_repairworks_electriccabledetector");
       }},
      {"zz_pipes",
       [&] {
         click("spr_pipes_amonogram");
         drop("inv_wrench", "obj_pipes_use_wrench");
         drop("inv_replicabowl", "obj_pipes_use_replicabowl");
         drop("inv_cane", "obj_pipes_use_cane");
         click("spr_pipes_amberrune");
       }},
      {"zz_backdoor",
       [&] {
         click("obj_backdoor_clk_backdoorfirst");
         click("spr_backdoor_manpurse");
       }},
  };
  for (const auto& c : round) {
    SCOPED_TRACE(c.zone);
    zone(c.zone);
    c.play();
    if (currentZone() == c.zone) closeZone();
    const Strings live = state();
    reload();
    EXPECT_EQ(differences(live, state()), Strings{});
  }
  for (const char* e : {"use_replicabowl", "get_bowlwithwater", "use_cane", "get_amberrune",
                        "get_manpurse", "get_electriccabledetector"})
    EXPECT_TRUE(done(e)) << e;
}

// While the scan is pending its layer covers the room: whatever car-park step is still open,
// the hint leads to the scan, and once the cable is found to that step.
TEST_F(ParkTest, TheHintLeadsToTheScanWhileItIsPending) {
  auto listedFirst = [this](const std::string& a, const std::string& b) {
    auto names = rt::getPath(h->rt.global("game"), {"progress_names"}).table();
    for (const auto& v : names->list())
      if (v.toString() == a || v.toString() == b) return v.toString();
    return std::string();
  };
  const Strings before = {"clk_backdoorfirst", "get_manpurse",     "get_amonogram",
                          "get_replicabowl",   "get_nmonogram",    "get_wrench",
                          "use_wrench",        "use_replicabowl",  "get_bowlwithwater",
                          "use_cane",          "get_mayamask",     "get_amberrune",
                          "use_scissors",      "use_magnifier",    "get_serialnumber",
                          "use_seeds",         "get_pigeonfeather"};
  // Everything the scan needs, and the items the open steps would use.
  const Strings base =
      withOpened({"get_switch", "use_switch", "get_scissors", "get_electriccabledetector",
                  "use_electriccabledetector", "get_cane", "get_magnifier", "get_seeds", "tutor_1",
                  "opn_billboard"});
  for (const auto& open : before) {
    SCOPED_TRACE(open);
    dir = std::make_unique<TempDir>();
    start(true);
    Strings flags = base;
    for (const auto& e : before)
      if (e != open) flags.push_back(e);
    resume(flags);
    EXPECT_EQ(hintPlace(), "use_researcherswin");
    setDone("use_researcherswin");
    // The sand that the find frees comes next, unless the open step comes first in the list.
    EXPECT_EQ(hintPlace(), listedFirst(open, "clk_removepipesand"));
  }
}

// On a new game in the edition with collectables, before the opening's replay deletes the hand.
TEST_F(ParkTest, TheStandInHoldsEveryObjectTheRoomNames) {
  start(true, {.collectors = true});
  const kit::RoomView view(level1::parkinglot::declaration());
  // Arthur's first dialogue and the scan's layer with its hint place hang on the room from the
  // puzzles' side.
  const Strings elsewhere = {"obj_parkinglot_dialog_arthur1", "obj_parkinglot_game",
                             "obj_parkinglot_researcher"};
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, elsewhere), Strings{});
}

}  // namespace
}  // namespace qv::test
