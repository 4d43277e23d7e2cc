// The observation on the scene frame: the phrases' words, the garage and Darina opening their
// partners, the branches of stage 3 with the word object riding on the next one to clear, the
// scroll's symbols, the drawing of every stage, the camera moves with their blackouts, the win
// with its flashback into the ruins, and a won entry playing the flashback again.
#include "levels/level4/ho_observation/ho_observation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "levels/common/ho_frame/phrase_words.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/map.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace level4::observation {

namespace {

constexpr const char* kStem = "observation";
constexpr const char* kModule = "ho_observation";
constexpr const char* kEvent = "win_observation";
constexpr const char* kOpening = "opn_observation";
constexpr const char* kLab = "rm_arthurslab";
constexpr const char* kRuins = "rm_lvl4ruins";
constexpr const char* kEntryGate = "gho_arthurslab_observation";
constexpr int kGlobalTask = 43;

// kCon carries views 1 and 2, kCon2 carries view 4 from stage 3 on, and kCon3 is the branch layer.
// Camera moves are made by moving and scaling these containers.
constexpr const char* kCon = "obj_observation_con";
constexpr const char* kCon2 = "obj_observation_con_2";
constexpr const char* kCon3 = "obj_observation_con_3";
constexpr const char* kDark = "spr_observation_dark";
constexpr const char* kGarage = "anm_observation_stage_1_garage";
// Three pictures of Darina take turns: 0 plays her arrival in stage 2, 1 stands there until her
// word is found, and 2 replaces it afterwards. The code keeps one of them visible by switching
// opacity.
constexpr const char* kDarina0 = "anm_observation_stage_2_darina_0";
constexpr const char* kDarina1 = "anm_observation_stage_2_darina_1";
constexpr const char* kDarina2 = "anm_observation_stage_2_darina_2";
constexpr const char* kScroll = "anm_observation_stage_6_scroll";
constexpr const char* kDarina4 = "anm_observation_stage_4_darina";
constexpr const char* kDarinaWin = "anm_observation_darina_win";
constexpr const char* kBranchWord = "obj_observation_branches";

constexpr const char* kFlashback = "assets/levels/level4/ho_observation/vid_flashbackzediza1";
constexpr double kWonDelay = 0.3;
constexpr double kMove = 1.2;
constexpr double kBlackout = 0.5;
constexpr double kSymbolFade = 0.3;
constexpr double kBranchFade = 0.4;
constexpr double kViewFade = 0.5;
constexpr int kCamera = 3;
// Past the end of any sequence: its last frame.
constexpr int kLastFrame = 300;

// The camera's rest pose, and view 4's pose from its zoom on.
constexpr pf::Vec2 kRest{512, 384};
constexpr pf::Vec2 kZoomed{383, 456};
// The scale of kCon2 in stage 3, before the zoom of stage 4 brings it to 1.
constexpr double kFar = 0.84;
// Matches the zoom of kCon2 from 0.84 to 1: 1 / 0.84 is about 1.19, so the branch layer grows by
// the same ratio as the view behind it. Change one and the other must follow.
constexpr double kBranchZoom = 1.191;
constexpr double kClose = 1.5;

// The saved `state`'s lists: {garage, 0}, {darina, 0}, the branches, the scroll's symbols.
constexpr int kGarageList = 1;
// The garage and Darina each use place 1 of their list; place 2 stays 0.
constexpr int kDarinaList = 2;
constexpr int kBranchList = 3;
constexpr int kScrollList = 4;

std::string n(int i) {
  return std::to_string(i);
}
std::string stageView(int s) {
  return "obj_observation_stage_" + n(s);
}
std::string branch(int b) {
  return "obj_observation_branch_" + n(b);
}
std::string branchSprite(int b, int k) {
  return "spr_observation_branch_" + n(b) + "_" + n(k);
}
std::string symbol(const std::string& word) {
  return "anm_observation_" + word + "_win";
}
std::string phraseTask(int i) {
  return "phrase" + n(i);
}

// Built from kWords at the first call and then shared, so the panel, the checks and the found
// flags all count words the same way.
const hoframe::PhraseWords& phrases() {
  static const hoframe::PhraseWords words = hoframe::PhraseWords::of(kWords);
  return words;
}

// The word's place among the scroll's symbols, 0 for a word that is none of them.
int scrollPlace(const std::string& word) {
  // Places count from 1 like the saved lists, which leaves 0 free for "no symbol" and lets
  // itemFound use the result as a condition.
  const auto it = std::find(kScrollWords.begin(), kScrollWords.end(), word);
  return it == kScrollWords.end() ? 0 : static_cast<int>(it - kScrollWords.begin()) + 1;
}

// A flag of the saved state read as the profile holds it: anything but 1 is unset.
bool flag(const rt::TablePtr& state, int list, int place) {
  // Without a state table each flag reads as unset, so drawing falls back to the untouched scene.
  return state && state->get(list).get(place).num(0) == 1;
}

// A list missing from the saved state is created on demand, so the flag is not lost. Without a
// state table the call does nothing.
void setFlag(const rt::TablePtr& state, int list, int place) {
  if (!state) return;
  auto l = state->get(list).table();
  if (!l) {
    l = rt::newList({});
    state->set(list, l);
  }
  l->set(place, 1);
}

// Keeps progress in two places: the entry's voice_found holds the found words for the panel, and
// the four state lists hold what the picture has to show. itemFound and moveBranch write both, and
// drawScene rebuilds the picture from the stage and the state lists. win, flashback and
// leaveForTheRuins form the way out, which an already won entry joins at flashback through
// replayWon.
class HoObservation : public hoframe::Scene {
 public:
  explicit HoObservation(Context& ctx)
      : Scene(ctx, level4::observation::config()),
        actions_(std::make_shared<kit::Room>(ctx, kit::sharedView<declaration>())) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& w) { itemFound(w); });
    op("MoveBranch", [this](rt::Whole b) { moveBranch(b.value); });
    // replayWon ignores the call while a win is in progress, so this cannot start a second
    // flashback over a running one.
    op("win_end", [this] { replayWon(); });
  }

  void initScene() override {
    setPanelFields();
    actions_->declare();
    // Views 2, 4 and 6 and the branch layer hang off the tree until their stage attaches them.
    for (const std::string& g : {stageView(2), stageView(4), stageView(6), std::string(kCon3)})
      if (scene().exists(g)) scene().detach(g);
  }

  // The four lists of flags; a fresh start finds no word either.
  rt::TablePtr initialState() override {
    // The found words are cleared for a replay or when the entry lacks its stage or found table.
    // In other cases they are kept, although the lists returned below start at zero.
    if (auto e = entry();
        e && (replay() || !e->get("stage").isTable() || !e->get("voice_found").isTable()))
      e->set("voice_found", phrases().fresh());
    // The order must match kGarageList to kScrollList.
    return rt::newList({kit::zeros(2), kit::zeros(2), kit::zeros(kBranches), kit::zeros(4)});
  }

  // A saved stage without its found flags plays on with none found rather than uncoloured.
  void onLoad() override {
    auto e = entry();
    if (!e || e->get("voice_found").isTable()) return;
    ctx_.pf.log.write(
        "[warning] ho_observation.Load: the saved entry has no found words' flags; "
        "the phrases start with none found");
    e->set("voice_found", phrases().fresh());
  }

  void resetForReplay() override { setPanelFields(); }

  // Stage number and phrase number are the same. The panel gets one task for the whole phrase,
  // which needs as many finds as the phrase has words, and one hint list for each word in word
  // order. A stage outside 1 to kPhrases gives an empty list.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int c = currentStage();
    if (c < 1 || c > kPhrases) return list;
    auto hints = rt::newTable();
    for (int j = 1; j <= phrases().width(c); ++j)
      hints->push(rt::newList({wordObject(phrases().word(c, j))}));
    calls::interface::taskPanelTaskAdd(ctx_, list, phraseTask(c), phrases().width(c), false,
                                       rt::Value(hints));
    return list;
  }

  void drawScene() override;
  void stageTransition(int s, std::function<void()> done) override;
  void win() override;

  // Entered won: no panel, and the flashback again a moment later.
  void enterWon() override {
    // replayWon releases this lock when the wait is over, just before the video.
    lock(true);
    auto self = this->self<HoObservation>();
    kit::chain(ctx_, {kit::wait(names().timer, kWonDelay)}, [self] { self->replayWon(); });
  }

  void onOpen() override {
    // The opening happens once in a game and never in a replay. Its handler runs the event from
    // declaration(), which includes the global task, so showGlobalTask has to come after it.
    if (replay() || calls::cmn::isEventDone(ctx_, kOpening)) return;
    calls::cmn::setEventDone(ctx_, kOpening);
    calls::cmn::callEventHandler(ctx_, kOpening);
    calls::interface_impl::showGlobalTask(ctx_);
  }

 private:
  void detach(const std::string& object) {
    if (scene().exists(object)) scene().detach(object);
  }

  // Written on entry and again when a replay resets the scene. Without a module table there is
  // nothing to write to.
  void setPanelFields() {
    auto t = table();
    if (!t) return;
    t->set("change_stage_anim_type", "alp");
    t->set("hop_type", "voice2");
    t->set("voice_tasks", phrases().voiceTasks());
  }

  // Fetched anew for each use, because initialState and onLoad put a new table in the entry and a
  // kept pointer would go on writing to the old one.
  rt::TablePtr voiceFound() const {
    auto e = entry();
    return e ? e->get("voice_found").table() : nullptr;
  }

  void pose(const std::string& group, pf::Vec2 at, double scale) {
    put(group, {{prop::x, at.x}, {prop::y, at.y}, {prop::scaleX, scale}, {prop::scaleY, scale}});
  }

  void itemFound(const std::string& w);
  void moveBranch(int b);
  void drawBranches(int s);
  void flashback();
  void leaveForTheRuins();
  void replayWon();

  std::shared_ptr<kit::Room> actions_;
  // True from a win outside a replay until leaveForTheRuins has raised the win event. The
  // flashback of an already won entry leaves it false.
  bool raise_ = false;
};

