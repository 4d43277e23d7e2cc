// The live side of a declared room: its subscriptions at Init, the handler templates (take, use,
// click, touch), the sequences that chain their steps on end triggers, and puzzle state.
#include <algorithm>
#include <set>

#include "levels/common/room_kit/room_kit.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/subroom.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv::kit {

namespace {

using rt::trigger;

void raise(Context& ctx, const std::string& event) {
  calls::cmn::callEventHandler(ctx, event);
}
void setDone(Context& ctx, const std::string& event) {
  calls::cmn::setEventDone(ctx, event);
}

}  // namespace

// ---- sequences ----

Step play(std::string object, std::string sequence) {
  // Every step must call `next` once, whatever happens. If it does not, the chain stops there, and
  // a room lock held for the chain stays on. That is why a missing object goes straight on.
  return [object, sequence](Context& ctx, std::function<void()> next) {
    auto& scene = ctx.pf.scene;
    if (!scene.exists(object)) return next();
    const std::string seq =
        sequence.empty() ? scene.getProp(object, prop::sequence).toString() : sequence;
    scene.set(object, rt::Table{{prop::frame, 0}});
    // When the sequence cannot start, its end trigger will not come, so the step moves on by
    // itself.
    if (!ctx.pf.anim.playSequence(object, seq, trigger("kit.play.end", next))) next();
  };
}

Step track(std::string object, std::string channel, std::vector<pf::Key> keys) {
  // An unknown channel name or an animation that does not start counts as finished at once, so a
  // wrong name costs the effect but does not hold up the chain.
  return [object, channel, keys](Context& ctx, std::function<void()> next) {
    auto ch = pf::channelByName(channel);
    if (!ch || !ctx.pf.anim.animate(object, *ch, keys, false, trigger("kit.track.end", next)))
      next();
  };
}

Step slide(std::string object, pf::Vec2 from, pf::Vec2 to, double seconds) {
  return track(std::move(object), "position",
               {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}});
}

Step wait(std::string timer, double seconds) {
  // If the timer cannot be armed, the chain goes on without the delay.
  return [timer, seconds](Context& ctx, std::function<void()> next) {
    if (!widget::kit::armTimer(ctx, timer, seconds, trigger("kit.wait.end", next), "kit.wait"))
      next();
  };
}

Step run(std::function<void(Context&)> f) {
  return [f](Context& ctx, std::function<void()> next) {
    f(ctx);
    next();
  };
}

// The condition is tested when the chain reaches this step, so it sees flags set by earlier steps.
// The chosen list runs to its end before the outer chain continues.
Step branch(Cond c, std::vector<Step> then, std::vector<Step> otherwise) {
  return [c, then, otherwise](Context& ctx, std::function<void()> next) {
    chain(ctx, holds(ctx, c) ? then : otherwise, std::move(next));
  };
}

Step fade(std::string object, double from, double to, double seconds, int code) {
  return track(std::move(object), prop::opacity,
               {pf::Key{0, code, {from}}, pf::Key{seconds, code, {to}}});
}

// Starts from the opacity shown now, so a pointer that leaves halfway causes no jump. The time
// shrinks with the way left: entering from 0 takes 0.8 * 0.3 = 0.24, entering from 0.5 takes 0.09,
// and leaving from 1 takes 0.3. From 0.8 upwards the max keeps the entering time at 0 instead of
// below it.
void hoverFade(Context& ctx, const std::string& focus, bool enter) {
  const double now = ctx.pf.scene.getProp(focus, prop::opacity).num(0);
  const double time = enter ? std::max(0.0, (0.8 - now) * 0.3) : now * 0.3;
  ctx.pf.anim.animate(focus, pf::Channel::Opacity, {{0, 2, {now}}, {time, 2, {enter ? 1.0 : 0.0}}},
                      false, {});
}

rt::TablePtr zeros(int n) {
  auto t = rt::newTable();
  for (int i = 0; i < n; ++i) t->push(0);
  return t;
}

// Changes an existing hint only. Without the game table, its hints or a record for this event
// nothing is written, so the room's `declare` has to have stored the record first.
void setHintField(Context& ctx, const std::string& event, const char* key, const std::string& v) {
  auto game = ctx.rt.global("game").table();
  auto hints = game ? game->get("hint").table() : nullptr;
  if (auto rec = hints ? hints->get(event).table() : nullptr) rec->set(key, v);
}

