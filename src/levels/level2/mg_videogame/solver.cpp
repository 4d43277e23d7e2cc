// The video game as a player plays it by one plan: the start window's control, the red
// fighter, then a punch each time the buttons come back.
#include "levels/level2/level2_solvers.h"
#include "levels/level2/mg_videogame/mg_videogame.h"

namespace qv::level2::videogame {

namespace {

// Shorter than any of the duel's own steps, so no chance to punch is missed for long.
constexpr double kWatch = 0.1;

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    for (const std::string& control :
         {std::string(kStartControl), chooseControl(1), button(kPunch)})
      if (solve::takesInput(ctx, control)) return {solve::click(control), solve::wait(kWatch)};
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level2::videogame
