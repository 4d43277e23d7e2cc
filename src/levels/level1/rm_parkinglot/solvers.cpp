// The car park's puzzles as a player solves them: the repair works' circuit, the cable scan and
// Arthur's first dialogue.
#include <string>

#include "levels/level1/rm_parkinglot/repairworks.h"
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"
#include "platform/names.h"
#include "shared/calls/subroom.h"

namespace qv::level1::parkinglot {

namespace {

constexpr int kDialogueAreas = 7;
constexpr const char* kScanLayer = "obj_parkinglot_game";
constexpr const char* kCircuitBoard = "obj_repairworks_game";

// The circuit's parts are asked for their input alone, shown or not.
bool takesInput(Context& ctx, const std::string& object) {
  return ctx.pf.scene.exists(object) && ctx.pf.scene.getProp(object, prop::input).truthy();
}

std::string circuitPart(std::size_t k) {
  return "obj_repairworks_part_" + std::to_string(k + 1);
}

}  // namespace

solve::Solver circuitSolver() {
  // Each click turns a part one state on, so the first part away from the solution is clicked
  // until it is there; the gate's click opens the board first.
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, "win_repairworks");
    // The parts keep their input once the board has been open, even after the zone closes it
    // again: only the board's own input says it is open now; until then the gate is the way.
    if (!board || !takesInput(ctx, kCircuitBoard) || !takesInput(ctx, circuitPart(0)) ||
        calls::subroom::current(ctx) != rt::Value("zz_repairworks"))
      return {};
    for (std::size_t k = 0; k < kSolvedBoard.size(); ++k)
      if (board->get(static_cast<double>(k + 1)).integer(-1) != kSolvedBoard[k])
        return {solve::click(circuitPart(k))};
    return {};
  };
}

solve::Solver scanSolver() {
  // The detector's handle lies over its picture: the drag from the picture ends on the place the
  // hint shows, just above the cable.
  return [](Context& ctx) -> solve::Moves {
    if (!ctx.pf.scene.exists(kScanLayer) || !ctx.pf.scene.isShown(kScanLayer)) return {};
    return {solve::drag("spr_parkinglot_researcher", "obj_parkinglot_researcher")};
  };
}

solve::Moves answerDialogue1(Context& ctx) {
  for (int n = 1; n <= kDialogueAreas; ++n) {
    const std::string area = "obj_parkinglot_dialog_arthur1_pic_" + std::to_string(n);
    // The areas cover the whole screen, so whatever lies over one (the input lock while
    // something moves) takes the press instead.
    if (solve::reachable(ctx, area)) return {solve::click(area)};
  }
  return {};
}

}  // namespace qv::level1::parkinglot
