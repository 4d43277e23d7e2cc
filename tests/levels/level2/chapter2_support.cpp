#include "chapter2.h"

#include "levels/level1/off_centre_left.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The crowd has walked to the stage and the gate to the lounge takes input.
bool atTheLoungesGate(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_party" && isDone(h, "opn_partyafterplatform") &&
         h.hp.scene().exists("grm_party_lounge") && h.props("grm_party_lounge").input;
}

}  // namespace

// Where the chapter's run ends until the lounge is built: at its gate in the party.
const ChapterEnd kChapterRunEnd = {"the lounge's gate", "opn_partyafterplatform", atTheLoungesGate};

// Chapter 2 as far as it is built, for the rooms held against their replay.
const Chapter kChapter2 = {
    .level = "level2",
    .track = "std",
    .firstEvent = "beg_level2",
    .firstRoom = "rm_subway2",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_subway2", {}},
                      {"rm_party",
                       {"zz_patybar", "zz_cloakroom", "zz_stageplatform", "zz_servicedoor"}}},
    .replayLeftOut =
        {
            {"anm_subway2_lamp", false,
             "the subway's lamp flickers after pauses drawn at random: where in its flicker it "
             "stands is left out"},
            {"anm_subway2_rick", false,
             "Rick cycles once his conversation is over: where in the cycle he stands is left "
             "out"},
            {"anm_party_security", false,
             "the guard idles once he has greeted the player: where in his idle he stands is "
             "left out"},
            {"anm_party_zediza", false,
             "Zediza idles once she has spoken: where in her idle she stands is left out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_subway2_lamp", "frame", "where in its flicker the lamp stands after its pause"},
            {"anm_subway2_rick", "frame", "where in his cycle Rick stands"},
        },
    .transcriptStem = "chapter2",
    // The runs from a first launch play chapter 1 first.
    .offCentreLeft = kChapter1OffCentreLeft,
};

}  // namespace qv::test
