// Reading the saved record (`saved_state`): the profile store's record in memory, which the game
// changes in place.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv {

inline rt::TablePtr savedState(Context& ctx) {
  return ctx.pf.profiles.record();
}

// `progress`: track name -> track; created when missing.
inline rt::TablePtr progressTracks(const rt::TablePtr& record) {
  return rt::ensureTable(record, "progress");
}
// A fresh record's keys that no track default covers: the project it was made for, the first
// game mode and an empty progress.
inline void startRecord(const rt::TablePtr& record, const rt::TablePtr& project) {
  record->set("project", project ? project : rt::newTable());
  record->set("gamemode", 0);
  record->set("inventory_autohide", false);
  record->set("currentprogress", "std");
  record->set("progress", rt::newTable());
}

// `progress[type]` of the record; null when the record or the track is missing.
inline rt::TablePtr progressTrack(const rt::TablePtr& record, const rt::Value& type) {
  if (!record || !type.isString()) return nullptr;
  return rt::getPath(rt::Value(record), {"progress", type}).table();
}

// The progress track the profile plays now (`currentprogress`: "std", "ext", "secret"); nil
// without a record.
inline rt::Value currentProgress(const rt::TablePtr& record) {
  return record ? record->get("currentprogress") : rt::Value();
}
inline void setCurrentProgress(const rt::TablePtr& record, const rt::Value& type) {
  if (record) record->set("currentprogress", type);
}
inline bool inSecretProgress(const rt::TablePtr& record) {
  return currentProgress(record) == rt::Value("secret");
}
// `progress[currentprogress]`; null when the record or the track is missing.
inline rt::TablePtr currentTrack(const rt::TablePtr& record) {
  return progressTrack(record, currentProgress(record));
}

// `gamemode`: 0 casual, 1 advanced, 2 hardcore, 3 custom; nil without a record.
inline rt::Value savedGameMode(const rt::TablePtr& record) {
  return record ? record->get("gamemode") : rt::Value();
}
inline void setSavedGameMode(const rt::TablePtr& record, double mode) {
  if (record) record->set("gamemode", mode);
}
// Only casual play (mode 0) is "casual"; a missing mode counts as advanced.
inline bool casualMode(const rt::TablePtr& record) {
  const rt::Value mode = savedGameMode(record);
  return !mode.isNil() && mode.num(1) == 0;
}
inline bool customMode(const rt::TablePtr& record) {
  return record && savedGameMode(record).num(-1) == 3;
}
// A switch or time of the custom game mode (`custom_gamemode`); nil when missing.
inline rt::Value customGameMode(const rt::TablePtr& record, const char* key) {
  return rt::getPath(rt::Value(record), {"custom_gamemode", key});
}
// A custom-mode switch that offers a feature (`use_hint`, `use_skip`): 0 withholds it; one that
// is missing offers it, as every profile is written with it on.
inline bool customOffers(const rt::TablePtr& record, const char* key) {
  return customGameMode(record, key).num(1) != 0;
}
// `inventory_autohide`: the bar hides itself after use; nil in a record that never saved it.
inline rt::Value inventoryAutohide(const rt::TablePtr& record) {
  return record ? record->get("inventory_autohide") : rt::Value();
}
inline void setInventoryAutohide(const rt::TablePtr& record, const rt::Value& on) {
  if (record) record->set("inventory_autohide", on);
}
// `new_hint`: the hint and skip buttons wear their second look.
inline bool newHint(const rt::TablePtr& record) {
  return record && record->get("new_hint").truthy();
}
inline void setNewHint(const rt::TablePtr& record, bool on) {
  if (record) record->set("new_hint", on);
}

// The track's own `common` record; null when missing.
inline rt::TablePtr trackCommon(const rt::TablePtr& track) {
  return track ? track->get("common").table() : nullptr;
}

// `chapter` of a track's `common` record ("level1" ...); "" when missing.
inline std::string trackChapter(const rt::TablePtr& record, const rt::Value& type) {
  auto common = trackCommon(progressTrack(record, type));
  const rt::Value chapter = common ? common->get("chapter") : rt::Value();
  return chapter.isString() ? chapter.str() : "";
}
inline std::string currentChapter(const rt::TablePtr& record) {
  return trackChapter(record, currentProgress(record));
}

