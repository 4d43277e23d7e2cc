// The guardian's encounter over the catacombs: the appearance after the summoning staff with its
// lock lasting into the first phrase, the four phrases with their continue control, the drops of
// both scenes, the hint's walk, quitting at each point of it, scene 2 placed before phrase 3 is
// continued, a look into the tomb during the encounter, the player's continue where the bar
// covers it, a re-entry in scene 2, and a damaged board.
#include <gtest/gtest.h>

#include <string>

#include "catacombs_fixture.h"
#include "levels/level3/rm_catacombs/rm_catacombs.h"
#include "platform/headless/pointer.h"

namespace qv::test {
namespace {

using level3::catacombs::guardItem;
using level3::catacombs::guardPlaced;
using level3::catacombs::guardScene;
using level3::catacombs::guardTarget;
using level3::catacombs::kItemsStart;

constexpr const char* kDialog = "obj_catacombs_dialog_lvl3guard";
constexpr const char* kContinue = "obj_catacombs_dialog_lvl3guard_continue";
constexpr const char* kRuinsGate = "grm_catacombs_lvl3ruins";
constexpr const char* kShadow = "spr_catacombs_dialog_lvl3guard_scene_2_item_3_sh";

std::string phraseText(int n) {
  return "dlg_lvl3guard_phrase_" + std::to_string(n);
}

class GuardTest : public CatacombsTest {
 public:
  // The summoning staff used at the tombstone, whose closing zone calls the guardian up.
  void summon() {
    resume("get_summonstaff");
    drop("inv_summonstaff", "gzz_catacombs_tombstone");
    ASSERT_EQ(zone(), "zz_tombstone");
    drop("inv_summonstaff", "obj_tombstone_use_summonstaff");
  }
  void placeAll(int s) {
    for (int i = 1; i <= 3; ++i) dragItem(s, i, guardTarget(s, i));
  }
  bool wonTheWay() {
    return isDone("win_lvl3guard") && !exists(kDialog) && !exists("anm_catacombs_roots") &&
           opacity(kRuinsGate) == 1 && input(kRuinsGate) && currentDialog().empty() && !h->locked();
  }
};

TEST_F(GuardTest, TheFourPhrasesLeadThroughBothScenesToTheOpenWayToTheRuins) {
  summon();
  EXPECT_TRUE(isDone("use_summonstaff"));
  EXPECT_FALSE(inBar("inv_summonstaff"));
  EXPECT_EQ(played("aud_rm_catacombs_anim_guard_appear"), 1);
  EXPECT_EQ(opacity("anm_catacombs_guardian"), 1);
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_EQ(opacity(kDialog), 1);
  EXPECT_TRUE(shownText(phraseText(1)));
  EXPECT_TRUE(input(kContinue));
  EXPECT_FALSE(input(guardScene(1)));

  continueGuard();
  // Phrase 2 goes straight on into scene 1, its voice playing on.
  EXPECT_TRUE(shownText(phraseText(2)));
  EXPECT_EQ(played("aud_3lvl_guard_2_voc"), 1);
  EXPECT_FALSE(input(kContinue));
  EXPECT_EQ(opacity(guardScene(1)), 1);
  EXPECT_TRUE(input(guardScene(1)));
  EXPECT_FALSE(exists("anm_catacombs_tombstone_spirit"));
  EXPECT_FALSE(h->locked());

  placeAll(1);
  EXPECT_TRUE(shownText(phraseText(3)));
  EXPECT_EQ(opacity(guardScene(1)), 0);
  EXPECT_FALSE(input(guardScene(1)));
  EXPECT_TRUE(input(guardScene(2)));
  continueGuard();
  EXPECT_FALSE(h->locked());

  placeAll(2);
  EXPECT_TRUE(isDone("win_lvl3guard"));
  EXPECT_TRUE(shownText(phraseText(4)));
  EXPECT_TRUE(exists("anm_catacombs_roots"));
  continueGuard();
  EXPECT_TRUE(wonTheWay());
  EXPECT_TRUE(shownText("catacombs_after_dialog"));
  EXPECT_EQ(played("aud_rm_catacombs_off_thorns"), 1);
  expectReplaySame();
}

// The staff's use keeps input locked through the spirit's rise until the first phrase waits for
// its continue.
TEST_F(GuardTest, TheStaffsLockLastsUntilTheFirstPhrase) {
  resume("get_summonstaff");
  drop("inv_summonstaff", "gzz_catacombs_tombstone");
  ASSERT_TRUE(h->hp.pointer().drag("inv_summonstaff", "obj_tombstone_use_summonstaff"));
  for (int i = 0; i < 40 && !shownText(phraseText(1)); ++i) {
    EXPECT_TRUE(h->locked()) << i;
    tick(0.1);
  }
  ASSERT_TRUE(shownText(phraseText(1)));
  EXPECT_FALSE(h->locked());
  EXPECT_NE(zone(), "zz_tombstone");
  EXPECT_EQ(h->props("anm_tombstone_tombstonecover").sequence, "func_cover_clk");
}

// Item i fits its own target only; anything else flies back to where it started.
TEST_F(GuardTest, ADropCountsOnTheItemsOwnTargetOnlyAndAnyOtherFliesBack) {
  struct Case {
    const char* name;
    int scene, item;
    std::string onto;
    bool right;
  };
  for (const Case& c : {Case{"own target", 1, 2, guardTarget(1, 2), true},
                        Case{"another item's target", 1, 2, guardTarget(1, 1), false},
                        Case{"empty space", 1, 2, "obj_catacombs_zediza", false},
                        Case{"the shadowed item on its target", 2, 3, guardTarget(2, 3), true},
                        Case{"the shadowed item elsewhere", 2, 3, guardTarget(2, 1), false}}) {
    SCOPED_TRACE(c.name);
    resumeInEncounter(c.scene == 1 ? "[1,[0,0,0],[0,0,0]]" : "[2,[1,1,1],[0,0,0]]");
    dragItem(c.scene, c.item, c.onto);
    EXPECT_EQ(wrongUses(), c.right ? 0 : 1);
    EXPECT_FALSE(h->locked());
    const std::string item = guardItem(c.scene, c.item);
    EXPECT_EQ(opacity(guardPlaced(c.scene, c.item)), c.right ? 1 : 0);
    if (c.scene == 1) {
      EXPECT_EQ(played("aud_ho_guard_stone_3"), c.right ? 0 : 1);
    } else {
      EXPECT_EQ(opacity(kShadow), c.right ? 0 : 1);
    }
    if (!c.right) {
      const auto start =
          kItemsStart[static_cast<std::size_t>(c.scene - 1)][static_cast<std::size_t>(c.item - 1)];
      EXPECT_EQ(h->props(item).x, start.x);
      EXPECT_EQ(h->props(item).y, start.y);
      EXPECT_TRUE(input(item));
    }
    // A redraw shows the placed item, its shadow gone with it.
    reload();
    EXPECT_EQ(exists(item), !c.right);
    if (c.scene == 2) {
      EXPECT_EQ(exists(kShadow), !c.right);
    }
  }
}

// The hint ends on the highest-numbered item not placed yet.
TEST_F(GuardTest, TheHintWalksToTheHighestItemLeftAndOnIntoScene2) {
  resumeInEncounter("[1,[0,0,0],[0,0,0]]");
  EXPECT_EQ(hintField("win_lvl3guard", "inv_obj"), guardItem(1, 3));
  const std::pair<int, std::string> walk[] = {
      {3, guardItem(1, 2)}, {1, guardItem(1, 2)}, {2, guardItem(2, 1)}};
  for (const auto& [i, next] : walk) {
    dragItem(1, i, guardTarget(1, i));
    EXPECT_EQ(hintField("win_lvl3guard", "inv_obj"), next) << i;
  }
  EXPECT_EQ(hintField("win_lvl3guard", "use_place"), guardTarget(2, 1));
}

// Quitting at any point of the encounter resumes it on the saved board without the phrases
// already heard.
TEST_F(GuardTest, QuittingDuringAPhraseShowsScene1AtOnceOnTheNextEntry) {
  for (const int phrase : {1, 2}) {
    SCOPED_TRACE(phrase);
    summon();
    if (phrase == 2) continueGuard();
    reload();
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_EQ(opacity(kDialog), 1);
    EXPECT_EQ(opacity(guardScene(1)), 1);
    EXPECT_TRUE(input(guardScene(1)));
    EXPECT_FALSE(input(kContinue));
    EXPECT_FALSE(h->locked());
    EXPECT_FALSE(shownText(phraseText(1)));
    dragItem(1, 1, guardTarget(1, 1));
    EXPECT_EQ(opacity(guardPlaced(1, 1)), 1);
  }
}

TEST_F(GuardTest, QuittingDuringTheLastCrossFadeOfAScenePlaysWhatFollowsAtTheNextEntry) {
  for (const int scene : {1, 2}) {
    SCOPED_TRACE(scene);
    resumeInEncounter(scene == 1 ? "[1,[1,1,0],[0,0,0]]" : "[2,[1,1,1],[1,1,0]]");
    EXPECT_TRUE(h->hp.pointer().drag(guardItem(scene, 3), guardTarget(scene, 3)));
    tick(0.1);
    reload();
    EXPECT_TRUE(shownText(phraseText(scene == 1 ? 3 : 4)));
    EXPECT_EQ(isDone("win_lvl3guard"), scene == 2);
    EXPECT_TRUE(input(kContinue));
    continueGuard();
    if (scene == 1) {
      EXPECT_TRUE(input(guardScene(2)));
      EXPECT_FALSE(h->locked());
    } else {
      EXPECT_TRUE(wonTheWay());
    }
  }
}

// Scene 2's items take drops while phrase 3 still waits for its continue; phrase 4 then
// replaces it, and the control leads to the end.
TEST_F(GuardTest, Scene2PlacedBeforePhrase3IsContinuedLeadsToTheEnd) {
  resumeInEncounter("[1,[1,1,0],[0,0,0]]");
  dragItem(1, 3, guardTarget(1, 3));
  ASSERT_TRUE(shownText(phraseText(3)));
  ASSERT_TRUE(input(kContinue));
  placeAll(2);
  EXPECT_TRUE(shownText(phraseText(4)));
  EXPECT_TRUE(isDone("win_lvl3guard"));
  continueGuard();
  EXPECT_TRUE(wonTheWay());
}

// A look into the tomb while the encounter runs calls the guardian up no second time: his coming
// and first phrases are heard once, and the scene under way stays as it was.
TEST_F(GuardTest, ALookIntoTheTombDuringTheEncounterCallsNothingUp) {
  for (const int s : {1, 2}) {
    SCOPED_TRACE(s);
    resumeInEncounter(s == 1 ? "[1,[1,0,0],[0,0,0]]" : "[2,[1,1,1],[0,1,0]]");
    press("gzz_catacombs_tombstone");
    ASSERT_EQ(zone(), "zz_tombstone");
    press("obj_int_frame_subroom_button");
    ASSERT_NE(zone(), "zz_tombstone");
    EXPECT_EQ(played("aud_rm_catacombs_anim_guard_appear"), 0);
    EXPECT_FALSE(shownText(phraseText(1)));
    EXPECT_FALSE(input(kContinue));
    EXPECT_EQ(currentDialog(), kDialog);
    EXPECT_EQ(opacity(guardScene(s)), 1);
    EXPECT_TRUE(input(guardScene(s)));
    EXPECT_FALSE(input(guardScene(3 - s)));
    EXPECT_FALSE(h->locked());
    if (s == 2) {
      EXPECT_EQ(opacity(guardScene(1)), 0);
    }
  }
}

// A wrong drop while phrase 3 waits ends in an unlock, which gives the interface its input back:
// the bar then lies over the continue control, and the player's answer is not to press it there
// (the press would reach the bar) but to go on with scene 2's items.
TEST_F(GuardTest, TheContinueIsAnsweredOnlyWhereAPressReachesIt) {
  resumeInEncounter("[1,[1,1,0],[0,0,0]]");
  dragItem(1, 3, guardTarget(1, 3));
  ASSERT_TRUE(shownText(phraseText(3)));
  const auto answer = level3::catacombs::guardContinue();
  ASSERT_EQ(answer(h->game.ctx()).size(), 1u);
  dragItem(2, 2, guardTarget(2, 1));
  const auto at = h->hp.pointer().centreOf(kContinue);
  ASSERT_TRUE(at);
  ASSERT_NE(h->hp.pointer().objectAt(at->x, at->y), kContinue);
  EXPECT_TRUE(answer(h->game.ctx()).empty());
  placeAll(2);
  EXPECT_TRUE(shownText(phraseText(4)));
  EXPECT_EQ(answer(h->game.ctx()).size(), 1u);
}

// Entered again in scene 2, the room shows it as the live change left it.
TEST_F(GuardTest, AnEntryInScene2ShowsScene2AloneWithItsPlacedItems) {
  resumeInEncounter("[2,[1,1,1],[0,1,0]]");
  EXPECT_EQ(opacity(guardScene(2)), 1);
  EXPECT_TRUE(input(guardScene(2)));
  EXPECT_EQ(opacity(guardScene(1)), 0);
  EXPECT_FALSE(input(guardScene(1)));
  EXPECT_FALSE(exists(guardItem(2, 2)));
  EXPECT_EQ(opacity(guardPlaced(2, 2)), 1);
  EXPECT_EQ(hintField("win_lvl3guard", "inv_obj"), guardItem(2, 3));
  EXPECT_FALSE(h->locked());
}

// A damaged board starts the puzzle afresh with a warning.
TEST_F(GuardTest, ADamagedBoardStartsThePuzzleAfresh) {
  resumeInEncounter("[7,\"x\",[2,0]]");
  EXPECT_TRUE(h->logged("the saved state of win_lvl3guard is damaged"));
  EXPECT_EQ(opacity(guardScene(1)), 1);
  EXPECT_TRUE(exists(guardItem(1, 1)));
}

}  // namespace
}  // namespace qv::test
