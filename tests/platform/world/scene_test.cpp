#include <cmath>
#include <memory>
#include <numbers>

#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

class SceneTest : public World {
 public:
  // Every property of a childless object as text (tables compare by identity).
  std::string props(const std::string& name) const {
    std::string t = scene.dumpTree(name, true);
    return t.substr(t.find('\n') + 1);
  }
};

TEST_F(SceneTest, PlatformRootsFormTheTreeAndStay) {
  EXPECT_EQ(scene.children(roots::kApp),
            (Strings{roots::kLevel, roots::kInterface, roots::kTransporter}));
  EXPECT_EQ(scene.parent(roots::kLevelHub), roots::kLevel);
  EXPECT_EQ(scene.parent(roots::kInterfaceHub), roots::kInterface);
  EXPECT_EQ(scene.parent(roots::kRoomsHub), "");
  EXPECT_GT(scene.get(roots::kInterface)->depth, scene.get(roots::kLevel)->depth);
  EXPECT_GT(scene.get(roots::kTransporter)->depth, scene.get(roots::kInterface)->depth);
  EXPECT_TRUE(scene.isLive(roots::kLevelHub));
  EXPECT_FALSE(scene.isLive(roots::kRoomsHub));

  scene.remove(roots::kLevelHub);
  scene.detach(roots::kInterfaceHub);
  EXPECT_FALSE(scene.attach(roots::kRoomsHub, roots::kLevelHub));
  EXPECT_EQ(scene.parent(roots::kLevelHub), roots::kLevel);
  EXPECT_EQ(scene.parent(roots::kInterfaceHub), roots::kInterface);
  EXPECT_EQ(scene.parent(roots::kRoomsHub), "");
}

TEST_F(SceneTest, TreeOperationsKeepNamesUniqueAndTheTreeAcyclic) {
  make("obj_a", ObjKind::Group);
  make("obj_b", ObjKind::Group, "obj_a");
  make("spr_c", ObjKind::Sprite, "obj_b");
  make("spr_d", ObjKind::Sprite, "obj_a");
  EXPECT_FALSE(scene.create("obj_b", ObjKind::Group, roots::kLevelHub));  // name taken
  EXPECT_FALSE(scene.create("obj_e", ObjKind::Group, "obj_missing"));
  EXPECT_FALSE(scene.exists("obj_e"));
  EXPECT_FALSE(scene.attach("obj_a", "spr_c"));  // into its own subtree
  EXPECT_FALSE(scene.attach("obj_a", "obj_a"));
  EXPECT_EQ(logged("lies within it"), 2u);

  EXPECT_TRUE(scene.attach("obj_b", "obj_a"));  // re-attaching moves it last
  EXPECT_EQ(scene.children("obj_a"), (Strings{"spr_d", "obj_b"}));
  EXPECT_EQ(scene.subtree("obj_a"), (Strings{"obj_a", "spr_d", "obj_b", "spr_c"}));
  const auto lent = scene.lendSubtree("obj_a");
  EXPECT_EQ(Strings(lent.begin(), lent.end()), scene.subtree("obj_a"));
  EXPECT_TRUE(scene.lendSubtree("obj_missing").empty());

  scene.detach("obj_b");
  EXPECT_EQ(scene.parent("obj_b"), "");
  EXPECT_TRUE(scene.exists("spr_c"));
  EXPECT_FALSE(scene.isShown("spr_c"));

  Strings removed;
  scene.addRemoveListener([&](const std::string& n) { removed.push_back(n); });
  // Listeners hear of each object once the whole subtree has gone.
  Strings standing;
  scene.addRemoveListener([&](const std::string&) {
    for (const char* o : {"obj_a", "spr_d", "obj_b", "spr_c"})
      if (scene.exists(o)) standing.push_back(o);
  });
  scene.remove("obj_a");
  scene.remove("obj_b");
  EXPECT_EQ(removed, (Strings{"obj_a", "spr_d", "obj_b", "spr_c"}));
  EXPECT_EQ(standing, (Strings{"obj_b", "spr_c", "obj_b", "spr_c"}));
  EXPECT_TRUE(scene.create("obj_b", ObjKind::Group, ""));  // the name is free again
}

