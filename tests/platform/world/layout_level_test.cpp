/*
 * Covers the loader that turns a JSON description into a subtree of scene objects, and the level
 * object that loads modules, with such a file beside them or not, and switches levels. Two kinds
 * of failure are kept apart: a bad object is logged and skipped with its children while the load
 * still answers true, whereas an unusable file or root answers false and builds nothing. Loading a
 * root again replaces its old subtree, which lets the cases in a table reuse names. The level
 * tests register their modules first, then check loading and the state in which a switch runs its
 * start command.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/headless/layout.h"
#include "world_fixture.h"

namespace qv::pf::headless::test {
namespace {

using LayoutTest = World;

// The cat is listed beside the door but names it as its parent, so the door is the root's one
// direct child. func_sit leaves out "fps" to bring out the default of 25. Several tests below load
// this text, so a change here moves their expectations too.
const char* kAlley = R"js({
  "root": "rm_alley", "kind": "group", "parent": "level_hub", "props": {"x": 12},
  "objects": [
    {"name": "obj_alley_door", "kind": "group", "props": {"hit": {"x": 0, "y": 0, "w": 50, "h": 90}},
     "handlers": {"down": "rm_alley.clk_door()", "enter": "rm_alley.hover('door')"}},
    {"name": "anm_alley_cat", "kind": "frame_anim", "parent": "obj_alley_door",
     "props": {"width": 64, "height": 32, "tint": [1, 0.5, 0.25], "visible": false},
     "sequences": {"func_jump": {"frames": 12, "fps": 24}, "func_sit": {"frames": 3}}}
  ]})js";

TEST_F(LayoutTest, AGoodStandInBuildsTheSubtree) {
  writeAsset("alley.json", kAlley);
  ASSERT_TRUE(loadLayout(scene, assets + "/alley.json", log));
  // The message after << is built only when the check fails, and then at least one line exists, so
  // index 0 is in range.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  EXPECT_EQ(scene.parent("rm_alley"), roots::kLevelHub);
  EXPECT_EQ(scene.children("rm_alley"), (Strings{"obj_alley_door"}));
  EXPECT_EQ(scene.parent("anm_alley_cat"), "obj_alley_door");
  EXPECT_EQ(scene.get("rm_alley")->x, 12);
  EXPECT_EQ(scene.get("obj_alley_door")->hit, (Rect{0, 0, 50, 90}));
  EXPECT_EQ(scene.handler("obj_alley_door", PointerEvent::Down), Value("rm_alley.clk_door()"));
  const ObjectProps* cat = scene.get("anm_alley_cat");
  EXPECT_EQ(cat->kind, ObjKind::FrameAnim);
  EXPECT_EQ(cat->tint, (Color{1, 0.5, 0.25}));
  EXPECT_FALSE(cat->visible);
  ASSERT_EQ(cat->sequences.size(), 2u);
  EXPECT_EQ(cat->sequences[0].first, "func_jump");
  EXPECT_EQ(cat->sequences[0].second.frames, 12);
  EXPECT_EQ(cat->sequences[1].second.fps, 25);
}

TEST_F(LayoutTest, ABadObjectIsReportedWithFileAndNameAndSkippedWithItsChildren) {
  struct Case {
    const char* problem;
    const char* object;  // the bad object, named "obj_bad" unless the name itself is wrong
    const char* logged;
  };
  const Case cases[] = {
      {"wrong property type", R"({"name": "obj_bad", "props": {"x": "left"}})",
       "object obj_bad: property 'x' takes a number"},
      {"unknown property", R"({"name": "obj_bad", "props": {"colour": 1}})",
       "object obj_bad: unknown property 'colour'"},
      {"unknown kind", R"({"name": "obj_bad", "kind": "blob"})", "object obj_bad: unknown kind"},
      {"duplicate name", R"({"name": "spr_good"})", "object spr_good: duplicate name"},
      {"unknown parent", R"({"name": "obj_bad", "parent": "obj_nowhere"})",
       "object obj_bad: unknown parent \"obj_nowhere\""},
      {"unknown handler", R"js({"name": "obj_bad", "handlers": {"click": "a.b()"}})js",
       "object obj_bad: unknown handler \"click\""},
      {"handler not code", R"({"name": "obj_bad", "handlers": {"down": 3}})",
       "object obj_bad: handler \"down\" must be a code string"},
      {"bad sequence", R"({"name": "obj_bad", "sequences": {"func_a": {"frames": 0}}})",
       "object obj_bad: sequence \"func_a\""},
      {"no name", R"({"kind": "sprite"})", "object #2: \"name\" must be a non-empty string"},
      {"not an object", R"(17)", "object #2: not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    log.clear();
    // The bad object comes second, which is the "#2" of the cases that have no usable name, as
    // objects count from 1. spr_child names obj_bad as its parent in every case, also where the
    // bad object goes by another name or none, so it is refused each time.
    const std::string text = std::string(R"({"root": "rm_test", "objects": [)") +
                             R"({"name": "spr_good", "kind": "sprite"},)" + c.object +
                             R"(, {"name": "spr_child", "parent": "obj_bad"},)" +
                             R"( {"name": "spr_after", "kind": "sprite"}]})";
    EXPECT_TRUE(loadLayoutText(scene, text, "rm_test.json", log));
    // spr_good and spr_after prove that loading goes on past the bad object. In the duplicate case
    // the first spr_good stays and the second is dropped. The next case can use the same names
    // because the old rm_test goes before the new one is built.
    EXPECT_EQ(scene.subtree("rm_test"), (Strings{"rm_test", "spr_good", "spr_after"}));
    EXPECT_EQ(logged(std::string("layout rm_test.json: ") + c.logged), 1u)
        << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(logged("layout rm_test.json: object spr_child: unknown parent"), 1u);
  }
}

// An object's "parent" reaches the root or an object of the same file built before it, at any
// depth of the compact children; nothing else, not even an object the scene already holds.
TEST_F(LayoutTest, AGivenParentIsAnObjectOfTheFileBuiltBeforeIt) {
  // Already in the scene but not in the file, so its name counts as taken while it cannot serve as
  // a parent.
  make("obj_elsewhere", ObjKind::Group, roots::kLevelHub);
  struct Case {
    const char* object;
    const char* parent;  // "" when skipped
    const char* logged;  // "" when nothing is
  };
  const Case cases[] = {
      {R"({"name": "spr_x", "parent": "rm_test"})", "rm_test", ""},
      {R"({"name": "spr_x", "parent": "spr_kid"})", "spr_kid", ""},
      {R"({"name": "spr_x", "parent": "spr_late"})", "",
       "object spr_x: unknown parent \"spr_late\""},
      {R"({"name": "spr_x", "parent": "obj_elsewhere"})", "",
       "object spr_x: unknown parent \"obj_elsewhere\""},
      {R"({"name": "spr_x", "parent": "level_hub"})", "", "object spr_x: unknown parent"},
      // A taken name is the first refusal, whatever the parent.
      {R"({"name": "spr_kid", "parent": "spr_late"})", "", "object spr_kid: duplicate name"},
      {R"({"name": "obj_elsewhere", "parent": "obj_elsewhere"})", "",
       "object obj_elsewhere: duplicate name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    log.clear();
    // The tested object stands between spr_kid, three levels down in the first entry, and
    // spr_late, which follows it. That is why spr_kid can be its parent and spr_late cannot,
    // though both are in the file. spr_y comes last and points back to spr_kid.
    const std::string text =
        std::string(R"({"root": "rm_test", "objects": [{"name": "obj_top", "children": [)") +
        R"({"name": "obj_mid", "children": ["spr_kid"]}]}, )" + c.object +
        R"(, {"name": "spr_late", "children": [{"name": "spr_y", "parent": "spr_kid"}]}]})";
    EXPECT_TRUE(loadLayoutText(scene, text, "rm_test.json", log));
    EXPECT_EQ(scene.exists("spr_x"), *c.parent != '\0');
    // An empty parent marks a row whose object is refused; there is no parent to ask for then.
    if (*c.parent) {
      EXPECT_EQ(scene.parent("spr_x"), c.parent);
    }
    if (*c.logged) {
      EXPECT_EQ(logged(std::string("layout rm_test.json: ") + c.logged), 1u);
    } else {
      EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
    // Later objects still reach earlier ones, and take their place after them.
    EXPECT_EQ(scene.parent("spr_y"), "spr_kid");
    // Where spr_x went under spr_kid as well, the children are spr_x and then spr_y; in the other
    // rows spr_y is alone.
    EXPECT_EQ(scene.children("spr_kid").back(), "spr_y");
    // The object outside the file keeps its place, even in the row that tries to use its name
    // again.
    EXPECT_EQ(scene.parent("obj_elsewhere"), roots::kLevelHub);
  }
}

TEST_F(LayoutTest, AnUnusableFileLoadsNothing) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The failures run from the outside in: text that does not parse, a top level that is no object,
  // a root of unknown kind, and a root that would take over a node the platform owns. With no root
  // to hold them, objects could not be built, so the whole load is refused.
  const Case cases[] = {
      {"{\"root\": \"rm_x\", ", "layout bad.json: not valid JSON"},
      {"[]", "layout bad.json: root: not an object"},
      {R"({"root": "rm_x", "kind": "blob"})", "layout bad.json: object rm_x: unknown kind"},
      {R"({"root": "level_hub"})",
       "layout bad.json: object level_hub: the name belongs to the platform"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(loadLayoutText(scene, c.text, "bad.json", log));
    EXPECT_EQ(logged(c.logged), 1u);
    EXPECT_FALSE(scene.exists("rm_x"));
  }
  // Nested far too deep, in a property value and in the list of objects: one line, no crash.
  const std::size_t deep = 100'000;
  // The brackets balance, so both texts are well-formed JSON and depth is the one reason to refuse
  // them. A reader that calls itself once per level could run out of stack at this depth, so the
  // limit has to apply before the nesting is followed down.
  const std::string deepValue = R"({"root": "rm_x", "props": {"x": )" + std::string(deep, '[') +
                                std::string(deep, ']') + "}}";
  const std::string deepObjects =
      R"({"root": "rm_x", "objects": )" + std::string(deep, '[') + std::string(deep, ']') + "}";
  for (const std::string* text : {&deepValue, &deepObjects}) {
    log.clear();
    EXPECT_FALSE(loadLayoutText(scene, *text, "deep.json", log));
    EXPECT_EQ(logged("layout deep.json: nesting deeper than"), 1u);
    EXPECT_EQ(logged("nothing loaded"), 1u);
    EXPECT_FALSE(scene.exists("rm_x"));
  }
  EXPECT_FALSE(loadLayout(scene, assets + "/none.json", log));
  EXPECT_EQ(logged("none.json: cannot be read"), 1u);
}

TEST_F(LayoutTest, ReloadingReplacesTheOldSubtree) {
  ASSERT_TRUE(loadLayoutText(scene, kAlley, "alley.json", log));
  // Leaves three traces of a run: a changed property, an added object and a running track. The
  // reload has to drop each of them, although the text is the same as before.
  scene.setProp("anm_alley_cat", "x", Value(300));
  make("spr_added_at_run_time", ObjKind::Sprite, "rm_alley");
  anim.animate("anm_alley_cat", Channel::X, ramp(300, 400, 1), false, note("old track"));
  ASSERT_TRUE(loadLayoutText(scene, kAlley, "alley.json", log));
  EXPECT_FALSE(scene.exists("spr_added_at_run_time"));
  // The text gives the cat no x, so it returns to the default 0 rather than to 300 or to a value
  // of the old track.
  EXPECT_EQ(scene.get("anm_alley_cat")->x, 0);
  // The old cat's removal ended its track; a new object of the same name does not inherit it.
  EXPECT_EQ(anim.trackCount(), 0u);
  clock.advance(2);
  EXPECT_TRUE(fired.empty());
}

// Each level load builds the same files again: what a file says now is what gets built, and a
// file's problems are reported at every load, not only at the first.
TEST_F(LayoutTest, EveryLoadOfAFileBuildsAndReportsWhatItHoldsThen) {
  // Writes the file, empties the log and loads, so the checks after a call see the lines of that
  // one load.
  const auto load = [&](const std::string& objects) {
    writeAsset("yard.json", R"({"root": "rm_yard", "objects": [)" + objects + "]}");
    log.clear();
    return loadLayout(scene, assets + "/yard.json", log);
  };
  // The same length, so the rewrite cannot be told by the file's size.
  ASSERT_TRUE(load(R"({"name": "spr_yard_a", "x": 1}, {"name": "spr_yard_b", "x": 7})"));
  ASSERT_TRUE(load(R"({"name": "spr_yard_a", "x": 2}, {"name": "spr_yard_c", "y": 7})"));
  EXPECT_EQ(scene.subtree("rm_yard"), (Strings{"rm_yard", "spr_yard_a", "spr_yard_c"}));
  EXPECT_EQ(scene.get("spr_yard_a")->x, 2);
  EXPECT_EQ(scene.get("spr_yard_c")->y, 7);

  const std::string bad = R"({"name": "spr_yard_a", "x": "left"}, {"name": "spr_yard_d"})";
  // The same bad text is loaded twice in a row. The second load must log the refused property
  // again, and must still skip spr_yard_a while it builds spr_yard_d.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(load(bad));
    EXPECT_EQ(logged("layout " + assets + "/yard.json: object spr_yard_a: property 'x'"), 1u);
    EXPECT_EQ(scene.subtree("rm_yard"), (Strings{"rm_yard", "spr_yard_d"}));
  }
  // A parent missing at one load and present at the next is settled at each load.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present);
    if (present) make("obj_yard_host", ObjKind::Group, roots::kLevelHub);
    writeAsset("host.json", R"({"root": "rm_host", "parent": "obj_yard_host"})");
    log.clear();
    // A root is treated more gently than an object inside the file: with an unknown parent it is
    // still built, left detached, and the load answers true. Once the host exists, the same text
    // attaches to it and the line is gone from the log.
    ASSERT_TRUE(loadLayout(scene, assets + "/host.json", log));
    EXPECT_EQ(logged("unknown parent \"obj_yard_host\"; left detached"), present ? 0u : 1u);
    EXPECT_EQ(scene.parent("rm_host"), present ? "obj_yard_host" : "");
  }
}

// A stand-in read long after its last change is built again from that read while the file
// stays as it was, and read afresh once it is rewritten, even to the same length.
TEST_F(LayoutTest, AStandInRewrittenLongAfterItsReadIsReadAgain) {
  writeAsset("shed.json", R"({"root": "rm_shed", "objects": [{"name": "spr_shed_a", "x": 1}]})");
  // Past the file system's tick, so the file's stamp alone tells the next loads it is unchanged.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  // Two loads of an unchanged file must both succeed and build the same subtree.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(loadLayout(scene, assets + "/shed.json", log));
  EXPECT_EQ(scene.get("spr_shed_a")->x, 1);
  // Just the last letter of the name and one digit differ, so the file's size cannot give the
  // change away.
  writeAsset("shed.json", R"({"root": "rm_shed", "objects": [{"name": "spr_shed_b", "x": 2}]})");
  ASSERT_TRUE(loadLayout(scene, assets + "/shed.json", log));
  EXPECT_EQ(scene.subtree("rm_shed"), (Strings{"rm_shed", "spr_shed_b"}));
  EXPECT_EQ(scene.get("spr_shed_b")->x, 2);
}

// The compact form builds what the full form says at length.
TEST_F(LayoutTest, TheCompactFormBuildsWhatTheFullFormSays) {
  // An entry may be a bare string, which stands for an object with that name and nothing else.
  // Without a "kind" the prefix of the name decides it, fields such as "at", "size" and "hit" take
  // short lists, and objects listed under "children" get the enclosing object as their parent.
  // Handlers and properties stand directly in the object instead of in "handlers" and "props".
  const char* compact = R"js({"root": "rm_yard", "objects": [
    "obj_yard_gates",
    {"name": "grm_yard_street", "parent": "obj_yard_gates", "at": [900, 700], "size": [100, 60],
     "up": "cmn.GotoRoomMUp('yard_street','rm_street')"},
    "grm_yard_street_focus",
    {"name": "anm_yard_dog", "at": [10, 20], "state": ["hidden", "noinput"], "depth": 15,
     "sequences": {"func_bark": 12, "func_sit": [3, 10], "func_run": {"frames": 4}},
     "children": ["spr_yard_dog_tail", {"name": "txt_yard_dog", "text": "str_dog"}]},
    {"name": "obj_yard_use_bone", "hit": [-40, -40, 80, 80], "state": "clear",
     "drag_end": "mg_onmap.ChoosePath(4,4)"},
    {"name": "vid_yard_intro", "length": 4.5},
    {"name": "tmr_yard_timer", "length": 3},
    {"name": "spr_yard_box", "kind": "group"}
  ]})js";
  ASSERT_TRUE(loadLayoutText(scene, compact, "yard.json", log));
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  struct Case {
    const char* name;
    ObjKind kind;
    const char* parent;
  };
  const Case kinds[] = {
      {"obj_yard_gates", ObjKind::Group, "rm_yard"},
      {"grm_yard_street", ObjKind::Sprite, "obj_yard_gates"},
      {"grm_yard_street_focus", ObjKind::Sprite, "rm_yard"},
      {"anm_yard_dog", ObjKind::FrameAnim, "rm_yard"},
      {"spr_yard_dog_tail", ObjKind::Sprite, "anm_yard_dog"},
      {"txt_yard_dog", ObjKind::Text, "anm_yard_dog"},
      {"obj_yard_use_bone", ObjKind::Group, "rm_yard"},
      {"vid_yard_intro", ObjKind::Video, "rm_yard"},
      {"tmr_yard_timer", ObjKind::Timer, "rm_yard"},
      {"spr_yard_box", ObjKind::Group, "rm_yard"},  // a given kind wins over the prefix
  };
  for (const auto& c : kinds) {
    SCOPED_TRACE(c.name);
    // Guards the lines below it and the pointers taken after the loop, because a failed ASSERT
    // leaves the test at once.
    ASSERT_NE(scene.get(c.name), nullptr);
    EXPECT_EQ(scene.get(c.name)->kind, c.kind);
    EXPECT_EQ(scene.parent(c.name), c.parent);
  }
  const ObjectProps* gate = scene.get("grm_yard_street");
  EXPECT_EQ((Vec2{gate->x, gate->y}), (Vec2{900, 700}));
  EXPECT_EQ((Vec2{gate->width, gate->height}), (Vec2{100, 60}));
  EXPECT_EQ(scene.handler("grm_yard_street", PointerEvent::Up),
            Value("cmn.GotoRoomMUp('yard_street','rm_street')"));
  // Nothing but a name was given for this object, so its opacity of 0 and its refusal of input
  // follow from the name.
  EXPECT_EQ(scene.get("grm_yard_street_focus")->opacity, 0);
  EXPECT_FALSE(scene.get("grm_yard_street_focus")->input);
  const ObjectProps* dog = scene.get("anm_yard_dog");
  // "hidden" clears `visible` and "noinput" clears `input`; `active` is a separate switch that
  // neither state touches.
  EXPECT_FALSE(dog->visible);
  EXPECT_FALSE(dog->input);
  EXPECT_TRUE(dog->active);
  EXPECT_EQ(dog->depth, 15);
  ASSERT_EQ(dog->sequences.size(), 3u);
  // ASSERT macros need a function that returns nothing, so a missing name is recorded with
  // ADD_FAILURE and an empty sequence is handed back. The later checks then still run.
  auto sequence = [dog](const std::string& name) {
    for (const auto& [n, fs] : dog->sequences)
      if (n == name) return fs;
    ADD_FAILURE() << name;
    return FrameSequence{};
  };
  // The three notations in turn: a plain number is the frame count at the default 25 per second, a
  // pair is frames and rate, and an object names its fields.
  EXPECT_EQ(sequence("func_bark").frames, 12);
  EXPECT_EQ(sequence("func_bark").fps, 25);
  EXPECT_EQ(sequence("func_sit").frames, 3);
  EXPECT_EQ(sequence("func_sit").fps, 10);
  EXPECT_EQ(sequence("func_run").frames, 4);
  EXPECT_EQ(scene.get("txt_yard_dog")->text, "str_dog");
  EXPECT_EQ(scene.get("obj_yard_use_bone")->hit, (Rect{-40, -40, 80, 80}));
  // "clear" works through opacity, unlike "hidden", which turns `visible` off.
  EXPECT_EQ(scene.get("obj_yard_use_bone")->opacity, 0);
  EXPECT_EQ(scene.handler("obj_yard_use_bone", PointerEvent::DragEnd),
            Value("mg_onmap.ChoosePath(4,4)"));
  // The one field "length" lands in a different property by kind: `video_length` for a video,
  // `seconds` for a timer.
  EXPECT_EQ(scene.get("vid_yard_intro")->video_length, 4.5);
  EXPECT_EQ(scene.get("tmr_yard_timer")->seconds, 3);
}

TEST_F(LayoutTest, ABadCompactFieldIsReportedAndTheObjectSkippedWithItsChildren) {
  struct Case {
    const char* object;
    const char* logged;
  };
  // The name changes where the kind decides the outcome. "length" on obj_bad is refused for the
  // object's kind, on vid_bad for its negative value. For sequences, [0] fails on the frame count
  // and [2, 0] on the rate, since both must be above zero.
  const Case cases[] = {
      {R"({"name": "obj_bad", "at": [1]})", "\"at\" must be [x, y]"},
      {R"({"name": "obj_bad", "size": "big"})", "\"size\" must be [width, height]"},
      {R"({"name": "obj_bad", "hit": [0, 0, 5]})", "\"hit\" must be [x, y, w, h]"},
      {R"({"name": "obj_bad", "length": 3})", "\"length\" is for videos and timers"},
      {R"({"name": "vid_bad", "length": -1})", "\"length\" must be seconds from 0"},
      {R"({"name": "obj_bad", "state": "asleep"})", "unknown state \"asleep\""},
      {R"({"name": "obj_bad", "up": 4})", "handler \"up\" must be a code string"},
      {R"({"name": "obj_bad", "opacity": "full"})", "property 'opacity' takes a number"},
      {R"({"name": "obj_bad", "colour": 1})", "unknown field \"colour\""},
      {R"({"name": "anm_bad", "sequences": {"func_a": [0]}})", "sequence \"func_a\" needs"},
      {R"({"name": "anm_bad", "sequences": {"func_a": [2, 0]}})", "\"fps\" must be a positive"},
      {R"({"name": "obj_bad", "children": "spr_x"})", "\"children\" must be a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    log.clear();
    const std::string text = std::string(R"({"root": "rm_test", "objects": ["spr_good", )") +
                             c.object + R"(, {"name": "spr_after", "children": ["spr_kid"]}]})";
    EXPECT_TRUE(loadLayoutText(scene, text, "rm_test.json", log));
    // The bad object leaves no half-built remains, and spr_after still gets its child, so one
    // refusal does not spread to what follows it.
    EXPECT_EQ(scene.subtree("rm_test"), (Strings{"rm_test", "spr_good", "spr_after", "spr_kid"}));
    EXPECT_EQ(logged(c.logged), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
  }
}

// ---- module loading and the level switch ----

class LevelTest : public World {
 public:
  // Registers a module without loading it. The function passed to the runtime runs at load time
  // and returns a table with one native function for each pair in `fns`. It captures `name` and
  // `fns` by copy, because the caller's arguments are gone by then.
  void module(const std::string& path, const std::string& name,
              std::vector<std::pair<std::string, rt::NativeFn>> fns = {}) {
    rt.registerModule(path, name, [name, fns](rt::Runtime&) {
      auto t = rt::newTable();
      for (const auto& [fname, f] : fns) t->set(Value(fname), Value(rt::fn(name + "." + fname, f)));
      return t;
    });
  }
};

TEST_F(LevelTest, LoadingAModuleBuildsItsStandInWhenThereIsOne) {
  module("assets/levels/level1/rm_alley/mod_alley", "rm_alley");
  module("assets/levels/level1/mod_level1", "level1");
  // The file sits beside the module, under the same path with .json added; that is how the load
  // below finds it.
  writeAsset("assets/levels/level1/rm_alley/mod_alley.json", kAlley);

  EXPECT_TRUE(level.loadModule("assets/levels/level1/rm_alley/mod_alley"));
  EXPECT_TRUE(rt.module("rm_alley"));
  EXPECT_TRUE(scene.exists("anm_alley_cat"));
  EXPECT_TRUE(level.loadModule("assets/levels/level1/mod_level1"));  // no stand-in: fine
  EXPECT_TRUE(rt.module("level1"));
  // Nothing was registered under this path, so the load fails and leaves at least one line in the
  // log.
  EXPECT_FALSE(level.loadModule("assets/levels/level9/mod_level9"));
  EXPECT_FALSE(log.lines().empty());
}

// Only a regular file is a stand-in: a module without one loads quietly, while the layout loader
// asked for such a path says it cannot read it.
TEST_F(LevelTest, APathThatNamesNoRegularFileIsNoStandIn) {
  std::filesystem::create_directories(assets + "/assets/levels/level1/rm_dir/mod_dir.json");
  // A pipe would block a load that opened it until something wrote to it.
  std::filesystem::create_directories(assets + "/assets/levels/level1/rm_pipe");
  // The ASSERT matters: without the pipe in place, the third round would repeat the "missing" case
  // and prove nothing.
  ASSERT_EQ(::mkfifo((assets + "/assets/levels/level1/rm_pipe/mod_pipe.json").c_str(), 0600), 0);
  for (const char* name : {"missing", "dir", "pipe"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("assets/levels/level1/rm_") + name + "/mod_" + name;
    module(path, std::string("rm_") + name);
    log.clear();
    EXPECT_TRUE(level.loadModule(path));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // Asked directly, the loader gives the same refusal for a missing file, a directory and a
    // pipe, and it must return rather than wait on the pipe.
    EXPECT_FALSE(loadLayout(scene, assets + "/" + path + ".json", log));
    EXPECT_EQ(logged("mod_" + std::string(name) + ".json: cannot be read; nothing loaded"), 1u);
  }
}

TEST_F(LevelTest, TheSwitchRunsAfterTheCallbackTearsTheLevelDownAndRunsTheStartCommand) {
  // The objects are spread on purpose: next to the level hub, on the rooms hub, under the
  // interface hub and inside a room, so that a place the switch forgets to empty shows up in the
  // counts below.
  make("rm_a", ObjKind::Group);
  make("spr_a", ObjKind::Sprite, "rm_a");
  make("tmr_a", ObjKind::Timer, "rm_a");
  make("spr_black", ObjKind::Sprite, roots::kLevel);
  make("rm_parked", ObjKind::Group, roots::kRoomsHub);
  make("int_inventory", ObjKind::Group, roots::kInterfaceHub);
  make("zz_closed", ObjKind::Group, "rm_a");
  make("spr_zz_closed_part", ObjKind::Sprite, "zz_closed");
  // Once detached, zz_closed hangs under none of the hubs, so a teardown that just walked down
  // from them would miss it and its child.
  scene.detach("zz_closed");
  scene.set("tmr_a", *rt::newTable({{"seconds", 1}, {"end_trigger", note("timer")}}));
  timers.play("tmr_a");
  // Track and timer both have a full second to go when the switch comes, so neither trigger may
  // ever be heard.
  anim.animate("spr_a", Channel::X, ramp(0, 1, 1), false, note("track"));
  // Script globals are not part of the level; this one must come through the switch.
  rt.setGlobal("saved", Value(rt::newTable({{"kept", true}})));
  sound.play("env", "assets/a_env", true, 2);
  sound.play("mus", "assets/a_mus", true, 2);
  sound.play("voc", "assets/a_line", false, 0);

  Strings seen;
  // The start command takes the measurements itself, since it runs at the point where the old
  // level must be gone and loading is not yet over. It counts what is left under each hub.
  module("assets/shared/mod_common", "common",
         {{"Start", [&](const rt::Args& a) {
             seen.push_back("Start " + arg(a, 0).str() + (level.loading() ? " loading" : ""));
             seen.push_back("level_hub " + std::to_string(scene.children(roots::kLevelHub).size()));
             seen.push_back("level_root " + std::to_string(scene.children(roots::kLevel).size()));
             seen.push_back("rooms_hub " + std::to_string(scene.children(roots::kRoomsHub).size()));
             seen.push_back("interface_origin " +
                            std::to_string(scene.children(roots::kInterfaceHub).size()));
             // A channel adds an entry only if it still plays, so silence on all three shows as no
             // entry in the expected list.
             for (const char* ch : {"env", "mus", "voc"})
               if (!sound.playing(ch).empty()) seen.push_back(std::string(ch) + " plays on");
             return Value();
           }}});
  rt.load("assets/shared/mod_common");

  EXPECT_FALSE(level.loading());
  clock.dispatch([&] {
    // The call records the request and raises the loading flag at once; the teardown waits until
    // the callback has returned. Code that asks for a switch can therefore go on using the old
    // level's objects until it ends.
    level.levelSwitch("level2", "common.Start('level2')", 0);
    EXPECT_TRUE(level.loading());
    EXPECT_TRUE(scene.exists("spr_a"));  // nothing happens inside the callback
    seen.push_back("callback end");
  });
  // One child remains under the level root although spr_black is gone, and the level hub is empty
  // but still exists. The start command runs before dispatch returns, so no step of the clock is
  // needed.
  EXPECT_EQ(seen, (Strings{"callback end", "Start level2 loading", "level_hub 0", "level_root 1",
                           "rooms_hub 0", "interface_origin 0"}));
  EXPECT_FALSE(level.loading());
  EXPECT_EQ(level.switchCount(), 1);
  EXPECT_EQ(level.lastLevel(), "level2");
  EXPECT_TRUE(scene.exists(roots::kLevelHub));
  EXPECT_FALSE(scene.exists("spr_black"));
  EXPECT_FALSE(scene.exists("zz_closed"));  // detached by the level, still the level's
  EXPECT_FALSE(scene.exists("spr_zz_closed_part"));
  log.clear();
  scene.remove("spr_a");  // the old level's names are not the new level's
  EXPECT_EQ(log.lines(), Strings{"[debug] scene: delete: no object 'spr_a'"});
  EXPECT_EQ(anim.trackCount(), 0u);
  EXPECT_TRUE(rt.global("saved")["kept"].asBool());
  // Two seconds take the clock past the 1 s that the old timer and track had left.
  clock.advance(2);
  EXPECT_TRUE(fired.empty());

  // The flag can also be raised by hand, without a switch.
  level.setLoading(true);
  EXPECT_TRUE(level.loading());
}

}  // namespace
}  // namespace qv::pf::headless::test
