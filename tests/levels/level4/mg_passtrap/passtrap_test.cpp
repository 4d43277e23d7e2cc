// Pass-the-trap on the bonus track and in the extras room's replay: the tiles each counter
// offers, the safe path walked and its tiles clicked out of turn, each trap's timeline, the
// note, reset and skip with the note open and closed, a quit during the reveal, a re-entry
// after the win with the eye taken back to the ruins, the chapter's rule crossing the floor,
// and a replay starting afresh while the story's track holds the crossing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/mg_passtrap/mg_passtrap.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/module_fixture.h"
#include "support/room_play.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;
using level4::passtrap::clickableTiles;
using level4::passtrap::kSafePath;
using level4::passtrap::tile;
using level4::passtrap::tileAt;

constexpr const char* kGame = "mg_passtrap";
constexpr const char* kEvent = "win_passtrap";
constexpr const char* kTake = "get_lvl4allseeingeye";
constexpr const char* kRuins = "rm_lvl4ruins";
constexpr const char* kEntryGate = "gmg_lvl4ruins_passtrap";
constexpr const char* kExitGate = "grm_passtrap_lvl4ruins";
constexpr const char* kFigure = "spr_passtrap_player";
constexpr const char* kTrap = "anm_passtrap_trap";
constexpr const char* kSmallNote = "spr_passtrap_note_small";
constexpr const char* kNote = "obj_passtrap_note";
constexpr const char* kEye = "obj_passtrap_lvl4allseeingeye";
constexpr const char* kGlint = "gfx_passtrap_lvl4allseeingeye";
// Seconds the figure takes from one tile to the next. The tests tick a little more, so the move
// has surely ended when they look.
constexpr double kMove = 0.5;
// The trap's frames in the stand-in, and the figure's 0.3 s return after the trap's fade.
constexpr double kFrames = 1;
constexpr double kBack = 0.3;

// The ruins as the trap floor's uses leave them: the gate into the game.
const char* kRuinsLayout = R"json({"root": "rm_lvl4ruins", "parent": "rooms_hub", "objects": [
  {"name": "spr_lvl4ruins_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_lvl4ruins_passtrap", "at": [600, 400], "size": [120, 120],
   "down": "cmn.GotoRoomMDown('lvl4ruins_passtrap')",
   "up": "cmn.GotoRoomMUp('lvl4ruins_passtrap','mg_passtrap')"}]})json";

void ruinsStandIn(Harness& h) {
  standInRoom(h, "assets/levels/level4/rm_lvl4ruins/mod_lvl4ruins", kRuins, kRuinsLayout);
}

// Starts a test in the ruins on the bonus track and offers the ways in, out and forward in time.
// Reloading settles the game by itself, while a tap doesn't move the clock, so a test can look at
// the state a click leaves before any animation has run.
class PasstrapTest : public ModuleTest {
 protected:
  PasstrapTest()
      : ModuleTest(kGame, "assets/levels/level4/mg_passtrap/mod_passtrap", kEvent, "level4") {
    standIns = ruinsStandIn;
  }
  void SetUp() override { start(); }

  // A bonus-track profile resumed in the ruins with the trap floor's scheme and sphere used.
  void start() {
    // The events are marked and saved before the second launch so that it finds them in the
    // profile. The room is set after it, on the track then current, and the reload makes the game
    // resume there.
    dir = std::make_unique<TempDir>();
    launch(true);
    for (const char* e : {"beg_level4", "opn_lvl4ruins", "use_trapscheme", "use_stonesphere"})
      run(std::string("cmn.SetEventDone('") + e + "')");
    h->pf.profiles.saveAll();
    launch(false);
    if (auto common = trackCommon(currentTrack(h->pf.profiles.record())))
      common->set("currentroom", kRuins);
    reload();
  }
  void afterReload() override { idle(); }
  // The counter saved on the bonus track, then reloaded.
  void saveCounter(int c) {
    auto track = progressTrack(h->pf.profiles.record(), "ext");
    ASSERT_TRUE(track);
    // The entry is made if it isn't there yet, so a counter can be saved before the game has ever
    // been entered. The whole state is a list of one number.
    rt::ensureTable(track, kEvent)->set("state", rt::newList({c}));
    reload();
  }
  void enter() {
    h->run("cmn.GotoRoom('mg_passtrap')");
    h->tick(1.5);
    ASSERT_EQ(onScreen(), kGame);
  }
  void leave() {
    ASSERT_TRUE(h->hp.pointer().click(kExitGate));
    idle();
    ASSERT_EQ(onScreen(), kRuins);
  }
  void tap(const std::string& o) { ASSERT_TRUE(h->hp.pointer().click(o)) << o; }
  void idle() { settle(*h); }

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The story's counter is on the track "ext" and a replay's on "secret". No entry, or no number
  // in it, reads as -1.
  int counter(const std::string& track = "ext") const {
    auto e = entry(track);
    return e ? static_cast<int>(e->get("state").get(1).num(-1)) : -1;
  }
  // Reads the offer from the objects' input and not from the game's rules, in rising tile order,
  // so it can be compared directly with the rule's own list.
  std::vector<int> offered() const {
    std::vector<int> out;
    for (int n = 1; n <= 26; ++n)
      if (props(tile(n)).input) out.push_back(n);
    return out;
  }
  std::size_t played(const std::string& sound) const {
    const auto all = h->soundsPlayed();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& s) {
      return s.size() >= sound.size() &&
             s.compare(s.size() - sound.size(), sound.size(), sound) == 0;
    }));
  }
  void expectFigureAt(double x, double y) {
    EXPECT_EQ(props(kFigure).x, x);
    EXPECT_EQ(props(kFigure).y, y);
  }
  // The reset button answers for the whole set.
  bool buttonsShown() const { return props("int_button_reset").visible; }
};

