// The cave as data: the hint records and handler parts of the roots' two puzzle wins, its takes,
// uses, the diary's click and its two openings in the order its Init writes them; the zones'
// ends, the three pairs that finish a piece of scenery together, and the handler rows.
#include <utility>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"

namespace qv::level4::cave {

namespace {

using level4::sfx;

using namespace kit;

// A zone of the cave with its gate and the word its objects are named by.
struct Zone {
  const char* zone;
  const char* gate;
  const char* word;
};
constexpr Zone kObeliskZone{kObelisk, kObeliskGate, "lvl4obelisk"};
constexpr Zone kRootsZone{kRoots, kRootsGate, "roots"};
constexpr Zone kPrisonerZone{kPrisoner, kPrisonerGate, "prisoner"};
constexpr Zone kDomeZone{kDome, kDomeGate, "dome"};
constexpr Zone kChimeraZone{kChimera, kChimeraGate, "chimerastatue"};
// Short names for the tables below.
constexpr const Zone& obelisk = kObeliskZone;
constexpr const Zone& roots = kRootsZone;
constexpr const Zone& prisoner = kPrisonerZone;
constexpr const Zone& dome = kDomeZone;
constexpr const Zone& chimera = kChimeraZone;

std::string in(const Zone& z, const char* prefix, const std::string& thing) {
  return std::string(prefix) + z.word + "_" + thing;
}
// The room's own view of what lies in a zone.
std::string view(const Zone& z, const std::string& thing) {
  return std::string("spr_cave_") + z.word + "_" + thing;
}

// A take whose picture "spr_<zone>_<thing>" flies into the bar as "inv_<thing>", with what its
// end deletes and what the instant part does beside the flight.
EventDecl takeOf(const Zone& z, const std::string& thing, std::vector<Op> end,
                 std::vector<Op> alsoInv = {}) {
  const std::string picture = in(z, "spr_", thing);
  std::vector<Op> inv = {invAdd("inv_" + thing, picture)};
  for (auto& op : alsoInv) inv.push_back(std::move(op));
  return take("get_" + thing, picture, z.zone, z.gate, std::move(inv), std::move(end));
}
// A take of a close-up item, clicked open in the bar rather than dragged.
EventDecl closeUpTake(const Zone& z, const std::string& thing, std::vector<Op> end) {
  const std::string picture = in(z, "spr_", thing);
  return take("get_" + thing, picture, z.zone, z.gate, {invAddComplex("inv_" + thing, picture)},
              std::move(end));
}
// A part of a multi-part item "inv_<stem>": the bar's item redrawn with one part more, flying
// from `from`, with what the instant part does beside the flight.
EventDecl partTake(const Zone& z, const std::string& thing, const std::string& stem, int parts,
                   const std::string& from, std::vector<Op> end, std::vector<Op> alsoInv = {}) {
  std::vector<Op> inv = {invAddMulti(stem, parts, from)};
  for (auto& op : alsoInv) inv.push_back(std::move(op));
  return take("get_" + thing, in(z, "spr_", thing), z.zone, z.gate, std::move(inv), std::move(end));
}

// The two wooden parts under the roots' base: taken in three parts that the live handler raises
// one by one around the roots' withdrawal.
EventDecl woodenPart(const std::string& thing, std::vector<Op> inv, std::vector<Op> mid,
                     std::vector<Op> end) {
  const std::string picture = in(kRootsZone, "spr_", thing);
  EventDecl e = take("get_" + thing, picture, kRootsZone.zone, kRootsZone.gate, std::move(inv),
                     std::move(end));
  e.parts.insert(e.parts.begin() + 1, PartDecl{.kind = PartKind::Mid, .ops = std::move(mid)});
  for (auto& p : e.parts) p.joined = true;
  return e;
}

EventDecl useOf(const Zone& z, const std::string& stem, std::vector<Op> end,
                const std::string& item = "") {
  const std::string place = in(z, "obj_", "use_" + stem);
  const std::string inv = item.empty() ? "inv_" + stem : item;
  return use("use_" + stem, inv, place, z.zone, z.gate, {invRemove(inv)}, {del(place)},
             std::move(end));
}

std::vector<EventDecl> puzzleWins() {
  const Cond discs = ifDone({"win_roots"});
  EventDecl roots{.name = "win_roots", .family = Family::Plain};
  // The hint button is hidden while the discs are played: the record's place is no object.
  roots.record =
      HintRecord{.type = "click", .usePlace = "gmg_cross_disk", .zz = kRoots, .zzGate = kRootsGate};
  roots.parts = {PartDecl{
      .kind = PartKind::Only,
      .ops = {when(discs, del("anm_roots_woodenbase")), when(discs, del("spr_cave_roots_mmg")),
              when(discs, del("spr_cave_roots_woodendisk")),
              when(discs, input("spr_roots_keypart3")),
              when(discs, input("spr_roots_stonepart"))}}};

  const Cond found = ifDone({"win_roots2"});
  EventDecl miniHo{.name = "win_roots2", .family = Family::Plain};
  miniHo.record = HintRecord{
      .type = "click", .usePlace = "spr_roots_miniho_item_1", .zz = kRoots, .zzGate = kRootsGate};
  std::vector<Op> ops = {
      when(found, del("spr_cave_roots_mho_1")), when(found, input("obj_roots_miniho", false)),
      when(found, input("anm_roots_litcrystal")), when(found, show("spr_cave_roots_mho_2")),
      when(found, show("anm_cave_roots_litcrystal")),
      // The crystal glowing as its win leaves it, for a replay.
      when(found, frameEnd("anm_roots_litcrystal", "func_litcrystal_anm"))};
  for (int i = 1; i <= 5; ++i) {
    const std::string item = "spr_roots_miniho_item_" + std::to_string(i);
    ops.push_back(when(found, del(item)));
    // Items 1, 2 and 5 leave a companion in view.
    if (i != 3 && i != 4) ops.push_back(when(found, show(item + "_right")));
  }
  miniHo.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  return {roots, miniHo};
}

// Key part 1 lies in the prisoner's note: its hint points at the diary that opens the note
// until the note is open (the room retargets it).
EventDecl keyInNote() {
  EventDecl e = partTake(kPrisonerZone, "keypart1", "keypart", 3, kKeyInNote,
                         {del("gfx_prisoner_keypart1"), del("spr_prisoner_keypart1_sh")});
  e.record->getObj = kDiary;
  return e;
}

std::vector<EventDecl> takes() {
  const std::string crystal = "spr_roots_litcrystal";
  return {
      takeOf(obelisk, "potionvial",
             {del("gfx_lvl4obelisk_potionvial"), del("spr_lvl4obelisk_potionvial_sh")}),
      closeUpTake(obelisk, "brokenvessel",
                  {del("gfx_lvl4obelisk_brokenvessel"), del("spr_lvl4obelisk_brokenvessel_sh"),
                   del(view(obelisk, "brokenvessel"))}),
      takeOf(obelisk, "snakehead",
             {del("gfx_lvl4obelisk_snakehead"), del("spr_lvl4obelisk_snakehead_sh")}),
      takeOf(obelisk, "soulstone", {del("gfx_lvl4obelisk_soulstone")},
             {starLight("inv_brokenvessel")}),
      takeOf(
          roots, "beasteye",
          {del("gfx_roots_beasteye"), del("spr_roots_beasteye_bl"), del(view(roots, "beasteye"))}),
      takeOf(roots, "spear",
             {del("gfx_roots_spear"), del("spr_roots_spear_sh"), del(view(roots, "spear"))}),
      take("get_litcrystal", crystal, roots.zone, roots.gate, {invAdd("inv_litcrystal", crystal)},
           {attach("obj_roots_litcrystal_light", "anm_roots_litcrystal"),
            del("gfx_roots_litcrystal"), del("anm_cave_roots_litcrystal")}),
      woodenPart("keypart3", {invAddMulti("keypart", 3, "spr_roots_keypart3")},
                 {del("gfx_roots_keypart3"), del("spr_roots_keypart3_sh")},
                 {del("spr_cave_roots_key")}),
      woodenPart("stonepart", {invAddComplex("inv_stonepart", "spr_roots_stonepart")},
                 {del("gfx_roots_stonepart"), del("spr_roots_stonepart_sh")},
                 {del("spr_cave_roots_stonepart")}),
      partTake(roots, "stoneshard1", "stoneshard", 2, "spr_roots_stoneshard1",
               {del("gfx_roots_stoneshard1"), del("spr_roots_stoneshard1_sh"),
                del(view(roots, "stoneshard"))},
               {when(ifDone({"get_stoneshard1", "get_stoneshard2"}), starLight("inv_stonepart"))}),
      // The vessel is already held: the bar only redraws it with its second soul.
      take("get_soulvessel2", in(prisoner, "spr_", "soulvessel2"), prisoner.zone, prisoner.gate,
           {invAddMulti("soulvessel", 3, "")}, {}),
      keyInNote(),
      takeOf(
          dome, "beastfang",
          {del("gfx_dome_beastfang"), del("spr_dome_beastfang_shadow"), del(view(dome, "fang"))}),
      takeOf(dome, "metallightning",
             {del("gfx_dome_metallightning"), del("spr_dome_metallightning_shadow"),
              input("obj_dome_metallightning", false)},
             {starLight("inv_ancientbook")}),
      takeOf(dome, "soulvesseldrawing",
             {del("gfx_dome_soulvesseldrawing"), del("spr_dome_soulvesseldrawing_shadow"),
              input("obj_dome_soulvesseldrawing", false)},
             {starLight("inv_brokenvessel")}),
      takeOf(chimera, "woodendisk",
             {del("gfx_chimerastatue_woodendisk"), del(view(chimera, "woodendisk"))}),
      takeOf(chimera, "staffoftruth",
             {del("spr_chimerastatue_staffoftruth_shadow"), del("gfx_chimerastatue_staffoftruth"),
              del(view(chimera, "staff"))}),
      takeOf(chimera, "firedragonstatuette",
             {del("gfx_chimerastatue_firedragonstatuette"),
              del(view(chimera, "firedragonstatuette"))}),
  };
}

EventDecl symbolTake() {
  const std::string picture = "spr_cave_guardianssymbol";
  EventDecl e = take("get_guardianssymbol", picture, "", "",
                     {invAdd("inv_guardianssymbol", picture), mapTasksDown(kRoom), globalTask(49)},
                     {del(kDialog), del("obj_cave_lostsouls")});
  e.parts.insert(e.parts.begin() + 1,
                 PartDecl{.kind = PartKind::Mid,
                          .ops = {del("gfx_cave_guardianssymbol"),
                                  attach("obj_cave_guardianssymbol_sh", kHoldingBody)}});
  for (auto& p : e.parts) p.joined = true;
  return e;
}

std::vector<EventDecl> uses() {
  EventDecl vessel1 =
      useOf(prisoner, "soulvessel1",
            {del("anm_cave_prisoner_soul"),
             set("anm_prisoner_soul", {{"sequence", "func_take_soul"}, {"frame", 300}})},
            "inv_soulvessel");
  // The vessel stays in the bar for its next soul.
  for (auto& part : vessel1.parts)
    if (part.kind == PartKind::Inv) part.ops.clear();
  return {
      useOf(obelisk, "soulvessel3",
            {show("spr_cave_lvl4obelisk_soulvessel"), show(kSouls),
             frameEnd("anm_lvl4obelisk_soulvessel")},
            "inv_soulvessel"),
      useOf(obelisk, "spear",
            {del(view(obelisk, "potionvial")), input("anm_lvl4obelisk_itemstop"),
             frameEnd("anm_lvl4obelisk_itemstop", "func_use_spear"),
             activate("gfx_lvl4obelisk_potionvial"), activate("gfx_lvl4obelisk_snakehead")}),
      useOf(obelisk, "litcrystal",
            {del(view(obelisk, "cover")), input("anm_lvl4obelisk_cover"),
             frameEnd("anm_lvl4obelisk_cover", "func_use_cover_stone")}),
      useOf(roots, "woodendisk",
            {input("anm_roots_woodenbase"), show("spr_roots_woodenbase_item2"),
             show(view(roots, "woodendisk"))}),
      useOf(roots, "icespell",
            {del("obj_roots_outside"), del("anm_cave_roots_fire"), input("obj_roots_foricespell"),
             activate("gfx_roots_spear"), activate("gfx_roots_stoneshard1"),
             frameEnd("anm_roots_mmg_back", "func_scroll_use")}),
      // The mirror stays at the staff's last frame, where live play leaves it.
      useOf(roots, "staffoftruth",
            {showWithInput("obj_roots_miniho"), show(view(roots, "mho_1")),
             frameEnd("anm_roots_mirror", "func_staffoftruth_use")}),
      useOf(prisoner, "powersymbol",
            {del(view(prisoner, "bag_closed")), input("anm_prisoner_powersymbol"),
             frameEnd("anm_prisoner_powersymbol", "func_open_bag"),
             show(view(prisoner, "bag_open"))}),
      std::move(vessel1),
      useOf(dome, "waterdragonstatuette",
            {frameEnd("anm_dome_dragon_water"), show(view(dome, "waterdragonstatuette"))}),
      useOf(dome, "keypart",
            {del("anm_dome_use_key"), input("anm_dome_locker"),
             frameEnd("anm_dome_locker", "func_locker"), show(view(dome, "stash_open"))}),
      useOf(dome, "firedragonstatuette",
            {frameEnd("anm_dome_dragon_fire"), show(view(dome, "firedragonstatuette"))}),
      useOf(chimera, "lvl4stoneheart",
            {frameEnd("anm_chimerastatue_mouth", "func_heart_use"),
             input("anm_chimerastatue_mouth"), activate("gfx_chimerastatue_firedragonstatuette"),
             show(view(chimera, "mouth")), show(view(chimera, "hearth"))}),
      useOf(chimera, "snakehead",
            {frameEnd("anm_chimerastatue_snakehead"), show(view(chimera, "snakehead"))}),
      useOf(chimera, "lionpaw",
            {frameEnd("anm_chimerastatue_use_paw"), show(view(chimera, "lionpaw"))}),
      use("use_ropeladder", "inv_ropeladder", "obj_cave_use_ropeladder", "", "",
          {invRemove("inv_ropeladder")}, {del("obj_cave_use_ropeladder")},
          {showWithInput(kChimeraGate), show("spr_cave_ropeladder")}),
  };
}

// The girl as the conversation leaves her, holding the symbol out until it is taken.
EventDecl waitingSouls() {
  const std::string head = std::string(kDialog) + "_girl_head";
  return plain(
      "opn_caveaftervessel",
      {attach(kDialog, kRoom), attach(head, kHoldingBody),
       attach("obj_cave_guardianssymbol", kHoldingBody), del("anm_cave_dialog_lostsouls_girl_body"),
       del("vid_cave_dialog_lostsouls_lipsync1"),
       // The second mouth too, which a skip in phrase 1 leaves unplayed: a rebuilt
       // scene shows no still of it over the head.
       del("vid_cave_dialog_lostsouls_lipsync2"), show(kDialog), showWithInput(kHoldingBody),
       show("anm_cave_dialog_lostsouls_girl_head"),
       // The souls as their rise leaves them, for a replay.
       frameEnd(kSouls)});
}

std::vector<Pair> pairs() {
  return {
      // The second wooden part withdraws the roots and lights the fire.
      {.first = "get_keypart3",
       .second = "get_stonepart",
       .ops = {del("anm_roots_roots"), del("anm_roots_roots_back"), del("spr_cave_roots_roots_1"),
               del("spr_cave_roots_woodenbase"), del("spr_cave_roots_roots_2"),
               set("anm_roots_mmg_back", {{"frame", 400}}),
               set("obj_roots_inside_back", {{"input", true}, {"scale_x", 1}, {"scale_y", 1}}),
               show("anm_cave_roots_fire")}},
      // The second dragon opens the dome and the way into the exhibit.
      {.first = "use_waterdragonstatuette",
       .second = "use_firedragonstatuette",
       .ops = {del("anm_cave_dome"), activate(kExhibitGate), input(kExhibitGate),
               // The dome as its opening leaves it, for a replay.
               frameEnd("anm_dome_dome", "func_doom_end")}},
      // The snake head and the lion paw open the paw over the staff.
      {.first = "use_snakehead",
       .second = "use_lionpaw",
       .ops = {del("spr_cave_chimerastatue_paw1"),
               set("anm_chimerastatue_paw", {{"sequence", "func_paw_opn"}, {"frame", 300}}),
               input("anm_chimerastatue_paw"), activate("gfx_chimerastatue_staffoftruth"),
               show("spr_cave_chimerastatue_paw2")}},
  };
}

std::vector<Op> gateOff(const char* gate) {
  return {set(gate, {{"active", false}, {"opacity", 0}})};
}

std::vector<ZoneEnd> zoneEnds() {
  return {
      // The vessel needs neither the potion nor the snake head, which the spear uncovers; the
      // story needs both, so the gate stays until the last of the three.
      {.zone = kObelisk,
       .gate = kObeliskGate,
       .events = {"use_soulvessel3", "get_potionvial", "get_snakehead"},
       .gateEnd = gateOff(kObeliskGate)},
      {.zone = kRoots, .gate = kRootsGate, .events = {"get_litcrystal"}},
      // The soul may go before the diary is read: key part 1 keeps the gate until it is taken.
      {.zone = kPrisoner,
       .gate = kPrisonerGate,
       .events = {"get_soulvessel2", "get_keypart1"},
       .gateEnd = gateOff(kPrisonerGate)},
      // The dome opens with both dragons while the locker may still be shut with key parts
      // waiting for it: the gate goes with the last of the three uses.
      {.zone = kDome,
       .gate = kDomeGate,
       .events = {"use_waterdragonstatuette", "use_firedragonstatuette", "use_keypart"}},
      {.zone = kChimera, .gate = kChimeraGate, .events = {"get_staffoftruth"}},
  };
}

// A drop on a zone's gate opens the zone with its own frame.
UseRow rowIn(const Zone& z, const std::string& stem, std::vector<Step> animation) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {gate(z.gate, z.zone, true), place(in(z, "obj_", "use_" + stem))},
                .animation = std::move(animation)};
}

