// The door scene in the story: Zediza's line and note, the strip's screens and gates, where the
// hint's markers stand, the two symbol stages and the doors, a re-entry at each saved point, the
// win into the sanctuary, and what bad calls and a damaged profile come to.
#include <gtest/gtest.h>

#include "doors_fixture.h"
#include "levels/level3/ho_doors/ho_doors.h"
#include "platform/headless/config.h"
#include "platform/headless/pointer.h"
#include "platform/headless/profiles.h"
#include "platform/headless/scene_store.h"
#include "shared/calls/common_impl.h"
#include "shared/room.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

// Each pass calls start again, so the skipped way gets a profile of its own and owes nothing to
// the continued one.
TEST_F(DoorsTest, ZedizaHandsOverHerNoteByContinueOrSkipAndWaitsHoldingItOnReentry) {
  for (bool skipped : {false, true}) {
    SCOPED_TRACE(skipped ? "skipped" : "continued");
    start();
    enter();
    ASSERT_EQ(room(), kScene);
    EXPECT_TRUE(done("opn_doors"));
    EXPECT_EQ(played("aud_3lvl_zediza_5_voc"), 1u);
    // The strip stays hidden while Zediza is on the screen; it is the click on her note that
    // brings it up.
    EXPECT_FALSE(props(kStrip).opacity > 0);
    h->run(skipped ? "ho_doors.skip_dlg_zediza6()" : "ho_doors.dlg_zediza6_continue(1)");
    idle();
    EXPECT_EQ(played("aud_ho_doors_zediza_notes"), 1u);
    EXPECT_FALSE(exists("anm_doors_dialog_zediza6_body"));
    EXPECT_EQ(props(kHolding).opacity, 1);
    EXPECT_TRUE(props(kHolding).input);
    EXPECT_FALSE(h->locked());
    // Holding the note out does not count as taking it. The event waits for the click, which is
    // why the next entry has to show her holding it again.
    EXPECT_FALSE(done("clk_zedizanotes"));
    // Left with the note still held out, she holds it again at the next entry, without a word.
    click("grm_doors_lvl3ruins");
    ASSERT_EQ(room(), "rm_lvl3ruins");
    reload();
    enter();
    // The sound count begins anew with the reloaded game, so 0 means the line was not spoken at
    // this second entry, whatever was heard at the first.
    EXPECT_EQ(played("aud_3lvl_zediza_5_voc"), 0u);
    EXPECT_EQ(props(kHolding).opacity, 1);
    EXPECT_TRUE(exists(kNote));
    EXPECT_EQ(calls::common_impl::currentDialog(h->game.ctx()), "obj_doors_dialog_zediza6");
  }
}

// The room switch saves the profile as the scene is readied for its first entry: a game saved
// there enters the scene afresh, with Zediza's words said, not skipped over to her note.
TEST_F(DoorsTest, AGameSavedAsTheSceneFirstOpensEntersItAgainWithZedizasWords) {
  // The flag lets the hook save once, at the scene's first opening, and also proves afterwards
  // that the hook ran. The hook holds it by reference, which lasts long enough because launch
  // replaces the harness, and the bus with it, before the test returns.
  bool saved = false;
  h->pf.bus.subscribe(kRoomOpening, rt::Value(rt::fn("test.SaveAtOpening", [&](const rt::Args& a) {
                        if (saved || rt::arg(a, 0).get("room") != rt::Value(kScene))
                          return rt::Value();
                        saved = true;
                        h->pf.profiles.saveAll();
                        h->hp.profiles().close();
                        return rt::Value();
                      })));
  enter();
  ASSERT_TRUE(saved);
  // launch(false) rather than start: start would make a new directory and lose the profile just
  // saved.
  launch(false);
  // The resumed game may come up in the scene itself or still in the ruins; either is accepted,
  // and the entry is made by hand in the second case.
  if (room() != kScene) enter();
  ASSERT_EQ(room(), kScene);
  // One playing in the relaunched game shows that the scene took this for a first entry, though it
  // had been opened once before the save.
  EXPECT_EQ(played("aud_3lvl_zediza_5_voc"), 1u);
  EXPECT_TRUE(exists("anm_doors_dialog_zediza6_body"));
  EXPECT_EQ(props("obj_doors_dialog_zediza6").opacity, 1);
  h->run("ho_doors.dlg_zediza6_continue(1)");
  idle();
  EXPECT_EQ(props(kHolding).opacity, 1);
  EXPECT_TRUE(props(kHolding).input);
  EXPECT_FALSE(h->locked());
}

