// The magnifier search on the table: the map's drags against its strict range (both axes held
// when either would pass its limit), the hint by the items' windows, the finds, the win's flag at
// the end of its fade, a damaged saved board, and the solver.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "levels/level4/level4_solvers.h"
#include "levels/level4/rm_lvl4arthursstudy/rm_lvl4arthursstudy.h"
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "shared/solvers.h"
#include "study_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kTable = "zz_tablewithartifacts";
constexpr const char* kWin = "win_tablewithartifacts";

std::string item(int i) {
  return "obj_tablewithartifacts_miniho_item_" + std::to_string(i);
}

class SearchTest : public StudyTest {
 protected:
  // The search on screen, its board saved as `state` (JSON) or fresh.
  void showSearch(const std::string& state = "") {
    resume(plus(toTheStudy(), {"use_archaeologistbrush", "use_antiquemagnifier"}));
    if (!state.empty()) {
      rt::Value board;
      std::string err;
      ASSERT_TRUE(rt::parseJsonText(state, board, err)) << err;
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "ext", kWin})
          .table()
          ->set("state", board);
      reload();
    }
    openZone(kTable);
    press("spr_tablewithartifacts_oldscroll_1");
    ASSERT_EQ(opacity("obj_tablewithartifacts_miniho"), 1);
  }
  void solve() {
    solve::Registry registry;
    addLevel4Solvers(registry);
    solve::Solver solver;
    for (const auto& [key, make] : registry.chapter("level4").solvers())
      if (key == kWin) solver = make();
    ASSERT_TRUE(solver);
    // Each drag brings an item under the glass, whose click area the hint then names.
    for (int i = 0; i < 30 && !isDone(kWin); ++i) {
      const auto next = solver(h->game.ctx());
      if (next.empty()) {
        ASSERT_NE(hintPlace(kWin), "spr_tablewithartifacts_miniho_loupe") << search();
        press(hintPlace(kWin));
        continue;
      }
      for (const auto& move : next) console(move.line());
      idle();
    }
    EXPECT_TRUE(isDone(kWin));
  }
};

struct DragCase {
  const char* name;
  std::vector<std::pair<double, double>> steps;  // from the press
  const char* offset;
};

