// The module `inventory1`: its cards on the toolkit, the openers that prepare a card before it
// shows, the close hooks with their automatic takes, the business card of the man purse, the
// purse's drag tutorial and the two puzzles' controls.
#include "levels/level1/mod_inventory1/inventory1.h"

#include <cmath>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/level1/calls/rm_parkinglot.h"
#include "levels/level1/calls/rm_subway.h"
#include "levels/level1/chapter_assets.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/room.h"
#include "shared/calls/widgets.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::done;
using level1::sfx;

using level1::inventory1::fade;
using level1::inventory1::kPurseCard;
using level1::inventory1::kSmallCard;

constexpr const char* kSide1 = "spr_complex_manpurse_businesscard_1";
constexpr const char* kSide2 = "spr_complex_manpurse_businesscard_2";
// One name with two jobs: it is the event closeCard marks done, and the hint record whose
// use_place follows the card from side to side.
constexpr const char* kReadCard = "clk_readbusinesscard";

// Where the close-up panel puts its close button from the tablet's first opening on.
void closeButtonAtTabletPlace(Context& ctx) {
  if (auto impl = ctx.rt.module("int_complex_inv_impl"))
    impl->set("button_pos", rt::newList({450, -325}));
}

// A monogram taken and not yet laid in the purse: "a", "n" or "".
std::string waitingMonogram(Context& ctx) {
  // The letter "a" is tried first, so with both monograms waiting the answer is "a". With
  // get_amonogram, use_amonogram and get_nmonogram done and use_nmonogram not done, "a" is passed
  // over and the answer is "n".
  for (const char* letter : {"a", "n"})
    if (done(ctx, std::string("get_") + letter + "monogram") &&
        !done(ctx, std::string("use_") + letter + "monogram"))
      return letter;
  return "";
}

// Binds the script-side operations of the module to the cards and the two puzzle objects. An
// opener prepares its card's state first and then calls showComplexItem; the matching close hook
// runs autoTake, so a finished product still reaches the player who shuts the card without
// clicking it. The business card keeps its own small state in cardOpen_, which outlives a closing
// of the purse.
class Inventory1 : public ScriptModule {
 public:
  explicit Inventory1(Context& ctx)
      : ScriptModule(ctx, "inventory1"),
        tablet_(std::make_shared<level1::inventory1::Tablet>(ctx)),
        folder_(std::make_shared<level1::inventory1::Folder>(ctx)) {
    for (const auto& d : kit::sharedViews<level1::inventory1::cardDecls>())
      cards_.push_back(std::make_shared<kit::Room>(ctx, d));
  }

 protected:
  void install(const rt::Binder& op) override {
    for (const auto& card : cards_) card->install(op);
    tablet_->install(op.table());
    folder_->install(op.table());
    op.table().set("purse_open", false);
    op(hook::kInit, [this] { init(); });
    op("opn_manpurse", [this] { openPurse(); });
    op("opn_ancienttablet", [this] {
      closeButtonAtTabletPlace(ctx_);
      // The tablet's state is bound and drawn before the card is shown, so the card comes up with
      // its tiles already in place.
      tablet_->opening();
      calls::common_impl::showComplexItem(ctx_, "ancienttablet");
    });
    op("opn_folder", [this] {
      // Drag mode 0 holds while the folder is open; inv_complex_folder_close sets it back to 1, so
      // the two requests must stay paired.
      ctx_.pf.mobile.request("drag_mode", {0});
      folder_->opening();
      calls::common_impl::showComplexItem(ctx_, "folder");
    });
    op("ShowTutor4", [this] { showTutor4(); });
    op("show_businesscard", [this] { showCard(); });
    op("turn_businesscard", [this] { turnCard(); });
    op("close_businesscard", [this] { closeCard(); });
    op("touch_ancienttablet", [this] { shakeTablet(); });

    op("inv_complex_manpurse_close", [this] {
      // Reading the card is what earns the access card, so closing the purse with
      // clk_readbusinesscard done and get_accesscard not done hands it over here.
      autoTake("clk_readbusinesscard", "get_accesscard", kPurseCard);
      setPurseOpen(false);
      if (calls::room::current(ctx_) == rt::Value("rm_parkinglot"))
        calls::rm_parkinglot::showTutorsColl(ctx_);
    });
    op("inv_complex_brokenarm_close",
       [this] { autoTake("use_handfinger", "get_mechanicarm", "inv_complex_brokenarm"); });
    op("inv_complex_necklace_close",
       [this] { autoTake("use_fang", "get_powernecklace", "inv_complex_necklace"); });
    op("inv_complex_folder_close", [this] {
      ctx_.pf.mobile.request("drag_mode", {1});
      autoTake("win_folder", "get_hints", level1::inventory1::kFolderCard);
    });
    op("inv_complex_stick_close", [this] {
      // This product needs two steps, and autoTake tests only one of them. With use_hook done but
      // use_line not done, nothing is taken.
      if (done(ctx_, "use_line")) autoTake("use_hook", "get_fishingrod", "inv_complex_stick");
    });
    op("inv_complex_chain_close",
       [this] { autoTake("use_carabiners", "get_chainwithcarabiners", "inv_complex_chain"); });
    op("inv_complex_ancienttablet_close", [this] { closeTablet(); });
  }

