// Chapter 4's `game` tables, as data the set-up writes and the checks read.
#pragma once

#include <span>

#include "levels/common/chapter_tables.h"
#include "runtime/value.h"

namespace qv::level4 {

// The tables as the set-up writes them, for the checks that read them as data.
const chapter::Tables& tables();

}  // namespace qv::level4
