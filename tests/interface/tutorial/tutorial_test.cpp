// The tutorial overlay: one page at a time with its frame, buttons and arrows, the blocker
// holding back clicks on the game, presses reported as `Event_Tutorial_Click`, and page changes
// through the facade's retry and forced show.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_tutorial";
constexpr const char* kImpl = "int_tutorial_impl";
constexpr const char* kText = "txt_int_tutorial";
constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";
constexpr const char* kCentre = "obj_int_tutorial_buttons_center";
constexpr const char* kBlocker = "obj_int_tutorial_input";
constexpr const char* kPassOn = "obj_int_tutorial_transpanent";
const std::string kArrow = "spr_int_tutorial_arrow_";

class TutorialTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_Tutorial", 700);
    presses = &record("Event_Tutorial_Click", "button_id");
  }
  // The tutorial chain's request for a page: it names the page, then asks the facade.
  void page(const std::string& id, rt::Value block = 1, rt::Value arrows = {},
            rt::Value force = {}) {
    impl->get("tutorial").table()->set("current", id);
    call("interface", "TutorialShow", {"str_" + id, block, 400, 300, arrows, force});
  }
  void close() { call("interface", "TutorialHide"); }
  bool active() { return call(kRoot, "IsActive").truthy(); }
  void tapAt(double x, double y) {
    dispatch([&] { h.hp.pointer().press(x, y); });
    dispatch([&] { h.hp.pointer().release(); });
  }
  static rt::Value arrow(double x, double y, double ang) {
    return rt::newTable({{"pos_x", x}, {"pos_y", y}, {"ang", ang}});
  }

  std::vector<std::string>* presses = nullptr;
};

TEST_F(TutorialTest, InitPutsTheRetryTimerOnTheTopLayer) {
  EXPECT_EQ(scene().parent("tmr_int_tutorial"), "int_top");
  EXPECT_EQ(props(kRoot).depth, 700);
  EXPECT_FALSE(active());
}

// The page is 500 wide whatever its text, its text's height plus 10 high, at least 100; the
// frame grid keeps its own minimum of 132.
TEST_F(TutorialTest, PageSizeFollowsTheTextHeight) {
  struct Case {
    double fontSize;  // one line of text is 1.2 times as high
    double pageH, frameH;
  };
  const Case cases[] = {{50, 100, 132}, {500.0 / 3, 210, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontSize);
    scene().set(kText, rt::Table{{"font_size", c.fontSize}, {"wrap_width", 0}});
    page("tutor_3");
    const pf::Rect hit = *props(kImpl).hit;
    EXPECT_NEAR(hit.w, 500, 1e-6);
    EXPECT_NEAR(hit.h, c.pageH, 1e-6);
    EXPECT_NEAR(hit.y, -c.pageH / 2, 1e-6);
    EXPECT_NEAR(props("grd_int_tutorial").hit->h, c.frameH, 1e-6);
    EXPECT_EQ(props(kImpl).x, 400);
    EXPECT_EQ(props(kImpl).y, 300);
    tick(0.3);
    close();
    tick(0.3);
  }
}

TEST_F(TutorialTest, APageFadesInBlocksTheGameAndTakesPressesOnlyWhenShown) {
  page("tutor_2");
  EXPECT_TRUE(active());
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_FALSE(props(kImpl).input);
  EXPECT_EQ(hitAt(kLeft), kBlocker);  // the buttons are off, the blocker holds the click
  call(kRoot, "MouseDown", {"ok"});
  EXPECT_FALSE(call(kRoot, "GetTutorialActive").truthy());  // the back key falls through
  tapAt(50, 700);
  tick(0.29);
  EXPECT_TRUE(presses->empty());
  tick(0.01);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kImpl).input);
  tapAt(50, 700);  // beside the page: the blocker takes it
  EXPECT_TRUE(presses->empty());
  click(kLeft);
  EXPECT_EQ(*presses, std::vector<std::string>{"ok"});
  EXPECT_EQ(sounds, std::vector<std::string>{"snd assets/levels/common/audio/aud_menu_clk"});
  EXPECT_TRUE(call(kRoot, "GetTutorialActive").truthy());
  EXPECT_EQ(presses->back(), "yes");

  close();
  EXPECT_FALSE(props(kImpl).input);
  EXPECT_TRUE(props(kBlocker).input);  // still held back while the page fades out
  EXPECT_TRUE(active());
  call(kRoot, "MouseDown", {"ok"});
  EXPECT_EQ(presses->size(), 2u);
  tick(0.3);
  EXPECT_FALSE(active());
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).visible);
  EXPECT_FALSE(props(kRoot).input);
}

