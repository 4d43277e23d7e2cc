/*
 * Holds the two boards as constant tables and answers questions about a set of stone positions
 * without touching the scene. A caller turns the saved state into positions, then asks which tips
 * meet holes, whether the arrangement is solved, or where a drop ends up. A snap places a stone so
 * that its point coincides with the partner point, and the line and solved checks build on that by
 * comparing exactly. Nothing is remembered between calls except the finish list, which is built
 * once.
 */
#include "levels/level3/mg_deactivation/boards.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qv::level3::deactivation {

namespace {

// Tips, holes and solved offsets have to agree to the pixel, so changing one number means changing
// its partners. Stone 2, solved at (-338, 197), puts its tip (87, -220) at (-251, -23) from stone
// 1; stone 6 at (-259, -49) has its hole (8, 26) on that same point.
const Board kBoard1{
    .stones =
        {
            {{739, 71}, {{{-40, 99}, {-65, 188}}}, {{-25, -14}, {28, 17}}},
            {{466, 393}, {{{39, -129}, {87, -220}}}, {{33, -3}, {-21, 21}}},
            {{378, 242}, {{{-116, 2}, {-204, -8}}}, {{36, -14}, {-14, -37}}},
            {{595, 328}, {{{9, -105}, {11, -171}}, {{182, 12}, {351, -3}}}, {}},
            {{132, 372}, {{{15, -180}, {30, -315}}}, {{-17, 54}}},
            {{318, 469}, {{{85, 128}, {144, 214}}, {{134, 11}, {234, 35}}}, {{8, 26}}},
        },
    .solved = {{0, 0}, {-338, 197}, {-101, 202}, {-370, 389}, {-2, 332}, {-259, -49}},
};

// The same fit on nine stones: stone 1's tip (-212, -196) meets stone 9's hole, (-255, -228) plus
// (43, 32).
const Board kBoard2{
    .stones =
        {
            {{540, 308}, {{{-113, -111}, {-212, -196}}}, {{-17, 22}, {29, 2}}},
            {{819, 189}, {{{-115, 53}, {-202, 93}}, {{-69, 157}, {-128, 280}}}, {{-32, -16}}},
            {{610, 419}, {{{49, 122}, {71, 199}}}, {{-34, -24}, {26, -9}}},
            {{494, 67}, {{{87, 84}, {151, 142}}}, {{8, -37}}},
            {{757, 83}, {{{-123, -23}, {-209, -66}}}, {{6, -28}, {-23, -7}}},
            {{278, 312}, {{{108, 27}, {180, 52}}}, {{-30, -8}}},
            {{78, 442}, {{{102, -12}, {175, 4}}, {{83, 87}, {155, 158}}}, {{-34, -19}}},
            {{318, 486}, {{{91, -68}, {161, -116}}}, {{-38, -23}}},
            {{180, 130}, {{{104, -68}, {176, -111}}, {{-66, 86}, {-104, 164}}}, {{43, 32}}},
        },
    .solved = {{0, 0},
               {372, -240},
               {144, -138},
               {-367, -27},
               {238, 68},
               {160, -308},
               {-45, -320},
               {-178, 138},
               {-255, -228}},
};

pf::Vec2 plus(pf::Vec2 a, pf::Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}

pf::Vec2 minus(pf::Vec2 a, pf::Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}

// The reach is a square with its edge included, not a circle: with d = 20, points 20 apart on both
// axes still match.
bool within(pf::Vec2 a, pf::Vec2 b, double d) {
  return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d;
}

pf::Vec2 positionOf(int b, const Positions& at, std::size_t i) {
  return i < at.size() ? at[i] : geometry(b).stones[i].start;
}

// The first fitting pair of the pass: each own point in slot order, against each stone in number
// order and each of its points in slot order.
std::optional<pf::Vec2> firstFit(pf::Vec2 pointer, const std::vector<pf::Vec2>& own, int b,
                                 const Positions& saved, bool againstHoles) {
  const Board& g = geometry(b);
  for (const pf::Vec2& mine : own) {
    const pf::Vec2 dropped = plus(pointer, mine);
    for (std::size_t m = 0; m < g.stones.size(); ++m) {
      const pf::Vec2 base = positionOf(b, saved, m);
      std::vector<pf::Vec2> theirs;
      if (againstHoles) {
        theirs = g.stones[m].holes;
      } else {
        for (const Line& l : g.stones[m].lines) theirs.push_back(l.tip);
      }
      for (const pf::Vec2& other : theirs) {
        const pf::Vec2 point = plus(base, other);
        // The result is the stone's position, not the point's. With stone 6 of board 1 at (441,
        // 81), its hole is at (449, 107); stone 2 dropped at (370, 320) has its tip at (457, 100),
        // 8 and 7 off, so this pair sends it to (362, 327). The first fit wins even if a later one
        // is nearer.
        if (within(dropped, point, kSnap)) return minus(point, mine);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

const Board& geometry(int b) {
  return b == 2 ? kBoard2 : kBoard1;
}

const std::vector<pf::Vec2>& finishPositions() {
  static const std::vector<pf::Vec2> finish = [] {
    std::vector<pf::Vec2> out;
    for (const pf::Vec2& offset : kBoard2.solved) out.push_back(plus({462, 379}, offset));
    return out;
  }();
  return finish;
}

std::vector<pf::Vec2> startPositions(int b) {
  std::vector<pf::Vec2> out;
  for (const Stone& s : geometry(b).stones) out.push_back(s.start);
  return out;
}

int savedBoard(const rt::TablePtr& state) {
  return state && state->get(2).num(1) == 2 ? 2 : 1;
}

Positions savedPositions(const rt::TablePtr& state) {
  // The starts fill the list first, so its length matches the board, and a stone with an
  // unreadable x or y keeps its whole start rather than a mix of the two.
  Positions out = startPositions(savedBoard(state));
  auto lists = state ? state->get(1).table() : nullptr;
  auto xs = lists ? lists->get(1).table() : nullptr;
  auto ys = lists ? lists->get(2).table() : nullptr;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const rt::Value x = xs ? xs->get(static_cast<double>(i + 1)) : rt::Value();
    const rt::Value y = ys ? ys->get(static_cast<double>(i + 1)) : rt::Value();
    if (x.isNumber() && y.isNumber() && std::isfinite(x.num()) && std::isfinite(y.num()))
      out[i] = {x.num(), y.num()};
  }
  return out;
}

std::vector<std::vector<bool>> connections(int b, const Positions& at) {
  const Board& g = geometry(b);
  std::vector<pf::Vec2> holes;
  for (std::size_t m = 0; m < g.stones.size(); ++m)
    for (const pf::Vec2& h : g.stones[m].holes) holes.push_back(plus(positionOf(b, at, m), h));
  std::vector<std::vector<bool>> out;
  for (std::size_t a = 0; a < g.stones.size(); ++a) {
    std::vector<bool> lit;
    for (const Line& l : g.stones[a].lines) {
      const pf::Vec2 tip = plus(positionOf(b, at, a), l.tip);
      // Equality, not nearness: a tip one pixel off its hole stays dark.
      lit.push_back(std::find(holes.begin(), holes.end(), tip) != holes.end());
    }
    out.push_back(std::move(lit));
  }
  return out;
}

bool solved(int b, const Positions& at) {
  const Board& g = geometry(b);
  const pf::Vec2 first = positionOf(b, at, 0);
  // Stone 1 is the reference, so the arrangement counts wherever it stands: with stone 1 at (700,
  // 130), stone 2 of board 1 must be at (362, 327).
  for (std::size_t n = 1; n < g.stones.size(); ++n)
    if (!(minus(positionOf(b, at, n), first) == g.solved[n])) return false;
  return true;
}

Drop drop(int b, int n, pf::Vec2 pointer, pf::Vec2 dragged, const Positions& saved) {
  const Board& g = geometry(b);
  const std::size_t self = static_cast<std::size_t>(std::clamp(n, 1, int(g.stones.size())) - 1);
  Drop out;
  // The stone's own saved place is left out, or a short move would count as crowded by itself.
  for (std::size_t m = 0; m < g.stones.size(); ++m)
    if (m != self && within(pointer, positionOf(b, saved, m), kCrowding)) out.crowded = true;
  const pf::Vec2 clamped{std::clamp(pointer.x, kFieldLeft, kFieldRight),
                         std::clamp(pointer.y, kFieldTop, kFieldBottom)};
  out.outside = !(clamped == pointer);
  // Leaving the field outranks crowding: a drop at (1040, 300) is set at (1000, 300) without a
  // snap, even beside another stone.
  if (out.outside) {
    out.at = clamped;
    return out;
  }
  if (out.crowded) {
    out.at = dragged;
    return out;
  }
  const Stone& stone = g.stones[self];
  std::vector<pf::Vec2> tips;
  for (const Line& l : stone.lines) tips.push_back(l.tip);
  // The stone's tips look for holes first; its own holes are tried against tips when no tip fits.
  auto hit = firstFit(pointer, tips, b, saved, true);
  if (!hit) hit = firstFit(pointer, stone.holes, b, saved, false);
  out.snapped = hit.has_value();
  out.at = hit.value_or(pointer);
  return out;
}

}  // namespace qv::level3::deactivation
