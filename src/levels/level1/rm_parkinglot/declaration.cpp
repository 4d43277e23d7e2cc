// The car park as data: the hint records and handler parts of its events, the zone ends that the
// replay and the live handlers share, and the regular handler rows.
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"

namespace qv::level1::parkinglot {

namespace {

using namespace kit;

// The stems build the names used further down, and the zone and gate pair is what an event needs
// to point at its close-up. Only pipes and billboard carry a room, and they are the two whose
// roomPicture() is called in the steps below. The backdoor's and repairworks' pictures in the room
// are written out in full instead.
constexpr Zone backdoor{.stem = "backdoor", .zone = kBackdoor, .gate = kBackdoorGate};
constexpr Zone pipes{.stem = "pipes", .zone = kPipes, .gate = kPipesGate, .room = "parkinglot"};
constexpr Zone billboard{
    .stem = "billboard", .zone = kBillboard, .gate = kBillboardGate, .room = "parkinglot"};
constexpr Zone repairworks{.stem = "repairworks", .zone = kRepairworks, .gate = kRepairworksGate};
// The room itself stands in for a zone here, so there is no zone or gate. It serves the events
// whose place lies in the open room rather than in a close-up.
constexpr Zone lot{.stem = "parkinglot"};

// The pick-ups and uses form one chain, so an end step dropped in either list can block the room.
// The billboard's switch opens the repairworks box, which gives input to the wrench; the wrench at
// the pipes gives input to the place of the replica bowl; that bowl gives input to
// "obj_pipes_bowl", the picture taken as "bowlwithwater"; and the bowl with water goes to the
// backdoor.
std::vector<EventDecl> pickUps() {
  return {
      take(backdoor, "manpurse",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {attach("obj_parkinglot_backdoor_manpurse", "anm_parkinglot_sand")}}),
      take(pipes, "bowlwithwater",
           {.picture = "obj_pipes_bowl",
            .end = {del(pipes.group("bowlwithwater")), del(pipes.roomPicture("bowl"))}}),
      take(pipes, "amonogram",
           {.inv = {starLight("inv_manpurse")},
            .clears = true,
            .end = {del(pipes.roomPicture("amonogram"))}}),
      take(pipes, "amberrune", {.clears = true}),
      take(pipes, "mayamask", {.clears = true, .end = {del(pipes.roomPicture("mask_2"))}}),
      take(billboard, "replicabowl",
           {.end = {del(billboard.group("replicabowl")), del("spr_billboard_replicabowl_hand_bl"),
                    del(billboard.roomPicture("bowl"))}}),
      take(billboard, "nmonogram",
           {.inv = {starLight("inv_manpurse")}, .end = {del(billboard.group("nmonogram"))}}),
      take(billboard, "switch", {.end = {del(billboard.group("switch"))}}),
      take(
          billboard, "serialnumber",
          {.picture = "obj_billboard_serialnumber", .end = {del(billboard.group("serialnumber"))}}),
      take(billboard, "pigeonfeather",
           {.inv = {mapTasksDown(kRoom)}, .end = {del(billboard.group("pigeonfeather"))}}),
      take(repairworks, "electriccabledetector",
           {.clears = true, .end = {input("obj_parkinglot_use_electriccabledetector")}}),
      take(repairworks, "wrench", {.clears = true}),
      take(repairworks, "scissors", {.clears = true}),
  };
}

// The end steps don't play anything: they put the scene straight into the state that the matching
// animation in useRows() leaves. The sequence names must therefore agree in both places. For
// "use_switch" the row plays "func_toggleswitch_use" and then "func_cap_open", and the end step
// takes the last frame of "func_cap_open" only. The seeds are the exception: the pigeon flies in
// the row and is left on the eating sequence here.
std::vector<EventDecl> uses() {
  std::vector<EventDecl> out = {
      use(backdoor, "bowlwithwater",
          {.end = {del(kBackdoorGate), del("anm_backdoor_shield"), del("anm_parkinglot_sand"),
                   del("obj_backdoor_smoke"),
                   // As the water's animation leaves them.
                   frameEnd("anm_backdoor_locker", "func_water_use"), hide("anm_backdoor_locker"),
                   frameEnd("anm_backdoor_door", "func_door_opening"),
                   showWithInput("grm_parkinglot_arthursstudy"),
                   show("spr_parkinglot_backdoor_door_open"),
                   gateGlow("grm_parkinglot_arthursstudy_focus")}}),
      use(pipes, "wrench",
          {.end = {frameEnd("anm_pipes_valve", "func_wrench_use"),
                   showWithInput("obj_pipes_use_replicabowl"), show("anm_parkinglot_pipes_water"),
                   // The water the wrench lets run in the zone, as its animation leaves it.
                   show("anm_pipes_water")}}),
      use(pipes, "replicabowl",
          {.end = {input("obj_pipes_bowl"), frameEnd("anm_pipes_bowl"),
                   activate("gfx_pipes_bowlwithwater"), show("spr_parkinglot_pipes_bowl")}}),
      use(pipes, "cane",
          {.end = {del("spr_parkinglot_pipes_mask_1"), input("anm_pipes_mayamask"),
                   frameEnd("anm_pipes_mayamask", "func_cane_use"),
                   show("spr_parkinglot_pipes_mask_2")}}),
      use(billboard, "scissors",
          {.end = {del("spr_parkinglot_billboard_redball_1"), input("anm_billboard_ball"),
                   frameEnd("anm_billboard_ball", "func_shears_use"),
                   show("spr_parkinglot_billboard_redball_2")}}),
      use(billboard, "magnifier",
          {.end = {input("obj_billboard_serialnumber"), frameEnd("anm_billboard_loupe"),
                   activate("gfx_billboard_serialnumber")}}),
      use(billboard, "seeds",
          {.end = {del("anm_parkinglot_billboard_pigeon_1"),
                   set("anm_billboard_pigeon",
                       {{prop::depth, 15}, {prop::sequence, "func_dove_eat"}}),
                   input("anm_billboard_pigeon"), show("anm_parkinglot_billboard_pigeon_2")}}),
      use(repairworks, "switch",
          {.end = {frameEnd("anm_repairworks_box", "func_cap_open"),
                   input("spr_repairworks_wrench"),
                   input("spr_repairworks_electriccabledetector")}}),
      use(repairworks, "accesscard",
          {.end = {frameEnd("anm_repairworks_panel", "func_keycard_use"),
                   activate("gmg_repairworks_alarm"), input("gmg_repairworks_alarm")}}),
      // The scan's layer comes out of its hiding place into the room before its place goes.
      use(lot, "electriccabledetector",
          {.beg = {attach("obj_parkinglot_game", kRoom),
                   del(lot.usePlace("electriccabledetector"))},
           .end = {showWithInput("obj_parkinglot_game")},
           .keepsPlace = true}),
      use(lot, "galleryaddress", {.end = {showWithInput("grm_parkinglot_neargallery")}}),
  };
  // The cable the scan finds: the hint shows the scanner's picture in the room as its item.
  EventDecl found =
      plain("use_researcherswin", {del("obj_parkinglot_game"), del("obj_repairworks_pipe_bbt"),
                                   input("obj_repairworks_clk_removepipesand")});
  // The record is filled in by hand because neither name follows from the event: the item is a
  // scene picture with no "inv_" prefix, and the place has no "_use_" in it. This event also has
  // no row in useRows().
  found.record = HintRecord{.type = "use",
                            .invObj = "spr_parkinglot_researcher",
                            .usePlace = "obj_parkinglot_researcher"};
  // Appended after the list, so it is the last of the uses and comes just before the clicks in the
  // declared order.
  out.push_back(std::move(found));
  return out;
}

std::vector<EventDecl> clicksAndStory() {
  // This click is the middle link of three. The end of "use_researcherswin" gives input to the
  // click's area, the steps here remove that area and give input to the access card's place, and
  // the card's end steps switch on the alarm game. The card's row also asks for
  // "clk_removepipesand" to be done, so the event name has to stay the same in both functions.
  EventDecl sand =
      plain("clk_removepipesand",
            {del("anm_repairworks_sand"), del("spr_repairworks_panel_closed"),
             del("obj_repairworks_clk_removepipesand"), input("obj_repairworks_use_accesscard"),
             show("spr_repairworks_panel_open")});
  // A click has no item, so the record names just the area to press and the close-up with its
  // gate, through which that area is reached.
  sand.record = HintRecord{.type = "click",
                           .usePlace = "obj_repairworks_clk_removepipesand",
                           .zz = kRepairworks,
                           .zzGate = kRepairworksGate};
  return {
      click("clk_backdoorfirst", "obj_backdoor_clk_backdoorfirst", kBackdoor, kBackdoorGate,
            {del("obj_backdoor_clk_backdoorfirst"), del("obj_backdoor_clk_backdoorfirst_2")},
            {frameEnd("anm_backdoor_locker"), input("obj_backdoor_alarm_bbt"),
             show("spr_parkinglot_backdoor_lock_2"), del("anm_backdoor_handwithphone"),
             del("spr_parkinglot_backdoor_lock_1")}),
      sand,
      plain("clk_parkinglotdlg", {del("obj_parkinglot_dialog_arthur1")}),
      plain("beg_level1", {mapOpen(kRoom), globalTask(1)}, kInstant),
      plain("opn_parkinglot",
            {del("anm_parkinglot_hand"), show("anm_parkinglot_backdoor_alarm"),
             frameEnd("anm_parkinglot_sand"), set("spr_col_eye_1", {{prop::depth, 95}}),
             set("obj_bonus_1", {{prop::depth, 95}})}),
      plain("opn_parkinglotalarmoff", {del("anm_parkinglot_backdoor_alarm")}),
  };
}

// Each row pairs the places that accept an item with the steps played on success. Where a use
// depends on earlier progress, the condition sits on the place inside the close-up and not on the
// gate: the replica bowl's place, for example, asks for "use_wrench", while the pipes' gate has no
// condition.
std::vector<UseRow> useRows() {
  auto row = [](const char* event, std::vector<UseTarget> targets, std::vector<Step> animation) {
    // The item's name is derived by skipping the four characters of "use_", so "use_wrench"
    // becomes "inv_wrench". The event passed in must have a prefix of exactly that length: a
    // longer one would give a wrong item, and a name under four characters would be read past its
    // end.
    return UseRow{.event = event,
                  .item = std::string("inv_") + (event + 4),
                  .targets = std::move(targets),
                  .animation = std::move(animation)};
  };
  std::vector<UseRow> rows = {
      row("use_bowlwithwater",
          {gate(kBackdoorGate, kBackdoor),
           place("obj_backdoor_use_bowlwithwater", ifDone({"win_repairworks"}))},
          {play("anm_backdoor_locker", "func_water_use"), run([](Context& ctx) {
             // Runs between the locker's and the door's animations. The shield is started directly
             // instead of with a play step, so the door's animation follows without waiting for
             // it. The shield must still exist at this point; the event's end steps are what
             // delete it.
             auto& s = ctx.pf.scene;
             s.attach("anm_backdoor_shield", "int_frame_subroom_impl");
             s.set("anm_backdoor_shield", rt::Table{{prop::frame, 0}});
             // The sequence is read from the shield's own property and played again from frame 0,
             // so changing it in the scene data needs no change here.
             ctx.pf.anim.playSequence("anm_backdoor_shield",
                                      s.getProp("anm_backdoor_shield", prop::sequence).toString(),
                                      rt::Value());
             // Hides the locker only after "func_water_use" has played out. The end steps hide it
             // too, which gives the same picture when they are applied without the animation.
             s.set("anm_backdoor_locker", rt::Table{{prop::opacity, 0}});
           }),
           play("anm_backdoor_door", "func_door_opening")}),
      row("use_wrench", {gate(kPipesGate, kPipes), place("obj_pipes_use_wrench")},
          {run([](Context& ctx) {
             // A separate chain lets the water fade in while the valve turns. As a step of the row
             // itself, the track would have to finish before the valve started. The opacity stays
             // at 0 until time 0.9 and reaches 1 at 1.1, the shown state that the end steps also
             // set.
             chain(ctx,
                   {track("anm_pipes_water", prop::opacity,
                          {{0, 0, {0}}, {0.9, 0, {0}}, {1.1, 0, {1}}})},
                   {});
           }),
           play("anm_pipes_valve", "func_wrench_use")}),
      row("use_replicabowl",
          {gate(kPipesGate, kPipes), place("obj_pipes_use_replicabowl", ifDone({"use_wrench"}))},
          {play("anm_pipes_bowl")}),
      row("use_cane", {gate(kPipesGate, kPipes), place("obj_pipes_use_cane")},
          {play("anm_pipes_mayamask", "func_cane_use")}),
      row("use_scissors",
          {gate(kBillboardGate, kBillboard),
           place("obj_billboard_use_scissors", ifDone({"opn_billboard"}))},
          {play("anm_billboard_ball", "func_shears_use")}),
      row("use_magnifier", {gate(kBillboardGate, kBillboard), place("obj_billboard_use_magnifier")},
          {play("anm_billboard_loupe")}),
      row("use_seeds", {gate(kBillboardGate, kBillboard), place("obj_billboard_use_seeds")},
          {run([](Context& ctx) {
             // The depth is set before the flight starts. The end steps of "use_seeds" repeat the
             // same 15, so the two values must be changed together.
             ctx.pf.scene.set("anm_billboard_pigeon", rt::Table{{prop::depth, 15}});
           }),
           play("anm_billboard_pigeon", "func_dove_fly")}),
      row("use_switch", {gate(kRepairworksGate, kRepairworks), place("obj_repairworks_use_switch")},
          {play("anm_repairworks_box", "func_toggleswitch_use"),
           play("anm_repairworks_box", "func_cap_open")}),
      row("use_accesscard",
          {gate(kRepairworksGate, kRepairworks),
           place("obj_repairworks_use_accesscard", ifDone({"clk_removepipesand"}))},
          {play("anm_repairworks_panel", "func_keycard_use")}),
      // Both are the module's own handlers; their rows give the checker their places.
      row("use_electriccabledetector",
          {place("obj_parkinglot_use_electriccabledetector"),
           place("obj_backdoor_use_bowlwithwater")},
          {}),
      row("use_galleryaddress", {place("obj_parkinglot_use_galleryaddress")}, {}),
  };
  // The extras are matched to rows by event name, because the row helper takes only targets and
  // animation. If an event is renamed above and not here, nothing fails: the row just loses its
  // closing action.
  for (auto& r : rows) {
    if (r.event == "use_seeds")
      r.last = [](Context& ctx) {
        // The pigeon goes on eating: its `_end` part has switched it to "func_dove_eat".
        ctx.pf.scene.set("anm_billboard_pigeon", rt::Table{{prop::frame, 0}});
        // Setting the sequence property in the end steps only selects it, and this call starts it.
        // The name must be the one chosen there.
        ctx.pf.anim.playSequence("anm_billboard_pigeon", "func_dove_eat", rt::Value());
      };
    if (r.event == "use_wrench")
      r.last = [](Context& ctx) {
        // Brings in the pipes' ambience once the water runs, while the player is still in the
        // close-up.
        calls::cmn::playAudio(ctx, chan::env, level1::env("aud_zz_pipes_env"));
      };
    if (r.event == "use_bowlwithwater")
      r.last = [](Context& ctx) {
        // The end steps of this use delete the backdoor's gate, so the close-up has no further
        // purpose and is closed at once. The remark comes after the close call because it belongs
        // to the room.
        calls::common::closeSubRoom(ctx);
        calls::cmn::showBbt(ctx, "backdoor_after_sand");
      };
    if (r.event == "use_accesscard") r.handOnLock = true;
  }
  return rows;
}

// The short form builds its names from the zone and the object. The longer form spells out event
// and sound for the rows where the two differ: "touch_backdoor_locker", for instance, sounds as
// "aud_xx_zz_backdoor_alarm".
std::vector<TouchRow> touches() {
  std::vector<TouchRow> rows = {
      touch(sfx, "backdoor", "door", "obj_backdoor_use_bowlwithwater", "anm_backdoor_door"),
      touchAt(sfx, "touch_backdoor_locker", "aud_xx_zz_backdoor_alarm", "backdoor_alarm",
              "anm_backdoor_alarm", "func_clk2", "func_alarm"),
      touch(sfx, "pipes", "valve", "obj_pipes_use_wrench", "anm_pipes_valve"),
      touch(sfx, "pipes", "mayamask", "obj_pipes_use_cane", "anm_pipes_mayamask"),
      touch(sfx, "repairworks", "box", "obj_repairworks_use_switch", "anm_repairworks_box"),
      touchAt(sfx, "touch_pipes_panel", "aud_xx_zz_repairworks_panel",
              "obj_repairworks_use_accesscard", "anm_repairworks_panel"),
      touch(sfx, "billboard", "ball", "obj_billboard_use_scissors", "anm_billboard_ball",
            "func_sphere_clk", "func_sphere"),
      touchAt(sfx, "touch_billboard_pigeon", "aud_xx_zz_billboard_dove", "obj_billboard_use_seeds1",
              "anm_billboard_pigeon", "func_dove_clk", "func_dove"),
  };
  // The pigeon's remark changes once the ancient tablet is solved.
  rows.back().textNow = [](Context& ctx) {
    // This choice is attached through rows.back(), so the pigeon must remain the last row of the
    // list. A row added after it would receive the pigeon's text instead. The event is checked
    // when the function is called, not when the rows are built.
    return calls::cmn::isEventDone(ctx, "win_ancienttablet") ? "obj_billboard_use_seeds2"
                                                             : "obj_billboard_use_seeds1";
  };
  return rows;
}

}  // namespace

