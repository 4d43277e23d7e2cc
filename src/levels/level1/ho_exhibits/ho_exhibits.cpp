/*
 * Runs a three-stage scene on the shared frame: twelve finds, a six-piece picture, then one
 * tablet. The layout's operations come in through `installScene`, are checked against the stage
 * and the saved progress, and end in a find or in a chain of animation steps. A step that must not
 * be disturbed takes the lock first, and the end of its chain, or `checkWin`, releases it. The
 * rows of `kUses` feed both the scene and `declaration()`, so the names built from them have to
 * agree on both sides. `config()` gives the frame its stages, tasks and win effects.
 */
#include "levels/level1/ho_exhibits/ho_exhibits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/script_module.h"

namespace qv {

namespace level1::exhibits {

namespace {

using kit::fade;
using kit::start;

constexpr const char* kStem = "exhibits";
constexpr const char* kModule = "ho_exhibits";
constexpr const char* kShowroom = "rm_showroom";
constexpr const char* kEntryGate = "gho_showroom_exhibits";
// A prefix, not a file: `useItem` appends the use's number, so use 3 ends in "aud_ho_exhibits_3",
// and the other steps append "7", "hands1" or "mmg_1" to "mmg_4".
const std::string kSfx = level1::sfx("aud_ho_exhibits_");
constexpr const char* kTakeSound = "aud_game_take_inventory";
constexpr const char* kOpening = "opn_exhibits";

constexpr const char* kStage1 = "obj_exhibits_stage_1";
constexpr const char* kStage2 = "obj_exhibits_stage_2";
// The parent of a loose object while it is carried. `startDragItem` also reads it as the sign that
// a drag has already begun.
constexpr const char* kLooseFly = "obj_exhibits_st1_fly";
constexpr const char* kPieceFly = "obj_exhibits_puzzle_fly";
constexpr const char* kPuzzleHint = "obj_exhibits_puzzle_hint";
constexpr const char* kSecretDoor = "anm_exhibits_secretdoor";
constexpr const char* kPuzzleAnim = "anm_exhibits_puzzle";
constexpr const char* kHands = "anm_exhibits_hands";
constexpr const char* kTablet = "spr_exhibits_ancienttablet";
// Where the hint object goes once the picture is whole; the task flies to the panel from there.
constexpr pf::Vec2 kPuzzleDone{473, 316};
// An exhibit reported with `needpos` 1 is drawn again this far to the right of where it lay.
constexpr double kNeedposShift = 171;
constexpr double kShadowFade = 0.15;
constexpr double kPieceFlight = 0.2;
constexpr double kStageFade = 0.5;
constexpr double kHandsPause = 3;

// Each name is a task id, the tail of its picture's name and the argument `ItemFound` must match.
// Six of them also stand in the `frees` column of `kUses`.
constexpr std::array<const char*, 12> kStage1Tasks = {"glasses", "scroll",      "bracers", "spear",
                                                      "doll",    "ritualknife", "beaker",  "glove",
                                                      "horn",    "turtle",      "flute",   "fish"};

// An in-scene use: its number is the layout's argument of `use_item`.
struct Use {
  // Tail of three names: "hat" gives the picture "spr_exhibits_hat", the event "use_holvl1hat" and
  // the area "obj_exhibits_use_hat".
  const char* object;
  // Played on from the frame it shows once the object is dropped on its area.
  const char* animation;
  // The stage-1 task that stays refused until this use has run.
  const char* frees;
};
// The order matters: `useItem` takes row n - 1 for the layout's n, so 3 is the spray that frees
// the turtle, and the same number picks the sound. Moving a row changes both.
constexpr std::array<Use, 6> kUses = {{
    {"weight", "anm_exhibits_scales", "glasses"},
    {"hat", "anm_exhibits_skeleton", "spear"},
    {"spray", "anm_exhibits_paint", "turtle"},
    {"diamond", "anm_exhibits_glass", "beaker"},
    {"boxamulet", "anm_exhibits_box", "horn"},
    {"knife", "anm_exhibits_net", "fish"},
}};

std::string num(int n) {
  return std::to_string(n);
}
std::string useEvent(const Use& u) {
  return std::string("use_holvl1") + u.object;
}
std::string loosePicture(const std::string& object) {
  return "spr_exhibits_" + object;
}
std::string useArea(const Use& u) {
  return std::string("obj_exhibits_use_") + u.object;
}
bool hasShadow(const Use& u) {
  // The weight lies in the scene without one.
  return std::string(u.object) != "weight";
}
std::string looseShadow(const std::string& object) {
  return "spr_exhibits_" + object + "_sh";
}
// Same prefix as `loosePicture`, so a task and a loose object must not share a name: "knife" and
// "ritualknife" stay apart.
std::string taskPicture(const std::string& task) {
  return "spr_exhibits_" + task;
}
std::string piecePicture(int i) {
  return "spr_exhibits_puzzle_part" + num(i);
}
std::string pieceSlot(int i) {
  return "obj_exhibits_puzzle_part" + num(i);
}
// Fixed by the table: true for "glasses", which the weight frees, false for "scroll". Whether the
// mark still stands is asked in `stillMarked`.
bool marked(const std::string& task) {
  return std::any_of(kUses.begin(), kUses.end(), [&](const Use& u) { return task == u.frees; });
}
// The result points into the constant table, so it stays valid; an unknown name gives nullptr.
const Use* useOf(const std::string& object) {
  for (const auto& u : kUses)
    if (object == u.object) return &u;
  return nullptr;
}

// The objects of a use in the order the replay restores them.
std::vector<std::string> useObjects(const Use& u) {
  // For the hat this gives its animation "anm_exhibits_skeleton", the use area, the picture and
  // the picture's shadow.
  std::vector<std::string> out = {u.animation, useArea(u), loosePicture(u.object)};
  if (std::string(u.object) == "knife") out.push_back("obj_exhibits_knife_2");
  if (hasShadow(u)) out.push_back(looseShadow(u.object));
  return out;
}

// One list serves the hint progress, the recording and the undoing of a replay, so what is
// recorded and what is put back are the same objects.
std::vector<hoframe::OwnEvent> useEvents() {
  std::vector<hoframe::OwnEvent> out;
  for (const auto& u : kUses) out.push_back({useEvent(u), useObjects(u)});
  return out;
}

// The object's sequence played on from the frame it shows (`kit::play` starts at frame 0).
kit::Step playOn(std::string object, std::string sequence = "") {
  // The chain has to go on in any case, since its end releases the scene's lock: a missing object,
  // or a sequence that does not start, calls `next` at once. An empty sequence name means the one
  // the object already carries.
  return [object, sequence](Context& ctx, std::function<void()> next) {
    auto& scene = ctx.pf.scene;
    if (!scene.exists(object)) return next();
    const std::string seq =
        sequence.empty() ? scene.getProp(object, prop::sequence).toString() : sequence;
    if (!ctx.pf.anim.playSequence(object, seq, rt::trigger("ho_exhibits.play.end", next))) next();
  };
}

// Placed pieces are kept in the saved `state()` and finished uses as saved events; the members
// hold just what a drag, a replay or the closing needs. Callbacks take a shared pointer to the
// scene, so it lives until their animation has ended.
class HoExhibits : public hoframe::Scene {
 public:
  explicit HoExhibits(Context& ctx)
      : Scene(ctx, level1::exhibits::config()),
        actions_(
            std::make_shared<kit::Room>(ctx, kit::sharedView<level1::exhibits::declaration>())) {}

