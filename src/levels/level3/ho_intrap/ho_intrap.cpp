// In the trap on the scene frame: the opening with Ridezov's line, the bag's drop, the stage
// drawing, the finds, the note screen with its check of markers, line colours and inputs, the
// stone pairs and decoys with the double hint's pair lists, both stage transitions, the win's
// rope, and the replay's restore of the task pictures.
#include "levels/level3/ho_intrap/ho_intrap.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level3/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level3::intrap {

namespace {

// Also the key of the scene's table under the global "game", where setDoubleHint stores the hint's
// pair list.
constexpr const char* kStem = "intrap";
constexpr const char* kStage1 = "obj_intrap_stage_1";
constexpr const char* kStage2 = "obj_intrap_stage_2";
constexpr const char* kBack = "obj_intrap_back";
constexpr const char* kStoneBack = "obj_intrap_stage_2_back";
constexpr const char* kSmallBag = "anm_intrap_small_bag";
constexpr const char* kHook = "anm_intrap_hook";
constexpr const char* kRope = "anm_intrap_rope";
constexpr const char* kRope2 = "anm_intrap_rope_2";
constexpr const char* kHints = "obj_intrap_hints";
constexpr const char* kStage1Hints = "obj_intrap_stage_1_hints";
constexpr const char* kTaskPictures = "obj_intrap_tasks_img";
constexpr const char* kHead = "anm_intrap_ridezov_head";
constexpr const char* kHeadHolder = "obj_intrap_ridezov_head";
constexpr const char* kLipSync = "vid_intrap_ridezov_lipsync";
constexpr const char* kTimer = "tmr_intrap_timer";
// colourLine appends the line number, counted from 1, so the pen's line is
// "txt_int_taskpanel_task_4".
constexpr const char* kLineText = "txt_int_taskpanel_task_";

// The y of the back in stage 1; the transition to stage 2 brings it to 0, and drawStage sets the
// same two values without the movement.
constexpr double kBackStage1 = -230;
// The y of the stone back in stage 2; from stage 3 on it stands at 0.
constexpr double kStoneBackStage2 = -826;
constexpr double kFade = 0.5;
constexpr double kNoteFade = 0.3;
// Time of a full highlight fade from 0 to 1 or back; highlight shortens it when the fade starts
// part of the way.
constexpr double kSelect = 0.3;
constexpr double kLineTime = 5;
// Past the end of any sequence: its last frame.
constexpr int kLastFrame = 400;

// Red, green and blue from 0 to 1: white for an item on the open screen, the next colour for one
// on the other screen.
constexpr double kTaskColour[3] = {1, 1, 1};
constexpr double kMarkedColour[3] = {0.517647, 0.835294, 0.960784};

std::string num(int n) {
  return std::to_string(n);
}
std::string stoneTask(int p) {
  return "stone" + num(p);
}
std::string taskPicture(int p) {
  return "spr_intrap_stone" + num(p) + "_task_img";
}
std::string taskCaption(int p) {
  return "txt_intrap_stone" + num(p) + "_task_img";
}
std::string selectOf(const std::string& piece) {
  return piece + "_select";
}

bool ofNote(const std::string& item) {
  return std::find(kNoteItems.begin(), kNoteItems.end(), item) != kNoteItems.end();
}

// The item's screen (1 the note, 2 the scene) and its place there, counted from 1.
std::optional<std::pair<int, int>> placeOf(const std::string& item) {
  // The pair returned matches the saved finds: "snake" gives {1, 1} and "compass" gives {2, 2}.
  // Reordering either item array would therefore change which item a saved flag belongs to.
  for (std::size_t i = 0; i < kNoteItems.size(); ++i)
    if (item == kNoteItems[i]) return std::make_pair(1, static_cast<int>(i + 1));
  for (std::size_t i = 0; i < kSceneItems.size(); ++i)
    if (item == kSceneItems[i]) return std::make_pair(2, static_cast<int>(i + 1));
  return std::nullopt;
}

// The item's line in the task panel, counted from 1: "snake" gives 2. A name outside kStage1Tasks
// would give 13, so callers pass only the scene's own items.
int lineOf(const std::string& item) {
  const auto it = std::find(kStage1Tasks.begin(), kStage1Tasks.end(), item);
  return static_cast<int>(it - kStage1Tasks.begin()) + 1;
}

// The double hint's pairs of a stone stage: stage 2's pairs 1 to 4, stage 3's 5 to 8.
rt::TablePtr pairList(int stage) {
  auto out = rt::newList({});
  // Any stage other than 2 gets pairs 5 to 8.
  const int first = stage == 2 ? 1 : 5;
  for (int p = first; p < first + 4; ++p)
    out->push(rt::newList({pairStone(p, 1), pairStone(p, 2)}));
  return out;
}

}  // namespace

