// Chapter 2: its registration list and the gate table of its rooms.
#include "levels/level2/level2.h"

#include <array>

#include "shared/module_list.h"

namespace qv {

namespace {

// One row per module of the chapter: asset path, name, register function.
const std::array<ModuleRow, 0> kModules{};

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

void registerLevel2(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[2] = kGates;
}

}  // namespace qv
