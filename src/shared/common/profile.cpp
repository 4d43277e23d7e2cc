// The profile half of the saved state: a fresh record, the reset of one progress track, the
// selection and check of a profile, and name trimming. The game's own extras fields are the
// halves of the same names in `common_impl`.
#include "platform/names.h"
#include "platform/strings.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/rm_menu.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

const char* const kProgressTypes[] = {"std", "ext", "secret"};

void openCentred(Context& ctx, const char* dialog, const char* param) {
  calls::common::dialogWindowShow(ctx, dialog, param);
}

// Before a fresh record is saved over the current profile, a damaged stored file is kept.
void keepDamagedFile(Context& ctx) {
  const std::string aside = ctx.pf.profiles.keepDamagedAside();
  if (!aside.empty())
    ctx.pf.log.write("common: the damaged profile '" + ctx.pf.profiles.current() +
                     "' was kept as " + aside + " before a fresh record replaces it");
}

// A chapter a track may name: the one a fresh track holds before its first level load, or a
// level the game has a module for (the menu is none).
bool playableChapter(Context& ctx, const rt::Value& chapter) {
  if (!chapter.isString()) return false;
  const std::string& c = chapter.str();
  if (c == "level") return true;
  return c != "menu" && plainName(c) && ctx.rt.hasModuleFor("assets/levels/" + c + "/mod_" + c);
}

void startFpsTimer(Context& ctx, CommonState& st) {
  const char* timer = "tmr_common_fps";
  auto& scene = ctx.pf.scene;
  if (!scene.exists(timer)) scene.create(timer, pf::ObjKind::Timer, "cmn_timers");
  scene.set(timer, rt::Table{{"seconds", 1}, {prop::endTrigger, rt::bind("common.fps.Check", [&st] {
                                                if (st.hooks.fpsCheck) st.hooks.fpsCheck(true);
                                              })}});
  ctx.pf.timers.play(timer);
}

}  // namespace

std::string unplayableRecord(Context& ctx, const rt::TablePtr& record) {
  const rt::Value progress = record->get("progress");
  // A record that never held a track: the level load makes the one it plays.
  if (progress.isNil()) return "";
  const rt::TablePtr tracks = progress.table();
  if (!tracks) return "its progress is not a table";
  const rt::Value current = currentProgress(record);
  if (!current.isString() || !tracks->get(current).isTable())
    return "it has no current track \"" + rt::excerpt(current.toString()) + "\"";
  for (const auto& [type, track] : tracks->entries()) {
    const std::string name = "its track \"" + rt::excerpt(type.toString()) + "\"";
    const rt::TablePtr common = trackCommon(track.table());
    if (!common) return name + " has no common record";
    const rt::Value timer = common->get("hinttimer");
    if (!timer.isNil() && !timer.isNumber()) return name + " has a hint timer that is no number";
    // The tracks Play starts must name a chapter it can start.
    if ((type == rt::Value("std") || type == rt::Value("ext")) &&
        !playableChapter(ctx, common->get("chapter")))
      return name + " names no chapter: \"" + rt::excerpt(common->get("chapter").toString()) + "\"";
  }
  return "";
}

pf::LoadStatus loadCurrentProfile(Context& ctx, CommonState& st, bool stored) {
  const auto status = stored ? ctx.pf.profiles.reloadCurrent() : ctx.pf.profiles.loadCurrent();
  if (status == pf::LoadStatus::Ok) st.profileRecord = ctx.pf.profiles.record();
  return status;
}

void parkProfileRecord(Context& ctx, CommonState&) {
  // The defaults replace top-level fields only, so a shallow copy keeps them off the record
  // while everything nested (the progress tracks) stays the same tables until the load.
  auto record = ctx.pf.profiles.record();
  if (!record) return;
  auto stand = rt::newTable();
  record->forEach([&](const rt::Value& k, const rt::Value& v) { stand->set(k, v); });
  ctx.pf.profiles.setRecord(stand);
}

void profileInit(Context& ctx, CommonState& st) {
  logTrace(ctx, st, 1, "[ - ] Инициализация глобальных переменных.");
  auto record = rt::newTable();
  ctx.pf.profiles.setRecord(record);
  auto common = ctx.rt.module("common");
  auto project = common ? common->get("project").table() : nullptr;
  startRecord(record, project);
  for (const char* type : kProgressTypes) progressReset(ctx, type, nullptr);
  calls::common_impl::profileInit(ctx);
}

