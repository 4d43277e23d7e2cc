// The map button: the hand-over to the player, the click's steps in their order with the chapter
// 1 tutorial page, and the two-way hover animation with its sounds.
#include <algorithm>
#include <set>

#include "interface/hud_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

constexpr const char* kArea = "obj_int_button_map";
constexpr const char* kImpl = "int_button_map_impl";
constexpr const char* kEnterAnim = "anm_int_button_map_1";
constexpr const char* kLeaveAnim = "anm_int_button_map_2";
constexpr const char* kEnterSound = "snd assets/levels/common/audio/aud_map_down_left_1";
constexpr const char* kLeaveSound = "snd assets/levels/common/audio/aud_map_down_left_2";
constexpr const char* kArrowSound = "snd assets/levels/common/audio/aud_game_globe_arrow";

class MapButtonTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The event flags and the tutorial chain as the gameplay services answer them: a page is
    // shown in casual mode and marked done in every mode.
    auto cmn = h.rt.module("cmn");
    cmn->set("IsEventDone", rt::fn("cmn.IsEventDone", [this](const rt::Args& a) {
               return rt::Value(done.contains(rt::arg(a, 0).toString()));
             }));
    cmn->set("TutorialShow", rt::fn("cmn.TutorialShow", [this](const rt::Args& a) {
               steps.push_back("tutorial " + rt::arg(a, 0).toString());
               // Marking the page done here makes a later IsEventDone answer true, so a page shown
               // once counts as seen until `done` is cleared.
               done.insert(rt::arg(a, 0).toString());
               return rt::Value();
             }));
    // Records the button's input at the very moment of the call. This is how the click test can
    // tell that input went off before the close-up was hidden, not merely by the end of the click.
    impl->set("HideComplexItem", rt::fn("common_impl.HideComplexItem", [this](const rt::Args&) {
                steps.push_back(std::string("close-up hidden, input ") +
                                (props(kArea).input ? "on" : "off"));
                return rt::Value();
              }));
    h.pf.bus.subscribe("Event_ButtonMap_Click", rt::fn("test.map", [this](const rt::Args&) {
                         steps.push_back("event");
                         return rt::Value();
                       }));
    add("InterfaceWidget_BtnMap", 2);
  }
  // Writes the current progress name and the chapter stored under it. story("ext", "level1") gives
  // currentprogress "ext" and progress.ext.common.chapter "level1". The whole progress table is
  // replaced, so nothing from an earlier call remains.
  void story(const char* progress, const char* chapter) {
    saved()->set("currentprogress", progress);
    saved()->set(
        "progress",
        rt::newTable(
            {{progress, rt::newTable({{"common", rt::newTable({{"chapter", chapter}})}})}}));
  }
  // Makes the interface report an open close-up without building the card itself.
  void closeUpOpen() {
    h.rt.module("interface")
        ->set("GetCurrentComplexInv", rt::fn("test.GetCurrentComplexInv", [](const rt::Args&) {
                return rt::Value("inv_complex_box");
              }));
  }

  // Names of finished events: read by IsEventDone, filled by TutorialShow and by the tests
  // directly.
  std::set<std::string> done;
  std::vector<std::string> steps;
};

TEST_F(MapButtonTest, UnusableUntilHandedOverWithOrWithoutAPicture) {
  EXPECT_FALSE(props(kArea).visible);
  EXPECT_FALSE(props(kArea).input);
  call(kImpl, "MapSetActive");
  EXPECT_TRUE(props(kArea).visible);
  EXPECT_TRUE(props(kArea).input);
  // No tick has passed since MapSetActive, so full opacity here means that this way of handing
  // over has no fade.
  EXPECT_EQ(props(kArea).opacity, 1);

  scene().create("spr_rm_alley_map", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  call(kImpl, "MapSetActive", {"spr_rm_alley_map"});
  // A picture passed to MapSetActive is deleted at once, without a flight.
  EXPECT_FALSE(scene().exists("spr_rm_alley_map"));
}

TEST_F(MapButtonTest, MapActivateFliesThePictureInOnceThenGivesInput) {
  // The second round deletes the picture halfway through its flight. The hand-over must still
  // finish and call `after` once, so its end cannot depend on the picture being there.
  for (bool deletedOnTheWay : {false, true}) {
    SCOPED_TRACE(deletedOnTheWay);
    calls.clear();
    scene().create("spr_rm_alley_map", pf::ObjKind::Sprite, pf::roots::kLevelHub);
    call(kImpl, "MapActivate", {"spr_rm_alley_map", counter("after")});
    EXPECT_FALSE(props("spr_rm_alley_map").input);
    tick(0.5);
    if (deletedOnTheWay) scene().remove("spr_rm_alley_map");
    tick(0.5);  // arrived
    EXPECT_FALSE(scene().exists("spr_rm_alley_map"));
    EXPECT_TRUE(props(kArea).visible);
    EXPECT_FALSE(props(kArea).input);
    // The button is visible on arrival at 1 s but takes input only once its fade has ended, at 1.3
    // s. The caller's function has run by then too.
    tick(0.3);
    EXPECT_EQ(props(kArea).opacity, 1);
    EXPECT_TRUE(props(kArea).input);
    EXPECT_EQ(calls["after"], 1);
    // Two more seconds show that the function is not called a second time.
    tick(2);
    EXPECT_EQ(calls["after"], 1);
    // The first round leaves input on, while the next one expects it off on arrival, so it is
    // reset by hand.
    scene().setProp(kArea, "input", false);
  }
}

TEST_F(MapButtonTest, TheClickStepsInTheirOrder) {
  call(kImpl, "MapSetActive");
  story("std", "level1");
  // With tutor_10 done, tutor_16 not done and the story in level1, the tutorial page is due, so
  // the click goes through all of its steps.
  done.insert("tutor_10");
  closeUpOpen();
  dispatch([&] { click(kArea); });
  EXPECT_EQ(steps,
            (std::vector<std::string>{"close-up hidden, input off", "tutorial tutor_16", "event"}));
  EXPECT_FALSE(props(kArea).input);  // until the map closes
  EXPECT_EQ(h.rt.global(kImpl)["in_map"], rt::Value(true));
  // An assertion that stops the test, since the `sounds.end() - 2` below needs at least two
  // entries.
  ASSERT_GE(sounds.size(), 2u);  // the pointer's arrival on the button hovered it first
  EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
            (std::vector<std::string>{kLeaveSound,
                                      "snd assets/levels/common/audio/aud_game_click_globe_open"}));
}

