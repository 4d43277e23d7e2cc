// The module `inventory2`: its cards on the toolkit, the openers that prepare a card before it
// shows, the close hooks with their collection steps, the two overlays (the big prediction card
// and the plane's scheme panel), the touches the rows cannot say, and the hooks of the three
// puzzles played on the cards.
#include "levels/level2/mod_inventory2/inventory2.h"

#include "levels/common/room_kit/card.h"
#include "levels/level2/chapter_assets.h"
#include "levels/level2/mod_inventory2/boxwithsecret.h"
#include "levels/level2/mod_inventory2/brokenplane.h"
#include "levels/level2/mod_inventory2/tabletphoto.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/interface/widget_kit.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::done;
using level2::playSfx;

using namespace level2::inventory2;

constexpr double kOverlayFade = 0.5;
// The collection step waits for the panel's fade-out and the close-up's detachment.
constexpr double kAfterOverlay = 0.51;
constexpr const char* kBoxTimer = "tmr_complex_boxwithsecret_timer";
constexpr const char* kPlaneTimer = "tmr_complex_planescheme_timer";

// A puzzle on a card with its board.
struct Hosted {
  Hosted(Context& ctx, const PuzzleMaker& make, const char* win)
      : puzzle(make ? make(ctx) : nullptr), state(ctx, win), win(win) {}
  std::shared_ptr<CardPuzzle> puzzle;
  kit::PuzzleState state;
  const char* win;

  // The board bound from the win's entry, a fresh one when it has none.
  bool bind() {
    if (!puzzle) return false;
    state.load([this](rt::Table& t) { puzzle->startConditions(t); });
    return state.table() != nullptr;
  }
  void draw() {
    if (bind()) puzzle->drawScene(*state.table());
  }
  void check() {
    if (bind()) puzzle->checkWin(*state.table());
  }
};

class Inventory2 : public ScriptModule {
 public:
  Inventory2(Context& ctx, const Puzzles& puzzles)
      : ScriptModule(ctx, kModule),
        box_(ctx, puzzles.box, "win_boxwithsecret"),
        tablet_(ctx, puzzles.tablet, "win_tabletphoto"),
        plane_(ctx, puzzles.plane, "win_brokenplane") {
    const auto& views = kit::sharedViews<cardDecls>();
    for (const auto& v : views) cards_.push_back(std::make_shared<kit::Room>(ctx, v, rowHooks()));
  }

 protected:
  void install(const rt::Binder& op) override {
    for (const auto& card : cards_) card->install(op);
    std::weak_ptr<Inventory2> weak = self();
    for (Hosted* h : {&box_, &tablet_, &plane_}) {
      if (!h->puzzle) continue;
      h->puzzle->install(op.table());
      h->puzzle->onOverlayGone([weak] {
        if (auto me = weak.lock()) me->cardOpen_ = 0;
      });
    }
    op.table().set("room_from_tablet", "rm_isaacsroom");
    op(hook::kInit, [this] { init(); });
    op("opn_boxwithsecret", [this] { open(kBox); });
    op("opn_pendulum", [this] { open(kPendulum); });
    op("opn_tabletphoto", [this] { open(kTablet); });
    op("opn_brokenplane", [this] { open(kPlane); });
    op("inv_complex_boxwithsecret_close", [this] { closeBox(); });
    op("inv_complex_pendulum_close", [this] {
      if (done(ctx_, "use_littlecube") && done(ctx_, "use_littleball"))
        collect({"get_coloredlamp3"}, kPendulum);
    });
    op("inv_complex_tabletphoto_close", [this] { closeTablet(); });
    op("inv_complex_brokenplane_close", [this] { closePlane(); });
    op("click_predictioncard", [this] { bigCard(); });
    op("click_planescheme", [this](const rt::Value& typ) {
      const bool battery = typ.num(0) == 1;
      schemePanel([this, battery] {
        if (battery) {
          pointHintAtSmallScheme();
          calls::cmn::lockInput(ctx_, false);
        } else {
          afterPlayerPanel();
        }
      });
    });
    op("touch_pendulum", [this] {
      touch("aud_xx_inv_pendulum", "obj_complex_pendulum_use_littlecube",
            "anm_complex_pendulum_pendulumstand", "anm_complex_pendulum_pendulum");
    });
    op("touch_boxwithsecret", [this] {
      if (done(ctx_, "use_elementalfigurine"))
        touch("aud_xx_inv_boxwithsecret_2", "obj_complex_boxwithsecret_use_predictioncard",
              "anm_complex_boxwithsecret_bot");
      else
        touch("aud_xx_inv_boxwithsecret", "obj_complex_boxwithsecret_use_elementalfigurine",
              "anm_complex_boxwithsecret_bot", "anm_complex_boxwithsecret_doors");
    });
    op("touch_tabletphoto", [this](const rt::Value& num) { shakePhoto(num.num(0) == 1); });
  }

