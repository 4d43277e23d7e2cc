// The travelling bag entered from the car park as the sticker case leaves it, on a profile
// playing the bonus chapter, fresh or saved with some things found or the scene done, played
// through the real pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/json.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_intravelingbag";
inline constexpr const char* kEvent = "win_intravelingbag";
inline constexpr const char* kEntryGate = "gho_lvl4parkinglot_intravelingbag";
inline constexpr const char* kExitGate = "grm_intravelingbag_lvl4parkinglot";
inline constexpr const char* kCarPicture = "spr_lvl4parkinglot_zedizascar_ho";

class BagTest : public ModuleTest {
 protected:
  BagTest()
      : ModuleTest(kScene, "assets/levels/level4/ho_intravelingbag/mod_intravelingbag", kEvent,
                   "level4") {}
  // A fresh bonus-chapter profile resumed in the car park.
  void SetUp() override { start(); }
  void start();
  // The profile saved with `found` recorded in the scene's entry (and the entry done), reloaded.
  void saveWith(const Strings& found, bool done = false);
  void enter();
  void idle();
  void click(const std::string& o);
  void find(const std::string& item) { click("spr_intravelingbag_" + item); }
  void closeCompletion();

  // The things whose pictures take a click, in panel order.
  Strings clickable() const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The scene's entry on a track, as JSON.
  std::string entryOn(const std::string& track) const { return rt::dumpJson(entry(track)); }
  void afterReload() override { idle(); }
};

}  // namespace qv::test
