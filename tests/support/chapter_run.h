// A chapter as the playthrough support plays it, and the ways into a run of it. What a chapter
// gives is data: its level and progress track, its first listed event and first room, its end,
// the rooms held against their replay, what the comparisons leave out for it (each with its
// reason), the events a run leaves undone, the edition's extras at its first room and its
// transcript's name; its solvers come from the game's solver registry. What belongs to the
// framework (the timed visits' record fields, the zone frame, gate glows, the music rotation,
// morphs, the HUD buttons' videos) the support leaves out for every chapter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace qv::test {

// One way into a new game: the edition the game is built as (the binary's `--edition`), the
// check of the game-mode dialog that is clicked, whether the edition has the collectables, the
// morphs and the strategy guide, the platform (the binary's `--platform`) and whether the game is
// the cheat build, with the developer keys (the binary's `--cheat`).
struct ChapterCase {
  const char* edition;
  const char* modeCheck;
  bool extras;
  const char* platform = "pc";
  bool cheat = false;
  bool phone() const { return std::string(platform) != "pc"; }
  // The case in test names, failure messages and the transcript's name: its edition, and its
  // platform where it is not the desktop.
  std::string name() const { return phone() ? std::string(edition) + "_" + platform : edition; }
  // The game binary's options beside the edition.
  std::string binaryOptions() const {
    std::string out = phone() ? std::string("--platform ") + platform : "";
    if (cheat) out += out.empty() ? "--cheat" : " --cheat";
    return out;
  }
};
// The standard edition in casual mode, where every tutorial page is shown and answered ("yes" on
// the first question); the collector's edition in advanced mode, which passes the pages over;
// the standard edition in casual mode on a phone, whose first launch asks for the consent.
inline void PrintTo(const ChapterCase& c, std::ostream* os) {
  *os << c.name();
}
extern const ChapterCase kStandardCasual;
extern const ChapterCase kCollectorsAdvanced;
extern const ChapterCase kPhoneCasual;

HarnessOptions chapterRunOptions(const ChapterCase& c, const std::string& dataDir,
                                 std::uint64_t seed);
// The console lines from the first launch into a new game: the first-launch dialogs (on a phone
// the consent accepted first), a new profile typed into the add-profile dialog, Play and the
// case's game mode.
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

// A room of the chapter whose live state is held against the replay, with its zones.
struct CheckedRoom {
  const char* room;
  std::vector<std::string> zones;
};

// A room object that the live-versus-replay check leaves out for the chapter: `object` is its
// name, or the start of the names it covers when it ends in '*'; `whole` drops it, else only where
// its animation stands (sequence and frame).
struct ReplayLeftOut {
  const char* object;
  bool whole;
  const char* why;
};

// A field of a room object that a reload does not rebuild as the live run left it.
struct FieldNotCompared {
  const char* object;
  const char* field;
  const char* why;
};

// A room the live run enters by a switch that records no resume room (the credits), so that a
// game reloaded there resumes in `resumesIn`: the reload run follows that designed path back to
// `entered` instead, and why the game comes back so.
struct ResumedElsewhere {
  const char* entered;
  const char* resumesIn;
  const char* why;
};

// A listed event that a run to the end leaves undone, in one edition or both (""), and why.
struct LeftUndone {
  const char* event;
  const char* edition;
  const char* why;
};

// What a run in an edition with the extras has found from its first room to its end, having
// taken every one on its way: the bonus count of each kind (morph objects, eyes) and the
// figurines in the order taken. The morphs and eyes found are numbered on from `first`, the
// number of the first room's.
struct ExtrasFound {
  long long morphs = 0, eyes = 0;
  std::vector<long long> figurines{};
  long long first = 1;
};