class SearchDrags : public SearchTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SearchDrags, TheMapMovesOnlyWhileBothCoordinatesStayStrictlyInside) {
  const auto& c = GetParam();
  showSearch();
  dragMap(c.steps);
  EXPECT_EQ(search(), std::string("[0,0,0,0,0,0,") + c.offset + "]");
  const std::string at = std::string(c.offset);
  const double x = std::stod(at.substr(1)), y = std::stod(at.substr(at.find(',') + 1));
  for (const char* layer :
       {"obj_tablewithartifacts_miniho_back", "obj_tablewithartifacts_miniho_items_back"}) {
    EXPECT_EQ(h->props(layer).x, x) << layer;
    EXPECT_EQ(h->props(layer).y, y) << layer;
  }
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SearchDrags,
    ::testing::Values(DragCase{"Inside", {{30, 40}}, "[30,40]"},
                      DragCase{"FractionsFloored", {{30.7, -40.2}}, "[30,-41]"},
                      DragCase{"XAtItsUpperLimitHoldsBoth", {{100, 10}, {224, 50}}, "[100,10]"},
                      DragCase{"XAtItsLowerLimitHoldsBoth", {{-100, 10}, {-260, 50}}, "[-100,10]"},
                      DragCase{"YAtItsLimitHoldsBoth", {{10, 100}, {20, 243}}, "[10,100]"},
                      DragCase{"YAtItsLowerLimitHoldsBoth", {{10, -100}, {20, -296}}, "[10,-100]"},
                      DragCase{"BackInsideMovesOn", {{100, 10}, {300, 50}, {150, 60}}, "[150,60]"},
                      DragCase{"NoMovement", {}, "[0,0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A console drag as a person makes it at the binary: the offset read from the saved state.
TEST_F(SearchTest, AtTheConsoleADragPastALimitLeavesBothCoordinates) {
  showSearch();
  const auto at = h->hp.pointer().centreOf("obj_tablewithartifacts_miniho_back");
  ASSERT_TRUE(at);
  console("press " + std::to_string(int(at->x)) + " " + std::to_string(int(at->y)));
  console("move " + std::to_string(int(at->x) + 50) + " " + std::to_string(int(at->y) + 20));
  console("move " + std::to_string(int(at->x) + 60) + " " + std::to_string(int(at->y) + 300));
  console("release");
  std::string printed = console("state progress.ext.win_tablewithartifacts.state");
  std::erase_if(printed, [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
  EXPECT_EQ(printed, "[0,0,0,0,0,0,[50,20]]");
}

TEST_F(SearchTest, TheHintFollowsTheItemsWindowsOrNamesTheGlass) {
  showSearch();
  dragMap({});
  EXPECT_EQ(hintPlace(kWin), "spr_tablewithartifacts_miniho_loupe");
  // Items 1 and 6 both hold (16, 198): the lower is named, then the other after its find.
  dragMap({{16, 198}});
  EXPECT_EQ(search(), "[0,0,0,0,0,0,[16,198]]");
  EXPECT_EQ(hintPlace(kWin), item(1));
  press(item(1));
  EXPECT_EQ(hintPlace(kWin), item(6));
  EXPECT_FALSE(exists("spr_tablewithartifacts_miniho_panelitem_1") &&
               opacity("spr_tablewithartifacts_miniho_panelitem_1") > 0);
  EXPECT_FALSE(input(item(1)));
  // A found item takes no further clicks.
  run("rm_lvl4arthursstudy.zz_tablewithartifacts.ItemFound(1)");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(search(), "[1,0,0,0,0,0,[16,198]]");
}

TEST_F(SearchTest, AFindLocksUntilItsEffectEnds) {
  showSearch("[0,0,0,0,0,0,[-142,22]]");
  newSounds();
  EXPECT_TRUE(h->hp.pointer().click(item(3)));
  tick(0.05);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(newSounds(), Strings{"aud_mmg_zz_tablewithartifacts_take"});
  EXPECT_EQ(parent("anm_tablewithartifacts_p_mho"), item(3));
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity("spr_tablewithartifacts_miniho_panelitem_3"), 0);
}

// The last find fades the search out; only at the fade's end is the win done, the search gone
// and the table's next look there; the zone stays open.
TEST_F(SearchTest, TheWinIsDoneAtTheEndOfItsFadeWithTheZoneLeftOpen) {
  showSearch("[1,1,1,1,1,0,[8,139]]");
  EXPECT_TRUE(h->hp.pointer().click(item(6)));
  tick(1.05);  // the find's effect
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(opacity("obj_tablewithartifacts_forbrushmagnifier"), 1);
  tick(0.4);
  EXPECT_FALSE(isDone(kWin));
  EXPECT_TRUE(exists("obj_tablewithartifacts_miniho"));
  tick(0.3);
  EXPECT_TRUE(isDone(kWin));
  idle();
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists("obj_tablewithartifacts_miniho"));
  EXPECT_FALSE(exists("spr_tablewithartifacts_oldscroll_1"));
  EXPECT_TRUE(input("obj_tablewithartifacts_forbrushmagnifier"));
  EXPECT_EQ(zone(), kTable);
  press("spr_tablewithartifacts_oldscroll");
  EXPECT_TRUE(inBar("inv_oldscroll"));
  expectReplaySame(kTable);
}

TEST_F(SearchTest, ADamagedSavedBoardStartsAgainWithAWarning) {
  for (const char* state : {R"([1,1,"x"])", "[0,0,0,0,0,0,[300,0]]", "[0,0,0,0,0,2,[0,0]]", "7"}) {
    SCOPED_TRACE(state);
    showSearch(state);
    EXPECT_EQ(search(), "[0,0,0,0,0,0,[0,0]]");
    EXPECT_GE(h->countLogged("the saved search is damaged"), 1u);
  }
}

TEST_F(SearchTest, TheSolverBringsEachItemUnderTheGlassForTheHintsClick) {
  showSearch();
  solve();
  EXPECT_EQ(zone(), kTable);
}

// A map left at the bottom of its range with item 4 next, at the top: the way there is longer
// than the zone's window shows the map, so no single press on the map can drag the whole of it.
class SearchSolverFar : public SearchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SearchSolverFar, TheSolverGetsThereInShorterDrags) {
  showSearch(GetParam());
  solve();
}

INSTANTIATE_TEST_SUITE_P(Boards, SearchSolverFar,
                         ::testing::Values("[1,1,1,0,0,1,[24,242]]", "[1,1,1,0,1,1,[-259,242]]"));

// The automatic player alone at the search: the hint names the glass until the map is dragged
// so that an item shows in its window, and the bot only clicks what the hint names, so it clicks
// the glass on to the repeat stop. Under `autoplay` the player's solver drags the map.
class SearchAutobot : public SearchTest {
 public:
  SearchAutobot() { cheat = true; }
};

TEST_F(SearchAutobot, TheBotClicksTheGlassUntilTheRepeatStop) {
  showSearch();
  ASSERT_TRUE(autobotToTheRepeatStop());
  EXPECT_FALSE(isDone(kWin));
  EXPECT_EQ(search(), "[0,0,0,0,0,0,[0,0]]");
  EXPECT_EQ(hintPlace(kWin), "spr_tablewithartifacts_miniho_loupe");
}

}  // namespace
}  // namespace qv::test
