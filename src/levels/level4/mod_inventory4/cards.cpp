// The nine cards of chapter 4's inventory as toolkit declarations: each event's hint record and
// parts, and the take, use, click and touch rows that play them. What depends on the module's
// own state (the antique box's puzzle after the scroll) the module adds as row hooks.
#include "levels/common/room_kit/card.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/mod_inventory4/inventory4.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"

namespace qv::level4::inventory4 {

// Each row ties a use event to its card and to what the player must hold, with further events
// needed first at the end. The stone shard is counted instead of taken by one event: its 2 must
// agree with the needs of the shard row in stonePart.
const std::vector<kit::CardUse> kCardUses = {
    {"use_engineoil", "zedizasbriefcase", "get_engineoil", 0},
    {"use_lifestone", "crackedmayamask", "get_lifestone", 0},
    {"use_ancientsymbolpart1", kBox, "get_ancientsymbolpart1", 0},
    {"use_ancientsymbolpart2", kBox, "get_ancientsymbolpart2", 0},
    // The scroll goes in only once both halves of the symbol are in the box.
    {"use_oldscroll",
     kBox,
     "get_oldscroll",
     0,
     {"use_ancientsymbolpart1", "use_ancientsymbolpart2"}},
    {"use_ancientpin", "oldbackpack", "get_ancientpin", 0},
    {"use_lvl4chisel", "woodpiece", "get_lvl4chisel", 0},
    {"use_sandpaper", "woodpiece", "get_sandpaper", 0},
    {"use_metalfeather", "ancientbook", "get_metalfeather", 0},
    {"use_metallightning", "ancientbook", "get_metallightning", 0},
    {"use_taringoblet", "stonepart", "get_taringoblet", 0},
    {"use_stoneshard", "stonepart", "stoneshard", 2},
    {"use_firespell", "stonepart", "get_firespell", 0},
    {"use_glassstopper", "brokenvessel", "get_glassstopper", 0},
    {"use_soulstone", "brokenvessel", "get_soulstone", 0},
    {"use_soulvesseldrawing", "brokenvessel", "get_soulvesseldrawing", 0},
};

namespace {

using level4::sfx;

using namespace kit;

// Every card gets the whole use list and the same sound lookup; only the item name differs.
Card card(const char* item) {
  return {.item = item, .uses = kCardUses, .sfx = level4::sfx};
}

// A step that sets the objects' opacity at once.
Step opacities(std::vector<std::pair<std::string, double>> to, std::string sound = "") {
  // The sound is played before the opacities change. With an empty list the step is just a sound,
  // which several rows below use between two animations. Both arguments are moved into the step
  // because it runs long after this call has returned.
  return run([to = std::move(to), sound = std::move(sound)](Context& ctx) {
    if (!sound.empty()) level4::playSfx(ctx, sound);
    for (const auto& [object, value] : to)
      ctx.pf.scene.set(object, rt::Table{{prop::opacity, value}});
  });
}

// Puts the condition on a copy of each op and leaves the given list as it was, so one list can
// serve several events under different conditions.
std::vector<Op> under(const Cond& c, const std::vector<Op>& ops) {
  std::vector<Op> out;
  for (const auto& op : ops) out.push_back(when(c, op));
  return out;
}

// Keeps the order, a's ops before b's.
std::vector<Op> joinOps(std::vector<Op> a, const std::vector<Op>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- Zediza's briefcase ----

RoomDecl briefcase() {
  // The events give the state each action leaves behind, the rows below the animation that leads
  // there. The two must end alike: the oil's row finishes with func_doc_take, and its event sets
  // that sequence's last frame. The other cards keep to the same pairing.
  const Card c = card("zedizasbriefcase");
  const std::string bag = "anm_complex_zedizasbriefcase_bag";
  const std::string paper = "spr_complex_zedizasbriefcase_paper";
  const std::string documents = "obj_complex_zedizasbriefcase_clk_goingthroughdocuments";
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.use("use_engineoil", {lastFrame(bag, "func_doc_take"), showWithInput(documents)}),
      c.click("clk_goingthroughdocuments", {del(paper), input(bag)}),
      c.reward("glovecompartmentkey", "spr_complex_zedizasbriefcase_glovecompartmentkey",
               "get_voyagersemblem1"),
      c.reward("voyagersemblem1", "spr_complex_zedizasbriefcase_voyagersemblem1",
               "get_glovecompartmentkey", 3),
  };
  // Two rewards lie in the bag, and each take row names the take of the other one, as the rewards
  // above do.
  d.takes = {c.takeRow("get_glovecompartmentkey", "get_voyagersemblem1"),
             c.takeRow("get_voyagersemblem1", "get_glovecompartmentkey")};
  // Three sequences on the same bag, one after the other; the documents are reached by the last.
  d.uses = {c.useRow(
      "use_engineoil",
      {play(bag, "func_oil_use"), play(bag, "func_bag_open"), play(bag, "func_doc_take")}, "",
      [](Context& ctx) { calls::cmn::showBbt(ctx, "obj_complex_zedizasbriefcase_note"); })};
  // Slide and turn take 0.3 s and run beside the 0.4 s fade, so the paper has stopped moving
  // before it is gone. The event then deletes it.
  d.clicks = {c.clickRow(
      "clk_goingthroughdocuments",
      {alongside(track(paper, "position", {{0, 0, {0, 0}}, {0.3, 0, {-332, 15}}})),
       alongside(track(paper, "angle", {{0, 0, {0}}, {0.3, 0, {0.2}}})), fade(paper, 1, 0, 0.4)})};
  d.touches = {c.touchRow("obj_complex_zedizasbriefcase_use_engineoil", bag)};
  return d;
}

// ---- the cracked mask ----

RoomDecl crackedMask() {
  // The stone mends the mask in one step. The product's input and picture are switched on by that
  // use, so the mask cannot be taken from the start state.
  const Card c = card("crackedmayamask");
  const std::string mask = "anm_complex_crackedmayamask_lvl4mayamask";
  const std::string product = "obj_complex_crackedmayamask_lvl4mayamask";
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.use("use_lifestone", {input(product), activate("gfx_complex_crackedmayamask_lvl4mayamask"),
                              lastFrame(mask, "func_mask_2")}),
      c.reward("lvl4mayamask", product),
  };
  d.takes = {c.takeRow("get_lvl4mayamask")};
  d.uses = {c.useRow("use_lifestone", {play(mask, "func_mask_2")})};
  d.touches = {c.touchRow("obj_complex_crackedmayamask_use_lifestone", mask)};
  return d;
}

// ---- the antique box ----

// Half k of the symbol: the first half only settles; the second opens the box.
std::vector<Op> halfEnd(int k) {
  // 3 - k names the other half: 2 for k = 1, and 1 for k = 2. With one half in, its still sprite
  // is shown. With both in, the closed box is deleted and the scroll's place takes input,
  // whichever half came first.
  const std::string other = "use_ancientsymbolpart" + std::to_string(3 - k);
  return {del("anm_complex_antiquebox_ancientsymbolpart" + std::to_string(k)),
          when(ifDone({other}), del("anm_complex_antiquebox_box")),
          when(ifDone({other}), input("obj_complex_antiquebox_use_oldscroll")),
          when(ifNotDone({other}), show("spr_complex_antiquebox_symbolpart" + std::to_string(k)))};
}

// The row of half k, the same for both orders of use. The branch asks for the other half: without
// it the row ends after the half's own animation, with it the still sprite replaces the animated
// half and the box opens.
UseRow halfRow(const Card& c, int k) {
  const std::string n = std::to_string(k);
  const std::string other = "use_ancientsymbolpart" + std::to_string(3 - k);
  const std::string half = "anm_complex_antiquebox_ancientsymbolpart" + n;
  UseRow r = c.useRow(
      "use_ancientsymbolpart" + n,
      {opacities({{half, 1}}), play(half),
       branch(ifDone({other}), {opacities({{"spr_complex_antiquebox_symbolpart" + n, 1}, {half, 0}},
                                          "aud_inv_antiquebox_open"),
                                play("anm_complex_antiquebox_box", "func_box_opn")})},
      sfx("aud_use_ancientsymbolpart"), [other](Context& ctx) {
        // The joint event is set by whichever half comes second. The scroll's target in antiqueBox
        // waits for it, so without this the scroll could not be placed.
        if (calls::cmn::isEventDone(ctx, other))
          calls::cmn::setEventDone(ctx, "use_ancientsymbolparts");
      });
  return r;
}

RoomDecl antiqueBox() {
  // The scroll's use does not finish the card: it turns on the input of the box's bottom, where
  // the slot puzzle is played. The two rewards become reachable through the win event declared
  // with that puzzle.
  const Card c = card(kBox);
  const std::string box = "anm_complex_antiquebox_box";
  const std::string scroll = "anm_complex_antiquebox_scroll";
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.use("use_ancientsymbolpart1", halfEnd(1)),
      c.use("use_ancientsymbolpart2", halfEnd(2)),
      c.use("use_oldscroll", {lastFrame(scroll), input("anm_complex_antiquebox_box_bottom")}),
      c.reward("fishornament", "spr_complex_antiquebox_fishornament", "get_magefigurine"),
      c.reward("magefigurine", "spr_complex_antiquebox_magefigurine", "get_fishornament"),
  };
  // The figurine's row passes its drawn angle as well, which the ornament's does not.
  d.takes = {c.takeRow("get_fishornament", "get_magefigurine"),
             c.takeRow("get_magefigurine", "get_fishornament",
                       drawnAngle("obj_complex_antiquebox_magefigurine"))};
  // The row's default target is replaced by one that waits for the joint event of the two halves,
  // not for either half alone.
  UseRow scrollRow = c.useRow("use_oldscroll", {play(scroll)});
  scrollRow.targets = {
      place("obj_complex_antiquebox_use_oldscroll", ifDone({"use_ancientsymbolparts"}))};
  d.uses = {halfRow(c, 1), halfRow(c, 2), scrollRow};
  d.touches = {c.touchRow("obj_complex_antiquebox_use_ancientsymbolpart", box)};
  return d;
}

