// The way from the main menu into a chapter: the play choice "playchoice" (the story track and,
// in the collector's edition once the story is won, the bonus chapter's, each with its miniature,
// play or continue and reset) and the game-mode dialog "gamemode" (four modes, before a new game
// or from the options), with the reset questions' actions.
#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Takes the player from a choice of track or mode to a running chapter. Play marks the track as
// current and started, then leaves through startChapter; a won track gets a question first. A
// reset wipes the track and goes on to the mode dialog, whose centre button starts whichever track
// is current, so that track must be set before the dialog opens. In the mode dialog the lit check
// box is the only store of the choice until closing reads it back and saves it.
constexpr const char* kChoice = "playchoice";
constexpr const char* kMode = "gamemode";
const char* const kTracks[] = {"std", "ext"};
// The position is the saved mode number: 0 is casual and 3 is custom. Reordering the names would
// change the meaning of existing saves.
const char* const kModes[] = {"casual", "advanced", "hardcore", "custom"};
constexpr double kStoryAside = -230;
constexpr double kChosenKnob = 17, kOtherKnob = -16;
constexpr int kAnalyticsPlay = 6, kAnalyticsMode = 7;

void log(Context& ctx, const char* dialog, const std::string& text) {
  ctx.pf.log.write(std::string("common.dialog.") + dialog + "." + text);
}

bool isTrack(const std::string& type) {
  return type == "std" || type == "ext";
}

void show(Context& ctx, const std::string& object, bool on) {
  ctx.pf.scene.set(object, rt::Table{{prop::visible, on}, {prop::input, on}});
}

// A started track shows its current room: chapter level2, room rm_hall and variant 2 give
// assets/levels/level2/rm_hall/miniback2, and without a numeric variant the path ends in plain
// miniback. A track not yet started gets the common picture.
std::string miniature(Context& ctx, const rt::TablePtr& record, const char* type,
                      const rt::TablePtr& common) {
  const std::string fallback = std::string("assets/levels/common/playchoice_") + type + "_miniback";
  if (!common || !common->get("gamestart").truthy()) return fallback;
  const std::string chapter = nameOrEmpty(common->get("chapter"));
  const std::string room = nameOrEmpty(common->get("currentroom"));
  // Both names come from the save and become parts of a path, so they are checked before use; this
  // also catches the empty string of a missing name.
  if (!plainName(chapter) || !plainName(room)) {
    // A started track that names no usable room (none yet, or a damaged record) shows the
    // common miniature rather than a path that leads nowhere.
    log(ctx, kChoice,
        std::string("Open: the ") + type + " track names no room to show; the " +
            "common miniature stands in");
    return fallback;
  }
  const rt::Value variant = minibackVariant(record, room);
  return "assets/levels/" + chapter + "/" + room + "/miniback" +
         (variant.isNumber() ? rt::formatNumber(variant.num()) : "");
}

void choiceOpen(Context& ctx) {
  const auto record = savedState(ctx);
  // The bonus track needs all three: the collector's edition, a saved record and a won game noted
  // in it. Otherwise the story stands alone at x = 0.
  const bool bonus =
      ctx.pf.build.info().collectors && record && record->get("global_gamewin").truthy();
  auto& scene = ctx.pf.scene;
  scene.setProp("obj_dialog_playchoice_std", prop::x, bonus ? kStoryAside : 0);
  show(ctx, "obj_dialog_playchoice_ext", bonus);
  scene.setProp("spr_dialog_playchoice_std", prop::visible, !bonus);
  scene.setProp("spr_dialog_playchoice_ext", prop::visible, bonus);
  // Both tracks are refreshed even when the bonus one is hidden. A track without a record counts
  // as not started: it offers play, and its reset button is deaf.
  for (const char* type : kTracks) {
    const std::string p = std::string("_dialog_playchoice_") + type;
    const auto common = trackCommon(progressTrack(record, type));
    const bool started = common && common->get("gamestart").truthy();
    scene.setProp("txt" + p + "_button_play", prop::text,
                  started ? "str_dialog_playchoice_continue" : "str_dialog_playchoice_play");
    scene.setProp("spr" + p + "_button_reset", prop::input, started);
    scene.setProp("spr" + p + "_miniback", prop::resource, miniature(ctx, record, type, common));
  }
}

