// In the trap, the plateau's hidden-object scene: Ridezov's line once, his bag dropped on the
// scene to open it, then twelve items (two of them on a note screen opened over the scene), and
// two stages of four stone pairs matched among decoys; the second rope ends it and the player
// returns to the plateau.
#pragma once

#include <array>
#include <string>

#include "levels/common/ho_frame/ho_frame.h"
#include "levels/common/room_kit/room_kit.h"
#include "shared/solvers.h"

namespace qv::level3::intrap {

inline constexpr const char* kModule = "ho_intrap";
inline constexpr const char* kExitRoom = "rm_plateau";
inline constexpr const char* kEntryGate = "gho_plateau_intrap";
inline constexpr const char* kExitGate = "grm_intrap_plateau";
inline constexpr const char* kBag = "inv_lvl3ridezovsbag";
inline constexpr const char* kBagUse = "use_lvl3ridezovsbag";
inline constexpr const char* kBagPlace = "obj_intrap_use_lvl3ridezovsbag";
inline constexpr const char* kOpening = "opn_intrap";
inline constexpr const char* kNote = "obj_intrap_note_1";
inline constexpr const char* kSmallNote = "obj_intrap_note_small_1";

// The items by screen: the note's two, then the scene's ten.
inline constexpr std::array<const char*, 2> kNoteItems = {"snake", "cactus"};
inline constexpr std::array<const char*, 10> kSceneItems = {
    "chocolate", "compass", "pen", "gps", "hammer", "carbiner", "hook", "stakes", "rope", "key"};
// Stage 1's tasks in panel order: a task's line is its place here.
inline constexpr std::array<const char*, 12> kStage1Tasks = {
    "chocolate", "snake", "compass", "pen",  "hammer", "gps",
    "carbiner",  "hook",  "key",     "rope", "cactus", "stakes"};
inline constexpr int kPairs = 8;
inline constexpr int kDecoys = 8;

std::string itemPicture(const std::string& item);
std::string marker(const std::string& item);
std::string pairStone(int pair, int num);
std::string decoy(int d);
std::string pairObject(int pair);

hoframe::Config config();
// The scene's own events: the bag's use and the opening.
kit::RoomDecl declaration();

// The bag onto its place, then in each stone stage the first unmatched pair's two stones.
solve::Solver solver();

}  // namespace qv::level3::intrap