// The second of two uses plays the joint step after its own animation.
std::vector<Step> thenWhenBoth(const std::string& other, const std::string& own,
                               const std::string& sound, const std::string& object,
                               const std::string& sequence) {
  return {play(own), branch(ifDone({other}), {kit::sound(sfx(sound)), play(object, sequence)})};
}

std::vector<UseRow> useRows() {
  UseRow vessel1{
      .event = "use_soulvessel1",
      .item = "inv_soulvessel",
      .handler = "use_soulvessel",
      .targets = {gate(prisoner.gate, prisoner.zone, true), place("obj_prisoner_use_soulvessel1")},
      .animation = {play("anm_prisoner_soul", "func_take_soul")}};
  // The plateau's fallen tree: the plateau registers this use's parts, and its take of the
  // third soul follows (the room's hook).
  UseRow vessel2{.event = "use_soulvessel2",
                 .item = "inv_soulvessel",
                 .handler = "use_soulvessel",
                 .targets = {gate(kFallenTreeGate, kFallenTree, true),
                             place("obj_fallentree_use_soulvessel2")},
                 .animation = {play("anm_fallentree_skeleton_soul", "func_vessel_use")}};
  // The lock goes on to the souls' rise, which the zone's closing starts.
  UseRow vessel3{
      .event = "use_soulvessel3",
      .item = "inv_soulvessel",
      .handler = "use_soulvessel",
      .targets = {gate(obelisk.gate, obelisk.zone, true), place("obj_lvl4obelisk_use_soulvessel3")},
      .animation = {playOn("anm_lvl4obelisk_soulvessel")},
      .handOnLock = true,
      .needs = MultiPart{.stem = "soulvessel", .count = 3}};
  UseRow water = rowIn(dome, "waterdragonstatuette",
                       thenWhenBoth("use_firedragonstatuette", "anm_dome_dragon_water",
                                    "aud_zz_dome_domeopen", "anm_dome_dome", "func_doom_end"));
  water.sound = sfx("aud_use_dragonstatuette");
  UseRow fire = rowIn(dome, "firedragonstatuette",
                      thenWhenBoth("use_waterdragonstatuette", "anm_dome_dragon_fire",
                                   "aud_zz_dome_domeopen", "anm_dome_dome", "func_doom_end"));
  fire.sound = sfx("aud_use_dragonstatuette");
  UseRow key = rowIn(dome, "keypart",
                     {run([](Context& ctx) {
                        put(ctx, "anm_dome_use_key", {{"opacity", 1}});
                      }),
                      playOn("anm_dome_use_key"), run([](Context& ctx) {
                        put(ctx, "anm_dome_use_key", {{"opacity", 0}});
                      }),
                      play("anm_dome_locker", "func_locker")});
  key.needs = MultiPart{.stem = "keypart", .count = 3};
  UseRow staff =
      rowIn(roots, "staffoftruth",
            {alongside(track("obj_roots_miniho", "opacity",
                             {pf::Key{0, 0, {0}}, pf::Key{3.43, 0, {0}}, pf::Key{3.65, 0, {1}}})),
             play("anm_roots_mirror", "func_staffoftruth_use")});
  staff.last = [](Context& ctx) { calls::cmn::showBbt(ctx, "roots_after_staff"); };
  return {
      rowIn(obelisk, "spear", {play("anm_lvl4obelisk_itemstop", "func_use_spear")}),
      rowIn(obelisk, "litcrystal", {play("anm_lvl4obelisk_cover", "func_use_cover_stone")}),
      rowIn(roots, "woodendisk", {fade("spr_roots_woodenbase_item2", 0, 1, 0.3)}),
      rowIn(roots, "icespell",
            {run([](Context& ctx) { calls::cmn::stopAllEnvBut(ctx, level4::env(kCaveEnv)); }),
             play("anm_roots_mmg_back", "func_scroll_use")}),
      std::move(staff),
      rowIn(prisoner, "powersymbol", {play("anm_prisoner_powersymbol", "func_open_bag")}),
      std::move(vessel1),
      std::move(vessel2),
      std::move(vessel3),
      std::move(water),
      std::move(key),
      std::move(fire),
      rowIn(chimera, "lvl4stoneheart", {play("anm_chimerastatue_mouth", "func_heart_use")}),
      rowIn(chimera, "snakehead",
            thenWhenBoth("use_lionpaw", "anm_chimerastatue_snakehead", "aud_zz_chimerastatue_paw",
                         "anm_chimerastatue_paw", "func_paw_opn")),
      rowIn(chimera, "lionpaw",
            thenWhenBoth("use_snakehead", "anm_chimerastatue_use_paw", "aud_zz_chimerastatue_paw",
                         "anm_chimerastatue_paw", "func_paw_opn")),
      UseRow{.event = "use_ropeladder",
             .item = "inv_ropeladder",
             .targets = {place("obj_cave_use_ropeladder")},
             .animation = {fade("spr_cave_ropeladder", 0, 1, 0.5)}},
  };
}

