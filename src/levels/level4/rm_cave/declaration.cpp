// The cave as data: the hint records and handler parts of the roots' two puzzle wins, its takes,
// uses, the diary's click and its two openings in the order its Init writes them; the zones'
// ends, the three pairs that finish a piece of scenery together, and the handler rows.
#include <utility>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"

namespace qv::level4::cave {

namespace {

using namespace kit;

constexpr Zone obelisk{
    .stem = "lvl4obelisk", .zone = kObelisk, .gate = kObeliskGate, .room = "cave"};
constexpr Zone roots{.stem = "roots", .zone = kRoots, .gate = kRootsGate, .room = "cave"};
constexpr Zone prisoner{
    .stem = "prisoner", .zone = kPrisoner, .gate = kPrisonerGate, .room = "cave"};
constexpr Zone dome{.stem = "dome", .zone = kDome, .gate = kDomeGate, .room = "cave"};
// Things lying in the cave itself.
constexpr Zone floor{.stem = "cave"};
constexpr Zone chimera{
    .stem = "chimerastatue", .zone = kChimera, .gate = kChimeraGate, .room = "cave"};

// The two wooden parts under the roots' base: taken in three parts that the live handler raises
// one by one around the roots' withdrawal.
EventDecl woodenPart(const std::string& thing, Pick p, std::vector<Op> mid) {
  EventDecl e = take(roots, thing, std::move(p));
  e.parts.insert(e.parts.begin() + 1, part(PartKind::Mid, std::move(mid)));
  for (auto& pt : e.parts) pt.joined = true;
  return e;
}

std::vector<EventDecl> puzzleWins() {
  // The hint button is hidden while the discs are played: the record's place is no object.
  EventDecl discs = win(
      "win_roots", roots, "gmg_cross_disk",
      {del("anm_roots_woodenbase"), del("spr_cave_roots_mmg"), del(roots.roomPicture("woodendisk")),
       input(roots.picture("keypart3")), input(roots.picture("stonepart"))});
  std::vector<Op> ops = {del(roots.roomPicture("mho_1")), input("obj_roots_miniho", false),
                         input("anm_roots_litcrystal"), show(roots.roomPicture("mho_2")),
                         show("anm_cave_roots_litcrystal"),
                         // The crystal glowing as its win leaves it, for a replay.
                         frameEnd("anm_roots_litcrystal", "func_litcrystal_anm")};
  for (int i = 1; i <= kMiniHoItems; ++i) {
    ops.push_back(del(miniHoItem(i)));
    // Items 1, 2 and 5 leave a companion in view.
    if (miniHoCompanion(i)) ops.push_back(show(miniHoItem(i) + "_right"));
  }
  return {std::move(discs), win("win_roots2", roots, miniHoItem(1), std::move(ops))};
}

// Key part 1 lies in the prisoner's note: its hint points at the diary that opens the note
// until the note is open (the room retargets it).
EventDecl keyInNote() {
  EventDecl e = take(prisoner, "keypart1",
                     {.item = "inv_keypart", .into = Into::Parts, .parts = 3, .clears = true});
  e.record->getObj = kDiary;
  return e;
}

std::vector<EventDecl> takes() {
  return {
      take(obelisk, "potionvial", {.clears = true}),
      take(obelisk, "brokenvessel",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {del(obelisk.roomPicture("brokenvessel"))}}),
      take(obelisk, "snakehead", {.clears = true}),
      take(obelisk, "soulstone",
           {.inv = {starLight("inv_brokenvessel")}, .end = {del(obelisk.group("soulstone"))}}),
      take(roots, "beasteye",
           {.end = {del(roots.group("beasteye")), del("spr_roots_beasteye_bl"),
                    del(roots.roomPicture("beasteye"))}}),
      take(roots, "spear", {.clears = true, .end = {del(roots.roomPicture("spear"))}}),
      take(roots, "litcrystal",
           {.end = {attach("obj_roots_litcrystal_light", "anm_roots_litcrystal"),
                    del(roots.group("litcrystal")), del("anm_cave_roots_litcrystal")}}),
      woodenPart("keypart3",
                 {.item = "inv_keypart",
                  .into = Into::Parts,
                  .parts = 3,
                  .end = {del(roots.roomPicture("key"))}},
                 {del(roots.group("keypart3")), del("spr_roots_keypart3_sh")}),
      woodenPart("stonepart", {.into = Into::CloseUp, .end = {del(roots.roomPicture("stonepart"))}},
                 {del(roots.group("stonepart")), del("spr_roots_stonepart_sh")}),
      take(roots, "stoneshard1",
           {.item = "inv_stoneshard",
            .into = Into::Parts,
            .parts = 2,
            .inv = {when(ifDone({"get_stoneshard1", "get_stoneshard2"}),
                         starLight("inv_stonepart"))},
            .clears = true,
            .end = {del(roots.roomPicture("stoneshard"))}}),
      // The vessel is already held: the bar only redraws it with its second soul.
      take(prisoner, "soulvessel2",
           {.into = Into::Nothing, .inv = {invAddMulti("soulvessel", 3, "")}}),
      keyInNote(),
      take(dome, "beastfang",
           {.end = {del(dome.group("beastfang")), del("spr_dome_beastfang_shadow"),
                    del(dome.roomPicture("fang"))}}),
      take(dome, "metallightning",
           {.inv = {starLight("inv_ancientbook")},
            .end = {del(dome.group("metallightning")), del("spr_dome_metallightning_shadow"),
                    input("obj_dome_metallightning", false)}}),
      take(dome, "soulvesseldrawing",
           {.inv = {starLight("inv_brokenvessel")},
            .end = {del(dome.group("soulvesseldrawing")), del("spr_dome_soulvesseldrawing_shadow"),
                    input("obj_dome_soulvesseldrawing", false)}}),
      take(chimera, "woodendisk",
           {.end = {del(chimera.group("woodendisk")), del(chimera.roomPicture("woodendisk"))}}),
      take(chimera, "staffoftruth",
           {.end = {del("spr_chimerastatue_staffoftruth_shadow"),
                    del(chimera.group("staffoftruth")), del(chimera.roomPicture("staff"))}}),
      take(chimera, "firedragonstatuette",
           {.end = {del(chimera.group("firedragonstatuette")),
                    del(chimera.roomPicture("firedragonstatuette"))}}),
  };
}

EventDecl symbolTake() {
  EventDecl e = take(floor, "guardianssymbol",
                     {.inv = {mapTasksDown(kRoom), globalTask(49)},
                      .end = {del(kDialog), del("obj_cave_lostsouls")}});
  e.parts.insert(e.parts.begin() + 1,
                 part(PartKind::Mid, {del(floor.group("guardianssymbol")),
                                      attach("obj_cave_guardianssymbol_sh", kHoldingBody)}));
  for (auto& p : e.parts) p.joined = true;
  return e;
}

std::vector<EventDecl> uses() {
  return {
      use(obelisk, "soulvessel3",
          {.item = "inv_soulvessel",
           .end = {show("spr_cave_lvl4obelisk_soulvessel"), show(kSouls),
                   frameEnd("anm_lvl4obelisk_soulvessel")}}),
      use(obelisk, "spear",
          {.end = {del(obelisk.roomPicture("potionvial")), input("anm_lvl4obelisk_itemstop"),
                   frameEnd("anm_lvl4obelisk_itemstop", "func_use_spear"),
                   activate("gfx_lvl4obelisk_potionvial"), activate("gfx_lvl4obelisk_snakehead")}}),
      use(obelisk, "litcrystal",
          {.end = {del(obelisk.roomPicture("cover")), input("anm_lvl4obelisk_cover"),
                   frameEnd("anm_lvl4obelisk_cover", "func_use_cover_stone")}}),
      use(roots, "woodendisk",
          {.end = {input("anm_roots_woodenbase"), show("spr_roots_woodenbase_item2"),
                   show(roots.roomPicture("woodendisk"))}}),
      use(roots, "icespell",
          {.end = {del("obj_roots_outside"), del("anm_cave_roots_fire"),
                   input("obj_roots_foricespell"), activate("gfx_roots_spear"),
                   activate("gfx_roots_stoneshard1"),
                   frameEnd("anm_roots_mmg_back", "func_scroll_use")}}),
      // The mirror stays at the staff's last frame, where live play leaves it.
      use(roots, "staffoftruth",
          {.end = {showWithInput("obj_roots_miniho"), show(roots.roomPicture("mho_1")),
                   frameEnd("anm_roots_mirror", "func_staffoftruth_use")}}),
      use(prisoner, "powersymbol",
          {.end = {del(prisoner.roomPicture("bag_closed")), input("anm_prisoner_powersymbol"),
                   frameEnd("anm_prisoner_powersymbol", "func_open_bag"),
                   show(prisoner.roomPicture("bag_open"))}}),
      // The vessel stays in the bar for its next soul.
      use(prisoner, "soulvessel1",
          {.item = "inv_soulvessel",
           .end = {del("anm_cave_prisoner_soul"),
                   set("anm_prisoner_soul",
                       {{prop::sequence, "func_take_soul"}, {prop::frame, 300}})},
           .keepsItem = true}),
      use(dome, "waterdragonstatuette",
          {.end = {frameEnd("anm_dome_dragon_water"),
                   show(dome.roomPicture("waterdragonstatuette"))}}),
      use(dome, "keypart",
          {.end = {del("anm_dome_use_key"), input("anm_dome_locker"),
                   frameEnd("anm_dome_locker", "func_locker"),
                   show(dome.roomPicture("stash_open"))}}),
      use(dome, "firedragonstatuette",
          {.end = {frameEnd("anm_dome_dragon_fire"),
                   show(dome.roomPicture("firedragonstatuette"))}}),
      use(chimera, "lvl4stoneheart",
          {.end = {frameEnd("anm_chimerastatue_mouth", "func_heart_use"),
                   input("anm_chimerastatue_mouth"),
                   activate("gfx_chimerastatue_firedragonstatuette"),
                   show(chimera.roomPicture("mouth")), show(chimera.roomPicture("hearth"))}}),
      use(chimera, "snakehead",
          {.end = {frameEnd("anm_chimerastatue_snakehead"),
                   show(chimera.roomPicture("snakehead"))}}),
      use(chimera, "lionpaw",
          {.end = {frameEnd("anm_chimerastatue_use_paw"), show(chimera.roomPicture("lionpaw"))}}),
      use(floor, "ropeladder", {.end = {showWithInput(kChimeraGate), show("spr_cave_ropeladder")}}),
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
               set("anm_roots_mmg_back", {{prop::frame, 400}}),
               set("obj_roots_inside_back",
                   {{prop::input, true}, {prop::scaleX, 1}, {prop::scaleY, 1}}),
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
               set("anm_chimerastatue_paw", {{prop::sequence, "func_paw_opn"}, {prop::frame, 300}}),
               input("anm_chimerastatue_paw"), activate("gfx_chimerastatue_staffoftruth"),
               show("spr_cave_chimerastatue_paw2")}},
  };
}

