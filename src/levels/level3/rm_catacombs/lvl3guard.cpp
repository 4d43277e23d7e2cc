// The guardian encounter over the catacombs: the spirit and the guardian's appearance, the four
// phrases with their continue control, the two scenes of three items dragged onto their places
// (each right drop saved at once), the scene change, and the end that withdraws the roots.
#include <string>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_catacombs/rm_catacombs.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"

namespace qv::level3::catacombs {

namespace {

using kit::done;

// Runs the guardian's encounter as a chain of callbacks: appear() brings him on, phrase(n) speaks
// a line, and continued(n) answers it and moves on. The drags lie between the phrases: stopDrag()
// marks a right drop on the saved board, and checkWin() then chooses between more play, the second
// scene and the end. The board rather than the sprites is the state, and drawScene() rebuilds the
// view from it. Drops, the scene change and the closing animation run under an input lock that a
// later callback must release.
constexpr const char* kPublic = "mmg_lvl3guard";
constexpr const char* kDragLayer = "obj_catacombs_dialog_lvl3guard_scene_drag";
constexpr const char* kChange = "anm_catacombs_dialog_lvl3guard_scene_change";
constexpr const char* kShadow = "spr_catacombs_dialog_lvl3guard_scene_2_item_3_sh";
constexpr const char* kSpirit = "anm_catacombs_tombstone_spirit";
constexpr const char* kGuardian = "anm_catacombs_guardian";
constexpr const char* kVoxLoop = "aud_tension_vox_loop_mus";
constexpr double kVoiceFade = 0.5;
constexpr double kDialogFade = 0.5;
constexpr double kSceneFade = 0.5;
constexpr double kChangeFade = 2.1;
constexpr double kPlacedFade = 0.2;
constexpr double kBack = 0.3;
constexpr int kPhrases = 4;

std::string num(int n) {
  return std::to_string(n);
}

// The weapons of scene 2 ring each with a sound of its own.
std::string weaponSound(int i) {
  // Takes i from 1 to 3: item 1 plays sound 2, item 2 sound 3 and item 3 sound 1.
  constexpr int kSound[] = {2, 3, 1};
  return sfx("aud_ho_guard_weapon_" + num(kSound[i - 1]));
}

// The board has three entries: the scene number, 1 or 2, then one list of 0 or 1 flags for each
// scene. {2, {1, 1, 1}, {0, 1, 0}} passes; a missing board, a scene 3, a list of two flags or a
// flag of 2 fails.
bool wellFormed(const rt::TablePtr& board) {
  if (!board) return false;
  const rt::Value s = board->get(1);
  if (s != rt::Value(1) && s != rt::Value(2)) return false;
  for (int k = 2; k <= 3; ++k) {
    auto flags = board->get(k).table();
    if (!flags || flags->length() != static_cast<std::size_t>(kGuardItems)) return false;
    for (int i = 1; i <= kGuardItems; ++i)
      if (flags->get(i) != rt::Value(0) && flags->get(i) != rt::Value(1)) return false;
  }
  return true;
}

}  // namespace

std::string guardScene(int s) {
  return std::string(kDialog) + "_scene_" + num(s);
}

std::string guardItem(int s, int i) {
  return "spr_catacombs_dialog_lvl3guard_scene_" + num(s) + "_item_" + num(i);
}

// The place name extends the scene's object name, while guardItem() has a sprite prefix of its
// own. Item and place share their numbers, which is how a drop is matched.
std::string guardTarget(int s, int i) {
  return guardScene(s) + "_item_" + num(i);
}

std::string guardPlaced(int s, int i) {
  return guardItem(s, i) + "_end";
}

// The encounter becomes active once use_summonstaff is done. The room module marks that event
// before it closes the tombstone, so the zone's closing hook already finds the encounter in play
// and calls appear().
Lvl3Guard::Lvl3Guard(Context& ctx)
    : ZonePuzzle(ctx, {.event = kGuardWin,
                       .room = kRoom,
                       .winDecl = guardWinDecl,
                       .table = kPublic,
                       .active = kit::ifDone({"use_summonstaff"})}) {}

void Lvl3Guard::installControls(const rt::Binder& op) {
  // An item number the scene lacks, or a press while the encounter is over, does nothing.
  const auto ofScene = [this](const char* what, int i) {
    if (i >= 1 && i <= kGuardItems && inPlay() && board()) return true;
    ctx_.pf.log.write(std::string("[warning] ") + kRoom + "." + kPublic + "." + what +
                      ": no item " + num(i) + " to move now; ignored");
    return false;
  };
  op("ClickItem", [this, ofScene](rt::Whole i) {
    if (ofScene("ClickItem", i)) clickItem(i);
  });
  op("StartDragItem", [this, ofScene](rt::Whole i) {
    if (ofScene("StartDragItem", i)) startDrag(i);
  });
  op("StopDragItem", [this, ofScene](rt::Whole i) {
    if (ofScene("StopDragItem", i)) stopDrag(i);
  });
}

// A fresh board: scene 1, nothing placed.
void Lvl3Guard::startBoard(rt::Table& t) {
  t.set(1, 1);
  t.set(2, rt::newList({0, 0, 0}));
  t.set(3, rt::newList({0, 0, 0}));
}

// A missing board counts as damaged too. The whole board is replaced, not just the bad entry, so
// drops already saved in it are given up for a state the other methods can read.
void Lvl3Guard::repairBoard() {
  if (wellFormed(board())) return;
  ctx_.pf.log.write(std::string("[warning] ") + kRoom + ": the saved state of " + kGuardWin +
                    " is damaged; the puzzle starts afresh");
  auto fresh = rt::newTable();
  startBoard(*fresh);
  storeBoard(fresh);
}

// Anything but a stored 2 reads as scene 1, a missing board included, so callers always get a
// number that is valid for the name builders.
int Lvl3Guard::scene() const {
  auto t = board();
  return t && t->get(1) == rt::Value(2) ? 2 : 1;
}

// Scene s keeps its flags at index s + 1, because index 1 holds the scene number: scene 2 reads
// entry 3. Without a board nothing counts as placed.
bool Lvl3Guard::placed(int s, int i) const {
  auto t = board();
  auto flags = t ? t->get(s + 1).table() : nullptr;
  return flags && flags->get(i) == rt::Value(1);
}

void Lvl3Guard::setPlaced(int s, int i) {
  auto t = board();
  if (auto flags = t ? t->get(s + 1).table() : nullptr) flags->set(i, 1);
}

// Puts the view in step with the board when the encounter is entered again. Placed items are
// removed outright and their end pictures shown, where a live drop only fades them. The third item
// of scene 2 takes its separate shadow with it.
void Lvl3Guard::drawScene() {
  auto& sc = ctx_.pf.scene;
  const int s = scene();
  if (sc.exists(guardScene(s)))
    sc.set(guardScene(s), rt::Table{{prop::opacity, 1}, {prop::input, true}});
  // A scene 2 entered again is seen as the live change left it: scene 1 gone from view.
  if (s == 2 && sc.exists(guardScene(1)))
    sc.set(guardScene(1), rt::Table{{prop::opacity, 0}, {prop::input, false}});
  for (int i = 1; i <= kGuardItems; ++i) {
    if (!placed(s, i)) continue;
    sc.remove(guardItem(s, i));
    if (s == 2 && i == 3) sc.remove(kShadow);
    if (sc.exists(guardPlaced(s, i))) sc.setProp(guardPlaced(s, i), prop::opacity, 1);
  }
}

// Called after a right drop has faded in, with input still locked, so each way out must settle the
// lock. Items left: unlock. Scene 2 full: mark the win and speak phrase 4. Scene 1 full: keep the
// lock through the change, which phrase 3 ends.
void Lvl3Guard::checkWin() {
  if (!board()) return;
  const int s = scene();
  bool complete = true;
  // The hint ends on the highest-numbered item not yet placed.
  for (int i = 1; i <= kGuardItems; ++i) {
    if (placed(s, i)) continue;
    complete = false;
    // With flags {0, 1, 0} the loop writes item 1 and then item 3, so the hint shows item 3.
    kit::setHintField(ctx_, kGuardWin, "inv_obj", guardItem(s, i));
    kit::setHintField(ctx_, kGuardWin, "use_place", guardTarget(s, i));
  }
  if (complete && s == 2) {
    calls::cmn::lockInput(ctx_, false);
    talk::stopVoice(ctx_, kVoiceFade);
    // The win is marked before the last phrase, while the room's changes wait for that phrase's
    // continue control. Leaving in between does not lose the win.
    calls::cmn::setEventDone(ctx_, kGuardWin);
    phrase(4);
    return;
  }
  if (!complete) {
    calls::cmn::lockInput(ctx_, false);
    return;
  }
  calls::cmn::lockInput(ctx_, true);
  talk::stopVoice(ctx_, kVoiceFade);
  // The new scene is stored before the fades start, so a player who leaves during the change comes
  // back to scene 2.
  board()->set(1, 2);
  kit::start(ctx_, kit::fade(guardScene(1), 1, 0, kChangeFade));
  kit::start(ctx_, kit::fade(guardScene(2), 0, 1, kChangeFade));
  // The loop above wrote no hint, since scene 1 had no item left, so the hint is moved to the
  // first item of scene 2 here.
  kit::setHintField(ctx_, kGuardWin, "inv_obj", guardItem(2, 1));
  kit::setHintField(ctx_, kGuardWin, "use_place", guardTarget(2, 1));
  playSfx(ctx_, "aud_ho_guard_anim_2");
  auto& sc = ctx_.pf.scene;
  if (sc.exists(guardScene(1))) sc.setProp(guardScene(1), prop::input, false);
  if (sc.exists(guardScene(2))) sc.setProp(guardScene(2), prop::input, true);
  kit::chain(ctx_, {kit::play(kChange)}, [me = self<Lvl3Guard>()] { me->phrase(3); });
}

// Runs under the lock taken when the staff was used; phrase 1 releases it. Making the dialogue
// current matters beyond the display: the tombstone's closing hook compares against it and does
// not call the guardian up a second time.
void Lvl3Guard::appear() {
  calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kVoxLoop), true);
  playSfx(ctx_, "aud_rm_catacombs_anim_guard_appear");
  kit::chain(ctx_, {kit::play(kSpirit)}, [me = self<Lvl3Guard>()] {
    auto& c = me->ctx_;
    auto& sc = c.pf.scene;
    if (sc.exists(kGuardian)) {
      sc.set(kGuardian, rt::Table{{prop::opacity, 1}, {prop::frame, 0}});
      kit::playFree(c, kGuardian);
    }
    if (sc.exists(kSpirit)) sc.setProp(kSpirit, prop::opacity, 0);
    calls::common_impl::setCurrentDialog(c, kDialog);
    if (sc.exists(kDialog)) sc.attach(kDialog, kRoom);
    kit::chain(c, {kit::fade(kDialog, 0, 1, kDialogFade)}, [me] { me->phrase(1); });
  });
}

