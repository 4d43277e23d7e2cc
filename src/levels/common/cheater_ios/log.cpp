// The on-screen log: its window with the scroll thumb, and the log switch that takes the
// system-wide trace function over for the rest of the run.
#include <algorithm>

#include "levels/common/cheater_ios/cheater_ios.h"
#include "platform/names.h"
#include "platform/strings.h"

namespace qv::cheater_ios {

namespace {

// Pointer heights that map to the top and to the bottom of the log, and the thumb at the top.
constexpr double kMinPointerY = 135, kMaxPointerY = 716;
constexpr double kThumbTop = -276;

}  // namespace

// An entry that alone passes the bound is kept whole until the next line arrives: the bound
// holds only while the log has more than one entry, and the trimming stops at the last one.
void LogBook::append(std::string_view line) {
  text += kLogSeparator;
  text += pf::replaceAll(line, "\t", "    ");
  while (text.size() > kLogLimit) {
    const std::size_t next = text.find(kLogSeparator, 1);
    if (next == std::string::npos) break;
    text.erase(0, next);
  }
  if (auto r = record.lock()) r->set("log_text", text);
}

void CheaterIos::installLogSwitch() {
  ctx_.pf.log.replaceTrace([book = log_](const std::string& line) { book->append(line); });
}

// The window shows the log as it stood when it opened.
void CheaterIos::logShow() {
  installLogSwitch();
  auto& s = scene();
  s.set(kLogWindow, rt::Table{{prop::visible, true}, {prop::input, true}});
  s.setProp(kLogText, prop::text, log_->text);
  s.setHandler(kLogButton, pf::PointerEvent::Down,
               handler("CheIOS_LogHide", [](CheaterIos& p) { p.logHide(); }));
}

void CheaterIos::logHide() {
  auto& s = scene();
  s.set(kLogWindow, rt::Table{{prop::visible, false}, {prop::input, false}});
  s.setHandler(kLogButton, pf::PointerEvent::Down,
               handler("CheIOS_LogShow", [](CheaterIos& p) { p.logShow(); }));
  s.set(std::vector<std::string>{kLogThumb, kLogHandle},
        rt::Table{{prop::x, 0}, {prop::y, kThumbTop}});
  s.set(kLogText, rt::Table{{prop::y, 0}, {prop::text, ""}});
}

// The bottom of the bar moves the text up by its whole drawn height, read at every move.
void CheaterIos::logScroll() {
  const double y = std::clamp(ctx_.pf.pointer.position().y, kMinPointerY, kMaxPointerY);
  auto& s = scene();
  s.setProp(kLogThumb, prop::y, kThumbTop + (y - kMinPointerY));
  const double height = s.drawnSize(kLogText).y;
  s.setProp(kLogText, prop::y, -height * (y - kMinPointerY) / (kMaxPointerY - kMinPointerY));
}

void CheaterIos::logScrollDrop() {
  auto& s = scene();
  s.set(kLogHandle, rt::Table{{prop::x, s.getProp(kLogThumb, prop::x)},
                              {prop::y, s.getProp(kLogThumb, prop::y)}});
}

}  // namespace qv::cheater_ios