// ---- Arthur's notes ----

RoomDecl arthursNotes() {
  // Two clicks in a row: the first opens the diary and shows the area for the second, and the
  // second turns the page and makes the list ready to take.
  const Card c = card("lvl4arthursnotes");
  const std::string diary = "anm_complex_lvl4arthursnotes_diary";
  const std::string product = "obj_complex_lvl4arthursnotes_diary";
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.click("clk_opendiary",
              {showWithInput("obj_complex_lvl4arthursnotes_clk_gothroughdiary"), lastFrame(diary)}),
      c.click("clk_gothroughdiary",
              {input(product), activate("gfx_complex_lvl4arthursnotes_lvl4artifactlist"),
               lastFrame(diary, "func_page1")}),
      c.reward("lvl4artifactlist", product),
  };
  d.takes = {c.takeRow("get_lvl4artifactlist")};
  // The opening click also brings up the note's text; the page click only plays its sequence.
  d.clicks = {c.clickRow("clk_opendiary", {play(diary)},
                         [](Context& ctx) {
                           calls::cmn::showBbt(ctx, "obj_complex_lvl4arthursnotes_note");
                         }),
              c.clickRow("clk_gothroughdiary", {play(diary, "func_page1")})};
  return d;
}

// ---- the old backpack ----

RoomDecl oldBackpack() {
  // The pin opens the backpack, which then takes input itself. Input, sequence and frame are set
  // in one op, and the sequence has to be the one the use row plays.
  const Card c = card("oldbackpack");
  const std::string backpack = "anm_complex_oldbackpack_backpack";
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.use("use_ancientpin",
            {set(backpack,
                 {{prop::input, true}, {"sequence", "func_use_sharppin"}, {"frame", 400}})}),
      c.reward("airrune", "spr_complex_oldbackpack_airrune", "get_bell2"),
      c.reward("bell2", "spr_complex_oldbackpack_bell2", "get_airrune", 5),
  };
  // Both finds can be taken in either order, each row naming the other's take.
  d.takes = {c.takeRow("get_airrune", "get_bell2"), c.takeRow("get_bell2", "get_airrune")};
  d.uses = {c.useRow("use_ancientpin", {play(backpack, "func_use_sharppin")})};
  d.touches = {c.touchRow("obj_complex_oldbackpack_use_ancientpin", backpack)};
  return d;
}

