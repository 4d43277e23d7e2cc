#include "platform/headless/scene_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv::pf::headless {

namespace {

// ---- the property table ----

enum class PType { Number, Int, Bool, String, Text, Color, Params, Rect, Handler, Points };

struct PropDesc {
  const char* name;
  PType type;
  Value (*get)(const ObjectProps&);
  void (*put)(ObjectProps&, const Value&);
};

Value colorValue(const Color& c) {
  return Value(rt::newList({c.r, c.g, c.b}));
}
Color toColor(const Value& v) {
  const auto& l = v.table()->list();
  return {l[0].num(), l[1].num(), l[2].num()};
}
Value rectValue(const std::optional<Rect>& r) {
  if (!r) return {};
  return Value(rt::newTable({{"x", r->x}, {"y", r->y}, {"w", r->w}, {"h", r->h}}));
}
std::optional<Rect> toRect(const Value& v) {
  if (v.isNil()) return std::nullopt;
  return Rect{v["x"].num(), v["y"].num(), v["w"].num(), v["h"].num()};
}

template <auto M>
Value getField(const ObjectProps& p) {
  return Value(p.*M);
}
template <auto M>
void putNum(ObjectProps& p, const Value& v) {
  p.*M = v.num();
}
template <auto M>
void putBool(ObjectProps& p, const Value& v) {
  p.*M = v.asBool();
}
template <auto M>
void putStr(ObjectProps& p, const Value& v) {
  p.*M = v.isString() ? v.str() : v.toString();
}
template <auto M>
Value getColor(const ObjectProps& p) {
  return colorValue(p.*M);
}
template <auto M>
void putColor(ObjectProps& p, const Value& v) {
  p.*M = toColor(v);
}
template <auto M>
Value getRect(const ObjectProps& p) {
  return rectValue(p.*M);
}
template <auto M>
void putRect(ObjectProps& p, const Value& v) {
  p.*M = toRect(v);
}
template <auto M>
void putHandler(ObjectProps& p, const Value& v) {
  p.*M = v;
}
template <PointerEvent E>
Value getEvent(const ObjectProps& p) {
  return p.handlers[static_cast<int>(E)];
}
template <PointerEvent E>
void putEvent(ObjectProps& p, const Value& v) {
  p.handlers[static_cast<int>(E)] = v;
}

Value getParams(const ObjectProps& p) {
  auto t = rt::newTable();
  for (const auto& s : p.text_params) t->push(Value(s));
  return Value(t);
}
void putParams(ObjectProps& p, const Value& v) {
  p.text_params = {};
  if (v.isNil()) return;
  const auto& l = v.table()->list();
  for (std::size_t i = 0; i < l.size() && i < p.text_params.size(); ++i)
    p.text_params[i] = l[i].isString() ? l[i].str() : l[i].toString();
}

using P = ObjectProps;
const PropDesc kProps[] = {
    {"x", PType::Number, getField<&P::x>, putNum<&P::x>},
    {"y", PType::Number, getField<&P::y>, putNum<&P::y>},
    {"depth", PType::Number, getField<&P::depth>, putNum<&P::depth>},
    {"angle", PType::Number, getField<&P::angle>, putNum<&P::angle>},
    {"scale_x", PType::Number, getField<&P::scale_x>, putNum<&P::scale_x>},
    {"scale_y", PType::Number, getField<&P::scale_y>, putNum<&P::scale_y>},
    {"opacity", PType::Number, getField<&P::opacity>, putNum<&P::opacity>},
    {"visible", PType::Bool, getField<&P::visible>, putBool<&P::visible>},
    {"active", PType::Bool, getField<&P::active>, putBool<&P::active>},
    {"input", PType::Bool, getField<&P::input>, putBool<&P::input>},
    {"resource", PType::String, getField<&P::resource>, putStr<&P::resource>},
    {"tint", PType::Color, getColor<&P::tint>, putColor<&P::tint>},
    {"font_color", PType::Color, getColor<&P::font_color>, putColor<&P::font_color>},
    {"text", PType::Text, getField<&P::text>, putStr<&P::text>},
    {"text_params", PType::Params, getParams, putParams},
    {"font_size", PType::Number, getField<&P::font_size>, putNum<&P::font_size>},
    {"wrap_width", PType::Number, getField<&P::wrap_width>, putNum<&P::wrap_width>},
    {"clip", PType::Rect, getRect<&P::clip>, putRect<&P::clip>},
    {"hit", PType::Rect, getRect<&P::hit>, putRect<&P::hit>},
    {"offset_x", PType::Number, [](const P& p) { return Value(p.offset.x); },
     [](P& p, const Value& v) { p.offset.x = v.num(); }},
    {"offset_y", PType::Number, [](const P& p) { return Value(p.offset.y); },
     [](P& p, const Value& v) { p.offset.y = v.num(); }},
    {"width", PType::Number, getField<&P::width>, putNum<&P::width>},
    {"height", PType::Number, getField<&P::height>, putNum<&P::height>},
    {"frame", PType::Int, getField<&P::frame>,
     [](P& p, const Value& v) {
       // Checked before the conversion: a double beyond int's range (or NaN) has no int.
       const double f = std::floor(v.num());
       p.frame = f >= 1 ? (f < 2147483647.0 ? static_cast<int>(f) : 2147483647) : 0;
     }},
    {"sequence", PType::String, getField<&P::sequence>, putStr<&P::sequence>},
    {"playing", PType::Bool, getField<&P::playing>, putBool<&P::playing>},
    {"end_trigger", PType::Handler, getField<&P::end_trigger>, putHandler<&P::end_trigger>},
    {"seconds", PType::Number, getField<&P::seconds>, putNum<&P::seconds>},
    {"stopwatch", PType::Bool, getField<&P::stopwatch>, putBool<&P::stopwatch>},
    {"cached", PType::Bool, getField<&P::cached>, putBool<&P::cached>},
    {"drag_enabled", PType::Bool, getField<&P::drag_enabled>, putBool<&P::drag_enabled>},
    {"pinch_enabled", PType::Bool, getField<&P::pinch_enabled>, putBool<&P::pinch_enabled>},
    {"video_length", PType::Number, getField<&P::video_length>, putNum<&P::video_length>},
    {"max_bytes", PType::Int, getField<&P::max_bytes>,
     [](P& p, const Value& v) {
       const double b = std::floor(v.num());
       p.max_bytes = b >= 1 ? (b < 65536.0 ? static_cast<int>(b) : 65536) : 0;
     }},
    {"vertices", PType::Points,
     [](const P& p) {
       if (p.vertices.empty()) return Value();
       auto t = rt::newTable();
       for (const auto& v : p.vertices) t->push(Value(rt::newTable({{"x", v.x}, {"y", v.y}})));
       return Value(t);
     },
     [](P& p, const Value& v) {
       p.vertices.clear();
       if (auto l = v.table())
         for (const auto& e : l->list()) p.vertices.push_back({e["x"].num(), e["y"].num()});
     }},
    {"on_down", PType::Handler, getEvent<PointerEvent::Down>, putEvent<PointerEvent::Down>},
    {"on_up", PType::Handler, getEvent<PointerEvent::Up>, putEvent<PointerEvent::Up>},
    {"on_enter", PType::Handler, getEvent<PointerEvent::Enter>, putEvent<PointerEvent::Enter>},
    {"on_leave", PType::Handler, getEvent<PointerEvent::Leave>, putEvent<PointerEvent::Leave>},
    {"on_drag_start", PType::Handler, getEvent<PointerEvent::DragStart>,
     putEvent<PointerEvent::DragStart>},
    {"on_drag", PType::Handler, getEvent<PointerEvent::Drag>, putEvent<PointerEvent::Drag>},
    {"on_drag_end", PType::Handler, getEvent<PointerEvent::DragEnd>,
     putEvent<PointerEvent::DragEnd>},
    {"on_confirm", PType::Handler, getEvent<PointerEvent::Confirm>,
     putEvent<PointerEvent::Confirm>},
};

constexpr std::size_t kPropCount = std::size(kProps);

// Every set and get looks a property up by its name, so names are found through a small open
// table keyed by length and the first and last letters: one or two comparisons, not a scan.
struct PropIndex {
  static constexpr std::size_t kSlots = 128;
  std::array<std::int8_t, kSlots> slot;
  static std::size_t place(std::string_view n) {
    return (n.size() * 31 + static_cast<unsigned char>(n.front()) * 7 +
            static_cast<unsigned char>(n.back())) %
           kSlots;
  }
  PropIndex() {
    slot.fill(-1);
    for (std::size_t i = 0; i < kPropCount; ++i) {
      std::size_t at = place(kProps[i].name);
      while (slot[at] >= 0) at = (at + 1) % kSlots;
      slot[at] = static_cast<std::int8_t>(i);
    }
  }
  const PropDesc* find(std::string_view n) const {
    if (n.empty()) return nullptr;
    for (std::size_t at = place(n); slot[at] >= 0; at = (at + 1) % kSlots)
      if (n == kProps[slot[at]].name) return &kProps[slot[at]];
    return nullptr;
  }
};
static_assert(kPropCount < PropIndex::kSlots / 2, "the index keeps its probes short");

const PropDesc* findProp(std::string_view name) {
  static const PropIndex index;
  return index.find(name);
}

// The property names as values, made once per thread: a snapshot is a record of every property,
// and building its keys afresh each time would allocate them all again.
const std::array<Value, kPropCount>& propKeys() {
  thread_local const std::array<Value, kPropCount> keys = [] {
    std::array<Value, kPropCount> k;
    for (std::size_t i = 0; i < kPropCount; ++i) k[i] = Value(kProps[i].name);
    return k;
  }();
  return keys;
}

bool finiteNumber(const Value& v) {
  return v.isNumber() && std::isfinite(v.num());
}

// "" when the value suits the type, else what the property takes.
const char* typeProblem(PType t, const Value& v) {
  switch (t) {
    case PType::Number:
    case PType::Int:
      return finiteNumber(v) ? "" : "takes a number";
    case PType::Bool:
      return v.isBool() ? "" : "takes true or false";
    case PType::String:
      return v.isString() ? "" : "takes a string";
    case PType::Text:
      return v.isString() || finiteNumber(v) ? "" : "takes a string";
    case PType::Color: {
      auto t3 = v.table();
      bool ok = t3 && t3->length() == 3 &&
                std::all_of(t3->list().begin(), t3->list().end(), finiteNumber);
      return ok ? "" : "takes a list of three numbers";
    }
    case PType::Params: {
      if (v.isNil()) return "";
      auto l = v.table();
      bool ok = l && l->length() <= 6 &&
                std::all_of(l->list().begin(), l->list().end(),
                            [](auto& e) { return e.isString() || finiteNumber(e); });
      return ok ? "" : "takes a list of up to six strings or numbers";
    }
    case PType::Rect: {
      if (v.isNil()) return "";
      bool ok = v.isTable() && finiteNumber(v["x"]) && finiteNumber(v["y"]) &&
                finiteNumber(v["w"]) && finiteNumber(v["h"]);
      return ok ? "" : "takes a record {x, y, w, h} or nil";
    }
    case PType::Handler:
      return v.isNil() || v.isString() || v.isFunction() ? "" : "takes a function or a code string";
    case PType::Points: {
      if (v.isNil()) return "";
      auto l = v.table();
      bool ok = l && std::all_of(l->list().begin(), l->list().end(), [](auto& e) {
                  return e.isTable() && finiteNumber(e["x"]) && finiteNumber(e["y"]);
                });
      return ok ? "" : "takes a list of points {x, y}";
    }
  }
  return "";
}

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
  const double cs = std::cos(p.angle), sn = std::sin(p.angle);
  Affine m{cs * p.scale_x, sn * p.scale_x, -sn * p.scale_y, cs * p.scale_y, p.x, p.y};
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

constexpr const char* kRoots[] = {roots::kApp,        roots::kLevel,     roots::kLevelHub,
                                  roots::kRoomsHub,   roots::kInterface, roots::kInterfaceHub,
                                  roots::kTransporter};

}  // namespace

