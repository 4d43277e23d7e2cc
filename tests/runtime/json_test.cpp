/*
 * Checks that script values survive being stored as JSON text and read back, and that what cannot
 * be stored or read is refused with a fitting error. Values are compared through `describe`, which
 * spells a whole tree out as text, so a change of key kind, order or table part becomes visible.
 * Two tests hold the direct reader and writer against the longer way through an `ordered_json`
 * document, which must give the same outcome.
 */
#include "runtime/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace qv::rt {
namespace {

// A text that shows everything a round trip must keep: which part each entry is in, the kinds
// of keys and values, holes and order.
std::string describe(const Value& v) {
  // Strings are quoted and numbers marked with '#', so the key '1' and the number #1 differ. The
  // list part goes between brackets and the other entries follow in the table's own order. Nothing
  // stops the recursion on a table that contains itself, so give it no cyclic value.
  switch (v.type()) {
    case Value::Type::String:
      return "'" + v.str() + "'";
    case Value::Type::Number: {
      char buf[40];
      // Seventeen significant digits tell any two different doubles apart.
      std::snprintf(buf, sizeof buf, "%.17g", v.num());
      return std::string("#") + (std::signbit(v.num()) && v.num() == 0 ? "-" : "") + buf;
    }
    case Value::Type::Table: {
      auto t = v.table();
      std::string out = "{[";
      for (const auto& item : t->list()) out += describe(item) + ",";
      out += "]";
      for (const auto& k : t->keys()) out += " " + describe(k) + "=" + describe(t->get(k));
      return out + "}";
    }
    default:
      return v.toString();
  }
}

Value nested(int depth, const std::function<TablePtr()>& make) {
  auto root = make();
  // `depth` counts the root too: with 3 the loop runs twice and hangs two tables below it, each
  // under the key "c" of the one above. `make` must return a new table each time, since reusing
  // one would build a cycle.
  auto t = root;
  for (int i = 1; i < depth; ++i) {
    auto child = make();
    t->set("c", child);
    t = child;
  }
  return Value(root);
}

Value roundTrip(const Value& v) {
  std::string text, err;
  // The checks here are non-fatal because a fatal one cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(dumpJson(v, text, err)) << err;
  Value back;
  EXPECT_TRUE(parseJsonText(text, back, err)) << err << " in " << text;
  return back;
}

TEST(Json, RoundTripKeepsEverythingStored) {
  auto holes = newList({1, 2, 3, 4});
  // A hole inside the list is written as null in its place, so the entries after it keep their
  // positions: [1,null,3,4].
  holes->set(2, nullptr);
  auto inserted = newList({"a"});
  inserted->set(7, "far");
  inserted->set(2.5, "between");
  inserted->set(-1, "negative");
  inserted->set(true, "flag");
  // These are the member names of the tagged form itself, so a table with them as plain keys,
  // written naturally, would be mistaken for that form.
  auto reserved = newTable({{"$list", 1}, {"$keys", 2}});
  struct Case {
    const char* name;
    Value value;
    const char* json;  // the stored text when it must be natural, else nullptr
  };
  const Case cases[] = {
      {"list", Value(newList({1, "two", false})), R"([1,"two",false])"},
      {"record in order", Value(newTable({{"z", 1}, {"a", false}, {"m", "x"}})),
       R"({"z":1,"a":false,"m":"x"})"},
      {"empty table", Value(newTable()), "{}"},
      {"whole and fractional", Value(newList({1, 1.5, -0.25, 1e20, 9007199254740993.0, -1e300})),
       nullptr},
      {"negative zero", Value(-0.0), nullptr},
      {"whole number", Value(1), "1"},
      {"huge number", Value(1e20), "1e+20"},
      {"mixed parts", Value(newTable({{1, "a"}, {2, "b"}, {"name", "x"}})), nullptr},
      {"holes", Value(holes), "[1,null,3,4]"},
      {"sparse and odd keys", Value(inserted), nullptr},
      {"reserved names as keys", Value(reserved), nullptr},
      {"utf8", Value("Привет, ёж — ✓ 𝄞 \"q\" \\ \n"), nullptr},
      {"nested",
       Value(newTable({{"progress", newTable({{"std", newList({newTable(), newList({1})})}})}})),
       R"({"progress":{"std":[{},[1]]}})"},
      {"nil", Value(), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.json) {
      EXPECT_EQ(dumpJson(c.value), c.json);
    }
    EXPECT_EQ(describe(roundTrip(c.value)), describe(c.value));
  }
}

TEST(Json, DeepestAllowedNestingRoundTrips) {
  // Mixed tables take the tagged form, the deepest text a stored tree can produce.
  Value deep = nested(kMaxJsonDepth, [] { return newTable({{1, 1}, {"k", true}}); });
  EXPECT_EQ(describe(roundTrip(deep)), describe(deep));
}

TEST(Json, HandWrittenJsonDecodesNaturally) {
  Value v;
  std::string err;
  ASSERT_TRUE(
      parseJsonText(R"({"b": {"1": "one", "x": null}, "a": [2.0, "s"], "c": 1.25})", v, err))
      << err;
  auto t = v.table();
  ASSERT_TRUE(t);
  // The null member `x` leaves no entry, the key "1" stays a string rather than becoming a list
  // position, and `b` stays ahead of `a`.
  EXPECT_EQ(describe(v), "{[] 'b'={[] '1'='one'} 'a'={[#2,'s',]} 'c'=#1.25}");
}

TEST(Json, TextReadsAsItsDocumentDecodes) {
  const std::string deepest(kMaxJsonDepth, '[');
  const std::string tooDeep(kMaxJsonDepth + 1, '[');
  // Chosen where the two ways could part: nulls in lists, repeated members, a '$' written as an
  // escape, numbers beyond the integer or double range, and nesting at the limit and one past it.
  const std::string cases[] = {
      R"({"b": {"1": "one", "x": null}, "a": [2.0, "s"], "c": 1.25})",
      R"([null, 1, null, null, {"k": [null]}, null])",
      R"({"a": 1, "b": 2, "a": null, "a": 4})",
      R"({"a": {"x": 1}, "a": [1]})",
      R"({"$list": [1, null], "$keys": [["k", null], [2, "two"], [true, [null]]]})",
      R"({"\u0024keys": [["k", 1]]})",
      R"({"outer": {"$list": ["x"]}, "s": "tab\t \u00e9 \ud834\udd1e"})",
      R"([18446744073709551615, -9223372036854775808, 1e400, -0.0, 0.1])",
      R"("just text")",
      "{}",
      "[]",
      deepest + std::string(kMaxJsonDepth, ']'),
      tooDeep + std::string(kMaxJsonDepth + 1, ']'),
      "[1] x",
      R"({"a": 1,})",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    Value read, decoded;
    std::string readErr, decodedErr;
    const bool readOk = parseJsonText(text, read, readErr);
    nlohmann::ordered_json j;
    // One stored table can take three JSON levels: the tagged object, its "$keys" array and the
    // pair that holds the entry. The document may therefore nest three times as deep as the
    // tables, which leaves it to `fromJson` to refuse 201 nested lists.
    const bool decodedOk = parseJsonBounded(text, j, 3 * kMaxJsonDepth, decodedErr) &&
                           fromJson(j, decoded, decodedErr);
    EXPECT_EQ(readOk, decodedOk) << readErr;
    if (readOk && decodedOk) {
      EXPECT_EQ(describe(read), describe(decoded));
    }
  }
}

TEST(Json, RefusesBadText) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"unclosed", "{\"a\": 1", "malformed JSON"},
      {"trailing garbage", "[1] x", "malformed JSON"},
      {"empty", "", "malformed JSON"},
      {"invalid utf8", "\"\xff\xfe\"", "malformed JSON"},
      {"lone surrogate", R"("\ud800")", "malformed JSON"},
      {"list not an array", R"({"$list": 5})", "\"$list\" is not an array"},
      {"keys not pairs", R"({"$keys": [[1]]})", "not a pair"},
      {"null key", R"({"$keys": [[null, 1]]})", "neither a string"},
      {"table key", R"({"$keys": [[[1], 1]]})", "neither a string"},
      {"extra member", R"({"$list": [], "x": 1})", "unexpected member 'x'"},
      {"bad entry deep down", R"({"a": {"b": {"$keys": 1}}})", "\"$keys\" is not an array at a.b"},
      {"too deep for tables",
       std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
       "nesting deeper than 200"},
      {"hostile depth", std::string(100000, '['), "nesting deeper than 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts out non-nil, so that the last check shows a failed read resetting it.
    Value v(1);
    std::string err;
    EXPECT_FALSE(parseJsonText(c.text, v, err));
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_TRUE(v.isNil());
  }
}