TEST_F(PasstrapTest, TheSafePathWalkedRaisesTheCounterTileByTileOfferingEachStepsTiles) {
  enter();
  EXPECT_EQ(counter(), 1);
  expectFigureAt(97, 323);
  for (int c = 1; c <= 16; ++c) {
    SCOPED_TRACE("counter " + std::to_string(c));
    EXPECT_EQ(offered(), clickableTiles(c));
    // With the counter at c the next safe tile is entry c - 1 of the path. Sixteen steps take the
    // counter from 1 to 17, and 17 stands for the floor crossed.
    const int next = kSafePath[static_cast<std::size_t>(c - 1)];
    tap(tile(next));
    // The counter goes up at the click, while the figure has yet to move, so a game left in
    // mid-step keeps the step.
    EXPECT_EQ(counter(), c + 1) << "raised before the move";
    EXPECT_TRUE(h->locked());
    h->tick(kMove + 0.05);
    expectFigureAt(tileAt(next).x, tileAt(next).y);
  }
  EXPECT_EQ(played("aud_mg_passtrap_move"), 16u);
  EXPECT_EQ(played("aud_mg_passtrap_win"), 1u);
  idle();
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(entry("ext")->get("skip").num(-1), 0);
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()), {"noskipgames", kEvent}).num(0), 1);
  EXPECT_TRUE(props(kEye).input);
  EXPECT_TRUE(props(kGlint).visible);
  EXPECT_FALSE(props(kSmallNote).input);
  // The tiles lose input together through their parent object, with no need to change each one.
  EXPECT_FALSE(props("obj_passtrap_tiles").input);
  EXPECT_FALSE(buttonsShown());
}

// Each wrong tile, the safe path's own clicked out of turn among them, sends the figure back to
// the start square with the counter at 1 once its trap has played.
TEST_F(PasstrapTest, AWrongTileSpringsItsTrapAndSendsTheFigureBackToTheStart) {
  struct Case {
    int counter, tile;
  };
  // Tile 18 is the path's last, right at counter 16; clicked at 14 it springs a trap like any
  // other wrong tile.
  for (const Case& c : {Case{1, 6}, Case{1, 19}, Case{4, 9}, Case{7, 17}, Case{8, 4}, Case{14, 18},
                        Case{15, 23}, Case{15, 26}}) {
    SCOPED_TRACE("tile " + std::to_string(c.tile) + " at counter " + std::to_string(c.counter));
    saveCounter(c.counter);
    enter();
    tap(tile(c.tile));
    // Long enough for the whole sequence: 0.5 s of moving, 1 s of frames, 0.5 s of holding, the
    // trap's fade and the figure's 0.3 s return.
    h->tick(3);
    EXPECT_EQ(counter(), 1);
    expectFigureAt(97, 323);
    EXPECT_EQ(props(kFigure).opacity, 1);
    EXPECT_EQ(props(kTrap).opacity, 0);
    EXPECT_EQ(offered(), clickableTiles(1));
    EXPECT_FALSE(h->locked());
    const std::string kind = std::to_string(tileAt(c.tile).kind);
    // Eight cases share three kinds of trap, so a count of exactly 1 relies on the reload in
    // saveCounter starting the list of sounds anew.
    EXPECT_EQ(played("aud_mg_passtrap_trap" + kind), 1u);
    EXPECT_FALSE(isDone(kEvent));
  }
}