// ---- the store ----

HeadlessScene::HeadlessScene(pf::StringTables& strings, pf::DebugLog& log)
    : strings_(strings), log_(log) {
  create(roots::kApp, ObjKind::Group, "");
  create(roots::kLevel, ObjKind::Group, roots::kApp);
  create(roots::kInterface, ObjKind::Group, roots::kApp);
  create(roots::kTransporter, ObjKind::Group, roots::kApp);
  create(roots::kLevelHub, ObjKind::Group, roots::kLevel);
  create(roots::kInterfaceHub, ObjKind::Group, roots::kInterface);
  create(roots::kRoomsHub, ObjKind::Group, "");
  appNode_ = find(roots::kApp);
  levelNode_ = find(roots::kLevel);
  find(roots::kInterface)->props.depth = 1;
  find(roots::kTransporter)->props.depth = 2;
}

HeadlessScene::~HeadlessScene() = default;

bool HeadlessScene::isPlatformRoot(std::string_view name) {
  return std::find(std::begin(kRoots), std::end(kRoots), name) != std::end(kRoots);
}

void HeadlessScene::debug(const std::string& line) const {
  log_.write("[debug] scene: " + line);
}

HeadlessScene::Node* HeadlessScene::find(const std::string& name) const {
  auto it = nodes_.find(name);
  return it == nodes_.end() ? nullptr : it->second.get();
}

