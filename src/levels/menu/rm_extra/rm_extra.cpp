// The extras room's set-up, its entering and leaving with the music rules around the main theme,
// the room's own music player, the trophy-room buttons and the hover feedback.
#include "levels/menu/rm_extra/rm_extra.h"

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/rm_achievements.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using namespace menu::extra;

constexpr const char* kAmbience = "assets/levels/menu/rm_extra/audio/aud_rm_extra_env";
constexpr const char* kMainMenu = "rm_menu";
constexpr double kTrackFadeIn = 1;
// Longer than the stop on leaving: a switch between tracks fades the old one out while the new one
// fades in, whereas leaving the room cuts its music off sooner.
constexpr double kTrackStop = 1.5;
constexpr double kLeaveStop = 0.5;
constexpr double kHoverTime = 0.2;

// This table leaves opacity alone, while the two button tables below set opacity along with
// visibility and input. A play and pause pair is swapped by giving one of them kButtonOn and the
// other kButtonOff.
const rt::Table kOff{{prop::visible, false}, {prop::active, false}, {prop::input, false}};
const rt::Table kButtonOn{{prop::visible, true}, {prop::opacity, 1}, {prop::input, true}};
const rt::Table kButtonOff{{prop::visible, false}, {prop::opacity, 0}, {prop::input, false}};

std::string track(int n) {
  return "assets/levels/menu/rm_extra/music/soundtrack_" + std::to_string(n);
}
// Builds the scene name of one track's object: trackObject("play", 3) gives
// "spr_extra_music_play_3". musicPlayPause takes such names apart again by prefix and last digit,
// so the two must keep the same pattern.
std::string trackObject(const char* what, int n) {
  return std::string("spr_extra_music_") + what + "_" + std::to_string(n);
}

}  // namespace

void RmExtra::installRoom(const rt::Binder& op) {
  op("ClickBtnMenu", [this](const std::string& sender) { selectPage(sender); });
  // The handlers capture the page pointer by value, and it points at a constant with static
  // lifetime, so they stay valid once this loop and its temporary list are gone. The scene replay
  // page, for instance, gets ClickLeft_hop and ClickRight_hop.
  for (const BrowsePage* page :
       {&kWallpapers, &kConceptArt, &kScreensavers, &kScenes, &kMinigames}) {
    op(std::string("ClickLeft_") + page->page, [this, page] { browse(*page, -1); });
    op(std::string("ClickRight_") + page->page, [this, page] { browse(*page, +1); });
  }
  // The two replay pages are missing from this list because their play buttons start a replay
  // instead of a page action; they are bound just below.
  for (const char* page : {"gameplay", "screensaver", "wallpaper", "conceptart", "music"})
    op(std::string("ClickPlay_") + page, [this, page] { pageAction(page); });
  op("ClickPlay_hop", [this] { startReplay(true); });
  op("ClickPlay_minigame", [this] { startReplay(false); });
  op("ClkMusicPlayPause", [this](const std::string& sender) { musicPlayPause(sender); });
  op("BonusroomDown", [this] { trophyRoom("rm_collectable", true); });
  op("BonusroomDown2", [this] { trophyRoom("rm_collectable2", true); });
  op("AchDown", [this] { trophyRoom("rm_achievements", false); });
  op("SecretroomDown", [this] {
    ctx_.pf.log.write("rm_extra.SecretroomDown: this game has no secret room; nothing changes");
  });
  op("BtnExtraMouse",
     [this](double alpha, const std::string& sender) { buttonHover(alpha, sender); });
  // Raises the count by one before arming the timer again; a field with no whole number in it
  // counts as 0.
  op("ResetChallengeTimer", [this] {
    setField("count_timer", field("count_timer").integer(0) + 1);
    armChallengeTimer();
  });
  op("GoToSecretroom", [this] { leaveQuestion(); });
  op("GoToSecretroom_end", [this] { endReplay(); });
  op("GateMouseEnter", [this](const rt::Value& sender, const rt::Value& cursor,
                              const rt::Value& dest) { gateMouseEnter(sender, cursor, dest); });
  op("MiniGameShow", [this](const rt::Value& name) { return miniGameShow(name); });
  op("MiniGameHide", [this](const rt::Value& name) { return miniGameHide(name); });
  if (auto t = table()) {
    t->set("count_timer", 0);
    t->set("show_screen", false);
  }
}

bool RmExtra::collectors() const {
  return ctx_.pf.build.info().collectors;
}

