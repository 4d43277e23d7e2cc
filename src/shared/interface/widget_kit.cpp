/*
 * Gives widgets built on the front-end protocol their shared helpers, mostly free functions that
 * keep no state and reach the scene, animations, timers and script globals through `ctx`. A hover
 * binding leads from a pointer event through `hover` to the cursor and the highlight fade. Frame
 * layout goes through the `interface` operations, fed by an implementation's published constants.
 * The one stateful part is the dialogue class: `adopt` stores a caller's object and two handlers,
 * the press operations run those handlers, and `release` forgets all three.
 */
#include "shared/interface/widget_kit.h"

#include "platform/names.h"
#include "platform/transporter.h"
#include "shared/calls/interface.h"
#include "shared/interface/mod_interface.h"

namespace qv::widget::kit {

void fadeHighlight(Context& ctx, const std::string& focus, bool enter, const HoverStyle& style) {
  const Track t = fadeFromHere(ctx, focus, enter ? 1 : 0, style.fullTime,
                               enter ? style.enterCode : style.leaveCode);
  ctx.pf.anim.animate(t.object, t.channel, t.keys, false, {});
}

void hover(Context& ctx, const std::string& focus, bool enter, const HoverStyle& style) {
  setCursor(ctx, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  fadeHighlight(ctx, focus, enter, style);
}

void bindHover(Context& ctx, const std::string& owner, const std::string& object,
               const std::string& focus, const HoverStyle& style) {
  // Both closures copy `focus` and `style` but hold `ctx` by reference, so the context must
  // outlive the bindings. With owner "int_a" and object "btn", the enter handler is named
  // "int_a.MouseEnterAnim btn".
  for (bool enter : {true, false})
    ctx.pf.scene.setHandler(
        object, enter ? pf::PointerEvent::Enter : pf::PointerEvent::Leave,
        action(owner + (enter ? ".MouseEnterAnim " : ".MouseLeaveAnim ") + object,
               [&ctx, focus, enter, style] { hover(ctx, focus, enter, style); }));
}

// Cuts at the first underscore only: "item_lamp_2" gives "lamp_2", and "item_" gives an empty
// string.
std::string itemStem(const std::string& item) {
  const auto at = item.find('_');
  return at == std::string::npos ? item : item.substr(at + 1);
}

void bindItemFlights(Context& ctx, const rt::Binder& ops) {
  // The operations capture this reference, not `ctx`, so the transporter has to outlive the
  // published table.
  auto& transporter = ctx.pf.transporter;
  ops("StdItemFlyAnimation", [&transporter](const std::string& object, const std::string& target,
                                            const rt::Value& trigger, rt::Flag) {
    transporter.fly(object, pf::FlightKind::SceneToSlot, target, trigger);
  });
  ops("StdItemDragAnimation", [&transporter](const std::string& object, const std::string& target,
                                             const rt::Value& trigger) {
    transporter.fly(object, pf::FlightKind::SlotToPointer, target, trigger);
  });
  ops("StdItemDropAnimation", [&transporter](const std::string& object, const std::string& target,
                                             const rt::Value& trigger, double endScale) {
    transporter.fly(object, pf::FlightKind::PointerToSlot, target, trigger, endScale);
  });
}

// A caption drawn 90 by 30 gives w = 100 and h = 40, so the rectangle starts at (-100, -20),
// measures 110 by 40 and reaches 10 past the origin on the right.
void fitHitToCaption(Context& ctx, const std::string& button, const std::string& caption) {
  const pf::Vec2 size = ctx.pf.scene.drawnSize(caption);
  const double w = 10 + size.x;
  const double h = 10 + size.y;
  ctx.pf.scene.setProp(button, "hit", rectTable({-w, -h / 2, w + 10, h}));
}

pf::Vec2 frameSize(Context& ctx, const std::string& impl, pf::Vec2 content) {
  const rt::Value frame = calls::interface::paramsForGrid(ctx, impl, content.x, content.y);
  // Width and height fall back separately to the content's own size when the answer holds no
  // number for them.
  return {frame["width"].num(content.x), frame["height"].num(content.y)};
}

void layOutFrame(Context& ctx, const std::string& grid, const std::string& impl, pf::Vec2 size) {
  // Looked up by name at each call, so constants published again by a reload count from the next
  // layout on.
  const rt::Value constants = ctx.rt.global(impl);
  calls::interface::frameGridSet(ctx, grid,
                                 rt::newTable({{"grid_w", size.x},
                                               {"grid_h", size.y},
                                               {"corner_w", constants["GRID_CORNER_W"]},
                                               {"corner_h", constants["GRID_CORNER_H"]},
                                               {"mid_w", constants["GRID_MID_W"]},
                                               {"mid_h", constants["GRID_MID_H"]}}));
}

void takeIntoLayer(Context& ctx, const std::string& object, const std::string& root) {
  ctx.pf.scene.setProp(object, prop::depth, kBehindWidget);
  ctx.pf.scene.attach(object, root);
}

void CallerObjectDialogue::adopt(const std::string& object, rt::Value click, rt::Value skip) {
  // Adopting the same object again skips the detach, yet still replaces both handlers below.
  if (!object_.empty() && object_ != object) scene().detach(object_);
  object_ = object;
  click_ = std::move(click);
  skip_ = std::move(skip);
  if (!object_.empty()) takeIntoLayer(ctx_, object_, name());
}

void CallerObjectDialogue::release() {
  // Detaching comes first because it needs the name that the next line clears; with no object
  // held, only the handlers are reset.
  if (!object_.empty()) scene().detach(object_);
  object_.clear();
  click_ = skip_ = rt::Value();
}

void CallerObjectDialogue::onInstall(const rt::Binder& op) {
  op("SkipClick", [this] {
    // The widget's hook runs before the caller's function, whose result is dropped: the operation
    // returns nil.
    onSkipPress();
    ctx_.rt.runHandler(skip_);
    return rt::Value();
  });
  op("ContinueClick", [this] {
    ctx_.rt.runHandler(click_);
    return rt::Value();
  });
}

bool armTimer(Context& ctx, const std::string& timer, double seconds, const rt::Value& trigger,
              const std::string& who) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(timer)) {
    ctx.pf.log.write(who + ": the timer '" + timer + "' is missing; nothing is timed");
    return false;
  }
  // Duration and end trigger are set before the timer starts, so the run uses them.
  scene.set(timer,
            rt::Table{{"seconds", seconds}, {"stopwatch", false}, {prop::endTrigger, trigger}});
  return ctx.pf.timers.play(timer);
}

