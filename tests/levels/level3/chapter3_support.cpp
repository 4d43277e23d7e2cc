#include <algorithm>
#include <string>

#include "chapter3.h"
#include "platform/headless/video.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "support/playthrough.h"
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

// The globe the deactivation frees is taken and the plateau's transition video has played to its
// end, which hands the player on to the catacombs.
bool pastTheTransitionVideo(Harness& h) {
  return isDone(h, "get_magicglobe") && isDone(h, "opn_plateauaftermg") &&
         soundPlayed(h, "aud_vid_transition_mus") &&
         !h.hp.video().playing("vid_fullscreen_video") && !h.locked();
}

// The guardian is won: the roots are gone and the gate to the ruins is open with its glow
// pulsing, the way on to the next room.
bool atTheOpenRuinsGate(Harness& h) {
  if (roomOnScreen(h.game.ctx()) != "rm_catacombs" || !isDone(h, "win_lvl3guard") ||
      !h.game.ctx().pf.scene.exists("grm_catacombs_lvl3ruins") ||
      h.props("grm_catacombs_lvl3ruins").opacity != 1 ||
      !h.props("grm_catacombs_lvl3ruins").input ||
      h.game.ctx().pf.scene.exists("anm_catacombs_roots") || h.locked())
    return false;
  const auto work = h.background();
  return std::any_of(work.begin(), work.end(),
                     [](const auto& w) { return w.name == "grm_catacombs_lvl3ruins_focus"; });
}

// Both of the altar's uses are made: the second has left the sanctuary for the ritual, which is
// on screen and takes input.
bool inTheRitual(Harness& h) {
  return isDone(h, "use_guardiansamulet") && isDone(h, "use_darkwaterjug") &&
         roomOnScreen(h.game.ctx()) == "mg_lvl3ritual" && !h.locked();
}

}  // namespace

// Where the desert's part of the chapter ends.
const ChapterEnd kPlateauGateOpen = {"the open gate to the plateau", "clk_ritualdagger",
                                     atTheOpenPlateauGate};

// Where the plateau's part of the chapter ends.
const ChapterEnd kPlateauLeft = {"the plateau's transition video into rm_catacombs, the next room",
                                 "opn_plateauaftermg", pastTheTransitionVideo};

// Where the catacombs' part of the chapter ends.
const ChapterEnd kRuinsGateOpen = {"the open gate to the ruins (rm_lvl3ruins, the next room)",
                                   "win_lvl3guard", atTheOpenRuinsGate};

// Where the sanctuary's part of the chapter ends.
const ChapterEnd kRitualEntered = {
    "the ritual at the sanctuary's altar (mg_lvl3ritual, the next room)", "use_darkwaterjug",
    inTheRitual};

// Where the chapter's run ends for now, at the catacombs' way on into the ruins.
const ChapterEnd kChapterRunEnd = kRuinsGateOpen;

// Chapter 3 as far as it is built, with its rooms and the door scene held against their replay.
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
                      {"ho_intrap", {}},
                      {"mg_deactivation", {}},
                      {"rm_catacombs", {"zz_obelisk", "zz_fallen", "zz_tombstone"}},
                      {"rm_lvl3ruins",
                       {"zz_pedestal", "zz_guardianstatue", "zz_magestatue", "zz_warriorstatue"}},
                      {"ho_doors", {}},
                      {"rm_sanctuary",
                       {"zz_ancientaltar", "zz_niche", "zz_oldfountain", "zz_trap"}},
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
            {"anm_catacombs_guardian", false,
             "the guardian stands in his idle from his appearance on: where in it he stands is "
             "left out"},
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
            {"anm_catacombs_guardian", "frame", "where in his idle the guardian stands"},
            {"anm_firecircle_fire", "frame", "where in its burning the ring of fire stands"},
            {"anm_firecircle_guardian", "frame", "where in his movement the guardian stands"},
        },
    .extras = {"int_strategy_guide", "spr_col_eye_14", "obj_bonus_14", "spr_col_figurine_7",
               "spr_col_eye_15", "obj_bonus_15", "spr_col_eye_16", "obj_bonus_16"},
    // The morphs and eyes of the desert, the plateau and the catacombs, and the desert's
    // figurine.
    .extrasFound = ExtrasFound{.morphs = 3, .eyes = 3, .figurines = {7}, .first = 14},
    .transcriptStem = "chapter3",
};

}  // namespace qv::test