TEST_F(TutorialTest, APageWithoutTheBlockFlagPassesClicksBesideItOn) {
  page("tutor_2", 0);
  EXPECT_FALSE(props(kBlocker).input);
  EXPECT_FALSE(props(kPassOn).input);
  tick(0.3);
  EXPECT_TRUE(props(kPassOn).input);
  tapAt(50, 700);
  EXPECT_EQ(*presses, std::vector<std::string>{"empty"});
  EXPECT_TRUE(sounds.empty());
}

// "tutor_enable" offers three answers, every other page OK and Skip; a later "tutor_enable"
// page in the same level gets its three answers back.
TEST_F(TutorialTest, TheButtonSetFollowsThePage) {
  struct Case {
    const char* page;
    const char* leftText;
    double leftX, rightX;
    bool centre;
    std::vector<std::string> sent;  // left, right, centre
  };
  const Case cases[] = {
      {"tutor_enable", "str_int_tutorial_yes", -160, 160, true, {"yes", "no", "some"}},
      {"tutor_2", "str_int_tutorial_ok", -137, 137, false, {"ok", "skip"}},
      {"tutor_enable", "str_int_tutorial_yes", -160, 160, true, {"yes", "no", "some"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    presses->clear();
    page(c.page);
    tick(0.3);
    EXPECT_EQ(props("txt_int_tutorial_buttons_left").text, c.leftText);
    EXPECT_EQ(props(kLeft).x, c.leftX);
    EXPECT_EQ(props(kRight).x, c.rightX);
    EXPECT_EQ(props(kCentre).visible, c.centre);
    EXPECT_EQ(props("spr_int_tutorial_buttons_left_text").scale_x, c.centre ? 1 : 0.5);
    click(kLeft);
    click(kRight);
    if (c.centre) click(kCentre);
    EXPECT_EQ(*presses, c.sent);
    close();
    tick(0.3);
  }
}

// Each button's highlight fades evenly, 0.3 s for a full swing.
TEST_F(TutorialTest, TheButtonsHighlightUnderThePointer) {
  page("tutor_enable");
  tick(0.3);
  for (const char* side : {"left", "right", "center"}) {
    SCOPED_TRACE(side);
    const std::string focus = std::string("spr_int_tutorial_buttons_") + side + "_focus";
    pointTo(std::string("obj_int_tutorial_buttons_") + side);
    EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
    tick(0.15);
    EXPECT_NEAR(props(focus).opacity, 0.5, 1e-9);
    pointTo("", {400, 100});
    EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
    tick(0.15);
    EXPECT_NEAR(props(focus).opacity, 0, 1e-9);
  }
}

TEST_F(TutorialTest, ArrowsBobFromTheStartAndGoWithThePage) {
  struct Case {
    double ang;
    double dx, dy;  // where the arrow stands 0.7 s into its swing
  };
  const Case cases[] = {{0, 0, 20}, {1.57, 20, 0}, {3.14, 0, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ang);
    page("tutor_3", 1, rt::newList({arrow(-320, 0, 0.5), arrow(40, 160, c.ang)}));
    ASSERT_TRUE(scene().exists(kArrow + "1"));
    EXPECT_EQ(scene().parent(kArrow + "2"), kImpl);
    EXPECT_EQ(props(kArrow + "2").x, 40);
    tick(0.7);
    EXPECT_NEAR(props(kArrow + "2").x, 40 + c.dx, 0.05);
    EXPECT_NEAR(props(kArrow + "2").y, 160 + c.dy, 0.05);
    tick(0.7);
    EXPECT_NEAR(props(kArrow + "2").x, 40, 1e-9);
    EXPECT_NEAR(props(kArrow + "2").y, 160, 1e-9);
    close();
    tick(0.29);
    EXPECT_TRUE(scene().exists(kArrow + "2"));
    tick(0.01);
    EXPECT_FALSE(scene().exists(kArrow + "1"));
    EXPECT_FALSE(scene().exists(kArrow + "2"));
  }
}

// While a page fades in, a Show of its own and a Hide are ignored: the page comes fully up.
TEST_F(TutorialTest, RequestsThatDoNotFitThePageAreIgnored) {
  page("tutor_2");
  tick(0.1);
  call(kRoot, "Show", {"str_tutor_9", 1, rt::newTable({{"x", 0}, {"y", 0}})});
  call(kRoot, "Hide");
  EXPECT_EQ(props(kText).text, "str_tutor_2");
  EXPECT_EQ(props(kImpl).x, 400);
  tick(0.2);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kImpl).input);
  EXPECT_TRUE(active());
}

