// The menu level in the collector's edition with the extras room as built, and what it leads to,
// registered in the tests only:
//
//   rm_achievements, rm_collectable   trophy rooms that do what the extras room relies on: the
//                                     achievements room marks the way back on entry, each clears
//                                     the visit flag on leaving; `back()` returns to the extras
//   ho_lookintopast                   a replayable scene (page 1): one pen to find, which ends
//                                     the scene through the hidden-object flow's DialogHo_Show
//   mg_connections                    a replayable minigame (page 1): one button wins it
//
// The scene and the minigame keep the replay contract: their exit gates are bound to the extras
// room in PreOpen, the minigame brackets its play with MiniGameShow and MiniGameHide, and the
// minigame's win stops the clock and shows the result dialog. Their hooks write lines such as
// "ho_lookintopast.PreClose secret" into `journal`, with the progress type the flags use.
#pragma once

#include <string>
#include <vector>

#include "levels/menu/menu_fixture.h"

namespace qv::test {

inline constexpr const char* kSceneModule = "assets/levels/level1/ho_lookintopast/mod_lookintopast";
inline constexpr const char* kGameModule = "assets/levels/level1/mg_connections/mod_connections";
inline constexpr const char* kClockTimer = "tmr_extra_challenge_timer";

struct ExtraGame : MenuGame {
  explicit ExtraGame(MenuSetup s = {.collectors = true, .profile = "player"});

  std::vector<std::string> journal;

  // The main menu as after a chapter, then the extras room through the main menu's call.
  void enter();
  void tick(double s) { h.tick(s); }
  // Runs an object's handler for `ev` as the platform would.
  void fire(const std::string& object, pf::PointerEvent ev);
  void click(const std::string& object) { h.hp.pointer().click(object); }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::TablePtr extra() { return h.rt.module("rm_extra"); }
  rt::Value game(const char* key) { return h.rt.global("game").get(key); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  // The scene or minigame of page 1 marked as won in the story.
  void unlock(bool scene);
  // Selects the page and presses the action button.
  void replay(bool scene);
  // Records the named interface calls into the journal ("interface.ButtonInfoShow").
  void spyInterface(std::initializer_list<const char*> ops);
  // Journal lines that start with `prefix`, and the journal emptied.
  std::vector<std::string> lines(const std::string& prefix) const;
  bool playing(const std::string& path) const { return h.pf.sound.isPlaying("mus", path); }
  std::string progress() { return record()->get("currentprogress").toString(); }
  std::string flagsTrack() { return h.rt.global("prg").get("current").toString(); }
  rt::TablePtr secretEntry(const std::string& event);
};

std::string soundtrack(int n);

}  // namespace qv::test
