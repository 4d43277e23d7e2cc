// The in-memory scene-object store: one tree of uniquely named objects, looked up by name in a
// hash map. Besides the objects the game creates it holds the platform's own roots:
//
//   app_root
//     level_root          (depth 0)
//       level_hub
//     interface_root      (depth 1: drawn above the level)
//       interface_origin
//     transporter_layer   (depth 2: above everything)
//   rooms_hub             (never attached: rooms parked here are paused)
//
// Transforms: an object's origin sits at (x, y) in its parent's space; its own space (where its
// children and its drawing live) is rotated by `angle` (radians, counter-clockwise on screen,
// y growing downward), scaled by scale_x/scale_y and then shifted by `offset`. So the offset
// moves the drawing and the children but not the object's own origin.
//
// Operations on a missing object do nothing (getters answer their default) and write one
// "[debug] ..." line naming the object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/services.h"
#include "platform/strings.h"

namespace qv::pf::headless {

class HeadlessScene : public pf::SceneStore {
 public:
  HeadlessScene(pf::StringTables& strings, pf::DebugLog& log);
  ~HeadlessScene() override;

  // ---- pf::SceneStore ----
  bool create(const std::string& name, ObjKind kind, const std::string& parent) override;
  // The platform roots themselves cannot be deleted (their children can).
  void remove(const std::string& name) override;
  // Refused (false, with a log line) when it would put an object under itself.
  bool attach(const std::string& name, const std::string& parent) override;
  void detach(const std::string& name) override;
  bool exists(const std::string& name) const override;
  std::string parent(const std::string& name) const override;
  std::vector<std::string> children(const std::string& name) const override;
  std::vector<std::string> subtree(const std::string& name) const override;
  LentNames lendSubtree(const std::string& name) const override;

  const ObjectProps* get(const std::string& name) const override;
  bool set(const std::string& name, const rt::Table& props) override;
  // False when any of the objects is missing; the others are still set.
  bool set(const std::vector<std::string>& names, const rt::Table& props) override;
  bool setProp(const std::string& name, std::string_view prop, const Value& v) override;
  Value getProp(const std::string& name, std::string_view prop) const override;
  rt::TablePtr snapshot(const std::string& name) const override;
  bool apply(const std::string& name, const rt::Table& snapshot) override;
  bool applyProps(const std::string& name, const ObjectProps& props) override;

  Handler handler(const std::string& name, PointerEvent ev) const override;
  void setHandler(const std::string& name, PointerEvent ev, Handler h) override;

  Vec2 positionIn(const std::string& name, const std::string& space) const override;
  double angleIn(const std::string& name, const std::string& space) const override;
  // Sprites, groups, videos and the other picture kinds: width/height times scale. Texts: each
  // character 0.5 x font_size wide, each line 1.2 x font_size high, wrapped at wrap_width when
  // set (greedy by words; a word longer than a line is cut), times scale.
  Vec2 drawnSize(const std::string& name) const override;
  // "%0".."%5" are filled from text_params in one pass (a parameter's own text is never
  // expanded again).
  std::string shownText(const std::string& name) const override;
  bool isLive(const std::string& name) const override;
  bool isShown(const std::string& name) const override;

  // ---- for the other headless services, the layout loader and the console ----
  // Typed write access; nullptr (and a debug line) when missing.
  ObjectProps* edit(const std::string& name);
  // Typed access without the debug line, for walks over the tree.
  const ObjectProps* peek(const std::string& name) const;
  ObjectProps* peekEdit(const std::string& name);
  // What isLive and then peekEdit answer, in one look-up: the properties of a live object, else
  // nullptr (a missing object logs as isLive does). The animator and the videos move each live
  // object at every step.
  ObjectProps* liveProps(const std::string& name);
  // "" when the value suits the property, else what is wrong with it ("unknown property",
  // "takes a number" ...). The layout loader checks with it before creating anything.
  std::string checkProp(std::string_view prop, const Value& v) const;
  // A property write checked ahead, to be made on objects later: the layout loader reads each
  // stand-in once and builds its objects at every level load.
  // Every stand-in's objects stay prepared for the whole run, so a write is kept small: the
  // value and the property's place, and only a refused write carries its words.
  struct PreparedProp {
    Value value;
    int slot = -1;  // the property's place in the store's table; -1 when it is refused
    std::unique_ptr<const std::string> problem;  // what checkProp answered, when refused
  };
  PreparedProp prepare(std::string_view prop, const Value& v) const;
  // Makes the writes in order, as `set` with a record of them would, refused ones logged alike;
  // answers the object's properties, or nullptr (and a debug line) when it is missing.
  ObjectProps* setPrepared(const std::string& name, std::span<const PreparedProp> props);

