// The black-bar text: one text at a time, a new one swapping in behind a fade-out of the old,
// only the newest waiting text ever shown, and a click on the shown strip dismissing it.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_blackbartext";
constexpr const char* kImpl = "int_blackbartext_impl";
constexpr const char* kText = "txt_int_blackbartext";
constexpr const char* kClick = "obj_int_blackbartext_transpanent";
constexpr const char* kIcon = "spr_int_blackbartext_character_1";

class BlackBarTextTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_BlackBarText", 1500);
  }
  void show(const std::string& text) { call(kRoot, "Show", {text, rt::newTable()}); }
  void hide() { call(kRoot, "Hide"); }
  double opacity() { return props(kImpl).opacity; }
  bool input() { return props(kRoot).input; }
};

// The fades ease in and out (interpolation code 3): half-way at half the time, input only at
// the end.
TEST_F(BlackBarTextTest, ShowFadesInThenTakesClicksAndAClickHidesIt) {
  EXPECT_EQ(props(kRoot).depth, 1500);
  EXPECT_EQ(opacity(), 0);
  show("bbt_door");
  EXPECT_EQ(props(kText).text, "bbt_door");
  EXPECT_FALSE(input());
  tick(0.15);
  EXPECT_NEAR(opacity(), 0.5, 1e-9);
  tick(0.14);
  EXPECT_GT(opacity(), 0.5);
  EXPECT_LT(opacity(), 1);
  EXPECT_FALSE(input());
  tick(0.01);
  EXPECT_EQ(opacity(), 1);
  EXPECT_TRUE(input());
  EXPECT_EQ(hitAt(kClick), kClick);

  click(kClick);
  EXPECT_FALSE(input());
  tick(0.3);
  EXPECT_EQ(opacity(), 0);
  EXPECT_FALSE(input());
  // Hidden means transparent and deaf, never inactive.
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).visible);
  EXPECT_EQ(props(kText).text, "bbt_door");
}

// Requests while a fade runs: `at` is the time after the first Show, "" a Hide.
TEST_F(BlackBarTextTest, OnlyTheNewestWaitingTextIsShown) {
  struct Step {
    double at;
    std::string show;  // "" hides
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string textAtOnce;  // right after the last request
    std::string finalText;
    double finalOpacity;
  };
  const Case cases[] = {
      {"B during A's fade-in", {{0.1, "B"}}, "A", "B", 1},
      {"B and C during one fade-out", {{0.4, "B"}, {0.5, "C"}}, "A", "C", 1},
      {"B, then a hide during the fade-out", {{0.4, "B"}, {0.5, ""}}, "A", "A", 0},
      // Nothing waits behind a plain hide: B starts at once and takes the fade over.
      {"a hide, then B during the fade-out", {{0.4, ""}, {0.5, "B"}}, "B", "B", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    add("InterfaceWidget_BlackBarText", 1500);
    show("A");
    double now = 0;
    for (const Step& s : c.steps) {
      tick(s.at - now);
      now = s.at;
      if (s.show.empty())
        hide();
      else
        show(s.show);
      EXPECT_FALSE(input());
    }
    EXPECT_EQ(props(kText).text, c.textAtOnce);
    tick(2);
    EXPECT_EQ(props(kText).text, c.finalText);
    EXPECT_EQ(opacity(), c.finalOpacity);
    EXPECT_EQ(input(), c.finalOpacity == 1);
  }
}

// A swap: the strip jumps to full opacity, fades out with the old text, then the new text fades
// in, 0.6 s in all.
TEST_F(BlackBarTextTest, ASwapDuringTheFadeInRunsAFullFadeOutFirst) {
  show("A");
  tick(0.1);
  show("B");
  EXPECT_EQ(opacity(), 1);
  tick(0.29);
  EXPECT_EQ(props(kText).text, "A");
  tick(0.01);
  EXPECT_EQ(props(kText).text, "B");
  EXPECT_EQ(opacity(), 0);
  tick(0.3);
  EXPECT_EQ(opacity(), 1);
  EXPECT_TRUE(input());
}

TEST_F(BlackBarTextTest, RequestsWithNothingShownDoNothing) {
  const std::size_t tracks = h.hp.anim().trackCount();
  hide();
  call(kRoot, "MouseDown");
  EXPECT_EQ(h.hp.anim().trackCount(), tracks);
  call(kRoot, "Show", {rt::Value(), rt::newTable()});
  EXPECT_TRUE(h.logged("int_blackbartext.Show: no text id given"));
  EXPECT_EQ(h.hp.anim().trackCount(), tracks);
  show("A");
  tick(0.1);
  click(kClick);  // input is off while it fades in
  tick(0.2);
  EXPECT_EQ(opacity(), 1);
}

// A speaker icon goes with one text: it stands left of the centred text, which moves right by
// half the icon's width; the next text comes without it.
TEST_F(BlackBarTextTest, ASpeakerIconShowsWithOneTextOnly) {
  h.rt.module(kImpl)->set("character_shown", 1);
  show("bbt_dialog_line");  // 15 characters of 20-point text: 150 pixels
  EXPECT_EQ(props(kText).wrap_width, 1024 - 64);
  EXPECT_EQ(props(kIcon).opacity, 1);
  EXPECT_EQ(props(kIcon).x, -75);
  EXPECT_EQ(props(kText).x, 32);
  EXPECT_EQ(h.rt.global(kImpl)["character_shown"], rt::Value(false));
  tick(0.3);
  show("bbt_next");
  tick(0.3);
  EXPECT_EQ(props(kIcon).opacity, 0);
  EXPECT_EQ(props(kText).wrap_width, 1024);
  EXPECT_EQ(props(kText).x, 0);
}

TEST_F(BlackBarTextTest, TheStripKeepsItsPlaceOnAWideScreen) {
  const double x = props(kImpl).x;
  wideScreen(1366);
  EXPECT_EQ(props(kImpl).x, x);
}

}  // namespace
}  // namespace qv::test
