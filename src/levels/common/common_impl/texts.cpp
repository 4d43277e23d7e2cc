// Wrong use, black-bar texts and notes of `common_impl`: the wrong-use reaction with its short
// text lock (a remark asked for within 0.3 s of a wrong use is dropped, so the wrong-use text
// stays), the remarks and dialogue lines of the black-bar strip, and paper notes that open over a
// dimmed backdrop and close again.
//
// A note's own click is kept while it fades out, so the fading note ignores clicks. The kept
// click belongs to the note it was taken from: a note opened while another one fades out stays
// current when that fade ends, and the old note gets its own click back.
#include <map>
#include <memory>
#include <string>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kLockTimer = "tmr_common_wrongapply_bbt_lock";
constexpr const char* kTimerHub = "cmn_timers";
constexpr const char* kBackdrop = "spr_common_note_back";
constexpr const char* kWrongSound = "aud_game_use_stuff_wrong";
constexpr const char* kOpenSound = "aud_game_paper_1";
constexpr const char* kCloseSound = "aud_game_paper_2";
constexpr double kLockTime = 0.3;
constexpr double kNoteFade = 0.3;
constexpr double kBackdropOpacity = 0.5;

struct Texts {
  explicit Texts(Context& c) : ctx(c) {}
  Context& ctx;
  bool wrongLock = false;
  std::string note;                             // the current note, "" when none
  std::map<std::string, rt::Value> savedClick;  // a fading note's own pointer-up handler

  // Custom mode with its texts switched off silences the remarks (not dialogue lines or notes).
  bool textsOff() {
    auto record = savedState(ctx);
    if (!customMode(record)) return false;
    const rt::Value texts = customGameMode(record, "texts");
    return texts.isNumber() && texts.num() == 0;
  }

  void bbt(const std::string& id) { calls::interface::bbtShow(ctx, id); }
  // The given sound, else the shared one named `fallback`.
  void sound(const rt::Value& path, const char* fallback) {
    calls::cmn::playAudio(ctx, chan::snd,
                          path.isString() ? path : rt::Value(common_audio::path(fallback)));
  }

  void wrongApply(bool noSound, const std::weak_ptr<Texts>& self) {
    if (!textsOff()) {
      bbt("bbt_wrongapply");
      wrongLock = true;
      ctx.pf.scene.attach(kLockTimer, kTimerHub);
      widget::kit::armTimer(ctx, kLockTimer, kLockTime,
                            widget::action("common_impl.wrongapply_unlock",
                                           [self] {
                                             auto t = self.lock();
                                             if (!t) return;
                                             t->wrongLock = false;
                                             t->ctx.pf.scene.detach(kLockTimer);
                                           }),
                            "common_impl.WrongApply");
    }
    if (!noSound) sound({}, kWrongSound);
  }

  void showBbt(const std::string& text) {
    if (!textsOff() && !wrongLock) bbt("bbt_" + text);
  }

  void showDlgBbt(const std::string& text, const rt::Value& character, rt::Flag noPrefix) {
    if (character.truthy())
      if (auto strip = ctx.rt.module("int_blackbartext_impl"))
        strip->set("character_shown", character);
    bbt(noPrefix ? text : "bbt_" + text);
  }

  std::string place() {
    const std::string zone = nameOrEmpty(calls::common::currentSubRoom(ctx));
    return zone.empty() ? roomOnScreen(ctx) : zone;
  }

  void showNote(const std::string& obj, const rt::Value& snd, bool noBbt) {
    note = obj;
    if (!noBbt) bbt("bbt_" + obj);
    sound(snd, kOpenSound);
    auto& scene = ctx.pf.scene;
    scene.attach(kBackdrop, place());
    scene.set(kBackdrop, rt::Table{{prop::opacity, 0},
                                   {prop::depth, scene.getProp(obj, prop::depth).num() - 1}});
    ctx.pf.anim.animate(kBackdrop, pf::Channel::Opacity,
                        {{0, 0, {0}}, {kNoteFade, 0, {kBackdropOpacity}}}, false, {});
    ctx.pf.anim.animate(obj, pf::Channel::Opacity, {{0, 0, {0}}, {kNoteFade, 0, {1}}}, false, {});
    scene.setProp(obj, prop::input, true);
  }

