/*
 * Runs a search scene of four stages, in each of which four like things are to be found. A find
 * arrives through ItemFound, which checks it, lowers the stage's saved count and reports it to the
 * shared task code. The frame's hooks do the rest: drawScene rebuilds the view from the saved
 * stage, stageTransition leads from one picture to the next, and win ends the fourth. Both of
 * these show a phrase through hold, which continues on a timer or a click. The task panel's first
 * line is borrowed on opening and must be given back on closing.
 */
#include "levels/level2/ho_isaacsstory/ho_isaacsstory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level2::isaacsstory {

namespace {

using kit::fade;

constexpr const char* kStem = "isaacsstory";
constexpr const char* kModule = "ho_isaacsstory";
constexpr const char* kIsaacsRoom = "rm_isaacsroom";
constexpr const char* kEntryGate = "gho_isaacsroom_isaacsstory";
// One name for both the wait that hold starts and the stop that a click causes; they must stay the
// same.
constexpr const char* kTimer = "tmr_isaacsstory_timer";
// Must agree with the length of kStageItems and of the list from initialState, since stage numbers
// index both.
constexpr int kStages = 4;

constexpr const char* kCounterPanel = "obj_isaacsstory_taskpanel";
constexpr const char* kTaskHolder = "obj_isaacsstory_task_con";
// Where the pictures of the other stages are parked while the current one hangs in the module.
constexpr const char* kStageHolder = "obj_isaacsstory_stages";
constexpr const char* kPhrasePanel = "anm_isaacsstory_text_panel";
constexpr const char* kSkip = "obj_isaacsstory_skip_voc";
constexpr const char* kTop = "int_top";
// The task panel's look, lent to the scene while it is open: its first line lies in the scene's
// counter panel, so the finds fly there.
constexpr const char* kPanel = "int_taskpanel_impl";
constexpr const char* kFirstLine = "obj_int_taskpanel_task_1";
// The parent that onClose gives the borrowed line back to.
constexpr const char* kFirstLineHome = "obj_int_taskpanel_tasks_line_1";

constexpr double kFadeTime = 0.3;
constexpr double kPhraseTime = 5;

std::string n(int i) {
  return std::to_string(i);
}
std::string stagePicture(int i) {
  return "anm_isaacsstory_stage_" + n(i) + "_scene";
}
std::string itemPicture(int i) {
  return "spr_isaacsstory_task_" + n(i);
}
std::string counter(int i) {
  return "txt_isaacsstory_task_" + n(i);
}
std::string phrase(int i) {
  return "txt_isaacsstory_phrase_" + n(i);
}
// For example, picture("leaf", 3) gives "spr_isaacsstory_leaf_3". The same string is the object's
// name, its hint and its key in the saved finds.
std::string picture(const std::string& item, int k) {
  return "spr_isaacsstory_" + item + "_" + n(k);
}

class HoIsaacsstory : public hoframe::Scene {
 public:
  explicit HoIsaacsstory(Context& ctx) : Scene(ctx, level2::isaacsstory::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& item, double k) { itemFound(item, k); });
  }

  void initScene() override {
    selected_.clear();
    if (auto t = table()) {
      t->set("change_stage_anim_type", "alp");
      // One holding time per phrase, in seconds; phraseTime reads them back by phrase number.
      t->set("voice_time", rt::newList({kPhraseTime, kPhraseTime, kPhraseTime, kPhraseTime}));
    }
  }

  // Things left per stage, indexed from 1: after two feathers the list is {2, 4, 4, 4}. Each entry
  // has to equal kPerStage.
  rt::TablePtr initialState() override { return rt::newList({4, 4, 4, 4}); }

  void onPreOpen() override {
    put(kPanel, {{prop::opacity, 0}, {prop::input, false}});
    put(kFirstLine, {{prop::opacity, 0}});
    attach(kFirstLine, kTaskHolder);
    // Pictures found since the level load that a replay in between may have put back.
    if (!replay())
      for (const auto& p : selected_)
        if (scene().exists(p)) scene().remove(p);
  }

  // The win fades this panel out, so a replay has to bring it back.
  void resetForReplay() override { put(kCounterPanel, {{prop::opacity, 1}}); }

  // Gives the panel one task, named after the stage's thing, with one hint per picture: stage 2
  // gives "bottle" with spr_isaacsstory_bottle_1 to _4. Outside stages 1 to 4 the list stays
  // empty, which also keeps the index c - 1 in range.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int c = currentStage();
    if (c < 1 || c > kStages) return list;
    const std::string item = kStageItems[static_cast<std::size_t>(c - 1)];
    auto hints = rt::newTable();
    for (int k = 1; k <= kPerStage; ++k) hints->push(rt::newList({picture(item, k)}));
    calls::interface::taskPanelTaskAdd(ctx_, list, item, kPerStage, false, rt::Value(hints));
    return list;
  }

  // Sets each stage's objects whether shown or not, so the result does not depend on what was on
  // screen before.
  void drawScene() override {
    const int c = currentStage();
    for (int i = 1; i <= kStages; ++i) {
      put(stagePicture(i), {{prop::sequence, "func_scene" + n(i)}});
      // A full count for each stage first; the current stage's saved count replaces it after the
      // loop.
      put(counter(i), {{prop::text, "x 4"}});
      put(phrase(i), {{prop::opacity, 0}});
      const bool shown = i == c;
      attach(stagePicture(i), shown ? kModule : kStageHolder);
      put(stagePicture(i), {{prop::opacity, shown ? 1 : 0}, {prop::playing, shown}});
      put(itemPicture(i), {{prop::opacity, shown ? 1 : 0}});
    }
    if (c >= 1 && c <= kStages) {
      put(counter(c), {{prop::text, "x " + rt::formatNumber(left(c))}});
      put(kCounterPanel, {{prop::opacity, 1}});
    } else if (c > kStages) {
      // With all stages done the loop has parked every picture, so the last one is taken out again
      // to stay behind the closing phrase.
      attach(stagePicture(kStages), kModule);
      put(stagePicture(kStages), {{prop::opacity, 1}, {prop::playing, true}});
    }
  }

  void onClose() override {
    // Undoes onPreOpen step by step: the panel's look and input, then the line's opacity and its
    // parent.
    put(kPanel, {{prop::opacity, 1}, {prop::input, true}});
    put(kFirstLine, {{prop::opacity, 1}});
    attach(kFirstLine, kFirstLineHome);
  }

  // The phrase of the stage just finished, then the picture's change into the next one.
  void stageTransition(int s, std::function<void()> done) override {
    // `s` is the stage being entered, so the phrase and the picture to change belong to the one
    // before: entering stage 3 shows phrase 2 and plays func_change2.
    const int k = s - 1;
    playSfx(ctx_, "aud_ho_isaacsstory_winstage");
    put(phrase(k), {{prop::opacity, 1}});
    kit::start(ctx_, fade(itemPicture(k), 1, 0, kFadeTime));
    auto self = this->self<HoIsaacsstory>();
    kit::chain(ctx_, {fade(kPhrasePanel, 0, 1, kFadeTime)}, [self, s, k, done = std::move(done)] {
      self->hold(k, [self, s, k, done] {
        playSfx(self->ctx_, "aud_ho_isaacsstory_switch");
        // The phrase fades while the picture is already changing; only the end of the change leads
        // on to nextPicture.
        kit::start(self->ctx_, fade(kPhrasePanel, 1, 0, kFadeTime));
        kit::chain(self->ctx_, {kit::play(stagePicture(k), "func_change" + n(k))},
                   [self, s, k, done] { self->nextPicture(s, k, done); });
      });
    });
  }

  // Phrase 4 has no following picture, so it is shown here and not by stageTransition, and its
  // fade-out leads to leave().
  void win() override {
    if (!beginWin()) return;
    put(phrase(kStages), {{prop::opacity, 1}});
    kit::start(ctx_, fade(kCounterPanel, 1, 0, kFadeTime));
    auto self = this->self<HoIsaacsstory>();
    kit::chain(ctx_, {fade(kPhrasePanel, 0, 1, kFadeTime)}, [self] {
      self->hold(kStages, [self] {
        kit::chain(self->ctx_, {fade(kPhrasePanel, 1, 0, kFadeTime)}, [self] { self->leave(); });
      });
    });
  }

 private:
  // Things of stage `c` still to find, as saved.
  double left(int c) const {
    // Without a saved state the stage counts as untouched, with all four things left.
    auto st = state();
    return st ? st->get(c).num(kPerStage) : kPerStage;
  }

  // Looks for the picture's name among the entry's finds; no entry or no list means not found yet.
  bool recorded(const std::string& object) const {
    auto e = entry();
    auto found = e ? e->get("found").table() : nullptr;
    if (!found) return false;
    return std::any_of(found->list().begin(), found->list().end(), [&object](const rt::Value& f) {
      return f.get("object") == rt::Value(object);
    });
  }

  void itemFound(const std::string& item, double k) {
    const int c = currentStage();
    const bool ofStage =
        c >= 1 && c <= kStages && item == kStageItems[static_cast<std::size_t>(c - 1)];
    // The range is tested before the cast to int, and the floor test turns away fractions such as
    // 2.5.
    const bool numbered = k >= 1 && k <= kPerStage && std::floor(k) == k;
    const std::string p = numbered ? picture(item, static_cast<int>(k)) : "";
    // The first reason that applies wins. The number is tested before the picture is looked up,
    // because `p` is empty without a valid one. Refusing a repeated find keeps it from lowering
    // the count twice.
    const char* why = !ofStage             ? "is not found in this stage"
                      : !numbered          ? "has no such number"
                      : !scene().exists(p) ? "has no picture in the scene"
                      : recorded(p)        ? "is found already"
                                           : nullptr;
    if (why) {
      ctx_.pf.log.write("[warning] ho_isaacsstory.ItemFound: '" + item + "' " +
                        rt::formatNumber(k) + " " + why + "; ignored");
      return;
    }
    // Goes from 4 to 3 on a stage's first find and never below 0.
    const double now = std::max(0.0, left(c) - 1);
    if (auto st = state()) st->set(c, now);
    put(counter(c), {{prop::text, "x " + rt::formatNumber(now)}});
    const pf::Vec2 at = scene().positionIn(p, "");
    // A picture at (300, 200) on the game field is set to (471, 250).
    put(p, {{prop::x, at.x + kShiftX}, {prop::y, at.y + kShiftY}});
    if (scene().exists(p + "_shadow")) scene().remove(p + "_shadow");
    selected_.push_back(p);
    // Comes last, so that the count, the text and the picture's position are already set when the
    // find is reported. The task's name has to be the one stagesTask gave.
    calls::cmn::hoTaskFind(ctx_, p, item, 0);
  }

  // The seconds phrase `k` is held, as the scene's public field gives them.
  double phraseTime(int k) {
    // A missing, non-numeric, zero or negative time falls back to kPhraseTime.
    const rt::Value v = rt::getPath(rt::Value(table()), {"voice_time", k});
    return v.isNumber() && v.num() > 0 ? v.num() : kPhraseTime;
  }

  // A phrase held until its time is up or the player clicks it away, whichever comes first;
  // `then` runs once.
  void hold(int k, std::function<void()> then) {
    // Shared by the copies of `end` in the click handler and in the timer's chain, so whichever
    // runs second returns at once.
    auto once = std::make_shared<bool>(false);
    auto self = this->self<HoIsaacsstory>();
    auto end = [self, once, then = std::move(then)] {
      if (*once) return;
      *once = true;
      // Puts the click area back under the module and takes its input and handler away before
      // going on, so it blocks nothing after the phrase.
      self->attach(kSkip, kModule);
      self->put(kSkip, {{prop::input, false}});
      if (self->scene().exists(kSkip))
        self->scene().setHandler(kSkip, pf::PointerEvent::Up, rt::Value());
      self->ctx_.pf.timers.stop(kTimer);
      then();
    };
    // Above the input lock, so that it alone takes the click while the phrase shows.
    attach(kSkip, kTop);
    put(kSkip, {{prop::input, true}});
    if (scene().exists(kSkip))
      scene().setHandler(kSkip, pf::PointerEvent::Up,
                         rt::bind("ho_isaacsstory.skip_voc", [end](const rt::Args&) { end(); }));
    kit::chain(ctx_, {kit::wait(kTimer, phraseTime(k))}, end);
  }

  // Calls `done` first, then brings in the picture of stage `s` and parks that of stage `k`. The
  // new picture starts from frame 0, and the finished phrase is hidden for good once its panel has
  // faded.
  void nextPicture(int s, int k, const std::function<void()>& done) {
    done();
    calls::cmn::playAudio(ctx_, chan::env, config().ambience, true);
    attach(stagePicture(s), kModule);
    attach(stagePicture(k), kStageHolder);
    put(stagePicture(s), {{prop::frame, 0}, {prop::playing, true}, {prop::opacity, 1}});
    put(phrase(k), {{prop::opacity, 0}});
    put(stagePicture(k), {{prop::opacity, 0}});
    kit::start(ctx_, fade(itemPicture(s), 0, 1, kFadeTime));
  }

  // The end of the win: back to Isaac's room in the story, its opening releasing the lock; the
  // result window in a replay.
  void leave() {
    leaveToExitRoom();
    if (!replay()) calls::cmn::showBbt(ctx_, "isaacsstory_after_win");
  }

  // Names of the pictures found since initScene, in the order of finding; onPreOpen removes those
  // that exist again.
  std::vector<std::string> selected_;
};

}  // namespace

