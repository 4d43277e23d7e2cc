/*
 * Drives a hidden-object scene from level load to its end, with the engine calling the handlers
 * that `install` binds. `init` declares the win event and records the layout, `load` binds the
 * saved state, and `preOpen` either resumes the story or rebuilds the scene for a replay before it
 * shows the panel or goes on to the win. The saved entry and its board carry stage and puzzle
 * state between these steps, while `winInProgress_` keeps a win from beginning twice. The
 * snapshots must be taken in `init`, because a replay restores the scene from them. The item panel
 * scene at the end is the same cycle without stages or a win of its own.
 */
#include "levels/common/ho_frame/ho_frame.h"

#include <algorithm>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/room.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv::hoframe {

namespace {

constexpr const char* kWinSound = "aud_game_ho_win_1";
constexpr const char* kHintButton = "InterfaceWidget_BtnHint";
// Passed to the wait in `enterWon` that separates entering a won scene from running its win.
constexpr double kWinDelay = 0.1;

// A name `objectName` can't split gives an empty string, so the caller needs no check of its own.
std::string afterPrefix(const std::string& name) {
  return objectName(name).value_or("");
}

// Needed when a missing object is made again, since a snapshot keeps no kind. "obj" gives a group
// and "anm" a frame animation; other prefixes, or none at all, give a sprite.
pf::ObjKind kindOf(const std::string& name) {
  const std::string prefix = objectPrefix(name).value_or("");
  if (prefix == "obj") return pf::ObjKind::Group;
  if (prefix == "anm") return pf::ObjKind::FrameAnim;
  return pf::ObjKind::Sprite;
}

}  // namespace

// The order matters: the base reads `config` before it is moved into `config_`, and `names_` is
// built from `config_` because the parameter has been moved from by then.
Scene::Scene(Context& ctx, Config config)
    : FrameModule(ctx, "ho", config.stem, winDeclaration(config)),
      config_(std::move(config)),
      names_(config_) {}

// The win event: its hint record points at the entry gate in the exit room; the win part runs
// wherever the player is, the start part waits for the scene. The replay of a level load queues
// both for a started scene too, so each tests its own flag.
kit::RoomDecl winDeclaration(const Config& config) {
  // Works from the config alone, without a context, so the declaration can be built before the
  // scene exists. `hintRoom` has no part here; `init` sets it later.
  const Names names(config);
  kit::EventDecl e{.name = names.event, .family = kit::Family::Plain};
  e.record = kit::HintRecord{.type = "win",
                             .zz = config.hintZone.empty() ? names.module : config.hintZone,
                             .zzGate = config.hintGate.empty() ? names.entryGate : config.hintGate};
  kit::PartDecl winPart{.kind = kit::PartKind::Only, .place = kit::kInstant};
  for (const auto& op : config.winEffects)
    winPart.ops.push_back(kit::when(kit::ifDone({names.event}), op));
  e.parts.push_back(std::move(winPart));
  // Each part is copied because its place and its operations are rewritten, while the config stays
  // as it was. A part with no place waits for the configured exit room.
  for (auto p : config.moreWinParts) {
    if (p.place.empty()) p.place = config.exitRoom;
    for (auto& op : p.ops) op = kit::when(kit::ifDone({names.event}), op);
    e.parts.push_back(std::move(p));
  }
  // Copied into locals so that the lambda below holds its own values; the `config` reference may
  // be gone when the part runs.
  const std::string stem = config.stem, event = names.event;
  const bool shadows = config.deleteShadows;
  kit::PartDecl startPart{.kind = kit::PartKind::Beg, .place = names.module};
  startPart.ops.push_back(kit::bespoke([stem, event, shadows](Context& ctx) {
    // Tests the start flag and not the done flag: a scene that was never begun has nothing to
    // process.
    if (calls::cmn::isEventStart(ctx, event))
      calls::common_impl::processHoStart(ctx, stem, shadows);
  }));
  e.parts.push_back(std::move(startPart));
  return kit::RoomDecl{.room = config.exitRoom, .events = {std::move(e)}};
}

