// Zediza's desk on the room frame: three phases read from the saved flags at every entry (the
// intro still owed, the desk playable, the e-mail read and the room only passed through).
#include "levels/level4/rm_zedizasdesk/rm_zedizasdesk.h"

#include <functional>
#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/interface/dialog_widgets.h"

namespace qv {

namespace level4::zedizasdesk {

namespace {

constexpr const char* kEnv = "aud_rm_zedizasdesk_env";
constexpr const char* kIntro = "assets/levels/level4/rm_zedizasdesk/vid_lvl4intro";
constexpr const char* kToMeeting = "assets/levels/level4/rm_zedizasdesk/vid_tomeeting";
constexpr const char* kCarPark = "rm_lvl4parkinglot";
constexpr const char* kFolderSmall = "spr_zedizasdesk_folder_small";
constexpr const char* kPhotoSmall = "obj_zedizasdesk_photo_small";
constexpr const char* kFolderNote = "obj_zedizasdesk_note_2";
constexpr int kGlobalTask = 40;
constexpr double kEMailFade = 0.5;

using kit::done;

rt::Value tint(double c) {
  return rt::newList({c, c, c});
}

}  // namespace

kit::RoomDecl declaration() {
  kit::RoomDecl d{.room = kRoom};
  d.events.push_back(kit::click("clk_onfolder", kFolder, "", "", {kit::del(kFolder)},
                                {kit::showWithInput(kDiary), kit::input(kFolderSmall)}));
  kit::EventDecl diary =
      kit::click("clk_lvl4readdiary", kDiary, "", "", {kit::del(kDiary)},
                 {kit::attach(kEMailClose, "int_top"), kit::input(kFolderSmall, false),
                  kit::input(kPhotoSmall, false), kit::showWithInput(kEMail)});
  diary.parts.push_back(
      {.kind = kit::PartKind::End2, .ops = {kit::del(kEMailClose)}, .joined = true});
  d.events.push_back(std::move(diary));
  d.events.push_back(
      kit::plain("beg_level4", {kit::mapOpen(kRoom), kit::globalTask(kGlobalTask)}, kit::kInstant));
  return d;
}

namespace {

class RmZedizasdesk : public kit::RoomModule {
 public:
  explicit RmZedizasdesk(Context& ctx) : RoomModule(ctx, kRoom, kit::sharedView<declaration>()) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    op("clk_onfolder", [this] { onFolder(); });
    op("clk_lvl4readdiary", [this] { readDiary(); });
    op("CloseEMail", [this] { closeEMail(); });
  }

  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
  }

  void preOpen() override {
    if (!done(ctx_, "beg_level4")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllEnv(ctx_);
      scene().set(kRoom, rt::Table{{prop::tint, tint(0)}});
      for (const char* w : kOpeningWidgets) {
        calls::interface::widgetSetVisible(ctx_, ctx_.rt.global(w), false, true);
        calls::interface::widgetSetInput(ctx_, ctx_.rt.global(w), false);
      }
      return;
    }
    kit::ambienceAlone(ctx_, level4::env(kEnv));
    if (done(ctx_, "clk_lvl4readdiary")) calls::cmn::lockInput(ctx_, true);
  }

  // The e-mail's close rides above the interface only while the desk is on screen: a desk left
  // another way than by it (the hint's jump, the map) takes it along, or it would take presses in
  // every room after.
  void preClose() override {
    if (scene().exists(kEMailClose)) scene().remove(kEMailClose);
  }

  void open() override {
    if (!done(ctx_, "beg_level4")) {
      intro();
    } else if (done(ctx_, "clk_lvl4readdiary")) {
      calls::cmn::lockInput(ctx_, false);
      toTheMeeting([this] { calls::cmn::gotoRoom(ctx_, kCarPark); });
    }
  }

 private:
  rt::Value trigger(const char* name, std::function<void(RmZedizasdesk&)> f) {
    std::weak_ptr<RmZedizasdesk> weak = self<RmZedizasdesk>();
    return widget::action(name, [weak, f = std::move(f)] {
      if (auto me = weak.lock()) f(*me);
    });
  }

