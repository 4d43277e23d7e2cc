// The saved progress of hidden-object scenes: the entry `win_<stem>` that the finds are recorded
// in, the marked tasks, the rebuild of a scene from its finds after a level load, the use-items
// and colour-in variants, and the caption that rises over a found object.
//
// A scene that breaks its side of the protocol (no entry, no list, no marked record) is played
// as far as it can be: each missing piece is reported once per call and what needs it is
// skipped; writes make the entry, as the event flags do.
#include <cmath>

#include "levels/common/common_impl/ho_flow.h"
#include "platform/names.h"
#include "platform/notices.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/interface/ho_tasks.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace hoflow {

bool extrasEdition(Context& ctx) {
  const auto& build = ctx.pf.build.info();
  return build.collectors || build.survey;
}

// The cut is at the first underscore, so later ones stay in the stem: "obj_red_cup" gives
// "red_cup".
std::string stemOf(const std::string& name) {
  const auto cut = name.find('_');
  return cut == std::string::npos ? "" : name.substr(cut + 1);
}

rt::Value sceneField(Context& ctx, const std::string& module, const char* field) {
  return moduleField(ctx, module, field);
}

// A value that is not a text counts as missing too. `DialogHo_Show` and `DialogHo_Hide` take nil
// as a reason to leave the saved room alone and to go nowhere.
rt::Value exitRoom(Context& ctx, const char* op, const std::string& scene) {
  const rt::Value exit = rt::getPath(ctx.rt.global("game"), {"relations", scene, "exitroom"});
  if (!exit.isString())
    ctx.pf.log.write(std::string("[warning] common_impl.") + op + ": no exit room for '" + scene +
                     "' in game.relations; the resume room stays as it was");
  return exit.isString() ? exit : rt::Value();
}

namespace {

constexpr const char* kCaptionFont = "assets/fonts/robotomedium";
constexpr double kCaptionFontSize = 28;
constexpr double kCaptionMargin = 10;
constexpr double kCaptionTop = 40;
constexpr double kCaptionRise = 80;
constexpr double kCaptionSeconds = 2;
constexpr double kCaptionDepth = 200;
constexpr double kFieldLeft = 0, kFieldRight = 1024;
// The wide screen adds 171 px on either side of the 1024 px field: 0 - 171 and 1024 + 171.
constexpr double kWideLeft = -171, kWideRight = 1195;
// The length of this list is the limit on captions of one stem at the same time; the first one
// goes without a number.
const char* const kCaptionSuffixes[] = {"", "_2", "_3", "_4", "_5"};

}  // namespace

// `x` is the text's centre. The margin applies only once the text would cross an edge: at width
// 101 on the normal field, x = 30 becomes 0 + 51 + 10 = 61 and x = 1000 becomes 1024 - 51 - 10 =
// 963, while x = 55 stays although its left end is 4.5 px from the edge. The left edge is tested
// first and wins for a text too wide for both.
double captionX(double x, double width, bool wide) {
  const double left = wide ? kWideLeft : kFieldLeft;
  const double right = wide ? kWideRight : kFieldRight;
  const double half = std::ceil(width / 2);
  if (x - width / 2 < left) return left + half + kCaptionMargin;
  if (x + width / 2 > right) return right - half - kCaptionMargin;
  return x;
}

double captionY(double y) {
  return y - kCaptionTop < 0 ? kCaptionTop : y;
}

