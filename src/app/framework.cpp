#include "app/framework.h"

namespace qv {

std::shared_ptr<FrameworkCore> registerFrameworkCore(Context& ctx) {
  auto core = std::make_shared<FrameworkCore>();
  ctx.rt.registerModule("assets/shared/mod_common", "common",
                        [core, &ctx](rt::Runtime&) { return buildCommon(ctx, core->common); });
  ctx.rt.registerModule("assets/levels/common/mod_common_impl", "common_impl",
                        [core, &ctx](rt::Runtime&) { return buildCommonImpl(ctx, core->impl); });
  return core;
}

}  // namespace qv