std::string itemPicture(const std::string& item) {
  return "spr_intrap_" + item;
}
std::string marker(const std::string& item) {
  return "obj_intrap_" + item;
}
// The pair and the stone number are written side by side: pair 3, stone 2 is "spr_intrap_stone32".
// This stays unambiguous while both are single digits.
std::string pairStone(int pair, int n) {
  return "spr_intrap_stone" + num(pair) + num(n);
}
std::string decoy(int d) {
  return "spr_intrap_stone_wrong_" + num(d);
}
std::string pairObject(int pair) {
  return "obj_intrap_stone" + num(pair);
}

namespace {

// Finds and matches live in the saved state and entry and are read back on each query, while the
// open screen and the selected piece live only in this object and start afresh in initScene and
// resetForReplay. Stage 1 is driven by itemFound and checkScreens, the stone stages by chooseStone
// and chooseDecoy.
class HoIntrap : public hoframe::Scene {
 public:
  explicit HoIntrap(Context& ctx)
      : Scene(ctx, level3::intrap::config()),
        actions_(std::make_shared<kit::Room>(ctx, kit::sharedView<level3::intrap::declaration>())) {
  }

 protected:
  void installScene(const rt::Binder& op) override {
    op(kBagUse, [this] { useBag(); });
    op("ItemFound", [this](const std::string& item) { itemFound(item); });
    // The scene has one note screen.
    auto note = [this](const char* op, int n) {
      // Any other number is logged and dropped, so openNote and closeNote need no number of their
      // own.
      if (n == 1) return true;
      ctx_.pf.log.write(std::string("[warning] ho_intrap.") + op + ": no note " + num(n) +
                        "; ignored");
      return false;
    };
    op("OpenNote", [this, note](rt::Whole n) {
      if (note("OpenNote", n.value)) openNote();
    });
    op("CloseNote", [this, note](rt::Whole n) {
      if (note("CloseNote", n.value)) closeNote();
    });
    op("ChooseItem", [this](rt::Whole pair, rt::Whole n) {
      // Checked here because chooseStone builds object names and the index into the "complete"
      // list from these numbers without testing them again.
      if (pair.value < 1 || pair.value > kPairs || n.value < 1 || n.value > 2) {
        ctx_.pf.log.write("[warning] ho_intrap.ChooseItem: no stone " + num(n.value) + " of pair " +
                          num(pair.value) + "; ignored");
        return;
      }
      chooseStone(pair.value, n.value);
    });
    op("ChooseItem2", [this](rt::Whole d) {
      // The lower bound matters as well: 0 means "no decoy" in Selection, so it must not get
      // through as a choice.
      if (d.value < 1 || d.value > kDecoys) {
        ctx_.pf.log.write("[warning] ho_intrap.ChooseItem2: no decoy " + num(d.value) +
                          "; ignored");
        return;
      }
      chooseDecoy(d.value);
    });
  }

