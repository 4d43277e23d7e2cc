// The desert as data: the hint records and handler parts of its takes and uses, the runes' pair,
// the bells as one item of five parts, each zone's end, the opening, and the regular handler rows.
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4desert/rm_lvl4desert.h"
#include "shared/calls/cmn.h"

namespace qv::level4::desert {

namespace {

using kit::done;
using level4::sfx;

using namespace kit;

struct Zone {
  const char* stem;
  const char* zone;
  const char* gate;
  bool free;
};
constexpr Zone kZWreck{"lvl4wreckage", kWreckage, kWreckageGate, true};
constexpr Zone kZPrecipice{"precipice", kPrecipice, kPrecipiceGate, false};
constexpr Zone kZCircle{"circleofstones", kCircle, kCircleGate, true};
constexpr Zone kZDebris{"stonedebris", kDebris, kDebrisGate, false};

std::string in(const Zone& z, const std::string& kind, const std::string& thing) {
  return kind + "_" + z.stem + "_" + thing;
}
// The room view's small twin of a zone's contents.
std::string twin(const Zone& z, const std::string& thing) {
  return "spr_lvl4desert_" + std::string(z.stem) + "_" + thing;
}
std::string usePlace(const Zone& z, const std::string& stem) {
  return in(z, "obj", "use_" + stem);
}

// A take whose item flies from `from` (the hint's object too); `inv` follows the item's add.
EventDecl takeOf(const Zone& z, const std::string& item, const std::string& from,
                 std::vector<Op> end, std::vector<Op> inv = {}, bool closeUp = false) {
  inv.insert(inv.begin(),
             closeUp ? invAddComplex("inv_" + item, from) : invAdd("inv_" + item, from));
  return take("get_" + item, from, z.zone, z.gate, std::move(inv), std::move(end));
}

std::vector<EventDecl> takes() {
  const Zone& w = kZWreck;
  const Zone& p = kZPrecipice;
  const Zone& c = kZCircle;
  const Zone& d = kZDebris;
  auto pic = [](const Zone& z, const std::string& item) { return in(z, "spr", item); };
  auto gfx = [](const Zone& z, const std::string& item) { return del(in(z, "gfx", item)); };
  auto gone = [](const Zone& z, const std::string& thing) { return del(in(z, "spr", thing)); };
  auto view = [](const Zone& z, const std::string& thing) { return del(twin(z, thing)); };
  const Op woodpieceLit = starLight("inv_woodpiece");
  // The bell's add and its slot's redraw come with the bells' multi-part row.
  EventDecl bell1 =
      take("get_bell1", pic(w, "bell1"), w.zone, w.gate, {},
           {gfx(w, "bell1"), del(in(w, "obj", "bell1")), gone(w, "bell1_shadow"), view(w, "bell")});
  return {
      std::move(bell1),
      takeOf(w, "lvl4chisel", pic(w, "lvl4chisel"),
             {input(in(w, "obj", "lvl4chisel"), false), gfx(w, "lvl4chisel"),
              gone(w, "lvl4chisel_shadow"), view(w, "chisel")},
             {woodpieceLit}),
      takeOf(w, "beastskull", pic(w, "beastskull"),
             {gfx(w, "beastskull"), gone(w, "beastskull_shadow"), view(w, "beastskull")}),
      takeOf(w, "hatchet", "obj_lvl4wreskage_hatchet", {gfx(w, "hatchet"), view(w, "axe")}),
      takeOf(w, "oldmirror", pic(w, "oldmirror"),
             {gfx(w, "oldmirror"), gone(w, "oldmirror_shadow"), view(w, "oldmirror")}),
      takeOf(w, "waterdragonstatuette", pic(w, "waterdragonstatuette"),
             {gfx(w, "waterdragonstatuette"), gone(w, "waterdragonstatuette_shadow"),
              view(w, "waterdragonstatuette")},
             {mapTasksDown(kRoom)}),
      takeOf(p, "earthrune", pic(p, "earthrune"),
             {gfx(p, "earthrune"), gone(p, "earthrune_sh"), view(p, "rune")}),
      takeOf(c, "levitationstone", pic(c, "levitationstone"),
             {gfx(c, "levitationstone"), gone(c, "levitationstone_light"),
              del("anm_lvl4desert_circleofstones_levitationstone")}),
      takeOf(c, "oldbackpack", pic(c, "oldbackpack"),
             {gfx(c, "oldbackpack"), gone(c, "oldbackpack_sh"), view(c, "bag")}, {}, true),
      takeOf(c, "lvl4sand", in(c, "obj", "lvl4sand"), {gfx(c, "lvl4sand")}),
      takeOf(c, "sandpaper", pic(c, "sandpaper"), {gfx(c, "sandpaper"), view(c, "sandpaper")},
             {woodpieceLit}),
      takeOf(c, "lvl4stoneheart", pic(c, "lvl4stoneheart"),
             {gfx(c, "lvl4stoneheart"), view(c, "stonehearth")}, {mapTasksDown(kRoom)}),
      takeOf(c, "glassstopper", pic(c, "glassstopper"),
             {gfx(c, "glassstopper"), view(c, "glassstopper")},
             {mapTasksDown(kRoom), starLight("inv_brokenvessel")}),
      takeOf(d, "ancientpin", pic(d, "ancientpin"),
             {gfx(d, "ancientpin"), gone(d, "ancientpin_sh"), view(d, "ancientpin")},
             {starLight("inv_oldbackpack")}),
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
          activate(in(c, "gfx", "levitationstone")),
          show(twin(c, "airrune_light")),
          show(twin(c, "earthrune_light"))};
}

void appendWhen(std::vector<Op>& to, const Cond& c, const std::vector<Op>& ops) {
  for (const auto& op : ops) to.push_back(when(c, op));
}

std::vector<Op> rune(const std::string& viewRune, const char* slot, const char* other) {
  std::vector<Op> end = {show(twin(kZCircle, viewRune))};
  appendWhen(end, ifDone({other}), unsealed());
  appendWhen(end, ifNotDone({other}), {frameEnd(slot)});
  return end;
}

EventDecl useOf(const Zone& z, const std::string& stem, std::vector<Op> end) {
  const std::string place = usePlace(z, stem);
  return use("use_" + stem, "inv_" + stem, place, z.zone, z.gate, {invRemove("inv_" + stem)},
             {del(place)}, std::move(end));
}

std::vector<EventDecl> uses() {
  const Zone& w = kZWreck;
  const Zone& p = kZPrecipice;
  const Zone& c = kZCircle;
  const Zone& d = kZDebris;
  return {
      useOf(w, "chesspiece",
            {del(twin(w, "chess_1")),
             frameEnd("anm_lvl4wreskage_chesspiece", "func_chess_figure_use"),
             input("anm_lvl4wreskage_chesspiece"), show(twin(w, "chess_2"))}),
      // The handle's last frame is of the sequence the animation holds: the use's own live, the
      // layout's in a rebuilt room, both ending on the finished hatchet.
      useOf(w, "woodenhandle",
            {frameEnd("anm_lvl4wreskage_hatchet"), hide("spr_lvl4wreskage_wall"),
             activate(in(w, "gfx", "hatchet"))}),
      useOf(w, "unusuallockpick",
            {del(twin(w, "chest_1")), del(twin(w, "lock")),
             frameEnd("anm_lvl4wreskage_unusuallockpick", "func_masterkey_use"),
             input("anm_lvl4wreskage_unusuallockpick"), show(twin(w, "chest_2"))}),
      // The stones stay raised on the use's last frame, live and in a rebuilt room alike.
      useOf(p, "levitationstone",
            {del(twin(p, "stone_1")), showWithInput(kOnEdgeGate), show(twin(p, "stone_2")),
             show(twin(p, "stone_4")), show(twin(p, "levitationstone")),
             frameEnd("anm_precipice_stones", "func_magic_stone_use")}),
      useOf(c, "oldmirror",
            {del(twin(c, "cover_1")), frameEnd("anm_circleofstones_stonecover", "func_mirror_use"),
             input("anm_circleofstones_stonecover"), show(twin(c, "cover_2"))}),
      useOf(c, "earthrune", rune("earthrune", kRuneSlot2, "use_airrune")),
      useOf(c, "airrune", rune("airrune", kRuneSlot1, "use_earthrune")),
      useOf(c, "woodenladle",
            {del(twin(c, "sand")), frameEnd("anm_circleofstones_sand", "func_ladle_use"),
             activate(in(c, "gfx", "lvl4sand"))}),
      useOf(d, "bell",
            {del(twin(d, "stone")), showWithInput(kCaveGate), gateGlow("grm_lvl4desert_cave_focus"),
             frameEnd("anm_stonedebris_stone", "func_bells_use")}),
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

UseRow useRow(const Zone& z, const std::string& stem, std::vector<Step> animation) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {gate(z.gate, z.zone, z.free), place(usePlace(z, stem))},
                .animation = std::move(animation)};
}

// A rune's slot, then, with the other rune already in, the circle's unsealing.
std::vector<Step> runeSteps(const char* slot, const char* other) {
  return {play(slot), branch(ifDone({other}), {sound(sfx("aud_zz_circleofstones_runesactivation")),
                                               run([](Context& ctx) {
                                                 for (const char* s : {kRuneSlot1, kRuneSlot2})
                                                   put(ctx, s, {{"opacity", 0}});
                                               }),
                                               play(kBarrier, "func_levitationstone")})};
}

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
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
      useRow(w, "chesspiece", {play("anm_lvl4wreskage_chesspiece", "func_chess_figure_use")}),
      useRow(w, "woodenhandle", {play("anm_lvl4wreskage_hatchet", "func_handle_use")}),
      useRow(w, "unusuallockpick",
             {play("anm_lvl4wreskage_unusuallockpick", "func_masterkey_use")}),
      useRow(p, "levitationstone", {play("anm_precipice_stones", "func_magic_stone_use")}),
      useRow(c, "oldmirror", {play("anm_circleofstones_stonecover", "func_mirror_use")}),
      useRow(c, "earthrune", runeSteps(kRuneSlot2, "use_airrune")),
      useRow(c, "airrune", runeSteps(kRuneSlot1, "use_earthrune")),
      useRow(c, "woodenladle", {play("anm_circleofstones_sand", "func_ladle_use")}),
      std::move(bells),
  };

