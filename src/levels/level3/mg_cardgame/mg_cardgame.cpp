// The card game on the minigame frame: the table drawn from the saved board, the deal, the
// player's and the guardian's cards, the burn, the take and the trade, the three-sphere ending,
// the win and the loss, the reset and the skip, in the story and in a replay. Each step asks the
// rules what follows and goes on from the end of its own animation, exactly once.
#include "levels/level3/mg_cardgame/mg_cardgame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "levels/level3/calls/rm_firecircle.h"
#include "levels/level3/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv {

namespace level3::cardgame {

namespace {

// Plays a card game by writing each move to the saved board and then animating it. A laid card
// goes through layOnPile to checkAction, which plays a burn, a take, a trade or nothing, and goOn
// then hands over to the guardian, the deal or the win test. Every step starts the next from the
// end of its own chain, so only one line of play runs at a time. The rule functions decide on the
// board alone; the methods here turn their answers into movement. The player may act only while
// turn_ is set, between two such runs.
constexpr const char* kKindNames[] = {"", "tree", "amulet", "scroll", "sphere"};
constexpr const char* kPictures = "assets/levels/level3/rm_firecircle/dlg_guardian3/card_";
constexpr const char* kMusic = "aud_tension_vox_loop_mus";

// Where one side's things lie: the base of each of its four piles, the step from card to card in a
// pile, the two hand slots with their tilt, the deck card's stop on its way, and the spot out of
// view where unused cards are parked.
struct SidePlaces {
  std::array<pf::Vec2, kKinds> bases;
  pf::Vec2 offset;
  std::array<pf::Vec2, kSlots> slots;
  std::array<double, kSlots> angles;
  pf::Vec2 waypoint, offScreen;
};
// Entry 0 is the player, entry 1 the guardian. The guardian's piles grow upwards, with a step of
// -10 in y, and the player's downwards.
constexpr std::array<SidePlaces, 2> kPlaces{{
    {{{{283, 397}, {445, 397}, {605, 397}, {765, 399}}},
     {11, 10},
     {{{470, 565}, {554, 565}}},
     {0.12, -0.12},
     {835, 415},
     {700, 860}},
    {{{{281, 197}, {442, 197}, {603, 197}, {763, 199}}},
     {11, -10},
     {{{470, 28}, {554, 28}}},
     {-0.12, 0.12},
     {835, 185},
     {712, -100}},
}};

const SidePlaces& places(int side) {
  return kPlaces[side == kGuardian ? 1 : 0];
}
// A kind's place in a table of four, 0 for a tree.
std::size_t at(int kind) {
  // The clamp keeps the index inside the four entries for any number: 0 gives the first and 9 the
  // last.
  return static_cast<std::size_t>(std::clamp(kind, 1, 4) - 1);
}

// When a burn's cards start to fade, and when they are gone, by kind.
struct BurnTimes {
  double start, end;
};
constexpr BurnTimes kBurnTimes[] = {{0, 0}, {0.65, 0.93}, {0.38, 0.67}, {0.62, 1.02}};
// Each kind's burn sound: "magic_3" for trees, "magic_1" for amulets, "magic_2" for scrolls.
constexpr int kBurnSound[] = {0, 3, 1, 2};

constexpr double kLayTime = 1.0;  // a laid card's way from its slot to its pile
// Measured from the start of the movement, to raise the dust just before the card lands: 0.7 s
// against a landing at 1.0 s for a laid card, and 0.8 s against 0.9 s for a traded sphere.
constexpr double kDustAt = 0.7;
constexpr double kTradeDustAt = 0.8;
constexpr double kGiveUp = 0.4;
constexpr double kReveal = 0.3;
constexpr double kResetFade = 0.3;
constexpr double kHoverScale = 1.1;

std::string num(int n) {
  return std::to_string(n);
}

std::vector<double> xy(pf::Vec2 p) {
  return {p.x, p.y};
}

}  // namespace

std::string handCard(int side, int slot) {
  return "spr_cardgame_hand_" + num(side) + "_" + num(slot);
}
std::string handGroup(int side) {
  return "obj_cardgame_hand_" + num(side);
}
std::string tableGroup(int side) {
  return "obj_cardgame_player_" + num(side);
}
std::string tableCard(int side, int kind, int n) {
  return "spr_cardgame_player_" + num(side) + "_" + num(kind) + "_" + num(n);
}
std::string burnEffect(int kind) {
  return "anm_cardgame_card_win_" + num(kind);
}
std::string changeEffect(int kind) {
  return "anm_cardgame_card_change_" + num(kind);
}
// The + 1 steps over the empty first name: kind 1 gives at() = 0 and so "tree", whose picture path
// ends in "card_tree".
std::string picture(int kind) {
  return kPictures + std::string(kKindNames[at(kind) + 1]);
}

pf::Vec2 pileBase(int side, int kind) {
  return places(side).bases[at(kind)];
}
pf::Vec2 pilePlace(int side, int kind, int n) {
  const pf::Vec2 base = pileBase(side, kind), step = places(side).offset;
  // Card 1 lies on the base and each further card one step on: the player's third tree is at (283
  // + 2 x 11, 397 + 2 x 10) = (305, 417), the guardian's at (303, 177). A number below 1 counts as
  // 1.
  const double k = std::max(n, 1) - 1;
  return {base.x + k * step.x, base.y + k * step.y};
}
pf::Vec2 slotPlace(int side, int slot) {
  // Any slot but 2 reads as slot 1, so the index stays in range.
  return places(side).slots[slot == 2 ? 1 : 0];
}
double slotAngle(int side, int slot) {
  return places(side).angles[slot == 2 ? 1 : 0];
}
pf::Vec2 waypoint(int side) {
  return places(side).waypoint;
}
pf::Vec2 offScreen(int side) {
  return places(side).offScreen;
}

// The won board only takes the input from the player's hand, so that no card can be laid in a
// finished game.
mgframe::Config config() {
  return {.game = "cardgame",
          .exitRoom = kExitRoom,
          .ambience = chapter::audio("level4", "env", "aud_mg_cardgame_env"),
          .music = common_audio::path(kMusic),
          .wonBoard = {kit::input(handGroup(kPlayer), false)},
          .roomAfterWin = kExitRoom};
}

kit::RoomDecl declaration() {
  return mgframe::declaration(config());
}

namespace {

// Ties the rules to the scene. Cards and counts live in the saved board; the members hold only
// what a running round needs, and initGame sets them afresh.
class MgCardgame : public mgframe::Game {
 public:
  explicit MgCardgame(Context& ctx) : Game(ctx, cardgame::config()) {}

