// Chapter 1: its registration list and the gate table of its rooms.
#include "levels/level1/level1.h"

#include <array>

#include "shared/module_list.h"

namespace qv {

namespace {

// One row per module of the chapter: asset path, name, register function.
const std::array<ModuleRow, 0> kModules{};

// Which gate's highlight glows whenever its room is entered on a touch screen.
const port::GateRow kGates[] = {
    {"ho_exhibits", "grm_exhibits_showroom_focus", 0},
    {"ho_lookintopast", "grm_lookintopast_arthursstudy_focus", 0},
    {"ho_opposition", "grm_opposition_alley_focus", 0},
    {"ho_ritual", "grm_ritual_subway_focus", 0},
    {"mg_connections", "grm_connections_arthursstudy_focus", 0},
    {"mg_figurines", "grm_figurines_neargallery_focus", 0},
    {"mg_onmap", "grm_onmap_neargallery_focus", 0},
    {"rm_alley", "grm_alley_parkinglot_focus", 1},
    {"rm_arthursstudy", "grm_arthursstudy_parkinglot_focus", 1},
    {"rm_guardsroom", "grm_guardsroom_showroom_focus", 0},
    {"rm_guardsroom", "grm_guardsroom_subway_focus", 1},
    {"rm_neargallery", "grm_neargallery_subway_focus", 0},
    {"rm_neargallery", "grm_neargallery_parkinglot_focus", 1},
    {"rm_parkinglot", "grm_parkinglot_alley_focus", 0},
    {"rm_parkinglot", "grm_parkinglot_arthursstudy_focus", 0},
    {"rm_showroom", "grm_showroom_guardsroom_focus", 1},
    {"rm_subway", "grm_subway_guardsroom_focus", 0},
    {"rm_subway", "grm_subway_neargallery_focus", 1},
};

}  // namespace

void registerLevel1(Context& ctx, CommonImplState& impl) {
  registerModules(ctx, kModules);
  impl.gates[1] = kGates;
}

}  // namespace qv
