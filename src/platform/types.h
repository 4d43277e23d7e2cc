// Small value types shared by the platform services.
#pragma once

#include <string>

#include "runtime/value.h"

namespace qv::pf {

using rt::Value;

struct Vec2 {
  double x = 0;
  double y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  bool operator==(const Rect&) const = default;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct Color {
  double r = 1;
  double g = 1;
  double b = 1;
  bool operator==(const Color&) const = default;
};

// Work that will end by itself and fire something: a track or sequence, a countdown, a video, a
// flight, a scheduled call. Tests run the clock until none is left; loops never end and are
// marked so.
struct PendingWork {
  std::string kind;  // "track", "sequence", "timer", "video", "flight", "call"
  std::string name;  // the object ("" for a call)
  bool loop = false;
  bool operator==(const PendingWork&) const = default;
};

// A handler or end trigger: a function value or a code string; nil or "" means none.
using Handler = rt::Value;
inline bool isHandler(const Handler& h) {
  return h.isFunction() || (h.isString() && !h.str().empty());
}

// Names of the objects the platform itself provides.
namespace roots {
inline constexpr const char* kApp = "app_root";
inline constexpr const char* kLevel = "level_root";
inline constexpr const char* kLevelHub = "level_hub";
inline constexpr const char* kRoomsHub = "rooms_hub";
inline constexpr const char* kInterface = "interface_root";
inline constexpr const char* kInterfaceHub = "interface_origin";
inline constexpr const char* kTransporter = "transporter_layer";
}  // namespace roots

// The game field every position is given in.
inline constexpr double kFieldWidth = 1024;
inline constexpr double kFieldHeight = 768;

}  // namespace qv::pf
