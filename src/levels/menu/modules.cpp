// The menu level and its rooms, one row per module: asset path, name, register function. The
// rooms of the extras, trophies, credits and sneak peek join here as they are built; until then
// the menu load logs each as missing and goes on.
#include "levels/menu/modules.h"

namespace qv {

ModuleRegister registerMenu, registerRmIntro, registerRmMenu, registerRmObb;
ModuleRegister registerRmExtra;

namespace {

const ModuleRow kModules[] = {
    {"assets/levels/menu/mod_menu", "menu", registerMenu},
    {"assets/levels/menu/rm_intro/mod_intro", "rm_intro", registerRmIntro},
    {"assets/levels/menu/rm_obb/mod_obb", "rm_obb", registerRmObb},
    {"assets/levels/menu/rm_menu/mod_menu", "rm_menu", registerRmMenu},
    {"assets/levels/menu/rm_extra/mod_extra", "rm_extra", registerRmExtra},
};

}  // namespace

std::span<const ModuleRow> menuModules() {
  return kModules;
}

}  // namespace qv
