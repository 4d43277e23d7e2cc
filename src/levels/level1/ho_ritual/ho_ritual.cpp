/*
 * Runs a four-stage hidden-object scene on top of `hoframe::Scene`, whose hooks it overrides. A
 * click reaches `itemFound`, which marks the symbol in the saved list of its stage and passes the
 * find to the task panel. Between stages `stageTransition` plays the finished element's hand and
 * leaves its resting picture; `winSequence` does the same for the last element and brings in all
 * the hands. `drawScene` rebuilds that picture from the saved state, so a change to what a
 * transition leaves on screen belongs in both. Stages and symbols count from 1, while the
 * `elements()` list is indexed from 0.
 */
#include "levels/level1/ho_ritual/ho_ritual.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace {

constexpr const char* kStem = "ritual";
constexpr const char* kSubway = "rm_subway";
// Prefix of the numbered sounds: 1 to 3 go with the stage transitions, 4 with the fire hand and 5
// with all hands together.
const std::string kSfx = level1::sfx("aud_ho_ritual_");
constexpr const char* kAppear = "anm_ritual_hand_appear";
constexpr const char* kAllHands = "anm_ritual_hands_active";
constexpr const char* kTaskPictures = "obj_ritual_tasks_img";
constexpr const char* kFireHand = "func_fire_hand";
constexpr int kStages = 4;
constexpr int kSymbols = 4;

// An element's hand and bowl. Its effect animations move between three holders named after
// them: "_0" while the hand comes, the rest holder, and "_2" in the final animation of all hands.
struct Element {
  const char* sequence;
  std::vector<std::string> effects;
  const char* bowl;
  // Opacity keys with the time first: the earth bowl stays at 1 until 0.43 and reaches 0 at 0.73.
  std::vector<pf::Key> bowlFade;
  // The fire hand never rests apart from the others: its rest holder is the final one.
  const char* restSuffix = "";
};

// The order is the order of the stages: element e sits at index e - 1, and the fire must stay
// last, where `winSequence` takes it from. The list is built once and then kept, so references
// into it stay valid.
const std::vector<Element>& elements() {
  static const std::vector<Element> list{
      {"func_earth_hand",
       {"anm_ritual_hand_1_earthout", "anm_ritual_hand_1_earthin"},
       "spr_ritual_bowl_sand",
       {{0, 0, {1}}, {0.43, 0, {1}}, {0.73, 0, {0}}}},
      {"func_water_hand",
       {"anm_ritual_hand_2_water"},
       "spr_ritual_bowl_seashell",
       {{0, 0, {1}}, {0.25, 0, {0}}}},
      {"func_air_hand",
       {"anm_ritual_hand_3_airin", "anm_ritual_hand_3_airout"},
       "spr_ritual_bowl_fearher",
       {{0, 0, {1}}, {0.6, 0, {1}}, {0.83, 0, {0}}}},
      {kFireHand,
       {"anm_ritual_hand_4_firehand"},
       "anm_ritual_bowl_fire",
       {{0, 0, {1}}, {1.58, 0, {0}}},
       "_2"},
  };
  return list;
}

enum class Holder { Coming, Rest, Final };

// Swaps the three-letter prefix for "obj" and adds the suffix: "anm_ritual_hand_2_water" gives
// "obj_ritual_hand_2_water_0" while coming, the same without a suffix at rest, and "_2" at the
// end. Effect names must therefore keep a prefix of exactly three letters.
std::string holder(const Element& el, const std::string& effect, Holder where) {
  const std::string base = "obj" + effect.substr(3);
  switch (where) {
    case Holder::Coming:
      return base + "_0";
    case Holder::Rest:
      return base + el.restSuffix;
    case Holder::Final:
      break;
  }
  return base + "_2";
}

// Stage and place become the two digits of the name, so stage 2, symbol 3 is "23". `itemFound`
// splits the number by 10 again, which works while a stage has at most nine symbols.
std::string symbol(int stage, int j) {
  return std::to_string(stage * 10 + j);
}
std::string restingHand(int e) {
  return "anm_ritual_hand_" + std::to_string(e);
}
std::string stageGroup(int s) {
  return "obj_ritual_stage_" + std::to_string(s);
}

