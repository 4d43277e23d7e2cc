/*
 * Builds a headless game and lets a test drive it by code strings and by time that moves only when
 * asked. Running code or ticking goes through `watch`, which wraps the current interface's text
 * and tutorial functions so that their first arguments are recorded. Waiting for idle is a loop of
 * short ticks that asks before each one what work is pending and whether input is locked.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <random>

#include "app/framework.h"
#include "platform/headless/level.h"
#include "platform/headless/media.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/services.h"
#include "platform/headless/video.h"
#include "shared/cheater/player.h"
#include "shared/room.h"

namespace qv::test {

TempDir::TempDir() {
  static std::atomic<int> serial{0};
  std::random_device rd;
  // The random number separates test processes running side by side, and the serial separates
  // folders within one process.
  auto base = std::filesystem::temp_directory_path() /
              ("quorvane-test-" + std::to_string(rd()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(base);
  path_ = base.string();
}

// The error code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void copyDataDir(const std::string& from, const std::string& into) {
  std::filesystem::copy(
      from, into,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

pf::headless::Options Harness::options(const HarnessOptions& o) {
  pf::headless::Options opts;
  opts.data_dir = o.data_dir;
  opts.build = o.build;
  opts.display = o.display;
  opts.sound_device = o.sound_device;
  opts.device = o.device;
  if (o.echo) opts.echo = [](const std::string& line) { std::cerr << line << "\n"; };
  return opts;
}

Harness::Harness(HarnessOptions o)
    : game(options(o), o.seed), rt(game.rt()), pf(game.pf()), hp(game.hp()) {
  // A game driven through its console (a player's transcript) calls none of the harness, so the
  // interface each level start builds is watched again as its rooms open.
  pf.bus.subscribe(kRoomOpening, rt::Value(rt::fn("harness.watch", [this](const rt::Args&) {
                     watch();
                     return rt::Value();
                   })));
}

// The first `watch` catches an interface built since the last call, the second one that this code
// has just built.
rt::Value Harness::run(const std::string& code) {
  watch();
  rt::Value out = game.run(code);
  watch();
  return out;
}

void Harness::tick(double seconds) {
  watch();
  hp.advance(seconds);
  watch();
}

// `profile` is read only when `create` is true. It is spliced into a quoted string, as `level` is,
// so neither may hold an apostrophe.
void Harness::startLevel(const std::string& level, const std::string& profile, bool create) {
  game.launch();
  if (create) {
    pf.profiles.add(profile);
    run("common.ProfileSetIos('" + profile + "', true)");
  }
  run("common.LevelSwitch('" + level + "')");
  tick(0.5);
}

// Does nothing while the interface is the table already wrapped; wrapping it twice would record
// each text twice. The weak pointer tells a rebuilt interface from the old one without keeping the
// old one alive.
void Harness::watch() {
  auto ui = rt.module("interface");
  if (!ui || ui == watched_.lock()) return;
  watched_ = ui;
  auto wrap = [this, &ui](const char* op, std::vector<std::string>& into) {
    const rt::Value real = ui->get(op);
    if (!real.isFunction()) return;
    // The real function gets the same arguments and its answer is passed back, so the game behaves
    // as it would unwatched. `into` refers to a member vector, which outlives this call.
    ui->set(op, rt::fn(std::string("harness.") + op, [this, real, &into](const rt::Args& a) {
              into.push_back(rt::arg(a, 0).toString());
              return rt.callHeld(real, a);
            }));
  };
  wrap("BBTShow", texts_);
  wrap("TutorialShow", tutorials_);
}

// `build` runs anew on a new table each time the module's loader is called, so what it captures
// must still be alive then.
void Harness::module(const std::string& assetPath, const std::string& name,
                     std::function<void(rt::Table&)> build) {
  rt.registerModule(assetPath, name, [build](rt::Runtime&) {
    auto t = rt::newTable();
    build(*t);
    return t;
  });
}

// The failed expectation does not stop the test, so a static default is returned to keep the
// reference valid.
const pf::ObjectProps& Harness::props(const std::string& name) const {
  const pf::ObjectProps* p = hp.scene().peek(name);
  EXPECT_NE(p, nullptr) << name;
  static const pf::ObjectProps none;
  return p ? *p : none;
}

const std::vector<std::string>& Harness::log() const {
  return pf.log.lines();
}

bool Harness::logged(const std::string& text) const {
  return countLogged(text) > 0;
}

// Counts lines, not occurrences: a line holding `text` twice adds one.
std::size_t Harness::countLogged(const std::string& text) const {
  std::size_t n = 0;
  for (const auto& line : log())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

bool Harness::locked() const {
  Context ctx{rt, pf};
  return cheater::inputLocked(ctx);
}

std::vector<pf::headless::PendingWork> Harness::pendingOneShots() const {
  Context ctx{rt, pf};
  return cheater::oneShots(ctx, game.solvers());
}

std::vector<pf::headless::PendingWork> Harness::background() const {
  Context ctx{rt, pf};
  return cheater::backgroundWork(ctx, game.solvers());
}

std::string Harness::runUntilIdle(double limit) {
  return runUntilIdle(limit, "");
}

// The check comes before the tick, so a game already idle returns with no time passed.
std::string Harness::runUntilIdle(double limit, const std::string& ignored) {
  constexpr double kStep = 0.1;
  auto pending = [this, &ignored] {
    std::vector<pf::headless::PendingWork> out;
    // An empty prefix matches every name, so without the `ignored.empty()` test all work would be
    // left out and the game would look idle.
    for (auto& w : pendingOneShots())
      if (ignored.empty() || w.name.rfind(ignored, 0) != 0) out.push_back(w);
    return out;
  };
  for (double t = 0; t <= limit; t += kStep) {
    if (pending().empty()) {
      // With nothing pending, no listed work is left to release the lock, so this is reported at
      // once instead of waiting out the limit.
      if (!locked()) return "";
      return "the input lock is held with nothing pending";
    }
    tick(kStep);
  }
  std::string report = "still busy after " + rt::formatNumber(limit) + " s:";
  // Work of kind "track" on "door" adds " track door"; unnamed work adds its kind alone.
  for (const auto& w : pending()) report += " " + w.kind + (w.name.empty() ? "" : " " + w.name);
  return report;
}

std::vector<EventQueue::Pending> Harness::subscriptions(const std::string& event) const {
  return game.core().common.events.subscriptions(event);
}

std::vector<std::string> Harness::soundsPlayed() const {
  std::vector<std::string> out;
  for (const auto& e : hp.sound().history())
    if (e.op == "play") out.push_back(e.path);
  return out;
}

std::vector<std::string> Harness::videos() const {
  return hp.video().history();
}

int Harness::levelSwitches() const {
  return hp.level().switchCount();
}

// Call it once `cmn` is loaded, since without the module nothing is counted. `h` and `count` are
// held by reference and must outlive the wrapped function. `count` is added to, not reset.
void countWrongUses(Harness& h, int& count) {
  auto cmn = h.rt.module("cmn");
  if (!cmn) return;
  const rt::Value wrong = cmn->get("WrongApply");
  cmn->set("WrongApply", rt::fn("test.WrongApply", [&h, &count, wrong](const rt::Args& a) {
             ++count;
             return h.rt.callHeld(wrong, a);
           }));
}

}  // namespace qv::test
