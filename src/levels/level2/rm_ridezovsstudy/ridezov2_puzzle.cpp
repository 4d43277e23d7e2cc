/*
 * Runs the sentence puzzle as a small conversation. A line from phrase or lastLine, or Rick's
 * answer, leaves a follow-up in next_, and continuePressed takes that follow-up and moves on to
 * the stage, the next line or the hand-over. Within a stage a drag goes through clickItem,
 * stopDrag, glowStep and checkWin, and solved starts Rick's answer once both frames are right. The
 * board list holds both frames and the stage, so drawing, hints and checks read it afresh. Input
 * is locked before most animations and unlocked by whatever ends them, so each path through a drop
 * has to reach an unlock.
 */
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"

#include <algorithm>
#include <cmath>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "platform/strings.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/room_util.h"

namespace qv::level2::ridezovsstudy {

namespace {

using kit::start;

constexpr const char* kStage = "obj_ridezovsstudy_dialog_ridezov2_stage";
constexpr const char* kHeadGroup = "obj_ridezovsstudy_dialog_ridezov2_head";
constexpr const char* kHead = "anm_ridezovsstudy_dialog_ridezov2_head";
constexpr const char* kDrag = "obj_ridezovsstudy_dialog_ridezov2_drag";
// The wait behind a lip-sync has a name so that handOver can stop it before the line has run out.
constexpr const char* kTimer = "tmr_ridezovsstudy_dialog_ridezov2_timer";
constexpr const char* kBody = "anm_ridezovsstudy_dialog_ridezov2_body";
constexpr const char* kBody2 = "anm_ridezovsstudy_dialog_ridezov2_body_2";
constexpr const char* kPictures = "assets/levels/level2/rm_ridezovsstudy/dlg_ridezov2/";
constexpr double kMove = 0.3, kStageFade = 0.3, kGlowFade = 0.2, kHover = 0.3, kVoiceFade = 0.5;
// The narrowest and widest piece, the space of a frame, and the row's room before it starts
// at its left edge.
constexpr double kMinWidth = 140, kMaxWidth = 290, kFrameSpace = 140, kRow = 670, kRowLeft = 25;

// Indexed by picture number minus one: pictures 1 to 3 start on the left and 4 to 6 on the right,
// the same split that decides which frame takes them.
const pf::Vec2 kStartPos[kRidezov2Pictures] = {{239, 101}, {146, 250}, {239, 398},
                                               {763, 102}, {863, 251}, {769, 395}};
// The names are appended to kPictures. Rows are stages and columns are picture numbers, so the
// same six scene objects show different images from stage to stage.
const char* const kStagePictures[kRidezov2Stages][kRidezov2Pictures] = {
    {"arthur", "darina", "rick", "mirror", "sphere", "necklace"},
    {"arthur", "zediza", "rick", "sphere", "mirror", "tablett"},
    {"clock", "card", "book", "tablett", "sphere", "necklace"},
};
// Picture numbers, not names: in stage 2 the pair {2, 5} means "zediza" in frame 1 and "mirror" in
// frame 2. Reordering a row of kStagePictures calls for the matching change here.
const int kRight[kRidezov2Stages][2] = {{1, 5}, {2, 5}, {2, 4}};

// Ridezov's lines before each stage and the last one: voice, lip-sync and line time.
struct Line {
  const char* voice;
  // How long the still head stays hidden behind the lip-sync video, in seconds.
  double seconds;
};
// The first three entries open stages 1 to 3 at index s - 1; the fourth, at index kRidezov2Stages,
// is the last line. The order is therefore part of the logic.
const Line kRidezovLines[] = {
    {"aud_2lvl_ridezov_4_voc", 8.5},
    {"aud_2lvl_ridezov_5_voc", 5},
    {"aud_2lvl_ridezov_6_voc", 3},
    {"aud_2lvl_ridezov_7_voc", 6.2},
};
const char* const kRickVoices[] = {"aud_2lvl_rick_1_voc", "aud_2lvl_rick_2_voc",
                                   "aud_2lvl_rick_3_voc"};

std::string lipsyncVideo(int n) {
  return "vid_ridezovsstudy_dialog_ridezov2_lipsync" + std::to_string(n);
}
// Returns the string's key, not its text: layOut looks the text up only to measure it and hands
// the key itself to the scene.
std::string piece(int s, int k) {
  return "str_ridezov2_phrase_" + std::to_string(s) + "_" + std::to_string(k);
}
std::string pieceText(int k) {
  return "txt_ridezovsstudy_dialog_ridezov2_stage_text_" + std::to_string(k);
}
std::string glow(int f) {
  return ridezov2Frame(f) + "_win";
}
// Phrases alternate between the speakers: 2s - 1 is Ridezov's line before stage s and 2s is Rick's
// answer to it, so stage 2 uses 3 and 4. Number 7 is Ridezov's last line.
std::string line(int k) {
  return "dlg_ridezov2_phrase_" + std::to_string(k);
}
void setInput(Context& ctx, const std::string& object, bool on) {
  ctx.pf.scene.set(object, rt::Table{{prop::input, on}});
}
void setOpacity(Context& ctx, const std::string& object, double value) {
  ctx.pf.scene.set(object, rt::Table{{prop::opacity, value}});
}

}  // namespace

std::string ridezov2Picture(int n) {
  return "spr_ridezovsstudy_dialog_ridezov2_stage_item_" + std::to_string(n);
}
std::string ridezov2PictureGroup(int n) {
  return "obj_ridezovsstudy_dialog_ridezov2_stage_item_" + std::to_string(n);
}
std::string ridezov2Frame(int f) {
  return "spr_ridezovsstudy_dialog_ridezov2_frame_" + std::to_string(f);
}
// No range check here or in ridezov2Right: callers must pass a picture from 1 to 6, a stage from 1
// to 3 and a frame of 1 or 2.
pf::Vec2 ridezov2StartPos(int n) {
  return kStartPos[n - 1];
}
int ridezov2Right(int stage, int frame) {
  return kRight[stage - 1][frame - 1];
}

// Each piece gets 6.3 units of width per percent of the characters, clamped, plus 5 of margin,
// with 140 left for each frame. Lengths {10, 20, 10} give widths 157, 290 (cut from 315) and 157,
// so slots of 162, 295 and 162. Their sum of 619 leaves 51 of the row, and x0 becomes 25 + 25.5 =
// 50.5. The text centres are then 131.5, 500 and 868.5, and the frame centres 282.5 and 717.5.
SentenceLayout layOutSentence(const std::array<std::size_t, 3>& lengths) {
  const double total = static_cast<double>(lengths[0] + lengths[1] + lengths[2]);
  SentenceLayout out;
  std::array<double, 3> slot{};
  for (std::size_t k = 0; k < 3; ++k) {
    const double n = static_cast<double>(lengths[k]);
    // Three empty pieces share nothing: each takes the narrowest width.
    const double w = total > 0 ? std::floor(6.3 * n * (100 / total)) : 0;
    out.width[k] = std::clamp(w, kMinWidth, kMaxWidth);
    slot[k] = out.width[k] + 5;
  }
  const double sum = slot[0] + slot[1] + slot[2];
  // The narrowest width can push the sum past the row: lengths {0, 1, 1} give 140, 290 and 290, or
  // 735 with margins. Such a sentence starts at the left edge instead of being centred.
  out.x0 = sum < kRow ? kRowLeft + (kRow - sum) / 2 : kRowLeft;
  double before = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    out.text[k] = out.x0 + before + kFrameSpace * static_cast<double>(k) + slot[k] / 2;
    before += slot[k];
    // `before` already includes the piece to the left of the frame, and 70 is half of kFrameSpace,
    // which puts the frame in the middle of its gap.
    if (k < 2) out.frame[k] = out.x0 + before + kFrameSpace * static_cast<double>(k) + 70;
  }
  return out;
}

