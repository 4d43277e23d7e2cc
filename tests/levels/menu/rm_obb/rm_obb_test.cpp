/*
 * Checks how the expansion file room acts on the answer about the file's state: it either moves on
 * to the intro or stays and follows the download. Each test launches a game, sets the answer,
 * enters the room and then sends platform notifications. What the room listens to is read from the
 * log lines it writes.
 */
#include <gtest/gtest.h>

#include "levels/menu/menu_fixture.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

struct Obb : MenuGame {
  explicit Obb(MenuSetup s = {}) : MenuGame(std::move(s)) {
    launch();
    h.tick(0.6);
  }
  // The answer has to be set before the room is entered, since the room acts on it while the 0.6
  // seconds pass.
  void enter(const char* answer) {
    h.pf.mobile.setAnswer("expansion_state", answer);
    run("common.GotoRoom('rm_obb')");
    h.tick(0.6);
  }
  void send(const char* note, rt::TablePtr params = rt::newTable()) {
    h.pf.clock.dispatch([&] { h.pf.bus.send(note, params); });
  }
  // Which of the progress and state notifications the room follows now: "progress state".
  std::string following() {
    // The log keeps growing, so only an increase over these counts proves that the room heard the
    // probes sent below.
    const std::size_t progressLines = h.countLogged("[menu::obb] progress ...");
    const std::size_t stateLines = h.countLogged("[menu::obb] state probe");
    send(pf::msg::kExpansion, rt::newTable({{"progress", ++progress}}));
    send(pf::msg::kExpansionState, rt::newTable({{"state", 1}, {"name", "probe"}}));
    std::string out;
    if (h.countLogged("[menu::obb] progress ...") > progressLines) out += "progress";
    if (h.countLogged("[menu::obb] state probe") > stateLines)
      out += out.empty() ? "state" : " state";
    return out;
  }
  double progress = 0;
};

TEST(ExpansionRoom, EveryAnswerButDownloadLeavesForTheIntro) {
  for (const char* answer : {"ready", "error", "something else"}) {
    Obb g;
    g.enter(answer);
    g.h.tick(1.2);
    EXPECT_EQ(g.room(), "rm_intro") << answer;
    EXPECT_TRUE(g.h.logged(std::string("[menu::obb] expansion file: ") + answer)) << answer;
    EXPECT_FALSE(g.h.pf.scene.getProp("obj_obb_hub", "input").truthy()) << answer;
  }
}

TEST(ExpansionRoom, ADownloadIsFollowedUntilItCompletesAndTheRoomStays) {
  Obb g;
  g.enter("download");
  EXPECT_EQ(g.room(), "rm_obb");
  EXPECT_EQ(g.following(), "progress state");
  g.send(pf::msg::kExpansionCompleted);
  g.h.tick(1);
  EXPECT_EQ(g.room(), "rm_obb");
  // Completion ends the following of progress but not of state, and does not lead out of the room.
  EXPECT_EQ(g.following(), "state");
  // Leaving clears the flags, so a second entry follows the download again.
  g.run("common.GotoRoom('rm_intro')");
  g.h.tick(1.1);
  EXPECT_EQ(g.following(), "");
  g.enter("download");
  EXPECT_EQ(g.following(), "progress state");
}

TEST(ExpansionRoom, ShowsTheStateTextOnlyInEditorAndCheatBuilds) {
  for (bool cheat : {false, true}) {
    Obb g({.cheat = cheat});
    g.enter("download");
    g.send(pf::msg::kExpansionState, rt::newTable({{"state", 7}, {"name", "OBB_STATE_UNKOWN"}}));
    EXPECT_EQ(g.h.pf.scene.getProp("txt_obb_progress_download", "text"),
              rt::Value(cheat ? "str_rm_obb_progress_OBB_STATE_UNKOWN" : ""))
        << cheat;
    // The log line is expected in both builds; only the text on screen depends on the cheat
    // setting.
    EXPECT_TRUE(g.h.logged("[menu::obb] state OBB_STATE_UNKOWN")) << cheat;
  }
}

}  // namespace
}  // namespace qv::test
