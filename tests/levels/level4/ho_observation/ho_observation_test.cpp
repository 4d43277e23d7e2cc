// The observation on the bonus chapter's track and in the extras room's replays: every stage's
// view and reachable words, the camera moves on the clock, the garage and Darina opening their
// partners, the branches and the word riding on them, the scroll's symbols, the win into the
// ruins, a won entry's flashback, a forced completion, and two replays in one visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "levels/level4/ho_observation/ho_observation.h"
#include "levels/level4/level4_tables.h"
#include "observation_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/hint_player.h"
#include "support/live_replay.h"
#include "support/room_play.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using level4::observation::kWords;
using level4::observation::wordObject;

constexpr const char* kFresh = "[[0,0],[0,0],[0,0,0],[0,0,0,0]]";
constexpr const char* kNoneFound = "[[0,0],[0,0],[0],[0,0],[0,0,0],[0,0],[0,0]]";

std::string branch(int b) {
  return "obj_observation_branch_" + std::to_string(b);
}

class ObservationPlay : public ObservationTest {
 protected:
  // The lab's way in once the scene's gate is gone.
  void enterAfterTheCutScene() {
    h->run("common_impl.GotoHo('observation')");
    idle();
  }
  // The words whose objects a press reaches now, and the branches as "branch<n>" (the branches'
  // word has no area of its own: a press on it lands on its branch).
  Strings reachableWords() const {
    Strings out;
    for (const auto& phrase : kWords)
      for (const char* w : phrase)
        if (std::string(w) != "branches" && reachable(wordObject(w))) out.push_back(w);
    for (int b = 1; b <= 3; ++b)
      if (reachable(branch(b))) out.push_back("branch" + std::to_string(b));
    return out;
  }
  // Ticks in steps of `dt` until `until` holds, at most `limit` seconds; the time it took.
  double ticksUntil(const std::function<bool()>& until, double dt = 0.05, double limit = 10) {
    double t = 0;
    while (!until() && t < limit) {
      h->tick(dt);
      t += dt;
    }
    return t;
  }
};

TEST_F(ObservationPlay, EachStageOffersOnlyItsWordsAndTheLastLeadsThroughTheFlashbackToTheRuins) {
  enter();
  ASSERT_EQ(onScreen(), kScene);
  EXPECT_TRUE(isDone("opn_observation"));
  struct Stage {
    int stage;
    Strings reachable;  // as the stage begins
    const char* viewParent;
  };
  const Stage stages[] = {
      {1, {"garage"}, "obj_observation_con"},
      {2, {"darina"}, "obj_observation_con"},
      {3, {"branch1", "branch2", "branch3"}, "obj_observation_con_2"},
      {4, {"globe", "strike"}, "obj_observation_con_2"},
      {5, {"fool", "power", "show"}, "obj_observation_con_2"},
      {6, {"guardian", "watch"}, "ho_observation"},
      {7, {"time", "spell"}, "ho_observation"},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE("stage " + std::to_string(s.stage));
    ASSERT_EQ(stage(), s.stage);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(reachableWords(), s.reachable);
    const std::string view = "obj_observation_stage_" + std::to_string(s.stage >= 6   ? 6
                                                                       : s.stage >= 3 ? 4
                                                                                      : s.stage);
    EXPECT_EQ(parent(view), s.viewParent);
    play(s.stage, s.stage);
  }
  EXPECT_EQ(stage(), 8);
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(flashbacks(), 1u);
  EXPECT_EQ(onScreen(), kRuins);
  EXPECT_EQ(raises, 1);
  EXPECT_EQ(props(kScene).tint.r, 0);
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(trackCommon(currentTrack(h->pf.profiles.record()))->get("currentroom"),
            rt::Value(kRuins));
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"playedhops", kEvent}).num(0), 1);
  // Back through the lab in the same session, whose cut scene leads here again once the gate
  // is gone: the flashback again, the win not raised again.
  h->run("cmn.GotoRoom('rm_arthurslab')");
  idle();
  enterAfterTheCutScene();
  EXPECT_EQ(flashbacks(), 2u);
  EXPECT_EQ(onScreen(), kRuins);
  EXPECT_EQ(raises, 1);
}