  void initScene() override {
    screen_ = 2;
    selection_ = {};
    if (auto t = table()) {
      // The bag's use is the one named step of progress; the item names go in as two lists, note
      // first, in the order placeOf counts them.
      t->set("ho_hint_progress_names", rt::newList({kBagUse}));
      auto names = rt::newList({}), note = rt::newList({}), scene = rt::newList({});
      for (const char* i : kNoteItems) note->push(i);
      for (const char* i : kSceneItems) scene->push(i);
      names->push(note);
      names->push(scene);
      t->set("item_names", names);
      auto images = rt::newList({});
      for (int p = 1; p <= kPairs; ++p) images->push(stoneTask(p));
      t->set("tasks_img", images);
    }
    setChangedName("");
    // A new empty table drops any double hint left from an earlier visit.
    if (auto game = ctx_.rt.global("game").table()) game->set(kStem, rt::newTable());
    actions_->declare();
  }

  void snapshotMore() override {
    // Recorded picture first, then caption, then count. rebuildMore walks the list in this order,
    // so a parent is there before the child that hangs under it.
    taskImages_.clear();
    for (int p = 1; p <= kPairs; ++p)
      for (const auto& o : {taskPicture(p), taskCaption(p), taskCaption(p) + "_count"})
        if (scene().exists(o)) taskImages_.push_back(record(o));
  }

  rt::TablePtr initialState() override {
    // One 0 for each stone pair, set to 1 by chooseStone.
    if (auto e = entry()) e->set("complete", kit::zeros(kPairs));
    // Two lists of find flags, two for the note and ten for the scene; their sizes must match
    // kNoteItems and kSceneItems.
    return rt::newList({kit::zeros(2), kit::zeros(10)});
  }

  // Every task picture waits under its holder again, its caption under it.
  void rebuildMore() override {
    // Taken by value, since the parent is rewritten below and the stored record should stay as it
    // was.
    for (Snapshot s : taskImages_) {
      const bool caption = s.name.rfind("txt_", 0) == 0;
      // The length test comes first because the size is unsigned and subtracting 6 from a shorter
      // name would wrap round.
      const bool count =
          caption && s.name.size() > 6 && s.name.compare(s.name.size() - 6, 6, "_count") == 0;
      // Cuts the middle out of a caption's name: "txt_intrap_stone3_task_img" gives
      // "intrap_stone3" and so "spr_intrap_stone3_task_img". For a sprite the result is not used.
      const std::string picture =
          "spr_" + s.name.substr(4, s.name.find("_task_img") - 4) + "_task_img";
      // A count hangs under its caption, whose name is its own without the last six characters; a
      // caption hangs under its picture, and a picture under the common holder.
      s.parent = count ? s.name.substr(0, s.name.size() - 6) : caption ? picture : kTaskPictures;
      if (!scene().exists(s.name))
        scene().create(s.name, caption ? pf::ObjKind::Text : pf::ObjKind::Sprite, s.parent);
      restore(s);
    }
  }

  void resetForReplay() override {
    screen_ = 2;
    selection_ = {};
    setChangedName("");
    // The replay starts with the bag already open, so its place takes no drop.
    put(kBagPlace, {{prop::input, false}});
    // A piece left selected by the last replay shows no highlight.
    for (int p = 1; p <= kPairs; ++p)
      for (int k = 1; k <= 2; ++k) put(selectOf(pairStone(p, k)), {{prop::opacity, 0}});
    for (int d = 1; d <= kDecoys; ++d) put(selectOf(decoy(d)), {{prop::opacity, 0}});
  }

  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int s = currentStage();
    // Stage 1 offers the twelve items with their markers, stages 2 and 3 their four pairs with the
    // pair objects. Any other stage leaves the list empty.
    if (s == 1) {
      for (const char* item : kStage1Tasks) addTask(list, item, marker(item));
    } else if (s == 2 || s == 3) {
      for (int p = s == 2 ? 1 : 5, last = p + 3; p <= last; ++p)
        addTask(list, stoneTask(p), pairObject(p));
    }
    // A selected decoy leaves the hint to the panel.
    setDoubleHint(s >= 2 && selection_.decoy == 0);
    return list;
  }

  // Before the bag is opened the scene shows no panel.
  void showPanel(const rt::TablePtr& list) override {
    // useBag shows the panel itself once the bag has been used; a replay has no bag step and
    // passes straight through.
    if (!replay() && !bagUsed()) return;
    Scene::showPanel(list);
  }

