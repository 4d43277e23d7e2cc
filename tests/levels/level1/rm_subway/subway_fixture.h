// The subway entered directly on a profile whose flags the test sets: the room rebuilt from
// them, the live handlers played against it, drops made as real drags from the inventory bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/room_probe.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The subway's phases as saved flags: after the near gallery's map (first entry to come), with
// Zediza waiting for the bracelet, after her textbook, and with the power on.
extern const Strings kBeforeSubway;
extern const Strings kZedizaWaits;
extern const Strings kTextbookTaken;
extern const Strings kPowered;
// Further on: the tablet solved, the pentagram drawn, the mirror brought for the ritual place;
// the booth's box out; the bulb in the old carriage.
extern const Strings kTabletSolved;
extern const Strings kRitualOpen;
extern const Strings kMirrorHeld;
extern const Strings kBoxOut;
extern const Strings kBulbIn;

class SubwayTest : public ModuleTest {
 protected:
  SubwayTest();

  // A fresh profile in a new data folder with `done` saved, then played again from its save.
  void start(const Strings& done);
  // Into the subway (or another room), then the clock until idle.
  void enter(const std::string& room = "rm_subway");
  void openZone(const std::string& zone);
  std::string zone() const;
  // The item into the bar as the earlier rooms would have put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until idle.
  void drop(const std::string& item, const std::string& target);
  // A click on the object where it is drawn, then the clock until idle.
  void click(const std::string& object);
  void call(const std::string& handler);
  void idle();

  double opacity(const std::string& o) const { return h->props(o).opacity; }
  bool takesInput(const std::string& o) const { return h->props(o).input; }
  bool done(const std::string& e) const { return eventDone(*h, e); }
  bool inBar(const std::string& item) const { return test::inBar(*h, item); }
  bool locked() const { return h->locked(); }
  std::string currentDialog() const { return test::currentDialog(*h); }
  bool shownText(const std::string& id) const { return test::shownText(*h, id); }
  Strings newSounds() { return sounds_.fresh(*h); }
  int wrongUses() { return wrong_.take(); }
  int count(const Strings& list, const std::string& s) const;

  // After a reload: the clock until idle, the bar kept open, the wrong uses and sounds counted
  // from there.
  void afterReload() override;

 private:
  SoundCursor sounds_;
  WrongUses wrong_;
};

}  // namespace qv::test
