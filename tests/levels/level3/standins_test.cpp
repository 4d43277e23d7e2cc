// Chapter 3's stand-ins against what its modules name and bind, with every registered module of
// the chapter loaded as the chapter load loads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level3/level3.h"
#include "platform/headless/layout.h"
#include "support/harness.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

TEST(Level3StandIns, HoldWhatEveryModuleOfTheChapterNamesAndBinds) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel("level3");
  std::set<std::string> problems;
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& p : kit::checkStandIn(h.game.ctx(), room->view(), {})) problems.insert(p);
  for (const auto& row : level3Modules()) {
    const std::string root = layoutRoot(row.assetPath);
    if (root.empty()) continue;
    EXPECT_TRUE(h.hp.scene().exists(root)) << row.name << "'s layout root " << root;
    for (const auto& p :
         kit::checkStandIn(h.game.ctx(), kit::RoomView(kit::RoomDecl{.room = root}), {}))
      problems.insert(p);
  }
  EXPECT_EQ(Strings(problems.begin(), problems.end()), Strings{});
}

// The collector's edition's rooms hold as many finds as their map records count.
TEST(Level3StandIns, HoldTheCollectorsFindsTheirMapRecordsCount) {
  EXPECT_EQ(findsUncounted("level3"), Strings{});
}

// Nothing takes a press at a room's first entry before the part that gives it one has run.
TEST(Level3StandIns, TakeNoPressAtTheFirstEntryBeforeThePartThatGivesIt) {
  EXPECT_EQ(pressesBeforeTheirPart("level3", {}), Strings{});
}

}  // namespace
}  // namespace qv::test
