/*
 * Sends a notice out as a log line plus a bus message, and turns such a message's parameters back
 * into a typed notice, refusing malformed ones.
 */
#include "platform/notices.h"

#include "platform/platform.h"

namespace qv::pf {

namespace {
// Must name the last enumerator, or noticeIn refuses the kinds after it.
constexpr Notice::Kind kLastKind = Notice::Kind::Completed;
}  // namespace

void tell(Platform& pf, const Notice& notice) {
  pf.log.write(notice.line);
  pf.bus.send(kNoticeMessage, rt::newTable({{"kind", static_cast<double>(notice.kind)},
                                            {"line", notice.line},
                                            {"level", notice.level}}));
}

std::optional<Notice> noticeIn(const rt::Value& params) {
  // The fallback -1 lies below the range, so the test below refuses it.
  const auto kind = rt::wholeNumber(params.get("kind").num(-1));
  const rt::Value line = params.get("line"), level = params.get("level");
  if (!kind || *kind < 0 || *kind > static_cast<int>(kLastKind) || !line.isString() ||
      !level.isString())
    return std::nullopt;
  return Notice{static_cast<Notice::Kind>(*kind), line.str(), level.str()};
}

}  // namespace qv::pf