// Marks a word found, changes the picture to match and then reports the find to the panel. The
// branches' word is turned away before the phrases are asked, because moveBranch completes it
// itself.
void HoObservation::itemFound(const std::string& w) {
  const auto flags = voiceFound();
  // The branches' word counts only once its three branches are cleared.
  const char* why = w == "branches" ? "is found by clearing the branches"
                                    : phrases().refusal(flags, w, currentStage());
  if (why) {
    ctx_.pf.log.write("[warning] ho_observation.ItemFound: '" + w + "' " + why + "; ignored");
    return;
  }
  // The result is dereferenced without a test, so refusal() must already have turned away a word
  // that is in no phrase.
  const hoframe::WordAt at = *phrases().lookUp(w);
  // Before anything else: the panel reads the flags as it colours the phrase again.
  phrases().setFound(flags, at);
  const rt::TablePtr s = state();
  if (w == "garage") {
    // The open garage makes the bushes clickable. The flag lets drawScene restore both after a
    // return.
    setFlag(s, kGarageList, 1);
    level4::playSfx(ctx_, "aud_ho_observation_click");
    kit::start(ctx_, kit::play(kGarage));
    put(wordObject("bushes"), {{prop::input, true}});
  } else if (w == "darina") {
    setFlag(s, kDarinaList, 1);
    put(wordObject("window"), {{prop::input, true}});
    // Picture 2 replaces picture 1, as drawScene would show it from the flag. She looks round
    // once, and the second sequence starts when that one ends.
    put(kDarina1, {{prop::opacity, 0}});
    put(kDarina2, {{prop::opacity, 1}});
    auto self = this->self<HoObservation>();
    kit::chain(ctx_, {kit::play(kDarina2, "func_st2_darina_look")},
               [self] { kit::playFree(self->ctx_, kDarina2, "func_st2_darina2_anm2"); });
  } else if (const int k = scrollPlace(w)) {
    setFlag(s, kScrollList, k);
    kit::start(ctx_, kit::fade(symbol(w), 0, 1, kSymbolFade, 0));
  }
  calls::cmn::hoTaskFind(ctx_, wordObject(w), phraseTask(at.phrase), 1);
}

