// The video dialog: framing a video, the delayed skip, the skip action, subtitles, the phones'
// keep-awake and analytics, and a second video taking the frame over.
#include <algorithm>
#include <map>

#include "interface/dialogs_fixture.h"
#include "platform/headless/config.h"
#include "platform/headless/services.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

constexpr const char* kRoot = "int_dialog_video";
constexpr const char* kSkip = "obj_int_dialog_video_skip";
constexpr const char* kBlocker = "obj_int_dialog_video_input";
constexpr const char* kBox = "obj_int_dialog_video_subtitle";
constexpr const char* kVideo = "vid_fullscreen_video";
constexpr const char* kOther = "obj_intro_video";

class VideoDialogTest : public WidgetTest {
 protected:
  explicit VideoDialogTest(HarnessOptions o = {}) : WidgetTest(std::move(o)) {}

  void SetUp() override {
    WidgetTest::SetUp();
    for (const char* v : {kVideo, kOther})
      scene().create(v, pf::ObjKind::Video, pf::roots::kLevelHub);
    h.rt.setGlobal("port", rt::newTable());
    add("InterfaceWidget_DialogVideo", 300);
  }
  // Shows `video` with a skip function that counts its calls in `skips[video]`.
  void show(const char* video, rt::Value delay, int block = 0) {
    const std::string name = video;
    auto skip = rt::fn("skip", [this, name](const rt::Args&) {
      ++skips[name];
      return rt::Value();
    });
    call(kRoot, "Show", {video, block, skip, std::move(delay)});
  }
  void hide() { call(kRoot, "Hide"); }
  rt::Value framed() { return call(kRoot, "GetDialogVideoActive"); }
  bool skipFlag() { return h.rt.global("port")["skip_click"].truthy(); }
  std::vector<std::string> device() {
    std::vector<std::string> out;
    for (const auto& c : h.hp.mobile().history()) {
      std::string line = c.op;
      if (c.op == "analytics") {
        line += " " + rt::arg(c.args, 0).toString();
        for (const char* k : {"name", "skip"})
          if (auto v = rt::arg(c.args, 1)[k]; !v.isNil()) line += " " + v.toString();
      } else {
        for (const auto& a : c.args) line += " " + a.toString();
      }
      out.push_back(line);
    }
    return out;
  }

  std::map<std::string, int> skips;
};

TEST_F(VideoDialogTest, FramesTheVideoBehindItsOwnObjectsAndFadesIn) {
  show(kVideo, 0);
  EXPECT_EQ(framed(), rt::Value(kVideo));
  EXPECT_EQ(scene().parent(kVideo), kRoot);
  EXPECT_EQ(props(kVideo).depth, -1000);
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_FALSE(props(kBlocker).input);
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
  // "Skip" is 40 x 24 drawn: the button reaches 50 to the left and 10 to the right.
  EXPECT_EQ(props(kSkip).hit, (pf::Rect{-50, -17, 60, 34}));
  tick(0.3);
  EXPECT_NEAR(props(kRoot).opacity, 0.5, 1e-9);  // eased in and out: half-way at half the time
  tick(0.3);
  EXPECT_EQ(props(kRoot).opacity, 1);
}

TEST_F(VideoDialogTest, BlockingVideosBlockInput) {
  show(kVideo, 0, 1);
  EXPECT_TRUE(props(kBlocker).input);
}