// Phrases 1, 3 and 4 arm the continue control and wait for a press. Phrase 2 does not wait: it
// passes straight to continued(2), so its line is heard while scene 1 fades in.
void Lvl3Guard::phrase(int n) {
  calls::cmn::lockInput(ctx_, false);
  calls::interface::interfaceSetInput(ctx_, false);
  calls::cmn::showDlgBbt(ctx_, "dlg_lvl3guard_phrase_" + num(n));
  calls::cmn::playAudio(ctx_, chan::voc, voc("aud_3lvl_guard_" + num(n) + "_voc"));
  if (n == 2) return continued(2);
  auto& sc = ctx_.pf.scene;
  if (!sc.exists(kContinue)) return;
  sc.setProp(kContinue, prop::input, true);
  sc.setHandler(kContinue, pf::PointerEvent::Up,
                rt::Value(std::string(kRoom) + ".dialog_lvl3guard_continue(" + num(n) + ")"));
}

void Lvl3Guard::continued(int n) {
  if (n < 1 || n > kPhrases) return;
  auto& sc = ctx_.pf.scene;
  calls::interface::interfaceSetInput(ctx_, true);
  // Phrase 2 keeps its text, as nobody has pressed anything yet. For the others the text is hidden
  // and the handler cleared, so a second press cannot run the same step twice.
  if (n != 2) {
    calls::widgets::blackbartextHide(ctx_);
    if (sc.exists(kContinue)) {
      sc.setProp(kContinue, prop::input, false);
      sc.setHandler(kContinue, pf::PointerEvent::Up, rt::Value());
    }
  }
  calls::cmn::lockInput(ctx_, true);
  switch (n) {
    case 1:
      talk::stopVoice(ctx_, kVoiceFade);
      return phrase(2);
    case 2:
      // Fires the end ops that the staff's use left out: they remove the spirit and show scene 1.
      // The fade from 0 then brings the scene in, and input is unlocked when it is complete.
      calls::cmn::callEventHandler(ctx_, "use_summonstaff_end");
      playSfx(ctx_, "aud_ho_guard_anim_1");
      if (sc.exists(guardScene(1))) sc.setProp(guardScene(1), prop::input, true);
      kit::chain(ctx_, {kit::fade(guardScene(1), 0, 1, kSceneFade)},
                 [c = &ctx_] { calls::cmn::lockInput(*c, false); });
      return;
    // Scene 2 is already in place from the change, so only the lock taken above has to be
    // released.
    case 3:
      calls::cmn::lockInput(ctx_, false);
      return;
    default:
      talk::stopVoice(ctx_, kVoiceFade);
      kit::chain(ctx_,
                 {kit::fade(kDialog, 1, 0, kDialogFade),
                  kit::sound(sfx("aud_rm_catacombs_off_thorns")), kit::play("anm_catacombs_roots")},
                 [c = &ctx_, keep = self<Lvl3Guard>()] {
                   // The handler deletes the roots, so it must wait for their animation. Its ops
                   // depend on the win mark, which checkWin() has already set.
                   calls::cmn::callEventHandler(*c, kGuardWin);
                   calls::cmn::showBbt(*c, "catacombs_after_dialog");
                   calls::common_impl::setCurrentDialog(*c, "");
                   calls::cmn::lockInput(*c, false);
                 });
  }
}

