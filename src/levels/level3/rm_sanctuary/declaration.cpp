// The sanctuary as data: the hint records and handler parts of its eleven takes, seven uses and
// the trap's first click, the zones whose gates go with their last pick-ups, the fountain opened
// by whichever of the crown and the fire comes second, the altar's pair leading into the ritual,
// the two story steps of its entries, and the regular handler rows.
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_sanctuary/rm_sanctuary.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"

namespace qv::level3::sanctuary {

namespace {

using level3::env;
using level3::sfx;

using namespace kit;

constexpr const char* kFountainEnv = "aud_zz_oldfountain_env";
constexpr const char* kTrapAnim = "anm_trap_trap";
constexpr const char* kCrossbowPlace = "obj_trap_use_loadedcrossbow";

// The room view's small twin of a zone's contents.
std::string twin(const std::string& zoneStem, const std::string& thing) {
  return "spr_sanctuary_" + zoneStem + "_" + thing;
}

// A glint that stays in the scene while its item cannot be reached.
Op glint(const std::string& object, bool on) {
  return set(object, {{prop::active, on}, {prop::visible, on}});
}

// A take of a zone: the item's picture flies into the bar (a close-up item opens as a card),
// then its glint, shadow and room-view twin go.
EventDecl takeOf(const std::string& zoneStem, const std::string& thing, const char* zone,
                 const char* gate, bool closeUp, std::vector<Op> alsoInv, std::vector<Op> gone) {
  const std::string picture = "spr_" + zoneStem + "_" + thing;
  std::vector<Op> inv = {closeUp ? invAddComplex("inv_" + thing, picture)
                                 : invAdd("inv_" + thing, picture)};
  for (auto& op : alsoInv) inv.push_back(std::move(op));
  return take("get_" + thing, picture, zone, gate, std::move(inv), std::move(gone));
}

std::vector<Op> pickedUp(const std::string& zoneStem, const std::string& thing,
                         bool twinToo = true) {
  std::vector<Op> out = {del("gfx_" + zoneStem + "_" + thing),
                         del("spr_" + zoneStem + "_" + thing + "_sh")};
  if (twinToo) out.push_back(del(twin(zoneStem, thing)));
  return out;
}

std::vector<EventDecl> takes() {
  std::vector<Op> key = pickedUp("oldfountain", "enormouskey");
  key.insert(key.begin() + 1, del("spr_oldfountain_enormouskey_sh_over"));
  std::vector<Op> bolt = pickedUp("niche", "bolt", false);
  bolt.push_back(del("spr_sanctuary_niche_arrow"));
  EventDecl darkWater =
      take("get_darkwaterjug", "obj_oldfountain_darkwaterjug", kFountain, kFountainGate,
           {invAdd("inv_darkwaterjug", "obj_oldfountain_darkwaterjug")},
           {del("gfx_oldfountain_darkwaterjug")});
  return {
      takeOf("oldfountain", "preciousstatuette", kFountain, kFountainGate, true, {},
             pickedUp("oldfountain", "preciousstatuette")),
      takeOf("oldfountain", "enormouskey", kFountain, kFountainGate, false, {}, std::move(key)),
      takeOf("oldfountain", "crossbowstring", kFountain, kFountainGate, false,
             {starLight("inv_brokencrossbow")},
             {del("gfx_oldfountain_crossbowstring"), del(twin("oldfountain", "crossbowstring"))}),
      std::move(darkWater),
      takeOf("ancientaltar", "mageseal2", kAltar, kAltarGate, false, {starLight("inv_scroll")},
             pickedUp("ancientaltar", "mageseal2")),
      takeOf("trap", "chargedwarrioramulet", kTrap, kTrapGate, false, {},
             pickedUp("trap", "chargedwarrioramulet", false)),
      takeOf("trap", "jug", kTrap, kTrapGate, false, {}, pickedUp("trap", "jug")),
      takeOf("trap", "brokencrossbow", kTrap, kTrapGate, true, {},
             pickedUp("trap", "brokencrossbow")),
      takeOf("niche", "metalflower", kNiche, kNicheGate, false, {},
             pickedUp("niche", "metalflower")),
      takeOf("niche", "magicstaff", kNiche, kNicheGate, false, {}, pickedUp("niche", "magicstaff")),
      takeOf("niche", "bolt", kNiche, kNicheGate, false, {starLight("inv_brokencrossbow")},
             std::move(bolt)),
  };
}

EventDecl useOf(const std::string& stem, const std::string& place, const char* zone,
                const char* gate, std::vector<Op> end) {
  return use("use_" + stem, "inv_" + stem, place, zone, gate, {invRemove("inv_" + stem)},
             {del(place)}, std::move(end));
}

std::vector<EventDecl> uses() {
  return {
      useOf("magicfire", "obj_oldfountain_use_magicfire", kFountain, kFountainGate,
            {frameEnd("anm_oldfountain_lion", "func_use_fire"), show(twin("oldfountain", "fire")),
             show("anm_sanctuary_oldfountain_fire"), show(twin("oldfountain", "mouth"))}),
      useOf("crown", "obj_oldfountain_use_crown", kFountain, kFountainGate,
            {frameEnd("anm_oldfountain_crown"), frameEnd("anm_oldfountain_crown_2"),
             show(twin("oldfountain", "crown")), show(twin("oldfountain", "crown_bl"))}),
      useOf("jug", "obj_oldfountain_use_jug", kFountain, kFountainGate,
            {frameEnd("anm_oldfountain_darkwaterjug"), input("obj_oldfountain_darkwaterjug"),
             glint("gfx_oldfountain_darkwaterjug", true)}),
      useOf(
          "darkwaterjug", "obj_ancientaltar_use_darkwaterjug", kAltar, kAltarGate,
          {show(twin("ancientaltar", "darkwaterjug")), frameEnd("anm_ancientaltar_drakwaterjug")}),
      useOf("guardiansamulet", "obj_ancientaltar_use_guardiansamulet", kAltar, kAltarGate,
            {show(twin("ancientaltar", "amulet")),
             frameEnd("anm_ancientaltar_guardiansamulet", "func_amulet_use")}),
      useOf("loadedcrossbow", kCrossbowPlace, kTrap, kTrapGate,
            {del(twin("trap", "chain")), del(twin("trap", "spikes")),
             frameEnd(kTrapAnim, "func_crossbow_use"), input("obj_trap_forloadedcrossbow"),
             glint("gfx_trap_chargedwarrioramulet", true), glint("gfx_trap_jug", true)}),
      useOf("enormouskey", "obj_niche_use_enormouskey", kNiche, kNicheGate,
            {del("spr_sanctuary_niche_cover"), input("anm_niche_door"),
             frameEnd("anm_niche_door", "func_cover_open"), show(twin("niche", "metalflower")),
             show(twin("niche", "key"))}),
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
                       show(twin("trap", "spikes"))}}};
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

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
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
       .ops = {del(twin("oldfountain", "mouth")), input("anm_oldfountain_lion"),
               input("obj_oldfountain_use_jug"), frameEnd("anm_oldfountain_lion_bl"),
               show(twin("oldfountain", "crossbowstring")),
               show(twin("oldfountain", "enormouskey")),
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
      {"touch_ancientaltar_amuletslot", sfx("aud_xx_zz_ancientaltar_amuletslot"),
       "obj_ancientaltar_use_guardiansamulet", "anm_ancientaltar_guardiansamulet", "", ""},
      {"touch_niche_door", sfx("aud_xx_zz_niche_door"), "obj_niche_use_enormouskey",
       "anm_niche_door", "", ""},
      {"touch_trap_spikes", sfx("aud_xx_zz_trap_spikes"), kCrossbowPlace, kTrapAnim, "", ""},
  };
  return d;
}

}  // namespace qv::level3::sanctuary
