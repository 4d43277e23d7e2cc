// The task header's front end `int_taskheader`: the strip with the inventory and tasks tabs that
// stands at the bottom while a hidden-object scene shows its panel. The tabs decide which of the
// two panels sharing the bottom edge lies in front, by one depth step each way.
//
// States: "hide" (Hidden), "show" (Showing and Shown) and "hiding" (Hiding). Unlike the
// protocol's default, a hide runs also from "hide" (every scene's close hides the panels, shown
// or not, and the inventory's input comes back at its end) and a show runs from "hiding". A hide
// end that arrives after a new show finds the state "show" and changes nothing. After every show
// and every hide the tasks are in front.
#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/interface/modules.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

class Taskheader : public widget::FrontEnd {
 public:
  explicit Taskheader(Context& ctx) : FrontEnd(ctx, {.kind = "taskheader", .followScreen = true}) {}

 protected:
  void onInit() override { tasksInFront_ = true; }

  void show(const rt::Args&) override {
    if (showing()) return;
    tasksToFront();
    setPhase(widget::Phase::Showing);
    inventoryInput(false);
    // Its input stays as the last hide left it until the strip has risen.
    scene().set(name(), rt::Table{{prop::active, true}, {prop::visible, true}});
    startStep("show", {}, "ShowAnim", {"show"});
  }

  void hide(const rt::Args&) override {
    if (phase() == widget::Phase::Hiding) return;
    tasksToFront();
    setPhase(widget::Phase::Hiding);
    inventoryInput(false);
    setInput(false);
    // A hidden header is inactive, and an inactive subtree does not move: its hide would never
    // end and never give the inventory its input back.
    scene().setProp(name(), prop::active, true);
    startStep("hide", {}, "HideAnim", {"hide"});
  }

  void onHidden(const rt::Value&) override {
    tasksToFront();
    inventoryInput(true);
  }

  void onInstall(const rt::Binder& op) override {
    op("MouseDown", [this](const rt::Value& obj) { tab(obj.toString()); });
  }

 private:
  bool showing() const {
    return phase() == widget::Phase::Showing || phase() == widget::Phase::Shown;
  }

  void tab(const std::string& which) {
    if (!showing()) return;
    if (which == "inventory") {
      inventoryToFront();
      inventoryInput(true);
      ctx_.rt.require(implName(), "InventoryActivateAnim");
    } else if (which == "taskpanel") {
      tasksToFront();
      inventoryInput(false);
      ctx_.rt.require(implName(), "TaskPanelActivateAnim");
    }
  }

  void send(const char* message) { ctx_.pf.bus.send(message, rt::newTable()); }

  void tasksToFront() {
    if (tasksInFront_) return;
    tasksInFront_ = true;
    send("Command_TaskPanel_IncreaseZ");
    send("Command_Inventory_DecreaseZ");
  }

  void inventoryToFront() {
    if (!tasksInFront_) return;
    tasksInFront_ = false;
    send("Command_TaskPanel_DecreaseZ");
    send("Command_Inventory_IncreaseZ");
  }

  // Asked whether or not an inventory was added: the facade ignores a widget the level lacks.
  void inventoryInput(bool on) {
    calls::interface::widgetSetInput(ctx_, "InterfaceWidget_Inventory", on);
  }

  bool tasksInFront_ = true;
};

}  // namespace

void registerTaskheader(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<Taskheader>(ctx, assetPath, name);
}

}  // namespace qv
