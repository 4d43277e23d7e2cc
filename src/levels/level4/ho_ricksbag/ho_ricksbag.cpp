// Rick's bag on the scene frame: the panel's fields for the counted pictures, the waiting tasks
// and the three-row layout; the doors drawn from the saved counts and tools at every entry; the
// finds, the doors' opening on the fifth battery or candy, the tools dragged onto their locks
// with the pair hint kept in step; the box's stage; the shared panel given back at every exit.
#include "levels/level4/ho_ricksbag/ho_ricksbag.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/script_module.h"

namespace qv {

namespace level4::ricksbag {

namespace {

constexpr const char* kPlateau = "rm_lvl4plateau";
constexpr const char* kEntryGate = "gho_lvl4plateau_ricksbag";
constexpr const char* kTimer = "tmr_ricksbag_timer";
constexpr const char* kPanel = "int_taskpanel_impl";
constexpr const char* kTop = "int_top";
// Prefix of the panel's task lines; line() adds the number, so line(4) is
// "obj_int_taskpanel_task_4".
constexpr const char* kLine = "obj_int_taskpanel_task_";
// Height of the shared task list in stage 1, in stage 2 and, last, the value onClose puts back for
// other scenes.
constexpr double kStage1ListY = -45;
constexpr double kStage2ListY = -8;
constexpr double kStandardListY = -22;
constexpr double kDoorDelay = 2.5;
constexpr double kLineFade = 0.3;
// A door found open at entry is put straight on this frame, so its opening does not play a second
// time; kBoxOpen does the same for the box in stage 2.
constexpr int kLastFrame = 300;
constexpr int kBoxOpen = 400;

std::string n(int i) {
  return std::to_string(i);
}

}  // namespace

std::string picture(const std::string& task) {
  return "spr_ricksbag_" + task;
}
// counted("battery", 3) and picture("battery3") give the same name, "spr_ricksbag_battery3". The
// saved finds hold the short form "battery3", and drawScene relies on this match to get back to
// the picture.
std::string counted(const std::string& kind, int i) {
  return picture(kind) + n(i);
}

hoframe::Config config() {
  // The objects of each task a replay puts back; the counted ones list their shadows (battery 4
  // lies without one), every other task but the ship keeps its picture's shadow.
  std::vector<hoframe::ReplayTask> tasks = {
      {"sock", {picture("sock")}, true},
      {"belt", {picture("belt"), "obj_ricksbag_belt_2"}, true},
      {"totem", {picture("totem")}, true},
      {"unicorn", {picture("unicorn")}, true},
      {"skull", {picture("skull"), "obj_ricksbag_skull_2"}, true},
      {"flask", {picture("flask")}, true},
      {"tincan", {picture("tincan")}, true},
      {"scissors",
       {picture("scissors"), "obj_ricksbag_scissors_2", "obj_ricksbag_scissors_3"},
       true},
      {"ship", {picture("ship")}, false},
      {"watch", {picture("watch")}, true},
      {"lighter", {picture("lighter")}, true},
      {"crystal", {picture("crystal")}, true},
      {"bell", {kBell}, true},
  };
  hoframe::ReplayTask batteries{"battery", {}, false}, candies{"candy", {}, false};
  for (int i = 1; i <= kCounted; ++i) batteries.objects.push_back(counted("battery", i));
  for (int i : {1, 2, 3, 5}) batteries.objects.push_back(counted("battery", i) + "_shadow");
  for (int i = 1; i <= kCounted; ++i) {
    candies.objects.push_back(counted("candy", i));
    // Candy 2 is made of two objects, so a replay has to put back the second one as well.
    if (i == 2) candies.objects.push_back("obj_ricksbag_candy2_2");
  }
  for (int i = 1; i <= kCounted; ++i) candies.objects.push_back(counted("candy", i) + "_shadow");
  tasks.push_back(std::move(batteries));
  tasks.push_back(std::move(candies));
  return {.stem = kStem,
          .exitRoom = kPlateau,
          .stages = 2,
          .ambience = level4::env("aud_ho_ricksbag_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .ownWin = false,
          .tasks = std::move(tasks),
          .winEffects = {kit::invAddMulti("bell", 5, "spr_ricksbag_win"), kit::del(kEntryGate)}};
}

namespace {

// The two tools: the battery door's knife unlocks door 2, the candy door's key door 3.
struct Tool {
  const char* name;
  const char* sprite;
  // The parent a dropped tool returns to; the rest position kept by grab is measured in it.
  const char* holder;
  const char* hitPart;  // what the drop's overlap is tested with
  // Where the tool must be dropped, and the second name in its hint pair.
  const char* place;
  const char* used;  // its key in the saved `state`
  int openDoor;      // the door it lies behind
  int lockDoor;      // the door it unlocks
  const char* sound;
  // The three tasks whose pictures take no input until this tool is used.
  const std::array<const char*, 3>* tasks;
  // The panel lines of those tasks, hidden until the tool is used.
  std::array<int, 3> lines;
  const char* kind;  // the counted task that opens its door
};
const Tool kTools[2] = {
    {"knife",
     kKnife,
     "obj_ricksbag_knife",
     kKnife,
     kKnifePlace,
     "use_knife",
     1,
     2,
     "aud_ho_ricksbag_insert_1",
     &kKnifeTasks,
     {2, 4, 6},
     "battery"},
    {"key",
     kKey,
     "obj_ricksbag_key",
     kKeyHitPart,
     kKeyPlace,
     "use_key",
     4,
     3,
     "aud_ho_ricksbag_insert_2",
     &kKeyTasks,
     {3, 5, 7},
     "candy"},
};

std::string doorGroup(int d) {
  return "obj_ricksbag_door_" + n(d);
}
std::string doorBack(int d) {
  return "spr_ricksbag_door_" + n(d) + "_back";
}
std::string doorAnim(int d) {
  return "anm_ricksbag_door_" + n(d);
}
std::string taskPicture(const std::string& kind) {
  return picture(kind) + "_task_img";
}
std::string taskCount(const std::string& kind) {
  return "txt_ricksbag_" + kind + "_task_img_count";
}
std::string line(int i) {
  return kLine + n(i);
}

// Compares addresses, so the argument must be an element of kTools itself; a copy of the knife's
// row would give 1.
int indexOf(const Tool& t) {
  return &t == &kTools[0] ? 0 : 1;
}

bool counts(const std::string& kind) {
  return kind == "battery" || kind == "candy";
}

// Progress lives in the saved entry: `complete` holds the two counts, `complete_img` the names of
// the counted things found, and the state the two tool flags. Which doors stand open is not saved
// but worked out from these in drawScene. During play countedFound raises a count and may call
// openDoor, which offers a tool; grab, dragStarts and drop then carry that tool to its lock.
class HoRicksbag : public hoframe::Scene {
 public:
  explicit HoRicksbag(Context& ctx) : Scene(ctx, ricksbag::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& task) { itemFound(task); });
    op("ItemFound2", [this](const std::string& kind, rt::Whole i) { countedFound(kind, i.value); });
    op("BellFound", [this] { bellFound(); });
    op("ClickItem", [this](const std::string& name) {
      if (const Tool* t = toolNamed(name, "ClickItem")) grab(*t);
    });
    op("StartDrag", [this](const std::string& name) {
      if (const Tool* t = toolNamed(name, "StartDrag")) dragStarts(*t);
    });
    // The drop operations name their tool themselves, while ClickItem and StartDrag receive
    // "knife" or "key" as an argument.
    op("use_knife", [this] { drop(kTools[0]); });
    op("use_key", [this] { drop(kTools[1]); });
  }

  void initScene() override {
    doorsOpen_ = {false, false};
    if (auto t = table()) {
      t->set("tasks_img", rt::newList({"battery", "candy"}));
      t->set("last_task_in_ho", 8);
      t->set("forbidden_task_change", rt::newList({1, 8, 9, 10, 11, 12}));
    }
    setStage1Rows();
    // A new table under the stem also drops any pair hint left from an earlier visit.
    if (auto game = ctx_.rt.global("game").table()) game->set(kStem, rt::newTable());
  }

  void snapshotMore() override {
    // Emptied first, so that a second snapshot does not list the objects twice.
    panelObjects_.clear();
    auto keep = [this](const std::string& o) {
      if (scene().exists(o)) panelObjects_.push_back(record(o));
    };
    // Runs parallel to the door numbers below: the knife lies behind door 1, the key behind door
    // 4, the knife's lock is on door 2 and the key's on door 3.
    const char* inside[] = {kKnife, kKey, kKnifePlace, kKeyPlace};
    const int doors[] = {1, 4, 2, 3};
    for (int i = 0; i < 4; ++i) {
      for (const auto& o : {doorGroup(doors[i]), doorBack(doors[i]), doorAnim(doors[i])}) keep(o);
      keep(inside[i]);
    }
    // Stage 2 removes the two task pictures from the scene, so a replay can bring them back only
    // from these records.
    for (const char* kind : {"battery", "candy"}) {
      keep(taskPicture(kind));
      keep(taskCount(kind));
    }
  }

  rt::TablePtr initialState() override {
    if (auto e = entry()) {
      // Batteries first, candies second. The counts and found names go into the entry as a side
      // effect; only the tool flags are returned as the state.
      e->set("complete", rt::newList({0, 0}));
      e->set("complete_img", rt::newTable());
    }
    return rt::newTable({{"use_knife", 0}, {"use_key", 0}});
  }

  // A damaged entry plays on with fresh counts rather than none.
  void onLoad() override {
    auto e = entry();
    if (!e) return;
    if (!e->get("complete").isTable()) e->set("complete", rt::newList({0, 0}));
    if (!e->get("complete_img").isTable()) e->set("complete_img", rt::newTable());
  }

  // The counters are texts; a replay makes a missing one as a text before it is put back.
  void rebuildMore() override {
    for (const auto& s : panelObjects_) {
      if (s.name.rfind("txt_", 0) == 0 && !scene().exists(s.name))
        scene().create(s.name, pf::ObjKind::Text, s.parent);
      restore(s);
    }
  }

  void resetForReplay() override {
    doorsOpen_ = {false, false};
    // The rows were cleared on the way to stage 2, so stage 1 needs them set again.
    setStage1Rows();
  }

  // Builds the panel's list for the current stage. A counted task gets a count of 5 and five hint
  // groups of one object each, a single task a count of 1 and one group. The order of kTasks
  // decides the task numbers, which the rows and the tools' lines refer to.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    const int s = currentStage();
    if (s != 1)
      if (auto t = table()) t->set("tasks_line_pos", rt::Value());
    if (s == 1) {
      for (const char* task : kTasks) {
        auto hints = rt::newTable();
        if (counts(task))
          for (int i = 1; i <= kCounted; ++i) hints->push(rt::newList({counted(task, i)}));
        else
          hints->push(rt::newList({picture(task)}));
        calls::interface::taskPanelTaskAdd(ctx_, list, task, counts(task) ? kCounted : 1, false,
                                           rt::Value(hints));
      }
    } else if (s == 2) {
      setDoubleHint(nullptr);
      // The counterpart of drawScene, which switches the box's input off in stage 1 and sets just
      // its frame in stage 2.
      put(kBox, {{prop::input, true}});
      addTask(list, "bell", kBell);
    }
    return list;
  }

