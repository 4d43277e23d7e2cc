// Sound and video players. Both record what they were asked so tests can assert it.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace qv::pf {

// Channels: "snd", "env", "mus", "vid_mus", "voc" and "stream" (the streamed track).
struct SoundEvent {
  double time = 0;
  std::string op;  // "play", "stop", "pause", "resume", "volume"
  std::string channel;
  std::string path;
  bool loop = false;
  double fade = 0;
  double volume = 1;
  bool operator==(const SoundEvent&) const = default;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play(const std::string& channel, const std::string& path, bool loop,
                    double fadeIn) = 0;
  virtual void stop(const std::string& channel, const std::string& path, double fadeOut) = 0;
  virtual void stopChannel(const std::string& channel, double fadeOut) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual bool paused() const = 0;
  virtual void setVolume(const std::string& channel, double v) = 0;
  virtual double volume(const std::string& channel) const = 0;
  virtual bool isPlaying(const std::string& channel, const std::string& path) const = 0;
  // Paths playing on the channel, in start order.
  virtual std::vector<std::string> playing(const std::string& channel) const = 0;
  virtual bool deviceAvailable() const = 0;
  virtual const std::vector<SoundEvent>& history() const = 0;
};

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  // Plays the video object's resource; `end` fires after its length. False when missing.
  virtual bool play(const std::string& obj, Handler end) = 0;
  virtual void stop(const std::string& obj) = 0;
  // Ends a playing video at once as its last frame would: the end trigger fires after the
  // current callback, even when the object is off the drawn tree. Nothing for a video that
  // does not play.
  virtual void finish(const std::string& obj) = 0;
  virtual void pause(const std::string& obj) = 0;
  virtual void resume(const std::string& obj) = 0;
  virtual void seekFrame(const std::string& obj, int frame) = 0;
  virtual bool playing(const std::string& obj) const = 0;
  virtual std::vector<std::string> history() const = 0;  // "play rm_x_vid", "stop rm_x_vid" ...
};

}  // namespace qv::pf
