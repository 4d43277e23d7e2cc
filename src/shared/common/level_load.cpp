// Level loading of `common`: `LevelLoad` of a chapter, `MenuLoad` of the menu level, and the
// level-module list protocol (`Init` of every listed module right after its load, `Load` where
// defined once the saved progress is queued).
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

void setDefaultCursor(Context& ctx) {
  const rt::Value cursor = ctx.rt.global("CURSOR_DEFAULT");
  if (cursor.isNumber()) ctx.pf.cursors.set(static_cast<int>(cursor.integer()));
}

rt::TablePtr freshEntry(double mark) {
  return rt::newTable({{"done", mark}, {"start", mark}});
}

// A chapter jump rewrites the resume room and the flags of the chapter's event list.
void applyChapterJump(Context& ctx, CommonState& st, const rt::TablePtr& track,
                      const rt::Value& key, const rt::Value& names) {
  const std::string id = "F" + key.toString();
  auto it = st.chapterJumps.find(id);
  if (it == st.chapterJumps.end()) {
    ctx.pf.log.write("common.LevelLoad: no chapter jump is registered under " + id +
                     "; the saved progress stays as it is");
    return;
  }
  const ChapterJump& jump = it->second;
  if (auto common = trackCommon(track)) common->set("currentroom", jump.startRoom);
  double mark = jump.event.isNil() ? 0 : 1;
  if (auto list = names.table())
    for (const auto& event : list->list()) {
      if (event == jump.event) mark = 0;
      track->set(event, freshEntry(mark));
    }
}

// Steps of a level load that need the loaded record.
void applyProfile(Context& ctx, CommonState& st, const LevelPlan& plan,
                  const rt::TablePtr& record) {
  calls::common::updateGameMode(ctx, savedGameMode(record));
  setCurrentProgress(record, plan.progressType);
  auto progress = progressTracks(record);
  if (!progress->get(plan.progressType).isTable())
    ctx.pf.log.write("common.LevelLoad: the saved record has no '" + plan.progressType +
                     "' track; an empty one is made");
  auto track = rt::ensureTable(progress, plan.progressType);
  auto common = rt::ensureTable(track, "common");
  common->set("chapter", plan.level);
  if (plan.restoreAutohide) calls::interface::inventoryAutoHideLoad(ctx);
  calls::interface::buttonHintReload(ctx, common->get("hinttimer"));
  if (plan.hideHintButton) {
    calls::interface::buttonHintHide(ctx);
    calls::interface::widgetSetInput(ctx, "InterfaceWidget_BtnHint", false);
  }
  if (plan.allowJump && !plan.key.isNil())
    applyChapterJump(ctx, st, track, plan.key, plan.progressNames);
  replayProgress(st, *track, plan.progressNames);
}

// The one-time wrapper around the main menu's `Open` at launch: the start checks run before the
// room's own hook, once.
void wrapMainMenuOpen(Context& ctx, CommonState& st) {
  auto menu = ctx.rt.module("rm_menu");
  if (!menu) return;
  const rt::Value own = menu->get("Open");
  menu->set("Open", rt::bind("common.MenuOpenOnce", [&ctx, &st, own](const rt::Args& a) {
              auto& scene = ctx.pf.scene;
              if (scene.exists("tmr_common_fps"))
                scene.attach("tmr_common_fps", "cmn_timers");
              else
                scene.create("tmr_common_fps", pf::ObjKind::Timer, "cmn_timers");
              setShowWindowEnabled(st, true);
              if (st.hooks.checkForceFullScreen) st.hooks.checkForceFullScreen();
              if (auto m = ctx.rt.module("rm_menu")) m->set("Open", own);
              return own.isFunction() ? ctx.rt.runHandler(own, a) : rt::Value();
            }));
}

void menuLoad(Context& ctx, CommonState& st, const rt::Value& fromGame, const rt::Value& modules) {
  auto& store = ctx.pf.profiles;
  const auto status = loadCurrentProfile(ctx, st);
  const bool damaged = status == pf::LoadStatus::Damaged;
  if (damaged || !store.record()) {
    ctx.pf.log.write(damaged ? "public.Start Проверка профилей: текущий поврежден."
                             : "public.Start Проверка профилей: game_data null");
    if (store.status() != pf::StoreStatus::NoProfiles) profileSet(ctx, st, store.current(), true);
  }
  // Without profiles nothing is repaired here, yet the menu still needs a record to read.
  if (!store.record()) profileInit(ctx, st);
  setMenuFromGame(st, fromGame);
  initLevelModules(ctx, levelModules("menu", modules));
  setDefaultCursor(ctx);
  if (auto cmn = cmnTable(ctx)) cmn->set("is_inmenunow", true);
  setShowWindowEnabled(st, false);
  std::string room = "rm_menu";
  if (fromGame.isNil()) {
    room = "rm_intro";
    wrapMainMenuOpen(ctx, st);
  }
  calls::common::gotoRoom(ctx, room);
}

}  // namespace

