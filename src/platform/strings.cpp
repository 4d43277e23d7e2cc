/*
 * Measures, slices, re-cases and trims UTF-8 text. Most helpers step through the bytes with
 * charWidth, so they agree on where a character starts, even in malformed text; trimming uses
 * ICU's macros instead. Re-casing decodes a character, maps it and encodes it again. Nothing here
 * keeps state between calls.
 */
#include "platform/strings.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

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
  // Zero means a stray continuation byte or an impossible lead. The result is never 0, which is
  // what ends the loops that advance by it.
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

// The code point of the character at `i` that takes `width` bytes (one byte: the byte itself).
char32_t decode(std::string_view s, std::size_t i, std::size_t width) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (width == 1) return lead;
  // The shift leaves the lead byte's payload bits: 0x1F for width 2, 0x0F for 3, 0x07 for 4. Bytes
  // C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t cp = lead & (0x7F >> width);
  for (std::size_t k = 1; k < width; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

void encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Capitals to small letters.
char32_t fold(char32_t c) {
  // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals but has no small form.
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// The inverse of `fold`.
char32_t upper(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  // 0x3C2, the final sigma, stays as it is: subtracting 0x20 would give 0x3A2, which is
  // unassigned.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// Every whole character of `s` mapped by `f`; invalid bytes kept as they are.
std::string recase(std::string_view s, char32_t (*f)(char32_t)) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t w = charWidth(s, i);
    // A lone high byte is copied raw, since encode would turn it into a two-byte character.
    if (w == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
      out += s[i];
    else
      encode(f(decode(s, i, w)), out);
    i += w;
  }
  return out;
}

}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return recase(a, fold) == recase(b, fold);
}

std::string toUpper(std::string_view s) {
  return recase(s, upper);
}

std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x110000) encode(c, out);
  return out;
}

std::size_t withoutLastChar(std::string_view s) {
  std::size_t last = 0;
  // Ends holding the start of the last character: for "a" followed by C3 A9 the starts are 0 and
  // 1, so the answer is 1.
  for (std::size_t i = 0; i < s.size(); i += charWidth(s, i)) last = i;
  return last;
}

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
  // Counting afresh from begin avoids the sum from + count, so a huge count simply runs to the end
  // of the text.
  const std::size_t end = begin + byteOffset(s.substr(begin), count);
  return std::string(s.substr(begin, end - begin));
}

std::string trimBlanks(std::string_view s) {
  const auto length = static_cast<int32_t>(s.size());
  int32_t begin = 0, end = length;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s.data(), i, length, c);
    // ICU sets c negative for an ill-formed sequence, which ends the trimming like any non-blank.
    // The macro has already moved i on, so begin follows only once the character proves blank.
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    begin = i;
  }
  // For text that is all blanks begin has reached end, so this loop is skipped and the result is
  // empty.
  while (end > begin) {
    int32_t i = end;
    UChar32 c;
    U8_PREV(s.data(), 0, i, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = i;
  }
  return std::string(s.substr(begin, end - begin));
}

std::string replaceAll(std::string_view s, std::string_view what, std::string_view with) {
  // An empty pattern is found at every position without moving pos on, so the loop below would
  // never end.
  if (what.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  // The search resumes after the match in the source, so inserted text is not searched again: "aa"
  // to "a" turns "aaaa" into "aa".
  for (std::size_t hit; (hit = s.find(what, pos)) != std::string_view::npos;
       pos = hit + what.size()) {
    out.append(s.substr(pos, hit - pos)).append(with);
  }
  out.append(s.substr(pos));
  return out;
}

}  // namespace qv::pf