// The events are gathered first because the take rows further down are derived from them. The
// order of the three append calls is the order in which the room declares its events.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, pickUps());
  append(d.events, uses());
  append(d.events, clicksAndStory());
  // The backdoor has no entry because the end steps of "use_bowlwithwater" already delete its
  // gate. The names listed must match declared events exactly, as they are plain strings.
  d.zoneEnds = {
      {.zone = kPipes, .gate = kPipesGate, .events = {"get_amberrune", "get_mayamask"}},
      {.zone = kBillboard, .gate = kBillboardGate, .events = {"get_pigeonfeather"}},
      // The circuit's win is declared with the circuit; its own part takes the gate as well.
      {.zone = kRepairworks, .gate = kRepairworksGate, .events = {"get_wrench", "win_repairworks"}},
  };
  // Each pick-up gets its take row from its declaration, so a new one is added in pickUps() alone.
  // This loop has to stay after the append calls, or it would find no events.
  for (const auto& e : d.events)
    if (e.family == Family::Take) d.takes.push_back({.event = e.name});
  // The pictures are taken at the angle they show on screen, so they fly as they lie.
  for (auto& t : d.takes)
    if (t.event == "get_amberrune" || t.event == "get_mayamask") {
      // Dropping the four characters of "get_" turns "get_mayamask" into "spr_pipes_mayamask". The
      // lambda keeps its own copy of the name, since it is called long after this loop has ended.
      const std::string picture = "spr_pipes_" + t.event.substr(4);
      t.before = [picture](Context& ctx) {
        if (ctx.pf.scene.exists(picture))
          ctx.pf.scene.set(picture, rt::Table{{prop::angle, ctx.pf.scene.angleIn(picture, "")}});
      };
    }
  d.uses = useRows();
  d.clicks = {
      {.event = "clk_backdoorfirst",
       .sound = sfx("aud_xx_zz_backdoor_call_and_burn"),
       .animation = {play("anm_backdoor_locker"), run([](Context& ctx) {
                       // Sits between two play steps, so the sound starts when the locker's
                       // animation has ended and the hand with the phone is about to appear.
                       calls::cmn::playAudio(ctx, chan::snd,
                                             sfx("aud_zz_backdoor_take_phone_call"));
                     }),
                     play("anm_backdoor_handwithphone"), run([](Context& ctx) {
                       // The text, the voice and the talking sequence start together and none of
                       // them is waited for. The length of the call is set by the wait of 3 that
                       // follows, so a longer voice line needs a longer wait.
                       calls::cmn::showDlgBbt(ctx, "backdoor_rick_voc");
                       calls::cmn::playAudio(ctx, chan::voc, level1::voc("aud_1lvl_rick_3_voc"));
                       auto& s = ctx.pf.scene;
                       s.set("anm_backdoor_handwithphone", rt::Table{{prop::frame, 0}});
                       ctx.pf.anim.playSequence("anm_backdoor_handwithphone", "func_phonecall_2",
                                                rt::Value());
                     }),
                     wait("tmr_backdoor_timer", 3), run([](Context& ctx) {
                       // The music plays once for the given time of 60, in the way the near
                       // gallery's talk music does with its 63. The dialogue text put up before
                       // the wait is then hidden, as nothing else in this list removes it.
                       calls::cmn::playMusicOnce(ctx, common_audio::path("aud_tension_2_mus"), 60);
                       calls::widgets::blackbartextHide(ctx);
                       // Started just before the last play step so that it sounds along with
                       // "func_phonecall_3". The event's end steps delete the hand with the phone,
                       // so this sequence has to be the last one that uses it.
                       level1::playSfx(ctx, "aud_zz_backdoor_hide_phone");
                     }),
                     play("anm_backdoor_handwithphone", "func_phonecall_3")},
       .doneFirst = true}};
  d.touches = touches();
  return d;
}

}  // namespace qv::level1::parkinglot
