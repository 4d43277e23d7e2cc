// The video game as a player plays it by one plan: the start window's control, the red
// fighter, then a punch each time the buttons come back.
#include <string>
#include <utility>

#include "levels/level2/mg_videogame/mg_videogame.h"

namespace qv::level2::videogame {

namespace {

// Shorter than any of the duel's own steps, so no chance to punch is missed for long.
constexpr double kWatch = 0.1;

}  // namespace

solve::Solver solver() {
  return [](Context& ctx) -> solve::Moves {
    // The screens switch their input on the window or group that holds the controls.
    const std::pair<std::string, std::string> screens[] = {{kStartWindow, kStartControl},
                                                           {kChooseWindow, chooseControl(1)},
                                                           {kButtons, button(kPunch)}};
    for (const auto& [holder, control] : screens)
      if (solve::takesInput(ctx, holder) && solve::takesInput(ctx, control))
        return {solve::click(control), solve::wait(kWatch)};
    return {solve::wait(kWatch)};
  };
}

}  // namespace qv::level2::videogame
