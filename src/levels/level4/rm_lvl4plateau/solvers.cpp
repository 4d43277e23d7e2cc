// The fallen tree and the order exit as a player solves them, from the puzzles' own tables, the
// saved boards and what is on screen: the arrow that moves, and where it stands.
#include <cmath>

#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"

namespace qv::level4::plateau {

namespace {

// How far inside a target's window a watching player clicks, leaving room for the arrow's move
// before the click lands; and how long the player watches between looks.
constexpr double kMargin = 12;
constexpr double kWatch = 0.05;

bool uncut(const rt::TablePtr& board, int target) {
  return board->get(target).num(0) != 1;
}

// A stop saves nothing until the second arrow's: the player watches on after each click.
solve::Moves stop() {
  return {solve::click(kClickArea), solve::wait(kWatch)};
}

}  // namespace

solve::Solver fallenTreeSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kTreeWin);
    // A closed zone (a fresh game keeps it in the room, faded out) has no arrows to watch.
    if (!board || !solve::inView(ctx, kPanel) ||
        ctx.pf.scene.getProp(kPanel, prop::opacity).num(0) < 1)
      return {};
    const bool first = ctx.pf.anim.running(arrow(1), pf::Channel::X);
    const bool second = ctx.pf.anim.running(arrow(2), pf::Channel::Y);
    if (!solve::reachable(ctx, kClickArea) || (!first && !second)) return {solve::wait(kWatch)};
    const double x = ctx.pf.scene.getProp(arrow(1), prop::x).num(0);
    const double y = ctx.pf.scene.getProp(arrow(2), prop::y).num(0);
    bool aimed = false;  // arrow 1 stands in the window of a target left
    for (int i = 1; i <= kTargets; ++i) {
      if (!uncut(board, i)) continue;
      const double tx = kTargetPos[i - 1][0], ty = kTargetPos[i - 1][1];
      if (first && std::abs(x - tx) < kMargin) return stop();
      if (second && std::abs(x - tx) < kTolerance) {
        aimed = true;
        if (std::abs(y - ty) < kMargin) return stop();
      }
    }
    // Arrow 1 was stopped off every target left (a stop kept from an earlier visit): the miss
    // brings both arrows home.
    if (second && !aimed) return stop();
    return {solve::wait(kWatch)};
  };
}

solve::Solver orderExitSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kExitWin);
    if (!board) return {};
    for (int i = 1; i <= kLines; ++i)
      if (board->get(i).num(0) != 1)
        return solve::reachable(ctx, lineClick(i)) ? solve::Moves{solve::click(lineClick(i))}
                                                   : solve::Moves{};
    return {};
  };
}

}  // namespace qv::level4::plateau
