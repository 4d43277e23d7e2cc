// The seven cards of chapter 1's inventory as toolkit declarations: each event's hint record and
// parts, and the drop, take, click and touch rows that play them.
#include "levels/level1/chapter_assets.h"
#include "levels/level1/mod_inventory1/inventory1.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"

namespace qv::level1::inventory1 {

namespace {

using level1::sfx;

using namespace kit;

// The close-up card has its own name beside the inventory item: stem "chain" gives card
// inv_complex_chain, while the item is inv_chain.
std::string cardOf(const std::string& stem) {
  return "inv_complex_" + stem;
}

// Fills in the card and its inventory item from one stem: "necklace" gives inv_complex_necklace
// and inv_necklace. The three op lists are passed on in the order inv, beg, end, and swapping two
// of them would still compile.
EventDecl cardUse(const std::string& stem, std::string event, std::string item, std::string place,
                  std::vector<Op> inv, std::vector<Op> beg, std::vector<Op> end) {
  return use(std::move(event), std::move(item), std::move(place), cardOf(stem), "inv_" + stem,
             std::move(inv), std::move(beg), std::move(end));
}

// Like cardUse() but without an item or an inventory list, since a click consumes nothing.
EventDecl cardClick(const std::string& stem, std::string event, std::string place,
                    std::vector<Op> beg, std::vector<Op> end) {
  return click(std::move(event), std::move(place), cardOf(stem), "inv_" + stem, std::move(beg),
               std::move(end));
}

// Puts an animation on a given frame of a named sequence without playing it. The end lists use it
// in two ways: to rest on the result of a step, or to load at frame 0 the sequence that a later
// play() will run.
Op sequenceAt(std::string object, std::string sequence, double frame) {
  return set(std::move(object), {{prop::frame, frame}, {prop::sequence, sequence}});
}

// Unlike sequenceAt() this keeps the current sequence, and it also turns the object's input on.
Op frameAt(std::string object, double frame) {
  return set(std::move(object), {{prop::frame, frame}, {prop::input, true}});
}

Op starOff(const std::string& item) {
  return hide(item + "_star_light");
}

// The finish of a drop: the lock is released with `_end` done, then the card's own last step.
Hook unlockThen(Hook then = {}) {
  // The hook is captured by value because it runs long after the builder that made it has
  // returned. An empty one is skipped, so unlockThen() alone just releases the lock.
  return [then](Context& ctx) {
    calls::cmn::lockInput(ctx, false);
    if (then) then(ctx);
  };
}

// The condition stays empty for most targets; the folder passes one to tie its drop to an earlier
// click.
UseTarget placeOn(std::string object, Cond c = {}) {
  return UseTarget{
      .kind = UseTarget::Kind::Place, .object = std::move(object), .condition = std::move(c)};
}

// Used for the takes that hand over a card's product. Their ops remove the card's own item from
// the inventory, so the close-up has nothing left to stand for and is closed after the take.
TakeRow takeAndClose(std::string event) {
  return {.event = std::move(event),
          .after = [](Context& ctx) { calls::common_impl::hideComplexItem(ctx); }};
}

// An empty text leaves the last step unset, so no text is shown; the folder's opening click relies
// on this. The animation is played without naming a sequence, so the object must already be on the
// right one.
ClickRow readRow(std::string event, std::string sound, std::string animation, std::string text,
                 Hook pre = {}) {
  ClickRow r{.event = std::move(event), .sound = sfx(sound), .animation = {play(animation)}};
  r.pre = std::move(pre);
  if (!text.empty()) r.last = [text](Context& ctx) { calls::cmn::showBbt(ctx, text); };
  return r;
}

// One stem gives both names: "stick" makes the handler touch_stick and the sound aud_xx_inv_stick.
TouchRow touchRow(std::string stem, std::string text, std::string object) {
  return {.handler = "touch_" + stem,
          .sound = sfx("aud_xx_inv_" + stem),
          .text = std::move(text),
          .object = std::move(object)};
}

// ---- man purse ----

// The diary shows once both monograms lie in the purse.
std::vector<Op> monogramEnd(const std::string& letter, const std::string& other) {
  // The first op applies to either letter, the other three just when the other letter is in place
  // too. With "a" dropped first, its monogram object goes and nothing else happens; when "n"
  // follows, its own list removes the letter animation, loads the diary sequence at frame 0 and
  // opens the first reading area. The order of the two drops therefore doesn't matter.
  return {del("obj_complex_manpurse_" + letter + "monogram"),
          when(ifDone({"use_" + other + "monogram"}), del("anm_complex_manpurse_use_monogram")),
          when(ifDone({"use_" + other + "monogram"}),
               sequenceAt("anm_complex_manpurse_bag", "func_get_diary", 0)),
          when(ifDone({"use_" + other + "monogram"}), input("obj_complex_manpurse_clk_readdiary"))};
}

UseRow monogramRow(const std::string& letter, const std::string& other) {
  // Both letters share this animation object and differ in the sequence, func_letter_a or
  // func_letter_n. It must survive the first drop, so it is hidden then and deleted with the
  // second.
  const std::string letterAnim = "anm_complex_manpurse_use_monogram";
  UseRow r{.event = "use_" + letter + "monogram",
           .item = "inv_" + letter + "monogram",
           .targets = {placeOn("obj_complex_manpurse_use_" + letter + "monogram")},
           .sound = sfx("aud_use_monogram")};
  // The opacity is set first because an earlier drop of the other letter has hidden the object.
  r.animation = {
      run([letterAnim](Context& ctx) {
        ctx.pf.scene.set(letterAnim, rt::Table{{prop::opacity, 1}});
      }),
      play(letterAnim, "func_letter_" + letter),
      // The second monogram opens the purse before the step ends.
      branch(ifDone({"use_" + other + "monogram"}),
             {run([letterAnim, letter](Context& ctx) {
                calls::cmn::playAudio(ctx, chan::snd, sfx("aud_inv_manpurse_open"));
                runOps(ctx, {del(letterAnim), del("obj_complex_manpurse_" + letter + "monogram")});
              }),
              play("anm_complex_manpurse_bag", "func_open_purse")}),
  };
  // The drop rows of these cards set this together with an unlockThen() finish, which releases the
  // input lock. Keep the pair in a new row.
  r.handOnLock = true;
  // After the first letter the shared animation is hidden for reuse. After the second, the row
  // marks the combined event use_anmonograms as done.
  r.last = unlockThen([letterAnim, other](Context& ctx) {
    if (!calls::cmn::isEventDone(ctx, "use_" + other + "monogram"))
      runOps(ctx, {hide(letterAnim)});
    else
      calls::cmn::setEventDone(ctx, "use_anmonograms");
  });
  return r;
}

// The purse is a sequence of steps in which one step's end list opens the next: both monograms
// open the first diary area, that opens the second and the second the third, and reading the
// business card gives the access card its input. Removing an input or show op from an end list
// would leave the following step out of reach.
RoomDecl manpurse() {
  RoomDecl d{.room = cardOf("manpurse"), .closeUp = true};
  const std::string bag = "anm_complex_manpurse_bag";
  // Besides using up its letter, a monogram drop turns the purse's star off if the other letter
  // has not been picked up yet. With "a" dropped and get_nmonogram not done the star goes out;
  // with the "n" already in hand it stays.
  d.events = {
      cardTake(
          "manpurse", "get_accesscard", "spr_complex_manpurse_accesscard",
          {invRemove("inv_manpurse"), invAdd("inv_accesscard", "spr_complex_manpurse_accesscard"),
           del("gfx_complex_manpurse_accesscard"), del("spr_complex_manpurse_accesscard_sh")}),
      cardUse(
          "manpurse", "use_amonogram", "inv_amonogram", "obj_complex_manpurse_use_amonogram",
          {invRemove("inv_amonogram"), when(ifNotDone({"get_nmonogram"}), starOff("inv_manpurse"))},
          {del("obj_complex_manpurse_use_amonogram")}, monogramEnd("a", "n")),
      cardUse(
          "manpurse", "use_nmonogram", "inv_nmonogram", "obj_complex_manpurse_use_nmonogram",
          {invRemove("inv_nmonogram"), when(ifNotDone({"get_amonogram"}), starOff("inv_manpurse"))},
          {del("obj_complex_manpurse_use_nmonogram")}, monogramEnd("n", "a")),
      cardClick(
          "manpurse", "clk_readdiary", "obj_complex_manpurse_clk_readdiary",
          {del("obj_complex_manpurse_clk_readdiary")},
          {sequenceAt(bag, "func_page1", 0), showWithInput("obj_complex_manpurse_clk_readdiary2")}),
      cardClick(
          "manpurse", "clk_readdiary2", "obj_complex_manpurse_clk_readdiary2",
          {del("obj_complex_manpurse_clk_readdiary2")},
          {sequenceAt(bag, "func_page2", 0), showWithInput("obj_complex_manpurse_clk_readdiary3")}),
      cardClick("manpurse", "clk_readdiary3", "obj_complex_manpurse_clk_readdiary3",
                {del("obj_complex_manpurse_clk_readdiary3")}, {frameAt(bag, 300)}),
  };
  // A plain event is built from its name and ops alone, so the hint record that cardUse() and
  // cardClick() derive from the stem is filled in by hand below.
  EventDecl card = plain(
      "clk_readbusinesscard",
      {del("spr_complex_manpurse_businesscard_small_sh"), del(kSmallCard),
       del("spr_complex_manpurse_businesscard_1"), del("spr_complex_manpurse_businesscard_2"),
       input("spr_complex_manpurse_accesscard"), show("spr_complex_manpurse_businesscard_small_2"),
       show("spr_complex_manpurse_businesscard_small_2_sh")});
  // The card and gate must match what the stem "manpurse" gives the other events of this room.
  card.record = HintRecord{
      .type = "click", .usePlace = kSmallCard, .zz = cardOf("manpurse"), .zzGate = "inv_manpurse"};
  d.events.push_back(std::move(card));
  d.takes = {takeAndClose("get_accesscard")};
  // Two mirrored rows: the second argument is the letter whose event decides whether this drop is
  // the first or the second one.
  d.uses = {monogramRow("a", "n"), monogramRow("n", "a")};
  // These rows play the bag without a sequence name and rely on the end list of the step before.
  // The second monogram loads func_get_diary, which the first click plays; that click's end loads
  // func_page1 for the second, whose end loads func_page2 for the third. The third ends on frame
  // 300 of that sequence. Changing a sequence in the events above changes what the next click
  // plays.
  d.clicks = {readRow("clk_readdiary", "aud_clk_readdiary", bag, "complex_manpurse_note_0"),
              readRow("clk_readdiary2", "aud_clk_readdiary2", bag, "complex_manpurse_note_1"),
              readRow("clk_readdiary3", "aud_clk_readdiary2", bag, "complex_manpurse_note_2")};
  d.touches = {touchRow("manpurse", "obj_complex_manpurse_use_amonogram", bag)};
  return d;
}

// ---- broken arm, necklace, folder, stick, tablet, chain ----

RoomDecl brokenarm() {
  RoomDecl d{.room = cardOf("brokenarm"), .closeUp = true};
  const std::string arm = "obj_complex_brokenarm_mechanicarm";
  const std::string part = "anm_complex_brokenarm_usepart";
  // The end list removes the middle finger again although the drop's animation has already done
  // so: the list has to describe the finished arm by itself. It also makes the arm takeable, which
  // is the way on to get_mechanicarm.
  d.events = {
      cardTake("brokenarm", "get_mechanicarm", arm,
               {invRemove("inv_brokenarm"), invAdd("inv_mechanicarm", arm),
                del("gfx_complex_brokenarm_mechanicarm")}),
      cardUse("brokenarm", "use_handfinger", "inv_handfinger",
              "obj_complex_brokenarm_use_handfinger", {invRemove("inv_handfinger")},
              {del("obj_complex_brokenarm_use_handfinger")},
              {del("obj_complex_brokenarm_thumb"), del("obj_complex_brokenarm_middlefinger"),
               del(part), input(arm), activate("gfx_complex_brokenarm_mechanicarm")}),
  };
  d.takes = {takeAndClose("get_mechanicarm")};
  UseRow r{.event = "use_handfinger",
           .item = "inv_handfinger",
           .targets = {placeOn("obj_complex_brokenarm_use_handfinger")},
           .sound = sfx("aud_use_middlefinger")};
  // One drop mounts both pieces in turn. The part animation is made visible and plays
  // func_finger_2, then the second sound starts and the separate middle finger object goes, and
  // func_finger_4 follows. The end list then deletes the part animation.
  r.animation = {run([part](Context& ctx) {
                   ctx.pf.scene.set(part, rt::Table{{prop::opacity, 1}});
                 }),
                 play(part, "func_finger_2"), run([](Context& ctx) {
                   calls::cmn::playAudio(ctx, chan::snd, sfx("aud_use_thumb"));
                   runOps(ctx, {del("obj_complex_brokenarm_middlefinger")});
                 }),
                 play(part, "func_finger_4")};
  // Names the piece and the number of them this drop calls for: two here, three for the fangs and
  // for the clues.
  r.needs = MultiPart{"handfinger", 2};
  r.handOnLock = true;
  r.last = unlockThen();
  d.uses = {r};
  d.touches = {touchRow("brokenarm", "obj_complex_brokenarm_use_thumb",
                        "anm_complex_brokenarm_mechanicarm")};
  return d;
}

RoomDecl necklace() {
  RoomDecl d{.room = cardOf("necklace"), .closeUp = true};
  const std::string product = "obj_complex_necklace_powernecklace";
  const std::string anim = "anm_complex_necklace_powernecklace";
  // The end list sets frame 400 of func_fang_use, the sequence the drop plays, so the card rests
  // on the finished necklace without playing it. The product's input comes on in the same list,
  // after which get_powernecklace can be taken.
  d.events = {
      cardTake("necklace", "get_powernecklace", product,
               {invRemove("inv_necklace"), invAdd("inv_powernecklace", product),
                del("gfx_complex_necklace_powernecklace")}),
      cardUse("necklace", "use_fang", "inv_fang", "obj_complex_necklace_use_fang",
              {invRemove("inv_fang")}, {del("obj_complex_necklace_use_fang")},
              {input(product), sequenceAt(anim, "func_fang_use", 400),
               activate("gfx_complex_necklace_powernecklace")}),
  };
  d.takes = {takeAndClose("get_powernecklace")};
  UseRow r{.event = "use_fang",
           .item = "inv_fang",
           .targets = {placeOn("obj_complex_necklace_use_fang")},
           .sound = sfx("aud_use_fang"),
           .animation = {play(anim, "func_fang_use")}};
  r.needs = MultiPart{"fang", 3};
  r.handOnLock = true;
  r.last = unlockThen();
  d.uses = {r};
  d.touches = {touchRow("necklace", "obj_complex_necklace_use_fang", anim)};
  return d;
}

// The steps run from opening the folder through placing the clues to the photo puzzle and the
// hints. Placing the clues shows the puzzle board, and the win declared in folderWinDecl() gives
// the hints their input. Taking them lights the star of the ancient tablet, where they are used
// next.
RoomDecl folder() {
  RoomDecl d{.room = kFolderCard, .closeUp = true};
  d.events = {
      cardTake("folder", "get_hints", "spr_complex_folder_hints",
               {invRemove("inv_folder"), invAdd("inv_hints", "spr_complex_folder_hints"),
                starLight("inv_ancienttablet"), del("gfx_complex_folder_hints"),
                del("spr_complex_folder_hints_sh")}),
      cardUse("folder", "use_clues", "inv_clues", "obj_complex_folder_use_clues",
              {invRemove("inv_clues")}, {del("obj_complex_folder_use_clues")},
              {showWithInput("obj_complex_folder_minigame"), input("obj_complex_folder_mmg_bbt")}),
      cardClick("folder", "clk_openfolder", "obj_complex_folder_clk_openfolder",
                {del("obj_complex_folder_clk_openfolder")},
                {set("anm_complex_folder", {{prop::frame, 300}}),
                 input("obj_complex_folder_use_clues"), show("txt_complex_folder_pagenote")}),
  };
  d.takes = {takeAndClose("get_hints")};
  // The target carries a condition: the clues have no place to go until clk_openfolder is done.
  // The same click's end list gives that place its input, so the two belong together.
  UseRow r{.event = "use_clues",
           .item = "inv_clues",
           .targets = {placeOn("obj_complex_folder_use_clues", ifDone({"clk_openfolder"}))},
           .sound = sfx("aud_use_clues"),
           .animation = {fade("obj_complex_folder_minigame", 0, 1, 0.5, 2)}};
  r.needs = MultiPart{"clues", 3};
  r.handOnLock = true;
  r.last = unlockThen();
  d.uses = {r};
  // The page note is made visible by the hook as well as by the event's end list, so it is there
  // during the opening animation and not just after it.
  d.clicks = {
      readRow("clk_openfolder", "aud_clk_openfolder", "anm_complex_folder", "", [](Context& ctx) {
        ctx.pf.scene.set("txt_complex_folder_pagenote", rt::Table{{prop::opacity, 1}});
      })};
  return d;
}

// Line and hook may come in either order. The first one leaves an intermediate picture, and the
// second plays the joining animation and finishes the rod.
RoomDecl stick() {
  RoomDecl d{.room = cardOf("stick"), .closeUp = true};
  const std::string rod = "anm_complex_stick_fishingrod";
  const std::string hook = "anm_complex_stick_use_hook";
  const std::string product = "obj_complex_stick_fishingrod";
  // The rod is finished by whichever of line and hook comes second.
  const std::vector<Op> finished = {
      when(ifDone({"use_line", "use_hook"}), del(hook)),
      when(ifDone({"use_line", "use_hook"}), input(product)),
      when(ifDone({"use_line", "use_hook"}), sequenceAt(rod, "func_fishinghook_use_02", 400)),
      when(ifDone({"use_line", "use_hook"}), activate("gfx_complex_stick_fishingrod"))};
  // The five loose line pieces go in either case. Then come the finishing ops, which stay idle
  // until both parts are used, and last the hook's place gets its input if the hook is still to
  // come.
  std::vector<Op> lineEnd;
  for (int i = 1; i <= 5; ++i)
    lineEnd.push_back(del("obj_complex_stick_line_" + std::to_string(i)));
  lineEnd.insert(lineEnd.end(), finished.begin(), finished.end());
  lineEnd.push_back(when(ifNotDone({"use_hook"}), input("obj_complex_stick_use_hook")));
  // Starts from a copy of the finishing ops. A hook without a line stays visible on frame 300 of
  // its own animation at depth -1; with the line already there, the copied ops delete that
  // animation instead.
  std::vector<Op> hookEnd = finished;
  hookEnd.push_back(
      when(ifNotDone({"use_line"}), set(hook, {{prop::frame, 300}, {prop::depth, -1}})));
  // As with the purse, using one part turns the stick's star off when the other has not been
  // picked up yet.
  d.events = {
      cardTake("stick", "get_fishingrod", product,
               {invRemove("inv_stick"), invAdd("inv_fishingrod", product),
                del("gfx_complex_stick_fishingrod")}),
      cardUse("stick", "use_line", "inv_line", "obj_complex_stick_use_line",
              {invRemove("inv_line"), when(ifNotDone({"get_hook"}), starOff("inv_stick"))},
              {del("obj_complex_stick_use_line")}, lineEnd),
      cardUse("stick", "use_hook", "inv_hook", "obj_complex_stick_use_hook",
              {invRemove("inv_hook"), when(ifNotDone({"get_line"}), starOff("inv_stick"))},
              {del("obj_complex_stick_use_hook")}, hookEnd),
  };
  d.takes = {takeAndClose("get_fishingrod")};
  UseRow line{.event = "use_line",
              .item = "inv_line",
              .targets = {placeOn("obj_complex_stick_use_line")},
              .sound = sfx("aud_use_line")};
  // If the hook is already on, the line's animation is followed by the hook's. The separate hook
  // object fades out in a chain of its own with nothing to call afterwards, so the 0.2 second fade
  // runs beside the rod's sequence and doesn't delay it.
  line.animation = {play(rod, "func_fishingline_use"),
                    branch(ifDone({"use_hook"}), {run([hook](Context& ctx) {
                                                    calls::cmn::playAudio(ctx, chan::snd,
                                                                          sfx("aud_use_hook"));
                                                    chain(ctx, {fade(hook, 1, 0, 0.2)}, {});
                                                  }),
                                                  play(rod, "func_fishinghook_use_02")})};
  line.handOnLock = true;
  // With just the line on, the rod is put on a sequence of its own at frame 0. With the hook in
  // place this is skipped, because it would overwrite the finished rod set by the end list.
  line.last = unlockThen([rod](Context& ctx) {
    if (!calls::cmn::isEventDone(ctx, "use_hook"))
      runOps(ctx, {sequenceAt(rod, "func_stickwithline_xx", 0)});
  });
  UseRow hooked{
      .event = "use_hook", .item = "inv_hook", .targets = {placeOn("obj_complex_stick_use_hook")}};
  // The sound is chosen by a function when the drop is played, since these rows are built before
  // it is known which part comes first.
  hooked.soundNow = [](Context& ctx) {
    return calls::cmn::isEventDone(ctx, "use_line") ? sfx("aud_use_hook")
                                                    : sfx("aud_inv_stick_put_hook");
  };
  // With the line on, the rod plays the joining sequence; without it the hook object plays its own
  // animation and stays visible.
  hooked.animation = {
      branch(ifDone({"use_line"}), {play(rod, "func_fishinghook_use_02")}, {play(hook)})};
  hooked.handOnLock = true;
  hooked.last = unlockThen();
  d.uses = {line, hooked};
  d.touches = {touchRow("stick", "obj_complex_stick_use_line", rod)};
  return d;
}

// This declares just the step before the word puzzle; the win event of the same card is in
// tabletWinDecl(). There is no take row, as the tablet hands over no item. The event use_hints
// also matters to the puzzle: Tablet::opening() runs its win test only when it is done.
RoomDecl ancienttablet() {
  RoomDecl d{.room = kTabletCard, .closeUp = true};
  const std::string paper = "spr_complex_ancienttablet_hint";
  d.events = {cardUse("ancienttablet", "use_hints", "inv_hints",
                      "obj_complex_ancienttablet_use_hints", {invRemove("inv_hints")},
                      {del("obj_complex_ancienttablet_use_hints")},
                      {show(paper), input("obj_complex_ancienttablet_tablet")})};
  // The paper fades in over 0.3 seconds, and the end list's show op leaves it visible.
  UseRow r{.event = "use_hints",
           .item = "inv_hints",
           .targets = {placeOn("obj_complex_ancienttablet_use_hints")},
           .sound = sfx("aud_use_hints"),
           .animation = {fade(paper, 0, 1, 0.3)}};
  r.handOnLock = true;
  r.last = unlockThen();
  d.uses = {r};
  return d;
}

// From here down this name hides kit's chain(), which stick() calls without a qualifier. Moving
// this function above stick() would break that call.
RoomDecl chain() {
  RoomDecl d{.room = cardOf("chain"), .closeUp = true};
  const std::string product = "obj_complex_chain_chainwithcarabiners";
  // The simplest of the cards: one drop ends on frame 300 of the sequence it plays and makes the
  // finished chain takeable.
  d.events = {
      cardTake("chain", "get_chainwithcarabiners", product,
               {invRemove("inv_chain"), invAdd("inv_chainwithcarabiners", product),
                del("gfx_complex_chain_chainwithcarabiners")}),
      cardUse("chain", "use_carabiners", "inv_carabiners", "obj_complex_chain_use_carabiners",
              {invRemove("inv_carabiners")}, {del("obj_complex_chain_use_carabiners")},
              {input(product), sequenceAt("anm_complex_chain", "func_carabiners_use", 300),
               activate("gfx_complex_chain_chainwithcarabiners")}),
  };
  d.takes = {takeAndClose("get_chainwithcarabiners")};
  UseRow r{.event = "use_carabiners",
           .item = "inv_carabiners",
           .targets = {placeOn("obj_complex_chain_use_carabiners")},
           .sound = sfx("aud_use_carabiners"),
           .animation = {play("anm_complex_chain", "func_carabiners_use")}};
  r.handOnLock = true;
  r.last = unlockThen();
  d.uses = {r};
  d.touches = {touchRow("chain", "obj_complex_chain_use_carabiners", "anm_complex_chain")};
  return d;
}

}  // namespace

// Builds fresh declarations at each call. The puzzle wins of the folder and the tablet are not
// among them; those classes declare their own.
std::vector<RoomDecl> cardDecls() {
  return {manpurse(), brokenarm(), necklace(), folder(), stick(), ancienttablet(), chain()};
}

}  // namespace qv::level1::inventory1
