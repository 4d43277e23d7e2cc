/*
 * Reads console lines into actions and writes actions back as lines. parseAction splits a line
 * into words, finds the first in the verb table and checks the word count there, so its switch can
 * index the words it needs. Numbers go through one strict reader that answers nullopt and puts the
 * reason in `why`. A new verb needs a table row, a case in parseAction and a case in line()
 * together.
 */
#include "platform/action.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace qv::pf {

namespace {

// The two counts cover the words after the verb, both ends included.
struct Verb {
  const char* word;
  Action::Kind kind;
  const char* usage;
  std::size_t minArgs, maxArgs;
};

// The minimums guard the w[1] and w[2] reads in parseAction, so lowering one calls for a size
// check there. "type" has no upper limit because its text may hold spaces: "type A B" counts as
// two words.
constexpr Verb kVerbs[] = {
    {"tick", Action::Kind::Tick, "tick SECONDS", 1, 1},
    {"click", Action::Kind::Click, "click OBJECT", 1, 1},
    {"press", Action::Kind::Press, "press X Y [OBJECT]", 2, 3},
    {"release", Action::Kind::Release, "release", 0, 0},
    {"move", Action::Kind::Move, "move X Y", 2, 2},
    {"drag", Action::Kind::Drag, "drag OBJECT TARGET", 2, 2},
    {"key", Action::Kind::Key, "key CODE", 1, 1},
    {"type", Action::Kind::Type, "type TEXT", 1, SIZE_MAX},
    {"relaunch", Action::Kind::Relaunch, "relaunch", 0, 0},
};

// The match is exact, case included. The pointer leads into the static table, so it stays valid
// and needs no owner.
const Verb* verbOf(std::string_view word) {
  for (const Verb& v : kVerbs)
    if (word == v.word) return &v;
  return nullptr;
}

std::string point(Vec2 p) {
  return rt::formatNumber(p.x) + " " + rt::formatNumber(p.y);
}

// A finite number within [lo, hi]; else nullopt and why not.
std::optional<double> number(const std::string& word, std::string& why, double lo = -1e300,
                             double hi = 1e300) {
  double out = 0;
  // Comparing the stopping point with the word's end refuses trailing characters: "12px" stops at
  // "p". A leading "+" fails too, since from_chars does not take one.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // from_chars also reads "nan" and "inf", which no action can take.
  if (ec != std::errc() || ptr != end || !std::isfinite(out)) {
    why = "not a number: " + word;
    return std::nullopt;
  }
  // Both bounds are themselves allowed.
  if (out < lo || out > hi) {
    why = word + " is out of range (" + rt::formatNumber(lo) + " to " + rt::formatNumber(hi) + ")";
    return std::nullopt;
  }
  return out;
}

// x is read first, so when both words are bad `why` speaks of x alone.
std::optional<Vec2> fieldPoint(const std::string& x, const std::string& y, std::string& why) {
  const auto px = number(x, why, -Action::kMaxCoordinate, Action::kMaxCoordinate);
  if (!px) return std::nullopt;
  const auto py = number(y, why, -Action::kMaxCoordinate, Action::kMaxCoordinate);
  if (!py) return std::nullopt;
  return Vec2{*px, *py};
}

}  // namespace

std::string Action::line() const {
  switch (kind) {
    case Kind::Click:
      return "click " + object;
    case Kind::Drag:
      return "drag " + object + " " + onto;
    case Kind::Press:
      // The object brings its own leading space, so a press without one ends right after the
      // point.
      return "press " + point(at) + (object.empty() ? "" : " " + object);
    case Kind::Move:
      return "move " + point(at);
    case Kind::Release:
      return "release";
    case Kind::Tick:
      return "tick " + rt::formatNumber(seconds);
    case Kind::Key:
      return "key " + std::to_string(code);
    case Kind::Type:
      return "type " + text;
    case Kind::Relaunch:
      return "relaunch";
  }
  // Reached only by a kind outside the enumerators.
  return "";
}

