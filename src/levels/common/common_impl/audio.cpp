// The audio policy of `common_impl`: which channel, loop flag and fade each kind of sound gets,
// the registry of ambience loops (so a room change never restarts an ambience two places share),
// the current and the additional music track, the last voice line, and the background-music
// rotation that plays whenever no story track owns the soundtrack.
//
// The state lives in the closures of one build of the module, so every level start (which loads
// `common_impl` afresh) begins silent with all five rotation tracks available. Only
// `common_impl.audio` (`env`, `voc`) is a table others read.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kMusicTimer = "tmr_common_music_back";
constexpr const char* kTimerHub = "cmn_timers";
constexpr const char* kCheatSfx = "txt_cheater_sfxmus_sfx";
constexpr const char* kCheatMus = "txt_cheater_sfxmus_mus";
constexpr double kStopFade = 2;
constexpr double kMusicFade = 2;
constexpr double kAmbienceFade = 2;
constexpr double kEffectFade = 0.1;
constexpr double kRotationTime = 150;

std::string rotationTrack(long long n) {
  return common_audio::path("aud_mus_env_") + std::to_string(n) + "_mus";
}

struct Audio {
  explicit Audio(Context& c) : ctx(c) {
    pub->set("env", env);
    pub->set("voc", "");
  }
  Context& ctx;
  rt::TablePtr env = rt::newTable();  // path -> 1 playing, 0 paused: `common_impl.audio.env`
  rt::TablePtr pub = rt::newTable();  // `common_impl.audio`
  std::string mus, additional;
  std::string musChannel = "mus", additionalChannel = "mus";  // a video's track streams
  std::vector<long long> fullOst{1, 2, 3, 4, 5};
  std::vector<long long> available{1, 2, 3, 4, 5};

  void cheatText(const char* object, const std::string& text) {
    if (ctx.pf.build.info().cheat) ctx.pf.scene.setProp(object, prop::text, text);
  }

  void armRotation(double seconds) {
    ctx.pf.scene.attach(kMusicTimer, kTimerHub);
    widget::kit::armTimer(ctx, kMusicTimer, seconds, rt::Value("common_impl.PlayBackgroundMusic()"),
                          "common_impl");
  }
  void disarmRotation() {
    ctx.pf.timers.stop(kMusicTimer);
    ctx.pf.scene.set(kMusicTimer, rt::Table{{prop::endTrigger, rt::Value()}});
  }

  void stopAllMus(bool noTimer, bool keepAdditional) {
    if (!mus.empty()) ctx.pf.sound.stop(musChannel, std::exchange(mus, ""), kStopFade);
    if (!additional.empty() && !keepAdditional)
      ctx.pf.sound.stop(additionalChannel, std::exchange(additional, ""), kStopFade);
    cheatText(kCheatMus, "");
    if (!noTimer) disarmRotation();
  }

  void keepAsAdditional() {
    additional = mus;
    additionalChannel = musChannel;
  }

  void playMusic(const std::string& sound, bool loop, bool keepOld, const rt::Value& musTime) {
    if (keepOld)
      keepAsAdditional();
    else
      stopAllMus(false, false);
    mus = sound;
    musChannel = "mus";
    if (loop)
      disarmRotation();
    else
      armRotation(musTime.isNumber() ? musTime.num() : kRotationTime);
    ctx.pf.sound.play(chan::mus, sound, loop, kMusicFade);
    cheatText(kCheatMus, sound);
  }

  // A video's music streams once on the effects channel and arms nothing: the video restarts
  // the rotation when it ends.
  void playVideoMusic(const std::string& sound, bool keepOld) {
    if (!keepOld)
      stopAllMus(false, false);
    else if (additional.empty())
      keepAsAdditional();
    mus = sound;
    musChannel = "stream";
    ctx.rt.runHandler(ctx.rt.global("PlaySfxTrack"), {sound, 0, 0});
  }

  void playAmbience(const std::string& sound) {
    if (!env->get(sound).isNil()) return;  // playing, or paused until UnPauseAllEnv
    env->set(sound, 1);
    ctx.pf.sound.play(chan::env, sound, true, kAmbienceFade);
  }

