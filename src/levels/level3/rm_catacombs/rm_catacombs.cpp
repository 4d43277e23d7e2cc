// The catacombs: the room module on the chapter-content toolkit, with the first arrival, the dark
// room's light that follows the pointer, the three light points and Zediza's line that lights the
// room, the summoning staff that calls up the guardian, the encounter it hosts, the obelisk's
// crystal, the tombstone's cover and morph object 16.
#include <cmath>
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level3/chapter_assets.h"
#include "levels/level3/rm_catacombs/rm_catacombs.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"

namespace qv {

namespace level3::catacombs {

pf::Vec2 lightAt(pf::Vec2 at) {
  constexpr double kLeft = -55, kRight = 1145, kTop = 85, kBottom = 625;
  const auto held = [](double v, double lo, double hi) { return std::min(std::max(v, lo), hi); };
  return {held(std::floor(at.x), kLeft, kRight), held(std::floor(at.y), kTop, kBottom)};
}

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_catacombs_env";
constexpr const char* kPluckMusic = "aud_tension_pluck_mus";
constexpr double kPluckTime = 96;
constexpr const char* kVoxLoop = "aud_tension_vox_loop_mus";
constexpr const char* kCover = "anm_tombstone_tombstonecover";
constexpr const char* kStaffPlace = "obj_tombstone_use_summonstaff";
constexpr double kFollowStep = 0.001;
constexpr double kLineTime = 8.5;
constexpr int kMorph = 16;

class RmCatacombs : public kit::RoomModule {
 public:
  explicit RmCatacombs(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        guard_(std::make_shared<Lvl3Guard>(ctx)) {
    hosts({guard_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("move_lighter", [this] { moveLighter(); });
    op("clk_oldlighter2", [this](rt::Whole n) {
      if (n < 1 || n > kLightPoints) {
        ctx_.pf.log.write("[warning] rm_catacombs.clk_oldlighter2: no light point " +
                          std::to_string(n.value) + "; ignored");
        return;
      }
      clickPoint(n);
    });
    op("use_summonstaff", [this] { useSummonStaff(); });
    op("touch_tombstone_cover", [this](const rt::Value& n) {
      touchCover(n.num(0) == 1 ? "obj_tombstone_use_summonstaff" : "obj_tombstone_use_deathdate");
    });
    op("dialog_lvl3guard_continue", [this](rt::Whole n) { guard_->continued(n); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kObelisk).on(hook::kPreOpen, [this] {
      if (done(ctx_, "use_lvl3fossilizedegg") && !done(ctx_, "get_shiningcrystal"))
        kit::playFree(ctx_, "anm_obelisk_shiningcrystal");
    });
    // After the summoning staff's use, the zone's closing calls up the guardian. Once he is there
    // (his dialogue current) a later look into the tomb calls nothing up: his coming and first
    // phrases again would lay scene 1 over the scene under way.
    zone(kTombstone).on(hook::kClose, [this] {
      if (guard_->inPlay() && calls::common_impl::currentDialog(ctx_) != kDialog) guard_->appear();
    });
    guard_->host();
    lighterAnim_ = 0;
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, env(kEnv));
    if (done(ctx_, "use_oldlighter2") && !lit(ctx_)) moveLighter();
    if (guard_->inPlay()) calls::common_impl::setCurrentDialog(ctx_, kDialog);
    guard_->preOpen();
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    firstArrival();
    guard_->open();
  }

  void close() override {
    if (guard_->inPlay()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  void firstArrival() {
    if (kit::firstOpening(ctx_, "catacombs")) {
      calls::interface_impl::showGlobalTask(ctx_);
      playSfx(ctx_, "aud_rm_catacombs_first_appear");
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kPluckMusic), kPluckTime);
    }
    if (guard_->inPlay())
      calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kVoxLoop), true);
  }

  // One step of the follow: the light moved under the pointer and the timer armed for the next.
  void moveLighter() {
    auto& s = scene();
    if (!s.exists(kLight)) return;
    const pf::Vec2 at = lightAt(ctx_.pf.pointer.position());
    s.set(kLight, rt::Table{{prop::x, at.x}, {prop::y, at.y}});
    widget::kit::armTimer(ctx_, kTimer, kFollowStep, rt::Value("rm_catacombs.move_lighter()"),
                          "rm_catacombs.move_lighter");
  }

  void clickPoint(int n) {
    if (done(ctx_, lightEvent(n))) return;
    calls::cmn::lockInput(ctx_, true);
    ++lighterAnim_;
    playSfx(ctx_, "aud_use_oldlighter2");
    kit::start(ctx_, kit::fade(lightPoint(n), 1, 0, 0.2));
    bool completes = true;
    for (int k = 1; k <= kLightPoints; ++k)
      if (k != n && !done(ctx_, lightEvent(k))) completes = false;
    if (completes) kit::start(ctx_, kit::fade(kLight, 1, 0, 0.3));
    // Point 1 lights the bell, whatever its place in the order.
    if (n == 1) {
      kit::start(ctx_, kit::track("anm_catacombs_bell_dark", prop::opacity,
                                  {{0, 0, {1}}, {0.27, 0, {1}}, {0.58, 0, {0}}}));
      kit::start(ctx_, kit::track("anm_catacombs_bell_light", prop::opacity,
                                  {{0, 0, {0}}, {0.27, 0, {0}}, {0.58, 0, {1}}}));
    }
    kit::chain(ctx_, {kit::play(darkness(n))}, [this, n, keep = self<RmCatacombs>()] {
      calls::cmn::setEventDone(ctx_, lightEvent(n));
      --lighterAnim_;
      if (lit(ctx_)) return zedizasLine(n);
      calls::cmn::callEventHandler(ctx_, lightEvent(n));
      if (lighterAnim_ == 0) calls::cmn::lockInput(ctx_, false);
    });
  }

  // The point that lights the room last: Zediza's line on the follow's timer, which ends the
  // follow, with input locked until it is over; then the point's parts light the room.
  void zedizasLine(int n) {
    calls::cmn::showDlgBbt(ctx_, "catacombs_zediza_voc");
    calls::cmn::playAudio(ctx_, chan::voc, voc("aud_3lvl_zediza_4_voc"));
    kit::chain(ctx_,
               {kit::lipSync("obj_catacombs_zediza_head", "anm_catacombs_zediza_head",
                             "vid_catacombs_zediza_lipsync", kTimer, kLineTime)},
               [this, n, keep = self<RmCatacombs>()] {
                 calls::cmn::lockInput(ctx_, false);
                 calls::cmn::callEventHandler(ctx_, lightEvent(n));
                 calls::widgets::blackbartextHide(ctx_);
               });
  }

  // The staff's use ends without its `_end`: the lock lasts into the encounter, which shows the
  // dialogue itself at its second phrase, and the zone's closing calls the guardian up.
  void useSummonStaff() {
    const char* item = "inv_summonstaff";
    if (calls::cmn::applyObj(ctx_, item, kTombstoneGate)) {
      calls::cmn::gotoSubRoom(ctx_, kTombstone);
      return;
    }
    if (!calls::cmn::applyObj(ctx_, item, kStaffPlace)) {
      calls::cmn::wrongApply(ctx_);
      return;
    }
    room().fire("use_summonstaff", kit::PartKind::Inv);
    room().fire("use_summonstaff", kit::PartKind::Beg);
    calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_use_summonstaff");
    kit::chain(ctx_, {kit::play(kCover, "func_staff_use")}, [this, keep = self<RmCatacombs>()] {
      calls::cmn::setEventDone(ctx_, "use_summonstaff");
      calls::common::closeSubRoom(ctx_);
      if (scene().exists(kCover))
        scene().set(kCover, rt::Table{{prop::frame, 0},
                                      {prop::sequence, "func_cover_clk"},
                                      {prop::playing, false}});
    });
  }

  // A spot whose animation is gone takes no lock, so input never stays locked.
  void touchCover(const char* text) {
    const bool animated = scene().exists(kCover);
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_tombstone_cover");
    calls::cmn::showBbt(ctx_, text);
    if (!animated) return;
    kit::chain(ctx_, {kit::play(kCover)},
               [this, keep = self<RmCatacombs>()] { calls::cmn::lockInput(ctx_, false); });
  }

  std::shared_ptr<Lvl3Guard> guard_;
  int lighterAnim_ = 0;
};

}  // namespace

}  // namespace level3::catacombs

void registerRmCatacombs(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::catacombs::RmCatacombs>(ctx, assetPath, name);
}

}  // namespace qv
