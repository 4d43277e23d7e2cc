// Chapter 4: its registration list, its gate table, and the chapter module `level4`, whose
// `Start` runs the chapters' common set-up with chapter 4's data on the bonus track.
#include "levels/level4/level4.h"

#include "levels/common/chapter_start.h"
#include "levels/level4/level4_solvers.h"
#include "levels/level4/level4_tables.h"
#include "shared/module_list.h"

namespace qv {

ModuleRegister registerRmZedizasdesk, registerInventory4, registerHoIntravelingbag;
ModuleRegister registerRmLvl4parkinglot;
ModuleRegister registerRmLvl4arthursstudy;
ModuleRegister registerMgOnedge;
ModuleRegister registerMgRecording;
ModuleRegister registerHoObservation;
ModuleRegister registerRmArthurslab;
ModuleRegister registerMgPasstrap;
ModuleRegister registerRmLvl4desert;
ModuleRegister registerRmLvl4ruins;
ModuleRegister registerRmZedizasroom, registerHoRicksbag;
ModuleRegister registerRmCave;
ModuleRegister registerHoLvl4exhibit;
ModuleRegister registerRmLvl4plateau;

namespace {

// The bonus chapter plays on its own track and ends in its last room, which rolls the credits:
// it has no end room of its own.
const chapter::ChapterSetup kSetup{
    "level4",
    "rm_zedizasdesk",
    {"assets/levels/level4/mod_inventory4", "inventory4"},
    {},
    chapter::writeTablesOf<level4::tables>,
    "ext",
};

void registerModLevel4(Context& ctx, const char* assetPath, const char* name) {
  chapter::registerLevelModule(ctx, assetPath, name, kSetup);
}

// One row per module of the chapter: asset path, name, register function. The rooms, scenes
// and minigames join as they are built; until then the level load logs each as missing.
const ModuleRow kModules[] = {
    {"assets/levels/level4/mod_level4", "level4", registerModLevel4},
    {"assets/levels/level4/rm_zedizasdesk/mod_zedizasdesk", "rm_zedizasdesk",
     registerRmZedizasdesk},
    {"assets/levels/level4/mod_inventory4", "inventory4", registerInventory4},
    {"assets/levels/level4/ho_intravelingbag/mod_intravelingbag", "ho_intravelingbag",
     registerHoIntravelingbag},
    {"assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "rm_lvl4parkinglot",
     registerRmLvl4parkinglot},
    {"assets/levels/level4/rm_lvl4arthursstudy/mod_lvl4arthursstudy", "rm_lvl4arthursstudy",
     registerRmLvl4arthursstudy},
    {"assets/levels/level4/mg_onedge/mod_onedge", "mg_onedge", registerMgOnedge},
    {"assets/levels/level4/mg_recording/mod_recording", "mg_recording", registerMgRecording},
    {"assets/levels/level4/ho_observation/mod_observation", "ho_observation",
     registerHoObservation},
    {"assets/levels/level4/rm_arthurslab/mod_arthurslab", "rm_arthurslab", registerRmArthurslab},
    {"assets/levels/level4/mg_passtrap/mod_passtrap", "mg_passtrap", registerMgPasstrap},
    {"assets/levels/level4/rm_lvl4desert/mod_lvl4desert", "rm_lvl4desert", registerRmLvl4desert},
    {"assets/levels/level4/rm_lvl4ruins/mod_lvl4ruins", "rm_lvl4ruins", registerRmLvl4ruins},
    {"assets/levels/level4/rm_zedizasroom/mod_zedizasroom", "rm_zedizasroom",
     registerRmZedizasroom},
    {"assets/levels/level4/ho_ricksbag/mod_ricksbag", "ho_ricksbag", registerHoRicksbag},
    {"assets/levels/level4/rm_cave/mod_cave", "rm_cave", registerRmCave},
    {"assets/levels/level4/ho_lvl4exhibit/mod_lvl4exhibit", "ho_lvl4exhibit",
     registerHoLvl4exhibit},
    {"assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", "rm_lvl4plateau",
     registerRmLvl4plateau},
};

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

std::span<const ModuleRow> level4Modules() {
  return kModules;
}

void registerLevel4(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[4] = kGates;
  addLevel4Solvers(impl.common.solvers);
}

}  // namespace qv
