// A chapter module's `Start`: one list of steps that every chapter runs in the same order, with
// what differs between chapters (level name, start room, inventory module, end room, tables)
// given as data. The steps call the interface, the map and the framework by name, so a module
// that a build lacks is skipped like any other guarded call.
#pragma once

#include <optional>
#include <span>

#include "runtime/value.h"
#include "shared/context.h"

namespace qv::chapter {

// Which editions run a step: all, the collector's and survey editions, the collector's only.
enum class Editions { All, Extras, Collectors };

enum class StepKind {
  HintAudio,  // `game.play_hint_aud` := flag
  Widget,     // `module.op(InterfaceWidget_*, layer)`; no layer passed when `layer` is empty
  Adder,      // `module.op(layer)`: an adder that names and loads its own widget
  Call,       // `module.op()`
  // `module.op()` run by the level load once the profile and the rooms are in, before the start
  // room opens (its `PreOpen` must not find what the call removes)
  BeforeStartRoom,
  DebugName,    // hands `name` to the platform's debug service
  LoadInit,     // loads the module at `path` and calls its `Init`
  InProgress,   // `<level>.in_progress` := true
  Tables,       // the chapter's `game` tables
  CreateRooms,  // `int_map_impl.CreateRooms(<level>)`
  Inventory,    // loads the chapter's inventory module and calls its `Init`
  EndRoom,      // loads the chapter's end room and calls its `Init`
  LevelLoad,    // `common.LevelLoad(<level>, "std", <start room>, param)`
  GameStart,    // `gamestart` of the "std" track's common record := true
  MapClosed,    // `common_impl.is_in_map` := 0
};

struct Step {
  StepKind kind;
  Editions editions = Editions::All;
  const char* module = nullptr;  // Widget, Adder, Call; the module name for LoadInit
  const char* op = nullptr;
  const char* name = nullptr;  // Widget: the identifier constant; DebugName: the name; LoadInit:
                               // the asset path
  std::optional<double> layer{};
  bool flag = false;  // HintAudio
  // Widget: the front end's asset path when it is not the framework's default. Adder: the
  // widget it adds, for the plain add made while the adder is not there, so the count of adds,
  // and with it the depth of later widgets, stays the same.
  const char* widgetPath = nullptr;
  const char* widgetModule = nullptr;
  bool screenCheck = false;  // the plain add is followed by the widget's `CheckScreen`
};

struct ModulePath {
  const char* path;
  const char* name;
};

struct ChapterSetup {
  const char* level;      // "level1"
  const char* startRoom;  // "rm_parkinglot"
  ModulePath inventory;
  ModulePath endRoom;  // {} for a chapter without an end room of its own
  // Writes the chapter's tables into `game` (room list, map records, event lists, relations).
  void (*fillTables)(rt::Table& game);
  // The progress track the chapter plays on.
  const char* track = "std";
};

// The steps every chapter's `Start` runs, in their order.
std::span<const Step> startSteps();

// Runs `steps` for the chapter `setup` with the start parameter `param` (nil on a normal start).
void runStart(Context& ctx, const ChapterSetup& setup, std::span<const Step> steps,
              const rt::Value& param);

// Registers the chapter module `name`, whose `Start(param)` runs `startSteps()` for `setup`
// (which must outlive the game) and whose `in_progress` is false until then.
void registerLevelModule(Context& ctx, const char* assetPath, const char* name,
                         const ChapterSetup& setup);

// Names the next chapter and its start room in the story track ("std", whatever track is being
// played), so that a game closed before the level switch completes resumes there; `module`
// names the caller in the warning logged when the profile has no story track.
void recordChapterStart(Context& ctx, const char* module, const char* chapter,
                        const char* startRoom);

// True when the running build is one of `editions`.
bool inEditions(Context& ctx, Editions editions);

}  // namespace qv::chapter