struct Chapter {
  const char* level;       // "level1"
  const char* track;       // the progress track it plays on ("std")
  const char* firstEvent;  // the first listed event
  const char* firstRoom;   // the first room of the game
  const ChapterEnd* end;
  std::vector<CheckedRoom> replayChecked{};
  std::vector<ReplayLeftOut> replayLeftOut{};
  std::vector<FieldNotCompared> reloadFieldsNotCompared{};
  // A field of a saved event entry (`object` the event, `field` its key) that a run reloaded at
  // every room change does not come to as the live run did.
  std::vector<FieldNotCompared> progressFieldsNotCompared{};
  std::vector<LeftUndone> leftUndone{};
  // Listed events that the hint-following run does and a person may pass by on the way to the
  // end (a tutorial page that a run in another order never meets), each with its reason: the
  // free player counts a run that ends with any other undone as story skipped.
  std::vector<LeftUndone> optional{};
  // The rooms a reload cannot resume in: the reloaded game enters the room named instead and
  // plays on to the live run's room change, held against it there and not reloaded again; the
  // runs' saved records are compared once more at their end.
  std::vector<ResumedElsewhere> resumedElsewhere{};
  // The edition's extras present at the first room.
  std::vector<std::string> extras{};
  // What the run has found by its end where the edition has the extras; a chapter that leaves it
  // out is not checked for them.
  std::optional<ExtrasFound> extrasFound{};
  // The transcript is "<stem>_<case>.transcript", or "<stem>_<case>_<start>.transcript" for a
  // named start.
  const char* transcriptStem;
  // A chapter that a test registers, in every fresh game of a run; the game binary does not have
  // it, so its transcript runs again in a new process of the test binary instead.
  std::function<void(Harness&)> registerIn{};
  // Targets whose centre hit testing still gives to another object, as the player names them
  // (`HintPlayer::offCentre`), each with the reason it is not mended yet.
  std::vector<std::pair<std::string, std::string>> offCentreLeft{};
  // Whether the stand-ins hold every object the chapter's code names, so that no "no object"
  // line is logged while its level runs; a chapter with rooms still to come leaves it false.
  bool standInsWhole = false;
  // Whether each close-up card the player closes in the chapter's own game is held against its
  // replay there: a fresh game on the saved profile opens the card from the bar and closes it
  // again, and must show the card, the bar and the progress as the live game left them.
  bool cardsHeld = false;
};

// A run's start: the profile it plays, what is done to a fresh game before the first line (its
// launch, a set-up), and the console lines that bring it to the chapter; for a chapter with more
// than one start, its name in the transcript's; and what the data directory holds before the
// first game on it (empty when nothing: a first launch), filled into each directory a run plays
// on, the game binary's among them.
struct ChapterStart {
  const char* profile;
  std::function<void(Harness&)> setUp;
  std::function<std::vector<std::string>(const ChapterCase&)> lines;
  const char* name = nullptr;
  std::function<void(const std::string& dataDir)> fill{};
  // What a person answers on the way that no hint names (the menu between the story's end and
  // the bonus chapter): the lines, or none when it is not on screen.
  std::function<std::vector<std::string>(Harness&)> answer{};
  // The transcript of the run that left what `fill` fills in (a profile saved at the previous
  // chapter's end), from an empty data directory up to the clean quit a `relaunch` makes: its
  // options line first. A run's transcript begins with it and goes on after a `relaunch` under
  // its own options, so that the game binary replays it from an empty directory in one process.
  std::function<std::vector<std::string>()> madeBy{};
};
// A first launch into a new game (`intoANewGame`).
extern const ChapterStart kAFirstLaunch;
// A fresh profile taken to a later chapter by its developer key, for a cheat build: a first
// launch into a new game, the chapter 1 start let run, then `key` ("key 113" F2, "key 114" F3,
// "key 115" F4); `name` names the start in the transcript's name.
ChapterStart byChapterKey(const char* key, const char* name);

// A seed of the game's random numbers that a chapter's run plays under: a fixed one, or the
// day's (`fixed` 0), which changes at every UTC midnight so that the runs meet new draws.
struct RunSeed {
  const char* name;
  std::uint64_t fixed;
  // The seed itself; the day's is taken from QV_DAY_SEED where it is set (to play a day's
  // failure again), else from the date, and then set there for the test's new processes.
  std::uint64_t value() const;
};
inline void PrintTo(const RunSeed& s, std::ostream* os) {
  *os << s.name;
}
// A case of a chapter's run from one of its starts.
struct StartedCase {
  const ChapterStart* start;
  ChapterCase c;
};
inline void PrintTo(const StartedCase& r, std::ostream* os) {
  *os << r.start->name << "_" << r.c.name();
}
// A run case under a seed, as the chapters' tests are instantiated, and its name in the tests'
// names: "<start>_<edition>_<seed>".
using SeededStart = std::tuple<StartedCase, RunSeed>;
std::string seededName(const SeededStart& run);

// Seed 1, two more fixed ones and the day's.
extern const RunSeed kRunSeeds[4];
// The day's seed: QV_DAY_SEED where set, else the days since 1970-01-01 (UTC).
std::uint64_t daySeed();

// Runs `run` with the seed's value, named in the output and in every failure. Under the
// sanitizers only seed 1 and the day's play: the other fixed seeds take the same code paths
// through other draws, which the plain build's runs hold, at several times the cost.
void withRunSeed(const RunSeed& seed, const std::function<void(std::uint64_t)>& run);

// Whether `event` is left undone on purpose in the case's edition.
bool leftUndone(const Chapter& chapter, const std::string& event, const ChapterCase& c);
// Whether `event` is one a person may pass by in the case's edition.
bool optional(const Chapter& chapter, const std::string& event, const ChapterCase& c);

}  // namespace qv::test
