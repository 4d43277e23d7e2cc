// Chapter 3's `game` tables, as data the set-up writes and the checks read.
#pragma once

#include <span>

#include "levels/common/chapter_tables.h"
#include "runtime/value.h"

namespace qv::level3 {

std::span<const char* const> progressNames();
std::span<const char* const> roomNames();
std::span<const chapter::EventPair> multiUse();
std::span<const chapter::MultiPart> multiObject();
std::span<const chapter::EventPair> multiObjectOther();
std::span<const chapter::EventPair> blockedUse();
std::span<const chapter::MapRoom> mapRooms();

// Writes every table into `game`, fresh tables each time.
void fillTables(rt::Table& game);

}  // namespace qv::level3