class HoRitual : public hoframe::Scene {
 public:
  explicit HoRitual(Context& ctx) : Scene(ctx, level1::ritual::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](rt::Whole n) { itemFound(n); });
  }

  void initScene() override {
    curProgress_ = "std";
    auto t = table();
    if (!t) return;
    t->set("change_stage_anim_type", "alp");
    auto names = rt::newTable();
    for (int i = 1; i <= kStages; ++i)
      for (int j = 1; j <= kSymbols; ++j) names->push("symbol" + symbol(i, j));
    // The panel gets all sixteen names at once, symbol11 to symbol44, whichever stage is on play.
    t->set("tasks_img", names);
  }

  // One list per stage, with 0 for a symbol still to be found and 1 for a found one; both levels
  // are read from index 1.
  rt::TablePtr initialState() override {
    auto lists = rt::newTable();
    for (int i = 1; i <= kStages; ++i) lists->push(rt::Value(rt::newList({0, 0, 0, 0})));
    return lists;
  }

  // Takes back what a finished run leaves on screen: the resting hands and the joint animation are
  // hidden, and the coming hand is rewound with its sequence cleared.
  void resetForReplay() override {
    curProgress_ = "secret";
    for (int e = 1; e < kStages; ++e) put(restingHand(e), {{prop::opacity, 0}});
    put(kAppear, {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, ""}});
    put(kAllHands, {{prop::opacity, 0}, {prop::frame, 0}});
  }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int s = currentStage();
    // Outside stages 1 to 4 the panel gets an empty list instead of names that match no symbol.
    if (s < 1 || s > kStages) return list;
    for (int j = 1; j <= kSymbols; ++j) {
      const std::string n = symbol(s, j);
      addTask(list, "symbol" + n, "obj_ritual_symbol" + n);
    }
    return list;
  }

  void drawScene() override {
    // `Close` reads the visit's kind after a replay's way out has put the track back.
    curProgress_ = replay() ? "secret" : "std";
    const int c = currentStage();
    for (int i = 1; i <= kStages; ++i) {
      auto found = stageList(i);
      for (int j = 1; j <= kSymbols; ++j)
        put("spr_ritual_symbol" + symbol(i, j), {{prop::input, found->get(j).num(0) != 1}});
      put(stageGroup(i), {{prop::input, i == c}});
      const Element& el = elements()[i - 1];
      // With stage 3 on play, hands 1 and 2 rest in view with their bowls gone, while 3 and 4 have
      // the bowl and no hand. The fire has no resting hand to show, so a stage number past 4
      // leaves its hand and bowl untouched.
      if (i < c && i < kStages) {
        put(restingHand(i), {{prop::opacity, 1}});
        put(el.bowl, {{prop::opacity, 0}});
      } else if (i >= c) {
        put(restingHand(i), {{prop::opacity, 0}});
        put(el.bowl, {{prop::opacity, 1}});
      }
    }
  }

  // Puts every task picture and effect back under its usual parent however far the visit got, so
  // leaving in mid-transition strands no effect in a coming or final holder.
  void onClose() override {
    for (int i = 1; i <= kStages; ++i)
      for (int j = 1; j <= kSymbols; ++j)
        attach("spr_ritual_symbol" + symbol(i, j) + "_task_img", kTaskPictures);
    // Only a normal visit whose event is done shows the global task; a replay, or leaving before
    // the win, does not.
    if (curProgress_ == "std" && calls::cmn::isEventDone(ctx_, names().event))
      calls::interface_impl::showGlobalTask(ctx_);
    for (const auto& el : elements())
      for (const auto& effect : el.effects) attach(effect, holder(el, effect, Holder::Rest));
  }

  // `n` is the stage about to begin and `e` the one just finished: n = 2 plays the earth hand at
  // index 0. A value of 1 would index before the start of the list.
  void stageTransition(int n, std::function<void()> done) override {
    const int e = n - 1;
    const Element& el = elements()[e - 1];
    calls::cmn::playAudio(ctx_, chan::snd, kSfx + std::to_string(e));
    for (const auto& effect : el.effects) attach(effect, holder(el, effect, Holder::Coming));
    put(kAppear, {{prop::opacity, 1}});
    // The fade is a chain of its own with nothing to call at its end; `done` waits for the hand's
    // sequence alone.
    kit::chain(ctx_, {kit::track(el.bowl, prop::opacity, el.bowlFade)}, {});
    // The callback holds a shared pointer, so the scene outlives the animation even if its other
    // owners let go meanwhile.
    auto self = std::static_pointer_cast<HoRitual>(shared_from_this());
    // The panel's change of list, which `done` starts, gives input back at the end of its fade.
    kit::chain(ctx_, {kit::play(kAppear, el.sequence)}, [self, e, done = std::move(done)] {
      done();
      const Element& at = elements()[e - 1];
      for (const auto& effect : at.effects) self->attach(effect, holder(at, effect, Holder::Rest));
      // The resting hand is shown in the same callback that hides the coming one, so the element
      // is not left without a hand between two steps.
      self->put(restingHand(e), {{prop::frame, 0}, {prop::opacity, 1}});
      // Hidden, the coming hand is also put back at its first frame, as a level load finds it.
      self->put(kAppear, {{prop::opacity, 0}, {prop::frame, 0}, {prop::sequence, ""}});
    });
  }

  // The fire has no following stage, so its hand is played here and not in `stageTransition`.
  // `done` runs only after both the fire hand and the joint animation have played.
  void winSequence(std::function<void()> done) override {
    const Element& fire = elements()[kStages - 1];
    calls::cmn::playAudio(ctx_, chan::snd, kSfx + std::to_string(kStages));
    for (const auto& effect : fire.effects) attach(effect, holder(fire, effect, Holder::Coming));
    put(kAppear, {{prop::opacity, 1}});
    kit::chain(ctx_, {kit::fade(fire.bowl, 1, 0, 1.58)}, {});
    auto self = std::static_pointer_cast<HoRitual>(shared_from_this());
    kit::chain(ctx_,
               {kit::play(kAppear, kFireHand), kit::run([self](Context&) { self->allHands(); }),
                kit::play(kAllHands)},
               std::move(done));
  }

 private:
  // Runs between the two animations of `winSequence`. The effects must change to the final holders
  // here, before the joint animation starts, and the single hands go as it appears.
  void allHands() {
    calls::cmn::playAudio(ctx_, chan::snd, kSfx + std::to_string(kStages + 1));
    for (const auto& el : elements())
      for (const auto& effect : el.effects) attach(effect, holder(el, effect, Holder::Final));
    put(kAllHands, {{prop::opacity, 1}});
    put(kAppear, {{prop::opacity, 0}});
    for (int e = 1; e < kStages; ++e) put(restingHand(e), {{prop::opacity, 0}});
  }

  void itemFound(int num) {
    const int i = num / 10, j = num % 10;
    if (i < 1 || i > kStages || j < 1 || j > kSymbols) {
      ctx_.pf.log.write("[warning] ho_ritual.ItemFound: no symbol " + std::to_string(num) +
                        "; ignored");
      return;
    }
    const int s = currentStage();
    // Only the stage on play takes clicks; a call by name for another stage would mark the
    // symbol in the wrong list and report a task the panel does not show.
    if (i != s) {
      ctx_.pf.log.write("[warning] ho_ritual.ItemFound: symbol " + std::to_string(num) +
                        " is not of the stage on play (" + std::to_string(s) + "); ignored");
      return;
    }
    auto found = stageList(s);
    if (found->get(j).num(0) == 1) {
      ctx_.pf.log.write("[warning] ho_ritual.ItemFound: symbol " + std::to_string(num) +
                        " is found already; ignored");
      return;
    }
    // Marked before the panel is told, so a repeated call for the same symbol stops at the check
    // above.
    found->set(j, 1);
    calls::cmn::hoTaskFind(ctx_, "obj_ritual_symbol" + std::to_string(num),
                           "symbol" + std::to_string(num));
    put("spr_ritual_symbol" + std::to_string(num), {{prop::input, false}});
  }

  // The saved list of stage i; a damaged profile that lost it plays on from an empty one.
  rt::TablePtr stageList(int i) {
    // With no saved state at all the caller still gets a list of zeros, so callers need no null
    // check, but nothing stores that list.
    auto s = state();
    auto t = s ? s->get(i).table() : nullptr;
    if (t) return t;
    t = rt::newList({0, 0, 0, 0});
    if (s) s->set(i, t);
    return t;
  }

  // "std" for a normal visit, "secret" for a replay; `drawScene` sets it from `replay()` and
  // `onClose` reads it.
  std::string curProgress_ = "std";
};

}  // namespace

