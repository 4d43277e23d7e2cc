// The plateau as data: the hint records and handler parts of its takes and uses in its four
// zones, the hatchet's two uses, the skull stash opened by the last of the three beast parts, the
// zones' ends, the two story steps, and the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "shared/calls/cmn.h"

namespace qv::level4::plateau {

namespace {

using namespace kit;

// The four zones share one room string and differ in stem, zone object and gate. The take, use and
// useRow calls below are handed one of these, so a changed stem or gate reaches a zone's events
// and its use rows together.
constexpr Zone kPitZone{.stem = "pit", .zone = kPit, .gate = kPitGate, .room = "lvl4plateau"};
constexpr Zone kTreeZone{
    .stem = "fallentree", .zone = kTree, .gate = kTreeGate, .room = "lvl4plateau"};
constexpr Zone kSkullsZone{
    .stem = "skulls", .zone = kSkulls, .gate = kSkullsGate, .room = "lvl4plateau"};
// This is the one zone of the four with no entry in d.zoneEnds, so no list of events in this
// declaration closes its gate.
constexpr Zone kExitZone{
    .stem = "orderexit", .zone = kExit, .gate = kExitGate, .room = "lvl4plateau"};

// These are the handler parts of the takes. A take added here also needs its event name in the
// d.takes list of declaration(), which is written out by hand; the liana is the one take left out
// there.
std::vector<EventDecl> takes() {
  const Zone& pit = kPitZone;
  const Zone& tree = kTreeZone;
  const Zone& skulls = kSkullsZone;
  const Zone& exit = kExitZone;
  // The goblet and the soul have no shadow; the soul adds no item of its own.
  EventDecl goblet = take(
      tree, "taringoblet",
      {.inv = {starLight("inv_stonepart")},
       .end = {del(tree.group("taringoblet")), set(kResin, {{prop::frame, 0},
                                                            {prop::sequence, "func_resin_cycle"},
                                                            {prop::input, false}})}});
  // The 3 handed to getMultyObject is the number at the end of soulvessel3, so the two have to
  // change together. The bespoke op stands in the inventory part because Into::Nothing leaves the
  // adding of the item to it.
  EventDecl soul = take(
      tree, "soulvessel3",
      {.into = Into::Nothing,
       .inv = {bespoke([](Context& ctx) { calls::cmn::getMultyObject(ctx, "soulvessel", 3); })},
       .end = {del(tree.group("soulvessel3")), del(tree.roomPicture("soul"))}});
  // The liana's pick-up plays between its parts, so each also has a name of its own.
  std::vector<Op> lianaEnd = {del("anm_orderexit_lianas"), del(exit.roomPicture("liana"))};
  // Besides the animation and the room picture, the liana has three numbered objects,
  // obj_orderexit_liana_1 to obj_orderexit_liana_3, and they all go with the take.
  for (int n = 1; n <= 3; ++n) lianaEnd.push_back(del("obj_orderexit_liana_" + std::to_string(n)));
  // The spider's drop place takes input once the liana is gone. The web cleared there then opens
  // the place for the guardian's symbol, so the order exit runs hatchet, liana, spider, symbol.
  lianaEnd.push_back(input("obj_orderexit_use_stonespider"));
  // The picture is named outright because it is the object that the second hatchet use gives input
  // to; before that cut this declaration never opens it for a click.
  EventDecl liana =
      take(exit, "liana", {.picture = "obj_orderexit_liana", .end = std::move(lianaEnd)});
  // The extra part goes in straight after the first one, so the group is deleted in the middle and
  // the rest of the clearing stays in the end part. The insert position needs take() to have given
  // at least one part.
  liana.parts.insert(liana.parts.begin() + 1, part(PartKind::Mid, {del(exit.group("liana"))}));
  // This runs after the insert so that the middle part is marked as joined too.
  for (auto& p : liana.parts) p.joined = true;
  // The goblet, the soul and the liana are moved from here and must not be read afterwards. The
  // second stone shard lights the stone part only under a condition naming both shards, while the
  // fire spell lights it without one.
  return {
      take(pit, "bell3",
           {.into = Into::Nothing, .clears = true, .end = {del(kPitZone.roomPicture("bell"))}}),
      take(tree, "branches", {.clears = true, .end = {del(kTreeZone.roomPicture("branches_2"))}}),
      take(tree, "woodpiece",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {del(kTreeZone.roomPicture("woodpiece"))}}),
      std::move(goblet),
      std::move(soul),
      take(skulls, "ropeladder",
           {.clears = true, .end = {del(kSkullsZone.roomPicture("ropeladder"))}}),
      take(skulls, "chesspiece",
           {.clears = true, .end = {del(kSkullsZone.roomPicture("chesspiece"))}}),
      take(skulls, "woodenladle", {.clears = true}),
      take(skulls, "ancientcup",
           {.clears = true, .end = {del(kSkullsZone.roomPicture("ancientcup"))}}),
      take(skulls, "bell4", {.into = Into::Nothing, .clears = true}),
      take(skulls, "ancientbook",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {del(kSkullsZone.roomPicture("ancientbook"))}}),
      take(skulls, "stonespider",
           {.clears = true, .end = {del(kSkullsZone.roomPicture("spider"))}}),
      take(skulls, "stoneshard2",
           {.into = Into::Nothing,
            .inv = {when(ifDone({"get_stoneshard1", "get_stoneshard2"}),
                         starLight("inv_stonepart"))},
            .clears = true,
            .end = {del(kSkullsZone.roomPicture("stoneshard2"))}}),
      take(skulls, "firespell",
           {.inv = {starLight("inv_stonepart")},
            .clears = true,
            .end = {del(kSkullsZone.roomPicture("fire_scroll"))}}),
      std::move(liana),
      take(exit, "beasthorns", {.clears = true, .end = {del(kExitZone.roomPicture("horn"))}}),
      take(exit, "powersymbol",
           {.clears = true, .end = {del(kExitZone.roomPicture("powersymbol"))}}),
      take(
          exit, "keypart2",
          {.into = Into::Nothing, .clears = true, .end = {del(kExitZone.roomPicture("key_part"))}}),
      take(exit, "metalfeather",
           {.inv = {starLight("inv_ancientbook")},
            .clears = true,
            .end = {del(kExitZone.roomPicture("pheaser"))}}),
  };
}

