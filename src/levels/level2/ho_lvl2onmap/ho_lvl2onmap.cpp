#include "levels/level2/ho_lvl2onmap/ho_lvl2onmap.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "levels/common/ho_frame/phrase_words.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level2::lvl2onmap {

namespace {

constexpr const char* kStem = "lvl2onmap";
constexpr const char* kIsaacsRoom = "rm_isaacsroom";
constexpr const char* kEntryGate = "gho_isaacsroom_lvl2onmap";
constexpr const char* kCar = "obj_lvl2onmap_car";
constexpr double kFoundTint = 0.4;
constexpr double kTintTime = 0.2;
// A frame index past every sequence's end shows its last frame.
constexpr int kLastFrame = 400;

std::string n(int i) {
  return std::to_string(i);
}
std::string picture(const std::string& word) {
  return "spr_lvl2onmap_" + word;
}
std::string flight(const std::string& word) {
  return "obj_lvl2onmap_" + word;
}
std::string leg(int i) {
  return "anm_lvl2onmap_car_move_" + n(i);
}
std::string phraseTask(int i) {
  return "phrase" + n(i);
}
const char* word(int i, int j) {
  return kWords[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
}
rt::Value grey(double v) {
  return rt::newList({v, v, v});
}
const hoframe::PhraseWords& phrases() {
  static const hoframe::PhraseWords words = hoframe::PhraseWords::of(kWords);
  return words;
}

class HoLvl2onmap : public hoframe::Scene {
 public:
  explicit HoLvl2onmap(Context& ctx) : Scene(ctx, level2::lvl2onmap::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& w) { itemFound(w); });
  }

  void initScene() override { setPanelFields(); }

  // No word found in any phrase.
  rt::TablePtr initialState() override { return phrases().fresh(); }

  void resetForReplay() override {
    setPanelFields();
    for (int i = 1; i <= kPhrases; ++i) put(leg(i), {{prop::frame, 0}, {prop::playing, false}});
  }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int c = currentStage();
    if (c < 1 || c > kPhrases) return list;
    auto hints = rt::newTable();
    for (int j = 1; j <= kWordsPerPhrase; ++j) hints->push(rt::newList({picture(word(c, j))}));
    calls::interface::taskPanelTaskAdd(ctx_, list, phraseTask(c), kWordsPerPhrase, false,
                                       rt::Value(hints));
    return list;
  }

  // Found words grey and still; of the others only the current phrase's take clicks.
  void drawScene() override {
    const int c = currentStage();
    for (int i = 1; i <= kPhrases; ++i)
      for (int j = 1; j <= kWordsPerPhrase; ++j) {
        const std::string p = picture(word(i, j));
        if (found(i, j))
          put(p, {{prop::input, false}, {prop::tint, grey(kFoundTint)}});
        else
          put(p, {{prop::input, i == c}, {prop::tint, grey(1)}});
      }
    // The legs already driven stand at their end, as a live drive leaves them.
    for (int i = 1; i < c && i <= kPhrases; ++i) put(leg(i), {{prop::frame, kLastFrame}});
    if (c >= 1) attach(kCar, leg(c <= kPhrases ? c : kPhrases));
  }

  // The car drives the leg of the phrase just completed; the next phrase comes at its end.
  void stageTransition(int s, std::function<void()> done) override {
    playSfx(ctx_, "aud_ho_lvl2onmap_car_move");
    auto self = this->self<HoLvl2onmap>();
    kit::chain(ctx_, {kit::play(leg(s - 1))}, [self, done = std::move(done)] {
      done();
      self->drawScene();
    });
  }

  void win() override {
    if (!beginWin()) return;
    playSfx(ctx_, "aud_ho_lvl2onmap_car_win");
    auto self = this->self<HoLvl2onmap>();
    // The lock stays on into Isaac's room, whose dialogue after this scene releases it.
    kit::chain(ctx_, {kit::play(leg(kPhrases))}, [self] { self->leaveToExitRoom(); });
  }

 private:
  // The fields the task panel reads for the phrase form; a replay sets its form again.
  void setPanelFields() {
    auto t = table();
    if (!t) return;
    t->set("change_stage_anim_type", "alp");
    t->set("hop_type", "voice2");
    t->set("voice_tasks", phrases().voiceTasks());
  }

  bool found(int i, int j) const { return phrases().found(state(), i, j); }

  void itemFound(const std::string& w) {
    if (const char* why = phrases().refusal(state(), w, currentStage()))
      return refuse("ItemFound", "'" + w + "'", why);
    const hoframe::WordAt at = *phrases().lookUp(w);
    const int i = at.phrase;
    // Before the report: the panel reads the flags as it colours the phrase again.
    phrases().setFound(state(), at);
    put(picture(w), {{prop::input, false}});
    calls::cmn::hoTaskFind(ctx_, flight(w), phraseTask(i), 1);
    kit::start(ctx_, kit::track(picture(w), prop::tint,
                                {{0, 0, {1, 1, 1}},
                                 {kTintTime, 0, {kFoundTint, kFoundTint, kFoundTint}}}));
  }
};

}  // namespace

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const auto& phrase : kWords)
    for (const char* w : phrase) tasks.push_back({w, {flight(w)}});
  return {.stem = kStem,
          .exitRoom = kIsaacsRoom,
          .stages = kPhrases,
          .ambience = level2::env("aud_ho_lvl2onmap_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .stateKey = "voice_found",
          .tasks = std::move(tasks),
          .winEffects = {kit::del(kEntryGate)}};
}

}  // namespace level2::lvl2onmap

void registerHoLvl2onmap(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::lvl2onmap::HoLvl2onmap>(ctx, assetPath, name);
}

}  // namespace qv
