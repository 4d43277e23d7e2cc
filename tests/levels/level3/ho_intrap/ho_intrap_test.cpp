// In the trap on a chapter 3 profile: the first entry's line with no panel before the bag, the
// bag refused off its place and opening the scene on it, the note screen's check of colours,
// markers and inputs with its closing by itself, the stones and decoys as one table with the
// double hint's lists, the reloads in stage 2 and past the last pair, the whole scene played to
// the plateau, and the replay from the extras room twice in one visit.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "intrap_fixture.h"
#include "levels/level3/ho_intrap/ho_intrap.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using namespace level3::intrap;

const Strings kTaskColour = {"1", "1", "1"};
const Strings kMarkedColour = {"0.517647", "0.835294", "0.960784"};

std::string stage1List() {
  std::string out = "TaskPanelShow";
  for (const char* t : kStage1Tasks) out += std::string(" ") + t;
  return out;
}

std::string pairsOf(int first) {
  std::string out = "[";
  for (int p = first; p < first + 4; ++p)
    out += std::string(p == first ? "" : ",") + "[\"" + pairStone(p, 1) + "\",\"" +
           pairStone(p, 2) + "\"]";
  return out + "]";
}

TEST_F(IntrapTest, TheFirstEntrySpeaksOnceAndShowsNoPanelBeforeTheBag) {
  run("cmn.GotoRoom('ho_intrap')");
  tick(3);
  ASSERT_EQ(onScreen(), kModule);
  EXPECT_TRUE(h->locked());
  EXPECT_TRUE(textShown(*h, "intrap_ridezov_voc"));
  EXPECT_EQ(parent("vid_intrap_ridezov_lipsync"), "obj_intrap_ridezov_head");
  EXPECT_EQ(props("anm_intrap_ridezov_head").opacity, 0);
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(isDone(kOpening));
  EXPECT_EQ(globalTask(h->pf.profiles.record()), 22);
  EXPECT_FALSE(exists("vid_intrap_ridezov_lipsync"));
  EXPECT_EQ(props("anm_intrap_ridezov_head").opacity, 1);
  EXPECT_EQ(panels(), Strings{});
  EXPECT_EQ(props("obj_intrap_stage_1").opacity, 0);
  EXPECT_FALSE(props("obj_intrap_stage_1").input);
  // With no task list the hint offers the scene's own step: the bag on its place.
  hint();
  EXPECT_EQ(hinted(), (std::vector<pf::Vec2>{{512, 420}}));
  // Back on the plateau the trap is gone; the line is not spoken again.
  click(kExitGate);
  ASSERT_EQ(onScreen(), kExitRoom);
  EXPECT_FALSE(exists("spr_plateau_hiddentrap_1"));
  const auto voices = [this] {
    const auto s = h->soundsPlayed();
    return std::count_if(s.begin(), s.end(), [](const std::string& p) {
      return p.find("aud_3lvl_ridezov_2_voc") != std::string::npos;
    });
  };
  EXPECT_EQ(voices(), 1);
  enter();
  idle();
  EXPECT_EQ(voices(), 1);
  EXPECT_FALSE(h->locked());
}

TEST_F(IntrapTest, TheBagIsRefusedOffItsPlaceAndOpensTheSceneOnIt) {
  enter();
  idle();
  int wrong = 0;
  countWrongUses(*h, wrong);
  dropBag("obj_intrap_ridezov_head");
  EXPECT_EQ(wrong, 1);
  EXPECT_TRUE(inBar(kBag));
  EXPECT_FALSE(isDone(kBagUse));
  dropBag(kBagPlace);
  EXPECT_EQ(wrong, 1);
  EXPECT_TRUE(isDone(kBagUse));
  EXPECT_FALSE(inBar(kBag));
  EXPECT_FALSE(exists(kBagPlace));
  EXPECT_EQ(props("obj_intrap_stage_1").opacity, 1);
  EXPECT_TRUE(props("obj_intrap_stage_1").input);
  EXPECT_GT(props("anm_intrap_small_bag").frame, 0);
  EXPECT_EQ(panels(), Strings{stage1List()});
  // Reloaded, the scene opens with its items and panel at once.
  reload();
  enter();
  idle();
  EXPECT_EQ(panels(), Strings{stage1List()});
  EXPECT_EQ(props("obj_intrap_stage_1").opacity, 1);
}

