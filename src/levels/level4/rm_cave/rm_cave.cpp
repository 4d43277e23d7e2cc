// The cave on the room frame: the first entry, the lost souls' phases read from the saved flags
// (the vessel set, the souls waiting with the symbol, the symbol taken), the zones' hooks (the
// prisoner's note, the roots' fire and puzzles, the souls' rise when the obelisk closes), the
// soul vessel's three places in two rooms, the roots' two wooden parts, the symbol's take and
// the insects' loop.
#include <memory>
#include <string>

#include "levels/common/port/port.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level4/calls/rm_lvl4plateau.h"
#include "levels/level4/chapter_assets.h"
#include "levels/level4/rm_cave/rm_cave.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/subroom.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::cave {

namespace {

using kit::done;

constexpr int kMorph = 26;
constexpr const char* kTension = "aud_tension_pluck_mus";
constexpr double kTensionTime = 96;
constexpr const char* kBugsTimer = "tmr_cave_timer_bugs";
constexpr const char* kInsideBack = "obj_roots_inside_back";
constexpr double kSymbolFade = 0.5;

class RmCave : public kit::RoomModule {
 public:
  explicit RmCave(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        souls_(std::make_shared<LostSouls>(ctx)),
        discs_(std::make_shared<Discs>(ctx)),
        miniHo_(std::make_shared<RootsMiniHo>(ctx)) {
    hosts({discs_, miniHo_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    souls_->install(op);
    op("get_keypart3", [this] { takeWoodenPart("get_keypart3", "get_stonepart"); });
    op("get_stonepart", [this] { takeWoodenPart("get_stonepart", "get_keypart3"); });
    op("get_guardianssymbol", [this] { takeSymbol(); });
    op("open_prisoner_note", [this] { openNote(); });
    op("close_prisoner_note", [this] { closeNote(); });
    // The spots go on from the frame their animation stands at; only the dome starts over.
    for (const auto& t : room().view().decl().touches)
      if (t.handler != "touch_dome_dome") {
        const kit::TouchRow* row = &t;
        op(t.handler, [this, row] { touchOn(*row); });
      }
  }

  std::vector<kit::RowHooks> rowHooks() override {
    auto closes = [](const char* zone, std::vector<std::string> withZoneEnd) {
      // The zone's end closes the zone itself once its last event is in.
      return [zone, withZoneEnd](Context& ctx) {
        if (kit::holds(ctx, kit::ifDone(withZoneEnd))) return;
        if (calls::subroom::current(ctx) == rt::Value(zone)) calls::common::closeSubRoom(ctx);
      };
    };
    auto secondDragon = [closes](const char* other) {
      return [closes, other](Context& ctx) {
        if (done(ctx, other)) closes(kDome, {"use_keypart"})(ctx);
      };
    };
    auto drawingFirst = [this](const char* other) {
      return kit::run([this, other](Context& ctx) {
        if (done(ctx, other) && !done(ctx, "get_soulvesseldrawing"))
          room().takeNow("get_soulvesseldrawing");
      });
    };
    return {
        {.event = "use_soulvessel1",
         .last = [this](Context&) { room().takeNow("get_soulvessel2"); }},
        {.event = "use_soulvessel2",
         .last = [](Context& ctx) { calls::rm_lvl4plateau::takeSoulvessel3(ctx); }},
        // The lock stays on: the zone's closing raises the souls.
        {.event = "use_soulvessel3", .last = closes(kObelisk, {"get_potionvial", "get_snakehead"})},
        {.event = "get_soulvessel2", .after = closes(kPrisoner, {"get_keypart1"})},
        {.event = "get_keypart1", .after = [this](Context&) { closeNote(); }},
        {.event = "use_woodendisk",
         .last =
             [](Context& ctx) {
               calls::cmn::miniGameShow(ctx, "roots");
               port::setDragMode(ctx, false);
             }},
        {.event = "use_waterdragonstatuette",
         .last = secondDragon("use_firedragonstatuette"),
         .leadIn = {drawingFirst("use_firedragonstatuette")}},
        {.event = "use_firedragonstatuette",
         .last = secondDragon("use_waterdragonstatuette"),
         .leadIn = {drawingFirst("use_waterdragonstatuette")}},
    };
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    zone(kPrisoner).on(hook::kClose, [this] { prisonerClosed(); });
    // The fire's ambience is the room's own, beside the two puzzles' shares.
    kit::hostTogether(zone(kRoots), {discs_, miniHo_})
        .on(hook::kPreOpen, [this] { rootsPreOpen(); })
        .on(hook::kPreClose, [this] { rootsPreClose(); });
    zone(kObelisk).on(hook::kClose, [this] { obeliskClosed(); });
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kCaveEnv));
    if (!animProgress_) {
      animProgress_ = true;
      startBugs();
    }
    if (soulsOwed())
      calls::cmn::lockInput(ctx_, true);
    else if (soulsWait())
      calls::common_impl::setCurrentDialog(ctx_, kDialog);
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    entryBeats();
    if (soulsWait()) calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTalkMusic), true);
  }

  void close() override {
    if (done(ctx_, "use_soulvessel3") && !done(ctx_, "get_guardianssymbol"))
      calls::common_impl::setCurrentDialog(ctx_, "");
  }

 private:
  // The vessel is set and the souls have not risen yet.
  bool soulsOwed() { return done(ctx_, "use_soulvessel3") && !done(ctx_, "opn_caveaftervessel"); }
  // The girl holds the symbol out (or is about to).
  bool soulsWait() {
    return done(ctx_, "opn_caveaftervessel") && !done(ctx_, "get_guardianssymbol");
  }
  bool fireBurns() {
    return done(ctx_, "get_keypart3") && done(ctx_, "get_stonepart") && !done(ctx_, "use_icespell");
  }

