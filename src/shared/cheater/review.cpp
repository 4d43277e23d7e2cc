// Review mode: the level freezes under a field on the application root where each click pins a
// pulsing mark with a note beside it, joined by a band; the second press asks the platform for
// a screenshot and the field goes once the platform reports it saved.
#include <cmath>

#include "platform/messages.h"
#include "platform/names.h"
#include "shared/cheater/cheater.h"
#include "shared/interface/widget_kit.h"
#include "shared/room_util.h"

namespace qv::cheater {

namespace {

constexpr const char* kField = "obj_cheater_review_field";
constexpr const char* kCaption = "txt_cheater_review_field";
constexpr const char* kFieldTemplate = "obj_cheater_default_review_field";
constexpr const char* kMarkTemplate = "spr_cheater_default_review_field_mark";
constexpr const char* kTextTemplate = "ted_cheater_default_review_field_text";
constexpr const char* kBackTemplate = "spr_cheater_default_review_field_back";
constexpr const char* kLinkTemplate = "grd_cheater_default_review_field_link";
constexpr double kNoteOffset = 150 + 36;  // half the back's width and the mark's gap
constexpr double kNoteFlipX = 512;
constexpr double kHalfMark = 32;    // half the 64-pixel mark picture
constexpr double kHalfBackW = 150;  // half the back's width
constexpr double kPictureHeight = 64;
constexpr double kBandHalf = 9;
// Rounded angles in radians: an eighth, three eighths, a half and a quarter of a full turn. The
// half turn is rounded up, so the largest angle `atan2` gives, about 3.1416, still falls below it.
constexpr double kQuarter = 0.785, kThreeQuarters = 2.355, kHalfTurn = 3.142, kRight = 1.57;
constexpr double kFitEvery = 0.01;

std::string numbered(const char* stem, int n) {
  return std::string(stem) + "_" + std::to_string(n);
}
std::string mark(int n) {
  return numbered("spr_cheater_review_field_mark", n);
}
std::string back(int n) {
  return numbered("spr_cheater_review_field_back", n);
}
std::string note(int n) {
  return numbered("ted_cheater_review_field_text", n);
}
std::string noteText(int n) {
  return numbered("txt_cheater_review_field_text", n);
}
std::string link(int n) {
  return numbered("grd_cheater_review_field_link", n);
}
std::string fitTimer(int n) {
  return numbered("tmr_cheater_review_field_text", n);
}

}  // namespace

// Copies the templates' properties by value, so creating from them later does not depend on the
// template objects. A template not found here is reported when `createFrom` first needs it.
void Cheater::initReviewMode() {
  for (const char* t :
       {kFieldTemplate, kMarkTemplate, kTextTemplate, kBackTemplate, kLinkTemplate}) {
    if (const pf::ObjectProps* p = scene().get(t)) templates_[t] = *p;
  }
  review_ = false;
  editing_ = false;
  marks_ = 0;
  dragged_.reset();
}

// Answers false when the template is missing or the object cannot be created; callers then leave
// out that object's handlers and carry on with the rest.
bool Cheater::createFrom(const std::string& name, const char* templ, const std::string& parent) {
  auto it = templates_.find(templ);
  if (it == templates_.end()) {
    ctx_.pf.log.write(std::string("cheater: the review template '") + templ + "' is missing");
    return false;
  }
  if (!scene().create(name, it->second.kind, parent)) return false;
  scene().applyProps(name, it->second);
  return true;
}

// The first press opens the field, later ones ask for the screenshot. The field hangs on the
// application root because the level root is made inactive.
void Cheater::reviewMode() {
  auto& s = scene();
  if (!review_) {
    review_ = true;
    s.setProp(pf::roots::kLevel, prop::active, false);
    createFrom(kField, kFieldTemplate, pf::roots::kApp);
    s.attach(kCaption, kField);
    ctx_.pf.anim.animate(kCaption, pf::Channel::Opacity,
                         {{0, 3, {0.5}}, {1.5, 3, {1.0}}, {3.0, 3, {0.5}}}, true, {});
    return;
  }
  // An open note is finished first, so that the picture shows it as plain text, or without its
  // mark when it is empty.
  if (editing_) reviewTextEditingDone();
  // The handler is made once and kept, since `releaseReview` must unsubscribe the same one.
  // Subscribing comes before the request, so that an answer given at once is not missed.
  if (!pf::isHandler(onSaved_))
    onSaved_ = handler("ReleaseReview", [](Cheater& c) { c.releaseReview(); });
  ctx_.pf.bus.subscribe(pf::msg::kScreenshotSaved, onSaved_);
  ctx_.pf.bus.send(pf::msg::kScreenshotRequest);
}

// The caption is detached before the field is removed because `reviewMode` attaches the same
// object again next time and never creates it. The marks, notes and bands are children of the
// field and go with it.
void Cheater::closeReviewField() {
  scene().detach(kCaption);
  scene().remove(kField);
  scene().setProp(pf::roots::kLevel, prop::active, true);
  review_ = false;
  editing_ = false;
  dragged_.reset();
}

// Unsubscribes so that a screenshot saved outside review mode does not run this again.
void Cheater::releaseReview() {
  ctx_.pf.bus.unsubscribe(pf::msg::kScreenshotSaved, onSaved_);
  closeReviewField();
}

// One note is edited at a time, so a click during editing pins nothing. That keeps `marks_` equal
// to the number of the note being edited, which `reviewTextEditingDone` relies on. Numbers are not
// given out twice between calls of `initReviewMode`.
void Cheater::reviewMark() {
  if (editing_) return;
  auto& s = scene();
  const int n = ++marks_;
  const pf::Vec2 at = ctx_.pf.pointer.position();
  using E = pf::PointerEvent;
  if (createFrom(mark(n), kMarkTemplate, kField)) {
    s.set(mark(n), rt::Table{{prop::x, at.x}, {prop::y, at.y}, {"drag_enabled", true}});
    on(mark(n), E::DragStart, "MarkDragStart", [n](Cheater& c) {
      setCursor(c.ctx_, "CURSOR_NULL");
      // Remembered for `reviewMarkScale`, which resizes the mark under drag.
      c.dragged_ = n;
    });
    on(mark(n), E::Drag, "MarkDrag", [n](Cheater& c) {
      const pf::Vec2 p = c.ctx_.pf.pointer.position();
      c.scene().set(mark(n), rt::Table{{prop::x, p.x}, {prop::y, p.y}});
      c.reviewLinkUpdatePos(n);
    });
    on(mark(n), E::DragEnd, "MarkDrop", [](Cheater& c) {
      setCursor(c.ctx_, "CURSOR_DEFAULT");
      c.dragged_.reset();
    });
    ctx_.pf.anim.animate(mark(n), pf::Channel::Color,
                         {{0, 3, {1, 0, 0}}, {0.3, 3, {1, 1, 1}}, {0.6, 3, {1, 0, 0}}}, true, {});
  }
  // The note goes to the side with more room: a mark at x 400 has its note at 586, one at x 600
  // has it at 414.
  const double x = at.x > kNoteFlipX ? at.x - kNoteOffset : at.x + kNoteOffset;
  if (createFrom(back(n), kBackTemplate, kField)) {
    s.set(back(n), rt::Table{{prop::x, x}, {prop::y, at.y}, {"drag_enabled", true}});
    on(back(n), E::DragStart, "BackDragStart",
       [](Cheater& c) { setCursor(c.ctx_, "CURSOR_NULL"); });
    on(back(n), E::Drag, "BackDrag", [n](Cheater& c) {
      const pf::Vec2 p = c.ctx_.pf.pointer.position();
      // The finished text is a separate object, not a child of the back, so both are moved to the
      // pointer.
      for (const auto& obj : {back(n), noteText(n)})
        c.scene().set(obj, rt::Table{{prop::x, p.x}, {prop::y, p.y}});
      c.reviewLinkUpdatePos(n);
    });
    on(back(n), E::DragEnd, "BackDrop", [](Cheater& c) { setCursor(c.ctx_, "CURSOR_DEFAULT"); });
  }
  if (createFrom(note(n), kTextTemplate, kField)) {
    s.set(note(n), rt::Table{{prop::x, x}, {prop::y, at.y}});
    ctx_.pf.pointer.focusText(note(n));
  }
  // The band comes last because its corners are computed from the mark and the back, and without
  // either of them it is not placed.
  if (createFrom(link(n), kLinkTemplate, kField)) reviewLinkUpdatePos(n);
  editing_ = true;
  s.create(fitTimer(n), pf::ObjKind::Timer, kField);
  widget::kit::armTimer(ctx_, fitTimer(n), kFitEvery,
                        handler("ReviewFit", [n](Cheater& c) { c.fitBack(n); }), "cheater");
}

// Stretches the back to the height of the text while it is typed: a note drawn 96 high gives a
// scale of 1.5. Each run starts the timer again, and the chain ends once editing is over.
void Cheater::fitBack(int n) {
  if (!editing_) return;
  scene().setProp(back(n), prop::scaleY, scene().drawnSize(note(n)).y / kPictureHeight);
  ctx_.pf.timers.play(fitTimer(n));
}

// Turns the text field into a plain text, or drops the whole mark when nothing was typed. Does
// nothing when no note is open.
void Cheater::reviewTextEditingDone() {
  if (!editing_) return;
  auto& s = scene();
  const int n = marks_;
  editing_ = false;
  s.remove(fitTimer(n));
  const pf::ObjectProps* typed = s.get(note(n));
  if (!typed) return;
  // Copied before the removal, which would leave `typed` pointing at an object that is gone.
  const pf::ObjectProps props = *typed;
  s.remove(note(n));
  if (ctx_.pf.pointer.focusedText() == note(n)) ctx_.pf.pointer.focusText("");
  if (props.text.empty()) {
    for (const auto& obj : {mark(n), back(n), link(n)}) s.remove(obj);
    return;
  }
  // Fades from the tint the pulse has just reached to a steady red, so the colour does not jump.
  if (const pf::ObjectProps* m = s.get(mark(n)))
    ctx_.pf.anim.animate(mark(n), pf::Channel::Color,
                         {{0, 3, {m->tint.r, m->tint.g, m->tint.b}}, {0.3, 3, {1, 0, 0}}}, false,
                         {});
  s.setProp(mark(n), prop::input, true);
  s.setProp(back(n), prop::input, true);
  s.create(noteText(n), pf::ObjKind::Text, kField);
  pf::ObjectProps text = props;
  text.kind = pf::ObjKind::Text;
  // The text lies on the back, whose drag handlers move both; taking no input, it leaves the press
  // to the back.
  text.input = false;
  s.applyProps(noteText(n), text);
  s.setProp(noteText(n), prop::input, false);
}

// Joins the facing edges of mark and back. The direction from one to the other picks the edges:
// right, up, down or left. With the mark at (400, 300), the back at (586, 300) and scales of 1,
// the angle is 0 and the band runs from x 432 to x 436.
void Cheater::reviewLinkUpdatePos(int n) {
  auto& s = scene();
  const pf::ObjectProps* m = s.get(mark(n));
  const pf::ObjectProps* b = s.get(back(n));
  if (!m || !b || !s.exists(link(n))) return;
  pf::Vec2 me{m->x, m->y}, be{b->x, b->y};
  const double a = std::atan2(b->y - m->y, b->x - m->x);
  if (a >= -kQuarter && a < kQuarter) {
    // The back's half width is used unscaled because `fitBack` stretches it in height only.
    me.x = m->x + kHalfMark * m->scale_x;
    be.x = b->x - kHalfBackW;
  } else if (a >= -kThreeQuarters && a < -kQuarter) {
    me.y = m->y - kHalfMark * m->scale_y;
    be.y = b->y + kHalfMark * b->scale_y;
  } else if (a >= kQuarter && a < kThreeQuarters) {
    me.y = m->y + kHalfMark * m->scale_y;
    be.y = b->y - kHalfMark * b->scale_y;
  } else if ((a >= kThreeQuarters && a < kHalfTurn) || (a >= -kHalfTurn && a < -kThreeQuarters)) {
    me.x = m->x - kHalfMark * m->scale_x;
    be.x = b->x + kHalfBackW;
  }
  const double along = std::atan2(be.y - me.y, be.x - me.x);
  // A corner lies `kBandHalf` to one side of the line between the edges. In the example above the
  // corners are at y 291 and y 309.
  auto side = [along](pf::Vec2 p, double turn) {
    return pointRecord(
        {p.x + kBandHalf * std::cos(along + turn), p.y + kBandHalf * std::sin(along + turn)});
  };
  s.setProp(link(n), "vertices",
            rt::Value(rt::newList(
                {side(me, -kRight), side(be, -kRight), side(me, kRight), side(be, kRight)})));
}

// Works only while a mark is dragged. Both axes take the new value from the horizontal scale, so
// the mark keeps its proportions.
void Cheater::reviewMarkScale(double by) {
  if (!dragged_) return;
  const std::string m = mark(*dragged_);
  if (const pf::ObjectProps* p = scene().get(m))
    scene().set(m, rt::Table{{prop::scaleX, p->scale_x + by}, {prop::scaleY, p->scale_x + by}});
}

}  // namespace qv::cheater
