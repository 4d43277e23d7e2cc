// The base of the fixtures that test one module of a chapter (a scene, a minigame, a zone puzzle,
// a room): the game on a profile kept in a folder, the module entered as the map or a gate
// enters it and replayed as the extras room starts it, the console, and the saved entry of the
// module's win event. Each fixture keeps how it starts (its stand-ins, what is done before) and
// the steps of its own puzzle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/harness.h"

namespace qv::test {

class ModuleTest : public ::testing::Test {
 public:
  rt::Value run(const std::string& code) { return h->run(code); }
  void tick(double s) { h->tick(s); }
  // One console line, which must be taken; answers what it printed.
  std::string console(const std::string& line);
  bool isDone(const std::string& event) const;
  // The room on screen, as `room` answers it.
  std::string onScreen() const;
  std::string parent(const std::string& object) const;
  bool exists(const std::string& object) const;

  // Into the module by `GotoRoom`, its transition let end.
  void enter();
  // The extras room's way into a replay, played inside the chapter, its transition let end.
  void startReplay();
  // The win event's entry in a track ("" for the saved current one), and its saved board as
  // JSON ("none" without an entry).
  rt::TablePtr entry(const std::string& track = "") const;
  std::string stateJson(const std::string& track = "") const;

  // Saves and plays the same profile in a fresh game (`launch`), then `afterReload`.
  void reload();

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<Harness> h;

 protected:
  // The module of the chapter `level` ("" where the fixture starts its game its own way).
  ModuleTest(std::string module, std::string assetPath, std::string winEvent,
             std::string level = "")
      : level(std::move(level)),
        module_(std::move(module)),
        assetPath_(std::move(assetPath)),
        winEvent_(std::move(winEvent)) {}

  // The game on a fresh harness over the fixture's folder, built as `collectors`, `platform` and
  // `cheat` say, `standIns` registered, its chapter started on the profile "tester".
  virtual void launch(bool fresh);
  // What the fixture does once the reloaded game runs (the clock, the bar opened).
  virtual void afterReload() {}

  std::string level;
  // Registers stand-ins in each fresh game before its chapter starts (rooms not built yet).
  std::function<void(Harness&)> standIns;
  // The build each fresh game is: the collector's edition, the platform ("pc", "ios",
  // "android"), a cheat build with the developer panel and its automatic player.
  bool collectors = false;
  std::string platform = "pc";
  bool cheat = false;
  // The display each fresh game has: a wide screen, or the field's own width.
  bool wideDisplay = false;

 private:
  std::string module_;
  std::string assetPath_;
  std::string winEvent_;
};

}  // namespace qv::test
