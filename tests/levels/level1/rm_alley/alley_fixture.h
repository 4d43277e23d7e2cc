// The alley entered directly on a profile whose flags the test sets: the room rebuilt from them,
// the live handlers played against it, drops made as real drags from the inventory bar.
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

// The alley as it stands once Opposition is won.
extern const Strings kZedizaWaits;
// ... and once the first conversation is over.
extern const Strings kTalked;
// ... and once the gallery address is taken.
extern const Strings kFree;

class AlleyTest : public ModuleTest {
 protected:
  AlleyTest();

  // The game on a fresh profile in a new folder or the saved one again, its bar kept open.
  void launch(bool fresh) override;
  // Marks the car park's opening and the events done, saves, loads the profile in a fresh game
  // and enters the alley.
  void replay(const Strings& events);
  void enter();
  void openZone(const std::string& zone);
  void closeZone();
  std::string zone();
  // The item into the bar as the earlier rooms would have put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until idle.
  void drop(const std::string& item, const std::string& target);
  // A room handler called as the layout's pointer binding would.
  void call(const std::string& handler);
  void idle();

  bool done(const std::string& e) const { return isDone(e); }
  bool inBar(const std::string& item) const;
  bool locked() const;
  std::string currentDialog() const;
  // Sounds played since the last call, by path.
  Strings newSounds();
  int count(const Strings& list, const std::string& s) const;
  bool shownText(const std::string& id) const;
  int wrongUses();

 private:
  SoundCursor sounds_;
  WrongUses wrong_;
};

}  // namespace qv::test
