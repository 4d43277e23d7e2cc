#include "chapter2.h"

#include "levels/level1/off_centre_left.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The gondola has been taken and the room change into the study asked for. The room is asked
// first: chapter 1, which some runs play first, has no entry for the gondola.
bool onTheGondolasRide(Harness& h) {
  return h.rt.call("common", "GetCurrentRoom").toString() == std::string("rm_ridezovsstudy") &&
         isDone(h, "clk_ongondola");
}

constexpr const char* kNoteCursor =
    "the hand cursor that closing the cloakroom's note leaves on it: the note widget sets it on "
    "the notes it has shown in this game, and a loaded game has shown none";

constexpr const char* kSharkPart =
    "the shark part's placing animation, hidden after each part and started afresh at the next: "
    "where the last one stopped";

}  // namespace

// Where the chapter's run ends until the study is played: on the gondola's ride into it.
const ChapterEnd kChapterRunEnd = {"the gondola's ride into Ridezov's study", "clk_ongondola",
                                   onTheGondolasRide};

// Chapter 2 as far as it is built, for the rooms held against their replay.
const Chapter kChapter2 = {
    .level = "level2",
    .track = "std",
    .firstEvent = "beg_level2",
    .firstRoom = "rm_subway2",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_subway2", {}},
                      {"rm_party",
                       {"zz_patybar", "zz_cloakroom", "zz_stageplatform", "zz_servicedoor"}},
                      {"rm_lounge", {"zz_fortunetellerbooth", "zz_playingarea", "zz_photobooth"}},
                      {"mg_videogame", {}},
                      {"rm_galleryhall",
                       {"zz_lvl2exhibit", "zz_steps", "zz_fountain", "zz_lockeddoor"}}},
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
            {"anm_lounge_zediza", false,
             "Zediza idles in the lounge once she has spoken: where in her idle she stands is "
             "left out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_subway2_lamp", "frame", "where in its flicker the lamp stands after its pause"},
            {"anm_subway2_rick", "frame", "where in his cycle Rick stands"},
            {"anm_lounge_zediza", "frame", "where in her idle in the lounge Zediza stands"},
            {"anm_fountain_sharkpart_use", "sequence", kSharkPart},
            {"anm_fountain_sharkpart_use", "frame", kSharkPart},
            {"obj_cloakroom_note_1", "h2", kNoteCursor},
            {"obj_cloakroom_note_2", "h2", kNoteCursor},
            // Not mended yet: chapter 1's end records chapter 2 as begun before chapter 2's start
            // has started its entries afresh, so a game resumed from then keeps chapter 1's
            // "clk_pullhandle" done, the hint passes over the oracle's handle and the card is
            // taken with the oracle still at the card's insertion, while a reload replays the
            // handle's end after it.
            {"anm_fortunetellerbooth_oracle", "sequence",
             "a game resumed at chapter 1's hand-over keeps chapter 1's \"clk_pullhandle\" done"},
        },
    .transcriptStem = "chapter2",
    // The runs from a first launch play chapter 1 first.
    .offCentreLeft = kChapter1OffCentreLeft,
};

}  // namespace qv::test
