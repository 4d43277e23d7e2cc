/*
 * Describes chapter 1 as data for the shared playthrough support: where play begins, which
 * function tells that it has ended, and which differences the checks let pass, each with its
 * reason beside it. The alley and ending tests hand the whole record to their replay check, and
 * the continuous test hands it to `runChapter`, so a changed row reaches all of them. Reasons that
 * serve several rows stand first as named strings.
 */
#include "chapter1.h"

#include "levels/level1/off_centre_left.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// Eight of the collector's rows in `leftUndone` share this reason. It holds because that edition's
// case is the one played in advanced mode; played in casual mode, those rows would no longer be
// true.
constexpr const char* kPassedOver =
    "a page of the tutorial chain, which advanced mode passes over: a page counts as done only "
    "when it is called, and these are called from the answers to earlier pages";
// Pages 14, 15 and 22 have two rows each in `leftUndone`, as the reason differs by edition: the
// standard one has no such finds, while the collector's player picks them up before the page can
// come.
constexpr const char* kTakenFirst =
    "a page about one of the car park's finds, which the room shows only while that find is "
    "still there: the person takes the finds as soon as they are in sight, before the pages come";
// A reload enters the room again and so draws new pauses, which leaves no frame to agree on. The
// two rows that use this name only the `frame` field.
constexpr const char* kLampsFlicker =
    "the subway's lamps flicker after pauses drawn at random, on a timer set at every entry";

}  // namespace

// The ending test passes the `reached` function to the player as its stop condition and asks it
// again once play returns, so it must still hold after the hand-over.
const ChapterEnd kChapterHandOver = {"the hand-over to chapter 2", "", handedOverToChapter2};
// This is a reference, so it follows the hand-over without a copy. Binding it to another end would
// move the continuous run's end but not `kChapter1.end`, which points at the hand-over directly.
const ChapterEnd& kChapterRunEnd = kChapterHandOver;

// Designated initializers must keep the order in which `Chapter` declares its members, so a new
// field goes in at its declared place. The counts in `extrasFound` have to agree with the room
// table in collector_finds_test.cpp: seven rooms with a morph and an eye each make 7 and 7, and
// the figurines numbered 1, 2 and 3 lie in three of them.
const Chapter kChapter1 = {
    .level = "level1",
    .track = "std",
    .firstEvent = "beg_level1",
    .firstRoom = "rm_parkinglot",
    .end = &kChapterHandOver,
    .replayChecked =
        {
            {"rm_arthursstudy",
             {"zz_wardrobe", "zz_arthursdesk", "zz_boxes", "zz_informationboard", "zz_skeleton"}},
            {"ho_lookintopast", {}},
            {"mg_connections", {}},
            {"rm_alley", {"zz_van", "zz_bars", "zz_sand"}},
            {"ho_opposition", {}},
            {"rm_guardsroom", {"zz_tablesoccer", "zz_vendingmachine", "zz_monitors"}},
            {"mg_figurines", {}},
            {"rm_showroom", {}},
            {"ho_exhibits", {}},
            {"rm_neargallery", {"zz_installation", "zz_pier", "zz_transmissiontower", "zz_hatch"}},
            {"mg_onmap", {}},
            {"rm_subway",
             {"zz_turnstile", "zz_semaphore", "zz_booth", "zz_oldcarriage", "zz_placeforritual"}},
            {"ho_ritual", {}},
        },
    .replayLeftOut =
        {
            {"obj_connections_note_*", true,
             "a note the game holds up as the room is entered: the board's note in Connections "
             "is shown once, so a fresh game entering the saved board shows none"},
            {"spr_common_note_back", true, "the back of that note"},
            {"anm_subway_lamp", false,
             "the subway's lamps flicker after pauses drawn at random: where in its flicker a "
             "lamp stands is left out"},
            {"anm_subway_lamp_red", false, "the red lamp flickers as the others do"},
            {"anm_neargallery_zediza", false,
             "Zediza's idle in front of the gallery, which the end of the guard's dialogue plays "
             "once and the replay shows at its first frame"},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_parkinglot_clouds_2", "frame",
             "the clouds drift on a timer that the car park starts once per level: where the "
             "drift stands depends on how long the level has run, which a reload starts again"},
            {"anm_neargallery_clouds2", "frame",
             "the near gallery's clouds drift once a timer set at the room's first entry in a "
             "level runs out, which a reload sets again"},
            {"anm_subway_lamp", "frame", kLampsFlicker},
            {"anm_subway_lamp_red", "frame", kLampsFlicker},
            {"obj_arthursdesk_note_1", "h2",
             "the hand cursor that closing the e-mail leaves on it: the note widget sets it on "
             "the notes it has shown in this game, and a loaded game has shown none"},
        },
    .leftUndone =
        {
            {"tutor_15", "standard",
             "the collectable's page: the collector's edition's bonus items"},
            {"tutor_22", "standard", "the eye's page: the collector's edition's bonus items"},
            {"tutor_14", "standard", "the flower's page: the collector's edition's bonus items"},
            {"tutor_15", "collectors", kTakenFirst},
            {"tutor_22", "collectors", kTakenFirst},
            {"tutor_14", "collectors", kTakenFirst},
            {"tutor_11", "standard",
             "the achievements' page, shown with their panels in the collector's"},
            {"tutor_16", "",
             "the map's page, shown when the map is opened, which the hint never asks"},
            {"tutor_3", "collectors", kPassedOver},
            {"tutor_1", "collectors", kPassedOver},
            {"tutor_4", "collectors", kPassedOver},
            {"tutor_9", "collectors", kPassedOver},
            {"tutor_12", "collectors", kPassedOver},
            {"tutor_11", "collectors", kPassedOver},
            {"tutor_7", "collectors", kPassedOver},
            {"tutor_10", "collectors", kPassedOver},
        },
    .optional =
        {
            {"tutor_8", "",
             "the purse's page, shown a second after the purse's take while its bar slot is "
             "there: a purse opened at once never shows it"},
            {"tutor_9", "", "the page that follows the purse's"},
        },
    // The strategy guide, the car park's eye, its morph and its figurine.
    .extras = {"int_strategy_guide", "spr_col_eye_1", "obj_bonus_1", "spr_col_figurine_1"},
    // A morph and an eye in each of the seven rooms, a figurine in the car park, the study and
    // the near gallery.
    .extrasFound = ExtrasFound{.morphs = 7, .eyes = 7, .figurines = {1, 2, 3}},
    .transcriptStem = "chapter1",
    .offCentreLeft = kChapter1OffCentreLeft,
    .standInsWhole = true,
};

}  // namespace qv::test
