// A folder's registration list: one row per module, with the asset path the game loads it by,
// the global it is published as, and the function that registers its factory. The composition
// root (app/framework.cpp) registers every folder's list in one place. There are no
// self-registering statics: the game is a static library, and the linker drops objects nothing
// refers to.
#pragma once

#include <span>

#include "shared/context.h"

namespace qv {

// Registers the module's factory under `assetPath` and `name` (`registerDialogHo` ...).
using ModuleRegister = void(Context& ctx, const char* assetPath, const char* name);

struct ModuleRow {
  const char* assetPath;
  const char* name;
  ModuleRegister* add;
};

inline void registerModules(Context& ctx, std::span<const ModuleRow> rows) {
  for (const auto& row : rows) row.add(ctx, row.assetPath, row.name);
}

// A chapter's list. Its modules stay published once the level that loaded them has ended (the
// globals outlive a level), but what they would act on is gone: from the next level switch on,
// each of their functions (and those of their own tables) refuses with one log line.
void registerChapterModules(Context& ctx, std::span<const ModuleRow> rows);

}  // namespace qv
