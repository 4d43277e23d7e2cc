// What the inventory bar's two looks share: the live look with the task header
// ("int_taskheader_inventory_impl") and the plain one without it ("int_inventory_impl"), both
// publishing the table `int_inventory_impl`. They differ in where the body stands, the slot
// spacing, whether a move has a y target and what hover does besides the zoom; the flights, the
// re-layout moves and the hover zoom are one code. The slot move and the zoom from the current
// scale serve the item panel's look as well.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/bind.h"
#include "shared/interface/widget.h"

namespace qv {

// A slot hub's re-layout move to x (and y when given) in `time`, code 3, each moving axis
// reporting EventAnimEnd(id) of `frontEnd`. Kind 1 (leaving the window) shrinks and fades the
// hub to 0 with code 2, kind 2 (entering) grows and fades it to 1 with code 1; those report
// nothing.
void slotMove(Context& ctx, const std::string& frontEnd, const std::string& hub, long long kind,
              double x, std::optional<double> y, double time, const std::string& id);
// The object's scale from where it stands to `to` on both axes.
widget::Track scaleFromHere(Context& ctx, const std::string& obj, double to, double time, int code);

class InventoryLook : public widget::Implementation {
 public:
  struct Style {
    double slotOffset;  // x distance between slots
    double shownY, hiddenY;
    bool moveY;         // re-layout moves take the slot's y as well
    bool hoverSound;    // one of three sounds on pointer enter
    bool closeOnLeave;  // pointer leave is a close request
  };
  InventoryLook(Context& ctx, Style style) : Implementation(ctx, "inventory"), style_(style) {}

 protected:
  static constexpr const char* kBody = "int_inventory_impl";
  static constexpr double kShowTime = 0.6;
  static constexpr double kMoveTime = 0.3;
  static constexpr double kHoverTime = 0.15;
  static constexpr double kScale = 0.7;
  static constexpr double kScaleFocus = 0.8;

  // The constants both looks publish.
  void publishShared();
  // ForceShow, the flights, ItemMoveAnim and the hover zoom.
  void installShared(const rt::Binder& ops);

  double bodyY();
  rt::Value report(const std::string& id);
  void play(const std::string& id, std::vector<widget::Track> tracks);
  widget::Track scaleTo(const std::string& obj, double to, double time, int code);
  void focus(const std::string& button, bool enter);

  Style style_;
};

}  // namespace qv