// Kind 1 hides the figure as the trap starts; kinds 2 and 3 fade it out with the trap after
// the trap's frames.
TEST_F(PasstrapTest, EachTrapKindsTimeline) {
  struct Case {
    int counter, tile, kind;
  };
  for (const Case& c : {Case{1, 19, 1}, Case{2, 20, 2}, Case{1, 6, 3}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Guards the case table: if a tile's kind changed, the timeline below would be measured
    // against the wrong trap.
    ASSERT_EQ(tileAt(c.tile).kind, c.kind);
    saveCounter(c.counter);
    enter();
    tap(tile(c.tile));
    // Time from the click is 0.55 s here: the move has just ended and the trap stands on the
    // clicked tile.
    h->tick(kMove + 0.05);
    EXPECT_EQ(props(kTrap).x, tileAt(c.tile).x);
    EXPECT_EQ(props(kTrap).y, tileAt(c.tile).y);
    EXPECT_EQ(props(kTrap).opacity, 1);
    EXPECT_EQ(props(kTrap).sequence, "func_trap" + std::to_string(c.kind));
    EXPECT_EQ(props(kFigure).opacity, c.kind == 1 ? 0 : 1);
    // Now at 1.95 s. The frames ended at 1.5 s and the trap holds until 2.0 s, so nothing may have
    // begun to fade.
    h->tick(kFrames + 0.4);
    EXPECT_EQ(props(kTrap).opacity, 1) << "held for 0.5 s";
    EXPECT_EQ(props(kFigure).opacity, c.kind == 1 ? 0 : 1);
    // A wrong click raises the counter just as a right one does; what sets it back to 1 is the end
    // of the trap, not the click.
    EXPECT_EQ(counter(), c.counter + 1) << "still where the click raised it";
    h->tick(0.2);
    EXPECT_LT(props(kTrap).opacity, 1);
    EXPECT_GT(props(kTrap).opacity, 0);
    // For kind 1 the figure was hidden from the start, so there is no fade of it to look for.
    if (c.kind != 1) {
      EXPECT_LT(props(kFigure).opacity, 1);
    }
    // At 2.4 s the trap is gone and the figure is already on the start square, still unseen. Its
    // position and the counter are reset before it fades in, and input comes back once it is fully
    // visible.
    h->tick(0.2 + 0.05);
    EXPECT_EQ(props(kTrap).opacity, 0);
    EXPECT_EQ(counter(), 1);
    expectFigureAt(97, 323);
    EXPECT_TRUE(h->locked()) << "the figure fades back in";
    h->tick(kBack);
    EXPECT_EQ(props(kFigure).opacity, 1);
    EXPECT_FALSE(h->locked());
  }
}

TEST_F(PasstrapTest, TheHintNoteTogglesWithItsPaperSoundsAndTakesInputOnlyWhileOpen) {
  enter();
  EXPECT_FALSE(props(kNote).input);
  tap(kSmallNote);
  // The fade holds the input, so a second tap can't turn the note round half way.
  EXPECT_TRUE(h->locked());
  h->tick(0.55);
  EXPECT_EQ(props(kNote).opacity, 1);
  EXPECT_TRUE(props(kNote).input);
  EXPECT_EQ(played("aud_mg_passtrap_paper_1"), 1u);
  EXPECT_FALSE(h->locked());
  tap(kNote);
  h->tick(0.55);
  EXPECT_EQ(props(kNote).opacity, 0);
  EXPECT_FALSE(props(kNote).input);
  EXPECT_EQ(played("aud_mg_passtrap_paper_2"), 1u);
}

TEST_F(PasstrapTest, ATileHoverFadesFromWhereItStandsWithTheHand) {
  enter();
  h->run("mg_passtrap.FocusTile(13,1)");
  h->tick(0.15);
  // The opacity is read and not assumed, because the time allowed for the way back is worked out
  // from it.
  const double half = props(tile(13)).opacity;
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1);
  h->run("mg_passtrap.FocusTile(13,0)");
  // The way back takes time in proportion to what is left to fade: from about 0.5 it needs 0.5 ×
  // 0.3 = 0.15 s. A fade that always lasted the full 0.3 s would still be visible here.
  h->tick(half * 0.3 + 0.01);
  EXPECT_EQ(props(tile(13)).opacity, 0);
}

