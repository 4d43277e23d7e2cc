// The chapter-content toolkit: a room module as tables. A room declares its events (hint record
// and handler parts), its zone ends, pairs, items used twice and multi-part items, and its
// handler rows (take, use, click, touch); the toolkit subscribes the parts in the order the
// framework's replay expects, binds the handlers, and plays them live. The same declaration is
// what the event-list checker, the stand-in check and the test player read (`RoomView`).
//
//   kit::RoomDecl d{.room = "rm_yard"};
//   d.events.push_back(kit::take("get_rope", "spr_shed_rope", "zz_shed", "gzz_yard_shed",
//                                {kit::invAdd("inv_rope", "spr_shed_rope")},
//                                {kit::del("gfx_shed_rope")}));
//   d.takes.push_back({.event = "get_rope"});
//   ...
//   auto room = std::make_shared<kit::Room>(ctx, d);
//   room->install(op);           // in ScriptModule::install: binds get_rope, use_…, clk_…
//   room->declare();             // in the room's Init
//
// Parts lock nothing, play no sound and set no flag; an operation on a missing object does
// nothing. Handler parts that depend on another event test it themselves (`Cond`), because the
// replay runs the parts of started events too and in list order.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/common/room_kit/event_frame.h"
#include "runtime/bind.h"
#include "shared/common_audio.h"
#include "shared/context.h"

