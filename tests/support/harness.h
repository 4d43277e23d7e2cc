// A whole game on the headless platform for tests: the product modules registered, fake ones
// added per test, time advanced by hand.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"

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

struct HarnessOptions {
  std::string data_dir;  // "" keeps profiles in memory
  pf::BuildInfo build;
  pf::DisplayInfo display;
  bool sound_device = true;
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
  rt::Value run(const std::string& code) { return game.run(code); }
  void tick(double seconds) { hp.advance(seconds); }
  // The object's properties; a missing object fails the test and answers the defaults.
  const pf::ObjectProps& props(const std::string& name) const;
  const std::vector<std::string>& log() const;
  // True when some log line contains `text`.
  bool logged(const std::string& text) const;
  std::size_t countLogged(const std::string& text) const;

 private:
  static pf::headless::Options options(const HarnessOptions& o);
};

}  // namespace qv::test
