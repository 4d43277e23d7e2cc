// The ruins as data: the hint records and handler parts of its takes, uses and clicks in the
// order its Init writes them, the rules the end parts share (the figurines starting the
// fountain, the bas-relief's two parts opening it, the trap floor's scheme and sphere showing the
// way into its game), the zones' ends and the handler rows.
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4ruins/rm_lvl4ruins.h"
#include "shared/calls/cmn.h"
#include "shared/calls/map.h"

namespace qv::level4::ruins {

namespace {

using namespace kit;

constexpr Zone kBasreliefZone{
    .stem = "lvl4basrelief", .zone = kBasrelief, .gate = kBasreliefGate, .room = "lvl4ruins"};
constexpr Zone kTrapZone{.stem = "lvl4trap", .zone = kTrap, .gate = kTrapGate, .room = "lvl4ruins"};
constexpr Zone kFountainZone{
    .stem = "lvl4fountain", .zone = kFountain, .gate = kFountainGate, .room = "lvl4ruins"};
// Things lying in the ruins themselves.
constexpr Zone kFloor{.stem = "lvl4ruins"};

constexpr const char* kFigurines[] = {"magefigurine", "guardianfigurine", "warriorfigurine"};
constexpr const char* kFountainAnim = "anm_lvl4fontain_fontain";
constexpr const char* kBasreliefAnim = "anm_lvl4basrelief_basrelief";
constexpr const char* kCarMap = "anm_lvl4ruins_in_car_map";
constexpr const char* kCarMap2 = "anm_lvl4ruins_in_car_map_2";
constexpr const char* kUnfoldPlace = "obj_lvl4ruins_clk_unfoldmap";
constexpr const char* kSchemeShadow = "spr_lvl4basrelief_trapscheme_shadow";
constexpr const char* kSchemeDropShadow = "spr_lvl4basrelief_trapscheme_drop_shadow";
constexpr const char* kSandPlace = "obj_lvl4ruins_use_lvl4magicsand";
constexpr const char* kEyePlace = "obj_lvl4ruins_use_lvl4allseeingeye";

// A take with its highlight and its shadow ("<picture><shadow>"); `more` after them.
EventDecl takeOf(const Zone& z, const std::string& thing, const char* shadow,
                 std::vector<Op> more = {}) {
  std::vector<Op> end = {del(z.group(thing)), del(z.picture(thing) + shadow)};
  for (auto& op : more) end.push_back(std::move(op));
  return take(z, thing, {.end = std::move(end)});
}

std::vector<EventDecl> takes() {
  return {
      takeOf(kBasreliefZone, "guardianfigurine", "_shadow",
             {del(kBasreliefZone.roomPicture("guardianfigurine"))}),
      takeOf(kBasreliefZone, "warriorfigurine", "_shadow",
             {del(kBasreliefZone.roomPicture("warriorfigurine"))}),
      // The gate goes with it, as the bas-relief's zone end says. The shadows go before the
      // take in live play; the end takes them too, so that a rebuilt room has them gone alike.
      take(kBasreliefZone, "trapscheme",
           {.end = {del(kBasreliefZone.group("trapscheme")),
                    del(kBasreliefZone.roomPicture("trapscheme")), hide(kSchemeShadow),
                    del(kSchemeDropShadow)}}),
      takeOf(kTrapZone, "basreliefpart1", "_sh", {del(kTrapZone.roomPicture("basreliefpart1"))}),
      takeOf(kFountainZone, "doorring", "_shadow", {del("obj_lvl4fountain_doorring")}),
      takeOf(kFountainZone, "basreliefpart2", "_shadow"),
      takeOf(kFountainZone, "stonesphere", "_shadow"),
  };
}

// The sand in the guardian's hands: the flight and the miniature at once, the glint and the
// flame as it is taken, the car view once the room has gone dark.
EventDecl sandTake() {
  EventDecl e = take(kFloor, "lvl4magicsand",
                     {.inv = {miniature(kRoom, 2)},
                      .end = {del(kDialog), attach(kCar, kRoom), showWithInput(kCar),
                              showWithInput(kUnfoldPlace)}});
  e.parts.insert(e.parts.begin() + 1,
                 part(PartKind::Mid, {del(kFloor.group("lvl4magicsand")),
                                      del("anm_lvl4ruins_dialog_guardian4_flame")}));
  for (auto& p : e.parts) p.joined = true;
  return e;
}

// A figurine in its place; the third starts the fountain (the pair's step).
std::vector<Op> figurine(const std::string& f) {
  return {frameEnd("anm_lvl4fontain_fontain_use_" + f), hide(kFountainZone.picture(f)),
          show(kFountainZone.roomPicture(f))};
}

// Part k on the bas-relief: shown in the zone, and in the room view while the other is missing.
std::vector<Op> basreliefPart(int k, int j) {
  const std::string anim = "anm_lvl4basrelief_use_basreliefpart" + std::to_string(k);
  const std::string part = "basreliefpart" + std::to_string(k);
  return {frameEnd(anim), hide(anim), show(kBasreliefZone.picture(part)), del(anim),
          when(ifNotDone({"use_basreliefpart" + std::to_string(j)}),
               show(kBasreliefZone.roomPicture(part)))};
}

std::vector<EventDecl> useEvents() {
  std::vector<EventDecl> out = {
      use(kBasreliefZone, "doorring",
          {.end = {input("anm_lvl4basrelief_brick"),
                   frameEnd("anm_lvl4basrelief_brick", "func_ring_use"),
                   show(kBasreliefZone.roomPicture("hole")),
                   show(kBasreliefZone.roomPicture("warriorfigurine")),
                   show(kBasreliefZone.roomPicture("brick"))}}),
      use(kBasreliefZone, "basreliefpart1", {.end = basreliefPart(1, 2)}),
      use(kBasreliefZone, "basreliefpart2", {.end = basreliefPart(2, 1)}),
      use(kTrapZone, "trapscheme", {.end = {frameEnd("anm_lvl4trap_hint")}}),
      use(kTrapZone, "stonesphere",
          {.end = {frameEnd("anm_lvl4trap_tile", "func_sphere_use"),
                   show(kTrapZone.roomPicture("stonesphere"))}}),
  };
  for (const char* f : kFigurines) out.push_back(use(kFountainZone, f, {.end = figurine(f)}));
  return out;
}

// The guardian holding the sand out, as the conversation's end leaves him.
std::vector<Op> offer() {
  std::vector<Op> ops = {del(kGuardian), attach(kDialog, kRoom)};
  for (int n = 1; n <= 4; ++n)
    ops.push_back(attach("obj_lvl4ruins_dialog_guardian4_sand_" + std::to_string(n), kSandBody));
  ops.push_back(attach("obj_lvl4ruins_dialog_guardian4_flame", kSandBody));
  ops.push_back(attach("obj_lvl4ruins_lvl4magicsand", kSandBody));
  ops.push_back(del(kBody));
  ops.push_back(show(kDialog));
  ops.push_back(showWithInput(kSandBody));
  ops.push_back(show(kGuardianAfter));
  return ops;
}

std::vector<EventDecl> closing() {
  return {
      use("use_lvl4allseeingeye", "inv_lvl4allseeingeye", kEyePlace, "", "",
          {globalTask(45), invRemove("inv_lvl4allseeingeye")}, {del(kEyePlace)}, offer()),
      use("use_lvl4magicsand", "inv_lvl4magicsand", kSandPlace, "", "",
          {invRemove("inv_lvl4magicsand"), mapTasksDown(kRoom),
           bespoke([](Context& ctx) { calls::map::blockRoom(ctx, kRoom); })},
          {del(kSandPlace)}, {del(kCarMap2), show("anm_lvl4ruins_in_car_map_3")}),
      click("clk_unfoldmap", kUnfoldPlace, "", "", {del(kUnfoldPlace)},
            {del(kCarMap), show(kCarMap2), input(kSandPlace)}),
  };
}

std::vector<std::string> othersThan(const std::string& f) {
  std::vector<std::string> out;
  for (const char* g : kFigurines)
    if (f != g) out.push_back(std::string("use_") + g);
  return out;
}

// The second part placed: the bas-relief opens after the part's own animation.
Step opening(int j) {
  const std::string anim = "anm_lvl4basrelief_use_basreliefpart" + std::to_string(3 - j);
  return branch(ifDone({"use_basreliefpart" + std::to_string(j)}),
                {sound(sfx("aud_zz_lvl4basrelief_open")), run([anim](Context& ctx) {
                   put(ctx, anim, {{prop::opacity, 0}});
                 }),
                 play(kBasreliefAnim, "func_basfelief_open")});
}

std::vector<UseRow> useRows() {
  std::vector<UseRow> rows = {
      useRow(kBasreliefZone, "doorring", {play("anm_lvl4basrelief_brick", "func_ring_use")},
             {.freeZone = true}),
      useRow(kBasreliefZone, "basreliefpart1",
             {play("anm_lvl4basrelief_use_basreliefpart1"), opening(2)}, {.freeZone = true}),
      useRow(kBasreliefZone, "basreliefpart2",
             {play("anm_lvl4basrelief_use_basreliefpart2"), opening(1)}, {.freeZone = true}),
      useRow(kTrapZone, "trapscheme", {play("anm_lvl4trap_hint")}),
      useRow(kTrapZone, "stonesphere", {play("anm_lvl4trap_tile", "func_sphere_use")}),
  };
  rows[1].sound = rows[2].sound = sfx("aud_use_basreliefpart");
  for (const char* f : kFigurines) {
    const auto others = othersThan(f);
    UseRow r = useRow(kFountainZone, f,
                      {play(std::string("anm_lvl4fontain_fontain_use_") + f),
                       branch(ifDone(others), {sound(sfx("aud_zz_lvl4fountain_open")),
                                               play(kFountainAnim, "func_use_statuette")})},
                      {.freeZone = true});
    r.last = [others](Context& ctx) {
      if (holds(ctx, ifDone(others)))
        calls::cmn::playAudio(ctx, chan::env, level4::env(kFountainEnv));
    };
    rows.push_back(std::move(r));
  }
  // The sand goes on the map only once it lies unfolded; the room goes dark into the desert.
  rows.push_back(
      UseRow{.event = "use_lvl4magicsand",
             .item = "inv_lvl4magicsand",
             .targets = {place(kSandPlace, ifDone({"clk_unfoldmap"}))},
             .animation = {play(kCarMap2), play(kCarMap2, "func_map2")},
             .last =
                 [](Context& ctx) {
                   calls::cmn::stopAllEnv(ctx);
                   chain(ctx, {fade(kDark, 0, 1, 0.5)}, [&ctx] {
                     calls::cmn::lockInput(ctx, false);
                     ctx.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
                     calls::cmn::gotoRoom(ctx, kDesert);
                   });
                 },
             .handOnLock = true});
  return rows;
}

}  // namespace

bool fountainStarted(Context& ctx) {
  for (const char* f : kFigurines)
    if (!done(ctx, std::string("use_") + f)) return false;
  return true;
}

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  d.events.push_back(sandTake());
  append(d.events, useEvents());
  append(d.events, closing());
  // The trap floor's click area; the vision is the room's own.
  d.events.push_back(click("clk_trapfirst", "spr_lvl4trap_basreliefpart1", kTrap, kTrapGate,
                           {del("obj_lvl4trap_clk_trapfirst")}, {}));
  d.events.push_back(plain(
      "opn_lvl4ruins",
      {mapOpen(kRoom), bespoke([](Context& ctx) { calls::map::blockRoom(ctx, "rm_arthurslab"); }),
       globalTask(44)},
      kInstant));

