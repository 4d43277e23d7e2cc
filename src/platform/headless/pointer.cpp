#include "platform/headless/pointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/action.h"
#include "platform/headless/geometry.h"
#include "platform/strings.h"

namespace qv::pf::headless {

using namespace geom;

namespace {

bool hasPicture(ObjKind k) {
  switch (k) {
    case ObjKind::Sprite:
    case ObjKind::Text:
    case ObjKind::TextEdit:
    case ObjKind::Video:
    case ObjKind::FrameAnim:
    case ObjKind::Grid:
      return true;
    default:
      return false;
  }
}

bool acceptsOwn(const ObjectProps& p) {
  return p.input && p.visible && p.active;
}

}  // namespace

// A rectangle of an object's own space as it lies in the game field: corner `o` and the two
// edges `u` and `v` (a parallelogram once rotated or skewed by the ancestors).
struct HeadlessPointer::Area {
  Vec2 o, u, v;

  bool contains(Vec2 p) const {
    const double det = cross(u, v);
    if (det == 0) return false;
    const Vec2 d = p - o;
    const double a = cross(d, v) / det, b = cross(u, d) / det;
    return a >= 0 && a < 1 && b >= 0 && b < 1;
  }
  Rect bounds() const {
    const std::array<Vec2, 4> c{o, o + u, o + v, o + u + v};
    Rect r{c[0].x, c[0].y, 0, 0};
    double x1 = r.x, y1 = r.y;
    for (const Vec2& q : c) {
      r.x = std::min(r.x, q.x), r.y = std::min(r.y, q.y);
      x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    return {r.x, r.y, x1 - r.x, y1 - r.y};
  }
  Vec2 centre() const { return o + (u + v) * 0.5; }
};

HeadlessPointer::HeadlessPointer(HeadlessScene& scene, HeadlessClock& clock, rt::Runtime& rt)
    : scene_(scene), clock_(clock), rt_(rt) {}

// ---- geometry ----

std::optional<HeadlessPointer::Area> HeadlessPointer::areaOf(const std::string& name,
                                                             bool drawnOnly) const {
  const auto object = scene_.ref(name);
  if (!object) return std::nullopt;
  return areaOf(object, name, *scene_.peek(name), drawnOnly);
}

std::optional<HeadlessPointer::Area> HeadlessPointer::areaOf(HeadlessScene::ObjectRef object,
                                                             const std::string& name,
                                                             const ObjectProps& props,
                                                             bool drawnOnly) const {
  const ObjectProps* p = &props;
  Rect local;
  const bool picture = hasPicture(p->kind);
  if (p->hit && !(drawnOnly && picture)) {
    local = *p->hit;
  } else if (picture) {
    Vec2 size{p->width, p->height};
    if (p->kind == ObjKind::Text || p->kind == ObjKind::TextEdit) {
      // The scene reports text sizes already scaled by the object's own scale.
      const Vec2 shown = scene_.drawnSize(name);
      size = {p->scale_x ? shown.x / std::abs(p->scale_x) : 0,
              p->scale_y ? shown.y / std::abs(p->scale_y) : 0};
    }
    local = {-size.x / 2, -size.y / 2, size.x, size.y};
  } else {
    return std::nullopt;
  }
  if (local.w <= 0 || local.h <= 0) return std::nullopt;
  const Frame f = Frame::of(scene_, object);
  return Area{f.toField({local.x, local.y}), f.u * local.w, f.v * local.h};
}

bool HeadlessPointer::takesInput(const std::string& name) const {
  for (std::string n = name; !n.empty(); n = scene_.parent(n)) {
    const ObjectProps* p = scene_.peek(n);
    if (!p || !acceptsOwn(*p)) return false;
    if (n == roots::kApp) return true;
  }
  return false;
}

void HeadlessPointer::eachCandidate(
    const std::function<void(const std::string&, const Area&)>& f) const {
  scene_.walkDrawn(scene_.ref(roots::kApp), [&](HeadlessScene::ObjectRef object,
                                                const std::string& name, const ObjectProps& props) {
    if (!acceptsOwn(props) || name == dragged_) return false;
    if (auto a = areaOf(object, name, props, false)) f(name, *a);
    return true;
  });
}

std::string HeadlessPointer::objectAt(double x, double y) const {
  const Vec2 p{x, y};
  const std::string* best = nullptr;
  eachCandidate([&](const std::string& name, const Area& a) {
    if (a.contains(p)) best = &name;
  });
  return best ? *best : "";
}

// The candidates' names are copied: the answers stay safe to hold if the scene changes after
// all, though no longer true. Many points are asked of one scene (every object a person could
// press, at its centre and over a grid of its area), so the candidates are sorted into the
// cells of a grid over the field, each cell listing in drawing order those whose bounds reach
// into it: a point is tested against the few that can hold it instead of all of them. The cells
// only leave out areas that lie wholly elsewhere; the answer is still the last in drawing order
// whose own area holds the point, and a point off the grid is tested against every candidate.
class HeadlessPointer::Layers : public pf::Pointer::Hits {
 public:
  explicit Layers(const HeadlessPointer& pointer) {
    pointer.eachCandidate(
        [this](const std::string& name, const Area& a) { drawn_.emplace_back(name, a); });
    // The cells as one list (counted, then filled), each cell's part of it by its offset.
    std::vector<std::array<int, 4>> spans;
    spans.reserve(drawn_.size());
    offsets_.assign(kColumns * kRows + 1, 0);
    for (const auto& [name, area] : drawn_) {
      spans.push_back(cellSpan(area.bounds()));
      const auto& [c0, r0, c1, r1] = spans.back();
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) ++offsets_[static_cast<std::size_t>(r * kColumns + c) + 1];
    }
    for (std::size_t i = 1; i < offsets_.size(); ++i) offsets_[i] += offsets_[i - 1];
    cells_.resize(offsets_.back());
    std::vector<std::uint32_t> fill(offsets_.begin(), offsets_.end() - 1);
    for (std::uint32_t i = 0; i < spans.size(); ++i) {
      const auto& [c0, r0, c1, r1] = spans[i];
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
          cells_[fill[static_cast<std::size_t>(r * kColumns + c)]++] = i;
    }
  }
  std::string objectAt(double x, double y) const override {
    const Vec2 p{x, y};
    const double c = std::floor((x - kLeft) / kCell), r = std::floor((y - kTop) / kCell);
    if (!(c >= 0 && c < kColumns && r >= 0 && r < kRows)) {
      for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it)
        if (it->second.contains(p)) return it->first;
      return "";
    }
    const auto cell = static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c);
    for (auto i = offsets_[cell + 1]; i > offsets_[cell]; --i)
      if (const auto& [name, area] = drawn_[cells_[i - 1]]; area.contains(p)) return name;
    return "";
  }

 private:
  // The field and a wide display's sides, with room beyond for objects slid off them.
  static constexpr double kLeft = -1024, kTop = -256, kCell = 64;
  static constexpr int kColumns = 48, kRows = 20;
  // The bounds come from the area's corners and the exact test from its edges: rounding may set
  // the two apart, by far less than this margin.
  static constexpr double kMargin = 1;

  // The first and last column and row that the bounds reach into, clamped to the grid; bounds
  // that are not finite reach every cell.
  static std::array<int, 4> cellSpan(const Rect& b) {
    const auto index = [](double at, double origin, int count) {
      const double i = std::floor((at - origin) / kCell);
      return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
    };
    if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) || !std::isfinite(b.h))
      return {0, 0, kColumns - 1, kRows - 1};
    return {index(b.x - kMargin, kLeft, kColumns), index(b.y - kMargin, kTop, kRows),
            index(b.x + b.w + kMargin, kLeft, kColumns), index(b.y + b.h + kMargin, kTop, kRows)};
  }

  std::vector<std::pair<std::string, Area>> drawn_;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint32_t> cells_;
};