namespace level1::ritual {

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (int i = 1; i <= kStages; ++i)
    for (int j = 1; j <= kSymbols; ++j) {
      const std::string n = symbol(i, j);
      // The clicked picture lies inside the find's object and flies away with it, so the
      // replay makes both again.
      tasks.push_back({"symbol" + n,
                       {"obj_ritual_symbol" + n, "spr_ritual_symbol" + n,
                        "spr_ritual_symbol" + n + "_task_img"}});
    }
  return {
      .stem = kStem,
      .exitRoom = kSubway,
      .stages = kStages,
      .ambience = level1::env("aud_ho_ritual_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .tasks = std::move(tasks),
      .winEffects = {kit::invAdd("inv_activatedmagicball", "spr_ritual_win"), kit::globalTask(9),
                     kit::del("gho_subway_ritual"), kit::del("obj_subway_zediza_bbt_2")},
      .moreWinParts = {{.kind = kit::PartKind::Loc,
                        .ops = {kit::del("spr_subway_placeforritual_feather"),
                                kit::del("spr_subway_placeforritual_sand"),
                                kit::del("spr_subway_placeforritual_seashell"),
                                kit::del("spr_subway_placeforritual_magicball")}}}};
}

}  // namespace level1::ritual

// Stays outside the unnamed namespace because the chapter's module table refers to it from another
// source file.
void registerHoRitual(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoRitual>(ctx, assetPath, name);
}

}  // namespace qv
