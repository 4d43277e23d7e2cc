/*
 * Plays a hidden-object scene in three stages on the common frame: six finds from the task panel,
 * seven items from the item panel, then the globe. Clicks arrive as named operations, are checked
 * against the saved finds and passed on for counting. Between stages the frame hands over a
 * callback, which the change's animation calls at its end. What the live animations leave on
 * screen is drawn again by drawScene from the saved stage, so the two have to be kept in step. An
 * opening slide comes first, and input stays locked until it ends.
 */
#include "levels/level1/ho_opposition/ho_opposition.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::start;

constexpr const char* kStem = "opposition";
constexpr const char* kAlley = "rm_alley";
constexpr const char* kModule = "ho_opposition";
constexpr const char* kOpening = "opn_opposition";
const std::string kEnv1 = level1::env("aud_ho_opposition_1_env");
const std::string kEnv2 = level1::env("aud_ho_opposition_2_env");
const std::string kSfx = level1::sfx("aud_ho_opposition_");

constexpr const char* kBack = "obj_opposition_back";
constexpr const char* kStage1 = "obj_opposition_stage_1";
constexpr const char* kStage2 = "obj_opposition_stage_2";
constexpr const char* kItems = "obj_opposition_items";
constexpr const char* kSandman1 = "anm_opposition_sandman_1";
constexpr const char* kSandman2 = "anm_opposition_sandman_2";
constexpr const char* kZediza1 = "anm_opposition_zediza_1";
constexpr const char* kZediza2 = "anm_opposition_zediza_2";
constexpr const char* kHandScarf = "anm_opposition_hand_scarf";
constexpr const char* kHandShield = "anm_opposition_hand_shield";
constexpr const char* kHandBall = "anm_opposition_hand_ball";
constexpr const char* kBrickStage2 = "spr_opposition_brick_stage_2";
constexpr const char* kLidStage2 = "spr_opposition_lid_stage_2";
constexpr const char* kLidStage3 = "spr_opposition_lid_stage_3";
constexpr const char* kGlobeToFind = "spr_opposition_globe_2";
constexpr const char* kGlobe = "spr_opposition_globe";
constexpr const char* kGlobeShadow = "spr_opposition_globe_shadow";
constexpr const char* kGlobeShadow2 = "obj_opposition_globe_sh2";

// The order counts: stagesTask adds the tasks in this order and groups them by position, 1 to 3
// and 4 to 6. Each name is also the tail of its picture's name, so "pipe" is found on
// spr_opposition_pipe.
constexpr std::array<const char*, 6> kFirst = {"brick", "pipe", "candlestick",
                                               "boot",  "pan",  "radio"};
// One name serves three lookups: "lid" is the item in the panel, itm_opposition_lid its icon and,
// through itemObject, spr_opposition_lid the picture in the scene.
constexpr std::array<const char*, 7> kSecond = {"bottle", "lid",   "racket",    "scarf",
                                                "glove",  "wheel", "flashlight"};

// Where the whole picture stands: waiting for the opening, in stage 1, and from stage 2 on when
// the scene is entered (the live changes end a little higher, at y 280).
constexpr pf::Vec2 kWaiting = {512, 384};
constexpr pf::Vec2 kFirstStage = {150, 80};
constexpr pf::Vec2 kLaterStages = {512, 321};
constexpr pf::Vec2 kAfterChange = {512, 280};
// Scale of the whole picture up to the change to stage 3, where cover grows it to 1. drawScene
// chooses between the same two values.
constexpr double kCloseScale = 0.9;
// An item's caption shows where it was found; the item itself is moved by this much first.
constexpr pf::Vec2 kItemShift = {168, 20};

std::string sfx(const char* name) {
  return std::string(kSfx) + name;
}

// Comparing a std::string with each const char* compares the characters, not the pointers, so
// names built at run time match too.
bool isOneOf(const std::string& name, const auto& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The scene object a stage 2 item is found by: the scarf is a group, the others pictures.
std::string itemObject(const std::string& name) {
  return (name == "scarf" ? "obj_opposition_" : "spr_opposition_") + name;
}

// The start is given, not read from the object, so a caller has to pass the place where the object
// stands by then.
kit::Step moveTo(std::string object, pf::Vec2 from, pf::Vec2 to, double seconds, int code) {
  return kit::track(std::move(object), "position",
                    {{0, code, {from.x, from.y}}, {seconds, code, {to.x, to.y}}});
}

// Each key pairs a time in seconds with an opacity. {0, 1}, {4, 1}, {5, 0} holds the object fully
// visible for four seconds and takes it to nothing during the fifth.
kit::Step opacityKeys(std::string object, std::vector<std::pair<double, double>> keys, int code) {
  std::vector<pf::Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, code, {v}});
  return kit::track(std::move(object), prop::opacity, std::move(k));
}