HeadlessScene::Node* HeadlessScene::need(const std::string& name, const char* op) const {
  Node* n = find(name);
  if (!n) debug(std::string(op) + ": no object '" + name + "'");
  return n;
}

bool HeadlessScene::create(const std::string& name, ObjKind kind, const std::string& parent) {
  if (name.empty()) {
    log_.write("scene: cannot create an object without a name");
    return false;
  }
  auto refuse = [&](const std::string& why) {
    log_.write("scene: cannot create '" + name + "': " + why);
    return false;
  };
  Node* p = nullptr;
  if (!parent.empty() && !(p = find(parent)))
    // A taken name is the first refusal.
    return refuse(find(name) ? "the name is taken" : "no parent '" + parent + "'");
  return insert(name, kind, p) != nullptr || refuse("the name is taken");
}

HeadlessScene::Node* HeadlessScene::insert(const std::string& name, ObjKind kind, Node* parent) {
  // One look-up both tests the name and makes the entry.
  auto [it, fresh] = nodes_.try_emplace(name);
  if (!fresh) return nullptr;
  it->second = std::make_unique<Node>(kind);
  Node* n = it->second.get();
  n->name = &it->first;
  n->serial = ++serial_;
  n->parent = parent;
  if (parent) parent->children.push_back(n);
  return n;
}