  rt::Value cursorOnEnter(const char* cursor) {
    Context& c = ctx;
    return widget::action(std::string("common_impl.note_cursor ") + cursor,
                          [&c, cursor] { setCursor(c, cursor); });
  }

  void keepClick(const std::string& obj) {
    if (!savedClick.contains(obj))
      savedClick[obj] = ctx.pf.scene.handler(obj, pf::PointerEvent::Up);
  }

  // The note closed: no input, its own click back, the hand cursor over it again.
  void closed(const std::string& obj) {
    auto& scene = ctx.pf.scene;
    scene.setProp(obj, prop::input, false);
    if (auto it = savedClick.find(obj); it != savedClick.end()) {
      scene.setHandler(obj, pf::PointerEvent::Up, it->second);
      savedClick.erase(it);
    }
    scene.setHandler(obj, pf::PointerEvent::Enter, cursorOnEnter("CURSOR_HAND"));
    if (note == obj) note.clear();
  }

  void hideNote(bool fade, const rt::Value& snd, bool noCursor, const std::weak_ptr<Texts>& self) {
    if (note.empty()) return;
    const std::string obj = note;
    auto& scene = ctx.pf.scene;
    keepClick(obj);
    if (!fade) {
      ctx.pf.anim.stop(kBackdrop, pf::Channel::Opacity);
      scene.setProp(kBackdrop, prop::opacity, 0);
      scene.detach(kBackdrop);
      ctx.pf.anim.stop(obj, pf::Channel::Opacity);
      scene.setProp(obj, prop::opacity, 0);
      closed(obj);
      return;
    }
    if (!noCursor) setCursor(ctx, "CURSOR_DEFAULT");
    sound(snd, kCloseSound);
    scene.setHandler(obj, pf::PointerEvent::Up, {});
    scene.setHandler(obj, pf::PointerEvent::Enter, cursorOnEnter("CURSOR_DEFAULT"));
    const widget::Track back = widget::fadeFromHere(ctx, kBackdrop, 0, 1, 0);
    ctx.pf.anim.animate(kBackdrop, pf::Channel::Opacity, {back.keys.front(), {kNoteFade, 0, {0}}},
                        false, widget::action("common_impl.note_backdrop_out", [this, self] {
                          if (self.lock()) ctx.pf.scene.detach(kBackdrop);
                        }));
    const widget::Track own = widget::fadeFromHere(ctx, obj, 0, 1, 0);
    ctx.pf.anim.animate(obj, pf::Channel::Opacity, {own.keys.front(), {kNoteFade, 0, {0}}}, false,
                        widget::action("common_impl.note_out", [this, self, obj] {
                          if (self.lock()) closed(obj);
                        }));
  }
};

}  // namespace

void installImplTexts(rt::Table& impl, CommonImplState& /*st*/, Context& ctx) {
  auto texts = std::make_shared<Texts>(ctx);
  std::weak_ptr<Texts> self = texts;
  const rt::Binder ops(impl, "common_impl", texts);
  Texts& t = *texts;
  ops("WrongApply", [&t, self](rt::Flag noSound) { t.wrongApply(noSound, self); });
  ops("ShowBbt", [&t](const std::string& text) { t.showBbt(text); });
  ops("ShowDlgBbt", [&t](const std::string& text, const rt::Value& character, rt::Flag noPrefix) {
    t.showDlgBbt(text, character, noPrefix);
  });
  // The diary and the black-backdrop switch have no effect in this game.
  ops("ShowNote", [&t](const std::string& obj, const rt::Value&, const rt::Value& sound,
                       const rt::Value&, rt::Flag noBbt) { t.showNote(obj, sound, noBbt); });
  ops("HideNote", [&t, self](const rt::Value& hideAnm, const rt::Value& sound, rt::Flag noCursor) {
    const bool fade = hideAnm.isNil() || hideAnm == rt::Value(1) || hideAnm == rt::Value(true);
    t.hideNote(fade, sound, noCursor, self);
  });
  ops("GetCurrentNote", [&t] { return t.note; });
}

}  // namespace qv
