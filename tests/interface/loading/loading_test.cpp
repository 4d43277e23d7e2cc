// The loading screen: set up by the platform at launch, kept across level switches, and its
// animation chosen per level.
#include "interface/dialogs_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kAnimation = "anm_int_loading_loading";

class LoadingTest : public WidgetTest {
 protected:
  void checkLevel(rt::Value level) { call("int_loading_impl", "CheckLevel", {std::move(level)}); }
};

TEST_F(LoadingTest, TheLaunchSetsItUpBeforeTheFirstLevelAndASwitchKeepsIt) {
  h.game.launch();
  EXPECT_EQ(scene().parent("int_loading_impl"), "int_loading");
  EXPECT_EQ(scene().parent("int_loading"), pf::roots::kApp);
  // The screen hangs under the application root and not under the level, so a switch must leave
  // its animation in place and still answering CheckLevel.
  dispatch([&] { h.pf.level.levelSwitch("assets/shared/mod_level", "", 1); });
  tick(0.1);
  EXPECT_TRUE(scene().exists(kAnimation));
  checkLevel("level3");
  EXPECT_EQ(props(kAnimation).sequence, "func_lvl3");
}

// The module is loaded and initialised directly, without a launch, since only the choice of
// sequence matters here.
TEST_F(LoadingTest, EachChapterHasItsAnimationAndEverythingElseTheFirst) {
  dispatch([&] {
    ASSERT_TRUE(h.pf.level.loadModule("assets/shared/interface/int_loading"));
    h.rt.require("int_loading", "Init");
  });
  const std::pair<rt::Value, const char*> cases[] = {
      {"level1", "func_lvl1"},    {"level2", "func_lvl2"}, {"level3", "func_lvl3"},
      {"level4", "func_lvl4"},    {"menu", "func_lvl1"},   {"level5", "func_lvl1"},
      {rt::Value(), "func_lvl1"},
  };
  for (const auto& [level, sequence] : cases) {
    // Sets the fourth chapter's sequence first. Without this step a CheckLevel that ignored an
    // unknown or nil level would pass, as func_lvl1 could still be there from the case before.
    checkLevel("level4");
    checkLevel(level);
    EXPECT_EQ(props(kAnimation).sequence, sequence) << level.toString();
  }
}

}  // namespace
}  // namespace qv::test
