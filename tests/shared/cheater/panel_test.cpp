// The panel: loaded only in cheat builds, hidden under the application root until toggled, its
// keys, list buttons, heights, readouts and sound switch.
#include <algorithm>
#include <sstream>

#include "shared/cheater/cheater_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// Launches a Harness without the cheatBuild() options the other tests rely on. After launch and a
// level load there must be neither a cheater module nor a cheater scene object, and a toggle
// message sent anyway must not create one.
TEST(CheaterBuild, AGameWithoutCheatsLoadsNoPanel) {
  Harness h;
  h.game.launch();
  h.tick(0.5);
  h.startLevel("level1");
  EXPECT_FALSE(h.rt.module("cheater"));
  EXPECT_FALSE(h.pf.scene.exists("cheater"));
  // Nobody listens to the panel's messages.
  h.pf.clock.dispatch([&] { h.pf.bus.send(pf::msg::kCheatPanelToggle); });
  EXPECT_FALSE(h.pf.scene.exists("cheater"));
}

// The panel is already loaded in the menu, but its three flags start off. Each toggle must flip
// visible, active and input together, because a hidden panel that kept taking input would catch
// presses meant for the game.
TEST_F(CheaterTest, StartsHiddenOnTheApplicationRootAndTheToggleShowsIt) {
  inMenu();
  ASSERT_TRUE(panel());
  EXPECT_EQ(h.pf.scene.parent("cheater"), pf::roots::kApp);
  const auto& p = props("cheater");
  EXPECT_EQ(p.depth, 13);
  EXPECT_FALSE(p.visible);
  EXPECT_FALSE(p.active);
  EXPECT_FALSE(p.input);
  toggle();
  EXPECT_TRUE(props("cheater").visible && props("cheater").active && props("cheater").input);
  toggle();
  // The or inside the negation makes one flag left on enough to fail, as the and above fails on
  // one flag left off.
  EXPECT_FALSE(props("cheater").visible || props("cheater").active || props("cheater").input);
  EXPECT_EQ(text("txt_cheater_current_version"), "ver: headless / 1.0.0");
  EXPECT_FALSE(panel()->get("is_progress_executing_now").truthy());
}

// The options are changed before the Harness is built from them. Only the part of the readout
// after the slash falls back to unknown.
TEST(CheaterVersion, AMissingProjectVersionReadsUnknown) {
  auto o = cheatBuild();
  o.build.project_version = "";
  Harness h(o);
  h.game.launch();
  h.tick(0.5);
  EXPECT_EQ(h.props("txt_cheater_current_version").text, "ver: headless / unknown");
}

struct ContextCase {
  bool chapter;
  bool listsShown;
  // The autobot button is hidden by opacity, not by the visible flag, so it gets its own two
  // fields.
  double autobotOpacity;
  bool autobotInput;
};

class CheaterContext : public CheaterTest, public ::testing::WithParamInterface<ContextCase> {};

// The level is chosen before the toggle, so the panel is shown with the buttons of the level it is
// in.
TEST_P(CheaterContext, ShowsTheListButtonsOfItsLevel) {
  const auto& c = GetParam();
  if (c.chapter)
    inChapter();
  else
    inMenu();
  toggle();
  for (const char* list : {"cheater_progress", "cheater_room"}) {
    EXPECT_EQ(props(list).visible, c.listsShown) << list;
    EXPECT_EQ(props(list).input, c.listsShown) << list;
  }
  // The execute button is shown and takes input in the menu as well as in a chapter, so the case
  // has no field for it.
  EXPECT_TRUE(props("cheater_execute").visible && props("cheater_execute").input);
  EXPECT_EQ(props("cheater_autobot").opacity, c.autobotOpacity);
  // At opacity 0 the button must also refuse input, or an unseen button could still be clicked.
  EXPECT_EQ(props("cheater_autobot").input, c.autobotInput);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheaterContext,
                         ::testing::Values(ContextCase{false, false, 0, false},
                                           ContextCase{true, true, 1, true}),
                         [](const auto& info) {
                           return std::string(info.param.chapter ? "InAChapter" : "InTheMenu");
                         });

// What each key does, with review mode off and on.
enum class Effect { Step, Skip, Review, Grow, Shrink, Nothing };
// The code is a double so that rows can hold values that are no whole key code, such as 81.5.
struct KeyCase {
  double code;
  bool review;
  Effect effect;
};

