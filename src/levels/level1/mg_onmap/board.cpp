/*
 * Holds the map as fixed tables and answers questions about a path over it: which tiles may come
 * next, whether the path must be wiped, where its strokes lie and how it is saved. The functions
 * keep nothing between calls, so a changed Model counts only once writeState() has stored it.
 * readState() goes the other way and returns a path with at least the start tile in it; offered(),
 * mustWipe() and atGoal() read the last tile unchecked and need that.
 */
#include "levels/level1/mg_onmap/board.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace qv::level1::onmap {

namespace {

// Rows down, columns across.
constexpr std::array<std::array<int, kColumns>, kRows> kSymbolsAt{{
    {6, 5, 6, 2, 6, 6, 6, 4, 6, 3},
    {6, 2, 6, 1, 5, 6, 2, 6, 6, 4},
    {1, 6, 4, 0, 1, 2, 3, 4, 5, 1},
    {5, 4, 3, 1, 2, 5, 4, 5, 1, 2},
    {6, 1, 2, 6, 6, 1, 2, 1, 2, 6},
    {1, 5, 6, 1, 5, 4, 3, 2, 6, 4},
    {5, 4, 3, 2, 1, 6, 6, 5, 3, 5},
}};
constexpr std::array<double, kColumns> kCentreX{112, 190, 269, 346, 423, 501, 579, 657, 735, 813};
constexpr std::array<double, kRows> kCentreY{77, 157, 235, 313, 391, 470, 548};
constexpr std::array<double, kSymbols> kMarkerY{79, 157, 236, 315, 394};

// The steps must follow the symbols in kSymbolsAt: (5,3) is 1, (6,3) is 2, (7,3) is 3, (8,3) is 4,
// (8,4) is 5, and (8,5) is 1 again. With fewer than 21 entries the array would end in {0, 0}
// tiles, which are off the board.
constexpr std::array<Tile, 21> kSkipped{{{4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {8, 4}, {8, 5},
                                         {8, 6}, {7, 6}, {6, 6}, {5, 6}, {5, 7}, {4, 7}, {3, 7},
                                         {2, 7}, {2, 6}, {2, 5}, {3, 5}, {3, 4}, {2, 4}, {1, 4}}};

constexpr double kUpright = 1.57;

// Zero would wrap round to a huge index, so callers check onBoard() or clamp first.
std::size_t at(int oneBased) {
  return static_cast<std::size_t>(oneBased) - 1;
}

// Half the difference rounded up, from the smaller of the two.
double between(double a, double b) {
  // Centres 269 and 346 are 77 apart: half is 38.5, rounded up to 39, so the stroke lies at 308.
  // Equal coordinates give that coordinate back.
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  const double half = (hi - lo) / 2;
  const double whole = static_cast<double>(static_cast<long long>(half));
  return lo + (half > whole ? whole + 1 : whole);
}

// A whole number in the field, or nothing.
std::optional<int> wholeAt(const rt::Table& t, double key) {
  const rt::Value v = t.get(key);
  if (!v.isNumber()) return std::nullopt;
  // NaN fails both range comparisons, and the negated test below then turns it away.
  const double n = v.num();
  // Far outside the board is no tile either, and never reaches the cast.
  if (!(n >= -1000 && n <= 1000) || n != std::floor(n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

bool onBoard(Tile t) {
  return t.x >= 1 && t.x <= kColumns && t.y >= 1 && t.y <= kRows;
}

int symbolAt(Tile t) {
  return onBoard(t) ? kSymbolsAt[at(t.y)][at(t.x)] : -1;
}

pf::Vec2 centre(Tile t) {
  return onBoard(t) ? pf::Vec2{kCentreX[at(t.x)], kCentreY[at(t.y)]} : pf::Vec2{};
}

double markerY(int symbol) {
  return kMarkerY[at(std::clamp(symbol, 1, kSymbols))];
}

int following(int symbol) {
  return symbol >= kSymbols ? 1 : symbol + 1;
}

int preceding(int symbol) {
  return symbol <= 1 ? kSymbols : symbol - 1;
}

bool neighbours(Tile a, Tile b) {
  return (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1)) ||
         (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1));
}

pf::Vec2 strokePlace(Tile a, Tile b) {
  const pf::Vec2 ca = centre(a);
  const pf::Vec2 cb = centre(b);
  return {between(ca.x, cb.x), between(ca.y, cb.y)};
}

double strokeAngle(Tile a, Tile b) {
  return a.y != b.y ? kUpright : 0;
}

bool Model::holds(Tile t) const {
  return std::find(path.begin(), path.end(), t) != path.end();
}

Model startingModel() {
  return {};
}

std::span<const Tile> skippedPath() {
  return kSkipped;
}

Model skippedModel() {
  return {.next = 1, .path = {kSkipped.begin(), kSkipped.end()}};
}

std::vector<Tile> offered(const Model& m) {
  std::vector<Tile> out;
  if (m.atGoal()) return out;
  const Tile end = m.path.back();
  for (int x = 1; x <= kColumns; ++x)
    for (int y = 1; y <= kRows; ++y) {
      const Tile t{x, y};
      if (neighbours(t, end) && !m.holds(t)) out.push_back(t);
    }
  return out;
}

// The goal ends the game before anything asks, so a path there is never to be wiped.
bool mustWipe(const Model& m) {
  // A won path can end with 5 still expected: the goal carries 5 but preceding(5) is 4, so the
  // last test would wipe it.
  if (m.atGoal()) return false;
  if (offered(m).empty()) return true;
  // A right step moves `next` on, a wrong one leaves it, so the last symbol no longer precedes it.
  // This leans on the table: no two neighbouring tiles share a symbol 1 to 5, and no 5 borders the
  // start.
  return m.path.size() > 1 && symbolAt(m.path.back()) != preceding(m.next);
}

Model readState(const rt::Table& state, std::string& problem) {
  problem.clear();
  Model m;
  // A new Model already holds the start tile; left in, it would make the saved start entry look
  // like a repeat.
  m.path.clear();
  auto path = state.get(2.0).table();
  const std::size_t n = path ? path->length() : 0;
  for (std::size_t i = 1; i <= n; ++i) {
    auto entry = path->get(static_cast<double>(i)).table();
    const auto x = entry ? wholeAt(*entry, 1) : std::nullopt;
    const auto y = entry ? wholeAt(*entry, 2) : std::nullopt;
    const Tile t{x.value_or(0), y.value_or(0)};
    const bool fits = x && y && onBoard(t) &&
                      (m.path.empty() ? t == kStart : neighbours(m.path.back(), t) && !m.holds(t));
    if (!fits) {
      problem = "the path is cut before its entry " + std::to_string(i);
      break;
    }
    m.path.push_back(t);
  }
  if (m.path.empty()) {
    m.path.push_back(kStart);
    if (problem.empty()) problem = "the path is missing";
  }
  const auto next = wholeAt(state, 1);
  if (next && *next >= 1 && *next <= kSymbols) {
    m.next = *next;
  } else {
    // Eight tiles are seven steps: 7 % 5 + 1 expects symbol 3.
    m.next = static_cast<int>((m.path.size() - 1) % kSymbols) + 1;
    problem += std::string(problem.empty() ? "" : "; ") + "the expected symbol is out of range";
  }
  return m;
}

void writeState(const Model& m, rt::Table& state) {
  state.set(1.0, m.next);
  auto path = rt::newTable();
  for (const Tile& t : m.path) {
    auto tile = rt::newTable();
    tile->push(t.x);
    tile->push(t.y);
    path->push(rt::Value(tile));
  }
  state.set(2.0, rt::Value(path));
}

rt::TablePtr newState(const Model& m) {
  auto t = rt::newTable();
  writeState(m, *t);
  return t;
}

}  // namespace qv::level1::onmap