void Lvl3Guard::clickItem(int) {
  setCursor(ctx_, "CURSOR_DEFAULT");
}

// The item moves to the drag layer while it is held; stopDrag() returns it to its scene. Item 3 of
// scene 2 has a separate shadow, which fades out as it is lifted.
void Lvl3Guard::startDrag(int i) {
  const int s = scene();
  if (s == 1)
    playSfx(ctx_, "aud_ho_guard_stone_1");
  else
    kit::playTakeSound(ctx_);
  if (s == 2 && i == 3) kit::start(ctx_, kit::fade(kShadow, 1, 0, 0.1));
  if (ctx_.pf.scene.exists(guardItem(s, i))) ctx_.pf.scene.attach(guardItem(s, i), kDragLayer);
}

void Lvl3Guard::stopDrag(int i) {
  const int s = scene();
  const std::string item = guardItem(s, i);
  auto& sc = ctx_.pf.scene;
  // Leaves before the lock is taken, so a missing item cannot leave input locked.
  if (!sc.exists(item)) return;
  sc.attach(item, guardScene(s));
  const pf::Vec2 at = ctx_.pf.pointer.position();
  calls::cmn::lockInput(ctx_, true);
  // Item i fits target i only.
  if (ctx_.pf.pointer.overlap(item, guardTarget(s, i))) {
    // Saved before the fades, so the drop counts even if the player leaves at once. The item loses
    // its input and stays under the pointer while its end picture replaces it; checkWin() then
    // deals with the lock.
    setPlaced(s, i);
    calls::cmn::playAudio(ctx_, chan::snd, s == 1 ? sfx("aud_ho_guard_stone_2") : weaponSound(i));
    sc.set(item, rt::Table{{prop::input, false}, {prop::x, at.x}, {prop::y, at.y}});
    kit::start(ctx_, kit::fade(item, 1, 0, kPlacedFade));
    kit::chain(ctx_, {kit::fade(guardPlaced(s, i), 0, 1, kPlacedFade)},
               [me = self<Lvl3Guard>()] { me->checkWin(); });
    return;
  }
  calls::cmn::wrongApply(ctx_);
  if (s == 1) playSfx(ctx_, "aud_ho_guard_stone_3");
  // The shadow stays hidden until 0.2 and is back in full at 0.3, the same moment the item
  // finishes sliding home in kBack.
  if (s == 2 && i == 3)
    kit::start(ctx_,
               kit::track(kShadow, prop::opacity, {{0, 0, {0}}, {0.2, 0, {0}}, {0.3, 0, {1}}}));
  // The table counts from zero: item 3 of scene 2 returns to kItemsStart[1][2].
  const pf::Vec2 start =
      kItemsStart[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(i - 1)];
  kit::chain(ctx_, {kit::slide(item, at, start, kBack)},
             [c = &ctx_] { calls::cmn::lockInput(*c, false); });
}

}  // namespace qv::level3::catacombs