class CheaterKeys : public CheaterTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    inChapter();
    // Replaces the dialog's skip function by a counter, so a skip can be seen without a video
    // playing. The chapter has to be entered first, because the module is looked up here.
    h.rt.module("int_dialog_video")->set("SkipClick", rt::fn("skip", [this](const rt::Args&) {
                                           ++skips;
                                           return rt::Value();
                                         }));
    // Without an answer review mode does not end, so the field and mark 1 are still there to check
    // after a review key has asked for a screenshot.
    h.hp.screenshots().setAnswering(false);
  }
  // Review mode with mark 1 confirmed and held in a drag.
  void dragAMark() {
    key(123);
    h.hp.pointer().press(300, 200);
    h.hp.pointer().release();
    // The note needs at least one character, since confirming an empty note drops its mark. The
    // last press grabs the mark and is never released, which keeps the drag going while the key
    // under test arrives.
    h.hp.pointer().typeCharacter('x');
    h.hp.pointer().pressKey(pf::Pointer::kEnter);
    h.hp.pointer().press(300, 200);
    h.hp.pointer().move(310, 210);
  }
  int skips = 0;
};

// Records the state, presses one key and checks each possible effect both ways: the expected one
// happened and the others did not.
TEST_P(CheaterKeys, ActAsTheirTableSays) {
  const auto& c = GetParam();
  if (c.review) dragAMark();
  std::string first;
  // Finds the event a step would force, the first undone one in list order. The assertion below
  // stops the test if there is none, since a step could then not be seen.
  for (const auto& e : h.rt.global("game").get("progress_names").table()->list())
    if (first.empty() && done(e.str()) == 0) first = e.str();
  ASSERT_FALSE(first.empty());
  const int requestsBefore = h.hp.screenshots().requests();
  const bool fieldBefore = exists("obj_cheater_review_field");
  key(c.code);
  EXPECT_EQ(done(first) == 1, c.effect == Effect::Step) << first;
  EXPECT_EQ(skips, c.effect == Effect::Skip ? 1 : 0);
  // The same key has two results: inside review mode it asks for one more screenshot, outside it
  // opens the field.
  if (c.effect == Effect::Review) {
    if (c.review)
      EXPECT_EQ(h.hp.screenshots().requests(), requestsBefore + 1);
    else
      EXPECT_TRUE(exists("obj_cheater_review_field"));
  } else {
    EXPECT_EQ(h.hp.screenshots().requests(), requestsBefore);
    EXPECT_EQ(exists("obj_cheater_review_field"), fieldBefore);
  }
  if (c.review) {
    const double scale = props("spr_cheater_review_field_mark_1").scale_x;
    // One key press changes the scale by 0.1 from its starting value of 1, equally on both axes.
    // The comparison allows a tiny error because 0.1 has no exact binary form.
    const double want = c.effect == Effect::Grow ? 1.1 : c.effect == Effect::Shrink ? 0.9 : 1;
    EXPECT_NEAR(scale, want, 1e-9);
    EXPECT_NEAR(props("spr_cheater_review_field_mark_1").scale_y, want, 1e-9);
  }
}

// Codes 81 and 83 work outside review mode and do nothing in it, while 107 does the reverse. 19
// and 123 act in both. 81.5 must not be cut down to 81, and 1e300 fits no integer type, so a key
// code has to be checked before it is converted.
INSTANTIATE_TEST_SUITE_P(
    Codes, CheaterKeys,
    ::testing::Values(KeyCase{81, false, Effect::Step}, KeyCase{83, false, Effect::Skip},
                      KeyCase{19, false, Effect::Review}, KeyCase{123, false, Effect::Review},
                      KeyCase{107, false, Effect::Nothing}, KeyCase{82, false, Effect::Nothing},
                      KeyCase{81, true, Effect::Nothing}, KeyCase{83, true, Effect::Nothing},
                      KeyCase{19, true, Effect::Review}, KeyCase{123, true, Effect::Review},
                      KeyCase{107, true, Effect::Grow}, KeyCase{187, true, Effect::Grow},
                      KeyCase{109, true, Effect::Shrink}, KeyCase{189, true, Effect::Shrink},
                      KeyCase{112, true, Effect::Nothing}, KeyCase{81.5, false, Effect::Nothing},
                      KeyCase{1e300, false, Effect::Nothing}),
    [](const auto& info) {
      std::ostringstream name;
      // Test names may hold only letters, digits and underscores, but the stream writes text such
      // as "key 81.5", so the result goes through rowName.
      name << "key " << info.param.code << (info.param.review ? " in review" : "");
      return rowName(name.str());
    });

