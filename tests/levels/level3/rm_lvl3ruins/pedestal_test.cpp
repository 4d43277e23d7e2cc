// The pedestal's two puzzles in the ruins: the search's finds overlapping and its reopening, the
// cover's swaps, its drops that find no part, the 30 px window, a saved board (solved, damaged),
// and the Doors gate the cover's win shows by game mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "platform/headless/pointer.h"
#include "ruins_fixture.h"
#include "shared/saved_state.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using level3::ruins::coverPart;
using level3::ruins::kCoverPlaces;
using level3::ruins::searchItem;

constexpr const char* kPedestal = "zz_pedestal";
constexpr const char* kDoorsGate = "gho_lvl3ruins_doors";

std::function<void(const rt::TablePtr&)> savedCover(std::vector<double> places) {
  return [places](const rt::TablePtr& record) {
    auto list = rt::newTable();
    for (double p : places) list->push(p);
    auto e = currentTrack(record)->get("win_pedestal2").table();
    ASSERT_TRUE(e);
    e->set("state", list);
  };
}

// The field point of a place in the cover's space.
pf::Vec2 onField(int place) {
  const pf::Vec2 p = kCoverPlaces[place - 1];
  return {p.x + 512 - 15, p.y + 350 - 5};
}

// ---- the search ----

struct LighterCase {
  const char* name;
  Strings before;  // the lighter's other uses
  bool leavesTheBar;
};

class PedestalLighter : public RuinsTest, public ::testing::WithParamInterface<LighterCase> {};

