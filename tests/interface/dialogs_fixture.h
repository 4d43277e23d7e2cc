// A level with the interface started and one widget added, on the simulated clock, with a
// stand-in `cmn` whose effect sounds are recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/interface/mod_interface.h"
#include "support/harness.h"

namespace qv::test {

inline HarnessOptions onPlatform(const std::string& platform, bool editor = false) {
  HarnessOptions o;
  o.build.platform = platform;
  o.build.editor = editor;
  return o;
}

class WidgetTest : public ::testing::Test {
 protected:
  explicit WidgetTest(HarnessOptions o = {}) : h(std::move(o)) {}

  void SetUp() override {
    auto cmn = rt::newTable();
    cmn->set("PlayAudio", rt::fn("cmn.PlayAudio", [this](const rt::Args& a) {
               sounds.push_back(rt::arg(a, 0).toString() + " " + rt::arg(a, 1).toString());
               return rt::Value();
             }));
    h.rt.setGlobal("cmn", cmn);
    for (const char* c : {"CURSOR_DEFAULT", "CURSOR_HAND", "CURSOR_DOWN"})
      h.rt.defineConstant(c, h.pf.cursors.load(std::string("assets/cursors/") + c, 2));
    startLevel();
  }

  // What the framework start does with the interface at every level start.
  void startLevel() {
    dispatch([&] {
      ASSERT_TRUE(h.pf.level.loadModule(kInterfacePath));
      h.rt.require("interface", "Init");
    });
  }

  void dispatch(const std::function<void()>& f) { h.hp.clock().dispatch(f); }

  // One platform callback calling `module.fn(args)`.
  rt::Value call(const std::string& module, const std::string& fn, const rt::Args& args = {}) {
    rt::Value out;
    dispatch([&] { out = h.rt.require(module, fn, args); });
    return out;
  }
  void add(const char* identifier, rt::Value depth = {}) {
    call("interface", "WidgetAdd", {identifier, std::move(depth)});
  }

  void tick(double s) { h.tick(s); }
  pf::headless::HeadlessScene& scene() { return h.hp.scene(); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  // A press and a release at the centre of the object (whatever is on top there takes them).
  void click(const std::string& name) {
    const auto c = h.hp.pointer().centreOf(name);
    ASSERT_TRUE(c.has_value()) << name;
    h.hp.pointer().press(c->x, c->y);
    h.hp.pointer().release();
  }
  // The object that a press at the centre of `name` would reach.
  std::string hitAt(const std::string& name) {
    const auto c = h.hp.pointer().centreOf(name);
    return c ? h.hp.pointer().objectAt(c->x, c->y) : "";
  }
  rt::Value shownTop() { return call("interface", "GetIntShown"); }
  std::string cursorPath() { return h.pf.cursors.path(h.pf.cursors.current()); }

  Harness h;
  std::vector<std::string> sounds;
};

}  // namespace qv::test
