/*
 * Starts a chapter by walking one constant table of steps, so that the order of set-up is data and
 * a chapter supplies only its `ChapterSetup`. `registerLevelModule` registers a module whose
 * `Start` calls `runStart`, which drops the steps the build's edition lacks and hands the others
 * to `runStep`. Widgets come first, then the chapter's tables, rooms and inventory, then the level
 * load and what depends on it. `BeforeStartRoom` rows are the exception to the walk: the level
 * load gets them as a callback. `recordChapterStart` stands apart and only writes the story track.
 */
#include "levels/common/chapter_start.h"

#include <memory>
#include <string>
#include <utility>

#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/map.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv::chapter {

namespace {

using K = StepKind;
using E = Editions;

constexpr const char* kInterface = "interface";
constexpr const char* kInterfaceImpl = "interface_impl";

constexpr Step widget(const char* identifier, std::optional<double> layer) {
  return {K::Widget, E::All, kInterface, "WidgetAdd", identifier, layer};
}
// A widget whose front end is the game's own rather than the framework's default.
constexpr Step widgetFrom(const char* identifier, double layer, const char* path) {
  // The layer is a plain number here, not an optional: the path is the third argument of
  // `WidgetAdd` and would slip into the layer's place if the layer were left out.
  return {K::Widget, E::All, kInterface, "WidgetAdd", identifier, layer, false, path};
}
constexpr Step adder(const char* module, const char* op, double layer, E editions = E::All) {
  return {K::Adder, editions, module, op, nullptr, layer};
}
// An adder with a fallback: the identifier, path and widget module are what `runStep` needs to add
// the widget itself when the module has no such operation.
constexpr Step adderOf(const char* module, const char* op, double layer, E editions,
                       const char* identifier, const char* path, const char* widget,
                       bool screenCheck) {
  return {K::Adder, editions, module, op, identifier, layer, false, path, widget, screenCheck};
}
constexpr Step call(const char* module, const char* op) {
  return {K::Call, E::All, module, op};
}
constexpr Step beforeStartRoom(const char* module, const char* op) {
  return {K::BeforeStartRoom, E::All, module, op};
}
// The asset path travels in the step's name field, which holds an identifier in widget rows. The
// operation stays null because `loadAndInit` always calls `Init`.
constexpr Step loadInit(const char* path, const char* module, E editions) {
  return {K::LoadInit, editions, module, nullptr, path};
}

// Layers are the depths the widgets are added with; a widget added without one takes the count
// of adds since the level started (the plain dialog 19, the guide 31), which is why the rows that
// the editions leave out all come after it.
const Step kSteps[] = {
    {K::HintAudio, E::All, nullptr, nullptr, nullptr, {}, false},
    widget("InterfaceWidget_Pause", 1800),
    widget("InterfaceWidget_BtnMenu", 10),
    widget("InterfaceWidget_BtnGuide", 6),
    widget("InterfaceWidget_BtnHint", 5),
    widget("InterfaceWidget_BtnSkip", 5),
    widget("InterfaceWidget_BtnInfo", 6),
    widget("InterfaceWidget_BtnReset", 7),
    {K::DebugName, E::All, nullptr, nullptr, "vid_int_button_hint_static"},
    widget("InterfaceWidget_FrameSubroom", 0),
    widget("InterfaceWidget_TaskHeader", 1),
    widget("InterfaceWidget_Inventory", 3),
    widgetFrom("InterfaceWidget_TaskPanel", 3, "assets/interface/int_taskpanel"),
    widget("InterfaceWidget_Effects", 50),
    widget("InterfaceWidget_BtnMap", 2),
    widget("InterfaceWidget_DialogHo", 260),
    adder(kInterface, "ButtonLockAdd", 0),
    widgetFrom("InterfaceWidget_ItemPanel", 3, "assets/interface/int_itempanel"),
    widget("InterfaceWidget_Popup", 250),
    widget("InterfaceWidget_BlackBarText", 1500),
    widget("InterfaceWidget_Dialog", std::nullopt),
    widget("InterfaceWidget_DialogVideo", 300),
    widget("InterfaceWidget_Window", std::nullopt),
    widget("InterfaceWidget_Tutorial", 700),
    widget("InterfaceWidget_Map", 200),
    adder(kInterface, "PanelNotificationAdd", 0),
    adder(kInterface, "ComplexInvAdd", 0),
    adderOf(kInterfaceImpl, "DialogHintAdd", 0, E::All, "InterfaceWidget_DialogHint",
            "assets/interface/int_dialog_hint", "int_dialog_hint", false),
    adder(kInterfaceImpl, "GlobalTaskAdd", 0),
    // The trophy rooms are opened from the strip and the map during the chapter.
    loadInit("assets/levels/menu/rm_achievements/mod_achievements", "rm_achievements", E::Extras),
    loadInit("assets/levels/menu/rm_collectable/mod_collectable", "rm_collectable", E::Extras),
    loadInit("assets/levels/menu/rm_collectable2/mod_collectable2", "rm_collectable2", E::Extras),
    adder(kInterfaceImpl, "PopupAchievementAdd", 0, E::Extras),
    adderOf(kInterfaceImpl, "AchievAdd", 250, E::Extras, "InterfaceWidget_Achiev",
            "assets/interface/int_achiev", "int_achiev", true),
    adder(kInterfaceImpl, "BonusAdd", 250, E::Extras),
    {K::Widget, E::Collectors, kInterface, "WidgetAdd", "InterfaceWidget_StrategyGuide", {}},
    {K::InProgress},
    // The tables come before the map reads `map_rooms` and before the level load.
    {K::Tables},
    {K::CreateRooms},
    // Its hint records and parts must exist when the level load queues the saved events.
    {K::Inventory},
    loadInit("assets/levels/menu/rm_endroom/mod_endroom", "rm_endroom", E::All),
    {K::EndRoom},
    loadInit("assets/levels/menu/rm_credits/mod_credits", "rm_credits", E::All),
    // The extras already collected (all of them in an edition without) leave the loaded rooms
    // before the first room opens, a loaded game's resume room included, so that no room's
    // opening sees them.
    beforeStartRoom(kInterfaceImpl, "RemoveFlowersTotal"),
    beforeStartRoom("cmn", "RemoveCollectable"),
    // The level load reloads the hint button; the sound flag keeps that reload silent.
    {K::LevelLoad},
    {K::GameStart},
    call("common_impl", "PlayBackgroundMusic"),
    // Reads the loaded profile.
    call("common_impl", "DialogCustomUpdate"),
    call("int_button_map_impl", "MapSetActive"),
    {K::HintAudio, E::All, nullptr, nullptr, nullptr, {}, true},
    {K::MapClosed},
};

void setGameField(Context& ctx, const char* key, const rt::Value& v) {
  if (auto game = ctx.rt.global("game").table()) game->set(key, v);
}

// The load comes first, since `Init` is called on the module by name.
void loadAndInit(Context& ctx, const char* path, const char* module) {
  ctx.pf.level.loadModule(path);
  ctx.rt.call(module, "Init");
}

// The steps the level load runs before the start room opens, in their order.
rt::Value beforeStartRoomSteps(Context& ctx, std::span<const Step> steps) {
  // The callback keeps a view of the steps, not a copy, so the table behind it must live until the
  // level load has called it. `kSteps` does, being static.
  return rt::bind("chapter.BeforeStartRoom", [&ctx, steps] {
    for (const auto& step : steps)
      if (step.kind == K::BeforeStartRoom && inEditions(ctx, step.editions))
        ctx.rt.call(step.module, step.op);
  });
}

void runStep(Context& ctx, const ChapterSetup& setup, std::span<const Step> steps, const Step& s,
             const rt::Value& param) {
  switch (s.kind) {
    case K::HintAudio:
      setGameField(ctx, "play_hint_aud", s.flag);
      break;
    case K::Widget: {
      // The table holds identifiers as text; the widget's value is looked up only when the step
      // runs.
      rt::Args args{ctx.rt.global(s.name)};
      if (s.layer) args.push_back(*s.layer);
      if (s.widgetPath) args.push_back(s.widgetPath);
      ctx.rt.call(s.module, s.op, args);
      break;
    }
    case K::Adder:
      // Only rows made with `adderOf` carry a widget module and can take this branch. Without
      // `AchievAdd`, for example, `int_achiev` is added through `CustomWidgetAdd` at layer 250 and
      // then gets `CheckScreen`; without `DialogHintAdd`, `int_dialog_hint` is added at layer 0
      // and gets no check.
      if (s.widgetModule && ctx.rt.global(s.module).get(s.op).isNil()) {
        ctx.pf.log.write(std::string("[debug] chapter start: no ") + s.module + "." + s.op + "; " +
                         s.name + " is added plainly");
        ctx.rt.call(kInterface, "CustomWidgetAdd",
                    {ctx.rt.global(s.name), s.widgetPath, s.widgetModule, *s.layer});
        if (s.screenCheck) ctx.rt.call(s.widgetModule, "CheckScreen");
        break;
      }
      // An adder row must have a layer, as it is read without a test. The builders ensure this by
      // taking a plain number.
      ctx.rt.call(s.module, s.op, {*s.layer});
      break;
    case K::Call:
      ctx.rt.call(s.module, s.op);
      break;
    // Nothing runs at the row's own place: the rows stand before `LevelLoad`, whose callback runs
    // them.
    case K::BeforeStartRoom:
      break;
    case K::DebugName:
      // The headless platform has no debug overlay to hand the name to.
      ctx.pf.log.write(std::string("[debug] debug service: watching ") + s.name);
      break;
    case K::LoadInit:
      loadAndInit(ctx, s.name, s.module);
      break;
    case K::InProgress:
      if (auto level = ctx.rt.module(setup.level)) level->set("in_progress", true);
      break;
    case K::Tables:
      if (auto game = ctx.rt.global("game").table()) setup.fillTables(*game);
      break;
    case K::CreateRooms:
      calls::map::createRooms(ctx, setup.level);
      break;
    case K::Inventory:
      loadAndInit(ctx, setup.inventory.path, setup.inventory.name);
      break;
    case K::EndRoom:
      // A chapter may have no end room of its own, shown by a null path. The inventory above has
      // no such test and must be given.
      if (setup.endRoom.path) loadAndInit(ctx, setup.endRoom.path, setup.endRoom.name);
      break;
    case K::LevelLoad:
      // The whole step list goes along, because the callback picks its rows from it.
      calls::common::levelLoad(ctx, setup.level, setup.track, setup.startRoom, param,
                               beforeStartRoomSteps(ctx, steps));
      break;
    case K::GameStart:
      // The track is looked up after the level load, so the mark lands in the state that load
      // left. Without a track or its common table nothing is written.
      if (auto common = trackCommon(progressTrack(savedState(ctx), setup.track)))
        common->set("gamestart", true);
      break;
    case K::MapClosed:
      calls::common_impl::setInMap(ctx, false);
      break;
  }
}

// The script-side face of a chapter: one `Start` operation and the `in_progress` flag, which is
// false until a start sets it.
class ChapterModule : public ScriptModule {
 public:
  ChapterModule(Context& ctx, std::string name, const ChapterSetup& setup)
      : ScriptModule(ctx, std::move(name)), setup_(setup) {}