HeadlessScene::ObjectRef HeadlessScene::ref(const std::string& name) const {
  return find(name);
}

HeadlessScene::ObjectRef HeadlessScene::createUnder(ObjectRef parent, const std::string& name,
                                                    ObjKind kind) {
  return insert(name, kind, parent);
}

void HeadlessScene::unlink(Node* n) {
  if (!n->parent) return;
  auto& sib = n->parent->children;
  sib.erase(std::find(sib.begin(), sib.end(), n));
  n->parent = nullptr;
}

void HeadlessScene::remove(const std::string& name) {
  Node* n = need(name, "delete");
  if (!n) return;
  if (isPlatformRoot(name)) {
    debug("delete: '" + name + "' belongs to the platform and stays");
    return;
  }
  const std::vector<Node*> order = subtreeOf(n);
  unlink(n);
  // The entries leave the store whole and are dropped once the listeners have had their names.
  std::vector<decltype(nodes_)::node_type> gone;
  gone.reserve(order.size());
  for (Node* g : order) gone.push_back(nodes_.extract(*g->name));
  // Listeners may change the scene; walk a copy.
  auto listeners = removeListeners_;
  for (const auto& g : gone)
    for (auto& l : listeners) l.second(g.key());
}

bool HeadlessScene::attach(const std::string& name, const std::string& parent) {
  Node* n = need(name, "attach");
  Node* p = need(parent, "attach to");
  if (!n || !p) return false;
  if (isPlatformRoot(name)) {
    log_.write("scene: '" + name + "' belongs to the platform and cannot be re-attached");
    return false;
  }
  for (Node* a = p; a; a = a->parent) {
    if (a == n) {
      log_.write("scene: cannot attach '" + name + "' under '" + parent +
                 "', which lies within it");
      return false;
    }
  }
  unlink(n);
  n->parent = p;
  p->children.push_back(n);
  return true;
}

