/*
 * Runs a three-flag board from first throw to the next puzzle. A click sets its item's flag, then
 * fade, throw and Rick's reaction follow one another before the board is judged. An unfinished
 * board moves the hint to an item still lying there; a full one marks the win, starts the jump
 * video and lays out Ridezov's puzzle. The video's end handler brings in his dialogue, raises the
 * win event and starts his first phrase.
 */
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"

#include <cmath>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"

namespace qv::level2::ridezovsstudy {

namespace {

constexpr const char* kItems = "obj_ridezovsstudy_items_zediza5";
constexpr const char* kThrow = "anm_ridezovsstudy_zediza5_minigame_throw";
constexpr const char* kRick = "anm_ridezovsstudy_zediza5_minigame_rick";
constexpr const char* kTimer = "tmr_ridezovsstudy_zedizaminigame_timer";
constexpr const char* kVideo = "assets/levels/level2/rm_ridezovsstudy/vid_jump";
constexpr double kFade = 0.2, kToHit = 0.9;
// Rick's reaction by the number of items thrown, this one included.
const char* const kReactions[kThrowItems] = {"func_rick_dodge_1", "func_rick_dodge_2",
                                             "func_rick_hit"};

}  // namespace

std::string throwItem(int n) {
  return "spr_ridezovsstudy_zediza5_item_" + std::to_string(n);
}

kit::RoomDecl throwWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  // Rick stays hidden at the end of his hit, where the jump's video leaves him.
  EventDecl e =
      win(kThrowWin, HintRecord{.type = "click", .usePlace = throwItem(1)},
          {del(kThrow), del(kItems), frameEnd(kRick, kReactions[kThrowItems - 1]), hide(kRick),
           attach(kRidezov2Dialog, kRoom), show(kRidezov2Dialog), show("anm_ridezovsstudy_ridezov"),
           show("anm_ridezovsstudy_dialog_ridezov2_head"), input("obj_ridezovsstudy_ridezov_bbt"),
           input("obj_ridezovsstudy_gates")});
  // Goes ahead of the part that win() has already built, and acts only once the win is done.
  e.parts.insert(
      e.parts.begin(),
      PartDecl{.kind = PartKind::Mb, .ops = {when(ifDone({kThrowWin}), miniature(kRoom, 3))}});
  d.events = {e};
  return d;
}

// The start board needs the parentheses: they make three zeros, where braces would make the two
// values 3 and 0.
ThrowingGame::ThrowingGame(Context& ctx, std::shared_ptr<Ridezov2Puzzle> next)
    : ZonePuzzle(ctx, {.event = kThrowWin,
                       .room = kRoom,
                       .winDecl = throwWinDecl,
                       .table = kThrowGame,
                       .active = kit::ifDone({"use_deactivatedglobe"}),
                       .start = std::vector<double>(kThrowItems, 0)}),
      next_(std::move(next)) {}

void ThrowingGame::installControls(const rt::Binder& op) {
  op("ClickItem", [this](rt::Whole n) { clickItem(n); });
}

// A board that is not three flags of 0 or 1 could mark an item thrown that is not: it starts
// again.
void ThrowingGame::repairBoard() {
  // A missing board counts as damaged, which also keeps the loop from reading through a null
  // pointer, but there is then nothing to restart.
  auto s = board();
  bool damaged = !s || s->length() != static_cast<std::size_t>(kThrowItems);
  for (int n = 1; !damaged && n <= kThrowItems; ++n)
    damaged = s->get(n) != rt::Value(0) && s->get(n) != rt::Value(1);
  if (damaged && s) {
    restartBoard("the saved board is damaged; it starts again");
  }
  // Runs for a sound board too, and after any restart, so the room's table holds the board now in
  // use.
  if (auto room = ctx_.rt.module(kRoom))
    if (auto t = room->get(kThrowGame).table()) t->set("state", board());
}

bool ThrowingGame::isThrown(int n) const {
  auto s = board();
  return s && s->get(n) == rt::Value(1);
}

int ThrowingGame::thrown() const {
  int c = 0;
  for (int n = 1; n <= kThrowItems; ++n) c += isThrown(n) ? 1 : 0;
  return c;
}

void ThrowingGame::drawScene() {
  for (int n = 1; n <= kThrowItems; ++n) {
    if (!isThrown(n)) continue;
    ctx_.pf.scene.remove(throwItem(n));
    ctx_.pf.scene.remove(throwItem(n) + "_sh");
  }
}

