// On the edge, the ledge's row of floating stones put in order in three stages of 4, 5 and 6: a
// click swaps a stone with its right-hand neighbour (the last with the first), the two hop along
// arcs over and under the row while the stones between close up, a stone in its own slot settles
// and lights, and a solved stage scrolls on to the next. The last stage's closing leads on to the
// plateau.
#pragma once

#include <array>
#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "runtime/value.h"
#include "shared/solvers.h"

namespace qv::level4::onedge {

inline constexpr int kStages = 3;
inline constexpr int kMaxStones = 6;
inline constexpr double kRestY = 95;

// One stage's stones; rows by slot (the start order and the two sets of slot x) or by stone.
struct Stage {
  int count;
  double origin;
  std::array<int, kMaxStones> startOrder;
  std::array<double, kMaxStones> startX;
  std::array<double, kMaxStones> finishX;
  std::array<double, kMaxStones> left;
  std::array<double, kMaxStones> right;
  std::array<double, kMaxStones> restY;
  std::array<double, kMaxStones> halfPeriod;
};

inline constexpr std::array<Stage, kStages> kStageTable = {{
    {4,
     -312,
     {3, 1, 4, 2},
     {-228, -52, 135, 318},
     {-216, -48, 123, 307},
     {96, 85, 84, 104},
     {83, 87, 80, 98},
     {0, -8, -24, 5},
     {1.4, 1.3, 0.8, 1.7}},
    {5,
     -366,
     {2, 5, 4, 3, 1},
     {-289, -103, 82, 230, 403},
     {-273, -106, 48, 216, 396},
     {93, 77, 72, 88, 104},
     {90, 82, 80, 76, 97},
     {8, 50, -1, 51, 22},
     {1.4, 1.3, 0.8, 0.9, 1.6}},
    {6,
     -532,
     {5, 3, 1, 6, 4, 2},
     {-454, -298, -132, 22, 197, 379},
     {-446, -289, -130, 49, 230, 386},
     {86, 79, 76, 100, 78, 76},
     {78, 67, 80, 103, 80, 75},
     {32, 24, 32, 14, -23, 24},
     {1.4, 1.1, 1.3, 1.8, 0.8, 1.2}},
}};

const Stage& stage(int s);

// Scene objects by stage s and stone i.
std::string container(int s);
std::string background(int s);
std::string stoneGroup(int s, int i);
std::string stonePicture(int s, int i);
std::string stoneLight(int s, int i);
std::string stoneGlow(int s, int i);

// The saved board: the stage record (each slot's x, the stone in it, its light flag) and the
// stage number. The lists grow with the stages and are overwritten in place.
class Board {
 public:
  explicit Board(rt::TablePtr t) : t_(std::move(t)) {}
  // A board whose stage is a whole 1 to 3 and whose slots hold that stage's stones once each.
  bool sound() const;
  int stageNumber() const;
  int count() const { return stage(stageNumber()).count; }
  double x(int slot) const;
  int stoneIn(int slot) const;
  int slotOf(int stone) const;
  bool lit(int slot) const;
  bool inPlace(int stone) const { return stoneIn(stone) == stone; }
  bool solved() const;
  void setX(int slot, double x);
  void setStone(int slot, int stone);
  void setLit(int slot, bool on);
  // The slots' x from the stones now in them, packed from the stage's origin.
  void pack();
  // Stage s begun: its start order and start x, the lights off.
  void beginStage(int s);
  // Stage s laid out solved at its finish x, the lights off.
  void finishStage(int s);
  static rt::TablePtr fresh();

 private:
  rt::TablePtr list(int k) const;
  rt::TablePtr t_;
};

mgframe::Config config();

// The stone to click next on the saved row: the left one of the first pair out of order (0 once
// the row is in order).
int nextClick(const Board& b);
// The ledge's stones: that stone clicked while the row answers, stage after stage.
solve::Solver solver();

}  // namespace qv::level4::onedge