std::vector<Op> gateOff(const char* gate) {
  return {set(gate, {{prop::active, false}, {prop::opacity, 0}})};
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

// The second of two uses plays the joint step after its own animation.
std::vector<Step> thenWhenBoth(const std::string& other, const std::string& own,
                               const std::string& sound, const std::string& object,
                               const std::string& sequence) {
  return {play(own), branch(ifDone({other}), {kit::sound(sfx(sound)), play(object, sequence)})};
}

std::vector<UseRow> useRows() {
  UseRow vessel1{.event = "use_soulvessel1",
                 .item = "inv_soulvessel",
                 .handler = "use_soulvessel",
                 .targets = {gate(prisoner, true), place("obj_prisoner_use_soulvessel1")},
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
  UseRow vessel3{.event = "use_soulvessel3",
                 .item = "inv_soulvessel",
                 .handler = "use_soulvessel",
                 .targets = {gate(obelisk, true), place("obj_lvl4obelisk_use_soulvessel3")},
                 .animation = {playOn("anm_lvl4obelisk_soulvessel")},
                 .handOnLock = true,
                 .needs = MultiPart{.stem = "soulvessel", .count = 3}};
  UseRow water = useRow(dome, "waterdragonstatuette",
                        thenWhenBoth("use_firedragonstatuette", "anm_dome_dragon_water",
                                     "aud_zz_dome_domeopen", "anm_dome_dome", "func_doom_end"),
                        {.freeZone = true});
  water.sound = sfx("aud_use_dragonstatuette");
  UseRow fire = useRow(dome, "firedragonstatuette",
                       thenWhenBoth("use_waterdragonstatuette", "anm_dome_dragon_fire",
                                    "aud_zz_dome_domeopen", "anm_dome_dome", "func_doom_end"),
                       {.freeZone = true});
  fire.sound = sfx("aud_use_dragonstatuette");
  UseRow key = useRow(dome, "keypart",
                      {run([](Context& ctx) {
                         put(ctx, "anm_dome_use_key", {{prop::opacity, 1}});
                       }),
                       playOn("anm_dome_use_key"), run([](Context& ctx) {
                         put(ctx, "anm_dome_use_key", {{prop::opacity, 0}});
                       }),
                       play("anm_dome_locker", "func_locker")},
                      {.freeZone = true});
  key.needs = MultiPart{.stem = "keypart", .count = 3};
  UseRow staff =
      useRow(roots, "staffoftruth",
             {alongside(track("obj_roots_miniho", prop::opacity,
                              {pf::Key{0, 0, {0}}, pf::Key{3.43, 0, {0}}, pf::Key{3.65, 0, {1}}})),
              play("anm_roots_mirror", "func_staffoftruth_use")},
             {.freeZone = true});
  staff.last = [](Context& ctx) { calls::cmn::showBbt(ctx, "roots_after_staff"); };
  return {
      useRow(obelisk, "spear", {play("anm_lvl4obelisk_itemstop", "func_use_spear")},
             {.freeZone = true}),
      useRow(obelisk, "litcrystal", {play("anm_lvl4obelisk_cover", "func_use_cover_stone")},
             {.freeZone = true}),
      useRow(roots, "woodendisk", {fade("spr_roots_woodenbase_item2", 0, 1, 0.3)},
             {.freeZone = true}),
      useRow(roots, "icespell",
             {run([](Context& ctx) { calls::cmn::stopAllEnvBut(ctx, level4::env(kCaveEnv)); }),
              play("anm_roots_mmg_back", "func_scroll_use")},
             {.freeZone = true}),
      std::move(staff),
      useRow(prisoner, "powersymbol", {play("anm_prisoner_powersymbol", "func_open_bag")},
             {.freeZone = true}),
      std::move(vessel1),
      std::move(vessel2),
      std::move(vessel3),
      std::move(water),
      std::move(key),
      std::move(fire),
      useRow(chimera, "lvl4stoneheart", {play("anm_chimerastatue_mouth", "func_heart_use")},
             {.freeZone = true}),
      useRow(chimera, "snakehead",
             thenWhenBoth("use_lionpaw", "anm_chimerastatue_snakehead", "aud_zz_chimerastatue_paw",
                          "anm_chimerastatue_paw", "func_paw_opn"),
             {.freeZone = true}),
      useRow(chimera, "lionpaw",
             thenWhenBoth("use_snakehead", "anm_chimerastatue_use_paw", "aud_zz_chimerastatue_paw",
                          "anm_chimerastatue_paw", "func_paw_opn"),
             {.freeZone = true}),
      UseRow{.event = "use_ropeladder",
             .item = "inv_ropeladder",
             .targets = {place("obj_cave_use_ropeladder")},
             .animation = {fade("spr_cave_ropeladder", 0, 1, 0.5)}},
  };
}

std::vector<TouchRow> touches() {
  // The dome and the prisoner's bag sound under names of their own.
  TouchRow dome = touch(sfx, "dome", "dome", "obj_dome_use_waterdragonstatuette", "anm_dome_dome");
  dome.sound = sfx("aud_xx_zz_dome");
  // The text's id is spelt so in the string table.
  TouchRow bag =
      touch(sfx, "prisoner", "bag", "obj_prisoner_use_powersynbol", "anm_prisoner_powersymbol");
  bag.sound = sfx("aud_xx_zz_prisoner_powersymbol");
  return {
      std::move(dome),
      touch(sfx, "dome", "locker", "obj_dome_use_keypart", "anm_dome_locker"),
      std::move(bag),
      touch(sfx, "chimerastatue", "lvl4stoneheart", "obj_chimerastatue_use_lvl4stoneheart",
            "anm_chimerastatue_mouth"),
      touch(sfx, "chimerastatue", "lionpaw", "obj_chimerastatue_use_snakehead",
            "anm_chimerastatue_paw"),
      touch(sfx, "lvl4obelisk", "itemstop", "obj_lvl4obelisk_use_spear",
            "anm_lvl4obelisk_itemstop"),
      touch(sfx, "lvl4obelisk", "cover", "obj_lvl4obelisk_use_litcrystal", "anm_lvl4obelisk_cover"),
      touch(sfx, "roots", "mirror", "obj_roots_use_staffoftruth", "anm_roots_mirror"),
  };
}

}  // namespace

kit::Step playOn(std::string object) {
  return [object](Context& ctx, std::function<void()> next) {
    auto& scene = ctx.pf.scene;
    if (!scene.exists(object)) return next();
    const std::string seq = scene.getProp(object, prop::sequence).toString();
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
