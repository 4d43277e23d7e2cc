#include "shared/cheater/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/action.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::cheater {

namespace {

constexpr const char* kZoneClose = "obj_int_frame_subroom_button";
constexpr const char* kCardClose = "btn_int_complex_inv_impl_close";
constexpr const char* kCardRoom = "int_complex_inv";
constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr const char* kHintDialog = "int_dialog_hint";
constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
constexpr std::array<const char*, 2> kPageArrows = {"obj_int_inventory_btn_right",
                                                    "obj_int_inventory_btn_left"};
constexpr std::array<const char*, 2> kPanelArrows = {"obj_int_itempanel_btn_right",
                                                     "obj_int_itempanel_btn_left"};
// Only a guard: paging stops where an arrow stops taking input, so a long bar is paged through to
// either end (a bar of 26 items is 19 pages from one end to the other).
constexpr int kMaxPages = 64;
// The collector's edition's morph objects and eyes, numbered over all chapters, and figurines.
constexpr int kBonusObjects = 26, kFigurines = 12;
// A scrolling zone has two ends, so one press of a scroll button reaches any place it can.
constexpr int kMaxScrolls = 2;
// What a person answers before anything else, in this order, whenever a click reaches it: the
// completion dialog's button, a tutorial page's left button (the opening question's "yes", so
// that every page is shown, and "ok" on the others), its centre one, a character dialogue's
// continue, the continue of a conversation's button strip, and the personal-data consent that a
// phone's first launch asks for before the intro goes on.
constexpr const char* kModals[] = {
    "obj_int_dialog_ho_button",        "obj_int_tutorial_buttons_left",
    "obj_int_tutorial_buttons_center", "obj_int_dialog_character_continue",
    "obj_character_dialog_continue",   "btn_dialog_gdpr_accept"};
// The clock moves in small steps, so that nothing under way is skipped past. A person waits out
// the longest piece of work the game plays, the credits' roll at the story's end (122 s).
constexpr double kTick = 0.1;
constexpr int kSettleTicks = 1500;
// A hint button that recharges is asked again after this wait, at most kHintTries times.
constexpr double kHintWait = 5;
constexpr int kHintTries = 40;
constexpr std::size_t kUndoneShown = 3;
// Where around an object's centre a person looks for a visible part of it to click.
constexpr std::array<std::pair<double, double>, 9> kNearCentre = {
    {{0, 0}, {-30, 0}, {30, 0}, {0, -25}, {0, 25}, {-30, -25}, {30, -25}, {-30, 25}, {30, 25}}};
// Nearer still, for a small button whose centre another button overlaps.
constexpr std::array<std::pair<double, double>, 4> kNearerCentre = {
    {{-15, 0}, {15, 0}, {0, -15}, {0, 15}}};
// How long a person waits for something on screen to take a click.
constexpr int kReachTicks = 50;
// The black-bar text's click field, which takes the text away.
constexpr const char* kBlackBar = "obj_int_blackbartext_transpanent";
// The black-bar text itself.
constexpr const char* kBarText = "txt_int_blackbartext";

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}

