/*
 * Pins down how text is measured, cut, compared and looked up by id. The character functions are
 * checked on literals alone, both with valid multi-byte text and with broken bytes. The table
 * tests share a scratch directory, a recording log and one store built on both: a test writes a
 * JSON file, loads it by its path without the extension, then reads back entries and logged lines.
 * A load answers false when something in the file was refused, though the good entries beside it
 * stay usable.
 */
#include "platform/headless/strings.h"

#include "platform/services/services_fixture.h"

namespace qv::pf::headless::test {
namespace {

TEST(Utf8, CountsAndCutsByCharacter) {
  const std::string word = "Ёж мой";  // 6 characters, 11 bytes
  EXPECT_EQ(utf8Length(word), 6u);
  EXPECT_EQ(utf8At(word, 0), "Ё");
  EXPECT_EQ(utf8At(word, 3), "м");
  EXPECT_EQ(utf8At(word, 6), "");
  // Start and count are both in characters: three from index 1 are ж, the space and м. A count
  // past the end is cut to what is there, and a start past the end gives an empty string.
  EXPECT_EQ(utf8Sub(word, 1, 3), "ж м");
  EXPECT_EQ(utf8Sub(word, 4, 100), "ой");
  EXPECT_EQ(utf8Sub(word, 10, 2), "");
  EXPECT_EQ(utf8Length("€𝄞"), 2u);
}

TEST(Utf8, InvalidBytesCountOneEach) {
  // The characters are a, FF, C3, z, E2 and 82. A lead byte without its continuation stands alone,
  // which keeps z at index 3.
  const std::string broken = "a\xFF\xC3z\xE2\x82";  // stray byte, cut 2-byte, cut 3-byte
  EXPECT_EQ(utf8Length(broken), 6u);
  EXPECT_EQ(utf8At(broken, 1), "\xFF");
  EXPECT_EQ(utf8At(broken, 3), "z");
  EXPECT_EQ(utf8Sub(broken, 4, 2), "\xE2\x82");
}

TEST(Utf8, CaseAndTheLastLetterGoByCharacter) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Letters are matched one for one, so ß does not equal SS, and a broken byte equals nothing but
  // itself.
  const Case cases[] = {
      {"Anna", "aNNA", true},    {"Jörg", "JÖRG", true},       {"Ёлка", "ёЛКА", true},
      {"Ωμέγα", "ωμέγα", true},  {"Ann", "Anne", false},       {"a\xC3", "A\xC3", true},
      {"a\xC3", "a\xC4", false}, {"Straße", "STRASSE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_EQ(toUpper("jörg ёж ω x\xFF"), "JÖRG ЁЖ Ω X\xFF");
  // The answer is the number of bytes that remain, not the shortened text: "Jö" takes 3 bytes, and
  // dropping the two of ö leaves 1.
  EXPECT_EQ(withoutLastChar("Jö"), 1u);
  EXPECT_EQ(withoutLastChar("a€"), 1u);
  EXPECT_EQ(withoutLastChar("a\xC3"), 1u) << "a broken byte goes alone";
  EXPECT_EQ(withoutLastChar(""), 0u);
  EXPECT_EQ(utf8Of(U'ö'), "ö");
  // One past the last Unicode code point, so there is nothing to encode.
  EXPECT_EQ(utf8Of(0x110000), "");
}

TEST(ReplaceAll, ReplacesEveryOccurrence) {
  EXPECT_EQ(replaceAll("x %1 and %1", "%1", "ёлка"), "x ёлка and ёлка");
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");  // never rescans what it put in
  EXPECT_EQ(replaceAll("abc", "", "-"), "abc");
  EXPECT_EQ(replaceAll("abc", "abc", ""), "");
}

class StringTablesTest : public ::testing::Test {
 protected:
  // The order matters: members are built as declared, and the store takes both the directory and
  // the log.
  Scratch dir;
  RecordingLog log;
  HeadlessStrings strings{dir.path(), log};
};

TEST_F(StringTablesTest, LaterTablesOverrideAndUnknownIdsAnswerThemselves) {
  dir.write("assets/strings.json", R"({"str_a": "Alpha", "str_b": "Beta"})");
  dir.write("assets/strings_ce.json", R"({"str_b": "Бета"})");
  EXPECT_TRUE(strings.load("assets/strings"));
  EXPECT_TRUE(strings.load("assets/strings_ce"));
  EXPECT_EQ(strings.get("str_a"), "Alpha");
  EXPECT_EQ(strings.get("str_b"), "Бета");
  EXPECT_FALSE(strings.has("str_none"));
  EXPECT_EQ(strings.get("str_none"), "str_none");
}

TEST_F(StringTablesTest, BadTablesAreLoggedAndKeepWhatLoaded) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"str_a": "Alpha", )", "parse error"},
      {R"(["str_a"])", "not an object"},
      {"{\"str_a\": \"\xFF\"}", "parse error"},  // not UTF-8
  };
  dir.write("assets/strings.json", R"({"str_a": "Alpha"})");
  ASSERT_TRUE(strings.load("assets/strings"));
  for (const Case& c : cases) {
    log.clear();
    dir.write("assets/bad.json", c.text);
    EXPECT_FALSE(strings.load("assets/bad")) << c.text;
    ASSERT_EQ(log.lines().size(), 1u) << c.text;
    // Searching backwards from position 0 can match at the start alone, so the line has to begin
    // with the table's full path.
    EXPECT_EQ(log.lines()[0].rfind("string table " + (dir / "assets/bad.json") + ": ", 0), 0u);
    EXPECT_TRUE(logged(log, c.problem)) << log.lines()[0];
    EXPECT_EQ(strings.get("str_a"), "Alpha");
  }
  log.clear();
  EXPECT_FALSE(strings.load("assets/missing"));
  EXPECT_TRUE(logged(log, "string table " + (dir / "assets/missing.json")));
}

