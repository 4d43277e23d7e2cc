// The whole game launched on the headless platform, with the menu level's rooms as built, for
// the menu level's tests: editions and platforms per test, and recorders for what the rooms ask
// of modules outside the menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "support/harness.h"

namespace qv::test {

struct MenuSetup {
  bool collectors = false;
  bool survey = false;
  bool cheat = false;
  std::string platform = "pc";
  bool wide = false;
  std::string profile = "";  // "": no profile at all
};

inline HarnessOptions menuOptions(const MenuSetup& s) {
  HarnessOptions o;
  o.build.collectors = s.collectors;
  o.build.survey = s.survey;
  o.build.cheat = s.cheat;
  o.build.platform = s.platform;
  if (s.wide) {
    o.display.wide_screen = true;
    o.display.screen_width = 1366;
  }
  return o;
}

// The desktop intro from launch: 0.5 s out of black, the logo (0.8 + 1.5 + 0.8 s), the
// maker's video (8 s), the 0.8 s gap, the pre-intro (40 s), 0.6 s, then 1 s through black.
inline constexpr double kLogoVideoStart = 0.5 + 3.1;
inline constexpr double kIntroToMenu = kLogoVideoStart + 8 + 0.8 + 40 + 0.6 + 1.0;

class MenuGame {
 public:
  explicit MenuGame(MenuSetup s = {}) : h(menuOptions(s)) {
    if (!s.profile.empty()) {
      h.pf.profiles.add(s.profile);
      h.pf.profiles.select(s.profile);
    }
  }

  Harness h;
  std::vector<std::string> shown;  // "dialog param" of every DialogWindowShow

  void launch() { h.game.launch(); }
  rt::Value run(const std::string& code) { return h.run(code); }
  std::string room() { return run("room.GetCurrent()").toString(); }
  // Runs an operation of a system dialog's entry in `common.dialog` as one platform callback.
  rt::Value dialogOp(const std::string& dialog, const std::string& op, rt::Args args = {}) {
    rt::Value out;
    h.pf.clock.dispatch([&] {
      out = h.rt.runHandler(rt::getPath(h.rt.global("common"), {"dialog", dialog, op}), args);
    });
    return out;
  }
  // Records the system dialogs the rooms open instead of opening them.
  void recordDialogs() {
    auto common = h.rt.module("common");
    ASSERT_TRUE(common);
    common->set("DialogWindowShow", rt::fn("DialogWindowShow", [this](const rt::Args& a) {
                  shown.push_back(rt::arg(a, 0).toString() + " " + rt::arg(a, 1).toString());
                  return rt::Value();
                }));
  }
  // The main menu reached as after a chapter: no intro, no first-launch checks.
  void toMenuFromGame() {
    launch();
    run("common.LevelSwitch('menu','game')");
    h.tick(1.2);
  }
  bool played(const std::string& channel, const std::string& path, bool loop = false) const {
    for (const auto& e : h.pf.sound.history())
      if (e.op == "play" && e.channel == channel && e.path == path && e.loop == loop) return true;
    return false;
  }
  std::size_t plays(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& e : h.pf.sound.history()) n += e.op == "play" && e.path == path;
    return n;
  }
  std::vector<std::string> deviceOps() const {
    std::vector<std::string> ops;
    for (const auto& c : h.pf.mobile.history()) ops.push_back(c.op);
    return ops;
  }
};

}  // namespace qv::test
