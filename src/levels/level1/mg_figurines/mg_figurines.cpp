// Figurines on the minigame frame: the board drawn from the saved places, the hands' selection
// and hover, each accepted take or put played as the hand's trip (out, grab or open, back), the
// three refusals, the turn from heads to whole figurines, the reset to the start of the heads,
// the skip to the solved stands, and the soccer figurine as the won board's reward.
#include "levels/level1/mg_figurines/mg_figurines.h"

#include <memory>

#include "levels/level1/chapter_assets.h"
#include "levels/level1/mg_figurines/board.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget.h"
#include "shared/room_util.h"

namespace qv {

namespace level1::figurines {

namespace {

constexpr const char* kTake = "get_soccerfigurine";
constexpr const char* kReward = "gfx_figurines_soccerfigurine";
constexpr const char* kMiddleLegsShadow = "spr_figurines_figurine_2_legs_sh";
constexpr const char* kBowlArea = "spr_figurines_bowl";
constexpr const char* kBowlFocus = "spr_figurines_bowl_focus";
constexpr const char* kInBowl = "obj_figurines_inbowl";
constexpr const char* kTimer = "tmr_figurines_timer";
// Completed by sound() with a number from 1 to 5, the sound a Decision carries.
const std::string kSfx = level1::sfx("aud_mg_figurines_");
constexpr const char* kOutlines = "assets/levels/level1/mg_figurines/";

constexpr double kFade = 0.3;
constexpr double kQuickFade = 0.15;
constexpr double kTrip = 0.5;
constexpr double kShake = 15;

std::string num(int n) {
  return std::to_string(n);
}
std::string handAnim(int h) {
  return "anm_figurines_hand" + num(h);
}
std::string thumbAnim(int h) {
  return "anm_figurines_hand" + num(h) + "_1";
}
// The point inside a hand's group where its load hangs; as a child of the hand, the load travels
// with it.
std::string holdingPoint(int h) {
  return "obj_figurines_hand" + num(h) + "_inhand";
}
std::string focusOf(int n) {
  return piece(n) + "_focus";
}
std::string wrongOf(int n) {
  return piece(n) + "_wrong";
}
// Builds the script call for a handler, such as the module name followed by ".ClickPart(3)". The
// control name must be one that installGame() registers.
std::string call(const std::string& control, int n) {
  return std::string(kModule) + "." + control + "(" + num(n) + ")";
}
// The take sequences close the hand from open (their frame 0); the put sequences open it.
std::string takeSequence(int h) {
  return h == 1 ? "func_left_hand_grab" : "func_right_hand_grab";
}
std::string takeThumb(int h) {
  return h == 1 ? "func_left_hand_thumb" : "func_right_hand_thumb";
}
std::string putSequence(int h) {
  return h == 1 ? "func_left_hand_open" : "func_right_hand_open";
}
std::string putThumb(int h) {
  return h == 1 ? "func_left_hand_thumb_open" : "func_right_hand_thumb_open";
}

// The outline of an empty or a holding hand: its picture, scale and draw offset.
rt::Table outlineVariant(int h, bool holding) {
  struct Variant {
    const char* resource;
    double scale;
    pf::Vec2 offset;
  };
  static constexpr Variant kVariants[2][2] = {
      {{"left_hand_2_select", 1.25, {0, 0}}, {"left_hand_select", 0.99, {12, 35}}},
      {{"right_hand_2_select", 1, {0, 0}}, {"right_hand_select", 0.99, {0, 52}}}};
  // A holding hand has another picture, so the variant must be set again whenever a hand takes or
  // puts something.
  const Variant& v = kVariants[h == 1 ? 0 : 1][holding ? 1 : 0];
  return rt::Table{{"resource", std::string(kOutlines) + v.resource},
                   {"scale_x", v.scale},
                   {"scale_y", v.scale},
                   {"offset_x", v.offset.x},
                   {"offset_y", v.offset.y}};
}

// The hand and thumb at the first frame of a sequence: closed for the put ones, open for the
// take ones.
void pose(Context& ctx, int h, bool closed) {
  ctx.pf.scene.set(
      handAnim(h),
      rt::Table{{prop::sequence, closed ? putSequence(h) : takeSequence(h)}, {"frame", 0}});
  ctx.pf.scene.set(thumbAnim(h),
                   rt::Table{{"sequence", closed ? putThumb(h) : takeThumb(h)}, {"frame", 0}});
}

// The coordinates count from the new parent, so {0, 0} puts the object on the parent's own origin.
void placeAt(Context& ctx, const std::string& object, const std::string& parent, pf::Vec2 at) {
  ctx.pf.scene.attach(object, parent);
  ctx.pf.scene.set(object, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
}

std::vector<kit::Op> takeHandlers(const std::string& object) {
  return {kit::bind(object, "up", std::string(kModule) + "." + kTake + "()"),
          kit::bind(object, "enter", "cmn.ShowCursor(CURSOR_GET)"),
          kit::bind(object, "leave", "cmn.ShowCursor(CURSOR_DEFAULT)")};
}

// Only the soccer figurine on the middle stand reacts on the won board, with the take cursor.
std::vector<kit::Op> wonBoard() {
  // The order matters: input is switched off for all groups and legs first, then on again for
  // group 1 and the middle legs. The solved board has figurine 1, head 3 on body 4, on stand 2,
  // which is why pieces 3 and 4 and legs 2 get the take handlers.
  std::vector<kit::Op> ops;
  for (int i = 1; i <= kStands; ++i) {
    ops.push_back(kit::input(group(i), false));
    ops.push_back(kit::input(legs(i), false));
  }
  ops.push_back(kit::activate(kReward));
  ops.push_back(kit::input(group(1)));
  for (const std::string& o : {piece(3), piece(4), legs(2)})
    for (auto& op : takeHandlers(o)) ops.push_back(std::move(op));
  ops.push_back(kit::input(legs(2)));
  ops.push_back(kit::input(kBowlArea, false));
  ops.push_back(kit::input(hand(1), false));
  ops.push_back(kit::input(hand(2), false));
  return ops;
}

}  // namespace

std::string piece(int n) {
  return "spr_figurines_figurinepart_" + num(n);
}
// The group that carries a figurine's head and body. In phase 1 group k stays on stand k and heads
// move between groups; in phase 2 the group itself moves between stands, hands and bowl.
std::string group(int k) {
  return "obj_figurines_figurine_parts_" + num(k);
}
std::string stand(int i) {
  return "obj_figurines_figurine_" + num(i);
}
// The legs belong to the stand and stay there, so they can be clicked when no figurine covers
// them.
std::string legs(int i) {
  return "spr_figurines_figurine_" + num(i) + "_legs";
}
std::string hand(int h) {
  return "obj_figurines_hand" + num(h);
}
std::string outline(int h) {
  return "spr_figurines_hand" + num(h) + "_select";
}

mgframe::Config config() {
  kit::EventDecl take =
      kit::take(kTake, stand(2), kModule, kEntryGate, {kit::invAdd("inv_soccerfigurine", stand(2))},
                {kit::del(kReward), kit::del(kMiddleLegsShadow)});
  // Adds a second part to the take for the room outside, so the figurine shown there and the way
  // in go together with the pick-up.
  take.parts.push_back(
      {.kind = kit::PartKind::Loc,
       .place = kExitRoom,
       .ops = {kit::del(kEntryGate), kit::del("spr_neargallery_installation_figurine")}});
  return {
      .game = "figurines",
      .exitRoom = kExitRoom,
      .ambience = level1::env("aud_mg_figurines_env"),
      .music = common_audio::path("aud_talk_1_loop_mus"),
      .wonBoard = wonBoard(),
      .wonExitRoom = {kit::del("spr_neargallery_installation_figurines1"),
                      kit::show("spr_neargallery_installation_figurines2"),
                      kit::show("spr_neargallery_installation_figurine")},
      .pickups = {std::move(take)},
      .takes = {{.event = kTake, .after = [](Context& c) { calls::cmn::gotoRoom(c, kExitRoom); }}},
      .winDelay = 1,
      .replayWinDelay = 1,
  };
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

// Plays the rules of board.cpp on the scene. The pieces live in the saved state and are read again
// for each click; the selected hand is kept only here. A click goes through a rule to act(), which
// plays a refusal or a move, and the board is locked while a move runs.
class MgFigurines : public mgframe::Game {
 public:
  explicit MgFigurines(Context& ctx) : Game(ctx, level1::figurines::config()) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("ClickHand", [this](double n) { clickHand(whole(n)); });
    op("ClickPart", [this](double n) {
      const int p = whole(n);
      // The piece number goes along because a refused part click flashes that piece's wrong light;
      // the other controls pass 0.
      act(clickPart(board(), curHand_, p), p);
    });
    op("ClickFigurine", [this](double n) { clickFigurineNow(whole(n)); });
    op("ClickBowl", [this] { act(clickBowl(board(), curHand_), 0); });
    op("FocusPart",
       [this](double typ, double n, double inout) { focus(whole(typ), whole(n), inout != 0); });
  }
  void initGame() override { curHand_ = 0; }
  rt::TablePtr startingBoard() override { return newBoard(level1::figurines::startingBoard()); }
  rt::TablePtr solvedBoard() override { return newBoard(level1::figurines::solvedBoard()); }
  bool solved() override { return level1::figurines::solved(board()); }
  void beforeCheck() override;
  void drawScene() override;
  void resetForReplay() override;
  // Depends on the board as it is now, so reset() has to ask before the state is put back to the
  // start.
  std::vector<std::string> movedPieces() override { return pieceNames(movedFromStart(board())); }
  std::vector<std::string> misplacedPieces() override { return pieceNames(offSolution(board())); }
  void reset() override;
  // Drops the selection, so that no outline stays lit over the board a skip leaves.
  void beforeSkip() override {
    if (curHand_ != 0) fade({outline(curHand_)}, 1, 0);
    curHand_ = 0;
  }
  void onWin() override;

 private:
  // Returns a copy read from the saved state, or the starting board when there is none. A change
  // to the copy counts only after write().
  Board board() {
    auto s = state();
    if (!s) return level1::figurines::startingBoard();
    bool intact = true;
    Board b = readBoard(*s, &intact);
    // The warning is logged once per game object, though the board is read many times.
    if (!intact && !damageReported_) {
      damageReported_ = true;
      ctx_.pf.log.write(
          "[warning] mg_figurines: the saved board is damaged; it is played from "
          "the starting board");
    }
    return b;
  }
  void write(const Board& b) {
    if (auto s = state()) writeBoard(b, *s);
  }
  // A number from the layout's binding; 0 (refused by every rule) for one that is not whole.
  int whole(double n) {
    // The range is tested before the cast, because casting a double that does not fit an int is
    // undefined. NaN fails the comparisons, and 2.5 fails the round trip.
    if (n >= -1e6 && n <= 1e6 && static_cast<double>(static_cast<int>(n)) == n)
      return static_cast<int>(n);
    ctx_.pf.log.write("[warning] mg_figurines: no control numbered " + rt::Value(n).toString());
    return 0;
  }
  static std::vector<std::string> pieceNames(const std::vector<int>& pieces) {
    std::vector<std::string> out;
    for (int p : pieces) out.push_back(piece(p));
    return out;
  }
  // Animation callbacks hold this pointer, so the game object lives until the last of them has
  // run.
  std::shared_ptr<MgFigurines> self() {
    return std::static_pointer_cast<MgFigurines>(shared_from_this());
  }
  void sound(int n) {
    // Zero plays nothing; a bowl click refused in phase 1 relies on that.
    if (n >= 1 && n <= 5) calls::cmn::playAudio(ctx_, chan::snd, kSfx + num(n));
  }

  void clickHand(int n);
  void clickFigurineNow(int n);
  void focus(int typ, int n, bool enter);
  void act(const Decision& d, int clicked);
  void refuse(const Decision& d, int clicked);
  void move(const Decision& d);
  void arrive(const Decision& d, bool phase2);
  void standsBack();
  void bindPhaseTwo(bool won);
  void turnToPhaseTwo();

  // The selected hand, 1 or 2, or 0 for none. It is not saved, so a newly opened game starts
  // without a selection.
  int curHand_ = 0;
  bool damageReported_ = false;
};

// Clicking the selected hand deselects it; clicking the other one moves the selection over.
void MgFigurines::clickHand(int n) {
  if (n != 1 && n != 2) return;
  if (curHand_ == n) {
    // The outline keeps its light: the hover's leave fades it.
    curHand_ = 0;
    return;
  }
  if (curHand_ != 0) {
    // Only a change of hands locks the board, until the old outline has faded. The new hand is
    // selected at once, without waiting for the fade.
    lock(true);
    auto keep = self();
    ctx_.pf.anim.animate(outline(curHand_), pf::Channel::Opacity, {{0, 0, {1}}, {kFade, 0, {0}}},
                         false,
                         widget::action("mg_figurines.select", [keep] { keep->lock(false); }));
  }
  curHand_ = n;
  scene().setProp(outline(n), prop::opacity, 1);
}

void MgFigurines::clickFigurineNow(int n) {
  act(clickFigurine(board(), curHand_, n), 0);
}

// Type 0 is a hand and type 2 the bowl; other types change the cursor and nothing else. The
// selected hand is left out so that hovering over it does not fade its outline.
void MgFigurines::focus(int typ, int n, bool enter) {
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  std::string object;
  if (typ == 0 && (n == 1 || n == 2) && n != curHand_) object = outline(n);
  if (typ == 2) object = kBowlFocus;
  if (object.empty()) return;
  const widget::Track t = widget::fadeFromHere(ctx_, object, enter ? 1 : 0, kFade, 2);
  ctx_.pf.anim.animate(object, pf::Channel::Opacity, t.keys, false, {});
}

void MgFigurines::act(const Decision& d, int clicked) {
  if (d.act == Act::Refuse)
    refuse(d, clicked);
  else
    move(d);
}

void MgFigurines::refuse(const Decision& d, int clicked) {
  lock(true);
  sound(d.sound);
  std::vector<int> shaking;
  // Without a selected hand both hands shake, as a hint that one has to be chosen.
  if (d.hand == 1 || d.hand == 2)
    shaking = {d.hand};
  else
    shaking = {1, 2};
  std::vector<kit::Step> shakes;
  for (int h : shaking) {
    // The shake starts and ends at the rest point, so the hand does not drift: hand 1 goes from
    // 273 to 258, 288, 258 and back to 273.
    const double x0 = restPoint(h).x;
    shakes.push_back(kit::track(hand(h), prop::x,
                                {{0, 0, {x0}},
                                 {0.1, 0, {x0 - kShake}},
                                 {0.3, 0, {x0 + kShake}},
                                 {0.5, 0, {x0 - kShake}},
                                 {0.6, 0, {x0}}}));
  }
  // Every shake but the last runs on its own; the last one's end can release the lock.
  for (std::size_t i = 0; i + 1 < shakes.size(); ++i) kit::chain(ctx_, {shakes[i]}, {});
  auto keep = self();
  auto unlock = [keep] { keep->lock(false); };
  // Decides what ends the lock. For A it is the clicked piece's double flash, which lasts as long
  // as the shake; for C it is the last shake. The default case unlocks at once and lets the shake
  // play on.
  switch (d.refusal) {
    case Refusal::A:
      kit::chain(ctx_, {shakes.back()}, {});
      kit::chain(
          ctx_,
          {kit::track(wrongOf(clicked), prop::opacity,
                      {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}, {0.45, 0, {1}}, {0.6, 0, {0}}})},
          unlock);
      break;
    case Refusal::C:
      kit::chain(ctx_, {shakes.back()}, unlock);
      break;
    default:
      kit::chain(ctx_, {shakes.back()}, {});
      lock(false);
      break;
  }
}

// Saves the result before the trip starts and then lets the picture catch up: the hand goes out,
// the load changes parent, the hand closes or opens, and the hand returns. The lock spans the
// whole trip, so no second click can act on a scene that still shows the old places.
void MgFigurines::move(const Decision& d) {
  lock(true);
  sound(d.sound);
  Board b = board();
  const bool phase2 = b.phase2;
  apply(b, d);
  write(b);
  const int h = d.hand;
  const pf::Vec2 rest = restPoint(h);
  const bool took = d.act == Act::Take;
  // Only a put onto a stand can complete either phase, so the win check is kept for that case.
  const bool ontoStand = !took && d.to >= 1 && d.to <= kStands;
  fade({outline(h)}, 1, 0);
  auto keep = self();
  kit::chain(ctx_,
             {kit::track(hand(h), "position",
                         {{0, 0, {rest.x, rest.y}}, {kTrip, 0, {d.target.x, d.target.y}}}),
              kit::run([keep, d, phase2, h, took](Context& c) {
                // The load changes parent before the grab or release plays, so a taken piece is
                // already in the hand for the way back.
                keep->arrive(d, phase2);
                c.pf.scene.setProp(thumbAnim(h), prop::frame, 0);
                // Starts the thumb without waiting for it, so that it runs beside the hand's
                // sequence, the next step of the chain.
                c.pf.anim.playSequence(thumbAnim(h), took ? takeThumb(h) : putThumb(h), {});
              }),
              kit::play(handAnim(h), took ? takeSequence(h) : putSequence(h)),
              kit::run([keep, h, took](Context& c) {
                const Board now = keep->board();
                // The bowl reacts only while a hand or the bowl holds something; with nothing
                // loose a click on it could only be refused.
                c.pf.scene.setProp(kBowlArea, prop::input, now.anyLoose());
                // In phase 1 a body takes clicks only while it stands alone, as that is when a
                // head can go onto it.
                if (!now.phase2)
                  for (int i = 1; i <= kStands; ++i)
                    c.pf.scene.setProp(piece(bodyOfFigurine(i)), prop::input,
                                       now.at(i).size() == 1);
                // The picture is changed while the outline is faded out, and it then fades in to
                // fit a full or an empty hand.
                c.pf.scene.set(outline(h), outlineVariant(h, took));
                c.pf.anim.animate(outline(h), pf::Channel::Opacity, {{0, 0, {0}}, {kFade, 0, {1}}},
                                  false, {});
              }),
              kit::track(hand(h), "position",
                         {{0, 0, {d.target.x, d.target.y}}, {kTrip, 0, {rest.x, rest.y}}})},
             [keep, ontoStand] {
               // After a put onto a stand the lock is left to checkWin(); after other moves it is
               // released here.
               if (ontoStand)
                 keep->checkWin();
               else
                 keep->lock(false);
             });
}

// The load changes parent where the hand has arrived.
void MgFigurines::arrive(const Decision& d, bool phase2) {
  // In phase 1 the load is a single head, moved as a piece; in phase 2 the whole group moves and
  // takes both pieces along.
  const std::string load = phase2 ? group(d.figurine) : (d.load.empty() ? "" : piece(d.load[0]));
  if (load.empty()) return;
  if (d.act == Act::Take) {
    placeAt(ctx_, load, holdingPoint(d.hand), {0, 0});
  } else if (d.to == kBowl) {
    placeAt(ctx_, load, kInBowl, {0, 0});
  } else if (phase2) {
    placeAt(ctx_, load, stand(d.to), figurineOffset(d.figurine, d.to));
  } else {
    // In phase 1 the group on a stand has the stand's number, so the head is placed by the stand
    // and not by its own figurine: head 1 put on stand 2 goes into group 2 with headOffset(2).
    placeAt(ctx_, load, group(d.to), headOffset(d.to));
  }
}

// Each figurine group back on its own stand with the first phase's handlers and lights.
void MgFigurines::standsBack() {
  auto& sc = scene();
  for (int i = 1; i <= kStands; ++i) {
    placeAt(ctx_, group(i), stand(i), {0, 0});
    sc.setHandler(piece(i), pf::PointerEvent::Up, rt::Value(call("ClickPart", i)));
    const int body = bodyOfFigurine(i);
    sc.setProp(piece(body), prop::input, false);
    sc.setHandler(piece(body), pf::PointerEvent::Up, rt::Value(call("ClickPart", body)));
    sc.setProp(legs(i), prop::input, false);
    sc.setProp(focusOf(i), prop::opacity, 1);
  }
}

// Both pieces of a figurine answer for it by its head; the legs answer for their stand. On the
// won board the soccer figurine's pieces and the middle legs keep the take handlers.
void MgFigurines::bindPhaseTwo(bool won) {
  // The handlers pass the head's number, since clickFigurine() reads 1 to 3 as heads. Pieces 3 and
  // 4 of figurine 1 therefore both call ClickFigurine(3).
  auto& sc = scene();
  for (int k = 1; k <= 3; ++k) {
    const int head = headOfFigurine(k);
    for (int p : {head, bodyOfFigurine(k)}) {
      sc.setProp(piece(p), prop::input, true);
      if (!(won && k == 1))
        sc.setHandler(piece(p), pf::PointerEvent::Up, rt::Value(call("ClickFigurine", head)));
    }
  }
  if (!won)
    for (int i = 1; i <= kStands; ++i) sc.setProp(legs(i), prop::input, true);
}

void MgFigurines::turnToPhaseTwo() {
  // Moves the lights from heads to bodies: the heads' fade out by 0.15, and the bodies' stay dark
  // until then and are full at 0.3. The handlers are bound anew at once, so the next click takes a
  // whole figurine.
  for (int k = 1; k <= 3; ++k) {
    ctx_.pf.anim.animate(focusOf(k), pf::Channel::Opacity, {{0, 0, {1}}, {kQuickFade, 0, {0}}},
                         false, {});
    ctx_.pf.anim.animate(focusOf(bodyOfFigurine(k)), pf::Channel::Opacity,
                         {{0, 0, {0}}, {kQuickFade, 0, {0}}, {kFade, 0, {1}}}, false, {});
  }
  bindPhaseTwo(false);
}

// Sorts the stands and, when each head is on its own body, sets the phase flag and saves it before
// the scene turns. The board that ends phase 1 is not the solved one, so this turn cannot itself
// win the game.
void MgFigurines::beforeCheck() {
  Board b = board();
  sortStands(b);
  const bool turns = !b.phase2 && meetsPhaseOneGoal(b);
  if (turns) b.phase2 = true;
  write(b);
  if (turns) turnToPhaseTwo();
}

// Rebuilds the scene from the saved board alone, whatever it showed before. The board is written
// back first, so sorted stands, or the starting board in place of a damaged one, become the saved
// state.
void MgFigurines::drawScene() {
  Board b = board();
  sortStands(b);
  write(b);
  auto& sc = scene();
  const bool won = calls::cmn::isEventDone(ctx_, names().event);
  for (int h = 1; h <= 2; ++h) {
    const bool holding = !b.at(handPlace(h)).empty();
    pose(ctx_, h, holding);
    sc.set(outline(h), outlineVariant(h, holding));
  }
  // On a won board the bowl's input is left alone, because wonBoard() has switched it off.
  if (!won) sc.setProp(kBowlArea, prop::input, b.anyLoose());
  // For places 4 to 6 only: place 4 is hand 1, place 5 hand 2, and 6 the bowl. Callers handle
  // stands and 0 before they use it.
  auto holderOf = [](int place) {
    return place == kBowl ? std::string(kInBowl) : holdingPoint(place - 3);
  };
  if (!b.phase2) {
    for (int n = 1; n <= kPieces; ++n) {
      sc.setProp(focusOf(n), prop::opacity, isHead(n) ? 1 : 0);
      sc.setHandler(piece(n), pf::PointerEvent::Up, rt::Value(call("ClickPart", n)));
      const Where w = placeOf(b, n);
      if (isHead(n)) {
        sc.setProp(piece(n), prop::input, true);
        if (w.place >= 1 && w.place <= kStands)
          placeAt(ctx_, piece(n), group(w.place), headOffset(w.place));
        else if (w.place != 0)
          placeAt(ctx_, piece(n), holderOf(w.place), {0, 0});
      } else if (w.place >= 1 && w.place <= kStands) {
        sc.setProp(piece(n), prop::input, b.at(w.place).size() == 1);
      }
    }
    for (int i = 1; i <= kStands; ++i) {
      placeAt(ctx_, group(i), stand(i), {0, 0});
      sc.setProp(legs(i), prop::input, false);
    }
    return;
  }
  // In phase 2 the bodies carry the light, and on a won board no piece does.
  for (int n = 1; n <= kPieces; ++n)
    sc.setProp(focusOf(n), prop::opacity, !isHead(n) && !won ? 1 : 0);
  bindPhaseTwo(won);
  // The pieces are put together in their groups first, then the group goes to where its head is
  // saved. The head can speak for the body because readBoard() lets only whole figurines through
  // in phase 2.
  for (int k = 1; k <= 3; ++k) {
    placeAt(ctx_, piece(headOfFigurine(k)), group(k), headOffset(k));
    placeAt(ctx_, piece(bodyOfFigurine(k)), group(k), bodyOffset(k));
    const int at = placeOf(b, headOfFigurine(k)).place;
    if (at >= 1 && at <= kStands)
      placeAt(ctx_, group(k), stand(at), figurineOffset(k, at));
    else if (at != 0)
      placeAt(ctx_, group(k), holderOf(at), {0, 0});
  }
}

void MgFigurines::resetForReplay() {
  if (curHand_ != 0) scene().setProp(outline(curHand_), prop::opacity, 0);
  curHand_ = 0;
  // Undoes the switch-off that onWin() makes at the end of a replay; without it the next round
  // would take no clicks.
  scene().setProp(kModule, prop::input, true);
  for (int h = 1; h <= 2; ++h) {
    pose(ctx_, h, false);
    scene().set(outline(h), outlineVariant(h, false));
  }
  standsBack();
}

// Fades out what is out of place, swaps the board while it is invisible and fades it in again,
// under one lock. A reset always leads back to the heads, even from phase 2.
void MgFigurines::reset() {
  lock(true);
  // The old board and the list of moved pieces are taken before startConditions(), because both
  // are read from the saved state and the fade needs the places from before the reset.
  const Board before = board();
  const std::vector<std::string> moved = movedPieces();
  startConditions();
  auto keep = self();
  // With nothing out of place, at most a selected hand is left to clear, and the lock is released
  // at once or after its outline has faded.
  if (moved.empty()) {
    if (curHand_ == 0) {
      lock(false);
      return;
    }
    const std::string was = outline(curHand_);
    curHand_ = 0;
    kit::chain(ctx_, {kit::fade(was, 1, 0, kFade)}, [keep] { keep->lock(false); });
    return;
  }
  if (curHand_ != 0) fade({outline(curHand_)}, 1, 0);
  // A hand that holds something is faded with its load, so its change from closed to open is not
  // seen.
  std::vector<int> loaded;
  for (int h = 1; h <= 2; ++h)
    if (!before.at(handPlace(h)).empty()) loaded.push_back(h);
  for (int h : loaded) fade({hand(h)}, 1, 0);
  fade(moved, 1, 0);
  if (before.phase2)
    for (int k = 1; k <= 3; ++k)
      ctx_.pf.anim.animate(focusOf(bodyOfFigurine(k)), pf::Channel::Opacity,
                           {{0, 0, {1}}, {kQuickFade, 0, {0}}}, false, {});
  kit::chain(ctx_,
             {kit::wait(kTimer, kFade), kit::run([keep, moved, loaded](Context& c) {
                keep->curHand_ = 0;
                keep->standsBack();
                keep->drawScene();
                keep->fade(moved, 0, 1);
                for (int h : loaded) {
                  pose(c, h, false);
                  c.pf.scene.set(outline(h), outlineVariant(h, false));
                  // The selection is gone by now, so the outline must be dark before the hand
                  // fades back in.
                  c.pf.scene.setProp(outline(h), prop::opacity, 0);
                  keep->fade({hand(h)}, 0, 1);
                }
                c.pf.scene.setProp(kBowlArea, prop::input, false);
              }),
              kit::wait(kTimer, kFade)},
             [keep] { keep->lock(false); });
}

void MgFigurines::onWin() {
  // The bodies' lights go out because they mark figurines that can be moved, and on the won board
  // none can.
  for (int k = 1; k <= 3; ++k) fade({focusOf(bodyOfFigurine(k))}, 1, 0);
  if (curHand_ != 0) fade({outline(curHand_)}, 1, 0);
  // A replay hands out no new reward, so the whole module stops taking input until
  // resetForReplay() turns it on again.
  if (replay()) scene().setProp(kModule, prop::input, false);
}

}  // namespace

}  // namespace level1::figurines

void registerMgFigurines(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::figurines::MgFigurines>(ctx, assetPath, name);
}

}  // namespace qv
