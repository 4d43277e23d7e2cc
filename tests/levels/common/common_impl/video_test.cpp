// Full-screen videos, cut scenes, the placeholder card and the dialogue strip, played with the
// real video dialog and audio policy under the simulated clock.
#include "ho_fixture.h"
#include "platform/headless/config.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/resources.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kVid = "assets/levels/level9/rm_hall/vid_intro";
constexpr const char* kMus = "assets/levels/level9/audio/mus/aud_vid_intro_mus";
constexpr const char* kVoc = "assets/levels/level9/audio/voc/aud_vid_intro_voc";
constexpr const char* kAnm = "assets/levels/level9/rm_hall/anm_waiting";
constexpr const char* kVideo = "vid_fullscreen_video";
constexpr const char* kSkip = "obj_int_dialog_video_skip";
constexpr const char* kSubtitle = "txt_int_dialog_video_subtitle";
constexpr const char* kCutTimer = "tmr_common_cutscene";

// Drives the real video dialog through module calls and the simulated clock. The end function
// `trg` and the sound player's history are the two records the tests read: `ends` gains a line
// whenever the end function runs, and `soundLog` returns the plays and stops since it was last
// asked.
class VideoTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    start();
    onScreen = "rm_hall";  // a room takes the input lock, a hidden-object scene would not
    // The lengths set here fix the clock times in the tests below: the video ends by itself 6 s
    // after its start, and the animation's 50 frames at 25 a second end after 2 s.
    h.hp.resources().add(kVid, {.length = 6, .sequences = {}});
    h.hp.resources().add(kAnm, {.length = 0, .sequences = {{"DoAnim", {50, 25}}}});
    call("interface", "WidgetAdd", {h.rt.global("InterfaceWidget_DialogVideo"), 300});
    h.rt.setGlobal("port", rt::newTable());
    // Notes the clock and the current music at the moment it runs, as in "6 trg, music ...". The
    // music part shows whether the rotation track was already back when the end function was
    // called; tests cut the line at the comma to compare the time.
    trg = rt::fn("trg", [this](const rt::Args&) {
      ends.push_back(rt::formatNumber(h.pf.clock.now()) + " trg, music " +
                     h.rt.call("common_impl", "GetCurrentMusic").toString());
      return Value();
    });
    // Taken last, so sounds made while the level and the dialog were set up stay out of the first
    // `soundLog`.
    soundMark = h.hp.sound().history().size();
  }
  // Runs the operation inside a clock dispatch. The lambda writes its result into a local by
  // reference, so it has to have run by the time `dispatch` returns.
  Value call(const std::string& module, const std::string& op, const rt::Args& args = {}) {
    Value out;
    h.hp.clock().dispatch([&] { out = h.rt.call(module, op, args); });
    return out;
  }
  pf::headless::HeadlessScene& sc() { return h.hp.scene(); }
  void tick(double s) { h.tick(s); }
  void play(const rt::Args& args) { call("common_impl", "PlayFullscreenVideo", args); }
  void skip() { call("int_dialog_video", "SkipClick"); }
  bool inProgress() { return h.rt.global("common_impl").get("video_inprogress").truthy(); }
  // What the sound player was asked since the last look: "play mus <file>", "stop voc <file>".
  Lines soundLog() {
    Lines out;
    const auto& all = h.hp.sound().history();
    // Plays and stops are kept and other operations skipped. The path is cut after its last slash;
    // with no slash, `rfind` gives npos, npos + 1 wraps to 0 and the whole path stays.
    for (std::size_t i = soundMark; i < all.size(); ++i)
      if (all[i].op == "play" || all[i].op == "stop")
        out.push_back(all[i].op + " " + all[i].channel + " " +
                      all[i].path.substr(all[i].path.rfind('/') + 1));
    // The mark moves past the skipped entries too, so a call also serves to discard what came
    // before the step under test.
    soundMark = all.size();
    return out;
  }
  // Matches on the "mus" channel as well as the name. A video's own music is logged on the
  // "stream" channel, so it can't be mistaken for the rotation.
  bool rotationStarted(const Lines& log) {
    for (const auto& l : log)
      if (l.rfind("play mus aud_mus_env_", 0) == 0) return true;
    return false;
  }
  std::string dialogShows() { return call("int_dialog_video", "GetDialogVideoActive").toString(); }

  rt::Value trg;
  Lines ends;
  std::size_t soundMark = 0;
};

