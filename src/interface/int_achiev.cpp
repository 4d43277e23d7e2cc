// The achievement strip `int_achiev` ("assets/interface/int_achiev"): three panels at the left
// edge that announce earned achievements and found collectables. Names wait in the queue
// `stack_name` (a public list: `ShowAchiev` of `interface_impl` appends to it); the first free
// panel takes the head, slides out, stays 4 s from the start of its slide unless hovered and
// slides back. A hover during the slide back takes the x channel over, and since the replaced
// slide's end trigger never runs, the panel keeps its name and stays busy.
#include <array>
#include <deque>

#include "interface/trophy_visit.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/rm_collectable.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_achiev";
constexpr double kShowTime = 1, kHideTime = 1, kSetTime = 4;
constexpr double kRestX = -180, kSlide = 347, kShownX = kRestX + kSlide;
constexpr int kSlideInterp = 2;
constexpr int kPanels = 3;
constexpr int kCollectableSlots = 12;
constexpr const char* kAppearSound = "aud_game_help_appears";
constexpr const char* kDisappearSound = "aud_game_help_dissappears";
constexpr const char* kCollectablePrefix = "ce_col_";
// The achievement pages of chapters 1 to 4.
constexpr int kTutorPages[] = {11, 21, 25, 28};

std::string n(int panel) {
  return std::to_string(panel);
}
std::string panelSprite(int p) {
  return "spr_int_achiev_" + n(p);
}
std::string timerOf(int p) {
  return "tmr_ach_" + n(p);
}

// The collectables room's slot count: the length of its state list, 12 while it is not loaded.
std::size_t collectableSlots(Context& ctx) {
  const std::size_t slots = calls::rm_collectable::slots(ctx);
  return slots ? slots : kCollectableSlots;
}

