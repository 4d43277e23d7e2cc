// The loading screen `int_loading` ("assets/shared/interface/int_loading"): the platform's
// picture between levels. It is not one of a level's widgets; the platform sets it up once at
// launch, and the framework only chooses its animation for each level (`int_loading_impl`).
#include "shared/calls/module.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kImplPath = "assets/interface/int_loading_impl";

class Loading : public ScriptModule {
 public:
  explicit Loading(Context& ctx) : ScriptModule(ctx, "int_loading") {}

 protected:
  void install(const rt::Binder& op) override {
    op("Init", [this] {
      if (!calls::module::loadAndInit(ctx_, kImplPath, "int_loading_impl")) return rt::Value();
      scene().attach("int_loading_impl", name());
      return rt::Value();
    });
    op("Destroy", [] { return rt::Value(); });
  }
};

}  // namespace

void registerLoading(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Loading>(ctx, assetPath, name);
}

}  // namespace qv
