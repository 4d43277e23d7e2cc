#include "chapter4.h"

#include "platform/headless/scene_store.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The keypad has opened the building door and the glove compartment is open: with Arthur's study
// not built, the next hinted step lies behind the study's gate.
bool atTheStudysGate(Harness& h) {
  return isDone(h, "win_buildingdoor") && isDone(h, "use_glovecompartmentkey") &&
         h.hp.scene().exists("grm_lvl4parkinglot_lvl4arthursstudy") &&
         h.props("grm_lvl4parkinglot_lvl4arthursstudy").input && currentZone(h).empty() &&
         !h.locked();
}

}  // namespace

// Where the chapter's run ends until the study is played: at the car park's open building door.
const ChapterEnd kChapterRunEnd = {
    "the car park's open building door (rm_lvl4arthursstudy, the next room)", "win_buildingdoor",
    atTheStudysGate};

// Chapter 4 as far as it is built, for the rooms held against their replay.
const Chapter kChapter4 = {
    .level = "level4",
    .track = "ext",
    .firstEvent = "beg_level4",
    .firstRoom = "rm_zedizasdesk",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_zedizasdesk", {}},
                      {"rm_lvl4parkinglot", {"zz_zedizascar", "zz_buildingdoor", "zz_truck"}}},
    .transcriptStem = "chapter4",
};

}  // namespace qv::test
