/*
 * Turns lines of text into operations on a running game and writes the outcome of each as text. A
 * line is split into words and its first word looked up in a table filled at construction; the
 * entry either takes an action parsed from the whole line or takes the words, once their number is
 * checked. The entries reach the game through one pointer, which a relaunch swaps for the new
 * game. A failed command prints an error and the console goes on, while a quit flag, set by a
 * command, by the game's own quit or by a failed relaunch, ends the reading of input.
 */
#include "app/console.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/autoplay.h"
#include "app/moves.h"
#include "platform/action.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/screenshots.h"
#include "platform/headless/test_automation.h"
#include "platform/messages.h"
#include "runtime/json.h"

namespace qv::app {

namespace {

// Words are parted by any run of whitespace, with no quoting, and none is ever empty. The
// dispatcher relies on that when it looks at the first character of the first word.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// The commands capture this console and read `game_` each time they run, so they follow a relaunch
// to the new game without being defined again.
Console::Console(Game& game, std::ostream& out) : game_(&game), out_(out) {
  define();
}

// Reports and nothing more: neither the quit flag nor the status changes. A caller that must end
// the console sets those itself, as the relaunch does.
void Console::error(const std::string& text) {
  out_ << "error: " << rt::excerpt(text) << "\n";
}

// On failure the error is already printed and `x` and `y` are left as they were, so a caller just
// returns.
bool Console::objectCentre(const std::string& name, double& x, double& y) {
  auto at = game_->hp().pointer().centreOf(name);
  if (!at) {
    error("no object " + name);
    return false;
  }
  x = at->x;
  y = at->y;
  return true;
}

// Whether a press at the point reaches the object: what takes it is the object or a part of it.
bool Console::reachedAt(double x, double y, const std::string& name) {
  auto& pf = game_->pf();
  if (!pf.scene.exists(name)) {
    error("no object " + name);
    return false;
  }
  const std::string hit = pf.pointer.objectAt(x, y);
  // Climbs from what the press hits through its parents until a name is empty. Where nothing is
  // hit the loop does not run, and the error below says "nothing".
  for (std::string o = hit; !o.empty(); o = pf.scene.parent(o))
    if (o == name) return true;
  error("a press at " + rt::formatNumber(x) + " " + rt::formatNumber(y) + " reaches " +
        (hit.empty() ? "nothing" : hit) + ", not " + name);
  return false;
}

// The tree as the scene lists it, each object's depth added where it has one: the layers of
// the interface are read from it.
void Console::printTree(const std::string& root) {
  auto& scene = game_->hp().scene();
  std::istringstream in(scene.dumpTree(root, false));
  for (std::string line; std::getline(in, line);) {
    // The name lies between the indent and the last " (", so a name with a bracket of its own
    // stays whole. In "  door (sprite)" the name starts at 2 and the bracket part at 6, which
    // gives "door"; a depth of 5 then goes in before the closing bracket: "  door (sprite, depth
    // 5)". A line of another shape is printed unchanged.
    const auto start = line.find_first_not_of(' ');
    const auto kind = line.rfind(" (");
    if (start != std::string::npos && kind != std::string::npos && line.back() == ')') {
      const double depth = scene.getProp(line.substr(start, kind - start), "depth").num(0);
      if (depth != 0) line.insert(line.size() - 1, ", depth " + rt::formatNumber(depth));
    }
    out_ << line << "\n";
  }
}

void Console::printState(const std::string& path) {
  rt::Value cur(game_->pf().profiles.record());
  std::string shown = "saved_state";
  if (!path.empty()) {
    std::istringstream in(path);
    for (std::string key; std::getline(in, key, '.');) {
      rt::Value k(key);
      double n = 0;
      // A key that is a number from end to end is looked up as a number, any other as a string:
      // "2" becomes the number 2, while "2nd" stays text because the parse stops before its end.
      // Since dots part the keys, "1.5" is two keys, 1 and then 5.
      auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
      if (ec == std::errc() && ptr == key.data() + key.size()) k = rt::Value(n);
      cur = cur.get(k);
      shown += "." + key;
    }
  }
  if (cur.isNil()) {
    out_ << shown << " is absent\n";
    return;
  }
  out_ << rt::dumpJson(cur, 2) << "\n";
}

void Console::printSounds() {
  auto& sound = game_->pf().sound;
  // The whole history is printed on each call, with no mark kept of what was shown before, unlike
  // the device list. What is playing now follows it, channel by channel.
  for (const auto& e : sound.history()) {
    out_ << rt::formatNumber(e.time) << " " << e.op << " " << e.channel;
    if (!e.path.empty()) out_ << " " << e.path;
    if (e.op == "play") out_ << (e.loop ? " loop" : "") << " fade " << rt::formatNumber(e.fade);
    if (e.op == "stop") out_ << " fade " << rt::formatNumber(e.fade);
    if (e.op == "volume") out_ << " " << rt::formatNumber(e.volume);
    out_ << "\n";
  }
  for (const char* ch : {"snd", "env", "mus", "vid_mus", "voc", "stream"})
    for (const auto& p : sound.playing(ch)) out_ << "playing " << ch << " " << p << "\n";
}

// One line per request since the last look: its op and its arguments as JSON, analytics as
// "analytics CODE {params}", the resource cache's work after them.
void Console::printDevice() {
  const auto& calls = game_->pf().mobile.history();
  // The counters are members and the loops move them on directly, so the next call starts at the
  // first entry not yet printed.
  for (; deviceSeen_ < calls.size(); ++deviceSeen_) {
    const auto& c = calls[deviceSeen_];
    out_ << c.op;
    for (const auto& a : c.args) out_ << " " << (a.isNil() ? "nil" : rt::dumpJson(a));
    out_ << "\n";
  }
  const auto& cache = game_->pf().cache.history();
  for (; cacheSeen_ < cache.size(); ++cacheSeen_) out_ << "cache " << cache[cacheSeen_] << "\n";
}

// Registers a command that takes a parsed action. The zero word counts and the empty word function
// are placeholders: the dispatcher tests `act` first and returns before it would use them.
void Console::act(const std::string& verb, std::string help,
                  std::function<void(const pf::Action&)> run) {
  commands_[verb] = {pf::actionUsage(verb), std::move(help), 0, 0, {}, std::move(run)};
}

void Console::define() {
  act("tick", "advance the simulated clock", [this](const pf::Action& a) {
    auto& pf = game_->pf();
    // A long wait says where it is, so a slow one is not taken for a hang.
    double s = a.seconds;
    // The comparison is strict, so the remainder is never zero for a positive wait. Two and a half
    // progress steps print two progress lines and then advance the last half; exactly two print
    // one line and advance the second step below.
    for (; s > kTickProgress; s -= kTickProgress) {
      pf.clock.advance(kTickProgress);
      out_ << "tick: at " << rt::formatNumber(pf.clock.now()) << "\n" << std::flush;
    }
    pf.clock.advance(s);
    out_ << "time " << rt::formatNumber(pf.clock.now()) << "\n";
  });
  act("click", "press and release at the object's centre", [this](const pf::Action& a) {
    auto& pf = game_->pf();
    double x = 0, y = 0;
    if (!objectCentre(a.object, x, y)) return;
    // Read before the press, since the press may change what lies at that point. Whatever covers
    // the object's centre takes the click, so the name reported can differ from the one asked for.
    std::string hit = pf.pointer.objectAt(x, y);
    pf.pointer.press(x, y);
    pf.pointer.release();
    out_ << "clicked " << (hit.empty() ? "nothing" : hit) << " at " << rt::formatNumber(x) << " "
         << rt::formatNumber(y) << "\n";
  });
  act("press", "press the pointer at a point; with OBJECT, only where the press reaches it",
      [this](const pf::Action& a) {
        auto& pf = game_->pf();
        if (!a.object.empty() && !reachedAt(a.at.x, a.at.y, a.object)) return;
        // The pointer stays down after this, so that moves can follow before a separate release.
        pf.pointer.press(a.at.x, a.at.y);
        const std::string hit = pf.pointer.pressedObject();
        out_ << "pressed " << (hit.empty() ? "nothing" : hit) << "\n";
      });
  act("release", "release the pointer", [this](const pf::Action&) {
    game_->pf().pointer.release();
    out_ << "released\n";
  });
  act("move", "move the pointer", [this](const pf::Action& a) {
    auto& pf = game_->pf();
    pf.pointer.move(a.at.x, a.at.y);
    auto p = pf.pointer.position();
    out_ << "pointer " << rt::formatNumber(p.x) << " " << rt::formatNumber(p.y) << "\n";
  });
  act("drag", "drag an object onto a target and release it", [this](const pf::Action& a) {
    double x = 0, y = 0;
    // Both calls serve to check that the objects exist; the coordinates are not used, as the drag
    // goes by name.
    if (!objectCentre(a.object, x, y) || !objectCentre(a.onto, x, y)) return;
    if (a.object == a.onto) return error("cannot drag " + a.object + " onto itself");
    game_->hp().pointer().drag(a.object, a.onto);
    out_ << "dragged " << a.object << " to " << a.onto << "\n";
  });
  act("key", "Enter (13) for the focused text edit, else a developer key (cheat builds)",
      [this](const pf::Action& a) {
        auto& pf = game_->pf();
        if (a.code == pf::Pointer::kEnter) {
          if (pf.pointer.focusedText().empty()) return error("no text edit has the focus");
        } else if (!pf.build.info().cheat) {
          return error("developer keys need --cheat");
        }
        game_->hp().test().keyNow(a.code);
        out_ << "key " << a.code << "\n";
      });
  act("type", "type characters into the focused text edit",
      [this](const pf::Action& a) { typeText(a.text); });
  act("relaunch", "end the game as a clean quit does and launch it again on the same data folder",
      [this](const pf::Action&) { relaunch(); });
  commands_["panel"] = {"panel", "show or hide the developer panel (Alt+F1, cheat builds)", 0, 0,
                        [this](const Words&) {
                          auto& pf = game_->pf();
                          if (!pf.build.info().cheat) return error("the panel needs --cheat");
                          pf.clock.dispatch([&] { pf.bus.send(pf::msg::kCheatPanelToggle); });
                          out_ << "panel\n";
                        }};
  commands_["screenshot"] = {
      "screenshot [FILE]", "a PNG of the game field in the data folder's screenshots", 0, 1,
      [this](const Words& w) {
        auto& shots = game_->hp().screenshots();
        // Without a name, the number is one more than the shots saved so far: after two, the next
        // is "console_3".
        const std::string name =
            w.size() > 1 ? w[1] : "console_" + std::to_string(shots.saved().size() + 1);
        if (!pf::headless::HeadlessScreenshots::plainFileName(name))
          return error("a screenshot is named by a plain file name: " + name);
        const std::string path = shots.save(name);
        if (path.empty()) return error("no screenshot saved (see the log)");
        out_ << "saved " << path << "\n";
      }};
  // The function is empty because the dispatcher runs the code itself, from the raw line. This
  // entry supplies the help text and the demand for at least one word.
  commands_["call"] = {"call CODE", "run a code string", 1, SIZE_MAX, [](const Words&) {}};
  commands_["tree"] = {"tree [OBJECT]", "the scene-object tree", 0, 1, [this](const Words& w) {
                         auto& pf = game_->pf();
                         std::string root = w.size() > 1 ? w[1] : pf::roots::kApp;
                         if (!pf.scene.exists(root)) return error("no object " + root);
                         printTree(root);
                       }};
  commands_["get"] = {"get OBJECT", "every property of one object", 1, 1, [this](const Words& w) {
                        auto& pf = game_->pf();
                        if (!pf.scene.exists(w[1])) return error("no object " + w[1]);
                        out_ << game_->hp().scene().dumpTree(w[1], true);
                      }};
  commands_["state"] = {"state [KEY.KEY...]", "the saved state as JSON", 0, 1,
                        [this](const Words& w) { printState(w.size() > 1 ? w[1] : ""); }};
  commands_["sounds"] = {"sounds", "what the sound player was asked", 0, 0,
                         [this](const Words&) { printSounds(); }};
  commands_["device"] = {"device", "what the game asked of the device services since the last look",
                         0, 0, [this](const Words&) { printDevice(); }};
  commands_["moves"] = {"moves",
                        "what a person could do here, one console line a move, the hint's "
                        "step marked *",
                        0, 0, [this](const Words&) { printMoves(); }};
  commands_["back"] = {"back", "the platform's back button", 0, 0, [this](const Words&) {
                         auto& pf = game_->pf();
                         pf.clock.dispatch([&pf] { pf.bus.send(pf::msg::kBackPressed); });
                       }};
  commands_["help"] = {"help", "this list", 0, 0, [this](const Words&) {
                         for (const auto& [name, c] : commands_)
                           out_ << "  " << c.usage << " - " << c.help << "\n";
                       }};
  commands_["quit"] = {"quit", "leave the console", 0, 0, [this](const Words&) { quit_ = true; }};
  // Six is the most the usage allows: the chapter, `--only`, and two words each for `--budget` and
  // `--seed`.
  commands_["autoplay"] = {"autoplay [CHAPTER] [--only] [--budget HOURS] [--seed N]",
                           "the automatic player plays a game of its own from a first launch", 0, 6,
                           [this](const Words& w) { autoplay(w); }};
}

// The console's own game is not played: it lends its build information and, where no seed is
// given, its seed. The data directory is removed after a success and kept after a failure, so the
// transcript in it can be read.
void Console::autoplay(const Words& words) {
  AutoplayOptions o;
  if (auto why = readAutoplay(words, o); !why.empty()) return error(why);
  const pf::BuildInfo& build = game_->pf().build.info();
  if (o.chapter == 4 && !(build.collectors && !build.survey))
    return error("chapter 4 is the collector's edition's bonus chapter");
  std::string dir = (std::filesystem::temp_directory_path() / "quorvane-autoplay-XXXXXX").string();
  // `mkdtemp` writes the real name over the X's in place, so from here on `dir` holds the
  // directory that was made.
  if (!mkdtemp(dir.data())) return error("cannot make a data directory under " + dir);
  bool ok = false;
  {
    // The inner block destroys the player and then the game it refers to before the directory they
    // use is removed.
    Game game(autoplayGameOptions(build, dir, o), o.seed.value_or(game_->seed()));
    Autoplay play(game, o, out_, dir);
    ok = play.run();
    game.close();
  }
  if (ok) {
    std::error_code ec;
    // With an error code passed, a directory that cannot be removed raises no exception and leaves
    // the run's result as it is.
    std::filesystem::remove_all(dir, ec);
  }
  status_ = ok ? 0 : 1;
}

void Console::relaunch() {
  if (!relaunch_) return error("this console cannot launch the game again");
  Game* next = relaunch_();
  if (!next) {
    // `game_` still points to the former game here. Setting the quit flag keeps `execute` from
    // asking that game whether it quits, as it tests the flag first.
    quit_ = true;
    status_ = 1;
    return error("the game did not launch again");
  }
  game_ = next;
  // A new game's device services and resource cache start their records afresh.
  deviceSeen_ = cacheSeen_ = 0;
  out_ << "relaunched\n";
}

// Returns false once the console is over, whether by this line or an earlier one.
bool Console::execute(const std::string& line) {
  dispatch(line);
  // The game's own quit (its quit message) ends the run as the command does.
  if (!quit_ && game_->pf().app.quitRequested()) {
    out_ << "the game quits\n";
    quit_ = true;
  }
  return !quit_;
}

void Console::dispatch(const std::string& line) {
  auto words = splitWords(line);
  // Blank lines and lines whose first word begins with # do nothing, so a script can hold
  // comments.
  if (words.empty() || words[0][0] == '#') return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return error("unknown command " + words[0] + " (try help)");
  const Command& c = it->second;
  if (c.act) {
    std::string why;
    const auto action = pf::parseAction(line, why);
    if (!action) return error(why);
    return c.act(*action);
  }
  // The command's own word is not counted: "get door" gives one, which is both the least and the
  // most that `get` takes.
  std::size_t given = words.size() - 1;
  if (given < c.min_args || given > c.max_args) return error("usage: " + c.usage);
  if (words[0] == "call") {
    // The code is taken from the line and not put together from the words, which would lose its
    // spacing. A nil result prints nothing.
    rt::Value result = game_->run(pf::afterFirstWord(line));
    if (!result.isNil()) out_ << "= " << result.toString() << "\n";
    return;
  }
  c.run(words);
}

// Each character of the UTF-8 text as its own character event.
void Console::typeText(const std::string& text) {
  // The name is taken before the typing, which may itself move the focus.
  const std::string edit = game_->pf().pointer.focusedText();
  if (edit.empty()) return error("no text edit has the focus");
  game_->hp().test().typeNow(text);
  out_ << "typed into " << edit << "\n";
}

void Console::printMoves() {
  const auto hinted = hintedMove(game_->ctx());
  bool marked = false;
  for (const auto& move : movesHere(*game_)) {
    // Each move that is the same step as the hint gets the mark, so more than one line can carry
    // it.
    const bool hint = sameStep(move, hinted);
    marked = marked || hint;
    out_ << (hint ? "* " : "  ") << move.text() << "\n";
  }
  // A step no move reaches is what strands a player: say so rather than leave it unmarked.
  if (hinted && !marked) out_ << "hint " << hinted->text() << " (no move reaches it)\n";
}

void Console::run(std::istream& in) {
  // The flag is tested before the read, so no line is consumed after a quit. The end of the input
  // also ends the loop, without setting the flag.
  for (std::string line; !quit_ && std::getline(in, line);) execute(line);
}

}  // namespace qv::app
