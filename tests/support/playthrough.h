// Playing a chapter by the hint-following player, as a person at the console plays it: the ways
// into a game, a stretch of the chapter started on a profile made for it, the faults a
// playthrough must never show, the game binary's run of a transcript and the live-versus-replay
// check, each for the chapter it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/hint_player.h"

namespace qv::test {

// From the launch through the intro, a new profile, Play and the casual mode (tutorial pages on).
extern const std::vector<std::string> kIntoACasualGame;

// From the launch to a saved game, as a person who comes back to it: the intro, the video, the
// main menu's Play and the story's play in the choice it offers.
extern const std::vector<std::string> kIntoTheSavedGame;

// A stretch of the chapter played on a profile made for it: `prepare` runs in a fresh game of
// the chapter on the new profile, which is then saved and copied aside for the game binary's
// run; `h` is a second game on it, played by `player`. `edition` is the binary's `--edition`
// the games are built as ("standard", "collectors").
struct StretchStart {
  static constexpr std::uint64_t kSeed = 1;
  static constexpr const char* kProfile = "tester";
  StretchStart(const Chapter& chapter, const std::function<void(Harness&)>& prepare,
               std::string edition = "standard");
  std::string edition;
  TempDir dir, saved;
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

// The chapter's event list as the game holds it while the chapter runs: the hand-over puts it
// away.
std::vector<std::string> listedEvents(Harness& h);

// Marks the chapter's listed events done, from its first up to `last`.
void markListedThrough(Harness& h, const std::string& last);

// Nothing under way but the HUD buttons' still videos, which stand on a frame.
bool idleButHudVideos(Harness& h);

// Launches the stretch's game, says the way into the saved game (the play choice's Play of the
// progress `track`) and waits with `tick 0.1` lines (at most `steps`) until `room` is on screen
// with nothing under way.
void resumeIn(StretchStart& s, const std::string& room, int steps = 300,
              const std::string& track = "std");

// What a playthrough must never show: an event the list lacks, a level without its progress
// track, a code string that fails (each a fault the game told, `pf::Notice`), and a use the game
// refuses.
std::vector<std::string> playthroughFaults(Harness& h);
// The "no object" lines logged while `level` ran (from the log's start or each switch into it to
// the next switch into another level): a name the code uses that no stand-in holds.
std::vector<std::string> missingObjectLines(Harness& h, const std::string& level);

// Runs the player's transcript and then `query` through the game binary on the stretch's saved
// profile, and expects the binary to print at its end what the live game prints for `query`;
// answers that.
std::string expectBinaryEndsAlike(const StretchStart& s, const std::string& query);

// What the game binary prints when it runs `script` on the profiles in `dataDir` with `seed`.
std::string runGameBinary(const std::string& dataDir, std::uint64_t seed,
                          const std::string& script);
// The same in an edition of the game ("standard", "collectors"), with further command-line
// `options` (e.g. "--cheat") where given.
std::string runGameBinaryIn(const std::string& edition, const std::string& dataDir,
                            std::uint64_t seed, const std::string& script,
                            const std::string& options = "");
// What the game binary prints when it runs `script` on `dataDir` and no other option: a
// transcript that names its own options in its first line.
std::string runGameBinaryOn(const std::string& dataDir, const std::string& script);

// Object lines with the fields the chapter's `reloadFieldsNotCompared` names put as "?": what a
// fresh game on the saved profile does not rebuild, for the reload run and the live-versus-replay
// check alike.
std::vector<std::string> withFieldsNotCompared(const Chapter& chapter,
                                               std::vector<std::string> lines);

// The objects of a room (or a close-up card) with its zones as the live-versus-replay check
// compares them, but what the chapter leaves out.
std::vector<std::string> comparedObjects(Harness& h, const Chapter& chapter,
                                         const std::string& room,
                                         const std::vector<std::string>& zones);
// What the check compares of a room with its zones: its objects, the bar's items, the map, the
// miniatures and the saved progress.
std::vector<std::string> steadyState(Harness& h, const Chapter& chapter, const std::string& room,
                                     const std::vector<std::string>& zones);

// Holds each room of the chapter's `replayChecked` that the player enters against the same room
// in a fresh game of the chapter on a copy of the saved profile `profile` in `dataDir`, as a test
// failure naming the differences; notes the rooms it checked.
struct ReplayCheck {
  const Chapter& chapter;
  std::string dataDir;
  std::string profile;
  std::uint64_t seed = 1;
  std::vector<std::string> checked;
  // The edition the fresh game is built as.
  std::string edition = "standard";
  void see(Harness& live, const std::string& room);
  // The differences between the live room and the replayed one, or why there was nothing to
  // compare; none when they are alike.
  std::vector<std::string> differences(Harness& live, const std::string& room,
                                       const std::vector<std::string>& zones) const;
  // Those of `rooms` never held.
  std::vector<std::string> unchecked(const std::vector<std::string>& rooms) const;
};

// A character's conversation runs: its button strip is on screen.
bool talking(Harness& h);

// Holds each room `player` enters against the replay through `check`, but a room where a
// conversation runs only once it is over, at the first step after it: a game left during one
// resumes at its end, so the replay shows the end. `step` goes into the play's stop condition;
// `heldNow` is a room already on screen, entered during a conversation.
class TalkAwareCheck {
 public:
  TalkAwareCheck(ReplayCheck& check, HintPlayer& player, std::string heldNow = "");
  // The player's watcher points at this object.
  TalkAwareCheck(const TalkAwareCheck&) = delete;
  TalkAwareCheck& operator=(const TalkAwareCheck&) = delete;
  void step(Harness& live);

 private:
  ReplayCheck& check_;
  std::string held_;
};

// The last lines of the player's transcript, for a report of where a play stopped.
std::string transcriptEnd(const HintPlayer& player);
// Whether a sound whose path holds `part` was played.
bool soundPlayed(const Harness& h, const std::string& part);
// Whether the puzzle of `event` was skipped (its entry on the track played says so).
bool skippedPuzzle(Harness& h, const std::string& event);

}  // namespace qv::test
