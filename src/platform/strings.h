// Localised string tables and UTF-8 aware text helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::pf {

class StringTables {
 public:
  virtual ~StringTables() = default;
  // Loads a table by asset path ("assets/strings"); later tables override earlier ids. False
  // (with a log line naming the file) when missing or malformed; what was loaded stays.
  virtual bool load(const std::string& assetPath) = 0;
  virtual bool has(const std::string& id) const = 0;
  // The text of an id, or the id itself when no table has it.
  virtual std::string get(const std::string& id) const = 0;
};

// Code points of a UTF-8 text (invalid bytes count as one each).
std::size_t utf8Length(std::string_view s);
// The `index`-th character (0-based) as UTF-8, or "" past the end.
std::string utf8At(std::string_view s, std::size_t index);
// Characters [from, from + count) (0-based).
std::string utf8Sub(std::string_view s, std::size_t from, std::size_t count);
// Names compared and re-cased per character with one simple case mapping for the scripts names
// are typed in (Latin, Latin-1, Greek and Cyrillic); other characters and invalid bytes are kept
// as they are.
bool sameIgnoringCase(std::string_view a, std::string_view b);
std::string toUpper(std::string_view s);
// A code point as UTF-8; "" beyond the last one (0x10FFFF).
std::string utf8Of(char32_t c);
// The byte length of the text without its last character ("" stays "").
std::size_t withoutLastChar(std::string_view s);
// The text without the blanks at its start and end: every Unicode White_Space character (the
// no-break and ideographic spaces too), so a name typed as one looks blank where it is blank.
std::string trimBlanks(std::string_view s);
// Every occurrence of `what` replaced by `with`.
std::string replaceAll(std::string_view s, std::string_view what, std::string_view with);

}  // namespace qv::pf
