// The saved record: a fresh profile's contents, the reset of one track, the profile selection
// and check, name trimming, and when the store is asked to save.
#include <fstream>
#include <set>

#include "levels/common/common_impl/common_impl.h"
#include "platform/headless/clock.h"
#include "shared/common/core_fixture.h"

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// SetUp launches the framework before the test body runs, so anything the launch must already see,
// such as build flags or a data directory, has to go in through the constructor's options. Setting
// it in the body would come after the launch.
class ProfileTest : public ::testing::Test, public CoreFixture {
 protected:
  explicit ProfileTest(HarnessOptions o = {}) : CoreFixture(std::move(o)) {}
  void SetUp() override { launch(); }
  // Builds a new record through profileInit and only then asks for record(), so the pointer handed
  // back is the record as the initialisation left it. The tests edit this table directly and then
  // call the code under test on the same state.
  rt::TablePtr fresh() {
    profileInit(ctx(), st());
    return record();
  }
  // Looks the path up from the current record on each call, so it follows a record that has been
  // replaced since. Numeric steps are list positions counted from 1: {"bonus_ravens", 150} is the
  // last of 150 entries.
  Value at(std::initializer_list<Value> path) { return rt::getPath(Value(record()), path); }
};

TEST_F(ProfileTest, AFreshRecordHoldsEveryFieldAndNoOther) {
  auto rec = fresh();
  // Comparing whole sets makes a missing field and an extra field both fail, whatever the order of
  // the keys. A field added to or dropped from the record therefore has to be changed in this list
  // too.
  std::set<std::string> keys;
  for (const auto& k : rec->keys()) keys.insert(k.str());
  EXPECT_EQ(keys, (std::set<std::string>{"project",
                                         "gamemode",
                                         "custom_gamemode",
                                         "inventory_autohide",
                                         "currentprogress",
                                         "progress",
                                         "achiev",
                                         "collectable",
                                         "collect_found",
                                         "bonus",
                                         "bonus_ravens",
                                         "bonus_ravens_first_appearance",
                                         "bonus_count",
                                         "bonus_count_total",
                                         "bonus_count_counter",
                                         "bonus_count_current",
                                         "show_bonus",
                                         "noskipgames",
                                         "nohintho",
                                         "playedhops",
                                         "playedgames",
                                         "replay_time",
                                         "secretroom",
                                         "secretroom_enter",
                                         "gamewin_dialog",
                                         "gamewin_dialog_ext",
                                         "new_hint",
                                         "lvl1_tutor_skip",
                                         "bonus_tutors_shown",
                                         "start_room",
                                         "ho_count",
                                         "global_task_first",
                                         "clues",
                                         "clues_found",
                                         "rooms_minibacks",
                                         "open_locations",
                                         "game_time",
                                         "ending",
                                         "current_dialog",
                                         "map_diary_pages",
                                         "map_diary_current_page",
                                         "map_diary_notes",
                                         "map_diary_notes_read"}));
  EXPECT_EQ(rec->get("gamemode"), Value(0));
  EXPECT_EQ(rec->get("inventory_autohide"), Value(false));
  EXPECT_EQ(rec->get("currentprogress"), Value("std"));
  for (auto [type, chapter] :
       {std::pair{"std", "level1"}, std::pair{"ext", "level4"}, std::pair{"secret", "level"}}) {
    auto tr = track(type);
    ASSERT_TRUE(tr) << type;
    // The one entry is "common". Event entries sit beside it in the same table, as "ev" does in
    // the reset test below, so a size of 2 would mean a fresh track already carries progress.
    EXPECT_EQ(tr->size(), 1u) << "no event entries in " << type;
    auto common = trackCommon(tr);
    EXPECT_EQ(common->get("chapter"), Value(chapter));
    EXPECT_EQ(common->get("gamestart"), Value(false));
    EXPECT_EQ(common->get("gamewin"), Value(false));
    EXPECT_EQ(common->get("hinttimer"), Value(0));
    // Checks that the key is absent rather than what it holds, since a track that has not been
    // played has no room to resume in. A reset has to bring the track back to this same state.
    EXPECT_FALSE(common->has("currentroom"));
  }
  EXPECT_EQ(rec->get("bonus").table()->length(), 150u);
  EXPECT_EQ(rec->get("bonus_ravens").table()->length(), 150u);
  // Checking the length and the last position together catches a fill that is off by one:
  // positions start at 1, so a loop that stopped at 149 would leave this one nil instead of 0.
  EXPECT_EQ(at({"bonus_ravens", 150}), Value(0));
  EXPECT_EQ(rec->get("bonus_ravens_first_appearance").table()->length(), 12u);
  EXPECT_EQ(at({"bonus_ravens_first_appearance", 12}), Value(true));
  EXPECT_EQ(at({"secretroom", "prize_unlocked", 4}), Value(0));
  EXPECT_EQ(rec->get("open_locations").table()->length(), 4u);
  EXPECT_EQ(at({"map_diary_notes", "ext"}).table()->size(), 0u);
  EXPECT_EQ(rec->get("ending"), Value(1));
  EXPECT_EQ(rec->get("secretroom_enter"), Value("menu"));
  auto custom = rec->get("custom_gamemode").table();
  // The nine switches set to 1 and the two values of 90 below make up all 11 entries, so the size
  // check also rules out an option that is not named here.
  EXPECT_EQ(custom->size(), 11u);
  for (const char* on :
       {"item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"})
    EXPECT_EQ(custom->get(on), Value(1)) << on;
  EXPECT_EQ(custom->get("hint_rechange"), Value(90));
  EXPECT_EQ(custom->get("skip_time"), Value(90));
}

