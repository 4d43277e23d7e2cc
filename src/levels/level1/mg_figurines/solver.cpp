// Figurines as a player solves it: the module's winning clicks, each on the object whose release
// calls its control.
#include <memory>
#include <string>
#include <string_view>

#include "levels/level1/mg_figurines/board.h"
#include "levels/level1/mg_figurines/mg_figurines.h"

namespace qv::level1::figurines {

namespace {

constexpr const char* kGame = "mg_figurines";

// The object on screen that a control of the minigame's layout answers for: the first that
// takes input whose release calls it.
std::string controlObject(Context& ctx, const Click& c) {
  const std::string code = std::string(kGame) + "." + c.code();
  for (const std::string& o : ctx.pf.scene.lendSubtree(kGame))
    if (ctx.pf.scene.handler(o, pf::PointerEvent::Up).toString() == code &&
        solve::takesInput(ctx, o))
      return o;
  return "";
}

}  // namespace

solve::Solver makeSolver() {
  // The selected hand is not saved, so the solution is followed from the first click on.
  auto next = std::make_shared<std::size_t>(0);
  return [next](Context& ctx) -> solve::Moves {
    const auto saved = solve::savedBoard(ctx, "win_figurines");
    if (!saved || readBoard(*saved) == startingBoard()) *next = 0;
    const auto& clicks = solution();
    solve::Moves moves;
    // A hand's selection changes nothing saved: it goes with the click that uses it.
    for (std::size_t k = *next; k < clicks.size(); ++k) {
      const std::string object = controlObject(ctx, clicks[k]);
      if (object.empty()) return {};
      moves.push_back(solve::click(object));
      if (std::string_view(clicks[k].control) != "ClickHand") {
        *next = k + 1;
        return moves;
      }
    }
    return {};
  };
}

}  // namespace qv::level1::figurines
