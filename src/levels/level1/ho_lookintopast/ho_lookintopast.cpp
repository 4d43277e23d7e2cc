/*
 * Runs a three-stage scene: ten clues found in pairs, five cards laid beside their evidence, five
 * events put on a timeline. The saved state is three lists, and beside them `found_order` keeps
 * the order in which the clue pairs were completed; it decides which slot each card belongs in and
 * where each event starts. A drop writes the lists first and then animates under the lock, so
 * `drawBoards` can rebuild the boards from the lists at any entry. The win fades the stage out and
 * plays the vision, after which the player is sent to the study or, in a replay, shown the closing
 * dialog.
 */
#include "levels/level1/ho_lookintopast/ho_lookintopast.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/int_dialog_secretroom.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::fade;
using kit::start;

constexpr const char* kStem = "lookintopast";
constexpr const char* kStudy = "rm_arthursstudy";
// A prefix: each sound appends its own tail, such as "take", "insert" or "drop".
const std::string kSfx = level1::sfx("aud_ho_lookintopast_");
constexpr const char* kTension = "aud_tension_1_mus";
constexpr double kTensionKept = 85;
constexpr const char* kFly = "obj_lookintopast_fly";
constexpr const char* kDark = "spr_lookintopast_dark";
constexpr const char* kAnims = "obj_lookintopast_anims";
constexpr const char* kAnim1 = "anm_lookintopast_anim_1";
constexpr const char* kAnim2 = "anm_lookintopast_anim_2";
constexpr const char* kTimeline = "obj_lookintopast_events";
constexpr double kVision = 6.3;

constexpr int kClues = 10;
constexpr int kPairs = 5;
// A clue's opacity until it is found; found, every clue is opaque.
constexpr double kClueOpacity[kClues] = {1, 1, 1, 0.4, 0.4, 0.4, 1, 1, 0.6, 0.4};
constexpr double kDarkOpacity = 0.5;
// A card is drawn at this scale in a slot and at 1 in the hand or at its start. Events keep their
// size.
constexpr double kSlotScale = 0.8;
// Field positions: a card's place in the start column and the evidence slots, an event's place
// in the start row and the timeline's slots. The stage groups and the fly layer lie at the
// field's origin, so these are the pictures' own positions too.
constexpr pf::Vec2 kCardStart[kPairs] = {{828, 75}, {828, 194}, {828, 312}, {828, 429}, {828, 548}};
// Indexed by slot, whereas `kCardStart` is indexed by card: a card's home never depends on the
// order of the pairs.
constexpr pf::Vec2 kCardSlot[kPairs] = {{565, 74}, {565, 194}, {565, 311}, {565, 429}, {565, 547}};
// Indexed by a pair's place in the found order, not by the event's number, so the start row is
// laid out in the order the player completed the pairs.
constexpr pf::Vec2 kEventStart[kPairs] = {
    {224, 430}, {374, 430}, {516, 430}, {664, 430}, {806, 430}};
// Event k belongs in slot k, whatever the order of the pairs.
constexpr pf::Vec2 kEventSlot[kPairs] = {
    {224, 230}, {374, 230}, {516, 230}, {664, 230}, {806, 230}};
// The card slots lie 117 to 120 pixels apart, so two circles can overlap by a few pixels; `drop`
// then takes the slot with the lower number.
constexpr double kCardRadius = 60;
// Neighbouring event slots are at least 142 pixels apart, so no point lies within reach of two.
constexpr double kEventRadius = 50;
// The occupancy of a slot whose occupant lies where it belongs: nothing may be dropped there.
constexpr int kRefused = 6;

// The three lists of the saved `state`.
enum List { kClueList = 1, kCardList = 2, kEventList = 3 };
// The values are the numbers the layout passes as its `kind` argument; `kindOf` maps them.
enum class Kind { Card = 1, Event = 2 };