void Scene::install(const rt::Binder& op) {
  op(hook::kInit, [this] { init(); });
  op(hook::kLoad, [this] { load(); });
  op(hook::kPreOpen, [this] { preOpen(); });
  op(hook::kOpen, [this] { open(); });
  op(hook::kPreClose, [this] { preClose(); });
  op(hook::kClose, [this] { close(); });
  op("HoComplete", [this] { hoComplete(); });
  // The completion service tells a scene without its own win by this entry's absence.
  if (config_.ownWin) op("win", [this] { win(); });
  // Counting starts at 2 because a fresh entry is already at stage 1. With `stages` 3 this binds
  // "stage_2" and "stage_3"; with 1 it binds none.
  if (config_.stageList)
    for (int n = 2; n <= config_.stages; ++n)
      op("stage_" + std::to_string(n), [this, n] { stage(n); });
  installScene(op);
}

rt::TablePtr Scene::initialState() {
  return rt::newTable();
}

rt::TablePtr Scene::stagesTask() {
  return rt::newTable();
}

void Scene::showPanel(const rt::TablePtr& list) {
  if (config_.panel == Panel::Items)
    calls::interface_impl::itemPanelShow(ctx_, list);
  else
    calls::interface_impl::taskPanelShow(ctx_, list);
}

// An override must call `done` in the end: until then the new list isn't handed to the panel and
// the stage groups keep their old input.
void Scene::stageTransition(int, std::function<void()> done) {
  done();
}

// An override must call `done` in the end, as it leads to `winEnd`, which lifts the lock taken by
// `beginWin`.
void Scene::winSequence(std::function<void()> done) {
  done();
}

// The saved `stage` is a pair of current stage and total, so {2, 3} gives 2. With no entry or no
// such list the answer is 1, which also lets scenes without a stage list pass the stage test in
// `preOpen`.
int Scene::currentStage() const {
  auto e = entry();
  auto stage = e ? e->get("stage").table() : nullptr;
  return stage ? static_cast<int>(stage->get(1).integer(1)) : 1;
}

void Scene::setNewTask() {
  calls::interface_impl::taskPanelSetNewTask(ctx_, stagesTask());
}

// ---- Init and Load ----

void Scene::init() {
  calls::room::define(ctx_, names_.module);
  if (auto game = ctx_.rt.global("game").table()) {
    auto relations = rt::ensureTable(game, "relations");
    rt::ensureTable(relations, names_.module)->set("exitroom", config_.exitRoom);
  }
  winInProgress_ = false;
  initScene();
  room().declare();
  // Comes after `declare`, since it changes one field of the record declared there.
  if (!config_.hintRoom.empty()) kit::setHintField(ctx_, names_.event, "room", config_.hintRoom);
  takeSnapshot();
  snapshotMore();
}

void Scene::takeSnapshot() {
  auto& scene = ctx_.pf.scene;
  // Emptied first, so that a second `Init` replaces the snapshot and doesn't add to it.
  start_.clear();
  startShadows_.clear();
  startIcons_.clear();
  for (const auto& task : config_.tasks) {
    for (const auto& object : task.objects)
      if (scene.exists(object)) start_.push_back(record(object));
    if (task.shadow && !task.objects.empty()) {
      // The prefix is "spr_" whatever the first object's own is: both "spr_attic_lamp" and
      // "obj_attic_lamp" lead to "spr_attic_lamp_shadow".
      const std::string shadow = "spr_" + afterPrefix(task.objects.front()) + "_shadow";
      if (scene.exists(shadow)) startShadows_.push_back(record(shadow));
    }
    const std::string icon = "itm_" + config_.stem + "_" + task.name;
    if (config_.icons && scene.exists(icon)) {
      // Every icon goes back into the scene's holder, wherever the item panel left it.
      Snapshot s = record(icon);
      s.parent = names_.items;
      startIcons_.push_back(std::move(s));
    }
  }
}

void Scene::newStart() {
  // Bound before the entry is looked up, so the scene has a board to play on even when there is no
  // entry to save it in.
  bindBoard(initialState());
  auto e = entry();
  if (!e) return;
  e->set("stage", rt::newList({1, config_.stages}));
  // Stores the bound table itself, so that later changes to the board land in the entry.
  e->set(config_.stateKey, board());
}

