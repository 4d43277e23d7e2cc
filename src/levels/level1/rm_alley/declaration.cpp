// The alley as data: the hint records and handler parts of its events, the zone ends, the casket
// and the awl that the replay and the live handlers share, and the regular handler rows.
#include "levels/level1/rm_alley/rm_alley.h"

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_alley.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/map.h"

namespace qv::level1::alley {

namespace {

using namespace kit;

// The close-up item's marker glows once the last of its parts is in the bar.
Op markWhenComplete(const char* stem, int count, const char* closeUp) {
  const std::string s = stem;
  const std::string marker = std::string(closeUp) + "_star_light";
  return bespoke([s, count, marker](Context& ctx) {
    if (calls::cmn::checkMultiObject(ctx, s, count) && ctx.pf.scene.exists(marker))
      ctx.pf.scene.set(marker, rt::Table{{prop::opacity, 1}});
  });
}

constexpr Zone vanZone{.stem = "van", .zone = kVan, .gate = kVanGate, .room = "alley"};
constexpr Zone barsZone{.stem = "bars", .zone = kBars, .gate = kBarsGate, .room = "alley"};
constexpr Zone sandZone{.stem = "sand", .zone = kSand, .gate = kSandGate, .room = "alley"};

std::vector<EventDecl> van() {
  return {
      take(vanZone, "africanmask",
           {.clears = true, .end = {del(vanZone.roomPicture("africanmask"))}}),
      // The part itself is added by the multi-part rule below.
      take(vanZone, "fang1",
           {.into = Into::Nothing, .clears = true, .end = {del(vanZone.roomPicture("fang1"))}}),
      take(vanZone, "fuel", {.clears = true, .end = {del(vanZone.roomPicture("fuel"))}}),
  };
}

std::vector<EventDecl> bars() {
  return {
      take(barsZone, "redbutton", {.clears = true}),
      take(barsZone, "chain",
           {.into = Into::CloseUp, .clears = true, .end = {del(barsZone.roomPicture("chain"))}}),
      take(barsZone, "ignitionkeys", {.clears = true, .end = {del("spr_alley_bars_key")}}),
  };
}

std::vector<EventDecl> sand() {
  return {
      take(sandZone, "zedizasbracelet", {.clears = true, .end = {del("spr_alley_sand_bracelet")}}),
      take(sandZone, "middlefinger",
           {.event = "get_handfinger2",
            .into = Into::Nothing,
            .clears = true,
            .end = {del(sandZone.roomPicture("middlefinger"))}}),
      take(sandZone, "fang3",
           {.into = Into::Nothing, .clears = true, .end = {del(sandZone.roomPicture("fang3"))}}),
      take(sandZone, "strangesand",
           {.inv = {mapTasksDown(kRoom)},
            .clears = true,
            .end = {del(sandZone.roomPicture("strangesand"))}}),
      take(sandZone, "dollar",
           {.inv = {mapTasksDown(kRoom)},
            .clears = true,
            .end = {del(sandZone.roomPicture("dollar"))}}),
  };
}

// Zediza holds the address out; taking it ends her part here, and she waits in the car park.
EventDecl galleryAddress() {
  EventDecl e{.name = "get_galleryaddress",
              .family = Family::Take,
              .record = HintRecord{.type = "get", .getObj = "spr_alley_galleryaddress"}};
  e.parts = {
      part(PartKind::Inv,
           {invAdd("inv_galleryaddress", "spr_alley_galleryaddress"), miniature(kRoom, 3)}, "",
           true),
      part(PartKind::Mid, {del("gfx_alley_galleryaddress"), del("anm_alley_zediza")}, "", true),
      part(PartKind::End, {del(kDialog)}, "", true),
      part(PartKind::End2, {show("anm_parkinglot_zediza")}, "rm_parkinglot", true),
  };
  return e;
}

// One slot of the casket filled; with the other filled too the casket opens for good.
EventDecl casketSlot(const char* thing, const char* other, const char* slot) {
  // The slot's animation is left at its end and hidden again.
  return use(sandZone, thing,
             {.end = {del(std::string("obj_sand_") + thing), frameEnd("anm_sand_box_use", slot),
                      hide("anm_sand_box_use"),
                      when(ifNotDone({other}), show(sandZone.roomPicture(thing)))}});
}

std::vector<EventDecl> uses() {
  return {
      // The awl leaves with its second use (see `usedTwice`).
      use(vanZone, "awl",
          {.event = "use_awl2",
           .end = {del("spr_alley_van_doors_closed"), del("spr_alley_van_wire"),
                   frameEnd("anm_van_doors", "func_awl_use"), input("obj_van_insidevan"),
                   show("spr_alley_van_doors_open")},
           .keepsItem = true}),
      use(vanZone, "caramulet",
          {.end = {del("spr_alley_van_cupboarddoor_closed"), input("anm_van_safe"),
                   frameEnd("anm_van_safe", "func_car_use"),
                   show("spr_alley_van_cupboarddoor_open")}}),
      use(barsZone, "businesscard",
          {.event = "use_awl1",
           .item = "inv_awl",
           .end = {frameEnd("anm_bars_button", "func_card_use"), input("anm_bars_button")},
           .keepsItem = true}),
      use(barsZone, "deerstatuette",
          {.end = {del("spr_alley_bars_closed"), frameEnd("anm_bars_door", "func_door_open"),
                   frameEnd("anm_bars_use_deerstatuette"), input("obj_bars_behind"),
                   show("spr_alley_bars_open"), show("spr_alley_bars_deer")}}),
      casketSlot("scarab", "use_eyeofhorus", "func_slot02_use"),
      casketSlot("eyeofhorus", "use_scarab", "func_slot01_use"),
      use(sandZone, "handkerchief",
          {.end = {del("anm_sand_magic"), del("spr_alley_sand_sand_2"),
                   frameEnd("anm_sand_sand", "func_sand"), input("anm_sand_sand"),
                   show("spr_alley_sand_strangesand"), show("spr_alley_sand_dollar")}}),
      use(Zone{.stem = "alley"}, "artifactlist",
          {.inv = {globalTask(29)},
           .end = {attach("anm_alley_dialog_zediza1_head", "obj_alley_dialog_zediza1_head_2"),
                   attach("spr_alley_galleryaddress", "obj_alley_galleryaddress_2"),
                   del("anm_alley_dialog_zediza1_body"), show("anm_alley_dialog_zediza1_head"),
                   showWithInput("anm_alley_dialog_zediza1_body_2")}}),
  };
}

// The three zone gates answer clicks only from the end of the first conversation on.
std::vector<Op> gatesAlive() {
  std::vector<Op> ops = gateAnswers(vanZone);
  for (auto& op : gateAnswers(barsZone, ",nil,true")) ops.push_back(std::move(op));
  for (auto& op : gateAnswers(sandZone)) ops.push_back(std::move(op));
  return ops;
}

EventDecl firstTalk() {
  std::vector<Op> end = {del("vid_alley_dialog_zediza1_lipsync1"), attach(kDialog, kRoom),
                         showWithInput(kDialog), showWithInput("obj_alley_use_artifactlist"),
                         show("anm_alley_dialog_zediza1_head")};
  for (auto& op : gatesAlive()) end.push_back(std::move(op));
  return click("clk_alleyfirst", "obj_alley_clk_alleyfirst_2", "", "",
               {del("obj_alley_clk_alleyfirst"), del("obj_alley_clk_alleyfirst_2")},
               std::move(end));
}

EventDecl opening() {
  return plain("opn_alley",
               {bespoke([](Context& ctx) {
                  calls::map::blockRoom(ctx, "rm_parkinglot");
                  calls::map::blockRoom(ctx, "rm_arthursstudy");
                }),
                mapOpen(kRoom)},
               kInstant);
}

// The casket's slot animation; with the other slot filled the cap opens after it.
std::vector<Step> casketAnimation(const char* slot, const char* other) {
  return {
      run([](Context& ctx) {
        if (ctx.pf.scene.exists("anm_sand_box_use"))
          ctx.pf.scene.set("anm_sand_box_use", rt::Table{{prop::opacity, 1}});
      }),
      play("anm_sand_box_use", slot),
      branch(ifDone({other}), {run([](Context& ctx) {
                                 level1::playSfx(ctx, "aud_zz_sand_open_casket");
                                 for (const char* o : {"anm_sand_box_use", "obj_sand_eyeofhorus"})
                                   if (ctx.pf.scene.exists(o)) ctx.pf.scene.remove(o);
                               }),
                               play("anm_sand_box", "func_casketcap_open")})};
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, van());
  append(d.events, bars());
  append(d.events, sand());
  d.events.push_back(galleryAddress());
  append(d.events, uses());
  d.events.push_back(firstTalk());
  d.events.push_back(opening());

