// The antique box's slot puzzle: seven pieces dragged onto their slots of a track of 36 that
// winds inwards. A piece lands on the first slot whose window holds the drop point, when the
// slot is free or already its own; any other drop sends it home with the wrong-use reaction.
// The saved board is the slot of each piece (0 on its start place).
#include <cmath>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/mod_inventory4/inventory4.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::level4::inventory4 {

// Home place of piece i is entry i - 1. A failed drop glides back here and reset puts the pieces
// here.
const pf::Vec2 kPieceStarts[kPieces] = {{479, 295}, {470, 421}, {464, 559}, {487, 204},
                                        {605, 199}, {734, 198}, {860, 196}};

// Hand-placed along the spiral: the top row to the right, down, the bottom row to the left, up,
// and so on inwards.
const pf::Vec2 kSlotPlaces[kSlots] = {
    {533, 248}, {588, 248}, {645, 247}, {702, 246}, {758, 246}, {816, 246}, {818, 294}, {823, 344},
    {827, 399}, {831, 455}, {835, 512}, {773, 514}, {711, 515}, {649, 516}, {584, 515}, {522, 515},
    {524, 458}, {525, 402}, {528, 348}, {532, 296}, {588, 296}, {646, 295}, {703, 294}, {761, 297},
    {764, 344}, {768, 400}, {771, 455}, {710, 457}, {647, 455}, {583, 456}, {584, 400}, {587, 349},
    {646, 344}, {704, 345}, {707, 399}, {645, 400},
};

// Scene name of piece i, counted from 1 like the saved board. The position tables count from 0,
// hence the i - 1 at their lookups.
std::string piece(int i) {
  return "obj_complex_antiquebox_minigame_item_" + std::to_string(i);
}

// The window is open: a point exactly kSlotReach from a centre is outside. Where windows overlap
// the lower slot number wins, even if a later centre is nearer. 0 means no slot, so callers test
// it before indexing kSlotPlaces with s - 1.
int slotAt(pf::Vec2 p) {
  for (int s = 1; s <= kSlots; ++s) {
    const pf::Vec2 c = kSlotPlaces[s - 1];
    if (p.x > c.x - kSlotReach && p.x < c.x + kSlotReach && p.y > c.y - kSlotReach &&
        p.y < c.y + kSlotReach)
      return s;
  }
  return 0;
}

namespace {

using level4::sfx;

// Pieces hang under this group except while dragged, and the won state deletes it as a whole.
constexpr const char* kGroup = "obj_complex_antiquebox_minigame";
constexpr const char* kCarrier = "obj_complex_antiquebox_minigame_item_drag";
constexpr const char* kTimer = "tmr_antiquebox_timer";
constexpr const char* kBottom = "anm_complex_antiquebox_box_bottom";
constexpr double kMove = 0.3;

std::string shadow(int i) {
  return "spr_complex_antiquebox_minigame_item_" + std::to_string(i) + "_sh";
}

// The glide starts from the given point, not from wherever the scene has the piece, so the caller
// passes the place where it was dropped.
kit::Step moveTo(int i, pf::Vec2 from, pf::Vec2 to) {
  return kit::track(piece(i), "position", {{0, 0, {from.x, from.y}}, {kMove, 0, {to.x, to.y}}});
}

// The shadow comes back as the piece settles.
void shadowBack(Context& ctx, int i) {
  // Opacity stays 0 until 0.2 s and rises to 1 at 0.3 s, the length of kMove, so the shadow shows
  // in the last third of the glide.
  kit::start(ctx,
             kit::track(shadow(i), prop::opacity, {{0, 0, {0}}, {0.2, 0, {0}}, {0.3, 0, {1}}}));
}

// Entry i belongs to piece i, so callers list the slots in piece order, one for each piece.
rt::TablePtr boardOf(std::initializer_list<int> slots) {
  auto t = rt::newTable();
  for (int s : slots) t->push(s);
  return t;
}

// The look of the box once the puzzle is won. Each op carries the won condition, so an unsolved
// box is left as it is.
kit::RoomDecl winDecl() {
  using namespace kit;
  RoomDecl d{.room = kBoxCard, .closeUp = true};
  EventDecl e{.name = kBoxWin, .family = Family::Plain};
  e.record = HintRecord{.type = "win", .zz = kBoxCard, .zzGate = "inv_antiquebox"};
  const Cond won = ifDone({kBoxWin});
  e.parts = {PartDecl{.kind = PartKind::Only,
                      .place = kInstant,
                      .ops = {when(won, del(kGroup)), when(won, set(kBottom, {{"frame", 400}})),
                              when(won, input("obj_complex_antiquebox_magefigurine")),
                              when(won, input("obj_complex_antiquebox_fishornament"))}}};
  d.events = {e};
  return d;
}

}  // namespace

AntiqueBox::AntiqueBox(Context& ctx) : ctx_(ctx), state_(ctx, kBoxWin) {}

void AntiqueBox::declare() {
  shown_ = false;
  win_ = std::make_shared<kit::Room>(ctx_, kit::sharedView<winDecl>());
  win_->declare();
}