TEST_F(SceneTest, ARefusedCreateSaysWhyAndChangesNothing) {
  make("obj_a", ObjKind::Group);
  make("spr_b", ObjKind::Sprite, "obj_a");
  struct Case {
    const char* name;
    const char* parent;
    const char* logged;
  };
  const Case cases[] = {
      {"spr_b", "obj_a", "scene: cannot create 'spr_b': the name is taken"},
      {"spr_b", "", "scene: cannot create 'spr_b': the name is taken"},
      // A taken name is the first refusal.
      {"spr_b", "obj_missing", "scene: cannot create 'spr_b': the name is taken"},
      {"obj_c", "obj_missing", "scene: cannot create 'obj_c': no parent 'obj_missing'"},
      {"obj_c", "obj_c", "scene: cannot create 'obj_c': no parent 'obj_c'"},
      {"", "obj_a", "scene: cannot create an object without a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " under " + c.parent);
    log.clear();
    EXPECT_FALSE(scene.create(c.name, ObjKind::Group, c.parent));
    EXPECT_EQ(log.lines(), (Strings{c.logged}));
    EXPECT_FALSE(scene.exists("obj_c"));
    EXPECT_EQ(scene.parent("spr_b"), "obj_a");
    EXPECT_EQ(scene.get("spr_b")->kind, ObjKind::Sprite);
    EXPECT_EQ(scene.children("obj_a"), (Strings{"spr_b"}));
  }
}

TEST_F(SceneTest, BadPropertiesAreIgnoredWithADebugLine) {
  make("spr_a");
  struct Case {
    const char* prop;
    Value value;
  };
  const Case cases[] = {
      {"x", Value("12")},
      {"x", Value(std::nan(""))},
      {"visible", Value(1)},
      {"resource", Value(3)},
      {"tint", Value(rt::newList({1, 0.5}))},
      {"clip", Value(rt::newTable({{"x", 1}, {"y", 2}}))},
      {"text_params", Value(rt::newList({1, 2, 3, 4, 5, 6, 7}))},
      {"on_down", Value(5)},
      {"colour", Value(1)},
  };
  const std::string before = props("spr_a");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prop);
    log.clear();
    EXPECT_FALSE(scene.setProp("spr_a", c.prop, c.value));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("[debug] scene: set 'spr_a': ", 0), 0u) << log.lines()[0];
  }
  EXPECT_EQ(props("spr_a"), before);

  // A record sets the good entries and skips the bad ones.
  make("spr_b");
  EXPECT_FALSE(scene.set(Strings{"spr_a", "spr_missing", "spr_b"},
                         *rt::newTable({{"x", 5}, {"visible", "no"}, {"text", 42}})));
  for (const char* n : {"spr_a", "spr_b"}) {
    EXPECT_EQ(scene.get(n)->x, 5);
    EXPECT_TRUE(scene.get(n)->visible);
    EXPECT_EQ(scene.get(n)->text, "42");
  }
}