std::string num(int n) {
  return std::to_string(n);
}
std::string cluePicture(int n) {
  return "spr_lookintopast_clue" + num(n);
}
std::string picture(Kind kind, int k) {
  return (kind == Kind::Card ? "spr_lookintopast_connection" : "spr_lookintopast_event") + num(k);
}
// The evidence object for card k. `drawBoards` hangs it on the slot where the card belongs, and it
// is also what is reported found when the card lies right.
std::string cardTarget(int k) {
  return "obj_lookintopast_connection" + num(k);
}
std::string eventTarget(int k) {
  return "obj_lookintopast_event_" + num(k);
}
std::string slotPicture(int i) {
  return "spr_lookintopast_evidence_" + num(i);
}
std::string timelineLine(int k) {
  return "spr_lookintopast_timeline_line_" + num(k);
}
std::string stageGroup(int s) {
  return "obj_lookintopast_stage_" + num(s);
}

double distance(pf::Vec2 a, pf::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Takes 0.2 seconds, as long as the flight into a slot in `drop`, so a card has shrunk just when
// it lands.
kit::Step scaleTo(std::string object, double from, double to) {
  return kit::track(std::move(object), prop::scale, {{0, 0, {from}}, {0.2, 0, {to}}});
}
kit::Step moveTo(std::string object, pf::Vec2 from, pf::Vec2 to, double seconds) {
  return kit::track(std::move(object), "position",
                    {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}});
}
rt::Value arrows(double x, double y, double angle) {
  return rt::Value(rt::newList({rt::newTable({{"pos_x", x}, {"pos_y", y}, {"ang", angle}})}));
}

// Clues, cards, events and slots count from 1 like the saved lists, the C++ arrays from 0, hence
// the `- 1` at each lookup. Slot 0 means that a picture lies at its start.
class HoLookintopast : public hoframe::Scene {
 public:
  explicit HoLookintopast(Context& ctx) : Scene(ctx, level1::lookintopast::config()) {}

