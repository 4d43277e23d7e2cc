// The lab's two boards of flags from prepared profiles: the locker's flasks and the table's
// reagents clicked in every order with the hint after each, the instruction handed over only
// after the page, a reload mid-board, the table won with its zone left open, and the moved
// flasks shown in the room view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab_fixture.h"
#include "platform/headless/pointer.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

constexpr const char* kTable = "zz_labtable";
constexpr const char* kLocker = "zz_lockerwithchemicals";
// flask() reads this table with i - 1, so flask(1) is the green one. The order matters: the hint
// goes through the flasks by these numbers, and the saved board holds its flags in the same order.
const char* const kColours[] = {"green", "pink", "blue"};

std::string flask(int i) {
  return std::string("spr_lockerwithchemicals_flask_") + kColours[i - 1];
}
std::string reagent(int i) {
  return "obj_labtable_minigame_liquid_" + std::to_string(i);
}

Strings lockerReady() {
  return plus(afterTheKey(),
              {"opn_lockerwithchemicals", "get_gloves", "use_pitchfork", "use_listofchemicals"});
}
Strings tableReady() {
  return plus(afterTheKey(), {"use_gloves", "use_chemicalset"});
}

class LabPuzzles : public LabTest {
 protected:
  // Reads the place from the script's own "game" table, so it gives what the running game holds at
  // that moment, not what was saved.
  std::string hintPlace(const std::string& event) const {
    return rt::getPath(h->rt.global("game"), {"hint", event, "use_place"}).toString();
  }
  // Reads the profile's record, not the scene, so after reload() it shows what was really stored.
  std::string board(const std::string& event) const {
    return canonical(
        rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", event, "state"}));
  }
};

TEST_F(LabPuzzles, TheFlasksInEveryOrderPointTheHintAtTheFirstLeftAndHandTheInstructionOver) {
  // Has to start in ascending order: next_permutation returns false when it wraps round to it,
  // which ends the loop after all six orders. Each round resumes a new profile, so no click
  // carries over.
  std::vector<int> order = {1, 2, 3};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    resume(lockerReady());
    openZone(kLocker);
    EXPECT_EQ(hintPlace("win_lockerwithchemicals"), flask(1));
    // Stops after two flasks, because the third click wins and holds the lock for a while; it is
    // played step by step below.
    for (std::size_t k = 0; k < 2; ++k) {
      press(flask(order[k]));
      EXPECT_FALSE(input(flask(order[k])));
      EXPECT_EQ(opacity(flask(order[k]) + "_set"), 1);
      // Looks for the lowest flask not among the first k + 1 clicks. For the order 2, 1, 3 it
      // stays 1 after the first click and becomes 3 after the second. With two of three clicked at
      // most, the search ends by 3.
      int first = 1;
      while (std::find(order.begin(), order.begin() + static_cast<long>(k) + 1, first) !=
             order.begin() + static_cast<long>(k) + 1)
        ++first;
      EXPECT_EQ(hintPlace("win_lockerwithchemicals"), flask(first));
      EXPECT_FALSE(h->locked());
    }
    heard();
    // Clicked through the pointer, with the clock moved by hand, to look in between the win and
    // the handing over. At 0.45 s the win is marked, the instruction is not and input is locked;
    // idle() then lets the rest run out.
    EXPECT_TRUE(h->hp.pointer().click(flask(order[2])));
    tick(0.45);
    // The page turns before the instruction is handed over.
    EXPECT_TRUE(isDone("win_lockerwithchemicals"));
    EXPECT_FALSE(isDone("get_machineinstruction"));
    EXPECT_TRUE(h->locked());
    idle();
    EXPECT_TRUE(isDone("get_machineinstruction"));
    EXPECT_TRUE(inBar("inv_machineinstruction"));
    const Strings sounds = heard();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "aud_zz_lockerwithchemicals_turn_page"),
              sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "aud_game_take_stuff"), sounds.end());
    EXPECT_EQ(zone(), kLocker);
    EXPECT_TRUE(input("obj_lockerwithchemicals_chemicalset"));
    EXPECT_FALSE(h->locked());
    expectReplaySame(kLocker);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LabPuzzles, TheMovedFlasksShowInTheRoomViewAfterAReload) {
  resume(lockerReady());
  openZone(kLocker);
  // Leaving out the middle flask gives [1,0,1], which a mere count of clicks or a run from the
  // left could not reproduce.
  press(flask(1));
  press(flask(3));
  closeZone();
  reload();
  EXPECT_EQ(board("win_lockerwithchemicals"), "[1,0,1]");
  for (int i : {1, 3}) {
    EXPECT_FALSE(exists("spr_arthurslab_lockerwithchemicals_flask_" + std::to_string(i)));
    EXPECT_EQ(opacity("spr_arthurslab_lockerwithchemicals_flask_" + std::to_string(i) + "_2"), 1);
  }
  EXPECT_TRUE(exists("spr_arthurslab_lockerwithchemicals_flask_2"));
  EXPECT_EQ(opacity("spr_arthurslab_lockerwithchemicals_flask_2_2"), 0);
  openZone(kLocker);
  // The two moved flasks are checked from both sides: the first one's clickable object is gone,
  // and the third one's set picture is fully shown.
  EXPECT_FALSE(exists(flask(1)));
  EXPECT_EQ(opacity(flask(3) + "_set"), 1);
  EXPECT_TRUE(input(flask(2)));
  EXPECT_EQ(hintPlace("win_lockerwithchemicals"), flask(2));
}

