// The hint effects: the comet that flies from the lower right to a target and rings it, the
// ring on the close-up card's close button, and the sparkle on an inventory item. One comet per
// slot (the place on screen) and one sparkle per item at a time: a busy slot or a sparkling item
// ignores further requests, without sound, so repeated presses never stack effects.
#include <algorithm>

#include "levels/common/common_impl/hints.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cheater.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv::hints {

namespace {

// Builds short-lived scene objects for a hint, animates them and removes them through the action
// at the end of the animation or timer. For comets and close-button rings the group object itself
// is the busy mark: while it exists a new request returns early, and effectEnd frees the slot by
// removing it. For sparkles the mark is a field named after the item in the show_hint table, which
// also holds the dialog mark. While the automatic player runs, showPlace prepares its drag and
// effectEnd makes its click.
constexpr const char* kLayer = "int_effects_impl";
constexpr const char* kTimerHub = "cmn_timers";
constexpr const char* kCometResource = "assets/interface/resources/hint_effect/pfx_line2";
constexpr const char* kRingResource = "assets/interface/resources/hint_effect/pfx_circle2";
constexpr const char* kRingSequence = "func_pfx_circle2";
constexpr const char* kSound = "aud_game_hint_moves";
constexpr const char* kCardClose = "btn_int_complex_inv_impl_close";
constexpr const char* kCardSlot = "int_complex_inv";
constexpr double kCometDepth = 555;
constexpr pf::Vec2 kCometStart{940, 675};
constexpr double kFlight = 1;
constexpr double kCometFade = 2;
// The group starts to fade at 2, just when the comet inside it has gone, so the ring at the target
// stays visible longer, until 3.5.
constexpr double kGroupHold = 2, kGroupEnd = 3.5;
constexpr double kBarLeft = 222, kBarRight = 792, kBarRow = 722;
constexpr double kRingGrow = 0.75, kRingEnd = 2.34;
constexpr double kSparkleHold = 2.5, kSparkleEnd = 3;

void sound(Context& ctx) {
  common_audio::playSfx(ctx, kSound);
}

// A frame animation of the ring, playing, at `at` inside `parent`.
void ring(Context& ctx, const std::string& name, const std::string& parent, pf::Vec2 at) {
  // Input is off on the ring, so that it does not take the presses meant for what it surrounds.
  auto& scene = ctx.pf.scene;
  scene.create(name, pf::ObjKind::FrameAnim, parent);
  scene.set(name, rt::Table{{prop::resource, kRingResource},
                            {"sequence", kRingSequence},
                            {"playing", true},
                            {prop::input, false},
                            {"x", at.x},
                            {"y", at.y}});
}

}  // namespace

// The end of a comet or a close-button ring: the automatic player clicks what the comet marked,
// then the group goes, which frees the slot.
void effectEnd(Context& ctx, const std::string& slot, const std::string& group) {
  if (calls::cheater::autobotRunning(ctx) && slot.find("double_hint") == std::string::npos) {
    calls::cheater::autobotWait(ctx);
    // The marker name is rebuilt from the group name: "obj_hint_place_rm_x" leads to
    // "fx_hint_place_rm_x". A close-button ring has no comet, only the object ending in "_2",
    // hence the second choice. The click has to come before the removal, since the marker lives
    // inside the group.
    const std::string marker = "fx_" + objectName(group).value_or("");
    calls::cheater::autobotClick(ctx, ctx.pf.scene.exists(marker) ? marker : marker + "_2");
  }
  ctx.pf.scene.remove(group);
}

namespace {

rt::Value endOf(Context& ctx, const std::string& slot, const std::string& group) {
  // Slot and group are captured by value because the action runs long after the caller's strings
  // are gone.
  return widget::action("common_impl.HintFxDel",
                        [&ctx, slot, group] { effectEnd(ctx, slot, group); });
}

}  // namespace

void closeButtonRing(Context& ctx, const std::string& slot, const std::string& button,
                     bool silent) {
  auto& scene = ctx.pf.scene;
  // Named after the button, not the slot, so this ring is blocked only by another ring on the same
  // button. The slot is merely passed on to effectEnd, which uses it to leave double hints
  // unclicked.
  const std::string group = "obj_hint_place_" + button;
  if (scene.exists(group) || !scene.exists(button)) return;
  if (!silent) sound(ctx);
  scene.create(group, pf::ObjKind::Group, button);
  scene.setProp(group, prop::input, false);
  const std::string r = "fx_hint_place_" + button + "_2";
  ring(ctx, r, group, {0, 0});
  // The ring grows from nothing to full size by 0.75 while the group is opaque, then the group
  // fades out until 2.34 and its end action removes it.
  ctx.pf.anim.animate(r, pf::Channel::Scale, twoKeys(kRingGrow, 0, {0, 0}, 0, {1, 1}), false, {});
  ctx.pf.anim.animate(group, pf::Channel::Opacity,
                      {{0, 0, {1}}, {kRingGrow, 0, {1}}, {kRingEnd, 0, {0}}}, false,
                      endOf(ctx, slot, group));
}