// The saved progress as text, only to tell one step's state from the next: every key and value
// in the table's order, each led by its kind, a number as its bits and a string with its length,
// so that no two states read alike and nothing is formatted. Cheaper than the saved form, which
// the player would otherwise write out twice a step: a record well into the game holds thousands
// of entries.
constexpr int kMaxDepth = 64;
// The kind's letter and the bits of `v`, in one append.
template <class T>
void appendTagged(std::string& out, char kind, T v) {
  char bytes[1 + sizeof v];
  bytes[0] = kind;
  std::memcpy(bytes + 1, &v, sizeof v);
  out.append(bytes, sizeof bytes);
}
void appendState(std::string& out, const rt::Value& v, int depth = 0) {
  switch (v.type()) {
    case rt::Value::Type::Nil:
      out += 'n';
      return;
    case rt::Value::Type::Bool:
      out += v.asBool() ? 't' : 'f';
      return;
    case rt::Value::Type::Number: {
      double d = v.num();
      // Every not-a-number of one sign is the same state.
      if (std::isnan(d)) d = std::copysign(std::numeric_limits<double>::quiet_NaN(), d);
      appendTagged(out, 'd', d);
      return;
    }
    case rt::Value::Type::String: {
      const std::string& s = v.str();
      appendTagged(out, 's', s.size());
      out += s;
      return;
    }
    case rt::Value::Type::Function:
      out += 'F';
      if (const auto* f = v.functionRef()) out += f->name;
      out += ';';
      return;
    case rt::Value::Type::Table:
      out += '{';
      if (depth < kMaxDepth)
        v.tableRef()->forEach([&out, depth](const rt::Value& key, const rt::Value& value) {
          appendState(out, key, depth + 1);
          appendState(out, value, depth + 1);
        });
      out += '}';
      return;
  }
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::string PlayerStop::text() const {
  std::string out = "step " + std::to_string(step) + " at " + place + ": " + why;
  if (!hint.empty()) out += "; hint " + hint;
  out += locked ? "; lock held" : "; lock free";
  out += "; first undone:";
  for (const auto& e : undone) out += " " + e;
  return out;
}

std::string Player::Look::place() const {
  return zone.empty() ? room : zone;
}

Player::Player(Context& ctx, const solve::Registry& chapters, Hands hands)
    : ctx_(ctx), chapters_(chapters), hands_(std::move(hands)) {}

std::string Player::transcriptText() const {
  std::string out;
  for (const auto& l : transcript_) out += l + "\n";
  return out;
}

void Player::say(const std::string& line) {
  transcript_.push_back(line);
  hands_(line);
}

std::string Player::settle() {
  for (int i = 0; i < kSettleTicks; ++i) {
    if (waitOver_ && waitOver_()) return "";
    if (!anyOneShot(ctx_, chapters_))
      return inputLocked(ctx_) ? "the input lock is held with nothing pending" : "";
    say(pf::act::tick(kTick).line());
  }
  std::string busy;
  for (const auto& w : oneShots(ctx_, chapters_)) busy += " " + w.kind + " " + w.name;
  return "still busy after " + rt::formatNumber(kTick * kSettleTicks) + " s:" + busy;
}

Player::Look Player::look() {
  Context& ctx = ctx_;
  return {roomOnScreen(ctx), text(calls::subroom::current(ctx_)),
          calls::interface::currentComplexInv(ctx)};
}

std::string Player::findPlace(const std::string& place) {
  if (place.empty()) return "";
  return calls::common_impl::currentHintPlace(ctx_, place);
}

namespace {

rt::TablePtr hintRecord(Context& ctx, const std::string& event) {
  return rt::getPath(ctx.rt.global("game"), {"hint", event}).table();
}

std::string recordField(const rt::TablePtr& r, const char* key) {
  return r ? text(r->get(key)) : "";
}

bool savedDone(Context& ctx, const std::string& event) {
  const auto entry = solve::savedEntry(ctx, event);
  return entry && entry->get("done") == rt::Value(1);
}

std::vector<std::string> listed(Context& ctx) {
  std::vector<std::string> out;
  if (auto names = ctx.rt.global("game").get("progress_names").table())
    for (const rt::Value& n : names->list())
      if (n.isString()) out.push_back(n.str());
  return out;
}

}  // namespace

// Asked at every step over the chapter's whole list: the hints and the saved track are looked up
// once, and each event by the name the list holds.
std::string Player::nextHinted() {
  const rt::Value game = ctx_.rt.global("game");
  const auto names = game.get("progress_names").table();
  const auto hints = game.get("hint").table();
  if (!names || !hints) return "";
  rt::TablePtr track;
  if (auto record = savedState(ctx_)) {
    const rt::Value type = currentProgress(record);
    track =
        rt::getPath(rt::Value(record), {"progress", type.isString() ? type.str() : "std"}).table();
  }
  for (const rt::Value& n : names->list()) {
    if (!n.isString()) continue;
    if (const rt::Value* hint = hints->find(n); !hint || !hint->isTable()) continue;
    const rt::Value* entry = track ? track->find(n) : nullptr;
    if (!entry || !entry->isTable() || entry->tableRef()->get("done") != rt::Value(1))
      return n.str();
  }
  return "";
}

bool Player::allDone() {
  return nextHinted().empty();
}

std::optional<pf::Vec2> Player::spot(const std::string& object) const {
  auto& pointer = ctx_.pf.pointer;
  const auto at = pointer.centreOf(object);
  if (!at || !ctx_.pf.scene.isShown(object)) return std::nullopt;
  // A person clicks where the object shows, its centre first, else a visible part of it near the
  // centre; a hit on a part of the object is a hit on it.
  // A marker that rides inside a picture and takes no press of its own (a group without a hit
  // rectangle) is pressed where it shows: the press lands on the picture that carries it.
  const pf::ObjectProps* own = ctx_.pf.scene.get(object);
  const bool rides = own && own->kind == pf::ObjKind::Group && !own->hit;
  const auto reaches = [&](double dx, double dy) -> std::optional<pf::Vec2> {
    const pf::Vec2 p{at->x + dx, at->y + dy};
    const std::string top = pointer.objectAt(p.x, p.y);
    for (std::string hit = top; !hit.empty(); hit = ctx_.pf.scene.parent(hit))
      if (hit == object) return p;
    if (rides && !top.empty())
      for (std::string up = ctx_.pf.scene.parent(object); !up.empty();
           up = ctx_.pf.scene.parent(up))
        if (up == top) return p;
    return std::nullopt;
  };
  for (const auto& [dx, dy] : kNearCentre)
    if (auto p = reaches(dx, dy)) return p;
  for (const auto& [dx, dy] : kNearerCentre)
    if (auto p = reaches(dx, dy)) return p;
  // A marker that lies beside its picture rather than inside it (over it in view, or parked by
  // a scroll gate while its picture is on another screen) is still pressed where it shows: what
  // takes the press there is what the hint points the person at.
  if (rides && !pointer.objectAt(at->x, at->y).empty()) return at;
  return std::nullopt;
}

bool Player::hits(const std::string& object) const {
  return spot(object).has_value();
}

bool Player::grips(const std::string& object) const {
  const auto at = spot(object);
  const auto centre = ctx_.pf.pointer.centreOf(object);
  return at && centre && at->x == centre->x && at->y == centre->y;
}

void Player::click(const std::string& object) {
  const auto at = spot(object);
  const auto centre = ctx_.pf.pointer.centreOf(object);
  if (!at || !centre || (at->x == centre->x && at->y == centre->y)) {
    say(pf::act::click(object).line());
    return;
  }
  const std::string other = ctx_.pf.pointer.objectAt(centre->x, centre->y);
  const std::string finding =
      object + ": its centre is " + (other.empty() ? "no one" : other) + "'s";
  if (std::find(offCentre_.begin(), offCentre_.end(), finding) == offCentre_.end())
    offCentre_.push_back(finding);
  say(pf::act::press(*at).line());
  say(pf::act::release().line());
}

bool Player::reach(const std::string& object) {
  if (startsWith(object, "inv_")) pageTo(object, kPageArrows);
  for (int i = 0; i < kReachTicks && !hits(object); ++i) {
    if (!ctx_.pf.scene.exists(object) || !ctx_.pf.scene.isShown(object)) return false;
    say(pf::act::tick(kTick).line());
  }
  return hits(object);
}

void Player::uncover(const std::string& item) {
  auto& pointer = ctx_.pf.pointer;
  const auto at = pointer.centreOf(item);
  if (!at || grips(item) || pointer.objectAt(at->x, at->y) != kBlackBar) return;
  click(kBlackBar);
  settle();
}

std::string Player::modal() const {
  for (const char* press : kModals)
    if (hits(press)) return press;
  // A note the game holds up is read and put away with a click on it, unless the game keeps it
  // open for what lies in it.
  const bool keptOpen = ctx_.rt.global("common_impl").get("hint_dont_close_note").truthy();
  if (const std::string note = shownNote(); !note.empty() && !keptOpen && hits(note)) return note;
  return "";
}

// The collector's finds lie about the rooms with no hint to them: a person who sees one where
// they stand takes it there. Only one whose centre is its own counts as seen.
std::string Player::extraInSight(const Look& at) const {
  if (!at.zone.empty() || !at.card.empty()) return "";
  const auto seen = [this](const std::string& object) {
    return ctx_.pf.scene.exists(object) && grips(object);
  };
  for (int n = 1; n <= kBonusObjects; ++n)
    for (const char* stem : {"obj_bonus_", "spr_col_eye_"})
      if (seen(stem + std::to_string(n))) return stem + std::to_string(n);
  for (int n = 1; n <= kFigurines; ++n)
    if (seen("spr_col_figurine_" + std::to_string(n)))
      return "spr_col_figurine_" + std::to_string(n);
  return "";
}

std::string Player::shownNote() const {
  return text(calls::cmn::currentNote(ctx_));
}

void Player::pageTo(const std::string& item, const std::array<const char*, 2>& arrows) {
  uncover(item);
  for (const char* arrow : arrows)
    for (int i = 0; i < kMaxPages && !grips(item); ++i) {
      uncover(arrow);
      if (!hits(arrow)) break;
      click(arrow);
      if (!settle().empty()) return;
      uncover(item);
    }
}

std::string Player::scrollTo(const std::string& zone, const std::string& target) {
  if (zone.empty() || !ctx_.pf.scene.exists("obj_" + objectName(zone).value_or("") + "_background"))
    return "";
  const rt::Value orient = calls::common_impl::scrollSubroomOrient(ctx_, zone);
  for (int i = 0; i <= kMaxScrolls; ++i) {
    const rt::Value button =
        calls::common_impl::scrollSubroomHintButton(ctx_, zone, orient, target);
    if (!button.isString()) return "";
    if (i == kMaxScrolls) return "scrolling cannot bring " + target + " into view";
    if (!hits(button.str()))
      return "scrolling cannot bring " + target + " into view: " + button.str() +
             " is not where a click reaches it";
    click(button.str());
    if (auto why = settle(); !why.empty()) return why;
  }
  return "";
}

std::string Player::actOn(const std::string& event, const std::string& place,
                          std::vector<std::string>& lines, std::string& hint) {
  auto r = hintRecord(ctx_, event);
  const std::string type = recordField(r, "type"), zone = recordField(r, "zz");
  hint = event + " (" + type + ")";
  if (auto solve = solvers_.find(event); solve != solvers_.end()) {
    lines = solve->second();
    lastKind_ = StepKind::Solve;
    if (!lines.empty()) return "";
  }
  // Not where the step lies: its gate first (a zone, a scene, a minigame, a card's item).
  if (!zone.empty() && zone != place) {
    if (startsWith(place, "zz") || startsWith(place, "inv_complex")) {
      lastKind_ = StepKind::Close;
      lines.push_back(pf::act::click(startsWith(place, "zz") ? kZoneClose : kCardClose).line());
      return "";
    }
    const std::string gate = recordField(r, "zz_gate");
    if (!reach(gate)) return "the gate " + gate + " is not where a click reaches it";
    lastKind_ = StepKind::Gate;
    lines.push_back(pf::act::click(gate).line());
    return "";
  }
  if (type == "win") {
    auto solve = solvers_.find(place);
    if (solve == solvers_.end()) return "no solver for " + place;
    lastKind_ = StepKind::Solve;
    lines = solve->second();
    return lines.empty() ? "the solver of " + place + " has no move" : "";
  }
  const std::string target = recordField(r, type == "get" ? "get_obj" : "use_place");
  if (type == "use" || type == "get" || type == "click" || type == "clk")
    if (auto why = scrollTo(zone, target); !why.empty()) return why;
  if (type == "use") {
    const std::string item = recordField(r, "inv_obj");
    if (startsWith(item, "inv_")) pageTo(item, kPageArrows);
    if (!grips(item)) return "the item " + item + " is not where a drag reaches it";
    if (!ctx_.pf.scene.exists(target)) return "the use place " + target + " is missing";
    lastKind_ = StepKind::Drag;
    lines.push_back(pf::act::drag(item, target).line());
    return "";
  }
  if (type != "get" && type != "click" && type != "clk") return "a hint of type '" + type + "'";
  if (!reach(target)) return "the target " + target + " is not where a click reaches it";
  lastKind_ = StepKind::Click;
  lines.push_back(pf::act::click(target).line());
  return "";
}

std::string Player::itemStep(const std::string& scene, const rt::TablePtr& items,
                             std::vector<std::string>& lines, std::string& hint) {
  // The panel's pictures in their order: the first whose object can be found is clicked; one
  // whose object has gone was found for use and is dragged onto the place the scene names.
  for (const rt::Value& v : items->list()) {
    const std::string picture = text(v.get("name")), object = text(v.get("hint"));
    if (!object.empty() && ctx_.pf.scene.exists(object)) {
      if (!ctx_.pf.scene.getProp(object, prop::input).truthy()) continue;
      hint = scene + " item " + picture;
      if (!hits(object)) return "the find " + object + " is not where a click reaches it";
      lastKind_ = StepKind::Find;
      lines.push_back(pf::act::click(object).line());
      return "";
    }
    auto named = drops_.find(scene);
    const std::string place = named == drops_.end() ? "" : named->second(picture);
    if (place.empty()) continue;
    hint = scene + " use " + picture;
    if (!ctx_.pf.scene.exists(place)) return "the use place " + place + " is missing";
    pageTo(picture, kPanelArrows);
    if (!grips(picture)) return "the item " + picture + " is not where a drag reaches it";
    lastKind_ = StepKind::Drag;
    lines.push_back(pf::act::drag(picture, place).line());
    return "";
  }
  return "no item of " + scene + " can be found or used";
}

std::string Player::sceneStep(const std::string& scene, std::vector<std::string>& lines,
                              std::string& hint) {
  // A stage whose tasks are placements rather than finds is played by the scene's solver.
  if (auto solve = solvers_.find(scene); solve != solvers_.end()) {
    lines = solve->second();
    if (!lines.empty()) {
      lastKind_ = StepKind::Solve;
      hint = scene + " solver";
      return "";
    }
  }
  if (auto items = calls::widgets::itemPanelItems(ctx_).table())
    return itemStep(scene, items, lines, hint);
  auto tasks = calls::widgets::taskPanelTasks(ctx_).table();
  if (!tasks) return "the scene " + scene + " shows no task list";
  // The panel's unfound tasks in their order; of each, the first run of hint groups whose
  // first objects can be found now: one object is clicked, a pair's first dragged onto the
  // second.
  for (const rt::Value& v : tasks->list()) {
    auto task = v.table();
    if (!task || task->get("count").num() - task->get("collected").num() <= 0) continue;
    auto groups = task->get("hint").table();
    if (!groups) continue;
    std::vector<std::string> run;
    for (const rt::Value& group : groups->list()) {
      const std::string first = text(group.get(1));
      if (!first.empty() && ctx_.pf.scene.exists(first) &&
          ctx_.pf.scene.getProp(first, prop::input).truthy()) {
        run.push_back(first);
      } else if (!run.empty()) {
        break;
      }
    }
    if (run.empty()) continue;
    hint = scene + " task " + text(task->get("name"));
    lastKind_ = StepKind::Find;
    if (run.size() >= 2) {
      lastKind_ = StepKind::Drag;
      lines.push_back(pf::act::drag(run[0], run[1]).line());
      return "";
    }
    if (!hits(run[0])) return "the find " + run[0] + " is not where a click reaches it";
    lines.push_back(pf::act::click(run[0]).line());
    return "";
  }
  return "no task of " + scene + " can be found";
}

std::string Player::drop(const Look& at, const std::string& held, std::vector<std::string>& lines,
                         std::string& hint) {
  const std::string place = at.card.empty() ? at.place() : at.card;
  std::string onto;
  if (auto named = drops_.find(place); named != drops_.end()) onto = named->second(held);
  if (onto.empty()) {
    const std::string event = findPlace(place);
    auto r = hintRecord(ctx_, event);
    if (recordField(r, "type") == "use" && recordField(r, "inv_obj") == held)
      onto = recordField(r, "use_place");
  }
  auto& pointer = ctx_.pf.pointer;
  pf::Vec2 to = heldFrom_;
  lastKind_ = StepKind::Drop;
  hint = "drop " + held + " " + (onto.empty() ? "back where it was" : "on " + onto);
  if (!onto.empty()) {
    const auto centre = pointer.centreOf(onto);
    if (!centre) return "the drop place " + onto + " is missing";
    to = *centre;
  }
  lines.push_back(pf::act::move(to).line());
  // A drag begun under a pressed pointer ends with its release; one the game started after a
  // click waits for the next click.
  if (pointer.pressedObject().empty()) lines.push_back(pf::act::press(to).line());
  lines.push_back(pf::act::release().line());
  return "";
}

std::string Player::travel(const std::string& event, std::vector<std::string>& lines,
                           std::string& hint) {
  hint = event + " elsewhere (" + recordField(hintRecord(ctx_, event), "room") + ")";
  lastKind_ = StepKind::Travel;
  if (ctx_.pf.scene.exists(kHintDialog) && ctx_.pf.scene.isShown(kHintDialog)) {
    if (!hits(kTeleport)) return "the hint dialog's teleport is out of reach";
    lines.push_back(pf::act::click(kTeleport).line());
    return "";
  }
  uncover(kHintButton);
  // Where the hint button is not offered (a minigame shows its skip instead), the way out is the
  // exit gate towards the step's room.
  if (!hits(kHintButton)) {
    const std::string room = recordField(hintRecord(ctx_, event), "room");
    const std::string exit =
        "grm_" + objectName(roomOnScreen(ctx_)).value_or("") + "_" + objectName(room).value_or("");
    if (!hits(exit)) return "neither the hint button nor a gate to " + room + " is in reach";
    lines.push_back(pf::act::click(exit).line());
    return "";
  }
  // The way there comes from the hint button; a button still recharging is asked again later.
  for (int i = 0; i < kHintTries; ++i) {
    if (!hits(kHintButton)) return "the hint button is out of reach";
    click(kHintButton);
    if (auto why = settle(); !why.empty()) return why;
    if (ctx_.pf.scene.exists(kHintDialog) && ctx_.pf.scene.isShown(kHintDialog)) {
      lines.push_back(pf::act::click(kTeleport).line());
      return "";
    }
    say(pf::act::tick(kHintWait).line());
  }
  return "the hint button never showed the way to " + event;
}

std::string Player::decide(const Look& at, std::vector<std::string>& lines, std::string& hint) {
  if (startsWith(at.room, "ho_")) return sceneStep(at.room, lines, hint);
  const std::string place = at.place();
  const std::string found = findPlace(place);
  if (!at.card.empty()) {
    if (const std::string inside = findPlace(at.card); !inside.empty())
      return actOn(inside, at.card, lines, hint);
    hint = "close the card " + at.card;
    lastKind_ = StepKind::Close;
    lines.push_back(pf::act::click(kCardClose).line());
    return "";
  }
  if (!found.empty()) return actOn(found, place, lines, hint);
  if (!at.zone.empty() && !findPlace(at.room).empty()) {
    hint = "close the zone " + at.zone;
    lastKind_ = StepKind::Close;
    lines.push_back(pf::act::click(kZoneClose).line());
    return "";
  }
  const std::string next = nextHinted();
  if (next.empty()) return "nothing left to hint";
  auto r = hintRecord(ctx_, next);
  const std::string owner = recordField(r, "room"), where = recordField(r, "zz");
  // A step in another room is set off for from the room itself, as the hint's way out shows.
  if (!at.zone.empty() && owner != at.room && owner != kCardRoom) {
    hint = "close the zone " + at.zone + " for " + next + " elsewhere";
    lastKind_ = StepKind::Close;
    lines.push_back(pf::act::click(kZoneClose).line());
    return "";
  }
  if (where.empty()) {
    if (owner != at.room) return travel(next, lines, hint);
    if (!at.zone.empty()) {
      hint = "close the zone " + at.zone + " for " + next;
      lastKind_ = StepKind::Close;
      lines.push_back(pf::act::click(kZoneClose).line());
      return "";
    }
    return actOn(next, place, lines, hint);
  }
  if (owner == at.room || where == at.zone || where == at.room)
    return actOn(next, place, lines, hint);
  if (owner == kCardRoom) return actOn(next, place, lines, hint);
  return travel(next, lines, hint);
}

const std::string& Player::fingerprint() {
  // Only a console line moves the game on, so with none said since, the last one still holds.
  if (fingerprintAt_ == transcript_.size()) return fingerprint_;
  const Look at = look();
  std::string out = at.room + "|" + at.zone + "|" + at.card + "|";
  out.reserve(fingerprint_.size());
  if (auto rec = ctx_.pf.profiles.record()) appendState(out, rec->get("progress"));
  out += ctx_.pf.scene.exists(kHintDialog) && ctx_.pf.scene.isShown(kHintDialog) ? "1" : "0";
  out += "|" + ctx_.pf.pointer.dragged() + "|";
  std::array<bool, std::size(kModals)> shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i] = hits(kModals[i]);
    out += shown[i] ? "1" : "0";
  }
  // A continue that moves a conversation on to its next phrase is bound anew.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i]) out += "|" + ctx_.pf.scene.handler(kModals[i], pf::PointerEvent::Up).toString();
  out += "|" + shownNote();
  // A step that moves the offered hint on to another target (a card turned over) has changed
  // what the player sees, though nothing is saved yet.
  const std::string offered = findPlace(at.card.empty() ? at.place() : at.card);
  auto r = hintRecord(ctx_, offered);
  out += "|" + offered + "|" + recordField(r, "use_place") + "|" + recordField(r, "get_obj");
  // So has a gate that opens a board inside the zone (a board resumed part-way, whose gate has
  // nothing left to give): what of the zone takes a click has changed, though nothing is saved.
  if (!at.zone.empty() && ctx_.pf.scene.exists(at.zone))
    for (const auto& child : ctx_.pf.scene.children(at.zone))
      out += ctx_.pf.scene.getProp(child, prop::input).truthy() ? "1" : "0";
  // A dialogue that moves on to its next click has changed, though nothing else has.
  for (const auto& first : answers_)
    for (const auto& line : first()) out += "|" + line;
  // So has one whose single click area serves every phrase: the next phrase's text shows.
  if (ctx_.pf.scene.exists(kBarText))
    out += "|" + ctx_.pf.scene.getProp(kBarText, prop::text).toString();
  fingerprintAt_ = transcript_.size();
  fingerprint_ = std::move(out);
  return fingerprint_;
}

