// The popup's front end `int_popup`: the small caption naming what the pointer rests on. A show
// request waits 0.35 s on a timer of the top layer, so passing over things flashes nothing; the
// caption then grows out of the pointer. Item and gate captions stand at the bottom centre and
// the port layer hides them after 2 s.
//
// Phases: Hidden; Showing (growing); Shown; Hiding (shrinking). A pending request lives only in
// the delay timer's end trigger.
#include "shared/interface/int_popup.h"

#include "platform/names.h"
#include "shared/calls/port.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace popup {

pf::Vec2 settlePoint(pf::Vec2 p, pf::Vec2 size, double appWidth) {
  const double off = 0.5 * (appWidth - pf::kFieldWidth);
  const double left = -off;
  const double right = pf::kFieldWidth + off;
  const double w = size.x, h = size.y;
  pf::Vec2 e = p;
  if (p.x < left + w / 2) e.x = left + w / 2 + kOffsetX;
  if (p.x > right - w / 2) e.x = right - w / 2 - kOffsetX;
  if (p.y < h) {
    e.y = p.y + h / 2 + kOffsetY;
    e.x = p.x < left + w ? p.x + w / 2 + kOffsetX + kCursorWidth : p.x - w / 2 - kOffsetX;
  } else {
    e.y = p.y - h / 2 - kOffsetY;
  }
  return e;
}

}  // namespace popup

namespace {

constexpr const char* kText = "txt_int_popup";
constexpr const char* kDelayTimer = "tmr_int_popup_show";
constexpr double kShowDelay = 0.35;
constexpr pf::Vec2 kBottomCentre{512, 645};

class Popup : public widget::FrontEnd {
 public:
  explicit Popup(Context& ctx) : FrontEnd(ctx, {.kind = "popup"}) {}

 protected:
  void onInit() override { widget::kit::timerOnTop(ctx_, kDelayTimer); }

  // Every request restarts the delay, so only the newest caption comes up.
  void show(const rt::Args& a) override {
    rt::Args request(a.begin(), a.begin() + std::min<std::size_t>(a.size(), 6));
    request.resize(6);
    widget::kit::armTimer(
        ctx_, kDelayTimer, kShowDelay,
        widget::kit::selfHandler<Popup>(*this, "int_popup.show_delay_end",
                                        [request](Popup& p) { p.putOn(request); }),
        name());
  }

  void hide(const rt::Args&) override {
    ctx_.pf.timers.stop(kDelayTimer);
    if (phase() != widget::Phase::Showing && phase() != widget::Phase::Shown) return;
    setPhase(widget::Phase::Hiding);
    startStep("hide", rt::newTable(), "HideAnim", {"hide"});
  }

  // The caption never takes input, so the ends only move the phase on.
  void animEnd(const std::string& id) override {
    if (id == "show" && phase() == widget::Phase::Showing) {
      setPhase(widget::Phase::Shown);
    } else if (id == "hide" && phase() == widget::Phase::Hiding) {
      setPhase(widget::Phase::Hidden);
      scene().set(name(), rt::Table{{prop::active, false}, {prop::visible, false}});
    }
  }

 private:
  void putOn(const rt::Args& request) {
    setPhase(widget::Phase::Showing);
    const std::string textId = request[0].toString();
    auto params = rt::newTable();
    for (std::size_t i = 1; i < request.size(); ++i)
      params->push(request[i].isNil() ? rt::Value("") : request[i]);
    scene().set(kText, rt::Table{{prop::text, textId}, {"text_params", params}});

    pf::Vec2 start = ctx_.pf.pointer.position();
    const bool placed =
        textId.find("inv_") != std::string::npos || textId.find("pop_") != std::string::npos;
    if (placed && flagOn(calls::port::isPortable(ctx_))) {
      start = kBottomCentre;
      if (!ctx_.rt.global("port")["active_popup"].truthy()) calls::port::showPopUp(ctx_);
    }
    scene().set(
        name(),
        rt::Table{
            {prop::active, true}, {prop::visible, true}, {prop::x, start.x}, {prop::y, start.y}});

    const pf::Vec2 size = widget::kit::frameSize(ctx_, implName(), scene().drawnSize(kText));
    const pf::Vec2 end = popup::settlePoint(start, size, ctx_.pf.display.appWidth());
    widget::kit::layOutFrame(ctx_, name(), implName(), size);
    startStep("show", rt::newTable(), "ShowAnim", {pointRecord(start), pointRecord(end), "show"});
  }
};

}  // namespace

void registerPopup(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Popup>(ctx, assetPath, name);
}

}  // namespace qv
