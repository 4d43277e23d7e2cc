#include "shared/context.h"
#include "shared/framework.h"

namespace qv {

void registerGameModules(Context& ctx) {
  registerFrameworkCore(ctx);
}

}  // namespace qv
