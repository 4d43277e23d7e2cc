// The pause overlay: which notifications it answers on each platform, what it covers, what it
// freezes and pauses on phones, and that it gives back only what it took.
#include <cctype>

#include "interface/dialogs_fixture.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

constexpr const char* kOverlay = "obj_int_pause_pause";
constexpr const char* kMusic = "assets/levels/level1/audio/mus_theme";
constexpr const char* kVideo = "vid_fullscreen_video";

// Shared ground for the overlay's tests: the pause widget, the video dialog it has to deal with,
// and a playing theme so that a pause has sound to act on. The options go through the constructor
// because the platform has to be fixed before SetUp() builds the harness; PhonePauseTest uses that
// to run the same set-up as a phone.
class PauseTest : public WidgetTest {
 protected:
  explicit PauseTest(HarnessOptions o = {}) : WidgetTest(std::move(o)) {}

  void SetUp() override {
    WidgetTest::SetUp();
    add("InterfaceWidget_DialogVideo", 300);
    // The depth passed here is deliberately unlike the 1800 that the first test expects, so the
    // test shows that the widget sets its own.
    add("InterfaceWidget_Pause", 666);
    h.pf.sound.play("mus", kMusic, true, 0);
  }
  void send(const char* message) {
    dispatch([&] { h.pf.bus.send(message); });
  }
  // Opacity is left out, so the overlay still counts as covering while it fades out and stops
  // counting when the fade ends and switches it off.
  bool covered() { return props(kOverlay).active && props(kOverlay).visible; }
  // The video object has to exist before the dialog is told to show it by name. Playback is
  // started last, so each test begins with a framed video that is running.
  void playFramedVideo() {
    scene().create(kVideo, pf::ObjKind::Video, pf::roots::kLevelHub);
    call("int_dialog_video", "Show", {kVideo, 0, rt::Value(), 0});
    h.pf.video.play(kVideo, {});
  }
};

TEST_F(PauseTest, StandsAboveEveryWidgetWhateverDepthItIsGiven) {
  EXPECT_EQ(props("int_pause").depth, 1800);
  EXPECT_EQ(scene().parent("int_pause_impl"), "int_pause");
  EXPECT_FALSE(covered());
}

// On the desktop the overlay only covers the screen: level, sound and video go on.
TEST_F(PauseTest, DesktopRequestsCoverTheScreenAndNothingElse) {
  playFramedVideo();
  send(pf::msg::kPauseOverlayShow);
  EXPECT_TRUE(covered());
  EXPECT_TRUE(props(kOverlay).input);
  // No time has passed since the request: the overlay is at full opacity at once, and the top
  // layer and the transporter are at 0. Only the hide is gradual.
  EXPECT_EQ(props(kOverlay).opacity, 1);
  EXPECT_EQ(props("int_top").opacity, 0);
  EXPECT_EQ(props(pf::roots::kTransporter).opacity, 0);
  EXPECT_FALSE(h.pf.level.frozen());
  EXPECT_FALSE(h.pf.sound.paused());
  EXPECT_TRUE(h.pf.video.playing(kVideo));

  send(pf::msg::kPauseOverlayHide);
  // Input is released with the hide request itself, while the picture needs 0.3 s to go. The two
  // ticks bracket that end: still covered at 0.29 s, gone at 0.30 s.
  EXPECT_FALSE(props(kOverlay).input);
  tick(0.29);
  EXPECT_TRUE(covered());
  tick(0.01);
  EXPECT_FALSE(covered());
  EXPECT_EQ(props("int_top").opacity, 1);
  EXPECT_EQ(props(pf::roots::kTransporter).opacity, 1);
}

// The overlay's two steps carry their own names, and every request runs its step again.
TEST_F(PauseTest, ItsStepsArePauseShowAndPauseHide) {
  std::vector<std::string> ids;
  auto impl = h.rt.module("int_pause_impl");
  for (const char* op : {"ShowAnim", "HideAnim"}) {
    // The real step is captured by value before set() replaces it, and the wrapper passes the same
    // arguments on to it. The overlay therefore behaves as usual while the first argument, the
    // step's name, is recorded. The wrapper holds ids by reference, so ids must outlive the
    // messages sent below.
    const rt::Value real = impl->get(op);
    impl->set(op, rt::fn(op, [this, &ids, real](const rt::Args& a) {
                ids.push_back(rt::arg(a, 0).toString());
                return h.rt.runHandler(real, a);
              }));
  }
  // Both requests are doubled with no time between them. Four recorded names, not two, show that a
  // repeated request is not swallowed because the overlay is already in that state.
  for (const char* m : {pf::msg::kPauseOverlayShow, pf::msg::kPauseOverlayShow,
                        pf::msg::kPauseOverlayHide, pf::msg::kPauseOverlayHide})
    send(m);
  EXPECT_EQ(ids,
            (std::vector<std::string>{"pause_show", "pause_show", "pause_hide", "pause_hide"}));
  tick(0.3);
  EXPECT_FALSE(covered());
}