// The skip button: at once with delay 0 (pressable after the 0.6 s fade), else revealed after
// the fade and the delay, over 0.3 s.
TEST_F(VideoDialogTest, SkipButtonTimeline) {
  struct Case {
    double delay;
    double visibleAt, pressableAt;
  };
  const Case cases[] = {{0, 0, 0.6}, {3.5, 4.1, 4.4}, {1, 1.6, 1.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    show(kVideo, c.delay);
    if (c.visibleAt > 0) {
      tick(c.visibleAt - 0.01);
      EXPECT_FALSE(props(kSkip).visible);
    }
    tick(c.pressableAt - std::max(c.visibleAt - 0.01, 0.0) - 0.01);
    EXPECT_TRUE(props(kSkip).visible);
    EXPECT_FALSE(props(kSkip).input);
    tick(0.01);
    EXPECT_TRUE(props(kSkip).input);
    EXPECT_EQ(props(kSkip).opacity, 1);
    hide();
    EXPECT_FALSE(props(kSkip).input);
    tick(0.6);
    EXPECT_EQ(framed(), rt::Value());
  }
}

TEST_F(VideoDialogTest, AVideoEndingBeforeItsSkipIsRevealedNeverShowsIt) {
  show(kVideo, 3.5);
  tick(2);
  hide();
  EXPECT_EQ(framed(), rt::Value(kVideo));  // still framed during the fade-out
  EXPECT_TRUE(props(kRoot).input);
  tick(0.6);
  EXPECT_EQ(framed(), rt::Value());
  EXPECT_EQ(scene().parent(kVideo), "");
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_FALSE(props(kRoot).input);
  tick(5);
  EXPECT_FALSE(props(kSkip).visible);
  EXPECT_FALSE(props(kSkip).input);
}

// A video closed while the dialog still fades in: the fade-in's end must not arm the skip.
TEST_F(VideoDialogTest, AHideDuringTheFadeInNeverArmsTheSkip) {
  show(kVideo, 0);
  tick(0.3);
  hide();
  EXPECT_EQ(shownTop(), rt::Value());
  tick(0.6);
  EXPECT_FALSE(props(kSkip).input);
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(framed(), rt::Value());
  click(kSkip);
  EXPECT_TRUE(skips.empty());
}

TEST_F(VideoDialogTest, ARevealRunningWhenTheHideStartsDoesNotArmTheSkip) {
  show(kVideo, 1);
  tick(1.7);
  hide();
  tick(0.3);
  EXPECT_FALSE(props(kSkip).input);
}

TEST_F(VideoDialogTest, ThePressCallsTheSkipFunctionAndThenClicks) {
  show(kVideo, 0);
  tick(0.6);
  click(kSkip);
  EXPECT_EQ(skips[kVideo], 1);
  EXPECT_TRUE(skipFlag());
  EXPECT_EQ(sounds, std::vector<std::string>{"snd assets/levels/common/audio/aud_menu_clk"});
  EXPECT_EQ(framed(), rt::Value(kVideo));  // the opener closes the dialog
}

TEST_F(VideoDialogTest, RequestsThatDoNotFitAreIgnored) {
  hide();
  EXPECT_EQ(shownTop(), rt::Value());
  call(kRoot, "SkipClick");
  EXPECT_TRUE(skips.empty());
  call(kRoot, "Show", {"vid_missing", 0, rt::Value(), 0});
  EXPECT_TRUE(h.logged("the video object 'vid_missing' does not exist"));
  EXPECT_EQ(framed(), rt::Value());
}

// Two openers in a row: the second video takes the frame over with its own skip function, and
// the first opener is told once, through its skip function, that its video is over.
TEST_F(VideoDialogTest, ASecondVideoTakesTheFrameOver) {
  show(kVideo, 3.5);
  tick(0.6);
  show(kOther, 0);
  EXPECT_FALSE(h.pf.timers.running("tmr_int_dialog_video_skip"));  // the first one's delay
  EXPECT_EQ(framed(), rt::Value(kOther));
  EXPECT_EQ(scene().parent(kVideo), "");
  EXPECT_EQ(scene().parent(kOther), kRoot);
  EXPECT_EQ(skips[kVideo], 1);
  tick(0.6);
  click(kSkip);
  EXPECT_EQ(skips[kOther], 1);
  EXPECT_EQ(skips[kVideo], 1);
  hide();
  EXPECT_EQ(shownTop(), rt::Value());  // one entry per framed video
  tick(0.6);
  EXPECT_EQ(framed(), rt::Value());
}

// An opener that plays its video and waits for the video's end: a second opener taking the
// frame over ends the first one's path once, by its skip function when it gave one, else by the
// video's end trigger; the second video stays framed and plays on to its own end.
TEST_F(VideoDialogTest, ATakeOverEndsTheFirstOpenersPathOnce) {
  struct Case {
    const char* name;
    bool withSkip;
    int skipsOfFirst, endsOfFirst;
  };
  for (auto c : {Case{"skip function", true, 1, 0}, Case{"end trigger", false, 0, 1}}) {
    SCOPED_TRACE(c.name);
    skips.clear();
    std::map<std::string, int> ends;
    auto opener = [&](const char* video, bool withSkip) {
      const std::string name = video;
      scene().setProp(name, "video_length", 2);
      h.pf.video.play(name, rt::fn("end", [&ends, name](const rt::Args&) {
                        ++ends[name];
                        return rt::Value();
                      }));
      if (withSkip) {
        show(video, 0);
      } else {
        call(kRoot, "Show", {video, 0, rt::Value(), 0});
      }
    };
    opener(kVideo, c.withSkip);
    tick(0.6);
    opener(kOther, true);
    tick(0.1);
    EXPECT_EQ(skips[kVideo], c.skipsOfFirst);
    EXPECT_EQ(ends[kVideo], c.endsOfFirst);
    EXPECT_EQ(framed(), rt::Value(kOther));
    EXPECT_EQ(scene().parent(kOther), kRoot);
    tick(0.5);
    EXPECT_EQ(props(kRoot).opacity, 1);
    EXPECT_TRUE(h.pf.video.playing(kOther));
    tick(2);
    EXPECT_EQ(ends[kOther], 1);
    EXPECT_EQ(skips[kVideo], c.skipsOfFirst);
    EXPECT_EQ(ends[kVideo], c.endsOfFirst);
    hide();
    tick(0.6);
    EXPECT_EQ(framed(), rt::Value());
  }
}

TEST_F(VideoDialogTest, AVideoShownDuringTheFadeOutIsFramed) {
  show(kVideo, 0);
  tick(0.6);
  hide();
  tick(0.3);
  show(kOther, 0);
  tick(0.6);
  EXPECT_EQ(framed(), rt::Value(kOther));
  EXPECT_TRUE(props(kRoot).active);
  EXPECT_EQ(props(kRoot).opacity, 1);
  EXPECT_TRUE(props(kSkip).input);
  EXPECT_EQ(shownTop(), rt::Value(kRoot));
}

TEST_F(VideoDialogTest, SubtitlesSetTheirTextAtOnceAndFadeFromWhereTheyStand) {
  constexpr const char* kText = "txt_int_dialog_video_subtitle";
  show(kVideo, 0);
  h.pf.bus.send(pf::msg::kSubtitle, rt::newTable({{"show", 1}, {"text_id", "s_cs_ride_1"}}));
  EXPECT_EQ(props(kText).text, "s_cs_ride_1");
  tick(0.3);
  EXPECT_EQ(props(kBox).opacity, 1);
  call(kRoot, "ShowSubtitle", {"", rt::newTable({{"show", 1}, {"text_id", "s_cs_ride_2"}})});
  EXPECT_EQ(props(kText).text, "s_cs_ride_2");
  EXPECT_EQ(props(kBox).opacity, 1);  // already fully shown
  h.pf.bus.send(pf::msg::kSubtitle, rt::newTable({{"show", 0}}));
  tick(0.3);
  EXPECT_EQ(props(kBox).opacity, 0);
  call(kRoot, "Destroy");
  h.pf.bus.send(pf::msg::kSubtitle, rt::newTable({{"show", 1}, {"text_id", "s_cs_ride_3"}}));
  EXPECT_EQ(props(kText).text, "s_cs_ride_2");
}

TEST_F(VideoDialogTest, BothSkipHighlightsFollowThePointer) {
  show(kVideo, 0);
  tick(0.6);
  call("int_dialog_video_impl", "SkipMouseEnterAnim");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.3);
  EXPECT_EQ(props("txt_int_dialog_video_skip_focus").opacity, 1);
  EXPECT_EQ(props("txt_int_dialog_video_skip_text_focus").opacity, 1);
  call("int_dialog_video_impl", "SkipMouseLeaveAnim");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DEFAULT");
  tick(0.3);
  EXPECT_EQ(props("txt_int_dialog_video_skip_text_focus").opacity, 0);
}

