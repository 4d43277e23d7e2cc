// Isaac's story entered on a chapter 2 profile, fresh or saved at a stage with some finds, played
// through the real pointer; Isaac's room it returns to is a small stand-in holding the scene's
// gate.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_isaacsstory";
inline constexpr const char* kEvent = "win_isaacsstory";
inline constexpr const char* kEntryGate = "gho_isaacsroom_isaacsstory";
inline constexpr const char* kExitGate = "grm_isaacsstory_isaacsroom";
inline constexpr const char* kSkip = "obj_isaacsstory_skip_voc";
inline constexpr const char* kPhrasePanel = "anm_isaacsstory_text_panel";

class IsaacsstoryTest : public ModuleTest {
 protected:
  IsaacsstoryTest()
      : ModuleTest("ho_isaacsstory", "assets/levels/level2/ho_isaacsstory/mod_isaacsstory",
                   "win_isaacsstory") {}
  // A fresh chapter 2 profile, its start room's story done, resumed in Isaac's room.
  void SetUp() override { start(); }
  void start();
  // The profile saved at `stage` with `found` pictures ("feather_1" …) recorded and the counts
  // lowered by them, the entry done when asked, and reloaded.
  void saveAt(int stage, const Strings& found, bool done = false);
  // Chapter 2 on the folder's profile, with the stand-in of Isaac's room.
  void launch(bool fresh) override;
  void enter();
  void idle();
  void click(const std::string& o);
  // A picture found as a person finds it: a press on "spr_isaacsstory_<thing>", with no wait.
  void press(const std::string& thing);
  // The clock moved on in small steps until a phrase is held (its click area above the lock);
  // the seconds that took, or a negative number when none came within `limit`.
  double untilHeld(double limit = 20);
  // The clock moved on in small steps while the phrase is held; the seconds it stayed.
  double whileHeld(double limit = 20);

  bool held() const;
  std::string counterText(int stage) const {
    return props("txt_isaacsstory_task_" + std::to_string(stage)).text;
  }
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& sound) const;
};

}  // namespace qv::test
