// Chapter 3's stand-ins against what its modules name and bind, with every registered module of
// the chapter loaded as the chapter load loads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// Places in rooms not built yet that built modules name: the lighter's, which the desert's
// lighter handler tests, the ruins' gates into the
// door scene and out of it to the sanctuary, the plateau's gates into the trap scene and the
// deactivation, its hidden trap, and the plateau's stand-in itself; the catacombs' gates to the
// travel notes and the amulet charging, which their wins take away, in the catacombs themselves;
// and the items those hand out, and those the sanctuary hands to the ruins and the catacombs,
// whose rows come with the rooms that take them.
const char* const kAwaited[] = {"gzz_lvl3ruins_pedestal",
                                "obj_pedestal_use_oldlighter3",
                                "rm_firecircle",
                                "rm_lvl3ruins: no stand-in root",
                                "gho_lvl3ruins_doors",
                                "grm_lvl3ruins_sanctuary",
                                "gho_plateau_intrap",
                                "spr_plateau_hiddentrap_1",
                                "gmg_plateau_deactivation",
                                "rm_plateau: no stand-in root",
                                "inv_magicstaff",
                                "inv_chargedwarrioramulet",
                                "obj_catacombs_use_oldlighter2",
                                "obj_catacombs_zediza",
                                "rm_catacombs: no stand-in root",
                                "gho_catacombs_travelnotes",
                                "gmg_catacombs_amuletcharging",
                                "inv_jewelstone",
                                "inv_travellog",
                                "inv_chargedmagicamulet",
                                "obj_lvl3ruins_guardian",
                                "obj_lvl3ruins_zediza",
                                "obj_sanctuary_rick",
                                "rm_sanctuary: no stand-in root",
                                "gmg_sanctuary_lvl3ritual",
                                "anm_sanctuary_ancientaltar_amulet",
                                "spr_sanctuary_ancientaltar_mg_water",
                                "inv_chargedguardianamulet"};

bool awaited(const std::string& problem) {
  return std::any_of(std::begin(kAwaited), std::end(kAwaited),
                     [&problem](const char* o) { return problem.find(o) != std::string::npos; });
}

TEST(Level3StandIns, HoldWhatEveryModuleOfTheChapterNamesAndBinds) {
  HarnessOptions o;
  o.build.collectors = true;
  Harness h(o);
  h.startLevel("level3");
  std::set<std::string> problems;
  for (const auto& room : kit::declaredRooms(h.game.ctx()))
    for (const auto& p : kit::checkStandIn(h.game.ctx(), room->view(), {}))
      if (!awaited(p)) problems.insert(p);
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

}  // namespace
}  // namespace qv::test
