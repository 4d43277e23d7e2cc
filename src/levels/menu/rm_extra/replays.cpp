// The replays of the extras room: the two replay pages with their best times, the start of a
// replay on the "secret" track, the challenge clock that hangs under the replayed scene, the way
// out through the scene's exit gate or the result dialog, and the calls a replayed scene or
// minigame makes here.
#include <algorithm>

#include "interface/replay_time.h"
#include "levels/menu/rm_extra/rm_extra.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/module.h"
#include "shared/common/common.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace menu::extra {

// Holds the two lists of replays and runs a replay from its start to the return to the extras
// room. startReplay() checks access, loads the module the first time and switches progress to the
// secret track; resetAndGo() clears that track's marks, hangs the clock under the scene and
// changes room. endReplay() takes the clock back, returns and then sets progress to std. The order
// of a list matters: an entry's position is the page's index and the number of its picture, so
// inserting one shifts those after it.
const std::vector<ReplayEntry>& sceneReplays() {
  static const std::vector<ReplayEntry> list{
      {"lookintopast", 1, "lookintopast_arthursstudy"},
      {"opposition", 1, "opposition_alley"},
      {"ritual", 1, "ritual_subway"},
      {"exhibits", 1, "exhibits_showroom"},
      {"gettingready", 2, "gettingready_subway2"},
      {"snacks", 2, "snacks_party"},
      {"isaacsstory", 2, "isaacsstory_isaacsroom"},
      {"lvl2onmap", 2, "lvl2onmap_isaacsroom"},
      {"intrap", 3, "intrap_plateau"},
      {"travelnotes", 3, "travelnotes_catacombs"},
      {"doors", 3, "doors_lvl3ruins"},
      {"intravelingbag", 4, "intravelingbag_lvl4parkinglot"},
      {"observation", 4, "observation_arthurslab"},
      {"ricksbag", 4, "ricksbag_lvl4plateau"},
      {"lvl4exhibit", 4, "lvl4exhibit_cave"},
  };
  return list;
}

// The list is static, so the references that entryAt() hands out stay valid. Position counts here
// too: deactivation is seventh, so its preview is mg_7.
const std::vector<ReplayEntry>& minigameReplays() {
  static const std::vector<ReplayEntry> list{
      {"connections", 1, "connections_arthursstudy"},
      {"onmap", 1, "onmap_neargallery"},
      {"figurines", 1, "figurines_neargallery"},
      {"helping", 2, "helping_subway2"},
      {"videogame", 2, "videogame_lounge"},
      {"stainedglass", 2, "stainedglass_ridezovsstudy"},
      {"deactivation", 3, "deactivation_plateau"},
      {"amuletcharging", 3, "amuletcharging_catacombs"},
      {"lvl3ritual", 3, "lvl3ritual_sanctuary"},
      {"cardgame", 3, "cardgame_firecircle"},
      {"recording", 4, "recording_lvl4arthursstudy"},
      {"passtrap", 4, "passtrap_lvl4ruins"},
      {"onedge", 4, "onedge_lvl4desert"},
  };
  return list;
}

}  // namespace menu::extra

