#include "platform/headless/level.h"

#include "platform/headless/layout.h"

namespace qv::pf::headless {

HeadlessLevel::HeadlessLevel(rt::Runtime& rt, HeadlessScene& scene, HeadlessClock& clock,
                             HeadlessSound& sound, std::string assets_root, pf::DebugLog& log)
    : rt_(rt),
      scene_(scene),
      clock_(clock),
      sound_(sound),
      assetsRoot_(std::move(assets_root)),
      log_(log) {}

bool HeadlessLevel::loadModule(const std::string& assetPath) {
  if (!rt_.load(assetPath)) return false;
  loadStandIn(assetPath);
  return true;
}

void HeadlessLevel::loadStandIn(const std::string& assetPath) {
  loadLayoutIfAny(scene_, assetsRoot_ + "/" + assetPath + ".json", log_);
}

void HeadlessLevel::levelSwitch(const std::string& levelFile, const std::string& startCommand,
                                int flag) {
  log_.write("[debug] level switch to '" + levelFile + "' (flag " + std::to_string(flag) +
             ") after this callback");
  // The loading query answers yes from the switch request on, not only once the switch runs.
  loading_ = true;
  clock_.defer([this, levelFile, startCommand] {
    ++switches_;
    lastLevel_ = levelFile;
    loading_ = true;
    teardown();
    // The level file is reloaded, its objects with it; its script state stays as it is.
    loadStandIn(levelFile);
    clock_.dispatch([&] { rt_.runCode(startCommand); });
    loading_ = false;
  });
}

void HeadlessLevel::teardown() {
  // Deleting the objects also ends their tracks, timers, videos and flights (the services
  // listen for deletions); script state and bus subscriptions are not the scene's and stay.
  auto empty = [this](const char* hub) {
    for (const auto& c : scene_.children(hub)) scene_.remove(c);
  };
  for (const auto& c : scene_.children(roots::kLevel))
    if (c != roots::kLevelHub) scene_.remove(c);
  empty(roots::kLevelHub);
  empty(roots::kRoomsHub);
  empty(roots::kInterfaceHub);
  // Objects the level detached (closed zones, their dim) belong to the level too; left behind,
  // they would clash with the next load of the same layouts.
  for (const auto& name : scene_.detachedRoots()) scene_.remove(name);
  scene_.forgetRemoved();
  // The game's audio bookkeeping is the level's and starts again empty, so nothing after this
  // could stop what the old level left playing.
  sound_.stopTracks();
}

}  // namespace qv::pf::headless
