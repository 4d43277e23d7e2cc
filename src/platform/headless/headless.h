// The headless platform: every service of platform.h, in memory, under a simulated clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/clock.h"
#include "platform/headless/services.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace qv::pf::headless {

class HeadlessClock;
class HeadlessScene;
class HeadlessAnimator;
class HeadlessTimers;
class HeadlessBus;
class HeadlessPointer;
class HeadlessTransporter;
class HeadlessSound;
class HeadlessVideo;
class HeadlessStrings;
class HeadlessProfiles;
class HeadlessDisplay;
class HeadlessBuild;
class HeadlessCursors;
class HeadlessCache;
class HeadlessMobile;
class HeadlessAppControl;
class HeadlessTestAutomation;
class HeadlessDebugLog;
class HeadlessLevel;
class HeadlessGuideReader;
class HeadlessResources;
class HeadlessScreenshots;

struct Options {
  // Folder that holds assets/ (the layout stand-ins and string tables).
  std::string assets_root = QV_ASSETS_DIR;
  // Where profiles and settings live; "" keeps everything in memory (tests).
  std::string data_dir;
  BuildInfo build;
  DisplayInfo display;
  bool sound_device = true;
  // The phone or tablet's own answers (mobile platforms only ask them).
  DeviceOptions device;
  // Debug log lines are echoed here as they are written (the console prints them).
  std::function<void(const std::string&)> echo;
};

class HeadlessPlatform {
 public:
  HeadlessPlatform(rt::Runtime& rt, Options opts);
  ~HeadlessPlatform();
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform& platform() { return *platform_; }
  const Options& options() const { return opts_; }
  rt::Runtime& runtime() { return rt_; }

  HeadlessClock& clock() { return *clock_; }
  HeadlessScene& scene() { return *scene_; }
  HeadlessAnimator& anim() { return *anim_; }
  HeadlessTimers& timers() { return *timers_; }
  HeadlessBus& bus() { return *bus_; }
  HeadlessPointer& pointer() { return *pointer_; }
  HeadlessTransporter& transporter() { return *transporter_; }
  HeadlessSound& sound() { return *sound_; }
  HeadlessVideo& video() { return *video_; }
  HeadlessStrings& strings() { return *strings_; }
  HeadlessProfiles& profiles() { return *profiles_; }
  HeadlessDisplay& display() { return *display_; }
  HeadlessBuild& build() { return *build_; }
  HeadlessCursors& cursors() { return *cursors_; }
  HeadlessCache& cache() { return *cache_; }
  HeadlessMobile& mobile() { return *mobile_; }
  HeadlessAppControl& app() { return *app_; }
  HeadlessTestAutomation& test() { return *test_; }
  HeadlessDebugLog& log() { return *log_; }
  HeadlessLevel& level() { return *level_; }
  HeadlessGuideReader& guide() { return *guide_; }
  HeadlessResources& resources() { return *resources_; }
  HeadlessScreenshots& screenshots() { return *screenshots_; }

  // Advances the simulated clock (shorthand for clock().advance()).
  void advance(double seconds);
  // Everything under way that will end by itself, in a fixed order: tracks and sequences,
  // countdowns, videos, flights, then scheduled calls.
  std::vector<PendingWork> pendingWork() const;

 private:
  rt::Runtime& rt_;
  Options opts_;
  std::unique_ptr<HeadlessDebugLog> log_;
  std::unique_ptr<HeadlessClock> clock_;
  std::unique_ptr<HeadlessStrings> strings_;
  std::unique_ptr<HeadlessScene> scene_;
  std::unique_ptr<HeadlessAnimator> anim_;
  std::unique_ptr<HeadlessTimers> timers_;
  std::unique_ptr<HeadlessBus> bus_;
  std::unique_ptr<HeadlessPointer> pointer_;
  std::unique_ptr<HeadlessTransporter> transporter_;
  std::unique_ptr<HeadlessSound> sound_;
  std::unique_ptr<HeadlessVideo> video_;
  std::unique_ptr<HeadlessProfiles> profiles_;
  std::unique_ptr<HeadlessDisplay> display_;
  std::unique_ptr<HeadlessBuild> build_;
  std::unique_ptr<HeadlessCursors> cursors_;
  std::unique_ptr<HeadlessCache> cache_;
  std::unique_ptr<HeadlessMobile> mobile_;
  std::unique_ptr<HeadlessAppControl> app_;
  std::unique_ptr<HeadlessTestAutomation> test_;
  std::unique_ptr<HeadlessLevel> level_;
  std::unique_ptr<HeadlessGuideReader> guide_;
  std::unique_ptr<HeadlessResources> resources_;
  std::unique_ptr<HeadlessScreenshots> screenshots_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace qv::pf::headless
