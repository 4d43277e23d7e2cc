// The chapter's playthrough over the plateau: from the dagger's video, the person resumes the
// saved game through the main menu's Play in the desert, goes up to the plateau and plays its
// first entry with the trap video, the trap scene, the take-over, and the trips it needs: the
// second Maya symbol and the snake scales, the waggon's case, the thicket's stone with the scroll
// and the first bell, the first conversation, the code and the bag lock, the plate, the globe
// with the second bell, the activation and the second conversation, the exhaust pipe, the cactus
// juice, the lighter and the paint, the two uses on the debris, the deactivation minigame and its
// magic globe, and the transition video that takes the player on to the catacombs. At every room
// change on the way the rooms, the scene and the minigame must look as a fresh game rebuilds them
// from the saved profile (a room where a conversation runs once it is over), and the transcript
// run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kDagger = "clk_ritualdagger";
constexpr const char* kPlateau = "rm_plateau";
constexpr const char* kEndQuery = "state progress.std.opn_plateauaftermg";

// The profile as the dagger's video leaves it, resumed in the desert before the plateau's gate:
// the chapter's list done up to the dagger.
void afterTheDagger(Harness& h) {
  markListedThrough(h, kDagger);
}

TEST(PlateauPlaythrough, FromTheDaggerOverThePlateauTheTrapAndTheDeactivationToTheCatacombs) {
  StretchStart s(kChapter3, afterTheDagger);
  Harness& h = *s.h;
  resumeIn(s, "rm_desert");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_desert");
  ASSERT_TRUE(eventDone(h, kDagger));
  ASSERT_FALSE(eventDone(h, "opn_plateau"));

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player);
  const auto untilTheCatacombs = [&talks](Harness& live) {
    talks.step(live);
    return kPlateauLeft.reached(live);
  };
  ASSERT_TRUE(s.player->play(6000, untilTheCatacombs)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_plateau",        "use_lvl3ridezovsbag", "win_intrap",
                        "opn_plateauafterho", "get_mayasymbol2",     "get_snakescales",
                        "use_mayasymbol2",    "get_ancientscroll",   "use_ancientscroll",
                        "get_bagcode",        "use_bagcode",         "win_zedizasstuff",
                        "clk_moveawayplate",  "get_jinglebell2",     "get_lvl3activatedglobe",
                        "get_magicpaint",     "use_magicpaint",      "use_lvl3activatedglobe",
                        "win_deactivation",   "get_magicglobe",      "opn_plateauaftermg"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The conversations are continued on their strip, their voiced lines heard, not skipped.
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  for (const char* voice : {"aud_3lvl_zediza_2_voc", "aud_3lvl_zediza_3_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  for (const char* room : {"rm_desert", kPlateau, "ho_intrap", "mg_deactivation"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