bool Player::answered(std::vector<std::string>& lines) {
  for (const auto& first : answers_) {
    lines = first();
    if (!lines.empty()) return true;
  }
  return false;
}

void Player::report(int step, const Look& at, const std::string& hint, const std::string& why) {
  stop_ = {step, at.place() + (at.card.empty() ? "" : "/" + at.card), hint, why, inputLocked(ctx_),
           {}};
  for (const auto& e : listed(ctx_)) {
    if (stop_.undone.size() == kUndoneShown) break;
    if (!savedDone(ctx_, e)) stop_.undone.push_back(e);
  }
}

bool Player::fail(int step, const Look& at, const std::string& hint, const std::string& why) {
  report(step, at, hint, why);
  return false;
}

namespace {

// A registered solver said as the player's own lines.
Player::Solver saidBy(Context& ctx, solve::Solver solve) {
  return [&ctx, solve = std::move(solve)] {
    std::vector<std::string> lines;
    for (const auto& move : solve(ctx)) lines.push_back(move.line());
    return lines;
  };
}

}  // namespace

void Player::learnRegistered() {
  if (learned_) return;
  learned_ = true;
  for (const auto& [level, chapter] : chapters_.chapters()) {
    for (const auto& [key, make] : chapter.solvers()) solvers_.emplace(key, saidBy(ctx_, make()));
    for (const auto& make : chapter.answers()) answers_.push_back(saidBy(ctx_, make()));
    for (const auto& [place, where] : chapter.drops())
      drops_.emplace(place,
                     [this, where = where](const std::string& held) { return where(ctx_, held); });
  }
}

