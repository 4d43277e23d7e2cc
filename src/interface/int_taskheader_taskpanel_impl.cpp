// The task panel's live look "int_taskheader_taskpanel_impl" (published as `int_taskpanel_impl`):
// the panel that rises under the task header with twelve lines in three rows, text and picture
// tasks, the strike of a finished task, the flight of a found object to its line, the hand-over
// of a freed line to a waiting task, the stage changes, the row layout, the small count panel,
// the scene's panel icons and the phrase tasks of "voice2" scenes.
//
// The header's times and heights are copied at `Init`, so the header is added first; the
// inventory look's heights are read when a stage changes, since the bar may come later. Scene
// objects the look uses optionally (icons, pair icons, portraits) are looked up and skipped when
// missing.
#include <algorithm>
#include <cmath>
#include <string>

#include "interface/modules.h"
#include "platform/names.h"
#include "platform/strings.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/room.h"
#include "shared/calls/subroom.h"
#include "shared/interface/widget.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Draws the task lines and runs their animations, while the front end's module keeps which task
// stands on which line in `task_id` and `task_params`. Longer effects are chains: an animation
// ends in a trigger made by `call`, which runs the next operation registered in `onInstall`, as
// from LineFinished through LineStruck and LineHandedOver to LineBack. Settings of a scene come
// from the global table named after the current room, and progress comes from the saved state.
// Between steps the class remembers tasks waiting for a freed line, a dragged door item and
// whether the rows have left their standard places.
struct Rgb {
  double r, g, b;
};
constexpr Rgb kNormal{1, 1, 1};
constexpr Rgb kMarked{0.517647, 0.835294, 0.960784};
constexpr Rgb kCompleted{0.552941, 0.454902, 0.443137};

constexpr double kMoveTime = 0.6, kPosTop = 500, kPosBot = 1000;
constexpr double kChangeAlpTime = 0.3;
constexpr double kIconsY = 70, kPairIconX = 200;
// `kSlot` is half the distance between neighbouring lines: the four columns stand at 0, 162, 324
// and 486, and a row that is one line short moves right by 81 to stay centred.
constexpr double kSlot = 81, kRowStep = 11;
constexpr double kVoiceMaxWidth = 640, kVoiceOffset = 5;
constexpr double kStrikeScale = 0.526, kStrikeOpacity = 0.7;
constexpr double kCollectDrop = 191;
constexpr double kFlightReduction = 0.2;
constexpr int kLines = 12;

// The door panel: outer and inner door closed and open, and the positions of the task lines in
// "doors2" scenes, whose tasks stand as items beside the doors.
constexpr double kOuterDoorTop = 83, kOuterDoorBot = 200;
constexpr double kInnerDoorTop = 82, kInnerDoorBot = 250;
constexpr double kDoorHold = 0.3, kDoorSlideEnd = 0.8;
constexpr int kDoors = 4;
constexpr pf::Vec2 kDoorItemLinePos[kLines] = {{0, -37},   {162, -37}, {324, -37}, {486, -37},
                                               {-31, -11}, {132, -11}, {295, -11}, {456, -11},
                                               {31, -36},  {193, -36}, {358, -36}, {519, -36}};
constexpr const char* kDoorSound = "assets/levels/level2/audio/sfx/aud_ho_olddocuments_panel_move";
constexpr const char* kSubstrate = "spr_int_taskpanel_substrate";
constexpr const char* kDoorGroupOuter = "obj_int_taskpanel_panel_doors_1";
constexpr const char* kDoorGroupInner = "obj_int_taskpanel_panel_doors_2";

constexpr const char* kTasks = "obj_int_taskpanel_tasks";
constexpr const char* kCollect = "obj_int_taskpanel_collect";
constexpr const char* kGetFx = "assets/interface/resources/fx/ho_get_obj";
constexpr const char* kListFx = "assets/interface/resources/fx/ho_item_list";

std::string n(int i) {
  return std::to_string(i);
}
std::string lineGroup(int i) {
  return "obj_int_taskpanel_task_" + n(i);
}
std::string lineText(int i) {
  return "txt_int_taskpanel_task_" + n(i);
}
std::string strike(int i) {
  return lineGroup(i) + "_line";
}
// Nil becomes an empty string, so callers can test a missing field with `empty()`.
std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : v.isNil() ? "" : v.toString();
}
std::string outerDoor(int d) {
  return "spr_int_taskpanel_panel_doors_1" + n(d);
}
std::string innerDoor(int d) {
  return "spr_int_taskpanel_panel_doors_2" + n(d);
}
std::string doorHolder(int d) {
  return "spr_int_taskpanel_panel_doors_3" + n(d);
}
rt::Value colour(const Rgb& c) {
  return rt::Value(rt::newList({c.r, c.g, c.b}));
}

// Lines and doors are numbered from 1 in object names, operation arguments and the front end's
// tables alike; only the C++ array of door positions is read with one subtracted.
class TaskheaderTaskpanelImpl : public widget::Implementation {
 public:
  explicit TaskheaderTaskpanelImpl(Context& ctx) : Implementation(ctx, "taskpanel") {}

