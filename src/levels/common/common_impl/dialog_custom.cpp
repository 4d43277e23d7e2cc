// The custom game mode: the dialog "custom" that edits `custom_gamemode` of the saved record
// (nine switches and the hint and skip recharge times) and hands back to the game-mode dialog,
// and `DialogCustomUpdate`, which puts the two effect switches on the running chapter's scene:
// the glints of pickable items, the zone and minigame gates, and the hidden-object gates.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "levels/common/common_impl/common_impl.h"
#include "levels/common/common_impl/dialog_slider.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/common/lifecycle.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Keeps the custom mode's settings in the saved record and applies two of them to the scene.
// Clicks and slider moves write straight into `custom_gamemode` and redraw from it, so the record,
// not the widgets, holds the state. Closing leads back to the game-mode dialog with "custom" lit;
// the mode number itself is saved there, not here. The update is a separate path: it first
// collects the affected objects by the prefix of their names, then sets their resource according
// to the saved mode.
constexpr const char* kDialog = "custom";
const char* const kSwitches[] = {"item",     "fx",    "fx_ho",    "icon",    "tasks",
                                 "tutorial", "texts", "use_hint", "use_skip"};
struct TimeSlider {
  const char* name;
  const char* use;  // the switch that offers it
};
const TimeSlider kSliders[] = {{"hint_rechange", "use_hint"}, {"skip_time", "use_skip"}};
constexpr double kTrack = 216;
// A stored time runs from 15 to 90, that is kLeast to kLeast + kSpan, across the 216 units of the
// track.
constexpr double kLeast = 15, kSpan = 75;
constexpr double kKnobOpened = 15, kKnobClicked = 16;
constexpr double kGreyed = 0.5;
constexpr const char* kCheckClick = "aud_menu_options_click_obgects";
constexpr const char* kMenuClose = "aud_menu_other_elements";
constexpr const char* kGameClose = "aud_menu_clk";
constexpr const char* kSparkle = "assets/levels/common/fx/sparkle_effect";
constexpr const char* kHoEffect = "assets/levels/common/fx/ho_effect";
constexpr const char* kNoEffect = "assets/levels/common/fx/empty";

// Null when there is no saved state. Otherwise the table is made when absent, so even a read
// through field can add an empty `custom_gamemode` to the record.
rt::TablePtr customRecord(Context& ctx) {
  auto record = savedState(ctx);
  return record ? rt::ensureTable(record, "custom_gamemode") : nullptr;
}

// The fallback covers both a missing record and a key never written. Callers pass 1 for switches
// and 90 for times, so an untouched setting reads as on, or as the longest time.
double field(Context& ctx, const char* key, double fallback) {
  auto custom = customRecord(ctx);
  return custom ? custom->get(key).num(fallback) : fallback;
}

// Points into the static table, so the result stays valid; null means the name is not a slider,
// which callers use to ignore it.
const TimeSlider* findSlider(const std::string& name) {
  for (const auto& s : kSliders)
    if (name == s.name) return &s;
  return nullptr;
}

bool isSwitch(const std::string& name) {
  for (const char* s : kSwitches)
    if (name == s) return true;
  return false;
}

slider::Parts parts(const std::string& name) {
  return {"dialog_custom_" + name + "_scroll_slider",
          "spr_dialog_custom_" + name + "_scroll_slider", kTrack};
}

// Inverse of the formula in scrollSet: a time of 40 gives (40 - 15) * 216 / 75 = 72.
double knobFor(double value) {
  return (value - kLeast) * kTrack / kSpan;
}

// The knob offset is mirrored around zero, so one positive number serves both positions. Opening
// and clicking pass slightly different offsets.
void drawSwitch(Context& ctx, const std::string& name, bool on, double knob) {
  const std::string stem = "spr_dialog_custom_" + name + "_check_";
  ctx.pf.scene.setProp(stem + "light", prop::opacity, on ? 1 : 0);
  ctx.pf.scene.setProp(stem + "butt", prop::x, on ? knob : -knob);
}

// The time sliders from the record: greyed and deaf while their switch is off, the knob and the
// handle at the stored time either way.
void checkScroll(Context& ctx) {
  for (const auto& s : kSliders) {
    const bool on = field(ctx, s.use, 1) == 1;
    const double tint = on ? 1 : kGreyed;
    ctx.pf.scene.set(std::string("dialog_custom_") + s.name,
                     rt::Table{{prop::input, on}, {prop::tint, rt::newList({tint, tint, tint})}});
    // The knob is placed from the stored whole number, so it can sit up to 2.88 units left of
    // where it was dropped: 108 is stored as 52 and comes back at 106.56.
    const double x = knobFor(field(ctx, s.name, kLeast + kSpan));
    const auto p = parts(s.name);
    ctx.pf.scene.setProp(p.handle, prop::x, x);
    ctx.pf.scene.setProp(p.knob, prop::x, x);
  }
}

