// Start-up and level switching of `common`: `Start`, the per-start rebuild, `LevelSwitch` and
// the main menu's buttons.
#include <cctype>

#include "platform/messages.h"
#include "platform/names.h"
#include "platform/notices.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// A text inside a single-quoted literal of a code string.
std::string quoted(const std::string& s) {
  // Turns it's into 'it\'s' and a\b into 'a\\b'. The backslash must be escaped as well as the
  // quote, or a text ending in one would swallow the closing quote and break the command built in
  // levelSwitch.
  std::string out = "'";
  for (char c : s) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// A module the runtime does not know is logged and passed over, so the start goes on without it.
// Init runs only after a successful load.
void loadFrameworkModule(Context& ctx, const std::string& path, const std::string& name) {
  if (!ctx.rt.hasModuleFor(path)) {
    ctx.pf.log.write("[debug] common: no module for " + path + " yet; skipped");
    return;
  }
  if (ctx.pf.level.loadModule(path)) ctx.rt.call(name, "Init");
}

void showLoadingPicture(Context& ctx, bool on) {
  const char* name = "spr_common_loading";
  // Attached to the level hub only when shown; switching it off just hides it and takes its input
  // away.
  if (on) ctx.pf.scene.attach(name, pf::roots::kLevelHub);
  ctx.pf.scene.set(
      name,
      rt::Table{
          {prop::input, on}, {prop::visible, on}, {prop::active, on}, {prop::opacity, on ? 1 : 0}});
}

// On Android a start waits for the expansion file; false when the start stops here.
bool expansionReady(Context& ctx) {
  if (ctx.pf.build.info().platform != "android") return true;
  const rt::Value answer = ctx.pf.mobile.request("expansion_state");
  ctx.pf.log.write("public.Start need_download_obb = " + rt::excerpt(answer.toString()));
  const std::string& state = answer.str();
  // Returning false ends this call of start before events, modules and level are set up; they are
  // reached only by a later Start that gets a different answer.
  if (state == "download") {
    showLoadingPicture(ctx, true);
    ctx.pf.mobile.request("multitouch", {false});
    ctx.pf.bus.send(pf::msg::kZoomSwitch, rt::newTable({{"zoom", false}}));
    return false;
  }
  if (state == "error") {
    showLoadingPicture(ctx, true);
    return false;
  }
  // Takes away the picture an earlier, waiting start may have left. Any other answer also lets the
  // start go on, with the picture untouched.
  if (state == "ready") showLoadingPicture(ctx, false);
  return true;
}

// Hooks are optional, and calling an empty std::function throws, hence the test.
void run(const std::function<void()>& hook) {
  if (hook) hook();
}

// What a level may leave switched off for its own ends (the interface hidden or without input,
// the level frozen, all sound paused) is switched on again for the next one: the platform
// reloads the level, not the interface root, the freeze or the sound player.
void cleanHandOver(Context& ctx) {
  auto& scene = ctx.pf.scene;
  // A fade still running would go on writing the opacity and undo the value set on the next line.
  ctx.pf.anim.stop(pf::roots::kInterface, pf::Channel::Opacity);
  scene.set(pf::roots::kInterface, rt::Table{{prop::visible, true}, {prop::opacity, 1}});
  scene.setProp(pf::roots::kInterfaceHub, prop::input, true);
  if (ctx.pf.level.frozen()) ctx.pf.level.unfreeze();
  if (ctx.pf.sound.paused()) ctx.pf.sound.resumeAll();
}

void levelSwitch(Context& ctx, const rt::Value& levelArg, const rt::Value& param);

// Order matters here: the hand-over is cleaned up first, the expansion file may stop the start,
// then commonInit builds the framework state, and only after that is the level's module loaded and
// its Start called.
void start(Context& ctx, CommonState& st, const rt::Value& point, const rt::Value& param) {
  cleanHandOver(ctx);
  ctx.pf.strings.load("assets/strings");
  ctx.pf.strings.load("assets/strings_ce");
  if (!expansionReady(ctx)) return;
  ctx.pf.test.setMode(false, ctx.pf.test.speed());
  // True only for a start with no arguments. The command built by levelSwitch names a level each
  // time, so restarts through it do not run these two hooks again.
  if (point.isNil() && param.isNil()) {
    run(st.hooks.initEvents);
    run(st.hooks.subscribeEvents);
  }
  parkProfileRecord(ctx, st);
  commonInit(ctx, st);
  const std::string level = point.isNil() ? "menu" : point.toString();
  // The name becomes part of a module path below, so it is tested before the path is put together.
  // "menu" gives "assets/levels/menu/mod_menu".
  if (!plainName(level)) {
    ctx.pf.log.write("common.Start: refused the level name '" + level + "'");
    return;
  }
  if (!ctx.pf.level.loadModule("assets/levels/" + level + "/mod_" + level)) {
    // The menu is the fallback for other levels and has none itself: switching to it again from
    // here would restart without end.
    if (level == "menu") {
      ctx.pf.log.write(
          "common.Start: no module for the level 'menu'; the framework waits for "
          "commands");
      return;
    }
    // A chapter that is not part of the game yet leaves the player at the main menu, not on an
    // empty screen.
    ctx.pf.log.write("common.Start: no module for the level '" + level +
                     "'; back to the main menu");
    // Comes back as common.Start('menu','game'), so the menu module's Start receives "game" as its
    // parameter.
    levelSwitch(ctx, rt::Value("menu"), rt::Value("game"));
    return;
  }
  ctx.rt.require(level, "Start", {param});
}

// Does not start the level itself. It tears down the interface widgets, shows the loading state
// and hands the platform a command string, which calls Start again after the restart. A missing or
// refused name returns before anything is touched.
void levelSwitch(Context& ctx, const rt::Value& levelArg, const rt::Value& param) {
  if (levelArg.isNil()) {
    ctx.pf.log.write("common.LevelSwitch: no level given; nothing switches");
    return;
  }
  const std::string level = levelArg.toString();
  if (!plainName(level)) {
    ctx.pf.log.write("common.LevelSwitch: refused the level name '" + rt::excerpt(level) + "'");
    return;
  }
  auto& scene = ctx.pf.scene;
  // With the interface's input off the pause overlay hangs outside the hub; input on brings it
  // back, so it is destroyed and torn down with the other widgets.
  calls::interface::interfaceSetInput(ctx, true);
  if (scene.exists(pf::roots::kInterfaceHub))
    for (const auto& child : scene.children(pf::roots::kInterfaceHub))
      ctx.rt.call(child, "Destroy");
  // Level "menu" with parameter "game" gives common.Start('menu','game'); and without a parameter
  // common.Start('menu'); results. The parameter travels as quoted text, so a number 5 reaches the
  // next Start as the string '5'.
  const std::string command =
      param.isNil() ? "common.Start(" + quoted(level) + ");"
                    : "common.Start(" + quoted(level) + "," + quoted(param.toString()) + ");";
  ctx.pf.bus.send(pf::msg::kLoadingPermission, rt::newTable({{"visible", true}}));
  calls::widgets::loadingCheckLevel(ctx, level);
  pf::tell(ctx.pf, {.kind = pf::Notice::Kind::LevelSwitch,
                    .line = "common.LevelSwitch: after this callback the framework restarts with " +
                            command,
                    .level = level});
  ctx.pf.level.levelSwitch("assets/shared/mod_common", command, 1);
}

void openDialog(Context& ctx, const char* name, rt::Value param) {
  calls::common::dialogWindowShowFromPointer(ctx, name, param);
}

}  // namespace

