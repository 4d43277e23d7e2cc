// Chapter 1: its registration list, its gate table, and the chapter module `level1`, whose
// `Start` runs the chapters' common set-up with chapter 1's data.
#include "levels/level1/level1.h"

#include "levels/common/chapter_start.h"
#include "levels/level1/level1_solvers.h"
#include "levels/level1/level1_tables.h"
#include "shared/module_list.h"

namespace qv {

// `ModuleRegister` is a function type, so this declares functions, each defined in its module's
// own source file. The declarations must stay in `qv` and outside the unnamed namespace below;
// inside it they would name different, internal functions and the link would fail. A new module
// needs its name here as well as a row in `kModules`.
ModuleRegister registerInventory1, registerRmArthursstudy, registerHoLookintopast,
    registerMgConnections, registerRmParkinglot, registerRmAlley, registerHoOpposition,
    registerMgOnmap, registerHoRitual, registerHoExhibits, registerMgFigurines,
    registerRmNeargallery, registerRmGuardsroom, registerRmShowroom, registerRmSubway,
    registerRmLevel1end;

namespace {

// The inventory and chapter-end entries repeat the path and name of their rows in `kModules`, so a
// renamed asset has to change in both places. `level1::tables` is passed as a template argument,
// that is as the function itself and not as a table built at this point.
const chapter::ChapterSetup kSetup{
    "level1",
    "rm_parkinglot",
    {"assets/levels/level1/mod_inventory1", "inventory1"},
    {"assets/levels/level1/rm_level1end/mod_level1end", "rm_level1end"},
    chapter::writeTablesOf<level1::tables>,
};

// Fits the common chapter module to the three-argument form that the rows of `kModules` need, by
// adding `kSetup` as the fourth argument. It is defined here, so it is missing from the
// declarations above, and its row is the first of the table.
void registerModLevel1(Context& ctx, const char* assetPath, const char* name) {
  chapter::registerLevelModule(ctx, assetPath, name, kSetup);
}

// One row per module of the chapter: asset path, name, register function. The rooms, scenes
// and minigames join as they are built; until then the level load logs each as missing.
const ModuleRow kModules[] = {
    {"assets/levels/level1/mod_level1", "level1", registerModLevel1},
    {"assets/levels/level1/mod_inventory1", "inventory1", registerInventory1},
    {"assets/levels/level1/rm_arthursstudy/mod_arthursstudy", "rm_arthursstudy",
     registerRmArthursstudy},
    {"assets/levels/level1/ho_lookintopast/mod_lookintopast", "ho_lookintopast",
     registerHoLookintopast},
    {"assets/levels/level1/mg_connections/mod_connections", "mg_connections",
     registerMgConnections},
    {"assets/levels/level1/rm_parkinglot/mod_parkinglot", "rm_parkinglot", registerRmParkinglot},
    {"assets/levels/level1/rm_alley/mod_alley", "rm_alley", registerRmAlley},
    {"assets/levels/level1/ho_opposition/mod_opposition", "ho_opposition", registerHoOpposition},
    {"assets/levels/level1/mg_onmap/mod_onmap", "mg_onmap", registerMgOnmap},
    {"assets/levels/level1/ho_ritual/mod_ritual", "ho_ritual", registerHoRitual},
    {"assets/levels/level1/ho_exhibits/mod_exhibits", "ho_exhibits", registerHoExhibits},
    {"assets/levels/level1/mg_figurines/mod_figurines", "mg_figurines", registerMgFigurines},
    {"assets/levels/level1/rm_neargallery/mod_neargallery", "rm_neargallery",
     registerRmNeargallery},
    {"assets/levels/level1/rm_guardsroom/mod_guardsroom", "rm_guardsroom", registerRmGuardsroom},
    {"assets/levels/level1/rm_showroom/mod_showroom", "rm_showroom", registerRmShowroom},
    {"assets/levels/level1/rm_subway/mod_subway", "rm_subway", registerRmSubway},
    {"assets/levels/level1/rm_level1end/mod_level1end", "rm_level1end", registerRmLevel1end},
};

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

// The span takes its length from the array, so an added row is included without a count to update.
// It only views the rows, which stay valid because the array lasts as long as the program.
std::span<const ModuleRow> level1Modules() {
  return kModules;
}

// Connects the chapter to the shared parts in three steps: its modules, its gate rows and its
// solvers. The gates go into slot 1, the chapter's number, and a different index would hand these
// rows to another chapter. `kGates` has static storage, so it remains available after this
// function returns.
void registerLevel1(Context& ctx, CommonImplState& impl) {
  registerChapterModules(ctx, kModules);
  impl.gates[1] = kGates;
  addLevel1Solvers(impl.common.solvers);
}

}  // namespace qv
