// The desert as data: the hint records and handler parts of its takes, uses and clicks, the ends
// of its zones, the pairs and the trio whose last step changes a zone, the lighter leaving the bar
// at the last of its three uses, the chapter's start, the first click and the barrier's beat, and
// the regular handler rows.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/calls/rm_catacombs.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "shared/calls/cmn.h"

namespace qv::level3::desert {

namespace {

using kit::done;

using namespace kit;

// The stem is the word the zone's object names carry, as in anm_thicket_snake, and the room word
// is the one found in names such as spr_desert_stonearch_dagger. The builders below and the rows
// in declaration() share these five zones.
constexpr Zone kZArch{
    .stem = "stonearch", .zone = kStoneArch, .gate = kStoneArchGate, .room = "desert"};
constexpr Zone kZThicket{
    .stem = "thicket", .zone = kThicket, .gate = kThicketGate, .room = "desert"};
constexpr Zone kZWell{.stem = "oldwell", .zone = kOldWell, .gate = kOldWellGate, .room = "desert"};
constexpr Zone kZWaggon{.stem = "waggon", .zone = kWaggon, .gate = kWaggonGate, .room = "desert"};
constexpr Zone kZTotem{
    .stem = "ancienttotem", .zone = kTotem, .gate = kTotemGate, .room = "desert"};

// A glint is revealed by making it active and visible.
Op glint(std::string object) {
  return set(std::move(object), {{prop::active, true}, {prop::visible, true}});
}
// An animation set to a sequence's first frame, left as it plays.
Op atStart(std::string object, std::string sequence) {
  return set(std::move(object), {{prop::sequence, sequence}, {prop::frame, 0}});
}

// The lasting result of each take. An item drawn both in its zone and in the room needs both
// deletions, or one of the two pictures would stay after the take. The names given here return
// with a get_ prefix in the rows and zone ends of declaration(), so a renamed item must change in
// all of those places.
std::vector<EventDecl> takes() {
  const Zone& a = kZArch;
  const Zone& t = kZThicket;
  const Zone& w = kZWell;
  const Zone& g = kZWaggon;
  const Zone& o = kZTotem;
  // One op shared by three takes: the sharpening stone, the cloth and the cord reel each carry it,
  // so it runs whichever of them comes first.
  const Op bladeLit = starLight("inv_bluntblade");
  std::vector<std::string> bells;
  // The list is get_jinglebell1 to get_jinglebell4 and so includes the very take that tests it
  // below. The star on inv_unusualstaff is lit there only if the other three bells are already
  // done; as the second or third bell, this take leaves it alone.
  for (int n = 1; n <= 4; ++n) bells.push_back("get_jinglebell" + std::to_string(n));
  return {
      take(a, "totempart", {.clears = true}),
      take(t, "ancientscroll",
           {.clears = true,
            .end = {del(t.picture("ancientscroll_sh_over")), del(t.roomPicture("ancientscroll"))}}),
      take(t, "bluntblade",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {del(t.roomPicture("machete")), del(t.roomPicture("machete_sh"))}}),
      take(t, "longbranch",
           {.clears = true,
            .end = {del(t.roomPicture("longbranch")), del(t.roomPicture("longbranch_sh"))}}),
      take(t, "poisonousjuice",
           {.picture = "obj_thicket_poisonousjuice", .end = {del(t.group("poisonousjuice"))}}),
      take(t, "jeroba",
           {.picture = "obj_thicket_jeroba",
            .end = {del(t.group("jeroba")), del(t.roomPicture("berries")),
                    del(t.roomPicture("jeroba")), del(t.roomPicture("hole_shadow"))}}),
      take(t, "jinglebell1",
           {.item = "inv_jinglebell",
            .into = Into::Parts,
            .parts = 4,
            .inv = {when(ifDone(bells), starLight("inv_unusualstaff"))},
            .clears = true,
            .end = {del(t.roomPicture("jinglebell1"))}}),
      take(t, "cactusjuice",
           {.picture = "obj_thicket_exhaustpipe", .end = {del(t.group("cactusjuice"))}}),
      take(w, "stonebrain",
           {.end = {del(w.group("stonebrain")), del(w.roomPicture("stonebrain"))}}),
      take(w, "ancientbowl", {.clears = true, .end = {del(w.roomPicture("bowl"))}}),
      take(w, "sharpeningstone",
           {.picture = "obj_oldwell_sharpeningstone",
            .inv = {bladeLit},
            .end = {del(w.group("sharpeningstone"))}}),
      take(w, "unusualstaff",
           {.into = Into::CloseUp,
            .end = {del(w.group("unusualstaff")), del(w.roomPicture("unusualstaff"))}}),
      take(g, "oldlighter", {.clears = true, .end = {del(g.roomPicture("oldlighter"))}}),
      take(g, "stoneheart", {.clears = true}),
      take(g, "exhaustpipe",
           {.end = {del(g.group("exhaustpipe")), del(g.roomPicture("exhaustpipe"))}}),
      take(g, "chisel", {.clears = true, .end = {del(g.roomPicture("chisel"))}}),
      // The cloth lies over the chisel: its room picture is the chisel's.
      take(g, "clothpiece",
           {.inv = {bladeLit}, .clears = true, .end = {del(g.roomPicture("chisel"))}}),
      take(o, "berries",
           {.picture = "obj_ancienttotem_berries",
            .end = {del(o.group("berries")), del(o.picture("berries_sh")),
                    del(o.roomPicture("berries")), del(o.roomPicture("berries_sh"))}}),
      take(o, "mechanismpart", {.end = {del(o.group("mechanismpart"))}}),
      take(o, "mayasymbol1",
           {.end = {del(o.group("mayasymbol1")), del(o.roomPicture("mayasymbol1"))}}),
      take(o, "cordreel",
           {.inv = {bladeLit}, .end = {del(o.group("cordreel")), del(o.roomPicture("cordreel"))}}),
      // The totem's gate goes with the paint (the zone end below).
      take(o, "magicpaint",
           {.picture = "obj_ancienttotem_magicpaint",
            .inv = {mapTasksDown(kRoom)},
            .end = {del(o.group("magicpaint")), del(o.roomPicture("bowl_paint"))}}),
  };
}

// ---- the shared ends of the pairs and the trio ----

std::vector<Op> dagger() {
  // Reached from whichever of use_stoneheart and use_stonebrain comes second. The arch is set to
  // the first frame of func_dagger1, not its last, because the daggerShown hook in declaration()
  // plays that sequence freely after the use.
  return {input("anm_stonearch_stonearch"), atStart("anm_stonearch_stonearch", "func_dagger1"),
          show("spr_desert_stonearch_dagger")};
}
// The state in which the crossfade of wellSteps ends, set at once: the outside view is hidden
// rather than deleted, and the puzzle is shown and takes input.
std::vector<Op> wellSwitch() {
  return {hide("obj_oldwell_outside"), showWithInput("obj_oldwell_minigame")};
}
// Opening the case is what brings the exhaust pipe and the old lighter into the room's picture;
// get_exhaustpipe and get_oldlighter delete those same two pictures again.
std::vector<Op> openCase() {
  return {input("anm_waggon_case"), frameEnd("anm_waggon_case", "func_case_op"),
          show(kZWaggon.roomPicture("case_open")), show(kZWaggon.roomPicture("exhaustpipe")),
          show(kZWaggon.roomPicture("oldlighter"))};
}
// Runs when the bowl has had both the cactus juice and the lighter, in either order. The juice
// picture is shown only when the juice came first, so with the lighter first its deletion here
// finds a picture that use_cactusjuice never showed.
std::vector<Op> paint() {
  return {del("anm_ancienttotem_lighter"),
          del(kZTotem.roomPicture("bowl_juice")),
          frameEnd("anm_ancienttotem_bowl", "func_lighter_use"),
          input("obj_ancienttotem_magicpaint"),
          glint("gfx_ancienttotem_magicpaint"),
          show(kZTotem.roomPicture("bowl_paint"))};
}

// The well's three uses: the last of them switches the outside view for the ring puzzle.
const char* const kWellTrio[] = {"use_poisonousjuice", "use_lvl3coloredglass", "use_mechanismpart"};
// Keeps the order of the list and compares by text, not by pointer. For "use_mechanismpart" it
// gives use_poisonousjuice and use_lvl3coloredglass; a name that is not in the list would give all
// three back, and the condition built from them would then wait for the whole trio.
std::vector<std::string> othersOf(const char* const (&all)[3], const std::string& one) {
  std::vector<std::string> out;
  for (const char* e : all)
    if (one != e) out.emplace_back(e);
  return out;
}

// The lasting result of each use. Where two or three uses complete something together, each of
// them carries the shared end under the condition that its partners are done, because the player
// chooses the order and the last one has to add it.
std::vector<EventDecl> uses() {
  const Zone& a = kZArch;
  const Zone& t = kZThicket;
  const Zone& w = kZWell;
  const Zone& g = kZWaggon;
  const Zone& o = kZTotem;
  std::vector<Op> stoneheart = {frameEnd("anm_stonearch_use_stoneheart"),
                                show(a.roomPicture("stoneheart"))};
  // With the stonebrain placed first, use_stonebrain finds use_stoneheart not done and adds only
  // its own stone; the stoneheart then meets this condition and adds the dagger. Should both
  // handlers run with both events done, the shared ops run twice, which does no harm since they
  // set fixed states and toggle nothing.
  appendWhen(stoneheart, ifDone({"use_stonebrain"}), dagger());
  std::vector<Op> stonebrain = {frameEnd("anm_stonearch_use_stonebrain"),
                                show(a.roomPicture("stonebrain"))};
  appendWhen(stonebrain, ifDone({"use_stoneheart"}), dagger());
  // The machete opens the thicket's own puzzle: its interface is shown and its five items take
  // input.
  std::vector<Op> machete = {showWithInput("obj_thicket_miniho_interface")};
  for (int i = 1; i <= 5; ++i)
    machete.push_back(input("obj_thicket_miniho_item_" + std::to_string(i)));
  std::vector<Op> juice = {frameEnd("anm_oldwell_mechanism_chains", "func_poison_juice_use")};
  // The trio needs both others: with only the glass done, the juice leaves just its own frame, and
  // with the glass and the mechanism part done it also switches the view.
  appendWhen(juice, ifDone(othersOf(kWellTrio, "use_poisonousjuice")), wellSwitch());
  std::vector<Op> glass = {frameEnd("anm_oldwell_mechanism_light")};
  appendWhen(glass, ifDone(othersOf(kWellTrio, "use_lvl3coloredglass")), wellSwitch());
  std::vector<Op> mechanism = {frameEnd("anm_oldwell_mechanism", "func_mechanism_part_use"),
                               show(w.roomPicture("mechanism"))};
  appendWhen(mechanism, ifDone(othersOf(kWellTrio, "use_mechanismpart")), wellSwitch());
  std::vector<Op> symbol1 = {frameEnd("anm_waggon_mayasymbol1")};
  appendWhen(symbol1, ifDone({"use_mayasymbol2"}), openCase());
  std::vector<Op> symbol2 = {frameEnd("anm_waggon_mayasymbol2")};
  appendWhen(symbol2, ifDone({"use_mayasymbol1"}), openCase());
  std::vector<Op> cactus = {del(o.roomPicture("bowl"))};
  // The two branches exclude each other, and they must: both set anm_ancienttotem_bowl, paint() to
  // the end of func_lighter_use and the other to the end of the bowl's own animation. Running both
  // would leave the bowl as the later one set it.
  appendWhen(cactus, ifDone({"use_oldlighter1"}), paint());
  appendWhen(cactus, ifNotDone({"use_oldlighter1"}),
             {frameEnd("anm_ancienttotem_bowl"), show(o.roomPicture("bowl_juice"))});
  std::vector<Op> lighter;
  appendWhen(lighter, ifDone({"use_cactusjuice"}), paint());
  // Only a lighter that still waits for the juice is left at its last frame; once the juice is in,
  // paint() deletes that animation.
  appendWhen(lighter, ifNotDone({"use_cactusjuice"}), {frameEnd("anm_ancienttotem_lighter")});
  // The room changes from its first tree and berries to the second set, berry_1 giving way to
  // berry_1_2 and so on. use_longbranch is also the event that AncientTotem names as its ready
  // condition, so the berry puzzle follows from this use.
  std::vector<Op> branch = {del(o.roomPicture("tree_1"))};
  for (int i = 1; i <= 3; ++i) branch.push_back(del(o.roomPicture("berry_" + std::to_string(i))));
  branch.push_back(input("anm_ancienttotem_branch"));
  branch.push_back(frameEnd("anm_ancienttotem_branch", "func_branch_use"));
  branch.push_back(show(o.roomPicture("tree_2")));
  for (int i = 1; i <= 3; ++i)
    branch.push_back(show(o.roomPicture("berry_" + std::to_string(i) + "_2")));

  // The lighter leaves the bar at the last of its three uses, in whichever room that is.
  EventDecl oldlighter = use(
      o, "oldlighter1",
      {.item = "inv_oldlighter",
       .inv = {when(ifDone({"use_oldlighter2", "use_oldlighter3"}), invRemove("inv_oldlighter"))},
       .end = std::move(lighter),
       .keepsItem = true});

  // Many of these ends open the next step by giving input to an object that was out of reach. For
  // example, use_ancientbowl enables obj_thicket_poisonousjuice, which is the picture
  // get_poisonousjuice is taken from. Dropping such an input op would leave the item in sight but
  // impossible to take.
  return {
      use(a, "stoneheart", {.end = std::move(stoneheart)}),
      use(a, "stonebrain", {.end = std::move(stonebrain)}),
      use(t, "machete", {.end = std::move(machete)}),
      use(t, "ancientbowl",
          {.end = {frameEnd("anm_thicket_flower_poison", "func_use_bowl"),
                   input("obj_thicket_poisonousjuice"), glint("gfx_thicket_poisonousjuice")}}),
      use(t, "berries",
          {.end = {frameEnd("anm_thicket_jeroba", "func_use_berries_anm"),
                   input("obj_thicket_jeroba"), glint("gfx_thicket_jeroba")}}),
      use(t, "snakescales",
          {.end = {del("spr_thicket_snake"), del("anm_thicket_snake"), del(t.roomPicture("snake")),
                   del("obj_thicket_snake"), input("obj_thicket_insidestone"),
                   glint("gfx_thicket_ancientscroll"), glint("gfx_thicket_jinglebell1")}}),
      use(t, "exhaustpipe",
          {.end = {frameEnd("anm_thicket_exhaustpipe"), input("obj_thicket_exhaustpipe"),
                   glint("gfx_thicket_cactusjuice")}}),
      use(w, "poisonousjuice", {.end = std::move(juice)}),
      use(w, "chisel",
          {.end = {set("gfx_oldwell_sharpeningstone", {{prop::opacity, 1}, {prop::active, true}}),
                   frameEnd("anm_oldwell_stone", "func_chisel_use"),
                   input("obj_oldwell_sharpeningstone")}}),
      use(w, "lvl3coloredglass", {.end = std::move(glass)}),
      use(w, "mechanismpart", {.end = std::move(mechanism)}),
      use(g, "jeroba",
          {.end = {del("anm_waggon_vulture"), del(g.roomPicture("bird")),
                   input("obj_waggon_inside")}}),
      use(g, "mayasymbol1", {.end = std::move(symbol1)}),
      use(g, "mayasymbol2", {.end = std::move(symbol2)}),
      std::move(oldlighter),
      use(o, "totempart",
          {.beg = {del("obj_ancienttotem_use_totempart_eye")},
           .end = {del(o.roomPicture("mouth_2")), input("anm_ancienttotem_totem"),
                   frameEnd("anm_ancienttotem_totem", "func_eye_use")}}),
      use(o, "longbranch", {.end = std::move(branch)}),
      use(o, "cactusjuice", {.end = std::move(cactus)}),
  };
}

// The lasting results of the three clicks. clk_ritualdagger deletes the stone arch's gate itself,
// so that zone has no row among the zone ends of declaration().
std::vector<EventDecl> clicks() {
  // The dagger's one part runs when its video ends: the barrier gone, the plateau's gate open.
  EventDecl dagger{
      "clk_ritualdagger",
      Family::Plain,
      HintRecord{.type = "click",
                 .usePlace = "spr_stonearch_ritualdagger",
                 .zz = kStoneArch,
                 .zzGate = kStoneArchGate},
      {PartDecl{.kind = PartKind::Only,
                .ops = {del(kStoneArchGate), del("anm_desert_barrier"),
                        del("spr_desert_stonearch_dagger"),
                        // The hand that took the dagger stays as it ended.
                        frameEnd("anm_stonearch_stonearch", "func_hand"),
                        set("grm_desert_plateau", {{prop::input, true}, {prop::opacity, 1}}),
                        gateGlow("grm_desert_plateau_focus")}}}};
  // In the two click() entries the clicked object is deleted in the first list and the scene it
  // uncovers is set in the second. Moving the tent gives input to the cloth, the chisel and the
  // place for the jeroba, and use_jeroba has clk_moveasidetent as its condition.
  return {
      std::move(dagger),
      click(
          "clk_unclasphands", "obj_oldwell_clk_unclasphands", kOldWell, kOldWellGate,
          {del("obj_oldwell_clk_unclasphands")},
          {input("anm_oldwell_skeleton"), frameEnd("anm_oldwell_skeleton", "func_skeleton_move")}),
      click("clk_moveasidetent", "obj_waggon_clk_moveasidetent", kWaggon, kWaggonGate,
            {del("obj_waggon_clk_moveasidetent")},
            {del("anm_waggon_tent"), del(kZWaggon.roomPicture("tent_1")),
             del(kZWaggon.roomPicture("tent_1_sh")), input("spr_waggon_clothpiece"),
             input("spr_waggon_chisel"), input("obj_waggon_use_jeroba"),
             show(kZWaggon.roomPicture("tent_2")), show(kZWaggon.roomPicture("tent_2_sh"))}),
  };
}

// The five gates answer the pointer from the first click's end on, each opening its zone in the
// zone's own frame.
std::vector<Op> gatesAlive() {
  std::vector<Op> ops;
  // The loop goes over pointers to the constants, so no zone is copied. A new zone has to be added
  // to this list as well, or its gate would not start to answer with the others.
  for (const Zone* z : {&kZArch, &kZThicket, &kZWell, &kZWaggon, &kZTotem}) {
    for (auto& op : gateAnswers(*z, ",false,true")) ops.push_back(std::move(op));
  }
  // This object starts to take input at the same moment as the five gates.
  ops.push_back(input("obj_desert_ridezov"));
  return ops;
}

// The story events need no item. The first click lies in the room itself, so its zone and gate are
// empty, and its end list is built in a lambda because the clip's deletion has to be added to the
// ops of gatesAlive().
std::vector<EventDecl> story() {
  return {
      plain("beg_level3",
            {mapOpen(kRoom), globalTask(20), invAdd("inv_lvl3fossilizedegg", ""),
             invAdd("inv_lvl3coloredglass", ""), invAdd("inv_lvl3antiquecomb", ""),
             invAdd("inv_lvl3ridezovsbag", "")},
            kInstant),
      click("clk_desertfirst", "obj_desert_clk_desertfirst_2", "", "",
            {del("obj_desert_clk_desertfirst"), del("obj_desert_clk_desertfirst_2")},
            [] {
              // Ridezov's first clip is gone once it has played, in a rebuilt room too.
              auto ops = gatesAlive();
              ops.push_back(del("vid_desert_ridezov_lipsync"));
              return ops;
            }()),
      plain("opn_stonearch", {globalTask(21)}, kInstant),
  };
}

// A second item taken with the same click: its flag set and its parts raised, without a sound
// of its own.
void alsoTake(Context& ctx, const char* event) {
  // The second item may have been taken earlier by a click of its own, since get_jinglebell1,
  // get_unusualstaff and get_chisel also have their own rows; it must not be given twice.
  if (done(ctx, event)) return;
  // Done is set before the handler so that conditions naming this event hold while its parts run:
  // the bell's star, for one, tests get_jinglebell1 itself among its four bells.
  calls::cmn::setEventDone(ctx, event);
  calls::cmn::callEventHandler(ctx, event);
}

// A video object played to its end.
Step playVideo(std::string video) {
  // The next step has to start on every path, or the whole use would hang. A video that is not in
  // the scene, or that play() refuses, passes on at once; otherwise the trigger at the clip's end
  // does it. The name is captured by value because the step runs long after this function has
  // returned.
  return [video](Context& ctx, std::function<void()> next) {
    if (!ctx.pf.scene.exists(video) ||
        !ctx.pf.video.play(video, rt::trigger("rm_desert.clip_end", next)))
      next();
  };
}

// Every zone of the desert opens in its own frame for an item dropped on its gate.
UseRow ownFrameUse(const Zone& z, const std::string& stem, std::vector<Step> animation,
                   Cond condition = {}) {
  // The condition goes to the row's place only as placeWhen; left out, it is an empty Cond. The
  // use itself is found by its stem, so "chisel" here belongs to the use_chisel event that uses()
  // declares.
  return kit::useRow(z, stem, std::move(animation),
                     {.freeZone = true, .placeWhen = std::move(condition)});
}

// The second of a pair (or the third of the trio) plays its own step after the use's animation.
Step whenOthers(std::vector<std::string> others, std::vector<Step> steps) {
  // The condition can only be tested when the step is reached, since no Context exists while the
  // declaration is built. It names the partners and not the running use, so it does not matter
  // whether that use has been marked done by then.
  return branch(ifDone(std::move(others)), std::move(steps));
}

// The first stone plays only its own animation. The second goes on with the sound and func_light
// on the arch, and the hook daggerShown then continues with func_dagger1.
std::vector<Step> stoneSteps(const char* anim, const char* other) {
  return {play(anim), whenOthers({other}, {sound(sfx("aud_zz_stonearch_dagger")),
                                           play("anm_stonearch_stonearch", "func_light")})};
}

// The outside view keeps full opacity for 0.3 s and fades out by 0.5 s, while the puzzle fades in
// over the whole 0.5 s. The new view is thus well on its way before the old one starts to go, and
// both finish together. wellSwitch() sets the matching end state.
std::vector<Step> wellSteps(const char* anim, const char* sequence, const char* event) {
  return {play(anim, sequence),
          whenOthers(othersOf(kWellTrio, event),
                     {alongside(track("obj_oldwell_outside", prop::opacity,
                                      {{0, 0, {1}}, {0.3, 0, {1}}, {0.5, 0, {0}}})),
                      fade("obj_oldwell_minigame", 0, 1, 0.5)})};
}

// func_case_op is the sequence whose last frame openCase() sets, so the played case and the
// restored one look the same; change both together.
std::vector<Step> caseSteps(const char* anim, const char* other) {
  return {play(anim), whenOthers({other}, {sound(sfx("aud_zz_waggon_open_case")),
                                           play("anm_waggon_case", "func_case_op")})};
}

// Serves the lighter and the cactus juice alike. The bowl plays alongside, so the lighter's
// animation disappears as the bowl starts and not after it. Here it only loses its opacity;
// paint() deletes it.
std::vector<Step> paintSteps(const char* anim, const char* other) {
  return {play(anim),
          whenOthers({other}, {sound(sfx("aud_use_oldlighterjuice")),
                               alongside(play("anm_ancienttotem_bowl", "func_lighter_use")),
                               run([](Context& ctx) {
                                 if (ctx.pf.scene.exists("anm_ancienttotem_lighter"))
                                   ctx.pf.scene.setProp("anm_ancienttotem_lighter", prop::opacity,
                                                        0);
                               })})};
}

}  // namespace

