// The recording on the minigame frame: the levers drawn from the saved board, a click's bounce
// and 0.2 s move with the win test at its end, the play with its timed stop, the melody changed
// under a play, the win that lets the melody run out, the reset and the skip that slide the
// levers home, and the two rewards, the notes taking the fork with them.
#include "levels/level4/mg_recording/mg_recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "levels/common/room_kit/zone_puzzle.h"
#include "levels/level4/chapter_assets.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/room_util.h"

namespace qv {

namespace level4::recording {

namespace {

constexpr const char* kModule = "mg_recording";
constexpr const char* kStudy = "rm_lvl4arthursstudy";
constexpr const char* kEntryGate = "gmg_lvl4arthursstudy_recording";
constexpr const char* kNotes = "get_lvl4arthursnotes";
constexpr const char* kFork = "get_pitchfork";

std::size_t at(int num) {
  return static_cast<std::size_t>(num - 1);
}

// The notes and the fork, each part subscribed under the take's own name: the item flies in,
// the reward's glint and shadow go here, and the study's gate goes once the other reward is
// taken too.
kit::EventDecl reward(const std::string& event, const std::string& stem, kit::Op flight,
                      const std::string& other) {
  kit::EventDecl e{.name = event, .family = kit::Family::Take};
  e.record = kit::HintRecord{
      .type = "get", .getObj = "spr_recording_" + stem, .zz = kModule, .zzGate = kEntryGate};
  e.parts = {
      {.kind = kit::PartKind::Inv, .place = kit::kInstant, .ops = {std::move(flight)}},
      {.kind = kit::PartKind::End,
       .place = kModule,
       .ops = {kit::del("gfx_recording_" + stem), kit::del("spr_recording_" + stem + "_sh")}},
      {.kind = kit::PartKind::Loc,
       .place = kStudy,
       .ops = {kit::when(kit::ifDone({other}), kit::del(kEntryGate))}},
  };
  return e;
}

}  // namespace

std::string lever(int num) {
  return "spr_recording_lever_" + std::to_string(num);
}

double leverX(int num, int position) {
  return std::floor(kTravel[at(num)] / (kPositions[at(num)] - 1) * (position - 1));
}

std::string melody(int speed, int pitch) {
  static constexpr std::array<const char*, 3> kPitch = {"normal", "up", "down"};
  return level4::sfx(std::string("aud_mg_recording_melody_pitch_") + kPitch[at(pitch)] + "_" +
                     std::to_string(speed));
}

int Levers::position(int num) const {
  const rt::Value v = t_ ? t_->get(num).get(1) : rt::Value();
  const auto w = v.isNumber() ? rt::wholeNumber(v.num()) : std::nullopt;
  return w && *w >= 1 && *w <= kPositions[at(num)] ? *w : kStart[at(num)];
}

int Levers::direction(int num) const {
  const rt::Value v = t_ ? t_->get(num).get(2) : rt::Value();
  return v.isNumber() && std::abs(v.num()) == 1 ? static_cast<int>(v.num())
                                                : kStartDirection[at(num)];
}

void Levers::set(int num, int position, int direction) {
  if (t_) t_->set(num, rt::newList({position, direction}));
}

bool Levers::solved() const {
  return position(1) == kRight[0] && position(2) == kRight[1];
}

std::pair<int, int> Levers::step(int num, int position, int direction) {
  if (position + direction < 1 || position + direction > kPositions[at(num)])
    direction = -direction;
  return {position + direction, direction};
}

rt::TablePtr Levers::fresh() {
  return rt::newList(
      {rt::newList({kStart[0], kStartDirection[0]}), rt::newList({kStart[1], kStartDirection[1]})});
}

rt::TablePtr Levers::solvedBoard() {
  return rt::newList({rt::newList({kRight[0], 1}), rt::newList({kRight[1], 1})});
}

mgframe::Config config() {
  auto toStudy = [](Context& ctx) { calls::common::gotoRoom(ctx, kStudy); };
  return {
      .game = "recording",
      .exitRoom = kStudy,
      .ambience = level4::env("aud_mg_recording_env"),
      .wonBoard = {kit::frameEnd("anm_recording_win"), kit::input("anm_recording_win"),
                   kit::input("obj_recording_game", false)},
      .pickups = {reward(
                      kNotes, "lvl4arthursnotes",
                      kit::invAddComplex("inv_lvl4arthursnotes", "spr_recording_lvl4arthursnotes"),
                      kFork),
                  reward(kFork, "pitchfork",
                         kit::invAdd("inv_pitchfork", "spr_recording_pitchfork"), kNotes)},
      // The notes bring the fork along without a second sound, and either take that leaves
      // nothing lying goes back to the study.
      .takes = {{.event = kNotes,
                 .after =
                     [toStudy](Context& ctx) {
                       if (!kit::done(ctx, kFork)) {
                         calls::cmn::setEventDone(ctx, kFork);
                         calls::cmn::callEventHandler(ctx, kFork);
                       }
                       toStudy(ctx);
                     }},
                {.event = kFork,
                 .after =
                     [toStudy](Context& ctx) {
                       if (kit::done(ctx, kNotes)) toStudy(ctx);
                     }}},
  };
}

namespace {

constexpr const char* kPlayLever = "obj_recording_lever_3";
constexpr const char* kPlayVideo = "vid_recording_lever_3";
constexpr const char* kRecord = "anm_recording_record";
constexpr const char* kTonearm = "anm_recording_tonearm";
constexpr const char* kWinAnim = "anm_recording_win";
constexpr const char* kGameLevers = "obj_recording_game";
constexpr double kMove = 0.2;
constexpr double kSlidePerStep = 0.15;
constexpr double kFadeIn = 1;
constexpr double kFadeOut = 1;
constexpr double kChangeFade = 0.5;
constexpr double kWaitInPlay = 0.5;
constexpr double kWaitFromRest = 2;

std::string mechLoop() {
  return level4::sfx("aud_mg_recording_loop_mech");
}

class MgRecording : public mgframe::Game {
 public:
  explicit MgRecording(Context& ctx) : Game(ctx, level4::recording::config()) {}