TEST_F(SceneTest, SnapshotAndApplyRestoreEveryProperty) {
  make("txt_a", ObjKind::Text);
  scene.set("txt_a",
            *rt::newTable({{"x", 3},
                           {"angle", 0.5},
                           {"tint", Value(rt::newList({0.1, 0.2, 0.3}))},
                           {"text_params", Value(rt::newList({"a", 2}))},
                           {"clip", Value(rt::newTable({{"x", 1}, {"y", 2}, {"w", 3}, {"h", 4}}))},
                           {"on_up", "rm_a.clk()"},
                           {"frame", 3.7}}));
  auto snap = scene.snapshot("txt_a");
  EXPECT_EQ(snap->get("frame"), Value(3));
  EXPECT_EQ(snap->get("text_params").table()->list()[1], Value("2"));

  make("txt_b", ObjKind::Text);
  scene.setProp("txt_b", "hit", Value(rt::newTable({{"x", 0}, {"y", 0}, {"w", 9}, {"h", 9}})));
  EXPECT_TRUE(scene.apply("txt_b", *snap));
  EXPECT_FALSE(scene.get("txt_b")->hit);  // unset in the snapshot, so cleared
  EXPECT_EQ(props("txt_b"), props("txt_a"));
  EXPECT_EQ(scene.get("txt_b")->clip, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(scene.handler("txt_b", PointerEvent::Up), Value("rm_a.clk()"));
}

// A scene's replay puts its objects back from their typed properties; that must end where the
// snapshot of the same properties would.
TEST_F(SceneTest, TypedPropertiesPutBackWhatTheirSnapshotWould) {
  auto rect = [](double w) {
    return Value(rt::newTable({{"x", 0}, {"y", 0}, {"w", w}, {"h", w}}));
  };
  make("txt_src", ObjKind::Text);
  scene.set("txt_src", *rt::newTable({{"x", 3},
                                      {"tint", Value(rt::newList({0.1, 0.2, 0.3}))},
                                      {"text", "str_a"},
                                      {"text_params", Value(rt::newList({"a", 2}))},
                                      {"clip", rect(4)},
                                      {"on_up", "rm_a.clk()"},
                                      {"frame", 2}}));
  const ObjectProps typed = *scene.get("txt_src");
  const auto snap = scene.snapshot("txt_src");
  struct Case {
    const char* name;
    rt::TablePtr before;  // what the object held before it is put back
  };
  const Case cases[] = {
      {"a fresh object", rt::newTable()},
      {"a hit area, a clip and handlers of its own",
       rt::newTable(
           {{"hit", rect(9)}, {"clip", rect(7)}, {"on_down", "a.b()"}, {"end_trigger", "c.d()"}})},
      {"grid corners the source has none of",
       rt::newTable(
           {{"vertices", Value(rt::newList({Value(rt::newTable({{"x", 1}, {"y", 2}}))}))}})},
      {"moved, hidden and given other text",
       rt::newTable({{"x", 50}, {"visible", false}, {"text", "str_b"}, {"text_params", Value()}})},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string byTable = "txt_table" + std::to_string(i),
                      byType = "txt_typed" + std::to_string(i);
    ++i;
    for (const auto& n : {byTable, byType}) {
      make(n, ObjKind::Text);
      scene.set(n, *c.before);
    }
    EXPECT_TRUE(scene.apply(byTable, *snap));
    EXPECT_TRUE(scene.applyProps(byType, typed));
    EXPECT_EQ(props(byType), props(byTable));
  }
  log.clear();
  EXPECT_FALSE(scene.applyProps("spr_missing", typed));
  EXPECT_EQ(log.lines().size(), 1u);
}

// Every operation on an object that does not exist does nothing, answers its default and writes
// exactly one debug line naming the object.
TEST_F(SceneTest, OperationsOnAMissingObjectAreQuietNoOps) {
  const std::string m = "spr_missing";
  make("spr_real");
  struct Case {
    const char* op;
    std::function<bool()> run;  // true when the answer is the default
  };
  auto props = rt::newTable({{"x", 1}});
  const Case cases[] = {
      {"remove",
       [&] {
         scene.remove(m);
         return true;
       }},
      {"detach",
       [&] {
         scene.detach(m);
         return true;
       }},
      {"attach", [&] { return !scene.attach(m, roots::kLevelHub); }},
      {"attach to",
       [&] {
         return !scene.attach("spr_real", m) && scene.parent("spr_real") == roots::kLevelHub;
       }},
      {"parent", [&] { return scene.parent(m).empty(); }},
      {"children", [&] { return scene.children(m).empty(); }},
      {"get", [&] { return scene.get(m) == nullptr; }},
      {"set", [&] { return !scene.set(m, *props); }},
      {"setProp", [&] { return !scene.setProp(m, "x", Value(1)); }},
      {"getProp", [&] { return scene.getProp(m, "x").isNil(); }},
      {"snapshot", [&] { return scene.snapshot(m) == nullptr; }},
      {"apply", [&] { return !scene.apply(m, *props); }},
      {"handler", [&] { return scene.handler(m, PointerEvent::Down).isNil(); }},
      {"setHandler",
       [&] {
         scene.setHandler(m, PointerEvent::Down, Value("a.b()"));
         return true;
       }},
      {"positionIn", [&] { return scene.positionIn(m, "") == Vec2{}; }},
      {"positionIn space", [&] { return scene.positionIn("spr_real", m) == Vec2{}; }},
      {"angleIn", [&] { return scene.angleIn(m, "") == 0; }},
      {"drawnSize", [&] { return scene.drawnSize(m) == Vec2{}; }},
      {"shownText", [&] { return scene.shownText(m).empty(); }},
      {"isLive", [&] { return !scene.isLive(m); }},
      {"isShown", [&] { return !scene.isShown(m); }},
      {"animate",
       [&] { return !anim.animate(m, Channel::X, ramp(0, 1, 1), false, Value("a.b()")); }},
      {"playSequence", [&] { return !anim.playSequence(m, "func_a", Value("a.b()")); }},
      {"timer play", [&] { return !timers.play(m); }},
      {"video play", [&] { return !video.play(m, Value("a.b()")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    log.clear();
    EXPECT_TRUE(c.run());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("[debug] ", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("'spr_missing'"), std::string::npos) << log.lines()[0];
  }
  clock.advance(2);
  EXPECT_FALSE(scene.exists(m));
  EXPECT_EQ(anim.trackCount(), 0u);
}

// Deleting what is already gone leaves the scene as the code wants it, so only a name the level
// never held is reported; any other use of a deleted name is still reported, and a level's end
// forgets its names.
TEST_F(SceneTest, DeletingAnObjectAlreadyGoneIsQuiet) {
  make("obj_parent");
  make("spr_child", ObjKind::Sprite, "obj_parent");
  scene.remove("obj_parent");
  log.clear();
  scene.remove("spr_child");   // went with its parent
  scene.remove("obj_parent");  // deleted before
  EXPECT_EQ(log.lines(), Strings{});
  make("obj_parent");
  scene.setProp("obj_parent", "x", Value(1));
  scene.remove("obj_parent");
  scene.setProp("obj_parent", "x", Value(1));  // any other use of a deleted name still says so
  scene.remove("spr_never");
  EXPECT_EQ(log.lines(), (Strings{"[debug] scene: set: no object 'obj_parent'",
                                  "[debug] scene: delete: no object 'spr_never'"}));
  log.clear();
  scene.forgetRemoved();
  scene.remove("obj_parent");
  EXPECT_EQ(log.lines(), Strings{"[debug] scene: delete: no object 'obj_parent'"});
}

// Deleted objects' entries are used again for the objects made after them: whatever the old
// object held must be gone from the new one.
TEST_F(SceneTest, AnObjectMadeWhereADeletedOneWasStartsAfresh) {
  struct Case {
    const char* what;
    bool nextLevel;
    const char* name;
  };
  for (const Case& c : {Case{"the same name in the same level", false, "spr_old"},
                        Case{"the same name in the next level", true, "spr_old"},
                        Case{"another name in the next level", true, "spr_new"}}) {
    SCOPED_TRACE(c.what);
    make("grp_room");
    make("spr_fresh", ObjKind::Sprite, "grp_room");
    const std::string fresh = props("spr_fresh");
    make("spr_old", ObjKind::Sprite, "grp_room");
    make("spr_old_child", ObjKind::Sprite, "spr_old");
    scene.setProp("spr_old", "x", Value(40));
    scene.setProp("spr_old", "text", Value("shown"));
    scene.setProp("spr_old", "resource", Value("assets/levels/level3/rm_old/a_long_picture"));
    scene.setHandler("spr_old", PointerEvent::Down, Value("rm_room.touch()"));
    scene.edit("spr_old")->sequences = {{"sway", FrameSequence{.frames = 8, .fps = 12}}};
    scene.remove("spr_old");
    if (c.nextLevel) scene.forgetRemoved();
    make("spr_later", ObjKind::Sprite, "grp_room");
    make(c.name, ObjKind::Sprite, "grp_room");
    EXPECT_EQ(props(c.name), fresh);
    EXPECT_TRUE(scene.get(c.name)->sequences.empty());
    EXPECT_EQ(scene.children(c.name), Strings{});
    EXPECT_FALSE(scene.exists("spr_old_child"));
    EXPECT_EQ(scene.children("grp_room"), (Strings{"spr_fresh", "spr_later", c.name}));
    scene.remove("grp_room");
    scene.forgetRemoved();
  }
}

// A scene that ends hands its entries to the next scene of the thread: the next one's objects,
// made under the same names in the same order, must hold nothing of the old ones, and whatever
// the old objects held is let go when their scene ends.
TEST_F(SceneTest, ASceneThatEndsLeavesNothingToTheNextOne) {
  const std::string fresh = [&] {
    make("spr_fresh");
    return props("spr_fresh");
  }();
  auto held = std::make_shared<int>(0);
  const auto build = [&](HeadlessScene& s, bool fill) {
    ASSERT_TRUE(s.create("grp_old_room", ObjKind::Group, roots::kLevelHub));
    for (int i = 0; i < 100; ++i) {
      const std::string name = "spr_old_room_object_" + std::to_string(i);
      ASSERT_TRUE(s.create(name, ObjKind::Sprite, "grp_old_room"));
      if (!fill) continue;
      ASSERT_TRUE(s.create(name + "_child", ObjKind::Sprite, name));
      s.setProp(name, "x", Value(40));
      s.setProp(name, "resource", Value("a_resource_name_longer_than_a_short_string"));
      s.setHandler(name, PointerEvent::Down,
                   Value(rt::fn("touch", [held](const rt::Args&) { return Value(); })));
    }
  };
  {
    HeadlessScene old(strings, log);
    build(old, true);
  }
  EXPECT_EQ(held.use_count(), 1);
  HeadlessScene next(strings, log);
  build(next, false);
  EXPECT_EQ(next.subtree("grp_old_room").size(), 101u);
  for (const std::string& name : next.children("grp_old_room")) {
    SCOPED_TRACE(name);
    EXPECT_EQ(next.children(name), Strings{});
    EXPECT_FALSE(next.exists(name + "_child"));
    std::string t = next.dumpTree(name, true);
    EXPECT_EQ(t.substr(t.find('\n') + 1), fresh);
  }
  EXPECT_EQ(next.children(roots::kLevelHub), Strings{"grp_old_room"});
}

// A level's teardown deletes every detached object it is told of: each live one must be named
// once, in creation order, however it came to lose its parent, and none that was attached again,
// deleted or made again under a parent.
TEST_F(SceneTest, DetachedRootsAreTheLiveParentlessObjectsInCreationOrder) {
  make("grp_a", ObjKind::Group, "");
  make("grp_b");
  make("grp_c");
  make("grp_d", ObjKind::Group, "");
  scene.detach("grp_b");
  scene.detach("grp_b");
  scene.detach("grp_c");
  EXPECT_EQ(scene.detachedRoots(), (Strings{"grp_a", "grp_b", "grp_c", "grp_d"}));
  scene.attach("grp_c", roots::kLevelHub);
  scene.remove("grp_d");
  EXPECT_EQ(scene.detachedRoots(), (Strings{"grp_a", "grp_b"}));
  make("grp_d");                      // its old node back, now under a parent
  make("grp_e", ObjKind::Group, "");  // a node out of the pool
  scene.detach("grp_c");
  EXPECT_EQ(scene.detachedRoots(), (Strings{"grp_a", "grp_b", "grp_c", "grp_e"}));
  for (const auto& name : scene.detachedRoots()) scene.remove(name);
  scene.forgetRemoved();
  EXPECT_EQ(scene.detachedRoots(), Strings{});
  // The forgotten nodes are handed out again, detached or not.
  make("grp_f");
  make("grp_g", ObjKind::Group, "");
  scene.remove("grp_g");
  make("grp_g", ObjKind::Group, "");
  EXPECT_EQ(scene.detachedRoots(), Strings{"grp_g"});
  EXPECT_EQ(scene.children(roots::kLevelHub), (Strings{"grp_d", "grp_f"}));
}

// Names come and go in long runs over a level's load and teardown: each look-up must keep
// answering what was made and not yet deleted, through the table's growth and deletes in the
// middle of its probe runs.
TEST_F(SceneTest, NamesStayFoundThroughManyMakesAndDeletes) {
  constexpr int kNames = 3000;
  const std::size_t platform = scene.objectCount();
  std::vector<bool> made(kNames, false);
  auto name = [](int i) { return "spr_many_" + std::to_string(i); };
  std::uint32_t seed = 7;
  for (int step = 0; step < 20000; ++step) {
    seed = seed * 1664525u + 1013904223u;
    const int i = static_cast<int>((seed >> 8) % kNames);
    if (made[i])
      scene.remove(name(i));
    else
      make(name(i));
    made[i] = !made[i];
    if (step % 5000 == 4999) scene.forgetRemoved();
  }
  std::size_t live = 0;
  for (int i = 0; i < kNames; ++i) {
    ASSERT_EQ(scene.exists(name(i)), made[i]) << name(i);
    live += made[i];
  }
  EXPECT_EQ(scene.objectCount(), platform + live);
  EXPECT_EQ(scene.children(roots::kLevelHub).size(), live);
  EXPECT_EQ(logged("no object"), 0u);
}

// A listener told of a deletion may make an object of the deleted name at once: that one
// stands, whole, and a later delete takes it.
TEST_F(SceneTest, AListenerMayMakeAgainWhatWasDeleted) {
  make("grp_room", ObjKind::Group);
  make("spr_door", ObjKind::Sprite, "grp_room");
  scene.setProp("spr_door", "x", Value(3));
  bool remade = false;
  scene.addRemoveListener([&](const std::string& n) {
    if (n != "spr_door" || remade) return;
    remade = true;
    make("spr_door", ObjKind::Sprite, "grp_room");
    scene.setProp("spr_door", "x", Value(5));
  });
  scene.remove("spr_door");
  EXPECT_TRUE(scene.exists("spr_door"));
  EXPECT_EQ(scene.getProp("spr_door", "x").num(), 5);
  EXPECT_EQ(scene.children("grp_room"), Strings{"spr_door"});
  scene.remove("spr_door");
  EXPECT_FALSE(scene.exists("spr_door"));
  EXPECT_EQ(scene.children("grp_room"), Strings{});
}

// ---- geometry ----

TEST_F(SceneTest, PositionsComposeThroughScaledRotatedAndOffsetParents) {
  make("obj_p", ObjKind::Group);
  scene.set("obj_p", *rt::newTable({{"x", 100},
                                    {"y", 100},
                                    {"scale_x", 2},
                                    {"scale_y", 2},
                                    {"angle", std::numbers::pi / 2}}));
  make("obj_q", ObjKind::Group, "obj_p");
  scene.set("obj_q", *rt::newTable({{"x", 10}, {"offset_x", 5}, {"scale_y", 3}}));
  make("spr_c", ObjKind::Sprite, "obj_q");
  scene.set("spr_c", *rt::newTable({{"x", 1}, {"y", 1}, {"angle", 0.25}}));
  make("obj_other", ObjKind::Group);
  scene.set("obj_other", *rt::newTable({{"x", 50}, {"y", 20}, {"scale_x", 0.5}, {"scale_y", 0.5}}));

  auto near = [](Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
  };
  // A quarter turn counter-clockwise on screen (y grows downward) takes (x, y) to (y, -x).
  // obj_q's origin: p + R90(2 * (10, 0)) = (100, 80). Its own space is shifted by its offset,
  // so spr_c sits at q + R90(2 * (1 + 5, 3 * 1)) = (100 + 6, 80 - 12).
  EXPECT_PRED2(near, scene.positionIn("obj_q", ""), (Vec2{100, 80}));
  EXPECT_PRED2(near, scene.positionIn("spr_c", ""), (Vec2{106, 68}));
  EXPECT_PRED2(near, scene.positionIn("spr_c", "obj_q"), (Vec2{1, 1}));
  EXPECT_PRED2(near, scene.positionIn("spr_c", "obj_other"), (Vec2{112, 96}));
  EXPECT_PRED2(near, scene.pointIn("obj_other", {112, 96}, ""), (Vec2{106, 68}));
  EXPECT_DOUBLE_EQ(scene.angleIn("spr_c", ""), std::numbers::pi / 2 + 0.25);
  EXPECT_DOUBLE_EQ(scene.angleIn("spr_c", "obj_p"), 0.25);
  EXPECT_EQ(scene.scaleIn("spr_c", ""), (Vec2{2, 6}));

  // A detached object's origin is its own position.
  scene.detach("obj_q");
  EXPECT_PRED2(near, scene.positionIn("obj_q", ""), (Vec2{10, 0}));
}

TEST_F(SceneTest, DrawnSizesFollowTheLayoutOrTheTextMetric) {
  strings.table["str_hello"] = "Hello %0";
  struct Case {
    const char* what;
    ObjKind kind;
    rt::TablePtr props;
    Vec2 size;
  };
  const Case cases[] = {
      {"sprite times scale",
       ObjKind::Sprite,
       rt::newTable({{"width", 80}, {"height", 40}, {"scale_x", 0.5}, {"scale_y", -2}}),
       {40, 80}},
      {"video", ObjKind::Video, rt::newTable({{"width", 320}, {"height", 200}}), {320, 200}},
      {"text", ObjKind::Text, rt::newTable({{"text", "Hello"}, {"font_size", 20}}), {50, 24}},
      {"utf-8 characters",
       ObjKind::Text,
       rt::newTable({{"text", "Grüße"}, {"font_size", 10}}),
       {25, 12}},
      {"lines", ObjKind::Text, rt::newTable({{"text", "ab\ncdef"}, {"font_size", 10}}), {20, 24}},
      {"wrapped by words",
       ObjKind::Text,
       rt::newTable({{"text", "aaa bbb ccc"}, {"font_size", 10}, {"wrap_width", 40}}),
       {35, 24}},
      {"long word cut",
       ObjKind::Text,
       rt::newTable({{"text", "abcdefghij"}, {"font_size", 10}, {"wrap_width", 20}}),
       {20, 36}},
      {"string id and params",
       ObjKind::Text,
       rt::newTable({{"text", "str_hello"},
                     {"text_params", Value(rt::newList({"you"}))},
                     {"font_size", 10},
                     {"scale_x", 2}}),
       {90, 12}},
      {"empty text", ObjKind::Text, rt::newTable({{"text", ""}}), {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene.create("obj_x", c.kind, roots::kLevelHub);
    scene.set("obj_x", *c.props);
    EXPECT_EQ(scene.drawnSize("obj_x"), c.size);
    scene.remove("obj_x");
  }
}

TEST_F(SceneTest, ShownTextFillsParametersInOnePass) {
  strings.table["str_score"] = "%0 of %1 (%6)";
  make("txt_a", ObjKind::Text);
  scene.set("txt_a", *rt::newTable(
                         {{"text", "str_score"}, {"text_params", Value(rt::newList({"%1", 12}))}}));
  EXPECT_EQ(scene.shownText("txt_a"), "%1 of 12 (%6)");
  scene.setProp("txt_a", "text", Value("literal %0"));
  EXPECT_EQ(scene.shownText("txt_a"), "literal %1");
}

TEST_F(SceneTest, LiveAndShownFollowTheChainToTheAppRoot) {
  make("obj_room", ObjKind::Group);
  make("spr_a", ObjKind::Sprite, "obj_room");
  make("spr_w", ObjKind::Sprite, roots::kInterfaceHub);
  EXPECT_TRUE(scene.isLive("spr_a") && scene.isShown("spr_a"));
  scene.setProp("obj_room", "visible", Value(false));
  EXPECT_TRUE(scene.isLive("spr_a"));  // hidden still runs
  EXPECT_FALSE(scene.isShown("spr_a"));
  scene.setLevelFrozen(true);
  EXPECT_FALSE(scene.isLive("spr_a"));
  EXPECT_TRUE(scene.isLive("spr_w"));  // the interface is not part of the level
  EXPECT_TRUE(scene.isUnderLevel("spr_a"));
  EXPECT_FALSE(scene.isUnderLevel("spr_w"));
}

// A stepper's hold on an object answers what the look-up by name would, also once the object is
// deleted, made again elsewhere or its entry reused for another name.
TEST_F(SceneTest, AHoldAnswersWhatTheLookUpByNameAnswers) {
  make("spr_a", ObjKind::Sprite);
  HeadlessScene::Hold hold;
  EXPECT_EQ(scene.liveProps("spr_a", hold), scene.get("spr_a"));
  scene.remove("spr_a");
  log.clear();
  EXPECT_EQ(scene.liveProps("spr_a", hold), nullptr);
  EXPECT_EQ(logged("live: no object 'spr_a'"), 1u);
  make("spr_a", ObjKind::Sprite, roots::kRoomsHub);
  EXPECT_EQ(scene.liveProps("spr_a", hold), nullptr);  // parked: not live
  scene.attach("spr_a", roots::kLevelHub);
  EXPECT_EQ(scene.liveProps("spr_a", hold), scene.get("spr_a"));
  scene.remove("spr_a");
  scene.forgetRemoved();
  make("spr_b", ObjKind::Sprite);  // may take the deleted object's entry
  log.clear();
  EXPECT_EQ(scene.liveProps("spr_a", hold), nullptr);
  EXPECT_EQ(logged("live: no object 'spr_a'"), 1u);
}

TEST_F(SceneTest, DumpTreeListsKindsAndProperties) {
  make("obj_room", ObjKind::Group);
  make("txt_a", ObjKind::Text, "obj_room");
  scene.setProp("txt_a", "text", Value("hi"));
  EXPECT_EQ(scene.dumpTree("obj_room", false), "obj_room (group)\n  txt_a (text)\n");
  const std::string full = scene.dumpTree("obj_room", true);
  EXPECT_NE(full.find("    . text = \"hi\"\n"), std::string::npos) << full;
  EXPECT_NE(full.find(". tint = [1, 1, 1]"), std::string::npos) << full;
  const std::string all = scene.dumpTree("", false);
  EXPECT_EQ(all.rfind("app_root (group)\n", 0), 0u);
  EXPECT_NE(all.find("\nrooms_hub (group)\n"), std::string::npos);
}

}  // namespace
}  // namespace qv::pf::headless::test
