// Named reads and writes of the saved record's extras that the chapter map, the global task and
// the replay dialogs share: the current global task, the game mode's task-mark switch, the
// collectables found per room, the rooms' miniature variants, the best replay times and the
// clues lists. Each answers a safe default when the record or the entry is missing.
#pragma once

#include <string>

#include "shared/saved_state.h"

namespace qv::saved {

inline rt::Value field(Context& ctx, const char* key) {
  auto record = savedState(ctx);
  return record ? record->get(key) : rt::Value();
}

// `global_task_first`: the number of the current global task, 0 for none.
inline long long globalTask(Context& ctx) {
  return field(ctx, "global_task_first").integer(0);
}
inline void setGlobalTask(Context& ctx, const rt::Value& task) {
  if (auto record = savedState(ctx)) record->set("global_task_first", task);
}

// Task marks show in game mode 0, and in mode 3 while the custom switch `tasks` is 1.
inline bool taskMarksShown(Context& ctx) {
  const long long mode = field(ctx, "gamemode").integer(0);
  if (mode == 0) return true;
  if (mode != 3) return false;
  return rt::getPath(field(ctx, "custom_gamemode"), {"tasks"}).num(0) == 1;
}

// `collect_found`: room -> collectables found there; null while the table does not exist.
inline rt::TablePtr collectFound(Context& ctx) {
  return field(ctx, "collect_found").table();
}

// `rooms_minibacks[room]`: the room's miniature variant, nil unless a number is stored.
inline rt::Value minibackVariant(Context& ctx, const std::string& room) {
  const rt::Value v = rt::getPath(field(ctx, "rooms_minibacks"), {room});
  return v.isNumber() ? v : rt::Value();
}

// `chapter` of the current track's common record; "" when none.
inline std::string currentChapter(Context& ctx) {
  auto record = savedState(ctx);
  auto common =
      record ? trackCommon(progressTrack(record, record->get("currentprogress"))) : nullptr;
  const rt::Value chapter = common ? common->get("chapter") : rt::Value();
  return chapter.isString() ? chapter.str() : "";
}

// `replay_time`: win event -> {hours, minutes, seconds}; null while the table does not exist.
inline rt::TablePtr replayTimes(Context& ctx) {
  return field(ctx, "replay_time").table();
}

// The saved clues lists, `clues` and `clues_found`; null while missing.
inline rt::TablePtr clues(Context& ctx, bool found) {
  return field(ctx, found ? "clues_found" : "clues").table();
}

}  // namespace qv::saved