bool isInventoryItem(const std::string& name) {
  // The third character is free: "inv_key" passes, "in_key" fails because its fourth character is
  // "k". The length test comes first so that name[3] is in range.
  return name.size() > 3 && name.compare(0, 2, "in") == 0 && name[3] == '_';
}

rt::TablePtr state(Context& ctx) {
  auto impl = ctx.rt.module("common_impl");
  // Without the module the caller gets a table of its own, so reads find nothing marked and writes
  // to it reach no later call.
  if (!impl) return rt::newTable({{"dialog", false}});
  return rt::ensureTable(impl, "show_hint");
}

void recharge(Context& ctx) {
  calls::interface::buttonHintReload(ctx, 1);
}

void showPlace(Context& ctx, const rt::Value& placeValue, const std::string& event, bool second,
               bool silent) {
  auto& scene = ctx.pf.scene;
  const bool keepNote = moduleField(ctx, "common_impl", "hint_dont_close_note").truthy();
  // Comes before the checks on slot and target, so an open note is closed even when no comet
  // follows.
  if (!nameOrEmpty(calls::cmn::currentNote(ctx)).empty() && !keepNote)
    calls::cmn::hideNote(ctx, true);

  const std::string card = calls::interface::currentComplexInv(ctx);
  auto rec = event.empty() ? nullptr : record(ctx, event);
  // The slot is the zone, or the room when no zone is open. It becomes the card only if a card is
  // open and the step belongs to it. The suffix gives the second comet of a pair its own slot, so
  // it can fly while the first is still there.
  std::string slot = nameOrEmpty(calls::common::currentSubRoom(ctx));
  if (slot.empty()) slot = roomOnScreen(ctx);
  if (!card.empty() && field(rec, "room") == kCardSlot) slot = kCardSlot;
  if (second) slot += "_double_hint";

  const std::string place = nameOrEmpty(placeValue);
  const bool autobot = calls::cheater::autobotRunning(ctx);
  // A "win" step without a place has nothing to mark, so no effectEnd will follow; the automatic
  // player's hint press is cleared here, before the return below.
  if (autobot && rec && field(rec, "type") == "win" && place.empty())
    calls::cheater::clearAutobotHintPress(ctx);

  const std::string group = "obj_hint_place_" + slot;
  if (scene.exists(group) || place.empty() || !scene.exists(place)) return;
  if (!scene.exists(kLayer)) {
    ctx.pf.log.write(std::string("[warning] common_impl.HintShowPlace: no effects layer '") +
                     kLayer + "' to fly a comet to '" + place + "' in; nothing is shown");
    return;
  }

  // Placed after the early returns, so a request that was turned away does not change the
  // automatic player's drag.
  if (autobot) {
    if (rec && field(rec, "type") == "use")
      calls::cheater::setAutobotDrag(ctx, rec->get("inv_obj"));
    else if (!rec && second && place.find("task_img") != std::string::npos &&
             objectPrefix(roomOnScreen(ctx)).value_or("") == "ho")
      calls::cheater::setAutobotDrag(ctx, place);
  }

  // Where a person presses it: the centre of its area, which need not be its origin.
  pf::Vec2 target = ctx.pf.pointer.centreOf(place).value_or(scene.positionIn(place, ""));
  bool landing = true;
  // The ring goes on the button itself instead of the effects layer, so the comet gets none of its
  // own. It is silent because the sound is played once further down.
  if (place == kCardClose && !card.empty()) {
    closeButtonRing(ctx, slot, place, true);
    landing = false;
  } else if (place.find("inv_") != std::string::npos &&
             (card.empty() || card != "inv_complex_" + objectName(place).value_or(""))) {
    // The bar may still be sliding in: aim at its row.
    target = {std::clamp(target.x, kBarLeft, kBarRight), kBarRow};
    landing = false;
  }
  const pf::Vec2 origin = scene.positionIn(kLayer, "");
  // Comet and ring are placed in the layer's coordinates, so its origin is taken off: target (300,
  // 200) with the layer at (-100, 0) becomes (400, 200).
  target = {target.x - origin.x, target.y - origin.y};

  // effectEnd derives these names from the group, so the three prefixes must change together.
  const std::string comet = "fx_hint_place_" + slot;
  scene.create(group, pf::ObjKind::Group, kLayer);
  scene.create(comet, pf::ObjKind::Particles, group);
  scene.set(comet, rt::Table{{prop::resource, kCometResource},
                             {prop::input, false},
                             {"x", kCometStart.x},
                             {"y", kCometStart.y}});
  scene.set(group, rt::Table{{prop::depth, kCometDepth}, {prop::input, false}});
  if (landing) ring(ctx, comet + "_2", group, target);
  if (!silent) sound(ctx);

  // Which axis eases in and which out is drawn per comet, so the streak curves either way.
  const bool xFirst = ctx.rt.random().range(0, 1) == 0;
  const int xCode = xFirst ? 1 : 2, yCode = xFirst ? 2 : 1;
  auto& anim = ctx.pf.anim;
  anim.animate(comet, pf::Channel::X, twoKeys(kFlight, xCode, {kCometStart.x}, xCode, {target.x}),
               false, {});
  anim.animate(comet, pf::Channel::Y, twoKeys(kFlight, yCode, {kCometStart.y}, yCode, {target.y}),
               false, {});
  // Opaque during the flight, which ends at 1, then faded out by 2.
  anim.animate(comet, pf::Channel::Opacity, {{0, 0, {1}}, {kFlight, 2, {1}}, {kCometFade, 0, {0}}},
               false, {});
  // The end action hangs on the group because its animation lasts longest; removing the group
  // earlier would cut off the comet and the ring.
  anim.animate(group, pf::Channel::Opacity,
               {{0, 0, {1}}, {kGroupHold, 0, {1}}, {kGroupEnd, 0, {0}}}, false,
               endOf(ctx, slot, group));
}

