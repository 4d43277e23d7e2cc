/*
 * Registers the framework pair and runs the chapters' set-up on its state, then adds the module
 * lists of the other folders.
 */
#include "app/framework.h"

#include "interface/modules.h"
#include "levels/common/modules.h"
#include "levels/level1/level1.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"
#include "levels/level4/level4.h"
#include "levels/menu/modules.h"
#include "shared/interface/modules.h"
#include "shared/modules.h"

namespace qv {

std::shared_ptr<FrameworkCore> registerFrameworkCore(Context& ctx) {
  auto core = std::make_shared<FrameworkCore>();
  // The builder holds the core by shared pointer, so a table built again finds the same state;
  // `ctx` is held by reference and must outlive the registration.
  ctx.rt.registerModule("assets/shared/mod_common", "common",
                        [core, &ctx](rt::Runtime&) { return buildCommon(ctx, core->common); });
  ctx.rt.registerModule("assets/levels/common/mod_common_impl", "common_impl",
                        [core, &ctx](rt::Runtime&) { return buildCommonImpl(ctx, core->impl); });
  // Run here rather than in a builder, so the set-up is not repeated when the tables are rebuilt.
  registerLevel1(ctx, core->impl);
  registerLevel2(ctx, core->impl);
  registerLevel3(ctx, core->impl);
  registerLevel4(ctx, core->impl);
  return core;
}

std::shared_ptr<FrameworkCore> registerGameModules(Context& ctx) {
  auto core = registerFrameworkCore(ctx);
  registerModules(ctx, sharedModules());
  registerModules(ctx, levelsCommonModules());
  registerModules(ctx, menuModules());
  registerModules(ctx, sharedInterfaceModules());
  registerModules(ctx, interfaceModules());
  return core;
}

}  // namespace qv