// Shows the panel in a chapter before each test, because the progress and room buttons take no
// clicks in the menu.
class CheaterLists : public CheaterTest {
 protected:
  void SetUp() override {
    inChapter();
    toggle();
  }
  bool open(const std::string& list) {
    const auto& p = props("cheater_" + list + "_list");
    return p.visible && p.input;
  }
  // The blue part of a list button's tint tells its state: 0 while its list is open, 1 while it is
  // closed.
  double blue(const std::string& list) { return props("spr_cheater_" + list + "_back").tint.b; }
};

// Covers the three ways to close a list: its own button, another list's button and a press
// outside. The close object must stop listening each time no list is left open.
TEST_F(CheaterLists, OpenOneAtATimeAndTheCloseObjectListensOnlyWhileOneIsOpen) {
  EXPECT_FALSE(props("cheater_close").input);
  click("spr_cheater_progress_back");
  EXPECT_TRUE(open("progress"));
  EXPECT_EQ(blue("progress"), 0);
  EXPECT_TRUE(props("cheater_close").input);
  click("spr_cheater_progress_back");
  EXPECT_FALSE(open("progress"));
  EXPECT_EQ(blue("progress"), 1);
  EXPECT_FALSE(props("cheater_close").input);

  click("spr_cheater_room_back");
  // The room list is still open here, so this one click has to close it and open the execute list.
  click("spr_cheater_execute_back");
  EXPECT_FALSE(open("room"));
  EXPECT_EQ(blue("room"), 1);
  EXPECT_TRUE(open("execute"));
  EXPECT_EQ(blue("execute"), 0);
  // A press beside the lists lands on the close object.
  h.hp.pointer().press(1000, 700);
  h.hp.pointer().release();
  EXPECT_FALSE(open("execute"));
  EXPECT_FALSE(props("cheater_close").input);
}

// The audio readout is opened by script, not by a button, yet a list button must close it and
// clear its flag as well as its visibility.
TEST_F(CheaterLists, AListButtonClosesTheAudioReadout) {
  h.run("cheater.AudioShow()");
  EXPECT_TRUE(panel()->get("audio_is_shown").truthy());
  EXPECT_TRUE(props("cheater_sfxmus_list").visible);
  EXPECT_EQ(props("cheater_sfxmus_list").opacity, 1);
  click("spr_cheater_room_back");
  EXPECT_FALSE(panel()->get("audio_is_shown").truthy());
  EXPECT_FALSE(props("cheater_sfxmus_list").visible || props("cheater_sfxmus_list").active);
}

// One scene property with its value in each of the two heights.
struct HeightRow {
  const char* object;
  const char* prop;
  double standard, tall;
};
// Going from standard to tall adds 20 to the rows that start at 0 or more, and moves the three
// rows at -20 to -40. Scale and position have to change together, or the buttons and the lists
// under them come apart.
constexpr HeightRow kHeights[] = {
    {"spr_cheater_room_back", "scale_y", 10, 30},
    {"spr_cheater_progress_back", "scale_y", 10, 30},
    {"spr_cheater_execute_back", "scale_y", 10, 30},
    {"cheater_room_back", "y", 10, 30},
    {"cheater_progress_back", "y", 10, 30},
    {"cheater_execute_back", "y", 10, 30},
    {"spr_cheater_progress_check", "scale_y", 10, 30},
    {"spr_cheater_console_clear", "scale_y", 10, 30},
    {"spr_cheater_console_keyboard", "scale_y", 10, 30},
    {"cheater_progress_check", "y", -20, -40},
    {"cheater_console_clear", "y", -20, -40},
    {"cheater_console_keyboard", "y", -20, -40},
    {"spr_cheater_but", "scale_y", 10, 30},
    {"spr_cheater_but", "y", 10, 30},
    {"cheater_buttons", "y", 0, 20},
    {"cheater_execute_list", "y", 20, 40},
    {"cheater_room_list", "y", 20, 40},
    {"cheater_progress_list", "y", 20, 40},
};

// Checks the table at the start, after one click and after a second. The last pass shows that the
// values are set back, not added to with every click.
TEST_F(CheaterLists, TheModeButtonSwitchesBetweenTheTwoHeights) {
  auto heights = [this](bool tall) {
    for (const auto& r : kHeights)
      EXPECT_EQ(h.pf.scene.getProp(r.object, r.prop).num(), tall ? r.tall : r.standard)
          << r.object << " " << r.prop << (tall ? " tall" : " standard");
  };
  heights(false);
  for (const char* option :
       {"spr_cheater_mode_back", "spr_cheater_skip_back", "spr_cheater_sound_back"})
    EXPECT_EQ(props(option).tint, (pf::Color{1, 1, 1})) << option;
  click("spr_cheater_mode_back");
  heights(true);
  click("spr_cheater_mode_back");
  heights(false);
}

