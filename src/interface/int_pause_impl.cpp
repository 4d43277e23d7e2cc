// The look of the pause overlay: `int_pause_impl` ("assets/interface/int_pause_impl"). The
// overlay comes at once and fades out; while it is up the top layer and the transporter layer,
// which stand above it, are made transparent.
#include "platform/names.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"

namespace qv {

namespace {

constexpr const char* kOverlay = "obj_int_pause_pause";
constexpr double kFadeTime = 0.3;

const std::vector<std::string>& layersAbove() {
  static const std::vector<std::string> layers{kInterfaceTop, pf::roots::kTransporter};
  return layers;
}

class PauseImpl : public widget::Implementation {
 public:
  explicit PauseImpl(Context& ctx) : Implementation(ctx, "pause") {}

 protected:
  // No tracks: the step ends at once.
  widget::Step showStep(const rt::Args&) override {
    auto& anim = ctx_.pf.anim;
    // A show during the fade-out must not be faded away by it.
    anim.stop(kOverlay, pf::Channel::Opacity);
    for (const auto& layer : layersAbove()) anim.stop(layer, pf::Channel::Opacity);
    auto& s = scene();
    s.set(
        kOverlay,
        rt::Table{
            {prop::active, true}, {prop::visible, true}, {prop::input, true}, {prop::opacity, 1}});
    s.set(layersAbove(), rt::Table{{prop::opacity, 0}});
    return {};
  }

  void onInstall(const rt::Binder& op) override {
    // The fade's end puts everything in its final state before the front end hears of it.
    op("HideAnim", [this](const rt::Value& step) {
      const std::string id = step.toString();
      Context& ctx = ctx_;
      const std::string front = frontEnd();
      auto end = widget::action(name() + ".HideAnim.end", [&ctx, front, id] {
        ctx.pf.scene.set(
            kOverlay,
            rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
        ctx.pf.scene.set(layersAbove(), rt::Table{{prop::opacity, 1}});
        ctx.rt.require(front, "EventAnimEnd", {id});
      });
      auto& anim = ctx_.pf.anim;
      for (const auto& layer : layersAbove())
        anim.animate(layer, pf::Channel::Opacity, {{0, 3, {0}}, {kFadeTime, 3, {1}}}, false, {});
      if (!anim.animate(kOverlay, pf::Channel::Opacity, {{0, 3, {1}}, {kFadeTime, 3, {0}}}, false,
                        end))
        ctx_.rt.runHandler(end);
      return rt::Value();
    });
  }
};

}  // namespace

void registerPauseImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<PauseImpl>(ctx, assetPath, name);
}

}  // namespace qv
