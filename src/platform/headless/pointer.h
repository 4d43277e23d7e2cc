// The simulated pointer: hit testing over the shown tree, pointer and drag handlers, the release
// call.
//
// Hit areas. An object's own space (see scene_store.h) holds its drawing: pictures (sprites,
// texts, text edits, videos, frame animations, grids) are drawn centred on the point (0, 0) of
// that space, which is the object's position (positionIn) unless it has a draw offset. A hit
// rectangle {x, y, w, h} is given in the same space from its top-left corner and replaces the
// drawn size; groups have an area only through one. Rotation and scale are followed exactly.
//
// Candidates. An object takes the pointer when its area holds the point, and it and every
// ancestor up to app_root accept input, are visible and active. The topmost candidate, the one
// drawn last, takes the event even without a handler, which is how full-screen blockers swallow
// clicks. Drawn last: later among siblings ordered by depth (larger in front; at equal depth the
// later attached), children after their parent. The dragged object is not a candidate while it
// follows the pointer, so the objects under it keep receiving enter and leave.
//
// Events, each press, move and release one platform callback; handlers get (object, x, y):
//  press    leave/enter when the topmost object changed, then on_down of the topmost object.
//  move     the dragged object follows by the pointer's movement and gets on_drag; the first
//           move after pressing an object with drag_enabled starts the platform's drag of it
//           (on_drag_start); then leave/enter.
//  release  on_up of the pressed object, on_drag_end of the dragged object (a platform drag ends
//           here, one started by startDrag lasts until stopDrag), then, after the callback, the
//           call registered with onRelease.
// Positions are clamped to the game field: y from 0 to 768, x from 0 to 1024 widened on both
// sides on a wide display (the field stays centred).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/config.h"
#include "platform/headless/clock.h"
#include "platform/headless/scene_store.h"
#include "platform/pointer.h"

namespace qv::pf::headless {

class HeadlessPointer : public pf::Pointer {
 public:
  HeadlessPointer(HeadlessScene& scene, HeadlessClock& clock, rt::Runtime& rt);

  Vec2 position() const override { return pos_; }
  void press(double x, double y) override;
  void release() override;
  void move(double x, double y) override;
  std::string objectAt(double x, double y) const override;
  std::unique_ptr<const Hits> hits() const override;
  std::string pressedObject() const override { return pressed_; }
  // The bounding boxes of the drawn rectangles (the hit rectangle for objects without a drawn
  // size) overlap by more than an edge.
  bool overlap(const std::string& a, const std::string& b) const override;
  // The item's centre lies in the target's area, and the target would take input.
  bool dropTest(const std::string& item, const std::string& target) const override;
  void startDrag(const std::string& obj) override;
  void stopDrag() override;
  std::string dragged() const override { return dragged_; }
  // One call, run once at the next release; a later registration replaces it.
  void onRelease(Handler h) override { releaseCall_ = std::move(h); }
  void focusText(const std::string& textEdit) override {
    focus_ = textEdit;
    selected_.reset();
  }
  void focusTextSelected(const std::string& textEdit) override;
  std::string focusedText() const override { return focus_; }
  void typeCharacter(char32_t codePoint) override;
  void pressKey(int code) override;

  // ---- for the console and tests ----
  // The widened field follows the display's application width.
  void setDisplay(const pf::Display* display) { display_ = display; }
  std::string hovered() const { return hovered_; }
  std::optional<Vec2> centreOf(const std::string& obj) const override;
  // Press and release at the object's centre. False when the object is missing.
  bool click(const std::string& obj);
  // Press on the item's centre, `steps` moves towards the target's centre (the last one exactly
  // there), release. False when either is missing.
  bool drag(const std::string& item, const std::string& target, int steps = 5);

 private:
  struct Area;
  class Layers;
  // Each object that would take a press, with its area, in drawing order.
  void eachCandidate(const std::function<void(const std::string&, const Area&)>& f) const;
  std::optional<Area> areaOf(const std::string& name, bool drawnOnly) const;
  std::optional<Area> areaOf(HeadlessScene::ObjectRef object, const std::string& name,
                             const ObjectProps& props, bool drawnOnly) const;
  bool takesInput(const std::string& name) const;
  Vec2 clamp(double x, double y) const;
  void fire(const std::string& obj, PointerEvent ev);
  std::string typingTarget(const char* what) const;
  void hoverTo(const std::string& obj);
  void follow(Vec2 delta);
  void debug(const std::string& line) const { rt_.log("[debug] pointer: " + line); }

  HeadlessScene& scene_;
  HeadlessClock& clock_;
  rt::Runtime& rt_;
  const pf::Display* display_ = nullptr;
  Vec2 pos_{kFieldWidth / 2, kFieldHeight / 2};
  bool down_ = false;
  std::string pressed_, hovered_, dragged_;
  bool platformDrag_ = false;  // started by the first move over a drag_enabled object
  Handler releaseCall_;
  std::string focus_;                    // the text edit typed input goes to
  std::optional<std::string> selected_;  // the focused edit's text as it was selected
};

}  // namespace qv::pf::headless
