/*
 * Works out the field's width from the screen's shape and switches the display modes, reporting
 * each request through toggled, even one that changes nothing.
 */
#include "platform/headless/config.h"

#include <algorithm>

namespace qv::pf::headless {

namespace {
// The widest layouts are drawn for 1366 x 768.
constexpr double kMaxWideWidth = 1366;
}  // namespace

double HeadlessDisplay::appWidth() const {
  // Ruling out heights of 0 or less here keeps the division below defined.
  if (!info_.wide_screen || info_.screen_height <= 0) return kFieldWidth;
  const double aspectWidth = info_.screen_width / info_.screen_height * kFieldHeight;
  return std::clamp(aspectWidth, kFieldWidth, kMaxWideWidth);
}

void HeadlessDisplay::setFullScreen(bool on) {
  if (!canToggle_) return toggled(false, false);
  info_.full_screen = on;
  toggled(true, false);
}

void HeadlessDisplay::setWideScreen(bool on) {
  if (!canToggle_) return toggled(false, false);
  info_.wide_screen = on;
  toggled(false, true);
}

}  // namespace qv::pf::headless
