// The inventory bar's plain look "int_inventory_impl", for a level without a task header: the
// slots on one straight line, items keeping their size when the bar closes, removed sprites parked
// rather than deleted, the bar opening while the pointer is over it or its arrows and closing when
// it leaves, and two fairies flying while a slide runs.
//
// The front end needs more of a look than this one has of its own; it gets flat y offsets of 0,
// no hidden scale, x-only moves that report the id they were given, and task-header animations
// that move nothing and report their id (hidden-object scenes without a header fade the whole bar
// instead).
#include "interface/inventory_look.h"
#include "platform/names.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace {

constexpr const char* kFairies = "obj_int_inventory_fairy";
constexpr const char* kFairyLeft = "anm_int_inventory_fairy_left";
constexpr const char* kFairyRight = "anm_int_inventory_fairy_right";
constexpr const char* kFairySequence = "DoAnim";

class InventoryImpl : public InventoryLook {
 public:
  explicit InventoryImpl(Context& ctx)
      : InventoryLook(ctx, {.slotOffset = 100,
                            .shownY = 705,
                            .hiddenY = 778,
                            .moveY = false,
                            .hoverSound = false,
                            .closeOnLeave = false}) {}

 protected:
  void onInit() override {
    publishShared();
    publish("ITEM_POSITION_Y_OFFSET", rt::newList({0, 0, 0, 0, 0, 0, 0}));
    publish("DONT_DELETE_ITEMS", true);
    const std::string fe = frontEnd();
    for (const char* arrow : {"left", "right"}) {
      const std::string area = std::string("obj_int_inventory_btn_") + arrow;
      const std::string arg = std::string("('") + arrow + "')";
      scene().setHandler(area, pf::PointerEvent::Down, rt::Value(fe + ".ArrowClick" + arg));
      scene().setHandler(area, pf::PointerEvent::Enter, rt::Value(name() + ".ArrowEnter" + arg));
      scene().setHandler(area, pf::PointerEvent::Leave, rt::Value(name() + ".ArrowLeave" + arg));
    }
    scene().setHandler("spr_int_inventory", pf::PointerEvent::Enter, rt::Value(fe + ".Show(true)"));
    scene().setHandler("spr_int_inventory", pf::PointerEvent::Leave,
                       rt::Value(fe + ".Hide(false)"));
  }

  void onInstall(const rt::Binder& ops) override {
    installShared(ops);
    ops("ShowAnim", [this](const std::string& id) { slide(style_.shownY, 2, id); });
    ops("HideAnim", [this](const std::string& id) { slide(style_.hiddenY, 1, id); });
    for (const char* op : {"TaskHeaderShowAnim", "TaskHeaderHideAnim"})
      ops(op, [this](const std::string& id) { play(id, {}); });
    for (bool enter : {true, false})
      ops(enter ? "ArrowEnter" : "ArrowLeave", [this, enter](const std::string& arrow) {
        focus(arrow, enter);
        if (enter)
          ctx_.rt.require(frontEnd(), "Show", {true});
        else
          ctx_.rt.require(frontEnd(), "Hide", {false});
      });
    ops("FairyEnd", [this] { fairyEnded(); });
  }

 private:
  void slide(double to, int code, const std::string& id) {
    sliding_ = true;
    scene().setProp(kFairies, prop::active, true);
    startFairies();
    auto self = weak_from_this();
    ctx_.pf.anim.animate(kBody, pf::Channel::Y, {{0, code, {bodyY()}}, {kShowTime, code, {to}}},
                         false, widget::action(name() + ".slid", [this, self, id] {
                           if (self.expired()) return;
                           sliding_ = false;
                           ctx_.rt.require(frontEnd(), "EventAnimEnd", {id});
                         }));
  }

  void startFairies() {
    ctx_.pf.anim.playSequence(kFairyLeft, kFairySequence, rt::Value(name() + ".FairyEnd()"));
    ctx_.pf.anim.playSequence(kFairyRight, kFairySequence, {});
  }

  // The left fairy's end paces both: again while a slide runs, else they rest.
  void fairyEnded() {
    if (sliding_)
      startFairies();
    else
      scene().setProp(kFairies, prop::active, false);
  }

  bool sliding_ = false;
};

}  // namespace

void registerInventoryImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<InventoryImpl>(ctx, assetPath, name);
}

}  // namespace qv