// ---- the wood piece ----

RoomDecl woodPiece() {
  // Chisel and sandpaper may come in either order, so each use has two ends. The second of them
  // leaves the finished handle. The first leaves its own trace: a carved handle after the chisel,
  // the sandpaper lying there after the sandpaper.
  const Card c = card("woodpiece");
  const std::string handle = "anm_complex_woodpiece_woodenhandle";
  const std::string sandpaper = "anm_complex_woodpiece_sandpaper";
  const std::string product = "obj_complex_woodpiece_woodenhandle";
  // Carved and sanded: the handle ready to take.
  const std::vector<Op> carved = {del(sandpaper), input(product),
                                  activate("gfx_complex_woodpiece_woodenhandle"),
                                  lastFrame(handle, "func_use_sandpaper2")};
  RoomDecl d{.room = c.name(), .closeUp = true};
  // In each event the two conditions exclude each other, so exactly one of the ends applies. With
  // the sandpaper in first, the chisel's event uses the carved list; with the chisel alone, it
  // stops at func_use_woodcarvingset.
  d.events = {
      c.use("use_lvl4chisel", joinOps(under(ifDone({"use_sandpaper"}), carved),
                                      {when(ifNotDone({"use_sandpaper"}),
                                            lastFrame(handle, "func_use_woodcarvingset"))})),
      c.use("use_sandpaper", joinOps(under(ifDone({"use_lvl4chisel"}), carved),
                                     {when(ifNotDone({"use_lvl4chisel"}), lastFrame(sandpaper))})),
      c.reward("woodenhandle", product),
  };
  d.takes = {c.takeRow("get_woodenhandle")};
  // The carving is played in both cases. If the sandpaper is already there, the sanding follows at
  // once within the same row, since no further use will trigger it.
  UseRow chisel =
      c.useRow("use_lvl4chisel",
               {play(handle, "func_use_woodcarvingset"),
                branch(ifDone({"use_sandpaper"}), {run([sandpaper](Context& ctx) {
                                                     // The sanding sound is played by hand here because
                                                     // the row itself belongs to the chisel.
                                                     calls::cmn::playAudio(
                                                         ctx, chan::snd, sfx("aud_use_sandpaper"));
                                                     // Started without waiting, so the sandpaper fades
                                                     // while the handle's sanding sequence begins.
                                                     start(ctx, fade(sandpaper, 1, 0, 0.1));
                                                   }),
                                                   play(handle, "func_use_sandpaper2")})});
  // On a carved handle the sandpaper works at once; otherwise its own animation plays and it stays
  // until the chisel comes.
  UseRow sanding =
      c.useRow("use_sandpaper", {branch(ifDone({"use_lvl4chisel"}),
                                        {play(handle, "func_use_sandpaper2")}, {play(sandpaper)})});
  // Chosen when the sandpaper is used, as it depends on the chisel: sanding on a carved handle,
  // dropping on an uncarved one. A sound fixed in the declaration could not tell the two apart.
  sanding.soundNow = [](Context& ctx) {
    return calls::cmn::isEventDone(ctx, "use_lvl4chisel") ? sfx("aud_use_sandpaper")
                                                          : sfx("aud_inv_sandpaper_dropsandpaper");
  };
  d.uses = {chisel, sanding};
  d.touches = {c.touchRow("obj_complex_woodpiece_use_lvl4chisel", handle)};
  return d;
}

