// Display settings and build queries, as set from the command line or a test.
#pragma once

#include <functional>

#include "platform/config.h"
#include "platform/types.h"

namespace qv::pf::headless {

class HeadlessDisplay : public pf::Display {
 public:
  explicit HeadlessDisplay(pf::DisplayInfo info) : info_(info) {}

  pf::DisplayInfo& info() override { return info_; }
  double appWidth() const override;
  double appHeight() const override { return kFieldHeight; }
  bool canToggleFullScreen() const override { return canToggle_; }
  // While switching is refused nothing changes and the notification says neither switched.
  void setFullScreen(bool on) override;
  void setWideScreen(bool on) override;

  void setCanToggleFullScreen(bool can) { canToggle_ = can; }
  // The display-mode notification {togglefullscreen, togglewidescreen}: what switched.
  void setNotify(std::function<void(bool full, bool wide)> notify) { notify_ = std::move(notify); }

 private:
  void toggled(bool full, bool wide) {
    if (notify_) notify_(full, wide);
  }

  pf::DisplayInfo info_;
  bool canToggle_ = true;
  std::function<void(bool, bool)> notify_;
};

class HeadlessBuild : public pf::Build {
 public:
  explicit HeadlessBuild(pf::BuildInfo info) : info_(std::move(info)) {}
  const pf::BuildInfo& info() const override { return info_; }
  pf::BuildInfo& edit() override { return info_; }

 private:
  pf::BuildInfo info_;
};

}  // namespace qv::pf::headless