void setZoneHook(Context& ctx, const std::string& zone, const char* hook, std::function<void()> f) {
  auto hooks = ctx.rt.global(zone).table();
  // The zone framework calls a hook with nothing and ignores its answer.
  if (hooks) hooks->set(hook, rt::trigger(zone + "." + hook, std::move(f)));
}

namespace {

// Runs the step at `at` and hands it a continuation that runs the next one. Steps that finish at
// once therefore nest their calls on the stack, while a step that waits returns and is resumed by
// its trigger. The steps and `done` are shared, so each continuation keeps the whole list alive.
void runFrom(Context& ctx, std::shared_ptr<const std::vector<Step>> steps, std::size_t at,
             std::shared_ptr<const std::function<void()>> done) {
  if (at >= steps->size()) {
    if (*done) (*done)();
    return;
  }
  Context* c = &ctx;
  (*steps)[at](ctx, [c, steps, at, done] { runFrom(*c, steps, at + 1, done); });
}

}  // namespace

// Returns as soon as a step waits, often long before the chain is over. The list is moved into
// shared storage for that reason, and whatever `done` captures must live until then too.
void chain(Context& ctx, std::vector<Step> steps, std::function<void()> done) {
  runFrom(ctx, std::make_shared<const std::vector<Step>>(std::move(steps)), 0,
          std::make_shared<const std::function<void()>>(std::move(done)));
}

// ---- the room ----

Room::Room(Context& ctx, RoomDecl d)
    : ctx_(ctx), view_(std::make_shared<const RoomView>(std::move(d))) {}

// The view is read-only and may be shared; what differs for this room goes into `hooks`, which are
// laid over copies of the rows when a handler runs.
Room::Room(Context& ctx, std::shared_ptr<const RoomView> view, std::vector<RowHooks> hooks)
    : ctx_(ctx), view_(std::move(view)), hooks_(std::move(hooks)) {}

const RowHooks* Room::hooksFor(const std::string& event) const {
  for (const auto& h : hooks_)
    if (h.event == event) return &h;
  return nullptr;
}

namespace {
// An empty hook leaves the row's own in place, so an override can replace a hook but cannot remove
// one.
void replace(Hook& hook, const Hook& by) {
  if (by) hook = by;
}
}  // namespace

TakeRow Room::hooked(const TakeRow& row) const {
  TakeRow r = row;
  if (const RowHooks* h = hooksFor(r.event)) {
    replace(r.before, h->before);
    replace(r.after, h->after);
  }
  return r;
}

// For a use, `first`, `last` and `leadIn` count. The lead-in steps go in front of the row's
// animation, so they also run under the lock and before the event's flag is set.
UseRow Room::hooked(const UseRow& row) const {
  UseRow r = row;
  const RowHooks* h = hooksFor(r.event);
  if (!h) return r;
  replace(r.first, h->first);
  replace(r.last, h->last);
  if (!h->leadIn.empty()) {
    std::vector<Step> steps = h->leadIn;
    steps.insert(steps.end(), r.animation.begin(), r.animation.end());
    r.animation = std::move(steps);
  }
  return r;
}

// Only `last` can be replaced on a click; the other hooks of the entry have no effect here.
ClickRow Room::hooked(const ClickRow& row) const {
  ClickRow r = row;
  if (const RowHooks* h = hooksFor(r.event)) replace(r.last, h->last);
  return r;
}

namespace {

// Weak, so that a module's rooms leave the list with the module; several games may share the
// process, each reading its own.
std::vector<std::weak_ptr<const Room>>& declared() {
  static std::vector<std::weak_ptr<const Room>> rooms;
  return rooms;
}

// Drops rooms that are gone before it adds one, so the list does not grow with each reload. A room
// declared twice is listed once.
void noteDeclared(const std::shared_ptr<const Room>& room) {
  auto& rooms = declared();
  std::erase_if(rooms, [](const auto& r) { return r.expired(); });
  const bool known =
      std::any_of(rooms.begin(), rooms.end(), [&room](const auto& r) { return r.lock() == room; });
  if (!known) rooms.push_back(room);
}

}  // namespace

