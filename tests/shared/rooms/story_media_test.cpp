// The fixture chapter in the collector's edition of a cheat build, played from the console: a
// video and a cut scene, a character dialogue's buttons, the puzzle buttons in the minigame, a
// collectable figurine, the opening tutorial question and the developer keys.
#include <sstream>

#include "app/console.h"
#include "platform/headless/media.h"
#include "platform/headless/resources.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Both paths are registered as resources in extendChapter, so the playing calls find a length and
// a sequence for them.
constexpr const char* kVid = "assets/levels/level9/rm_hall/vid_intro";
constexpr const char* kAnm = "assets/levels/level9/rm_hall/anm_waiting";

HarnessOptions cheatCollectors() {
  HarnessOptions o;
  o.build.collectors = true;
  o.build.cheat = true;
  return o;
}

// Plays the fixture chapter mostly through console lines given to cmd. Arguments that a console
// line does not carry here, such as a list, go through call instead.
class StoryMediaPlay : public RoomsTest {
 protected:
  StoryMediaPlay() : RoomsTest(cheatCollectors()), console(h.game, out) {}

  // The video lasts 6 s. The animation's own length is 0, and its DoAnim sequence of 50 and 25
  // gives the 2 s (50 / 25) after which the cut-scene test sees the fade-out begin.
  void extendChapter(Harness& hh) override {
    hh.hp.resources().add(kVid, {.length = 6, .sequences = {}});
    hh.hp.resources().add(kAnm, {.length = 0, .sequences = {{"DoAnim", {50, 25}}}});
    for (const char* widget : {"InterfaceWidget_DialogVideo", "InterfaceWidget_Tutorial",
                               "InterfaceWidget_Dialog", "InterfaceWidget_Window"})
      hh.rt.call("interface", "WidgetAdd", {hh.rt.global(widget)});
    auto names = hh.rt.global("game").get("progress_names").table();
    names->push("tutor_enable");
    // Adds sixteen names, leaving out tutor_5; tutor_22 follows on its own, so 18 to 21 are not
    // added here.
    for (int n = 1; n <= 17; ++n)
      if (n != 5) names->push("tutor_" + std::to_string(n));
    names->push("tutor_22");
    names->push("opn_parkinglotbbt");
  }
  // Spied calls leave lines such as rm_hall.video_end() in the journal, where takeOnly picks them
  // out by their beginning.
  void SetUp() override {
    RoomsTest::SetUp();
    spy("interface_impl", "ShowAchiev");
    spy("rm_hall", "video_end");
  }

  // Clears the stream first, so the result holds only what this line printed. A line the console
  // does not accept fails the test but lets it run on.
  std::string cmd(const std::string& line) {
    out.str("");
    EXPECT_TRUE(console.execute(line)) << line;
    return out.str();
  }
  bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // Reads from the root of the record. List positions count from 1: {"collectable", 1, "num"} is
  // the number of the first figurine taken.
  rt::Value saved(std::initializer_list<rt::Value> path) {
    return rt::getPath(rt::Value(record()), path);
  }

  // Must stay above console, which takes it in its constructor: members are built in the order
  // they are declared.
  std::ostringstream out;
  app::Console console;
};

TEST_F(StoryMediaPlay, AVideosSkipTakesAClickOnlyOnceOfferedAndEndsTheVideoOnce) {
  cmd(std::string("call cmn.PlayFullscreenVideo('") + kVid +
      "','rm_hall.video_end()','assets/levels/level9/audio/mus/aud_vid_intro_mus')");
  EXPECT_TRUE(has(cmd("sounds"), "aud_vid_intro_mus"));
  // The skip is ready after 0.6 + 3.5 + 0.3 = 4.4 s, so this click comes 0.1 s too early and the
  // next one just in time.
  cmd("tick 4.3");
  cmd("click obj_int_dialog_video_skip");
  EXPECT_TRUE(take().empty()) << "not yet offered: 0.6 s fade-in, 3.5 s delay, 0.3 s reveal";
  cmd("tick 0.1");
  cmd("click obj_int_dialog_video_skip");
  EXPECT_EQ(takeOnly("rm_hall.video_end"), (Lines{"rm_hall.video_end()"}));
  EXPECT_TRUE(has(cmd("sounds"), "aud_mus_env_"));
  // Moves the clock to 7.4 s, past the video's 6 s, so an end callback still pending after the
  // skip would show up here.
  cmd("tick 3");
  EXPECT_TRUE(takeOnly("rm_hall.video_end").empty()) << "the video's own end runs nothing";
  EXPECT_EQ(opacity("vid_fullscreen_video"), 0);
}