 protected:
  void installGame(const rt::Binder& op) override;
  void initGame() override { inPlay_ = false; }
  rt::TablePtr startingBoard() override { return Levers::fresh(); }
  rt::TablePtr solvedBoard() override { return Levers::solvedBoard(); }
  bool solved() override { return levers().solved(); }
  void drawScene() override {
    for (int num = 1; num <= kLevers; ++num)
      put(lever(num), {{prop::x, leverX(num, levers().position(num))}});
  }
  void resetForReplay() override {
    put(kWinAnim, {{prop::frame, 0}, {prop::input, false}});
    put(kGameLevers, {{prop::input, true}});
  }
  // The gramophone has no music of its own: its melodies and its mechanism play on the music.
  void onPreOpen() override { calls::cmn::stopAllMus(ctx_); }
  void startMusic() override {}
  void onPreClose() override {
    if (inPlay_) ctx_.pf.sound.stop(chan::mus, playing(), kFadeOut);
  }
  void onClose() override {
    interrupt();
    if (!ctx_.pf.scene.exists(kPlayVideo)) return;
    ctx_.pf.video.seekFrame(kPlayVideo, 0);
    ctx_.pf.video.stop(kPlayVideo);
  }
  void afterWin(std::function<void()> winEnd) override;
  void reset() override;
  void skip() override;

 private:
  Levers levers() const { return Levers(state()); }
  std::string playing() const { return melody(levers().position(1), levers().position(2)); }
  void slide(int num, int from, int to, double seconds) {
    kit::start(ctx_, kit::track(lever(num), prop::x,
                                {{0, 0, {leverX(num, from)}}, {seconds, 0, {leverX(num, to)}}}));
  }
  // Every lever slid from where `before` has it to where the board has it now, 0.15 s a step;
  // the longest slide's time.
  double slideHome(const Levers& before);
  void changeTune(int num);
  void playRecord();
  void startPlay();
  void leverVideoEnd();
  void stopPlay();
  void interrupt();

