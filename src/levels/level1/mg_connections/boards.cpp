#include "levels/level1/mg_connections/boards.h"

#include <algorithm>
#include <cmath>

namespace qv::level1::connections {

namespace {

const std::array<BoardGeometry, kBoards> kBoardData = {{
    {.pool = {{210, 580},
              {310, 570},
              {410, 580},
              {510, 570},
              {610, 580},
              {710, 570},
              {810, 580},
              {910, 570}},
     .slots = {{{140, 277}, {303, 274}, {228, 425}},
               {{559, 269}, {480, 402}, {642, 402}},
               {{912, 260}, {813, 390}}},
     .solution = {{3, 5, 7}, {1, 4, 6}, {2, 8}}},
    {.pool = {{410, 580}, {510, 570}, {610, 580}, {710, 570}, {810, 580}},
     .slots = {{{88, 282}, {269, 284}, {174, 415}}, {{529, 297}}, {{874, 295}}},
     .solution = {{2, 3, 5}, {1}, {4}}},
    {.pool = {{410, 580}, {510, 570}, {610, 580}, {710, 570}, {810, 580}, {910, 570}},
     .slots = {{{142, 390}, {148, 507}}, {{334, 390}}, {{531, 390}}, {{717, 390}}, {{904, 390}}},
     .solution = {{1, 6}, {4}, {5}, {3}, {2}}},
}};

Placement emptyPlacement(int s) {
  const BoardGeometry& g = board(s);
  Placement p;
  p.column.assign(static_cast<std::size_t>(g.cards()), 0);
  for (const auto& column : g.slots) p.slots.emplace_back(column.size(), 0);
  return p;
}

int intAt(const rt::Table& t, std::size_t i) {
  const rt::Value v = t.get(static_cast<double>(i));
  return v.isNumber() ? static_cast<int>(v.integer(0)) : 0;
}

rt::TablePtr listOf(const std::vector<int>& values) {
  auto t = rt::newTable();
  for (int v : values) t->push(v);
  return t;
}

}  // namespace

std::span<const BoardGeometry> boards() {
  return kBoardData;
}

const BoardGeometry& board(int s) {
  return kBoardData[static_cast<std::size_t>(std::clamp(s, 1, kBoards) - 1)];
}

int BoardGeometry::solutionColumn(int card) const {
  for (std::size_t c = 0; c < solution.size(); ++c)
    if (std::find(solution[c].begin(), solution[c].end(), card) != solution[c].end())
      return static_cast<int>(c) + 1;
  return 0;
}

int Placement::columnHolding(int card) const {
  for (std::size_t c = 0; c < slots.size(); ++c)
    if (std::find(slots[c].begin(), slots[c].end(), card) != slots[c].end())
      return static_cast<int>(c) + 1;
  return 0;
}

int Placement::slotHolding(int card) const {
  for (const auto& column : slots)
    for (std::size_t i = 0; i < column.size(); ++i)
      if (column[i] == card) return static_cast<int>(i) + 1;
  return 0;
}

bool Placement::anyPlaced() const {
  return std::any_of(slots.begin(), slots.end(), [](const std::vector<int>& column) {
    return std::any_of(column.begin(), column.end(), [](int card) { return card != 0; });
  });
}

std::optional<SlotRef> slotNear(int s, pf::Vec2 at) {
  const BoardGeometry& g = board(s);
  for (std::size_t c = 0; c < g.slots.size(); ++c)
    for (std::size_t i = 0; i < g.slots[c].size(); ++i) {
      const pf::Vec2 centre = g.slots[c][i];
      if (std::hypot(at.x - centre.x, at.y - centre.y) <= kReach)
        return SlotRef{static_cast<int>(c) + 1, static_cast<int>(i) + 1};
    }
  return std::nullopt;
}

void poolCard(Placement& p, int card) {
  for (auto& column : p.slots) std::replace(column.begin(), column.end(), card, 0);
  if (card >= 1 && card <= static_cast<int>(p.column.size()))
    p.column[static_cast<std::size_t>(card) - 1] = 0;
}

int placeCard(Placement& p, int card, SlotRef target) {
  if (target.column < 1 || target.column > static_cast<int>(p.slots.size())) return 0;
  auto& column = p.slots[static_cast<std::size_t>(target.column) - 1];
  if (target.slot < 1 || target.slot > static_cast<int>(column.size())) return 0;
  poolCard(p, card);
  int& slot = column[static_cast<std::size_t>(target.slot) - 1];
  const int displaced = slot;
  if (displaced != 0 && displaced <= static_cast<int>(p.column.size()))
    p.column[static_cast<std::size_t>(displaced) - 1] = 0;
  slot = card;
  if (card >= 1 && card <= static_cast<int>(p.column.size()))
    p.column[static_cast<std::size_t>(card) - 1] = target.column;
  return displaced;
}

bool solved(const Placement& p, int s) {
  const BoardGeometry& g = board(s);
  for (int card = 1; card <= g.cards(); ++card)
    if (p.columnHolding(card) != g.solutionColumn(card)) return false;
  return true;
}

Model startingModel() {
  Model m;
  for (int s = 1; s <= kBoards; ++s) m.boards[static_cast<std::size_t>(s) - 1] = emptyPlacement(s);
  m.notes = std::array<int, kBoards>{0, 0, 0};
  return m;
}

Placement solvedPlacement(int s, const Placement& left) {
  const BoardGeometry& g = board(s);
  Placement out = emptyPlacement(s);
  for (std::size_t c = 0; c < g.solution.size(); ++c) {
    const std::vector<int>& wanted = g.solution[c];
    std::vector<int>& slots = out.slots[c];
    auto placed = [&slots](int card) {
      return std::find(slots.begin(), slots.end(), card) != slots.end();
    };
    // The cards already in this, their right column keep their slot.
    if (c < left.slots.size())
      for (std::size_t i = 0; i < slots.size() && i < left.slots[c].size(); ++i) {
        const int card = left.slots[c][i];
        if (card != 0 && g.solutionColumn(card) == static_cast<int>(c) + 1 && !placed(card))
          slots[i] = card;
      }
    // The others take their solved slot where it is free, else the solved slot of the card
    // that kept theirs (the two change places), else the first free one.
    auto solvedSlot = [&wanted](int card) {
      return static_cast<std::size_t>(std::find(wanted.begin(), wanted.end(), card) -
                                      wanted.begin());
    };
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const int card = wanted[i];
      if (placed(card)) continue;
      std::size_t at = i;
      if (slots[at] != 0) at = solvedSlot(slots[at]);
      if (at >= slots.size() || slots[at] != 0)
        at = static_cast<std::size_t>(std::find(slots.begin(), slots.end(), 0) - slots.begin());
      slots[at] = card;
    }
    for (int card : wanted)
      out.column[static_cast<std::size_t>(card) - 1] = static_cast<int>(c) + 1;
  }
  return out;
}

