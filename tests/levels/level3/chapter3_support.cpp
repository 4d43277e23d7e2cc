#include <algorithm>
#include <string>

#include "chapter3.h"
#include "platform/headless/video.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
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

// The credits have rolled to their end and their exit has switched to the menu level: the story
// won on its track and for the game, the chapter no longer in progress, the resume room still
// the fire circle and the main menu on screen, in the collector's edition with the bonus
// chapter's message shown.
bool inTheMenuAfterTheCredits(Harness& h) {
  if (!h.rt.global("cmn").get("is_inmenunow").truthy() || roomOnScreen(h.game.ctx()) != "rm_menu" ||
      h.locked())
    return false;
  const auto record = h.pf.profiles.record();
  const auto story = trackCommon(progressTrack(record, "std"));
  return story && story->get("gamewin").truthy() &&
         story->get("currentroom") == rt::Value("rm_firecircle") &&
         record->get("global_gamewin").truthy() &&
         !h.rt.global("level3").get("in_progress").truthy() &&
         (!h.game.ctx().pf.build.info().collectors || record->get("gamewin_dialog").truthy());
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

// Where the story ends.
const ChapterEnd kStoryEnd = {"the main menu after the credits", "", inTheMenuAfterTheCredits};

// The chapter's run ends with the story, in the main menu.
const ChapterEnd kChapterRunEnd = kStoryEnd;

// Chapter 3 with its rooms, scenes and minigames held against their replay (all but the card
// game).
//
// What the chapter keeps out of the saved record on purpose, held by its modules alone and begun
// afresh at the next level load, so that no reload brings it back: the fire circle's `mus_play`
// (the tension loop is started once per level load, whichever of the fire circle and the card
// game comes first); the flags of the plateau's tremor and of the ambient cycles (the tumbleweeds,
// the gopher, the eagle), which run from every level load on; the trap scene's open screen and
// selection; the card game's table-card registry (`names_pull`, the table's pictures, made again
// from the saved board); the deactivation's lit flags (a loaded board starts dark); and a stay at
// the top of the amulet charging.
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
                      {"ho_travelnotes", {}},
                      {"mg_amuletcharging", {}},
                      {"rm_lvl3ruins",
                       {"zz_pedestal", "zz_guardianstatue", "zz_magestatue", "zz_warriorstatue"}},
                      {"ho_doors", {}},
                      {"rm_sanctuary",
                       {"zz_ancientaltar", "zz_niche", "zz_oldfountain", "zz_trap"}},
                      {"mg_lvl3ritual", {}},
                      // Not the card game: as it is entered a deal or a turn is under way, which
                      // a fresh game on the saved profile deals again from a fresh random source.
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
            {"obj_int_taskpanel_task_1_line", "tint",
             "the hidden strike line's colour, which the task panel's last struck task leaves"},
            {"spr_cardgame_hand_1_1", "input",
             "the player's first card as the card game opens: live the first deal is under way, "
             "while a game saved then deals the rest of it at its entry and lets the card be "
             "chosen"},
        },
    // The card game deals from the game's random source, which is not saved: a game reloaded
    // at its entry deals other cards from then on and wins with another board.
    .progressFieldsNotCompared =
        {
            {"win_cardgame", "state",
             "the board the card game stands at and ends with, dealt from the random source that "
             "a reloaded game starts afresh"},
        },
    .leftUndone =
        {
            {"tutor_25", "",
             "the achievements' page: the standard edition has no achievements, and the "
             "collector's shows the page once in a profile, at its first achievement (in a run "
             "from chapter 2, chapter 2's page)"},
        },
    .resumedElsewhere =
        {
            {"rm_credits", "rm_firecircle",
             "the switch into the credits records no resume room: a game reloaded there resumes "
             "in the fire circle, whose outro ends the story again"},
        },
    .extras = {"int_strategy_guide", "spr_col_eye_14", "obj_bonus_14", "spr_col_figurine_7",
               "spr_col_eye_15", "obj_bonus_15", "spr_col_eye_16", "obj_bonus_16"},
    // A morph and an eye in each room from the desert to the fire circle, a figurine in the
    // desert, the ruins and the sanctuary.
    .extrasFound = ExtrasFound{.morphs = 6, .eyes = 6, .figurines = {7, 8, 9}, .first = 14},
    .transcriptStem = "chapter3",
    .standInsWhole = true,
};

}  // namespace qv::test
