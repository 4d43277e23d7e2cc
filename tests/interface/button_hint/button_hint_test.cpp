// The hint button, and the recharge machine it shares with the skip button: full and remaining
// times by game mode, the stepped charge video, game-mode updates, the shared ready-sound guard,
// showing and hiding, the click, and a reload that leaves no time.
#include <cmath>

#include "interface/hud_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// Drives the hint and skip buttons through one set of helpers that take the button's name. Game
// mode and configured times give a full time, and `reload` turns a share of it into the remaining
// seconds. Nothing remaining means the ready look at once; otherwise a timer runs, with a second
// one stepping the charge video beside it. The table covers that calculation for both buttons, and
// the single cases cover what happens to a running recharge over time. The -1 marks a time that a
// row leaves out.
constexpr double kUnset = -1;

// One table row: first the settings and the arguments of `reload`, then, from `full` on, the
// expected results.
struct RechargeCase {
  const char* label;
  const char* button;
  int mode;
  double casual, adv;  // configured times; kUnset: none
  int offer;           // the custom switch use_hint / use_skip; -1: unset
  double customTime;   // hint_rechange / skip_time; 0: unset
  // `fraction` is the share still to run, not the share already charged: 0 means ready, 1 a whole
  // recharge. `multiplier` scales it.
  double fraction, multiplier;
  double full;  // kUnset: no full time stored
  double left;
  // `fromBegin` expects the charge-begin video, which belongs to a whole recharge only. With 22 of
  // 22.5 s left it is false, although the fraction was 1.
  bool fromBegin, hardcore, readySound, ready;
};

// Remaining time is the full time times fraction times multiplier, with the share held at 1 and
// the result rounded down. So 60 x 0.25 x 2 gives 30, 0.8 x 2 is cut to 1 and gives 60, and 60 x
// 0.001 falls to 0 and is ready. Casual mode halves its configured time first: 45 becomes 22.5, of
// which 22 remain. In custom mode the custom time counts when the switch is 1 or missing; at 0 the
// adv time runs with the hardcore look.
const RechargeCase kRechargeCases[] = {
    {"advanced takes the adv time", "hint", 1, 20, 90, -1, 0, 1, 1, 90, 90, true, false, false,
     false},
    {"casual halves the casual time", "hint", 0, 60, 90, -1, 0, 1, 1, 30, 30, true, false, false,
     false},
    {"casual halving to a half second", "hint", 0, 45, kUnset, -1, 0, 1, 1, 22.5, 22, false, false,
     false, false},
    {"nothing configured: 60 s", "hint", 1, kUnset, kUnset, -1, 0, 0.5, 1, 60, 30, false, false,
     false, false},
    {"0.001 of 60 s is ready at once", "hint", 1, kUnset, 60, -1, 0, 0.001, 1, kUnset, 0, false,
     false, true, true},
    {"custom use_hint 1 with 15 s", "hint", 3, kUnset, 60, 1, 15, 1, 1, 15, 15, true, false, false,
     false},
    {"custom use_hint 0: hardcore look, the adv time still runs", "hint", 3, kUnset, 40, 0, 15, 1,
     1, 40, 40, true, true, false, false},
    {"hardcore: the adv time with the hardcore look", "hint", 2, 30, 60, -1, 0, 1, 1, 60, 60, true,
     true, false, false},
    {"hardcore turning ready: no ready sound", "hint", 2, kUnset, 60, -1, 0, 0, 1, kUnset, 0, false,
     true, false, true},
    {"a full time of 0 is ready at once", "hint", 1, kUnset, 0, -1, 0, 1, 1, kUnset, 0, false,
     false, true, true},
    {"custom use_skip 1 with 90 s", "skip", 3, kUnset, 60, 1, 90, 1, 1, 90, 90, true, false, false,
     false},
    {"custom use_skip 0: hardcore look", "skip", 3, kUnset, 60, 0, 90, 1, 1, 60, 60, true, true,
     false, false},
    {"skip in casual mode", "skip", 0, 60, 90, -1, 0, 1, 1, 30, 30, true, false, false, false},
    {"a share times the multiplier", "skip", 1, kUnset, 60, -1, 0, 0.25, 2, 60, 30, false, false,
     false, false},
    {"a multiplier of 2 never makes more than a whole recharge", "skip", 1, kUnset, 60, -1, 0, 0.8,
     2, 60, 60, true, false, false, false},
    {"a saved share of 13 of 90 s gives 13 s back, not 12", "hint", 1, kUnset, 90, -1, 0, 13.0 / 90,
     1, 90, 13, false, false, false, false},
    {"custom, use_hint missing: hints on the custom time", "hint", 3, kUnset, 60, -1, 15, 1, 1, 15,
     15, true, false, false, false},
    {"custom, use_skip missing: skipping on the custom time", "skip", 3, kUnset, 60, -1, 90, 1, 1,
     90, 90, true, false, false, false},
};

