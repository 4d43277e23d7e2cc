// Chapter 1's `game` tables, as data the set-up writes and the checks read.
#pragma once

#include <span>

#include "levels/common/chapter_tables.h"
#include "runtime/value.h"

namespace qv::level1 {

using chapter::EventPair;
using chapter::MultiPart;

std::span<const char* const> progressNames();
std::span<const EventPair> multiUse();
std::span<const MultiPart> multiObject();
std::span<const EventPair> blockedUse();
std::span<const char* const> roomNames();

// Writes every table into `game`, fresh tables each time.
void fillTables(rt::Table& game);

}  // namespace qv::level1
