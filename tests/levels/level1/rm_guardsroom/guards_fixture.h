// The guards' room entered directly on a profile whose flags the test sets: the room rebuilt from
// them, the live handlers and the two zone puzzles played against it (`support/room_play.h`).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/room_play.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The room on its first entry's return, and at the points of the story where its zones come
// into play.
extern const Strings kEntered;
extern const Strings kFigurineBrought;  // the figurine won in the near gallery
extern const Strings kGoalScored;       // the handle pulled: disk and notebook in the goal box
extern const Strings kDiskIn;           // the recordings played, the copy dialog on the screen
extern const Strings kPrinted;          // the printout in the printer
extern const Strings kCamerasLive;      // the printout taken: the switches wait
extern const Strings kDollarIn;         // the keypad awake

class GuardsTest : public ModuleTest {
 protected:
  GuardsTest();

  // A fresh profile with the events done, saved, loaded in a fresh game; the room entered.
  void replay(const Strings& events);
  // The item into the bar as an earlier room would have put it there.
  void give(const std::string& item);
  // A room handler called as the layout's pointer binding would ("get_disk",
  // "zz_monitors.ClickButton(1)").
  void call(const std::string& handler);

  std::string hintField(const std::string& event, const std::string& field) const;
  // The saved `state` list of a puzzle's entry, as numbers.
  std::vector<double> savedState(const std::string& event) const;

  SoundLog sounds;

 private:
  // Each game, fresh or reloaded, enters the room.
  void afterReload() override;
};

}  // namespace qv::test