// Clears one branch and moves the word object on. Clearing 2 first puts the word on branch 1,
// clearing 1 then puts it on branch 3, and clearing 3 leaves none and completes the word.
void HoObservation::moveBranch(int b) {
  const rt::TablePtr s = state();
  // The range comes first, so that the flag list is read only at a valid place.
  const char* why = b < 1 || b > kBranches    ? "is no branch"
                    : currentStage() != 3     ? "is cleared only in stage 3"
                    : flag(s, kBranchList, b) ? "is cleared already"
                                              : nullptr;
  if (why) {
    ctx_.pf.log.write("[warning] ho_observation.MoveBranch: " + n(b) + " " + why + "; ignored");
    return;
  }
  // Set before the search below, which would otherwise pick the branch being cleared as the next
  // one.
  setFlag(s, kBranchList, b);
  int next = 0;
  for (int k = 1; k <= kBranches && !next; ++k)
    if (!flag(s, kBranchList, k)) next = k;
  if (!next) {
    // The last branch keeps the word object, so the find is shown where the player clicked. The
    // position {3, 1} is the first word of phrase 3, and its flag is set before the find is
    // reported, as in itemFound.
    attach(kBranchWord, branch(b));
    phrases().setFound(voiceFound(), {3, 1});
    calls::cmn::hoTaskFind(ctx_, kBranchWord, phraseTask(3), 1);
  } else {
    // The hint points at the word object, so it sparkles on the next branch to clear.
    attach(kBranchWord, branch(next));
  }
  level4::playSfx(ctx_, "aud_ho_observation_branch");
  // Input goes off at once, so the branch takes no further click while its two sprites fade.
  put(branch(b), {{prop::input, false}});
  for (int k = 1; k <= 2; ++k)
    kit::start(ctx_, kit::fade(branchSprite(b, k), 1, 0, kBranchFade, 2));
}

