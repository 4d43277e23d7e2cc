// The ruins' puzzles played in chapter 2 on a saved profile, hosted by a small stand-in of the
// ruins module as the room hosts them: its entry gives the altar's game input once the four
// items lie on it and draws the altar's picture, and the relief's once the chain and the wheel are
// in; with the guardian summoned it shows the dialogue's board and draws and judges the puzzle,
// as the items' parts and the room's entry do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The four items on the altar.
extern const Strings kAltarLive;
// The relief's door opened by the chain and the wheel.
extern const Strings kReliefLive;
// The guardian summoned by the eye.
extern const Strings kGuardianLive;

class RuinsTest : public ModuleTest {
 public:
  RuinsTest()
      : ModuleTest("rm_ruins", "assets/levels/level2/rm_ruins/mod_ruins",
                   level2::ruins::kAltarWin) {}

  // A fresh profile with `done` marked done, saved and played again from its save, in the
  // ruins; `states` gives saved boards by win event (as JSON) before the replay.
  void play(const Strings& done,
            const std::vector<std::pair<std::string, std::string>>& states = {});
  // The profile kept in the folder, played again in the ruins.
  void resume();

  void openZone(const std::string& zone);
  void closeZone();
  std::string zone() const;
  std::string idle(double limit = 60);

  // Presses at the object's centre, moves by a few pixels (which starts the drag) and on to the
  // game-field point, and lets go there; nothing let end.
  void dragTo(const std::string& object, pf::Vec2 to);
  // The same onto another object's centre.
  void dragOnto(const std::string& object, const std::string& target);
  // The game-field point of a point of a zone's space.
  static pf::Vec2 field(pf::Vec2 zone) { return {zone.x + 512, zone.y + 350}; }

  std::string hintField(const std::string& event, const std::string& field) const;
  // The saved board of the event as JSON.
  std::string board(const std::string& event) const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& path) const;
  // What the device was asked of its drag mode, "off on …".
  std::string dragModes() const;
  // The seconds a running animation of the object's channel goes on for, ticked through on the
  // clock's own steps.
  double runs(const std::string& object, pf::Channel channel);
  // How often the puzzle's win started the guardian's second dialogue since the game started.
  int secondDialogues() const { return *secondDialogues_; }

 private:
  void start(bool fresh);
  void enterRoom();
  std::shared_ptr<int> secondDialogues_ = std::make_shared<int>(0);
};

}  // namespace qv::test