class Achiev : public ScriptModule {
 public:
  explicit Achiev(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [this] { init(); });
    op("CheckScreen", [this] {
      scene().setProp(kRoot, prop::x, -0.5 * (ctx_.pf.display.appWidth() - pf::kFieldWidth));
    });
    op("SetAchiev", [this] { setAchiev(); });
    op("ShowAnim", [this](const rt::Value&, int p) { showAnim(p); });
    op("HideAnim", [this](const rt::Value&, int p) { hideAnim(p); });
    op("EventAnimEnd", [this](const rt::Value&, int p) { displayOver(p); });
    op("HideAchiev", [this](int p) { slidBack(p); });
    op("AchMouseEnter", [this](int p, rt::Flag fromTutor) {
      if (!valid(p)) return;
      if (!fromTutor) setCursor(ctx_, "CURSOR_HAND");
      hovered_ = p;
      showAnim(p);
    });
    op("AchMouseLeave", [this](int p, rt::Flag fromTutor) {
      if (!valid(p)) return;
      setCursor(ctx_, "CURSOR_DEFAULT");
      hovered_ = 0;
      if (fromTutor) {
        ctx_.pf.timers.stop(timerOf(p));
        displayOver(p);
      } else {
        armDisplay(p);
      }
    });
    op("AchMouseEnterSet", [this](int p) {
      if (valid(p)) hovered_ = p;
    });
    op("GotoAchievements", [this] { visit("rm_achievements"); });
    op("GotoCollectable", [this] { visit("rm_collectable"); });
  }

 private:
  static bool valid(int p) { return p >= 1 && p <= kPanels; }

  void init() {
    auto t = table();
    t->set("SHOW_ANIM_TIME", kShowTime);
    t->set("HIDE_ANIM_TIME", kHideTime);
    t->set("SET_ANIM_TIME", kSetTime);
    t->set("stack_name", rt::newTable());
    busy_.fill(false);
    hovered_ = 0;
    setCloseId(0);
    publishBusy();
    scene().attach(kRoot, pf::roots::kInterfaceHub);
    resumeTutorPages();
  }

  // A chapter's achievement page counts as shown from the moment it is shown, and stays started
  // until it is answered: a game saved while it was up would otherwise never show it again and
  // never mark it done. The level load queues a started page's part, which brings the page back
  // at the first panel as soon as the game is entered.
  void resumeTutorPages() {
    for (int page : kTutorPages) {
      const std::string tutor = "tutor_" + n(page);
      Context& ctx = ctx_;
      calls::cmn::addSubscriber(ctx_, tutor,
                                rt::bind("int_achiev.resume_" + tutor,
                                         [&ctx, tutor, page] {
                                           if (calls::cmn::isEventStart(ctx, tutor) &&
                                               !calls::cmn::isEventDone(ctx, tutor) &&
                                               tutorialsOffered(savedState(ctx)) &&
                                               !tutorialsSkipped(savedState(ctx)))
                                             calls::interface_impl::showAchieveTutor(ctx, 1, page);
                                         }),
                                "instant");
    }
  }

  rt::TablePtr queue() {
    auto t = table();
    auto q = t->get("stack_name").table();
    if (!q) t->set("stack_name", q = rt::newTable());
    return q;
  }

  // `busy_panel` is read by name by the tutorial handlers.
  void publishBusy() {
    auto list = rt::newTable();
    for (bool b : busy_) list->push(b ? 1 : 0);
    table()->set("busy_panel", list);
  }
  void setCloseId(int p) { table()->set("close_id", p); }

  void setAchiev() {
    auto q = queue();
    if (q->length() == 0) return;
    int p = 1;
    while (p <= kPanels && busy_[p - 1]) ++p;
    if (p > kPanels) return;
    busy_[p - 1] = true;
    publishBusy();
    const std::string name = q->get(1).toString();
    // The head leaves the queue: rebuild the list without it.
    auto rest = rt::newTable();
    for (std::size_t i = 2; i <= q->length(); ++i) rest->push(q->get(i));
    table()->set("stack_name", rest);
    fill(p, name);
    showAnim(p);
  }

  void fill(int p, const std::string& name) {
    const bool collectable = name.rfind(kCollectablePrefix, 0) == 0;
    const std::string title = "txt_int_achiev_" + n(p), line = title + "_text";
    const std::string count = title + "_collectable";
    if (collectable) {
      scene().set(title, rt::Table{{prop::text, name}, {prop::y, -33}});
      scene().set(line, rt::Table{{prop::text, "ce_col_find"}, {prop::y, 2}});
      scene().set(count, rt::Table{{prop::opacity, 1},
                                   {"text", std::to_string(collectablesFound(savedState(ctx_))) +
                                                "/" + std::to_string(collectableSlots(ctx_))}});
    } else {
      scene().set(title, rt::Table{{prop::text, "ce_ach_" + name}, {prop::y, -27}});
      scene().set(line, rt::Table{{prop::text, "ce_ach_" + name + "_text"}, {prop::y, 20}});
      scene().setProp(count, prop::opacity, 0);
    }
    scene().setProp("spr_int_achiev_pic_" + n(p), prop::resource,
                    std::string(collectable ? "assets/levels/common/collectable/"
                                            : "assets/levels/common/achievement/") +
                        name);
    scene().setHandler(panelSprite(p), pf::PointerEvent::Up,
                       rt::Value(std::string(kRoot) +
                                 (collectable ? ".GotoCollectable()" : ".GotoAchievements()")));
  }

  void slide(int p, double to, pf::Handler end) {
    const std::string panel = panelSprite(p);
    const double from = scene().getProp(panel, prop::x).num(kRestX);
    ctx_.pf.anim.animate(panel, pf::Channel::X,
                         twoKeys(kShowTime, kSlideInterp, {from}, kSlideInterp, {to}), false,
                         std::move(end));
  }

  void armDisplay(int p) {
    widget::kit::armTimer(ctx_, timerOf(p), kSetTime,
                          rt::Value(std::string(kRoot) + ".EventAnimEnd('hide'," + n(p) + ")"),
                          name());
  }

  void showAnim(int p) {
    if (!valid(p)) return;
    slide(p, kShownX, {});
    if (hovered_ == p) {
      ctx_.pf.timers.stop(timerOf(p));
      return;
    }
    armDisplay(p);
    common_audio::playSfx(ctx_, kAppearSound);
  }

  void displayOver(int p) {
    if (!valid(p)) return;
    setCloseId(p);
    calls::interface_impl::hideAchiev(ctx_);
  }

  void hideAnim(int p) {
    if (!valid(p)) return;
    common_audio::playSfx(ctx_, kDisappearSound);
    const double from = scene().getProp(panelSprite(p), prop::x).num(kShownX);
    slide(p, from - kSlide, rt::Value(std::string(kRoot) + ".HideAchiev(" + n(p) + ")"));
  }

  void slidBack(int p) {
    if (!valid(p)) return;
    busy_[p - 1] = false;
    publishBusy();
    scene().setProp("txt_int_achiev_" + n(p), prop::text, "");
    scene().setProp("txt_int_achiev_" + n(p) + "_text", prop::text, "");
    if (queue()->length() > 0) setAchiev();
  }

  void visit(const char* room) {
    Context& ctx = ctx_;
    trophy::start(ctx_, {.room = room,
                         .widgets = trophy::kHudWidgets,
                         .clickSound = false,
                         .afterRoomChange = [&ctx] { trophy::closeMapIfOpen(ctx); }});
  }

  std::array<bool, kPanels> busy_{};
  int hovered_ = 0;
};

}  // namespace

void registerAchiev(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Achiev>(ctx, assetPath, name);
}

}  // namespace qv