TEST_F(DoorsTest, TheNoteOpensTheStripOnScreenTwoWithBothGatesAndStageOnesMarkers) {
  toTheSearch();
  EXPECT_TRUE(done("clk_zedizanotes"));
  EXPECT_FALSE(exists("obj_doors_dialog_zediza6"));
  EXPECT_EQ(props(kStrip).opacity, 1);
  EXPECT_EQ(screen(), 2);
  EXPECT_TRUE(props("obj_doors_gate_1").input);
  EXPECT_TRUE(props("obj_doors_gate_2").input);
  // The copies of stage 1 on screen 2 are what the hint offers.
  EXPECT_EQ(hintable(), (Strings{"symbol21", "symbol31", "symbol42"}));
  EXPECT_FALSE(h->locked());
}

TEST_F(DoorsTest, GatesScrollOneScreenAndNeverPastTheEnds) {
  toTheSearch();
  struct Step {
    const char* gate;
    int screen;
    bool left, right;  // which gates take input there
  };
  // The steps build on one another from the opening screen 2: left to 1, right to 2, right to 3,
  // left to 2. That visits both ends and passes the middle in each direction, and makes the four
  // scroll sounds counted below.
  for (const Step& s :
       {Step{"obj_doors_gate_1", 1, false, true}, Step{"obj_doors_gate_2", 2, true, true},
        Step{"obj_doors_gate_2", 3, true, false}, Step{"obj_doors_gate_1", 2, true, true}}) {
    SCOPED_TRACE(std::string(s.gate) + " to screen " + std::to_string(s.screen));
    click(s.gate);
    EXPECT_EQ(screen(), s.screen);
    EXPECT_EQ(props("obj_doors_gate_1").input, s.left);
    EXPECT_EQ(props("obj_doors_gate_2").input, s.right);
  }
  EXPECT_EQ(played("aud_ho_doors_changescreen"), 4u);
  // A call past an end is refused whatever calls it.
  click("obj_doors_gate_1");
  // On screen 1 the left gate takes no input, so a pointer press could not reach this refusal; the
  // handler is called directly instead.
  h->run("ho_doors.ClickGate(1)");
  idle();
  EXPECT_EQ(screen(), 1);
  EXPECT_TRUE(h->logged("ho_doors.ClickGate: no screen beyond gate 1"));
}

