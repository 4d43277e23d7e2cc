// Arthur's study as data: the hint records and handler parts of its events, the zone ends and
// pairs that the replay and the live handlers share, and the regular handler rows.
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_arthursstudy.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_arthursstudy/sequences.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/map.h"
#include "shared/common_audio.h"

namespace qv::level1::arthursstudy {

namespace {

using namespace kit;

// Builds a part by field name. An empty place and joined false are the defaults, so callers name a
// place only for parts that need one, such as the Loc parts that change a given room.
PartDecl partOf(PartKind kind, std::vector<Op> ops, std::string place = "", bool joined = false) {
  return PartDecl{.kind = kind, .place = std::move(place), .ops = std::move(ops), .joined = joined};
}

// Each take gives its inventory steps first and its scene clean-up second. The clean-up removes
// the zone's own pieces and, for the key and the arm, the spr_arthursstudy_ picture as well; leave
// that out and the item would still be seen after it was taken.
std::vector<EventDecl> wardrobe() {
  return {
      take("get_folder", "spr_wardrobe_folder", kWardrobe, kWardrobeGate,
           {invAddComplex("inv_folder", "spr_wardrobe_folder"), globalTask(2)},
           {del("gfx_wardrobe_folder")}),
      take("get_drawerkey", "spr_wardrobe_drawerkey", kWardrobe, kWardrobeGate,
           {invAdd("inv_drawerkey", "spr_wardrobe_drawerkey")},
           {del("gfx_wardrobe_drawerkey"), del("spr_wardrobe_drawerkey_sh"),
            del("spr_arthursstudy_wardrobe_key")}),
      take("get_brokenarm", "spr_wardrobe_brokenarm", kWardrobe, kWardrobeGate,
           {invAddComplex("inv_brokenarm", "spr_wardrobe_brokenarm")},
           {del("gfx_wardrobe_brokenarm"), del("spr_wardrobe_brokenarm_sh"),
            del("spr_arthursstudy_wardrobe_brokenarm")}),
  };
}

// get_patternpart1 has no inventory step, as with the other two pattern parts: they are counted
// together through multiParts in declaration(). The artifact list is picked up as the scroll but
// enters the inventory from its own sprite, so the scroll is deleted separately at the end.
std::vector<EventDecl> desk() {
  return {
      take("get_patternpart1", "spr_arthursdesk_patternpart1", kDesk, kDeskGate, {},
           {del("gfx_arthursdesk_patternpart1"), del("spr_arthursdesk_patternpart1_sh")}),
      take("get_arthursnotes", "spr_arthursdesk_arthursnotes", kDesk, kDeskGate,
           {invAdd("inv_arthursnotes", "spr_arthursdesk_arthursnotes")},
           {del("gfx_arthursdesk_arthursnotes"), del("spr_arthursdesk_arthursnotes_sh")}),
      take("get_artifactlist", "spr_arthursdesk_scroll", kDesk, kDeskGate,
           {invAdd("inv_artifactlist", "spr_arthursdesk_artifactlist")},
           {del("gfx_arthursdesk_artifactlist"), del("spr_arthursdesk_scroll"),
            del("spr_arthursstudy_arthursdesk_artifactlist")}),
      take("get_arthursmedallion", "spr_arthursdesk_arthursmedallion", kDesk, kDeskGate,
           {invAdd("inv_arthursmedallion", "spr_arthursdesk_arthursmedallion")},
           {del("gfx_arthursdesk_arthursmedallion"),
            attach("obj_arthursdesk_arthursmedallion_2", "anm_arthursdesk_vase"),
            del("spr_arthursstudy_arthursdesk_medallion")}),
  };
}

// The cane's two shadow objects are attached to the box rather than deleted. The pattern part and
// the necklace may also be taken for the player by the mask rows further down, which run these
// same events.
std::vector<EventDecl> boxes() {
  return {
      take("get_cane", "spr_boxes_cane", kBoxes, kBoxesGate, {invAdd("inv_cane", "spr_boxes_cane")},
           {del("gfx_boxes_cane"), del("spr_arthursstudy_boxes_cane"),
            attach("obj_boxes_cane_sh_1", "anm_boxes_box"),
            attach("obj_boxes_cane_sh_2", "anm_boxes_box")}),
      take("get_patternpart3", "spr_boxes_patternpart3", kBoxes, kBoxesGate, {},
           {del("gfx_boxes_patternpart3"), del("spr_boxes_patternpart3_sh")}),
      take("get_necklace", "spr_boxes_necklace", kBoxes, kBoxesGate,
           {invAddComplex("inv_necklace", "spr_boxes_necklace")},
           {del("gfx_boxes_necklace"), del("spr_boxes_necklace_sh")}),
      take("get_oldmap", "spr_boxes_oldmap", kBoxes, kBoxesGate,
           {invAdd("inv_oldmap", "spr_boxes_oldmap")}, {del("gfx_boxes_oldmap")}),
  };
}

// The board holds one item to take. Its gate is not closed by this take but by the pair of uses,
// notes and pictures, listed in declaration().
std::vector<EventDecl> board() {
  return {take("get_bonerune", "spr_informationboard_bonerune", kBoard, kBoardGate,
               {invAdd("inv_bonerune", "spr_informationboard_bonerune")},
               {del("gfx_informationboard_bonerune"), del("spr_informationboard_bonerune_sh"),
                del("spr_arthursstudy_informationboard_bonerune")})};
}

// The knife and the picture take input only after both runes are placed; the runes' pair in
// declaration() turns it on.
std::vector<EventDecl> skeleton() {
  return {
      take("get_antiqueknife", "spr_skeleton_antiqueknife", kSkeleton, kSkeletonGate,
           {invAdd("inv_antiqueknife", "spr_skeleton_antiqueknife")},
           {del("gfx_skeleton_antiqueknife"), del("spr_arthursstudy_skeleton_knife_2")}),
      take("get_pictureofexhibits", "spr_skeleton_pictureofexhibits", kSkeleton, kSkeletonGate,
           {invAdd("inv_pictureofexhibits", "spr_skeleton_pictureofexhibits")},
           {del("gfx_skeleton_pictureofexhibits"),
            del("spr_arthursstudy_skeleton_pictureofexhibits2")}),
      take("get_patternpart2", "spr_skeleton_patternpart2", kSkeleton, kSkeletonGate, {},
           {del("gfx_skeleton_patternpart2"), del("spr_skeleton_patternpart2_sh"),
            del("spr_arthursstudy_skeleton_patternpart2")}),
  };
}

// Zone and gate are empty because the mirror is taken in the room itself. Taking it also changes
// another room: the Loc part for rm_subway clears the ritual place and makes its mirror drop and
// gate usable.
EventDecl mirror() {
  EventDecl e = take("get_mysteriousmirror", "spr_arthursstudy_mysteriousmirror", "", "",
                     {invAdd("inv_mysteriousmirror", "spr_arthursstudy_mysteriousmirror"),
                      globalTask(10), mapTasksDown(kRoom)},
                     {del("obj_arthursstudy_dialog_arthur2")});
  // Marks the parts that take() made; the two pushed below pass joined themselves. The loop has to
  // stay before them or be seen as covering them too, so that every part of this event ends up
  // joined.
  for (auto& p : e.parts) p.joined = true;
  e.parts.push_back(partOf(PartKind::Mid, {del("gfx_arthursstudy_mysteriousmirror")}, "", true));
  e.parts.push_back(
      partOf(PartKind::Loc,
             {del("anm_placeforritual_globe"), del("anm_placeforritual_globe_symbols"),
              del("anm_placeforritual_matches"), del("anm_placeforritual_sand"),
              del("anm_placeforritual_feather"), del("anm_placeforritual_shell"),
              showWithInput("obj_placeforritual_use_mysteriousmirror"),
              activate("gzz_subway_placeforritual"), input("gzz_subway_placeforritual"),
              show("anm_placeforritual_mirror")},
             "rm_subway", true));
  return e;
}

// Arthur's dialogue left as it ends: the mirror to take beside him.
std::vector<Op> dialogueFinal() {
  // What stays is attached to its new parent first, then the talk's pieces are deleted, and last
  // the remaining figure is shown and given input. The list is the end state of
  // use_activatedmagicball, and the group it shows is what get_mysteriousmirror later deletes.
  return {attach("obj_arthursstudy_dialog_arthur2", kRoom),
          attach("spr_arthursstudy_mysteriousmirror", "obj_arthursstudy_mysteriousmirror"),
          attach("anm_arthursstudy_dialog_arthur2_head", "obj_arthursstudy_dialog_arthur2_head_2"),
          del("spr_arthursstudy_dialog_arthur2_black"),
          del("obj_arthursstudy_dialog_arthur2_scenes"),
          del("obj_arthursstudy_dialog_arthur2_pic"),
          del("spr_arthursstudy_dialog_arthur2_continue"),
          del("anm_arthursstudy_dialog_arthur2_body"),
          del("anm_arthursstudy_chair_arthur"),
          showWithInput("obj_arthursstudy_dialog_arthur2"),
          show("anm_arthursstudy_dialog_arthur2_head"),
          showWithInput("anm_arthursstudy_dialog_arthur2_body_2"),
          show("anm_arthursstudy_chair_arthur_2"),
          input("obj_arthursstudy_arthur_bbt")};
}

std::vector<EventDecl> uses() {
  // Fills in what every use here shares: the item leaves the inventory and the drop place is
  // deleted. For use_drawerkey that gives invRemove of inv_drawerkey and del of
  // obj_arthursdesk_use_drawerkey, so a row below lists only its own end steps.
  auto u = [](const char* event, const char* item, const char* place, const char* zone,
              const char* gate, std::vector<Op> end) {
    return use(event, item, place, zone, gate, {invRemove(item)}, {del(place)}, std::move(end));
  };
  // A frameEnd here names the same object and function that the matching handler row plays, so a
  // load shows the picture the live animation stops at. Change one and the other must follow. Each
  // rune shows its room picture only while the other is not done, because the pair's steps take
  // over once both are placed.
  std::vector<EventDecl> out = {
      u("use_patternpart", "inv_patternpart", "obj_wardrobe_use_patternpart", kWardrobe,
        kWardrobeGate,
        {del("spr_arthursstudy_wardrobe_cover_closed"),
         frameEnd("anm_wardrobe_stash", "func_pattern_use"), input("anm_wardrobe_stash"),
         show("spr_arthursstudy_wardrobe_cover_open")}),
      u("use_drawerkey", "inv_drawerkey", "obj_arthursdesk_use_drawerkey", kDesk, kDeskGate,
        {frameEnd("anm_arthursdesk_drawer", "func_use_key"), input("anm_arthursdesk_drawer"),
         show("spr_arthursstudy_arthursdesk_box")}),
      u("use_notewithpassword", "inv_notewithpassword", "obj_arthursdesk_use_notewithpassword",
        kDesk, kDeskGate,
        {show("anm_arthursdesk_use_paper"), frameEnd("anm_arthursdesk_use_paper"),
         input("obj_arthursdesk_minigame"), show("spr_arthursstudy_arthursdesk_code"),
         input("obj_arthursdesk_notewithpassword_small")}),
      // Each mask alone leaves the casket's mask picture at the end of its own sequence.
      u("use_mayamask", "inv_mayamask", "obj_boxes_use_mayamask", kBoxes, kBoxesGate,
        {del("obj_boxes_mayamask_1"), del("obj_boxes_mayamask_2"),
         frameEnd("anm_boxes_use_mask", "func_mayan_mask_use")}),
      u("use_antiqueknife", "inv_antiqueknife", "obj_boxes_use_antiqueknife", kBoxes, kBoxesGate,
        {attach("obj_boxes_box_front_1", "anm_boxes_box"),
         attach("obj_boxes_box_front_2", "anm_boxes_box"),
         frameEnd("anm_boxes_box", "func_knife_use"), input("obj_boxes_insidebox"),
         input("anm_boxes_casket"), show("anm_boxes_box_front"),
         show("spr_arthursstudy_boxes_open1"), show("spr_arthursstudy_boxes_open2")}),
      u("use_africanmask", "inv_africanmask", "obj_boxes_use_africanmask", kBoxes, kBoxesGate,
        {del("obj_boxes_africanmask_1"), del("obj_boxes_africanmask_2"),
         frameEnd("anm_boxes_use_mask", "func_african_mask_use")}),
      u("use_arthursnotes", "inv_arthursnotes", "obj_informationboard_use_arthursnotes", kBoard,
        kBoardGate,
        {frameEnd("anm_informationboard_notes"),
         set("anm_informationboard_notes", {{prop::depth, 2}}),
         show("spr_arthursstudy_informationboard_notes")}),
      u("use_pictureofexhibits", "inv_pictureofexhibits",
        "obj_informationboard_use_pictureofexhibits", kBoard, kBoardGate,
        {frameEnd("anm_informationboard_photos"),
         set("anm_informationboard_photos", {{prop::depth, 2}}),
         show("spr_arthursstudy_informationboard_pictures")}),
      u("use_amberrune", "inv_amberrune", "obj_skeleton_use_amberrune", kSkeleton, kSkeletonGate,
        {del("obj_skeleton_amberrune"),
         when(ifNotDone({"use_bonerune"}), show("spr_arthursstudy_skeleton_amberrune"))}),
      u("use_bonerune", "inv_bonerune", "obj_skeleton_use_bonerune", kSkeleton, kSkeletonGate,
        {del("obj_skeleton_bonerune"),
         when(ifNotDone({"use_amberrune"}), show("spr_arthursstudy_skeleton_bonerune"))}),
  };
  // The drop happens in the room, so zone and gate are empty, and the end steps are the whole
  // final picture of Arthur's dialogue.
  EventDecl ball = u("use_activatedmagicball", "inv_activatedmagicball",
                     "obj_arthursstudy_use_activatedmagicball", "", "", dialogueFinal());
  // The activated ball is removed by the shared steps and comes back as the inactive one. The
  // item's source is an empty name here, where other rows give a sprite.
  ball.parts.push_back(partOf(
      PartKind::Inv2, {invAdd("inv_inactivemagicball", ""), miniature(kRoom, 3)}, kInstant, true));
  out.push_back(std::move(ball));
  return out;
}

std::vector<EventDecl> clicks() {
  // Kept in a variable because a further part has to be added to it before it goes into the list.
  EventDecl wardrobeDoors =
      click("clk_openwardrobe", "obj_wardrobe_clk_openwardrobe", kWardrobe, kWardrobeGate,
            {del("obj_wardrobe_clk_openwardrobe"), show("obj_wardrobe_inside")},
            {attach("anm_wardrobe_doors", "obj_wardrobe_inside"), frameEnd("anm_wardrobe_doors"),
             input("obj_wardrobe_inside"), show("obj_arthursstudy_wardrobe")});
  // This part is run by name, as clk_openwardrobe_mid, from the click's animation in
  // declaration(): after the doors have opened and before the hand pushes out. The doors' new
  // parent and depth are therefore in place when the hand appears.
  wardrobeDoors.parts.push_back(partOf(PartKind::Mid,
                                       {attach("anm_wardrobe_doors", "obj_wardrobe_inside"),
                                        set("anm_wardrobe_doors", {{prop::depth, 5}})},
                                       "", true));
  return {
      wardrobeDoors,
      click("clk_reademail", "obj_arthursdesk_clk_reademail1", kDesk, kDeskGate,
            {del("obj_arthursdesk_clk_reademail1")},
            {frameEnd("anm_arthursdesk_mail", "func_mail_opn"),
             set("anm_arthursdesk_mail", {{prop::playing, false}}),
             input("obj_arthursdesk_clk_reademail2"), show("spr_arthursstudy_arthursdesk_email")}),
      click("clk_clearoffsand", "obj_boxes_clk_clearoffsand", kBoxes, kBoxesGate,
            {del("obj_boxes_clk_clearoffsand")},
            {del("spr_arthursstudy_boxes_sand1"), del("spr_arthursstudy_boxes_sand2"),
             del("obj_boxes_layer_2"), input("obj_boxes_use_antiqueknife"), input("anm_boxes_box"),
             // The click plays the sand away; a load must show it gone as well.
             frameEnd("anm_boxes_box_sand", "func_play")}),
  };
}

std::vector<EventDecl> openings() {
  // The first visit blocks the parking lot on the map and opens the study there. The block has no
  // ready-made step, so it is written as a function of its own.
  EventDecl opened = plain(
      "opn_arthursstudy",
      {bespoke([](Context& ctx) { calls::map::blockRoom(ctx, "rm_parkinglot"); }), mapOpen(kRoom)},
      kInstant);
  // Built by hand because its parts are not the plain kind: it sets the task and then, in
  // rm_parkinglot, shows the alley gate with input and its glow.
  EventDecl medallion{.name = "opn_arthursdeskmedallion", .family = Family::Plain};
  medallion.parts = {
      partOf(PartKind::Tsk, {globalTask(3)}),
      partOf(PartKind::Loc,
             {showWithInput("grm_parkinglot_alley"), gateGlow("grm_parkinglot_alley_focus")},
             "rm_parkinglot")};
  // Replaces the empty chair pieces and the wardrobe's Arthur with the second chair, and shows the
  // place where the activated ball is dropped.
  EventDecl arthur{.name = "opn_arthursstudyarthur", .family = Family::Plain};
  arthur.parts = {partOf(PartKind::Mb, {miniature(kRoom, 2)}),
                  partOf(PartKind::Loc,
                         {del("obj_arthursstudy_chair_1"), del("anm_wardrobe_arthur"),
                          del("obj_arthursstudy_chair"), show("obj_arthursstudy_chair_2"),
                          showWithInput("obj_arthursstudy_use_activatedmagicball")},
                         kRoom)};
  // End state of the desk's scare: the vase is broken and the artifact list and medallion are
  // shown in the room picture. The animations are set to their last frames, not played.
  EventDecl scare =
      plain("opn_arthursdeskscare",
            {del("spr_arthursstudy_arthursdesk_vase"), frameEnd("anm_arthursdesk_screamer"),
             frameEnd("anm_arthursdesk_vase"), input("anm_arthursdesk_vase"),
             show("spr_arthursstudy_arthursdesk_vase_broken"),
             show("spr_arthursstudy_arthursdesk_artifactlist"),
             show("spr_arthursstudy_arthursdesk_medallion")});
  // plain() is given no hint target, so the record is added here. It points at the e-mail that
  // openMail leaves open after clk_reademail.
  scare.record = HintRecord{.type = "click",
                            .usePlace = "obj_arthursdesk_clk_reademail3",
                            .zz = kDesk,
                            .zzGate = kDeskGate};
  return {opened, medallion, arthur, scare};
}

// The desk computer unlocked: its record points at the first digit's button.
EventDecl deskWin() {
  // A started entry is queued at a load as well: the part acts only once the code is in.
  return win("win_arthursdesk", Zone{.zone = kDesk, .gate = kDeskGate}, "spr_arthursdesk_button_3",
             {del("anm_arthursdesk_pc"), del("obj_arthursdesk_minigame"),
              del("spr_arthursstudy_arthursdesk_screencode"),
              showWithInput("obj_arthursdesk_clk_reademail1")});
}

// A zone's gate: a drop there opens the zone. The desk, the boxes and the skeleton carry their
// own frame.
UseTarget gate(const std::string& object, const std::string& zone) {
  // True for the desk, the boxes and the skeleton, false for the wardrobe and the board:
  // gate(kDeskGate, kDesk) passes true, gate(kBoardGate, kBoard) passes false. A new zone would
  // get true unless it is added here.
  const bool free = zone != kWardrobe && zone != kBoard;
  // The kit:: prefix is needed, because the bare name finds this two-argument function first.
  return kit::gate(object, zone, free);
}
// The second of the board's two items takes the player into Connections.
Hook boardComplete(const char* other) {
  // The hook keeps only the pointer, so callers must pass a string that outlives it, as the
  // literals in declaration() do.
  return [other](Context& ctx) {
    // Each board row names the other's event. The first item placed stops here, and the second
    // finds the other done and goes on, whichever order the player chose.
    if (!calls::cmn::isEventDone(ctx, other)) return;
    // The board's close-up is closed before the room changes, so the player does not leave with it
    // still open.
    calls::common::closeSubRoom(ctx);
    calls::cmn::gotoRoom(ctx, "mg_connections");
  };
}

// The masks on the casket: the Maya mask first takes what still lies in the box (the third pattern
// part, then the necklace) with one take sound; the second mask's animation runs on into the
// casket's opening, the first leaves its animation hidden.
UseRow mask(bool maya) {
  // stem builds the item, the drop place and the two pictures: for the Maya mask inv_mayamask,
  // obj_boxes_use_mayamask and obj_boxes_mayamask_1 and _2. The sound is not built from it; both
  // masks use aud_use_mayamask.
  const std::string event = maya ? "use_mayamask" : "use_africanmask";
  const std::string other = maya ? "use_africanmask" : "use_mayamask";
  const std::string stem = maya ? "mayamask" : "africanmask";
  // Until use_antiqueknife is done the mask has no drop place inside the zone; only the zone's
  // gate is without a condition.
  UseRow r{.event = event,
           .item = "inv_" + stem,
           .targets = {gate(kBoxesGate, kBoxes),
                       place("obj_boxes_use_" + stem, ifDone({"use_antiqueknife"}))},
           .sound = sfx("aud_use_mayamask")};
  if (maya)
    r.first = [](Context& ctx) {
      // Remembers whether anything was picked up, so the sound plays once at most. With both items
      // left, two handlers run and one sound is heard; with neither left there is no sound.
      bool took = false;
      for (const char* pick : {"get_patternpart3", "get_necklace"})
        if (!calls::cmn::isEventDone(ctx, pick)) {
          // Events already done are passed over, so an item the player took by hand is not added a
          // second time.
          calls::cmn::setEventDone(ctx, pick);
          calls::cmn::callEventHandler(ctx, pick);
          took = true;
        }
      if (took) common_audio::playSfx(ctx, "aud_game_take_stuff");
    };
  else
    r.first = [](Context& ctx) {
      // The African mask sees only to the necklace, through the room's own take, and leaves the
      // third pattern part alone.
      if (!calls::cmn::isEventDone(ctx, "get_necklace")) calls::rm_arthursstudy::takeNecklace(ctx);
    };
  // Full strings, copied into the animation step below, because that step runs long after this
  // function has returned.
  const std::string own1 = "obj_boxes_" + stem + "_1", own2 = "obj_boxes_" + stem + "_2";
  // Maya first: the mask is made visible and plays, use_africanmask is not done so the branch is
  // passed over, and the last hook hides the animation. African second: it is made visible again,
  // plays, and the branch removes it with the second mask's pictures and opens the casket.
  r.animation = {
      run([](Context& ctx) { ctx.pf.scene.setProp("anm_boxes_use_mask", prop::opacity, 1); }),
      play("anm_boxes_use_mask", maya ? "func_mayan_mask_use" : "func_african_mask_use"),
      branch(ifDone({other}),
             {run([own1, own2](Context& ctx) {
                level1::playSfx(ctx, "aud_zz_boxes_open_casket");
                // Only the second mask's pictures are removed here; the first mask's went with its
                // own end steps in uses().
                for (const auto& o : {std::string("anm_boxes_use_mask"), own1, own2})
                  ctx.pf.scene.remove(o);
              }),
              play("anm_boxes_casket", "func_casket_open")})};
  r.last = [other](Context& ctx) {
    // When the other mask is already in, the branch has removed this object, so it is touched only
    // after the first mask.
    if (!calls::cmn::isEventDone(ctx, other))
      ctx.pf.scene.setProp("anm_boxes_use_mask", prop::opacity, 0);
  };
  return r;
}

// The runes on the skeleton, the same way: the second opens its arms and trunk.
UseRow rune(bool amber) {
  const std::string event = amber ? "use_amberrune" : "use_bonerune";
  const std::string other = amber ? "use_bonerune" : "use_amberrune";
  const std::string stem = amber ? "amberrune" : "bonerune";
  // A constexpr constant, so the lambdas below can read it without capturing it.
  constexpr const char* kRune = "anm_skeleton_skeleton_rune";
  UseRow r{.event = event,
           .item = "inv_" + stem,
           .targets = {gate(kSkeletonGate, kSkeleton), place("obj_skeleton_use_" + stem)},
           .sound = sfx("aud_use_amberrune")};
  const std::string own = "obj_skeleton_" + stem;
  // Visibility is set on every use because the first rune's last hook leaves the shared animation
  // at opacity 0. Without this the second rune would play unseen.
  r.animation = {run([](Context& ctx) { ctx.pf.scene.setProp(kRune, prop::opacity, 1); }),
                 play(kRune, amber ? "func_amber_runestone" : "fun_bone_runestone"),
                 branch(ifDone({other}),
                        {run([own](Context& ctx) {
                           level1::playSfx(ctx, "aud_zz_skeleton_open");
                           // The rune animation and the second rune's own picture go before the
                           // arms move, so they are not left hanging in front of the open
                           // skeleton.
                           ctx.pf.scene.remove(kRune);
                           ctx.pf.scene.remove(own);
                           // The trunk opens with the arms; only the arms end the step.
                           chain(ctx, {play("anm_skeleton_skeleton_2", "func_trunk_open")}, {});
                         }),
                         play("anm_skeleton_skeleton", "func_open_arms")})};
  r.last = [other](Context& ctx) {
    // Same rule as for the masks: after the second rune the object no longer exists, so only the
    // first one hides it.
    if (!calls::cmn::isEventDone(ctx, other)) ctx.pf.scene.setProp(kRune, prop::opacity, 0);
  };
  return r;
}

}  // namespace

// The events must be gathered first, because the take rows further down are made by walking
// d.events. The hooks are then added to those rows, and the uses, clicks and touches follow.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  d.events.push_back(deskWin());
  append(d.events, wardrobe());
  append(d.events, desk());
  append(d.events, boxes());
  append(d.events, board());
  append(d.events, skeleton());
  d.events.push_back(mirror());
  append(d.events, uses());
  append(d.events, clicks());
  append(d.events, openings());

