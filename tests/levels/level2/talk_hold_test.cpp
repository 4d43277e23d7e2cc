// Chapter 2's conversations hold their room: a press on a gate while one runs leaves neither the
// room nor the talk, and the HUD answers once it is over.
#include <gtest/gtest.h>

#include "chapter2.h"
#include "support/talk_hold.h"

namespace qv::test {
namespace {

const TalkLeft kTalks[] = {
    {"Zediza after the helping game", listedThroughIn("win_helping", "rm_subway2"), "rm_subway2",
     "gho_subway2_gettingready", false},
    {"Ridezov in Isaac's room", listedThroughIn("win_lvl2onmap", "rm_isaacsroom"), "rm_isaacsroom",
     "grm_isaacsroom_galleryhall"},
};

class Chapter2Talks : public ::testing::TestWithParam<TalkLeft> {};

TEST_P(Chapter2Talks, AGatePressedDuringTheTalkHoldsTheRoom) {
  expectTalkHoldsTheRoom(kChapter2, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Conversations, Chapter2Talks, ::testing::ValuesIn(kTalks));

}  // namespace
}  // namespace qv::test