TEST_F(IntrapTest, TheScreenCheckFollowsTheOpenScreenAndTheNoteClosesItselfWhenEmptied) {
  openScene();
  // The scene open: the note's lines marked, its markers on the small note.
  auto sceneOpen = [this] {
    for (const char* i : kNoteItems) {
      EXPECT_EQ(parent(marker(i)), kSmallNote) << i;
      EXPECT_TRUE(props(marker(i)).input) << i;
    }
    EXPECT_EQ(lineColour(2), kMarkedColour);
    EXPECT_EQ(lineColour(11), kMarkedColour);
    EXPECT_EQ(lineColour(1), kTaskColour);
    EXPECT_EQ(parent(marker("chocolate")), itemPicture("chocolate"));
    EXPECT_TRUE(props(marker("chocolate")).input);
    EXPECT_EQ(props(kNote).opacity, 0);
    EXPECT_FALSE(props(kNote).input);
  };
  sceneOpen();
  find("chocolate");
  EXPECT_FALSE(props(marker("chocolate")).input);
  EXPECT_EQ(parent(marker("chocolate")), "obj_intrap_stage_1_hints");
  click(kSmallNote);
  EXPECT_TRUE(textShown(*h, "obj_intrap_note_1"));
  EXPECT_EQ(props(kNote).opacity, 1);
  EXPECT_EQ(parent(marker("snake")), itemPicture("snake"));
  EXPECT_EQ(lineColour(2), kTaskColour);
  EXPECT_EQ(lineColour(3), kMarkedColour);
  EXPECT_EQ(parent(marker("compass")), "obj_intrap_hints");
  EXPECT_FALSE(props(marker("compass")).input);
  EXPECT_TRUE(props(marker("snake")).input);
  // The note covers the scene: a press on a scene item beneath it finds nothing.
  h->hp.pointer().click(itemPicture("compass"));
  idle();
  EXPECT_EQ(rt::getPath(rt::Value(entry()), {"state", 2, 2}).num(), 0);
  // A note the scene does not have is refused.
  run("ho_intrap.CloseNote(2)");
  EXPECT_TRUE(h->logged("ho_intrap.CloseNote: no note 2; ignored"));
  find("snake");
  EXPECT_EQ(props(kNote).opacity, 1);
  find("cactus");
  EXPECT_EQ(props(kNote).opacity, 0);
  EXPECT_FALSE(props(kSmallNote).input);
  EXPECT_EQ(parent(marker("compass")), itemPicture("compass"));
  EXPECT_TRUE(props(marker("compass")).input);
  EXPECT_EQ(lineColour(3), kTaskColour);
}

// Stage 2's stones and decoys, each row a click after the rows before it.
struct PickRow {
  const char* what;
  std::vector<int> click;  // {pair, stone}, or {0, decoy}
  const char* selected;
  bool pairList;          // the double hint holds stage 2's pairs
  const char* pairOneOn;  // where pair 1's object lies
  bool pairOneTakesInput;
};

const PickRow kPicks[] = {
    {"a stone", {1, 1}, "spr_intrap_stone11", true, "spr_intrap_stone12", false},
    {"the same stone again", {1, 1}, "", true, "spr_intrap_stone12", false},
    {"a stone of pair 2", {2, 1}, "spr_intrap_stone21", true, "spr_intrap_stone12", false},
    {"a stone of pair 3 after it: the selection moves",
     {3, 2},
     "spr_intrap_stone32",
     true,
     "spr_intrap_stone12",
     false},
    {"a decoy", {0, 1}, "spr_intrap_stone_wrong_1", false, "spr_intrap_stone_wrong_1", true},
    {"another decoy", {0, 2}, "spr_intrap_stone_wrong_2", false, "spr_intrap_stone_wrong_2", true},
    {"a stone after the decoy", {4, 1}, "spr_intrap_stone41", true, "spr_intrap_stone12", false},
    {"a decoy after the stone",
     {0, 3},
     "spr_intrap_stone_wrong_3",
     false,
     "spr_intrap_stone_wrong_3",
     true},
    {"the same decoy again", {0, 3}, "", true, "spr_intrap_stone12", false},
    {"stone 2 of pair 1", {1, 2}, "spr_intrap_stone12", true, "spr_intrap_stone12", false},
    {"stone 1 of pair 1: matched", {1, 1}, "", true, "", false},
};

