// The ritual's saved board read and written field by field, and the tile solution.
#include <algorithm>
#include <utility>

#include "levels/level3/mg_lvl3ritual/mg_lvl3ritual.h"

namespace qv::level3::lvl3ritual {

namespace {

// Positions in the saved list, counted from 1. fresh() and skipped() lay their values out in the
// same order, so all of them have to change together.
constexpr int kBoard = 1, kPicked = 3, kVase = 4;

// A saved whole number within [lo, hi], or `fallback`.
int savedWhole(const rt::Value& v, int lo, int hi, int fallback) {
  // Anything that is no number, such as the tile list in the board's field, gives the fallback, as
  // does a number that is not whole or lies outside the range.
  if (!v.isNumber()) return fallback;
  const auto w = rt::wholeNumber(v.num());
  return w && *w >= lo && *w <= hi ? *w : fallback;
}

rt::TablePtr listOf(std::initializer_list<int> values) {
  auto t = rt::newList({});
  for (int v : values) t->push(v);
  return t;
}

}  // namespace

// Tiles are numbered row by row in a 3 by 3 square, and neighbours share a side: 5 touches 2, 4, 6
// and 8. A number outside the square gets a shared empty list, so the returned reference stays
// valid.
const std::vector<int>& nearTiles(int n) {
  static const std::vector<int> kNear[kTiles] = {
      {2, 4}, {1, 3, 5}, {2, 6}, {1, 5, 7}, {2, 4, 6, 8}, {3, 5, 9}, {4, 8}, {5, 7, 9}, {6, 8}};
  static const std::vector<int> kNone;
  return n >= 1 && n <= kTiles ? kNear[n - 1] : kNone;
}

std::string itemName(int k) {
  return k >= 1 && k <= kIngredients ? kItemNames[static_cast<std::size_t>(k - 1)] : "";
}

std::string tile(int n) {
  return "spr_lvl3ritual_bowlminigame_tile_" + std::to_string(n);
}

// A solved board is the number 1 stored in place of the tile list, so a list, even one with every
// tile up, does not count as solved here.
bool Ritual::boardSolved() const {
  return t_ && savedWhole(t_->get(kBoard), 1, 1, 0) == 1;
}

int Ritual::tileUp(int n) const {
  if (boardSolved()) return 1;
  return t_ ? savedWhole(t_->get(kBoard).get(n), 0, 1, 0) : 0;
}

bool Ritual::allUp() const {
  for (int n = 1; n <= kTiles; ++n)
    if (!tileUp(n)) return false;
  return true;
}

void Ritual::flip(int n) {
  if (!t_ || n < 1 || n > kTiles) return;
  // A missing list, or one of the wrong length, is laid out again from what tileUp() reads. The
  // new list is filled before it replaces the old one, because tileUp() still reads the old one.
  auto tiles = t_->get(kBoard).table();
  if (!tiles || tiles->length() != kTiles) {
    auto laid = rt::newList({});
    for (int k = 1; k <= kTiles; ++k) laid->push(tileUp(k));
    tiles = laid;
    t_->set(kBoard, tiles);
  }
  tiles->set(n, 1 - tileUp(n));
}

void Ritual::setBoardSolved() {
  if (t_) t_->set(kBoard, 1);
}

bool Ritual::picked(int k) const {
  return t_ && savedWhole(t_->get(kPicked).get(k), 0, 1, 0) == 1;
}

void Ritual::setPicked(int k) {
  if (!t_ || k < 1 || k > kIngredients) return;
  auto flags = t_->get(kPicked).table();
  if (!flags) {
    flags = listOf({0, 0, 0, 0});
    t_->set(kPicked, flags);
  }
  flags->set(k, 1);
}

std::vector<int> Ritual::vase() const {
  std::vector<int> in;
  const rt::Value v = t_ ? t_->get(kVase) : rt::Value();
  if (!v.isTable()) return in;
  // Unreadable entries are dropped and the result stops at the length of the right sequence, so
  // callers can compare sizes with it directly.
  for (const auto& e : v.table()->list()) {
    const int k = savedWhole(e, 1, kIngredients, 0);
    if (k != 0 && in.size() < kRightSeq.size()) in.push_back(k);
  }
  return in;
}

void Ritual::addToVase(int k) {
  if (!t_) return;
  auto list = rt::newList({});
  for (int in : vase()) list->push(in);
  list->push(k);
  t_->set(kVase, list);
}

void Ritual::emptyVase() {
  if (t_) t_->set(kVase, rt::newList({}));
}

bool Ritual::rightTrio() const {
  const auto in = vase();
  // Compared place by place, so the order of the drops counts as well as the choice.
  return in.size() == kRightSeq.size() && std::equal(in.begin(), in.end(), kRightSeq.begin());
}

bool Ritual::flag(int field) const {
  return t_ && savedWhole(t_->get(field), 0, 1, 0) == 1;
}

void Ritual::setFlag(int field) {
  if (t_) t_->set(field, 1);
}

rt::TablePtr Ritual::fresh() {
  return rt::newList(
      {listOf({0, 1, 0, 1, 0, 1, 0, 1, 0}), 0, listOf({0, 0, 0, 0}), rt::newList({}), 0, 0});
}

rt::TablePtr Ritual::skipped(bool decoyPicked) {
  return rt::newList({1, 1, listOf({1, 1, 1, decoyPicked ? 1 : 0}), listOf({3, 2, 1}), 1, 1});
}

// Each tile clicked once turns itself and its neighbours; clicking it twice undoes it, so the
// clicks that solve a layout are the one subset of tiles whose turns leave every tile face up.
std::vector<int> solution(const Ritual& r) {
  // Bit n - 1 of `set` stands for a click on tile n. Being a neighbour works both ways, so the
  // tiles that turn n are n itself and nearTiles(n). The layout from fresh() has 2, 4, 6 and 8 up
  // and needs all nine clicks (set 511): a corner turns 3 times, an edge 4, the centre 5.
  for (int set = 0; set < (1 << kTiles); ++set) {
    bool allUp = true;
    for (int n = 1; n <= kTiles && allUp; ++n) {
      int up = r.tileUp(n);
      if (set & (1 << (n - 1))) up ^= 1;
      for (int m : nearTiles(n))
        if (set & (1 << (m - 1))) up ^= 1;
      allUp = up == 1;
    }
    if (!allUp) continue;
    std::vector<int> clicks;
    for (int n = 1; n <= kTiles; ++n)
      if (set & (1 << (n - 1))) clicks.push_back(n);
    return clicks;
  }
  return {};
}

}  // namespace qv::level3::lvl3ritual
