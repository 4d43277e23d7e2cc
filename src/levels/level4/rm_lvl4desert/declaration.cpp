// The desert as data: the hint records and handler parts of its takes and uses, the runes' pair,
// the bells as one item of five parts, each zone's end, the opening, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4desert/rm_lvl4desert.h"
#include "shared/calls/cmn.h"

namespace qv::level4::desert {

namespace {

using kit::done;

using namespace kit;

constexpr Zone kZWreck{
    .stem = "lvl4wreckage", .zone = kWreckage, .gate = kWreckageGate, .room = "lvl4desert"};
constexpr Zone kZPrecipice{
    .stem = "precipice", .zone = kPrecipice, .gate = kPrecipiceGate, .room = "lvl4desert"};
constexpr Zone kZCircle{
    .stem = "circleofstones", .zone = kCircle, .gate = kCircleGate, .room = "lvl4desert"};
constexpr Zone kZDebris{
    .stem = "stonedebris", .zone = kDebris, .gate = kDebrisGate, .room = "lvl4desert"};

std::vector<EventDecl> takes() {
  const Zone& w = kZWreck;
  const Zone& p = kZPrecipice;
  const Zone& c = kZCircle;
  const Zone& d = kZDebris;
  const Op woodpieceLit = starLight("inv_woodpiece");
  // The bell's add and its slot's redraw come with the bells' multi-part row.
  EventDecl bell1 = take(w, "bell1",
                         {.into = Into::Nothing,
                          .end = {del(w.group("bell1")), del("obj_lvl4wreckage_bell1"),
                                  del(w.picture("bell1_shadow")), del(w.roomPicture("bell"))}});
  return {
      std::move(bell1),
      take(w, "lvl4chisel",
           {.inv = {woodpieceLit},
            .end = {input("obj_lvl4wreckage_lvl4chisel", false), del(w.group("lvl4chisel")),
                    del(w.picture("lvl4chisel_shadow")), del(w.roomPicture("chisel"))}}),
      take(w, "beastskull",
           {.end = {del(w.group("beastskull")), del(w.picture("beastskull_shadow")),
                    del(w.roomPicture("beastskull"))}}),
      take(w, "hatchet",
           {.picture = "obj_lvl4wreskage_hatchet",
            .end = {del(w.group("hatchet")), del(w.roomPicture("axe"))}}),
      take(w, "oldmirror",
           {.end = {del(w.group("oldmirror")), del(w.picture("oldmirror_shadow")),
                    del(w.roomPicture("oldmirror"))}}),
      take(w, "waterdragonstatuette",
           {.inv = {mapTasksDown(kRoom)},
            .end = {del(w.group("waterdragonstatuette")),
                    del(w.picture("waterdragonstatuette_shadow")),
                    del(w.roomPicture("waterdragonstatuette"))}}),
      take(p, "earthrune",
           {.end = {del(p.group("earthrune")), del(p.picture("earthrune_sh")),
                    del(p.roomPicture("rune"))}}),
      take(c, "levitationstone",
           {.end = {del(c.group("levitationstone")), del(c.picture("levitationstone_light")),
                    del("anm_lvl4desert_circleofstones_levitationstone")}}),
      take(c, "oldbackpack",
           {.into = Into::CloseUp,
            .end = {del(c.group("oldbackpack")), del(c.picture("oldbackpack_sh")),
                    del(c.roomPicture("bag"))}}),
      take(c, "lvl4sand",
           {.picture = "obj_circleofstones_lvl4sand", .end = {del(c.group("lvl4sand"))}}),
      take(c, "sandpaper",
           {.inv = {woodpieceLit},
            .end = {del(c.group("sandpaper")), del(c.roomPicture("sandpaper"))}}),
      take(c, "lvl4stoneheart",
           {.inv = {mapTasksDown(kRoom)},
            .end = {del(c.group("lvl4stoneheart")), del(c.roomPicture("stonehearth"))}}),
      take(c, "glassstopper",
           {.inv = {mapTasksDown(kRoom), starLight("inv_brokenvessel")},
            .end = {del(c.group("glassstopper")), del(c.roomPicture("glassstopper"))}}),
      take(d, "ancientpin",
           {.inv = {starLight("inv_oldbackpack")},
            .end = {del(d.group("ancientpin")), del(d.picture("ancientpin_sh")),
                    del(d.roomPicture("ancientpin"))}}),
  };
}

// ---- the runes' pair ----

constexpr const char* kRuneSlot1 = "anm_circleofstones_rune_1";  // the air rune's
constexpr const char* kRuneSlot2 = "anm_circleofstones_rune_2";  // the earth rune's
constexpr const char* kBarrier = "anm_circleofstones_levitationstone_barrier";

// Both runes in: the circle unsealed and the levitation stone free to take.
std::vector<Op> unsealed() {
  const Zone& c = kZCircle;
  return {del(kRuneSlot1),
          del(kRuneSlot2),
          del(kShield),
          del("anm_lvl4desert_circleofstones_doom"),
          frameEnd(kBarrier, "func_levitationstone"),
          input("anm_circleofstones_levitationstone"),
          activate(c.group("levitationstone")),
          show(c.roomPicture("airrune_light")),
          show(c.roomPicture("earthrune_light"))};
}

std::vector<Op> rune(const std::string& viewRune, const char* slot, const char* other) {
  std::vector<Op> end = {show(kZCircle.roomPicture(viewRune))};
  appendWhen(end, ifDone({other}), unsealed());
  appendWhen(end, ifNotDone({other}), {frameEnd(slot)});
  return end;
}

std::vector<EventDecl> uses() {
  const Zone& w = kZWreck;
  const Zone& p = kZPrecipice;
  const Zone& c = kZCircle;
  const Zone& d = kZDebris;
  return {
      use(w, "chesspiece",
          {.end = {del(w.roomPicture("chess_1")),
                   frameEnd("anm_lvl4wreskage_chesspiece", "func_chess_figure_use"),
                   input("anm_lvl4wreskage_chesspiece"), show(w.roomPicture("chess_2"))}}),
      // The handle's last frame is of the sequence the animation holds: the use's own live, the
      // layout's in a rebuilt room, both ending on the finished hatchet.
      use(w, "woodenhandle",
          {.end = {frameEnd("anm_lvl4wreskage_hatchet"), hide("spr_lvl4wreskage_wall"),
                   activate(w.group("hatchet"))}}),
      use(w, "unusuallockpick",
          {.end = {del(w.roomPicture("chest_1")), del(w.roomPicture("lock")),
                   frameEnd("anm_lvl4wreskage_unusuallockpick", "func_masterkey_use"),
                   input("anm_lvl4wreskage_unusuallockpick"), show(w.roomPicture("chest_2"))}}),
      // The stones stay raised on the use's last frame, live and in a rebuilt room alike.
      use(p, "levitationstone",
          {.end = {del(p.roomPicture("stone_1")), showWithInput(kOnEdgeGate),
                   show(p.roomPicture("stone_2")), show(p.roomPicture("stone_4")),
                   show(p.roomPicture("levitationstone")),
                   frameEnd("anm_precipice_stones", "func_magic_stone_use")}}),
      use(c, "oldmirror",
          {.end = {del(c.roomPicture("cover_1")),
                   frameEnd("anm_circleofstones_stonecover", "func_mirror_use"),
                   input("anm_circleofstones_stonecover"), show(c.roomPicture("cover_2"))}}),
      use(c, "earthrune", {.end = rune("earthrune", kRuneSlot2, "use_airrune")}),
      use(c, "airrune", {.end = rune("airrune", kRuneSlot1, "use_earthrune")}),
      use(c, "woodenladle",
          {.end = {del(c.roomPicture("sand")),
                   frameEnd("anm_circleofstones_sand", "func_ladle_use"),
                   activate(c.group("lvl4sand"))}}),
      use(d, "bell",
          {.end = {del(d.roomPicture("stone")), showWithInput(kCaveGate),
                   gateGlow("grm_lvl4desert_cave_focus"),
                   frameEnd("anm_stonedebris_stone", "func_bells_use")}}),
  };
}

// The one take that lies beside another: the second goes along, without a take sound of its
// own, when it still lies there.
Hook alsoTake(const char* event) {
  return [event](Context& ctx) {
    if (done(ctx, event)) return;
    calls::cmn::setEventDone(ctx, event);
    calls::cmn::callEventHandler(ctx, event);
  };
}

// A rune's slot, then, with the other rune already in, the circle's unsealing.
std::vector<Step> runeSteps(const char* slot, const char* other) {
  return {play(slot), branch(ifDone({other}), {sound(sfx("aud_zz_circleofstones_runesactivation")),
                                               run([](Context& ctx) {
                                                 for (const char* s : {kRuneSlot1, kRuneSlot2})
                                                   put(ctx, s, {{prop::opacity, 0}});
                                               }),
                                               play(kBarrier, "func_levitationstone")})};
}

std::vector<std::string> names(std::span<const char* const> events) {
  return std::vector<std::string>(events.begin(), events.end());
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  d.events.push_back(plain("opn_lvl4desert", {mapOpen(kRoom)}, kInstant));

  // The bells are one item of five parts: only the first lies here, the fifth is Rick's bag's.
  d.multiParts = {{.stem = "bell", .count = kBells}};

  // The wreckage and the circle of stones close for good with the last of the takes the story
  // needs from them, whichever order the player takes them in: the mirror, the statuette and
  // the stone heart lie in reach before the bell, the handle's hatchet or the ladle's sand.
  d.zoneEnds = {
      {.zone = kWreckage, .gate = kWreckageGate, .events = names(kWreckageTakes)},
      {.zone = kCircle, .gate = kCircleGate, .events = names(kCircleTakes)},
      {.zone = kPrecipice, .gate = kPrecipiceGate, .events = {"use_levitationstone"}},
      {.zone = kDebris, .gate = kDebrisGate, .events = {"use_bell"}},
  };

  for (const char* e :
       {"get_bell1", "get_lvl4chisel", "get_beastskull", "get_hatchet", "get_oldmirror",
        "get_waterdragonstatuette", "get_earthrune", "get_levitationstone", "get_oldbackpack",
        "get_sandpaper", "get_glassstopper", "get_ancientpin"})
    d.takes.push_back({.event = e});
  d.takes.push_back({.event = "get_lvl4sand", .after = alsoTake("get_sandpaper")});
  d.takes.push_back({.event = "get_lvl4stoneheart", .after = alsoTake("get_glassstopper")});

  const Zone& w = kZWreck;
  const Zone& p = kZPrecipice;
  const Zone& c = kZCircle;
  UseRow bells = useRow(kZDebris, "bell", {play("anm_stonedebris_stone", "func_bells_use")});
  bells.needs = MultiPart{.stem = "bell", .count = kBells};
  d.uses = {
      useRow(w, "chesspiece", {play("anm_lvl4wreskage_chesspiece", "func_chess_figure_use")},
             {.freeZone = true}),
      useRow(w, "woodenhandle", {play("anm_lvl4wreskage_hatchet", "func_handle_use")},
             {.freeZone = true}),
      useRow(w, "unusuallockpick", {play("anm_lvl4wreskage_unusuallockpick", "func_masterkey_use")},
             {.freeZone = true}),
      useRow(p, "levitationstone", {play("anm_precipice_stones", "func_magic_stone_use")}),
      useRow(c, "oldmirror", {play("anm_circleofstones_stonecover", "func_mirror_use")},
             {.freeZone = true}),
      useRow(c, "earthrune", runeSteps(kRuneSlot2, "use_airrune"), {.freeZone = true}),
      useRow(c, "airrune", runeSteps(kRuneSlot1, "use_earthrune"), {.freeZone = true}),
      useRow(c, "woodenladle", {play("anm_circleofstones_sand", "func_ladle_use")},
             {.freeZone = true}),
      std::move(bells),
  };

  // The shield draws over the zone and its frame while it plays, then leaves the drawn tree; once
  // the runes have deleted it, its touch takes no lock.
  TouchRow shield =
      touch(sfx, "circleofstones", "levitationstone", "obj_circleofstones_use_earthrune", kShield);
  shield.first = [](Context& ctx) {
    if (ctx.pf.scene.exists("int_frame_subroom_impl"))
      ctx.pf.scene.attach(kShield, "int_frame_subroom_impl");
  };
  shield.last = [](Context& ctx) {
    if (ctx.pf.scene.exists(kShield)) ctx.pf.scene.detach(kShield);
  };
  d.touches = {
      touch(sfx, "precipice", "stones", "obj_precipice_use_levitationstone", "anm_precipice_stones",
            "func_stone_clk", "func_stone_anm"),
      touch(sfx, "stonedebris", "stone", "obj_stonedebris_use_bell", "anm_stonedebris_stone"),
      touch(sfx, "lvl4wreckage", "unusuallockpick", "obj_lvl4wreckage_use_unusuallockpick",
            "anm_lvl4wreskage_unusuallockpick"),
      touch(sfx, "lvl4wreckage", "chesspiece", "obj_lvl4wreckage_use_chesspiece",
            "anm_lvl4wreskage_chesspiece"),
      touch(sfx, "lvl4wreckage", "hatchet", "obj_lvl4wreckage_use_woodenhandle",
            "anm_lvl4wreskage_hatchet"),
      std::move(shield),
      touch(sfx, "circleofstones", "stonecover", "obj_circleofstones_use_oldmirror",
            "anm_circleofstones_stonecover"),
      touch(sfx, "circleofstones", "sand", "obj_circleofstones_use_woodenladle",
            "anm_circleofstones_sand"),
  };
  return d;
}

}  // namespace qv::level4::desert