TEST_F(IntrapTest, StonesAndDecoysMoveTheSelectionAndTheDoubleHint) {
  saveProgress(2, {});
  enter();
  idle();
  EXPECT_EQ(doubleHint(), pairsOf(1));
  for (const auto& r : kPicks) {
    SCOPED_TRACE(r.what);
    if (r.click[0] == 0)
      decoy(r.click[1]);
    else
      stone(r.click[0], r.click[1]);
    EXPECT_EQ(selected(), r.selected);
    EXPECT_EQ(doubleHint(), r.pairList ? pairsOf(1) : "");
    if (*r.pairOneOn) {
      EXPECT_EQ(parent(pairObject(1)), r.pairOneOn);
      EXPECT_EQ(props(pairObject(1)).input, r.pairOneTakesInput);
    }
    if (*r.selected) {
      EXPECT_EQ(props(std::string(r.selected) + "_select").opacity, 1);
    }
  }
  EXPECT_EQ(rt::dumpJson(entry()->get("complete")), "[1,0,0,0,0,0,0,0]");
  EXPECT_FALSE(props(pairStone(1, 1)).input);
  EXPECT_FALSE(props(pairStone(1, 2)).input);
  EXPECT_EQ(props("spr_intrap_stone_wrong_3_select").opacity, 0);
  // With every pair but the first unmatched, a decoy's target is pair 2.
  decoy(4);
  EXPECT_EQ(parent(pairObject(2)), level3::intrap::decoy(4));
  // A number beyond the pairs is refused.
  run("ho_intrap.ChooseItem(9,1)");
  EXPECT_TRUE(h->logged("ho_intrap.ChooseItem: no stone 1 of pair 9; ignored"));
}

// The hint inside a stone stage: both stones of one unmatched pair of the stage with nothing
// selected, the partner of a selected stone, and the selected decoy, where the panel's hint finds
// the only task object that takes input.
struct StoneHintCase {
  const char* what;
  std::vector<int> select;         // {pair, stone}, {0, decoy}, or nothing
  std::vector<std::string> rings;  // the objects the rings stand on; a pair's stones in any order
};

const StoneHintCase kStoneHints[] = {
    {"nothing selected: one pair of the stage", {}, {}},
    {"a stone selected: its partner", {2, 1}, {"spr_intrap_stone22"}},
    {"a decoy selected: the decoy", {0, 1}, {"spr_intrap_stone_wrong_1"}},
};

TEST_F(IntrapTest, TheHintInAStoneStageFollowsTheSelection) {
  saveProgress(2, {1});
  enter();
  idle();
  for (const auto& c : kStoneHints) {
    SCOPED_TRACE(c.what);
    if (c.select.size() == 2) {
      if (c.select[0] == 0)
        decoy(c.select[1]);
      else
        stone(c.select[0], c.select[1]);
    }
    hint();
    std::vector<pf::Vec2> expected;
    for (const auto& o : c.rings) expected.push_back(h->hp.scene().positionIn(o, ""));
    auto rings = hinted();
    if (c.rings.empty()) {
      // Two rings on the stones of one pair of stage 2 that is not matched yet.
      ASSERT_EQ(rings.size(), 2u);
      bool onAPair = false;
      for (int p = 2; p <= 4; ++p) {
        const pf::Vec2 a = h->hp.scene().positionIn(pairStone(p, 1), "");
        const pf::Vec2 b = h->hp.scene().positionIn(pairStone(p, 2), "");
        onAPair = onAPair || (rings[0] == a && rings[1] == b) || (rings[0] == b && rings[1] == a);
      }
      EXPECT_TRUE(onAPair);
    } else {
      EXPECT_EQ(rings, expected);
    }
    // The selection cleared and the rings let fade before the next case.
    if (c.select.size() == 2) {
      if (c.select[0] == 0)
        decoy(c.select[1]);
      else
        stone(c.select[0], c.select[1]);
    }
    tick(5);
  }
}