hoframe::Config config() {
  // The pictures with their shadows and second pieces, in the order the replay puts them back.
  auto feather = [](const std::string& item) {
    // Each picture is followed by its shadow, eight objects in all; the bottles use the same
    // pattern.
    std::vector<std::string> objects;
    for (int k = 1; k <= kPerStage; ++k) {
      objects.push_back(picture(item, k));
      objects.push_back(picture(item, k) + "_shadow");
    }
    return objects;
  };
  // Leaves have no shadows, and all but the first have a second piece.
  const std::vector<std::string> leaf = {picture("leaf", 1),         picture("leaf", 2),
                                         "obj_isaacsstory_leaf_2_2", picture("leaf", 3),
                                         "obj_isaacsstory_leaf_3_2", picture("leaf", 4),
                                         "obj_isaacsstory_leaf_4_2"};
  // Only the first and third magnifiers have a second piece, before the shadow in one and after it
  // in the other, so the list is written out by hand.
  const std::vector<std::string> magnifier = {picture("magnifier", 1),
                                              "obj_isaacsstory_magnifier_1_2",
                                              picture("magnifier", 1) + "_shadow",
                                              picture("magnifier", 2),
                                              picture("magnifier", 2) + "_shadow",
                                              picture("magnifier", 3),
                                              picture("magnifier", 3) + "_shadow",
                                              "obj_isaacsstory_magnifier_3_2",
                                              picture("magnifier", 4),
                                              picture("magnifier", 4) + "_shadow"};
  // The task names here must match kStageItems, since finds are reported under those names.
  return {.stem = kStem,
          .exitRoom = kIsaacsRoom,
          .stages = kStages,
          .ambience = level2::env("aud_ho_isaacsstory_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .tasks = {{"feather", feather("feather")},
                    {"bottle", feather("bottle")},
                    {"leaf", leaf},
                    {"magnifier", magnifier}},
          .winEffects = {kit::del(kEntryGate), kit::miniature(kIsaacsRoom, 2)}};
}

}  // namespace level2::isaacsstory

void registerHoIsaacsstory(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::isaacsstory::HoIsaacsstory>(ctx, assetPath, name);
}

}  // namespace qv