 protected:
  void installGame(const rt::Binder& op) override {
    op("ChooseCard", [this](rt::Whole slot) { chooseCard(slot.value); });
    op("FocusCard", [this](rt::Whole slot, rt::Flag entering) { focusCard(slot.value, entering); });
  }
  void initGame() override {
    lastAction_ = kEmpty;
    namesPull_.clear();
    winning_ = false;
    turn_ = false;
  }
  rt::TablePtr startingBoard() override { return Board::newGame(); }
  // No arrangement of cards stands for a solved game, since solved() looks at winning_ and not at
  // the board; the starting board is given here too.
  rt::TablePtr solvedBoard() override { return startingBoard(); }
  // Only the win test's finding wins; the frame's own check at the opening leaves play alone.
  bool solved() override { return winning_; }
  void notSolved() override {}
  void drawScene() override;
  // Hides and rewinds the win animation that threeSpheres faded in, and clears winning_, or the
  // new round would count as won from the start.
  void resetForReplay() override {
    lastAction_ = kEmpty;
    winning_ = false;
    scene().set(kWinAnimation,
                rt::Table{{prop::opacity, 0}, {prop::frame, 0}, {prop::sequence, kWinSequence}});
  }
  void startMusic() override;
  // In the story the music goes on after the minigame is left; only a replay stops it.
  void leaveMusic() override {
    if (replay()) calls::cmn::stopAllMus(ctx_);
  }
  void onClose() override {
    if (!replay()) return;
    for (const auto& card : namesPull_) scene().detach(card);
  }
  void reset() override;
  void skip() override;
  void onWin() override { playSfx(ctx_, "aud_mg_cardgame_win"); }
  void afterWin(std::function<void()> winEnd) override {
    kit::chain(ctx_, {kit::play(kWinAnimation, kWinSequence)}, std::move(winEnd));
  }

 private:
  // Wraps the saved table afresh on each call, so a rule applied through one Board shows in the
  // next one read.
  Board cards() const { return Board(state()); }

