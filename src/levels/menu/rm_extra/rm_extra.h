// The extras room `rm_extra` of the menu level ("assets/levels/menu/rm_extra/mod_extra"): the
// bonus material of the collector's edition on seven pages (the bonus chapter, screensavers,
// wallpapers, concept art, music, and the scene and minigame replays), the room's own music
// player, the way to the trophy rooms, and the replays with their challenge clock.
//
// One class over three files: rm_extra.cpp (set-up, entering and leaving, music, trophy rooms,
// hover), pages.cpp (page selection, browsing, previews, page actions, the bonus chapter) and
// replays.cpp (the replay pages, starting, timing and ending a replay, and what a replayed scene
// or minigame calls here).
#pragma once

#include <string>
#include <vector>

#include "levels/common/room_kit/room_module.h"

namespace qv {

namespace menu::extra {

inline constexpr const char* kRoom = "rm_extra";
inline constexpr const char* kClick = "aud_menu_clk";  // in the shared sound folder
inline constexpr const char* kLocked = "assets/levels/menu/rm_extra/blocked_image";
inline constexpr const char* kChallengeTimer = "tmr_extra_challenge_timer";
inline constexpr const char* kActionButton = "obj_extra_btn_play";
inline constexpr const char* kBottomBar = "obj_extra_downbuttons";
inline constexpr int kTracks = 5;
inline constexpr int kMainThemeTrack = 1;

// A page that the arrows browse: its name in the objects, the kind that names its shown object
// ("wall3"), the count, and the field of `game` that keeps the index on show.
struct BrowsePage {
  const char* page;
  const char* kind;
  int count;
  const char* field;
};
inline constexpr BrowsePage kWallpapers{"wallpaper", "wall", 12, "wallp_scr"};
inline constexpr BrowsePage kConceptArt{"conceptart", "concept", 11, "cart_scr"};
inline constexpr BrowsePage kScreensavers{"screensaver", "screensaver", 2, "screen_scr"};
inline constexpr BrowsePage kScenes{"hop", "ho", 15, "hop_scr"};
inline constexpr BrowsePage kMinigames{"minigame", "mg", 13, "minigame_scr"};

// One entry of a replay list: the bare name, its chapter and the stem of its exit gate.
struct ReplayEntry {
  const char* name;
  int chapter;
  const char* gate;
};

// The replay lists in page order.
const std::vector<ReplayEntry>& sceneReplays();
const std::vector<ReplayEntry>& minigameReplays();

}  // namespace menu::extra

class RmExtra : public kit::RoomModule {
 public:
  explicit RmExtra(Context& ctx) : RoomModule(ctx, menu::extra::kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override;
  // ---- rm_extra.cpp ----
  void init() override;
  void preOpen() override;
  void open() override;
  void preClose() override;
  void close() override;

 private:
  void musicPlayPause(const std::string& sender);
  void layOutMusicButtons(int selected);
  void showTrack(int n, bool playing, bool highlights);
  void stopTracks(double fade);
  void trophyRoom(const std::string& room, bool marksReturn);
  void buttonHover(double alpha, const std::string& sender);
  void clickSound();
  bool collectors() const;
  // A field of `game`, and of this module's table.
  rt::Value gameField(const char* key) const;
  void setGameField(const char* key, rt::Value v);
  void setField(const char* key, rt::Value v);
  rt::Value field(const char* key) const;

  // ---- pages.cpp ----
  void selectPage(const std::string& sender);
  void browse(const menu::extra::BrowsePage& page, int direction);
  std::string preview(const menu::extra::BrowsePage& page, int index);
  void pageAction(const std::string& page);
  void startBonusChapter();
  bool prizeUnlocked();
  int indexOf(const menu::extra::BrowsePage& page) const;
  void showCounter(const menu::extra::BrowsePage& page, int index);
  void showWallpaperEleven();

  // ---- replays.cpp ----
  // The counter, the preview and the best-time line of a replay page's entry.
  void refreshReplayPage(const menu::extra::BrowsePage& page, int index);
  void showBestTime(const menu::extra::BrowsePage& page, int index);
  void startReplay(bool isScene);
  bool loadReplayModule(bool isScene, const menu::extra::ReplayEntry& entry);
  void resetAndGo(bool isScene, const menu::extra::ReplayEntry& entry);
  void armChallengeTimer();
  void leaveQuestion();
  void endReplay();
  void gateMouseEnter(const rt::Value& sender, const rt::Value& cursor, const rt::Value& dest);
  bool miniGameShow(const rt::Value& name);
  bool miniGameHide(const rt::Value& name);

  std::vector<std::string> loaded_;  // bare names of the replay modules loaded since Init
};

}  // namespace qv