TEST_F(ProfileTest, TheAchievementsStartAtZeroWithTheirTargets) {
  auto achiev = fresh()->get("achiev").table();
  // With 27 entries in the record and 27 distinct names in the table below, finding each name
  // proves that the record has no achievement beyond these.
  EXPECT_EQ(achiev->size(), 27u);
  // The names are what the achievement services count under; "seven_" and "fifteen_" count to
  // 5 and 10.
  const std::map<std::string, int> targets = {{"collect_1_flower", 1},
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
                                              {"ten_item_ho", 1}};
  // A std::map silently keeps one entry for a key written twice, so a repeated name would leave 26
  // and an achievement would go unchecked. The assertion stops the test before that can pass
  // unnoticed.
  ASSERT_EQ(targets.size(), 27u);
  for (const auto& [name, target] : targets) {
    auto entry = achiev->get(name).table();
    // The assertion ends the test on a missing name, because the lines after it dereference the
    // entry.
    ASSERT_TRUE(entry) << name;
    EXPECT_EQ(entry->get(1), Value(0)) << name;
    EXPECT_EQ(entry->get(2), Value(0)) << name;
    // Position 3 holds the target while the two before it start at zero, so
    // "seven_mg_without_skip" begins as 0, 0, 5.
    EXPECT_EQ(entry->get(3), Value(target)) << name;
  }
}

// A reset of one track, with the shared per-play fields; the other tracks stay.
struct ResetCase {
  // Used as the suffix of the generated test name, so it has to be unique within the suite and
  // consist of letters, digits and underscores.
  const char* name;
  const char* type;
  bool storyStarted;         // gamestart of "std" before the reset
  bool saveWon;              // the `common` record passed in has gamewin true
  const char* currentAfter;  // currentprogress after the reset ("secret" beforehand)
  const char* chapterAfter;
  bool gamewinAfter;
};

// ProfileTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base and make the fixture ambiguous.
class ProgressReset : public ProfileTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ProgressReset, RebuildsTheTrackAndTheSharedFields) {
  const auto& c = GetParam();
  auto rec = fresh();
  // The values set from here on differ from those of a fresh record, so the checks after the reset
  // can tell a field that was rebuilt from one that was kept.
  rec->set("currentprogress", "secret");
  // This key is not among the fields of a fresh record. Finding it again after the reset shows
  // that the existing record is edited in place and not replaced by a new one.
  rec->set("global_gamewin", true);
  rec->set("gamemode", 2);
  rec->set("new_hint", true);
  rec->set("ho_count", 4);
  rec->get("clues").table()->push("c1");
  rec->get("custom_gamemode").table()->set("texts", 0);
  rt::getPath(Value(rec), {"achiev", "collector"}).table()->set(1, 1);
  trackCommon(track("std"))->set("gamestart", c.storyStarted);
  for (const char* t : {"std", "ext", "secret"}) {
    // Each of the three tracks gets an event entry and a room, so that the reset has something to
    // remove in its own track and something to leave alone in the other two.
    track(t)->set("ev", rt::newTable({{"done", 1}, {"start", 1}}));
    trackCommon(track(t))->set("currentroom", "rm_x");
  }
  // A table of its own, separate from the track's "common", so a gamewin of true after the reset
  // can only have come from this argument. With "secret" the true is carried over; with "std" and
  // "ext" the same true ends as false.
  auto save = rt::newTable({{"gamewin", c.saveWon}});
  progressReset(ctx(), c.type, save);
  EXPECT_EQ(rec->get("currentprogress"), Value(c.currentAfter));
  auto common = trackCommon(track(c.type));
  EXPECT_EQ(common->get("chapter"), Value(c.chapterAfter));
  EXPECT_EQ(common->get("gamewin"), Value(c.gamewinAfter));
  EXPECT_EQ(common->get("gamestart"), Value(false));
  EXPECT_FALSE(common->has("currentroom"));
  EXPECT_FALSE(track(c.type)->has("ev"));
  for (const char* t : {"std", "ext", "secret"}) {
    // The reset track was checked for the loss of "ev" above, so it is skipped here. For "ext"
    // this leaves "std" and "secret", both of which must still have theirs.
    if (std::string(t) != c.type) {
      EXPECT_TRUE(track(t)->has("ev")) << t;
    }
  }
  // Shared per-play fields are reset, the extras and the game mode kept.
  EXPECT_EQ(rec->get("ho_count"), Value(0));
  EXPECT_EQ(rec->get("clues").table()->length(), 0u);
  EXPECT_EQ(at({"custom_gamemode", "texts"}), Value(1));
  EXPECT_EQ(rec->get("inventory_autohide"), Value(false));
  EXPECT_EQ(rec->get("gamemode"), Value(2));
  EXPECT_EQ(rec->get("global_gamewin"), Value(true));
  EXPECT_EQ(at({"achiev", "collector", 1}), Value(1));
  // It was set to true before the reset, and only the story track clears it: "std" ends with
  // false, while "ext" and "secret" keep true.
  EXPECT_EQ(rec->get("new_hint"), Value(std::string(c.type) != "std"));
}

// The two "ext" rows differ in gamestart of the story: true makes "ext" the current track, false
// leaves "secret" current, and the "ext" track itself is rebuilt either way. In the last row
// "secret" is current before and after, so what it adds is the carried gamewin.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressReset,
    ::testing::Values(ResetCase{"story_always_becomes_current", "std", false, true, "std", "level1",
                                false},
                      ResetCase{"bonus_becomes_current_once_the_story_started", "ext", true, true,
                                "ext", "level4", false},
                      ResetCase{"bonus_stays_aside_while_the_story_never_started", "ext", false,
                                false, "secret", "level4", false},
                      ResetCase{"another_track_keeps_the_given_gamewin", "secret", false, true,
                                "secret", "level", true}),
    [](const auto& info) { return std::string(info.param.name); });

class SurveyReset : public ProfileTest {
 protected:
  // Static because its result is an argument to the base class constructor, which runs before any
  // part of this object exists.
  static HarnessOptions survey() {
    HarnessOptions o;
    o.build.survey = true;
    return o;
  }
  SurveyReset() : ProfileTest(survey()) {}
};