TEST_F(PauseTest, AShowDuringTheFadeOutStaysUp) {
  send(pf::msg::kPauseOverlayShow);
  send(pf::msg::kPauseOverlayHide);
  tick(0.1);
  send(pf::msg::kPauseOverlayShow);
  // The hide began 0.1 s before the second show and would have ended at 0.3 s. Waiting until 0.6 s
  // goes past that moment, so a leftover end of the fade would be seen switching the overlay off.
  tick(0.5);
  EXPECT_TRUE(covered());
  EXPECT_EQ(props(kOverlay).opacity, 1);
  EXPECT_EQ(props("int_top").opacity, 0);
}

TEST_F(PauseTest, DestroyEndsItsSubscriptions) {
  call("int_pause", "Destroy");
  send(pf::msg::kPauseOverlayShow);
  EXPECT_FALSE(covered());
}

// Which messages show or hide the overlay on each platform; the others change nothing.
struct MessageCase {
  const char* platform;
  bool editor;
  const char* message;
  // What the message does to a hidden overlay and to a shown one. With both false the platform
  // ignores it; in the editor rows even the show request is ignored.
  bool shows, hides;
};
const MessageCase kMessageCases[] = {
    {"pc", false, pf::msg::kPauseOverlayShow, true, false},
    {"pc", false, pf::msg::kPauseOverlayHide, false, true},
    {"pc", false, pf::msg::kPaused, false, false},
    {"android", false, pf::msg::kPaused, true, false},
    {"android", false, pf::msg::kResumed, false, true},
    {"android", false, pf::msg::kUnpausedIos, false, false},
    {"ios", false, pf::msg::kPaused, true, false},
    {"ios", false, pf::msg::kUnpausedIos, false, true},
    {"ios", false, pf::msg::kResumed, false, false},
    {"ios", false, pf::msg::kPauseOverlayShow, true, false},
    {"pc", true, pf::msg::kPauseOverlayShow, false, false},
    {"android", true, pf::msg::kPaused, false, false},
};

// Derives from WidgetTest directly, because the visibility checks need neither music nor video.
// The parameter is already available in the constructor, which is where the platform and the
// editor flag have to be chosen.
class PauseMessagesTest : public WidgetTest, public ::testing::WithParamInterface<MessageCase> {
 protected:
  PauseMessagesTest() : WidgetTest(onPlatform(GetParam().platform, GetParam().editor)) {}
  void SetUp() override {
    WidgetTest::SetUp();
    add("InterfaceWidget_Pause", 1800);
  }
  void send(const char* message) {
    dispatch([&] { h.pf.bus.send(message); });
  }
};

TEST_P(PauseMessagesTest, EachPlatformAnswersItsOwnNotifications) {
  const MessageCase& c = GetParam();
  // The first send meets a hidden overlay and tests showing; the second meets a shown one and
  // tests hiding. For kResumed on android the first leaves it hidden, and the second, after the
  // show and 0.3 s, hides it. A message that shows, or is ignored, leaves it visible the second
  // time.
  send(c.message);
  EXPECT_EQ(props(kOverlay).visible, c.shows);
  if (!c.editor) {  // shown by the platform's request first, so that a hide can be seen
    send(pf::msg::kPauseOverlayShow);
    tick(0.3);
    send(c.message);
    tick(0.3);
    EXPECT_EQ(props(kOverlay).visible, !c.hides);
  }
}