  // ---- the table ----
  // The table card, made and recorded the first time it is needed.
  std::string card(int side, int kind, int n);
  void showCard(const std::string& card, int kind, pf::Vec2 place, double angle, double opacity);
  void decide();
  // Lifts a side's whole table while one of its cards moves or an effect plays on it. Each call
  // needs a toBack at the end of the same animation, or that table stays in front.
  void toFront(int side) { scene().attach(tableGroup(side), kFront); }
  void toBack(int side) { scene().attach(tableGroup(side), kBack); }
  void dust(int side, int kind, double delay);
  void fadeOut(const std::string& object, double seconds) {
    kit::start(ctx_, kit::fade(object, 1, 0, seconds));
  }

  // ---- the deal ----
  void giveCards(bool fill);
  void giveCardsAnim(Slot s, bool fill);

  // ---- the cards ----
  // A slot named by a layout's call, refused with a log line when it is not 1 or 2.
  bool handSlot(const char* op, int slot);
  void chooseCard(int slot);
  void focusCard(int slot, bool entering);
  void chooseCardOpp(int slot);
  // A laid card's way from its slot to its pile, then the rule test.
  void layOnPile(int side, int slot, const std::string& card, int kind);

  // ---- the rules played out ----
  void checkAction(int side);
  void goOn(int side, Action a);
  void opponentAction();
  void actionBurn(int winner, int loser, int kind);
  void actionTakeOpponent(int winner, int loser);
  void actionTakeDeck(int side, int kind);
  void threeSpheres(const std::vector<std::string>& faded);
  void winTestStep();

  // The kind of the card laid last, by either side. Both ways of laying set it, and checkAction
  // passes it to the rule test once the card has landed.
  int lastAction_ = kEmpty;
  // The registry of the table cards made so far: kept for the level's life and reused, never
  // deleted.
  std::set<std::string> namesPull_;
  // Set by the win test just before checkWin and read by solved(); a reset clears it.
  bool winning_ = false;
  // The player's turn: the only time a card of the hand may be laid.
  bool turn_ = false;
};

std::string MgCardgame::card(int side, int kind, int n) {
  const std::string name = tableCard(side, kind, n);
  // A sprite is made once for each side, kind and number and then reused. One that is listed but
  // no longer in the scene is made again, and one that is already in the scene is only listed.
  if (!namesPull_.contains(name) || !scene().exists(name)) {
    if (!scene().exists(name)) scene().create(name, pf::ObjKind::Sprite, tableGroup(side));
    namesPull_.insert(name);
  }
  return name;
}

void MgCardgame::showCard(const std::string& c, int kind, pf::Vec2 place, double angle,
                          double opacity) {
  // Sets every property, not just the changed ones, because a reused sprite still has the opacity,
  // scale or place that its last fade or flight left.
  scene().set(c, rt::Table{{prop::resource, picture(kind)},
                           {prop::x, place.x},
                           {prop::y, place.y},
                           {prop::angle, angle},
                           {prop::scaleX, 1},
                           {prop::scaleY, 1},
                           {prop::opacity, opacity},
                           {prop::input, false},
                           {prop::visible, true}});
}

void MgCardgame::drawScene() {
  auto& sc = scene();
  const Board b = cards();
  if (!b.intact())
    ctx_.pf.log.write(
        "[warning] mg_cardgame: a damaged saved board; what reads as a board is "
        "played on");
  for (int side : {kPlayer, kGuardian}) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      const std::string hand = handCard(side, slot);
      const int kind = b.hand(side, slot);
      // An empty slot's sprite is parked out of view without input, which is also where a dealt
      // card starts its way in.
      if (kind == kEmpty) {
        sc.set(hand, rt::Table{{prop::x, offScreen(side).x},
                               {prop::y, offScreen(side).y},
                               {prop::input, false}});
        continue;
      }
      const pf::Vec2 p = slotPlace(side, slot);
      sc.set(hand, rt::Table{{prop::x, p.x},
                             {prop::y, p.y},
                             {prop::angle, slotAngle(side, slot)},
                             {prop::opacity, 1},
                             {prop::scaleX, 1},
                             {prop::scaleY, 1},
                             {prop::input, true}});
      // Only the player's cards get the picture of their kind. The guardian's sprites keep the one
      // they have, turned over vertically, so the saved kinds are not shown.
      if (side == kPlayer)
        sc.setProp(hand, prop::resource, picture(kind));
      else
        sc.setProp(hand, prop::scaleY, -1);
    }
    for (int kind = kTree; kind <= kSphere; ++kind) {
      for (int n = 1; n <= b.count(side, kind); ++n) {
        const std::string c = card(side, kind, n);
        sc.attach(c, tableGroup(side));
        showCard(c, kind, pilePlace(side, kind, n), 0, 1);
      }
    }
  }
  // Drawing ends by asking who moves, so an opened game, a reset one and one left halfway all go
  // on from what the board says.
  decide();
}

