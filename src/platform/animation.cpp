/*
 * Looks channels up by name or number and names them back, with one table serving both name
 * directions.
 */
#include "platform/animation.h"

#include <iterator>

namespace qv::pf {

namespace {
struct ChannelName {
  Channel channel;
  const char* name;
};
constexpr ChannelName kChannels[] = {
    {Channel::Opacity, "opacity"},
    {Channel::X, "x"},
    {Channel::Y, "y"},
    {Channel::Position, "position"},
    {Channel::Depth, "depth"},
    {Channel::Scale, "scale"},
    {Channel::ScaleX, "scale_x"},
    {Channel::ScaleY, "scale_y"},
    {Channel::Angle, "angle"},
    {Channel::Color, "tint"},
    {Channel::Clip, "clip"},
    {Channel::FontColor, "font_color"},
};
}  // namespace

std::optional<Channel> channelByName(std::string_view name) {
  for (const auto& c : kChannels)
    if (name == c.name) return c.channel;
  return std::nullopt;
}

std::optional<Channel> channelByNumber(int number) {
  // The list guards the cast: 100 is refused although Depth has that value, and so is a gap such
  // as 2.
  switch (number) {
    case 0:
    case 1:
    case 3:
    case 6:
    case 8:
    case 12:
      return static_cast<Channel>(number);
    default:
      return std::nullopt;
  }
}

// Answers "?" rather than null for a value outside the table, so callers can append it to text.
const char* channelName(Channel c) {
  for (const auto& e : kChannels)
    if (e.channel == c) return e.name;
  return "?";
}

}  // namespace qv::pf
