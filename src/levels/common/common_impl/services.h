// The lifecycle half of `common_impl`: the hooks the framework's services end in
// (services.cpp); the menu's miniatures and locations, the morph loop of
// bonus objects, the play-time counter, three tutorial pages and the cursor choice by game mode
// (miniatures.cpp). Both join `common_impl` through its assembly (common_impl.cpp).
#pragma once

#include "levels/common/common_impl/common_impl.h"

namespace qv {

void installImplServices(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplMiniatures(rt::Table& impl, CommonImplState& st, Context& ctx);

}  // namespace qv
