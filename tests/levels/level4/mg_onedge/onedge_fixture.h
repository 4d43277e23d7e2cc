// On the edge entered in chapter 4 from a profile with the levitation stone used at the
// precipice; the desert and the plateau are stand-ins holding what the win's parts change and
// the gates the game's exits call. Hops, lights and scrolls run on the clock, so the tests move
// it by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kGame = "mg_onedge";
inline constexpr const char* kEvent = "win_onedge";
inline constexpr const char* kEntryGate = "gmg_lvl4desert_onedge";
inline constexpr const char* kPlateauGate = "grm_lvl4desert_lvl4plateau";
inline constexpr const char* kExitGate = "grm_onedge_lvl4desert";
inline constexpr const char* kStageAnim = "anm_onedge_onedge";

class OnedgeTest : public ModuleTest {
 protected:
  OnedgeTest();

  // 19 steps of 0.05 s and the landing's 0.1 s.
  static constexpr double kHop = 1.05 + 0.01;
  // The lights' fade and the pause before the win test.
  static constexpr double kLight = 0.5 + 0.01;
  // The stage's animation, then the scroll.
  static constexpr double kStageTime = 2, kScroll = 2;

  void SetUp() override { start(); }
  void start();
  void afterReload() override { idle(); }
  // The saved board written and reloaded: the stage and the stones by slot, packed, lights off.
  void saveBoard(int stage, const std::vector<int>& order);
  void enter();
  // A press at the stone group's centre with nothing waited for.
  void tapStone(int stage, int stone);
  void tap(const std::string& o);
  void idle();

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& sound) const;
  int stage() const;
  std::vector<int> order() const;
  std::vector<double> slotsX() const;
  std::vector<int> lights() const;
  // The visits whose time is counted, by room.
  Strings timedVisits() const;
};

}  // namespace qv::test