  // get_patternpart1, 2 and 3, from the desk, the skeleton and the boxes, make up one item of
  // three parts. The same count stands in use_patternpart's needs, so the two numbers must change
  // together.
  d.multiParts = {{"patternpart", 3}};
  // The boxes need only get_oldmap: the map gets input when both masks are in, and by then the
  // Maya mask has taken the pattern part and the necklace. The board has no entry, as its pair
  // removes the gate.
  d.zoneEnds = {
      {.zone = kWardrobe, .gate = kWardrobeGate, .events = {"get_drawerkey", "get_brokenarm"}},
      {.zone = kSkeleton,
       .gate = kSkeletonGate,
       .events = {"get_antiqueknife", "get_pictureofexhibits", "get_patternpart2"}},
      // The desk's gate stays in the scene (the outside cut scene plays at its close); the first
      // pattern part counts too, so it is never shut in the drawer.
      {.zone = kDesk,
       .gate = kDeskGate,
       .events = {"get_arthursmedallion", "get_artifactlist", "get_patternpart1"},
       .gateEnd = {set(kDeskGate, {{prop::active, false}, {prop::opacity, 0}})}},
      {.zone = kBoxes, .gate = kBoxesGate, .events = {"get_oldmap"}},
  };
  // Steps for the state after both events, whichever came first. With amber first, its room
  // picture is shown while the bone rune is missing; the bone rune then shows none, and the pair
  // deletes both and shows the open hands.
  d.pairs = {
      {.first = "use_mayamask",
       .second = "use_africanmask",
       .ops = {del("anm_boxes_use_mask"), frameEnd("anm_boxes_casket", "func_casket_open"),
               input("spr_boxes_oldmap"), show("spr_arthursstudy_boxes_cover_open")}},
      {.first = "use_amberrune",
       .second = "use_bonerune",
       .ops = {del("anm_skeleton_skeleton_rune"), del("obj_arthursstudy_skeleton_hands_1"),
               del("spr_arthursstudy_skeleton_amberrune"),
               del("spr_arthursstudy_skeleton_bonerune"),
               frameEnd("anm_skeleton_skeleton", "func_open_arms"),
               frameEnd("anm_skeleton_skeleton_2", "func_trunk_open"),
               input("spr_skeleton_pictureofexhibits"), input("spr_skeleton_antiqueknife"),
               show("spr_arthursstudy_skeleton_hands_2")}},
      {.first = "use_arthursnotes",
       .second = "use_pictureofexhibits",
       .ops = {del(kBoardGate), activate("gmg_arthursstudy_connections"),
               input("gmg_arthursstudy_connections")}},
  };
  // The mirror's take is the room's own (the dialogue group fades out first).
  for (const auto& e : d.events)
    if (e.family == Family::Take && e.name != "get_mysteriousmirror")
      d.takes.push_back({.event = e.name});
  // By reference, since the hooks have to land in the rows stored in d.takes and not in copies.
  for (auto& t : d.takes) {
    if (t.event == "get_folder")
      t.after = [](Context& ctx) {
        // The new task is shown and the wardrobe closed as soon as the folder is in hand.
        calls::interface_impl::showGlobalTask(ctx);
        calls::common::closeSubRoom(ctx);
      };
    if (t.event == "get_arthursmedallion")
      t.after = [](Context& ctx) {
        // Taking the medallion first brings the artifact list up by itself. If the list is already
        // taken there is nothing to open.
        if (!calls::cmn::isEventDone(ctx, "get_artifactlist")) openArtifactList(ctx);
      };
    // Before the take, not after, so that the opened list is put away while its pieces are still
    // in the scene; the take's end steps delete the scroll.
    if (t.event == "get_artifactlist")
      t.before = [](Context& ctx) { putAwayArtifactList(ctx, 0.3); };
  }
  // Rows whose handlers need little beyond an animation; the masks and runes are appended after
  // the list because they are built by functions. Only use_patternpart checks for a complete item,
  // and its drop place opens once the wardrobe has been clicked open.
  d.uses = {
      {.event = "use_patternpart",
       .item = "inv_patternpart",
       .targets = {gate(kWardrobeGate, kWardrobe),
                   place("obj_wardrobe_use_patternpart", ifDone({"clk_openwardrobe"}))},
       .animation = {play("anm_wardrobe_stash", "func_pattern_use")},
       .needs = MultiPart{"patternpart", 3}},
      {.event = "use_drawerkey",
       .item = "inv_drawerkey",
       .targets = {gate(kDeskGate, kDesk), place("obj_arthursdesk_use_drawerkey")},
       .animation = {play("anm_arthursdesk_drawer", "func_use_key")}},
      {.event = "use_antiqueknife",
       .item = "inv_antiqueknife",
       .targets = {gate(kBoxesGate, kBoxes), place("obj_boxes_use_antiqueknife")},
       .animation = {play("anm_boxes_box", "func_knife_use")}},
      {.event = "use_arthursnotes",
       .item = "inv_arthursnotes",
       .targets = {gate(kBoardGate, kBoard), place("obj_informationboard_use_arthursnotes")},
       .animation = {play("anm_informationboard_notes")},
       .last = boardComplete("use_pictureofexhibits")},
      {.event = "use_pictureofexhibits",
       .item = "inv_pictureofexhibits",
       .targets = {gate(kBoardGate, kBoard), place("obj_informationboard_use_pictureofexhibits")},
       .animation = {play("anm_informationboard_photos")},
       .last = boardComplete("use_arthursnotes")},
      {.event = "use_notewithpassword",
       .item = "inv_notewithpassword",
       .targets = {gate(kDeskGate, kDesk), place("obj_arthursdesk_use_notewithpassword")},
       .animation = {run([](Context& ctx) {
                       // The paper has to be visible before its animation runs. Nothing hides it
                       // afterwards, which agrees with the show step in the event's end part.
                       ctx.pf.scene.setProp("anm_arthursdesk_use_paper", prop::opacity, 1);
                     }),
                     play("anm_arthursdesk_use_paper")},
       // The code entry (the room's own) holds the lock until the computer's win has ended.
       .handOnLock = true},
  };
  // True gives the Maya mask here and the amber rune below. Each pair needs both calls, since a
  // row looks up the other's event to know whether it is the second.
  d.uses.push_back(mask(true));
  d.uses.push_back(mask(false));
  d.uses.push_back(rune(true));
  d.uses.push_back(rune(false));
  d.clicks = {
      {.event = "clk_openwardrobe",
       .sound = sfx("aud_clk_openwardrobe"),
       .animation = {play("anm_wardrobe_doors"), run([](Context& ctx) {
                       // Runs the Mid part declared in clicks(), between the doors and the hand.
                       calls::cmn::callEventHandler(ctx, "clk_openwardrobe_mid");
                     }),
                     play("anm_wardrobe_arthur", "func_pushhand")},
       .last =
           [](Context& ctx) {
             calls::cmn::showBbt(ctx, "wardrobe_after_open");
             // Started from the last hook with an empty callback, so Arthur's animation plays on
             // by itself and nothing waits for its end.
             chain(ctx, {play("anm_wardrobe_arthur", "func_arthur")}, [] {});
           }},
      {.event = "clk_reademail",
       .sound = sfx("aud_clk_reademail"),
       .animation = {play("anm_arthursdesk_mail", "func_mail_opn")},
       // The e-mail now open is where the scare's hint points: a hint must leave it open, as it
       // does for the e-mail opened again from the screen, or it closes the note it names.
       .last = openMail},
      {.event = "clk_clearoffsand",
       .sound = sfx("aud_clk_clearoffsand"),
       .animation = {play("anm_boxes_box_sand")}},
  };
  // Each names the use place whose item the touched thing still needs.
  d.touches = {
      touchAt(sfx, "touch_skeleton", "aud_xx_zz_skeleton_arms", "obj_skeleton_use_amberrune",
              "anm_skeleton_skeleton"),
      touch(sfx, "boxes", "big_box", "obj_boxes_use_antiqueknife", "anm_boxes_box"),
      touch(sfx, "boxes", "casket", "obj_boxes_use_mayamask", "anm_boxes_casket"),
      touch(sfx, "wardrobe", "stash", "obj_wardrobe_use_patternpart", "anm_wardrobe_stash"),
      touch(sfx, "arthursdesk", "drawer", "obj_arthursdesk_use_drawerkey",
            "anm_arthursdesk_drawer"),
      touchAt(sfx, "touch_arthursdesk_pc", "aud_xx_zz_arthursdesk_pasword",
              "obj_arthursdesk_use_notewithpassword", "anm_arthursdesk_pc"),
  };
  return d;
}

}  // namespace qv::level1::arthursstudy
