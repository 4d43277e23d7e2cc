// The catacombs as data: the hint records and handler parts of the lighter's use and the three
// light points with the lit state, the bells, the obelisk's egg, crystal and amulet, the fallen
// zone's comb, bracelet and hands, the tombstone's staff, tomb and vase, the zone ends, the first
// arrival, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_catacombs/rm_catacombs.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/map.h"

namespace qv::level3::catacombs {

namespace {

using namespace kit;

// Builds two RoomDecl values as plain data: declaration() for the room and guardWinDecl() for the
// end of the guardian's encounter. The event records hold the ops that leave the room as it stands
// after an event, while the rows in takes, uses and touches hold the sounds and animations of the
// live action. The two halves meet by name, so an event, object or sequence string changed in one
// must change in the other. Events that may come in either order read each other's done marks, and
// the last of them does the shared work.
constexpr const char* kStaffStar = "inv_unusualstaff";
constexpr const char* kHands = "anm_fallen_hands";

constexpr Zone kZObelisk{
    .stem = "obelisk", .zone = kObelisk, .gate = kObeliskGate, .room = "catacombs"};
constexpr Zone kZFallen{
    .stem = "fallen", .zone = kFallen, .gate = kFallenGate, .room = "catacombs"};
constexpr Zone kZTombstone{
    .stem = "tombstone", .zone = kTombstone, .gate = kTombstoneGate, .room = "catacombs"};

// Names get_jinglebell1 to get_jinglebell4. Bells 3 and 4 are taken in this room, and both takes
// test the whole list, so the staff's star lights whichever bell completes the four.
std::vector<std::string> bells() {
  std::vector<std::string> out;
  for (int n = 1; n <= 4; ++n) out.push_back("get_jinglebell" + std::to_string(n));
  return out;
}

// The room lit: the dark place, the light and its timer gone, the zones' gates and the hot spots
// on.
std::vector<Op> litState() {
  // Zediza's clip goes with her line, so a room rebuilt after it has none either.
  std::vector<Op> out = {del(kDarkPlace), del(kLight), del(kTimer),
                         del("vid_catacombs_zediza_lipsync")};
  // The gates need input and active as well as opacity. These ops run when the last light point is
  // done, so until then the zones stay out of reach.
  for (const char* gate : {kObeliskGate, kFallenGate, kTombstoneGate})
    out.push_back(set(gate, {{prop::opacity, 1}, {prop::input, true}, {prop::active, true}}));
  for (const char* spot : {"obj_catacombs_roots_bbt", "anm_catacombs_bell_light",
                           "obj_catacombs_zediza", "spr_col_eye_16", "obj_bonus_16"})
    out.push_back(input(spot));
  return out;
}

// The light events except n's own: for n = 2 the result is clk_oldlighter21 and clk_oldlighter23.
// Leaving n out makes the condition ask whether point n is the last one, without depending on
// whether its own event is already marked done.
std::vector<std::string> otherPoints(int n) {
  std::vector<std::string> out;
  for (int k = 1; k <= kLightPoints; ++k)
    if (k != n) out.push_back(lightEvent(k));
  return out;
}

// The lighter in the dark; the three points; the bell that light point 1 uncovers.
std::vector<EventDecl> lighting() {
  // The lighter leaves the inventory here only if use_oldlighter1 and use_oldlighter3 are done
  // too; otherwise a use is still ahead and it stays.
  EventDecl lighter =
      use("use_oldlighter2", "inv_oldlighter", lightPoint(1), "", "",
          {when(ifDone({"use_oldlighter1", "use_oldlighter3"}), invRemove("inv_oldlighter"))}, {},
          {show(kLight)});
  std::erase_if(lighter.parts, [](const PartDecl& p) { return p.kind == PartKind::Beg; });
  // Whichever part stands last after the erase receives the points' input ops, so the order of the
  // parts matters here. Without these ops the light points could not be clicked once the light is
  // shown.
  for (int n = 1; n <= kLightPoints; ++n) lighter.parts.back().ops.push_back(input(lightPoint(n)));

  std::vector<EventDecl> out = {std::move(lighter)};
  for (int n = 1; n <= kLightPoints; ++n) {
    // Taken once per point and shared by the miniature and the lit state, so both change with the
    // same click. With points 1 and 3 done, point 2 meets the condition; as a first or second
    // click it does not.
    const Cond others = ifDone(otherPoints(n));
    EventDecl point{.name = lightEvent(n), .family = Family::Plain};
    point.record = HintRecord{.type = "click", .usePlace = lightPoint(n)};
    // The point's own changes come first and without a condition: its spot goes and its darkness
    // stands at the last frame. The lit state follows, op by op, each under the same condition, so
    // an early point clears only its own part of the dark.
    std::vector<Op> room = {del(lightPoint(n))};
    if (n == 1) room.push_back(del("anm_catacombs_bell_dark"));
    room.push_back(frameEnd(darkness(n)));
    if (n == 1) room.push_back(show("anm_catacombs_bell_light"));
    for (auto& op : litState()) room.push_back(when(others, std::move(op)));
    point.parts = {
        PartDecl{.kind = PartKind::Mb, .ops = {when(others, miniature(kRoom, 2))}},
        PartDecl{.kind = PartKind::Only, .place = kRoom, .ops = std::move(room)},
    };
    out.push_back(std::move(point));
  }
  // The third bell hangs where light point 1 reveals it. It counts as one of four parts of a
  // single inventory item, and the star on the staff waits for the last of them.
  out.push_back(take("get_jinglebell3", "spr_catacombs_jinglebell3", "", "",
                     {invAddMulti("jinglebell", 4, "spr_catacombs_jinglebell3"),
                      when(ifDone(bells()), starLight(kStaffStar))},
                     {del("gfx_catacombs_jinglebell3")}));
  return out;
}

// The comb and the bracelet in the fallen hands: the second of them opens the hands.
std::vector<Op> handsOpen() {
  // The end state that matches the animation in handsSteps(): the closed picture is gone, the
  // hands stand at the last frame of func_hands_op and take input, and both open pictures show.
  return {del(kZFallen.roomPicture("hands_1")), input(kHands), frameEnd(kHands, "func_hands_op"),
          show(kZFallen.roomPicture("hands_2_1")), show(kZFallen.roomPicture("hands_2_2"))};
}

// Adds the opening to an item's own end ops, each op conditional on the other item's use. If the
// comb goes in first, use_antiquebracelet is not done and the hands stay shut; the bracelet's use
// then finds use_lvl3antiquecomb done and opens them. The reverse order works the same way, so the
// two calls must name each other's event.
std::vector<Op> withHands(std::vector<Op> end, const char* other) {
  for (auto& op : handsOpen()) end.push_back(when(ifDone({other}), std::move(op)));
  return end;
}

// The room's events between the bell and the vase, in the order of the chapter's list.
std::vector<EventDecl> zones() {
  const Zone& ob = kZObelisk;
  const Zone& fa = kZFallen;
  const Zone& tb = kZTombstone;
  const Op staffStar = starLight(kStaffStar);
  // An item's glint and shadow (`.clears`) and its room view go with its take.
  const auto gone = [](const Zone& z, const char* item) { return del(z.roomPicture(item)); };
  std::vector<EventDecl> out;
  // Both crystal objects are attached to the egg's animation before it is put at its last frame.
  // The crystal receives input here, which makes its take possible only after the egg is in place.
  out.push_back(use(
      ob, "lvl3fossilizedegg",
      {.end = {attach("obj_obelisk_shiningcrystal_2", "anm_obelisk_egg"),
               attach("obj_obelisk_shiningcrystal_light", "anm_obelisk_egg"),
               showWithInput("obj_obelisk_shiningcrystal"),
               frameEnd("anm_obelisk_egg", "func_egg_use"), activate("gfx_obelisk_shiningcrystal"),
               set("anm_obelisk_symbols", {{prop::depth, 4}}),
               show(ob.roomPicture("fossilizedegg")), show(ob.roomPicture("shiningcrystal"))}}));
  out.push_back(take(ob, "shiningcrystal",
                     {.inv = {staffStar},
                      .end = {del(ob.group("shiningcrystal")), del("anm_obelisk_shiningcrystal"),
                              gone(ob, "shiningcrystal")}}));
  out.push_back(take(fa, "jinglebell4",
                     {.item = "inv_jinglebell",
                      .into = Into::Parts,
                      .parts = 4,
                      .inv = {when(ifDone(bells()), staffStar)},
                      .clears = true,
                      .end = {gone(fa, "jinglebell4")}}));
  out.push_back(
      take(tb, "wolfskull", {.inv = {staffStar}, .clears = true, .end = {gone(tb, "wolfskull")}}));
  // These end ops do not run when the staff is applied. The encounter fires use_summonstaff_end
  // itself at its second phrase, when the spirit and the first line are over, and only then does
  // scene 1 take input.
  out.push_back(use(
      tb, "summonstaff",
      {.end = {
           del("anm_catacombs_tombstone_spirit"), attach(kDialog, kRoom), show(kDialog),
           showWithInput(guardScene(1)), show("anm_catacombs_guardian"),
           // The cover as the staff's use leaves it, for a rebuilt room as well.
           set("anm_tombstone_tombstonecover",
               {{prop::sequence, "func_cover_clk"}, {prop::frame, 0}, {prop::playing, false}})}}));
  out.push_back(use(fa, "lvl3antiquecomb",
                    {.end = withHands({del("anm_fallen_comb"), del("obj_fallen_comb"),
                                       del("obj_fallen_comb_sh"), show(fa.roomPicture("comb"))},
                                      "use_antiquebracelet")}));
  out.push_back(use(fa, "antiquebracelet",
                    {.end = withHands({del("obj_fallen_handbracelet"), del("anm_fallen_bracelet"),
                                       show(fa.roomPicture("bracelet"))},
                                      "use_lvl3antiquecomb")}));
  out.push_back(take(fa, "travellog",
                     {.into = Into::CloseUp, .clears = true, .end = {gone(fa, "travellog")}}));
  out.push_back(take(fa, "deathdate", {.clears = true, .end = {gone(fa, "deathdate")}}));
  // The date taken in the fallen zone is used here in the tombstone zone. Its end opens the tomb:
  // the cover rests at the end of func_tablet_use and obj_tombstone_insidetomb starts to take
  // input.
  out.push_back(use(tb, "deathdate",
                    {.end = {del(tb.roomPicture("cover_1")),
                             frameEnd("anm_tombstone_tombstonecover", "func_tablet_use"),
                             input("obj_tombstone_insidetomb"), show(tb.roomPicture("cover_2")),
                             show(tb.roomPicture("deathdate"))}}));
  out.push_back(take(tb, "stonesword", {.clears = true, .end = {gone(tb, "stonesword")}}));
  // The obelisk's gate goes with this use itself, which is why the obelisk has no row among the
  // zone ends. The amulet's minigame object is opened in the same step, so the player can still
  // return to it from the room.
  out.push_back(
      use(ob, "magicamulet",
          {.end = {del(kObeliskGate),
                   set("gmg_catacombs_amuletcharging", {{prop::opacity, 1}, {prop::input, true}}),
                   show(ob.roomPicture("light")),
                   frameEnd("anm_obelisk_symbols", "func_use_amulet")}}));
  out.push_back(use(tb, "metalflower",
                    {.end = {del(tb.roomPicture("vase_1")), input("anm_tombstone_vase"),
                             frameEnd("anm_tombstone_vase", "func_flower_use"),
                             show("obj_catacombs_tombstone_vase_2")}}));
  // The vase's three count down the room's map tasks.
  out.push_back(take(tb, "fastenerpart",
                     {.inv = {mapTasksDown(kRoom), starLight("inv_travellog")},
                      .end = {del(tb.group("fastenerpart")), gone(tb, "fastenerpart")}}));
  out.push_back(take(tb, "jewelstone2",
                     {.item = "inv_jewelstone",
                      .into = Into::Parts,
                      .parts = 3,
                      .inv = {mapTasksDown(kRoom), bespoke([](Context& ctx) {
                                // The statuette's star waits for the full set: this stone is one
                                // of three parts of inv_jewelstone, and checkMultiObject with 3
                                // decides whether the star is switched on.
                                if (calls::cmn::checkMultiObject(ctx, "jewelstone", 3))
                                  ctx.pf.scene.setProp("inv_preciousstatuette_star_light",
                                                       prop::opacity, 1);
                              })},
                      .end = {del(tb.group("jewelstone2")), gone(tb, "jewelstone2")}}));
  out.push_back(take(tb, "crossbowtrigger",
                     {.inv = {mapTasksDown(kRoom), starLight("inv_brokencrossbow")},
                      .end = {del(tb.group("crossbowtrigger")), gone(tb, "crossbowtrigger")}}));
  return out;
}

// The first arrival: the way back is blocked on the map.
EventDecl opened() {
  // Two bespoke calls block rm_desert and rm_plateau before the catacombs open on the map. The
  // event is plain and runs at kInstant, with no item or place tied to it.
  return plain("opn_catacombs",
               {bespoke([](Context& ctx) {
                  calls::map::blockRoom(ctx, "rm_desert");
                  calls::map::blockRoom(ctx, "rm_plateau");
                }),
                mapOpen(kRoom), globalTask(25)},
               kInstant);
}

// Spelled out by hand, these names must stay equal to lightEvent(1) to lightEvent(3). The loops
// over kLightPoints would pick up a further point by themselves; this list would not.
const Cond kLit = {.done = {"clk_oldlighter21", "clk_oldlighter22", "clk_oldlighter23"}};

// The comb's or the bracelet's own animation, then, when the other is in, the hands open.
std::vector<Step> handsSteps(const char* own, const char* other, std::vector<Step> atStart) {
  // The caller's opening steps go in front of the hands' sound and animations, inside the branch.
  // They therefore run only when this item is the second; for the first one just its own animation
  // plays.
  std::vector<Step> hands = std::move(atStart);
  hands.push_back(sound(sfx("aud_zz_fallen_hands")));
  hands.push_back(play(kHands, "func_hands_op"));
  hands.push_back(play(kHands, "func_anm_dark"));
  return {play(own), branch(ifDone({other}), std::move(hands))};
}

}  // namespace

// Object name of a light point: kDarkPlace, an underscore and the number. The declared ops and the
// room module both build it here, so the click fades the same object that the event later deletes.
std::string lightPoint(int n) {
  return std::string(kDarkPlace) + "_" + std::to_string(n);
}

// Event name of a light point, for example clk_oldlighter23 for n = 3. The digit is appended
// without a separator, so it reads as part of the number before it.
std::string lightEvent(int n) {
  return "clk_oldlighter2" + std::to_string(n);
}

// The patch of darkness belonging to point n: the module plays it live, and the event's frameEnd
// leaves it at its last frame.
std::string darkness(int n) {
  return "anm_catacombs_dark_" + std::to_string(n);
}

// True once the three light events are done. The module asks right after marking a point done, so
// the answer already includes that point and the third click is recognised as the last.
bool lit(Context& ctx) {
  return holds(ctx, kLit);
}

// Collects the events in order (lighting, zones, first arrival) and then the rows that act them
// out. The row hooks set by index further down rely on the order of the lists built here.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, lighting());
  append(d.events, zones());
  d.events.push_back(opened());