// The binder takes shared_from_this(), so the object must already be owned by a shared_ptr here.
void AntiqueBox::install(rt::Table& module) {
  auto t = rt::newTable();
  module.set("complex_antiquebox", t);
  const rt::Binder op(*t, "inventory4.complex_antiquebox", shared_from_this());
  op("FocusItem", [this](rt::Whole i, rt::Numeric inout) { focus(i, inout.value == 1); });
  op("StartDragItem", [this](rt::Whole i) { startDrag(i); });
  op("OnDragItem", [this](rt::Whole i) { onDrag(i); });
  op("StopDragItem", [this](rt::Whole i) { stopDrag(i); });
  op("Reset", [this] { reset(); });
  op("Skip", [this] { skip(); });
}

// The current track's record of the win event, which carries the skip mark. It is null without a
// track, so callers check it.
rt::TablePtr AntiqueBox::entry() const {
  auto track = currentTrack(savedState(ctx_));
  return track ? track->get(kBoxWin).table() : nullptr;
}

// The puzzle is on from the moment the scroll and both symbol halves are in until the win is
// recorded.
bool AntiqueBox::running() const {
  return kit::done(ctx_, "use_oldscroll") && kit::done(ctx_, "use_ancientsymbolpart1") &&
         kit::done(ctx_, "use_ancientsymbolpart2") && !kit::done(ctx_, kBoxWin);
}

// The initialiser fills seven zeros, every piece at home, and clears the skip mark that win()
// reads.
void AntiqueBox::bind() {
  state_.load([this](rt::Table& t) {
    for (int i = 0; i < kPieces; ++i) t.push(0);
    if (auto e = entry()) e->set("skip", 0);
  });
}

// Returns true only when this call brought the puzzle up. checkWin finishes a board saved complete
// without its win, and on an incomplete one it releases the input.
bool AntiqueBox::opening() {
  bind();
  if (!running() || shown_) return false;
  showButtons();
  draw();
  checkWin();
  return true;
}

void AntiqueBox::started() {
  bind();
  showButtons();
}

// Undoes showButtons and clears shown_, without which the next opening would return early and not
// draw the board.
void AntiqueBox::closing() {
  calls::cmn::miniGameHide(ctx_, kBox);
  ctx_.pf.mobile.request("drag_mode", {1});
  shown_ = false;
}

void AntiqueBox::showButtons() {
  shown_ = true;
  calls::cmn::miniGameShow(ctx_, kBox);
  ctx_.pf.mobile.request("drag_mode", {0});
}

// A damaged board reads as the piece at home.
int AntiqueBox::slotOf(int i) const {
  // The entry must be a whole number from 1 to kSlots: 13 is kept, while 3.5, 37 or a text gives
  // 0. The result is therefore fit for indexing once it is non-zero.
  auto s = state_.table();
  const rt::Value v = s ? s->get(i) : rt::Value();
  const double n = v.num(0);
  return v.isNumber() && n >= 1 && n <= kSlots && n == std::floor(n) ? static_cast<int>(n) : 0;
}

// The offset turns the floored pointer position into the place of the piece. The solver subtracts
// the same offset when it aims a drag.
pf::Vec2 AntiqueBox::pointer() const {
  const pf::Vec2 at = ctx_.pf.pointer.position();
  return {std::floor(at.x) + kPointerOffset.x, std::floor(at.y) + kPointerOffset.y};
}

// Moves just the pieces that have a slot; those on 0 stay where the scene has them.
void AntiqueBox::draw() {
  for (int i = 1; i <= kPieces; ++i)
    if (const int s = slotOf(i))
      ctx_.pf.scene.set(piece(i),
                        rt::Table{{"x", kSlotPlaces[s - 1].x}, {"y", kSlotPlaces[s - 1].y}});
}

void AntiqueBox::focus(int i, bool enter) {
  if (i < 1 || i > kPieces) return;
  setCursor(ctx_, enter ? "CURSOR_GET" : "CURSOR_DEFAULT");
  kit::hoverFade(ctx_, "spr_complex_antiquebox_minigame_item_" + std::to_string(i) + "_focus",
                 enter);
}

void AntiqueBox::startDrag(int i) {
  if (i < 1 || i > kPieces) return;
  setCursor(ctx_, "CURSOR_DEFAULT");
  level4::playSfx(ctx_, "aud_mmg_inv_antiquebox_take");
  ctx_.pf.scene.attach(piece(i), kCarrier);
  kit::start(ctx_, kit::fade(shadow(i), 1, 0, 0.1));
}

void AntiqueBox::onDrag(int i) {
  if (i < 1 || i > kPieces) return;
  const pf::Vec2 at = pointer();
  ctx_.pf.scene.set(piece(i), rt::Table{{"x", at.x}, {"y", at.y}});
}