// Builds a group with one text in it, places it, and starts three animations on the group. The
// caption then looks after itself: the end of the fade removes the group.
std::string showCaption(Context& ctx, const std::string& object, const std::string& stringId,
                        std::optional<pf::Vec2> at) {
  auto& scene = ctx.pf.scene;
  const std::string s = stemOf(object);
  std::string suffix;
  bool free = false;
  // A name counts as taken while its text object exists. Names are built from the stem, so objects
  // that differ only in their prefix share the same five.
  for (const char* candidate : kCaptionSuffixes)
    if (!scene.exists("txt_" + s + "_name" + candidate)) {
      suffix = candidate;
      free = true;
      break;
    }
  if (!free) {
    ctx.pf.log.write("common_impl: five captions of '" + object +
                     "' are showing; no further one is made");
    return "";
  }
  const std::string group = "obj_" + s + "_name" + suffix;
  const std::string label = "txt_" + s + "_name" + suffix;
  // A given place wins over the object's own, which is read in the scene's root coordinates.
  pf::Vec2 p = at ? *at : scene.positionIn(object, "");
  scene.create(group, pf::ObjKind::Group, "");
  scene.create(label, pf::ObjKind::Text, group);
  scene.set(label, rt::Table{{prop::resource, kCaptionFont},
                             {"depth", 2},
                             {prop::input, false},
                             {"text", stringId},
                             {"font_size", kCaptionFontSize}});
  scene.attach(group, pf::roots::kTransporter);
  // The width can be measured only now that the text, font and size are set; the sideways limit
  // depends on it, so the group gets its place after this.
  const double w = scene.drawnSize(label).x;
  p.x = captionX(p.x, w, ctx.pf.display.info().wide_screen);
  p.y = captionY(p.y);
  scene.set(group, rt::Table{{prop::x, p.x}, {prop::y, p.y}, {prop::depth, kCaptionDepth}});
  // Fades in over 0.3 s, then out until 2 s. The callback runs long after this function has
  // returned and therefore holds its own copy of the group's name.
  ctx.pf.anim.animate(
      group, pf::Channel::Opacity, {{0, 0, {0}}, {0.3, 2, {1}}, {kCaptionSeconds, 2, {0}}}, false,
      rt::bind("common_impl.caption_end", [&ctx, group] { ctx.pf.scene.remove(group); }));
  // Starts from the limited height, so a caption held at 40 ends its rise at -40, by which time it
  // has faded out.
  ctx.pf.anim.animate(group, pf::Channel::Y,
                      {{0, 1, {p.y}}, {kCaptionSeconds, 2, {p.y - kCaptionRise}}}, false, {});
  ctx.pf.anim.animate(group, pf::Channel::Scale,
                      {{0, 1, {0.5, 0.5}}, {kCaptionSeconds, 2, {1.5, 1.5}}}, false, {});
  return group;
}

}  // namespace hoflow

