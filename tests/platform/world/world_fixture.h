// The scene world on its own: clock, scene, animator, timers, video and level control over a real
// runtime, with a recording log and a small string table.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/animator.h"
#include "platform/headless/clock.h"
#include "platform/headless/level.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/timers.h"
#include "platform/headless/video.h"
#include "runtime/runtime.h"

namespace qv::pf::headless::test {

// Keeps the lines in the order written, for `logged` to search.
class RecordingLog : public pf::DebugLog {
 public:
  void write(const std::string& line) override { lines_.push_back(line); }
  // After the swap the parameter holds the previous trace, which goes back to the caller so that
  // it can be restored.
  Trace replaceTrace(Trace trace) override {
    std::swap(trace_, trace);
    return trace;
  }
  const std::vector<std::string>& lines() const override { return lines_; }
  std::string dateStamp() const override { return "2026-01-01 00:00:00"; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Trace trace_;
};

class MapStrings : public pf::StringTables {
 public:
  std::map<std::string, std::string> table;
  bool load(const std::string&) override { return true; }
  bool has(const std::string& id) const override { return table.count(id) > 0; }
  // An id without an entry comes back as its own text, so a missing string shows up by its id
  // rather than as empty text.
  std::string get(const std::string& id) const override {
    auto it = table.find(id);
    return it == table.end() ? id : it->second;
  }
};

class World : public ::testing::Test {
 public:
  World() {
    rt.setLogger([this](const std::string& l) { log.write(l); });
  }
  ~World() override {
    // The overload with an error code reports a failed removal there instead of throwing, which in
    // a destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }

  // A fresh assets folder for the stand-ins a test writes.
  static std::string tempAssets() {
    // The process id keeps test programs running side by side apart, the counter the worlds within
    // one program.
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("qv_world_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  void writeAsset(const std::string& rel, const std::string& text) {
    auto path = std::filesystem::path(assets) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // A handler that records "<tag>@<seconds>" when it runs.
  Handler note(const std::string& tag) {
    return Value(rt::fn(tag, [this, tag](const rt::Args&) {
      fired.push_back(tag + "@" + rt::formatNumber(clock.now()));
      return Value();
    }));
  }
  void make(const std::string& name, ObjKind kind = ObjKind::Sprite,
            const std::string& parent = roots::kLevelHub) {
    // A fatal assertion returns from this helper only, so the test itself goes on after a failed
    // `make`.
    ASSERT_TRUE(scene.create(name, kind, parent)) << name;
  }
  // Counts the lines that contain the text, not its occurrences.
  std::size_t logged(const std::string& text) const {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  static std::vector<Key> ramp(double from, double to, double seconds, int interp = 0) {
    return {{0, interp, {from}}, {seconds, 0, {to}}};
  }

  // Members are built in this order and destroyed in reverse, and later ones are constructed from
  // earlier ones: the clock needs `rt`, the scene `strings` and `log`, and `level` needs `assets`
  // filled in before it. Keep a new member below everything it uses.
  rt::Runtime rt;
  RecordingLog log;
  MapStrings strings;
  HeadlessClock clock{rt};
  HeadlessScene scene{strings, log};
  HeadlessAnimator anim{scene, clock};
  HeadlessTimers timers{scene, clock};
  HeadlessVideo video{scene, clock};
  HeadlessSound sound{clock, true};
  std::string assets = tempAssets();
  HeadlessLevel level{rt, scene, clock, sound, assets, log};
  std::vector<std::string> fired;
};

using Strings = std::vector<std::string>;

}  // namespace qv::pf::headless::test