  void drawScene() override {
    // The stage's look comes first, then the hint objects: item markers in stage 1, pair objects
    // in the stone stages.
    drawStage();
    if (currentStage() == 1)
      checkScreens();
    else
      resetPairObjects();
    if (replay()) return;
    // The opening's clip goes with its end; a later entry finds it gone too.
    if (calls::cmn::isEventDone(ctx_, kOpening))
      scene().remove(kLipSync);
    else
      lock(true);
  }

  void onOpen() override {
    // On a first entry drawScene has locked the input, and the end of the chain below releases it.
    if (replay() || calls::cmn::isEventDone(ctx_, kOpening)) return;
    // Marked at the start and not at the end, so the opening does not run a second time even if
    // the clip is cut short.
    calls::cmn::setEventDone(ctx_, kOpening);
    calls::cmn::showDlgBbt(ctx_, "intrap_ridezov_voc");
    calls::cmn::playAudio(ctx_, chan::voc, level3::voc("aud_3lvl_ridezov_2_voc"));
    auto self = this->self<HoIntrap>();
    kit::chain(ctx_, {kit::lipSync(kHeadHolder, kHead, kLipSync, kTimer, kLineTime)}, [self] {
      Context& c = self->ctx_;
      self->lock(false);
      calls::cmn::callEventHandler(c, kOpening);
      calls::interface_impl::showGlobalTask(c);
      calls::widgets::blackbartextHide(c);
    });
  }

  // n is the stage being entered. In both branches done() runs once the movement is over, then the
  // new stage gets its input, and the lock is lifted last so that no click lands in between.
  void stageTransition(int n, std::function<void()> done) override {
    auto self = this->self<HoIntrap>();
    if (n == 2) {
      playSfx(ctx_, "aud_ho_intrap_stage2");
      // Puts the bag back to its first frame, as drawStage does for the stages after the first.
      put(kSmallBag, {{prop::frame, 0}});
      kit::chain(ctx_,
                 {kit::fade(kStage1, 1, 0, kFade), kit::play(kHook),
                  kit::track(kBack, prop::y, {{0, 3, {kBackStage1}}, {kFade, 3, {0}}}),
                  kit::fade(kStage2, 0, 1, kFade)},
                 [self, done = std::move(done)] {
                   done();
                   for (int p = 1; p <= kPairs; ++p)
                     for (int k = 1; k <= 2; ++k) self->put(pairStone(p, k), {{prop::input, true}});
                   self->resetPairObjects();
                   self->lock(false);
                 });
      return;
    }
    playSfx(ctx_, "aud_ho_intrap_stage3");
    kit::playFree(ctx_, kRope);
    // The stone back holds at -826 up to key time 1, then moves to 0 by key time 2.
    kit::chain(ctx_,
               {kit::track(kStoneBack, prop::y,
                           {{0, 1, {kStoneBackStage2}}, {1, 1, {kStoneBackStage2}}, {2, 1, {0}}})},
               [self, done = std::move(done)] {
                 done();
                 // Both stone stages live in one group, which stays open.
                 self->put(kStage2, {{prop::input, true}});
                 self->lock(false);
               });
  }

  void win() override {
    // Nothing happens when beginWin refuses, so the ending is not started.
    if (!beginWin()) return;
    calls::interface_impl::taskPanelHide(ctx_);
    // The second rope takes the first one's place before it plays; the way back to the exit room
    // waits for its end.
    put(kRope, {{prop::opacity, 0}});
    put(kRope2, {{prop::opacity, 1}});
    auto self = this->self<HoIntrap>();
    kit::chain(ctx_, {kit::play(kRope2)}, [self] { self->leaveToExitRoom(); });
  }

 private:
  // At most one piece is selected: either pair and stone are set or decoy is. All zeros means
  // nothing is selected, and name() is then empty.
  struct Selection {
    int pair = 0, stone = 0;  // a pair's stone
    int decoy = 0;
    std::string name() const {
      return decoy ? level3::intrap::decoy(decoy) : pair ? pairStone(pair, stone) : "";
    }
  };

