// Chapter 1's puzzles solved through the solver registry as a player meets them again: each
// puzzle played part of the way, the game saved and left, and a fresh game with a fresh player
// resumed on the saved board, which its solver takes on from there to the win.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chapter1.h"
#include "platform/headless/profiles.h"
#include "shared/common/common.h"
#include "shared/room.h"
#include "shared/solvers.h"
#include "support/live_replay.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

bool done(Harness& h, const std::string& event) {
  const auto entry = solve::savedEntry(h.game.ctx(), event);
  return entry && entry->get("done") == rt::Value(1);
}

// The puzzle's saved board as text, "" while it has none.
std::string boardOf(Harness& h, const std::string& win) {
  const auto entry = solve::savedEntry(h.game.ctx(), win);
  const rt::Value state = entry ? entry->get("state") : rt::Value();
  return state.isTable() ? canonical(state) : "";
}

// The listed event before `event`, through which a profile is made ready for it.
std::string listedBefore(Harness& h, const std::string& event) {
  std::string before;
  for (const auto& e : listedEvents(h)) {
    if (e == event) return before;
    before = e;
  }
  return "";
}

// A puzzle, and the event through which its profile is made ready: the one listed before it, or
// where a stretch of the story leads up to it (a zone opened by a hook rather than a part).
struct Puzzle {
  const char* win;
  const char* what;
  const char* through = nullptr;
};
void PrintTo(const Puzzle& p, std::ostream* os) {
  *os << p.what;
}

// Each puzzle whose board a solver of the registry works from.
const Puzzle kPuzzles[] = {
    {"win_lookintopast", "Look into the past's clues, evidence and timeline"},
    {"win_connections", "Connections' cards"},
    {"win_vendingmachine", "the vending machine's code", "win_oldcarriage"},
    {"win_monitors", "the monitors' cameras", "win_oldcarriage"},
    {"win_exhibits", "Exhibits' placements", "win_oldcarriage"},
    {"win_onmap", "On the map's path"},
    {"win_oldcarriage", "the old carriage's panel"},
    {"win_repairworks", "the repair works' circuit"},
};

class SavedBoard : public ::testing::TestWithParam<Puzzle> {};

TEST_P(SavedBoard, IsSolvedByAFreshPlayerFromWhereTheLastOneLeftIt) {
  const std::string win = GetParam().win;
  const char* through = GetParam().through;
  StretchStart s(kChapter1, [&](Harness& h) {
    markListedThrough(h, through ? through : listedBefore(h, win));
  });
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  std::string first;
  const HintPlayer::Until partWay = [&](Harness& hh) {
    const std::string now = boardOf(hh, win);
    if (first.empty()) first = now;
    return !now.empty() && now != first;
  };
  ASSERT_TRUE(s.player->play(3000, partWay)) << s.player->stop().text();
  ASSERT_FALSE(done(h, win)) << "solved in one batch";
  // A zone puzzle is left through its close, as a person leaves it before leaving the game.
  if (h.rt.call("subroom", "GetCurrent").isString()) {
    s.player->act("click obj_int_frame_subroom_button");
    ASSERT_EQ(h.runUntilIdle(120, "vid_int_button_"), "");
  }
  const std::string partly = boardOf(h, win);
  h.pf.profiles.saveAll();
  h.hp.profiles().close();

  Harness again(chapterRunOptions(kStandardCasual, s.dir.path(), StretchStart::kSeed));
  HintPlayer player(again);
  again.game.launch();
  for (const auto& line : kIntoTheSavedGame) player.act(line);
  EXPECT_EQ(boardOf(again, win), partly);
  ASSERT_TRUE(player.play(600, [&win](Harness& hh) { return done(hh, win); }))
      << player.stop().text() << "\n"
      << transcriptEnd(player);
  EXPECT_TRUE(done(again, win));
  EXPECT_EQ(playthroughFaults(again), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Level1, SavedBoard, ::testing::ValuesIn(kPuzzles),
                         [](const ::testing::TestParamInfo<Puzzle>& info) {
                           return std::string(info.param.win);
                         });

Strings linesOf(const solve::Moves& moves) {
  Strings out;
  for (const auto& m : moves) out.push_back(m.line());
  return out;
}

// Figurines follows its solution click by click, which its board does not say: each player's
// solver keeps its own place in it.
TEST(FigurinesSolver, IsMadeAfreshForEachPlayer) {
  StretchStart s(kChapter1,
                 [](Harness& h) { markListedThrough(h, listedBefore(h, "win_figurines")); });
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  ASSERT_TRUE(s.player->play(600, [](Harness& hh) {
    return roomOnScreen(hh.game.ctx()) == "mg_figurines";
  })) << s.player->stop().text();
  ASSERT_EQ(h.runUntilIdle(), "");
  const auto& level1 = h.game.solvers().chapters().at("level1");
  solve::MakeSolver make;
  for (const auto& [key, maker] : level1.solvers())
    if (key == "mg_figurines") make = maker;
  ASSERT_TRUE(make);
  const solve::Solver first = make();
  const Strings opening = linesOf(first(h.game.ctx()));
  ASSERT_FALSE(opening.empty());
  EXPECT_EQ(runTranscript(h, opening), "");
  ASSERT_EQ(h.runUntilIdle(), "");
  const Strings next = linesOf(first(h.game.ctx()));
  EXPECT_NE(next, opening);
  EXPECT_EQ(linesOf(make()(h.game.ctx())), opening);
}

}  // namespace
}  // namespace qv::test
