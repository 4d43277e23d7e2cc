// The zoom-zone frame's look and handlers: the close button (with its click sound, blocked or
// not), the close fields, the hover highlights of the button and of the scroll gate fields, and
// the freeze while the options dialog is open over a game.
#include "platform/names.h"
#include "shared/common_audio.h"
#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kButton = "obj_int_frame_subroom_button";
constexpr const char* kClickSound = "aud_game_click_1";
constexpr double kHoverTime = 0.3;
constexpr widget::kit::HoverStyle kHover{kHoverTime, 2, 1};
const char* const kFields[] = {"obj_int_frame_subroom_top", "obj_int_frame_subroom_bot",
                               "obj_int_frame_subroom_left", "obj_int_frame_subroom_right"};

std::string highlight(const rt::Value& butt) {
  return "spr_int_frame_subroom_" + butt.toString() + "_focus";
}

class FrameSubroomImpl : public widget::Implementation {
 public:
  explicit FrameSubroomImpl(Context& ctx) : Implementation(ctx, "frame_subroom") {}

 protected:
  void onInit() override {
    publish("GRID_CORNER_W", 148);
    publish("GRID_CORNER_H", 148);
    publish("GRID_MID_W", 8);
    publish("GRID_MID_H", 8);
    publish("GRID_BORDER_W", 15);
    publish("GRID_BORDER_H", 15);
    publish("BUTTON_CLOSE_MOUSE_OVER_TIME", kHoverTime);
    frozen_ = false;
    auto& s = scene();
    s.setHandler(kButton, pf::PointerEvent::Up,
                 widget::kit::selfHandler<FrameSubroomImpl>(
                     *this, name() + ".close_click", [](FrameSubroomImpl& m) {
                       m.ctx_.rt.require(m.frontEnd(), "ButtonCloseClick");
                       common_audio::playSfx(m.ctx_, kClickSound);
                     }));
    s.setHandler(kButton, pf::PointerEvent::Enter, name() + ".ButtonCloseMouseEnterAnim('button')");
    s.setHandler(kButton, pf::PointerEvent::Leave, name() + ".ButtonCloseMouseLeaveAnim('button')");
    for (const char* field : kFields) {
      bind(field, pf::PointerEvent::Up, "ButtonCloseClick");
      bind(field, pf::PointerEvent::Enter, "FieldCloseMouseEnter");
      bind(field, pf::PointerEvent::Leave, "FieldCloseMouseLeave");
    }
  }

  void onInstall(const rt::Binder& op) override {
    for (bool enter : {true, false}) {
      op(enter ? "ButtonCloseMouseEnterAnim" : "ButtonCloseMouseLeaveAnim",
         [this, enter](const rt::Value& button, const rt::Value& also) {
           widget::kit::hover(ctx_, highlight(button), enter, kHover);
           if (!also.isNil()) widget::kit::fadeHighlight(ctx_, highlight(also), enter, kHover);
         });
    }
    // The layout passes a cursor constant, which code strings hand over as its number.
    op("GateMouseEnterAnim", [this](const rt::Value& gate, const rt::Value& cursor) {
      if (!cursor.isNil()) setCursor(ctx_, cursor);
      widget::kit::fadeHighlight(ctx_, highlight(gate), true, kHover);
    });
    op("GateMouseLeaveAnim",
       [this](const rt::Value& gate) { widget::kit::hover(ctx_, highlight(gate), false, kHover); });
    // Only a frame that was active is frozen, and only the one frozen here is released.
    op("DisableActivityWhenOpenGameOptions", [this] {
      if (!scene().getProp(frontEnd(), prop::active).truthy()) return rt::Value();
      frozen_ = true;
      scene().setProp(frontEnd(), prop::active, false);
      return rt::Value();
    });
    op("EnableActivityWhenCloseGameOptions", [this] {
      if (!frozen_) return rt::Value();
      frozen_ = false;
      scene().setProp(frontEnd(), prop::active, true);
      return rt::Value();
    });
  }

 private:
  bool frozen_ = false;
};

}  // namespace

void registerFrameSubroomImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<FrameSubroomImpl>(ctx, assetPath, name);
}

}  // namespace qv
