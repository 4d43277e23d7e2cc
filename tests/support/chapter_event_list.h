// The template of a chapter's event-list test, which each chapter fills with its data: the
// chapter entered on a fresh tester's profile (its set-up writes the list and whatever hint
// records and declarations its registered modules make), the list checked against the rooms'
// declarations under the chapter's rules, and the hint search asked on the chapter's own tables
// with stand-in records.
//
//   struct Level2EventList : ChapterEventListTest {
//     Level2EventList() : ChapterEventListTest("level2") {}
//   };
//   TEST_F(Level2EventList, TheGivenListPasses) { expectListPasses(rules, expectedSize); }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/event_list_check.h"
#include "support/harness.h"
#include "support/strings.h"

namespace qv::test {

// One question to the hint search: with `records` standing in for their modules' ("event@room",
// a use's item "inv_<event less use_>", its place "obj_<event>") and `done` done, what does the
// search offer at `place` ("" for nothing).
struct HintCase {
  const char* what;
  std::vector<std::string> records;
  std::vector<std::string> done;
  std::string place;
  std::string offered;
};

// A case's `what` as a test name: every character that is not a letter or a digit an underscore.
std::string hintCaseName(const ::testing::TestParamInfo<HintCase>& info);

class ChapterEventListTest : public ::testing::Test {
 protected:
  explicit ChapterEventListTest(std::string level) : level_(std::move(level)) {}
  void SetUp() override;

  std::vector<events::Room> chapterRooms();
  bool hinted(const std::string& event);
  // The list the set-up wrote, `listed` names long, passes `rules` against the rooms, and no flag
  // call met a name the list lacks.
  void expectListPasses(const events::Rules& rules, std::size_t listed);
  // Which records stand in for the place's own: `Added` beside them, `Replacing` the records of
  // a built room at that place removed first.
  enum class Records { Added, Replacing };
  // What the hint search offers for `c` ("nil" for nothing), a record of an event not "use_" a
  // click.
  std::string offered(const HintCase& c, Records records = Records::Added);

  Harness h;
  rt::TablePtr game;

 private:
  std::string level_;
};

}  // namespace qv::test
