// Arthur's study: the room module on the chapter-content toolkit, with its entering and leaving,
// the hooks of the desk and the wardrobe, the mirror's take and the desk's keypad.
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"

#include <functional>
#include <memory>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_arthursstudy/desk_puzzle.h"
#include "levels/level1/rm_arthursstudy/sequences.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/room.h"
#include "shared/saved_state.h"

namespace qv {

namespace level1::arthursstudy {

namespace {

using kit::done;

const std::string kEnv = level1::env("aud_rm_arthursstudy_env");
constexpr const char* kTimer = "tmr_arthursstudy_timer";
constexpr const char* kScene = "ho_lookintopast";
constexpr const char* kDialog = "obj_arthursstudy_dialog_arthur2";

// The desk's code entry, attached to the note's use.
std::vector<kit::RowHooks> codeEntry(std::weak_ptr<level1::arthursstudy::DeskPuzzle> desk) {
  // The hook holds a weak pointer, so it does not keep the puzzle alive; if the puzzle has gone,
  // the note's use just skips the entry.
  return {{.event = "use_notewithpassword", .last = [desk](Context&) {
             if (auto p = desk.lock()) p->enterCode();
           }}};
}

// Runs the room from its event flags: preOpen and open look at which events are done and start
// what is still owed, so a scene put off by leaving is picked up at the next entry. The hooks of
// the desk and the wardrobe, set up in init, start the same scenes while the player stays in the
// room. Where a pre-open step locks the input, the matching open step or its sequence must release
// it, so the conditions in both places have to agree.
class RmArthursstudy : public kit::RoomModule {
 public:
  explicit RmArthursstudy(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::arthursstudy::declaration>()),
        desk_(std::make_shared<level1::arthursstudy::DeskPuzzle>(ctx)) {
    hosts({desk_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    // The skeleton's trunk moves with its arms; the arms end the touch.
    op("touch_skeleton", [this] {
      room().touchNow("touch_skeleton");
      kit::chain(ctx_, {kit::play("anm_skeleton_skeleton_2")}, {});
    });
    op("get_mysteriousmirror", [this] { takeMirror(); });
    op("use_activatedmagicball", [this] { level1::arthursstudy::useActivatedMagicBall(ctx_); });
    op("open_arthursdesk_mail", [this] { level1::arthursstudy::openMail(ctx_); });
    // This closes the e-mail that open_arthursdesk_mail shows, whereas open_arthursdesk_note lays
    // open the artifact list, a different object.
    op("close_arthursdesk_note", [this] { level1::arthursstudy::closeDeskNote(ctx_); });
    op("open_arthursdesk_note", [this] { level1::arthursstudy::openArtifactList(ctx_); });
  }

  std::vector<kit::RowHooks> rowHooks() override { return codeEntry(desk_); }

  void close() override {
    // Takes back the dialog that preOpen sets under this same condition; once the mirror is taken,
    // takeMirror has already cleared it.
    if (done(ctx_, "use_activatedmagicball") && !done(ctx_, "get_mysteriousmirror"))
      calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  void init() override {
    defineDesk();
    defineWardrobe();
    // The scroll starts out shut; a stale true would make the desk's pre-close hook count the list
    // as taken.
    if (auto t = table()) t->set("scroll_is_open", false);
  }

  void defineDesk() {
    Context* c = &ctx_;
    auto deskZone = desk_->host(zone(level1::arthursstudy::kDesk));
    // Locks while the zone opens so that nothing can be pressed before the scare. The open hook
    // tests the same condition, and scare lifts the lock when it ends.
    deskZone.on(hook::kPreOpen, [this, c] {
      desk_->preOpen();
      if (done(*c, "clk_reademail") && !done(*c, "opn_arthursdeskscare"))
        calls::cmn::lockInput(*c, true);
    });
    deskZone.on(hook::kOpen, [this, c] {
      desk_->open();
      // A scare not yet seen after the e-mail was read comes at once.
      if (done(*c, "clk_reademail") && !done(*c, "opn_arthursdeskscare")) {
        // Marked before it plays, so opening the desk again cannot start it twice.
        calls::cmn::setEventDone(*c, "opn_arthursdeskscare");
        calls::cmn::stopAllMus(*c);
        level1::arthursstudy::scare(*c);
      }
    });
    deskZone.on(hook::kPreClose, [c] {
      // Shutting the desk with the list open counts as taking it. This comes before the close
      // hook, which then finds get_artifactlist done and leaves the hint alone.
      if (!level1::arthursstudy::scrollIsOpen(*c)) return;
      level1::arthursstudy::putAwayArtifactList(*c, 0.2);
      calls::cmn::setEventDone(*c, "get_artifactlist");
      calls::cmn::callEventHandler(*c, "get_artifactlist");
      kit::playTakeSound(*c);
    });
    deskZone.on(hook::kClose, [c] {
      calls::cmn::closeNote(*c, false);
      calls::common_impl::setHintKeepsNote(*c, false);
      if (!done(*c, "get_artifactlist")) {
        c->pf.scene.set("obj_arthursdesk_note_2",
                        rt::Table{{prop::opacity, 0}, {prop::input, false}});
        kit::setHintField(*c, "get_artifactlist", "get_obj", "spr_arthursdesk_scroll");
      }
      // The medallion's cut scene waits for the desk to shut. If it has not been started by the
      // next entry to the study, open starts it from the same two flags.
      if (done(*c, "get_arthursmedallion") && !done(*c, "opn_arthursdeskmedallion")) {
        calls::cmn::setEventDone(*c, "opn_arthursdeskmedallion");
        level1::arthursstudy::outsideCutScene(*c);
      }
    });
  }

  void defineWardrobe() {
    auto wardrobe = zone(level1::arthursstudy::kWardrobe);
    std::weak_ptr<kit::Room> weak = roomPtr();
    Context* c = &ctx_;
    // The folder is never left behind in an open wardrobe.
    wardrobe.on(hook::kPreClose, [weak, c] {
      auto room = weak.lock();
      // Taking the folder here lets the close hook below find get_folder done and seat Arthur.
      if (room && done(*c, "clk_openwardrobe") && !done(*c, "get_folder"))
        room->takeNow("get_folder");
    });
    wardrobe.on(hook::kClose, [c] {
      if (!done(*c, "get_folder") || done(*c, "opn_arthursstudyarthur")) return;
      // A zone shut by leaving the study (the map, the hint's way elsewhere) would lock the room
      // entered for a sequence that the study, put away, never ends: the study's next entry
      // seats Arthur from the flags instead.
      if (calls::room::isSwitching(*c)) return;
      calls::cmn::lockInput(*c, true);
      level1::arthursstudy::arthurSitsDown(*c);
    });
  }

  // Splits the mirror's handler parts round the fade: Inv and Mid come at once, End and Loc when
  // the dialogue group is gone. Input stays locked in between, and keep holds the module alive
  // because the callback uses this.
  void takeMirror() {
    calls::cmn::setEventDone(ctx_, "get_mysteriousmirror");
    room().fire("get_mysteriousmirror", kit::PartKind::Inv);
    room().fire("get_mysteriousmirror", kit::PartKind::Mid);
    calls::interface_impl::showGlobalTask(ctx_);
    kit::playTakeSound(ctx_);
    calls::common_impl::setCurrentDialog(ctx_, "");
    calls::cmn::lockInput(ctx_, true);
    kit::chain(ctx_, {kit::fade(kDialog, 1, 0, 0.5)}, [this, keep = shared_from_this()] {
      calls::cmn::lockInput(ctx_, false);
      room().fire("get_mysteriousmirror", kit::PartKind::End);
      // Bound to the subway: it waits there.
      room().fire("get_mysteriousmirror", kit::PartKind::Loc);
    });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, kEnv);
    // The medallion without the list means the list was passed by, so it is granted here.
    if (done(ctx_, "get_arthursmedallion") && !done(ctx_, "get_artifactlist")) {
      calls::cmn::setEventDone(ctx_, "get_artifactlist");
      calls::cmn::callEventHandler(ctx_, "get_artifactlist");
    }
    auto& s = scene();
    if (!done(ctx_, "opn_arthursstudy")) {
      calls::cmn::lockInput(ctx_, true);
    } else if (!done(ctx_, "win_lookintopast")) {
      // The scene is still unwon: the study stays black and locked, since open sends the player
      // back to kScene after 0.1 seconds.
      calls::cmn::lockInput(ctx_, true);
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
    } else {
      // White must be set again because outsideCutScene leaves the room tinted black.
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
    }
    // The deferred cut scene or Arthur's sitting down runs from Open.
    if ((done(ctx_, "get_arthursmedallion") && !done(ctx_, "opn_arthursdeskmedallion")) ||
        (done(ctx_, "get_folder") && !done(ctx_, "opn_arthursstudyarthur")))
      calls::cmn::lockInput(ctx_, true);
    if (done(ctx_, "win_lookintopast") && tutorialsOffered(savedState(ctx_)) &&
        !done(ctx_, "tutor_10")) {
      auto arrows = rt::newList({rt::newTable({{"pos_x", -260}, {"pos_y", 220}, {"ang", 2.6}})});
      calls::cmn::tutorialShow(ctx_, "tutor_10", 400, 400, rt::Value(arrows));
    }
    if (done(ctx_, "use_activatedmagicball") && !done(ctx_, "get_mysteriousmirror")) {
      // The ball's event is marked before the dialogue starts, so coming back does not replay it:
      // Arthur is shown in the animation the dialogue ends on, with the mirror still to be taken.
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
      kit::chain(ctx_, {kit::play("anm_arthursstudy_dialog_arthur2_body_2")}, {});
    }
    kit::playMorph(ctx_, 2);
  }

  void open() override {
    if (!done(ctx_, "opn_arthursstudy")) {
      // Set at the start, so a first visit cut short continues next time through the branch for an
      // unwon scene.
      calls::cmn::setEventDone(ctx_, "opn_arthursstudy");
      level1::playSfx(ctx_, "aud_rm_arthursstudy_anim");
      kit::chain(
          ctx_,
          {kit::play("anm_arthursstudy_rick_hand"), kit::run([](Context& c) {
             c.pf.scene.set("anm_arthursstudy_rick_vision", rt::Table{{prop::frame, 0}});
             c.pf.anim.playSequence(
                 "anm_arthursstudy_rick_vision",
                 c.pf.scene.getProp("anm_arthursstudy_rick_vision", prop::sequence).toString(),
                 rt::Value());
           }),
           kit::wait(kTimer, 0.4)},
          [this, keep = shared_from_this()] {
            calls::cmn::lockInput(ctx_, false);
            calls::cmn::showBbt(ctx_, "arthursstudy_open");
            calls::cmn::callEventHandler(ctx_, "opn_arthursstudy");
            calls::cmn::gotoRoom(ctx_, kScene);
          });
    } else if (!done(ctx_, "win_lookintopast")) {
      kit::chain(ctx_, {kit::wait(kTimer, 0.1)}, [this, keep = shared_from_this()] {
        calls::cmn::lockInput(ctx_, false);
        calls::cmn::gotoRoom(ctx_, kScene);
      });
    }
    // At most one of the two runs per entry. The cut scene ends in another room, so if Arthur's
    // sitting down is also due, it waits for a later visit.
    if (done(ctx_, "get_arthursmedallion") && !done(ctx_, "opn_arthursdeskmedallion")) {
      calls::cmn::setEventDone(ctx_, "opn_arthursdeskmedallion");
      // outsideCutScene does not unlock, so the lock from preOpen is lifted here; arthurSitsDown
      // lifts it by itself.
      calls::cmn::lockInput(ctx_, false);
      level1::arthursstudy::outsideCutScene(ctx_);
    } else if (done(ctx_, "get_folder") && !done(ctx_, "opn_arthursstudyarthur")) {
      level1::arthursstudy::arthurSitsDown(ctx_);
    }
  }

  std::shared_ptr<level1::arthursstudy::DeskPuzzle> desk_;
};

}  // namespace

}  // namespace level1::arthursstudy

void registerRmArthursstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::arthursstudy::RmArthursstudy>(ctx, assetPath, name);
}

}  // namespace qv
