// The box's levers. The saved board is the list of the levers pulled so far, in order; a pull
// counts at the press, before its lever has gone down.
#include "levels/level2/mod_inventory2/boxwithsecret.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/level2/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::level2::inventory2 {

namespace {

constexpr const char* kCard = "inv_complex_boxwithsecret";
constexpr const char* kFigurines = "anm_complex_boxwithsecret_elementalfigurine";
constexpr const char* kDoors = "anm_complex_boxwithsecret_doors";
constexpr const char* kPanel = "obj_complex_boxwithsecret_minigame";
constexpr const char* kSmallCard = "obj_complex_boxwithsecret_predictioncard_small";
constexpr const char* kTimer = "tmr_complex_boxwithsecret_timer";
// Equals the number of entries in kOpeningOrder. checkWin indexes that array by list size only
// while the size is below this.
constexpr int kOrderLength = 4;

std::string leverPart(int n, const char* what) {
  return std::string("spr_complex_boxwithsecret_lever_") + std::to_string(n) + what;
}
std::string leverAnimation(int n) {
  return "anm_complex_boxwithsecret_lever_" + std::to_string(n);
}
// Lever n's sequences are numbered from the other end of the row.
std::string closing(int n) {
  // With six levers, lever 6 uses func_lever_close_1 and lever 1 uses func_lever_close_6.
  return "func_lever_close_" + std::to_string(kLevers + 1 - n);
}
std::string opening(int n) {
  return "func_lever_open_" + std::to_string(kLevers + 1 - n);
}

// Board entries count from 1. An entry that is not a number reads as 0, which no lever has, so it
// can match neither the opening order nor a pressed lever.
std::vector<int> pulled(const rt::Table& board) {
  std::vector<int> out;
  for (std::size_t i = 1; i <= board.length(); ++i)
    out.push_back(static_cast<int>(board.get(rt::Value(static_cast<double>(i))).num(0)));
  return out;
}

// Declares what the card shows once kBoxWin is done: the state that win() reaches by animation is
// set here directly. Each operation hangs on that one condition, so an unfinished puzzle is left
// untouched.
kit::RoomDecl winDecl() {
  using namespace kit;
  RoomDecl d{.room = kCard, .closeUp = true};
  EventDecl e{.name = kBoxWin, .family = Family::Plain};
  // The hint starts at lever 6, the first of the order. checkWin moves use_place along as levers
  // go down, and wrongOrder sets it back.
  e.record = HintRecord{.type = "click",
                        .usePlace = lever(kOpeningOrder[0]),
                        .zz = kCard,
                        .zzGate = "inv_boxwithsecret"};
  const Cond won = ifDone({kBoxWin});
  e.parts = {PartDecl{
      .kind = PartKind::End,
      .place = kCard,
      .ops = {
          when(won, del(kFigurines)), when(won, input(kPanel, false)),
          when(won,
               set(kDoors, {{prop::input, true}, {"sequence", "func_doors_open"}, {"frame", 400}})),
          when(won, input(kSmallCard, false))}}};
  d.events = {e};
  return d;
}

// A pull runs from press() through two chained animations to checkWin(), which unlocks the input
// for the next pull or hands over to win() or wrongOrder(). The object must be owned by a
// shared_ptr, because install() and the animated steps call shared_from_this().
class BoxWithSecret : public CardPuzzle, public std::enable_shared_from_this<BoxWithSecret> {
 public:
  explicit BoxWithSecret(Context& ctx) : ctx_(ctx), state_(ctx, kBoxWin) {}

  void declare() override {
    win_ = std::make_shared<kit::Room>(ctx_, kit::sharedView<winDecl>());
    win_->declare();
  }

  void install(rt::Table& module) override {
    auto t = rt::newTable();
    module.set("complex_boxwithsecret", t);
    const rt::Binder op(*t, "inventory2.complex_boxwithsecret", shared_from_this());
    // Any inout value other than 1 counts as the pointer leaving. Lever numbers arrive unchecked,
    // so focus() and press() test the range themselves.
    op("FocusLever", [this](rt::Whole num, rt::Numeric inout) { focus(num, inout.value == 1); });
    op("ClickLever", [this](rt::Whole num) { press(num); });
  }

