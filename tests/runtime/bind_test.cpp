/*
 * Registers C++ functions on a script table through `Binder` and calls them as a script would,
 * checking how arguments are decoded and results turned into values. Most tests call through the
 * runtime, where a wrong argument or an exception ends as a nil answer and one line in `logs`. A
 * few call the bound function directly, to look at its name, its argument storage or its lifetime.
 */
#include "runtime/bind.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace qv::rt {
namespace {

class BindTest : public ::testing::Test {
 protected:
  BindTest() {
    rt.setLogger([this](const std::string& line) { logs.push_back(line); });
    // Published while still empty: the runtime and `ops` work on the same table, so functions
    // bound later in a test are found by `call`.
    rt.publish("probe", probe);
  }

  // Calls probe.<name> through the runtime's boundary.
  Value call(const std::string& name, const Args& args) { return rt.call("probe", name, args); }

  Runtime rt;
  TablePtr probe = newTable();
  // Built from `*probe`, so `probe` has to be declared, and thus filled in, first.
  Binder ops{*probe, "probe"};
  std::vector<std::string> logs;
};

// Each declared type against the values it takes and those it refuses. An accepted argument is
// echoed back as the function saw it; a refused one leaves the call unanswered and one log line.
struct DecodeCase {
  const char* type;
  Value given;
  Value seen;  // nil with `refused`
  bool refused = false;
};

TEST_F(BindTest, DecodesEachDeclaredTypeAndRefusesTheWrongKinds) {
  ops("string", [](const std::string& s) { return "<" + s + ">"; });
  ops("view", [](std::string_view s) { return std::string(s); });
  ops("number", [](double d) { return d; });
  ops("integer", [](int i) { return i; });
  ops("long", [](long long i) { return static_cast<double>(i); });
  ops("numeric", [](Numeric n) { return n.value; });
  ops("whole", [](Whole n) { return n.value; });
  ops("truth", [](bool b) { return b; });
  ops("flag", [](Flag f) { return f.on; });
  // Nil reaches a table parameter as a null pointer. Answering with the text "null" keeps that
  // case apart from a refusal, which answers nil.
  ops("table", [](const TablePtr& t) { return t ? Value(t->get(1)) : Value("null"); });
  ops("value", [](const Value& v) { return v; });

  const auto list = newList({7});
  // The whole-number types refuse fractions and stay in the 32-bit range: -2147483648 passes as
  // `whole`, 2147483648 does not, and `long` refuses 1e10 even where the C++ type could hold it.
  // Truth follows two rules: a `bool` is false here for nil and false alone, so 0 and "" are true;
  // `Flag` also takes the number 0 as false, but not the text "0".
  const DecodeCase cases[] = {
      {"string", "hall", "<hall>"},
      {"string", Value(), "<>"},
      {"string", 3, {}, true},
      {"string", true, {}, true},
      {"view", "hall", "hall"},
      {"view", list, {}, true},
      {"number", 2.5, 2.5},
      {"number", Value(), 0},
      {"number", "2.5", {}, true},
      {"number", false, {}, true},
      {"integer", 2, 2},
      {"integer", -7, -7},
      {"integer", 2.9, {}, true},
      {"integer", 2147483648.0, {}, true},
      {"integer", 4.333e51, {}, true},
      {"integer", "2", {}, true},
      {"long", 2147483647, 2147483647},
      {"long", -3, -3},
      {"long", 0.5, {}, true},
      {"long", 1e10, {}, true},
      {"long", -4.333e51, {}, true},
      {"long", std::numeric_limits<double>::infinity(), {}, true},
      {"numeric", 4, 4},
      {"numeric", "0.5", 0.5},
      {"numeric", "half", {}, true},
      {"numeric", "", {}, true},
      {"whole", 3, 3},
      {"whole", -2147483648.0, -2147483648.0},
      {"whole", 2147483647, 2147483647},
      {"whole", Value(), 0},
      {"whole", 2.5, {}, true},
      {"whole", 2147483648.0, {}, true},
      {"whole", -2147483649.0, {}, true},
      {"whole", 1e10, {}, true},
      {"whole", -1e10, {}, true},
      {"whole", 4.333e51, {}, true},
      {"whole", 1e308, {}, true},
      {"whole", std::numeric_limits<double>::infinity(), {}, true},
      {"whole", std::numeric_limits<double>::quiet_NaN(), {}, true},
      {"whole", "3", {}, true},
      {"truth", 0, true},
      {"truth", "", true},
      {"truth", false, false},
      {"truth", Value(), false},
      {"flag", 1, true},
      {"flag", 0, false},
      {"flag", true, true},
      {"flag", false, false},
      {"flag", Value(), false},
      {"flag", "0", true},
      {"flag", 2, true},
      {"table", list, 7},
      {"table", Value(), "null"},
      {"table", "list", {}, true},
      {"value", list, list},
      {"value", "x", "x"},
  };
  for (const auto& c : cases) {
    logs.clear();
    SCOPED_TRACE(std::string(c.type) + " given " + c.given.toString());
    // One comparison serves both outcomes, because a refused call answers nil and `seen` is nil in
    // those rows.
    EXPECT_EQ(call(c.type, {c.given}), c.seen);
    EXPECT_EQ(logs.size(), c.refused ? 1u : 0u);
  }
}

TEST_F(BindTest, AWrongArgumentIsLoggedWithTheOperationsNameAndPosition) {
  bool ran = false;
  ops("SetRoom", [&](const std::string&, double) { ran = true; });
  EXPECT_TRUE(call("SetRoom", {"hall", "far"}).isNil());
  EXPECT_FALSE(ran);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "script error: probe.SetRoom: argument 2: expected a number, got 'far'");
}

