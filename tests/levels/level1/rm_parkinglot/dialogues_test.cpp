// Arthur's picture-strip dialogues: each step's transition and phrase, the one click area that
// takes input, clicks while a lip-sync clip plays, how each dialogue ends, and the player's
// click where the input lock covers the area.
#include <functional>
#include <utility>

#include "levels/level1/rm_arthursstudy/dialogue2.h"
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"
#include "levels/level1/rm_parkinglot/puzzles_fixture.h"
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"
#include "platform/headless/pointer.h"

namespace qv::test {
namespace {

// Besides naming the dialogue's root object, this is the prefix from which area1 and picture1
// build the names of its parts.
constexpr const char* kD1 = "obj_parkinglot_dialog_arthur1";
constexpr const char* kRick = "obj_parkinglot_dialog_arthur1_rick";
constexpr const char* kArthur = "obj_parkinglot_dialog_arthur1_arthur";
constexpr const char* kHead1 = "anm_parkinglot_dialog_arthur1_athur_head";
constexpr const char* kRickHead = "anm_parkinglot_dialog_arthur1_rick_head";
// Common start of the voice clips' paths; a test appends the rest, so "rick_1_voc" is looked up as
// "assets/levels/level1/audio/voc/aud_1lvl_rick_1_voc".
constexpr const char* kVoc = "assets/levels/level1/audio/voc/aud_1lvl_";
// The HUD's widgets and their objects.
const std::pair<const char*, const char*> kHud[] = {
    {"InterfaceWidget_Inventory", "int_inventory"},
    {"InterfaceWidget_BtnHint", "int_button_hint"},
    {"InterfaceWidget_BtnGuide", "int_button_guide"},
    {"InterfaceWidget_BtnMenu", "int_button_menu"},
    {"InterfaceWidget_BtnMap", "int_button_map"}};

// Click areas are numbered from 1 to 7, one for each click of dialogue 1: area1(2) gives
// "obj_parkinglot_dialog_arthur1_pic_2".
std::string area1(int n) {
  return std::string(kD1) + "_pic_" + std::to_string(n);
}
// Pictures are numbered from 1 to 4, one behind the areas: the second click slides in picture 1,
// the third colours it through its "_color" object and slides in picture 2.
std::string picture1(int k) {
  return std::string(kD1) + "_scene_2_" + std::to_string(k);
}

// Adds to the puzzle fixture what both dialogues need: ways to start them, to click on, and to
// check the areas and the HUD. The using lines make the inherited helpers public because the
// lambdas in the step table are not members and reach the scene only through a DialoguesTest
// reference.
class DialoguesTest : public PuzzlesTest {
 public:
  // The step table's checks read the scene through these.
  using PuzzlesTest::exists;
  using PuzzlesTest::opacity;
  using PuzzlesTest::props;
  // The whole text has to match with its "bbt_" prefix, so a part of a phrase's name is not
  // enough.
  bool shown(const std::string& text) const {
    return std::find(h->texts().begin(), h->texts().end(), "bbt_" + text) != h->texts().end();
  }
  double tint(const std::string& o) const { return props(o).tint.r; }
  // Only area n of dialogue 1 takes input (none for 0).
  void onlyArea(int n) const {
    // EXPECT lets the loop go through all seven areas and report each wrong one. Counting starts
    // at 1, so n = 0 demands that every area is closed.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(props(area1(i)).input, i == n) << "area " << i;
  }
  // 1.6 s is just past the moment the first area takes input, and Arthur's first lip-sync clip is
  // still playing then. A longer wait would take away the clip that the cutting test needs.
  void startDialogue1() {
    h->run("rm_parkinglot.TestDialogue1()");
    h->tick(1.6);
  }
  // Dialogue 2 in Arthur's study, waiting on its area's first click.
  void startDialogue2() {
    // The events are marked before the room is entered, so that the entry already finds them done.
    for (const char* e : {"opn_arthursstudy", "win_lookintopast", "use_activatedmagicball"})
      h->run(std::string("cmn.SetEventDone('") + e + "')");
    h->run("cmn.GotoRoom('rm_arthursstudy')");
    h->tick(3);
    EXPECT_EQ(idle(), "");
    Context& ctx = h->game.ctx();
    // The dialogue's start is a C++ function, so it is wrapped in a script global that h->run can
    // call. The lambda holds a reference to this game's context, so the global belongs to this
    // harness only and is set again on every call.
    h->rt.setGlobal("test_dialogue2", rt::Value(rt::fn("test_dialogue2", [&ctx](const rt::Args&) {
                      level1::arthursstudy::startArthurDialogue2(ctx);
                      return rt::Value();
                    })));
    h->run("test_dialogue2()");
  }
  // Calls the room's handler directly, past the pointer and the area's input flag. A click on a
  // closed area therefore reaches ChangePhrase, which has to refuse it itself.
  void click1(int n) { h->run("rm_parkinglot.ChangePhrase(" + std::to_string(n) + ")"); }
  // Every HUD widget hidden and deaf, as the rooms leave them before a dialogue.
  void hideHud() {
    // The first name of each pair is the script global holding the widget, which the interface
    // calls take; the second is the scene object that hudBack looks at.
    for (const auto& [id, object] : kHud) {
      h->rt.call("interface", "WidgetSetVisible", {h->rt.global(id), false, false});
      h->rt.call("interface", "WidgetSetInput", {h->rt.global(id), false});
    }
    h->game.ctx().pf.scene.setProp("int_inventory", "input", false);
  }
  void hudBack() const {
    for (const auto& [id, object] : kHud) {
      // The object must exist before its properties are read. A failed ASSERT leaves only this
      // helper, and the calling test goes on.
      ASSERT_TRUE(exists(object)) << object;
      EXPECT_TRUE(props(object).visible) << object;
      EXPECT_EQ(props(object).opacity, 1) << object;
      EXPECT_TRUE(props(object).input) << object;
    }
  }
};

// At 1.2 s the first phrase is already shown, but no area is open and the event is not recorded;
// by 1.6 s both have changed. The mark therefore goes with the area, not with the phrase.
TEST_F(DialoguesTest, DialogueOneMarksItsStartOnlyWhenTheFirstAreaTakesInput) {
  h->run("rm_parkinglot.TestDialogue1()");
  h->tick(1.2);
  EXPECT_TRUE(shown("dlg_arthur1_phrase_1"));
  EXPECT_FALSE(done("clk_parkinglotdlg"));
  onlyArea(0);
  h->tick(0.4);
  EXPECT_TRUE(done("clk_parkinglotdlg"));
  onlyArea(1);
  EXPECT_EQ(tint(kRick), 0.4);
  EXPECT_EQ(opacity("spr_parkinglot_dialog_arthur1_continue"), 1);
  EXPECT_EQ(played(std::string(kVoc) + "arthur_1_voc"), 1u);
}

TEST_F(DialoguesTest, AGameLeftBeforeTheFirstAreaTakesInputHasNotRecordedTheDialogue) {
  struct Case {
    double leftAfter;
    bool recorded;
  };
  // The two times close in on the moment of the mark: leaving at 1.4 s must lose it, leaving at
  // 1.55 s must keep it.
  const Case cases[] = {{1.4, false}, {1.55, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftAfter);
    start(true);
    h->run("rm_parkinglot.TestDialogue1()");
    h->tick(c.leftAfter);
    // Only what the profile holds at this moment survives into the next start, which plays the
    // saved profile again.
    h->pf.profiles.saveAll();
    start(false);
    EXPECT_EQ(done("clk_parkinglotdlg"), c.recorded);
  }
}

TEST_F(DialoguesTest, DialogueOneStepByStep) {
  struct Case {
    int step;
    // The wait is checked from both sides, to within 0.1 s. For step 1, 0.55 means that no area is
    // open at 0.45 s and area 2 is open at 0.55 s.
    double transition;  // seconds until the next area takes input
    const char* text;
    const char* voice;
    std::function<void(DialoguesTest&)> scene;
  };
  const Case cases[] = {
      {1, 0.55, "dlg_arthur1_phrase_2", "rick_1_voc",
       [](DialoguesTest& t) {
         // The speaker stands in full light and the listener is dimmed to 0.4. Here Rick has taken
         // over from Arthur, the reverse of the state after the dialogue's start.
         EXPECT_EQ(t.tint(kRick), 1);
         EXPECT_EQ(t.tint(kArthur), 0.4);
         EXPECT_FALSE(t.exists("vid_parkinglot_dialog_arthur1_lipsync1"));
         EXPECT_EQ(t.opacity(kHead1), 1);
         EXPECT_EQ(t.props(kRickHead).sequence, "func_rick_head2");
       }},
      {2, 2.05, "dlg_arthur1_phrase_3", "arthur_2_voc",
       [](DialoguesTest& t) {
         // Clicked on before Rick's 4 s: the step itself put his head back.
         EXPECT_EQ(t.props(kRickHead).sequence, "func_rick_head");
         // Both speakers have moved out sideways to make room for the pictures; step 6 brings them
         // back to x 0.
         EXPECT_EQ(t.props(kRick).x, -950);
         EXPECT_EQ(t.props(kArthur).x, 850);
         EXPECT_EQ(t.props(picture1(1)).x, 0);
       }},
      {3, 1.55, "dlg_arthur1_phrase_4", "arthur_3_voc",
       [](DialoguesTest& t) {
         EXPECT_EQ(t.opacity(picture1(1) + "_color"), 1);
         EXPECT_EQ(t.props(picture1(2)).x, 0);
       }},
      {4, 1.55, "dlg_arthur1_phrase_5", "arthur_4_voc",
       [](DialoguesTest& t) {
         EXPECT_EQ(t.opacity(picture1(2) + "_color"), 1);
         EXPECT_EQ(t.props(picture1(3)).x, 0);
       }},
      {5, 1.55, "dlg_arthur1_phrase_6", "arthur_5_voc",
       [](DialoguesTest& t) {
         EXPECT_EQ(t.opacity(picture1(3) + "_color"), 1);
         EXPECT_EQ(t.props(picture1(4)).x, 0);
       }},
      {6, 2.55, "dlg_arthur1_phrase_7", "arthur_6_voc",
       [](DialoguesTest& t) {
         EXPECT_EQ(t.opacity(picture1(4) + "_color"), 1);
         // The strip as a whole has faded, and the speakers are back with Arthur lit. His still
         // head is hidden because the third lip-sync clip plays in its place.
         EXPECT_EQ(t.opacity(std::string(kD1) + "_scene_2"), 0);
         EXPECT_EQ(t.props(kRick).x, 0);
         EXPECT_EQ(t.props(kArthur).x, 0);
         EXPECT_EQ(t.tint(kArthur), 1);
         EXPECT_EQ(t.tint(kRick), 0.4);
         EXPECT_EQ(t.opacity(kHead1), 0);
         EXPECT_TRUE(t.exists("vid_parkinglot_dialog_arthur1_lipsync3"));
       }},
  };
  startDialogue1();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // A click on an area that does not take input is refused.
    click1(c.step + 1);
    // The refused click comes first and no time passes between the two. Had it been taken, the
    // areas, phrase and voice checked below would not be those of this step.
    click1(c.step);
    onlyArea(0);
    h->tick(c.transition - 0.1);
    onlyArea(0);
    h->tick(0.1);
    EXPECT_TRUE(shown(c.text));
    // A count of exactly one also catches a step that runs twice.
    EXPECT_EQ(played(std::string(kVoc) + c.voice), 1u);
    onlyArea(c.step + 1);
    c.scene(*this);
  }
  // The seventh click is not in the table, so the scene that follows the dialogue must not have
  // begun.
  EXPECT_TRUE(steps.empty());
}

TEST_F(DialoguesTest, ClickingOnWhileArthursClipPlaysCutsItAtOnce) {
  startDialogue1();
  ASSERT_TRUE(exists("vid_parkinglot_dialog_arthur1_lipsync1"));
  EXPECT_EQ(opacity(kHead1), 0);
  click1(1);
  // No tick lies between the click and these checks: the click itself removes the clip and puts
  // the still head back, without waiting for the transition.
  EXPECT_FALSE(exists("vid_parkinglot_dialog_arthur1_lipsync1"));
  EXPECT_EQ(opacity(kHead1), 1);
}

TEST_F(DialoguesTest, ArthursClipEndsByItselfWhenNobodyClicks) {
  startDialogue1();
  // With the 1.6 s of the start this is 12.1 s into the dialogue, long enough for the clip to run
  // out.
  h->tick(10.5);
  EXPECT_FALSE(exists("vid_parkinglot_dialog_arthur1_lipsync1"));
  EXPECT_EQ(opacity(kHead1), 1);
  click1(1);
  // One second is past the 0.55 s transition but short of the 4 s after which Rick's head goes
  // back, so the talking sequence is still on.
  h->tick(1);
  EXPECT_EQ(props(kRickHead).sequence, "func_rick_head2");
  // Rick's own timer puts his head back when nobody clicks on.
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(props(kRickHead).sequence, "func_rick_head");
}

TEST_F(DialoguesTest, DialogueOneEndsWithTheDriveOffTheHudAndThePhoneAndSand) {
  startDialogue1();
  for (int n = 1; n <= 5; ++n) {
    click1(n);
    EXPECT_EQ(idle(), "");
  }
  click1(6);
  // Step 6 is given a fixed 2.6 s, just over its 2.55 s transition, so that the third clip is
  // still playing when the seventh click has to cut it.
  h->tick(2.6);
  ASSERT_TRUE(exists("vid_parkinglot_dialog_arthur1_lipsync3"));
  // The HUD is put away first, so that hudBack below can pass only if the dialogue's end restores
  // it.
  hideHud();
  click1(7);
  EXPECT_FALSE(exists("vid_parkinglot_dialog_arthur1_lipsync3"));
  EXPECT_EQ(opacity(kHead1), 1);
  h->tick(0.5);
  EXPECT_EQ(props("vid_fullscreen_video").resource,
            "assets/levels/level1/rm_parkinglot/vid_droveoff");
  // While the drive-off video runs, the phone and sand must still be waiting; they start only once
  // it is over.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(steps, (Strings{"phoneAndSand"}));
  EXPECT_TRUE(h->pf.sound.isPlaying("env", "assets/levels/level1/audio/env/aud_rm_parkinglot_env"));
  hudBack();
  // No click is taken after the end.
  click1(7);
  EXPECT_EQ(steps, (Strings{"phoneAndSand"}));
}

// The areas cover the whole screen, and the input lock raised over a waiting area (as anything
// that moves raises it) takes every press: the player does not answer the area there.
TEST_F(DialoguesTest, AnAreaIsAnsweredOnlyWhereAPressReachesIt) {
  struct Case {
    const char* name;
    std::function<void(DialoguesTest&)> begin;
    // The room's own answer function, which returns the moves a player could make now. It is asked
    // before and after the lock goes up, with nothing else changed.
    solve::Moves (*answer)(Context&);
    std::string area;
  };
  const Case cases[] = {
      {"dialogue 1", [](DialoguesTest& t) { t.startDialogue1(); },
       level1::parkinglot::answerDialogue1, area1(1)},
      {"dialogue 2", [](DialoguesTest& t) { t.startDialogue2(); },
       level1::arthursstudy::answerDialogue2, "obj_arthursstudy_dialog_arthur2_pic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(true);
    c.begin(*this);
    Context& ctx = h->game.ctx();
    ASSERT_EQ(c.answer(ctx).size(), 1u);
    h->rt.call("cmn", "Lock", {1});
    // The area's input flag stays on under the lock, so the flag alone cannot tell whether a press
    // gets through. What lies on top at the area's centre decides.
    ASSERT_TRUE(props(c.area).input);
    const auto at = h->hp.pointer().centreOf(c.area);
    ASSERT_TRUE(at);
    ASSERT_NE(h->hp.pointer().objectAt(at->x, at->y), c.area);
    EXPECT_TRUE(c.answer(ctx).empty());
  }
}

// Starts each test with dialogue 2 waiting for its first click. Five clicks take it to its end:
// three change the story picture, the fourth brings Arthur's last line, and the fifth starts the
// hand-over.
class DialogueTwoTest : public DialoguesTest {
 protected:
  static constexpr const char* kArea = "obj_arthursstudy_dialog_arthur2_pic";
  static constexpr const char* kHead = "anm_arthursstudy_dialog_arthur2_head";
  void SetUp() override {
    DialoguesTest::SetUp();
    startDialogue2();
  }
  // A click on the area runs whatever handler it was given last.
  void click() {
    // The handler is fetched anew for each click, because the steps put a new one on the same
    // area. It is run directly, without regard to the area's input flag, so tests check that flag
    // themselves.
    const rt::Value up = h->hp.scene().handler(kArea, pf::PointerEvent::Up);
    ASSERT_TRUE(up.isFunction());
    h->rt.runHandler(up);
  }
  // The hub over the whole interface: deaf throughout the dialogue and open again once the
  // hand-over is finished.
  bool hubInput() const { return props(pf::roots::kInterfaceHub).input; }
};

TEST_F(DialogueTwoTest, EachStepRebindsTheOneAreaOnceItsTransitionHasEnded) {
  struct Case {
    const char* text;
    const char* voice;
    const char* shownObject;
  };
  const Case cases[] = {
      {"dlg_arthur2_phrase_2", "arthur_7_voc", "obj_arthursstudy_dialog_arthur2_scene_1"},
      {"dlg_arthur2_phrase_3", "arthur_8_voc", "obj_arthursstudy_dialog_arthur2_scene_2"},
      {"dlg_arthur2_phrase_4", "arthur_9_voc", "obj_arthursstudy_dialog_arthur2_scene_3"},
  };
  EXPECT_TRUE(shown("dlg_arthur2_phrase_1"));
  EXPECT_EQ(played(std::string(kVoc) + "rick_7_voc"), 1u);
  EXPECT_TRUE(props(kArea).input);
  EXPECT_FALSE(hubInput());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    click();
    // The area closes within the click itself; it opens again only after the transition that
    // idle() plays out.
    EXPECT_FALSE(props(kArea).input);
    EXPECT_EQ(idle(), "");
    EXPECT_TRUE(shown(c.text));
    EXPECT_EQ(played(std::string(kVoc) + c.voice), 1u);
    EXPECT_EQ(props(c.shownObject).x, 0);
    EXPECT_TRUE(props(kArea).input);
  }
  EXPECT_EQ(opacity("spr_arthursstudy_dialog_arthur2_black"), 1);
  click();
  // A fixed wait in place of idle() keeps the last line's clip on screen, which is why the still
  // head is expected at opacity 0.
  h->tick(2.2);
  // The story pictures have gone and Arthur speaks the last line over his head.
  EXPECT_EQ(opacity("obj_arthursstudy_dialog_arthur2_scenes"), 0);
  EXPECT_EQ(opacity("spr_arthursstudy_dialog_arthur2_black"), 0);
  EXPECT_TRUE(shown("dlg_arthur2_phrase_5"));
  EXPECT_EQ(h->hp.scene().parent("vid_arthursstudy_dialog_arthur2_lipsync1"),
            "obj_arthursstudy_dialog_arthur2_head");
  EXPECT_EQ(opacity(kHead), 0);
  EXPECT_TRUE(props(kArea).input);
}

TEST_F(DialogueTwoTest, TheHandOverGivesTheInterfaceBackOnlyWhenArthursAnimationEnds) {
  for (int n = 1; n <= 3; ++n) {
    click();
    EXPECT_EQ(idle(), "");
  }
  click();
  h->tick(2);
  ASSERT_TRUE(exists("vid_arthursstudy_dialog_arthur2_lipsync1"));
  hideHud();
  click();
  // The fifth click removes the area for good, and cuts the clip and shows the head at once,
  // before any time passes.
  EXPECT_FALSE(exists(kArea));
  EXPECT_FALSE(exists("vid_arthursstudy_dialog_arthur2_lipsync1"));
  EXPECT_EQ(opacity(kHead), 1);
  EXPECT_EQ(played("aud_arthur_take_mirror"), 1u);
  h->tick(0.3);
  // Arthur's body is still handing the mirror over.
  EXPECT_TRUE(props("anm_arthursstudy_dialog_arthur2_body").playing);
  // Checked in the middle of the animation, since a hub opened too early would look the same as a
  // correct one at the end.
  EXPECT_FALSE(hubInput());
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(hubInput());
  EXPECT_TRUE(shown("arthursstudy_after_dialog"));
  // The dialogue's end state: the strip has gone, Arthur waits with the mirror.
  EXPECT_FALSE(exists("spr_arthursstudy_dialog_arthur2_black"));
  EXPECT_FALSE(exists("obj_arthursstudy_dialog_arthur2_scenes"));
  EXPECT_EQ(opacity("anm_arthursstudy_dialog_arthur2_body_2"), 1);
  EXPECT_TRUE(props("anm_arthursstudy_dialog_arthur2_body_2").input);
  EXPECT_FALSE(exists("spr_arthursstudy_dialog_arthur2_continue"));
  hudBack();
}

TEST_F(DialogueTwoTest, TheLastLinesClipEndsByItselfWhenNobodyClicks) {
  for (int n = 1; n <= 4; ++n) {
    click();
    // After the fourth click this idle() also lets the last clip play out, unlike the fixed waits
    // in the tests above.
    EXPECT_EQ(idle(), "");
  }
  h->tick(0.1);
  EXPECT_FALSE(exists("vid_arthursstudy_dialog_arthur2_lipsync1"));
  EXPECT_EQ(opacity(kHead), 1);
  // The fifth click must finish the dialogue even when there is no clip left to cut.
  click();
  EXPECT_EQ(idle(), "");
  EXPECT_TRUE(hubInput());
}

}  // namespace
}  // namespace qv::test