 protected:
  void onInit() override {
    const rt::Value header = ctx_.rt.global("int_taskheader_impl");
    // The fallbacks equal the values the header publishes, so without its table the panel still
    // moves with the same times and heights.
    moveBeg_ = header.get("MOVE_ANIM_TIME_BEG").num(0.6);
    moveEnd_ = header.get("MOVE_ANIM_TIME_END").num(1.2);
    headerTop_ = header.get("MOVE_ANIM_POS_Y_TOP").num(639);
    headerBot_ = header.get("MOVE_ANIM_POS_Y_BOT").num(830);
    publish("DIRECTION", 0);
    publish("MOVE_ANIM_TIME", kMoveTime);
    publish("MOVE_ANIM_POS_Y_TOP", kPosTop);
    publish("MOVE_ANIM_POS_Y_BOT", kPosBot);
    publish("TASKHEADER_MOVE_ANIM_TIME_BEG", moveBeg_);
    publish("TASKHEADER_MOVE_ANIM_TIME_END", moveEnd_);
    publish("TASKHEADER_MOVE_ANIM_POS_Y_TOP", headerTop_);
    publish("TASKHEADER_MOVE_ANIM_POS_Y_BOT", headerBot_);
    publish("CHANGE_TASK_ALP_TIME", kChangeAlpTime);
    // This class reads the table in `rebuild` and empties it in `NewTaskEnd`; the tasks of the
    // next stage must be in it before the rebuild runs.
    publish("HO_TASK_NEW", rt::newTable());
    publish("PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP", kOuterDoorTop);
    publish("PANEL_DOORS_1_MOVE_ANIM_POS_Y_BOT", kOuterDoorBot);
    publish("PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP", kInnerDoorTop);
    publish("PANEL_DOORS_2_MOVE_ANIM_POS_Y_BOT", kInnerDoorBot);
    dragObj_.clear();
    dragParent_.clear();
    publishDrag();
    const rt::Value top = ctx_.rt.global("InterfaceWidget_Top_Name");
    // The collect object hangs under the top widget and not under the panel, so it does not follow
    // the panel's slides. That is why `TaskHeaderHideAnim` gives it a track of its own and
    // `headerShow` puts it back to 0.
    scene().attach(kCollect, top.isString() ? top.str() : "int_top");
  }