class RechargeTable : public HudTest, public ::testing::WithParamInterface<RechargeCase> {};

TEST_P(RechargeTable, FullAndRemainingTimeLookSoundAndState) {
  const RechargeCase& c = GetParam();
  // The spec holds the setting and event names of one button, so the same body serves both.
  const hud::RechargeSpec& spec =
      std::string(c.button) == "hint" ? hud::kHintRecharge : hud::kSkipRecharge;
  setMode(c.mode);
  // Values marked as unset are not written at all, because a missing setting and a 0 give
  // different results: no time configured means 60 s, a time of 0 means ready at once.
  if (c.offer >= 0) setCustom(spec.offerSwitch, c.offer);
  if (c.customTime > 0) setCustom(spec.customTime, c.customTime);
  if (c.casual != kUnset) configure(spec.configCasual, c.casual);
  if (c.adv != kUnset) configure(spec.configAdv, c.adv);
  addButton(c.button);
  modeUpdate(c.mode);
  // Cleared after the setup, so only the sounds of the `reload` below are counted.
  sounds.clear();
  auto& clicks = record(spec.clickEvent, spec.readyParam);

  reload(c.button, c.fraction, c.multiplier);
  // The click reports the ready state as its parameter, a second witness besides the look.
  call(front(c.button), "MouseDown");

  // A button that is ready at once stores no full time, so nil is expected and not 0.
  if (c.full == kUnset)
    EXPECT_TRUE(fullTime(c.button).isNil());
  else
    EXPECT_EQ(fullTime(c.button), rt::Value(c.full));
  EXPECT_DOUBLE_EQ(remaining(c.button), c.left);
  EXPECT_EQ(plays(named("vid", c.button, "reload_begin")), c.fromBegin ? 1 : 0);
  EXPECT_EQ(hardcoreLook(c.button), c.hardcore);
  EXPECT_EQ(readyLook(c.button), c.ready);
  EXPECT_EQ(soundCount(kReadySound), c.readySound ? 1 : 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{c.ready ? "true" : "false"}));
  if (std::string(c.button) == "skip") {
    // This getter returns a share, so it may never pass 1, not even with a multiplier of 2.
    EXPECT_LE(call("interface", "ButtonSkipGetTime").num(), 1);
  }
}

// Test names are made from the labels, and they have to be unique within the suite, so two rows
// must not share a label.
INSTANTIATE_TEST_SUITE_P(Recharge, RechargeTable, ::testing::ValuesIn(kRechargeCases),
                         NamedBy<&RechargeCase::label>{});

// Both times are set to 60 before the button is added, so advanced mode recharges in 60 s and
// casual mode, which halves, in 30 s.
class HintButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    configure("hint_time.adv", 60);
    configure("hint_time.casual", 60);
    addButton("hint");
  }
  // Sends a developer key as a message, the way the program would deliver it, inside a dispatch.
  void key(int code) {
    dispatch([&] { h.pf.bus.send(pf::msg::kCheatKey, rt::newTable({{"key", code}})); });
  }
};

