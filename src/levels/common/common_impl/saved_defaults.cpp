// This game's fields of the saved record: their fresh values, and which of them a fresh profile,
// a progress reset and every framework start write.
#include <algorithm>
#include <map>
#include <span>

#include "levels/common/common_impl/common_impl.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Keeps one recipe for the fresh value of each field and writes fields in named groups, so that a
// profile start, a progress reset and a framework start differ mainly in the groups they pick.
// `writeFresh` walks the groups and asks `freshValue` for each key, replacing whatever the record
// held. The progress reset also sets the chapter and win flag of the track it is given, between
// two rounds of shared fields. Without a saved record each of the three does nothing.
rt::TablePtr repeated(int n, const rt::Value& v) {
  auto t = rt::newTable();
  for (int i = 0; i < n; ++i) t->push(v);
  return t;
}

// The keys are the track names used by the progress reset. Table arguments must be two separate
// tables, as for `map_diary_notes`, or both tracks would write into one.
rt::TablePtr perTrack(const rt::Value& story, const rt::Value& bonus) {
  return rt::newTable({{"std", story}, {"ext", bonus}});
}

// The number is what counts, not the one in the name: `collect_5_flowers` has the target 1.
const std::pair<const char*, int> kAchievementTargets[] = {
    {"collect_1_flower", 1},
    {"collect_5_flowers", 1},
    {"collect_15_flowers", 1},
    {"collect_30_flowers", 1},
    {"collect_100_flowers", 1},
    {"collect_200_flowers", 1},
    {"collector", 1},
    {"collector2", 1},
    {"one_mg_without_skip", 1},
    {"three_mg_without_skip", 3},
    {"seven_mg_without_skip", 5},
    {"fifteen_mg_without_skip", 10},
    {"all_mg_without_skip", 22},
    {"one_ho_without_hint", 1},
    {"three_ho_without_hint", 3},
    {"five_ho_without_hint", 5},
    {"ten_ho_without_hint", 10},
    {"all_ho_without_hint", 15},
    {"three_ho_three_min", 1},
    {"five_ho_three_min", 1},
    {"ten_ho_three_min", 1},
    {"one_mg_less_one_min", 1},
    {"one_ho_less_one_min", 1},
    {"one_ho_more_ten_min", 1},
    {"three_item_ho", 1},
    {"five_item_ho", 1},
    {"ten_item_ho", 1},
};

// Nine switches start at 1 and the two times at 90. `ShowCursor` asks for `icon` in game mode 3,
// and with this 1 it keeps the action cursors.
rt::TablePtr customModeDefaults() {
  auto t = rt::newTable();
  for (const char* key :
       {"item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"})
    t->set(key, 1);
  t->set("hint_rechange", 90);
  t->set("skip_time", 90);
  return t;
}

// Fields whose fresh value is an empty table, and flags whose fresh value is false.
constexpr const char* kEmptyTables[] = {
    "noskipgames", "nohintho", "collect_found", "playedhops",      "playedgames", "replay_time",
    "collectable", "clues",    "clues_found",   "rooms_minibacks", "start_room"};
constexpr const char* kFalseFlags[] = {"new_hint", "gamewin_dialog", "gamewin_dialog_ext",
                                       "global_gamewin", "lvl1_tutor_skip"};

// Compares the text, not the pointers, because `key` is a std::string.
bool listed(std::span<const char* const> names, const std::string& key) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
}

