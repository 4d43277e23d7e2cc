// The desert on the room frame: its first entry, the eagle crossing the sky once per level load
// from then on, the morph, and the hatchet and the sand taken as the handle's and the ladle's
// uses end.
#include "levels/level4/rm_lvl4desert/rm_lvl4desert.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/common_audio.h"

namespace qv {

namespace level4::desert {

namespace {

using kit::done;

constexpr const char* kEnv = "aud_rm_lvl4desert_env";
constexpr const char* kTension = "aud_tension_1_mus";
constexpr double kTensionTime = 85;
constexpr int kEagleLo = 16;
constexpr int kEagleHi = 20;
constexpr int kMorph = 24;

class RmLvl4desert : public kit::RoomModule {
 public:
  explicit RmLvl4desert(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  std::vector<kit::RowHooks> rowHooks() override {
    // The finished hatchet and the scooped sand are taken as their uses end.
    return {
        {.event = "use_woodenhandle", .last = [this](Context&) { room().takeNow("get_hatchet"); }},
        {.event = "use_woodenladle", .last = [this](Context&) { room().takeNow("get_lvl4sand"); }}};
  }

  void init() override {
    if (auto t = table()) {
      t->set("room_objname", kRoom);
      t->set("anim_progress", false);
    }
  }

  void preOpen() override {
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    if (!eagleStarted_) {
      eagleStarted_ = true;
      if (auto t = table()) t->set("anim_progress", true);
      // The eagle never stops; a later level load's module starts its own.
      std::weak_ptr<RmLvl4desert> weak = self<RmLvl4desert>();
      kit::cycle(ctx_, {kit::play(kEagle), kit::pause(kEagleTimer, kEagleLo, kEagleHi)},
                 [weak] { return !weak.expired(); });
    }
    kit::playMorph(ctx_, kMorph);
  }

  void open() override {
    if (!kit::firstOpening(ctx_, "lvl4desert")) return;
    calls::cmn::playMusicOnce(ctx_, common_audio::path(kTension), kTensionTime);
  }

 private:
  bool eagleStarted_ = false;
};

}  // namespace

}  // namespace level4::desert

void registerRmLvl4desert(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::desert::RmLvl4desert>(ctx, assetPath, name);
}

}  // namespace qv
