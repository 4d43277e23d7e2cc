// Stored data as JSON, losslessly. Tables that read naturally as JSON are written naturally: a
// pure list is an array (nil holes as null), a table keyed only by strings is an object (keys in
// insertion order), the empty table is {}. Any other table is written tagged:
//   {"$list": [...], "$keys": [[key, value], ...]}
// each member present only when non-empty. Whole numbers are written as JSON integers, others
// as floats, so 1 and 1.5 come back as they were. Hand-written JSON decodes naturally: an object
// is a keyed table in document order, an array a list, null is absent.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/value.h"

namespace qv::rt {

// Deepest nesting of tables that is stored or read.
inline constexpr int kMaxJsonDepth = 200;

// Fails, with a message naming the place, on functions, cycles, non-finite numbers, keys that
// are neither strings, numbers nor booleans, invalid UTF-8 and nesting deeper than kMaxJsonDepth.
bool toJson(const Value& v, nlohmann::ordered_json& out, std::string& err);
// Fails on a malformed tagged encoding and on nesting deeper than kMaxJsonDepth.
bool fromJson(const nlohmann::ordered_json& j, Value& out, std::string& err);

bool parseJsonText(std::string_view text, Value& out, std::string& err);

// The deepest nesting of arrays and objects in the text, as a parser reading it meets them up to
// its first error: a bracket inside a string is text, and a backslash in one escapes what follows.
inline int jsonNesting(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Parses JSON text into a document, refusing (with `err` set) malformed text and nesting deeper
// than `maxDepth` arrays and objects before any of it is built, so the walks over the document
// that recurse stay within the stack.
template <class Json>
bool parseJsonBounded(std::string_view text, Json& out, int maxDepth, std::string& err) {
  struct TooDeep {};
  try {
    // Text that never nests that deep is parsed without a check at every value, which costs
    // about as much as the parse; only text that does goes through the check, and stops where
    // the bound is crossed or the text is malformed, whichever comes first.
    if (jsonNesting(text) <= maxDepth) {
      out = Json::parse(text.begin(), text.end());
      return true;
    }
    out = Json::parse(text.begin(), text.end(),
                      [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
                        if ((event == Json::parse_event_t::object_start ||
                             event == Json::parse_event_t::array_start) &&
                            depth >= maxDepth)
                          throw TooDeep{};
                        return true;
                      });
  } catch (const typename Json::exception& e) {
    err = std::string("malformed JSON: ") + e.what();
    return false;
  } catch (const TooDeep&) {
    err = "nesting deeper than " + std::to_string(maxDepth);
    return false;
  }
  return true;
}
// The text of toJson (indent < 0: one line). Anything that stores the text must use this form.
bool dumpJson(const Value& v, std::string& out, std::string& err, int indent = -1);
// For display: answers "" when the value cannot be encoded.
std::string dumpJson(const Value& v, int indent = -1);

}  // namespace qv::rt
