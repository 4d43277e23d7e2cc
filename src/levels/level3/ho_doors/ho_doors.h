// The door scene between the ruins and the sanctuary: Zediza hands over a note, then a strip of
// three screens scrolled by two gates holds eight symbols twice each (symbols 1 to 4 in stage 1,
// 5 to 8 in stage 2); the symbols fly onto three doors and the first door opens the way to the
// sanctuary. Symbols on another screen are shown to the hint by markers parked at the gates.
#pragma once

#include <array>

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level3::doors {

inline constexpr int kSymbols = 8;
inline constexpr int kScreens = 3;
inline constexpr int kDoors = 3;

// The strip's x with screen 1, 2 or 3 in view.
inline constexpr std::array<double, kScreens> kBackPos = {1366, 0, -1366};

// Where one copy of a symbol lies: its screen and its place there in view coordinates.
struct Copy {
  int screen;
  double x, y;
};
// Copy 1 and copy 2 of symbols 1 to 8.
inline constexpr std::array<std::array<Copy, 2>, kSymbols> kCopies = {{
    {{{1, 194, 391}, {3, 877, 296}}},
    {{{2, 174, 346}, {3, 176, 450}}},
    {{{2, 876, 380}, {3, 627, 455}}},
    {{{1, 854, 394}, {2, 850, 504}}},
    {{{2, 752, 529}, {3, 207, 593}}},
    {{{1, 567, 294}, {3, 194, 293}}},
    {{{1, 302, 496}, {2, 623, 602}}},
    {{{1, 426, 373}, {3, 863, 473}}},
}};

// The scene on its frame: stem, exit room, stages, sounds, the snapshot's objects and the win's
// effects.
hoframe::Config config();
// The dialogue's hand-over and the note (hint records and parts).
kit::RoomDecl declaration();

// Zediza's note clicked while she holds it out, before the scene shows its task list.
solve::Solver solver();

}  // namespace qv::level3::doors
