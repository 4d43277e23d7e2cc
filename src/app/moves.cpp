#include "app/moves.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "levels/common/room_kit/room_kit.h"
#include "platform/action.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/subroom.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "shared/solvers.h"

namespace qv::app {

namespace {

constexpr const char* kZoneClose = "obj_int_frame_subroom_button";
constexpr const char* kCardClose = "btn_int_complex_inv_impl_close";
constexpr const char* kCardRoom = "int_complex_inv";
constexpr const char* kHintButton = "obj_int_button_hint_button";
constexpr const char* kHintDialog = "int_dialog_hint";
constexpr const char* kTeleport = "obj_int_dialog_hint_teleport";
constexpr const char* kZoneFrame = "int_frame_subroom";

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}

rt::Value hintRecords(Context& ctx) {
  return ctx.rt.global("game").get("hint");
}

std::string field(const rt::Value& record, const char* key) {
  return text(record.get(key));
}

// The scene stands still while the moves are listed: its hit testing is gathered once.
bool reaches(Context& ctx, const pf::Pointer::Hits& hits, const std::string& object, pf::Vec2 at) {
  for (std::string hit = hits.objectAt(at.x, at.y); !hit.empty(); hit = ctx.pf.scene.parent(hit))
    if (hit == object) return true;
  return false;
}

bool within(Context& ctx, const std::string& object, const std::string& ancestor) {
  for (std::string o = ctx.pf.scene.parent(object); !o.empty(); o = ctx.pf.scene.parent(o))
    if (o == ancestor) return true;
  return false;
}

// The interface's controls and the zone frame's, which hangs under the zone in some chapters.
bool withinInterface(Context& ctx, const std::string& object) {
  return within(ctx, object, pf::roots::kInterface) || within(ctx, object, kZoneFrame);
}

// On the screen: within the game field, widened on both sides on a wide display. An object
// panned or slid off it (a minigame's pieces beyond its view) is out of a person's reach, and a
// press meant for it lands on the field's edge, on whatever lies there.
bool onScreen(Context& ctx, pf::Vec2 at) {
  const double extra = std::max(0.0, (ctx.pf.display.appWidth() - pf::kFieldWidth) / 2);
  return at.x >= -extra && at.x < pf::kFieldWidth + extra && at.y >= 0 && at.y < pf::kFieldHeight;
}

// Where a press reaches the object: its centre, where the console's `click` and `drag` press,
// else the first middle of a cell of a grid over its area where the topmost object is it or a
// part of it; on the screen either way.
constexpr int kGrid = 5;
std::optional<pf::Vec2> spot(Context& ctx, const pf::Pointer::Hits& hits,
                             const std::string& object) {
  const auto centre = ctx.pf.pointer.centreOf(object);
  if (!centre) return std::nullopt;
  if (onScreen(ctx, *centre) && reaches(ctx, hits, object, *centre)) return centre;
  // The grid costs a hit test a point; only the interface's controls, which overlap one another
  // by design (a button under the bar's edge), are looked over for a part that shows.
  if (!withinInterface(ctx, object)) return std::nullopt;
  // Its hit rectangle, else the size it is drawn at, else (a picture drawn from its resource)
  // the size the layout gave it.
  auto& scene = ctx.pf.scene;
  pf::Vec2 size = scene.drawnSize(object);
  if (const rt::Value hit = scene.getProp(object, "hit"); hit.table())
    size = {hit.get("w").num(0), hit.get("h").num(0)};
  else if (size.x == 0 && size.y == 0)
    size = {scene.getProp(object, "width").num(0), scene.getProp(object, "height").num(0)};
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const pf::Vec2 at{centre->x + size.x * ((i + 0.5) / kGrid - 0.5),
                        centre->y + size.y * ((j + 0.5) / kGrid - 0.5)};
      if (onScreen(ctx, at) && reaches(ctx, hits, object, at)) return at;
    }
  return std::nullopt;
}

