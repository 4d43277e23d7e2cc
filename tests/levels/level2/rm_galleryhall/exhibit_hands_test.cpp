// The statue's four hands on saved profiles: clicks at the hands' centres, the hint on the lowest
// hand off its target, a hand at its target after the zone is opened again, and saved complete
// counts won on opening.
#include <cmath>

#include "platform/headless/pointer.h"
#include "puzzles_fixture.h"

namespace qv::test {

namespace {

using level2::galleryhall::handPicture;
using level2::galleryhall::handTarget;
using Counts = std::vector<double>;

}  // namespace

TEST_F(GalleryPuzzlesTest, TheStandInHoldsWhatTheHandsAndTheirWinName) {
  play({});
  for (const auto& decl :
       {level2::galleryhall::exhibitWinDecl(), level2::galleryhall::planeWinDecl()}) {
    Strings problems = kit::checkStandIn(h->game.ctx(), kit::RoomView(decl), {});
    // Problems that mention a binding are left aside; whatever else the check reports for either
    // win's declaration fails the test.
    std::erase_if(problems, [](const std::string& p) { return p.find(": binding ") != p.npos; });
    EXPECT_EQ(problems, Strings{});
  }
}

// Clicks are hand numbers in the order made, and counts are kept per hand, hand 1 first. The
// targets are 2, 2, 1, 2, so a second click on hand 3 changes nothing.
TEST_F(GalleryPuzzlesTest, EachClickTurnsAHandItsWayUntilItsTargetAndTheHintNamesTheLowestOff) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    Counts counts;
    int hinted;  // 0: won
  };
  // In the fifth row, clicks 2, 1, 3, 2, 1 give counts 2, 2, 1, 0: the first three hands are at
  // their targets, and the hint names hand 4. In the fourth, hand 2 is the lowest still off.
  const Case cases[] = {
      {"hand 3 in one click", {3}, {0, 0, 1, 0}, 1},
      {"hand 3 takes no second click", {3, 3}, {0, 0, 1, 0}, 1},
      {"hand 4 the other way", {4, 4}, {0, 0, 0, 2}, 1},
      {"counts 2, 0, 1, 0", {1, 3, 1}, {2, 0, 1, 0}, 2},
      {"counts 2, 2, 1, 0", {2, 1, 3, 2, 1}, {2, 2, 1, 0}, 4},
      {"the fourth hand at its target wins, in any order", {4, 3, 2, 4, 1, 2, 1}, {2, 2, 1, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playHands({0, 0, 0, 0});
    openExhibit();
    for (int n : c.clicks) clickHand(n);
    EXPECT_EQ(counts(), c.counts);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(isDone("win_lvl2exhibit"), c.hinted == 0);
    if (c.hinted == 0) {
      EXPECT_FALSE(exists("obj_lvl2exhibit_minigame"));
      EXPECT_FALSE(exists("obj_lvl2exhibit_photo_small"));
      EXPECT_EQ(props("anm_lvl2exhibit_statue").sequence, "func_statue_2");
      EXPECT_TRUE(props("gfx_lvl2exhibit_swordfigurine").active);
      EXPECT_TRUE(props("gfx_lvl2exhibit_antiquecomb").active);
      EXPECT_EQ(props("spr_galleryhall_lvl2exhibit_statue_2").opacity, 1);
      EXPECT_EQ(played("aud_mmg_zz_lvl2exhibit_win"), 1u);
      // A won row stops here, since the minigame whose hands and hint are checked below has been
      // removed.
      continue;
    }
    EXPECT_EQ(hintField("win_lvl2exhibit", "use_place"), handTarget(c.hinted));
    for (int n = 1; n <= 4; ++n) {
      const int k = static_cast<int>(c.counts[static_cast<std::size_t>(n - 1)]);
      EXPECT_NEAR(props(handPicture(n)).angle, level2::galleryhall::handAngle(n, k), 1e-9) << n;
      // A hand takes input only while its count is below its own number of clicks: at count 1 hand
      // 3 is finished, but hand 1 still turns.
      EXPECT_EQ(props(handPicture(n)).input, k < level2::galleryhall::hand(n).clicks) << n;
    }
  }
}

TEST_F(GalleryPuzzlesTest, AHandAtItsTargetStaysThereWhenTheZoneOpensAgain) {
  // Hand 3 starts at its target and hand 2 halfway, one click of two, so the zone has to draw both
  // from the saved counts.
  playHands({0, 1, 1, 0});
  openExhibit();
  EXPECT_NEAR(props(handPicture(3)).angle, 0, 1e-9);
  EXPECT_FALSE(props(handPicture(3)).input);
  EXPECT_NEAR(props(handPicture(2)).angle, -0.1, 1e-9);
  // The click itself is delivered, and the count must still stay at 1.
  ASSERT_TRUE(h->hp.pointer().click(handPicture(3)));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(counts(), (Counts{0, 1, 1, 0}));
  closeZone();
  openExhibit();
  EXPECT_FALSE(props(handPicture(3)).input);
  EXPECT_EQ(hintField("win_lvl2exhibit", "use_place"), handTarget(1));
}

TEST_F(GalleryPuzzlesTest, HandsTakeNoClickBeforeThePhotoIsPlaced) {
  play({});
  openExhibit();
  h->hp.pointer().click(handPicture(1));
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
}

TEST_F(GalleryPuzzlesTest, SavedCompleteCountsWinAsTheZoneOpensAndTheWonZoneShowsTheStatue) {
  playHands({2, 2, 1, 2});
  // Entering the hall with complete counts does not win yet; opening the zone does. The later
  // resume checks that the win was saved and the statue is rebuilt from it.
  EXPECT_FALSE(isDone("win_lvl2exhibit"));
  openExhibit();
  EXPECT_TRUE(isDone("win_lvl2exhibit"));
  EXPECT_FALSE(exists("obj_lvl2exhibit_minigame"));
  resume();
  openExhibit();
  EXPECT_FALSE(exists("obj_lvl2exhibit_minigame"));
  EXPECT_EQ(props("anm_lvl2exhibit_statue").opacity, 1);
  EXPECT_GE(props("anm_lvl2exhibit_statue").frame, 11);
  EXPECT_TRUE(props("gfx_lvl2exhibit_swordfigurine").visible);
}

TEST_F(GalleryPuzzlesTest, DamagedSavedHandsStartAgainWithAWarning) {
  struct Case {
    const char* name;
    Counts saved;
  };
  // Hand 1 takes at most 2, so 3 is out of range. One bad value or a missing hand resets all four
  // counts: 1, 1, 1 is not kept in part.
  const Case cases[] = {{"a count past its target", {3, 0, 0, 0}},
                        {"a fraction", {0.5, 0, 0, 0}},
                        {"three hands", {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playHands(c.saved);
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
    EXPECT_TRUE(h->logged("puzzle 'win_lvl2exhibit': the saved hands are damaged"));
  }
}

}  // namespace qv::test
