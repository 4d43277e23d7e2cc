// The room list: every module of the chapter, numbered by its list position, tinted by its kind;
// a click takes the player there through the ordinary, saving room change.
#include "shared/calls/cmn.h"
#include "shared/cheater/cheater.h"
#include "shared/room_util.h"

namespace qv::cheater {

namespace {

struct RoomTint {
  const char* prefix;
  double green, blue;
};
constexpr RoomTint kRoomTints[] = {{"ho", 1.00, 0.95}, {"mg", 0.95, 1.00}, {"rm", 0.95, 0.95}};

void roomHover(Context& ctx, int r, bool enter) {
  setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  setTint(ctx.pf.scene, "spr_cheater_room_" + std::to_string(r), {.r = enter ? 0 : 1});
}

}  // namespace

void Cheater::showRooms(std::optional<int> page) {
  if (!page) resetPage("room");
  const int p = page ? *page : 0;
  std::vector<std::string> names;
  if (auto list = rt::getPath(ctx_.rt.global("game"), {"room_names"}).table())
    for (const auto& v : list->list())
      if (v.isString()) names.push_back(v.str());
  const int count = static_cast<int>(names.size());
  int col = p;
  bool overflow = false;
  for (int r = kLines * p + 1; r <= count; ++r) {
    if (r > kLines * col) {
      // A single name after a full page gets a column of its own rather than a page.
      if (col >= p + kColumns && r < count) {
        overflow = true;
        break;
      }
      createColumn("room", ++col);
    }
    const std::string m = names[r - 1];
    Record rec;
    rec.n = r;
    rec.list = "room";
    rec.column = col;
    rec.caption = m;
    rec.down = handler("RoomDown", [m](Cheater& c) {
      calls::cmn::gotoRoom(c.ctx_, m);
      c.buttonDown("room");
    });
    rec.enter = handler("RoomOver", [r](Cheater& c) { roomHover(c.ctx_, r, true); });
    rec.leave = handler("RoomOver", [r](Cheater& c) { roomHover(c.ctx_, r, false); });
    const std::string prefix = m.substr(0, m.find('_'));
    for (const auto& t : kRoomTints) {
      if (prefix == t.prefix) {
        rec.tint = {.g = t.green, .b = t.blue};
      }
    }
    createRecord(rec);
  }
  setArrow("right", "room", overflow);
}

}  // namespace qv::cheater