  bool bagUsed() { return calls::cmn::isEventDone(ctx_, kBagUse); }

  // The saved finds and matches, the entry's own lists.
  rt::TablePtr screenFlags(int screen) {
    // Returns the table held in the state, not a copy made here; itemFound writes its flag through
    // it. Without a state the result is null and found() answers false.
    auto s = state();
    return s ? s->get(screen).table() : nullptr;
  }
  bool found(const std::string& item) {
    const auto at = placeOf(item);
    auto flags = at ? screenFlags(at->first) : nullptr;
    return flags && flags->get(at->second).num(0) == 1;
  }
  rt::TablePtr complete() {
    auto e = entry();
    // Without an entry the caller gets a loose list of zeros: every pair reads as unmatched, and a
    // match written to it is not kept.
    if (!e) return kit::zeros(kPairs);
    auto c = e->get("complete").table();
    if (!c) {
      // A new list is stored in the entry at once, so that what the caller sets in it stays.
      c = kit::zeros(kPairs);
      e->set("complete", c);
    }
    return c;
  }
  bool matched(int p) { return complete()->get(p).num(0) == 1; }

  void setChangedName(const std::string& first) {
    if (auto t = table()) t->set("changed_name", rt::newList({first, ""}));
  }
  void setDoubleHint(bool on) {
    auto game = ctx_.rt.global("game").table();
    if (!game) return;
    auto t = rt::ensureTable(game, kStem);
    // An empty value takes the list away. Outside stage 2 the list is that of pairs 5 to 8.
    t->set("double_hint", on ? rt::Value(pairList(currentStage() == 2 ? 2 : 3)) : rt::Value());
  }

  // ---- the stage's look ----
  void drawStage() {
    // Sets everything from the stage number and the saved matches without animation, so it must
    // agree with where useBag, stageTransition and win leave the objects.
    const int s = currentStage();
    const bool opened = replay() || bagUsed();
    if (replay()) {
      // The transitions move these two, and a replay starting in stage 1 would skip the stone
      // back's line further down.
      put(kHook, {{prop::frame, 0}});
      put(kStoneBack, {{prop::y, kStoneBackStage2}});
    }
    // A matched pair stays out of reach when the player comes back in the middle of a stage.
    for (int p = 1; p <= kPairs; ++p)
      for (int k = 1; k <= 2; ++k) put(pairStone(p, k), {{prop::input, !matched(p)}});
    // Until the bag is used stage 1 is hidden and takes no input.
    if (s == 1)
      put(kStage1, {{prop::opacity, opened ? 1 : 0}, {prop::input, opened}});
    else
      put(kStage1, {{prop::opacity, 0}, {prop::input, false}});
    // The opened bag stands at its last frame, where useBag's animation ends; before the bag is
    // used, and after stage 1, it is at its first.
    put(kSmallBag, {{prop::frame, s == 1 && opened ? kLastFrame : 0}});
    put(kStage2, {{prop::opacity, s == 1 ? 0 : 1}, {prop::input, s != 1}});
    put(kBack, {{prop::y, s == 1 ? kBackStage1 : 0}});
    if (s >= 2) put(kStoneBack, {{prop::y, s == 2 ? kStoneBackStage2 : 0}});
    // The first rope shows up to stage 2, the second from stage 3. Stage 4, one past the three
    // stages, is the finished scene, with the second rope at its end.
    put(kRope, {{prop::opacity, s <= 2 ? 1 : 0}, {prop::frame, 0}});
    put(kRope2, {{prop::opacity, s <= 2 ? 0 : 1}, {prop::frame, s == 4 ? kLastFrame : 0}});
  }

