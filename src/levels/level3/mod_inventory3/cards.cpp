// Chapter 3's cards as toolkit declarations: each event's hint record and parts, and the take,
// use and touch rows that play them. Each `_end` part builds its look from the flags alone, so
// that a card first opened after a load shows what live play left, whatever the order of its
// parts.
#include "levels/level3/chapter_assets.h"
#include "levels/level3/mod_inventory3/inventory3.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/room.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::level3::inventory3 {

// The bound 12 is repeated in the header's extern declaration, so a new row changes both. The
// jingle bells' row gives a bare item name and a count of 4 instead of a `get_` event, the same
// pair that `staff()` puts in the row's `needs`.
const kit::CardUse kStarParts[12] = {
    {"use_sharpeningstone", kBlade, "get_sharpeningstone", 0},
    {"use_clothpiece", kBlade, "get_clothpiece", 0},
    {"use_cordreel", kBlade, "get_cordreel", 0},
    {"use_wolfskull", kStaff, "get_wolfskull", 0},
    {"use_shiningcrystal", kStaff, "get_shiningcrystal", 0},
    {"use_jinglebell", kStaff, "jinglebell", 4},
    {"use_mageseal1", kScroll, "get_mageseal1", 0},
    {"use_mageseal2", kScroll, "get_mageseal2", 0},
    {"use_crossbowtrigger", kCrossbow, "get_crossbowtrigger", 0},
    {"use_crossbowstring", kCrossbow, "get_crossbowstring", 0},
    {"use_bolt", kCrossbow, "get_bolt", 0},
    // The gear comes from the statuette's card, not from a take of its own room.
    {"use_gear", kCrossbow, "get_gear", 0},
};

// Each card carries the whole table, the other cards' rows included, so a part is listed there
// once and no card keeps a list of its own.
kit::Card card(const std::string& item) {
  return {.item = item, .uses = kStarParts};
}

using namespace kit;

// The prefix of the room on screen only picks the source of the answer. With "ho_travelnotes" on
// screen the prefix is "ho" and the previous room's name is returned; with neither "mg" nor "ho"
// it is the current room's name.
std::string exitRoom(Context& ctx) {
  const std::string onScreen = roomOnScreen(ctx);
  const auto kind = objectPrefix(onScreen);
  if (kind == "mg" || kind == "ho") return calls::common::prevRoomName(ctx);
  return nameOrEmpty(calls::room::current(ctx));
}

// Must run before the change to the travel notes, because `exitRoom` reads what is on screen at
// the moment of the call. With no story track it logs and returns, and the callers go on to the
// notes all the same.
void recordExitRoom(Context& ctx) {
  auto track = progressTrack(savedState(ctx), "std");
  if (!track) {
    ctx.pf.log.write("inventory3: no story track; the travel notes' exit room is not written");
    return;
  }
  // Only the `exitroom` field is set here; this line writes no other field of the entry.
  rt::ensureTable(track, "win_travelnotes")->set("exitroom", exitRoom(ctx));
}