// Item and order are kept apart: n picks the sound and the throw, the count c picks Rick's
// reaction. Item 3 clicked first plays sound 6, func_throw_3 and func_rick_dodge_1.
void ThrowingGame::clickItem(int n) {
  auto s = board();
  if (n < 1 || n > kThrowItems || !s || isThrown(n) || calls::cmn::isEventDone(ctx_, kThrowWin))
    return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // Set before thrown() is called, so c runs from 1 to 3 and c - 1 stays inside kReactions. The
  // flag also makes a repeated click on this item return early.
  s->set(n, 1);
  const int c = thrown();
  ctx_.pf.scene.set(throwItem(n), rt::Table{{prop::input, false}});
  playSfx(ctx_, "aud_rm_ridezovsstudy_rick_" + std::to_string(n + 3));
  kit::start(ctx_, kit::fade(throwItem(n) + "_sh", 1, 0, kFade));
  auto self = this->self<ThrowingGame>();
  kit::chain(ctx_, {kit::fade(throwItem(n), 1, 0, kFade)}, [self, n, c] {
    Context& ctx = self->ctx_;
    // The wait is counted from the end of the fade, so the last sound comes about 1.1 seconds
    // after the click (0.2 + 0.9).
    if (c == kThrowItems)
      kit::chain(ctx, {kit::wait(kTimer, kToHit)},
                 [&ctx] { playSfx(ctx, "aud_rm_ridezovsstudy_rick_7"); });
    kit::playFree(ctx, kThrow, "func_throw_" + std::to_string(n));
    kit::chain(ctx, {kit::play(kRick, kReactions[c - 1])}, [self, c] {
      // The idle cycle resumes only while items remain; after the third throw it would replace the
      // pose the hit ends on.
      if (c != kThrowItems) kit::playFree(self->ctx_, kRick, "func_rick_cycle");
      self->checkWin();
    });
  });
}

// Ends the lock clickItem took, whether or not the game is won.
void ThrowingGame::checkWin() {
  bool won = true;
  for (int n = 1; n <= kThrowItems; ++n) {
    if (isThrown(n)) continue;
    won = false;
    // Each unthrown item overwrites the field, so the highest number stands: with item 2 thrown it
    // is set to 1, then to 3.
    kit::setHintField(ctx_, kThrowWin, "use_place", throwItem(n));
  }
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  if (!won || calls::cmn::isEventDone(ctx_, kThrowWin)) return;
  // Marked before the video, while the event's handler is called only in the video's end handler.
  calls::cmn::setEventDone(ctx_, kThrowWin);
  jumpVideo();
  next_->layOut();
}

// The room can call this without checkWin, so it releases the lock itself and does not rely on a
// judged board.
void ThrowingGame::jumpVideo() {
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::interface::interfaceSetInput(ctx_, true);
  calls::cmn::stopAllEnv(ctx_);
  // The pending trigger holds no ownership: if the game is gone when the video ends, nothing
  // happens. Once locked, the strong pointer is passed on through the chains below.
  std::weak_ptr<ThrowingGame> weak = self<ThrowingGame>();
  const auto after = [weak] {
    auto me = weak.lock();
    if (!me) return;
    Context& ctx = me->ctx_;
    auto& scene = ctx.pf.scene;
    // Keeps input shut while the dialogue fades in.
    calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
    calls::common_impl::setCurrentDialog(ctx, kRidezov2Dialog);
    calls::cmn::playAudio(ctx, chan::env, level2::env("aud_rm_ridezovsstudy_env"));
    calls::cmn::playAudio(ctx, chan::mus, common_audio::path("aud_tension_pluck_loop_mus"), true);
    // The deactivated globe's end part has deleted both in the story; where they still stand they
    // are put away.
    if (scene.exists(kDialog)) scene.detach(kDialog);
    if (scene.exists("anm_ridezovsstudy_rick"))
      scene.set("anm_ridezovsstudy_rick", rt::Table{{prop::opacity, 0}});
    scene.set("anm_ridezovsstudy_ridezov", rt::Table{{prop::opacity, 1}});
    scene.set(kRick, rt::Table{{prop::opacity, 0}});
    scene.attach(kRidezov2Dialog, kRoom);
    // Opacity stays at 0 for the first second, then rises to 1 by 1.5 seconds; the win is raised
    // only after that.
    kit::chain(
        ctx,
        {kit::track(kRidezov2Dialog, prop::opacity, {{0, 0, {0}}, {1, 0, {0}}, {1.5, 0, {1}}})},
        [me] {
          Context& c = me->ctx_;
          calls::cmn::callEventHandler(c, kThrowWin);
          playSfx(c, "aud_rm_ridezovsstudy_rick_8");
          // The first phrase waits for the hands' animation to finish.
          kit::chain(c, {kit::play("anm_ridezovsstudy_dialog_ridezov2_hands")},
                     [me] { me->next_->phrase(1); });
        });
  };
  calls::cmn::playFullscreenVideo(ctx_, kVideo,
                                  rt::trigger("rm_ridezovsstudy.jump_video_end", after),
                                  level2::mus("aud_vid_jump_mus"));
}

}  // namespace qv::level2::ridezovsstudy