  void entryBeats() {
    if (kit::firstOpening(ctx_, "cave")) {
      calls::cmn::playMusicOnce(ctx_, common_audio::path(kTension), kTensionTime);
      return;
    }
    // A game left between the vessel's placing and the souls' rise: `preOpen` has locked.
    if (soulsOwed()) {
      calls::cmn::setEventDone(ctx_, "opn_caveaftervessel");
      soulsRise(ctx_, souls_, false, false);
    }
  }

  // The insects: one, 5 s, the other, then 16 to 20 whole seconds, for as long as the level runs.
  void startBugs() {
    std::weak_ptr<ScriptModule> me = weak_from_this();
    kit::cycle(ctx_,
               {kit::play("anm_cave_bug_1"), kit::wait(kBugsTimer, 5), kit::play("anm_cave_bug_2"),
                kit::pause(kBugsTimer, 16, 20)},
               [me] { return !me.expired(); });
  }

  // ---- the zones ----

  void prisonerClosed() {
    calls::cmn::closeNote(ctx_, false);
    calls::common_impl::setHintKeepsNote(ctx_, false);
    if (!done(ctx_, "get_keypart1")) kit::setHintField(ctx_, "get_keypart1", "get_obj", kDiary);
  }

  void obeliskClosed() {
    calls::cmn::closeNote(ctx_, false);
    if (!soulsOwed()) return;
    calls::cmn::setEventDone(ctx_, "opn_caveaftervessel");
    soulsRise(ctx_, souls_, true, true);
  }

  void rootsPreOpen() {
    discs_->preOpen();
    miniHo_->preOpen();
    if (fireBurns()) calls::cmn::playAudio(ctx_, chan::env, level4::env(kRootsEnv));
  }

  void rootsPreClose() {
    discs_->preClose();
    miniHo_->preClose();
    if (fireBurns()) calls::cmn::stopAllEnvBut(ctx_, level4::env(kCaveEnv));
  }

  // ---- the handlers of its own ----

  // The second of the two wooden parts withdraws the roots before its end part.
  void takeWoodenPart(const char* event, const char* other) {
    if (!kit::takeByHand(room(), ctx_, event, {kit::PartKind::Inv, kit::PartKind::Mid})) return;
    kit::playTakeSound(ctx_);
    if (!done(ctx_, other)) return room().fire(event, kit::PartKind::End);
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_zz_roots_woodenpart");
    kit::start(ctx_, playOn("anm_roots_roots_back"));
    kit::start(ctx_, playOn("anm_roots_roots"));
    const std::string e = event;
    kit::chain(ctx_,
               {playOn("anm_roots_mmg_back"),
                kit::track(kInsideBack, prop::scale,
                           {pf::Key{0, 0, {0.67}}, pf::Key{0.5, 0, {0.67}}, pf::Key{1.5, 0, {1}}})},
               [this, keep = self<RmCave>(), e] {
                 room().fire(e, kit::PartKind::End);
                 calls::cmn::lockInput(ctx_, false);
                 calls::cmn::playAudio(ctx_, chan::env, level4::env(kRootsEnv));
               });
  }

  // The symbol from the girl's hands: the souls fade and vanish.
  void takeSymbol() {
    if (!kit::takeByHand(room(), ctx_, "get_guardianssymbol",
                         {kit::PartKind::Inv, kit::PartKind::Mid}))
      return;
    calls::cmn::lockInput(ctx_, true);
    calls::common_impl::setCurrentDialog(ctx_, "");
    kit::playTakeSound(ctx_);
    kit::chain(ctx_,
               {kit::fade(kDialog, 1, 0, kSymbolFade), kit::run([](Context& ctx) {
                  calls::cmn::stopAllMus(ctx);
                  calls::common_impl::playBackgroundMusic(ctx);
                  level4::playSfx(ctx, "aud_rm_cave_move_3");
                }),
                kit::play(kSouls, "func_ghost_disappear")},
               [this, keep = self<RmCave>()] {
                 calls::cmn::lockInput(ctx_, false);
                 room().fire("get_guardianssymbol", kit::PartKind::End);
                 calls::interface_impl::showGlobalTask(ctx_);
               });
  }

  // A touch as the toolkit plays it, the spot's animation going on from where it stands; a spot
  // that is gone takes no lock.
  void touchOn(const kit::TouchRow& r) {
    const bool animated = ctx_.pf.scene.exists(r.object);
    if (animated) calls::cmn::lockInput(ctx_, true);
    calls::cmn::playAudio(ctx_, chan::snd, r.sound);
    calls::cmn::showBbt(ctx_, r.text);
    if (!animated) return;
    kit::chain(ctx_, {playOn(r.object)},
               [this, keep = self<RmCave>()] { calls::cmn::lockInput(ctx_, false); });
  }

  // The hint shows the key part while the note is open, without closing it.
  void openNote() {
    if (!done(ctx_, "get_keypart1")) kit::setHintField(ctx_, "get_keypart1", "get_obj", kKeyInNote);
    calls::common_impl::setHintKeepsNote(ctx_, true);
    calls::cmn::showNote(ctx_, kNote);
  }

  void closeNote() {
    if (!done(ctx_, "get_keypart1")) kit::setHintField(ctx_, "get_keypart1", "get_obj", kDiary);
    calls::common_impl::setHintKeepsNote(ctx_, false);
    calls::cmn::closeNote(ctx_, true);
  }

  std::shared_ptr<LostSouls> souls_;
  std::shared_ptr<Discs> discs_;
  std::shared_ptr<RootsMiniHo> miniHo_;
  bool animProgress_ = false;
};

}  // namespace

}  // namespace level4::cave

void registerRmCave(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::cave::RmCave>(ctx, assetPath, name);
}

}  // namespace qv