// The hint starts at picture 1 on frame 1, the first right move of stage 1; hint() rewrites it as
// play goes on. The steps remove the talking body and show kBody2 in its place, so they must not
// run before the hand-over's animations on kBody have ended.
kit::RoomDecl ridezov2WinDecl() {
  using namespace kit;
  return RoomDecl{
      .room = kRoom,
      .events = {
          win(kRidezov2Win,
              HintRecord{.type = "use", .invObj = ridezov2Picture(1), .usePlace = ridezov2Frame(1)},
              {del(kRidezov2Continue), del(kStage),
               attach(kHead, "obj_ridezovsstudy_dialog_ridezov2_head_2"),
               attach("spr_ridezovsstudy_tabletphoto", "obj_ridezovsstudy_tabletphoto_2"),
               attach("spr_ridezovsstudy_mosaicpart2", "obj_ridezovsstudy_mosaicpart2_2"),
               del(kBody), showWithInput(kBody2)})}};
}

// The starting board has both frames empty, since 0 is no picture, and stands at stage 1.
Ridezov2Puzzle::Ridezov2Puzzle(Context& ctx)
    : ZonePuzzle(ctx, {.event = kRidezov2Win,
                       .room = kRoom,
                       .winDecl = ridezov2WinDecl,
                       .active = kit::ifDone({kThrowWin}),
                       .start = {0, 0, 1}}) {}

