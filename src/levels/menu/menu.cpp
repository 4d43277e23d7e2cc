// The menu level `menu`: the widgets the menu rooms and the replays need, the replay list of the
// collector's edition, and the hand-over of the menu rooms to the framework's menu load.
#include <array>

#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/script_module.h"

namespace qv {

namespace {

// The menu rooms in the order of their `Init`: the main menu sets fields that the sneak-peek
// room reads, and the intro sends the level-ready notice before the others are set up.
constexpr std::array<const char*, 9> kRooms{"rm_intro",        "rm_obb",          "rm_menu",
                                            "rm_extra",        "rm_achievements", "rm_collectable",
                                            "rm_collectable2", "rm_credits",      "rm_sequel"};

// What a replay from the extras may set: every replayable scene's and minigame's win, with the
// in-scene events of the four scenes whose own progress uses them just before it.
constexpr std::array<const char*, 44> kReplayEvents{"win_lookintopast",
                                                    "opn_opposition",
                                                    "win_opposition",
                                                    "win_ritual",
                                                    "use_holvl1weight",
                                                    "use_holvl1hat",
                                                    "use_holvl1spray",
                                                    "use_holvl1diamond",
                                                    "use_holvl1boxamulet",
                                                    "use_holvl1knife",
                                                    "win_exhibits",
                                                    "win_connections",
                                                    "win_onmap",
                                                    "win_figurines",
                                                    "clk_holvl2papers",
                                                    "clk_holvl2buttonok",
                                                    "clk_holvl2connectphone",
                                                    "win_gettingready",
                                                    "win_snacks",
                                                    "win_isaacsstory",
                                                    "win_lvl2onmap",
                                                    "win_helping",
                                                    "win_videogame",
                                                    "win_stainedglass",
                                                    "win_intrap",
                                                    "win_travelnotes",
                                                    "win_doors",
                                                    "win_deactivation",
                                                    "win_amuletcharging",
                                                    "win_lvl3ritual",
                                                    "win_cardgame",
                                                    "win_intravelingbag",
                                                    "win_observation",
                                                    "win_ricksbag",
                                                    "clk_holvl4cloth",
                                                    "clk_holvl4wall",
                                                    "clk_holvl4roof",
                                                    "clk_holvl4roof2",
                                                    "clk_holvl4tower",
                                                    "clk_holvl4platform",
                                                    "win_lvl4exhibit",
                                                    "win_recording",
                                                    "win_passtrap",
                                                    "win_onedge"};

// A row for add(): the name of the global that holds the widget, its depth and an optional asset
// path, where nullptr stands for no path.
struct WidgetRow {
  const char* identifier;
  rt::Value depth;  // nil: the count-based default of `WidgetAdd`
  const char* path;
};

// The module answers a single handler, Start, which works in a fixed order: the widgets of every
// build, the extra ones for the collector's and survey builds, the room list, the replay list, the
// achievement popup, and then the menu load that receives the room list.
class Menu : public ScriptModule {
 public:
  explicit Menu(Context& ctx) : ScriptModule(ctx, "menu") {}

 protected:
  void install(const rt::Binder& op) override {
    // The handler holds a bare `this`, so the module has to outlive the binding.
    op("Start", [this](const rt::Value& param) { start(param); });
  }

 private:
  // The identifier is looked up among the script globals at the moment of the call, so the
  // widget's global has to be set before Start runs. A null path becomes a nil value here instead
  // of a string built from a null pointer.
  void add(const WidgetRow& row) {
    calls::interface::widgetAdd(ctx_, ctx_.rt.global(row.identifier), row.depth,
                                row.path ? rt::Value(row.path) : rt::Value());
  }

  // Replays show the hint button themselves; in the menu it stays present but out of the way.
  void parkHintButton() {
    // Works on the hint widget that start() has just added, so the call has to stay behind the
    // BtnHint row.
    const rt::Value hint = ctx_.rt.global("InterfaceWidget_BtnHint");
    calls::interface::widgetSetInput(ctx_, hint, false);
    calls::interface::widgetSetVisible(ctx_, hint, false, false);
    // The widget calls take away input and visibility; the position is set on the scene object
    // directly, by its name.
    scene().setProp("int_button_hint_impl", prop::y, 720);
    ctx_.pf.log.write("[debug] watch vid_int_button_hint_static");
  }

  void start(const rt::Value& param) {
    // Rows with {} have a nil depth and take the count-based default, which makes their order
    // matter: a row inserted earlier changes the count that the later ones start from. Pause is
    // fixed at 666 whatever its place in the list.
    for (const auto& row : {WidgetRow{"InterfaceWidget_Window", {}, nullptr},
                            WidgetRow{"InterfaceWidget_Pause", 666, nullptr},
                            WidgetRow{"InterfaceWidget_DialogVideo", {}, nullptr},
                            WidgetRow{"InterfaceWidget_Effects", {}, nullptr},
                            WidgetRow{"InterfaceWidget_StrategyGuide", {}, nullptr}})
      add(row);
    const auto& build = ctx_.pf.build.info();
    // The survey build shares this whole block with the collector's edition, but not the replay
    // list further down, which tests `collectors` alone. A build with neither flag goes on with
    // the five widgets above and the achievement popup.
    if (build.collectors || build.survey) {
      add({"InterfaceWidget_BtnHint", 4, nullptr});
      add({"InterfaceWidget_BtnInfo", 6, nullptr});
      add({"InterfaceWidget_BtnReset", 7, nullptr});
      parkHintButton();
      // Dialog is the one row here with a nil depth, so its default is counted after the rows
      // before it. The 0 of FrameSubroom is a real depth, not a request for the default.
      for (const auto& row :
           {WidgetRow{"InterfaceWidget_TaskHeader", 1, nullptr},
            WidgetRow{"InterfaceWidget_TaskPanel", 3, "assets/interface/int_taskpanel"},
            WidgetRow{"InterfaceWidget_ItemPanel", 3, "assets/interface/int_itempanel"},
            WidgetRow{"InterfaceWidget_Popup", 250, nullptr},
            WidgetRow{"InterfaceWidget_BlackBarText", 1500, nullptr},
            WidgetRow{"InterfaceWidget_Dialog", {}, nullptr},
            WidgetRow{"InterfaceWidget_FrameSubroom", 0, nullptr}})
        add(row);
      calls::interface_impl::secretroomAdd(ctx_);
      calls::interface_impl::bonusAdd(ctx_);
    }
    // Script tables count from 1, so rm_intro lands at 1 and rm_sequel at 9, in the order kRooms
    // asks for.
    auto rooms = rt::newTable();
    for (const char* room : kRooms) rooms->push(room);
    if (build.collectors) {
      // Without a `game` table the replay names are left out and the menu still loads. Both fields
      // are replaced by new tables, not merged, so whatever they held before no longer applies
      // when menuLoad runs.
      if (auto game = ctx_.rt.global("game").table()) {
        auto events = rt::newTable();
        for (const char* event : kReplayEvents) events->push(event);
        game->set("progress_names", events);
        game->set("relations", rt::newTable());
      }
    }
    // Added in every build, since the trophy rooms show their tooltips through this popup.
    calls::interface_impl::popupAchievementAdd(ctx_);
    // Comes after the widgets and the `game` fields are in place, so that the load finds them
    // there.
    calls::common::menuLoad(ctx_, param, rooms);
    calls::common::projectSet(ctx_);
  }
};

}  // namespace

void registerMenu(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Menu>(ctx, assetPath, name);
}

}  // namespace qv
