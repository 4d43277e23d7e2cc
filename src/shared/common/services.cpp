// The small services of `common`: the game-mode update, the interface timers written into the
// saved record, named cursors, the chapter-jump registry and the developer panel's reload, the
// project record with its version banner, the start checks of the first main-menu opening (with
// the toggle-screen dialog), and the streamed effects track.
#include <memory>

#include "shared/calls/cheater.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/common/lifecycle.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kCheaterPath = "assets/shared/cheater/mod_cheater";
constexpr const char* kFpsTimer = "tmr_common_fps";

// What the start checks keep for the run.
struct ServicesState {
  // Set by soundDeviceCheck and read by the Close handler of the toggle-screen dialog, so that
  // closing the dialog again later does not run the sound check and the profile step a second
  // time.
  bool soundDeviceChecked = false;
};

bool fromGame(const CommonState& st) {
  return menuFromGame(st).truthy();
}

void showDialog(Context& ctx, const char* name, rt::Value param = {}) {
  calls::common::dialogWindowShow(ctx, name, param);
}

// Ends the chain of start checks, and either way a profile step follows. With no audio device and
// a menu not opened from the game, the "noaudio" dialog is shown and profileInit runs; otherwise
// the current profile is set.
void soundDeviceCheck(Context& ctx, CommonState& st, ServicesState& ss) {
  const bool none = !ctx.pf.sound.deviceAvailable();
  logTrace(ctx, st, 1,
           std::string("[ 2 ] Проверка аудиоустройства.: ") + (none ? "true" : "false"));
  // Marked before a dialog or a profile call can run other handlers, so a Close arriving from
  // there finds the check already done.
  ss.soundDeviceChecked = true;
  if (none && !fromGame(st)) {
    // commonInit sets this back to true at each start that reaches it.
    setShowWindowEnabled(st, false);
    showDialog(ctx, "common", "noaudio");
    profileInit(ctx, st);
    return;
  }
  profileSet(ctx, st, ctx.pf.profiles.current(), false);
}

// Exactly one of two things happens here: the dialog opens and its Close handler carries on the
// chain, or the sound check runs at once. Starting the check beside the dialog would set the
// profile while the question is still on screen.
void checkForceFullScreen(Context& ctx, CommonState& st, ServicesState& ss) {
  logTrace(ctx, st, 1, "[ 2 ] Проверка на автоматическую смену фуллскрина.");
  // The dialog's closing goes on with the sound check.
  if (ctx.pf.display.info().forced_full_screen && !fromGame(st))
    showDialog(ctx, "togglescreen");
  else
    soundDeviceCheck(ctx, st, ss);
}

// Does nothing unless the build has the cheat flag. The panel is destroyed before it is loaded, so
// a repeated call replaces it.
void cheaterReset(Context& ctx) {
  if (!ctx.pf.build.info().cheat) return;
  calls::cheater::destroy(ctx);
  calls::cheater::loadAndInit(ctx, kCheaterPath);
}

// Each kind carries its own trailing space, which also separates the last one from the bracket.
// With name "Demo", version "1.2" and the survey and cheat flags set, the line reads "Project <
// Demo > version: 1.2 ( SURVEY CHEATER )."; with no flag set the brackets hold NONE.
std::string versionBannerLine(const std::string& name, const pf::BuildInfo& build) {
  std::string kinds;
  if (build.collectors) kinds += "COLLECTORS ";
  if (build.survey) kinds += "SURVEY ";
  if (build.cheat) kinds += "CHEATER ";
  if (kinds.empty()) kinds = "NONE ";
  return "Project < " + name + " > version: " + build.project_version + " ( " + kinds + ").";
}