TEST_F(VideoDialogTest, TheDesktopKeepsNoDeviceAwakeAndSendsNoAnalytics) {
  show(kVideo, 0);
  tick(0.6);
  hide();
  tick(0.6);
  EXPECT_TRUE(device().empty());
  EXPECT_TRUE(h.hp.cache().history().empty());
}

class WideVideoDialogTest : public VideoDialogTest {
 protected:
  static HarnessOptions wide() {
    HarnessOptions o;
    o.display.wide_screen = true;
    o.display.screen_width = 1366;
    return o;
  }
  WideVideoDialogTest() : VideoDialogTest(wide()) {}
};

TEST_F(WideVideoDialogTest, TheSkipButtonKeepsToTheRightEdge) {
  EXPECT_EQ(props(kSkip).x, 465 + 171);
  const std::pair<double, double> cases[] = {{1024, 465}, {1280, 465 + 128}, {1366, 465 + 171}};
  for (const auto& [width, x] : cases) {
    auto& d = h.hp.display().info();
    d.wide_screen = width > 1024;
    d.screen_width = width;
    dispatch([&] { h.pf.bus.send(pf::msg::kScreenChanged); });
    EXPECT_EQ(props(kSkip).x, x) << width;
  }
}

class PhoneVideoDialogTest : public VideoDialogTest {
 protected:
  PhoneVideoDialogTest() : VideoDialogTest(onPlatform("android")) {}
};

