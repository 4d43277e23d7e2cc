// Arthur's study: the room module on the chapter-content toolkit, with its entering and leaving,
// the hooks of the desk and the wardrobe, and the desk puzzle's saved digits.
#include "levels/level1/rm_arthursstudy/rm_arthursstudy.h"

#include <memory>

#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/subroom.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using study::kRoom;

constexpr const char* kEnv = "assets/levels/level1/audio/env/aud_rm_arthursstudy_env";
constexpr const char* kTimer = "tmr_arthursstudy_timer";
constexpr const char* kScene = "ho_lookintopast";
constexpr const char* kDialog = "obj_arthursstudy_dialog_arthur2";

bool done(Context& ctx, const char* event) {
  return calls::cmn::isEventDone(ctx, event);
}

class RmArthursstudy : public ScriptModule {
 public:
  explicit RmArthursstudy(Context& ctx)
      : ScriptModule(ctx, kRoom),
        room_(std::make_shared<kit::Room>(ctx, study::declaration())),
        desk_(ctx, "win_arthursdesk") {}

 protected:
  void install(const rt::Binder& op) override {
    room_->install(op);
    op(hook::kInit, [this] { init(); });
    op(hook::kLoad, [this] { desk_.load([](rt::Table&) {}); });
    op(hook::kPreOpen, [this] { preOpen(); });
    op(hook::kOpen, [this] { open(); });
    op(hook::kPreClose, [] {});
    op(hook::kClose, [this] {
      if (done(ctx_, "use_activatedmagicball") && !done(ctx_, "get_mysteriousmirror"))
        setCurrentDialog("");
    });
  }

 private:
  void init() {
    for (const char* zone : {study::kDesk, study::kWardrobe})
      ctx_.rt.call("subroom", "Define", {zone});
    if (auto t = table()) t->set("scroll_is_open", false);
    defineWardrobe();
    room_->declare();
  }

  void defineWardrobe() {
    auto hooks = ctx_.rt.global(study::kWardrobe).table();
    if (!hooks) return;
    std::weak_ptr<kit::Room> weak = room_;
    Context* c = &ctx_;
    // The folder is never left behind in an open wardrobe.
    hooks->set(hook::kPreClose, rt::fn("zz_wardrobe.PreClose", [weak, c](const rt::Args&) {
                 auto room = weak.lock();
                 if (room && done(*c, "clk_openwardrobe") && !done(*c, "get_folder"))
                   room->takeNow("get_folder");
                 return rt::Value();
               }));
  }

  void setCurrentDialog(const std::string& name) {
    if (auto impl = calls::common_impl::table(ctx_)) impl->set("current_dialog", name);
  }

  void preOpen() {
    calls::cmn::stopAllEnvBut(ctx_, kEnv);
    calls::cmn::playAudio(ctx_, "env", kEnv);
    if (done(ctx_, "get_arthursmedallion") && !done(ctx_, "get_artifactlist")) {
      calls::cmn::setEventDone(ctx_, "get_artifactlist");
      calls::cmn::callEventHandler(ctx_, "get_artifactlist");
    }
    auto& s = scene();
    if (!done(ctx_, "opn_arthursstudy")) {
      calls::cmn::lockRoom(ctx_, true);
    } else if (!done(ctx_, "win_lookintopast")) {
      calls::cmn::lockRoom(ctx_, true);
      s.set(kRoom, rt::Table{{"tint", rt::newList({0, 0, 0})}});
    } else {
      s.set(kRoom, rt::Table{{"tint", rt::newList({1, 1, 1})}});
    }
    if (done(ctx_, "use_activatedmagicball") && !done(ctx_, "get_mysteriousmirror"))
      setCurrentDialog(kDialog);
  }

  void open() {
    if (!done(ctx_, "opn_arthursstudy")) {
      calls::cmn::setEventDone(ctx_, "opn_arthursstudy");
      calls::cmn::playAudio(ctx_, "snd", "assets/levels/level1/audio/sfx/aud_rm_arthursstudy_anim");
      kit::chain(ctx_,
                 {kit::play("anm_arthursstudy_rick_hand"), kit::run([](Context& c) {
                    c.pf.scene.set("anm_arthursstudy_rick_vision", rt::Table{{"frame", 0}});
                    c.pf.anim.playSequence(
                        "anm_arthursstudy_rick_vision",
                        c.pf.scene.getProp("anm_arthursstudy_rick_vision", "sequence").toString(),
                        rt::Value());
                  }),
                  kit::wait(kTimer, 0.4)},
                 [this, keep = shared_from_this()] {
                   calls::cmn::lockRoom(ctx_, false);
                   calls::cmn::showBbt(ctx_, "arthursstudy_open");
                   calls::cmn::callEventHandler(ctx_, "opn_arthursstudy");
                   calls::cmn::gotoRoom(ctx_, kScene);
                 });
    } else if (!done(ctx_, "win_lookintopast")) {
      kit::chain(ctx_, {kit::wait(kTimer, 0.1)}, [this, keep = shared_from_this()] {
        calls::cmn::lockRoom(ctx_, false);
        calls::cmn::gotoRoom(ctx_, kScene);
      });
    }
  }

  std::shared_ptr<kit::Room> room_;
  kit::PuzzleState desk_;
};

}  // namespace

void registerRmArthursstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmArthursstudy>(ctx, assetPath, name);
}

}  // namespace qv
