// Chapter 1 played from a fresh profile by the hint-following player, as a person at the console
// plays it: the way into a new casual game, and what the player must be told of the car park's
// puzzles (the circuit's solution, the cable scan's drag, Arthur's dialogue waiting for a click).
#pragma once

#include <cstdint>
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
// The same in an edition of the game ("standard", "collectors").
std::string runGameBinaryIn(const std::string& edition, const std::string& dataDir,
                            std::uint64_t seed, const std::string& script);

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

}  // namespace qv::test
