// The loading screen `int_loading` ("assets/shared/interface/int_loading"): the platform's
// picture between levels. It is not one of a level's widgets; the platform sets it up once at
// launch, and the framework only chooses its animation for each level (`int_loading_impl`).
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kImplPath = "assets/interface/int_loading_impl";

class Loading : public widget::WidgetModule {
 public:
  explicit Loading(Context& ctx) : WidgetModule(ctx, "int_loading") {}

 protected:
  void install(rt::Table& t) override {
    op(t, "Init", [this](const rt::Args&) {
      if (!ctx_.pf.level.loadModule(kImplPath)) return rt::Value();
      ctx_.rt.require("int_loading_impl", "Init");
      scene().attach("int_loading_impl", name());
      return rt::Value();
    });
    op(t, "Destroy", [](const rt::Args&) { return rt::Value(); });
  }
};

}  // namespace

void registerLoading(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Loading>(ctx, assetPath, name);
}

}  // namespace qv