Model solvedModel(const Model& left) {
  Model m;
  for (int s = 1; s <= kBoards; ++s) {
    const auto i = static_cast<std::size_t>(s) - 1;
    m.boards[i] = solvedPlacement(s, left.boards[i]);
  }
  m.current = kBoards;
  return m;
}

Model resetModel(const Model& now) {
  Model m = now;
  m.boards[static_cast<std::size_t>(m.current) - 1] = emptyPlacement(m.current);
  return m;
}

Model readState(const rt::Table& state) {
  Model m = startingModel();
  for (int s = 1; s <= kBoards; ++s) {
    Placement& p = m.boards[static_cast<std::size_t>(s) - 1];
    const int cards = board(s).cards();
    if (auto columns = state.get(static_cast<double>(s)).table())
      for (int card = 1; card <= cards; ++card) {
        const int c = intAt(*columns, static_cast<std::size_t>(card));
        if (c >= 0 && c <= static_cast<int>(p.slots.size()))
          p.column[static_cast<std::size_t>(card) - 1] = c;
      }
    if (auto lists = state.get(static_cast<double>(4 + s)).table())
      for (std::size_t c = 0; c < p.slots.size(); ++c) {
        auto list = lists->get(static_cast<double>(c + 1)).table();
        if (!list) continue;
        for (std::size_t i = 0; i < p.slots[c].size(); ++i) {
          const int card = intAt(*list, i + 1);
          // A card named twice keeps its first slot.
          if (card >= 1 && card <= cards && p.columnHolding(card) == 0) p.slots[c][i] = card;
        }
      }
  }
  const int current = intAt(state, 4);
  m.current = current >= 1 && current <= kBoards ? current : 1;
  if (auto notes = state.get(8.0).table()) {
    for (int s = 1; s <= kBoards; ++s)
      (*m.notes)[static_cast<std::size_t>(s) - 1] =
          intAt(*notes, static_cast<std::size_t>(s)) ? 1 : 0;
  } else {
    m.notes.reset();
  }
  return m;
}

void writeState(const Model& m, rt::Table& state) {
  for (int s = 1; s <= kBoards; ++s) {
    const Placement& p = m.boards[static_cast<std::size_t>(s) - 1];
    state.set(static_cast<double>(s), rt::Value(listOf(p.column)));
    auto lists = rt::newTable();
    for (const auto& column : p.slots) lists->push(rt::Value(listOf(column)));
    state.set(static_cast<double>(4 + s), rt::Value(lists));
  }
  state.set(4.0, m.current);
  if (m.notes)
    state.set(8.0, rt::Value(listOf({(*m.notes)[0], (*m.notes)[1], (*m.notes)[2]})));
  else
    state.set(8.0, rt::Value());
}

rt::TablePtr newState(const Model& m) {
  auto t = rt::newTable();
  writeState(m, *t);
  return t;
}

}  // namespace qv::level1::connections
