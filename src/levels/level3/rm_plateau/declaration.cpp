// The plateau as data: the hint records and handler parts of its takes, uses and the plate's
// click, the gate of Zediza's things going with the last of the two pick-ups the story needs, the
// debris pair opening the minigame, the story steps of its entries, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_plateau/rm_plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/map.h"

namespace qv::level3::plateau {

namespace {

using namespace kit;

constexpr const char* kDesert = "rm_desert";
constexpr const char* kScrollPlace = "obj_plateau_use_ancientscroll";

constexpr Zone kZDebris{.stem = "debris", .zone = kDebris, .gate = kDebrisGate, .room = "plateau"};
constexpr Zone kZZedizasstuff{
    .stem = "zedizasstuff", .zone = kStuff, .gate = kStuffGate, .room = "plateau"};

// The bell's and the globe's pictures fly into the bar; their click areas go with the take, so
// that nothing is taken twice.
std::vector<EventDecl> takes() {
  std::vector<std::string> bells;
  for (int n = 1; n <= 4; ++n) bells.push_back("get_jinglebell" + std::to_string(n));
  EventDecl activated{.name = "get_lvl3activatedglobe", .family = Family::Take};
  activated.parts = {
      part(PartKind::Inv,
           {invRemove("inv_lvl3deactivatedglobe"), invAdd("inv_lvl3activatedglobe", ""),
            globalTask(24), miniature(kRoom, 3)},
           "", true),
      part(PartKind::End,
           {del(kDialog2), del("obj_plateau_characters_1"),
            showWithInput("obj_plateau_characters_2"), show("obj_plateau_cracks")},
           "", true),
      part(PartKind::Preloc, {show("obj_desert_cracks")}, kDesert, true),
  };
  EventDecl bagcode = take("get_bagcode", "spr_plateau_bagcode", "", "",
                           {invAdd("inv_bagcode", "spr_plateau_bagcode")}, {del(kDialog1)});
  for (auto& p : bagcode.parts) p.joined = true;
  bagcode.parts.insert(bagcode.parts.begin() + 1,
                       part(PartKind::Mid, {del("gfx_plateau_bagcode")}, "", true));
  return {
      take("get_mayasymbol2", "obj_zedizasstuff_mayasymbol2", kStuff, kStuffGate,
           {invAdd("inv_mayasymbol2", "obj_zedizasstuff_mayasymbol2")},
           {del("gfx_zedizasstuff_mayasymbol2"), frameEnd("anm_zedizasstuff_mayasymbol2"),
            del(kZZedizasstuff.roomPicture("mayasymbol2"))}),
      take("get_jinglebell2", "spr_zedizasstuff_jinglebell2", kStuff, kStuffGate,
           {invAddMulti("jinglebell", 4, "spr_zedizasstuff_jinglebell2"),
            when(ifDone(bells), starLight("inv_unusualstaff"))},
           {del("gfx_zedizasstuff_jinglebell2"), del(kZZedizasstuff.roomPicture("jinglebell2")),
            del("obj_zedizasstuff_jinglebell2")}),
      take("get_lvl3deactivatedglobe", "spr_zedizasstuff_lvl3deactivatedglobe", kStuff, kStuffGate,
           {invAdd("inv_lvl3deactivatedglobe", "spr_zedizasstuff_lvl3deactivatedglobe")},
           {del("gfx_zedizasstuff_lvl3deactivatedglobe"),
            del(kZZedizasstuff.roomPicture("deactivatedglobe")),
            del("obj_zedizasstuff_lvl3deactivatedglobe")}),
      take("get_snakescales", "spr_debris_snakescales", kDebris, kDebrisGate,
           {invAdd("inv_snakescales", "spr_debris_snakescales")},
           {del("gfx_debris_snakescales"), del("spr_debris_snakescales_sh")}),
      std::move(activated),
      std::move(bagcode),
  };
}

// The scene the first conversation leaves: the characters in their second pose, the paper with
// the bag code in Rick's hand, ready to take.
std::vector<Op> afterFirstDialogue() {
  return {attach(kDialog1, kRoom),
          attach("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_head",
                 "obj_plateau_dialog_zedizaandridezov1_zedizaandridezov_head_2"),
          attach("spr_plateau_bagcode", "obj_plateau_bagcode_2"),
          attach("spr_plateau_bagcode_sh", "obj_plateau_bagcode_sh_2"),
          del("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_body"),
          // The conversation deletes its lip-sync as it plays; a rebuilt scene has none either.
          del("vid_plateau_dialog_zedizaandridezov1_lipsync1"), show(kDialog1),
          showWithInput("spr_plateau_bagcode"),
          set("anm_plateau_dialog_zedizaandridezov1_zedizaandridezov_body_2",
              {{prop::opacity, 1}, {prop::frame, 0}, {prop::input, true}})};
}

std::vector<EventDecl> uses() {
  auto useOf = [](const std::string& stem, const std::string& place, const char* zone,
                  const char* gate, std::vector<Op> end) {
    return use("use_" + stem, "inv_" + stem, place, zone, gate, {invRemove("inv_" + stem)},
               {del(place)}, std::move(end));
  };
  EventDecl scroll = useOf("ancientscroll", kScrollPlace, "", "", afterFirstDialogue());
  return {
      useOf("bagcode", "obj_zedizasstuff_use_bagcode", kStuff, kStuffGate,
            {frameEnd("anm_zedizasstuff_bagcode"), input("anm_zedizasstuff_zedizasbag"),
             show(kZZedizasstuff.roomPicture("bagcode"))}),
      // Each debris use leaves its animations as they end; the second also opens the minigame
      // (the pair below), after which the zone is never seen again.
      useOf(
          "magicpaint", "obj_debris_use_magicpaint", kDebris, kDebrisGate,
          {show(kZDebris.roomPicture("symbols")), frameEnd("anm_debris_symbols", "func_paint_use"),
           frameEnd("anm_debris_brush"), show("anm_debris_symbols_p_dust")}),
      useOf("lvl3activatedglobe", "obj_debris_use_lvl3activatedglobe", kDebris, kDebrisGate,
            {show(kZDebris.roomPicture("activatedglobe")), show(kZDebris.roomPicture("light")),
             frameEnd("anm_debris_sphere", "func_sphere_use")}),
      std::move(scroll),
  };
}

std::vector<EventDecl> clicks() {
  const std::string place = "obj_zedizasstuff_clk_moveawayplate";
  return {click(
      "clk_moveawayplate", place, kStuff, kStuffGate, {del(place)},
      {set("spr_zedizasstuff_zedizasbag_plate", {{prop::x, -70}, {prop::y, 40}}),
       input("obj_zedizasstuff_jinglebell2"), input("obj_zedizasstuff_lvl3deactivatedglobe")})};
}

std::vector<EventDecl> story() {
  EventDecl opened = plain("opn_plateau",
                           {bespoke([](Context& ctx) { calls::map::blockRoom(ctx, kDesert); }),
                            mapOpen(kRoom), miniature(kDesert, 2)},
                           kInstant);
  opened.parts.push_back(part(PartKind::Preloc, {del("obj_desert_ridezov")}, kDesert));
  EventDecl afterTrap =
      plain("opn_plateauafterho",
            {set(kStuffGate, {{prop::active, true}, {prop::opacity, 1}, {prop::input, true}}),
             set(kDebrisGate, {{prop::active, true}, {prop::opacity, 1}, {prop::input, true}}),
             showWithInput(kScrollPlace),
             set("obj_plateau_back", {{prop::scaleX, 1}, {prop::scaleY, 1}, {prop::y, 520}}),
             show("obj_plateau_characters_1")});
  afterTrap.parts.push_back(part(PartKind::Tsk, {globalTask(23)}));
  return {std::move(opened), std::move(afterTrap)};
}

// The second of the two debris uses leaves the zone for the minigame.
UseRow debrisRow(const std::string& stem, const char* other, std::vector<Step> animation) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {gate(kDebrisGate, kDebris), place("obj_debris_use_" + stem)},
                .animation = std::move(animation),
                .last = [other](Context& ctx) {
                  if (!done(ctx, other)) return;
                  calls::common::closeSubRoom(ctx);
                  calls::cmn::gotoRoom(ctx, "mg_deactivation");
                }};
}

}  // namespace

