// The gallery hall: the room module on the chapter-content toolkit, hosting the statue's hands
// and the plane's flight, with its ambiences, the first entry's beat, the tablet vision owed, the
// zones' hooks, the note in the secret box, the gondola's ride and the statue's rocking hands.
#include "levels/level2/rm_galleryhall/rm_galleryhall.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "levels/level2/tablet_vision.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/common_audio.h"

namespace qv {

namespace level2::galleryhall {

namespace {

using kit::done;

constexpr const char* kMusic = "aud_detective_1_mus";
// The first entry's music plays once; the background music comes back after it.
constexpr double kMusicTime = 80;
constexpr int kMorph = 10;
constexpr const char* kNote = "obj_steps_note_1";
constexpr const char* kGondolaVideo = "assets/levels/level2/rm_galleryhall/vid_goingup";
constexpr double kRock = 0.15;

class RmGalleryhall : public kit::RoomModule {
 public:
  explicit RmGalleryhall(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        hands_(std::make_shared<ExhibitHands>(ctx)),
        plane_(std::make_shared<PlaneFlight>(ctx)) {
    hosts({hands_, plane_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    op("get_isaacskey", [this] { isaacsKey(); });
    op("clk_readnote3", [this] { readNote(); });
    op("clk_ongondola", [this] { gondola(); });
    op("touch_lvl2exhibit_statue", [this] { rockHands(); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    return {{.event = "use_plane", .last = [this](Context&) { planeUp(); }}};
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    hands_->host(zone(kExhibit)).on(hook::kClose, [this] {
      hands_->close();
      calls::cmn::closeNote(ctx_, false);
    });
    zone(kSteps).on(hook::kPreOpen, [this] { placeDonkeyVideo(); }).on(hook::kClose, [this] {
      calls::cmn::closeNote(ctx_, false);
    });
    zone(kFountain)
        .on(hook::kPreOpen,
            [this] { calls::cmn::playAudio(ctx_, chan::env, env("aud_zz_fountain_env")); })
        .on(hook::kPreClose, [this] { calls::cmn::stopAllEnvBut(ctx_, env(kHallEnv)); });
    plane_->host();
  }

  void preOpen() override {
    const std::string ambience = env(plane_->flying() ? kCopterEnv : kHallEnv);
    kit::ambienceAlone(ctx_, ambience);
    scene().set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
    // Also on entering the hall, so that the steps hold the video alike whether their zone has
    // been opened since the level was loaded or not.
    placeDonkeyVideo();
    if (plane_->flying()) plane_->drawScene();
    kit::playMorph(ctx_, kMorph);
    level2::tabletVisionPreOpen(ctx_);
  }

  void open() override {
    firstEntry();
    if (level2::tabletVisionOpen(ctx_)) return;
    if (plane_->flying()) plane_->checkWin();
  }

 private:
  // The donkey's video stands in its place on the steps once the statuette is in.
  void placeDonkeyVideo() {
    if (done(ctx_, "use_donkeystatuette") && scene().exists("vid_steps_donkey"))
      scene().attach("vid_steps_donkey", "obj_steps_donkeyplace");
  }

  void firstEntry() {
    if (!kit::firstOpening(ctx_, "galleryhall")) return;
    calls::cmn::stopAllMus(ctx_);
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kMusic), kMusicTime);
  }

  // The plane is up: only the copter is heard, and the camera's view sways.
  void planeUp() {
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playAudio(ctx_, chan::env, env(kCopterEnv));
    plane_->planeCamera();
  }

  // The key lies under the note: a click before the note is read reads it.
  void isaacsKey() {
    if (!done(ctx_, "clk_readnote3")) return readNote();
    room().takeNow("get_isaacskey");
  }

  void readNote() {
    calls::cmn::setEventDone(ctx_, "clk_readnote3");
    room().fire("clk_readnote3", kit::PartKind::Beg);
    room().fire("clk_readnote3", kit::PartKind::End);
    calls::cmn::showNote(ctx_, kNote);
  }

  void gondola() {
    room().fire("clk_ongondola", kit::PartKind::Beg);
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::setEventDone(ctx_, "clk_ongondola");
    calls::cmn::playFullscreenVideo(
        ctx_, kGondolaVideo,
        rt::trigger("rm_galleryhall.gondola_end",
                    [self = self<RmGalleryhall>()] {
                      self->room().fire("clk_ongondola", kit::PartKind::End);
                      self->scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
                      calls::cmn::gotoRoom(self->ctx_, "rm_ridezovsstudy");
                    }),
        level2::mus("aud_vid_goingup_mus"));
  }

  // The statue still wants its photo: the four hands rock on their rest angles.
  void rockHands() {
    const bool animated = scene().exists(handPicture(1));
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_zz_lvl2exhibit_statue");
    calls::cmn::showBbt(ctx_, "obj_lvl2exhibit_use_strangephoto");
    if (!animated) return;
    constexpr double kTilt[] = {0.05, -0.05, -0.05, 0.05};
    for (int n = 4; n >= 1; --n) {
      const double a = hand(n).base;
      const double b = a + kTilt[n - 1];
      kit::Step rock = kit::track(handPicture(n), prop::angle,
                                  {{0, 0, {a}}, {kRock, 0, {b}}, {2 * kRock, 0, {a}}});
      if (n > 1)
        kit::start(ctx_, rock);
      else
        kit::chain(ctx_, {rock}, [c = &ctx_] { calls::cmn::lockInput(*c, false); });
    }
  }

  std::shared_ptr<ExhibitHands> hands_;
  std::shared_ptr<PlaneFlight> plane_;
};

}  // namespace

}  // namespace level2::galleryhall

void registerRmGalleryhall(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::galleryhall::RmGalleryhall>(ctx, assetPath, name);
}

}  // namespace qv