// The fresh value of a field, built anew at each use so no two records share a table.
rt::Value freshValue(const std::string& key) {
  using Make = rt::Value (*)();
  // The map is built once, but it holds functions rather than values; storing finished tables here
  // would hand the same table to every record.
  static const std::map<std::string, Make> kFresh = {
      {"custom_gamemode", [] { return rt::Value(customModeDefaults()); }},
      {"achiev", [] { return rt::Value(freshAchievements()); }},
      {"bonus", [] { return rt::Value(repeated(150, 0)); }},
      {"bonus_ravens", [] { return rt::Value(repeated(150, 0)); }},
      {"bonus_ravens_first_appearance", [] { return rt::Value(repeated(12, true)); }},
      {"bonus_count", [] { return rt::Value(repeated(2, 0)); }},
      {"bonus_count_total", [] { return rt::Value(repeated(2, 0)); }},
      {"bonus_count_counter", [] { return rt::Value(repeated(2, 0)); }},
      {"bonus_count_current", [] { return rt::Value(repeated(2, 0)); }},
      {"show_bonus", [] { return rt::Value(repeated(2, 0)); }},
      {"game_time", [] { return rt::Value(repeated(2, 0)); }},
      {"secretroom",
       [] {
         return rt::Value(rt::newTable({{"prize_unlocked", repeated(4, 0)}}));
       }},
      {"secretroom_enter", [] { return rt::Value("menu"); }},
      {"open_locations",
       [] {
         // Four separate tables, one per chapter. `repeated` would push one table four times, and
         // a place opened in one chapter would then be open in all. The shape must match what
         // `locations` in miniatures.cpp builds when the field is missing.
         auto t = rt::newTable();
         for (int i = 0; i < 4; ++i) t->push(rt::newTable());
         return rt::Value(t);
       }},
      {"bonus_tutors_shown",
       [] {
         return rt::Value(rt::newTable({{"bonus", 0}, {"ach", 0}, {"coll", 0}}));
       }},
      {"map_diary_pages", [] { return rt::Value(perTrack(0, 0)); }},
      {"map_diary_current_page", [] { return rt::Value(perTrack(0, 0)); }},
      {"map_diary_notes", [] { return rt::Value(perTrack(rt::newTable(), rt::newTable())); }},
      {"map_diary_notes_read", [] { return rt::Value(perTrack(0, 0)); }},
      {"global_task_first", [] { return rt::Value(0); }},
      {"ho_count", [] { return rt::Value(0); }},
      {"ending", [] { return rt::Value(1); }},
      {"current_dialog", [] { return rt::Value(""); }},
  };
  if (auto it = kFresh.find(key); it != kFresh.end()) return it->second();
  if (listed(kEmptyTables, key)) return rt::newTable();
  if (listed(kFalseFlags, key)) return false;
  // A key known to none of the three sources gives an empty value, and `writeFresh` stores that
  // without a message. A name added to a group therefore needs a recipe or a place in one of the
  // two lists.
  return {};
}

using Keys = std::span<const char* const>;

// Old values are overwritten without a check. A key that stands in two groups is simply built and
// written twice.
void writeFresh(rt::Table& record, std::initializer_list<Keys> groups) {
  for (Keys keys : groups)
    for (const char* key : keys) record.set(key, freshValue(key));
}

// This is the module's own `achiev` table, apart from the `achiev` field of the saved record,
// which `writeFresh` handles.
void newRuntimeAchievements(Context& ctx) {
  if (auto impl = ctx.rt.module("common_impl")) impl->set("achiev", rt::newTable());
}

// Groups of fields by who writes them fresh.
// clang-format off
constexpr const char* kBonusFields[] = {
    "bonus", "bonus_ravens", "bonus_ravens_first_appearance", "bonus_count", "bonus_count_total",
    "bonus_count_counter", "bonus_count_current", "show_bonus"};
// The extras' records of won scenes, best times and collectables.
constexpr const char* kExtrasRecords[] = {
    "noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time",
    "collectable"};
// A progress reset writes this group only in a survey build, so in other builds the saved
// achievements and unlocked prizes outlast a reset.
constexpr const char* kAnnouncements[] = {
    "gamewin_dialog", "gamewin_dialog_ext", "secretroom_enter", "secretroom", "achiev"};
// What every reset starts over, before and after the track's own steps.
constexpr const char* kPlayFieldsFirst[] = {
    "map_diary_pages", "map_diary_current_page", "map_diary_notes", "map_diary_notes_read",
    "rooms_minibacks", "current_dialog", "lvl1_tutor_skip", "bonus_tutors_shown", "start_room",
    "custom_gamemode"};
