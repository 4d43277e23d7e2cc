// Chapter 2: its registration list, its gate table, and the chapter module `level2`, whose
// `Start` runs the chapters' common set-up with chapter 2's data.
#include "levels/level2/level2.h"

#include "levels/common/chapter_start.h"
#include "levels/level2/level2_solvers.h"
#include "levels/level2/level2_tables.h"
#include "shared/module_list.h"

namespace qv {

ModuleRegister registerRmSubway2, registerMgHelping, registerInventory2, registerRmLounge,
    registerRmRidezovsstudy, registerRmIsaacsroom, registerRmRuins, registerHoGettingready,
    registerMgVideogame, registerRmParty, registerHoSnacks, registerHoIsaacsstory,
    registerMgStainedglass, registerRmGalleryhall, registerHoLvl2onmap;

namespace {

// The chapter hands over to the next one from its last room: it has no end room of its own.
const chapter::ChapterSetup kSetup{
    "level2",
    "rm_subway2",
    {"assets/levels/level2/mod_inventory2", "inventory2"},
    {},
    chapter::writeTablesOf<level2::tables>,
};

void registerModLevel2(Context& ctx, const char* assetPath, const char* name) {
  chapter::registerLevelModule(ctx, assetPath, name, kSetup);
}

// One row per module of the chapter: asset path, name, register function. The rooms, scenes
// and minigames join as they are built; until then the level load logs each as missing.
const ModuleRow kModules[] = {
    {"assets/levels/level2/mod_level2", "level2", registerModLevel2},
    {"assets/levels/level2/rm_subway2/mod_subway2", "rm_subway2", registerRmSubway2},
    {"assets/levels/level2/mg_helping/mod_helping", "mg_helping", registerMgHelping},
    {"assets/levels/level2/mod_inventory2", "inventory2", registerInventory2},
    {"assets/levels/level2/rm_lounge/mod_lounge", "rm_lounge", registerRmLounge},
    {"assets/levels/level2/rm_ridezovsstudy/mod_ridezovsstudy", "rm_ridezovsstudy",
     registerRmRidezovsstudy},
    {"assets/levels/level2/rm_isaacsroom/mod_isaacsroom", "rm_isaacsroom", registerRmIsaacsroom},
    {"assets/levels/level2/rm_ruins/mod_ruins", "rm_ruins", registerRmRuins},
    {"assets/levels/level2/ho_gettingready/mod_gettingready", "ho_gettingready",
     registerHoGettingready},
    {"assets/levels/level2/mg_videogame/mod_videogame", "mg_videogame", registerMgVideogame},
    {"assets/levels/level2/rm_party/mod_party", "rm_party", registerRmParty},
    {"assets/levels/level2/ho_snacks/mod_snacks", "ho_snacks", registerHoSnacks},
    {"assets/levels/level2/ho_isaacsstory/mod_isaacsstory", "ho_isaacsstory",
     registerHoIsaacsstory},
    {"assets/levels/level2/mg_stainedglass/mod_stainedglass", "mg_stainedglass",
     registerMgStainedglass},
    {"assets/levels/level2/rm_galleryhall/mod_galleryhall", "rm_galleryhall",
     registerRmGalleryhall},
    {"assets/levels/level2/ho_lvl2onmap/mod_lvl2onmap", "ho_lvl2onmap", registerHoLvl2onmap},
};

// Which gate's highlight glows whenever its room is entered on a touch screen.
const port::GateRow kGates[] = {
    {"ho_gettingready", "grm_gettingready_subway2_focus", 0},
    {"ho_isaacsstory", "grm_isaacsstory_isaacsroom_focus", 0},
    {"ho_lvl2onmap", "grm_lvl2onmap_isaacsroom_focus", 0},
    {"ho_snacks", "grm_snacks_party_focus", 0},
    {"mg_helping", "grm_helping_subway2_focus", 0},
    {"mg_stainedglass", "grm_stainedglass_ridezovsstudy_focus", 0},
    {"mg_videogame", "grm_videogame_lounge_focus", 0},
    {"rm_ridezovsstudy", "grm_ridezovsstudy_galleryhall_focus", 1},
    {"rm_galleryhall", "grm_galleryhall_ridezovsstudy_focus", 0},
    {"rm_galleryhall", "grm_galleryhall_isaacsroom_focus", 0},
    {"rm_galleryhall", "grm_galleryhall_party_focus", 1},
    {"rm_isaacsroom", "grm_isaacsroom_galleryhall_focus", 1},
    {"rm_lounge", "grm_lounge_party_focus", 1},
    {"rm_party", "grm_party_lounge_focus", 0},
    {"rm_party", "grm_party_galleryhall_focus", 0},
};

}  // namespace

std::span<const ModuleRow> level2Modules() {
  return kModules;
}

void registerLevel2(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[2] = kGates;
  addLevel2Solvers(impl.common.solvers);
}

}  // namespace qv
