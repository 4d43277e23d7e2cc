/*
 * Drives the intro's consent dialog in a launched game and checks what the platform was asked for
 * and whether the intro moved on. A phone that may start but has no consent stops at the question;
 * opening a page or pressing the back key keeps it there, and accepting starts the logo animation.
 * On the desktop the dialog is opened by hand, and accepting leaves no record with the device.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/menu/menu_fixture.h"

namespace qv::test {
namespace {

// A phone at the consent question of the intro.
struct Consent : MenuGame {
  // Both answers must be in place before launch(), because the intro acts on them on its way to
  // the question. The second that follows brings the dialog up.
  explicit Consent(const char* platform = "android") : MenuGame({.platform = platform}) {
    h.pf.mobile.setAnswer("game_can_start", true);
    h.pf.mobile.setAnswer("consent_given", false);
    launch();
    h.tick(1);
  }
  bool open() { return h.pf.scene.isShown("wnd_dialog_gdpr"); }
  bool asked(const std::string& op) {
    const auto ops = deviceOps();
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  }
  bool logosStarted() { return h.pf.anim.running("obj_intro_logo", pf::Channel::Opacity); }
};

TEST(ConsentDialog, TheFrameFitsTheTextWithinItsLimits) {
  struct Case {
    const char* name;
    int lines;
    double height;  // 0: the text's height + 150
  };
  for (const Case& c : {Case{"short", 1, 540}, Case{"medium", 24, 0}, Case{"tall", 60, 768}}) {
    Consent g;
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += "A line of the consent text.\n";
    g.h.pf.scene.setProp("txt_dialog_gdpr", "text", text);
    // The launch has already opened the dialog with its own text, so it is opened again to fit the
    // frame to the new one.
    g.dialogOp("gdpr", "Open");
    const double drawn = g.h.pf.scene.drawnSize("txt_dialog_gdpr").y;
    const double h = c.height ? c.height : drawn + 150;
    // Guards the medium case: its text must land between the limits, or the plain sum would not be
    // tested. A text 500 high gives 650, and the bottom point then sits at 650 / 2 + 20 = 345.
    ASSERT_TRUE(h >= 540 && h <= 768) << c.name << ": the text is " << drawn << " high";
    const rt::Value hit = g.h.pf.scene.getProp("grd_dialog_gdpr", "hit");
    EXPECT_EQ(hit.get("w").num(), 890) << c.name;
    EXPECT_EQ(hit.get("h").num(), h) << c.name;
    EXPECT_EQ(g.h.pf.scene.getProp("pnt_dialog_gdpr_bot", "y").num(), h / 2 + 20) << c.name;
  }
}

TEST(ConsentDialog, PolicyAndTermsOpenTheirPagesAndLeaveConsentUnrecorded) {
  for (auto [button, page] :
       {std::pair{"privacypolicy", "privacy_policy"}, std::pair{"termsofuse", "terms_of_use"}}) {
    Consent g;
    ASSERT_TRUE(g.open());
    g.dialogOp("gdpr", "ButtonMouseDown", {button});
    g.h.tick(1);
    EXPECT_TRUE(g.asked(page)) << button;
    EXPECT_FALSE(g.asked("gdpr_accept")) << button;
    EXPECT_TRUE(g.open()) << button;
    EXPECT_FALSE(g.logosStarted()) << button;
  }
}

TEST(ConsentDialog, TheBackKeyLeavesItOpen) {
  Consent g;
  ASSERT_TRUE(g.open());
  g.run("int_window.GetIntShown()");
  g.h.tick(1);
  EXPECT_TRUE(g.open());
  EXPECT_FALSE(g.logosStarted());
  // Accepting still goes on from there.
  g.dialogOp("gdpr", "ButtonMouseDown", {"accept"});
  g.h.tick(0.5);
  EXPECT_TRUE(g.asked("gdpr_accept"));
  EXPECT_TRUE(g.logosStarted());
  EXPECT_EQ(g.h.pf.scene.getProp("spr_dialog_gdpr_back", "opacity").num(-1), 0);
}

TEST(ConsentDialog, AcceptOnTheDesktopRecordsNothingAndGoesOn) {
  MenuGame g;
  g.launch();
  g.h.tick(0.6);
  g.run("rm_intro.gdprShow()");
  g.h.tick(3.2);  // the logo sequence that started at the opening ends meanwhile
  g.dialogOp("gdpr", "Accept");
  g.h.tick(0.1);
  const auto ops = g.deviceOps();
  EXPECT_EQ(std::find(ops.begin(), ops.end(), "gdpr_accept"), ops.end());
  // The run from the opening is over by now, so a running animation comes from accepting.
  EXPECT_TRUE(g.h.pf.anim.running("obj_intro_logo", pf::Channel::Opacity));
}

}  // namespace
}  // namespace qv::test
