// What a chapter's set-up test notes of the steps it reaches: each stand-in's `Init` and each
// watched call, with the hint button's sound flag as it stood then ("on"/"off").
#pragma once

#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

class StartJournal {
 public:
  explicit StartJournal(Harness& h) : h_(h) {}

  std::string hintAudio() const;
  void note(const std::string& line) { lines.push_back(line + " " + hintAudio()); }
  // A stand-in module for `path` whose `Init` is noted.
  void standIn(const std::string& path, const std::string& name);
  // Wraps `module.op` of a loaded module so that each call is noted before it runs.
  void watch(const std::string& module, const std::string& op);

  std::vector<std::string> lines;

 private:
  Harness& h_;
};

// The three builds a chapter's set-up is checked in.
enum class Edition { Standard, Survey, Collectors };
HarnessOptions editionOptions(Edition e);
// The edition as a test parameter's name.
std::string editionName(Edition e);
// The widgets every edition's set-up lays out, at their layers, with the achievement strip's
// three widgets where `strip` and the strategy guide where `guide`.
void expectEditionWidgets(Harness& h, bool strip, bool guide);

// A first launch with the profile "tester" made current, as a set-up test begins.
void launchWithATester(Harness& h);
// `common.LevelSwitch` to `level` (with `param` where given), its start let run.
void switchToChapter(Harness& h, const std::string& level, const std::string& param = "");

}  // namespace qv::test
