// Isaac's room at the game binary's console, as a person checks it there: the chapter's end, on a
// game saved with Ridezov waiting with the bag, resumed by the main menu's Play, the bag clicked
// and the outro let run to the switch to chapter 3, which goes on in the desert with the switch
// recorded and the chapter's progress kept. And the tablet photo's close-up opened in the lit
// room, where a switch from one light to another tests the notes only once its 0.6 s are over.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "isaacsroom_fixture.h"
#include "levels/level2/level2_tables.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

// Where each part stands in the output, in turn; "" when all do.
std::string inOrder(const std::string& output, const Strings& parts) {
  std::size_t at = 0;
  for (const auto& p : parts) {
    const auto found = output.find(p, at);
    if (found == std::string::npos) return "no \"" + p + "\" after offset " + std::to_string(at);
    at = found + p.size();
  }
  return "";
}

// The chapter's list done from its first event up to `last`.
Strings listedThrough(const std::string& last) {
  Strings out;
  for (const char* e : level2::tables().progressNames) {
    out.push_back(e);
    if (e == last) break;
  }
  return out;
}

struct IsaacsRoomConsole : IsaacsRoomTest {
  // The profile saved with `events` done, resumed in Isaac's room with the saved `track` entries
  // changed by `edit`, and `lines` run through the game binary after the main menu's Play.
  std::string atTheConsole(const Strings& events,
                           const std::function<void(const rt::TablePtr&)>& edit,
                           const Strings& lines) {
    start(events);
    auto track = currentTrack(savedState(h->game.ctx()));
    if (auto common = trackCommon(track)) common->set("currentroom", "rm_isaacsroom");
    if (track && edit) edit(track);
    h->pf.profiles.saveAll();
    h.reset();
    const std::string script = dir->path() + "/script.txt";
    {
      std::ofstream file(script);
      for (const auto& line : kIntoTheSavedGame) file << line << "\n";
      for (const auto& line : lines) file << line << "\n";
    }
    return runGameBinary(dir->path(), 1, script);
  }
};

std::string tail(const std::string& output) {
  return output.substr(output.size() - std::min<std::size_t>(output.size(), 3000));
}

TEST_F(IsaacsRoomConsole, TheBagEndsTheChapterAndTheGameGoesOnInTheDesert) {
  const std::string output =
      atTheConsole(kWaiting, {},
                   {"tick 3", "tick 3", "click spr_isaacsroom_ridezovsbag", "tick 5", "tick 5",
                    "state progress.std.common", "call room.GetCurrent()",
                    "state progress.std.get_ridezovsbag.done"});
  EXPECT_EQ(inOrder(output, {"clicked spr_isaacsroom_ridezovsbag",
                             "common.LevelSwitch: after this callback the framework restarts with "
                             "common.Start('level3','2');",
                             "\"chapter\": \"level3\"", "\"currentroom\": \"rm_desert\"",
                             "= rm_desert", "1\n"}),
            "")
      << tail(output);
}

// Note 2 lies on mark 1's target at its step, which light 1 shows; light 2 shows nothing there.
TEST_F(IsaacsRoomConsole, ALightSwitchTestsTheNotesOnlyAfterSixTenthsOfASecond) {
  const auto board = [](const rt::TablePtr& track) {
    auto entry = rt::ensureTable(track, "win_tabletphoto");
    entry->set("state",
               rt::newList({rt::newList({0, 0, 0, 0, 0}),
                            rt::newList({rt::newList({-360, -195}), rt::newList({85, -297})}),
                            rt::newList({4, 3})}));
  };
  const std::string query = "state progress.std.win_tabletphoto.state.1";
  const std::string output = atTheConsole(
      listedThrough("use_strangetorch"), board,
      {"tick 3", "click inv_tabletphoto", "tick 2", "click spr_complex_tabletphoto_button_2",
       "tick 1", "click spr_complex_tabletphoto_button_1", "tick 0.5", query, "tick 0.2", query});
  const std::string none = "[\n  0,\n  0,\n  0,\n  0,\n  0\n]\n";
  const std::string first = "[\n  1,\n  0,\n  0,\n  0,\n  0\n]\n";
  EXPECT_EQ(
      inOrder(output, {"clicked spr_complex_tabletphoto_button_1", "time", none, "time", first}),
      "")
      << tail(output);
}

}  // namespace
}  // namespace qv::test