rt::Value RmExtra::gameField(const char* key) const {
  return ctx_.rt.global("game").get(key);
}
// The value is dropped without a message when `game` is not a table, so callers need no check of
// their own.
void RmExtra::setGameField(const char* key, rt::Value v) {
  if (auto game = ctx_.rt.global("game").table()) game->set(key, std::move(v));
}
rt::Value RmExtra::field(const char* key) const {
  auto t = table();
  return t ? t->get(key) : rt::Value();
}
void RmExtra::setField(const char* key, rt::Value v) {
  if (auto t = table()) t->set(key, std::move(v));
}

void RmExtra::clickSound() {
  common_audio::playSfx(ctx_, kClick);
}

// Puts the five browsed pages back to their first entry and the player back to the main theme.
// Page indexes count from 1, not 0.
void RmExtra::init() {
  for (const BrowsePage* page : {&kWallpapers, &kConceptArt, &kScreensavers, &kScenes, &kMinigames})
    setGameField(page->field, 1);
  setGameField("num_track", kMainThemeTrack);
  loaded_.clear();
  setField("count_timer", 0);
  setField("show_screen", false);
  // The screensaver page is never offered, on any platform.
  scene().set(
      std::vector<std::string>{"obj_extra_btn_screensaver", "spr_extra_btn_screensaver_focus"},
      kOff);
}

// The return mark is read here but cleared in open, which relies on this step running first. While
// the mark is set, the music buttons keep the state in which the player left them for a trophy
// room.
void RmExtra::preOpen() {
  calls::cmn::stopAllEnvBut(ctx_, kAmbience);
  calls::cmn::playAudio(ctx_, chan::env, kAmbience);
  auto record = savedState(ctx_);
  if (record) record->set("isinextra", 1);
  if (collectors() && !calls::rm_achievements::returning(ctx_))
    layOutMusicButtons(static_cast<int>(gameField("num_track").integer(kMainThemeTrack)));
  showCounter(kWallpapers, indexOf(kWallpapers));
  showCounter(kConceptArt, indexOf(kConceptArt));
  refreshReplayPage(kScenes, indexOf(kScenes));
  refreshReplayPage(kMinigames, indexOf(kMinigames));
  // A one-time request: the field is cleared before the wallpaper is shown, so the next opening
  // does not show it again.
  if (field("show_screen").truthy()) {
    setField("show_screen", false);
    showWallpaperEleven();
  }
}

// On the way back from a trophy room the music is left as it is, and just the mark is cleared.
// Otherwise the main theme becomes the chosen track, and it is started if the main menu's flag
// says it is not already playing.
void RmExtra::open() {
  if (collectors() && calls::rm_achievements::returning(ctx_)) {
    calls::rm_achievements::setReturning(ctx_, false);
    return;
  }
  setGameField("num_track", kMainThemeTrack);
  auto menu = ctx_.rt.module(kMainMenu);
  if (menu && !menu->get("playing_main_theme").truthy()) {
    menu->set("playing_main_theme", true);
    ctx_.pf.sound.play(chan::mus, track(kMainThemeTrack), true, kTrackFadeIn);
  }
}

void RmExtra::preClose() {
  if (auto record = savedState(ctx_)) record->set("isinextra", 0);
}

void RmExtra::close() {
  // A trophy visit keeps the chosen track and its sound for the return. On any other way out,
  // tracks 2 to 5 are stopped and the choice goes back to 1.
  if (calls::common_impl::trophyVisit(ctx_)) return;
  setGameField("num_track", kMainThemeTrack);
  // Track 1 is the main theme: it plays on into the main menu.
  for (int n = kMainThemeTrack + 1; n <= kTracks; ++n)
    if (ctx_.pf.sound.isPlaying(chan::mus, track(n)))
      ctx_.pf.sound.stop(chan::mus, track(n), kLeaveStop);
}

void RmExtra::stopTracks(double fade) {
  for (int n = 1; n <= kTracks; ++n)
    if (ctx_.pf.sound.isPlaying(chan::mus, track(n))) ctx_.pf.sound.stop(chan::mus, track(n), fade);
}