// The player's solver takes the bag's step and the stone stages: pair by pair to the win.
TEST_F(IntrapTest, TheSolverDropsTheBagAndMatchesEachStagesPairs) {
  enter();
  idle();
  const auto& solvers = h->game.solvers().chapter("level3").solvers();
  const auto it = std::find_if(solvers.begin(), solvers.end(),
                               [](const auto& s) { return s.first == kModule; });
  ASSERT_NE(it, solvers.end());
  const solve::Solver solve = it->second();
  auto play = [&] {
    for (const auto& m : solve(h->game.ctx())) console(m.line());
    h->runUntilIdle(60);
  };
  play();
  EXPECT_TRUE(isDone(kBagUse));
  EXPECT_TRUE(solve(h->game.ctx()).empty()) << "stage 1 follows the panel";
  saveProgress(2, {});
  enter();
  idle();
  for (int i = 0; i < 8 && !isDone("win_intrap"); ++i) play();
  EXPECT_TRUE(isDone("win_intrap"));
}

// The pair lists follow the stage: stage 2 never offers a pair of stage 3, nor the reverse, and
// the stage-3 stones wait off the field until stage 3 brings them in.
TEST_F(IntrapTest, EachStoneStageOffersOnlyItsOwnPairs) {
  saveProgress(2, {});
  enter();
  idle();
  EXPECT_EQ(doubleHint(), pairsOf(1));
  const auto at = h->hp.pointer().centreOf(pairStone(5, 1));
  ASSERT_TRUE(at);
  EXPECT_LT(at->y, 0);
  saveProgress(3, {1, 2, 3, 4});
  enter();
  idle();
  EXPECT_EQ(doubleHint(), pairsOf(5));
  EXPECT_EQ(props("obj_intrap_stage_2_back").y, 0);
}

TEST_F(IntrapTest, AReloadInStage2WithTwoPairsMatchedShowsThemDone) {
  saveProgress(2, {1, 3});
  enter();
  idle();
  EXPECT_EQ(panels(), Strings{"TaskPanelShow stone1 stone2 stone3 stone4"});
  for (int p : {1, 3}) {
    EXPECT_FALSE(exists(pairObject(p))) << p;
    EXPECT_FALSE(props(pairStone(p, 1)).input) << p;
  }
  EXPECT_TRUE(props(pairStone(2, 1)).input);
  EXPECT_EQ(parent(pairObject(2)), pairStone(2, 2));
  EXPECT_EQ(props("obj_intrap_stage_2").opacity, 1);
  EXPECT_EQ(props("obj_intrap_back").y, 0);
  EXPECT_EQ(props("obj_intrap_stage_2_back").y, -826);
  EXPECT_EQ(selected(), "");
}

TEST_F(IntrapTest, AReloadAfterTheLastPairWinsOnEntryWithoutAPanel) {
  saveProgress(4, {1, 2, 3, 4, 5, 6, 7, 8});
  run("cmn.GotoRoom('ho_intrap')");
  for (int i = 0; i < 300 && onScreen() != kModule; ++i) tick(0.01);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(isDone("win_intrap"));
  h->runUntilIdle(60);
  EXPECT_EQ(panels(), Strings{});
  EXPECT_TRUE(isDone("win_intrap"));
  EXPECT_EQ(onScreen(), kExitRoom);
}