// Shows each branch by its flag and gives the word object to the lowest one not cleared, the same
// choice as in moveBranch. With all cleared the word object stays where it is. The layer itself
// takes input in stage 3 only.
void HoObservation::drawBranches(int s) {
  const rt::TablePtr st = state();
  bool wordPlaced = false;
  for (int b = 1; b <= kBranches; ++b) {
    const bool cleared = flag(st, kBranchList, b);
    put(branch(b), {{prop::input, !cleared}});
    for (int k = 1; k <= 2; ++k) put(branchSprite(b, k), {{prop::opacity, cleared ? 0 : 1}});
    if (!cleared && !wordPlaced) {
      attach(kBranchWord, branch(b));
      wordPlaced = true;
    }
  }
  put(kCon3, {{prop::input, s == 3}});
}

// Sets the picture for the current stage from the saved flags, without animation. It serves a
// fresh entry and a return as well as the end of a camera move, so a change to what a find or move
// leaves behind has to be repeated here.
void HoObservation::drawScene() {
  const int s = currentStage();
  const rt::TablePtr st = state();
  // A replay can start in the same visit as the finished game, with later views attached, the
  // containers zoomed and symbols showing. All of that is put back before stage 1 is drawn.
  if (replay() && s == 1) {
    for (const std::string& g : {stageView(2), stageView(4), stageView(6), std::string(kCon3)})
      if (scene().exists(g)) {
        scene().detach(g);
        scene().setProp(g, prop::input, false);
      }
    pose(kCon2, kRest, kFar);
    pose(kCon3, kRest, 1);
    for (const char* w : kScrollWords) put(symbol(w), {{prop::opacity, 0}});
  }
  if (s == 1) {
    attach(stageView(1), kCon);
    // A stage change left it refusing input, which a replay in the same visit starts again from.
    put(stageView(1), {{prop::input, true}});
    const bool garage = flag(st, kGarageList, 1);
    // The garage stands at one end of its animation or the other and does not play: open at the
    // last frame, shut at frame 0.
    put(kGarage, {{prop::frame, garage ? kLastFrame : 0}, {prop::playing, false}});
    put(wordObject("bushes"), {{prop::input, garage}});
    put(kDarina2, {{prop::opacity, 0}});
    put(kDarina1, {{prop::opacity, 0}});
    // Rewound to frame 0, ready to play her arrival in stage 2.
    put(kDarina0, {{prop::opacity, 1}, {prop::frame, 0}});
  } else if (s == 2) {
    attach(stageView(2), kCon);
    put(stageView(2), {{prop::input, true}});
    // Picture 2 if her word is found, otherwise picture 1. The arrival picture is hidden, which
    // suits a return to the stage; stageTransition shows it again for the first entry.
    const bool darina = flag(st, kDarinaList, 1);
    put(kDarina2, {{prop::opacity, darina ? 1 : 0}});
    put(kDarina1, {{prop::opacity, darina ? 0 : 1}});
    put(kDarina0, {{prop::opacity, 0}});
    put(wordObject("window"), {{prop::input, darina}});
  } else {
    // From stage 3 on view 4 is the background, and the branch layer is attached after it.
    attach(stageView(4), kCon2);
    put(stageView(2), {{prop::input, false}});
    attach(kCon3, kModule);
    drawBranches(s);
    if (s == 3)
      pose(kCon2, kRest, kFar);
    else
      pose(kCon2, kZoomed, 1);
    if (s >= 6) {
      // The scroll is shown already unrolled, with a symbol for each word whose flag is set. View
      // 7 takes input only in stage 7, though view 6 does from stage 6.
      attach(stageView(6), kModule);
      put(stageView(6), {{prop::input, true}});
      put(kScroll, {{prop::frame, kLastFrame}, {prop::playing, false}});
      put(stageView(7), {{prop::input, s == 7}});
      for (int k = 1; k <= static_cast<int>(kScrollWords.size()); ++k)
        put(symbol(kScrollWords[static_cast<std::size_t>(k - 1)]),
            {{prop::opacity, flag(st, kScrollList, k) ? 1 : 0}});
    }
  }
  // View 4 serves stages 4 and 5 and must refuse clicks in the others, among them stage 3, where
  // the branches are cleared. View 5 joins in for stage 5 alone.
  put(stageView(4), {{prop::input, s == 4 || s == 5}});
  if (s == 4 || s == 5) put(stageView(5), {{prop::input, s == 5}});
}

