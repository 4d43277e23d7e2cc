// The popup's look: the caption grows out of its start point to where it settles and shrinks
// away where it stands. Both animate the front end's root.
#include "shared/interface/int_popup.h"
#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_popup";
constexpr double kGrowTime = 0.2;
constexpr double kShrinkTime = 0.2;

class PopupImpl : public widget::Implementation {
 public:
  explicit PopupImpl(Context& ctx) : Implementation(ctx, "popup") {}

 protected:
  void onInit() override {
    publish("GRID_CORNER_W", 59);
    publish("GRID_CORNER_H", 23);
    publish("GRID_MID_W", 4);
    publish("GRID_MID_H", 4);
    publish("GRID_BORDER_W", 30);
    publish("GRID_BORDER_H", 15);
    publish("OFFSET_POS_X", popup::kOffsetX);
    publish("OFFSET_POS_Y", popup::kOffsetY);
    publish("SHOW_ANIM_TIME", kGrowTime);
    publish("HIDE_ANIM_TIME", kShrinkTime);
  }

  // Each track starts from its first key, so a caption replaced or hidden mid-way jumps there.
  void onInstall(rt::Table& t) override {
    animation(t, "ShowAnim", [](const rt::Args& a) {
      pf::Vec2 from, to;
      readPoint(rt::arg(a, 0), from);
      readPoint(rt::arg(a, 1), to);
      return widget::Step{
          {widget::tween(kRoot, pf::Channel::Opacity, 0, 1, kGrowTime, 1),
           {kRoot, pf::Channel::Position, twoKeys(kGrowTime, 1, {from.x, from.y}, 1, {to.x, to.y})},
           {kRoot, pf::Channel::Scale, twoKeys(kGrowTime, 1, {0, 0}, 1, {1, 1})}}};
    });
  }

  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(kRoot, pf::Channel::Opacity, 1, 0, kShrinkTime, 2),
             {kRoot, pf::Channel::Scale, twoKeys(kShrinkTime, 2, {1, 1}, 2, {0, 0})}}};
  }
};

}  // namespace

void registerPopupImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<PopupImpl>(ctx, assetPath, name);
}

}  // namespace qv
