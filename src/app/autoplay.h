// `autoplay`: the whole game played by the developer panel's automatic player in a game of its
// own, as a cheat build at a first launch, with the clock driven in fixed steps until the game
// quits, a chapter overruns its budget of simulated time, or no chapter has run for too long
// (before the first one, where the player answers what the launch asks, such as a phone's
// consent, or after one's end). Where the automatic player cannot act (its hint press shows
// nothing, or names the same step again and again with nothing done), one step is handed to the
// hint-following player of the cheat tools, between a stop and a start of the automatic player
// through its own public operation. It reports each chapter's start and end
// and a last line that says whether the run succeeded.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "shared/cheater/player.h"

namespace qv::app {

struct AutoplayOptions {
  int chapter = 1;
  // Only that chapter: the run ends at its end.
  bool only = false;
  // Simulated hours a chapter may take; unset, the default.
  std::optional<double> budgetHours;
  // The seed of the game's random numbers; unset, the console's.
  std::optional<std::uint64_t> seed;
  // Twice the longest chapter's time in the first whole-game runs (chapter 1 of the collector's
  // edition, 4021 s with seed 1), rounded up to the quarter hour.
  static constexpr double kDefaultBudgetHours = 2.25;
};

// Reads "autoplay [CHAPTER] [--only] [--budget HOURS] [--seed N]": "" when the words are sound,
// else why not.
std::string readAutoplay(const std::vector<std::string>& words, AutoplayOptions& o);

// The options of the game an autoplay runs: the console's edition, platform and phone settings,
// a cheat build with the automatic player's configuration, on `dataDir`.
pf::headless::Options autoplayGameOptions(const pf::BuildInfo& console, const std::string& dataDir,
                                          const AutoplayOptions& o);

class Autoplay {
 public:
  // Drives `game`, not yet launched, whose data directory is `dataDir`; writes its report to
  // `out` and its transcript into `dataDir`.
  Autoplay(Game& game, AutoplayOptions o, std::ostream& out, std::string dataDir);
  // The chapter levels a run knows, by their number; a test adds its own.
  void chapter(int number, std::string level) { levels_[number] = std::move(level); }
  // Called once the game has launched and after every step of the clock (a test's fixture that
  // stands in for what its chapter does not build).
  void watch(std::function<void()> seen) { watch_ = std::move(seen); }
  // Launches the game and plays; true on success.
  bool run();
  const std::string& failure() const { return failure_; }
  // The player steps taken, by kind, over the whole run.
  const std::map<std::string, int>& steps() const { return allSteps_; }
  // How often the bot was stopped for the player to take a step, over the whole run.
  int takeovers() const { return allTakeovers_; }
  // The kinds of player step the run expects (a conversation's strip, a puzzle's solver, a drag
  // the bot cannot make); any other fails it. A fixture adds the kinds its own stalls need.
  bool expected(const std::string& kind) const;
  void expect(std::string kind) { expected_.insert(std::move(kind)); }
  // The simulated seconds each chapter took, in the order played.
  const std::vector<std::pair<std::string, double>>& chapterTimes() const { return times_; }

 private:
  struct Chapter {
    std::string level;
    double startedAt = 0;
    int hintPresses = 0;
    int listed = 0, done = 0;
    int takeovers = 0;
    std::map<std::string, int> steps;
  };
  void advance(double seconds);
  // What the game told of its course (`pf::Notice`) since the last look: level switches, faults,
  // the repeat stop and the completion line.
  void readNotices();
  void readSent();
  void onHintPress();
  void startChapter(const std::string& level);
  void endChapter(const std::string& how, bool recount = true);
  bool handOver();
  // One step of the hint-following player on synthetic input, over at the next level switch;
  // false when it failed the run. A click on what a conversation shows is expected `inDialogue`.
  bool playerStep(bool inDialogue);
  // Done events of the list and where the game stands, to tell a step done from none.
  std::string progressPrint();
  void countEvents();
  bool chapterEnded(std::string& how);
  bool fail(const std::string& reason);
  // The transcript is written as the run goes, so that what it holds is not kept as well.
  void transcribe(const std::string& line);
  void openTranscript();
  void writeTranscript();

  Game& game_;
  AutoplayOptions o_;
  std::ostream& out_;
  std::string dataDir_;
  std::map<int, std::string> levels_;
  std::function<void()> watch_;
  std::set<std::string> expected_;
  std::string level_;  // the level running, from the level switches told
  std::optional<Chapter> chapter_;
  std::vector<std::string> chaptersEnded_;
  std::map<std::string, int> allSteps_;
  int allTakeovers_ = 0;
  std::vector<std::pair<std::string, double>> times_;
  // When the run last had no chapter running: its launch, or the last chapter's end.
  double outsideSince_ = 0;
  std::size_t noticesSeen_ = 0, sentSeen_ = 0;
  std::ofstream transcript_;
  bool transcriptOpened_ = false;
  double transcribedAt_ = 0;
  std::vector<std::string> faults_;
  bool repeatStop_ = false, completed_ = false;
  std::string lastPressed_;
  // The hand-over's watch between two hint presses.
  bool quietSincePress_ = true;
  int quietPresses_ = 0, samePresses_ = 0;
  std::string lastPrint_, lastStep_;
  bool handing_ = false, handOverDue_ = false;
  int sinceFindLook_ = 0;  // clock steps since the last look for a find in sight
  // Clock steps since the last look, where no chapter runs, for what waits for an answer.
  int sinceAnswerLook_ = 0;
  // A hand-over due while the hint's effect is on its way waits for the bot's click at its end.
  bool deferred_ = false;
  std::string failure_;
  cheater::PlayerStop stop_;
};

}  // namespace qv::app
