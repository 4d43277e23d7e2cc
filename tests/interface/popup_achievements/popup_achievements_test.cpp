// The achievement tooltip and its operations in `interface_impl`: where the panel settles by the
// pointer on 4:3 and wide screens, how the lines stack from the measured text sizes, the frame
// around them, the show delay and the hides.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_popup_achievements";
constexpr const char* kLines = "obj_int_popup_achievements_hub";
constexpr const char* kGrid = "grd_int_popup_achievements";

// The stand-in's templates: headers at font 20 and y -10, descriptions at font 10 and y 10, so
// the headless metric gives a header of n characters 10n x 24 and a description 5n x 12.
rt::Value entry(const std::string& header, const std::string& description = "") {
  return rt::newTable({{"str_1", header},
                       {"str_2", description},
                       {"color_r_1", 1},
                       {"color_g_1", 0.5},
                       {"color_b_1", 0},
                       {"color_r_2", 0.2},
                       {"color_g_2", 0.4},
                       {"color_b_2", 0.6}});
}
std::string header(int k) {
  return "txt_int_popup_achievements_header_" + std::to_string(k);
}
std::string description(int k) {
  return "txt_int_popup_achievements_description_" + std::to_string(k);
}

class PopupAchievementsTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    call("interface", "CustomWidgetAdd",
         {"InterfaceWidget_PopupAchievement", "assets/interface/int_popup_achievements",
          "int_popup_achievements", 7});
  }
  void show(std::vector<rt::Value> entries, pf::Vec2 at = {500, 400}) {
    pointTo("", at);
    auto list = rt::newTable();
    for (auto& e : entries) list->push(std::move(e));
    call("interface_impl", "PopupAchievementShow", {rt::Value(list)});
  }
  void hide() { call("interface_impl", "PopupAchievementHide"); }
  pf::Rect frame() { return props(kGrid).hit.value_or(pf::Rect{}); }
};

TEST_F(PopupAchievementsTest, SettlesBesideThePointerAndInsideTheScreen) {
  // One entry 110 wide and 56 high: the panel is 170 x 86.
  struct Case {
    const char* where;
    bool wide;
    pf::Vec2 pointer, end;
  };
  const Case cases[] = {
      {"near the left edge", false, {50, 400}, {110, 332}},
      {"near the right edge", false, {1000, 400}, {914, 332}},
      {"near the top, within a panel width of the left edge", false, {100, 50}, {242, 118}},
      {"near the top, further right", false, {500, 50}, {390, 118}},
      {"near the top-left corner", false, {0, 50}, {142, 118}},
      {"elsewhere", false, {500, 400}, {500, 332}},
      {"wide: at x 0, no longer near the left edge", true, {0, 400}, {0, 332}},
      {"wide: at x 1020, no longer near the right edge", true, {1020, 400}, {1020, 332}},
      {"wide: near the top at x 0, left of the pointer", true, {0, 50}, {-110, 118}},
      {"wide: near the left edge", true, {-150, 400}, {-61, 332}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    wideScreen(c.wide ? 1366 : 1024);
    show({entry("HEADER-TEXT", "abcdefghij")}, c.pointer);
    tick(0.4);  // the growth has begun from the pointer
    EXPECT_NEAR(props(kRoot).x, c.pointer.x, std::abs(c.end.x - c.pointer.x) / 2 + 1);
    tick(0.3);
    EXPECT_EQ(props(kRoot).x, c.end.x);
    EXPECT_EQ(props(kRoot).y, c.end.y);
    EXPECT_EQ(props(kRoot).scale_x, 1);
    hide();
    tick(0.3);
  }
}

TEST_F(PopupAchievementsTest, LinesStackInListOrderAndTheWidestSetsTheFrame) {
  show({entry("HEADER-TEXT", "abcdefghij"), entry("XY")});
  tick(0.6);
  EXPECT_EQ(props(header(1)).y, -5);
  EXPECT_EQ(props(description(1)).y, 30);
  // Without a description only the header's height and the template gap count.
  EXPECT_EQ(props(header(2)).y, 51);
  EXPECT_EQ(props(description(2)).y, 80);
  EXPECT_EQ(props(kLines).y, -35);  // block height 100, centred in the frame
  EXPECT_EQ(frame().w, 170);
  EXPECT_EQ(frame().h, 130);
  EXPECT_EQ(props(header(1)).font_size, 20);  // the template's look
  EXPECT_EQ(props(description(1)).font_size, 10);
  EXPECT_EQ(props(header(1)).tint, (pf::Color{1, 0.5, 0}));
  EXPECT_EQ(props(description(1)).tint, (pf::Color{0.2, 0.4, 0.6}));
  EXPECT_EQ(props(kRoot).depth, 240);  // whatever the adder passed
  EXPECT_EQ(props(kRoot).opacity, 1);
}

TEST_F(PopupAchievementsTest, AnEmptyListShowsTheSmallestFrame) {
  show({});
  tick(0.6);
  EXPECT_TRUE(props(kRoot).visible);
  EXPECT_EQ(frame().w, 124);
  EXPECT_EQ(frame().h, 54);
}

TEST_F(PopupAchievementsTest, APassFasterThanTheDelayShowsNothing) {
  show({entry("FIRST")});
  tick(0.3);
  show({entry("SECOND")});  // restarts the delay with the new list
  tick(0.3);
  EXPECT_FALSE(props(kRoot).visible);
  tick(0.1);
  EXPECT_TRUE(props(kRoot).visible);
  EXPECT_EQ(props(header(1)).text, "SECOND");
  hide();
  tick(0.3);
  show({entry("THIRD")});
  tick(0.2);
  hide();
  tick(1);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(scene().exists(kLines));
}

TEST_F(PopupAchievementsTest, AHideDuringTheGrowthShrinksAtOnceAndDeletesTheLines) {
  show({entry("HEADER", "text")});
  tick(0.45);
  hide();
  tick(0.1);
  EXPECT_LT(props(kRoot).opacity, 1);
  EXPECT_TRUE(scene().exists(header(1)));
  tick(0.15);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(scene().exists(kLines));
  EXPECT_FALSE(scene().exists(header(1)));
}

TEST_F(PopupAchievementsTest, TwoHidesInARowPlayTheHideOnce) {
  show({entry("HEADER")});
  tick(0.6);
  hide();
  tick(0.1);
  const double halfway = props(kRoot).opacity;
  hide();  // does not start the shrink again from full opacity
  EXPECT_EQ(props(kRoot).opacity, halfway);
  tick(0.11);
  EXPECT_FALSE(props(kRoot).visible);
  // The next show starts afresh and can be hidden again.
  show({entry("HEADER")});
  tick(0.6);
  hide();
  tick(0.25);
  EXPECT_FALSE(props(kRoot).visible);
}

}  // namespace
}  // namespace qv::test
