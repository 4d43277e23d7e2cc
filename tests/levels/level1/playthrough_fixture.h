// Chapter 1 played from a fresh profile by the hint-following player, as a person at the console
// plays it: the way into a new casual game, and what the player must be told of the car park's
// puzzles (the circuit's solution, the cable scan's drag, Arthur's dialogue waiting for a click).
#pragma once

#include <cstdint>
#include <functional>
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

// From the launch to a saved game, as a person who comes back to it: the intro, the video, the
// main menu's Play and the story's play in the choice it offers.
extern const std::vector<std::string> kIntoTheSavedGame;

// A stretch of the chapter played on a profile made for it: `prepare` runs in a fresh game of
// chapter 1 on the new profile, which is then saved and copied aside for the game binary's run;
// `h` is a second game on it, played by `player` with chapter 1's solvers.
struct StretchStart {
  static constexpr std::uint64_t kSeed = 1;
  static constexpr const char* kProfile = "tester";
  explicit StretchStart(const std::function<void(Harness&)>& prepare);
  TempDir dir, saved;
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

// Marks the chapter's listed events done, from its first up to `last`.
void markListedThrough(Harness& h, const std::string& last);

// Nothing under way but the HUD buttons' still videos, which stand on a frame.
bool idleButHudVideos(Harness& h);

// Runs the player's transcript and then `query` through the game binary on the stretch's saved
// profile, and expects the binary to print at its end what the live game prints for `query`;
// answers that.
std::string expectBinaryEndsAlike(const StretchStart& s, const std::string& query);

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
