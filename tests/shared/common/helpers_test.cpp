// The levelled and dated logs, the table dumps, the object-name and value helpers, and the
// screen geometry of `cmn`.
#include "platform/headless/config.h"
#include "shared/common/core_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

using Names = std::vector<std::string>;

// Sets just the build flags and the screen size; the other options keep their defaults. The
// default screen is 1024 by 768 on `pc`.
HarnessOptions build(bool cheat, bool editor, double w = 1024, double h = 768,
                     const char* platform = "pc") {
  HarnessOptions o;
  o.build.cheat = cheat;
  o.build.editor = editor;
  o.build.platform = platform;
  o.display.screen_width = w;
  o.display.screen_height = h;
  return o;
}

// A launched game used as a local object and not as a gtest fixture, so one test can hold several
// games with different builds or screens.
class Helpers : public CoreFixture {
 public:
  // The options go to the base before the launch, so whatever the framework works out from the
  // build and screen already follows them when a test gets the object.
  explicit Helpers(HarnessOptions o = build(false, false)) : CoreFixture(std::move(o)) { launch(); }
  // Log lines written by running `code`.
  Names logOf(const std::string& code) {
    // Remembers the length of the log, so lines from the launch or earlier calls are left out of
    // the result.
    const std::size_t before = h.log().size();
    run(code);
    return Names(h.log().begin() + static_cast<std::ptrdiff_t>(before), h.log().end());
  }
  // Passes values directly instead of as script text, so a test can hand over a table and check
  // that same table afterwards.
  Value call(const std::string& module, const std::string& fn, const rt::Args& args) {
    return h.rt.call(module, fn, args);
  }
};

struct LogCase {
  const char* code;
  Names cheatEditor;  // the lines in a cheat editor build; other builds write none
};

class LevelledLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(LevelledLog, WritesOnlyInCheatEditorBuilds) {
  const auto& c = GetParam();
  // A new game per build: both flags together write the line, and either flag alone writes
  // nothing.
  EXPECT_EQ(Helpers(build(true, true)).logOf(c.code), c.cheatEditor);
  EXPECT_EQ(Helpers(build(true, false)).logOf(c.code), Names{});
  EXPECT_EQ(Helpers(build(false, true)).logOf(c.code), Names{});
}

// A single argument is the text itself and is logged as level 1. Levels 2 and 6 write nothing even
// in a cheat editor build, and the level must be a number: the string `'3'` is not converted. The
// extra spaces after ERROR line its text up with the longer level names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelledLog,
    ::testing::Values(LogCase{"common.LogTrace('alone')", {"[ cmn.UNKNOWN ] || alone"}},
                      LogCase{"common.LogTrace(1, 'one')", {"[ cmn.UNKNOWN ] || one"}},
                      LogCase{"common.LogTrace(2, 'info')", {}},
                      LogCase{"common.LogTrace(3, 'msg')", {"[ cmn.MESSAGE ] || msg"}},
                      LogCase{"common.LogTrace(4, 'warn')", {"[ cmn.WARNING ] || warn"}},
                      LogCase{"common.LogTrace(5, 'bad')", {"[ cmn.ERROR ]   || bad"}},
                      LogCase{"common.LogTrace(6, 'six')", {}},
                      LogCase{"common.LogTrace('3', 'text level')", {}}),
    NamedBy<&LogCase::code>{});

TEST(DatedLog, WritesTheDateAndTheValuesInEveryBuild) {
  Helpers t;
  // Read once and expected on the later lines, so the stamp must stay the same for the whole test.
  const std::string date = t.h.pf.log.dateStamp();
  EXPECT_EQ(t.logOf("cmn.LogTrace('hello')"), Names{date + " hello"});
  // With several values each one is followed by `; `, the last included; a single value gets no
  // separator.
  EXPECT_EQ(t.logOf("cmn.LogTrace('hello', 5)"), Names{date + " hello; 5; "});
  EXPECT_EQ(t.logOf("cmn.LogTrace()"), Names{date + " "});
  // A lone table is written as a dump indented by one tab, directly after the date.
  t.call("cmn", "LogTrace", {rt::newTable({{"k", "v"}})});
  EXPECT_EQ(t.h.log().back(), date + " \tk = 'v'\n");
  t.call("cmn", "LogTrace", {"t", rt::newTable({{"k", 1}})});
  // After another value, the table is announced by a `table` line of its own before its indented
  // entries.
  EXPECT_EQ(t.h.log().back(), date + " t; \ntable\n\tk = 1\n");
}