  widget::Step showStep(const rt::Args&) override {
    // Starts from the current height and not from `kPosBot`, so a slide that interrupts another
    // one goes on without a jump.
    return {{widget::tween(name(), pf::Channel::Y, y(), kPosTop, kMoveTime, 2)}};
  }
  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(name(), pf::Channel::Y, y(), kPosBot, kMoveTime, 1)}};
  }

  void onInstall(const rt::Binder& op) override {
    op("TaskHeaderShowAnim", [this](const std::string& id) { headerShow(id); });
    op("TaskHeaderHideAnim", [this](const std::string& id) {
      // The panel is down at `moveBeg_` (0.6 s); the third key repeats that height to stretch the
      // track to `moveEnd_` (1.2 s), the length of the header's own move.
      widget::playStep(
          ctx_, frontEnd(), id,
          {{{name(),
             pf::Channel::Y,
             {{0, 1, {y()}}, {moveBeg_, 0, {headerBot_}}, {moveEnd_, 0, {headerBot_}}}},
            {kCollect, pf::Channel::Y, {{0, 1, {0}}, {moveBeg_, 1, {kCollectDrop}}}}}});
    });
    op("SetTask", [this](int line, const rt::Value& params) { setTask(line, params); });
    op("SetTaskImg", [this](int line, const rt::Value& params) { setTaskImg(line, params); });
    op("IsTaskImg", [this](const std::string& id) { return isTaskImg(id); });
    op("UnmarkTaskAnim",
       [this](int line, const rt::Value&) { setColour(lineText(line), kNormal); });
    // Marking needs no animation of its own: the marked colour is chosen when `setTask` writes the
    // line.
    op("MarkTaskAnim", [](const rt::Args&) {});
    op("CompleteTaskAnim", [this](const std::string& task, const std::string& item, int line,
                                  double left, const std::string& id, const rt::Value& endFunc) {
      completeAnim(task, item, line, left, id, endFunc);
    });
    op("LineFinished", [this](int line, const std::string& id, const rt::Value& endFunc) {
      lineFinished(line, id, endFunc);
    });
    op("LineStruck", [this](int line, const std::string& id) { lineStruck(line, id); });
    op("LineHandedOver", [this](int line, const std::string& id) { lineHandedOver(line, id); });
    // Last link of the hand-over: the objects in the new task's hint take input once its line has
    // faded in, unless the task is marked.
    op("LineBack", [this](const rt::Value& task) {
      if (task.get("marked").num() == 0) setHintInput(task, true);
    });
    op("SetNewTaskAnim", [this] { newTaskAnim(); });
    op("NewTaskRebuild", [this](bool sliding) { rebuild(sliding); });
    // Both ways through `rebuild` end here. Emptying the list keeps a finished stage's tasks from
    // being laid out a second time.
    op("NewTaskEnd", [this] {
      publish("HO_TASK_NEW", rt::newTable());
      calls::cmn::lockInput(ctx_, false);
    });
    op("SetTaskPos", [this](int count) { setTaskPos(count); });
    op("CheckTaskChange", [this](int line) { return lineMayChange(line); });
    op("ShowedTaskCountNumSet", [this](const rt::Value&) { showCount(); });
    // Without a stem the operation works on the current scene, which is also how
    // `OpenPanelDoorAnim` treats its own optional stem.
    op("IsAllPanelDoorsItmUsed", [this](const std::optional<std::string>& stem) {
      return allDoorItemsUsed(stem.value_or(sceneStem()));
    });
    op("OpenPanelDoorAnim", [this](int door, int stage, const std::optional<std::string>& stem,
                                   const rt::Value& trigger) {
      openDoorAnim(door, stage, stem.value_or(sceneStem()), trigger);
    });
    op("PanelDoorsObjStartDrag", [this](const std::string& obj) {
      dragObj_ = obj;
      // The parent must be read before the `attach` below changes it, since the drop puts the
      // object back under this name.
      dragParent_ = scene().parent(obj);
      publishDrag();
      const rt::Value top = ctx_.rt.global("InterfaceWidget_Top_Name");
      scene().attach(obj, top.isString() ? top.str() : "int_top");
    });
    op("PanelDoorsObjDragDrop", [this] {
      // A drop with no drag under way moves nothing and just publishes the empty names again.
      if (!dragObj_.empty()) scene().attach(dragObj_, dragParent_);
      dragObj_.clear();
      dragParent_.clear();
      publishDrag();
    });
  }

 private:
  double y() { return scene().getProp(name(), prop::y).num(); }
  rt::Value frontField(const char* key) { return ctx_.rt.global(frontEnd()).get(key); }

  std::string room() { return text(calls::room::current(ctx_)); }
  // The room "ho_attic" gives "attic". Any room without the "ho_" prefix gives an empty stem,
  // which `headerShow` and `setUpDoors` take as having no scene objects to set up.
  std::string sceneStem() {
    const std::string r = room();
    return r.rfind("ho_", 0) == 0 ? r.substr(3) : "";
  }
  rt::Value sceneField(const char* key) {
    const std::string r = room();
    return r.empty() ? rt::Value() : ctx_.rt.global(r).get(key);
  }
  bool hopType(const char* kind) {
    return room().rfind("ho_", 0) == 0 && sceneField("hop_type") == rt::Value(kind);
  }
  // Finds the current scene's record, "win_" plus its stem, in the given progress track. The
  // result is null when the track or the record is missing, so callers have to test it.
  rt::TablePtr sceneEntry(const rt::Value& track) {
    auto record = savedState(ctx_);
    auto t = progressTrack(record, track);
    return t ? t->get("win_" + sceneStem()).table() : nullptr;
  }
  // Takes the track from the saved record's current progress, whereas the phrase stage and the
  // door states are looked up through `currentProgressType`.
  rt::TablePtr playedEntry() { return sceneEntry(currentProgress(savedState(ctx_))); }
  double foundCount() {
    auto entry = playedEntry();
    auto found = entry ? entry->get("found").table() : nullptr;
    return found ? static_cast<double>(found->length()) : 0;
  }

  // Replaces parameters 1 to 3 and leaves the caption, count and ending behind them alone. A text
  // without parameters gets a new list that holds just the colour.
  void setColour(const std::string& obj, const Rgb& c) {
    rt::Value params = scene().getProp(obj, "text_params");
    auto list = params.table() ? params.table() : rt::newTable();
    list->set(rt::Value(1), c.r);
    list->set(rt::Value(2), c.g);
    list->set(rt::Value(3), c.b);
    scene().setProp(obj, "text_params", rt::Value(list));
  }

  // `hint` is a list of groups, each a list of object names; a task without hints and a group that
  // is not a table are passed over.
  void setHintInput(const rt::Value& task, bool on) {
    auto groups = task.get("hint").table();
    if (!groups) return;
    for (const rt::Value& g : groups->list())
      if (auto objs = g.table())
        for (const rt::Value& o : objs->list()) scene().setProp(text(o), prop::input, on);
  }

  // Splits the id at its last two underscores: "tsk_attic_cat" looks for "cat" in `tasks_img` of
  // the global "ho_attic". Neither the stem nor the task name may therefore contain an underscore
  // of its own.
  bool isTaskImg(const std::string& id) {
    const auto last = id.rfind('_');
    // An underscore at position 0 is refused as well, because `last - 1` would wrap round and the
    // second search would cover the whole string.
    if (last == std::string::npos || last == 0) return false;
    const auto before = id.rfind('_', last - 1);
    if (before == std::string::npos) return false;
    const std::string stem = id.substr(before + 1, last - before - 1);
    const rt::Value task(id.substr(last + 1));
    auto list = ctx_.rt.global("ho_" + stem).get("tasks_img").table();
    if (!list) return false;
    for (const rt::Value& v : list->list())
      if (v == task) return true;
    return false;
  }

  // Line text of a task with pieces left or without; the colour rule has marked win over done.
  void setTask(int line, const rt::Value& params) {
    const double count = params.get("count").num();
    const std::string id = text(params.get("name"));
    const Rgb c = params.get("marked").num() == 1 ? kMarked : count < 1 ? kCompleted : kNormal;
    const bool voice = hopType("voice"), voice2 = hopType("voice2");
    std::string pattern = "str_int_taskpanel_pattern";
    // The patterns with a count are for two pieces or more. A phrase scene keeps the plain
    // pattern, since its line shows the whole phrase and not a number.
    if (count > 1 && !voice2)
      pattern =
          voice ? "str_int_taskpanel_pattern_multiple_voice" : "str_int_taskpanel_pattern_multiple";
    const std::string txt = lineText(line);
    if (count > 0) {
      std::string end;
      if (voice) {
        end = ctx_.pf.strings.get(id + "_end");
        // An ending that starts with "tsk_" has the form of a string key and not of a text, so
        // nothing is shown in its place.
        if (end.rfind("tsk_", 0) == 0) end.clear();
      }
      // The order of the parameters is fixed: 1 to 3 are the colour, 4 the caption, 5 the count
      // and 6 the ending. `completeAnim` rewrites number 5 and `phraseMarkup` number 4 by
      // position, so a change here must be carried over to both.
      scene().set(txt,
                  rt::Table{{"text", pattern},
                            {"text_params", rt::newList({c.r, c.g, c.b, ctx_.pf.strings.get(id),
                                                         rt::formatNumber(count), end})},
                            {prop::opacity, 1}});
      // Has to come after the `set` above, which would otherwise overwrite the marked-up phrase in
      // parameter 4 with the plain caption.
      if (voice2) phraseMarkup(false);
      if (!(voice || voice2) || !placePortrait(id)) {
        scene().set(lineText(1), rt::Table{{"offset_x", 0}, {"wrap_width", kVoiceMaxWidth}});
      }
      if (voice || voice2) dropLastPortrait();
      // The fade is stopped first; a strike animation still running would go on writing the
      // opacity and bring the strike back.
      ctx_.pf.anim.stop(strike(line), pf::Channel::Opacity);
      scene().setProp(strike(line), prop::opacity, 0);
    } else {
      const std::string caption =
          (voice || voice2) ? ctx_.pf.strings.get(id + "_complete") : ctx_.pf.strings.get(id);
      scene().set(txt, rt::Table{{prop::text, pattern},
                                 {"text_params", rt::newList({c.r, c.g, c.b, caption,
                                                              rt::formatNumber(count), ""})},
                                 {prop::opacity, 1}});
      // Puts the strike straight into the state that `lineFinished` reaches by animation, for a
      // task that is already done when its line is written.
      scene().set(strike(line), rt::Table{{prop::scaleX, kStrikeScale},
                                          {prop::opacity, kStrikeOpacity},
                                          {"tint", colour(kCompleted)}});
    }
  }

  // The portrait of a phrase task stands left of line 1, both centred within the widest text.
  bool placePortrait(const std::string& id) {
    // Drops the four characters of "tsk_": "tsk_attic_cat" gives "obj_attic_cat_portrait". The id
    // must have at least four characters, or `substr` throws.
    const std::string portrait = "obj_" + id.substr(4) + "_portrait";
    if (!scene().exists(portrait)) return false;
    const rt::Value hit = scene().getProp(portrait, "hit");
    if (hit.isNil()) return false;
    // The text is measured with the wrap width at 0, so that a width left from an earlier task
    // does not affect the result.
    scene().setProp(lineText(1), "wrap_width", 0);
    const double t = scene().drawnSize(lineText(1)).x;
    const double p = hit.get("w").num();
    // A text 300 wide and a portrait 100 wide give w = 405: the portrait goes to x -152, the text
    // is offset by 52 and wraps at 300. A text 700 wide is capped at w = 640 and wraps at 535.
    const double w = std::min(t + p + kVoiceOffset, kVoiceMaxWidth);
    scene().attach(portrait, lineGroup(1));
    scene().setProp(portrait, prop::x, -std::floor(w / 2 - p / 2));
    scene().set(lineText(1), rt::Table{{"offset_x", std::floor((p + kVoiceOffset) / 2)},
                                       {"wrap_width", std::floor(w - p - kVoiceOffset)}});
    return true;
  }

  // Removes the portrait of the last task in `found`. List keys start at 1, so the length is also
  // the last key; with an empty or missing list nothing is removed.
  void dropLastPortrait() {
    auto entry = playedEntry();
    auto found = entry ? entry->get("found").table() : nullptr;
    if (!found || found->length() == 0) return;
    const rt::Value last = found->get(rt::Value(static_cast<double>(found->length())));
    // Portraits are the layout's to give: a phrase scene without them has none to delete.
    const std::string portrait = "obj_" + sceneStem() + "_" + text(last.get("task")) + "_portrait";
    if (scene().exists(portrait)) scene().remove(portrait);
  }

  void phraseMarkup(bool previous) {
    auto entry = sceneEntry(currentProgressType(ctx_));
    const double stage = (entry ? entry->get("stage").get(1).num(1) : 1) - (previous ? 1 : 0);
    const std::string stem = sceneStem();
    std::string phrase = ctx_.pf.strings.get("tsk_" + stem + "_phrase" + rt::formatNumber(stage));
    const rt::Value words = sceneField("voice_tasks").get(stage);
    const rt::Value found =
        playedEntry() ? playedEntry()->get("voice_found").get(stage) : rt::Value();
    const std::string tag = "<color r='" + rt::formatNumber(kCompleted.r) + "' g='" +
                            rt::formatNumber(kCompleted.g) + "' b='" +
                            rt::formatNumber(kCompleted.b) + "'>";
    const std::string marker = ctx_.pf.strings.get("str_int_taskpanel_pattern_multiple_voice2");
    if (auto list = words.table())
      for (std::size_t k = 1; k <= list->length(); ++k) {
        const rt::Value key(static_cast<double>(k));
        const std::string start = "{{" + std::to_string(k) + "_start}}";
        const std::string end = "{{" + std::to_string(k) + "_end}}";
        // Word 1 stands between "{{1_start}}" and "{{1_end}}" in the phrase. A found word opens
        // with the completed colour and any other with the marker string; the end mark turns into
        // "</color>" in both cases, so the marker string has to open a colour tag itself.
        phrase = pf::replaceAll(phrase, start, found.get(key).num() == 1 ? tag : marker);
        phrase = pf::replaceAll(phrase, end, "</color>");
      }
    rt::Value params = scene().getProp(lineText(1), "text_params");
    if (auto list = params.table()) {
      list->set(rt::Value(4), phrase);
      scene().setProp(lineText(1), "text_params", params);
    }
  }

  void setTaskImg(int line, const rt::Value& params) {
    const std::string stem = text(params.get("name")).substr(4);
    const std::string picture = "spr_" + stem + "_task_img";
    // A picture task with nothing left loses its picture and gets no strike, unlike a text task,
    // whose line stays and is struck through.
    if (params.get("count").num() < 1) {
      scene().remove(picture);
      return;
    }
    scene().attach(picture, lineGroup(line));
    ctx_.pf.anim.stop(strike(line), pf::Channel::Opacity);
    // The picture takes the line's place, so the text and strike left by an earlier task are
    // hidden.
    scene().set(std::vector<std::string>{lineText(line), strike(line)},
                rt::Table{{prop::opacity, 0}});
    // The number comes from the front end's `task_params` and not from `params`, so that entry
    // must be stored before this runs, as `rebuild` does.
    scene().setProp("txt_" + stem + "_task_img_count", prop::text,
                    "x " + rt::formatNumber(lineCount(line)));
  }

  double lineCount(int line) {
    return frontField("task_params").get(static_cast<double>(line)).get("count").num();
  }

  // Makes an end trigger that runs one of this widget's operations by name. The arguments are
  // captured by value, since the caller has returned by the time the animation ends.
  rt::Value call(const std::string& op, rt::Args args) {
    std::string code = name() + "." + op;
    return rt::bind(code, whileCurrent([this, op, args] { ctx_.rt.require(name(), op, args); }));
  }

  // Sends the found item flying to its line. What happens on arrival depends on `left` and on
  // whether the task is a picture; the particle effect flies beside it and removes itself.
  void completeAnim(const std::string& task, const std::string& item, int line, double left,
                    const std::string& id, const rt::Value& endFunc) {
    const bool picture = isTaskImg(task);
    rt::Value trigger;
    if (left > 0) {
      // With pieces left, arrival just refreshes the number. It is read from the front end at that
      // moment, so a second piece taken during the flight is already counted.
      trigger = rt::bind(name() + ".count", whileCurrent([this, picture, task, line] {
                           if (picture)
                             scene().setProp("txt_" + task.substr(4) + "_task_img_count",
                                             prop::text, "x " + rt::formatNumber(lineCount(line)));
                           else
                             setParam(lineText(line), 5, rt::formatNumber(lineCount(line)));
                         }));
    } else if (picture) {
      // A picture has no strike to draw, so the step ends with the flight. A finished text line
      // goes on to `LineFinished`, and the end is reported later in that chain.
      trigger = widget::stepEnd(ctx_, frontEnd(), id);
    } else {
      trigger = call("LineFinished", {line, id, endFunc});
    }
    // The remaining count is part of the name, so effects for successive pieces of one item
    // ("..._effect_2", then "..._effect_1") do not share an object while both are in the air.
    const std::string fx = item + "_effect_" + rt::formatNumber(left);
    if (!item.empty() && scene().create(fx, pf::ObjKind::Particles, item)) {
      scene().setProp(fx, prop::resource, kGetFx);
      ctx_.rt.require(
          frontEnd(), "StdFlyAnimation",
          {fx, lineGroup(line),
           rt::bind(fx + ".arrived", whileCurrent([this, fx] { scene().remove(fx); })), 0});
    }
    ctx_.rt.require(frontEnd(), "StdFlyAnimation",
                    {item, lineGroup(line), trigger, kFlightReduction});
    // The phrase is redrawn as the flight starts, not on arrival. When nothing is left, the stage
    // before the saved one is drawn, so that the player still sees the phrase just completed.
    if (hopType("voice2")) phraseMarkup(left <= 0);
  }

  // Changes one text parameter by its position, counted from 1. A text that has no parameters yet
  // is left alone.
  void setParam(const std::string& obj, int index, const std::string& value) {
    rt::Value params = scene().getProp(obj, "text_params");
    if (auto list = params.table()) {
      list->set(rt::Value(index), value);
      scene().setProp(obj, "text_params", params);
    }
  }

  void lineFinished(int line, const std::string& id, const rt::Value& endFunc) {
    const std::string fx = lineGroup(line) + "_effect";
    if (scene().create(fx, pf::ObjKind::Particles, lineGroup(line))) {
      scene().setProp(fx, prop::resource, kListFx);
      // The glow rises and falls within 0.6 s, twice as long as the strike's fade, so it is still
      // fading while the chain goes on to `LineStruck`. Its trigger removes the object, which
      // frees the name for the next use of the line.
      ctx_.pf.anim.animate(fx, pf::Channel::Opacity, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}},
                           false,
                           rt::bind(fx + ".end", whileCurrent([this, fx] { scene().remove(fx); })));
    }
    scene().set(strike(line),
                rt::Table{{prop::scaleX, kStrikeScale}, {prop::tint, colour(kCompleted)}});
    ctx_.pf.anim.animate(strike(line), pf::Channel::Opacity,
                         {{0, 0, {0}}, {0.3, 0, {kStrikeOpacity}}}, false,
                         call("LineStruck", {line, id}));
    // Runs as soon as the strike starts to fade in, and so before `LineStruck` and before the
    // front end hears of the end.
    if (!endFunc.isNil()) ctx_.rt.runHandler(endFunc);
  }

  void lineStruck(int line, const std::string& id) {
    const rt::Value next = ctx_.rt.require(frontEnd(), "GetAdditionalTask");
    // With no waiting task, or on a line the scene forbids to change, the chain stops here and the
    // end is reported at once; otherwise the report waits until the line has faded out.
    if (!next.table() || !lineMayChange(line)) {
      ctx_.rt.require(frontEnd(), "EventAnimEnd", {id});
      return;
    }
    const rt::Value name = next.get("name");
    // The two tables mirror each other, name to line and line to parameters, so both are written
    // together. The count stored is what is still to be found: 3 with 1 already collected gives 2.
    rt::ensureTable(ctx_.rt.module(frontEnd()), "task_id")->set(name, line);
    rt::ensureTable(ctx_.rt.module(frontEnd()), "task_params")
        ->set(rt::Value(line),
              rt::newTable({{"name", name},
                            {"count", next.get("count").num() - next.get("collected").num()},
                            {"marked", next.get("marked")}}));
    // Kept by line number, so that hand-overs on several lines can overlap without losing each
    // other's task.
    handOver_[line] = next;
    ctx_.pf.anim.animate(lineGroup(line), pf::Channel::Opacity, {{0, 0, {1}}, {0.2, 0, {0}}}, false,
                         call("LineHandedOver", {line, id}));
  }

  void lineHandedOver(int line, const std::string& id) {
    // The front end is told while the line is invisible; the strike is cleared next, and only then
    // does the line fade back in, so the player does not see the change.
    ctx_.rt.require(frontEnd(), "EventAnimEnd", {id});
    scene().setProp(strike(line), prop::opacity, 0);
    const rt::Value task = handOver_[line];
    handOver_.erase(line);
    ctx_.pf.anim.animate(lineGroup(line), pf::Channel::Opacity, {{0, 0, {0}}, {0.2, 0, {1}}}, false,
                         call("LineBack", {task}));
  }

  // `forbidden_task_change` lists line numbers that must keep their finished task. A scene without
  // the list allows the change on every line.
  bool lineMayChange(int line) {
    auto list = sceneField("forbidden_task_change").table();
    if (!list) return true;
    for (const rt::Value& v : list->list())
      if (v.num() == line) return false;
    return true;
  }

  void newTaskAnim() {
    // With "alp" just the task lines fade, and the panel, header and inventory bar stay where they
    // are. The argument `false` tells `rebuild` to fade the lines back in instead of sliding.
    if (sceneField("change_stage_anim_type") == rt::Value("alp")) {
      ctx_.pf.anim.animate(kTasks, pf::Channel::Opacity, {{0, 0, {1}}, {kChangeAlpTime, 0, {0}}},
                           false, call("NewTaskRebuild", {false}));
      return;
    }
    // The way down takes the header's second phase, 1.2 - 0.6 = 0.6 s. Panel, inventory bar and
    // header slide over the same time, but the panel alone carries the trigger, so the rebuild
    // runs once.
    const double t = moveEnd_ - moveBeg_;
    ctx_.pf.anim.animate(name(), pf::Channel::Y, {{0, 1, {y()}}, {t, 1, {headerBot_}}}, false,
                         call("NewTaskRebuild", {true}));
    if (scene().exists("int_inventory_impl"))
      ctx_.pf.anim.animate("int_inventory_impl", pf::Channel::Y,
                           {{0, 1, {scene().getProp("int_inventory_impl", prop::y).num()}},
                            {t, 1, {inventoryLook("TASKHEADER_MOVE_ANIM_POS_Y_BOT", 830)}}},
                           false, {});
    ctx_.pf.anim.animate(
        "int_taskheader_impl", pf::Channel::Y,
        {{0, 1, {scene().getProp("int_taskheader_impl", prop::y).num()}},
         {t, 1, {ctx_.rt.global("int_taskheader_impl").get("MOVE_ANIM_POS_Y_BOT").num(830)}}},
        false, {});
  }

  // Reads the inventory look's table at the moment of use; `fallback` serves when the bar or the
  // field is not there.
  double inventoryLook(const char* key, double fallback) {
    return ctx_.rt.global("int_inventory_impl").get(key).num(fallback);
  }

  // Swaps the finished stage's tasks for those in `HO_TASK_NEW` while the lines are out of sight,
  // then brings them back the way they left.
  void rebuild(bool sliding) {
    auto front = ctx_.rt.module(frontEnd());
    if (front) {
      front->set("already_hide", false);
      // Both tables are replaced as a whole, so names and lines of the old stage cannot linger
      // beside the new ones.
      front->set("task_id", rt::newTable());
      front->set("task_params", rt::newTable());
    }
    auto list = table()->get("HO_TASK_NEW").table();
    int count = 0;
    if (list && front)
      for (const rt::Value& rec : list->list()) {
        ++count;
        // Lines are given out in list order from 1, and the parameters are stored before the line
        // is drawn because `setTaskImg` reads its count back through them.
        front->get("task_id").table()->set(rec.get("name"), count);
        const rt::Value params(rt::newTable({{"name", rec.get("name")},
                                             {"count", rec.get("count")},
                                             {"marked", rec.get("marked")}}));
        front->get("task_params").table()->set(rt::Value(count), params);
        if (isTaskImg(text(rec.get("name"))))
          setTaskImg(count, params);
        else
          setTask(count, params);
      }
    for (int i = count + 1; i <= kLines; ++i)
      scene().set(std::vector<std::string>{lineText(i), strike(i)}, rt::Table{{prop::opacity, 0}});
    setTaskPos(count);
    // Both branches below attach this same trigger to just one animation, so the closing step is
    // run once.
    const rt::Value end = call("NewTaskEnd", {});
    if (!sliding) {
      ctx_.pf.anim.animate(kTasks, pf::Channel::Opacity, {{0, 0, {0}}, {kChangeAlpTime, 0, {1}}},
                           false, end);
      return;
    }
    ctx_.pf.anim.animate(name(), pf::Channel::Y,
                         {{0, 2, {headerBot_}}, {moveBeg_, 2, {headerTop_}}}, false, end);
    if (ctx_.rt.module("int_inventory_impl"))
      ctx_.pf.anim.animate("int_inventory_impl", pf::Channel::Y,
                           {{0, 2, {headerBot_}},
                            {moveBeg_, 2, {inventoryLook("TASKHEADER_MOVE_ANIM_POS_Y_TOP", 596)}}},
                           false, {});
    ctx_.pf.anim.animate(
        "int_taskheader_impl", pf::Channel::Y,
        {{0, 2, {headerBot_}},
         {moveBeg_,
          2,
          {ctx_.rt.global("int_taskheader_impl").get("MOVE_ANIM_POS_Y_TOP").num(639)}}},
        false, {});
  }

  void standardRows() {
    for (int i = 1; i <= kLines; ++i) {
      scene().attach(lineGroup(i), "obj_int_taskpanel_tasks_line_" + n((i - 1) / 4 + 1));
      scene().set(lineGroup(i), rt::Table{{prop::x, ((i - 1) % 4) * 2 * kSlot}, {prop::y, 0}});
    }
  }

  void setTaskPos(int count) {
    int rows = 0;
    const bool doors2 = hopType("doors2");
    if (auto own = sceneField("tasks_line_pos").table()) {
      // The scene moves lines between rows as it likes, so the flag is set for a later scene
      // without a layout to restore them through `standardRows`.
      ownLayout_ = true;
      for (const rt::Value& row : own->list()) {
        ++rows;
        auto entries = row.table();
        const int k = entries ? static_cast<int>(entries->length()) : 0;
        const std::string rowName = "obj_int_taskpanel_tasks_line_" + n(rows);
        // A row of three entries moves right by 81 and one of two by 162, which centres it under a
        // full row of four.
        scene().setProp(rowName, prop::x, kSlot * (4 - k));
        for (int j = 1; j <= k; ++j) {
          const int t = static_cast<int>(entries->get(rt::Value(j)).num());
          // A 0 leaves a gap: no line is placed, but the column still counts towards the row's
          // width and the places after it.
          if (t == 0) continue;
          scene().attach(lineGroup(t), rowName);
          scene().set(lineGroup(t), rt::Table{{prop::x, (j - 1) * 2 * kSlot}, {prop::y, 0}});
        }
      }
    } else {
      if (ownLayout_) {
        standardRows();
        ownLayout_ = false;
      }
      // Seven tasks make (7 + 3) / 4 = 2 rows with k = 3 in the last one. Zero tasks still count
      // as one row, which keeps the row name used below valid.
      rows = std::max(1, (count + 3) / 4);
      const int k = count - 4 * (rows - 1);
      // Rows are set back to 0 first, since an earlier layout may have shifted any of them and
      // only the last row is moved again.
      for (int r = 1; r <= 3; ++r)
        scene().setProp("obj_int_taskpanel_tasks_line_" + n(r), prop::x, 0);
      if (doors2) {
        // The next scene without its own layout puts the standard rows back.
        ownLayout_ = true;
        for (int i = 1; i <= kLines; ++i)
          scene().set(lineGroup(i), rt::Table{{prop::x, kDoorItemLinePos[i - 1].x},
                                              {"y", kDoorItemLinePos[i - 1].y}});
      } else {
        scene().setProp("obj_int_taskpanel_tasks_line_" + n(rows), prop::x, kSlot * (4 - k));
      }
    }
    // Each row after the first lifts the whole block by 11, so three rows stand at -22. The door
    // positions already include their heights and need no lift.
    scene().setProp(kTasks, prop::y, doors2 ? 0 : -kRowStep * (rows - 1));
  }

  void headerShow(const std::string& id) {
    // A drop still running from the hide would keep writing the height, so it is stopped before
    // the object is put back.
    ctx_.pf.anim.stop(kCollect, pf::Channel::Y);
    scene().setProp(kCollect, prop::y, 0);
    // The panel waits at the bottom for the first 0.6 s and then rises until 1.2 s. The scene
    // setup below runs at once, while the panel is still down.
    widget::playStep(
        ctx_, frontEnd(), id,
        {{{name(),
           pf::Channel::Y,
           {{0, 2, {headerBot_}}, {moveBeg_, 2, {headerBot_}}, {moveEnd_, 2, {headerTop_}}}}}});
    const std::string stem = sceneStem();
    const std::string icons = "obj_" + stem + "_panel_icons";
    if (!stem.empty() && scene().exists(icons)) {
      scene().setProp(icons, prop::y, kIconsY);
      scene().attach(icons, "spr_int_taskpanel");
    }
    const std::string first = text(sceneField("changed_name").get(1));
    if (!first.empty() && scene().exists(first + "_panel_icon"))
      scene().set(first + "_panel_icon", rt::Table{{prop::x, -kPairIconX}, {prop::opacity, 1}});
    setUpDoors(stem);
    // A numeric `task_count_show` selects the small count panel instead of the full list.
    const bool small = sceneField("task_count_show").isNumber();
    scene().setProp("obj_int_taskpanel", prop::x, small ? -235 : -246);
    // Opacity and input are switched together, so the panel that is hidden does not catch the
    // pointer in place of the visible one.
    scene().set("obj_int_taskpanel_panel",
                rt::Table{{prop::opacity, small ? 0 : 1}, {prop::input, !small}});
    scene().setProp("txt_int_taskpanel_header_text", prop::opacity, small ? 0 : 1);
    scene().set("obj_int_taskpanel_small",
                rt::Table{{prop::opacity, small ? 1 : 0}, {prop::input, small}});
    if (small) showCount();
  }

  // Shows how many objects are still to be found: a total of 20 with 3 in `found` gives 17.
  void showCount() {
    scene().setProp("txt_int_taskpanel_task_count_text", prop::text,
                    rt::formatNumber(sceneField("task_count_show").num() - foundCount()));
  }

  // The states saved for the scene's doors, keyed 1 to 4, or null when the scene has none. Null is
  // what makes `setUpDoors` hide the whole door panel.
  rt::TablePtr doorStates(const std::string& stem) {
    auto t = progressTrack(savedState(ctx_), currentProgressType(ctx_));
    return t ? rt::getPath(rt::Value(t), {"win_" + stem, "panel_doors"}).table() : nullptr;
  }

  // State 3 is the final one. One door short of it, or a scene without door states, gives false.
  bool allDoorItemsUsed(const std::string& stem) {
    auto doors = doorStates(stem);
    if (!doors) return false;
    for (int d = 1; d <= kDoors; ++d)
      if (doors->get(rt::Value(d)).num() != 3) return false;
    return true;
  }

  // The doors as the saved states leave them; a scene without states shows no door panel.
  void setUpDoors(const std::string& stem) {
    auto doors = stem.empty() ? nullptr : doorStates(stem);
    if (!doors) {
      scene().set(std::vector<std::string>{kSubstrate, kDoorGroupOuter, kDoorGroupInner},
                  rt::Table{{prop::opacity, 0}});
      scene().setProp(kDoorGroupInner, prop::input, false);
      return;
    }
    scene().setProp(kSubstrate, prop::opacity, 0);
    scene().setProp(kDoorGroupOuter, prop::opacity, 1);
    scene().set(kDoorGroupInner, rt::Table{{prop::opacity, 1}, {prop::input, true}});
    // With all items used there is nothing left to attach or open, so the panel is shown and the
    // separate doors are not touched.
    if (allDoorItemsUsed(stem)) return;
    for (int d = 1; d <= kDoors; ++d) {
      scene().attach("spr_" + stem + "_panel_doors_itm_" + n(d), doorHolder(d));
      // State 0 shows both the outer and the inner door, state 1 the inner one alone, and from
      // state 2 neither is shown and the holder takes input.
      const double state = doors->get(rt::Value(d)).num();
      scene().setProp(outerDoor(d), prop::opacity, state == 0 ? 1 : 0);
      scene().setProp(innerDoor(d), prop::opacity, state <= 1 ? 1 : 0);
      scene().set(doorHolder(d), rt::Table{{prop::opacity, 1}, {prop::input, state >= 2}});
      // The silhouette hangs on the outer door and so slides away with it; once that door is open
      // it is not attached any more.
      if (state == 0) scene().attach("spr_" + stem + "_panel_doors_sil_" + n(d), outerDoor(d));
    }
  }

  void openDoorAnim(int door, int stage, const std::string& stem, const rt::Value& trigger) {
    // A door number outside 1 to 4 is ignored, and `trigger` does not run.
    if (door < 1 || door > kDoors) return;
    if (stage == 1) {
      // The finished silhouette fades in over the 0.3 s in which the door is held still, and the
      // door then slides down until 0.8 s. `trigger` belongs to this stage alone and runs after
      // the slide.
      ctx_.pf.anim.animate("spr_" + stem + "_panel_doors_sil_" + n(door) + "_done",
                           pf::Channel::Opacity, {{0, 0, {0}}, {kDoorHold, 0, {1}}}, false, {});
      ctx_.pf.anim.animate(outerDoor(door), pf::Channel::Y,
                           {{0, 1, {kOuterDoorTop}},
                            {kDoorHold, 1, {kOuterDoorTop}},
                            {kDoorSlideEnd, 1, {kOuterDoorBot}}},
                           false, trigger);
    } else if (stage == 2) {
      calls::cmn::playAudio(ctx_, chan::snd, kDoorSound);
      const bool doors2 = hopType("doors2");
      for (int i = door; i <= kLines; i += kDoors) {
        ctx_.pf.anim.animate(lineText(i), pf::Channel::Opacity, {{0, 0, {1}}, {kDoorHold, 0, {0}}},
                             false, {});
        if (!doors2)
          ctx_.pf.anim.animate(strike(i), pf::Channel::Opacity,
                               {{0, 0, {kStrikeOpacity}}, {kDoorHold, 0, {0}}}, false, {});
      }
      const std::string holder = doorHolder(door);
      // The holder gets its input from the end trigger, so the item behind the door cannot be
      // taken before the door has slid away.
      ctx_.pf.anim.animate(innerDoor(door), pf::Channel::Y,
                           {{0, 1, {kInnerDoorTop}},
                            {kDoorHold, 1, {kInnerDoorTop}},
                            {kDoorSlideEnd, 1, {kInnerDoorBot}}},
                           false, rt::bind(name() + ".DoorOpened", whileCurrent([this, holder] {
                                             scene().setProp(holder, prop::input, true);
                                           })));
    } else if (stage == 3) {
      ctx_.pf.anim.animate(doorHolder(door), pf::Channel::Opacity,
                           {{0, 0, {1}}, {kDoorHold, 0, {0}}}, false, {});
    }
  }

  // Scripts see copies of the two drag fields, so this must be called after every change to them.
  void publishDrag() {
    publish("PANEL_DOORS_DRAG_OBJ", dragObj_);
    publish("PANEL_DOORS_DRAG_OBJ_PARENT", dragParent_);
  }

  double moveBeg_ = 0.6, moveEnd_ = 1.2, headerTop_ = 639, headerBot_ = 830;
  // True while the lines may stand off their standard rows, either through a scene's own layout or
  // through the door positions.
  bool ownLayout_ = false;
  // An entry lives from `lineStruck` to `lineHandedOver`, that is for the 0.2 s of the fade
  // between them.
  std::map<int, rt::Value> handOver_;
  std::string dragObj_, dragParent_;
};

}  // namespace

void registerTaskheaderTaskpanelImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TaskheaderTaskpanelImpl>(ctx, assetPath, name);
}

}  // namespace qv