// Stages 2, 3, 4 and 6 have a move of their own; the others go on at once. Each path has to call
// done, or the stage change would never finish.
void HoObservation::stageTransition(int s, std::function<void()> done) {
  auto self = this->self<HoObservation>();
  // The view shakes as the camera moves into it.
  const auto shake = [](const std::string& v) {
    // The height swings from -384 through -400, -374 and -410 and is back at -384 after 1.2
    // seconds, so the shake leaves no offset behind.
    return kit::alongside(kit::track(v, prop::y,
                                     {{0, kCamera, {-384}},
                                      {0.3, kCamera, {-400}},
                                      {0.6, kCamera, {-374}},
                                      {0.9, kCamera, {-410}},
                                      {kMove, kCamera, {-384}}}));
  };
  // Zooms kCon to 1.5 while it slides from rest to the given point, then fades to black. The steps
  // put alongside run together with the scale track, which the chain waits for. Since it ends in
  // the dark, callers can swap views unseen.
  const auto moveIn = [shake](int from, pf::Vec2 to) {
    return std::vector<kit::Step>{
        kit::sound(sfx("aud_ho_observation_move")),
        kit::alongside(kit::track(
            kCon, "position", {{0, kCamera, {kRest.x, kRest.y}}, {kMove, kCamera, {to.x, to.y}}})),
        shake(stageView(from)),
        kit::track(kCon, prop::scale, {{0, kCamera, {1, 1}}, {kMove, kCamera, {kClose, kClose}}}),
        kit::fade(kDark, 0, 1, kBlackout, 0),
    };
  };
  switch (s) {
    case 2: {
      auto steps = moveIn(1, {206, 242});
      steps.push_back(kit::run([self](Context&) {
        self->detach(stageView(1));
        self->drawScene();
        // The move left kCon shifted and enlarged, so it returns to rest before the picture fades
        // in.
        self->pose(kCon, kRest, 1);
        // drawScene has just shown Darina at the window, but here she still has to arrive, so the
        // arrival picture takes her place until its animation has ended.
        self->put(kDarina0, {{prop::opacity, 1}});
        self->put(kDarina1, {{prop::opacity, 0}});
      }));
      steps.push_back(kit::fade(kDark, 1, 0, kBlackout, 0));
      steps.push_back(kit::sound(sfx("aud_ho_observation_window")));
      steps.push_back(kit::play(kDarina0));
      // The phrase comes only once Darina stands at the window.
      kit::chain(ctx_, std::move(steps), [self, done = std::move(done)] {
        done();
        self->put(kDarina0, {{prop::opacity, 0}});
        self->put(kDarina1, {{prop::opacity, 1}, {prop::frame, 0}});
      });
      return;
    }
    case 3: {
      auto steps = moveIn(2, {694, 495});
      steps.push_back(kit::run([self](Context&) {
        // Done in the dark: view 2 goes, kCon returns to rest, and drawScene brings in view 4 with
        // the branches.
        self->detach(stageView(2));
        self->pose(kCon, kRest, 1);
        self->drawScene();
      }));
      steps.push_back(kit::fade(kDark, 1, 0, kBlackout, 0));
      kit::chain(ctx_, std::move(steps), [self, done = std::move(done)] {
        done();
        self->drawScene();
      });
      return;
    }
    case 4:
      level4::playSfx(ctx_, "aud_ho_observation_zoom");
      // The view and the branch layer travel together from (512, 384) to (383, 456) in 1.2
      // seconds. The view ends at the pose drawScene sets for stage 4, so the redraw afterwards
      // makes no jump.
      kit::chain(
          ctx_,
          {kit::alongside(kit::track(
               kCon2, "position",
               {{0, kCamera, {kRest.x, kRest.y}}, {kMove, kCamera, {kZoomed.x, kZoomed.y}}})),
           kit::alongside(kit::track(
               kCon3, "position",
               {{0, kCamera, {kRest.x, kRest.y}}, {kMove, kCamera, {kZoomed.x, kZoomed.y}}})),
           kit::alongside(
               kit::track(kCon3, prop::scale,
                          {{0, kCamera, {1, 1}}, {kMove, kCamera, {kBranchZoom, kBranchZoom}}})),
           kit::track(kCon2, prop::scale, {{0, kCamera, {kFar, kFar}}, {kMove, kCamera, {1, 1}}})},
          [self, done = std::move(done)] {
            done();
            self->drawScene();
          });
      return;
    case 6:
      level4::playSfx(ctx_, "aud_ho_observation_scroll_1");
      // The scroll's view was detached on entry and has to be back in the tree before the scroll
      // can unroll in it.
      attach(stageView(6), kModule);
      kit::chain(ctx_, {kit::play(kScroll)}, [self, done = std::move(done)] {
        done();
        self->drawScene();
      });
      return;
    default:
      done();
      drawScene();
  }
}

