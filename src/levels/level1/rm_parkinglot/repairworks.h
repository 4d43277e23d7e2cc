// The repair works' circuit board: four three-way parts turned a third of a turn per click until
// power from the source runs along all nine wires and both lamps light. Played like a minigame
// inside the zone "zz_repairworks" (minigame buttons, skip charge, no-skip achievements); the
// board is the very `state` table of the entry of "win_repairworks".
#pragma once

#include <array>
#include <memory>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/rm_parkinglot/puzzles.h"

namespace qv::parking {

using Board = std::array<int, 4>;  // each part's state, 0 to 2
using Wires = std::array<int, 9>;  // each wire lit (1) or not (0), in wire order

inline constexpr Board kStartBoard = {1, 2, 0, 1};
inline constexpr Board kSolvedBoard = {0, 0, 2, 2};

// Which wires a board lights, following the power from the source along the chain of parts.
Wires circuitLines(const Board& board);

// The event "win_repairworks": its hint record and its one part, which clears the won board, the
// gate and the back door's alarm.
kit::RoomDecl repairworksWinDecl();

class Repairworks : public std::enable_shared_from_this<Repairworks> {
 public:
  Repairworks(Context& ctx, RoomSteps steps);

  void install(rt::Table& module);
  void init();
  void load();

  void preOpen();
  void preClose();
  void close();

  void openMmg();
  void rotatePart(int num);
  void focusPart(int num, bool enter);
  void reset();
  void skip();

 private:
  Board board() const;
  Wires lines() const { return circuitLines(board()); }
  void startConditions();
  void drawScene();
  void checkWin();
  void win();
  void afterTurn(const Wires& before, const Wires& after);
  void showTutorial();
  void lock(bool on);
  bool won() const;

  Context& ctx_;
  RoomSteps steps_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> event_;
  bool active_ = false;
};

}  // namespace qv::parking
