// The free player on the cellar's chapter: each planted fault is found within a few seeds by the
// check that owns it and none once the stranding is mended, a run that loops ends at the move
// limit as its own kind, the weight leads it the right way, a hunt writes the transcripts it
// says, and the moves it draws from are what hit testing gives a click to, as the console's
// `moves` lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
      {"a start on a saved profile that enters the cellar whatever the record names",
       {.entersCellar = true},
       "reload",
       ", entered rm_cellar"},
      {"a trap that raises the input lock for good", {.trapLocks = true}, "lock", "held 30 s"},
      {"a click under a faded-out group that digs the yard at once",
       {.shortcut = true},
       "skipped",
       "get_shovel"},
      {"the candle's take leaving a conversation's mark, so that every drop is refused",
       {.dialogLeftOn = true},
       "cured",
       "until a reload, and a fresh game takes it"},
      {"the shovel's take leaving the interface's input off",
       {.hudLeftOff = true},
       "hud",
       "takes no press at its centre"},
      {"the yard's gate live during its opening talk, which then holds the interface elsewhere",
       {.yardTalk = true},
       "hud",
       "with nothing under way"},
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
// credits roll for two minutes: the player waits for that and answers what shows, an end that
// nothing leads to any more strands it, and one waited for that never comes runs to the limit.
TEST(FreePlayer, PlaysOnPastTheLastHintedStepToAnEndThatComesByItself) {
  struct Case {
    const char* name;
    CellarChapterFaults faults;
    FreeRun::End end;
    const char* text;
  };
  constexpr int kLimit = 400;
  const Case cases[] = {
      {"a roll of 125 s after the dig", {.rollAfterDig = 125}, FreeRun::End::Chapter, "reached"},
      {"no roll, so that the dug yard never ends the chapter",
       {},
       FreeRun::End::Finding,
       "soft-lock: the hint offers nothing"},
      {"a roll the dig forgets to show, waited for all the same",
       {.rollAfterDig = 125, .rollForgotten = true},
       FreeRun::End::NoEnd,
       "no end in 400 moves; first undone: none hinted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter = cellarChapter(c.faults);
    chapter.end = &kCellarRolled;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      const FreeRun run =
          playFree(chapter, kIntoTheCellar, kStandardCasual, {.seed = seed, .maxMoves = kLimit});
      EXPECT_EQ(run.end, c.end) << run.text();
      EXPECT_NE(run.text().find(c.text), std::string::npos) << run.text();
    }
  }
}

// The weight is the share of moves the hint leads: more of them the higher it is.
TEST(FreePlayer, FollowsTheHintMoreOftenTheHigherItsWeight) {
  const Chapter chapter = cellarChapter();
  const auto share = [&chapter](double weight) {
    int hinted = 0, moves = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      const FreeRun run = playFree(chapter, kIntoTheCellar, kStandardCasual,
                                   {.seed = seed, .weight = weight, .maxMoves = 1000});
      EXPECT_EQ(run.end, FreeRun::End::Chapter) << run.text();
      hinted += run.hinted;
      moves += run.moves;
    }
    return static_cast<double>(hinted) / moves;
  };
  const double rarely = share(0.1), mostly = share(0.9);
  EXPECT_GT(mostly, 0.8);
  EXPECT_LT(rarely, 0.5);
}

// A talk that holds the interface while its gate is held too is nothing a person meets as dead.
TEST(FreePlayer, FindsNothingInATalkThatHoldsItsRoom) {
  const FreeRun run = firstFinding({.yardTalk = true, .gateHeldInTalk = true}, 1, 30);
  EXPECT_NE(run.end, FreeRun::End::Finding) << run.text();
}

// A hunt through the environment as `tools/hunt` asks for it: the weights it takes, one line a
// seed, and a transcript for each seed that did not reach the end, for none that did.
struct HuntOutcome {
  std::vector<Strings> lines;  // each "hunt…" line in words
  std::set<std::string> transcripts;
};

HuntOutcome hunt(const Chapter& chapter, const std::string& spec) {
  TempDir dir;
  const std::string value = spec + "|" + dir.path();
  setenv("QV_HUNT", value.c_str(), 1);
  ::testing::internal::CaptureStdout();
  const bool asked = huntFromEnvironment(chapter, kIntoTheCellar, kStandardCasual);
  std::istringstream out(::testing::internal::GetCapturedStdout());
  unsetenv("QV_HUNT");
  HuntOutcome got;
  EXPECT_TRUE(asked);
  for (std::string line; std::getline(out, line);) {
    if (!line.starts_with("hunt")) continue;
    std::istringstream words(line);
    Strings w;
    for (std::string word; words >> word;) w.push_back(word);
    got.lines.push_back(w);
  }
  for (const auto& f : std::filesystem::directory_iterator(dir.path()))
    got.transcripts.insert(f.path().filename().string());
  return got;
}

TEST(FreeHuntFromTheEnvironment, TakesEveryWeightFromNoneToAlwaysAndRefusesTheRest) {
  struct Case {
    const char* spec;
    bool plays;
  };
  const Case cases[] = {
      {"1..1|1", true}, {"1..1|0", true}, {"1..1|1.5", false}, {"2..1|0.3", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    const HuntOutcome got = hunt(cellarChapter(), c.spec);
    ASSERT_EQ(got.lines.size(), 1u);
    EXPECT_EQ(got.lines[0][0], c.plays ? "hunt-seed" : "hunt:") << got.lines[0].size();
    if (c.plays) {
      EXPECT_EQ(got.lines[0][3], "end");
    }
  }
}

TEST(FreeHuntFromTheEnvironment, WritesTheTranscriptOfEachSeedThatFoundSomethingAndOfNoOther) {
  const HuntOutcome got = hunt(cellarChapter({.flowerbed = true}), "1..8|0.3");
  ASSERT_EQ(got.lines.size(), 8u);
  std::set<std::string> expected, ends;
  for (const auto& w : got.lines) {
    ASSERT_GE(w.size(), 4u);
    ends.insert(w[3]);
    if (w[3] != "end") expected.insert("cellar_seed" + w[1] + ".transcript");
  }
  // Both kinds of seed among them, so that the hunt's choice is seen.
  EXPECT_EQ(ends.count("end"), 1u);
  EXPECT_EQ(ends.count("finding"), 1u);
  EXPECT_EQ(got.transcripts, expected);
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