TEST_F(SurveyReset, TheSurveyEditionAlsoClearsTheExtras) {
  auto rec = fresh();
  rt::getPath(Value(rec), {"achiev", "collector"}).table()->set(1, 1);
  rec->get("playedhops").table()->set("win_x", 1);
  rec->get("bonus").table()->set(3, 1);
  // No `common` record is passed, so the call also covers a null third argument. The three changes
  // made above, to an achievement, a played scene and a bonus, must all be gone afterwards; an
  // ordinary build keeps the achievement count at 1 in the same situation.
  progressReset(ctx(), "std", nullptr);
  EXPECT_EQ(at({"achiev", "collector", 1}), Value(0));
  EXPECT_EQ(rec->get("playedhops").table()->size(), 0u);
  EXPECT_EQ(at({"bonus", 3}), Value(0));
}

TEST_F(ProfileTest, ANameLosesItsOuterBlanksOnly) {
  // U+00A0, U+2003 and U+3000 take two or three bytes in UTF-8, so the trim has to recognise whole
  // characters. In the last pair the em space at the end goes while the no-break space between the
  // letters stays. A name made only of blanks becomes empty.
  const std::pair<const char*, const char*> cases[] = {
      {"  anna  ", "anna"}, {"an na", "an na"},
      {"   ", ""},          {"", ""},
      {"\tanna ", "anna"},  {"\u00a0anna\u3000", "anna"},
      {"\u3000", ""},       {"an\u00a0na\u2003", "an\u00a0na"}};
  for (auto [in, out] : cases) EXPECT_EQ(profileNameTrim(in), out) << "'" << in << "'";
}

TEST_F(ProfileTest, ASelectionWithTheCheckLoadsTheStoredRecordAndSavesOnce) {
  // Another profile is added before anna's is stored, so anna comes second in the list, which is
  // the 2 expected below as the dialog's current profile.
  store().add("bob");
  savedProfile([](const rt::TablePtr& rec) { rec->set("gamemode", 2); });
  // Preparing the stored profile may itself save, so the count is taken afterwards and the
  // selection is measured as a difference of exactly one.
  const int saves = store().saveCount();
  // Drops what the launch and the setup recorded, because the list is compared as a whole below
  // and an older entry would make it fail.
  calls.clear();
  // The last argument is a skip flag: false runs the check, which loads the stored record, and
  // true leaves it out and starts from a fresh one.
  profileSet(ctx(), st(), "anna", false);
  EXPECT_EQ(record()->get("gamemode"), Value(2));
  EXPECT_EQ(store().saveCount(), saves + 1);
  EXPECT_EQ(calls, (Names{"UpdateGameMode 2"}));
  EXPECT_EQ(rt::getPath(global("common"), {"dialog", "profile", "current"}), Value(2));
  EXPECT_TRUE(h.pf.timers.running("tmr_common_fps"));
}

// What a level changed in memory after the last save reaches the next level through a switch,
// but selecting the profile again with the check goes back to what it saved.
TEST_F(ProfileTest, UnsavedChangesSurviveASwitchButNotAReselection) {
  levelModule("level1", "rm_a", {});
  chapter("level1", {"rm_a"}, {});
  savedProfile([](const rt::TablePtr&) {});
  run("common.Start('level1')");
  // The end of a chapter switches and then writes where the next one resumes, unsaved.
  h.hp.clock().dispatch([this] {
    h.rt.call("common", "LevelSwitch", {"level1"});
    // The write comes after LevelSwitch but still inside the same callback. The restart waits for
    // the callback to end, so the next start already finds "rm_b" here. Outside a dispatched
    // callback this order would not be tested.
    trackCommon(track())->set("currentroom", "rm_b");
  });
  EXPECT_TRUE(called("GotoStartRoom rm_b"));
  profileSet(ctx(), st(), "anna", false);
  // "rm_b" existed only in memory, and the selection above reads the stored record again, which
  // has no current room. The path therefore ends in nil.
  EXPECT_EQ(rt::getPath(Value(record()), {"progress", "std", "common", "currentroom"}), Value());
}

