// The desert as data: the hint records and handler parts of its takes, uses and clicks, the ends
// of its zones, the pairs and the trio whose last step changes a zone, the lighter leaving the bar
// at the last of its three uses, the chapter's start, the first click and the barrier's beat, and
// the regular handler rows.
#include "levels/level3/calls/rm_catacombs.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_desert/rm_desert.h"
#include "shared/calls/cmn.h"

namespace qv::level3::desert {

namespace {

using kit::done;
using level3::sfx;

using namespace kit;

struct Zone {
  const char* stem;
  const char* zone;
  const char* gate;
};
constexpr Zone kZArch{"stonearch", kStoneArch, kStoneArchGate};
constexpr Zone kZThicket{"thicket", kThicket, kThicketGate};
constexpr Zone kZWell{"oldwell", kOldWell, kOldWellGate};
constexpr Zone kZWaggon{"waggon", kWaggon, kWaggonGate};
constexpr Zone kZTotem{"ancienttotem", kTotem, kTotemGate};

std::string in(const Zone& z, const std::string& kind, const std::string& thing) {
  return kind + "_" + z.stem + "_" + thing;
}
// The room view's small twin of a zone's contents.
std::string twin(const Zone& z, const std::string& thing) {
  return "spr_desert_" + std::string(z.stem) + "_" + thing;
}
std::string usePlace(const Zone& z, const std::string& event) {
  return in(z, "obj", event);
}
// A glint is revealed by making it active and visible.
Op glint(std::string object) {
  return set(std::move(object), {{prop::active, true}, {prop::visible, true}});
}
// An animation set to a sequence's first frame, left as it plays.
Op atStart(std::string object, std::string sequence) {
  return set(std::move(object), {{prop::sequence, sequence}, {prop::frame, 0}});
}

// A take whose item flies from `from` (the hint's object too); `inv` follows the item's add.
EventDecl takeOf(const Zone& z, const std::string& item, const std::string& from,
                 std::vector<Op> end, std::vector<Op> inv = {}, bool closeUp = false) {
  inv.insert(inv.begin(),
             closeUp ? invAddComplex("inv_" + item, from) : invAdd("inv_" + item, from));
  return take("get_" + item, from, z.zone, z.gate, std::move(inv), std::move(end));
}

std::vector<EventDecl> takes() {
  const Zone& a = kZArch;
  const Zone& t = kZThicket;
  const Zone& w = kZWell;
  const Zone& g = kZWaggon;
  const Zone& o = kZTotem;
  auto pic = [](const Zone& z, const std::string& item) { return in(z, "spr", item); };
  auto gfx = [](const Zone& z, const std::string& item) { return in(z, "gfx", item); };
  auto sh = [](const Zone& z, const std::string& item) { return del(in(z, "spr", item + "_sh")); };
  const Op bladeLit = starLight("inv_bluntblade");
  std::vector<std::string> bells;
  for (int n = 1; n <= 4; ++n) bells.push_back("get_jinglebell" + std::to_string(n));
  return {
      takeOf(a, "totempart", pic(a, "totempart"), {sh(a, "totempart"), del(gfx(a, "totempart"))}),
      takeOf(t, "ancientscroll", pic(t, "ancientscroll"),
             {del(gfx(t, "ancientscroll")), sh(t, "ancientscroll"),
              del(pic(t, "ancientscroll_sh_over")), del(twin(t, "ancientscroll"))}),
      takeOf(t, "bluntblade", pic(t, "bluntblade"),
             {del(gfx(t, "bluntblade")), sh(t, "bluntblade"), del(twin(t, "machete")),
              del(twin(t, "machete_sh"))},
             {}, true),
      takeOf(t, "longbranch", pic(t, "longbranch"),
             {del(gfx(t, "longbranch")), sh(t, "longbranch"), del(twin(t, "longbranch")),
              del(twin(t, "longbranch_sh"))}),
      takeOf(t, "poisonousjuice", in(t, "obj", "poisonousjuice"), {del(gfx(t, "poisonousjuice"))}),
      takeOf(t, "jeroba", in(t, "obj", "jeroba"),
             {del(gfx(t, "jeroba")), del(twin(t, "berries")), del(twin(t, "jeroba")),
              del(twin(t, "hole_shadow"))}),
      take("get_jinglebell1", pic(t, "jinglebell1"), t.zone, t.gate,
           {invAddMulti("jinglebell", 4, pic(t, "jinglebell1")),
            when(ifDone(bells), starLight("inv_unusualstaff"))},
           {del(gfx(t, "jinglebell1")), sh(t, "jinglebell1"), del(twin(t, "jinglebell1"))}),
      takeOf(t, "cactusjuice", in(t, "obj", "exhaustpipe"), {del(gfx(t, "cactusjuice"))}),
      takeOf(w, "stonebrain", pic(w, "stonebrain"),
             {del(gfx(w, "stonebrain")), del(twin(w, "stonebrain"))}),
      takeOf(w, "ancientbowl", pic(w, "ancientbowl"),
             {del(gfx(w, "ancientbowl")), sh(w, "ancientbowl"), del(twin(w, "bowl"))}),
      takeOf(w, "sharpeningstone", in(w, "obj", "sharpeningstone"),
             {del(gfx(w, "sharpeningstone"))}, {bladeLit}),
      takeOf(w, "unusualstaff", pic(w, "unusualstaff"),
             {del(gfx(w, "unusualstaff")), del(twin(w, "unusualstaff"))}, {}, true),
      takeOf(g, "oldlighter", pic(g, "oldlighter"),
             {del(gfx(g, "oldlighter")), sh(g, "oldlighter"), del(twin(g, "oldlighter"))}),
      takeOf(g, "stoneheart", pic(g, "stoneheart"),
             {del(gfx(g, "stoneheart")), sh(g, "stoneheart")}),
      takeOf(g, "exhaustpipe", pic(g, "exhaustpipe"),
             {del(gfx(g, "exhaustpipe")), del(twin(g, "exhaustpipe"))}),
      takeOf(g, "chisel", pic(g, "chisel"),
             {del(gfx(g, "chisel")), sh(g, "chisel"), del(twin(g, "chisel"))}),
      // The cloth lies over the chisel: its room picture is the chisel's.
      takeOf(g, "clothpiece", pic(g, "clothpiece"),
             {del(gfx(g, "clothpiece")), sh(g, "clothpiece"), del(twin(g, "chisel"))}, {bladeLit}),
      takeOf(o, "berries", in(o, "obj", "berries"),
             {del(gfx(o, "berries")), sh(o, "berries"), del(twin(o, "berries")),
              del(twin(o, "berries_sh"))}),
      takeOf(o, "mechanismpart", pic(o, "mechanismpart"), {del(gfx(o, "mechanismpart"))}),
      takeOf(o, "mayasymbol1", pic(o, "mayasymbol1"),
             {del(gfx(o, "mayasymbol1")), del(twin(o, "mayasymbol1"))}),
      takeOf(o, "cordreel", pic(o, "cordreel"), {del(gfx(o, "cordreel")), del(twin(o, "cordreel"))},
             {bladeLit}),
      // The totem's gate goes with the paint (the zone end below).
      takeOf(o, "magicpaint", in(o, "obj", "magicpaint"),
             {del(gfx(o, "magicpaint")), del(twin(o, "bowl_paint"))}, {mapTasksDown(kRoom)}),
  };
}

// ---- the shared ends of the pairs and the trio ----

std::vector<Op> dagger() {
  return {input("anm_stonearch_stonearch"), atStart("anm_stonearch_stonearch", "func_dagger1"),
          show("spr_desert_stonearch_dagger")};
}
std::vector<Op> wellSwitch() {
  return {hide("obj_oldwell_outside"), showWithInput("obj_oldwell_minigame")};
}
std::vector<Op> openCase() {
  return {input("anm_waggon_case"), frameEnd("anm_waggon_case", "func_case_op"),
          show(twin(kZWaggon, "case_open")), show(twin(kZWaggon, "exhaustpipe")),
          show(twin(kZWaggon, "oldlighter"))};
}
std::vector<Op> paint() {
  return {del("anm_ancienttotem_lighter"),
          del(twin(kZTotem, "bowl_juice")),
          frameEnd("anm_ancienttotem_bowl", "func_lighter_use"),
          input("obj_ancienttotem_magicpaint"),
          glint("gfx_ancienttotem_magicpaint"),
          show(twin(kZTotem, "bowl_paint"))};
}

void appendWhen(std::vector<Op>& to, const Cond& c, const std::vector<Op>& ops) {
  for (const auto& op : ops) to.push_back(when(c, op));
}

// The well's three uses: the last of them switches the outside view for the ring puzzle.
const char* const kWellTrio[] = {"use_poisonousjuice", "use_lvl3coloredglass", "use_mechanismpart"};
std::vector<std::string> othersOf(const char* const (&all)[3], const std::string& one) {
  std::vector<std::string> out;
  for (const char* e : all)
    if (one != e) out.emplace_back(e);
  return out;
}

EventDecl useOf(const Zone& z, const std::string& stem, std::vector<Op> end,
                std::vector<Op> beg = {}) {
  const std::string event = "use_" + stem;
  const std::string place = usePlace(z, event);
  beg.insert(beg.begin(), del(place));
  return use(event, "inv_" + stem, place, z.zone, z.gate, {invRemove("inv_" + stem)},
             std::move(beg), std::move(end));
}

std::vector<EventDecl> uses() {
  const Zone& a = kZArch;
  const Zone& t = kZThicket;
  const Zone& w = kZWell;
  const Zone& g = kZWaggon;
  const Zone& o = kZTotem;
  std::vector<Op> stoneheart = {frameEnd("anm_stonearch_use_stoneheart"),
                                show(twin(a, "stoneheart"))};
  appendWhen(stoneheart, ifDone({"use_stonebrain"}), dagger());
  std::vector<Op> stonebrain = {frameEnd("anm_stonearch_use_stonebrain"),
                                show(twin(a, "stonebrain"))};
  appendWhen(stonebrain, ifDone({"use_stoneheart"}), dagger());
  std::vector<Op> machete = {showWithInput("obj_thicket_miniho_interface")};
  for (int i = 1; i <= 5; ++i)
    machete.push_back(input("obj_thicket_miniho_item_" + std::to_string(i)));
  std::vector<Op> juice = {frameEnd("anm_oldwell_mechanism_chains", "func_poison_juice_use")};
  appendWhen(juice, ifDone(othersOf(kWellTrio, "use_poisonousjuice")), wellSwitch());
  std::vector<Op> glass = {frameEnd("anm_oldwell_mechanism_light")};
  appendWhen(glass, ifDone(othersOf(kWellTrio, "use_lvl3coloredglass")), wellSwitch());
  std::vector<Op> mechanism = {frameEnd("anm_oldwell_mechanism", "func_mechanism_part_use"),
                               show(twin(w, "mechanism"))};
  appendWhen(mechanism, ifDone(othersOf(kWellTrio, "use_mechanismpart")), wellSwitch());
  std::vector<Op> symbol1 = {frameEnd("anm_waggon_mayasymbol1")};
  appendWhen(symbol1, ifDone({"use_mayasymbol2"}), openCase());
  std::vector<Op> symbol2 = {frameEnd("anm_waggon_mayasymbol2")};
  appendWhen(symbol2, ifDone({"use_mayasymbol1"}), openCase());
  std::vector<Op> cactus = {del(twin(o, "bowl"))};
  appendWhen(cactus, ifDone({"use_oldlighter1"}), paint());
  appendWhen(cactus, ifNotDone({"use_oldlighter1"}),
             {frameEnd("anm_ancienttotem_bowl"), show(twin(o, "bowl_juice"))});
  std::vector<Op> lighter;
  appendWhen(lighter, ifDone({"use_cactusjuice"}), paint());
  appendWhen(lighter, ifNotDone({"use_cactusjuice"}), {frameEnd("anm_ancienttotem_lighter")});
  std::vector<Op> branch = {del(twin(o, "tree_1"))};
  for (int i = 1; i <= 3; ++i) branch.push_back(del(twin(o, "berry_" + std::to_string(i))));
  branch.push_back(input("anm_ancienttotem_branch"));
  branch.push_back(frameEnd("anm_ancienttotem_branch", "func_branch_use"));
  branch.push_back(show(twin(o, "tree_2")));
  for (int i = 1; i <= 3; ++i) branch.push_back(show(twin(o, "berry_" + std::to_string(i) + "_2")));

  // The lighter leaves the bar at the last of its three uses, in whichever room that is.
  EventDecl oldlighter =
      use("use_oldlighter1", "inv_oldlighter", usePlace(o, "use_oldlighter1"), o.zone, o.gate,
          {when(ifDone({"use_oldlighter2", "use_oldlighter3"}), invRemove("inv_oldlighter"))},
          {del(usePlace(o, "use_oldlighter1"))}, std::move(lighter));

  return {
      useOf(a, "stoneheart", std::move(stoneheart)),
      useOf(a, "stonebrain", std::move(stonebrain)),
      useOf(t, "machete", std::move(machete)),
      useOf(t, "ancientbowl",
            {frameEnd("anm_thicket_flower_poison", "func_use_bowl"),
             input("obj_thicket_poisonousjuice"), glint("gfx_thicket_poisonousjuice")}),
      useOf(t, "berries",
            {frameEnd("anm_thicket_jeroba", "func_use_berries_anm"), input("obj_thicket_jeroba"),
             glint("gfx_thicket_jeroba")}),
      useOf(t, "snakescales",
            {del("spr_thicket_snake"), del("anm_thicket_snake"), del(twin(t, "snake")),
             del("obj_thicket_snake"), input("obj_thicket_insidestone"),
             glint("gfx_thicket_ancientscroll"), glint("gfx_thicket_jinglebell1")}),
      useOf(t, "exhaustpipe",
            {frameEnd("anm_thicket_exhaustpipe"), input("obj_thicket_exhaustpipe"),
             glint("gfx_thicket_cactusjuice")}),
      useOf(w, "poisonousjuice", std::move(juice)),
      useOf(
          w, "chisel",
          {set("gfx_oldwell_sharpeningstone", {{prop::opacity, 1}, {prop::active, true}}),
           frameEnd("anm_oldwell_stone", "func_chisel_use"), input("obj_oldwell_sharpeningstone")}),
      useOf(w, "lvl3coloredglass", std::move(glass)),
      useOf(w, "mechanismpart", std::move(mechanism)),
      useOf(g, "jeroba",
            {del("anm_waggon_vulture"), del(twin(g, "bird")), input("obj_waggon_inside")}),
      useOf(g, "mayasymbol1", std::move(symbol1)),
      useOf(g, "mayasymbol2", std::move(symbol2)),
      std::move(oldlighter),
      useOf(o, "totempart",
            {del(twin(o, "mouth_2")), input("anm_ancienttotem_totem"),
             frameEnd("anm_ancienttotem_totem", "func_eye_use")},
            {del("obj_ancienttotem_use_totempart_eye")}),
      useOf(o, "longbranch", std::move(branch)),
      useOf(o, "cactusjuice", std::move(cactus)),
  };
}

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
  return {
      std::move(dagger),
      click(
          "clk_unclasphands", usePlace(kZWell, "clk_unclasphands"), kOldWell, kOldWellGate,
          {del(usePlace(kZWell, "clk_unclasphands"))},
          {input("anm_oldwell_skeleton"), frameEnd("anm_oldwell_skeleton", "func_skeleton_move")}),
      click("clk_moveasidetent", usePlace(kZWaggon, "clk_moveasidetent"), kWaggon, kWaggonGate,
            {del(usePlace(kZWaggon, "clk_moveasidetent"))},
            {del("anm_waggon_tent"), del(twin(kZWaggon, "tent_1")),
             del(twin(kZWaggon, "tent_1_sh")), input("spr_waggon_clothpiece"),
             input("spr_waggon_chisel"), input("obj_waggon_use_jeroba"),
             show(twin(kZWaggon, "tent_2")), show(twin(kZWaggon, "tent_2_sh"))}),
  };
}

// The five gates answer the pointer from the first click's end on, each opening its zone in the
// zone's own frame.
std::vector<Op> gatesAlive() {
  std::vector<Op> ops;
  for (const Zone* z : {&kZArch, &kZThicket, &kZWell, &kZWaggon, &kZTotem}) {
    const std::string key = std::string("'desert_") + z->stem + "'";
    ops.push_back(kit::bind(z->gate, "down", "cmn.GotoSubRoomMDown(" + key + ")"));
    ops.push_back(
        kit::bind(z->gate, "up", "cmn.GotoSubRoomMUp(" + key + ",'" + z->zone + "',false,true)"));
  }
  ops.push_back(input("obj_desert_ridezov"));
  return ops;
}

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

template <class T>
void append(std::vector<T>& to, std::vector<T> from) {
  for (auto& x : from) to.push_back(std::move(x));
}

// A second item taken with the same click: its flag set and its parts raised, without a sound
// of its own.
void alsoTake(Context& ctx, const char* event) {
  if (done(ctx, event)) return;
  calls::cmn::setEventDone(ctx, event);
  calls::cmn::callEventHandler(ctx, event);
}

// A video object played to its end.
Step playVideo(std::string video) {
  return [video](Context& ctx, std::function<void()> next) {
    if (!ctx.pf.scene.exists(video) ||
        !ctx.pf.video.play(video, rt::trigger("rm_desert.clip_end", next)))
      next();
  };
}

UseTarget zoneGate(const Zone& z) {
  return gate(z.gate, z.zone, true);
}

UseRow useRow(const Zone& z, const std::string& stem, std::vector<Step> animation,
              Cond condition = {}) {
  return UseRow{.event = "use_" + stem,
                .item = "inv_" + stem,
                .targets = {zoneGate(z), place(usePlace(z, "use_" + stem), std::move(condition))},
                .animation = std::move(animation)};
}

// The second of a pair (or the third of the trio) plays its own step after the use's animation.
Step whenOthers(std::vector<std::string> others, std::vector<Step> steps) {
  return branch(ifDone(std::move(others)), std::move(steps));
}

std::vector<Step> stoneSteps(const char* anim, const char* other) {
  return {play(anim), whenOthers({other}, {sound(sfx("aud_zz_stonearch_dagger")),
                                           play("anm_stonearch_stonearch", "func_light")})};
}

std::vector<Step> wellSteps(const char* anim, const char* sequence, const char* event) {
  return {play(anim, sequence),
          whenOthers(othersOf(kWellTrio, event),
                     {alongside(track("obj_oldwell_outside", prop::opacity,
                                      {{0, 0, {1}}, {0.3, 0, {1}}, {0.5, 0, {0}}})),
                      fade("obj_oldwell_minigame", 0, 1, 0.5)})};
}

std::vector<Step> caseSteps(const char* anim, const char* other) {
  return {play(anim), whenOthers({other}, {sound(sfx("aud_zz_waggon_open_case")),
                                           play("anm_waggon_case", "func_case_op")})};
}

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

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, clicks());
  append(d.events, story());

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

  for (const char* e :
       {"get_totempart", "get_bluntblade", "get_longbranch", "get_poisonousjuice", "get_jeroba",
        "get_jinglebell1", "get_cactusjuice", "get_ancientbowl", "get_sharpeningstone",
        "get_oldlighter", "get_stoneheart", "get_exhaustpipe", "get_chisel", "get_berries",
        "get_mayasymbol1", "get_cordreel"})
    d.takes.push_back({.event = e});
  // The scroll lies over the first bell: one click takes both.
  d.takes.push_back({.event = "get_ancientscroll",
                     .after = [](Context& ctx) { alsoTake(ctx, "get_jinglebell1"); }});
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
  const Cond afterMachete = ifDone({"use_machete"});
  const Cond afterJerboa = ifDone({"use_jeroba"});
  d.uses = {
      useRow(a, "stoneheart", stoneSteps("anm_stonearch_use_stoneheart", "use_stonebrain")),
      useRow(a, "stonebrain", stoneSteps("anm_stonearch_use_stonebrain", "use_stoneheart")),
      useRow(t, "machete", {fade("obj_thicket_miniho_interface", 0, 1, 0.3)}),
      useRow(t, "ancientbowl", {play("anm_thicket_flower_poison", "func_use_bowl")}, afterMachete),
      useRow(t, "berries", {play("anm_thicket_jeroba", "func_use_berries")}, afterMachete),
      useRow(t, "snakescales",
             {play("anm_thicket_snake"), run([](Context& ctx) {
                auto& s = ctx.pf.scene;
                if (s.exists("vid_thicket_snake"))
                  s.attach("vid_thicket_snake", "obj_thicket_snake");
                for (const char* o : {"anm_thicket_snake", "spr_thicket_snake"})
                  if (s.exists(o)) s.setProp(o, prop::opacity, 0);
              }),
              playVideo("vid_thicket_snake")},
             afterMachete),
      useRow(t, "exhaustpipe", {play("anm_thicket_exhaustpipe")}, afterMachete),
      useRow(
          w, "poisonousjuice",
          wellSteps("anm_oldwell_mechanism_chains", "func_poison_juice_use", "use_poisonousjuice")),
      useRow(w, "chisel", {play("anm_oldwell_stone", "func_chisel_use")}),
      useRow(w, "lvl3coloredglass",
             wellSteps("anm_oldwell_mechanism_light", "", "use_lvl3coloredglass")),
      useRow(w, "mechanismpart",
             wellSteps("anm_oldwell_mechanism", "func_mechanism_part_use", "use_mechanismpart")),
      useRow(g, "jeroba", {play("anm_waggon_vulture", "func_use_jerboa")},
             ifDone({"clk_moveasidetent"})),
      useRow(g, "mayasymbol1", caseSteps("anm_waggon_mayasymbol1", "use_mayasymbol2"), afterJerboa),
      useRow(g, "mayasymbol2", caseSteps("anm_waggon_mayasymbol2", "use_mayasymbol1"), afterJerboa),
      {.event = "use_oldlighter1",
       .item = "inv_oldlighter",
       .handler = "use_oldlighter",
       .targets = {zoneGate(o), place(usePlace(o, "use_oldlighter1"))},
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
      useRow(o, "totempart", {play("anm_ancienttotem_totem", "func_eye_use")}),
      useRow(o, "longbranch", {play("anm_ancienttotem_branch", "func_branch_use")}),
      useRow(o, "cactusjuice", paintSteps("anm_ancienttotem_bowl", "use_oldlighter1")),
  };
  const auto gone = [](const char* other, Hook then) -> Hook {
    return [other, then](Context& ctx) {
      if (done(ctx, other)) then(ctx);
    };
  };
  const Hook daggerShown = [](Context& ctx) {
    calls::cmn::setEventDone(ctx, "use_stoneheartbrain");
    playFree(ctx, "anm_stonearch_stonearch", "func_dagger1");
    calls::cmn::showDlgBbt(ctx, "stonearch_guardian_voc");
    calls::cmn::playAudio(ctx, chan::voc, level3::voc("aud_3lvl_guardian_1_voc"));
  };
  for (auto& u : d.uses) {
    if (u.event == "use_stoneheart") u.last = gone("use_stonebrain", daggerShown);
    if (u.event == "use_stonebrain") u.last = gone("use_stoneheart", daggerShown);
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
  for (const char* sym : {"use_mayasymbol1", "use_mayasymbol2"})
    for (auto& u : d.uses)
      if (u.event == sym) u.sound = sfx("aud_use_mayasymbol");

  d.clicks = {
      {.event = "clk_unclasphands",
       .sound = sfx("aud_clk_unclasphands"),
       .animation = {play("anm_oldwell_skeleton", "func_skeleton_move")}},
      {.event = "clk_moveasidetent",
       .sound = sfx("aud_clk_moveasidetent"),
       .animation = {play("anm_waggon_tent", "func_cloth1")}},
  };

  d.touches = {
      {"touch_stonearch", sfx("aud_xx_zz_stonearch"), "obj_stonearch_use_stoneheart",
       "anm_stonearch_stonearch", "", ""},
      {"touch_oldwell_stone", sfx("aud_xx_zz_oldwell_stone"), "obj_oldwell_use_chisel",
       "anm_oldwell_stone", "", ""},
      {"touch_oldwell_chains", sfx("aud_xx_zz_oldwell_chains"), "obj_oldwell_use_poisonousjuice",
       "anm_oldwell_mechanism_chains", "", ""},
      {"touch_waggon_vulture", sfx("aud_xx_zz_waggon_vulture"), "obj_waggon_use_jeroba",
       "anm_waggon_vulture", "func_vulture_angry", "func_vulture_anm"},
      {"touch_waggon_case", sfx("aud_xx_zz_waggon_case"), "obj_waggon_use_mayasymbol",
       "anm_waggon_case", "", ""},
      {"touch_ancienttotem_totem", sfx("aud_xx_zz_ancienttotem_totem"),
       "obj_ancienttotem_use_totempart", "anm_ancienttotem_totem", "", ""},
      {"touch_ancienttotem_branch", sfx("aud_xx_zz_ancienttotem_branch"),
       "obj_ancienttotem_use_longbranch", "anm_ancienttotem_branch", "", ""},
      {"touch_thicket_plants", sfx("aud_xx_zz_thicket_plants"), "obj_thicket_use_machete",
       "anm_thicket_plants", "func_miniho_xx", "func_miniho_anim"},
      {"touch_thicket_flower", sfx("aud_xx_zz_thicket_flower"), "obj_thicket_use_ancientbowl",
       "anm_thicket_flower_poison", "", ""},
      {"touch_thicket_jeroba", sfx("aud_xx_zz_thicket_jeroba"), "obj_thicket_use_berries",
       "anm_thicket_jeroba", "func_jerboa_xx", "func_jerboa_anm"},
  };
  return d;
}

}  // namespace qv::level3::desert
