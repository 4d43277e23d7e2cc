// Scrolling zoom zones: a zone whose plan "obj_<stem>_background" is longer than the 512 px
// window along one axis, scrolled between its two ends by the frame's scroll buttons. The plan's
// position is the only state, and it outlives the zone's closing: the next opening shows the
// same end and the frame offers the way back.
#include <cmath>

#include "levels/common/common_impl/hints.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"

namespace qv::hints {

namespace {

// Pixels throughout. The plan rests at 0 at its first end, and the distance to its other end is
// the back's length less this window: a back 900 wide travels 900 - 512 = 388.
constexpr double kWindow = 512;
constexpr double kHalf = 256;
// Time grows with distance, so zones of different lengths scroll at the same average speed: 388 px
// take 0.776 s.
constexpr double kSecondsPerPixel = 0.002;
constexpr const char* kClickSound = "aud_game_click_scroll_zz";
constexpr const char* kButtonPrefix = "obj_int_frame_subroom_frame_button_";
constexpr double kDefaultCentreX = 512, kDefaultCentreY = 350;

std::string stemOf(const std::string& zone) {
  return objectName(zone).value_or("");
}
std::string plan(const std::string& zone) {
  return "obj_" + stemOf(zone) + "_background";
}
// Sizes come from the zone's back sprite, while positions are read from the plan; the two are
// separate objects of the same stem.
pf::Vec2 back(Context& ctx, const std::string& zone) {
  return ctx.pf.scene.drawnSize("spr_" + stemOf(zone) + "_back");
}

// One end of a zone as the frame shows it: the scroll button offered there with its gate, and
// the one that leads back the other way.
struct Ends {
  const char* offered;
  // A gate goes by the same word as its button except at the bottom, where the button is "down"
  // and the gate "bot", hence the separate fields.
  const char* offeredGate;
  const char* other;
  const char* otherGate;
};
// The first end is where the plan stands at 0. An `orient` other than 1 counts as up and down.
// Across, the first end offers "right"; up and down, it offers "top", because such a plan starts
// at its lower end.
Ends endsFor(int orient, bool atFirstEnd) {
  if (orient == 1)
    return atFirstEnd ? Ends{"right", "right", "left", "left"}
                      : Ends{"left", "left", "right", "right"};
  return atFirstEnd ? Ends{"top", "top", "down", "bot"} : Ends{"down", "bot", "top", "top"};
}

// Callers compare this with exactly 0, so a plan resting even one pixel off counts as standing at
// the far end.
double planPosition(Context& ctx, const std::string& zone, int orient) {
  return ctx.pf.scene.getProp(plan(zone), orient == 1 ? "x" : "y").num();
}

std::string button(const char* dir) {
  return std::string(kButtonPrefix) + dir;
}
std::string gate(const char* dir) {
  return std::string("obj_int_frame_subroom_frame_gate_") + dir;
}
std::string sprite(const char* dir) {
  return std::string("spr_int_frame_subroom_frame_button_") + dir;
}
std::string light(const char* dir) {
  return std::string("fx_int_frame_subroom_frame_button_") + dir + "_light";
}

void setInput(Context& ctx, const Ends& e) {
  auto& scene = ctx.pf.scene;
  scene.set(std::vector<std::string>{button(e.offered), gate(e.offeredGate)},
            rt::Table{{prop::input, true}});
  scene.set(std::vector<std::string>{button(e.other), gate(e.otherGate)},
            rt::Table{{prop::input, false}});
}

// Derives the end from where the plan was left, so a zone closed at its far end opens with the
// button that leads back. Both sides become active and visible, and opacity alone hides the
// unoffered picture; that lets a later scroll swap them with a plain fade.
void buttonsSet(Context& ctx, int orient, const std::string& zone) {
  const Ends e = endsFor(orient, planPosition(ctx, zone, orient) == 0);
  auto& scene = ctx.pf.scene;
  scene.set(std::vector<std::string>{button(e.offered), gate(e.offeredGate), button(e.other),
                                     gate(e.otherGate), sprite(e.offered), light(e.offered),
                                     sprite(e.other), light(e.other)},
            rt::Table{{prop::active, true}, {prop::visible, true}});
  setInput(ctx, e);
  scene.set(std::vector<std::string>{sprite(e.offered), light(e.offered)},
            rt::Table{{prop::opacity, 1}});
  scene.set(std::vector<std::string>{sprite(e.other), light(e.other)},
            rt::Table{{prop::opacity, 0}});
}

// A zone's hooks are optional: a name that holds no function in the zone's table is passed over
// silently.
void hook(Context& ctx, const std::string& zone, const char* name, const char* direction) {
  if (ctx.rt.global(zone).get(name).isFunction()) ctx.rt.call(zone, name, {direction});
}

// Moves the open zone to its other end. A nil `after` is a plain press, with the click sound, the
// button's pulse and the input released at the end. Otherwise the handler runs at the end in place
// of the release, and it starts with the input lock still held.
void scroll(Context& ctx, const rt::Value& after) {
  const std::string zone = nameOrEmpty(calls::common::currentSubRoom(ctx));
  if (zone.empty() || !ctx.pf.scene.exists(plan(zone))) {
    ctx.pf.log.write("[warning] common_impl.ScrollSubroom: no scrolling zone is open ('" + zone +
                     "'); nothing scrolls");
    return;
  }
  const int orient = scrollOrient(ctx, zone);
  const pf::Vec2 size = back(ctx, zone);
  const bool atFirstEnd = planPosition(ctx, zone, orient) == 0;
  // The two axes run in opposite directions: for a length of 900 the far end is x = -388 across
  // but y = +388 up and down, where the plan slides down to bring its upper part into the window.
  const double far = orient == 1 ? -(size.x - kWindow) : size.y - kWindow;
  const double from = atFirstEnd ? 0 : far, to = atFirstEnd ? far : 0;
  // The hooks' words differ from the buttons' words: going to the upper end is "up" here, though
  // its button is "top".
  const char* direction =
      orient == 1 ? (atFirstEnd ? "right" : "left") : (atFirstEnd ? "up" : "down");
  const Ends e = endsFor(orient, atFirstEnd);  // e.offered is the pressed button

  calls::cmn::hideNote(ctx, false);
  // Runs before the lock and before the plan moves. The two ends of the travel are already worked
  // out, so the hook cannot change them by moving the plan.
  hook(ctx, zone, "PreScroll", direction);

  const double seconds = std::abs(from - to) * kSecondsPerPixel;
  calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
  const bool plain = after.isNil();
  // The end action runs after this function has returned, so it holds copies of the zone, the
  // handler and the flag; `direction` points at a literal and stays valid.
  ctx.pf.anim.animate(
      plan(zone), orient == 1 ? pf::Channel::X : pf::Channel::Y,
      twoKeys(seconds, 0, {from}, 0, {to}), false,
      widget::action("common_impl.ScrollSubroom end", [&ctx, zone, direction, after, plain] {
        if (plain)
          calls::cmn::lockInput(ctx, false);
        else
          ctx.rt.runHandler(after);
        // Comes last, so the zone's hook sees the input already released, or the handler's work
        // already done.
        hook(ctx, zone, "Scroll", direction);
      }));

  // The far side's buttons take input at once; their pictures swap over the scroll.
  setInput(ctx, endsFor(orient, !atFirstEnd));
  // A scroll with a handler skips the click and the pulse, in which the button shrinks to 0.7 and
  // is back to full size after 0.3 s.
  if (plain) {
    common_audio::playSfx(ctx, kClickSound);
    ctx.pf.anim.animate(button(e.offered), pf::Channel::Scale,
                        {{0, 0, {1, 1}}, {0.15, 0, {0.7, 0.7}}, {0.3, 0, {1, 1}}}, false, {});
  }
  // Both fades last as long as the scroll, so the pictures finish swapping when the plan arrives.
  for (const std::string& obj : {sprite(e.other), light(e.other)})
    ctx.pf.anim.animate(obj, pf::Channel::Opacity, twoKeys(seconds, 0, {0}, 0, {1}), false, {});
  for (const std::string& obj : {sprite(e.offered), light(e.offered)})
    ctx.pf.anim.animate(obj, pf::Channel::Opacity, twoKeys(seconds, 0, {1}, 0, {0}), false, {});
}

// The window's centre as the chapter lists it for the zone, else the zones' usual centre.
pf::Vec2 windowCentre(Context& ctx, const std::string& zone) {
  pf::Vec2 centre{kDefaultCentreX, kDefaultCentreY};
  readPoint(rt::getPath(ctx.rt.global("game"), {"zz_end_pos", zone}), centre);
  return centre;
}

// Screen coordinates with y growing downwards, so `top` is the smaller value. The edges belong to
// the area.
struct Area {
  double left, right, top, bottom;
  bool holds(pf::Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
};

// Tests the pointer by geometry, without asking the scene about the button. `scrollButton` is the
// full object name; another name answers false.
bool onScrollButton(Context& ctx, const std::string& zone, const std::string& scrollButton) {
  const pf::Vec2 c = windowCentre(ctx, zone);
  const pf::Vec2 p = ctx.pf.pointer.position();
  // A button covers a strip 60 px deep along the inside of the window's edge (196 to 256 from the
  // centre) and a tab 90 px wide reaching 58 px beyond it (256 to 314). With the centre at (512,
  // 350), "right" takes x 708 to 768 over y 94 to 606, and x 768 to 826 over y 305 to 395.
  const double h = kHalf, edge = 196, notch = 45, out = 314;
  Area band{}, cut{};
  if (scrollButton == button("top")) {
    band = {c.x - h, c.x + h, c.y - h, c.y - edge};
    cut = {c.x - notch, c.x + notch, c.y - out, c.y - h};
  } else if (scrollButton == button("down")) {
    band = {c.x - h, c.x + h, c.y + edge, c.y + h};
    cut = {c.x - notch, c.x + notch, c.y + h, c.y + out};
  } else if (scrollButton == button("left")) {
    band = {c.x - h, c.x - edge, c.y - h, c.y + h};
    cut = {c.x - out, c.x - h, c.y - notch, c.y + notch};
  } else if (scrollButton == button("right")) {
    band = {c.x + edge, c.x + h, c.y - h, c.y + h};
    cut = {c.x + h, c.x + out, c.y - notch, c.y + notch};
  } else {
    return false;
  }
  return band.holds(p) || cut.holds(p);
}

// Scripts get false, not an empty text, when no scroll is needed.
rt::Value buttonOrFalse(const std::string& name) {
  return name.empty() ? rt::Value(false) : rt::Value(name);
}

}  // namespace

int scrollOrient(Context& ctx, const std::string& zone) {
  const pf::Vec2 size = back(ctx, zone);
  return size.x > size.y ? 1 : 2;
}

std::string scrollButtonFor(Context& ctx, const std::string& zone, int orient,
                            const std::string& place) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(place) || !scene.exists(plan(zone))) return "";
  // Measured in the plan's own coordinates, so the place keeps the same numbers whichever end is
  // showing.
  const pf::Vec2 at = scene.positionIn(place, plan(zone));
  const pf::Vec2 size = back(ctx, zone);
  const bool atFirstEnd = planPosition(ctx, zone, orient) == 0;
  if (orient == 1) {
    // At the first end the window shows the plan's x up to 256; what lies beyond needs a scroll to
    // the right.
    if (at.x > kHalf && atFirstEnd) return button("right");
    // At the far end the window's left edge is at size.x - 768. For a back 900 wide that is 132,
    // so a place at 100 needs "left", while one at 200 is in view from both ends and needs no
    // button.
    if (at.x <= (size.x - kHalf) - kWindow && !atFirstEnd) return button("left");
  } else {
    // The same test mirrored, since the plan extends upwards from its first window: above -256 is
    // hidden at the first end. At the far end of a back 900 high, y from -132 down is hidden.
    if (at.y < -kHalf && atFirstEnd) return button("top");
    if (at.y >= -(size.y - kHalf) + kWindow && !atFirstEnd) return button("down");
  }
  return "";
}

}  // namespace qv::hints

namespace qv {

void installImplHintScroll(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("GetScrollSubroomOrient",
     [&ctx](const std::string& zone) { return hints::scrollOrient(ctx, zone); });
  op("SubroomScrollButtSet", [&ctx](rt::Numeric orient, const std::string& zone) {
    // Scripts pass the direction as a number: its fraction is dropped, and one with no whole value
    // becomes 0, which is then handled as up and down.
    hints::buttonsSet(ctx, rt::wholeNumber(std::trunc(orient.value)).value_or(0), zone);
  });
  op("ScrollSubroom", [&ctx](const rt::Value& after) { hints::scroll(ctx, after); });
  op("CheckScrollSubroomHintPos",
     [&ctx](const std::string& zone, rt::Numeric orient, const std::string& place) {
       return hints::buttonOrFalse(hints::scrollButtonFor(
           ctx, zone, rt::wholeNumber(std::trunc(orient.value)).value_or(0), place));
     });
  op("CheckScrollButtonState", [&ctx](const std::string& zone, const std::string& scroll) {
    return hints::onScrollButton(ctx, zone, scroll);
  });
}

}  // namespace qv