// The lighter dropped on the pedestal's gate opens the zone, on its place lights the search; it
// leaves the bar only when its two other uses are done.
TEST_P(PedestalLighter, LightsTheSearchAndLeavesTheBarOnlyAtItsLastUse) {
  const auto& c = GetParam();
  resume(plus(ruinsStep(3), c.before));
  give("inv_oldlighter");
  drop("inv_oldlighter", "gzz_lvl3ruins_pedestal");
  ASSERT_EQ(zone(), kPedestal);
  EXPECT_TRUE(isDone("opn_pedestalfirst"));
  EXPECT_EQ(played("aud_zz_pedestal_first_appear"), 1);
  EXPECT_FALSE(input("obj_pedestal_miniho"));
  drop("inv_oldlighter", "obj_pedestal_use_oldlighter3");
  EXPECT_TRUE(isDone("use_oldlighter3"));
  EXPECT_EQ(h->props("obj_pedestal_miniho_interface").y, 0);
  EXPECT_TRUE(input("obj_pedestal_miniho"));
  EXPECT_FALSE(exists("spr_lvl3ruins_pedestal_dark"));
  EXPECT_EQ(inBar("inv_oldlighter"), !c.leavesTheBar);
  EXPECT_FALSE(h->locked());
  if (c.leavesTheBar) expectReplaySame(kPedestal);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, PedestalLighter,
    ::testing::Values(LighterCase{"FirstOfThree", {}, false},
                      LighterCase{"LastOfThree", {"use_oldlighter1", "use_oldlighter2"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Six finds in quick succession animate side by side; the interface stays off until the last
// has ended and only then the win test runs, once.
TEST_F(RuinsTest, SixFindsInQuickSuccessionRunOneWinTestAfterTheLast) {
  resume(ruinsStep(4));
  openZone(kPedestal);
  newSounds();
  for (int n = 1; n <= 6; ++n) {
    EXPECT_TRUE(h->hp.pointer().click(searchItem(n))) << n;
    tick(0.1);
  }
  EXPECT_FALSE(interfaceInput());
  tick(0.7);  // the first find has ended, the last is still running
  EXPECT_EQ(opacity("spr_pedestal_miniho_line_1"), 1);
  EXPECT_FALSE(exists(searchItem(1)) && opacity(searchItem(1)) > 0);
  EXPECT_FALSE(interfaceInput());
  EXPECT_FALSE(isDone("win_pedestal"));
  EXPECT_FALSE(h->locked());
  idle();
  EXPECT_TRUE(interfaceInput());
  EXPECT_TRUE(isDone("win_pedestal"));
  const Strings sounds = newSounds();
  EXPECT_EQ(countOf(sounds, "aud_game_miniho_click"), 6);
  EXPECT_EQ(countOf(sounds, "aud_game_miniho_win"), 1);
  EXPECT_EQ(countOf(sounds, "aud_zz_pedestal_items"), 1);
  EXPECT_FALSE(exists("obj_pedestal_miniho_interface"));
  EXPECT_TRUE(input("spr_pedestal_antiquebracelet"));
  EXPECT_TRUE(input("obj_pedestal_use_hintpart"));
  EXPECT_FALSE(h->locked());
  press("spr_pedestal_antiquebracelet");
  EXPECT_TRUE(inBar("inv_antiquebracelet"));
  expectReplaySame(kPedestal);
}

// Left with some found and opened again: those are gone, their lines grey and struck through,
// and the hint points at the first left; a reload draws the same.
TEST_F(RuinsTest, ReopenedWithSomeFoundTheSearchDrawsThemAndHintsTheFirstLeft) {
  resume(ruinsStep(4));
  openZone(kPedestal);
  EXPECT_EQ(hintField("win_pedestal", "use_place"), searchItem(1));
  press(searchItem(1));
  press(searchItem(3));
  closeZone();
  openZone(kPedestal);
  for (int n : {1, 3}) {
    EXPECT_FALSE(exists(searchItem(n))) << n;
    EXPECT_EQ(opacity("spr_pedestal_miniho_line_" + std::to_string(n)), 1);
    EXPECT_EQ(h->props("txt_pedestal_miniho_" + std::to_string(n)).tint,
              (pf::Color{0.4, 0.4, 0.4}));
  }
  EXPECT_TRUE(input(searchItem(2)));
  EXPECT_EQ(hintField("win_pedestal", "use_place"), searchItem(2));
  EXPECT_FALSE(isDone("win_pedestal"));
  expectReplaySame(kPedestal);
}

// ---- the cover ----

// The hint parts go on their place only all three together; then the three cover parts they are
// fade in and the cover's parts can be dragged.
TEST_F(RuinsTest, TheHintPartsGoOnTheirPlaceOnlyAllThreeTogether) {
  resume(plus(ruinsStep(5), {"get_hintpart2"}));
  give("inv_hintpart");
  openZone(kPedestal);
  drop("inv_hintpart", "obj_pedestal_use_hintpart");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_FALSE(isDone("use_hintpart"));
  EXPECT_TRUE(inBar("inv_hintpart"));
  resume(ruinsStep(6));
  openZone(kPedestal);
  drop("inv_hintpart", "obj_pedestal_use_hintpart");
  EXPECT_TRUE(isDone("use_hintpart"));
  EXPECT_FALSE(inBar("inv_hintpart"));
  for (int n : {3, 4, 5}) EXPECT_EQ(opacity(coverPart(n)), 1) << n;
  EXPECT_TRUE(input("anm_pedestal_cover"));
  std::string mode;
  for (const auto& call : h->pf.mobile.history())
    if (call.op == "drag_mode") mode = call.args.at(0).toString();
  EXPECT_EQ(mode, "0");
  EXPECT_FALSE(h->locked());
  expectReplaySame(kPedestal);
}

// Before the hint parts are placed the cover takes no drag: its parts lie inside the cover's
// animation, which takes input only from then on.
TEST_F(RuinsTest, BeforeTheHintPartsTheCoverTakesNoDrag) {
  resume(ruinsStep(6));
  openZone(kPedestal);
  newSounds();
  h->hp.pointer().drag(coverPart(1), coverPart(2));
  idle();
  EXPECT_EQ(coverPlaces(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(countOf(newSounds(), "aud_mmg_zz_pedestal_take"), 0);
  EXPECT_FALSE(h->locked());
}

// Part 1 dropped on part 2's place: part 1 glides there, and 0.1 s later part 2 is taken up and
// dropped in the middle, from where it glides to part 1's old place.
TEST_F(RuinsTest, PartOneDroppedOnPlaceTwoSwapsWithPartTwo) {
  resume(ruinsStep(7));
  openZone(kPedestal);
  newSounds();
  EXPECT_TRUE(h->hp.pointer().drag(coverPart(1), coverPart(2)));
  tick(0.05);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(coverPlaces(), (std::vector<int>{2, 1, 3, 4, 5}));
  EXPECT_EQ(newSounds(), (Strings{"aud_mmg_zz_pedestal_take", "aud_mmg_zz_pedestal_insert",
                                  "aud_mmg_zz_pedestal_take", "aud_mmg_zz_pedestal_drop"}));
  for (int n : {1, 2}) {
    const pf::Vec2 at = kCoverPlaces[coverPlaces()[n - 1] - 1];
    EXPECT_EQ(h->props(coverPart(n)).x, at.x) << n;
    EXPECT_EQ(h->props(coverPart(n)).y, at.y) << n;
    EXPECT_EQ(parent(coverPart(n)), "obj_pedestal_cover_parts");
  }
  EXPECT_FALSE(h->locked());
  // Part 1 now lies on its win place: the hint names the next part.
  EXPECT_EQ(hintField("win_pedestal2", "inv_obj"), coverPart(2));
  EXPECT_EQ(hintField("win_pedestal2", "use_place"), "obj_pedestal_cover_partplace_2");
  // It keeps its input until the zone is opened again.
  EXPECT_TRUE(input(coverPart(1)));
  closeZone();
  openZone(kPedestal);
  EXPECT_FALSE(input(coverPart(1)));
}

// A part dropped near a part that already lies on its win place, or on no place, goes back.
TEST_F(RuinsTest, APartDroppedOnAPlacedPartOrNowhereReturnsHome) {
  resume(ruinsStep(7), savedCover({2, 1, 3, 4, 5}));
  openZone(kPedestal);
  for (const char* target : {"spr_pedestal_cover_part_1", "spr_pedestal_back"}) {
    newSounds();
    EXPECT_TRUE(h->hp.pointer().drag(coverPart(3), target)) << target;
    idle();
    EXPECT_EQ(coverPlaces(), (std::vector<int>{2, 1, 3, 4, 5})) << target;
    EXPECT_EQ(newSounds(), (Strings{"aud_mmg_zz_pedestal_take", "aud_mmg_zz_pedestal_drop"}));
    EXPECT_EQ(h->props(coverPart(3)).x, kCoverPlaces[2].x);
    EXPECT_EQ(h->props(coverPart(3)).y, kCoverPlaces[2].y);
    EXPECT_FALSE(h->locked());
  }
}

struct WindowCase {
  const char* name;
  double dx, dy;
  bool swaps;
};

class CoverWindow : public RuinsTest, public ::testing::WithParamInterface<WindowCase> {};

// The drop point is floored, then must lie strictly within 30 px of the place in x and in y.
TEST_P(CoverWindow, ADropSwapsOnlyStrictlyInsideThirtyPixels) {
  const auto& c = GetParam();
  resume(ruinsStep(7));
  openZone(kPedestal);
  run("rm_lvl3ruins.zz_pedestal2.StartDrag(1)");
  const pf::Vec2 at = onField(2);
  h->hp.pointer().move(at.x + c.dx, at.y + c.dy);
  run("rm_lvl3ruins.zz_pedestal2.StopDrag(1)");
  idle();
  EXPECT_EQ(coverPlaces(),
            c.swaps ? (std::vector<int>{2, 1, 3, 4, 5}) : (std::vector<int>{1, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(Edges, CoverWindow,
                         ::testing::Values(WindowCase{"Centre", 0, 0, true},
                                           WindowCase{"ThirtyRight", 30, 0, false},
                                           WindowCase{"JustInsideRight", 29.9, 0, true},
                                           WindowCase{"ThirtyDown", 0, 30, false},
                                           WindowCase{"JustInsideLeftFlooredOut", -29.5, 0, false},
                                           WindowCase{"JustInsideUp", 0, -29, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's drags, made at the console as a person's moves, from a board with every part off
// its win place.
TEST_F(RuinsTest, TheCoversSolverSwapsEachPartOntoItsWinPlace) {
  resume(ruinsStep(7), savedCover({5, 3, 4, 1, 2}));
  openZone(kPedestal);
  const auto solver = level3::ruins::coverSolver();
  for (int i = 0; i < 5 && !isDone("win_pedestal2"); ++i) {
    const auto moves = solver(h->game.ctx());
    ASSERT_FALSE(moves.empty());
    for (const auto& m : moves) console(m.line());
    idle();
  }
  EXPECT_TRUE(isDone("win_pedestal2"));
  EXPECT_TRUE(input(kDoorsGate));
}

// With the cover ready and the zone closed (a player who placed the hint parts and left), the
// solver has no say: the parts it would drag lie in the closed zone, so its drag from the field's
// corner changed nothing and stranded the hint-following player, where the hint's way is the
// pedestal's gate.
TEST_F(RuinsTest, TheCoversSolverWaitsForThePedestalsZone) {
  resume(ruinsStep(7), savedCover({5, 3, 4, 1, 2}));
  ASSERT_EQ(zone(), "");
  EXPECT_TRUE(level3::ruins::coverSolver()(h->game.ctx()).empty());
  openZone(kPedestal);
  EXPECT_FALSE(level3::ruins::coverSolver()(h->game.ctx()).empty());
}

// A saved board that is already solved wins as the zone opens: the flag before the animation,
// the zone closing itself, the pedestal gate gone and the Doors gate shown.
TEST_F(RuinsTest, ASavedSolvedCoverWinsAtTheZonesOpening) {
  resume(ruinsStep(7), savedCover({2, 4, 5, 3, 1}));
  run("cmn.GotoSubRoom('zz_pedestal')");
  tick(0.6);
  EXPECT_TRUE(isDone("win_pedestal2"));
  EXPECT_EQ(played("aud_mmg_zz_pedestal_win"), 1);
  EXPECT_TRUE(h->locked());
  idle();
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists("gzz_lvl3ruins_pedestal"));
  EXPECT_FALSE(exists("spr_lvl3ruins_pedestal_cover_1"));
  EXPECT_EQ(played("aud_rm_lvl3ruins_open_luke"), 1);
  EXPECT_TRUE(input(kDoorsGate));
  EXPECT_FALSE(h->locked());
  expectReplaySame();
}

// A saved cover that is no arrangement of the five places starts again, with one warning.
TEST_F(RuinsTest, ADamagedSavedCoverStartsAgain) {
  resume(ruinsStep(7), savedCover({1, 1, 3, 4, 5}));
  EXPECT_EQ(coverPlaces(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(
      h->logged("[warning] puzzle 'win_pedestal2': the saved cover is no arrangement of its five "
                "places; it starts again"));
  openZone(kPedestal);
  EXPECT_EQ(h->props(coverPart(2)).x, kCoverPlaces[1].x);
}

struct ModeCase {
  const char* name;
  double mode;
  double fxHo;  // the custom mode's switch; -1 for none saved
  bool fades;
};

class DoorsGateByMode : public RuinsTest, public ::testing::WithParamInterface<ModeCase> {};

// The cover's win shows the Doors gate: faded in over 0.5 s in casual mode and in custom mode
// with the gates' effects on, at once otherwise; input stays locked until it stands.
TEST_P(DoorsGateByMode, TheCoversWinShowsTheDoorsGate) {
  const auto& c = GetParam();
  resume(ruinsStep(7), [&c](const rt::TablePtr& record) {
    savedCover({2, 4, 5, 3, 1})(record);
    setSavedGameMode(record, c.mode);
    if (c.fxHo >= 0) record->set("custom_gamemode", rt::newTable({{"fx_ho", c.fxHo}}));
  });
  run("cmn.GotoSubRoom('zz_pedestal')");
  for (int i = 0; i < 400 && exists("gzz_lvl3ruins_pedestal"); ++i) tick(0.02);
  ASSERT_FALSE(exists("gzz_lvl3ruins_pedestal"));
  tick(0.25);
  EXPECT_NEAR(opacity(kDoorsGate), c.fades ? 0.5 : 1, 0.06);
  EXPECT_EQ(h->locked(), c.fades);
  idle();
  EXPECT_EQ(opacity(kDoorsGate), 1);
  EXPECT_TRUE(h->props(kDoorsGate).active);
  EXPECT_TRUE(input(kDoorsGate));
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Modes, DoorsGateByMode,
                         ::testing::Values(ModeCase{"Casual", 0, -1, true},
                                           ModeCase{"Advanced", 1, -1, false},
                                           ModeCase{"Hardcore", 2, -1, false},
                                           ModeCase{"CustomWithEffects", 3, 1, true},
                                           ModeCase{"CustomWithoutEffects", 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