  d.pairs = {
      // The third figurine starts the fountain.
      {.first = "use_magefigurine",
       .second = "use_guardianfigurine",
       .ops = {frameEnd(kFountainAnim, "func_use_statuette"), input(kFountainAnim)},
       .more = {"use_warriorfigurine"}},
      // The second part opens the bas-relief.
      {.first = "use_basreliefpart1",
       .second = "use_basreliefpart2",
       .ops = {del(kBasreliefZone.roomPicture("basrelief_closed")),
               del(kBasreliefZone.roomPicture("basreliefpart1")),
               del(kBasreliefZone.roomPicture("basreliefpart2")),
               frameEnd(kBasreliefAnim, "func_basfelief_open"), input(kBasreliefAnim),
               show(kBasreliefZone.roomPicture("basrelief_open"))}},
  };
  d.zoneEnds = {
      {.zone = kBasrelief, .gate = kBasreliefGate, .events = {"get_trapscheme"}},
      // Part 2 and the sphere, in either order.
      {.zone = kFountain,
       .gate = kFountainGate,
       .events = {"get_basreliefpart2", "get_stonesphere"}},
      // The scheme and the sphere, in either order, show the way into the game.
      {.zone = kTrap,
       .gate = kTrapGate,
       .events = {"use_trapscheme", "use_stonesphere"},
       .gateEnd = {del(kTrapGate), showWithInput(kGameGate)}},
  };

