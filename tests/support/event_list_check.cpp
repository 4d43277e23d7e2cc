/*
 * Tests whether a chapter's event list is an order in which the chapter can be played, and answers
 * with one line per broken rule. The rooms come from the toolkit's views, where chapterRooms()
 * finds a module, and otherwise from the hint records; both are turned into the same steps and
 * zone ends. check() hands them to a Checker, which first indexes list positions and steps by
 * event name and then runs its rules one after another over that index. The Checker keeps
 * references and pointers into its arguments, so these must stay alive and unchanged while it
 * runs.
 */
#include "support/event_list_check.h"

#include <algorithm>
#include <functional>
#include <set>

namespace qv::test::events {

namespace {

// Each suffix is compared with the very end of a name, so "_inv" does not cover "_inv2" and both
// need an entry.
const char* const kPartSuffixes[] = {"_inv", "_inv2", "_beg",    "_end", "_end2", "_mid",
                                     "_loc", "_loc2", "_preloc", "_mb",  "_tsk"};

bool endsWith(const std::string& s, const std::string& tail) {
  // The name must be longer than the tail: "_inv" alone does not end with "_inv" here.
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool startsWith(const std::string& s, const std::string& head) {
  // Searching backwards from position 0 can only match at the start, so the rest of the string is
  // not scanned.
  return s.rfind(head, 0) == 0;
}

std::string text(const rt::Value& v) {
  // A value of another type reads as an empty name, which needListed() later passes over.
  return v.isString() ? v.str() : "";
}

std::vector<Pair> pairs(const rt::Table& game, const char* key) {
  std::vector<Pair> out;
  // Fields of a row count from 1: the first is the event the row is about, the second the one it
  // points to.
  if (auto t = game.get(key).table())
    for (const auto& row : t->list()) out.emplace_back(text(row.get(1)), text(row.get(2)));
  return out;
}

class Checker {
 public:
  Checker(const Lists& lists, const std::vector<Room>& rooms, const Rules& rules)
      : lists_(lists), rooms_(rooms), rules_(rules) {
    // emplace keeps the first entry for a name. A name listed twice therefore has its earlier
    // position, and an event declared by two rooms belongs to the room that comes first in
    // `rooms`.
    for (std::size_t i = 0; i < lists.names.size(); ++i) pos_.emplace(lists.names[i], i);
    for (const auto& room : rooms)
      for (const auto& step : room.steps) steps_.emplace(step.event, Where{&room, &step});
  }

  std::vector<std::string> run() {
    listShape();
    members();
    uses();
    cards();
    precedence();
    enablers();
    blockerRows();
    return out_;
  }

 private:
  struct Where {
    const Room* room;
    const Step* step;
  };

  void fault(int rule, const std::string& message) {
    out_.push_back("rule " + std::to_string(rule) + ": " + message);
  }
  bool listed(const std::string& e) const { return pos_.count(e) != 0; }
  // True when both are listed and `a` comes first.
  bool before(const std::string& a, const std::string& b) const {
    // False also when either name is unlisted, so `!before(a, b)` does not mean that `b` comes
    // first. Callers that want unlisted names to pass must test listed() themselves.
    return listed(a) && listed(b) && pos_.at(a) < pos_.at(b);
  }
  const Step* step(const std::string& e) const {
    auto it = steps_.find(e);
    return it == steps_.end() ? nullptr : it->second.step;
  }
  const Room* roomOf(const std::string& e) const {
    auto it = steps_.find(e);
    return it == steps_.end() ? nullptr : it->second.room;
  }
  void needListed(const std::string& e, const std::string& why) {
    // `reported_` gives each missing event one line, with the reason met first, however many
    // tables name it.
    if (!e.empty() && !listed(e) && reported_.insert(e).second)
      fault(2, "'" + e + "' is not listed (" + why + ")");
  }
  std::string partEvent(std::string name) const {
    // Rows apply in turn to the name as replaced so far, so with {get_a1, get_b} followed by
    // {get_b, get_c}, "get_a1" ends as "get_c".
    for (const auto& [part, stand] : lists_.multiObjectOther)
      if (part == name) name = stand;
    return name;
  }

  void listShape() {
    // An empty list breaks this rule too and is reported as starting with ''.
    if (lists_.names.empty() || lists_.names.front() != rules_.firstEvent)
      fault(1, "the list starts with '" +
                   (lists_.names.empty() ? std::string() : lists_.names.front()) + "', not '" +
                   rules_.firstEvent + "'");
    std::set<std::string> seen;
    for (const auto& name : lists_.names) {
      if (!seen.insert(name).second) fault(1, "'" + name + "' is listed twice");
      if (isPartName(name)) fault(1, "'" + name + "' is a handler part's name");
    }
  }

  void members() {
    for (const auto& m : rules_.members) needListed(m, "a member of the chapter's table");
    // A step with neither a hint record nor parts may stay unlisted.
    for (const auto& room : rooms_)
      for (const auto& s : room.steps)
        if (s.hinted || s.hasParts) needListed(s.event, "declared by " + room.name);
    for (const auto& [use, other] : lists_.multiUse) needListed(other, "made available for " + use);
    for (const auto& [event, first] : lists_.blockedUse) needListed(first, "blocks " + event);
    for (const auto& [event, first] : rules_.runtimeBlocked) needListed(first, "blocks " + event);
    for (const auto& [part, stand] : lists_.multiObjectOther)
      needListed(stand, "stands for " + part);
    // Parts count from 1: {use_rope, 2} needs "get_rope1" and "get_rope2", or the events that
    // stand for them.
    for (const auto& [use, n] : lists_.multiObject)
      for (int i = 1; i <= n; ++i) needListed(partEvent(partName(use, i)), "a part of " + use);
  }

  static std::string partName(const std::string& use, int i) {
    // Replaces the four characters of "use_", so the name must have at least four or substr
    // throws.
    return "get_" + use.substr(4) + std::to_string(i);
  }

  // What makes a use's item available: its multi-use event, its parts, or the take of its item.
  std::vector<std::string> sources(const std::string& use) const {
    // The tables win over the naming rule, and the first row for the use decides. The result may
    // hold unlisted events, except where the name is guessed from the item below.
    for (const auto& [u, other] : lists_.multiUse)
      if (u == use) return {other};
    for (const auto& [u, n] : lists_.multiObject)
      if (u == use) {
        std::vector<std::string> parts;
        for (int i = 1; i <= n; ++i) parts.push_back(partEvent(partName(use, i)));
        return parts;
      }
    // With `inv_obj` "inv_key" the take is "get_key", whatever the use is called; without such an
    // item the use's own name supplies the stem. enablers() also passes events that are not uses:
    // "get_key" without an item then comes out as its own source.
    const Step* s = step(use);
    const std::string stem = s && startsWith(s->item, "inv_") ? s->item.substr(4) : use.substr(4);
    if (listed("get_" + stem)) return {"get_" + stem};
    return {};
  }

  void uses() {
    for (const auto& use : lists_.names) {
      if (!startsWith(use, "use_")) continue;
      const Step* s = step(use);
      const bool hinted = s && s->hinted;
      const auto from = sources(use);
      // Without a known source there is no order to test. It is a fault only for a hinted use,
      // which the player would be sent to without ever holding the item.
      if (from.empty()) {
        if (hinted) fault(3, "'" + use + "' is hinted but its item is never available");
        continue;
      }
      // Unlisted sources are passed over here because members() has already reported them under
      // rule 2.
      for (const auto& source : from)
        if (listed(source) && !before(source, use))
          fault(3, "'" + use + "' is listed before '" + source + "', which brings its item");
    }
  }

  void cards() {
    for (const auto& room : rooms_)
      for (const auto& s : room.steps) {
        if (s.room != "int_complex_inv" || !startsWith(s.zone, "inv_complex_")) continue;
        // The prefix "inv_complex_" has 12 characters, so zone "inv_complex_box" is the card of
        // "box" and waits for "get_box", unless `cardSources` names another event. An unlisted
        // source or step is a fault here as well, since before() is then false.
        const std::string item = s.zone.substr(12);
        auto it = rules_.cardSources.find(item);
        const std::string source = it != rules_.cardSources.end() ? it->second : "get_" + item;
        if (!before(source, s.event))
          fault(4, "'" + s.event + "' in the card of '" + item + "' is not listed after '" +
                       source + "'");
      }
  }

  void precedence() {
    // A pair with an unlisted member is passed over, so a rule may name events the list lacks.
    for (const auto& [a, b] : rules_.mustPrecede)
      if (listed(a) && listed(b) && !before(a, b))
        fault(5, "'" + a + "' must come before '" + b + "'");
    for (const auto& room : rooms_)
      for (const auto& z : room.zoneEnds) {
        // Finds the ending event that stands last in the list: with ending events at positions 4
        // and 9, the zone lasts until 9. Unlisted ones don't count, and a zone with none listed is
        // not checked.
        std::string end;
        for (const auto& e : z.events)
          if (listed(e) && (end.empty() || before(end, e))) end = e;
        if (end.empty()) continue;
        for (const auto& s : room.steps) {
          // The ending events are exempt, as each of them may come before or at the end itself.
          const bool ending =
              std::find(z.events.begin(), z.events.end(), s.event) != z.events.end();
          if (s.zone == z.zone && !ending && listed(s.event) && !before(s.event, end))
            fault(5, "'" + s.event + "' of " + z.zone + " comes after '" + end +
                         "', which ends the " +
                         (startsWith(z.zone, "inv_complex_") ? "card" : "zone"));
        }
      }
  }

  // The blocker the hint search reads for `event`: the first row that names it, the chapter's
  // own rows before those the rooms add while playing.
  const std::string* blockerOf(const std::string& event) const {
    // The answer points into the row itself, which lets blockerRows() recognise that row by its
    // address.
    for (const auto& rows : {&lists_.blockedUse, &rules_.runtimeBlocked})
      for (const auto& [e, f] : *rows)
        if (e == event) return &f;
    return nullptr;
  }

  bool blocked(const std::string& event, const std::string& first) const {
    const std::string* read = blockerOf(event);
    if (!read) return false;
    // Besides a direct match, one step through `doneOnlyAfter` counts: if the row for use_c names
    // get_b, and {get_b, get_a} is in that list, use_c is blocked for get_a too. Longer chains are
    // not followed.
    if (*read == first) return true;
    return std::find(rules_.doneOnlyAfter.begin(), rules_.doneOnlyAfter.end(),
                     Pair{*read, first}) != rules_.doneOnlyAfter.end();
  }

  // A second row for one event is never read: it blocks nothing, whatever it says.
  void blockerRows() {
    // A row is compared with the one blockerOf() picks for its event. The picked row itself
    // passes, and so does a repeat that names the same blocker, because it changes nothing.
    for (const auto& rows : {&lists_.blockedUse, &rules_.runtimeBlocked})
      for (const auto& [event, first] : *rows)
        if (const std::string* read = blockerOf(event); read && &first != read && first != *read)
          fault(7, "the blocker row {'" + event + "', '" + first +
                       "'} is never read: the hint search reads only {'" + event + "', '" + *read +
                       "'}");
  }

  // Whether the hint search, standing in the step's place, reaches `enabler` before the step.
  bool reachedFirst(const Step& s, const Room& room, const std::string& enabler,
                    bool forGate) const {
    if (!before(enabler, s.event)) return false;
    const Step* e = step(enabler);
    // The first-entry beat tested below is built from the room's name after its first underscore:
    // for "rm_subway2" it is "opn_subway2".
    const Room* er = roomOf(enabler);
    if (!e || !er) return false;  // an undeclared enabler (a scene, a hook) is elsewhere
    // The search never offers a step without a hint record, so it passes such an enabler by;
    // only a room's first-entry beat is sure to be done whenever the player stands there.
    if (!e->hinted && enabler != "opn_" + er->name.substr(er->name.find('_') + 1)) return false;
    // An enabler of a gate, or of a step outside zones, must be in the same room and the same
    // place; comparing `room` as well keeps a card's steps, marked "int_complex_inv", apart from
    // the room's own. Inside a zone the enabler must share that zone, since the search there would
    // not come upon one lying outside it.
    if (forGate || s.zone.empty()) return er->name == room.name && e->room == s.room;
    return e->zone == s.zone && e->room == s.room;
  }

  void enablers() {
    for (const auto& room : rooms_)
      for (const auto& s : room.steps) {
        // Steps without a hint record are never offered, so they can't be offered too early.
        // `hookEnabled` exempts steps whose enabling no part shows.
        if (!s.hinted || rules_.hookEnabled.count(s.event)) continue;
        const auto takes = sources(s.event);
        auto check = [&](const std::string& enabler, bool forGate) {
          for (const auto& t : takes)
            if (t == enabler) return;  // the use waits for its item anyway
          if (reachedFirst(s, room, enabler, forGate) || blocked(s.event, enabler)) return;
          fault(6, "'" + s.event + "' can be offered before '" + enabler + "'" +
                       (forGate ? " opens its zone" : " enables it") +
                       " and no blocker row names it");
        };
        // Every enabler of the target must pass on its own, unlike the gate's below, where one is
        // enough.
        for (const auto& e : s.enabledBy) check(e, false);
        // A gate shown by several events (opened, shut and opened again for a later item) is
        // open once one of them has run: one enabler reached first or blocked for is enough.
        const bool gateOpen =
            std::any_of(s.gateEnabledBy.begin(), s.gateEnabledBy.end(), [&](const std::string& e) {
              return std::find(takes.begin(), takes.end(), e) != takes.end() ||
                     reachedFirst(s, room, e, true) || blocked(s.event, e);
            });
        // With no gate enablers at all, `gateOpen` is false but the loop has nothing to report.
        // When there are some and none passes, each gets its own line.
        if (!s.zone.empty() && !gateOpen)
          for (const auto& e : s.gateEnabledBy) check(e, true);
      }
  }

  // These three are references and `steps_` holds pointers into `rooms_`, so nothing here owns the
  // checked data.
  const Lists& lists_;
  const std::vector<Room>& rooms_;
  const Rules& rules_;
  std::map<std::string, std::size_t> pos_;
  std::map<std::string, Where> steps_;
  std::set<std::string> reported_;
  std::vector<std::string> out_;
};

}  // namespace

bool isPartName(const std::string& name) {
  for (const char* suffix : kPartSuffixes)
    if (endsWith(name, suffix)) return true;
  return false;
}

Lists readLists(const rt::Table& game) {
  Lists l;
  if (auto t = game.get("progress_names").table())
    for (const auto& v : t->list()) l.names.push_back(text(v));
  l.multiUse = pairs(game, "progress_multyuse");
  l.blockedUse = pairs(game, "progress_blockeduse");
  l.multiObjectOther = pairs(game, "progress_multyobj_other");
  if (auto t = game.get("progress_multyobj").table())
    for (const auto& row : t->list())
      l.multiObject.emplace_back(text(row.get(1)), static_cast<int>(row.get(2).num(0)));
  return l;
}

std::vector<Room> roomsFromHints(const rt::Table& game) {
  std::vector<Room> rooms;
  auto hint = game.get("hint").table();
  if (!hint) return rooms;
  // The reference points into `rooms`, and the next new room may move the vector's contents, so
  // use it at once and don't keep it.
  auto roomNamed = [&rooms](const std::string& name) -> Room& {
    for (auto& r : rooms)
      if (r.name == name) return r;
    rooms.push_back(Room{name, {}, {}});
    return rooms.back();
  };
  for (const auto& [key, record] : hint->entries()) {
    auto r = record.table();
    if (!r || !key.isString()) continue;
    Step s;
    s.event = key.str();
    // Only the record is known here: parts, enablers and zone ends stay empty. Rule 6 and the zone
    // half of rule 5 therefore find nothing in such a room.
    s.hinted = true;
    s.type = text(r->get("type"));
    s.room = text(r->get("room"));
    s.zone = text(r->get("zz"));
    s.gate = text(r->get("zz_gate"));
    s.item = text(r->get("inv_obj"));
    // Grouping goes by the record's room, so records of cards end up together in a room named
    // "int_complex_inv".
    roomNamed(s.room).steps.push_back(std::move(s));
  }
  return rooms;
}

namespace {

// Whether an operation makes `object` usable: shown, active, taking input (unless `byInput` is
// false), or given a handler.
bool enables(const kit::Op& op, const std::string& object, bool byInput = true) {
  if (op.object != object) return false;
  // A new handler counts whatever `byInput` says; the flag only stops a bare input switch from
  // counting.
  if (op.kind == kit::Op::Kind::Bind) return true;
  if (op.kind != kit::Op::Kind::Set || !op.props) return false;
  if (byInput && op.props->get("input").truthy()) return true;
  for (const char* key : {"visible", "active"})
    if (op.props->get(key).truthy()) return true;
  return op.props->get("opacity").num(0) > 0;
}

std::vector<std::string> enablersOf(const std::vector<const kit::RoomView*>& views,
                                    const std::string& object, const std::string& self,
                                    bool byInput = true) {
  std::vector<std::string> out;
  if (object.empty()) return out;
  // Looks through all the chapter's rooms, since an event elsewhere may prepare the target. The
  // step itself is skipped, or it would have to come before itself.
  for (const auto* v : views)
    for (const auto& e : v->events()) {
      if (e.name == self) continue;
      bool found = false;
      for (const auto& part : e.parts)
        for (const auto& op : part.ops) found = found || enables(op, object, byInput);
      if (found) out.push_back(e.name);
    }
  return out;
}

// Whether an operation takes `gate` away: deleted, or left without input or invisible.
bool switchesOff(const kit::Op& op, const std::string& gate) {
  if (op.object != gate) return false;
  if (op.kind == kit::Op::Kind::Delete) return true;
  if (op.kind != kit::Op::Kind::Set || !op.props) return false;
  // Only a value the operation really sets counts: input must be false and not merely absent, and
  // opacity must be exactly 0.
  const rt::Value input = op.props->get("input"), opacity = op.props->get("opacity");
  return (input.isBool() && !input.asBool()) || (opacity.isNumber() && opacity.num() == 0);
}

bool anyOp(const kit::EventDecl& e, const std::function<bool(const kit::Op&)>& test) {
  for (const auto& part : e.parts)
    for (const auto& op : part.ops)
      if (test(op)) return true;
  return false;
}

// The ends the parts themselves make: a gate that events take away and none brings back ends its
// zone with the last of them, and a card ends with the last of the takes that remove its item.
void partEnds(const kit::RoomView& v, Room& room) {
  // Cards are left out because their end is worked out further down. If records give one gate two
  // zones, the first is kept.
  std::map<std::string, std::string> zoneOfGate;
  for (const auto& e : v.events())
    if (e.record && !e.record->zzGate.empty() && !startsWith(e.record->zz, "inv_complex_"))
      zoneOfGate.emplace(e.record->zzGate, e.record->zz);
  for (const auto& [gate, zone] : zoneOfGate) {
    // A declared end already stands for its gate, whose take-away it folds into its events.
    const auto& declared = v.decl().zoneEnds;
    if (std::any_of(declared.begin(), declared.end(),
                    [&zone = zone](const kit::ZoneEnd& z) { return z.zone == zone; }))
      continue;
    std::vector<std::string> off;
    bool back = false;
    // An event that both takes the gate away and enables it counts as taking it away only. One
    // event that merely enables it is enough to drop this end, because the zone can then open
    // again.
    for (const auto& e : v.events()) {
      if (anyOp(e, [&gate = gate](const kit::Op& op) { return switchesOff(op, gate); }))
        off.push_back(e.name);
      else if (anyOp(e, [&gate = gate](const kit::Op& op) { return enables(op, gate); }))
        back = true;
    }
    // Several events that take it away do so on a rule over all of them (the gate goes with
    // whichever comes last), so the last of them listed ends the zone.
    if (!back && !off.empty()) room.zoneEnds.push_back({zone, off});
  }
  std::map<std::string, std::vector<std::string>> cardTakes;
  for (const auto& e : v.events()) {
    // For "inv_complex_box" only "get" events that remove "inv_box" from the inventory end the
    // card; other takes in it leave it in place.
    if (!e.record || e.record->type != "get" || !startsWith(e.record->zz, "inv_complex_")) continue;
    const std::string item = "inv_" + e.record->zz.substr(12);
    if (anyOp(e, [&item](const kit::Op& op) {
          return op.kind == kit::Op::Kind::InvRemove && op.object == item;
        }))
      cardTakes[e.record->zz].push_back(e.name);
  }
  // Adds one end per card with all its takes; precedence() later picks the last listed of them.
  for (auto& [card, takes] : cardTakes) room.zoneEnds.push_back({card, std::move(takes)});
}

}  // namespace

std::vector<Room> roomsFromViews(const std::vector<const kit::RoomView*>& views) {
  std::vector<Room> rooms;
  for (const auto* v : views) {
    Room room{v->room(), {}, {}};
    for (const auto& e : v->events()) {
      Step s;
      s.event = e.name;
      s.hasParts = !e.parts.empty();
      s.room = v->room();
      // Without a record the step stays unhinted: it must be listed if it has parts, but rule 6
      // passes it by.
      if (e.record) {
        const auto& r = *e.record;
        s.hinted = true;
        s.type = r.type;
        s.zone = r.zz;
        s.gate = r.zzGate;
        s.item = r.invObj;
        const bool card = startsWith(r.zz, "inv_complex_");
        // A card's steps get the card's place instead of the room that declares them; cards() and
        // reachedFirst() both rely on that.
        if (card) s.room = "int_complex_inv";
        // A drop on a card counts by the overlap with its place, whatever the place's input.
        s.enabledBy = enablersOf(views, r.getObj.empty() ? r.usePlace : r.getObj, e.name,
                                 !(card && r.type == "use"));
        // Gates keep the input test even for cards, as the exception above concerns only the place
        // of a drop.
        s.gateEnabledBy = enablersOf(views, r.zzGate, e.name);
      }
      // A gate's condition is what opens its zone for the item; a place's enables the use.
      for (const auto& row : v->decl().uses)
        if (row.event == e.name)
          for (const auto& t : row.targets)
            for (const auto& d : t.condition.done)
              (t.kind == kit::UseTarget::Kind::Gate ? s.gateEnabledBy : s.enabledBy).push_back(d);
      room.steps.push_back(std::move(s));
    }
    // Declared ends go in first and partEnds() adds those worked out from the parts, leaving out
    // gates whose zone is declared already.
    for (const auto& z : v->decl().zoneEnds) room.zoneEnds.push_back({z.zone, z.events});
    partEnds(*v, room);
    rooms.push_back(std::move(room));
  }
  return rooms;
}

std::vector<std::string> check(const Lists& lists, const std::vector<Room>& rooms,
                               const Rules& rules) {
  return Checker(lists, rooms, rules).run();
}

std::vector<Room> chapterRooms(Context& ctx, const rt::Table& game) {
  std::vector<const kit::RoomView*> views;
  for (const auto& room : kit::declaredRooms(ctx)) views.push_back(&room->view());
  std::vector<Room> rooms = roomsFromViews(views);
  // Hint records fill in only for rooms no view has by the same name, so a registered module
  // replaces its room's records entirely. Views stand first in the result, so when both declare an
  // event, the Checker's index keeps the module's step.
  for (auto& room : roomsFromHints(game)) {
    const bool viewed = std::any_of(rooms.begin(), rooms.end(),
                                    [&room](const Room& r) { return r.name == room.name; });
    if (!viewed) rooms.push_back(std::move(room));
  }
  return rooms;
}

}  // namespace qv::test::events