// The scene played as a person plays it, through the hint's own places: every item, the note's
// through the small note, and each stage's pairs; the win's rope leads to the plateau, whose
// opening will release the lock.
TEST_F(IntrapTest, PlayedThroughItEndsOnThePlateauWithTheLockHeldForIt) {
  openScene();
  for (const char* item : kSceneItems) find(item);
  click(kSmallNote);
  for (const char* item : kNoteItems) find(item);
  ASSERT_EQ(rt::dumpJson(entry()->get("stage")), "[2,3]");
  EXPECT_EQ(panels().back(), "TaskPanelSetNewTask stone1 stone2 stone3 stone4");
  for (int p = 1; p <= 4; ++p) {
    stone(p, 2);
    stone(p, 1);
  }
  ASSERT_EQ(rt::dumpJson(entry()->get("stage")), "[3,3]");
  EXPECT_EQ(panels().back(), "TaskPanelSetNewTask stone5 stone6 stone7 stone8");
  for (int p = 5; p <= 7; ++p) {
    stone(p, 1);
    stone(p, 2);
  }
  stone(8, 1);
  // The last match wins, and the win hands its lock to the plateau.
  ASSERT_TRUE(h->hp.pointer().click(pairStone(8, 2)));
  h->runUntilIdle(60);
  EXPECT_TRUE(isDone("win_intrap"));
  EXPECT_EQ(onScreen(), kExitRoom);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(exists(kEntryGate));
  EXPECT_EQ(trackCommon(currentTrack(h->pf.profiles.record()))->get("currentroom").toString(),
            kExitRoom);
  EXPECT_EQ(rt::getPath(h->rt.global("game"), {"map_rooms", "rm_desert", 1}).num(), 1);
  // Played without the hint: the no-hint set holds the scene.
  auto noHint = noHintScenes(h->pf.profiles.record());
  ASSERT_TRUE(noHint);
  EXPECT_TRUE(noHint->has("win_intrap"));
}

// From the extras room, twice in one visit: each replay starts with every item unfound and every
// pair unmatched, the scene's objects restored, and ends in the result window.
TEST(IntrapReplay, TwoReplaysInOneVisitEachStartFromTheWholeScene) {
  TempDir dir;
  std::unique_ptr<Harness> h;
  startInExtras(h, dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set("win_intrap", 1);
  auto console = [&h](const std::string& line) {
    std::ostringstream out;
    app::Console c(h->game, out);
    EXPECT_TRUE(c.execute(line)) << line;
  };
  auto click = [&](const std::string& o) {
    console("click " + o);
    h->runUntilIdle(30, "tmr_extra_challenge");
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The note's black-bar text, left from the play before, is clicked away first.
    if (h->hp.scene().exists("obj_int_blackbartext_transpanent") &&
        h->props("obj_int_blackbartext_transpanent").input)
      h->run("int_blackbartext.Hide()");
    h->tick(1);
    console("click obj_extra_btn_hop");
    // In the trap is the ninth scene of the replay pages, which the page keeps between plays.
    if (round == 1)
      for (int page = 1; page < 9; ++page) console("click spr_extra_arr_hop_right");
    console("click obj_extra_btn_play");
    h->tick(3);
    ASSERT_EQ(h->rt.call("room", "GetCurrent").toString(), kModule);
    h->runUntilIdle(30, "tmr_extra_challenge");
    for (const char* item : kStage1Tasks)
      EXPECT_TRUE(h->hp.scene().exists(itemPicture(item))) << item;
    EXPECT_EQ(h->props("obj_intrap_stage_1").opacity, 1);
    EXPECT_FALSE(h->props(kBagPlace).input);
    for (const char* item : kSceneItems) click(itemPicture(item));
    click(kSmallNote);
    for (const char* item : kNoteItems) click(itemPicture(item));
    for (int p = 1; p <= kPairs; ++p) {
      if (p == 5) h->runUntilIdle(30, "tmr_extra_challenge");
      click(pairStone(p, 1));
      click(pairStone(p, 2));
    }
    h->runUntilIdle(30, "tmr_extra_challenge");
    EXPECT_TRUE(h->props("int_dialog_secretroom").visible);
    EXPECT_FALSE(h->props(kExitGate).input);
    EXPECT_FALSE(rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_intrap"})
                     .truthy());
    console("click obj_int_dialog_secretroom_button");
    h->tick(3);
    ASSERT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_extra");
  }
}

}  // namespace
}  // namespace qv::test