  // As the story goes, every pick-up and step of a zone comes before its gate goes.
  d.zoneEnds = {
      {.zone = kFallen, .gate = kFallenGate, .events = {"get_travellog", "get_deathdate"}},
      {.zone = kTombstone,
       .gate = kTombstoneGate,
       .events = {"get_fastenerpart", "get_jewelstone2", "get_crossbowtrigger"}},
  };

  for (const char* e :
       {"get_shiningcrystal", "get_jinglebell4", "get_wolfskull", "get_travellog", "get_deathdate",
        "get_stonesword", "get_fastenerpart", "get_jewelstone2", "get_crossbowtrigger"})
    d.takes.push_back({.event = e});
  // Index 0 is get_shiningcrystal, the first name in the loop above. A name put in front of it
  // would move this hook to another take.
  d.takes[0].before = drawnAngle("spr_obelisk_shiningcrystal");
  // The third bell is kept out of the loop because it brings its own sound: ownSound is set and
  // the room's take sound is played in its after hook.
  d.takes.push_back({.event = "get_jinglebell3",
                     .after = [](Context& ctx) { playSfx(ctx, "aud_rm_catacombs_take_stuff"); },
                     .ownSound = true});

  // Live steps for each use; their last frames match the frameEnd ops of the same events in
  // zones(). Keep the egg first and the amulet second, since the two hooks below reach them as
  // uses[0] and uses[1].
  d.uses = {
      useRow(kZObelisk, "lvl3fossilizedegg", {play("anm_obelisk_egg", "func_egg_use")},
             {.gateWhen = kLit}),
      useRow(kZObelisk, "magicamulet", {play("anm_obelisk_symbols", "func_use_amulet")}),
      useRow(kZFallen, "lvl3antiquecomb", handsSteps("anm_fallen_comb", "use_antiquebracelet", {}),
             {.freeZone = true, .gateWhen = kLit}),
      useRow(kZFallen, "antiquebracelet",
             handsSteps("anm_fallen_bracelet", "use_lvl3antiquecomb", {run([](Context& ctx) {
                          // Hides the bracelet before the hands move, and only when the comb is
                          // already in. The existence check lets the step pass quietly when the
                          // animation is no longer in the scene.
                          if (ctx.pf.scene.exists("anm_fallen_bracelet"))
                            ctx.pf.scene.setProp("anm_fallen_bracelet", prop::opacity, 0);
                        })}),
             {.freeZone = true}),
      useRow(kZTombstone, "summonstaff", {play("anm_tombstone_tombstonecover", "func_staff_use")}),
      useRow(kZTombstone, "deathdate", {play("anm_tombstone_tombstonecover", "func_tablet_use")}),
      useRow(kZTombstone, "metalflower", {play("anm_tombstone_vase", "func_flower_use")}),
  };
  // Starts the crystal's free-running animation once the egg's use is over. The obelisk's pre-open
  // hook in the room module starts it again on later visits until the crystal is taken.
  d.uses[0].last = [](Context& ctx) { playFree(ctx, "anm_obelisk_shiningcrystal"); };
  // The close-up is closed before the move to the minigame, so the catacombs are not left with the
  // obelisk's zone still open.
  d.uses[1].last = [](Context& ctx) {
    calls::common::closeSubRoom(ctx);
    calls::cmn::gotoRoom(ctx, "mg_amuletcharging");
  };

