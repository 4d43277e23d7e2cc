// The loading screen's animation: `int_loading_impl` ("assets/interface/int_loading_impl") names
// the frame sequence of the level about to load.
#include <utility>

#include "platform/names.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kAnimation = "anm_int_loading_loading";
constexpr const char* kDefaultSequence = "func_lvl1";  // the menu and any other level

const std::pair<const char*, const char*> kSequences[] = {
    {"level1", "func_lvl1"},
    {"level2", "func_lvl2"},
    {"level3", "func_lvl3"},
    {"level4", "func_lvl4"},
};

class LoadingImpl : public ScriptModule {
 public:
  explicit LoadingImpl(Context& ctx) : ScriptModule(ctx, "int_loading_impl") {}

 protected:
  void install(const rt::Binder& op) override {
    op("Init", [] { return rt::Value(); });
    op("CheckLevel", [this](const rt::Value& level) {
      const char* sequence = kDefaultSequence;
      for (const auto& [name, seq] : kSequences)
        if (level.isString() && level.str() == name) sequence = seq;
      scene().setProp(kAnimation, prop::sequence, sequence);
      return rt::Value();
    });
  }
};

}  // namespace

void registerLoadingImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<LoadingImpl>(ctx, assetPath, name);
}

}  // namespace qv