TEST_F(LabPuzzles, TheReagentsInEveryOrderFillTheFlaskAndWinWithTheZoneLeftOpen) {
  std::vector<int> order = {1, 2, 3};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    resume(tableReady());
    openZone(kTable);
    EXPECT_EQ(hintPlace("win_labtable"), reagent(1));
    // Here all three clicks can go through press(), since the winning one leaves input unlocked
    // too.
    for (std::size_t k = 0; k < 3; ++k) {
      press(reagent(order[k]));
      // The reagent stops taking input, while the fill is chosen by how many are in: for the order
      // 3, 1, 2 the first click plays func_fill_1 although it is reagent 3.
      EXPECT_FALSE(input(reagent(order[k])));
      EXPECT_EQ(h->props("anm_labtable_flask_liquid").sequence,
                "func_fill_" + std::to_string(k + 1));
      EXPECT_FALSE(h->locked());
    }
    EXPECT_TRUE(isDone("win_labtable"));
    EXPECT_EQ(zone(), kTable);
    EXPECT_TRUE(input("obj_labtable_flask"));
    EXPECT_FALSE(exists("obj_labtable_minigame"));
    EXPECT_EQ(opacity("spr_arthurslab_labtable_chemicalsolution_2"), 1);
    // Taking the filled flask is what closes the zone, so the replay is compared with no zone
    // named.
    press("obj_labtable_flask");
    EXPECT_TRUE(inBar("inv_chemicalsolution"));
    EXPECT_EQ(zone(), "");
    expectReplaySame();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LabPuzzles, ATableLeftAfterTwoReagentsComesBackAsPouredAfterAReload) {
  resume(tableReady());
  openZone(kTable);
  press(reagent(1));
  press(reagent(3));
  closeZone();
  reload();
  openZone(kTable);
  EXPECT_EQ(board("win_labtable"), "[1,0,1]");
  EXPECT_FALSE(exists(reagent(1)));
  EXPECT_FALSE(exists(reagent(3)));
  EXPECT_TRUE(input(reagent(2)));
  // Two flags of [1,0,1] are set, so the fill comes back as the second one, even though reagent 2
  // itself is still to be poured.
  EXPECT_EQ(h->props("anm_labtable_flask_liquid").sequence, "func_fill_2");
  EXPECT_EQ(h->props("anm_labtable_reagents").sequence, "func_blue_reagent");
  EXPECT_EQ(hintPlace("win_labtable"), reagent(2));
}

}  // namespace
}  // namespace qv::test