TEST_F(MapButtonTest, TheTutorialPageOnlyInTheStorysFirstChapter) {
  struct Case {
    const char* label;
    const char* progress;
    const char* chapter;
    bool tutor10, tutor16;
    bool asked;
  };
  // The page needs all four conditions: progress "std", chapter "level1", tutor_10 done and
  // tutor_16 not yet done. Each row after the first breaks one of them.
  const Case cases[] = {
      {"chapter 1, tutor_10 done", "std", "level1", true, false, true},
      {"chapter 1, tutor_16 already done", "std", "level1", true, true, false},
      {"chapter 1, tutor_10 not done", "std", "level1", false, false, false},
      {"chapter 2", "std", "level2", true, false, false},
      {"the bonus chapter", "ext", "level1", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    steps.clear();
    // Needed between rows: the first one shows the page, which marks tutor_16 done and would keep
    // it from later rows.
    done.clear();
    if (c.tutor10) done.insert("tutor_10");
    if (c.tutor16) done.insert("tutor_16");
    story(c.progress, c.chapter);
    call(kImpl, "MouseDown");
    const bool asked = std::find(steps.begin(), steps.end(), "tutorial tutor_16") != steps.end();
    EXPECT_EQ(asked, c.asked);
    // The event closes the sequence in each row, with or without the page.
    EXPECT_EQ(steps.back(), "event");
  }
}

struct ReversalCase {
  const char* label;
  bool enterFirst;
  double after;  // seconds into the first animation
  // The mirrored frame is 22 minus the frame reached. The rows fit 25 frames a second: 0.2 s is
  // frame 5 and gives 17, 0.6 s is frame 15 and gives 7. Frame 0 would give 22, the end, so the
  // animation starts from 0 instead.
  int from;      // the other animation's first frame
  // Expected when much of the movement is still ahead: a start at frame 0 or 7 sounds, a start at
  // 17 stays silent.
  bool sound;    // its movement sound
};

const ReversalCase kReversals[] = {
    {"leave at frame 5", true, 0.2, 17, false},
    {"leave at frame 15", true, 0.6, 7, true},
    {"enter again at frame 5 of the leave", false, 0.2, 17, false},
    {"leave at once: frame 0 mirrors to 22, which starts over", true, 0, 0, true},
};

class HoverReversal : public MapButtonTest, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(HoverReversal, TheOtherAnimationStartsAtTheMirroredFrame) {
  const ReversalCase& c = GetParam();
  call(kImpl, "MapSetActive");
  const char* first = c.enterFirst ? "MouseEnterAnim" : "MouseLeaveAnim";
  const char* second = c.enterFirst ? "MouseLeaveAnim" : "MouseEnterAnim";
  const std::string firstAnim = c.enterFirst ? kEnterAnim : kLeaveAnim;
  const std::string secondAnim = c.enterFirst ? kLeaveAnim : kEnterAnim;
  const std::string secondSound = c.enterFirst ? kLeaveSound : kEnterSound;
  call(kImpl, first);
  tick(c.after);
  // Drops the first animation's sounds, so that the count below belongs to the reversal alone.
  sounds.clear();
  call(kImpl, second);
  EXPECT_EQ(props(secondAnim).frame, c.from);
  // The two animations take turns under the button: the one that starts is attached and the one it
  // replaces is detached.
  EXPECT_EQ(scene().parent(secondAnim), kArea);
  EXPECT_EQ(scene().parent(firstAnim), "");
  // Counts one sound instead of comparing the whole list, because entering can also play the arrow
  // sound.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), secondSound), c.sound ? 1 : 0);
}

// The labels of the rows also name the generated tests, so they have to stay distinct.
INSTANTIATE_TEST_SUITE_P(Map, HoverReversal, ::testing::ValuesIn(kReversals),
                         NamedBy<&ReversalCase::label>{});

TEST_F(MapButtonTest, TheArrowSoundOnlyWhenTheHighlightHasFarToGo) {
  call(kImpl, "MapSetActive");
  call(kImpl, "MouseEnterAnim");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kArrowSound), 1);
  // Lets the enter animation and the highlight finish before the pointer leaves.
  tick(1);
  call(kImpl, "MouseLeaveAnim");
  // A short leave: the highlight stands at 0.8 when the pointer comes back.
  scene().setProp("spr_int_button_map_button_text_focus", "opacity", 0.8);
  sounds.clear();
  call(kImpl, "MouseEnterAnim");
  // From 0.8 the highlight has 0.2 left to go and must cover it within 0.06 s, this time without
  // the arrow sound.
  tick(0.06);
  EXPECT_EQ(props("spr_int_button_map_button_text_focus").opacity, 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kArrowSound), 0);
}

}  // namespace
}  // namespace qv::test