// Leaves the menu for the track's chapter through the menu-to-game transition.
void startChapter(Context& ctx, const std::string& chapter, bool analytics) {
  // Cleared before the transition begins, so code that runs during it no longer sees the menu as
  // current.
  if (auto cmn = cmnTable(ctx)) cmn->set("is_inmenunow", false);
  // The level switch waits in a callback given to the transition. The chapter and the flag are
  // captured by value because the callback may run after this function has returned.
  calls::common_impl::menuMorph(ctx,
                                rt::bind("common.dialog.StartChapter", [&ctx, chapter, analytics] {
                                  if (analytics && ctx.pf.build.info().mobile())
                                    ctx.pf.mobile.analytics(kAnalyticsPlay, rt::newTable());
                                  calls::common::levelSwitch(ctx, chapter, rt::Value());
                                }));
}

// The track's common record, or null with a log line.
rt::TablePtr trackRecord(Context& ctx, const char* dialog, const char* op,
                         const std::string& type) {
  // The type is tested first, so an unknown name never reaches the progress lookup. An unknown
  // track and one without a common record end in the same log line.
  auto common = isTrack(type) ? trackCommon(progressTrack(savedState(ctx), type)) : nullptr;
  if (!common)
    log(ctx, dialog, std::string(op) + ": there is no track '" + rt::excerpt(type) + "'");
  return common;
}

void play(Context& ctx, const std::string& type) {
  auto common = trackRecord(ctx, kChoice, "Play", type);
  if (!common) return;
  // A won track is not entered directly: the question "reset2" is shown and nothing has changed
  // yet, so backing out leaves the save as it was.
  if (common->get("gamewin").truthy()) {
    calls::common::dialogWindowShowFromPointer(ctx, "common", "reset2");
    return;
  }
  calls::common::dialogWindowHide(ctx, kChoice);
  // The track is made current and marked started before the level switch, so the chapter loads
  // with the right progress.
  setCurrentProgress(savedState(ctx), type);
  common->set("gamestart", true);
  setCursor(ctx, "CURSOR_DEFAULT");
  startChapter(ctx, nameOrEmpty(common->get("chapter")), true);
}

// Erases nothing. It notes the track in `resetprogress` and asks; resetTrackFromChoice does the
// actual work.
void reset(Context& ctx, const std::string& type) {
  if (auto self = calls::common::dialogRecord(ctx, kChoice).table())
    self->set("resetprogress", type);
  calls::common::dialogWindowShowFromPointer(ctx, "common", "reset");
}

// ---- the game mode ----

void drawMode(Context& ctx, const std::string& chosen) {
  auto& scene = ctx.pf.scene;
  for (const char* m : kModes) {
    // At most one mode is lit. A name not in kModes leaves all four dark, and applyLitMode then
    // finds nothing to save.
    const bool on = chosen == m;
    const std::string stem = std::string("_dialog_gamemode_") + m;
    scene.setProp("spr" + stem + "_check_light", prop::opacity, on ? 1 : 0);
    scene.set("anm" + stem + "_light",
              rt::Table{{prop::active, on}, {prop::visible, on}, {prop::playing, on}});
    scene.setProp("spr" + stem + "_check_butt", prop::x, on ? kChosenKnob : kOtherKnob);
  }
}

std::string savedModeName(Context& ctx) {
  const long long mode = savedGameMode(savedState(ctx)).integer(0);
  // A number outside 0 to 3 falls back to casual, which also keeps the array index in range.
  return mode >= 0 && mode < 4 ? kModes[mode] : kModes[0];
}

// The sender names one of the layouts set up at installation, "newgame" or "options", and so
// decides which buttons appear.
void modeOpen(Context& ctx, const rt::Value& sender) {
  drawMode(ctx, savedModeName(ctx));
  if (auto self = calls::common::dialogRecord(ctx, kMode).table())
    calls::common::dialogButtonsSet(ctx, kMode, self->get("layouts"), sender);
}

void applyLitMode(Context& ctx) {
  for (int i = 0; i < 4; ++i) {
    // Reads the choice back from the light's opacity, which must be exactly 1 as drawMode sets it.
    // A fade on that light would make the mode look unlit here.
    if (ctx.pf.scene
            .getProp(std::string("spr_dialog_gamemode_") + kModes[i] + "_check_light",
                     prop::opacity)
            .num(0) != 1)
      continue;
    // Saving the number and applying it are separate steps; the saved one is what savedModeName
    // reads at the next opening.
    setSavedGameMode(savedState(ctx), i);
    calls::common::updateGameMode(ctx, i);
    if (ctx.pf.build.info().mobile())
      ctx.pf.mobile.analytics(kAnalyticsMode, rt::newTable({{"mode", kModes[i]}}));
    return;
  }
  log(ctx, kMode, "Close: no mode is lit; the saved mode stays");
}

