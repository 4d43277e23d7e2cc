// The chapter's playthrough over the ruins' first visit: from the catacomb guardian's win, the
// person resumes the saved game through the main menu's Play in the ruins and plays on: the
// arrival, the guardian's conversation and the first hint part, the pedestal lit and its search,
// the bracelet, the magic globe in the guardian statue and its scroll, the second hint part and
// the first mage seal, up to where the story goes back into the catacombs. The ruins must then
// look as a fresh game rebuilds them from the saved profile, and the
// transcript run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kGuardWon = "win_lvl3guard";
constexpr const char* kRuins = "rm_lvl3ruins";
constexpr const char* kEndQuery = "state progress.std.get_mageseal1";

// The profile as the catacomb guardian's win leaves it: the chapter's list done up to that win.
// The game resumes in the ruins themselves, the stretch's first room.
void afterTheGuardian(Harness& h) {
  markListedThrough(h, kGuardWon);
  trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", kRuins);
}

TEST(RuinsPlaythrough, FromTheCatacombGuardiansWinOverTheRuinsToTheFirstMageSeal) {
  StretchStart s(kChapter3, afterTheGuardian);
  Harness& h = *s.h;
  resumeIn(s, kRuins);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kRuins);

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player);
  const auto untilTheSeal = [&talks](Harness& live) {
    talks.step(live);
    return eventDone(live, "get_mageseal1");
  };
  ASSERT_TRUE(s.player->play(3000, untilTheSeal)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_lvl3ruins", "clk_lvl3ruinsfirst", "get_hintpart1", "opn_pedestalfirst",
                        "use_oldlighter3", "win_pedestal", "get_antiquebracelet", "use_magicglobe",
                        "get_scroll", "get_hintpart2"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The guardian's lines are continued on their strip, not skipped.
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  for (const char* voice :
       {"aud_3lvl_guardian_2_voc", "aud_3lvl_rick_3_voc", "aud_3lvl_guardian_3_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});
  // The ruins as played are the ruins a fresh game rebuilds from the saved profile.
  EXPECT_EQ(
      check.differences(h, kRuins,
                        {"zz_pedestal", "zz_guardianstatue", "zz_magestatue", "zz_warriorstatue"}),
      std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

// Back from the catacombs, the stone sword in the warrior statue's hand, resumed in the ruins:
// the third hint part and the crown, the hint parts on
// the pedestal and its cover, and the door scene through Zediza's note and both stages of its
// search to its doors.
void afterTheStoneSword(Harness& h) {
  markListedThrough(h, "use_stonesword");
  trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", kRuins);
}

TEST(RuinsPlaythrough, FromTheStoneSwordOverTheCoverAndTheDoorScene) {
  StretchStart s(kChapter3, afterTheStoneSword);
  Harness& h = *s.h;
  resumeIn(s, kRuins);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kRuins);

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player);
  // The play ends at the door stage; the stretch below goes on through the doors.
  const auto untilTheDoors = [&talks](Harness& live) {
    talks.step(live);
    auto track = currentTrack(live.pf.profiles.record());
    return track && rt::getPath(rt::Value(track), {"win_doors", "stage"}).get(1).num(0) >= 3;
  };
  ASSERT_TRUE(s.player->play(4000, untilTheDoors)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"get_hintpart3", "get_crown", "use_hintpart", "win_pedestal2", "opn_doors",
                        "clk_zedizanotes"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), "ho_doors"), check.checked.end());
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  expectBinaryEndsAlike(s, "state progress.std.win_doors");
}

// The whole stretch through the ruins and the sanctuary: from the catacomb guardian's win,
// resumed in the catacombs by Play, through the open gate into the ruins, the pedestal and the
// statues, the returns to the catacombs, the travel notes, the cover, the door scene, the
// sanctuary with the amulet charging, the fountain, the crossbow and the trap, up to the altar's
// two uses, whose second leaves for the ritual.
void atTheRuinsGate(Harness& h) {
  markListedThrough(h, kGuardWon);
  trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", "rm_catacombs");
}

TEST(RuinsPlaythrough, FromTheCatacombsGateOverTheRuinsAndTheSanctuaryToTheAltar) {
  StretchStart s(kChapter3, atTheRuinsGate);
  Harness& h = *s.h;
  resumeIn(s, "rm_catacombs");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_catacombs");

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player);
  const auto untilTheRitual = [&talks](Harness& live) {
    talks.step(live);
    return kRitualEntered.reached(live);
  };
  ASSERT_TRUE(s.player->play(6000, untilTheRitual)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"win_pedestal", "win_travelnotes", "win_pedestal2", "win_doors",
                        "opn_sanctuary", "win_amuletcharging", "use_crownfire", "clk_trapfirst",
                        "use_loadedcrossbow", "get_darkwaterjug", "use_guardiansamulet"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  for (const char* voice : {"aud_3lvl_zediza_5_voc", "aud_3lvl_zediza_6_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  for (const char* room : {kRuins, "rm_catacombs", "ho_travelnotes", "mg_amuletcharging",
                           "ho_doors", "rm_sanctuary", "mg_lvl3ritual"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, "state progress.std.use_darkwaterjug");
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
