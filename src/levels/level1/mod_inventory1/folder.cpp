// The folder's puzzle: five photos dragged onto the five notes they belong to. A photo dropped
// on its note stays there; any other drop sends it back to its place with the wrong-use
// reaction. The win test after each match points the hint at the first open note or plays the
// win.
#include <cmath>

#include "levels/level1/chapter_assets.h"
#include "levels/level1/mod_inventory1/inventory1.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/room_util.h"

namespace qv::level1::inventory1 {

namespace {

using kit::start;

// Sound name stem, finished by a digit: 1 for picking up a photo, 2 for a wrong drop, 3 for a
// match, 4 for the win.
const std::string kSfx = level1::sfx("aud_mmg_inv_case_");
constexpr const char* kEvent = "win_folder";
constexpr const char* kLayer = "obj_complex_folder_minigame";
// Parent of a photo while it is dragged; drop() returns it to the board layer.
constexpr const char* kFly = "obj_complex_folder_minigame_fly";
constexpr const char* kSheet = "obj_complex_folder_minigame_note";
// Home positions by photo number minus one, where a wrong drop sends the photo back.
constexpr pf::Vec2 kPlaces[5] = {{-279, 74}, {-159, -35}, {-290, -192}, {-109, 79}, {-139, -202}};

std::string photo(int num) {
  return "obj_complex_folder_photo_" + std::to_string(num);
}
std::string note(int i) {
  return "txt_complex_folder_note_" + std::to_string(i);
}
std::string noteLine(int i) {
  return "spr_complex_folder_note_" + std::to_string(i) + "_line";
}
}  // namespace

// One row a note: x from and to, y from and to, measured from the screen centre. Neighbouring
// bands overlap by 10, as notes 1 and 2 do between y -150 and -140.
const Area kNoteAreas[5] = {
    {-25, 200, -200, -140}, {-30, 200, -150, -80}, {-35, 200, -90, -30},
    {-40, 195, -40, 30},    {-40, 195, 20, 90},
};

// Returns the note's number from 1, or 0 for a miss. The first match wins in an overlap: (0, -145)
// gives note 1. Edges don't count, so (0, -140) falls to note 2.
int noteAt(double x, double y) {
  for (int i = 0; i < 5; ++i) {
    const Area& a = kNoteAreas[i];
    if (x > a.x0 && x < a.x1 && y > a.y0 && y < a.y1) return i + 1;
  }
  return 0;
}

kit::RoomDecl folderWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kFolderCard, .closeUp = true};
  EventDecl e{.name = kEvent, .family = Family::Plain};
  // Photo 4 and note 1 are starting values; checkWin() replaces both as the notes are matched.
  e.record = HintRecord{.type = "use",
                        .invObj = photo(4),
                        .usePlace = note(1),
                        .zz = kFolderCard,
                        .zzGate = "inv_folder"};
  const Cond won = ifDone({kEvent});
  std::vector<Op> ops;
  for (int n = 1; n <= 5; ++n) ops.push_back(when(won, del(photo(n))));
  for (int i = 1; i <= 5; ++i) ops.push_back(when(won, del(noteLine(i))));
  ops.push_back(when(won, del("obj_complex_folder_mmg_bbt")));
  // The same place as the last key of the slide in checkWin(); change both together.
  ops.push_back(when(won, set(kSheet, {{prop::x, -310}, {prop::y, 3}})));
  // Opens the get_hints take declared with the folder's card.
  ops.push_back(when(won, input("spr_complex_folder_hints")));
  ops.push_back(when(won, activate("gfx_complex_folder_hints")));
  e.parts = {PartDecl{.kind = PartKind::End, .place = kFolderCard, .ops = ops}};
  d.events = {e};
  return d;
}

Folder::Folder(Context& ctx) : ctx_(ctx), state_(ctx, kEvent) {}

void Folder::declare() {
  win_ = std::make_shared<kit::Room>(ctx_, folderWinDecl());
  win_->declare();
}

bool Folder::matched(int i) const {
  auto s = state_.table();
  return s && s->get(i).num(0) == 1;
}

void Folder::opening() {
  state_.load([](rt::Table& t) {
    for (int i = 0; i < 5; ++i) t.push(0);
  });
  // The board isn't in play until the clues are placed, so just the state is loaded.
  if (!calls::cmn::isEventDone(ctx_, "use_clues")) return;
  // The matched notes are drawn on the solved folder too: its win part leaves them to the board.
  draw();
  // Refreshes the hint, or plays the win if the folder was left after the fifth match was saved
  // but before the event was set.
  if (!calls::cmn::isEventDone(ctx_, kEvent)) checkWin();
}

void Folder::draw() {
  auto& scene = ctx_.pf.scene;
  for (int i = 1; i <= 5; ++i) {
    if (!matched(i)) continue;
    scene.set(note(i) + "_1", rt::Table{{prop::opacity, 1}});
    scene.set(noteLine(i), rt::Table{{prop::opacity, 0}});
    scene.set(photo(kNotePhoto[i - 1]), rt::Table{{prop::opacity, 0}, {prop::input, false}});
  }
}

