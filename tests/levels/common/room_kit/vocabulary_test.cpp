// The zone record and the builders on it write the same declaration as the long forms they
// stand for, so a room moved onto them subscribes and replays exactly as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/common/room_kit/vocabulary.h"

namespace qv::test {

namespace {

using namespace kit;

constexpr Zone kShed{
    .stem = "shed", .zone = "zz_yard_shed", .gate = "gzz_yard_shed", .room = "yard"};
constexpr Zone kRoomFloor{.stem = "yard"};

// An event as text: its record, then each part's operations with their conditions.
std::string described(const EventDecl& e) {
  std::string out = e.name + " " + std::to_string(static_cast<int>(e.family));
  if (e.record)
    out += " [" + e.record->type + " get=" + e.record->getObj + " inv=" + e.record->invObj +
           " place=" + e.record->usePlace + " zz=" + e.record->zz + " gate=" + e.record->zzGate +
           "]";
  for (const auto& p : e.parts) {
    out += " |" + std::string(partSuffix(p.kind)) + "@" + p.place + (p.joined ? "+" : "");
    for (const auto& op : p.ops) {
      out += " " + std::to_string(static_cast<int>(op.kind)) + ":" + op.object + "," + op.arg +
             "," + op.text + "," + std::to_string(op.count);
      for (const auto& d : op.when.done) out += " if " + d;
      for (const auto& d : op.when.notDone) out += " unless " + d;
    }
  }
  return out;
}

}  // namespace

TEST(RoomKitVocabulary, TheZoneBuildersWriteTheLongForms) {
  struct Case {
    const char* what;
    EventDecl built;
    EventDecl longForm;
  };
  const Case cases[] = {
      {"a take into the bar", take(kShed, "rope", {.end = {del(kShed.roomPicture("rope"))}}),
       kit::take("get_rope", "spr_shed_rope", "zz_yard_shed", "gzz_yard_shed",
                 {invAdd("inv_rope", "spr_shed_rope")}, {del("spr_yard_shed_rope")})},
      {"a take that clears its glint and shadow, with more beside the flight",
       take(kShed, "lamp", {.inv = {starLight("inv_map")}, .clears = true, .end = {hide("x")}}),
       kit::take("get_lamp", "spr_shed_lamp", "zz_yard_shed", "gzz_yard_shed",
                 {invAdd("inv_lamp", "spr_shed_lamp"), starLight("inv_map")},
                 {del("gfx_shed_lamp"), del("spr_shed_lamp_sh"), hide("x")})},
      {"a close-up item", take(kShed, "purse", {.into = Into::CloseUp}),
       kit::take("get_purse", "spr_shed_purse", "zz_yard_shed", "gzz_yard_shed",
                 {invAddComplex("inv_purse", "spr_shed_purse")}, {})},
      {"a part of a multi-part item flying from elsewhere",
       take(kShed, "fang1", {.item = "inv_fang", .from = "spr_x", .into = Into::Parts, .parts = 2}),
       kit::take("get_fang1", "spr_shed_fang1", "zz_yard_shed", "gzz_yard_shed",
                 {invAddMulti("fang", 2, "spr_x")}, {})},
      {"a take whose item another rule adds, named its own way, in the room",
       take(kRoomFloor, "gear1", {.picture = "gfx_yard_gear1", .into = Into::Nothing}),
       kit::take("get_gear1", "gfx_yard_gear1", "", "", {}, {})},
      {"a use", use(kShed, "rope", {.end = {show("spr_shed_bucket")}}),
       kit::use("use_rope", "inv_rope", "obj_shed_use_rope", "zz_yard_shed", "gzz_yard_shed",
                {invRemove("inv_rope")}, {del("obj_shed_use_rope")}, {show("spr_shed_bucket")})},
      {"a use with more at its beginning, its item and event named apart",
       use(kShed, "hook", {.event = "use_hook2", .item = "inv_rope", .beg = {show("a")}}),
       kit::use("use_hook2", "inv_rope", "obj_shed_use_hook", "zz_yard_shed", "gzz_yard_shed",
                {invRemove("inv_rope")}, {del("obj_shed_use_hook"), show("a")}, {})},
      {"a use whose item and place stay",
       use(kShed, "oil", {.keepsItem = true, .keepsPlace = true}),
       kit::use("use_oil", "inv_oil", "obj_shed_use_oil", "zz_yard_shed", "gzz_yard_shed", {}, {},
                {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(described(c.built), described(c.longForm));
  }
}

// A win's every operation waits for the win, also one that waits for something else already.
TEST(RoomKitVocabulary, AWinHoldsEachOfItsOperationsUntilItIsDone) {
  const EventDecl w = win("win_dial", kShed, "obj_dial_key1",
                          {del("obj_dial_bbt"), when(ifNotDone({"use_rope"}), show("spr_door"))});
  EventDecl longForm = plain(
      "win_dial", {when(ifDone({"win_dial"}), del("obj_dial_bbt")),
                   when(Cond{.done = {"win_dial"}, .notDone = {"use_rope"}}, show("spr_door"))});
  longForm.record = HintRecord{.type = "click",
                               .usePlace = "obj_dial_key1",
                               .zz = "zz_yard_shed",
                               .zzGate = "gzz_yard_shed"};
  EXPECT_EQ(described(w), described(longForm));

  const EventDecl bare = win("win_bare", std::nullopt, {show("a")}, "rm_other");
  EXPECT_FALSE(bare.record);
  EXPECT_EQ(bare.parts.at(0).place, "rm_other");
}

}  // namespace qv::test