  // The chapter counts as begun once the video starts: a game closed during it resumes on the
  // playable desk, without the video.
  void intro() {
    calls::cmn::lockInput(ctx_, false);
    calls::cmn::setEventDone(ctx_, "beg_level4");
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playFullscreenVideo(
        ctx_, kIntro,
        trigger("rm_zedizasdesk.intro_end", [](RmZedizasdesk& me) { me.introEnds(); }),
        level4::mus("aud_vid_lvl4intro_mus"), level4::voc("aud_vid_lvl4intro_voc"));
  }

  void introEnds() {
    calls::cmn::playAudio(ctx_, chan::env, level4::env(kEnv));
    scene().set(kRoom, rt::Table{{prop::tint, tint(1)}});
    calls::cmn::callEventHandler(ctx_, "beg_level4");
    calls::cmn::showBbt(ctx_, "zedizasdesk_open");
    for (const char* w : kOpeningWidgets) {
      calls::interface::widgetSetVisible(ctx_, ctx_.rt.global(w), true, false);
      calls::interface::widgetSetInput(ctx_, ctx_.rt.global(w), true);
    }
  }

  void toTheMeeting(std::function<void()> after) {
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playFullscreenVideo(
        ctx_, kToMeeting,
        trigger("rm_zedizasdesk.meeting_end",
                [after = std::move(after)](RmZedizasdesk&) { after(); }),
        level4::mus("aud_vid_tomeeting_mus"));
  }

  // The end part before the beginning one, as the layout's handler always raised them; the note
  // is closed as every note is.
  void onFolder() {
    calls::cmn::setEventDone(ctx_, "clk_onfolder");
    calls::cmn::callEventHandler(ctx_, "clk_onfolder_end");
    calls::cmn::callEventHandler(ctx_, "clk_onfolder_beg");
    calls::cmn::showNote(ctx_, kFolderNote);
  }

  void readDiary() {
    calls::cmn::callEventHandler(ctx_, "clk_lvl4readdiary_beg");
    calls::cmn::lockInput(ctx_, true);
    level4::playSfx(ctx_, "aud_clk_lvl4readdiary");
    kit::chain(ctx_, {kit::fade(kEMail, 0, 1, kEMailFade)}, [this, keep = self<RmZedizasdesk>()] {
      calls::cmn::showBbt(ctx_, kEMail);
      calls::interface_impl::showGlobalTask(ctx_);
      if (scene().exists(kEMailClose)) scene().attach(kEMailClose, "int_top");
      calls::cmn::setEventDone(ctx_, "clk_lvl4readdiary");
      calls::cmn::callEventHandler(ctx_, "clk_lvl4readdiary_end");
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // The close lies in the e-mail until the diary is read, and above the interface from then
  // on, the map included: while the map lies over the desk the press is the map's, and leaving
  // by it now would play the meeting's video under the map.
  void closeEMail() {
    if (!done(ctx_, "clk_lvl4readdiary") || calls::common_impl::inMap(ctx_)) return;
    calls::cmn::lockInput(ctx_, true);
    calls::widgets::blackbartextHide(ctx_);
    scene().setProp(kEMailClose, prop::input, false);
    kit::chain(ctx_, {kit::fade(kEMail, 1, 0, kEMailFade)}, [this, keep = self<RmZedizasdesk>()] {
      calls::cmn::lockInput(ctx_, false);
      toTheMeeting([this] {
        calls::cmn::callEventHandler(ctx_, "clk_lvl4readdiary_end2");
        scene().set(kRoom, rt::Table{{prop::tint, tint(0)}});
        calls::cmn::gotoRoom(ctx_, kCarPark);
      });
    });
  }
};

}  // namespace

}  // namespace level4::zedizasdesk

void registerRmZedizasdesk(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level4::zedizasdesk::RmZedizasdesk>(ctx, assetPath, name);
}

}  // namespace qv