void MgCardgame::decide() {
  turn_ = false;
  // A game won in the story stays as it was won, its hand without input.
  if (!replay() && won()) return lock(false);
  // The rules read the moment from the board itself. The deal and the fill use the same animation
  // and differ in what follows: a deal ends in the player's turn, a fill asks here again.
  switch (whoMoves(cards())) {
    case Entry::kGuardianMoves:
      lock(true);
      return opponentAction();
    case Entry::kDeal:
      lock(true);
      return giveCards(false);
    case Entry::kFill:
      lock(true);
      return giveCards(true);
    case Entry::kWinTest:
      return winTestStep();
  }
}

void MgCardgame::dust(int side, int kind, double delay) {
  // Runs beside the caller's own chain, which does not wait for it. The one dust object is lent to
  // the side's table for the play and goes back to the effects layer after it.
  auto keep = self<MgCardgame>();
  kit::chain(ctx_, {kit::wait(kTimer, delay)}, [keep, side, kind] {
    auto& sc = keep->scene();
    sc.attach(kDust, tableGroup(side));
    const pf::Vec2 p = pileBase(side, kind);
    sc.set(kDust, rt::Table{{prop::x, p.x}, {prop::y, p.y}, {prop::frame, 0}});
    kit::chain(keep->ctx_, {kit::play(kDust)}, [keep] { keep->scene().attach(kDust, kEffects); });
  });
}

void MgCardgame::giveCards(bool fill) {
  turn_ = false;
  // firstDeal names the slot to begin with, and giveCardsAnim goes on from slot to slot by itself.
  if (auto s = firstDeal(cards())) return giveCardsAnim(*s, fill);
  // Nothing to deal: the hands are full.
  decide();
}

void MgCardgame::giveCardsAnim(Slot s, bool fill) {
  Board b = cards();
  // The card is on the board before it is seen. The draw runs from tree to scroll, so a sphere is
  // never dealt; spheres come by trade or take.
  b.setHand(s.side, s.slot, static_cast<int>(ctx_.rt.random().range(kTree, kScroll)));
  playSfx(ctx_, "aud_mg_cardgame_card_" + num(static_cast<int>(ctx_.rt.random().range(1, 3))));
  const pf::Vec2 way = waypoint(s.side), away = offScreen(s.side);
  if (s.side == kGuardian)
    ctx_.pf.anim.animate(kDeckCard, pf::Channel::Angle, {{0, 0, {0}}, {0.4, 0, {3.14}}}, false, {});
  auto keep = self<MgCardgame>();
  // One card takes 1.3 s: the deck card reaches its stop at 0.3 s, rests until 0.6 s and is out of
  // view at 1.0 s, and then the hand sprite comes in from that same spot in 0.3 s. The deck card
  // is put back while nothing of the change can be seen.
  kit::chain(
      ctx_,
      {kit::track(kDeckCard, "position",
                  {{0, 3, xy(kDeck)}, {0.3, 3, xy(way)}, {0.6, 2, xy(way)}, {1.0, 2, xy(away)}}),
       kit::run([keep, s, away](Context&) {
         auto& sc = keep->scene();
         const std::string hand = handCard(s.side, s.slot);
         sc.attach(hand, kFlight);
         sc.setProp(hand, prop::opacity, 1);
         sc.set(kDeckCard, rt::Table{{prop::x, kDeck.x}, {prop::y, kDeck.y}, {prop::angle, 0}});
         if (s.side == kPlayer) {
           sc.set(hand, rt::Table{{prop::resource, picture(keep->cards().hand(s.side, s.slot))},
                                  {prop::input, true},
                                  {prop::x, away.x},
                                  {prop::y, away.y},
                                  {prop::angle, 0}});
         }
         // Started beside the chain, so the tilt and the way into the slot run over the same 0.3
         // s.
         kit::start(keep->ctx_, kit::track(hand, prop::angle,
                                           {{0, 2, {0}}, {0.3, 2, {slotAngle(s.side, s.slot)}}}));
       }),
       kit::track(handCard(s.side, s.slot), "position",
                  {{0, 2, xy(away)}, {0.3, 2, xy(slotPlace(s.side, s.slot))}})},
      [keep, s, fill] {
        keep->scene().attach(handCard(s.side, s.slot), handGroup(s.side));
        // The board is read again here, as it now holds the card just dealt. A deal looks on from
        // slot s, a fill looks at the board alone.
        const Board now = keep->cards();
        const auto next = fill ? nextFill(now) : nextDeal(now, s);
        if (next) return keep->giveCardsAnim(*next, fill);
        // A fill ends in a hand that play leaves: the table decides again who moves.
        if (fill) return keep->decide();
        keep->turn_ = true;
        keep->lock(false);
      });
}

