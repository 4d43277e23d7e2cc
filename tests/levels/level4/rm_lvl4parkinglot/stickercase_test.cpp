// The sticker case in Zediza's car: the start order's one cycle needing four swaps, selecting and
// deselecting, a swap that places neither sticker, the hint after each check, the slots kept
// across a reload, a case that does nothing before the emblems, and the win live and rebuilt.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "carpark_fixture.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level4::parkinglot::slot;
using level4::parkinglot::sticker;

constexpr const char* kCar = "zz_zedizascar";
constexpr const char* kBagGate = "gho_lvl4parkinglot_intravelingbag";

std::string selectMark(int i) {
  return "spr_zedizascar_case_item_" + std::to_string(i) + "_select";
}

class StickerCase : public CarParkTest {
 public:
  void SetUp() override {
    resume(carParkAt(5));
    openZone(kCar);
    wrongUses();
    newSounds();
  }
  void click(int i) { press("spr_zedizascar_case_item_" + std::to_string(i)); }
  void swap(int a, int b) {
    click(a);
    click(b);
  }
  // The hint's sticker and slot, as numbers.
  std::pair<std::string, std::string> hint() const {
    return {hintOf("win_zedizascar", "use_place"), hintOf("win_zedizascar", "inv_obj")};
  }
  void expectHintAt(int i) const { EXPECT_EQ(hint(), std::make_pair(sticker(i), slot(i))); }
  // Every sticker hangs in the slot its saved board names.
  void expectDrawn(const std::vector<int>& slots) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
      EXPECT_EQ(parent(sticker(static_cast<int>(i + 1))), slot(slots[i])) << i + 1;
  }
};

// From the start order (one cycle through all five slots) three swaps never win and the fourth
// does; after each check the hint marks the lowest misplaced sticker and its slot.
TEST_F(StickerCase, TheStartOrderNeedsFourSwaps) {
  expectDrawn({4, 3, 5, 2, 1});
  expectHintAt(1);
  struct Step {
    int a, b;
    const char* board;
    int hinted;
  };
  const Step steps[] = {{1, 5, "[1,3,5,2,4]", 2},
                        {2, 4, "[1,2,5,3,4]", 3},
                        {3, 4, "[1,2,3,5,4]", 4},
                        {4, 5, "[1,2,3,4,5]", 0}};
  for (const auto& s : steps) {
    swap(s.a, s.b);
    EXPECT_EQ(board("win_zedizascar"), s.board);
    EXPECT_EQ(isDone("win_zedizascar"), s.hinted == 0) << s.board;
    if (s.hinted) {
      expectHintAt(s.hinted);
      EXPECT_EQ(zone(), kCar);
    }
  }
  EXPECT_EQ(countOf(newSounds(), "aud_zz_zedizascar_swapsticker"), 4);
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl4parkinglot_zedizascar"));
  EXPECT_FALSE(exists("spr_lvl4parkinglot_zedizascar_emblems"));
  EXPECT_TRUE(input(kBagGate));
  EXPECT_TRUE(h->props(kBagGate).active);
  EXPECT_EQ(opacity(kBagGate), 1);
  EXPECT_EQ(opacity("spr_lvl4parkinglot_zedizascar_box_open"), 1);
  EXPECT_EQ(opacity("spr_lvl4parkinglot_zedizascar_ho"), 1);
  // The pointer rested on the last sticker pressed: no highlight stays lit in the finished case.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(opacity("spr_zedizascar_case_item_" + std::to_string(i) + "_focus"), 0) << i;
  expectReplaySame();
}

// A click on the selected sticker removes its mark without a swap or a check.
TEST_F(StickerCase, ClickingTheSelectedStickerAgainDeselectsIt) {
  kit::setHintField(h->game.ctx(), "win_zedizascar", "use_place", "nowhere");
  click(2);
  EXPECT_EQ(opacity(selectMark(2)), 1);
  click(2);
  EXPECT_EQ(opacity(selectMark(2)), 0);
  EXPECT_EQ(board("win_zedizascar"), "[4,3,5,2,1]");
  EXPECT_EQ(hintOf("win_zedizascar", "use_place"), "nowhere");
  EXPECT_EQ(countOf(newSounds(), "aud_zz_zedizascar_clicksticker"), 2);
  EXPECT_FALSE(locked());
}

