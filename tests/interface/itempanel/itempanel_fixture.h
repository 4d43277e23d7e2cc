// What both item panel front ends are tested against: a hidden-object scene "ho_test" on screen
// (or whatever room `current` names) whose win `won` says, its items group "obj_test_items", a
// recording `common_impl.DialogHo_Show`, and a journal of the completion, no-objects and hint
// messages the panel sends.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "interface/overlay_fixture.h"
#include "runtime/random.h"

namespace qv::test {

inline constexpr const char* kItems = "obj_test_items";

inline std::string picture(int k) {
  return "itm_test_i" + std::to_string(k);
}
inline std::string object(int k) {
  return "obj_test_i" + std::to_string(k);
}

class ItempanelFixture : public HoSceneOverlayTest {
 protected:
  void SetUp() override {
    HoSceneOverlayTest::SetUp();
    scriptRandom();
    h.pf.bus.subscribe("Event_DialogHo_Show", rt::fn("completion", [this](const rt::Args&) {
                         journal.push_back("Event_DialogHo_Show" + onCompletion());
                         return rt::Value();
                       }));
    h.pf.bus.subscribe("Event_HoHint_NoObjects", rt::fn("no objects", [this](const rt::Args&) {
                         journal.push_back("Event_HoHint_NoObjects");
                         return rt::Value();
                       }));
    h.pf.bus.subscribe("Command_Effect_ShowHoHint", rt::fn("hint", [this](const rt::Args& a) {
                         std::string s = "hint";
                         for (const auto& e : rt::arg(a, 0).get("hint").table()->list())
                           s += " " + e.get("obj_name").str();
                         journal.push_back(s);
                         return rt::Value();
                       }));
  }

  // A fresh script of random draws.
  void scriptRandom() {
    random = std::make_shared<rt::ScriptedRandom>();
    h.rt.setRandom(random);
  }
  // What the journal notes besides the completion message.
  virtual std::string onCompletion() { return ""; }
  void sendKey(double key) {
    dispatch([&] { h.pf.bus.send(pf::msg::kCheatKey, rt::newTable({{"key", key}})); });
  }
  std::shared_ptr<rt::ScriptedRandom> random;
};

}  // namespace qv::test
