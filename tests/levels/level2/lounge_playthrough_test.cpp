// The chapter's playthrough through the lounge: from the party with the crowd at the stage, the
// person resumes the saved game through the main menu's Play in the party room, goes through its
// gate into the lounge and plays it: Zediza's lines, Ridezov's card, the booth's gum, card,
// handle and prediction card, the gamepad into the video game and its win, Ridezov's pocket,
// and back in the party the service door's keypad, to the gallery hall's gate. At every room
// change on the way the lounge, its zones, the video game and the party must look as a fresh
// game rebuilds them from the saved profile, and the transcript run by the game binary on the
// same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter2.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kParty = "rm_party";
constexpr const char* kStart = "opn_partyafterplatform";
constexpr const char* kEndQuery = "state progress.std.win_servicedoor";

// The profile this stretch starts from: the chapter's list done up to the crowd's walk to the
// stage, which the party's stretch plays, and the party as the room to resume in.
void crowdAtTheStage(Harness& h) {
  markListedThrough(h, kStart);
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", kParty);
}

// The service door's keypad is won and the gate to the gallery hall takes input.
bool atTheGalleryHallsGate(Harness& h) {
  return roomOnScreen(h.game.ctx()) == kParty && eventDone(h, "win_servicedoor") &&
         h.hp.scene().exists("grm_party_galleryhall") && h.props("grm_party_galleryhall").input;
}

TEST(LoungePlaythrough, FromTheCrowdAtTheStageThroughTheLoungeAndItsGameToTheGalleryHallsGate) {
  StretchStart s(kChapter2, crowdAtTheStage);
  Harness& h = *s.h;
  resumeIn(s, kParty);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kParty);
  ASSERT_FALSE(eventDone(h, "opn_lounge"));

  ReplayCheck check{kChapter2, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(3000, atTheGalleryHallsGate)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  for (const char* e :
       {"opn_lounge", "get_fortunetellerboothcard", "clk_pullhandle", "get_predictioncard",
        "clk_takegamepad", "win_videogame", "get_lvl2accesscard", "get_tiepin", "win_servicedoor"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The handle is pulled before the card it prints is taken.
  const auto& lines = s.player->transcript();
  const auto at = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line);
  };
  EXPECT_NE(at("click obj_fortunetellerbooth_clk_pullhandle"), lines.end());
  EXPECT_LT(at("click obj_fortunetellerbooth_clk_pullhandle"),
            at("click spr_fortunetellerbooth_predictioncard"));
  for (const char* room : {"rm_lounge", "mg_videogame", kParty})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