void Ridezov2Puzzle::installControls(const rt::Binder& op) {
  op("DialogStartConditions", [this] { startConditions(); });
  op("DrawDialogScene", [this] { drawScene(); });
  op("DialogCheckWin", [this] { checkWin(); });
  op("SetDialogTextPos", [this] { layOut(); });
  op("dialog_ridezov2_phrase", [this](rt::Whole s) { phrase(s); });
  op("FocusDialogItem", [this](rt::Whole n, double inout) { focusItem(n, inout != 0); });
  op("ClickDialogItem", [this](rt::Whole n) { clickItem(n); });
  op("DialogStopDrag", [this](rt::Whole n) { stopDrag(n); });
  op("dialog_ridezov2_continue", [this] { continuePressed(); });
  op.table().set("dlg_lipsync", "");
}

// Clearing next_ makes a press of the continue area do nothing until a line is spoken again.
void Ridezov2Puzzle::init() {
  framePos_ = {0, 0};
  next_ = Next::Nothing;
}

// The room gets the same list the puzzle reads, so this has to run again whenever storeBoard puts
// a new list in place.
void Ridezov2Puzzle::publishBoard() {
  if (auto room = ctx_.rt.module(kRoom)) room->set("state", board());
}

// The board's numbers name pictures and stages: a board that names none the puzzle has starts
// again.
void Ridezov2Puzzle::repairBoard() {
  auto s = board();
  if (!s) return publishBoard();
  // Fractions are refused as well, because stage() and inFrame() would cut 2.5 down to 2 and hide
  // the damage.
  const auto whole = [](const rt::Value& v, int lo, int hi) {
    return v.isNumber() && v.num() == std::floor(v.num()) && v.num() >= lo && v.num() <= hi;
  };
  const rt::Value f1 = s->get(1), f2 = s->get(2), st = s->get(3);
  // Frame 1 may hold only pictures 1 to 3 and frame 2 only 4 to 6, as stopDrag allows. Stage 4 is
  // valid too: solved stores it after the third stage.
  const bool good = s->length() == 3 && (f1 == rt::Value(0) || whole(f1, 1, 3)) &&
                    (f2 == rt::Value(0) || whole(f2, 4, 6)) && whole(st, 1, kRidezov2Stages + 1);
  if (good) return publishBoard();
  ctx_.pf.log.write("[warning] puzzle 'win_ridezov2': the saved board is damaged; it starts again");
  startConditions();
}

void Ridezov2Puzzle::startConditions() {
  auto fresh = rt::newTable();
  startBoard(*fresh);
  storeBoard(fresh);
  publishBoard();
}

// Gives 4 once the last stage is solved, one past the end of the stage tables, so callers clamp
// the result or return before they index with it.
int Ridezov2Puzzle::stage() const {
  auto s = board();
  return s ? static_cast<int>(s->get(3).num(1)) : 1;
}

// Zero means the frame is empty, and is also the answer when there is no board.
int Ridezov2Puzzle::inFrame(int f) const {
  auto s = board();
  return s ? static_cast<int>(s->get(f).num(0)) : 0;
}