void progressReset(Context& ctx, const std::string& type, const rt::TablePtr& save) {
  auto record = savedState(ctx);
  if (!record) return;
  auto progress = progressTracks(record);
  progress->set(type,
                rt::newTable({{"common", rt::newTable({
                                             {"gamestart", false},
                                             {"gamewin", save && save->get("gamewin").truthy()},
                                             {"chapter", "level"},
                                             {"hinttimer", 0},
                                         })}}));
  setInventoryAutohide(record, false);
  calls::common_impl::progressReset(ctx, type, save ? rt::Value(save) : rt::Value());
}

void profileSet(Context& ctx, CommonState& st, const std::string& name, bool needcheck) {
  logTrace(ctx, st, 1, "[ - ] Установка профиля: профиль установлен.");
  auto& store = ctx.pf.profiles;
  store.select(name);
  profileInit(ctx, st);
  const auto fresh = store.record();
  if (!needcheck) profileCheck(ctx, st);
  if (store.record() == fresh) keepDamagedFile(ctx);
  store.saveAll();
  st.profileRecord = store.record();
  calls::rm_menu::changeMenuState(ctx);
}

void profileCheck(Context& ctx, CommonState& st) {
  logTrace(ctx, st, 1, "[ - ] Проверка профилей.");
  auto& store = ctx.pf.profiles;
  switch (store.status()) {
    case pf::StoreStatus::DamagedList:
      logTrace(ctx, st, 1, "[ - ] Проверка профилей: < profile_list > поврежден.");
      openCentred(ctx, "common", "corrupt");
      return;
    case pf::StoreStatus::NoProfiles:
      logTrace(ctx, st, 1, "[ - ] Проверка профилей: нет профилей.");
      calls::rm_menu::setProfileText(ctx, "");
      openCentred(ctx, "addprofile", "new");
      return;
    case pf::StoreStatus::Ok:
      break;
  }
  logTrace(ctx, st, 1, "[ - ] Проверка профилей: существуют.");
  const auto names = store.list();
  const std::string current = store.current();
  if (auto common = ctx.rt.module("common")) {
    auto record = rt::ensureTable(rt::ensureTable(common, "dialog"), "profile");
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == current) {
        record->set("current", static_cast<double>(i + 1));
        break;
      }
  }
  logTrace(ctx, st, 1, "[ - ] Проверка профилей: текущий выделен.");
  const auto fresh = store.record();
  // A selection goes back to what the profile last saved, also when it was current already;
  // only the level loads pick up what a level changed in memory since.
  if (loadCurrentProfile(ctx, st, true) == pf::LoadStatus::Damaged) {
    logTrace(ctx, st, 1, "[ - ] Проверка профилей: текущий поврежден.");
    openCentred(ctx, "common", "corrupt");
    return;
  }
  // A profile that was never saved loads as nothing: it keeps the fresh record.
  if (!store.record()) store.setRecord(fresh ? fresh : rt::newTable());
  logTrace(ctx, st, 1, "[ - ] Проверка профилей: текущий загружен, установка режима игры.");
  calls::common::updateGameMode(ctx, savedGameMode(store.record()));
  startFpsTimer(ctx, st);
}

std::string profileNameTrim(std::string_view name) {
  return pf::trimBlanks(name);
}

void installCommonProfile(rt::Table& common, CommonState& st, Context& ctx) {
  auto types = rt::newTable();
  for (const char* type : kProgressTypes) types->push(type);
  common.set("profile", rt::newTable({{"types", types}}));
  // The public form of the profile selection; the port layer's portable test holds everywhere.
  ctx.pf.profiles.setRecordCheck(
      [&ctx](const rt::TablePtr& record) { return unplayableRecord(ctx, record); });
  const rt::Binder op(common, "common");
  op("ProfileSetIos", [&st, &ctx](const rt::Value& name, bool needcheck) {
    profileSet(ctx, st, name.toString(), needcheck);
  });
}

}  // namespace qv
