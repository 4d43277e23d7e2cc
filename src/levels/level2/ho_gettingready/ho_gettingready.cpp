/*
 * Runs a scene in three stages: a chain of laptop tasks, a phone to find, and twelve wardrobe
 * items, followed by a dressing sequence and a video that leads to the party. The laptop chain
 * alternates finds, which write to numbered slots of the saved state, with clicks, which are
 * events of the subway room; the end of one lifts the mark from the next. Live play reaches each
 * view through animations, while drawScene() and restoreChain() rebuild the same view from the
 * slots on entry. Long sequences take the input lock, hold the scene through a shared pointer and
 * release the lock in their last callback, sometimes several methods later.
 */
#include "levels/level2/ho_gettingready/ho_gettingready.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/port.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace level2::gettingready {

namespace {

using kit::fade;
using kit::start;

constexpr const char* kStem = "gettingready";
constexpr const char* kModule = "ho_gettingready";
constexpr const char* kSubway = "rm_subway2";
constexpr const char* kParty = "rm_party";
constexpr const char* kEntryGate = "gho_subway2_gettingready";
constexpr const char* kOpening = "opn_gettingready";
constexpr const char* kPapers = "clk_holvl2papers";
constexpr const char* kButtonOk = "clk_holvl2buttonok";
constexpr const char* kConnectPhone = "clk_holvl2connectphone";
constexpr const char* kVideo = "assets/levels/level2/rm_subway2/vid_toparty";
constexpr int kGlobalTask = 12;

constexpr const char* kScene1 = "obj_gettingready_scene_1";
constexpr const char* kScene2 = "obj_gettingready_scene_2";
constexpr const char* kScene3 = "obj_gettingready_scene_3";
constexpr const char* kRick = "anm_gettingready_rick";
constexpr const char* kRickHead = "anm_gettingready_rick_head";
constexpr const char* kRickHeadGroup = "obj_gettingready_rick_head_2";
constexpr const char* kRickLipsync = "vid_gettingready_rick_lipsync";
constexpr const char* kZediza = "anm_gettingready_zediza";
constexpr const char* kZedizaHead = "anm_gettingready_zediza_head";
constexpr const char* kMirror = "spr_gettingready_mirror_1";
constexpr const char* kBlack = "spr_gettingready_blackscreen";

constexpr const char* kPapersPicture = "spr_gettingready_papers";
constexpr const char* kPapersMoved = "spr_gettingready_papers_2";
constexpr const char* kLaptop = "anm_gettingready_laptop";
constexpr const char* kPowerAnim = "anm_gettingready_powerbutton";
constexpr const char* kPowerArea = "obj_gettingready_powerbutton";
constexpr const char* kKeyboard = "obj_gettingready_laptopbuttons";
constexpr const char* kLetterKeys = "obj_gettingready_laptopbuttons_letters";
constexpr const char* kOkKey = "spr_gettingready_laptop_button";
constexpr const char* kEntryText = "txt_gettingready_password_place";
constexpr const char* kError = "spr_gettingready_password_error";
constexpr const char* kScreen = "obj_gettingready_screen";
constexpr const char* kScreen2 = "spr_gettingready_screen_2";
constexpr const char* kDownloadButton = "spr_gettingready_screen2_download_button";
constexpr const char* kConnector = "obj_gettingready_connect_phone";
constexpr const char* kPhoneAnim = "anm_gettingready_phone";
constexpr const char* kPhone = "spr_gettingready_phone";
// The phone's animation has two uses: connectPhone() plays it without naming a sequence, and the
// download plays this one.
constexpr const char* kGetPhone = "func_get_phone";

// A wardrobe item reported with `need_pos` 1 is drawn again this far to the right of where it
// lay before it flies to the panel.
constexpr double kNeedPosShift = 171;
constexpr double kTypingPause = 1;
// Seconds between entering a scene already won and the start of the video.
constexpr double kWonEntryDelay = 0.3;

// The stage-1 tasks; a find writes 1 into the saved slot of its place here.
const std::vector<std::string> kChain = {"laptop", "powerbutton", "email", "download", "readmail"};
const std::vector<std::string> kWardrobe = {"clutch",   "dress",  "shoes",       "stockings",
                                            "bracelet", "brush",  "curlingiron", "lipstick",
                                            "mask",     "powder", "scarf",       "necklace"};
// The wardrobe items that lie without a shadow, and those with a second object.
const std::vector<std::string> kNoShadow = {"stockings", "lipstick", "scarf"};
const std::vector<std::string> kSecondObject = {"shoes", "brush", "curlingiron"};

bool isOneOf(const std::string& name, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// OK has a picture with its own name; the other keys are numbered, so key 3 gives
// "spr_gettingready_laptopbutton_3". The press flash and the hint's place both use this.
std::string keyPicture(int n) {
  return n == kOk ? kOkKey : "spr_gettingready_laptopbutton_" + std::to_string(n);
}

// Lights the object from 0 to 1 and back within 0.3 seconds, with the peak at 0.15.
kit::Step flash(std::string object) {
  return kit::track(std::move(object), prop::opacity, {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}});
}

// The objects an in-scene click changes, put back by a replay.
const std::vector<hoframe::OwnEvent> kClicks = {
    {kPapers, {kPapersPicture, kPapersMoved}},
    {kButtonOk, {kPowerAnim, kEntryText, kKeyboard, kScreen, "obj_gettingready_email"}},
    {kConnectPhone, {kPhoneAnim, kConnector}},
};

// The frame in hoframe::Scene calls the overrides for each phase of the scene; the private methods
// below are the steps of the laptop chain and its keyboard. State that must outlast a visit is in
// the saved slots and events, not in fields.
class HoGettingready : public hoframe::Scene {
 public:
  explicit HoGettingready(Context& ctx)
      : Scene(ctx, level2::gettingready::config()),
        clicks_(std::make_shared<kit::Room>(
            ctx, kit::sharedView<level2::gettingready::declaration>())) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& task) { itemFound(task); });
    op("ItemFoundSt2", [this](const std::string& item, const rt::Value& needPos) {
      // A missing or non-numeric second argument reads as 0 and means no shift.
      itemFoundSt2(item, needPos.num(0) == 1);
    });
    op(kPapers, [this] { movePapers(); });
    op(kButtonOk, [this] { okKey(); });
    op(kConnectPhone, [this] { connectPhone(); });
    // The number arrives as a double from the scene's data; clickKey() checks it before use.
    op("ClickLaptopButton", [this](double n) { clickKey(n); });
    op("win_end", [this] { toTheParty(); });
  }

  void initScene() override {
    // The clicks count towards the hint's progress beside the finds, since the chain cannot go on
    // without them.
    nameHintProgress(kClicks);
    clicks_->declare();
    // The laptop's and the wardrobe's views hang off the tree until their stage attaches them.
    detach(kScene2);
    detach(kScene3);
  }

  // Taken so that rebuildMore() can put back the objects that the clicks change.
  void snapshotMore() override { clickSnapshot_ = recordEvents(kClicks); }

  // Slots count from 1: four zeros for the first four finds, then a list. Slot 5 holds the typed
  // keys until "readmail" is found, when the find's 1 replaces the list.
  rt::TablePtr initialState() override { return rt::newList({0, 0, 0, 0, rt::newTable()}); }

  // The clicks an earlier replay made are undone, their objects back as the layout had them.
  void rebuildMore() override { undoReplayed(kClicks, clickSnapshot_); }

  // All five tasks start marked, and itemFound() refuses a marked one. The marks come off one by
  // one: the papers free "laptop", its opening frees "powerbutton", OK frees "email", the
  // connected phone frees "download", and the download frees "readmail".
  void onFirstVisit() override { markTasks(kChain); }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    rt::Value linePos;
    switch (currentStage()) {
      case 1:
        // The first four tasks share the panel's first line and "readmail" stands alone on the
        // second; the numbers are places in kChain.
        linePos = rt::Value(
            rt::newList({rt::Value(rt::newList({1, 2, 3, 4})), rt::Value(rt::newList({5}))}));
        for (const auto& task : kChain) addTask(list, task, "obj_gettingready_" + task, true);
        break;
      case 2:
        addTask(list, "phone", kPhone);
        break;
      case 3:
        for (const auto& item : kWardrobe) addTask(list, item, "spr_gettingready_" + item);
        break;
      default:
        break;
    }
    // Written in every stage, so the empty value of stages 2 and 3 replaces the two lines of stage
    // 1.
    if (auto t = table()) t->set("tasks_line_pos", linePos);
    return list;
  }

  // Before the opening has run nothing is shown and nothing takes input: Rick leaves first.
  void showPanel(const rt::TablePtr& list) override {
    // The lock taken here lasts until the end of onOpen(), which shows the panel itself once Rick
    // has gone.
    if (!replay() && !opened()) {
      lock(true);
      return;
    }
    Scene::showPanel(list);
  }

  // Builds the picture for the current stage without animation. A replay first goes back to the
  // look of stage 1, because the earlier play left views detached, animations at their ends and
  // inputs off.
  void drawScene() override {
    if (!replay() && !opened()) return;
    const int s = currentStage();
    if (replay()) {
      attach(kScene1, kModule);
      put(kScene1, {{prop::opacity, 1}, {prop::input, true}, {prop::tint, rt::newList({1, 1, 1})}});
      // Both later views leave the tree, hidden and without input, as at a first visit.
      for (const char* g : {kScene2, kScene3}) {
        detach(g);
        put(g, {{prop::opacity, 0}, {prop::input, false}});
      }
      put(kLaptop, {{prop::frame, 0}});
      put(kPowerAnim, {{prop::frame, 0}});
      put(kLetterKeys, {{prop::input, true}});
      put(kEntryText, {{prop::opacity, 1}});
      put(kScreen2, {{prop::opacity, 0}});
      // Sets the hint's place to fit the keys stored, which for an empty entry is the password's
      // first key.
      check(false);
    }
    if (s <= 2) {
      // Rick is seen only in the opening and on the way to stage 3, so he is hidden when either of
      // the first two stages is entered.
      put(kRick, {{prop::opacity, 0}, {prop::playing, false}});
      restoreChain();
      // The phone is found in stage 2 only, also when the scene is entered again in it.
      for (const char* o : {kPhoneAnim, kPhone}) put(o, {{prop::input, s == 2}});
    } else if (s == 3) {
      // The laptop's two views are of no more use in stage 3 and leave the tree; the wardrobe
      // takes their place.
      detach(kScene1);
      detach(kScene2);
      attach(kScene3, kModule);
      put(kScene3, {{prop::opacity, 1}, {prop::input, true}});
    }
  }

  void onOpen() override {
    if (replay() || opened()) return;
    // Marked done at the start, so an entry after an interruption draws the scene at once instead
    // of sending Rick out again. The handler runs only when the sequence ends.
    calls::cmn::setEventDone(ctx_, kOpening);
    lock(true);
    playSfx(ctx_, "aud_ho_gettingready_gone");
    auto self = this->self<HoGettingready>();
    kit::chain(ctx_, {kit::play(kRick, "func_rick_1_out")}, [self] {
      // The panel was held back by showPanel(), so it is shown here; input follows a second later.
      Context& c = self->ctx_;
      calls::interface_impl::taskPanelShow(c, self->stagesTask());
      kit::chain(c, {kit::wait(self->names().timer, 1)}, [self] {
        Context& c = self->ctx_;
        calls::cmn::callEventHandler(c, kOpening);
        calls::cmn::showBbt(c, "gettingready_after_vid_tozediza");
        self->lock(false);
        if (!self->replay()) calls::interface_impl::showGlobalTask(c);
      });
    });
  }

  // `done` lets the frame go on with its change of stage and must be called on each path. Stage 2
  // calls it at once and releases the lock after a second, stage 3 calls it after Rick's sequence,
  // and other numbers pass straight through.
  void stageTransition(int n, std::function<void()> done) override {
    auto self = this->self<HoGettingready>();
    if (n == 2) {
      done();
      for (const char* o : {kPhoneAnim, kPhone}) put(o, {{prop::input, true}});
      kit::chain(ctx_, {kit::wait(names().timer, 1)}, [self] { self->lock(false); });
      return;
    }
    if (n != 3) return done();
    // This view left the tree when the laptop opened; it comes back while the laptop's view fades
    // out for Rick's entrance.
    attach(kScene1, kModule);
    start(ctx_, fade(kScene2, 1, 0, 0.5));
    playSfx(ctx_, "aud_ho_gettingready_rick");
    put(kRick, {{prop::opacity, 1}});
    kit::chain(ctx_, {kit::play(kRick, "func_rick_2_come")}, [self, done = std::move(done)] {
      Context& c = self->ctx_;
      calls::cmn::showDlgBbt(c, "gettingready_zediza_voc");
      calls::cmn::playAudio(c, chan::voc, level2::voc("aud_2lvl_zediza_3_voc"));
      // The head and the lip-sync video share one group. The head stays transparent for the five
      // seconds the video plays, then the video is detached and the head shows instead.
      self->attach(kRickHead, kRickHeadGroup);
      self->attach(kRickLipsync, kRickHeadGroup);
      kit::playFree(c, kRick, "func_rick_2_anm");
      self->put(kRickHead, {{prop::opacity, 0}});
      kit::playFree(c, kRickHead, "func_rick_2_head");
      if (self->scene().exists(kRickLipsync)) c.pf.video.play(kRickLipsync, rt::Value());
      kit::chain(c,
                 {kit::wait(self->names().timer, 5), kit::run([self](Context& c) {
                    self->detach(kRickLipsync);
                    calls::widgets::blackbartextHide(c);
                    self->put(kRickHead, {{prop::opacity, 1}});
                  }),
                  kit::track(kScene1, prop::tint, {{0, 0, {1, 1, 1}}, {0.5, 0, {0, 0, 0}}}),
                  kit::run([self](Context&) {
                    // The views are exchanged while the first one is tinted black, so the change
                    // is not seen; the wardrobe then fades in.
                    self->attach(kScene3, kModule);
                    self->detach(kScene1);
                    self->detach(kScene2);
                  }),
                  fade(kScene3, 0, 1, 0.3)},
                 [self, done] {
                   // The panel's change releases the lock when it has ended.
                   done();
                   calls::cmn::showBbt(self->ctx_, "gettingready_in_wardrobe");
                   self->put(kScene3, {{prop::input, true}});
                 });
    });
  }

  // A scene already won has nothing to play but the way on; the lock taken here is released by
  // toTheParty().
  void enterWon() override {
    lock(true);
    auto self = this->self<HoGettingready>();
    kit::chain(ctx_, {kit::wait(names().timer, kWonEntryDelay)}, [self] { self->toTheParty(); });
  }

  void win() override {
    // Asked again while the sequence or the video runs, it takes no lock that nothing releases.
    if (winInProgress()) return;
    lock(true);
    const int s = currentStage();
    setWinInProgress(true);
    // Marked done before the sequence starts, while the event's handler waits for the end of the
    // video.
    calls::cmn::setEventDone(ctx_, names().event);
    // A replay changes no rooms: it ends with the secret room's timer stopped and its animation,
    // without the dressing or the video.
    if (replay()) {
      lock(false);
      calls::int_dialog_secretroom::stopTimer(ctx_);
      calls::int_dialog_secretroom::showAnim(ctx_);
      return;
    }
    // The saved track names the party as the current room already, ahead of the gotoRoom that ends
    // the sequence.
    if (auto common = trackCommon(currentTrack(savedState(ctx_))))
      common->set("currentroom", kParty);
    // Paused for the dressing and the video; the video's callback resumes it.
    calls::common_impl::pauseAchiev(ctx_, true);
    calls::interface_impl::taskPanelHide(ctx_);
    auto self = this->self<HoGettingready>();
    std::vector<kit::Step> steps;
    // A scene completed by the developer key before its wardrobe shows the wardrobe first.
    if (s != 4) {
      steps.push_back(kit::run([self](Context&) { self->attach(kScene3, kModule); }));
      steps.push_back(fade(kScene3, 0, 1, 0.5));
    }
    // Zediza plays once, the screen goes black, and behind it her next sequence is set and the
    // mirror's picture hidden. When the black has faded she plays that sequence, then idles for
    // three seconds with the caption shown.
    steps.insert(steps.end(),
                 {kit::sound(sfx("aud_ho_gettingready_zediza")), kit::play(kZediza),
                  fade(kBlack, 0, 1, 0.5), kit::run([self](Context&) {
                    self->put(kZediza, {{prop::frame, 0}, {prop::sequence, "func_zediza_up"}});
                    self->put(kMirror, {{prop::opacity, 0}});
                  }),
                  fade(kBlack, 1, 0, 0.5), kit::sound(sfx("aud_ho_gettingready_zediza_2")),
                  kit::play(kZediza), kit::run([self](Context& c) {
                    calls::cmn::showBbt(c, "gettingready_look_in_mirror");
                    kit::playFree(c, kZediza, "func_zediza_anm");
                    kit::playFree(c, kZedizaHead);
                  }),
                  kit::wait(names().timer, 3)});
    kit::chain(ctx_, std::move(steps), [self] {
      calls::widgets::blackbartextHide(self->ctx_);
      // The video is started directly: toTheParty() would return at once, because winInProgress is
      // already set.
      self->playVideo([self] {
        Context& c = self->ctx_;
        // Blackens the scene so that it does not show again between the video and the party.
        self->put(kModule, {{prop::tint, rt::newList({0, 0, 0})}});
        calls::common_impl::pauseAchiev(c, false);
        calls::cmn::callEventHandler(c, self->names().event);
        // The party takes its own lock for its opening; this one must not outlive the scene.
        self->lock(false);
        calls::cmn::gotoRoom(c, kParty);
      });
    });
  }

 private:
  bool opened() { return calls::cmn::isEventDone(ctx_, kOpening); }

  void detach(const std::string& object) {
    if (scene().exists(object)) scene().detach(object);
  }

  // The video to the party, entered won or at the win's end; once however often it is asked.
  void toTheParty() {
    // The flag is shared with win(), so whichever of the two comes first shuts out the other. A
    // replay does not leave for the party at all.
    if (replay() || winInProgress()) return;
    setWinInProgress(true);
    auto self = this->self<HoGettingready>();
    lock(false);
    playVideo([self] { calls::cmn::gotoRoom(self->ctx_, kParty); });
  }

  void playVideo(std::function<void()> after) {
    // The ambience is stopped because the video brings its own music.
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playFullscreenVideo(ctx_, kVideo, rt::trigger("ho_gettingready.video_end", after),
                                    level2::mus("aud_vid_toparty_mus"));
  }

  // ---- the saved chain ----

  long long slot(int i) {
    // A missing state reads as 0, the same as a task not yet found.
    auto s = state();
    return s ? s->get(i).integer(0) : 0;
  }
  void setSlot(int i, const rt::Value& v) {
    if (auto s = state()) s->set(i, v);
  }
  // The keys typed, read only while the password is not accepted: after the mail the slot holds
  // the find's 1. A damaged entry keeps its keys that are letters, six at most.
  std::vector<int> typed() {
    std::vector<int> keys;
    if (calls::cmn::isEventDone(ctx_, kButtonOk)) return keys;
    auto s = state();
    auto list = s ? s->get(5).table() : nullptr;
    if (!list) return keys;
    for (const auto& k : list->list()) {
      const double n = k.num(0);
      // A stored 2.5 fails the floor test, and an entry that is no number reads as 0 and fails the
      // range. The rest keep their order, so a damaged list becomes a shorter entry.
      if (n >= 1 && n <= kLetters && n == std::floor(n) && keys.size() < kPasswordLength)
        keys.push_back(static_cast<int>(n));
    }
    return keys;
  }
  void storeTyped(const std::vector<int>& keys) {
    // A new list replaces the old one each time, so the slot matches the text shown.
    auto list = rt::newTable();
    for (int k : keys) list->push(k);
    setSlot(5, rt::Value(list));
  }

  // Rebuilds what the chain's animations left behind. The tests build on each other: slot 1 brings
  // the laptop's view, slot 2 the keyboard, slot 3 the connector and slot 4 the phone's second
  // sequence.
  void restoreChain() {
    if (slot(1) == 1) {
      detach(kScene1);
      attach(kScene2, kModule);
      put(kScene2, {{prop::input, true}, {prop::opacity, 1}});
      put(kOkKey, {{prop::input, true}});
      put(kLaptop, {{prop::frame, 400}});
      // The lid is open and the power button waits: the live opening gave it input.
      if (slot(2) == 0) put(kPowerArea, {{prop::input, true}});
    }
    // The state between pressing the power button and an accepted password. The laptop does not
    // resume typing by itself: with three right keys stored, the player types the other three and
    // the hint points at the fourth.
    if (slot(2) == 1 && !calls::cmn::isEventDone(ctx_, kButtonOk)) {
      const auto keys = typed();
      showEntry(keys);
      check(false);
      // A full entry takes no more letters, as in clickKey(); backspace and OK stay usable.
      if (keys.size() == kPasswordLength) put(kLetterKeys, {{prop::input, false}});
      put(kPowerAnim, {{prop::frame, 400}, {prop::input, true}});
      put(kOkKey, {{prop::input, true}});
      put(kKeyboard, {{prop::input, true}});
    }
    if (slot(3) == 1) {
      put(kConnector, {{prop::input, true}});
      put(kScreen2, {{prop::opacity, 1}});
    }
    if (slot(4) == 1) put(kPhoneAnim, {{prop::sequence, kGetPhone}, {prop::frame, 400}});
  }

  void showEntry(const std::vector<int>& keys) {
    std::string text;
    // Key 1 is 'A', so key 3 gives 'A' + 3 - 1, which is 'C'.
    for (int k : keys) text += static_cast<char>('A' + k - 1);
    put(kEntryText, {{prop::text, text}});
  }

  // ---- the chain's steps ----

  void itemFound(const std::string& task) {
    const auto at = std::find(kChain.begin(), kChain.end(), task);
    // The order of the tests matters: an unknown name must be turned away first, because its
    // position is the end of the chain and has no slot. For "email" the position is 2, so slot 3
    // is read.
    const char* why = at == kChain.end()    ? "is no task of the laptop"
                      : currentStage() != 1 ? "is not to be found now"
                      : !markLifted(task)   ? "is still marked"
                      : slot(static_cast<int>(at - kChain.begin()) + 1) == 1 ? "is found already"
                                                                             : nullptr;
    if (why) return refuse("ItemFound", "'" + task + "'", why);
    // The slot is written before any animation, so an interrupted one is made up for by
    // restoreChain() on the next entry.
    setSlot(static_cast<int>(at - kChain.begin()) + 1, 1);
    calls::cmn::hoTaskFind(ctx_, "obj_gettingready_" + task, task, 0);
    auto self = this->self<HoGettingready>();
    if (task == "laptop") {
      lock(true);
      playSfx(ctx_, "aud_ho_gettingready_open_notebook");
      kit::chain(ctx_,
                 {kit::play(kLaptop), kit::run([self](Context&) {
                    // The view gets its input before it is attached, but the lock holds clicks
                    // back until the fade has ended.
                    self->put(kScene2, {{prop::input, true}});
                    self->put(kPowerArea, {{prop::input, true}});
                    self->attach(kScene2, kModule);
                  }),
                  fade(kScene2, 0, 1, 0.3)},
                 [self] {
                   self->detach(kScene1);
                   self->lock(false);
                   calls::cmn::unmarkTask(self->ctx_, kStem, "powerbutton");
                 });
    } else if (task == "powerbutton") {
      lock(true);
      playSfx(ctx_, "aud_ho_gettingready_on");
      // This lock is not released here. It lasts through the automatic typing, until check(false)
      // finds the whole password entered.
      kit::chain(ctx_, {kit::play(kPowerAnim)}, [self] {
        for (const char* o : {kPowerAnim, kKeyboard, kOkKey}) self->put(o, {{prop::input, true}});
        self->typeNext(0);
      });
    } else if (task == "email") {
      lock(true);
      playSfx(ctx_, "aud_ho_gettingready_mail");
      // No mark is lifted here: the next step is the click on the connector, which frees
      // "download" itself.
      kit::chain(ctx_, {fade(kScreen2, 0, 1, 0.3)}, [self] {
        self->put(kConnector, {{prop::input, true}});
        self->lock(false);
      });
    } else if (task == "download") {
      lock(true);
      playSfx(ctx_, "aud_ho_gettingready_download");
      kit::chain(ctx_, {flash(kDownloadButton), kit::play(kPhoneAnim, kGetPhone)}, [self] {
        // The mark must go first, or itemFound() would refuse "readmail" as still marked. The
        // player does not look for this task; it is found as soon as the download ends.
        calls::cmn::unmarkTask(self->ctx_, kStem, "readmail");
        self->itemFound("readmail");
        self->lock(false);
      });
    }
  }

  // The laptop types the password by itself, one key a second, each press scheduling the next.
  void typeNext(std::size_t i) {
    auto self = this->self<HoGettingready>();
    // The pause comes before the first key too. Indexes 0 to 5 are typed, and the last one
    // schedules nothing further.
    calls::port::callFuncTimer(ctx_, kTypingPause, rt::trigger("ho_gettingready.type", [self, i] {
                                 self->clickKey(kPassword[i]);
                                 if (i + 1 < kPasswordLength) self->typeNext(i + 1);
                               }));
  }

  void movePapers() {
    // A second click after the event is done is ignored, so neither the animation nor the handler
    // runs twice.
    if (calls::cmn::isEventDone(ctx_, kPapers)) return;
    lock(true);
    playSfx(ctx_, "aud_ho_gettingready_papers");
    start(ctx_, fade(kPapersPicture, 1, 0, 0.2));
    auto self = this->self<HoGettingready>();
    // The moved papers stay hidden for the 0.2 seconds in which the old picture fades out, then
    // appear by 0.4. Only then is the click recorded and "laptop" freed.
    kit::chain(
        ctx_,
        {kit::track(kPapersMoved, prop::opacity, {{0, 0, {0}}, {0.2, 0, {0}}, {0.4, 0, {1}}})},
        [self] { self->clickDone(kPapers, "laptop"); });
  }

  void connectPhone() {
    if (calls::cmn::isEventDone(ctx_, kConnectPhone)) return;
    lock(true);
    playSfx(ctx_, "aud_ho_gettingready_phone");
    auto self = this->self<HoGettingready>();
    // The connector's removal and the input for the download come from the event's operations,
    // which clickDone() sets off after the animation.
    kit::chain(ctx_, {kit::play(kPhoneAnim)},
               [self] { self->clickDone(kConnectPhone, "download"); });
  }

  // The common end of the three clicks: the handler applies the operations listed in
  // declaration(), then the next task of the chain loses its mark.
  void clickDone(const char* event, const char* unmarks) {
    lock(false);
    calls::cmn::setEventDone(ctx_, event);
    calls::cmn::callEventHandler(ctx_, event);
    calls::cmn::unmarkTask(ctx_, kStem, unmarks);
  }

  // ---- the keyboard ----

  void clickKey(double n) {
    // Keys run from 1 to kOk, so 0, 2.5 or anything above kOk is logged and dropped. A NaN passes
    // the two range tests but not the third, since it is unequal to itself.
    if (n < 1 || n > kOk || n != std::floor(n)) {
      ctx_.pf.log.write("[warning] ho_gettingready.ClickLaptopButton: no key " +
                        rt::formatNumber(n) + "; ignored");
      return;
    }
    const int key = static_cast<int>(n);
    calls::cmn::playAudio(
        ctx_, chan::snd,
        sfx("aud_ho_gettingready_click_" + std::to_string(ctx_.rt.random().range(1, 4))));
    // OK leaves the stored keys alone and goes to the check that can accept or refuse them.
    if (key == kOk) return okKey();
    auto keys = typed();
    if (key == kBackspace) {
      // Tested before the key is removed: only a full entry had its letters switched off.
      // Backspace on an empty entry changes nothing.
      if (keys.size() == kPasswordLength) put(kLetterKeys, {{prop::input, true}});
      if (!keys.empty()) keys.pop_back();
    } else if (keys.size() < kPasswordLength) {
      keys.push_back(key);
      if (keys.size() == kPasswordLength) put(kLetterKeys, {{prop::input, false}});
    }
    storeTyped(keys);
    showEntry(keys);
    auto self = this->self<HoGettingready>();
    // The check runs after the flash and reads the stored keys again, so it judges the entry as it
    // is then.
    kit::chain(ctx_, {flash(keyPicture(key))}, [self] { self->check(false); });
  }

  void okKey() {
    // Each outcome of check(true) gives this lock back: a wrong or short entry at the end of
    // error(), the right one in clickDone().
    lock(true);
    auto self = this->self<HoGettingready>();
    kit::chain(ctx_, {flash(kOkKey)}, [self] { self->check(true); });
  }

  // Moves the place that the hint for the OK event points at, so that one event can lead the
  // player key by key.
  void retarget(const std::string& place) {
    kit::setHintField(ctx_, kButtonOk, "use_place", place);
  }

  // With `ok` false it only updates the hint and, for a complete entry, releases the lock; with
  // `ok` true it also accepts or refuses the entry.
  void check(bool ok) {
    const auto keys = typed();
    // Compares as many keys as were typed, so an empty or unfinished entry counts as right so far.
    // typed() stops at the password's length, which keeps the comparison within it.
    const bool right = std::equal(keys.begin(), keys.end(), kPassword.begin());
    if (!right) {
      // After any wrong key the hint asks for backspace until only a right beginning is left.
      retarget(keyPicture(kBackspace));
      if (ok) error();
      return;
    }
    if (keys.size() < kPasswordLength) {
      // With two right keys typed the size is 2, and index 2 is the third key, the next to press.
      retarget(keyPicture(kPassword[keys.size()]));
      if (ok) error();
      return;
    }
    if (!ok) {
      retarget(kOkKey);
      // Ends the lock taken with the power button once the laptop has typed the last key; from
      // here the player presses OK.
      lock(false);
      return;
    }
    lock(true);
    playSfx(ctx_, "aud_ho_gettingready_right");
    auto self = this->self<HoGettingready>();
    // The click is recorded only after the new screen has faded in, and "email" is freed with it.
    kit::chain(ctx_, {fade(kScreen, 0, 1, 0.3)}, [self] { self->clickDone(kButtonOk, "email"); });
  }

  // Blinks the error twice in 0.6 seconds and then releases the lock taken by okKey(). The typed
  // keys stay, for the player to correct.
  void error() {
    playSfx(ctx_, "aud_xx_ho_gettingready_password");
    auto self = this->self<HoGettingready>();
    kit::chain(
        ctx_,
        {kit::track(kError, prop::opacity,
                    {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}, {0.45, 0, {1}}, {0.6, 0, {0}}})},
        [self] { self->lock(false); });
  }

  // ---- the phone and the wardrobe ----

  void itemFoundSt2(const std::string& item, bool needPos) {
    const int s = currentStage();
    // Stage 2 accepts the phone alone and stage 3 the wardrobe's items alone, so a late or early
    // report is refused with its reason.
    const bool ofStage = (s == 2 && item == "phone") || (s == 3 && isOneOf(item, kWardrobe));
    const std::string picture = "spr_gettingready_" + item;
    const char* why = !ofStage                   ? "is no task of this stage"
                      : foundAlready(item)       ? "is found already"
                      : !scene().exists(picture) ? "has no picture in the scene"
                                                 : nullptr;
    if (why) return refuse("ItemFoundSt2", "'" + item + "'", why);
    findCaptioned(picture, item, needPos, kNeedPosShift);
  }

  std::shared_ptr<kit::Room> clicks_;
  // What recordEvents() returned for the three clicks, kept for undoReplayed().
  std::vector<Snapshot> clickSnapshot_;
};

}  // namespace