  // The part pictures first, then the marker, which counts the parts by their flags.
  for (auto& e : d.events) {
    if (e.name == "get_fang1" || e.name == "get_fang3") {
      e.parts[0].ops.push_back(invAddMulti("fang", 3, e.record->getObj));
      e.parts[0].ops.push_back(markWhenComplete("fang", 3, "inv_necklace"));
    } else if (e.name == "get_handfinger2") {
      e.parts[0].ops.push_back(invAddMulti("handfinger", 2, e.record->getObj));
      e.parts[0].ops.push_back(markWhenComplete("handfinger", 2, "inv_brokenarm"));
    }
  }
  d.usedTwice = {{.item = "inv_awl", .first = "use_awl1", .second = "use_awl2"}};
  d.zoneEnds = {
      // The African mask and the first fang count too, so neither is shut in the van when the
      // fuel happens to be taken before them: the casket in the study needs the mask.
      {.zone = kVan, .gate = kVanGate, .events = {"get_fuel", "get_africanmask", "get_fang1"}},
      {.zone = kBars,
       .gate = kBarsGate,
       .events = {"get_redbutton", "get_chain", "get_ignitionkeys"}},
      {.zone = kSand, .gate = kSandGate, .events = {"get_strangesand", "get_dollar"}},
  };
  d.pairs = {{.first = "use_scarab",
              .second = "use_eyeofhorus",
              .ops = {del("anm_sand_box_use"), del("spr_alley_sand_scarab"),
                      del("spr_alley_sand_eyeofhorus"), del("spr_alley_sand_casket_closed"),
                      input("anm_sand_box"), frameEnd("anm_sand_box", "func_casketcap_open"),
                      show("spr_alley_sand_casket_open")}}};

