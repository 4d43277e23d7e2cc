// The ancient tablet's puzzle: fifteen word tiles, of which the five right ones are picked out.
// A pressed tile is shown large in the zoom layer and then put back; the win test after each
// put-back points the hint at the first missing word or, with all five found, plays the win.
#include <cmath>

#include "levels/level1/chapter_assets.h"
#include "levels/level1/mod_inventory1/inventory1.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"

namespace qv::level1::inventory1 {

namespace {

using kit::start;

// Sound name stem, finished by a digit: 1 for a press, 2 for the put-back, 3 for a right word, 4
// for the win.
const std::string kSfx = level1::sfx("aud_mmg_inv_tablet_");
// Names both the win event and the saved table of found words.
constexpr const char* kEvent = "win_ancienttablet";
constexpr const char* kTiles_ = "obj_complex_ancienttablet_buttons";
constexpr const char* kLayer = "obj_complex_ancienttablet_layer1";
constexpr const char* kShade = "spr_complex_ancienttablet_layer1_back";
constexpr const char* kPanel = "spr_complex_ancienttablet_panel";
constexpr const char* kPaper = "spr_complex_ancienttablet_hint";
constexpr const char* kRitual = "txt_complex_ancienttablet_ritualinstructions";
constexpr const char* kTimer = "tmr_complex_ancienttablet_timer";

std::string tile(int num) {
  return "spr_complex_ancienttablet_button_" + std::to_string(num);
}
std::string wordLine(int i) {
  return "spr_complex_ancienttablet_word_" + std::to_string(i) + "_line";
}
// The word a tile stands for: 1 to 5, or 0 for a wrong one.
int rightWord(int num) {
  for (int i = 0; i < 5; ++i)
    if (kRightTiles[i] == num) return i + 1;
  return 0;
}

kit::Step keys(std::string object, std::string channel, std::vector<pf::Key> k) {
  return kit::track(std::move(object), std::move(channel), std::move(k));
}

}  // namespace

// Row num - 1 belongs to tile num: resting x and y, resting scale, number of its word string. Tile
// 12 rests at (-201, 16) at scale 0.6 and shows word 4. press() starts its tracks from these
// values and putBack() ends on them, so a row that differs from the scene makes the tile jump.
const Tile kTiles[15] = {
    {-327, -238, 0.65, 1}, {-197, -235, 0.58, 6}, {-71, -237, 0.6, 2},  {76, -241, 0.65, 5},
    {222, -240, 0.7, 7},   {-335, -94, 0.62, 8},  {-203, -101, 0.7, 9}, {-57, -116, 0.64, 10},
    {80, -112, 0.65, 11},  {220, -114, 0.61, 12}, {-334, 18, 0.61, 13}, {-201, 16, 0.6, 4},
    {-67, 5, 0.56, 3},     {70, 2, 0.6, 14},      {214, -2, 0.63, 15},
};

Tablet::Tablet(Context& ctx) : ctx_(ctx), state_(ctx, kEvent) {}

kit::RoomDecl tabletWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kTabletCard, .closeUp = true};
  EventDecl e{.name = kEvent, .family = Family::Plain};
  // Tile 1 is just the starting value of the hint; checkWin() moves use_place to the first missing
  // word.
  e.record = HintRecord{
      .type = "click", .usePlace = tile(1), .zz = kTabletCard, .zzGate = "inv_ancienttablet"};
  // With this condition on every op, the parts change nothing until the win event is done. The
  // paper's place (7, -77) and scale 1 are also the last keys of the win animation in checkWin(),
  // so change both together.
  const Cond won = ifDone({kEvent});
  e.parts = {
      PartDecl{
          .kind = PartKind::End,
          .place = kTabletCard,
          .ops = {when(won, del(kLayer)), when(won, del("obj_complex_ancienttablet_hint_text1")),
                  when(won, input(kTiles_, false)),
                  when(won,
                       set(kPaper,
                           {{prop::scaleX, 1}, {prop::scaleY, 1}, {prop::x, 7}, {prop::y, -77}})),
                  when(won, show(kRitual))}},
      PartDecl{.kind = PartKind::Inv,
               .place = kInstant,
               .ops = {when(won, hide("inv_ancienttablet_star_light"))}}};
  d.events = {e};
  return d;
}

void Tablet::declare() {
  win_ = std::make_shared<kit::Room>(ctx_, tabletWinDecl());
  win_->declare();
}

// Words count from 1 here. Without a state table the answer is false.
bool Tablet::found(int i) const {
  auto s = state_.table();
  return s && s->get(i).num(0) == 1;
}

void Tablet::opening() {
  // Five zeros give the table the indexes 1 to 5 that found() reads and press() writes.
  state_.load([](rt::Table& t) {
    for (int i = 0; i < 5; ++i) t.push(0);
  });
  draw();
  // Words are saved at the press but the event is set at the end of the win animation. A tablet
  // left in between reopens with five words and no event, and this test then plays the win.
  if (calls::cmn::isEventDone(ctx_, "use_hints") && !calls::cmn::isEventDone(ctx_, kEvent) &&
      !shown_) {
    shown_ = true;
    checkWin();
  }
}

void Tablet::closing() {
  if (calls::cmn::isEventDone(ctx_, "use_hints") && !calls::cmn::isEventDone(ctx_, kEvent))
    shown_ = false;
}

// Repeats the end state of a right press for the words already saved: tile without input, its win
// picture and the word's line visible.
void Tablet::draw() {
  auto& scene = ctx_.pf.scene;
  for (int i = 1; i <= 5; ++i) {
    if (!found(i)) continue;
    const std::string t = tile(kRightTiles[i - 1]);
    scene.set(t, rt::Table{{prop::input, false}});
    scene.set(t + "_win", rt::Table{{prop::opacity, 1}});
    scene.set(wordLine(i), rt::Table{{prop::opacity, 1}});
  }
}

