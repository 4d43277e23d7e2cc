// The snacks scene entered on a chapter 2 profile, fresh or saved with some snacks found or the
// scene done, played through the real pointer; the party room it returns to is a small stand-in
// holding the scene's gate and the bar's zone gate as the party leaves them while the scene is
// to be played.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_snacks";
inline constexpr const char* kEvent = "win_snacks";
inline constexpr const char* kBarGate = "gzz_party_patybar";
inline constexpr const char* kEntryGate = "gho_party_snacks";
inline constexpr const char* kExitGate = "grm_snacks_party";

class SnacksTest : public ModuleTest {
 protected:
  SnacksTest()
      : ModuleTest("ho_snacks", "assets/levels/level2/ho_snacks/mod_snacks", "win_snacks") {}
  // A fresh chapter 2 profile, its start room's story done, resumed in the party room.
  void SetUp() override { start(); }
  void start(const Strings& alsoDone = {});
  // The profile saved with `found` recorded in the scene's entry (and the entry done), reloaded.
  void saveWith(const Strings& found, bool done = false);
  void enter();
  void idle();
  void click(const std::string& o);
  // A snack found as a person finds it: a press on its picture.
  void find(const std::string& item);
  // The completion dialog closed.
  void closeCompletion();

  // The snacks whose pictures take a click, in panel order.
  Strings clickable() const;
  // The item panel shown at each entry, as "ItemPanelShow <icon> …", since the last call.
  Strings panels();
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The scene's entry on a track, as JSON.
  std::string entryOn(const std::string& track) const;

 private:
  void launch(bool fresh) override;
  void watchPanels();
  Strings panels_;
};

}  // namespace qv::test
