/*
 * Launches the menu level and moves its clock by hand to check the opening: logo picture, logo
 * video, pre-intro video, main menu. What happened is read back from the recorded sound and device
 * calls, with the start of each video's music standing for the start of the video. Later times
 * build on earlier ones, so a changed fade or hold length shifts many of the expected values. On
 * phones the answers of the device have to be set before launch, since the opening waits on them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/menu/menu_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kLogoMusic = "assets/levels/menu/rm_intro/audio/aud_vid_logo_tarnwick_mus";
constexpr const char* kPreintroMusic = "assets/levels/menu/rm_intro/audio/aud_vid_preintro_mus";
constexpr const char* kAmbience = "assets/levels/menu/rm_menu/audio/aud_rm_menu_env";

// When `path` was first asked to play; -1 when never.
double startedAt(const MenuGame& g, const std::string& path) {
  for (const auto& e : g.h.pf.sound.history())
    if (e.op == "play" && e.path == path) return e.time;
  return -1;
}

// Turns each analytics call into one text: the first argument, followed by the skip answer when
// there is one, as in "2" or "3 yes".
std::vector<std::string> analytics(const MenuGame& g) {
  std::vector<std::string> out;
  for (const auto& c : g.h.pf.mobile.history())
    if (c.op == "analytics") {
      std::string row = rt::arg(c.args, 0).toString();
      const rt::Value skip = rt::arg(c.args, 1).get("skip");
      if (skip.isString()) row += " " + skip.str();
      out.push_back(row);
    }
  return out;
}

bool windowShown(MenuGame& g, const std::string& window) {
  // Being shown is not enough: an open window has also been moved under int_window_hub.
  return g.h.pf.scene.parent(window) == "int_window_hub" && g.h.pf.scene.isShown(window);
}

TEST(Intro, OnTheDesktopPlaysLogoAndVideosIntoTheMainMenu) {
  MenuGame g;
  g.launch();
  g.h.tick(kIntroToMenu + 0.1);
  EXPECT_EQ(g.room(), "rm_menu");
  // The platform calls belong to phones, so on the desktop none of them may be made at all.
  for (const auto& op : g.deviceOps())
    EXPECT_TRUE(op != "analytics" && op != "game_can_start" && op != "consent_given") << op;
  EXPECT_FALSE(g.h.pf.scene.isShown("wnd_dialog_gdpr"));
  // One logo picture: the maker's logo is the video.
  EXPECT_EQ(g.h.pf.scene.getProp("spr_intro_logo", "resource"),
            rt::Value("assets/levels/menu/rm_intro/logo_zkr"));
  EXPECT_DOUBLE_EQ(startedAt(g, kLogoMusic), kLogoVideoStart);
  // The logo video lasts 8 s here, and 0.8 s more pass before the pre-intro begins.
  EXPECT_DOUBLE_EQ(startedAt(g, kPreintroMusic), kLogoVideoStart + 8 + 0.8);
}

TEST(Intro, APressOnTheLogoCutsOnlyItsHoldShort) {
  struct Case {
    const char* when;
    double pressAt;      // since launch
    double videoStarts;  // the logo video's music
  };
  // The picture fades in for 0.8 s from 0.5 s, holds for 1.5 s and fades out for 0.8 s. A press at
  // 1.8 s, inside the hold, starts the fade-out at once and the video at 2.6 s. A press during
  // either fade changes nothing.
  const Case cases[] = {
      {"during the fade-in", 0.5 + 0.4, kLogoVideoStart},
      {"during the hold", 0.5 + 0.8 + 0.5, 0.5 + 0.8 + 0.5 + 0.8},
      {"during the fade-out", 0.5 + 0.8 + 1.5 + 0.4, kLogoVideoStart},
  };
  for (const auto& c : cases) {
    MenuGame g;
    g.launch();
    g.h.tick(c.pressAt);
    g.h.hp.pointer().click("obj_intro_logo");
    g.h.tick(5);
    EXPECT_DOUBLE_EQ(startedAt(g, kLogoMusic), c.videoStarts) << c.when;
  }
}

TEST(Intro, TheLogoVideoSkipsByTheRoomAreaFromOneSecondAndByTheDialogFromThirty) {
  MenuGame g;
  g.launch();
  g.h.tick(kLogoVideoStart + 0.9);
  g.h.hp.pointer().click("obj_intro_video_skip");
  g.h.tick(0.05);
  EXPECT_EQ(startedAt(g, kPreintroMusic), -1);  // the area is not open yet
  EXPECT_FALSE(g.h.pf.scene.getProp("obj_int_dialog_video_skip", "input").truthy());
  g.h.tick(0.2);
  g.h.hp.pointer().click("obj_intro_video_skip");
  g.h.tick(0.8);
  // The press that counted came 0.9 + 0.05 + 0.2 = 1.15 s into the video, and the usual 0.8 s
  // follow it. The earlier press at 0.9 s was lost, not kept for later.
  EXPECT_DOUBLE_EQ(startedAt(g, kPreintroMusic), kLogoVideoStart + 1.15 + 0.8);
  // The pre-intro is skipped through the video dialog as soon as the dialog has opened.
  g.h.tick(1);
  g.h.hp.pointer().click("obj_int_dialog_video_skip");
  g.h.tick(0.6 + 1.0 + 0.1);
  EXPECT_EQ(g.room(), "rm_menu");
}

TEST(Intro, TheVideoDialogOffersTheLogoVideoSkipAfterThirtySeconds) {
  MenuGame g;
  g.launch();
  // A longer logo video, so the dialog's own skip comes before the video's end.
  g.h.tick(kLogoVideoStart - 0.1);
  // Set just before the video starts, so that the new length is in place when it begins.
  g.h.pf.scene.setProp("vid_intro_video", "video_length", 60);
  g.h.tick(0.2);
  // The clock is now 0.1 + 29.5 = 29.6 s into the video; the next 1.5 s carry it to 31.1 s, past
  // the thirty-second mark.
  g.h.tick(29.5);
  EXPECT_FALSE(g.h.pf.scene.getProp("obj_int_dialog_video_skip", "input").truthy());
  g.h.tick(1.5);
  ASSERT_TRUE(g.h.pf.scene.getProp("obj_int_dialog_video_skip", "input").truthy());
  g.run("int_dialog_video.SkipClick()");
  g.h.tick(0.9);
  // startedAt gives -1 for music never played, so any positive time means the skip led on.
  EXPECT_GT(startedAt(g, kPreintroMusic), 0);
}

TEST(Intro, AnEndTriggerAfterASkipStartsNothingTwice) {
  MenuGame g;
  g.launch();
  g.h.tick(kLogoVideoStart + 2);
  g.run("rm_intro.LogoVideoSkip()");
  // The hidden video still reaches its end.
  g.h.pf.video.finish("vid_intro_video");
  g.h.tick(1);
  g.run("int_dialog_video.SkipClick()");
  g.h.tick(0.2);
  g.h.pf.video.finish("vid_intro_video");
  g.run("rm_intro.LogoVideoSkip()");
  g.h.tick(3);
  EXPECT_EQ(g.room(), "rm_menu");
  EXPECT_EQ(g.plays(kPreintroMusic), 1u);
  EXPECT_EQ(g.plays(kAmbience), 1u);
  EXPECT_EQ(g.h.countLogged("required function missing"), 0u);  // every menu room is there
}

TEST(Intro, APhoneWaitsForThePlatformThenAsksForConsentBeforeTheLogos) {
  MenuGame g({.platform = "android"});
  g.h.pf.mobile.setAnswer("game_can_start", false);
  g.h.pf.mobile.setAnswer("consent_given", false);
  g.launch();
  g.h.tick(2.6);
  EXPECT_FALSE(windowShown(g, "wnd_dialog_gdpr"));
  EXPECT_EQ(analytics(g), std::vector<std::string>{"2"});
  g.h.pf.mobile.setAnswer("game_can_start", true);
  // The level is not launched again: the waiting intro has to ask the platform anew and notice the
  // changed answer within this time.
  g.h.tick(1.5);
  ASSERT_TRUE(windowShown(g, "wnd_dialog_gdpr"));
  g.h.tick(5);
  EXPECT_EQ(startedAt(g, kLogoMusic), -1);  // no logo while consent is asked
  const double accepted = g.h.pf.clock.now();
  g.dialogOp("gdpr", "Accept");
  g.h.tick(4);
  // After consent the logo picture runs in full, 0.8 + 1.5 + 0.8 = 3.1 s, before the video.
  EXPECT_DOUBLE_EQ(startedAt(g, kLogoMusic), accepted + 3.1);
  const auto& asked = g.h.pf.mobile.history();
  EXPECT_NE(std::find_if(asked.begin(), asked.end(),
                         [](const pf::DeviceCall& c) {
                           return c.op == "gdpr_accept" && rt::arg(c.args, 0) == rt::Value(1);
                         }),
            asked.end());
}

TEST(Intro, APhoneReportsWhetherThePreintroWasSkipped) {
  for (bool skip : {true, false}) {
    MenuGame g({.platform = "ios"});
    g.h.pf.mobile.setAnswer("game_can_start", true);
    g.h.pf.mobile.setAnswer("consent_given", true);
    g.launch();
    // The pre-intro starts 8.8 s after the logo video, so this is 0.7 s into it.
    g.h.tick(kLogoVideoStart + 8 + 1.5);
    if (skip) g.run("int_dialog_video.SkipClick()");
    g.h.tick(45);
    EXPECT_EQ(g.room(), "rm_menu") << skip;
    const auto sent = analytics(g);
    EXPECT_NE(std::find(sent.begin(), sent.end(), skip ? "3 yes" : "3 no"), sent.end()) << skip;
    // Exactly one report may start with 3: a skipped pre-intro must not be reported again as
    // watched to the end.
    EXPECT_EQ(
        std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s[0] == '3'; }),
        1)
        << skip;
  }
}

TEST(Intro, TheNotchedPhoneStretchesTheLogoOverItsWiderLayout) {
  // The scale follows the layout width: 1140 / 1366 is about 0.835 and 1024 / 1366 about 0.750.
  // Both values must be in place right after launch, before the clock moves.
  for (auto [model, width] : {std::pair{"iPhone X", 1140.0}, std::pair{"iPhone 8", 1024.0}}) {
    MenuGame g({.platform = "ios"});
    g.h.pf.mobile.setAnswer("device_model", model);
    g.launch();
    EXPECT_EQ(g.h.pf.scene.getProp("obj_intro_logo", "hit").get("w").num(), width) << model;
    EXPECT_DOUBLE_EQ(g.h.pf.scene.getProp("spr_intro_logo_back", "scale_x").num(), width / 1366)
        << model;
  }
}

}  // namespace
}  // namespace qv::test
