// The ruins as data: the hint records and handler parts of their events, the zone ends that the
// replay and the live handlers share, and the regular handler rows.
#include "levels/common/port/port.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/rm_ruins.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"
#include "shared/calls/cmn.h"
#include "shared/calls/map.h"

namespace qv::level2::ruins {

namespace {

using namespace kit;

constexpr const char* kDoor = "anm_basrelief_door_1";
constexpr const char* kGearUse = "anm_basrelief_gear_use";

// The other rooms of the chapter that are open by the time the ruins are reached.
constexpr const char* kElsewhere[] = {"rm_party", "rm_lounge", "rm_galleryhall", "rm_ridezovsstudy",
                                      "rm_isaacsroom"};

Op mapBlock(std::string room) {
  return bespoke([room](Context& ctx) { calls::map::blockRoom(ctx, room); });
}

constexpr Zone kZBasrelief{
    .stem = "basrelief", .zone = kBasrelief, .gate = kBasreliefGate, .room = "ruins"};
constexpr Zone kZAltar{
    .stem = "altarofelements", .zone = kAltar, .gate = kAltarGate, .room = "ruins"};
constexpr Zone kZWreckage{
    .stem = "wreckage", .zone = kWreckage, .gate = kWreckageGate, .room = "ruins"};
// Things lying in the ruins themselves.
constexpr Zone kZRuins{.stem = "ruins"};

std::vector<EventDecl> pickUps() {
  return {
      take(
          kZBasrelief, "levitationpowder",
          {.picture = "obj_basrelief_levitationpowder",
           .end = {del(kZBasrelief.group("levitationpowder")), del("anm_ruins_levitationpowder")}}),
      take(kZAltar, "oldchain", {.clears = true, .end = {del(kZAltar.roomPicture("chain"))}}),
      take(kZWreckage, "wheel", {.clears = true, .end = {del(kZWreckage.roomPicture("gear"))}}),
      take(kZWreckage, "icesphere",
           {.clears = true, .end = {del(kZWreckage.roomPicture("sphere"))}}),
      take(kZBasrelief, "firesphere",
           {.clears = true, .end = {del(kZBasrelief.roomPicture("sphere"))}}),
      take(kZAltar, "allseeingeye",
           {.end = {del(kZAltar.group("allseeingeye")), del(kZAltar.roomPicture("eye"))}}),
  };
}

// The sand leaves the ruins behind: the map and the task move on, Ridezov waits in Isaac's room.
EventDecl magicSand() {
  EventDecl e = take(kZRuins, "magicsand", {.end = {del(kDialog)}});
  auto& inv = e.parts[0].ops;
  inv.push_back(mapBlock(kRoom));
  for (const char* room : kElsewhere) inv.push_back(mapOpen(room));
  inv.push_back(globalTask(19));
  inv.push_back(miniature("rm_ridezovsstudy", 4));
  inv.push_back(miniature("rm_isaacsroom", 3));
  e.parts[1].joined = true;
  e.parts.insert(
      e.parts.begin() + 1,
      PartDecl{.kind = PartKind::Mid, .ops = {del("gfx_ruins_magicsand")}, .joined = true});
  e.parts[0].joined = true;
  e.parts.push_back(
      PartDecl{.kind = PartKind::Loc,
               .place = "rm_isaacsroom",
               .ops = {show("anm_isaacsroom_ridezov"), input("obj_isaacsroom_ridezov_bbt")},
               .joined = true});
  e.parts.push_back(
      PartDecl{.kind = PartKind::StudyLoc,
               .place = "rm_ridezovsstudy",
               .ops = {del("anm_ridezovsstudy_ridezov"), del("obj_ridezovsstudy_ridezov_bbt")},
               .joined = true});
  return e;
}

// The open door of the bas-relief, the end state of whichever of the chain and the wheel comes
// second.
std::vector<Op> openDoor(const char* other) {
  return {
      when(ifDone({other}), input(kMinigame)),
      when(ifDone({other}), set(kDoor, {{prop::sequence, "func_doors_op"}, {prop::frame, 400}}))};
}

// With the other three in place, the altar's puzzle takes input.
Op altarSwitch(const char* own) {
  std::vector<std::string> others;
  for (const char* e : kAltarItems)
    if (std::string(e) != own) others.push_back(e);
  return when(ifDone(others), input("obj_altarofelements_game"));
}

std::vector<EventDecl> uses() {
  auto u = [](const Zone& z, const char* thing, std::vector<Op> end, std::vector<Op> moreBeg = {}) {
    EventDecl e = use(z, thing, {.beg = std::move(moreBeg), .end = std::move(end)});
    for (auto& p : e.parts) p.joined = true;
    return e;
  };
  std::vector<Op> chainGone;
  for (int n = 1; n <= 6; ++n)
    chainGone.push_back(del("obj_basrelief_oldchain_" + std::to_string(n)));
  std::vector<Op> chainEnd = {show("spr_ruins_basrelief_chain_1"),
                              show("spr_ruins_basrelief_chain_2")};
  for (auto& op : openDoor("use_wheel")) chainEnd.push_back(std::move(op));
  std::vector<Op> wheelEnd = {del("obj_basrelief_gear_1"), del("obj_basrelief_gear_2"),
                              del(kGearUse), show("spr_ruins_basrelief_gear")};
  for (auto& op : openDoor("use_oldchain")) wheelEnd.push_back(std::move(op));

  std::vector<EventDecl> out = {
      u(kZWreckage, "levitationpowder",
        {del("spr_ruins_wreckage"),
         set(kStones, {{prop::input, true}, {prop::sequence, "func_stone_ckl"}}),
         show("anm_ruins_wreckage")}),
      u(kZBasrelief, "oldchain", std::move(chainEnd), std::move(chainGone)),
      u(kZBasrelief, "wheel", std::move(wheelEnd)),
      u(kZAltar, "firesphere",
        {set(kFireSphere, {{prop::frame, 0}, {prop::sequence, "func_lava"}}),
         show("obj_ruins_altarofelements_lava"), altarSwitch("use_firesphere")}),
      u(kZAltar, "icesphere",
        {set(kIceSphere, {{prop::frame, 0}, {prop::sequence, "func_ice"}}),
         show("obj_ruins_altarofelements_ice"), altarSwitch("use_icesphere")}),
      u(kZAltar, "moonmetal",
        {set("spr_altarofelements_metal", {{prop::opacity, 1}, {prop::input, true}}),
         show("spr_altarofelements_metal_sh"), altarSwitch("use_moonmetal")}),
      u(kZAltar, "lvl2historytextbook",
        {set("anm_altarofelements_book", {{prop::frame, 300}}),
         input("obj_altarofelements_note_small"), show("spr_ruins_altarofelements_book"),
         altarSwitch("use_lvl2historytextbook"),
         when(ifNotDone({"use_moonmetal"}), input("obj_altarofelements_use_moonmetal"))}),
  };
  // The eye in the room itself, so its record names no zone; its `_end` comes with the end of the
  // guardian's first talk, its `_mid` with the end of its own animation.
  EventDecl eye = u(kZRuins, "allseeingeye", {});
  eye.parts.back().ops = {attach(kDialog, kRoom), show(kDialog),
                          set(kDialogBoard, {{prop::opacity, 1}, {prop::input, true}})};
  std::vector<Op> mid;
  for (int n = 1; n <= 4; ++n) {
    const std::string k = std::to_string(n);
    mid.push_back(attach("anm_ruins_guardian_sand_" + k, "obj_ruins_guardian_sand_" + k));
  }
  mid.push_back(del(kEye));
  mid.push_back(show(kGuardian));
  eye.parts.insert(eye.parts.end() - 1,
                   PartDecl{.kind = PartKind::Mid, .ops = std::move(mid), .joined = true});
  out.push_back(std::move(eye));
  return out;
}

// The door opens when the other of the chain and the wheel is in place already.
Step doorStep(const char* other) {
  return branch(ifDone({other}), {sound(sfx("aud_zz_basrelief_open")),
                                  run([](Context& c) { runOps(c, {del(kGearUse)}); }),
                                  play(kDoor, "func_doors_op")});
}

void dragOff(Context& ctx) {
  port::setDragMode(ctx, false);
}

std::vector<UseRow> useRows() {
  auto row = [](const char* event, const char* zone, const char* gateName,
                std::vector<Step> animation, bool travels) {
    const std::string spot = std::string("obj_") + (zone + 3) + "_use_" + (event + 4);
    return UseRow{.event = event,
                  .item = std::string("inv_") + (event + 4),
                  .targets = {gate(gateName, zone, travels), place(spot)},
                  .animation = std::move(animation)};
  };
  std::vector<UseRow> rows = {
      row("use_levitationpowder", kWreckage, kWreckageGate, {play(kStones, "func_bag_use")}, true),
      row("use_oldchain", kBasrelief, kBasreliefGate,
          {play(kDoor, "func_use_chain"), doorStep("use_wheel")}, false),
      row("use_wheel", kBasrelief, kBasreliefGate, {play(kGearUse), doorStep("use_oldchain")},
          false),
      row("use_moonmetal", kAltar, kAltarGate,
          {alongside(fade("spr_altarofelements_metal_sh", 0, 1, 0.3)),
           fade("spr_altarofelements_metal", 0, 1, 0.3)},
          true),
      row("use_firesphere", kAltar, kAltarGate, {play(kFireSphere)}, true),
      row("use_icesphere", kAltar, kAltarGate, {play(kIceSphere)}, true),
      row("use_lvl2historytextbook", kAltar, kAltarGate, {play("anm_altarofelements_book")}, true),
      // The module's own: its row gives the checker the eye's place.
      UseRow{.event = "use_allseeingeye",
             .item = "inv_allseeingeye",
             .targets = {place("obj_ruins_use_allseeingeye")}},
  };
  for (auto& r : rows) {
    if (r.event == "use_levitationpowder")
      r.last = [](Context& ctx) { playFree(ctx, kStones, "func_stone_ckl"); };
    if (r.event == "use_oldchain")
      r.last = [](Context& ctx) {
        dragOff(ctx);
        if (done(ctx, "use_wheel")) return;
        ctx.pf.anim.stopSequence(kDoor);
        runOps(ctx, {set(kDoor, {{prop::sequence, "func_gear_xx"}, {prop::frame, 0}})});
      };
    if (r.event == "use_wheel") r.last = dragOff;
    if (r.event == "use_moonmetal")
      r.last = [](Context& ctx) { runOps(ctx, {show("spr_ruins_altarofelements_metal")}); };
    if (r.event == "use_firesphere" || r.event == "use_icesphere")
      r.last = [fire = r.event == "use_firesphere"](Context& ctx) { sphereLit(ctx, fire); };
    // The chain still on the altar comes along before the sphere takes its place.
    if (r.event == "use_icesphere")
      r.first = [](Context& ctx) {
        if (!done(ctx, "get_oldchain")) ctx.rt.call(kRoom, "get_oldchain", {});
      };
  }
  return rows;
}

}  // namespace

void sphereLit(Context& ctx, bool fire) {
  if (fire) calls::cmn::playAudio(ctx, chan::env, level2::env(kAltarEnv), true);
  playFree(ctx, fire ? kFireSphere : kIceSphere);
}

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  EventDecl opn{.name = "opn_ruins", .family = Family::Plain};
  std::vector<Op> arrival = {mapOpen(kRoom)};
  for (const char* room : kElsewhere) arrival.push_back(mapBlock(room));
  arrival.push_back(globalTask(18));
  opn.parts = {PartDecl{.kind = PartKind::Only, .place = kInstant, .ops = std::move(arrival)}};
  d.events.push_back(std::move(opn));
  append(d.events, pickUps());
  append(d.events, uses());
  d.events.push_back(magicSand());
  d.zoneEnds = {
      {.zone = kWreckage, .gate = kWreckageGate, .events = {"get_wheel", "get_icesphere"}},
      {.zone = kBasrelief, .gate = kBasreliefGate, .events = {"get_firesphere"}},
      {.zone = kAltar, .gate = kAltarGate, .events = {"get_allseeingeye"}},
  };
  for (const auto& e : d.events)
    if (e.family == Family::Take && e.name != "get_magicsand") d.takes.push_back({.event = e.name});
  // The sand's take has a live sequence of its own; its row gives the checker the picture.
  d.takes.push_back({.event = "get_magicsand"});
  d.uses = useRows();
  // The altar's touch answers by the spot touched: the module's own.
  d.touches = {
      touch(sfx, "wreckage", "stones", "obj_wreckage_use_levitationpowder", kStones),
      touchAt(sfx, "touch_basrelief", "aud_xx_zz_basrelief", "obj_basrelief_use_oldchain", kDoor),
  };
  return d;
}

}  // namespace qv::level2::ruins