void modeClose(Context& ctx, const std::string& button) {
  calls::common::dialogWindowHide(ctx, kMode);
  // "right" leaves without taking the new choice. Every other button, an empty name included,
  // applies it.
  if (button != "right") applyLitMode(ctx);
  if (button == "left") {
    // The sender "gamemode" tells the options that the player is coming back, so they refresh
    // their texts but keep where they were first opened from.
    calls::common::dialogRun(ctx, "options", "Open", {"gamemode"});
  } else if (button == "center") {
    setCursor(ctx, "CURSOR_NULL");
    const auto record = savedState(ctx);
    // Starts the current track rather than a named one; resetTrackFromChoice has made the reset
    // track current before showing this dialog.
    auto common = trackCommon(currentTrack(record));
    if (!common) {
      log(ctx, kMode, "Close: the current track is missing; the menu stays");
      return;
    }
    common->set("gamestart", true);
    startChapter(ctx, nameOrEmpty(common->get("chapter")), true);
  }
}

}  // namespace

void resetTrackFromChoice(Context& ctx, const std::string& type) {
  if (!isTrack(type)) {
    log(ctx, kChoice, "Reset: there is no track '" + rt::excerpt(type) + "'; nothing is reset");
    calls::common::dialogWindowHide(ctx, "common");
    return;
  }
  // The track is wiped first, then made current and saved, so the profile on disk already holds
  // the fresh track if the player stops at the mode dialog.
  progressReset(ctx, type, nullptr);
  setCurrentProgress(savedState(ctx), type);
  ctx.pf.profiles.saveAll();
  // Read when the custom dialog closes: it brings back the new-game buttons instead of those for
  // the options.
  if (auto state = calls::common_impl::dialogState(ctx)) state->set("is_reset", true);
  calls::common::dialogWindowHide(ctx, "common");
  calls::common::dialogWindowHide(ctx, kChoice);
  calls::common::dialogWindowShow(ctx, kMode, "newgame");
}

void continueWonTrack(Context& ctx, const std::string& type) {
  // Both windows close before the type is checked, so an unknown track still leaves no question on
  // screen, only a log line.
  calls::common::dialogWindowHide(ctx, "common");
  calls::common::dialogWindowHide(ctx, kChoice);
  auto common = trackRecord(ctx, kChoice, "Reset_close", type);
  if (!common) return;
  // Without this the next press of play would ask the "reset2" question again. From here on it
  // follows the same steps as play, but sends no analytics.
  common->set("gamewin", false);
  setCurrentProgress(savedState(ctx), type);
  common->set("gamestart", true);
  setCursor(ctx, "CURSOR_DEFAULT");
  startChapter(ctx, nameOrEmpty(common->get("chapter")), false);
}

void installImplDialogGameMode(rt::Table&, CommonImplState&, Context& ctx) {
  auto common = ctx.rt.module("common");
  if (!common) return;
  auto dialogs = rt::ensureTable(common, "dialog");

  // `resetprogress` stays empty until a reset is asked for.
  auto choice = rt::newTable({{"resetprogress", ""}});
  const rt::Binder c(*choice, "common.dialog.playchoice");
  c("Open", [&ctx] { choiceOpen(ctx); });
  c("ButtonMouseDown", [&ctx](const std::string& button, const rt::Value& param) {
    if (button == "play")
      play(ctx, param.toString());
    else if (button == "reset")
      reset(ctx, param.toString());
    else if (button == "center")
      calls::common::dialogWindowHide(ctx, kChoice);
  });
  c("Play", [&ctx](const std::string& type) { play(ctx, type); });
  c("Reset", [&ctx](const std::string& type) { reset(ctx, type); });
  c("Close", [&ctx] { calls::common::dialogWindowHide(ctx, kChoice); });
  dialogs->set(kChoice, choice);

  auto mode = rt::newTable();
  // A new game gets the one button that starts the chapter; from the options there are two, back
  // with the mode applied or away without it.
  mode->set("layouts", rt::newTable({{"newgame", rt::newList({false, true, false})},
                                     {"options", rt::newList({true, false, true})}}));
  const rt::Binder m(*mode, "common.dialog.gamemode");
  m("Open", [&ctx](const rt::Value& sender) { modeOpen(ctx, sender); });
  // Only "check" changes the lit mode. Any other button name closes the dialog through modeClose.
  m("ButtonMouseDown", [&ctx](const std::string& button, const rt::Value& param) {
    if (button == "check")
      drawMode(ctx, param.toString());
    else
      modeClose(ctx, button);
  });
  m("CheckDown", [&ctx](const std::string& name) { drawMode(ctx, name); });
  m("Close", [&ctx](const std::string& button) { modeClose(ctx, button); });
  dialogs->set(kMode, mode);
}

}  // namespace qv