// Both early returns leave before `onLoad`, so a scene without a stage list or a saved entry
// doesn't get that hook.
void Scene::load() {
  if (!config_.stageList) return;
  auto e = entry();
  if (!e) {
    ctx_.pf.log.write("[warning] " + names_.module + ".Load: no saved entry '" + names_.event +
                      "'; the scene is played without keeping its state");
    bindBoard(initialState());
    return;
  }
  // A replay starts over even if its entry holds a stage from an earlier one.
  if (!e->get("stage").isTable() || replay()) newStart();
  bindBoard(e->get(config_.stateKey).table());
  // A damaged entry with a stage but no state plays on from a fresh state.
  if (!board()) {
    bindBoard(initialState());
    e->set(config_.stateKey, board());
  }
  onLoad();
}

// ---- the room hooks ----

Scene::Snapshot Scene::record(const std::string& name) const {
  const auto& scene = ctx_.pf.scene;
  // Every scene records its task objects at every level load; the typed copy spares making a
  // record of each, and the restore puts it back as the record would.
  const pf::ObjectProps* props = scene.get(name);
  return {name, props ? std::optional<pf::ObjectProps>(*props) : std::nullopt, scene.parent(name)};
}

// Properties go on only after the object exists, and the parent is set last, which also brings
// back an object that still exists but was moved elsewhere. A snapshot without properties restores
// just existence and parent.
void Scene::restore(const Snapshot& s) {
  auto& scene = ctx_.pf.scene;
  if (!scene.exists(s.name)) scene.create(s.name, kindOf(s.name), s.parent);
  if (s.props) scene.applyProps(s.name, *s.props);
  scene.attach(s.name, s.parent);
}

void Scene::addTask(const rt::TablePtr& list, const std::string& task, const std::string& hint,
                    bool marked) {
  // The 1 is the number of finds the task needs. The hint object sits in a list within a list, the
  // shape the task's hints are passed in.
  calls::interface::taskPanelTaskAdd(ctx_, list, task, 1, marked,
                                     rt::Value(rt::newList({rt::Value(rt::newList({hint}))})));
}

void Scene::nameHintProgress(const std::vector<OwnEvent>& events) {
  auto names = rt::newTable();
  for (const auto& e : events) names->push(e.name);
  if (auto t = table()) t->set("ho_hint_progress_names", names);
}

// Objects that don't exist now are left out, so `undoReplayed` won't touch them. One named by two
// events is recorded twice, and restoring it twice gives the same result.
std::vector<Scene::Snapshot> Scene::recordEvents(const std::vector<OwnEvent>& events) const {
  std::vector<Snapshot> out;
  for (const auto& e : events)
    for (const auto& o : e.objects)
      if (ctx_.pf.scene.exists(o)) out.push_back(record(o));
  return out;
}

void Scene::undoReplayed(const std::vector<OwnEvent>& events, const std::vector<Snapshot>& layout) {
  auto track = currentTrack(savedState(ctx_));
  for (const auto& event : events) {
    auto e = track ? track->get(event.name).table() : nullptr;
    // An event that was started but not done is passed over, with its flags and objects left as
    // they are.
    if (!e || e->get("done").num(0) != 1) continue;
    e->set("done", 0);
    e->set("start", 0);
    for (const auto& o : event.objects)
      for (const auto& s : layout)
        if (s.name == o) restore(s);
  }
}

void Scene::markTasks(const std::vector<std::string>& tasks) {
  if (!replay()) {
    for (const auto& task : tasks) calls::cmn::setMarkedTask(ctx_, config_.stem, task);
    return;
  }
  if (auto e = entry()) {
    auto unmark = rt::ensureTable(e, "unmark");
    for (const auto& task : tasks) unmark->set(task, rt::newTable({{"done", 0}, {"start", 0}}));
  }
}

bool Scene::markLifted(const std::string& task) const {
  // A task without an `unmark` record reads as 0, so its mark counts as still in place.
  return rt::getPath(rt::Value(entry()), {"unmark", task, "done"}).num(0) == 1;
}

