// What the game tells whoever drives it of its own course, beside the log line that says the same
// in words: a level switch asked for, a fault no play may show (an event the list lacks, a level
// without its progress track, a code string that fails), the developer panel's automatic player
// stopping at its repeats, and the menu's line that the whole game was played. The automatic
// players and the tests' checks read these rather than the wording of the log, which stays the
// system's own message.
#pragma once

#include <optional>
#include <string>

#include "runtime/value.h"

namespace qv::pf {

struct Platform;

struct Notice {
  enum class Kind { LevelSwitch, Fault, RepeatStop, Completed };
  Kind kind = Kind::Fault;
  std::string line{};   // the log line written with it
  std::string level{};  // a level switch's level
  bool operator==(const Notice&) const = default;
};

// The bus message that carries a notice from the game to the platform's test automation, which
// keeps it: {kind, line, level}.
inline constexpr const char* kNoticeMessage = "Event_Driver_Notice";

// Writes the notice's line to the log, then sends it to the test automation.
void tell(Platform& pf, const Notice& notice);
// The notice a message's parameters carry; none for parameters that carry no notice.
std::optional<Notice> noticeIn(const rt::Value& params);

}  // namespace qv::pf
