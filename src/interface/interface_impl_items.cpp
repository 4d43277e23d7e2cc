// The item-panel half of `interface_impl`: the item records of a scene that shows pictures of
// what is to be found, the item panel's show and hide, a find and the picture's removal at the
// end of its flight, the switches between the two panels inside one scene, and the adders of the
// hint-elsewhere dialog and the achievement strip.
//
// The glue counts with seven visible places on the item panel: records beyond the seventh are
// out of view, and their scene objects take no input until they come into view.
#include "interface/interface_impl.h"
#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/interface/ho_tasks.h"

namespace qv {

namespace {

constexpr const char* kWho = "interface_impl";
constexpr double kVisiblePlaces = 7;
constexpr double kAchievDepth = 250;

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : v.isNil() ? "" : v.toString();
}

rt::Value sceneModuleField(Context& ctx, const char* field) {
  const rt::Value room = calls::room::current(ctx);
  return room.isString() ? ctx.rt.global(room.str()).get(field) : rt::Value();
}

// Whether a scene object of an item may be clicked once it is in view.
bool itemInput(Context& ctx, const rt::Value& marked) {
  return marked.num() != 1 && !sceneModuleField(ctx, "no_item_input").truthy();
}

void itemAdd(Context& ctx, const rt::Value& items, const std::string& item, rt::Value marked,
             const std::string& hint) {
  auto list = items.table();
  if (!list) {
    ctx.pf.log.write("interface_impl.ItemPanelItemAdd: no item list given; item '" + item +
                     "' not added");
    return;
  }
  const std::string stem = glue::sceneOnScreen(ctx);
  const std::string picture = "itm_" + stem + "_" + item;
  auto entry = ho::playedEntry(ctx, stem);
  if (!entry)
    ctx.pf.log.write(std::string(kWho) + ": warning: the scene '" + stem +
                     "' has no saved entry; it is played as a first visit");
  if (ho::itemFound(entry, picture)) return;
  if (marked.num() == 1 && entry && ho::unmarkDone(ctx, entry, rt::Value(item), stem, kWho))
    marked = 0;
  list->push(rt::newTable({{"name", picture}, {"marked", marked}, {"hint", hint}}));
  const bool inView = static_cast<double>(list->length()) <= kVisiblePlaces;
  ctx.pf.scene.setProp(hint, prop::input, inView && itemInput(ctx, marked));
}

void itemPanelShow(Context& ctx, const rt::Value& items) {
  calls::interface::itemPanelShow(ctx, items);
  glue::forward(ctx, "int_inventory", "ShowForTaskHeader");
}

// At the end of a find's flight: the picture goes, the record now coming into the seventh place
// gets its scene object's input, and the scene ends when the panel is empty, unless the player
// has left it meanwhile.
void itemRemove(Context& ctx, const rt::Value& picture, double countdown, bool tryComplete) {
  glue::forward(ctx, "int_itempanel", "DeleteObject", {picture});
  if (countdown >= kVisiblePlaces) {
    auto list = ctx.rt.global("int_itempanel").get("ho_items").table();
    const double at = list ? kVisiblePlaces + static_cast<double>(list->length()) - countdown : 0;
    const rt::Value rec = list ? list->get(rt::Value(at)) : rt::Value();
    if (rec.isTable() && itemInput(ctx, rec.get("marked")))
      ctx.pf.scene.setProp(text(rec.get("hint")), prop::input, true);
  }
  if (tryComplete && text(calls::room::current(ctx)).rfind("ho_", 0) == 0)
    calls::interface::itemPanelTryToComplete(ctx);
}

// A found item stays on the panel to be used in the scene: its first form goes, the picture
// takes input and shows its second form.
void enableToUse(Context& ctx, const std::string& picture) {
  const auto cut = picture.find('_');
  const std::string stem = cut == std::string::npos ? picture : picture.substr(cut + 1);
  ctx.pf.scene.remove("spr_" + stem + "_1");
  ctx.pf.scene.setProp(picture, prop::input, true);
  ctx.pf.scene.setProp("spr_" + stem + "_2", prop::opacity, 1);
}

void itemComplete(Context& ctx, const std::string& scene, const rt::Value& object,
                  const rt::Value& picture) {
  const double left = ctx.rt.global("interface").get("itempanel").get("countdown").num();
  if (left == 0) glue::stageRule(ctx, scene, false);
  if (!glue::loaded(ctx, "int_itempanel_impl")) {
    ctx.pf.log.write("interface_impl.ItemPanelItemComplete: no item panel look is loaded; '" +
                     text(picture) + "' does not fly");
    return;
  }
  calls::widgets::itemPanelContourFindAnim(ctx, object, picture, left,
                                           ctx.rt.global("ho_" + scene).get("use_ho_items"));
}

}  // namespace

void installInterfaceImplItems(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, kWho);
  op("ItemPanelItemAdd",
     [&ctx](const rt::Value& items, const std::string& item, const rt::Value& marked,
            const std::string& hint) { itemAdd(ctx, items, item, marked, hint); });
  op("ItemPanelShow", [&ctx](const rt::Value& items) { itemPanelShow(ctx, items); });
  op("ItemPanelItemComplete",
     [&ctx](const std::string& scene, const rt::Value& object, const rt::Value& picture) {
       itemComplete(ctx, scene, object, picture);
     });
  op("ItemPanelItemRemove",
     [&ctx](const rt::Value& picture, double countdown, const rt::Value& tryComplete) {
       itemRemove(ctx, picture, countdown, tryComplete.isNil() || tryComplete.truthy());
     });
  op("ItemPanelItemEnableToUse", [&ctx](const std::string& picture) { enableToUse(ctx, picture); });
  op("ItemPanelHide", [&ctx] {
    calls::interface::itemPanelHide(ctx);
    glue::forward(ctx, "int_inventory", "HideForTaskHeader");
  });
  // The header's hide gives the inventory its input back when it ends, after the item panel's
  // show has taken it.
  op("ChangeTaskPanelToItemPanel", [&ctx](const rt::Value& items) {
    glue::forward(ctx, "int_taskheader", "Hide");
    glue::forward(ctx, "int_taskpanel", "HideForTaskHeader");
    itemPanelShow(ctx, items);
  });
  op("ChangeItemPanelToTaskPanel", [&ctx](const rt::Value& tasks) {
    glue::forward(ctx, "int_itempanel", "Hide");
    glue::taskPanelShow(ctx, tasks, true);
  });

  op("DialogHintAdd", [&ctx](const rt::Value& depth) {
    calls::interface::customWidgetAdd(ctx, "InterfaceWidget_DialogHint",
                                      "assets/interface/int_dialog_hint", "int_dialog_hint", depth);
  });
  op("DialogHintShow", [&ctx](const rt::Value& room) {
    ctx.pf.bus.send("Command_DialogHint_Show", rt::newTable({{"room", room}}));
  });
  op("DialogHintHide", [&ctx] { ctx.pf.bus.send("Command_DialogHint_Hide", rt::newTable()); });
  op("AchievAdd", [&ctx] {
    calls::interface::customWidgetAdd(ctx, "InterfaceWidget_Achiev", "assets/interface/int_achiev",
                                      "int_achiev", kAchievDepth);
    if (!glue::loaded(ctx, "int_achiev")) {
      ctx.pf.log.write("interface_impl.AchievAdd: no achievement strip in this build; skipped");
      return;
    }
    calls::widgets::achievCheckScreen(ctx);
  });
}

}  // namespace qv
