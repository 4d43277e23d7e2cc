#include "chapter4.h"

#include <gtest/gtest.h>

#include "platform/headless/scene_store.h"
#include "shared/calls/common_impl.h"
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

// Every listed step before the lab's first entry is done and the place on screen offers nothing
// more: what the story needs next lies in Arthur's lab.
bool nextStepsInTheLab(Harness& h) {
  if (!isDone(h, "use_arthurspass") || h.locked()) return false;
  for (const auto& e : listedEvents(h))
    if (!isDone(h, e)) {
      if (e != "opn_arthurslab") return false;
      break;
    }
  const std::string zone = currentZone(h);
  return calls::common_impl::currentHintPlace(h.game.ctx(),
                                              zone.empty() ? roomOnScreen(h.game.ctx()) : zone)
      .empty();
}

// The observation is won and its flashback over: the game has gone on into the ruins, which the
// record names as the room to resume in. While the ruins are not built the game has nowhere to
// go and stays in the scene with nothing under way.
bool inTheRuinsAfterTheFlashback(Harness& h) {
  constexpr const char* kRuins = "rm_lvl4ruins";
  const rt::TablePtr common = trackCommon(progressTrack(h.pf.profiles.record(), "ext"));
  const std::string room = roomOnScreen(h.game.ctx());
  return isDone(h, "win_observation") && common &&
         common->get("currentroom") == rt::Value(kRuins) &&
         (room == kRuins || (room == "ho_observation" && !h.rt.module(kRuins))) && !h.locked() &&
         h.pendingOneShots().empty();
}

// The game on the edge is won and its way on taken: the plateau on screen after its first entry,
// nothing under way.
bool onThePlateau(Harness& h) {
  return isDone(h, "win_onedge") && isDone(h, "opn_lvl4plateau") && !h.locked() &&
         roomOnScreen(h.game.ctx()) == "rm_lvl4plateau" && h.pendingOneShots().empty();
}

// The five bells rung in the desert: the cave's gate shown and taking input, the player in the
// desert with nothing under way.
bool atTheCavesGate(Harness& h) {
  constexpr const char* kGate = "grm_lvl4desert_cave";
  return isDone(h, "use_bell") && roomOnScreen(h.game.ctx()) == "rm_lvl4desert" &&
         h.hp.scene().exists(kGate) && h.props(kGate).opacity == 1 && h.props(kGate).input &&
         currentZone(h).empty() && !h.locked() && h.pendingOneShots().empty();
}

// The link used in Zediza's room and the credits rolled to their end, whose exit has switched to
// the menu level: the bonus track won, the chapter no longer in progress, the resume room still
// Zediza's room and the main menu on screen with nothing under way.
bool inTheMenuAfterTheCredits(Harness& h) {
  if (!h.rt.global("cmn").get("is_inmenunow").truthy() || roomOnScreen(h.game.ctx()) != "rm_menu" ||
      h.locked())
    return false;
  const auto bonus = trackCommon(progressTrack(h.pf.profiles.record(), "ext"));
  return bonus && bonus->get("gamewin").truthy() &&
         bonus->get("currentroom") == rt::Value("rm_zedizasroom") &&
         !h.rt.global("level4").get("in_progress").truthy();
}

}  // namespace

const ChapterEnd kStudysGateOpen = {
    "the car park's open building door (rm_lvl4arthursstudy, the next room)", "win_buildingdoor",
    atTheStudysGate};

const ChapterEnd kLabDoorOpened = {
    "the pass used on the study's lab door (rm_arthurslab's gate open)", "get_voyagersemblem2",
    passUsedOnTheLabDoor};

const ChapterEnd kLabNext = {"the steps that lie in rm_arthurslab, the next room",
                             "use_arthurspass", nextStepsInTheLab};

const ChapterEnd kInTheRuins = {"rm_lvl4ruins, entered after the observation's flashback",
                                "win_observation", inTheRuinsAfterTheFlashback};

const ChapterEnd kOnThePlateau = {"rm_lvl4plateau, entered after the game on the edge",
                                  "win_onedge", onThePlateau};

const ChapterEnd kAtTheCavesGate = {"rm_cave, behind the desert's gate the bells open", "use_bell",
                                    atTheCavesGate};

