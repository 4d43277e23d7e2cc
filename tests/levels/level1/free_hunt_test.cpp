// Chapter 1 played by the free player over the seeds `tools/hunt` names, from a first launch in
// the standard edition; skipped in the ordinary test run.
#include <gtest/gtest.h>

#include "chapter1.h"
#include "support/free_player.h"

namespace qv::test {
namespace {

TEST(FreeHunt, Seeds) {
  if (!huntFromEnvironment(kChapter1, kAFirstLaunch, kStandardCasual))
    GTEST_SKIP() << "no hunt asked for (tools/hunt sets QV_HUNT)";
}

}  // namespace
}  // namespace qv::test
