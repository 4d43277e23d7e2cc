// The shapes of a chapter's `game` tables as data, and the one writer that turns them into the
// tables the level load, the hint search and the map read.
#pragma once

#include <span>

#include "runtime/value.h"

namespace qv::chapter {

struct EventPair {
  const char* event;
  const char* other;
};
struct MultiPart {
  const char* event;
  int parts;
};
// A map record: open, tasks done, tasks left (99: never counted down), blocked, collectables. A
// chapter lists each room as a fresh game finds it; the rooms' own parts open, block and count
// them down.
struct MapRoom {
  const char* room;
  int open, tasksDone, tasksLeft, blocked, collectables;
};

struct Tables {
  std::span<const char* const> roomNames;
  // The dialogues in which the player is handed an item: their glints follow the game mode.
  std::span<const char* const> dialogsWithItems;
  std::span<const MapRoom> mapRooms;
  std::span<const EventPair> multiUse;
  std::span<const MultiPart> multiObject;
  std::span<const EventPair> multiObjectOther;
  std::span<const EventPair> blockedUse;
  std::span<const char* const> progressNames;
};

// What a chapter's `Data` derives from: the rows' shapes by their short names, for its lists.
struct Lists {
  using EventPair = chapter::EventPair;
  using MultiPart = chapter::MultiPart;
  using MapRoom = chapter::MapRoom;
};

// A chapter's tables from its data: `Data` holds each list as a static array named after its
// field above; one it leaves out stays empty (a chapter whose multi-part objects all have a take
// of their own has no `multiObjectOther`).
template <class Data>
const Tables& tablesOf() {
  static const Tables tables = [] {
    Tables t{.roomNames = Data::roomNames,
             .dialogsWithItems = Data::dialogsWithItems,
             .mapRooms = Data::mapRooms,
             .multiUse = Data::multiUse,
             .multiObject = Data::multiObject,
             .multiObjectOther = {},
             .blockedUse = Data::blockedUse,
             .progressNames = Data::progressNames};
    if constexpr (requires { Data::multiObjectOther; }) t.multiObjectOther = Data::multiObjectOther;
    return t;
  }();
  return tables;
}

// Every table of a chapter's game by its key in `game`, as a fresh game starts them; `relations`
// starts empty and no `progress_exeptions` is made.
rt::Table makeTables(const Tables& tables);
// Writes every made table into `game`, fresh copies each time (their nested tables too): the
// game changes them as it plays, and the next load starts from the rows again.
void writeTables(rt::Table& game, const rt::Table& made);
// The same for a chapter's own tables, in the form a chapter's set-up takes. The rows are
// constant, so their tables are made once per process and copied at every load.
template <const Tables& (*chapterTables)()>
void writeTablesOf(rt::Table& game) {
  static const rt::Table made = makeTables(chapterTables());
  writeTables(game, made);
}

}  // namespace qv::chapter
