// Played live, saved and loaded in a fresh game: the game shows the path, its strokes, the tiles
// offered and the marker as the progress replay and its drawing rebuild them.
#include <algorithm>

#include "onmap_fixture.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using level1::onmap::Tile;
using Strings = std::vector<std::string>;

// After a win the icons show the win animation's end on the live side and the game's start on
// entry, and the tiles keep the last offer's input under a group that takes none on both sides.
Strings withoutWinLeftovers(Strings lines) {
  std::erase_if(lines, [](const std::string& l) {
    return l.rfind("spr_onmap_start_icon ", 0) == 0 || l.rfind("spr_onmap_finish_icon ", 0) == 0 ||
           l.rfind("spr_onmap_tiles_", 0) == 0;
  });
  return lines;
}

TEST_F(OnmapTest, TheBoardAsPlayedIsTheBoardAsReplayed) {
  struct Case {
    const char* what;
    std::function<void(OnmapTest&)> play;
    bool won;
  };
  const Case cases[] = {
      {"three right steps",
       [](OnmapTest& t) {
         for (const Tile& s : {Tile{5, 3}, Tile{6, 3}, Tile{7, 3}}) t.step(s);
       },
       false},
      {"a wipe, then one right step",
       [](OnmapTest& t) {
         t.step({5, 3});
         t.step({5, 2}, 1.6);
         t.step({4, 4});
       },
       false},
      {"a reset after two steps",
       [](OnmapTest& t) {
         t.step({4, 2});
         t.step({4, 1});
         t.run("mg_onmap.Reset()");
         t.tick(1);
       },
       false},
      {"won by play",
       [](OnmapTest& t) {
         const auto path = level1::onmap::skippedPath();
         for (std::size_t i = 1; i < path.size(); ++i) t.step(path[i]);
         t.tick(4);
         // On into the subway, whose first entry holds the lock through Zediza's scare; with
         // her talk clicked through, its end parts have run as the replay runs them.
         EXPECT_EQ(t.h->runUntilIdle(60, "vid_int_button_"), "");
         t.run("rm_subway.dlg_zediza2_continue(1)");
         EXPECT_EQ(t.h->runUntilIdle(60, "vid_int_button_"), "");
         // Back in the board, where the replay is read too.
         t.enter();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    c.play(*this);
    ASSERT_FALSE(h->locked());
    Strings live = levelState(*h, "mg_onmap", {});
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
      return l.rfind("spr_onmap_hint_chosen ", 0) == 0;
    })) << "the board is compared";
    if (c.won) live = withoutWinLeftovers(live);
    reload();
    enter();
    Strings replayed = levelState(*h, "mg_onmap", {});
    if (c.won) replayed = withoutWinLeftovers(replayed);
    EXPECT_EQ(differences(live, replayed), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
