// Module loading with layout stand-ins, the deferred level switch and the level freeze.
#pragma once

#include <string>

#include "platform/headless/clock.h"
#include "platform/headless/media.h"
#include "platform/headless/scene_store.h"
#include "platform/services.h"
#include "runtime/runtime.h"

namespace qv::pf::headless {

class HeadlessLevel : public pf::LevelControl {
 public:
  HeadlessLevel(rt::Runtime& rt, HeadlessScene& scene, HeadlessClock& clock, HeadlessSound& sound,
                std::string assets_root, pf::DebugLog& log);

  // Runs the module, then builds its layout stand-in `<assets_root>/<path>.json` when there is
  // one (a module without a stand-in is fine).
  bool loadModule(const std::string& assetPath) override;
  // When it runs (after the current callback): loading goes on; everything under level_root is
  // deleted except level_hub, which is emptied; rooms_hub and interface_origin are emptied; every
  // music, ambience, voice and streamed track is cut (effects already fired may end); the
  // level file's stand-in is built again; then the start command runs as one callback, and
  // loading goes off when it has returned.
  void levelSwitch(const std::string& levelFile, const std::string& startCommand,
                   int flag) override;
  void freeze() override { scene_.setLevelFrozen(true); }
  void unfreeze() override { scene_.setLevelFrozen(false); }
  bool frozen() const override { return scene_.levelFrozen(); }
  bool loading() const override { return loading_; }
  void setLoading(bool on) override { loading_ = on; }
  int switchCount() const override { return switches_; }
  // The level file of the last switch.
  const std::string& lastLevel() const { return lastLevel_; }

 private:
  void teardown();
  // Builds `<assets_root>/<path>.json` when there is one.
  void loadStandIn(const std::string& assetPath);

  rt::Runtime& rt_;
  HeadlessScene& scene_;
  HeadlessClock& clock_;
  HeadlessSound& sound_;
  std::string assetsRoot_;
  pf::DebugLog& log_;
  bool loading_ = false;
  int switches_ = 0;
  std::string lastLevel_;
};

}  // namespace qv::pf::headless