// With an empty name it only clears the current lip-sync and leaves the scene alone. Otherwise it
// hangs the video in the head's group, hides the still head and starts the wait that brings it
// back.
void Ridezov2Puzzle::lipsync(const std::string& video, double seconds) {
  auto& scene = ctx_.pf.scene;
  lipsync_ = video;
  if (auto room = ctx_.rt.module(kRoom)) room->set("dlg_lipsync", video);
  if (video.empty()) return;
  scene.attach(video, kHeadGroup);
  ctx_.pf.video.play(video, rt::Value());
  setOpacity(ctx_, kHead, 0);
  // The head comes back when the line ends; whatever lip-sync plays by then goes.
  kit::chain(ctx_, {kit::wait(kTimer, seconds)},
             [weak = std::weak_ptr<Ridezov2Puzzle>(self<Ridezov2Puzzle>())] {
               auto me = weak.lock();
               if (!me) return;
               if (!me->lipsync_.empty()) me->ctx_.pf.scene.remove(me->lipsync_);
               setOpacity(me->ctx_, kHead, 1);
             });
}

// Must run before anything reads framePos, since the frames move with the length of the sentence.
// The stage is clamped, so a board at 4 lays out the third sentence.
void Ridezov2Puzzle::layOut() {
  const int s = std::clamp(stage(), 1, kRidezov2Stages);
  std::array<std::size_t, 3> lengths{};
  for (int k = 1; k <= 3; ++k)
    lengths[static_cast<std::size_t>(k - 1)] = pf::utf8Length(ctx_.pf.strings.get(piece(s, k)));
  const SentenceLayout l = layOutSentence(lengths);
  for (int k = 1; k <= 3; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    ctx_.pf.scene.set(
        pieceText(k),
        rt::Table{{prop::x, l.text[i]}, {"wrap_width", l.width[i]}, {prop::text, piece(s, k)}});
  }
  for (int f = 1; f <= 2; ++f) {
    const auto i = static_cast<std::size_t>(f - 1);
    framePos_[i] = l.frame[i];
    ctx_.pf.scene.set(ridezov2Frame(f), rt::Table{{prop::x, l.frame[i]}});
  }
}

// Input is unlocked for the continue area while the interface stays off. phrase(2), for example,
// shows phrase 3, plays the second entry of kRidezovLines and runs lip-sync 2 for 5 seconds.
void Ridezov2Puzzle::phrase(int s) {
  if (s < 1 || s > kRidezov2Stages) return;
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::interface::interfaceSetInput(ctx_, false);
  const Line& l = kRidezovLines[s - 1];
  calls::cmn::showDlgBbt(ctx_, line(2 * s - 1));
  calls::cmn::playAudio(ctx_, chan::voc, level2::voc(l.voice));
  lipsync(lipsyncVideo(s), l.seconds);
  setInput(ctx_, kRidezov2Continue, true);
  next_ = Next::OpenStage;
}

void Ridezov2Puzzle::continuePressed() {
  // The pending step is taken out before it runs. A second press then finds Nothing, and a step
  // that sets its own follow-up, as lastLine does with HandOver, does not have it wiped
  // afterwards.
  switch (std::exchange(next_, Next::Nothing)) {
    case Next::OpenStage:
      return openStage();
    case Next::NextStage:
      return nextStage(answered_);
    case Next::LastLine:
      return lastLine();
    case Next::HandOver:
      return handOver();
    case Next::Nothing:
      return;
  }
}

// Pressing continue may cut Ridezov's line short, so the video, the voice and the hidden head are
// put right here without waiting for the timer.
void Ridezov2Puzzle::openStage() {
  if (!lipsync_.empty()) ctx_.pf.scene.remove(lipsync_);
  talk::stopVoice(ctx_, kVoiceFade);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  setInput(ctx_, kRidezov2Continue, false);
  setInput(ctx_, kStage, true);
  setOpacity(ctx_, kHead, 1);
  const int s = std::clamp(stage(), 1, kRidezov2Stages);
  // The lock covers the fade: the stage already has its input on, but pictures can be picked up
  // only when it is fully visible.
  kit::chain(ctx_, {kit::fade(kStage, 0, 1, kStageFade)}, [self = self<Ridezov2Puzzle>(), s] {
    self->hint(ridezov2Right(s, 1), 1);
    calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
    calls::interface::interfaceSetInput(self->ctx_, true);
  });
}

