// The headless sound player: nothing is heard; every request is recorded with the simulated
// time so tests can assert what played when.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/media.h"

namespace qv::pf::headless {

class HeadlessSound : public pf::SoundPlayer {
 public:
  // Without a device every request is still recorded, but nothing counts as playing.
  HeadlessSound(HeadlessClock& clock, bool deviceAvailable);

  // A played sound, looping or not, counts as playing until it is stopped.
  void play(const std::string& channel, const std::string& path, bool loop, double fadeIn) override;
  void stop(const std::string& channel, const std::string& path, double fadeOut) override;
  void stopChannel(const std::string& channel, double fadeOut) override;
  void pauseAll() override;
  void resumeAll() override;
  bool paused() const override { return paused_; }
  void setVolume(const std::string& channel, double v) override;
  double volume(const std::string& channel) const override;
  bool isPlaying(const std::string& channel, const std::string& path) const override;
  std::vector<std::string> playing(const std::string& channel) const override;
  bool deviceAvailable() const override { return device_; }
  const std::vector<pf::SoundEvent>& history() const override { return history_; }

  void setDeviceAvailable(bool on) { device_ = on; }

 private:
  void record(std::string op, std::string channel = "", std::string path = "", bool loop = false,
              double fade = 0, double volume = 1);

  HeadlessClock& clock_;
  bool device_;
  bool paused_ = false;
  std::map<std::string, std::vector<std::string>> playing_;
  std::map<std::string, double> volumes_;
  std::vector<pf::SoundEvent> history_;
};

}  // namespace qv::pf::headless
