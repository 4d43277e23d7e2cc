// The room switch, the zoom zones and the developer panel of cheat builds, one row per module:
// asset path, name, register function.
#include "shared/modules.h"

namespace qv {

ModuleRegister registerRoom, registerSubroom, registerCheater;

namespace {

const ModuleRow kModules[] = {
    {"assets/shared/mod_room", "room", registerRoom},
    {"assets/shared/mod_subroom", "subroom", registerSubroom},
    {"assets/shared/cheater/mod_cheater", "cheater", registerCheater},
};

}  // namespace

std::span<const ModuleRow> sharedModules() {
  return kModules;
}

}  // namespace qv
