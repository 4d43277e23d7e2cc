// The widget fixture for the HUD buttons: a level with the framework's timer group, the chapter's
// `game` table with the ready-sound switch on, the saved game mode and the build's configured
// recharge times, and short reads of the hint and skip buttons' state.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "interface/overlay_fixture.h"
#include "shared/common/lifecycle.h"
#include "shared/interface/hud_buttons.h"

namespace qv::test {

inline constexpr const char* kReadySound = "snd assets/levels/common/audio/aud_game_hint_is_ready";
inline constexpr const char* kChargeBeginSound = "snd assets/levels/common/audio/aud_game_hint_off";

class HudTest : public OverlayTest {
 protected:
  explicit HudTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}

  void SetUp() override {
    OverlayTest::SetUp();
    timerGroup();
    game = rt::newTable({{"play_hint_aud", true}});
    h.rt.setGlobal("game", game);
    setMode(1);
  }

  // What every framework start makes: the timer group under the level.
  void timerGroup() { scene().create("cmn_timers", pf::ObjKind::Group, pf::roots::kLevelHub); }

  rt::TablePtr saved() { return h.pf.profiles.record(); }
  void setMode(int mode) { saved()->set("gamemode", mode); }
  void setCustom(const char* key, rt::Value v) {
    rt::ensureTable(saved(), "custom_gamemode")->set(key, std::move(v));
  }
  void configure(const char* key, double seconds) { h.pf.build.edit().config[key] = seconds; }
  // The framework's game-mode update after the saved mode was set.
  void modeUpdate(int mode) {
    setMode(mode);
    dispatch([&] {
      h.pf.bus.send(kGameModeUpdate, rt::newTable({{"mode", mode}, {"realmode", mode}}));
    });
  }

  // "hint" or "skip": the button's own objects and operations.
  static std::string front(const std::string& b) { return "int_button_" + b; }
  static std::string named(const char* prefix, const std::string& b, const char* part) {
    return std::string(prefix) + "_int_button_" + b + "_" + part;
  }
  // As a chapter adds it: while the chapter loads, so its ready look is silent.
  void addButton(const std::string& b) {
    const rt::Value before = game->get("play_hint_aud");
    game->set("play_hint_aud", false);
    add(b == "hint" ? "InterfaceWidget_BtnHint" : "InterfaceWidget_BtnSkip", 5);
    game->set("play_hint_aud", before);
  }
  // The codes of the analytics events sent so far.
  std::vector<int> analyticsCodes() {
    std::vector<int> out;
    for (const auto& c : h.pf.mobile.history())
      if (c.op == "analytics") out.push_back(static_cast<int>(rt::arg(c.args, 0).integer()));
    return out;
  }
  void reload(const std::string& b, double fraction, rt::Value multiplier = {}) {
    call(front(b), "Reload", {fraction, std::move(multiplier)});
  }
  rt::Value fullTime(const std::string& b) { return call(front(b), "GetTimeFull"); }
  double remaining(const std::string& b) {
    return h.pf.timers.remaining(named("tmr", b, "reload"));
  }
  int chargeFrame(const std::string& b) { return props(named("vid", b, "reload")).frame; }
  bool hardcoreLook(const std::string& b) {
    return props(named("obj", b, "hardcore")).visible && !props(named("obj", b, "active")).visible;
  }
  bool readyLook(const std::string& b) {
    return props(named("obj", b, "static")).visible && !props(named("obj", b, "reload")).visible;
  }
  // How often the video player was asked to play the object.
  int plays(const std::string& video) {
    int n = 0;
    for (const auto& line : h.pf.video.history()) n += line == "play " + video;
    return n;
  }
  int soundCount(const std::string& s) {
    int n = 0;
    for (const auto& line : sounds) n += line == s;
    return n;
  }

  rt::TablePtr game;
};

}  // namespace qv::test
