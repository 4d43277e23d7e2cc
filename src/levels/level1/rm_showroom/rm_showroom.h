// The showroom: the room's declaration (the twins clue and handkerchief, the necklace, the
// notebook, the two openings), which is also what the chapter's event-list checker reads.
#pragma once

#include "levels/common/room_kit/room_kit.h"
#include "levels/level1/chapter_assets.h"
#include "shared/context.h"

namespace qv::level1::showroom {

inline constexpr const char* kRoom = "rm_showroom";
inline constexpr const char* kDialog = "obj_showroom_dialog_zediza3";
inline constexpr const char* kSandman = "anm_showroom_sandman";
inline constexpr const char* kSceneGate = "gho_showroom_exhibits";
inline constexpr const char* kNotebookPlace = "obj_showroom_use_notebook";
inline constexpr const char* kNecklacePlace = "obj_showroom_use_powernecklace";
inline const std::string kEnv = level1::env("aud_rm_showroom_env");
inline const std::string kEnemyEnv = level1::env("aud_rm_guardsroom_enemy_env");

// The room's six events in the order Init declares them, with the necklace's and the sand
// man's rows.
kit::RoomDecl declaration();

}  // namespace qv::level1::showroom