// ---- the ancient book ----

// The page's click also moves the chapter's global task on, just before the task panel slides
// in. It is a part of its own, raised wherever the player is, so that a level load sets the task
// in the list's order: as a part of the card's, which a load does not run, it left a reloaded
// game at the task of the plateau's sand, listed earlier.
EventDecl pageClick(const Card& c, const std::string& book) {
  EventDecl e =
      c.click("clk_ancientbookpage",
              {set(book, {{prop::input, true}, {"sequence", "func_page"}, {"frame", 400}})});
  // The part is added to the click's own parts, so the page's look and the task belong to one
  // event and cannot be recorded apart.
  e.parts.push_back(
      PartDecl{.kind = PartKind::Tsk, .place = kInstant, .ops = {globalTask(48)}, .joined = true});
  return e;
}

RoomDecl ancientBook() {
  // Feather and lightning go in either order and the second opens the book. The open page then
  // takes a click, and that click leads to the lockpick.
  const Card c = card("ancientbook");
  const std::string book = "anm_complex_ancientbook_book";
  const std::string page = "obj_complex_ancientbook_clk_ancientbookpage";
  // The state with both pieces in: their separate sprites go, as the opened book no longer shows
  // them, and the page's click area appears.
  const std::vector<Op> open = {del("spr_complex_ancientbook_metalfeather"),
                                del("spr_complex_ancientbook_metallightning"),
                                lastFrame(book, "func_book_open"), showWithInput(page)};
  // End of one piece's use. With the other in, the open state applies; alone, the piece's own
  // sprite is shown. The stem must therefore match both the event name and the sprite name.
  auto pieceEnd = [&](const std::string& stem, const std::string& other) {
    return joinOps(under(ifDone({"use_" + other}), open),
                   {when(ifNotDone({"use_" + other}), show("spr_complex_ancientbook_" + stem))});
  };
  // Builds the use row of either piece: its own sequence first, then the opening if the other is
  // in. If not, the book is put back to frame 0 of func_book_xx.
  auto pieceRow = [&](const std::string& stem, const std::string& other,
                      const std::string& sequence) {
    UseRow r = c.useRow(
        "use_" + stem,
        {play(book, sequence),
         branch(ifDone({"use_" + other}),
                {opacities({}, "aud_inv_ancientbook_open"), play(book, "func_book_open")},
                {run([book](Context& ctx) {
                  ctx.pf.scene.set(book, rt::Table{{"sequence", "func_book_xx"}, {"frame", 0}});
                })})});
    // Both pieces share the feather's sound.
    r.sound = sfx("aud_use_metalfeather");
    // The book opens after the unlock: its text comes last.
    r.last = [other](Context& ctx) {
      // This hook lifts the input lock itself, and does so before the early return, so a first
      // piece alone also gives the input back.
      calls::cmn::lockInput(ctx, false);
      if (!calls::cmn::isEventDone(ctx, "use_" + other)) return;
      // Marks the pair as complete, which happens once, with the second piece.
      calls::cmn::setEventDone(ctx, "use_metalfeatherlightning");
      calls::cmn::showBbt(ctx, "complex_ancientbook_after_open");
    };
    return r;
  };
  RoomDecl d{.room = c.name(), .closeUp = true};
  d.events = {
      c.use("use_metalfeather", pieceEnd("metalfeather", "metallightning")),
      c.use("use_metallightning", pieceEnd("metallightning", "metalfeather")),
      pageClick(c, book),
      c.reward("unusuallockpick", "spr_complex_ancientbook_unusuallockpick"),
  };
  d.takes = {c.takeRow("get_unusuallockpick")};
  d.uses = {pieceRow("metalfeather", "metallightning", "func_use_feather"),
            pieceRow("metallightning", "metalfeather", "func_use_lightning")};
  // The global task panel is shown from the click's hook, while the task itself is set by the
  // event's extra part in pageClick.
  d.clicks = {c.clickRow(
      "clk_ancientbookpage", {play(book, "func_page")},
      [](Context& ctx) { calls::interface_impl::showGlobalTask(ctx); }, true)};
  d.touches = {c.touchRow("obj_complex_ancientbook_use_metalfeather", book)};
  return d;
}

