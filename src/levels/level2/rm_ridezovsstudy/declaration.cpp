// The study as data: the hint records and handler parts of its takes and uses, the zones that
// close with their second box take, the calendar's and the table box's pairs, the statue's light
// by the tree's win, the two openings and the regular handler rows. The Zediza5 drops and
// Ridezov's two items have live handlers of the room module's own.
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"
#include "shared/calls/cmn.h"

namespace qv::level2::ridezovsstudy {

namespace {

using namespace kit;

constexpr const char* kCanvas = "zz_canvas";
constexpr const char* kCanvasGate = "gzz_ridezovsstudy_canvas";

constexpr Zone kZCanvas{
    .stem = "canvas", .zone = kCanvas, .gate = kCanvasGate, .room = "ridezovsstudy"};
constexpr Zone kZTable{
    .stem = "ridezovstable", .zone = kTable, .gate = kTableGate, .room = "ridezovsstudy"};
constexpr Zone kZTree{.stem = "tree", .zone = kTree, .gate = kTreeGate, .room = "ridezovsstudy"};
constexpr Zone kZStatue{
    .stem = "statue", .zone = kStatue, .gate = kStatueGate, .room = "ridezovsstudy"};
// Things lying in the study itself.
constexpr Zone kZStudy{.stem = "ridezovsstudy"};

std::vector<EventDecl> takes() {
  const Zone& c = kZCanvas;
  const Zone& t = kZTable;
  const Zone& s = kZStatue;
  const Zone& r = kZTree;
  std::vector<EventDecl> out = {
      take(r, "littleball",
           {.inv = {starLight("inv_pendulum")},
            .clears = true,
            .end = {del(r.roomPicture("ball"))}}),
      take(s, "coloredlamp1",
           {.item = "inv_coloredlamp",
            .into = Into::Parts,
            .parts = 3,
            .end = {del(s.group("coloredlamp1")), del(s.roomPicture("coloredlamp1"))}}),
      take(c, "signet", {.clears = true, .end = {del(c.roomPicture("signet"))}}),
      take(c, "importantdate",
           {.picture = "obj_canvas_importantdate", .end = {del(c.group("importantdate"))}}),
      take(c, "strangetorch",
           {.inv = {mapTasksDown(kRoom), starLight("inv_tabletphoto")},
            .clears = true,
            .end = {del(c.roomPicture("strangetorch"))}}),
      take(c, "celticsign", {.clears = true, .end = {del(c.roomPicture("celticsign"))}}),
      take(t, "unicornhorn", {.clears = true}),
      take(t, "pendulum",
           {.into = Into::CloseUp,
            .clears = true,
            .end = {del(t.picture("pendulum_reflection")),
                    del("spr_ridezovsstudy_ridezovstable_pendulum")}}),
      take(t, "coloredlamp2",
           {.item = "inv_coloredlamp", .into = Into::Parts, .parts = 3, .clears = true}),
      take(t, "developer", {.inv = {mapTasksDown(kRoom)}, .clears = true}),
      take(t, "coloredglass", {.clears = true}),
  };
  // Ridezov's two items: each one's live handler raises its parts one by one.
  auto reward = [](const char* item, Pick p, const char* partner) {
    p.end = {when(ifDone({partner}), del(kRidezov2Dialog))};
    EventDecl e = take(kZStudy, item, std::move(p));
    e.parts.insert(e.parts.begin() + 1,
                   PartDecl{.kind = PartKind::Mid, .ops = {del(kZStudy.group(item))}});
    for (auto& part : e.parts) part.joined = true;
    return e;
  };
  out.push_back(
      reward("tabletphoto", {.into = Into::CloseUp, .inv = {globalTask(17)}}, "get_mosaicpart2"));
  out.push_back(reward("mosaicpart2", {}, "get_tabletphoto"));
  return out;
}

constexpr const char* kLeftHand = "anm_statue_lefthand";
constexpr const char* kNoLight = "obj_statue_no_light_bbt";

// The statue after one of its two uses: its eyes open once the other is placed and the tree
// is lit; with the other placed alone, the dark statue answers clicks.
std::vector<Op> statueLight(const std::string& other) {
  const Cond eyes = ifDone({other, kTreeWin});
  return {when(eyes, del(kNoLight)),
          when(eyes, input(kLeftHand)),
          when(eyes, frameEnd(kLeftHand, "func_eyes_open")),
          when(eyes, set("spr_statue_lefthand_ray1", {{prop::scaleX, 1}, {prop::scaleY, 1}})),
          when(eyes, show("anm_ridezovsstudy_statue_ray")),
          when(eyes, show("spr_ridezovsstudy_statue_eyes")),
          when(Cond{.done = {other}, .notDone = {kTreeWin}}, input(kNoLight))};
}

std::vector<EventDecl> uses() {
  const Zone& c = kZCanvas;
  const Zone& t = kZTable;
  const Zone& s = kZStatue;
  const Zone& r = kZTree;
  std::vector<Op> lamps;
  for (int i = 1; i <= 3; ++i)
    lamps.push_back(show("spr_tree_treewithlamps_lamp_" + std::to_string(i)));
  lamps.push_back(input("anm_tree_treewithlamps"));
  for (int i : {1, 3, 5}) lamps.push_back(show("spr_ridezovsstudy_tree_lamp_" + std::to_string(i)));
  std::vector<Op> glass = {frameEnd("anm_statue_righthand", "func_glass_use"),
                           show(s.roomPicture("wineglass"))};
  for (auto& op : statueLight("use_antiquefan")) glass.push_back(op);
  std::vector<Op> fan = {show(s.roomPicture("fan"))};
  for (auto& op : statueLight("use_wineglass")) fan.push_back(op);
  fan.push_back(when(ifNotDone({"use_wineglass"}), frameEnd(kLeftHand, "func_fan_use")));

  std::vector<EventDecl> out = {
      use(r, "coloredlamp", {.end = std::move(lamps)}),
      use(s, "wineglass", {.end = std::move(glass)}),
      use(s, "antiquefan", {.end = std::move(fan)}),
      // The painting is left showing the photo the solvent laid bare, also in a replay.
      use(c, "solvent",
          {.end = {del("spr_ridezovsstudy_canvas_picture"), activate(c.group("importantdate")),
                   frameEnd("anm_canvas_paintwithdate", "func_photo")}}),
      use(c, "brush",
          {.end = {del("spr_ridezovsstudy_canvas_cover_closed"), input("anm_canvas_box"),
                   frameEnd("anm_canvas_box", "func_box_open"),
                   show("spr_ridezovsstudy_canvas_cover_open")}}),
      // The second of the two lets the calendar take input (the pair below).
      use(t, "calendarpart",
          {.end = {del("anm_ridezovstable_calendarpart_use"), show(kCalendarPart)}}),
      use(t, "infinitysign", {.end = {del("obj_ridezovstable_infinitysign")}}),
      use(t, "importantdate", {.end = {frameEnd("anm_ridezovstable_phone_use")}}),
      use(t, "celticsign", {.end = {del("obj_ridezovstable_celticsign")}}),
  };
  // The tablet leaves the inventory before its use place goes.
  EventDecl tablet = use(kZStudy, "ancienttablet2",
                         {.end = {showWithInput("obj_ridezovsstudy_use_deactivatedglobe")}});
  std::swap(tablet.parts[0], tablet.parts[1]);
  out.push_back(std::move(tablet));
  out.push_back(
      use(kZStudy, "deactivatedglobe",
          {.inv = {miniature(kRoom, 2)},
           .end = {del(kDialog), del("anm_ridezovsstudy_rick"), del("obj_ridezovsstudy_rick_bbt"),
                   show("anm_ridezovsstudy_zediza5_minigame_rick"),
                   input("obj_ridezovsstudy_items_zediza5"),
                   input("obj_ridezovsstudy_gates", false)}}));
  return out;
}

std::vector<EventDecl> openings() {
  EventDecl first =
      plain("opn_ridezovsstudy", {mapOpen(kRoom), globalTask(16), miniature("rm_galleryhall", 3)},
            kInstant);
  first.parts.push_back(
      PartDecl{.kind = PartKind::Preloc,
               .place = "rm_galleryhall",
               .ops = {del("anm_galleryhall_zediza"), del("obj_galleryhall_zediza_bbt")}});
  // Zediza's group takes input from her first entry on, as the entry's end leaves it; so does it
  // when a replay rebuilds her waiting for the tablet.
  return {first, plain("opn_ridezovsstudyaftermg",
                       {attach(kDialog, kRoom), del("vid_ridezovsstudy_dialog_zediza5_lipsync1"),
                        showWithInput(kDialog), show("anm_ridezovsstudy_dialog_zediza5_head"),
                        showWithInput("obj_ridezovsstudy_use_ancienttablet2")},
                       kInstant)};
}

UseRow studyUse(const Zone& z, const std::string& item, std::vector<Step> animation,
                std::string soundPath = "") {
  return UseRow{.event = "use_" + item,
                .item = "inv_" + item,
                // Every zone but the canvas opens with its own frame.
                .targets = {gate(std::string(z.gate), std::string(z.zone), z.zone != kCanvas),
                            place(z.usePlace(item))},
                .sound = std::move(soundPath),
                .animation = std::move(animation)};
}

// The statue's eyes open after the glass or the fan when the other is placed and the tree lit.
Step eyes(const char* other) {
  return branch(
      ifDone({other, kTreeWin}),
      {sound(sfx("aud_zz_statue_eyes_open")), play(kLeftHand, "func_eyes_open"),
       track("spr_statue_lefthand_ray1", prop::scale, {{0, 0, {0, 0}}, {0.3, 0, {1, 1}}})});
}

constexpr const char* kSign = "anm_ridezovstable_use_sign";

// A sign laid in the table box; the second opens it.
std::vector<Step> signSteps(const char* sequence, const char* other) {
  return {
      run([](Context& ctx) {
        if (ctx.pf.scene.exists(kSign)) ctx.pf.scene.setProp(kSign, prop::opacity, 1);
      }),
      play(kSign, sequence),
      branch(ifDone({other}), {sound(sfx("aud_zz_ridezovstable_open_cell")), run([](Context& ctx) {
                                 if (ctx.pf.scene.exists(kSign))
                                   ctx.pf.scene.setProp(kSign, prop::opacity, 0);
                               }),
                               play("anm_ridezovstable_tablebox", "func_tablebox_open")})};
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  append(d.events, takes());
  append(d.events, uses());
  append(d.events, openings());

  d.zoneEnds = {
      {.zone = kCanvas, .gate = kCanvasGate, .events = {"get_strangetorch", "get_celticsign"}},
      {.zone = kTable,
       .gate = kTableGate,
       .events = {"get_developer", "get_coloredglass"},
       .autoTake = {"get_coloredglass"}},
  };
  d.pairs = {
      {.first = "use_calendarpart",
       .second = "use_importantdate",
       .ops = {input("obj_ridezovstable_minigame")}},
      {.first = "use_infinitysign",
       .second = "use_celticsign",
       .ops = {del(kSign), input("anm_ridezovstable_tablebox"),
               frameEnd("anm_ridezovstable_tablebox", "func_tablebox_open"),
               show("spr_ridezovsstudy_ridezovstable_box_open")}},
  };
  // Lays the sign's picture by until the other sign opens the box.
  for (auto& e : d.events)
    if (e.name == "use_infinitysign" || e.name == "use_celticsign") {
      const std::string other =
          e.name == "use_infinitysign" ? "use_celticsign" : "use_infinitysign";
      for (auto& p : e.parts)
        if (p.kind == PartKind::End) p.ops.push_back(when(ifNotDone({other}), hide(kSign)));
    }

  for (const char* e : {"get_littleball", "get_coloredlamp1", "get_signet", "get_importantdate",
                        "get_strangetorch", "get_celticsign", "get_unicornhorn", "get_pendulum",
                        "get_coloredlamp2", "get_coloredglass"})
    d.takes.push_back({.event = e});
  // The developer hands the one take sound to the glass's take while the glass still lies there.
  d.takes.push_back({.event = "get_developer",
                     .after =
                         [](Context& ctx) {
                           if (done(ctx, "get_coloredglass")) kit::playTakeSound(ctx);
                         },
                     .ownSound = true});

  const Zone& c = kZCanvas;
  const Zone& t = kZTable;
  const Zone& s = kZStatue;
  const Zone& r = kZTree;
  std::vector<Step> lampsIn;
  for (int i = 1; i <= 3; ++i)
    lampsIn.push_back(
        alongside(fade("spr_tree_treewithlamps_lamp_" + std::to_string(i), 0, 1, 0.3)));
  lampsIn.push_back(wait("tmr_tree_timer", 0.3));
  d.uses = {
      studyUse(r, "coloredlamp", std::move(lampsIn)),
      studyUse(s, "wineglass",
               {play("anm_statue_righthand", "func_glass_use"), eyes("use_antiquefan")}),
      studyUse(s, "antiquefan", {play(kLeftHand, "func_fan_use"), eyes("use_wineglass")}),
      studyUse(c, "solvent",
               {play("anm_canvas_paintwithdate"), play("anm_canvas_paintwithdate", "func_photo")}),
      studyUse(c, "brush", {play("anm_canvas_box", "func_box_open")}),
      studyUse(t, "calendarpart", {play("anm_ridezovstable_calendarpart_use")}),
      studyUse(t, "infinitysign", signSteps("func_infinity_use", "use_celticsign"),
               sfx("aud_use_tablesign")),
      studyUse(t, "importantdate", {play("anm_ridezovstable_phone_use")}),
      studyUse(t, "celticsign", signSteps("func_kelt_use", "use_infinitysign"),
               sfx("aud_use_tablesign")),
  };
  d.uses[0].needs = MultiPart{.stem = "coloredlamp", .count = 3};
  // The second item on the calendar hands the lock to the calendar's win.
  for (auto& u : d.uses)
    if (u.event == "use_calendarpart" || u.event == "use_importantdate") {
      u.handOnLock = true;
    }

  // The touches on scenery that still waits for an item; the statue's hands have their own.
  d.touches = {
      touch(sfx, "canvas", "box", "obj_canvas_use_brush", "anm_canvas_box"),
      touch(sfx, "ridezovstable", "calendar", "obj_ridezovstable_use_calendarpart",
            "anm_ridezovstable_calendar"),
      touch(sfx, "ridezovstable", "tablebox", "obj_ridezovstable_use_infinitysign",
            "anm_ridezovstable_tablebox"),
      touch(sfx, "tree", "treewithlamps", "obj_tree_use_coloredlamp", "anm_tree_treewithlamps",
            "func_xx_clk", "func_ckl"),
  };
  return d;
}

}  // namespace qv::level2::ridezovsstudy