void Folder::focus(int num, bool enter) {
  setCursor(ctx_, enter ? "CURSOR_GET" : "CURSOR_DEFAULT");
  hoverFade(ctx_, "spr_complex_folder_photo_" + std::to_string(num) + "_focus", enter);
}

// Starts from the current scale, so an unfinished change goes on without a jump. Shrinking from 1
// takes 0.2 seconds. Growing back from 0.7 takes (0.8 - 0.7) * 3 = 0.3, and from 0.8 or more it is
// immediate.
void Folder::scalePhoto(int num, double to) {
  const std::string p = photo(num);
  const double now = ctx_.pf.scene.getProp(p, prop::scaleX).num(1);
  const double time = to < 1 ? now * 0.2 : std::max(0.0, (0.8 - now) * 3);
  ctx_.pf.anim.animate(p, pf::Channel::Scale, {{0, 0, {now}}, {time, 0, {to}}}, false, {});
}

void Folder::startDrag(int num) {
  if (num < 1 || num > 5) return;
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "1");
  ctx_.pf.scene.attach(photo(num), kFly);
  ctx_.pf.scene.set("spr_complex_folder_photo_" + std::to_string(num) + "_sh",
                    rt::Table{{prop::opacity, 0}});
  scalePhoto(num, 0.7);
}

// Both outcomes take the input lock. A match releases it through checkWin(), a wrong drop at the
// end of the flight home.
void Folder::drop(int num) {
  if (num < 1 || num > 5) return;
  auto& scene = ctx_.pf.scene;
  const std::string p = photo(num);
  scene.attach(p, kLayer);
  const pf::Vec2 at = ctx_.pf.pointer.position();
  // The pointer decides, not the photo's own position. Subtracting 512 and 384 moves the origin to
  // the centre: pointer (612, 284) becomes (100, -100), which lies on note 2.
  const double x = std::floor(at.x) - 512, y = std::floor(at.y) - 384;
  const int hit = noteAt(x, y);
  calls::cmn::lockInput(ctx_, true);
  auto self = shared_from_this();
  if (hit > 0 && kNotePhoto[hit - 1] == num) {
    calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "3");
    // Saved before the fades, so leaving during them keeps the match.
    if (auto s = state_.table()) s->set(hit, 1);
    scene.set(p, rt::Table{{prop::input, false}, {prop::x, x}, {prop::y, y}});
    // The photo fades for 0.3 seconds; then the line fades out while the note's picture fades in.
    // The run step only starts the line's fade, so the two overlap and the win test comes after
    // about 0.6 seconds.
    kit::chain(ctx_,
               {fade(p, 1, 0, 0.3),
                kit::run([hit](Context& ctx) { start(ctx, fade(noteLine(hit), 1, 0, 0.3)); }),
                fade(note(hit) + "_1", 0, 1, 0.3)},
               [self] { self->checkWin(); });
    return;
  }
  calls::cmn::wrongApply(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "2");
  scalePhoto(num, 1);
  const pf::Vec2 home = kPlaces[num - 1];
  kit::chain(ctx_, {kit::track(p, "position", {{0, 0, {x, y}}, {0.2, 0, {home.x, home.y}}})},
             [self, num] {
               Context& ctx = self->ctx_;
               // The shadow hidden by startDrag() returns once the photo is home.
               ctx.pf.scene.set("spr_complex_folder_photo_" + std::to_string(num) + "_sh",
                                rt::Table{{prop::opacity, 1}});
               calls::cmn::lockInput(ctx, false);
             });
}

// Goes by note order, not photo number: the first open note supplies both the place and, through
// kNotePhoto, the photo for the hint.
void Folder::checkWin() {
  for (int i = 1; i <= 5; ++i) {
    if (matched(i)) continue;
    setHintField(ctx_, kEvent, "inv_obj", photo(kNotePhoto[i - 1]));
    setHintField(ctx_, kEvent, "use_place", note(i));
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  calls::cmn::lockInput(ctx_, true);
  calls::cmn::playAudio(ctx_, chan::snd, std::string(kSfx) + "4");
  // The folder's win counts from its start.
  calls::cmn::setEventDone(ctx_, kEvent);
  // The handler is called after the sheet has slid aside, and input is released last.
  auto self = shared_from_this();
  kit::chain(ctx_, {kit::track(kSheet, "position", {{0, 3, {0, 0}}, {0.6, 3, {-310, 3}}})}, [self] {
    Context& ctx = self->ctx_;
    calls::cmn::callEventHandler(ctx, kEvent, kFolderCard);
    calls::cmn::lockInput(ctx, false);
  });
}

void Folder::install(rt::Table& module) {
  auto t = rt::newTable();
  module.set("complex_folder", t);
  const rt::Binder op(*t, "inventory1.complex_folder", shared_from_this());
  op("FocusPhoto", [this](rt::Whole num, rt::Numeric inout) { focus(num, inout.value == 1); });
  op("StartDrag", [this](rt::Whole num) { startDrag(num); });
  op("DropPhoto", [this](rt::Whole num) { drop(num); });
}

}  // namespace qv::level1::inventory1