bool MgCardgame::handSlot(const char* op, int slot) {
  if (slot >= 1 && slot <= kSlots) return true;
  ctx_.pf.log.write(std::string("[warning] mg_cardgame.") + op + ": there is no hand slot " +
                    num(slot) + "; nothing is done");
  return false;
}

void MgCardgame::chooseCard(int slot) {
  // The slot is tested first, so the board is never asked about a slot that does not exist; then a
  // click out of turn or on an empty slot is dropped in silence.
  if (!handSlot("ChooseCard", slot) || !turn_ || cards().hand(kPlayer, slot) == kEmpty) return;
  // Cleared before anything moves, so a second click during the flight finds no turn and cannot
  // lay another card.
  turn_ = false;
  lock(true);
  playSfx(ctx_, "aud_mg_cardgame_card_click");
  Board b = cards();
  // Moves the card from hand to pile on the board and tells its kind and its number in that pile,
  // which together name the table sprite.
  const Laid laid = layCard(b, kPlayer, slot);
  lastAction_ = laid.kind;
  const std::string c = card(kPlayer, laid.kind, laid.n);
  scene().attach(c, kFlight);
  // The table sprite takes over at the hand card's exact place and tilt, and the hand sprite is
  // parked in the same step, so the change does not show.
  showCard(c, laid.kind, slotPlace(kPlayer, slot), slotAngle(kPlayer, slot), 1);
  toFront(kPlayer);
  const pf::Vec2 away = offScreen(kPlayer);
  scene().set(handCard(kPlayer, slot),
              rt::Table{{prop::x, away.x}, {prop::y, away.y}, {prop::input, false}});
  layOnPile(kPlayer, slot, c, laid.kind);
}

void MgCardgame::layOnPile(int side, int slot, const std::string& c, int kind) {
  const pf::Vec2 from = slotPlace(side, slot);
  // The count already includes this card, because layCard ran before. The player's second amulet
  // therefore flies to (445 + 11, 397 + 10) = (456, 407).
  const pf::Vec2 to = pilePlace(side, kind, cards().count(side, kind));
  ctx_.pf.anim.animate(c, pf::Channel::Scale,
                       {{0, 0, {1}}, {0.3, 0, {1.1}}, {0.6, 0, {1.1}}, {kLayTime, 0, {1}}}, false,
                       {});
  ctx_.pf.anim.animate(c, pf::Channel::Angle, {{0, 0, {slotAngle(side, slot)}}, {0.3, 0, {0}}},
                       false, {});
  dust(side, kind, kDustAt);
  auto keep = self<MgCardgame>();
  // The card rises in its slot until 0.6 s and lands at 1.0 s, together with the end of the
  // scaling. The rules are tested only now, with the card back in its side's table.
  kit::chain(
      ctx_,
      {kit::track(c, "position", {{0, 0, xy(from)}, {0.6, 0, xy(from)}, {kLayTime, 0, xy(to)}})},
      [keep, side, c] {
        keep->scene().attach(c, tableGroup(side));
        keep->toBack(side);
        keep->checkAction(side);
      });
}

