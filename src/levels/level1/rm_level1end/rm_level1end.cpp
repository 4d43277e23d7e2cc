// The end room of chapter 1. It keeps no state and registers no events: its PreOpen asks for
// chapter 2 and then names chapter 2's start in the story track, so that a game closed before
// the switch completes resumes there.
#include "levels/common/chapter_start.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_level1end";
const std::string kEnv = level1::env("aud_rm_level1end_env");
constexpr const char* kNextChapter = "level2";
constexpr const char* kNextStartRoom = "rm_subway2";
constexpr int kNextStart = 2;  // chapter 2 begins afresh

class RmLevel1end : public kit::RoomModule {
 public:
  explicit RmLevel1end(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void preOpen() override { handOver(); }

 private:
  void handOver() {
    calls::interface::interfaceSetVisible(ctx_, false, false);
    calls::interface::interfaceSetInput(ctx_, false);
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playAudio(ctx_, chan::env, kEnv);
    calls::common::levelSwitch(ctx_, kNextChapter, kNextStart);
    chapter::recordChapterStart(ctx_, "rm_level1end", kNextChapter, kNextStartRoom);
  }
};

}  // namespace

void registerRmLevel1end(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmLevel1end>(ctx, assetPath, name);
}

}  // namespace qv
