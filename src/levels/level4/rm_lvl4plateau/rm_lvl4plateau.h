// The plateau above the desert: the room's declaration (the pit, the fallen tree, the skulls and
// the order exit with their takes, uses and touches; the zones' ends), the fallen tree's two
// sweeping arrows and the order exit's seven glow lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/solvers.h"

namespace qv::level4::plateau {

inline constexpr const char* kRoom = "rm_lvl4plateau";
inline constexpr const char* kPit = "zz_pit";
inline constexpr const char* kPitGate = "gzz_lvl4plateau_pit";
inline constexpr const char* kTree = "zz_fallentree";
inline constexpr const char* kTreeGate = "gzz_lvl4plateau_fallentree";
inline constexpr const char* kSkulls = "zz_skulls";
inline constexpr const char* kSkullsGate = "gzz_lvl4plateau_skulls";
inline constexpr const char* kExit = "zz_orderexit";
inline constexpr const char* kExitGate = "gzz_lvl4plateau_orderexit";
inline constexpr const char* kBagGate = "gho_lvl4plateau_ricksbag";
inline constexpr const char* kResin = "anm_fallentree_resin";

// The fallen tree: arrow 1 sweeps x over one range, arrow 2 y over the other; a pair of stops
// strictly within the tolerance of a target on both axes cuts it.
inline constexpr const char* kTreeWin = "win_fallentree";
inline constexpr int kTargets = 4;
inline constexpr double kArrowRange[2][2] = {{-210, -80}, {80, 210}};
inline constexpr double kTargetPos[kTargets][2] = {
    {-177, 131}, {-111, 100}, {-129, 170}, {-189, 190}};
inline constexpr double kTolerance = 20;
inline constexpr double kSweep = 3;  // one sweep there and back, seconds
inline constexpr const char* kPanel = "obj_fallentree_minigame";
inline constexpr const char* kClickArea = "obj_fallentree_minigame_click";
std::string arrow(int n);
// The first target whose window holds the two stops (1 to 4), 0 for none.
int targetAt(double x, double y);

// The order exit's glow lines.
inline constexpr const char* kExitWin = "win_orderexit";
inline constexpr int kLines = 7;
std::string lineClick(int i);

// The room's takes, uses and story steps in the order its Init writes them.
kit::RoomDecl declaration();
// The two puzzles' wins: their hint records and the parts that leave the zones solved.
kit::RoomDecl treeWinDecl();
kit::RoomDecl exitWinDecl();

// The fallen tree's timing puzzle. Its four cut flags are the very `state` list of the entry
// "win_fallentree"; the stops of the arrows live only for this level run.
class FallenTree : public kit::ZonePuzzle {
 public:
  explicit FallenTree(Context& ctx);

  // Sets arrow n sweeping; its end sets it sweeping again.
  void animArrow(int n);
  void clickCircle();
  // The cut flags, target 1 first.
  std::vector<int> cuts() const;
  // The stops recorded so far in this run.
  const std::vector<double>& stops() const { return stops_; }

  void preOpen() override;
  void open() override;
  void preClose() override;

 protected:
  void init() override;
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;
  void reset() override;
  void skip() override;

 private:
  bool live() const;
  int cutCount() const;
  void cut(int target);
  void miss();
  void back(int n);
  void fall(int n);
  void win();
  void startConditions();

  std::vector<double> stops_;
};

// The order exit's seven glow lines, found in any order: the flags are the very `state` list of
// the entry "win_orderexit".
class OrderExit : public kit::ZonePuzzle {
 public:
  explicit OrderExit(Context& ctx);

  void itemFound(int num);
  std::vector<int> found() const;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
};

// The fallen tree: the panel clicked while the moving arrow stands well inside the window of a
// target left, read from its position as the clock runs.
solve::Solver fallenTreeSolver();
// The order exit: the first glow line not yet found clicked.
solve::Solver orderExitSolver();

}  // namespace qv::level4::plateau
