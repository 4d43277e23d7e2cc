// How each chapter's puzzles are solved by the moves a person makes, for whoever plays the game
// by itself (the tests' hint-following player, the cheat tools' automatic player). A puzzle that
// the hint alone does not solve exposes a solver beside its module: from the module's own
// solution tables and the saved board it answers the next moves, each one a console line. A
// solver reads the game only through `Context` (the saved state, the scene, hit testing) and
// never calls a handler.
//
// Each chapter fills the registry when it registers (`addLevel1Solvers` …), under its level.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/action.h"
#include "platform/types.h"
#include "shared/context.h"

namespace qv::solve {

// One move of a hand at the game (`pf::Action`): a click on an object, a drag from one object
// onto another, a press, moves and a release at points of the game field, or a wait of some
// seconds (a game that runs on its clock, where the player watches for the moment to act); its
// `line()` is the console line that makes it.
using Move = pf::Action;
using pf::act::click;
using pf::act::drag;
using pf::act::press;
using pf::act::release;
inline Move moveTo(pf::Vec2 at) {
  return pf::act::move(at);
}
inline Move wait(double seconds) {
  return pf::act::tick(seconds);
}
using Moves = std::vector<Move>;
// A press on a picture, a first short move that starts the drag, the move to the drop point and
// the release there, as a hand does it.
Moves dragAlong(pf::Vec2 from, pf::Vec2 to);

// The next moves for the puzzle on screen, none when it has no say now; asked again after each
// batch while the puzzle stays unsolved.
using Solver = std::function<Moves(Context&)>;
// Makes a solver for one player: a solver that remembers its progress within a play (a hand's
// next click) starts afresh with each.
using MakeSolver = std::function<Solver()>;
// Where an object the game hands to the pointer in a place goes down: an object's name, or ""
// when the chapter has no say.
using Drop = std::function<std::string(Context&, const std::string& held)>;

// What one chapter tells a player beyond the hint.
class ChapterSolvers {
 public:
  // Keyed by the place it solves (a minigame, a scene, a puzzle zone) or by the event whose step
  // it takes where the hint's own target is no way to it.
  void solver(const std::string& key, Solver solve);
  void solverMadeEach(const std::string& key, MakeSolver make);
  // Something on screen that a person answers before following the hint (a dialogue waiting for
  // its click).
  void answer(Solver first);
  void dropPlace(const std::string& place, Drop where);
  // Work of the chapter that never settles by design (a flicker on random pauses), by the name
  // of its object or timer.
  void background(std::string name);

  const std::vector<std::pair<std::string, MakeSolver>>& solvers() const { return solvers_; }
  const std::vector<MakeSolver>& answers() const { return answers_; }
  const std::vector<std::pair<std::string, Drop>>& drops() const { return drops_; }
  const std::vector<std::string>& backgroundWork() const { return background_; }

 private:
  std::vector<std::pair<std::string, MakeSolver>> solvers_;
  std::vector<MakeSolver> answers_;
  std::vector<std::pair<std::string, Drop>> drops_;
  std::vector<std::string> background_;
};

// Every registered chapter's solvers, by level.
class Registry {
 public:
  ChapterSolvers& chapter(const std::string& level) { return chapters_[level]; }
  const std::map<std::string, ChapterSolvers>& chapters() const { return chapters_; }
  // Whether the work named so is some chapter's background.
  bool isBackground(const std::string& name) const;

 private:
  std::map<std::string, ChapterSolvers> chapters_;
};

// ---- what solvers read ----
// The saved board of a puzzle, the `state` of its entry on the track played ("std" for a record
// that names none); null when there is none.
rt::TablePtr savedBoard(Context& ctx, const std::string& event);
// The puzzle's entry on the track played, null when there is none.
rt::TablePtr savedEntry(Context& ctx, const std::string& event);
// The object lies in what is on screen: it and every ancestor shown and live, and no ancestor
// faded out (a zone that a fresh game keeps closed in its room waits there at opacity 0, its
// puzzle's pieces still shown and taking input). The object's own opacity is left alone: a click
// area is drawn by nothing.
bool inView(Context& ctx, const std::string& object);
// The object is in view and takes input, with every ancestor as the pointer tests it.
bool takesInput(Context& ctx, const std::string& object);
// A press at the object's centre lands on the object itself: it takes input and nothing lies
// over it (while something moves, the input lock does).
bool reachable(Context& ctx, const std::string& object);

}  // namespace qv::solve
