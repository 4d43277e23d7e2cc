// The info button and the reset button, which shares its code: the slides on every screen
// width, the click only at the end of a slide in, the blink, and the rules text going with the
// info button.
#include "interface/hud_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// Runs one set of slide cases over both buttons and two screen widths, then a few cases that
// concern the info button alone. Each row gives what differs between the buttons: resting height,
// click sound and event. The names of the widget, its moving part and its click area are built
// from the button's name, so both must follow the same naming. The slides are checked by the x of
// the moving part, and input is expected only while the button rests on screen.
struct SlideCase {
  const char* button;
  double width;
  double restY;
  const char* clickSound;
  const char* event;
};

const SlideCase kSlideCases[] = {
    {"info", 1024, 440, "snd assets/levels/common/audio/aud_game_info_click",
     "Event_ButtonInfo_Click"},
    {"info", 1366, 440, "snd assets/levels/common/audio/aud_game_info_click",
     "Event_ButtonInfo_Click"},
    {"reset", 1024, 520, "snd assets/levels/common/audio/aud_game_reset_click",
     "Event_ButtonReset_Click"},
    {"reset", 1366, 520, "snd assets/levels/common/audio/aud_game_reset_click",
     "Event_ButtonReset_Click"},
};

// The widget is added first and the screen widened afterwards, so the button also has to follow a
// change of width while hidden.
class SlideTable : public HudTest, public ::testing::WithParamInterface<SlideCase> {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const SlideCase& c = GetParam();
    root = std::string("int_button_") + c.button;
    impl = root + "_impl";
    area = "obj_" + root;
    add(c.button == std::string("info") ? "InterfaceWidget_BtnInfo" : "InterfaceWidget_BtnReset",
        6);
    wideScreen(c.width);
    // Half of the width beyond 1024, by which the right edge moves out: 0 at 1024, 171 at 1366.
    o = 0.5 * (c.width - 1024);
  }
  std::string root, impl, area;
  double o = 0;
};

TEST_P(SlideTable, SlidesInAndOutFromBeyondTheRightEdge) {
  EXPECT_FALSE(props(root).visible);  // created hidden
  EXPECT_EQ(props(impl).y, GetParam().restY);
  call(root, "Show");
  // A show places the button beyond the right edge at once, before any time has passed, and slides
  // it in from there.
  EXPECT_EQ(props(impl).x, 1120 + o);
  tick(0.6);
  EXPECT_EQ(props(impl).x, 956 + o);
  EXPECT_TRUE(props(root).input);
  call(root, "Hide");
  // Input ends at the start of the slide out but begins only at the end of the slide in, so a
  // moving button takes no clicks.
  EXPECT_FALSE(props(root).input);
  tick(0.6);
  EXPECT_EQ(props(impl).x, 1120 + o);
  EXPECT_FALSE(props(root).visible);
  EXPECT_FALSE(props(root).active);
}

TEST_P(SlideTable, AScreenChangeMovesTheRestingButton) {
  call(root, "Show");
  tick(0.6);
  wideScreen(GetParam().width == 1024 ? 1366 : 1024);
  // Checked without a tick: a resting button jumps to its new place, 956 + 171 = 1127 on the wide
  // screen, and does not slide there.
  EXPECT_EQ(props(impl).x, GetParam().width == 1024 ? 956 + 171 : 956);
}

TEST_P(SlideTable, TakesAClickOnlyOnceTheSlideInHasEnded) {
  auto& clicks = record(GetParam().event, "none");
  call(root, "Show");
  tick(0.3);
  // Halfway through the slide. This click is dropped, not kept for later, as the single event and
  // single sound at the end show.
  dispatch([&] { click(area); });
  EXPECT_TRUE(clicks.empty());
  tick(0.3);
  dispatch([&] { click(area); });
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(sounds, (std::vector<std::string>{GetParam().clickSound}));
}

TEST_P(SlideTable, AHideDuringTheShowAndAShowDuringTheHideEndAsLastAsked) {
  call(root, "Show");
  tick(0.2);
  call(root, "Hide");
  // Longer than a slide of 0.6 s, so the end of the interrupted show has had time to arrive and
  // must not have made the button visible again.
  tick(0.7);
  EXPECT_FALSE(props(root).visible);
  call(root, "Show");
  tick(0.6);
  call(root, "Hide");
  tick(0.2);
  call(root, "Show");
  tick(0.7);
  EXPECT_TRUE(props(root).visible);
  EXPECT_TRUE(props(root).input);
  EXPECT_EQ(props(impl).x, 956 + o);
}

INSTANTIATE_TEST_SUITE_P(InfoAndReset, SlideTable, ::testing::ValuesIn(kSlideCases),
                         [](const auto& info) {
                           // The width is cut to a whole number because `std::to_string` would
                           // write 1366 as "1366.000000".
                           return rowName(std::string(info.param.button) + " at " +
                                          std::to_string(static_cast<int>(info.param.width)));
                         });

class InfoButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    add("InterfaceWidget_BtnInfo", 6);
    call("interface", "ButtonInfoShow");
    // Waits for the end of the slide in; before that the button takes no input and the click
    // checks would mean nothing.
    tick(0.6);
  }
};

TEST_F(InfoButtonTest, TheBlinkFlashesTheHighlightTwiceWithTheButtonDeaf) {
  auto& clicks = record("Event_ButtonInfo_Click", "none");
  call("int_button_info_impl", "AnimChangeInfo");
  // Each flash takes 0.3 s up and 0.3 s down, so two last 1.2 s. The click here falls on the first
  // peak; the one at 1.2 s comes after the blink and counts.
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_info_focus").opacity, 1);
  dispatch([&] { click("obj_int_button_info"); });
  EXPECT_TRUE(clicks.empty());
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_info_focus").opacity, 0);
  tick(0.6);
  dispatch([&] { click("obj_int_button_info"); });
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(InfoButtonTest, HidingTheButtonClosesItsRulesText) {
  add("InterfaceWidget_Dialog");
  call("interface", "DialogShow", {"info_connections"});
  tick(1);
  // Stops the test if the dialog never opened, since its being hidden at the end would then prove
  // nothing.
  ASSERT_TRUE(props("int_dialog").visible);
  call("interface", "ButtonInfoHide");
  tick(1);
  EXPECT_FALSE(props("int_dialog").visible);
  EXPECT_FALSE(props("int_button_info").visible);
}

TEST_F(InfoButtonTest, TheHoverFadesTheHighlight) {
  // Calls the hover handler directly, so the pointer's position plays no part.
  call("int_button_info_impl", "MouseEnterAnim");
  tick(0.3);
  EXPECT_EQ(props("spr_int_button_info_focus").opacity, 1);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
}

}  // namespace
}  // namespace qv::test