namespace qv::kit {

inline constexpr const char* kInstant = "instant";
// The shared sound of an item taken (a name in the shared sound folder).
inline constexpr const char* kTakeStuff = "aud_game_take_stuff";
// Its path, as the sounds played list it.
inline const std::string kTakeSound = common_audio::path(kTakeStuff);

// ---- conditions on event flags ----
struct Cond {
  std::vector<std::string> done{};     // all of these done
  std::vector<std::string> notDone{};  // and none of these
  bool empty() const { return done.empty() && notDone.empty(); }
};
Cond ifDone(std::vector<std::string> events);
Cond ifNotDone(std::vector<std::string> events);
bool holds(Context& ctx, const Cond& c);
// The event's flag, as `cmn.IsEventDone` answers it.
bool done(Context& ctx, const std::string& event);

// ---- operations of a part ----
struct Op {
  enum class Kind {
    Delete,         // object
    Set,            // object, props (opacity, visible, active, input, tint, depth, angle, x, y,
                    // text, resource, frame, sequence …)
    Attach,         // object under arg
    Bind,           // object's pointer event arg gets the code string text
    InvAdd,         // item, flying from arg
    InvAddComplex,  // close-up item, flying from arg
    InvAddMulti,    // multi-part item "inv_<text>" of count parts, flying from arg
    InvRemove,      // item
    MapOpen,        // object = room
    MapTasksDown,   // object = room
    GlobalTask,     // count = task number
    Miniature,      // object = room, count = picture number
    GateGlow,       // object = the gate's highlight
    Hook,           // a bespoke step
  };
  Kind kind = Kind::Delete;
  std::string object{};
  std::string arg{};
  std::string text{};
  double count = 0;
  rt::TablePtr props{};
  std::function<void(Context&)> hook{};
  Cond when{};
};
Op del(std::string object);
Op set(std::string object, std::initializer_list<std::pair<rt::Value, rt::Value>> props);
Op show(std::string object);  // opacity 1
Op hide(std::string object);  // opacity 0
Op input(std::string object, bool on = true);
Op showWithInput(std::string object);                        // opacity 1 and input
Op activate(std::string object);                             // active, visible and opacity 1
Op frameEnd(std::string object, std::string sequence = "");  // the sequence's last frame
Op attach(std::string object, std::string parent);
Op bind(std::string object, std::string event, std::string code);
Op invAdd(std::string item, std::string from);
Op invAddComplex(std::string item, std::string from);
Op invAddMulti(std::string stem, int count, std::string from);
Op invRemove(std::string item);
Op starLight(std::string item);  // "<item>_star_light" opaque
Op mapOpen(std::string room);
Op mapTasksDown(std::string room);
Op globalTask(int task);
Op miniature(std::string room, int picture);
Op gateGlow(std::string focus);
Op bespoke(std::function<void(Context&)> f);
Op when(Cond c, Op op);
void runOps(Context& ctx, const std::vector<Op>& ops);
// The scene objects the operations name (for the stand-in check).
std::vector<std::string> objectsNamed(const std::vector<Op>& ops);

// ---- events and their parts ----
enum class Family { Take, Use, Click, Plain };
// The part words an event's handler parts are named by; the suffix joins the event's name. The
// place in brackets is the one a part runs in when its declaration names none.
enum class PartKind {
  Inv,       // "_inv": inventory changes, an item added or taken and its picture (instant)
  Beg,       // "_beg": the state at the start of the action's animation (the room)
  Mid,       // "_mid": an intermediate state during a longer action (the room)
  End,       // "_end": the final state of the scene after the action (the room)
  Inv2,      // "_inv2": a second inventory change, later in the same action (the room)
  Loc,       // "_loc": the event's effects on another room, which the part names as its place
  Loc2,      // "_loc2": further effects on another room, beside those of "_loc"
  Preloc,    // "_preloc": effects a story beat leaves in another room before it is next entered
  End2,      // "_end2": the final state of a second part of the scene, here or in another room
  Mb,        // "_mb": a room's miniature picture in the play-choice and hint dialogs (instant)
  Tsk,       // "_tsk": the current global task (instant)
  End1,      // "_end1": a final state raised under a name of its own beside the event's "_end"
  StudyLoc,  // "_studyloc": an event's effects on a second other room, beside those of "_loc"
  Only,      // "": the event's one part under its own name, with no part word
};
const char* partSuffix(PartKind k);  // "_inv" …; "" for Only

struct PartDecl {
  PartKind kind = PartKind::Only;
  std::string place{};  // "" is the kind's default: instant for _inv, _mb, _tsk; else the room
  std::vector<Op> ops{};
  bool joined = false;  // a further part also subscribed under "<event><suffix>"
};

struct HintRecord {
  std::string type{};  // "get", "use", "click", "win"
  std::string getObj{};
  std::string invObj{};
  std::string usePlace{};
  std::string zz{};
  std::string zzGate{};
};

struct EventDecl {
  std::string name{};
  Family family = Family::Plain;
  std::optional<HintRecord> record{};
  std::vector<PartDecl> parts{};
};
// Shorthands for the regular shapes. A zone of "" leaves zz and zz_gate out.
EventDecl take(std::string event, std::string picture, std::string zone, std::string gate,
               std::vector<Op> inv, std::vector<Op> end);
EventDecl use(std::string event, std::string item, std::string place, std::string zone,
              std::string gate, std::vector<Op> inv, std::vector<Op> beg, std::vector<Op> end);
EventDecl click(std::string event, std::string place, std::string zone, std::string gate,
                std::vector<Op> beg, std::vector<Op> end);
EventDecl plain(std::string event, std::vector<Op> ops, std::string place = "");

// The gate of a zone goes with the last of `events` (its pick-ups the story still needs among
// them); each live handler of one of them closes the zone on the same condition. `autoTake`
// serves where the zone's close cannot wait: those pick-ups are taken when the others are done.
struct ZoneEnd {
  std::string zone{};
  std::string gate{};
  std::vector<std::string> events{};
  std::vector<std::string> alsoDelete{};
  std::vector<std::string> autoTake{};
  // What the gate's end does where the gate must stay in the scene; empty deletes it.
  std::vector<Op> gateEnd{};
};
// A step shared by two events (or a set of any size: `more` joins the set), taken by whichever
// of their parts finds all of them done.
struct Pair {
  std::string first{};
  std::string second{};
  std::vector<Op> ops{};
  std::string place{};  // "" the room
  std::vector<std::string> more{};
  std::vector<std::string> members() const;
};
// One item for two uses: it leaves the inventory with the use that finds the other done.
struct UsedTwice {
  std::string item{};
  std::string first{};
  std::string second{};
};
// Parts "get_<stem>1" … "get_<stem><count>" each add one more "inv_<stem>"; the use of it needs
// all of them.
struct MultiPart {
  std::string stem{};
  int count = 0;
};

// ---- sequences ----
// One step that starts something and calls `next` at its end (at once when nothing could
// start, so a chain never hangs on a missing object).
using Step = std::function<void(Context&, std::function<void()> next)>;
Step play(std::string object, std::string sequence = "");  // from frame 0
Step track(std::string object, std::string channel, std::vector<pf::Key> keys);
// `object` moved from `from` to `to` in `seconds`, at an even pace.
Step slide(std::string object, pf::Vec2 from, pf::Vec2 to, double seconds);
Step wait(std::string timer, double seconds);
Step run(std::function<void(Context&)> f);
// The steps of `then` when the condition holds as the step starts, else those of `otherwise`.
Step branch(Cond c, std::vector<Step> then, std::vector<Step> otherwise = {});
// Runs the steps one after the other and then `done`.
void chain(Context& ctx, std::vector<Step> steps, std::function<void()> done);
// Starts one step with nothing after it.
void start(Context& ctx, Step step);
// Starts a step (or steps one after the other) without waiting for the end, so that it plays
// together with the next one.
Step alongside(Step step);
Step alongside(std::vector<Step> steps);
// Plays a sound on the "snd" channel.
Step sound(std::string path);
// A pause of whole seconds drawn from `lo` to `hi` (both included) on the timer.
Step pause(std::string timer, int lo, int hi);
// A spoken line's lip-sync under a head holder: the clip attached to the holder and played with
// the head's own picture hidden, for `seconds` on the timer; then the clip goes and the head is
// shown again. The voice and its text are the caller's.
Step lipSync(std::string holder, std::string head, std::string clip, std::string timer,
             double seconds);
// An ambient cycle: the steps of `round` over and over, for as long as `goOn` holds as each
// step starts. A round that ends without waiting for anything (its objects all gone) stops it.
void cycle(Context& ctx, std::vector<Step> round, std::function<bool()> goOn);

// Plays a sequence of an object (its current one when none is named) from frame 0, with no end
// trigger; a missing object is left alone.
void playFree(Context& ctx, const std::string& object, const std::string& sequence = "");
// Properties set on an object, only where it exists.
void put(Context& ctx, const std::string& object,
         std::initializer_list<std::pair<rt::Value, rt::Value>> props);
// The object's opacity from one value to another, keys with the interpolation code.
Step fade(std::string object, double from, double to, double seconds, int code = 0);
// The hover of a close-up puzzle's control: up to 1 in (0.8 - present) x 0.3 s (at once from
// 0.8), down to 0 in present x 0.3 s, both eased out.
void hoverFade(Context& ctx, const std::string& focus, bool enter);

// ---- handler rows ----
using Hook = std::function<void(Context&)>;
// A take's step before its flight: the picture flies out of its parents with the angle it has on
// screen.
Hook drawnAngle(std::string picture);

struct TakeRow {
  std::string event{};
  std::string handler{};  // "" is the event's name
  Hook before{};          // before the flag
  Hook after{};           // after the take sound
  bool ownSound = false;  // `after` plays the take sound, or has another take play it
};

struct UseTarget {
  enum class Kind { Gate, Place } kind = Kind::Place;
  std::string object{};
  std::string zone{};     // a gate's zone
  bool freeZone = false;  // the zone opened with its own frame (`free_zz`)
  Cond condition{};       // a place's further condition; a gate's, when it opens for the item
};
// A gate (the zone opens for the item, `freeZone` with its own frame) and a use place.
UseTarget gate(std::string object, std::string zone, bool freeZone = false, Cond condition = {});
UseTarget place(std::string object, Cond condition = {});

struct UseRow {
  std::string event{};
  std::string item{};     // the dragged object
  std::string handler{};  // "" is the event's name
  std::vector<UseTarget> targets{};
  // "" is "assets/levels/<level>/audio/sfx/aud_use_<stem>", of the chapter the room plays in
  std::string sound{};
  // A sound that depends on the flags at the drop; it takes the place of `sound`.
  std::function<std::string(Context&)> soundNow{};
  std::vector<Step> animation{};
  Hook first{};  // after `_inv` and `_beg`, before the lock
  Hook last{};   // after `_end`
  bool unlockAfterFlag = false;
  bool handOnLock = false;  // `last` takes the lock over
  std::optional<MultiPart> needs{};
};

struct ClickRow {
  std::string event{};
  std::string handler{};  // "" is the event's name
  std::string sound{};
  std::vector<Step> animation{};
  Hook pre{};              // before the lock and the sound
  Hook last{};             // the follow-up
  bool doneFirst = false;  // the flag is set with `_beg`, not at the end
  bool handOnLock = false;
};

// The chapter's path of a sound effect of that name (`levelN::sfx`).
using SoundPath = std::string (*)(std::string_view);

struct TouchRow {
  std::string handler{};
  std::string sound{};
  std::string text{};  // black-bar text id
  std::string object{};
  std::string sequence{};
  std::string idle{};  // a sequence restarted afterwards; "" none
  // A text that depends on the flags at the click; it takes the place of `text`.
  std::function<std::string(Context&)> textNow{};
  // The spot's own steps around its animation: after the lock, before it plays; at its end,
  // before the unlock. Neither runs when the spot is gone.
  Hook first{};
  Hook last{};
};

struct RoomDecl {
  std::string room{};
  // A close-up card of a chapter inventory: `room` is the card ("inv_complex_<item>"), for which
  // its parts wait and its live parts are raised; its hint records name the close-up panel, and
  // a drop counts when the item overlaps the place on the open card.
  bool closeUp = false;
  std::vector<EventDecl> events{};
  std::vector<ZoneEnd> zoneEnds{};
  std::vector<Pair> pairs{};
  std::vector<UsedTwice> usedTwice{};
  std::vector<MultiPart> multiParts{};
  std::vector<TakeRow> takes{};
  std::vector<UseRow> uses{};
  std::vector<ClickRow> clicks{};
  std::vector<TouchRow> touches{};
};

// ---- close-up cards ----
// One use on a close-up card: the take that brings its tool (or all `parts` parts of the
// multi-part item `needs`), and the other uses of the card it can only follow.
struct CardUse {
  const char* event;
  const char* card;  // the item word
  const char* needs;
  int parts = 0;
  std::vector<const char*> after{};
};
// The glow of the use's card goes out after the use unless the player still holds a tool the
// card takes now, or every other use of the card is done (its last action then waits).
bool cardGlowGoesOut(Context& ctx, std::span<const CardUse> uses, const std::string& use);
// What a finished card still holds, taken as a close hook takes it: each of `gets` not yet done
// set done and fired at the card, then one take sound for all; nothing twice.
void collectLeft(Context& ctx, std::initializer_list<const char*> gets, const std::string& card);
// A take on a close-up card ("inv_complex_<item>", its icon "inv_<item>"): one instant part, for
// the inventory, under the event's own name.
EventDecl cardTake(const std::string& item, std::string event, std::string picture,
                   std::vector<Op> inv);

// A fresh list of `n` unset flags (0), the first state of boards that mark what was done.
rt::TablePtr zeros(int n);

// Retargets a field of the event's hint record in `game.hint` ("use_place", "get_obj" …).
void setHintField(Context& ctx, const std::string& event, const char* key, const std::string& v);

// Sets a hook ("PreOpen", "Open", "Close" …) in the zone's hook table made by `subroom.Define`;
// nothing when the zone has no table.
void setZoneHook(Context& ctx, const std::string& zone, const char* hook, std::function<void()> f);

// ---- the read-only view ----
struct Subscription {
  std::string name{};  // what it is subscribed under
  PartKind kind{};
  std::string place{};
  bool operator==(const Subscription&) const = default;
};
struct HandlerTargets {
  std::string handler{};
  std::string event{};  // "" for touches
  std::vector<std::string> objects{};
};
class RoomView {
 public:
  explicit RoomView(RoomDecl d);
  const std::string& room() const { return room_; }
  // The events as subscribed: zone ends, pairs, items used twice and multi-part items folded in.
  const std::vector<EventDecl>& events() const { return events_; }
  const EventDecl* event(const std::string& name) const;
  std::vector<Subscription> subscriptions(const EventDecl& e) const;
  std::vector<HandlerTargets> handlers() const;
  // Rows for the chapter's tables: {second, first} of each item used twice; each multi-part
  // item's part events.
  std::vector<std::pair<std::string, std::string>> multyuse() const;
  std::vector<std::vector<std::string>> multyobj() const;
  // Every scene object a part or handler row names.
  std::vector<std::string> objectsNamed() const;
  // The declaration's rows; its events are `events()`, moved into the view.
  const RoomDecl& decl() const { return decl_; }

