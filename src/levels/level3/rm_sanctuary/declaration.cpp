// The sanctuary as data: the hint records and handler parts of its eleven takes, seven uses and
// the trap's first click, the zones whose gates go with their last pick-ups, the fountain opened
// by whichever of the crown and the fire comes second, the altar's pair leading into the ritual,
// the two story steps of its entries, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_sanctuary/rm_sanctuary.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level3::sanctuary {

namespace {

using namespace kit;

constexpr const char* kFountainEnv = "aud_zz_oldfountain_env";
constexpr const char* kTrapAnim = "anm_trap_trap";
constexpr const char* kCrossbowPlace = "obj_trap_use_loadedcrossbow";

constexpr Zone kZAncientaltar{
    .stem = "ancientaltar", .zone = kAltar, .gate = kAltarGate, .room = "sanctuary"};
constexpr Zone kZNiche{.stem = "niche", .zone = kNiche, .gate = kNicheGate, .room = "sanctuary"};
constexpr Zone kZOldfountain{
    .stem = "oldfountain", .zone = kFountain, .gate = kFountainGate, .room = "sanctuary"};
constexpr Zone kZTrap{.stem = "trap", .zone = kTrap, .gate = kTrapGate, .room = "sanctuary"};

// A glint that stays in the scene while its item cannot be reached.
Op glint(const std::string& object, bool on) {
  return set(object, {{prop::active, on}, {prop::visible, on}});
}

std::vector<EventDecl> takes() {
  const Zone& fo = kZOldfountain;
  const Zone& al = kZAncientaltar;
  const Zone& tr = kZTrap;
  const Zone& ni = kZNiche;
  // A take of a zone: the item's picture flies into the bar (a close-up item opens as a card),
  // then its glint and shadow (`.clears`) and its room-view twin go.
  const auto gone = [](const Zone& z, const char* thing) { return del(z.roomPicture(thing)); };
  return {
      take(fo, "preciousstatuette",
           {.into = Into::CloseUp, .clears = true, .end = {gone(fo, "preciousstatuette")}}),
      take(fo, "enormouskey",
           {.clears = true,
            .end = {del("spr_oldfountain_enormouskey_sh_over"), gone(fo, "enormouskey")}}),
      take(fo, "crossbowstring",
           {.inv = {starLight("inv_brokencrossbow")},
            .end = {del(fo.group("crossbowstring")), gone(fo, "crossbowstring")}}),
      take(fo, "darkwaterjug",
           {.picture = "obj_oldfountain_darkwaterjug", .end = {del(fo.group("darkwaterjug"))}}),
      take(al, "mageseal2",
           {.inv = {starLight("inv_scroll")}, .clears = true, .end = {gone(al, "mageseal2")}}),
      take(tr, "chargedwarrioramulet", {.clears = true}),
      take(tr, "jug", {.clears = true, .end = {gone(tr, "jug")}}),
      take(tr, "brokencrossbow",
           {.into = Into::CloseUp, .clears = true, .end = {gone(tr, "brokencrossbow")}}),
      take(ni, "metalflower", {.clears = true, .end = {gone(ni, "metalflower")}}),
      take(ni, "magicstaff", {.clears = true, .end = {gone(ni, "magicstaff")}}),
      take(ni, "bolt",
           {.inv = {starLight("inv_brokencrossbow")}, .clears = true, .end = {gone(ni, "arrow")}}),
  };
}

std::vector<EventDecl> uses() {
  const Zone& fo = kZOldfountain;
  const Zone& al = kZAncientaltar;
  return {
      use(fo, "magicfire",
          {.end = {frameEnd("anm_oldfountain_lion", "func_use_fire"), show(fo.roomPicture("fire")),
                   show("anm_sanctuary_oldfountain_fire"), show(fo.roomPicture("mouth"))}}),
      use(fo, "crown",
          {.end = {frameEnd("anm_oldfountain_crown"), frameEnd("anm_oldfountain_crown_2"),
                   show(fo.roomPicture("crown")), show(fo.roomPicture("crown_bl"))}}),
      use(fo, "jug",
          {.end = {frameEnd("anm_oldfountain_darkwaterjug"), input("obj_oldfountain_darkwaterjug"),
                   glint("gfx_oldfountain_darkwaterjug", true)}}),
      use(al, "darkwaterjug",
          {.end = {show(al.roomPicture("darkwaterjug")),
                   frameEnd("anm_ancientaltar_drakwaterjug")}}),
      use(al, "guardiansamulet",
          {.end = {show(al.roomPicture("amulet")),
                   frameEnd("anm_ancientaltar_guardiansamulet", "func_amulet_use")}}),
      use(kZTrap, "loadedcrossbow",
          {.end = {del(kZTrap.roomPicture("chain")), del(kZTrap.roomPicture("spikes")),
                   frameEnd(kTrapAnim, "func_crossbow_use"), input("obj_trap_forloadedcrossbow"),
                   glint("gfx_trap_chargedwarrioramulet", true), glint("gfx_trap_jug", true)}}),
      use(kZNiche, "enormouskey",
          {.end = {del("spr_sanctuary_niche_cover"), input("anm_niche_door"),
                   frameEnd("anm_niche_door", "func_cover_open"),
                   show(kZNiche.roomPicture("metalflower")), show(kZNiche.roomPicture("key"))}}),
  };
}

// The trap's first click has one part, under its own name: the spikes stand up and hide what
// lies behind them until the crossbow's shot.
EventDecl trapFirst() {
  EventDecl e = click("clk_trapfirst", "obj_trap_clk_trapfirst_1", kTrap, kTrapGate, {}, {});
  e.parts = {
      PartDecl{.kind = PartKind::Only,
               .ops = {del("obj_trap_clk_trapfirst_1"), del("obj_trap_clk_trapfirst_2"),
                       input(kCrossbowPlace),
                       set(kTrapAnim, {{prop::frame, 0}, {prop::sequence, "func_spikes_xx"}}),
                       glint("gfx_trap_jug", false), glint("gfx_trap_chargedwarrioramulet", false),
                       show(kZTrap.roomPicture("spikes"))}}};
  return e;
}

std::vector<EventDecl> story() {
  EventDecl opened = plain("opn_sanctuary", {mapOpen(kRoom), globalTask(27)}, kInstant);
  // Rick's standing figure replaces the opening's two; his head stays hidden and the line's
  // clip is gone, as the opening leaves them, so that a rebuilt room shows what it left.
  opened.parts.push_back(
      PartDecl{.kind = PartKind::End,
               .ops = {del("anm_sanctuary_rick"), del("anm_sanctuary_rick_2"),
                       set("anm_sanctuary_rick_3", {{prop::frame, 0}, {prop::opacity, 1}}),
                       hide("anm_sanctuary_rick_head"), del("vid_anctuary_rick_lipsync")}});
  return {std::move(opened), plain("opn_sanctuaryaftermg", {globalTask(28)}, kInstant)};
}

// The lion's part of the fountain sequence: the mouth opens and, for the second of the crown and
// the fire, the dark water starts (its loop on its own chain) and the pool fills over 0.3 s.
std::vector<Step> fountainOpens(const char* partner) {
  return {branch(
      ifDone({partner}),
      {sound(sfx("aud_zz_oldfountain_open")),
       alongside(std::vector<Step>{play(kLionWater, "func_blackwater1"), run([](Context& ctx) {
                                     playFree(ctx, kLionWater, kWaterLoop);
                                   })}),
       play("anm_oldfountain_lion_bl"),
       alongside(run([](Context& ctx) { playFree(ctx, kWater2); })), fade(kWater2, 0, 1, 0.3)})};
}

UseRow fountainRow(const std::string& stem, const char* partner, std::vector<Step> animation) {
  for (auto& s : fountainOpens(partner)) animation.push_back(std::move(s));
  return UseRow{
      .event = "use_" + stem,
      .item = "inv_" + stem,
      .targets = {gate(kFountainGate, kFountain, true), place("obj_oldfountain_use_" + stem)},
      .animation = std::move(animation),
      .last = [partner](Context& ctx) {
        if (!done(ctx, partner)) return;
        calls::cmn::playAudio(ctx, chan::env, env(kFountainEnv));
        calls::cmn::setEventDone(ctx, kCrownFire);
      }};
}

// The second of the altar's two leaves the zone for the ritual.
UseRow altarRow(const std::string& stem, const char* other, std::vector<Step> animation) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {gate(kAltarGate, kAltar, true), place("obj_ancientaltar_use_" + stem)},
                .animation = std::move(animation),
                .last = [other](Context& ctx) {
                  if (!done(ctx, other)) return;
                  calls::common::closeSubRoom(ctx);
                  calls::cmn::gotoRoom(ctx, kRitual);
                }};
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  d.events.push_back(trapFirst());
  append(d.events, story());

  // The fountain goes with its dark water, the trap and the niche with the last of their two
  // pick-ups behind the spikes and the cover.
  d.zoneEnds = {
      {.zone = kFountain, .gate = kFountainGate, .events = {"get_darkwaterjug"}},
      {.zone = kTrap, .gate = kTrapGate, .events = {"get_chargedwarrioramulet", "get_jug"}},
      {.zone = kNiche, .gate = kNicheGate, .events = {"get_metalflower", "get_bolt"}},
  };
  d.pairs = {
      // The fountain opens with the second of the crown and the fire.
      {.first = "use_magicfire",
       .second = "use_crown",
       .ops = {del(kZOldfountain.roomPicture("mouth")), input("anm_oldfountain_lion"),
               input("obj_oldfountain_use_jug"), frameEnd("anm_oldfountain_lion_bl"),
               show(kZOldfountain.roomPicture("crossbowstring")),
               show(kZOldfountain.roomPicture("enormouskey")),
               // The dark water flows on as the opening left it, also in a rebuilt zone.
               set(kLionWater, {{prop::sequence, kWaterLoop}, {prop::frame, 0}}), show(kWater2)}},
      // The second of the altar's two takes the altar's gate and opens the ritual's.
      {.first = "use_darkwaterjug",
       .second = "use_guardiansamulet",
       .ops = {del(kAltarGate), set(kGameGate, {{prop::input, true}, {prop::opacity, 1}})}},
  };

  for (const char* e : {"get_preciousstatuette", "get_enormouskey", "get_crossbowstring",
                        "get_darkwaterjug", "get_mageseal2", "get_chargedwarrioramulet", "get_jug",
                        "get_brokencrossbow", "get_metalflower", "get_magicstaff", "get_bolt"})
    d.takes.push_back({.event = e});

  d.uses = {
      fountainRow("magicfire", "use_crown", {play("anm_oldfountain_lion", "func_use_fire")}),
      fountainRow("crown", "use_magicfire",
                  {alongside(play("anm_oldfountain_crown_2")), play("anm_oldfountain_crown")}),
      {.event = "use_jug",
       .item = "inv_jug",
       .targets = {gate(kFountainGate, kFountain, true),
                   place("obj_oldfountain_use_jug", ifDone({kCrownFire}))},
       .animation = {play("anm_oldfountain_darkwaterjug")}},
      altarRow("darkwaterjug", "use_guardiansamulet", {play("anm_ancientaltar_drakwaterjug")}),
      altarRow("guardiansamulet", "use_darkwaterjug",
               {play("anm_ancientaltar_guardiansamulet", "func_amulet_use")}),
      {.event = "use_loadedcrossbow",
       .item = "inv_loadedcrossbow",
       .targets = {gate(kTrapGate, kTrap, true), place(kCrossbowPlace)},
       .animation = {play(kTrapAnim, "func_crossbow_use")}},
      // The key opens its zone in the shared frame.
      {.event = "use_enormouskey",
       .item = "inv_enormouskey",
       .targets = {gate(kNicheGate, kNiche), place("obj_niche_use_enormouskey")},
       .animation = {play("anm_niche_door", "func_cover_open")}},
  };

  d.clicks = {{.event = "clk_trapfirst",
               .sound = sfx("aud_zz_trap_spikes"),
               .animation = {play(kTrapAnim)},
               .last = [](Context& ctx) {
                 calls::cmn::callEventHandler(ctx, "clk_trapfirst");
                 calls::cmn::showBbt(ctx, kCrossbowPlace);
               }}};

  d.touches = {
      touch(sfx, "ancientaltar", "amuletslot", "obj_ancientaltar_use_guardiansamulet",
            "anm_ancientaltar_guardiansamulet"),
      touch(sfx, "niche", "door", "obj_niche_use_enormouskey", "anm_niche_door"),
      touch(sfx, "trap", "spikes", kCrossbowPlace, kTrapAnim),
  };
  return d;
}

}  // namespace qv::level3::sanctuary