namespace act {

// Like the builders below, it sets just the fields its kind uses. The others keep their defaults,
// so == finds it equal to a parsed action with the same content. Limits such as kMaxTick are
// checked in parseAction, not here.
Action click(std::string object) {
  return {.kind = Action::Kind::Click, .object = std::move(object)};
}

Action drag(std::string object, std::string onto) {
  return {.kind = Action::Kind::Drag, .object = std::move(object), .onto = std::move(onto)};
}

Action press(Vec2 at, std::string object) {
  return {.kind = Action::Kind::Press, .object = std::move(object), .at = at};
}

Action move(Vec2 at) {
  return {.kind = Action::Kind::Move, .at = at};
}

Action release() {
  return {.kind = Action::Kind::Release};
}

Action tick(double seconds) {
  return {.kind = Action::Kind::Tick, .seconds = seconds};
}

Action key(int code) {
  return {.kind = Action::Kind::Key, .code = code};
}

Action type(std::string text) {
  return {.kind = Action::Kind::Type, .text = std::move(text)};
}

}  // namespace act

bool isActionVerb(std::string_view word) {
  return verbOf(word) != nullptr;
}

std::string actionUsage(std::string_view word) {
  const Verb* v = verbOf(word);
  return v ? v->usage : "";
}

std::optional<Action> parseAction(const std::string& line, std::string& why) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string word; in >> word;) w.push_back(word);
  // A blank line has no words, so it takes the same "no action" answer as an unknown verb.
  const Verb* verb = w.empty() ? nullptr : verbOf(w[0]);
  if (!verb) {
    why = "no action: " + line;
    return std::nullopt;
  }
  // A verb was found, so w holds at least one word and the subtraction cannot wrap below zero.
  const std::size_t given = w.size() - 1;
  if (given < verb->minArgs || given > verb->maxArgs) {
    why = std::string("usage: ") + verb->usage;
    return std::nullopt;
  }
  Action a{.kind = verb->kind};
  switch (verb->kind) {
    case Action::Kind::Click:
      a.object = w[1];
      break;
    case Action::Kind::Drag:
      a.object = w[1];
      a.onto = w[2];
      break;
    case Action::Kind::Press:
    case Action::Kind::Move: {
      const auto at = fieldPoint(w[1], w[2], why);
      if (!at) return std::nullopt;
      a.at = *at;
      // "move" allows two arguments, so only a press can have a fourth word here.
      if (w.size() > 3) a.object = w[3];
      break;
    }
    case Action::Kind::Tick: {
      // Read with the wide default range so that a negative or overlong time gets its own message
      // below: "tick -1" answers "time only moves forward".
      const auto s = number(w[1], why);
      if (!s) return std::nullopt;
      if (*s < 0) {
        why = "time only moves forward";
        return std::nullopt;
      }
      if (*s > Action::kMaxTick) {
        why = "at most " + rt::formatNumber(Action::kMaxTick) + " s in one tick";
        return std::nullopt;
      }
      a.seconds = *s;
      break;
    }
    case Action::Kind::Key: {
      const auto code = number(w[1], why, 0, Action::kMaxKeyCode);
      if (!code) return std::nullopt;
      // "72.5" is refused while "72.0" passes. The range was checked first, so the cast below fits
      // an int.
      if (*code != std::floor(*code)) {
        why = "a key code is a whole number: " + w[1];
        return std::nullopt;
      }
      a.code = static_cast<int>(*code);
      break;
    }
    case Action::Kind::Type:
      // Taken from the raw line, because splitting into words lost the spacing: "type A  B" keeps
      // both spaces.
      a.text = afterFirstWord(line);
      break;
    case Action::Kind::Release:
    case Action::Kind::Relaunch:
      break;
  }
  return a;
}

std::string afterFirstWord(const std::string& line) {
  // The whitespace that the stream extraction in parseAction splits on in the classic locale, so
  // both agree on where the first word ends.
  constexpr const char* kSpace = " \t\n\v\f\r";
  const auto start = line.find_first_not_of(kSpace);
  if (start == std::string::npos) return "";
  const auto end = line.find_first_of(kSpace, start);
  if (end == std::string::npos) return "";
  // Skips the gap after the verb but keeps trailing blanks: "type  A B " gives "A B ".
  const auto from = line.find_first_not_of(" \t", end);
  return from == std::string::npos ? "" : line.substr(from);
}

// `from` itself is not among the points. From (0,0) to (10,0) in 5 steps, x runs 2, 4, 6, 8, 10.
std::vector<Vec2> dragPath(Vec2 from, Vec2 to, int steps) {
  if (steps < 1) steps = 1;
  std::vector<Vec2> out;
  for (int i = 1; i <= steps; ++i) {
    // Without the cast, 1 / 5 would be an integer division and give 0.
    const double k = static_cast<double>(i) / steps;
    out.push_back(i == steps ? to
                             : Vec2{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
  }
  return out;
}

}  // namespace qv::pf
