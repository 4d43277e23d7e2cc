// The scene-object store: one tree of uniquely named objects.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace qv::pf {

enum class ObjKind { Group, Sprite, Text, TextEdit, Timer, Particles, FrameAnim, Grid, Video };
const char* kindName(ObjKind k);
std::optional<ObjKind> kindByName(std::string_view name);

// Confirm is a text edit's: the Enter key while it has the typing focus.
enum class PointerEvent { Down, Up, Enter, Leave, DragStart, Drag, DragEnd, Confirm };

// A frame sequence an animated sprite can play (from its layout stand-in).
struct FrameSequence {
  int frames = 1;
  double fps = 25;
};

// A row of values most objects leave empty (a text's pattern parameters, the pointer handlers):
// held apart, made when one is first written; until then each reads as a default value.
template <class T, std::size_t N>
class SparseRow {
 public:
  SparseRow() = default;
  SparseRow(const SparseRow& o) : held_(o.held_ ? std::make_unique<Held>(*o.held_) : nullptr) {}
  SparseRow(SparseRow&&) noexcept = default;
  SparseRow& operator=(const SparseRow& o) {
    if (this != &o) held_ = o.held_ ? std::make_unique<Held>(*o.held_) : nullptr;
    return *this;
  }
  SparseRow& operator=(SparseRow&&) noexcept = default;

  const T& operator[](std::size_t i) const { return all()[i]; }
  // Writes go through here, so a read never makes the row, and a write of the default value to
  // a row never written makes nothing.
  void set(std::size_t i, T v) {
    if (!held_ && v == T()) return;
    if (!held_) held_ = std::make_unique<Held>();
    (*held_)[i] = std::move(v);
  }
  // Every entry back to its default, the row kept once made: it reads as a row never written,
  // and the next writes to it allocate nothing.
  void reset() {
    if (!held_) return;
    std::destroy_at(held_.get());
    std::construct_at(held_.get());
  }
  static constexpr std::size_t size() { return N; }
  const T* begin() const { return all().data(); }
  const T* end() const { return all().data() + N; }
  bool operator==(const SparseRow& o) const { return all() == o.all(); }

 private:
  using Held = std::array<T, N>;
  const Held& all() const {
    static const Held none{};
    return held_ ? *held_ : none;
  }
  std::unique_ptr<Held> held_;
};

// Every property the game reads or writes. Property names used by `set`/`getProp`/`snapshot`:
// x, y, depth, angle, scale_x, scale_y, opacity, visible, active, input, resource, tint (list of
// three), font_color (three), text, text_params (list of up to six), font_size, wrap_width,
// clip and hit (records {x, y, w, h} or nil), offset_x, offset_y, width, height, frame,
// sequence, playing, end_trigger, seconds, stopwatch, cached, drag_enabled, pinch_enabled,
// video_length, max_bytes, vertices (list of {x, y}), on_down, on_up, on_enter, on_leave,
// on_drag_start, on_drag, on_drag_end, on_confirm.
// Every member has an initialiser of its own: the headless store remakes a record by
// default-initialisation, which leaves a member without one undefined.
struct ObjectProps {
  ObjKind kind = ObjKind::Group;
  double x = 0, y = 0, depth = 0, angle = 0, scale_x = 1, scale_y = 1, opacity = 1;
  bool visible = true, active = true, input = true;  // input gates the whole subtree
  std::string resource;
  Color tint, font_color;
  std::string text;
  SparseRow<std::string, 6> text_params;
  double font_size = 16, wrap_width = 0;
  std::optional<Rect> clip, hit;
  Vec2 offset;
  double width = 0, height = 0;  // drawn size as the layout gives it (sprites, videos, groups)
  int frame = 0;
  std::string sequence;
  bool playing = false;
  Handler end_trigger;
  double seconds = 0;
  bool stopwatch = false;
  bool cached = false;
  bool drag_enabled = false, pinch_enabled = false;
  double video_length = 0;     // seconds a video object plays
  int max_bytes = 0;           // a text edit takes typed characters up to this many bytes; 0: any
  std::vector<Vec2> vertices;  // a nine-slice grid's corner points, row by row
  std::vector<std::pair<std::string, FrameSequence>> sequences;
  SparseRow<Handler, 8> handlers;  // indexed by PointerEvent
};

class SceneStore {
 public:
  virtual ~SceneStore() = default;

  // Creates a new object under `parent` ("" leaves it detached). False when the name is taken
  // or the parent does not exist.
  virtual bool create(const std::string& name, ObjKind kind, const std::string& parent) = 0;
  // Deletes the object and its subtree, with their tracks and timers. A missing name is a no-op.
  virtual void remove(const std::string& name) = 0;
  // Re-parents the object (appended last among the parent's children).
  virtual bool attach(const std::string& name, const std::string& parent) = 0;
  // Takes the object out of the drawn tree; it and its subtree are kept.
  virtual void detach(const std::string& name) = 0;
  virtual bool exists(const std::string& name) const = 0;
  // "" when detached or missing.
  virtual std::string parent(const std::string& name) const = 0;
  // In the order they were attached.
  virtual std::vector<std::string> children(const std::string& name) const = 0;
  // The object and everything below it, depth first in child order; empty when missing (no log
  // line). A walk of a whole room reads it at once rather than a child list per object.
  virtual std::vector<std::string> subtree(const std::string& name) const = 0;
  // The same names lent rather than copied: each stays good until the scene next changes, so a
  // walk that only reads the scene takes a room's tree without a copy of every name.
  using LentNames = std::vector<std::reference_wrapper<const std::string>>;
  virtual LentNames lendSubtree(const std::string& name) const = 0;

  // Typed read access; nullptr (and a debug log line) when missing.
  virtual const ObjectProps* get(const std::string& name) const = 0;
  // Sets several properties at once from a record of property names. False when missing.
  virtual bool set(const std::string& name, const rt::Table& props) = 0;
  virtual bool set(const std::vector<std::string>& names, const rt::Table& props) = 0;
  virtual bool setProp(const std::string& name, std::string_view prop, const Value& v) = 0;
  // A property by name; nil for a missing object or unknown property.
  virtual Value getProp(const std::string& name, std::string_view prop) const = 0;
  // All properties as a record, and its re-application.
  virtual rt::TablePtr snapshot(const std::string& name) const = 0;
  virtual bool apply(const std::string& name, const rt::Table& snapshot) = 0;
  // The same re-application from the typed properties `get` answered: what a snapshot of them
  // would put back, without making the record.
  virtual bool applyProps(const std::string& name, const ObjectProps& props) = 0;

  virtual Handler handler(const std::string& name, PointerEvent ev) const = 0;
  virtual void setHandler(const std::string& name, PointerEvent ev, Handler h) = 0;

  // Position and angle of the object's origin in the space of `space` ("" for the game field).
  virtual Vec2 positionIn(const std::string& name, const std::string& space) const = 0;
  virtual double angleIn(const std::string& name, const std::string& space) const = 0;
  // Drawn size: the layout's size for sprites and groups, a fixed metric for texts.
  virtual Vec2 drawnSize(const std::string& name) const = 0;
  // The text as shown: a string id resolved through the string tables, pattern parameters
  // filled in.
  virtual std::string shownText(const std::string& name) const = 0;

  // Attached to the application root through a chain of active objects and not under a
  // frozen level: its animations and timers run.
  virtual bool isLive(const std::string& name) const = 0;
  // Visible and attached up to the application root.
  virtual bool isShown(const std::string& name) const = 0;
};

}  // namespace qv::pf
