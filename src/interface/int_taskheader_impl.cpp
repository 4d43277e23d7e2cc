// The task header's look: the strip's two-phase moves (the panels go down in the first 0.6 s and
// come up with the header in the second), the tab highlights, and the times and heights that the
// inventory and panel looks copy at their own start, which is why the header is added first.
#include "interface/modules.h"
#include "platform/names.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr double kMoveBeg = 0.6;
constexpr double kMoveEnd = 1.2;
constexpr double kPosTop = 639;
constexpr double kPosBot = 830;
const widget::kit::HoverStyle kTabHover{0.3, 2, 1};

std::string focus(const std::string& tab) {
  return "spr_int_taskheader_" + tab + "_focus";
}

class TaskheaderImpl : public widget::Implementation {
 public:
  explicit TaskheaderImpl(Context& ctx) : Implementation(ctx, "taskheader") {}

 protected:
  void onInit() override {
    active_.clear();
    publish("MOVE_ANIM_TIME_BEG", kMoveBeg);
    publish("MOVE_ANIM_TIME_END", kMoveEnd);
    publish("MOVE_ANIM_POS_Y_TOP", kPosTop);
    publish("MOVE_ANIM_POS_Y_BOT", kPosBot);
    publish("DIRECTION", 0);
    for (const char* tab : {"inventory", "taskpanel"}) {
      const std::string area = std::string("obj_int_taskheader_") + tab;
      const std::string quoted = std::string("('") + tab + "')";
      scene().setHandler(area, pf::PointerEvent::Down, frontEnd() + ".MouseDown" + quoted);
      scene().setHandler(area, pf::PointerEvent::Enter, name() + ".TabEnter" + quoted);
      scene().setHandler(area, pf::PointerEvent::Leave, name() + ".TabLeave" + quoted);
    }
  }

  widget::Step showStep(const rt::Args&) override {
    activate("taskpanel", "inventory");
    return {{{name(),
              pf::Channel::Y,
              {{0, 0, {kPosBot}}, {kMoveBeg, 2, {kPosBot}}, {kMoveEnd, 2, {kPosTop}}}}}};
  }

  widget::Step hideStep(const rt::Args&) override {
    const double y = scene().getProp(name(), prop::y).num(kPosTop);
    return {{{name(),
              pf::Channel::Y,
              {{0, 1, {y}}, {kMoveBeg, 0, {kPosBot}}, {kMoveEnd, 0, {kPosBot}}}}}};
  }

  void onInstall(const rt::Binder& op) override {
    op("InventoryActivateAnim", [this](const rt::Args&) {
      activate("inventory", "taskpanel");
      return rt::Value();
    });
    op("TaskPanelActivateAnim", [this](const rt::Args&) {
      activate("taskpanel", "inventory");
      return rt::Value();
    });
    for (bool enter : {true, false})
      op(enter ? "TabEnter" : "TabLeave", [this, enter](const rt::Value& obj) {
        // The lit tab stays lit whatever the pointer does.
        const std::string tab = obj.toString();
        if (tab != active_) widget::kit::hover(ctx_, focus(tab), enter, kTabHover);
        return rt::Value();
      });
  }

 private:
  // Lights `tab` at once and puts the other out as a pointer leave would, default cursor too.
  void activate(const std::string& tab, const std::string& other) {
    scene().setProp(focus(tab), prop::opacity, 1);
    active_ = tab;
    widget::kit::hover(ctx_, focus(other), false, kTabHover);
  }

  std::string active_;
};

}  // namespace

void registerTaskheaderImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TaskheaderImpl>(ctx, assetPath, name);
}

}  // namespace qv