void MgCardgame::focusCard(int slot, bool entering) {
  if (!handSlot("FocusCard", slot)) return;
  const std::string hand = handCard(kPlayer, slot);
  setCursor(ctx_, entering ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const double from = scene().getProp(hand, prop::scaleX).num(1);
  const double to = entering ? kHoverScale : 1;
  // Three seconds for each unit of scale keeps the speed even: from 1 to 1.1 takes 0.3 s, and from
  // 1.05 half of that. With no way to go there is nothing to animate, though the cursor has
  // changed.
  const double seconds = 3 * std::abs(to - from);
  if (seconds <= 0) return;
  ctx_.pf.anim.animate(hand, pf::Channel::Scale, {{0, 2, {from}}, {seconds, 2, {to}}}, false, {});
}

void MgCardgame::chooseCardOpp(int slot) {
  playSfx(ctx_, "aud_mg_cardgame_card_click");
  Board b = cards();
  const Laid laid = layCard(b, kGuardian, slot);
  lastAction_ = laid.kind;
  const std::string c = card(kGuardian, laid.kind, laid.n);
  const std::string hand = handCard(kGuardian, slot);
  scene().attach(c, kFlight);
  // The open card starts unseen on top of the hidden one, and the two fade across in 0.3 s. That
  // shows what the guardian lays before it flies as the player's card does.
  showCard(c, laid.kind, slotPlace(kGuardian, slot), slotAngle(kGuardian, slot), 0);
  fadeOut(hand, kReveal);
  auto keep = self<MgCardgame>();
  kit::chain(ctx_, {kit::fade(c, 0, 1, kReveal)}, [keep, slot, c, hand, kind = laid.kind] {
    keep->toFront(kGuardian);
    const pf::Vec2 away = offScreen(kGuardian);
    keep->scene().set(hand, rt::Table{{prop::x, away.x}, {prop::y, away.y}, {prop::input, false}});
    keep->layOnPile(kGuardian, slot, c, kind);
  });
}

void MgCardgame::checkAction(int side) {
  // The side that laid the card is the one that gains, so it is passed on as the winner to
  // whichever action the test names.
  const Outcome o = ruleTest(cards(), side, lastAction_);
  switch (o.action) {
    case Action::kTake:
      return actionTakeOpponent(side, other(side));
    case Action::kBurn:
      return actionBurn(side, other(side), o.kind);
    case Action::kTrade:
      return actionTakeDeck(side, o.kind);
    case Action::kNone:
      return goOn(side, Action::kNone);
  }
}

void MgCardgame::goOn(int side, Action a) {
  // Asks the rules again after the action, because the board has changed since the card was laid.
  switch (stepAfter(cards(), side, a)) {
    case Step::kGuardianMoves:
      return opponentAction();
    case Step::kRefill:
      return giveCards(false);
    case Step::kWinTest:
      return winTestStep();
  }
}

void MgCardgame::opponentAction() {
  switch (guardianMove(cards())) {
    case Move::kThreeSpheres: {
      // The sprites are listed from the player's sphere count, to be faded before the win test
      // that ends the scene.
      std::vector<std::string> spheres;
      for (int n = 1; n <= cards().count(kPlayer, kSphere); ++n)
        spheres.push_back(tableCard(kPlayer, kSphere, n));
      return threeSpheres(spheres);
    }
    case Move::kWinTest:
      return winTestStep();
    case Move::kLay:
      break;
  }
  const int slot = guardianSlot(cards());
  // A guardian without a card is dealt one rather than laying from an empty slot.
  if (slot == 0) return giveCards(true);
  chooseCardOpp(slot);
}

void MgCardgame::actionBurn(int winner, int loser, int kind) {
  // Taken before burn() changes the board, since these numbers name the sprites that have to fade.
  const int burned = cards().count(loser, kind);
  Board b = cards();
  burn(b, winner, kind);
  const auto k = static_cast<std::size_t>(std::clamp(kind, int{kTree}, int{kScroll}));
  const BurnTimes t = kBurnTimes[k];
  // The fades follow the kind's own times so as to fit its effect; they run freely, and the chain
  // below waits for the effect instead.
  for (int n = 1; n <= burned; ++n)
    ctx_.pf.anim.animate(tableCard(loser, kind, n), pf::Channel::Opacity,
                         {{0, 0, {1}}, {t.start, 0, {1}}, {t.end, 0, {0}}}, false, {});
  playSfx(ctx_, "aud_mg_cardgame_magic_" + num(kBurnSound[k]));
  const std::string effect = burnEffect(kind);
  const pf::Vec2 p = pileBase(winner, kind);
  scene().attach(effect, tableGroup(winner));
  // The effect is laid on the winner's pile of that kind, not on the burning cards, and is flipped
  // vertically for the player's side.
  scene().set(effect, rt::Table{{prop::x, p.x},
                                {prop::y, p.y},
                                {prop::scaleY, winner == kPlayer ? -1 : 1},
                                {prop::frame, 0}});
  toFront(winner);
  auto keep = self<MgCardgame>();
  kit::chain(ctx_, {kit::play(effect)}, [keep, winner, effect] {
    keep->scene().attach(effect, kEffects);
    keep->toBack(winner);
    keep->goOn(winner, Action::kBurn);
  });
}

void MgCardgame::actionTakeOpponent(int winner, int loser) {
  playSfx(ctx_, "aud_mg_cardgame_diss");
  // The loser's sphere count and the winner's three counts are read before take() changes them, as
  // they number the top cards that leave the table.
  const int theirs = cards().count(loser, kSphere);
  std::array<int, kDealtKinds> before{};
  for (int k = kTree; k <= kScroll; ++k) before[at(k)] = cards().count(winner, k);
  Board b = cards();
  const int n = take(b, winner);
  toFront(winner);
  for (int k = kTree; k <= kScroll; ++k) {
    const std::string effect = changeEffect(k);
    const pf::Vec2 p = pileBase(winner, k);
    scene().attach(effect, tableGroup(winner));
    scene().set(effect, rt::Table{{prop::x, p.x}, {prop::y, p.y}, {prop::frame, 0}});
    kit::playFree(ctx_, effect);
    // One card of each dealt kind is given up, the top one: with two trees, one amulet and three
    // scrolls, tree 2, amulet 1 and scroll 3 fade.
    fadeOut(tableCard(winner, k, before[at(k)]), kGiveUp);
  }
  const pf::Vec2 from = pilePlace(loser, kSphere, theirs), away = offScreen(loser);
  // Each side has its own sprites, so the sphere changes hands by a swap: the loser's sprite is
  // parked and the winner's appears on the same spot, then flies to the new pile.
  scene().set(tableCard(loser, kSphere, theirs),
              rt::Table{{prop::x, away.x}, {prop::y, away.y}, {prop::input, false}});
  const std::string c = card(winner, kSphere, n);
  scene().attach(c, kFlight);
  showCard(c, kSphere, from, 0, 1);
  ctx_.pf.anim.animate(c, pf::Channel::Scale,
                       {{0, 0, {1}}, {0.3, 0, {1.1}}, {0.6, 0, {1.1}}, {1.0, 0, {1}}}, false, {});
  auto keep = self<MgCardgame>();
  kit::chain(
      ctx_,
      {kit::track(
          c, "position",
          {{0, 0, xy(from)}, {0.6, 0, xy(from)}, {1.0, 0, xy(pilePlace(winner, kSphere, n))}})},
      [keep, winner, c] {
        // The chain lasts as long as the sphere's flight. The effects are then returned to their
        // layer before play goes on.
        for (int k = kTree; k <= kScroll; ++k) keep->scene().attach(changeEffect(k), kEffects);
        keep->scene().attach(c, tableGroup(winner));
        keep->toBack(winner);
        keep->goOn(winner, Action::kTake);
      });
}

void MgCardgame::actionTakeDeck(int side, int kind) {
  playSfx(ctx_, "aud_mg_cardgame_diss");
  // The four traded cards are sprites 1 to 4 of the pile, so their names do not depend on the
  // count and the fade can start before trade() writes the board.
  for (int n = 1; n <= 4; ++n) fadeOut(tableCard(side, kind, n), kGiveUp);
  Board b = cards();
  const int n = trade(b, side, kind);
  const std::string effect = changeEffect(kind);
  const pf::Vec2 base = pileBase(side, kind), to = pilePlace(side, kSphere, n);
  scene().attach(effect, tableGroup(side));
  scene().set(effect, rt::Table{{prop::x, base.x}, {prop::y, base.y}, {prop::frame, 0}});
  kit::playFree(ctx_, effect);
  toFront(side);
  dust(side, kSphere, kTradeDustAt);
  const pf::Vec2 way = waypoint(side);
  auto keep = self<MgCardgame>();
  kit::chain(
      ctx_,
      {kit::track(kDeckCard, "position",
                  {{0, 3, xy(kDeck)}, {0.3, 3, xy(way)}, {0.6, 2, xy(way)}, {0.9, 2, xy(to)}}),
       kit::run([keep, side, n, to](Context& c) {
         // The sphere's sprite must exist before the next part of the chain fades it in. It starts
         // unseen under the deck card, which fades out over the same 0.3 s.
         const std::string sphere = keep->card(side, kSphere, n);
         keep->scene().attach(sphere, tableGroup(side));
         keep->showCard(sphere, kSphere, to, 0, 0);
         kit::start(c, kit::fade(kDeckCard, 1, 0, kReveal));
       }),
       kit::fade(tableCard(side, kSphere, n), 0, 1, kReveal)},
      [keep, side, effect] {
        keep->scene().attach(effect, kEffects);
        keep->toBack(side);
        // Besides its place, the deck card needs its opacity back, or the next deal would move an
        // unseen card.
        keep->scene().set(
            kDeckCard,
            rt::Table{
                {prop::x, kDeck.x}, {prop::y, kDeck.y}, {prop::angle, 0}, {prop::opacity, 1}});
        keep->goOn(side, Action::kTrade);
      });
}

// The shared ending for the guardian's three-sphere move and for a skip. It only plays the scene;
// the win test at its end reads the board to say who has won.
void MgCardgame::threeSpheres(const std::vector<std::string>& faded) {
  playSfx(ctx_, "aud_mg_cardgame_diss");
  for (const auto& c : faded) fadeOut(c, kGiveUp);
  kit::start(ctx_, kit::fade(kWinAnimation, 0, 1, kGiveUp));
  const std::string effect = burnEffect(kSphere);
  scene().attach(effect, kModule);
  scene().setProp(effect, prop::frame, 0);
  auto keep = self<MgCardgame>();
  kit::chain(ctx_, {kit::play(effect)}, [keep] { keep->winTestStep(); });
}

void MgCardgame::winTestStep() {
  switch (winTest(cards())) {
    case Result::kPlayerWins:
      // Has to be set before checkWin, which asks solved() and would find nothing won otherwise.
      winning_ = true;
      return checkWin();
    case Result::kGuardianWins: {
      lock(true);
      auto keep = self<MgCardgame>();
      // The guardian's table blinks twice in half a second, and the loss then runs through the
      // same reset as the button, into a new game.
      kit::chain(
          ctx_,
          {kit::track(tableGroup(kGuardian), prop::opacity,
                      {{0, 0, {1}}, {0.15, 0, {0}}, {0.3, 0, {1}}, {0.45, 0, {0}}, {0.5, 0, {1}}})},
          [keep] { keep->reset(); });
      return;
    }
    case Result::kPlaying:
      // Nobody has won, so the player is next; this is one of the two places that open the turn,
      // the other being the end of a deal.
      turn_ = true;
      lock(false);
      return;
  }
}

void MgCardgame::reset() {
  lock(true);
  turn_ = false;
  const Board b = cards();
  for (int side : {kPlayer, kGuardian}) {
    // The fades go by the old board, so they have to be started before startConditions replaces
    // it.
    for (int slot = 1; slot <= kSlots; ++slot)
      if (b.hand(side, slot) != kEmpty) fadeOut(handCard(side, slot), kResetFade);
    for (int kind = kTree; kind <= kSphere; ++kind)
      for (int n = 1; n <= b.count(side, kind); ++n) fadeOut(tableCard(side, kind, n), kResetFade);
  }
  winning_ = false;
  startConditions();
  auto keep = self<MgCardgame>();
  // Waits as long as the fades last. A redraw at once would set opacities that the running fades
  // then take away again.
  kit::chain(ctx_, {kit::wait(kTimer, kResetFade)}, [keep] { keep->drawScene(); });
}

void MgCardgame::skip() {
  lock(true);
  turn_ = false;
  if (auto e = entry()) e->set("skip", 1);
  std::vector<std::string> spheres;
  // The list is made before the count is raised, so it names only spheres that lie on the table.
  for (int n = 1; n <= cards().count(kPlayer, kSphere); ++n)
    spheres.push_back(tableCard(kPlayer, kSphere, n));
  Board b = cards();
  // Raises the player's spheres to the winning number, and the win test at the end of the scene
  // finds the result on the board as it would in play.
  b.setCount(kPlayer, kSphere, kWinSpheres);
  threeSpheres(spheres);
}

void MgCardgame::startMusic() {
  if (!replay()) {
    // In the story the fire circle room keeps the flag that this music is on. A second opening
    // therefore leaves it running, and the first one sets the flag; a replay starts the music
    // without touching it.
    if (calls::rm_firecircle::musicPlaying(ctx_)) return;
    calls::rm_firecircle::setMusicPlaying(ctx_, true);
  }
  Game::startMusic();
}

}  // namespace

}  // namespace level3::cardgame

void registerMgCardgame(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::cardgame::MgCardgame>(ctx, assetPath, name);
}

}  // namespace qv
