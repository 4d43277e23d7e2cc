// The end room of chapter 1: entering it, by any way, hands the game over to chapter 2.
#pragma once

#include "shared/context.h"

namespace qv {

void registerRmLevel1end(Context& ctx, const char* assetPath, const char* name);

}  // namespace qv