 private:
  void init() {
    // A fresh start has no large side showing; a leftover 1 or 2 would make the next openPurse run
    // its card reset.
    cardOpen_ = 0;
    tablet_->declare();
    folder_->declare();
    setPurseOpen(false);
    for (const auto& card : cards_) card->declare();
    calls::port::inventoryPopupInit(ctx_, "inventory1_hub");
    calls::port::fixUI(ctx_);
  }

  void setPurseOpen(bool open) {
    if (auto t = table()) t->set("purse_open", open);
  }

  void lock(bool on) { calls::cmn::lockInput(ctx_, on); }

  // The card's product, when its work is finished and it was not clicked; never twice.
  void autoTake(const std::string& finished, const std::string& take, const std::string& card) {
    // Both guards read event flags, so the take survives repeated closings: with use_fang done and
    // get_powernecklace not done the first close takes the necklace, and the second returns here.
    if (!done(ctx_, finished) || done(ctx_, take)) return;
    // The flag goes up before the handler is called, so code reached from the handler already sees
    // the take as done.
    calls::cmn::setEventDone(ctx_, take);
    calls::cmn::callEventHandler(ctx_, take, card);
    kit::playTakeSound(ctx_);
  }

  // ---- the man purse ----

  void openPurse() {
    setPurseOpen(true);
    calls::common_impl::showComplexItem(ctx_, "manpurse");
    // The card was closed while a large side was shown: it lies small in the purse again.
    if (cardOpen_ == 1 || cardOpen_ == 2) {
      // The close hook of the purse leaves cardOpen_ as it was, so the value still tells which
      // large side has to be hidden: 1 the front, 2 the back.
      const char* side = cardOpen_ == 1 ? kSide1 : kSide2;
      cardOpen_ = 0;
      // cardStep had moved the hint to the large side; it must point at the small card again,
      // since that is what can be clicked now.
      level1::inventory1::setHintField(ctx_, kReadCard, "use_place", kSmallCard);
      scene().set(kSmallCard, rt::Table{{prop::opacity, 1}, {prop::input, true}});
      scene().set(std::string(kSmallCard) + "_sh", rt::Table{{prop::opacity, 1}});
      scene().set(side, rt::Table{{prop::opacity, 0}, {prop::input, false}});
    }
    // With tutor_1 done, tutor_4 is marked done and tutor_9 can still show below. With only
    // tutor_4 done, tutor_9 is marked done and the opening ends at the later test. With neither
    // done, a waiting monogram decides between the two tutorials.
    if (done(ctx_, "tutor_1"))
      calls::cmn::setEventDone(ctx_, "tutor_4");
    else if (done(ctx_, "tutor_4"))
      calls::cmn::setEventDone(ctx_, "tutor_9");
    if (!done(ctx_, "tutor_4") && !waitingMonogram(ctx_).empty()) {
      if (tutorialsOffered(savedState(ctx_)) && !calls::common_impl::trophyVisit(ctx_))
        showTutor4();
      // A waiting monogram ends the opening even when the tutorial is not shown, so tutor_9 does
      // not come up in its place.
      return;
    }
    if (done(ctx_, "tutor_9")) return;
    scene().set("obj_tutorial_tutor_8", rt::Table{{prop::input, false}});
    calls::interface::inventoryAutoHideLoad(ctx_);
    if (calls::widgets::inventoryAutohide(ctx_).truthy())
      calls::widgets::inventoryHide(ctx_, false);
    scene().set("obj_tutorial_tutor_9_1", rt::Table{{prop::input, false}});
    calls::cmn::tutorialShow(ctx_, "tutor_9", 512, 384);
    scene().set("obj_tutorial_tutor_9", rt::Table{{prop::input, true}});
  }