  void drawScene() override {
    const int s = currentStage();
    // addPair appends, so the list must be emptied before the loop or a redraw would double the
    // pairs.
    setDoubleHint(nullptr);
    for (int k = 0; k < 2; ++k) {
      const Tool& t = kTools[k];
      // The count alone decides. With saved counts {5, 2} and the knife unused, door 1 stands at
      // its last frame with input on and the knife's pair is offered, while door 4 stays closed at
      // frame 0.
      const bool open = countOf(k) == kCounted;
      // Marks the door as dealt with, so that a later find does not start its opening again.
      doorsOpen_[static_cast<std::size_t>(k)] = open;
      if (open && !used(t)) addPair(t);
      put(doorGroup(t.openDoor), {{prop::input, open}});
      put(doorAnim(t.openDoor), {{prop::frame, open ? kLastFrame : 0}});
      if (!open || s == 1) put(taskPicture(t.kind), {{prop::opacity, open ? 0 : 1}});
    }
    // Things already found must not be clickable again; the saved names are the short ones, such
    // as "battery3".
    if (auto found = foundCounted())
      for (const auto& v : found->list()) put(picture(v.toString()), {{prop::input, false}});
    for (const Tool& t : kTools) {
      const bool u = used(t);
      // Before the tool is used its three tasks can be neither clicked nor read on the panel,
      // whose lines are hidden below.
      for (const char* task : *t.tasks) put(picture(task), {{prop::input, u}});
      put(t.sprite, {{prop::opacity, u ? 0 : 1}, {prop::input, !u}});
      put(doorAnim(t.lockDoor), {{prop::frame, u ? kLastFrame : 0}});
      // The unlocked door and its lock take no more input, as the tool's use left them.
      put(doorGroup(t.lockDoor), {{prop::input, !u}});
      put(t.place, {{prop::input, !u}});
      for (int l : t.lines) put(line(l), {{prop::opacity, u ? 1 : 0}});
    }
    if (s == 1) {
      // The doors hang on the shared panel during stage 1, which is why leaving the stage or the
      // scene has to detach them.
      attach(kDoors, kPanel);
      put(kTaskList, {{prop::y, kStage1ListY}});
      put(kBox, {{prop::frame, 0}, {prop::input, false}});
    } else {
      if (scene().exists(kDoors)) scene().detach(kDoors);
      // Every battery and candy is found by now: their pictures are gone, as the panel took them.
      for (const char* kind : {"battery", "candy"})
        if (scene().exists(taskPicture(kind))) scene().remove(taskPicture(kind));
      put(kTaskList, {{prop::y, kStage2ListY}});
      put(kBox, {{prop::frame, kBoxOpen}});
    }
  }

