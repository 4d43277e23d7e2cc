// The observation entered from a stand-in of Arthur's lab on a bonus-chapter profile, fresh or
// saved at a stage, played through the real pointer; the ruins it leads on to are a stand-in as
// well, which counts the win's raises it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

inline constexpr const char* kScene = "ho_observation";
inline constexpr const char* kEvent = "win_observation";
inline constexpr const char* kLab = "rm_arthurslab";
inline constexpr const char* kRuins = "rm_lvl4ruins";
inline constexpr const char* kEntryGate = "gho_arthurslab_observation";
inline constexpr const char* kExitGate = "grm_observation_arthurslab";

class ObservationTest : public ModuleTest {
 protected:
  ObservationTest();
  // A fresh bonus-chapter profile resumed in the lab.
  void SetUp() override { start(); }
  void start();
  // The clock until idle, the win's raises counted afresh.
  void afterReload() override;
  // The scene's entry written as given (`state` and `voice_found` as the profile holds them,
  // the finds as {task, object} records of the words) and the game reloaded in the lab.
  void saveAt(int stage, const std::string& stateJson, const std::string& voiceFoundJson,
              const Strings& foundWords = {}, bool done = false);
  void enter();
  void idle();
  void click(const std::string& o);
  void find(const std::string& word);
  // The words of stages `from` to `to` found as a person finds them (stage 3 by its branches).
  void play(int from, int to);

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The object and every group above it take input, and it hangs in the scene's drawn tree.
  bool reachable(const std::string& o) const;
  int stage() const;
  std::size_t flashbacks() const;
  int raises = 0;
};

}  // namespace qv::test