// `global_task_first`: the number of the current global task, 0 for none.
inline long long globalTask(const rt::TablePtr& record) {
  return record ? record->get("global_task_first").integer(0) : 0;
}
inline void setGlobalTask(const rt::TablePtr& record, const rt::Value& task) {
  if (record) record->set("global_task_first", task);
}
// The map's task marks show in game mode 0, and in mode 3 while the custom switch `tasks` is 1.
inline bool taskMarksShown(const rt::TablePtr& record) {
  const long long mode = savedGameMode(record).integer(0);
  return mode == 0 || (mode == 3 && customGameMode(record, "tasks").num(0) == 1);
}
// A scene's gate fades in as it opens in game mode 0, and in mode 3 while the custom switch
// `fx_ho` is on (a record that never saved it has it on).
inline bool sceneGateFades(const rt::TablePtr& record) {
  if (!record) return false;
  const long long mode = savedGameMode(record).integer(0);
  return mode == 0 || (mode == 3 && customGameMode(record, "fx_ho").num(1) == 1);
}
// `collect_found`: room -> collectables found there; null while the table does not exist.
inline rt::TablePtr collectFound(const rt::TablePtr& record) {
  return record ? record->get("collect_found").table() : nullptr;
}
// `rooms_minibacks[room]`: the room's miniature variant; nil unless a number is stored.
inline rt::Value minibackVariant(const rt::TablePtr& record, const std::string& room) {
  const rt::Value v = rt::getPath(rt::Value(record), {"rooms_minibacks", room});
  return v.isNumber() ? v : rt::Value();
}
// `rooms_minibacks`: room -> miniature variant; null while missing.
inline rt::TablePtr roomsMinibacks(const rt::TablePtr& record) {
  return record ? record->get("rooms_minibacks").table() : nullptr;
}
// `open_locations`: per chapter, the locations the map has opened; null while missing.
inline rt::TablePtr openLocations(const rt::TablePtr& record) {
  return record ? record->get("open_locations").table() : nullptr;
}
inline void setOpenLocations(const rt::TablePtr& record, const rt::TablePtr& all) {
  if (record) record->set("open_locations", all);
}
// `game_time`: the play-time counters; null while missing.
inline rt::TablePtr gameTime(const rt::TablePtr& record) {
  return record ? record->get("game_time").table() : nullptr;
}
// `bonus[n]`: the bonus item n has been taken.
inline bool bonusTaken(const rt::TablePtr& record, const rt::Value& n) {
  return rt::getPath(rt::Value(record), {"bonus", n}) == rt::Value(1);
}
// `playedhops` (scenes) or `playedgames` (minigames): was "win_<name>" won in the story, which
// unlocks its replay.
inline bool replayUnlocked(const rt::TablePtr& record, bool scene, const std::string& event) {
  const rt::Value v = rt::getPath(rt::Value(record), {scene ? "playedhops" : "playedgames", event});
  return !v.isNil() && v != rt::Value(false) && v != rt::Value(0);
}
// The prize flag n (1 to 4) of `secretroom.prize_unlocked`; a missing flag counts as 0.
inline bool prizeUnlocked(const rt::TablePtr& record, int n) {
  return rt::getPath(rt::Value(record), {"secretroom", "prize_unlocked", n}).num(0) == 1;
}
// `replay_time`: win event -> {hours, minutes, seconds}; null while the table does not exist.
inline rt::TablePtr replayTimes(const rt::TablePtr& record) {
  return record ? record->get("replay_time").table() : nullptr;
}
// The saved clues lists, `clues` and, with `found`, `clues_found`; null while missing.
inline rt::TablePtr savedClues(const rt::TablePtr& record, bool found) {
  return record ? record->get(found ? "clues_found" : "clues").table() : nullptr;
}

