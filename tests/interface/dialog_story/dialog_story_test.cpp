// The story dialogue: passages over a caller's backdrop, each one cross-faded in, a continue
// button once the dialogue has faded in and a skip button after the caller's delay.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_story";
constexpr const char* kText = "txt_int_dialog_story";
constexpr const char* kSkip = "obj_int_dialog_story_skip";
constexpr const char* kContinue = "obj_int_dialog_story_continue";
constexpr const char* kBackdrop = "spr_ruins_story";
constexpr const char* kOther = "spr_ruins_story2";

class StoryTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_DialogStory", 600);
    for (const char* b : {kBackdrop, kOther})
      scene().create(b, pf::ObjKind::Sprite, pf::roots::kLevelHub);
  }
  void show(const std::string& text, double delay = 0, const std::string& backdrop = kBackdrop) {
    call("interface", "DialogStoryShow",
         {backdrop, text, counter("continue " + backdrop), counter("skip " + backdrop), delay});
  }
  void hide() { call("interface", "DialogStoryHide"); }
};

// Even the first passage goes through the text change: it is set once the old text has faded
// out, while the dialogue itself fades in.
TEST_F(StoryTest, TheFirstPassageFadesInThroughTheTextChange) {
  scene().setProp(kText, "text", "str_old");
  show("str_story_1");
  EXPECT_EQ(props(kText).text, "str_old");
  EXPECT_EQ(scene().parent(kBackdrop), kRoot);
  EXPECT_EQ(props(kBackdrop).depth, -1000);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_FALSE(props(kContinue).input);
  tick(0.15);
  EXPECT_EQ(props(kText).text, "str_story_1");
  tick(0.15);
  EXPECT_EQ(props(kText).opacity, 1);
  tick(0.3);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kContinue).input);
}

// Delay 0: the skip button shows from the start and takes presses after the 0.6 s fade. Delay
// d: it starts to fade in after d + 0.6 s and takes presses after d + 0.9 s.
TEST_F(StoryTest, TheSkipButtonWaitsForItsDelay) {
  struct Case {
    double delay, visibleAt, pressableAt;
  };
  const Case cases[] = {{0, 0, 0.6}, {2, 2.6, 2.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    show("str_story_1", c.delay);
    EXPECT_EQ(props(kSkip).visible, c.visibleAt == 0);
    if (c.visibleAt > 0) {
      tick(c.visibleAt - 0.01);
      EXPECT_FALSE(props(kSkip).visible);
      tick(0.01);
      EXPECT_TRUE(props(kSkip).visible);
    }
    tick(c.pressableAt - c.visibleAt - 0.01);
    EXPECT_FALSE(props(kSkip).input);
    tick(0.01);
    EXPECT_TRUE(props(kSkip).input);
    EXPECT_EQ(props(kSkip).opacity, 1);
    click(kSkip);
    EXPECT_EQ(calls["skip spr_ruins_story"], 1);
    calls.clear();
    hide();
    tick(0.6);
  }
}

// A change for the running backdrop keeps the functions and the skip button's state.
TEST_F(StoryTest, APassageChangeKeepsTheFunctionsAndTheSkipState) {
  show("str_story_1", 2);
  tick(0.6);
  call(kRoot, "Show", {"str_story_2", kBackdrop, counter("continue new"), counter("skip new"), 0});
  EXPECT_FALSE(props(kSkip).visible);
  EXPECT_TRUE(props(kContinue).input);  // the continue button stays live
  tick(0.15);
  EXPECT_EQ(props(kText).text, "str_story_2");
  click(kContinue);
  EXPECT_EQ(calls, (std::map<std::string, int>{{"continue spr_ruins_story", 1}}));
  tick(2.2);
  EXPECT_TRUE(props(kSkip).input);
}

TEST_F(StoryTest, ADialogueClosedBeforeItsDelayNeverShowsTheSkip) {
  show("str_story_1", 2);
  tick(1);
  hide();
  EXPECT_FALSE(props(kContinue).input);
  EXPECT_FALSE(h.pf.timers.running("tmr_int_dialog_story_skip"));
  EXPECT_EQ(scene().parent(kBackdrop), kRoot);
  tick(0.6);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(scene().parent(kBackdrop), "");
  tick(3);
  EXPECT_FALSE(props(kSkip).visible);
  call(kRoot, "SkipClick");
  EXPECT_TRUE(calls.empty());
}

TEST_F(StoryTest, AnotherBackdropStartsADialogueOfItsOwn) {
  show("str_story_1");
  tick(0.6);
  show("str_story_9", 0, kOther);
  EXPECT_EQ(scene().parent(kBackdrop), "");
  EXPECT_EQ(scene().parent(kOther), kRoot);
  EXPECT_FALSE(props(kContinue).input);
  tick(0.6);
  click(kContinue);
  EXPECT_EQ(calls, (std::map<std::string, int>{{"continue spr_ruins_story2", 1}}));
}

// A hide during the fade-in ends the dialogue with its buttons never live; a show during the
// fade-out starts it again, buttons, delayed skip and backdrop included.
TEST_F(StoryTest, RequestsDuringTheFades) {
  struct Case {
    const char* name;
    double hideAt;
    double showAt;  // 0: no second show
    bool open;
  };
  const Case cases[] = {
      {"a hide during the fade-in", 0.3, 0, false},
      {"a show during the fade-out", 0.6, 0.9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show("str_story_1", 1);
    tick(c.hideAt);
    hide();
    if (c.showAt > 0) {
      tick(c.showAt - c.hideAt);
      show("str_story_2", 1);
    }
    tick(3);
    EXPECT_EQ(props(kRoot).active, c.open);
    EXPECT_EQ(props(kContinue).input, c.open);
    EXPECT_EQ(props(kSkip).input, c.open);
    EXPECT_EQ(props(kSkip).visible, c.open);
    EXPECT_EQ(scene().parent(kBackdrop) == kRoot, c.open);
    EXPECT_EQ(props(kText).text, c.open ? "str_story_2" : "str_story_1");
    hide();
    tick(0.6);
    EXPECT_FALSE(props(kRoot).active);
  }
}

TEST_F(StoryTest, BothButtonsMoveRightOnAWideScreen) {
  EXPECT_EQ(props(kSkip).x, 465);
  wideScreen(1366);
  EXPECT_EQ(props(kSkip).x, 636);
  EXPECT_EQ(props(kContinue).x, 636);
}

}  // namespace
}  // namespace qv::test