  void play(const rt::Value& kindName, const rt::Value& soundName, rt::Flag loop, rt::Flag keepOld,
            const rt::Value& musTime) {
    const std::string kind = nameOrEmpty(kindName);
    const std::string sound = nameOrEmpty(soundName);
    if (kind == "snd") {
      ctx.pf.sound.play(chan::snd, sound, false, kEffectFade);
      cheatText(kCheatSfx, sound);
    } else if (kind == "env") {
      playAmbience(sound);
    } else if (kind == "mus") {
      playMusic(sound, loop, keepOld, musTime);
    } else if (kind == "vid_mus") {
      playVideoMusic(sound, keepOld);
    } else if (kind == "voc") {
      // A line still playing goes on; dialogues stop `audio.voc` themselves when they cut in.
      pub->set("voc", sound);
      ctx.pf.sound.play(chan::voc, sound, false, 0);
    } else {
      ctx.pf.log.write("common_impl.PlayAudio: unknown kind '" + kind + "'; '" + sound +
                       "' not played");
    }
  }

  std::vector<std::string> ambiences() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : env->entries())
      if (k.isString()) keys.push_back(k.str());
    return keys;
  }

  void stopAllEnv(const std::string& keep) {
    for (const std::string& path : ambiences()) {
      if (path == keep) continue;
      env->set(path, rt::Value());
      ctx.pf.sound.stop(chan::env, path, kStopFade);
    }
  }

  void pauseAllEnv(bool pause) {
    for (const std::string& path : ambiences()) {
      if (env->get(path).num() == (pause ? 1 : 0)) {
        env->set(path, pause ? 0 : 1);
        if (pause)
          ctx.pf.sound.stop(chan::env, path, kStopFade);
        else
          ctx.pf.sound.play(chan::env, path, true, kAmbienceFade);
      }
    }
  }

  void playBackground(bool keepAdditional) {
    stopAllMus(false, keepAdditional);
    if (available.empty()) available = fullOst;
    const long long at = ctx.rt.random().range(1, static_cast<long long>(available.size()));
    const long long n = available[static_cast<std::size_t>(at - 1)];
    available.erase(available.begin() + (at - 1));
    mus = rotationTrack(n);
    musChannel = "mus";
    ctx.pf.sound.play(chan::mus, mus, false, kMusicFade);
    armRotation(kRotationTime);
    cheatText(kCheatMus, mus);
  }

  void addAvailable(long long n) {
    fullOst.push_back(n);
    // The track on now first comes back at the next refill.
    if (mus != rotationTrack(n)) available.push_back(n);
  }
  void removeAvailable(long long n) {
    if (auto it = std::find(available.begin(), available.end(), n); it != available.end())
      available.erase(it);
  }
};

}  // namespace

void installImplAudio(rt::Table& impl, CommonImplState& st, Context& ctx) {
  auto audio = std::make_shared<Audio>(ctx);
  st.hooks.additionalMusic = [weak = std::weak_ptr<Audio>(audio)] {
    auto a = weak.lock();
    return a && !a->additional.empty();
  };
  impl.set("audio", audio->pub);
  const rt::Binder ops(impl, "common_impl", audio);
  Audio& a = *audio;
  ops("PlayAudio",
      [&a](const rt::Value& kind, const rt::Value& sound, rt::Flag loop, rt::Flag keepOld,
           const rt::Value& musTime) { a.play(kind, sound, loop, keepOld, musTime); });
  ops("StopAllEnv", [&a](const std::string& keep) { a.stopAllEnv(keep); });
  ops("StopAllMus",
      [&a](rt::Flag noTimer, rt::Flag keepAdditional) { a.stopAllMus(noTimer, keepAdditional); });
  ops("PauseAllEnv", [&a] { a.pauseAllEnv(true); });
  ops("UnPauseAllEnv", [&a] { a.pauseAllEnv(false); });
  ops("PlayBackgroundMusic", [&a](rt::Flag keepAdditional) { a.playBackground(keepAdditional); });
  ops("AddAvailibleMusic", [&a](long long n) { a.addAvailable(n); });
  ops("RemoveAvailibleMusic", [&a](long long n) { a.removeAvailable(n); });
  ops("GetCurrentMusic", [&a] { return a.mus; });
}

}  // namespace qv