TEST_F(DoorsTest, MarkersParkAtTheGateTowardsTheirScreenOnceNoneIsLeftInView) {
  toTheSearch();
  // Stage 1 has eight copies. With these three found five are left, two on screen 1 and three on
  // screen 3, and none in view.
  for (const char* c : {"spr_doors_symbol21", "spr_doors_symbol31", "spr_doors_symbol42"}) click(c);
  // Screen 2 done for stage 1: screen 1's copies wait at the left gate, screen 3's at the right.
  EXPECT_EQ(hintable(), (Strings{"symbol11", "symbol12", "symbol22", "symbol32", "symbol41"}));
  for (const char* m : {"obj_doors_symbol11", "obj_doors_symbol41"})
    EXPECT_EQ(h->hp.scene().positionIn(m, ""), (pf::Vec2{50, 360})) << m;
  for (const char* m : {"obj_doors_symbol12", "obj_doors_symbol22", "obj_doors_symbol32"})
    EXPECT_EQ(h->hp.scene().positionIn(m, ""), (pf::Vec2{960, 360})) << m;
  // A press where the hint draws its ring, on a parked marker, is a press on the gate.
  click("obj_doors_symbol12");
  // The press scrolled the strip and found nothing: symbol12 is still in the list below, now as a
  // copy in view.
  EXPECT_EQ(screen(), 3);
  // The copies of screen 1 are still unfound but drop out of the list, since parked markers take
  // input only while no copy is left in view.
  EXPECT_EQ(hintable(), (Strings{"symbol12", "symbol22", "symbol32"}));
  // From screen 3 every other copy parks at the left gate.
  EXPECT_EQ(h->hp.scene().positionIn("obj_doors_symbol11", ""), (pf::Vec2{50, 360}));
  // Here the marker lies over its own copy, so the same kind of press that scrolled before now
  // counts the copy as found.
  click("obj_doors_symbol22");
  EXPECT_TRUE(done("clk_zedizanotes"));
  EXPECT_EQ(props("spr_doors_symbol22_found").opacity, 1);
}

TEST_F(DoorsTest, TwoStagesOfSymbolsThenTheDoorsAndTheFirstDoorLeadsToTheSanctuary) {
  toTheSearch();
  findStage(1);
  // Checked between the stages, because symbol 5 is asked for only from stage 2 on: finding the
  // last copy of stage 1 must by itself have opened the next.
  for (int c = 1; c <= 2; ++c) EXPECT_TRUE(props("spr_doors_symbol5" + std::to_string(c)).input);
  findStage(2);
  EXPECT_EQ(props(kStrip).opacity, 0);
  EXPECT_EQ(played("aud_ho_doors_symbols_fly"), 1u);
  for (int d = 1; d <= 3; ++d) EXPECT_TRUE(props("obj_doors_door" + std::to_string(d)).input) << d;
  EXPECT_FALSE(props("obj_doors_gate_1").input);
  // Doors 2 and 3 open and count nothing; the first wins.
  click("obj_doors_door2");
  click("obj_doors_door3");
  // The win must hang on door 1 alone. Were doors 2 and 3 counted, the scene could end before the
  // right door was tried.
  EXPECT_FALSE(done(kEvent));
  EXPECT_FALSE(props("obj_doors_door2").input);
  click("obj_doors_door1");
  EXPECT_TRUE(done(kEvent));
  EXPECT_EQ(room(), "rm_sanctuary");
  // The win also changes the ruins left behind: the way into the scene is gone and the sanctuary's
  // gate, laid out hidden and without input, is shown and can be pressed.
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(props("grm_lvl3ruins_sanctuary").opacity, 1);
  EXPECT_TRUE(props("grm_lvl3ruins_sanctuary").input);
  for (int d = 1; d <= 3; ++d)
    EXPECT_EQ(played("aud_ho_doors_click_door_" + std::to_string(d)), 1u) << d;
}

