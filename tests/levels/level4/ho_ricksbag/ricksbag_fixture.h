// Rick's bag entered from a stand-in of the plateau (its gate alone) on a bonus-chapter profile,
// fresh or saved part-way, and replayed as the extras room starts it; played through the real
// pointer, the tools dragged as a person drags them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_ricksbag";
inline constexpr const char* kPlateau = "rm_lvl4plateau";
inline constexpr const char* kEntryGate = "gho_lvl4plateau_ricksbag";
inline constexpr const char* kExitGate = "grm_ricksbag_lvl4plateau";

class RicksbagTest : public ModuleTest {
 public:
  RicksbagTest();

 protected:
  // A fresh bonus-chapter profile resumed in the plateau.
  void SetUp() override { start(); }
  void start();
  // The clock until idle, the wrong uses counted from here.
  void afterReload() override;
  // The scene's entry saved as given (finds as their task and object) and the game reloaded in
  // the plateau.
  void saveAt(int stage, int batteries, int candies, bool knife, bool key,
              const Strings& foundSingles = {});
  // In by the plateau's gate, out by the scene's own.
  void enterScene();
  void leave();
  // A second replay in the same visit, as the extras room starts one on a module it has loaded:
  // the entry reset and the scene entered again, with no new `Init`.
  void replayAgain();
  void idle();
  void click(const std::string& o);
  void find(const std::string& task) { click("spr_ricksbag_" + task); }
  // Counted things 1 to `to` of the kind found, from `from`.
  void findCounted(const std::string& kind, int from, int to);
  // The tool pressed at its centre and dragged so that its centre ends at the point.
  void dragTool(const std::string& tool, double x, double y);
  void dragToolOnto(const std::string& tool, const std::string& place);

  bool reachable(const std::string& o) const;
  double opacity(const std::string& o) const;
  bool input(const std::string& o) const;
  // The pairs of the pair hint, "tool place" each; none when it is absent.
  Strings pairs() const;
  // The objects the hint's comets land on after the hint button's pair hint.
  Strings pairHinted();
  std::string text(const std::string& o) const;
  std::string hint() const;
  int stage() const;
  int played(const std::string& sound) const;
  int wrongUses() { return std::exchange(wrong_, 0); }
  std::string lineTask(int line) const;

 private:
  int wrong_ = 0;
};

}  // namespace qv::test
