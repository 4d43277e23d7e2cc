// The near gallery as data: the hint records and handler parts of its events, the ends of its
// zones, the steps shared by the hand's two ornaments, the tower door's two tools and the boat's
// three preparations, and the regular handler rows.
#include "levels/level1/rm_neargallery/rm_neargallery.h"

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_neargallery.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/saved_state.h"

namespace qv::level1::neargallery {

namespace {

using kit::done;

using namespace kit;

// One name serves as the event, as the key of its saved entry and as the event of two drop rows,
// one for each end of the chain.
constexpr const char* kChainUse = "use_chainwithcarabiners";

// Gives the saved entry of the chain's use, which also carries the `used_place` field. The result
// is null when the story track is missing, so callers test it before they read or write.
rt::TablePtr chainEntry(Context& ctx) {
  // Always the story track: the chapter is played on it, whatever track is current.
  auto track = progressTrack(savedState(ctx), "std");
  return track ? track->get(kChainUse).table() : nullptr;
}

// The parts that differ by the end of the chain fixed first.
Op byChainEnd(std::vector<Op> hatch, std::vector<Op> boat) {
  // The end is looked up when the op runs and not when the declaration is built, because the
  // player chooses it during the game. Both lists are captured by value, as they must outlive this
  // call. Mind the order of the arguments: the hatch comes first, the boat second.
  return bespoke([hatch, boat](Context& ctx) {
    runOps(ctx, chainFixedAt(ctx) == ChainEnd::Boat ? boat : hatch);
  });
}

// The place, the zone and its gate are changed together; a hint with only some of them changed
// would name a place in one zone and the gate of another.
void retarget(Context& ctx, const char* event, const char* place, const char* zone,
              const char* gate) {
  setHintField(ctx, event, "use_place", place);
  setHintField(ctx, event, "zz", zone);
  setHintField(ctx, event, "zz_gate", gate);
}

// The four zones are described once here and shared by the take and use records and by gatesAlive.
constexpr Zone installation{.stem = "installation",
                            .zone = kInstallation,
                            .gate = kInstallationGate,
                            .room = "neargallery"};
constexpr Zone pier{.stem = "pier", .zone = kPier, .gate = kPierGate, .room = "neargallery"};
constexpr Zone tower{
    .stem = "transmissiontower", .zone = kTower, .gate = kTowerGate, .room = "neargallery"};
constexpr Zone hatch{.stem = "hatch", .zone = kHatch, .gate = kHatchGate, .room = "neargallery"};

// The records of the things taken in the four zones. The second argument gives the event its name,
// so "scarab" is "get_scarab", and each of them has its live row under d.takes in declaration().
// An `end` list removes the small pictures that the room itself shows of a thing, so that the room
// agrees with the emptied zone.
std::vector<EventDecl> takes() {
  return {
      take(installation, "scarab",
           {.clears = true, .end = {del(installation.roomPicture("scarab"))}}),
      // The part itself, with the redraw of the three parts, is added below.
      take(installation, "fang2",
           {.item = "inv_fang",
            .into = Into::Parts,
            .parts = 3,
            .inv = {when(ifDone({"get_fang1", "get_fang2", "get_fang3"}),
                         starLight("inv_necklace"))},
            .clears = true,
            .end = {del(installation.roomPicture("fang"))}}),
      take(installation, "antirust",
           {.clears = true, .end = {del(installation.roomPicture("antirust"))}}),
      take(pier, "awl",
           {.end = {del(pier.group("awl")), del("spr_pier_awl_bl"), del("spr_pier_awl_sh"),
                    del(pier.roomPicture("awl"))}}),
      // The pier's gate goes with the shell (the zone end below).
      take(pier, "fishshell",
           {.inv = {mapTasksDown(kRoom)},
            .end = {del(pier.group("fishshell")), del(pier.roomPicture("shell"))}}),
      take(tower, "caramulet", {.clears = true}),
      // The shadows hang under the freed carabiners in a replay too, as the live take has them.
      take(tower, "carabiners",
           {.picture = "obj_transmissiontower_carabiners",
            .inv = {starLight("inv_chain")},
            .end = {del(tower.group("carabiners")),
                    attach("obj_transmissiontower_carabiners_sh_1",
                           "anm_transmissiontower_carabiners"),
                    attach("obj_transmissiontower_carabiners_sh_2",
                           "anm_transmissiontower_carabiners")}}),
      take(tower, "token", {.clears = true}),
      take(hatch, "deerstatuette",
           {.clears = true,
            .end = {del(hatch.roomPicture("deer")),
                    attach("anm_hatch_grill", "obj_hatch_layer_1")}}),
  };
}

// The boat's start area takes input once the other item is in and the chain connected; with
// the chain loose, the chain's place at the boat does.
std::vector<Op> boatCheck(const char* other) {
  // Called by the red button with the keys as `other`, and by the keys with the button. If the
  // button goes in first, neither op acts, since the keys are not done. When the keys follow, the
  // first op opens the start area if the chain is connected, and the second one opens the chain's
  // place if it is not.
  return {when(ifDone({other, "clk_connectchain"}), input("obj_pier_clk_startboat")),
          when(Cond{.done = {other}, .notDone = {"clk_connectchain"}},
               input("obj_pier_need_chain_bbt"))};
}

// Joins two op lists, with those of `first` ahead. Both come by value, so the ops can be moved out
// of `more`.
std::vector<Op> withOps(std::vector<Op> first, std::vector<Op> more) {
  for (auto& op : more) first.push_back(std::move(op));
  return first;
}

// The records of the items used in the four zones. The antirust and the metal brush can come in
// either order, so each asks whether the other is done and leaves the state with both done to the
// pair in declaration(). The chain's record also has two outcomes: fixed at the hatch it opens the
// connecting place at the pier, fixed at the boat it opens the one at the hatch. The old map names
// its place outright because that object is called after a subway map, and the chain names its
// event and item because they differ from the short name.
std::vector<EventDecl> uses() {
  return {
      use(installation, "arthursmedallion",
          {.beg = {del("anm_installation_medalion_xx")},
           .end = {frameEnd("anm_installation_medalion"),
                   set("anm_installation_medalion", {{prop::depth, 4}, {prop::opacity, 1}}),
                   show("spr_neargallery_installation_medallion")}}),
      use(installation, "mechanicarm",
          {.beg = {del("anm_installation_hand_xx")},
           .end = {del(kInstallationGate), show("anm_installation_hand_use"),
                   frameEnd("anm_installation_hand_use"),
                   set("gmg_neargallery_figurines", {{prop::active, true},
                                                     {prop::visible, true},
                                                     {prop::input, true},
                                                     {prop::opacity, 1}}),
                   show("spr_neargallery_installation_hand2")}}),
      use(installation, "ancientdiadem",
          {.beg = {del("anm_installation_diadema_xx")},
           .end = {frameEnd("anm_installation_diadema"),
                   set("anm_installation_diadema", {{prop::depth, 4}, {prop::opacity, 1}}),
                   show("spr_neargallery_installation_diadema")}}),
      use(pier, "redbutton",
          {.end = withOps(
               {frameEnd("anm_pier_boat_butt"), set("anm_pier_boat_butt", {{prop::depth, 0}})},
               boatCheck("use_ignitionkeys"))}),
      use(pier, "ignitionkeys",
          {.end = withOps(
               {frameEnd("anm_pier_boat_key"), set("anm_pier_boat_key", {{prop::depth, 2}})},
               boatCheck("use_redbutton"))}),
      use(pier, "fishingrod",
          {.end = {set("anm_pier_fishingrod", {{prop::opacity, 1},
                                               {prop::sequence, "func_stick_use_2"},
                                               {prop::frame, 0}}),
                   showWithInput("obj_pier_clk_castrod1"), show("spr_neargallery_pier_seaweed1"),
                   del("spr_pier_seaweed_1_1"), del("spr_pier_seaweed_1_2"),
                   del("spr_pier_seaweed_1_3")}}),
      use(tower, "antirust",
          {.beg = {when(ifDone({"use_metalbrush"}), show("obj_transmissiontower_insidepanel"))},
           .end = {del("anm_transmissiontower_use_antirust"),
                   del("spr_neargallery_transmissiontower_rust"),
                   when(ifNotDone({"use_metalbrush"}),
                        set("anm_transmissiontower_door",
                            {{"sequence", "func_clk2"}, {"frame", 0}})),
                   when(ifNotDone({"use_metalbrush"}),
                        input("obj_transmissiontower_use_metalbrush"))}}),
      use(tower, "metalbrush",
          {.beg = {when(ifDone({"use_antirust"}), show("obj_transmissiontower_insidepanel"))},
           .end = {when(ifNotDone({"use_antirust"}), frameEnd("anm_transmissiontower_brush_1")),
                   when(ifNotDone({"use_antirust"}), show("anm_transmissiontower_brush_1")),
                   when(ifNotDone({"use_antirust"}),
                        show("spr_neargallery_transmissiontower_brush"))}}),
      use(hatch, "oldmap",
          {.place = "obj_hatch_use_subwaymap",
           .end = {del(kHatchGate), frameEnd("anm_hatch_map"),
                   set("gmg_neargallery_onmap", {{prop::active, true},
                                                 {prop::visible, true},
                                                 {prop::input, true},
                                                 {prop::opacity, 1}}),
                   show("spr_neargallery_hatch_oldmap")}}),
      use(hatch, "chain",
          {.event = kChainUse,
           .item = "inv_chainwithcarabiners",
           .end = {byChainEnd(
               {del("obj_hatch_clk_connectchain"), frameEnd("anm_hatch_chain", "func_chain_use"),
                set("anm_pier_boat_chain",
                    {{prop::opacity, 1}, {prop::sequence, "func_chain_use"}, {prop::frame, 0}}),
                showWithInput("obj_pier_clk_connectchain"), input("obj_hatch_need_boat"),
                show("spr_neargallery_hatch_chain1"), input("obj_pier_need_chain_bbt")},
               {attach("anm_pier_boat_chain", "obj_pier_boat"),
                attach("obj_pier_boat_chain_bl", "anm_pier_boat"), del("obj_pier_clk_connectchain"),
                set("anm_hatch_chain", {{prop::sequence, "func_carabine_use"}, {prop::frame, 0}}),
                set("anm_pier_boat_chain", {{prop::opacity, 1}, {prop::depth, 3}}),
                frameEnd("anm_pier_boat_chain", "func_chain_use2"),
                showWithInput("obj_hatch_clk_connectchain"), input("obj_hatch_need_boat2"),
                show("spr_neargallery_hatch_chain2"), show("spr_neargallery_hatch_chain2_sh"),
                input("obj_pier_need_chain_bbt")})}}),
  };
}

// The four zone gates answer clicks from the end of the guard's dialogue on.
std::vector<Op> gatesAlive() {
  // Collects the answers of the four gates into one list, which the end of "clk_neargalleryfirst"
  // appends to its own ops. A new zone has to be added to the loop below, or its gate gets no
  // answer from here.
  std::vector<Op> ops;
  for (const Zone* z : {&installation, &pier, &tower, &hatch})
    for (auto& op : gateAnswers(*z, ",false,true")) ops.push_back(std::move(op));
  return ops;
}

// The subway as the power lights it; what was already taken there keeps its picture.
std::vector<Op> subwayLit() {
  // Works on objects of another room, as part of the "clk_poweron" record. The red and dark
  // versions go first, then the pictures and sequences of what stays are changed, and the lit
  // versions are shown after that.
  std::vector<Op> ops;
  for (const char* o :
       {"spr_turnstile_back_red", "spr_semaphore_back_red", "spr_booth_back_dark",
        "spr_subway_back1", "obj_subway_oldcarriage_bl_red", "obj_subway_anims_red",
        "obj_subway_semaphore_red", "obj_subway_turnstile_red", "spr_oldcarriage_panelpart1_red",
        "obj_subway_zediza_red", "obj_subway_booth_red"})
    ops.push_back(del(o));
  // Both objects are put on the first frame of the same sequence, the door below on that of its
  // own.
  for (const char* o : {"anm_turnstile_turnstile", "anm_booth_boxes"})
    ops.push_back(set(o, {{prop::sequence, "func_xx_clk"}, {prop::frame, 0}}));
  ops.push_back(set("anm_semaphore_door", {{prop::sequence, "func_door_clk"}, {prop::frame, 0}}));
  // The new pictures share this folder, and each takes its path from it: the shoe becomes
  // "assets/levels/level1/rm_subway/zz_turnstile/shoe".
  const std::string pics = "assets/levels/level1/rm_subway/";
  ops.push_back(set("spr_turnstile_shoe", {{prop::resource, pics + "zz_turnstile/shoe"}}));
  ops.push_back(
      set("spr_turnstile_magnifier", {{prop::resource, pics + "zz_turnstile/magnifier"}}));
  ops.push_back(set("spr_semaphore_tumbler", {{prop::resource, pics + "zz_semaphore/tumbler"}}));
  ops.push_back(set("spr_oldcarriage_back2",
                    {{prop::resource, pics + "zz_oldcarriage/back_2"}, {prop::depth, 8}}));
  ops.push_back(set("spr_oldcarriage_hint_small_2",
                    {{"resource", pics + "zz_oldcarriage/hint_night"}, {"depth", 9}}));
  // These stand in for the objects deleted at the top, so an object that gets a lit version needs
  // an entry in both lists.
  for (const char* o :
       {"spr_booth_back_light", "spr_subway_back2", "obj_subway_oldcarriage",
        "obj_subway_oldcarriage_bl", "spr_oldcarriage_panelpart1_dark", "obj_subway_anims",
        "obj_subway_semaphore", "obj_subway_turnstile", "obj_subway_booth", "obj_subway_zediza"})
    ops.push_back(show(o));
  // From here on the pictures belong to things that can be taken, so each change depends on its
  // own take event. The stick has two objects, its overlap and itself, and both depend on
  // "get_stick".
  ops.push_back(when(ifNotDone({"get_stick"}),
                     set("spr_oldcarriage_stick_bl_dark",
                         {{"resource", pics + "zz_oldcarriage/fuel_overlap_2_shadow"}})));
  ops.push_back(when(
      ifNotDone({"get_stick"}),
      set("spr_oldcarriage_stick_dark", {{prop::resource, pics + "zz_oldcarriage/stick_shadow"}})));
  ops.push_back(
      when(ifNotDone({"get_ancientdiadem"}),
           set("spr_booth_ancientdiadem", {{prop::resource, pics + "zz_booth/diadema"}})));
  ops.push_back(
      when(ifNotDone({"get_line"}),
           set("spr_turnstile_line", {{prop::resource, pics + "zz_turnstile/fishingline"}})));
  return ops;
}

// The records of the clicks, each with the object clicked, its zone and gate, and two lists of
// ops. The connecting click is declared with its place at the pier, which agrees with chainFixedAt
// giving the hatch for a chain not yet fixed; aimConnectHint moves it once the real end is known.
std::vector<EventDecl> clicks() {
  std::vector<EventDecl> out;
  // Connecting the chain closes both connecting places, whichever was used. The first byChainEnd
  // has nothing to do for a chain fixed at the boat, since the chain's use record has already
  // attached it there; fixed at the hatch, it is attached to the boat now. The last op opens the
  // start area if the button and the keys are already in. If one of them is still to come,
  // boatCheck opens the area when it is used.
  out.push_back(click(
      "clk_connectchain", "obj_pier_clk_connectchain", kPier, kPierGate,
      {del("obj_pier_clk_connectchain"), del("obj_pier_need_chain_bbt"),
       del("obj_hatch_clk_connectchain"),
       byChainEnd({attach("anm_pier_boat_chain", "obj_pier_boat"),
                   attach("obj_pier_boat_chain_bl", "anm_pier_boat")},
                  {})},
      {del("obj_hatch_need_boat"), del("obj_hatch_need_boat2"),
       del("spr_neargallery_hatch_lukecap_bl"), del("spr_neargallery_hatch_lukecap"),
       del("spr_neargallery_hatch_lukecap_sh"), del("spr_neargallery_hatch_chain1"),
       del("spr_neargallery_hatch_chain2"), del("spr_neargallery_hatch_chain2_sh"),
       set("anm_neargallery_pier_boat", {{prop::sequence, "func_boat_sailing"}, {prop::frame, 0}}),
       byChainEnd({frameEnd("anm_pier_boat_chain", "func_chain_use"),
                   set("anm_pier_boat_chain", {{prop::depth, 3}})},
                  {frameEnd("anm_hatch_chain", "func_carabine_use")}),
       when(ifDone({"use_ignitionkeys", "use_redbutton"}), input("obj_pier_clk_startboat"))}));
  out.push_back(click(
      "clk_startboat", "obj_pier_clk_startboat", kPier, kPierGate,
      {del("obj_pier_clk_startboat"), del("obj_pier_boat_chain_bl"), del("obj_neargallery_hatch")},
      {del("obj_hatch_need_boat3")}));
  // The shell and the five seaweeds deleted here are the ones that the live click fades out. The
  // rod is left on its last frame and takes input.
  out.push_back(click(
      "clk_castrod1", "obj_pier_clk_castrod1", kPier, kPierGate, {del("obj_pier_clk_castrod1")},
      {frameEnd("anm_pier_fishingrod"), input("anm_pier_fishingrod"),
       show("spr_neargallery_pier_seaweed2"), show("spr_neargallery_pier_shell"),
       del("spr_pier_shell"), del("spr_pier_seaweed_2_1"), del("spr_pier_seaweed_2_2"),
       del("spr_pier_seaweed_2_3"), del("spr_pier_seaweed_2_4"), del("spr_pier_seaweed_2_5")}));
  // The carabiners get input here although the live click takes them at once, so the record by
  // itself leaves them ready to take.
  out.push_back(click(
      "clk_detachcarabiner1", "obj_transmissiontower_clk_detachcarabiner1", kTower, kTowerGate,
      {del("obj_transmissiontower_clk_detachcarabiner1")},
      {input("obj_transmissiontower_carabiners"), frameEnd("anm_transmissiontower_carabiners"),
       activate("gfx_transmissiontower_carabiners")}));
  // The tower gate goes with the last of the power, the token and the car amulet (zone end).
  EventDecl power =
      click("clk_poweron", "obj_transmissiontower_clk_poweron", kTower, kTowerGate,
            {del("obj_transmissiontower_clk_poweron")}, {frameEnd("anm_transmissiontower_switch")});
  // Declared in the order the live end raises them: the subway's, then its map picture.
  power.parts.push_back(part(PartKind::End2, subwayLit(), "rm_subway", true));
  // The map picture follows the subway's part, so the two must not be swapped.
  power.parts.push_back(part(PartKind::Mb, {miniature("rm_subway", 3)}, "", true));
  out.push_back(std::move(power));

  // Zediza stands where her last sequence after the guard's leaving ends.
  std::vector<Op> end = {del("anm_neargallery_security"), del(kDialog),
                         set("obj_neargallery_zediza", {{prop::depth, 5}}),
                         frameEnd("anm_neargallery_zediza", "func_zediza"),
                         input("obj_neargallery_zediza_bbt")};
  // The gates' answers join the same end list that removes the guard and the dialogue, so both
  // changes belong to one event.
  for (auto& op : gatesAlive()) end.push_back(std::move(op));
  // Two objects stand for this click, and both are removed with it; the record names the second as
  // its place. Zone and gate are empty because the click happens in the room itself.
  EventDecl first = click(
      "clk_neargalleryfirst", "obj_neargallery_clk_neargalleryfirst_2", "", "",
      {del("obj_neargallery_clk_neargalleryfirst"), del("obj_neargallery_clk_neargalleryfirst_2")},
      std::move(end));
  first.parts.push_back(part(PartKind::Tsk, {globalTask(5), miniature(kRoom, 2)}, "", true));
  out.push_back(std::move(first));
  return out;
}

// The room's opening also changes two other rooms: the parking lot loses Zediza and gains its
// puddle and rain, and the alley gains its own. Each of these parts names its room in `place`.
EventDecl opening() {
  EventDecl e = plain("opn_neargallery", {mapOpen(kRoom)}, kInstant);
  e.parts.push_back(PartDecl{.kind = PartKind::Preloc,
                             .place = "rm_parkinglot",
                             .ops = {del("anm_parkinglot_zediza"), show("anm_parkinglot_puddle"),
                                     show("anm_parkinglot_rain")}});
  e.parts.push_back(PartDecl{.kind = PartKind::Loc,
                             .place = "rm_alley",
                             .ops = {show("anm_alley_puddle"), show("anm_alley_rain")}});
  return e;
}

// The boat gone: the hatch is free for the old map, the water for the fishing rod.
EventDecl boatGone() {
  // The two inputs given here are what the departure makes possible. The old map's drop row tests
  // this event as well, while the fishing rod's row has no condition and depends on the input
  // alone.
  return plain("opn_neargalleryboat",
               {del("anm_hatch_grill"), del("anm_hatch_chain"), del("obj_hatch_need_boat3"),
                del("anm_pier_boat"), del("anm_neargallery_pier_boat"),
                input("obj_hatch_use_subwaymap"), input("obj_pier_use_fishingrod"),
                show("anm_neargallery_pier_boat_2"), attach("obj_pier_layer_2", kPier)});
}

// Every zone here opens with its own frame.
UseTarget gate(const char* object, const char* zone) {
  // The qualified call reaches the kit's version with three arguments; this shorter one saves the
  // rows below from repeating the last.
  return kit::gate(object, zone, true);
}
// "use_connectchainbuttonkey": the button and the keys aboard and the chain connected.
void markBoatReady(Context& ctx) {
  // The three steps can be finished in any order, so the rows of the button, of the keys and of
  // both connecting clicks end with this check. It does nothing until the last of the three is
  // done, and it needs that step's own event to be marked done before it runs.
  if (done(ctx, "use_redbutton") && done(ctx, "use_ignitionkeys") && done(ctx, "clk_connectchain"))
    calls::cmn::setEventDone(ctx, "use_connectchainbuttonkey");
}

// "use_brushantirust": both tools on the door.
void markDoorOpen(Context& ctx) {
  // Both tool rows end with this check, since either tool may come second. After the first tool
  // one test fails, so the mark is not set and the text is not shown.
  if (done(ctx, "use_antirust") && done(ctx, "use_metalbrush")) {
    calls::cmn::setEventDone(ctx, "use_brushantirust");
    calls::cmn::showBbt(ctx, "transmissiontower_after_open");
  }
}

// Makes an animation object visible before it is played, as it would otherwise run unseen at
// opacity 0. The step keeps the bare pointer and reads it later, so `object` must be a string
// literal or something else that lasts as long as the step.
Step opaque(const char* object) {
  return run([object](Context& ctx) {
    if (ctx.pf.scene.exists(object)) ctx.pf.scene.set(object, rt::Table{{prop::opacity, 1}});
  });
}

// Opacity 1 until `hold`, 0 at `gone`, for each object at once.
Step fadeAway(std::vector<std::string> objects, double hold, double gone) {
  // The names and times are copied into the step, which runs long after this call has returned.
  // With hold 0.73 and gone 1, as for the first seaweeds, the fade itself takes 0.27. An object
  // that is not in the scene is skipped.
  return run([objects, hold, gone](Context& ctx) {
    for (const auto& o : objects)
      if (ctx.pf.scene.exists(o))
        ctx.pf.anim.animate(o, pf::Channel::Opacity, {{0, 0, {1}}, {hold, 0, {1}}, {gone, 0, {0}}},
                            false, rt::Value());
  });
}

// The second ornament opens the hand: the zone's fang goes to the bar first.
std::vector<Step> ornament(const char* animation, const char* other) {
  // Shared by the medallion and the diadem, each passing the other's event as `other`. With the
  // medallion placed first, "use_ancientdiadem" is not done and the steps end with the medallion's
  // own animation. When the diadem follows, its branch finds "use_arthursmedallion" done and opens
  // the hand.
  return {opaque(animation), play(animation),
          branch(ifDone({other}), {run([](Context& ctx) {
                                     // The player may have taken the fang already, and then it
                                     // must not be taken a second time.
                                     if (!done(ctx, "get_fang2"))
                                       calls::rm_neargallery::takeFang2(ctx);
                                   }),
                                   sound(sfx("aud_zz_installation_open_hand")),
                                   play("anm_installation_hand", "brush_open")})};
}

std::vector<Step> doorOpening() {
  // The last steps of both orders of the tools, reached through brushing().
  return {sound(sfx("aud_zz_transmissiontower_door_open")),
          play("anm_transmissiontower_door", "func_open_door")};
}

// The brush's own drop plays its sound with the lock; the spray's end plays it here.
std::vector<Step> brushing() {
  // The door's brushing motion runs alongside the brush's own, and the brush's is the one played
  // in sequence, so the door opens after it.
  std::vector<Step> s = {opaque("anm_transmissiontower_use_brush"),
                         alongside(play("anm_transmissiontower_door", "func_brush_door")),
                         play("anm_transmissiontower_use_brush")};
  append(s, doorOpening());
  return s;
}

// Covers both orders of the tools. With the antirust first, the branch fails and only the spray
// plays; the brush's own row runs brushing() later. With the brush first, it is still standing at
// the door, so after the spray that resting brush fades out in 0.2 and brushing() plays, ending
// with the door open.
std::vector<Step> spraying() {
  // These steps are built in either case, but the branch below decides whether they play, by what
  // is done when it is reached.
  std::vector<Step> cleaning = {sound(sfx("aud_use_metalbrush")),
                                alongside(fade("anm_transmissiontower_brush_1", 1, 0, 0.2))};
  append(cleaning, brushing());
  return {opaque("anm_transmissiontower_use_antirust"),
          alongside(play("anm_transmissiontower_door", "func_spray_door")),
          play("anm_transmissiontower_use_antirust"), branch(ifDone({"use_metalbrush"}), cleaning)};
}

// Used where an item starts a minigame in a room of its own: the zone is closed first, and the
// room is changed after that.
void closeZoneAndGo(Context& ctx, const char* room) {
  calls::common::closeSubRoom(ctx);
  calls::cmn::gotoRoom(ctx, room);
}

// The end must be stored first, because aimConnectHint reads it back from the saved entry; the
// other way round, the hint would follow the old value.
void fixChain(Context& ctx, ChainEnd end) {
  setChainFixedAt(ctx, end);
  aimConnectHint(ctx);
}

}  // namespace

// A stored 2 means the boat. Anything else means the hatch, and so do a missing track, a missing
// entry and a value that is no number, so a caller gets an answer even before the chain has been
// used.
ChainEnd chainFixedAt(Context& ctx) {
  auto entry = chainEntry(ctx);
  const rt::Value v = entry ? entry->get("used_place") : rt::Value();
  return v.isNumber() && v.num() == 2 ? ChainEnd::Boat : ChainEnd::Hatch;
}

void setChainFixedAt(Context& ctx, ChainEnd end) {
  // The enum's number is stored, so ChainEnd::Boat has to stay 2 to be read back by chainFixedAt.
  // With no entry nothing is written, and the answer remains the hatch.
  if (auto entry = chainEntry(ctx)) entry->set("used_place", static_cast<int>(end));
}

// The click that remains is at the end not yet fixed, so the hint points to the opposite side: a
// chain fixed at the boat sends the player to the hatch, one fixed at the hatch to the pier.
void aimConnectHint(Context& ctx) {
  if (chainFixedAt(ctx) == ChainEnd::Boat)
    retarget(ctx, "clk_connectchain", "obj_hatch_clk_connectchain", kHatch, kHatchGate);
  else
    retarget(ctx, "clk_connectchain", "obj_pier_clk_connectchain", kPier, kPierGate);
}

// Joins two sides of each event under its name: the records, which give its hint and the state it
// leaves behind, and the rows, which play it live. A change to what an animation leaves on screen
// usually needs the same change in the record, or a replay will differ from the live game.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  d.events.push_back(opening());
  d.events.push_back(boatGone());