 protected:
  void install(const rt::Binder& op) override {
    op("Start", [this](const rt::Value& param) { runStart(ctx_, setup_, startSteps(), param); });
    if (auto t = table()) t->set("in_progress", false);
  }

 private:
  // Held by reference, so the setup must outlive the module; a static one does.
  const ChapterSetup& setup_;
};

}  // namespace

void registerLevelModule(Context& ctx, const char* assetPath, const char* name,
                         const ChapterSetup& setup) {
  // The factory may run long after this call, so it copies the name but keeps references to the
  // context and the setup.
  ctx.rt.registerModule(assetPath, name, [&ctx, module = std::string(name), &setup](rt::Runtime&) {
    return std::make_shared<ChapterModule>(ctx, module, setup)->buildTable();
  });
}

std::span<const Step> startSteps() {
  return kSteps;
}

bool inEditions(Context& ctx, Editions editions) {
  const auto& build = ctx.pf.build.info();
  switch (editions) {
    case E::All:
      return true;
    case E::Extras:
      // `Extras` includes the collectors' build: that build runs all three groups, a survey build
      // runs `All` and `Extras`, and any other build runs `All` alone.
      return build.collectors || build.survey;
    case E::Collectors:
      return build.collectors;
  }
  // Reached only by a value outside the three enumerators, which then selects no build.
  return false;
}

void runStart(Context& ctx, const ChapterSetup& setup, std::span<const Step> steps,
              const rt::Value& param) {
  // Steps run strictly in table order, and a skipped one leaves no trace, so a row may rely only
  // on earlier rows of its own edition or of `All`.
  for (const auto& step : steps)
    if (inEditions(ctx, step.editions)) runStep(ctx, setup, steps, step, param);
}

void recordChapterStart(Context& ctx, const char* module, const char* chapter,
                        const char* startRoom) {
  // The story track is named outright, whichever track is being played. Without it the start is
  // logged and nothing is created.
  auto track = progressTrack(savedState(ctx), "std");
  if (!track) {
    ctx.pf.log.write(std::string("[warning] ") + module + ": no story track; the start of " +
                     chapter + " is not recorded");
    return;
  }
  // Any chapter and room already recorded are overwritten; the table's other fields stay as they
  // are.
  auto common = rt::ensureTable(track, "common");
  common->set("chapter", chapter);
  common->set("currentroom", startRoom);
}

}  // namespace qv::chapter
