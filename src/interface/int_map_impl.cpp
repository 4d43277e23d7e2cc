// The chapter map's implementation `int_map_impl` ("assets/interface/int_map_impl"): the map
// record `map_rooms` of `game` and its operations, the opening and closing steps with the marks
// of every room, the pointer handlers of the map's objects, travel, the global-task clock and
// the trophy-room buttons.
//
// The record is never saved: the progress replay at level load runs the instant parts that open,
// block and count down rooms again. So every handler a record operation gives an area carries
// its room by value, and a rebuilt record shows the same map as live play. The marks are decided
// afresh at each opening from the record, the game mode and the hint-place search.
#include <string>

#include "interface/trophy_visit.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/common/common.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kFront = "int_map";
constexpr const char* kImpl = "int_map_impl";
constexpr const char* kCaptionTimer = "tmr_map_port_click";
constexpr const char* kHere = "obj_int_map_here";
constexpr const char* kTaskText = "txt_int_map_global_task_txt";
constexpr const char* kClock = "spr_int_map_clock";
constexpr const char* kClockGlow = "spr_int_map_clock_glow";
constexpr const char* kTrophyButtons = "obj_int_map_btn_achcol";
constexpr const char* kLegendCollect = "spr_int_map_collectibles";
constexpr const char* kLegend[] = {"spr_int_map_all_task_fulfilled", "spr_int_map_task_to_fulfill",
                                   kLegendCollect};
constexpr const char* kBackFocus = "spr_int_map_impl_btn_back_focus";
constexpr const char* kMarks = "assets/interface/resources/map/";
constexpr double kAnimTime = 0.3;
constexpr double kCaptionTime = 2;
constexpr double kClockGrown = 1.1;
constexpr int kFadeInterp = 3;
const widget::kit::HoverStyle kHighlight{};
const widget::kit::HoverStyle kTrophyHighlight{0.3, 2, 2};

// Positions in a room's record entry.
enum Slot { kOpen = 1, kDone = 2, kTasksLeft = 3, kBlocked = 4, kCollectables = 5 };

// Handlers, marks and the release test all build the area's name here, and the marks add their
// endings to it: room "x" gives "spr_int_map_x", and its task mark is "spr_int_map_x_task". A
// change of the prefix must go together with the names of the scene's objects.
std::string area(const std::string& room) {
  return "spr_int_map_" + room;
}

// Decides whether the collectibles legend, the trophy buttons and the rooms' collect marks may
// show; either build flag is enough.
bool edition(Context& ctx) {
  const auto& b = ctx.pf.build.info();
  return b.collectors || b.survey;
}

// A handler that calls `op` of the map with the room, looked up by name when it runs.
rt::Value roomHandler(Context& ctx, const char* op, const std::string& room) {
  // `room` is copied into the handler, but `op` is captured as a bare pointer, so callers must
  // pass text that outlives the handler, as the literals below do. The same holds for `text` in
  // `bbtHandler`.
  return widget::action(std::string(kImpl) + "." + op + " " + room,
                        [&ctx, op, room] { ctx.rt.require(kImpl, op, {room}); });
}
rt::Value bbtHandler(Context& ctx, const char* text) {
  return widget::action(std::string(kImpl) + ".bbt " + text,
                        [&ctx, text] { calls::cmn::showBbt(ctx, text); });
}

// Handed on as a span, which owns nothing; the array is static, so the span stays valid after
// `visit` returns.
const char* const kCollectWidgets[] = {"InterfaceWidget_Achiev",  "InterfaceWidget_Inventory",
                                       "InterfaceWidget_BtnHint", "InterfaceWidget_BtnGuide",
                                       "InterfaceWidget_BtnMap",  "InterfaceWidget_BtnMenu",
                                       "InterfaceWidget_Bonus"};

