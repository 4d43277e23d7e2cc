// The transition modules of the room switch and the zoom zones, and the touch developer panel
// (registered for a port that loads it; nothing of the game does), one row per module: asset
// path, name, register function. `common_impl` shares its state with `common` and is composed
// with it by the composition root.
#include "levels/common/modules.h"

namespace qv {

ModuleRegister registerRoomImpl, registerSubroomImpl, registerCheaterIos;

namespace {

const ModuleRow kModules[] = {
    {"assets/levels/common/mod_room_impl", "room_impl", registerRoomImpl},
    {"assets/levels/common/mod_subroom_impl", "subroom_impl", registerSubroomImpl},
    {"assets/levels/common/cheater_ios/mod_cheater_ios", "cheater_ios", registerCheaterIos},
};

}  // namespace

std::span<const ModuleRow> levelsCommonModules() {
  return kModules;
}

}  // namespace qv
