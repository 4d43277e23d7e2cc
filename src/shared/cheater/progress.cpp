// Forced progress and the paged list the progress list and the room list share. A forced event
// is marked done in its saved entry and its parts are queued and drained for the panel's room,
// as the replay at a level load does, so parts of other rooms wait until those rooms are entered.
//
// The progress list is paged over the events it shows: record n is the n-th event listed, and
// page p starts with record 35 p + 1 whatever done events were left out before it.
#include <cmath>

#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/room.h"
#include "shared/cheater/cheater.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv::cheater {

namespace {

constexpr const char* kFont = "assets/shared/cheater/courier_new";
constexpr const char* kRecordPicture = "assets/shared/cheater/editor_back";

struct Tint {
  const char* prefix;
  double r, g, b;
};
// The first row is also the tint of every prefix without a row of its own.
constexpr Tint kUndoneTints[] = {{"", 1.0, 1.0, 1.0},
                                 {"get", 1.0, 0.93, 0.773},
                                 {"use", 0.741, 0.745, 0.878},
                                 {"clk", 0.7, 1.0, 1.0},
                                 {"win", 0.941, 0.874, 0.976}};
constexpr Tint kDoneTint = {"", 0.0, 1.0, 0.8};

// Done events share one tint whatever their prefix. An undone event is matched by the part before
// its first underscore, so "get_x" takes the "get" row, while a bare "get", having no underscore,
// falls back to the first row.
const Tint& tintOf(const std::string& event, bool done) {
  if (done) return kDoneTint;
  const std::string prefix = event.substr(0, event.find('_'));
  for (const auto& t : kUndoneTints)
    if (*t.prefix && prefix == t.prefix && event.find('_') != std::string::npos) return t;
  return kUndoneTints[0];
}

// Columns are counted from 1 and records from 1, each list having its own names, so that both
// lists can be drawn by the same code.
std::string column(const std::string& list, int c) {
  return "cheater_" + list + "_column_" + std::to_string(c);
}
std::string recordSprite(const std::string& list, int n) {
  return "spr_cheater_" + list + "_" + std::to_string(n);
}
std::string recordText(const std::string& list, int n) {
  return "txt_cheater_" + list + "_" + std::to_string(n);
}

}  // namespace

rt::TablePtr Cheater::track() const {
  // The track the profile last played, whatever the framework reads its flags from.
  return currentTrack(ctx_.pf.profiles.record());
}

// The positions used by the progress code count from 1 over the strings kept here; entries that
// are not strings take no position. Without the table the list is empty.
std::vector<std::string> Cheater::progressNames() const {
  std::vector<std::string> out;
  auto names = rt::getPath(ctx_.rt.global("game"), {"progress_names"}).table();
  if (!names) return out;
  for (const auto& v : names->list())
    if (v.isString()) out.push_back(v.str());
  return out;
}

// A missing track, a missing entry or a missing flag all count as not done.
bool Cheater::done(const std::string& event) const {
  auto t = track();
  return t && t->get(event).get("done").num(0) == 1;
}

// Answers the position, counted from 1, of the first undone event. With everything done it answers
// the last position, which is harmless to `progressExecute` because that passes over done events;
// only an empty list gives no position.
std::optional<int> Cheater::progressFind() const {
  const auto names = progressNames();
  if (names.empty()) return std::nullopt;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!done(names[i])) return static_cast<int>(i + 1);
  return static_cast<int>(names.size());
}

// Queues the event's subscribers but runs none of them; the caller has to `drain` afterwards. It
// does not look whether the event is done already, so callers check first, or the subscribers
// would be queued a second time. An event without a saved entry is left alone.
void Cheater::force(const std::string& event) {
  auto t = track();
  auto entry = t ? t->get(event).table() : nullptr;
  if (!entry) return;
  entry->set("done", 1);
  calls::cmn::addSubscribersToQueue(ctx_, event);
}

// The room is looked up only while none is known, and then kept for later calls.
void Cheater::drain() {
  if (room_.empty()) room_ = nameOrEmpty(calls::room::current(ctx_));
  calls::cmn::executeQueue(ctx_, room_);
}

// Forces at most one event, the first undone in list order. The queue is drained even when nothing
// was left to force, and the published flag stays up until the draining is over.
void Cheater::progressStep() {
  publish("is_progress_executing_now", true);
  for (const auto& e : progressNames()) {
    if (!done(e)) {
      force(e);
      break;
    }
  }
  drain();
  publish("is_progress_executing_now", false);
}

