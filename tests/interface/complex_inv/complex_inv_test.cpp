// The close-up card: its four states, the fades under the input lock, the chapter inventory's
// close hook at the start of the fade-out, and the three ways out.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kRoot = "int_complex_inv";
constexpr const char* kObject = "inv_complex_stick";

class ComplexInvTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // Notes the lock's argument and locks nothing. Input checks in these tests therefore see what
    // the card does to its own input.
    h.rt.module("cmn")->set("Lock", rt::fn("cmn.Lock", [this](const rt::Args& a) {
                              journal.push_back("Lock " + rt::arg(a, 0).toString());
                              return rt::Value();
                            }));
    h.rt.setGlobal("prg", rt::newTable({{"current", "std"}}));
    chapter("level3");
    scene().create(kObject, pf::ObjKind::Sprite, pf::roots::kLevelHub);
    call("interface", "ComplexInvAdd");
  }
  // Sets the chapter of the "std" progress, which decides whose hook is asked: with "level3" it is
  // the one in `inventory3`.
  void chapter(const std::string& level) {
    h.pf.profiles.record()->set(
        "progress",
        rt::newTable({{"std", rt::newTable({{"common", rt::newTable({{"chapter", level}})}})}}));
  }
  // A chapter inventory whose close hook notes whether the card still reports the object.
  void inventory(const std::string& module) {
    auto t = rt::newTable();
    // The hook is found by the object's name with "_close" added, here inv_complex_stick_close.
    t->set(std::string(kObject) + "_close", rt::fn("hook", [this, module](const rt::Args&) {
             journal.push_back(module + " hook, shown " +
                               h.rt.call("interface", "GetCurrentComplexInv").toString());
             return rt::Value();
           }));
    h.rt.setGlobal(module, t);
  }
  // Shared by the lock and the hooks, so their order relative to one another can be checked.
  Lines journal;
};

TEST_F(ComplexInvTest, ShowAndHideInEachState) {
  // Requests made during a fade are ignored. A Hide 0.2 s into the fade-in still ends "shown", and
  // a Show during the fade-out still ends "hidden".
  struct Case {
    const char* state;
    double after;  // seconds after a Show
    // Starts a fade-out just before the request under test, which puts the card in the "hiding"
    // state.
    bool hideFirst;
    const char* showGives;
    const char* hideGives;
  };
  // What a Show and, separately, a Hide lead to 1 s later, from each state.
  const Case cases[] = {
      {"hidden", 0, false, "shown", "hidden"},
      {"showing", 0.2, false, "shown", "shown"},
      {"shown", 0.5, false, "shown", "hidden"},
      {"hiding", 0.5, true, "hidden", "hidden"},
  };
  for (const auto& c : cases) {
    for (bool show : {true, false}) {
      SCOPED_TRACE(std::string(c.state) + (show ? ": Show" : ": Hide"));
      // Each of the eight runs gets a new level, object and card, so the state left by one run
      // cannot leak into the next.
      startLevel();
      scene().remove(kObject);
      scene().create(kObject, pf::ObjKind::Sprite, pf::roots::kLevelHub);
      call("interface", "ComplexInvAdd");
      if (std::string(c.state) != "hidden") {
        call(kRoot, "Show", {kObject});
        tick(c.after);
      }
      if (c.hideFirst) call(kRoot, "Hide");
      if (show)
        call(kRoot, "Show", {kObject});
      else
        call(kRoot, "Hide");
      // Longer than the 0.5 s fade, so the card has settled in one of its two resting states.
      tick(1);
      const bool on = call(kRoot, "IsOnScreen").truthy();
      EXPECT_EQ(on ? "shown" : "hidden", std::string(show ? c.showGives : c.hideGives));
      EXPECT_EQ(props(kRoot).active, on);
    }
  }
}

