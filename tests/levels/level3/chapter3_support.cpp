#include <string>

#include "chapter3.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

// The dagger's video has played: the barrier is gone and the plateau's gate is open, the way on
// to the next room.
bool atTheOpenPlateauGate(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_desert" && isDone(h, "clk_ritualdagger") &&
         h.game.ctx().pf.scene.exists("grm_desert_plateau") &&
         h.props("grm_desert_plateau").opacity == 1 && h.props("grm_desert_plateau").input &&
         !h.game.ctx().pf.scene.exists("anm_desert_barrier");
}

// The globe the deactivation frees is taken and the plateau's way on has begun: the game goes on
// towards the catacombs, which are not built.
bool pastTheDeactivation(Harness& h) {
  return isDone(h, "opn_plateauaftermg");
}

}  // namespace

// Where the desert's part of the chapter ends.
const ChapterEnd kPlateauGateOpen = {"the open gate to the plateau", "clk_ritualdagger",
                                     atTheOpenPlateauGate};

// Where the chapter's run ends for now, at the way into the trap scene.
const ChapterEnd kChapterRunEnd = {"the way on from the plateau (rm_catacombs, the next room)",
                                   "opn_plateauaftermg", pastTheDeactivation};

// Chapter 3 as far as it is built, with the desert held against its replay.
const Chapter kChapter3 = {
    .level = "level3",
    .track = "std",
    .firstEvent = "beg_level3",
    .firstRoom = "rm_desert",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_desert",
                       {"zz_stonearch", "zz_thicket", "zz_oldwell", "zz_waggon",
                        "zz_ancienttotem"}},
                      {"rm_plateau", {"zz_zedizasstuff", "zz_debris"}},
                      {"rm_firecircle", {}}},
    .replayLeftOut =
        {
            {"anm_desert_tumbleweed_*", false,
             "the tumbleweeds roll after pauses drawn at random: where in its roll each stands "
             "is left out"},
            {"anm_desert_gopher", false,
             "the gopher digs after pauses drawn at random: where in its dig it stands is left "
             "out"},
            {"anm_plateau_eagle", false,
             "the eagle flies after pauses drawn at random: where in its flight it stands is left "
             "out"},
            {"anm_plateau_tremor", false,
             "the plateau's ground shakes from the level load's first entry on: where in its "
             "shaking it stands is left out"},
            {"anm_firecircle_fire", false,
             "the ring of fire burns from the flare on, a rebuilt room's from its first frame: "
             "where in its burning it stands is left out"},
            {"anm_firecircle_guardian", false,
             "the guardian moves from the flare on, a rebuilt room's from his first frame: where "
             "in his movement he stands is left out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_desert_tumbleweed_1", "frame", "where in its roll the first tumbleweed stands"},
            {"anm_desert_tumbleweed_2", "frame", "where in its roll the second tumbleweed stands"},
            {"anm_desert_gopher", "frame", "where in its dig the gopher stands"},
            {"anm_plateau_eagle", "frame", "where in its flight the eagle stands"},
            {"anm_plateau_tremor", "frame", "where in its shaking the plateau's ground stands"},
            {"anm_firecircle_fire", "frame", "where in its burning the ring of fire stands"},
            {"anm_firecircle_guardian", "frame", "where in his movement the guardian stands"},
        },
    .extras = {"int_strategy_guide", "spr_col_eye_14", "obj_bonus_14", "spr_col_figurine_7",
               "spr_col_eye_15", "obj_bonus_15"},
    // The desert's morph, eye and figurine; the run ends at the plateau's first entry, before its
    // morph and eye can be taken.
    .extrasFound = ExtrasFound{.morphs = 2, .eyes = 2, .figurines = {7}, .first = 14},
    .transcriptStem = "chapter3",
};

}  // namespace qv::test