// The list is shared by the whole process, so rooms of another runtime are left out by comparing
// addresses. The result holds the rooms strongly and keeps them alive while the caller has it.
std::vector<std::shared_ptr<const Room>> declaredRooms(const Context& ctx) {
  std::vector<std::shared_ptr<const Room>> out;
  for (const auto& r : declared())
    if (auto room = r.lock(); room && &room->runtime() == &ctx.rt) out.push_back(room);
  return out;
}

void Room::declare() {
  // A room that no shared pointer owns is not listed, but its subscriptions below are still made.
  if (auto self = weak_from_this().lock()) noteDeclared(self);
  auto game = ctx_.rt.global("game").table();
  rt::TablePtr hints;
  if (game) {
    hints = game->get("hint").table();
    if (!hints) {
      hints = rt::newTable();
      game->set("hint", hints);
    }
  }
  // The two lists run in parallel: entry i of `declared` describes event i, and `s.part` is an
  // index into that event's parts.
  const auto& events = view_->events();
  const auto& declared = view_->declared();
  // Looked up once for all of the room's parts: nothing a subscription does replaces it.
  const rt::Value subscribe = calls::cmn::addSubscriberFunction(ctx_);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const RoomView::Declared& d = declared[i];
    // The hint table gets a copy, so a field written by `setHintField` changes the live hint and
    // not the record in the shared view. Declaring again puts the original values back.
    if (d.record && hints) hints->set(d.event, std::make_shared<rt::Table>(*d.record));
    for (const auto& s : d.subscribed) {
      Context* c = &ctx_;
      const std::vector<Op>* ops = &events[i].parts[s.part].ops;
      // The function keeps the view that holds the parts, so the view outlives the room while a
      // subscription holds it; the closure itself then fits the function's inline storage.
      auto f = rt::fn(
          s.function,
          [c, ops](const rt::Args&) {
            runOps(*c, *ops);
            return rt::Value();
          },
          view_);
      calls::cmn::addSubscriberWith(ctx_, subscribe, s.name, rt::Value(std::move(f)), s.place);
    }
  }
}

void Room::fire(const std::string& event, PartKind k) {
  raiseHere(event + partSuffix(k));
}

void Room::raiseHere(const std::string& event) {
  // A card is no room on screen: its parts are raised for it by name.
  if (view_->decl().closeUp)
    calls::cmn::callEventHandler(ctx_, event, view_->room());
  else
    raise(ctx_, event);
}

void Room::lock(bool on) {
  // In a scene the plain lock does nothing, so every lock here says it is for the room.
  calls::cmn::lockInput(ctx_, on);
}

bool Room::zoneEnded(const ZoneEnd& z) const {
  return std::all_of(z.events.begin(), z.events.end(),
                     [this](const std::string& e) { return calls::cmn::isEventDone(ctx_, e); });
}

// Call it after the event's flag is set. Say a zone has the events use_a, get_b and get_c, with
// get_b and get_c taken automatically. Finishing use_a takes get_b, whose own `afterEnd` takes
// get_c, whose `afterEnd` finds nothing left to take and closes the zone. The outer calls have
// `took` set and do not close it a second time.
void Room::afterEnd(const std::string& event) {
  for (const auto& z : view_->decl().zoneEnds) {
    if (std::find(z.events.begin(), z.events.end(), event) == z.events.end()) continue;
    std::vector<std::string> others;
    for (const auto& e : z.events)
      if (std::find(z.autoTake.begin(), z.autoTake.end(), e) == z.autoTake.end())
        others.push_back(e);
    // The last of these takes closes the zone itself.
    bool took = false;
    // The automatic takes start only when every other event of the zone is done. Each pick is
    // tested again just before its turn, because an earlier one may already have taken it.
    if (holds(ctx_, ifDone(others)))
      for (const auto& pick : z.autoTake)
        if (pick != event && !calls::cmn::isEventDone(ctx_, pick)) {
          takeNow(pick);
          took = true;
        }
    // Closed as the frame's button closes it: a zone shut behind the common layer's back
    // stays its open zone, and every later drop in the room is tested against that zone.
    if (!took && zoneEnded(z) && calls::subroom::current(ctx_) == rt::Value(z.zone))
      calls::common::closeSubRoom(ctx_);
  }
}

namespace {

// A row without a handler name answers to its event name, the same rule `install` binds by. The
// first match wins, and the pointer is valid only as long as the view.
template <class Row>
const Row* rowFor(const std::vector<Row>& rows, const std::string& handler) {
  for (const auto& r : rows)
    if ((r.handler.empty() ? r.event : r.handler) == handler) return &r;
  return nullptr;
}

}  // namespace

