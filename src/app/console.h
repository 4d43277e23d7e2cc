// The `quorvane` console: one command a line, each answered on the output stream.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/action.h"

namespace qv::app {

class Console {
 public:
  Console(Game& game, std::ostream& out);

  // The longest single `tick` (one simulated hour); a tick longer than kTickProgress prints
  // where it has got to after each such stretch.
  static constexpr double kMaxTick = pf::Action::kMaxTick;
  static constexpr double kTickProgress = 600;
  // Pointer coordinates beyond this are typing errors, not places on any field.
  static constexpr double kMaxCoordinate = pf::Action::kMaxCoordinate;
  static constexpr double kMaxKeyCode = pf::Action::kMaxKeyCode;

  // Runs one command line. Answers false after `quit`, or once the game has asked to quit.
  bool execute(const std::string& line);
  // Reads commands until the end of the input, `quit`, or the game's quit.
  void run(std::istream& in);
  // The exit status a run of the console ends with: 1 once an `autoplay` has failed, else 0.
  int status() const { return status_; }

  // What `relaunch` does: ends the game as a clean quit does and starts a new one on the same
  // data folder, launched as at a new start; answers it, or null when it could not start (the
  // folder in use). A console without one refuses the command.
  using Relaunch = std::function<Game*()>;
  void onRelaunch(Relaunch relaunch) { relaunch_ = std::move(relaunch); }
  // The game the console drives now.
  Game& game() { return *game_; }

 private:
  using Words = std::vector<std::string>;
  struct Command {
    std::string usage;
    std::string help;
    std::size_t min_args;
    std::size_t max_args;
    std::function<void(const Words&)> run;
    // A command that is an action reads its line as one (`pf::parseAction`) and acts on that.
    std::function<void(const pf::Action&)> act{};
  };

  void define();
  void act(const std::string& verb, std::string help, std::function<void(const pf::Action&)> run);
  void dispatch(const std::string& line);
  bool objectCentre(const std::string& name, double& x, double& y);
  bool reachedAt(double x, double y, const std::string& name);
  void printTree(const std::string& root);
  void printState(const std::string& path);
  void typeText(const std::string& text);
  void printSounds();
  void printDevice();
  void printMoves();
  void autoplay(const Words& words);
  void relaunch();
  void error(const std::string& text);

  Game* game_;
  std::ostream& out_;
  Relaunch relaunch_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
  int status_ = 0;
  // How much of the device services' and the resource cache's records `device` has shown.
  std::size_t deviceSeen_ = 0, cacheSeen_ = 0;
};

}  // namespace qv::app