  for (const char* e : {"get_africanmask", "get_fang1", "get_fuel", "get_redbutton", "get_chain",
                        "get_ignitionkeys", "get_fang3", "get_dollar"})
    d.takes.push_back({.event = e});
  // The third fang lies on the finger: one take sound either way.
  d.takes.push_back({.event = "get_handfinger2",
                     .handler = "get_middlefinger",
                     .after =
                         [](Context& ctx) {
                           if (calls::cmn::isEventDone(ctx, "get_fang3"))
                             kit::playTakeSound(ctx);
                           else
                             calls::rm_alley::takeFang3(ctx);
                         },
                     .ownSound = true});
  d.takes.push_back({.event = "get_zedizasbracelet", .after = [](Context& ctx) {
                       calls::cmn::showBbt(ctx, "sand_after_get_bracelet");
                     }});
  // The angle it is drawn at, so that its flight starts as it lies.
  d.takes.push_back({.event = "get_strangesand", .before = [](Context& ctx) {
                       auto& s = ctx.pf.scene;
                       if (s.exists("spr_sand_strangesand"))
                         s.set("spr_sand_strangesand",
                               rt::Table{{"angle", s.angleIn("spr_sand_strangesand", "")}});
                     }});

  d.uses = {
      {.event = "use_awl2",
       .item = "inv_awl",
       .handler = "use_awl",
       .targets = {gate(kVanGate, kVan), place("obj_van_use_awl")},
       .sound = sfx("aud_use_awl"),
       .animation = {play("anm_van_doors", "func_awl_use")},
       // The fang lying in front of the doors flies off before they open.
       .first =
           [](Context& ctx) {
             if (!calls::cmn::isEventDone(ctx, "get_fang1")) calls::rm_alley::takeFang1(ctx);
           }},
      {.event = "use_caramulet",
       .item = "inv_caramulet",
       .targets = {gate(kVanGate, kVan), place("obj_van_use_caramulet")},
       .animation = {play("anm_van_safe", "func_car_use")}},
      {.event = "use_awl1",
       .item = "inv_awl",
       .handler = "use_awl",
       .targets = {gate(kBarsGate, kBars, true), place("obj_bars_use_businesscard")},
       .sound = sfx("aud_use_businesscard"),
       .animation = {play("anm_bars_button", "func_card_use")},
       // The panel opened hands the red button out.
       .last = [](Context& ctx) { calls::rm_alley::takeRedButton(ctx); }},
      {.event = "use_deerstatuette",
       .item = "inv_deerstatuette",
       .targets = {gate(kBarsGate, kBars, true), place("obj_bars_use_deerstatuette")},
       .animation = {run([](Context& ctx) {
                       // The statuette turns with the door; the door's end is the use's end.
                       auto& s = ctx.pf.scene;
                       if (s.exists("anm_bars_use_deerstatuette"))
                         ctx.pf.anim.playSequence(
                             "anm_bars_use_deerstatuette",
                             s.getProp("anm_bars_use_deerstatuette", prop::sequence).toString(),
                             rt::Value());
                     }),
                     play("anm_bars_door", "func_door_open")}},
      {.event = "use_scarab",
       .item = "inv_scarab",
       .targets = {gate(kSandGate, kSand), place("obj_sand_use_scarab")},
       .animation = casketAnimation("func_slot02_use", "use_eyeofhorus")},
      {.event = "use_eyeofhorus",
       .item = "inv_eyeofhorus",
       .targets = {gate(kSandGate, kSand), place("obj_sand_use_eyeofhorus")},
       .sound = sfx("aud_use_scarab"),
       .animation = casketAnimation("func_slot01_use", "use_scarab")},
      {.event = "use_handkerchief",
       .item = "inv_handkerchief",
       .targets = {gate(kSandGate, kSand), place("obj_sand_use_handkerchief")},
       .sound = sfx("aud_zz_sand_use_coth"),
       .animation = {run([](Context& ctx) {
                       // The cloth ends the sand's whirl and its sound.
                       calls::cmn::stopAllEnvBut(ctx, kEnv);
                       auto& s = ctx.pf.scene;
                       if (s.exists("anm_sand_magic"))
                         ctx.pf.anim.animate("anm_sand_magic", pf::Channel::Opacity,
                                             {{0, 0, {1}}, {0.3, 0, {1}}, {0.6, 0, {0}}}, false,
                                             rt::Value());
                     }),
                     play("anm_sand_sand", "func_sand")}},
  };
  d.touches = {
      touch(sfx, "van", "doors", "obj_van_use_awl", "anm_van_doors"),
      touch(sfx, "van", "safe", "obj_van_use_caramulet", "anm_van_safe"),
      touch(sfx, "bars", "door", "obj_bars_use_deerstatuette", "anm_bars_door"),
      touch(sfx, "bars", "button", "obj_bars_use_businesscard", "anm_bars_button"),
      touch(sfx, "sand", "casket", "obj_sand_use_scarab", "anm_sand_box"),
      // The hint changes once the tablet has told what the cloth is for.
      {.handler = "touch_sand",
       .sound = sfx("aud_xx_zz_sand"),
       .object = "anm_sand_sand",
       .textNow =
           [](Context& ctx) {
             return std::string(calls::cmn::isEventDone(ctx, "win_ancienttablet")
                                    ? "obj_sand_use_handkerchief2"
                                    : "obj_sand_use_handkerchief1");
           }},
  };
  return d;
}

}  // namespace qv::level1::alley