  void startConditions(rt::Table& state) override {
    while (state.length() > 0) state.removeAt(state.length());
    // Without a current track there is no entry to reset, but the list above has still been
    // emptied.
    if (auto e = entry()) e->set("skip", 0);
  }

  void drawScene(rt::Table& state) override {
    // Has to come first: the numbers read below are built into object names, so a stray 0 or 9
    // would name a lever that does not exist.
    mend(state);
    for (int n : pulled(state)) {
      ctx_.pf.scene.set(lever(n), rt::Table{{prop::input, false}});
      ctx_.pf.scene.set(leverAnimation(n), rt::Table{{"sequence", closing(n)}, {"frame", 400}});
    }
  }

  // Judges the list after a lever has landed. Below four levers it only moves the hint and unlocks
  // the input; with four, win() or wrongOrder() takes over the lock.
  void checkWin(rt::Table& state) override {
    const std::vector<int> list = pulled(state);
    // Tests whether the list is a prefix of the order. {6, 4} runs out without a difference and is
    // in order; {6, 1} differs at its second entry.
    const auto differs =
        std::mismatch(list.begin(), list.end(), std::begin(kOpeningOrder), std::end(kOpeningOrder));
    const bool inOrder = differs.first == list.end();
    if (list.size() >= kOrderLength) return inOrder ? win() : wrongOrder(list);
    // In order, the next lever is the one at the list's size: {6, 4} gives index 2, lever 1. Out
    // of order, the hint takes the first lever of the order still up: {6, 1} gives 4. Fewer than
    // four pulls cannot cover all four order levers, so the search finds one.
    int next = kOpeningOrder[list.size()];
    if (!inOrder)
      for (int n : kOpeningOrder)
        if (std::find(list.begin(), list.end(), n) == list.end()) {
          next = n;
          break;
        }
    kit::setHintField(ctx_, kBoxWin, "use_place", lever(next));
    calls::cmn::lockInput(ctx_, false);
  }

 private:
  rt::TablePtr entry() {
    auto track = currentTrack(savedState(ctx_));
    return track ? track->get(kBoxWin).table() : nullptr;
  }
  rt::TablePtr board() {
    state_.load([this](rt::Table& t) { startConditions(t); });
    return state_.table();
  }

  // A damaged profile keeps the levers it can still read in the order pulled, each once and at
  // most four: a lever is never drawn down that the panel could not have pulled.
  void mend(rt::Table& state) {
    // For example, {6, 6, 2.5, 4} becomes {6, 4}: the repeat and the fraction are dropped and the
    // rest keep their order.
    std::vector<int> kept;
    bool damaged = state.length() > kOrderLength;
    for (std::size_t i = 1; i <= state.length(); ++i) {
      const rt::Value v = state.get(rt::Value(static_cast<double>(i)));
      const double n = v.num(0);
      // The range is tested before the casts to int, since converting a double that int cannot
      // hold is undefined. NaN fails the comparisons and is dropped too.
      if (v.isNumber() && n >= 1 && n <= kLevers && n == std::floor(n) &&
          std::find(kept.begin(), kept.end(), static_cast<int>(n)) == kept.end() &&
          kept.size() < kOrderLength)
        kept.push_back(static_cast<int>(n));
      else
        damaged = true;
    }
    if (!damaged) return;
    ctx_.pf.log.write("[warning] puzzle 'win_boxwithsecret': saved levers it cannot pull dropped");
    while (state.length() > 0) state.removeAt(state.length());
    // Refills the same table, so drawScene goes on to read the mended list from the reference it
    // already holds.
    for (int n : kept) state.push(n);
  }

  void focus(int num, bool enter) {
    if (num < 1 || num > kLevers) return;
    setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    kit::hoverFade(ctx_, leverPart(num, "_focus"), enter);
  }