TEST_F(ComplexInvTest, TheHookRunsFirstWhileTheCardStillReportsItsObject) {
  inventory("inventory3");
  inventory("inventory1");  // another chapter's hook is not asked
  call(kRoot, "Show", {kObject});
  EXPECT_EQ(scene().parent(kObject), "int_complex_inv_impl");
  EXPECT_EQ(journal, (Lines{"Lock 1"}));
  EXPECT_FALSE(props(kRoot).input);
  // During the fade-in the interface does not report the object yet, although it already hangs in
  // the card. The name appears once the fade is over.
  EXPECT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value(""));
  tick(0.5);
  EXPECT_EQ(journal, (Lines{"Lock 1", "Lock 0"}));
  EXPECT_TRUE(props(kRoot).input);
  EXPECT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value(kObject));

  journal.clear();
  call(kRoot, "Hide");
  // The hook still gets the object's name because it runs inside the Hide call, before the card
  // stops reporting it. A hook that checks which card is open relies on this order.
  EXPECT_EQ(journal, (Lines{"Lock 1", "inventory3 hook, shown inv_complex_stick"}));
  EXPECT_FALSE(props(kRoot).input);
  // The fade-out has not moved yet: everything noted above happened before the first tick.
  EXPECT_EQ(props(kRoot).opacity, 1);
  tick(0.5);
  EXPECT_EQ(journal.back(), "Lock 0");
  EXPECT_FALSE(props(kRoot).active);
  EXPECT_EQ(scene().parent(kObject), "");  // handed back, not deleted
  EXPECT_TRUE(scene().exists(kObject));
  // The last name stays, while the interface reports no card.
  EXPECT_EQ(call(kRoot, "GetCurrentName"), rt::Value(kObject));
  EXPECT_EQ(call("interface", "GetCurrentComplexInv"), rt::Value(""));
}

// No inventory() call here, so there is no hook to find. Hiding must still take the lock and
// release it.
TEST_F(ComplexInvTest, WithoutAHookTheCardOnlyFades) {
  call(kRoot, "Show", {kObject});
  tick(0.5);
  journal.clear();
  call(kRoot, "Hide");
  tick(0.5);
  EXPECT_EQ(journal, (Lines{"Lock 1", "Lock 0"}));
}

TEST_F(ComplexInvTest, TheCloseButtonAlwaysClicksTheExitAreaNever) {
  // The position is a script table counted from 1: x first, then y.
  EXPECT_EQ(h.rt.global("int_complex_inv_impl").get("button_pos").get(1), rt::Value(340));
  EXPECT_EQ(h.rt.global("int_complex_inv_impl").get("button_pos").get(2), rt::Value(-195));
  call(kRoot, "Show", {kObject});
  tick(0.5);
  click("btn_int_complex_inv_impl_close");
  EXPECT_EQ(sounds, (Lines{"snd assets/levels/common/audio/aud_menu_clk"}));
  // The card counts as off screen as soon as the fade-out begins, not when it ends.
  EXPECT_FALSE(call(kRoot, "IsOnScreen").truthy());
  // A press during the fade-out only clicks.
  call("int_complex_inv_impl", "CloseClick");
  // The second press was called directly, since the card takes no input while it fades. It adds
  // its click sound, and the fade-out carries on to its end.
  EXPECT_EQ(sounds.size(), 2u);
  tick(0.5);

  call(kRoot, "Show", {kObject});
  tick(0.5);
  pointTo("obj_int_complex_inv_impl_exit");
  EXPECT_EQ(cursorPath(), h.pf.cursors.path(h.rt.global("CURSOR_DOWN").integer()));
  tick(0.5);
  EXPECT_EQ(props("spr_int_complex_inv_impl_exit_focus").opacity, 1);
  click("obj_int_complex_inv_impl_exit");
  // Still two sounds, both from the close button: leaving through the exit area is silent.
  EXPECT_EQ(sounds.size(), 2u);
  tick(0.5);
  EXPECT_FALSE(props(kRoot).active);

  call(kRoot, "Show", {kObject});
  tick(0.5);
  // Moves the pointer off the exit area, so the next click tests the background alone.
  pointTo("");
  click("spr_int_complex_inv_impl_back");
  tick(0.5);
  EXPECT_FALSE(props(kRoot).active);
  // The background closes the card without a sound as well.
  EXPECT_EQ(sounds.size(), 2u);
}

}  // namespace
}  // namespace qv::test
