// The sneak-peek room `rm_sequel`: the question whether the player liked the game, the rate and
// feedback buttons, and a gallery of three screenshots to enlarge and leaf through. The gallery
// stays as it was left until the menu level is loaded again.
#include <array>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/port.h"
#include "shared/calls/room.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_sequel";
constexpr const char* kBackdrop = "spr_sequel_screen_black";
constexpr const char* kControls = "obj_sequel_btn_screen_hub";
constexpr const char* kDots = "spr_sequel_circles";
constexpr const char* kMarker = "spr_sequel_circle";
// kFront is the depth of an enlarged screenshot and has to stay above the resting depths 1 to 3 in
// kRests. kRestScale is the size in the gallery, against 1 when enlarged.
constexpr double kCentreX = 512, kCentreY = 384, kFront = 11, kRestScale = 0.3;
constexpr double kBackdropOpacity = 0.6, kSlide = 1100;
// Both are at least as long as the moves they go with: the longest track of screenDown() ends at
// 0.4, that of arrowDown() at 1.3. A change to those tracks should be carried over here.
constexpr double kTapBlockZoom = 0.7, kTapBlockLeaf = 1.3;

struct Rest {
  double x = 0, y = 0, depth = 0, angle = 0;
};
// Screenshot n rests at index n - 1. arrowDown() takes the resting place from here, while
// screenDown() reads it off the object, so the two have to agree with the scene.
constexpr std::array<Rest, 3> kRests{{{230, 640, 3, 0}, {230, 400, 2, 0}, {230, 160, 1, 0}}};
constexpr std::array<double, 3> kMarkerX{-48, 0, 47};

std::string screenshot(int n) {
  return "spr_sequel_screen_" + std::to_string(n);
}

