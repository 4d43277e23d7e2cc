// The minigame frame through the fixture game mg_dial: a board kept across visits and loads, a
// started game's won-state parts idle, a board saved solved winning as the game opens, the win
// end's sets with and without a skip, the reset, and replays on their own track.
#include "frames_fixture.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

bool has(const Lines& lines, const std::string& l) {
  return std::find(lines.begin(), lines.end(), l) != lines.end();
}

// Drives the puzzle through the script calls a player's clicks would reach and reads the result
// back from the saved entry `win_dial`. The board is a list of two knob positions; `[2,1]` is the
// solved one, and a replay keeps its own board under the track `secret`.
class MgFrame : public FramesTest {
 protected:
  // Gives "none" when the entry has no state table, so a missing board fails a comparison with
  // readable text and not with a null access.
  std::string board(const std::string& track = "std") {
    auto s = entry(track, "win_dial", "state").table();
    return s ? rt::dumpJson(rt::Value(s)) : "none";
  }
  void turn(int knob, int times = 1) {
    for (int i = 0; i < times; ++i) run("mg_dial.Turn(" + std::to_string(knob) + ")");
  }
  // The board played to its solution and the win let end.
  void solve() {
    turn(1, 2);
    turn(2);
    tick(1.5);
  }
  // Snapshot of what a replay must not touch, as text: a table kept by reference would change
  // along with the record, and the comparison could then never fail.
  std::string storySide() {
    auto rec = record();
    std::string out;
    for (const char* key : {"noskipgames", "playedgames", "start_room", "achiev"})
      out += std::string(key) + "=" + rt::dumpJson(rec->get(key)) + "\n";
    return out + rt::dumpJson(rt::getPath(rt::Value(rec), {"progress", "std"}));
  }
};

TEST_F(MgFrame, AnUnfinishedBoardIsKeptAcrossVisitsAndLoadsWithItsWonPartsIdle) {
  EXPECT_EQ(board(), "[0,0]") << "the level load makes the starting board";
  through("gmg_porch_dial");
  ASSERT_EQ(onScreen(), "mg_dial");
  EXPECT_EQ(entry("std", "win_dial", "start"), rt::Value(1));
  EXPECT_EQ(h->rt.call("common", "GetPrevRoom").toString(), "rm_porch");
  EXPECT_FALSE(h->locked()) << "the opening check of an unsolved board releases the lock";
  // This one move makes the board differ from the start, so the checks after the load can tell a
  // kept board from a rebuilt one.
  turn(1);
  EXPECT_EQ(board(), "[1,0]");
  through("grm_dial_porch");
  EXPECT_TRUE(entry("std", "win_dial", "skiptimer").isNumber());

  reload();
  EXPECT_EQ(board(), "[1,0]");
  EXPECT_EQ(opacity("spr_porch_dial_done"), 0) << "the exit room's won part does nothing yet";
  through("gmg_porch_dial");
  EXPECT_EQ(opacity("spr_dial_open"), 0);
  EXPECT_TRUE(input("obj_dial_board"));
  // The saved position 1 of knob 1 has to show as its angle of 1.5 after the load, so the picture
  // follows the board and not the layout.
  EXPECT_DOUBLE_EQ(h->props("spr_dial_knob1").angle, 1.5);
  turn(1);
  turn(2);
  EXPECT_EQ(board(), "[2,1]") << "a move after the load changes the saved board itself";
}