TEST_F(StringTablesTest, NonTextEntriesAreSkippedOneByOne) {
  dir.write("assets/strings.json", R"({"str_a": 5, "str_b": "Beta", "str_c": null})");
  EXPECT_FALSE(strings.load("assets/strings"));
  EXPECT_EQ(strings.get("str_b"), "Beta");
  EXPECT_FALSE(strings.has("str_a"));
  EXPECT_TRUE(logged(log, "id \"str_a\" is not a text"));
  EXPECT_TRUE(logged(log, "id \"str_c\" is not a text"));
}

// Every start loads the same tables again: each load gives what the file holds then, and
// reports its bad entries again, in this store or a fresh one.
TEST_F(StringTablesTest, EachLoadGivesWhatTheFileHoldsThen) {
  dir.write("assets/strings.json", R"({"str_a": "Alpha", "str_b": 5})");
  EXPECT_FALSE(strings.load("assets/strings"));
  // The same length, so only the text tells the rewrite.
  dir.write("assets/strings.json", R"({"str_a": "Omega", "str_b": 6})");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    RecordingLog again;
    HeadlessStrings fresh{dir.path(), again};
    // The first round reloads into the store that already holds "Alpha", the second fills an empty
    // store with its own log.
    HeadlessStrings& tables = i == 0 ? strings : fresh;
    log.clear();
    EXPECT_FALSE(tables.load("assets/strings"));
    EXPECT_EQ(tables.get("str_a"), "Omega");
    EXPECT_TRUE(logged(i == 0 ? log : again, "id \"str_b\" is not a text"));
  }
}

TEST(ShippedStringTables, Load) {
  RecordingLog log;
  HeadlessStrings strings{QV_ASSETS_DIR, log};
  EXPECT_TRUE(strings.load("assets/strings"));
  EXPECT_TRUE(strings.load("assets/strings_ce"));
  EXPECT_EQ(strings.get("str_dialog_common_quit"), "Do you really want to quit?");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace qv::pf::headless::test