// A take has no animation to wait for and sets no lock, so everything happens in this one call.
// The flag is set before the event is raised, so subscribers and the `after` hook already see the
// take as done.
void Room::takeNow(const std::string& handler) {
  const TakeRow* row = rowFor(view_->decl().takes, handler);
  if (!row) return;
  const TakeRow r = hooked(*row);  // a hook may reload the module that holds the row
  if (r.before) r.before(ctx_);
  setDone(ctx_, r.event);
  raiseHere(r.event);
  if (!r.ownSound) common_audio::playSfx(ctx_, kit::kTakeStuff);
  if (r.after) r.after(ctx_);
  afterEnd(r.event);
}

// `tryUse` answers whether the drop was dealt with, not whether it succeeded. Only when no row
// wanted it does the wrong-use reaction come from here.
void Room::useNow(const std::string& handler) {
  // One handler may serve several use events (one item, two places): their targets are tested
  // row by row, in the order declared.
  for (const auto& row : view_->decl().uses)
    if ((row.handler.empty() ? row.event : row.handler) == handler && tryUse(hooked(row))) return;
  calls::cmn::wrongApply(ctx_);
}

// Goes through the targets in order and stops at the first one that takes the drop. A gate opens
// its zone and plays nothing of the use itself; a place either refuses the item or starts the use.
// False means that no target was hit, or only gates whose condition does not hold.
bool Room::tryUse(const UseRow& r) {
  auto applies = [this, &r](const std::string& target) {
    return view_->decl().closeUp ? calls::cmn::objIntersectCheck(ctx_, r.item, target)
                                 : calls::cmn::applyObj(ctx_, r.item, target);
  };
  for (const auto& t : r.targets) {
    if (!applies(t.object)) continue;
    if (t.kind == UseTarget::Kind::Gate) {
      // A gate that is not open yet for this item lets the drop go on to the other targets.
      if (!holds(ctx_, t.condition)) continue;
      if (t.freeZone)
        calls::cmn::gotoFreeSubRoom(ctx_, t.zone);
      else
        calls::cmn::gotoSubRoom(ctx_, t.zone);
      return true;
    }
    // For an item in parts, the condition alone is not enough: the required number of parts must
    // be there as well.
    const bool ready =
        holds(ctx_, t.condition) &&
        (!r.needs || calls::cmn::checkMultiObject(ctx_, r.needs->stem, r.needs->count));
    // Answers true although the use failed. With false the search would go on, and `useNow` could
    // react to the same drop a second time.
    if (!ready) {
      calls::cmn::wrongApply(ctx_);
      return true;
    }
    // These parts run before the flag is set, so an op that tests this event finds it not done.
    // `cardGlowGoesOut` counts the running use as done for this reason.
    fire(r.event, PartKind::Inv);
    fire(r.event, PartKind::Beg);
    if (r.first) r.first(ctx_);
    lock(true);
    // "use_clothpiece" gives "clothpiece", so a row without a sound of its own plays
    // "aud_use_clothpiece" from the current chapter's folder.
    const std::string stem = r.event.substr(r.event.find('_') + 1);
    const std::string sound = r.soundNow ? r.soundNow(ctx_) : r.sound;
    // The chapter a room belongs to is the one the level load plays.
    calls::cmn::playAudio(ctx_, chan::snd,
                          sound.empty() ? "assets/levels/" + currentChapter(savedState(ctx_)) +
                                              "/audio/sfx/aud_use_" + stem
                                        : sound);
    // `keep` holds the room until the animation is over, even if its module lets go of it
    // meanwhile, and the row is captured by value. `shared_from_this` throws unless a shared
    // pointer already owns the room.
    chain(ctx_, r.animation, [this, keep = shared_from_this(), r] {
      // The lock goes at one of three points: before the flag by default, between the flag and the
      // end parts with `unlockAfterFlag`, or not here at all with `handOnLock`, when the row's
      // `last` has to release it.
      if (!r.handOnLock && !r.unlockAfterFlag) lock(false);
      setDone(ctx_, r.event);
      if (!r.handOnLock && r.unlockAfterFlag) lock(false);
      fire(r.event, PartKind::End);
      // Joined parts are raised after the end part, so they work on the look that part has set.
      if (const EventDecl* e = view_->event(r.event))
        for (const auto& p : e->parts)
          if (p.joined) fire(r.event, p.kind);
      if (r.last) r.last(ctx_);
      afterEnd(r.event);
    });
    return true;
  }
  return false;
}