void open(Context& ctx) {
  for (const char* s : kSwitches) drawSwitch(ctx, s, field(ctx, s, 1) == 1, kKnobOpened);
  checkScroll(ctx);
}

void checkDown(Context& ctx, const std::string& name) {
  if (!isSwitch(name)) {
    ctx.pf.log.write("common_impl.DialogCustomCheckDown: there is no switch '" + rt::excerpt(name) +
                     "'");
    return;
  }
  common_audio::playSfx(ctx, kCheckClick);
  // Anything but 1 counts as off and turns on; a switch never stored reads as 1 and turns off with
  // its first click.
  const bool on = field(ctx, name.c_str(), 1) != 1;
  drawSwitch(ctx, name, on, kKnobClicked);
  if (auto custom = customRecord(ctx)) custom->set(name, on ? 1 : 0);
  // Must follow the write: use_hint and use_skip decide whether their sliders answer, and
  // checkScroll reads them from the record.
  checkScroll(ctx);
}

void scrollSet(Context& ctx, const std::string& name, double x) {
  const TimeSlider* s = findSlider(name);
  if (!s) return;
  // The clamp keeps the stored time within 15 to 90 however far the pointer went.
  x = std::clamp(x, 0.0, kTrack);
  ctx.pf.scene.setProp(parts(name).knob, prop::x, x);
  // Rounded down to a whole number: x = 108 gives 15 + floor(37.5) = 52, and only the very end of
  // the track gives 90.
  if (auto custom = customRecord(ctx)) custom->set(name, kLeast + std::floor(x * kSpan / kTrack));
}

void close(Context& ctx) {
  calls::common::dialogWindowHide(ctx, kDialog);
  calls::cmn::playAudio(
      ctx, chan::snd,
      inMenuLevel(ctx) ? common_audio::path(kMenuClose) : common_audio::path(kGameClose));
  const auto story = trackCommon(progressTrack(savedState(ctx), "std"));
  const bool neverStarted = !story || !story->get("gamestart").truthy();
  const bool optionsOpen = calls::common::dialogRecord(ctx, "options").get("is_open").truthy();
  auto state = calls::common_impl::dialogState(ctx);
  const bool justReset = state && state->get("is_reset").truthy();
  // Decides which buttons the game-mode dialog shows. A story never started, or a reset just made
  // with the options closed, is a new game; with the options open, even a fresh reset goes back to
  // the "options" layout.
  const bool newGame = neverStarted || (justReset && !optionsOpen);
  // The mark is used up only when the new-game case is taken; otherwise it stays for a later
  // close.
  if (newGame && state) state->set("is_reset", false);
  calls::common::dialogWindowShowFromPointer(ctx, "gamemode", newGame ? "newgame" : "options");
  // Comes after the show because opening lights the saved mode, which may still be another one.
  // This lights "custom" for the player to confirm.
  calls::common::dialogRun(ctx, "gamemode", "CheckDown", {"custom"});
}

// ---- the scene update ----

// Every glint and zone or minigame gate below `root`, depth first in child order.
void gather(Context& ctx, const std::string& root, std::vector<std::string>& out) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(root)) {
    scene.children(root);  // for the debug line that names the missing root
    return;
  }
  // Every level load walks each room's whole tree here: the kind is read in place.
  const auto glint = [](std::string_view name) {
    // The length test comes first so that name[3] exists. "gfx_key" passes, "gfxkey" does not.
    return name.size() > 3 && name[3] == '_' &&
           (name.starts_with("gfx") || name.starts_with("gmg") || name.starts_with("gzz"));
  };
  const auto all = scene.lendSubtree(root);
  // The first name of the subtree is the root itself, which is skipped. Matches are copied into
  // `out`, so nothing borrowed from the scene is kept.
  for (auto name = all.begin() + 1; name != all.end(); ++name)
    if (glint(name->get())) out.push_back(name->get());
}

// Gives an empty list when the value is no table, and drops entries that are not strings.
std::vector<std::string> listOf(const rt::Value& names) {
  std::vector<std::string> out;
  if (auto t = names.table())
    for (const auto& v : t->list())
      if (v.isString()) out.push_back(v.str());
  return out;
}

void setResource(Context& ctx, const std::vector<std::string>& objects, const char* resource) {
  for (const auto& o : objects) ctx.pf.scene.setProp(o, prop::resource, resource);
}