// The stash opens for good with the last of the three beast parts; before, each shows its own
// piece in it.
std::vector<Op> stash(const std::string& piece, std::vector<std::string> others,
                      std::vector<Op> ops = {}) {
  // The condition holds the two other parts, since this list already belongs to the third. For the
  // horns it names use_beasteye and use_beastfang: with just the eye used, the horns show their
  // piece and nothing more; with both used, the stash opens. The list is moved from and is empty
  // of use below.
  const Cond opens = ifDone(std::move(others));
  // The piece is shown before the conditional deletes, which include it. When the stash opens, the
  // piece is therefore shown and then removed; in the opposite order it would be shown after its
  // removal. Ops passed in by the caller stay ahead of all of these.
  ops.push_back(show(piece));
  // Three of these seven are the pieces in the stash and the other four are room pictures, so the
  // horn, eye and fang vanish from both places whichever part came last.
  for (const char* o :
       {"spr_skulls_skullstash_eye", "spr_skulls_skullstash_horn", "spr_skulls_skullstash_fang",
        "spr_lvl4plateau_skulls_horn2", "spr_lvl4plateau_skulls_fang", "spr_lvl4plateau_skulls_eye",
        "spr_lvl4plateau_skulls_skull2"})
    ops.push_back(when(opens, del(o)));
  ops.push_back(when(opens, input("anm_skulls_skullstash")));
  // This is the sequence that stashStep plays when the last part goes in. The handler sets its
  // final frame, so a game rebuilt from the profile shows the same open stash without the
  // animation.
  ops.push_back(when(opens, frameEnd("anm_skulls_skullstash", "func_skull2")));
  // The rope ladder, book and spider shown here are the pictures that their takes delete again.
  // The cup, scroll and shard are not among them, as the potion vial's use uncovers those.
  for (const char* o : {"spr_lvl4plateau_skulls_recess2", "spr_lvl4plateau_skulls_ropeladder",
                        "spr_lvl4plateau_skulls_ancientbook", "spr_lvl4plateau_skulls_spider"})
    ops.push_back(when(opens, show(o)));
  return ops;
}

