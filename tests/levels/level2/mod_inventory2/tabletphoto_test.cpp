// The tablet photo's lights and notes as the player plays them: which note finds which mark
// under which light, the drags and turns, the light switches on their clock, the reset and the
// skip, and the win that takes the photo away and plays the vision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cards2_fixture.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/mod_inventory2/tabletphoto.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"

namespace qv::test {
namespace {

using level2::inventory2::kMarkTable;
using level2::inventory2::lightButton;
using level2::inventory2::note;

std::string mark(int i) {
  return "spr_complex_tabletphoto_item_" + std::to_string(i);
}

// A board: the found flags, the notes' places and steps.
rt::Value tabletBoard(std::vector<int> found, pf::Vec2 note1, pf::Vec2 note2, int step1,
                      int step2) {
  auto flags = rt::newTable();
  for (int f : found) flags->push(f);
  return rt::newList(
      {flags, rt::newList({rt::newList({note1.x, note1.y}), rt::newList({note2.x, note2.y})}),
       rt::newList({step1, step2})});
}
const pf::Vec2 kStart1 = {-360, -195}, kStart2 = {352, -229};

struct TabletTest : CardPuzzlesTest {
  // Notes and torch in: the puzzle is on with its buttons.
  void openPuzzle() {
    give("get_tabletphoto", "inv_tabletphoto", true);
    give("get_isaacsnotes", "inv_isaacsnotes");
    give("get_strangetorch", "inv_strangetorch");
    open("tabletphoto");
    drop("inv_isaacsnotes", "obj_complex_tabletphoto_use_isaacsnotes");
    drop("inv_strangetorch", "obj_complex_tabletphoto_use_strangetorch");
  }
  // The game saved with the puzzle at `board`, played again and the photo opened.
  void resumeAt(const rt::Value& board) {
    openPuzzle();
    close();
    saveBoard("win_tabletphoto", board);
    reload();
    open("tabletphoto");
  }
  // Field point of a point of the close-up.
  static pf::Vec2 field(pf::Vec2 p) { return {512 + p.x, 384 + p.y}; }
  // Note k taken at its centre and let go at the close-up's point `to`.
  void dragNote(int k, std::vector<pf::Vec2> path) {
    auto& pointer = h->hp.pointer();
    const auto from = pointer.centreOf(note(k));
    ASSERT_TRUE(from);
    pointer.press(from->x, from->y);
    for (const pf::Vec2& p : path) pointer.move(field(p).x, field(p).y);
    pointer.release();
    idle();
  }
  std::string found() {
    const std::string b = board("win_tabletphoto");
    return b.substr(1, b.find(']'));
  }
  // From now on, each call of those members of `module` noted with its first argument.
  std::shared_ptr<std::vector<std::string>> watchCalls(const std::string& module,
                                                       std::initializer_list<const char*> ops) {
    auto calls = std::make_shared<std::vector<std::string>>();
    auto t = h->rt.module(module);
    for (const char* op : ops) {
      const rt::Value held = t->get(op);
      const std::string n = op;
      t->set(op, rt::fn("test." + n, [this, held, n, calls](const rt::Args& a) {
               calls->push_back(n + (a.empty() ? "" : " " + a[0].toString()));
               return h->rt.callHeld(held, a);
             }));
    }
    return calls;
  }
};

struct LightCase {
  const char* name;
  pf::Vec2 note1, note2;
  int step1, step2;
  int light;
  const char* found;  // the flags after the light goes on
};

struct TabletLightTest : TabletTest, ::testing::WithParamInterface<LightCase> {};

TEST_P(TabletLightTest, ALightFindsTheMarksWhoseNotesLieOnThem) {
  const LightCase& c = GetParam();
  resumeAt(tabletBoard({0, 0, 0, 0, 0}, c.note1, c.note2, c.step1, c.step2));
  click(lightButton(c.light));
  EXPECT_EQ(found(), c.found);
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(opacity(mark(i)), c.found[1 + 2 * (i - 1)] == '1' ? 0.5 : 0) << i;
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_" + std::to_string(c.light)), 0.5);
  EXPECT_FALSE(h->locked());
}

const LightCase kLights[] = {
    {"NoteOneFindsNothingUnderLightOne", {85, -297}, kStart2, 3, 0, 1, "[0,0,0,0,0]"},
    {"NoteTwoFindsMarkOneUnderLightOne", kStart1, {85, -297}, 4, 3, 1, "[1,0,0,0,0]"},
    {"NineOffOnBothAxesCounts", kStart1, {94, -306}, 4, 3, 1, "[1,0,0,0,0]"},
    {"TenOffMisses", kStart1, {95, -297}, 4, 3, 1, "[0,0,0,0,0]"},
    {"TheWrongStepMisses", kStart1, {85, -297}, 4, 2, 1, "[0,0,0,0,0]"},
    {"AnotherLightFindsNothingThere", kStart1, {85, -297}, 4, 3, 3, "[0,0,0,0,0]"},
    {"BothNotesUnderOneLightFindBoth", {-179, -237}, {4, -105}, 4, 1, 2, "[0,1,1,0,0]"},
};

INSTANTIATE_TEST_SUITE_P(Tablet, TabletLightTest, ::testing::ValuesIn(kLights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabletTest, NoteOneDraggedOntoItsMarkUnderItsLightFindsItWithoutATurn) {
  openPuzzle();
  // No light on, or another light: the drop tests nothing.
  dragNote(1, {{-300, -200}, {-179, -237}});
  EXPECT_EQ(found(), "[0,0,0,0,0]");
  dragNote(1, {{-100, -100}});
  click(lightButton(3));
  dragNote(1, {{-150, -200}, {-179, -237}});
  EXPECT_EQ(found(), "[0,0,0,0,0]");
  dragNote(1, {{-100, -100}});
  click(lightButton(2));
  dragNote(1, {{-150, -200}, {-179, -237}});
  EXPECT_EQ(found(), "[0,0,1,0,0]");
  EXPECT_EQ(opacity(mark(3)), 0.5);
  EXPECT_NE(board("win_tabletphoto").find("[4,0]"), std::string::npos);
  EXPECT_FALSE(h->locked());
}

TEST_F(TabletTest, ADragOfUnderTenPixelsTurnsTheNoteAndSixTurnsComeBack) {
  openPuzzle();
  for (int turn = 1; turn <= 6; ++turn) {
    SCOPED_TRACE(turn);
    auto& pointer = h->hp.pointer();
    const auto centre = pointer.centreOf(note(2));
    ASSERT_TRUE(centre);
    pointer.press(centre->x, centre->y);
    pointer.move(centre->x + 9, centre->y - 9);
    pointer.release();
    idle();
    const std::string b = board("win_tabletphoto");
    EXPECT_EQ(b.substr(b.rfind('[')), "[4," + std::to_string(turn % 6) + "]]");
    EXPECT_NEAR(h->props(note(2)).angle, turn * M_PI / 3, 1e-9);
  }
  // Each short drag still took the note along.
  EXPECT_NE(board("win_tabletphoto").find("[406,-283]"), std::string::npos);
}

TEST_F(TabletTest, ANotePastALimitIsDrawnThereAndKeepsItsLastPlaceInside) {
  openPuzzle();
  dragNote(2, {{400, -229}, {488, -229}, {600, -229}});
  EXPECT_EQ(h->props(note(2)).x, 500);
  EXPECT_NE(board("win_tabletphoto").find("[488,-229]"), std::string::npos);
  close();
  open("tabletphoto");
  EXPECT_EQ(h->props(note(2)).x, 488);
}

TEST_F(TabletTest, LightsSwitchOnTheirClockAndOnlyALightOnTests) {
  resumeAt(tabletBoard({0, 0, 0, 0, 0}, kStart1, {85, -297}, 4, 3));
  click(lightButton(2));
  ASSERT_TRUE(h->hp.pointer().click(lightButton(1)));
  h->tick(0.55);
  EXPECT_EQ(found(), "[0,0,0,0,0]");
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_2"), 0);
  h->tick(0.1);
  EXPECT_EQ(found(), "[1,0,0,0,0]");
  idle();
  // Off again: nothing is tested, and a turn in the dark finds nothing.
  click(lightButton(1));
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_1"), 0);
  EXPECT_FALSE(h->locked());
}

TEST_F(TabletTest, AResetOfNothingOnlyUnlocksAndAfterFindsStartsAgain) {
  openPuzzle();
  const std::string start = board("win_tabletphoto");
  call("inventory2.complex_tabletphoto.Reset()");
  EXPECT_EQ(board("win_tabletphoto"), start);
  EXPECT_FALSE(h->locked());
  close();
  saveBoard("win_tabletphoto", tabletBoard({0, 1, 1, 0, 0}, {-179, -237}, {4, -105}, 4, 1));
  reload();
  open("tabletphoto");
  click(lightButton(2));
  // The reset button reaches the shown card's puzzle.
  h->run("common_impl.ButtonReset_Click()");
  // Note 2 turns back from step 1 to 0, note 1 stays at 4.
  h->tick(0.15);
  EXPECT_NEAR(h->props(note(2)).angle, M_PI / 6, 1e-6);
  idle();
  EXPECT_EQ(board("win_tabletphoto"), start);
  for (int i : {2, 3}) EXPECT_EQ(opacity(mark(i)), 0) << i;
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_2"), 0);
  EXPECT_EQ(h->props(note(1)).x, kStart1.x);
  EXPECT_EQ(h->props(note(2)).y, kStart2.y);
  EXPECT_FALSE(h->locked());
}

TEST_F(TabletTest, AResetTurnsANoteBackTheShorterWay) {
  resumeAt(tabletBoard({0, 0, 0, 0, 0}, kStart1, kStart2, 4, 5));
  h->run("inventory2.complex_tabletphoto.Reset()");
  h->tick(0.15);
  // From step 5 to step 0 through 2 pi, not back through half a circle and more.
  EXPECT_NEAR(h->props(note(2)).angle, 5 * M_PI / 3 - 2 * M_PI + M_PI / 6, 1e-6);
  idle();
  EXPECT_NEAR(h->props(note(2)).angle, 0, 1e-9);
}

TEST_F(TabletTest, TheLastMarkWinsAndTheVisionLeavesTheRoomDark) {
  resumeAt(tabletBoard({1, 1, 1, 0, 1}, kStart1, {162, -210}, 4, 5));
  const std::string room = h->rt.call("room", "GetCurrent").toString();
  click(lightButton(3));
  EXPECT_TRUE(done("win_tabletphoto"));
  const auto items = inventory();
  EXPECT_EQ(std::find(items.begin(), items.end(), "inv_tabletphoto"), items.end());
  EXPECT_EQ(openCard(), "");
  auto noSkip = noSkipGames(savedState(h->game.ctx()));
  ASSERT_TRUE(noSkip);
  EXPECT_TRUE(noSkip->has("win_tabletphoto"));
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), room);
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_ruins");
}

TEST_F(TabletTest, ASkipWinsWithoutTheNoSkipMark) {
  resumeAt(tabletBoard({0, 1, 0, 0, 0}, kStart1, kStart2, 4, 0));
  call("inventory2.complex_tabletphoto.Skip()");
  EXPECT_TRUE(done("win_tabletphoto"));
  auto noSkip = noSkipGames(savedState(h->game.ctx()));
  EXPECT_FALSE(noSkip && noSkip->has("win_tabletphoto"));
}

TEST_F(TabletTest, TheSolverFindsEveryMark) {
  resumeAt(tabletBoard({0, 0, 0, 0, 0}, {-400, 50}, {300, -300}, 2, 2));
  playSolver("win_tabletphoto", 40);
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_ruins");
}

// Each reset puts the start board back; where it unlocks depends on what there was to undo:
// nothing at once, else once the light's fade, the notes' return or the marks' fade is over.
TEST_F(TabletTest, AResetInEachCaseUnlocksOnceWhatItUndoesIsOver) {
  struct Case {
    const char* name;
    rt::Value board;
    int light;  // pressed before the reset, or 0
    bool lockedMidway;
  };
  const Case cases[] = {
      {"nothing changed", tabletBoard({0, 0, 0, 0, 0}, kStart1, kStart2, 4, 0), 0, false},
      {"only a light on", tabletBoard({0, 0, 0, 0, 0}, kStart1, kStart2, 4, 0), 3, true},
      {"a note moved", tabletBoard({0, 0, 0, 0, 0}, {-300, -100}, kStart2, 4, 0), 0, true},
      {"marks found", tabletBoard({0, 1, 1, 0, 0}, {-179, -237}, {4, -105}, 4, 1), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir = std::make_unique<TempDir>();
    start(true);
    resumeAt(c.board);
    if (c.light) click(lightButton(c.light));
    ASSERT_FALSE(h->locked());
    h->run("inventory2.complex_tabletphoto.Reset()");
    h->tick(0.2);
    EXPECT_EQ(h->locked(), c.lockedMidway);
    h->tick(0.15);
    EXPECT_FALSE(h->locked());
    EXPECT_EQ(board("win_tabletphoto"), "[[0,0,0,0,0],[[-360,-195],[352,-229]],[4,0]]");
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(opacity("spr_complex_tabletphoto_light_" + std::to_string(i)), 0) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(opacity(mark(i)), 0) << i;
    EXPECT_EQ(h->props(note(1)).x, kStart1.x);
    EXPECT_EQ(h->props(note(1)).y, kStart1.y);
    // The light that was on is off for good: the next press of it lights it again.
    click(lightButton(3));
    EXPECT_EQ(opacity("spr_complex_tabletphoto_light_3"), 0.5);
    close();
  }
}

// Closed unsolved, the close-up hides the puzzle's buttons and keeps what is still to run of the
// skip's recharge, and the light that is on; opened again, the buttons come back with that
// recharge.
TEST_F(TabletTest, ClosedUnsolvedItHidesItsButtonsAndKeepsTheSkipTimeAndTheLight) {
  openPuzzle();
  auto calls = watchCalls("interface", {"ButtonSkipShow", "ButtonSkipHide", "ButtonSkipReload"});
  click(lightButton(2));
  // Half the recharge still to run as the close-up closes.
  h->run("interface.ButtonSkipReload(0.5)");
  calls->clear();
  h->run("interface.ComplexInvHide()");
  idle();
  EXPECT_EQ(*calls, std::vector<std::string>{"ButtonSkipHide"});
  EXPECT_EQ(rt::getPath(rt::Value(h->pf.profiles.record()),
                        {"progress", "std", "win_tabletphoto", "skiptimer"}),
            rt::Value(0.5));
  calls->clear();
  open("tabletphoto");
  EXPECT_EQ(*calls, (std::vector<std::string>{"ButtonSkipShow", "ButtonSkipReload 0.5"}));
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_2"), 0.5);
  EXPECT_EQ(found(), "[0,0,0,0,0]");
  // The light kept on goes off at its own press, testing nothing.
  click(lightButton(2));
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_2"), 0);
  EXPECT_FALSE(h->locked());
}

// The win as it runs: the light off and the notes slid out, the marks shaking for two seconds
// under the lock with the achievements held, then the win with its first no-skip mark and the
// achievement check, the close-up closed, the vision, and the room left behind tinted black on
// the way into the ruins (its colour back once they are reached), the achievements let go.
TEST_F(TabletTest, TheWinsTimelineRunsFromTheShakeThroughTheVisionIntoTheRuins) {
  resumeAt(tabletBoard({1, 1, 1, 0, 1}, kStart1, {162, -210}, 4, 5));
  auto achiev = watchCalls("common_impl", {"CheckAchiev", "PauseAchiev"});
  const std::string room = h->rt.call("room", "GetCurrent").toString();
  const std::string win = level2::sfx("aud_mmg_inv_tabletphoto_win");
  ASSERT_TRUE(h->hp.pointer().click(lightButton(3)));
  for (int i = 0; i < 40 && played(win) == 0; ++i) h->tick(0.05);
  ASSERT_EQ(played(win), 1);
  EXPECT_EQ(*achiev, std::vector<std::string>{"PauseAchiev 1"});
  h->tick(0.35);
  EXPECT_EQ(opacity("spr_complex_tabletphoto_light_3"), 0);
  EXPECT_EQ(h->props(note(1)).x, -500);
  EXPECT_EQ(h->props(note(2)).x, 500);
  h->tick(1.5);
  EXPECT_TRUE(h->locked());
  EXPECT_FALSE(done("win_tabletphoto"));
  EXPECT_EQ(openCard(), "inv_complex_tabletphoto");
  h->tick(0.2);
  EXPECT_TRUE(done("win_tabletphoto"));
  EXPECT_EQ(*achiev, (std::vector<std::string>{"PauseAchiev 1", "CheckAchiev mg"}));
  EXPECT_EQ(openCard(), "");
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), room);
  EXPECT_EQ(played("assets/levels/level2/audio/mus/aud_vid_mind_mus"), 1);
  idle();
  EXPECT_EQ(achiev->back(), "PauseAchiev 0");
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), room);
  EXPECT_EQ(h->props(room).tint, (pf::Color{1, 1, 1}));
  EXPECT_EQ(h->rt.call("room", "GetCurrent").toString(), "rm_ruins");
}

TEST_F(TabletTest, ADamagedSavedBoardStartsWhatItCannotRead) {
  resumeAt(rt::newList({rt::newList({1, "x"}), "here", rt::newList({9, 2})}));
  EXPECT_EQ(board("win_tabletphoto"), "[[1,0,0,0,0],[[-360,-195],[352,-229]],[4,2]]");
  EXPECT_TRUE(h->logged("[warning] puzzle 'win_tabletphoto'"));
}

}  // namespace
}  // namespace qv::test
