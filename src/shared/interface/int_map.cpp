// The chapter map's front end `int_map` ("assets/shared/interface/int_map"). Its implementation
// `int_map_impl` holds the map record's operations, the marks and travel; the front end owns the
// window's steps. While the map fades its input catcher takes every press, so nothing on the map
// answers before it is fully open or after its closing has begun; the implementation's group is
// off the drawn tree whenever the map is closed.
#include "platform/names.h"
#include "shared/calls/common_impl.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kImpl = "int_map_impl";
constexpr const char* kCatcher = "int_map_input";
constexpr const char* kClose = "obj_int_map_impl_close";
constexpr const char* kTopLock = "obj_int_top_lock";
constexpr const char* kMapButton = "obj_int_button_map";

class Map : public widget::FrontEnd {
 public:
  explicit Map(Context& ctx) : FrontEnd(ctx, {.kind = "map", .followScreen = true}) {}

 protected:
  void onInit() override { scene().detach(kImpl); }

  void onInstall(const rt::Binder& op) override {
    op("Close", [this] { close(); });
  }

  void show(const rt::Args&) override {
    if (phase() != widget::Phase::Hidden) return;
    setPhase(widget::Phase::Showing);
    calls::common_impl::setInMap(ctx_, true);
    scene().attach(kImpl, name());
    scene().set(name(),
                rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
    scene().setProp(kImpl, prop::input, false);
    scene().setProp(kCatcher, prop::input, true);
    startStep("show", {}, "ShowAnim", {"show"});
  }

  void onShown(const rt::Value&) override {
    scene().setProp(kImpl, prop::input, true);
    scene().setProp(kCatcher, prop::input, false);
    scene().setProp(kClose, prop::input, true);
    // The blocker of a held input lock would cover the map.
    if (calls::common_impl::inputLocked(ctx_)) scene().setProp(kTopLock, prop::input, false);
  }

  // Also reached during the opening (the room change, the back key): the opening's end then
  // finds no running step and changes nothing.
  void close() {
    if (phase() != widget::Phase::Showing && phase() != widget::Phase::Shown) return;
    setPhase(widget::Phase::Hiding);
    calls::common_impl::setInMap(ctx_, false);
    scene().setProp(kImpl, prop::input, false);
    scene().setProp(kCatcher, prop::input, true);
    startStep("hide", {}, "HideAnim", {"hide"});
  }

  void onHidden(const rt::Value&) override {
    scene().detach(kImpl);
    if (ctx_.pf.build.info().mobile()) {
      ctx_.pf.cache.unloadTextures(kImpl);
      ctx_.pf.cache.clearUnused();
    }
    scene().setProp(kMapButton, prop::input, true);
  }
};

}  // namespace

void registerMap(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Map>(ctx, assetPath, name);
}

}  // namespace qv