TEST_F(StoryMediaPlay, ACutSceneKeepsItsOneSubtitleAndCleansUpAfterItsEnd) {
  // The list holds one subtitle time, 0.2 s, which is when s_cs_waiting_1 is first looked for.
  call("cmn", "PlayCutScene", {"waiting", kAnm, "DoAnim", rt::newList({0.2})});
  cmd("tick 0.2");
  EXPECT_TRUE(has(cmd("get txt_int_dialog_video_subtitle"), "s_cs_waiting_1"));
  // At 2 s the sequence is over, and the subtitle still stands because no later one replaces it.
  cmd("tick 1.8");
  EXPECT_TRUE(has(cmd("get txt_int_dialog_video_subtitle"), "s_cs_waiting_1"));
  // The fade-out takes 0.4 s: at 2.39 s a little opacity is left, at 2.4 s none.
  cmd("tick 0.39");
  EXPECT_GT(props("cs_waiting").opacity, 0);
  cmd("tick 0.01");
  // Faded out; the dialog lets it go at the end of its own fade, and the release deletes it.
  EXPECT_EQ(props("cs_waiting").opacity, 0);
  // The timer and the object outlive the fade by 0.3 s: both are gone at 2.7 s, while the timer is
  // still attached at 2.69 s.
  cmd("tick 0.29");
  EXPECT_EQ(scene().parent("tmr_common_cutscene"), "cmn_timers");
  cmd("tick 0.01");
  EXPECT_EQ(scene().parent("tmr_common_cutscene"), "");
  EXPECT_FALSE(scene().exists("cs_waiting"));
}

TEST_F(StoryMediaPlay, TheDialogueStripSlidesInSkipsTheDialogueAndRefusesDrops) {
  // The key picked up here is the inv_key dragged onto the box further down.
  cmd("click gfx_hall_key");
  cmd("tick 1");
  cmd("call common_impl.CharacterDialogButtonsShow('hall','zediza',2)");
  EXPECT_EQ(scene().parent("obj_character_dialog_buttons"), "obj_hall_dialog_zediza");
  // The strip starts at 1110 and comes to 944, so it travels 166 to the left within half a second.
  EXPECT_EQ(props("obj_character_dialog_buttons").x, 1110);
  cmd("tick 0.5");
  EXPECT_EQ(props("obj_character_dialog_buttons").x, 944);
  // Empties the journal, so the next take shows what the drag alone caused, including anything
  // that follows within the second.
  take();
  cmd("drag inv_key gzz_hall_box");
  cmd("tick 1");
  EXPECT_EQ(take(), (Lines{"wrong use"})) << "the gate does not open while the dialogue is on";
  cmd("click spr_character_dialog_skip");
  // The hook's name is put together from the two names given to CharacterDialogButtonsShow: hall
  // gives rm_hall and zediza gives skip_dlg_zediza.
  EXPECT_EQ(takeOnly("rm_hall.skip"), (Lines{"rm_hall.skip_dlg_zediza"}));
}

