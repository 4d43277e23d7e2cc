// The ruins as data: the hint records and handler parts of the takes, the eight uses and the
// guardian's click, the story steps of the arrival and the tree, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_lvl3ruins/rm_lvl3ruins.h"
#include "shared/calls/cmn.h"

namespace qv::level3::ruins {

namespace {

using namespace kit;

// The four zones with their gates, kept as data so that roomPicture() and gateAnswers() below work
// from one description of each zone.
constexpr Zone kZGuardianstatue{
    .stem = "guardianstatue", .zone = kGuardianStatue, .gate = kGuardianGate, .room = "lvl3ruins"};
constexpr Zone kZMagestatue{
    .stem = "magestatue", .zone = kMageStatue, .gate = kMageGate, .room = "lvl3ruins"};
constexpr Zone kZPedestal{
    .stem = "pedestal", .zone = kPedestal, .gate = kPedestalGate, .room = "lvl3ruins"};
constexpr Zone kZWarriorstatue{
    .stem = "warriorstatue", .zone = kWarriorStatue, .gate = kWarriorGate, .room = "lvl3ruins"};

// Every jewel stone held lights the statuette's star.
Op statuetteStarWhenAllHeld() {
  // The count is read when the op runs, so in get_jewelstone1 it stands after invAddMulti: the
  // stone just taken is then included. With two of the three held, the star stays as it was.
  return bespoke([](Context& ctx) {
    if (calls::cmn::checkMultiObject(ctx, "jewelstone", 3))
      ctx.pf.scene.setProp("inv_preciousstatuette_star_light", prop::opacity, 1);
  });
}

// The three hintpart takes add to one inventory item counted to 3, which use_hintpart later spends
// as a whole.
std::vector<EventDecl> takes() {
  // The empty zone and gate mean that this part is taken in the room itself, from the guardian.
  // Its end part deletes his whole dialogue group, not just the picture of the item.
  EventDecl hintpart1 =
      take("get_hintpart1", "spr_lvl3ruins_hintpart1", "", "",
           {invAddMulti("hintpart", 3, "spr_lvl3ruins_hintpart1")}, {del(kDialog)});
  // The loop marks the parts that take() built; the Mid part is added afterwards and passes its
  // own flag. It goes in at index 1, so it runs second in the list, and the insertion relies on
  // take() having made at least one part.
  for (auto& p : hintpart1.parts) p.joined = true;
  hintpart1.parts.insert(hintpart1.parts.begin() + 1,
                         part(PartKind::Mid, {del("gfx_lvl3ruins_hintpart1")}, "", true));
  // The lists after the inventory ops clear what the item leaves behind: its effect and shadow in
  // the zone and its small picture in the room, where it has them. A new object drawn for an item
  // has to be added here too, or it stays on screen after the take.
  return {
      take("get_antiquebracelet", "spr_pedestal_antiquebracelet", kPedestal, kPedestalGate,
           {invAdd("inv_antiquebracelet", "spr_pedestal_antiquebracelet")},
           {del("gfx_pedestal_antiquebracelet"), del("spr_pedestal_antiquebracelet_sh"),
            del(kZPedestal.roomPicture("antiquebracelet"))}),
      take("get_scroll", "spr_guardianstatue_scroll", kGuardianStatue, kGuardianGate,
           {invAddComplex("inv_scroll", "spr_guardianstatue_scroll")},
           {del("gfx_guardianstatue_scroll"), del(kZGuardianstatue.roomPicture("scroll"))}),
      take("get_magicamulet", "spr_magestatue_magicamulet", kMageStatue, kMageGate,
           {invAdd("inv_magicamulet", "spr_magestatue_magicamulet")},
           {del("gfx_magestatue_magicamulet"), del(kZMagestatue.roomPicture("amulet"))}),
      take("get_hintpart2", "spr_magestatue_hintpart2", kMageStatue, kMageGate,
           {invAddMulti("hintpart", 3, "spr_magestatue_hintpart2")},
           {del("gfx_magestatue_hintpart2"), del("spr_magestatue_hintpart2_sh"),
            del(kZMagestatue.roomPicture("hintpart2"))}),
      take("get_jewelstone1", "spr_magestatue_jewelstone1", kMageStatue, kMageGate,
           {invAddMulti("jewelstone", 3, "spr_magestatue_jewelstone1"), statuetteStarWhenAllHeld()},
           {del("gfx_magestatue_jewelstone1"), del("spr_magestatue_jewelstone1_sh"),
            del(kZMagestatue.roomPicture("jewelstone1"))}),
      take("get_magicfire", "obj_magestatue_magicfire", kMageStatue, kMageGate,
           {invAdd("inv_magicfire", "obj_magestatue_magicfire")},
           {del("gfx_magestatue_magicfire")}),
      take("get_hintpart3", "spr_warriorstatue_hintpart3", kWarriorStatue, kWarriorGate,
           {invAddMulti("hintpart", 3, "spr_warriorstatue_hintpart3")},
           {del("gfx_warriorstatue_hintpart3"), del(kZWarriorstatue.roomPicture("hintpart3"))}),
      take("get_mageseal1", "spr_warriorstatue_mageseal1", kWarriorStatue, kWarriorGate,
           {invAdd("inv_mageseal1", "spr_warriorstatue_mageseal1"), starLight("inv_scroll")},
           {del("gfx_warriorstatue_mageseal1"), del("spr_warriorstatue_mageseal1_sh")}),
      take("get_crown", "spr_warriorstatue_crown", kWarriorStatue, kWarriorGate,
           {invAdd("inv_crown", "spr_warriorstatue_crown")},
           {del("gfx_warriorstatue_crown"), del(kZWarriorstatue.roomPicture("crown"))}),
      std::move(hintpart1),
  };
}

// The mage statue's amulet, shown by whichever of the staff and the scroll comes second.
std::vector<Op> amuletReveal() {
  // The settled state after both gifts are in: the two single hands are deleted and the joined
  // animation is set straight to frame 400, where the live use plays it instead. Only here does
  // the place for the charged magic amulet get input, so that amulet cannot go in before the staff
  // and the scroll.
  return {del("spr_magestatue_magicamulet_2"),
          del("anm_magestatue_hand_1"),
          del("anm_magestatue_hand_2"),
          set("anm_magestatue_amuletwithhands",
              {{prop::opacity, 1}, {prop::input, true}, {prop::frame, 400}}),
          activate("gfx_magestatue_magicamulet"),
          input("obj_magestatue_use_chargedmagicamulet")};
}

// A use's end part that, by the other use, reveals the amulet or leaves this hand at its end.
std::vector<Op> handOrReveal(const char* shown, const char* other, const char* hand,
                             const char* sequence) {
  // Suppose the staff goes in first: use_spellscroll is not done, so hand 1 is set to the end of
  // its own sequence. When the scroll follows, use_magicstaff is done, so the reveal ops run and
  // hand 2's end frame is skipped. The other order works the same way with the hands exchanged.
  std::vector<Op> ops = {show(shown)};
  // A condition wraps a single op, so each op of the reveal gets its own copy.
  for (auto& op : amuletReveal()) ops.push_back(when(ifDone({other}), op));
  ops.push_back(when(ifNotDone({other}), frameEnd(hand, sequence)));
  return ops;
}

// The end lists describe how things stand once a use is over, while the rows in declaration() play
// the way there. Where a row plays a sequence, the list here usually puts the same object at that
// sequence's end, so a sequence renamed in one place must be renamed in the other.
std::vector<EventDecl> uses() {
  // Derives the event and the item from one stem: "magicstaff" gives "use_magicstaff" and
  // "inv_magicstaff". The lighter is written out in full because its event is numbered and its
  // item is not. The place is deleted in every case, so a use cannot be repeated on it.
  auto useOf = [](const std::string& stem, const std::string& place, const char* zone,
                  const char* gate, std::vector<Op> inv, std::vector<Op> end) {
    return use("use_" + stem, "inv_" + stem, place, zone, gate, std::move(inv), {del(place)},
               std::move(end));
  };
  // The inventory list for uses that only spend their item. The guardian's and the warrior's
  // charged amulets write their own, because they also lower the room's tasks on the map.
  auto removed = [](const std::string& stem) { return std::vector<Op>{invRemove("inv_" + stem)}; };
  return {
      // The lighter leaves the bar at the last of its three uses, in whichever room that is.
      use("use_oldlighter3", "inv_oldlighter", "obj_pedestal_use_oldlighter3", kPedestal,
          kPedestalGate,
          {when(ifDone({"use_oldlighter1", "use_oldlighter2"}), invRemove("inv_oldlighter"))},
          {del("obj_pedestal_use_oldlighter3")},
          {del("spr_lvl3ruins_pedestal_dark"), frameEnd("anm_pedestal_oldlighter"),
           show("anm_pedestal_p_dust"),
           set("obj_pedestal_miniho_interface", {{prop::y, 0}, {prop::input, true}}),
           input("obj_pedestal_miniho"), show("spr_lvl3ruins_pedestal_hoitems"),
           show("anm_lvl3ruins_pedestal_fire1"), show("anm_lvl3ruins_pedestal_fire2")}),
      useOf("hintpart", "obj_pedestal_use_hintpart", kPedestal, kPedestalGate, removed("hintpart"),
            {show(coverPart(3)), show(coverPart(4)), show(coverPart(5)),
             input("anm_pedestal_cover")}),
      useOf("magicglobe", "obj_guardianstatue_use_magicglobe", kGuardianStatue, kGuardianGate,
            removed("magicglobe"),
            {del(kZGuardianstatue.roomPicture("lefthand_1")), input("anm_guardianstatue_hands"),
             frameEnd("anm_guardianstatue_hands", "func_sphere_use"),
             // The globe's glow, played out, ends where a rebuilt zone shows it.
             show("anm_guardianstatue_globe"), frameEnd("anm_guardianstatue_globe"),
             show(kZGuardianstatue.roomPicture("lefthand_2_1")),
             show(kZGuardianstatue.roomPicture("eyes")),
             show(kZGuardianstatue.roomPicture("sphere"))}),
      useOf("chargedguardianamulet", "obj_guardianstatue_use_chargedguardianamulet",
            kGuardianStatue, kGuardianGate,
            {invRemove("inv_chargedguardianamulet"), mapTasksDown(kRoom)},
            {del(kZGuardianstatue.roomPicture("lefthand_2_1")),
             show(kZGuardianstatue.roomPicture("lefthand_3")),
             show(kZGuardianstatue.roomPicture("amulet")),
             // The zone is never opened again; rebuilt, it holds what the placement left.
             hide("anm_guardianstatue_globe"), frameEnd("anm_guardianstatue_globe"),
             hide("anm_guardianstatue_hands"), hide("anm_guardianstatue_amuletplace"),
             frameEnd("anm_guardianstatue_guardian", "func_amulet_use")}),
      useOf("chargedmagicamulet", "obj_magestatue_use_chargedmagicamulet", kMageStatue, kMageGate,
            removed("chargedmagicamulet"),
            {del("anm_magestatue_statue"), del(kZMagestatue.roomPicture("scroll")),
             frameEnd("anm_magestatue_amuletwithhands", "func_amulet_use"),
             input("obj_magestatue_jewelstone1"), input("obj_magestatue_magicfire"),
             show(kZMagestatue.roomPicture("amulet_glow")),
             show(kZMagestatue.roomPicture("jewelstone1"))}),
      useOf("magicstaff", "obj_magestatue_use_magicstaff", kMageStatue, kMageGate,
            removed("magicstaff"),
            handOrReveal("spr_lvl3ruins_magestatue_magicstaff", "use_spellscroll",
                         "anm_magestatue_hand_1", "func_staff_use")),
      useOf("spellscroll", "obj_magestatue_use_spellscroll", kMageStatue, kMageGate,
            removed("spellscroll"),
            handOrReveal("spr_lvl3ruins_magestatue_scroll", "use_magicstaff",
                         "anm_magestatue_hand_2", "func_scroll_use")),
      useOf("stonesword", "obj_warriorstatue_use_stonesword", kWarriorStatue, kWarriorGate,
            removed("stonesword"),
            {set("anm_warriorstatue_hand", {{prop::depth, 3}, {prop::input, true}}),
             frameEnd("anm_warriorstatue_hand", "func_sward_use"),
             set("anm_warriorstatue_amuletslot", {{prop::depth, 5}}),
             show(kZWarriorstatue.roomPicture("sword")),
             show(kZWarriorstatue.roomPicture("shoulder_open")),
             hide(kZWarriorstatue.roomPicture("shoulder_closed"))}),
      useOf("chargedwarrioramulet", "obj_warriorstatue_use_chargedwarrioramulet", kWarriorStatue,
            kWarriorGate, {invRemove("inv_chargedwarrioramulet"), mapTasksDown(kRoom)},
            {del(kZWarriorstatue.roomPicture("shoulder_open")),
             show(kZWarriorstatue.roomPicture("chargedwarrioramulet")),
             show(kZWarriorstatue.roomPicture("shoulder_closed")), hide("anm_warriorstatue_hand"),
             frameEnd("anm_warriorstatue_amuletslot", "func_amulet_use")}),
  };
}

// The guardian waits with the first hint part held out, and the zone gates answer the pointer.
std::vector<Op> guardianIdle() {
  // The second body replaces the first: it carries the sand and the flame, and the first is
  // deleted below.
  const std::string body2 = "anm_lvl3ruins_dialog_guardian2_body_2";
  std::vector<Op> ops;
  // Attaches "_p_sand_1" to "_p_sand_4", the numbers following the name of the dialogue group.
  for (int n = 1; n <= 4; ++n)
    ops.push_back(attach(std::string(kDialog) + "_p_sand_" + std::to_string(n), body2));
  ops.push_back(attach(std::string(kDialog) + "_p_flame", body2));
  ops.push_back(attach(kDialog, kRoom));
  // Hangs the first hint part on its holder, ready for get_hintpart1, which later removes it
  // together with the dialogue.
  ops.push_back(attach("spr_lvl3ruins_hintpart1", "obj_lvl3ruins_hintpart1_2"));
  ops.push_back(del("anm_lvl3ruins_dialog_guardian2_body"));
  // The statues open in their own frames, the pedestal in the shared one.
  for (auto& op : gateAnswers(kZPedestal)) ops.push_back(std::move(op));
  // The extra argument text is what sets the statues' gates apart from the pedestal's;
  // declaration() makes the same split with the flag it passes to gate().
  for (const Zone* z : {&kZGuardianstatue, &kZMagestatue, &kZWarriorstatue})
    for (auto& op : gateAnswers(*z, ",false,true")) ops.push_back(std::move(op));
  ops.push_back(show(kDialog));
  ops.push_back(set(body2, {{prop::opacity, 1}, {prop::input, true}}));
  // These objects take input only from this point, once the first click on the ruins is over.
  for (const char* o : {"obj_lvl3ruins_mushroms_touch_1", "obj_lvl3ruins_mushroms_touch_2",
                        "obj_lvl3ruins_guardian", "obj_lvl3ruins_zediza"})
    ops.push_back(input(o));
  return ops;
}

// Three steps: the first click, which ends in guardianIdle(), the arrival, and the state of the
// room after the amulets.
std::vector<EventDecl> story() {
  EventDecl first =
      click("clk_lvl3ruinsfirst", "obj_lvl3ruins_clk_lvl3ruinsfirst_2", "", "",
            {del("obj_lvl3ruins_clk_lvl3ruinsfirst"), del("obj_lvl3ruins_clk_lvl3ruinsfirst_2")},
            guardianIdle());
  // Put in front of the parts that click() built, so the global task comes first in the event's
  // order.
  first.parts.insert(first.parts.begin(), part(PartKind::Tsk, {globalTask(26)}, "", true));
  EventDecl opened =
      plain("opn_lvl3ruins", {mapOpen(kRoom), miniature("rm_catacombs", 3)}, kInstant);
  // This part names another room: the arrival here removes Zediza from the catacombs, so that she
  // is not met in both places.
  opened.parts.push_back(part(PartKind::Preloc, {del("obj_catacombs_zediza")}, "rm_catacombs"));
  // The last event is the lasting form of statuesGiveWay(): it deletes the statues which that
  // function only makes invisible, sets the tree to frame 500 and gives the way to the fire circle
  // its input.
  return {
      std::move(first),
      std::move(opened),
      plain(kAfterAmulets,
            {del("obj_lvl3ruins_guardianstatue"), del("obj_lvl3ruins_magestatue"),
             del("obj_lvl3ruins_warriorstatue"),
             set("grm_lvl3ruins_firecircle", {{prop::input, true}, {prop::opacity, 1}}),
             set(kTree, {{prop::opacity, 1}, {prop::frame, 500}}),
             gateGlow("grm_lvl3ruins_firecircle_focus")}),
  };
}

// A charged amulet's placement: the statues give way when the other two amulets are in; the
// zone's end closes the zone behind it with the lock held, and the closing opens the tree and
// unlocks.
Hook amuletPlaced(const char* firstOther, const char* secondOther) {
  // Each caller names the two amulets other than its own: the guardian's placement asks for the
  // magic and the warrior's, the warrior's for the magic and the guardian's. With only one of them
  // in, nothing happens. The names are captured as bare pointers, so they must be string literals
  // or live as long as the hook.
  return [firstOther, secondOther](Context& ctx) {
    if (done(ctx, firstOther) && done(ctx, secondOther)) statuesGiveWay(ctx);
  };
}

// The hand's animation, then the amulet's reveal where the other hand already holds its gift.
std::vector<Step> handThenReveal(const char* hand, const char* sequence, const char* other) {
  // The live counterpart of handOrReveal(). The hand always plays its own sequence first; the
  // branch then adds the sound, the exchange of pictures and the joined animation only if the
  // other gift is already in. For the first of the two gifts the steps end with the hand.
  return {play(hand, sequence),
          branch(ifDone({other}),
                 {sound(sfx("aud_zz_magestatue_deactivation")), run([](Context& ctx) {
                    // The pieces are only made invisible here, as the use's end part deletes them.
                    // Both hands and the uncharged picture must vanish in the same step that shows
                    // the joined animation, or they would be drawn over each other.
                    for (const char* o : {"spr_magestatue_magicamulet_2", "anm_magestatue_hand_1",
                                          "anm_magestatue_hand_2"})
                      if (ctx.pf.scene.exists(o)) ctx.pf.scene.setProp(o, prop::opacity, 0);
                    if (ctx.pf.scene.exists("anm_magestatue_amuletwithhands"))
                      ctx.pf.scene.setProp("anm_magestatue_amuletwithhands", prop::opacity, 1);
                  }),
                  play("anm_magestatue_amuletwithhands")})};
}

// A step without a duration, placed before an animation that draws the same things itself; without
// it the old pictures would stay visible during the play.
Step hideNow(std::vector<const char*> objects) {
  // The list is captured by value because the step runs long after this call has returned.
  return run([objects](Context& ctx) {
    for (const char* o : objects)
      if (ctx.pf.scene.exists(o)) ctx.pf.scene.setProp(o, prop::opacity, 0);
  });
}

}  // namespace

// Changes opacity alone, so the statues are still in the scene while their zone closes. Each
// object is looked up first, so a statue or a tree that is not there is passed over.
void statuesGiveWay(Context& ctx) {
  auto& s = ctx.pf.scene;
  for (const char* o :
       {"obj_lvl3ruins_guardianstatue", "obj_lvl3ruins_magestatue", "obj_lvl3ruins_warriorstatue"})
    if (s.exists(o)) s.setProp(o, prop::opacity, 0);
  if (s.exists(kTree)) s.setProp(kTree, prop::opacity, 1);
}

// Puts the room together from the lists above. Events are written first and the rows below refer
// to them by name, so an event renamed in takes() or uses() has to be renamed in zoneEnds, takes,
// uses and the amulet hooks as well.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, story());