// Runs like a use without an item, but in a different order at the end: the lock stays on until
// the end parts and the joined parts have run.
void Room::clickNow(const std::string& handler) {
  const ClickRow* row = rowFor(view_->decl().clicks, handler);
  if (!row) return;
  const ClickRow r = hooked(*row);
  // With `doneFirst` the flag is already set for the begin part and stays set if the animation is
  // cut short. Otherwise it is set only when the animation ends.
  if (r.doneFirst) setDone(ctx_, r.event);
  fire(r.event, PartKind::Beg);
  if (r.pre) r.pre(ctx_);
  lock(true);
  if (!r.sound.empty()) calls::cmn::playAudio(ctx_, chan::snd, r.sound);
  chain(ctx_, r.animation, [this, keep = shared_from_this(), r] {
    if (!r.doneFirst) setDone(ctx_, r.event);
    fire(r.event, PartKind::End);
    if (const EventDecl* e = view_->event(r.event))
      for (const auto& p : e->parts)
        if (p.joined) fire(r.event, p.kind);
    // `last` runs with the room open again, unless the row hands the lock on and `last` releases
    // it.
    if (!r.handOnLock) lock(false);
    if (r.last) r.last(ctx_);
    afterEnd(r.event);
  });
}

// No event is marked done, so a touch can be repeated. If several rows share a handler, the last
// one declared is played, whereas takes and clicks use the first.
void Room::touchNow(const std::string& handler) {
  const TouchRow* row = nullptr;
  for (const auto& t : view_->decl().touches)
    if (t.handler == handler) row = &t;
  if (!row) return;
  const TouchRow r = *row;
  // The spot's animation may be gone (a later part deleted it): then there is nothing to wait
  // for, and a lock taken now would never be released.
  const bool animated = ctx_.pf.scene.exists(r.object);
  if (animated) lock(true);
  if (!r.sound.empty()) calls::cmn::playAudio(ctx_, chan::snd, r.sound);
  const std::string text = r.textNow ? r.textNow(ctx_) : r.text;
  if (!text.empty()) calls::cmn::showBbt(ctx_, text);
  // Sound and text have already been given by now, so a spot without its animation still answers
  // the player; only the hooks and the sequence are left out.
  if (!animated) return;
  if (r.first) r.first(ctx_);
  // The lock is still on while `last` runs, unlike the default for a click.
  chain(ctx_, {play(r.object, r.sequence)}, [this, keep = shared_from_this(), r] {
    if (r.last) r.last(ctx_);
    lock(false);
    // Tested again because the object may have been removed during the sequence or by `last`. The
    // idle sequence starts after the unlock and nothing waits for its end.
    if (!r.idle.empty() && ctx_.pf.scene.exists(r.object)) {
      ctx_.pf.scene.set(r.object, rt::Table{{prop::frame, 0}});
      ctx_.pf.anim.playSequence(r.object, r.idle, rt::Value());
    }
  });
}

// The closures hold a bare `this`, so the room must live as long as the table they are bound in
// can be called.
void Room::install(const rt::Binder& op) {
  // The handlers name themselves by the rows' own texts, which the view holds for as long as
  // this room lives: the closures point at them instead of copying them.
  auto name = [](const std::string& handler, const std::string& event) -> const std::string* {
    return handler.empty() ? &event : &handler;
  };
  for (const auto& r : view_->decl().takes) {
    const std::string* h = name(r.handler, r.event);
    op(*h, [this, h] { takeNow(*h); });
  }
  // `useNow` walks through all rows of a handler by itself, so a name shared by several rows is
  // bound once. The set holds views of the rows' own strings, which outlast it.
  std::set<std::string_view> usesBound;
  for (const auto& r : view_->decl().uses) {
    const std::string* h = name(r.handler, r.event);
    if (usesBound.insert(*h).second) op(*h, [this, h] { useNow(*h); });
  }
  for (const auto& r : view_->decl().clicks) {
    const std::string* h = name(r.handler, r.event);
    op(*h, [this, h] { clickNow(*h); });
  }
  for (const auto& r : view_->decl().touches) {
    const std::string* h = &r.handler;
    op(*h, [this, h] { touchNow(*h); });
  }
}