 private:
  struct Node;

 public:
  // The layout loader builds whole subtrees at each level load: it keeps a hold of each object
  // it made, so neither the parent of the next one nor its properties are looked up by name
  // again. A hold is valid until its object is deleted.
  using ObjectRef = Node*;
  // nullptr, without a debug line, when missing.
  ObjectRef ref(const std::string& name) const;
  // Creates a non-empty `name` under `parent` (nullptr: detached) as `create` does; nullptr,
  // without a log line, when the name is taken: the loader words its own refusals. `hash` is
  // nameHash(name), worked out once when the stand-in was read instead of at every build.
  ObjectRef createUnder(ObjectRef parent, const std::string& name, ObjKind kind);
  ObjectRef createUnder(ObjectRef parent, const std::string& name, std::size_t hash, ObjKind kind);
  static std::size_t nameHash(std::string_view name);
  // `setPrepared` on an object in hand.
  ObjectProps& setPrepared(ObjectRef object, std::span<const PreparedProp> props);
  // What a stepper keeps of an object from one step to the next. Read through `liveProps` it
  // answers exactly what the look-up by name answers, and skips the look-up while the object it
  // last found still stands under that name (a deleted or re-made object is looked up again).
  struct Hold {
    ObjectRef object = nullptr;
    std::uint64_t serial = 0;
  };
  ObjectProps* liveProps(const std::string& name, Hold& hold);
  // Maps a point of the object's own space (where its drawing lies) into `space` ("" for the
  // game field). Missing objects answer the point unchanged, with a debug line.
  Vec2 pointIn(const std::string& name, Vec2 local, const std::string& space) const;
  // Combined scale of the object (itself included) as seen in `space`.
  Vec2 scaleIn(const std::string& name, const std::string& space) const;
  // Maps points of the object's own space into the game field in place, by one walk up its
  // ancestors; each lands exactly where pointIn(name, point, "") puts it.
  void mapToField(ObjectRef object, std::span<Vec2> points) const;
  // The drawn tree below and with `root` in drawing order: an object before its children, the
  // children by depth (at equal depth in attach order). `enter` answers whether to go below the
  // object it is given.
  void walkDrawn(
      ObjectRef root,
      const std::function<bool(ObjectRef, const std::string&, const ObjectProps&)>& enter) const;

  // While frozen, nothing under level_root is live.
  void setLevelFrozen(bool on) { levelFrozen_ = on; }
  bool levelFrozen() const { return levelFrozen_; }
  bool isUnderLevel(const std::string& name) const;
  // True when `name` is `ancestor` or lies below it.
  bool isWithin(const std::string& name, const std::string& ancestor) const;
  // Objects kept out of the drawn tree (detached), other than the platform's own roots.
  std::vector<std::string> detachedRoots() const;
  // Called once per deleted object (the subtree included), after the whole subtree is gone.
  int addRemoveListener(std::function<void(const std::string&)> f);
  void removeRemoveListener(int id);
  // Indented "name (kind)" lines, each property on its own line with `withProps`. Root ""
  // dumps every tree whose top is detached (app_root and rooms_hub first).
  std::string dumpTree(const std::string& root, bool withProps) const;
  std::size_t objectCount() const { return liveCount_; }
  // A level's end forgets the names its objects had, so a delete in the next level names only
  // what that level's layouts or code made.
  void forgetRemoved();
  pf::DebugLog& log() const { return log_; }
  static bool isPlatformRoot(std::string_view name);

