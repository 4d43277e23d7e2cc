/*
 * Builds a gtest name in one pass, with a flag that marks where the next word starts.
 */
#include "support/row_name.h"

#include <cctype>

namespace qv::test {

std::string rowName(std::string_view words) {
  std::string out;
  bool wordStart = true;
  for (const char c : words) {
    // isalnum and toupper are undefined for a negative char, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    out += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return out.empty() ? "Unnamed" : out;
}

}  // namespace qv::test