std::unique_ptr<const pf::Pointer::Hits> HeadlessPointer::hits() const {
  return std::make_unique<Layers>(*this);
}

Vec2 HeadlessPointer::clamp(double x, double y) const {
  const double width = display_ ? display_->appWidth() : kFieldWidth;
  const double extra = std::max(0.0, (width - kFieldWidth) / 2);
  if (!std::isfinite(x)) x = pos_.x;
  if (!std::isfinite(y)) y = pos_.y;
  return {std::clamp(x, -extra, kFieldWidth + extra), std::clamp(y, 0.0, kFieldHeight)};
}

std::optional<Vec2> HeadlessPointer::centreOf(const std::string& obj) const {
  if (!scene_.peek(obj)) return std::nullopt;
  if (auto a = areaOf(obj, false)) return a->centre();
  return scene_.positionIn(obj, "");
}

bool HeadlessPointer::overlap(const std::string& a, const std::string& b) const {
  const auto ra = areaOf(a, true), rb = areaOf(b, true);
  if (!ra || !rb) return false;
  const Rect x = ra->bounds(), y = rb->bounds();
  return x.x < y.x + y.w && y.x < x.x + x.w && x.y < y.y + y.h && y.y < x.y + x.h;
}

bool HeadlessPointer::dropTest(const std::string& item, const std::string& target) const {
  const auto at = centreOf(item);
  if (!at || !takesInput(target)) return false;
  const auto area = areaOf(target, false);
  return area && area->contains(*at);
}

// ---- events ----

void HeadlessPointer::fire(const std::string& obj, PointerEvent ev) {
  if (obj.empty() || !scene_.peek(obj)) return;
  clock_.fire(scene_.handler(obj, ev), {Value(obj), Value(pos_.x), Value(pos_.y)});
}

void HeadlessPointer::hoverTo(const std::string& obj) {
  if (obj == hovered_) return;
  const std::string left = std::exchange(hovered_, obj);
  fire(left, PointerEvent::Leave);
  fire(obj, PointerEvent::Enter);
}