 private:
  void init() {
    cardOpen_ = 0;
    gameShown_ = false;
    for (Hosted* h : {&box_, &tablet_, &plane_})
      if (h->puzzle) h->puzzle->declare();
    if (auto t = table()) t->set("room_from_tablet", "rm_isaacsroom");
    for (const auto& card : cards_) card->declare();
    calls::port::inventoryPopupInit(ctx_, "inventory2_hub");
    calls::port::fixUI(ctx_);
  }

  // What the module adds to its rows: the overlay lowered before a drop, the follow-ups.
  std::vector<kit::RowHooks> rowHooks() {
    std::vector<kit::RowHooks> hooks;
    kit::RowHooks figurine{.event = "use_elementalfigurine"};
    figurine.leadIn = {[this](Context&, std::function<void()> next) {
      if (cardOpen_ == 0) return next();
      // Lowered in silence: the figurines go in at once after it.
      cardOpen_ = 0;
      scene().setProp(kBigCard, "input", false);
      kit::chain(ctx_, {kit::fade(kBigCard, 1, 0, kOverlayFade)}, std::move(next));
    }};
    hooks.push_back(figurine);
    kit::RowHooks battery{.event = "use_battery"};
    battery.leadIn = {[this](Context&, std::function<void()> next) {
      if (cardOpen_ == 0) return next();
      schemePanel([this, next = std::move(next)] {
        pointHintAtSmallScheme();
        next();
      });
    }};
    hooks.push_back(battery);
    for (const char* use : {"use_isaacsnotes", "use_strangetorch"}) {
      const std::string other =
          std::string(use) == "use_isaacsnotes" ? "use_strangetorch" : "use_isaacsnotes";
      hooks.push_back({.event = use, .last = [this, other](Context&) {
                         calls::cmn::lockInput(ctx_, false);
                         if (!done(ctx_, other)) return;
                         // The puzzle starts on the card as it stands, with no drawing.
                         gameShown_ = true;
                         calls::cmn::miniGameShow(ctx_, kTablet);
                         ctx_.pf.mobile.request("drag_mode", {0});
                       }});
    }
    for (const char* use : {"use_planescheme", "use_planepart"}) {
      const std::string other =
          std::string(use) == "use_planescheme" ? "use_planepart" : "use_planescheme";
      hooks.push_back({.event = use, .last = [this, other](Context&) {
                         if (!done(ctx_, other)) return calls::cmn::lockInput(ctx_, false);
                         raisePanel();
                       }});
    }
    return hooks;
  }

  std::shared_ptr<Inventory2> self() {
    return std::static_pointer_cast<Inventory2>(shared_from_this());
  }

  void closeButtonAt(double x, double y) {
    if (auto impl = ctx_.rt.module("int_complex_inv_impl"))
      impl->set("button_pos", rt::newList({x, y}));
  }

  // ---- opening ----

