// The scene-object store: the tree, the objects' properties by name, liveness and the console's
// view. Its property table is scene_props.cpp, its geometry scene_geometry.cpp.
#include "platform/headless/scene_store.h"

#include <algorithm>

#include "platform/headless/scene_props.h"

namespace qv::pf::headless {

namespace {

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
  Node* n = nullptr;
  // A name deleted in this level comes back in its own entry, another in a spare one; else one
  // look-up both tests the name and makes the entry.
  Entries::node_type entry;
  if (!removed_.empty()) entry = removed_.extract(name);
  const bool deletedHere = !entry.empty();
  if (!entry && !spare_.empty()) {
    entry = std::move(spare_.back());
    spare_.pop_back();
    entry.key() = name;
  }
  if (entry) {
    auto placed = nodes_.insert(std::move(entry));
    if (!placed.inserted) {
      // Taken after all: the entry goes back where it came from.
      if (deletedHere)
        removed_.insert(std::move(placed.node));
      else
        spare_.push_back(std::move(placed.node));
      return nullptr;
    }
    n = placed.position->second.get();
    n->props.kind = kind;
    n->name = &placed.position->first;
  } else {
    auto [it, fresh] = nodes_.try_emplace(name);
    if (!fresh) return nullptr;
    it->second = std::make_unique<Node>(kind);
    n = it->second.get();
    n->name = &it->first;
  }
  n->serial = ++serial_;
  n->parent = parent;
  if (parent) parent->children.push_back(n);
  return n;
}

void HeadlessScene::forgetRemoved() {
  spare_.reserve(spare_.size() + removed_.size());
  while (!removed_.empty()) spare_.push_back(removed_.extract(removed_.begin()));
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
  Node* n = removed_.contains(name) ? nullptr : need(name, "delete");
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
  // Emptied as a fresh one is, so nothing the object held outlives its deletion.
  for (auto& g : gone) {
    Node& emptied = *g.mapped();
    emptied.props = ObjectProps();
    emptied.parent = nullptr;
    emptied.children.clear();
    emptied.serial = 0;
    removed_.insert(std::move(g));
  }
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
  out.value = v;
  if (std::string problem = propProblem(d, prop, v); problem.empty())
    out.slot = static_cast<int>(d - sceneProps().data());
  else
    out.problem = std::make_unique<const std::string>(std::move(problem));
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
      sceneProps()[p.slot].put(n->props, p.value);
    else
      debug("set '" + *n->name + "': " + *p.problem + "; ignored");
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
  const auto props = sceneProps();
  const auto keys = propKeys();
  for (std::size_t i = 0; i < props.size(); ++i) t->set(keys[i], props[i].get(n->props));
  return t;
}

bool HeadlessScene::apply(const std::string& name, const rt::Table& snapshot) {
  Node* n = need(name, "apply");
  if (!n) return false;
  // A snapshot leaves out what was unset (no clip, no handler); restoring it clears those.
  for (const auto& d : sceneProps())
    if ((d.type == PType::Rect || d.type == PType::Handler) && !snapshot.has(Value(d.name)))
      d.put(n->props, Value());
  return set(name, snapshot);
}

bool HeadlessScene::applyProps(const std::string& name, const ObjectProps& props) {
  Node* n = need(name, "apply");
  if (!n) return false;
  // As apply with the snapshot of `props`: a property the snapshot would leave out is cleared
  // when it is a record or a handler and kept otherwise, and the others are set in table order.
  for (const auto& d : sceneProps()) {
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

// ---- liveness ----

bool HeadlessScene::live(const Node* n) const {
  for (; n; n = n->parent) {
    if (!n->props.active) return false;
    if (levelFrozen_ && n == levelNode_) return false;
    if (n == appNode_) return true;
  }
  return false;
}

bool HeadlessScene::isLive(const std::string& name) const {
  return live(need(name, "live"));
}

ObjectProps* HeadlessScene::liveProps(const std::string& name) {
  Node* n = need(name, "live");
  return live(n) ? &n->props : nullptr;
}

ObjectProps* HeadlessScene::liveProps(const std::string& name, Hold& hold) {
  // Serials are never reused, so a node carrying the held one is the object found last, still
  // under its name.
  Node* n = hold.object && hold.object->serial == hold.serial ? hold.object : need(name, "live");
  hold = n ? Hold{n, n->serial} : Hold{};
  return live(n) ? &n->props : nullptr;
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
    for (const auto& d : sceneProps()) {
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
