// The chapter's playthrough through the catacombs: from the plateau's transition video, the
// person resumes the saved game through the main menu's Play in the dark catacombs, brings the
// lighter out, lights the three points and hears Zediza's line, takes the third bell, gives the
// obelisk its egg for the crystal, takes the fourth bell and the wolf skull, completes the
// unusual staff in its close-up, calls up the guardian with the summoning staff and plays the
// encounter's phrases and both scenes to the roots' withdrawal and the open gate to the ruins. At
// every room change on the way the catacombs must look as a fresh game rebuilds them from the
// saved profile, and the transcript run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kTransition = "opn_plateauaftermg";
constexpr const char* kCatacombs = "rm_catacombs";
constexpr const char* kEndQuery = "state progress.std.win_lvl3guard";

// The profile as the plateau's transition video leaves it: the chapter's list done up to it, the
// game recorded in the catacombs it led into.
void afterTheTransition(Harness& h) {
  markListedThrough(h, kTransition);
  trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", kCatacombs);
}

TEST(CatacombsPlaythrough, FromThePlateausTransitionThroughTheDarkAndTheGuardianToTheRuinsGate) {
  StretchStart s(kChapter3, afterTheTransition);
  Harness& h = *s.h;
  resumeIn(s, kCatacombs);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kCatacombs);
  ASSERT_TRUE(eventDone(h, kTransition));

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  check.see(h, kCatacombs);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(4000, kRuinsGateOpen.reached)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e :
       {"opn_catacombs", "use_oldlighter2", "clk_oldlighter21", "clk_oldlighter22",
        "clk_oldlighter23", "get_jinglebell3", "use_lvl3fossilizedegg", "get_shiningcrystal",
        "get_jinglebell4", "get_wolfskull", "get_summonstaff", "use_summonstaff", "win_lvl3guard"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // Zediza's line and the guardian's phrases are heard, each once.
  for (const char* voice : {"aud_3lvl_zediza_4_voc", "aud_3lvl_guard_1_voc", "aud_3lvl_guard_2_voc",
                            "aud_3lvl_guard_3_voc", "aud_3lvl_guard_4_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), kCatacombs), check.checked.end());
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