  // The mage statue's gate goes with the last of its two gifts, whichever that is; each of the
  // other two statues' with its charged amulet, whose placement closes the zone; the pedestal's
  // with the cover's win (whose part, the cover's own, takes the gate away).
  d.zoneEnds = {
      {.zone = kMageStatue, .gate = kMageGate, .events = {"get_jewelstone1", "get_magicfire"}},
      {.zone = kGuardianStatue, .gate = kGuardianGate, .events = {"use_chargedguardianamulet"}},
      {.zone = kWarriorStatue, .gate = kWarriorGate, .events = {"use_chargedwarrioramulet"}},
      {.zone = kPedestal, .gate = kPedestalGate, .events = {kCoverWin}},
  };

  // Nine takes need no more than their event's name, since the rest is in the events above.
  for (const char* e :
       {"get_antiquebracelet", "get_scroll", "get_magicamulet", "get_hintpart2", "get_jewelstone1",
        "get_magicfire", "get_hintpart3", "get_mageseal1", "get_crown"})
    d.takes.push_back({.event = e});
  // The first hint part has a handler of its own (the room's); its row is what the player and
  // the checks read.
  d.takes.push_back({.event = "get_hintpart1"});

  // The three statues pass true to gate(); the pedestal's row calls gate() directly and leaves the
  // flag out.
  const auto statue = [](const char* gateName, const char* zone) {
    return gate(gateName, zone, true);
  };
  // Each row accepts its item at two targets, the zone's gate in the room and the exact place
  // inside the zone. The hint part needs all 3 pieces, and two of its fades run alongside the
  // third, so the cover parts appear together in 0.3 seconds rather than one after another. The
  // guardian's and warrior's amulets hand their lock on to the closing of the zone. The lighter's
  // use is declared in uses() but has no row in this list.
  d.uses = {
      {.event = "use_hintpart",
       .item = "inv_hintpart",
       .targets = {gate(kPedestalGate, kPedestal), place("obj_pedestal_use_hintpart")},
       .animation = {alongside(fade(coverPart(3), 0, 1, 0.3)),
                     alongside(fade(coverPart(4), 0, 1, 0.3)), fade(coverPart(5), 0, 1, 0.3)},
       .last = [](Context& ctx) { ctx.pf.mobile.request("drag_mode", {0}); },
       .needs = MultiPart{.stem = "hintpart", .count = 3}},
      {.event = "use_magicglobe",
       .item = "inv_magicglobe",
       .targets = {statue(kGuardianGate, kGuardianStatue),
                   place("obj_guardianstatue_use_magicglobe")},
       .animation = {play("anm_guardianstatue_hands", "func_sphere_use")},
       .last = [](Context& ctx) { playFree(ctx, "anm_guardianstatue_globe"); }},
      {.event = "use_chargedguardianamulet",
       .item = "inv_chargedguardianamulet",
       .targets = {statue(kGuardianGate, kGuardianStatue),
                   place("obj_guardianstatue_use_chargedguardianamulet")},
       .animation = {hideNow({"anm_guardianstatue_globe", "anm_guardianstatue_hands",
                              "anm_guardianstatue_amuletplace"}),
                     play("anm_guardianstatue_guardian", "func_amulet_use")},
       .last = amuletPlaced("use_chargedmagicamulet", "use_chargedwarrioramulet"),
       .handOnLock = true},
      {.event = "use_chargedmagicamulet",
       .item = "inv_chargedmagicamulet",
       .targets = {statue(kMageGate, kMageStatue), place("obj_magestatue_use_chargedmagicamulet")},
       .animation = {hideNow({"anm_magestatue_statue"}),
                     play("anm_magestatue_amuletwithhands", "func_amulet_use")}},
      {.event = "use_magicstaff",
       .item = "inv_magicstaff",
       .targets = {statue(kMageGate, kMageStatue), place("obj_magestatue_use_magicstaff")},
       .animation = handThenReveal("anm_magestatue_hand_1", "func_staff_use", "use_spellscroll")},
      {.event = "use_spellscroll",
       .item = "inv_spellscroll",
       .targets = {statue(kMageGate, kMageStatue), place("obj_magestatue_use_spellscroll")},
       .animation = handThenReveal("anm_magestatue_hand_2", "func_scroll_use", "use_magicstaff")},
      {.event = "use_stonesword",
       .item = "inv_stonesword",
       .targets = {statue(kWarriorGate, kWarriorStatue), place("obj_warriorstatue_use_stonesword")},
       .animation = {play("anm_warriorstatue_hand", "func_sward_use")}},
      {.event = "use_chargedwarrioramulet",
       .item = "inv_chargedwarrioramulet",
       .targets = {statue(kWarriorGate, kWarriorStatue),
                   place("obj_warriorstatue_use_chargedwarrioramulet")},
       .animation = {hideNow({"anm_warriorstatue_hand"}),
                     play("anm_warriorstatue_amuletslot", "func_amulet_use")},
       .last = amuletPlaced("use_chargedmagicamulet", "use_chargedguardianamulet"),
       .handOnLock = true},
  };

