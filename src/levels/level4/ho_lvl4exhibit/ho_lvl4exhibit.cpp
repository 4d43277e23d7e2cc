/*
 * Runs a two-stage search scene on hoframe::Scene: stage 1 finds the things of kTasks, stage 2 the
 * ice spell behind the door. Clicks come in through three bound operations. A cover click plays
 * the cover's animation, and the end of it raises the cover's event and unmarks the task, so that
 * itemFound no longer refuses the thing behind. Close-backs are written to the frame's state
 * table, from which drawScene restores them, while opening_ lives in memory and spans just the
 * time from click to animation end.
 */
#include "levels/level4/ho_lvl4exhibit/ho_lvl4exhibit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level4::lvl4exhibit {

namespace {

constexpr const char* kStem = "lvl4exhibit";
constexpr const char* kModule = "ho_lvl4exhibit";
constexpr const char* kCave = "rm_cave";
constexpr const char* kEntryGate = "gho_cave_lvl4exhibit";
constexpr const char* kDoor = "anm_lvl4exhibit_door";
constexpr const char* kSpell = "icespell";
// The scene's layouts are 1366 pixels wide over the 1024 of the game field: a picture drawn
// again at its field position is moved by half the difference.
constexpr double kFieldShift = 171;

// The marked tasks in the order their marks are set.
constexpr std::array<const char*, 6> kComplexTasks = {"ring",    "scepter", "candle",
                                                      "emerald", "cannon",  "star"};

// The things' further objects beside their picture; the statuette lies without a shadow.
struct Extra {
  const char* task;
  std::vector<const char*> objects;
};
// Joined to the tasks by name in config(). A thing that is not listed here has its picture as its
// one object.
const Extra kExtras[] = {
    {"ring", {"obj_lvl4exhibit_ring_2"}},
    {"scepter", {"obj_lvl4exhibit_scepter_2", "obj_lvl4exhibit_scepter_3"}},
    {"cannon", {"obj_lvl4exhibit_cannon_2"}},
    {"rope", {"obj_lvl4exhibit_rope_2"}},
};
constexpr const char* kNoShadow = "statuette";

std::string num(int n) {
  return std::to_string(n);
}
std::string picture(const std::string& task) {
  return "spr_lvl4exhibit_" + task;
}
std::string openingSound(int number) {
  return level4::sfx("aud_ho_lvl4exhibits_" + num(number));
}
// k is a close-back index, not a cover number. The wall is cover 2 but close-back 1, so it opens
// with aud_ho_lvl4exhibits_2 and falls back with aud_ho_lvl4exhibits_1_back.
std::string closeBackSound(int k) {
  return level4::sfx("aud_ho_lvl4exhibits_" + num(k) + "_back");
}
// Null means the thing lies open from the start. Otherwise the pointer goes into the constant
// kCovers, so callers may keep it.
const Cover* coverOf(const std::string& task) {
  for (const auto& c : kCovers)
    if (task == c.uncovers) return &c;
  return nullptr;
}
// Pairs each event with the two objects its opening changes. The snapshot and its undo both take
// this list in kCovers order, so their entries line up.
std::vector<hoframe::OwnEvent> coverEvents() {
  std::vector<hoframe::OwnEvent> out;
  for (const auto& c : kCovers) out.push_back({coverEvent(c), {coverAnimation(c), coverArea(c)}});
  return out;
}
bool ofStage1(const std::string& task) {
  return std::find(kTasks.begin(), kTasks.end(), task) != kTasks.end();
}

class HoLvl4exhibit : public hoframe::Scene {
 public:
  explicit HoLvl4exhibit(Context& ctx)
      : Scene(ctx, level4::lvl4exhibit::config()),
        covers_(std::make_shared<kit::Room>(ctx,
                                            kit::sharedView<level4::lvl4exhibit::declaration>())) {}

 protected:
  void installScene(const rt::Binder& op) override {
    // The click operations refuse bad input themselves: clickCover gets its number as a double and
    // checks it before using it as an index.
    op("ItemFound", [this](const std::string& task) { itemFound(task); });
    op("SpellFound", [this] { spellFound(); });
    op("clk_anim", [this](double n) { clickCover(n); });
  }

  void initScene() override {
    nameHintProgress(coverEvents());
    // A flag left set by an opening that never ended would make clickCover refuse that cover, so
    // the flags start clear here and again at a replay.
    opening_.fill(false);
    covers_->declare();
  }

