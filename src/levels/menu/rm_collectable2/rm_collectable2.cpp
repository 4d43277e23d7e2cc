// The bonus picture room `rm_collectable2`: a picture of 26 pieces, piece n available once bonus
// eye object n is collected, dragged from its tray slot onto the picture and snapped in within
// 50 units of its place; the finished picture can be saved to the user's documents or taken
// apart again.
#include <array>
#include <cmath>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/menu/menu_rooms.h"
#include "levels/menu/trophy_room/trophy_room.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/room.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_collectable2";
constexpr const char* kAssets = "assets/levels/menu/rm_collectable2/";
constexpr const char* kPieces = "obj_collectable2_picture_parts";
constexpr const char* kFly = "obj_collectable2_fly";
constexpr const char* kCarrier = "obj_collectable2_picture_drag";
constexpr const char* kPicture = "obj_collectable2_picture";
constexpr const char* kButtons = "obj_collectable2_buttons";
constexpr const char* kBlocker = "obj_collectable2_lock";
constexpr const char* kClick = "aud_menu_clk";
constexpr int kCount = 26;
// Inclusive: a piece dropped at exactly this distance still snaps in.
constexpr double kSnapRadius = 50;
constexpr double kFocusScale = 1.05, kFocusTime = 0.3;

// The place of a piece, in the same coordinates as the pointer, since checkHit() compares the two
// directly.
struct Target {
  double x, y;
};
// Piece n is at index n - 1, so piece 1 belongs at 365, 503. An entry left out would compile and
// leave the last piece with the target 0, 0, so the list has to grow and shrink together with
// kCount.
constexpr std::array<Target, kCount> kTargets{{
    {365, 503}, {656, 526}, {688, 135}, {504, 133}, {755, 313}, {837, 268}, {613, 204},
    {223, 202}, {479, 492}, {754, 214}, {860, 390}, {211, 355}, {622, 358}, {703, 391},
    {593, 89},  {770, 457}, {354, 294}, {242, 425}, {503, 376}, {235, 299}, {366, 178},
    {580, 458}, {353, 407}, {636, 276}, {383, 97},  {491, 255},
}};

std::string sound(const char* what) {
  return std::string(kAssets) + "audio/aud_rm_collectable2_" + what;
}
std::string slot(int n) {
  return "spr_collectable2_puzzle_" + std::to_string(n);
}
std::string piece(int n) {
  return "spr_collectable2_picture_part_" + std::to_string(n);
}

// Progress lives in the saved record's `bonus_puzzle` table, 1 for a placed piece, and is read
// anew for each question; the module itself remembers only the piece in hand. A piece goes through
// take(), drag() and drop(), and drawScene() rebuilds the room from the record.
class RmCollectable2 : public kit::RoomModule {
 public:
  explicit RmCollectable2(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("Exit", [this] { exit(); });
    op("Hide", [this] { exit(); });
    op("MouseEnterBack", [this] { menu::exitHover(ctx_, "spr_collectable2_exit_focus", true); });
    op("MouseLeaveBack", [this] { menu::exitHover(ctx_, "spr_collectable2_exit_focus", false); });
    // Numbers from the layout pass through number() first, so the methods behind these handlers
    // have only 0 to turn away before they index kTargets.
    op("TakePazzle", [this](rt::Whole n) { take(number(n)); });
    op("FocusPazzle", [this](rt::Whole n, rt::Flag inside) { focus(number(n), inside); });
    op("DragPuzzle", [this] { drag(); });
    op("DropPuzzle", [this] { drop(); });
    op("FocusSaveButt",
       [this](const std::string& button, rt::Flag inside) { focusButton(button, inside); });
    op("SavePicture", [this] {
      common_audio::playSfx(ctx_, kClick);
      calls::common::dialogWindowShow(ctx_, "common", "savecart2");
    });
    op("ResetPicture", [this] { reset(); });
    op("DrawScene", [this] { drawScene(); });
    op("CheckHit", [](double x, double y, rt::Whole n) { return checkHit(x, y, number(n)); });
    op("CheckAll", [this] { return checkAll(); });
  }

  void init() override {
    dragged_ = 0;
    calls::room::define(ctx_, kRoom);
  }

  void preClose() override {
    // Undoes the dragMode(false) of preOpen(), so the two have to stay paired.
    dragMode(true);
    menu::trophy_room::preClose(ctx_, menu::trophy_room::kBonusPicture);
  }

  void close() override { menu::trophy_room::close(ctx_); }

 private:
  // A piece number from a layout's argument; 0 when it names none.
  static int number(int n) { return n >= 1 && n <= kCount ? n : 0; }
  // Compares squared distances, which spares the root. For piece 1, a drop at 395, 543 is off by
  // 30 and 40, and 900 + 1600 = 2500 is just a hit; at 396, 543 the sum is 2561 and the piece is
  // refused.
  static bool checkHit(double x, double y, int n) {
    if (n == 0) return false;
    const double dx = x - kTargets[n - 1].x, dy = y - kTargets[n - 1].y;
    return dx * dx + dy * dy <= kSnapRadius * kSnapRadius;
  }

