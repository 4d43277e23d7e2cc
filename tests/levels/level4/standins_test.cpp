// Chapter 4's stand-ins against what its modules name and bind, with every registered module of
// the chapter loaded as the chapter load loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level4/level4.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// Places that built modules name and no stand-in holds, each with its reason.
const std::vector<const char*> kAwaited = {
    // The roots' disc puzzle's hint record names a place no object bears: the hint button is
    // hidden while the discs are played.
    "gmg_cross_disk",
};

bool awaited(const std::string& problem) {
  return std::any_of(kAwaited.begin(), kAwaited.end(),
                     [&problem](const char* o) { return problem.find(o) != std::string::npos; });
}

TEST(Level4StandIns, HoldWhatEveryModuleOfTheChapterNamesAndBinds) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel("level4");
  std::set<std::string> problems;
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& p : kit::checkStandIn(h.game.ctx(), room->view(), {}))
      if (!awaited(p)) problems.insert(p);
  for (const auto& row : level4Modules()) {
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
TEST(Level4StandIns, HoldTheCollectorsFindsTheirMapRecordsCount) {
  EXPECT_EQ(findsUncounted("level4"), Strings{});
}

// Nothing takes a press at a room's first entry before the part that gives it one has run.
TEST(Level4StandIns, TakeNoPressAtTheFirstEntryBeforeThePartThatGivesIt) {
  EXPECT_EQ(pressesBeforeTheirPart("level4", {}), Strings{});
}

}  // namespace
}  // namespace qv::test