void showAnim(Context& ctx, const std::string& item) {
  auto& scene = ctx.pf.scene;
  auto hint = state(ctx);
  if (hint->get(item).truthy() || !scene.exists(item)) return;
  // Set before the inventory is told to show the item, so a repeated request for it already finds
  // the mark.
  hint->set(item, 1);
  calls::interface::inventoryShowObject(ctx, item);
  const std::string group = "obj_hint_" + item;
  const std::string sparkle = "pfx_hint_" + item;
  const std::string timer = "tmr_" + item;
  scene.create(group, pf::ObjKind::Group, item);
  scene.set(group, rt::Table{{prop::x, 0}, {prop::y, 0}, {prop::input, false}});
  ring(ctx, sparkle, group, {0, 0});
  // The sparkle has faded out at 3, the same moment the timer runs its clean-up.
  ctx.pf.anim.animate(sparkle, pf::Channel::Opacity,
                      {{0, 0, {1}}, {kSparkleHold, 0, {1}}, {kSparkleEnd, 0, {0}}}, false, {});
  // The timer lives under the timer hub, not in the sparkle's group, and one that already exists
  // under this name is armed again.
  if (!scene.exists(timer)) scene.create(timer, pf::ObjKind::Timer, kTimerHub);
  widget::kit::armTimer(ctx, timer, kSparkleEnd,
                        widget::action("common_impl.HintShowAnim end",
                                       [&ctx, item, group, timer] {
                                         ctx.pf.scene.remove(timer);
                                         calls::interface::inventoryClose(ctx);
                                         ctx.pf.scene.remove(group);
                                         // The table is fetched again because the hintInit hook
                                         // may have replaced it while the sparkle ran. Clearing
                                         // the field lets the item sparkle again.
                                         state(ctx)->set(item, rt::Value());
                                       }),
                        "common_impl.HintShowAnim");
}

}  // namespace qv::hints

namespace qv {

void installImplHintEffects(rt::Table& impl, CommonImplState& st, Context& ctx) {
  impl.set("hint_dont_close_note", false);
  auto reset = [&ctx] {
    // A new table drops the dialog mark and every sparkle mark in one step.
    if (auto t = ctx.rt.module("common_impl"))
      t->set("show_hint", rt::newTable({{"dialog", false}}));
  };
  st.hooks.hintInit = reset;
  const rt::Binder op(impl, "common_impl");
  op("HintShowPlace", [&ctx](const rt::Value& place, const rt::Value& event,
                             const rt::Value& second, rt::Flag silent) {
    hints::showPlace(ctx, place, nameOrEmpty(event), second.truthy(), silent);
  });
  op("HintShowAnim", [&ctx](const std::string& item) {
    // The name test guards script calls only; C++ callers reach showAnim directly and must pass a
    // suitable item themselves.
    if (hints::isInventoryItem(item)) hints::showAnim(ctx, item);
  });
}

}  // namespace qv