  // The pier ends with the shell alone, the tower only after all three of its events, in whatever
  // order they come. The installation and the hatch have no entry because their gates are deleted
  // by the use records of the mechanic arm and the old map.
  d.zoneEnds = {
      {.zone = kPier, .gate = kPierGate, .events = {"get_fishshell"}},
      {.zone = kTower, .gate = kTowerGate, .events = {"get_caramulet", "get_token", "clk_poweron"}},
  };
  // The ops here need both events of a pair, whichever came second. They leave what the live steps
  // end with: the hand open on the last frame of "brush_open", and the tower door open with the
  // resting brush gone.
  d.pairs = {
      {.first = "use_arthursmedallion",
       .second = "use_ancientdiadem",
       .ops = {frameEnd("anm_installation_hand", "brush_open"), input("anm_installation_hand"),
               show("spr_neargallery_installation_hand1"),
               show("spr_neargallery_installation_scarab"),
               show("spr_neargallery_installation_antirust")}},
      {.first = "use_antirust",
       .second = "use_metalbrush",
       .ops = {del("anm_transmissiontower_use_brush"), del("anm_transmissiontower_brush_1"),
               del("spr_neargallery_transmissiontower_brush"),
               del("spr_neargallery_transmissiontower_door_closed"),
               attach("anm_transmissiontower_switch", "obj_transmissiontower_layer_1"),
               input("obj_transmissiontower_insidepanel"),
               frameEnd("anm_transmissiontower_door", "func_open_door"),
               input("anm_transmissiontower_door"),
               show("spr_neargallery_transmissiontower_door_open")}},
  };