constexpr const char* kPlayFieldsLast[] = {
    "ho_count", "global_task_first", "clues", "clues_found", "open_locations", "ending",
    "game_time"};
// `ho_count`, `map_diary_pages` and `map_diary_current_page` are not here; among these groups only
// the reset's own hold them.
constexpr const char* kProfileInitFields[] = {
    "new_hint", "custom_gamemode", "map_diary_notes", "map_diary_notes_read", "rooms_minibacks",
    "current_dialog", "global_task_first", "clues", "clues_found", "open_locations", "ending",
    "game_time", "lvl1_tutor_skip", "bonus_tutors_shown"};
// `global_gamewin` is written fresh by this group alone, so neither a new profile nor a progress
// reset clears it.
constexpr const char* kStartFields[] = {
    "start_room", "clues", "clues_found", "rooms_minibacks", "new_hint", "global_gamewin",
    "lvl1_tutor_skip", "current_dialog", "map_diary_notes", "map_diary_notes_read",
    "bonus_tutors_shown", "global_task_first", "open_locations", "ending", "game_time"};
// clang-format on

void profileInitHalf(Context& ctx) {
  auto record = savedState(ctx);
  if (!record) return;
  newRuntimeAchievements(ctx);
  writeFresh(*record, {kProfileInitFields, kBonusFields, kExtrasRecords, kAnnouncements});
}

// A type other than "std" or "ext" still gets the shared fields reset, but no track step is taken.
void progressResetHalf(Context& ctx, const std::string& type) {
  auto record = savedState(ctx);
  if (!record) return;
  writeFresh(*record, {kPlayFieldsFirst});
  // May be null when the track has no common record, hence the test before each use below.
  auto common = trackCommon(progressTrack(record, type));
  // The story track becomes current without condition and starts again at level1.
  if (type == "std") {
    setCurrentProgress(record, "std");
    if (common) common->set("chapter", "level1");
    record->set("new_hint", false);
    if (common) common->set("gamewin", false);
  } else if (type == "ext") {
    // The bonus track becomes current only if the story was won or at least started; otherwise the
    // current track stays as it is. The bonus track's own record is still set back to level4 and
    // not won in either case.
    auto story = trackCommon(progressTrack(record, "std"));
    if (story && (story->get("gamewin").truthy() || story->get("gamestart").truthy()))
      setCurrentProgress(record, "ext");
    if (common) {
      common->set("gamewin", false);
      common->set("chapter", "level4");
    }
  }
  writeFresh(*record, {kPlayFieldsLast});
  // A survey build also clears the extras, achievements and bonus fields, so each reset there
  // starts from nearly the same state as a new profile. The runtime table is renewed along with
  // the saved one to keep the two in step.
  if (ctx.pf.build.info().survey) {
    writeFresh(*record, {kExtrasRecords, kAnnouncements, kBonusFields});
    newRuntimeAchievements(ctx);
  }
}

}  // namespace

rt::TablePtr freshAchievements() {
  auto t = rt::newTable();
  // Each entry is a list of three with the target last: `all_mg_without_skip` becomes {0, 0, 22}.
  // A new list is made per name, so changing one entry leaves the others alone.
  for (const auto& [name, target] : kAchievementTargets) t->set(name, rt::newList({0, 0, target}));
  return t;
}

void writeStartDefaults(Context& ctx) {
  auto record = savedState(ctx);
  if (!record) return;
  // The bonus fields, `custom_gamemode` and `ho_count` are in none of these groups and keep their
  // saved values over a start; the fields that are listed lose theirs.
  writeFresh(*record, {kStartFields, kExtrasRecords, kAnnouncements});
}

void installImplSavedState(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("ProfileInit", [&ctx] { profileInitHalf(ctx); });
  // The second argument (the track's own common record) is not used by this half.
  op("ProgressReset", [&ctx](const rt::Value& track) { progressResetHalf(ctx, track.toString()); });
}

}  // namespace qv
