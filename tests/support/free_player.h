// A player that plays a chapter in any order, as a person does: at every move it lists what a
// person could do where it stands (`app::movesHere`: the clicks hit testing gives, every bar
// item dragged onto every place that takes a drop, right and wrong) and draws one, or with
// weight `w` takes the step the hint-following player would take. At drawn moments it saves,
// tears the game down and goes on in a fresh game on the same profile. After every move it
// checks what a person must never meet: a fault of the playthrough list, an input lock held with
// nothing to explain it, a hint that offers nothing or leads nowhere while the chapter is not
// done, a hint's step refused until a reload cures it, a reload that undoes a step, drops an item
// or enters elsewhere, and a HUD that takes no press with nothing under way; and at the end, story
// skipped on the way there. The first failed check ends the run with the seed, the move, the
// place and the transcript so far; a run that reaches the move limit ends as its own kind.
//
// It acts only through console lines, its own and its hint-following player's, written to one
// transcript; a reload stands there as the console's `relaunch` and the lines that resume.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/chapter_run.h"

namespace qv::test {

// Far beyond what a run of any chapter at the default weight takes: a run that reaches it loops.
inline constexpr int kFreeMoveLimit = 6000;

struct FreeOptions {
  std::uint64_t seed = 1;
  // How often the hint's step is taken rather than a uniform draw over the moves.
  double weight = 0.3;
  int maxMoves = kFreeMoveLimit;
  // A reload after a move one time in `reloadOneIn`, and after a room change with
  // `reloadOnRoomChange`.
  int reloadOneIn = 40;
  double reloadOnRoomChange = 0.2;
};

struct FreeRun {
  enum class End { Chapter, Finding, NoEnd };
  End end = End::NoEnd;
  std::uint64_t seed = 0;
  int moves = 0;
  int reloads = 0;
  // The moves that were the hint-following player's steps.
  int hinted = 0;
  // For a finding: the check that failed ("fault", "lock", "busy", "soft-lock", "cured",
  // "reload", "hud", "skipped"), where, and what it saw.
  std::string check, place, detail;
  // At the step limit: the first events still undone.
  std::vector<std::string> undone;
  std::vector<std::string> transcript;
  // What the console answers for `state progress.<track>` where the run ended, which the
  // transcript run through the console comes to as well.
  std::string endState;
  // One line: "seed 17 move 212 at zz_cellar_chest: soft-lock: …", or how the run ended.
  std::string text() const;
};

FreeRun playFree(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                 const FreeOptions& options);

// Writes the run's transcript to `path`: the options of its game first (the case's, seed 1), so
// that the game binary plays it on a fresh folder with no other option.
void writeTranscript(const std::string& path, const FreeRun& run, const ChapterCase& c);

// A hunt as `tools/hunt` asks for it, through the environment: QV_HUNT="A..B|W|DIR" plays seeds A
// to B at weight W (0 to 1), prints one line a seed ("hunt-seed <seed> <moves> <end> <text>",
// end being "end", "finding" or "no-end") and writes the transcript of each run that ended in a
// finding or at the move limit into DIR. False when QV_HUNT is not set; a malformed value is one
// line and no seed.
bool huntFromEnvironment(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c);

}  // namespace qv::test