  void stageTransition(int, std::function<void()> done) override {
    // The three-row layout belongs to stage 1's tasks and has to go before done() lets the stage
    // change proceed; the box's opening plays after that, and the panel is rearranged at its end.
    if (auto t = table()) t->set("tasks_line_pos", rt::Value());
    done();
    level4::playSfx(ctx_, "aud_ho_ricksbag_box");
    auto self = this->self<HoRicksbag>();
    kit::chain(ctx_, {kit::play(kBox)}, [self] {
      if (self->scene().exists(kDoors)) self->scene().detach(kDoors);
      self->put(kTaskList, {{prop::y, kStage2ListY}});
      self->put(line(1), {{prop::opacity, 1}});
    });
  }

  // The shared panel goes back to its standard state for the next scene, whatever the stage.
  void onClose() override {
    // Each is checked first, because in stage 2 the task pictures may have been removed already.
    for (const std::string& o : {std::string(kDoors), taskPicture("battery"), taskPicture("candy")})
      if (scene().exists(o)) scene().detach(o);
    put(kTaskList, {{prop::y, kStandardListY}});
    for (int i = 2; i <= 7; ++i) put(line(i), {{prop::opacity, 1}});
  }

 private:
  // Three rows of task numbers that place each of 1 to 8 once: sock and tincan; batteries, belt,
  // scissors and candies; totem and ship. The numbers follow kTasks, so reordering that list means
  // changing these too.
  void setStage1Rows() {
    if (auto t = table())
      t->set("tasks_line_pos",
             rt::newList({rt::Value(rt::newList({2, 3})), rt::Value(rt::newList({1, 4, 5, 8})),
                          rt::Value(rt::newList({6, 7}))}));
  }

