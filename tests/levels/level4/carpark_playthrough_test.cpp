// The chapter's playthrough over the car park: from the diary's e-mail read, the person resumes
// the saved game through the main menu's Play at Zediza's desk, whose video leads into the car
// park, and plays on: Zediza's car with the briefcase, the brush and the code, the building
// door's first opening with the necklace, the code on the door and the keypad, the truck's oil
// into the briefcase with its documents, the key and the first emblem, and the glove
// compartment, to the open door into Arthur's study. At every room change on the way the rooms
// must look as a fresh game rebuilds them from the saved profile, and the transcript run by the
// game binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter4.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kDiaryRead = "clk_lvl4readdiary";
constexpr const char* kCarPark = "rm_lvl4parkinglot";
constexpr const char* kEndQuery = "state progress.ext.win_buildingdoor";

// The collector's profile of a player who won the story and began the bonus chapter, as the
// e-mail's read leaves it: the main menu's Play offers both tracks.
void afterTheDiary(Harness& h) {
  bonusBegunThrough(h, kDiaryRead);
}

TEST(CarParkPlaythrough, FromTheDiarysEMailOverTheCarParkToTheStudysDoor) {
  StretchStart s(kChapter4, afterTheDiary, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kCarPark, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kCarPark);
  ASSERT_TRUE(eventDone(h, kDiaryRead));

  ReplayCheck check{kChapter4,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           "collectors"};
  TalkAwareCheck rooms(check, *s.player);
  const auto untilTheDoor = [&rooms](Harness& live) {
    rooms.step(live);
    return kStudysGateOpen.reached(live);
  };
  ASSERT_TRUE(s.player->play(4000, untilTheDoor)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e :
       {"opn_lvl4parkinglot", "get_zedizasbriefcase", "get_archaeologistbrush", "get_buildingcode",
        "opn_buildingdoorfirst", "get_tribalnecklace", "use_buildingcode", "win_buildingdoor",
        "get_engineoil", "use_engineoil", "get_glovecompartmentkey", "get_voyagersemblem1",
        "use_glovecompartmentkey"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The car park, never left on the way, is held against its replay at the stretch's end.
  check.see(h, kCarPark);
  EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), kCarPark), check.checked.end());
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
