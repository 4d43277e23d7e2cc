// The ruins: the room's declaration (the bas-relief, the trap floor and the fountain, their uses,
// takes and touches, the guardian and the car view), the vision of the trap floor, and the
// guardian's conversation that ends with the magic sand held out.
#pragma once

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/vocabulary.h"
#include "shared/context.h"

namespace qv::level4::ruins {

inline constexpr const char* kRoom = "rm_lvl4ruins";
inline constexpr const char* kBasrelief = "zz_lvl4basrelief";
inline constexpr const char* kBasreliefGate = "gzz_lvl4ruins_lvl4basrelief";
inline constexpr const char* kTrap = "zz_lvl4trap";
inline constexpr const char* kTrapGate = "gzz_lvl4ruins_lvl4trap";
inline constexpr const char* kFountain = "zz_lvl4fountain";
inline constexpr const char* kFountainGate = "gzz_lvl4ruins_lvl4fountain";
inline constexpr const char* kGameGate = "gmg_lvl4ruins_passtrap";
inline constexpr const char* kDesert = "rm_lvl4desert";
// The guardian's group: it holds the magic sand out from the conversation's end until the take.
inline constexpr const char* kDialog = "obj_lvl4ruins_dialog_guardian4";
inline constexpr const char* kBody = "anm_lvl4ruins_dialog_guardian4_body";
inline constexpr const char* kSandBody = "anm_lvl4ruins_dialog_guardian4_body_2";
inline constexpr const char* kGuardian = "anm_lvl4ruins_lvl4guardian_1";
inline constexpr const char* kGuardianAfter = "anm_lvl4ruins_lvl4guardian_2";
inline constexpr const char* kCar = "obj_lvl4ruins_in_car";
inline constexpr const char* kDark = "spr_lvl4ruins_dark";
inline constexpr const char* kEnv = "aud_rm_lvl4ruins_env";
inline constexpr const char* kFountainEnv = "aud_zz_lvl4fountain_env";

// The ruins' events in the order its Init writes them, with the zones' ends and the rows.
kit::RoomDecl declaration();

// The vision of the trap floor, once: the click area gone, the ambience faded, the full-screen
// video, then the ruins' ambience and the tension track.
void playVision(Context& ctx);

// The three figurines are in the fountain.
bool fountainStarted(Context& ctx);

// The guardian's conversation: three phrases on the strip, changed only by its continue (no
// lip-sync, no phrase timers).
talk::Config guardianTalk();
// The hand-over that its last continue or its skip leads to: the bag comes into view, then the
// offer is raised.
talk::Ending handOver();

}  // namespace qv::level4::ruins
