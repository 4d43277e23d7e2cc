// A cheat build on the headless platform with the developer panel loaded: in the menu level, or
// in chapter 1 on a fresh profile. Presses go to the centre of the object pressed, as a person
// clicks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/screenshots.h"
#include "platform/messages.h"
#include "support/harness.h"

namespace qv::test {

inline HarnessOptions cheatBuild(bool editor = false) {
  HarnessOptions o;
  o.build.cheat = true;
  o.build.editor = editor;
  return o;
}

class CheaterTest : public ::testing::Test {
 protected:
  explicit CheaterTest(HarnessOptions o = cheatBuild()) : h(std::move(o)) {}

  void inMenu() {
    h.game.launch();
    h.tick(0.5);
  }
  void inChapter() {
    h.startLevel("level1");
    h.tick(2);
  }
  void toggle() {
    h.pf.clock.dispatch([&] { h.pf.bus.send(pf::msg::kCheatPanelToggle); });
  }
  void key(double code) {
    h.pf.clock.dispatch([&] {
      h.pf.bus.send(pf::msg::kCheatPanelKey, rt::newTable({{"key", code}}));
    });
  }
  void click(const std::string& object) { ASSERT_TRUE(h.hp.pointer().click(object)) << object; }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  std::string text(const std::string& name) { return h.props(name).text; }
  bool exists(const std::string& name) { return h.pf.scene.exists(name); }
  rt::TablePtr panel() { return h.rt.module("cheater"); }
  rt::TablePtr track() {
    auto record = h.pf.profiles.record();
    return rt::getPath(rt::Value(record), {"progress", record->get("currentprogress")}).table();
  }
  double done(const std::string& event) { return track()->get(event).get("done").num(-1); }

  Harness h;
};

}  // namespace qv::test