TEST_F(ProfileTest, ASelectionWithoutTheCheckWritesAFreshRecordOverTheStoredOne) {
  savedProfile([](const rt::TablePtr& rec) { rec->set("gamemode", 2); });
  const int saves = store().saveCount();
  calls.clear();
  // With true the stored record is not read. Its gamemode of 2 gives way to the fresh 0, and the
  // one save that follows writes that over the stored profile.
  profileSet(ctx(), st(), "anna", true);
  EXPECT_EQ(record()->get("gamemode"), Value(0));
  EXPECT_EQ(store().saveCount(), saves + 1);
  EXPECT_TRUE(calls.empty()) << "no check, no dialog";
}

TEST_F(ProfileTest, TheCheckWithoutProfilesAsksForANewOne) {
  profileSet(ctx(), st(), "", false);
  EXPECT_TRUE(called("dialog addprofile new"));
  // An absolute count works here because nothing earlier in this test saves. The one save is the
  // selection's own, made even though there is no profile to select.
  EXPECT_EQ(store().saveCount(), 1);
}

// Exists as a class so that it can be a base. Bases are constructed before members and in the
// order they are listed, which is the only way to have the directory ready when ProfileTest's
// constructor needs its path.
struct CheckDir {
  TempDir dir;
};

// CheckDir has to stay ahead of ProfileTest in this list. Reversed, dir.path() would be read
// before the directory object is constructed. The order also means that the directory is destroyed
// last, after the fixture that uses it.
class DamagedCheck : private CheckDir, public ProfileTest {
 protected:
  DamagedCheck() : ProfileTest(withData(dir.path())) {}
};

TEST_F(DamagedCheck, ADamagedCurrentProfileIsKeptAsideBeforeTheFreshRecordIsSaved) {
  store().add("anna");
  store().select("anna");
  const std::string file = pf::headless::HeadlessProfiles::fileOf("anna");
  // Planted after the profile was added and selected, so the damage replaces what is stored under
  // the name. "[1," is a list that breaks off, which cannot be read as a record.
  store().plantFile(file, "[1,");
  profileSet(ctx(), st(), "anna", false);
  EXPECT_TRUE(called("dialog common corrupt"));
  // The copy must hold the same text as the damaged file, so whatever could still be recovered
  // from it is not lost when the fresh record takes its place.
  EXPECT_EQ(store().fileText(file + ".damaged-1"), std::optional<std::string>("[1,"));
  EXPECT_TRUE(h.logged("the damaged profile 'anna' was kept as"));
  EXPECT_EQ(store().saveCount(), 1);
  EXPECT_EQ(record()->get("gamemode"), Value(0));
}

// A record that reads as text but that Play can never start from is as damaged as one that does
// not read: kept aside, replaced by a fresh record, and the damaged-profile message shows.
struct UnplayableCase {
  const char* what;
  // Receives the record before it is stored and breaks it there. The file is thus written by the
  // store itself and reads back without error; only its contents are unusable.
  std::function<void(const rt::TablePtr&)> spoil;
};

class UnplayableRecord : private CheckDir,
                         public ProfileTest,
                         public ::testing::WithParamInterface<UnplayableCase> {
 protected:
  UnplayableRecord() : ProfileTest(withData(dir.path())) {}
};

// Works on the record it is given, not on the current one, because the spoil functions run on a
// record that is still being prepared.
rt::TablePtr stdCommon(const rt::TablePtr& rec) {
  return trackCommon(progressTrack(rec, "std"));
}

