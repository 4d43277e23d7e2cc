// The room switch, the zoom zones and the developer panel of cheat builds, one row per module:
// asset path, name, register function.
#include "shared/modules.h"

#include <deque>
#include <memory>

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

// What the functions of one load of a chapter module check before they run: the level that
// loaded them, and the functions they stand in for. One per load, shared by all of them, so each
// stand-in's closure is two pointers and fits the function's inline storage.
struct LevelBound {
  LevelBound(Context& c, int l) : ctx(c), level(l) {}
  Context& ctx;
  int level;
  std::deque<rt::Value> originals;  // stable addresses: the stand-ins point at them
};

rt::Value boundToLevel(const std::shared_ptr<LevelBound>& bound, const rt::Value& f) {
  const rt::Value* original = &bound->originals.emplace_back(f);
  const LevelBound* guard = bound.get();
  return rt::fn(
      f.functionRef()->name,
      [guard, original](const rt::Args& a) {
        if (guard->ctx.pf.level.switchCount() == guard->level) return original->call(a);
        guard->ctx.pf.log.write(original->functionRef()->name +
                                ": refused, its level is no longer running");
        return rt::Value();
      },
      bound);
}

void bindToLevel(const std::shared_ptr<LevelBound>& bound, rt::Table& table, bool nested) {
  for (const auto& [key, value] : table.entries()) {
    if (value.isFunction())
      table.set(key, boundToLevel(bound, value));
    else if (nested && value.isTable())
      bindToLevel(bound, *value.table(), false);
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
      if (t) bindToLevel(std::make_shared<LevelBound>(ctx, ctx.pf.level.switchCount()), *t, true);
      return t;
    });
  }
}

}  // namespace qv
