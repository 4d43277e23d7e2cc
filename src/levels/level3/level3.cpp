// Chapter 3: its registration list and the gate table of its rooms.
#include "levels/level3/level3.h"

#include "levels/level3/level3_solvers.h"
#include "shared/module_list.h"

namespace qv {

ModuleRegister registerMgCardgame;

namespace {

// One row per module of the chapter: asset path, name, register function.
const ModuleRow kModules[] = {
    {"assets/levels/level3/mg_cardgame/mod_cardgame", "mg_cardgame", registerMgCardgame},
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

void registerLevel3(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[3] = kGates;
  addLevel3Solvers(impl.common.solvers);
}

}  // namespace qv