  // Not to be kept across newPuzzle(), which puts a different table into the record. Null when
  // there is no record or it has no puzzle yet.
  rt::TablePtr puzzle() {
    auto record = savedState(ctx_);
    return record ? record->get("bonus_puzzle").table() : nullptr;
  }
  bool placed(int n) {
    auto p = puzzle();
    return p && p->get(n).num(0) == 1;
  }
  bool collected(int n) {
    auto ravens = bonusFinds(savedState(ctx_), 2);
    return ravens && ravens->get(n).num(0) == 1;
  }
  bool checkAll() {
    for (int n = 1; n <= kCount; ++n)
      if (!placed(n)) return false;
    return true;
  }
  // Replaces the table by one of 26 zeros, which also forgets every piece placed so far. Without a
  // saved record nothing happens, so callers check puzzle() again afterwards.
  void newPuzzle() {
    auto record = savedState(ctx_);
    if (!record) return;
    auto p = rt::newTable();
    for (int n = 1; n <= kCount; ++n) p->push(0);
    record->set("bonus_puzzle", p);
  }
  void dragMode(bool on) { ctx_.pf.mobile.request("drag_mode", {on}); }
  // Rounded down to whole units; the piece's position and the hit test both use this value, so
  // they agree.
  pf::Vec2 pointer() {
    const pf::Vec2 p = ctx_.pf.pointer.position();
    return {std::floor(p.x), std::floor(p.y)};
  }

  void preOpen() override {
    menu::trophy_room::enter(ctx_, menu::trophy_room::kBonusPicture);
    drawScene();
    menu::trophy_room::hideBottomStrip(ctx_);
    dragMode(false);
  }

  // Leaves the slot's opacity as it is: a slot hidden by take() has to be made visible separately,
  // as drop() does.
  void showSlot(int n, const char* look, bool input, double offset) {
    scene().set(slot(n), rt::Table{{prop::resource, std::string(kAssets) + look},
                                   {prop::input, input},
                                   {"offset_y", offset}});
  }

  // Nothing is drawn without the eye finds: the room is left as it stands.
  void drawScene() {
    if (!bonusFinds(savedState(ctx_), 2)) return;
    auto p = puzzle();
    // A missing or empty table is filled before the loop asks placed() about each piece.
    if (!p || p->length() == 0) newPuzzle();
    auto& s = scene();
    for (int n = 1; n <= kCount; ++n) {
      if (!collected(n))
        showSlot(n, "lock", false, -4);
      else if (!placed(n))
        showSlot(n, "puzzle", true, 0);
      else
        showSlot(n, "puzzle_opn", false, 0);
      s.setProp(piece(n), prop::opacity, placed(n) ? 1 : 0);
    }
    // The save and reset buttons exist for the player only while the picture is complete, so this
    // also hides them after a reset.
    const bool all = checkAll();
    s.set(kButtons, rt::Table{{prop::opacity, all ? 1 : 0}, {prop::input, all}});
  }

  void focus(int n, bool inside) {
    if (n == 0) return;
    setCursor(ctx_, inside ? "CURSOR_GET" : "CURSOR_DEFAULT");
    const double from = scene().getProp(slot(n), prop::scaleX).num(1);
    const double to = inside ? kFocusScale : 1;
    // Keeps the speed constant, so a turn midway takes only its share of the time: from 1 to 1.05
    // it is 0.3 s, but back from 1.02 to 1 it is 0.02 * 0.3 / 0.05 = 0.12 s.
    const double time = std::abs(to - from) * kFocusTime / (kFocusScale - 1);
    ctx_.pf.anim.animate(slot(n), pf::Channel::Scale, twoKeys(time, 2, {from, from}, 2, {to, to}),
                         false, {});
  }

  // Only an available piece is taken, and one at a time.
  void take(int n) {
    if (n == 0 || dragged_ != 0 || !collected(n) || placed(n)) return;
    calls::cmn::playAudio(ctx_, chan::snd, sound("take"));
    const pf::Vec2 at = pointer();
    auto& s = scene();
    // Placed under the pointer before it is shown in the flying layer, so it doesn't start from
    // where it last lay.
    s.set(piece(n), rt::Table{{prop::opacity, 1}, {prop::x, at.x}, {prop::y, at.y}});
    // Only the opacity changes; the slot keeps its look and input, which is why a missed drop
    // needs no more than the opacity back.
    s.setProp(slot(n), prop::opacity, 0);
    dragged_ = n;
    // Brings the hidden slot back to its normal scale and resets the cursor, ready for when the
    // slot is seen again.
    focus(n, false);
    s.attach(piece(n), kFly);
    // The platform drags the carrier object; the piece itself is moved by drag().
    ctx_.pf.pointer.startDrag(kCarrier);
  }

  void drag() {
    if (dragged_ == 0) return;
    const pf::Vec2 at = pointer();
    scene().set(piece(dragged_), rt::Table{{prop::x, at.x}, {prop::y, at.y}});
  }

