// The chapter's playthrough from the observation's win over the ruins and the desert onto the
// plateau: the person resumes the saved game through the main menu's Play in the ruins and plays
// on as the hint leads: the first entry, the figurines, the bas-relief, the fountain, the trap
// floor and its vision, pass-the-trap and its eye, the guardian's conversation, the sand and the
// map in the car, then the desert's takes, the old backpack's card, the runes and the levitation
// stone, and the game on the edge, whose win leads onto the plateau. At every room change on the
// way and each time one of the zones closes for good, the room must look as a fresh game rebuilds
// it from the saved profile, and the transcript run by the game binary on the same profile ends
// the same way.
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

constexpr const char* kObservationWon = "win_observation";
constexpr const char* kRuins = "rm_lvl4ruins";
constexpr const char* kDesert = "rm_lvl4desert";
constexpr const char* kPlateau = "rm_lvl4plateau";
constexpr const char* kEndQuery = "state progress.ext.win_onedge";

// The zones' gates of the two rooms: each goes only with the last step the story needs there.
// The wreckage, the circle of stones and the stone debris wait for what the plateau brings.
const std::vector<std::pair<const char*, const char*>> kGates = {
    {kRuins, "gzz_lvl4ruins_lvl4basrelief"}, {kRuins, "gzz_lvl4ruins_lvl4trap"},
    {kRuins, "gzz_lvl4ruins_lvl4fountain"},  {kDesert, "gzz_lvl4desert_lvl4wreckage"},
    {kDesert, "gzz_lvl4desert_precipice"},   {kDesert, "gzz_lvl4desert_circleofstones"},
    {kDesert, "gzz_lvl4desert_stonedebris"},
};

// The collector's profile of a player who won the story and played the bonus
// chapter through the observation, the game recorded in the ruins it leads into.
void afterTheObservation(Harness& h) {
  bonusBegunThrough(h, kObservationWon);
  trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", kRuins);
}

// The game on the edge won, its way on taken, and nothing under way: the plateau on screen after
// its first entry.
bool onThePlateau(Harness& h) {
  return eventDone(h, "win_onedge") && eventDone(h, "opn_lvl4plateau") && !h.locked() &&
         roomOnScreen(h.game.ctx()) == kPlateau;
}

// The chapter holds the stretch's rooms and games against their replay as well; the desert's
// eagle flies after pauses drawn at random, which a fresh game draws anew.
Chapter stretchChapter() {
  Chapter c = kChapter4;
  c.replayChecked.push_back({kRuins, {"zz_lvl4basrelief", "zz_lvl4trap", "zz_lvl4fountain"}});
  c.replayChecked.push_back({"mg_passtrap", {}});
  c.replayChecked.push_back(
      {kDesert, {"zz_lvl4wreckage", "zz_precipice", "zz_circleofstones", "zz_stonedebris"}});
  c.replayChecked.push_back({"mg_onedge", {}});
  c.replayChecked.push_back({kPlateau, {"zz_pit", "zz_fallentree", "zz_skulls", "zz_orderexit"}});
  for (const char* morph : {"spr_bonus_23_*", "spr_bonus_24_*", "spr_bonus_25_*"})
    c.replayLeftOut.push_back(
        {morph, true,
         "the morph object's two pictures cross-fade on a cycle started at every entry: where in "
         "it they stand is left out"});
  for (const char* eagle : {"anm_lvl4desert_eagle", "tmr_lvl4desert_timer_eagle"})
    c.replayLeftOut.push_back(
        {eagle, true, "the eagle's pauses are drawn at random in each game that runs the desert"});
  return c;
}

// The collector's edition: the standard edition's play choice offers the story's track alone, so
// a saved bonus game is resumed through Play only there.
TEST(RuinsPlaythrough, FromTheObservationsWinOverTheRuinsAndTheDesertOntoThePlateau) {
  const Chapter chapter = stretchChapter();
  StretchStart s(chapter, afterTheObservation, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kRuins, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kRuins) << transcriptEnd(*s.player);
  ASSERT_TRUE(eventDone(h, kObservationWon));

  ReplayCheck check{chapter, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed,
                    {},      s.edition};
  check.see(h, kRuins);
  TalkAwareCheck rooms(check, *s.player);
  std::set<std::string> closed;
  const auto untilThePlateau = [&](Harness& live) {
    rooms.step(live);
    const std::string room = roomOnScreen(live.game.ctx());
    if (currentZone(live).empty() && !live.locked())
      for (const auto& [owner, gate] : kGates)
        if (room == owner && !closed.count(gate) && !live.hp.scene().exists(gate)) {
          closed.insert(gate);
          SCOPED_TRACE(std::string("the zone of ") + gate + " closed for good");
          check.see(live, room);
        }
    return onThePlateau(live);
  };
  ASSERT_TRUE(s.player->play(8000, untilThePlateau)) << s.player->stop().text() << "\n"
                                                     << transcriptEnd(*s.player);
  EXPECT_EQ(s.player->stop().why, "stopped where asked");
  // The report names the plateau as where the story goes on.
  EXPECT_NE(s.player->stop().text().find("(rm_lvl4plateau)"), std::string::npos)
      << s.player->stop().text();

  for (const char* e : {"opn_lvl4ruins", "clk_trapfirst", "win_passtrap", "get_lvl4allseeingeye",
                        "use_lvl4allseeingeye", "get_lvl4magicsand", "clk_unfoldmap",
                        "use_lvl4magicsand", "opn_lvl4desert", "get_oldbackpack", "use_airrune",
                        "use_levitationstone", "win_onedge", "opn_lvl4plateau"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The ruins' zones and the precipice have closed for good on the way and were held then.
  EXPECT_EQ(closed,
            (std::set<std::string>{"gzz_lvl4ruins_lvl4basrelief", "gzz_lvl4ruins_lvl4trap",
                                   "gzz_lvl4ruins_lvl4fountain", "gzz_lvl4desert_precipice"}));
  for (const char* room : {kRuins, "mg_passtrap", kDesert, "mg_onedge", kPlateau})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  // The guardian's lines are continued on their strip, not skipped.
  const auto& lines = s.player->transcript();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "click spr_character_dialog_skip"), 0);
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
