// The base of every module the game loads by asset path and writes as one C++ class: widgets,
// and the rooms, scenes and minigames to come. At every load a fresh object is built and its
// table published; each operation is bound through the binder and holds the object, so the table
// keeps it alive and a reload starts from a fresh one.
//
// Modules with a life on screen follow one protocol of hooks that the framework (`room`,
// `subroom`) calls by name; `kHooks` lists them. A module binds the ones it has in `install`
// beside its own handlers:
//
//   class Kitchen : public ScriptModule {
//    public:
//     explicit Kitchen(Context& ctx) : ScriptModule(ctx, "rm_kitchen") {}
//    protected:
//     void install(const rt::Binder& op) override {
//       op(hook::kOpen, [this] { scene().setProp("spr_kitchen_cat", prop::visible, true); });
//       op("CatClick", [this] { calls::cmn::playAudio(ctx_, chan::snd, kMeow); });
//     }
//   };
//   registerScriptModule<Kitchen>(ctx, "assets/levels/level1/rm_kitchen/mod_kitchen",
//   "rm_kitchen");
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv {

namespace hook {
inline constexpr const char* kInit = "Init";
inline constexpr const char* kLoad = "Load";
inline constexpr const char* kPreOpen = "PreOpen";
inline constexpr const char* kOpen = "Open";
inline constexpr const char* kPreClose = "PreClose";
inline constexpr const char* kClose = "Close";
}  // namespace hook

class ScriptModule : public std::enable_shared_from_this<ScriptModule> {
 public:
  virtual ~ScriptModule() = default;
  ScriptModule(const ScriptModule&) = delete;
  ScriptModule& operator=(const ScriptModule&) = delete;

  const std::string& name() const { return name_; }
  // A fresh table holding this module's operations; the table keeps the module alive. The
  // object must be owned by a shared_ptr (registerScriptModule builds it so).
  rt::TablePtr buildTable() {
    auto t = rt::newTable();
    table_ = t;
    install(rt::Binder(*t, name_, shared_from_this()));
    return t;
  }

 protected:
  ScriptModule(Context& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}
  // Binds the module's hooks and handlers.
  virtual void install(const rt::Binder& op) = 0;
  // The table this object built (null once it is gone).
  rt::TablePtr table() const { return table_.lock(); }
  // True while this object's table is the one published under its name: a reload replaces it.
  bool published() const {
    const rt::TablePtr own = table_.lock();
    return own && ctx_.rt.module(name_) == own;
  }
  // Wraps `f` for a platform callback (the end of a flight, an animation or a timer) that may
  // come after a level switch: a flight's end fires even when its object went with the old
  // level. By then this object may be gone (the next level loaded the module afresh), or live
  // on, still published, while the objects it drives are gone with the old level. So `f` runs
  // only while this object is alive, still the published module, and the level that made the
  // callback still runs.
  template <class F>
  auto whileCurrent(F f) {
    return [weak = weak_from_this(), level = ctx_.pf.level.switchCount(), f = std::move(f)] {
      const std::shared_ptr<ScriptModule> alive = weak.lock();
      if (alive && alive->published() && alive->ctx_.pf.level.switchCount() == level) f();
    };
  }
  pf::SceneStore& scene() { return ctx_.pf.scene; }

  Context& ctx_;

 private:
  std::string name_;
  std::weak_ptr<rt::Table> table_;
};

// Registers a module class: every load builds a fresh M(ctx) and publishes its table.
template <class M>
void registerScriptModule(Context& ctx, const std::string& assetPath, const std::string& name) {
  ctx.rt.registerModule(assetPath, name,
                        [&ctx](rt::Runtime&) { return std::make_shared<M>(ctx)->buildTable(); });
}

}  // namespace qv