// Takes the time already charged, not the time left. For 30 of 60 s it gives 1314, the middle of
// the video.
int framesFor(double elapsed, double full) {
  return static_cast<int>(std::floor(elapsed * hud::kChargeFrames / full));
}

TEST_F(HintButtonTest, TheChargeVideoFollowsTheElapsedShare) {
  reload("hint", 0.5);
  EXPECT_EQ(chargeFrame("hint"), framesFor(30, 60));  // 1314, at once
  EXPECT_TRUE(props(named("vid", "hint", "reload")).visible);
  tick(3);
  // The frame is set in steps by a timer, so it can lie a little off the exact value; two frames
  // are allowed.
  EXPECT_NEAR(chargeFrame("hint"), framesFor(33, 60), 2);
  // `GetTime` returns the share still to run: 3 s after starting with 30 s left, 27 of 60.
  EXPECT_DOUBLE_EQ(call(front("hint"), "GetTime").num(), 27.0 / 60);
}

TEST_F(HintButtonTest, AFullRechargeRunsDuringTheChargeBeginVideo) {
  reload("hint", 1);
  EXPECT_TRUE(props(named("vid", "hint", "reload_begin")).visible);
  EXPECT_FALSE(props(named("vid", "hint", "reload")).visible);
  tick(1.02);  // the stand-in's charge-begin video lasts 1 s
  EXPECT_FALSE(props(named("vid", "hint", "reload_begin")).visible);
  EXPECT_TRUE(props(named("vid", "hint", "reload")).visible);
  // The charge video does not start from its first frame: the second spent on the charge-begin
  // video already counts, so it joins in at 1 of 60 s.
  EXPECT_NEAR(chargeFrame("hint"), framesFor(1, 60), 2);
}

TEST_F(HintButtonTest, TheChargeStandsStillWhileHiddenOrFrozenByTheOptions) {
  reload("hint", 0.5);
  tick(1);
  call(front("hint"), "Hide");
  // Just over the length of the fade, so the button is inactive before the frame and the time are
  // noted.
  tick(0.31);
  EXPECT_FALSE(props(front("hint")).active);
  const int frame = chargeFrame("hint");
  const double left = remaining("hint");
  tick(5);
  EXPECT_EQ(chargeFrame("hint"), frame);
  EXPECT_DOUBLE_EQ(remaining("hint"), left);

  // Hidden when the options open: still hidden after they close.
  call("int_button_hint_impl", "DisableActivityWhenOpenGameOptions");
  call("int_button_hint_impl", "EnableActivityWhenCloseGameOptions");
  EXPECT_FALSE(props(front("hint")).active);

  call(front("hint"), "Show");
  tick(0.31);
  call("int_button_hint_impl", "DisableActivityWhenOpenGameOptions");
  // Noted right after the call, because the options freeze the button at once, without a fade.
  const int frozen = chargeFrame("hint");
  tick(5);
  EXPECT_EQ(chargeFrame("hint"), frozen);
  call("int_button_hint_impl", "EnableActivityWhenCloseGameOptions");
  EXPECT_TRUE(props(front("hint")).active);
  tick(1);
  EXPECT_GT(chargeFrame("hint"), frozen);
}

TEST_F(HintButtonTest, TheSteppingEndsWithTheRechargeTimerObject) {
  reload("hint", 0.5);
  tick(0.1);
  // The video's stepping timer depends on this object and has to stop by itself once it is gone;
  // the next tick gives it the chance to notice.
  scene().remove(named("tmr", "hint", "reload"));
  tick(0.1);
  const int frame = chargeFrame("hint");
  EXPECT_FALSE(h.pf.timers.running(named("tmr", "hint", "reload_anim")));
  tick(1);
  EXPECT_EQ(chargeFrame("hint"), frame);
}