std::vector<TouchRow> touches() {
  const auto touch = [](const char* zone, const char* thing, const char* sound, const char* text,
                        const char* object) {
    return TouchRow{.handler = std::string("touch_") + zone + "_" + thing,
                    .sound = sfx(sound),
                    .text = text,
                    .object = object};
  };
  return {
      touch("dome", "dome", "aud_xx_zz_dome", "obj_dome_use_waterdragonstatuette", "anm_dome_dome"),
      touch("dome", "locker", "aud_xx_zz_dome_locker", "obj_dome_use_keypart", "anm_dome_locker"),
      // The text's id is spelt so in the string table.
      touch("prisoner", "bag", "aud_xx_zz_prisoner_powersymbol", "obj_prisoner_use_powersynbol",
            "anm_prisoner_powersymbol"),
      touch("chimerastatue", "lvl4stoneheart", "aud_xx_zz_chimerastatue_lvl4stoneheart",
            "obj_chimerastatue_use_lvl4stoneheart", "anm_chimerastatue_mouth"),
      touch("chimerastatue", "lionpaw", "aud_xx_zz_chimerastatue_lionpaw",
            "obj_chimerastatue_use_snakehead", "anm_chimerastatue_paw"),
      touch("lvl4obelisk", "itemstop", "aud_xx_zz_lvl4obelisk_itemstop",
            "obj_lvl4obelisk_use_spear", "anm_lvl4obelisk_itemstop"),
      touch("lvl4obelisk", "cover", "aud_xx_zz_lvl4obelisk_cover", "obj_lvl4obelisk_use_litcrystal",
            "anm_lvl4obelisk_cover"),
      touch("roots", "mirror", "aud_xx_zz_roots_mirror", "obj_roots_use_staffoftruth",
            "anm_roots_mirror"),
  };
}

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
}

}  // namespace