void HeadlessScene::detach(const std::string& name) {
  Node* n = need(name, "detach");
  if (!n) return;
  if (isPlatformRoot(name)) {
    log_.write("scene: '" + name + "' belongs to the platform and cannot be detached");
    return;
  }
  unlink(n);
}

bool HeadlessScene::exists(const std::string& name) const {
  return find(name) != nullptr;
}

std::string HeadlessScene::parent(const std::string& name) const {
  Node* n = need(name, "parent");
  return n && n->parent ? *n->parent->name : "";
}

std::vector<std::string> HeadlessScene::children(const std::string& name) const {
  std::vector<std::string> out;
  if (Node* n = need(name, "children")) {
    out.reserve(n->children.size());
    for (Node* c : n->children) out.push_back(*c->name);
  }
  return out;
}

std::vector<std::string> HeadlessScene::detachedRoots() const {
  std::vector<const Node*> found;
  for (const auto& [name, n] : nodes_)
    if (!n->parent && !isPlatformRoot(name)) found.push_back(n.get());
  // Creation order, so teardown and listings do not depend on hashing.
  std::sort(found.begin(), found.end(),
            [](const Node* a, const Node* b) { return a->serial < b->serial; });
  std::vector<std::string> out;
  for (const Node* n : found) out.push_back(*n->name);
  return out;
}

std::vector<HeadlessScene::Node*> HeadlessScene::subtreeOf(Node* root) {
  std::vector<Node*> out;
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    out.push_back(n);
    stack.insert(stack.end(), n->children.rbegin(), n->children.rend());
  }
  return out;
}

std::vector<std::string> HeadlessScene::subtree(const std::string& name) const {
  std::vector<std::string> out;
  Node* root = find(name);
  if (!root) return out;
  for (const Node* n : subtreeOf(root)) out.push_back(*n->name);
  return out;
}

const ObjectProps* HeadlessScene::get(const std::string& name) const {
  Node* n = need(name, "get");
  return n ? &n->props : nullptr;
}

ObjectProps* HeadlessScene::edit(const std::string& name) {
  Node* n = need(name, "set");
  return n ? &n->props : nullptr;
}

const ObjectProps* HeadlessScene::peek(const std::string& name) const {
  Node* n = find(name);
  return n ? &n->props : nullptr;
}

ObjectProps* HeadlessScene::peekEdit(const std::string& name) {
  Node* n = find(name);
  return n ? &n->props : nullptr;
}