 protected:
  // `DropConnection` and `DropEvent` carry their kind in the name, so they pass `kindOf` a fixed 1
  // or 2 and use it as a range check for k.
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](rt::Whole n) { itemFound(n); });
    op("FocusCircle", [this](double kind, double k, double inout) {
      if (auto which = kindOf(kind, k, "FocusCircle"))
        focusCircle(*which, static_cast<int>(k), inout == 1);
    });
    op("StartDrag", [this](double kind, double k) {
      if (auto which = kindOf(kind, k, "StartDrag")) startDrag(*which, static_cast<int>(k));
    });
    op("DropConnection", [this](double k) {
      if (kindOf(1, k, "DropConnection")) drop(Kind::Card, static_cast<int>(k));
    });
    op("DropEvent", [this](double k) {
      if (kindOf(2, k, "DropEvent")) drop(Kind::Event, static_cast<int>(k));
    });
  }

  void initScene() override {
    changeFlag_ = false;
    if (auto game = ctx_.rt.global("game").table())
      rt::ensureTable(game, kStem)->set("double_hint", rt::Value());
  }

  // The first list holds a 1 for each clue found; the other two hold the slot of each card and
  // event.
  rt::TablePtr initialState() override {
    // A fresh start begins the order of the completed pairs again with the clues.
    if (auto e = entry()) e->set("found_order", rt::newTable());
    return rt::newList({kit::zeros(kClues), kit::zeros(kPairs), kit::zeros(kPairs)});
  }

  // Takes back what an earlier win faded or played: the first stage is visible again, both
  // animations stand at frame 0, and `kAnim1` is transparent until `win` fades it in.
  void resetForReplay() override {
    changeFlag_ = false;
    put(stageGroup(1), {{prop::opacity, 1}, {prop::input, true}});
    put(kAnim1, {{prop::opacity, 0}, {prop::frame, 0}});
    put(kAnim2, {{prop::opacity, 1}, {prop::frame, 0}});
    // A finished replay leaves the vision's group shown; the next one keeps it hidden until its
    // own win.
    put(kAnims, {{prop::opacity, 0}});
  }

  // Fills two things from the stage: the panel's tasks and the pairs the hint button shows. Stages
  // 2 and 3 pair each picture with its target, such as spr_lookintopast_event3 with
  // obj_lookintopast_event_3.
  rt::TablePtr stagesTask() override {
    auto list = rt::newTable();
    auto pairs = rt::newTable();
    const int s = currentStage();
    auto groups = [](const std::vector<std::string>& objects) {
      auto t = rt::newTable();
      for (const auto& o : objects) t->push(rt::Value(rt::newList({o})));
      return rt::Value(t);
    };
    if (s == 1) {
      std::vector<std::string> clues;
      for (int n = 1; n <= kClues; ++n) clues.push_back(cluePicture(n));
      calls::interface::taskPanelTaskAdd(ctx_, list, "clues", kClues, false, groups(clues));
    } else if (s == 2 || s == 3) {
      // The evidence is counted card by card up to five, the events as a single task, because
      // `drop` reports them once, when the whole timeline is right.
      const Kind kind = s == 2 ? Kind::Card : Kind::Event;
      std::vector<std::string> cards;
      for (int k = 1; k <= kPairs; ++k) {
        pairs->push(rt::Value(
            rt::newList({picture(kind, k), kind == Kind::Card ? cardTarget(k) : eventTarget(k)})));
        cards.push_back(picture(kind, k));
      }
      if (s == 2)
        calls::interface::taskPanelTaskAdd(ctx_, list, "evidence", kPairs, false, groups(cards));
      else
        calls::interface::taskPanelTaskAdd(ctx_, list, "events", 1, false, groups({kTimeline}));
    }
    // No pairs is nil, never an empty list: the hint button takes any list for a pair stage.
    if (auto game = ctx_.rt.global("game").table())
      rt::ensureTable(game, kStem)
          ->set("double_hint", pairs->length() > 0 ? rt::Value(pairs) : rt::Value());
    return list;
  }

  void drawScene() override {
    const int s = currentStage();
    // While a stage change runs, groups 2 and 3 belong to its fades; setting their opacity here
    // would make them jump.
    if (!changeFlag_)
      for (int g = 2; g <= 3; ++g)
        put(stageGroup(g), {{prop::opacity, s == g ? 1 : 0}, {prop::input, s == g}});
    put(stageGroup(1), {{prop::input, s == 1}});
    put(kDark, {{prop::opacity, s == 1 ? 0 : kDarkOpacity}});
    // The loop above hides group 3 once the stage number has passed 3. The finished timeline must
    // stay in view until the win fades it.
    if (s > 3) put(stageGroup(3), {{prop::opacity, 1}});
    // Only flown to the panel, never clicked; the panel's first show would give it input.
    put(kTimeline, {{prop::input, false}});
    auto clues = list(kClueList, kClues);
    for (int n = 1; n <= kClues; ++n) {
      const bool found = clues->get(n).num(0) == 1;
      const double light = found ? 1 : 0;
      put(cluePicture(n),
          {{prop::opacity, found ? 1 : kClueOpacity[n - 1]}, {prop::input, !found}});
      put(cluePicture(n) + "_light_1", {{prop::opacity, light}});
      put("anm_lookintopast_clue" + num(n) + "_light_2", {{prop::opacity, light}});
    }
    // In stage 1 the order of the pairs is still growing, and `drawBoards` would fill it up with
    // pairs not yet found.
    if (s > 1) drawBoards();
  }

  // At most one tutorial opens at a visit, and the second waits until the first is done.
  void onOpen() override {
    if (replay()) return;
    if (!calls::cmn::isEventDone(ctx_, "tutor_6"))
      calls::cmn::tutorialShow(ctx_, "tutor_6", 512, 450, arrows(0, 180, 3.14));
    else if (!calls::cmn::isEventDone(ctx_, "tutor_7"))
      calls::cmn::tutorialShow(ctx_, "tutor_7", 600, 420, arrows(280, 180, -2.6));
  }

  void onPreClose() override {
    // A picture a swap left in the hand must not follow the pointer into the next room; the
    // next entry draws it at its start, where its saved state has it.
    const std::string held = ctx_.pf.pointer.dragged();
    // The drag is stopped just for this scene's own cards and events; anything else in the hand is
    // left alone.
    for (int k = 1; k <= kPairs; ++k)
      if (held == picture(Kind::Card, k) || held == picture(Kind::Event, k))
        ctx_.pf.pointer.stopDrag();
    if (!replay() && calls::cmn::isEventDone(ctx_, names().event))
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kTension), kTensionKept);
  }

  void onClose() override {
    if (replay() || !calls::cmn::isEventDone(ctx_, names().event)) return;
    // Only where tutorials are offered: elsewhere the page is not even marked as passed over.
    if (tutorialsOffered(savedState(ctx_)) && !calls::cmn::isEventDone(ctx_, "tutor_10"))
      calls::cmn::tutorialShow(ctx_, "tutor_10", 400, 400, arrows(-260, 220, 2.6));
  }

  // The flag is set before `drawScene`, which then updates the clues and boards but leaves the two
  // later groups to the fades below. It is cleared again when the fade has ended.
  void stageTransition(int n, std::function<void()> done) override {
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + (n == 2 ? "first_appear" : "win"));
    changeFlag_ = true;
    drawScene();
    auto self = std::static_pointer_cast<HoLookintopast>(shared_from_this());
    // The frame's `done` comes first and the flag is cleared last, so a redraw made within `done`
    // still leaves the groups alone.
    auto finish = [self, done = std::move(done)] {
      done();
      self->lock(false);
      self->changeFlag_ = false;
    };
    if (n == 2) {
      start(ctx_, fade(kDark, 0, kDarkOpacity, 0.5));
      kit::chain(ctx_, {fade(stageGroup(2), 0, 1, 0.5)}, std::move(finish));
      return;
    }
    start(ctx_, fade(stageGroup(2), 1, 0, 0.5));
    // The new group stays invisible for the first half second, while group 2 fades out, and comes
    // up during the second half.
    kit::chain(
        ctx_, {kit::track(stageGroup(3), prop::opacity, {{0, 0, {0}}, {0.5, 0, {0}}, {1, 0, {1}}})},
        std::move(finish));
  }

  // Fades out what the current stage shows, then brings in the vision's group with the music
  // stopped. The rest is left to `vision` at the end of the chain.
  void win() override {
    lock(true);
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "win");
    // The stage number can be past the last stage, and there is no group 4 to fade. In stage 1
    // neither the dark layer nor a second group is up, so the block below is skipped.
    const int s = std::min(currentStage(), 3);
    start(ctx_, fade(stageGroup(1), 1, 0, 0.5));
    if (s > 1) {
      start(ctx_, fade(kDark, kDarkOpacity, 0, 0.5));
      start(ctx_, fade(stageGroup(s), 1, 0, 0.5));
    }
    auto self = std::static_pointer_cast<HoLookintopast>(shared_from_this());
    kit::chain(ctx_,
               {fade(kAnims, 0, 1, 0.5), kit::run([](Context& c) {
                  calls::cmn::stopAllMus(c);
                  calls::cmn::playAudio(c, chan::snd, std::string(kSfx) + "anim");
                }),
                fade(kAnim1, 0, 1, 0.3)},
               [self] { self->vision(); });
  }

 private:
  // The rest of the win, once however often `win` is called.
  void vision() {
    // A second `win` during the fades starts a second chain. The first to arrive sets the flag and
    // the later one stops here, so the event and the room change happen once.
    if (winInProgress()) return;
    setWinInProgress(true);
    calls::interface_impl::taskPanelHide(ctx_);
    calls::cmn::setEventDone(ctx_, names().event);
    // A replay does not run the handler again.
    if (!replay()) calls::cmn::callEventHandler(ctx_, names().event);
    auto self = std::static_pointer_cast<HoLookintopast>(shared_from_this());
    // `kAnim1` is played to its end, while `kAnim2` is started and not waited for: the 6.3 seconds
    // of the timer decide when the vision is over.
    kit::chain(ctx_,
               {kit::play(kAnim1), kit::run([](Context& c) { start(c, kit::play(kAnim2)); }),
                kit::wait(names().timer, kVision)},
               [self] {
                 Context& c = self->ctx_;
                 if (self->replay()) {
                   calls::int_dialog_secretroom::showAnim(c);
                   self->lock(false);
                   return;
                 }
                 self->lock(false);
                 calls::cmn::gotoRoom(c, kStudy);
                 calls::cmn::showBbt(c, "lookintopast_after_win");
               });
  }

  // Accepts kind 1 or 2 and a whole k from 1 to 5; 2.5 or 6 is logged and gives no value. Callers
  // may therefore cast k to int without losing anything.
  std::optional<Kind> kindOf(double kind, double k, const char* op) {
    if ((kind == 1 || kind == 2) && k >= 1 && k <= kPairs && k == std::floor(k))
      return kind == 1 ? Kind::Card : Kind::Event;
    ctx_.pf.log.write("[warning] ho_lookintopast." + std::string(op) + ": no card or event " +
                      rt::formatNumber(kind) + "/" + rt::formatNumber(k) + "; ignored");
    return std::nullopt;
  }

  // One of the saved lists; a damaged profile that lost it plays on from an empty one.
  rt::TablePtr list(int which, int size) {
    // Gives the live table, so a write through it changes the saved state. A list made anew is
    // stored there before it is returned, and later calls see the same one.
    auto s = state();
    auto t = s ? s->get(which).table() : nullptr;
    if (t) return t;
    t = rt::newTable();
    for (int i = 0; i < size; ++i) t->push(0);
    if (s) s->set(which, t);
    return t;
  }
  // The slot (1 to 5) a card or event lies in, 0 while it lies at its start.
  int slotOf(Kind kind, int k) {
    // A saved number outside 1 to 5, say 9, reads as 0: the picture is then drawn at its start and
    // no array is read out of bounds.
    const long long t =
        list(kind == Kind::Card ? kCardList : kEventList, kPairs)->get(k).integer(0);
    return t >= 1 && t <= kPairs ? static_cast<int>(t) : 0;
  }
  void setSlot(Kind kind, int k, int slot) {
    list(kind == Kind::Card ? kCardList : kEventList, kPairs)->set(k, slot);
  }

  // Also a live table: `itemFound` pushes straight into it.
  rt::TablePtr foundOrder() {
    auto e = entry();
    if (!e) return order_;
    auto t = e->get("found_order").table();
    if (!t) {
      t = rt::newTable();
      e->set("found_order", t);
    }
    return t;
  }
  // The pair completed i-th; 0 when the order has no such place.
  int pairAt(int i) {
    const long long k = foundOrder()->get(i).integer(0);
    return k >= 1 && k <= kPairs ? static_cast<int>(k) : 0;
  }
  // Where pair k stands in the order (its first or its last place), 0 when it is not there.
  int placeOf(int k, bool last) {
    // For an order of 3, 1, 3 the first place of pair 3 is 1 and its last is 3; pair 2 gives 0.
    int at = 0;
    auto order = foundOrder();
    for (int i = 1; i <= static_cast<int>(order->length()); ++i)
      if (order->get(i).integer(0) == k) {
        at = i;
        if (!last) break;
      }
    return at;
  }
  // Past the clues the order holds every pair once. An empty one is taken as 1 to 5; a damaged
  // one keeps the pairs it names, in its order, and gets the missing ones after them.
  void settleOrder() {
    // Example: a saved 4, 4, 2 keeps 4 and 2 and becomes 4, 2, 1, 3, 5.
    auto order = foundOrder();
    std::vector<int> kept;
    for (int i = 1; i <= static_cast<int>(order->length()); ++i) {
      const long long k = order->get(i).integer(0);
      if (k >= 1 && k <= kPairs && std::find(kept.begin(), kept.end(), k) == kept.end())
        kept.push_back(static_cast<int>(k));
    }
    // Both tests are needed: five kept pairs prove that none is missing, a length of five that
    // nothing superfluous stands between them.
    if (kept.size() == static_cast<std::size_t>(kPairs) && order->length() == kPairs) return;
    if (order->length() > 0)
      ctx_.pf.log.write(
          "[warning] ho_lookintopast: the saved order of the pairs is damaged; "
          "the missing pairs are put after the ones it names");
    for (int k = 1; k <= kPairs; ++k)
      if (std::find(kept.begin(), kept.end(), k) == kept.end()) kept.push_back(k);
    auto fresh = rt::newTable();
    for (int k : kept) fresh->push(k);
    if (auto e = entry()) e->set("found_order", fresh);
    // Kept here as well, so that `foundOrder` has the settled order even when there is no entry to
    // store it in.
    order_ = fresh;
  }

  // What lies in slot i: 0 nothing, `kRefused` its right occupant, else the wrong occupant.
  int occupant(Kind kind, int i) {
    // For cards the right slot comes from the order: if pair 3 was completed first, card 3 in slot
    // 1 gives `kRefused` and in slot 2 gives 3. The refusal value 6 lies above all pair numbers,
    // so `drop` can test with `o < kRefused`.
    for (int k = 1; k <= kPairs; ++k) {
      if (slotOf(kind, k) != i) continue;
      const int right = kind == Kind::Card ? placeOf(k, false) : k;
      return right == i ? kRefused : k;
    }
    return 0;
  }
  void drawBoards() {
    // Has to come first: with a gap in the order `pairAt` would return 0, and `kCardStart[k - 1]`
    // would be read before its beginning.
    settleOrder();
    for (int i = 1; i <= kPairs; ++i) {
      const int k = pairAt(i);
      // The evidence of the pair completed i-th hangs on slot i, which makes i the right slot for
      // its card below.
      attach(cardTarget(k), slotPicture(i));
      attach("txt_lookintopast_evidence_" + num(k), slotPicture(i));
      const std::string card = picture(Kind::Card, k);
      attach(card, stageGroup(2));
      const int t = slotOf(Kind::Card, k);
      // A card's start goes by its own number, an event's further down by i. With pair 3 completed
      // first, card 3 waits at 828, 312 and event 3 at 224, 430.
      const pf::Vec2 at = t == 0 ? kCardStart[k - 1] : kCardSlot[t - 1];
      const double scale = t == 0 ? 1 : kSlotScale;
      const bool right = t == i;
      // A card lying right loses its input, so it cannot be picked up again.
      put(card, {{prop::x, at.x},
                 {"y", at.y},
                 {"scale_x", scale},
                 {"scale_y", scale},
                 {prop::input, !right}});
      put(slotPicture(i) + "_right", {{prop::opacity, right ? 1 : 0}});
      put(card + "_right", {{prop::opacity, right ? 1 : 0}});

      const std::string event = picture(Kind::Event, k);
      attach(event, stageGroup(3));
      const int e = slotOf(Kind::Event, k);
      const pf::Vec2 place = e == 0 ? kEventStart[i - 1] : kEventSlot[e - 1];
      const bool placed = e == k;
      put(event, {{prop::x, place.x}, {prop::y, place.y}, {prop::input, !placed}});
      put(event + "_right", {{prop::opacity, placed ? 1 : 0}});
      put(timelineLine(k), {{prop::opacity, placed ? 1 : 0}});
    }
  }

  // The clue is saved and, if its partner is known, its pair is entered in the order before the
  // find is reported, so that whatever the report sets off already sees the last pair.
  void itemFound(int n) {
    if (n < 1 || n > kClues) {
      ctx_.pf.log.write("[warning] ho_lookintopast.ItemFound: no clue " + num(n) + "; ignored");
      return;
    }
    auto clues = list(kClueList, kClues);
    if (clues->get(n).num(0) == 1) {
      ctx_.pf.log.write("[warning] ho_lookintopast.ItemFound: clue " + num(n) +
                        " is found already; ignored");
      return;
    }
    clues->set(n, 1);
    // Clues pair up as 1 and 2, 3 and 4, up to 9 and 10. For clue 7 the other is 8, and both give
    // pair 4: 8 / 2, and 9 / 2 rounded down.
    const int other = n % 2 == 0 ? n - 1 : n + 1;
    if (clues->get(other).num(0) == 1) foundOrder()->push((n + 1) / 2);
    calls::cmn::hoTaskFind(ctx_, "obj_lookintopast_clue" + num(n), "clues", 1);
    scene().setProp(cluePicture(n), prop::input, false);
    // Clues 4, 5, 6, 9 and 10 are drawn faint until found; the others are opaque already and need
    // no fade.
    const double before = kClueOpacity[n - 1];
    if (before < 1) start(ctx_, fade(cluePicture(n), before, 1, 0.3));
    start(ctx_, fade(cluePicture(n) + "_light_1", 0, 1, 0.3));
    start(ctx_, fade("anm_lookintopast_clue" + num(n) + "_light_2", 0, 1, 0.3));
  }

  void focusCircle(Kind kind, int k, bool enter) {
    const std::string hover = picture(kind, k) + "_focus";
    if (!scene().exists(hover)) return;
    setCursor(ctx_, rt::Value(enter ? "CURSOR_GET" : "CURSOR_DEFAULT"));
    // The fade starts from the opacity shown now, so a pointer that moves on and off quickly
    // causes no jump.
    const double a = scene().getProp(hover, prop::opacity).num(0);
    const double to = enter ? 1 : 0;
    // From 0 the fade in takes 0.24 seconds, from 0.5 just 0.09; fading out from 1 takes 0.3.
    // Leaving a highlight that is already at 0 gives a time of 0 and is settled below.
    const double time = enter ? (0.8 - a) * 0.3 : a * 0.3;
    // Back over a highlight already past 0.8, the fade in would take no time or less: it is
    // simply there.
    if (time <= 0) {
      ctx_.pf.anim.stop(hover, pf::Channel::Opacity);
      scene().setProp(hover, prop::opacity, to);
      return;
    }
    ctx_.pf.anim.animate(hover, pf::Channel::Opacity, {{0, 2, {a}}, {time, 2, {to}}}, false, {});
  }

  void startDrag(Kind kind, int k) {
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "take");
    attach(picture(kind, k), kFly);
    // The saved slot is not cleared by picking up, so it still tells that the card came from a
    // slot and is small.
    if (kind == Kind::Card && slotOf(kind, k) != 0)
      start(ctx_, scaleTo(picture(kind, k), kSlotScale, 1));
  }

  // A picture a swap put back into the player's hand: it follows the pointer until its drop.
  void handOver(Kind kind, int k) {
    // `drop` has already saved slot 0 for this picture, so it counts as lying at its start while
    // it is in the hand.
    const std::string p = picture(kind, k);
    attach(p, kFly);
    ctx_.pf.pointer.startDrag(p);
    if (kind == Kind::Card) start(ctx_, scaleTo(p, kSlotScale, 1));
  }

  // The test for 0 matters: a card missing from the order has place 0, and at its start also slot
  // 0, which would otherwise count as a match.
  bool rightlyPlaced(Kind kind, int k) {
    const int t = slotOf(kind, k);
    return t != 0 && (kind == Kind::Card ? placeOf(k, false) == t : t == k);
  }

  // Looks for the slot under the pointer, saves the new places, then flies the picture in. With no
  // slot in reach, or one already filled rightly, the picture is sent home instead.
  void drop(Kind kind, int k) {
    const std::string p = picture(kind, k);
    // A right card or event takes no input; a drop named for one anyway must not undo it.
    if (rightlyPlaced(kind, k)) {
      ctx_.pf.log.write("[warning] ho_lookintopast: a drop of " + p +
                        ", which lies in its right slot; ignored");
      return;
    }
    if (ctx_.pf.pointer.dragged() == p) ctx_.pf.pointer.stopDrag();
    lock(true);
    const pf::Vec2 at = ctx_.pf.pointer.position();
    const bool isCard = kind == Kind::Card;
    const double radius = isCard ? kCardRadius : kEventRadius;
    int target = 0, o = 0;
    for (int i = 1; i <= kPairs; ++i) {
      if (distance(at, (isCard ? kCardSlot : kEventSlot)[i - 1]) > radius) continue;
      o = occupant(kind, i);
      // A free slot gives 0 and a wrong occupant 1 to 5; both may be taken, the second as a swap.
      // At 6 `target` stays 0.
      if (o < kRefused) target = i;
      break;
    }
    if (target == 0) return sendBack(kind, k, at);

    const bool right = isCard ? pairAt(target) == k : target == k;
    if (right) {
      scene().setProp(p, prop::input, false);
      if (isCard) calls::cmn::hoTaskFind(ctx_, cardTarget(k), "evidence");
    }
    // Both places are written before the flight, so leaving the scene halfway loses nothing. The
    // occupant pushed out is saved at its start.
    setSlot(kind, k, target);
    if (o > 0) setSlot(kind, o, 0);
    // Asked after the slot has been saved, so that the event just dropped counts too.
    if (!isCard && currentStage() == 3 && timelineComplete())
      calls::cmn::hoTaskFind(ctx_, kTimeline, "events");
    if (isCard) {
      calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "insert");
      start(ctx_, scaleTo(p, 1, kSlotScale));
    }
    const pf::Vec2 to = (isCard ? kCardSlot : kEventSlot)[target - 1];
    auto self = std::static_pointer_cast<HoLookintopast>(shared_from_this());
    // The lock goes before the swapped-out picture is handed over, since the player must be able
    // to drop that one next. The marks for a right place fade in last, and a wrong one gets none.
    kit::chain(ctx_, {moveTo(p, at, to, 0.2)}, [self, kind, k, o, right, target, isCard, p] {
      self->attach(p, stageGroup(isCard ? 2 : 3));
      self->lock(false);
      if (o > 0) self->handOver(kind, o);
      if (!right) return;
      Context& c = self->ctx_;
      if (isCard) {
        start(c, fade(slotPicture(target) + "_right", 0, 1, 0.3));
        start(c, fade(p + "_right", 0, 1, 0.3));
      } else {
        start(c, fade(timelineLine(k), 0, 1, 0.3));
        start(c, fade(p + "_right", 0, 1, 0.3));
      }
    });
  }

  bool timelineComplete() {
    for (int i = 1; i <= kPairs; ++i)
      if (slotOf(Kind::Event, i) != i) return false;
    return true;
  }

  // A picture that came from a slot gives it up here, so a miss also empties the slot it was taken
  // from.
  void sendBack(Kind kind, int k, pf::Vec2 at) {
    setSlot(kind, k, 0);
    const bool isCard = kind == Kind::Card;
    pf::Vec2 home;
    double perPixel = 0.002;
    if (isCard) {
      calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "drop");
      home = kCardStart[k - 1];
      perPixel = 0.001;
    } else {
      // An event goes home to its pair's place in the start row; one that the order does not name
      // falls back on its own number.
      const int j = placeOf(k, true);
      home = kEventStart[(j == 0 ? k : j) - 1];
    }
    // 300 pixels take a card 0.3 seconds. An event flies at half the speed and would need 0.6,
    // which is cut to 0.5; short ways take at least 0.15.
    const double time = std::clamp(perPixel * distance(at, home), 0.15, 0.5);
    const std::string p = picture(kind, k);
    auto self = std::static_pointer_cast<HoLookintopast>(shared_from_this());
    kit::chain(ctx_, {moveTo(p, at, home, time)}, [self, p, isCard] {
      self->attach(p, stageGroup(isCard ? 2 : 3));
      self->lock(false);
    });
  }

  // True from the start of a stage change until its fade has ended.
  bool changeFlag_ = false;
  // The order while the scene has no saved entry to keep it in.
  rt::TablePtr order_ = rt::newTable();
};

}  // namespace

namespace level1::lookintopast {

// The task names must match those used by `stagesTask` and by the finds reported in `itemFound`
// and `drop`: "clues", "evidence" and "events".
hoframe::Config config() {
  std::vector<std::string> clues, cards;
  for (int n = 1; n <= kClues; ++n) clues.push_back("obj_lookintopast_clue" + num(n));
  for (int k = 1; k <= kPairs; ++k) cards.push_back(cardTarget(k));
  return {.stem = kStem,
          .exitRoom = kStudy,
          .stages = 3,
          .ambience = level1::env("aud_ho_lookintopast_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .dragModeOff = true,
          .tasks = {{"clues", clues}, {"evidence", cards}, {"events", {kTimeline}}},
          .winEffects = {
              kit::mapOpen("rm_parkinglot"), kit::del("gho_arthursstudy_lookintopast"),
              kit::del("anm_arthursstudy_rick_hand"), kit::del("anm_arthursstudy_rick_vision"),
              kit::activate("gzz_arthursstudy_wardrobe"), kit::input("gzz_arthursstudy_wardrobe")}};
}

}  // namespace level1::lookintopast

void registerHoLookintopast(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<HoLookintopast>(ctx, assetPath, name);
}

}  // namespace qv
