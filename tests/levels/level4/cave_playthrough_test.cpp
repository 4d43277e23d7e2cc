// The chapter's playthrough from the desert's rung bells to its end: the person resumes the saved
// game through the main menu's Play in the desert and plays on as the hint leads: into the cave,
// the soul vessel filled from its close-up, the prisoner and the plateau's fallen tree and set on
// the obelisk, the lost souls and their symbol, the disc puzzle and the root mini-HO, the dome and
// the exhibit, the plateau's order exit, the flashback and Zediza's room, the credits and the main
// menu. At every room change on the way, each time one of the cave's zones has gone for good and
// once the exhibit is won, the room must look as a fresh game rebuilds it from the saved profile,
// and the transcript run by the game binary on the same profile ends the same way.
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

constexpr const char* kBellsRung = "use_bell";
constexpr const char* kDesert = "rm_lvl4desert";
constexpr const char* kCave = "rm_cave";
constexpr const char* kEndQuery = "state progress.ext.common";

// The cave's zones: the roots', the dome's and the chimera statue's gates are deleted at their
// end; the obelisk's and the prisoner's stay in the room, switched off.
const std::vector<std::string> kCaveGates = {"gzz_cave_lvl4obelisk", "gzz_cave_roots",
                                             "gzz_cave_prisoner", "gzz_cave_dome",
                                             "gzz_cave_chimerastatue"};

// The collector's profile of a player who won the story and played the bonus chapter through the
// bells that open the cave, the game recorded in the desert where they were rung. The story's
// first achievement showed its page long before, as in a casual game that won the story; the
// chapter's own achievement page has no objects in any stand-in yet.
void afterTheBells(Harness& h) {
  bonusBegunThrough(h, kBellsRung);
  setExtrasTutorialShown(h.pf.profiles.record(), "ach");
  trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", kDesert);
}

// Whether the bonus track records `event` done: read from the saved record, since the menu level
// the run ends in plays no chapter's track.
bool doneOnTheBonusTrack(Harness& h, const char* event) {
  const rt::TablePtr track = progressTrack(h.pf.profiles.record(), "ext");
  return track && track->get(event).get("done").num(0) == 1;
}

// A gate that stays in the room at its zone's end is switched off instead: the checkpoints see
// the cave once it has, as they see it once a deleted gate has gone.
struct GatesOff {
  ReplayCheck& check;
  std::set<std::string> seen{};
  void step(Harness& live) {
    if (roomOnScreen(live.game.ctx()) != kCave || !currentZone(live).empty() || live.locked() ||
        talking(live))
      return;
    for (const auto& gate : kCaveGates)
      if (!seen.count(gate) && live.hp.scene().exists(gate) && !live.props(gate).active) {
        seen.insert(gate);
        SCOPED_TRACE("the zone of " + gate + " switched off for good");
        check.see(live, kCave);
      }
  }
};

// The collector's edition: the standard edition's play choice offers the story's track alone, so
// a saved bonus game is resumed through Play only there.
TEST(CavePlaythrough, FromTheDesertsBellsThroughTheCaveAndTheExhibitToTheMenuAfterTheCredits) {
  StretchStart s(kChapter4, afterTheBells, "collectors");
  Harness& h = *s.h;
  resumeIn(s, kDesert, 300, "ext");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kDesert) << transcriptEnd(*s.player);
  ASSERT_TRUE(eventDone(h, kBellsRung));

  ReplayCheck check{kChapter4,           s.dir.path(), StretchStart::kProfile,
                    StretchStart::kSeed, {},           "collectors"};
  check.see(h, kDesert);
  TalkAwareCheck rooms(check, *s.player);
  Checkpoints points{check, kCave, kCaveGates};
  GatesOff off{check};
  const auto untilTheEnd = [&](Harness& live) {
    rooms.step(live);
    points.zonesClosed(live);
    off.step(live);
    points.onceWon(live, kCave, "win_lvl4exhibit");
    return kStoryEnd.reached(live);
  };
  ASSERT_TRUE(s.player->play(20000, untilTheEnd)) << s.player->stop().text() << "\n"
                                                  << transcriptEnd(*s.player);

  for (const char* e : {"opn_cave", "use_soulvessel3", "win_roots", "win_roots2", "use_keypart",
                        "win_lvl4exhibit", "get_guardianssymbol", "win_orderexit"})
    EXPECT_TRUE(doneOnTheBonusTrack(h, e)) << e;
  // Every zone of the cave has gone on the way, and the cave was held once the exhibit was won.
  for (const auto& gate : kCaveGates)
    EXPECT_TRUE(points.closed.count(gate) || off.seen.count(gate)) << gate;
  EXPECT_TRUE(points.held.count("win_lvl4exhibit"));
  for (const char* room : {kDesert, kCave, "ho_lvl4exhibit", "rm_lvl4plateau", "rm_zedizasroom"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});
  EXPECT_EQ(missingObjectLines(h, kChapter4.level), std::vector<std::string>{});

  // The same lines through the game binary on the same saved profile reach the same end.
  const std::string live = expectBinaryEndsAlike(s, kEndQuery);
  EXPECT_NE(live.find("\"gamewin\": true"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