std::string Player::stepAt(int n, const Until& until, bool& ended) {
  ended = false;
  lastKind_ = StepKind::None;
  lastHint_.clear();
  const Look before = look();
  auto failed = [&](const Look& at, const std::string& hint, const std::string& why) {
    lastHint_ = hint;
    report(n, at, hint, why);
    return why;
  };
  if (auto why = settle(); !why.empty()) return failed(before, "", why);
  const std::string held = ctx_.pf.pointer.dragged();
  // Something on screen that waits for an answer keeps the play going though every hinted step
  // is done: the menu between the story's end and the bonus chapter, for one.
  std::vector<std::string> waiting;
  if (allDone() && modal().empty() && held.empty() && !answered(waiting)) {
    ended = true;
    return "";
  }
  if (until && until()) {
    const std::string next = nextHinted();
    report(n, before, next + " (" + recordField(hintRecord(ctx_, next), "room") + ")",
           "stopped where asked");
    ended = true;
    return "";
  }
  if (held != held_) {
    held_ = held;
    heldFrom_ = ctx_.pf.pointer.centreOf(held).value_or(ctx_.pf.pointer.position());
  }
  const Look at = look();
  const std::string was = fingerprint();
  std::vector<std::string> lines;
  std::string hint, extra;
  if (!held.empty()) {
    if (auto why = drop(at, held, lines, hint); !why.empty()) return failed(at, hint, why);
  } else if (const std::string press = modal(); !press.empty()) {
    hint = "answer " + press;
    lastKind_ = StepKind::Answer;
    lines.push_back(pf::act::click(press).line());
  } else if (answered(lines)) {
    hint = "answer " + lines.front();
    lastKind_ = StepKind::Answer;
  } else if (extra = extraInSight(at); !extra.empty()) {
    hint = "pick up " + extra;
    lastKind_ = StepKind::PickUp;
    lines.push_back(pf::act::click(extra).line());
  } else if (auto why = decide(at, lines, hint); !why.empty()) {
    return failed(at, hint, why);
  }
  lastHint_ = hint;
  // A game on a running clock moves on by itself while the player watches and waits.
  bool onTheClock = false;
  for (const auto& line : lines) {
    std::string why;
    const auto action = pf::parseAction(line, why);
    onTheClock = onTheClock || (action && action->kind == pf::Action::Kind::Tick);
    if (action && action->kind == pf::Action::Kind::Click) {
      reach(action->object);
      click(action->object);
    } else {
      say(line);
    }
    if (auto stuck = settle(); !stuck.empty()) return failed(at, hint, stuck);
  }
  // A find leaves the progress as it was: it is taken once it has gone from the room.
  const bool taken = !extra.empty() && !ctx_.pf.scene.exists(extra);
  if (!onTheClock && !taken && fingerprint() == was)
    return failed(at, hint, "the step changed nothing");
  if (roomChanged_ && look().room != at.room) {
    if (auto why = settle(); !why.empty()) return failed(look(), hint, why);
    roomChanged_(look().room);
    fingerprintAt_ = kNoFingerprint;
  }
  if (cardClosed_ && !at.card.empty() && look().card.empty()) {
    if (auto why = settle(); !why.empty()) return failed(look(), hint, why);
    cardClosed_(at.card);
    fingerprintAt_ = kNoFingerprint;
  }
  return "";
}

