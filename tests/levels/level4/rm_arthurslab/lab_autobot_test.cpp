// The lab's first conversation under the developer panel's automatic player alone: the strip
// takes the interface's input, so the hint press does nothing and the blocker table has no row
// for the strip; the bot's idle cycles run up to the repeat stop with the conversation still at
// its first phrase. Under `autoplay` the hint-following player answers the strip's continue.
#include <gtest/gtest.h>

#include <string>

#include "lab_fixture.h"
#include "shared/calls/common_impl.h"

namespace qv::test {
namespace {

class LabAutobot : public LabTest {
 public:
  LabAutobot() { cheat = true; }
};

TEST_F(LabAutobot, TheConversationsStripStallsTheBotUntilTheRepeatStop) {
  resume(toTheLab());
  Context& ctx = h->game.ctx();
  ASSERT_EQ(calls::common_impl::currentDialog(ctx), "obj_arthurslab_dialog_darinaandarthur1");
  ASSERT_TRUE(autobotToTheRepeatStop());
  EXPECT_EQ(calls::common_impl::currentDialog(ctx), "obj_arthurslab_dialog_darinaandarthur1");
  EXPECT_TRUE(shownText("dlg_darinaandarthur1_phrase_1"));
  EXPECT_FALSE(shownText("dlg_darinaandarthur1_phrase_2"));
}

}  // namespace
}  // namespace qv::test
