// The notification panel's front end `int_panel_notification`: a notice slides in from the left
// edge, stays 4 s and slides out; notices posted meanwhile wait in a queue and follow one by
// one. Each notice type has its own group of objects, parked while not on screen. A click on
// the notice's button dismisses it and reports its type.
//
// Phases: Hidden ("hide"), Showing (sliding in), Shown (still, input on), Hiding (sliding out).
#include <deque>

#include "shared/interface/widget.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kStorage = "int_panel_notification_storage";
constexpr const char* kStorageImpl = "int_panel_notification_storage_impl";
constexpr const char* kSlider = "int_panel_notification_impl_root";
constexpr const char* kTimer = "tmr_int_panel_notification";

struct Notice {
  std::string type;
  rt::Value data;
};

std::string noticeGroup(const std::string& type) {
  return "obj_int_panel_notification_" + type;
}

class PanelNotification : public widget::FrontEnd {
 public:
  explicit PanelNotification(Context& ctx)
      : FrontEnd(ctx, {.kind = "panel_notification", .followScreen = true}) {}

 protected:
  void onInit() override {
    scene().attach(kStorageImpl, kStorage);
    queue_.clear();
    currentType_.clear();
  }

  void show(const rt::Args& a) override {
    Notice notice{rt::arg(a, 0).toString(), rt::arg(a, 1)};
    if (!scene().exists(noticeGroup(notice.type))) {
      ctx_.pf.log.write("int_panel_notification.Show: there is no notice of the type '" +
                        notice.type + "'; nothing is shown");
      return;
    }
    if (phase() == widget::Phase::Hidden)
      slideIn(notice);
    else
      queue_.push_back(std::move(notice));
  }

  // Whoever ends the notice, its 4 s end with it: left running, the timer would cut the next
  // notice short.
  void onHide(const rt::Args&) override { ctx_.pf.timers.stop(kTimer); }

  void onShown(const rt::Value&) override {
    if (ctx_.pf.timers.running(kTimer)) return;
    widget::kit::armTimer(ctx_, kTimer, delayTime(), rt::Value(name() + ".Hide()"), name());
  }

  void onHidden(const rt::Value&) override {
    scene().attach(noticeGroup(currentType_), kStorage);
    if (queue_.empty() || phase() != widget::Phase::Hidden) return;
    Notice next = std::move(queue_.front());
    queue_.pop_front();
    slideIn(next);
  }

  void onInstall(rt::Table& t) override {
    op(t, "MouseDown", [this](const rt::Args&) {
      ctx_.pf.timers.stop(kTimer);
      hide({});
      ctx_.pf.bus.send("Event_PanelNotification_Click",
                       rt::newTable({{"notification_type", currentType_}}));
      return rt::Value();
    });
  }

 private:
  double delayTime() const { return ctx_.rt.global(implName())["DELAY_TIME"].num(4); }

  void slideIn(const Notice& notice) {
    currentType_ = notice.type;
    scene().attach(noticeGroup(notice.type), kSlider);
    ctx_.rt.require(implName(), "SetExtended", {notice.type, notice.data});
    beginShow({});
  }

  std::deque<Notice> queue_;
  std::string currentType_;
};

}  // namespace

void registerPanelNotification(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<PanelNotification>(ctx, assetPath, name);
}

}  // namespace qv
