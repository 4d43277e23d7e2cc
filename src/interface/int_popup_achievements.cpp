// The achievement tooltip `int_popup_achievements` ("assets/interface/int_popup_achievements"): a
// single module that lays a list of header and description lines out one under the other, wraps
// them in a nine-slice frame and grows the panel out of the pointer to a place on screen. The
// trophy rooms ask for it through `PopupAchievementShow` and `PopupAchievementHide` of
// `interface_impl`, which keep the list in `event_tmr_end` and the hide flag `ishideanim` of this
// module's table, so both stay public fields.
#include <algorithm>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace {

constexpr const char* kRoot = "int_popup_achievements";
constexpr const char* kGrid = "grd_int_popup_achievements";
constexpr const char* kLines = "obj_int_popup_achievements_hub";
constexpr const char* kHeaderTemplate = "txt_int_popup_achievements_1_default";
constexpr const char* kDescriptionTemplate = "txt_int_popup_achievements_2_default";
constexpr const char* kTimer = "tmr_int_popup_achievements_show";
constexpr double kShowTime = 0.35;
constexpr double kAnimTime = 0.2;
constexpr double kDepth = 240;
constexpr double kCornerW = 60, kCornerH = 25, kMidW = 4, kMidH = 4;
constexpr double kMarginW = 60, kMarginH = 30;
constexpr double kLineGap = 5;
constexpr double kEdgeGap = 25;
constexpr double kPointerWidth = 32;
// The screen's horizontal extent in game-field coordinates.
constexpr double kLeft = 0, kRight = 1024, kWideLeft = -171, kWideRight = 1195;

class PopupAchievements : public ScriptModule {
 public:
  explicit PopupAchievements(Context& ctx) : ScriptModule(ctx, kRoot) {}

 protected:
  void install(const rt::Binder& op) override {
    op(hook::kInit, [this] { init(); });
    op("Show", [this] { show(); });
    op("ShowAnim", [this](const rt::Value& beg, const rt::Value& end, const std::string& id) {
      pf::Vec2 from, to;
      if (readPoint(beg, from) && readPoint(end, to)) showAnim(from, to, id);
    });
    op("HideAnim", [this](const std::string& id) { hideAnim(id); });
    op("EventAnimEnd", [this](const std::string& id) { animEnd(id); });
  }

 private:
  void init() {
    auto t = table();
    t->set("SHOW_TIME", kShowTime);
    t->set("ishideanim", false);
    t->set("event_tmr_end", rt::newTable());
    widget::kit::timerOnTop(ctx_, kTimer);
    scene().attach(kRoot, pf::roots::kInterfaceHub);
    // The adder passes no depth; the tooltip stands above the trophy rooms' own widgets.
    scene().setProp(kRoot, prop::depth, kDepth);
  }

  // A line text under the line group with every property of its template.
  void makeLine(const std::string& line, const rt::TablePtr& look) {
    if (!scene().exists(line)) scene().create(line, pf::ObjKind::Text, kLines);
    if (look) scene().apply(line, *look);
  }

  static rt::Value tint(const rt::Value& entry, const char* which) {
    const std::string n = which;
    return rt::newList(
        {entry["color_r_" + n].num(1), entry["color_g_" + n].num(1), entry["color_b_" + n].num(1)});
  }