// Forces the undone events from `first` to `last`, both counted from 1 and included, and drains
// once after all of them are marked. With `first` 3 and `last` 5 it goes through events 3, 4 and
// 5. A click on an event before the first undone one, say 4 when `first` is 7, forces nothing, and
// neither does an empty `first`; the queue is drained all the same.
void Cheater::progressExecute(std::optional<int> first, int last) {
  publish("is_progress_executing_now", true);
  const auto names = progressNames();
  if (first && *first >= 1 && *first <= last) {
    for (int i = *first; i <= last && i <= static_cast<int>(names.size()); ++i)
      if (!done(names[i - 1])) force(names[i - 1]);
  }
  drain();
  publish("is_progress_executing_now", false);
}

// Brings the list back to its first page without drawing it; the caller draws the records and sets
// the right arrow.
void Cheater::resetPage(const std::string& list) {
  (list == "room" ? roomPage_ : progressPage_) = 0;
  setArrow("left", list, false);
  scene().setProp("cheater_" + list + "_names", prop::x, 0);
  detachColumns(list);
}

// Draws one page; no page given means a fresh start from page 0. A page is a window of `kColumns`
// columns, and the next page begins just one column further on, so neighbouring pages share
// columns.
void Cheater::showProgress(std::optional<int> page) {
  if (!page) resetPage("progress");
  const int p = page ? *page : 0;
  const auto names = progressNames();
  // The list positions of the events listed, in list order.
  std::vector<int> listed;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (showDone_ || !done(names[i])) listed.push_back(static_cast<int>(i + 1));
  // The column before the page's first, so that the first record opens a column: on page 1 record
  // 36 exceeds 35 * 1 and opens column 2.
  int col = p;
  bool overflow = false;
  for (int n = kLines * p + 1; n <= static_cast<int>(listed.size()); ++n) {
    if (n > kLines * col) {
      if (col >= p + kColumns) {
        overflow = true;
        break;
      }
      createColumn("progress", ++col);
    }
    // Record number and list position part ways once done events are hidden: with events 1 and 2
    // left out, record 1 stands for position 3. The click needs the position, since
    // `progressExecute` counts over the whole list, while the hover needs the record number.
    const int position = listed[n - 1];
    const std::string& e = names[position - 1];
    const Tint& tint = tintOf(e, done(e));
    Record r;
    r.n = n;
    r.list = "progress";
    r.column = col;
    r.caption = e;
    r.down = handler("ProgressDown", [position](Cheater& c) {
      c.progressExecute(c.progressFind(), position);
      c.buttonDown("progress");
    });
    r.enter = handler("ProgressMouseOver", [n](Cheater& c) { c.progressMouseOver(n, true); });
    r.leave = handler("ProgressMouseOver", [n](Cheater& c) { c.progressMouseOver(n, false); });
    r.tint = {tint.r, tint.g, tint.b};
    createRecord(r);
  }
  // Records of earlier drawings beyond the events listed now.
  if (!overflow) {
    // Hiding done events shortens the list, and the records past its new end would still show
    // their old captions. `progressRecords_` is the highest record made so far, so the loop
    // reaches them all; they are only detached and can be used again.
    for (int n = static_cast<int>(listed.size()) + 1; n <= progressRecords_; ++n) {
      for (const auto& obj : {recordSprite("progress", n) + "_over", recordSprite("progress", n),
                              recordText("progress", n)})
        scene().detach(obj);
    }
  }
  setArrow("right", "progress", overflow);
}

// Lights the overlays from the page's first record down to the one under the pointer, and clears
// the same stretch on leaving. On page 1, hovering record 40 lights records 36 to 40. The left
// arrow is tinted along with them.
void Cheater::progressMouseOver(int n, bool enter) {
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  for (int i = kLines * progressPage_ + 1; i <= n; ++i)
    scene().setProp(recordSprite("progress", i) + "_over", prop::opacity, enter ? 0.6 : 0);
  setTint(scene(), "spr_cheater_progress_arrow_left", {.r = enter ? 0 : 1});
}