 private:
  struct Node {
    std::string name;
    std::size_t hash = 0;  // of the name, so the table never hashes a name again
    ObjectProps props;
    Node* parent = nullptr;
    std::vector<Node*> children;
    std::uint64_t serial = 0;  // 0 once deleted: no hold on it stays good
    // Whether the node is in removed_ / maybeDetached_, so neither list holds it twice.
    bool inRemoved = false;
    bool inMaybeDetached = false;
    // Empties the node as a fresh one is, keeping the room its name and child list took: a
    // delete does it to each object of the subtree, and a scene's end to every node it passes on.
    void empty();
  };
  Node* find(const std::string& name) const;
  bool live(const Node* n) const;
  Node* need(const std::string& name, const char* op) const;
  // Enters a fresh object (nullptr when the name is taken); `hash` is nameHash(name).
  Node* insert(const std::string& name, std::size_t hash, ObjKind kind, Node* parent);
  // Notes a node that has just lost or never had a parent, for detachedRoots.
  void noteDetached(Node* n);
  void unlink(Node* n);
  // The object and everything below it, depth first in child order, appended to `out`.
  void collectSubtree(Node* root, std::vector<Node*>& out) const;
  // The same into walked_, for a walk that reads it before the scene next changes.
  std::span<Node* const> walkSubtree(Node* root) const;
  bool setOne(Node* n, std::string_view prop, const Value& v);
  void debug(const std::string& line) const;
  void dumpNode(const Node* n, int indent, bool withProps, std::string& out) const;

  // The table of names: open addressing over a power-of-two array, each slot the name's hash
  // and its node. A slot holds a live object or one deleted in this level (serial 0): deleting
  // one again is the state the code asks for, not a name its layout lacks, so it logs nothing,
  // and making it again takes the same node back.
  struct Slot {
    std::size_t hash = 0;
    Node* node = nullptr;
  };
  // The slot holding `name`, else the empty slot where it would go.
  std::size_t slotOf(std::string_view name, std::size_t hash) const;
  void erase(std::size_t slot);
  void grow();
  // A node out of the pool: every level load deletes and builds again hundreds of objects, so
  // nodes are made in blocks, never move, and a deleted one (its name's buffer included) waits
  // in `free_` for the next object once its level has forgotten it.
  Node* fresh();
  // Blocks of nodes the scenes of this thread have let go, emptied: a process that makes game
  // after game (the tests, the hunts) builds each one's thousands of objects into nodes whose
  // names and child lists already have room, instead of making every node again.
  static std::vector<std::unique_ptr<Node[]>>& spareBlocks();

  pf::StringTables& strings_;
  pf::DebugLog& log_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;  // slots holding a node, live or deleted in this level
  std::size_t liveCount_ = 0;
  std::vector<std::unique_ptr<Node[]>> blocks_;
  std::size_t blockUsed_ = 0;  // nodes handed out of the last block
  std::vector<Node*> free_;
  // A level's teardown asks for the detached objects and forgets the deleted ones: these lists
  // hold every candidate, so neither walks the whole table of names. removed_ holds the nodes
  // deleted since the last forgetRemoved (some may have been made again since);
  // maybeDetached_ every node left without a parent since the last detachedRoots (some may be
  // attached or deleted since).
  std::vector<Node*> removed_;
  mutable std::vector<Node*> maybeDetached_;
  // Room kept from one walk of a subtree to the next: a level load walks and deletes whole
  // rooms hundreds of times. A walk's visitor never changes the scene, so one stack serves every
  // walk; a listener may delete while a delete tells of its nodes, so each delete under way takes
  // a list of its own out of spareOrders_.
  mutable std::vector<Node*> walkStack_;
  mutable std::vector<Node*> walked_;
  std::vector<std::vector<Node*>> spareOrders_;
  std::uint64_t serial_ = 0;
  Node* appNode_ = nullptr;  // the roots cannot be deleted, so these stay valid
  Node* levelNode_ = nullptr;
  bool levelFrozen_ = false;
  // Every delete tells the listeners; the list is shared by the deletes under way, so a delete
  // costs no copy of it and a listener that adds or drops one changes only later deletes.
  using Listeners = std::vector<std::pair<int, std::function<void(const std::string&)>>>;
  std::shared_ptr<const Listeners> removeListeners_ = std::make_shared<const Listeners>();
  int nextListener_ = 1;
};

}  // namespace qv::pf::headless
