// Small pieces the dialogue, caption and overlay widgets share on top of the widget protocol
// (and of the helpers in dialog_widgets.h): hover highlights with each widget's own timing,
// caption-sized hit rectangles, a caller's object taken into a widget's layer, frame grids sized
// from an implementation's constants, timer objects and key lists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget.h"

namespace qv::widget::kit {

// How a hover highlight fades: the time of a full swing and the interpolation codes in and out.
struct HoverStyle {
  double fullTime = 0.3;
  int enterCode = 2;
  int leaveCode = 1;
};
// The highlight's fade on pointer enter (to 1) or leave (to 0), from where it stands.
void fadeHighlight(Context& ctx, const std::string& focus, bool enter, const HoverStyle& style);
// The same with the hand cursor on enter and the default cursor on leave.
void hover(Context& ctx, const std::string& focus, bool enter, const HoverStyle& style);
// Binds the object's pointer enter and leave to `hover` of `focus`; `owner` names the handlers.
void bindHover(Context& ctx, const std::string& owner, const std::string& object,
               const std::string& focus, const HoverStyle& style);

// A button whose hit rectangle is sized by its caption: w = 10 + drawn width, h = 10 + drawn
// height, from (-w, -h/2) with width w + 10 and height h.
void fitHitToCaption(Context& ctx, const std::string& button, const std::string& caption);

// The frame for content of `content`, from the implementation's GRID_* constants
// (`GetParamsForGrid` of `interface`).
pf::Vec2 frameSize(Context& ctx, const std::string& impl, pf::Vec2 content);
// Lays out the frame grid `grid` at `size` with the implementation's corner and middle pieces
// (`FrameGridSet` of `interface`).
void layOutFrame(Context& ctx, const std::string& grid, const std::string& impl, pf::Vec2 size);

// A caller's scene object shown inside a widget, behind all of the widget's own objects.
inline constexpr double kBehindWidget = -1000;
void takeIntoLayer(Context& ctx, const std::string& object, const std::string& root);

// Sets a countdown timer object to `seconds` with `trigger` as its end trigger and starts it.
// False (with a log line naming `who`) when the timer object is missing.
bool armTimer(Context& ctx, const std::string& timer, double seconds, const rt::Value& trigger,
              const std::string& who);
// Hangs a widget's timer on the top layer, outside the widget, so it counts while the widget is
// inactive.
void timerOnTop(Context& ctx, const std::string& timer);

// A key list as the zoom-zone opener hands it over: rows {time, code, value ...}.
std::vector<pf::Key> readKeys(const rt::Value& list);

// The x of an object placed for a 1024-wide field, moved right by half the extra width of a
// wider one.
double centredX(Context& ctx, double x);

// The four pointer events a panel takes over on an item it holds, in the order it keeps the
// item's own: start drag, drop, pointer enter, pointer leave.
inline constexpr pf::PointerEvent kHeldItemEvents[] = {
    pf::PointerEvent::DragStart, pf::PointerEvent::DragEnd, pf::PointerEvent::Enter,
    pf::PointerEvent::Leave};
// An item's name without its prefix (the text after the first "_"), which names its slot
// objects; the whole name when it has no "_".
std::string itemStem(const std::string& item);

// The transporter requests of a front end whose look flies items: `StdItemFlyAnimation(object,
// target, trigger, first_item)` into a slot, `StdItemDragAnimation(object, target, trigger)` to
// the pointer and `StdItemDropAnimation(object, target, trigger, end_scale)` back into a slot.
// The first-item flag is part of the request; this transporter flies both alike.
void bindItemFlights(Context& ctx, const rt::Binder& ops);

// A dialogue that shows a caller's scene object (a speaker, a backdrop) in its root, behind its
// own objects, while it runs, and hands it back detached, never deleted, at the end of its hide.
// Its presses call back the caller's continue and skip functions (`ContinueClick`, `SkipClick`).
class CallerObjectDialogue : public FrontEnd {
 public:
  using FrontEnd::FrontEnd;

 protected:
  // Showing or shown: a Show naming the same object continues this dialogue.
  bool running() const { return phase() == Phase::Showing || phase() == Phase::Shown; }
  const std::string& object() const { return object_; }
  // A new dialogue with `object`. An earlier object still in the layer leaves it: nothing else
  // would ever take it out.
  void adopt(const std::string& object, rt::Value click, rt::Value skip);
  // The end of the hide: the object goes back to its owner, the functions are forgotten.
  void release();
  // Before the skip function runs.
  virtual void onSkipPress() {}
  void onInstall(const rt::Binder& op) override;

 private:
  std::string object_;
  rt::Value click_, skip_;
};

// A handler that runs `f` on the module while it is still alive; once a reload has replaced
// it, the handler does nothing.
template <class M>
rt::Value selfHandler(M& module, const std::string& name, std::function<void(M&)> f) {
  std::weak_ptr<ScriptModule> weak = module.weak_from_this();
  return rt::bind(name, [weak, f = std::move(f)] {
    if (auto alive = weak.lock()) f(static_cast<M&>(*alive));
  });
}

}  // namespace qv::widget::kit