namespace {

using namespace menu::extra;

constexpr const char* kBestTimeCaption = "str_dialog_common_replay_ho_mg_time_best";
constexpr const char* kTimerEnd = "rm_extra.ResetChallengeTimer()";
constexpr double kMinute = 60;
constexpr double kMusicStop = 0.5;

// Takes an index that starts at 1 and holds it to the list, so with 13 minigames 0 gives the first
// and 20 the last.
const ReplayEntry& entryAt(bool isScene, int index) {
  const auto& list = isScene ? sceneReplays() : minigameReplays();
  return list[static_cast<std::size_t>(std::clamp<int>(index, 1, static_cast<int>(list.size())) -
                                       1)];
}

std::string moduleOf(bool isScene, const ReplayEntry& e) {
  return std::string(isScene ? "ho_" : "mg_") + e.name;
}

// The scene snacks of chapter 2 gives assets/levels/level2/ho_snacks/mod_snacks.
std::string modulePath(bool isScene, const ReplayEntry& e) {
  return "assets/levels/level" + std::to_string(e.chapter) + "/" + moduleOf(isScene, e) + "/mod_" +
         e.name;
}

void setProgress(Context& ctx, const char* type) {
  setCurrentProgress(savedState(ctx), type);
  calls::common_impl::setCurrentProgress(ctx, type);
}

// A replayed minigame names itself by default: the room on screen after its first "_".
std::string minigameName(Context& ctx, const rt::Value& given) {
  if (given.isString() && !given.str().empty()) return given.str();
  return objectName(roomOnScreen(ctx)).value_or("");
}

}  // namespace

void RmExtra::showBestTime(const BrowsePage& page, int index) {
  const bool isScene = &page == &kScenes;
  const std::string event = std::string("win_") + entryAt(isScene, index).name;
  const std::string sprite = std::string("spr_extra_") + page.page + "_time";
  // A replay with no stored time gives no table, and the line is then hidden by its opacity
  // instead of keeping the text of the item shown before.
  auto best = rt::getPath(rt::Value(replayTimes(savedState(ctx_))), {event}).table();
  if (!best) {
    scene().setProp(sprite, prop::opacity, 0);
    return;
  }
  const ReplayTime t{best->get(1).integer(0), best->get(2).integer(0), best->get(3).integer(0)};
  scene().setProp(sprite, prop::opacity, 1);
  scene().setProp(std::string("txt_extra_") + page.page + "_time", prop::text,
                  ctx_.pf.strings.get(kBestTimeCaption) + " " + formatReplayTime(t));
}

// Unlike browse(), this redraws the item without storing the index, changing the arrows or playing
// the click.
void RmExtra::refreshReplayPage(const BrowsePage& page, int index) {
  showCounter(page, index);
  scene().setProp(std::string("spr_extra_") + page.page + "_back", prop::resource,
                  preview(page, index));
  // Locked or not: a line kept from before could be another profile's time.
  showBestTime(page, index);
}

bool RmExtra::loadReplayModule(bool isScene, const ReplayEntry& entry) {
  const std::string path = modulePath(isScene, entry);
  const std::string module = moduleOf(isScene, entry);
  // A module could load and still bring no scene of the expected name, so both are tested before
  // the caller changes the track.
  if (!ctx_.pf.level.loadModule(path) || !scene().exists(module)) {
    ctx_.pf.log.write("[warning] rm_extra: the replay module '" + module + "' (" + path +
                      ") or its scene is missing; the replay does not start");
    return false;
  }
  return true;
}

void RmExtra::startReplay(bool isScene) {
  clickSound();
  if (!collectors()) return;
  const ReplayEntry& entry = entryAt(isScene, indexOf(isScene ? kScenes : kMinigames));
  const std::string event = std::string("win_") + entry.name;
  if (!replayUnlocked(savedState(ctx_), isScene, event)) {
    calls::common::dialogWindowShow(ctx_, "common", isScene ? "playhop" : "playmg");
    return;
  }
  // loaded_ remembers the replays started before, so a second run skips loading and initialisation
  // and goes straight to the reset.
  const bool first = std::find(loaded_.begin(), loaded_.end(), entry.name) == loaded_.end();
  // Before the track changes: a missing module leaves the player here on the story track.
  if (first && !loadReplayModule(isScene, entry)) return;
  // The switch comes before initAndLoad(), so the module starts up with the secret track current.
  setProgress(ctx_, "secret");
  const std::string module = moduleOf(isScene, entry);
  if (first) {
    loaded_.push_back(entry.name);
    if (isScene)
      if (auto relations = gameField("relations").table()) relations->set(module, rt::newTable());
    calls::module::initAndLoad(ctx_, module);
  }
  resetAndGo(isScene, entry);
}

