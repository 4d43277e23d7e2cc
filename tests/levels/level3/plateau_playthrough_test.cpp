// The chapter's playthrough over the plateau: from the trap scene's win, the person resumes the
// saved game through the main menu's Play in the desert and plays on with the trips it needs:
// the take-over, the second Maya symbol and the snake scales, the waggon's case, the thicket's
// stone with the scroll and the first bell, the first conversation, the code and the bag lock,
// the plate, the globe with the second bell, the activation and the second conversation, the
// exhaust pipe, the cactus juice, the lighter and the paint, and the two uses on the debris that
// open the way into the deactivation minigame. At every room change on the way the rooms must
// look as a fresh game rebuilds them from the saved profile (a room where a conversation runs
// once it is over), and the transcript run by the game binary on the same profile ends the same
// way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter3.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kTrapWon = "win_intrap";
constexpr const char* kPlateau = "rm_plateau";
constexpr const char* kEndQuery = "state progress.std.use_lvl3activatedglobe";

// The profile as the trap scene's win leaves it, resumed in the desert: the chapter's list done
// up to that win. The scene itself and the minigame the debris opens are not built yet.
void afterTheTrap(Harness& h) {
  markListedThrough(h, kTrapWon);
}

bool atTheMinigamesGate(Harness& h) {
  return eventDone(h, "use_magicpaint") && eventDone(h, "use_lvl3activatedglobe");
}

TEST(PlateauPlaythrough, FromTheTrapScenesWinOverThePlateauToTheDeactivationsGate) {
  StretchStart s(kChapter3, afterTheTrap);
  Harness& h = *s.h;
  resumeIn(s, "rm_desert");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_desert");
  ASSERT_TRUE(eventDone(h, kTrapWon));

  ReplayCheck check{kChapter3, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player);
  const auto untilTheGate = [&talks](Harness& live) {
    talks.step(live);
    return atTheMinigamesGate(live);
  };
  ASSERT_TRUE(s.player->play(4000, untilTheGate)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e :
       {"opn_plateauafterho", "get_mayasymbol2", "get_snakescales", "use_mayasymbol2",
        "get_ancientscroll", "use_ancientscroll", "get_bagcode", "use_bagcode", "win_zedizasstuff",
        "clk_moveawayplate", "get_jinglebell2", "get_lvl3activatedglobe", "get_magicpaint"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The conversations are continued on their strip, their voiced lines heard, not skipped.
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  for (const char* voice : {"aud_3lvl_zediza_2_voc", "aud_3lvl_zediza_3_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  for (const char* room : {"rm_desert", kPlateau})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