  void open(const std::string& item) {
    // With a card shown the click only closes it: preparing the clicked one would leave its
    // buttons and drag mode behind with no card on screen.
    if (!calls::interface::currentComplexInv(ctx_).empty()) {
      calls::common_impl::showComplexItem(ctx_, item);
      return;
    }
    if (item == kBox) {
      closeButtonAt(340, -195);
      box_.bind();
      if (done(ctx_, "use_elementalfigurine") && done(ctx_, "use_predictioncard")) {
        box_.draw();
        if (!done(ctx_, "win_boxwithsecret")) box_.check();
      }
    } else if (item == kPendulum) {
      closeButtonAt(340, -195);
      if (done(ctx_, "use_littlecube") && done(ctx_, "use_littleball")) startPendulum();
    } else if (item == kTablet) {
      closeButtonAt(435, -335);
      ctx_.pf.mobile.request("drag_mode", {0});
      tablet_.bind();
      if (done(ctx_, "use_isaacsnotes") && done(ctx_, "use_strangetorch") &&
          !done(ctx_, "win_tabletphoto") && !gameShown_) {
        gameShown_ = true;
        calls::cmn::miniGameShow(ctx_, kTablet);
        tablet_.draw();
        tablet_.check();
      }
    } else if (item == kPlane) {
      closeButtonAt(455, -345);
      plane_.draw();
    }
    calls::common_impl::showComplexItem(ctx_, item);
    if (item == kPlane) ctx_.pf.mobile.request("drag_mode", {0});
  }

  void startPendulum() {
    const std::string video = "vid_complex_pendulum_pendulum_working";
    if (!scene().exists(video)) return;
    scene().attach(video, "obj_complex_pendulum_pendulum_working");
    ctx_.pf.video.play(video, rt::Value());
  }

  // ---- closing ----

  // Rewards left on the card are taken with one take sound.
  void collect(std::initializer_list<const char*> gets, const std::string& item) {
    kit::collectLeft(ctx_, gets, kit::Card{.item = item}.name());
  }

  // The overlay goes down first; the rewards are taken once the panel has let the card go.
  void afterOverlay(const char* timer, std::function<void()> step, std::function<void()> lower) {
    if (cardOpen_ == 0) return step();
    lower();
    // The card leaves the live tree as the panel ends its fade: its timer counts on the top layer.
    widget::kit::timerOnTop(ctx_, timer);
    widget::kit::armTimer(ctx_, timer, kAfterOverlay,
                          rt::trigger(std::string("inventory2.") + timer, std::move(step)),
                          std::string("inventory2.") + timer);
  }

  void closeBox() {
    afterOverlay(
        kBoxTimer,
        [this] {
          if (done(ctx_, "win_boxwithsecret"))
            collect({"get_silverskull", "get_framedbutterfly"}, kBox);
        },
        [this] { bigCard(); });
  }

  void closeTablet() {
    closeButtonAt(435, -335);
    ctx_.pf.mobile.request("drag_mode", {1});
    if (done(ctx_, "use_isaacsnotes") && done(ctx_, "use_strangetorch") &&
        !done(ctx_, "win_tabletphoto")) {
      calls::cmn::miniGameHide(ctx_, kTablet);
      gameShown_ = false;
    }
  }

  void closePlane() {
    ctx_.pf.mobile.request("drag_mode", {1});
    afterOverlay(
        kPlaneTimer,
        [this] {
          if (done(ctx_, "win_brokenplane")) collect({"get_plane"}, kPlane);
        },
        [this] { schemePanel([this] { afterPlayerPanel(); }); });
  }

  // ---- the overlays ----

