// Key-framed property animation and frame sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace qv::pf {

// Channels by name; the numbered ones match the platform's channel numbers.
enum class Channel {
  X = 0,
  Y = 1,
  Position = 3,
  Scale = 6,
  Opacity = 8,
  Color = 12,
  Depth = 100,
  Angle,
  ScaleX,
  ScaleY,
  Clip,
  FontColor,
};
// "opacity", "x", "y", "position", "depth", "scale", "scale_x", "scale_y", "angle", "tint",
// "clip", "font_color"; numbers 0, 1, 3, 6, 8, 12.
std::optional<Channel> channelByName(std::string_view name);
std::optional<Channel> channelByNumber(int number);
const char* channelName(Channel c);

// Interpolation codes: 0 linear, 1 ease in, 2 ease out, 3 ease in and out; any other is linear.
struct Key {
  double time = 0;
  int interp = 0;
  std::vector<double> values;  // one to three (clip takes four)
};

class Animator {
 public:
  virtual ~Animator() = default;
  // Starts a track on the object's channel. A busy channel is taken over from this track's
  // first key, and the replaced track's end trigger never fires. False (nothing starts) when
  // the object is missing or the keys are empty.
  virtual bool animate(const std::string& obj, Channel ch, std::vector<Key> keys, bool loop,
                       Handler end) = 0;
  // Stops a track without firing its trigger.
  virtual void stop(const std::string& obj, Channel ch) = 0;
  virtual void stopAll(const std::string& obj) = 0;
  virtual bool running(const std::string& obj, Channel ch) const = 0;
  // Plays a named frame sequence once, then fires `end`. A new sequence replaces the old one
  // and silences its trigger. False when the object is missing.
  virtual bool playSequence(const std::string& obj, const std::string& sequence, Handler end) = 0;
  virtual void stopSequence(const std::string& obj) = 0;
  // Number of running tracks (for benchmarks and tests).
  virtual std::size_t trackCount() const = 0;
};

}  // namespace qv::pf