TEST_F(PasstrapTest, ACallByNameForATileAwayFromTheFigureOrOffTheFloorIsRefused) {
  enter();
  // Tile 14 exists but can't be reached from the start; 27 and 0 lie on either side of the floor's
  // 1 to 26. Calling by name goes round the pointer, so the game itself has to refuse.
  for (const char* call :
       {"mg_passtrap.ClickTile(14)", "mg_passtrap.ClickTile(27)", "mg_passtrap.ClickTile(0)"}) {
    SCOPED_TRACE(call);
    // Warnings add up over the loop, so the count is taken before each call and must grow by one.
    const std::size_t warnings = h->countLogged("[warning] mg_passtrap.ClickTile");
    h->run(call);
    EXPECT_EQ(h->countLogged("[warning] mg_passtrap.ClickTile"), warnings + 1);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(counter(), 1);
  }
}

// Reset and skip with the note open and closed: the note comes down first; a reset at the
// start does nothing more; a skip wins on tile 18 without the no-skip mark.
TEST_F(PasstrapTest, ResetAndSkipBringTheNoteDownFirst) {
  struct Case {
    const char* name;
    bool skip;
    int counter;
    bool noteOpen;
  };
  for (const Case& c : {Case{"reset at the start", false, 1, false},
                        Case{"reset at the start, note open", false, 1, true},
                        Case{"reset on the way, note open", false, 6, true},
                        Case{"reset on the way", false, 6, false},
                        Case{"skip, note open", true, 6, true}, Case{"skip", true, 1, false}}) {
    SCOPED_TRACE(c.name);
    // A full restart for each case, since a skip wins the game and the next case needs it unwon.
    start();
    saveCounter(c.counter);
    enter();
    if (c.noteOpen) {
      tap(kSmallNote);
      h->tick(0.55);
    }
    h->run(c.skip ? "mg_passtrap.Skip()" : "mg_passtrap.Reset()");
    if (c.noteOpen) {
      // The note stops taking input at the call, before its fade has moved at all.
      EXPECT_FALSE(props(kNote).input);
      // Half way through the note's 0.5 s fade: the note is still partly visible, and the reset or
      // skip proper must not have touched the figure.
      h->tick(0.25);
      EXPECT_GT(props(kNote).opacity, 0);
      EXPECT_EQ(props(kFigure).opacity, 1) << "the figure waits for the note";
      h->tick(0.3);
      EXPECT_EQ(props(kNote).opacity, 0);
      // Closing by reset or skip is silent, unlike a tap on the open note, which plays this sound.
      EXPECT_EQ(played("aud_mg_passtrap_paper_2"), 0u);
    }
    // A reset with the figure already at the start has nothing to undo: once the note is down, the
    // game is free again and the figure never fades.
    if (!c.skip && c.counter == 1) {
      EXPECT_FALSE(h->locked());
      EXPECT_EQ(counter(), 1);
      EXPECT_EQ(props(kFigure).opacity, 1);
      continue;
    }
    EXPECT_TRUE(h->locked());
    h->tick(0.15);
    EXPECT_LT(props(kFigure).opacity, 1);
    idle();
    if (c.skip) {
      // The same spot as the one a walked crossing ends on, with the counter at 17 as if all
      // sixteen steps had been taken.
      expectFigureAt(819, 324);
      EXPECT_EQ(counter(), 17);
      EXPECT_TRUE(isDone(kEvent));
      EXPECT_EQ(entry("ext")->get("skip").num(-1), 1);
      auto record = rt::Value(h->pf.profiles.record());
      // A skipped win still counts as played; what it lacks is the mark for winning without a
      // skip.
      EXPECT_TRUE(rt::getPath(record, {"noskipgames", kEvent}).isNil());
      EXPECT_EQ(rt::getPath(record, {"playedgames", kEvent}).num(0), 1);
      EXPECT_TRUE(props(kEye).input);
    } else {
      expectFigureAt(97, 323);
      EXPECT_EQ(counter(), 1);
      EXPECT_EQ(offered(), clickableTiles(1));
      EXPECT_EQ(props(kFigure).opacity, 1);
      EXPECT_FALSE(h->locked());
    }
  }
}

