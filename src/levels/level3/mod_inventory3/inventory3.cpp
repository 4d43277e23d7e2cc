// The chapter inventory `inventory3`, which the chapter's start loads before the level load: its
// six cards on the toolkit, the openers of the staff, the travel log and the crossbow, the close
// hooks that give a reward left on its card, and the touches that say one of two texts.
#include "levels/level3/mod_inventory3/inventory3.h"

#include "levels/level3/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::done;
using level3::playSfx;
using level3::sfx;

using namespace level3::inventory3;

bool allDone(Context& ctx, std::initializer_list<const char*> events) {
  for (const char* e : events)
    if (!done(ctx, e)) return false;
  return true;
}

class Inventory3 : public ScriptModule {
 public:
  explicit Inventory3(Context& ctx) : ScriptModule(ctx, kModule) {
    for (const auto& v : kit::sharedViews<cardDecls>())
      cards_.push_back(std::make_shared<kit::Room>(ctx, v));
  }

 protected:
  void install(const rt::Binder& op) override {
    for (const auto& card : cards_) card->install(op);
    op(hook::kInit, [this] { init(); });
    op("opn_unusualstaff", [this] {
      // With a card shown the click only closes it, and the next card keeps the usual place.
      if (calls::interface::currentComplexInv(ctx_).empty()) closeButtonAt(420, -340);
      calls::common_impl::showComplexItem(ctx_, kStaff);
    });
    op("opn_travellog", [this] { openLog(); });
    op("opn_brokencrossbow", [this] {
      // The complete look rebuilt after a load leaves the gear's video where it lay.
      if (allDone(ctx_, {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"}))
        scene().attach(kGearVideo, kGearHolder);
      calls::common_impl::showComplexItem(ctx_, kCrossbow);
    });
    op("inv_complex_bluntblade_close", [this] {
      if (allDone(ctx_, {"use_sharpeningstone", "use_clothpiece", "use_cordreel"}))
        kit::collectLeft(ctx_, {"get_machete"}, card(kBlade).name());
    });
    op("inv_complex_unusualstaff_close", [this] {
      closeButtonAt(340, -195);
      if (allDone(ctx_, {"use_wolfskull", "use_shiningcrystal", "use_jinglebell"}))
        kit::collectLeft(ctx_, {"get_summonstaff"}, card(kStaff).name());
    });
    op("inv_complex_travellog_close", [] {});
    op("inv_complex_scroll_close", [this] {
      if (allDone(ctx_, {"use_mageseal1", "use_mageseal2"}))
        kit::collectLeft(ctx_, {"get_spellscroll"}, card(kScroll).name());
    });
    op("inv_complex_preciousstatuette_close", [this] {
      if (done(ctx_, "use_jewelstone"))
        kit::collectLeft(ctx_, {"get_guardiansamulet", "get_gear"}, card(kStatuette).name());
    });
    op("inv_complex_brokencrossbow_close", [this] {
      if (allDone(ctx_, {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"}))
        kit::collectLeft(ctx_, {"get_loadedcrossbow"}, card(kCrossbow).name());
    });
    op("touch_bluntblade", [this](const rt::Value& num) {
      touch("aud_xx_inv_bluntblade",
            num.num(0) == 1 ? "obj_complex_bluntblade_use_sharpeningstone"
                            : "obj_complex_bluntblade_use_cordreel",
            "anm_complex_bluntblade_machete");
    });
    op("touch_brokencrossbow", [this](const rt::Value& num) {
      // The empty gear turns along while no gear is in.
      if (!done(ctx_, "use_gear")) kit::playFree(ctx_, "anm_complex_brokencrossbow_ongear");
      touch("aud_xx_inv_brokencrossbow",
            num.num(0) == 1 ? "obj_complex_brokencrossbow_use_bolt"
                            : "obj_complex_brokencrossbow_use_gear",
            "anm_complex_brokencrossbow_trigger");
    });
  }

 private:
  void init() {
    for (const auto& card : cards_) card->declare();
    calls::port::inventoryPopupInit(ctx_, "inventory3_hub");
    calls::port::fixUI(ctx_);
  }

  void closeButtonAt(double x, double y) {
    if (auto impl = ctx_.rt.module("int_complex_inv_impl"))
      impl->set("button_pos", rt::newList({x, y}));
  }

  // Once the fastener is in, the log leads straight into the travel notes from wherever the
  // player is; the zone the player stood in is closed behind the room change.
  void openLog() {
    if (done(ctx_, "use_fastenerpart")) {
      recordExitRoom(ctx_);
      calls::cmn::gotoRoom(ctx_, kNotes);
    } else {
      calls::common_impl::showComplexItem(ctx_, kLog);
    }
    if (calls::common::isInSubRoom(ctx_)) calls::common::closeSubRoom(ctx_);
  }

  // A spot whose animation is gone takes no lock, so input never stays locked.
  void touch(const char* sound, const char* text, const std::string& anim) {
    const bool animated = scene().exists(anim);
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, sound);
    calls::cmn::showBbt(ctx_, text);
    if (!animated) return;
    kit::chain(ctx_, {kit::play(anim)},
               [this, keep = shared_from_this()] { calls::cmn::lockInput(ctx_, false); });
  }

  std::vector<std::shared_ptr<kit::Room>> cards_;
};

}  // namespace

void registerInventory3(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Inventory3>(ctx, assetPath, name);
}

}  // namespace qv
