// Pointer, hit testing and drag.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/types.h"

namespace qv::pf {

class Pointer {
 public:
  virtual ~Pointer() = default;
  // Game-field position; always inside the field.
  virtual Vec2 position() const = 0;
  // Simulated input. Each is one platform callback: it dispatches down/up/enter/leave and drag
  // handlers to the topmost object under the pointer that accepts input (the object and all
  // its ancestors active, visible and accepting input; its hit rectangle or drawn size).
  virtual void press(double x, double y) = 0;
  virtual void release() = 0;
  virtual void move(double x, double y) = 0;
  // Topmost object that would take a press at the point; "" when none.
  virtual std::string objectAt(double x, double y) const = 0;
  // `objectAt` for many points of a scene that does not change meanwhile: the objects that take
  // a press gathered once, in drawing order, instead of a walk of the whole tree a point. Valid
  // until the scene changes.
  class Hits {
   public:
    virtual ~Hits() = default;
    virtual std::string objectAt(double x, double y) const = 0;
  };
  virtual std::unique_ptr<const Hits> hits() const = 0;
  virtual std::string pressedObject() const = 0;
  // Centre of the object's area, where a click on it presses (its position when it has none);
  // nullopt when missing.
  virtual std::optional<Vec2> centreOf(const std::string& obj) const = 0;

  // Overlap of the two objects' drawn rectangles in game-field space.
  virtual bool overlap(const std::string& a, const std::string& b) const = 0;
  // Is the dragged item over the target, and does the target (with its ancestors) accept input
  // and lie in the room or zoom zone on screen.
  virtual bool dropTest(const std::string& item, const std::string& target) const = 0;
  // Attaches the object to the pointer (it follows every move) until `stopDrag`.
  virtual void startDrag(const std::string& obj) = 0;
  virtual void stopDrag() = 0;
  virtual std::string dragged() const = 0;
  // A call registered at pointer-down that runs after the pressed object's own up handler.
  virtual void onRelease(Handler h) = 0;

  // Typed input goes to the text edit with the typing focus, which a press on a text edit gives
  // it (the game may give it too; "" takes it away).
  virtual void focusText(const std::string& textEdit) = 0;
  // The focus with the edit's whole text selected: the first character typed while the text is
  // still the one it had here replaces it.
  virtual void focusTextSelected(const std::string& textEdit) = 0;
  virtual std::string focusedText() const = 0;
  // A character event: the focused text edit's text grows by the character.
  virtual void typeCharacter(char32_t codePoint) = 0;
  // A key press: Enter (13) runs the focused text edit's confirm handler; other keys reach no
  // text edit.
  virtual void pressKey(int code) = 0;
  static constexpr int kEnter = 13;
};

}  // namespace qv::pf
