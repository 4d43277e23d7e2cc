// The recording on Arthur's gramophone: a speed lever and a pitch lever that bounce between
// their ends, a play lever that plays the record at their setting, and the notes and the tuning
// fork shown once the record plays at the right speed and the normal pitch.
#pragma once

#include <array>
#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "runtime/value.h"
#include "shared/solvers.h"

namespace qv::level4::recording {

// Lever 1 is the speed, lever 2 the pitch; each table is indexed by lever - 1.
inline constexpr int kLevers = 2;
inline constexpr std::array<int, kLevers> kPositions = {5, 3};
inline constexpr std::array<int, kLevers> kStart = {4, 3};
inline constexpr std::array<int, kLevers> kStartDirection = {1, -1};
inline constexpr std::array<int, kLevers> kRight = {3, 1};
inline constexpr std::array<double, kLevers> kTravel = {100, 77};
// The melody's length by speed position, slowest first.
inline constexpr std::array<double, 5> kMelodyLength = {19, 17, 15, 14, 12};

std::string lever(int num);
// The lever picture's x at a position (counted from 1).
double leverX(int num, int position);
// The melody of a speed and a pitch position.
std::string melody(int speed, int pitch);

// The saved board: one {position, direction} pair per lever, speed first. A position that is
// not a whole number on the lever reads as its start, a direction other than 1 or -1 as the
// start's direction.
class Levers {
 public:
  explicit Levers(rt::TablePtr t) : t_(std::move(t)) {}
  int position(int num) const;
  int direction(int num) const;
  void set(int num, int position, int direction);
  bool solved() const;
  // The position after one click and the direction it goes on in: past an end the lever turns
  // back.
  static std::pair<int, int> step(int num, int position, int direction);
  static rt::TablePtr fresh();
  static rt::TablePtr solvedBoard();

 private:
  rt::TablePtr t_;
};

mgframe::Config config();

// The gramophone's levers: the speed lever clicked to its right position, then the pitch lever.
solve::Solver solver();

}  // namespace qv::level4::recording