TEST_F(PasstrapTest, LeftOnTheWayTheFigureWaitsOnTheLastSafeTileWalked) {
  enter();
  for (int c = 0; c < 3; ++c) {
    tap(tile(kSafePath[static_cast<std::size_t>(c)]));
    h->tick(kMove + 0.05);
  }
  leave();
  reload();
  enter();
  EXPECT_EQ(counter(), 4);
  // Only the counter is saved, so the figure's place comes from it: at counter 4 three steps are
  // done and the figure stands on the third tile of the path, 8.
  expectFigureAt(tileAt(8).x, tileAt(8).y);
  EXPECT_EQ(offered(), clickableTiles(4));
  EXPECT_TRUE(buttonsShown());
}

TEST_F(PasstrapTest, AQuitDuringTheRevealWinsAgainAtTheNextOpening) {
  // At 16 one step is left, so a single tap on tile 18 brings on the win.
  saveCounter(16);
  enter();
  tap(tile(18));
  // The move ended at 0.5 s, so at 0.7 s the reveal is running: the counter is already 17 but the
  // event is not yet done. This gap is what the next opening has to close.
  h->tick(kMove + 0.2);
  ASSERT_EQ(counter(), 17);
  ASSERT_TRUE(h->locked()) << "the eye is being revealed";
  // The application quits here: the profile keeps what the step wrote.
  h->pf.profiles.saveAll();
  EXPECT_FALSE(isDone(kEvent));
  reload();
  // The reload may resume inside the game, where settling has already played the win, or outside
  // it, where the win must wait for the game to be entered. Either is accepted.
  if (onScreen() != kGame) {
    EXPECT_FALSE(isDone(kEvent));
    enter();
  }
  idle();
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(played("aud_mg_passtrap_win"), 1u);
  EXPECT_TRUE(props(kEye).input);
  EXPECT_FALSE(buttonsShown());
}

TEST_F(PasstrapTest, ReenteredAfterTheWinTheEyeWaitsAndItsTakeLeadsBackToTheRuins) {
  saveCounter(16);
  enter();
  tap(tile(18));
  idle();
  ASSERT_TRUE(isDone(kEvent));
  // Leaving without the eye keeps the gate into the game, as there is still something to fetch. It
  // is taking the eye, further down, that removes it.
  leave();
  EXPECT_TRUE(h->hp.scene().exists(kEntryGate));
  reload();
  enter();
  // Opened after the win, the game goes straight to its final picture: floor, note and buttons
  // off, the eye ready to be taken.
  EXPECT_FALSE(buttonsShown());
  EXPECT_FALSE(props("obj_passtrap_tiles").input);
  EXPECT_FALSE(props(kSmallNote).input);
  EXPECT_TRUE(props(kEye).input);
  EXPECT_TRUE(props(kGlint).visible);
  expectFigureAt(819, 324);
  tap(kEye);
  idle();
  EXPECT_TRUE(isDone(kTake));
  EXPECT_EQ(onScreen(), kRuins);
  EXPECT_FALSE(h->hp.scene().exists(kEntryGate));
  const Strings items = inventoryItems(*h);
  EXPECT_NE(std::find(items.begin(), items.end(), "inv_lvl4allseeingeye"), items.end());
  EXPECT_EQ(played("aud_game_take_stuff"), 1u);
  reload();
  EXPECT_FALSE(h->hp.scene().exists(kEntryGate)) << "gone at every later load";
}

// At the console, as a person types it: the saved counter follows each safe step, and a tile off
// the path has it back at 1 once its trap has played.
TEST_F(PasstrapTest, TheConsolesClicksRaiseTheSavedCounterAndATrapSetsItBack) {
  enter();
  const std::string state = "state progress.ext.win_passtrap.state";
  // Builds the text the console prints for a list of one number, one item to a line.
  auto saved = [](int c) { return "[\n  " + std::to_string(c) + "\n]\n"; };
  EXPECT_EQ(console(state), saved(1));
  for (int c = 0; c < 4; ++c) {
    console("click " + tile(kSafePath[static_cast<std::size_t>(c)]));
    console("tick 1");
    // The loop counts from 0 and the counter from 1, so after the first click the saved value is
    // 2, hence c + 2.
    EXPECT_EQ(console(state), saved(c + 2));
  }
  // Four safe steps have put the counter at 5, where tile 21 is not the next on the path.
  console("click " + tile(21));
  console("tick 3");
  EXPECT_EQ(console(state), saved(1));
}

