// Chapter 4 as the playthrough support plays it: its description, where its stretches end, and
// where its continuous run ends: the main menu after the bonus chapter's credits.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/chapter_run.h"
#include "support/playthrough.h"

namespace qv::test {

// Where the car park's part of the chapter ends: its open door into Arthur's study.
extern const ChapterEnd kStudysGateOpen;
// The pass used on the lab door, its zone closed for good, back in the study.
extern const ChapterEnd kLabDoorOpened;
// Every step before the lab's done and the place on screen offers no more: the next steps lie in
// Arthur's lab.
extern const ChapterEnd kLabNext;
// The observation won and its flashback over, the game gone on into the ruins.
extern const ChapterEnd kInTheRuins;
// The game on the edge won, the plateau on screen after its first entry.
extern const ChapterEnd kOnThePlateau;
// The five bells rung in the desert, the cave's gate shown and taking input.
extern const ChapterEnd kAtTheCavesGate;
// The bonus chapter won, its credits rolled, the main menu on screen.
extern const ChapterEnd kStoryEnd;
extern const ChapterEnd kChapterRunEnd;

extern const Chapter kChapter4;

// A stretch's profile of a player who won the story and began the bonus chapter: its list marked
// done through `last`, the main menu's Play offering both tracks.
void bonusBegunThrough(Harness& h, const char* last);

// A stretch's checkpoints beside its room changes, held against the replay by `check`: `room`
// each time one of `gates` has gone for good, and a room once it stands settled with an event
// done.
struct Checkpoints {
  ReplayCheck& check;
  std::string room;
  std::vector<std::string> gates;
  std::set<std::string> closed{};
  std::set<std::string> held{};
  void zonesClosed(Harness& live);
  void onceWon(Harness& live, const std::string& where, const std::string& event);
};

}  // namespace qv::test
