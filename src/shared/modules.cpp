// The room switch, the zoom zones and the developer panel of cheat builds, one row per module:
// asset path, name, register function.
#include "shared/modules.h"

namespace qv {

ModuleRegister registerRoom, registerSubroom, registerCheater;

namespace {

const ModuleRow kModules[] = {
    {"assets/shared/mod_room", "room", registerRoom},
    {"assets/shared/mod_subroom", "subroom", registerSubroom},
    {"assets/shared/cheater/mod_cheater", "cheater", registerCheater},
};

}  // namespace

std::span<const ModuleRow> sharedModules() {
  return kModules;
}

namespace {

rt::Value boundToLevel(Context& ctx, const rt::Value& f, int level) {
  const rt::Function* fn = f.functionRef();
  return rt::fn(fn->name, [&ctx, f, level](const rt::Args& a) {
    if (ctx.pf.level.switchCount() == level) return f.call(a);
    ctx.pf.log.write(f.functionRef()->name + ": refused, its level is no longer running");
    return rt::Value();
  });
}

void bindToLevel(Context& ctx, rt::Table& table, int level, bool nested) {
  for (const auto& [key, value] : table.entries()) {
    if (value.isFunction())
      table.set(key, boundToLevel(ctx, value, level));
    else if (nested && value.isTable())
      bindToLevel(ctx, *value.table(), level, false);
  }
}

}  // namespace

void registerChapterModules(Context& ctx, std::span<const ModuleRow> rows) {
  registerModules(ctx, rows);
  for (const auto& row : rows) {
    auto build = ctx.rt.factoryFor(row.assetPath);
    if (!build) continue;
    ctx.rt.registerModule(row.assetPath, row.name, [&ctx, build](rt::Runtime& rt) {
      rt::TablePtr t = build(rt);
      if (t) bindToLevel(ctx, *t, ctx.pf.level.switchCount(), true);
      return t;
    });
  }
}

}  // namespace qv
