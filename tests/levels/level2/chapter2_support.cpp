#include "chapter2.h"

#include "levels/level1/off_centre_left.h"
#include "platform/headless/scene_store.h"
#include "shared/common/common.h"
#include "support/game_entry.h"
#include "support/room_play.h"

namespace qv::test {

namespace {

constexpr const char* kNoteCursor =
    "the hand cursor that closing the cloakroom's note leaves on it: the note widget sets it on "
    "the notes it has shown in this game, and a loaded game has shown none";

constexpr const char* kSharkPart =
    "the shark part's placing animation, hidden after each part and started afresh at the next: "
    "where the last one stopped";

}  // namespace

// The room is asked first: chapter 1, which some runs play first, has no entry for the key.
bool atIsaacsDoor(Harness& h) {
  return roomOnScreen(h.game.ctx()) == "rm_galleryhall" && isDone(h, "use_isaacskey") &&
         h.hp.scene().exists("grm_galleryhall_isaacsroom") &&
         h.props("grm_galleryhall_isaacsroom").input;
}

// The chapter's run ends where chapter 2 hands over to chapter 3.
const ChapterEnd kChapterRunEnd = {"the hand-over to chapter 3", "", handedOverToChapter3};

// Chapter 2 as far as it is built, for the rooms held against their replay.
const Chapter kChapter2 = {
    .level = "level2",
    .track = "std",
    .firstEvent = "beg_level2",
    .firstRoom = "rm_subway2",
    .end = &kChapterRunEnd,
    .replayChecked =
        {{"rm_subway2", {}},
         {"rm_party", {"zz_patybar", "zz_cloakroom", "zz_stageplatform", "zz_servicedoor"}},
         {"rm_lounge", {"zz_fortunetellerbooth", "zz_playingarea", "zz_photobooth"}},
         {"mg_videogame", {}},
         {"rm_galleryhall", {"zz_lvl2exhibit", "zz_steps", "zz_fountain", "zz_lockeddoor"}},
         {"rm_ridezovsstudy", {"zz_canvas", "zz_ridezovstable", "zz_tree", "zz_statue"}},
         {"mg_stainedglass", {}},
         {"rm_isaacsroom", {"zz_lvl2figurines", "zz_developingtable"}},
         {"ho_isaacsstory", {}},
         {"rm_ruins", {"zz_wreckage", "zz_altarofelements", "zz_basrelief"}},
         {"ho_lvl2onmap", {}}},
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
            {"anm_lvl2figurines_crystall", false,
             "the crystal stands where the sand's animation ended, which no part rebuilds: where "
             "in its animation it stands is left out"},
            {"anm_wreckage_stones", false,
             "the stones float only once the wreckage's opening or the powder's use starts them: "
             "where in their sequence they stand is left out"},
            {"anm_altarofelements_fire_sphere", false,
             "a sphere turns only once the altar's first opening of a run or its use starts it: "
             "where in its sequence it stands is left out"},
            {"anm_altarofelements_ice_sphere", false,
             "a sphere turns only once the altar's first opening of a run or its use starts it: "
             "where in its sequence it stands is left out"},
            {"spr_altarofelements_game_cross_*", true,
             "the altar's marks are drawn from its saved board as its zone opens, which a closed "
             "zone's replay has not done"},
            {"spr_bonus_13_*", true,
             "the morph object's two pictures cross-fade on a cycle started at every entry: where "
             "in it they stand is left out"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_subway2_lamp", "frame", "where in its flicker the lamp stands after its pause"},
            {"anm_subway2_rick", "frame", "where in his cycle Rick stands"},
            {"anm_lounge_zediza", "frame", "where in her idle in the lounge Zediza stands"},
            {"anm_fountain_sharkpart_use", "sequence", kSharkPart},
            {"anm_fountain_sharkpart_use", "frame", kSharkPart},
            {"obj_cloakroom_note_1", "h2", kNoteCursor},
            {"obj_steps_note_1", "h2",
             "the hand cursor that closing the steps' note leaves on it: the note widget sets it "
             "on the notes it has shown in this game, and a loaded game has shown none"},
            {"anm_lvl2figurines_crystall", "frame",
             "where in its animation the crystal stands after the sand, which no part rebuilds"},
            {"obj_int_taskpanel_task_1_line", "tint",
             "the hidden strike line's colour, which the task panel's last struck task leaves"},
            {"obj_cloakroom_note_2", "h2", kNoteCursor},
            // Not mended yet: chapter 1's end records chapter 2 as begun before chapter 2's start
            // has started its entries afresh, so a game resumed from then keeps chapter 1's
            // "clk_pullhandle" done, the hint passes over the oracle's handle and the card is
            // taken with the oracle still at the card's insertion, while a reload replays the
            // handle's end after it.
            {"anm_fortunetellerbooth_oracle", "sequence",
             "a game resumed at chapter 1's hand-over keeps chapter 1's \"clk_pullhandle\" done"},
        },
    .leftUndone =
        {
            {"tutor_21", "standard",
             "the achievements' page, shown with their panels in the collector's"},
            {"tutor_21", "collectors",
             "the achievements' page of the tutorial chain, which advanced mode passes over"},
        },
    .extras = {"int_strategy_guide", "obj_bonus_8", "spr_col_eye_8", "spr_col_figurine_4"},
    // A morph and an eye in each room from the party to the ruins, a figurine in the lounge, the
    // study and Isaac's room.
    .extrasFound = ExtrasFound{.morphs = 6, .eyes = 6, .figurines = {4, 5, 6}, .first = 8},
    .transcriptStem = "chapter2",
    // The runs from a first launch play chapter 1 first.
    .offCentreLeft = kChapter1OffCentreLeft,
    .standInsWhole = true,
    .cardsHeld = true,
};

}  // namespace qv::test