// ---- the stone part ----

constexpr const char* kGoblet = "anm_complex_stonepart_taringoblet";
constexpr const char* kShards = "anm_complex_stonepart_stoneparts";
constexpr const char* kSpell = "anm_complex_stonepart_firespell";

// The paw opens once all three are in.
Step pawStep(std::vector<std::string> others) {
  // Takes the uses other than the caller's own. If one is missing the branch has no other side and
  // the step does nothing, so each of the three rows can end with it and only the last one opens
  // the paw.
  return branch(ifDone(std::move(others)),
                {opacities({{kSpell, 0}, {kGoblet, 0}}, "aud_inv_stonepart_scrolluse"),
                 play("anm_complex_stonepart_paw", "func_scroll_use")});
}

RoomDecl stonePart() {
  // Goblet, shards and spell may come in any order. Goblet and shards act on each other first, as
  // the shards' use pours the cup; the paw opens when the spell is in too.
  const Card c = card("stonepart");
  const std::string product = "obj_complex_stonepart_lionpaw";
  // The state with all three in: the separate pictures are deleted and the paw is ready to take.
  const std::vector<Op> complete = {del(kSpell),
                                    del(kGoblet),
                                    del(kShards),
                                    input(product),
                                    activate("gfx_complex_stonepart_lionpaw"),
                                    lastFrame("anm_complex_stonepart_paw", "func_scroll_use")};
  // Goblet and shards are in but the spell is not: the shards are gone and the goblet stands at
  // the end of func_cup_use.
  const std::vector<Op> poured = {del(kShards), lastFrame(kGoblet, "func_cup_use")};
  // The goblet's and the shard's ends: all in, else poured once both of these two are in.
  auto cupEnd = [&](const std::string& other, const std::string& own) {
    // Three cases that exclude each other. For the goblet: shards and spell in gives the complete
    // state, shards without the spell the poured cup, and no shards the goblet's own last frame,
    // with or without the spell.
    return joinOps(joinOps(under(ifDone({"use_firespell", other}), complete),
                           under(Cond{.done = {other}, .notDone = {"use_firespell"}}, poured)),
                   {when(ifNotDone({other}), lastFrame(own))});
  };
  RoomDecl d{.room = c.name(), .closeUp = true};
  // The spell's last two conditions together mean that shards and goblet are not both in: one
  // covers missing shards, the other shards without the goblet. They do not overlap, so the last
  // frame is set once.
  d.events = {
      c.use("use_taringoblet", cupEnd("use_stoneshard", kGoblet)),
      c.use("use_stoneshard", cupEnd("use_taringoblet", kShards)),
      c.use("use_firespell",
            joinOps(under(ifDone({"use_stoneshard", "use_taringoblet"}), complete),
                    {when(ifNotDone({"use_stoneshard"}), lastFrame(kSpell)),
                     when(Cond{.done = {"use_stoneshard"}, .notDone = {"use_taringoblet"}},
                          lastFrame(kSpell))})),
      c.reward("lionpaw", product),
  };
  d.takes = {c.takeRow("get_lionpaw")};
  // With the shards in, they are hidden and the cup sequence plays at once, then the paw if the
  // spell is in. Otherwise the goblet is just set down.
  UseRow goblet =
      c.useRow("use_taringoblet", {branch(ifDone({"use_stoneshard"}),
                                          {opacities({{kShards, 0}}), play(kGoblet, "func_cup_use"),
                                           pawStep({"use_firespell"})},
                                          {play(kGoblet)})});
  // Has to ask the same question as the branch above, so that the sound fits the animation that is
  // played.
  goblet.soundNow = [](Context& ctx) {
    return calls::cmn::isEventDone(ctx, "use_stoneshard")
               ? sfx("aud_use_taringoblet")
               : sfx("aud_inv_stonepart_droptaringoblet");
  };
  // The shards' animation plays in both cases. If the goblet is already there it fades out in 0.2
  // s and returns at full opacity as the shards are hidden, ready for the cup sequence.
  UseRow shard = c.useRow(
      "use_stoneshard",
      {play(kShards), branch(ifDone({"use_taringoblet"}),
                             {opacities({}, "aud_use_taringoblet"), fade(kGoblet, 1, 0, 0.2),
                              opacities({{kGoblet, 1}, {kShards, 0}}),
                              play(kGoblet, "func_cup_use"), pawStep({"use_firespell"})})});
  // Both parts of the shard must be there before the row can be used, the same count as in
  // kCardUses.
  shard.needs = MultiPart{"stoneshard", 2};
  // The spell plays its own animation and opens the paw if goblet and shards came before it.
  d.uses = {
      goblet, shard,
      c.useRow("use_firespell", {play(kSpell), pawStep({"use_taringoblet", "use_stoneshard"})})};
  d.touches = {c.touchRow("obj_complex_stonepart_use_taringoblet", "anm_complex_stonepart_paw")};
  return d;
}