// Plays the ending once: the scroll lights up, Darina's win animation runs, and the flashback
// leads to the ruins. A replay goes to the secret room's dialog instead and takes neither the
// video nor the change of room.
void HoObservation::win() {
  if (winInProgress()) return;
  setWinInProgress(true);
  // The event is recorded at the start, but its handler waits until leaveForTheRuins.
  calls::cmn::setEventDone(ctx_, kEvent);
  raise_ = !replay();
  if (replay()) {
    calls::int_dialog_secretroom::stopTimer(ctx_);
    calls::int_dialog_secretroom::showAnim(ctx_);
    return;
  }
  lock(true);
  // The saved room is set to the ruins ahead of the animation and the video, not when the room
  // changes.
  if (auto common = trackCommon(currentTrack(savedState(ctx_)))) common->set("currentroom", kRuins);
  // Stays paused through the animation and video; leaveForTheRuins lifts it.
  calls::common_impl::pauseAchiev(ctx_, true);
  const int s = currentStage();
  std::vector<kit::Step> steps;
  if (s < 6) {
    // Only a forced completion gets here: the scroll unrolls over the view first.
    attach(stageView(6), kModule);
    // Before stage 3 view 4 is not on screen yet, so it is attached invisible at its zoomed pose
    // and fades in while the scroll unrolls. In stages 3 to 5 it is there already.
    if (s < 3) {
      attach(stageView(4), kCon2);
      put(kCon2, {{prop::opacity, 0},
                  {prop::x, kZoomed.x},
                  {prop::y, kZoomed.y},
                  {prop::scaleX, 1},
                  {prop::scaleY, 1}});
      steps.push_back(kit::alongside(kit::fade(kCon2, 0, 1, kViewFade, 0)));
    }
    steps.push_back(kit::play(kScroll));
  }
  steps.push_back(kit::sound(sfx("aud_ho_observation_scroll_2")));
  const rt::TablePtr st = state();
  // Only symbols that were shown fade out; fading an unfound one from 1 would make it flash up.
  for (int k = 1; k <= static_cast<int>(kScrollWords.size()); ++k)
    if (flag(st, kScrollList, k))
      steps.push_back(kit::alongside(
          kit::fade(symbol(kScrollWords[static_cast<std::size_t>(k - 1)]), 1, 0, kSymbolFade, 0)));
  steps.push_back(kit::play(kScroll, "func_st7_scroll_light"));
  auto self = this->self<HoObservation>();
  steps.push_back(kit::run([self](Context& c) {
    // The scroll leaves the tree and is rewound to the start of its unrolling sequence, so that it
    // does not keep the lit look. Darina's win picture becomes visible before its animation plays.
    if (self->scene().exists(kScroll)) self->scene().detach(kScroll);
    self->put(kScroll,
              {{prop::sequence, "func_st6_scroll"}, {prop::frame, 0}, {prop::playing, false}});
    level4::playSfx(c, "aud_ho_observation_sandman");
    self->put(kDarina4, {{prop::opacity, 0}});
    self->put(kDarinaWin, {{prop::opacity, 1}});
  }));
  steps.push_back(kit::play(kDarinaWin));
  kit::chain(ctx_, std::move(steps), [self] {
    // Released before the video, as replayWon does, so that flashback starts unlocked on both
    // ways.
    self->lock(false);
    self->flashback();
  });
}

