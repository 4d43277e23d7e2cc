// Amulet charging entered in chapter 3 as the obelisk's use goes into it, on a profile past the
// desert's opening with the magic amulet used; the catacombs are a stand-in holding the gate to
// the game, and the charged amulet stands in the chapter's inventory. A stay at the top runs on
// the clock all along (its time bar steps until it ends), so the tests move the clock by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kGame = "mg_amuletcharging";
inline constexpr const char* kEvent = "win_amuletcharging";
inline constexpr const char* kTake = "get_chargedmagicamulet";
inline constexpr const char* kBack = "obj_amuletcharging_back";
inline constexpr const char* kExitGate = "grm_amuletcharging_catacombs";
inline constexpr const char* kEntryGate = "gmg_catacombs_amuletcharging";
inline constexpr const char* kUp = "obj_amuletcharging_arrow_1";
inline constexpr const char* kUpOff = "spr_amuletcharging_arrow_1_off";
inline constexpr const char* kAmulet = "obj_amuletcharging_magicamulet";
inline constexpr const char* kStayTimer = "tmr_amuletcharging_timebar_timer";
inline constexpr const char* kBar = "spr_amuletcharging_timebar_timeline";

class AmuletchargingTest : public ModuleTest {
 protected:
  AmuletchargingTest();
  // The climb and the way down.
  static constexpr double kClimb = 1.05;
  // An arrow's flip.
  static constexpr double kFlip = 0.35;

  void SetUp() override { start(); }
  void start(const Strings& done = {});
  void afterReload() override { idle(); }
  // The saved board written, then reloaded: the three sides' flipped arrows and the side in view.
  void saveBoard(const std::vector<std::vector<int>>& flipped, int inView);
  void enter();
  // A press at the object's centre with nothing waited for.
  void tap(const std::string& o);
  void idle();
  // Up to the top of the side in view.
  void climb();
  // The side in view set to its pattern from the top, and the view let come down.
  void matchSideInView();

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  bool exists(const std::string& o) const;
  std::string parent(const std::string& o) const;
  bool done(const std::string& e) const;
  std::string room() const;
  std::size_t played(const std::string& sound) const;
  rt::TablePtr entry(const std::string& track = "") const;
  int arrowState(int side, int j) const;
  int inView() const;
  double backY() const { return props(kBack).y; }
  Strings bar() const;
};

std::string side(int s);
std::string arrow(int s, int j);
std::string doneMark(int s);

}  // namespace qv::test