bool Player::play(int maxSteps, const Until& until) {
  learnRegistered();
  // Between plays the caller may have moved the game on by other means.
  fingerprintAt_ = kNoFingerprint;
  for (int n = 1; n <= maxSteps; ++n) {
    bool ended = false;
    if (!stepAt(n, until, ended).empty()) return false;
    if (ended) return true;
  }
  return fail(maxSteps, look(), "", "no end after " + std::to_string(maxSteps) + " steps");
}

Player::Outcome Player::step() {
  learnRegistered();
  // Between steps the game has moved on by other hands.
  fingerprintAt_ = kNoFingerprint;
  bool ended = false;
  if (!stepAt(++steps_, {}, ended).empty()) return Outcome::Stopped;
  return ended ? Outcome::AllDone : Outcome::Stepped;
}

std::string Player::hereStep() {
  const Look at = look();
  const std::string place = at.card.empty() ? at.place() : at.card;
  std::string event = startsWith(at.room, "ho_") ? "" : findPlace(place);
  if (event.empty()) event = nextHinted();
  if (event.empty()) {
    // With every hinted step done the story still goes on through what waits for an answer (the
    // last conversation before the outro), and the player's next step is that answer.
    const std::string answer = waitingAnswer();
    return answer.empty() ? "" : "answer " + answer + " at " + place;
  }
  // A step whose hint moves on to another target (a card turned over, a poster's note opened)
  // has come on, though nothing is saved yet: the target is part of the step.
  auto r = hintRecord(ctx_, event);
  const std::string target =
      recordField(r, recordField(r, "type") == "get" ? "get_obj" : "use_place");
  return event + " at " + place + (target.empty() ? "" : " on " + target);
}

