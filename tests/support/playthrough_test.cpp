// Which "no object" lines a chapter run blames on its own level, on a made-up log in which the
// game starts elsewhere, enters the level, leaves it and comes back.
#include "support/playthrough.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

std::string switchInto(const std::string& level) {
  return "common.LevelSwitch: after this callback the framework restarts with common.Start('" +
         level + "','game');";
}

std::string missing(const std::string& object) {
  return "scene: delete: no object '" + object + "'";
}

TEST(MissingObjectLines, CountEveryStretchWhileTheLevelRuns) {
  Harness h;
  for (const auto& line :
       {missing("at_the_start"), switchInto("level3"), missing("in_level3"), switchInto("level4"),
        missing("first_visit"), switchInto("menu"), missing("in_the_menu"), switchInto("level40"),
        missing("in_level40"), switchInto("level4"), missing("second_visit")})
    h.pf.log.write(line);
  EXPECT_EQ(missingObjectLines(h, "level4"),
            (Strings{missing("at_the_start"), missing("first_visit"), missing("second_visit")}));
  EXPECT_EQ(missingObjectLines(h, "level3"),
            (Strings{missing("at_the_start"), missing("in_level3")}));
}

}  // namespace
}  // namespace qv::test