  void snapshotMore() override { coverSnapshot_ = recordEvents(coverEvents()); }

  // One number for each close-back index, 1 to 5: 0 until the cover falls back, 1 from then on.
  rt::TablePtr initialState() override { return kit::zeros(kCloseBacks); }

  // The covers an earlier replay opened are closed again, as the layout had them.
  void rebuildMore() override { undoReplayed(coverEvents(), coverSnapshot_); }

  void resetForReplay() override { opening_.fill(false); }

  void onFirstVisit() override { markTasks({kComplexTasks.begin(), kComplexTasks.end()}); }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    switch (currentStage()) {
      case 1:
        for (const char* task : kTasks)
          addTask(list, task, picture(task), coverOf(task) != nullptr);
        break;
      case 2:
        // drawScene switches the door's input off in stage 1, so it has to come back on with the
        // spell's task.
        put(kDoor, {{prop::input, true}});
        addTask(list, kSpell, picture(kSpell));
        break;
      default:
        break;
    }
    return list;
  }

  void drawScene() override {
    // A cover that has closed back is set straight to its closed look instead of playing the fall
    // again. For the roof, index 2, the sequence is func_ho_anm_33.
    for (const auto& c : kCovers)
      if (c.closeBack > 0 && closedBack(c.closeBack))
        put(coverAnimation(c),
            {{prop::sequence, closeBackSequence(c.closeBack)}, {prop::frame, 400}});
    // Stage 1 resets both frame and input, because a replay comes back to it after the door has
    // been opened.
    if (currentStage() != 1)
      put(kDoor, {{prop::frame, 400}});
    else
      put(kDoor, {{prop::frame, 0}, {prop::input, false}});
  }

  // The door holds the lock the stage's start took until the panel takes it over.
  void stageTransition(int, std::function<void()> done) override {
    level4::playSfx(ctx_, "aud_ho_lvl4exhibit_door");
    kit::chain(ctx_, {kit::play(kDoor)}, std::move(done));
  }

 private:
  // Without a state table no cover counts as closed back.
  bool closedBack(int k) const {
    auto s = state();
    return s && s->get(k).num(0) == 1;
  }

  // A thing without a cover is never held back here. One with a cover waits until coverOpened has
  // unmarked its task.
  bool stillMarked(const std::string& task) const { return coverOf(task) && !markLifted(task); }

  // All refusals are settled before anything changes, and the first that applies is the one
  // reported. The ring's cover has index 0 and so stays open after the find; the other five fall
  // back.
  void itemFound(const std::string& task) {
    const char* why = !ofStage1(task)                  ? "is no task of the first stage"
                      : currentStage() != 1            ? "comes after the first stage"
                      : foundAlready(task)             ? "is found already"
                      : stillMarked(task)              ? "is still behind its cover"
                      : !scene().exists(picture(task)) ? "has no picture in the scene"
                                                       : nullptr;
    if (why) return refuse("ItemFound", "'" + task + "'", why);
    findCaptioned(picture(task), task, true, kFieldShift);
    if (const Cover* c = coverOf(task); c && c->closeBack > 0) closeBack(*c);
  }

  void spellFound() {
    const char* why = currentStage() != 2                ? "is no task of this stage"
                      : foundAlready(kSpell)             ? "is found already"
                      : !scene().exists(picture(kSpell)) ? "has no picture in the scene"
                                                         : nullptr;
    if (why) return refuse("SpellFound", "the ice spell", why);
    findCaptioned(picture(kSpell), kSpell, true, kFieldShift);
  }

  // The cover falls back over the place of the thing just found, with input left as it is: the
  // lock belongs to whatever else is under way (another cover's opening, the door).
  void closeBack(const Cover& c) {
    const int k = c.closeBack;
    // Recorded before the fall starts, so a player who leaves in the middle of it finds the cover
    // closed on return.
    if (auto s = state()) s->set(k, 1);
    calls::cmn::playAudio(ctx_, chan::snd, closeBackSound(k));
    kit::start(ctx_, kit::play(coverAnimation(c), closeBackSequence(k)));
  }