  // What a room's Init writes for one event, as values made with the view: its hint record
  // and its subscriptions. Rooms declare at every level load, and their views are shared.
  struct Subscribed {
    rt::Value name;
    rt::Value place;
    std::string function;  // the part function's name
    std::size_t part;      // in the event's parts
  };
  struct Declared {
    rt::Value event;
    // The hint record as each load writes it, copied there whole (null without one): the
    // game's code may change the copy, never this.
    std::shared_ptr<const rt::Table> record;
    std::vector<Subscribed> subscribed;
  };
  // One per event, in the order of `events()`.
  const std::vector<Declared>& declared() const { return declared_; }

 private:
  RoomDecl decl_;
  std::string room_;
  std::vector<EventDecl> events_;
  std::vector<Declared> declared_;
};

// A room's declaration (or a list of them) is fixed data: built once per process, as the room
// modules are made again at every level load.
template <auto Build>
const auto& declared() {
  static const auto made = Build();
  return made;
}
// The view of a declaration taken as it is, worked out once and shared by the rooms made on it.
template <RoomDecl (*Build)()>
const std::shared_ptr<const RoomView>& sharedView() {
  static const auto view = std::make_shared<const RoomView>(Build());
  return view;
}
// The same for a list of declarations.
template <std::vector<RoomDecl> (*Build)()>
const std::vector<std::shared_ptr<const RoomView>>& sharedViews() {
  static const auto views = [] {
    std::vector<std::shared_ptr<const RoomView>> out;
    for (const auto& d : Build()) out.push_back(std::make_shared<const RoomView>(d));
    return out;
  }();
  return views;
}

// ---- a room's live side ----
// Steps of a room module's own object for one of its rows: each hook set here takes the place of
// the row's hook of that name when the row plays, so the module's rows can lead into its own
// sequences while its view stays the one every load shares.
struct RowHooks {
  std::string event{};
  Hook before{};               // a take row's
  Hook after{};                // a take row's
  Hook first{};                // a use row's
  Hook last{};                 // a use or click row's
  std::vector<Step> leadIn{};  // a use row's: played before its animation
};

// Held by a shared pointer (its sequences keep it alive until their ends).
class Room : public std::enable_shared_from_this<Room> {
 public:
  Room(Context& ctx, RoomDecl d);
  // A room on a view other rooms share (see sharedView), with the module's own row hooks.
  Room(Context& ctx, std::shared_ptr<const RoomView> view, std::vector<RowHooks> hooks = {});
  // From the room's Init: hint records into `game.hint`, then each event's subscriptions.
  void declare();
  // Binds the handler rows into the room's table.
  void install(const rt::Binder& op);
  const RoomView& view() const { return *view_; }
  const rt::Runtime& runtime() const { return ctx_.rt; }

