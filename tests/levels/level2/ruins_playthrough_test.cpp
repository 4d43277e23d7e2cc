// The chapter's last stretch, from the tablet photo's win to the hand-over to chapter 3: the
// person resumes the saved game through the main menu's Play in Isaac's room, whose opening plays
// the vision owed into the ruins; there the hint-following player takes the powder and the chain,
// lifts the wreckage's stones, opens the bas-relief and solves it, lays the four items on the
// altar and makes the eye, raises the guardian with it, puts his picture together and takes the
// sand, which brings the player back to Isaac's room for the scene on the map, Ridezov's talk and
// his bag, whose outro asks for chapter 3. The ruins must look as a fresh game rebuilds them from
// the saved profile once the guardian's talk is over, and the transcript run by the game binary
// on the same profile ends in the same hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kPhotoWon = "win_tabletphoto";
constexpr const char* kResumeRoom = "rm_isaacsroom";
constexpr const char* kRuins = "rm_ruins";
constexpr const char* kEndQuery = "state progress.std.common";
constexpr int kMaxSteps = 3000;

// The profile as the tablet photo's win leaves it: the chapter's list done up to the win, the
// person in Isaac's room, which the game records as the room to resume in, and the vision not
// yet seen.
void photoWon(Harness& h) {
  markListedThrough(h, kPhotoWon);
  h.run("cmn.GotoRoom('" + std::string(kResumeRoom) + "')");
}

// The switch to chapter 3 has been asked for and the saved record names its start.
bool handedOverToChapter3(Harness& h) {
  if (!h.logged("common.LevelSwitch: after this callback the framework restarts with "
                "common.Start('level3','2');"))
    return false;
  auto common = trackCommon(progressTrack(h.pf.profiles.record(), "std"));
  return common && common->get("chapter") == rt::Value("level3") &&
         common->get("currentroom") == rt::Value("rm_desert");
}

// The guardian's talk is over and his sand waits in his hand.
bool sandOffered(Harness& h) {
  return eventDone(h, "win_ruinsdialog") && roomOnScreen(h.game.ctx()) == kRuins && !talking(h) &&
         idleButHudVideos(h);
}

// The ruins held against their replay, with what only live play leaves there.
Chapter ruinsChapter() {
  Chapter c = kChapter2;
  c.replayChecked.push_back({kRuins, {"zz_wreckage", "zz_altarofelements", "zz_basrelief"}});
  c.replayLeftOut.push_back({"anm_wreckage_stones", false,
                             "the stones float only once the wreckage's opening or the powder's "
                             "use starts them: where in their sequence they stand is left out"});
  for (const char* sphere : {"anm_altarofelements_fire_sphere", "anm_altarofelements_ice_sphere"})
    c.replayLeftOut.push_back({sphere, false,
                               "a sphere turns only once the altar's first opening of a run or "
                               "its use starts it: where in its sequence it stands is left out"});
  c.replayLeftOut.push_back({"spr_altarofelements_game_cross_*", true,
                             "the altar's marks are drawn from its saved board as its zone "
                             "opens, which a closed zone's replay has not done"});
  c.replayLeftOut.push_back({"spr_bonus_13_*", true,
                             "the morph object's two pictures cross-fade on a cycle started at "
                             "every entry: where in it they stand is left out"});
  return c;
}

// The listed events not done.
Strings undone(Harness& h) {
  Strings out;
  for (const auto& e : listedEvents(h))
    if (!eventDone(h, e)) out.push_back(e);
  return out;
}

// In either edition; the collector's has the collectables, the morphs and the strategy guide too.
class RuinsPlaythrough : public ::testing::TestWithParam<const char*> {};

TEST_P(RuinsPlaythrough, FromThePhotosWinThroughTheRuinsToTheHandOverToChapterThree) {
  const Chapter chapter = ruinsChapter();
  StretchStart s(chapter, photoWon, GetParam());
  Harness& h = *s.h;
  resumeIn(s, kRuins, 600);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kRuins) << transcriptEnd(*s.player);
  ASSERT_TRUE(eventDone(h, "opn_ruins"));
  EXPECT_EQ(h.props(kResumeRoom).tint, (pf::Color{1, 1, 1}));
  // What is left of the list is the stretch's own: the ruins after their arrival and Isaac's
  // room after the sand.
  const Strings stretch = undone(h);
  ASSERT_FALSE(stretch.empty());
  EXPECT_EQ(stretch.front(), "get_levitationpowder");

  ReplayCheck check{chapter, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed,
                    {},      s.edition};
  check.see(h, kRuins);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(kMaxSteps, sandOffered)) << s.player->stop().text() << "\n"
                                                      << transcriptEnd(*s.player);
  check.see(h, kRuins);
  ASSERT_TRUE(s.player->play(kMaxSteps, handedOverToChapter3)) << s.player->stop().text() << "\n"
                                                               << transcriptEnd(*s.player);
  EXPECT_EQ(playthroughFaults(h), Strings{});
  EXPECT_FALSE(h.locked());
  // The hand-over has put the chapter's list away: the saved record has every step done.
  for (const auto& e : stretch) {
    // The achievement strip's tutorial page comes only where the strip shows its page.
    if (e == "tutor_21") continue;
    EXPECT_EQ(rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", e, "done"}),
              rt::Value(1))
        << e;
  }
  EXPECT_EQ(std::count(check.checked.begin(), check.checked.end(), std::string(kRuins)), 2);

  const auto& lines = s.player->transcript();
  // The ruins' three puzzles are played through the screen, the dialogue puzzle's choice by a
  // click on an option.
  for (const char* start :
       {"click spr_ruins_dialog_guardian1_choice_",
        "drag inv_allseeingeye obj_ruins_use_allseeingeye", "click spr_ruins_magicsand"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [start](const std::string& l) {
      return l.starts_with(start);
    })) << start;
  EXPECT_TRUE(soundPlayed(h, "aud_vid_cameback_mus"));
  EXPECT_TRUE(soundPlayed(h, "aud_vid_lvl2outro_mus"));

  // The same lines through the game binary on the same saved profile reach the same hand-over.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"chapter\": \"level3\""), std::string::npos) << live;
  EXPECT_NE(live.find("\"currentroom\": \"rm_desert\""), std::string::npos) << live;
}

INSTANTIATE_TEST_SUITE_P(Editions, RuinsPlaythrough, ::testing::Values("standard", "collectors"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::test
