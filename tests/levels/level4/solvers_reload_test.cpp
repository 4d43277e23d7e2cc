// The chapter's zone puzzles' solvers answer only for a puzzle a press reaches: a game reloaded
// mid-puzzle keeps the zone closed in its room, faded out with its pieces still taking input,
// and a solver that answered there sent the hint-following player pressing what lies over them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "levels/level4/rm_cave/rm_cave.h"
#include "levels/level4/rm_lvl4parkinglot/rm_lvl4parkinglot.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_fixture.h"

namespace qv::test {
namespace {

struct ReloadCase {
  const char* name;
  const char* room;
  const char* assetPath;
  const char* zone;
  const char* win;  // the puzzle's win; the chapter's list is done up to it
  solve::Solver (*solver)();
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << c.name;
}

class SolverAfterAReload : public RoomFixture, public ::testing::WithParamInterface<ReloadCase> {
 public:
  SolverAfterAReload()
      : RoomFixture(GetParam().room, GetParam().assetPath, "level4", {GetParam().zone}) {}

  // A profile resumed in the room with the list done up to the puzzle's win.
  void resumeBeforeTheWin() {
    dir = std::make_unique<TempDir>();
    launch(true);
    for (const auto& e : listedEvents(*h)) {
      if (e == GetParam().win) break;
      h->run("cmn.SetEventDone('" + e + "')");
    }
    trackCommon(currentTrack(h->pf.profiles.record()))->set("currentroom", GetParam().room);
    reload();
  }
  std::string board() const {
    return rt::dumpJson(rt::getPath(rt::Value(currentTrack(h->pf.profiles.record())),
                                    {rt::Value(GetParam().win), rt::Value("state")}));
  }
  solve::Moves asked() { return solve_(h->game.ctx()); }
  // The solver's lines said as the player says them, each let settle, until the saved board has
  // moved on.
  void playUntilTheBoardMoves() {
    const std::string before = board();
    for (int step = 0; step < 3000 && board() == before; ++step)
      for (const auto& m : asked()) {
        console(m.line());
        idle();
      }
    ASSERT_NE(board(), before);
  }

  solve::Solver solve_ = GetParam().solver();
};

TEST_P(SolverAfterAReload, ItHasNoSayUntilTheZoneIsOpenAgain) {
  resumeBeforeTheWin();
  openZone(GetParam().zone);
  ASSERT_FALSE(asked().empty());
  playUntilTheBoardMoves();
  ASSERT_FALSE(isDone(GetParam().win));
  closeZone();
  reload();
  ASSERT_EQ(zone(), "");
  EXPECT_TRUE(asked().empty()) << asked().front().line();
  openZone(GetParam().zone);
  EXPECT_FALSE(asked().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, SolverAfterAReload,
    ::testing::Values(
        ReloadCase{"Keypad", "rm_lvl4parkinglot",
                   "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "zz_buildingdoor",
                   "win_buildingdoor", level4::parkinglot::keypadSolver},
        ReloadCase{"StickerCase", "rm_lvl4parkinglot",
                   "assets/levels/level4/rm_lvl4parkinglot/mod_lvl4parkinglot", "zz_zedizascar",
                   "win_zedizascar", level4::parkinglot::stickerCaseSolver},
        ReloadCase{"FallenTree", "rm_lvl4plateau",
                   "assets/levels/level4/rm_lvl4plateau/mod_lvl4plateau", "zz_fallentree",
                   "win_fallentree", level4::plateau::fallenTreeSolver},
        ReloadCase{"RootsDiscs", "rm_cave", "assets/levels/level4/rm_cave/mod_cave", "zz_roots",
                   "win_roots", level4::cave::discsSolver}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