// Both fields change together, as the picture and the frame make up one hint.
void Ridezov2Puzzle::hint(int n, int f) {
  kit::setHintField(ctx_, kRidezov2Win, "inv_obj", ridezov2Picture(n));
  kit::setHintField(ctx_, kRidezov2Win, "use_place", ridezov2Frame(f));
}

void Ridezov2Puzzle::focusItem(int n, bool in) {
  if (n < 1 || n > kRidezov2Pictures) return;
  const std::string light = ridezov2Picture(n) + "_focus";
  setCursor(ctx_, in ? "CURSOR_GET" : "CURSOR_DEFAULT");
  const double a = ctx_.pf.scene.getProp(light, prop::opacity).num(0);
  const double to = in ? 1 : 0;
  // The time shrinks with the distance left, which keeps the glow's speed constant when the
  // pointer leaves midway: from opacity 0.25, fading in takes 0.225 s and fading out 0.075 s.
  const double d = in ? (1 - a) * kHover : a * kHover;
  start(ctx_, kit::track(light, prop::opacity, {{0, 2, {a}}, {d, 2, {to}}}));
}

// The board is not changed at pick-up: a picture lifted from a frame still counts as lying there
// until stopDrag decides where it goes.
void Ridezov2Puzzle::clickItem(int n) {
  if (n < 1 || n > kRidezov2Pictures || !board()) return;
  focusItem(n, false);
  playSfx(ctx_, "aud_mmg_rm_ridezovsstudy_click");
  ctx_.pf.pointer.startDrag(ridezov2PictureGroup(n));
  ctx_.pf.scene.attach(ridezov2PictureGroup(n), kDrag);
}

// Ends a drop that leaves the board as it was: a loose picture let go away from its frame, or one
// dropped on a frame that is already right.
void Ridezov2Puzzle::release() {
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::cmn::wrongApply(ctx_, true);
  playSfx(ctx_, "aud_mmg_rm_ridezovsstudy_unclick");
}

void Ridezov2Puzzle::stopDrag(int n) {
  auto s = board();
  const std::string group = ridezov2PictureGroup(n);
  // Only the picture now being dragged counts, so a stray stop for another one changes nothing.
  // The lock is taken after this check, because these returns do not unlock.
  if (n < 1 || n > kRidezov2Pictures || !s || ctx_.pf.pointer.dragged() != group) return;
  const int st = std::clamp(stage(), 1, kRidezov2Stages);
  const pf::Vec2 p = ctx_.pf.pointer.position();
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  ctx_.pf.pointer.stopDrag();
  ctx_.pf.scene.attach(group, kStage);
  const std::string picture = ridezov2Picture(n);
  int f = 0;
  // A picture is tested only against the frame of its own side: picture 5 let go over frame 1
  // counts as a miss.
  if (n <= 3 && ctx_.pf.pointer.overlap(picture, ridezov2Frame(1)))
    f = 1;
  else if (n >= 4 && ctx_.pf.pointer.overlap(picture, ridezov2Frame(2)))
    f = 2;
  auto self = this->self<Ridezov2Puzzle>();
  // A missed drop of a picture that lay in a frame empties that frame and slides the picture home;
  // the input comes back when the slide ends.
  if (f == 0) {
    for (int g = 1; g <= 2; ++g) {
      if (inFrame(g) != n) continue;
      s->set(g, 0);
      playSfx(ctx_, "aud_mmg_rm_ridezovsstudy_unclick");
      kit::chain(ctx_, {kit::slide(group, p, ridezov2StartPos(n), kMove)}, [self] {
        calls::cmn::lockInput(self->ctx_, false, calls::cmn::LockReach::Plain);
      });
      return;
    }
    return release();
  }
  const int held = inFrame(f);
  if (held == ridezov2Right(st, f)) return release();
  // The board changes before the slide, so the later steps read the new picture from it. In stage
  // 2, dropping picture 2 on a frame that holds 3 stores 2 and sends 3 back to (239, 398).
  s->set(f, n);
  playSfx(ctx_, "aud_mmg_rm_ridezovsstudy_insert");
  const pf::Vec2 into{framePos(f), kFrameY};
  // The old picture's slide runs alongside and nothing waits for it. A wrong picture put back into
  // its own frame is not treated as displaced.
  if (held != 0 && held != n)
    start(ctx_, kit::slide(ridezov2PictureGroup(held), into, ridezov2StartPos(held), kMove));
  kit::chain(ctx_, {kit::slide(group, p, into, kMove)}, [self, f] { self->glowStep(f); });
}

