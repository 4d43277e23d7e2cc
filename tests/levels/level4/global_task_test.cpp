// The chapter's global task as a saved game comes back with it: a level load sets the task of the
// last done event that moves it, in the list's order, wherever that event's part lives (a room, a
// close-up card), so the task a player saw on leaving is the task shown after a load.
#include <gtest/gtest.h>

#include "chapter4.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

struct TaskCase {
  const char* name;
  const char* last;  // the last listed event done
  const char* room;  // the room the game resumes in
  double task;
};

class GlobalTaskAfterLoad : public ::testing::TestWithParam<TaskCase> {};

TEST_P(GlobalTaskAfterLoad, IsTheLastOneTheDoneEventsSet) {
  const TaskCase& c = GetParam();
  StretchStart s(
      kChapter4,
      [&c](Harness& h) {
        bonusBegunThrough(h, c.last);
        trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", c.room);
      },
      "collectors");
  resumeIn(s, c.room, 300, "ext");
  EXPECT_EQ(s.h->pf.profiles.record()->get("global_task_first").num(0), c.task);
}

INSTANTIATE_TEST_SUITE_P(
    Chapter4, GlobalTaskAfterLoad,
    ::testing::Values(
        // The plateau's sand sets task 47 in the plateau's own part.
        TaskCase{"TheSandsInTheRoom", "use_lvl4sand", "rm_lvl4plateau", 47},
        // The ancient book's page, listed later, sets 48 in a part of the book's card, which a
        // load does not open.
        TaskCase{"ThePagesOnTheBooksCard", "clk_ancientbookpage", "rm_lvl4plateau", 48}),
    [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
