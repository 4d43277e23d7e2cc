// The expansion-file room `rm_obb`: waits on Android for the download of the expansion file,
// following its notifications, and goes on to the intro once the file is there.
#include <algorithm>
#include <array>

#include "levels/common/room_kit/room_module.h"
#include "platform/messages.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_obb";
constexpr const char* kHub = "obj_obb_hub";
constexpr const char* kStateText = "txt_obb_progress_download";
constexpr const char* kProgressText = "txt_obb_progress";
constexpr const char* kProgressTimer = "tmr_obb_progress";
constexpr const char* kLog = "[menu::obb] ";

// The values index kNotes, handlers_ and subscribed_ alike, so a new note needs its place in the
// same order in kNotes and one more slot in both arrays.
enum Note { kProgress, kCompleted, kStateChanged };
constexpr std::array<const char*, 3> kNotes{pf::msg::kExpansion, pf::msg::kExpansionCompleted,
                                            pf::msg::kExpansionState};

class RmObb : public kit::RoomModule {
 public:
  explicit RmObb(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  // The three handlers are built once and stored, because unsubscribe() has to hand the bus the
  // same value that subscribe() gave it. They are built here and not in the constructor, where
  // weak_from_this() would still be empty.
  void installRoom(const rt::Binder&) override {
    handlers_[kProgress] =
        handler("OnProgress", [](RmObb& r, const rt::Value& p) { r.onProgress(p); });
    handlers_[kCompleted] = handler("OnCompleted", [](RmObb& r, const rt::Value&) {
      r.unsubscribe(kProgress);
      r.unsubscribe(kCompleted);
    });
    handlers_[kStateChanged] =
        handler("OnStateChanged", [](RmObb& r, const rt::Value& p) { r.onStateChanged(p); });
  }

  void open() override { log("Open"); }

  // Takes off whatever is still subscribed. The flags in subscribed_ make this harmless after
  // onCompleted has already dropped two notes, or when preOpen() subscribed to none.
  void preClose() override {
    for (int note : {kStateChanged, kCompleted, kProgress}) unsubscribe(note);
  }

  void close() override { log("Close"); }

 private:
  void log(const std::string& line) { ctx_.pf.log.write(kLog + line); }

  // Wraps a plain function so that it holds the module only weakly: a notification that comes
  // after the module is gone finds no object and does nothing. The downcast holds because the weak
  // pointer was taken from this very RmObb.
  rt::Value handler(const std::string& what, void (*f)(RmObb&, const rt::Value&)) {
    std::weak_ptr<ScriptModule> weak = weak_from_this();
    return rt::bind(std::string(kRoom) + "." + what, [weak, f](const rt::Value& params) {
      if (auto alive = weak.lock()) f(static_cast<RmObb&>(*alive), params);
    });
  }

  // Fits a layout drawn for 1024 by 768 to the real screen and resets the state of the visit. On a
  // screen of 2048 by 1536 the centre is 1024, 768 and the background is scaled by 2 both ways.
  void init() override {
    auto& s = scene();
    const auto& info = ctx_.pf.display.info();
    const double sw = info.screen_width, sh = info.screen_height;
    const pf::Vec2 centre{512 * sw / 1024, 384 * sh / 768};
    s.set(
        "spr_obb_bg",
        rt::Table{{"x", centre.x}, {"y", centre.y}, {"scale_x", sw / 1024}, {"scale_y", sh / 768}});
    const rt::Value screenArea = rt::newTable({{"x", 0}, {"y", 0}, {"w", sw}, {"h", sh}});
    s.set(kHub, rt::Table{{"hit", screenArea}, {prop::opacity, 0}});
    // The smaller factor keeps the progress group in proportion and within the screen: 1366 by 768
    // gives min(1.33, 1) = 1, while the background is stretched by 1.33 across.
    const double scale = std::min(sw / 1024, sh / 768);
    s.set("obj_obb_progress",
          rt::Table{{"x", centre.x}, {"y", sh}, {"scale_x", scale}, {"scale_y", scale}});
    // The room takes the inverse of the background's factors, 0.5 where that has 2.
    s.set(kRoom,
          rt::Table{{prop::scaleX, 1024 / sw}, {prop::scaleY, 768 / sh}, {"hit", screenArea}});
    answer_ = "ready";
    hubShown_ = false;
    progressState_ = 0;
    marker_.clear();
    progress_ = 0;
    // Clears only the flags and takes nothing off the bus. That is the work of preClose(), which
    // must have run before the flags are lost.
    subscribed_.fill(false);
  }

  // The answer decides the whole visit: "download" arms the timer, subscribes and stays, while
  // every other answer leaves through hideAndLeave() at once.
  void preOpen() override {
    answer_ = ctx_.pf.mobile.request("expansion_state").toString();
    log("expansion file: " + answer_);
    if (answer_ == "download") {
      // The tick only logs the value that onProgress() stored last. hideAndLeave() stops the timer
      // by the same name.
      widget::kit::armTimer(
          ctx_, kProgressTimer, 1,
          widget::kit::selfHandler<RmObb>(
              *this, "rm_obb.ProgressTick",
              [](RmObb& r) { r.log("progress " + rt::formatNumber(r.progress_)); }),
          kRoom);
      for (int note : {kStateChanged, kCompleted, kProgress}) subscribe(note);
      return;
    }
    // The room has no step of its own for a failed or unknown answer: it leaves as on "ready",
    // so the player is not kept on a screen that waits for nothing.
    if (answer_ != "ready") log("no step for the answer '" + answer_ + "'; leaving as when ready");
    hubShown_ = true;
    hideAndLeave();
  }

  // Makes the hub deaf and transparent, clears the progress text and stops the timer before the
  // room changes. The way in from preOpen() on "ready" comes here with no timer armed in that
  // visit.
  void hideAndLeave() {
    auto& s = scene();
    if (hubShown_) {
      hubShown_ = false;
      s.set(kHub, rt::Table{{prop::input, false}, {prop::visible, false}});
      ctx_.pf.anim.stop(kHub, pf::Channel::Opacity);
      ctx_.pf.anim.animate(kHub, pf::Channel::Opacity, twoKeys(0.1, 0, {0.1}, 0, {0}), false, {});
    }
    ctx_.pf.anim.stop(kHub, pf::Channel::Opacity);
    s.set(kHub, rt::Table{{prop::input, false}, {prop::opacity, 0}});
    s.setProp(kProgressText, prop::text, "");
    ctx_.pf.timers.stop(kProgressTimer);
    calls::common::gotoRoom(ctx_, "rm_intro");
  }

  // The flag keeps a note to one bus subscription at a time, so a repeated call cannot make its
  // handler run twice.
  void subscribe(int note) {
    if (subscribed_[note]) return;
    subscribed_[note] = true;
    ctx_.pf.bus.subscribe(kNotes[note], handlers_[note]);
  }
  void unsubscribe(int note) {
    if (!subscribed_[note]) return;
    subscribed_[note] = false;
    ctx_.pf.bus.unsubscribe(kNotes[note], handlers_[note]);
  }

  // Reports at or below progressState_, which stays at 0, are dropped. A report of 35 is stored in
  // progress_ and shows up in the log at the next tick.
  void onProgress(const rt::Value& params) {
    const double progress = params.get("progress").num(0);
    if (progress <= progressState_) return;
    progress_ = progress;
    marker_ = "...";
    log("progress " + marker_);
  }

  // The state is logged in every build, but only editor and cheat builds go on to the text on
  // screen. That text is a string id made from the name, so each name shown needs a string of its
  // own.
  void onStateChanged(const rt::Value& params) {
    const std::string name = params.get("name").toString();
    log("state " + name);
    const auto& build = ctx_.pf.build.info();
    if (!build.editor && !build.cheat) return;
    if (name == "OBB_STATE_UNKOWN")
      log("state " + name + " code " + params.get("state").toString());
    scene().setProp(kStateText, prop::text, "str_rm_obb_progress_" + name);
  }

  std::string answer_ = "ready";
  bool hubShown_ = false;
  // progressState_ is the threshold a report must exceed, progress_ the last report accepted.
  double progressState_ = 0, progress_ = 0;
  std::string marker_;
  std::array<bool, 3> subscribed_{};
  std::array<rt::Value, 3> handlers_;
};

}  // namespace

void registerRmObb(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmObb>(ctx, assetPath, name);
}

}  // namespace qv
