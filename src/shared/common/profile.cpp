// The profile half of the saved state: a fresh record, the reset of one progress track, the
// selection and check of a profile, and name trimming. The game's own extras fields are the
// halves of the same names in `common_impl`.
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/rm_menu.h"
#include "shared/common/common.h"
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

void startFpsTimer(Context& ctx, CommonState& st) {
  const char* timer = "tmr_common_fps";
  auto& scene = ctx.pf.scene;
  if (!scene.exists(timer)) scene.create(timer, pf::ObjKind::Timer, "cmn_timers");
  scene.set(timer, rt::Table{{"seconds", 1}, {"end_trigger", rt::bind("common.fps.Check", [&st] {
                                                if (st.hooks.fpsCheck) st.hooks.fpsCheck(true);
                                              })}});
  ctx.pf.timers.play(timer);
}

}  // namespace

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
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

void installCommonProfile(rt::Table& common, CommonState& st, Context& ctx) {
  auto types = rt::newTable();
  for (const char* type : kProgressTypes) types->push(type);
  common.set("profile", rt::newTable({{"types", types}}));
  // The public form of the profile selection; the port layer's portable test holds everywhere.
  const rt::Binder op(common, "common");
  op("ProfileSetIos", [&st, &ctx](const rt::Value& name, bool needcheck) {
    profileSet(ctx, st, name.toString(), needcheck);
  });
}

}  // namespace qv
