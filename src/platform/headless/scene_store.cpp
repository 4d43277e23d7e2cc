// The scene-object store: the tree, the objects' properties by name, liveness and the console's
// view. Its property table is scene_props.cpp, its geometry scene_geometry.cpp.
#include "platform/headless/scene_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/headless/scene_props.h"

namespace qv::pf::headless {

namespace {

constexpr std::size_t kBlockNodes = 64;
// What a thread keeps of the scenes it has ended: a chapter's objects twice over.
constexpr std::size_t kSpareBlocks = 128;

// As views, so a test of a name compares lengths before letters: every delete makes one.
constexpr std::string_view kRoots[] = {roots::kApp,        roots::kLevel,     roots::kLevelHub,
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

// The properties are remade in place, cheaper than assigning a fresh record. The resource name,
// the frame sequences and the handler row keep their room: the next level builds its objects
// into these nodes again, with resource names of about the same length and handlers in the same
// places, and each buffer kept spares an allocation and its free.
void HeadlessScene::Node::empty() {
  std::string resource = std::move(props.resource);
  auto sequences = std::move(props.sequences);
  auto handlers = std::move(props.handlers);
  std::destroy_at(&props);
  // Default-initialised: every member has an initialiser of its own, so the zero fill that a
  // value-initialisation puts first would only be stores written over.
  ::new (static_cast<void*>(&props)) ObjectProps;
  resource.clear();
  sequences.clear();
  handlers.reset();
  props.resource = std::move(resource);
  props.sequences = std::move(sequences);
  props.handlers = std::move(handlers);
  parent = nullptr;
  children.clear();
  serial = 0;
}

HeadlessScene::~HeadlessScene() {
  // The nodes let go of everything the objects held now, as a scene's end always made them; the
  // blocks keep only the room the names and child lists took. The first block goes back last, so
  // the next scene takes the blocks in the order this one did.
  auto& spare = spareBlocks();
  for (auto block = blocks_.rbegin(); block != blocks_.rend(); ++block) {
    if (spare.size() >= kSpareBlocks) break;
    for (std::size_t i = 0; i < kBlockNodes; ++i) {
      Node& n = (*block)[i];
      n.empty();
      n.inRemoved = n.inMaybeDetached = false;
    }
    spare.push_back(std::move(*block));
  }
}

std::vector<std::unique_ptr<HeadlessScene::Node[]>>& HeadlessScene::spareBlocks() {
  thread_local std::vector<std::unique_ptr<Node[]>> spare;
  return spare;
}

bool HeadlessScene::isPlatformRoot(std::string_view name) {
  return std::find(std::begin(kRoots), std::end(kRoots), name) != std::end(kRoots);
}

void HeadlessScene::debug(const std::string& line) const {
  log_.write("[debug] scene: " + line);
}

namespace {

__extension__ typedef unsigned __int128 Wide;

std::uint64_t word64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

std::uint64_t word32(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Both halves of the full product, folded: every bit of either factor reaches the low bits.
std::uint64_t fold(std::uint64_t a, std::uint64_t b) {
  const Wide r = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

}  // namespace

// Every look-up by name hashes the name, and names are short words of twenty to forty letters:
// sixteen bytes at a time go into one wide multiply, the last (up to) sixteen in overlapping
// loads, so a name takes two or three multiplies, and a last one mixes in the length.
std::size_t HeadlessScene::nameHash(std::string_view name) {
  constexpr std::uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull,
                          k2 = 0x8ebc6af09c88c6e3ull;
  const char* p = name.data();
  std::size_t left = name.size();
  std::uint64_t h = k0 ^ left;
  for (; left > 16; p += 16, left -= 16) h = fold(word64(p) ^ k1, word64(p + 8) ^ h);
  std::uint64_t a = 0, b = 0;
  if (left > 8) {
    a = word64(p);
    b = word64(p + left - 8);
  } else if (left >= 4) {
    a = word32(p);
    b = word32(p + left - 4);
  } else if (left > 0) {
    a = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16 |
        static_cast<std::uint64_t>(static_cast<unsigned char>(p[left / 2])) << 8 |
        static_cast<unsigned char>(p[left - 1]);
  }
  h = fold(a ^ k1, b ^ h);
  return static_cast<std::size_t>(fold(h ^ k2, name.size() ^ k1));
}

namespace {
// The table stays at most half full, so a probe meets an empty slot soon; a chapter's few
// thousand objects fit the first one.
constexpr std::size_t kFirstSlots = 16384;
}  // namespace

std::size_t HeadlessScene::slotOf(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].node; at = (at + 1) & mask) {
    if (slots_[at].hash != hash) continue;
    // An equal hash is nearly always the same name: a test of equality, not the three-way
    // compare a string comparison makes.
    const std::string& held = slots_[at].node->name;
    if (held.size() == name.size() && std::memcmp(held.data(), name.data(), name.size()) == 0)
      break;
  }
  return at;
}

void HeadlessScene::grow() {
  std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.node) continue;
    std::size_t at = s.hash & mask;
    while (slots_[at].node) at = (at + 1) & mask;
    slots_[at] = s;
  }
}

void HeadlessScene::erase(std::size_t slot) {
  // Later slots of the same run move back into the gap, so no probe stops short of its name.
  const std::size_t mask = slots_.size() - 1;
  std::size_t gap = slot;
  for (std::size_t at = (slot + 1) & mask; slots_[at].node; at = (at + 1) & mask) {
    const std::size_t home = slots_[at].hash & mask;
    // Movable when its home does not lie in the cyclic stretch (gap, at].
    if (((at - home) & mask) >= ((at - gap) & mask)) {
      slots_[gap] = slots_[at];
      gap = at;
    }
  }
  slots_[gap] = Slot{};
  --used_;
}

HeadlessScene::Node* HeadlessScene::fresh() {
  if (!free_.empty()) {
    Node* n = free_.back();
    free_.pop_back();
    return n;
  }
  if (blocks_.empty() || blockUsed_ == kBlockNodes) {
    auto& spare = spareBlocks();
    if (spare.empty()) {
      blocks_.push_back(std::make_unique<Node[]>(kBlockNodes));
    } else {
      blocks_.push_back(std::move(spare.back()));
      spare.pop_back();
    }
    blockUsed_ = 0;
  }
  return &blocks_.back()[blockUsed_++];
}

HeadlessScene::Node* HeadlessScene::find(const std::string& name) const {
  if (slots_.empty()) return nullptr;
  Node* n = slots_[slotOf(name, nameHash(name))].node;
  return n && n->serial ? n : nullptr;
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
  return insert(name, nameHash(name), kind, p) != nullptr || refuse("the name is taken");
}

HeadlessScene::Node* HeadlessScene::insert(const std::string& name, std::size_t hash, ObjKind kind,
                                           Node* parent) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  // One look-up both tests the name and finds where it goes; a name deleted in this level comes
  // back in its own node.
  const std::size_t at = slotOf(name, hash);
  Node* n = slots_[at].node;
  if (n && n->serial) return nullptr;
  if (!n) {
    n = fresh();
    n->name = name;
    n->hash = hash;
    slots_[at] = Slot{hash, n};
    ++used_;
  }
  ++liveCount_;
  n->props.kind = kind;
  n->serial = ++serial_;
  n->parent = parent;
  if (parent) {
    // A parent mostly takes its children in a row, as a stand-in lists them: room for a few at
    // the first spares the early doublings.
    if (parent->children.capacity() == 0) parent->children.reserve(4);
    parent->children.push_back(n);
  } else {
    noteDetached(n);
  }
  return n;
}

