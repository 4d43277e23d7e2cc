// The module `inventory4`: its cards on the toolkit, the openers that prepare a card before it
// shows, the close hooks with their automatic takes, and the antique box's puzzle hosted on its
// card.
#include "levels/level4/mod_inventory4/inventory4.h"

#include "levels/common/room_kit/card.h"
#include "levels/level4/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/calls/subroom.h"
#include "shared/script_module.h"

namespace qv {

namespace {

using kit::done;

using namespace level4::inventory4;

constexpr const char* kTimer = "tmr_antiquebox_timer";
// How often the box looks whether the zone it was opened from has gone.
constexpr double kZonePoll = 0.1;
constexpr int kZonePolls = 50;

class Inventory4 : public ScriptModule {
 public:
  explicit Inventory4(Context& ctx)
      : ScriptModule(ctx, kModule), box_(std::make_shared<AntiqueBox>(ctx)) {
    for (const auto& v : kit::sharedViews<cardDecls>())
      cards_.push_back(std::make_shared<kit::Room>(ctx, v, rowHooks()));
  }

 protected:
  void install(const rt::Binder& op) override {
    for (const auto& card : cards_) card->install(op);
    box_->install(op.table());
    op(hook::kInit, [this] { init(); });
    op("opn_antiquebox", [this] { openBox(); });
    op("opn_stonepart", [this] {
      if (closedShownCard("stonepart")) return;
      closeButtonAt(350, -300);
      calls::common_impl::showComplexItem(ctx_, "stonepart");
    });
    op("opn_brokenvessel", [this] {
      if (closedShownCard("brokenvessel")) return;
      if (done(ctx_, "use_glassstopper") && done(ctx_, "use_soulstone") &&
          done(ctx_, "use_soulvesseldrawing"))
        kit::playFree(ctx_, "anm_complex_brokenvessel_glassmagic", "func_magic_cycle");
      calls::common_impl::showComplexItem(ctx_, "brokenvessel");
    });

    op("inv_complex_zedizasbriefcase_close", [this] {
      if (done(ctx_, "clk_goingthroughdocuments"))
        collect({"get_glovecompartmentkey", "get_voyagersemblem1"}, "zedizasbriefcase");
    });
    op("inv_complex_crackedmayamask_close", [this] {
      if (done(ctx_, "use_lifestone")) collect({"get_lvl4mayamask"}, "crackedmayamask");
    });
    op("inv_complex_antiquebox_close", [this] {
      closeButtonAt(340, -195);
      // Closed mid-puzzle the box keeps its pieces, and its rewards stay in it.
      if (box_->running()) return box_->closing();
      if (done(ctx_, kBoxWin)) collect({"get_fishornament", "get_magefigurine"}, kBox);
    });
    op("inv_complex_lvl4arthursnotes_close", [this] {
      if (done(ctx_, "clk_gothroughdiary")) collect({"get_lvl4artifactlist"}, "lvl4arthursnotes");
    });
    op("inv_complex_oldbackpack_close", [this] {
      if (done(ctx_, "use_ancientpin")) collect({"get_airrune", "get_bell2"}, "oldbackpack");
    });
    op("inv_complex_woodpiece_close", [this] {
      if (done(ctx_, "use_lvl4chisel") && done(ctx_, "use_sandpaper"))
        collect({"get_woodenhandle"}, "woodpiece");
    });
    op("inv_complex_ancientbook_close", [this] {
      if (done(ctx_, "clk_ancientbookpage")) collect({"get_unusuallockpick"}, "ancientbook");
      ctx_.pf.mobile.request("drag_mode", {1});
    });
    op("inv_complex_stonepart_close", [this] {
      closeButtonAt(340, -195);
      if (done(ctx_, "use_taringoblet") && done(ctx_, "use_stoneshard") &&
          done(ctx_, "use_firespell"))
        collect({"get_lionpaw"}, "stonepart");
    });
    op("inv_complex_brokenvessel_close", [this] {
      if (done(ctx_, "use_glassstopper") && done(ctx_, "use_soulstone") &&
          done(ctx_, "use_soulvesseldrawing"))
        collect({"get_soulvessel1"}, "brokenvessel");
    });
  }

 private:
  void init() {
    box_->declare();
    for (const auto& card : cards_) card->declare();
    calls::port::inventoryPopupInit(ctx_, "inventory4_hub");
    calls::port::fixUI(ctx_);
  }

  // The scroll's use ends with the puzzle's buttons up.
  std::vector<kit::RowHooks> rowHooks() {
    return {{.event = "use_oldscroll", .last = [this](Context& ctx) {
               box_->started();
               calls::cmn::lockInput(ctx, false);
             }}};
  }

  void closeButtonAt(double x, double y) {
    if (auto impl = ctx_.rt.module("int_complex_inv_impl"))
      impl->set("button_pos", rt::newList({x, y}));
  }

  // With a card shown a click on a card item only closes the shown one: preparing the clicked
  // one would leave its close button, its buttons or its drag mode behind with no card on screen.
  bool closedShownCard(const std::string& item) {
    if (calls::interface::currentComplexInv(ctx_).empty()) return false;
    calls::common_impl::showComplexItem(ctx_, item);
    return true;
  }

  void openBox() {
    if (closedShownCard(kBox)) return;
    closeButtonAt(470, -350);
    if (box_->running() && calls::common::isInSubRoom(ctx_)) {
      // The zone's own puzzle takes its buttons down as the zone closes, and would keep the
      // skip button's time as its own: the box's buttons come up once the zone has gone.
      calls::cmn::lockInput(ctx_, true);
      box_->bind();
      calls::common_impl::showComplexItem(ctx_, kBox);
      afterZoneGone(kZonePolls);
      return;
    }
    box_->opening();
    calls::common_impl::showComplexItem(ctx_, kBox);
  }

  void afterZoneGone(int polls) {
    if (polls > 0 && !calls::subroom::current(ctx_).toString().empty()) {
      std::weak_ptr<Inventory4> weak = self();
      kit::chain(ctx_, {kit::wait(kTimer, kZonePoll)}, [weak, polls] {
        if (auto me = weak.lock()) me->afterZoneGone(polls - 1);
      });
      return;
    }
    if (!box_->opening()) calls::cmn::lockInput(ctx_, false);
  }

  std::shared_ptr<Inventory4> self() {
    return std::static_pointer_cast<Inventory4>(shared_from_this());
  }

  void collect(std::initializer_list<const char*> gets, const std::string& item) {
    kit::collectLeft(ctx_, gets, kit::Card{.item = item}.name());
  }

  std::vector<std::shared_ptr<kit::Room>> cards_;
  std::shared_ptr<AntiqueBox> box_;
};

}  // namespace

void registerInventory4(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<Inventory4>(ctx, assetPath, name);
}

}  // namespace qv