// Puts together two halves that meet by event name. The event lists hold what a step leaves
// behind, and the rows hold how it is played: the row of use_chisel plays func_chisel_use, and its
// event sets the last frame of that same sequence. A change to one half usually needs the same
// change in the other.
kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  append(d.events, story());

  // Each row names the takes that finish a zone. Only the well gives a gateEnd of its own.
  d.zoneEnds = {
      {.zone = kThicket,
       .gate = kThicketGate,
       .events = {"get_ancientscroll", "get_jinglebell1", "get_cactusjuice"}},
      // The well's gate stays in the scene, out of reach.
      {.zone = kOldWell,
       .gate = kOldWellGate,
       .events = {"get_stonebrain", "get_unusualstaff"},
       .gateEnd = {set(kOldWellGate, {{prop::active, false}, {prop::opacity, 0}})}},
      {.zone = kWaggon, .gate = kWaggonGate, .events = {"get_oldlighter", "get_exhaustpipe"}},
      {.zone = kTotem, .gate = kTotemGate, .events = {"get_magicpaint"}},
  };

  // These takes need no hook. The six with something to do before or after the take have their own
  // rows below.
  for (const char* e :
       {"get_totempart", "get_bluntblade", "get_longbranch", "get_poisonousjuice", "get_jeroba",
        "get_jinglebell1", "get_cactusjuice", "get_ancientbowl", "get_sharpeningstone",
        "get_oldlighter", "get_stoneheart", "get_exhaustpipe", "get_chisel", "get_berries",
        "get_mayasymbol1", "get_cordreel"})
    d.takes.push_back({.event = e});
  // The scroll lies over the first bell: one click takes both.
  d.takes.push_back({.event = "get_ancientscroll",
                     .after = [](Context& ctx) { alsoTake(ctx, "get_jinglebell1"); }});
  // One click gives the stonebrain and then the staff, which together are the two takes of the
  // well's zone end.
  d.takes.push_back({.event = "get_stonebrain",
                     .before = drawnAngle("spr_oldwell_stonebrain"),
                     .after = [](Context& ctx) { alsoTake(ctx, "get_unusualstaff"); }});
  d.takes.push_back(
      {.event = "get_unusualstaff", .before = drawnAngle("spr_oldwell_unusualstaff")});
  // The cloth lies over the chisel: the chisel comes first, with the cloth's one take sound.
  d.takes.push_back(
      {.event = "get_clothpiece", .before = [](Context& ctx) { alsoTake(ctx, "get_chisel"); }});
  d.takes.push_back(
      {.event = "get_mechanismpart", .before = drawnAngle("spr_ancienttotem_mechanismpart")});
  // This has to happen before the take, because the take's own end deletes the magicpaint group.
  // The check lets the take go on when the object is not there.
  d.takes.push_back({.event = "get_magicpaint", .before = [](Context& ctx) {
                       if (ctx.pf.scene.exists("obj_ancienttotem_magicpaint_sh"))
                         ctx.pf.scene.attach("obj_ancienttotem_magicpaint_sh",
                                             "anm_ancienttotem_bowl");
                     }});

  const Zone& a = kZArch;
  const Zone& t = kZThicket;
  const Zone& w = kZWell;
  const Zone& g = kZWaggon;
  const Zone& o = kZTotem;
  // Four thicket uses wait for the machete: the bowl, the berries, the snake scales and the
  // exhaust pipe.
  const Cond afterMachete = ifDone({"use_machete"});
  // Both maya symbols wait for this use, whose end gives input to obj_waggon_inside.
  const Cond afterJerboa = ifDone({"use_jeroba"});
  // The three lighter rows share one item and one handler name and are told apart by their targets
  // alone. They are written out in full because two of them point to places outside the desert.
  d.uses = {
      ownFrameUse(a, "stoneheart", stoneSteps("anm_stonearch_use_stoneheart", "use_stonebrain")),
      ownFrameUse(a, "stonebrain", stoneSteps("anm_stonearch_use_stonebrain", "use_stoneheart")),
      ownFrameUse(t, "machete", {fade("obj_thicket_miniho_interface", 0, 1, 0.3)}),
      ownFrameUse(t, "ancientbowl", {play("anm_thicket_flower_poison", "func_use_bowl")},
                  afterMachete),
      ownFrameUse(t, "berries", {play("anm_thicket_jeroba", "func_use_berries")}, afterMachete),
      ownFrameUse(t, "snakescales",
                  {play("anm_thicket_snake"), run([](Context& ctx) {
                     // The video is attached and the still snake hidden before playVideo starts,
                     // so the two are not seen over each other. The pictures only turn transparent
                     // here; the end of use_snakescales deletes them. Each object is checked
                     // first, so one that is absent does not stop the use.
                     auto& s = ctx.pf.scene;
                     if (s.exists("vid_thicket_snake"))
                       s.attach("vid_thicket_snake", "obj_thicket_snake");
                     for (const char* o : {"anm_thicket_snake", "spr_thicket_snake"})
                       if (s.exists(o)) s.setProp(o, prop::opacity, 0);
                   }),
                   playVideo("vid_thicket_snake")},
                  afterMachete),
      ownFrameUse(t, "exhaustpipe", {play("anm_thicket_exhaustpipe")}, afterMachete),
      ownFrameUse(
          w, "poisonousjuice",
          wellSteps("anm_oldwell_mechanism_chains", "func_poison_juice_use", "use_poisonousjuice")),
      ownFrameUse(w, "chisel", {play("anm_oldwell_stone", "func_chisel_use")}),
      ownFrameUse(w, "lvl3coloredglass",
                  wellSteps("anm_oldwell_mechanism_light", "", "use_lvl3coloredglass")),
      ownFrameUse(
          w, "mechanismpart",
          wellSteps("anm_oldwell_mechanism", "func_mechanism_part_use", "use_mechanismpart")),
      ownFrameUse(g, "jeroba", {play("anm_waggon_vulture", "func_use_jerboa")},
                  ifDone({"clk_moveasidetent"})),
      ownFrameUse(g, "mayasymbol1", caseSteps("anm_waggon_mayasymbol1", "use_mayasymbol2"),
                  afterJerboa),
      ownFrameUse(g, "mayasymbol2", caseSteps("anm_waggon_mayasymbol2", "use_mayasymbol1"),
                  afterJerboa),
      {.event = "use_oldlighter1",
       .item = "inv_oldlighter",
       .handler = "use_oldlighter",
       .targets = {gate(o, true), place(o.usePlace("oldlighter1"))},
       .animation = paintSteps("anm_ancienttotem_lighter", "use_cactusjuice")},
      // The lighter in the catacombs' dark: its light follows the pointer from now on.
      {.event = "use_oldlighter2",
       .item = "inv_oldlighter",
       .handler = "use_oldlighter",
       .targets = {place(kCatacombsPlace)},
       .sound = sfx("aud_rm_catacombs_use_light"),
       .animation = {fade(kCatacombsLight, 0, 1, 0.3)},
       .first = [](Context& ctx) { calls::rm_catacombs::moveLighter(ctx); }},
      // The lighter at the ruins' pedestal, whose zone opens in the shared frame.
      {.event = "use_oldlighter3",
       .item = "inv_oldlighter",
       .handler = "use_oldlighter",
       .targets = {gate(kPedestalGate, kPedestal), place(kPedestalPlace)},
       .animation = {alongside(track("anm_pedestal_p_dust", prop::opacity,
                                     {{0, 0, {0}}, {2, 0, {0}}, {4.85, 0, {1}}})),
                     play("anm_pedestal_oldlighter"),
                     track("obj_pedestal_miniho_interface", prop::y,
                           {{0, 0, {120}}, {0.6, 0, {0}}})}},
      ownFrameUse(o, "totempart", {play("anm_ancienttotem_totem", "func_eye_use")}),
      ownFrameUse(o, "longbranch", {play("anm_ancienttotem_branch", "func_branch_use")}),
      ownFrameUse(o, "cactusjuice", paintSteps("anm_ancienttotem_bowl", "use_oldlighter1")),
  };
  // Wraps a hook so that it runs only when the other event is done, tested at the moment of the
  // call. The name is kept as a bare pointer and the hook outlives this function, so pass string
  // literals only.
  const auto gone = [](const char* other, Hook then) -> Hook {
    return [other, then](Context& ctx) {
      if (done(ctx, other)) then(ctx);
    };
  };
  // Runs once the second stone is in. use_stoneheartbrain is only marked done, without a call to
  // its handler, unlike the events in alsoTake().
  const Hook daggerShown = [](Context& ctx) {
    calls::cmn::setEventDone(ctx, "use_stoneheartbrain");
    playFree(ctx, "anm_stonearch_stonearch", "func_dagger1");
    calls::cmn::showDlgBbt(ctx, "stonearch_guardian_voc");
    calls::cmn::playAudio(ctx, chan::voc, level3::voc("aud_3lvl_guardian_1_voc"));
  };
  // The hooks are added by event name after the list is built, and by reference, so that the rows
  // themselves change. An event renamed above but not here would lose its hook without any error.
  for (auto& u : d.uses) {
    if (u.event == "use_stoneheart") u.last = gone("use_stonebrain", daggerShown);
    if (u.event == "use_stonebrain") u.last = gone("use_stoneheart", daggerShown);
    // The use plays func_use_berries; this goes on with func_use_berries_anm, the sequence that
    // the event's end also names.
    if (u.event == "use_berries")
      u.last = [](Context& ctx) { playFree(ctx, "anm_thicket_jeroba", "func_use_berries_anm"); };
    for (const char* e : kWellTrio)
      if (u.event == e)
        u.last = [others = othersOf(kWellTrio, e)](Context& ctx) {
          if (!holds(ctx, ifDone(others))) return;
          calls::cmn::miniGameShow(ctx);
          ctx.pf.mobile.request("drag_mode", {false});
        };
  }
  // Both symbols share one sound, in place of whatever the row was built with.
  for (const char* sym : {"use_mayasymbol1", "use_mayasymbol2"})
    for (auto& u : d.uses)
      if (u.event == sym) u.sound = sfx("aud_use_mayasymbol");

  // The sequence played for the skeleton is the one whose last frame clicks() sets; the tent's
  // animation is deleted there instead.
  d.clicks = {
      {.event = "clk_unclasphands",
       .sound = sfx("aud_clk_unclasphands"),
       .animation = {play("anm_oldwell_skeleton", "func_skeleton_move")}},
      {.event = "clk_moveasidetent",
       .sound = sfx("aud_clk_moveasidetent"),
       .animation = {play("anm_waggon_tent", "func_cloth1")}},
  };

  // Touches tie a place that waits for an item to the animation that answers there. One place,
  // obj_waggon_use_mayasymbol, stands for both symbols. The vulture, the plants and the thicket's
  // jeroba name two sequences each; the other rows name none.
  d.touches = {
      touchAt(sfx, "touch_stonearch", "aud_xx_zz_stonearch", "obj_stonearch_use_stoneheart",
              "anm_stonearch_stonearch"),
      touch(sfx, "oldwell", "stone", "obj_oldwell_use_chisel", "anm_oldwell_stone"),
      touch(sfx, "oldwell", "chains", "obj_oldwell_use_poisonousjuice",
            "anm_oldwell_mechanism_chains"),
      touch(sfx, "waggon", "vulture", "obj_waggon_use_jeroba", "anm_waggon_vulture",
            "func_vulture_angry", "func_vulture_anm"),
      touch(sfx, "waggon", "case", "obj_waggon_use_mayasymbol", "anm_waggon_case"),
      touch(sfx, "ancienttotem", "totem", "obj_ancienttotem_use_totempart",
            "anm_ancienttotem_totem"),
      touch(sfx, "ancienttotem", "branch", "obj_ancienttotem_use_longbranch",
            "anm_ancienttotem_branch"),
      touch(sfx, "thicket", "plants", "obj_thicket_use_machete", "anm_thicket_plants",
            "func_miniho_xx", "func_miniho_anim"),
      touch(sfx, "thicket", "flower", "obj_thicket_use_ancientbowl", "anm_thicket_flower_poison"),
      touch(sfx, "thicket", "jeroba", "obj_thicket_use_berries", "anm_thicket_jeroba",
            "func_jerboa_xx", "func_jerboa_anm"),
  };
  return d;
}

}  // namespace qv::level3::desert