  // ---- the saved counts and tools ----
  rt::TablePtr complete() const {
    auto e = entry();
    return e ? e->get("complete").table() : nullptr;
  }
  rt::TablePtr foundCounted() const {
    auto e = entry();
    return e ? e->get("complete_img").table() : nullptr;
  }
  // Script lists count from 1, hence k + 1. A missing entry or count reads as 0, which leaves the
  // door closed.
  int countOf(int k) const {
    auto c = complete();
    return c ? static_cast<int>(c->get(k + 1).num(0)) : 0;
  }
  bool used(const Tool& t) const {
    auto s = state();
    return s && s->get(t.used).num(0) == 1;
  }

  // ---- the pair hint ----
  rt::TablePtr pairs() const {
    return rt::getPath(ctx_.rt.global("game"), {kStem, "double_hint"}).table();
  }
  // Stored in the global `game` table under the stem, where the solver reads it too; a null list
  // clears the hint.
  void setDoubleHint(const rt::TablePtr& list) {
    if (auto game = ctx_.rt.global("game").table())
      rt::ensureTable(game, kStem)->set("double_hint", list ? rt::Value(list) : rt::Value());
  }
  // Adds the tool's sprite and its lock as one pair, starting a list if there is none, so both
  // tools can be on offer together.
  void addPair(const Tool& t) {
    auto list = pairs();
    if (!list) {
      list = rt::newTable();
      setDoubleHint(list);
    }
    list->push(rt::newList({t.sprite, t.place}));
  }

