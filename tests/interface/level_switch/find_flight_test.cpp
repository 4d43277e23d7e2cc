// A find still flying to its panel when the level switches. The next level loads the panel
// modules afresh while the transporter still holds the flight, so the flight's end (and the
// ends of the animations the find started) must find nothing of the old panel to run on: the
// module it was made by may be gone, or live on beside the new one.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/pointer.h"
#include "platform/headless/transporter.h"
#include "support/harness.h"

namespace qv::test {
namespace {

struct FlightCase {
  const char* name;
  const char* level;
  const char* scene;
  const char* find;  // an object the scene takes a click on as it opens
  bool collectors;
};

class FindInFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FindInFlight, ALevelSwitchAtOnceLeavesNothingOfTheOldPanelRunning) {
  const FlightCase& c = GetParam();
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  o.build.collectors = c.collectors;
  Harness h(o);
  h.startLevel(c.level);
  h.tick(3);
  h.run(std::string("cmn.GotoRoom('") + c.scene + "')");
  h.tick(3);
  ASSERT_EQ(h.rt.call("room", "GetCurrent").toString(), c.scene);
  // The collector's edition opens the scene with its tutorial page; its right button closes it.
  if (h.hp.scene().exists("obj_int_tutorial_buttons_right") &&
      h.props("obj_int_tutorial_buttons_right").visible) {
    ASSERT_TRUE(h.hp.pointer().click("obj_int_tutorial_buttons_right"));
    h.tick(1);
  }
  ASSERT_TRUE(h.hp.pointer().click(c.find));
  h.tick(0.1);
  ASSERT_GT(h.hp.transporter().flightCount(), 0u);
  const std::size_t before = h.log().size();
  h.run("common.LevelSwitch('menu', 'game')");
  h.tick(2);
  for (auto line = h.log().begin() + static_cast<std::ptrdiff_t>(before); line != h.log().end();
       ++line)
    EXPECT_EQ(line->find("no object"), std::string::npos) << *line;
  EXPECT_EQ(h.rt.call("room", "GetCurrent").toString(), "rm_menu");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindInFlight,
    ::testing::Values(
        FlightCase{"task_panel_standard", "level1", "ho_exhibits", "spr_exhibits_scroll", false},
        FlightCase{"task_panel_collectors", "level1", "ho_exhibits", "spr_exhibits_scroll", true},
        FlightCase{"item_panel_standard", "level2", "ho_snacks", "spr_snacks_cocktail1", false},
        FlightCase{"item_panel_collectors", "level2", "ho_snacks", "spr_snacks_cocktail1", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
