// The party room played on a saved profile: the chapter's list marked done through one of its
// events (and any further events), saved and played again from its save, so that the progress
// replay builds the room as a person who comes back finds it; items from rooms not built yet are
// put into the bar as their takes would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"
#include "support/room_play.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class PartyRoomTest : public ModuleTest {
 protected:
  PartyRoomTest() : ModuleTest("rm_party", "assets/levels/level2/rm_party/mod_party", "") {}
  // A fresh profile with the list done through `through` and `more` done, saved and played
  // again, in the party room once its entry has played out (`settled`).
  void start(const std::string& through, const Strings& more = {}, bool settled = true);
  // The same profile saved and played again, the room entered afresh.
  void reload(bool settled = true);
  void enter(bool settled = true);
  void idle() { settle(*h); }

  void give(const std::string& item);
  void drop(const std::string& item, const std::string& target) { dropFromBar(*h, item, target); }
  void click(const std::string& object);
  void openZone(const std::string& zone) { qv::test::openZone(*h, zone); }
  void closeZone() { qv::test::closeZone(*h); }
  std::string zone() const { return currentZone(*h); }

  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  bool shown(const std::string& text) const { return textShown(*h, text); }
  bool held(const std::string& item) const { return inBar(*h, item); }
  int sounds(const std::string& part) const;
  std::string hintGetObj(const std::string& event) const;
  bool keepsNote() const;
  double mapTasksLeft() const;

 private:
  void launch(bool fresh) override;
};

}  // namespace qv::test