 protected:
  // Numbers arrive from the layout as doubles. `piece` turns anything unusable into 0, so
  // `startDrag` and `dropPic` run with 1 to 6 and may index `kPiece` without a further test.
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const rt::Value& task, const rt::Value& needpos) {
      itemFound(task.toString(), needpos.num(0) == 1);
    });
    op("ClickItem", [this](const std::string& object) { clickItem(object); });
    op("StartDragItem", [this](const std::string& object) { startDragItem(object); });
    op("use_item", [this](double n) { useItem(n); });
    op("StartDrag", [this](double n) {
      if (auto i = piece(n, "StartDrag")) startDrag(i);
    });
    op("DropPic", [this](double n) {
      if (auto i = piece(n, "DropPic")) dropPic(i);
    });
  }

  // Clears a pair an earlier visit may have left in the hint; `checkWin` sets it again in stage 2.
  void initScene() override {
    curProgress_ = "std";
    setPairHint("");
    nameHintProgress(useEvents());
    actions_->declare();
  }

  // The recording that `rebuildMore` later hands to `undoReplayed`; both sides must go by
  // `useEvents()`.
  void snapshotMore() override { actions_snapshot_ = recordEvents(useEvents()); }

  // One 0 for each picture piece. `dropPic` turns entry i into 1 and `placed` reads it; finds and
  // uses are not kept in this table.
  rt::TablePtr initialState() override { return kit::zeros(kPieces); }