  // Each touch pairs an animated object with the place of the use that belongs to it. The mage
  // statue's hands are two events sharing one sound, so touchAt() is given the event and sound
  // names in full, while touch() gets the zone and the object.
  d.touches = {
      touch(sfx, "guardianstatue", "hands", "obj_guardianstatue_use_magicglobe",
            "anm_guardianstatue_hands"),
      touch(sfx, "guardianstatue", "amuletplace", "obj_guardianstatue_use_chargedguardianamulet",
            "anm_guardianstatue_amuletplace"),
      touchAt(sfx, "touch_magestatue_hand1", "aud_xx_zz_magestatue_hand",
              "obj_magestatue_use_magicstaff", "anm_magestatue_hand_1"),
      touchAt(sfx, "touch_magestatue_hand2", "aud_xx_zz_magestatue_hand",
              "obj_magestatue_use_spellscroll", "anm_magestatue_hand_2"),
      touch(sfx, "warriorstatue", "hand", "obj_warriorstatue_use_stonesword",
            "anm_warriorstatue_hand"),
      touch(sfx, "warriorstatue", "amuletslot", "obj_warriorstatue_use_chargedwarrioramulet",
            "anm_warriorstatue_amuletslot"),
      touch(sfx, "pedestal", "panel", "obj_pedestal_use_hintpart", "anm_pedestal_cover"),
  };
  return d;
}

}  // namespace qv::level3::ruins
