// The ritual entered in chapter 3 as the sanctuary's second altar use goes into it, on a profile
// with the guardian's amulet and the dark water on the altar; the sanctuary is a stand-in that
// holds what the ritual's parts change there, and the charged amulet stands in the chapter's
// inventory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kGame = "mg_lvl3ritual";
inline constexpr const char* kEvent = "win_lvl3ritual";
inline constexpr const char* kTake = "get_chargedguardianamulet";
inline constexpr const char* kLeftVase = "obj_lvl3ritual_leftvase";
inline constexpr const char* kRightVase = "obj_lvl3ritual_rightvase";
inline constexpr const char* kPanel = "obj_lvl3ritual_bowlminigame";
inline constexpr const char* kNote = "obj_lvl3ritual_hintnote";
inline constexpr const char* kWater = "obj_lvl3ritual_clk_water";
inline constexpr const char* kBowls = "anm_lvl3ritual_bowls";
inline constexpr const char* kAmulet = "spr_lvl3ritual_chargedguardianamulet";
inline constexpr const char* kBowlWithAmulet = "anm_lvl3ritual_bowlwithamulet";
inline constexpr const char* kTakeObject = "obj_lvl3ritual_chargedguardianamulet";
inline constexpr const char* kExitGate = "grm_lvl3ritual_sanctuary";
inline constexpr const char* kEntryGate = "gmg_sanctuary_lvl3ritual";

class RitualTest : public ModuleTest {
 protected:
  RitualTest();
  void SetUp() override { start(); }
  void start(const Strings& done = {});
  void afterReload() override { idle(); }
  // The saved board written as the game would keep it, then reloaded.
  void saveState(rt::TablePtr state);
  void enter();
  // A press at the object's centre with nothing waited for.
  void tap(const std::string& o);
  void idle();
  // The tile panel opened, each tile clicked with its flip let play, and the panel's fade after
  // a solve let end.
  void openPanel();
  void clickTiles(const std::vector<int>& tiles);
  void solveBoard();
  void pourFirst();
  void pick(int k);
  // The ingredient's sprite dragged from where it lies onto the right vase, and let settle.
  void dropInVase(int k);

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  bool done(const std::string& e) const;
  std::string room() const;
  std::size_t played(const std::string& sound) const;
  rt::TablePtr entry(const std::string& track = "") const;
  rt::Value field(int f) const;
  // The saved board's tiles, or "solved" once it is the number 1.
  std::string tiles() const;
  std::vector<int> vase() const;

  // In a replay the challenge clock runs all along: idling is a few seconds on the clock.
  bool inReplay = false;
};

std::string tile(int n);
std::string sprite(int k);
std::string clickArea(int k);
std::string picking(int k);
// The saved board from its six fields as lists of numbers ("{}" an empty list); the board as
// nine numbers or the number 1.
rt::TablePtr board(const std::vector<int>& tiles, int poured1, const std::vector<int>& picked,
                   const std::vector<int>& vase, int poured2, int amulet);

}  // namespace qv::test
