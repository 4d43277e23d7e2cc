// Zediza's room on the room frame: the first entry opening the room on the map and closing the
// rooms behind it, the letter read by its click row, the link's timeline, and the end of the
// chapter, which a later entry of a finished track plays again at once.
#include "levels/level4/rm_zedizasroom/rm_zedizasroom.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/map.h"
#include "shared/calls/widgets.h"
#include "shared/saved_state.h"

namespace qv {

namespace level4::zedizasroom {

namespace {

constexpr const char* kEnv = "aud_rm_zedizasroom_env";
constexpr const char* kIcon = "anm_zedizasroom_icon";
constexpr const char* kScreen1 = "spr_zedizasroom_screen_1";
constexpr const char* kScreen2 = "spr_zedizasroom_screen_2";
constexpr const char* kNote2 = "obj_zedizasroom_note_2";
constexpr double kScreenFade = 0.3;
constexpr double kNoteFade = 0.5;
constexpr double kBlackout = 0.5;

using kit::done;

}  // namespace

kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kRoom};
  d.events.push_back(
      kit::click("clk_readricksletter", kLetterArea, "", "", {kit::del(kLetterArea)},
                 {kit::del(kIcon), kit::showWithInput(kLetter), kit::show(kScreen1)}));
  d.events.push_back(kit::click("clk_uselink", kLinkArea, "", "", {kit::del(kLinkArea)},
                                {kit::del(kScreen), kit::del(kLetter), kit::show(kZedizaScreen)}));
  d.events.push_back(kit::plain(
      "opn_zedizasroom", {kit::mapOpen(kRoom), kit::bespoke([](Context& ctx) {
                            for (const char* r : {"rm_lvl4desert", "rm_lvl4plateau", "rm_cave"})
                              calls::map::blockRoom(ctx, r);
                          })},
      kit::kInstant));
  d.clicks = {{.event = "clk_readricksletter",
               .sound = level4::sfx("aud_clk_readricksletter"),
               .animation = {kit::alongside(kit::fade(kScreen1, 0, 1, kScreenFade)),
                             kit::fade(kLetter, 0, 1, kNoteFade)},
               .last = [](Context& ctx) { calls::cmn::showBbt(ctx, kLetter); }}};
  return d;
}

namespace {

// The chapter is over: the interface goes, the bonus track is won, and the credits roll by a
// switch that leaves the resume room here, so a later load of the track comes back to end again.
void endChapter(Context& ctx, bool unlock) {
  for (const char* w : kEndWidgets) calls::interface::widgetSetInput(ctx, ctx.rt.global(w), false);
  for (const char* w : kEndWidgets)
    calls::interface::widgetSetVisible(ctx, ctx.rt.global(w), false, false);
  if (auto bonus = trackCommon(progressTrack(savedState(ctx), "ext"))) bonus->set("gamewin", true);
  if (unlock) calls::cmn::lockInput(ctx, false);
  calls::common::gotoRoomKeepingResume(ctx, "rm_credits", 0);
}

class RmZedizasroom : public kit::RoomModule {
 public:
  explicit RmZedizasroom(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("clk_uselink", [this] { useLink(); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    // The chapter stops counting as in progress with the link's flag, also for every later load
    // of a track that has it: the part runs wherever the player is, before the room's own parts.
    const rt::Value over(rt::fn("rm_zedizasroom.clk_uselink_prg", [c = &ctx_](const rt::Args&) {
      if (auto level = c->rt.module("level4")) level->set("in_progress", false);
      return rt::Value();
    }));
    for (const char* name : {"clk_uselink", "clk_uselink_prg"})
      calls::cmn::addSubscriber(ctx_, name, over, kit::kInstant);
  }

  void preOpen() override { kit::ambienceAlone(ctx_, level4::env(kEnv)); }

  void open() override {
    if (kit::firstOpening(ctx_, "zedizasroom")) {
    } else if (done(ctx_, "clk_uselink")) {
      // Played again from here: the room goes black and the chapter ends once more, with no
      // lock of its own to release.
      kit::chain(ctx_,
                 {kit::track(kRoom, prop::tint, {{0, 0, {1, 1, 1}}, {kBlackout, 0, {0, 0, 0}}})},
                 [c = &ctx_, keep = self<RmZedizasroom>()] { endChapter(*c, false); });
    }
  }

 private:
  // The link's handler takes the letter as read: the layout gives the link input only with it.
  void useLink() {
    calls::cmn::callEventHandler(ctx_, "clk_uselink_beg");
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_clk_uselink");
    auto keep = self<RmZedizasroom>();
    kit::chain(ctx_,
               {kit::alongside(kit::fade(kScreen2, 0, 1, kScreenFade)),
                kit::fade(kNote2, 0, 1, kNoteFade), kit::run([](Context& c) {
                  calls::cmn::showBbt(c, "zedizasroom_zediza_voc");
                  calls::cmn::playAudio(c, chan::voc, level4::voc("aud_4lvl_zediza_2_voc"));
                }),
                kit::wait(kTimer, kLineTime), kit::run([](Context& c) {
                  calls::cmn::setEventDone(c, "clk_uselink");
                  calls::cmn::callEventHandler(c, "clk_uselink_prg");
                  calls::widgets::blackbartextHide(c);
                  level4::playSfx(c, "aud_rm_zedizasroom_anim_zediza");
                  kit::put(c, kZedizaScreen, {{prop::opacity, 1}});
                }),
                kit::alongside(kit::fade(kScreen, 1, 0, kScreenFade)),
                kit::fade(kLetter, 1, 0, kNoteFade), kit::play(kZedizaScreen)},
               [c = &ctx_, keep] {
                 calls::cmn::callEventHandler(*c, "clk_uselink_end");
                 endChapter(*c, true);
               });
  }
};

}  // namespace

}  // namespace level4::zedizasroom

void registerRmZedizasroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::zedizasroom::RmZedizasroom>(ctx, assetPath, name);
}

}  // namespace qv
