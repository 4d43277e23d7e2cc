// The service door's keypad as a player enters the code: the next digit of the module's own
// code after those entered, once its button takes input. A wrong entry left by someone else is
// completed and cut back by the keypad, after which the code goes on from the kept digits.
#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_party/servicedoor.h"

namespace qv::level2::party {

solve::Solver serviceDoorSolver() {
  return [](Context& ctx) -> solve::Moves {
    auto board = solve::savedBoard(ctx, kServicedoorWin);
    if (!board || board->length() >= static_cast<std::size_t>(kCodeLength)) return {};
    const std::string button = digitButton(kDoorCode[board->length()]);
    if (!solve::takesInput(ctx, button)) return {};
    return {solve::click(button)};
  };
}

}  // namespace qv::level2::party
