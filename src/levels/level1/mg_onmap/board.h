// The old map of On the map as data: the symbol of every tile, the tile centres, the marker's
// place per symbol, the rule of a step and the geometry of the strokes between path tiles. The
// skipped path is also what a player that solves the game by itself reads.
//
// The saved `state` (the entry "win_onmap") holds two fields: 1 the symbol the next step must
// have (1 to 5), 2 the path, a list of tiles {x, y} from the start tile to the path's end.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/types.h"
#include "runtime/value.h"

namespace qv::level1::onmap {

inline constexpr int kColumns = 10;
inline constexpr int kRows = 7;
inline constexpr int kSymbols = 5;
// A blank matches no step; the start tile carries no symbol.
inline constexpr int kBlank = 6;
inline constexpr int kStartMark = 0;

struct Tile {
  int x = 0;
  int y = 0;
  bool operator==(const Tile&) const = default;
};

inline constexpr Tile kStart{4, 3};
inline constexpr Tile kGoal{1, 4};

bool onBoard(Tile t);
// The tile's symbol (1 to 5, the blank, or the start mark); -1 off the board.
int symbolAt(Tile t);
pf::Vec2 centre(Tile t);
// The y of the marker pointing at a symbol 1 to 5.
double markerY(int symbol);
// The symbol after `symbol` in the cycle 1, 2, 3, 4, 5, 1, …, and the one before it.
int following(int symbol);
int preceding(int symbol);
bool neighbours(Tile a, Tile b);

// Where the stroke joining two neighbouring tiles lies: each coordinate the smaller centre plus
// half the difference rounded up; upright (1.57) between rows, flat (0) within one.
pf::Vec2 strokePlace(Tile a, Tile b);
double strokeAngle(Tile a, Tile b);

struct Model {
  int next = 1;
  std::vector<Tile> path{kStart};
  bool atGoal() const { return path.back() == kGoal; }
  bool holds(Tile t) const;
};

Model startingModel();
// The 21 tiles from the start to the goal whose 20 steps carry the symbols 1 to 5 four times.
std::span<const Tile> skippedPath();
Model skippedModel();

// The free neighbours of the path's end, column by column; none once the path is at the goal.
std::vector<Tile> offered(const Model& m);
// The path must be wiped: its end has no free neighbour, or its last step was not the symbol
// that came before the one now expected.
bool mustWipe(const Model& m);

// The saved board as far as it makes sense: the path is cut before the first entry that is no
// tile of the board, no neighbour of the one before or one already on it, and a path that does
// not begin at the start tile is the start tile alone; an expected symbol out of range follows
// from the path's steps. `problem` tells what was cut ("" when nothing was).
Model readState(const rt::Table& state, std::string& problem);
void writeState(const Model& m, rt::Table& state);
rt::TablePtr newState(const Model& m);

}  // namespace qv::level1::onmap