// ---- puzzle state ----

// ---- replays ----

void bindReplayExitGate(Context& ctx, const std::string& gate, const std::string& gateStem) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(gate)) return;
  const std::string stem = "'" + gateStem + "'";
  scene.setHandler(gate, pf::PointerEvent::Down, rt::Value());
  scene.setHandler(gate, pf::PointerEvent::Up, rt::Value("rm_extra.GoToSecretroom()"));
  scene.setHandler(gate, pf::PointerEvent::Enter,
                   rt::Value("rm_extra.GateMouseEnter(" + stem + ",CURSOR_DOWN,'extra')"));
  scene.setHandler(gate, pf::PointerEvent::Leave,
                   rt::Value("common_impl.GateMouseLeave(" + stem + ")"));
  scene.setProp(gate, prop::input, true);
}

// Sets the properties in one go if the object is there and does nothing otherwise, so callers need
// no test for parts that may already be deleted.
void put(Context& ctx, const std::string& object,
         std::initializer_list<std::pair<rt::Value, rt::Value>> props) {
  auto& scene = ctx.pf.scene;
  if (!scene.exists(object)) return;
  rt::Table t;
  for (const auto& [k, v] : props) t.set(k, v);
  scene.set(object, t);
}

// Starts one step with nothing to follow it. The caller goes on at once and is not told when the
// step ends.
void start(Context& ctx, Step step) {
  chain(ctx, {std::move(step)}, {});
}

// The inner step gets an empty continuation, so its end leads nowhere, and the outer chain moves
// on without waiting. If the inner step should hold anything up, it must not be wrapped.
Step alongside(Step step) {
  return [step = std::move(step)](Context& ctx, std::function<void()> next) {
    step(ctx, [] {});
    next();
  };
}

// The steps still run one after another among themselves; only the outer chain does not wait for
// them. They are copied on each run, so the step can be used again in a cycle.
Step alongside(std::vector<Step> steps) {
  return [steps = std::move(steps)](Context& ctx, std::function<void()> next) {
    chain(ctx, steps, {});
    next();
  };
}

// Does not wait for the sound to end; the next step starts together with it.
Step sound(std::string path) {
  return run(
      [path = std::move(path)](Context& ctx) { calls::cmn::playAudio(ctx, chan::snd, path); });
}

// The length is drawn each time the step runs, in whole seconds between `lo` and `hi`, so the
// rounds of a cycle differ.
Step pause(std::string timer, int lo, int hi) {
  return [timer = std::move(timer), lo, hi](Context& ctx, std::function<void()> next) {
    const auto seconds = ctx.rt.random().range(lo, hi);
    wait(timer, static_cast<double>(seconds))(ctx, std::move(next));
  };
}

// Shows the clip in place of the head for `seconds`. The timer ends it, not the video, so the
// length has to match the clip. The clip is removed afterwards; if it is already missing, the head
// is still hidden for the whole time and then shown again.
Step lipSync(std::string holder, std::string head, std::string clip, std::string timer,
             double seconds) {
  return [=](Context& ctx, std::function<void()> next) {
    auto& s = ctx.pf.scene;
    if (s.exists(clip)) s.attach(clip, holder);
    if (s.exists(head)) s.setProp(head, prop::opacity, 0);
    if (s.exists(clip)) ctx.pf.video.play(clip, rt::Value());
    wait(timer, seconds)(ctx, [&ctx, head, clip, next] {
      auto& sc = ctx.pf.scene;
      sc.remove(clip);
      if (sc.exists(head)) sc.setProp(head, prop::opacity, 1);
      next();
    });
  };
}

