/*
 * Turns the statue's hands click by click and finishes the puzzle once they all stand at their
 * targets. The saved board holds one click count per hand; angles are worked out from the counts
 * and not stored. clickHand locks input, saves the new count and animates the turn, whose end
 * calls checkWin. That either points the hint at an unfinished hand and unlocks, or marks the
 * event done and plays the statue. repairBoard keeps saved counts in the range the other methods
 * rely on.
 */
#include "levels/level2/rm_galleryhall/exhibit_hands.h"

#include <cmath>
#include <string>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level2/chapter_assets.h"
#include "shared/calls/cmn.h"

namespace qv::level2::galleryhall {

namespace {

constexpr const char* kPuzzle = "obj_lvl2exhibit_minigame";
constexpr const char* kStatue = "anm_lvl2exhibit_statue";
constexpr double kStep = 0.1;
constexpr double kTurn = 0.3;

// With kStep, the targets come out at -0.03, 0, 0 and -0.01 radians. The last field is also the
// highest count repairBoard accepts.
constexpr Hand kHandTable[kHands] = {{-0.23, 1, 2}, {-0.2, 1, 2}, {-0.1, 1, 1}, {0.19, -1, 2}};

}  // namespace

// Hands are numbered from 1, so num must lie in 1 to kHands; clickHand checks this before it looks
// a hand up.
const Hand& hand(int num) {
  return kHandTable[num - 1];
}

double handAngle(int num, int clicks) {
  const Hand& h = hand(num);
  return h.base + clicks * kStep * h.dir;
}

std::string handPicture(int num) {
  return "spr_lvl2exhibit_minigame_hand_" + std::to_string(num);
}

std::string handTarget(int num) {
  return "obj_lvl2exhibit_minigame_hand_" + std::to_string(num);
}

kit::RoomDecl exhibitWinDecl() {
  using namespace kit;
  return RoomDecl{
      .room = kRoom,
      .events = {win(
          kExhibitWin,
          HintRecord{
              .type = "click", .usePlace = handTarget(1), .zz = kExhibit, .zzGate = kExhibitGate},
          {del(kPuzzle), del("obj_lvl2exhibit_photo_small"),
           del("spr_galleryhall_lvl2exhibit_statue_1"),
           set(kStatue, {{prop::opacity, 1}, {prop::input, true}}),
           frameEnd(kStatue, "func_statue_2"), activate("gfx_lvl2exhibit_swordfigurine"),
           activate("gfx_lvl2exhibit_antiquecomb"),
           show("spr_galleryhall_lvl2exhibit_statue_2")})}};
}

// The start list needs the round brackets: they give kHands zeros, where braces would give the two
// values 4 and 0, a length repairBoard rejects.
ExhibitHands::ExhibitHands(Context& ctx)
    : ZonePuzzle(ctx, {.event = kExhibitWin,
                       .zone = kExhibit,
                       .room = kRoom,
                       .ready = "use_strangephoto",
                       .winDecl = exhibitWinDecl,
                       .start = std::vector<double>(kHands, 0)}) {}

void ExhibitHands::installControls(const rt::Binder& op) {
  op("ClickHand", [this](rt::Whole num) { clickHand(num); });
}

// A damaged profile keeps each count it can read, held to its hand's range; one of another
// length starts again, since its counts could belong to no hand.
void ExhibitHands::repairBoard() {
  auto s = board();
  if (savedBoardUnreadable())
    ctx_.pf.log.write("[warning] the exhibit's saved hands are unreadable; they start again");
  if (!s) return;
  // One bad count restarts all the hands. A count must be whole and between 0 and its hand's
  // clicks: 2 is fine for hand 1 but damaged for hand 3.
  bool damaged = s->length() != static_cast<std::size_t>(kHands);
  for (int n = 1; !damaged && n <= kHands; ++n) {
    const rt::Value v = s->get(n);
    damaged =
        !v.isNumber() || v.num() != std::floor(v.num()) || v.num() < 0 || v.num() > hand(n).clicks;
  }
  if (!damaged) return;
  restartBoard("the saved hands are damaged; they start again");
}

std::array<int, kHands> ExhibitHands::counts() const {
  std::array<int, kHands> out{};
  // Without a board the counts stay all zero. The saved list is read from 1, the array from 0.
  if (auto s = board())
    for (int n = 1; n <= kHands; ++n)
      out[static_cast<std::size_t>(n - 1)] = static_cast<int>(s->get(n).num(0));
  return out;
}

void ExhibitHands::drawScene() {
  const auto c = counts();
  for (int n = 1; n <= kHands; ++n) {
    const int k = c[static_cast<std::size_t>(n - 1)];
    rt::Table props{{prop::angle, handAngle(n, k)}};
    if (k == hand(n).clicks) props.set(prop::input, false);
    ctx_.pf.scene.set(handPicture(n), std::move(props));
  }
}

void ExhibitHands::clickHand(int num) {
  auto s = board();
  if (num < 1 || num > kHands || !s || won()) return;
  const int before = static_cast<int>(s->get(num).num(0));
  // A hand at its target has its input off; a click that still arrives turns nothing.
  if (before >= hand(num).clicks) return;
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  const int after = before + 1;
  // The count is saved before the turn is animated, as checkWin judges the counts and not the
  // picture. Hand 4's first click turns it from 0.19 to 0.09.
  s->set(num, after);
  if (after == hand(num).clicks) ctx_.pf.scene.setProp(handPicture(num), prop::input, false);
  playSfx(ctx_, "aud_mmg_zz_lvl2exhibit_clkhand");
  kit::chain(ctx_,
             {kit::track(handPicture(num), prop::angle,
                         {{0, 0, {handAngle(num, before)}}, {kTurn, 0, {handAngle(num, after)}}})},
             [self = this->self<ExhibitHands>()] { self->checkWin(); });
}

void ExhibitHands::checkWin() {
  if (!board() || won()) return;
  const auto c = counts();
  for (int n = 1; n <= kHands; ++n) {
    // The first hand short of its target takes the hint: counts of 2, 1, 0, 0 point it at hand 2.
    if (c[static_cast<std::size_t>(n - 1)] == hand(n).clicks) continue;
    kit::setHintField(ctx_, kExhibitWin, "use_place", handTarget(n));
    calls::cmn::lockInput(ctx_, false, calls::cmn::LockReach::Plain);
    return;
  }
  calls::cmn::lockInput(ctx_, true, calls::cmn::LockReach::Plain);
  calls::cmn::setEventDone(ctx_, kExhibitWin);
  playSfx(ctx_, "aud_mmg_zz_lvl2exhibit_win");
  ctx_.pf.scene.set(kPuzzle, rt::Table{{prop::opacity, 0}, {prop::input, false}});
  ctx_.pf.scene.setProp(kStatue, prop::opacity, 1);
  // The open zone counts as the room, so the win's part runs at the statue's end.
  kit::chain(ctx_, {kit::play(kStatue)}, [c = &ctx_] {
    calls::cmn::callEventHandler(*c, kExhibitWin);
    calls::cmn::lockInput(*c, false, calls::cmn::LockReach::Plain);
  });
}

}  // namespace qv::level2::galleryhall