// Stickers 1 and 2 change slots 4 and 3: neither lands in its own, and the check only moves the
// hint, which stays on sticker 1.
TEST_F(StickerCase, ASwapThatPlacesNeitherOnlyMovesTheHint) {
  kit::setHintField(h->game.ctx(), "win_zedizascar", "use_place", "nowhere");
  swap(1, 2);
  EXPECT_EQ(board("win_zedizascar"), "[3,4,5,2,1]");
  expectHintAt(1);
  expectDrawn({3, 4, 5, 2, 1});
  EXPECT_EQ(opacity(sticker(1)), 1);
  EXPECT_EQ(opacity(selectMark(1)), 0);
}

// A swap keeps input for its two 0.3 s fades; the stickers change groups between them.
TEST_F(StickerCase, ASwapHoldsInputForItsTwoFades) {
  click(1);
  ASSERT_TRUE(h->hp.pointer().click("spr_zedizascar_case_item_5"));
  tick(0.2);
  EXPECT_TRUE(locked());
  EXPECT_EQ(parent(sticker(1)), slot(4));
  tick(0.2);
  EXPECT_EQ(parent(sticker(1)), slot(1));
  EXPECT_EQ(parent(sticker(5)), slot(4));
  tick(0.15);
  EXPECT_TRUE(locked());
  tick(0.1);
  EXPECT_FALSE(locked());
}

// Leaving after some swaps and reloading: every sticker is drawn back in its saved slot, and a
// selection is not kept by the load.
TEST_F(StickerCase, AReloadDrawsEveryStickerInItsSavedSlot) {
  swap(1, 5);
  swap(2, 4);
  click(3);
  closeZone();
  reload();
  openZone(kCar);
  expectDrawn({1, 2, 5, 3, 4});
  expectHintAt(3);
  EXPECT_EQ(opacity(selectMark(3)), 0);
  click(3);
  click(4);
  EXPECT_EQ(board("win_zedizascar"), "[1,2,3,5,4]");
}

// Before the emblems are in, opening the car neither draws the saved board nor judges it, even
// one that would win.
TEST_F(CarParkTest, BeforeTheEmblemsTheCaseNeitherDrawsNorJudges) {
  resume(carParkAt(3));
  rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {"win_zedizascar"})
      .table()
      ->set("state", rt::newList({1, 2, 3, 4, 5}));
  reload();
  openZone(kCar);
  EXPECT_FALSE(isDone("win_zedizascar"));
  EXPECT_EQ(parent(sticker(1)), slot(4));
  EXPECT_EQ(opacity(sticker(3)), 0);
  run("rm_lvl4parkinglot.zz_zedizascar.ClickSticker(1)");
  idle();
  EXPECT_EQ(opacity(selectMark(1)), 0);
}

// A saved board that does not give each sticker a slot of its own starts from the first order.
TEST_F(CarParkTest, ADamagedSavedCaseStartsFromItsFirstOrder) {
  resume(carParkAt(5));
  rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())), {"win_zedizascar"})
      .table()
      ->set("state", rt::newList({1, 1, 3, 9, 5}));
  reload();
  EXPECT_EQ(board("win_zedizascar"), "[4,3,5,2,1]");
  EXPECT_GE(h->countLogged("saved slots unreadable"), 1u);
}

// The player's solver swaps the case open from a sticker left selected, each batch of its clicks
// moving a sticker: the player takes a batch that saves nothing for a step that changed nothing.
TEST_F(StickerCase, TheSolverOpensTheCaseFromASelection) {
  click(4);
  const auto solver = level4::parkinglot::stickerCaseSolver();
  for (int i = 0; i < 12 && !isDone("win_zedizascar"); ++i) {
    const std::string before = board("win_zedizascar");
    for (const auto& m : solver(h->game.ctx())) {
      console(m.line());
      idle();
    }
    if (!isDone("win_zedizascar")) {
      EXPECT_NE(board("win_zedizascar"), before) << "batch " << i;
    }
  }
  EXPECT_TRUE(isDone("win_zedizascar"));
}

}  // namespace
}  // namespace qv::test