INSTANTIATE_TEST_SUITE_P(Platforms, PauseMessagesTest, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so other characters of the message are replaced. The cast is
                           // needed because std::isalnum is undefined for a negative char.
                           std::string name = std::string(info.param.platform) +
                                              (info.param.editor ? "_editor_" : "_") +
                                              info.param.message;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

class PhonePauseTest : public PauseTest {
 protected:
  PhonePauseTest() : PauseTest(onPlatform("android")) {}
};

TEST_F(PhonePauseTest, PausesTheLevelTheSoundAndTheFramedVideoAndResumesThem) {
  playFramedVideo();
  send(pf::msg::kPaused);
  EXPECT_TRUE(covered());
  // Unlike on the desktop, the overlay takes no input here although it covers the screen.
  EXPECT_FALSE(props(kOverlay).input);
  EXPECT_TRUE(h.pf.level.frozen());
  EXPECT_TRUE(h.pf.sound.paused());
  EXPECT_FALSE(h.pf.video.playing(kVideo));

  send(pf::msg::kResumed);
  // Level, sound and video are given back with the notification itself; the cover alone waits for
  // the 0.3 s fade.
  EXPECT_FALSE(h.pf.level.frozen());
  EXPECT_FALSE(h.pf.sound.paused());
  EXPECT_TRUE(h.pf.video.playing(kVideo));
  tick(0.3);
  EXPECT_FALSE(covered());
}

// What someone else froze or paused stays so: a hide without a show, or a pause over a level that
// a dialog had frozen, gives back nothing that the overlay did not take.
TEST_F(PhonePauseTest, GivesBackOnlyWhatItTook) {
  struct Case {
    const char* what;
    bool frozenBefore, soundPausedBefore, videoPausedBefore, showFirst;
  };
  const Case cases[] = {
      {"a hide without a show", true, true, true, false},
      {"a pause over a frozen level", true, false, false, true},
      {"a pause over paused sound", false, true, false, true},
      {"a pause over a paused video", false, false, true, true},
  };
  playFramedVideo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three states are set outright for each case, since the case before may have left any of
    // them changed. In the second case the level is frozen beforehand, so after the pause and the
    // resume it must still be frozen while the sound and the video run again.
    c.frozenBefore ? h.pf.level.freeze() : h.pf.level.unfreeze();
    c.soundPausedBefore ? h.pf.sound.pauseAll() : h.pf.sound.resumeAll();
    c.videoPausedBefore ? h.pf.video.pause(kVideo) : h.pf.video.resume(kVideo);
    if (c.showFirst) send(pf::msg::kPaused);
    send(pf::msg::kResumed);
    EXPECT_EQ(h.pf.level.frozen(), c.frozenBefore);
    EXPECT_EQ(h.pf.sound.paused(), c.soundPausedBefore);
    EXPECT_EQ(h.pf.video.playing(kVideo), !c.videoPausedBefore);
    // Lets the fade of this case finish, so that the next one starts with the overlay gone.
    tick(0.3);
  }
}

TEST_F(PhonePauseTest, ASecondHideGivesBackNothing) {
  playFramedVideo();
  send(pf::msg::kPaused);
  send(pf::msg::kResumed);
  // The first pair has already taken and returned everything. These three are now stopped by
  // someone else, so the second kResumed must find no record left from the first pause.
  h.pf.level.freeze();
  h.pf.sound.pauseAll();
  h.pf.video.pause(kVideo);
  send(pf::msg::kResumed);
  EXPECT_TRUE(h.pf.level.frozen());
  EXPECT_TRUE(h.pf.sound.paused());
  EXPECT_FALSE(h.pf.video.playing(kVideo));
}

TEST_F(PhonePauseTest, ADialogueIsDeactivatedOnlyWhenItWasActive) {
  scene().create("int_dialog_character", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  scene().create("int_dialog_story", pf::ObjKind::Group, pf::roots::kInterfaceHub);
  // The story dialogue is inactive before the pause. Reactivating every dialogue on resume would
  // wrongly switch it on, so the overlay has to remember which ones it deactivated.
  scene().setProp("int_dialog_story", "active", false);
  send(pf::msg::kPaused);
  EXPECT_FALSE(props("int_dialog_character").active);
  send(pf::msg::kResumed);
  EXPECT_TRUE(props("int_dialog_character").active);
  EXPECT_FALSE(props("int_dialog_story").active);
}

TEST_F(PhonePauseTest, HideDoesWhatTheResumedNotificationDoes) {
  send(pf::msg::kPaused);
  call("int_pause", "Hide");
  EXPECT_FALSE(h.pf.level.frozen());
  tick(0.3);
  EXPECT_FALSE(covered());
}

}  // namespace
}  // namespace qv::test
