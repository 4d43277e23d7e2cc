/*
 * Turns a chapter's constant rows into the nested tables kept under `game`. makeTables builds one
 * full set by key, and writeTables puts a recursive copy of each table into `game`. Because play
 * changes only the copies, one made set can serve load after load.
 */
#include "levels/common/chapter_tables.h"

#include <memory>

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

// A copy of `t` whose nested tables are copies too.
rt::TablePtr deepCopy(const rt::Table& t) {
  auto copy = std::make_shared<rt::Table>(t);
  t.forEach([&copy](const rt::Value& key, const rt::Value& v) {
    if (const rt::Table* inner = v.tableRef()) copy->set(key, rt::Value(deepCopy(*inner)));
  });
  return copy;
}

}  // namespace

rt::Table makeTables(const Tables& t) {
  rt::Table made;
  made.set("room_names", nameList(t.roomNames));
  made.set("dlg_witems_names", nameList(t.dialogsWithItems));
  auto map = rt::newTable();
  // Each record is positional: the row {"rm_x", 1, 0, 99, 0, 2} is stored under "rm_x" as {1, 0,
  // 99, 0, 2}, so a reader depends on this order.
  for (const auto& r : t.mapRooms)
    map->set(r.room, rt::newList({r.open, r.tasksDone, r.tasksLeft, r.blocked, r.collectables}));
  made.set("map_rooms", map);
  made.set("progress_multyuse", pairList(t.multiUse));
  auto multiObj = rt::newTable();
  for (const auto& row : t.multiObject) multiObj->push(rt::newList({row.event, row.parts}));
  made.set("progress_multyobj", multiObj);
  made.set("progress_multyobj_other", pairList(t.multiObjectOther));
  made.set("progress_blockeduse", pairList(t.blockedUse));
  made.set("progress_names", nameList(t.progressNames));
  made.set("relations", rt::newTable());
  return made;
}

void writeTables(rt::Table& game, const rt::Table& made) {
  made.forEach([&game](const rt::Value& key, const rt::Value& v) {
    // Keys that `made` does not hold keep their value in `game`.
    if (const rt::Table* t = v.tableRef()) game.set(key, rt::Value(deepCopy(*t)));
  });
}

}  // namespace qv::chapter
