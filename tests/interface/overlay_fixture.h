// The widget fixture with what the dialogue, caption and overlay widgets talk to besides the
// interface: a stand-in port table (portable everywhere, its popup hiding recorded), a stand-in
// `common_impl` (hint places and the tutorial chain's page), and recorders for interface events
// and analytics.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "interface/dialogs_fixture.h"
#include "platform/headless/animator.h"
#include "platform/headless/config.h"
#include "platform/headless/services.h"
#include "platform/headless/timers.h"
#include "platform/messages.h"

namespace qv::test {

class OverlayTest : public WidgetTest {
 protected:
  explicit OverlayTest(HarnessOptions o = {}) : WidgetTest(std::move(o)) {}

  void SetUp() override {
    WidgetTest::SetUp();
    port = rt::newTable();
    port->set("isPortable",
              rt::fn("port.isPortable", [](const rt::Args&) { return rt::Value(1); }));
    port->set("ShowPopUp", rt::fn("port.ShowPopUp", [this](const rt::Args&) {
                ++popupHidings;
                port->set("active_popup", true);
                return rt::Value();
              }));
    port->set("active_popup", false);
    h.rt.setGlobal("port", port);
    impl = rt::newTable();
    impl->set("HintShowPlace", rt::fn("common_impl.HintShowPlace", [this](const rt::Args& a) {
                hintPlaces.push_back(rt::arg(a, 0).toString());
                return rt::Value();
              }));
    impl->set("tutorial", rt::newTable({{"current", ""}}));
    h.rt.setGlobal("common_impl", impl);
  }

  // Every `message` sent from now on, with the value of its parameter `field`.
  std::vector<std::string>& record(const std::string& message, const std::string& field) {
    auto& out = sent[message];
    h.pf.bus.subscribe(message, rt::fn("test.record " + message, [&out, field](const rt::Args& a) {
                         out.push_back(rt::arg(a, 0).get(field).toString());
                         return rt::Value();
                       }));
    return out;
  }

  // A caller's function that counts its calls in `calls`.
  rt::Value counter(const std::string& name) {
    return rt::fn(name, [this, name](const rt::Args&) {
      ++calls[name];
      return rt::Value();
    });
  }

  // The analytics events sent so far: "11 <name>", "12 <name> <skip>".
  std::vector<std::string> analytics() const {
    std::vector<std::string> out;
    for (const auto& call : h.pf.mobile.history()) {
      if (call.op != "analytics") continue;
      const rt::Value params = rt::arg(call.args, 1);
      std::string line = rt::arg(call.args, 0).toString() + " " + params["name"].toString();
      if (!params["skip"].isNil()) line += " " + params["skip"].toString();
      out.push_back(line);
    }
    return out;
  }

  // Moves the pointer onto the centre of `obj`, or to `away` when no object is named.
  void pointTo(const std::string& obj, pf::Vec2 away = {5, 5}) {
    const auto c = obj.empty() ? std::optional<pf::Vec2>(away) : h.hp.pointer().centreOf(obj);
    ASSERT_TRUE(c.has_value()) << obj;
    dispatch([&] { h.hp.pointer().move(c->x, c->y); });
  }

  void wideScreen(double width) {
    auto& d = h.hp.display().info();
    d.wide_screen = width > 1024;
    d.screen_width = width;
    d.screen_height = 768;
    dispatch([&] { h.pf.bus.send(pf::msg::kScreenChanged); });
  }

  rt::TablePtr port, impl;
  int popupHidings = 0;
  std::vector<std::string> hintPlaces;
  std::map<std::string, std::vector<std::string>> sent;
  std::map<std::string, int> calls;
};

// A hidden-object scene on screen for the panels' front ends: `room.GetCurrent` answers
// `current`, `cmn.IsEventDone` says `won` of "win_test", and `common_impl.DialogHo_Show` writes
// into `journal`.
class HoSceneOverlayTest : public OverlayTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    OverlayTest::SetUp();
    auto room = rt::newTable();
    room->set("GetCurrent",
              rt::fn("room.GetCurrent", [this](const rt::Args&) { return rt::Value(current); }));
    h.rt.setGlobal("room", room);
    auto cmn = h.rt.module("cmn") ? h.rt.module("cmn") : h.rt.global("cmn").table();
    cmn->set("IsEventDone", rt::fn("cmn.IsEventDone", [this](const rt::Args& a) {
               return rt::Value(won && rt::arg(a, 0) == rt::Value("win_test"));
             }));
    impl->set("DialogHo_Show", rt::fn("common_impl.DialogHo_Show", [this](const rt::Args& a) {
                journal.push_back("DialogHo_Show " + rt::arg(a, 0).toString());
                return rt::Value();
              }));
  }
  Lines take() { return std::exchange(journal, {}); }

  std::string current = "ho_test";
  bool won = false;
  Lines journal;
};

}  // namespace qv::test
