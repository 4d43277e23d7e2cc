// The effects layer's front end `int_effects`: the layer the hint comets fly on, and the answer
// to the hidden-object panels' hint message, which points the comet at the objects it names.
#include "shared/interface/widget.h"

namespace qv {

namespace {

constexpr const char* kShowHoHint = "Command_Effect_ShowHoHint";

class Effects : public widget::FrontEnd {
 public:
  explicit Effects(Context& ctx) : FrontEnd(ctx, {.kind = "effects"}) {}

 protected:
  void onInit() override {
    subscribe(kShowHoHint, [this](const rt::Value& params) { showHoHint(params); });
  }

 private:
  // Each target is its own step; nothing ends it, the comet cleans up after itself.
  void showHoHint(const rt::Value& params) {
    auto targets = params["hint"].table();
    if (!targets) return;
    for (const auto& target : targets->entries()) {
      const rt::Value& t = target.second;
      const std::string object = t["obj_name"].toString();
      const std::string id = "ho_hint_show_" + object;
      startStep(id, rt::newTable(), "HoHintShowAnim", {object, t["pos_x"], t["pos_y"], id});
    }
  }
};

}  // namespace

void registerEffects(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Effects>(ctx, assetPath, name);
}

}  // namespace qv