void HeadlessScene::noteDetached(Node* n) {
  if (n->inMaybeDetached) return;
  n->inMaybeDetached = true;
  maybeDetached_.push_back(n);
}

void HeadlessScene::forgetRemoved() {
  for (Node* n : removed_) {
    n->inRemoved = false;
    // Made again since its delete: it stays.
    if (n->serial) continue;
    erase(slotOf(n->name, n->hash));
    free_.push_back(n);
  }
  removed_.clear();
}

HeadlessScene::ObjectRef HeadlessScene::ref(const std::string& name) const {
  return find(name);
}

HeadlessScene::ObjectRef HeadlessScene::createUnder(ObjectRef parent, const std::string& name,
                                                    ObjKind kind) {
  return insert(name, nameHash(name), kind, parent);
}

HeadlessScene::ObjectRef HeadlessScene::createUnder(ObjectRef parent, const std::string& name,
                                                    std::size_t hash, ObjKind kind) {
  return insert(name, hash, kind, parent);
}

void HeadlessScene::unlink(Node* n) {
  if (!n->parent) return;
  auto& sib = n->parent->children;
  sib.erase(std::find(sib.begin(), sib.end(), n));
  n->parent = nullptr;
}

void HeadlessScene::remove(const std::string& name) {
  Node* n = slots_.empty() ? nullptr : slots_[slotOf(name, nameHash(name))].node;
  if (n && !n->serial) return;
  if (!n) {
    debug("delete: no object '" + name + "'");
    return;
  }
  if (isPlatformRoot(name)) {
    debug("delete: '" + name + "' belongs to the platform and stays");
    return;
  }
  std::vector<Node*> order;
  if (!spareOrders_.empty()) {
    order = std::move(spareOrders_.back());
    spareOrders_.pop_back();
  }
  collectSubtree(n, order);
  unlink(n);
  // The nodes stay in the table as deleted ones, emptied as fresh ones are before any listener
  // hears of them: nothing the objects held outlives the deletion, and a listener that makes an
  // object of one of those names meanwhile takes its node back as any later level code would.
  for (Node* g : order) {
    g->empty();
    if (!g->inRemoved) {
      g->inRemoved = true;
      removed_.push_back(g);
    }
  }
  liveCount_ -= order.size();
  // Listeners may change the scene and the list of listeners; walk the list as it is now. A
  // node made again meanwhile keeps its name, so each listener still hears the name it had.
  const std::shared_ptr<const Listeners> listeners = removeListeners_;
  for (const Node* g : order)
    for (const auto& l : *listeners) l.second(g->name);
  order.clear();
  spareOrders_.push_back(std::move(order));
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
  noteDetached(n);
}

