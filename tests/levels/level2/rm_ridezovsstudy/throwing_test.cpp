// The throwing game on saved profiles with Zediza's third entry over: throws in any order with
// Rick's reaction by the count and the hit on the third, the hint on the highest item not yet
// thrown, a re-entry with items thrown, and the win's jump video into Ridezov's first line.
#include <algorithm>

#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "platform/headless/pointer.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

constexpr const char* kThrow = "anm_ridezovsstudy_zediza5_minigame_throw";
constexpr const char* kRick = "anm_ridezovsstudy_zediza5_minigame_rick";
constexpr const char* kHit = "aud_rm_ridezovsstudy_rick_7";

// Reads game.hint.win_zediza5.use_place from the script globals, the place the hint would point
// at, without asking for a hint.
std::string hintPlace(Harness& h) {
  return rt::getPath(h.rt.global("game"), {"hint", "win_zediza5", "use_place"}).toString();
}

}  // namespace

TEST_F(StudyTest, ItemsThrownInAnyOrderAreDodgedTwiceAndTheThirdHits) {
  const std::vector<int> orders[] = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
  // Indexed by how many throws came before, not by the item. In the order 3, 1, 2 the first throw
  // plays func_throw_3 together with func_rick_dodge_1.
  const char* const reactions[] = {"func_rick_dodge_1", "func_rick_dodge_2", "func_rick_hit"};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    play(kThrowingLive);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int n = order[i];
      // The pointer is used directly because click() would run on to rest, past the lock and the
      // sequences checked next.
      ASSERT_TRUE(h->hp.pointer().click(throwItem(n)));
      EXPECT_TRUE(h->locked());
      EXPECT_FALSE(props(throwItem(n)).input);
      tick(0.25);
      EXPECT_EQ(props(kThrow).sequence, "func_throw_" + std::to_string(n));
      EXPECT_EQ(props(kRick).sequence, reactions[i]);
      // After a dodge Rick has to be back in his cycle with the game still open; the third throw
      // goes on to the timing of the hit instead.
      if (i + 1 < order.size()) {
        EXPECT_EQ(idle(), "");
        EXPECT_EQ(props(kRick).sequence, "func_rick_cycle");
        EXPECT_FALSE(isDone(kThrowWin));
        continue;
      }
      // The hit sounds 0.9 s after the third item's fade.
      tick(0.8);
      // Now 1.05 s after the press, and 1.15 s after the next tick, so the sound has to fall
      // between the two.
      EXPECT_EQ(played(kHit), 0u);
      tick(0.1);
      EXPECT_EQ(played(kHit), 1u);
    }
    EXPECT_EQ(idle(), "");
    EXPECT_TRUE(isDone(kThrowWin));
    EXPECT_EQ(board(kThrowWin), (Numbers{1, 1, 1}));
  }
}

TEST_F(StudyTest, TheThrowingGamesHintPointsAtTheHighestItemNotYetThrown) {
  struct Case {
    Numbers thrown;
    int hinted;
  };
  // No case has all three thrown, since no item would be left to hint at. {1, 0, 1} leaves just
  // item 2, while {0, 0, 0} tells the highest item from the lowest.
  const Case cases[] = {{{0, 0, 0}, 3}, {{1, 0, 1}, 2}, {{1, 1, 0}, 3}, {{0, 1, 1}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hinted);
    play(kThrowingLive, {{kThrowWin, c.thrown}});
    EXPECT_EQ(hintPlace(*h), throwItem(c.hinted));
    EXPECT_FALSE(h->locked());
    for (int n = 1; n <= 3; ++n) {
      // Item n is kept at index n - 1. Its "_sh" object has to come and go with it.
      const bool gone = c.thrown[static_cast<std::size_t>(n - 1)] == 1;
      EXPECT_EQ(exists(throwItem(n)), !gone) << n;
      EXPECT_EQ(exists(throwItem(n) + "_sh"), !gone) << n;
    }
  }
}

TEST_F(StudyTest, AThrownItemTakesNoSecondThrow) {
  play(kThrowingLive);
  click(throwItem(2));
  // The thrown item no longer takes the pointer, so the second throw is asked for by code string.
  // Neither the reaction's sound nor the board may change.
  run("rm_ridezovsstudy.mmg_zediza5.ClickItem(2)");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(played("aud_rm_ridezovsstudy_rick_5"), 1u);
  EXPECT_EQ(board(kThrowWin), (Numbers{0, 1, 0}));
}

TEST_F(StudyTest, TheLastThrowPlaysTheJumpVideoIntoRidezovsFirstLine) {
  // Two items are already thrown, so the single click on item 3 is the winning throw.
  play(kThrowingLive, {{kThrowWin, {1, 1, 0}}});
  // Empty before the throw, which shows that the phrase found further down was laid out on the way
  // through the win.
  EXPECT_EQ(props("txt_ridezovsstudy_dialog_ridezov2_stage_text_1").text, "");
  click(throwItem(3));
  // click() has already run through the throw, the hit and the video, so everything from here on
  // checks the state at rest.
  const auto videos = h->videos();
  EXPECT_EQ(std::count(videos.begin(), videos.end(), "play vid_fullscreen_video"), 1);
  EXPECT_EQ(played("aud_vid_jump_mus"), 1u);
  // The finished dialogue is detached from the room, while Ridezov's hangs in it and is visible.
  EXPECT_EQ(parent("obj_ridezovsstudy_dialog_zediza5"), "");
  EXPECT_FALSE(exists("obj_ridezovsstudy_items_zediza5"));
  EXPECT_FALSE(exists(kThrow));
  EXPECT_EQ(props(kRidezov2Dialog).opacity, 1);
  EXPECT_EQ(parent(kRidezov2Dialog), "rm_ridezovsstudy");
  EXPECT_EQ(props("anm_ridezovsstudy_ridezov").opacity, 1);
  EXPECT_EQ(props(kRick).opacity, 0);
  EXPECT_TRUE(props("obj_ridezovsstudy_gates").input);
  // The sentence was laid out for its first stage while the video played.
  EXPECT_EQ(props("txt_ridezovsstudy_dialog_ridezov2_stage_text_1").text,
            "str_ridezov2_phrase_1_1");
  const auto& texts = h->texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "bbt_dlg_ridezov2_phrase_1"), texts.end());
  // The player can go on at once: the continue button takes input and no lock is left over from
  // the video.
  EXPECT_TRUE(props(kRidezov2Continue).input);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(rt::getPath(h->rt.global("common_impl"), {"current_dialog"}).toString(),
            kRidezov2Dialog);
}

}  // namespace qv::test