// `achiev[name]`: {count, shown, target}; null when the record has no such entry.
inline rt::TablePtr savedAchievement(const rt::TablePtr& record, const std::string& name) {
  return rt::getPath(rt::Value(record), {"achiev", name}).table();
}
inline long long achievementCount(const rt::TablePtr& record, const std::string& name) {
  auto a = savedAchievement(record, name);
  return a ? a->get(1).integer(0) : 0;
}
inline void setAchievementCount(const rt::TablePtr& record, const std::string& name,
                                long long count) {
  if (auto a = savedAchievement(record, name)) a->set(1, count);
}
// The call that brings the count exactly to the target announces the achievement.
inline bool achievementAtTarget(const rt::TablePtr& record, const std::string& name) {
  auto a = savedAchievement(record, name);
  return a && a->get(1).isNumber() && a->get(1) == a->get(3);
}
// `start_room`: the open timed visits {scene module, number of entries}, in the order they
// began; made empty when missing. Null without a record.
inline rt::TablePtr timedVisits(const rt::TablePtr& record) {
  return record ? rt::ensureTable(record, "start_room") : nullptr;
}
// `ho_count`: the streak of hidden-object scenes finished within 180 s of their first entry.
inline long long hoStreak(const rt::TablePtr& record) {
  return record ? record->get("ho_count").integer(0) : 0;
}
inline void setHoStreak(const rt::TablePtr& record, long long n) {
  if (record) record->set("ho_count", n);
}
// `collectable`: the story collectables found, in order of finding.
inline std::size_t collectablesFound(const rt::TablePtr& record) {
  auto list = record ? record->get("collectable").table() : nullptr;
  return list ? list->length() : 0;
}
// `lvl1_tutor_skip`: the player skipped the tutorials.
inline bool tutorialsSkipped(const rt::TablePtr& record) {
  return record && record->get("lvl1_tutor_skip").truthy();
}
// `bonus_tutors_shown[key]` ("bonus", "ach", "coll"): that extras tutorial has been shown.
inline bool extrasTutorialShown(const rt::TablePtr& record, const char* key) {
  return rt::getPath(rt::Value(record), {"bonus_tutors_shown", key}).num(0) != 0;
}
inline void setExtrasTutorialShown(const rt::TablePtr& record, const char* key) {
  if (record) rt::ensureTable(record, "bonus_tutors_shown")->set(key, 1);
}
// The game mode offers tutorials: casual, or custom with its `tutorial` switch on.
inline bool tutorialsOffered(const rt::TablePtr& record) {
  const long long mode = savedGameMode(record).integer(0);
  return mode == 0 || (mode == 3 && customGameMode(record, "tutorial").num(0) == 1);
}
// The bonus counters, one pair {morph, eye} per key: `bonus_count` (found), `bonus_count_total`
// (ever found), `bonus_count_counter` (the roll's target) and `bonus_count_current` (what the
// counter shows when its roll ends). Kind is 1 or 2.
inline long long bonusCounter(const rt::TablePtr& record, const char* key, int kind) {
  return rt::getPath(rt::Value(record), {key, kind}).integer(0);
}
inline void setBonusCounter(const rt::TablePtr& record, const char* key, int kind,
                            long long value) {
  if (record) rt::ensureTable(record, key)->set(kind, value);
}
// `bonus` (morph objects) or `bonus_ravens` (eye objects): 1 at n once object n is found. Null
// while the list is missing.
inline rt::TablePtr bonusFinds(const rt::TablePtr& record, int kind) {
  return record ? record->get(kind == 1 ? "bonus" : "bonus_ravens").table() : nullptr;
}
// Records the find of object n of the kind; an eye find also sets its first-appearance flag. A
// record without the eye lists gets them, empty, first.
inline void recordBonusFind(const rt::TablePtr& record, int kind, long long n) {
  if (!record) return;
  if (kind == 1) {
    rt::ensureTable(record, "bonus")->set(n, 1);
    return;
  }
  if (!record->get("bonus_ravens").isTable()) {
    record->set("bonus_ravens", rt::newTable());
    record->set("bonus_ravens_first_appearance", rt::newTable());
  }
  record->get("bonus_ravens").table()->set(n, 1);
  rt::ensureTable(record, "bonus_ravens_first_appearance")->set(n, true);
}
// `strategy_guide_page`: the guide's page last shown; nil in a new profile.
inline rt::Value guidePage(const rt::TablePtr& record) {
  return record ? record->get("strategy_guide_page") : rt::Value();
}
inline void setGuidePage(const rt::TablePtr& record, long long page) {
  if (record) record->set("strategy_guide_page", page);
}

// The sets keyed by "win_<name>" of what was finished: scenes without a hint (`nohintho`),
// minigames without a skip (`noskipgames`), and what the story finished, which unlocks its
// replay (`playedhops`, `playedgames`). The first two are made when missing; the played sets
// may be absent on purpose and then stay so.
inline rt::TablePtr noHintScenes(const rt::TablePtr& record) {
  return record ? rt::ensureTable(record, "nohintho") : nullptr;
}
inline rt::TablePtr noSkipGames(const rt::TablePtr& record) {
  return record ? rt::ensureTable(record, "noskipgames") : nullptr;
}
inline rt::TablePtr playedScenes(const rt::TablePtr& record) {
  return record ? record->get("playedhops").table() : nullptr;
}
inline rt::TablePtr playedGames(const rt::TablePtr& record) {
  return record ? record->get("playedgames").table() : nullptr;
}

// The progress type the event flags use: `current` of `prg`.
inline rt::Value currentProgressType(Context& ctx) {
  return ctx.rt.global("prg").get(rt::Value("current"));
}

}  // namespace qv
