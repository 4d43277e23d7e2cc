// `Init` of `common_impl` (the service table, `game`, the start-time defaults, the chapter
// jumps), its name and text helpers, the menu's entry creation and the plane geometry.
#include <cmath>
#include <numbers>
#include <set>

#include "levels/common/common_impl/common_impl.h"
#include "shared/common/core_fixture.h"

namespace qv::test {
namespace {

// The game is launched before each test, so `Init` has already filled the tables that the tests
// read. `impl` goes through the runtime by module and function name, so an operation that was not
// published under its name cannot be reached by it.
class ImplTest : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { launch(); }
  Value impl(const std::string& fn, const rt::Args& args) {
    return h.rt.call("common_impl", fn, args);
  }
};

// Compares each member with the one in the module that holds it, so the table must carry the same
// value and not a wrapper of its own. A module that replaces an operation has to keep the two in
// step.
TEST_F(ImplTest, TheServiceTableCarriesTheVeryOperations) {
  auto cmn = cmnTable(ctx());
  // Members named like their operation, by the module that holds it; the rooms, scenes and
  // widgets call them by these names. The gameplay services' operations (scenes, minigames,
  // presentation, collectables) are published once that module provides them.
  struct Group {
    const char* module;
    // Tells whether the members must exist already. For a group that is not built the comparison
    // still runs: two nils agree, and once the module publishes an operation, the service table
    // must carry that same one.
    bool built;
    std::vector<const char*> members;
  };
  const Group groups[] = {
      {"common",
       true,
       {"AddSubscriber", "CallEventHandler", "AddSubscribersToQueue", "GotoRoom", "GotoSubRoom",
        "LevelSwitch", "DialogWindowShow", "GetObjectPrefix", "GetObjectName"}},
      {"common_impl", true, {"SetEventDone",
                             "IsEventDone",
                             "SetEventStart",
                             "IsEventStart",
                             "IsSubscribersIncluded",
                             "GotoRoomMDown",
                             "GotoRoomMUp",
                             "GotoSubRoomMDown",
                             "GotoSubRoomMUp",
                             "ShowPopupInv",
                             "HidePopupInv",
                             "ApplyObj",
                             "ObjIntersectCheck",
                             "GetMultyObject",
                             "CheckMultiObject",
                             "Lock",
                             "IsFlowersTaken",
                             "ShowCursor",
                             "math",
                             "achiev",
                             "InitHo",
                             "HoTaskFind",
                             "HoItemFind",
                             "HoItemUse",
                             "SetHoItemFind",
                             "SetMarkedTask",
                             "UnmarkTask",
                             "UnmarkItem",
                             "IsUnmarkedTask",
                             "MiniGameShow",
                             "MiniGameHide",
                             "StartTimePassing",
                             "EndTimePassing"}},
      {"common_impl",
       false,
       {"PlayFullscreenVideo", "PlayCutScene", "PlayAudio", "StopAllEnv", "StopAllMus",
        "PauseAllEnv", "UnPauseAllEnv", "WrongApply", "ShowBbt", "ShowDlgBbt", "ShowNote",
        "HideNote", "GetCurrentNote", "GetCollectable", "RemoveCollectable",
        "IsCollectableAvailible"}}};
  for (const auto& g : groups)
    for (const char* member : g.members) {
      const Value v = cmn->get(member);
      if (g.built) {
        // Without this check a misspelt or unpublished member would pass, since nil equals nil in
        // the comparison below.
        EXPECT_FALSE(v.isNil()) << member;
      }
      EXPECT_EQ(v, h.rt.global(g.module).get(member)) << member;
    }
  // The scene's own steps of the find service stay on `common_impl` alone.
  for (const char* own : {"ProcessHoStart", "ItemPanelColorItemAdd", "HoItemCountColor"}) {
    // Checked on both sides: the step must exist in `common_impl`, and it must not have leaked
    // into the service table.
    EXPECT_TRUE(global("common_impl", own).isFunction()) << own;
    EXPECT_TRUE(cmn->get(own).isNil()) << own;
  }
  // This member has another name than its operation, so the groups above cannot cover it. The nil
  // check after it again rules out two absent values that agree.
  EXPECT_EQ(cmn->get("ExecuteQueue"), global("common", "CallRoomEventHandlers"));
  EXPECT_FALSE(cmn->get("ExecuteQueue").isNil());
  EXPECT_EQ(cmn->get("TutorialShow"),
            rt::getPath(global("common_impl"), {"tutorial", "TutorialShow"}));
  for (const char* helper :
       {"IsPC", "GetScreenSize", "GetGameFieldSize", "CorrectCoords", "CorrectCoordsTutorial",
        "GetInterfaceScale", "CorrectInterfaceScale", "TableString", "LogTrace"})
    EXPECT_TRUE(cmn->get(helper).isFunction()) << helper;
  // Called through the runtime by the name `cmn`, which shows that the table is published as a
  // module as well as being reachable from C++.
  EXPECT_EQ(h.rt.call("cmn", "IsSubscribersIncluded"), Value(true));
  // Lists count from 1 here, so this is the fourth mode.
  EXPECT_EQ(cmn->get("gamemode_types").get(4), Value("custom"));
  EXPECT_EQ(cmn->get("progress_types").table()->length(), 2u);
  EXPECT_EQ(global("common_impl", "animtime"), Value(0.3));
  EXPECT_EQ(global("common_impl", "is_in_map"), Value(0));
  for (const char* dialog : {"custom", "help"})
    EXPECT_TRUE(rt::getPath(global("common"), {"dialog", dialog, "Open"}).isFunction()) << dialog;
  // The chapter jumps F1 to F4, without event or room.
  for (int n = 1; n <= 4; ++n) {
    // Key and level share their number: `F1` leads to `level1` and `F4` to `level4`.
    auto it = st().chapterJumps.find("F" + std::to_string(n));
    ASSERT_NE(it, st().chapterJumps.end()) << n;
    EXPECT_EQ(it->second.level, "level" + std::to_string(n));
    EXPECT_TRUE(it->second.event.isNil());
  }
  // The options dialog's record, with its own slider default, gets this game's width.
  rt::ensureTable(rt::ensureTable(h.rt.module("common"), "dialog"), "options")
      ->set("slider_width", 160);
  // A second start must write over the 160 planted just before; 218 shows that the width is set at
  // every start, even on a record that already has one.
  run("common.Start('level9')");
  EXPECT_EQ(rt::getPath(global("common"), {"dialog", "options", "slider_width"}), Value(218));
}

TEST_F(ImplTest, EveryStartWritesItsDefaultsOnACopyThatTheLoadReplaces) {
  savedProfile([](const rt::TablePtr& rec) {
    // Plants one played scene and one finished entry, so that the test can tell a field that was
    // reset from one that is shared.
    rec->get("playedhops").table()->set("win_x", 1);
    progressTrack(rec, "std")->set("e", rt::newTable({{"done", 1}, {"start", 1}}));
  });
  // Keeps the profile's own table, to compare identity as well as contents after the start.
  auto own = record();
  run("common.Start('level9')");
  // Until a load, the record in memory is a copy carrying the defaults; the tracks are shared.
  EXPECT_NE(record(), own);
  // The copy's list is empty while the profile's own still has its one entry, checked below. The
  // start therefore puts a new table in the copy; clearing the old one in place would wipe the
  // saved data.
  EXPECT_EQ(record()->get("playedhops").table()->size(), 0u);
  EXPECT_EQ(record()->get("gamemode"), Value(0));
  // Tables compare by identity, so this says that the tracks are the very same table: progress
  // written before the load reaches the profile's record too.
  EXPECT_EQ(record()->get("progress"), own->get("progress"));
  EXPECT_EQ(own->get("playedhops").table()->size(), 1u);
  EXPECT_EQ(loadCurrentProfile(ctx(), st()), pf::LoadStatus::Ok);
  // The load puts the profile's own table back, and the defaults vanish with the copy.
  EXPECT_EQ(record(), own);
}

// Which fields every start writes and which it leaves to the profile.
TEST_F(ImplTest, TheStartDefaultsResetThePerRunFieldsAndKeepTheRest) {
  // The fields a start must leave alone. A field added to the saved record has to be listed here
  // or be given a default, otherwise the loop below fails on it.
  const std::set<std::string> kept = {"project",
                                      "gamemode",
                                      "custom_gamemode",
                                      "inventory_autohide",
                                      "currentprogress",
                                      "progress",
                                      "bonus",
                                      "bonus_ravens",
                                      "bonus_ravens_first_appearance",
                                      "bonus_count",
                                      "bonus_count_total",
                                      "bonus_count_counter",
                                      "bonus_count_current",
                                      "show_bonus",
                                      "ho_count",
                                      "map_diary_pages",
                                      "map_diary_current_page",
                                      "bonus_puzzle",
                                      "strategy_guide_page",
                                      "isinextra"};
  savedProfile([](const rt::TablePtr& rec) {
    // Marks the fields with a value no default uses, so whatever still reads `played` afterwards
    // was not written. The tracks are left out because they must remain a table.
    for (const auto& key : rec->keys())
      if (key != Value("progress")) rec->set(key, "played");
    // Set by name, so that these four are checked even if the new record does not hold them yet.
    for (const char* key : {"global_gamewin", "bonus_puzzle", "strategy_guide_page", "isinextra"})
      rec->set(key, "played");
  });
  auto own = record();
  run("common.Start('level9')");
  for (const auto& key : own->keys()) {
    const std::string k = key.str();
    if (k == "progress") continue;
    // Works in both directions: a kept field that was reset fails, and so does a field outside the
    // list that kept its mark.
    EXPECT_EQ(record()->get(key) == Value("played"), kept.count(k) == 1) << k;
  }
  EXPECT_EQ(record()->get("global_gamewin"), Value(false));
  EXPECT_EQ(record()->get("achiev").table()->size(), 27u);
  EXPECT_EQ(record()->get("open_locations").table()->length(), 4u);
}

TEST_F(ImplTest, NameAndTextHelpers) {
  // The postfix is what follows the last underscore. A name without one comes back whole, and a
  // name that ends in one gives an empty string.
  const std::pair<const char*, const char*> postfixes[] = {{"grm_exhibits_showroom_focus", "focus"},
                                                           {"obj_int_taskpanel_task_1", "1"},
                                                           {"plain", "plain"},
                                                           {"ends_", ""},
                                                           {"", ""}};
  for (auto [name, postfix] : postfixes)
    EXPECT_EQ(impl("GetObjectPostfix", {name}), Value(postfix)) << name;
  // Returns the text after the last `::`; the third argument has no effect on the result.
  EXPECT_EQ(impl("FindStringLastSub", {"a::b::c", "::", "ignored"}), Value("c"));
  using Pieces = std::vector<std::string>;
  // Empty pieces are kept, so a text with n underscores gives n + 1 pieces: `a__b` has two and
  // gives three. The empty text is the exception and gives none.
  const std::pair<const char*, Pieces> divisions[] = {
      {"inv_complex_chain", {"inv", "complex", "chain"}},
      {"a__b", {"a", "", "b"}},
      {"_a", {"", "a"}},
      {"a_", {"a", ""}},
      {"abc", {"abc"}},
      {"", {}}};
  for (const auto& [text, pieces] : divisions) EXPECT_EQ(stringDivide(text), pieces) << text;
}

TEST_F(ImplTest, MenuProgressCreatesOnlyTheMissingEntries) {
  profileInit(ctx(), st());
  gameTable(ctx())->set("progress_names", CoreFixture::list({"win_a", "win_b"}));
  // The extra field `state` is the proof: if the entry were created again, the 7 would be gone.
  track("secret")->set("win_a", rt::newTable({{"done", 1}, {"start", 1}, {"state", 7}}));
  impl("CreateMenuProgress", {"secret"});
  EXPECT_EQ(entry("win_a", "secret")->get("state"), Value(7));
  EXPECT_EQ(entry("win_b", "secret")->get("done"), Value(0));
  EXPECT_EQ(entry("win_b", "secret")->get("start"), Value(0));
  // An unknown track is reported in the log and the call returns normally.
  impl("CreateMenuProgress", {"nope"});
  EXPECT_TRUE(h.logged("the saved record has no 'nope' track"));
}

// One row per call. The length of `expect` decides how the result is read: one value for a number,
// two for a point.
struct MathCase {
  const char* fn;
  rt::Args args;
  std::vector<double> expect;  // a number, or a point
};

TEST_F(ImplTest, PlaneGeometryFollowsItsFormulas) {
  auto pt = [](double x, double y) { return Value(rt::newList({x, y})); };
  const double pi = std::numbers::pi;
  // The distance of (-51, -80) from the origin, so that this point lies exactly on the circle and
  // must come back unchanged. The row after it does the same with 3, 4 and radius 5.
  const double r = std::hypot(51.0, 80.0);
  // For FindSegmentPoint the third argument is a ratio: 1 gives (0 + 1 * 10) / (1 + 1) = 5 and
  // likewise 10 for y, while 0 gives the first point. FindTriangleApexAng measures at its first
  // point. FindCirclePoint starts on the left, so angle 0 gives 100 - 10 = 90 for x, and pi / 2
  // gives 100 + 10 = 110 for y.
  const MathCase cases[] = {
      {"FindSegmentPoint", {pt(0, 0), pt(10, 20), 1}, {5, 10}},
      {"FindSegmentPoint", {pt(2, 3), pt(10, 20), 0}, {2, 3}},
      {"FindSegmentLength", {pt(0, 0), pt(3, 4)}, {5}},
      {"FindLineIntersection", {pt(0, 0), pt(2, 2), pt(0, 2), pt(2, 0)}, {1, 1}},
      {"FindTriangleApexAng", {pt(0, 0), pt(1, 0), pt(0, 1)}, {pi / 2}},
      {"FindCirclePoint", {100, 100, 10, 0}, {90, 100}},
      {"FindCirclePoint", {100, 100, 10, pi / 2}, {100, 110}},
      {"FindIrregularCirclePoint", {pt(0, 0), r, 0, pt(-51, -80)}, {-51, -80}},
      {"FindIrregularCirclePoint", {pt(0, 0), 5, 0, pt(3, 4)}, {3, 4}},
  };
  auto math = global("common_impl", "math");
  for (const auto& c : cases) {
    const Value got = math.get(c.fn).call(c.args);
    if (c.expect.size() == 1) {
      EXPECT_NEAR(got.num(), c.expect[0], 1e-9) << c.fn;
    } else {
      // Points come back as lists counted from 1, x before y. The small tolerance absorbs the
      // rounding of the trigonometry.
      EXPECT_NEAR(got.get(1).num(), c.expect[0], 1e-9) << c.fn;
      EXPECT_NEAR(got.get(2).num(), c.expect[1], 1e-9) << c.fn;
    }
  }
}

}  // namespace
}  // namespace qv::test