TEST_F(HintButtonTest, AModeUpdateCarriesTheShareOverToTheNewFullTime) {
  modeUpdate(0);
  reload("hint", 1);
  EXPECT_DOUBLE_EQ(remaining("hint"), 30);
  tick(10);
  // The share left is kept, not the seconds: 20 / 30 x 60 = 40. The video follows with 20 of 60 s
  // charged.
  modeUpdate(1);  // 20 of 30 s left: 40 of 60
  EXPECT_DOUBLE_EQ(remaining("hint"), 40);
  EXPECT_EQ(fullTime("hint"), rt::Value(60));
  EXPECT_EQ(plays(named("vid", "hint", "reload_begin")), 1);  // not from the beginning
  EXPECT_EQ(chargeFrame("hint"), framesFor(20, 60));
}

TEST_F(HintButtonTest, HardcoreUpdatesChangeOnlyTheLook) {
  modeUpdate(2);  // while ready
  EXPECT_TRUE(hardcoreLook("hint"));
  // The button is ready, so a change of mode must not start a recharge or store a full time.
  EXPECT_TRUE(fullTime("hint").isNil());
  modeUpdate(1);
  EXPECT_FALSE(hardcoreLook("hint"));

  reload("hint", 1);
  tick(10);
  modeUpdate(2);
  EXPECT_TRUE(hardcoreLook("hint"));
  // The running recharge goes on as it was: 60 - 10 = 50.
  EXPECT_DOUBLE_EQ(remaining("hint"), 50);
  EXPECT_EQ(fullTime("hint"), rt::Value(60));
}

TEST_F(HintButtonTest, HintAndSkipTurningReadyWithinFiveSecondsMakeOneReadySound) {
  addButton("skip");
  reload("hint", 0);
  EXPECT_EQ(scene().parent("tmr_common_hint_snd_time"), "cmn_timers");
  // At 2 s the guard started by the hint button is still running, so the skip button turns ready
  // silently. After another 3.01 s the five seconds are over and the sound comes back.
  tick(2);
  reload("skip", 0);
  EXPECT_EQ(soundCount(kReadySound), 1);
  tick(3.01);
  EXPECT_EQ(scene().parent("tmr_common_hint_snd_time"), "");  // detached at its end
  reload("skip", 0);
  EXPECT_EQ(soundCount(kReadySound), 2);
}

