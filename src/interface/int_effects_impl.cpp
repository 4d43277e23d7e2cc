// The effects layer's implementation: its root carries the hint comets, and a hidden-object hint
// target gets the comet unless it is a panel item.
#include "shared/calls/common_impl.h"
#include "shared/common/common.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

class EffectsImpl : public widget::Implementation {
 public:
  explicit EffectsImpl(Context& ctx) : Implementation(ctx, "effects") {}

 protected:
  void onInstall(const rt::Binder& op) override {
    op("Destroy", [] { return rt::Value(); });
    op("HoHintShowAnim", [this](const rt::Value& obj) {
      const std::string target = obj.toString();
      if (objectPrefix(target).value_or("") != "itm")
        calls::common_impl::hintShowPlace(ctx_, target);
      return rt::Value();
    });
  }
};

}  // namespace

void registerEffectsImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<EffectsImpl>(ctx, assetPath, name);
}

}  // namespace qv
