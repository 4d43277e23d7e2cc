// The near gallery entered directly on a profile whose flags the test sets: the
// room rebuilt from them, the live handlers played against it, drops made as
// real drags from the bar.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The room as it stands once the guard has spoken: its zones open to the
// player.
extern const Strings kMet;

class GalleryTest : public ModuleTest {
 protected:
  GalleryTest();

  // A fresh profile in a new data folder with the car park's opening and
  // `events` done, saved, played again from its save; the gallery is not
  // entered yet.
  void start(const Strings& events);
  void enter(const std::string& room = "rm_neargallery");
  void openZone(const std::string& zone);
  void closeZone();
  std::string zone();
  // The item into the bar as the room that holds it would put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until
  // idle.
  void drop(const std::string& item, const std::string& target);
  // A room handler called as the layout's pointer binding would ("get_awl",
  // "touch_pier_boat(2)").
  void call(const std::string& handler);
  void idle();

  bool input(const std::string& o) const;
  double opacity(const std::string& o) const;
  bool done(const std::string& e) const { return isDone(e); }
  bool inBar(const std::string& item) const;
  bool locked() const;
  // A field of the event's hint record.
  std::string hint(const std::string& event, const char* field) const;
  rt::Value usedPlace() const;
  void setUsedPlace(const rt::Value& v);
  // Sounds played since the last call, by file name.
  Strings newSounds();
  bool shownText(const std::string& id) const;
  int textCount(const std::string& id) const;
  int wrongUses();

 private:
  // Each reloaded game counts the wrong uses and keeps the bar open.
  void afterReload() override;
  std::size_t soundsSeen_ = 0;
  int wrong_ = 0;
};

}  // namespace qv::test
