// The showroom entered directly on a profile whose flags the test sets: the room rebuilt from
// them, the live handlers played against it, drops made as real drags from the inventory bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/video.h"
#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/room_probe.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The showroom's phases as saved flags: the sand man on guard, the scene open, the scene won,
// Zediza waiting after her talk, and the notebook given.
extern const Strings kOnGuard;
extern const Strings kSceneOpen;
extern const Strings kSceneWon;
extern const Strings kWaits;
extern const Strings kWritten;

class ShowroomTest : public ModuleTest {
 protected:
  ShowroomTest();

  // A fresh profile in a new data folder with `done` saved, then played again from its save; a
  // game mode of 0 or more is saved with it, and the custom mode's scene-gate effect.
  void start(const Strings& done, double gameMode = -1, double fxHo = 1);
  void enter();
  // The item into the bar as the earlier rooms would have put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until idle.
  void drop(const std::string& item, const std::string& target);
  // A room handler called as the layout's pointer binding would.
  void call(const std::string& handler);
  void idle();

  bool done(const std::string& e) const { return eventDone(*h, e); }
  bool inBar(const std::string& item) const { return test::inBar(*h, item); }
  bool locked() const { return h->locked(); }
  std::string currentDialog() const { return test::currentDialog(*h); }
  // Sounds played since the last call, by path.
  Strings newSounds() { return sounds_.fresh(*h); }
  bool shownText(const std::string& id) const { return test::shownText(*h, id); }
  int wrongUses() { return wrong_.take(); }
  // Handler parts waiting in the queue for `place`.
  Strings waitingFor(const std::string& place) const;

  // After a reload: the clock until idle, the bar kept open, the wrong uses and sounds counted
  // from there. (`collectors` set before `start` plays the collector's edition, whose
  // collectable and bonus object stay.)
  void afterReload() override;

 private:
  SoundCursor sounds_;
  WrongUses wrong_;
};

int count(const Strings& list, const std::string& s);

}  // namespace qv::test