// ---- the broken vessel ----

constexpr const char* kGlass = "anm_complex_brokenvessel_glass";
constexpr const char* kMagic = "anm_complex_brokenvessel_glassmagic";
constexpr const char* kCrack1 = "spr_complex_brokenvessel_cracks_1";
constexpr const char* kCrack2 = "spr_complex_brokenvessel_cracks_2";

// The last of the three repairs leaves the vessel glowing.
Hook glowWhenDone(std::vector<std::string> others) {
  // The list is moved into the hook, which is kept and called later. It names the two repairs
  // other than the caller's own, so the glow starts after whichever comes last.
  return [others = std::move(others)](Context& ctx) {
    if (holds(ctx, ifDone(others))) playFree(ctx, kMagic, "func_magic_cycle");
  };
}

RoomDecl brokenVessel() {
  // Stopper, stone and drawing may come in any order. Stone and drawing mend one crack each, the
  // stopper none, and the vessel can be taken when all three are in.
  const Card c = card("brokenvessel");
  const std::string product = "obj_complex_brokenvessel_vessel";
  const std::string stone = "spr_complex_brokenvessel_soulstone";
  // Each of the three uses adds this list under the condition that the other two are done, so it
  // applies with the last one whatever the order.
  const std::vector<Op> ready = {input(product), activate("gfx_complex_brokenvessel_soulvessel1")};
  // The mend after the stone or the drawing: both repairs hide every crack and end the glass.
  auto mended = [](const std::string& other) {
    // The cracks go by order, not by item: the first of stone and drawing removes crack 1, the
    // second crack 2. After the first the glass is only hidden, because the second repair still
    // plays on it; after the second it is deleted.
    return joinOps(
        under(ifDone({other}),
              {hide(kCrack1), hide(kCrack2), hide("spr_complex_brokenvessel_cracks_1_2"),
               hide("spr_complex_brokenvessel_cracks_2_2"), del(kGlass)}),
        under(ifNotDone({other}),
              {hide(kCrack1), hide("spr_complex_brokenvessel_cracks_1_2"), hide(kGlass)}));
  };
  const std::string vessel = "anm_complex_brokenvessel_vessel";
  RoomDecl d{.room = c.name(), .closeUp = true};
  // The stopper's event hangs the stone, its shadow and both cracks on the vessel's animation. Its
  // end does not depend on the other two, apart from the ready list.
  d.events = {
      c.use("use_glassstopper",
            joinOps({del("anm_complex_brokenvessel_glassstoper"), attach(stone, vessel),
                     attach(stone + "_sh", vessel), attach(kCrack1, vessel),
                     attach(kCrack2, vessel), show("spr_complex_brokenvessel_glassstopper")},
                    under(ifDone({"use_soulstone", "use_soulvesseldrawing"}), ready))),
      c.use("use_soulstone",
            joinOps(joinOps({del("anm_complex_brokenvessel_soulstone"), show(stone),
                             show(stone + "_sh"), show(stone + "_2"), show(stone + "_sh_2"),
                             show(stone + "_glass"), show(stone + "_sh_glass")},
                            mended("use_soulvesseldrawing")),
                    under(ifDone({"use_glassstopper", "use_soulvesseldrawing"}), ready))),
      c.use("use_soulvesseldrawing",
            joinOps(joinOps({del("anm_complex_brokenvessel_soulvesseldrawing"),
                             show("spr_complex_brokenvessel_soulvesseldrawing")},
                            mended("use_soulstone")),
                    under(ifDone({"use_glassstopper", "use_soulstone"}), ready))),
      c.reward("soulvessel1", product, "", 3),
  };
  d.takes = {c.takeRow("get_soulvessel1")};
  const std::string stopper = "anm_complex_brokenvessel_glassstoper";
  // The cracks are made transparent before the stopper's animation and those still open come back
  // after it. If stone and drawing are both in, the still stopper replaces the animated one and
  // the magic plays.
  UseRow glassstopper = c.useRow(
      "use_glassstopper",
      {opacities({{kCrack1, 0}, {kCrack2, 0}, {stopper, 1}}), play(stopper), run([](Context& ctx) {
         // The cracks still to mend come back.
         const int missing = 2 - calls::cmn::isEventDone(ctx, "use_soulstone") -
                             calls::cmn::isEventDone(ctx, "use_soulvesseldrawing");
         // Each finished repair takes 1 from 2. With 2 missing both cracks return; with 1, for
         // example stone in and drawing not, only crack 2, as the first repair mends crack 1; with
         // 0 neither.
         if (missing == 2) ctx.pf.scene.set(kCrack1, rt::Table{{prop::opacity, 1}});
         if (missing >= 1) ctx.pf.scene.set(kCrack2, rt::Table{{prop::opacity, 1}});
       }),
       branch(ifDone({"use_soulstone", "use_soulvesseldrawing"}),
              {opacities({{stopper, 0}, {"spr_complex_brokenvessel_glassstopper", 1}},
                         "aud_inv_brokenvessel_usedallitems"),
               play(kMagic)})},
      "", glowWhenDone({"use_soulstone", "use_soulvesseldrawing"}));
  // One row for stone and drawing. It plays the item's own animation and then asks for the other:
  // as the first repair it hides crack 1 and plays func_repair_1, as the second crack 2 and
  // func_repair_2. The magic follows a second repair if the stopper is already in.
  auto repair = [&](const std::string& stem, const std::string& other) {
    return c.useRow(
        "use_" + stem,
        {play("anm_complex_brokenvessel_" + stem), opacities({}, "aud_inv_brokenvessel_repairing"),
         branch(ifDone({"use_" + other}),
                {opacities({{kGlass, 1}, {kCrack2, 0}}), play(kGlass, "func_repair_2"),
                 branch(ifDone({"use_glassstopper"}),
                        {opacities({{kGlass, 0}}, "aud_inv_brokenvessel_usedallitems"),
                         play(kMagic)})},
                {opacities({{kGlass, 1}, {kCrack1, 0}}), play(kGlass, "func_repair_1")})},
        "", glowWhenDone({"use_glassstopper", "use_" + other}));
  };
  // Each repair is given the other's stem, which must be the exact name behind "use_", since the
  // event checks are built from it.
  d.uses = {glassstopper, repair("soulstone", "soulvesseldrawing"),
            repair("soulvesseldrawing", "soulstone")};
  d.touches = {c.touchRow("obj_complex_brokenvessel_use_glassstopper", vessel)};
  return d;
}

}  // namespace

// Builds the declarations anew on each call. A new card has to be added here as well as to
// kCardUses, or its uses would have no rows to play them.
std::vector<RoomDecl> cardDecls() {
  return {briefcase(), crackedMask(), antiqueBox(), arthursNotes(), oldBackpack(),
          woodPiece(), ancientBook(), stonePart(),  brokenVessel()};
}

}  // namespace qv::level4::inventory4