TEST_F(DoorsTest, ASavedSceneIsEnteredAsItsStoryLeftIt) {
  struct Case {
    const char* what;
    int stage;
    const char* state;
    Strings found;
    int screen;
    Strings hintable;
    const char* sprite;  // a copy that must take no input
  };
  // A state holds the screen, then a pair of found flags for each of the eight symbols, then a
  // flag for each of the three doors. Here it is screen 3 with the second copies of symbols 1 and
  // 3 found; of that screen's three copies 12, 22 and 32 only 22 is left to hint at.
  const char* halfway = R"([3,[[0,1],[0,0],[0,1],[0,0],[0,0],[0,0],[0,0],[0,0]],[0,0,0]])";
  // Every copy is found and door 2 is open already, so doors 1 and 3 are the ones that must still
  // take input.
  const char* allFound = R"([2,[[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]],[0,1,0]])";
  for (const Case& c :
       {Case{"stage 1 on screen 3",
             1,
             halfway,
             {"symbol12", "symbol32"},
             3,
             {"symbol22"},
             "spr_doors_symbol12"},
        Case{"the doors with door 2 open", 3, allFound, {}, 0, {}, "spr_doors_symbol51"}}) {
    SCOPED_TRACE(c.what);
    start();
    saveAt(c.stage, c.state, c.found);
    enter();
    ASSERT_EQ(room(), kScene);
    EXPECT_EQ(played("aud_3lvl_zediza_5_voc"), 0u);
    EXPECT_FALSE(exists("obj_doors_dialog_zediza6"));
    EXPECT_EQ(hintable(), c.hintable);
    EXPECT_FALSE(props(c.sprite).input);
    if (c.stage == 1) {
      EXPECT_EQ(screen(), c.screen);
      EXPECT_EQ(props("spr_doors_symbol12_found").opacity, 1);
      EXPECT_FALSE(exists("obj_doors_symbol12"));
      EXPECT_FALSE(props("obj_doors_gate_2").input);
      EXPECT_TRUE(props("obj_doors_gate_1").input);
    } else {
      EXPECT_EQ(props(kStrip).opacity, 0);
      EXPECT_FALSE(props("obj_doors_gate_1").input);
      // The symbols' animation stands at this frame straight after the entry, with the doors ready
      // to be pressed.
      EXPECT_EQ(props("anm_doors_symbols").frame, 400);
      EXPECT_TRUE(props("obj_doors_door1").input);
      EXPECT_FALSE(props("obj_doors_door2").input);
      EXPECT_TRUE(props("obj_doors_door3").input);
    }
    EXPECT_FALSE(h->locked());
  }
}

// The saved entry has door 1 found and a stage beyond the doors' third, yet is not marked done. No
// door is pressed here, so the win has to come from the entry itself; otherwise the player would
// be left in a scene with nothing more to do.
TEST_F(DoorsTest, AStagePastTheDoorsSavedBeforeItsWinWinsAtTheNextEntry) {
  saveAt(4, R"([2,[[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1],[1,1]],[1,0,0]])", {"door1"});
  enter();
  idle();
  EXPECT_TRUE(done(kEvent));
  EXPECT_EQ(room(), "rm_sanctuary");
}

// The calls name a ninth symbol, a symbol of the later stage, a fractional copy, a door before its
// time and a third gate. Three of the refusals are checked by their log lines, and the screen and
// the hint list must be unchanged after all five.
TEST_F(DoorsTest, BadCallsAndADamagedStateAreRefusedWithoutLosingTheStory) {
  toTheSearch();
  for (const char* code :
       {"ho_doors.ItemFound(9,1)", "ho_doors.ItemFound(5,1)", "ho_doors.ItemFound(2,1.5)",
        "ho_doors.DoorFound(1)", "ho_doors.ClickGate(3)"})
    h->run(code);
  idle();
  EXPECT_EQ(screen(), 2);
  EXPECT_EQ(hintable(), (Strings{"symbol21", "symbol31", "symbol42"}));
  for (const char* line : {"ho_doors.ItemFound: 9, 1 is no symbol's copy",
                           "ho_doors.ItemFound: 5, 1 is not asked for in this stage",
                           "ho_doors.DoorFound: door 1 cannot open now"})
    EXPECT_TRUE(h->logged(line)) << line;
  // A state that is no list plays from screen 2 with nothing found, the story kept.
  saveAt(1, R"("broken")");
  // saveAt marks the scene's opening and the note's click as done by default, so the damaged state
  // is met past Zediza's line, at the search itself.
  enter();
  EXPECT_EQ(screen(), 2);
  EXPECT_TRUE(done("clk_zedizanotes"));
  click("spr_doors_symbol21");
  EXPECT_EQ(props("spr_doors_symbol21_found").opacity, 1);
}

