// The party room's zone puzzles played in chapter 2 on a saved profile, hosted by a small
// stand-in of the party module as the room hosts them: it gives the keypad input once the
// make-up brush is used and the platform's puzzle once the flash drive is in, as those uses'
// parts do in the room, and its close after the platform's win stands in for the crowd's walk.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/level2/rm_party/servicedoor.h"
#include "levels/level2/rm_party/stageplatform.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The keypad made playable.
extern const Strings kKeypadLive;
// The platform's puzzle on the screen.
extern const Strings kPlatformLive;

class PartyTest : public ModuleTest {
 public:
  PartyTest()
      : ModuleTest("rm_party", "assets/levels/level2/rm_party/mod_party", "win_servicedoor") {}

  // A fresh profile with `done` marked done and the keypad's saved digits (when given), saved
  // and played again from its save, in the party room.
  void play(const Strings& done = kKeypadLive);
  void playWith(const std::vector<double>& digits, int skip = 0);
  // A fresh profile with the platform live and the saved placed flags.
  void playPlaced(const std::vector<double>& flags, const Strings& done = kPlatformLive);
  // The profile kept in the folder, played again in the party room.
  void resume();

  // The zone opened; a keypad that opens the door closes it again with the win.
  void openZone(const std::string& zone = level2::party::kServicedoor, bool staysOpen = true);
  void closeZone();
  std::string zone() const;
  std::string idle(double limit = 60);

  // A digit button pressed at its centre, and the press let end.
  void press(int digit);
  void pressAll(const std::vector<int>& digits);

  // A platform item pressed at its centre, dragged onto the target's centre and let go there
  // (the drop's moves not yet let end).
  void dropOn(int item, const std::string& target);

  std::string hintField(const std::string& event, const std::string& field) const;
  rt::TablePtr doorEntry() const;
  rt::TablePtr platformEntry() const;
  std::vector<double> placed() const;
  std::vector<double> digits() const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& path) const;
  // What the achievement services were asked, in order ("pause 1", "pause 0", "check mg").
  const Strings& achievements() const { return *achiev_; }

 private:
  void start(bool fresh);
  void startFresh(const Strings& done);
  void enterRoom();
  std::shared_ptr<Strings> achiev_ = std::make_shared<Strings>();
};

}  // namespace qv::test
