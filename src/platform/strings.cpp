#include "platform/strings.h"

namespace qv::pf {
namespace {

// Bytes taken by the character starting at `i`. A malformed or truncated sequence counts as a
// single byte, so every byte of the text belongs to exactly one character.
std::size_t charWidth(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t n = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 0;
  if (n == 0 || i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Byte offset of the `index`-th character, or s.size() when the text is shorter.
std::size_t byteOffset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  for (; i < s.size() && index > 0; --index) i += charWidth(s, i);
  return i;
}

}  // namespace

std::size_t utf8Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += charWidth(s, i)) ++count;
  return count;
}

std::string utf8At(std::string_view s, std::size_t index) {
  return utf8Sub(s, index, 1);
}

std::string utf8Sub(std::string_view s, std::size_t from, std::size_t count) {
  const std::size_t begin = byteOffset(s, from);
  const std::size_t end = begin + byteOffset(s.substr(begin), count);
  return std::string(s.substr(begin, end - begin));
}

std::string replaceAll(std::string_view s, std::string_view what, std::string_view with) {
  if (what.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = s.find(what, pos)) != std::string_view::npos;
       pos = hit + what.size()) {
    out.append(s.substr(pos, hit - pos)).append(with);
  }
  out.append(s.substr(pos));
  return out;
}

}  // namespace qv::pf