void Scene::put(const std::string& object,
                std::initializer_list<std::pair<rt::Value, rt::Value>> props) {
  kit::put(ctx_, object, props);
}

void Scene::attach(const std::string& object, const std::string& parent) {
  auto& scene = ctx_.pf.scene;
  if (scene.exists(object) && scene.exists(parent)) scene.attach(object, parent);
}

void Scene::refuse(const std::string& op, const std::string& what, const std::string& why) const {
  ctx_.pf.log.write("[warning] " + names_.module + "." + op + ": " + what + " " + why +
                    "; ignored");
}

// Compares `task` with the `task` field of each saved find; without an entry or a list of finds
// nothing counts as found.
bool Scene::foundAlready(const std::string& task) const {
  auto e = entry();
  auto found = e ? e->get("found").table() : nullptr;
  if (!found) return false;
  for (const auto& f : found->list())
    if (f.get("task") == rt::Value(task)) return true;
  return false;
}

void Scene::findCaptioned(const std::string& picture, const std::string& task, bool shifted,
                          double shift) {
  auto& scene = ctx_.pf.scene;
  if (scene.exists(picture + "_shadow")) scene.remove(picture + "_shadow");
  if (!shifted) {
    calls::cmn::hoTaskFind(ctx_, picture, task, 1);
    return;
  }
  // Place and angle are read before `put` moves the picture, because the find is given the old
  // place. With x at 300 and a shift of 40 the picture goes to 340, while `at` still says 300.
  const pf::Vec2 at = scene.positionIn(picture, "");
  const double angle = scene.angleIn(picture, "");
  put(picture, {{"x", at.x + shift}, {"y", at.y}, {"angle", angle}});
  calls::cmn::hoTaskFind(ctx_, picture, task, 1, at);
}

void Scene::createNewObjects() {
  auto& scene = ctx_.pf.scene;
  for (const auto& s : start_) restore(s);
  // Shadows come after the task objects, so a shadow whose parent is one of them finds it there.
  // One that still exists is left untouched, unlike the objects and icons, which `restore` resets
  // in full.
  for (const auto& s : startShadows_) {
    if (scene.exists(s.name)) continue;
    scene.create(s.name, pf::ObjKind::Sprite, s.parent);
    if (s.props) scene.applyProps(s.name, *s.props);
  }
  for (const auto& s : startIcons_) restore(s);
}

void Scene::preOpen() {
  onPreOpen();
  if (config_.dragModeOff) ctx_.pf.mobile.request("drag_mode", {false});
  calls::cmn::stopAllEnvBut(ctx_, config_.ambience);
  calls::cmn::playAudio(ctx_, chan::env, config_.ambience, true);
  if (!replay()) {
    calls::common::setPreviousRoom(ctx_, exitRoom());
    calls::cmn::startTimePassing(ctx_, names_.module);
  } else {
    createNewObjects();
    rebuildMore();
    // Must precede `stagesTask` and `currentStage` below, which would otherwise see the stage the
    // last replay ended on.
    if (config_.stageList) newStart();
    // Left set by an earlier win, this would make `beginWin` refuse the new one.
    winInProgress_ = false;
    resetForReplay();
    const rt::Value hint = ctx_.rt.global(kHintButton);
    calls::interface::widgetSetInput(ctx_, hint, true);
    calls::interface::widgetSetVisible(ctx_, hint, true, true);
    kit::bindReplayExitGate(ctx_, names_.exitGate, names_.gateStem);
  }
  // Holds at the first visit only; once the event is started, coming back skips both calls.
  if (!calls::cmn::isEventStart(ctx_, names_.event)) {
    calls::cmn::initHo(ctx_, config_.stem);
    onFirstVisit();
  }
  // Built even for a finished scene, because `stagesTask` also sets the fields that the hint and
  // the panel read.
  const rt::TablePtr list = stagesTask();
  // A saved stage past the last one counts as complete even if the event isn't done yet: with 3
  // stages, a saved 4 goes to the win.
  if (!calls::cmn::isEventDone(ctx_, names_.event) && currentStage() <= config_.stages) {
    showPanel(list);
  } else if (config_.winAtOnce) {
    win();
  } else {
    enterWon();
  }
  drawScene();
}

