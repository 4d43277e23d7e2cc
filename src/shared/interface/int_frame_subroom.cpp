// The zoom-zone frame's front end `int_frame_subroom`: the border around an open zoom zone with
// its close button and the four close fields along the zone's edges. It grows and shrinks with
// the zone, on the very key lists the zone is animated with, and reports a click on the button
// or a field as `Event_FrameSubroom_Click`.
//
// Phases: Hidden; Showing (opening); Shown (open, input on); Hiding (closing). The front end
// animates its own root; the opacity track ends each step.
#include "platform/names.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kTop = "obj_int_frame_subroom_top";
constexpr const char* kBottom = "obj_int_frame_subroom_bot";
constexpr const char* kLeft = "obj_int_frame_subroom_left";
constexpr const char* kRight = "obj_int_frame_subroom_right";

class FrameSubroom : public widget::FrontEnd {
 public:
  explicit FrameSubroom(Context& ctx) : FrontEnd(ctx, {.kind = "frame_subroom"}) {}

 protected:
  void onInit() override { block_ = false; }

  // A zone may open again while the last one still shrinks, and close while it still grows.
  void show(const rt::Args& a) override {
    if (phase() != widget::Phase::Hidden && phase() != widget::Phase::Hiding) return;
    setPhase(widget::Phase::Showing);
    scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
    setInput(false);
    follow("show", a);
  }

  void hide(const rt::Args& a) override {
    if (phase() != widget::Phase::Showing && phase() != widget::Phase::Shown) return;
    setPhase(widget::Phase::Hiding);
    setInput(false);
    follow("hide", a);
  }

  void onInstall(const rt::Binder& op) override {
    op("BlockClose", [this](rt::Flag block) { block_ = block; });
    op("Construct", [this](const rt::Value& width, const rt::Value& height, const rt::Value&,
                           rt::Flag ownGrid) { construct(width.num(0), height.num(0), ownGrid); });
    op("ButtonCloseClick", [this] {
      if (!block_) ctx_.pf.bus.send("Event_FrameSubroom_Click", rt::newTable());
      return rt::Value();
    });
    op("FieldCloseMouseEnter", [this] {
      setCursor(ctx_, "CURSOR_DOWN");
      return rt::Value();
    });
    op("FieldCloseMouseLeave", [this] {
      setCursor(ctx_, "CURSOR_DEFAULT");
      return rt::Value();
    });
  }

 private:
  // Opacity, scale and position follow the zone's own lists; the opacity track ends the step.
  void follow(const std::string& id, const rt::Args& a) {
    const widget::Step step{{{name(), pf::Channel::Opacity, widget::kit::readKeys(rt::arg(a, 0))},
                             {name(), pf::Channel::Position, widget::kit::readKeys(rt::arg(a, 1))},
                             {name(), pf::Channel::Scale, widget::kit::readKeys(rt::arg(a, 2))}}};
    widget::playStep(ctx_, name(), id, step);
  }

  // Sizes are relative to the frame's centre, which sits on the zone's centre; the fields' extents
  // across the edges are the layout's.
  void construct(double w, double h, bool ownGrid) {
    auto& s = scene();
    auto fieldAlong = [&](const char* field, double y) {
      auto hit = s.getProp(field, "hit").table();
      rt::Table props{{"y", y}};
      if (hit) {
        auto along =
            rt::newTable({{"x", -w / 2}, {"y", hit->get("y")}, {"w", w}, {"h", hit->get("h")}});
        props.set("hit", along);
      }
      s.set(field, props);
    };
    fieldAlong(kTop, -h / 2);
    fieldAlong(kBottom, h / 2);
    s.setProp(kLeft, prop::x, -w / 2);
    s.setProp(kRight, prop::x, w / 2);
    const pf::Vec2 frame = widget::kit::frameSize(ctx_, implName(), {w, h});
    widget::kit::layOutFrame(ctx_, name(), implName(), frame);
    if (ownGrid) widget::kit::layOutFrame(ctx_, implName(), implName(), frame);
  }

  bool block_ = false;
};

}  // namespace

void registerFrameSubroom(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<FrameSubroom>(ctx, assetPath, name);
}

}  // namespace qv