TEST_F(ObservationPlay, TheGarageAndDarinaEachOpenTheirPartnerAlsoOnAReEntry) {
  struct Case {
    int stage;
    const char* first;
    const char* partner;
  };
  for (const Case& c : {Case{1, "garage", "bushes"}, Case{2, "darina", "window"}}) {
    SCOPED_TRACE(c.first);
    start();
    saveAt(c.stage, kFresh, kNoneFound, {});
    enter();
    EXPECT_FALSE(reachable(wordObject(c.partner)));
    find(c.first);
    EXPECT_TRUE(reachable(wordObject(c.partner)));
    // The same stage entered again with only the first word found.
    h->run("cmn.GotoRoom('rm_arthurslab')");
    idle();
    reload();
    enter();
    ASSERT_EQ(stage(), c.stage);
    EXPECT_TRUE(reachable(wordObject(c.partner)));
    EXPECT_FALSE(exists(wordObject(c.first)));
    if (c.stage == 1) {
      EXPECT_GE(props("anm_observation_stage_1_garage").frame, 19);
    } else {
      EXPECT_EQ(props("anm_observation_stage_2_darina_2").opacity, 1);
      EXPECT_EQ(props("anm_observation_stage_2_darina_1").opacity, 0);
    }
  }
}

TEST_F(ObservationPlay, TheBranchesWordRidesOnTheNextBranchToClearAndFliesFromTheLast) {
  saveAt(3, "[[1,0],[1,0],[0,0,0],[0,0,0,0]]", "[[1,1],[1,1],[0],[0,0],[0,0,0],[0,0],[0,0]]",
         {"garage", "bushes", "darina", "window"});
  enter();
  const std::string word = wordObject("branches");
  EXPECT_EQ(parent(word), branch(1));
  click(branch(2));
  EXPECT_EQ(parent(word), branch(1));
  EXPECT_FALSE(reachable(branch(2)));
  EXPECT_EQ(props("spr_observation_branch_2_1").opacity, 0);
  click(branch(3));
  EXPECT_EQ(parent(word), branch(1));
  EXPECT_EQ(stage(), 3);
  click(branch(1));
  EXPECT_EQ(stage(), 4);
  EXPECT_EQ(stateJson(), "[[1,0],[1,0],[1,1,1],[0,0,0,0]]");
  EXPECT_EQ(rt::dumpJson(rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())),
                                     {kEvent, "voice_found", 3})),
            "[1]");
  // The zoom out ends with both camera groups at the view's place.
  EXPECT_EQ(props("obj_observation_con_2").x, 383);
  EXPECT_EQ(props("obj_observation_con_2").y, 456);
  EXPECT_EQ(props("obj_observation_con_2").scale_x, 1);
  EXPECT_EQ(props("obj_observation_con_3").x, 383);
  EXPECT_EQ(props("obj_observation_con_3").y, 456);
  EXPECT_DOUBLE_EQ(props("obj_observation_con_3").scale_x, 1.191);
  EXPECT_EQ(reachableWords(), (Strings{"globe", "strike"}));
}

TEST_F(ObservationPlay, AReEntryWithBranchesOneAndThreeClearedShowsOnlyBranchTwoCarryingTheWord) {
  saveAt(3, "[[1,0],[1,0],[1,0,1],[0,0,0,0]]", "[[1,1],[1,1],[0],[0,0],[0,0,0],[0,0],[0,0]]",
         {"garage", "bushes", "darina", "window"});
  enter();
  EXPECT_EQ(reachableWords(), Strings{"branch2"});
  EXPECT_EQ(parent(wordObject("branches")), branch(2));
  for (int b = 1; b <= 3; ++b)
    for (int k = 1; k <= 2; ++k)
      EXPECT_EQ(
          props("spr_observation_branch_" + std::to_string(b) + "_" + std::to_string(k)).opacity,
          b == 2 ? 1 : 0);
  // The hint's press on the word lands on the branch beneath it.
  click(wordObject("branches"));
  EXPECT_EQ(stage(), 4);
}