void Scene::open() {
  calls::cmn::playAudio(ctx_, chan::mus, config_.music, true);
  onOpen();
}

void Scene::preClose() {
  if (config_.dragModeOff) ctx_.pf.mobile.request("drag_mode", {true});
  if (config_.panel == Panel::Items)
    calls::interface_impl::itemPanelHide(ctx_);
  else
    calls::interface_impl::taskPanelHide(ctx_);
  calls::cmn::stopAllMus(ctx_);
  if (!replay()) {
    // With `backgroundMusicWhenWon` off, the music starts again only when the player leaves an
    // unfinished scene.
    if (config_.backgroundMusicWhenWon || !calls::cmn::isEventDone(ctx_, names_.event))
      calls::common_impl::playBackgroundMusic(ctx_);
    calls::common_impl::stopwatchHoClose(ctx_);
    calls::interface::widgetSetInput(ctx_, "InterfaceWidget_Inventory", true);
    // Ends the hold that `hoComplete` or `beginWin` placed on the achievements.
    calls::common_impl::pauseAchiev(ctx_, false);
  } else {
    // Takes back what `preOpen` turned on for the replay: the exit gate and the hint button.
    ctx_.pf.scene.setProp(names_.exitGate, "input", false);
    const rt::Value hint = ctx_.rt.global(kHintButton);
    calls::interface::widgetSetInput(ctx_, hint, false);
    calls::interface::widgetSetVisible(ctx_, hint, false, true);
  }
  onPreClose();
}

void Scene::close() {
  onClose();
}

// ---- the end of play ----

void Scene::hoComplete() {
  if (replay()) {
    // From here on only the result window ends the replay.
    ctx_.pf.scene.setProp(names_.exitGate, "input", false);
    return;
  }
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::endTimePassing(ctx_, names_.module);
  auto record = savedState(ctx_);
  auto e = entry();
  auto noHint = noHintScenes(record);
  // A missing entry counts as played without hints. The `has` test lets a scene enter the set
  // once, so the achievement is checked once for it.
  if (noHint && !(e && e->get("is_hint").num(0) == 1) && !noHint->has(names_.event)) {
    noHint->set(names_.event, 1);
    calls::common_impl::checkAchiev(ctx_, "ho");
  }
  if (auto played = playedScenes(record); played && !played->has(names_.event))
    played->set(names_.event, 1);
}

void Scene::stage(int n) {
  lock(true);
  // The callback keeps the scene alive by sharing ownership, since a transition may finish long
  // after this call returns.
  auto self = std::static_pointer_cast<Scene>(shared_from_this());
  stageTransition(n, [self, n] {
    self->setNewTask();
    auto& scene = self->ctx_.pf.scene;
    // The groups switch after the transition: for stage 2, "obj_<stem>_stage_1" loses its input
    // and "obj_<stem>_stage_2" gains it. Scenes without such groups are unaffected.
    const std::string group = "obj_" + self->config_.stem + "_stage_";
    if (scene.exists(group + std::to_string(n - 1)))
      scene.setProp(group + std::to_string(n - 1), "input", false);
    if (scene.exists(group + std::to_string(n)))
      scene.setProp(group + std::to_string(n), "input", true);
  });
}

bool Scene::beginWin() {
  if (winInProgress_) return false;
  // Set before anything else, so a second call that arrives during the win's animation gets false
  // and changes nothing.
  winInProgress_ = true;
  calls::cmn::setEventDone(ctx_, names_.event);
  if (!replay()) {
    // Written at the start of the win, so a game left during the animation resumes in the exit
    // room and not in the finished scene.
    if (auto common = trackCommon(currentTrack(savedState(ctx_))))
      common->set("currentroom", exitRoom());
  } else {
    calls::int_dialog_secretroom::stopTimer(ctx_);
  }
  lock(true);
  calls::common_impl::pauseAchiev(ctx_, true);
  return true;
}

