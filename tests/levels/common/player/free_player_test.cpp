// The free player on the cellar's chapter: a planted stranding is found within a few seeds and
// none once it is mended, a reload that forgets a step is found, and the moves it draws from are
// what hit testing gives a click to, as the console's `moves` lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/moves.h"
#include "cellar_fixture.h"
#include "platform/headless/pointer.h"
#include "support/free_player.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// The first of the seeds `first` to `last` whose run ends in a finding, or the last run.
FreeRun firstFinding(const CellarChapterFaults& faults, std::uint64_t first, std::uint64_t last,
                     double weight = 0.3) {
  const Chapter chapter = cellarChapter(faults);
  FreeRun run;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    run = playFree(chapter, kIntoTheCellar, kStandardCasual,
                   {.seed = seed, .weight = weight, .maxMoves = 1000});
    if (run.end == FreeRun::End::Finding) return run;
  }
  return run;
}

TEST(FreePlayer, FindsEachPlantedFaultByTheCheckThatOwnsIt) {
  struct Case {
    const char* name;
    CellarChapterFaults faults;
    const char* check;
    const char* detail;
  };
  const Case cases[] = {
      {"the shovel planted in the bed before the dig",
       {.flowerbed = true},
       "soft-lock",
       "inv_shovel"},
      {"a start on a saved profile that forgets the shovel's take",
       {.lostOnLoad = "get_shovel"},
       "reload",
       "get_shovel was done before the reload"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FreeRun run = firstFinding(c.faults, 1, 50);
    ASSERT_EQ(run.end, FreeRun::End::Finding) << run.text();
    EXPECT_EQ(run.check, c.check) << run.text();
    EXPECT_NE(run.detail.find(c.detail), std::string::npos) << run.text();
    EXPECT_FALSE(run.transcript.empty());
  }
}

// Past the last hinted step a chapter may still run on by itself to its end, as the story's
// credits roll for two minutes: the player waits for that and answers what shows, and only an
// end that nothing leads to any more strands it.
TEST(FreePlayer, PlaysOnPastTheLastHintedStepToAnEndThatComesByItself) {
  struct Case {
    const char* name;
    double roll;
    FreeRun::End end;
  };
  const Case cases[] = {
      {"a roll of 125 s after the dig", 125, FreeRun::End::Chapter},
      {"no roll, so that the dug yard never ends the chapter", 0, FreeRun::End::Finding},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter = cellarChapter({.rollAfterDig = c.roll});
    chapter.end = &kCellarRolled;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      const FreeRun run =
          playFree(chapter, kIntoTheCellar, kStandardCasual, {.seed = seed, .maxMoves = 1000});
      EXPECT_EQ(run.end, c.end) << run.text();
      if (c.end == FreeRun::End::Finding) {
        EXPECT_EQ(run.check, "soft-lock") << run.text();
        EXPECT_NE(run.detail.find("the hint offers nothing"), std::string::npos) << run.text();
      }
    }
  }
}

// The mended chapter over 500 seeds at the default weight and 20 at w = 0, in blocks that the
// test run spreads over its jobs.
struct SeedBlock {
  std::uint64_t first, last;
  double weight;
};

class FreePlayerMended : public ::testing::TestWithParam<SeedBlock> {};

TEST_P(FreePlayerMended, FindsNothingOnceTheStrandingIsMended) {
  const CellarChapterFaults mended{.flowerbed = true, .bedBeforeDig = false};
  const FreeRun run = firstFinding(mended, GetParam().first, GetParam().last, GetParam().weight);
  EXPECT_NE(run.end, FreeRun::End::Finding) << run.text();
}

constexpr std::uint64_t kBlock = 50;
std::vector<SeedBlock> mendedBlocks() {
  std::vector<SeedBlock> out;
  for (std::uint64_t first = 1; first <= 500; first += kBlock)
    out.push_back({first, first + kBlock - 1, 0.3});
  out.push_back({1, 10, 0});
  out.push_back({11, 20, 0});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, FreePlayerMended, ::testing::ValuesIn(mendedBlocks()),
                         [](const ::testing::TestParamInfo<SeedBlock>& info) {
                           return "w" + std::to_string(static_cast<int>(info.param.weight * 10)) +
                                  "_" + std::to_string(info.param.first) + "_" +
                                  std::to_string(info.param.last);
                         });

// The objects a press anywhere on the field reaches that answer a click: the topmost object
// under each point of a fine grid, or the part of it that has the handler.
std::set<std::string> clickableByHitTesting(Harness& h) {
  std::set<std::string> out;
  auto& scene = h.hp.scene();
  const auto answers = [&scene](const std::string& o) {
    return pf::isHandler(scene.handler(o, pf::PointerEvent::Down)) ||
           pf::isHandler(scene.handler(o, pf::PointerEvent::Up));
  };
  constexpr double kStep = 4;
  for (double x = 0; x < h.pf.display.appWidth(); x += kStep)
    for (double y = 0; y < h.pf.display.appHeight(); y += kStep)
      for (std::string o = h.hp.pointer().objectAt(x, y); !o.empty(); o = scene.parent(o))
        if (answers(o)) {
          out.insert(o);
          break;
        }
  return out;
}