  void showTutor4() {
    if (tutorialsOffered(savedState(ctx_))) {
      calls::interface::inventoryAutoHideSave(ctx_);
      // The bar stays open under the tutorial.
      if (calls::widgets::inventoryAutohide(ctx_).truthy()) {
        calls::widgets::inventorySetAutohide(ctx_, false, false);
        calls::widgets::inventoryShow(ctx_, false);
      }
    }
    const std::string letter = waitingMonogram(ctx_);
    // The operation ShowTutor4 can also be called directly, without the test openPurse makes, so
    // an empty letter has to be caught here too.
    if (letter.empty()) return;
    const std::string slot = "hub_int_inventory_" + letter + "monogram";
    const std::string chosen = letter == "a" ? "obj_tutorial_tutor_4_2" : "obj_tutorial_tutor_4_3";
    const std::string other = letter == "a" ? "obj_tutorial_tutor_4_3" : "obj_tutorial_tutor_4_2";
    // The pointer stands under the monogram's slot in the bar. A slot at 612.7 gives x = 612 and,
    // for the second arrow, pos_x = 102; a slot that does not exist gives x = 0.
    const double x = scene().exists(slot) ? std::floor(scene().getProp(slot, prop::x).num(0)) : 0;
    scene().set(chosen, rt::Table{{prop::x, x}, {prop::y, 710}, {prop::input, true}});
    scene().set(other, rt::Table{{prop::input, false}});
    auto arrows = rt::newList({rt::newTable({{"pos_x", 0}, {"pos_y", 130}, {"ang", 3.14}})});
    // The arrow at the bar is added only while no item is being dragged; with one in hand, just
    // the first arrow is shown.
    if (calls::widgets::inventoryDragged(ctx_).empty())
      arrows->push(rt::newTable({{"pos_x", x - 510}, {"pos_y", 450}, {"ang", 2.9}}));
    calls::cmn::tutorialShow(ctx_, "tutor_4", 520, 150, rt::Value(arrows));
  }

  // One step of the business card: `from` fades out, `to` in; at the end of the first fade
  // input goes from one to the other.
  void cardStep(int open, const std::string& target, const std::string& sound,
                std::vector<std::string> out, std::vector<std::string> in, std::string leaves,
                std::string takes) {
    lock(true);
    // The state changes at the start of the fade, so a purse closed halfway through is still put
    // right by the next openPurse.
    cardOpen_ = open;
    level1::inventory1::setHintField(ctx_, kReadCard, "use_place", target);
    calls::cmn::playAudio(ctx_, chan::snd, sfx(sound));
    // Counting starts at 1 because out[0] is faded last, with the callback that ends the step. The
    // list `out` must therefore hold at least one object. All fades take 0.3, so the one callback
    // stands for them all.
    for (std::size_t i = 1; i < out.size(); ++i) kit::chain(ctx_, {fade(out[i], 1, 0, 0.3)}, {});
    for (const auto& o : in) kit::chain(ctx_, {fade(o, 0, 1, 0.3)}, {});
    // The callback captures the context and plain strings, not `this`, so it does not depend on
    // the module object when it runs.
    Context* c = &ctx_;
    kit::chain(ctx_, {fade(out[0], 1, 0, 0.3)}, [c, leaves, takes] {
      calls::cmn::lockInput(*c, false);
      c->pf.scene.set(leaves, rt::Table{{prop::input, false}});
      c->pf.scene.set(takes, rt::Table{{prop::input, true}});
    });
  }

  void showCard() {
    cardStep(1, kSide1, "aud_click_paper_small_1", {kSmallCard, std::string(kSmallCard) + "_sh"},
             {kSide1}, kSmallCard, kSide1);
  }