// Rebuilds what each start needs anew. The cmn and prg globals are replaced before the modules
// load, so each Init already sees the new tables and nothing kept in the old ones carries over.
void commonInit(Context& ctx, CommonState& st) {
  ctx.rt.setGlobal(
      "cmn", rt::newTable({{"progress_types", rt::newList({"std", "ext"})},
                           {"gamemode_types", rt::newList({"casual", "advanced", "hardcore"})}}));
  ctx.rt.setGlobal("prg", rt::newTable());
  loadFrameworkModule(ctx, "assets/shared/mod_room", "room");
  loadFrameworkModule(ctx, "assets/shared/mod_subroom", "subroom");
  loadFrameworkModule(ctx, "assets/shared/interface/mod_interface", "interface");
  loadFrameworkModule(ctx, "assets/levels/common/mod_common_impl", "common_impl");
  initSubscribers(ctx, st);
  auto& scene = ctx.pf.scene;
  // The group may still exist from the start before; it is removed first so that the new one
  // begins empty.
  if (scene.exists("cmn_timers")) scene.remove("cmn_timers");
  scene.create("cmn_timers", pf::ObjKind::Group, pf::roots::kLevelHub);
  const auto& build = ctx.pf.build.info();
  // The explicit log levels apply only when both flags are set; with just one of them, levels left
  // from an earlier start are dropped as well.
  if (build.cheat && build.editor)
    st.logLevels = {true, false, true, true, true};
  else
    st.logLevels.reset();
  setShowWindowEnabled(st, true);
  // No room counts as current or previous until the new level enters one.
  st.currentRoom = st.previousRoom = rt::Value();
  if (auto cmn = cmnTable(ctx)) setupGeometry(ctx, st, *cmn);
}

void installCommonStartup(rt::Table& common, CommonState& st, Context& ctx) {
  const rt::Binder op(common, "common");
  op("Start",
     [&st, &ctx](const rt::Value& point, const rt::Value& param) { start(ctx, st, point, param); });
  op("LevelSwitch",
     [&ctx](const rt::Value& level, const rt::Value& param) { levelSwitch(ctx, level, param); });
  op("MenuPlay", [&ctx] {
    // A saved standard track whose gamestart is truthy leads to the choice dialog. If the track's
    // common record is missing or the flag is unset, the player picks a game mode for a new game.
    auto story = trackCommon(progressTrack(savedState(ctx), "std"));
    if (story && story->get("gamestart").truthy())
      openDialog(ctx, "playchoice", rt::Value());
    else
      openDialog(ctx, "gamemode", "newgame");
  });
  struct DialogButton {
    const char* op;
    const char* dialog;
    // May be null, in which case the dialog gets nil as its parameter, as for MenuProfile.
    const char* param;
  };
  for (auto [op, dialog, param] :
       {DialogButton{"MenuOptions", "options", "menu"}, DialogButton{"MenuQuit", "common", "quit"},
        DialogButton{"MenuProfile", "profile", nullptr}})
    common.set(op, rt::bind(std::string("common.") + op, [&ctx, dialog = dialog, param = param] {
                 openDialog(ctx, dialog, param ? rt::Value(param) : rt::Value());
               }));
  // Each operation just goes to its fixed room: MenuCredits to rm_credits, for example.
  for (auto [op, room] :
       {std::pair{"MenuCredits", "rm_credits"}, std::pair{"MenuExtra", "rm_extra"},
        std::pair{"MenuAchievements", "rm_achievements"}, std::pair{"MenuSneakPeak", "rm_sequel"}})
    common.set(op, rt::bind(std::string("common.") + op,
                            [&ctx, room = room] { calls::common::gotoRoom(ctx, room); }));
  op("MenuSave50", [&ctx] { ctx.pf.mobile.request("promotion_splash"); });
}

}  // namespace qv
