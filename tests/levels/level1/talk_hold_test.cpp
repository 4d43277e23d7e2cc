// Chapter 1's conversations hold their room: a press on a gate while one runs leaves neither the
// room nor the talk, and the HUD answers once it is over.
#include <gtest/gtest.h>

#include "chapter1.h"
#include "support/talk_hold.h"

namespace qv::test {
namespace {

const TalkLeft kTalks[] = {
    {"Zediza's first talk in the alley", listedThroughIn("tutor_17", "rm_alley"), "rm_alley",
     "grm_alley_parkinglot"},
    {"the guard near the gallery", listedThroughIn("opn_neargallery", "rm_neargallery"),
     "rm_neargallery", "grm_neargallery_parkinglot"},
    {"Zediza in the subway", listedThroughIn("win_onmap", "rm_subway"), "rm_subway",
     "grm_subway_neargallery"},
    {"Zediza after the exhibits", listedThroughIn("win_exhibits", "rm_showroom"), "rm_showroom",
     "grm_showroom_guardsroom"},
};

class Chapter1Talks : public ::testing::TestWithParam<TalkLeft> {};

TEST_P(Chapter1Talks, AGatePressedDuringTheTalkHoldsTheRoom) {
  expectTalkHoldsTheRoom(kChapter1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Conversations, Chapter1Talks, ::testing::ValuesIn(kTalks));

}  // namespace
}  // namespace qv::test