bool HeadlessScene::exists(const std::string& name) const {
  return find(name) != nullptr;
}

std::string HeadlessScene::parent(const std::string& name) const {
  Node* n = need(name, "parent");
  return n && n->parent ? n->parent->name : "";
}

std::vector<std::string> HeadlessScene::children(const std::string& name) const {
  std::vector<std::string> out;
  if (Node* n = need(name, "children")) {
    out.reserve(n->children.size());
    for (Node* c : n->children) out.push_back(c->name);
  }
  return out;
}

std::vector<std::string> HeadlessScene::detachedRoots() const {
  // Every live object without a parent is among the candidates; the others leave the list.
  std::vector<const Node*> found;
  std::erase_if(maybeDetached_, [&](Node* n) {
    if (n->serial && !n->parent) {
      if (!isPlatformRoot(n->name)) found.push_back(n);
      return false;
    }
    n->inMaybeDetached = false;
    return true;
  });
  // Creation order, so teardown and listings do not depend on hashing.
  std::sort(found.begin(), found.end(),
            [](const Node* a, const Node* b) { return a->serial < b->serial; });
  std::vector<std::string> out;
  for (const Node* n : found) out.push_back(n->name);
  return out;
}

void HeadlessScene::collectSubtree(Node* root, std::vector<Node*>& out) const {
  std::vector<Node*>& stack = walkStack_;
  stack.clear();
  stack.push_back(root);
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    out.push_back(n);
    for (auto c = n->children.rbegin(); c != n->children.rend(); ++c) stack.push_back(*c);
  }
}

std::span<HeadlessScene::Node* const> HeadlessScene::walkSubtree(Node* root) const {
  walked_.clear();
  collectSubtree(root, walked_);
  return walked_;
}

std::vector<std::string> HeadlessScene::subtree(const std::string& name) const {
  std::vector<std::string> out;
  if (Node* root = find(name)) {
    const auto nodes = walkSubtree(root);
    out.reserve(nodes.size());
    for (const Node* n : nodes) out.push_back(n->name);
  }
  return out;
}

pf::SceneStore::LentNames HeadlessScene::lendSubtree(const std::string& name) const {
  LentNames out;
  if (Node* root = find(name)) {
    const auto nodes = walkSubtree(root);
    out.reserve(nodes.size());
    for (const Node* n : nodes) out.push_back(n->name);
  }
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
    debug("set '" + n->name + "': " + propProblem(d, prop, v) + "; ignored");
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
  const auto table = sceneProps();
  for (const PreparedProp& p : props) {
    if (p.slot >= 0)
      table[p.slot].put(n->props, p.value);
    else
      debug("set '" + n->name + "': " + *p.problem + "; ignored");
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
  n->props.handlers.set(static_cast<int>(ev), std::move(h));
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
    if (n->name == ancestor) return true;
  return false;
}

bool HeadlessScene::isUnderLevel(const std::string& name) const {
  return isWithin(name, roots::kLevel);
}

int HeadlessScene::addRemoveListener(std::function<void(const std::string&)> f) {
  auto next = std::make_shared<Listeners>(*removeListeners_);
  next->emplace_back(nextListener_, std::move(f));
  removeListeners_ = std::move(next);
  return nextListener_++;
}

void HeadlessScene::removeRemoveListener(int id) {
  auto next = std::make_shared<Listeners>(*removeListeners_);
  std::erase_if(*next, [id](const auto& l) { return l.first == id; });
  removeListeners_ = std::move(next);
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
  out += pad + n->name + " (" + kindName(n->props.kind) + ")\n";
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
  for (const Slot& s : slots_)
    if (s.node && s.node->serial && !s.node->parent) tops.push_back(s.node);
  std::sort(tops.begin(), tops.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  for (const Node* t : tops) dumpNode(t, 0, withProps, out);
  return out;
}

}  // namespace qv::pf::headless