namespace {

struct Cycle {
  std::vector<Step> round;
  std::function<bool()> goOn;
};

// `quick` counts the steps since one last waited: a whole round of them would spin for ever.
void cycleFrom(Context& ctx, const std::shared_ptr<const Cycle>& c, std::size_t i,
               std::size_t quick) {
  // The test comes before each step, so a cycle can stop in the middle of a round, but a step that
  // is waiting is not interrupted. `goOn` must be set, since calling an empty function throws.
  // With three steps that all finish at once, `quick` goes 1, 2, 3 and the cycle stops; one step
  // that waits puts it back to 0.
  if (c->round.empty() || quick >= c->round.size() || !c->goOn()) return;
  // Still true if the continuation is called before the step returns, which marks the step as one
  // that did not wait. It is shared because the continuation may run long after this call has
  // ended.
  auto inside = std::make_shared<bool>(true);
  c->round[i](ctx, [&ctx, c, i, quick, inside] {
    cycleFrom(ctx, c, (i + 1) % c->round.size(), *inside ? quick + 1 : 0);
  });
  *inside = false;
}

}  // namespace

// Returns at the first step that waits. The round then keeps itself going through its triggers, so
// whatever `goOn` captures must stay valid until it answers false.
void cycle(Context& ctx, std::vector<Step> round, std::function<bool()> goOn) {
  cycleFrom(ctx, std::make_shared<const Cycle>(Cycle{std::move(round), std::move(goOn)}), 0, 0);
}

// Decides whether the icon's glow ends with this use. It stays if another use of the same card can
// be played now: not yet used, its item held and the uses it depends on done. It goes out if some
// use is left but none can be played yet. With no other use left the answer is false too, as it is
// for a use that is not in the table. So after use A with B still open, the glow stays if B's item
// is held and goes out if it is not.
bool cardGlowGoesOut(Context& ctx, std::span<const CardUse> uses, const std::string& use) {
  const CardUse* self = nullptr;
  for (const auto& u : uses)
    if (use == u.event) self = &u;
  if (!self) return false;
  auto usedOrThis = [&](const char* e) { return use == e || done(ctx, e); };
  bool allDone = true;
  for (const auto& u : uses) {
    if (&u == self || std::string(u.card) != self->card) continue;
    const bool used = done(ctx, u.event);
    // `needs` has two meanings: with `parts` it is the stem of an item in parts, which must be
    // complete; without, it is an event whose flag tells that the item was taken.
    const bool held =
        u.parts > 0 ? calls::cmn::checkMultiObject(ctx, u.needs, u.parts) : done(ctx, u.needs);
    const bool takenNow = std::all_of(u.after.begin(), u.after.end(), usedOrThis);
    if (!used && held && takenNow) return false;
    allDone = allDone && used;
  }
  return !allDone;
}

// Takes what the player left on a card. Each flag is set before its handler is called, and takes
// already done are skipped. The sound plays once however many were taken, and not at all if
// nothing was left.
void collectLeft(Context& ctx, std::initializer_list<const char*> gets, const std::string& card) {
  bool took = false;
  for (const char* g : gets) {
    if (done(ctx, g)) continue;
    setDone(ctx, g);
    calls::cmn::callEventHandler(ctx, g, card);
    took = true;
  }
  if (took) common_audio::playSfx(ctx, kit::kTakeStuff);
}

Hook drawnAngle(std::string picture) {
  return [picture = std::move(picture)](Context& ctx) {
    auto& s = ctx.pf.scene;
    if (s.exists(picture)) s.set(picture, rt::Table{{prop::angle, s.angleIn(picture, "")}});
  };
}

// When its condition does not hold, a gate lets the drop go on to the targets after it, so the
// order in the row matters.
UseTarget gate(std::string object, std::string zone, bool freeZone, Cond condition) {
  return UseTarget{.kind = UseTarget::Kind::Gate,
                   .object = std::move(object),
                   .zone = std::move(zone),
                   .freeZone = freeZone,
                   .condition = std::move(condition)};
}

// When its condition does not hold, a place refuses the item and ends the search, so later targets
// and rows are not tried.
UseTarget place(std::string object, Cond condition) {
  return UseTarget{.kind = UseTarget::Kind::Place,
                   .object = std::move(object),
                   .condition = std::move(condition)};
}

// The same start as `play`, from frame 0 and in the current sequence if none is named, but with no
// end trigger. Use it where nothing has to follow the animation.
void playFree(Context& ctx, const std::string& object, const std::string& sequence) {
  auto& s = ctx.pf.scene;
  if (!s.exists(object)) return;
  const std::string seq =
      sequence.empty() ? s.getProp(object, prop::sequence).toString() : sequence;
  s.set(object, rt::Table{{prop::frame, 0}});
  ctx.pf.anim.playSequence(object, seq, rt::Value());
}

}  // namespace qv::kit
