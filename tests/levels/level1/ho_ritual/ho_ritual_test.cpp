// Ritual in the story and in the extras room's replays: what a find marks, each element's hand
// and bowl at its stage's end with the input held until the panel's new list is in, a visit
// resumed after a load, the win entered complete, the win with its parts waiting for the
// subway, and a replay after a won replay.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/framework.h"
#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/ho_ritual/ho_ritual.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "ritual_fixture.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;
using State = std::vector<Ints>;

const char* const kSfx = "assets/levels/level1/audio/sfx/aud_ho_ritual_";

std::string sfx(int n) {
  return kSfx + std::to_string(n);
}

State stateWith(int stage, Ints list) {
  State s(4, Ints{0, 0, 0, 0});
  for (int i = 0; i < stage - 1; ++i) s[static_cast<std::size_t>(i)] = {1, 1, 1, 1};
  s[static_cast<std::size_t>(stage - 1)] = std::move(list);
  return s;
}

// A find marks its symbol in the list of the stage on play and nothing else: a call for a
// symbol of another stage, a number that names no symbol or a second call is only logged.
TEST_F(RitualTest, AFindMarksItsSymbolInTheListOfTheStageOnPlay) {
  struct Case {
    const char* what;
    int stage;  // the stage on play when the call comes
    std::vector<std::string> calls;
    State state;
    const char* logged;  // "" when nothing is
  };
  const Case cases[] = {
      {"23 in stage 2", 2, {"ItemFound(23)"}, stateWith(2, {0, 0, 1, 0}), ""},
      {"the first of stage 1", 1, {"ItemFound(11)"}, stateWith(1, {1, 0, 0, 0}), ""},
      {"23 in stage 1", 1, {"ItemFound(23)"}, stateWith(1, {0, 0, 0, 0}), "not of the stage"},
      {"a second call",
       1,
       {"ItemFound(12)", "ItemFound(12)"},
       stateWith(1, {0, 1, 0, 0}),
       "found already"},
      {"no fifth symbol", 1, {"ItemFound(15)"}, stateWith(1, {0, 0, 0, 0}), "no symbol 15"},
      {"no stage 5", 1, {"ItemFound(51)"}, stateWith(1, {0, 0, 0, 0}), "no symbol 51"},
      {"not a whole number",
       1,
       {"ItemFound(11.5)"},
       stateWith(1, {0, 0, 0, 0}),
       "ho_ritual.ItemFound: argument 1: expected a whole number, got 11.5"},
      {"a number no int holds",
       1,
       {"ItemFound(4333333333333333333333333333333333333333333333333333)"},
       stateWith(1, {0, 0, 0, 0}),
       "ho_ritual.ItemFound: argument 1: expected a whole number, got 4.3"},
      {"below any symbol", 1, {"ItemFound(-11)"}, stateWith(1, {0, 0, 0, 0}), "no symbol -11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    finishStages(c.stage - 1);
    ASSERT_EQ(stage(), c.stage);
    for (const auto& call : c.calls) {
      h->run(std::string("ho_ritual.") + call);
      h->tick(1);
    }
    EXPECT_EQ(savedState(), c.state);
    if (*c.logged) {
      EXPECT_TRUE(h->logged(c.logged));
    }
  }
}

TEST_F(RitualTest, OnlyTheSymbolsOfTheStageOnPlayTakeClicks) {
  enter();
  h->hp.pointer().click("spr_ritual_symbol21");
  h->tick(1);
  EXPECT_EQ(savedState(), stateWith(1, {0, 0, 0, 0}));
  find({12}, false);
  EXPECT_EQ(savedState(), stateWith(1, {0, 1, 0, 0}));
  EXPECT_FALSE(props("spr_ritual_symbol12").input);
  h->tick(1);
  // The found symbol has flown to its line with its object.
  EXPECT_FALSE(exists("obj_ritual_symbol12"));
  EXPECT_FALSE(exists("spr_ritual_symbol12"));
  EXPECT_TRUE(props("spr_ritual_symbol13").input);
}

// The end of each of the first three stages: the element's sound, its effects under their
// holders while the hand comes, its bowl's fade, then the hand at rest and the next stage's
// group; input stays locked until the panel's list has faded in.
TEST_F(RitualTest, EachStageEndsWithItsElementsHandAndBowl) {
  struct Sample {
    double at;  // seconds since the hand began to come
    double bowl;
  };
  struct Case {
    int stage;
    Strings effects;
    const char* bowl;
    std::vector<Sample> fade;
    double hand;  // the coming hand's length in the layout
  };
  const Case cases[] = {
      {1,
       {"anm_ritual_hand_1_earthout", "anm_ritual_hand_1_earthin"},
       "spr_ritual_bowl_sand",
       {{0.2, 1}, {0.58, 0.5}, {0.8, 0}},
       1.2},
      {2, {"anm_ritual_hand_2_water"}, "spr_ritual_bowl_seashell", {{0.125, 0.5}, {0.3, 0}}, 1.0},
      {3,
       {"anm_ritual_hand_3_airin", "anm_ritual_hand_3_airout"},
       "spr_ritual_bowl_fearher",
       {{0.3, 1}, {0.715, 0.5}, {0.9, 0}},
       1.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    launch(true);
    enter();
    finishStages(c.stage - 1);
    std::vector<int> symbols;
    for (int j = 1; j <= 4; ++j) symbols.push_back(c.stage * 10 + j);
    find(symbols, false);
    ASSERT_TRUE(tickUntilSound(sfx(c.stage)));
    EXPECT_TRUE(h->locked());
    for (const auto& e : c.effects) EXPECT_EQ(parent(e), "obj" + e.substr(3) + "_0");
    EXPECT_DOUBLE_EQ(props("anm_ritual_hand_appear").opacity, 1);
    double now = 0;
    for (const auto& s : c.fade) {
      h->tick(s.at - now);
      now = s.at;
      EXPECT_NEAR(props(c.bowl).opacity, s.bowl, 0.06) << "at " << s.at;
      EXPECT_TRUE(h->locked());
    }
    h->tick(c.hand + 0.05 - now);
    const std::string hand = "anm_ritual_hand_" + std::to_string(c.stage);
    EXPECT_DOUBLE_EQ(props(hand).opacity, 1);
    EXPECT_DOUBLE_EQ(props("anm_ritual_hand_appear").opacity, 0);
    for (const auto& e : c.effects) EXPECT_EQ(parent(e), "obj" + e.substr(3));
    EXPECT_FALSE(props("obj_ritual_stage_" + std::to_string(c.stage)).input);
    EXPECT_TRUE(props("obj_ritual_stage_" + std::to_string(c.stage + 1)).input);
    EXPECT_TRUE(h->locked()) << "input back before the panel's list has changed";
    EXPECT_EQ(idle(10), "");
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(stage(), c.stage + 1);
    const rt::Value first = rt::getPath(h->rt.call("int_taskpanel", "GetTaskList"), {1, "name"});
    EXPECT_EQ(first.toString(), "tsk_ritual_symbol" + std::to_string(c.stage * 10 + 11));
  }
}

// Resumed at stage 3 after a load: the earth and water hands rest, their bowls are gone, and
// only the stage's symbols not yet found take clicks; the finds so far are gone with their task
// pictures.
TEST_F(RitualTest, ReEnteredAtStage3TheSceneIsRebuiltFromTheSavedFinds) {
  enter();
  finishStages(2);
  find({32}, false);
  h->tick(2);
  reload();
  if (onScreen() != kScene) enter();
  ASSERT_EQ(onScreen(), kScene);
  ASSERT_EQ(stage(), 3);
  EXPECT_DOUBLE_EQ(props("anm_ritual_hand_1").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_ritual_hand_2").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_ritual_hand_3").opacity, 0);
  EXPECT_DOUBLE_EQ(props("spr_ritual_bowl_sand").opacity, 0);
  EXPECT_DOUBLE_EQ(props("spr_ritual_bowl_seashell").opacity, 0);
  EXPECT_DOUBLE_EQ(props("spr_ritual_bowl_fearher").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_ritual_bowl_fire").opacity, 1);
  for (int n : {11, 12, 13, 14, 21, 22, 23, 24, 32}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(exists("obj_ritual_symbol" + std::to_string(n)));
    EXPECT_FALSE(exists("spr_ritual_symbol" + std::to_string(n) + "_task_img"));
  }
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(props("obj_ritual_stage_" + std::to_string(i)).input, i == 3) << i;
  for (int n : {31, 33, 34}) EXPECT_TRUE(props("spr_ritual_symbol" + std::to_string(n)).input);
  h->hp.pointer().click("spr_ritual_symbol41");
  h->tick(1);
  EXPECT_EQ(savedState(), stateWith(3, {0, 1, 0, 0}));
  find({31, 33, 34});
  EXPECT_EQ(stage(), 4);
}

// A visit in each stage, saved and resumed in a fresh game: the scene comes back as it was.
TEST_F(RitualTest, AVisitResumedAfterALoadIsWhatItWasLeftAs) {
  struct Case {
    int stagesDone;
    Ints more;
  };
  const Case cases[] = {{0, {13}}, {1, {21, 24}}, {2, {}}, {3, {41, 42, 43}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stages done " + std::to_string(c.stagesDone));
    launch(true);
    enter();
    finishStages(c.stagesDone);
    find(c.more, false);
    ASSERT_EQ(idle(20), "");
    const Strings live = levelState(*h, kScene, {});
    reload();
    if (onScreen() != kScene) enter();
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(differences(live, levelState(*h, kScene, {})), Strings{});
  }
}

// Saved between the last find and the win: the next entry locks input and starts the win
// after a tenth of a second.
TEST_F(RitualTest, AllSixteenFoundButTheWinNotPlayedTheEntryStartsIt) {
  enter();
  finishStages(3);
  find({41, 42, 43, 44}, false);
  ASSERT_EQ(stage(), 5);
  ASSERT_FALSE(isDone(kEvent));
  h->pf.profiles.saveAll();
  launch(false);
  for (double t = 0; t < 5 && onScreen() != kScene; t += 0.01) h->tick(0.01);
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(isDone(kEvent));
  EXPECT_FALSE(tickUntilSound(sfx(4), 0.07));
  ASSERT_TRUE(tickUntilSound(sfx(4), 0.1));
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(parent("anm_ritual_hand_4_firehand"), "obj_ritual_hand_4_firehand_0");
  // Past the last stage the three resting hands show and their bowls are gone.
  for (int e = 1; e <= 3; ++e)
    EXPECT_DOUBLE_EQ(props("anm_ritual_hand_" + std::to_string(e)).opacity, 1) << e;
  EXPECT_DOUBLE_EQ(props("spr_ritual_bowl_fearher").opacity, 0);
  EXPECT_EQ(idle(20), "");
  EXPECT_EQ(parent("spr_ritual_win"), "obj_int_dialog_ho");
}

// The win in the story: the fire hand and bowl, then all the hands, input held throughout, the
// completion dialog; closing it gives the ball and the global task and goes to the subway,
// whose part clears the ritual place there.
TEST_F(RitualTest, TheWinPlaysTheFireHandThenAllHandsAndReturnsToTheSubway) {
  enter();
  finishStages(3);
  find({41, 42, 43, 44}, false);
  ASSERT_TRUE(tickUntilSound(sfx(4)));
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(
      progressTrack(h->pf.profiles.record(), "std")->get("common").get("currentroom").toString(),
      "rm_subway");
  EXPECT_EQ(parent("anm_ritual_hand_4_firehand"), "obj_ritual_hand_4_firehand_0");
  h->tick(0.79);
  EXPECT_NEAR(props("anm_ritual_bowl_fire").opacity, 0.5, 0.03);
  ASSERT_TRUE(tickUntilSound(sfx(5)));
  for (const char* e :
       {"anm_ritual_hand_1_earthout", "anm_ritual_hand_1_earthin", "anm_ritual_hand_2_water",
        "anm_ritual_hand_3_airin", "anm_ritual_hand_3_airout", "anm_ritual_hand_4_firehand"})
    EXPECT_EQ(parent(e), std::string("obj") + (e + 3) + "_2") << e;
  EXPECT_DOUBLE_EQ(props("anm_ritual_hands_active").opacity, 1);
  EXPECT_DOUBLE_EQ(props("anm_ritual_hand_appear").opacity, 0);
  for (int e = 1; e <= 3; ++e)
    EXPECT_DOUBLE_EQ(props("anm_ritual_hand_" + std::to_string(e)).opacity, 0) << e;
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(exists("int_dialog_ho") && props("int_dialog_ho").visible);
  EXPECT_EQ(idle(10), "");
  EXPECT_EQ(parent("spr_ritual_win"), "obj_int_dialog_ho");
  EXPECT_FALSE(inBar("inv_activatedmagicball"));
  // Until the dialog closes, the win's parts have not run.
  EXPECT_TRUE(exists("spr_subway_placeforritual_magicball"));

  h->hp.pointer().click("obj_int_dialog_ho_exit");
  EXPECT_EQ(idle(10), "");
  ASSERT_EQ(onScreen(), "rm_subway");
  EXPECT_TRUE(inBar("inv_activatedmagicball"));
  EXPECT_EQ(globalTask(h->pf.profiles.record()), 9);
  for (const char* gone :
       {"gho_subway_ritual", "obj_subway_zediza_bbt_2", "spr_subway_placeforritual_feather",
        "spr_subway_placeforritual_sand", "spr_subway_placeforritual_seashell",
        "spr_subway_placeforritual_magicball"})
    EXPECT_FALSE(exists(gone)) << gone;
  // The scene's close put the task pictures and the effects back.
  for (const char* e :
       {"anm_ritual_hand_1_earthout", "anm_ritual_hand_2_water", "anm_ritual_hand_3_airout"})
    EXPECT_EQ(parent(e), std::string("obj") + (e + 3)) << e;
  EXPECT_EQ(parent("anm_ritual_hand_4_firehand"), "obj_ritual_hand_4_firehand_2");
  for (int n : {11, 34, 44}) {
    const std::string picture = "spr_ritual_symbol" + std::to_string(n) + "_task_img";
    if (exists(picture)) {
      EXPECT_EQ(parent(picture), "obj_ritual_tasks_img");
    }
  }

  // What the win left in the subway is what a fresh game rebuilds from the saved profile.
  const Strings live = levelState(*h, "rm_subway", {});
  reload();
  ASSERT_EQ(onScreen(), "rm_subway");
  EXPECT_EQ(differences(live, levelState(*h, "rm_subway", {})), Strings{});
}

// A game saved after the win somewhere else: the level load gives the ball again wherever the
// player resumes, and the subway's part waits until the subway is entered.
TEST_F(RitualTest, AfterALoadTheSubwaysPartOfTheWinWaitsForTheSubway) {
  enter();
  finishStages(4);
  ASSERT_EQ(idle(20), "");
  h->hp.pointer().click("obj_int_dialog_ho_exit");
  ASSERT_EQ(idle(10), "");
  h->run("cmn.GotoRoom('rm_parkinglot')");
  h->tick(3);
  reload();
  ASSERT_EQ(onScreen(), "rm_parkinglot");
  EXPECT_TRUE(inBar("inv_activatedmagicball"));
  const auto pending = h->game.core().common.events.pending();
  EXPECT_NE(std::find(pending.begin(), pending.end(), EventQueue::Pending{kEvent, "rm_subway"}),
            pending.end());
  EXPECT_TRUE(exists("spr_subway_placeforritual_sand"));
  h->run("cmn.GotoRoom('rm_subway')");
  h->tick(3);
  ASSERT_EQ(onScreen(), "rm_subway");
  EXPECT_FALSE(exists("spr_subway_placeforritual_sand"));
  EXPECT_FALSE(exists("gho_subway_ritual"));
}

TEST_F(RitualTest, TheStandInHoldsWhatTheSceneNamesAndEveryBindingReachesAHandler) {
  enter();
  Strings named = {"obj_ritual_tasks_img",    "tmr_ritual_timer",        "spr_ritual_win",
                   "grm_ritual_subway",       "grm_ritual_subway_focus", "anm_ritual_hand_appear",
                   "anm_ritual_hands_active", "spr_ritual_bowl_sand",    "spr_ritual_bowl_seashell",
                   "spr_ritual_bowl_fearher", "anm_ritual_bowl_fire"};
  for (int i = 1; i <= 4; ++i) {
    named.push_back("obj_ritual_stage_" + std::to_string(i));
    if (i < 4) named.push_back("anm_ritual_hand_" + std::to_string(i));
    for (int j = 1; j <= 4; ++j) {
      const std::string n = std::to_string(i * 10 + j);
      for (const std::string& o :
           {"spr_ritual_symbol" + n, "obj_ritual_symbol" + n, "spr_ritual_symbol" + n + "_task_img",
            "txt_ritual_symbol" + n + "_task_img_count"})
        named.push_back(o);
    }
  }
  for (const char* e :
       {"hand_1_earthout", "hand_1_earthin", "hand_2_water", "hand_3_airin", "hand_3_airout"})
    for (const char* suffix : {"_0", "", "_2"})
      named.push_back(std::string("obj_ritual_") + e + suffix);
  for (const char* o :
       {"obj_ritual_hand_4_firehand_0", "obj_ritual_hand_4_firehand_2",
        "anm_ritual_hand_1_earthout", "anm_ritual_hand_1_earthin", "anm_ritual_hand_2_water",
        "anm_ritual_hand_3_airin", "anm_ritual_hand_3_airout", "anm_ritual_hand_4_firehand"})
    named.push_back(o);
  Strings missing;
  for (const auto& o : named)
    if (!exists(o)) missing.push_back(o);
  EXPECT_EQ(missing, Strings{});
  const kit::RoomView scene(kit::RoomDecl{.room = kScene});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), scene, {}), Strings{});
}

