// What a person could do where the game stands: every object a click reaches that answers it,
// every draggable thing a drag takes dragged onto every place that takes a drop, each with the
// console line that makes it. The console's `moves` prints them; a player that plays in any
// order draws from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "shared/context.h"

namespace qv::app {

struct PlayMove {
  // "click gzz_cellar_chest", "drag inv_key obj_cellar_use_key"; a click on an object whose
  // centre something else covers presses and releases on a part of it that shows.
  std::vector<std::string> lines;
  std::string object;  // what the move presses first
  std::string onto;    // a drag's drop place, "" for a click
  // The lines joined by " ; ", as the console's `moves` prints them.
  std::string text() const;
  bool operator==(const PlayMove&) const = default;
};

// In the scene tree's order, clicks first, then drags; none while the game's own drag holds an
// object (it goes down where the game says, not where a list could). The places a drag may end
// on are the hint records' and the declared use rows' targets and, for what is dragged in a
// scene or minigame, the places its chapter's solvers name for it.
std::vector<PlayMove> movesHere(Game& game);

// The step the hint search offers where the game stands, as a move of the list: a take or
// click on its target, a use's drag, the gate towards it, the close of a zone or card it lies
// outside, or the hint button for a step elsewhere. None where the hint has nothing here or its
// step is no single move (a minigame's board, a scene's panel).
std::optional<PlayMove> hintedMove(Context& ctx);
// Whether the listed move is that step: it presses the same object and drops it on the same
// place, wherever on the object it presses.
bool sameStep(const PlayMove& listed, const std::optional<PlayMove>& hinted);

}  // namespace qv::app
