// The folders' registration lists as the composition root registers them: a row whose path, name
// or register function disagree would leave its module unloadable or published under another
// name, and two rows of one path would silently replace each other.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interface/modules.h"
#include "levels/common/modules.h"
#include "shared/interface/modules.h"
#include "shared/modules.h"
#include "support/harness.h"

namespace qv {
namespace {

std::vector<ModuleRow> everyRow() {
  std::vector<ModuleRow> rows;
  for (auto list :
       {sharedModules(), levelsCommonModules(), sharedInterfaceModules(), interfaceModules()})
    rows.insert(rows.end(), list.begin(), list.end());
  return rows;
}

TEST(RegistrationLists, EveryRowLoadsByItsPathUnderItsName) {
  test::Harness h;
  for (const auto& row : everyRow()) {
    EXPECT_EQ(h.rt.moduleNameFor(row.assetPath), row.name) << row.assetPath;
    ASSERT_TRUE(h.rt.load(row.assetPath)) << row.assetPath;
    EXPECT_NE(h.rt.module(row.name), nullptr) << row.name;
  }
}

TEST(RegistrationLists, NoPathOrNameIsListedTwice) {
  std::set<std::string> paths, names;
  // The inventory bar's and the task panel's two looks publish one table each, and the task
  // and item panels have the game's front end and the framework's default; each is loaded by
  // its path.
  const std::set<std::string> sharedTables{"int_inventory_impl", "int_taskpanel_impl",
                                           "int_taskpanel", "int_itempanel"};
  for (const auto& row : everyRow()) {
    EXPECT_TRUE(paths.insert(row.assetPath).second) << row.assetPath;
    EXPECT_TRUE(names.insert(row.name).second || sharedTables.contains(row.name)) << row.name;
  }
  for (const char* core : {"assets/shared/mod_common", "assets/levels/common/mod_common_impl"})
    EXPECT_FALSE(paths.contains(core)) << core << " belongs to the framework core";
}

}  // namespace
}  // namespace qv