// A hostile argument is quoted as an excerpt: a megabyte of text does not become a megabyte
// of log.
TEST_F(BindTest, AWrongArgumentIsQuotedShort) {
  ops("SetRoom", [](double) {});
  call("SetRoom", {std::string(1 << 20, 'x')});
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_LT(logs[0].size(), 400u);
  EXPECT_NE(logs[0].find("expected a number, got 'xxx"), std::string::npos) << logs[0];
}

TEST_F(BindTest, AWrongArgumentInACodeStringStopsTheStringAtTheBoundary) {
  int runs = 0;
  ops("Count", [&](double n) { runs += static_cast<int>(n); });
  // The first call adds 1, the second is refused and the third is never reached, so `runs` is 1
  // where carrying on would give 2.
  EXPECT_TRUE(rt.runCode("probe.Count(1); probe.Count('x'); probe.Count(1)").isNil());
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "script error: probe.Count: argument 1: expected a number, got 'x'");
}

TEST_F(BindTest, MissingAndNilTrailingArgumentsTakeTheDefaults) {
  ops("Fade", [](double to, std::optional<double> time, std::optional<std::string> object) {
    return formatNumber(to) + "/" + formatNumber(time.value_or(0.3)) + "/" +
           object.value_or("root");
  });
  EXPECT_EQ(call("Fade", {1}), Value("1/0.3/root"));
  // A nil in the middle counts as not given, which lets a caller set the third argument and keep
  // the default 0.3 for the second.
  EXPECT_EQ(call("Fade", {1, Value(), "cap"}), Value("1/0.3/cap"));
  EXPECT_EQ(call("Fade", {0, 2}), Value("0/2/root"));
  EXPECT_TRUE(logs.empty());
  // An optional parameter still refuses a value of the wrong kind.
  EXPECT_TRUE(call("Fade", {0, "slow"}).isNil());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "script error: probe.Fade: argument 2: expected a number, got 'slow'");
}

TEST_F(BindTest, VoidAnswersNilAndResultsBecomeValues) {
  int calls = 0;
  ops("Touch", [&] { ++calls; });
  ops("Name", [] { return std::string("hall"); });
  ops("Count", [] { return 3; });
  // Surplus arguments are ignored: `Touch` declares none, is given two and still runs.
  EXPECT_TRUE(call("Touch", {1, 2}).isNil());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(call("Name", {}), Value("hall"));
  EXPECT_EQ(call("Count", {}), Value(3));
}

TEST_F(BindTest, TheWholeArgumentListPassesThroughBesideTypedParameters) {
  // The `Args` parameter uses up no position and is not cut down to what follows the typed ones:
  // it holds all three arguments, "show" included.
  ops("Forward",
      [](const std::string& id, const Args& all) { return id + ":" + std::to_string(all.size()); });
  EXPECT_EQ(call("Forward", {"show", 1, 2}), Value("show:3"));
}

TEST_F(BindTest, FunctionsAreNamedAfterTheModuleAndAStringParameterReadsInPlace) {
  const std::string* seen = nullptr;
  ops("Look", [&](const std::string& s) { seen = &s; });
  const Args args{"a long enough text to live on the heap"};
  // Called directly so that the callee is handed this very `args`; equal addresses then show that
  // the string was not copied on the way. A pointer kept like this is good only as long as the
  // argument list lives.
  probe->get("Look").call(args);
  EXPECT_EQ(seen, &args[0].str());
  EXPECT_EQ(probe->get("Look").function()->name, "probe.Look");
}

TEST_F(BindTest, ExceptionsOfTheFunctionAreCaughtAtTheBoundary) {
  ops("Fail", []() -> Value { throw std::runtime_error("boom"); });
  EXPECT_TRUE(call("Fail", {}).isNil());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "script error: boom");
}

TEST_F(BindTest, TheKeptOwnerLivesAsLongAsTheFunction) {
  auto owner = std::make_shared<int>(5);
  std::weak_ptr<int> watch = owner;
  {
    auto t = newTable();
    // The lambda holds a bare pointer and the `Binder` is gone at the end of this statement, so
    // after `owner.reset()` the bound function alone keeps the integer alive. Dropping the table
    // releases it.
    Binder(*t, "m", owner)("Get", [p = owner.get()] { return *p; });
    owner.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(t->get("Get").call(), Value(5));
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace qv::rt