  // These takes need nothing beyond their records; the two that follow add a step of their own.
  for (const char* e : {"get_scarab", "get_fang2", "get_antirust", "get_awl", "get_fishshell",
                        "get_caramulet", "get_deerstatuette"})
    d.takes.push_back({.event = e});
  // The shadows are attached before the take, so that they hang under the carabiners while it
  // plays. The end of the take's record makes the same attachments for a replay.
  d.takes.push_back({.event = "get_carabiners", .before = [](Context& ctx) {
                       for (const char* o : {"obj_transmissiontower_carabiners_sh_1",
                                             "obj_transmissiontower_carabiners_sh_2"})
                         if (ctx.pf.scene.exists(o))
                           ctx.pf.scene.attach(o, "anm_transmissiontower_carabiners");
                     }});
  // The token lies on the lever: taking it while the power is off throws the lever.
  d.takes.push_back({.event = "get_token", .after = [](Context& ctx) {
                       // With the power already on, the lever has been thrown and the token is
                       // simply taken.
                       if (!done(ctx, "clk_poweron")) calls::rm_neargallery::powerOn(ctx);
                     }});

  // The rows of item drops. They name the zone's gate ahead of the place inside it, so an item can
  // be dropped on either. The chain's second row has no gate because its first row already holds
  // those of both the hatch and the pier.
  d.uses = {
      {.event = "use_arthursmedallion",
       .item = "inv_arthursmedallion",
       .targets = {gate(kInstallationGate, kInstallation),
                   place("obj_installation_use_arthursmedallion")},
       .animation = ornament("anm_installation_medalion", "use_ancientdiadem")},
      {.event = "use_ancientdiadem",
       .item = "inv_ancientdiadem",
       .targets = {gate(kInstallationGate, kInstallation),
                   place("obj_installation_use_ancientdiadem")},
       .animation = ornament("anm_installation_diadema", "use_arthursmedallion")},
      {.event = "use_mechanicarm",
       .item = "inv_mechanicarm",
       .targets = {gate(kInstallationGate, kInstallation),
                   place("obj_installation_use_mechanicarm")},
       .animation = {opaque("anm_installation_hand_use"), play("anm_installation_hand_use")},
       .last = [](Context& ctx) { closeZoneAndGo(ctx, "mg_figurines"); }},
      {.event = "use_redbutton",
       .item = "inv_redbutton",
       .targets = {gate(kPierGate, kPier), place("obj_pier_use_redbutton")},
       .animation = {play("anm_pier_boat_butt")},
       .last = markBoatReady},
      {.event = "use_ignitionkeys",
       .item = "inv_ignitionkeys",
       .targets = {gate(kPierGate, kPier), place("obj_pier_use_ignitionkeys")},
       .animation = {play("anm_pier_boat_key")},
       .last = markBoatReady},
      {.event = "use_fishingrod",
       .item = "inv_fishingrod",
       .targets = {gate(kPierGate, kPier), place("obj_pier_use_fishingrod")},
       .animation = {fadeAway(
                         {"spr_pier_seaweed_1_1", "spr_pier_seaweed_1_2", "spr_pier_seaweed_1_3"},
                         0.73, 1),
                     opaque("anm_pier_fishingrod"), play("anm_pier_fishingrod")}},
      {.event = "use_antirust",
       .item = "inv_antirust",
       .targets = {gate(kTowerGate, kTower), place("obj_transmissiontower_use_antirust")},
       .animation = spraying(),
       .last = markDoorOpen},
      {.event = "use_metalbrush",
       .item = "inv_metalbrush",
       .targets = {gate(kTowerGate, kTower), place("obj_transmissiontower_use_metalbrush")},
       .soundNow =
           [](Context& ctx) {
             // The sound depends on the other tool, which is known only at the drop, so it is
             // worked out then. It follows the same test as the animation's branch: the scrubbing
             // sound goes with brushing(), the other with the brush merely being put in place.
             return sfx(done(ctx, "use_antirust") ? "aud_use_metalbrush"
                                                  : "aud_zz_transmissiontower_put_brush");
           },
       .animation = {branch(
           ifDone({"use_antirust"}), brushing(),
           {opaque("anm_transmissiontower_brush_1"), play("anm_transmissiontower_brush_1")})},
       .last = markDoorOpen},
      {.event = "use_oldmap",
       .item = "inv_oldmap",
       .targets = {gate(kHatchGate, kHatch),
                   place("obj_hatch_use_subwaymap", ifDone({"opn_neargalleryboat"}))},
       .animation = {play("anm_hatch_map")},
       .last = [](Context& ctx) { closeZoneAndGo(ctx, "mg_onmap"); }},
      // Either end of the chain may be fixed first; the hatch's targets are tested first.
      {.event = kChainUse,
       .item = "inv_chainwithcarabiners",
       .targets = {gate(kHatchGate, kHatch), gate(kPierGate, kPier), place("obj_hatch_use_chain")},
       .sound = sfx("aud_zz_hatch_carbine_1_situation"),
       .animation = {play("anm_hatch_chain", "func_chain_use"),
                     run([](Context& ctx) { fixChain(ctx, ChainEnd::Hatch); })}},
      {.event = kChainUse,
       .item = "inv_chainwithcarabiners",
       .targets = {place("obj_pier_need_chain_bbt")},
       .sound = sfx("aud_use_chain2"),
       .animation = {opaque("anm_pier_boat_chain"), play("anm_pier_boat_chain", "func_chain_use2"),
                     run([](Context& ctx) { fixChain(ctx, ChainEnd::Boat); })},
       // The chain moves with the boat from now on.
       .first =
           [](Context& ctx) {
             auto& s = ctx.pf.scene;
             // The two attachments have different parents, the chain going to the boat object and
             // its companion to the boat's animation, and each is made only if both of its objects
             // exist. The boat side of the chain's use record makes the same pair.
             if (s.exists("anm_pier_boat_chain") && s.exists("obj_pier_boat"))
               s.attach("anm_pier_boat_chain", "obj_pier_boat");
             if (s.exists("obj_pier_boat_chain_bl") && s.exists("anm_pier_boat"))
               s.attach("obj_pier_boat_chain_bl", "anm_pier_boat");
           }},
  };

