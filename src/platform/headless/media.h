// The headless sound player: nothing is heard; every request is recorded with the simulated
// time so tests can assert what played when (the whole record unless told to keep a window).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/headless/record.h"
#include "platform/headless/resources.h"
#include "platform/media.h"

namespace qv::pf::headless {

class HeadlessSound : public pf::SoundPlayer {
 public:
  // Without a device every request is still recorded, but nothing counts as playing.
  HeadlessSound(HeadlessClock& clock, bool deviceAvailable);

  // A voice line with no loop plays for its resource's stand-in length, else 1 s, as a video
  // does; a loop, music or ambience counts as playing until it is stopped; an effect that does
  // not loop has no length here, so it plays only in the step it starts in.
  static constexpr double kVoiceLength = 1.0;
  void setResources(HeadlessResources* resources) { resources_ = resources; }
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
  const std::vector<pf::SoundEvent>& history() const override { return history_.entries(); }
  // Off, history() holds only the latest requests.
  void keepWholeRecord(bool on) { history_.keepWhole(on); }

  void setDeviceAvailable(bool on) { device_ = on; }
  // Cuts every channel that holds a loop or a track (all but the effects), without a fade: what
  // a level leaves behind must not play on into the next one.
  void stopTracks();

 private:
  struct Playing {
    std::string path;
    // Effects without a loop end with the step they start in.
    bool brief = false;
    HeadlessClock::Micros start = 0;
    // A voice line ends this long after its start; 0: it plays until stopped.
    HeadlessClock::Micros length = 0;
  };
  bool live(const Playing& p) const {
    const auto now = clock_.nowMicros();
    if (p.brief) return p.start == now;
    return p.length == 0 || now < p.start + p.length;
  }

  void record(std::string op, std::string channel = "", std::string path = "", bool loop = false,
              double fade = 0, double volume = 1);

  HeadlessClock& clock_;
  HeadlessResources* resources_ = nullptr;
  bool device_;
  bool paused_ = false;
  std::map<std::string, std::vector<Playing>> playing_;
  std::map<std::string, double> volumes_;
  Record<pf::SoundEvent> history_;
};

}  // namespace qv::pf::headless