// Describes the scene to the frame: the tasks a replay sets up again with their objects, and what
// the win does.
hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  // The last field tells whether the item has a shadow: the laptop's tasks have none, the phone
  // has one.
  for (const auto& t : kChain) tasks.push_back({t, {"obj_gettingready_" + t}, false});
  tasks.push_back({"phone", {kPhone}, true});
  for (const auto& item : kWardrobe) {
    std::vector<std::string> objects = {"spr_gettingready_" + item};
    // "shoes" gets "spr_gettingready_shoes" and "obj_gettingready_shoes_2", while "scarf" has one
    // object and no shadow.
    if (isOneOf(item, kSecondObject)) objects.push_back("obj_gettingready_" + item + "_2");
    tasks.push_back({item, objects, !isOneOf(item, kNoShadow)});
  }
  return {.stem = kStem,
          .exitRoom = kSubway,
          .stages = 3,
          .ambience = level2::env("aud_ho_gettingready_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .tasks = tasks,
          .winEffects = {kit::invAdd("inv_invitations", ""), kit::del(kEntryGate)}};
}

// The events belong to the subway room although the clicks happen in this scene, so each record
// names the scene and the gate leading to it for the hint.
kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kSubway};
  // Builds one click event with its hint record and a single part. It captures `d` by reference
  // and is used only inside this function.
  auto click = [&d](const char* event, const std::string& place, std::vector<kit::Op> ops) {
    kit::EventDecl e{.name = event, .family = kit::Family::Plain};
    e.record =
        kit::HintRecord{.type = "click", .usePlace = place, .zz = kModule, .zzGate = kEntryGate};
    e.parts.push_back({.kind = kit::PartKind::Only, .place = kModule, .ops = std::move(ops)});
    d.events.push_back(std::move(e));
  };
  // The papers' removal is what gives the laptop its input, so it cannot be clicked before.
  click(kPapers, kPapersPicture,
        {kit::del(kPapersPicture), kit::show(kPapersMoved), kit::input("obj_gettingready_laptop")});
  // The hint starts at the password's first key and is moved by retarget() as keys are typed.
  // Accepting the password switches off the keyboard and the power button and hides the entry.
  click(kButtonOk, keyPicture(kPassword[0]),
        {kit::input(kKeyboard, false), kit::input(kPowerAnim, false), kit::hide(kEntryText),
         kit::showWithInput(kScreen), kit::input("obj_gettingready_email")});
  click(kConnectPhone, kConnector,
        {kit::del(kConnector), kit::frameEnd(kPhoneAnim), kit::input("obj_gettingready_download")});
  // The opening's event sets the global task; onOpen() runs its handler once Rick has left.
  d.events.push_back(kit::plain(kOpening, {kit::globalTask(kGlobalTask)}, kit::kInstant));
  return d;
}

}  // namespace level2::gettingready

void registerHoGettingready(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::gettingready::HoGettingready>(ctx, assetPath, name);
}

}  // namespace qv
