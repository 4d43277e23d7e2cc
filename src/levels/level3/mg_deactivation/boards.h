// Deactivation's two boards as geometry, with no scene and no clock: each stone's start, its lines
// (the picture's offset and the tip's) and its holes, the solved arrangement relative to stone 1,
// and the rules over a set of positions: which lines rest on a hole, where a drop puts a stone,
// and whether a board stands solved. The module and the player's solver both read these.
#pragma once

#include <optional>
#include <vector>

#include "platform/types.h"
#include "runtime/value.h"

namespace qv::level3::deactivation {

inline constexpr int kBoards = 2;

struct Line {
  pf::Vec2 picture;  // where the line's picture lies, from the stone's reference point
  pf::Vec2 tip;
};

struct Stone {
  pf::Vec2 start;
  std::vector<Line> lines;
  std::vector<pf::Vec2> holes;
};

struct Board {
  std::vector<Stone> stones;
  // Stone n's position less stone 1's in the solved arrangement, from stone 1 (0, 0) on.
  std::vector<pf::Vec2> solved;
};

// Board 1 or 2; any other number is board 1.
const Board& geometry(int b);
// Board 2's solved positions with stone 1 at (462, 379).
const std::vector<pf::Vec2>& finishPositions();
std::vector<pf::Vec2> startPositions(int b);

using Positions = std::vector<pf::Vec2>;

// The saved `state` {{xs, ys}, board}: its board (1 unless it names 2), and the positions of that
// board's stones, a missing or unreadable one counting as its stone's start.
int savedBoard(const rt::TablePtr& state);
Positions savedPositions(const rt::TablePtr& state);

// Per stone and line, whether its tip rests exactly on a hole of a stone of the board (its own
// included); positions beyond the board's stones are ignored, missing ones count as starts.
std::vector<std::vector<bool>> connections(int b, const Positions& at);
// Every stone's offset from stone 1 is exactly the solved one.
bool solved(int b, const Positions& at);

// A drop within this many pixels of another stone's position on both axes is crowded.
inline constexpr double kCrowding = 100;
// A point dropped within this many pixels of a fitting point on both axes snaps onto it.
inline constexpr double kSnap = 20;
// Where a dropped stone may stand, the bounds included.
inline constexpr double kFieldLeft = 0, kFieldRight = 1000, kFieldTop = 50, kFieldBottom = 550;

struct Drop {
  pf::Vec2 at;           // where the stone is set down
  bool crowded = false;  // the stone's highlight goes out
  bool outside = false;  // the pointer was brought back into the field
  bool snapped = false;
};
// Stone n (1-based) of board b dropped with the pointer at `pointer`, the drag having left it at
// `dragged`, against the saved positions from before its pick-up.
Drop drop(int b, int n, pf::Vec2 pointer, pf::Vec2 dragged, const Positions& saved);

}  // namespace qv::level3::deactivation