// The record operations change `map_rooms` and the areas' handlers, `showStep` turns the record
// into marks, and a click comes back through `travel`, which closes the map before it changes the
// room. Between calls the class itself keeps only which room carries the position mark and whose
// caption is up.
class MapImpl : public widget::Implementation {
 public:
  explicit MapImpl(Context& ctx) : Implementation(ctx, "map") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    publish("map_open", false);
    publish("ANIM_TIME", kAnimTime);
    // `placeHere` skips a room equal to `here_`, so forgetting it makes the next opening attach
    // the position mark again even when the room is the same.
    here_.clear();
    // The timer may be left from an earlier `Init`; then it is only attached to this module's root
    // again and not created twice.
    if (!scene().exists(kCaptionTimer))
      scene().create(kCaptionTimer, pf::ObjKind::Timer, kImpl);
    else
      scene().attach(kCaptionTimer, kImpl);
  }

  void onInstall(const rt::Binder& op) override {
    op("WideScreenUpdate", [] {});
    op("SetButtonsScreen", [] {});
    op("CreateRooms", [this](const std::string& level) { createRooms(level); });
    op("OpenRoom", [this](const std::string& room) { openRoom(room); });
    op("BlockRoom", [this](const std::string& room) { blockRoom(room); });
    op("DecreaseRoomTasks", [this](const std::string& room) { decreaseTasks(room); });
    op("AddRoomCollectible", [this](const std::string& room) { addCollectible(room); });
    op("CloseLd", [this] { closeLd(); });
    op("MouseEnterMapIcon", [this](const std::string& room) { caption(room); });
    op("MouseLeaveMapIcon", [this](const std::string& room) { endCaption(room); });
    op("ClkMapRoom", [this](const std::string& room) { travel(room); });
    op("ShowGlobalTask", [this](rt::Flag inout) { clockHover(inout); });
    op("ExtraButFocus", [this](const std::string& button, rt::Flag inout) {
      widget::kit::hover(ctx_, "spr_int_map_btn_" + button + "_focus", inout, kTrophyHighlight);
    });
    op("MouseEnterBack", [this] { widget::kit::hover(ctx_, kBackFocus, true, kHighlight); });
    op("MouseLeaveBack", [this] { widget::kit::hover(ctx_, kBackFocus, false, kHighlight); });
    op("FocusClose",
       [this](rt::Flag inout) { setCursor(ctx_, inout ? "CURSOR_DOWN" : "CURSOR_DEFAULT"); });
    op("GotoAchievements", [this] { visit("rm_achievements", trophy::kHudWidgets); });
    op("GotoCollectable", [this](double num) {
      // Only the first collectables room exists; any other number would leave the HUD deaf.
      if (num != 1) {
        ctx_.pf.log.write("int_map_impl.GotoCollectable: no collectables room " +
                          rt::Value(num).toString() + "; nothing happens");
        return;
      }
      visit("rm_collectable", kCollectWidgets);
    });
  }

  // All states and marks are set before the fade is returned, so the map is complete while still
  // at opacity 0. `hideStep` takes back the freeze, the list entry and the in-map flag; a new
  // global effect here needs its counterpart there.
  widget::Step showStep(const rt::Args&) override {
    publish("map_open", true);
    ctx_.pf.level.freeze();
    calls::common_impl::setInMap(ctx_, true);
    calls::interface::addIntToList(ctx_, kFront);
    calls::interface_impl::dialogHintHide(ctx_);
    // The number picks the text key: task 2 shows "str_global_task_2", while 0 or less leaves the
    // line empty. `clockHover` uses the same limit and the same key.
    const long long task = globalTask(savedState(ctx_));
    scene().setProp(kTaskText, prop::text,
                    task > 0 ? "str_global_task_" + std::to_string(task) : "");
    placeHere();
    const bool ed = edition(ctx_), marks = taskMarksShown(savedState(ctx_));
    scene().setProp(kLegendCollect, prop::opacity, ed ? 1 : 0);
    scene().set(kTrophyButtons, rt::Table{{prop::opacity, ed ? 1 : 0}, {prop::input, ed}});
    for (const char* legend : kLegend) scene().setProp(legend, prop::opacity, marks ? 1 : 0);
    // The loop has just given the collectibles entry the opacity of the task marks, so this must
    // come after it. The entry ends up shown only when both `ed` and `marks` hold.
    if (!ed) scene().setProp(kLegendCollect, prop::opacity, 0);
    if (auto rooms = record())
      for (const auto& [room, entry] : rooms->entries())
        if (room.isString()) markRoom(room.str(), entry.table(), ed, marks);
    return {{widget::tween(kFront, pf::Channel::Opacity, 0, 1, kAnimTime, kFadeInterp)}};
  }

  widget::Step hideStep(const rt::Args&) override {
    publish("map_open", false);
    ctx_.pf.level.unfreeze();
    // An input lock can outlast the map; in that case the lock object takes input again once the
    // level is unfrozen.
    if (calls::common_impl::inputLocked(ctx_))
      scene().setProp("obj_int_top_lock", prop::input, true);
    calls::interface::removeIntFromList(ctx_);
    // From here on `travel` stops at its in-map test, so a click that lands during the fade-out
    // starts no journey.
    calls::common_impl::setInMap(ctx_, false);
    return {{widget::tween(kFront, pf::Channel::Opacity, 1, 0, kAnimTime, kFadeInterp)}};
  }

 private:
  // Looked up anew at each use and never kept, because the record can be rebuilt. The result is
  // null when there is no game table or it holds no `map_rooms`, and callers must test for that.
  rt::TablePtr record() {
    auto game = gameTable(ctx_);
    return game ? game->get("map_rooms").table() : nullptr;
  }
  // A null result has already been logged; the record operations then return without touching the
  // record or the scene.
  rt::TablePtr entry(const std::string& room) {
    auto rooms = record();
    auto e = rooms ? rooms->get(room).table() : nullptr;
    if (!e) ctx_.pf.log.write("int_map_impl: '" + room + "' is no room of the chapter's map");
    return e;
  }
  // A slot that is not filled reads as 0, so a room without a collectables count has none placed
  // and a room without an open flag is closed.
  static double slot(const rt::TablePtr& e, Slot s) { return e->get(static_cast<int>(s)).num(0); }
  static void setSlot(const rt::TablePtr& e, Slot s, double v) { e->set(static_cast<int>(s), v); }

  // ---- the record ----

  void createRooms(const std::string& level) {
    // Gives every room of the record the "wrong map" message on release. It has to run before
    // `OpenRoom` and `BlockRoom`, since a later run would replace the release handlers they set.
    scene().attach("obj_int_map_back_" + level, kImpl);
    if (auto rooms = record())
      for (const auto& [room, e] : rooms->entries())
        if (room.isString())
          scene().setHandler(area(room.str()), pf::PointerEvent::Up,
                             bbtHandler(ctx_, "wrong_map_clk"));
  }

  // Opening also lifts a block, in the record and in the release handler, so a blocked room is
  // freed by opening it again.
  void openRoom(const std::string& room) {
    auto e = entry(room);
    if (!e) return;
    setSlot(e, kOpen, 1);
    setSlot(e, kBlocked, 0);
    scene().setHandler(area(room), pf::PointerEvent::Up, roomHandler(ctx_, "ClkMapRoom", room));
    // The caption comes up on the press, although the operation is named after entering, and the
    // release then travels.
    scene().setHandler(area(room), pf::PointerEvent::Down,
                       roomHandler(ctx_, "MouseEnterMapIcon", room));
    scene().setProp(area(room), prop::opacity, 1);
    scene().setProp(area(room) + "_icon", prop::opacity, 1);
  }

  // Only the release handler changes. `kOpen` keeps its value and the press handler stays, so a
  // room opened before still shows its caption but answers the release with the blocked message.
  void blockRoom(const std::string& room) {
    auto e = entry(room);
    if (!e) return;
    setSlot(e, kBlocked, 1);
    scene().setHandler(area(room), pf::PointerEvent::Up, bbtHandler(ctx_, "blocked_map_clk"));
  }

  // Counted past 0 the count goes negative; only reaching exactly 0 marks the room done.
  void decreaseTasks(const std::string& room) {
    auto e = entry(room);
    if (!e) return;
    const double left = slot(e, kTasksLeft) - 1;
    setSlot(e, kTasksLeft, left);
    if (left == 0 && slot(e, kDone) == 0) setSlot(e, kDone, 1);
  }

  void addCollectible(const std::string& room) {
    // The found count lives in the saved state and the placed count in the record; `markRoom`
    // compares the two. The room is not checked against the record here, and without a table of
    // found items nothing is counted.
    auto found = collectFound(savedState(ctx_));
    if (!found) return;
    found->set(room, found->get(room).num(0) + 1);
  }

  // ---- the marks ----

  void placeHere() {
    // The mark goes to the current room if the map knows it, otherwise to the previous one, as in
    // a scene entered from a room. With no name at all the mark stays where it was.
    auto rooms = record();
    std::string room = calls::common::currentRoomName(ctx_);
    if (!rooms || rooms->get(room).isNil()) room = calls::common::prevRoomName(ctx_);
    if (room.empty() || room == here_) return;
    scene().attach(kHere, "obj_int_map_" + room);
    here_ = room;
  }

  void markRoom(const std::string& room, const rt::TablePtr& e, bool ed, bool marks) {
    if (!e) return;
    const std::string a = area(room);
    const bool open = slot(e, kOpen) == 1, blocked = slot(e, kBlocked) == 1;
    scene().setProp(a + "_unknown", prop::opacity, open ? 0 : 1);
    scene().setProp(a + "_unlock", prop::opacity, open ? 1 : 0);

    const double placed = slot(e, kCollectables);
    auto found = collectFound(savedState(ctx_));
    // Shows while the found count differs from the placed one: 1 of 3 shows the mark, 3 of 3 hides
    // it, and a room with none placed never has it. A room missing from the found table counts as
    // 0 found.
    const bool collect =
        open && ed && found && placed > 0 && found->get(room).num(0) != placed && marks;
    scene().setProp(a + "_collect", prop::opacity, collect ? 1 : 0);

    // The first matching case wins: unknown, blocked, done, then task. Unknown and blocked show
    // even with the task marks off. A done room with the marks off falls through to the last case
    // and gets opacity 0, and a room with tasks shows its mark only while the hint search finds a
    // place in it.
    std::string picture = "task";
    double opacity = 1;
    if (!open)
      picture = "unknown";
    else if (blocked)
      picture = "blocked";
    else if (slot(e, kDone) == 1 && marks)
      picture = "check";
    else
      opacity = marks && !calls::common_impl::currentHintPlace(ctx_, room).empty() ? 1 : 0;
    scene().set(a + "_task",
                rt::Table{{prop::resource, kMarks + picture}, {prop::opacity, opacity}});
    // The unknown mark wins: an unknown room shows no blocked overlay either.
    scene().setProp(a + "_block", prop::opacity, open && blocked ? 1 : 0);
  }

  // ---- pointer handlers ----

  // Ends a running caption at once, as its timer would.
  void endRunningCaption() {
    if (!ctx_.pf.timers.running(kCaptionTimer)) return;
    ctx_.pf.timers.stop(kCaptionTimer);
    // The stopped timer no longer runs its handler, so the highlight and the popup have to be
    // taken down here.
    if (!captionRoom_.empty()) endCaption(captionRoom_);
  }

  // The earlier caption must end first: that fades its highlight and clears `captionRoom_`, which
  // is then set for the new room. A second press on the same room therefore restarts the full two
  // seconds.
  void caption(const std::string& room) {
    endRunningCaption();
    widget::kit::hover(ctx_, area(room) + "_focus", true, kHighlight);
    // A room for which `objectName` gives nothing uses its own name for the popup key.
    const auto stem = objectName(room);
    calls::interface::popupShow(ctx_, "pop_" + stem.value_or(room));
    captionRoom_ = room;
    widget::kit::armTimer(ctx_, kCaptionTimer, kCaptionTime,
                          roomHandler(ctx_, "MouseLeaveMapIcon", room), name());
  }

  void endCaption(const std::string& room) {
    calls::interface::popupHide(ctx_);
    widget::kit::hover(ctx_, area(room) + "_focus", false, kHighlight);
    // `room` can be a reference to `captionRoom_` itself, passed by `endRunningCaption`, so
    // clearing must stay the last step; after it `room` would be empty too.
    if (room == captionRoom_) captionRoom_.clear();
  }

  // The platform hands the release to the pressed object wherever the pointer went; a release
  // away from the room's area is no click on it.
  bool releasedElsewhere(const std::string& room) {
    const auto& pointer = ctx_.pf.pointer;
    const pf::Vec2 p = pointer.position();
    // Both tests are needed: when another object was pressed, or none, the call did not come from
    // a press on this area and is let through.
    return pointer.pressedObject() == area(room) && pointer.objectAt(p.x, p.y) != area(room);
  }

  // Suppose the player is in a scene the record does not list, entered from room A: a click on A
  // only closes the map, a click on B closes it and goes to B. In room A itself a click on A also
  // just closes the map.
  void travel(const std::string& room) {
    if (releasedElsewhere(room)) return;
    endRunningCaption();
    if (!calls::common_impl::inMap(ctx_)) return;
    const std::string current = calls::common::currentRoomName(ctx_);
    auto rooms = record();
    const bool inScene = !rooms || rooms->get(current).isNil();
    if (inScene && room == calls::common::prevRoomName(ctx_)) {
      closeLd();  // the player stays in the scene entered from that room
      return;
    }
    closeLd();
    if (room == current) return;  // an open zone stays open
    calls::common::gotoRoom(ctx_, room);
    calls::common::closeOpenZone(ctx_);
  }

  void closeLd() {
    // Input is switched off before the close is asked for, so the map's root takes no more input
    // while it fades. The map button's module may be absent and is then skipped.
    if (auto button = ctx_.rt.module("int_button_map_impl")) button->set("in_map", false);
    scene().setProp(kFront, prop::input, false);
    ctx_.rt.require(kFront, "Close");
  }

  void clockHover(bool inout) {
    const long long task = globalTask(savedState(ctx_));
    if (task <= 0) return;
    const double s = scene().getProp(kClock, prop::scaleX).num(1);
    const double g = scene().getProp(kClockGlow, prop::opacity).num(0);
    const double to = inout ? kClockGrown : 1;
    // The time shrinks with the distance left, so the speed stays the same when the pointer turns
    // back midway. From 1 to 1.1 takes 0.3 s; entering at 1.05 leaves 0.05 * 0.3 / 0.1 = 0.15 s.
    // The glow uses the same time and ends together with the scale.
    const double time = (inout ? kClockGrown - s : s - 1) * kAnimTime / (kClockGrown - 1);
    ctx_.pf.anim.animate(kClock, pf::Channel::Scale, {{0, 2, {s, s}}, {time, 2, {to, to}}}, false,
                         {});
    ctx_.pf.anim.animate(kClockGlow, pf::Channel::Opacity,
                         {{0, 0, {g}}, {time, 0, {inout ? 1.0 : 0.0}}}, false, {});
    if (inout)
      calls::interface::popupShow(ctx_, "str_global_task_" + std::to_string(task));
    else
      calls::interface::popupHide(ctx_);
  }

  void visit(const char* room, std::span<const char* const> widgets) {
    trophy::start(ctx_,
                  {.room = room, .widgets = widgets, .clickSound = true, .afterRoomChange = {}});
  }

  std::string here_;         // the room that carries the position mark
  std::string captionRoom_;  // the room whose caption is up
};

}  // namespace

void registerMapImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<MapImpl>(ctx, assetPath, name);
}

}  // namespace qv
