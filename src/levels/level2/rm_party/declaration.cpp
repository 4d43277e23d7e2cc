// The party room as data: the hint records and handler parts of its events, the zone ends that
// the replay and the live handlers share, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_party/rm_party.h"
#include "levels/level2/rm_party/servicedoor.h"
#include "levels/level2/rm_party/stageplatform.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/map.h"
#include "shared/calls/subroom.h"

namespace qv::level2::party {

namespace {

using namespace kit;

constexpr const char* kStage = kStageplatform;
constexpr const char* kStageGate = kStageplatformGate;
constexpr const char* kDoor = kServicedoor;
constexpr const char* kDoorGate = kServicedoorGate;

// The close-up item's star lights once the last of the four parts is in the bar.
Op starWhenComplete(const char* stem, const char* closeUp) {
  const std::string s = stem;
  const std::string item = closeUp;
  return bespoke([s, item](Context& ctx) {
    if (calls::cmn::checkMultiObject(ctx, s, 4)) runOps(ctx, {starLight(item)});
  });
}

// The picture keeps the tilt it shows in the zone while it flies, away from its parents.
Hook upright(const std::string& picture) {
  return [picture](Context& ctx) {
    if (ctx.pf.scene.exists(picture))
      ctx.pf.scene.set(picture, rt::Table{{prop::angle, ctx.pf.scene.angleIn(picture, "")}});
  };
}

constexpr Zone kZBar{.stem = "patybar", .zone = kBar, .gate = kBarGate};
constexpr Zone kZCloakroom{.stem = "cloakroom", .zone = kCloakroom, .gate = kCloakroomGate};
constexpr Zone kZDoor{.stem = "servicedoor", .zone = kDoor, .gate = kDoorGate};
constexpr Zone kZStage{.stem = "stageplatform", .zone = kStage, .gate = kStageGate};
// Things lying in the party room itself.
constexpr Zone kZParty{.stem = "party"};

std::vector<EventDecl> pickUps() {
  return {
      take(kZBar, "wineglass",
           {.picture = "obj_patybar_wineglass",
            .end = {del(kZBar.group("wineglass")), del("spr_party_partbar_glass_2"),
                    when(ifDone({"win_snacks"}), del(kBarGate))}}),
      take(kZBar, "cake", {.end = {del(kZBar.group("cake")), del("spr_party_partbar_cake")}}),
      take(kZBar, "spatula", {.clears = true, .end = {del("spr_party_partbar_spatula")}}),
      // The record names the folded note that holds the badge; the open note's badge flies.
      take(kZCloakroom, "backstagebadge",
           {.picture = kNote1Small,
            .from = kBadge,
            .end = {del(kZCloakroom.group("backstagebadge")),
                    del(kZCloakroom.picture("backstagebadge_sh")),
                    del("spr_cloakroom_badge_small_sh"), del("spr_cloakroom_badge_small"),
                    del("spr_party_cloakroom_badge")}}),
      take(kZCloakroom, "elementalfigurine1",
           {.item = "inv_elementalfigurine",
            .into = Into::Parts,
            .parts = 4,
            .inv = {starWhenComplete("elementalfigurine", "inv_boxwithsecret")},
            .end = {del(kZCloakroom.group("elementalfigurine1")),
                    del("spr_party_cloakroom_figurine")}}),
      take(kZCloakroom, "flashdrive",
           {.end = {del(kZCloakroom.group("flashdrive")), del("spr_party_cloakroom_usb")}}),
      take(kZCloakroom, "neonstick2",
           {.end = {attach("obj_cloakroom_neonstick2_light", "anm_cloakroom_handbag"),
                    del(kZCloakroom.group("neonstick2")), del("spr_party_cloakroom_neonstick")}}),
      take(kZCloakroom, "sharkeye",
           {.end = {del(kZCloakroom.group("sharkeye")), del("spr_party_cloakroom_sharkeye")}}),
      take(kZCloakroom, "planepart3",
           {.item = "inv_planepart",
            .into = Into::Parts,
            .parts = 4,
            .inv = {starWhenComplete("planepart", "inv_brokenplane"), mapTasksDown(kRoom)},
            .clears = true,
            .end = {del("spr_party_cloakroom_planepart")}}),
      take(kZCloakroom, "donkeystatuette",
           {.inv = {mapTasksDown(kRoom)},
            .clears = true,
            .end = {del("spr_party_cloakroom_donkey")}}),
      take(kZDoor, "treeamulet", {.clears = true, .end = {del("spr_party_servicedoor_tree")}}),
      take(kZStage, "makeupbrush", {.clears = true, .end = {del("spr_party_stage_brush")}}),
      // A close-up item: opened from the bar, never dragged.
      take(kZStage, "boxwithsecret", {.into = Into::CloseUp, .clears = true}),
      take(kZStage, "elementalfigurine2",
           {.item = "inv_elementalfigurine",
            .into = Into::Parts,
            .parts = 4,
            .inv = {starWhenComplete("elementalfigurine", "inv_boxwithsecret")},
            .clears = true,
            .end = {del("spr_party_stage_figurine")}}),
      // The battery goes into the broken plane's close-up: its star lights at once.
      take(kZStage, "battery",
           {.inv = {mapTasksDown(kRoom), starLight("inv_brokenplane")},
            .end = {del(kZStage.group("battery")), del("spr_party_stage_battery")}}),
  };
}

// The open case, the end state of whichever stick goes in second. The room view's copy of the
// first stick stood on the closed box and goes with it, so that the room looks the same whichever
// stick went in first, which the saved game does not keep.
std::vector<Op> openCase() {
  return {del("anm_stageplatform_neonstick1"),
          del("anm_stageplatform_neonstick2"),
          del("spr_party_stage_box_closed"),
          set("spr_party_stage_stick_1", {{prop::opacity, 0}}),
          set("spr_party_stage_stick_2", {{prop::opacity, 0}}),
          set("anm_stageplatform_case", {{prop::input, true}}),
          frameEnd("anm_stageplatform_case", "func_casecap_open"),
          show("spr_party_stage_box_open")};
}

std::vector<Op> stickEnd(int n) {
  const std::string other = "use_neonstick" + std::to_string(3 - n);
  const std::string own = std::to_string(n);
  std::vector<Op> ops;
  for (auto& op : openCase()) ops.push_back(when(ifDone({other}), std::move(op)));
  ops.push_back(when(ifNotDone({other}), frameEnd("anm_stageplatform_neonstick" + own)));
  ops.push_back(when(ifNotDone({other}), show("spr_party_stage_stick_" + own)));
  return ops;
}

std::vector<EventDecl> uses() {
  const Cond glassTaken = ifDone({"get_wineglass"});
  std::vector<EventDecl> out = {
      use(kZBar, "barkey",
          {.end = {input("anm_patybar_fridge"), frameEnd("anm_patybar_fridge", "func_door_open"),
                   show("spr_party_partbar_fridge_open")}}),
      // The bar's gate gives way to the snack scene's; it comes back with that scene's win
      // while the wine glass is still there.
      use(kZBar, "dessertknife",
          {.end = {when(glassTaken, del(kBarGate)),
                   when(ifNotDone({"get_wineglass"}),
                        set(kBarGate,
                            {{prop::active, false}, {prop::input, false}, {prop::opacity, 0}})),
                   set(kSnacksGate,
                       {{prop::active, true}, {prop::input, true}, {prop::opacity, 1}}),
                   frameEnd("anm_patybar_boxes", "func_boxes_open"),
                   show("spr_party_partbar_sweets")}}),
      use(kZCloakroom, "treeamulet",
          {.end = {set("anm_cloakroom_handbag",
                       {{prop::frame, 0}, {prop::sequence, "func_xx_cosmetic_bag"}}),
                   showWithInput("obj_cloakroom_use_tiepin"),
                   showWithInput("obj_cloakroom_clk_readnote2"),
                   show("spr_party_cloakroom_bag_open")}}),
      use(kZCloakroom, "tiepin",
          {.end = {frameEnd("anm_cloakroom_handbag", "func_pin_use"),
                   input("obj_cloakroom_neonstick2"), input("obj_cloakroom_sharkeye")}}),
      use(kZCloakroom, "intricatehandle",
          {.end = {del("spr_party_cloakroom_door_closed"), input("anm_cloakroom_door"),
                   frameEnd("anm_cloakroom_door", "func_doorhandle_use"),
                   show("spr_party_cloakroom_door_open")}}),
      use(kZDoor, "cake",
          {.end = {input("obj_servicedoor_use_makeupbrush"),
                   set("anm_servicedoor_cake", {{prop::sequence, "func_cake1"}})}}),
      use(kZDoor, "lvl2accesscard",
          {.end = {frameEnd("anm_servicedoor_use_card"), input("obj_servicedoor_use_cake"),
                   show("obj_servicedoor_game_code_back")}}),
      use(kZDoor, "makeupbrush",
          {.end = {frameEnd("anm_servicedoor_cake", "func_cake_use"),
                   input("obj_servicedoor_game")}}),
      use(kZStage, "backstagebadge",
          {.end = {showWithInput("obj_stageplatform_use_flashdrive"),
                   frameEnd("anm_stageplatform_panel", "func_badge_use"),
                   show("spr_party_stage_badge")}}),
      use(kZStage, "flashdrive",
          {.end = {frameEnd("anm_stageplatform_flashdrive"),
                   showWithInput("obj_stageplatform_minigame"),
                   input("obj_stageplatform_layer1", false),
                   set("spr_stageplatform_screen", {{prop::opacity, 0.7}}),
                   show("spr_party_stage_usb")}}),
      use(kZStage, "neonstick2", {.end = stickEnd(2)}),
      use(kZStage, "neonstick1", {.end = stickEnd(1)}),
  };
  // The guard at the door, in the room itself: its end part has a name of its own.
  EventDecl inv = use(kZParty, "invitations", {.inv = {miniature(kRoom, 2)}});
  inv.parts.back() =
      PartDecl{.kind = PartKind::End1,
               .ops = {del(kGuard), input("obj_party_guard_bbt"), input("obj_party_zediza_bbt"),
                       set(kBack, {{prop::scaleX, 1}, {prop::scaleY, 1}}), activate(kBarGate),
                       input(kBarGate), activate(kDoorGate), input(kDoorGate), activate(kStageGate),
                       input(kStageGate), activate(kCloakroomGate), input(kCloakroomGate)},
               .joined = true};
  out.push_back(std::move(inv));
  return out;
}

std::vector<EventDecl> clicksAndStory() {
  EventDecl opnParty{.name = "opn_party", .family = Family::Plain};
  opnParty.parts = {
      PartDecl{.kind = PartKind::Only,
               .place = kInstant,
               .ops = {mapOpen(kRoom),
                       bespoke([](Context& ctx) { calls::map::blockRoom(ctx, "rm_subway2"); }),
                       globalTask(13)}},
      PartDecl{.kind = PartKind::Loc,
               .place = kRoom,
               .ops = {del("vid_party_security_lipsync"), show("anm_party_security_head")}}};
  EventDecl afterPlatform{.name = "opn_partyafterplatform", .family = Family::Plain};
  afterPlatform.parts = {
      PartDecl{.kind = PartKind::Mb, .ops = {miniature(kRoom, 3)}},
      PartDecl{.kind = PartKind::Only,
               .place = kRoom,
               .ops = {del("anm_party_people1"), del(kCrowdWalker), del("anm_party_people4"),
                       del("obj_party_guard_bbt"), show("anm_party_people_stage"),
                       showWithInput(kLoungeGate), input("obj_party_people_at_stage_bbt"),
                       gateGlow("grm_party_lounge_focus")}}};
  return {
      click("clk_emptyoutchampagne", "obj_patybar_clk_emptyoutchampagne", kBar, kBarGate,
            {del("obj_patybar_clk_emptyoutchampagne")},
            {del("spr_party_partbar_glass_1"), input("obj_patybar_wineglass"),
             frameEnd("anm_patybar_glass"), activate("gfx_patybar_wineglass"),
             show("spr_party_partbar_glass_2")}),
      click("clk_readnote1", "obj_cloakroom_clk_readnote1", kCloakroom, kCloakroomGate,
            {del("obj_cloakroom_clk_readnote1")}, {input(kNote1Small)}),
      click("clk_readnote2", "obj_cloakroom_clk_readnote2", kCloakroom, kCloakroomGate,
            {del("obj_cloakroom_clk_readnote2")},
            {del("spr_party_cloakroom_note_1"), del("spr_cloakroom_note2_1_small"),
             input("anm_cloakroom_handbag"), showWithInput("spr_cloakroom_note2_2_small"),
             show("spr_party_cloakroom_note_2")}),
      opnParty,
      afterPlatform,
  };
}

// A use's own animation played on from the frame and sequence it stands at.
Step playOn(std::string object) {
  return [object](Context& ctx, std::function<void()> next) {
    auto& scene = ctx.pf.scene;
    if (!scene.exists(object)) return next();
    const std::string seq = scene.getProp(object, prop::sequence).toString();
    if (!ctx.pf.anim.playSequence(object, seq, rt::trigger("rm_party.play_on", next))) next();
  };
}

// After a stick's own animation: with the other stick in, the case opens.
Step caseStep(int n) {
  const std::string other = "use_neonstick" + std::to_string(3 - n);
  return branch(
      ifDone({other}),
      {sound(sfx("aud_zz_stageplatform_open_box")), run([](Context& c) {
         for (const char* s : {"anm_stageplatform_neonstick1", "anm_stageplatform_neonstick2"})
           c.pf.scene.set(s, rt::Table{{prop::opacity, 0}});
       }),
       play("anm_stageplatform_case", "func_casecap_open")});
}

std::vector<UseRow> useRows() {
  auto row = [](const char* event, const char* zone, const char* gateName,
                std::vector<Step> animation, Cond needs = {}, bool freeZone = false) {
    const std::string spot = std::string("obj_") + (zone + 3) + "_use_" + (event + 4);
    return UseRow{.event = event,
                  .item = std::string("inv_") + (event + 4),
                  .targets = {gate(gateName, zone, freeZone), place(spot, std::move(needs))},
                  .animation = std::move(animation)};
  };
  std::vector<UseRow> rows = {
      row("use_barkey", kBar, kBarGate, {play("anm_patybar_fridge", "func_door_open")}),
      row("use_dessertknife", kBar, kBarGate, {play("anm_patybar_boxes", "func_boxes_open")}),
      row("use_treeamulet", kCloakroom, kCloakroomGate,
          {play("anm_cloakroom_handbag", "func_amulet_use")}, {}, true),
      row("use_tiepin", kCloakroom, kCloakroomGate, {play("anm_cloakroom_handbag", "func_pin_use")},
          ifDone({"use_treeamulet"}), true),
      row("use_intricatehandle", kCloakroom, kCloakroomGate,
          {play("anm_cloakroom_door", "func_doorhandle_use")}, {}, true),
      row("use_cake", kDoor, kDoorGate, {playOn("anm_servicedoor_cake")},
          ifDone({"use_lvl2accesscard"})),
      row("use_lvl2accesscard", kDoor, kDoorGate,
          {playOn("anm_servicedoor_use_card"), fade("obj_servicedoor_game_code_back", 0, 1, 0.3)}),
      row("use_makeupbrush", kDoor, kDoorGate, {play("anm_servicedoor_cake", "func_cake_use")},
          ifDone({"use_cake"})),
      row("use_backstagebadge", kStage, kStageGate,
          {play("anm_stageplatform_panel", "func_badge_use")}),
      row("use_flashdrive", kStage, kStageGate,
          {alongside(run([](Context& c) { playFree(c, "anm_stageplatform_flashdrive"); })),
           track("spr_stageplatform_screen", prop::opacity,
                 {{0, 0, {0}}, {0.8, 0, {0}}, {0.9, 0, {0.7}}, {1.4, 0, {0.7}}}),
           fade("obj_stageplatform_minigame", 0, 1, 0.5)},
          ifDone({"use_backstagebadge"})),
      row("use_neonstick2", kStage, kStageGate,
          {playOn("anm_stageplatform_neonstick2"), caseStep(2)}),
      row("use_neonstick1", kStage, kStageGate,
          {playOn("anm_stageplatform_neonstick1"), caseStep(1)}),
      // The module's own walk-in; its row gives the checker the guard as its place.
      UseRow{.event = "use_invitations",
             .item = "inv_invitations",
             .targets = {place(kInvitationsPlace)}},
  };
  for (auto& r : rows) {
    if (r.event == "use_neonstick1" || r.event == "use_neonstick2")
      r.sound = sfx("aud_use_neonstick");
    if (r.event == "use_dessertknife") r.last = [](Context& ctx) { closeIfIn(ctx, kBar); };
    if (r.event == "use_makeupbrush")
      r.last = [](Context& ctx) { calls::cmn::miniGameShow(ctx, "servicedoor"); };
  }
  return rows;
}

std::vector<TouchRow> touches() {
  return {
      touch(sfx, "patybar", "fridge", "obj_patybar_use_barkey", "anm_patybar_fridge"),
      touch(sfx, "patybar", "boxes", "obj_patybar_use_dessertknife", "anm_patybar_boxes"),
      touch(sfx, "stageplatform", "case", "obj_stageplatform_use_neonstick",
            "anm_stageplatform_case"),
      touch(sfx, "stageplatform", "panel", "obj_stageplatform_use_backstagebadge",
            "anm_stageplatform_panel"),
      touch(sfx, "cloakroom", "handbag", "obj_cloakroom_use_treeamulet", "anm_cloakroom_handbag"),
      // After the tree amulet the handbag's animation shows the cosmetic bag.
      touch(sfx, "cloakroom", "cosmeticbag", "obj_cloakroom_use_tiepin", "anm_cloakroom_handbag"),
      touch(sfx, "cloakroom", "door", "obj_cloakroom_use_intricatehandle", "anm_cloakroom_door"),
      touchAt(sfx, "touch_security", "aud_xx_rm_party_security", kInvitationsPlace, kGuard,
              "func_security_big_stop", "func_security_big_01"),
  };
}

}  // namespace

void closeIfIn(Context& ctx, const char* zone) {
  if (calls::subroom::current(ctx) == rt::Value(zone)) calls::common::closeSubRoom(ctx);
}

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, pickUps());
  append(d.events, uses());
  append(d.events, clicksAndStory());
  d.zoneEnds = {
      // The box with a secret lies on the platform from the start and is needed in the gallery
      // hall: the zone stays open until it is taken too.
      {.zone = kStage,
       .gate = kStageGate,
       .events = {"get_makeupbrush", "get_elementalfigurine2", "get_battery", "get_boxwithsecret"}},
      // The first figurine and the shark eye may still lie in the cloakroom after the plane part
      // and the donkey; the gate is parked, as the cloakroom's frame stays in the room.
      {.zone = kCloakroom,
       .gate = kCloakroomGate,
       .events = {"get_planepart3", "get_donkeystatuette", "get_elementalfigurine1",
                  "get_sharkeye"},
       .gateEnd = {set(kCloakroomGate, {{prop::active, false}, {prop::opacity, 0}})}},
  };
  for (const auto& e : d.events)
    if (e.family == Family::Take) d.takes.push_back({.event = e.name});
  for (auto& t : d.takes) {
    if (t.event == "get_wineglass") {
      t.before = [](Context& ctx) {
        // The shadow stays in the zone while the glass flies.
        runOps(ctx, {attach("obj_patybar_wineglass_sh", "anm_patybar_glass")});
      };
      t.after = [](Context& ctx) {
        if (done(ctx, "win_snacks")) closeIfIn(ctx, kBar);
      };
    }
    if (t.event == "get_backstagebadge")
      t.before = [](Context& ctx) { calls::common_impl::setHintKeepsNote(ctx, false); };
    if (t.event == "get_flashdrive") t.before = upright("spr_cloakroom_flashdrive");
    if (t.event == "get_neonstick2") t.before = upright("spr_cloakroom_neonstick2");
  }
  d.uses = useRows();
  d.clicks = {
      {.event = "clk_emptyoutchampagne",
       .sound = sfx("aud_clk_emptyoutchampagne"),
       .animation = {playOn("anm_patybar_glass")}},
      // The two notes are the module's own handlers; their rows give the checker their places.
      {.event = "clk_readnote1"},
      {.event = "clk_readnote2"},
  };
  d.touches = touches();
  return d;
}

}  // namespace qv::level2::party
