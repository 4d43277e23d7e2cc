// The chapter's playthrough through Ridezov's study: from the gondola's ride, the person resumes
// the saved game through the main menu's Play in the study and plays it with the trips it needs:
// the opening, the canvas and Ridezov's table with the calendar, the gallery hall for the signet,
// the horn, the solvent, the spray, the fan and the little cube, the pendulum's close-up, the
// lamp tree, the statue, the stained glass, Zediza's three entries with the tablet and the globe,
// the throwing game, the jump video, Ridezov's sentence puzzle and his two items, and back in the
// hall the mosaic, the note and Isaac's key in the locked door. At every room change on the way
// the rooms must look as a fresh game rebuilds them from the saved profile (a room where a
// conversation runs once it is over), and the transcript run by the game binary on the same
// profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kGondola = "clk_ongondola";
constexpr const char* kStudy = "rm_ridezovsstudy";
constexpr const char* kEnd = "use_isaacskey";
constexpr const char* kEndQuery = "state progress.std.use_isaacskey";

// The profile as the gondola's ride leaves it: the chapter's list done up to the gondola, whose
// room change the game records as the study, the room to resume in. Every step before it lies in
// the party, the lounge and the gallery hall, which their stretches play.
void onTheGondola(Harness& h) {
  markListedThrough(h, kGondola);
  h.run("cmn.GotoRoom('" + std::string(kStudy) + "')");
}

TEST(StudyPlaythrough, FromTheGondolaThroughTheStudyToIsaacsDoor) {
  StretchStart s(kChapter2, onTheGondola);
  Harness& h = *s.h;
  resumeIn(s, kStudy);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStudy);
  ASSERT_TRUE(eventDone(h, kGondola));

  ReplayCheck check{kChapter2, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player, kStudy);
  const auto untilIsaacsDoor = [&talks](Harness& live) {
    talks.step(live);
    return atIsaacsDoor(live);
  };
  ASSERT_TRUE(s.player->play(4000, untilIsaacsDoor)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_EQ(roomOnScreen(h.game.ctx()), "rm_galleryhall");

  for (const char* e :
       {"opn_ridezovsstudy", "win_ridezovstable", "win_tree", "win_statue", "win_stainedglass",
        "opn_ridezovsstudyaftermg", "win_zediza5", "win_ridezov2", "get_tabletphoto",
        "get_mosaicpart2", "use_mosaicparts", "clk_readnote3", kEnd})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // Ridezov's items are taken by a press on them, as a person takes them.
  const auto& lines = s.player->transcript();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line == "click spr_ridezovsstudy_tabletphoto" ||
           line == "click spr_ridezovsstudy_mosaicpart2";
  }));
  for (const char* room : {kStudy, "mg_stainedglass", "rm_galleryhall"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