  // The uses an earlier replay made are undone, their objects back as the layout had them.
  void rebuildMore() override { undoReplayed(useEvents(), actions_snapshot_); }

  // Any value but "std" keeps `onClose` from showing the global task after a replay.
  void resetForReplay() override {
    curProgress_ = "secret";
    setPairHint("");
  }

  // The opening event is saved as done before its handler runs, and a replay skips it. The marks
  // are set in both cases, because `itemFound` relies on them to refuse an exhibit that has not
  // been freed.
  void onFirstVisit() override {
    if (!replay() && !calls::cmn::isEventDone(ctx_, kOpening)) {
      calls::cmn::setEventDone(ctx_, kOpening);
      calls::cmn::callEventHandler(ctx_, kOpening);
    }
    markTasks({kComplexTasks.begin(), kComplexTasks.end()});
  }

  // Stage 2 leaves the pair hint alone, as `checkWin` owns it there. Its single task is shown by
  // the hint object, and a stage outside 1 to 3 gives an empty list.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    switch (currentStage()) {
      case 1:
        setPairHint("");
        for (const char* task : kStage1Tasks) addTask(list, task, taskPicture(task), marked(task));
        break;
      case 2:
        addTask(list, "puzzle", kPuzzleHint);
        break;
      case 3:
        setPairHint("");
        addTask(list, "ancienttablet", kTablet);
        break;
      default:
        break;
    }
    return list;
  }

  // Rebuilds the picture from the stage number and the saved pieces, so it must agree with what
  // `stageTransition` leaves behind: the door open from stage 2 on, the picture's animation at its
  // end and the tablet clickable from stage 3 on. A replay starts with the door and the picture at
  // frame 0.
  void drawScene() override {
    const int s = currentStage();
    if (replay()) {
      put(kStage1, {{prop::opacity, 1}, {prop::input, true}});
      put(kStage2, {{prop::opacity, 0}, {prop::input, false}});
      put(kPuzzleAnim, {{prop::input, false}, {prop::frame, 0}});
      put(kSecretDoor, {{prop::frame, 0}});
    } else {
      put(kStage1, {{prop::input, s == 1}});
      put(kStage2, {{prop::opacity, s == 1 ? 0 : 1}, {prop::input, s >= 2}});
      if (s >= 3) {
        // Past the end of any sequence: its last frame.
        put(kPuzzleAnim, {{prop::frame, 400}, {prop::input, true}});
        put(kTablet, {{prop::input, true}});
        put(kSecretDoor, {{prop::frame, 400}});
      } else if (s == 2) {
        put(kSecretDoor, {{prop::frame, 400}});
      }
    }
    // Saved pieces go into their slots before `checkWin` looks for the first missing one. If all
    // six are saved and the stage is still 2, that call reports the puzzle as found.
    for (int i = 1; i <= kPieces; ++i)
      if (placed(i)) seat(i);
    checkWin();
  }

  // Shown after a first play that has been won; leaving early fails the event test.
  void onClose() override {
    if (curProgress_ == "std" && calls::cmn::isEventDone(ctx_, names().event))
      calls::interface_impl::showGlobalTask(ctx_);
  }

  // `n` is the stage being entered: 2 opens the secret door, otherwise the finished picture plays
  // its animation. `done` must be called in both branches, after the animation.
  void stageTransition(int n, std::function<void()> done) override {
    auto self = std::static_pointer_cast<HoExhibits>(shared_from_this());
    if (n == 2) {
      calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "7");
      // Switched off before the door opens, so the old stage takes no clicks while the new one
      // fades in.
      put(kStage1, {{prop::input, false}});
      kit::chain(ctx_,
                 {kit::play(kSecretDoor, "func_open_secretdoor"), fade(kStage2, 0, 1, kStageFade)},
                 [self, done = std::move(done)] {
                   self->checkWin();
                   self->put(kStage2, {{prop::input, true}});
                   done();
                 });
      return;
    }
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "mmg_4");
    kit::chain(ctx_, {kit::play(kPuzzleAnim)}, [self, done = std::move(done)] {
      self->put(kPuzzleAnim, {{prop::input, true}});
      self->put(kTablet, {{prop::input, true}});
      done();
      // The tablet lies in the picture's group, which stays open for its take.
      self->put(kStage2, {{prop::input, true}});
    });
  }

  // The hands first finish the sequence they are in. Then the text appears and "func_anm_hands" is
  // started without being waited for; the chain counts three seconds and goes on to
  // "func_hands02". `done` comes last, so the frame continues only after the whole show.
  void winSequence(std::function<void()> done) override {
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "hands1");
    kit::chain(
        ctx_,
        {playOn(kHands), kit::run([](Context& c) {
           calls::cmn::showBbt(c, "exhibits_after_win");
           start(c, kit::play(kHands, "func_anm_hands"));
         }),
         kit::wait(names().timer, kHandsPause), kit::play(kHands, "func_hands02")},
        [self = std::static_pointer_cast<HoExhibits>(shared_from_this()), done = std::move(done)] {
          calls::common_impl::pauseAchiev(self->ctx_, false);
          done();
        });
  }

 private:
  // Must name the same six tasks as the `frees` column of `kUses`: the marks are set from this
  // list, while `marked` goes by the table.
  static constexpr std::array<const char*, 6> kComplexTasks = {"glasses", "spear", "turtle",
                                                               "beaker",  "horn",  "fish"};

  // The pair the hint shows at once; "" for none (nil: an empty list would hide the task hint).
  void setPairHint(const std::string& pieceName) {
    // The value is a list of pairs, here with a single one, such as spr_exhibits_puzzle_part2 with
    // obj_exhibits_puzzle_hint. The second member is the object `checkWin` moves onto that piece's
    // mark.
    auto game = ctx_.rt.global("game").table();
    if (!game) return;
    auto t = rt::ensureTable(game, kStem);
    if (pieceName.empty())
      t->set("double_hint", rt::Value());
    else
      t->set("double_hint",
             rt::newList({rt::Value(rt::newList({pieceName, std::string(kPuzzleHint)}))}));
  }

  // Pieces count from 1, like the saved list. Without a state table a piece counts as not placed.
  bool placed(int i) {
    auto s = state();
    return s && s->get(i).num(0) == 1;
  }
  // A placed piece sits in its slot, straight, and is not picked up again.
  void seat(int i) {
    // The parent changes first: the zeros below are then relative to the slot, and the piece lands
    // on it wherever the slot lies.
    attach(piecePicture(i), pieceSlot(i));
    put(piecePicture(i), {{prop::x, 0},
                          {prop::y, 0},
                          {prop::angle, 0},
                          {"offset_x", 0},
                          {"offset_y", 0},
                          {prop::input, false}});
  }

  // Gives the piece's index, or 0 for none, which is free because pieces count from 1. 2.5 and 7
  // fail the first test; a piece already in its slot is refused too, so a late drag cannot pull it
  // out again.
  int piece(double n, const char* op) {
    if (n >= 1 && n <= kPieces && n == std::floor(n)) {
      const int i = static_cast<int>(n);
      if (!placed(i)) return i;
      ctx_.pf.log.write("[warning] ho_exhibits." + std::string(op) + ": piece " + num(i) +
                        " lies in its slot already; ignored");
      return 0;
    }
    ctx_.pf.log.write("[warning] ho_exhibits." + std::string(op) + ": no piece " +
                      rt::formatNumber(n) + "; ignored");
    return 0;
  }

  bool stillMarked(const std::string& task) { return marked(task) && !markLifted(task); }

  // The first reason that applies is logged and nothing changes. The stage is tested first, so a
  // tablet reported in stage 1 is refused as no task of the stage, whatever else holds.
  void itemFound(const std::string& task, bool needpos) {
    const int s = currentStage();
    // Stage 2 accepts no find from the layout: both arms are false there, and the puzzle is
    // reported by `checkWin` instead.
    const bool ofStage =
        s == 1 ? std::find(kStage1Tasks.begin(), kStage1Tasks.end(), task) != kStage1Tasks.end()
               : s == 3 && task == "ancienttablet";
    const std::string picture = taskPicture(task);
    const char* why = !ofStage                   ? "is no task of this stage"
                      : foundAlready(task)       ? "is found already"
                      : stillMarked(task)        ? "is still marked"
                      : !scene().exists(picture) ? "has no picture in the scene"
                                                 : nullptr;
    if (why) return refuse("ItemFound", "'" + task + "'", why);
    findCaptioned(picture, task, needpos, kNeedposShift);
  }

  // ---- the loose objects of stage 1 ----

  const Use* looseObject(const std::string& object, const char* op) {
    // nullptr tells the caller to do nothing. An unknown name is logged; a known object whose
    // picture is gone is passed over in silence, as a use deletes the picture.
    const Use* u = useOf(object);
    if (!u)
      ctx_.pf.log.write("[warning] ho_exhibits." + std::string(op) + ": no loose object '" +
                        object + "'; ignored");
    else if (!scene().exists(loosePicture(object)))
      u = nullptr;  // used already: nothing left to drag
    return u;
  }

  void clickItem(const std::string& object) {
    if (!looseObject(object, "ClickItem")) return;
    const std::string picture = loosePicture(object);
    // Read before the drag moves the picture and before `startDragItem` changes its parent, since
    // `useItem` puts it back with these very numbers after a wrong drop.
    if (const auto* p = scene().get(picture)) grabbedAt_ = {p->x, p->y};
    ctx_.pf.pointer.startDrag(picture);
    setCursor(ctx_, ctx_.rt.global("CURSOR_DEFAULT"));
  }

  void startDragItem(const std::string& object) {
    const Use* u = looseObject(object, "StartDragItem");
    // The platform reports the drag at every move; only its start counts.
    if (!u || scene().parent(loosePicture(object)) == kLooseFly) return;
    common_audio::playSfx(ctx_, kTakeSound);
    // This new parent is what makes the later reports of the same drag return above; without it
    // the sound and the shadow's fade would start again at each move.
    attach(loosePicture(object), kLooseFly);
    if (hasShadow(*u)) start(ctx_, fade(looseShadow(object), 1, 0, kShadowFade));
  }

  // The drop of loose object n. Off its area it goes back to where it was picked up; on it, the
  // use runs in three steps: the begin part, the animation under the lock, then the saving and the
  // end part.
  void useItem(double n) {
    if (n < 1 || n > static_cast<double>(kUses.size()) || n != std::floor(n)) {
      ctx_.pf.log.write("[warning] ho_exhibits.use_item: no loose object " + rt::formatNumber(n) +
                        "; ignored");
      return;
    }
    const int number = static_cast<int>(n);
    const Use& u = kUses[static_cast<std::size_t>(number - 1)];
    const std::string picture = loosePicture(u.object);
    if (!scene().exists(picture)) return;
    // The drag ends first, so the picture stays where the code below puts it and no longer follows
    // the pointer.
    if (ctx_.pf.pointer.dragged() == picture) ctx_.pf.pointer.stopDrag();
    if (!calls::cmn::applyObj(ctx_, picture, useArea(u))) {
      calls::cmn::wrongApply(ctx_);
      attach(picture, kStage1);
      // Back where it was picked up, over the shadow that fades in again there.
      put(picture, {{prop::x, grabbedAt_.x}, {prop::y, grabbedAt_.y}});
      if (hasShadow(u)) start(ctx_, fade(looseShadow(u.object), 0, 1, kShadowFade));
      return;
    }
    const std::string event = useEvent(u);
    // The begin part deletes the area, the shadow and the loose picture. Once they are gone, a
    // repeated `use_item` for this object ends at the test for the picture above.
    calls::cmn::callEventHandler(ctx_, event + "_beg");
    lock(true);
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + num(number));
    // Nothing of the use is saved before its animation has ended.
    auto self = std::static_pointer_cast<HoExhibits>(shared_from_this());
    kit::chain(ctx_, {playOn(u.animation)}, [self, event, task = std::string(u.frees)] {
      Context& c = self->ctx_;
      self->lock(false);
      // The end part gives the freed exhibit its input, and lifting the mark lets `itemFound`
      // accept it; both are needed before it can be found.
      calls::cmn::setEventDone(c, event);
      calls::cmn::callEventHandler(c, event + "_end");
      calls::cmn::unmarkTask(c, kStem, task);
    });
  }

  // ---- the picture of stage 2 ----

  void startDrag(int i) {
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "mmg_1");
    // A hit later moves the piece on to its slot, a miss back to the stage-2 group.
    attach(piecePicture(i), kPieceFly);
  }

  // What counts is where the pointer is at the drop, not the piece's own position. Both branches
  // fly the piece from that point under the lock.
  void dropPic(int i) {
    const std::string picture = piecePicture(i);
    if (ctx_.pf.pointer.dragged() == picture) ctx_.pf.pointer.stopDrag();
    const pf::Vec2 at = ctx_.pf.pointer.position();
    lock(true);
    const level1::exhibits::Piece& p = kPiece[i - 1];
    const double dx = at.x - p.targetX, dy = at.y - p.targetY;
    auto self = std::static_pointer_cast<HoExhibits>(shared_from_this());
    // Squares are compared, so no root is needed. Piece 2 belongs at 472, 316: a drop at 496, 348
    // is off by 24 and 32, 576 + 1024 = 1600, which equals 40 squared and still counts.
    if (dx * dx + dy * dy <= level1::exhibits::kHitRadius * level1::exhibits::kHitRadius) {
      // Saved before the flight, so a scene left meanwhile finds the piece in its slot on the next
      // entry.
      if (auto s = state()) s->set(i, 1);
      // The turn to 0 runs beside the flight for the same time and is not waited for. A miss
      // leaves the angle as it was.
      start(ctx_,
            kit::track(picture, prop::angle, {{0, 0, {p.startAngle}}, {kPieceFlight, 0, {0}}}));
      kit::chain(ctx_,
                 {kit::track(picture, "position",
                             {{0, 0, {at.x, at.y}}, {kPieceFlight, 0, {p.targetX, p.targetY}}})},
                 [self, i] {
                   self->seat(i);
                   self->checkWin();
                   calls::cmn::playAudio(self->ctx_, chan::snd, std::string(kSfx) + "mmg_3");
                 });
      return;
    }
    // The way home takes longer from further off: 100 pixels take 0.2 seconds, and from 250 pixels
    // on the cap of 0.5 holds.
    const double distance = std::hypot(at.x - p.startX, at.y - p.startY);
    const double time =
        std::min(level1::exhibits::kFlightPerPixel * distance, level1::exhibits::kFlightCap);
    kit::chain(
        ctx_,
        {kit::track(picture, "position", {{0, 0, {at.x, at.y}}, {time, 0, {p.startX, p.startY}}})},
        [self, picture] {
          calls::cmn::playAudio(self->ctx_, chan::snd, std::string(kSfx) + "mmg_2");
          self->attach(picture, kStage2);
          self->lock(false);
        });
  }

  // The picture's state after a drop, an entry or the door's opening: the next missing piece is
  // what the hint shows, the whole picture is the stage's one task.
  void checkWin() {
    // Outside stage 2 there is no picture to judge, and the call just gives the input back.
    if (currentStage() != 2) {
      // The win entered complete has just taken the lock; its own end releases it.
      if (!winInProgress()) lock(false);
      return;
    }
    // The lowest missing number is the one hinted at: with pieces 1 and 2 placed, the hint pairs
    // piece 3 with the hint object, moved to 402, 490.
    for (int i = 1; i <= kPieces; ++i) {
      if (placed(i)) continue;
      setPairHint(piecePicture(i));
      put(kPuzzleHint, {{prop::input, true},
                        {prop::x, kPiece[i - 1].targetX},
                        {prop::y, kPiece[i - 1].targetY}});
      lock(false);
      return;
    }
    // With the picture whole the lock is taken and kept past the end of this function, so nothing
    // can be clicked while the find is under way.
    lock(true);
    setPairHint("");
    put(kPuzzleHint, {{prop::x, kPuzzleDone.x}, {prop::y, kPuzzleDone.y}});
    calls::cmn::hoTaskFind(ctx_, kPuzzleHint, "puzzle");
  }

  std::shared_ptr<kit::Room> actions_;
  std::vector<Snapshot> actions_snapshot_;
  // "std" in a first play, "secret" in a replay; read by `onClose`.
  std::string curProgress_ = "std";
  // Where the loose object in hand lay in the stage-1 group when it was picked up.
  pf::Vec2 grabbedAt_{};
};

}  // namespace

