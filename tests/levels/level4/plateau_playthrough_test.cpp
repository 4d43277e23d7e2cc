// The chapter's playthrough from the game on the edge over the plateau back to the desert's bells:
// the person resumes the saved game through the main menu's Play on the plateau and plays on as
// the hint leads: the wood piece's card, the fallen tree with the hatchet, the order exit's
// lianas, the pit with the branches, the liana and the sand, the cut scene "gotcaught" and Rick's
// bag, then the desert's wreckage, circle of stones and the five bells, which open the cave's
// gate. At every room change on the way, each time one of the plateau's zones closes for good and
// once Rick's bag is won, the room must look as a fresh game rebuilds it from the saved profile,
// and the transcript run by the game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chapter4.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_play.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kEdgeWon = "win_onedge";
constexpr const char* kPlateau = "rm_lvl4plateau";
constexpr const char* kEndQuery = "state progress.ext.use_bell";

// The plateau's zones: the pit's closes with the sand; the others wait for what the cave brings.
const std::vector<std::string> kPlateauGates = {"gzz_lvl4plateau_pit", "gzz_lvl4plateau_fallentree",
                                                "gzz_lvl4plateau_skulls",
                                                "gzz_lvl4plateau_orderexit"};

// The collector's profile of a player who won the story and played the bonus chapter through the
// game on the edge, the game recorded on the plateau it leads onto.
void afterTheEdge(Harness& h) {
  bonusBegunThrough(h, kEdgeWon);
  trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", kPlateau);
}

// The collector's edition: the standard edition's play choice offers the story's track alone, so
// a saved bonus game is resumed through Play only there.
TEST(PlateauPlaythrough, FromTheGameOnTheEdgeOverThePlateauAndRicksBagToTheCavesGate) {
  StretchStart s(kChapter4, afterTheEdge, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kPlateau, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kPlateau) << transcriptEnd(*s.player);
  ASSERT_TRUE(eventDone(h, kEdgeWon));

  ReplayCheck check{kChapter4,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           "collectors"};
  check.see(h, kPlateau);
  TalkAwareCheck rooms(check, *s.player);
  Checkpoints points{check, kPlateau, kPlateauGates};
  const auto untilTheCave = [&](Harness& live) {
    rooms.step(live);
    points.zonesClosed(live);
    points.onceWon(live, kPlateau, "win_ricksbag");
    return kAtTheCavesGate.reached(live);
  };
  ASSERT_TRUE(s.player->play(8000, untilTheCave)) << s.player->stop().text() << "\n"
                                                  << transcriptEnd(*s.player);
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  // The report names the cave as where the story goes on.
  EXPECT_NE(s.player->stop().text().find("rm_cave"), std::string::npos) << s.player->stop().text();

  for (const char* e : {"opn_lvl4plateau", "use_hatchet1", "use_branches", "use_liana",
                        "use_lvl4sand", "opn_lvl4plateauafterpit", "win_ricksbag", "use_bell"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The pit has closed for good on the way and was held then, and so was the plateau after Rick's
  // bag; the other zones wait for the cave.
  EXPECT_TRUE(points.closed.count("gzz_lvl4plateau_pit"));
  EXPECT_TRUE(points.held.count("win_ricksbag"));
  for (const char* room : {kPlateau, "ho_ricksbag", "rm_lvl4desert"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