// Runs when the picture has reached its frame, with the input still locked. A wrong picture goes
// straight to checkWin, a right one after its glow has faded in; checkWin then unlocks or carries
// on to solved.
void Ridezov2Puzzle::glowStep(int f) {
  const int st = std::clamp(stage(), 1, kRidezov2Stages);
  const int m = inFrame(f);
  if (m != ridezov2Right(st, f)) return checkWin();
  ctx_.pf.scene.attach(glow(f), ridezov2PictureGroup(m));
  kit::chain(ctx_, {kit::fade(glow(f), 0, 1, kGlowFade)},
             [self = self<Ridezov2Puzzle>()] { self->checkWin(); });
}

void Ridezov2Puzzle::checkWin() {
  const int s = stage();
  if (!board() || s < 1 || s > kRidezov2Stages)
    return calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  const bool right1 = inFrame(1) == ridezov2Right(s, 1);
  const bool right2 = inFrame(2) == ridezov2Right(s, 2);
  // The hint names the first frame that is still wrong, so with frame 1 right and frame 2 empty it
  // moves on to frame 2.
  if (!right1)
    hint(ridezov2Right(s, 1), 1);
  else if (!right2)
    hint(ridezov2Right(s, 2), 2);
  // A right picture loses its input and cannot be dragged out again; rickAnswers gives it back for
  // the next stage.
  for (int f = 1; f <= 2; ++f)
    if (inFrame(f) == ridezov2Right(s, f)) setInput(ctx_, ridezov2PictureGroup(inFrame(f)), false);
  if (right1 && right2) return solved(s);
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
}

void Ridezov2Puzzle::solved(int s) {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  setInput(ctx_, kRidezov2Continue, true);
  setInput(ctx_, kStage, false);
  auto b = board();
  // The board moves on before the fade, so a save made during the fade or the answer already holds
  // the next stage with empty frames.
  b->set(1, 0);
  b->set(2, 0);
  b->set(3, s + 1);
  // The win is marked done here, while its handler waits for the end of handOver, after the
  // remaining lines and animations.
  if (s == kRidezov2Stages) calls::cmn::setEventDone(ctx_, kRidezov2Win);
  kit::chain(ctx_, {kit::fade(kStage, 1, 0, kStageFade)},
             [self = self<Ridezov2Puzzle>(), s] { self->rickAnswers(s); });
}

void Ridezov2Puzzle::setPictures(int s) {
  for (int n = 1; n <= kRidezov2Pictures; ++n)
    ctx_.pf.scene.set(
        ridezov2Picture(n),
        rt::Table{{prop::resource, std::string(kPictures) + kStagePictures[s - 1][n - 1]}});
}

// Called once the stage has faded out, so that the pictures, glows and sentence change unseen. The
// board already names the next stage, which is why layOut needs no argument while the pictures are
// set for s + 1.
void Ridezov2Puzzle::rickAnswers(int s) {
  calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
  calls::interface::interfaceSetInput(ctx_, false);
  calls::cmn::showDlgBbt(ctx_, line(2 * s));
  calls::cmn::playAudio(ctx_, chan::voc, level2::voc(kRickVoices[s - 1]));
  lipsync("", 0);
  if (s < kRidezov2Stages) {
    layOut();
    for (int f = 1; f <= 2; ++f) setOpacity(ctx_, glow(f), 0);
    setPictures(s + 1);
    for (int n = 1; n <= kRidezov2Pictures; ++n) {
      const pf::Vec2 at = ridezov2StartPos(n);
      ctx_.pf.scene.set(ridezov2PictureGroup(n),
                        rt::Table{{prop::input, true}, {prop::x, at.x}, {prop::y, at.y}});
    }
  }
  setOpacity(ctx_, kHead, 1);
  // Remembered separately because the board's stage has already moved past the one just answered.
  answered_ = s;
  next_ = s < kRidezov2Stages ? Next::NextStage : Next::LastLine;
}

