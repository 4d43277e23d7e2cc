// The getting-ready scene entered on a chapter 2 profile, fresh or saved at a point of its chain,
// played through the real pointer; the party it leads to is a small stand-in, and every random
// draw (the keys' click sounds) is scripted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kEvent = "win_gettingready";

// A point of the scene saved in a profile: the stage, the chain's first four slots, the keys
// typed, the in-scene clicks done and the tasks found.
struct Saved {
  int stage = 1;
  std::vector<int> slots = {0, 0, 0, 0};
  std::vector<int> typed = {};
  Strings clicks = {};
  Strings found = {};
};

class GettingreadyTest : public ModuleTest {
 protected:
  GettingreadyTest()
      : ModuleTest("ho_gettingready", "assets/levels/level2/ho_gettingready/mod_gettingready",
                   "win_gettingready") {}
  // A fresh chapter 2 profile with the subway's story done up to the video into the scene.
  void SetUp() override { start(); }
  void start();
  // The scene saved at `s`, its opening played, the profile reloaded and the scene entered.
  void enterSavedAt(const Saved& s);
  void enter(const std::string& room = "ho_gettingready");
  void idle();
  // Key n (1 to 28) pressed on the laptop's keyboard.
  void key(int n);
  void click(const std::string& o);

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  bool takesInput(const std::string& o) const { return exists(o) && props(o).input; }
  int stage() const;
  std::string slot(int i) const;
  std::string entryText() const { return props("txt_gettingready_password_place").text; }
  std::string keyboardHint() const;
  bool unmarked(const std::string& task) const;
  Strings panels();

  std::shared_ptr<rt::ScriptedRandom> random;

 private:
  void launch(bool fresh) override;
  void watchPanels();
  Strings panels_;
};

}  // namespace qv::test
