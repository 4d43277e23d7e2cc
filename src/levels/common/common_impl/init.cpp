// `Init` of `common_impl`, run at every framework start: a new `game`, the start-time defaults,
// the chapter jumps and the framework services published on `cmn`.
#include "levels/common/common_impl/common_impl.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"

namespace qv {

namespace {

// A member of `cmn` and the operation it stands for: the very same function value.
struct Alias {
  // The key written into `cmn`. It may differ from the operation's own name: `ExecuteQueue` stands
  // for `CallRoomEventHandlers` of `common`.
  const char* member;
  // Name of the script global the path starts from, looked up when the aliases are published and
  // not when this table is built.
  const char* module;
  // Keys followed one after another from the module. Most rows need one step; `TutorialShow` needs
  // two, `common_impl`, then `tutorial`, then `TutorialShow`.
  std::initializer_list<const char*> path;
};

// Groups A to F of the service table (AddSubscriber and CallEventHandler come with the
// subscriber set-up). Members whose operation is not built are simply absent.
const Alias kAliases[] = {
    {"AddSubscribersToQueue", "common", {"AddSubscribersToQueue"}},
    {"ExecuteQueue", "common", {"CallRoomEventHandlers"}},
    {"SetEventDone", "common_impl", {"SetEventDone"}},
    {"IsEventDone", "common_impl", {"IsEventDone"}},
    {"SetEventStart", "common_impl", {"SetEventStart"}},
    {"IsEventStart", "common_impl", {"IsEventStart"}},
    {"IsSubscribersIncluded", "common_impl", {"IsSubscribersIncluded"}},
    {"GotoRoom", "common", {"GotoRoom"}},
    {"GotoSubRoom", "common", {"GotoSubRoom"}},
    {"GotoRoomMDown", "common_impl", {"GotoRoomMDown"}},
    {"GotoRoomMUp", "common_impl", {"GotoRoomMUp"}},
    {"GotoSubRoomMDown", "common_impl", {"GotoSubRoomMDown"}},
    {"GotoSubRoomMUp", "common_impl", {"GotoSubRoomMUp"}},
    {"ShowPopupInv", "common_impl", {"ShowPopupInv"}},
    {"HidePopupInv", "common_impl", {"HidePopupInv"}},
    {"ApplyObj", "common_impl", {"ApplyObj"}},
    {"ObjIntersectCheck", "common_impl", {"ObjIntersectCheck"}},
    {"GetMultyObject", "common_impl", {"GetMultyObject"}},
    {"CheckMultiObject", "common_impl", {"CheckMultiObject"}},
    {"Lock", "common_impl", {"Lock"}},
    {"IsFlowersTaken", "common_impl", {"IsFlowersTaken"}},
    {"LevelSwitch", "common", {"LevelSwitch"}},
    {"DialogWindowShow", "common", {"DialogWindowShow"}},
    {"GetObjectPrefix", "common", {"GetObjectPrefix"}},
    {"GetObjectName", "common", {"GetObjectName"}},
    {"ShowCursor", "common_impl", {"ShowCursor"}},
    {"math", "common_impl", {"math"}},
    {"InitHo", "common_impl", {"InitHo"}},
    {"HoTaskFind", "common_impl", {"HoTaskFind"}},
    {"HoItemFind", "common_impl", {"HoItemFind"}},
    {"HoItemUse", "common_impl", {"HoItemUse"}},
    {"SetHoItemFind", "common_impl", {"SetHoItemFind"}},
    {"SetMarkedTask", "common_impl", {"SetMarkedTask"}},
    {"UnmarkTask", "common_impl", {"UnmarkTask"}},
    {"UnmarkItem", "common_impl", {"UnmarkItem"}},
    {"IsUnmarkedTask", "common_impl", {"IsUnmarkedTask"}},
    {"MiniGameShow", "common_impl", {"MiniGameShow"}},
    {"MiniGameHide", "common_impl", {"MiniGameHide"}},
    {"StartTimePassing", "common_impl", {"StartTimePassing"}},
    {"EndTimePassing", "common_impl", {"EndTimePassing"}},
    {"PlayFullscreenVideo", "common_impl", {"PlayFullscreenVideo"}},
    {"PlayCutScene", "common_impl", {"PlayCutScene"}},
    {"PlayAudio", "common_impl", {"PlayAudio"}},
    {"StopAllEnv", "common_impl", {"StopAllEnv"}},
    {"StopAllMus", "common_impl", {"StopAllMus"}},
    {"PauseAllEnv", "common_impl", {"PauseAllEnv"}},
    {"UnPauseAllEnv", "common_impl", {"UnPauseAllEnv"}},
    {"WrongApply", "common_impl", {"WrongApply"}},
    {"ShowBbt", "common_impl", {"ShowBbt"}},
    {"ShowDlgBbt", "common_impl", {"ShowDlgBbt"}},
    {"ShowNote", "common_impl", {"ShowNote"}},
    {"HideNote", "common_impl", {"HideNote"}},
    {"GetCurrentNote", "common_impl", {"GetCurrentNote"}},
    {"TutorialShow", "common_impl", {"tutorial", "TutorialShow"}},
    {"GetCollectable", "common_impl", {"GetCollectable"}},
    {"RemoveCollectable", "common_impl", {"RemoveCollectable"}},
    {"IsCollectableAvailible", "common_impl", {"IsCollectableAvailible"}},
    {"achiev", "common_impl", {"achiev"}},
};

// Stores what each path yields at this moment. An operation put into its module after this call
// does not reach `cmn` until the next `Init` publishes again, so whatever an alias should show has
// to be in its module beforehand.
void publishAliases(Context& ctx, rt::Table& cmn) {
  for (const auto& alias : kAliases) {
    rt::Value v = ctx.rt.global(alias.module);
    for (const char* key : alias.path) v = v.get(key);
    cmn.set(alias.member, v);
  }
}

// The dialog records "custom" and "help" open through `common_impl`, and the thank-you message
// goes back to the main menu.
void addDialogRecords(Context& ctx, CommonImplState& st) {
  // Without the `common` module there is no dialog table to extend, so no record is added and the
  // message dialog is not installed either.
  auto common = ctx.rt.module("common");
  if (!common) return;
  auto dialogs = rt::ensureTable(common, "dialog");
  for (auto [dialog, op] :
       {std::pair{"custom", "DialogCustomOpen"}, std::pair{"help", "DialogHelpOpen"}})
    rt::ensureTable(dialogs, dialog)
        ->set("Open", rt::bind(std::string("dialog.") + dialog + ".Open",
                               [&ctx, op = std::string(op)](const rt::Args& a) {
                                 // The operation is called by its name when the dialog opens, with
                                 // the arguments passed on unchanged, whereas an alias holds the
                                 // function value itself.
                                 return ctx.rt.call("common_impl", op, a);
                               }));
  // Has to come before `ThxPlaying` is set below. It installs a `ThxPlaying` of its own that
  // merely closes the message, and in the reverse order that one would replace the return to the
  // main menu.
  installMessageDialog(ctx, st);
  rt::ensureTable(dialogs, "common")
      ->set("ThxPlaying", rt::bind("dialog.common.ThxPlaying", [&ctx] {
              return calls::common_impl::dialogCommonThxPlaying(ctx);
            }));
}

// Calling an empty `std::function` throws, so a hook that nobody has set is skipped.
void run(const std::function<void()>& hook) {
  if (hook) hook();
}

// Needs both the `common_impl` module and the `cmn` table. If either is absent it returns before
// the first change, and the old `game` stays in place.
void implInit(Context& ctx, CommonImplState& st) {
  auto impl = ctx.rt.module("common_impl");
  auto cmn = cmnTable(ctx);
  if (!impl || !cmn) return;
  cmn->set("gamemode_types", rt::newList({"casual", "advanced", "hardcore", "custom"}));
  // Replaces the whole global, so nothing kept in the previous `game` is carried over; the new one
  // starts with just an empty `hint` table.
  ctx.rt.setGlobal("game", rt::newTable({{"hint", rt::newTable()}}));
  impl->set("is_in_map", 0);
  calls::common_impl::loadStandardCursors(ctx);
  // Key 1 gets "level1", and so on up to key 4 with "level4".
  for (int n = 1; n <= 4; ++n) calls::common::setCheaterKeyF(ctx, n, "level" + std::to_string(n));
  writeStartDefaults(ctx);
  // Created before the aliases are published, because `cmn.achiev` is one of them and would
  // otherwise take the value left from before this start.
  impl->set("achiev", rt::newTable());
  impl->set("animtime", 0.3);
  // The width is written only into an options record that already exists; unlike the dialog
  // records below, it is not created here.
  if (auto options = rt::getPath(ctx.rt.global("common"), {"dialog", "options"}).table())
    options->set("slider_width", 218);
  publishAliases(ctx, *cmn);
  addDialogRecords(ctx, st);
  // Runs after the aliases and dialog records are in place, so the hook can already use them.
  run(st.hooks.hintInit);
  // Written a second time so that the flag is 0 when `Init` ends, whatever the calls and the hook
  // in between did to it.
  impl->set("is_in_map", 0);
}

}  // namespace

// Only registers the operations; the start itself happens when `Init` is called. Both `st` and
// `ctx` are captured by reference and must outlive the table.
void installImplInit(rt::Table& impl, CommonImplState& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("Init", [&st, &ctx] { implInit(ctx, st); });
  op("IsSubscribersIncluded", [] { return rt::Value(true); });
}

}  // namespace qv
