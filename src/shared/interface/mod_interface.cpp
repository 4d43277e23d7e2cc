// Assembly of the module `interface`, its registration, and the widget registry: identifiers,
// `Init`, `WidgetAdd`, `CustomWidgetAdd`, `WidgetRemove`, `LoadImplementation` and
// `WideScreenUpdate`.
//
// The table is built by `buildInterface`, which calls one installer per source file; the state
// the closures share is the run's `InterfaceState`, reset at every load of the module.
#include "shared/interface/mod_interface.h"

#include <memory>
#include <optional>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/calls/module.h"
#include "shared/calls/port.h"
#include "shared/interface/facade.h"

namespace qv {

namespace {

// One row of the starting registry. Besides copying it into st.widgets, init defines a constant
// whose value is its own name, so what a script passes as InterfaceWidget_Map is the very string
// the registry is keyed by.
struct WidgetEntry {
  const char* identifier;
  // An empty module makes widgetModule answer as it does for an unknown identifier, so WidgetAdd
  // only logs and WidgetRemove does nothing until CustomWidgetAdd assigns a module.
  const char* module;  // "" for the reserved identifiers
};

const WidgetEntry kStandardWidgets[] = {
    {"InterfaceWidget_FrameSubroom", "int_frame_subroom"},
    {"InterfaceWidget_Inventory", "int_inventory"},
    {"InterfaceWidget_TaskPanel", "int_taskpanel"},
    {"InterfaceWidget_TaskHeader", "int_taskheader"},
    {"InterfaceWidget_ItemPanel", "int_itempanel"},
    {"InterfaceWidget_BtnHint", "int_button_hint"},
    {"InterfaceWidget_BtnSkip", "int_button_skip"},
    {"InterfaceWidget_BtnInfo", "int_button_info"},
    {"InterfaceWidget_BtnReset", "int_button_reset"},
    {"InterfaceWidget_BtnGuide", "int_button_guide"},
    {"InterfaceWidget_Map", "int_map"},
    {"InterfaceWidget_BtnMap", "int_button_map"},
    {"InterfaceWidget_BtnMenu", "int_button_menu"},
    {"InterfaceWidget_DialogHo", "int_dialog_ho"},
    {"InterfaceWidget_Dialog", "int_dialog"},
    {"InterfaceWidget_Tutorial", "int_tutorial"},
    {"InterfaceWidget_BlackBarText", "int_blackbartext"},
    {"InterfaceWidget_DialogVideo", "int_dialog_video"},
    {"InterfaceWidget_DialogStory", "int_dialog_story"},
    {"InterfaceWidget_DialogCharacter", "int_dialog_character"},
    {"InterfaceWidget_Window", "int_window"},
    {"InterfaceWidget_Popup", "int_popup"},
    {"InterfaceWidget_Effects", "int_effects"},
    {"InterfaceWidget_Pause", "int_pause"},
    {"InterfaceWidget_StrategyGuide", "int_strategy_guide"},
    {"InterfaceWidget_Top", ""},
    {"InterfaceWidget_Transporter", ""},
    {"InterfaceWidget_Custom", ""},
};

// Declared by Init; they enter the registry only through CustomWidgetAdd.
const char* const kCustomIdentifiers[] = {
    "InterfaceWidget_Achiev",     "InterfaceWidget_PopupAchievement",
    "InterfaceWidget_Bonus",      "InterfaceWidget_GlobalTask",
    "InterfaceWidget_Secretroom", "InterfaceWidget_BtnGlobalTask",
    "InterfaceWidget_CluesPanel", "InterfaceWidget_Debugger",
    "InterfaceWidget_Diary",      "InterfaceWidget_ButtonDiary",
};

const char* const kCommandMessages[] = {
    "Command_TaskPanel_DecreaseZ", "Command_TaskPanel_IncreaseZ", "Command_Inventory_IncreaseZ",
    "Command_Inventory_DecreaseZ", "Command_Effect_ShowHoHint",
};

constexpr double kWindowDepth = 664;
constexpr double kTopDepth = 665;

// How a widget's root is adapted on a notched phone: its clip rectangle (none: not clipped) and
// whether it is squeezed vertically.
struct NotchFit {
  const char* module;
  std::optional<pf::Rect> clip;
  bool squeeze;
};
constexpr pf::Rect kFieldClip{0, 0, 1024, 768};
// Modules without a row keep their own layout. Some rows, such as int_achiev, match no standard
// widget and apply when a custom add brings that module in.
const NotchFit kNotchFits[] = {
    {"int_inventory", kFieldClip, true},
    {"int_taskpanel", kFieldClip, true},
    {"int_taskheader", kFieldClip, true},
    {"int_itempanel", kFieldClip, true},
    {"int_button_info", kFieldClip, true},
    {"int_button_reset", kFieldClip, true},
    {"int_button_map", kFieldClip, true},
    {"int_panel_notification", kFieldClip, true},
    {"int_achiev", pf::Rect{0, -200, 1024, 768}, true},
    {"int_bonus", pf::Rect{-1024, -500, 934, 1500}, true},
    {"int_global_task", pf::Rect{-1224, -200, 1050, 768}, true},
    {"int_button_hint", std::nullopt, true},
    {"int_button_skip", std::nullopt, true},
    {"int_button_guide", std::nullopt, true},
    {"int_button_menu", std::nullopt, true},
};

constexpr double kNotchSqueeze = 0.96;

// Called after the widget's Init, so these properties override what Init set on the same root. For
// example, int_button_hint gets scale_y 0.96 and no clip key at all.
void fitNotch(Context& ctx, const std::string& module) {
  if (!calls::port::checkIphoneX(ctx)) return;
  for (const auto& fit : kNotchFits) {
    if (module != fit.module) continue;
    rt::Table props;
    if (fit.clip) props.set("clip", rectTable(*fit.clip));
    if (fit.squeeze) props.set("scale_y", kNotchSqueeze);
    ctx.pf.scene.set(module, props);
    return;
  }
}

// Sets up a level's interface. The implementation is loaded last, so whatever its Init does finds
// the constants, the fresh registry, the zeroed counters and the int_top group in place.
void init(Context& ctx, InterfaceState& st) {
  for (const auto& w : kStandardWidgets) ctx.rt.defineConstant(w.identifier, w.identifier);
  ctx.rt.defineConstant("InterfaceWidget_Top_Name", kInterfaceTop);
  for (const char* id : kCustomIdentifiers) ctx.rt.defineConstant(id, id);
  for (const char* m : kCommandMessages) ctx.rt.defineConstant(m, m);

  // This also drops the custom registrations made since the previous Init; the shown-interfaces
  // list is left as it is.
  st.widgets.clear();
  for (const auto& w : kStandardWidgets) st.widgets[w.identifier] = w.module;
  st.count = 0;
  st.added.clear();

  // A new level starts with an empty top layer: what the last level left on it (flying objects,
  // delay timers, the input blocker) goes with the old one.
  auto& scene = ctx.pf.scene;
  if (scene.exists(kInterfaceTop)) scene.remove(kInterfaceTop);
  scene.create(kInterfaceTop, pf::ObjKind::Group, pf::roots::kInterface);
  scene.setProp(kInterfaceTop, prop::depth, kTopDepth);

  st.customCount = 0;
  calls::module::loadAndInit(ctx, kInterfaceImplPath, "interface_impl");
}

// Resolves the identifier, loads the module and then runs its Init with the depth. An unregistered
// or reserved identifier uses up no default depth, while a module that fails to load does.
void widgetAdd(Context& ctx, InterfaceState& st, const rt::Value& identifier, rt::Value depth,
               const rt::Value& path) {
  const std::string module = widgetModule(st, identifier);
  if (module.empty()) {
    ctx.pf.log.write("interface.WidgetAdd: no widget is registered for '" +
                     rt::excerpt(identifier.toString()) + "'; nothing added");
    return;
  }
  // Counted before the load, so the default depths of the later adds do not depend on which
  // widget modules this build has.
  ++st.count;
  // Without a path argument, int_map is loaded from assets/shared/interface/int_map, the path
  // under which its row in the module list stands.
  const std::string file = path.isString() ? path.str() : "assets/shared/interface/" + module;
  // Loaded at every add, so each level gets the widget's table and layout afresh.
  if (!ctx.pf.level.loadModule(file)) return;
  if (depth.isNil() && identifier.toString() == "InterfaceWidget_Window") depth = kWindowDepth;
  // The third add since Init gets depth 3 even if the first two were given explicit depths.
  if (depth.isNil()) depth = st.count;
  // Recorded only once the module has loaded, and before its Init, so code run by Init already
  // finds the widget in the set.
  st.added.insert(module);
  ctx.rt.require(module, "Init", {depth});
  fitNotch(ctx, module);
}

// For kind map this joins the front end int_map to the implementation int_map_impl. A given module
// name changes only which file is loaded; the name passed on for the implementation is still
// int_map_impl.
void loadImplementation(Context& ctx, const std::string& kind, const rt::Value& moduleName) {
  const std::string front = "int_" + kind;
  const std::string impl = front + "_impl";
  const std::string module = moduleName.isString() ? moduleName.str() : impl;
  if (!calls::module::loadAndInit(ctx, "assets/interface/" + module, impl)) return;
  ctx.pf.scene.attach(impl, front);
  calls::interface::wideScreenUpdate(ctx, kind);
}

void wideScreenUpdate(Context& ctx, const std::string& kind) {
  const std::string impl = "int_" + kind + "_impl";
  const rt::Value table = ctx.rt.global(impl);
  const double direction = table["DIRECTION"].num(0);
  if (direction != 0) {
    const double offset = 0.5 * (ctx.pf.display.appWidth() - pf::kFieldWidth);
    // Computed from POSITION each time rather than added to the current x, so repeated updates do
    // not drift. On a display 200 units wider than the field, offset is 100, and POSITION 50 with
    // DIRECTION -1 gives x = -50.
    ctx.pf.scene.setProp(impl, prop::x, table["POSITION"].num(0) + direction * offset);
  }
  // Called even when DIRECTION is 0, and after x is set, so the implementation can still adjust
  // its placement.
  ctx.rt.call(impl, "WideScreenUpdate");
}

}  // namespace

std::string widgetModule(const InterfaceState& st, const rt::Value& identifier) {
  if (!identifier.isString()) return "";
  auto it = st.widgets.find(identifier.str());
  return it == st.widgets.end() ? "" : it->second;
}

rt::TablePtr buildInterface(Context& ctx, InterfaceState& st) {
  auto t = rt::newTable();
  installInterfaceRegistry(*t, st, ctx);
  installInterfaceFrames(*t, st, ctx);
  installInterfaceSwitches(*t, st, ctx);
  // The facade (inventory, panels, buttons, dialogs, frames ...) joins here, one installer per
  // file.
  installInterfaceFacadeInventory(*t, st, ctx);
  installInterfaceFacadeDialogs(*t, st, ctx);
  return t;
}

void registerInterface(Context& ctx, const char* assetPath, const char* name) {
  // The loader's shared pointer keeps this state alive for the closures, which hold plain
  // references to it. Each load resets the same object in place, so those references stay valid.
  auto st = std::make_shared<InterfaceState>();
  ctx.rt.registerModule(assetPath, name, [&ctx, st](rt::Runtime&) {
    *st = InterfaceState{};
    return buildInterface(ctx, *st);
  });
}

void installInterfaceRegistry(rt::Table& t, InterfaceState& st, Context& ctx) {
  t.set("originhub", pf::roots::kInterfaceHub);
  const rt::Binder op(t, "interface");
  op("Init", [&ctx, &st] { init(ctx, st); });
  op("WidgetAdd", [&ctx, &st](const rt::Value& id, const rt::Value& depth, const rt::Value& path) {
    widgetAdd(ctx, st, id, depth, path);
  });
  op("CustomWidgetAdd", [&ctx, &st](const rt::Value& id, const rt::Value& path,
                                    const rt::Value& module, const rt::Value& depth) {
    if (!id.isString() || !module.isString()) {
      ctx.pf.log.write("interface.CustomWidgetAdd: needs an identifier and a module name");
      return;
    }
    ++st.customCount;
    // Replaces an earlier entry for the identifier, reserved ones included. It has to come before
    // widgetAdd, which finds the module through this entry.
    st.widgets[id.str()] = module.str();
    // The explicit 0 keeps custom widgets off the default depths, though the add still advances
    // the running count.
    widgetAdd(ctx, st, id, depth.isNil() ? rt::Value(0) : depth, path);
  });
  op("WidgetRemove", [&ctx, &st](const rt::Value& id) {
    const std::string module = widgetModule(st, id);
    if (module.empty()) return;
    // Destroy runs before the widget's scene object is removed. The registry entry stays, so the
    // identifier can be added again.
    ctx.rt.require(module, "Destroy");
    ctx.pf.scene.remove(module);
  });
  op("LoadImplementation", [&ctx](const rt::Value& kind, const rt::Value& name) {
    loadImplementation(ctx, kind.toString(), name);
  });
  op("WideScreenUpdate", [&ctx](const rt::Value& mode) { wideScreenUpdate(ctx, mode.toString()); });
}

}  // namespace qv
