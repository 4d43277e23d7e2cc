// Arthur's lab on the room frame: the entries that start a conversation or replay the waiting cut
// scene, the key phase with Darina holding the key out, the locker's first opening and its
// instruction handed over on a later one, and the machine zone's close that leads into the
// second conversation.
#include <memory>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_arthurslab/rm_arthurslab.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"

namespace qv {

namespace level4::arthurslab {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_arthurslab_env";
constexpr int kMorph = 22;

class RmArthurslab : public kit::RoomModule {
 public:
  explicit RmArthurslab(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        dialogues_(std::make_shared<Dialogues>(ctx)),
        reagents_(std::make_shared<Reagents>(ctx)),
        flasks_(std::make_shared<Flasks>(ctx)),
        switches_(std::make_shared<Switches>(ctx)) {
    hosts({reagents_, flasks_, switches_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    dialogues_->install(op);
    op("get_machinekey", [this] { takeKey(); });
    op("touch_labtable", [this](rt::Whole num) { touchTable(num); });
  }

  std::vector<kit::RowHooks> rowHooks() override {
    // The doors open on the gloves: they are taken first when they still lie there.
    return {{.event = "use_pitchfork", .first = [this](Context& ctx) {
               if (!done(ctx, "get_gloves")) room().takeNow("get_gloves");
             }}};
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    reagents_->host(zone(kTable));
    flasks_->host(zone(kLocker)).on(hook::kOpen, [this] { lockerOpened(); });
    switches_->host(zone(kMachine)).on(hook::kClose, [this] { machineClosed(); });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    if (startsScene()) calls::cmn::lockInput(ctx_, true);
    if (keyHeldOut()) calls::common_impl::setCurrentDialog(ctx_, kDialog1);
    if (done(ctx_, "use_listofchemicals") && !done(ctx_, "win_lockerwithchemicals"))
      showMovedFlasks();
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!done(ctx_, "opn_arthurslab")) return dialogues_->begin(1);
    if (secondDialogueDue()) return dialogues_->begin(2);
    if (!done(ctx_, "opn_arthurslabdlg")) return;
    // The story has moved on to the observation: every entry replays the wait on the way there.
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::stopAllEnv(ctx_);
    playWaiting(ctx_, [&ctx = ctx_] { toObservation(ctx); });
  }

  void close() override {
    if (keyHeldOut()) calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  bool keyHeldOut() { return done(ctx_, "opn_arthurslab") && !done(ctx_, "get_machinekey"); }
  bool secondDialogueDue() {
    return done(ctx_, "win_radioactivitydatingmachine") && !done(ctx_, "opn_arthurslabdlg");
  }
  // `Open` will start a conversation or the cut scene.
  bool startsScene() {
    return !done(ctx_, "opn_arthurslab") || secondDialogueDue() || done(ctx_, "opn_arthurslabdlg");
  }

  // The key on Darina's hand: it flies in as she fades out.
  void takeKey() {
    if (!kit::takeByHand(room(), ctx_, "get_machinekey", {kit::PartKind::Inv, kit::PartKind::Mid}))
      return;
    talk::leave(ctx_, kDialog1, [this, keep = self<RmArthurslab>()] {
      room().fire("get_machinekey", kit::PartKind::End);
    });
  }

  void touchTable(int num) {
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_xx_zz_labtable");
    calls::cmn::showBbt(ctx_,
                        num == 1 ? "obj_labtable_use_gloves" : "obj_labtable_use_chemicalset");
    kit::chain(ctx_, {kit::play("anm_labtable_flask")},
               [this, keep = self<RmArthurslab>()] { calls::cmn::lockInput(ctx_, false); });
  }

  void lockerOpened() {
    if (!done(ctx_, "opn_lockerwithchemicals")) {
      calls::cmn::setEventDone(ctx_, "opn_lockerwithchemicals");
      calls::cmn::showDlgBbt(ctx_, "lockerwithchemicals_arthur_voc");
      calls::cmn::playAudio(ctx_, chan::voc, level4::voc("aud_4lvl_arthur_2_voc"));
      return;
    }
    if (done(ctx_, "use_listofchemicals") && !done(ctx_, "win_lockerwithchemicals"))
      return flasks_->checkWin();
    // A win whose hand-over was cut short hands the instruction over now.
    if (!done(ctx_, "win_lockerwithchemicals") || done(ctx_, "get_machineinstruction")) return;
    calls::cmn::lockInput(ctx_, true);
    kit::chain(ctx_, {kit::play("anm_lockerwithchemicals_machineinstruction")},
               [this, keep = self<RmArthurslab>()] { handOverInstruction(ctx_); });
  }

  // The room view shows the flasks already moved into the set.
  void showMovedFlasks() {
    for (int i = 1; i <= 3; ++i) {
      if (!flasks_->flag(i)) continue;
      const std::string copy = "spr_arthurslab_lockerwithchemicals_flask_" + std::to_string(i);
      kit::runOps(ctx_, {kit::del(copy), kit::show(copy + "_2")});
    }
  }

  void machineClosed() {
    calls::cmn::closeNote(ctx_, false);
    if (secondDialogueDue()) dialogues_->begin(2);
  }

  std::shared_ptr<Dialogues> dialogues_;
  std::shared_ptr<Reagents> reagents_;
  std::shared_ptr<Flasks> flasks_;
  std::shared_ptr<Switches> switches_;
};

}  // namespace

}  // namespace level4::arthurslab

void registerRmArthurslab(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::arthurslab::RmArthurslab>(ctx, assetPath, name);
}

}  // namespace qv
