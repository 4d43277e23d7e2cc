// The chapter's playthrough through Arthur's lab: from the pass used on the study's lab door, the
// person resumes the saved game through the main menu's Play in the study and plays on as the
// hint leads: Darina's first conversation continued on the strip and the key she holds out, the
// sticker case, the travelling bag and the truck, the gramophone and its recording, the notes'
// card and the artifact list, the lab's locker, table and dating machine, the second
// conversation and the wait, and the observation, whose flashback leads into the ruins. At every
// room change on the way (a room where a conversation runs once it is over), each time one of the
// lab's zones closes for good and once the recording is won, the room must look as a fresh game
// rebuilds it from the saved profile, and the transcript run by the game binary on the same
// profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chapter4.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kPassUsed = "use_arthurspass";
constexpr const char* kStudy = "rm_lvl4arthursstudy";
constexpr const char* kLab = "rm_arthurslab";
constexpr const char* kRecording = "mg_recording";
constexpr const char* kEndQuery = "state progress.ext.win_observation";

// The gates of the lab's zones that close with the lab settled after them: each goes only with
// the last step the story needs there. The machine's closes into the second conversation, which
// leads out of the lab.
const std::vector<std::string> kLabGates = {"gzz_arthurslab_labtable",
                                            "gzz_arthurslab_lockerwithchemicals"};

// The collector's profile of a player who won the story and played the bonus chapter to the pass
// used on the lab door, the game recorded in the study.
void afterThePass(Harness& h) {
  bonusBegunThrough(h, kPassUsed);
  trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", kStudy);
}

TEST(LabPlaythrough, FromThePassOnTheLabDoorThroughTheLabAndTheObservationIntoTheRuins) {
  StretchStart s(kChapter4, afterThePass, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kStudy, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStudy);
  ASSERT_TRUE(eventDone(h, kPassUsed));

  ReplayCheck check{kChapter4,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           "collectors"};
  check.see(h, kStudy);
  TalkAwareCheck rooms(check, *s.player);
  Checkpoints points{check, kLab, kLabGates};
  const auto untilTheRuins = [&](Harness& live) {
    rooms.step(live);
    points.zonesClosed(live);
    points.onceWon(live, kRecording, "win_recording");
    return kInTheRuins.reached(live);
  };
  ASSERT_TRUE(s.player->play(6000, untilTheRuins)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_arthurslab", "get_machinekey", "win_recording", "get_lvl4arthursnotes",
                        "get_pitchfork", "get_listofchemicals", "win_lockerwithchemicals",
                        "win_labtable", "win_radioactivitydatingmachine", "opn_arthurslabdlg",
                        "opn_observation", "win_observation"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // Both conversations were heard, not skipped: each phrase's voice played.
  for (const char* voice : {"aud_4lvl_arthur_1_voc", "aud_4lvl_darina_1_voc",
                            "aud_4lvl_arthur_3_voc", "aud_4lvl_darina_2_voc"})
    EXPECT_TRUE(soundPlayed(h, voice)) << voice;
  EXPECT_EQ(points.closed, std::set<std::string>(kLabGates.begin(), kLabGates.end()));
  EXPECT_TRUE(points.held.count("win_recording"));
  for (const char* room : {kLab, kRecording, "ho_observation"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room << " never held against its replay";
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
