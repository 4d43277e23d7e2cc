// The door scene entered from a stand-in of the ruins on a chapter 3 profile, fresh or saved at a
// point of the story, played through the real pointer; the sanctuary it leads to is a stand-in
// as well.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_doors";
inline constexpr const char* kEvent = "win_doors";
inline constexpr const char* kEntryGate = "gho_lvl3ruins_doors";
inline constexpr const char* kStrip = "obj_doors_back";
inline constexpr const char* kNote = "spr_doors_dialog_zediza6_note";
inline constexpr const char* kHolding = "anm_doors_dialog_zediza6_body_2";

class DoorsTest : public ModuleTest {
 protected:
  DoorsTest()
      : ModuleTest("ho_doors", "assets/levels/level3/ho_doors/mod_doors", "win_doors", "level3") {}
  // A fresh chapter 3 profile resumed in the ruins.
  void SetUp() override { start(); }
  void start(const Strings& alsoDone = {});
  void launch(bool fresh) override;
  // The scene's entry written as given (`state` as the profile holds it) and the game reloaded.
  void saveAt(int stage, const std::string& stateJson, const Strings& found = {},
              const Strings& alsoDone = {"opn_doors", "clk_zedizanotes"});
  void enter();
  void idle();
  void click(const std::string& o);
  // Zediza's line continued, her note clicked: the search begins on screen 2.
  void toTheSearch();
  // Every copy of the stage's symbols found as a person finds them: each screen scrolled to in
  // turn and each copy pressed at its centre.
  void findStage(int stage);

  bool exists(const std::string& o) const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  bool done(const std::string& e) const;
  std::string room() const;
  std::size_t played(const std::string& sound) const;
  int screen() const;
  // The markers of copies that accept input: those the hint may point at.
  Strings hintable() const;

  // In a replay the clock is moved on by a fixed time after each action, not until all is still.
  bool replaying = false;
};

}  // namespace qv::test