TEST_P(UnplayableRecord, IsKeptAsideAndTheProfileStartsAfresh) {
  savedProfile(GetParam().spoil);
  const std::string file = pf::headless::HeadlessProfiles::fileOf("anna");
  const auto spoiled = store().fileText(file);
  // Without this, a file that was never written would slip through: the comparison with the
  // ".damaged-1" copy below would be between two empty optionals, which are equal.
  ASSERT_TRUE(spoiled);
  calls.clear();
  profileSet(ctx(), st(), "anna", false);
  EXPECT_TRUE(called("dialog common corrupt"));
  EXPECT_TRUE(h.logged("profile store: profile \"anna\": "));
  EXPECT_EQ(store().fileText(file + ".damaged-1"), spoiled);
  // unplayableRecord answers with a text, and an empty one means that nothing prevents the record
  // from being played.
  EXPECT_EQ(unplayableRecord(ctx(), record()), "") << "the fresh record plays";
}

// Three rows break "ext" or "secret" and leave currentprogress alone, so the check has to cover
// every track and not only the one being played. "LEVEL2" shows that chapter names are compared
// with their case, and "bonus" names a track that is not among the three.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableRecord,
    ::testing::Values(
        UnplayableCase{"no_tracks",
                       [](const rt::TablePtr& r) { r->set("progress", rt::newTable()); }},
        UnplayableCase{
            "track_empty",
            [](const rt::TablePtr& r) { progressTracks(r)->set("std", rt::newTable()); }},
        UnplayableCase{"track_a_list",
                       [](const rt::TablePtr& r) {
                         // A list is a table too, so testing only for a table would let this
                         // through. It has positions 1 and 2 but no "common".
                         progressTracks(r)->set("ext", rt::newList({1, 2}));
                       }},
        UnplayableCase{
            "common_a_text",
            [](const rt::TablePtr& r) { progressTrack(r, "secret")->set("common", "x"); }},
        UnplayableCase{
            "common_empty",
            [](const rt::TablePtr& r) { progressTrack(r, "std")->set("common", rt::newList({})); }},
        UnplayableCase{"chapter_unknown",
                       [](const rt::TablePtr& r) { stdCommon(r)->set("chapter", "level9"); }},
        UnplayableCase{"chapter_in_capitals",
                       [](const rt::TablePtr& r) { stdCommon(r)->set("chapter", "LEVEL2"); }},
        UnplayableCase{"chapter_the_menu",
                       [](const rt::TablePtr& r) {
                         // The menu is a level that can be started, but it is not a chapter that a
                         // track can resume in.
                         trackCommon(progressTrack(r, "ext"))->set("chapter", "menu");
                       }},
        UnplayableCase{"hint_timer_a_text",
                       [](const rt::TablePtr& r) { stdCommon(r)->set("hinttimer", "x"); }},
        UnplayableCase{"current_track_missing",
                       [](const rt::TablePtr& r) { r->set("currentprogress", "bonus"); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The counterpart of the damaged cases, so that the check does not become too strict: a later
// chapter and a hint timer with a fraction are both ordinary contents, and the record must come
// through without the damaged-profile message.
TEST_F(DamagedCheck, ARecordInAChapterLoads) {
  savedProfile([](const rt::TablePtr& r) {
    stdCommon(r)->set("chapter", "level3");
    stdCommon(r)->set("hinttimer", 12.5);
  });
  calls.clear();
  profileSet(ctx(), st(), "anna", false);
  EXPECT_FALSE(called("dialog common corrupt"));
  EXPECT_EQ(currentChapter(record()), "level3");
}

// The profile check's paths, with their log lines as a cheat editor build writes them.
struct CheckCase {
  const char* name;
  const char* list;  // a planted profiles.json, nullptr for none
  // Runs after the launch and before the counts are taken. It gets the fixture as an argument
  // because the test builds its own instead of inheriting one.
  std::function<void(CoreFixture&)> setup;
  Names lines;  // after the selection's own two lines and "[ - ] Проверка профилей."
  Names calls;
};

// Does not derive from ProfileTest, since the fixture there would exist before the test body could
// plant a list. Here the body prepares the directory first and constructs a CoreFixture
// afterwards.
class ProfileCheckPaths : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ProfileCheckPaths, LogAndOpenTheirDialog) {
  const auto& c = GetParam();
  TempDir dir;
  HarnessOptions o = withData(dir.path());
  o.build.cheat = o.build.editor = true;
  // The store reads its list when it opens.
  if (c.list) std::ofstream(dir.path() + "/profiles.json") << c.list;
  // The list is complete on disk by now, because the temporary stream above is destroyed, and so
  // flushed and closed, at the end of its statement.
  CoreFixture f(o);
  f.launch();
  c.setup(f);
  // Remembers where the log stands so that only lines added by the selection are read. The lines
  // of the launch and of the setup come before this position.
  const std::size_t before = f.h.log().size();
  const int saves = f.store().saveCount();
  f.calls.clear();
  profileSet(f.ctx(), f.st(), f.store().current(), false);
  Names lines;
  // Only lines that begin with this tag are compared, with the tag cut off. Messages from other
  // sources, such as the profile store, are skipped and need no entry in the cases.
  const std::string tag = "[ cmn.UNKNOWN ] || ";
  for (auto it = f.h.log().begin() + static_cast<std::ptrdiff_t>(before); it != f.h.log().end();
       ++it)
    if (it->rfind(tag, 0) == 0) lines.push_back(it->substr(tag.size()));
  Names expected = {"[ - ] Установка профиля: профиль установлен.",
                    "[ - ] Инициализация глобальных переменных.", "[ - ] Проверка профилей."};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(f.calls, c.calls);
  EXPECT_EQ(f.store().saveCount(), saves + 1) << "the selection saves on every path";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileCheckPaths,
    ::testing::Values(
        CheckCase{"no_profiles",
                  nullptr,
                  [](CoreFixture&) {},
                  {"[ - ] Проверка профилей: нет профилей."},
                  {"dialog addprofile new"}},
        CheckCase{"damaged_list",
                  "{ x",
                  [](CoreFixture&) {},
                  {"[ - ] Проверка профилей: < profile_list > поврежден."},
                  {"dialog common corrupt"}},
        CheckCase{
            "damaged_current",
            nullptr,
            [](CoreFixture& f) {
              // No select call follows the add, yet the expected lines report a current profile,
              // so adding the first profile is enough to make it current.
              f.store().add("anna");
              f.store().plantFile(pf::headless::HeadlessProfiles::fileOf("anna"), "[1,");
            },
            {"[ - ] Проверка профилей: существуют.", "[ - ] Проверка профилей: текущий выделен.",
             "[ - ] Проверка профилей: текущий поврежден."},
            {"dialog common corrupt"}},
        CheckCase{
            "loaded",
            nullptr,
            [](CoreFixture& f) {
              f.savedProfile([](const rt::TablePtr& rec) { rec->set("gamemode", 3); });
            },
            {"[ - ] Проверка профилей: существуют.", "[ - ] Проверка профилей: текущий выделен.",
             "[ - ] Проверка профилей: текущий загружен, установка режима игры."},
            {"UpdateGameMode 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The framework asks for saves only at the selection; starts, loads and switches save nothing.
TEST_F(ProfileTest, StartsLoadsAndSwitchesSaveNothing) {
  levelModule("level1", "rm_a", {{"e1", "rm_a"}});
  chapter("level1", {"rm_a"}, {"e1"});
  savedProfile([](const rt::TablePtr&) {});
  // Taken after the profile has been stored, so that save does not count. The start, the switch
  // and the finished event that follow must leave the number as it is, although they change the
  // state in memory.
  const int saves = store().saveCount();
  run("common.Start('level1')");
  run("common.LevelSwitch('level1')");
  h.tick(0);
  run("cmn.SetEventDone('e1')");
  EXPECT_EQ(store().saveCount(), saves);
  // Closes with an action that does save, which shows that the counter was working while it stood
  // still above.
  profileSet(ctx(), st(), "anna", false);
  EXPECT_EQ(store().saveCount(), saves + 1);
}

}  // namespace
}  // namespace qv::test