const ChapterEnd kStoryEnd = {"the main menu after the credits", "", inTheMenuAfterTheCredits};

// The chapter's run ends with the bonus chapter won, in the main menu.
const ChapterEnd kChapterRunEnd = kStoryEnd;

constexpr const char* kHandsWait =
    "the hands' waiting sequence, set after the necklace's end part in live play only";
constexpr const char* kRecordTurns =
    "a won recording's record and tonearm turn on while the melody plays until the player "
    "leaves: where they stand is left out";
constexpr const char* kLeverFocus =
    "a lever's focus shows under the pointer's hover, which a fresh game has not had";
constexpr const char* kMorphCycle =
    "the morph object's two pictures cross-fade on a cycle started at every entry: where in it "
    "they stand is left out";
constexpr const char* kEagle =
    "the eagle's pauses are drawn at random in each game that runs the desert";
constexpr const char* kBeastPart =
    "the beast parts' picture over the skull is transparent between its uses: where the last "
    "use's sequence stopped does not show, and a rebuilt zone has played none";
constexpr const char* kBugs =
    "the cave's insects crawl after pauses drawn at random in each game that runs the cave";
constexpr const char* kTonearmWait =
    "the tonearm's waiting sequence, set after its end part in live play only";

// Chapter 4 with its rooms, scenes and minigames held against their replay.
//
// What the chapter keeps out of the saved record on purpose, held by its modules alone and begun
// afresh at the next level load or entry, so that no reload brings it back: the sticker case's
// selected sticker in Zediza's car (a reloaded case has none selected); where the fallen tree's
// two arrows stand in their sweep and the stops clicked in a sweep not yet ended; the discs' last
// click band (`ang_tmp`, set again at the next drag's start); whether pass-the-trap's hint note
// is open (a loaded game shows it closed); the loops' timers (the fish, the eagle, the insects, the
// gramophone's melody, the souls' and the hands' waiting sequences); and the game on the edge's
// hops under way, which a loaded board shows ended.
const Chapter kChapter4 = {
    .level = "level4",
    .track = "ext",
    .firstEvent = "beg_level4",
    .firstRoom = "rm_zedizasdesk",
    .end = &kChapterRunEnd,
    .replayChecked = {{"rm_zedizasdesk", {}},
                      {"rm_lvl4parkinglot", {"zz_zedizascar", "zz_buildingdoor", "zz_truck"}},
                      {"rm_lvl4arthursstudy",
                       {"zz_tablewithartifacts", "zz_labdoor", "zz_lockers", "zz_skeletons"}},
                      {"rm_arthurslab",
                       {"zz_labtable", "zz_lockerwithchemicals", "zz_radioactivitydatingmachine"}},
                      {"mg_recording", {}},
                      {"ho_observation", {}},
                      {"rm_lvl4ruins", {"zz_lvl4basrelief", "zz_lvl4trap", "zz_lvl4fountain"}},
                      {"mg_passtrap", {}},
                      {"rm_lvl4desert",
                       {"zz_lvl4wreckage", "zz_precipice", "zz_circleofstones", "zz_stonedebris"}},
                      {"mg_onedge", {}},
                      {"rm_lvl4plateau", {"zz_pit", "zz_fallentree", "zz_skulls", "zz_orderexit"}},
                      {"ho_ricksbag", {}},
                      {"rm_cave",
                       {"zz_prisoner", "zz_roots", "zz_lvl4obelisk", "zz_dome",
                        "zz_chimerastatue"}},
                      {"ho_lvl4exhibit", {}},
                      {"rm_zedizasroom", {}}},
    .replayLeftOut =
        {
            {"anm_tablewithartifacts_fish", false,
             "the fed fish swims its cycle in live play, and a loaded game sets the cycle without "
             "starting it: where in it the fish stands is left out"},
            {"anm_skeletons_hands", false, kHandsWait},
            {"anm_lockers_tonearm", false, kTonearmWait},
            {"anm_recording_record", false, kRecordTurns},
            {"anm_recording_tonearm", false, kRecordTurns},
            {"obj_recording_lever_3", true,
             "the play lever takes no input while a melody plays, and after the win the melody "
             "plays on until the player leaves; a fresh game enters the won gramophone at rest"},
            {"spr_recording_lever_1_focus", true, kLeverFocus},
            {"spr_recording_lever_2_focus", true, kLeverFocus},
            {"tmr_common_achiev", true,
             "the visit timer of the achievements rides on the minigame played live; a fresh "
             "game's entry of the won gramophone times no visit"},
            {"spr_bonus_21_*", true, kMorphCycle},
            {"spr_bonus_22_*", true, kMorphCycle},
            {"spr_bonus_23_*", true, kMorphCycle},
            {"spr_bonus_24_*", true, kMorphCycle},
            {"spr_bonus_25_*", true, kMorphCycle},
            {"anm_lvl4desert_eagle", true, kEagle},
            {"tmr_lvl4desert_timer_eagle", true, kEagle},
            {"anm_cave_bug_*", false, kBugs},
            {"tmr_cave_timer_bugs", true, kBugs},
        },
    .reloadFieldsNotCompared =
        {
            {"anm_tablewithartifacts_fish", "frame", "where in its cycle the fed fish swims"},
            {"anm_skeletons_hands", "sequence", kHandsWait},
            {"anm_skeletons_hands", "frame", kHandsWait},
            {"anm_lockers_tonearm", "sequence", kTonearmWait},
            {"anm_lockers_tonearm", "frame", kTonearmWait},
            {"anm_lvl4desert_eagle", "sequence", kEagle},
            {"anm_lvl4desert_eagle", "frame", kEagle},
            {"anm_skulls_usebeastpart", "sequence", kBeastPart},
            {"anm_skulls_usebeastpart", "frame", kBeastPart},
            {"obj_prisoner_note", "h2",
             "a note once closed keeps the hand cursor's enter handler its close gives it; the "
             "rebuilt zone has not closed it, and the closed note, transparent, takes no pointer"},
            {"anm_cave_bug_1", "sequence", kBugs},
            {"anm_cave_bug_1", "frame", kBugs},
            {"anm_cave_bug_2", "sequence", kBugs},
            {"anm_cave_bug_2", "frame", kBugs},
        },
    .leftUndone =
        {
            {"tutor_28", "",
             "the achievements' page: the standard edition has no achievements, and the "
             "collector's shows the page once in a profile, at its first achievement (in a run "
             "from chapter 3, chapter 3's page)"},
        },
    .resumedElsewhere =
        {
            {"rm_credits", "rm_zedizasroom",
             "the switch into the credits records no resume room: a game reloaded there resumes "
             "in Zediza's room, whose link ends the chapter again"},
        },
    .extras = {"int_strategy_guide"},
    // A morph and an eye in each of the chapter's rooms from the car park to the cave, and the
    // last three figurines in the car park, on the plateau and in the cave.
    .extrasFound = ExtrasFound{.morphs = 7, .eyes = 7, .figurines = {10, 11, 12}, .first = 20},
    .transcriptStem = "chapter4",
    .standInsWhole = true,
};

namespace {

// The player stands in `room` with no zone open, no lock and no conversation.
bool settledIn(Harness& h, const std::string& room) {
  return roomOnScreen(h.game.ctx()) == room && currentZone(h).empty() && !h.locked() && !talking(h);
}

}  // namespace

void Checkpoints::zonesClosed(Harness& live) {
  if (!settledIn(live, room)) return;
  for (const auto& gate : gates)
    if (!closed.count(gate) && !live.hp.scene().exists(gate)) {
      closed.insert(gate);
      SCOPED_TRACE("the zone of " + gate + " closed for good");
      check.see(live, room);
    }
}

void Checkpoints::onceWon(Harness& live, const std::string& where, const std::string& event) {
  if (held.count(event) || !settledIn(live, where) || !isDone(live, event)) return;
  held.insert(event);
  SCOPED_TRACE("in " + where + " after " + event);
  check.see(live, where);
}

void bonusBegunThrough(Harness& h, const char* last) {
  markListedThrough(h, last);
  h.pf.profiles.record()->set("global_gamewin", true);
  trackCommon(progressTrack(h.pf.profiles.record(), "std"))->set("gamestart", true);
}

}  // namespace qv::test
