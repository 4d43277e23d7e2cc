// A clean quit in the middle of the chapter: what was played since the last save, and what the
// game writes at closing, are there at the next launch on the same folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "chapter1.h"
#include "platform/headless/profiles.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// The takes done in the record in memory that the profile's file on disk does not hold done.
Strings takesNotOnDisk(Harness& h) {
  Strings out;
  const auto text =
      h.hp.profiles().fileText(pf::headless::HeadlessProfiles::fileOf(kChapterRunProfile));
  rt::Value stored;
  std::string err;
  if (text) rt::parseJsonText(*text, stored, err);
  const auto onDisk = progressTrack(stored.get("record").table(), "std");
  const auto live = currentTrack(h.pf.profiles.record());
  if (!live) return out;
  for (const auto& [key, entry] : live->entries()) {
    if (!key.isString() || !key.str().starts_with("get_")) continue;
    if (entry.get("done") != rt::Value(1)) continue;
    if (!onDisk || onDisk->get(key).get("done") != rt::Value(1)) out.push_back(key.str());
  }
  return out;
}

TEST(QuitAndComeBack, TheTakesInsideAZoneSinceTheLastSaveAreKept) {
  TempDir dir;
  Strings taken;
  {
    Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
    h.game.launch();
    HintPlayer player(h);
    for (const auto& line : intoANewGame(kStandardCasual)) player.act(line);
    player.play(400, [](Harness& hh) {
      const std::string zone = currentZone(hh);
      return zone.starts_with("zz_") && takesNotOnDisk(hh).size() >= 3;
    });
    taken = takesNotOnDisk(h);
    ASSERT_GE(taken.size(), 3u) << "the play stopped before three takes in a zone";
    h.game.close();
    h.hp.profiles().close();
  }
  Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
  h.game.launch();
  std::ostringstream out;
  app::Console console(h.game, out);
  for (const auto& line : kIntoTheSavedGame) console.execute(line);
  console.execute("tick 2");
  for (const auto& event : taken) {
    EXPECT_TRUE(isDone(h, event)) << event;
    // An item not used yet is back in the bar.
    const std::string stem = event.substr(4);
    if (h.pf.scene.exists("inv_" + stem) && !isDone(h, "use_" + stem)) {
      EXPECT_TRUE(inBar(h, "inv_" + stem)) << event;
    }
  }
}

std::string currentRoom(Harness& h) {
  return h.run("room.GetCurrent()").toString();
}

// The share of the skip button's recharge still to run.
double skipShare(Harness& h) {
  return h.run("interface.ButtonSkipGetTime()").num(-1);
}

// A minigame left unsolved at the quit keeps the share of the skip button's recharge still to
// run: the next visit after the launch goes on from it, not from a whole recharge.
TEST(QuitAndComeBack, AMinigameLeftUnsolvedKeepsItsSkipRecharge) {
  TempDir dir;
  double share = -1;
  {
    Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
    h.game.launch();
    std::ostringstream out;
    app::Console console(h.game, out);
    for (const auto& line : intoANewGame(kStandardCasual)) console.execute(line);
    for (const char* line : {"tick 10", "call cmn.GotoRoom('mg_connections')", "tick 3", "tick 9"})
      ASSERT_TRUE(console.execute(line)) << line << "\n" << out.str();
    ASSERT_EQ(currentRoom(h), "mg_connections");
    share = skipShare(h);
    ASSERT_GT(share, 0.05) << "the recharge ended before the quit";
    ASSERT_LT(share, 0.95) << "the recharge had hardly begun";
    console.execute("quit");
    h.game.close();
    h.hp.profiles().close();
  }
  Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
  h.game.launch();
  std::ostringstream out;
  app::Console console(h.game, out);
  for (const auto& line : kIntoTheSavedGame) console.execute(line);
  console.execute("tick 2");
  const auto entry = currentTrack(h.pf.profiles.record())->get("win_connections");
  EXPECT_NEAR(entry.get("skiptimer").num(-1), share, 0.01);
  if (currentRoom(h) != "mg_connections") console.execute("call cmn.GotoRoom('mg_connections')");
  console.execute("tick 3");
  ASSERT_EQ(currentRoom(h), "mg_connections");
  EXPECT_NEAR(skipShare(h), share, 0.15) << "the visit goes on from the kept share";
}

}  // namespace
}  // namespace qv::test
