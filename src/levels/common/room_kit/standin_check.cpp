// The stand-in check: a room's layout against its declaration and its handlers.
#include <algorithm>

#include "levels/common/room_kit/room_kit.h"
#include "platform/names.h"

namespace qv::kit {

namespace {

constexpr pf::PointerEvent kEvents[] = {
    pf::PointerEvent::Down,    pf::PointerEvent::Up,        pf::PointerEvent::Enter,
    pf::PointerEvent::Leave,   pf::PointerEvent::DragStart, pf::PointerEvent::Drag,
    pf::PointerEvent::DragEnd,
};

void walk(const pf::SceneStore& scene, const std::string& name, std::vector<std::string>& out) {
  out.push_back(name);
  for (const auto& c : scene.children(name)) walk(scene, c, out);
}

bool hasPressHandler(const pf::SceneStore& scene, const std::string& o) {
  for (pf::PointerEvent ev : {pf::PointerEvent::Down, pf::PointerEvent::Up})
    if (const rt::Value h = scene.handler(o, ev); h.isString() && !h.str().empty()) return true;
  return false;
}

bool truthyProp(const pf::SceneStore& scene, const std::string& o, const char* prop) {
  return scene.getProp(o, prop).truthy();
}

// Whether a press can reach `o` as the layout stands: it and everything above it up to the
// room's root take input, show and are active, and none is shrunk to nothing (a closed zone).
bool pressReaches(const pf::SceneStore& scene, const std::string& root, const std::string& o) {
  for (std::string n = o; !n.empty() && n != root; n = scene.parent(n)) {
    for (const char* prop : {prop::input, "visible", "active"})
      if (!truthyProp(scene, n, prop)) return false;
    if (scene.getProp(n, prop::scaleX).num(1) == 0 || scene.getProp(n, prop::scaleY).num(1) == 0)
      return false;
  }
  return true;
}

// A control that leaves or ends what is on screen: a gate, an exit, a close.
bool storyControl(const std::string& o) {
  for (const char* gate : {"gzz_", "gho_", "gmg_", "grm_"})
    if (o.starts_with(gate)) return true;
  return o.ends_with("_close") || o.find("_close_") != std::string::npos ||
         o.find("exit") != std::string::npos;
}

// +1 when the operation gives `o` input or shows it, -1 when it takes either away, 0 otherwise.
int turns(const Op& op, const std::string& o) {
  if (op.object != o) return 0;
  if (op.kind == Op::Kind::Delete) return -1;
  if (op.kind == Op::Kind::Bind) return 1;
  if (op.kind != Op::Kind::Set || !op.props) return 0;
  const rt::Value input = op.props->get(prop::input), opacity = op.props->get(prop::opacity),
                  visible = op.props->get(prop::visible);
  if ((input.isBool() && !input.asBool()) || (opacity.isNumber() && opacity.num() == 0) ||
      (visible.isBool() && !visible.asBool()))
    return -1;
  return input.truthy() ? 1 : 0;
}

}  // namespace

std::vector<std::string> checkPressesAtEntry(Context& ctx, const RoomView& view,
                                             const std::vector<std::string>& order) {
  std::vector<std::string> problems;
  const auto& scene = ctx.pf.scene;
  const std::string& root = view.room();
  if (!scene.exists(root)) return problems;
  std::vector<std::string> objects;
  walk(scene, root, objects);
  // The room's opening beat runs at the first entry, before any press.
  const std::string opening = "opn_" + root.substr(root.find('_') + 1);
  const auto rank = [&order](const std::string& event) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), event) - order.begin());
  };
  for (const auto& o : objects) {
    if (o == root || !hasPressHandler(scene, o) || !pressReaches(scene, root, o)) continue;
    // A parent's opacity does not stop a press: what takes one under a faded-out group is
    // clicked unseen.
    for (std::string n = scene.parent(o); !n.empty() && n != root; n = scene.parent(n))
      if (scene.getProp(n, prop::opacity).num(1) <= 0) {
        problems.push_back(root + ": object " + o + " takes a press under " + n +
                           ", which has opacity 0");
        break;
      }
    if (!storyControl(o)) continue;
    // The first event in the story's order that turns the control on or off says how it
    // starts: one that turns it on means it waits for that event.
    const EventDecl* first = nullptr;
    int firstTurn = 0;
    for (const auto& e : view.events()) {
      if (e.name == opening) continue;
      int turn = 0;
      for (const auto& part : e.parts)
        for (const auto& op : part.ops)
          if (const int t = turns(op, o); t != 0 && turn == 0) turn = t;
      if (turn != 0 && (!first || rank(e.name) < rank(first->name))) {
        first = &e;
        firstTurn = turn;
      }
    }
    if (first && firstTurn > 0)
      problems.push_back(root + ": object " + o + " takes a press from the room's first entry, " +
                         "before " + first->name + " gives it input");
  }
  return problems;
}

std::vector<std::string> checkStandIn(Context& ctx, const RoomView& view,
                                      const std::vector<std::string>& madeAtRunTime) {
  std::vector<std::string> problems;
  const auto& scene = ctx.pf.scene;
  for (const auto& o : view.objectsNamed())
    if (!scene.exists(o) &&
        std::find(madeAtRunTime.begin(), madeAtRunTime.end(), o) == madeAtRunTime.end())
      problems.push_back(view.room() + ": object " + o + " is named but not in the stand-in");
  if (!scene.exists(view.room())) {
    problems.push_back(view.room() + ": no stand-in root");
    return problems;
  }
  std::vector<std::string> objects;
  walk(scene, view.room(), objects);
  for (const auto& o : objects) {
    for (pf::PointerEvent ev : kEvents) {
      const rt::Value h = scene.handler(o, ev);
      if (!h.isString() || h.str().empty()) continue;
      rt::CodeProgram prog;
      std::string error;
      if (!rt::parseCode(h.str(), ctx.rt.globals(), prog, error)) {
        problems.push_back(view.room() + ": object " + o + ": binding \"" + h.str() +
                           "\" does not parse: " + error);
        continue;
      }
      for (const auto& call : prog.calls) {
        const bool found =
            call.module.empty() ? ctx.rt.global(call.name).isFunction()
            : call.table.empty()
                ? ctx.rt.has(call.module, call.name)
                : rt::Value(ctx.rt.module(call.module)).get(call.table).get(call.name).isFunction();
        const std::string path = (call.module.empty() ? "" : call.module + ".") +
                                 (call.table.empty() ? "" : call.table + ".") + call.name;
        if (!found)
          problems.push_back(view.room() + ": object " + o + ": binding \"" + h.str() +
                             "\" names no handler " + path);
        // A gate's hover fades the highlight named after its first argument.
        if (call.module == "common_impl" && call.name == "GateMouseEnter" && !call.args.empty() &&
            call.args[0].isString()) {
          const std::string focus = "grm_" + call.args[0].str() + "_focus";
          const pf::Vec2 size = scene.exists(focus) ? scene.drawnSize(focus) : pf::Vec2{};
          if (size.x <= 0 || size.y <= 0)
            problems.push_back(
                view.room() + ": object " + o + ": its hover highlight " + focus +
                (scene.exists(focus) ? " draws nothing" : " is not in the stand-in"));
        }
      }
    }
  }
  return problems;
}

}  // namespace qv::kit
