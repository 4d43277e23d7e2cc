// The chapter 2 subway entered on a profile whose flags the test sets, the helping game and the
// getting-ready scene the real ones where built and small stand-ins where not, every random draw
// of the lamp scripted.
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

// The subway's states as saved flags.
extern const Strings kGameWaits;    // the sand man seen, the helping game not won
extern const Strings kGameWon;      // the game won, Zediza not yet spoken to
extern const Strings kPosterWaits;  // the conversation over, the poster unread
extern const Strings kPosterRead;

class Subway2Test : public ModuleTest {
 protected:
  Subway2Test() : ModuleTest("rm_subway2", "assets/levels/level2/rm_subway2/mod_subway2", "") {}
  // A fresh profile in a new data folder with `done` saved, then played again from its save.
  void start(const Strings& done);
  // Into the subway (or another room), then the clock until idle.
  void enter(const std::string& room = "rm_subway2");
  void idle();
  // Ticks until the line is on screen (the phrase has begun).
  void untilLine(const std::string& line);

  double opacity(const std::string& o) const { return h->props(o).opacity; }
  bool takesInput(const std::string& o) const { return h->props(o).input; }
  bool locked() const { return h->locked(); }
  std::string currentDialog() const;
  bool shownText(const std::string& id) const;
  bool interfaceInput() const;
  Strings bar() const;

  std::shared_ptr<rt::ScriptedRandom> random;

 private:
  void launch(bool fresh) override;
};

}  // namespace qv::test