// Where a drag lets go over a place: its centre. A drop is judged by where it is let go, not by
// what is drawn on top there (a card's use place under the bar's header, a puzzle's place under
// its parts), so a place takes it where its centre lies on the screen in the room, zone or card
// on screen, or among the interface's own places.
bool takesDropAtCentre(Context& ctx, const pf::Pointer::Hits& hits, const std::string& place) {
  const auto centre = ctx.pf.pointer.centreOf(place);
  if (!centre || !onScreen(ctx, *centre) || !ctx.pf.scene.isShown(place) ||
      !ctx.pf.scene.isLive(place))
    return false;
  if (reaches(ctx, hits, place, *centre)) return true;
  const std::string zone = text(calls::subroom::current(ctx));
  const std::string card = calls::interface::currentComplexInv(ctx);
  if (!card.empty()) return within(ctx, place, pf::roots::kInterface);
  // A closed zone stays in its room's tree, out of play.
  for (std::string o = ctx.pf.scene.parent(place); !o.empty(); o = ctx.pf.scene.parent(o))
    if (o.starts_with("zz_") && o != zone) return false;
  return within(ctx, place, !zone.empty() ? zone : roomOnScreen(ctx));
}

bool centred(Context& ctx, const std::string& object, pf::Vec2 at) {
  const auto centre = ctx.pf.pointer.centreOf(object);
  return centre && centre->x == at.x && centre->y == at.y;
}

// Read from the properties the walk looks up once an object: most of the tree takes no move.
bool answersClicks(const pf::ObjectProps& props) {
  return pf::isHandler(props.handlers[static_cast<int>(pf::PointerEvent::Down)]) ||
         pf::isHandler(props.handlers[static_cast<int>(pf::PointerEvent::Up)]);
}

bool draggable(const pf::ObjectProps& props) {
  return props.drag_enabled &&
         pf::isHandler(props.handlers[static_cast<int>(pf::PointerEvent::DragEnd)]);
}

// Names looked up while the moves are listed: views of the hint records' and the declared use
// rows' texts, which stand still meanwhile, sorted once and searched by halves.
class Names {
 public:
  void add(std::string_view name) {
    if (!name.empty()) names_.push_back(name);
  }
  void seal() {
    std::sort(names_.begin(), names_.end());
    names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  }
  bool contains(std::string_view name) const {
    return std::binary_search(names_.begin(), names_.end(), name);
  }

 private:
  std::vector<std::string_view> names_;
};

// The objects a hint step clicks, and those a drop is meant for: every hint record's target
// and gate, and every declared use row's targets, right for some item and wrong for the rest.
void hintedObjects(const rt::TablePtr& records,
                   const std::vector<std::shared_ptr<const kit::Room>>& rooms, Names& clicked,
                   Names& drops) {
  if (records)
    records->forEach([&](const rt::Value&, const rt::Value& value) {
      const rt::TablePtr record = value.table();
      if (!record) return;
      const auto name = [&record](std::string_view key) -> std::string_view {
        const rt::Value* v = record->findText(key);
        return v ? std::string_view(v->str()) : std::string_view();
      };
      const std::string_view type = name("type");
      if (type == "use") {
        drops.add(name("use_place"));
        drops.add(name("zz_gate"));
      } else if (type == "get") {
        clicked.add(name("get_obj"));
      } else {
        clicked.add(name("use_place"));
      }
    });
  for (const auto& room : rooms)
    for (const auto& row : room->view().decl().uses)
      for (const auto& target : row.targets) drops.add(target.object);
  clicked.seal();
  drops.seal();
}

PlayMove clickOn(const std::string& object) {
  return {{pf::act::click(object).line()}, object, ""};
}

// The way to a step in another room: the hint button opens the hint-elsewhere dialog, whose
// teleport takes the player there.
PlayMove travel(Context& ctx) {
  const bool asked = ctx.pf.scene.exists(kHintDialog) && ctx.pf.scene.isShown(kHintDialog);
  return clickOn(asked ? kTeleport : kHintButton);
}

}  // namespace

std::string PlayMove::text() const {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : " ; ") + line;
  return out;
}