// Timeline: start at 0, bars in place by 1 s, end function at 6 s, picture faded by 6.5 s, dialog
// inactive by 7.1 s. The end function runs at the start of the fade, while the video still counts
// as in progress.
TEST_F(VideoTest, ANaturalEndFadesOutHidesTheDialogAndBringsTheRotationBackBeforeTheEnd) {
  play({kVid, trg, kMus});
  EXPECT_TRUE(inProgress());
  // Comparing the whole list also proves that starting the video stops nothing and plays nothing
  // else.
  EXPECT_EQ(soundLog(), (Lines{"play stream aud_vid_intro_mus"}));
  EXPECT_EQ(h.props(kVideo).resource, kVid);
  EXPECT_EQ(sc().parent(kVideo), "int_dialog_video");
  tick(1);
  // The bars have moved 64 inwards from their places off the picture: -416 to -352 at the top and
  // 417 to 353 at the bottom.
  EXPECT_EQ(h.props("spr_int_dialog_video_top").y, -352);
  EXPECT_EQ(h.props("spr_int_dialog_video_bot").y, 353);
  EXPECT_EQ(h.props("spr_int_dialog_video_top").opacity, 0.6);
  tick(5);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].substr(0, ends[0].find(',')), "6 trg");
  EXPECT_NE(ends[0].find("aud_mus_env_"), std::string::npos)
      << "the rotation track is playing when the end function runs: " << ends[0];
  EXPECT_TRUE(inProgress()) << "the fade still refuses drops";
  // Half of the 0.5 s linear fade, hence an opacity of 0.5. The tolerance absorbs rounding on the
  // way, while the end value below is compared exactly.
  tick(0.25);
  EXPECT_NEAR(h.props(kVideo).opacity, 0.5, 1e-9);
  tick(0.25);
  EXPECT_EQ(h.props(kVideo).opacity, 0);
  EXPECT_FALSE(inProgress());
  tick(0.6);
  EXPECT_EQ(dialogShows(), "nil");
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(VideoTest, TheSkipIsOfferedOnlyOnceTheFadeInAndTheDelayHavePassed) {
  struct Case {
    const char* name;
    Value delay;
    double shownAt;  // fade-in 0.6 s, the delay, the button's own 0.3 s reveal
  };
  const Case cases[] = {{"default delay", Value(), 4.4}, {"one second", Value(1), 1.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play({kVid, "", "", "", Value(), c.delay});
    // Looks 0.05 s before the moment and again on it, so a button that came early or late would
    // fail.
    tick(c.shownAt - 0.05);
    EXPECT_FALSE(h.props(kSkip).input);
    tick(0.05);
    EXPECT_TRUE(h.props(kSkip).input);
    // Ends the video and leaves 2 s for the dialog to close, so the next case starts from a closed
    // one.
    skip();
    tick(2);
  }
}

// The fifth argument decides the music's fate on a skip: nil and 1 stop it, 0 keeps it. The
// rotation returns just in the cases where the video's music was stopped, since otherwise two
// tracks would sound together.
TEST_F(VideoTest, ASkipStopsTheMusicAndVoiceAsAsked) {
  struct Case {
    const char* name;
    Value skipmus;
    Value voc;
    Lines stopped;
    bool rotation;
  };
  const Case cases[] = {
      {"music stopped", Value(), Value(""), {"stop stream aud_vid_intro_mus"}, true},
      {"music and voice stopped",
       Value(1),
       Value(kVoc),
       {"stop stream aud_vid_intro_mus", "stop voc aud_vid_intro_voc"},
       true},
      {"music kept", Value(0), Value(""), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play({kVid, trg, kMus, c.voc, c.skipmus});
    // `skip` calls the dialog's operation directly, so it works at 2 s although the button would
    // not take input until 4.4 s.
    tick(2);
    // Discards the starting plays. The log read straight after the skip then holds what the skip
    // itself did, with no clock time in between.
    soundLog();
    skip();
    Lines log = soundLog();
    Lines stops;
    for (const auto& l : log)
      if (l.rfind("stop", 0) == 0) stops.push_back(l);
    EXPECT_EQ(stops, c.stopped);
    EXPECT_EQ(rotationStarted(log), c.rotation);
    EXPECT_EQ(ends.size(), 1u);
    // Takes the clock to 8 s after the start, past the 6 s at which the video would have ended by
    // itself.
    tick(6);
    EXPECT_EQ(ends.size(), 1u) << "the natural end after the skip runs nothing";
    ends.clear();
    // Silences whatever this case left playing, kept music or rotation, and drops the resulting
    // log lines so that they don't count in the next case.
    call("common_impl", "StopAllMus");
    soundLog();
  }
}

TEST_F(VideoTest, TheOptionsLeaveTheBarsOrTheMusicAfterOut) {
  // The last two arguments are the options under test. The fifth stays nil, which on its own would
  // let the rotation return, so its absence at the end comes from the options.
  play({kVid, trg, kMus, "", Value(), Value(), true, true});
  EXPECT_EQ(h.props("spr_int_dialog_video_top").opacity, 0);
  EXPECT_EQ(h.props("spr_int_dialog_video_top").y, -416);
  EXPECT_EQ(h.props("spr_int_dialog_video_bot").y, 417);
  tick(1);
  EXPECT_EQ(h.props("spr_int_dialog_video_top").y, -416) << "no bars slide in";
  soundLog();
  tick(5);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(rotationStarted(soundLog())) << "no music after";
}

TEST_F(VideoTest, DropsAreRefusedWhileTheVideoPlaysAndFades) {
  // The underlying operation is replaced by one that accepts any drop. A refusal from
  // `cmn.ApplyObj` can then come from the video check alone, and the first expectation proves that
  // drops pass without a video.
  h.rt.module("common")->set("ApplyObj",
                             rt::fn("ApplyObj", [](const rt::Args&) { return Value(true); }));
  auto drop = [this] { return call("cmn", "ApplyObj", {"inv_key", "obj_box_use_key"}).truthy(); };
  EXPECT_TRUE(drop());
  play({kVid, trg});
  EXPECT_FALSE(drop());
  // 6.2 s lies inside the fade from 6 to 6.5 s: the end function has run but drops are still
  // refused. The next 0.3 s reach the end of the fade.
  tick(6.2);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(drop()) << "still fading";
  tick(0.3);
  EXPECT_TRUE(drop());
}

// The skip at 5.8 s starts a fade that lasts until 6.3 s, so the video's natural end at 6 s falls
// inside it. That second end must change nothing.
TEST_F(VideoTest, ASkipInTheLastHalfSecondStopsTheVideoOnce) {
  play({kVid, trg, kMus});
  tick(5.8);
  skip();
  // Reading the log here removes the rotation start caused by the skip, so the later read would
  // show a second start by itself.
  Lines log = soundLog();
  ASSERT_EQ(ends.size(), 1u);
  tick(0.3);  // the video's own end falls inside the fade
  EXPECT_EQ(ends.size(), 1u);
  log = soundLog();
  EXPECT_FALSE(rotationStarted(log)) << "the rotation is not started a second time";
  // The clock is now at 6.4 s. A fade begun again at 6 s would run until 6.5 s and still be in
  // progress here.
  tick(0.3);
  EXPECT_FALSE(inProgress());
}

// ---- cut scenes ----

class CutSceneTest : public VideoTest {
 protected:
  // Arguments in order: name, animation, sequence, subtitle times or false, end function, music,
  // voice, and whether a skip stops the music. The name "waiting" yields the object "cs_waiting"
  // and the subtitles "s_cs_waiting_1", "s_cs_waiting_2" and so on.
  void cut(const rt::Args& args) { call("common_impl", "PlayCutScene", args); }
  std::string subtitle() { return h.props(kSubtitle).text; }
};

// Three moments follow the end at 2 s: the end function at once, the object clear after 0.4 s, and
// the object deleted with the timer detached after 0.7 s. Each of the two later ones is checked
// 0.01 s early and then on time.
TEST_F(CutSceneTest, OneSubtitleShowsAtItsTimeAndStaysToTheEnd) {
  cut({"waiting", kAnm, Value(), rt::newList({0.2}), trg, kMus, kVoc});
  EXPECT_EQ(sc().parent("cs_waiting"), "int_dialog_video");
  EXPECT_EQ(sc().parent(kCutTimer), "cmn_timers");
  EXPECT_TRUE(h.props("obj_int_dialog_video_input").input) << "a cut scene blocks input";
  tick(0.19);
  EXPECT_EQ(subtitle(), "");
  tick(0.01);
  EXPECT_EQ(subtitle(), "s_cs_waiting_1");
  tick(1.8);  // 50 frames at 25 a second
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].substr(0, ends[0].find(',')), "2 trg");
  EXPECT_NE(ends[0].find("aud_mus_env_"), std::string::npos) << ends[0];
  EXPECT_EQ(subtitle(), "s_cs_waiting_1");
  tick(0.39);
  EXPECT_GT(h.props("cs_waiting").opacity, 0);
  tick(0.01);
  EXPECT_EQ(h.props("cs_waiting").opacity, 0);
  tick(0.29);
  EXPECT_EQ(sc().parent(kCutTimer), "cmn_timers");
  tick(0.01);
  EXPECT_EQ(sc().parent(kCutTimer), "");
  EXPECT_FALSE(sc().exists("cs_waiting"));
}