  // The shield draws over the zone and its frame while it plays, then leaves the drawn tree; once
  // the runes have deleted it, its touch takes no lock.
  TouchRow shield{"touch_circleofstones_levitationstone",
                  sfx("aud_xx_zz_circleofstones_levitationstone"),
                  "obj_circleofstones_use_earthrune",
                  kShield,
                  "",
                  ""};
  shield.first = [](Context& ctx) {
    if (ctx.pf.scene.exists("int_frame_subroom_impl"))
      ctx.pf.scene.attach(kShield, "int_frame_subroom_impl");
  };
  shield.last = [](Context& ctx) {
    if (ctx.pf.scene.exists(kShield)) ctx.pf.scene.detach(kShield);
  };
  d.touches = {
      {"touch_precipice_stones", sfx("aud_xx_zz_precipice_stones"),
       "obj_precipice_use_levitationstone", "anm_precipice_stones", "func_stone_clk",
       "func_stone_anm"},
      {"touch_stonedebris_stone", sfx("aud_xx_zz_stonedebris_stone"), "obj_stonedebris_use_bell",
       "anm_stonedebris_stone", "", ""},
      {"touch_lvl4wreckage_unusuallockpick", sfx("aud_xx_zz_lvl4wreckage_unusuallockpick"),
       "obj_lvl4wreckage_use_unusuallockpick", "anm_lvl4wreskage_unusuallockpick", "", ""},
      {"touch_lvl4wreckage_chesspiece", sfx("aud_xx_zz_lvl4wreckage_chesspiece"),
       "obj_lvl4wreckage_use_chesspiece", "anm_lvl4wreskage_chesspiece", "", ""},
      {"touch_lvl4wreckage_hatchet", sfx("aud_xx_zz_lvl4wreckage_hatchet"),
       "obj_lvl4wreckage_use_woodenhandle", "anm_lvl4wreskage_hatchet", "", ""},
      std::move(shield),
      {"touch_circleofstones_stonecover", sfx("aud_xx_zz_circleofstones_stonecover"),
       "obj_circleofstones_use_oldmirror", "anm_circleofstones_stonecover", "", ""},
      {"touch_circleofstones_sand", sfx("aud_xx_zz_circleofstones_sand"),
       "obj_circleofstones_use_woodenladle", "anm_circleofstones_sand", "", ""},
  };
  return d;
}

}  // namespace qv::level4::desert