// A page asked for while another fades in waits for that fade-in, then for its fade-out, and
// comes up at the next retry.
TEST_F(TutorialTest, APageAskedForDuringAFadeInWaitsForIt) {
  page("tutor_2");
  tick(0.1);
  page("tutor_3");
  tick(0.15);
  EXPECT_LT(props(kRoot).opacity, 1);  // still fading in
  EXPECT_EQ(props(kText).text, "str_tutor_2");
  tick(0.25);
  EXPECT_EQ(props(kText).text, "str_tutor_2");  // fading out
  EXPECT_FALSE(props(kImpl).input);
  tick(0.25);
  EXPECT_EQ(props(kText).text, "str_tutor_3");
  tick(0.3);
  EXPECT_TRUE(props(kImpl).input);
}

// Two requests while a page is shown: the page fades out, and only the later request comes up,
// at the first retry after the overlay has closed.
TEST_F(TutorialTest, OnlyTheLastOfSeveralWaitingPagesIsShown) {
  page("tutor_2");
  tick(0.3);
  page("tutor_3");
  page("tutor_4");
  for (int i = 0; i < 5; ++i) {  // the old page's fade-out
    tick(0.05);
    EXPECT_EQ(props(kText).text, "str_tutor_2");
  }
  tick(0.2);
  EXPECT_EQ(props(kText).text, "str_tutor_4");
  tick(0.3);
  EXPECT_TRUE(props(kImpl).input);
  EXPECT_EQ(props(kRoot).opacity, 1);
}

// A forced page takes the place of the one up at once, fading in or shown: the old page's
// arrows and its fade-out cannot touch the new page.
TEST_F(TutorialTest, AForcedPageReplacesThePageUp) {
  for (double before : {0.1, 0.3}) {
    SCOPED_TRACE(before);
    page("tutor_2", 1, rt::newList({arrow(-320, 0, 1.57), arrow(0, 160, 3.14)}));
    tick(before);
    page("tutor_3", 1, rt::newList({arrow(100, 0, 0)}), 1);
    EXPECT_EQ(props(kText).text, "str_tutor_3");
    EXPECT_TRUE(active());
    EXPECT_EQ(props(kArrow + "1").x, 100);
    EXPECT_FALSE(props(kImpl).input);
    tick(0.3);
    EXPECT_TRUE(props(kImpl).input);
    EXPECT_TRUE(scene().exists(kArrow + "1"));
    EXPECT_FALSE(scene().exists(kArrow + "2"));
    tick(1);
    EXPECT_TRUE(props(kRoot).visible);
    EXPECT_EQ(props(kRoot).opacity, 1);
    EXPECT_TRUE(call(kRoot, "GetTutorialActive").truthy());  // fully shown, it answers
    close();
    tick(0.3);
    EXPECT_FALSE(active());
  }
}

// Cut short alone, a fade-out must not leave the invisible blocker holding every click.
TEST_F(TutorialTest, AForcedHideEndsTheCloseAtOnce) {
  page("tutor_2");
  tick(0.3);
  call("interface", "TutorialHide", {1});
  EXPECT_FALSE(active());
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).input);
  tick(0.5);
  EXPECT_FALSE(props(kRoot).active);
}

}  // namespace
}  // namespace qv::test