// Has to be owned by a shared_ptr: the animated methods call shared_from_this, which throws
// without such an owner. Their callbacks keep the pointer, so the scene stays alive until a
// running chain has let go of them.
class HoOpposition : public hoframe::Scene {
 public:
  explicit HoOpposition(Context& ctx) : Scene(ctx, level1::opposition::config()) {}

 protected:
  // The three operations follow the stages: ItemFound for stage 1, ItemFound2 for stage 2,
  // BallFound for stage 3. Each logs and ignores a find that is already recorded.
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& name) { itemFound(name); });
    op("ItemFound2", [this](const std::string& name) { itemFound2(name); });
    op("BallFound", [this] { ballFound(); });
  }

  void snapshotMore() override {
    // Emptied first, so that a second snapshot replaces the records and does not double them.
    startItems_.clear();
    for (const char* name : kSecond) {
      const std::string icon = "itm_opposition_" + std::string(name);
      if (!scene().exists(icon)) continue;
      // Every icon goes back into the scene's holder, wherever the item panel left it.
      Snapshot s = record(icon);
      s.parent = kItems;
      startItems_.push_back(std::move(s));
    }
  }

  // A single number, the mark that the brick is found: itemFound sets it to 1, and drawScene reads
  // it to keep the brick out of the later view.
  rt::TablePtr initialState() override { return rt::newList({0}); }

  // Clears the opening's marks in the current track's saved state, since onOpen does nothing while
  // the opening counts as done. The icons then return to the places recorded by snapshotMore.
  void rebuildMore() override {
    if (auto track = currentTrack(savedState(ctx_)))
      if (auto opening = track->get(kOpening).table()) {
        opening->set("done", 0);
        opening->set("start", 0);
      }
    for (const auto& s : startItems_) restore(s);
  }

  // Undoes what the animations leave behind: attack and cover switch sequences and fade figures
  // and hands, so frames, sequences and opacities are all set here, not just visibility. Of the
  // two figures in each pair the first is shown and the second hidden, as in stage 1.
  void resetForReplay() override {
    put(kBack,
        {{"x", kWaiting.x}, {"y", kWaiting.y}, {"scale_x", kCloseScale}, {"scale_y", kCloseScale}});
    put(kStage1, {{prop::opacity, 0}, {prop::input, false}});
    put(kZediza2, {{prop::opacity, 0}, {prop::frame, 0}, {prop::sequence, "func_zediza_anm"}});
    put(kZediza1, {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, "func_zediza_anm2"}});
    put(kSandman2, {{prop::opacity, 0}, {prop::frame, 0}, {prop::sequence, "func_sandman_anm"}});
    put(kSandman1, {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, "func_sandman_anm"}});
    put(kLidStage3, {{prop::opacity, 1}});
    put(kBrickStage2, {{prop::opacity, 1}});
    put(kHandBall,
        {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, "func_hand_with_magicball"}});
    put(kHandScarf, {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, "func_scarf_clothe"}});
    put(kHandShield, {{prop::opacity, 1}, {prop::frame, 0}, {prop::sequence, "func_big_cup"}});
  }

  // Builds the list for the current stage and, on the way, records the line layout in the scene's
  // table. Outside stages 1 to 3 the list comes back empty.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int s = currentStage();
    rt::Value linePos;
    if (s == 1) {
      linePos = rt::Value(
          rt::newList({rt::Value(rt::newList({1, 2, 3})), rt::Value(rt::newList({4, 5, 6}))}));
      for (const char* name : kFirst)
        calls::interface::taskPanelTaskAdd(ctx_, list, name, 1, false,
                                           hints("spr_opposition_" + std::string(name)));
    } else if (s == 2) {
      // The hint goes through itemObject because the scarf is found by obj_opposition_scarf, not
      // by a picture of the same pattern.
      for (const char* name : kSecond)
        calls::interface_impl::itemPanelItemAdd(ctx_, list, name, false, itemObject(name));
    } else if (s == 3) {
      calls::interface::taskPanelTaskAdd(ctx_, list, "globe", 1, false, hints(kGlobeToFind));
    }
    // Written at every stage, not just the first: in the others linePos is still unset, which
    // replaces the two groups of three left by stage 1.
    if (auto t = table()) t->set("tasks_line_pos", linePos);
    return list;
  }

  void showPanel(const rt::TablePtr& list) override {
    const int s = currentStage();
    // The configured ambience is kEnv1 alone. attack starts this second sound during live play, so
    // an entry straight into stage 2 has to start it here.
    if (s == 2) calls::cmn::playAudio(ctx_, chan::env, kEnv2, true);
    // No panel and no input until the opening has slid the picture into place.
    if (!opened()) {
      // The callback at the end of onOpen's slide releases this lock and shows the task panel, so
      // returning without a panel here is enough.
      lock(true);
      return;
    }
    if (s == 2)
      calls::interface_impl::itemPanelShow(ctx_, list);
    else
      Scene::showPanel(list);
  }

  // Sets the picture from the saved stage and state alone, with no animation. Whatever attack,
  // cover or ballFound changes for good needs its counterpart here, or the scene would look
  // different after leaving and coming back.
  void drawScene() override {
    const int s = currentStage();
    const auto st = state();
    // Without a saved state the brick counts as not found and stays visible.
    const bool brick = st && st->get(1).num(0) == 1;
    put(kBrickStage2, {{prop::opacity, brick ? 0 : 1}});
    put(kLidStage2, {{prop::opacity, s > 1 ? 0 : 1}});
    // Before the opening the picture waits at (512, 384); stage 1 puts it at (150, 80), both at
    // scale 0.9. Stage 2 gives (512, 321) at 0.9, and stage 3 the same place at scale 1.
    const pf::Vec2 at = !opened() ? kWaiting : s == 1 ? kFirstStage : kLaterStages;
    const double scale = s > 2 ? 1 : kCloseScale;
    put(kBack, {{prop::x, at.x}, {prop::y, at.y}, {prop::scaleX, scale}, {prop::scaleY, scale}});
    const bool first = s == 1 && opened();
    put(kStage1, {{prop::opacity, first ? 1 : 0}, {prop::input, first}});
    put(kSandman1, {{prop::opacity, s == 1 ? 1 : 0}});
    // Stage 2's objects move with the picture from the change to stage 2 on.
    if (s >= 2) attach(kStage2, kBack);
    put(kStage2, {{prop::opacity, s == 2 ? 1 : 0}, {prop::input, s == 2}});
    put(kSandman2, {{prop::opacity, s == 2 ? 1 : 0}});
    put(kZediza2, {{prop::opacity, s > 2 ? 1 : 0}, {prop::input, s > 2}});
    put(kZediza1, {{prop::opacity, s > 2 ? 0 : 1}});
    // The hands that covered Zediza faded out at the change to stage 3.
    if (s > 2)
      for (const char* hand : {kHandScarf, kHandShield}) put(hand, {{prop::opacity, 0}});
    // Past the last stage the globe has been taken, so this repeats what ballFound did live: the
    // second shadow hangs on kZediza2 and the globe to find is gone.
    if (s > 3) {
      attach(kGlobeShadow2, kZediza2);
      put(kGlobeToFind, {{prop::opacity, 0}, {prop::input, false}});
    } else {
      // Input is on in stages 1 and 2 as well; a click that arrives too early is turned away by
      // ballFound's stage check.
      put(kGlobeToFind, {{prop::opacity, 1}, {prop::input, true}});
    }
  }

  void onOpen() override {
    if (opened()) return;
    // Marked before the slide begins, not after it. If the player leaves halfway, the next entry
    // finds the opening done and draws stage 1 in its final place.
    calls::cmn::setEventDone(ctx_, kOpening);
    auto self = std::static_pointer_cast<HoOpposition>(shared_from_this());
    kit::chain(ctx_, {moveTo(kBack, kWaiting, kFirstStage, 1, 3), kit::fade(kStage1, 0, 1, 0.5)},
               [self] {
                 self->lock(false);
                 calls::interface_impl::taskPanelShow(self->ctx_, self->stagesTask());
                 // drawScene ran while the opening was still pending and left kStage1 without
                 // input, and the fade changes opacity only, so input is switched on here.
                 self->put(kStage1, {{prop::input, true}});
               });
  }

  void onPreClose() override { calls::interface_impl::itemPanelHide(ctx_); }

  void onClose() override {
    if (!replay() && calls::cmn::isEventDone(ctx_, names().event))
      calls::cmn::showBbt(ctx_, "alley_after_vid_fellapart");
  }

  // Stage 2 moves from the task panel to the item panel, stage 3 back again.
  void setNewTask() override {
    // The stage has already advanced when this runs: 2 means that stage 1 has just ended, and
    // stagesTask builds the new stage's list from the same number.
    const int s = currentStage();
    if (s == 2)
      calls::interface_impl::changeTaskPanelToItemPanel(ctx_, stagesTask());
    else if (s == 3)
      calls::interface_impl::changeItemPanelToTaskPanel(ctx_, stagesTask());
    else
      Scene::setNewTask();
  }

  // Here n is the stage being entered. Every path has to call done exactly once: attack and cover
  // do so when their chains end, and a stage without an animation does so at once.
  void stageTransition(int n, std::function<void()> done) override {
    if (n == 2) return attack(std::move(done));
    if (n == 3) return cover(std::move(done));
    done();
  }

  void winSequence(std::function<void()> done) override {
    calls::cmn::stopAllMus(ctx_);
    calls::cmn::playAudio(ctx_, chan::snd, sfx("take_sphere"));
    put(kHandBall, {{prop::opacity, 1}});
    kit::chain(ctx_, {kit::play(kHandBall)}, std::move(done));
  }

 private:
  // Asked anew each time and not cached, so the mark set in onOpen and the one cleared in
  // rebuildMore count from the next call.
  bool opened() { return calls::cmn::isEventDone(ctx_, kOpening); }

  // Wraps the name in two lists, the shape used for a task's hints: "a" becomes {{"a"}}.
  static rt::Value hints(const std::string& object) {
    return rt::Value(rt::newList({rt::Value(rt::newList({object}))}));
  }

  // The end of a stage change: the lock is released a second after the new list is out.
  void settle() {
    auto self = std::static_pointer_cast<HoOpposition>(shared_from_this());
    kit::chain(ctx_, {kit::wait(names().timer, 1)}, [self] { self->lock(false); });
  }

  // Stage 1 to 2: the sand figure's attack, the picture drawn nearer, stage 2 fading in.
  void attack(std::function<void()> done) {
    kit::runOps(ctx_, {kit::miniature(kModule, 2)});
    // The sequence is only loaded here, with playing off; the chain starts it once the picture has
    // finished moving.
    put(kSandman1,
        {{prop::frame, 0}, {prop::sequence, "func_rick_attack"}, {prop::playing, false}});
    put(kZediza1, {{prop::opacity, 0}, {prop::frame, 0}, {prop::playing, false}});
    auto self = std::static_pointer_cast<HoOpposition>(shared_from_this());
    kit::chain(
        ctx_,
        {kit::fade(kStage1, 1, 0, 0.5),
         kit::run([](Context& c) { calls::cmn::playAudio(c, chan::snd, sfx("move_middle")); }),
         moveTo(kBack, kFirstStage, kAfterChange, 1, 2), kit::play(kSandman1),
         kit::run([self](Context& c) {
           calls::cmn::playAudio(c, chan::env, kEnv2, true);
           self->attach(kStage2, kBack);
           // Started beside the chain, not as steps of it. Both stay invisible for 3.3 seconds and
           // are fully there at 4, before the chain's last step ends at 5, so stage 2 is complete
           // when done is called.
           for (const char* o : {kStage2, kSandman2})
             start(c, opacityKeys(o, {{0, 0}, {3.3, 0}, {4, 1}}, 2));
           self->put(kSandman1,
                     {{"frame", 0}, {"sequence", "func_sandman_attack1"}, {"playing", true}});
           self->put(kZediza1, {{prop::opacity, 1}, {prop::playing, true}});
         }),
         opacityKeys(kSandman1, {{0, 1}, {4, 1}, {5, 0}}, 2)},
        [self, done = std::move(done)] {
          // The stage advances first; then come the pictures of the new stage, and settle last, so
          // that input returns after everything is in place.
          done();
          // The lid of stage 1's view is one of stage 2's finds now.
          self->put(kLidStage2, {{prop::opacity, 0}});
          // The figure is invisible by now. It goes back to its idle sequence so that the attack
          // is not left loaded in it.
          self->put(
              kSandman1,
              {{prop::frame, 0}, {prop::sequence, "func_sandman_anm"}, {prop::playing, true}});
          self->settle();
        });
  }

  // Stage 2 to 3: the hands cover Zediza, the picture shakes closer, the sand figure's second
  // attack.
  void cover(std::function<void()> done) {
    kit::runOps(ctx_, {kit::miniature(kModule, 3)});
    calls::cmn::playAudio(ctx_, chan::snd, sfx("cover_cloth"));
    auto self = std::static_pointer_cast<HoOpposition>(shared_from_this());
    kit::chain(
        ctx_,
        {kit::play(kHandScarf), kit::play(kHandShield), kit::run([](Context& c) {
           // Ends the second ambience that stage 2 added and leaves the scene's own one playing.
           calls::cmn::stopAllEnvBut(c, kEnv1);
           start(c, kit::track(kBack, prop::scale,
                               {{0, 3, {kCloseScale, kCloseScale}}, {0.8, 3, {1, 1}}}));
           // The shake swings 10 to either side of 280, the y of kAfterChange, and ends there. If
           // that constant changes, these five keys have to change with it.
           start(c, kit::track(kBack, prop::y,
                               {{0, 3, {280}},
                                {0.2, 3, {270}},
                                {0.4, 3, {290}},
                                {0.6, 3, {270}},
                                {0.8, 3, {280}}}));
           start(c, kit::fade(kStage2, 1, 0, 0.8, 2));
           // The scarf fades beside the chain while the shield's equal fade is the chain's next
           // step. Both are gone after one second, and by then the 0.8-second tracks started above
           // have ended as well.
           start(c, opacityKeys(kHandScarf, {{0, 1}, {0.6, 1}, {1, 0}}, 2));
         }),
         opacityKeys(kHandShield, {{0, 1}, {0.6, 1}, {1, 0}}, 2), kit::run([self](Context& c) {
           calls::cmn::playAudio(c, chan::snd, sfx("win"));
           self->put(kZediza1, {{prop::opacity, 0}});
         }),
         kit::play(kSandman2, "func_sandman_attack2")},
        [self, done = std::move(done)] {
          done();
          // Both hands are invisible now, so rewinding them to their first frame does not show.
          self->put(kHandScarf, {{prop::frame, 0}});
          self->put(kHandShield, {{prop::frame, 0}});
          self->put(kZediza2, {{prop::opacity, 1}, {prop::frame, 0}, {prop::input, true}});
          self->put(kSandman2,
                    {{prop::opacity, 0}, {prop::frame, 0}, {prop::sequence, "func_sandman_anm"}});
          self->settle();
        });
  }

  // Whether the find of this task or item is recorded already: a second click counts nothing.
  bool recorded(const char* field, const std::string& value) {
    // Stage 1 and the globe are looked up under "task" by plain name, stage 2 under "item" by icon
    // name: "brick", but "itm_opposition_scarf". With no saved entry or no list of finds, nothing
    // counts as recorded.
    auto e = entry();
    auto found = e ? e->get("found").table() : nullptr;
    if (!found) return false;
    for (const auto& f : found->list())
      if (f.get(field) == rt::Value(value)) return true;
    return false;
  }

  void itemFound(const std::string& name) {
    // This test comes before any change, so a repeated click neither deletes a shadow nor counts a
    // second find.
    if (!isOneOf(name, kFirst) || recorded("task", name)) {
      ctx_.pf.log.write("[warning] ho_opposition.ItemFound: no object '" + name +
                        "' left to find in stage 1; ignored");
      return;
    }
    if (name == "brick") {
      if (auto st = state()) st->set(1, 1);
      // The brick is gone from the view of stage 2 as well, now and not only from the next
      // entry on.
      put(kBrickStage2, {{prop::opacity, 0}});
    }
    kit::runOps(ctx_, {kit::del("spr_opposition_" + name + "_shadow")});
    calls::cmn::hoTaskFind(ctx_, "spr_opposition_" + name, name, 1);
  }

  void itemFound2(const std::string& name) {
    const std::string object = itemObject(name);
    if (!isOneOf(name, kSecond) || recorded("item", "itm_opposition_" + name) ||
        !scene().exists(object)) {
      ctx_.pf.log.write("[warning] ho_opposition.ItemFound2: no item '" + name +
                        "' left to find in stage 2; ignored");
      return;
    }
    // Place and angle are read before the put below moves the object, and the unshifted place goes
    // to hoItemFindAt. An item at (400, 300) is put at (568, 320), while its find is reported at
    // (400, 300).
    const pf::Vec2 p = scene().positionIn(object, "");
    const double a = scene().angleIn(object, "");
    put(object, {{prop::x, p.x + kItemShift.x}, {prop::y, p.y + kItemShift.y}, {prop::angle, a}});
    calls::cmn::hoItemFindAt(ctx_, object, 1, p);
  }

  void ballFound() {
    // Also keeps out clicks from stages 1 and 2, where drawScene leaves the globe's input on.
    if (currentStage() != 3 || recorded("task", "globe")) {
      ctx_.pf.log.write(
          "[warning] ho_opposition.BallFound: the globe is not to be found now; "
          "ignored");
      return;
    }
    // The globe that was clicked is swapped for kGlobe, and it is kGlobe that hoTaskFind receives
    // as the found object.
    put(kGlobe, {{prop::opacity, 1}});
    put(kGlobeToFind, {{prop::opacity, 0}, {prop::input, false}});
    kit::runOps(ctx_, {kit::del(kGlobeShadow), kit::attach(kGlobeShadow2, kZediza2)});
    calls::cmn::hoTaskFind(ctx_, kGlobe, "globe", 1);
  }

  // Filled by snapshotMore and read by rebuildMore. An icon that did not exist at the time of the
  // snapshot has no record here and is not restored.
  std::vector<Snapshot> startItems_;
};

}  // namespace