std::vector<PlayMove> movesHere(Game& game) {
  Context& ctx = game.ctx();
  std::vector<PlayMove> out;
  if (!ctx.pf.pointer.dragged().empty()) return out;
  // The records and the rooms' declarations whose texts the names view are held meanwhile.
  const rt::TablePtr records = hintRecords(ctx).table();
  const auto rooms = kit::declaredRooms(ctx);
  Names hinted, dropPlaces;
  hintedObjects(records, rooms, hinted, dropPlaces);
  std::vector<std::string> sources, places;
  const auto hits = ctx.pf.pointer.hits();
  for (const std::string& object : ctx.pf.scene.lendSubtree(pf::roots::kApp)) {
    const pf::ObjectProps* props = ctx.pf.scene.get(object);
    if (!props) continue;
    const bool clicks = answersClicks(*props) || hinted.contains(object);
    const bool drags = draggable(*props);
    const bool takesDrop = dropPlaces.contains(object);
    if (!(clicks || drags || takesDrop) || !ctx.pf.scene.isShown(object)) continue;
    if (takesDrop && takesDropAtCentre(ctx, *hits, object)) places.push_back(object);
    const auto at = spot(ctx, *hits, object);
    if (!at) continue;
    const bool centre = centred(ctx, object, *at);
    if (clicks && centre) out.push_back(clickOn(object));
    if (clicks && !centre)
      out.push_back({{pf::act::press(*at, object).line(), pf::act::release().line()}, object, ""});
    // A drag presses at the centre of what it takes.
    if (drags && centre) sources.push_back(object);
  }
  const std::string zone = text(calls::subroom::current(ctx));
  const std::string here = zone.empty() ? roomOnScreen(ctx) : zone;
  for (const auto& item : sources) {
    std::vector<std::string> onto = places;
    for (const auto& [level, chapter] : game.solvers().chapters())
      for (const auto& [place, where] : chapter.drops())
        if (place == here)
          if (const std::string named = where(ctx, item);
              !named.empty() && std::find(onto.begin(), onto.end(), named) == onto.end() &&
              takesDropAtCentre(ctx, *hits, named))
            onto.push_back(named);
    for (const auto& place : onto)
      if (place != item) out.push_back({{pf::act::drag(item, place).line()}, item, place});
  }
  return out;
}

std::optional<PlayMove> hintedMove(Context& ctx) {
  const std::string room = roomOnScreen(ctx), zone = text(calls::subroom::current(ctx));
  const std::string card = calls::interface::currentComplexInv(ctx);
  const std::string place = !card.empty() ? card : !zone.empty() ? zone : room;
  std::string event = calls::common_impl::currentHintPlace(ctx, place);
  if (event.empty() && !card.empty()) return clickOn(kCardClose);
  if (event.empty() && !zone.empty() && !calls::common_impl::currentHintPlace(ctx, room).empty())
    return clickOn(kZoneClose);
  const rt::Value records = hintRecords(ctx);
  if (event.empty()) {
    // The first listed step not done, wherever it lies: the button shows the way there.
    const auto track = currentTrack(savedState(ctx));
    if (auto names = ctx.rt.global("game").get("progress_names").table())
      for (const rt::Value& n : names->list())
        if (records.get(n).table() && !(track && track->get(n).get("done") == rt::Value(1))) {
          event = text(n);
          break;
        }
    if (event.empty()) return std::nullopt;
    const rt::Value r = records.get(event);
    const std::string owner = field(r, "room"), where = field(r, "zz");
    // A step in another room is set off for from the room itself.
    if (!zone.empty() && owner != room && owner != kCardRoom) return clickOn(kZoneClose);
    if (where.empty()) {
      if (owner != room) return travel(ctx);
      if (!zone.empty()) return clickOn(kZoneClose);
    } else if (owner != room && owner != kCardRoom && where != zone && where != room) {
      return travel(ctx);
    }
  }
  const rt::Value r = records.get(event);
  const std::string type = field(r, "type"), where = field(r, "zz");
  if (!where.empty() && where != place) {
    if (!card.empty()) return clickOn(kCardClose);
    if (!zone.empty()) return clickOn(kZoneClose);
    return clickOn(field(r, "zz_gate"));
  }
  if (type == "use") {
    const std::string item = field(r, "inv_obj"), onto = field(r, "use_place");
    return PlayMove{{pf::act::drag(item, onto).line()}, item, onto};
  }
  if (type == "get") return clickOn(field(r, "get_obj"));
  if (type == "click" || type == "clk") return clickOn(field(r, "use_place"));
  return std::nullopt;
}

bool sameStep(const PlayMove& listed, const std::optional<PlayMove>& hinted) {
  return hinted && listed.object == hinted->object && listed.onto == hinted->onto;
}

}  // namespace qv::app