kit::Step playOn(std::string object) {
  return [object](Context& ctx, std::function<void()> next) {
    auto& scene = ctx.pf.scene;
    if (!scene.exists(object)) return next();
    const std::string seq = scene.getProp(object, "sequence").toString();
    if (!ctx.pf.anim.playSequence(object, seq, rt::trigger("rm_cave.play_on.end", next))) next();
  };
}

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, puzzleWins());
  append(d.events, takes());
  d.events.push_back(symbolTake());
  append(d.events, uses());
  d.events.push_back(click("clk_lvl4readdiary2", "obj_prisoner_clk_lvl4readdiary", kPrisoner,
                           kPrisonerGate, {del("obj_prisoner_clk_lvl4readdiary")},
                           {showWithInput(kKeyInNote)}));
  EventDecl opening{.name = "opn_cave", .family = Family::Plain};
  opening.parts.push_back(
      PartDecl{.kind = PartKind::Only, .place = kInstant, .ops = {mapOpen(kRoom)}});
  d.events.push_back(std::move(opening));
  d.events.push_back(waitingSouls());

  d.zoneEnds = zoneEnds();
  d.pairs = pairs();

  for (const char* e :
       {"get_potionvial", "get_brokenvessel", "get_snakehead", "get_soulstone", "get_beasteye",
        "get_spear", "get_stoneshard1", "get_soulvessel2", "get_keypart1", "get_beastfang",
        "get_metallightning", "get_soulvesseldrawing", "get_woodendisk", "get_staffoftruth",
        "get_firedragonstatuette", "get_keypart3", "get_stonepart", "get_guardianssymbol"})
    d.takes.push_back({.event = e});
  d.takes.push_back({.event = "get_litcrystal", .before = drawnAngle("spr_roots_litcrystal")});
  d.uses = useRows();
  d.clicks = {{.event = "clk_lvl4readdiary2",
               .sound = sfx("aud_clk_lvl4readdiary2"),
               .animation = {fade(kKeyInNote, 0, 1, 0.3)}}};
  d.touches = touches();
  return d;
}

}  // namespace qv::level4::cave
