// Isaac's room at the game binary's console, as a person checks the chapter's end there: a game
// saved with Ridezov waiting with the bag, resumed by the main menu's Play, the bag clicked and
// the outro let run to the switch to chapter 3, which is not there yet: the game lands in the main
// menu with the switch recorded, so that a later Play resumes in chapter 3's start room.
#include <fstream>
#include <string>
#include <vector>

#include "isaacsroom_fixture.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

// The lines after the main menu's Play, into the room and through the outro.
const Strings kTheBagTaken = {"tick 3", "tick 3", "click spr_isaacsroom_ridezovsbag",
                              "tick 5", "tick 5", "state progress.std.common"};

std::string inOrder(const std::string& output, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const auto& p : parts) {
    const auto found = output.find(p, at);
    if (found == std::string::npos) return "no \"" + p + "\" after offset " + std::to_string(at);
    at = found + p.size();
  }
  return "";
}

TEST_F(IsaacsRoomTest, AtTheBinarysConsoleTheBagEndsTheChapterAndLandsInTheMainMenu) {
  start(kWaiting);
  if (auto common = trackCommon(currentTrack(savedState(h->game.ctx()))))
    common->set("currentroom", "rm_isaacsroom");
  h->pf.profiles.saveAll();
  h.reset();

  const std::string script = dir->path() + "/bag.txt";
  {
    std::ofstream file(script);
    for (const auto& line : kIntoTheSavedGame) file << line << "\n";
    for (const auto& line : kTheBagTaken) file << line << "\n";
  }
  const std::string output = runGameBinary(dir->path(), 1, script);
  EXPECT_EQ(
      inOrder(output, {"common.LevelSwitch: after this callback the framework restarts with "
                       "common.Start('level3','2');",
                       "common.Start: no module for the level 'level3'; back to the main menu",
                       "common.LevelSwitch: after this callback the framework restarts with "
                       "common.Start('menu','game');",
                       "\"chapter\": \"level3\"", "\"currentroom\": \"rm_desert\""}),
      "")
      << output.substr(output.size() - std::min<std::size_t>(output.size(), 3000));
}

}  // namespace
}  // namespace qv::test