  void turnCard() {
    // The card turns one way only, from front to back; closeCard then fades the back out.
    cardStep(2, kSide2, "aud_click_paper_small_2", {kSide1}, {kSide2}, kSide1, kSide2);
  }

  void closeCard() {
    lock(true);
    cardOpen_ = 0;
    // The event is done at once, while its handler waits for the end of the fade. A purse closed
    // in between already finds the card read and takes the access card.
    calls::cmn::setEventDone(ctx_, kReadCard);
    calls::cmn::playAudio(ctx_, chan::snd, sfx("aud_click_paper_small_1"));
    const std::string turned = "spr_complex_manpurse_businesscard_small_2";
    for (const auto& o : {std::string(kSmallCard) + "_sh", std::string(kSide2)})
      kit::chain(ctx_, {fade(o, 1, 0, 0.3)}, {});
    for (const auto& o : {turned, turned + "_sh"}) kit::chain(ctx_, {fade(o, 0, 1, 0.3)}, {});
    Context* c = &ctx_;
    kit::chain(ctx_, {fade(kSmallCard, 1, 0, 0.3)}, [c] {
      calls::cmn::lockInput(*c, false);
      calls::cmn::callEventHandler(*c, kReadCard, kPurseCard);
    });
  }

  // ---- the ancient tablet ----

  void shakeTablet() {
    const std::string tablet = "obj_complex_ancienttablet_tablet";
    // Nothing to shake, nothing to wait for: no lock that nothing would release.
    const bool there = scene().exists(tablet);
    if (there) lock(true);
    calls::cmn::playAudio(ctx_, chan::snd, sfx("aud_xx_inv_ancienttablet"));
    calls::cmn::showBbt(ctx_, "obj_complex_ancienttablet_use_hints");
    if (!there) return;
    Context* c = &ctx_;
    // The first and last keys are both {0, 0}, so the shake ends where it began. The lock is
    // released when the track finishes, after 0.6.
    kit::chain(
        ctx_,
        {kit::track(tablet, "position",
                    {{0, 0, {0, 0}}, {0.15, 0, {5, -5}}, {0.45, 0, {-5, 5}}, {0.6, 0, {0, 0}}})},
        [c] { calls::cmn::lockInput(*c, false); });
  }

  void closeTablet() {
    closeButtonAtTabletPlace(ctx_);
    tablet_->closing();
    // The button place and the puzzle's closing run on every close. The drawing follows only for a
    // solved tablet, in the subway, and until opn_subwayaftertablet is done.
    if (!done(ctx_, "win_ancienttablet") || calls::room::current(ctx_) != rt::Value("rm_subway") ||
        done(ctx_, "opn_subwayaftertablet"))
      return;
    // The two pictures are swapped at once, and the drawing animation starts from the timer 0.54
    // later.
    scene().set("anm_subway_zediza_drawing", rt::Table{{prop::opacity, 1}});
    scene().set("anm_subway_zediza", rt::Table{{prop::opacity, 0}});
    Context* c = &ctx_;
    widget::kit::armTimer(ctx_, "tmr_subway_timer", 0.54,
                          rt::bind("inventory1.subway_drawing",
                                   [c] {
                                     // The lock is taken as the animation starts, not when the
                                     // timer is armed, and it is still held when this callback
                                     // returns.
                                     calls::cmn::lockInput(*c, true);
                                     calls::rm_subway::animDrawing(*c);
                                   }),
                          "inventory1.subway_drawing");
  }

  std::vector<std::shared_ptr<kit::Room>> cards_;
  // Both puzzle classes derive from enable_shared_from_this, so they have to be owned by a
  // shared_ptr before shared_from_this can be used on them.
  std::shared_ptr<level1::inventory1::Tablet> tablet_;
  std::shared_ptr<level1::inventory1::Folder> folder_;
  int cardOpen_ = 0;  // the business card: 0 in the purse, 1 its front shown, 2 its back
};

}  // namespace

namespace level1::inventory1 {}  // namespace level1::inventory1

// The class sits in an unnamed namespace, so other source files reach it through this function.
void registerInventory1(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Inventory1>(ctx, assetPath, name);
}

}  // namespace qv
