#include "levels/common/chapter_tables.h"

namespace qv::chapter {

namespace {

rt::TablePtr nameList(std::span<const char* const> names) {
  auto list = rt::newTable();
  for (const char* name : names) list->push(name);
  return list;
}

rt::TablePtr pairList(std::span<const EventPair> rows) {
  auto list = rt::newTable();
  for (const auto& row : rows) list->push(rt::newList({row.event, row.other}));
  return list;
}

}  // namespace

void writeTables(rt::Table& game, const Tables& t) {
  game.set("room_names", nameList(t.roomNames));
  game.set("dlg_witems_names", nameList(t.dialogsWithItems));
  auto map = rt::newTable();
  for (const auto& r : t.mapRooms)
    map->set(r.room, rt::newList({r.open, r.tasksDone, r.tasksLeft, r.blocked, r.collectables}));
  game.set("map_rooms", map);
  game.set("progress_multyuse", pairList(t.multiUse));
  auto multiObj = rt::newTable();
  for (const auto& row : t.multiObject) multiObj->push(rt::newList({row.event, row.parts}));
  game.set("progress_multyobj", multiObj);
  game.set("progress_multyobj_other", pairList(t.multiObjectOther));
  game.set("progress_blockeduse", pairList(t.blockedUse));
  game.set("progress_names", nameList(t.progressNames));
  game.set("relations", rt::newTable());
}

}  // namespace qv::chapter
