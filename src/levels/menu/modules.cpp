// The menu level and its rooms, one row per module: asset path, name, register function. The
// trophy, credits and end rooms are also loaded by every chapter.
#include "levels/menu/modules.h"

namespace qv {

ModuleRegister registerMenu, registerRmIntro, registerRmMenu, registerRmObb;
ModuleRegister registerRmExtra;
ModuleRegister registerRmAchievements, registerRmCollectable, registerRmCollectable2,
    registerRmCredits, registerRmEndroom, registerRmSequel;

namespace {

const ModuleRow kModules[] = {
    {"assets/levels/menu/mod_menu", "menu", registerMenu},
    {"assets/levels/menu/rm_intro/mod_intro", "rm_intro", registerRmIntro},
    {"assets/levels/menu/rm_obb/mod_obb", "rm_obb", registerRmObb},
    {"assets/levels/menu/rm_menu/mod_menu", "rm_menu", registerRmMenu},
    {"assets/levels/menu/rm_extra/mod_extra", "rm_extra", registerRmExtra},
    {"assets/levels/menu/rm_achievements/mod_achievements", "rm_achievements",
     registerRmAchievements},
    {"assets/levels/menu/rm_collectable/mod_collectable", "rm_collectable", registerRmCollectable},
    {"assets/levels/menu/rm_collectable2/mod_collectable2", "rm_collectable2",
     registerRmCollectable2},
    {"assets/levels/menu/rm_credits/mod_credits", "rm_credits", registerRmCredits},
    {"assets/levels/menu/rm_endroom/mod_endroom", "rm_endroom", registerRmEndroom},
    {"assets/levels/menu/rm_sequel/mod_sequel", "rm_sequel", registerRmSequel},
};

}  // namespace

std::span<const ModuleRow> menuModules() {
  return kModules;
}

}  // namespace qv
