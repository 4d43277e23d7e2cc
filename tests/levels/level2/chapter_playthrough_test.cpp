// Chapter 2 played by the hint-following player on chapter 2's solvers, continuously from a
// fresh profile taken there by the developer key F2 in a cheat build of the collector's edition:
// the starting items and the sand man, the helping game played on its running clock (red and
// yellow items clicked in flight, violet ones let through), Zediza's conversation, the poster
// and its video, the getting-ready scene (the laptop's chain with the password typed by itself,
// the phone, the wardrobe) and its video, up to the party, which is not built yet. Its
// transcript, run again by the game binary on a fresh data directory, ends in the same saved
// state.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "levels/level1/off_centre_left.h"
#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/hint_player.h"
#include "support/playthrough.h"
#include "support/reload_run.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

// The first launch into a new game, the chapter 1 start let run, then F2.
std::vector<std::string> intoChapter2() {
  std::vector<std::string> lines = intoANewGame(kCollectorsAdvanced);
  lines.insert(lines.end(), {"tick 3", "key 113", "tick 2"});
  return lines;
}

constexpr const char* kGate = "the room 'rm_party' has no scene object";
constexpr std::uint64_t kSeed = 1;

bool atTheParty(Harness& h) {
  // The gate is logged only once chapter 2 plays, whose list the scene's win is in.
  return h.logged(kGate) && isDone(h, "win_gettingready");
}

// Where the chapter's run ends until the party is built: at its door, the scene won.
const ChapterEnd kChapterRunEnd = {"rm_party", "win_gettingready", atTheParty};

// Chapter 2 as far as it is built, for the rooms held against their replay.
const Chapter kChapter2 = {
    .level = "level2",
    .track = "std",
    .firstEvent = "beg_level2",
    .firstRoom = "rm_subway2",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_subway2", {}}},
    .replayLeftOut =
        {
            {"anm_subway2_lamp", false,
             "the subway's lamp flickers after pauses drawn at random: where in its flicker it "
             "stands is left out"},
            {"anm_subway2_rick", false,
             "Rick cycles once his conversation is over: where in the cycle he stands is left "
             "out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_subway2_lamp", "frame", "where in its flicker the lamp stands after its pause"},
            {"anm_subway2_rick", "frame", "where in his cycle Rick stands"},
        },
    .transcriptStem = "chapter2_fromchapter1",
    // The run plays chapter 1 from its first launch.
    .offCentreLeft = kChapter1OffCentreLeft,
};

std::string console(Harness& h, const std::string& line) {
  std::ostringstream out;
  app::Console c(h.game, out);
  c.execute(line);
  return out.str();
}

TEST(Chapter2Run, AFreshProfileTakenThereByF2PlaysThroughTheGettingReadySceneToTheParty) {
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  o.seed = kSeed;
  o.build.collectors = true;
  o.build.cheat = true;
  auto h = std::make_unique<Harness>(o);
  HintPlayer player(*h);
  h->game.launch();
  for (const auto& line : intoChapter2()) player.act(line);
  ASSERT_TRUE(h->logged("restarts with common.Start('level2','2');"));
  ReplayCheck check{kChapter2, dir.path(), kChapterRunProfile, kSeed, {}};
  check.edition = "collectors";
  TalkAwareCheck talks(check, player);
  const auto reached = [&talks](Harness& live) {
    talks.step(live);
    return kChapterRunEnd.reached(live);
  };
  ASSERT_TRUE(player.play(1000, reached)) << "short of rm_party: " << player.stop().text() << "\n"
                                          << transcriptEnd(player);
  EXPECT_TRUE(isDone(*h, "win_helping"));
  EXPECT_TRUE(isDone(*h, "opn_subway2aftermg"));
  EXPECT_TRUE(isDone(*h, "clk_holvl2buttonok"));
  EXPECT_EQ(h->countLogged("has no entry in the"), 0u);
  EXPECT_EQ(h->countLogged("script error"), 0u);
  for (const auto& text : h->texts()) EXPECT_NE(text, "bbt_wrongapply");
  EXPECT_FALSE(h->locked());
  // The subway, entered again after the game, is what a reload of the saved game shows there
  // (the game itself is entered within the first lines, before the check looks).
  EXPECT_EQ(check.unchecked({"rm_subway2"}), std::vector<std::string>{});

  const std::string query = "state progress.std.common";
  const std::string live = console(*h, query);
  EXPECT_NE(live.find("\"chapter\": \"level2\""), std::string::npos) << live;
  const std::string script =
      std::string(QV_GAME_BINARY).substr(0, std::string(QV_GAME_BINARY).rfind('/')) +
      "/tests/chapter2_collectors_f2.transcript";
  {
    std::ofstream file(script);
    file << player.transcriptText() << query << "\n";
  }
  h.reset();
  TempDir fresh;
  const std::string output = runGameBinaryIn("collectors", fresh.path(), kSeed, script, "--cheat");
  ASSERT_GE(output.size(), live.size()) << output.substr(0, 2000);
  EXPECT_EQ(output.substr(output.size() - live.size()), live)
      << output.substr(output.size() - std::min<std::size_t>(output.size(), 2000));
}

// Chapter 1 played from a first launch to its hand-over and on into chapter 2 in the same game,
// which the hand-over restarts with `common.Start('level2','2')`: live, its transcript through
// the game binary, and the reload run.
class Chapter2FromChapter1 : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(Chapter2FromChapter1, PlaysToThePartysGateLiveReplayedAndReloaded) {
  runChapter(kChapter2, kAFirstLaunch, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Editions, Chapter2FromChapter1,
                         ::testing::Values(kStandardCasual, kCollectorsAdvanced),
                         [](const ::testing::TestParamInfo<ChapterCase>& info) {
                           return std::string(info.param.edition);
                         });

}  // namespace
}  // namespace qv::test
