// Chapter 1 reached as a person reaches it at the console: the intro, a new profile, Play and the
// casual mode, and what the console then shows of the interface, the saved record and the log.
// Once in this process per edition, and once as the game binary run with a script.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "chapter1.h"
#include "support/harness.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

// The new game opens in the car park, whose opening marks beg_level1 done as its intro video
// starts: the record is read before the clock moves on into it.
const std::vector<std::string> kIntoTheCarPark = {"state progress.std.beg_level1", "tick 3"};
// The opening's intro video and Arthur's dialogue hide the HUD, its guide button with it, until
// the opening is over: the guide is opened by what its button asks for.
const char* kOpenTheGuide = "call interface.StrategyGuideShow()";

// The depth a `tree` listing shows for `object`: "int_dialog (group, depth 19)"; 0 when it shows
// none, -1 when the object is not listed.
double listedDepth(const std::string& tree, const std::string& object) {
  std::istringstream in(tree);
  for (std::string line; std::getline(in, line);) {
    const auto name = line.find_first_not_of(' ');
    if (name == std::string::npos || line.compare(name, object.size() + 2, object + " (") != 0)
      continue;
    const auto depth = line.find(", depth ");
    return depth == std::string::npos ? 0 : std::stod(line.substr(depth + 8));
  }
  return -1;
}

bool listed(const std::string& tree, const std::string& object) {
  return listedDepth(tree, object) != -1;
}

// The chapter's rooms, scenes and minigames that no module is built for yet.
std::vector<std::string> unbuiltRooms(Harness& h) {
  std::vector<std::string> out;
  auto names = h.rt.global("game").get("room_names").table();
  if (!names) return out;
  for (const rt::Value& room : names->list())
    if (room.isString() && !h.rt.module(room.str())) out.push_back(room.str());
  return out;
}

struct Edition {
  const char* name;
  bool collectors;
};

struct AcceptanceTest : ::testing::TestWithParam<Edition> {
  static HarnessOptions options(const std::string& dir, bool collectors) {
    HarnessOptions o;
    o.data_dir = dir;
    o.build.collectors = collectors;
    return o;
  }
  AcceptanceTest() : h(options(dir.path(), GetParam().collectors)) {}
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }
  TempDir dir;
  Harness h;
  std::ostringstream out;
  app::Console console{h.game, out};
};

TEST_P(AcceptanceTest, ThroughTheMenuIntoANewCasualGame) {
  h.game.launch();
  for (const auto& line : kIntoACasualGame) ASSERT_TRUE(console.execute(line)) << line;
  EXPECT_EQ(h.pf.profiles.record()->get("gamemode"), rt::Value(0));
  EXPECT_EQ(run(kIntoTheCarPark[0]), "{\n  \"done\": 0,\n  \"start\": 0\n}\n");
  for (std::size_t i = 1; i < kIntoTheCarPark.size(); ++i)
    ASSERT_TRUE(console.execute(kIntoTheCarPark[i])) << kIntoTheCarPark[i];

  const std::string tree = run("tree interface_origin");
  EXPECT_EQ(listedDepth(tree, "int_dialog"), 19) << tree;
  EXPECT_EQ(listedDepth(tree, "int_window"), 664) << tree;
  for (const char* extra : {"int_popup_achievements", "int_achiev", "int_bonus"})
    EXPECT_EQ(listed(tree, extra), GetParam().collectors) << extra;
  // The guide joins the hub only while it is open.
  EXPECT_FALSE(listed(tree, "int_strategy_guide"));
  run(kOpenTheGuide);
  run("tick 1");
  const std::string opened = run("tree interface_origin");
  EXPECT_EQ(listedDepth(opened, "int_strategy_guide"), GetParam().collectors ? 31 : -1) << opened;
  EXPECT_EQ(h.pf.scene.exists("int_strategy_guide"), GetParam().collectors);

  // By now the car park's opening has begun.
  EXPECT_NE(run("state progress.std.beg_level1").find("\"done\": 1"), std::string::npos);
  const std::string common = run("state progress.std.common");
  EXPECT_NE(common.find("\"chapter\": \"level1\""), std::string::npos) << common;
  EXPECT_NE(common.find("\"gamestart\": true"), std::string::npos) << common;

  for (const auto& room : unbuiltRooms(h))
    EXPECT_TRUE(h.logged("module not found: assets/levels/level1/" + room + "/"))
        << "the log does not name the missing module of " << room;
}

INSTANTIATE_TEST_SUITE_P(Editions, AcceptanceTest,
                         ::testing::Values(Edition{"collectors", true}, Edition{"standard", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same way in, as the game binary run on a script in a fresh folder.
TEST(AcceptanceBinary, TheCollectorsEditionScriptReachesChapterOne) {
  TempDir dir;
  const std::string script = dir.path() + "/script.txt";
  {
    std::ofstream s(script);
    for (const auto& line : kIntoACasualGame) s << line << "\n";
    for (const auto& line : kIntoTheCarPark) s << line << "\n";
    s << "tree interface_origin\n"
      << kOpenTheGuide << "\ntick 1\ntree interface_origin\nstate progress.std.common\n";
  }
  const std::string command = std::string(QV_GAME_BINARY) + " --data-dir '" + dir.path() +
                              "/data' --edition collectors --seed 3 --script '" + script + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) output += buf.data();
  EXPECT_EQ(listedDepth(output, "int_dialog"), 19) << output;
  EXPECT_EQ(listedDepth(output, "int_window"), 664);
  EXPECT_EQ(listedDepth(output, "int_strategy_guide"), 31);
  EXPECT_NE(output.find("{\n  \"done\": 0,\n  \"start\": 0\n}\n"), std::string::npos);
  EXPECT_NE(output.find("\"chapter\": \"level1\""), std::string::npos);
  EXPECT_NE(output.find("\"gamestart\": true"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