  void press(int num) {
    auto state = board();
    if (num < 1 || num > kLevers || !state) {
      ctx_.pf.log.write("[warning] inventory2.complex_boxwithsecret: no lever " +
                        std::to_string(num));
      return;
    }
    const std::vector<int> list = pulled(*state);
    // A lever already down, or a fifth, would leave the list one the order can never match.
    if (list.size() >= kOrderLength || std::find(list.begin(), list.end(), num) != list.end())
      return;
    // Stays locked through both animations, so no second pull can slip in before checkWin has
    // judged this one.
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_mmg_inv_boxwithsecret_clk");
    state->push(num);
    auto self = shared_from_this();
    kit::chain(ctx_, {kit::fade(lever(num), 1, 0, 0.15)}, [self, num] {
      // The fade has left the lever's object at opacity 0. It is restored here because
      // wrongOrder() turns only the input back on.
      self->ctx_.pf.scene.set(lever(num), rt::Table{{prop::opacity, 1}, {prop::input, false}});
      kit::chain(self->ctx_, {kit::play(leverAnimation(num), closing(num))}, [self] {
        if (auto s = self->board()) self->checkWin(*s);
      });
    });
  }

  void win() {
    calls::cmn::lockInput(ctx_, true);
    // Marked done before the doors move, so the win does not depend on the animation finishing.
    // The event handler runs only after the doors have opened, and the input is unlocked last.
    calls::cmn::setEventDone(ctx_, kBoxWin);
    playSfx(ctx_, "aud_mmg_inv_boxwithsecret_win");
    ctx_.pf.scene.set(kFigurines, rt::Table{{prop::opacity, 0}});
    auto self = shared_from_this();
    kit::chain(ctx_, {kit::play(kDoors, "func_doors_open")}, [self] {
      calls::cmn::callEventHandler(self->ctx_, kBoxWin, kCard);
      calls::cmn::lockInput(self->ctx_, false);
    });
  }

  // The input stays locked from the fourth press until the fresh list is bound.
  void wrongOrder(const std::vector<int>& list) {
    calls::cmn::lockInput(ctx_, true);
    // The marks blink twice and end invisible at 0.8, the moment the wait below runs out and the
    // levers start to rise.
    for (int n : list)
      kit::start(
          ctx_,
          kit::track(leverPart(n, "_false"), prop::opacity,
                     {{0, 2, {0}}, {0.2, 2, {1}}, {0.4, 2, {0}}, {0.6, 2, {1}}, {0.8, 2, {0}}}));
    playSfx(ctx_, "aud_mmg_inv_boxwithsecret_wrong");
    auto self = shared_from_this();
    // The list is captured by copy: the parameter refers to a local of checkWin, which is gone
    // when the timer fires.
    kit::chain(ctx_, {kit::wait(kTimer, 0.8)}, [self, list] {
      for (int n : list) {
        self->ctx_.pf.scene.set(lever(n), rt::Table{{prop::input, true}});
        kit::playFree(self->ctx_, leverAnimation(n), opening(n));
      }
      kit::chain(self->ctx_, {kit::wait(kTimer, 0.5)}, [self] {
        // A new table replaces the old list, and startConditions also resets the skip value. The
        // hint returns to lever 6 before the input is unlocked.
        auto fresh = rt::newTable();
        self->startConditions(*fresh);
        self->state_.store(fresh);
        kit::setHintField(self->ctx_, kBoxWin, "use_place", lever(kOpeningOrder[0]));
        calls::cmn::lockInput(self->ctx_, false);
      });
    });
  }

  Context& ctx_;
  kit::PuzzleState state_;
  std::shared_ptr<kit::Room> win_;
};

}  // namespace

std::string lever(int n) {
  return "obj_complex_boxwithsecret_lever_" + std::to_string(n);
}

std::shared_ptr<CardPuzzle> makeBoxWithSecret(Context& ctx) {
  return std::make_shared<BoxWithSecret>(ctx);
}

}  // namespace qv::level2::inventory2
