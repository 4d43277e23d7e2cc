// The chapter's playthrough in the subway: On the map's win has just carried the player down from
// the near gallery. The hint-following player lives through the scare and Zediza's conversation,
// gives her the bracelet and takes the textbook, works the zones, goes back to the near gallery
// for the diadem, the brush and the power, to the alley for the fuel and to the car park for the
// serial number, repairs the old carriage and solves its panel until the carriage has left and
// the way to the guards' room is open. At every room change on the way the checked rooms must
// look as a fresh game rebuilds them from the saved profile, and the transcript run by the game
// binary on the same profile ends the same way.
#include <gtest/gtest.h>

#include <algorithm>

#include "chapter1.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kMapWon = "win_onmap";
constexpr const char* kSubway = "rm_subway";
constexpr const char* kEnd = "win_oldcarriage";
constexpr const char* kGuardsRoomGate = "grm_subway_guardsroom";
constexpr int kSettleSteps = 300;
constexpr int kMaxSteps = 1200;

// The profile as On the map's win leaves it: the chapter's list done up to the win and the
// subway, where the win sends the player, as the room to resume in, before its first entry.
void mapWon(Harness& h) {
  markListedThrough(h, kMapWon);
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", kSubway);
}

// The old carriage has left: the subway on screen, its way to the guards' room open.
bool departed(Harness& h) {
  return eventDone(h, kEnd) && roomOnScreen(h.game.ctx()) == kSubway && !h.locked() &&
         h.props(kGuardsRoomGate).opacity == 1 && h.props(kGuardsRoomGate).input;
}

TEST(SubwayPlaythrough, FromTheFirstEntryThroughTheZonesToTheOldCarriagesDeparture) {
  StretchStart s(kChapter1, mapWon);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  WrongUses wrong;
  wrong.watch(h);
  // The first entry plays the scare and leads into Zediza's conversation.
  for (int i = 0; i < kSettleSteps && !talking(h); ++i) s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kSubway);
  ASSERT_TRUE(talking(h));

  ReplayCheck check{kChapter1, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  TalkAwareCheck talks(check, *s.player, kSubway);
  ASSERT_TRUE(s.player->play(kMaxSteps,
                             [&talks](Harness& live) {
                               talks.step(live);
                               return departed(live);
                             }))
      << s.player->stop().text() << "\n"
      << transcriptEnd(*s.player);
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  EXPECT_EQ(h.props(kGuardsRoomGate).opacity, 1);
  EXPECT_TRUE(h.props(kGuardsRoomGate).input);
  // What the game offers next lies beyond the open gate.
  EXPECT_NE(s.player->stop().hint.find("(rm_guardsroom)"), std::string::npos)
      << s.player->stop().hint;

  for (const char* e :
       {"opn_subway", "use_zedizasbracelet", "get_historytextbook", "clk_poweron", "use_token",
        "use_shoe", "get_bulb", "use_bulb", "get_serialnumber", "clk_takeoutbox",
        "get_ancientdiadem", "get_enginepart", "use_fuel", "use_enginepart", kEnd})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // Zediza's conversations were continued to their ends, not skipped: the sequel's last phrase
  // spoke, and the strip's skip was never pressed.
  EXPECT_TRUE(soundPlayed(h, "aud_1lvl_zediza_6_voc"));
  const auto& lines = s.player->transcript();
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("spr_character_dialog_skip") != std::string::npos;
  }));
  // Each talk and the departure said what comes next.
  for (const char* text : {"subway_open", "subway_after_dialog", "oldcarriage_after_win"})
    EXPECT_TRUE(shownText(h, text)) << text;
  EXPECT_FALSE(skippedPuzzle(h, kEnd));
  EXPECT_EQ(wrong.take(), 0);
  EXPECT_EQ(playthroughFaults(h), Strings{});
  // The carriage's departure as a fresh game rebuilds it.
  check.see(h, kSubway);
  EXPECT_EQ(check.unchecked({kSubway, "rm_neargallery"}), Strings{});

  const std::string live = expectBinaryEndsAlike(s, std::string("state progress.std.") + kEnd);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
