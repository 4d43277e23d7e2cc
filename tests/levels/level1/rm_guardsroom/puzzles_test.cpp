// The guards' room's two zone puzzles on saved profiles: the vending machine's keypad (presses in
// and out of the code, a reopened zone with one entry kept, the console's way in) and the
// monitors' camera switches (flipped back and forth, the win with and without camera 3 on the
// screen, the door held to its end, the eye of Horus left in the zone).
#include <algorithm>
#include <sstream>

#include "app/console.h"
#include "guards_fixture.h"
#include "levels/level1/rm_guardsroom/vendingmachine.h"
#include "shared/saved_state.h"
#include "support/strings.h"

namespace qv::test {
namespace {

constexpr const char* kError = "assets/levels/level1/audio/sfx/aud_mg_zz_vendingmachine_1";
constexpr const char* kDoorOnScreen = "assets/levels/level1/audio/sfx/aud_zz_monitors_6";
constexpr const char* kDoorInRoom = "assets/levels/level1/audio/sfx/aud_rm_guardsroom_open_door";

std::string press(int n) {
  return "zz_vendingmachine.ClickCode(" + std::to_string(n) + ")";
}
std::string flip(int n) {
  return "zz_monitors.ClickButton(" + std::to_string(n) + ")";
}

// How often the object's opacity rises above one half over the next `seconds`.
int flashes(Harness& h, const std::string& object, double seconds) {
  int n = 0;
  bool up = false;
  for (double t = 0; t < seconds; t += 0.025) {
    h.tick(0.025);
    const bool now = h.props(object).opacity > 0.5;
    if (now && !up) ++n;
    up = now;
  }
  return n;
}

TEST_F(GuardsTest, KeypadPressesKeepTheCodesButtonsAndFlashTheRest) {
  struct Case {
    const char* name;
    std::vector<int> presses;
    std::vector<double> entered;  // saved, in the order of entry
    int errors;                   // presses refused
    bool won;
  };
  const Case cases[] = {
      {"a button outside the code", {5}, {}, 1, false},
      {"outside the code after an entry", {7, 3}, {7}, 1, false},
      {"a code button twice", {7, 7}, {7}, 1, false},
      {"the code in its order", {7, 2}, {7, 2}, 0, true},
      {"the second button first", {2, 7}, {2, 7}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    replay(kDollarIn);
    openZone(*h, "zz_vendingmachine");
    EXPECT_EQ(hintField("win_vendingmachine", "use_place"), "obj_vendingmachine_minigame_button_7");
    int errors = 0;
    for (int n : c.presses) {
      call(press(n));
      const std::string flash =
          "spr_vendingmachine_minigame_button_" + std::to_string(n) + "_error";
      const bool refused = countOf(sounds.fresh(*h), kError) == 1;
      if (refused) {
        ++errors;
        EXPECT_EQ(flashes(*h, flash, 0.7), 2) << n;
      }
      settle(*h);
      EXPECT_FALSE(h->locked());
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(savedState("win_vendingmachine"), c.entered);
    EXPECT_EQ(isDone("win_vendingmachine"), c.won);
    if (c.won) {
      EXPECT_FALSE(exists("obj_vendingmachine_minigame"));
      for (const char* item : {"gfx_vendingmachine_seeds", "gfx_vendingmachine_hook"}) {
        EXPECT_TRUE(h->props(item).active) << item;
        EXPECT_TRUE(h->props(item).visible) << item;
      }
    } else {
      // The hint asks for the code's first button not yet entered.
      const bool sevenIn = std::find(c.entered.begin(), c.entered.end(), 7) != c.entered.end();
      EXPECT_EQ(hintField("win_vendingmachine", "use_place"),
                sevenIn ? "obj_vendingmachine_minigame_button_2"
                        : "obj_vendingmachine_minigame_button_7");
      for (std::size_t k = 1; k <= c.entered.size(); ++k)
        EXPECT_EQ(h->props("spr_vendingmachine_minigame_number_" + std::to_string(k)).opacity, 1);
    }
  }
}

TEST_F(GuardsTest, AReopenedKeypadShowsTheEntryKeptAndAsksForTheOther) {
  replay(kDollarIn);
  openZone(*h, "zz_vendingmachine");
  call(press(2));
  settle(*h);
  closeZone(*h);
  reload();
  openZone(*h, "zz_vendingmachine");
  EXPECT_EQ(savedState("win_vendingmachine"), (std::vector<double>{2}));
  const auto& shown = h->props("spr_vendingmachine_minigame_number_1");
  EXPECT_EQ(shown.opacity, 1);
  EXPECT_EQ(shown.x, 186);
  EXPECT_EQ(shown.y, -153);
  EXPECT_TRUE(shown.resource.ends_with("number_2")) << shown.resource;
  EXPECT_EQ(h->props("spr_vendingmachine_minigame_number_2").opacity, 0);
  EXPECT_EQ(hintField("win_vendingmachine", "use_place"), "obj_vendingmachine_minigame_button_7");
  call(press(7));
  settle(*h);
  EXPECT_TRUE(isDone("win_vendingmachine"));
  // The earlier entry moved one slot to the left of the new one.
  EXPECT_FALSE(exists("spr_vendingmachine_minigame_number_1"));
}

// The zone's close button pressed while a press still flashes, or while the machine gives out
// its items: input is held, so the zone stays open, the win plays to its end and input is free.
TEST_F(GuardsTest, TheZoneCannotCloseUnderAPressOrTheWin) {
  struct Case {
    const char* name;
    double after;  // seconds from the completing press to the close button's press
  };
  const Case cases[] = {{"during the press", 0.1}, {"during the win", 0.6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    replay(kDollarIn);
    openZone(*h, "zz_vendingmachine");
    call(press(7));
    settle(*h);
    call(press(2));
    h->tick(c.after);
    h->hp.pointer().click("obj_int_frame_subroom_button");
    settle(*h);
    EXPECT_EQ(currentZone(*h), "zz_vendingmachine");
    EXPECT_TRUE(isDone("win_vendingmachine"));
    EXPECT_FALSE(h->locked());
    for (const char* item : {"gfx_vendingmachine_seeds", "gfx_vendingmachine_hook"})
      EXPECT_TRUE(h->props(item).active) << item;
  }
}

TEST_F(GuardsTest, ADamagedPuzzleStateIsMendedWithALogLine) {
  struct Case {
    const char* event;
    rt::Value saved;
    std::vector<double> mended;
  };
  const Case cases[] = {
      {"win_vendingmachine", rt::Value(rt::newList({7, 7, 5, "x"})), {7}},
      {"win_monitors", rt::Value(rt::newList({0, 2})), {1, 1, 1}},
      {"win_monitors", rt::Value("on"), {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    dir = std::make_unique<TempDir>();
    replay(kEntered);
    currentTrack(h->pf.profiles.record())->get(c.event).table()->set("state", c.saved);
    reload();
    EXPECT_EQ(savedState(c.event), c.mended);
    EXPECT_TRUE(h->logged(std::string("[warning] puzzle '") + c.event + "'")) << c.event;
  }
}

TEST_F(GuardsTest, AtTheConsoleTheCodeGivesOutTheSeedsAndTheHook) {
  replay(kDollarIn);
  openZone(*h, "zz_vendingmachine");
  std::ostringstream out;
  app::Console console{h->game, out};
  console.execute("click obj_vendingmachine_minigame_button_2");
  console.execute("tick 1");
  console.execute("click obj_vendingmachine_minigame_button_7");
  console.execute("tick 3");
  EXPECT_NE(out.str().find("clicked obj_vendingmachine_minigame_button_2"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("clicked obj_vendingmachine_minigame_button_7"), std::string::npos)
      << out.str();
  for (const char* item : {"gfx_vendingmachine_seeds", "gfx_vendingmachine_hook"}) {
    EXPECT_TRUE(h->props(item).active) << item;
    EXPECT_TRUE(h->props(item).visible) << item;
  }
  EXPECT_FALSE(h->locked());
}

// A second button pressed while the first still flashes finds input held and changes nothing;
// pressed once the flash is over it completes the code, and the win starts once, with input
// locked from the win to the end of the machine's animation.
TEST_F(GuardsTest, APressUnderTheFirstFlashIsHeldAndTheCodeWinsOnce) {
  constexpr const char* kWinSound = "assets/levels/level1/audio/sfx/aud_mg_zz_vendingmachine_3";
  for (double gap : {0.0, 0.2}) {
    SCOPED_TRACE("the second press " + std::to_string(gap) + " s after the first");
    dir = std::make_unique<TempDir>();
    replay(kDollarIn);
    openZone(*h, "zz_vendingmachine");
    sounds.skip(*h);
    std::ostringstream out;
    app::Console console{h->game, out};
    console.execute("click " + level1::guardsroom::keypadButton(7));
    h->tick(gap);
    console.execute("click " + level1::guardsroom::keypadButton(2));
    settle(*h);
    EXPECT_FALSE(isDone("win_vendingmachine")) << "a press under the flash was taken";
    EXPECT_FALSE(h->locked());
    console.execute("click " + level1::guardsroom::keypadButton(2));
    int winSounds = 0;
    double unlockedAt = -1;
    for (double t = 0; t < 5 && unlockedAt < 0; t += 0.05) {
      h->tick(0.05);
      winSounds += countOf(sounds.fresh(*h), kWinSound);
      if (isDone("win_vendingmachine") && !h->locked()) unlockedAt = t;
    }
    settle(*h);
    winSounds += countOf(sounds.fresh(*h), kWinSound);
    EXPECT_EQ(winSounds, 1);
    EXPECT_GT(unlockedAt, 0.7) << "unlocked before the machine's animation ended";
    EXPECT_FALSE(h->locked());
    for (const char* item : {"gfx_vendingmachine_seeds", "gfx_vendingmachine_hook"})
      EXPECT_TRUE(h->props(item).visible) << item;
  }
}

// A call by name does not wait for the flash's lock, so both presses of the code can be under
// way at once and both end by judging the board: the win still plays once, the keypad fading
// out once and the machine's sound once.
TEST_F(GuardsTest, TheCodeCompletedTwiceUnderOneFlashWinsOnce) {
  constexpr const char* kWinSound = "assets/levels/level1/audio/sfx/aud_mg_zz_vendingmachine_3";
  for (double gap : {0.0, 0.1}) {
    SCOPED_TRACE("the second call " + std::to_string(gap) + " s after the first");
    dir = std::make_unique<TempDir>();
    replay(kDollarIn);
    openZone(*h, "zz_vendingmachine");
    sounds.skip(*h);
    call(press(7));
    h->tick(gap);
    call(press(2));
    int winSounds = 0, rises = 0;
    double keypad = 1;
    for (double t = 0; t < 5; t += 0.02) {
      h->tick(0.02);
      winSounds += countOf(sounds.fresh(*h), kWinSound);
      if (!exists("obj_vendingmachine_minigame")) continue;
      const double now = h->props("obj_vendingmachine_minigame").opacity;
      if (now > keypad) ++rises;
      keypad = now;
    }
    EXPECT_TRUE(isDone("win_vendingmachine"));
    EXPECT_EQ(winSounds, 1);
    EXPECT_EQ(rises, 0) << "the keypad's fade began again";
    EXPECT_FALSE(h->locked()) << "a second win's lock was never released";
  }
}

TEST_F(GuardsTest, AtTheConsoleAnotherButtonFlashesItsErrorTwiceAndKeepsTheEntryMade) {
  struct Case {
    const char* name;
    std::vector<int> presses;  // the last one completes the code
    std::size_t refused;       // the press that is refused
    std::vector<double> kept;  // the entry saved once it has flashed
  };
  const Case cases[] = {
      {"another button first", {5, 2, 7}, 0, {}},
      {"another button after the first", {2, 5, 7}, 1, {2}},
      {"the first button again", {2, 2, 7}, 1, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    replay(kDollarIn);
    openZone(*h, "zz_vendingmachine");
    std::ostringstream out;
    app::Console console{h->game, out};
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const int n = c.presses[i];
      console.execute("click " + level1::guardsroom::keypadButton(n));
      if (i != c.refused) {
        settle(*h);
        continue;
      }
      EXPECT_EQ(
          flashes(*h, "spr_vendingmachine_minigame_button_" + std::to_string(n) + "_error", 0.7),
          2);
      settle(*h);
      EXPECT_EQ(savedState("win_vendingmachine"), c.kept);
      EXPECT_FALSE(isDone("win_vendingmachine"));
    }
    console.execute("tick 3");
    for (const char* item : {"gfx_vendingmachine_seeds", "gfx_vendingmachine_hook"}) {
      EXPECT_TRUE(h->props(item).active) << item;
      EXPECT_TRUE(h->props(item).visible) << item;
    }
  }
}

TEST_F(GuardsTest, CameraSwitchesFlipBackAndForthAndAreRedrawnFromTheProfile) {
  replay(kCamerasLive);
  openZone(*h, "zz_monitors");
  EXPECT_EQ(hintField("win_monitors", "use_place"), "spr_monitors_camera1_button");
  call(flip(2));
  settle(*h);
  EXPECT_EQ(h->props("spr_monitors_camera2_button").x, -5);
  EXPECT_EQ(h->props("spr_monitors_camera2_button_back_red").opacity, 1);
  call(flip(2));
  settle(*h);
  EXPECT_EQ(savedState("win_monitors"), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(h->props("spr_monitors_camera2_button").x, 4);
  EXPECT_EQ(h->props("spr_monitors_camera2_button_back_red").opacity, 0);
  call(flip(1));
  settle(*h);
  call(flip(2));
  settle(*h);
  EXPECT_FALSE(isDone("win_monitors"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(hintField("win_monitors", "use_place"), "spr_monitors_camera3_button");
  closeZone(*h);
  EXPECT_EQ(countOf(sounds.fresh(*h), kDoorInRoom), 0);
  reload();
  openZone(*h, "zz_monitors");
  EXPECT_EQ(savedState("win_monitors"), (std::vector<double>{0, 0, 1}));
  for (int i = 1; i <= 3; ++i) {
    const std::string b = "spr_monitors_camera" + std::to_string(i) + "_button";
    EXPECT_EQ(h->props(b).x, i == 3 ? 4 : -5) << b;
    EXPECT_EQ(h->props(b + "_back_red").opacity, i == 3 ? 0 : 1) << b;
  }
  EXPECT_EQ(hintField("win_monitors", "use_place"), "spr_monitors_camera3_button");
}

TEST_F(GuardsTest, TheCamerasWinShowsCameraThreeAndOpensTheDoorWithInputHeldToItsEnd) {
  struct Case {
    const char* name;
    bool threeShown;  // camera 3 chosen for the screen before the last switch
    bool eyeTaken;
  };
  const Case cases[] = {
      {"camera 1 on the screen, the eye left inside", false, false},
      {"camera 3 on the screen, the eye taken", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    replay(c.eyeTaken ? plus(kCamerasLive, {"get_eyeofhorus"}) : kCamerasLive);
    openZone(*h, "zz_monitors");
    if (c.threeShown) {
      call("zz_monitors.ClickScreen(3)");
      settle(*h);
    }
    call(flip(1));
    settle(*h);
    call(flip(2));
    settle(*h);
    sounds.fresh(*h);
    call(flip(3));
    // The door appears on the screen at once, or once the screen has changed to camera 3.
    double doorAt = -1, closedAt = -1;
    for (double t = 0; t < 5 && closedAt < 0; t += 0.05) {
      h->tick(0.05);
      if (doorAt < 0 && countOf(h->soundsPlayed(), kDoorOnScreen) == 1) doorAt = t;
      if (currentZone(*h).empty()) closedAt = t;
      EXPECT_TRUE(h->locked()) << "at " << t;
    }
    EXPECT_TRUE(isDone("win_monitors"));
    ASSERT_GE(doorAt, 0);
    EXPECT_NEAR(doorAt, c.threeShown ? 0.15 : 1.75, 0.11);
    EXPECT_EQ(h->props("spr_monitors_screen2_camera3").opacity, 1);
    // The zone closes 1.5 s after the door step; the door in the room then opens, still locked.
    ASSERT_GE(closedAt, 0);
    // The timer's 1.5 s, then the zone's shrinking.
    EXPECT_GE(closedAt - doorAt, 1.5);
    EXPECT_LE(closedAt - doorAt, 2.1);
    EXPECT_TRUE(h->locked());
    EXPECT_FALSE(h->props("grm_guardsroom_showroom").input);
    settle(*h);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(countOf(sounds.fresh(*h), kDoorInRoom), 1);
    EXPECT_TRUE(textShown(*h, "monitors_after_door"));
    EXPECT_TRUE(h->props("grm_guardsroom_showroom").input);
    EXPECT_EQ(h->props("grm_guardsroom_showroom").opacity, 1);
    EXPECT_EQ(h->props("spr_guardsroom_door_open").opacity, 1);
    EXPECT_FALSE(exists("obj_guardsroom_door_bbt"));
    EXPECT_EQ(exists("gzz_guardsroom_monitors"), !c.eyeTaken);
  }
}

TEST_F(GuardsTest, TheEyeLeftInTheWonMonitorsKeepsTheGateUntilItIsTaken) {
  replay(plus(kCamerasLive, {"win_monitors"}));
  // Rebuilt from the profile: the door open, the gate kept for the eye.
  EXPECT_EQ(h->props("spr_guardsroom_door_open").opacity, 1);
  ASSERT_TRUE(exists("gzz_guardsroom_monitors"));
  EXPECT_TRUE(h->props("gzz_guardsroom_monitors").input);
  openZone(*h, "zz_monitors");
  // The screen as the win left it: camera 3, its door open.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(h->props("spr_monitors_screen2_camera" + std::to_string(i)).opacity, i == 3 ? 1 : 0)
        << i;
  EXPECT_EQ(h->props("anm_monitors_screen2_door").opacity, 1);
  EXPECT_GE(h->props("anm_monitors_screen2_door").frame, 9);
  closeZone(*h);
  // A later close only closes: no second door.
  EXPECT_EQ(countOf(sounds.fresh(*h), kDoorInRoom), 0);
  EXPECT_FALSE(h->locked());
  openZone(*h, "zz_monitors");
  call("get_eyeofhorus");
  settle(*h);
  EXPECT_EQ(currentZone(*h), "");
  EXPECT_FALSE(exists("gzz_guardsroom_monitors"));
  EXPECT_TRUE(inBar(*h, "inv_eyeofhorus"));
  EXPECT_EQ(countOf(sounds.fresh(*h), kDoorInRoom), 0);
  reload();
  EXPECT_FALSE(exists("gzz_guardsroom_monitors"));
}

}  // namespace
}  // namespace qv::test
