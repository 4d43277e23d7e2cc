// The desert from prepared profiles: the chapter's opening and the first click, the stone arch's
// barrier scene, the tremor, the takes with their gate rules, the uses and clicks with their
// prerequisites, pairs and trio, the dagger's video, the lighter's branches in three rooms and
// the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "desert_fixture.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {
namespace {

// Both events are needed for normal play: with beg_level3 alone, a press on a gate opens no zone.
// Tests that don't study the opening or the first click add their own events to these with plus.
const Strings kStarted = {"beg_level3", "clk_desertfirst"};

// Compares whole strings, so the names passed in must be bare file names, the form newSounds cuts
// its paths down to.
int countOf(const Strings& all, const std::string& one) {
  return static_cast<int>(std::count(all.begin(), all.end(), one));
}

// The widgets the first entry hides, by their objects.
constexpr const char* kHud[] = {"int_inventory", "int_button_hint", "int_button_guide",
                                "int_button_menu", "int_button_map"};
// Checked both after the opening and after a load that passes the video by, since the two ways
// must hand over the same set.
constexpr const char* kStartingItems[] = {"inv_lvl3fossilizedegg", "inv_lvl3coloredglass",
                                          "inv_lvl3antiquecomb", "inv_lvl3ridezovsbag"};

// An empty plateau to stand in while the game is away from the desert.
void plateauStandIn(Harness& g) {
  // The module has just an Init, and that builds nothing but the root group under rooms_hub. Init
  // keeps a reference to the harness and runs later, when the room is built, so the harness must
  // outlive the module.
  g.module("assets/levels/level3/rm_plateau/mod_plateau", "rm_plateau", [&g](rt::Table& t) {
    t.set("Init", rt::fn("rm_plateau.Init", [&g](const rt::Args&) {
            pf::headless::loadLayoutText(
                g.hp.scene(), R"({"root": "rm_plateau", "kind": "group", "parent": "rooms_hub"})",
                "rm_plateau", g.pf.log);
            return rt::Value();
          }));
  });
}

// Matches a part of the track's name, so a caller can leave out folder and extension. The other
// side of it is that a short name could match several tracks.
bool tracked(Harness& h, const char* file) {
  const Strings tracks = tracksLeftFrom(h, 1e9);
  return std::any_of(tracks.begin(), tracks.end(),
                     [file](const std::string& t) { return t.find(file) != t.npos; });
}

// ---- the opening ----

struct OpeningCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and hold
  // letters, digits or underscores alone.
  const char* name;
  bool skipped;
};

class DesertOpening : public DesertTest, public ::testing::WithParamInterface<OpeningCase> {};