TEST_F(MgFrame, ASolvedBoardWinsAsTheGameOpensAndTheWonBoardStaysWon) {
  through("gmg_porch_dial");
  through("grm_dial_porch");
  // The solution is written straight into the saved table. No `Turn` runs, so nothing checks for a
  // win until the game is opened again.
  entry("std", "win_dial", "state").table()->set(1, 2);
  entry("std", "win_dial", "state").table()->set(2, 1);
  reload();
  take();
  through("gmg_porch_dial");
  // Both calls are logged by the time the gate has been passed, without a further tick: the
  // opening check leads to the win and its end.
  EXPECT_EQ(take(), (Lines{"mg_dial.Win", "mg_dial.WinEnd"}));
  EXPECT_EQ(entry("std", "win_dial", "done"), rt::Value(1));
  EXPECT_EQ(opacity("spr_dial_open"), 1);
  EXPECT_FALSE(input("obj_dial_board"));
  through("grm_dial_porch");
  EXPECT_EQ(opacity("spr_porch_dial_done"), 1) << "the exit room's part waited for the room";

  // Entering the level again rebuilds the won board; a won game shows no puzzle buttons.
  reload();
  // Read before the visit and compared after it: opening a won game must leave the skip timer's
  // saved value as it was.
  const rt::Value skiptimer = entry("std", "win_dial", "skiptimer");
  take();
  through("gmg_porch_dial");
  EXPECT_EQ(opacity("spr_dial_open"), 1);
  EXPECT_FALSE(input("obj_dial_board"));
  EXPECT_TRUE(take().empty()) << "no second win";
  EXPECT_EQ(entry("std", "win_dial", "skiptimer"), skiptimer);
}