  void drop() {
    const pf::Vec2 at = pointer();
    const int n = dragged_;
    // Cleared before any return, so that the next take() is accepted whether this piece fits or
    // not. A drop with nothing in hand ends right after.
    dragged_ = 0;
    if (n == 0) return;
    ctx_.pf.pointer.stopDrag();
    auto& s = scene();
    // The piece goes back from the flying layer to the picture's own pieces on a hit and on a miss
    // alike.
    s.attach(piece(n), kPieces);
    if (!checkHit(at.x, at.y, n)) {
      calls::cmn::playAudio(ctx_, chan::snd, sound("drop"));
      s.setProp(piece(n), prop::opacity, 0);
      s.setProp(slot(n), prop::opacity, 1);
      return;
    }
    // The table may be missing, so one is made before the mark is set; with no saved record there
    // is still none, and the mark is skipped.
    if (!puzzle()) newPuzzle();
    if (auto p = puzzle()) p->set(n, 1);
    calls::cmn::playAudio(ctx_, chan::snd, sound("insert"));
    // From anywhere within the radius the piece moves to its exact place.
    s.set(piece(n), rt::Table{{prop::x, kTargets[n - 1].x}, {prop::y, kTargets[n - 1].y}});
    s.setProp(slot(n), prop::opacity, 1);
    showSlot(n, "puzzle_opn", false, 0);
    if (!checkAll()) return;
    calls::cmn::playAudio(ctx_, chan::snd, sound("win"));
    // Holds the input while the buttons stay hidden for 0.5 s and then fade in until 1.0 s. The
    // handler at the end enables the buttons and lifts the blocker, so neither step may be
    // dropped.
    s.setProp(kBlocker, prop::input, true);
    ctx_.pf.anim.animate(kButtons, pf::Channel::Opacity,
                         {{0, 0, {0}}, {0.5, 0, {0}}, {1.0, 0, {1}}}, false,
                         then("ButtonsShown", [](RmCollectable2& r) {
                           r.scene().setProp(kButtons, prop::input, true);
                           r.scene().setProp(kBlocker, prop::input, false);
                         }));
  }

  // The highlight ends at opacity 1; the fade is timed from 0.8, so one that stands above 0.8
  // (a quick leave and enter) takes no time instead of a negative one.
  void focusButton(const std::string& button, bool inside) {
    // The name becomes part of an object name, so anything but the two known buttons is ignored.
    if (button != "save" && button != "reset") return;
    setCursor(ctx_, inside ? "CURSOR_HAND" : "CURSOR_DEFAULT");
    const std::string focus = "spr_collectable2_" + button + "_focus";
    const double a = scene().getProp(focus, prop::opacity).num(0);
    // Entering at 0.3 takes (0.8 - 0.3) * 0.3 = 0.15 s; leaving from 1 takes 0.3 s.
    const double time = inside ? std::max(0.0, (0.8 - a) * 0.3) : a * 0.3;
    ctx_.pf.anim.animate(focus, pf::Channel::Opacity,
                         twoKeys(time, 2, {a}, 2, {inside ? 1.0 : 0.0}), false, {});
  }

  void reset() {
    common_audio::playSfx(ctx_, kClick);
    // The record is emptied at once, but the pieces stay visible until the picture has faded out.
    newPuzzle();
    auto& s = scene();
    s.setProp(kBlocker, prop::input, true);
    ctx_.pf.anim.animate(kButtons, pf::Channel::Opacity, twoKeys(0.3, 0, {1}, 0, {0}), false, {});
    ctx_.pf.anim.animate(kPicture, pf::Channel::Opacity, twoKeys(0.5, 0, {1}, 0, {0}), false,
                         then("PictureOut", [](RmCollectable2& r) {
                           // Runs while the picture is at opacity 0, so the pieces vanish unseen.
                           // The blocker is lifted only after the fade back in, about 0.8 s after
                           // the click.
                           r.drawScene();
                           r.ctx_.pf.anim.animate(kPicture, pf::Channel::Opacity,
                                                  twoKeys(0.3, 0, {0}, 0, {1}), false,
                                                  r.then("PictureIn", [](RmCollectable2& q) {
                                                    q.scene().setProp(kBlocker, prop::input, false);
                                                  }));
                         }));
  }

  void exit() {
    common_audio::playSfx(ctx_, kClick);
    menu::trophy_room::leave(ctx_);
  }

  // Wraps the next step of an animation as a handler named after the room, such as
  // "rm_collectable2.PictureOut". The step gets the module as its argument, so it needs no
  // captured `this`.
  rt::Value then(const std::string& what, std::function<void(RmCollectable2&)> f) {
    return widget::kit::selfHandler<RmCollectable2>(*this, std::string(kRoom) + "." + what,
                                                    std::move(f));
  }

  // The piece in hand, 1 to 26, or 0 for none; take() refuses a second piece while it is set.
  int dragged_ = 0;
};

}  // namespace

void registerRmCollectable2(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmCollectable2>(ctx, assetPath, name);
}

}  // namespace qv