// The chapter's rule through the pointer, as the chapter's run plays it.
TEST_F(PasstrapTest, TheChaptersRuleCrossesTheFloor) {
  enter();
  const auto solve = level4::passtrap::solver();
  // The solver is asked again after every batch of moves, so it works from the state the last
  // batch left. The limit on rounds stops a solver that makes no progress.
  for (int step = 0; step < 200 && counter() < 17; ++step) {
    for (const auto& m : solve(h->game.ctx())) {
      // The local variable doesn't get in the way here: a name before :: is looked up among
      // namespaces, types and templates, so this solve is the namespace.
      if (m.kind == solve::Move::Kind::Click)
        tap(m.object);
      else
        h->tick(m.seconds);
    }
  }
  idle();
  EXPECT_TRUE(isDone(kEvent));
  // Crossing is not enough: a rule that stepped on a trap and started again would also win, so no
  // trap may have sounded.
  EXPECT_EQ(played("aud_mg_passtrap_trap1") + played("aud_mg_passtrap_trap2") +
                played("aud_mg_passtrap_trap3"),
            0u);
  // With the floor crossed the solver has no moves left, even though the eye is still there to be
  // taken.
  EXPECT_TRUE(solve(h->game.ctx()).empty()) << "the eye is the hint's";
}

TEST_F(PasstrapTest, AReplayStartsAtTheStartWhileTheStoryHoldsTheCrossing) {
  saveCounter(16);
  enter();
  tap(tile(18));
  idle();
  ASSERT_TRUE(isDone(kEvent));
  std::vector<std::string> raised;
  // Wraps the shared event call so that it notes each event's name and then passes the call on
  // unchanged. It goes in after the story's win, so the list holds what the replay raises and
  // nothing from before.
  auto cmn = h->rt.module("cmn");
  const rt::Value original = cmn->get("CallEventHandler");
  cmn->set("CallEventHandler", rt::fn("test.CallEventHandler", [&](const rt::Args& a) {
             raised.push_back(rt::arg(a, 0).toString());
             return h->rt.callHeld(original, a);
           }));
  enterReplay(*h, "assets/levels/level4/mg_passtrap/mod_passtrap", kGame);
  h->tick(1.5);
  ASSERT_EQ(onScreen(), kGame);
  // The two tracks are read side by side: the replay begins at 1 although the story stands at 17,
  // and the last check finds the story's counter unmoved.
  EXPECT_EQ(counter("secret"), 1);
  EXPECT_EQ(counter("ext"), 17);
  expectFigureAt(97, 323);
  EXPECT_EQ(offered(), clickableTiles(1));
  EXPECT_TRUE(props(kExitGate).input);
  for (int next : kSafePath) {
    tap(tile(next));
    h->tick(kMove + 0.05);
  }
  idle();
  EXPECT_EQ(counter("secret"), 17);
  EXPECT_EQ(entry("secret")->get("done").num(0), 1);
  // A finished replay stays on the game's screen with the exit gate and the room itself off,
  // unlike the story, where the player can still walk out.
  EXPECT_FALSE(props(kExitGate).input);
  EXPECT_FALSE(props(kGame).input);
  EXPECT_FALSE(props(kEye).input) << "revealed, not takeable";
  // The replay's win is recorded on its own track and must raise no event, or the story could be
  // changed by it.
  EXPECT_EQ(raised, Strings{});
  EXPECT_EQ(counter("ext"), 17);
}

TEST_F(PasstrapTest, ItsStandInHoldsWhatTheGameNamesAndBinds) {
  enter();
  Strings named = {kFigure,
                   kTrap,
                   kSmallNote,
                   kNote,
                   kEye,
                   kGlint,
                   kExitGate,
                   "grm_passtrap_lvl4ruins_focus",
                   "anm_passtrap_lvl4allseeingeye",
                   "obj_passtrap_tiles",
                   "tmr_passtrap_timer"};
  // Each tile object must lie where the game's table puts it, since the figure and the traps are
  // placed from the table while the clicks land on the objects.
  for (int n = 1; n <= 26; ++n) {
    named.push_back(tile(n));
    EXPECT_EQ(h->hp.scene().parent(tile(n)), "obj_passtrap_tiles");
    EXPECT_EQ(props(tile(n)).x, tileAt(n).x) << n;
    EXPECT_EQ(props(tile(n)).y, tileAt(n).y) << n;
  }
  for (const auto& o : named) EXPECT_TRUE(h->hp.scene().exists(o)) << o;
  // An empty result means that the check found nothing wrong between the room and what the game
  // declares.
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(),
                              kit::RoomView(mgframe::declaration(level4::passtrap::config())), {}),
            Strings{});
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), kit::RoomView(kit::RoomDecl{.room = kGame}), {}),
            Strings{});
}

}  // namespace
}  // namespace qv::test