void Scene::win() {
  if (!beginWin()) return;
  auto self = std::static_pointer_cast<Scene>(shared_from_this());
  winSequence([self] { self->winEnd(); });
}

void Scene::leaveToExitRoom() {
  if (replay()) {
    lock(false);
    calls::int_dialog_secretroom::showAnim(ctx_);
    return;
  }
  calls::cmn::callEventHandler(ctx_, names_.event);
  calls::cmn::gotoRoom(ctx_, exitRoom());
}

void Scene::enterWon() {
  if (!config_.ownWin) {
    calls::common_impl::dialogHoShow(ctx_, false);
    return;
  }
  // Input is locked during the wait, so the player can't click in a scene that is already won.
  lock(true);
  auto self = std::static_pointer_cast<Scene>(shared_from_this());
  kit::chain(ctx_, {kit::wait(names_.timer, kWinDelay)}, [self] { self->win(); });
}

void Scene::winEnd() {
  lock(false);
  if (replay()) {
    calls::int_dialog_secretroom::showAnim(ctx_);
    return;
  }
  common_audio::playSfx(ctx_, kWinSound);
  calls::interface::itemPanelHide(ctx_);
  calls::interface::dialogHoShow(ctx_);
}

// ---- the item panel's scenes ----

Config itemPanelConfig(const std::string& stem, const std::string& exitRoom,
                       const std::string& ambience, const std::vector<std::string>& items,
                       const std::vector<ItemObjects>& extras,
                       const std::vector<std::string>& noShadow) {
  std::vector<ReplayTask> tasks;
  for (const auto& item : items) {
    // The picture has to come first, because `takeSnapshot` names the shadow after the first
    // object: "spr_attic_key" gives "spr_attic_key_shadow".
    std::vector<std::string> objects = {"spr_" + stem + "_" + item};
    // An item may appear in several `extras`; their objects are added in order. An entry for an
    // unlisted item has no effect.
    for (const auto& e : extras)
      if (item == e.item) objects.insert(objects.end(), e.objects.begin(), e.objects.end());
    const bool shadow = std::find(noShadow.begin(), noShadow.end(), item) == noShadow.end();
    tasks.push_back({item, objects, shadow});
  }
  return {.stem = stem,
          .exitRoom = exitRoom,
          .ambience = ambience,
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .deleteShadows = true,
          .panel = Panel::Items,
          .stageList = false,
          .ownWin = false,
          .icons = true,
          .tasks = tasks};
}

ItemPanelScene::ItemPanelScene(Context& ctx, Config config) : Scene(ctx, std::move(config)) {
  // Read through the member because the parameter of the same name hides it and has already been
  // moved from.
  for (const auto& task : this->config().tasks) items_.push_back(task.name);
}

void ItemPanelScene::installScene(const rt::Binder& op) {
  op("ItemFound", [this](const std::string& item) { itemFound(item); });
}

rt::TablePtr ItemPanelScene::stagesTask() {
  auto list = rt::newTable();
  for (const auto& item : items_)
    calls::interface_impl::itemPanelItemAdd(ctx_, list, item, false, picture(item));
  return list;
}

// Must match the name `itemPanelConfig` gives each task's first object, or the snapshot and the
// finds would speak of different pictures.
std::string ItemPanelScene::picture(const std::string& item) const {
  return "spr_" + config().stem + "_" + item;
}

void ItemPanelScene::itemFound(const std::string& item) {
  auto& scene = ctx_.pf.scene;
  const bool known = std::find(items_.begin(), items_.end(), item) != items_.end();
  // The picture itself is the record of a find: once it is gone the item counts as found. The
  // unknown name is tested first, since it would have no picture either and would get the wrong
  // reason in the log.
  const char* why = !known                         ? "is no thing of the scene"
                    : !scene.exists(picture(item)) ? "is found already"
                                                   : nullptr;
  if (why) return refuse("ItemFound", "'" + item + "'", why);
  if (scene.exists(picture(item) + "_shadow")) scene.remove(picture(item) + "_shadow");
  calls::cmn::hoItemFind(ctx_, picture(item), 1);
}

}  // namespace qv::hoframe