// Builds the frame's description. The task names must be those that `stagesTask` adds, and each
// brings the objects a replay has to put back.
hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  auto task = [&tasks](std::string name, std::vector<std::string> objects, bool shadow) {
    tasks.push_back({std::move(name), std::move(objects), shadow});
  };
  for (const char* t : kStage1Tasks) {
    const std::string name = t;
    // Five exhibits consist of two objects: "glasses" lists "spr_exhibits_glasses" and
    // "obj_exhibits_glasses_2".
    std::vector<std::string> objects = {taskPicture(name)};
    for (const char* second : {"glasses", "bracers", "spear", "flute", "fish"})
      if (name == second) objects.push_back("obj_exhibits_" + name + "_2");
    task(name, objects, name != "turtle" && name != "fish");
  }
  // The six pieces belong to one task, so they are put back together with the hint object.
  std::vector<std::string> puzzle = {kPuzzleHint};
  for (int i = 1; i <= kPieces; ++i) puzzle.push_back(piecePicture(i));
  task("puzzle", puzzle, false);
  task("ancienttablet", {kTablet}, true);
  return {.stem = kStem,
          .exitRoom = kShowroom,
          .stages = 3,
          .ambience = level1::env("aud_ho_exhibits_env"),
          .music = common_audio::path("aud_detective_1_loop_mus"),
          .dragModeOff = true,
          .deleteShadows = true,
          .winAtOnce = true,
          .tasks = tasks,
          .winEffects = {kit::invAddComplex("inv_ancienttablet", "spr_exhibits_win"),
                         kit::globalTask(8), kit::del(kEntryGate)}};
}

