// Chapter 1 played in one continuous run from a first launch on a fresh data directory, by the
// hint-following player, which reads the chapter's solvers from the game: the two ways into a new
// game (an edition and a game mode each), where the run ends, and the player that plays it. The
// test of the run and its benchmark share them, so that the end moves for both at once.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/hint_player.h"

namespace qv::test {

// One way into a new game: the edition the game is built as (the binary's `--edition`), the
// check of the game-mode dialog that is clicked, and whether the edition has the collectables,
// the morphs and the strategy guide.
struct ChapterCase {
  const char* edition;
  const char* modeCheck;
  bool extras;
};
// The standard edition in casual mode, where every tutorial page is shown and answered ("yes" on
// the first question); the collector's edition in advanced mode, which passes the pages over.
// Names the case by its edition in test names and failure messages.
inline void PrintTo(const ChapterCase& c, std::ostream* os) {
  *os << c.edition;
}
extern const ChapterCase kStandardCasual;
extern const ChapterCase kCollectorsAdvanced;

HarnessOptions chapterRunOptions(const ChapterCase& c, const std::string& dataDir,
                                 std::uint64_t seed);
// The console lines from the first launch into a new game: the first-launch dialogs, a new
// profile typed into the add-profile dialog, Play and the case's game mode.
std::vector<std::string> intoANewGame(const ChapterCase& c);
// The profile those lines make.
extern const char* const kChapterRunProfile;

// Where a run of the chapter ends: a name for reports, the last listed event it completes ("" for
// the whole list) and whether the game stands there.
struct ChapterEnd {
  const char* name;
  const char* lastEvent;
  bool (*reached)(Harness& h);
};
// The chapter's hand-over: `LevelSwitch("level2", 2)` asked for and the "std" track's `common`
// record naming chapter 2 and its first room.
extern const ChapterEnd kChapterHandOver;
// Where the continuous run and its benchmark end: the hand-over.
extern const ChapterEnd& kChapterRunEnd;

}  // namespace qv::test