// The display is switched twice, once before the note and once during the search. Moving the gates
// must not switch their input on while Zediza still holds the note, and the note's click must
// switch it on in wide screen too.
TEST_F(DoorsTest, ADisplayChangeMovesTheGatesAndBeforeTheNoteGivesThemNoInput) {
  enter();
  h->hp.display().setWideScreen(true);
  idle();
  EXPECT_EQ(props("obj_doors_gate_1").x, -171);
  EXPECT_EQ(props("obj_doors_gate_2").x, 1196);
  EXPECT_FALSE(props("obj_doors_gate_1").input);
  h->run("ho_doors.dlg_zediza6_continue(1)");
  idle();
  click(kNote);
  EXPECT_TRUE(props("obj_doors_gate_1").input);
  h->hp.display().setWideScreen(false);
  idle();
  EXPECT_EQ(props("obj_doors_gate_1").x, 0);
  EXPECT_EQ(props("obj_doors_gate_2").x, 1024);
}

TEST_F(DoorsTest, AReplayStartsAtTheStripWithoutZedizaAndEndsInTheResultWindow) {
  startInExtras(h, *dir);
  // Written to the record before the extras are browsed, as the replay is started from their list
  // and not from the story.
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  // Waits a given time after the press instead of calling click, whose wait for stillness does not
  // suit a replay with its timer running.
  auto pressAt = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  pressAt("obj_extra_btn_hop", 0.5);
  // The scene is the eleventh of the list.
  for (int i = 0; i < 10; ++i) pressAt("spr_extra_arr_hop_right", 0.5);
  pressAt("obj_extra_btn_play", 3);
  ASSERT_EQ(room(), kScene);
  EXPECT_EQ(played("aud_3lvl_zediza_5_voc"), 0u);
  EXPECT_EQ(props(kStrip).opacity, 1);
  EXPECT_EQ(screen(), 2);
  EXPECT_EQ(hintable(), (Strings{"symbol21", "symbol31", "symbol42"}));
  // Must be set before findStage, whose clicks go through idle: from here on each click moves the
  // clock by two seconds.
  replaying = true;
  for (int stage : {1, 2}) findStage(stage);
  h->tick(5);
  // Door 3 goes first to show that it does not end a replay either; door 1 then brings up the
  // result window.
  for (const char* d : {"obj_doors_door3", "obj_doors_door1"}) pressAt(d, 3);
  EXPECT_TRUE(props("int_dialog_secretroom").visible);
  EXPECT_FALSE(h->locked());
  auto story = progressTrack(h->pf.profiles.record(), "std");
  // A replay must leave the story alone: the win is not written to the story's own track, and a
  // missing entry reads as 0 here.
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}).num(0), 1);
  pressAt("obj_int_dialog_secretroom_button", 3);
  EXPECT_EQ(room(), "rm_extra");
}

TEST_F(DoorsTest, TheStandInHoldsEveryObjectTheSceneNames) {
  Strings named = {kStrip,
                   kNote,
                   kHolding,
                   "anm_doors_symbols",
                   "tmr_doors_timer",
                   "obj_doors_tasks_img",
                   "obj_doors_dialog_zediza6",
                   "anm_doors_dialog_zediza6_body",
                   "anm_doors_dialog_zediza6_head",
                   "obj_doors_dialog_zediza6_head_2",
                   "vid_doors_dialog_zediza6_lipsync1",
                   "tmr_doors_dialog_zediza6_timer"};
  for (int s = 1; s <= 8; ++s)
    for (int c = 1; c <= 2; ++c) {
      const std::string k = std::to_string(s) + std::to_string(c);
      named.push_back("spr_doors_symbol" + k);
      named.push_back("spr_doors_symbol" + k + "_found");
    }
  for (int d = 1; d <= 3; ++d) named.push_back("anm_doors_door" + std::to_string(d));
  for (int g = 1; g <= 2; ++g) {
    named.push_back("obj_doors_gate_" + std::to_string(g));
    named.push_back("spr_doors_gate_" + std::to_string(g) + "_focus");
  }
  EXPECT_EQ(sceneStandInProblems(*h, level3::doors::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