// Two replays in one stay of the menu level, the first won: the second starts at stage 1 with
// no hand showing, every bowl shown and every symbol and task picture back in place.
TEST_F(RitualTest, AReplayAfterAWonReplayStartsAfresh) {
  startExtras();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("replay " + std::to_string(visit));
    replayFromExtras();
    ASSERT_EQ(onScreen(), kScene);
    ASSERT_EQ(h->pf.profiles.record()->get("currentprogress"), rt::Value("secret"));
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(savedState(), stateWith(1, {0, 0, 0, 0}));
    for (int e = 1; e <= 3; ++e)
      EXPECT_DOUBLE_EQ(props("anm_ritual_hand_" + std::to_string(e)).opacity, 0) << e;
    for (const char* bowl : {"spr_ritual_bowl_sand", "spr_ritual_bowl_seashell",
                             "spr_ritual_bowl_fearher", "anm_ritual_bowl_fire"})
      EXPECT_DOUBLE_EQ(props(bowl).opacity, 1) << bowl;
    EXPECT_DOUBLE_EQ(props("anm_ritual_hands_active").opacity, 0);
    EXPECT_EQ(props("anm_ritual_hand_appear").frame, 0);
    EXPECT_TRUE(props("obj_ritual_stage_1").input);
    for (int n : {11, 24, 44}) {
      const std::string s = std::to_string(n);
      EXPECT_TRUE(exists("obj_ritual_symbol" + s)) << s;
      EXPECT_EQ(parent("spr_ritual_symbol" + s), "obj_ritual_symbol" + s);
      EXPECT_TRUE(props("spr_ritual_symbol" + s).input) << s;
      // Stage 1's pictures stand in the panel's lines, the others wait in their holder.
      EXPECT_EQ(parent("spr_ritual_symbol" + s + "_task_img") == "obj_ritual_tasks_img", n > 20)
          << s;
    }
    finishStages(4);
    EXPECT_FALSE(props("grm_ritual_subway").input);
    EXPECT_EQ(idle(20), "");
    EXPECT_EQ(onScreen(), kScene) << "a replay does not go to the subway";
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    h->hp.pointer().click("obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  auto story = progressTrack(h->pf.profiles.record(), "std");
  EXPECT_NE(rt::getPath(rt::Value(story), {kEvent, "done"}), rt::Value(1));
}

}  // namespace
}  // namespace qv::test
