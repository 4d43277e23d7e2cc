// A chapter in one continuous run from its start to its end, played by the hint-following player
// with the solvers the game registered: live, with a snapshot at every room change (the room's
// objects and zones, the bar, the map, the miniatures, the saved record and the next hinted
// step); its transcript run again in a new process (the game binary for a chapter of the game,
// the test binary for one a test registers); and the run played again with a save, a fresh game
// and a reload at every room change, each room entered after a reload held against the live
// run's snapshot there, one reload in a new process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/chapter_run.h"
#include "support/harness.h"
#include "support/hint_player.h"

namespace qv::test {

// One game of a run: the harness on the run's data directory, with the chapter registered, and
// its player.
struct RunGame {
  RunGame(const Chapter& chapter, const ChapterCase& c, const std::string& dir,
          std::uint64_t seed = 1);
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

// Past the menus, in the chapter's own game on its own track and not yet in the next chapter.
bool inTheChapter(Harness& h, const Chapter& chapter);

// The events of `listed` (the chapter's list, taken in its first room) up to the chapter's end
// that the saved record does not have done, but those it leaves undone on purpose. The record is
// read, not the game: after the hand-over the game answers for the next chapter.
std::vector<std::string> undoneOnTheWay(Harness& h, const Chapter& chapter,
                                        const std::vector<std::string>& listed,
                                        const ChapterCase& c);

// Ends the game as a clean quit does (the closing notification, every profile written) and lets
// the data directory go: what the console's `relaunch` does before it launches the game again.
void quitAndLetGo(Harness& h);

// The console line that stands in a transcript where a run went on in a fresh game.
inline constexpr const char* kRelaunchLine = "relaunch";

// A fresh game of the run continuing its saved profile: launched, the chapter's level started on
// it, as the game enters where the saved record says. Answers the first room it opens, "" when
// none; adds to `said` the console lines that do the same after a `relaunch`.
std::string resumeSaved(const Chapter& chapter, const ChapterStart& start, RunGame& g,
                        std::vector<std::string>* said = nullptr);

// A transcript's first line: the options of the game the case plays with `seed`.
std::string transcriptOptions(const ChapterCase& c, std::uint64_t seed);

// What a room change shows, as the room entered runs its queued parts and `PreOpen`.
struct Snapshot {
  std::string room;
  std::vector<std::string> lines;
};

struct LiveRun {
  TempDir dir;
  std::vector<Snapshot> changes;
  std::vector<std::string> transcript;
  // What the console answers for the track's `common` record at the end.
  std::string endState;
  // The saved progress and record at the end, for a chapter whose reload run comes back by a
  // designed path (`Chapter::resumedElsewhere`); empty for the others.
  std::vector<std::string> endLines;
};

// The live run, with the failures of the way (faults, a lock, events left undone, the first
// room, the extras) as test failures.
void playLive(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c, LiveRun& run,
              std::uint64_t seed = 1);

// The run played again reloading at every room change: the game ended as a clean quit does at
// the end of the console line in which the room changed (where a `relaunch` stands in the
// transcript) and a fresh game resumed on its folder. Answers what differed from the live run
// (none when every entry matched and the run reached the same end). `inNewProcess` is the room
// change (from 1) whose reload runs in a new process of the test binary, 0 for none. `liveEnd`,
// where given, is the live run's `endLines`, which the reload run's end must show too. Where
// `transcript` is given, the run's console lines go there, each reload as a `relaunch` and the
// lines of the resume; where `endState` is, what the console answers for the track's `common`
// record at the end.
std::vector<std::string> playReloading(const Chapter& chapter, const ChapterStart& start,
                                       const ChapterCase& c, const std::vector<Snapshot>& live,
                                       std::size_t inNewProcess,
                                       const std::vector<std::string>& liveEnd = {},
                                       std::uint64_t seed = 1,
                                       std::vector<std::string>* transcript = nullptr,
                                       std::string* endState = nullptr);

// A profile a run of the game left for the next chapter's run, and the transcript that made it
// (its options line first, up to the clean quit that a `relaunch` after it makes).
struct KeptProfile {
  std::string dir;
  std::vector<std::string> transcript;
};

// A run of the game from `start` played to a hand-over to the next chapter, its profile kept
// there: the game ended as a clean quit does at the end of the console line in which the switch
// to `next` ("level3") was asked for and the record names it, and its folder copied into `kept`.
// Its `dir` is `kept`'s path, or "" (a failure of the test) when the run fell short within
// `maxSteps`.
KeptProfile keepProfileAtHandOver(const Chapter& chapter, const ChapterStart& start,
                                  const ChapterCase& c, const char* next, int maxSteps,
                                  const TempDir& played, const TempDir& kept);

// A run of the game from `start` played until `there` holds, the game then ended as a clean quit
// does and its folder copied into `kept`. Its `dir` is `kept`'s path, or "" (a failure of the
// test) when the run fell short within `maxSteps`.
KeptProfile keepProfileWhere(const Chapter& chapter, const ChapterStart& start,
                             const ChapterCase& c, const HintPlayer::Until& there, int maxSteps,
                             const TempDir& played, const TempDir& kept);

// The whole run as one test's body, the game's random numbers drawn from `seed`: live, the
// transcript again in a new process ending in the same state, and the reload run, whose
// transcript (a `relaunch` at each reload) is written beside the live run's and played again in
// a new process to the reload run's end. In the new processes it starts itself, it plays their
// part.
void runChapter(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                std::uint64_t seed = 1);

}  // namespace qv::test