// Here stands the lasting state that a use leaves; the animation leading up to it is in useRows(),
// and the two must end alike. The soul vessel has an entry here and no row there.
std::vector<EventDecl> uses() {
  const Zone& pit = kPitZone;
  const Zone& tree = kTreeZone;
  const Zone& skulls = kSkullsZone;
  const Zone& exit = kExitZone;
  // The liana's ops are built apart because of the numbered pictures. In the pit the branches open
  // the liana's place and the liana opens the sand's, so the three uses can only follow in that
  // order.
  std::vector<Op> liana = {del("anm_pit_liana"), show(kPitZone.roomPicture("liana"))};
  for (int n = 1; n <= 3; ++n) liana.push_back(show("spr_pit_branches_liana_" + std::to_string(n)));
  liana.push_back(input("obj_pit_use_lvl4sand"));
  // Both hatchet uses name their event, as one item serves two zones and d.usedTwice refers to
  // them by those names. The first, use_hatchet1, is also the event the timing puzzle waits for,
  // and its handler turns on the panel the puzzle is played on. The puzzle's win in turn gives
  // input to the drop places of the cup and the soul vessel.
  return {
      use(pit, "branches",
          {.end = {set("anm_pit_branches", {{prop::frame, 0}, {prop::sequence, "func_branch_clk"}}),
                   input("obj_pit_use_liana"), show(kPitZone.roomPicture("branch"))}}),
      use(pit, "liana", {.end = std::move(liana)}),
      use(pit, "lvl4sand",
          {.inv = {globalTask(47)},
           .beg = {show(kPitZone.roomPicture("sand"))},
           .end = {frameEnd("anm_pit_sand")}}),
      // The hatchet leaves with the second of its two uses (the room's items used twice).
      use(tree, "hatchet",
          {.event = "use_hatchet1",
           .end = {set(kPanel, {{prop::input, true}, {prop::opacity, 1}})}}),
      use(tree, "ancientcup",
          {.end = {del("spr_fallentree_taringoblet_resin2"),
                   del("spr_fallentree_taringoblet_resin_bl2"),
                   del(kTreeZone.roomPicture("paw_resin")), del(kTreeZone.roomPicture("resin")),
                   show("spr_fallentree_taringoblet_resin"),
                   show("spr_fallentree_taringoblet_resin_bl")}}),
      // The vessel is used here by the cave's handler and stays in the bar.
      use(tree, "soulvessel2",
          {.item = "inv_soulvessel",
           .end = {frameEnd("anm_fallentree_skeleton_soul", "func_vessel_use")},
           .keepsItem = true}),
      use(skulls, "beastskull",
          {.end = {input("anm_skulls_skull_left"),
                   frameEnd("anm_skulls_skull_left", "func_beastskull_use"),
                   show(kSkullsZone.roomPicture("skull3"))}}),
      use(skulls, "beasthorns",
          {.end = stash("spr_skulls_skullstash_horn", {"use_beasteye", "use_beastfang"},
                        {show(kSkullsZone.roomPicture("horn2"))})}),
      use(skulls, "beasteye",
          {.beg = {show(kSkullsZone.roomPicture("eye"))},
           .end = stash("spr_skulls_skullstash_eye", {"use_beasthorns", "use_beastfang"})}),
      use(skulls, "beastfang",
          {.beg = {show(kSkullsZone.roomPicture("fang"))},
           .end = stash("spr_skulls_skullstash_fang", {"use_beasthorns", "use_beasteye"})}),
      use(skulls, "potionvial",
          {.end = {del(kSkullsZone.roomPicture("stone_skull2")), input("anm_skulls_cover"),
                   frameEnd("anm_skulls_cover", "func_potion_use"),
                   show(kSkullsZone.roomPicture("ancientcup")),
                   show(kSkullsZone.roomPicture("fire_scroll")),
                   show(kSkullsZone.roomPicture("stoneshard2"))}}),
      use(exit, "hatchet",
          {.event = "use_hatchet2",
           .end = {frameEnd("anm_orderexit_lianas", "func_use_axe"), input("obj_orderexit_liana"),
                   input("spr_orderexit_beasthorns"), activate("gfx_orderexit_liana")}}),
      use(exit, "stonespider",
          {.end = {del(kExitZone.roomPicture("net")), input("anm_orderexit_spider_web"),
                   frameEnd("anm_orderexit_spider_web", "func_use_spider"),
                   input("obj_orderexit_use_guardianssymbol")}}),
      use(exit, "guardianssymbol",
          {.end = {frameEnd("anm_orderexit_amulet"), input("obj_orderexit_miniho_container"),
                   set("spr_orderexit_miniho_panel", {{prop::x, 0}}),
                   set("obj_orderexit_miniho_panel", {{prop::x, 0}}),
                   show(kExitZone.roomPicture("amulet"))}}),
  };
}