  // ---- the finds ----
  void itemFound(const std::string& task) {
    const bool single = task != "bell" && !counts(task) &&
                        std::find(kTasks.begin(), kTasks.end(), task) != kTasks.end();
    // The first reason that fits is the one reported, and nothing is changed when there is one.
    const char* why = !single                          ? "is no single task of the scene"
                      : currentStage() != 1            ? "is no task of this stage"
                      : foundAlready(task)             ? "is found already"
                      : !scene().exists(picture(task)) ? "has no picture in the scene"
                                                       : nullptr;
    if (why) return refuse("ItemFound", "'" + task + "'", why);
    findCaptioned(picture(task), task, false, 0);
  }

  void countedFound(const std::string& kind, int i) {
    const std::string name = kind + n(i);
    auto c = complete();
    auto found = foundCounted();
    const bool known = counts(kind) && i >= 1 && i <= kCounted;
    // The name list guards the count: a second report of battery3 is refused, so one object cannot
    // be counted twice.
    const bool again = known && found &&
                       std::any_of(found->list().begin(), found->list().end(),
                                   [&name](const rt::Value& v) { return v == rt::Value(name); });
    // The order matters: the name is checked before the scene is asked for its picture, and the
    // saved tables are checked before anything is written to them.
    const char* why = !known                              ? "is no counted thing of the scene"
                      : currentStage() != 1               ? "is no task of this stage"
                      : again                             ? "is found already"
                      : !c || !found                      ? "has no saved count"
                      : !scene().exists(counted(kind, i)) ? "has no picture in the scene"
                                                          : nullptr;
    if (why) return refuse("ItemFound2", "'" + name + "'", why);
    const int k = kind == "battery" ? 0 : 1;
    c->set(k + 1, countOf(k) + 1);
    found->push(name);
    // The flag is needed because a count stays at 5. After the batteries' door has opened, each
    // further candy still sees countOf(0) == 5, and the flag lets it pass on to the candy test.
    // One find raises one count, so at most one door opens here.
    if (countOf(0) == kCounted && !doorsOpen_[0])
      openDoor(0);
    else if (countOf(1) == kCounted && !doorsOpen_[1])
      openDoor(1);
    findCaptioned(counted(kind, i), kind, false, 0);
  }

  void bellFound() {
    if (currentStage() != 2 || !scene().exists(kBell))
      return refuse("BellFound", "the bell", "is no task now");
    findCaptioned(kBell, "bell", true, 171);
  }

  // ---- the doors ----
  void openDoor(int k) {
    const Tool& t = kTools[k];
    // Input stays locked from the find through the delay to the end of the animation. The flag is
    // set at once rather than at the end, and as the count is already saved, leaving in between
    // simply shows the door open at the next entry.
    lock(true);
    doorsOpen_[static_cast<std::size_t>(k)] = true;
    addPair(t);
    auto self = this->self<HoRicksbag>();
    kit::chain(ctx_,
               {kit::wait(kTimer, kDoorDelay), kit::sound(level4::sfx("aud_ho_ricksbag_break")),
                kit::play(doorAnim(t.openDoor))},
               [self, door = t.openDoor] {
                 self->lock(false);
                 self->put(doorGroup(door), {{prop::input, true}});
               });
  }

  // ---- the tools ----
  const Tool* toolNamed(const std::string& name, const char* op) {
    // A known tool that is used or gone gives null quietly; a name that belongs to no tool is
    // refused.
    for (const Tool& t : kTools)
      if (name == t.name) return scene().exists(t.sprite) && !used(t) ? &t : nullptr;
    refuse(op, "'" + name + "'", "is no tool of the scene");
    return nullptr;
  }

  void grab(const Tool& t) {
    // Taken before the drag moves the tool, since a wrong drop puts it back here.
    if (const auto* p = scene().get(t.sprite))
      restAt_[static_cast<std::size_t>(indexOf(t))] = {p->x, p->y};
    setCursor(ctx_, "CURSOR_DEFAULT");
    ctx_.pf.pointer.startDrag(t.sprite);
  }

