// Chapter 3: its registration list, its gate table, and the chapter module `level3`, whose
// `Start` runs the chapters' common set-up with chapter 3's data.
#include "levels/level3/level3.h"

#include "levels/common/chapter_start.h"
#include "levels/level3/level3_solvers.h"
#include "levels/level3/level3_tables.h"
#include "shared/module_list.h"

namespace qv {

ModuleRegister registerRmDesert, registerInventory3, registerMgCardgame, registerHoDoors;
ModuleRegister registerMgDeactivation, registerHoIntrap, registerHoTravelnotes,
    registerMgAmuletcharging, registerRmPlateau;
ModuleRegister registerRmCatacombs;
ModuleRegister registerRmSanctuary;
ModuleRegister registerRmLvl3ruins;
ModuleRegister registerRmFirecircle;
ModuleRegister registerMgLvl3ritual;

namespace {

// The story ends in the fire circle: the chapter has no end room of its own.
const chapter::ChapterSetup kSetup{
    "level3",
    "rm_desert",
    {"assets/levels/level3/mod_inventory3", "inventory3"},
    {},
    chapter::writeTablesOf<level3::tables>,
};

void registerModLevel3(Context& ctx, const char* assetPath, const char* name) {
  chapter::registerLevelModule(ctx, assetPath, name, kSetup);
}

// One row per module of the chapter: asset path, name, register function. The rooms, scenes
// and minigames join as they are built; until then the level load logs each as missing.
const ModuleRow kModules[] = {
    {"assets/levels/level3/mod_level3", "level3", registerModLevel3},
    {"assets/levels/level3/mod_inventory3", "inventory3", registerInventory3},
    {"assets/levels/level3/rm_desert/mod_desert", "rm_desert", registerRmDesert},
    {"assets/levels/level3/mg_cardgame/mod_cardgame", "mg_cardgame", registerMgCardgame},
    {"assets/levels/level3/rm_plateau/mod_plateau", "rm_plateau", registerRmPlateau},
    {"assets/levels/level3/ho_doors/mod_doors", "ho_doors", registerHoDoors},
    {"assets/levels/level3/mg_deactivation/mod_deactivation", "mg_deactivation",
     registerMgDeactivation},
    {"assets/levels/level3/ho_intrap/mod_intrap", "ho_intrap", registerHoIntrap},
    {"assets/levels/level3/ho_travelnotes/mod_travelnotes", "ho_travelnotes",
     registerHoTravelnotes},
    {"assets/levels/level3/mg_amuletcharging/mod_amuletcharging", "mg_amuletcharging",
     registerMgAmuletcharging},
    {"assets/levels/level3/rm_catacombs/mod_catacombs", "rm_catacombs", registerRmCatacombs},
    {"assets/levels/level3/rm_sanctuary/mod_sanctuary", "rm_sanctuary", registerRmSanctuary},
    {"assets/levels/level3/rm_lvl3ruins/mod_lvl3ruins", "rm_lvl3ruins", registerRmLvl3ruins},
    {"assets/levels/level3/rm_firecircle/mod_firecircle", "rm_firecircle", registerRmFirecircle},
    {"assets/levels/level3/mg_lvl3ritual/mod_lvl3ritual", "mg_lvl3ritual", registerMgLvl3ritual},
};

// Which gate's highlight glows whenever its room is entered on a touch screen.
const port::GateRow kGates[] = {
    {"ho_doors", "grm_doors_lvl3ruins_focus", 0},
    {"ho_intrap", "grm_intrap_plateau_focus", 0},
    {"ho_travelnotes", "grm_travelnotes_catacombs_focus", 0},
    {"mg_amuletcharging", "grm_amuletcharging_catacombs_focus", 0},
    {"mg_cardgame", "grm_cardgame_firecircle_focus", 0},
    {"mg_deactivation", "grm_deactivation_plateau_focus", 0},
    {"mg_lvl3ritual", "grm_lvl3ritual_sanctuary_focus", 0},
    {"rm_catacombs", "grm_catacombs_lvl3ruins_focus", 0},
    {"rm_desert", "grm_desert_plateau_focus", 0},
    {"rm_firecircle", "grm_firecircle_lvl3ruins_focus", 1},
    {"rm_lvl3ruins", "grm_lvl3ruins_sanctuary_focus", 0},
    {"rm_lvl3ruins", "grm_lvl3ruins_firecircle_focus", 0},
    {"rm_lvl3ruins", "grm_lvl3ruins_catacombs_focus", 1},
    {"rm_plateau", "grm_plateau_desert_focus", 1},
    {"rm_sanctuary", "grm_sanctuary_lvl3ruins_focus", 1},
};

}  // namespace

std::span<const ModuleRow> level3Modules() {
  return kModules;
}

void registerLevel3(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[3] = kGates;
  addLevel3Solvers(impl.common.solvers);
}

}  // namespace qv