  d.touches = {
      touch(sfx, "obelisk", "eggplace", "obj_obelisk_use_lvl3fossilizedegg", "anm_obelisk_egg"),
      touch(sfx, "obelisk", "runes", "obj_obelisk_use_magicamulet", "anm_obelisk_symbols",
            "func_hh_clk", "func_light"),
      touch(sfx, "tombstone", "vase", "obj_tombstone_use_metalflower", "anm_tombstone_vase"),
      touch(sfx, "fallen", "hands", "obj_fallen_use_lvl3antiquecomb", kHands),
  };
  return d;
}

// The encounter's own declaration, kept apart from the room's. Its hint record starts at item 1 of
// scene 1, and checkWin() moves it on as items are placed.
kit::RoomDecl guardWinDecl() {
  RoomDecl d{.room = kRoom};
  // The ops wait for the win mark itself. checkWin() sets that mark before the last phrase, and
  // the handler runs after the roots' animation, so by then the condition holds: the dialogue and
  // roots go and the way to the ruins opens.
  const Cond won = ifDone({kGuardWin});
  EventDecl e{.name = kGuardWin, .family = Family::Plain};
  e.record = HintRecord{.type = "use", .invObj = guardItem(1, 1), .usePlace = guardTarget(1, 1)};
  e.parts = {PartDecl{
      .kind = PartKind::Only,
      .place = kRoom,
      .ops = {when(won, del(kDialog)), when(won, del("anm_catacombs_roots")),
              when(won, del("obj_catacombs_roots_bbt")), when(won, showWithInput(kRuinsGate)),
              when(won, gateGlow("grm_catacombs_lvl3ruins_focus"))}}};
  d.events = {e};
  return d;
}

}  // namespace qv::level3::catacombs
