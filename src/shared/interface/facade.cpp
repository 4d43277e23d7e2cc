/*
 * Carries the plumbing under both halves of the `interface` facade. Table-driven entries and
 * hand-written ones meet in `forward`, which turns a call to an unloaded widget into nil, while
 * `self` goes back through the runtime by name. The scene helpers start from the room on screen
 * and reach its saved win entry, giving null as soon as one link is missing.
 */
#include "shared/interface/facade.h"
#include <algorithm>

#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::facade {

bool Facade::loaded(const std::string& module) const {
  return st.added.contains(module) && ctx.rt.module(module) != nullptr;
}

rt::Value Facade::forward(const std::string& module, const std::string& op,
                          const rt::Args& args) const {
  return loaded(module) ? ctx.rt.call(module, op, args) : rt::Value();
}

void Facade::inventoryInput(bool on) const {
  self("WidgetSetInput", {ctx.rt.global(kInventory), on});
}

rt::Value Facade::self(const std::string& op, const rt::Args& args) const {
  return ctx.rt.call("interface", op, args);
}

void installForwards(rt::Table& t, const Facade& f, std::span<const Forward> list) {
  const rt::Binder op(t, "interface");
  for (const Forward& fw : list)
    op(fw.op, [f, fw](const rt::Args& a) {
      // Cuts surplus arguments but never pads: with a limit of 1, three arguments become one; with
      // a limit of 3, two stay two.
      const rt::Args passed(a.begin(), a.begin() + std::min<std::size_t>(a.size(), fw.args));
      if (!fw.widget) return f.ctx.rt.call(fw.module, fw.target, passed);
      return f.forward(fw.module, fw.target, passed);
    });
}

std::string sceneStem(Context& ctx) {
  return objectName(roomOnScreen(ctx)).value_or("");
}

rt::TablePtr sceneEntry(Context& ctx, const std::string& stem) {
  auto record = savedState(ctx);
  if (!record) return nullptr;
  auto track = progressTrack(record, record->get("currentprogress"));
  return track ? track->get("win_" + stem).table() : nullptr;
}

std::string text(const rt::Value& v) {
  return v.isNil() ? "" : v.toString();
}

}  // namespace qv::facade
