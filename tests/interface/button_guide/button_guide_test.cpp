// The guide button outside and inside the collector's edition, and the menu button: the click
// reports itself first, then the click sound plays.
#include "interface/hud_fixture.h"

namespace qv::test {
namespace {

// Presses and hovers the guide and menu buttons in several harness builds, with edition and
// platform chosen through the fixture's constructor. A subscriber on the click event notes how
// many sounds have played by then, which turns the order of event and sound into a number that can
// be checked. The derived fixtures differ only in the options they pass on.
constexpr const char* kClickSound = "snd assets/levels/common/audio/aud_menu_clk";

// Combines platform and edition in one value, ready for a fixture constructor; the platform is the
// desktop unless named.
HarnessOptions edition(bool collectors, const std::string& platform = "pc") {
  HarnessOptions o = onPlatform(platform);
  o.build.collectors = collectors;
  return o;
}

// The default is the collector's edition on the desktop, where the guide is available and no
// analytics event is expected.
class PressButtonTest : public HudTest {
 protected:
  explicit PressButtonTest(HarnessOptions o = edition(true)) : HudTest(std::move(o)) {}
  // The clicks of `event`, each with the number of sounds played before it.
  std::vector<std::size_t>& soundsBefore(const std::string& event) {
    h.pf.bus.subscribe(event, rt::fn("test." + event, [this](const rt::Args&) {
                         before.push_back(sounds.size());
                         return rt::Value();
                       }));
    return before;
  }
  std::vector<std::size_t> before;
};

TEST_F(PressButtonTest, TheGuideAndMenuButtonsReportTheirClickThenPlayTheSound) {
  for (auto [identifier, area, event] :
       {std::tuple{"InterfaceWidget_BtnGuide", "obj_int_button_guide", "Event_ButtonGuide_Click"},
        std::tuple{"InterfaceWidget_BtnMenu", "obj_int_button_menu", "Event_ButtonMenu_Click"}}) {
    SCOPED_TRACE(identifier);
    sounds.clear();
    before.clear();
    add(identifier);
    auto& clicks = soundsBefore(event);
    // `area = area` makes a copy for the lambda, because C++17 does not let a lambda capture a
    // structured binding directly.
    dispatch([&, area = area] { click(area); });
    // One entry of 0 says two things: the event came exactly once, and no sound had been played
    // when it did. Had the sound come first, the entry would be 1.
    EXPECT_EQ(clicks, (std::vector<std::size_t>{0}));
    EXPECT_EQ(sounds, (std::vector<std::string>{kClickSound}));
  }
  // Both clicks happened on the desktop; the tablet case below expects a code for the guide.
  EXPECT_TRUE(analyticsCodes().empty());
  EXPECT_EQ(props("spr_int_button_guide").resource,
            "assets/interface/resources/strategy_guide_button");
}

TEST_F(PressButtonTest, TheHoverFadesTheHighlight) {
  add("InterfaceWidget_BtnMenu");
  pointTo("obj_int_button_menu");
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_menu_focus").opacity, 1);
  pointTo("");
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_menu_focus").opacity, 0);
}

class GuideOnTabletTest : public PressButtonTest {
 protected:
  GuideOnTabletTest() : PressButtonTest(edition(true, "ios")) {}
};

TEST_F(GuideOnTabletTest, TheGuideButtonSendsItsAnalyticsEvent) {
  add("InterfaceWidget_BtnGuide");
  dispatch([&] { click("obj_int_button_guide"); });
  // Exactly one code for one click, so a repeated send would fail as well.
  EXPECT_EQ(analyticsCodes(), (std::vector<int>{17}));
}

class StandardGuideTest : public PressButtonTest {
 protected:
  StandardGuideTest() : PressButtonTest(edition(false)) {}
};

TEST_F(StandardGuideTest, OutsideTheCollectorsEditionTheGuideIsNotAvailable) {
  add("InterfaceWidget_BtnGuide");
  auto& clicks = soundsBefore("Event_ButtonGuide_Click");
  EXPECT_EQ(props("spr_int_button_guide").resource,
            "assets/interface/resources/strategy_guide_button_na");
  EXPECT_FALSE(props("txt_int_button_guide").visible);
  // Input is off for the whole widget, so the click and the hover that follow must have no effect:
  // no event, no sound, no highlight.
  EXPECT_FALSE(props("int_button_guide").input);
  dispatch([&] { click("obj_int_button_guide"); });
  pointTo("obj_int_button_guide");
  // As long as the full fade in the hover case above, so a highlight that had started would be
  // visible.
  tick(0.3);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(props("spr_int_button_guide_focus").opacity, 0);
}

}  // namespace
}  // namespace qv::test
