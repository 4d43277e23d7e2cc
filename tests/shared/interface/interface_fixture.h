// A game with the interface module loaded and initialised, and stand-in widget modules that
// record how the registry drives them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/headless/scene_store.h"
#include "shared/interface/mod_interface.h"
#include "support/harness.h"

namespace qv::test {

struct StubRecord {
  std::map<std::string, int> builds;                     // module -> loads
  std::vector<std::pair<std::string, rt::Value>> inits;  // module, depth given to Init
  std::vector<std::string> calls;                        // "module.Op"
};

class InterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { startLevel(); }

  // What the framework start does with the module at every level start.
  void startLevel() {
    h.hp.clock().dispatch([&] {
      ASSERT_TRUE(h.pf.level.loadModule(kInterfacePath));
      h.rt.require("interface", "Init");
    });
  }

  rt::Value call(const std::string& fn, const rt::Args& args = {}) {
    rt::Value out;
    h.hp.clock().dispatch([&] { out = h.rt.require("interface", fn, args); });
    return out;
  }

  // A front end at `path` whose layout gives it a root named like the module; `extra` adds
  // operations.
  void stub(const std::string& module, const std::string& path = "",
            std::function<void(rt::Table&)> extra = {}) {
    h.module(path.empty() ? "assets/shared/interface/" + module : path, module,
             [this, module, extra](rt::Table& t) {
               ++rec.builds[module];
               if (!scene().exists(module)) scene().create(module, pf::ObjKind::Group, "");
               t.set("Init", rt::fn(module + ".Init", [this, module](const rt::Args& a) {
                       rec.inits.emplace_back(module, rt::arg(a, 0));
                       return rt::Value();
                     }));
               for (const char* op : {"Destroy", "Hide", "SkipClick"})
                 t.set(op, rt::fn(module + "." + op, [this, module, op](const rt::Args&) {
                         rec.calls.push_back(module + "." + op);
                         return rt::Value();
                       }));
               if (extra) extra(t);
             });
  }

  // An implementation whose Init publishes the constants the registry reads.
  void stubImpl(const std::string& path, const std::string& name, rt::Value direction,
                rt::Value position) {
    h.module(path, name, [this, name, direction, position](rt::Table& t) {
      if (!scene().exists(name)) scene().create(name, pf::ObjKind::Group, "");
      rt::Table* self = &t;  // the closures live in this very table
      t.set("Init",
            rt::fn(name + ".Init", [this, self, name, direction, position](const rt::Args&) {
              rec.calls.push_back(name + ".Init");
              self->set("DIRECTION", direction);
              self->set("POSITION", position);
              return rt::Value();
            }));
      t.set("WideScreenUpdate", rt::fn(name + ".WideScreenUpdate", [this, name](const rt::Args&) {
              rec.calls.push_back(name + ".WideScreenUpdate");
              return rt::Value();
            }));
    });
  }

  pf::headless::HeadlessScene& scene() { return h.hp.scene(); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }

  Harness h;
  StubRecord rec;
};

}  // namespace qv::test