// One track's controls: the pause button while it plays, else the play button, and its
// highlights lit or not.
void RmExtra::showTrack(int n, bool playing, bool highlights) {
  auto& s = scene();
  s.set(trackObject(playing ? "pause" : "play", n), kButtonOn);
  s.set(trackObject(playing ? "play" : "pause", n), kButtonOff);
  const double lit = highlights ? 1 : 0;
  for (const char* h : {"track", "text"})
    s.setProp(std::string("spr_extra_music_") + h + "_" + std::to_string(n) + "_focus",
              prop::opacity, lit);
}

void RmExtra::layOutMusicButtons(int selected) {
  for (int n = 1; n <= kTracks; ++n) showTrack(n, n == selected, n == selected);
}

// The last character of the sender names the track: "spr_extra_music_play_3" ends in '3', and '3'
// - '0' is 3. An empty sender gives 0 and a letter gives a number above 5, so both are turned
// away. This works for one digit, so kTracks must stay below 10.
void RmExtra::musicPlayPause(const std::string& sender) {
  const int n = sender.empty() ? 0 : sender.back() - '0';
  if (n < 1 || n > kTracks) {
    ctx_.pf.log.write("rm_extra.ClkMusicPlayPause: '" + sender + "' names no track; ignored");
    return;
  }
  clickSound();
  // The main menu's own theme is the only music the audio layer tracks; this room's tracks are
  // stopped by name below.
  calls::cmn::stopAllMus(ctx_);
  setGameField("num_track", n);
  auto menu = ctx_.rt.module(kMainMenu);
  // The main menu reads this flag when it opens to decide whether to start its theme. It is
  // therefore true just for track 1; choosing track 3 makes the menu start the theme afresh later.
  if (menu) menu->set("playing_main_theme", n == kMainThemeTrack);
  if (sender.rfind("spr_extra_music_play_", 0) == 0) {
    for (int k = 1; k <= kTracks; ++k) showTrack(k, false, false);
    // Must come before the play call: stopTracks covers the chosen track too, so stopping
    // afterwards would end the track just started.
    stopTracks(kTrackStop);
    showTrack(n, true, true);
    ctx_.pf.sound.play(chan::mus, track(n), true, kTrackFadeIn);
  } else if (sender.rfind("spr_extra_music_pause_", 0) == 0) {
    auto& s = scene();
    s.set(trackObject("pause", n), kButtonOff);
    s.set(trackObject("play", n), kButtonOn);
    ctx_.pf.sound.stop(chan::mus, track(n), kTrackStop);
    // Track 1 set the flag a few lines above, but a paused theme is silent. Clearing it lets this
    // room or the main menu start the theme at its next opening.
    if (n == kMainThemeTrack && menu) menu->set("playing_main_theme", false);
  }
}

// The collectables rooms are told that the way back leads here; the achievements room marks it
// itself on entry. A trophy room that is not there leaves every flag and the music alone.
void RmExtra::trophyRoom(const std::string& room, bool marksReturn) {
  if (!scene().exists(room)) {
    ctx_.pf.log.write("rm_extra: the trophy room '" + room +
                      "' has no scene object; the extras room stays");
    clickSound();
    return;
  }
  // Both marks are set before the room changes: close tests the visit mark to keep the music, and
  // preOpen and open test the return mark on the way back.
  if (marksReturn) calls::rm_achievements::setReturning(ctx_, true);
  calls::common_impl::setTrophyVisit(ctx_, true);
  if (marksReturn)
    calls::common::gotoRoom(ctx_, room);
  else
    calls::common::menuAchievements(ctx_);
  clickSound();
}

// A hit area "obj_extra_btn_play" is mapped to its picture "spr_extra_btn_play", whose "_focus"
// object is then faded; a sender without "obj_" is used unchanged. An alpha of 1 means the pointer
// is over the button.
void RmExtra::buttonHover(double alpha, const std::string& sender) {
  setCursor(ctx_, alpha == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  std::string base = sender;
  if (sender.find("obj") != std::string::npos)
    if (auto at = sender.find("obj_"); at != std::string::npos)
      base = "spr_" + sender.substr(at + 4);
  // Starting from the present opacity lets a fade that is reversed halfway go on without a jump.
  // Both focus objects start from this one value.
  const double from = scene().getProp(base + "_focus", prop::opacity).num(0);
  for (const std::string& focus : {base + "_focus", base + "_focus_btn"})
    ctx_.pf.anim.animate(focus, pf::Channel::Opacity, twoKeys(kHoverTime, 0, {from}, 0, {alpha}),
                         false, {});
}

void registerRmExtra(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmExtra>(ctx, assetPath, name);
}

}  // namespace qv
