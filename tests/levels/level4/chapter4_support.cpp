#include "chapter4.h"

#include "platform/headless/scene_store.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The diary's e-mail is read and its close object, whose video leads into the car park, takes
// input: with the car park not built, the last hinted step of the chapter is behind the player.
bool atTheCarParksSwitch(Harness& h) {
  return h.rt.global("game").get("progress_names").get(1) == rt::Value("beg_level4") &&
         isDone(h, "clk_lvl4readdiary") && h.hp.scene().exists("obj_zedizasdesk_note_3_close") &&
         h.props("obj_zedizasdesk_note_3_close").input && !h.locked();
}

}  // namespace

// Where the chapter's run ends until the car park is played: at the e-mail whose close switches
// into rm_lvl4parkinglot.
const ChapterEnd kChapterRunEnd = {"the e-mail's close into rm_lvl4parkinglot", "clk_lvl4readdiary",
                                   atTheCarParksSwitch};

// Chapter 4 as far as it is built, for the rooms held against their replay.
const Chapter kChapter4 = {
    .level = "level4",
    .track = "ext",
    .firstEvent = "beg_level4",
    .firstRoom = "rm_zedizasdesk",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_zedizasdesk", {}}},
    .transcriptStem = "chapter4",
};

}  // namespace qv::test