  // The rows of the clicks. Connecting the chain has two of them for one event, as the free end
  // may be on either side: the first plays the chain at the pier when the hatch was fixed first,
  // and the second, under a handler name of its own, plays it at the hatch. Both end in
  // markBoatReady.
  d.clicks = {
      {.event = "clk_connectchain",
       .sound = sfx("aud_clk_connectchain"),
       .animation = {play("anm_pier_boat_chain")},
       .last = markBoatReady},
      {.event = "clk_connectchain",
       .handler = "clk_connectchain2",
       .sound = sfx("aud_zz_hatch_carbine_2_situation"),
       .animation = {play("anm_hatch_chain")},
       .last = markBoatReady},
      // The lock is held into the departure, which the pier's close plays.
      {.event = "clk_startboat",
       .sound = sfx("aud_clk_startboat"),
       .animation = {play("anm_pier_boat", "func_boat2")},
       .last =
           [](Context& ctx) {
             // The room's own boat is put on the first frame of its sailing sequence before the
             // zone closes, so the view that the player returns to already has it ready to depart.
             auto& s = ctx.pf.scene;
             if (s.exists("anm_neargallery_pier_boat"))
               s.set("anm_neargallery_pier_boat",
                     rt::Table{{"sequence", "func_boat_sailing"}, {"frame", 0}});
             calls::common::closeSubRoom(ctx);
           },
       .handOnLock = true},
      {.event = "clk_castrod1",
       .sound = sfx("aud_zz_pier_2nd"),
       .animation = {fadeAway(
                         {"spr_pier_shell", "spr_pier_seaweed_2_1", "spr_pier_seaweed_2_2",
                          "spr_pier_seaweed_2_3", "spr_pier_seaweed_2_4", "spr_pier_seaweed_2_5"},
                         1.13, 1.33),
                     play("anm_pier_fishingrod")}},
      // The freed carabiners are taken at once.
      {.event = "clk_detachcarabiner1",
       .sound = sfx("aud_clk_detachcarabiner1"),
       .animation = {play("anm_transmissiontower_carabiners")},
       .last = [](Context& ctx) { calls::rm_neargallery::takeCarabiners(ctx); }},
      {.event = "clk_poweron",
       .sound = sfx("aud_zz_transmissiontower_click_lever"),
       .animation = {play("anm_transmissiontower_switch")}},
  };

  // The rows for touching things that have no event of their own to finish.
  d.touches = {
      touchAt(sfx, "touch_hatch", "aud_xx_zz_hatch", "obj_hatch_use_chain", "anm_hatch_grill"),
      // Words only: the water has nothing to move.
      {.handler = "touch_pier_water",
       .textNow =
           [](Context& ctx) {
             // The text is picked at each touch, so the same water gives other words once
             // "win_ancienttablet" is done.
             return std::string(done(ctx, "win_ancienttablet") ? "obj_pier_use_fishingrod2"
                                                               : "obj_pier_use_fishingrod1");
           }},
  };
  return d;
}

}  // namespace qv::level1::neargallery
