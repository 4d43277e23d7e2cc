// The room switch and the zoom zones, one row per module: asset path, name, register function.
#include "shared/modules.h"

namespace qv {

ModuleRegister registerRoom, registerSubroom;

namespace {

const ModuleRow kModules[] = {
    {"assets/shared/mod_room", "room", registerRoom},
    {"assets/shared/mod_subroom", "subroom", registerSubroom},
};

}  // namespace

std::span<const ModuleRow> sharedModules() {
  return kModules;
}

}  // namespace qv
