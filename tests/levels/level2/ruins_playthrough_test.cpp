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
#include <string_view>

#include "chapter2.h"
#include "shared/common/common.h"
#include "support/game_entry.h"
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

// The guardian's talk is over and his sand waits in his hand.
bool sandOffered(Harness& h) {
  return eventDone(h, "win_ruinsdialog") && roomOnScreen(h.game.ctx()) == kRuins && !talking(h) &&
         idleButHudVideos(h);
}

// The chapter holds the ruins against their replay; Isaac's room after the sand and the map
// scene are the way-back stretch's, which waits for Ridezov's talk to be over.
Chapter ruinsChapter() {
  Chapter c = kChapter2;
  std::erase_if(c.replayChecked, [](const CheckedRoom& r) {
    return std::string_view(r.room) == "rm_isaacsroom" ||
           std::string_view(r.room) == "ho_lvl2onmap";
  });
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