// The dialog's fade-out outlasts the object's, and the dialog detaches what it framed at its end:
// the object must still be there then, and go afterwards, however the cut scene ends and
// whatever follows it.
TEST_F(CutSceneTest, TheObjectIsDeletedOnlyOnceTheDialogHasLetItGo) {
  struct Case {
    const char* name;
    bool skipped;
    const char* next;  // a cut scene started 0.5 s after the stop, or none
  };
  const Case cases[] = {{"natural end", false, nullptr},
                        {"skip", true, nullptr},
                        {"another cut scene during the dialog's fade", false, "gotcaught"},
                        {"the same cut scene again during the dialog's fade", true, "waiting"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = h.log().size();
    cut({"waiting", kAnm, Value(), false, trg});
    tick(1);
    if (c.skipped)
      skip();
    else
      tick(1);
    // Half a second after the stop the object has faded (0.4 s) but is not yet released (0.7 s),
    // so a following cut scene starts in the gap between the two.
    tick(0.5);
    if (c.next) cut({c.next, kAnm, Value(), false, trg});
    // Now 0.8 s after the stop, just past the first one's release. With the same name reused,
    // "cs_waiting" must exist because it belongs to the new cut scene; otherwise it must be gone.
    tick(0.3);
    const std::string next = c.next ? std::string("cs_") + c.next : "";
    EXPECT_EQ(sc().exists("cs_waiting"), next == "cs_waiting");
    if (c.next) {
      EXPECT_EQ(sc().parent(next), "int_dialog_video");
      EXPECT_EQ(sc().parent(kCutTimer), "cmn_timers") << "the first one's release leaves it";
      // The second cut scene needs 2 s of animation and 0.7 s until its release, 2.7 s in all; 3.3
      // s have passed since its start.
      tick(3);
      EXPECT_FALSE(sc().exists(next));
    }
    // Scans this case's log lines alone. A "no object" line would mean that something was still
    // addressed after its deletion.
    for (std::size_t i = before; i < h.log().size(); ++i)
      EXPECT_EQ(h.log()[i].find("no object"), std::string::npos) << h.log()[i];
  }
}

TEST_F(CutSceneTest, WithoutTimesNoSubtitleShows) {
  cut({"gotcaught", kAnm, "DoAnim", false, trg});
  tick(2.5);
  EXPECT_EQ(subtitle(), "");
  EXPECT_EQ(ends.size(), 1u);
}

// Skipped at 0.7 s, the timer is released at 1.4 s. The third subtitle's time, 1.0 s, falls in
// between, while the timer is still attached, so the pending subtitle has to be cancelled and not
// merely lost with the timer.
TEST_F(CutSceneTest, ASkipBetweenSubtitlesCancelsTheRestAndOnlyReleasesTheTimer) {
  cut({"waiting", kAnm, Value(), rt::newList({0.2, 0.5, 1.0}), trg, kMus});
  tick(0.5);
  EXPECT_EQ(subtitle(), "s_cs_waiting_2");
  tick(0.2);
  skip();
  EXPECT_EQ(ends.size(), 1u);
  tick(0.69);
  EXPECT_EQ(sc().parent(kCutTimer), "cmn_timers");
  EXPECT_NE(subtitle(), "s_cs_waiting_3");
  tick(0.01);
  EXPECT_EQ(sc().parent(kCutTimer), "");
  // Runs to 3.4 s, well past the 2 s at which the animation would have ended, to catch a late call
  // of the end function.
  tick(2);
  EXPECT_NE(subtitle(), "s_cs_waiting_3");
  EXPECT_EQ(ends.size(), 1u) << "the animation's own end was cleared";
}

TEST_F(CutSceneTest, TheMusicComesBackAfterAnEndOrASkipThatStoppedIt) {
  struct Case {
    const char* name;
    bool skipped;
    Value skipmus;
    bool rotation;
  };
  const Case cases[] = {{"natural end", false, Value(), true},
                        {"skip", true, Value(), true},
                        {"skip keeping the music", true, Value(0), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cut({"waiting", kAnm, Value(), false, "", kMus, "", c.skipmus});
    soundLog();
    if (c.skipped) {
      tick(1);
      skip();
    } else {
      tick(2);
    }
    EXPECT_EQ(rotationStarted(soundLog()), c.rotation);
    // Passes the release 0.7 s after the stop, so the next case can create "cs_waiting" afresh.
    tick(1);
    EXPECT_FALSE(sc().exists("cs_waiting"));
    call("common_impl", "StopAllMus");
    soundLog();
  }
}

// ---- the placeholder card ----

TEST_F(VideoTest, ThePlaceholderCardLocksInputUntilItsSkipIsReadyAndRunsItsFunctionOnce) {
  // The card is opaque by 0.5 s, its skip is still clear at 1.5 s and opaque at 1.8 s, and the
  // input lock is gone by then. The end function runs inside the skip call, before the card has
  // closed.
  call("common_impl", "PlayTempFullscreenVideo", {"vid_beach", trg});
  EXPECT_EQ(sc().parent("obj_common_dialog_temp_video"), "int_top");
  EXPECT_EQ(h.props("txt_common_dialog_temp_video_text").text, "str_vid_beach");
  EXPECT_TRUE(h.locked());
  tick(0.5);
  EXPECT_EQ(h.props("obj_common_dialog_temp_video").opacity, 1);
  tick(1);
  EXPECT_EQ(h.props("obj_common_dialog_temp_video_skip").opacity, 0);
  EXPECT_TRUE(h.locked());
  tick(0.3);
  EXPECT_EQ(h.props("obj_common_dialog_temp_video_skip").opacity, 1);
  EXPECT_TRUE(h.props("obj_common_dialog_temp_video_skip").input);
  EXPECT_FALSE(h.locked());
  call("common_impl", "SkipTempFullscreenVideo");
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_FALSE(h.props("obj_common_dialog_temp_video_skip").input);
  // A second skip while the card is still closing, as from a double click.
  call("common_impl", "SkipTempFullscreenVideo");
  EXPECT_EQ(ends.size(), 1u) << "the function is taken by the first skip";
  tick(0.5);
  EXPECT_EQ(sc().parent("obj_common_dialog_temp_video"), "");
  EXPECT_EQ(h.props("txt_common_dialog_temp_video_text").text, "");
}

// ---- the dialogue strip ----

class StripTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    // The strip attaches itself to "obj_<room>_dialog_<name>", so that group must exist before
    // `strip({"hall", "zediza", ...})`.
    sc().create("obj_hall_dialog_zediza", pf::ObjKind::Group, pf::roots::kLevelHub);
  }
  void strip(const rt::Args& args) { call("common_impl", "CharacterDialogButtonsShow", args); }
  std::string handler(const char* obj) {
    return sc().handler(obj, pf::PointerEvent::Down).toString();
  }
};

