// The hint-elsewhere dialog `int_dialog_hint` ("assets/interface/int_dialog_hint"): a single
// module that shows the miniature of the room the next hint lies in; a press on it or on the
// teleport control travels there. It answers two messages of its own: the show fades in, the
// hide is at once and also runs while nothing is shown, so every closer can send it blindly.
#include <utility>
#include <vector>

#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_dialog_hint";
constexpr const char* kMiniature = "spr_int_dialog_hint";
constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
constexpr const char* kShowMessage = "Command_DialogHint_Show";
constexpr const char* kHideMessage = "Command_DialogHint_Hide";
constexpr const char* kShowSound = "aud_game_hint_go_other_zone";
constexpr const char* kTravelSound = "aud_game_hint_go_other_zone_go";
constexpr double kFadeIn = 0.3;
constexpr int kFadeInterp = 2;
const widget::kit::HoverStyle kHover{};

class DialogHint : public ScriptModule {
 public:
  explicit DialogHint(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    // The depth is not applied: the dialog stands where its layout puts it.
    op(hook::kInit, [this] {
      unsubscribeAll();
      scene().attach(kRoot, pf::roots::kInterfaceHub);
      subscribe(kShowMessage, [](DialogHint& m, const rt::Value& p) { m.show(p); });
      subscribe(kHideMessage, [](DialogHint& m, const rt::Value&) { m.hide(); });
    });
    op("Destroy", [this] { unsubscribeAll(); });
    op("MouseDown", [this](const std::string& room) { travel(room); });
    op("ButtonCloseMouseEnterAnim", [this](const rt::Value& sender) { hover(sender, true); });
    op("ButtonCloseMouseLeaveAnim", [this](const rt::Value& sender) { hover(sender, false); });
  }

 private:
  using Receiver = void (*)(DialogHint&, const rt::Value&);

  void subscribe(const char* message, Receiver f) {
    std::weak_ptr<ScriptModule> self = weak_from_this();
    rt::Value handler = rt::bind(name() + ".on " + message, [self, f](const rt::Value& params) {
      if (auto alive = self.lock()) f(static_cast<DialogHint&>(*alive), params);
    });
    ctx_.pf.bus.subscribe(message, handler);
    subscriptions_.emplace_back(message, std::move(handler));
  }
  void unsubscribeAll() {
    for (const auto& [message, handler] : subscriptions_) ctx_.pf.bus.unsubscribe(message, handler);
    subscriptions_.clear();
  }

  void show(const rt::Value& params) {
    const std::string room = nameOrEmpty(params["room"]);
    std::string picture = "miniback";
    if (!room.empty())
      if (const rt::Value variant = minibackVariant(savedState(ctx_), room); !variant.isNil())
        picture += std::to_string(variant.integer());
    // A bound call rather than a code string: the room comes from a message.
    Context& ctx = ctx_;
    const rt::Value press = widget::action(
        name() + ".MouseDown", [&ctx, room] { ctx.rt.require(kRoot, "MouseDown", {room}); });
    scene().set(kMiniature,
                rt::Table{{prop::input, true},
                          {prop::visible, true},
                          {"resource", "assets/levels/" + currentChapter(savedState(ctx_)) + "/" +
                                           room + "/" + picture}});
    scene().setHandler(kMiniature, pf::PointerEvent::Down, press);
    scene().setHandler(kTeleport, pf::PointerEvent::Down, press);
    showRoot();
    common_audio::playSfx(ctx_, kShowSound);
    ctx_.pf.anim.animate(
        kRoot, pf::Channel::Opacity,
        widget::tween(kRoot, pf::Channel::Opacity, 0, 1, kFadeIn, kFadeInterp).keys, false,
        widget::kit::selfHandler<DialogHint>(*this, name() + ".ShowEnd",
                                             [](DialogHint& m) { m.showRoot(); }));
  }

  void showRoot() {
    scene().set(kRoot, rt::Table{{prop::active, true}, {prop::visible, true}, {prop::input, true}});
  }

  void hide() {
    scene().setProp(kRoot, prop::input, false);
    calls::common_impl::clearHintDialog(ctx_);
    ctx_.pf.anim.stop(kRoot, pf::Channel::Opacity);
    scene().set(kRoot,
                rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
  }

  void travel(const std::string& room) {
    calls::common::closeOpenZone(ctx_);
    calls::common::gotoRoom(ctx_, room);
    calls::interface_impl::dialogHintHide(ctx_);
    common_audio::playSfx(ctx_, kTravelSound);
  }

  // The highlight of a control is "spr_<its name after the first underscore>_focus".
  void hover(const rt::Value& sender, bool enter) {
    const auto rest = objectName(nameOrEmpty(sender));
    if (!rest) return;
    widget::kit::hover(ctx_, "spr_" + *rest + "_focus", enter, kHover);
  }

  std::vector<std::pair<std::string, rt::Value>> subscriptions_;
};

}  // namespace

void registerDialogHint(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<DialogHint>(ctx, assetPath, name);
}

}  // namespace qv
