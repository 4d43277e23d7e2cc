// The card game of the fire circle: the player against the guardian, two hand cards a side,
// laid on piles by kind until a side holds three spheres. The rules live in rules.h; the module
// plays their answers out on the table with the deal, the flights and the effects.
#pragma once

#include <string>

#include "levels/common/mg_frame/mg_frame.h"
#include "levels/level3/mg_cardgame/rules.h"
#include "platform/types.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level3::cardgame {

inline constexpr const char* kModule = "mg_cardgame";
inline constexpr const char* kEvent = "win_cardgame";
inline constexpr const char* kExitRoom = "rm_firecircle";
inline constexpr const char* kEntryGate = "gmg_firecircle_cardgame";
inline constexpr const char* kExitGate = "grm_cardgame_firecircle";

inline constexpr const char* kTimer = "tmr_cardgame_timer";
inline constexpr const char* kFlight = "obj_cardgame_fly";
inline constexpr const char* kEffects = "obj_cardgame_effects";
inline constexpr const char* kFront = "obj_cardgame_players_up";
inline constexpr const char* kBack = "obj_cardgame_players_down";
inline constexpr const char* kDeckCard = "spr_cardgame_deck_card_fly";
inline constexpr const char* kDust = "anm_cardgame_card_down";
inline constexpr const char* kWinAnimation = "anm_cardgame_win";
inline constexpr const char* kWinSequence = "func_get_card";
inline constexpr pf::Vec2 kDeck{946, 312};

// Scene objects by side, slot and kind.
std::string handCard(int side, int slot);
std::string handGroup(int side);
std::string tableGroup(int side);
// The n-th card of a side's pile of a kind, made the first time a pile needs it.
std::string tableCard(int side, int kind, int n);
std::string burnEffect(int kind);  // kind 4 is the three-sphere effect
std::string changeEffect(int kind);
std::string picture(int kind);

// The table's places, in game-field pixels.
pf::Vec2 pileBase(int side, int kind);
pf::Vec2 pilePlace(int side, int kind, int n);
pf::Vec2 slotPlace(int side, int slot);
double slotAngle(int side, int slot);
pf::Vec2 waypoint(int side);
pf::Vec2 offScreen(int side);

// The game on the minigame frame: its event and won parts, for the chapter's checker.
mgframe::Config config();
kit::RoomDecl declaration();

// The player's rule over the rules: the first hand card whose laying leads to a take, a burn or
// a trade, else the one of the kind the player's table holds most of (slot 1 on a tie); 0 for
// an empty hand.
int playerSlot(const Board& b);
// In the player's turn, the card the rule lays, clicked; else a short wait while the table
// moves.
solve::Solver solver();

}  // namespace qv::level3::cardgame