TEST_F(StripTest, TheStripSlidesInUnderTheDialogueWithOneOrTwoButtons) {
  struct Case {
    const char* name;
    Value buttons;
    bool wide;
    bool continueShown;
  };
  const Case cases[] = {{"skip only", Value(1), false, false},
                        {"skip and continue", Value(2), false, true},
                        {"wide screen", Value(2), true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    h.hp.display().info().wide_screen = c.wide;
    h.hp.display().info().screen_width = c.wide ? 1366 : 1024;
    // Half the width beyond 1024, which is what the wide screen adds on the right. It is 0 at
    // 1024, so the strip moves from 1110 to 944 there, and both ends shift by the same amount when
    // wide.
    const double extra = 0.5 * (h.hp.display().appWidth() - 1024);
    EXPECT_EQ(extra > 0, c.wide);
    const double from = 1110 + extra, to = 944 + extra;
    strip({"hall", "zediza", c.buttons});
    EXPECT_EQ(h.rt.global("common_impl").get("current_dialog"), Value("obj_hall_dialog_zediza"));
    EXPECT_EQ(sc().parent("obj_character_dialog_buttons"), "obj_hall_dialog_zediza");
    EXPECT_EQ(handler("spr_character_dialog_skip"), "rm_hall.skip_dlg_zediza()");
    EXPECT_EQ(h.props("obj_character_dialog_buttons").x, from);
    EXPECT_FALSE(h.props("obj_character_dialog_buttons").input);
    EXPECT_EQ(h.props("spr_character_dialog_continue").opacity, c.continueShown ? 1 : 0);
    EXPECT_EQ(h.props("obj_character_dialog_continue").input, c.continueShown);
    tick(0.5);
    EXPECT_EQ(h.props("obj_character_dialog_buttons").x, to);
    EXPECT_TRUE(h.props("obj_character_dialog_buttons").input);

    // Stands in for a room that gave the continue button an action. Hiding must clear it along
    // with the skip handler, or a click on the next dialogue could run the previous one's line.
    sc().setHandler("spr_character_dialog_continue", pf::PointerEvent::Down,
                    Value("rm_hall.next_line()"));
    call("common_impl", "CharacterDialogButtonsHide");
    EXPECT_FALSE(h.props("obj_character_dialog_buttons").input);
    tick(0.5);
    EXPECT_EQ(h.props("obj_character_dialog_buttons").x, from);
    for (const char* b : {"spr_character_dialog_skip", "spr_character_dialog_continue",
                          "obj_character_dialog_continue"})
      EXPECT_EQ(handler(b), "nil") << b;
    EXPECT_EQ(sc().parent("obj_character_dialog_buttons"), "");
    EXPECT_EQ(h.rt.global("common_impl").get("current_dialog"), Value("obj_hall_dialog_zediza"))
        << "the caller clears the dialogue";
    // Does the caller's part, so the next case does not begin with this dialogue still current.
    h.rt.global("common_impl").table()->set("current_dialog", "");
  }
}

// A character's group stands at her place in the room; the strip still comes in at the screen's
// right edge, where a click reaches its continue button, however the groups it rode on before
// were placed.
TEST_F(StripTest, TheContinueButtonIsOnScreenWhereverTheDialogueGroupStands) {
  struct Case {
    const char* dlg;
    double x, y;
  };
  // The order matters: the strip rides on a group at the origin, then on one far right and down,
  // then on one with a negative y. An offset kept from the previous group would show in the next
  // position.
  const Case cases[] = {{"zediza", 0, 0}, {"guard", 560, 400}, {"arthur", 330, -200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dlg);
    const std::string group = std::string("obj_hall_dialog_") + c.dlg;
    if (!sc().exists(group)) sc().create(group, pf::ObjKind::Group, pf::roots::kLevelHub);
    sc().set(group, rt::Table{{"x", c.x}, {"y", c.y}});
    strip({"hall", c.dlg, 2});
    tick(0.5);
    const auto at = h.hp.pointer().centreOf("spr_character_dialog_continue");
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, 944);
    EXPECT_EQ(at->y, 705);
    std::string hit = h.hp.pointer().objectAt(at->x, at->y);
    while (!hit.empty() && hit != "obj_character_dialog_buttons") hit = sc().parent(hit);
    EXPECT_EQ(hit, "obj_character_dialog_buttons");
    call("common_impl", "CharacterDialogButtonsHide");
    tick(0.5);
    EXPECT_EQ(sc().positionIn("obj_character_dialog_buttons", "").x, 1110) << "slid out";
  }
  h.rt.global("common_impl").table()->set("current_dialog", "");
}

// A full fade takes 0.3 s, so one that starts at opacity 0.5 needs 0.15 s. The text's focus, which
// the test did not set, becomes full at the same moment as the sprite's.
TEST_F(StripTest, HoverFadesGoOnFromWhereTheyStand) {
  strip({"hall", "zediza", 2});
  tick(0.5);
  sc().setProp("spr_character_dialog_skip_focus", "opacity", 0.5);
  call("common_impl", "CharacterDialogButtonMouseEnter", {"skip"});
  tick(0.14);
  EXPECT_LT(h.props("txt_character_dialog_skip_focus").opacity, 1);
  tick(0.01);
  EXPECT_EQ(h.props("spr_character_dialog_skip_focus").opacity, 1);
  EXPECT_EQ(h.props("txt_character_dialog_skip_focus").opacity, 1);
  call("common_impl", "CharacterDialogButtonMouseLeave", {"skip"});
  tick(0.15);
  EXPECT_NEAR(h.props("spr_character_dialog_skip_focus").opacity, 0.5, 1e-9) << "linear";
  tick(0.15);
  EXPECT_EQ(h.props("txt_character_dialog_skip_focus").opacity, 0);
}

}  // namespace
}  // namespace qv::test
