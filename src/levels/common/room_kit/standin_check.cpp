// The stand-in check: a room's layout against its declaration and its handlers.
#include <algorithm>

#include "levels/common/room_kit/room_kit.h"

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

}  // namespace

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