  void clickCover(double n) {
    // Covers count from 1: 2 is the wall at index 1, while 0, 7 and 2.5 are refused. NaN is
    // refused too, since it differs from its own floor.
    if (n < 1 || n > static_cast<double>(kCovers.size()) || n != std::floor(n))
      return refuse("clk_anim", "cover " + rt::formatNumber(n), "does not exist");
    const int number = static_cast<int>(n);
    const auto i = static_cast<std::size_t>(number - 1);
    const Cover& c = kCovers[i];
    // A second opening would raise the cover's event and unmark its task twice.
    if (opening_[i] || kit::done(ctx_, coverEvent(c)))
      return refuse("clk_anim", std::string("the ") + c.name, "is open already");
    // Set before the animation starts, as the event is not done until the animation ends and a
    // second click could come in between.
    opening_[i] = true;
    lock(true);
    calls::cmn::playAudio(ctx_, chan::snd, openingSound(number));
    auto self = this->self<HoLvl4exhibit>();
    // Also called directly when the animation is absent or does not start. Otherwise the lock
    // taken above would stay and the cover would never count as open.
    auto end = [self, i] { self->coverOpened(i); };
    auto& s = scene();
    const std::string anim = coverAnimation(c);
    // Played on from the frame and with the sequence the cover shows.
    if (!s.exists(anim) ||
        !ctx_.pf.anim.playSequence(anim, s.getProp(anim, prop::sequence).toString(),
                                   rt::trigger("ho_lvl4exhibit.clk_anim.end", end)))
      end();
  }

  void coverOpened(std::size_t i) {
    opening_[i] = false;
    const Cover& c = kCovers[i];
    lock(false);
    // From here the done event refuses further clicks in place of opening_. It is set before the
    // handler runs, so the handler already sees the cover as open.
    calls::cmn::setEventDone(ctx_, coverEvent(c));
    calls::cmn::callEventHandler(ctx_, coverEvent(c));
    calls::cmn::unmarkTask(ctx_, kStem, c.uncovers);
  }

  std::shared_ptr<kit::Room> covers_;
  std::vector<Snapshot> coverSnapshot_;
  // Indexed by cover number minus one and not saved.
  std::array<bool, kCovers.size()> opening_{};
};

}  // namespace

std::string coverEvent(const Cover& c) {
  return std::string("clk_holvl4") + c.name;
}
std::string coverArea(const Cover& c) {
  return std::string("obj_lvl4exhibit_clk_") + c.name;
}
std::string coverAnimation(const Cover& c) {
  return std::string("anm_lvl4exhibit_") + c.name;
}
// The number k + 1 is written twice, so k = 5 gives func_ho_anm_66.
std::string closeBackSequence(int k) {
  return "func_ho_anm_" + num(k + 1) + num(k + 1);
}

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  std::vector<std::string> all(kTasks.begin(), kTasks.end());
  all.push_back(kSpell);
  for (const auto& task : all) {
    // The picture comes first, then the extras: the scepter ends up with three objects, the candle
    // with one.
    std::vector<std::string> objects = {picture(task)};
    for (const auto& e : kExtras)
      if (task == e.task) objects.insert(objects.end(), e.objects.begin(), e.objects.end());
    tasks.push_back({task, objects, task != kNoShadow});
  }
  return {.stem = kStem,
          .exitRoom = kCave,
          .stages = 2,
          .ambience = level4::env("aud_ho_lvl4exhibit_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .ownWin = false,
          .tasks = tasks,
          .winEffects = {kit::invAdd("inv_icespell", "spr_lvl4exhibit_win"), kit::del(kEntryGate)}};
}

// The events belong to the cave's room, while their hint records and parts name the exhibit module
// as the place. Each part deletes the click area, hands input to the picture behind it and leaves
// the animation at its end.
kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kCave};
  for (const auto& c : kCovers) {
    kit::EventDecl e{.name = coverEvent(c), .family = kit::Family::Plain};
    e.record = kit::HintRecord{
        .type = "click", .usePlace = coverArea(c), .zz = kModule, .zzGate = kEntryGate};
    e.parts.push_back({.kind = kit::PartKind::Only,
                       .place = kModule,
                       .ops = {kit::del(coverArea(c)), kit::input(picture(c.uncovers)),
                               kit::input(coverAnimation(c)), kit::frameEnd(coverAnimation(c))}});
    d.events.push_back(std::move(e));
  }
  return d;
}

}  // namespace level4::lvl4exhibit

void registerHoLvl4exhibit(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::lvl4exhibit::HoLvl4exhibit>(ctx, assetPath, name);
}

}  // namespace qv