  bool inPlay_ = false;
};

void MgRecording::installGame(const rt::Binder& op) {
  op("ChangeTune", [this](rt::Whole num) {
    if (num.value >= 1 && num.value <= kLevers) {
      changeTune(num.value);
      return;
    }
    ctx_.pf.log.write("[warning] mg_recording.ChangeTune: no lever " + std::to_string(num.value) +
                      " (1 or 2)");
  });
  op("PlayRecord", [this] { playRecord(); });
  op("FocusLever", [this](rt::Whole num, double inout) {
    if (num.value >= 1 && num.value <= kLevers)
      kit::keyHover(ctx_, lever(num.value) + "_focus", inout != 0);
  });
}

// ---- the levers ----

void MgRecording::changeTune(int num) {
  lock(true);
  level4::playSfx(ctx_, "aud_mg_recording_click_" + std::to_string(num));
  const std::string before = playing();
  Levers b = levers();
  const int from = b.position(num);
  const auto [to, direction] = Levers::step(num, from, b.direction(num));
  b.set(num, to, direction);
  if (inPlay_) {
    // The stop timer keeps the length the play started with.
    ctx_.pf.sound.stop(chan::mus, before, kChangeFade);
    ctx_.pf.sound.play(chan::mus, playing(), false, kFadeIn);
  }
  auto me = self<MgRecording>();
  kit::chain(ctx_,
             {kit::track(lever(num), prop::x,
                         {{0, 0, {leverX(num, from)}}, {kMove, 0, {leverX(num, to)}}})},
             [me] { me->checkWin(); });
}

double MgRecording::slideHome(const Levers& before) {
  double longest = 0;
  for (int num = 1; num <= kLevers; ++num) {
    const int from = before.position(num), to = levers().position(num);
    if (from == to) continue;
    const double seconds = kSlidePerStep * std::abs(to - from);
    slide(num, from, to, seconds);
    longest = std::max(longest, seconds);
  }
  return longest;
}

// ---- the play ----

void MgRecording::playRecord() {
  // The play lever takes no input while a melody plays; a call by name is refused too.
  if (inPlay_) {
    ctx_.pf.log.write("[warning] mg_recording.PlayRecord: a melody is playing already");
    return;
  }
  startPlay();
  auto me = self<MgRecording>();
  const double length =
      level4::recording::kMelodyLength[static_cast<std::size_t>(levers().position(1) - 1)];
  kit::chain(ctx_, {kit::wait(names().timer, length)}, [me] { me->stopPlay(); });
}

void MgRecording::startPlay() {
  inPlay_ = true;
  ctx_.pf.sound.play(chan::mus, playing(), false, kFadeIn);
  calls::cmn::playAudio(ctx_, chan::mus, mechLoop(), true);
  kit::playFree(ctx_, kRecord);
  kit::playFree(ctx_, kTonearm);
  put(kPlayLever, {{prop::input, false}});
  if (ctx_.pf.scene.exists(kPlayVideo)) {
    ctx_.pf.video.seekFrame(kPlayVideo, 0);
    auto me = self<MgRecording>();
    ctx_.pf.video.play(kPlayVideo,
                       rt::trigger("mg_recording.lever_video_end", [me] { me->leverVideoEnd(); }));
  }
}

// The lever's video plays over and over while the melody lasts, then gives the lever back.
void MgRecording::leverVideoEnd() {
  if (!inPlay_) {
    put(kPlayLever, {{prop::input, true}});
    return;
  }
  ctx_.pf.video.seekFrame(kPlayVideo, 0);
  auto me = self<MgRecording>();
  ctx_.pf.video.play(kPlayVideo,
                     rt::trigger("mg_recording.lever_video_end", [me] { me->leverVideoEnd(); }));
}

void MgRecording::stopPlay() {
  inPlay_ = false;
  ctx_.pf.sound.stop(chan::mus, playing(), kFadeOut);
  ctx_.pf.sound.stop(chan::mus, mechLoop(), kFadeOut);
  ctx_.pf.anim.stopSequence(kRecord);
  ctx_.pf.anim.stopSequence(kTonearm);
}

void MgRecording::interrupt() {
  if (!inPlay_) return;
  stopPlay();
  ctx_.pf.timers.stop(names().timer);
  put(kPlayLever, {{prop::input, true}});
}

// ---- the win ----

// The wait takes the play's stop timer over, so after the win the melody runs out by itself and
// the record goes on turning until the player leaves.
void MgRecording::afterWin(std::function<void()> winEnd) {
  double wait = kWaitInPlay;
  if (!inPlay_) {
    startPlay();
    wait = kWaitFromRest;
  }
  std::vector<kit::Step> steps = {kit::wait(names().timer, wait)};
  if (!replay()) {
    steps.push_back(kit::sound(level4::sfx("aud_mg_recording_win")));
    steps.push_back(kit::play(kWinAnim));
  }
  kit::chain(ctx_, std::move(steps), std::move(winEnd));
}

// ---- reset and skip ----

void MgRecording::reset() {
  interrupt();
  const Levers before(state());
  bool moved = false;
  for (int num = 1; num <= kLevers; ++num)
    moved = moved ||
            before.position(num) != level4::recording::kStart[static_cast<std::size_t>(num - 1)];
  // Both levers at their start: their directions stay as they are.
  if (!moved) return;
  lock(true);
  startConditions();
  const double longest = slideHome(before);
  auto me = self<MgRecording>();
  kit::chain(ctx_, {kit::wait(names().timer, longest)}, [me] { me->lock(false); });
}

void MgRecording::skip() {
  lock(true);
  if (auto e = entry()) e->set("skip", 1);
  interrupt();
  const Levers before(state());
  storeBoard(solvedBoard());
  const double longest = slideHome(before);
  auto me = self<MgRecording>();
  kit::chain(ctx_, {kit::wait(names().timer, longest)}, [me] { me->checkWin(); });
}

}  // namespace

}  // namespace level4::recording

void registerMgRecording(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::recording::MgRecording>(ctx, assetPath, name);
}

}  // namespace qv
