// A whole game on the headless platform for tests: the product modules registered, fake ones
// added per test, time advanced by hand.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless/clock.h"
#include "shared/common/subscriber_queue.h"

namespace qv::test {

// A fresh folder under the system's temp directory, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Copies a data directory with all it holds into `into`, over what is there: a profile kept or
// saved for another game to start from.
void copyDataDir(const std::string& from, const std::string& into);

struct HarnessOptions {
  std::string data_dir;  // "" keeps profiles in memory
  pf::BuildInfo build;
  pf::DisplayInfo display;
  bool sound_device = true;
  pf::headless::DeviceOptions device;
  std::uint64_t seed = 1;
  bool echo = false;  // print log lines while the test runs
};

class Harness {
 public:
  explicit Harness(HarnessOptions o = {});

  app::Game game;
  rt::Runtime& rt;
  pf::Platform& pf;
  pf::headless::HeadlessPlatform& hp;

  // Registers a module built by `build` for `assetPath` under `name`.
  void module(const std::string& assetPath, const std::string& name,
              std::function<void(rt::Table&)> build);
  // Runs a code string as one platform callback.
  rt::Value run(const std::string& code);
  void tick(double seconds);
  // Launches and plays `level` (a chapter registered in the test, or the game's) on the profile:
  // a new one when `create`, else the one the data folder holds as current.
  void startLevel(const std::string& level, const std::string& profile = "tester",
                  bool create = true);
  // The object's properties; a missing object fails the test and answers the defaults.
  const pf::ObjectProps& props(const std::string& name) const;
  const std::vector<std::string>& log() const;
  // True when some log line contains `text`.
  bool logged(const std::string& text) const;
  std::size_t countLogged(const std::string& text) const;

  // ---- running until the game has nothing left to do ----
  // True while the input lock is on.
  bool locked() const;
  // One-shot work under way (tracks, sequences, countdowns, videos, flights, calls) that will
  // end by itself. Loops and the background that never settles (the music rotation's timer,
  // morphs, gate glows, the time achievements' visit timer, the cheat panel's frame-rate
  // readout, work standing still on an object
  // off the live tree) are left out;
  // `background` lists them.
  std::vector<pf::headless::PendingWork> pendingOneShots() const;
  std::vector<pf::headless::PendingWork> background() const;
  // Ticks until no lock is held and nothing one-shot is pending, at most `limit` seconds.
  // Answers "" when idle, else a report: the lock stuck with nothing pending, or what is still
  // under way when the limit is reached.
  std::string runUntilIdle(double limit = 120);
  // The same, leaving out the work of objects whose names start with `ignored` (the hidden skip
  // button's charge video, which stands still off the live tree).
  std::string runUntilIdle(double limit, const std::string& ignored);

  // ---- looking inside ----
  // The event's handler parts as subscribed (event, place), in registration order.
  std::vector<EventQueue::Pending> subscriptions(const std::string& event) const;
  // What was asked of the sound player and the video player, "play <path>" …, and how many
  // level switches ran (with the last level file).
  std::vector<std::string> soundsPlayed() const;
  std::vector<std::string> videos() const;
  int levelSwitches() const;
  // The black-bar texts ("bbt_…") and tutorial pages asked of the interface. The interface is
  // rebuilt at every level start and is watched anew at every call of the harness and at every
  // room opening, so what a start shows before either is not seen.
  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<std::string>& tutorials() const { return tutorials_; }

 private:
  static pf::headless::Options options(const HarnessOptions& o);
  void watch();

  std::weak_ptr<rt::Table> watched_;
  std::vector<std::string> texts_, tutorials_;
};

// Counts in `count` every wrong use the game reports (`cmn.WrongApply`) from now on, the
// reaction itself still played.
void countWrongUses(Harness& h, int& count);

}  // namespace qv::test
