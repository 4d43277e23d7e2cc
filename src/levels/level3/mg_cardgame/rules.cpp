#include "levels/level3/mg_cardgame/rules.h"

#include <algorithm>
#include <cmath>

namespace qv::level3::cardgame {

namespace {

// A side record's two lists.
constexpr int kHand = 1;
constexpr int kTable = 2;

// Play never piles more than four of a dealt kind (before the fourth is traded) or more than
// three spheres; a saved count above that reads as the most play leaves, so a broken profile
// never makes the drawing loop over a huge pile.
int mostOf(int kind) {
  return kind == kSphere ? kWinSpheres : 4;
}

// A saved whole number, or `fallback` for anything else.
int wholeOr(const rt::Value& v, int fallback) {
  if (!v.isNumber()) return fallback;
  const double d = v.num();
  if (!std::isfinite(d) || std::floor(d) != d) return fallback;
  return static_cast<int>(std::clamp(d, -1e6, 1e6));
}

bool validSide(int side) {
  return side == kPlayer || side == kGuardian;
}
bool validSlot(int slot) {
  return slot >= 1 && slot <= kSlots;
}
bool validKind(int kind) {
  return kind >= kTree && kind <= kSphere;
}
bool dealt(int kind) {
  return kind >= kTree && kind <= kScroll;
}

bool holdsOneOfEach(const Board& b, int side) {
  for (int k = kTree; k <= kScroll; ++k)
    if (b.count(side, k) < 1) return false;
  return true;
}

// Burns by a pile of exactly three: the other side must hold some of its kind.
bool threeBurns(const Board& b, int side, int kind) {
  return dealt(kind) && b.count(side, kind) == 3 && b.count(other(side), kind) >= 1;
}

bool filled(const Board& b, Slot s) {
  return b.hand(s.side, s.slot) != kEmpty;
}

}  // namespace

rt::TablePtr Board::newGame() {
  auto side = [] { return rt::newList({rt::newList({0, 0}), rt::newList({0, 0, 0, 0})}); };
  return rt::newList({side(), side()});
}

rt::Value Board::part(int side, int which) const {
  if (!state_ || !validSide(side)) return {};
  return state_->get(side).get(which);
}

rt::TablePtr Board::ensurePart(int side, int which) {
  auto proper = [](const rt::TablePtr& t, std::size_t length) {
    return t && t->length() == length && t->size() == length;
  };
  auto readHand = [this](int s) { return rt::newList({hand(s, 1), hand(s, 2)}); };
  auto readTable = [this](int s) {
    return rt::newList({count(s, kTree), count(s, kAmulet), count(s, kScroll), count(s, kSphere)});
  };
  // The sides before this one first, so that the board stays a list of two records.
  for (int s = kPlayer; s <= side; ++s)
    if (!proper(state_->get(s).table(), 2))
      state_->set(s, rt::newList({readHand(s), readTable(s)}));
  auto record = state_->get(side).table();
  auto part = record->get(which).table();
  if (proper(part, which == kHand ? kSlots : kKinds)) return part;
  part = which == kHand ? readHand(side) : readTable(side);
  record->set(which, part);
  return part;
}

int Board::hand(int side, int slot) const {
  if (!validSlot(slot)) return kEmpty;
  const int kind = wholeOr(part(side, kHand).get(slot), kEmpty);
  return dealt(kind) ? kind : kEmpty;
}

void Board::setHand(int side, int slot, int kind) {
  if (!state_ || !validSide(side) || !validSlot(slot)) return;
  ensurePart(side, kHand)->set(slot, dealt(kind) ? kind : kEmpty);
}

int Board::count(int side, int kind) const {
  if (!validKind(kind)) return 0;
  return std::clamp(wholeOr(part(side, kTable).get(kind), 0), 0, mostOf(kind));
}

void Board::setCount(int side, int kind, int n) {
  if (!state_ || !validSide(side) || !validKind(kind)) return;
  ensurePart(side, kTable)->set(kind, std::clamp(n, 0, mostOf(kind)));
}

int Board::emptySlots(int side) const {
  int n = 0;
  for (int s = 1; s <= kSlots; ++s) n += hand(side, s) == kEmpty ? 1 : 0;
  return n;
}

bool Board::intact() const {
  auto list = [](const rt::Value& v, std::size_t length) {
    auto t = v.table();
    return t && t->length() == length && t->size() == length;
  };
  if (!list(rt::Value(state_), 2)) return false;
  for (int side : {kPlayer, kGuardian}) {
    if (!list(state_->get(side), 2) || !list(part(side, kHand), kSlots) ||
        !list(part(side, kTable), kKinds))
      return false;
    for (int slot = 1; slot <= kSlots; ++slot)
      if (wholeOr(part(side, kHand).get(slot), -1) != hand(side, slot)) return false;
    for (int kind = kTree; kind <= kSphere; ++kind)
      if (wholeOr(part(side, kTable).get(kind), -1) != count(side, kind)) return false;
  }
  return true;
}

Outcome ruleTest(const Board& b, int side, int laid) {
  if (!validSide(side)) return {};
  const int o = other(side);
  if (holdsOneOfEach(b, side) && b.count(o, kSphere) >= 1) return {Action::kTake, kEmpty};
  if (threeBurns(b, side, laid)) return {Action::kBurn, laid};
  if (dealt(laid) && b.count(side, laid) == 4) return {Action::kTrade, laid};
  for (int k = kTree; k <= kScroll; ++k)
    if (threeBurns(b, side, k)) return {Action::kBurn, k};
  return {};
}

Laid layCard(Board& b, int side, int slot) {
  const int kind = b.hand(side, slot);
  if (kind == kEmpty) return {};
  b.setHand(side, slot, kEmpty);
  const int n = b.count(side, kind) + 1;
  b.setCount(side, kind, n);
  return {kind, b.count(side, kind)};
}

void burn(Board& b, int winner, int kind) {
  if (validSide(winner) && dealt(kind)) b.setCount(other(winner), kind, 0);
}

int take(Board& b, int winner) {
  if (!validSide(winner)) return 0;
  for (int k = kTree; k <= kScroll; ++k) b.setCount(winner, k, b.count(winner, k) - 1);
  const int loser = other(winner);
  b.setCount(loser, kSphere, b.count(loser, kSphere) - 1);
  b.setCount(winner, kSphere, b.count(winner, kSphere) + 1);
  return b.count(winner, kSphere);
}

int trade(Board& b, int side, int kind) {
  if (!validSide(side) || !dealt(kind)) return 0;
  b.setCount(side, kind, b.count(side, kind) - 4);
  b.setCount(side, kSphere, b.count(side, kSphere) + 1);
  return b.count(side, kSphere);
}

void apply(Board& b, int side, const Outcome& o) {
  switch (o.action) {
    case Action::kTake:
      take(b, side);
      break;
    case Action::kBurn:
      burn(b, side, o.kind);
      break;
    case Action::kTrade:
      trade(b, side, o.kind);
      break;
    case Action::kNone:
      break;
  }
}

Step stepAfter(const Board& b, int side, Action a) {
  if (side == kPlayer) return Step::kGuardianMoves;
  const bool sphereWon = a == Action::kTake || a == Action::kTrade;
  return sphereWon && b.count(kGuardian, kSphere) >= kWinSpheres ? Step::kWinTest : Step::kRefill;
}

Move guardianMove(const Board& b) {
  if (b.count(kPlayer, kSphere) >= kWinSpheres) return Move::kThreeSpheres;
  if (b.count(kGuardian, kSphere) >= kWinSpheres) return Move::kWinTest;
  return Move::kLay;
}

int guardianSlot(const Board& b) {
  const int first = b.hand(kGuardian, 1), second = b.hand(kGuardian, 2);
  if (b.count(kPlayer, kSphere) >= 1) {
    int missing[kDealtKinds] = {}, n = 0;
    for (int k = kTree; k <= kScroll; ++k)
      if (b.count(kGuardian, k) == 0) missing[n++] = k;
    if (n == 1) {
      if (first == missing[0]) return 1;
      if (second == missing[0]) return 2;
    } else if (n == 2 && second != kEmpty && (second == missing[0] || second == missing[1])) {
      return 2;
    }
  }
  for (int s = 1; s <= kSlots; ++s) {
    const int kind = b.hand(kGuardian, s);
    if (kind != kEmpty && b.count(kGuardian, kind) >= 2) return s;
  }
  if (first != kEmpty) return 1;
  return second != kEmpty ? 2 : 0;
}

Result winTest(const Board& b) {
  if (b.count(kPlayer, kSphere) >= kWinSpheres) return Result::kPlayerWins;
  if (b.count(kGuardian, kSphere) >= kWinSpheres) return Result::kGuardianWins;
  return Result::kPlaying;
}

Entry whoMoves(const Board& b) {
  const int player = b.emptySlots(kPlayer), guardian = b.emptySlots(kGuardian);
  if (player > 0 && guardian == 0) return Entry::kGuardianMoves;
  if (guardian > 0 && (player == 0 || player == guardian)) return Entry::kDeal;
  if (player > 0 && guardian > 0) return Entry::kFill;
  return Entry::kWinTest;
}

std::optional<Slot> firstDeal(const Board& b) {
  for (int side : {kPlayer, kGuardian})
    for (int slot = 1; slot <= kSlots; ++slot)
      if (b.hand(side, slot) == kEmpty) return Slot{side, slot};
  return std::nullopt;
}

std::optional<Slot> nextDeal(const Board& b, Slot dealt) {
  Slot next{};
  if (dealt.side == kPlayer) {
    next = {kGuardian, filled(b, {kGuardian, 1}) ? 2 : 1};
  } else {
    next = {kPlayer, dealt.slot + 1};
    if (next.slot == 2 && filled(b, next)) next.slot = 1;
  }
  if (!validSlot(next.slot) || filled(b, next)) return std::nullopt;
  return next;
}

}  // namespace qv::level3::cardgame