namespace {

using hoflow::stemOf;

constexpr const char* kTakeSound = "aud_game_ho_take_";

// Reads a name out of a record or an argument; a value that is no name becomes "".
std::string text(const rt::Value& v) {
  return nameOrEmpty(v);
}

std::string sceneModule(const std::string& stem) {
  return "ho_" + stem;
}

// The entry of the scene `stem`, made when missing (and reported).
rt::TablePtr writable(Context& ctx, const char* op, const std::string& stem) {
  return eventEntry(ctx, op, "win_" + stem, true);
}
// The entry to read; null (reported) when missing.
rt::TablePtr readable(Context& ctx, const char* op, const std::string& stem) {
  return eventEntry(ctx, op, "win_" + stem, false);
}

// A list of the entry, made when missing.
rt::TablePtr entryList(const rt::TablePtr& entry, const char* key) {
  return entry ? rt::ensureTable(entry, key) : nullptr;
}

bool useItemsScene(Context& ctx, const std::string& stem) {
  return hoflow::sceneField(ctx, sceneModule(stem), "use_ho_items").truthy();
}

// The count of items still to find lives in the interface module's `itempanel`, not in the scene's
// saved entry. A missing count reads as 0.
double itemCountdown(Context& ctx) {
  return rt::getPath(ctx.rt.global("interface"), {"itempanel", "countdown"}).num(0);
}
// Without a loaded interface module there is no place for the count, and the write is dropped.
void setItemCountdown(Context& ctx, double n) {
  if (auto iface = ctx.rt.module("interface"))
    rt::ensureTable(iface, "itempanel")->set("countdown", n);
}

// Draws a number from 1 to 3 and appends it to the sound's path, so repeated finds vary.
void playTakeSound(Context& ctx) {
  const long long n = ctx.rt.random().range(1, 3);
  calls::cmn::playAudio(ctx, chan::snd, common_audio::path(kTakeSound) + std::to_string(n));
}

// An argument that is no point gives an empty result, which makes `showCaption` use the object's
// own position.
std::optional<pf::Vec2> position(const rt::Value& v) {
  pf::Vec2 p;
  if (readPoint(v, p)) return p;
  return std::nullopt;
}

// The scene on screen, reported when the room on screen is none.
std::string sceneOnScreen(Context& ctx, const char* op) {
  const std::string stem = stemOf(roomOnScreen(ctx));
  if (stem.empty())
    ctx.pf.log.write(std::string("[warning] common_impl.") + op +
                     ": no hidden-object scene is on screen");
  // The callers go on with an empty stem after the report rather than stopping here.
  return stem;
}

// Starts the scene's finds and marks afresh and flags it as started. Other fields of an existing
// entry, such as `stage` and `item_parts`, are left as they are. The waiting list is reset only in
// scenes that use their items.
void initHo(Context& ctx, const std::string& stem) {
  auto entry = writable(ctx, "InitHo", stem);
  if (!entry) return;
  entry->set("start", 1);
  entry->set("unmark", rt::newTable());
  entry->set("found", rt::newTable());
  if (useItemsScene(ctx, stem)) entry->set("found_items_for_use", rt::newTable());
}

// `unmark[name]` of the scene, reported and null when missing.
rt::TablePtr unmarkRecord(Context& ctx, const char* op, const rt::TablePtr& entry,
                          const std::string& stem, const std::string& name) {
  auto record = rt::getPath(rt::Value(entry), {"unmark", name}).table();
  // Reported only when the entry itself exists; a null one needs no second message about its
  // marks.
  if (!record && entry)
    ctx.pf.log.write(std::string("[warning] common_impl.") + op + ": '" + name + "' of '" + stem +
                     "' was never marked; its record is made");
  return record;
}

// Serves tasks and items alike, since both share the `unmark` table. A name that was never marked
// gets a record and ends as done as well, so `isUnmarked` answers true for it from then on.
void unmark(Context& ctx, const char* op, const std::string& stem, const std::string& name) {
  auto entry = writable(ctx, op, stem);
  if (!entry) return;
  auto record = unmarkRecord(ctx, op, entry, stem, name);
  if (!record) {
    record = rt::newTable({{"done", 0}});
    rt::ensureTable(entry, "unmark")->set(name, record);
  }
  record->set("done", 1);
  entry->set("start", 1);
}

// Only reads: a missing entry or record counts as 0, so a name that was never marked answers
// false, and no record is made for it.
bool isUnmarked(Context& ctx, const std::string& stem, const std::string& task) {
  auto entry = readable(ctx, "IsUnmarkedTask", stem);
  return rt::getPath(rt::Value(entry), {"unmark", task, "done"}).num(0) == 1;
}

// One find of a task: sound, caption, saved record, panel, then stopwatch. The find is recorded
// before the panel is told, so what the panel sets off already sees it in the entry.
void hoTaskFind(Context& ctx, const rt::Value& object, const std::string& task,
                const rt::Value& showName, const rt::Value& namePos, const rt::Value& onDone) {
  playTakeSound(ctx);
  const std::string stem = sceneOnScreen(ctx, "HoTaskFind");
  auto entry = writable(ctx, "HoTaskFind", stem);
  if (entry) entry->set("start", 1);
  const std::string obj = text(object);
  const double show = showName.num(0);
  // 1 shows the string "tsk_<stem>" and 2 shows "tsk_<stem>_name"; for "obj_cup" these are
  // "tsk_cup" and "tsk_cup_name". Another value shows no caption.
  if (show == 1 || show == 2)
    hoflow::showCaption(ctx, obj, "tsk_" + stemOf(obj) + (show == 2 ? "_name" : ""),
                        position(namePos));
  // The `task` key is what tells this record from an item's in the shared `found` list;
  // `processHoStart` branches on it.
  if (entry) entryList(entry, "found")->push(rt::newTable({{"task", task}, {"object", object}}));
  calls::interface_impl::taskPanelTaskComplete(ctx, stem, task, object, onDone);
  hoflow::stopwatchReading(ctx);
  // The field's presence is what counts, not its value: even false turns the counter on.
  if (!hoflow::sceneField(ctx, sceneModule(stem), "task_count_show").isNil())
    calls::widgets::showedTaskCountNumSet(ctx, stem);
}

void setHoItemFind(Context& ctx, const std::string& stem, const rt::Value& object,
                   const rt::Value& item) {
  // Without a picture name the object's stem supplies it: "obj_cup" gives "itm_cup".
  const std::string picture = item.isString() ? item.str() : "itm_" + stemOf(text(object));
  auto entry = writable(ctx, "SetHoItemFind", stem);
  auto record = rt::newTable({{"item", picture}, {"object", object}});
  // Where items must be used, picking one up is only half the work: it waits in its own list and
  // the countdown stays put until `hoItemUse` moves it to `found`.
  if (useItemsScene(ctx, stem)) {
    if (entry) entryList(entry, "found_items_for_use")->push(record);
    return;
  }
  if (entry) entryList(entry, "found")->push(record);
  setItemCountdown(ctx, itemCountdown(ctx) - 1);
}

void colourFind(Context& ctx, const std::string& stem, const rt::TablePtr& entry,
                const rt::Value& index, const rt::Value& showName, const rt::Value& part,
                const rt::Value& namePos);

// Records an item found in the scene on screen and tells the item panel. Scenes whose entry has
// `item_parts` take another path altogether: there `object` is the item's 1-based number, and
// `dontRecord` has no effect.
void hoItemFind(Context& ctx, const rt::Value& object, const rt::Value& showName,
                rt::Flag dontRecord, const rt::Value& part, const rt::Value& namePos) {
  const std::string stem = sceneOnScreen(ctx, "HoItemFind");
  auto entry = writable(ctx, "HoItemFind", stem);
  if (entry && entry->get("item_parts").isTable())
    return colourFind(ctx, stem, entry, object, showName, part, namePos);
  playTakeSound(ctx);
  if (entry) entry->set("start", 1);
  const std::string obj = text(object);
  if (showName.num(0) == 1) hoflow::showCaption(ctx, obj, "tsk_" + stemOf(obj), position(namePos));
  const std::string picture = "itm_" + stemOf(obj);
  // With `dontRecord` set, neither the lists nor the countdown change here, yet the panel still
  // completes the item.
  if (!dontRecord) setHoItemFind(ctx, stem, object, picture);
  calls::interface_impl::itemPanelItemComplete(ctx, stem, object, picture);
  hoflow::stopwatchReading(ctx);
}

// Turns a waiting find into a counted one. `item` is the short name: "key" in scene "attic" looks
// for "itm_attic_key", the picture name that `setHoItemFind` stores by default for
// "obj_attic_key".
void hoItemUse(Context& ctx, const std::string& item) {
  const std::string stem = sceneOnScreen(ctx, "HoItemUse");
  auto entry = writable(ctx, "HoItemUse", stem);
  if (!entry) return;
  entry->set("start", 1);
  const std::string picture = "itm_" + stem + "_" + item;
  auto waiting = entryList(entry, "found_items_for_use");
  // Holds a 1-based place, with 0 for not found, while the loop itself counts from 0. The first
  // match is taken, so two waiting items with the same picture are used one at a time.
  std::size_t at = 0;
  for (std::size_t i = 0; i < waiting->length(); ++i)
    if (waiting->list()[i].get("item") == rt::Value(picture)) {
      at = i + 1;
      break;
    }
  if (!at) {
    // A use without its find would count the item twice.
    ctx.pf.log.write("[warning] common_impl.HoItemUse: '" + picture +
                     "' was not found before its use; nothing is counted");
    return;
  }
  // The record moves as it is, object and picture together, so the rebuild after a load removes
  // both from the scene.
  entryList(entry, "found")->push(waiting->removeAt(at));
  // The countdown drops at the use, having been left alone at the find, and the panel gets the
  // same new number.
  const double left = itemCountdown(ctx) - 1;
  setItemCountdown(ctx, left);
  calls::interface_impl::itemPanelItemRemove(ctx, picture, left, false);
}

// Some items lie without a shadow; for them there is nothing to clear.
void removeShadow(pf::SceneStore& scene, const std::string& object) {
  if (scene.exists(object + "_shadow")) scene.remove(object + "_shadow");
}

// Brings a freshly loaded layout in line with the saved finds. It changes scene objects only and
// leaves the entry untouched; without an entry the layout stays as loaded.
void processHoStart(Context& ctx, const std::string& stem, bool deleteShadows) {
  auto entry = readable(ctx, "ProcessHoStart", stem);
  if (!entry) return;
  auto& scene = ctx.pf.scene;
  const std::string module = sceneModule(stem);
  // In colour-in scenes the item records remove nothing, neither pictures nor parts nor shadows;
  // `colourItemAdd` shows their progress instead.
  const bool colourIn = entry->get("item_parts").isTable();
  const bool voice = hoflow::sceneField(ctx, module, "hop_type") == rt::Value("voice");
  auto images = hoflow::sceneField(ctx, module, "tasks_img").table();
  auto withImage = [&images](const rt::Value& task) {
    if (!images) return false;
    for (const auto& t : images->list())
      if (t == task) return true;
    return false;
  };
  auto found = entry->get("found").table();
  // An entry without a `found` list walks this empty one, so the loops below need no null check.
  // It has to live as long as the reference taken to it.
  const std::vector<rt::Value> none;
  const auto& records = found ? found->list() : none;
  for (const auto& r : records) {
    const std::string object = text(r.get("object"));
    // A task's record removes its object alone; an item's record takes its picture along as well.
    if (!r.get("task").isNil()) {
      scene.remove(object);
    } else if (!colourIn) {
      scene.remove(text(r.get("item")));
      scene.remove(object);
    }
  }
  if (voice)
    for (const auto& r : records)
      if (!r.get("task").isNil())
        scene.remove("obj_" + stem + "_" + text(r.get("task")) + "_portrait");
  // A picture named after a counted task's numbered objects is one no layout has: the task's
  // own picture stays with the panel, which takes it away when the count runs out.
  if (images)
    for (const auto& r : records)
      if (withImage(r.get("task"))) {
        const std::string picture = "spr_" + stemOf(text(r.get("object"))) + "_task_img";
        if (scene.exists(picture)) scene.remove(picture);
      }
  if (useItemsScene(ctx, stem))
    if (auto waiting = entry->get("found_items_for_use").table()) {
      // Picked up but not yet used: the object and its "_1" picture go, the "_2" picture appears,
      // and the item's own picture takes input so that the player can still use it. For "obj_key"
      // those are "spr_key_1" and "spr_key_2".
      for (const auto& r : waiting->list()) {
        const std::string object = text(r.get("object"));
        const std::string s = stemOf(object);
        scene.remove(object);
        scene.remove("spr_" + s + "_1");
        scene.setProp(text(r.get("item")), prop::input, true);
        scene.setProp("spr_" + s + "_2", prop::opacity, 1);
      }
      if (deleteShadows)
        for (const auto& r : waiting->list()) removeShadow(scene, text(r.get("object")));
    }
  // Follows the same rule as the removals above: an item's object that stays in a colour-in scene
  // keeps its shadow.
  if (deleteShadows)
    for (const auto& r : records)
      if (!r.get("task").isNil() || !colourIn) removeShadow(scene, text(r.get("object")));
}

// The place (1-based) of `name` in the scene's `items`; 0 when it is not listed.
std::size_t itemPlace(Context& ctx, const std::string& stem, const std::string& name) {
  // Counts from 1 because the result also indexes `item_parts`, whose rows stand in the same order
  // as `items`; that leaves 0 free for not listed.
  auto items = hoflow::sceneField(ctx, sceneModule(stem), "items").table();
  if (!items) return 0;
  for (std::size_t i = 0; i < items->length(); ++i)
    if (items->list()[i] == rt::Value(name)) return i + 1;
  return 0;
}

// Appends one item of a colour-in scene to the panel's list and, along the way, shows its progress
// in the scene and notes whether it is complete. `HoItemCountColor` reads those notes afterwards.
void colourItemAdd(Context& ctx, CommonImplState& st, const rt::TablePtr& items,
                   const std::string& item, const rt::Value& parts, const rt::Value& marked,
                   const rt::Value& hint) {
  const std::string stem = sceneOnScreen(ctx, "ItemPanelColorItemAdd");
  auto entry = readable(ctx, "ItemPanelColorItemAdd", stem);
  const std::size_t k = itemPlace(ctx, stem, "spr_" + stem + "_" + item);
  auto tally = rt::getPath(rt::Value(entry), {"item_parts", static_cast<double>(k)}).table();
  rt::Value mark = marked;
  if (!k || !tally) {
    ctx.pf.log.write("[warning] common_impl.ItemPanelColorItemAdd: '" + item + "' of '" + stem +
                     "' has no place in the scene's items or item_parts; it counts as not found");
  } else {
    // A tally row holds the parts found, then the parts needed.
    const double f = tally->get(1).num(0);
    // The notes only ever grow here, and new places start as not complete. Place k is stored at k
    // - 1: a row of {3, 3} notes 1 and a row of {2, 3} notes 0.
    if (st.colourTally.size() < k) st.colourTally.resize(k, 0);
    st.colourTally[k - 1] = f == tally->get(2).num(0) ? 1 : 0;
    // The item has a picture for each number of parts found, and the one for the current number is
    // shown: with 2 found, "cup" in "attic" shows "itm_attic_cup_2". With none found there is
    // nothing to show.
    if (f > 0)
      ctx.pf.scene.setProp("itm_" + stem + "_" + item + "_" + rt::formatNumber(f), prop::opacity,
                           1);
  }
  // A mark the player has already cleared stays cleared after a load, even though the scene still
  // asks for it.
  if (mark.num(0) == 1 && rt::getPath(rt::Value(entry), {"unmark", item, "done"}).num(0) == 1)
    mark = 0;
  // With no list to fill, the picture and the note above have still been updated.
  if (items)
    items->push(rt::newTable({{"name", "itm_" + stem + "_" + item},
                              {"count", parts},
                              {"marked", mark},
                              {"hint", hint}}));
}

// Counts one more part of item number `index`. Only the part that completes the item reaches
// `found` and the countdown; earlier parts change just the tally, the caption and the animation.
void colourFind(Context& ctx, const std::string& stem, const rt::TablePtr& entry,
                const rt::Value& index, const rt::Value& showName, const rt::Value& part,
                const rt::Value& namePos) {
  playTakeSound(ctx);
  entry->set("start", 1);
  const double k = index.num(0);
  const std::string item =
      text(rt::getPath(hoflow::sceneField(ctx, sceneModule(stem), "items"), {k}));
  auto tally = rt::getPath(entry->get("item_parts"), {k}).table();
  if (item.empty() || !tally) {
    pf::tell(ctx.pf,
             {.line = "[warning] common_impl.HoItemFind: item " + rt::excerpt(index.toString()) +
                      " of '" + stem +
                      "' has no entry in the scene's items or item_parts; the find is lost"});
    return;
  }
  const std::string picture = "itm_" + stemOf(item);
  // Parts are numbered after the item: part 2 of "spr_attic_cup" is "spr_attic_cup_2", while the
  // panel's picture is "itm_attic_cup".
  const std::string partObject = item + "_" + part.toString();
  const double f = tally->get(1).num(0) + 1;
  tally->set(1, f);
  // Tests for equality, so the item is counted once: a row of {2, 3} reaches 3 and is recorded,
  // and a further find would make 4 and record nothing.
  if (f == tally->get(2).num(0)) {
    entryList(entry, "found")->push(rt::newTable({{"item", picture}, {"object", partObject}}));
    setItemCountdown(ctx, itemCountdown(ctx) - 1);
  }
  if (showName.num(0) == 1)
    hoflow::showCaption(ctx, partObject, "tsk_" + stemOf(partObject), position(namePos));
  // Read again after the possible decrease, so 0 means that this find finished the last item.
  const double left = itemCountdown(ctx);
  if (left == 0) {
    auto stage = entry->get("stage").table();
    // The stage moves on before its end is tested: {1, 2} becomes {2, 2} and another stage
    // follows, while {2, 2} becomes {3, 2} and the scene is complete. A scene without stages
    // completes at once.
    if (stage) stage->set(1, stage->get(1).num(0) + 1);
    if (!stage || stage->get(1).num(0) > stage->get(2).num(0)) ho::completeScene(ctx, stem);
  }
  // Gets the numbers as they stand after this find: items left, then parts of this item found.
  calls::widgets::hoItemColorFindAnim(ctx, partObject, picture, k, left, f);
  hoflow::stopwatchReading(ctx);
}

}  // namespace

