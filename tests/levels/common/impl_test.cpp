// `Init` of `common_impl` (the service table, `game`, the start-time defaults, the chapter
// jumps), its name and text helpers, the menu's entry creation and the plane geometry.
#include <cmath>
#include <numbers>

#include "levels/common/common_impl.h"
#include "shared/core_fixture.h"

namespace qv::test {
namespace {

// Tests against a launched game and calls operations by module and name through the runtime, as
// scripts do, so registration is tested along with the result.
class ImplTest : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override { launch(); }
  Value impl(const std::string& fn, const rt::Args& args) {
    return h.rt.call("common_impl", fn, args);
  }
};

TEST_F(ImplTest, TheServiceTableCarriesTheVeryOperations) {
  auto cmn = cmnTable(ctx());
  // Each row gives the member of `cmn`, then the module and operation it must be. The names can
  // differ: `ExecuteQueue` is `CallRoomEventHandlers` of `common`.
  const std::tuple<const char*, const char*, const char*> aliases[] = {
      {"AddSubscriber", "common", "AddSubscriber"},
      {"CallEventHandler", "common", "CallEventHandler"},
      {"AddSubscribersToQueue", "common", "AddSubscribersToQueue"},
      {"ExecuteQueue", "common", "CallRoomEventHandlers"},
      {"LevelSwitch", "common", "LevelSwitch"},
      {"GetObjectPrefix", "common", "GetObjectPrefix"},
      {"SetEventDone", "common_impl", "SetEventDone"},
      {"IsEventStart", "common_impl", "IsEventStart"},
      {"IsSubscribersIncluded", "common_impl", "IsSubscribersIncluded"},
      {"math", "common_impl", "math"},
      {"achiev", "common_impl", "achiev"},
  };
  for (const auto& [member, module, op] : aliases) {
    const Value v = cmn->get(member);
    // Without this check a member and an operation that are both absent would be nil on both sides
    // and pass as equal.
    EXPECT_FALSE(v.isNil()) << member;
    EXPECT_EQ(v, h.rt.global(module).get(op)) << member;
  }
  EXPECT_EQ(h.rt.call("cmn", "IsSubscribersIncluded"), Value(true));
  // Script lists count from 1, so this is the fourth mode.
  EXPECT_EQ(cmn->get("gamemode_types").get(4), Value("custom"));
  EXPECT_EQ(cmn->get("progress_types").table()->length(), 2u);
  EXPECT_EQ(global("common_impl", "animtime"), Value(0.3));
  EXPECT_EQ(global("common_impl", "is_in_map"), Value(0));
  for (const char* dialog : {"custom", "help"})
    EXPECT_TRUE(rt::getPath(global("common"), {"dialog", dialog, "Open"}).isFunction()) << dialog;
  // The chapter jumps F1 to F4, without event or room.
  for (int n = 1; n <= 4; ++n) {
    auto it = st().chapterJumps.find("F" + std::to_string(n));
    // Stops the test when a key is absent, since the lines below read through the iterator.
    ASSERT_NE(it, st().chapterJumps.end()) << n;
    EXPECT_EQ(it->second.level, "level" + std::to_string(n));
    EXPECT_TRUE(it->second.event.isNil());
  }
}

TEST_F(ImplTest, EveryStartWritesItsDefaultsOnACopyThatTheLoadReplaces) {
  savedProfile([](const rt::TablePtr& rec) {
    // One entry in a set that the start-time defaults empty, so the copy and the saved record can
    // be told apart.
    rec->get("playedhops").table()->set("win_x", 1);
    progressTrack(rec, "std")->set("e", rt::newTable({{"done", 1}, {"start", 1}}));
  });
  // Keeps hold of the record as saved; `record()` gives another table once `Start` has run.
  auto own = record();
  run("common.Start('level9')");
  // Until a load, the record in memory is a copy carrying the defaults; the tracks are shared.
  EXPECT_NE(record(), own);
  EXPECT_EQ(record()->get("playedhops").table()->size(), 0u);
  EXPECT_EQ(record()->get("gamemode"), Value(0));
  // The copy is shallow here: both records hold the same progress table, so a write into a track
  // through the copy survives the load, while the copy's own members are dropped by it.
  EXPECT_EQ(record()->get("progress"), own->get("progress"));
  EXPECT_EQ(own->get("playedhops").table()->size(), 1u);
  EXPECT_EQ(loadCurrentProfile(ctx(), st()), pf::LoadStatus::Ok);
  // The load puts back the very table from before the start, with its one played scene, and not an
  // equal one.
  EXPECT_EQ(record(), own);
}

TEST_F(ImplTest, NameAndTextHelpers) {
  // The postfix is what follows the last underscore: a name without one comes back whole, and one
  // ending in an underscore gives an empty text.
  const std::pair<const char*, const char*> postfixes[] = {{"grm_exhibits_showroom_focus", "focus"},
                                                           {"obj_int_taskpanel_task_1", "1"},
                                                           {"plain", "plain"},
                                                           {"ends_", ""},
                                                           {"", ""}};
  for (auto [name, postfix] : postfixes)
    EXPECT_EQ(impl("GetObjectPostfix", {name}), Value(postfix)) << name;
  // The separator may be longer than one character; the part after its last occurrence is
  // returned.
  EXPECT_EQ(impl("FindStringLastSub", {"a::b::c", "::", "ignored"}), Value("c"));
  using Pieces = std::vector<std::string>;
  // Empty pieces at the start, middle and end are kept, so `a__b` gives three. The empty text is
  // the exception: it gives no pieces, not one empty piece.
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
  // The state 7 marks an entry that exists already; an entry made anew would lose it.
  track("secret")->set("win_a", rt::newTable({{"done", 1}, {"start", 1}, {"state", 7}}));
  impl("CreateMenuProgress", {"secret"});
  EXPECT_EQ(entry("win_a", "secret")->get("state"), Value(7));
  EXPECT_EQ(entry("win_b", "secret")->get("done"), Value(0));
  EXPECT_EQ(entry("win_b", "secret")->get("start"), Value(0));
  // An unknown track is reported in the log and the call returns, so the test can go on to read
  // the message.
  impl("CreateMenuProgress", {"nope"});
  EXPECT_TRUE(h.logged("the saved record has no 'nope' track"));
}

// The length of `expect` picks the check: one value is compared with a plain number, two with the
// x and y of a returned point.
struct MathCase {
  const char* fn;
  rt::Args args;
  std::vector<double> expect;  // a number, or a point
};

TEST_F(ImplTest, PlaneGeometryFollowsItsFormulas) {
  auto pt = [](double x, double y) { return Value(rt::newList({x, y})); };
  const double pi = std::numbers::pi;
  // The distance from the origin to (-51,-80), about 94.87. The radius has to match the start
  // point for an angle of 0 to give that point back.
  const double r = std::hypot(51.0, 80.0);
  // The last argument of `FindSegmentPoint` is a ratio of the two parts, not a fraction of the
  // way: 1 gives the middle (5,10) and 0 the first point. `FindCirclePoint` measures its angle
  // from the left: with centre (100,100) and radius 10, angle 0 gives x = 100 - 10 = 90, and a
  // quarter turn gives y = 100 + 10 = 110.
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
    // The function is taken out of the `math` table as a value and called, which is how a holder
    // of that table uses it.
    const Value got = math.get(c.fn).call(c.args);
    if (c.expect.size() == 1) {
      EXPECT_NEAR(got.num(), c.expect[0], 1e-9) << c.fn;
    } else {
      // A tolerance is needed because the cosine of a rounded pi / 2 is not exactly 0, so x may
      // miss 100 by a tiny amount.
      EXPECT_NEAR(got.get(1).num(), c.expect[0], 1e-9) << c.fn;
      EXPECT_NEAR(got.get(2).num(), c.expect[1], 1e-9) << c.fn;
    }
  }
}

}  // namespace
}  // namespace qv::test