// Turns each row of `kUses` into one event with a begin and an end part, the two that `useItem`
// fires around the animation, and adds the opening that `onFirstVisit` fires.
kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kShowroom};
  for (const auto& u : kUses) {
    kit::EventDecl e{.name = useEvent(u), .family = kit::Family::Plain};
    // `solver()` finds the uses by these fields: it skips a record whose type is not "use" or
    // whose `zz` is not this scene's module, and drags `invObj` onto `usePlace`.
    e.record = kit::HintRecord{.type = "use",
                               .invObj = loosePicture(u.object),
                               .usePlace = useArea(u),
                               .zz = kModule,
                               .zzGate = kEntryGate};
    // The weight has no shadow, so its list is the area and the picture alone.
    std::vector<kit::Op> beg = {kit::del(useArea(u))};
    if (hasShadow(u)) beg.push_back(kit::del(looseShadow(u.object)));
    beg.push_back(kit::del(loosePicture(u.object)));
    e.parts.push_back({.kind = kit::PartKind::Beg, .place = kModule, .ops = beg, .joined = true});
    e.parts.push_back({.kind = kit::PartKind::End,
                       .place = kModule,
                       .ops = {kit::input(taskPicture(u.frees)), kit::frameEnd(u.animation),
                               kit::input(u.animation)},
                       .joined = true});
    d.events.push_back(std::move(e));
  }
  // Shifts zediza between rooms: two objects are deleted in the guards' room, and their
  // counterparts in the showroom are shown or given input.
  kit::EventDecl opening{.name = kOpening, .family = kit::Family::Plain};
  opening.parts.push_back({.kind = kit::PartKind::Mb,
                           .place = kit::kInstant,
                           .ops = {kit::miniature("rm_guardsroom", 3)}});
  opening.parts.push_back(
      {.kind = kit::PartKind::Loc,
       .place = "rm_guardsroom",
       .ops = {kit::del("obj_guardsroom_zediza"), kit::del("obj_guardsroom_zediza_bbt")}});
  opening.parts.push_back(
      {.kind = kit::PartKind::Loc2,
       .place = kShowroom,
       .ops = {kit::show("anm_showroom_zediza"), kit::input("obj_showroom_zediza_bbt")}});
  d.events.push_back(std::move(opening));
  return d;
}

}  // namespace level1::exhibits

void registerHoExhibits(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::exhibits::HoExhibits>(ctx, assetPath, name);
}

}  // namespace qv
