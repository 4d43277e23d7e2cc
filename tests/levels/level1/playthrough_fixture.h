// Chapter 1 played from a fresh profile by the hint-following player, as a person at the console
// plays it: the way into a new casual game, and what the player must be told of the car park's
// puzzles (the circuit's solution, the cable scan's drag, Arthur's dialogue waiting for a click).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/hint_player.h"

namespace qv::test {

// From the launch through the intro, a new profile, Play and the casual mode (tutorial pages on).
extern const std::vector<std::string> kIntoACasualGame;

// Teaches `player` the car park: the repair works' circuit turned part by part from the saved
// board to the solved one, the scan's detector dragged onto the hint's place, and dialogue 1's
// click area clicked once it takes input.
void learnTheCarPark(HintPlayer& player);

// What the game binary prints when it runs `script` on the profiles in `dataDir` with `seed`.
std::string runGameBinary(const std::string& dataDir, std::uint64_t seed,
                          const std::string& script);

// The rooms of the chapter whose live state is held against the replay at every room change of
// a playthrough, each with its zones.
struct CheckedRoom {
  const char* room;
  std::vector<std::string> zones;
};
extern const std::vector<CheckedRoom> kReplayChecked;

// Holds each checked room the player enters against the same room in a fresh game on a copy of
// the saved profile `profile` in `dataDir`, as a test failure naming the differences; notes the
// rooms it checked.
struct ReplayCheck {
  std::string dataDir;
  std::string profile;
  std::uint64_t seed = 1;
  std::vector<std::string> checked;
  void see(Harness& live, const std::string& room);
};

// A stretch of the playthrough started from a profile built from the chapter's event list: every
// listed event from the first up to `lastDone` marked done and saved, the game left in `room`
// (where the stretch's first step leaves it; "" keeps the start room), and the level load's
// replay left to rebuild every room from it. The hint search offers the first listed step not
// done, so this is what the stretches before have completed. The profile "tester" is saved in
// `dir`, where the live game plays, and copied to `saved` for the game binary's run; the player
// knows every chapter 1 solver.
struct PlaythroughStretch {
  static constexpr std::uint64_t kSeed = 1;
  static constexpr const char* kProfile = "tester";
  PlaythroughStretch(const std::string& lastDone, const std::string& room = "");
  TempDir dir, saved;
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

// The launch to a saved game, as a person who comes back to it: the intro, the video, the main
// menu's Play and the story's play in the choice it offers.
extern const std::vector<std::string> kIntoTheSavedGame;

// `query` (a `state` line of an event entry) prints a done entry in the live game, and the
// stretch's transcript followed by it, run by the game binary on the profile the stretch started
// from, ends with the same.
void expectTheGameBinaryAgrees(PlaythroughStretch& s, const std::string& query);

}  // namespace qv::test
