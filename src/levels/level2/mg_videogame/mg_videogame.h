// The video game of the lounge: an arcade duel of two robots. The player picks one fighter and
// steers it with three buttons (punch, shield, power punch) against an automatic opponent; a
// won duel, a lost one and a skip all end the game, and so the story goes on either way.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level2::videogame {

inline constexpr const char* kModule = "mg_videogame";
inline constexpr const char* kExitRoom = "rm_lounge";
inline constexpr const char* kEntryGate = "gmg_lounge_videogame";
inline constexpr const char* kExitGate = "grm_videogame_lounge";

inline constexpr int kHpMax = 14;
// The duel states of a fighter.
enum State { kIdle = 1, kPunching = 2, kShielding = 3, kCharging = 4 };
// The buttons, and the moves they start.
enum Button { kPunch = 1, kShield = 2, kPowerPunch = 3 };
// The saved result.
enum Result { kUndecided = 0, kWon = 1, kLost = 2, kSkipped = 3 };

inline constexpr const char* kStartWindow = "obj_videogame_start_window";
inline constexpr const char* kStartControl = "obj_videogame_start_control";
inline constexpr const char* kChooseWindow = "obj_videogame_choose_window";
inline constexpr const char* kButtons = "obj_videogame_buttons";
inline constexpr const char* kHp = "obj_videogame_hp";
inline constexpr const char* kCatcher = "obj_videogame_transparent";

// Scene objects by fighter (1 red, 2 green) and by number.
std::string robot(int fighter);
std::string icon(int fighter);
std::string intro(int fighter);
std::string introSequence(int fighter);
std::string chooseControl(int fighter);
std::string pip(int fighter, int n);
std::string button(int num);
std::string focus(int num);

// The opponent's decision, by the player's state as it is taken (`row`): the delay before the
// move (none on an idle player, on a punching one by the opponent's hit points, on a charging
// one the draw itself), and the move, from the player's state and hit points as the delay ends.
// `draw` is the decision's one random draw: 1 or 2 on an idle player, 1 to 3 on a charging one.
double counterDelay(int row, int enemyHp, int draw);
int counterMove(int row, int playerStateThen, int playerHpThen, int draw);

// The game on the minigame frame: its event and won parts, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// On the running clock, by one fixed plan: the start, the red fighter, and a punch whenever the
// buttons take one; the duel may be lost, which ends the game as well.
solve::Solver solver();

}  // namespace qv::level2::videogame