TEST(FreePlayer, ListsTheClicksHitTestingGivesAndTheConsoleShowsThem) {
  struct Case {
    const char* name;
    Strings lines;
    // A gate moved below the field's edge, where no press reaches it.
    bool shelfOffScreen = false;
  };
  const Case cases[] = {
      {"the cellar as the chapter starts", {}},
      {"the chest open", {"click gzz_cellar_chest", "tick 2"}},
      {"a gate off the screen", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Harness h(chapterRunOptions(kStandardCasual, dir.path(), 1));
    registerCellarChapter(h);
    startCellar(h);
    if (c.shelfOffScreen) h.pf.scene.set("gho_cellar_shelf", rt::Table{{"y", 800}});
    std::ostringstream out;
    app::Console console(h.game, out);
    for (const auto& line : c.lines) console.execute(line);
    ASSERT_EQ(h.runUntilIdle(), "");
    std::set<std::string> listed;
    Strings expected;
    const auto hinted = app::hintedMove(h.game.ctx());
    for (const auto& m : app::movesHere(h.game)) {
      if (m.onto.empty()) listed.insert(m.object);
      expected.push_back((app::sameStep(m, hinted) ? "* " : "  ") + m.text());
    }
    EXPECT_EQ(listed, clickableByHitTesting(h));
    out.str("");
    console.execute("moves");
    Strings shown;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) shown.push_back(line);
    EXPECT_EQ(shown, expected);
    ASSERT_TRUE(hinted);
    EXPECT_NE(std::find(expected.begin(), expected.end(), "* " + hinted->text()), expected.end())
        << "the hint's step " << hinted->text() << " is no listed move";
  }
}

// What `moves` prints where the game stands, a line each.
Strings printedMoves(app::Console& console, std::ostringstream& out) {
  out.str("");
  console.execute("moves");
  Strings shown;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) shown.push_back(line);
  return shown;
}

bool has(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The cellar's chapter at the console with the key taken from the chest as the hint shows it, and
// the chest closed again.
struct KeyInHand {
  KeyInHand() : h(chapterRunOptions(kStandardCasual, dir.path(), 1)) {
    registerCellarChapter(h);
    startCellar(h);
    for (const char* line : {"click gzz_cellar_chest", "tick 2"}) console.execute(line);
    EXPECT_EQ(h.runUntilIdle(), "");
    const auto key = app::hintedMove(h.game.ctx());
    EXPECT_TRUE(key);
    if (key) console.execute(key->text());
    for (const char* line : {"tick 2", "click obj_int_frame_subroom_button", "tick 2"})
      console.execute(line);
    EXPECT_EQ(h.runUntilIdle(), "");
  }
  Strings moves() { return printedMoves(console, out); }
  bool doorOpen() { return h.run("cmn.IsEventDone('use_key')").truthy(); }

  TempDir dir;
  Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};
};

// With the door open and the cellar's scenes, game and candle done, the next step is the shovel
// in the yard, and the game's hint opens the hint-elsewhere dialog: the step is the hint button,
// then the dialog's teleport.
TEST(FreePlayer, MarksTheHintButtonForAStepElsewhereAndThenTheDialogsTeleport) {
  KeyInHand c;
  for (const char* line : {"drag inv_key obj_cellar_use_key", "tick 3"}) c.console.execute(line);
  ASSERT_EQ(c.h.runUntilIdle(), "");
  ASSERT_TRUE(c.doorOpen());
  for (const char* e : {"win_crate", "win_shelf", "win_valve", "get_candle", "use_candle"})
    c.h.run(std::string("cmn.SetEventDone('") + e + "')");
  EXPECT_TRUE(has(c.moves(), "* click obj_int_button_hint_button")) << c.out.str();
  c.console.execute("click obj_int_button_hint_button");
  ASSERT_EQ(c.h.runUntilIdle(), "");
  const Strings shown = c.moves();
  EXPECT_TRUE(has(shown, "* click obj_int_dialog_hint_teleport")) << c.out.str();
  EXPECT_TRUE(has(shown, "  click obj_int_button_hint_button")) << c.out.str();
}

// A drop is judged where the drag lets go, not by what is drawn there: a place whose centre a
// picture covers still takes the key, and `moves` lists that drag.
TEST(FreePlayer, ListsADropOnAPlaceWhoseCentreAPictureCovers) {
  KeyInHand c;
  auto& scene = c.h.pf.scene;
  ASSERT_TRUE(scene.create("spr_cellar_cobweb", pf::ObjKind::Sprite, "rm_cellar"));
  const auto door = c.h.pf.pointer.centreOf("obj_cellar_use_key");
  ASSERT_TRUE(door);
  scene.set(
      "spr_cellar_cobweb",
      rt::Table{{"x", door->x}, {"y", door->y}, {"width", 30}, {"height", 30}, {"depth", 100}});
  ASSERT_EQ(c.h.pf.pointer.objectAt(door->x, door->y), "spr_cellar_cobweb");
  EXPECT_TRUE(has(c.moves(), "* drag inv_key obj_cellar_use_key")) << c.out.str();
  c.console.execute("drag inv_key obj_cellar_use_key");
  ASSERT_EQ(c.h.runUntilIdle(), "");
  EXPECT_TRUE(c.doorOpen());
}

// The cellar's chapter over the seeds `tools/hunt --chapter 0` names.
TEST(FreeHunt, Seeds) {
  if (!huntFromEnvironment(cellarChapter(), kIntoTheCellar, kStandardCasual))
    GTEST_SKIP() << "no hunt asked for (tools/hunt sets QV_HUNT)";
}

}  // namespace
}  // namespace qv::test