// The filter changes which event each record stands for, so the list is drawn anew from its first
// page.
void Cheater::progressCheckDown() {
  showDone_ = !showDone_;
  scene().setProp("txt_cheater_progress_check", prop::text, showDone_ ? "hide done" : "show done");
  showProgress(std::nullopt);
}

// Moves by one column. The page number is not checked here: the left arrow takes input only off
// page 0, and for the progress list the right one only when records were left over.
void Cheater::moveList(const std::string& side, const std::string& list) {
  int& page = list == "room" ? roomPage_ : progressPage_;
  page += side == "right" ? 1 : -1;
  if (list == "room")
    showRooms(page);
  else
    showProgress(page);
  scene().setProp("cheater_" + list + "_names", prop::x, -kRecordWidth * page);
  // The column that has just left the window: going right to page 1 it is column 1, going left to
  // page 0 it is column `kColumns` + 1.
  scene().detach(column(list, side == "right" ? page : page + kColumns + 1));
  setArrow("left", list, page != 0);
}

// Goes on to the first column that was never made. Columns before `kColumns` stay attached, as the
// first page uses them again.
void Cheater::detachColumns(const std::string& list) {
  for (int c = kColumns; scene().exists(column(list, c)); ++c) scene().detach(column(list, c));
}

void Cheater::setArrow(const std::string& side, const std::string& list, bool on) {
  scene().set("obj_cheater_" + list + "_arrow_" + side,
              rt::Table{{prop::visible, on}, {prop::input, on}});
}

// A record's objects are made once and used again by later drawings. Caption, handlers and tint
// are set at each call, because the same record number may stand for another event after the
// filter changed.
void Cheater::createRecord(const Record& r) {
  auto& s = scene();
  const std::string sprite = recordSprite(r.list, r.n);
  const std::string over = sprite + "_over";
  const std::string text = recordText(r.list, r.n);
  if (!s.exists(sprite)) {
    s.create(text, pf::ObjKind::Text, "");
    s.set(text, rt::Table{{prop::resource, kFont},
                          {"font_size", 12},
                          {"x", -kRecordWidth / 2},
                          {"font_color", rt::Value(rt::newList({0, 0, 0}))},
                          {prop::visible, true},
                          {prop::input, false},
                          {"depth", 2}});
    // Only the picture takes input; the overlay starts transparent and, like the text, lets the
    // pointer through to it. The 2 by 2 size scaled by half the record's measures gives the full
    // record size.
    for (const auto& [name, picture] : {std::pair{sprite, true}, std::pair{over, false}}) {
      s.create(name, pf::ObjKind::Sprite, "");
      s.set(name, rt::Table{{prop::resource, kRecordPicture},
                            {"width", 2},
                            {"height", 2},
                            {"scale_x", kRecordWidth / 2},
                            {"scale_y", kRecordHeight / 2},
                            {prop::visible, true},
                            {prop::opacity, picture ? 1 : 0},
                            {prop::input, picture},
                            {"depth", picture ? 0 : 1}});
    }
    if (r.list == "progress" && r.n > progressRecords_) progressRecords_ = r.n;
  }
  // The row within the column: record 36 in column 2 is at row 0, record 70 at row 34.
  const double y = kRecordHeight * ((r.n - 1) - kLines * (r.column - 1));
  for (const auto& obj : {over, sprite, text}) s.setProp(obj, prop::y, y);
  s.setProp(text, prop::text, r.caption);
  s.setHandler(sprite, pf::PointerEvent::Down, r.down);
  s.setHandler(sprite, pf::PointerEvent::Enter, r.enter);
  s.setHandler(sprite, pf::PointerEvent::Leave, r.leave);
  setTint(s, sprite, r.tint);
  s.setProp(over, prop::tint, rt::Value(rt::newList({0.5, 0.5, 0.5})));
  for (const auto& obj : {over, sprite, text}) s.attach(obj, column(r.list, r.column));
}

// A column keeps its fixed place on the strip. Since `moveList` shifts the strip left by one
// record width per page, column page + 1 comes to stand at the window's left edge. A column
// detached earlier is attached again here.
void Cheater::createColumn(const std::string& list, int c) {
  const std::string name = column(list, c);
  if (!scene().exists(name)) scene().create(name, pf::ObjKind::Group, "");
  scene().setProp(name, prop::x, kRecordWidth * (c - 1));
  scene().attach(name, "cheater_" + list + "_names");
}

}  // namespace qv::cheater
