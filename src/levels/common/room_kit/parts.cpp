// Conditions, the operations of handler parts, the event shorthands and the folding of zone
// ends, pairs, items used twice and multi-part items into the events' parts.
#include <algorithm>
#include <set>

#include "levels/common/room_kit/room_kit.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/map.h"
#include "shared/calls/port.h"

namespace qv::kit {

// Builds a condition whose second list stays empty, so it only requires flags to be set. An empty
// list gives a condition that holds at once.
Cond ifDone(std::vector<std::string> events) {
  return Cond{std::move(events), {}};
}
Cond ifNotDone(std::vector<std::string> events) {
  return Cond{{}, std::move(events)};
}

// Both lists must agree: one missing flag in `done`, or one set flag in `notDone`, makes it false.
// With done {a, b} and notDone {c}, it holds when a and b are set and c is not. A condition with
// two empty lists falls through to true, which is why an Op without a `when` runs unconditionally.
bool holds(Context& ctx, const Cond& c) {
  for (const auto& e : c.done)
    if (!calls::cmn::isEventDone(ctx, e)) return false;
  for (const auto& e : c.notDone)
    if (calls::cmn::isEventDone(ctx, e)) return false;
  return true;
}

bool done(Context& ctx, const std::string& event) {
  return calls::cmn::isEventDone(ctx, event);
}

// Reuses `take` with the zone and gate derived from the item word: item "box" gives zone
// "inv_complex_box" and gate "inv_box".
EventDecl cardTake(const std::string& item, std::string event, std::string picture,
                   std::vector<Op> inv) {
  EventDecl e = take(std::move(event), std::move(picture), "inv_complex_" + item, "inv_" + item,
                     std::move(inv), {});
  // `take` adds an end part even for an empty list. Dropping it leaves the inventory part alone,
  // so `subscriptions` yields a single instant row for the card.
  std::erase_if(e.parts, [](const PartDecl& p) { return p.kind == PartKind::End; });
  return e;
}

namespace {

Op make(Op::Kind k, std::string object, std::string arg = "") {
  Op op;
  op.kind = k;
  op.object = std::move(object);
  op.arg = std::move(arg);
  return op;
}

// The table is held by pointer, so copies of the Op, such as those the view makes for each member
// of a pair, share it. Changing it through one copy changes them all.
Op setting(std::string object, rt::TablePtr props) {
  Op op = make(Op::Kind::Set, std::move(object));
  op.props = std::move(props);
  return op;
}

// The words a Bind operation may carry in `arg`. `runOp` compares them exactly, and a word that is
// not listed here binds nothing and reports nothing.
constexpr std::pair<const char*, pf::PointerEvent> kPointerEvents[] = {
    {"down", pf::PointerEvent::Down},
    {"up", pf::PointerEvent::Up},
    {"enter", pf::PointerEvent::Enter},
    {"leave", pf::PointerEvent::Leave},
    {"drag_start", pf::PointerEvent::DragStart},
    {"drag", pf::PointerEvent::Drag},
    {"drag_end", pf::PointerEvent::DragEnd},
};

}  // namespace

Op del(std::string object) {
  return make(Op::Kind::Delete, std::move(object));
}
Op set(std::string object, std::initializer_list<std::pair<rt::Value, rt::Value>> props) {
  return setting(std::move(object), rt::newTable(props));
}
Op show(std::string object) {
  return set(std::move(object), {{prop::opacity, 1}});
}
Op hide(std::string object) {
  return set(std::move(object), {{prop::opacity, 0}});
}
Op input(std::string object, bool on) {
  return set(std::move(object), {{prop::input, on}});
}
Op showWithInput(std::string object) {
  return set(std::move(object), {{prop::opacity, 1}, {prop::input, true}});
}
Op activate(std::string object) {
  return set(std::move(object), {{prop::active, true}, {prop::visible, true}, {prop::opacity, 1}});
}
Op frameEnd(std::string object, std::string sequence) {
  // Past the end of any sequence: the headless player, like the real one, shows the last frame.
  auto props = rt::newTable({{"frame", 400}});
  // Without a name the key is left out altogether, so the operation sets the frame and leaves the
  // sequence property unwritten.
  if (!sequence.empty()) props->set("sequence", sequence);
  return setting(std::move(object), props);
}
Op attach(std::string object, std::string parent) {
  return make(Op::Kind::Attach, std::move(object), std::move(parent));
}
// `event` is one of the words in kPointerEvents and goes into `arg`; the code string goes into
// `text` and is stored as the handler's value.
Op bind(std::string object, std::string event, std::string code) {
  Op op = make(Op::Kind::Bind, std::move(object), std::move(event));
  op.text = std::move(code);
  return op;
}
Op invAdd(std::string item, std::string from) {
  return make(Op::Kind::InvAdd, std::move(item), std::move(from));
}
Op invAddComplex(std::string item, std::string from) {
  return make(Op::Kind::InvAddComplex, std::move(item), std::move(from));
}
Op invAddMulti(std::string stem, int count, std::string from) {
  // Builds the item name before the stem is moved away on the next line, so the two lines must
  // keep this order. Stem "key" gives object "inv_key" for the inventory and text "key" for the
  // slot's redraw.
  Op op = make(Op::Kind::InvAddMulti, "inv_" + stem, std::move(from));
  op.text = std::move(stem);
  op.count = count;
  return op;
}
Op invRemove(std::string item) {
  return make(Op::Kind::InvRemove, std::move(item));
}
Op starLight(std::string item) {
  return show(item + "_star_light");
}
Op mapOpen(std::string room) {
  return make(Op::Kind::MapOpen, std::move(room));
}
Op mapTasksDown(std::string room) {
  return make(Op::Kind::MapTasksDown, std::move(room));
}
Op globalTask(int task) {
  Op op = make(Op::Kind::GlobalTask, "");
  op.count = task;
  return op;
}
Op miniature(std::string room, int picture) {
  Op op = make(Op::Kind::Miniature, std::move(room));
  op.count = picture;
  return op;
}
Op gateGlow(std::string focus) {
  return make(Op::Kind::GateGlow, std::move(focus));
}
// The step is opaque to `objectsNamed`: scene objects that the function touches do not appear
// among the names collected from the operations.
Op bespoke(std::function<void(Context&)> f) {
  Op op = make(Op::Kind::Hook, "");
  op.hook = std::move(f);
  return op;
}
// Adds to the operation's own condition instead of replacing it, so nested calls combine with
// "and". For example, when(ifDone({a}), when(ifNotDone({b}), del(x))) deletes x only while a is
// done and b is not.
Op when(Cond c, Op op) {
  for (auto& e : c.done) op.when.done.push_back(std::move(e));
  for (auto& e : c.notDone) op.when.notDone.push_back(std::move(e));
  return op;
}

namespace {

// Carries out one operation without looking at its `when`; `runOps` has tested that already.
void runOp(Context& ctx, const Op& op) {
  auto& scene = ctx.pf.scene;
  // The scene store ignores a missing object; the checks here only spare its debug line, since
  // parts delete and set objects that earlier parts may have taken away.
  switch (op.kind) {
    case Op::Kind::Delete:
      if (scene.exists(op.object)) scene.remove(op.object);
      break;
    case Op::Kind::Set:
      if (scene.exists(op.object) && op.props) scene.set(op.object, *op.props);
      break;
    case Op::Kind::Attach:
      // Both ends must exist: the parent may have been deleted by an earlier part just as the
      // child may.
      if (scene.exists(op.object) && scene.exists(op.arg)) scene.attach(op.object, op.arg);
      break;
    case Op::Kind::Bind:
      if (scene.exists(op.object))
        for (const auto& [name, ev] : kPointerEvents)
          if (op.arg == name) scene.setHandler(op.object, ev, rt::Value(op.text));
      break;
    case Op::Kind::InvAdd:
      calls::interface::inventoryItemAdd(ctx, op.object, op.arg, rt::Value());
      break;
    case Op::Kind::InvAddComplex:
      calls::common_impl::inventoryComplexItemAdd(ctx, op.object, op.arg);
      break;
    case Op::Kind::InvAddMulti: {
      // The slot is redrawn when the flight lands, and at once for a part already in the bar.
      const std::string stem = op.text;
      const double count = op.count;
      // The callback can run after this call has returned, so it holds its own copies of the stem
      // and the count and no reference to `op`. The context is held by address and must outlive
      // the flight.
      Context* c = &ctx;
      auto redraw = rt::fn("kit.multipart_redraw", [c, stem, count](const rt::Args&) {
        calls::cmn::getMultyObject(*c, stem, count);
        return rt::Value();
      });
      calls::interface::inventoryItemAdd(ctx, op.object, op.arg, rt::Value(redraw));
      calls::cmn::getMultyObject(ctx, stem, count);
      break;
    }
    case Op::Kind::InvRemove:
      calls::interface::inventoryItemRemove(ctx, op.object);
      break;
    case Op::Kind::MapOpen:
      calls::map::openRoom(ctx, op.object);
      break;
    case Op::Kind::MapTasksDown:
      calls::map::decreaseRoomTasks(ctx, op.object);
      break;
    case Op::Kind::GlobalTask:
      calls::interface_impl::setCurrentGlobalTask(ctx, op.count);
      break;
    case Op::Kind::Miniature:
      calls::common_impl::changeRoomMiniback(ctx, op.object, op.count);
      break;
    case Op::Kind::GateGlow:
      calls::port::grmEventLightOn(ctx, op.object);
      break;
    case Op::Kind::Hook:
      // Calling an empty std::function throws, so a Hook operation without a function is passed
      // over.
      if (op.hook) op.hook(ctx);
      break;
  }
}

}  // namespace

// Each condition is tested just before its own operation, not for the whole list up front. A flag
// changed by one operation is therefore seen by those after it, and the order of the list matters.
void runOps(Context& ctx, const std::vector<Op>& ops) {
  for (const auto& op : ops)
    if (holds(ctx, op.when)) runOp(ctx, op);
}

// Ignores conditions, so an operation that would not run now is still counted. Names may repeat;
// the view's method of the same name removes duplicates.
std::vector<std::string> objectsNamed(const std::vector<Op>& ops) {
  std::vector<std::string> out;
  for (const auto& op : ops) {
    switch (op.kind) {
      case Op::Kind::Delete:
      case Op::Kind::Set:
      case Op::Kind::Bind:
      case Op::Kind::GateGlow:
        out.push_back(op.object);
        break;
      case Op::Kind::Attach:
        out.push_back(op.object);
        out.push_back(op.arg);
        break;
      case Op::Kind::InvAdd:
      case Op::Kind::InvAddComplex:
      case Op::Kind::InvAddMulti:
        // The item goes into the bar from the chapter's inventory stand-in.
        out.push_back(op.object);
        if (!op.arg.empty()) out.push_back(op.arg);
        break;
      // The remaining kinds carry an item to remove, a room, a number or a function, none of which
      // is listed as a scene object.
      default:
        break;
    }
  }
  return out;
}

// Indexed by the enum's value, so the table must keep the order of PartKind: Loc is 5 and finds
// "_loc", Only is 13 and finds "". A new kind needs an entry at the same position here.
const char* partSuffix(PartKind k) {
  constexpr const char* kSuffixes[] = {"_inv", "_beg",  "_mid",      "_end",  "_inv2",
                                       "_loc", "_loc2", "_preloc",   "_end2", "_mb",
                                       "_tsk", "_end1", "_studyloc", ""};
  return kSuffixes[static_cast<int>(k)];
}

namespace {

// The result holds a record in every case, which lets the shorthands write through `e.record->`
// without a test.
std::optional<HintRecord> record(std::string type, std::string zone, std::string gate) {
  HintRecord r;
  r.type = std::move(type);
  r.zz = std::move(zone);
  r.zzGate = std::move(gate);
  return r;
}

PartDecl part(PartKind k, std::vector<Op> ops) {
  PartDecl p;
  p.kind = k;
  p.ops = std::move(ops);
  return p;
}

}  // namespace

EventDecl take(std::string event, std::string picture, std::string zone, std::string gate,
               std::vector<Op> inv, std::vector<Op> end) {
  EventDecl e{std::move(event), Family::Take, record("get", std::move(zone), std::move(gate)), {}};
  e.record->getObj = std::move(picture);
  // Both parts are made even from empty lists, so the event is still subscribed for each. A take's
  // subscriptions follow this order.
  e.parts = {part(PartKind::Inv, std::move(inv)), part(PartKind::End, std::move(end))};
  return e;
}

EventDecl use(std::string event, std::string item, std::string place, std::string zone,
              std::string gate, std::vector<Op> inv, std::vector<Op> beg, std::vector<Op> end) {
  EventDecl e{std::move(event), Family::Use, record("use", std::move(zone), std::move(gate)), {}};
  e.record->invObj = std::move(item);
  e.record->usePlace = std::move(place);
  e.parts = {part(PartKind::Beg, std::move(beg)), part(PartKind::Inv, std::move(inv)),
             part(PartKind::End, std::move(end))};
  return e;
}

EventDecl click(std::string event, std::string place, std::string zone, std::string gate,
                std::vector<Op> beg, std::vector<Op> end) {
  EventDecl e{
      std::move(event), Family::Click, record("click", std::move(zone), std::move(gate)), {}};
  e.record->usePlace = std::move(place);
  e.parts = {part(PartKind::Beg, std::move(beg)), part(PartKind::End, std::move(end))};
  return e;
}

// Without a hint record the event gets a null record in `declared`, while its part is still
// subscribed.
EventDecl plain(std::string event, std::vector<Op> ops, std::string place) {
  EventDecl e{
      std::move(event), Family::Plain, std::nullopt, {part(PartKind::Only, std::move(ops))}};
  e.parts[0].place = std::move(place);
  return e;
}

std::vector<std::string> Pair::members() const {
  std::vector<std::string> out{first, second};
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// ---- the view: the declaration with its shared steps folded into the parts ----

namespace {

// Returns the first part of that kind, or appends an empty one. The reference points into
// `e.parts` and is good only until that vector grows again.
PartDecl& partOf(EventDecl& e, PartKind k) {
  for (auto& p : e.parts)
    if (p.kind == k) return p;
  e.parts.push_back(part(k, {}));
  return e.parts.back();
}

// The part that leaves the event's scene in its final state.
PartDecl& endPart(EventDecl& e) {
  // A plain event does its work in the part without a suffix, so shared steps join that one
  // instead of adding an `_end`.
  return partOf(e, e.family == Family::Plain ? PartKind::Only : PartKind::End);
}

}  // namespace

// The declared events become the view's own, parts added: nothing reads the declaration's list
// afterwards, and every room of the chapter holding both would keep its events twice.
RoomView::RoomView(RoomDecl d)
    : decl_(std::move(d)), room_(decl_.room), events_(std::move(decl_.events)) {
  // The pointer goes into `events_`, which keeps its size from here on; only the parts inside the
  // events grow. A name this room does not declare gives null, and the folding below passes over
  // it.
  auto find = [this](const std::string& name) -> EventDecl* {
    for (auto& e : events_)
      if (e.name == name) return &e;
    return nullptr;
  };
  // Every listed event gets the closing steps, each conditional on the whole list. With events {a,
  // b}, the end of a finds b unset and does nothing; the later end of b finds both set and removes
  // the gate. It works in either order.
  for (const auto& z : decl_.zoneEnds) {
    // `gateEnd` replaces only the deletion of the gate; the objects in `alsoDelete` go in both
    // cases.
    std::vector<Op> gone = z.gateEnd.empty() ? std::vector<Op>{del(z.gate)} : z.gateEnd;
    for (const auto& o : z.alsoDelete) gone.push_back(del(o));
    for (const auto& name : z.events)
      if (EventDecl* e = find(name))
        for (const auto& op : gone) endPart(*e).ops.push_back(when(ifDone(z.events), op));
  }
  for (const auto& p : decl_.pairs) {
    const std::vector<std::string> set = p.members();
    for (const auto& name : set) {
      EventDecl* e = find(name);
      if (!e) continue;
      std::vector<Op> ops;
      // `when` adds the set to any condition the operation already has, so a shared step can still
      // depend on further events.
      for (const auto& op : p.ops) ops.push_back(when(ifDone(set), op));
      // A step for this room joins the end part. One for another room needs a part of its own,
      // because a part is subscribed for a single place.
      if (p.place.empty() || p.place == room_) {
        auto& end = endPart(*e);
        end.ops.insert(end.ops.end(), ops.begin(), ops.end());
      } else {
        PartDecl loc = part(PartKind::Loc, std::move(ops));
        loc.place = p.place;
        // Uses and clicks also get this part under the suffixed name, such as "use_rope_loc";
        // takes and plain events have it under the event's name alone.
        loc.joined = e->family != Family::Take && e->family != Family::Plain;
        // A second shared step of the same event elsewhere is its own part.
        bool has = std::any_of(e->parts.begin(), e->parts.end(),
                               [](const PartDecl& q) { return q.kind == PartKind::Loc; });
        // Parts are resolved by kind, with the last one winning. Two parts both marked Loc would
        // both lead to the later one, and the first one's operations would be lost.
        if (has) loc.kind = PartKind::Loc2;
        e->parts.push_back(std::move(loc));
      }
    }
  }
  for (const auto& u : decl_.usedTwice) {
    // Handles both directions, so the uses may come in either order. For uses a and b, a removes
    // the item if b is done, and b removes it if a is done.
    for (const auto& [name, other] : {std::pair{u.first, u.second}, std::pair{u.second, u.first}}) {
      EventDecl* e = find(name);
      if (!e) continue;
      auto& inv = partOf(*e, PartKind::Inv);
      // An unconditional removal written in the declaration would take the item away at the first
      // use, so it goes before the conditional one is added.
      std::erase_if(inv.ops, [&](const Op& op) {
        return op.kind == Op::Kind::InvRemove && op.object == u.item;
      });
      inv.ops.push_back(when(ifDone({other}), invRemove(u.item)));
    }
  }
  for (const auto& m : decl_.multiParts) {
    // Part events are numbered from 1: stem "key" with count 3 looks for get_key1, get_key2 and
    // get_key3. Each one found adds to the same item, "inv_key".
    for (int n = 1; n <= m.count; ++n) {
      EventDecl* e = find("get_" + m.stem + std::to_string(n));
      if (!e) continue;
      // The item flies from the picture named in the hint record; without a record the source
      // stays empty.
      const std::string from = e->record ? e->record->getObj : "";
      partOf(*e, PartKind::Inv).ops.push_back(invAddMulti(m.stem, m.count, from));
    }
  }
  const std::string recordRoom = decl_.closeUp ? "int_complex_inv" : room_;
  // Runs after all the folding, because the subscriptions and part indexes are worked out from the
  // finished part lists. Every event gets an entry, even one without a record, so positions match
  // `events()`.
  for (const auto& e : events_) {
    Declared& out = declared_.emplace_back();
    out.event = rt::Value(e.name);
    if (e.record) {
      const HintRecord& r = *e.record;
      auto record = rt::newTable({{"type", r.type}, {"room", recordRoom}});
      const std::pair<const char*, const std::string*> optional[] = {
          {"get_obj", &r.getObj}, {"inv_obj", &r.invObj}, {"use_place", &r.usePlace},
          {"zz", &r.zz},          {"zz_gate", &r.zzGate},
      };
      // An empty field leaves its key out of the table instead of writing an empty string; `type`
      // and `room` are written regardless.
      for (const auto& [key, v] : optional)
        if (!v->empty()) record->set(key, *v);
      out.record = std::move(record);
    }
    for (const auto& sub : subscriptions(e)) {
      // The last part of the subscription's kind, as a later part of a kind replaces an earlier.
      std::size_t part = 0;
      // `subscriptions` returns only kinds the event has, so the search finds a match and the
      // starting 0 is never a mere fallback. An index, unlike a pointer, stays right when the
      // parts are copied or moved.
      for (std::size_t i = 0; i < e.parts.size(); ++i)
        if (e.parts[i].kind == sub.kind) part = i;
      // The function name carries the suffix even where the subscription does not: the inventory
      // part of get_rope is subscribed as "get_rope" and has the function "get_rope_inv".
      out.subscribed.push_back(
          {rt::Value(sub.name), rt::Value(sub.place), e.name + partSuffix(sub.kind), part});
    }
  }
}

// Null when the room does not declare the event. The pointer belongs to the view and lasts no
// longer than it.
const EventDecl* RoomView::event(const std::string& name) const {
  for (const auto& e : events_)
    if (e.name == name) return &e;
  return nullptr;
}

// Lists the names and places an event's parts are subscribed under, in an order that depends on
// the family. It uses only `room_` and the event passed in, so the constructor can call it before
// `declared_` is complete.
std::vector<Subscription> RoomView::subscriptions(const EventDecl& e) const {
  // A place named by the part wins over the default. Inv2 is not among the instant kinds, so a
  // second inventory change waits for the room.
  auto placeOf = [this](const PartDecl& p) {
    if (!p.place.empty()) return p.place;
    const bool instant =
        p.kind == PartKind::Inv || p.kind == PartKind::Mb || p.kind == PartKind::Tsk;
    return instant ? std::string(kInstant) : room_;
  };
  // Sized from Only, which must therefore stay the last kind. Kinds the event lacks stay null, and
  // a later part of the same kind overwrites an earlier one.
  const PartDecl* byKind[static_cast<int>(PartKind::Only) + 1] = {};
  for (const auto& p : e.parts) byKind[static_cast<int>(p.kind)] = &p;
  std::vector<Subscription> out;
  // Skips a kind the event does not have, so events built by hand may leave out any of the usual
  // parts.
  auto under = [&](const std::string& name, PartKind k, const std::string& place) {
    if (byKind[static_cast<int>(k)]) out.push_back({name, k, place});
  };
  auto family = [&](std::initializer_list<PartKind> kinds) {
    for (PartKind k : kinds)
      if (const PartDecl* p = byKind[static_cast<int>(k)]) under(e.name, k, placeOf(*p));
  };
  // Takes the parts outside the family's fixed list in declared order; the skip list keeps the
  // fixed ones from being subscribed twice under the event's name.
  auto others = [&](std::initializer_list<PartKind> skip) {
    for (const auto& p : e.parts)
      if (std::find(skip.begin(), skip.end(), p.kind) == skip.end())
        out.push_back({e.name, p.kind, placeOf(p)});
  };
  auto joinedOthers = [&](std::initializer_list<PartKind> skip) {
    for (const auto& p : e.parts)
      if (p.joined && std::find(skip.begin(), skip.end(), p.kind) == skip.end())
        out.push_back({e.name + partSuffix(p.kind), p.kind, placeOf(p)});
  };
  switch (e.family) {
    case Family::Take:
      // In the order declared: `take` puts `_inv` and `_end` first, further parts follow.
      others({});
      // A take whose live handler runs its parts one by one runs them in the room.
      for (const auto& p : e.parts)
        if (p.joined)
          out.push_back(
              {e.name + partSuffix(p.kind), p.kind, p.kind == PartKind::Inv ? room_ : placeOf(p)});
      break;
    case Family::Use:
      // For use_rope in rm_yard this gives use_rope for Beg in the room, Inv at instant and End in
      // the room. The suffixed rows follow: use_rope_inv, use_rope_beg and use_rope_end, all in
      // rm_yard even if a part names another place.
      family({PartKind::Beg, PartKind::Inv, PartKind::End});
      others({PartKind::Beg, PartKind::Inv, PartKind::End});
      // The live handler runs in the room: there its `_inv` waits for the room too.
      for (PartKind k : {PartKind::Inv, PartKind::Beg, PartKind::End})
        under(e.name + partSuffix(k), k, room_);
      joinedOthers({PartKind::Beg, PartKind::Inv, PartKind::End});
      break;
    case Family::Click:
      family({PartKind::Beg, PartKind::End});
      others({PartKind::Beg, PartKind::End});
      // Inv is not in this list: an inventory part folded into a click is subscribed under the
      // event's name by `others`, and under "_inv" only if it is marked joined.
      for (PartKind k : {PartKind::Beg, PartKind::End}) under(e.name + partSuffix(k), k, room_);
      joinedOthers({PartKind::Beg, PartKind::End});
      break;
    case Family::Plain:
      for (const auto& p : e.parts) out.push_back({e.name, p.kind, placeOf(p)});
      joinedOthers({});
      break;
  }
  return out;
}

std::vector<HandlerTargets> RoomView::handlers() const {
  std::vector<HandlerTargets> out;
  auto name = [](const std::string& handler, const std::string& event) {
    return handler.empty() ? event : handler;
  };
  for (const auto& t : decl_.takes) {
    const EventDecl* e = event(t.event);
    std::vector<std::string> objects;
    // The row is listed even when its event is not declared here or has no picture; its object
    // list is then empty.
    if (e && e->record && !e->record->getObj.empty()) objects.push_back(e->record->getObj);
    out.push_back({name(t.handler, t.event), t.event, objects});
  }
  for (const auto& u : decl_.uses) {
    HandlerTargets h{name(u.handler, u.event), u.event, {}};
    // A use takes its objects from the row's targets, gates and places alike, not from the hint
    // record's `use_place`.
    for (const auto& t : u.targets) h.objects.push_back(t.object);
    out.push_back(h);
  }
  for (const auto& c : decl_.clicks) {
    const EventDecl* e = event(c.event);
    std::vector<std::string> objects;
    if (e && e->record && !e->record->usePlace.empty()) objects.push_back(e->record->usePlace);
    out.push_back({name(c.handler, c.event), c.event, objects});
  }
  for (const auto& t : decl_.touches) out.push_back({t.handler, "", {t.object}});
  return out;
}

std::vector<std::pair<std::string, std::string>> RoomView::multyuse() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& u : decl_.usedTwice) out.emplace_back(u.second, u.first);
  return out;
}