  // ---- the bag ----
  void useBag() {
    // A failed drop leaves before any lock, event or sound of the bag's use.
    if (!calls::cmn::applyObj(ctx_, kBag, kBagPlace)) {
      calls::cmn::wrongApply(ctx_);
      return;
    }
    // The suffixes "_inv", "_beg" and "_end" answer to the Inv, Beg and End parts that
    // declaration() gives this event.
    calls::cmn::callEventHandler(ctx_, std::string(kBagUse) + "_inv");
    calls::cmn::callEventHandler(ctx_, std::string(kBagUse) + "_beg");
    // The plain lock, which leaves a scene's input free.
    calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
    playSfx(ctx_, "aud_use_lvl3ridezovsbag");
    auto self = this->self<HoIntrap>();
    kit::chain(ctx_, {kit::play(kSmallBag), kit::fade(kStage1, 0, 1, kFade)}, [self] {
      Context& c = self->ctx_;
      self->lock(false);
      // Must come before drawStage, which asks bagUsed() whether stage 1 is to be shown and would
      // hide it again.
      calls::cmn::setEventDone(c, kBagUse);
      calls::cmn::callEventHandler(c, std::string(kBagUse) + "_end");
      calls::interface_impl::taskPanelShow(c, self->stagesTask());
      self->drawStage();
      self->checkScreens();
    });
  }

  // ---- stage 1 ----
  void itemFound(const std::string& item) {
    const auto at = placeOf(item);
    // The order matters: an unknown name is caught first, so the later tests and the use of `at`
    // below rely on a place that exists.
    const char* why = !at                                  ? "is no item of the scene"
                      : currentStage() != 1                ? "is no task of this stage"
                      : found(item)                        ? "is found already"
                      : !scene().exists(itemPicture(item)) ? "has no picture in the scene"
                                                           : nullptr;
    if (why) {
      ctx_.pf.log.write("[warning] ho_intrap.ItemFound: '" + item + "' " + why + "; ignored");
      return;
    }
    // Saved before the rest, because noteDone below must already count this item.
    if (auto flags = screenFlags(at->first)) flags->set(at->second, 1);
    // The marker leaves the picture before the picture goes to findCaptioned.
    attach(marker(item), kStage1Hints);
    put(marker(item), {{prop::input, false}});
    findCaptioned(itemPicture(item), item, false, 0);
    // The second find on the note closes it without a click, and the small note stops taking
    // input.
    if (screen_ == 1 && noteDone()) {
      put(kSmallNote, {{prop::input, false}});
      closeNote();
    }
  }

  bool noteDone() {
    return std::all_of(kNoteItems.begin(), kNoteItems.end(),
                       [this](const char* i) { return found(i); });
  }

  void openNote() {
    // Set before the fade; checkScreens at the end of the chain reads it to place the markers.
    screen_ = 1;
    lock(true);
    common_audio::playSfx(ctx_, "aud_game_paper_1");
    put(kNote, {{prop::input, true}});
    auto self = this->self<HoIntrap>();
    kit::chain(ctx_, {kit::fade(kNote, 0, 1, kNoteFade)}, [self] {
      calls::cmn::showBbt(self->ctx_, kNote);
      self->lock(false);
      self->checkScreens();
    });
  }

  void closeNote() {
    screen_ = 2;
    lock(true);
    common_audio::playSfx(ctx_, "aud_game_paper_2");
    // The note stops taking input at the start of its fade, while it can still be seen.
    put(kNote, {{prop::input, false}});
    auto self = this->self<HoIntrap>();
    kit::chain(ctx_, {kit::fade(kNote, 1, 0, kNoteFade)}, [self] {
      self->lock(false);
      self->checkScreens();
    });
  }

  // The open screen's markers on their pictures, the other's parked; the lines of the other
  // screen's items marked; the other screen's scene items out of reach.
  void checkScreens() {
    const bool noteOpen = screen_ == 1;
    // Also puts the note into its final state when no fade ran, as on entering the scene.
    put(kNote, {{prop::opacity, noteOpen ? 1 : 0}, {prop::input, noteOpen}});
    auto each = [this, noteOpen](const char* item, bool note) {
      if (found(item)) {
        attach(marker(item), kStage1Hints);
        put(marker(item), {{prop::input, false}});
        return;
      }
      const bool onScreen = note == noteOpen;
      // With the note closed, the snake's marker sits on the small note, so a hint for it leads
      // there. With the note open, a scene item's marker is parked under the hints holder.
      attach(marker(item), onScreen ? itemPicture(item) : note ? kSmallNote : kHints);
      // Note items keep their input on either screen; scene items have it only while the note is
      // closed.
      put(marker(item), {{prop::input, note || !noteOpen}});
      colourLine(lineOf(item), onScreen ? kTaskColour : kMarkedColour);
    };
    for (const char* item : kNoteItems) each(item, true);
    for (const char* item : kSceneItems) each(item, false);
    // The small note can be opened as long as one of its items is still to be found.
    put(kSmallNote, {{prop::input, !noteDone()}});
  }

