// The strategy guide's implementation `int_strategy_guide_impl`
// ("assets/interface/int_strategy_guide_impl"): the page layouts by number of images, the
// pointer bindings of the buttons, the image slots and the image window, and the guide's fades.
// The guide takes no wide-screen shift.
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

// Publishes the page layouts as a table and turns presses on buttons, image slots and the image
// window into operations of the `int_strategy_guide` front end. Presses go out through `require`,
// so the page and image shown are not tracked here. Showing and hiding fade the widget's own root,
// while page fades are passed to the front end's standard animations together with an end trigger
// made from the caller's id.
constexpr const char* kFrontEnd = "int_strategy_guide";
constexpr const char* kWindow = "wnd_int_strategy_guide_image";
constexpr double kFadeTime = 0.6;
constexpr double kWrapWidth = 420;
constexpr int kSlots = 6;

// Slot positions for 0 to 6 images on a page.
struct Slot {
  double x, y;
};
// The C++ index is the number of images, but list keys in the published table start at 1, so the
// layout for three images is row 4. With five images the last one stands alone in the right
// column.
const std::vector<Slot> kLayouts[] = {
    {},
    {{250, -180}},
    {{250, -180}, {250, -40}},
    {{250, -180}, {250, -40}, {250, 100}},
    {{150, -180}, {350, -180}, {150, -40}, {350, -40}},
    {{150, -180}, {350, -180}, {150, -40}, {350, -40}, {350, 100}},
    {{150, -180}, {350, -180}, {150, -40}, {350, -40}, {150, 100}, {350, 100}},
};

const char* const kButtons[][2] = {
    {"btn_int_strategy_guide_button_close", "ButtonCloseMouseDown"},
    {"btn_int_strategy_guide_button_toc", "ButtonTOCMouseDown"},
    {"btn_int_strategy_guide_button_next", "ButtonNextMouseDown"},
    {"btn_int_strategy_guide_button_prev", "ButtonPrevMouseDown"},
};

// "spr_" and the object's name after its first "_", then "_focus".
std::string highlightOf(const std::string& object) {
  // "btn_int_strategy_guide_button_toc" becomes "spr_int_strategy_guide_button_toc_focus". A name
  // without "_" stays whole, because npos + 1 wraps to 0.
  return "spr_" + object.substr(object.find('_') + 1) + "_focus";
}

rt::Value pageContentData() {
  auto rows = rt::newTable();
  for (const auto& layout : kLayouts) {
    auto slots = rt::newTable();
    for (const auto& s : layout) slots->push(rt::newList({s.x, s.y}));
    rows->push(rt::newTable({{"wrap_width", kWrapWidth}, {"slots", slots}}));
  }
  return rows;
}

class StrategyGuideImpl : public widget::Implementation {
 public:
  explicit StrategyGuideImpl(Context& ctx) : Implementation(ctx, "strategy_guide") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    publish("PAGE_CONTENT_DATA", pageContentData());
    auto& s = scene();
    Context& ctx = ctx_;
    const widget::kit::HoverStyle hover;
    for (const auto& [button, op] : kButtons) {
      // The handler runs long after this loop, so it keeps its own copy of the operation's name.
      const std::string call = op;
      s.setHandler(button, pf::PointerEvent::Down,
                   widget::action(name() + "." + call, [&ctx, call] {
                     ctx.rt.require(kFrontEnd, call);
                     widget::playClick(ctx);
                   }));
      widget::kit::bindHover(ctx_, name(), button, highlightOf(button), hover);
    }
    // The number in the slot's object name is also the argument of `ImageShow`, so both count from
    // 1. `kSlots` has to match the longest entry of `kLayouts`.
    for (int i = 1; i <= kSlots; ++i) {
      const std::string slot = "obj_int_strategy_guide_page_image_" + std::to_string(i);
      s.setHandler(slot, pf::PointerEvent::Down, widget::action(name() + ".ImageShow", [&ctx, i] {
                     ctx.rt.require(kFrontEnd, "ImageShow", {i});
                   }));
      widget::kit::bindHover(ctx_, name(), slot, highlightOf(slot), hover);
    }
    bind(kWindow, pf::PointerEvent::Down, "ImageHide");
    s.setHandler(kWindow, pf::PointerEvent::Enter, widget::action(name() + ".WindowEnter", [&ctx] {
                   setCursor(ctx, "CURSOR_DOWN");
                 }));
    s.setHandler(kWindow, pf::PointerEvent::Leave,
                 widget::action(name() + ".WindowLeave", [&ctx] { setCursor(ctx, {}); }));
  }

  widget::Step showStep(const rt::Args&) override {
    // The guide joins the interface list as its fade starts, and `hideStep` takes it off as the
    // other fade starts, not 0.6 s later when it has ended.
    calls::interface::addIntToList(ctx_, frontEnd());
    return {{widget::tween(name(), pf::Channel::Opacity, 0, 1, kFadeTime)}};
  }
  widget::Step hideStep(const rt::Args&) override {
    calls::interface::removeIntFromList(ctx_);
    return {{widget::tween(name(), pf::Channel::Opacity, 1, 0, kFadeTime)}};
  }

  void onInstall(const rt::Binder& op) override {
    op("WideScreenUpdate", [] {});
    // Spelling out the first pair lets the compiler deduce the element type for the second. `show`
    // is copied into the lambda, which outlives the loop.
    for (const auto& [opName, show] : {std::pair{"PageShowAnim", true}, {"PageHideAnim", false}})
      op(opName, [this, show = show](const std::string& panel, const std::string& id) {
        ctx_.rt.require(kFrontEnd, show ? "StdPageShowAnimation" : "StdPageHideAnimation",
                        {panel, widget::stepEnd(ctx_, kFrontEnd, id)});
      });
  }
};

}  // namespace

void registerStrategyGuideImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<StrategyGuideImpl>(ctx, assetPath, name);
}

}  // namespace qv