void RmExtra::resetAndGo(bool isScene, const ReplayEntry& entry) {
  auto record = savedState(ctx_);
  // Wipes what the last run of this replay left under its event, in the secret track only; the
  // story's own entry for the event is not touched here. With no record the replay still starts.
  if (record) {
    auto track = rt::ensureTable(progressTracks(record), "secret");
    auto e = rt::ensureTable(track, std::string("win_") + entry.name);
    e->set("done", 0);
    e->set("start", 0);
    if (isScene) e->set("found", rt::newTable());
  }
  setField("count_timer", 0);
  const std::string module = moduleOf(isScene, entry);
  scene().attach(kChallengeTimer, module);
  armChallengeTimer();
  // The music is stopped on the next line, so rm_menu must not go on holding that the main theme
  // is playing.
  if (auto menu = ctx_.rt.module("rm_menu")) menu->set("playing_main_theme", false);
  stopTracks(kMusicStop);
  // The replay starts silent, as the scene does in its chapter; the room's ambience comes back
  // with the room.
  calls::cmn::stopAllEnv(ctx_);
  calls::common::gotoRoomKeepingResume(ctx_, module, 1);
}

// One round of the clock: after 60 s the timer calls ResetChallengeTimer(). It is armed in the
// name of the extras room, although the clock hangs under the replayed scene.
void RmExtra::armChallengeTimer() {
  widget::kit::armTimer(ctx_, kChallengeTimer, kMinute, kTimerEnd, menu::extra::kRoom);
}

void RmExtra::leaveQuestion() {
  // The clock hangs under the scene, so it stands still while the question is open.
  ctx_.pf.level.freeze();
  calls::common::dialogWindowShow(ctx_, "common", "secretroom_leave_challenge");
}

void RmExtra::endReplay() {
  ctx_.pf.level.unfreeze();
  setField("count_timer", 0);
  auto& s = scene();
  // The clock goes back under this room before the change, so it is not left hanging under a scene
  // the player has gone from.
  s.attach(kChallengeTimer, menu::extra::kRoom);
  ctx_.pf.timers.stop(kChallengeTimer);
  s.set(kChallengeTimer, rt::Table{{"seconds", 0}, {prop::endTrigger, rt::Value()}});
  // The scene's PreClose runs inside the room change and must still see the replay's track.
  calls::common::gotoRoom(ctx_, menu::extra::kRoom);
  // Progress goes to std whatever track was current when the replay began.
  setProgress(ctx_, "std");
}

void RmExtra::gateMouseEnter(const rt::Value& sender, const rt::Value& cursor,
                             const rt::Value& dest) {
  setCursor(ctx_, cursor);
  widget::kit::fadeHighlight(ctx_, "grm_" + sender.toString() + "_focus", true, {0.3, 0, 0});
  calls::common_impl::popupShow(ctx_, dest);
}

// Returns true only when the event had not been started before this call; the two buttons are
// shown either way.
bool RmExtra::miniGameShow(const rt::Value& name) {
  const std::string event = "win_" + minigameName(ctx_, name);
  const bool first = !calls::cmn::isEventStart(ctx_, event);
  if (first) calls::cmn::setEventStart(ctx_, event);
  calls::interface::buttonInfoShow(ctx_);
  calls::interface::buttonResetShow(ctx_);
  return first;
}

// Acts only on a minigame that has been started and is not done: the buttons are taken away and
// the result is true. One never started, or already done, gives false and its buttons are left as
// they are.
bool RmExtra::miniGameHide(const rt::Value& name) {
  const std::string event = "win_" + minigameName(ctx_, name);
  if (!calls::cmn::isEventStart(ctx_, event) || calls::cmn::isEventDone(ctx_, event)) return false;
  calls::interface::buttonInfoHide(ctx_);
  calls::interface::buttonResetHide(ctx_);
  return true;
}

}  // namespace qv
