// The chapter's last stretch, from the end of Ritual to the hand-over to chapter 2: the
// hint-following player takes the activated magic ball from the subway to Arthur's study, sits
// through the memories and Arthur's second dialogue, takes the mysterious mirror he hands over,
// goes back to the subway, sets the mirror on the ritual place and watches the outro to its end,
// after which the game asks for chapter 2. At every room change on the way the checked rooms must
// look as a fresh game rebuilds them from the saved profile, and the transcript run by the game
// binary on the same profile ends in the same hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter1.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kRitualWon = "win_ritual";
constexpr const char* kStart = "rm_subway";
constexpr const char* kStudy = "rm_arthursstudy";
constexpr const char* kEndQuery = "state progress.std.common";

// The profile as the end of Ritual leaves it: the chapter's list done up to the win, the person
// back in the subway, which the game itself records as the room to resume in.
void ritualWon(Harness& h) {
  markListedThrough(h, kRitualWon);
  h.run("cmn.GotoRoom('" + std::string(kStart) + "')");
}

// The listed events not done.
Strings undone(Harness& h) {
  Strings out;
  for (const auto& e : listedEvents(h))
    if (!eventDone(h, e)) out.push_back(e);
  return out;
}

// In either edition; the collector's has the collectables, the morphs and the strategy guide too.
class EndingPlaythrough : public ::testing::TestWithParam<const char*> {};

TEST_P(EndingPlaythrough, FromRitualsEndThroughArthursMirrorToTheHandOverToChapterTwo) {
  StretchStart s(kChapter1, ritualWon, GetParam());
  Harness& h = *s.h;
  resumeIn(s, kStart);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStart);
  // What is left of the list is the stretch's own: the ball, the mirror's take and its use.
  const Strings stretch = {"use_activatedmagicball", "get_mysteriousmirror",
                           "use_mysteriousmirror"};
  ASSERT_EQ(undone(h), stretch);

  ReplayCheck check{kChapter1,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           s.edition};
  check.see(h, kStart);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  // The mirror taken, the study stands as a fresh game rebuilds it, though the player leaves it
  // before its next room change.
  const auto mirrorTaken = [](Harness& live) {
    return eventDone(live, "get_mysteriousmirror") && roomOnScreen(live.game.ctx()) == kStudy &&
           idleButHudVideos(live);
  };
  ASSERT_TRUE(s.player->play(200, mirrorTaken)) << s.player->stop().text();
  check.see(h, kStudy);
  ASSERT_TRUE(s.player->play(200, kChapterHandOver.reached)) << s.player->stop().text();
  ASSERT_TRUE(kChapterHandOver.reached(h)) << s.player->stop().text();
  EXPECT_EQ(playthroughFaults(h), Strings{});
  EXPECT_FALSE(h.locked());
  // The hand-over has put the chapter's list and its events away: the saved record says it.
  for (const auto& e : stretch)
    EXPECT_EQ(rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", e, "done"}),
              rt::Value(1))
        << e;

  const auto& lines = s.player->transcript();
  for (const char* drag : {"drag inv_activatedmagicball obj_arthursstudy_use_activatedmagicball",
                           "drag inv_mysteriousmirror obj_placeforritual_use_mysteriousmirror"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), drag), lines.end()) << drag;
  // The outro was played and let run to its end.
  const auto sounds = h.soundsPlayed();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
    return s.find("aud_vid_lvl1outro_mus") != std::string::npos;
  }));
  // Nothing the player said after the way into the saved game skipped a video.
  EXPECT_TRUE(std::none_of(
      lines.begin() + static_cast<std::ptrdiff_t>(kIntoTheSavedGame.size()), lines.end(),
      [](const std::string& l) { return l.find("skip") != std::string::npos; }));
  // One trip to the study and back; the study is held against its replay once more after the
  // mirror's take.
  EXPECT_EQ(check.checked, (Strings{kStart, kStudy, kStudy, kStart}));

  // The same lines through the game binary on the same saved profile reach the same hand-over.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"chapter\": \"level2\""), std::string::npos) << live;
  EXPECT_TRUE(live.find("\"currentroom\": \"rm_subway2\"") != std::string::npos ||
              live.find("\"currentroom\": \"mg_helping\"") != std::string::npos)
      << live;
}

INSTANTIATE_TEST_SUITE_P(Editions, EndingPlaythrough, ::testing::Values("standard", "collectors"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::test
