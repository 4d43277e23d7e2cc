// The guards' room as data: the hint records and handler parts of its events, the zone ends that
// the replay and the live handlers share, and the regular handler rows.
#include <string>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_guardsroom.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_guardsroom/monitors.h"
#include "levels/level1/rm_guardsroom/rm_guardsroom.h"
#include "levels/level1/rm_guardsroom/vendingmachine.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"

namespace qv::level1::guardsroom {

namespace {

using namespace kit;

constexpr const char* kLayer = "obj_monitors_layer1";
// The layer's two places: the screens in view, and the printer.
constexpr double kScreensY = 144;
constexpr double kPrinterY = -155;

std::string numbered(const char* stem, int n, const char* rest = "") {
  return stem + std::to_string(n) + rest;
}

std::vector<EventDecl> takes() {
  return {
      take("get_matches", "spr_tablesoccer_matches", kSoccer, kSoccerGate,
           {invAdd("inv_matches", "spr_tablesoccer_matches")},
           {del("gfx_tablesoccer_matches"), del("spr_tablesoccer_matches_sh"),
            del("spr_guardsroom_tablesoccer_matches")}),
      take("get_disk", "spr_tablesoccer_disk", kSoccer, kSoccerGate,
           {invAdd("inv_disk", "spr_tablesoccer_disk")},
           {del("gfx_tablesoccer_disk"), del("spr_guardsroom_tablesoccer_disk")}),
      take("get_notebook", "spr_tablesoccer_notebook", kSoccer, kSoccerGate,
           {invAdd("inv_notebook", "spr_tablesoccer_notebook")},
           {del("gfx_tablesoccer_notebook"), del("spr_guardsroom_tablesoccer_notepad")}),
      take("get_seeds", "spr_vendingmachine_seeds", kVending, kVendingGate,
           {invAdd("inv_seeds", "spr_vendingmachine_seeds"), mapTasksDown(kRoom)},
           {del("gfx_vendingmachine_seeds"), del("spr_guardsroom_vendingmachine_seeds")}),
      // The part pictures first, then the marker, which counts the parts by their flags.
      take("get_handfinger1", "spr_vendingmachine_thumb", kVending, kVendingGate,
           {invAddMulti("handfinger", 2, "spr_vendingmachine_thumb"),
            when(ifDone({"get_handfinger1", "get_handfinger2"}), starLight("inv_brokenarm"))},
           {del("gfx_vendingmachine_thumb"), del("spr_vendingmachine_thumb_sh"),
            del("spr_vendingmachine_thumb_bl"), del("spr_guardsroom_vendingmachine_finger")}),
      take("get_hook", "spr_vendingmachine_hook", kVending, kVendingGate,
           {invAdd("inv_hook", "spr_vendingmachine_hook"), starLight("inv_stick"),
            mapTasksDown(kRoom)},
           {del("gfx_vendingmachine_hook"), del("spr_guardsroom_vendingmachine_hook")}),
      take("get_eyeofhorus", "spr_monitors_eyeofhorus", kMonitors, kMonitorsGate,
           {invAdd("inv_eyeofhorus", "spr_monitors_eyeofhorus")},
           {del("gfx_monitors_eyeofhorus"), del("spr_monitors_eyeofhorus_sh"),
            del("spr_guardsroom_monitors_amulet")}),
      take("get_clues2", "spr_monitors_clues2", kMonitors, kMonitorsGate,
           {invAddMulti("clues", 3, "spr_monitors_clues2"),
            when(ifDone({"get_clues1", "get_clues2", "get_clues3"}), starLight("inv_folder"))},
           {del("gfx_monitors_clues2"), del("spr_monitors_clues2_sh"),
            del("spr_guardsroom_monitors_clues2"), input("obj_monitors_screen2"),
            set(kLayer, {{prop::y, kScreensY}})}),
  };
}

// The monitors as the playback of the three recordings leaves them.
std::vector<Op> afterPlayback() {
  std::vector<Op> ops = {del("anm_monitors_lamp"),
                         del("txt_monitors_screen_nodisk"),
                         del("spr_guardsroom_monitors_monitor1"),
                         del("spr_guardsroom_monitors_monitor2"),
                         showWithInput("obj_monitors_screen"),
                         frameEnd("anm_monitors_disk"),
                         show("obj_monitors_screen_record1"),
                         input("obj_monitors_screen_dialogscr"),
                         frameEnd("anm_monitors_dialogscreen"),
                         show("anm_monitors_dialogscreen_copying"),
                         show("spr_guardsroom_monitors_monitor3")};
  for (int n = 1; n <= kCameras; ++n) {
    ops.push_back(frameEnd(numbered("anm_monitors_video", n)));
    ops.push_back(show(numbered("obj_monitors_screen_record", n)));
  }
  return ops;
}

// The monitors as the printer leaves them: the printout ready to take, the cameras named.
std::vector<Op> afterPrinting() {
  std::vector<Op> ops = {del("obj_monitors_screen_dialogscr"),
                         del("obj_monitors_screen1"),
                         del("spr_guardsroom_monitors_monitor3"),
                         del("anm_guardsroom_monitors_noise"),
                         attach("obj_monitors_clues2", "anm_monitors_printer"),
                         attach("obj_monitors_clues2_sh", "anm_monitors_printer")};
  ops.push_back(bespoke([](Context& ctx) {
    const std::string caption = ctx.pf.strings.get("str_monitors_camera");
    for (int n = 1; n <= kCameras; ++n) {
      const std::string text = numbered("txt_monitors_camera", n, "_text");
      if (ctx.pf.scene.exists(text))
        ctx.pf.scene.set(text, rt::Table{{prop::text, caption + " " + std::to_string(n)}});
    }
  }));
  for (Op op : {input("anm_monitors_printer"), frameEnd("anm_monitors_printer"),
                set(kLayer, {{prop::y, kPrinterY}}), show("obj_monitors_screen2"),
                set("gfx_monitors_clues2", {{prop::active, true}}),
                show("spr_guardsroom_monitors_monitor4"), show("spr_guardsroom_monitors_clues2"),
                show("anm_guardsroom_monitors_cameras")})
    ops.push_back(std::move(op));
  return ops;
}

std::vector<EventDecl> usesAndClicks() {
  return {
      use("use_soccerfigurine", "inv_soccerfigurine", "obj_tablesoccer_use_soccerfigurine", kSoccer,
          kSoccerGate, {invRemove("inv_soccerfigurine")},
          {del("obj_tablesoccer_use_soccerfigurine")},
          {del("spr_guardsroom_tablesoccer_lever_1"),
           frameEnd("anm_tablesoccer_handle", "func_figurine_use"),
           showWithInput("obj_tablesoccer_clk_pullhandle"),
           show("spr_guardsroom_tablesoccer_lever_2")}),
      use("use_dollar", "inv_dollar", "obj_vendingmachine_use_dollar", kVending, kVendingGate,
          {invRemove("inv_dollar")}, {del("obj_vendingmachine_use_dollar")},
          {input("obj_vendingmachine_minigame"), show("spr_guardsroom_vendingmachine_seeds"),
           show("spr_guardsroom_vendingmachine_hook"),
           frameEnd("anm_vendingmachine_panel", "func_dollar_use"),
           show("spr_guardsroom_vendingmachine_glow")}),
      use("use_disk", "inv_disk", "obj_monitors_use_disk", kMonitors, kMonitorsGate,
          {invRemove("inv_disk")}, {del("obj_monitors_use_disk")}, afterPlayback()),
      click("clk_pullhandle", "obj_tablesoccer_clk_pullhandle", kSoccer, kSoccerGate,
            {del("obj_tablesoccer_clk_pullhandle")},
            {input("anm_tablesoccer_handle"), frameEnd("anm_tablesoccer_handle", "func_goal"),
             show("spr_guardsroom_tablesoccer_box"), show("spr_guardsroom_tablesoccer_disk"),
             show("spr_guardsroom_tablesoccer_notepad")}),
      click("clk_printscreen", "obj_monitors_clk_printscreen", kMonitors, kMonitorsGate,
            {del("obj_monitors_clk_printscreen")}, afterPrinting()),
  };
}

// The first entry's beat; its part in the subway takes Zediza away from there.
EventDecl opening() {
  EventDecl e = plain(
      "opn_guardsroom",
      {mapOpen(kRoom), globalTask(7), miniature("rm_subway", 4), miniature(kRoom, 2)}, kInstant);
  e.parts.push_back(PartDecl{.kind = PartKind::Preloc,
                             .place = "rm_subway",
                             .ops = {del("obj_subway_zediza_bbt_1"), hide("obj_subway_zediza")}});
  return e;
}

// The picture flies off at the angle it is drawn at, its parents' turns included.
Hook keepDrawnAngle(const char* object) {
  return [object](Context& ctx) {
    auto& s = ctx.pf.scene;
    if (s.exists(object)) s.set(object, rt::Table{{prop::angle, s.angleIn(object, "")}});
  };
}

// The three recordings after the disk, each with its sound and blinking red dot, then the copy
// dialog; the use's end follows the dialog's fade.
std::vector<Step> playback() {
  std::vector<Step> steps = {
      play("anm_monitors_disk"),
      alongside(
          track("obj_monitors_screen", prop::opacity, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}})),
      alongside(fade("txt_monitors_screen_nodisk", 1, 0, 0.3)),
      track("obj_monitors_screen_record1", prop::opacity,
            {{0, 0, {0}}, {0.6, 0, {0}}, {0.9, 0, {1}}}),
  };
  for (int n = 1; n <= kCameras; ++n) {
    if (n > 1) steps.push_back(fade(numbered("obj_monitors_screen_record", n), 0, 1, 0.3));
    steps.push_back(
        run([n](Context& ctx) { level1::playSfx(ctx, numbered("aud_zz_monitors_", n)); }));
    steps.push_back(alongside(
        track(numbered("spr_monitors_screen_reddot", n), prop::opacity,
              {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {1}}, {0.9, 0, {0}}, {1.2, 0, {1}}})));
    steps.push_back(play(numbered("anm_monitors_video", n)));
  }
  steps.push_back(play("anm_monitors_dialogscreen"));
  steps.push_back(run([](Context& ctx) { calls::cmn::showBbt(ctx, "monitors_after_video"); }));
  steps.push_back(fade("anm_monitors_dialogscreen_copying", 0, 1, 0.3));
  return steps;
}

}  // namespace

