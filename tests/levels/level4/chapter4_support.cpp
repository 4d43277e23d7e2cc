#include "chapter4.h"

#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The keypad has opened the building door and the glove compartment is open: the car park's
// part of the chapter ends behind the study's gate.
bool atTheStudysGate(Harness& h) {
  return isDone(h, "win_buildingdoor") && isDone(h, "use_glovecompartmentkey") &&
         h.hp.scene().exists("grm_lvl4parkinglot_lvl4arthursstudy") &&
         h.props("grm_lvl4parkinglot_lvl4arthursstudy").input && currentZone(h).empty() &&
         !h.locked();
}

// The pass is used on the lab door, whose zone has closed for good with the lab's gate open
// behind it, and the player stands in the study again.
bool passUsedOnTheLabDoor(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_lvl4arthursstudy" && isDone(h, "use_arthurspass") &&
         !h.hp.scene().exists("gzz_lvl4arthursstudy_labdoor") &&
         h.hp.scene().exists("grm_lvl4arthursstudy_arthurslab") &&
         h.props("grm_lvl4arthursstudy_arthurslab").input && currentZone(h).empty() && !h.locked();
}

}  // namespace

const ChapterEnd kStudysGateOpen = {
    "the car park's open building door (rm_lvl4arthursstudy, the next room)", "win_buildingdoor",
    atTheStudysGate};

const ChapterEnd kLabDoorOpened = {
    "the pass used on the study's lab door (rm_arthurslab's gate open)", "get_voyagersemblem2",
    passUsedOnTheLabDoor};

// Where the chapter's run ends for now: at the pass used on the study's lab door.
const ChapterEnd kChapterRunEnd = kLabDoorOpened;

// Chapter 4 as far as it is built, for the rooms held against their replay.
const Chapter kChapter4 = {
    .level = "level4",
    .track = "ext",
    .firstEvent = "beg_level4",
    .firstRoom = "rm_zedizasdesk",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_zedizasdesk", {}},
                      {"rm_lvl4parkinglot", {"zz_zedizascar", "zz_buildingdoor", "zz_truck"}},
                      {"rm_lvl4arthursstudy",
                       {"zz_tablewithartifacts", "zz_labdoor", "zz_lockers", "zz_skeletons"}}},
    .replayLeftOut =
        {
            {"anm_tablewithartifacts_fish", false,
             "the fed fish swims its cycle in live play, and a loaded game sets the cycle without "
             "starting it: where in it the fish stands is left out"},
            {"spr_bonus_21_*", true,
             "the morph object's two pictures cross-fade on a cycle started at every entry: where "
             "in it they stand is left out"},
        },
    .transcriptStem = "chapter4",
};

void bonusBegunThrough(Harness& h, const char* last) {
  markListedThrough(h, last);
  h.pf.profiles.record()->set("global_gamewin", true);
  trackCommon(progressTrack(h.pf.profiles.record(), "std"))->set("gamestart", true);
}

}  // namespace qv::test