std::vector<std::vector<std::string>> RoomView::multyobj() const {
  std::vector<std::vector<std::string>> out;
  for (const auto& m : decl_.multiParts) {
    std::vector<std::string> row;
    // The names must be built just as the constructor builds them when it looks for the part
    // events, or the table and the folded parts would disagree.
    for (int n = 1; n <= m.count; ++n) row.push_back("get_" + m.stem + std::to_string(n));
    out.push_back(row);
  }
  return out;
}

std::vector<std::string> RoomView::objectsNamed() const {
  // The set only answers whether a name was seen; the vector keeps the order of first appearance.
  std::set<std::string> seen;
  std::vector<std::string> out;
  auto add = [&](const std::string& o) {
    if (!o.empty() && seen.insert(o).second) out.push_back(o);
  };
  for (const auto& e : events_) {
    if (e.record) {
      add(e.record->getObj);
      add(e.record->usePlace);
      add(e.record->zzGate);
    }
    // The qualification is needed: inside the class the plain name finds this method and hides the
    // free function that takes operations.
    for (const auto& p : e.parts)
      for (const auto& o : kit::objectsNamed(p.ops)) add(o);
  }
  for (const auto& h : handlers())
    for (const auto& o : h.objects) add(o);
  // Added separately because a gate with its own `gateEnd`, or one whose events lie outside this
  // room, may not be named by any part. `alsoDelete` objects come in only through the folded
  // parts.
  for (const auto& z : decl_.zoneEnds) add(z.gate);
  return out;
}

}  // namespace qv::kit