namespace {

// Ready to be taken: the take area on, the glint shown.
std::vector<Op> rewardReady(const Cond& c, const std::string& area, const std::string& glint) {
  // Both ops hang on the same condition, so the glint and the take area come on together.
  return {when(c, input(area)), when(c, activate(glint))};
}

// `more` is a copy of its own, so a list may even be appended to itself.
void append(std::vector<Op>& to, std::vector<Op> more) {
  to.insert(to.end(), more.begin(), more.end());
}

// ---- the blade ----

constexpr const char* kBladeAnim = "anm_complex_bluntblade_machete";
constexpr const char* kCloth = "anm_complex_bluntblade_use_clothpiece";
// The cord has two animations: this one for a cord wound with no cloth in, `kCord` for a cord
// wound over the cloth. The `_end` lists show one or the other, and delete this one once both
// parts are in.
constexpr const char* kFirstCord = "anm_complex_bluntblade_use_first_cordreel";
constexpr const char* kCord = "anm_complex_bluntblade_use_cordreel";

// Each caller passes the two parts other than its own, so whichever part comes last finds both
// done and opens the reward.
std::vector<Op> bladeReady(std::vector<std::string> others) {
  return rewardReady(ifDone(std::move(others)), "obj_complex_bluntblade_get_machete",
                     "gfx_complex_bluntblade_machete");
}

// The three parts go in by any order, and each `_end` list asks about the other two. Cord first,
// then cloth: the cord's list shows the first cord, then the cloth's list deletes it and puts
// `kCord` on its last frame. After a load with both done, the two lists make the same change to
// the cords, so their order does not matter.
RoomDecl blade() {
  const Card c = card(kBlade);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::string picture = "obj_complex_bluntblade_bluntblade";
  // The stone's list also turns on the drop places for the cloth and the cord. The conditions keep
  // a place from being turned on again when its part is already in.
  std::vector<Op> stoneEnd = {
      attach("obj_complex_bluntblade_rust", kBladeAnim),
      when(ifNotDone({"use_clothpiece"}), input("obj_complex_bluntblade_use_clothpiece")),
      when(ifNotDone({"use_cordreel"}), input("obj_complex_bluntblade_use_cordreel"))};
  append(stoneEnd, bladeReady({"use_clothpiece", "use_cordreel"}));
  std::vector<Op> clothEnd = {lastFrame(kCloth, "", 300),
                              when(ifDone({"use_cordreel"}), del(kFirstCord)),
                              when(ifDone({"use_cordreel"}), lastFrame(kCord, "", 300))};
  append(clothEnd, bladeReady({"use_sharpeningstone", "use_cordreel"}));
  // The first and third conditions are opposites, so exactly one cord is put on its last frame.
  std::vector<Op> cordEnd = {when(ifDone({"use_clothpiece"}), del(kFirstCord)),
                             when(ifDone({"use_clothpiece"}), lastFrame(kCord, "", 300)),
                             when(ifNotDone({"use_clothpiece"}), lastFrame(kFirstCord, "", 300))};
  append(cordEnd, bladeReady({"use_sharpeningstone", "use_clothpiece"}));
  d.events = {
      cardTake(kBlade, "get_machete", picture,
               {invRemove("inv_bluntblade"), invAdd("inv_machete", picture),
                del("gfx_complex_bluntblade_machete")}),
      c.use("use_sharpeningstone", stoneEnd),
      c.use("use_clothpiece", clothEnd),
      c.use("use_cordreel", cordEnd),
  };
  d.takes = {c.takeRow("get_machete")};
  UseRow stone = c.useRow("use_sharpeningstone", {play(kBladeAnim, "func_stone_use")});
  // This step releases the input itself, then rests the blade on frame 0 of another sequence. It
  // is the same object that `touch_bluntblade` plays.
  stone.last = [](Context& ctx) {
    calls::cmn::lockInput(ctx, false);
    ctx.pf.scene.set(kBladeAnim, rt::Table{{prop::sequence, "func_blade_clk"}, {prop::frame, 0}});
  };
  // Over a cord already wound, the cloth goes under it: the first cord fades out while the cloth
  // goes on, and the cord is wound again over the cloth.
  UseRow cloth = c.useRow("use_clothpiece",
                          {branch(ifDone({"use_cordreel"}),
                                  {alongside(fade(kFirstCord, 1, 0, 0.2)), play(kCloth),
                                   sound(sfx("aud_use_cordreel2")), play(kCord, "func_rope_use")},
                                  {play(kCloth)})});
  UseRow cord = c.useRow("use_cordreel",
                         {branch(ifDone({"use_clothpiece"}), {play(kCord)}, {play(kFirstCord)})});
  // The sound is chosen by a function at play time because the declarations are built without a
  // context and cannot read flags. It asks about the same event as the branch above, so sound and
  // animation agree: cloth in gives `kCord` with "aud_use_cordreel2", otherwise `kFirstCord` with
  // "aud_use_cordreel1".
  cord.soundNow = [](Context& ctx) {
    return sfx(calls::cmn::isEventDone(ctx, "use_clothpiece") ? "aud_use_cordreel2"
                                                              : "aud_use_cordreel1");
  };
  d.uses = {stone, cloth, cord};
  return d;
}

// ---- the staff ----

constexpr const char* kStaffAnim = "anm_complex_unusualstaff_staff";

// One row drives everything a staff part does: `event` names both its flag and its use row, and
// `sequence` is played on `kStaffAnim`.
struct StaffPart {
  const char* event;
  const char* sequence;
  std::vector<std::string> loose;  // the loose pictures, each mounted as "<name>_xx"
  std::vector<std::string> gone;   // what else goes with them
};

// Returns the first of three rows, built once on the first call and kept until the program ends.
// The pointer carries no length, so the loops in `staff()` repeat the 3, and a fourth row would
// have to change them too.
const StaffPart* staffParts() {
  static const StaffPart parts[3] = {
      {"use_wolfskull",
       "func_skull_use",
       {"obj_complex_unusualstaff_wolfskull"},
       {"obj_complex_unusualstaff_wolfskull_sh"}},
      {"use_shiningcrystal", "func_crystal_use", {"obj_complex_unusualstaff_crystal"}, {}},
      {"use_jinglebell",
       "func_bells_use",
       {"obj_complex_unusualstaff_bell_1", "obj_complex_unusualstaff_bell_2",
        "obj_complex_unusualstaff_bell_3", "obj_complex_unusualstaff_bell_4"},
       {}},
  };
  return parts;
}

// The reward is declared once, then each pass of the loop adds one part's event and use row.
// Whichever part finds the other two done finishes the staff, so no order is fixed.
RoomDecl staff() {
  const Card c = card(kStaff);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::string product = "obj_complex_unusualstaff_staff";
  const std::string glint = "gfx_complex_unusualstaff_summonstaff";
  d.events = {
      cardTake(kStaff, "get_summonstaff", product,
               {invRemove("inv_unusualstaff"), invAdd("inv_summonstaff", product), del(glint)})};
  d.takes = {c.takeRow("get_summonstaff")};
  for (int i = 0; i < 3; ++i) {
    const StaffPart& p = staffParts()[i];
    // For the skull (i = 0) this holds "use_shiningcrystal" and "use_jinglebell".
    std::vector<std::string> others;
    for (int j = 0; j < 3; ++j)
      if (j != i) others.push_back(staffParts()[j].event);
    // Every loose picture gives two ops, its removal and the attaching of its mounted twin to the
    // staff. The skull makes three ops, one of them for its `gone` entry, and the four bells make
    // eight. The "_xx" objects must exist under exactly these names.
    std::vector<Op> beg;
    for (const auto& o : p.gone) beg.push_back(del(o));
    for (const auto& o : p.loose) {
      beg.push_back(del(o));
      beg.push_back(attach(o + "_xx", kStaffAnim));
    }
    // The same condition guards the `_end` list and the live branch, so live play and a rebuilt
    // card agree on when the staff is finished.
    const Cond complete = ifDone(others);
    std::vector<Op> end = {when(complete, input(product)),
                           when(complete, lastFrame(kStaffAnim, "func_staff_shine")),
                           when(complete, activate(glint))};
    d.events.push_back(c.use(p.event, end, beg));
    // The third part makes the staff shine; before it the staff waits on its still picture.
    UseRow r = c.useRow(
        p.event,
        {play(kStaffAnim, p.sequence),
         branch(complete,
                {sound(sfx("aud_inv_stick_magic_shine")), play(kStaffAnim, "func_staff_shine")},
                {run([](Context& ctx) {
                  // The part's sequence is stopped before the still one is set at frame 0.
                  ctx.pf.anim.stopSequence(kStaffAnim);
                  ctx.pf.scene.set(kStaffAnim,
                                   rt::Table{{prop::sequence, "func_staff_xx"}, {prop::frame, 0}});
                })})});
    // The comparison goes through `std::string` because two `const char*` would compare addresses,
    // not text. The 4 must match the bells' row in `kStarParts` and the four loose pictures above.
    if (std::string(p.event) == "use_jinglebell") r.needs = MultiPart{"jinglebell", 4};
    d.uses.push_back(r);
  }
  d.touches = {{.handler = "touch_unusualstaff",
                .sound = sfx("aud_xx_inv_unusualstaff"),
                .text = "obj_complex_unusualstaff_use_jinglebell",
                .object = kStaffAnim}};
  return d;
}

// ---- the travel log ----

constexpr const char* kLogAnim = "anm_complex_travellog_travellog";

// This card has no take: its one part turns the log into a way to the travel notes, and from then
// on `openLog` in the module skips the card.
RoomDecl travellog() {
  const Card c = card(kLog);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const Op effect = set("inv_travellog_fx", {{prop::opacity, 1}, {prop::input, true}});
  // The `_inv` part is replaced below by its position, `parts[1]`, so this relies on the order in
  // which `c.use` lays out its parts. `statuette()` does the same with the stones.
  EventDecl fastener = c.use("use_fastenerpart", {effect});
  // The fastener's `_inv` leaves the star to the catacombs, which lit it.
  fastener.parts[1].ops = {invRemove("inv_fastenerpart")};
  // The icon's effect at a load: its `_end` waits for a card that no longer opens.
  fastener.parts.push_back(PartDecl{.kind = PartKind::Only, .place = kInstant, .ops = {effect}});
  d.events = {fastener};
  // The log opens, and then the player leaves for the travel notes: the exit first, then no zone
  // and no card behind.
  d.uses = {c.useRow("use_fastenerpart", {play(kLogAnim, "func_book_open"), run([](Context& ctx) {
                                            // The exit is written while the player's room is still
                                            // the one on screen; the room change comes later, in
                                            // the row's last function.
                                            recordExitRoom(ctx);
                                            if (calls::common::isInSubRoom(ctx))
                                              calls::common::closeSubRoom(ctx);
                                            calls::common_impl::hideComplexItem(ctx);
                                          })},
                     "", [](Context& ctx) { calls::cmn::gotoRoom(ctx, kNotes); })};
  d.touches = {{.handler = "touch_travellog",
                .sound = sfx("aud_xx_inv_travellog"),
                .text = "obj_complex_preciousstatuette_use_fastenerpart",
                .object = kLogAnim}};
  return d;
}

// ---- the scroll ----

constexpr const char* kScrollAnim = "anm_complex_scroll_scroll";

// Two seals in either order: the first stays on its last frame, the second clears both away and
// opens the scroll.
RoomDecl scroll() {
  const Card c = card(kScroll);
  RoomDecl d{.room = c.name(), .closeUp = true};
  const std::string product = "obj_complex_scroll_spellscroll";
  const std::string glint = "gfx_complex_scroll_spellscroll";
  d.events = {cardTake(kScroll, "get_spellscroll", product,
                       {invRemove("inv_scroll"), invAdd("inv_spellscroll", product), del(glint)})};
  d.takes = {c.takeRow("get_spellscroll")};
  for (const char* n : {"1", "2"}) {
    const std::string seal = std::string("anm_complex_scroll_seal") + n;
    // For "1" the event is "use_mageseal1" and the other is "use_mageseal2"; for "2" they swap.
    const std::string other = std::string("use_mageseal") + (n[0] == '1' ? "2" : "1");
    const std::string event = std::string("use_mageseal") + n;
    // Despite its name it asks only about the other seal, since the part it serves supplies the
    // first half.
    const Cond both = ifDone({other});
    std::vector<Op> end = {when(both, del("anm_complex_scroll_seal1")),
                           when(both, del("anm_complex_scroll_seal2")),
                           when(both, lastFrame(kScrollAnim, "func_lock_op", 300))};
    append(end, rewardReady(both, product, glint));
    // Shown only while the other seal is missing; otherwise it would put back a seal that the ops
    // above have deleted.
    end.push_back(when(ifNotDone({other}), lastFrame(seal, "", 300)));
    d.events.push_back(c.use(event, end));
    // The second seal opens the scroll.
    d.uses.push_back(c.useRow(
        event,
        {play(seal),
         branch(both,
                {run([](Context& ctx) {
                   // Live play removes the same two seals as the `_end` list, and does so before
                   // the opening animation starts.
                   runOps(ctx, {del("anm_complex_scroll_seal1"), del("anm_complex_scroll_seal2")});
                 }),
                 sound(sfx("aud_inv_scroll_open")), play(kScrollAnim, "func_lock_op")})},
        sfx("aud_use_mageseal")));
  }
  d.touches = {{.handler = "touch_scroll",
                .sound = sfx("aud_xx_inv_scroll"),
                .text = "obj_complex_scroll_use_mageseal",
                .object = kScrollAnim}};
  return d;
}

// ---- the statuette ----

constexpr const char* kStatuetteAnim = "anm_complex_preciousstatuette_statuette";

// A reward of the statuette: the statuette leaves with the second of the two.
EventDecl statuetteReward(const std::string& stem, const std::string& other, bool lightsCrossbow) {
  const std::string picture = "spr_complex_preciousstatuette_" + stem;
  // For the gear the statuette leaves only if "get_guardiansamulet" is done, so the first reward
  // taken leaves it in the inventory for the other.
  std::vector<Op> inv = {when(ifDone({"get_" + other}), invRemove("inv_preciousstatuette")),
                         invAdd("inv_" + stem, picture)};
  // The gear is itself a part of the crossbow, so taking it lights that item's star; the amulet is
  // taken with `false`.
  if (lightsCrossbow) inv.push_back(starLight("inv_brokencrossbow"));
  // The glint and the "_sh" picture are found by name from `stem`, so a reward needs objects that
  // follow this pattern.
  inv.push_back(del("gfx_complex_preciousstatuette_" + stem));
  inv.push_back(del(picture + "_sh"));
  return cardTake(kStatuette, "get_" + stem, picture, inv);
}

// The stones come first and bring out two rewards, which may be taken in either order; each
// reward's event and take row names the other.
RoomDecl statuette() {
  const Card c = card(kStatuette);
  RoomDecl d{.room = c.name(), .closeUp = true};
  // The rebuilt look uses the sequence that live play runs, and turns input on for the object that
  // the touch row below plays.
  EventDecl stones =
      c.use("use_jewelstone",
            {set(kStatuetteAnim,
                 {{prop::input, true}, {prop::sequence, "func_stone_use"}, {prop::frame, 300}})});
  // The stones never put the star out: it goes with the statuette.
  stones.parts[1].ops = {invRemove("inv_jewelstone")};
  d.events = {statuetteReward("guardiansamulet", "gear", false),
              statuetteReward("gear", "guardiansamulet", true), stones};
  d.takes = {c.takeRow("get_guardiansamulet", "get_gear"),
             c.takeRow("get_gear", "get_guardiansamulet")};
  UseRow r = c.useRow("use_jewelstone", {play(kStatuetteAnim, "func_stone_use")});
  // One use stands for three collected stones, so there is a single "use_jewelstone" flag, which
  // the module's close hook checks before giving rewards left on the card.
  r.needs = MultiPart{"jewelstone", 3};
  d.uses = {r};
  d.touches = {{.handler = "touch_preciousstatuette",
                .sound = sfx("aud_xx_inv_preciousstatuette"),
                .text = "obj_complex_preciousstatuette_use_jewelstone",
                .object = kStatuetteAnim}};
  return d;
}

}  // namespace

// Built without a context and shared through `kit::sharedViews`, so whatever depends on the saved
// flags has to be a condition or a function that runs later, never a value worked out here.
std::vector<RoomDecl> cardDecls() {
  return {blade(), staff(), travellog(), scroll(), statuette(), crossbow()};
}

}  // namespace qv::level3::inventory3
