// The whole game launched without a menu level, with the window widget added as a level adds
// it, so system dialogs open in their real windows over the real window stack.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "support/harness.h"

namespace qv::test {

// Stores under `op` of `table` a function that writes "<name> <arguments>" into `calls`.
inline void recordCalls(std::vector<std::string>& calls, const rt::TablePtr& table,
                        const std::string& op, const std::string& name) {
  table->set(op, rt::fn(name, [&calls, name](const rt::Args& a) {
               std::string line = name;
               for (const auto& v : a) line += " " + v.toString();
               calls.push_back(line);
               return rt::Value();
             }));
}

class DialogGame {
 public:
  explicit DialogGame(HarnessOptions o = {}) : h(std::move(o)) {
    // A phone played on before keeps its consent: the intro's consent dialog stays away from
    // the dialogs under test.
    h.pf.mobile.setAnswer("consent_given", true);
    h.game.launch();
    run("interface.WidgetAdd(InterfaceWidget_Window)");
  }

  Harness h;

  // A new profile made current with fresh defaults, as the add-profile dialog makes one.
  void makeProfile(const std::string& name = "tester") {
    h.pf.profiles.add(name);
    h.run("common.ProfileSetIos('" + name + "', true)");
  }
  rt::Value run(const std::string& code) { return h.run(code); }
  void tick(double seconds) { h.tick(seconds); }
  // Opens a system dialog and lets its window fly in, so that it takes input.
  void show(const std::string& dialog, const std::string& param = "") {
    run("common.DialogWindowShow('" + dialog + "'" + (param.empty() ? "" : ",'" + param + "'") +
        ")");
    tick(0.31);
  }
  // Calls an operation of the dialog table (or of one of its records) as one platform callback.
  rt::Value dialogOp(const std::vector<std::string>& path, const rt::Args& args = {}) {
    rt::Value out;
    h.hp.clock().dispatch([&] {
      rt::Value f = h.rt.global("common").get("dialog");
      for (const auto& key : path) f = f.get(key);
      out = f.call(args);
    });
    return out;
  }
  // A press and a release at the object's centre, through hit testing.
  void click(const std::string& object) {
    const auto c = h.hp.pointer().centreOf(object);
    ASSERT_TRUE(c.has_value()) << object;
    h.hp.pointer().press(c->x, c->y);
    h.hp.pointer().release();
  }
  // The windows on the stack, the bottom one first.
  std::vector<std::string> windows() {
    std::vector<std::string> out;
    if (auto list = run("int_window.GetWindows()").table())
      for (const auto& w : list->list()) out.push_back(w.toString());
    return out;
  }
  bool dialogOpen() {
    return rt::getPath(h.rt.global("common_impl"), {"dialog", "is_open"}).truthy();
  }
  rt::TablePtr dialog(const std::string& name) {
    return rt::getPath(h.rt.global("common"), {"dialog", name}).table();
  }
  // The sounds played since `from` (an index into the sound player's record), as paths.
  std::vector<std::string> soundsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& all = h.pf.sound.history();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].op == "play") out.push_back(all[i].path);
    return out;
  }
};

}  // namespace qv::test
