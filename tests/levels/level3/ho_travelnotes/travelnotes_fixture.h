// The travel notes entered in chapter 3 as the travel log's close-up enters them: the room on
// screen written as the exit room into the story's entry, then the room change. The profile is
// past the desert's opening with the fastener in the log; the catacombs are a stand-in holding
// the scene's gate, and the items the reward names stand in the chapter's inventory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_travelnotes";
inline constexpr const char* kEvent = "win_travelnotes";
inline constexpr const char* kExitGate = "grm_travelnotes_catacombs";
inline constexpr const char* kEntryGate = "gho_catacombs_travelnotes";
inline constexpr const char* kSlot = "obj_int_taskpanel_task_1";
inline constexpr const char* kSlotText = "txt_int_taskpanel_task_1";
inline constexpr const char* kJewel = "spr_travelnotes_jewelstone";

class TravelnotesTest : public ModuleTest {
 protected:
  TravelnotesTest();
  void SetUp() override { start(); }
  // A fresh profile with `done` done besides the desert's opening and the fastener.
  void start(const Strings& done = {});
  void afterReload() override { idle(); }
  // Into the scene from `room` (gone to first where it is not on screen), recorded as the exit
  // room unless `record` is false.
  void enterFrom(const std::string& room, bool record = true);
  void leave();
  // The profile saved at `stage` with `found` words flagged and recorded, and reloaded.
  void saveAt(int stage, const Strings& found, bool done = false);
  // A word found as a person finds it: a press on its picture, then the clock until all is still.
  void find(const std::string& word);
  void idle();
  void click(const std::string& o);
  void closeCompletion();

  static std::string picture(const std::string& word) { return "spr_travelnotes_" + word; }
  bool exists(const std::string& o) const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::string parent(const std::string& o) const;
  bool done(const std::string& e) const;
  std::string room() const;
  std::size_t played(const std::string& sound) const;
  int stage() const;
  std::string flags() const;
  rt::Value sceneField(const char* key) const;
  Strings bar() const;

  Strings done_;
};

}  // namespace qv::test