// These two events belong to no item, so they have no row among the takes or uses. The first gives
// global task 46; the sand's use in the pit gives 47.
std::vector<EventDecl> story() {
  return {
      plain("opn_lvl4plateau", {mapOpen(kRoom), globalTask(46)}, kInstant),
      plain("opn_lvl4plateauafterpit", {del("obj_lvl4plateau_pit"), activate(kBagGate),
                                        input(kBagGate), show(kPitZone.roomPicture("bag"))}),
  };
}

// A beast part's step: its picture over the skull, and with the last of the three the stash
// opening before the finish.
std::vector<Step> stashStep(const std::string& sequence, const std::string& piece,
                            std::vector<std::string> others) {
  // One sprite serves the horn, the eye and the fang, told apart by the sequence played on it.
  // Being constexpr, the name can be read in the lambdas below without a capture.
  constexpr const char* kPart = "anm_skulls_usebeastpart";
  return {run([](Context& ctx) {
            put(ctx, kPart, {{prop::opacity, 1}});
          }),
          play(kPart, sequence), run([](Context& ctx) {
            // The shared sprite is hidden again once its sequence ends; otherwise the last frame
            // would stay over the skull.
            put(ctx, kPart, {{prop::opacity, 0}});
          }),
          branch(ifDone(std::move(others)),
                 {sound(sfx("aud_zz_skulls_skullopen")), run([piece](Context& ctx) {
                    // The piece is captured by value because the step runs long after stashStep
                    // has returned. It is made visible before the stash plays, so the last part is
                    // seen in its place as the stash opens.
                    put(ctx, piece, {{prop::opacity, 1}});
                  }),
                  play("anm_skulls_skullstash", "func_skull2")})};
}

// Every drop on the fallen tree's gate opens it with its own frame.
std::vector<UseRow> useRows() {
  const Zone& pit = kPitZone;
  const Zone& tree = kTreeZone;
  const Zone& skulls = kSkullsZone;
  const Zone& exit = kExitZone;
  UseRow sand =
      useRow(pit, "lvl4sand", {play("anm_pit_sand")}, {.placeWhen = ifDone({"use_liana"})});
  // The pit's closing lets go of the lock as its cut scene starts.
  sand.handOnLock = true;
  // The half-second fade ends at opacity 1, the value the handler of use_hatchet1 sets, so the
  // panel does not jump when the handler runs.
  UseRow hatchet1 = useRow(tree, "hatchet", {fade(kPanel, 0, 1, 0.5)},
                           {.event = "use_hatchet1", .freeZone = true});
  // Both hatchet rows share one handler name while their events differ, so the event is what tells
  // the two uses apart. Their sounds are set by hand too, because each place has its own.
  hatchet1.handler = "use_hatchet";
  hatchet1.sound = sfx("aud_zz_fallentree_click_mmg");
  UseRow hatchet2 = useRow(exit, "hatchet", {play("anm_orderexit_lianas", "func_use_axe")},
                           {.event = "use_hatchet2"});
  hatchet2.handler = "use_hatchet";
  hatchet2.sound = sfx("aud_use_hatchet2");
  // The spider and the symbol share this condition: neither is placed before the lianas are cut.
  const Cond afterHatchet = ifDone({"use_hatchet2"});
  // The panel's object and its picture slide from x 110 to 0 in the same second. The first track
  // is wrapped in alongside so that the second does not wait for it; without that the two would
  // move one after the other. The handler sets both to 0, where the tracks end.
  UseRow symbol =
      useRow(exit, "guardianssymbol",
             {play("anm_orderexit_amulet"),
              alongside(track("obj_orderexit_miniho_panel", prop::x, {{0, 0, {110}}, {1, 0, {0}}})),
              track("spr_orderexit_miniho_panel", prop::x, {{0, 0, {110}}, {1, 0, {0}}})},
             {.placeWhen = afterHatchet});
  // The flag and the panel's parts come before the lock is let go.
  symbol.handOnLock = true;
  // With the lock handed on, the release falls to this last callback. The sand's row has none,
  // since the pit's cut scene lets go there.
  symbol.last = [](Context& ctx) { calls::cmn::lockInput(ctx, false); };
  // The event lists given to stashStep must match those given to stash() in uses(). If they
  // differed, the stash could play its opening while its handler left it shut, or open with no
  // animation.
  return {
      useRow(pit, "branches", {play("anm_pit_branches")}),
      useRow(pit, "liana", {play("anm_pit_liana")}, {.placeWhen = ifDone({"use_branches"})}),
      std::move(sand),
      std::move(hatchet1),
      std::move(hatchet2),
      useRow(tree, "ancientcup", {play(kResin, "func_cup_use")}, {.freeZone = true}),
      useRow(skulls, "beastskull", {play("anm_skulls_skull_left", "func_beastskull_use")}),
      useRow(skulls, "beasthorns",
             stashStep("func_horn_use", "spr_skulls_skullstash_horn",
                       {"use_beasteye", "use_beastfang"})),
      useRow(skulls, "beasteye",
             stashStep("func_eye_use", "spr_skulls_skullstash_eye",
                       {"use_beasthorns", "use_beastfang"})),
      useRow(skulls, "beastfang",
             stashStep("func_fang_use", "spr_skulls_skullstash_fang",
                       {"use_beasthorns", "use_beasteye"})),
      useRow(skulls, "potionvial", {play("anm_skulls_cover", "func_potion_use")}),
      useRow(exit, "stonespider", {play("anm_orderexit_spider_web", "func_use_spider")},
             {.placeWhen = afterHatchet}),
      std::move(symbol),
  };
}

}  // namespace