// The dragged object keeps its offset from the pointer: it moves by the pointer's movement, in
// whatever parent it has now (the game may re-parent it while it is dragged). While the
// transporter carries it (or what holds it) to the pointer, the carried object takes the move
// instead, and the flight sets it again at its next step: the two never add up.
void HeadlessPointer::follow(Vec2 delta) {
  std::string moved = dragged_;
  for (std::string up = dragged_; !up.empty(); up = scene_.parent(up))
    if (scene_.parent(up) == roots::kTransporter) moved = up;
  const std::string parent = scene_.parent(moved);
  if (parent.empty()) return;
  const auto local = Frame::of(scene_, parent).vectorFromField(delta);
  const ObjectProps* p = scene_.peek(moved);
  if (!local || !p) return;
  scene_.setProp(moved, "x", Value(p->x + local->x));
  scene_.setProp(moved, "y", Value(p->y + local->y));
}

void HeadlessPointer::press(double x, double y) {
  pos_ = clamp(x, y);
  clock_.dispatch([&] {
    hoverTo(objectAt(pos_.x, pos_.y));
    down_ = true;
    pressed_ = hovered_;
    // A press on the edit that has the focus keeps its selection.
    if (const ObjectProps* p = scene_.peek(pressed_);
        p && p->kind == ObjKind::TextEdit && pressed_ != focus_)
      focusText(pressed_);
    fire(pressed_, PointerEvent::Down);
  });
}

// The focused text edit, or "" with a log line when typed input has nowhere to go.
std::string HeadlessPointer::typingTarget(const char* what) const {
  const ObjectProps* p = focus_.empty() ? nullptr : scene_.peek(focus_);
  if (p && p->kind == ObjKind::TextEdit) return focus_;
  debug(std::string(what) + " with no text edit focused; ignored");
  return "";
}

void HeadlessPointer::typeCharacter(char32_t c) {
  const std::string edit = typingTarget("a typed character");
  if (edit.empty()) return;
  const std::string utf8 = utf8Of(c);
  if (utf8.empty()) return;
  clock_.dispatch([&] {
    const ObjectProps& field = *scene_.peek(edit);
    const bool replace = selected_ && *selected_ == field.text;
    selected_.reset();
    std::string text = replace ? utf8 : field.text + utf8;
    // A character is taken whole or not at all, so a full field never ends in half a letter.
    if (field.max_bytes > 0 && text.size() > static_cast<std::size_t>(field.max_bytes))
      return debug("a typed character beyond the field's " + std::to_string(field.max_bytes) +
                   " bytes; refused");
    scene_.setProp(edit, "text", Value(std::move(text)));
  });
}

void HeadlessPointer::focusTextSelected(const std::string& textEdit) {
  focusText(textEdit);
  if (const ObjectProps* p = scene_.peek(textEdit)) selected_ = p->text;
}

void HeadlessPointer::pressKey(int code) {
  if (code != kEnter) return;
  const std::string edit = typingTarget("Enter");
  if (edit.empty()) return;
  clock_.fire(scene_.handler(edit, PointerEvent::Confirm), {Value(edit)});
}

void HeadlessPointer::move(double x, double y) {
  const Vec2 from = pos_;
  pos_ = clamp(x, y);
  clock_.dispatch([&] {
    if (dragged_.empty() && down_ && !(pos_ == from)) {
      const ObjectProps* p = scene_.peek(pressed_);
      if (p && p->drag_enabled) {
        dragged_ = pressed_;
        platformDrag_ = true;
        fire(dragged_, PointerEvent::DragStart);
      }
    }
    if (!dragged_.empty() && scene_.peek(dragged_)) {
      follow(pos_ - from);
      fire(dragged_, PointerEvent::Drag);
    }
    hoverTo(objectAt(pos_.x, pos_.y));
  });
}

void HeadlessPointer::release() {
  if (!down_) return debug("release without a press ignored");
  clock_.dispatch([&] {
    down_ = false;
    fire(pressed_, PointerEvent::Up);
    if (!dragged_.empty()) {
      const std::string obj = dragged_;
      if (platformDrag_) stopDrag();
      fire(obj, PointerEvent::DragEnd);
    }
    if (isHandler(releaseCall_)) {
      clock_.defer(
          [this, call = std::exchange(releaseCall_, Handler()), obj = pressed_, at = pos_] {
            rt_.runHandler(call, {Value(obj), Value(at.x), Value(at.y)});
          });
    }
    pressed_.clear();
  });
}

void HeadlessPointer::startDrag(const std::string& obj) {
  if (!scene_.peek(obj)) return debug("cannot drag missing object " + obj);
  dragged_ = obj;
  platformDrag_ = false;
}

void HeadlessPointer::stopDrag() {
  dragged_.clear();
  platformDrag_ = false;
}

// ---- console helpers ----

bool HeadlessPointer::click(const std::string& obj) {
  const auto at = centreOf(obj);
  if (!at) return false;
  press(at->x, at->y);
  release();
  return true;
}

bool HeadlessPointer::drag(const std::string& item, const std::string& target, int steps) {
  const auto from = centreOf(item), to = centreOf(target);
  if (!from || !to) return false;
  press(from->x, from->y);
  for (const Vec2 at : dragPath(*from, *to, steps)) move(at.x, at.y);
  release();
  return true;
}

}  // namespace qv::pf::headless
