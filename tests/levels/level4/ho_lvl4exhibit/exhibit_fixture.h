// The exhibit entered from a stand-in of the cave on a bonus-chapter profile, fresh or saved with
// covers opened, things found and a stage reached, played through the real pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/json.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_lvl4exhibit";
inline constexpr const char* kEvent = "win_lvl4exhibit";
inline constexpr const char* kCave = "rm_cave";
inline constexpr const char* kEntryGate = "gho_cave_lvl4exhibit";
inline constexpr const char* kExitGate = "grm_lvl4exhibit_cave";
inline constexpr const char* kDoor = "anm_lvl4exhibit_door";
inline constexpr const char* kSpell = "spr_lvl4exhibit_icespell";

// What a profile saved in the middle of the scene holds.
struct Saved {
  int stage = 1;
  std::vector<int> closedBack = {0, 0, 0, 0, 0};
  Strings opened{};  // covers whose events are done (their tasks unmarked)
  Strings found{};   // tasks, in the order of finding
  bool done = false;
};

class ExhibitTest : public ModuleTest {
 protected:
  ExhibitTest();
  // A fresh bonus-chapter profile resumed in the cave.
  void SetUp() override { start(); }
  void start();
  void saveAt(const Saved& s);
  void enter();
  void leave();
  void idle();
  // Pressed at its centre, then the clock until idle.
  void click(const std::string& o);
  void find(const std::string& task) { click(picture(task)); }
  void open(const std::string& cover) { click("obj_lvl4exhibit_clk_" + cover); }
  // The completion dialog on screen closed: back in the cave with the ice spell.
  void closeCompletion();

  static std::string picture(const std::string& task) { return "spr_lvl4exhibit_" + task; }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The object and every group above it take input.
  bool reachable(const std::string& o) const;
  // The first stage's tasks whose pictures a press reaches, in list order.
  Strings findable() const;
  // The task names on the panel, and those of them it shows marked.
  Strings panelTasks(bool markedOnly = false) const;
  bool unmarked(const std::string& task) const;
  int stage() const;
  std::string entryOn(const std::string& track) const { return rt::dumpJson(entry(track)); }
  std::size_t played(const std::string& sound) const;
  void afterReload() override { idle(); }
};

}  // namespace qv::test