TEST_F(PhoneVideoDialogTest, KeepsTheDeviceAwakeAndReportsEachVideoOnce) {
  show(kVideo, 0);
  tick(0.6);
  click(kSkip);
  hide();
  tick(0.6);
  show(kVideo, 0);
  tick(0.6);
  hide();
  tick(0.6);
  EXPECT_EQ(device(),
            (std::vector<std::string>{"keep_awake true", "analytics 11 vid_fullscreen_video",
                                      "keep_awake false", "analytics 12 vid_fullscreen_video yes",
                                      "keep_awake true", "analytics 11 vid_fullscreen_video",
                                      "keep_awake false", "analytics 12 vid_fullscreen_video no"}));
  EXPECT_FALSE(skipFlag());
  EXPECT_EQ(h.hp.cache().history(),
            (std::vector<std::string>{"unload vid_fullscreen_video", "clear_unused",
                                      "unload vid_fullscreen_video", "clear_unused"}));
}

// A level start forgets a skip press of the level before.
TEST_F(PhoneVideoDialogTest, EveryLevelStartClearsTheSkipFlag) {
  call(kRoot, "SkipClick");
  startLevel();
  add("InterfaceWidget_DialogVideo", 300);
  EXPECT_FALSE(skipFlag());
}

// A skip press while no video is framed is no skip of the next video.
TEST_F(PhoneVideoDialogTest, ASkipPressWithoutAVideoDoesNotCountForTheNext) {
  call(kRoot, "SkipClick");
  EXPECT_TRUE(skipFlag());
  show(kVideo, 0);
  EXPECT_FALSE(skipFlag());
  tick(0.6);
  hide();
  tick(0.6);
  EXPECT_EQ(device().back(), "analytics 12 vid_fullscreen_video no");
}

TEST_F(PhoneVideoDialogTest, AVideoTakenOverIsReportedClosed) {
  show(kVideo, 0);
  tick(0.3);
  show(kOther, 0);
  EXPECT_EQ(device(),
            (std::vector<std::string>{"keep_awake true", "analytics 11 vid_fullscreen_video",
                                      "keep_awake false", "analytics 12 vid_fullscreen_video yes",
                                      "keep_awake true", "analytics 11 obj_intro_video"}));
}

}  // namespace
}  // namespace qv::test
