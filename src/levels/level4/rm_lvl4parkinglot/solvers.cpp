// The keypad and the sticker case as a player solves them, from the puzzles' own tables and the
// saved boards.
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "shared/calls/subroom.h"

namespace qv::level4::parkinglot {

namespace {

int whole(const rt::TablePtr& t, int i) {
  return static_cast<int>(t->get(rt::Value(i)).num(0));
}

}  // namespace

solve::Solver keypadSolver() {
  return [](Context& ctx) -> solve::Moves {
    // The keys take input in a game resumed in the car park before the door's zone is open, where
    // a press enters nothing: from outside the zone the way there is the hint's gate.
    if (calls::subroom::current(ctx) != rt::Value(kDoor)) return {};
    auto board = solve::savedBoard(ctx, kKeypadWin);
    if (!board || board->length() >= static_cast<std::size_t>(kCodeLength)) return {};
    const std::string key = keyObject(kDoorCode[board->length()]);
    if (!solve::takesInput(ctx, "obj_buildingdoor_minigame") || !solve::takesInput(ctx, key))
      return {};
    return {solve::click(key)};
  };
}

// The lowest sticker out of its slot is clicked, then the one standing in that slot, in one batch:
// a selection alone saves nothing, so a batch that only selected would look like a step that
// changed nothing. A sticker selected before (a visit cut short) is clicked again first unless it
// is one of the two.
solve::Solver stickerCaseSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kCaseWin);
    if (!board || board->length() != static_cast<std::size_t>(kStickers)) return {};
    int misplaced = 0, standing = 0;
    for (int i = 1; i <= kStickers && !misplaced; ++i)
      if (whole(board, i) != i) misplaced = i;
    for (int j = 1; j <= kStickers; ++j)
      if (misplaced && whole(board, j) == misplaced) standing = j;
    if (!misplaced || !standing || !solve::takesInput(ctx, sticker(misplaced))) return {};
    int selected = 0;
    for (int i = 1; i <= kStickers; ++i)
      if (ctx.pf.scene
              .getProp("spr_zedizascar_case_item_" + std::to_string(i) + "_select", prop::opacity)
              .num(0) > 0.5)
        selected = i;
    if (selected == misplaced) return {solve::click(sticker(standing))};
    if (selected == standing) return {solve::click(sticker(misplaced))};
    if (selected)
      return {solve::click(sticker(selected)), solve::click(sticker(misplaced)),
              solve::click(sticker(standing))};
    return {solve::click(sticker(misplaced)), solve::click(sticker(standing))};
  };
}

}  // namespace qv::level4::parkinglot