// The no-skip set counts once and only without a skip; the played set only where it exists.
TEST_F(MgFrame, TheWinEndFillsTheNoSkipSetOnceWithoutASkipAndThePlayedSetWhereItExists) {
  // The first three flags set up the case, the last three are what it must leave: membership in
  // the no-skip set, achievement steps and membership in the played set.
  struct Case {
    const char* name;
    bool skipped, alreadyNoSkip, playedSet;
    bool noSkip;
    long long steps;
    bool played;
  };
  const Case cases[] = {
      {"played", false, false, true, true, 1, true},
      {"skipped", true, false, true, false, 0, true},
      {"counted before", false, true, true, true, 0, true},
      {"no played set", false, false, false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    collectorsEdition();
    auto rec = record();
    if (c.playedSet)
      rec->set("playedgames", rt::newTable());
    else
      rec->set("playedgames", rt::Value());
    // With the game already in the set, the win must add no second step, hence 0 steps although
    // `noSkip` stays true.
    if (c.alreadyNoSkip) noSkipGames(rec)->set("win_dial", 1);
    through("gmg_porch_dial");
    take();
    if (c.skipped) {
      // A move first takes the board to `[0,1]`, so the skip has to solve it from a position other
      // than the start.
      turn(2);
      run("mg_dial.Skip()");
      EXPECT_EQ(board(), "[2,1]");
      EXPECT_EQ(entry("std", "win_dial", "skip"), rt::Value(1));
      tick(2);
    } else {
      solve();
    }
    EXPECT_TRUE(has(take(), "mg_dial.WinEnd"));
    EXPECT_EQ(entry("std", "win_dial", "done"), rt::Value(1));
    EXPECT_EQ(noSkipGames(rec)->has("win_dial"), c.noSkip);
    EXPECT_EQ(achievementCount(rec, "one_mg_without_skip"), c.steps);
    // Where the profile had no played set, the win end must not create one.
    EXPECT_EQ(rec->get("playedgames").isTable(), c.playedSet);
    // The null test comes first because the profile without a played set has no table to ask.
    EXPECT_EQ(playedGames(rec) && playedGames(rec)->has("win_dial"), c.played);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(MgFrame, APickUpOfTheWonGameIsHintedThereTakenThereAndClosesTheWayInOnceTaken) {
  // The hint names both places: the exit room the player comes from and, under `zz`, the minigame
  // where the coin lies, with the gate leading there.
  const rt::Value record = rt::getPath(h->rt.global("game"), {"hint", "get_dialcoin"});
  EXPECT_EQ(rt::dumpJson(record),
            R"({"type":"get","room":"rm_porch","get_obj":"gfx_dial_coin","zz":"mg_dial",)"
            R"("zz_gate":"gmg_porch_dial"})");
  through("gmg_porch_dial");
  // The coin takes no input while the board is unsolved; the win turns it on.
  EXPECT_FALSE(input("gfx_dial_coin"));
  solve();
  EXPECT_TRUE(input("gfx_dial_coin"));
  run("mg_dial.get_dialcoin()");
  // The entry is done at the call itself, while the coin's object is checked a second later.
  EXPECT_EQ(entry("std", "get_dialcoin", "done"), rt::Value(1));
  tick(1);
  EXPECT_FALSE(exists("gfx_dial_coin"));
  auto items = h->rt.call("int_inventory", "GetInvObjects").table();
  ASSERT_TRUE(items);
  ASSERT_EQ(items->length(), 1u);
  EXPECT_EQ(items->get(1).get("name"), rt::Value("inv_dialcoin"));
  EXPECT_TRUE(exists("gmg_porch_dial")) << "the exit room's part waits for the room";
  through("grm_dial_porch");
  EXPECT_FALSE(exists("gmg_porch_dial"));
  reload();
  EXPECT_FALSE(exists("gmg_porch_dial"));
}

TEST_F(MgFrame, AResetWithNothingMovedChangesNothingAndOtherwiseBringsTheStartBack) {
  through("gmg_porch_dial");
  // Holds the table itself, so the comparison below is about identity: a reset that built an equal
  // new table would fail.
  const rt::Value before = entry("std", "win_dial", "state");
  run("mg_dial.Reset()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(entry("std", "win_dial", "state"), before) << "the same table, not a new one";

  turn(2);
  run("mg_dial.Reset()");
  // The board is back at once, but the lock stays until the knob's return has played out, so no
  // move can fall into it.
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(board(), "[0,0]");
  tick(1);
  EXPECT_FALSE(h->locked());
  EXPECT_DOUBLE_EQ(h->props("spr_dial_knob2").angle, 0);
  EXPECT_EQ(opacity("spr_dial_knob2"), 1);
}

TEST_F(MgFrame, AReplayStartsFromTheStartHasNoSkipAndEndsInTheResultWindow) {
  collectorsEdition();
  through("gmg_porch_dial");
  // The story is won first, so the snapshot holds filled sets and a finished entry that the replay
  // could damage.
  solve();
  through("grm_dial_porch");
  const std::string before = storySide();
  take();

  startReplay("mg_dial");
  ASSERT_EQ(onScreen(), "mg_dial");
  EXPECT_EQ(board("secret"), "[0,0]");
  EXPECT_TRUE(input("obj_dial_board"));
  // The story's win must not show here: the replay is drawn from its own entry.
  EXPECT_EQ(opacity("spr_dial_open"), 0);
  EXPECT_TRUE(has(take(), "rm_extra.MiniGameShow"));
  auto& scene = h->hp.scene();
  const std::string gate = "grm_dial_porch";
  // In a replay the exit gate gets other handlers: its release calls the extras' way out in place
  // of the room change, and it has no press handler.
  EXPECT_TRUE(scene.handler(gate, pf::PointerEvent::Down).isNil());
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Up), rt::Value("rm_extra.GoToSecretroom()"));
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Enter),
            rt::Value("rm_extra.GateMouseEnter('dial_porch',CURSOR_DOWN,'extra')"));
  EXPECT_EQ(scene.handler(gate, pf::PointerEvent::Leave),
            rt::Value("common_impl.GateMouseLeave('dial_porch')"));

  turn(1, 2);
  turn(2);
  // Emptying the log here lets the next check prove that nothing more happens before the win end.
  const Lines atWin = take();
  EXPECT_TRUE(has(atWin, "rm_extra.MiniGameHide"));
  EXPECT_TRUE(has(atWin, "int_dialog_secretroom.StopTimer"));
  tick(0.45);
  EXPECT_TRUE(take().empty()) << "the replay's win end follows after 0.5 s";
  // 0.45 s and 0.2 s make 0.65 s, past the half second, so the win end and then the result window
  // must now be logged, in that order.
  tick(0.2);
  EXPECT_EQ(take(), (Lines{"mg_dial.WinEnd", "int_dialog_secretroom.ShowAnim"}));
  EXPECT_EQ(entry("secret", "win_dial", "done"), rt::Value(1));
  EXPECT_FALSE(input(gate));
  EXPECT_EQ(storySide(), before);

  // A second replay in the same stay starts again from the starting board.
  startReplay("mg_dial");
  EXPECT_EQ(board("secret"), "[0,0]");
  // The finished replay had turned the gate's input off; a new start has to turn it on again, or
  // the player could not leave.
  EXPECT_TRUE(input(gate));
  EXPECT_TRUE(input("obj_dial_board"));
  EXPECT_EQ(storySide(), before);
}

}  // namespace
}  // namespace qv::test