// firstEntry stops 0.2 s in without waiting for idle, which is why the dark, locked room can still
// be seen. From there the test steps the clock by hand; both rows then meet at the same final
// checks, so a skipped video must leave exactly what a finished one leaves.
TEST_P(DesertOpening, TheFirstEntryIsDarkAndLockedUntilTheVideoThenHandsOverTheStart) {
  firstEntry();
  ASSERT_EQ(onScreen(), "rm_desert");
  // These checks must come before the next tick: 0.6 s later the lock is already off for the
  // video.
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(h->props("rm_desert").tint, (pf::Color{0, 0, 0}));
  for (const char* w : kHud) {
    EXPECT_FALSE(h->props(w).visible) << w;
    EXPECT_FALSE(h->props(w).input) << w;
  }
  tick(0.6);
  // The opening: its start event is done before the video, the lock is off for its skip.
  EXPECT_TRUE(isDone("beg_level3"));
  EXPECT_FALSE(h->locked());
  // The event is done but its items are not yet given. A game saved in this gap holds beg_level3
  // without the items, which is the state the next test loads.
  EXPECT_FALSE(inBar("inv_lvl3coloredglass"));
  if (GetParam().skipped) {
    // The skip button is given 3.6 s before the press, the same wait as in the dagger's test. The
    // press then runs the clock until idle, while the other row steps a fixed 9 s.
    tick(3.6);
    press("obj_int_dialog_video_skip");
  } else {
    tick(9);
  }
  tick(0.7);
  for (const char* item : kStartingItems) EXPECT_TRUE(inBar(item)) << item;
  EXPECT_EQ(currentTask(), 20);
  // Read in the order open, done, tasks left, blocked, collectables: the room is open, not done,
  // has one task left, is not blocked and has three collectables.
  EXPECT_EQ(mapRecord("rm_desert"), "[1,0,1,0,3]");
  EXPECT_TRUE(shownText("desert_open"));
  EXPECT_EQ(h->props("rm_desert").tint, (pf::Color{1, 1, 1}));
  for (const char* w : kHud) {
    EXPECT_TRUE(h->props(w).visible) << w;
    EXPECT_EQ(h->props(w).opacity, 1) << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Video, DesertOpening,
                         ::testing::Values(OpeningCase{"PlayedOut", false},
                                           OpeningCase{"Skipped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game left during the opening video: the start's part gives what the video's end would.
TEST_F(DesertTest, ALoadWithTheStartDoneButTheVideoNeverEndedOpensAtOnce) {
  // start marks the event in a fresh game, saves and plays the save, so what is checked here comes
  // from the rebuild and not from the video's end.
  start({"beg_level3"});
  for (const char* item : kStartingItems) EXPECT_TRUE(inBar(item)) << item;
  EXPECT_EQ(currentTask(), 20);
  EXPECT_EQ(mapRecord("rm_desert"), "[1,0,1,0,3]");
  EXPECT_EQ(h->props("rm_desert").tint, (pf::Color{1, 1, 1}));
  EXPECT_FALSE(h->locked());
  for (const char* w : kHud) EXPECT_TRUE(h->props(w).visible) << w;
  EXPECT_EQ(countOf(newSounds(), "aud_vid_droveat_mus"), 0);
}

// Each zone puzzle works on its win's saved board: a fresh one with the start conditions where
// the entry has none, the saved one as it is where it has.
TEST_F(DesertTest, TheZonePuzzlesWorkOnTheirWinsSavedBoards) {
  // With just the start done, none of the three puzzles has been touched, so the boards found here
  // are the ones the entry itself laid down.
  start({"beg_level3"});
  const std::pair<const char*, const char*> boards[] = {
      {"win_oldwell", "[1,2,3]"}, {"win_ancienttotem", "[0,0,0]"}, {"win_thicket", "[0,0,0,0,0]"}};
  // The boards are read from the profile's record, under progress, std and the win's event, rather
  // than from the screen. A puzzle that kept its board elsewhere would fail here.
  for (const auto& [win, fresh] : boards) {
    auto saved = rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", win});
    EXPECT_EQ(canonical(saved.get("state")), fresh) << win;
  }
  EXPECT_EQ(
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_oldwell", "skip"})
          .num(-1),
      0);
  auto board = rt::getPath(rt::Value(h->pf.profiles.record()),
                           {"progress", "std", "win_ancienttotem", "state"});
  // An assertion and not an expectation, because the next line goes through the pointer and would
  // crash on a missing board.
  ASSERT_TRUE(board.table());
  // Cells count from 1, so this turns [0,0,0] into [0,1,0]. The table is the record's own, not a
  // copy, so reload saves the change with the profile and the next entry has to leave it alone.
  board.table()->set(2, 1);
  reload();
  EXPECT_EQ(canonical(rt::getPath(rt::Value(h->pf.profiles.record()),
                                  {"progress", "std", "win_ancienttotem", "state"})),
            "[0,1,0]");
}

// Berries picked on the branch before the totem is won leave the room view with the entry.
TEST_F(DesertTest, TheBerriesPickedLeaveTheRoomViewOnEntry) {
  // use_longbranch is set so that the berries on the branch belong to the room view; the board
  // then tells which of them are already picked.
  start({"beg_level3", "use_longbranch"});
  auto board = rt::getPath(rt::Value(h->pf.profiles.record()),
                           {"progress", "std", "win_ancienttotem", "state"});
  ASSERT_TRUE(board.table());
  // Cells 1 and 3 set give [1,0,1]: berries 1 and 3 are picked and must be gone after the reload,
  // while berry 2 stays.
  board.table()->set(1, 1);
  board.table()->set(3, 1);
  reload();
  EXPECT_FALSE(exists("spr_desert_ancienttotem_berry_1_2"));
  // opacity gives -1 for an object that doesn't exist, so a 1 proves both that the berry is there
  // and that it is fully shown.
  EXPECT_EQ(opacity("spr_desert_ancienttotem_berry_2_2"), 1);
  EXPECT_FALSE(exists("spr_desert_ancienttotem_berry_3_2"));
}

// The gates open their zones on a press only from the first click's end on, live and after a
// reload.
TEST_F(DesertTest, TheGatesAnswerThePointerOnlyFromTheFirstClicksEnd) {
  // clk_desertfirst is left out on purpose, so that the click is still to be made and the gates
  // can be tried before it, after it and after a reload.
  start({"beg_level3"});
  press("gzz_desert_waggon");
  EXPECT_EQ(zone(), "");
  // Clicked through the pointer and not with press, which would run the clock until idle and so
  // past the locked wait that the next checks look at.
  EXPECT_TRUE(h->hp.pointer().click("obj_desert_clk_desertfirst_2"));
  // The two ticks stand on either side of the 3 s wait: at 2.9 s the game is still locked and at
  // 3.1 s it is free. Changing the wait's length means changing both.
  tick(2.9);
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(shownText("desert_ridezov_voc"));
  // While he speaks, the lip-sync video takes the place of the head, which is hidden. At the end
  // they swap back: the video is removed and the head shown, so there are never two heads or none.
  EXPECT_EQ(opacity("anm_desert_ridezov_head"), 0);
  tick(0.2);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists("vid_desert_ridezov_lipsync"));
  EXPECT_EQ(opacity("anm_desert_ridezov_head"), 1);
  EXPECT_TRUE(input("obj_desert_ridezov"));
  EXPECT_FALSE(exists("obj_desert_clk_desertfirst"));
  press("gzz_desert_waggon");
  EXPECT_EQ(zone(), "zz_waggon");
  closeZone();
  // The same gates are tried on a game rebuilt from the save, because there the input comes from
  // the entry and not from the click's end.
  reload();
  press("gzz_desert_thicket");
  EXPECT_EQ(zone(), "zz_thicket");
}

// The first click's wait takes the tumbleweeds' timer over: a roll under way at the click ends
// without a new pause, and the wait ends once, 3 s after the click.
TEST_F(DesertTest, AFirstClickDuringATumbleweedsRollEndsItsWaitOnceAndStopsTheCycle) {
  // Counts the ends of the click's wait through a subscriber. It is added after start, since start
  // replaces the game and would drop it, and for the same reason there is no reload in this test.
  start({"beg_level3"});
  int ends = 0;
  h->rt.call("cmn", "AddSubscriber",
             {"clk_desertfirst_end",
              rt::Value(rt::fn("test.end",
                               [&ends](const rt::Args&) {
                                 ++ends;
                                 return rt::Value();
                               })),
              "instant"});
  // Steps the clock by 0.1 s at most 200 times, thus up to 20 s, until the first tumbleweed rolls.
  // The assertion after the loop stops the test if none did, as the click would then not fall into
  // a roll.
  for (int i = 0; i < 200 && !h->props("anm_desert_tumbleweed_1").playing; ++i) tick(0.1);
  ASSERT_TRUE(h->props("anm_desert_tumbleweed_1").playing);
  EXPECT_TRUE(h->hp.pointer().click("obj_desert_clk_desertfirst_2"));
  // At 2.9 s after the click no end has come, at 3.1 s exactly one. A roll's own end taken for the
  // end of the wait would raise the count too early.
  tick(2.9);
  EXPECT_EQ(ends, 0);
  tick(0.2);
  EXPECT_EQ(ends, 1);
  // Long enough for a cycle still running to show itself, either by a second end or by the next
  // tumbleweed starting.
  tick(40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(h->props("anm_desert_tumbleweed_2").playing);
  // Frame 0 tells more than playing does: a roll that started and finished within the 40 s would
  // also not be playing now.
  EXPECT_EQ(h->props("anm_desert_tumbleweed_2").frame, 0);
}

// The barrier video and its task come with the arch's first opening only.
TEST_F(DesertTest, TheStoneArchsFirstOpeningPlaysTheBarrierSceneOnce) {
  // opn_stonearch is not among the events, so this is the arch's first opening. openZone waits
  // until idle, so the video has run its course before the checks.
  start(kStarted);
  openZone("zz_stonearch");
  EXPECT_TRUE(isDone("opn_stonearch"));
  EXPECT_EQ(currentTask(), 21);
  EXPECT_EQ(countOf(newSounds(), "aud_vid_barrier_mus"), 1);
  EXPECT_TRUE(shownText("desert_after_vid_barrier"));
  EXPECT_EQ(countOf(newSounds(), "aud_tension_pluck_mus"), 0);
  closeZone();
  openZone("zz_stonearch");
  // The earlier calls moved the sound mark past the first opening, so what is counted here comes
  // from the second one alone.
  EXPECT_EQ(countOf(newSounds(), "aud_vid_barrier_mus"), 0);
  reload();
  // The task has to hold after a rebuild as well, where the scene is not played again.
  EXPECT_EQ(currentTask(), 21);
}

// Each row is a point in the story, given by the events done on top of the started desert, and
// whether the earth shakes there on entry.
struct TremorCase {
  const char* name;
  Strings done;
  bool shaking;
};

class DesertTremor : public DesertTest, public ::testing::WithParamInterface<TremorCase> {};

// Three signs must agree: the tremor animation, the quake's ambience and the absence of the
// desert's own. With both ambiences tracked, or neither, one of the last two checks fails.
TEST_P(DesertTremor, ShakesFromTheActivatedGlobeUntilTheDeactivation) {
  start(plus(kStarted, GetParam().done));
  EXPECT_EQ(h->props("anm_desert_tremor").playing, GetParam().shaking);
  EXPECT_EQ(tracked(*h, "aud_rm_plateau_quake_env"), GetParam().shaking);
  EXPECT_EQ(tracked(*h, "aud_rm_desert_env"), !GetParam().shaking);
}

// The tremor's ambience plays on the entry that starts it; the next entry brings the desert's
// back while the earth goes on shaking.
TEST_F(DesertTest, TheNextEntryDuringTheTremorPlaysTheDesertsAmbience) {
  standIns = plateauStandIn;
  start(plus(kStarted, {"get_lvl3activatedglobe"}));
  ASSERT_TRUE(tracked(*h, "aud_rm_plateau_quake_env"));
  run("cmn.GotoRoom('rm_plateau')");
  idle();
  run("cmn.GotoRoom('rm_desert')");
  idle();
  ASSERT_EQ(onScreen(), "rm_desert");
  EXPECT_TRUE(h->props("anm_desert_tremor").playing);
  EXPECT_TRUE(tracked(*h, "aud_rm_desert_env"));
  EXPECT_FALSE(tracked(*h, "aud_rm_plateau_quake_env"));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DesertTremor,
    ::testing::Values(
        TremorCase{"BeforeTheGlobe", {}, false},
        TremorCase{"AfterTheGlobe", {"get_lvl3activatedglobe"}, true},
        TremorCase{"AfterTheDeactivation", {"get_lvl3activatedglobe", "win_deactivation"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the takes ----

struct GateRuleCase {
  // A row gives a pick-up order for one zone. Between the presses the zone and its gate must still
  // be there; after the last press the zone is closed and the gate out of play.
  const char* name;
  const char* zone;
  const char* gate;
  Strings before;  // what makes the pick-ups reachable
  Strings presses;
  Strings done;     // after all the presses
  int takeSounds;   // one per press
  bool gateParked;  // the well's gate stays, out of reach
};

class DesertGateRules : public DesertTest, public ::testing::WithParamInterface<GateRuleCase> {};

// Plays one order with real presses and then compares with a rebuild. The gate is checked before
// each press, so a gate taken too early fails at the press that shows it, not just at the end.
TEST_P(DesertGateRules, TheZonesLastPickUpTakesItsGateAndClosesItLiveAndReplayed) {
  const auto& c = GetParam();
  start(plus(kStarted, c.before));
  openZone(c.zone);
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    SCOPED_TRACE(c.presses[i]);
    // Fatal on purpose: with the zone closed too early, the remaining presses would fall on the
    // room view and their failures would hide the first one.
    ASSERT_EQ(zone(), c.zone);
    ASSERT_TRUE(exists(c.gate));
    press(c.presses[i]);
  }
  for (const auto& e : c.done) EXPECT_TRUE(isDone(e)) << e;
  // Counts sounds per press and not per item. In the row where the scroll takes the bell, two
  // presses do three events with two sounds.
  EXPECT_EQ(countOf(newSounds(), "aud_game_take_stuff"), c.takeSounds);
  EXPECT_EQ(zone(), "");
  // The well's gate object outlives its zone, so exists would not tell whether it was taken out of
  // play. It has to be fully transparent and inactive instead.
  if (c.gateParked) {
    EXPECT_EQ(opacity(c.gate), 0);
    EXPECT_FALSE(h->props(c.gate).active);
  } else {
    EXPECT_FALSE(exists(c.gate));
  }
  // No zone is named, as the last pick-up has just closed it; the room is compared from its own
  // view.
  expectReplaySame();
}

// The three uses that bring the thicket's pick-ups within reach. use_machete stands first because
// the other two need it.
const Strings kThicketOpen = {"use_machete", "use_snakescales", "use_exhaustpipe"};
const Strings kThicketTakes = {"get_ancientscroll", "get_jinglebell1", "get_cactusjuice"};
const Strings kWellOpen = {"clk_unclasphands"};
// Listed in the order the story needs: the tent is moved aside before the jeroba's use, and the
// jeroba is used before the two symbols.
const Strings kCaseOpen = {"clk_moveasidetent", "use_jeroba", "use_mayasymbol1", "use_mayasymbol2"};

// The scroll takes the bell along if it is still there, so the six orders of scroll, bell and
// juice come down to the five thicket rows: scroll first leaves just the juice, and juice then
// scroll ends it in two presses.
INSTANTIATE_TEST_SUITE_P(
    Zones, DesertGateRules,
    ::testing::Values(GateRuleCase{"ThicketScrollTakesTheBellThenTheJuice",
                                   "zz_thicket",
                                   "gzz_desert_thicket",
                                   kThicketOpen,
                                   {"spr_thicket_ancientscroll", "obj_thicket_exhaustpipe"},
                                   kThicketTakes,
                                   2,
                                   false},
                      GateRuleCase{"ThicketJuiceBellScroll",
                                   "zz_thicket",
                                   "gzz_desert_thicket",
                                   kThicketOpen,
                                   {"obj_thicket_exhaustpipe", "spr_thicket_jinglebell1",
                                    "spr_thicket_ancientscroll"},
                                   kThicketTakes,
                                   3,
                                   false},
                      GateRuleCase{"ThicketBellJuiceScroll",
                                   "zz_thicket",
                                   "gzz_desert_thicket",
                                   kThicketOpen,
                                   {"spr_thicket_jinglebell1", "obj_thicket_exhaustpipe",
                                    "spr_thicket_ancientscroll"},
                                   kThicketTakes,
                                   3,
                                   false},
                      GateRuleCase{"ThicketJuiceThenTheScrollWithTheBell",
                                   "zz_thicket",
                                   "gzz_desert_thicket",
                                   kThicketOpen,
                                   {"obj_thicket_exhaustpipe", "spr_thicket_ancientscroll"},
                                   kThicketTakes,
                                   2,
                                   false},
                      GateRuleCase{"ThicketBellScrollJuice",
                                   "zz_thicket",
                                   "gzz_desert_thicket",
                                   kThicketOpen,
                                   {"spr_thicket_jinglebell1", "spr_thicket_ancientscroll",
                                    "obj_thicket_exhaustpipe"},
                                   kThicketTakes,
                                   3,
                                   false},
                      GateRuleCase{"WellBrainTakesTheStaff",
                                   "zz_oldwell",
                                   "gzz_desert_oldwell",
                                   kWellOpen,
                                   {"spr_oldwell_stonebrain"},
                                   {"get_stonebrain", "get_unusualstaff"},
                                   1,
                                   true},
                      GateRuleCase{"WellStaffThenBrain",
                                   "zz_oldwell",
                                   "gzz_desert_oldwell",
                                   kWellOpen,
                                   {"spr_oldwell_unusualstaff", "spr_oldwell_stonebrain"},
                                   {"get_stonebrain", "get_unusualstaff"},
                                   2,
                                   true},
                      GateRuleCase{"WaggonLighterThenPipe",
                                   "zz_waggon",
                                   "gzz_desert_waggon",
                                   kCaseOpen,
                                   {"spr_waggon_oldlighter", "spr_waggon_exhaustpipe"},
                                   {"get_oldlighter", "get_exhaustpipe"},
                                   2,
                                   false},
                      GateRuleCase{"WaggonPipeThenLighter",
                                   "zz_waggon",
                                   "gzz_desert_waggon",
                                   kCaseOpen,
                                   {"spr_waggon_exhaustpipe", "spr_waggon_oldlighter"},
                                   {"get_oldlighter", "get_exhaustpipe"},
                                   2,
                                   false},
                      GateRuleCase{"TotemPaint",
                                   "zz_ancienttotem",
                                   "gzz_desert_ancienttotem",
                                   {"use_cactusjuice", "use_oldlighter1"},
                                   {"obj_ancienttotem_magicpaint"},
                                   {"get_magicpaint"},
                                   1,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cloth lies over the chisel: one click takes both, the chisel first, with one sound.
TEST_F(DesertTest, TheClothTakesTheChiselFirstWithOneTakeSound) {
  // The tent has been moved aside but the case is still shut, so the cloth and the chisel can be
  // taken while the lighter and the pipe cannot.
  start(plus(kStarted, {"clk_moveasidetent"}));
  openZone("zz_waggon");
  press("spr_waggon_clothpiece");
  EXPECT_TRUE(isDone("get_chisel"));
  EXPECT_TRUE(isDone("get_clothpiece"));
  EXPECT_TRUE(inBar("inv_chisel"));
  EXPECT_TRUE(inBar("inv_clothpiece"));
  EXPECT_EQ(countOf(newSounds(), "aud_game_take_stuff"), 1);
  EXPECT_FALSE(exists("spr_waggon_chisel"));
  // Unlike the rows above, the zone stays open after this take, because the waggon still holds the
  // lighter and the pipe.
  EXPECT_EQ(zone(), "zz_waggon");
  expectReplaySame();
}

// A game continued in another room: the items taken are in the bar at once, and the desert's
// zones lose their traces when the desert is first entered.
TEST_F(DesertTest, AGameContinuedElsewhereHasTheItemsAtOnceAndClearsTheZonesOnEntry) {
  standIns = plateauStandIn;
  dir = std::make_unique<TempDir>();
  // start is not used here: it would reload at once, and the saved room has to be changed between
  // setting the events and playing the save.
  launch(true);
  for (const char* e : {"beg_level3", "clk_desertfirst", "get_totempart", "clk_moveasidetent",
                        "get_chisel", "get_clothpiece"})
    run(std::string("cmn.SetEventDone('") + e + "')");
  // Changes the saved track so that the reload resumes on the plateau. It must come after the
  // events and before the reload, which writes the profile out and reads it back.
  trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", "rm_plateau");
  reload();
  ASSERT_EQ(onScreen(), "rm_plateau");
  for (const char* item : {"inv_totempart", "inv_chisel", "inv_clothpiece"})
    EXPECT_TRUE(inBar(item)) << item;
  // The items are in the bar, yet their pictures still lie in the zones. Giving the items and
  // clearing the zones are separate steps, and the second waits for the desert's entry.
  EXPECT_TRUE(exists("gfx_stonearch_totempart"));
  EXPECT_TRUE(exists("anm_waggon_tent"));
  run("cmn.GotoRoom('rm_desert')");
  idle();
  ASSERT_EQ(onScreen(), "rm_desert");
  for (const char* gone :
       {"gfx_stonearch_totempart", "spr_stonearch_totempart_sh", "anm_waggon_tent",
        "gfx_waggon_chisel", "gfx_waggon_clothpiece", "spr_desert_waggon_chisel"})
    EXPECT_FALSE(exists(gone)) << gone;
  // With the tent gone, the place it covered has to take input, or the jeroba could not be used in
  // a game continued this way.
  EXPECT_TRUE(input("obj_waggon_use_jeroba"));
}

// The paint marks the desert's one map task done.
TEST_F(DesertTest, ThePaintMarksTheDesertsTaskDoneOnTheMap) {
  start(plus(kStarted, {"use_cactusjuice", "use_oldlighter1"}));
  openZone("zz_ancienttotem");
  press("obj_ancienttotem_magicpaint");
  // Against [1,0,1,0,3] at the start, done goes from 0 to 1 and the tasks left from 1 to 0; open,
  // blocked and the three collectables stay as they were.
  EXPECT_EQ(mapRecord("rm_desert"), "[1,1,0,0,3]");
  // Checked here because the comparison of live and rebuilt states leaves the shadow out: the live
  // take alone hangs it on the bowl.
  EXPECT_EQ(parent("obj_ancienttotem_magicpaint_sh"), "anm_ancienttotem_bowl");
  reload();
  EXPECT_EQ(mapRecord("rm_desert"), "[1,1,0,0,3]");
}

// ---- the uses ----

struct UseCase {
  // A row of the table: the item, the zone it belongs to, the place that takes it and the event
  // the use does. The event also names the test, so it must not occur twice in the table.
  const char* item;
  const char* zone;
  const char* place;
  const char* event;
  const char* needs;  // "" for none
};

class DesertUses : public DesertTest, public ::testing::WithParamInterface<UseCase> {};

// Goes through the whole life of a use: the item dropped on the zone's gate, on its place too
// early if it has a need, and on its place in time. The gate drop must open the zone without using
// up the item or counting as a mistake.
TEST_P(DesertUses, AGateOpensItsZoneAnUnmetNeedIsAWrongUseAndAPlaceTakesOneUse) {
  const auto& c = GetParam();
  // Skips the three characters of zz_, so zz_oldwell gives gzz_desert_oldwell. This works just as
  // long as a gate is named after its zone.
  const std::string gate = std::string("gzz_desert_") + (c.zone + 3);
  const bool needs = *c.needs != 0;
  start(kStarted);
  give(c.item);
  drop(c.item, gate);
  EXPECT_EQ(zone(), c.zone);
  EXPECT_FALSE(isDone(c.event));
  EXPECT_TRUE(inBar(c.item));
  EXPECT_EQ(wrongUses(), 0);
  if (needs) {
    drop(c.item, c.place);
    // wrongUses gives the count and sets it back to 0, so the check after the good drop starts
    // from nothing and is not spoilt by this mistake.
    EXPECT_EQ(wrongUses(), 1);
    EXPECT_TRUE(exists(c.place));
    EXPECT_FALSE(isDone(c.event));
    closeZone();
    // The need is set straight into the game and then saved and rebuilt, so that the entry lays
    // out the place as it stands once the need is met.
    run(std::string("cmn.SetEventDone('") + c.needs + "')");
    reload();
    give(c.item);
    openZone(c.zone);
  }
  drop(c.item, c.place);
  EXPECT_EQ(wrongUses(), 0);
  EXPECT_TRUE(isDone(c.event));
  // The place goes with the use, so a second drop has nothing to land on.
  EXPECT_FALSE(exists(c.place));
  // The lighter is let off because it has uses in other rooms and stays after this one. For its
  // row this check says nothing; DesertLighter tests when it leaves the bar.
  EXPECT_FALSE(inBar(c.item) && std::string(c.item) != "inv_oldlighter");
  EXPECT_FALSE(h->locked());
}

// A need is the use directly before and not the whole chain: for inv_mayasymbol1 just use_jeroba
// is set, without clk_moveasidetent. Rows with no need go from the gate drop straight to the good
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, DesertUses,
    ::testing::Values(
        UseCase{"inv_stoneheart", "zz_stonearch", "obj_stonearch_use_stoneheart", "use_stoneheart",
                ""},
        UseCase{"inv_stonebrain", "zz_stonearch", "obj_stonearch_use_stonebrain", "use_stonebrain",
                ""},
        UseCase{"inv_machete", "zz_thicket", "obj_thicket_use_machete", "use_machete", ""},
        UseCase{"inv_ancientbowl", "zz_thicket", "obj_thicket_use_ancientbowl", "use_ancientbowl",
                "use_machete"},
        UseCase{"inv_berries", "zz_thicket", "obj_thicket_use_berries", "use_berries",
                "use_machete"},
        UseCase{"inv_snakescales", "zz_thicket", "obj_thicket_use_snakescales", "use_snakescales",
                "use_machete"},
        UseCase{"inv_exhaustpipe", "zz_thicket", "obj_thicket_use_exhaustpipe", "use_exhaustpipe",
                "use_machete"},
        UseCase{"inv_poisonousjuice", "zz_oldwell", "obj_oldwell_use_poisonousjuice",
                "use_poisonousjuice", ""},
        UseCase{"inv_chisel", "zz_oldwell", "obj_oldwell_use_chisel", "use_chisel", ""},
        UseCase{"inv_lvl3coloredglass", "zz_oldwell", "obj_oldwell_use_lvl3coloredglass",
                "use_lvl3coloredglass", ""},
        UseCase{"inv_mechanismpart", "zz_oldwell", "obj_oldwell_use_mechanismpart",
                "use_mechanismpart", ""},
        UseCase{"inv_jeroba", "zz_waggon", "obj_waggon_use_jeroba", "use_jeroba",
                "clk_moveasidetent"},
        UseCase{"inv_mayasymbol1", "zz_waggon", "obj_waggon_use_mayasymbol1", "use_mayasymbol1",
                "use_jeroba"},
        UseCase{"inv_mayasymbol2", "zz_waggon", "obj_waggon_use_mayasymbol2", "use_mayasymbol2",
                "use_jeroba"},
        UseCase{"inv_totempart", "zz_ancienttotem", "obj_ancienttotem_use_totempart",
                "use_totempart", ""},
        UseCase{"inv_longbranch", "zz_ancienttotem", "obj_ancienttotem_use_longbranch",
                "use_longbranch", ""},
        UseCase{"inv_cactusjuice", "zz_ancienttotem", "obj_ancienttotem_use_cactusjuice",
                "use_cactusjuice", ""},
        UseCase{"inv_oldlighter", "zz_ancienttotem", "obj_ancienttotem_use_oldlighter1",
                "use_oldlighter1", ""}),
    [](const auto& info) { return std::string(info.param.event); });

// A step shared by two or three uses, in each order: what the last of them leaves, live and
// rebuilt from the save.
struct OrderCase {
  // The rows that share an expect function differ in the order of the drops alone, so whatever the
  // function checks must not depend on which use came last.
  const char* name;
  const char* zone;
  Strings before;
  std::vector<std::pair<std::string, std::string>> drops;  // item, place
  std::function<void(DesertTest&)> expect;
};

class DesertOrders : public DesertTest, public ::testing::WithParamInterface<OrderCase> {};

// All the items are in the bar before the zone opens, so the drops follow one another with nothing
// in between. The final state is checked first in the live game, because expectReplaySame replaces
// that game with the rebuilt one.
TEST_P(DesertOrders, TheLastOfTheUsesLeavesTheSharedStepLiveAndReplayed) {
  const auto& c = GetParam();
  start(plus(kStarted, c.before));
  // Gives just what is missing: the totem's rows start with get_oldlighter done, which can already
  // have put the lighter in the bar.
  for (const auto& [item, place] : c.drops)
    if (!inBar(item)) give(item);
  openZone(c.zone);
  for (const auto& [item, place] : c.drops) drop(item, place);
  EXPECT_EQ(wrongUses(), 0);
  c.expect(*this);
  // The zone is opened in both games before comparing, since its entry may finish what the rebuild
  // leaves.
  expectReplaySame(c.zone);
}

// No drop names use_stoneheartbrain; it has to follow by itself once both stones are in, whichever
// came first. The dagger then shows in the room view as well as answering in the zone.
void daggerShown(DesertTest& t) {
  auto& d = t;
  EXPECT_TRUE(d.isDone("use_stoneheartbrain"));
  EXPECT_TRUE(d.input("anm_stonearch_stonearch"));
  EXPECT_EQ(d.opacity("spr_desert_stonearch_dagger"), 1);
  EXPECT_TRUE(d.shownText("stonearch_guardian_voc"));
}
// The well turns from its outside view to the puzzle when the third item is in. Both pictures
// still exist, so opacity tells which one is shown, and the puzzle's event must have started
// without being won.
void wellSwitched(DesertTest& t) {
  auto& d = t;
  EXPECT_EQ(d.opacity("obj_oldwell_outside"), 0);
  EXPECT_EQ(d.opacity("obj_oldwell_minigame"), 1);
  EXPECT_TRUE(d.input("obj_oldwell_minigame"));
  EXPECT_TRUE(d.started("win_oldwell"));
}
// Checks both views: the case in the zone takes input and the open case shows in the room view,
// which a change to one of them alone would miss.
void caseOpen(DesertTest& t) {
  auto& d = t;
  EXPECT_TRUE(d.input("anm_waggon_case"));
  EXPECT_EQ(d.opacity("spr_desert_waggon_case_open"), 1);
}
// The lighter's animation has to be gone by now, whether the lighter was the first or the last to
// be used.
void paintReady(DesertTest& t) {
  auto& d = t;
  EXPECT_TRUE(d.input("obj_ancienttotem_magicpaint"));
  EXPECT_FALSE(d.exists("anm_ancienttotem_lighter"));
  EXPECT_EQ(d.opacity("spr_desert_ancienttotem_bowl_paint"), 1);
}

using Drop = std::pair<std::string, std::string>;
const Drop kHeart{"inv_stoneheart", "obj_stonearch_use_stoneheart"};
const Drop kBrain{"inv_stonebrain", "obj_stonearch_use_stonebrain"};
const Drop kJuice{"inv_poisonousjuice", "obj_oldwell_use_poisonousjuice"};
const Drop kGlass{"inv_lvl3coloredglass", "obj_oldwell_use_lvl3coloredglass"};
const Drop kPart{"inv_mechanismpart", "obj_oldwell_use_mechanismpart"};
const Drop kSymbol1{"inv_mayasymbol1", "obj_waggon_use_mayasymbol1"};
const Drop kSymbol2{"inv_mayasymbol2", "obj_waggon_use_mayasymbol2"};
const Drop kCactus{"inv_cactusjuice", "obj_ancienttotem_use_cactusjuice"};
const Drop kLighter{"inv_oldlighter", "obj_ancienttotem_use_oldlighter1"};
// One step short of kCaseOpen: the symbols' places are ready but both symbols are still to be
// used.
const Strings kJerboaUsed = {"clk_moveasidetent", "use_jeroba"};

// Two items give two orders and the well's three give six, so all orders are covered. The arch's
// rows set opn_stonearch, or the barrier scene would play when the zone opens.
INSTANTIATE_TEST_SUITE_P(
    Steps, DesertOrders,
    ::testing::Values(
        OrderCase{"HeartBrain", "zz_stonearch", {"opn_stonearch"}, {kHeart, kBrain}, daggerShown},
        OrderCase{"BrainHeart", "zz_stonearch", {"opn_stonearch"}, {kBrain, kHeart}, daggerShown},
        OrderCase{"JuiceGlassPart", "zz_oldwell", {}, {kJuice, kGlass, kPart}, wellSwitched},
        OrderCase{"JuicePartGlass", "zz_oldwell", {}, {kJuice, kPart, kGlass}, wellSwitched},
        OrderCase{"GlassJuicePart", "zz_oldwell", {}, {kGlass, kJuice, kPart}, wellSwitched},
        OrderCase{"GlassPartJuice", "zz_oldwell", {}, {kGlass, kPart, kJuice}, wellSwitched},
        OrderCase{"PartJuiceGlass", "zz_oldwell", {}, {kPart, kJuice, kGlass}, wellSwitched},
        OrderCase{"PartGlassJuice", "zz_oldwell", {}, {kPart, kGlass, kJuice}, wellSwitched},
        OrderCase{"Symbol1Symbol2", "zz_waggon", kJerboaUsed, {kSymbol1, kSymbol2}, caseOpen},
        OrderCase{"Symbol2Symbol1", "zz_waggon", kJerboaUsed, {kSymbol2, kSymbol1}, caseOpen},
        OrderCase{"CactusLighter",
                  "zz_ancienttotem",
                  {"get_oldlighter"},
                  {kCactus, kLighter},
                  paintReady},
        OrderCase{"LighterCactus",
                  "zz_ancienttotem",
                  {"get_oldlighter"},
                  {kLighter, kCactus},
                  paintReady}),
    [](const auto& info) { return std::string(info.param.name); });

// The bowl with the long branch still in the thicket takes the branch before the flower plays
// and the juice after it.
TEST_F(DesertTest, TheBowlTakesTheBranchStillThereThenTheJuice) {
  // get_longbranch is left undone, so the branch still hangs in the thicket when the bowl is used.
  // One drop then has to do three events and bring two items.
  start(plus(kStarted, {"use_machete"}));
  give("inv_ancientbowl");
  openZone("zz_thicket");
  drop("inv_ancientbowl", "obj_thicket_use_ancientbowl");
  for (const char* e : {"use_ancientbowl", "get_longbranch", "get_poisonousjuice"})
    EXPECT_TRUE(isDone(e)) << e;
  EXPECT_TRUE(inBar("inv_longbranch"));
  EXPECT_TRUE(inBar("inv_poisonousjuice"));
  // Kept in a variable because newSounds moves its mark; a second call would give just the sounds
  // played after this one.
  const Strings sounds = newSounds();
  EXPECT_EQ(countOf(sounds, "aud_game_take_stuff"), 2);
  const auto use = std::find(sounds.begin(), sounds.end(), "aud_use_ancientbowl");
  ASSERT_NE(use, sounds.end());
  // The first take must come directly after the bowl's own sound: with that at position 3, the
  // take has to be at 4. This is the branch's take; the second one counted above is the juice's.
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "aud_game_take_stuff") - sounds.begin(),
            use - sounds.begin() + 1);
  expectReplaySame("zz_thicket");
}

// The dagger's click plays its video; skipped, it still opens the way to the plateau.
TEST_F(DesertTest, TheDaggersVideoSkippedStillOpensThePlateauGate) {
  // The uses are set together with use_stoneheartbrain, the step they lead to, so the dagger is
  // there to click without any drops.
  start(
      plus(kStarted, {"opn_stonearch", "use_stoneheart", "use_stonebrain", "use_stoneheartbrain"}));
  openZone("zz_stonearch");
  press("anm_stonearch_stonearch");
  EXPECT_TRUE(isDone("clk_ritualdagger"));
  // The zone has closed before the video is skipped, so what follows is checked in the room view.
  EXPECT_EQ(zone(), "");
  tick(3.6);
  press("obj_int_dialog_video_skip");
  tick(1);
  // The arch's gate and the barrier both have to go and the plateau's gate has to take input. If
  // the skip missed one of these, the player could be shut out of the next room.
  EXPECT_FALSE(exists("gzz_desert_stonearch"));
  EXPECT_FALSE(exists("anm_desert_barrier"));
  EXPECT_TRUE(input("grm_desert_plateau"));
  EXPECT_EQ(opacity("grm_desert_plateau"), 1);
  EXPECT_TRUE(shownText("desert_after_vid_interrupted"));
  // The gate's highlight is a loop that the state comparison filters out by its _focus name, so it
  // is looked for here among the work running in the background.
  const auto work = h->background();
  EXPECT_TRUE(std::any_of(work.begin(), work.end(),
                          [](const auto& w) { return w.name == "grm_desert_plateau_focus"; }));
}

// ---- the lighter in three rooms ----

// Stand-ins of the catacombs' and the ruins' places, laid in the desert's own view in place of
// the rooms' own, so that the handler's order of its branches shows on one screen.
void layTheOtherRoomsPlaces(Harness& h, double catacombsX, double pedestalX) {
  for (const char* own :
       {"obj_catacombs_use_oldlighter2", "obj_catacombs_lighter", "obj_pedestal_use_oldlighter3",
        "anm_pedestal_oldlighter", "anm_pedestal_p_dust", "obj_pedestal_miniho_interface"})
    if (h.hp.scene().exists(own)) h.hp.scene().remove(own);
  // The two x values decide what a drop can hit: at 300 and 750 the places lie well apart, at 750
  // and 750 they share one spot and a single drop falls on both.
  const std::string layout =
      R"({"root": "obj_test_places", "kind": "group", "parent": "rm_desert", "props": {"depth": 90},
          "objects": [
          {"name": "obj_catacombs_use_oldlighter2", "at": [)" +
      std::to_string(catacombsX) + R"(, 180], "hit": [-30, -30, 60, 60]},
          {"name": "obj_catacombs_lighter", "size": [40, 40], "opacity": 0, "state": "noinput"},
          {"name": "obj_pedestal_use_oldlighter3", "at": [)" +
      std::to_string(pedestalX) + R"(, 180], "hit": [-30, -30, 60, 60]},
          {"name": "anm_pedestal_oldlighter", "size": [40, 40], "sequences": {"func_use": [10, 10]},
           "sequence": "func_use", "state": "noinput"},
          {"name": "anm_pedestal_p_dust", "size": [40, 40], "opacity": 0, "state": "noinput"},
          {"name": "obj_pedestal_miniho_interface", "size": [40, 40], "state": "noinput"}]})";
  // The catacombs' own dark place and light make way for these, laid beside the desert's places.
  for (const char* built : {"obj_catacombs_use_oldlighter2", "obj_catacombs_lighter"})
    h.hp.scene().remove(built);
  pf::headless::loadLayoutText(h.hp.scene(), layout, "test", h.pf.log);
}

// event is what the drop is expected to do, which is not always what target suggests: where the
// two places coincide, the drop aims at the pedestal and the catacombs' use is done.
struct LighterCase {
  const char* name;
  double catacombsX, pedestalX;  // the two places, apart or on one spot
  const char* target;
  const char* event;  // what the drop does ("" a wrong use)
  Strings before;     // the lighter's other uses
  bool leavesTheBar;
};

class DesertLighter : public DesertTest, public ::testing::WithParamInterface<LighterCase> {};

// Tests two rules together: which branch wins when several could take the lighter, and that it
// leaves the bar after its third use whatever the order.
TEST_P(DesertLighter, TakesItsBranchesInTheirOrderAndLeavesTheBarAtTheLastUse) {
  const auto& c = GetParam();
  start(plus(kStarted, c.before));
  give("inv_oldlighter");
  // Must come after start, which ends by building a fresh game; places laid earlier would be lost
  // with the old one.
  layTheOtherRoomsPlaces(*h, c.catacombsX, c.pedestalX);
  int moved = 0;
  auto catacombs = rt::newTable();
  // Stands in for the catacombs' module and counts the calls. The count has to be 1 for
  // use_oldlighter2 and 0 for the other branches, so a branch that runs on into the next one is
  // noticed.
  catacombs->set("move_lighter", rt::fn("test.move_lighter", [&moved](const rt::Args&) {
                   ++moved;
                   return rt::Value();
                 }));
  h->rt.setGlobal("rm_catacombs", rt::Value(catacombs));
  if (std::string(c.target).rfind("obj_ancienttotem", 0) == 0) openZone("zz_ancienttotem");
  drop("inv_oldlighter", c.target);
  if (*c.event == 0) {
    EXPECT_EQ(wrongUses(), 1);
  } else {
    EXPECT_EQ(wrongUses(), 0);
    EXPECT_TRUE(isDone(c.event)) << c.event;
  }
  EXPECT_EQ(moved, std::string(c.event) == "use_oldlighter2" ? 1 : 0);
  // With use 2 done before and use 1 done now, use 3 is still open and the lighter stays. With 2
  // and 3 done before, use 1 is the last and it goes.
  EXPECT_EQ(inBar("inv_oldlighter"), !c.leavesTheBar);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, DesertLighter,
    ::testing::Values(
        LighterCase{"TheTotemsPlaceFirstOfThree",
                    300,
                    750,
                    "obj_ancienttotem_use_oldlighter1",
                    "use_oldlighter1",
                    {},
                    false},
        LighterCase{"TheTotemsPlaceLastOfThree",
                    300,
                    750,
                    "obj_ancienttotem_use_oldlighter1",
                    "use_oldlighter1",
                    {"use_oldlighter2", "use_oldlighter3"},
                    true},
        LighterCase{"TheTotemsPlaceSecondOfThree",
                    300,
                    750,
                    "obj_ancienttotem_use_oldlighter1",
                    "use_oldlighter1",
                    {"use_oldlighter2"},
                    false},
        LighterCase{"TheCatacombsDarkPlace",
                    300,
                    750,
                    "obj_catacombs_use_oldlighter2",
                    "use_oldlighter2",
                    {},
                    false},
        LighterCase{"TheCatacombsBeforeThePedestalOnOneSpot",
                    750,
                    750,
                    "obj_pedestal_use_oldlighter3",
                    "use_oldlighter2",
                    {},
                    false},
        LighterCase{"ThePedestalsPlace",
                    300,
                    750,
                    "obj_pedestal_use_oldlighter3",
                    "use_oldlighter3",
                    {},
                    false},
        LighterCase{"NowhereIsAWrongUse", 300, 750, "anm_desert_tumbleweed_1", "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the touches ----

struct TouchCase {
  // A row is one click on a spot. text is the name of the use place whose hint is shown, and locks
  // tells whether an animation holds the game while it plays.
  const char* name;
  const char* zone;
  const char* spot;
  Strings before;
  const char* sound;  // "" for none
  const char* text;
  bool locks;
};

class DesertTouches : public DesertTest, public ::testing::WithParamInterface<TouchCase> {};

// opn_stonearch is added to each row's events, otherwise the arch's first opening would play the
// barrier scene and mix its sounds and texts into the touch.
TEST_P(DesertTouches, SayWhatTheSpotNeedsAndAnimateWhileItStillNeedsIt) {
  const auto& c = GetParam();
  start(plus(kStarted, plus({"opn_stonearch"}, c.before)));
  openZone(c.zone);
  // The result is dropped on purpose: the call moves the mark past the sounds of opening the zone,
  // so the later count holds the touch alone.
  newSounds();
  // The lock has to be read at once, before any time passes. press would wait until idle, when the
  // lock is off again.
  EXPECT_TRUE(h->hp.pointer().click(c.spot));
  EXPECT_EQ(h->locked(), c.locks);
  EXPECT_TRUE(shownText(c.text));
  idle();
  EXPECT_FALSE(h->locked());
  const Strings sounds = newSounds();
  EXPECT_EQ(countOf(sounds, c.sound), *c.sound ? 1 : 0);
  // A silent row has no name to count, so the mechanism's own sound is looked for directly to show
  // that the touch stayed quiet.
  if (!*c.sound) {
    EXPECT_EQ(countOf(sounds, "aud_xx_zz_oldwell_mechanism"), 0);
  }
}

// The two mechanism rows differ by use_mechanismpart: before it the touch moves, sounds and locks,
// after it the touch just shows the text, which still speaks of the glass.
INSTANTIATE_TEST_SUITE_P(Spots, DesertTouches,
                         ::testing::Values(TouchCase{"StoneArch",
                                                     "zz_stonearch",
                                                     "obj_stonearch_touch",
                                                     {},
                                                     "aud_xx_zz_stonearch",
                                                     "obj_stonearch_use_stoneheart",
                                                     true},
                                           TouchCase{"WellStone",
                                                     "zz_oldwell",
                                                     "obj_oldwell_touch_stone",
                                                     {},
                                                     "aud_xx_zz_oldwell_stone",
                                                     "obj_oldwell_use_chisel",
                                                     true},
                                           TouchCase{"Mechanism",
                                                     "zz_oldwell",
                                                     "obj_oldwell_touch_mechanism",
                                                     {},
                                                     "aud_xx_zz_oldwell_mechanism",
                                                     "obj_oldwell_use_lvl3coloredglass",
                                                     true},
                                           TouchCase{"MechanismFitted",
                                                     "zz_oldwell",
                                                     "obj_oldwell_touch_mechanism",
                                                     {"use_mechanismpart"},
                                                     "",
                                                     "obj_oldwell_use_lvl3coloredglass",
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every zone of the desert opens in its own frame for an item dropped on its gate: a row that
// opened one in the shared frame would lay the zone over the room's own view. The lighter's
// third use is the ruins' pedestal, which opens in the shared frame as the ruins' zones do.
TEST(DesertUses, EveryGateTheItemsAreDroppedOnOpensItsZoneInItsOwnFrame) {
  // Reads the room's declaration alone and starts no game, so it also covers rows that no drop
  // test plays.
  const kit::RoomDecl d = level3::desert::declaration();
  int gates = 0;
  for (const kit::UseRow& row : d.uses)
    for (const kit::UseTarget& t : row.targets) {
      // Targets that are not gates have no zone to open, and the pedestal's gate is the one gate
      // left out by name. A further gate in the shared frame would need its own exception here.
      if (t.kind != kit::UseTarget::Kind::Gate || t.object == level3::desert::kPedestalGate)
        continue;
      ++gates;
      EXPECT_TRUE(t.freeZone) << row.event << " on " << t.object;
    }
  // Guards the loop against passing by finding nothing: if the declaration lost its gate targets,
  // no check inside would run. Taking gate rows away on purpose may mean lowering this number.
  EXPECT_GE(gates, 15);
}

}  // namespace
}  // namespace qv::test
