// The skip button where it differs from the hint button: its share carried from one visit of a
// minigame to the next through the facade, its click, its key and its hover on every platform.
#include "interface/hud_fixture.h"

namespace qv::test {
namespace {

class SkipButtonTest : public HudTest {
 protected:
  explicit SkipButtonTest(HarnessOptions o = {}) : HudTest(std::move(o)) {}
  void SetUp() override {
    HudTest::SetUp();
    configure("skip_time.adv", 60);
    addButton("skip");
  }
};

TEST_F(SkipButtonTest, AMinigameLeftAndEnteredAgainGoesOnWithItsShare) {
  // What the gameplay services do around a minigame, through the facade.
  call("interface", "ButtonSkipShow");
  call("interface", "ButtonSkipReload", {1});
  EXPECT_FALSE(props("int_button_skip").input);
  tick(0.3);
  EXPECT_TRUE(props("int_button_skip").input);  // at the end of the show
  tick(19.7);
  const rt::Value share = call("interface", "ButtonSkipGetTime");  // saved as `skiptimer`
  EXPECT_DOUBLE_EQ(share.num(), 40.0 / 60);
  call("interface", "ButtonSkipHide");
  tick(0.3);
  const rt::Value hidden = call("interface", "ButtonSkipGetTime");
  tick(5);
  EXPECT_EQ(call("interface", "ButtonSkipGetTime"), hidden);  // stands still while hidden

  call("interface", "ButtonSkipShow");
  call("interface", "ButtonSkipReload", {share});
  EXPECT_DOUBLE_EQ(remaining("skip"), 40);
  EXPECT_EQ(plays(named("vid", "skip", "reload_begin")), 1);  // not from the beginning again
  EXPECT_EQ(chargeFrame("skip"), 876);                        // floor(20 / (60 / 2629))
}

TEST_F(SkipButtonTest, EveryClickMarksTheMinigameSkippedReadyOrNot) {
  auto& clicks = record("Event_ButtonSkip_Click", "skip_ready");
  call("interface", "ButtonSkipShow");
  call("interface", "ButtonSkipReload", {1});
  tick(0.3);
  dispatch([&] { click("obj_int_button_skip_button"); });
  EXPECT_EQ(port->get("skip_mg"), rt::Value(true));
  port->set("skip_mg", false);
  call("interface", "ButtonSkipReload", {0});
  dispatch([&] { click("obj_int_button_skip_button"); });
  EXPECT_EQ(port->get("skip_mg"), rt::Value(true));
  EXPECT_EQ(clicks, (std::vector<std::string>{"false", "true"}));
}

TEST_F(SkipButtonTest, TheSKeyMakesTheSkipButtonReadyAndTheHKeyLeavesItAlone) {
  const auto key = [&](int code) {
    dispatch([&] { h.pf.bus.send(pf::msg::kCheatKey, rt::newTable({{"key", code}})); });
  };
  reload("skip", 1);
  key(72);
  EXPECT_DOUBLE_EQ(remaining("skip"), 60);
  key(83);
  EXPECT_TRUE(readyLook("skip"));
  EXPECT_EQ(call("interface", "ButtonSkipGetTime"), rt::Value(0));
  EXPECT_FALSE(h.pf.timers.running(named("tmr", "skip", "reload")));
}

TEST_F(SkipButtonTest, ThePublicTimesFollowTheRecharge) {
  const rt::Value skip = h.rt.global("int_button_skip");
  EXPECT_EQ(skip["RELOAD_TIME_MIN"], rt::Value(0.03));
  EXPECT_TRUE(skip["RELOAD_TIME_FULL"].isNil());
  reload("skip", 1);
  EXPECT_EQ(skip["RELOAD_TIME_FULL"], rt::Value(60));
  EXPECT_TRUE(h.rt.global("int_button_skip")["GetTime"].isNil());  // the facade reports it
}

class SkipOnPhoneTest : public SkipButtonTest {
 protected:
  SkipOnPhoneTest() : SkipButtonTest(onPlatform("android")) {}
};

TEST_F(SkipOnPhoneTest, TheHoverWorksOnPhonesToo) {
  call("interface", "ButtonSkipShow");
  tick(0.3);
  call("int_button_skip_impl", "MouseEnterAnim");
  tick(0.3);
  EXPECT_EQ(props(named("spr", "skip", "button_text_focus")).opacity, 1);
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
}

}  // namespace
}  // namespace qv::test
