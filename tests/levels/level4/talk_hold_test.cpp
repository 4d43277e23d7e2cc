// Chapter 4's conversations hold their room: a press on a gate while one runs leaves neither the
// room nor the talk, and the HUD answers once it is over.
#include <gtest/gtest.h>

#include "chapter4.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/talk_hold.h"

namespace qv::test {
namespace {

std::function<void(Harness&)> begunThrough(const char* last, const char* room) {
  return [last, room](Harness& h) {
    bonusBegunThrough(h, last);
    trackCommon(progressTrack(h.pf.profiles.record(), "ext"))->set("currentroom", room);
  };
}

const TalkLeft kTalks[] = {
    {"Darina and Arthur in the lab", begunThrough("use_arthurspass", "rm_arthurslab"),
     "rm_arthurslab", "grm_arthurslab_lvl4arthursstudy", true, "collectors"},
    {"their second talk", begunThrough("win_radioactivitydatingmachine", "rm_arthurslab"),
     "rm_arthurslab", "grm_arthurslab_lvl4arthursstudy", true, "collectors"},
};

class Chapter4Talks : public ::testing::TestWithParam<TalkLeft> {};

TEST_P(Chapter4Talks, AGatePressedDuringTheTalkHoldsTheRoom) {
  expectTalkHoldsTheRoom(kChapter4, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Conversations, Chapter4Talks, ::testing::ValuesIn(kTalks));

}  // namespace
}  // namespace qv::test