TEST_F(ObservationPlay, TheScrollKeepsFoundSymbolsLitOnAReEntry) {
  saveAt(6, "[[1,0],[1,0],[1,1,1],[1,0,0,0]]", "[[1,1],[1,1],[1],[1,1],[1,1,1],[1,0],[0,0]]",
         {"garage", "bushes", "darina", "window", "branches", "globe", "strike", "fool", "power",
          "show", "guardian"});
  enter();
  EXPECT_EQ(props("anm_observation_guardian_win").opacity, 1);
  for (const char* w : {"watch", "time", "spell"})
    EXPECT_EQ(props(std::string("anm_observation_") + w + "_win").opacity, 0) << w;
  EXPECT_EQ(reachableWords(), Strings{"watch"});
  find("watch");
  EXPECT_EQ(props("anm_observation_watch_win").opacity, 1);
  EXPECT_EQ(stage(), 7);
  EXPECT_EQ(reachableWords(), (Strings{"time", "spell"}));
}

TEST_F(ObservationPlay, TheStageTwoMoveBlacksOutAndShowsDarinaBeforeItsPhrase) {
  saveAt(1, "[[1,0],[0,0],[0,0,0],[0,0,0,0]]", "[[1,0],[0,0],[0],[0,0],[0,0,0],[0,0],[0,0]]",
         {"garage"});
  enter();
  ASSERT_TRUE(h->hp.pointer().click(wordObject("bushes")));
  const auto& scene = h->hp.scene();
  const double toMove = ticksUntil([this] { return props("obj_observation_con").scale_x > 1; });
  EXPECT_LT(toMove, 3);
  EXPECT_TRUE(h->locked());
  const double toBlack = ticksUntil([this] { return props("spr_observation_dark").opacity == 1; });
  EXPECT_NEAR(toBlack, 1.2 + 0.5, 0.15);
  h->tick(0.05);
  EXPECT_EQ(scene.parent("obj_observation_stage_1"), "");
  EXPECT_EQ(scene.parent("obj_observation_stage_2"), "obj_observation_con");
  EXPECT_EQ(props("obj_observation_con").scale_x, 1);
  EXPECT_EQ(props("anm_observation_stage_2_darina_0").opacity, 1);
  const double toLight = ticksUntil([this] { return props("spr_observation_dark").opacity == 0; });
  EXPECT_NEAR(toLight, 0.5, 0.15);
  EXPECT_TRUE(h->locked());
  ticksUntil([this] { return !h->locked(); });
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(props("anm_observation_stage_2_darina_0").opacity, 0);
  EXPECT_EQ(props("anm_observation_stage_2_darina_1").opacity, 1);
  EXPECT_EQ(reachableWords(), Strings{"darina"});
}