// The events come first, and the tables after them refer to those events by name. The names are
// plain strings, so a misspelt one is not caught when compiling.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, story());

  // The numbers count the parts of the whole item, not those lying here: the plateau holds bells 3
  // and 4 of five, shard 2 of two and key part 2 of three.
  d.multiParts = {{.stem = "bell", .count = 5},
                  {.stem = "stoneshard", .count = 2},
                  {.stem = "keypart", .count = 3}};
  d.usedTwice = {{.item = "inv_hatchet", .first = "use_hatchet1", .second = "use_hatchet2"}};

  // The sand ends the pit. The fallen tree's gate goes with the last of the soul and the
  // goblet: the vessel can be whole before the cup is found, and the gate gone then would shut
  // the resin in. The skulls' gate waits for the stash's spider and book beside the cover's
  // three: the spider clears the order exit's web and the book's lockpick opens the wreckage.
  d.zoneEnds = {
      {.zone = kPit, .gate = kPitGate, .events = {"use_lvl4sand"}},
      {.zone = kTree, .gate = kTreeGate, .events = {"get_soulvessel3", "get_taringoblet"}},
      {.zone = kSkulls,
       .gate = kSkullsGate,
       .events = {"get_ancientcup", "get_stoneshard2", "get_firespell", "get_stonespider",
                  "get_ancientbook"}},
  };

  // Rows are made from the event name alone and then adjusted below, which keeps the one special
  // case out of the list.
  for (const char* e :
       {"get_bell3", "get_branches", "get_woodpiece", "get_taringoblet", "get_soulvessel3",
        "get_ropeladder", "get_chesspiece", "get_woodenladle", "get_ancientcup", "get_bell4",
        "get_ancientbook", "get_stonespider", "get_stoneshard2", "get_firespell", "get_beasthorns",
        "get_powersymbol", "get_keypart2", "get_metalfeather"})
    d.takes.push_back({.event = e});
  // The goblet's row is found by its event name, so the list above can be reordered freely.
  for (auto& t : d.takes) {
    if (t.event == "get_taringoblet") {
      // The resin runs again before the take sound.
      t.ownSound = true;
      // As ownSound is set, this callback has to play the take sound itself. The goblet's handler
      // has put the resin at frame 0 of func_resin_cycle without starting it, so it is set playing
      // here.
      t.after = [](Context& ctx) {
        put(ctx, kResin, {{prop::playing, true}});
        kit::playTakeSound(ctx);
      };
    }
  }
  d.uses = useRows();

  // These are places answering a click while an item is still wanted. The stash takes three parts
  // but is listed once, under the horns' drop place. The liana and the cobweb name two extra
  // strings of their own; the other four rows keep the defaults.
  d.touches = {
      touch(sfx, "fallentree", "branches", "obj_fallentree_use_hatchet", "anm_fallentree_branches"),
      touch(sfx, "orderexit", "liana", "obj_orderexit_use_hatchet", "anm_orderexit_lianas",
            "func_xx_liana", "func_liana_anm"),
      touch(sfx, "orderexit", "cobweb", "obj_orderexit_use_stonespider", "anm_orderexit_spider_web",
            "func_xx_web", "func_anm_web"),
      touch(sfx, "skulls", "cover", "obj_skulls_use_potionvial", "anm_skulls_cover"),
      touch(sfx, "skulls", "leftskull", "obj_skulls_use_beastskull", "anm_skulls_skull_left"),
      touch(sfx, "skulls", "skullstash", "obj_skulls_use_beasthorns", "anm_skulls_skullstash"),
  };
  return d;
}

}  // namespace qv::level4::plateau