namespace {
// What checkProp answers, for a property already looked up (nullptr when unknown).
std::string propProblem(const PropDesc* d, std::string_view prop, const Value& v) {
  if (!d) return "unknown property '" + std::string(prop) + "'";
  const char* problem = typeProblem(d->type, v);
  if (!*problem) return {};
  return "property '" + std::string(prop) + "' " + problem + ", got " + v.toString();
}
}  // namespace

std::string HeadlessScene::checkProp(std::string_view prop, const Value& v) const {
  return propProblem(findProp(prop), prop, v);
}

bool HeadlessScene::setOne(Node* n, std::string_view prop, const Value& v) {
  const PropDesc* d = findProp(prop);
  if (!d || *typeProblem(d->type, v)) {
    debug("set '" + *n->name + "': " + propProblem(d, prop, v) + "; ignored");
    return false;
  }
  d->put(n->props, v);
  return true;
}

HeadlessScene::PreparedProp HeadlessScene::prepare(std::string_view prop, const Value& v) const {
  const PropDesc* d = findProp(prop);
  PreparedProp out;
  out.name = std::string(prop);
  out.value = v;
  out.problem = propProblem(d, prop, v);
  out.slot = out.problem.empty() ? static_cast<int>(d - kProps) : -1;
  return out;
}

ObjectProps* HeadlessScene::setPrepared(const std::string& name,
                                        std::span<const PreparedProp> props) {
  Node* n = need(name, "set");
  return n ? &setPrepared(n, props) : nullptr;
}

ObjectProps& HeadlessScene::setPrepared(ObjectRef n, std::span<const PreparedProp> props) {
  for (const PreparedProp& p : props) {
    if (p.slot >= 0)
      kProps[p.slot].put(n->props, p.value);
    else
      debug("set '" + *n->name + "': " + p.problem + "; ignored");
  }
  return n->props;
}

bool HeadlessScene::set(const std::string& name, const rt::Table& props) {
  Node* n = need(name, "set");
  if (!n) return false;
  props.forEach([&](const Value& k, const Value& v) {
    if (k.isString())
      setOne(n, k.str(), v);
    else
      debug("set '" + name + "': property key " + k.toString() + " is not a name; ignored");
  });
  return true;
}

bool HeadlessScene::set(const std::vector<std::string>& names, const rt::Table& props) {
  bool all = true;
  for (const auto& n : names) all = set(n, props) && all;
  return all;
}

bool HeadlessScene::setProp(const std::string& name, std::string_view prop, const Value& v) {
  Node* n = need(name, "set");
  return n && setOne(n, prop, v);
}

Value HeadlessScene::getProp(const std::string& name, std::string_view prop) const {
  Node* n = need(name, "get");
  if (!n) return {};
  const PropDesc* d = findProp(prop);
  if (!d) {
    debug("get '" + name + "': unknown property '" + std::string(prop) + "'");
    return {};
  }
  return d->get(n->props);
}

rt::TablePtr HeadlessScene::snapshot(const std::string& name) const {
  Node* n = need(name, "snapshot");
  if (!n) return nullptr;
  auto t = rt::newTable();
  const auto& keys = propKeys();
  for (std::size_t i = 0; i < kPropCount; ++i) t->set(keys[i], kProps[i].get(n->props));
  return t;
}

bool HeadlessScene::apply(const std::string& name, const rt::Table& snapshot) {
  Node* n = need(name, "apply");
  if (!n) return false;
  // A snapshot leaves out what was unset (no clip, no handler); restoring it clears those.
  for (const auto& d : kProps)
    if ((d.type == PType::Rect || d.type == PType::Handler) && !snapshot.has(Value(d.name)))
      d.put(n->props, Value());
  return set(name, snapshot);
}