  void colourLine(int line, const double (&rgb)[3]) {
    const std::string text = kLineText + num(line);
    if (!scene().exists(text)) return;
    // The whole parameter list is read, its first three entries are replaced, and it is written
    // back, which keeps the text's other parameters.
    rt::Value params = scene().getProp(text, "text_params");
    auto list = params.table();
    if (!list) return;
    for (int i = 0; i < 3; ++i) list->set(i + 1, rt::formatNumber(rgb[i]));
    scene().setProp(text, "text_params", params);
  }

  // ---- the stone pairs ----
  void resetPairObjects() {
    // Undoes what chooseDecoy did to a pair object: back on its pair's second stone and without
    // input.
    for (int p = 1; p <= kPairs; ++p) {
      attach(pairObject(p), pairStone(p, 2));
      put(pairObject(p), {{prop::input, false}});
    }
  }

  void highlight(const std::string& piece, bool on) {
    const std::string s = selectOf(piece);
    if (!scene().exists(s)) return;
    const double a = scene().getProp(s, prop::opacity).num(0);
    // The time is in proportion to the way left: switching on from opacity 0.5 takes 0.15,
    // switching off from 1 takes 0.3. Starting at the present opacity avoids a jump when clicks
    // follow quickly.
    const double t = on ? kSelect * (1 - a) : kSelect * a;
    ctx_.pf.anim.animate(s, pf::Channel::Opacity, {{0, 2, {a}}, {t, 2, {on ? 1.0 : 0.0}}}, false,
                         rt::Value());
  }

  // The lowest unmatched pair, or 0 when none is left, in which case chooseDecoy moves no pair
  // object.
  int decoyTarget() {
    for (int p = 1; p <= kPairs; ++p)
      if (!matched(p)) return p;
    return 0;
  }

  // Only lights the new piece; callers must first darken the old one, whose name is lost here.
  void select(Selection s) {
    selection_ = s;
    setChangedName(s.name());
    highlight(s.name(), true);
  }

  void chooseStone(int pair, int n) {
    playSfx(ctx_, "aud_ho_intrap_click");
    const std::string clicked = pairStone(pair, n);
    const Selection before = selection_;
    // A second click on the selected stone lets it go.
    if (before.decoy == 0 && before.pair == pair && before.stone == n) {
      selection_ = {};
      setChangedName("");
      highlight(clicked, false);
      return;
    }
    // The same pair but the other stone: a match. The test above has already taken the case of the
    // same stone.
    if (before.decoy == 0 && before.pair == pair) {
      selection_ = {};
      if (auto t = table()) t->set("changed_name", rt::newList({"", ""}));
      highlight(before.name(), false);
      // Both stones go out of reach first, so the finished pair cannot be clicked again.
      for (int k = 1; k <= 2; ++k) put(pairStone(pair, k), {{prop::input, false}});
      attach(pairObject(pair), clicked);
      // Saved before the find is reported, so that whatever reads the matches from then on counts
      // this pair.
      complete()->set(pair, 1);
      calls::cmn::hoTaskFind(ctx_, pairObject(pair), stoneTask(pair), 0);
      return;
    }
    // A stone of another pair, or the first choice: a decoy chosen before may have moved a pair
    // object, which goes back before the new selection.
    resetPairObjects();
    if (before.decoy != 0 || before.pair != 0) highlight(before.name(), false);
    select({.pair = pair, .stone = n});
    setDoubleHint(true);
  }