// Publishes name and version as the table common.project, where scripts can read them, then
// reloads the developer panel. The banner goes to the log only when the menu was not opened from
// the game, so returning to the menu does not repeat it.
void projectSet(Context& ctx, CommonState& st) {
  const auto& build = ctx.pf.build.info();
  const std::string name =
      ctx.pf.strings.get(build.collectors ? "window_title_ce" : "window_title");
  if (auto common = ctx.rt.module("common"))
    common->set("project", rt::newTable({{"name", name}, {"version", build.project_version}}));
  if (!fromGame(st)) {
    const std::string stars(92, '*');
    ctx.pf.log.write(stars);
    ctx.pf.log.write(versionBannerLine(name, build));
    ctx.pf.log.write(stars);
  }
  if (st.hooks.cheaterReset) st.hooks.cheaterReset();
}

// The handlers keep ctx and st by reference, so both must outlive the returned table; the check
// state is shared with the hook made in installCommonServices.
rt::TablePtr toggleScreenDialog(Context& ctx, CommonState& st,
                                const std::shared_ptr<ServicesState>& ss) {
  auto record = rt::newTable();
  const rt::Binder op(*record, "common.dialog.togglescreen");
  // Only the exact text "wide" selects the widescreen message; any other value, nil included,
  // gives the fullscreen one.
  op("Open", [&ctx](const rt::Value& mode) {
    ctx.pf.scene.setProp(
        "txt_dialog_togglescreen", "text",
        mode.toString() == "wide" ? "str_dialog_widescreen" : "str_dialog_fullscreen");
  });
  op("ButtonMouseDown", [&ctx](const rt::Value& button) {
    if (button.toString() != "center") return rt::Value();
    // Close is looked up through the global table at the moment of the click, so a handler put
    // there later is the one that runs.
    return ctx.rt.runHandler(
        rt::getPath(ctx.rt.global("common"), {"dialog", "togglescreen", "Close"}));
  });
  op("Close", [&ctx, &st, ss] {
    // Hidden first, because the sound check that follows may open a dialog of its own.
    calls::common::dialogWindowHide(ctx, "togglescreen");
    // Opened by the first check in the menu, its closing goes on with the next one.
    if (inMenuLevel(ctx) && !ss->soundDeviceChecked) soundDeviceCheck(ctx, st, *ss);
  });
  return record;
}

}  // namespace

// Writes the current button times into the saved record. Without a current track nothing is
// written here, but the chapter's own timers are still saved by the last call.
void saveInterfaceTimers(Context& ctx) {
  auto record = savedState(ctx);
  auto track = currentTrack(record);
  if (track) {
    const std::string room = roomOnScreen(ctx);
    // The prefix test has to come before the next line, which dereferences the object name without
    // checking it.
    if (objectPrefix(room) == "mg") {
      auto entry = track->get("win_" + *objectName(room)).table();
      // The skip time is stored only for a minigame that was started and is not done; a missing
      // entry is left missing.
      if (entry && entry->get("start") == rt::Value(1) && entry->get("done") == rt::Value(0))
        entry->set("skiptimer", calls::interface::buttonSkipTime(ctx).num(0));
    }
    if (auto common = trackCommon(track))
      common->set("hinttimer", calls::interface::buttonHintTime(ctx).num(0));
  }
  calls::common_impl::saveInterfaceTimers(ctx);
}

