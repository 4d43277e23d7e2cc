// Chapter 2's stand-ins against what its modules name and bind, with every registered module of
// the chapter loaded as the chapter load loads them, and its scenes and minigames also as the
// extras room loads them into the menu level for a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/level2/level2.h"
#include "levels/menu/rm_extra/rm_extra.h"
#include "platform/headless/scene_store.h"
#include "support/game_entry.h"
#include "support/harness.h"
#include "support/scene_standin.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

Strings bindingProblems(Harness& h, const std::string& root) {
  return kit::checkStandIn(h.game.ctx(), kit::RoomView(kit::RoomDecl{.room = root}), {});
}

// Objects of modules not built yet, which the built ones' parts name (the study's gate into the
// stained glass, with its pictures there, comes with the rest of that room).
const char* const kAwaited[] = {
    "gmg_ridezovsstudy_stainedglass",   "anm_ridezovsstudy_stainedglass",
    "anm_ridezovsstudy_statue_ray",     "anm_ridezovsstudy_tree_light",
    "spr_ridezovsstudy_stainedglass_",  "spr_stainedglass_ancienttablet2_sh",
    "spr_stainedglass_fossilizedegg_sh"};

TEST(Level2StandIns, HoldWhatEveryModuleOfTheChapterNamesAndBinds) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel("level2");
  std::set<std::string> problems;
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& p : kit::checkStandIn(h.game.ctx(), room->view(), {}))
      if (std::none_of(std::begin(kAwaited), std::end(kAwaited),
                       [&p](const char* o) { return p.find(o) != std::string::npos; }))
        problems.insert(p);
  for (const auto& row : level2Modules()) {
    const std::string root = layoutRoot(row.assetPath);
    if (root.empty()) continue;
    EXPECT_TRUE(h.hp.scene().exists(root)) << row.name << "'s layout root " << root;
    for (const auto& p : bindingProblems(h, root)) problems.insert(p);
  }
  EXPECT_EQ(Strings(problems.begin(), problems.end()), Strings{});
}

// The collector's edition's rooms hold as many finds as their map records count.
TEST(Level2StandIns, HoldTheCollectorsFindsTheirMapRecordsCount) {
  EXPECT_EQ(findsUncounted("level2"), Strings{});
}

TEST(Level2StandIns, HoldWhatEveryReplayBindsInTheMenuLevel) {
  TempDir dir;
  std::unique_ptr<Harness> h;
  int replays = 0;
  for (bool scene : {true, false}) {
    const auto& list = scene ? menu::extra::sceneReplays() : menu::extra::minigameReplays();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].chapter != 2) continue;
      const std::string module = std::string(scene ? "ho_" : "mg_") + list[i].name;
      const bool built = std::any_of(level2Modules().begin(), level2Modules().end(),
                                     [&module](const auto& row) { return module == row.name; });
      if (!built) continue;
      SCOPED_TRACE(module);
      ++replays;
      startInExtras(h, dir);
      auto record = h->pf.profiles.record();
      rt::ensureTable(record, scene ? "playedhops" : "playedgames")
          ->set("win_" + module.substr(3), 1);
      const menu::extra::BrowsePage& page = scene ? menu::extra::kScenes : menu::extra::kMinigames;
      h->rt.global("game").table()->set(page.field, static_cast<double>(i + 1));
      h->run(scene ? "rm_extra.ClickPlay_hop()" : "rm_extra.ClickPlay_minigame()");
      h->tick(3);
      ASSERT_TRUE(h->hp.scene().exists(module));
      EXPECT_EQ(bindingProblems(*h, module), Strings{});
    }
  }
  EXPECT_GT(replays, 0);
}

// Nothing takes a press at a room's first entry before the part that gives it one has run.
TEST(Level2StandIns, TakeNoPressAtTheFirstEntryBeforeThePartThatGivesIt) {
  EXPECT_EQ(pressesBeforeTheirPart("level2", {}), Strings{});
}

}  // namespace
}  // namespace qv::test
