// The order exit's seven glow lines, found in any order once the guardians' symbol is placed: a
// find lights its line and fades its symbol; the seventh slides the panel away and wakes the
// amulet, and the zone's closing plays the flashback.
#include <algorithm>

#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_lvl4plateau/rm_lvl4plateau.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/common_audio.h"

namespace qv::level4::plateau {

namespace {

using kit::start;

constexpr const char* kReady = "use_guardianssymbol";
constexpr const char* kPanelPicture = "spr_orderexit_miniho_panel";
constexpr const char* kAmulet = "anm_orderexit_amulet";
// Upper bound of the number itemFound draws to end the shine sound's name.
constexpr int kShines = 4;
// Shared by the line and symbol fades and by the panel's slide, so a change here retimes all of
// them.
constexpr double kFade = 0.5;

std::string glow(int i) {
  return "anm_orderexit_miniho_glow_line" + std::to_string(i);
}
std::string lit(int i) {
  return "spr_orderexit_miniho_glow_line" + std::to_string(i);
}
std::string symbol(int i) {
  return "spr_orderexit_miniho_symbol" + std::to_string(i);
}

}  // namespace

// Kept outside the unnamed namespace because the solver clicks the same places. Lines count from
// 1: lineClick(3) gives "obj_orderexit_miniho_glow_line3_clk".
std::string lineClick(int i) {
  return "obj_orderexit_miniho_glow_line" + std::to_string(i) + "_clk";
}

kit::RoomDecl exitWinDecl() {
  using namespace kit;
  RoomDecl d{.room = kRoom};
  const Cond won = ifDone({kExitWin});
  EventDecl e{.name = kExitWin, .family = Family::Plain};
  e.record =
      HintRecord{.type = "click", .usePlace = lineClick(1), .zz = kExit, .zzGate = kExitGate};
  e.parts = {
      PartDecl{
          .kind = PartKind::Only,
          .ops = {when(won, del(kExitGate)), when(won, show("spr_lvl4plateau_orderexit_mho"))}},
      // The plateau's one task on the map, counted again at every load.
      PartDecl{.kind = PartKind::Tsk, .place = kInstant, .ops = {mapTasksDown(kRoom)}},
  };
  d.events = {e};
  return d;
}

OrderExit::OrderExit(Context& ctx)
    : ZonePuzzle(ctx, {.event = kExitWin,
                       .zone = kExit,
                       .room = kRoom,
                       .ready = kReady,
                       .winDecl = exitWinDecl,
                       .start = std::vector<double>(kLines, 0)}) {}

void OrderExit::installControls(const rt::Binder& op) {
  op("ItemFound", [this](rt::Whole num) { itemFound(num); });
}

// The flags index the lines: a saved list that is not seven flags of 0 or 1 starts again.
void OrderExit::repairBoard() {
  // A missing list counts as damaged too, and the loop stops at the first bad entry. The strict 0
  // or 1 matters because drawScene computes frames and opacities straight from the flags.
  auto s = board();
  bool damaged = !s || s->length() != static_cast<std::size_t>(kLines);
  for (int i = 1; !damaged && i <= kLines; ++i) {
    const rt::Value v = s->get(i);
    damaged = !v.isNumber() || (v.num() != 0 && v.num() != 1);
  }
  if (!damaged) return;
  restartBoard("the saved lines are damaged; they start again");
}

std::vector<int> OrderExit::found() const {
  std::vector<int> out = boardNumbers();
  out.resize(kLines, 0);
  return out;
}

void OrderExit::drawScene() {
  const auto f = found();
  for (int i = 1; i <= kLines; ++i) {
    // A found line (1) stands at frame 300, takes no input, and shows its lit picture with the
    // symbol gone; an unfound one (0) is the reverse at frame 0.
    const int on = f[static_cast<std::size_t>(i - 1)];
    kit::put(ctx_, glow(i), {{prop::frame, on * 300}});
    kit::put(ctx_, lineClick(i), {{prop::input, on == 0}});
    kit::put(ctx_, lit(i), {{prop::opacity, on}});
    kit::put(ctx_, symbol(i), {{prop::opacity, 1 - on}});
  }
}

void OrderExit::itemFound(int num) {
  auto s = board();
  // A number outside 1 to 7, a line already found or a finished puzzle changes nothing and takes
  // no lock.
  if (!s || won() || num < 1 || num > kLines || s->get(num).num(0) == 1) return;
  // Held while the glow plays; checkWin releases it, at once if lines remain, otherwise after the
  // winning animation.
  lock(true);
  const auto shine = ctx_.rt.random().range(1, kShines);
  calls::cmn::playAudio(ctx_, chan::snd,
                        level4::sfx("aud_zz_orderexit_shine_" + std::to_string(shine)));
  // The flag is stored before any animation starts, so a redraw from the board already shows this
  // line as found.
  s->set(num, 1);
  kit::put(ctx_, lineClick(num), {{prop::input, false}});
  start(ctx_, kit::fade(lit(num), 0, 1, kFade));
  start(ctx_, kit::fade(symbol(num), 1, 0, kFade));
  kit::chain(ctx_, {kit::play(glow(num))}, [me = self<OrderExit>()] { me->checkWin(); });
}

void OrderExit::checkWin() {
  if (!board() || won()) return;
  const auto f = found();
  const auto left = std::find(f.begin(), f.end(), 0);
  if (left != f.end()) {
    kit::setHintField(ctx_, kExitWin, "use_place",
                      lineClick(static_cast<int>(left - f.begin()) + 1));
    lock(false);
    return;
  }
  lock(true);
  calls::cmn::playAudio(ctx_, chan::snd, common_audio::path("aud_game_miniho_win"));
  kit::chain(ctx_,
             {kit::track(kPanelPicture, prop::x, {{0, 0, {0}}, {kFade, 0, {110}}}),
              kit::sound(level4::sfx("aud_zz_orderexit_activation")),
              kit::play(kAmulet, "func_activation_amulet")},
             [me = self<OrderExit>()] {
               // The event must be marked done before the zone closes: the room's close hook
               // checks it and skips the flashback otherwise.
               me->lock(false);
               calls::cmn::setEventDone(me->ctx_, kExitWin);
               calls::cmn::callEventHandler(me->ctx_, kExitWin);
               calls::common::closeSubRoom(me->ctx_);
             });
}

}  // namespace qv::level4::plateau
