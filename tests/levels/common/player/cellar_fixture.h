// A small chapter "level8" played by the hint-following player, started by the chapter start
// every chapter runs (so its interface is the game's own), with one room on the toolkit, a
// hidden-object scene and a minigame on the frames:
//
//   rm_cellar  the zone zz_cellar_chest (gate gzz_cellar_chest), scrolling across, with the key
//              (get_key) at its first end and the lantern hook the candle goes on (use_candle)
//              at the far one; the door the key opens (use_key);
//              the candle (get_candle); the gates gho_cellar_crate, gho_cellar_shelf and
//              gmg_cellar_valve
//   ho_crate   one stage: the cup, the bell, and the lamp lit by dragging the match onto it
//   ho_shelf   on the item panel, using its items (`use_ho_items`): the jar and the rope, each
//              found and then dropped from the panel on its place obj_shelf_use_<item>
//   mg_valve   two knobs turned a quarter at a time (Turn(1), Turn(2)), solved at 2 and 1; the
//              won game stays on screen. The first turn of knob 1 knocks the cap off knob 2 and
//              hands it to the pointer; nothing turns until a click puts it on the tray or back
//              on knob 2
//
// The story's order: get_key, use_key, win_crate, win_shelf, win_valve, get_candle, use_candle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/hint_player.h"

namespace qv::test {

kit::RoomDecl cellarDecl();
// Registers level8 and its modules in `h`; `change` alters the room's declaration. Without
// `scrollButtons` the chest's frame loses its scroll button once the zone is open.
void registerCellar(Harness& h, std::function<void(kit::RoomDecl&)> change = {},
                    bool scrollButtons = true);
// Launch, a new profile "tester", the switch to level8; ends with rm_cellar on screen and idle.
void startCellar(Harness& h);
// The valve's knobs as they must end, and the solver that turns them there from the saved board.
extern const std::vector<int> kValveSolution;
HintPlayer::Solver valveSolver();
// The shelf's say on its panel's pictures: each onto its own place.
HintPlayer::Drop shelfDrop();
// The valve's say on the knocked-off cap: onto the tray.
HintPlayer::Drop valveDrop();

// The cellar grown into a chapter of two rooms on a track of its own, described as data to the
// playthrough support: the yard (rm_yard) with the shovel taken once the door is open
// (get_shovel) and the dig at the end, once the candle is lit (use_shovel, a use row without a
// sound of its own), a
// flowerbed where a fault may plant the shovel (obj_yard_flowerbed), and a wind on a timer that
// re-arms itself (tmr_yard_wind). The chapter registers its valve solver, its drop places and the
// wind as background work with the game's solver registry, so a player is told nothing by hand.
inline constexpr const char* kCellarTrack = "ext";
extern const std::vector<std::string> kCellarChapterStory;
// Faults planted in the chapter, each for the piece of the support that must catch it.
struct CellarChapterFaults {
  bool liveOnlySign = false;         // the shovel's take shows a sign that no part of it says
  const char* lostOnLoad = nullptr;  // an event that a start on a saved profile forgets
  bool windInBackground = true;      // the wind named as background work
  bool valveSolver = true;           // the valve's solver registered
  // The flowerbed takes the shovel for good (plant_shovel, listed after the dig): before the
  // dig when `bedBeforeDig`, which strands a player who plants it there first; else only once
  // the yard is dug.
  bool flowerbed = false;
  bool bedBeforeDig = true;
  // Seconds of a roll past the last hinted step, as a story's credits are: the dig shows
  // spr_yard_roll, whose click (the chapter's answer) starts it fading in; 0 none.
  double rollAfterDig = 0;
  // The dig forgets to show the roll, which the chapter's answer waits for all the same.
  bool rollForgotten = false;
  // A click on spr_cellar_shortcut digs the yard at once; it lies in the group
  // obj_cellar_dialog_rat, attached from the start with opacity 0 and input on.
  bool shortcut = false;
  // The candle's take leaves a conversation's mark (`current_dialog`) set, so that every drop
  // meets the wrong-use reaction until a fresh game.
  bool dialogLeftOn = false;
  // The shovel's take leaves the interface's input off.
  bool hudLeftOff = false;
  // The yard's first entry in a game opens a talk that holds the interface until its click
  // area spr_yard_ghost_talk (the chapter's answer) is clicked; the yard's gate back to the
  // cellar (grm_yard_cellar) takes presses during it unless `gateHeldInTalk`.
  bool yardTalk = false;
  bool gateHeldInTalk = false;
  // A click on spr_cellar_trap raises the input lock for good.
  bool trapLocks = false;
  // A start on a saved profile enters the cellar whatever room the record names.
  bool entersCellar = false;
  // The shovel's take changes the yard's counts on the map by no part, so a replay has the old.
  bool liveOnlyMapCount = false;
};
void registerCellarChapter(Harness& h, const CellarChapterFaults& faults = {});

// The chapter as the playthrough support is told of it, and its start: a new profile and the
// switch to the chapter, as the fixture's own start.
inline constexpr const char* kCellarProfile = "tester";
inline constexpr const char* kCellarFirstEvent = "get_key";
inline constexpr const char* kCellarLastEvent = "use_shovel";
extern const ChapterEnd kCellarDug;
// The yard dug and the roll the dig starts over, which needs `rollAfterDig`.
extern const ChapterEnd kCellarRolled;
Chapter cellarChapter(const CellarChapterFaults& faults = {});
extern const ChapterStart kIntoTheCellar;

}  // namespace qv::test
