// Named reads and writes of the saved record's edition keys that the achievement strip, the bonus
// counters and the strategy guide share: achievement counts and targets, the found collectables,
// the tutorial flags of the extras, the bonus finds and counters and the guide's page. Each
// answers a safe default when the record or the entry is missing.
#pragma once

#include <string>

#include "shared/saved_extras.h"

namespace qv::saved {

// `achiev[name]`: {count, shown, target}; null when the record has no such entry.
inline rt::TablePtr achievement(Context& ctx, const std::string& name) {
  return rt::getPath(field(ctx, "achiev"), {name}).table();
}
inline long long achievementCount(Context& ctx, const std::string& name) {
  auto a = achievement(ctx, name);
  return a ? a->get(1).integer(0) : 0;
}
inline void setAchievementCount(Context& ctx, const std::string& name, long long count) {
  if (auto a = achievement(ctx, name)) a->set(1, count);
}
// The call that brings the count exactly to the target announces the achievement.
inline bool achievementAtTarget(Context& ctx, const std::string& name) {
  auto a = achievement(ctx, name);
  return a && a->get(1).isNumber() && a->get(1) == a->get(3);
}

// `collectable`: the story collectables found, in order of finding.
inline std::size_t collectablesFound(Context& ctx) {
  auto list = field(ctx, "collectable").table();
  return list ? list->length() : 0;
}

// `lvl1_tutor_skip`: the player skipped the tutorials.
inline bool tutorialsSkipped(Context& ctx) {
  return field(ctx, "lvl1_tutor_skip").truthy();
}
// `bonus_tutors_shown[key]` ("bonus", "ach", "coll"): that extras tutorial has been shown.
inline bool extrasTutorialShown(Context& ctx, const char* key) {
  return rt::getPath(field(ctx, "bonus_tutors_shown"), {key}).num(0) != 0;
}
inline void setExtrasTutorialShown(Context& ctx, const char* key) {
  if (auto record = savedState(ctx)) rt::ensureTable(record, "bonus_tutors_shown")->set(key, 1);
}
// The game mode offers tutorials: casual, or custom with its `tutorial` switch on.
inline bool tutorialsOffered(Context& ctx) {
  const long long mode = field(ctx, "gamemode").integer(0);
  return mode == 0 ||
         (mode == 3 && rt::getPath(field(ctx, "custom_gamemode"), {"tutorial"}).num(0) == 1);
}

// The bonus counters, one pair {morph, eye} per key: `bonus_count` (found),
// `bonus_count_total` (ever found), `bonus_count_counter` (the roll's target) and
// `bonus_count_current` (what the counter shows when its roll ends). Kind is 1 or 2.
inline long long bonusCounter(Context& ctx, const char* key, int kind) {
  return rt::getPath(field(ctx, key), {kind}).integer(0);
}
inline void setBonusCounter(Context& ctx, const char* key, int kind, long long value) {
  if (auto record = savedState(ctx)) rt::ensureTable(record, key)->set(kind, value);
}
// `bonus` (morph objects) or `bonus_ravens` (eye objects): 1 at n once object n is found. Null
// while the list is missing.
inline rt::TablePtr bonusFinds(Context& ctx, int kind) {
  return field(ctx, kind == 1 ? "bonus" : "bonus_ravens").table();
}
// Records the find of object n of the kind; an eye find also sets its first-appearance flag. A
// record without the eye lists gets them, empty, first.
inline void recordBonusFind(Context& ctx, int kind, long long n) {
  auto record = savedState(ctx);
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
inline rt::Value guidePage(Context& ctx) {
  return field(ctx, "strategy_guide_page");
}
inline void setGuidePage(Context& ctx, long long page) {
  if (auto record = savedState(ctx)) record->set("strategy_guide_page", page);
}

}  // namespace qv::saved