void installImplHoProgress(rt::Table& impl, CommonImplState& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("InitHo", [&ctx](const std::string& stem) { initHo(ctx, stem); });
  // Marking replaces an existing record, so a task that was unmarked before counts as marked
  // again.
  op("SetMarkedTask", [&ctx](const std::string& stem, const std::string& task) {
    if (auto entry = writable(ctx, "SetMarkedTask", stem))
      rt::ensureTable(entry, "unmark")->set(task, rt::newTable({{"done", 0}}));
  });
  op("UnmarkTask", [&ctx](const std::string& stem, const std::string& task) {
    unmark(ctx, "UnmarkTask", stem, task);
    calls::interface::taskPanelTaskUnmark(ctx, stem, task);
  });
  // Changes the saved entry only, whereas `UnmarkTask` also has the task panel redraw its side.
  op("UnmarkItem", [&ctx](const std::string& stem, const std::string& item) {
    unmark(ctx, "UnmarkItem", stem, item);
  });
  op("IsUnmarkedTask", [&ctx](const std::string& stem, const std::string& task) {
    return isUnmarked(ctx, stem, task);
  });
  op("HoTaskFind",
     [&ctx](const rt::Value& object, const std::string& task, const rt::Value& showName,
            const rt::Value& namePos,
            const rt::Value& onDone) { hoTaskFind(ctx, object, task, showName, namePos, onDone); });
  op("HoItemFind", [&ctx](const rt::Value& object, const rt::Value& showName, rt::Flag dontRecord,
                          const rt::Value& part, const rt::Value& namePos) {
    hoItemFind(ctx, object, showName, dontRecord, part, namePos);
  });
  op("SetHoItemFind", [&ctx](const std::string& stem, const rt::Value& object,
                             const rt::Value& item) { setHoItemFind(ctx, stem, object, item); });
  op("HoItemUse", [&ctx](const std::string& item) { hoItemUse(ctx, item); });
  op("ProcessHoStart", [&ctx](const std::string& stem, rt::Flag deleteShadows) {
    processHoStart(ctx, stem, deleteShadows);
  });
  op("ItemPanelColorItemAdd",
     [&ctx, &st](const rt::Value& items, const std::string& item, const rt::Value& parts,
                 const rt::Value& marked, const rt::Value& hint) {
       // An argument that is no table arrives as null, and `colourItemAdd` then skips adding to
       // it.
       colourItemAdd(ctx, st, items.table(), item, parts, marked, hint);
     });
  // Takes the completed items off the countdown: 5 with notes of 1, 0, 1 becomes 3. It relies on
  // `ItemPanelColorItemAdd` having gone through the items first, and since the notes are not
  // cleared here, a second call would subtract them again.
  op("HoItemCountColor", [&ctx, &st] {
    double complete = 0;
    for (int t : st.colourTally) complete += t;
    setItemCountdown(ctx, itemCountdown(ctx) - complete);
  });
}

}  // namespace qv
