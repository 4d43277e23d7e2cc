// In the trap entered on a chapter 3 profile resumed on the plateau, played through the real
// pointer and the real bar. The plateau is a small stand-in holding what the scene's parts change
// there (its gate into the scene and the hidden trap) and nothing of its own play.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class IntrapTest : public ModuleTest {
 public:
  IntrapTest()
      : ModuleTest("ho_intrap", "assets/levels/level3/ho_intrap/mod_intrap", "win_intrap",
                   "level3") {}
  void SetUp() override { start({}); }

  // A fresh profile past the chapter's start, `done` marked done, resumed on the plateau.
  void start(const Strings& done);
  void idle();
  void click(const std::string& object);
  // The bag dragged from the bar and let go on `target`.
  void dropBag(const std::string& target);
  // The scene entered with its opening over and the bag used.
  void openScene();
  void find(const std::string& item) { click("spr_intrap_" + item); }
  void stone(int pair, int n);
  void decoy(int d);
  // The saved entry with `stage`, the finds and the matches written in, reloaded.
  void saveProgress(int stage, const std::vector<int>& matched);

  // The hint button pressed inside the scene, its comets let land; where their rings stand.
  void hint();
  std::vector<pf::Vec2> hinted();
  bool inBar(const std::string& item);
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  // The colour of the panel's line, as its first three text parameters.
  Strings lineColour(int line) const;
  // The first entry of `changed_name`, and the pair list the double hint reads ("" for none).
  std::string selected();
  std::string doubleHint();
  // The lists the task panel was shown or changed to since the last call, as
  // "<op> <task> …".
  Strings panels();

 protected:
  void launch(bool fresh) override;
  // The bar stays open, so that the bag can be dragged.
  void afterReload() override;

 private:
  void watchPanels();
  Strings panels_;
};

}  // namespace qv::test