  // The handlers by name (the bound functions call these).
  void takeNow(const std::string& handler);
  void useNow(const std::string& handler);
  void clickNow(const std::string& handler);
  void touchNow(const std::string& handler);
  // Fires the live parts of an event one by one: "<event><suffix>".
  void fire(const std::string& event, PartKind k);

 private:
  void lock(bool on);
  // The drop against one use row's targets: false when none of them is hit.
  bool tryUse(const UseRow& r);
  void raiseHere(const std::string& event);
  void afterEnd(const std::string& event);
  bool zoneEnded(const ZoneEnd& z) const;

  // The row as it plays here: the view's row with this room's hooks for its event.
  TakeRow hooked(const TakeRow& r) const;
  UseRow hooked(const UseRow& r) const;
  ClickRow hooked(const ClickRow& r) const;
  const RowHooks* hooksFor(const std::string& event) const;

  Context& ctx_;
  std::shared_ptr<const RoomView> view_;
  std::vector<RowHooks> hooks_;
};

// The rooms of this game whose declarations are live, in the order they first declared: what
// the chapter's checks read, so that every registered module is covered without a list of them.
std::vector<std::shared_ptr<const Room>> declaredRooms(const Context& ctx);

// ---- puzzle state ----
// The board of a puzzle as the very table stored in its entry's `state`, so every move is saved.
class PuzzleState : public EventFrame {
 public:
  PuzzleState(Context& ctx, std::string event) : EventFrame(ctx, std::move(event)) {}
  // Binds to the entry's `state`; when there is none, `start` fills a fresh one first.
  void load(const std::function<void(rt::Table&)>& start) { loadBoard(start); }
  // A reset or a skip stores a new table and binds to it.
  void store(rt::TablePtr fresh) { storeBoard(std::move(fresh)); }
  rt::TablePtr table() const { return board(); }
};

// ---- replays ----
// A replay's exit gate: no press, the release asks the extras room before leaving, the hover
// goes through the extras room to its caption "extra"; the gate takes input.
void bindReplayExitGate(Context& ctx, const std::string& gate, const std::string& gateStem);

// ---- the stand-in check ----
// Problems with a room's stand-in: objects the declaration names that the scene lacks (besides
// those made at run time), and bindings under the room's root that name no handler.
std::vector<std::string> checkStandIn(Context& ctx, const RoomView& view,
                                      const std::vector<std::string>& madeAtRunTime);
// Objects with a press handler that a press reaches in the stand-in as loaded, before the part
// that should let them take one has run: under a group faded out to opacity 0, or a gate, exit
// or close whose first turn in the story's `order` (the chapter's list) gives it input.
std::vector<std::string> checkPressesAtEntry(Context& ctx, const RoomView& view,
                                             const std::vector<std::string>& order);

}  // namespace qv::kit