class RmSequel : public kit::RoomModule {
 public:
  explicit RmSequel(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  // The operations the room's objects call. ScreenDown may come without a number and then means
  // the current screenshot. For ArrowDown only the sign counts: a negative value steps back, zero
  // or more steps forward.
  void installRoom(const rt::Binder& op) override {
    op("ScreenDown", [this](std::optional<rt::Whole> n) { screenDown(n); });
    op("ArrowDown", [this](double way) { arrowDown(way < 0 ? -1 : 1); });
    op("BackDown", [this] {
      calls::common::buttonClickSound(ctx_);
      if (inMenuLevel(ctx_))
        calls::common::gotoRoom(ctx_, "rm_menu");
      else
        calls::common::levelSwitch(ctx_, "menu", "game");
    });
    op("SequelDown", [this] { request("rate"); });
    op("SequelFeedbackDown", [this] { request("feedback"); });
    publish();
  }

 private:
  // The module's state as its table shows it: `slide_animation`, `screen`, `screen_start_pos`.
  void publish() {
    // Copies the members outward only; nothing here reads them back, so every change of
    // animating_, screen_ or rest_ has to be followed by this call. With screen_ at 2 the table
    // shows "spr_sequel_screen_2", with 0 the number 0.
    auto t = table();
    if (!t) return;
    t->set("slide_animation", animating_ ? 1 : 0);
    t->set("screen", screen_ == 0 ? rt::Value(0) : rt::Value(screenshot(screen_)));
    t->set("screen_start_pos", rt::newList({rest_.x, rest_.y, rest_.depth, rest_.angle}));
  }
  // The current number is kept in the port module's table and not in this class. Without that
  // module the result is null, which the callers check for.
  rt::TablePtr gallery() {
    auto port = ctx_.rt.module("port");
    return port ? rt::ensureTable(port, "sequel") : nullptr;
  }
  int current() {
    auto g = gallery();
    return g ? static_cast<int>(g->get("screen_curr").integer(0)) : 0;
  }
  void setCurrent(int n) {
    if (auto g = gallery()) g->set("screen_curr", n);
  }

  void init() override {
    calls::room::define(ctx_, kRoom);
    if (auto g = gallery()) g->set("screen_curr", 0);
    auto& strings = ctx_.pf.strings;
    // Only a value of exactly 1 counts as liked. Otherwise the text ends in a question mark after
    // the quoted title and the sneak-peek line stays transparent.
    const bool liked = ctx_.rt.global("rm_menu").get("sneak_next_val").num(0) == 1;
    const std::string title = "\"" + strings.get("window_title_ce") + "\"";
    scene().setProp("txt_sequel_text", prop::text,
                    strings.get("str_sequel_text_1") + title +
                        (liked ? strings.get("str_sequel_text_2") : std::string("?")));
    scene().setProp("txt_sequel_sneakpeak", prop::opacity, liked ? 1 : 0);
  }

  rt::Value then(const std::string& what, std::function<void(RmSequel&)> f) {
    return widget::kit::selfHandler<RmSequel>(*this, std::string(kRoom) + "." + what, std::move(f));
  }
  // The end handler of a move, given to just one of its tracks. Until it runs, screenDown() and
  // arrowDown() ignore taps, so every move that sets animating_ must pass it on.
  rt::Value animationEnd() {
    return then("GalleryIdle", [](RmSequel& r) {
      r.animating_ = false;
      r.publish();
    });
  }
  void animate(const std::string& obj, pf::Channel ch, std::vector<pf::Key> keys,
               rt::Value end = {}) {
    ctx_.pf.anim.animate(obj, ch, std::move(keys), false, std::move(end));
  }

  // Toggles a screenshot between its resting place and the centre. Numbers outside 1 to 3 are
  // ignored, among them the 0 that current() gives before one has been chosen.
  void screenDown(std::optional<rt::Whole> number) {
    if (animating_) return;
    const int n = number ? int{*number} : current();
    if (n < 1 || n > 3) return;
    calls::common::buttonClickSound(ctx_);
    calls::port::tapDown(ctx_, kTapBlockZoom);
    const std::string shot = screenshot(n);
    auto& s = scene();
    const pf::ObjectProps* p = s.get(shot);
    if (!p) return;
    // The object's own scale tells the direction: exactly 1 is the end value of both enlarging
    // tracks, so such a screenshot is shrunk and one at any other scale is enlarged.
    if (p->scale_x == 1) {
      s.setProp(kBackdrop, prop::input, false);
      s.set(kControls,
            rt::Table{{prop::visible, false}, {prop::active, false}, {prop::input, false}});
      animate(kBackdrop, pf::Channel::Opacity, twoKeys(0.2, 0, {kBackdropOpacity}, 0, {0}));
      animate(shot, pf::Channel::Position,
              twoKeys(0.3, 3, {kCentreX, kCentreY}, 3, {rest_.x, rest_.y}));
      animate(shot, pf::Channel::Depth, twoKeys(0.1, 0, {kFront}, 0, {rest_.depth}));
      animate(shot, pf::Channel::Angle, twoKeys(0.3, 3, {p->angle}, 3, {rest_.angle}));
      animate(shot, pf::Channel::Scale, twoKeys(0.3, 3, {1, 1}, 3, {kRestScale, kRestScale}));
      animate(kDots, pf::Channel::Opacity, twoKeys(0.3, 0, {1}, 0, {0}), animationEnd());
      // Cleared only now, since the tracks above take their end values from it.
      rest_ = {};
      screen_ = 0;
    } else {
      // Remembered so that a later ScreenDown without a number shrinks this same screenshot.
      setCurrent(n);
      // Read before the tracks start, so the way back ends at the place, depth and angle the
      // object really had.
      rest_ = {p->x, p->y, p->depth, p->angle};
      screen_ = n;
      s.setProp(kBackdrop, prop::input, true);
      s.set(kControls, rt::Table{{prop::visible, true}, {prop::active, true}, {prop::input, true}});
      animate(kBackdrop, pf::Channel::Opacity, twoKeys(0.2, 0, {0}, 0, {kBackdropOpacity}));
      // The controls stay transparent for the first 0.1 and then fade in until 0.4, a little after
      // the screenshot has arrived.
      animate(kControls, pf::Channel::Opacity, {{0, 0, {0}}, {0.1, 0, {0}}, {0.4, 0, {1}}});
      animate(shot, pf::Channel::Position, twoKeys(0.3, 3, {p->x, p->y}, 3, {kCentreX, kCentreY}));
      animate(shot, pf::Channel::Depth, twoKeys(0.1, 0, {p->depth}, 0, {kFront}));
      animate(shot, pf::Channel::Angle, twoKeys(0.3, 3, {p->angle}, 3, {0}));
      animate(shot, pf::Channel::Scale, twoKeys(0.3, 3, {kRestScale, kRestScale}, 3, {1, 1}));
      animate(kDots, pf::Channel::Opacity, twoKeys(0.3, 0, {0}, 0, {1}), animationEnd());
      // Set at once without a slide, as the dots only begin to fade in from 0. Screenshot 3 puts
      // the marker at 47.
      s.setProp(kMarker, prop::x, kMarkerX[n - 1]);
    }
    animating_ = true;
    publish();
  }

  // Leafs from the enlarged screenshot to its neighbour: the old one slides off sideways while
  // shrinking, the new one grows out of its resting place. It needs an enlarged screenshot to
  // start from.
  void arrowDown(int way) {
    if (animating_ || screen_ == 0) return;
    calls::common::buttonClickSound(ctx_);
    calls::port::tapDown(ctx_, kTapBlockLeaf);
    const std::string leaving = screenshot(screen_);
    // Copied because rest_ is overwritten below with the place of the next screenshot, while the
    // end handler still needs the old one.
    const Rest left = rest_;
    const double leftAngle = scene().getProp(leaving, prop::angle).num(0);
    // The slide ends at x 1612 going forward or -588 going back. The end handler then puts the
    // screenshot back on its resting place, by which time it has shrunk to gallery size.
    animate(leaving, pf::Channel::Position,
            twoKeys(1, 3, {kCentreX, kCentreY}, 3, {kCentreX + kSlide * way, kCentreY}),
            then("ShotPutBack", [leaving, left](RmSequel& r) {
              r.scene().set(leaving, rt::Table{{prop::x, left.x}, {prop::y, left.y}});
            }));
    // Stays in front for most of the slide and drops to its resting depth between 0.8 and 0.9.
    animate(leaving, pf::Channel::Depth,
            {{0, 0, {kFront}}, {0.8, 0, {kFront}}, {0.9, 0, {left.depth}}});
    animate(leaving, pf::Channel::Angle, twoKeys(1, 3, {leftAngle}, 3, {left.angle}));
    animate(leaving, pf::Channel::Scale, twoKeys(1, 3, {1, 1}, 3, {kRestScale, kRestScale}));

    // Steps round in a ring of 1 to 3. From 3 forward, (3 + 1 + 2) % 3 + 1 = 1; from 1 back, (1 -
    // 1 + 2) % 3 + 1 = 3. The added 2 keeps the remainder from going negative.
    const int next = (screen_ + way + 2) % 3 + 1;
    setCurrent(next);
    const double markerX = scene().getProp(kMarker, prop::x).num(0);
    // Two keys at 0.3 make the marker jump instead of slide, at the very moment the opacity track
    // below has it at 0.
    animate(kMarker, pf::Channel::X,
            {{0, 3, {markerX}}, {0.3, 3, {markerX}}, {0.3, 3, {kMarkerX[next - 1]}}});
    animate(kMarker, pf::Channel::Opacity, {{0, 3, {1}}, {0.3, 3, {0}}, {1.0, 3, {1}}});
    animate(kControls, pf::Channel::Opacity,
            {{0, 0, {1}}, {0.3, 0, {0}}, {1.0, 0, {0}}, {1.3, 0, {1}}});

    const Rest rest = kRests[next - 1];
    const std::string coming = screenshot(next);
    scene().setProp(coming, prop::depth, kFront);
    animate(coming, pf::Channel::Position,
            twoKeys(0.3, 3, {rest.x, rest.y}, 3, {kCentreX, kCentreY}));
    animate(coming, pf::Channel::Angle,
            twoKeys(1, 3, {scene().getProp(coming, prop::angle).num(0)}, 3, {rest.angle}));
    // Ends at 1.3 together with the fade of the controls, later than the other tracks, so it is
    // the one that carries the end handler.
    animate(coming, pf::Channel::Scale, twoKeys(1.3, 3, {0.4, 0.4}, 3, {1, 1}), animationEnd());
    rest_ = rest;
    screen_ = next;
    animating_ = true;
    publish();
  }

  // Goes back to the menu straight after asking the platform, without looking at the result.
  void request(const char* what) {
    calls::common::buttonClickSound(ctx_);
    ctx_.pf.mobile.request(what);
    calls::common::gotoRoom(ctx_, "rm_menu");
  }

  bool animating_ = false;
  int screen_ = 0;  // the enlarged screenshot, 0 for none
  // Where the enlarged screenshot returns to; all zeros while none is enlarged.
  Rest rest_;
};

}  // namespace

void registerRmSequel(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmSequel>(ctx, assetPath, name);
}

}  // namespace qv