  void chooseDecoy(int d) {
    playSfx(ctx_, "aud_ho_intrap_click");
    const Selection before = selection_;
    // A second click on the selected decoy lets it go, returns the pair object and gives the
    // double hint back.
    if (before.decoy == d) {
      resetPairObjects();
      selection_ = {};
      setDoubleHint(true);
      setChangedName("");
      highlight(decoy(d), false);
      return;
    }
    if (before.decoy != 0 || before.pair != 0) highlight(before.name(), false);
    // The pair object is moved onto the decoy and takes input there. With pairs 1 and 2 matched,
    // decoy 5 gets "obj_intrap_stone3", so the hint for that task points at the piece to be let
    // go.
    if (const int target = decoyTarget()) {
      attach(pairObject(target), decoy(d));
      put(pairObject(target), {{prop::input, true}});
    }
    select({.decoy = d});
    // With no pair list left, the hint follows the panel's task to the decoy.
    setDoubleHint(false);
  }

  std::shared_ptr<kit::Room> actions_;
  std::vector<Snapshot> taskImages_;
  int screen_ = 2;
  Selection selection_;
};

}  // namespace

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const char* t : kStage1Tasks) {
    const std::string item = t;
    std::vector<std::string> objects = {itemPicture(item)};
    // The pen and the key each have a second object, which the replay must handle with the
    // picture.
    if (item == "pen" || item == "key") objects.push_back("obj_intrap_" + item + "_2");
    // The last field is false for the snake and the cactus, which lie on the note, and for the
    // stone tasks below.
    tasks.push_back({item, objects, !ofNote(item)});
  }
  for (int p = 1; p <= kPairs; ++p)
    tasks.push_back(
        {stoneTask(p),
         {pairObject(p), pairStone(p, 1), pairStone(p, 2), taskPicture(p), taskCaption(p)},
         false});
  return {.stem = kStem,
          .exitRoom = kExitRoom,
          .stages = 3,
          .ambience = level3::env("aud_ho_intrap_env"),
          .music = common_audio::path("aud_tension_pluck_loop_mus"),
          .deleteShadows = true,
          .tasks = tasks,
          .winEffects = {kit::mapOpen("rm_desert"), kit::miniature(kExitRoom, 2),
                         kit::del(kEntryGate)}};
}

kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kExitRoom};
  // The parts below run at the calls in useBag: the place is deleted at the beginning, the bag
  // leaves the inventory, and stage 1 is shown with its input at the end.
  kit::EventDecl bag{.name = kBagUse, .family = kit::Family::Plain};
  bag.record = kit::HintRecord{
      .type = "use", .invObj = kBag, .usePlace = kBagPlace, .zz = kModule, .zzGate = kEntryGate};
  bag.parts.push_back(
      {.kind = kit::PartKind::Beg, .place = kModule, .ops = {kit::del(kBagPlace)}, .joined = true});
  bag.parts.push_back({.kind = kit::PartKind::Inv,
                       .place = kit::kInstant,
                       .ops = {kit::invRemove(kBag)},
                       .joined = true});
  bag.parts.push_back({.kind = kit::PartKind::End,
                       .place = kModule,
                       .ops = {kit::showWithInput("obj_intrap_stage_1")},
                       .joined = true});
  d.events.push_back(std::move(bag));
  kit::EventDecl opening{.name = kOpening, .family = kit::Family::Plain};
  opening.parts.push_back(
      {.kind = kit::PartKind::Only, .place = kit::kInstant, .ops = {kit::globalTask(22)}});
  // This part belongs to the exit room, not to the scene: the opening deletes an object on the
  // plateau.
  opening.parts.push_back({.kind = kit::PartKind::Loc,
                           .place = kExitRoom,
                           .ops = {kit::del("spr_plateau_hiddentrap_1")}});
  d.events.push_back(std::move(opening));
  return d;
}

}  // namespace level3::intrap

void registerHoIntrap(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::intrap::HoIntrap>(ctx, assetPath, name);
}

}  // namespace qv