namespace level1::opposition {

// The task names have to match those in kFirst and kSecond, plus "globe", because the find methods
// work with the same words. A new find needs an entry here and in the array of its stage. Some
// finds list several objects, as the scarf does with its group, animation and picture.
hoframe::Config config() {
  return {
      .stem = kStem,
      .exitRoom = kAlley,
      .stages = 3,
      .ambience = kEnv1,
      .music = common_audio::path("aud_fight_1_mus"),
      .deleteShadows = true,
      .backgroundMusicWhenWon = false,
      .tasks = {{"brick", {"spr_opposition_brick"}, true},
                {"pipe", {"spr_opposition_pipe"}, true},
                {"candlestick",
                 {"spr_opposition_candlestick", "obj_opposition_candlestick_2"},
                 true},
                {"boot", {"spr_opposition_boot"}, true},
                {"pan", {"spr_opposition_pan", "spr_opposition_pan_bl"}, true},
                {"radio", {"spr_opposition_radio"}},
                {"bottle", {"spr_opposition_bottle"}},
                {"lid", {"spr_opposition_lid"}},
                {"racket",
                 {"spr_opposition_racket", "obj_opposition_racket_2", "obj_opposition_racket_3"}},
                {"scarf", {"obj_opposition_scarf", "anm_opposition_scarf", "spr_opposition_scarf"}},
                {"glove", {"spr_opposition_glove"}},
                {"wheel", {"spr_opposition_wheel", "obj_opposition_wheel_2"}},
                {"flashlight", {"spr_opposition_flashlight"}},
                {"globe", {kGlobeToFind, kGlobeShadow, kGlobe}}},
      .winEffects = {kit::mapOpen("rm_parkinglot"), kit::mapOpen("rm_arthursstudy"),
                     kit::miniature(kAlley, 2), kit::invAdd("inv_magicball", "spr_opposition_win"),
                     kit::globalTask(4), kit::del("gho_alley_opposition"),
                     kit::del("obj_alley_hop"), kit::del("anm_alley_attack"),
                     kit::showWithInput("obj_alley_clk_alleyfirst_2"),
                     kit::show("anm_alley_zediza"), kit::show("obj_alley_sand"),
                     kit::activate("gzz_alley_sand"), kit::input("gzz_alley_sand")}};
}

}  // namespace level1::opposition

// The class lives in an unnamed namespace, so other code cannot name it and registers the scene
// through this function.
void registerHoOpposition(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoOpposition>(ctx, assetPath, name);
}

}  // namespace qv