TEST_F(HintButtonTest, NoReadySoundWithoutTheSwitchOrInAModeWithoutHints) {
  struct Case {
    const char* label;
    // Kept as a script value, because unset and false are two different rows.
    rt::Value playHintAud;
    int mode;
    int useHint;
    int sounds;
  };
  const Case cases[] = {
      {"switch unset (the menu level)", rt::Value(), 1, 1, 0},
      {"switch false (a chapter loading)", rt::Value(false), 1, 1, 0},
      {"hardcore", rt::Value(true), 2, 1, 0},
      {"custom without hints", rt::Value(true), 3, 0, 0},
      {"custom with hints", rt::Value(true), 3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sounds.clear();
    game->set("play_hint_aud", c.playHintAud);
    setMode(c.mode);
    setCustom("use_hint", c.useHint);
    reload("hint", 0);
    EXPECT_EQ(soundCount(kReadySound), c.sounds);
    // Lets a guard started by this row run out, so that silence in the next row could not be its
    // doing.
    tick(5.01);
  }
}

TEST_F(HintButtonTest, TheGuardWorksAgainAfterALevelSwitch) {
  for (double runBeforeSwitch : {1.0, 6.0}) {  // the guard running, or idle and detached
    SCOPED_TRACE(runBeforeSwitch);
    sounds.clear();
    reload("hint", 0);
    tick(runBeforeSwitch);
    // What a level switch and the next framework start do to the level and the interface.
    scene().remove("cmn_timers");
    // The group goes before the new level starts and must be back before the button turns ready,
    // since the guard timer is attached to it.
    timerGroup();
    startLevel();
    addButton("hint");
    reload("hint", 0);
    // One sound before the switch and one after it, even when only 1 s lies between them: a guard
    // from the old level must not silence the new one.
    EXPECT_EQ(soundCount(kReadySound), 2);
    tick(6);
  }
}

TEST_F(HintButtonTest, TheChargeBeginSoundIsWithheldOnceTheSecondLookIsSaved) {
  reload("hint", 1);
  EXPECT_EQ(soundCount(kChargeBeginSound), 1);
  saved()->set("new_hint", true);
  // Brings the button back to ready, so the next call is a new whole recharge. Its video then
  // plays a second time while its sound stays at one.
  reload("hint", 0);
  reload("hint", 1);
  EXPECT_EQ(soundCount(kChargeBeginSound), 1);
  EXPECT_EQ(plays(named("vid", "hint", "reload_begin")), 2);
}

TEST_F(HintButtonTest, AShowDuringTheHideAndAHideDuringTheShowEndAsLastAsked) {
  const std::string root = front("hint");
  call(root, "Hide");
  tick(0.1);
  call(root, "Show");
  tick(0.1);
  // 0.1 s into the show. The interrupted hide would have ended 0.3 s after its start, and that end
  // must not switch the button off later.
  EXPECT_FALSE(props(root).input);  // input only at the end of the show
  tick(0.25);
  EXPECT_TRUE(props(root).active);
  EXPECT_TRUE(props(root).visible);
  EXPECT_TRUE(props(root).input);
  EXPECT_EQ(props(root).opacity, 1);

  // The reverse order, starting from a finished hide: the end of the interrupted show must not
  // bring the button back.
  call(root, "Hide");
  tick(0.35);
  call(root, "Show");
  tick(0.1);
  call(root, "Hide");
  tick(0.35);
  EXPECT_FALSE(props(root).active);
  EXPECT_FALSE(props(root).visible);
  EXPECT_EQ(props(root).opacity, 0);
}

TEST_F(HintButtonTest, AClickReportsWhetherTheButtonIsReady) {
  auto& clicks = record("Event_ButtonHint_Click", "hint_state");
  h.pf.bus.subscribe(pf::msg::kZoomReset, counter("zoom reset"));
  reload("hint", 1);
  dispatch([&] { click("obj_int_button_hint_button"); });
  reload("hint", 0);
  dispatch([&] { click("obj_int_button_hint_button"); });
  // A recharge that runs out makes the button ready as well.
  reload("hint", 1);
  tick(60.01);
  EXPECT_TRUE(readyLook("hint"));
  dispatch([&] { click("obj_int_button_hint_button"); });
  EXPECT_EQ(clicks, (std::vector<std::string>{"false", "true", "true"}));
  // The zoom is reset by each of the three clicks, including the one on a button that is not
  // ready.
  EXPECT_EQ(calls["zoom reset"], 3);
  EXPECT_TRUE(analyticsCodes().empty());  // phones and tablets only
}

TEST_F(HintButtonTest, TheAutomaticPlayerLearnsOfTheClickOnlyWhileItRuns) {
  auto cheater = rt::newTable({{"autobot_is_start", false}});
  h.rt.setGlobal("cheater", cheater);
  call(front("hint"), "MouseDown");
  // The field is not written at all while the player is idle, so nil is expected, not false.
  EXPECT_TRUE(cheater->get("autobot_hint_mdown").isNil());
  cheater->set("autobot_is_start", true);
  call(front("hint"), "MouseDown");
  EXPECT_EQ(cheater->get("autobot_hint_mdown"), rt::Value(true));
}

TEST_F(HintButtonTest, HoverFadesTheHighlightOnTheDesktop) {
  const std::string focus = named("spr", "hint", "button_text_focus");
  call("int_button_hint_impl", "MouseEnterAnim");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_HAND");
  tick(0.3);
  EXPECT_EQ(props(focus).opacity, 1);
  call("int_button_hint_impl", "MouseLeaveAnim");
  tick(0.3);
  EXPECT_EQ(props(focus).opacity, 0);
}

// The faults a reload without remaining time left behind: the timer ran on, so the button
// reported a share while it looked ready, and its end brought the ready look a second time.
TEST_F(HintButtonTest, AReloadWithoutRemainingTimeStopsTheRecharge) {
  struct Case {
    const char* label;
    std::function<void()> makeReady;
  };
  const Case cases[] = {
      {"the H developer key", [&] { key(72); }},
      {"a recomputation that rounds down to 0",
       [&] {
         // Follows the 10 s of the loop body, so 59.5 of 60 s have passed.
         tick(49.5);  // 0.5 of 60 s left; in casual mode floor(0.5 / 60 * 30) is 0
         modeUpdate(0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    setMode(1);
    reload("hint", 1);
    tick(10);
    sounds.clear();
    // Plays add up over the whole test, so the number is noted first and one more is expected at
    // the end.
    const int endings = plays(named("vid", "hint", "reload_end"));
    c.makeReady();
    EXPECT_TRUE(readyLook("hint"));
    EXPECT_EQ(call(front("hint"), "GetTime"), rt::Value(0));
    EXPECT_EQ(call("interface", "ButtonHintGetTime"), rt::Value(0));
    EXPECT_FALSE(h.pf.timers.running(named("tmr", "hint", "reload_anim")));
    // Longer than the whole recharge of 60 s: a timer left running would end in this time and
    // bring a second sound and a second end video.
    tick(70);
    EXPECT_EQ(soundCount(kReadySound), 1);
    EXPECT_EQ(plays(named("vid", "hint", "reload_end")), endings + 1);
  }
}

TEST_F(HintButtonTest, TheSkipKeyLeavesTheHintButtonAlone) {
  reload("hint", 1);
  key(83);
  // Key 83 acts on the skip button; a full 60 s shows the hint recharge was not cut short.
  EXPECT_DOUBLE_EQ(remaining("hint"), 60);
}

TEST_F(HintButtonTest, TheSecondLookSwapsTheVideosOfBothButtons) {
  addButton("skip");
  call("int_button_hint_impl", "ChangeVidAnim");
  EXPECT_EQ(saved()->get("new_hint"), rt::Value(true));
  // The hint button fades out, swaps its videos and fades in again, 0.3 s each way. At 0.31 s the
  // swap is done and the fade in has just begun, hence an opacity below 1.
  tick(0.31);
  for (const char* b : {"hint", "skip"})
    EXPECT_EQ(props(named("vid", b, "static")).resource, "assets/interface/resources/vid_idle2")
        << b;
  EXPECT_EQ(props(named("vid", "skip", "reload")).resource,
            "assets/interface/resources/vid_hint_charge2");
  EXPECT_EQ(props("int_button_skip_impl").opacity, 1);  // swapped without a fade
  EXPECT_LT(props("int_button_hint_impl").opacity, 1);
  tick(0.3);
  EXPECT_EQ(props("int_button_hint_impl").opacity, 1);
}

class HintOnPhoneTest : public HudTest {
 protected:
  // The platform is fixed at construction, so the phone cases need a fixture of their own.
  HintOnPhoneTest() : HudTest(onPlatform("ios")) {}
};

TEST_F(HintOnPhoneTest, TheClickSendsAnalyticsAndTheHoverDoesNothing) {
  addButton("hint");
  call(front("hint"), "MouseDown");
  EXPECT_EQ(analyticsCodes(), (std::vector<int>{19}));
  // Noted before the hover, so that an unchanged path shows that the cursor was left alone.
  const std::string before = cursorPath();
  call("int_button_hint_impl", "MouseEnterAnim");
  tick(0.3);
  EXPECT_EQ(props(named("spr", "hint", "button_text_focus")).opacity, 0);
  EXPECT_EQ(cursorPath(), before);
}

}  // namespace
}  // namespace qv::test