std::string Player::waitingAnswer() {
  if (std::string press = modal(); !press.empty()) return press;
  learnRegistered();
  if (std::vector<std::string> lines; answered(lines)) return lines.front();
  return "";
}

const char* kindName(StepKind kind) {
  switch (kind) {
    case StepKind::None:
      return "none";
    case StepKind::Drop:
      return "drop";
    case StepKind::Answer:
      return "answer";
    case StepKind::PickUp:
      return "pick up";
    case StepKind::Solve:
      return "solve";
    case StepKind::Find:
      return "find";
    case StepKind::Gate:
      return "gate";
    case StepKind::Close:
      return "close";
    case StepKind::Travel:
      return "travel";
    case StepKind::Click:
      return "click";
    case StepKind::Drag:
      return "drag";
  }
  return "none";
}

namespace {

// Work that never settles by design: the music rotation, morph objects, gate glows, the time
// achievements' ten-minute visit timer (it runs while a scene or game is visited), the developer
// panel's frame-rate readout (it re-arms itself every 0.2 s while the panel is shown), and what
// each chapter registered as its own background; and work on an object off the live tree (a
// hidden HUD button's charge video, the fade of a dialog hidden while already hidden), which
// stands still there until the object is live again.
bool isBackground(Context& ctx, const solve::Registry& chapters, const pf::PendingWork& w) {
  if (w.loop) return true;
  const std::string& n = w.name;
  // The names first: they cost no look-up in the scene, which the rest of the list needs.
  if (n == "tmr_common_music_back" || n == "tmr_common_achiev" || n == "tmr_cheater_fps" ||
      n.starts_with("spr_bonus_") || n.ends_with("_focus") || chapters.isBackground(n))
    return true;
  return !n.empty() && ctx.pf.scene.exists(n) && !ctx.pf.scene.isLive(n);
}

}  // namespace

