// Isaac's room as data: the hint records and handler parts of its takes and uses, the three
// steps of its opening, the ends of its two zones and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_isaacsroom/rm_isaacsroom.h"
#include "shared/calls/cmn.h"

namespace qv::level2::isaacsroom {

namespace {

using kit::done;

using namespace kit;

constexpr Zone kZShelf{
    .stem = "lvl2figurines", .zone = kShelf, .gate = kShelfGate, .room = "isaacsroom"};
constexpr Zone kZTable{
    .stem = "developingtable", .zone = kTable, .gate = kTableGate, .room = "isaacsroom"};
// Things lying in the room itself.
constexpr Zone kZRoom{.stem = "isaacsroom"};
constexpr const char* kSword = "anm_lvl2figurines_knight_sword";

EventDecl bag() {
  EventDecl e = take(kZRoom, "ridezovsbag", {.into = Into::CloseUp, .end = {del(kDialog)}});
  e.parts.insert(e.parts.begin() + 1,
                 PartDecl{.kind = PartKind::Mid,
                          .ops = {attach("obj_isaacsroom_ridezov_bag", "anm_isaacsroom_ridezov"),
                                  del(kZRoom.group("ridezovsbag"))}});
  for (auto& p : e.parts) p.joined = true;
  return e;
}

std::vector<EventDecl> events() {
  const Zone& s = kZShelf;
  const Zone& t = kZTable;
  return {
      take(s, "infinitysign",
           {.clears = true, .end = {del("spr_isaacsroom_lvl2figurines_infinity")}}),
      take(s, "moonmetal", {.clears = true, .end = {del("spr_isaacsroom_lvl2figurines_metal")}}),
      take(s, "isaacsnotes",
           {.inv = {starLight("inv_tabletphoto")},
            .clears = true,
            .end = {del("spr_isaacsroom_lvl2figurines_notes")}}),
      // The zone's gate goes with the photo (the zone end below).
      take(t, "strangephoto",
           {.clears = true, .end = {del("spr_developingtable_strangephoto_old")}}),
      take(t, "brush", {.clears = true, .end = {del(t.roomPicture("brush"))}}),
      bag(),
      use(s, "swordfigurine",
          {.end = {del(kSword), del("spr_isaacsroom_lvl2figurines_closed"), input(kKnight),
                   frameEnd(kKnight, "func_anm_won"), show("spr_isaacsroom_lvl2figurines_open")}}),
      // The shelf's gate goes with the sand (the zone end below).
      use(s, "magicsand", {.end = {activate(kMapGate), input(kMapGate)}}),
      use(t, "developer",
          {.end = {del("anm_developingtable_photo"), del("spr_isaacsroom_developingtable_photo_1"),
                   input("anm_developingtable_tray"),
                   frameEnd("anm_developingtable_tray", "func_photo_use_2"),
                   show("spr_isaacsroom_developingtable_developer")}}),
  };
}

// The three steps of the opening: the projector's start, the room lit after the first scene
// (with the gallery hall's door left open behind), Ridezov's group arranged after his talk.
std::vector<EventDecl> opening() {
  EventDecl first{.name = "opn_isaacsroom", .family = Family::Plain};
  first.parts = {
      PartDecl{.kind = PartKind::Mb, .place = kInstant, .ops = {mapOpen(kRoom)}},
      PartDecl{.kind = PartKind::End,
               .ops = {del("anm_isaacsroom_projector_1"), show("anm_isaacsroom_projector"),
                       activate(kStoryGate), input(kStoryGate)}}};

  // The lit projector covers the dark room's, which the live lighting hides.
  std::vector<Op> lit = {
      del("obj_isaacsroom_dark"), hide("anm_isaacsroom_projector"),
      set("anm_isaacsroom_projector_2", {{prop::opacity, 1}, {prop::frame, 300}})};
  for (const char* g : {kShelfGate, kTableGate}) {
    lit.push_back(activate(g));
    lit.push_back(input(g));
  }
  for (const char* c : {"spr_col_eye_12", "obj_bonus_12", "spr_col_figurine_6"})
    lit.push_back(set(c, {{prop::depth, 95}, {prop::input, true}}));
  EventDecl second = plain("opn_isaacsroomafterho1", std::move(lit), kInstant);
  second.parts.push_back(PartDecl{.kind = PartKind::Preloc,
                                  .place = kInstant,
                                  .ops = {del("spr_galleryhall_lockeddoor_door_open_1"),
                                          show("spr_galleryhall_lockeddoor_door_open_2")}});

  // Ridezov's lip-sync clip goes too: the talk has played it, and a rebuilt room would show it
  // still.
  EventDecl third =
      plain("opn_isaacsroomafterho2",
            {attach(kDialog, kRoom), del("vid_isaacsroom_dialog_ridezov3_lipsync1"),
             attach("anm_isaacsroom_dialog_ridezov3_head", "obj_isaacsroom_dialog_ridezov3_head_2"),
             del("anm_isaacsroom_dialog_ridezov3_body"), show(kDialog),
             show("anm_isaacsroom_dialog_ridezov3_head"),
             showWithInput("anm_isaacsroom_dialog_ridezov3_body_2")},
            kInstant);
  return {std::move(first), std::move(second), std::move(third)};
}

UseTarget zoneGate(const Zone& z) {
  return gate(std::string(z.gate), std::string(z.zone), z.zone == kZShelf.zone);
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom, .events = events()};
  for (auto& e : opening()) d.events.push_back(std::move(e));

  d.zoneEnds = {
      {.zone = kTable, .gate = kTableGate, .events = {"get_strangephoto"}},
      {.zone = kShelf, .gate = kShelfGate, .events = {"use_magicsand"}},
  };

  for (const char* e : {"get_infinitysign", "get_moonmetal", "get_strangephoto", "get_brush"})
    d.takes.push_back({.event = e});
  // The notes take the moon metal along, without a sound of its own.
  d.takes.push_back({.event = "get_isaacsnotes", .after = [](Context& ctx) {
                       if (done(ctx, "get_moonmetal")) return;
                       calls::cmn::setEventDone(ctx, "get_moonmetal");
                       calls::cmn::callEventHandler(ctx, "get_moonmetal");
                     }});

  auto useRow = [](const Zone& z, const std::string& item, std::vector<Step> animation) {
    return UseRow{.event = "use_" + item,
                  .item = "inv_" + item,
                  .targets = {zoneGate(z), place(z.usePlace(item))},
                  .animation = std::move(animation)};
  };
  d.uses = {
      useRow(
          kZShelf, "swordfigurine",
          {run([](Context& ctx) { runOps(ctx, {show(kSword)}); }), play(kSword),
           run([](Context& ctx) { runOps(ctx, {hide(kSword)}); }), play(kKnight, "func_anm_won")}),
      useRow(kZShelf, "magicsand", {play("anm_lvl2figurines_crystall")}),
      useRow(kZTable, "developer",
             {play("anm_developingtable_tray"),
              alongside(fade("anm_developingtable_photo", 1, 0, 0.3)),
              play("anm_developingtable_tray", "func_photo_use_2")}),
  };

  // The knight's own handler plays on from the frame he shows (the room module).
  d.touches = {
      touch(sfx, "lvl2figurines", "dragonknight", "obj_lvl2figurines_use_swordfigurine", kKnight)};
  return d;
}

}  // namespace qv::level2::isaacsroom
