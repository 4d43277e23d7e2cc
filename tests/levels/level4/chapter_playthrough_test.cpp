// Chapter 4 played by the hint-following player on chapter 4's solvers, continuously from a
// fresh bonus track in its three ways in: in the collector's edition, chapter 3 played from F3 to
// the main menu after the story's credits and on in the same game through the play choice's bonus
// chapter, and the profile such a run leaves there resumed in a new game through the extras
// room's bonus Play; in the standard edition, a fresh profile taken to the bonus chapter by F4.
// The run goes from the intro at Zediza's desk, the car park, Arthur's study and lab, the
// recording and the observation, the ruins, the pass-the-trap game, the desert, the game on the
// edge, the plateau and Rick's bag, the desert's bells and the cave with its prisoner, roots,
// discs, obelisk and lost souls, dome and exhibit, to Zediza's room, whose link ends the chapter:
// the credits roll and the main menu follows. Each run is played live, its transcript run again
// by the game binary on an empty data directory to the same saved state (the run from the story's
// end begins with the run that kept its profile), and played again with a reload at every room
// change, whose transcript the game binary plays too; a reload in the credits resumes in Zediza's
// room, which ends the chapter again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chapter4.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/playthrough.h"
#include "support/reload_run.h"

namespace qv::test {
namespace {

const auto kLaunch = [](Harness& h) { h.game.launch(); };

bool shownWithInput(Harness& h, const char* object) {
  return h.hp.scene().exists(object) && h.hp.scene().isShown(object) && h.props(object).input;
}

bool trackFlag(Harness& h, const char* type, const char* flag) {
  const auto common = trackCommon(progressTrack(h.pf.profiles.record(), type));
  return common && common->get(flag).truthy();
}

// In the main menu after the story's credits, the bonus chapter not begun: the message on the
// bonus chapter answered, then the menu's Play and the bonus chapter's Play in the play choice.
std::vector<std::string> intoTheBonusChapterFromTheMenu(Harness& h) {
  if (!h.rt.global("cmn").get("is_inmenunow").truthy() || roomOnScreen(h.game.ctx()) != "rm_menu" ||
      !trackFlag(h, "std", "gamewin") || trackFlag(h, "ext", "gamestart"))
    return {};
  for (const char* press : {"dialog_common_button_center", "dialog_playchoice_ext_button_play"})
    if (shownWithInput(h, press)) return {std::string("click ") + press};
  if (h.locked()) return {};
  return {"click menu_but_play"};
}

// The story won and its credits rolled: the main menu on screen with nothing under way and the
// bonus chapter's message shown.
bool atTheStorysEnd(Harness& h) {
  return h.rt.global("cmn").get("is_inmenunow").truthy() &&
         roomOnScreen(h.game.ctx()) == "rm_menu" && !h.locked() && trackFlag(h, "std", "gamewin") &&
         h.pf.profiles.record()->get("gamewin_dialog").truthy() &&
         !shownWithInput(h, "dialog_common_button_center");
}

// Chapter 3 from F3, played to the story's end and on into the bonus chapter in the same game.
ChapterStart fromChapter3() {
  ChapterStart start = byChapterKey("key 114", "fromchapter3");
  start.answer = intoTheBonusChapterFromTheMenu;
  return start;
}
const ChapterStart kFromChapter3 = fromChapter3();

const ChapterStart kByF4 = byChapterKey("key 115", "f4");

// The collector's edition in casual mode and the standard edition in advanced mode; the runs
// that begin with a chapter key are built with the developer keys (F3, F4), the one resumed from
// the story's end is not.
const ChapterCase kCollectorsCasualCheat = {"collectors", "dialog_gamemode_casual_check", true,
                                            "pc", true};
const ChapterCase kCollectorsCasual = {"collectors", "dialog_gamemode_casual_check", true};
const ChapterCase kStandardAdvancedCheat = {"standard", "dialog_gamemode_advanced_check", false,
                                            "pc", true};

// Chapter 3 from F3 with room to spare.
constexpr int kChapter3Steps = 4000;

// The profile a collector's run from F3 leaves in the main menu at the story's end, played once
// in a test process; "" its folder when the run fell short, a failure of the test that asked
// first.
const KeptProfile& storyEnd() {
  static TempDir played, kept;
  static const KeptProfile profile =
      keepProfileWhere(kChapter4, kFromChapter3, kCollectorsCasualCheat, atTheStorysEnd,
                       kChapter3Steps, played, kept);
  return profile;
}

void copyStoryEnd(const std::string& into) {
  const std::string& from = storyEnd().dir;
  ASSERT_FALSE(from.empty()) << "no story-end profile";
  copyDataDir(from, into);
}

// The game launched on the story-end profile, past the intro to the main menu, then the extras
// room's bonus chapter Play.
std::vector<std::string> throughTheExtrasRoom(const ChapterCase&) {
  return {"tick 1.8",
          "click obj_intro_logo",
          "tick 2",
          "click obj_intro_video_skip",
          "tick 1.8",
          "click obj_int_dialog_video_skip",
          "tick 3",
          "click menu_but_extra",
          "tick 1.5",
          "click obj_extra_btn_gameplay",
          "click obj_extra_btn_play",
          "tick 2"};
}

const ChapterStart kFromTheStorysEnd = {
    kChapterRunProfile, kLaunch, throughTheExtrasRoom, "extrasplay", copyStoryEnd, {}, [] {
      return storyEnd().transcript;
    }};

class Chapter4 : public ::testing::TestWithParam<SeededStart> {};

TEST_P(Chapter4, PlaysToTheMenuAfterTheCreditsLiveReplayedAndReloaded) {
  const auto& [run, seed] = GetParam();
  withRunSeed(seed, [&run = run](std::uint64_t s) { runChapter(kChapter4, *run.start, run.c, s); });
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Chapter4,
    ::testing::Combine(::testing::Values(StartedCase{&kFromChapter3, kCollectorsCasualCheat},
                                         StartedCase{&kFromTheStorysEnd, kCollectorsCasual},
                                         StartedCase{&kByF4, kStandardAdvancedCheat}),
                       ::testing::ValuesIn(kRunSeeds)),
    [](const auto& info) { return seededName(info.param); });

}  // namespace
}  // namespace qv::test
