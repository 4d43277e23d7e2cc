// The scene's geometry: where an object and its drawing lie in another object's space or in the
// game field, and the size a text takes by the fixed font metric.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/headless/scene_store.h"

namespace qv::pf::headless {

namespace {

// ---- 2-D affine transforms ----

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // (x, y) -> (a x + c y + tx, b x + d y + ty)
  Vec2 map(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  std::optional<Affine> inverse() const {
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return std::nullopt;
    Affine i{d / det, -b / det, -c / det, a / det, 0, 0};
    i.tx = -(i.a * tx + i.c * ty);
    i.ty = -(i.b * tx + i.d * ty);
    return i;
  }
};

// The object's own space as seen from its parent's.
Affine localOf(const ObjectProps& p) {
  // Most objects are not turned, and the sine and cosine of 0 are exact. A positive angle turns
  // counter-clockwise on screen: with y growing downward, the own x axis goes up towards -y.
  const bool turned = p.angle != 0;
  const double cs = turned ? std::cos(p.angle) : 1, sn = turned ? std::sin(p.angle) : 0;
  Affine m{cs * p.scale_x, -sn * p.scale_x, sn * p.scale_y, cs * p.scale_y, p.x, p.y};
  return m * Affine{1, 0, 0, 1, p.offset.x, p.offset.y};
}

// Text layout by the fixed metric: answers {widest line in characters, number of lines}.
std::pair<std::size_t, std::size_t> textBlock(const std::string& text, double fontSize,
                                              double wrapWidth) {
  if (text.empty()) return {0, 0};
  const double cw = 0.5 * fontSize;
  const std::size_t maxChars =
      wrapWidth > 0 && cw > 0
          ? std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(wrapWidth / cw + 1e-9)))
          : 0;
  std::size_t widest = 0, lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxChars == 0) {
      widest = std::max(widest, utf8Length(para));
      ++lines;
    } else {
      std::size_t cur = 0, paraLines = 1;
      std::size_t ws = 0;
      while (ws <= para.size()) {
        std::size_t sp = para.find(' ', ws);
        std::size_t len = utf8Length(std::string_view(para).substr(
            ws, sp == std::string::npos ? std::string::npos : sp - ws));
        if (cur > 0 && cur + 1 + len <= maxChars) {
          cur += 1 + len;
        } else {
          if (cur > 0) {
            widest = std::max(widest, cur);
            ++paraLines;
          }
          while (len > maxChars) {  // a word longer than a line is cut
            widest = maxChars;
            ++paraLines;
            len -= maxChars;
          }
          cur = len;
        }
        if (sp == std::string::npos) break;
        ws = sp + 1;
      }
      widest = std::max(widest, cur);
      lines += paraLines;
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return {widest, lines};
}

// The transform from the object's own space to the game field (a detached top object sits in
// the field directly).
template <class N>
Affine worldOf(const N* x) {
  Affine m;
  for (; x; x = x->parent) m = localOf(x->props) * m;
  return m;
}
template <class N>
Vec2 fieldTo(const N* space, Vec2 field) {
  if (!space) return field;
  auto inv = worldOf(space).inverse();
  return inv ? inv->map(field) : Vec2{};
}
}  // namespace

Vec2 HeadlessScene::pointIn(const std::string& name, Vec2 local, const std::string& space) const {
  Node* n = need(name, "position");
  Node* s = space.empty() ? nullptr : need(space, "position in");
  if (!n || (!space.empty() && !s)) return local;
  return fieldTo(s, worldOf(n).map(local));
}

void HeadlessScene::mapToField(ObjectRef object, std::span<Vec2> points) const {
  const Affine m = worldOf(object);
  for (Vec2& p : points) p = m.map(p);
}

void HeadlessScene::walkDrawn(
    ObjectRef root,
    const std::function<bool(ObjectRef, const std::string&, const ObjectProps&)>& enter) const {
  if (!root || !enter(root, root->name, root->props)) return;
  std::vector<Node*> kids = root->children;
  std::stable_sort(kids.begin(), kids.end(),
                   [](const Node* a, const Node* b) { return a->props.depth < b->props.depth; });
  for (Node* c : kids) walkDrawn(c, enter);
}

Vec2 HeadlessScene::positionIn(const std::string& name, const std::string& space) const {
  Node* n = need(name, "position");
  Node* s = space.empty() ? nullptr : need(space, "position in");
  if (!n || (!space.empty() && !s)) return {};
  return fieldTo(s, worldOf(n->parent).map({n->props.x, n->props.y}));
}

double HeadlessScene::angleIn(const std::string& name, const std::string& space) const {
  Node* n = need(name, "angle");
  Node* s = space.empty() ? nullptr : need(space, "angle in");
  if (!n || (!space.empty() && !s)) return 0;
  double a = 0;
  for (const Node* x = n; x; x = x->parent) a += x->props.angle;
  for (const Node* x = s; x; x = x->parent) a -= x->props.angle;
  return a;
}

Vec2 HeadlessScene::scaleIn(const std::string& name, const std::string& space) const {
  Node* n = need(name, "scale");
  Node* s = space.empty() ? nullptr : need(space, "scale in");
  if (!n || (!space.empty() && !s)) return {1, 1};
  Vec2 k{1, 1};
  for (const Node* x = n; x; x = x->parent) k = {k.x * x->props.scale_x, k.y * x->props.scale_y};
  for (const Node* x = s; x; x = x->parent) {
    if (x->props.scale_x != 0) k.x /= x->props.scale_x;
    if (x->props.scale_y != 0) k.y /= x->props.scale_y;
  }
  return k;
}

Vec2 HeadlessScene::drawnSize(const std::string& name) const {
  Node* n = need(name, "size");
  if (!n) return {};
  const ObjectProps& p = n->props;
  Vec2 size{p.width, p.height};
  if (p.kind == ObjKind::Text || p.kind == ObjKind::TextEdit) {
    auto [chars, lines] = textBlock(shownText(name), p.font_size, p.wrap_width);
    size = {static_cast<double>(chars) * 0.5 * p.font_size,
            static_cast<double>(lines) * 1.2 * p.font_size};
  }
  return {size.x * std::abs(p.scale_x), size.y * std::abs(p.scale_y)};
}

std::string HeadlessScene::shownText(const std::string& name) const {
  Node* n = need(name, "text");
  if (!n) return "";
  const std::string pattern = strings_.get(n->props.text);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '5') {
      out += n->props.text_params[pattern[i + 1] - '0'];
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace qv::pf::headless