void Tablet::focus(int num, bool enter) {
  hoverFade(ctx_, tile(num) + "_focus", enter);
}

// The input lock taken here is held through zoom, display, putBack() and checkWin(), which
// releases it when a word is still missing or after the win animation.
void Tablet::press(int num) {
  if (num < 1 || num > 15) return;
  const Tile& at = kTiles[num - 1];
  const std::string t = tile(num);
  auto& scene = ctx_.pf.scene;
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "1");
  scene.set("txt_complex_ancienttablet_itemname",
            rt::Table{{"text", "str_complex_ancienttablet_word_" + std::to_string(at.word)}});
  scene.attach(t, kLayer);
  start(ctx_, fade(kShade, 0, 0.5, 0.3));
  start(ctx_, fade(kPanel, 0, 1, 0.3));
  const int word = rightWord(num);
  // A right word counts at the press, before its display ends.
  if (word > 0) {
    // Saved before the animation, so leaving during the display keeps the word.
    if (auto s = state_.table()) s->set(word, 1);
    start(ctx_, fade(wordLine(word), 0, 1, 0.3));
  }
  start(ctx_, keys(t, prop::scale, {{0, 0, {at.scale}}, {0.3, 0, {1}}}));
  // The callbacks hold this pointer so the tablet outlives the animation; the object must
  // therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  kit::chain(
      ctx_, {keys(t, "position", {{0, 0, {at.x, at.y}}, {0.3, 0, {0, -100}}})},
      [self, num, t, word] {
        Context& ctx = self->ctx_;
        if (word > 0) {
          ctx.pf.scene.set(t, rt::Table{{prop::input, false}});
          kit::chain(ctx, {kit::wait(kTimer, 0.95)},
                     [&ctx] { calls::cmn::playAudio(ctx, chan::snd, std::string(kSfx) + "3"); });
          // Opacity stays 0 for the first second and rises until 1.3, when putBack() starts. The
          // sound above comes at 0.95, just before the rise. A wrong tile has no win picture and
          // goes back after 1 second.
          kit::chain(ctx,
                     {keys(t + "_win", prop::opacity, {{0, 0, {0}}, {1, 0, {0}}, {1.3, 0, {1}}})},
                     [self, num] { self->putBack(num); });
        } else {
          kit::chain(ctx, {kit::wait(kTimer, 1)}, [self, num] { self->putBack(num); });
        }
      });
}

// Runs press() backwards. It is also bound as HideButton, so it checks the number and takes the
// lock itself.
void Tablet::putBack(int num) {
  if (num < 1 || num > 15) return;
  const Tile& at = kTiles[num - 1];
  const std::string t = tile(num);
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "2");
  start(ctx_, fade(kShade, 0.5, 0, 0.3));
  start(ctx_, fade(kPanel, 1, 0, 0.3));
  start(ctx_, keys(t, prop::scale, {{0, 0, {1}}, {0.3, 0, {at.scale}}}));
  auto self = shared_from_this();
  kit::chain(ctx_, {keys(t, "position", {{0, 0, {0, -100}}, {0.3, 0, {at.x, at.y}}})}, [self, t] {
    // The tile leaves the zoom layer after it has landed, and then the win test runs.
    self->ctx_.pf.scene.attach(t, kTiles_);
    self->checkWin();
  });
}

// Stops at the first gap: with words 1, 2 and 4 found, the hint goes to the tile of word 3 and
// input is released.
void Tablet::checkWin() {
  for (int i = 1; i <= 5; ++i) {
    if (found(i)) continue;
    setHintField(ctx_, kEvent, "use_place", tile(kRightTiles[i - 1]));
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  // Needed for the call from opening(), which comes without the lock.
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "4");
  start(ctx_, fade("obj_complex_ancienttablet_hint_text1", 1, 0, 0.15));
  // The tracks are staggered: the old hint text fades until 0.15, the instructions appear from
  // 0.15 to 0.3, and the paper moves from 0.3 to 0.7.
  start(ctx_, keys(kRitual, prop::opacity, {{0, 0, {0}}, {0.15, 0, {0}}, {0.3, 0, {1}}}));
  start(ctx_, keys(kPaper, prop::scale, {{0, 0, {0.8}}, {0.3, 0, {0.8}}, {0.7, 0, {1}}}));
  auto self = shared_from_this();
  // The position track is one of the two that end last, at 0.7, so the callback finds the other
  // fades finished.
  kit::chain(
      ctx_,
      {keys(kPaper, "position", {{0, 0, {391, -149}}, {0.3, 0, {391, -149}}, {0.7, 0, {7, -77}}})},
      [self] {
        Context& ctx = self->ctx_;
        calls::cmn::lockInput(ctx, false);
        // The event is set before its handler is called, since the ops of tabletWinDecl() are
        // conditional on it.
        calls::cmn::setEventDone(ctx, kEvent);
        calls::cmn::callEventHandler(ctx, kEvent, kTabletCard);
      });
}

void Tablet::install(rt::Table& module) {
  auto t = rt::newTable();
  module.set("complex_ancienttablet", t);
  const rt::Binder op(*t, "inventory1.complex_ancienttablet", shared_from_this());
  op("FocusButton", [this](rt::Whole num, rt::Numeric inout) { focus(num, inout.value == 1); });
  op("PressButton", [this](rt::Whole num) { press(num); });
  op("HideButton", [this](rt::Whole num) { putBack(num); });
}

}  // namespace qv::level1::inventory1
