// Played live, saved and loaded in a fresh game: the game shows its board, its won form, the
// inventory and the saved progress as the progress replay and its drawing rebuild them.
#include <algorithm>

#include "figurines_fixture.h"
#include "levels/level1/mg_figurines/mg_figurines.h"
#include "support/live_replay.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// A hand's pose is the last frame of the sequence it played live and the first frame of the
// other sequence of the same pose when drawn from the board: the same picture, another name.
Strings withoutHandPoses(Strings lines) {
  std::erase_if(lines, [](const std::string& l) { return l.rfind("anm_figurines_hand", 0) == 0; });
  return lines;
}

TEST_F(FigurinesTest, TheBoardAsPlayedIsTheBoardAsReplayed) {
  struct Case {
    const char* what;
    int moves;  // solution controls played
    bool skip;
  };
  const Case cases[] = {
      {"a head in the bowl, another in a hand", 6, false},
      {"the turn to whole figurines", headMoves(), false},
      {"a figurine in the bowl, one in a hand", headMoves() + 4, false},
      {"won by play", -1, false},
      {"won by a skip with a head in a hand", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    launch(true);
    enter();
    playSolution(c.moves);
    if (c.skip) {
      run("mg_figurines.Skip()");
      tick(2);
    }
    tick(1.5);
    // A level load selects no hand: the live side lets its hand go as well.
    for (int hd = 1; hd <= 2; ++hd)
      if (opacity(level1::figurines::outline(hd)) > 0 && !done("win_figurines")) {
        run("mg_figurines.ClickHand(" + std::to_string(hd) + ")");
        run("mg_figurines.FocusPart(0," + std::to_string(hd) + ",0)");
        tick(0.4);
      }
    ASSERT_EQ(onScreen(), "mg_figurines");
    ASSERT_FALSE(h->locked());
    const Strings live = withoutHandPoses(levelState(*h, "mg_figurines", {}));
    ASSERT_TRUE(std::any_of(live.begin(), live.end(), [](const std::string& l) {
      return l.rfind("spr_figurines_figurinepart_4 ", 0) == 0;
    })) << "the pieces are compared";
    reload();
    enter();
    EXPECT_EQ(differences(live, withoutHandPoses(levelState(*h, "mg_figurines", {}))), Strings{});
  }
}

}  // namespace
}  // namespace qv::test