TEST(TableDumps, FollowTheirLineStructure) {
  auto one = rt::newTable({{"key", "text"}});
  // At level 0 the dump opens with a line break; at level 1 it opens with the indent instead.
  // Strings are quoted, numbers and booleans are not.
  EXPECT_EQ(tableToString(Value(one)), "\nkey = 'text'\n");
  EXPECT_EQ(tableToString(Value(one), 1), "\tkey = 'text'\n");
  auto nested = rt::newTable({{"a", 1}, {"sub", rt::newTable({{"b", true}})}});
  // The last two arguments replace the line break and the indent, which makes the nesting readable
  // on one line: `-b` lies one level below `sub`.
  EXPECT_EQ(tableToString(Value(nested), 0, "|", "-"), "|a = 1|sub = table|-b = true|");
  EXPECT_EQ(tableToString(Value("not a table")), "");
  // A table that holds itself is listed, not entered again.
  nested->set("self", nested);
  EXPECT_EQ(tableToString(Value(nested), 0, "|", "-"),
            "|a = 1|sub = table|-b = true|self = table|");
  // Clears the self-reference, so the table does not go on holding itself after the checks.
  nested->set("self", Value());

  Helpers t;
  // A flat form: a line break, the given prefix, the key, `=>` and the unquoted value for each
  // entry. An empty table therefore gives an empty string, without even a line break.
  EXPECT_EQ(t.call("cmn", "TableString", {rt::newTable({{"a", 1}, {"b", "x"}}), "p."}),
            Value("\np.a=>1\np.b=>x"));
  EXPECT_EQ(t.call("cmn", "TableString", {rt::newTable(), "p."}), Value(""));
}

TEST(ObjectNames, SplitAtTheFirstUnderscore) {
  Helpers t;
  // Name, expected prefix, expected rest. Without an underscore both are nil, while an underscore
  // at either end gives an empty string on that side, so the two situations can be told apart.
  const std::tuple<const char*, Value, Value> cases[] = {
      {"rm_alley", "rm", "alley"},
      {"grm_exhibits_showroom_focus", "grm", "exhibits_showroom_focus"},
      {"win_folder", "win", "folder"},
      {"nounderscore", Value(), Value()},
      {"_lead", "", "lead"},
      {"trail_", "trail", ""},
  };
  for (const auto& [name, prefix, rest] : cases) {
    EXPECT_EQ(t.call("common", "GetObjectPrefix", {name}), prefix) << name;
    EXPECT_EQ(t.call("common", "GetObjectName", {name}), rest) << name;
    EXPECT_EQ(t.call("cmn", "GetObjectName", {name}), rest) << name;
  }
}

TEST(ValueHelpers, ConditionChooseAndObjectParams) {
  Helpers t;
  // Only false and nil choose the second value; 0 and the empty string count as true, as in Lua.
  const std::pair<Value, const char*> conditions[] = {{Value(0), "one"},
                                                      {Value(""), "one"},
                                                      {Value(true), "one"},
                                                      {Value(false), "two"},
                                                      {Value(), "two"}};
  for (const auto& [cond, pick] : conditions)
    EXPECT_EQ(t.call("common", "ConditionChoose", {cond, "one", "two"}), Value(pick))
        << cond.toString();
  EXPECT_TRUE(t.call("common", "GetObjParamsForSet", {"no_such_object"}).isNil());
  t.h.pf.scene.create("spr_x", pf::ObjKind::Sprite, pf::roots::kLevelHub);
  t.h.pf.scene.set("spr_x", rt::Table{{"x", 12}});
  auto params = t.call("common", "GetObjParamsForSet", {"spr_x"}).table();
  ASSERT_TRUE(params);
  // The result holds the object's properties but not its name.
  EXPECT_FALSE(params->has("name"));
  EXPECT_EQ(params->get("x"), Value(12));
}