// Asked at every tick the player waits: it stops at the first piece that will end by itself.
bool anyOneShot(Context& ctx, const solve::Registry& chapters) {
  for (const auto& w : ctx.pf.test.pendingWork())
    if (!isBackground(ctx, chapters, w)) return true;
  return false;
}

namespace {

std::vector<pf::PendingWork> pendingWhere(Context& ctx, const solve::Registry& chapters,
                                          bool background) {
  std::vector<pf::PendingWork> out;
  for (auto& w : ctx.pf.test.pendingWork())
    if (isBackground(ctx, chapters, w) == background) out.push_back(std::move(w));
  return out;
}

}  // namespace

std::vector<pf::PendingWork> oneShots(Context& ctx, const solve::Registry& chapters) {
  return pendingWhere(ctx, chapters, false);
}

std::vector<pf::PendingWork> backgroundWork(Context& ctx, const solve::Registry& chapters) {
  return pendingWhere(ctx, chapters, true);
}

bool inputLocked(Context& ctx) {
  return rt::getPath(ctx.rt.global("common_impl"), {"lock_state"}).truthy();
}

Player::Hands syntheticHands(Context& ctx) {
  return [&ctx](const std::string& line) {
    std::string why;
    const auto action = pf::parseAction(line, why);
    auto& test = ctx.pf.test;
    auto centre = [&ctx](const std::string& object) {
      auto at = ctx.pf.pointer.centreOf(object);
      if (!at) ctx.pf.log.write("[debug] cheater: player: no object '" + object + "' to reach");
      return at;
    };
    // A relaunch ends the game the hands act in: no synthetic input makes it.
    if (!action || action->kind == pf::Action::Kind::Relaunch) {
      ctx.pf.log.write("[warning] cheater: player: no synthetic input makes '" + line + "'");
      return;
    }
    switch (action->kind) {
      case pf::Action::Kind::Tick:
        ctx.pf.clock.advance(action->seconds);
        return;
      case pf::Action::Kind::Click: {
        const auto at = centre(action->object);
        if (!at) return;
        test.press(at->x, at->y);
        test.release(at->x, at->y);
        break;
      }
      case pf::Action::Kind::Drag: {
        const auto from = centre(action->object), to = centre(action->onto);
        if (!from || !to) return;
        test.press(from->x, from->y);
        for (const pf::Vec2 at : pf::dragPath(*from, *to)) test.move(at.x, at.y);
        test.release(to->x, to->y);
        break;
      }
      case pf::Action::Kind::Press:
        test.press(action->at.x, action->at.y);
        break;
      case pf::Action::Kind::Move:
        test.move(action->at.x, action->at.y);
        break;
      case pf::Action::Kind::Release: {
        const pf::Vec2 at = ctx.pf.pointer.position();
        test.release(at.x, at.y);
        break;
      }
      case pf::Action::Kind::Key:
        test.key(action->code);
        break;
      case pf::Action::Kind::Type:
        test.type(action->text);
        break;
      case pf::Action::Kind::Relaunch:
        return;
    }
    // Synthetic input takes effect at the next step.
    ctx.pf.clock.advance(0);
  };
}

}  // namespace qv::cheater