// Reached only with s of 1 or 2. The body plays its transition and then the loop of the coming
// stage, the same loop drawScene picks for it, and phrase lifts the lock.
void Ridezov2Puzzle::nextStage(int s) {
  calls::widgets::blackbartextHide(ctx_);
  talk::stopVoice(ctx_, kVoiceFade);
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  playSfx(ctx_, "aud_mmg_rm_ridezovsstudy_" + std::to_string(s));
  setInput(ctx_, kRidezov2Continue, false);
  kit::chain(ctx_, {kit::play(kBody, s == 1 ? "func_1_2" : "func_2_3")},
             [self = self<Ridezov2Puzzle>(), s] {
               kit::playFree(self->ctx_, kBody, s == 1 ? "func_cikl2" : "func_cikl3");
               self->phrase(s + 1);
             });
}

void Ridezov2Puzzle::lastLine() {
  talk::stopVoice(ctx_, kVoiceFade);
  const Line& l = kRidezovLines[kRidezov2Stages];
  calls::cmn::showDlgBbt(ctx_, line(7));
  calls::cmn::playAudio(ctx_, chan::voc, level2::voc(l.voice));
  lipsync(lipsyncVideo(4), l.seconds);
  setInput(ctx_, kRidezov2Continue, true);
  next_ = Next::HandOver;
}

void Ridezov2Puzzle::handOver() {
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  // The name is cleared and the timer stopped so that the wait's end cannot act during the
  // hand-over. The video therefore has to be removed by its own name, and the head shown again
  // here.
  lipsync_.clear();
  if (auto room = ctx_.rt.module(kRoom)) room->set("dlg_lipsync", "");
  ctx_.pf.scene.remove(lipsyncVideo(4));
  calls::widgets::blackbartextHide(ctx_);
  talk::stopVoice(ctx_, kVoiceFade);
  ctx_.pf.timers.stop(kTimer);
  playSfx(ctx_, "aud_rm_ridezovsstudy_unchain");
  setInput(ctx_, kRidezov2Continue, false);
  setOpacity(ctx_, kHead, 1);
  kit::chain(ctx_,
             {kit::play(kBody, "func_rope"), kit::run([](Context& c) {
                calls::cmn::stopAllMus(c);
                calls::common_impl::playBackgroundMusic(c);
              }),
              kit::play(kBody, "func_mosaicpart_tabletphoto")},
             [c = &ctx_] {
               calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
               calls::interface::interfaceSetInput(*c, true);
               // The handler comes after the animations because the win's steps delete kBody, on
               // which they play. The frame of kBody2 is set after the handler, since those steps
               // are what show it.
               calls::cmn::callEventHandler(*c, kRidezov2Win);
               calls::cmn::showBbt(*c, "ridezovsstudy_after_dialog_2");
               c->pf.scene.set(kBody2, rt::Table{{prop::frame, 0}});
             });
}

// Entering the room midway opens the board directly, without repeating Ridezov's line. Stage 4
// draws nothing, and stage 1 keeps the pictures the scene already has.
void Ridezov2Puzzle::drawScene() {
  const int s = stage();
  if (s < 1 || s > kRidezov2Stages) return;
  if (s > 1) setPictures(s);
  layOut();
  ctx_.pf.scene.set(kStage, rt::Table{{prop::opacity, 1}, {prop::input, true}});
  setInput(ctx_, kRidezov2Continue, false);
  next_ = Next::Nothing;
  static const char* const kLoops[] = {"func_cikl", "func_cikl2", "func_cikl3"};
  kit::playFree(ctx_, kBody, kLoops[s - 1]);
  // Puts the saved pictures back in their frames, using the positions layOut has just worked out;
  // a right one gets its full glow at once, with no fade.
  for (int f = 1; f <= 2; ++f) {
    const int m = inFrame(f);
    if (m == 0) continue;
    if (m == ridezov2Right(s, f)) {
      ctx_.pf.scene.attach(glow(f), ridezov2PictureGroup(m));
      setOpacity(ctx_, glow(f), 1);
    }
    ctx_.pf.scene.set(ridezov2PictureGroup(m),
                      rt::Table{{prop::x, framePos(f)}, {prop::y, kFrameY}});
  }
}

}  // namespace qv::level2::ridezovsstudy