std::vector<LevelModule> levelModules(const std::string& folder, const rt::Value& names) {
  std::vector<LevelModule> out;
  if (auto list = names.table())
    for (const auto& name : list->list())
      if (name.isString()) out.push_back({folder, name.str()});
  return out;
}

void initLevelModules(Context& ctx, const std::vector<LevelModule>& modules) {
  for (const auto& m : modules) {
    auto stem = objectName(m.name);
    if (!stem) {
      ctx.pf.log.write("common: the level module '" + m.name + "' has no '_' in its name; skipped");
      continue;
    }
    ctx.pf.level.loadModule("assets/levels/" + m.folder + "/" + m.name + "/mod_" + *stem);
    if (auto game = gameTable(ctx))
      if (auto relations = game->get("relations").table()) relations->set(m.name, rt::newTable());
    ctx.rt.require(m.name, "Init");
  }
}

void loadLevelModules(Context& ctx, const std::vector<LevelModule>& modules) {
  for (const auto& m : modules) ctx.rt.call(m.name, "Load");
}

void replayProgress(CommonState& st, rt::Table& track, const rt::Value& names) {
  const rt::Table* list = names.tableRef();
  if (!list) return;
  // Every level load reads each listed entry: borrowed looks, no copies of entries or flags.
  static const rt::Value done("done"), start("start");
  const auto isOne = [](const rt::Value* flag) {
    return flag && flag->isNumber() && flag->num() == 1;
  };
  // The track was mostly written along the same list, so each entry is looked for where the
  // last one was found; an entry's flags, mostly written "done" then "start", likewise.
  // Queued in one go once the list is read: queueing reads nothing of the track.
  std::vector<const rt::Text*> queued;
  queued.reserve(list->length());
  std::size_t near = 0;
  for (const auto& event : list->list()) {
    const rt::Value* found = track.findNear(event, near);
    const rt::Table* entry = found ? found->tableRef() : nullptr;
    if (!entry) {
      track.set(event, freshEntry(0));
    } else if (std::size_t at = 0;
               isOne(entry->findNear(done, at)) || isOne(entry->findNear(start, at))) {
      if (const rt::Text* name = event.textRef()) queued.push_back(name);
    }
  }
  st.events.enqueueAll(queued);
}

void runLevelLoad(Context& ctx, CommonState& st, const LevelPlan& plan) {
  calls::widgets::loadingCheckLevel(ctx, plan.level);
  initLevelModules(ctx, plan.modules);
  const auto status = loadCurrentProfile(ctx, st);
  const bool loaded = status == pf::LoadStatus::Ok && savedState(ctx);
  if (!loaded) {
    ctx.pf.log.write("FATAL ERROR!!! Save doesn't exist!");
    // Play on from a fresh record that only lives in memory: nothing may write it over the
    // stored profile, so autosave stays off for this level.
    profileInit(ctx, st);
    ctx.pf.log.write("common.LevelLoad: the profile '" + ctx.pf.profiles.current() +
                     "' did not load; playing " + plan.level +
                     " from a fresh record in memory with autosave off; the stored profile is "
                     "left untouched");
  }
  applyProfile(ctx, st, plan, savedState(ctx));
  if (auto prg = prgTable(ctx)) prg->set("current", plan.progressType);
  loadLevelModules(ctx, plan.modules);
  setDefaultCursor(ctx);
  if (loaded) calls::room::setAutosave(ctx, true);
  if (plan.beforeStartRoom.isFunction()) ctx.rt.runHandler(plan.beforeStartRoom);
  st.level = plan.level;
  st.levelRooms.clear();
  for (const auto& m : plan.modules) st.levelRooms.push_back(m.name);
  calls::common::gotoStartRoom(ctx, plan.startRoom);
  if (st.hooks.cheaterReset) st.hooks.cheaterReset();
}

void installCommonLevels(rt::Table& common, CommonState& st, Context& ctx) {
  const rt::Binder op(common, "common");
  op("LevelLoad",
     [&st, &ctx](const rt::Value& level, const rt::Value& progressType, const rt::Value& startRoom,
                 const rt::Value& key, const rt::Value& beforeStartRoom) {
       LevelPlan plan;
       plan.level = level.toString();
       plan.progressType = progressType.toString();
       plan.startRoom = startRoom;
       plan.key = key;
       plan.beforeStartRoom = beforeStartRoom;
       auto game = gameTable(ctx);
       const rt::Value roomNames = game ? game->get("room_names") : rt::Value();
       plan.modules = levelModules(plan.level, roomNames);
       plan.progressNames = game ? game->get("progress_names") : rt::Value();
       runLevelLoad(ctx, st, plan);
     });
  op("MenuLoad", [&st, &ctx](const rt::Value& fromGame, const rt::Value& modules) {
    menuLoad(ctx, st, fromGame, modules);
  });
}

}  // namespace qv