// Shared by the win and by an already won entry. The way on hangs on the trigger at the video's
// end, which calls leaveForTheRuins.
void HoObservation::flashback() {
  calls::cmn::stopAllEnv(ctx_);
  auto self = this->self<HoObservation>();
  const rt::Value end =
      rt::trigger("ho_observation.flashback_end", [self] { self->leaveForTheRuins(); });
  calls::cmn::playFullscreenVideo(ctx_, kFlashback, end, mus("aud_vid_flashbackzediza1_mus"),
                                  voc("aud_vid_flashbackzediza1_voc"));
}

void HoObservation::leaveForTheRuins() {
  // Black, so the finished scene does not show between the video and the change of room.
  put(kModule, {{prop::tint, rt::newList({0, 0, 0})}});
  // Over once the game moves on: the lab leads back here while the chapter stays loaded, and a
  // won entry's flashback would otherwise find a win still running and leave the scene locked.
  setWinInProgress(false);
  // The won entry's flashback plays again without raising the win a second time.
  if (raise_) {
    raise_ = false;
    // Achievements resume before the win event is raised, and both come before the room changes.
    calls::common_impl::pauseAchiev(ctx_, false);
    calls::cmn::callEventHandler(ctx_, kEvent);
  }
  calls::cmn::gotoRoom(ctx_, kRuins);
}

// Reached from the timer of enterWon and from win_end; whichever comes first sets the progress
// flag and the other is ignored.
void HoObservation::replayWon() {
  if (replay() || winInProgress()) return;
  setWinInProgress(true);
  calls::cmn::stopAllEnv(ctx_);
  lock(false);
  flashback();
}

}  // namespace

// Three words are sprites and the rest objects: "strike" gives spr_observation_strike, "garage"
// gives obj_observation_garage. Tasks, hints and finds all take the name from here.
std::string wordObject(const std::string& word) {
  const bool sprite = word == "strike" || word == "fool" || word == "power";
  return (sprite ? "spr_observation_" : "obj_observation_") + word;
}

// Each word of each phrase becomes a replay task with its one object and no shadow.
hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const auto& phrase : kWords)
    for (const char* w : phrase) tasks.push_back({w, {wordObject(w)}, false});
  return {.stem = kStem,
          .exitRoom = kLab,
          .stages = kPhrases,
          .ambience = level4::env("aud_ho_observation_env"),
          .music = common_audio::path("aud_tension_pluck_loop_mus"),
          .tasks = std::move(tasks),
          .winEffects = {kit::del(kEntryGate)}};
}

// Declares the opening event in the lab's room. onOpen raises it once, and it blocks two rooms on
// the map and sets the global task.
kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kLab};
  d.events.push_back(kit::plain(kOpening,
                                {kit::bespoke([](Context& ctx) {
                                   calls::map::blockRoom(ctx, "rm_lvl4parkinglot");
                                   calls::map::blockRoom(ctx, "rm_lvl4arthursstudy");
                                 }),
                                 kit::globalTask(kGlobalTask)},
                                kit::kInstant));
  return d;
}

}  // namespace level4::observation

void registerHoObservation(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::observation::HoObservation>(ctx, assetPath, name);
}

}  // namespace qv