// The second report comes 0.3 s after the first and restarts the delay. At 0.8 s neither name is
// shown, though the first report is older than the 0.65 s after which the second one appears. The
// delay therefore lies between 0.5 and 0.65 s.
TEST_F(CheaterLists, TheZoneReadoutShowsTheLastReportAfterItsDelayEvenAcrossARoomChange) {
  h.run("cheater.StartUpdateSubroom('zz_first')");
  h.tick(0.3);
  h.run("cheater.StartUpdateSubroom('zz_second')");
  h.tick(0.5);
  EXPECT_EQ(text("txt_cheater_current_subroom"), "");
  // The room's name changes at once, while the zone report already waiting is neither shown early
  // nor cancelled.
  h.run("cheater.UpdateRoom('rm_elsewhere')");
  EXPECT_EQ(text("txt_cheater_current_room"), "rm_elsewhere");
  EXPECT_EQ(text("txt_cheater_current_subroom"), "");
  h.tick(0.15);
  EXPECT_EQ(text("txt_cheater_current_subroom"), "zz_second");
  // Without an argument the call keeps the room's name but takes the zone off the readout.
  h.run("cheater.UpdateRoom()");
  EXPECT_EQ(text("txt_cheater_current_room"), "rm_elsewhere");
  EXPECT_EQ(text("txt_cheater_current_subroom"), "");
}

// The main button stops and starts the readout's updates. While they are stopped the text keeps
// its last reading, whatever the display reports.
TEST_F(CheaterLists, TheMainButtonStopsTheFrameRateAfterALastReadingAndStartsItAgain) {
  h.pf.display.info().fps = 50;
  h.tick(0.25);
  EXPECT_EQ(text("txt_cheater_current_fps"), "fps: 50.0");
  h.pf.display.info().fps = 42.25;
  // No time passes between the new rate and the click, so the new text must come from the click
  // itself. 42.25 is exact in binary and lies halfway between two one-decimal texts; the even
  // digit wins, giving 42.2.
  click("spr_cheater_but");
  EXPECT_EQ(text("txt_cheater_current_fps"), "fps: 42.2");
  h.pf.display.info().fps = 30;
  h.tick(1);
  EXPECT_EQ(text("txt_cheater_current_fps"), "fps: 42.2");
  click("spr_cheater_but");
  h.tick(0.25);
  EXPECT_EQ(text("txt_cheater_current_fps"), "fps: 30.0");
}

// The repeating timer has to count as background work. Among the pending one-shots it would make
// the game look busy for as long as it runs.
TEST_F(CheaterLists, TheFrameRateReadoutDoesNotKeepTheGameBusy) {
  auto named = [](const std::vector<pf::headless::PendingWork>& work) {
    return std::any_of(work.begin(), work.end(),
                       [](const auto& w) { return w.name == "tmr_cheater_fps"; });
  };
  // Proves that the timer is running, so the next check cannot pass just because it is absent.
  EXPECT_TRUE(named(h.background()));
  EXPECT_FALSE(named(h.pendingOneShots()));
}

// A level load resets the switch to on but leaves the channel volumes alone, so the two can
// disagree until the next clicks.
TEST_F(CheaterLists, TheSoundSwitchStandsOnAgainAfterALevelLoad) {
  auto volumes = [this](double v) {
    for (const char* channel : {"sfx", "env", "soundtrack", "voice"})
      EXPECT_EQ(h.pf.sound.volume(channel), v) << channel;
  };
  click("spr_cheater_sound_back");
  volumes(0);
  click("spr_cheater_sound_back");
  volumes(0.7);
  click("spr_cheater_sound_back");
  volumes(0);
  h.run("common.LevelSwitch('level1')");
  h.tick(2);
  volumes(0);
  // The panel is hidden again after the load and has to be shown before its button can be clicked.
  toggle();
  click("spr_cheater_sound_back");
  // The volumes were 0 and the switch stood on, so this click turns it off and changes nothing
  // that can be heard. The next click brings back 0.7.
  volumes(0);
  click("spr_cheater_sound_back");
  volumes(0.7);
}

}  // namespace
}  // namespace qv::test
