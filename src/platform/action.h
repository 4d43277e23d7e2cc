// One thing a hand does at the game, as a console line says it: a click on an object, a drag of
// one object onto another, a press, a move or a release at a point of the game field, a wait of
// some seconds, a key, typed characters, and the relaunch a transcript keeps for a reload. The
// console reads its lines with `parseAction`, the automatic players' hands and the test
// automation's record hold actions, and every transcript writes `line()`: one reading and one
// writing for every driver of the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace qv::pf {

struct Action {
  enum class Kind { Click, Drag, Press, Move, Release, Tick, Key, Type, Relaunch };
  Kind kind = Kind::Click;
  // A click's object, a drag's item, or the object a press must reach ("" for any).
  std::string object{};
  std::string onto{};  // a drag's drop place
  Vec2 at{};           // a press's or a move's point
  double seconds = 0;  // a tick's
  int code = 0;        // a key's
  std::string text{};  // the characters typed
  // The console line that makes it ("click obj", "drag a b", "press 10 20", "move 10 20",
  // "release", "tick 0.1", "key 72", "type ANNA", "relaunch").
  std::string line() const;
  bool operator==(const Action&) const = default;

  // The longest single tick (one simulated hour), the farthest point a press or a move names
  // (beyond it a number is a typing error, not a place on any field) and the highest key code.
  static constexpr double kMaxTick = 3600;
  static constexpr double kMaxCoordinate = 1e6;
  static constexpr double kMaxKeyCode = 65535;
};

namespace act {
Action click(std::string object);
Action drag(std::string object, std::string onto);
Action press(Vec2 at, std::string object = {});
Action move(Vec2 at);
Action release();
Action tick(double seconds);
Action key(int code);
Action type(std::string text);
}  // namespace act

// Whether a console line's first word is an action's.
bool isActionVerb(std::string_view word);
// The usage of the verb's line ("press X Y [OBJECT]"), "" for a word that is no action's.
std::string actionUsage(std::string_view word);
// Reads one console line as an action: its words counted against its usage, its numbers finite
// and in range. On a line that is none, nullopt and `why` says so as the console answers it
// ("usage: move X Y", "not a number: x", "time only moves forward").
std::optional<Action> parseAction(const std::string& line, std::string& why);

// Everything after a line's first word, as typed: typed text and code strings keep their spaces.
std::string afterFirstWord(const std::string& line);

// The points of a drag's moves from `from` towards `to`: `steps` of them (at least one) evenly
// along the way, the last one exactly at `to`, as a hand reports its release point as a move
// before the release itself.
std::vector<Vec2> dragPath(Vec2 from, Vec2 to, int steps = 5);

}  // namespace qv::pf