std::string lockButton(int n) {
  return "spr_zedizasstuff_zedizasbag_button_" + std::to_string(n);
}

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  append(d.events, story());

  // The globe needs only the scroll, the code, the lock and the plate, while the waggon's case
  // still needs the second symbol: the gate stays until both are taken.
  d.zoneEnds = {{.zone = kStuff,
                 .gate = kStuffGate,
                 .events = {"get_mayasymbol2", "get_lvl3deactivatedglobe"}}};
  // The second of the debris uses opens the way into the minigame.
  d.pairs = {
      {.first = "use_magicpaint",
       .second = "use_lvl3activatedglobe",
       .ops = {del(kDebrisGate),
               set(kGameGate, {{prop::input, true}, {prop::opacity, 1}, {prop::active, true}})}}};

  // The symbol, the globe and the code have handlers of their own (the room's); their rows are
  // what the player and the checks read.
  for (const char* e : {"get_mayasymbol2", "get_jinglebell2", "get_lvl3deactivatedglobe",
                        "get_snakescales", "get_bagcode"})
    d.takes.push_back({.event = e});

  d.uses = {
      {.event = "use_bagcode",
       .item = "inv_bagcode",
       .targets = {gate(kStuffGate, kStuff), place("obj_zedizasstuff_use_bagcode")},
       .animation = {play("anm_zedizasstuff_bagcode")}},
      debrisRow(
          "magicpaint", "use_lvl3activatedglobe",
          {alongside(play("anm_debris_brush")), play("anm_debris_symbols", "func_paint_use")}),
      debrisRow("lvl3activatedglobe", "use_magicpaint",
                {play("anm_debris_sphere", "func_sphere_use")}),
      {.event = "use_ancientscroll", .item = "inv_ancientscroll", .targets = {place(kScrollPlace)}},
  };

  d.clicks = {{.event = "clk_moveawayplate",
               .sound = sfx("aud_zz_zedizasstuff_move_tablet"),
               .animation = {track("spr_zedizasstuff_zedizasbag_plate", "position",
                                   {{0, 0, {0, 0}}, {0.5, 0, {-70, 40}}})}}};

  d.touches = {
      touch(sfx, "zedizasstuff", "bag", "obj_zedizasstuff_use_bagcode",
            "anm_zedizasstuff_zedizasbag"),
      touch(sfx, "debris", "sphereplace", "obj_debris_use_lvl3activatedglobe", "anm_debris_sphere"),
      touch(sfx, "debris", "symbols", "obj_debris_use_magicpaint", "anm_debris_symbols"),
  };
  return d;
}

kit::RoomDecl lockWinDecl() {
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kLockWin});
  EventDecl e{.name = kLockWin, .family = Family::Plain};
  e.record = HintRecord{
      .type = "click", .usePlace = lockButton(kLockOrder[0]), .zz = kStuff, .zzGate = kStuffGate};
  std::vector<Op> ops = {when(won, del("spr_plateau_zedizasstuff_bag_1"))};
  for (int n = 1; n <= kLockButtons; ++n) ops.push_back(when(won, del(lockButton(n))));
  ops.push_back(when(won, frameEnd("anm_zedizasstuff_zedizasbag", "func_bag_open")));
  ops.push_back(when(won, input("obj_zedizasstuff_clk_moveawayplate")));
  ops.push_back(when(won, show("obj_plateau_zedizasstuff_bag_2")));
  e.parts = {PartDecl{.kind = PartKind::Only, .ops = std::move(ops)}};
  d.events = {e};
  return d;
}

}  // namespace qv::level3::plateau