TEST(Json, BoundedParseCountsOnlyTheNestingOfTheDocument) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // nullptr when the text parses within a bound of 2
  };
  // Whichever trouble comes first in the text decides the error. `[[[1]] x` passes the bound of 2
  // at its third bracket, before the stray x; `[1] [[[[` is already wrong where the second list
  // starts, so its brackets do not count. Brackets inside strings are skipped, which depends on
  // telling an escaped quote from a closing one.
  const Case cases[] = {
      {"one past the bound", R"([{"a": [1]}])", "nesting deeper than 2"},
      {"within it", R"({"a": [1], "b": {}})", nullptr},
      {"brackets in a string", R"(["[[[{{{", "]]]"])", nullptr},
      {"escaped quote keeps the string open", R"(["\"[[[", 1])", nullptr},
      {"escaped backslash closes it", R"(["\\", [[1]]])", "nesting deeper than 2"},
      {"closed levels do not add up", "[[1], [2], {\"a\": 3}, []]", nullptr},
      {"too deep before malformed", "[[[1]] x", "nesting deeper than 2"},
      {"malformed before too deep", "[x, [[1]]]", "malformed JSON"},
      {"brackets past an error", "[1] [[[[", "malformed JSON"},
      {"unclosed string", R"(["[[[[)", "malformed JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::ordered_json j = "untouched";
    std::string err;
    const bool ok = parseJsonBounded(c.text, j, 2, err);
    if (!c.error) {
      EXPECT_TRUE(ok) << err;
      EXPECT_EQ(j, nlohmann::ordered_json::parse(c.text));
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    // Unlike `parseJsonText`, a failed call leaves the output as it was.
    EXPECT_EQ(j, "untouched");
  }
}

TEST(Json, StoredTextIsTheLibrarysTextOfTheEncodedDocument) {
  std::string controls;
  // Adds the 32 control characters one by one, starting with the zero byte, at which text taken
  // from a plain literal would end.
  for (char c = 0; c < 0x20; ++c) controls += c;
  controls += "\x7f \"quoted\" back\\slash / Привет 𝄞";
  auto holes = newList({1, 2, 3});
  holes->set(1, nullptr);
  auto tagged = newList({"a", newTable()});
  tagged->set(2.5, newList({1}));
  tagged->set(true, newTable({{"$keys", controls}}));
  tagged->set("s", -1);
  auto keysOnly = newTable({{-3, "minus"}, {"x", 1}});
  const Value cases[] = {
      Value(),
      Value(true),
      Value(controls),
      Value(""),
      Value(newList({0, -0.0, 1, -1, 1.5, 0.1, 1e-7, 1e20, 1e300, 9007199254740993.0,
                     9223372036854775808.0, -9223372036854775808.0})),
      Value(newTable()),
      Value(newList({newTable(), newList({newTable()})})),
      Value(holes),
      Value(newTable({{"z", 1}, {controls, false}, {"", newTable({{"deep", newList({"x"})}})}})),
      Value(newTable({{"$list", 1}, {"$keys", 2}})),
      Value(tagged),
      Value(keysOnly),
      nested(kMaxJsonDepth,
             [] {
               return newTable({{1, 1}, {"k", true}});
             }),
  };
  // -1 gives compact text and 0 gives line breaks without indentation.
  for (int indent : {-1, 0, 1, 2}) {
    for (const auto& v : cases) {
      nlohmann::ordered_json j;
      std::string text, err;
      ASSERT_TRUE(toJson(v, j, err)) << err;
      ASSERT_TRUE(dumpJson(v, text, err, indent)) << err;
      // `dumpJson` must match, byte for byte, what the library writes for the document `toJson`
      // builds from the same value.
      EXPECT_EQ(text, j.dump(indent)) << "indent " << indent;
    }
  }
}

TEST(Json, RefusesWhatCannotBeStored) {
  auto cyclic = newTable();
  // The cycle closes one level down, so the path in the error is `inner.back`.
  cyclic->set("inner", newTable({{"back", cyclic}}));
  auto shared = newTable({{"x", 1}});
  auto badKey = newTable();
  // 0xC3 announces a two-byte character, but 0x28 cannot be its second byte.
  badKey->set(Value("\xc3\x28"), 1);
  auto tableKey = newTable();
  tableKey->set(Value(newTable()), 1);
  struct Case {
    const char* name;
    Value value;
    const char* error;
  };
  // Paths in the errors count list entries from 1: the nan is the second entry, hence [2].
  const Case cases[] = {
      {"function", Value(newTable({{"f", fn("f", [](const Args&) { return Value(); })}})),
       "cannot store a function at f"},
      {"cycle", Value(cyclic), "a table that contains itself at inner.back"},
      {"nan", Value(newList({1, std::nan("")})), "cannot store the number nan at [2]"},
      {"infinity", Value(std::numeric_limits<double>::infinity()), "cannot store the number inf"},
      {"invalid utf8 text", Value(newTable({{"s", "\xe2\x82"}})), "invalid UTF-8 in a string at s"},
      {"overlong utf8", Value("\xc0\xaf"), "invalid UTF-8"},
      {"invalid utf8 key", Value(badKey), "invalid UTF-8 in a key"},
      {"table key", Value(tableKey), "cannot store a key of type table"},
      {"too deep", nested(kMaxJsonDepth + 1, [] { return newTable(); }), "nesting deeper than 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output keeps its old text after a failure, so a caller sees no half-written JSON, while
    // the short form answers with an empty string.
    std::string text = "untouched", err;
    EXPECT_FALSE(dumpJson(c.value, text, err));
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(dumpJson(c.value), "");
  }
  // The same table twice is no cycle.
  EXPECT_EQ(dumpJson(Value(newList({shared, shared}))), R"([{"x":1},{"x":1}])");
  cyclic->clear();  // shared ownership would keep the cycle alive
}

}  // namespace
}  // namespace qv::rt
