// Plane geometry shared by the pointer and the transporter.
#pragma once

#include <optional>
#include <string>

#include "platform/headless/scene_store.h"

namespace qv::pf::headless::geom {

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double k) {
  return {a.x * k, a.y * k};
}
inline double cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// An object's own space as it lies in the game field: where its point (0, 0) lands and where
// its two unit axes point. Every transform of the scene is affine, so this is exact.
struct Frame {
  Vec2 o, u, v;

  static Frame of(const HeadlessScene& scene, const std::string& name) {
    if (const auto object = scene.ref(name)) return of(scene, object);
    // A missing object logs as pointIn does.
    const Vec2 o = scene.pointIn(name, {0, 0}, "");
    return {o, scene.pointIn(name, {1, 0}, "") - o, scene.pointIn(name, {0, 1}, "") - o};
  }
  static Frame of(const HeadlessScene& scene, HeadlessScene::ObjectRef object) {
    Vec2 p[3] = {{0, 0}, {1, 0}, {0, 1}};
    scene.mapToField(object, p);
    return {p[0], p[1] - p[0], p[2] - p[0]};
  }
  Vec2 toField(Vec2 local) const { return o + u * local.x + v * local.y; }
  // A field vector in this space's units; nullopt when the space is collapsed (scale 0).
  std::optional<Vec2> vectorFromField(Vec2 d) const {
    const double det = cross(u, v);
    if (det == 0) return std::nullopt;
    return Vec2{cross(d, v) / det, cross(u, d) / det};
  }
  std::optional<Vec2> fromField(Vec2 p) const { return vectorFromField(p - o); }
};

}  // namespace qv::pf::headless::geom
