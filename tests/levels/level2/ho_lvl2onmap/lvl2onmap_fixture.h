// The on-the-map scene entered on a chapter 2 profile, fresh or saved at a stage with some words
// found, played through the real pointer; Isaac's room it returns to is a small stand-in holding
// the scene's gate, whose opening releases the lock the win holds into it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_lvl2onmap";
inline constexpr const char* kEvent = "win_lvl2onmap";
inline constexpr const char* kEntryGate = "gho_isaacsroom_lvl2onmap";
inline constexpr const char* kExitGate = "grm_lvl2onmap_isaacsroom";
inline constexpr const char* kCar = "obj_lvl2onmap_car";

class Lvl2onmapTest : public ModuleTest {
 protected:
  Lvl2onmapTest()
      : ModuleTest("ho_lvl2onmap", "assets/levels/level2/ho_lvl2onmap/mod_lvl2onmap",
                   "win_lvl2onmap") {}
  // A fresh chapter 2 profile, its start room's story done, resumed in Isaac's room.
  void SetUp() override { start(); }
  void start();
  // The profile saved at `stage` with `found` words recorded and flagged, the entry done when
  // asked, and reloaded.
  void saveAt(int stage, const Strings& found, bool done = false);
  // Chapter 2 on the folder's profile, with the stand-in of Isaac's room.
  void launch(bool fresh) override;
  void enter();
  void idle();
  void click(const std::string& o);
  // A word found as a person finds it: a press on its picture, then the clock until all is still.
  void find(const std::string& word) { click(picture(word)); }

  static std::string picture(const std::string& word) { return "spr_lvl2onmap_" + word; }
  static std::string leg(int n) { return "anm_lvl2onmap_car_move_" + std::to_string(n); }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& sound) const;
  // The saved stage and the flags of `voice_found`, as the profile holds them.
  int stage() const;
  std::string flags() const;
};

}  // namespace qv::test
