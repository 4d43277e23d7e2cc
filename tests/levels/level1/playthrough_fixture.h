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

// A stretch of the chapter resumed from a saved profile, as a person who comes back to the game:
// the launch's intro, video and main menu, and the story's play in the choice it offers.
extern const std::vector<std::string> kIntoTheSavedGame;

// The profile a stretch starts from, saved in `dir`: the chapter's list done from its first event
// up to `lastDone`, the level load's replay left to rebuild the rooms from it; resumed in
// `resumeRoom` when one is given, else where the game put it.
void writeStretchProfile(const std::string& dir, const std::string& profile, std::uint64_t seed,
                         const std::string& lastDone, const std::string& resumeRoom = "");

// A stretch's game on such a profile, with a copy of it kept for the game binary's run and the
// chapter's solvers taught to the player.
struct SavedStretch {
  SavedStretch(const std::string& profile, std::uint64_t seed, const std::string& lastDone,
               const std::string& resumeRoom = "");
  TempDir dir, saved;
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

// Nothing under way but the HUD buttons' still videos, which stand on a frame.
bool stretchAtRest(Harness& h);

// The player's transcript and then `query` run by the game binary on the stretch's saved copy
// must print what `query` prints in the live game, which must show the event `query` reads done.
void expectTheBinaryEndsAlike(SavedStretch& s, std::uint64_t seed, const std::string& query);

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
