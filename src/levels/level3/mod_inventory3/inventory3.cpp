// The chapter inventory `inventory3`, which the chapter's start loads before the level load. Its
// layout holds the chapter's items, each with its drop bound to the module that uses it; the
// close-up items' cards join it as they are built.
#include "shared/script_module.h"

namespace qv {

namespace {

class Inventory3 : public ScriptModule {
 public:
  explicit Inventory3(Context& ctx) : ScriptModule(ctx, "inventory3") {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [] {});
  }
};

}  // namespace

void registerInventory3(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Inventory3>(ctx, assetPath, name);
}

}  // namespace qv