  void bigCard() {
    calls::cmn::lockInput(ctx_, true);
    cardOpen_ = 1 - cardOpen_;
    playSfx(ctx_, cardOpen_ ? "aud_rm_subway2_paper_1" : "aud_rm_subway2_paper_2");
    scene().setProp(kBigCard, "input", cardOpen_ == 1);
    kit::chain(ctx_, {kit::fade(kBigCard, 1 - cardOpen_, cardOpen_, kOverlayFade)},
               [this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
  }

  // The scheme panel up or down, then `then` (which releases the lock).
  void schemePanel(std::function<void()> then) {
    calls::cmn::lockInput(ctx_, true);
    cardOpen_ = 1 - cardOpen_;
    if (cardOpen_) playSfx(ctx_, "aud_inv_plane_scheme");
    scene().setProp(kSchemePanel, "input", cardOpen_ == 1);
    kit::chain(ctx_, {kit::fade(kSchemePanel, 1 - cardOpen_, cardOpen_, kOverlayFade)},
               [keep = self(), then = std::move(then)] { then(); });
  }

  void pointHintAtSmallScheme() {
    kit::setHintField(ctx_, "win_brokenplane", "type", "click");
    kit::setHintField(ctx_, "win_brokenplane", "use_place", kSmallScheme);
  }

  // The player's click on the small scheme or the panel has ended.
  void afterPlayerPanel() {
    if (cardOpen_ == 0) {
      pointHintAtSmallScheme();
      return calls::cmn::lockInput(ctx_, false);
    }
    // The puzzle's check points the hint into the panel.
    if (!done(ctx_, "win_brokenplane")) plane_.check();
    calls::cmn::lockInput(ctx_, false);
  }

  // Scheme and parts both in: the panel comes up by itself and the puzzle starts.
  void raisePanel() {
    cardOpen_ = 1;
    scene().setProp(kSchemePanel, "input", true);
    kit::chain(ctx_, {kit::fade(kSchemePanel, 0, 1, kOverlayFade)}, [this, keep = self()] {
      plane_.check();
      calls::cmn::lockInput(ctx_, false);
    });
  }

  // ---- touches ----

  // A short hint on the card's scenery; a spot whose animation is gone takes no lock.
  void touch(const char* sound, const char* text, const std::string& waitFor,
             const std::string& alongside = "") {
    const bool animated = scene().exists(waitFor);
    if (animated) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, sound);
    calls::cmn::showBbt(ctx_, text);
    if (!animated) return;
    if (!alongside.empty()) kit::playFree(ctx_, alongside);
    kit::chain(ctx_, {kit::play(waitFor)},
               [this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
  }

  void shakePhoto(bool notes) {
    const std::string photo = "spr_complex_tabletphoto_photo_1";
    const bool there = scene().exists(photo);
    if (there) calls::cmn::lockInput(ctx_, true);
    playSfx(ctx_, "aud_xx_inv_tabletphoto");
    calls::cmn::showBbt(ctx_, notes ? "obj_complex_tabletphoto_use_isaacsnotes"
                                    : "obj_complex_tabletphoto_use_strangetorch");
    if (!there) return;
    const double x = scene().getProp(photo, "x").num(0);
    kit::chain(
        ctx_,
        {kit::track(
            photo, "position",
            {{0, 0, {x, -129}}, {0.2, 0, {x, -134}}, {0.6, 0, {x, -124}}, {0.8, 0, {x, -129}}})},
        [this, keep = self()] { calls::cmn::lockInput(ctx_, false); });
  }

  std::vector<std::shared_ptr<kit::Room>> cards_;
  Hosted box_, tablet_, plane_;
  int cardOpen_ = 0;        // the shown card's overlay is up
  bool gameShown_ = false;  // this opening of the tablet photo has shown the puzzle's buttons
};

Puzzles productPuzzles() {
  return {.box = level2::inventory2::makeBoxWithSecret,
          .tablet = level2::inventory2::makeTabletPhoto,
          .plane = level2::inventory2::makeBrokenPlane};
}

}  // namespace

namespace level2::inventory2 {

void registerWith(Context& ctx, const char* assetPath, const char* name, Puzzles puzzles) {
  ctx.rt.registerModule(assetPath, name, [&ctx, puzzles](rt::Runtime&) {
    return std::make_shared<Inventory2>(ctx, puzzles)->buildTable();
  });
}

}  // namespace level2::inventory2

void registerInventory2(Context& ctx, const char* assetPath, const char* name) {
  level2::inventory2::registerWith(ctx, assetPath, name, productPuzzles());
}

}  // namespace qv
