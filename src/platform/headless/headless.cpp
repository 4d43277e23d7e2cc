/*
 * Builds the services, wires them to each other and to the runtime, and gathers them into one
 * Platform. Time enters through advance, which drives the clock; display mode switches and script
 * errors go out as messages on the bus. Services are handed ones made before them, so the order of
 * construction matters, and several links to later ones are set by pointer afterwards.
 */
#include "platform/headless/headless.h"

#include "platform/headless/animator.h"
#include "platform/headless/bus.h"
#include "platform/headless/clock.h"
#include "platform/headless/config.h"
#include "platform/headless/guide_reader.h"
#include "platform/headless/level.h"
#include "platform/headless/media.h"
#include "platform/headless/pointer.h"
#include "platform/headless/profiles.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/screenshots.h"
#include "platform/headless/services.h"
#include "platform/headless/strings.h"
#include "platform/headless/test_automation.h"
#include "platform/headless/timers.h"
#include "platform/headless/transporter.h"
#include "platform/headless/video.h"
#include "platform/messages.h"
#include "platform/notices.h"
#include "platform/settings.h"

namespace qv::pf::headless {

HeadlessPlatform::HeadlessPlatform(rt::Runtime& rt, Options opts)
    : rt_(rt), opts_(std::move(opts)) {
  log_ = std::make_unique<HeadlessDebugLog>(opts_.echo);
  clock_ = std::make_unique<HeadlessClock>(rt_);
  // The clock is made after the log, so the log can only be given it here.
  log_->setClock(clock_.get());
  strings_ = std::make_unique<HeadlessStrings>(opts_.assets_root, *log_);
  scene_ = std::make_unique<HeadlessScene>(*strings_, *log_);
  anim_ = std::make_unique<HeadlessAnimator>(*scene_, *clock_);
  timers_ = std::make_unique<HeadlessTimers>(*scene_, *clock_);
  bus_ = std::make_unique<HeadlessBus>(rt_);
  pointer_ = std::make_unique<HeadlessPointer>(*scene_, *clock_, rt_);
  transporter_ = std::make_unique<HeadlessTransporter>(*scene_, *clock_);
  sound_ = std::make_unique<HeadlessSound>(*clock_, opts_.sound_device);
  video_ = std::make_unique<HeadlessVideo>(*scene_, *clock_);
  profiles_ = std::make_unique<HeadlessProfiles>(opts_.data_dir, *log_);
  display_ = std::make_unique<HeadlessDisplay>(opts_.display);
  // What the player chose in an earlier run holds from the start; a wide screen asked for at
  // launch is a wide screen whatever was saved.
  applySettings(*profiles_->settings(), display_->info(), *sound_);
  // Only a launch option that is on overrides the saved settings; one that is off leaves them as
  // applied.
  if (opts_.display.wide_screen) display_->info().wide_screen = true;
  build_ = std::make_unique<HeadlessBuild>(opts_.build);
  cursors_ = std::make_unique<HeadlessCursors>();
  cache_ = std::make_unique<HeadlessCache>();
  mobile_ = std::make_unique<HeadlessMobile>(opts_.device, clock_.get(), profiles_.get());
  app_ = std::make_unique<HeadlessAppControl>(opts_.data_dir, opts_.assets_root);
  // Passed as a function, so pending work is gathered when the test service asks for it, not now.
  test_ = std::make_unique<HeadlessTestAutomation>(*clock_, *pointer_, *bus_, *build_,
                                                   [this] { return pendingWork(); });
  pointer_->setDisplay(display_.get());
  resources_ = std::make_unique<HeadlessResources>(opts_.assets_root, *log_);
  video_->setResources(resources_.get());
  sound_->setResources(resources_.get());
  anim_->setResources(resources_.get());
  // Set after the saved settings are applied, so restoring them sends no message through it. A
  // refused switch does send one, with both values false.
  display_->setNotify([this](bool full, bool wide) {
    bus_->send(msg::kToggleDisplay,
               rt::newTable({{"togglefullscreen", full}, {"togglewidescreen", wide}}));
  });
  transporter_->setPointer(pointer_.get());
  level_ =
      std::make_unique<HeadlessLevel>(rt_, *scene_, *clock_, *sound_, opts_.assets_root, *log_);
  guide_ = std::make_unique<HeadlessGuideReader>(opts_.assets_root, *log_);
  screenshots_ = std::make_unique<HeadlessScreenshots>(*scene_, *clock_, *bus_, *pointer_,
                                                       opts_.data_dir, *log_);
  // The services are matched by position, so their order here has to follow the one Platform
  // declares.
  platform_ = std::make_unique<Platform>(
      Platform{*scene_, *clock_,  *anim_,    *timers_,   *bus_,     *pointer_, *transporter_,
               *sound_, *video_,  *strings_, *profiles_, *display_, *build_,   *cursors_,
               *cache_, *mobile_, *app_,     *test_,     *log_,     *level_,   *guide_});
  // The runtime's own complaints (unknown code strings, missing modules) belong in the debug log.
  rt_.setLogger([this](const std::string& line) { log_->write(line); });
  // Errors raised inside game code reach the game as the platform's script-error notification;
  // with nobody listening (before the first start) they go to the log directly.
  rt_.setErrorHandler([this](const std::string& what) {
    if (bus_->subscriberCount(msg::kScriptError) == 0) {
      log_->write("script error: " + what);
      test_->notice({.line = "script error: " + what});
      return;
    }
    // With a listener, this handler writes no log line of its own; the text goes out as the error
    // field of the message.
    bus_->send(msg::kScriptError, rt::newTable({{"error", what}}));
  });
}

HeadlessPlatform::~HeadlessPlatform() {
  // The logger captures this and writes to log_, while the runtime is only referenced and is not
  // destroyed along with the platform, so the logger is detached before log_ goes.
  rt_.setLogger(nullptr);
}

// Each service appends to the same list, so the order of the calls is the order of the result. The
// sound service is not asked, so sound counts only as far as it has work posted on the clock.
std::vector<PendingWork> HeadlessPlatform::pendingWork() const {
  std::vector<PendingWork> out;
  anim_->listPending(out);
  timers_->listPending(out);
  video_->listPending(out);
  transporter_->listPending(out);
  clock_->listPending(out);
  return out;
}

void HeadlessPlatform::advance(double seconds) {
  clock_->advance(seconds);
}

}  // namespace qv::pf::headless
