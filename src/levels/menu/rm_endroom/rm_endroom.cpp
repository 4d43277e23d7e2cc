// The end room `rm_endroom`: a closing screen with the HUD hidden while it is shown, and an exit
// button to the main menu. Every chapter loads it; nothing in the game enters it yet.
#include "levels/common/room_kit/room_module.h"
#include "levels/menu/menu_rooms.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/room.h"
#include "shared/common/lifecycle.h"

namespace qv {

namespace {

constexpr const char* kRoom = "rm_endroom";
constexpr const char* kDeaf[] = {"InterfaceWidget_Achiev",  "InterfaceWidget_Inventory",
                                 "InterfaceWidget_BtnHint", "InterfaceWidget_BtnGuide",
                                 "InterfaceWidget_BtnMap",  "InterfaceWidget_BtnMenu"};
constexpr const char* kHidden[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                   "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMap",
                                   "InterfaceWidget_BtnMenu"};

class RmEndroom : public kit::RoomModule {
 public:
  explicit RmEndroom(Context& ctx) : RoomModule(ctx, kRoom) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    // The task panel switches its input on itself when it is next shown.
    op("Exit", [this] {
      if (inMenuLevel(ctx_))
        calls::room::switchTo(ctx_, "rm_menu");
      else
        calls::common::levelSwitch(ctx_, "menu", "game");
    });
    op("MouseEnterBack", [this] { menu::exitHover(ctx_, "spr_endroom_exit_focus", true); });
    op("MouseLeaveBack", [this] { menu::exitHover(ctx_, "spr_endroom_exit_focus", false); });
  }

  void preOpen() override {
    calls::cmn::stopAllEnv(ctx_);
    showHud(false);
    scene().setProp("int_taskpanel", prop::input, false);
  }

  void preClose() override { showHud(true); }

 private:
  void showHud(bool on) {
    for (const char* w : kDeaf) calls::interface::widgetSetInput(ctx_, w, on);
    for (const char* w : kHidden)
      calls::interface::widgetSetVisible(ctx_, ctx_.rt.global(w), on, true);
    scene().set("int_inventory", rt::Table{{prop::opacity, on ? 1 : 0}, {prop::input, on}});
  }
};

}  // namespace

void registerRmEndroom(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<RmEndroom>(ctx, assetPath, name);
}

}  // namespace qv
