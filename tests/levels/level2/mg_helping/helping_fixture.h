// Helping entered directly on a saved chapter 2 profile, with every draw of the game scripted:
// each slot's kind and start point, and the pauses between the slots setting off. The subway,
// which the game returns to, is a small stand-in room holding what the game's parts change there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/random.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

class HelpingTest : public ModuleTest {
 public:
  HelpingTest()
      : ModuleTest("mg_helping", "assets/levels/level2/mg_helping/mod_helping", "win_helping") {}
  void SetUp() override { launch(true); }

  // Chapter 2 on the profile of a new folder (`fresh`) or the kept one, with the subway's stand-in.
  void launch(bool fresh) override;
  // Queues the kinds the next refills draw, each from its slot's first start point, and the
  // pauses between the slots of a fill (all of `pause` seconds).
  void draw(const std::vector<int>& kinds, double pause = 0.9);
  // Into the game; its fill begins at once.
  void enter();
  void leave();

  // The saved charge, as the entry holds it.
  double charge(const std::string& track = "");
  void setCharge(double c);
  int sounds(const std::string& stem);

  std::shared_ptr<rt::ScriptedRandom> random;
};

}  // namespace qv::test
