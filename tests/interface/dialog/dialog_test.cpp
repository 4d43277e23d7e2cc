// The message dialog: its size from the text, its fades, and a click at any time closing it.
#include "interface/dialogs_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog";
constexpr const char* kClick = "obj_dialog_transpanent";

class DialogTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    add("InterfaceWidget_Dialog");
  }
  void show(const std::string& text, rt::Value x = {}, rt::Value y = {}) {
    call(kRoot, "Show", {text, std::move(x), std::move(y)});
  }
};

TEST_F(DialogTest, ImplementationPublishesTheFrameConstants) {
  const rt::Value impl = h.rt.global("int_dialog_impl");
  EXPECT_EQ(impl["GRID_CORNER_W"].num(), 89);
  EXPECT_EQ(impl["GRID_CORNER_H"].num(), 64);
  EXPECT_EQ(impl["MIN_W"].num(), 300);
  EXPECT_EQ(impl["MAX_H"].num(), 500);
  EXPECT_EQ(scene().parent("int_dialog_impl"), kRoot);
}

// The text is 20-point: 10 pixels a character, 24 a line. The frame grid keeps its own minimum
// of 182 x 132, so a low dialog has a higher frame than its hit rectangle.
TEST_F(DialogTest, SizeFollowsTheTextWithinItsBounds) {
  struct Case {
    std::string text;
    double w, h, frameH;
  };
  const Case cases[] = {
      {"Hello", 300, 100, 132},
      {std::string(35, 'x'), 370, 100, 132},
      {std::string(60, 'x'), 500, 100, 132},
      {"a" + std::string(19, '\n'), 300, 490, 490},  // 20 lines
      {"a" + std::string(20, '\n'), 300, 500, 500},  // 21 lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    show(c.text);
    EXPECT_EQ(props(kRoot).hit, (pf::Rect{-c.w / 2, -c.h / 2, c.w, c.h}));
    EXPECT_EQ(props("grd_int_dialog").hit, (pf::Rect{-c.w / 2, -c.frameH / 2, c.w, c.frameH}));
    EXPECT_EQ(props("pnt_int_dialog_rgt_bot").x, c.w / 2);
  }
}

TEST_F(DialogTest, ShowsAtThePointAndTakesInputFromTheStart) {
  show("str_hardcore_hint", 300, 200);
  EXPECT_EQ(props("txt_int_dialog").text, "str_hardcore_hint");
  EXPECT_EQ(props(kRoot).x, 300);
  EXPECT_EQ(props(kRoot).y, 200);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_EQ(props(kRoot).opacity, 0);
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
  tick(0.3);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kRoot).input);
  show("skip_not_ready");  // the facade's default point is the caller's business
  EXPECT_EQ(props(kRoot).x, 512);
}

// A click during the fade-in closes the dialog; the fade-out starts from full opacity.
TEST_F(DialogTest, AClickDuringTheFadeInClosesIt) {
  show("Hello");
  tick(0.1);
  EXPECT_EQ(hitAt(kClick), kClick);
  click(kClick);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_FALSE(props(kRoot).input);
  EXPECT_EQ(shownTop(), rt::Value());
  tick(0.15);
  EXPECT_GT(props(kRoot).opacity, 0);
  EXPECT_LT(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kRoot).visible);
  tick(0.15);
  EXPECT_EQ(props(kRoot).opacity, 0);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).visible);
}

TEST_F(DialogTest, ASecondShowLaysOutTheNewTextAndFadesInAgain) {
  show("Hello");
  tick(0.3);
  show(std::string(40, 'y'));
  EXPECT_EQ(props("txt_int_dialog").text, std::string(40, 'y'));
  EXPECT_EQ(props(kRoot).hit->w, 420);
  EXPECT_EQ(props(kRoot).opacity, 0);
  tick(0.3);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kRoot).active);
}

TEST_F(DialogTest, AShowDuringTheFadeOutComesBack) {
  show("Hello");
  tick(0.3);
  call(kRoot, "Hide");
  tick(0.1);
  show("Again");
  tick(0.3);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).visible);
  EXPECT_EQ(props(kRoot).opacity, 1);
}

TEST_F(DialogTest, AShowWithoutATextIsRefused) {
  call(kRoot, "Show", {});
  EXPECT_TRUE(h.logged("int_dialog.Show: no text given"));
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(shownTop(), rt::Value());
}

}  // namespace
}  // namespace qv::test