// The check state is owned jointly by the dialog's Close handler and the full-screen hook, so it
// lives as long as either of them. The other captures are references: st and ctx must outlive the
// common table and the hooks.
void installCommonServices(rt::Table& common, CommonState& st, Context& ctx) {
  auto ss = std::make_shared<ServicesState>();
  // An existing dialog table is extended, not replaced, so dialogs registered earlier stay in it.
  auto dialogs = common.get("dialog").table();
  if (!dialogs) {
    dialogs = rt::newTable();
    common.set("dialog", dialogs);
  }
  dialogs->set("togglescreen", toggleScreenDialog(ctx, st, ss));
  // The pages of the options dialog, which the consent dialog and the main menu open too.
  auto options = rt::ensureTable(dialogs, "options");
  for (auto [op, page] :
       {std::pair{"PolicyDown", "privacy_policy"}, std::pair{"TermsDown", "terms_of_use"},
        std::pair{"SupportDown", "support"}})
    options->set(op, rt::bind(std::string("common.dialog.options.") + op, [&ctx, page = page] {
                   calls::common::buttonClickSound(ctx);
                   ctx.pf.mobile.request(page);
                 }));

  const rt::Binder commonOp(common, "common");
  commonOp("UpdateGameMode", [&ctx](rt::Value mode) {
    if (!mode.isNumber()) {
      ctx.pf.log.write("common.UpdateGameMode: '" + rt::excerpt(mode.toString()) +
                       "' is no game mode; 0 is sent");
      mode = 0;
    }
    // The chapter's code is told before the bus message goes out, so it has handled the new mode
    // by the time the message is sent. Both fields of the message carry the same number.
    calls::common_impl::updateGameMode(ctx, mode);
    ctx.pf.bus.send(kGameModeUpdate, rt::newTable({{"mode", mode}, {"realmode", mode}}));
  });
  commonOp("GetGameMode", [&ctx] {
    const rt::Value mode = savedGameMode(savedState(ctx));
    return mode.isNil() ? rt::Value(0) : mode;
  });
  // The platform numbers cursors in registration order, so its answer is the cursor's number.
  commonOp("CursorLoad",
           [&ctx](const rt::Value& name, const rt::Value& image, const rt::Value& hotspot) {
             // Refused before the platform is asked to load anything: a load would use up a number
             // and shift those of the cursors registered after it.
             if (!name.isString() || name.str().empty()) {
               ctx.pf.log.write("common.CursorLoad: '" + rt::excerpt(name.toString()) +
                                "' is no cursor name; nothing registered");
               return;
             }
             const int number = ctx.pf.cursors.load(image.isString() ? image.str() : "",
                                                    static_cast<int>(hotspot.integer(0)));
             // The name becomes a script constant, which is why it has to be a non-empty string.
             ctx.rt.defineConstant(name.str(), number);
           });
  commonOp("SetCheaterKeyF", [&ctx, &st](const rt::Value& key, const rt::Value& level,
                                         const rt::Value& room, const rt::Value& third) {
    const double n = key.num(0);
    // A key that is not a number reads as 0 and fails the range test; 2.5 lies in range but
    // differs from its integer form, so it is refused too. Key 3 is stored under "F3". Room and
    // third are stored unchecked.
    if (n < 1 || n > 12 || n != static_cast<double>(key.integer(0)) || !level.isString()) {
      ctx.pf.log.write("common.SetCheaterKeyF: needs a key 1 to 12 and a level, got '" +
                       rt::excerpt(key.toString()) + "', '" + rt::excerpt(level.toString()) + "'");
      return;
    }
    // A later call with the same key replaces the earlier jump.
    st.chapterJumps["F" + rt::formatNumber(n)] = {level.str(), room, third};
  });
  commonOp("ProjectSet", [&ctx, &st] { projectSet(ctx, st); });
  commonOp("SetMultiTouch", [] {});
  ctx.rt.setGlobal(
      "PlaySfxTrack",
      rt::bind("PlaySfxTrack", [&ctx](const rt::Value& path, rt::Flag loop, const rt::Value& fade) {
        // A path that is no string leaves the "stream" channel as it is. A missing fade counts as
        // 0.
        if (!path.isString()) return;
        ctx.pf.sound.play("stream", path.str(), loop, fade.num(0));
      }));

  // projectSet calls this hook, so ProjectSet reloads the panel only once the hook has been
  // installed.
  st.hooks.cheaterReset = [&ctx] { cheaterReset(ctx); };
  st.hooks.checkForceFullScreen = [&ctx, &st, ss] { checkForceFullScreen(ctx, st, *ss); };
  // The flag is ignored: whatever is passed, the timer is stopped and then the scene object of the
  // same name is removed.
  st.hooks.fpsCheck = [&ctx](bool) {
    ctx.pf.timers.stop(kFpsTimer);
    ctx.pf.scene.remove(kFpsTimer);
  };
}

}  // namespace qv