void timerOnTop(Context& ctx, const std::string& timer) {
  const rt::Value top = ctx.rt.global("InterfaceWidget_Top_Name");
  ctx.pf.scene.attach(timer, top.isString() ? top.str() : kInterfaceTop);
}

std::vector<pf::Key> readKeys(const rt::Value& list) {
  std::vector<pf::Key> keys;
  auto rows = list.table();
  if (!rows) return keys;
  for (const auto& row : rows->list()) {
    auto cells = row.table();
    // Cells count from 1, and a key needs a time, a code and at least one value: {0.5, 2, 10, 20}
    // becomes time 0.5, code 2, values 10 and 20, while {0.5, 2} is skipped.
    if (!cells || cells->length() < 3) continue;
    pf::Key k{cells->get(1).num(), static_cast<int>(cells->get(2).integer()), {}};
    for (std::size_t i = 3; i <= cells->length(); ++i) k.values.push_back(cells->get(i).num());
    keys.push_back(std::move(k));
  }
  return keys;
}

double centredX(Context& ctx, double x) {
  // At an application width of 1366, x = 100 becomes 100 + 171 = 271; at 1024 it stays unchanged.
  return x + 0.5 * (ctx.pf.display.appWidth() - pf::kFieldWidth);
}

}  // namespace qv::widget::kit
