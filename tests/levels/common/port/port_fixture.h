// A launched game (the framework started without a level module, as a build without the menu
// level does), so `port` and `common_impl` are as every framework start leaves them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/animator.h"
#include "platform/headless/bus.h"
#include "platform/headless/config.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/services.h"
#include "support/harness.h"

namespace qv::test {

inline HarnessOptions onPlatform(const std::string& platform) {
  HarnessOptions o;
  o.build.platform = platform;
  return o;
}

class PortTest : public ::testing::Test {
 protected:
  explicit PortTest(HarnessOptions o = {}) : h(std::move(o)) {}
  void SetUp() override { h.game.launch(); }

  rt::Value port(const std::string& fn, const rt::Args& args = {}) {
    return call("port", fn, args);
  }
  rt::Value call(const std::string& module, const std::string& fn, const rt::Args& args = {}) {
    rt::Value out;
    h.hp.clock().dispatch([&] { out = h.rt.require(module, fn, args); });
    return out;
  }
  rt::Value field(const std::string& name) { return h.rt.global("port").get(name); }

  // Makes `type` the current track of the record in memory with its chapter.
  void track(const std::string& type, const std::string& chapter) {
    auto record = h.pf.profiles.record();
    if (!record) {
      record = rt::newTable();
      h.pf.profiles.setRecord(record);
    }
    record->set("currentprogress", type);
    auto progress = rt::ensureTable(record, "progress");
    rt::ensureTable(rt::ensureTable(progress, type), "common")->set("chapter", chapter);
  }

  // A group with an area, under `parent`, that takes the pointer.
  void object(const std::string& name, const std::string& parent = pf::roots::kLevelHub) {
    scene().create(name, pf::ObjKind::Group, parent);
    scene().setProp(name, "hit", rt::newTable({{"x", 0}, {"y", 0}, {"w", 100}, {"h", 100}}));
  }

  pf::headless::HeadlessScene& scene() { return h.hp.scene(); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  bool blocking() { return props("obj_port_tap_down").input; }
  // Analytics sent so far, as (code, name).
  std::vector<std::pair<int, std::string>> analytics() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& c : h.hp.mobile().history())
      if (c.op == "analytics")
        out.emplace_back(static_cast<int>(rt::arg(c.args, 0).num()),
                         rt::arg(c.args, 1).get("name").toString());
    return out;
  }

  Harness h;
};

}  // namespace qv::test
