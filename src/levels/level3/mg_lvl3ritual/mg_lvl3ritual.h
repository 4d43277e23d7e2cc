// The ritual at the sanctuary's altar: a board of nine flip tiles behind the left vase, two
// pourings of the water, three of four ingredients dropped into the right vase in their order,
// and the guardian's amulet charged in the bowl.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "levels/common/mg_frame/mg_frame.h"
#include "runtime/value.h"
#include "shared/solvers.h"

namespace qv::level3::lvl3ritual {

inline constexpr int kTiles = 9;
inline constexpr int kIngredients = 4;
inline constexpr int kDecoy = 4;
// The ingredients by number; every per-ingredient object is named with its word.
inline constexpr std::array<const char*, kIngredients> kItemNames = {"blackberry", "grass",
                                                                     "mushroom", "wrongmushroom"};
// The order the vase takes them in: mushroom, grass, blackberry.
inline constexpr std::array<int, 3> kRightSeq = {3, 2, 1};
// Each tile's neighbours on the 3 by 3 board, tiles numbered in rows (1 2 3, 4 5 6, 7 8 9).
const std::vector<int>& nearTiles(int tile);

std::string itemName(int k);
std::string tile(int n);

// The saved board: the tiles (a list of nine 0/1 values, 1 face up, replaced by the number 1
// once solved), the first pouring, the picked flags, the vase in drop order, the second pouring
// and the amulet. Each number is checked before it counts: a damaged field reads as not done.
class Ritual {
 public:
  explicit Ritual(rt::TablePtr t) : t_(std::move(t)) {}
  bool boardSolved() const;
  int tileUp(int n) const;
  bool allUp() const;
  // Turns the tile over (a solved board is laid out face up first).
  void flip(int n);
  void setBoardSolved();
  bool poured1() const { return flag(2); }
  void setPoured1() { setFlag(2); }
  bool picked(int k) const;
  void setPicked(int k);
  // The ingredients in the vase, in drop order; entries that name no ingredient are left out.
  std::vector<int> vase() const;
  void addToVase(int k);
  void emptyVase();
  bool rightTrio() const;
  bool poured2() const { return flag(5); }
  void setPoured2() { setFlag(5); }
  bool amuletPlaced() const { return flag(6); }
  void setAmuletPlaced() { setFlag(6); }

  static rt::TablePtr fresh();
  // Everything done but the win, keeping whether the decoy was picked.
  static rt::TablePtr skipped(bool decoyPicked);

 private:
  bool flag(int field) const;
  void setFlag(int field);
  rt::TablePtr t_;
};

// The tiles to click once each, in tile order, that turn the board all face up.
std::vector<int> solution(const Ritual& r);

mgframe::Config config();

// The board by its one set of tiles, the first pouring, the right trio in its order, the second
// pouring and the amulet into the vase; nothing to say once the amulet is in.
solve::Solver solver();

}  // namespace qv::level3::lvl3ritual