// Changes nothing while it collects. A gate can land in both glints and effectGates; that does no
// harm, since both lists get the same resource.
void update(Context& ctx) {
  std::vector<std::string> glints, effectGates, hoGates;
  const rt::Value game = ctx.rt.global("game");
  const auto rooms = listOf(game.get("room_names"));
  auto& scene = ctx.pf.scene;
  for (const auto& room : rooms) {
    const std::string stem = objectName(room).value_or("");
    gather(ctx, room, glints);
    const std::string prefix = "gzz_" + stem;
    for (const auto& gate : scene.children("obj_" + stem + "_gates")) {
      const auto kind = objectPrefix(gate);
      if (kind != "gzz" && kind != "gmg") continue;
      effectGates.push_back(gate);
      // The gate's name leads to its zone: with the stem "hall", gzz_hall_desk loses gzz_hall and
      // becomes zz_desk. A gate whose name lacks the room's stem has no zone looked up.
      if (kind == "gzz" && gate.starts_with(prefix))
        gather(ctx, "zz" + gate.substr(prefix.size()), glints);
    }
  }
  const std::string chapter = currentChapter(savedState(ctx));
  // The size is checked before chapter[5] is read. "level2" leads to obj_inventory2_complex_hub;
  // any other form of name adds no inventory hub.
  if (chapter.size() == 6 && chapter.starts_with("level") && chapter[5] >= '1' && chapter[5] <= '4')
    gather(ctx, std::string("obj_inventory") + chapter[5] + "_complex_hub", glints);
  gather(ctx, "int_complex_inv_impl", glints);
  // A dialogue that has handed its item over may be gone from the scene: nothing to gather.
  for (const auto& holder : listOf(game.get("dlg_witems_names")))
    if (scene.exists(holder)) gather(ctx, holder, glints);
  for (const auto& room : rooms)
    for (const auto& gate : scene.children("obj_" + objectName(room).value_or("") + "_gates"))
      if (objectPrefix(gate) == "gho") hoGates.push_back(gate);

  const long long mode = savedGameMode(savedState(ctx)).integer(0);
  // Mode 3 is "custom": it starts from the rules of mode 0, then the two switches set the
  // resources. Modes 1 and 2 match neither branch, so their resources are left alone here.
  if (mode == 3) {
    calls::common::updateGameMode(ctx, 0);
    const char* fx = field(ctx, "fx", 1) == 1 ? kSparkle : kNoEffect;
    setResource(ctx, effectGates, fx);
    setResource(ctx, glints, fx);
    setResource(ctx, hoGates, field(ctx, "fx_ho", 1) == 1 ? kHoEffect : kNoEffect);
  } else if (mode == 0) {
    setResource(ctx, effectGates, kSparkle);
    setResource(ctx, glints, kSparkle);
    setResource(ctx, hoGates, kHoEffect);
  }
}

}  // namespace

void installImplDialogCustom(rt::Table& impl, CommonImplState&, Context& ctx) {
  // One drag state serves both sliders and is shared by the drag and drop handlers, which keep it
  // alive after this function returns.
  auto drag = std::make_shared<slider::Drag>();
  const rt::Binder op(impl, "common_impl");
  op("DialogCustomOpen", [&ctx] { open(ctx); });
  op("DialogCustomCheckDown", [&ctx](const std::string& name) { checkDown(ctx, name); });
  op("DialogCustomCheckScroll", [&ctx] { checkScroll(ctx); });
  op("DialogCustomScrollSet",
     [&ctx](const std::string& name, double x) { scrollSet(ctx, name, x); });
  op("DialogCustomScrollDown", [&ctx](const std::string& name) {
    // The name is tested before the slider code runs, so an unknown name moves nothing.
    if (findSlider(name)) scrollSet(ctx, name, slider::press(ctx, parts(name)));
  });
  op("DialogCustomScrollDrag", [&ctx, drag](const std::string& name) {
    if (findSlider(name)) scrollSet(ctx, name, slider::drag(ctx, parts(name), *drag));
  });
  op("DialogCustomScrollDrop", [&ctx, drag](const std::string& name) {
    if (findSlider(name)) scrollSet(ctx, name, slider::drop(ctx, parts(name), *drag));
  });
  for (bool enter : {true, false})
    op(enter ? "DialogCustomScrollMouseEnter" : "DialogCustomScrollMouseLeave",
       [&ctx, enter](const std::string& name) {
         // `enter` is captured by value, since the loop variable is gone by the time the handler
         // runs.
         dialogHover(ctx, "spr_dialog_custom_" + name + "_scroll_slider_focus", enter);
       });
  op("DialogCustomClose", [&ctx] { close(ctx); });
  op("DialogCustomUpdate", [&ctx] { update(ctx); });
  op("DialogCustomGetItems", [&ctx](const std::string& root) {
    std::vector<std::string> found;
    gather(ctx, root, found);
    auto list = rt::newTable();
    for (const auto& f : found) list->push(f);
    return list;
  });
}

}  // namespace qv
