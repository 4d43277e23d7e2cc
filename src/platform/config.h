// Display settings, screen metrics and build queries. All set from the command line or a test.
#pragma once

#include <map>
#include <string>

#include "runtime/value.h"

namespace qv::pf {

struct BuildInfo {
  std::string platform = "pc";  // "pc", "ios", "android"
  // Phones and tablets: the touch adaptations, analytics and texture unloading apply there.
  bool mobile() const { return platform == "ios" || platform == "android"; }
  bool tablet = false;
  bool collectors = false;
  bool survey = false;
  bool cheat = false;
  bool editor = false;
  std::string project_version = "1.0.0";
  std::string platform_version = "headless";
  // Configuration values by key (visible inventory slots, hint and skip recharge times per
  // game mode, test-bot settings).
  std::map<std::string, rt::Value> config{{kInventorySlots, rt::Value(7)}};
  // The inventory bar's visible slots; its looks lay out seven.
  static constexpr const char* kInventorySlots = "inventory_visible_slots";
};

struct DisplayInfo {
  bool full_screen = false;
  bool forced_full_screen = false;
  bool wide_screen = false;
  bool system_cursor = false;
  bool performance_mode = false;
  double gamma = 1;
  double screen_width = 1024;
  double screen_height = 768;
  double fps = 60;
};

class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayInfo& info() = 0;
  // 1024, or wider on a wide screen (the layouts reach 1366).
  virtual double appWidth() const = 0;
  virtual double appHeight() const = 0;
  // Can the display mode be switched right now.
  virtual bool canToggleFullScreen() const = 0;
  // Switch the display mode. The platform reports every switch, and every switch it cannot
  // make, with its display-mode notification while the call runs; read the settings back for
  // the state in force.
  virtual void setFullScreen(bool on) = 0;
  virtual void setWideScreen(bool on) = 0;
};

class Build {
 public:
  virtual ~Build() = default;
  virtual const BuildInfo& info() const = 0;
  virtual BuildInfo& edit() = 0;
  rt::Value config(const std::string& key) const {
    auto it = info().config.find(key);
    return it == info().config.end() ? rt::Value() : it->second;
  }
  // The value as text, as a launch option gives it: "" when unset.
  std::string configText(const std::string& key) const {
    const rt::Value v = config(key);
    return v.isNil() ? std::string() : v.toString();
  }
};

}  // namespace qv::pf
