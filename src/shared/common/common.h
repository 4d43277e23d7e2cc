// The framework module `common` ("assets/shared/mod_common"): start-up and level switching, the
// subscriber queue, the profile half of the saved state and the small helpers. Its table holds
// the functions and the few fields other modules read by name; what it keeps between calls lives
// in `CommonState`, owned by the run (see app/framework.h).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/common/subscriber_queue.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv {

// A developer chapter jump, registered under "F<n>".
struct ChapterJump {
  std::string level;
  rt::Value event;      // events before it count as done, it and the later ones as not; nil: none
  rt::Value startRoom;  // the room to resume in; nil: the chapter's start room
};

// Private steps of `common` that other parts of the framework provide. Each is skipped while
// unset.
struct CommonHooks {
  std::function<void()> initEvents;            // declares the interface event names
  std::function<void()> subscribeEvents;       // subscribes common's bus handlers
  std::function<void()> checkForceFullScreen;  // the start checks at the first main-menu opening
  std::function<void()> cheaterReset;          // reloads the developer cheat panel
  std::function<void(bool again)> fpsCheck;    // the frame-rate check
};

struct Size {
  double w = 0;
  double h = 0;
};

struct CommonState {
  EventQueue events;
  CommonHooks hooks;
  std::map<std::string, ChapterJump> chapterJumps;  // by "F1" .. "F12"
  // The rooms a recording `GotoRoom` and `SetPreviousRoom` wrote; each level starts without.
  rt::Value currentRoom;
  rt::Value previousRoom;
  // The level loaded last and its module list: a saved room must be one of them, or a module of
  // the level's own folder (a chapter's end room).
  std::string level;
  std::vector<std::string> levelRooms;
  std::optional<std::array<bool, 5>> logLevels;  // absent outside cheat editor builds
  Size gameField{1024, 768};
  Size screen{1024, 768};
  double interfaceScale = 1;
  // The module's own table: the start state below lives on it, where later modules reach it.
  std::weak_ptr<rt::Table> table;
  // The record the store holds as the current profile's (last loaded or saved), so a start can
  // keep its defaults off it.
  std::weak_ptr<rt::Table> profileRecord;
  // The chapters' solvers, filled as each chapter registers, for a player of the game.
  solve::Registry solvers;
};

// The start state that the menu and its dialogs read and write by name on `common`:
// `is_enabled_show_window` (may the framework open its dialogs) and `is_fromgame` of its `menu`
// record (the menu level's start parameter as `MenuLoad` got it). The framework reads them typed.
bool showWindowEnabled(const CommonState& st);
void setShowWindowEnabled(const CommonState& st, bool on);
rt::Value menuFromGame(const CommonState& st);
void setMenuFromGame(const CommonState& st, const rt::Value& fromGame);

// Builds the module table: the assembly calls one installer per file.
rt::TablePtr buildCommon(Context& ctx, CommonState& st);
void installCommonStartup(rt::Table& common, CommonState& st, Context& ctx);
void installCommonLevels(rt::Table& common, CommonState& st, Context& ctx);
void installCommonEvents(rt::Table& common, CommonState& st, Context& ctx);
void installCommonProfile(rt::Table& common, CommonState& st, Context& ctx);
void installCommonHelpers(rt::Table& common, CommonState& st, Context& ctx);
void installCommonRooms(rt::Table& common, CommonState& st, Context& ctx);

// ---- start-up (start.cpp) ----
// The per-start rebuild that `Start` runs before it hands over to the level module.
void commonInit(Context& ctx, CommonState& st);

// ---- level loading (level_load.cpp) ----
// A module of a level's list and the folder under "assets/levels/" it comes from.
struct LevelModule {
  std::string folder;
  std::string name;
};
std::vector<LevelModule> levelModules(const std::string& folder, const rt::Value& names);
// The two halves of the level-module list protocol.
void initLevelModules(Context& ctx, const std::vector<LevelModule>& modules);
void loadLevelModules(Context& ctx, const std::vector<LevelModule>& modules);
// What a level load runs; `LevelLoad` and the replay level of the extras differ only in these.
struct LevelPlan {
  std::string level;
  std::string progressType;
  rt::Value startRoom;
  rt::Value key;  // chapter-jump key, nil for none
  // Run once the profile and the level's modules are loaded, before the start room opens: the
  // first switch of a level opens its room at once, so what the room must not find (the extras
  // already collected) goes here rather than after the load.
  rt::Value beforeStartRoom;
  std::vector<LevelModule> modules;
  rt::Value progressNames;
  bool restoreAutohide = true;
  bool hideHintButton = false;
  bool allowJump = true;
};
void runLevelLoad(Context& ctx, CommonState& st, const LevelPlan& plan);
// Creates the missing entries of `names` in `track` and queues the parts of every done or
// started one, in list order: the progress replay.
void replayProgress(CommonState& st, rt::Table& track, const rt::Value& names);

// ---- events (subscribers.cpp) ----
// Empty subscriber table and queue, and `AddSubscriber` and `CallEventHandler` on `cmn`.
void initSubscribers(Context& ctx, CommonState& st);
void addSubscriber(CommonState& st, const rt::Value& event, const rt::Value& func,
                   const rt::Value& place);
// Inline: every raise queues its event through here.
inline void queueSubscribers(CommonState& st, const rt::Value& event) {
  if (const rt::Text* t = event.textRef()) st.events.enqueue(*t);
}
void drainQueue(Context& ctx, CommonState& st, EventQueue::Name place);
void raiseEvent(Context& ctx, CommonState& st, const rt::Value& event, const rt::Value& place);
// The room on screen ("" while none).
std::string roomOnScreen(Context& ctx);

// ---- profiles (profile.cpp) ----
void profileInit(Context& ctx, CommonState& st);
void progressReset(Context& ctx, const std::string& type, const rt::TablePtr& save);
void profileSet(Context& ctx, CommonState& st, const std::string& name, bool needcheck);
void profileCheck(Context& ctx, CommonState& st);
// "" when the stored record can be played, else what keeps it from being played (a track that
// is no record, a chapter that does not exist, a hint timer that is no number): the store reads
// such a record as damaged.
std::string unplayableRecord(Context& ctx, const rt::TablePtr& record);
std::string profileNameTrim(std::string_view name);
// Loads the current profile through the store and remembers the record it hands back: the
// record this run holds for it, or with `stored` the stored record read afresh.
pf::LoadStatus loadCurrentProfile(Context& ctx, CommonState& st, bool stored = false);
// At a start: puts a shallow copy of the record in memory in its place, so the defaults written
// until the next load land on the copy; the load hands the profile's own record back, with the
// changes made in place since the last save.
void parkProfileRecord(Context& ctx, CommonState& st);

// ---- helpers (helpers.cpp) ----
void logTrace(Context& ctx, const CommonState& st, int level, const std::string& text);
std::string tableToString(const rt::Value& t, int depth = 0, const std::string& lineBreak = "\n",
                          const std::string& indent = "\t");
// Text before / after the first "_"; nothing for a name without one.
std::optional<std::string> objectPrefix(std::string_view name);
std::optional<std::string> objectName(std::string_view name);
// Game field, screen size and interface scale, and the helpers of `cmn` that use them.
void setupGeometry(Context& ctx, CommonState& st, rt::Table& cmn);

// The `cmn`, `prg` and `game` globals of the running level.
rt::TablePtr cmnTable(Context& ctx);
rt::TablePtr prgTable(Context& ctx);
rt::TablePtr gameTable(Context& ctx);

}  // namespace qv