  for (const char* e : {"get_guardianfigurine", "get_warriorfigurine", "get_doorring",
                        "get_basreliefpart2", "get_stonesphere"})
    d.takes.push_back({.event = e});
  d.takes.push_back({.event = "get_trapscheme", .before = [](Context& ctx) {
                       runOps(ctx, {hide(kSchemeShadow), del(kSchemeDropShadow)});
                     }});
  d.takes.push_back({.event = "get_basreliefpart1", .after = [](Context& ctx) {
                       if (!done(ctx, "clk_trapfirst")) playVision(ctx);
                     }});
  d.uses = useRows();
  d.clicks = {{.event = "clk_unfoldmap",
               .sound = sfx("aud_clk_unfoldmap"),
               .animation = {play(kCarMap, "func_map1")}}};

  d.touches = {
      touch(sfx, "lvl4trap", "tile", "obj_lvl4trap_use_stonesphere", "anm_lvl4trap_tile"),
      touch(sfx, "lvl4basrelief", "basrelief", "obj_lvl4basrelief_use_basreliefpart",
            kBasreliefAnim),
      touch(sfx, "lvl4basrelief", "brick", "obj_lvl4basrelief_use_doorring",
            "anm_lvl4basrelief_brick"),
      touch(sfx, "lvl4fontain", "fontain", "obj_lvl4fountain_use_magefigurine", kFountainAnim),
  };
  return d;
}

}  // namespace qv::level4::ruins