TEST_F(StoryMediaPlay, ThePuzzleButtonsReachTheMinigameOnScreen) {
  cmd("click gmg_hall_lock");
  cmd("tick 1");
  // An ASSERT, since the button calls below act on the minigame on screen and would tell nothing
  // in another room.
  ASSERT_EQ(onScreen(), "mg_lock");
  cmd("call common_impl.ButtonInfo_Click()");
  EXPECT_TRUE(has(cmd("get txt_int_dialog"), "info_lock"));
  cmd("call interface.DialogHide()");
  cmd("tick 1");
  take();
  cmd("call common_impl.ButtonReset_Click()");
  EXPECT_EQ(takeOnly("lock."), (Lines{"lock.Reset"}));
  spy("common", "DialogWindowShow");
  struct Case {
    int mode;
    Lines dialog;
    bool text;
  };
  // Mode 0 asks in a window, mode 2 answers with a text. Nothing in the loop hides that text, so
  // mode 0 has to come first for its check that skp_hardcore is absent.
  const Case cases[] = {{0, {"common.DialogWindowShow(common,skip_confirmation)"}, false},
                        {2, {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    record()->set("gamemode", c.mode);
    cmd("call common_impl.ButtonSkip_Click(true)");
    EXPECT_EQ(takeOnly("common.DialogWindowShow"), c.dialog);
    EXPECT_EQ(has(cmd("get txt_int_dialog"), "skp_hardcore"), c.text);
  }
}

TEST_F(StoryMediaPlay, TheSkipConfirmationsNoLeavesThePuzzleAndItsYesSkipsIt) {
  cmd("click gmg_hall_lock");
  cmd("tick 1");
  // Mode 0 is the one that asks for confirmation before skipping.
  record()->set("gamemode", 0);
  take();
  cmd("call common_impl.ButtonSkip_Click(true)");
  cmd("tick 1");
  EXPECT_TRUE(props("wnd_dialog_common").visible);
  // The right button is No. After it the minigame has received no call, and the skip can be asked
  // for again; the left button is Yes.
  cmd("click dialog_common_button_right");
  cmd("tick 1");
  EXPECT_TRUE(takeOnly("lock.").empty());
  cmd("call common_impl.ButtonSkip_Click(true)");
  cmd("tick 1");
  cmd("click dialog_common_button_left");
  cmd("tick 1");
  EXPECT_EQ(takeOnly("lock."), (Lines{"lock.Skip"}));
}

TEST_F(StoryMediaPlay, AFigurineIsTakenOnceAndGoneFromEveryLaterChapterStart) {
  cmd("click spr_col_figurine_5");
  EXPECT_TRUE(has(cmd("state collectable"), "\"num\": 5"));
  EXPECT_EQ(record()->get("collectable").table()->length(), 1u);
  EXPECT_EQ(saved({"collectable", 1, "num"}), rt::Value(5));
  EXPECT_EQ(saved({"collectable", 1, "first_appearance"}), rt::Value(true));
  EXPECT_EQ(takeOnly("interface_impl.ShowAchiev"), (Lines{"interface_impl.ShowAchiev(ce_col_5)"}));
  EXPECT_TRUE(has(cmd("sounds"), "aud_bonus_stuff_take"));
  // The figurine is recorded at the click but stays in the scene for another 1.3 s.
  cmd("tick 1.29");
  EXPECT_TRUE(scene().exists("spr_col_figurine_5"));
  cmd("tick 0.01");
  EXPECT_FALSE(scene().exists("spr_col_figurine_5"));
  // Starting the level again puts the figurines back except the recorded one; number 2 shows that
  // the others still appear.
  cmd("call common.LevelSwitch('level9')");
  cmd("tick 1");
  EXPECT_FALSE(scene().exists("spr_col_figurine_5"));
  EXPECT_TRUE(scene().exists("spr_col_figurine_2"));
}

TEST_F(StoryMediaPlay, TheOpeningQuestionAnsweredSomeLeavesTheLaterPagesDue) {
  record()->set("gamemode", 0);
  cmd("call cmn.TutorialShow('tutor_enable',0)");
  EXPECT_EQ(h.tutorials().back(), "str_tutor_enable");
  cmd("tick 1");
  cmd("call common_impl.Tutorial_Click('some')");
  Lines due;
  // Collects the pages whose saved done is still 0 after the answer "some".
  for (int n = 1; n <= 22; ++n) {
    const auto e = saved({"progress", "std", "tutor_" + std::to_string(n), "done"});
    if (e == rt::Value(0)) due.push_back("tutor_" + std::to_string(n));
  }
  EXPECT_EQ(due, (Lines{"tutor_6", "tutor_14", "tutor_15", "tutor_22"}));
  EXPECT_EQ(saved({"bonus_tutors_shown", "ach"}), rt::Value(1));

  // In mode 1 a page that is due is not shown, yet it is marked as done: the count of tutorials
  // stays the same while done goes to 1.
  record()->set("gamemode", 1);
  const std::size_t shown = h.tutorials().size();
  cmd("call cmn.TutorialShow('tutor_6',0)");
  EXPECT_EQ(h.tutorials().size(), shown);
  EXPECT_EQ(saved({"progress", "std", "tutor_6", "done"}), rt::Value(1));
}

TEST_F(StoryMediaPlay, TheDeveloperKeysFillTheCollectablesAndSwitchTheInterface) {
  cmd("key 53");
  cmd("key 53");
  EXPECT_EQ(record()->get("collectable").table()->length(), 12u);
  // Key 73 hides the interface and key 86 brings it back. Opacity is checked too, because a
  // visible root at opacity 0 would still not be seen.
  cmd("key 73");
  EXPECT_FALSE(props("interface_root").visible);
  cmd("key 86");
  EXPECT_TRUE(props("interface_root").visible);
  EXPECT_EQ(opacity("interface_root"), 1);
}

}  // namespace
}  // namespace qv::test