bool HeadlessScene::applyProps(const std::string& name, const ObjectProps& props) {
  Node* n = need(name, "apply");
  if (!n) return false;
  // As apply with the snapshot of `props`: a property the snapshot would leave out is cleared
  // when it is a record or a handler and kept otherwise, and the others are set in table order.
  for (const auto& d : kProps) {
    const Value v = d.get(props);
    if (!v.isNil())
      setOne(n, d.name, v);
    else if (d.type == PType::Rect || d.type == PType::Handler)
      d.put(n->props, Value());
  }
  return true;
}

Handler HeadlessScene::handler(const std::string& name, PointerEvent ev) const {
  Node* n = need(name, "handler");
  return n ? n->props.handlers[static_cast<int>(ev)] : Handler();
}

void HeadlessScene::setHandler(const std::string& name, PointerEvent ev, Handler h) {
  Node* n = need(name, "set handler");
  if (!n) return;
  if (!h.isNil() && !h.isString() && !h.isFunction()) {
    debug("set handler '" + name + "': " + h.toString() + " is not a function or code string");
    return;
  }
  n->props.handlers[static_cast<int>(ev)] = std::move(h);
}

// ---- geometry ----

namespace {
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

// ---- liveness ----

bool HeadlessScene::isLive(const std::string& name) const {
  Node* n = need(name, "live");
  for (; n; n = n->parent) {
    if (!n->props.active) return false;
    if (levelFrozen_ && n == levelNode_) return false;
    if (n == appNode_) return true;
  }
  return false;
}

bool HeadlessScene::isShown(const std::string& name) const {
  Node* n = need(name, "shown");
  for (; n; n = n->parent) {
    if (!n->props.visible) return false;
    if (n == appNode_) return true;
  }
  return false;
}

bool HeadlessScene::isWithin(const std::string& name, const std::string& ancestor) const {
  for (Node* n = find(name); n; n = n->parent)
    if (*n->name == ancestor) return true;
  return false;
}

bool HeadlessScene::isUnderLevel(const std::string& name) const {
  return isWithin(name, roots::kLevel);
}

int HeadlessScene::addRemoveListener(std::function<void(const std::string&)> f) {
  removeListeners_.emplace_back(nextListener_, std::move(f));
  return nextListener_++;
}

void HeadlessScene::removeRemoveListener(int id) {
  std::erase_if(removeListeners_, [id](const auto& l) { return l.first == id; });
}

// ---- the console's view ----

namespace {
std::string show(const Value& v) {
  switch (v.type()) {
    case Value::Type::String:
      return "\"" + v.str() + "\"";
    case Value::Type::Function:
      return "function " + v.function()->name;
    case Value::Type::Table: {
      std::string s;
      bool list = v.table()->keys().empty();
      v.table()->forEach([&](const Value& k, const Value& e) {
        if (!s.empty()) s += ", ";
        s += list ? show(e) : k.toString() + " = " + show(e);
      });
      return list ? "[" + s + "]" : "{" + s + "}";
    }
    default:
      return v.toString();
  }
}
}  // namespace

void HeadlessScene::dumpNode(const Node* n, int indent, bool withProps, std::string& out) const {
  const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
  out += pad + *n->name + " (" + kindName(n->props.kind) + ")\n";
  if (withProps) {
    for (const auto& d : kProps) {
      Value v = d.get(n->props);
      if (!v.isNil()) out += pad + "  . " + d.name + " = " + show(v) + "\n";
    }
  }
  for (const Node* c : n->children) dumpNode(c, indent + 1, withProps, out);
}

std::string HeadlessScene::dumpTree(const std::string& root, bool withProps) const {
  std::string out;
  if (!root.empty()) {
    if (Node* n = need(root, "tree")) dumpNode(n, 0, withProps, out);
    return out;
  }
  std::vector<const Node*> tops;
  for (const auto& [name, node] : nodes_)
    if (!node->parent) tops.push_back(node.get());
  std::sort(tops.begin(), tops.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (const Node* t : tops) dumpNode(t, 0, withProps, out);
  return out;
}

}  // namespace qv::pf::headless