  void show() {
    auto t = table();
    t->set("ishideanim", false);
    if (!scene().exists(kLines)) scene().create(kLines, pf::ObjKind::Group, kGrid);
    const rt::TablePtr headerLook = scene().snapshot(kHeaderTemplate);
    const rt::TablePtr descriptionLook = scene().snapshot(kDescriptionTemplate);
    const double t1 = scene().getProp(kHeaderTemplate, prop::y).num(0);
    const double t2 = scene().getProp(kDescriptionTemplate, prop::y).num(0);
    double blockH = 0, blockW = 0;
    int k = 0;
    const rt::TablePtr entries = t->get("event_tmr_end").table();
    for (const auto& entry : entries ? entries->list() : std::vector<rt::Value>{}) {
      ++k;
      const std::string header = "txt_int_popup_achievements_header_" + std::to_string(k);
      const std::string description = "txt_int_popup_achievements_description_" + std::to_string(k);
      makeLine(header, headerLook);
      makeLine(description, descriptionLook);
      scene().set(header, rt::Table{{prop::text, entry["str_1"]},
                                    {"y", t1 + blockH + kLineGap},
                                    {"tint", tint(entry, "1")}});
      const rt::Value text2 = entry["str_2"];
      scene().set(description, rt::Table{{prop::text, text2}, {prop::tint, tint(entry, "2")}});
      const pf::Vec2 hs = scene().drawnSize(header);
      const bool described = text2.isString() && !text2.str().empty();
      const pf::Vec2 ds = described ? scene().drawnSize(description) : pf::Vec2{};
      scene().setProp(description, prop::y, blockH + t2 + hs.y / 2 + ds.y / 2 + 2);
      blockH += (t2 - t1) + hs.y + ds.y;
      blockW = std::max({blockW, hs.x, ds.x});
    }
    const pf::Vec2 p = ctx_.pf.pointer.position();
    scene().set(
        kRoot,
        rt::Table{{prop::active, true}, {prop::visible, true}, {prop::x, p.x}, {prop::y, p.y}});
    scene().setProp(kLines, prop::y, -blockH / 2 + 15);
    const double w = blockW + kMarginW, h = blockH + kMarginH;
    const pf::Vec2 e = endPosition(p, w, h);
    calls::interface::frameGridSet(ctx_, "int_popup_achievements", w, h, kCornerW, kCornerH, kMidW,
                                   kMidH);
    showAnim(p, e, "show");
  }

  // Keeps the panel on screen: at the edges it stands inside them, near the top it opens below
  // the pointer (to its right close to the left edge, where the pointer would cover it).
  pf::Vec2 endPosition(pf::Vec2 p, double w, double h) const {
    const bool wide = ctx_.pf.display.info().wide_screen;
    const double left = wide ? kWideLeft : kLeft, right = wide ? kWideRight : kRight;
    pf::Vec2 e = p;
    if (p.x <= left + w / 2) e.x = left + w / 2 + kEdgeGap;
    if (p.x >= right - w / 2) e.x = right - w / 2 - kEdgeGap;
    if (p.y <= h) {
      e.x = p.x <= left + w ? p.x + w / 2 + kEdgeGap + kPointerWidth : p.x - w / 2 - kEdgeGap;
      e.y = p.y + h / 2 + kEdgeGap;
    } else {
      e.y = p.y - h / 2 - kEdgeGap;
    }
    return e;
  }

  pf::Handler end(const std::string& id) { return widget::stepEnd(ctx_, name(), id); }

  void showAnim(pf::Vec2 from, pf::Vec2 to, const std::string& id) {
    auto& anim = ctx_.pf.anim;
    anim.animate(kRoot, pf::Channel::Opacity, twoKeys(kAnimTime, 1, {0}, 1, {1}), false, end(id));
    anim.animate(kRoot, pf::Channel::Position,
                 twoKeys(kAnimTime, 1, {from.x, from.y}, 1, {to.x, to.y}), false, {});
    anim.animate(kRoot, pf::Channel::Scale, twoKeys(kAnimTime, 1, {0}, 1, {1}), false, {});
  }

  void hideAnim(const std::string& id) {
    auto& anim = ctx_.pf.anim;
    anim.animate(kRoot, pf::Channel::Opacity, twoKeys(kAnimTime, 2, {1}, 2, {0}), false, end(id));
    anim.animate(kRoot, pf::Channel::Scale, twoKeys(kAnimTime, 2, {1}, 2, {0}), false, {});
  }

  void animEnd(const std::string& id) {
    if (id == "show") {
      table()->set("ishideanim", false);
    } else if (id == "hide") {
      scene().remove(kLines);
      scene().set(kRoot, rt::Table{{prop::active, false}, {prop::visible, false}});
    }
  }
};

}  // namespace

void registerPopupAchievements(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<PopupAchievements>(ctx, assetPath, name);
}

}  // namespace qv