TEST(Geometry, FollowsTheScreenAndLogsItsFiveLines) {
  // Twice 1024 by 768 in both directions, so the scale is 2 and corrected coordinates double.
  Helpers t(build(false, false, 2048, 1536, "android"));
  EXPECT_TRUE(t.h.logged("[SetScreenSize] android"));
  EXPECT_TRUE(t.h.logged("[SetScreenSize] private.screenSize.w = 2048"));
  EXPECT_TRUE(t.h.logged("[SetScreenSize] private.screenSize.h = 1536"));
  // Only the start of the line is checked here; the value is left open.
  EXPECT_TRUE(t.h.logged("[SetScreenSize] interfaceSize.w = "));
  EXPECT_TRUE(t.h.logged("[SetScreenSize] interfaceSize.h = "));
  EXPECT_EQ(t.call("cmn", "GetInterfaceScale", {}), Value(2));
  EXPECT_EQ(t.call("cmn", "IsPC", {}), Value(false));
  EXPECT_EQ(t.call("cmn", "GetScreenSize", {}).get("w"), Value(2048));
  // The game field keeps its height of 768 although the screen is 1536 high.
  EXPECT_EQ(t.call("cmn", "GetGameFieldSize", {}).get("h"), Value(768));
  auto rec = rt::newTable({{"pos_x", 10}, {"pos_y", 20}});
  // The record is changed in place and also returned: `pos_x` goes from 10 to 20 and `pos_y` from
  // 20 to 40.
  EXPECT_EQ(t.call("cmn", "CorrectCoords", {rec}), Value(rec));
  EXPECT_EQ(rec->get("pos_x"), Value(20));
  EXPECT_EQ(rec->get("pos_y"), Value(40));
  // A plain pair works too, with x at position 1 and y at position 2.
  auto pair = t.call("cmn", "CorrectCoords", {rt::newList({3, 4})});
  EXPECT_EQ(pair.get(1), Value(6));
  EXPECT_EQ(pair.get(2), Value(8));
  EXPECT_TRUE(t.call("cmn", "CorrectCoords", {}).isNil());
  // Unequal values on a screen of scale 2 show that neither is multiplied or levelled to the
  // other.
  auto scale = rt::newTable({{"scale_x", 1}, {"scale_y", 3}});
  t.call("cmn", "CorrectInterfaceScale", {scale});
  EXPECT_EQ(scale->get("scale_x"), Value(1));
  EXPECT_EQ(scale->get("scale_y"), Value(3));

  // A wider screen of the same height: the scale stays 1, so the extra width does not enlarge the
  // interface.
  Helpers wide(build(false, false, 1366, 768));
  EXPECT_EQ(wide.call("cmn", "GetInterfaceScale", {}), Value(1));
  EXPECT_EQ(wide.call("cmn", "IsPC", {}), Value(true));

  // This screen is 1.25 times 1024 by 768. The high pair grows by that factor, 800 to 1000 and 400
  // to 500, while the low pair shrinks from 100 to 75, so the tutorial correction is not one plain
  // multiplication.
  Helpers tutorial(build(false, false, 1280, 960));
  auto low = tutorial.call("cmn", "CorrectCoordsTutorial", {rt::newList({100, 100})});
  EXPECT_EQ(low.get(1), Value(75));
  EXPECT_EQ(low.get(2), Value(75));
  auto high = tutorial.call("cmn", "CorrectCoordsTutorial", {rt::newList({800, 400})});
  EXPECT_EQ(high.get(1), Value(1000));
  EXPECT_EQ(high.get(2), Value(500));
}

}  // namespace
}  // namespace qv::test
