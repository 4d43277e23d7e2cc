// Display settings and build queries, as set from the command line or a test.
#pragma once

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
  void setFullScreen(bool on) override { info_.full_screen = on; }

  void setCanToggleFullScreen(bool can) { canToggle_ = can; }

 private:
  pf::DisplayInfo info_;
  bool canToggle_ = true;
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
