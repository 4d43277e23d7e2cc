// The hint-following player of the cheat tools (`cheater::Player`) as the tests drive it: each
// line it says goes through the console of the harness at once, as a person at the console says
// it, so transcripts run again through the console (`quorvane --script`) on a game launched the
// same way. What the player does at a step is described beside `cheater::Player`.
#pragma once

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "platform/headless/clock.h"
#include "shared/cheater/player.h"
#include "support/harness.h"

namespace qv::test {

using cheater::PlayerStop;

class HintPlayer {
 public:
  // The console lines that solve the puzzle on screen, read from its saved board; one batch per
  // call, the player settles after each line and calls again while the puzzle stays unsolved.
  using Solver = std::function<std::vector<std::string>(Harness&)>;

  explicit HintPlayer(Harness& h);

  // Where an object the game hands to the pointer in a place goes down: an object's name, or ""
  // when the chapter has no say.
  using Drop = std::function<std::string(Harness&, const std::string& held)>;

  // `place` is the minigame, zone or card whose win the solver brings about ("mg_valve"), or the
  // event whose step it takes ("win_circuit") where the hint's own target is no way to it. One
  // given here stands before a registered one of the same key.
  void solver(const std::string& place, Solver solve);
  // Something on screen that a person answers before following the hint (a dialogue waiting for
  // its click): the lines that answer it, or none when it is not there.
  void answer(Solver first);
  // Where a held object goes down in a place; see `cheater::Player::dropPlace`.
  void dropPlace(const std::string& place, Drop where);

  // One console line run as the player and written to the transcript: for the way into the
  // game (the launch's dialogs, a profile typed in, the game mode) before the play.
  void act(const std::string& line) { player_.act(line); }
  // True where a play is to end early (a stretch of a chapter played so far).
  using Until = std::function<bool(Harness&)>;
  // Plays until every listed event with a hint record is done, or `until` holds (true; then the
  // report names the next hinted step and its room), or stops with a report. A play stopped by
  // `until` may be played on with another call.
  bool play(int maxSteps = 400, const Until& until = {});
  // Called after each step that brought another room, scene or minigame on screen, once the
  // game has settled there, with its name.
  void onRoomChange(std::function<void(Harness&, const std::string&)> seen);
  // Called after each step that closed the close-up card on screen, once the game has settled
  // there, with the card's name ("inv_complex_<item>").
  void onCardClose(std::function<void(Harness&, const std::string&)> seen);
  // Called after each console line the player has said, once the console has run it, and after
  // each step of the clock in a `tick` (run as ticks of one step each): a run that goes on in a
  // fresh game where something came about lets the game go there, where a transcript's
  // `relaunch` can stand. `transcriptSoFar` gives the lines as far as they ran.
  void afterEachLine(std::function<void()> seen) { afterLine_ = std::move(seen); }
  // The transcript with its last line as far as the console ran it: a `tick` left after one of
  // its steps stands as the tick up to there.
  std::vector<std::string> transcriptSoFar() const;
  const PlayerStop& stop() const { return player_.stop(); }
  // The targets whose centre hit testing gives to another object, each once with that object.
  const std::vector<std::string>& offCentre() const { return player_.offCentre(); }
  // The step the hint search offers next: the first listed event with a hint record not done.
  std::string nextStep() { return player_.nextStep(); }
  const std::vector<std::string>& transcript() const { return player_.transcript(); }
  std::string transcriptText() const { return player_.transcriptText(); }

 private:
  Harness& h_;
  std::ostringstream out_;
  app::Console console_;
  // The console line run, a tick step by step where something waits for each step.
  void run(const std::string& line);
  std::function<void()> afterLine_;
  // The part of the last `tick` run, in the clock's microseconds, while it has not run whole.
  std::optional<pf::headless::HeadlessClock::Micros> tickCut_;
  cheater::Player player_;
};

// The saved board of a puzzle, the `state` of its entry on the track played (null when none),
// for solvers that read where the pieces stand.
rt::TablePtr savedBoard(Harness& h, const std::string& event);

// Runs transcript lines through the console of `h`; answers the first line the console refused
// (its error output), or "". A `relaunch` line goes on in the game `relaunch` answers (after
// ending the one before), given the options the line names, where it is given.
using Relaunch = std::function<Harness*(const std::optional<app::LaunchOptions>&)>;
std::string runTranscript(Harness& h, const std::vector<std::string>& lines,
                          const Relaunch& relaunch = {});

}  // namespace qv::test
