// Chapter 4: its registration list and the gate table of its rooms.
#include "levels/level4/level4.h"

#include <array>

#include "shared/module_list.h"

namespace qv {

namespace {

// One row per module of the chapter: asset path, name, register function.
const std::array<ModuleRow, 0> kModules{};

// Which gate's highlight glows whenever its room is entered on a touch screen.
const port::GateRow kGates[] = {
    {"ho_intravelingbag", "grm_intravelingbag_lvl4parkinglot_focus", 0},
    {"ho_lvl4exhibit", "grm_lvl4exhibit_cave_focus", 0},
    {"ho_observation", "grm_observation_arthurslab_focus", 0},
    {"ho_ricksbag", "grm_ricksbag_lvl4plateau_focus", 0},
    {"mg_onedge", "grm_onedge_lvl4desert_focus", 0},
    {"mg_passtrap", "grm_passtrap_lvl4ruins_focus", 0},
    {"mg_recording", "grm_recording_lvl4arthursstudy_focus", 0},
    {"rm_arthurslab", "grm_arthurslab_lvl4arthursstudy_focus", 1},
    {"rm_cave", "grm_cave_lvl4desert_focus", 1},
    {"rm_lvl4arthursstudy", "grm_lvl4arthursstudy_lvl4parkinglot_focus", 1},
    {"rm_lvl4desert", "grm_lvl4desert_lvl4plateau_focus", 0},
    {"rm_lvl4desert", "grm_lvl4desert_cave_focus", 0},
    {"rm_lvl4parkinglot", "grm_lvl4parkinglot_lvl4arthursstudy_focus", 0},
    {"rm_lvl4plateau", "grm_lvl4plateau_lvl4desert_focus", 1},
    {"rm_zedizasdesk", "grm_zedizasdesk_lvl4parkinglot_focus", 0},
};

}  // namespace

void registerLevel4(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[4] = kGates;
}

}  // namespace qv
