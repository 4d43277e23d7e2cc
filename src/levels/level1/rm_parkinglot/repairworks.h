// The repair works' circuit board: four three-way parts turned a third of a turn per click until
// power from the source runs along all nine wires and both lamps light. Played like a minigame
// inside the zone "zz_repairworks" (minigame buttons, skip charge, no-skip achievements); the
// board is the very `state` table of the entry of "win_repairworks".
#pragma once

#include <array>
#include <memory>

#include <functional>

#include "levels/common/room_kit/zone_puzzle.h"

namespace qv::level1::parkinglot {

using Board = std::array<int, 4>;  // each part's state, 0 to 2
using Wires = std::array<int, 9>;  // each wire lit (1) or not (0), in wire order

inline constexpr Board kStartBoard = {1, 2, 0, 1};
inline constexpr Board kSolvedBoard = {0, 0, 2, 2};

// Which wires a board lights, following the power from the source along the chain of parts.
Wires circuitLines(const Board& board);

// The event "win_repairworks": its hint record and its one part, which clears the won board, the
// gate and the back door's alarm.
kit::RoomDecl repairworksWinDecl();

class Repairworks : public kit::ZonePuzzle {
 public:
  // `alarmOff` is the room's sequence after the won circuit's zone closes; `take` takes a pick-up
  // of the room by its handler name ("get_wrench" when the circuit opens without it).
  Repairworks(Context& ctx, std::function<void()> alarmOff, std::function<void(const char*)> take);

  void preClose() override;
  void close() override;

  // The access card's use hands its lock on to the circuit's opening.
  void openMmg();
  void rotatePart(int num);
  void focusPart(int num, bool enter);

 protected:
  void installControls(const rt::Binder& op) override;
  void init() override { active_ = false; }
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;
  void reset() override;
  void skip() override;

 private:
  Board currentBoard() const;
  Wires lines() const { return circuitLines(currentBoard()); }
  void startConditions();
  void win();
  void afterTurn(const Wires& before, const Wires& after);
  void showTutorial();
  void lock(bool on);

  std::function<void()> alarmOff_;
  std::function<void(const char*)> take_;
  bool active_ = false;
};

}  // namespace qv::level1::parkinglot
