// Chapter 3's event list as transcribed: its stretches where the story puts them, and its names
// counted by kind; and its tables as every load writes them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "levels/level3/level3_tables.h"

namespace qv::test {
namespace {

TEST(Level3Tables, TheEventListHoldsEachKindAsOftenAsTheStoryCountsIt) {
  const auto names = level3::tables().progressNames;
  ASSERT_EQ(names.size(), 174u);
  std::map<std::string, int> kinds;
  std::set<std::string> seen;
  for (const std::string name : names) {
    EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
    ++kinds[name.substr(0, name.find('_') + 1)];
  }
  const std::map<std::string, int> expected{{"get_", 68}, {"use_", 63}, {"opn_", 15}, {"win_", 14},
                                            {"clk_", 12}, {"beg_", 1},  {"tutor_", 1}};
  EXPECT_EQ(kinds, expected);
}

// Each stretch of the story begins where the ones before it end: 42, 33, 16, 25, 53 and 4
// names, then the tutorial page.
TEST(Level3Tables, EachStretchBeginsWhereTheStoryPutsIt) {
  const auto names = level3::tables().progressNames;
  ASSERT_EQ(names.size(), 174u);
  const std::pair<std::size_t, const char*> starts[] = {{0, "beg_level3"},
                                                        {41, "clk_ritualdagger"},
                                                        {42, "opn_plateau"},
                                                        {74, "opn_plateauaftermg"},
                                                        {75, "opn_catacombs"},
                                                        {90, "win_lvl3guard"},
                                                        {91, "opn_lvl3ruins"},
                                                        {116, "opn_sanctuary"},
                                                        {168, "opn_lvl3ruinsafteramulets"},
                                                        {169, "opn_firecircle"},
                                                        {172, "opn_firecircleaftermg"},
                                                        {173, "tutor_25"}};
  for (const auto& [pos, event] : starts) EXPECT_STREQ(names[pos], event) << pos;
}

// The tables are made once and copied at every load: what the game changes in one load's
// tables, nested ones included, is gone from the next load's.
TEST(Level3Tables, EachWriteStartsFromTheRowsWhateverTheGameChangedInTheLastOne) {
  rt::Table first, second;
  chapter::writeTablesOf<&level3::tables>(first);
  const auto desert = rt::getPath(first.get("map_rooms"), {"rm_desert"}).table();
  ASSERT_TRUE(desert);
  desert->set(1, 0);
  rt::getPath(first.get("progress_multyuse"), {1}).table()->set(2, "changed");
  first.get("room_names").table()->push("rm_extra");
  first.get("relations").table()->set("rm_desert", true);

  chapter::writeTablesOf<&level3::tables>(second);
  EXPECT_EQ(rt::getPath(second.get("map_rooms"), {"rm_desert", 1}), rt::Value(1));
  EXPECT_EQ(rt::getPath(second.get("progress_multyuse"), {1, 2}), rt::Value("win_travelnotes"));
  EXPECT_EQ(second.get("room_names").table()->length(), level3::tables().roomNames.size());
  EXPECT_TRUE(second.get("relations").table()->empty());
  EXPECT_NE(second.get("map_rooms").table(), first.get("map_rooms").table());
}

}  // namespace
}  // namespace qv::test