  // Called at every move of the drag; only its start counts. The tool keeps its place on screen
  // as it goes over the panel.
  void dragStarts(const Tool& t) {
    // Being under kTop already means the start was handled. The drop moves the tool back to its
    // holder, so the next drag plays the sound and moves it again.
    if (scene().parent(t.sprite) == kTop || !scene().exists(kTop)) return;
    calls::cmn::playAudio(ctx_, chan::snd, common_audio::path("aud_game_take_inventory"));
    moveUnder(t.sprite, kTop);
  }

  // The position must be read in the new parent's coordinates before x and y are written,
  // otherwise the old numbers would count from another origin and the object would jump on screen.
  void moveUnder(const std::string& object, const std::string& parent) {
    const pf::Vec2 at = scene().positionIn(object, parent);
    scene().attach(object, parent);
    put(object, {{prop::x, at.x}, {prop::y, at.y}});
  }

  void drop(const Tool& t) {
    auto& pointer = ctx_.pf.pointer;
    if (pointer.dragged() == t.sprite) pointer.stopDrag();
    if (!scene().exists(t.sprite) || used(t)) return;
    // Back to the holder before the test, because the rest position used after a wrong drop is
    // measured in that parent.
    if (scene().exists(t.holder)) moveUnder(t.sprite, t.holder);
    if (!pointer.overlap(t.hitPart, t.place)) {
      calls::cmn::wrongApply(ctx_);
      // Nothing is kept of a wrong drop: the tool lies in its holder as before.
      const pf::Vec2 rest = restAt_[static_cast<std::size_t>(indexOf(t))];
      put(t.sprite, {{prop::x, rest.x}, {prop::y, rest.y}});
      return;
    }
    put(t.sprite, {{prop::opacity, 0}, {prop::input, false}});
    // Saved before the unlocking plays, so an exit during the animation still finds the door
    // unlocked at the next entry.
    if (auto s = state()) s->set(t.used, 1);
    // A single pair in the list is this tool's own, so the hint is cleared; a candy door opening
    // later starts a new list. With two pairs, using the knife first keeps the list, and using the
    // key then clears it because the knife is used.
    const Tool& other = kTools[1 - indexOf(t)];
    auto list = pairs();
    // While the other door's tool still waits, the hint keeps both pairs and passes over this
    // one, whose objects no longer take input.
    if (!list || list->length() == 1 || used(other)) setDoubleHint(nullptr);
    lock(true);
    level4::playSfx(ctx_, t.sound);
    // Door, group and lock are all switched off, so nothing can be dropped here again; drawScene
    // repeats this for the group and the lock at later entries.
    put(doorAnim(t.lockDoor), {{prop::input, false}});
    put(doorGroup(t.lockDoor), {{prop::input, false}});
    put(t.place, {{prop::input, false}});
    auto self = this->self<HoRicksbag>();
    // The three tasks become clickable only once the door has opened and the lines have faded in.
    // The callback may hold t by reference because it is an element of kTools, which outlives the
    // scene.
    kit::chain(ctx_,
               {kit::play(doorAnim(t.lockDoor)),
                kit::alongside(kit::fade(line(t.lines[1]), 0, 1, kLineFade)),
                kit::alongside(kit::fade(line(t.lines[2]), 0, 1, kLineFade)),
                kit::fade(line(t.lines[0]), 0, 1, kLineFade)},
               [self, &t] {
                 self->lock(false);
                 for (const char* task : *t.tasks) self->put(picture(task), {{prop::input, true}});
               });
  }

  // Indexed like kTools; true from the moment a door's opening begins, and worked out anew from
  // the counts by drawScene.
  std::array<bool, 2> doorsOpen_{};
  // Where each tool lay when last grabbed, in its holder's coordinates.
  std::array<pf::Vec2, 2> restAt_{};
  // The doors, tools, locks and counters as snapshotMore recorded them, put back by rebuildMore.
  std::vector<Snapshot> panelObjects_;
};

}  // namespace

}  // namespace level4::ricksbag

void registerHoRicksbag(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::ricksbag::HoRicksbag>(ctx, assetPath, name);
}

}  // namespace qv
