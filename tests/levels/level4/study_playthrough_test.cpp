// The chapter's playthrough through Arthur's study: from the car park played to its open door,
// the person resumes the saved game through the main menu's Play in the study and plays on as the
// hint leads: the table, the lockers, the fed fish and its pass, the lab door, the skeletons, the
// truck opened with the hammer, the sticker case and the travelling bag's knife, the mask mended,
// the table's search and scroll, the antique box, until what the story needs next lies in
// Arthur's lab. At every room change on the way, each time one of the study's zones closes for
// good and after the travelling bag's win, the room must look as a fresh game rebuilds it from
// the saved profile, and the transcript run by the game binary on the same profile ends the same
// way.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chapter4.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_play.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kCarParkDone = "use_glovecompartmentkey";
constexpr const char* kStudy = "rm_lvl4arthursstudy";
constexpr const char* kCarPark = "rm_lvl4parkinglot";
constexpr const char* kEndQuery = "state progress.ext.use_arthurspass";

// The gates of the study's zones: each goes only with the last step the story needs there.
const std::vector<std::string> kStudyGates = {
    "gzz_lvl4arthursstudy_tablewithartifacts", "gzz_lvl4arthursstudy_labdoor",
    "gzz_lvl4arthursstudy_lockers", "gzz_lvl4arthursstudy_skeletons"};

// The collector's profile of a player who won the story and played the bonus chapter's car park
// to its open door, the game recorded in the study it leads into.
void afterTheCarPark(Harness& h) {
  bonusBegunThrough(h, kCarParkDone);
  trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", kStudy);
}

TEST(StudyPlaythrough, FromTheCarParksDoorThroughTheStudyToTheStepsInTheLab) {
  StretchStart s(kChapter4, afterTheCarPark, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kStudy, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kStudy);
  ASSERT_TRUE(eventDone(h, kCarParkDone));
  ASSERT_TRUE(eventDone(h, "opn_lvl4arthursstudy"));

  ReplayCheck check{kChapter4,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           "collectors"};
  check.see(h, kStudy);
  TalkAwareCheck rooms(check, *s.player);
  Checkpoints points{check, kStudy, kStudyGates};
  const auto untilTheLab = [&](Harness& live) {
    rooms.step(live);
    points.zonesClosed(live);
    points.onceWon(live, kCarPark, "win_intravelingbag");
    return kLabNext.reached(live);
  };
  ASSERT_TRUE(s.player->play(4000, untilTheLab)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e : {"opn_lvl4arthursstudy", "get_lifestone", "get_antiquebox",
                        "use_archaeologistbrush", "get_hammer", "get_fishfood", "use_fishfood",
                        "get_arthurspass", "get_voyagersemblem2", "use_arthurspass"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The lab door's zone has closed for good on the way and was held then; the lab's gate opens.
  EXPECT_TRUE(points.closed.count("gzz_lvl4arthursstudy_labdoor"));
  EXPECT_TRUE(points.held.count("win_intravelingbag"));
  EXPECT_TRUE(h.props("grm_lvl4arthursstudy_arthurslab").input);
  EXPECT_GE(std::count(check.checked.begin(), check.checked.end(), kStudy),
            static_cast<long>(points.closed.size()) + 1);
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