kit::RoomDecl declaration() {
  RoomDecl d{.room = kRoom};
  d.events = {vendingWin(), monitorsWin()};
  for (auto& e : takes()) d.events.push_back(std::move(e));
  for (auto& e : usesAndClicks()) d.events.push_back(std::move(e));
  d.events.push_back(opening());

  d.zoneEnds = {
      {.zone = kSoccer, .gate = kSoccerGate, .events = {"get_disk", "get_notebook"}},
      // The thumb takes no part: the story has it taken long before the machine pays out.
      {.zone = kVending, .gate = kVendingGate, .events = {"get_seeds", "get_hook"}},
      // The eye of Horus counts: the alley's casket needs it, so it is never shut in.
      {.zone = kMonitors, .gate = kMonitorsGate, .events = {kMonitorsWin, "get_eyeofhorus"}},
  };

  d.takes = {
      {.event = "get_matches"},
      // The notebook lies in the goal box with the disk: it goes along, with no second sound.
      {.event = "get_disk",
       .after =
           [](Context& ctx) {
             if (calls::cmn::isEventDone(ctx, "get_notebook")) return;
             calls::cmn::setEventDone(ctx, "get_notebook");
             calls::cmn::callEventHandler(ctx, "get_notebook");
           }},
      {.event = "get_notebook"},
      {.event = "get_seeds", .before = keepDrawnAngle("spr_vendingmachine_seeds")},
      {.event = "get_handfinger1", .handler = "get_thumb"},
      {.event = "get_hook", .before = keepDrawnAngle("spr_vendingmachine_hook")},
      {.event = "get_eyeofhorus"},
      {.event = "get_clues2",
       .after =
           [](Context& ctx) {
             calls::cmn::lockInput(ctx, true);
             chain(ctx, {track(kLayer, prop::y, {{0, 0, {kPrinterY}}, {0.5, 0, {kScreensY}}})},
                   [c = &ctx] {
                     calls::cmn::lockInput(*c, false);
                     calls::cmn::showBbt(*c, "monitors_cameras");
                   });
           }},
  };

  d.uses = {
      {.event = "use_soccerfigurine",
       .item = "inv_soccerfigurine",
       .targets = {gate(kSoccerGate, kSoccer, true), place("obj_tablesoccer_use_soccerfigurine")},
       // The matches lie in the handle's way: they are taken first, sound and flight included.
       .animation = {run([](Context& ctx) {
                       if (!calls::cmn::isEventDone(ctx, "get_matches"))
                         calls::rm_guardsroom::takeMatches(ctx);
                     }),
                     play("anm_tablesoccer_handle", "func_figurine_use")}},
      {.event = "use_dollar",
       .item = "inv_dollar",
       .targets = {gate(kVendingGate, kVending), place("obj_vendingmachine_use_dollar")},
       .animation = {play("anm_vendingmachine_panel", "func_dollar_use")},
       .last = [](Context& ctx) { calls::cmn::showBbt(ctx, "vendingmachine_after_use_dollar"); }},
      // Input stays locked from the drop until the copy dialog is on the screen.
      {.event = "use_disk",
       .item = "inv_disk",
       .targets = {gate(kMonitorsGate, kMonitors), place("obj_monitors_use_disk")},
       .animation = playback()},
  };

  d.clicks = {
      {.event = "clk_pullhandle",
       .sound = sfx("aud_clk_pullhandle"),
       .animation = {play("anm_tablesoccer_handle", "func_goal")}},
      {.event = "clk_printscreen",
       .sound = sfx("aud_zz_monitors_4"),
       .animation = {track(kLayer, prop::y, {{0, 0, {kScreensY}}, {0.5, 0, {kPrinterY}}}),
                     alongside(fade("obj_monitors_screen1", 1, 0, 0.3)),
                     play("anm_monitors_printer")}},
  };

  // Each names the use place whose item the touched thing still needs. The drive's is the
  // module's own: its screen text blinks while the lamp plays.
  d.touches = {
      touchAt(sfx, "touch_vendingmachine", "aud_xx_zz_vendingmachine",
              "obj_vendingmachine_use_dollar", "anm_vendingmachine_panel"),
      touch(sfx, "tablesoccer", "handle", "obj_tablesoccer_use_soccerfigurine",
            "anm_tablesoccer_handle"),
  };
  return d;
}

}  // namespace qv::level1::guardsroom