// The moves into views 2 and 4 and the scroll's unrolling, each from its last word: where the
// views and camera groups stand once the next phrase is handed over.
TEST_F(ObservationPlay, EachMoveLeavesTheNextViewInPlaceWithTheCameraAtRest) {
  struct Case {
    int from;
    const char* state;
    const char* voiceFound;
    Strings found;
    const char* last;
    Strings attached;  // view, parent
    Strings detached;
  };
  const Case cases[] = {
      {2,
       "[[1,0],[1,0],[0,0,0],[0,0,0,0]]",
       "[[1,1],[1,0],[0],[0,0],[0,0,0],[0,0],[0,0]]",
       {"garage", "bushes", "darina"},
       "window",
       {"obj_observation_stage_4", "obj_observation_con_2", "obj_observation_con_3", kScene},
       // View 1 stays where the layout has it on an entry at stage 2.
       {"obj_observation_stage_2", "obj_observation_stage_6"}},
      {5,
       "[[1,0],[1,0],[1,1,1],[0,0,0,0]]",
       "[[1,1],[1,1],[1],[1,1],[1,1,0],[0,0],[0,0]]",
       {"garage", "bushes", "darina", "window", "branches", "globe", "strike", "fool", "power"},
       "show",
       {"obj_observation_stage_6", kScene, "obj_observation_stage_4", "obj_observation_con_2"},
       {"obj_observation_stage_2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from stage " + std::to_string(c.from));
    start();
    saveAt(c.from, c.state, c.voiceFound, c.found);
    enter();
    find(c.last);
    EXPECT_EQ(stage(), c.from + 1);
    EXPECT_FALSE(h->locked());
    for (std::size_t i = 0; i < c.attached.size(); i += 2)
      EXPECT_EQ(parent(c.attached[i]), c.attached[i + 1]) << c.attached[i];
    for (const auto& v : c.detached) EXPECT_EQ(parent(v), "") << v;
    EXPECT_EQ(props("obj_observation_con").x, 512);
    EXPECT_EQ(props("obj_observation_con").scale_x, 1);
    EXPECT_EQ(props("spr_observation_dark").opacity, 0);
  }
  // The scroll unrolled stands at its last frame.
  EXPECT_GE(props("anm_observation_stage_6_scroll").frame, 19);
  EXPECT_EQ(reachableWords(), (Strings{"guardian", "watch"}));
}

TEST_F(ObservationPlay, AWonEntryPlaysTheFlashbackAgainIntoTheRuinsWithoutRaisingTheWin) {
  struct Case {
    const char* what;
    int stage;
    bool done;
  };
  for (const Case& c : {Case{"done", 8, true}, Case{"past the last stage", 8, false}}) {
    SCOPED_TRACE(c.what);
    start();
    saveAt(c.stage, "[[1,0],[1,0],[1,1,1],[1,1,1,1]]",
           "[[1,1],[1,1],[1],[1,1],[1,1,1],[1,1],[1,1]]", {}, c.done);
    const std::size_t before = flashbacks();
    enterAfterTheCutScene();
    EXPECT_EQ(flashbacks() - before, 1u);
    EXPECT_EQ(onScreen(), kRuins);
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(isDone(kEvent), c.done);
  }
}

TEST_F(ObservationPlay, AForcedCompletionAtStageTwoUnrollsTheScrollOverViewFourAndWinsOnce) {
  saveAt(2, "[[1,0],[0,0],[0,0,0],[0,0,0,0]]", "[[1,1],[0,0],[0],[0,0],[0,0,0],[0,0],[0,0]]",
         {"garage", "bushes"});
  enter();
  h->run("ho_observation.win()");
  h->tick(0.1);
  EXPECT_EQ(parent("obj_observation_stage_6"), kScene);
  EXPECT_EQ(parent("obj_observation_stage_4"), "obj_observation_con_2");
  EXPECT_EQ(props("obj_observation_con_2").x, 383);
  EXPECT_GT(props("obj_observation_con_2").opacity, 0);
  EXPECT_LT(props("obj_observation_con_2").opacity, 1);
  EXPECT_TRUE(h->locked());
  // A second win while the first runs does nothing.
  h->run("ho_observation.win()");
  idle();
  EXPECT_EQ(flashbacks(), 1u);
  EXPECT_EQ(onScreen(), kRuins);
  EXPECT_EQ(raises, 1);
  EXPECT_EQ(props("anm_observation_darina_win").opacity, 1);
}

TEST_F(ObservationPlay, TwoReplaysInOneVisitEachStartAfreshAndLeaveTheBonusTrackAlone) {
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  const std::string story =
      rt::dumpJson(rt::getPath(rt::Value(progressTrack(h->pf.profiles.record(), "ext")), {kEvent}));
  auto press = [this](const std::string& o) { pressInReplay(*h, o); };
  int shown = 0;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("replay " + std::to_string(round));
    // The scene is the thirteenth of the list.
    playSceneReplay(*h, 12, shown);
    ASSERT_EQ(onScreen(), kScene);
    EXPECT_EQ(stage(), 1);
    EXPECT_EQ(parent(wordObject("garage")), "obj_observation_stage_1");
    EXPECT_EQ(parent("obj_observation_stage_4"), "");
    EXPECT_EQ(props("obj_observation_con_2").scale_x, 0.84);
    EXPECT_EQ(props("anm_observation_stage_1_garage").frame, 0);
    EXPECT_EQ(reachableWords(), Strings{"garage"});
    for (int s = 1; s <= 7; ++s) {
      if (s == 3) {
        for (int b = 1; b <= 3; ++b) press(branch(b));
      } else {
        for (const char* w : kWords[static_cast<std::size_t>(s - 1)]) press(wordObject(w));
      }
    }
    EXPECT_TRUE(props("int_dialog_secretroom").visible);
    EXPECT_EQ(onScreen(), kScene);
    EXPECT_EQ(flashbacks(), 0u);
    EXPECT_FALSE(props(kExitGate).input);
    press("obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  EXPECT_EQ(
      rt::dumpJson(rt::getPath(rt::Value(progressTrack(h->pf.profiles.record(), "ext")), {kEvent})),
      story);
}

TEST_F(ObservationPlay, TheSceneAsPlayedIsTheSceneAsRebuilt) {
  enter();
  play(1, 2);
  click(branch(2));
  // Left out: view 1, which the move took off the tree and a rebuild at a later stage leaves
  // where the layout has it, behind view 4 with its words gone.
  const auto steady = [](Harness& g) {
    Strings out = levelState(g, kScene, {});
    std::erase_if(out, [](const std::string& l) {
      return l.find("_focus ") != l.npos || l.rfind("obj_observation_stage_1 ", 0) == 0 ||
             l.find(" parent=obj_observation_stage_1 ") != l.npos;
    });
    return out;
  };
  EXPECT_EQ(rebuiltDifferences(
                h, steady, [this] { reload(); }, branch(1)),
            Strings{});
}

// Every event listed before the scene's win saved done: the hint leads into the scene from the
// lab, points at each reachable word in turn (the branches' word lets the press reach its
// branch) and the last word leads to the ruins.
TEST_F(ObservationPlay, TheHintFollowingPlayerPlaysTheSceneIntoTheRuins) {
  for (const char* e : level4::tables().progressNames) {
    if (std::string(e) == kEvent) break;
    h->run(std::string("cmn.SetEventDone('") + e + "')");
  }
  if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
    common->set("currentroom", kLab);
  reload();
  ASSERT_EQ(onScreen(), kLab);
  HintPlayer player(*h);
  const auto inTheRuins = [](Harness& g) {
    return g.rt.call("room", "GetCurrent").toString() == kRuins;
  };
  EXPECT_TRUE(player.play(200, inTheRuins)) << player.stop().text();
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(onScreen(), kRuins);
  EXPECT_EQ(player.offCentre(), Strings{});
  // The phrases have no portraits, and the panel names none.
  for (const auto& line : h->log())
    EXPECT_EQ(line.find("no object 'obj_observation_"), std::string::npos) << line;
}

TEST_F(ObservationPlay, ItsStandInHoldsWhatTheSceneNames) {
  const Strings named = {kExitGate,
                         "grm_observation_arthurslab_focus",
                         "tmr_observation_timer",
                         "obj_observation_con",
                         "obj_observation_con_2",
                         "obj_observation_con_3",
                         "spr_observation_dark",
                         "anm_observation_stage_1_garage",
                         "anm_observation_stage_2_darina_0",
                         "anm_observation_stage_2_darina_1",
                         "anm_observation_stage_2_darina_2",
                         "anm_observation_stage_6_scroll",
                         "anm_observation_stage_4_darina",
                         "anm_observation_darina_win",
                         "obj_observation_stage_5",
                         "obj_observation_stage_7"};
  EXPECT_EQ(sceneStandInProblems(*h, level4::observation::config(), named), Strings{});
}

}  // namespace
}  // namespace qv::test
