#include "shared/context.h"

namespace qv {

void registerGameModules(Context& /*ctx*/) {}

}  // namespace qv
