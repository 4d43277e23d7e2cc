// Chapter 3's conversations hold their room: a press on a gate or a scene's exit while one runs
// leaves neither the room nor the talk, and the HUD answers once it is over.
#include <gtest/gtest.h>

#include "chapter3.h"
#include "support/talk_hold.h"

namespace qv::test {
namespace {

const TalkLeft kTalks[] = {
    {"Zediza's line in the doors scene", listedThroughIn("win_pedestal2", "rm_lvl3ruins"),
     "rm_lvl3ruins", "grm_doors_lvl3ruins"},
    {"the plateau's first dialogue", listedThroughIn("get_ancientscroll", "rm_plateau"),
     "rm_plateau", "grm_plateau_desert"},
    {"the guardian's gift in the ruins", listedThroughIn("opn_lvl3ruins", "rm_lvl3ruins"),
     "rm_lvl3ruins", "grm_lvl3ruins_catacombs"},
    {"the guardian in the fire circle",
     listedThroughIn("opn_lvl3ruinsafteramulets", "rm_firecircle"), "rm_firecircle",
     "grm_firecircle_lvl3ruins"},
};

class Chapter3Talks : public ::testing::TestWithParam<TalkLeft> {};

TEST_P(Chapter3Talks, AGatePressedDuringTheTalkHoldsTheRoom) {
  expectTalkHoldsTheRoom(kChapter3, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Conversations, Chapter3Talks, ::testing::ValuesIn(kTalks));

}  // namespace
}  // namespace qv::test