// Input is locked from the drop to the end of the glide. A good drop is unlocked through checkWin,
// a failed one by its own chain.
void AntiqueBox::stopDrag(int i) {
  if (i < 1 || i > kPieces) return;
  auto board = state_.table();
  if (!board) return;
  ctx_.pf.scene.attach(piece(i), kGroup);
  // Read once, so the slot test and the start of the glide use the same point.
  const pf::Vec2 at = pointer();
  const int slot = slotAt(at);
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_mmg_inv_antiquebox_drop");
  bool free = slot > 0;
  // The piece's own entry is passed over, so it may be dropped back on its slot. If piece 4 holds
  // 13 and piece 2 is dropped there, free turns false at j = 4 and the loop ends.
  for (int j = 1; j <= kPieces && free; ++j) free = j == i || slotOf(j) != slot;
  shadowBack(ctx_, i);
  if (free) {
    // Stored before the glide, because checkWin reads the board when the glide ends.
    board->set(i, slot);
    kit::chain(ctx_, {moveTo(i, at, kSlotPlaces[slot - 1])}, [this, keep = self()] { checkWin(); });
    return;
  }
  calls::cmn::wrongApply(ctx_, false);
  // A failed drop also gives up the slot the piece came from.
  board->set(i, 0);
  kit::chain(ctx_, {moveTo(i, at, kPieceStarts[i - 1])},
             [this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
}

void AntiqueBox::reset() {
  calls::cmn::lockInput(ctx_, true);
  // Gathered before the board is cleared; afterwards slotOf gives 0 for all and nothing would be
  // left to fade.
  std::vector<int> placed;
  for (int i = 1; i <= kPieces; ++i)
    if (slotOf(i) > 0) placed.push_back(i);
  if (placed.empty()) return calls::cmn::lockInput(ctx_, false);
  state_.store(boardOf({0, 0, 0, 0, 0, 0, 0}));
  for (int i : placed) kit::start(ctx_, kit::fade(piece(i), 1, 0, kMove));
  // The pieces jump home while faded out, then fade in: two waits of 0.3 s, with the input locked
  // throughout. The list is captured by value because it is a local.
  kit::chain(ctx_, {kit::wait(kTimer, kMove)}, [this, placed, keep = self()] {
    for (int i : placed) {
      const pf::Vec2 home = kPieceStarts[i - 1];
      ctx_.pf.scene.set(piece(i), rt::Table{{"x", home.x}, {"y", home.y}});
      kit::start(ctx_, kit::fade(piece(i), 0, 1, kMove));
    }
    kit::chain(ctx_, {kit::wait(kTimer, kMove)},
               [this, keep] { calls::cmn::lockInput(ctx_, false); });
  });
}

// Pieces already on their winning slot are left out of the fade. The rest vanish, are redrawn at
// their new places and return before the win check.
void AntiqueBox::skip() {
  calls::cmn::lockInput(ctx_, true);
  std::vector<int> moved;
  for (int i = 1; i <= kPieces; ++i)
    if (slotOf(i) != kWinningSlots[i - 1]) moved.push_back(i);
  if (auto e = entry()) e->set("skip", 1);
  // These numbers must match kWinningSlots, or checkWin would merely unlock the input instead of
  // winning.
  state_.store(boardOf({1, 3, 6, 13, 19, 35, 36}));
  for (int i : moved) kit::start(ctx_, kit::fade(piece(i), 1, 0, kMove));
  kit::chain(ctx_, {kit::wait(kTimer, kMove)}, [this, moved, keep = self()] {
    draw();
    for (int i : moved) kit::start(ctx_, kit::fade(piece(i), 0, 1, kMove));
    kit::chain(ctx_, {kit::wait(kTimer, kMove)}, [this, keep] { checkWin(); });
  });
}

// The first piece off its winning slot ends the check and unlocks the input. On a win the lock
// stays through the bottom's animation until win() lifts it.
void AntiqueBox::checkWin() {
  for (int i = 1; i <= kPieces; ++i)
    if (slotOf(i) != kWinningSlots[i - 1]) return calls::cmn::lockInput(ctx_, false);
  calls::cmn::lockInput(ctx_, true);
  level4::playSfx(ctx_, "aud_mmg_inv_antiquebox_win");
  calls::common_impl::pauseAchiev(ctx_, true);
  calls::cmn::miniGameHide(ctx_, kBox);
  ctx_.pf.mobile.request("drag_mode", {1});
  shown_ = false;
  kit::chain(ctx_, {kit::play(kBottom)}, [this, keep = self()] { win(); });
}

// The achievement counts if the skip mark is 0 and the win is not yet in the no-skip list; adding
// it there prevents a second count. The pause set in checkWin ends after that check.
void AntiqueBox::win() {
  calls::cmn::setEventDone(ctx_, kBoxWin);
  calls::cmn::callEventHandler(ctx_, kBoxWin, kBoxCard);
  auto e = entry();
  auto noSkip = noSkipGames(savedState(ctx_));
  if (noSkip && e && e->get("skip").num(0) == 0 && !noSkip->has(kBoxWin)) {
    noSkip->set(kBoxWin, 1);
    calls::common_impl::checkAchiev(ctx_, "mg");
  }
  calls::common_impl::pauseAchiev(ctx_, false);
  calls::cmn::lockInput(ctx_, false);
}

}  // namespace qv::level4::inventory4
