/*
 * Exercises the script runtime through a fixture that registers one loadable module, publishes two
 * ready ones and fills them with recording functions. A test drives the runtime by direct call,
 * handler or code string, then compares two lists: the calls that reached a recorder and the lines
 * the runtime logged. Expected lists hold whole texts in order, so an extra, missing or reordered
 * entry fails the test. Between them the cases separate four outcomes: a silent nil, a logged
 * skip, a code string refused before anything runs, and an error caught in the middle of a run.
 * The last test uses the parser alone.
 */
#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::rt {
namespace {

using Strings = std::vector<std::string>;

// Renders a call as "module.name(arg|arg)" with each argument's kind, so grammar cases read as
// one line each.
std::string show(const CodeCall& c) {
  std::string out = (c.module.empty() ? "" : c.module + ".") + c.name + "(";
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const Value& a = c.args[i];
    // Quotes tell a string from a number with the same text: the arguments "2" and 2 show as '2'
    // and 2.
    out += (i ? "|" : "") + (a.isString() ? "'" + a.str() + "'" : a.toString());
  }
  return out + ")";
}

// The test framework builds a new fixture for each test, so modules, globals and counters changed
// by one test do not reach the next.
class RuntimeTest : public ::testing::Test {
 protected:
  // The path ends in mod_alley but the module is published as rm_alley, so a name derived from the
  // path instead of the registration would be noticed.
  static constexpr const char* kPath = "assets/levels/level1/rm_alley/mod_alley";

  RuntimeTest() {
    rt.setLogger([this](const std::string& line) { logs.push_back(line); });
    // One constant is a string equal to its own name and the other a number, so a recorded call
    // shows quotes for the first and a bare 5 for the second.
    rt.defineConstant("InterfaceWidget_Popup", "InterfaceWidget_Popup");
    rt.defineConstant("CURSOR_HAND", 5);
    // This function runs at load, not at registration. Its count goes into the table as "build",
    // so a test can tell which load made the table it holds.
    rt.registerModule(kPath, "rm_alley", [this](Runtime&) {
      ++builds;
      auto t = newTable({{"build", builds}});
      t->set("skip_dlg_zediza1", record("rm_alley.skip_dlg_zediza1"));
      // The return type must be spelled out: a body that only throws would otherwise be deduced as
      // void.
      t->set("fail", fn("fail", [](const Args&) -> Value { throw std::runtime_error("boom"); }));
      return t;
    });
    publishModule("common", {"Start"});
    // Must follow the publishing of "common", whose table it extends. The nested table gives code
    // strings a target with three names in its path.
    rt.module("common")->set(
        "dialog", newTable({{"ButtonMouseDown", record("common.dialog.ButtonMouseDown")}}));
    publishModule("interface", {"WidgetAdd"});
    rt.setGlobal("print", record("print"));
  }

  // A function that records its name and arguments and answers its own name.
  Value record(const std::string& name) {
    return Value(fn(name, [this, name](const Args& a) {
      // The module part stays empty because the name already carries its dots; show then prints
      // "common.Start(...)" without a second prefix.
      CodeCall c{"", name, a, {}};
      calls.push_back(show(c));
      return Value(name);
    }));
  }
  void publishModule(const std::string& module, const Strings& fns) {
    auto t = newTable();
    for (const auto& f : fns) t->set(f, record(module + "." + f));
    rt.publish(module, t);
  }

  Runtime rt;
  Strings logs;
  Strings calls;
  int builds = 0;
};

TEST_F(RuntimeTest, LoadPublishesAFreshTableEachTime) {
  EXPECT_TRUE(rt.hasModuleFor(kPath));
  EXPECT_EQ(rt.moduleNameFor(kPath), "rm_alley");
  EXPECT_EQ(rt.moduleNameFor("assets/none"), "");
  ASSERT_TRUE(rt.load(kPath));
  // Holding the first table keeps it alive across the second load, so the two addresses compared
  // below cannot match through reuse of freed memory.
  auto first = rt.module("rm_alley");
  first->set("mark", true);
  ASSERT_TRUE(rt.load(kPath));
  auto second = rt.module("rm_alley");
  EXPECT_NE(first, second);
  EXPECT_EQ(second->get("build"), Value(2));
  EXPECT_FALSE(second->has("mark"));
  EXPECT_TRUE(logs.empty());
}

// An unregistered path logs one line, a builder that throws logs its error and then the failed
// load, and a builder returning null logs only the failed load: four lines in all.
TEST_F(RuntimeTest, LoadFailures) {
  EXPECT_FALSE(rt.load("assets/levels/level9/mod_level9"));
  rt.registerModule("assets/bad", "bad",
                    [](Runtime&) -> TablePtr { throw std::logic_error("no"); });
  rt.registerModule("assets/null", "null", [](Runtime&) { return TablePtr(); });
  EXPECT_FALSE(rt.load("assets/bad"));
  EXPECT_FALSE(rt.load("assets/null"));
  EXPECT_TRUE(rt.global("bad").isNil());
  EXPECT_EQ(logs,
            (Strings{"module not found: assets/levels/level9/mod_level9", "script error: no",
                     "module failed to load: assets/bad", "module failed to load: assets/null"}));
}

// A missing target gives nil through both call and require, but only require logs it. The check
// for empty logs therefore has to come before the first require.
TEST_F(RuntimeTest, GuardedAndRequiredCalls) {
  rt.load(kPath);
  EXPECT_TRUE(rt.has("rm_alley", "skip_dlg_zediza1"));
  EXPECT_FALSE(rt.has("rm_alley", "build"));  // a field, not a function
  EXPECT_FALSE(rt.has("rm_nowhere", "Init"));
  EXPECT_EQ(rt.call("common", "Start", {"menu", 2}), Value("common.Start"));
  EXPECT_TRUE(rt.call("rm_nowhere", "Init").isNil());
  EXPECT_TRUE(rt.call("rm_alley", "Init").isNil());
  EXPECT_TRUE(rt.call("rm_alley", "build").isNil());
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(rt.require("rm_nowhere", "Init").isNil());
  EXPECT_TRUE(rt.require("rm_alley", "Init").isNil());
  EXPECT_EQ(rt.require("interface", "WidgetAdd", {1}), Value("interface.WidgetAdd"));
  EXPECT_EQ(calls, (Strings{"common.Start('menu'|2)", "interface.WidgetAdd(1)"}));
  EXPECT_EQ(logs, (Strings{"required function missing: rm_nowhere.Init",
                           "required function missing: rm_alley.Init"}));
}

TEST_F(RuntimeTest, ReplacedEntryTakesEffectAtTheNextCall) {
  auto common = rt.module("common");
  Value original = common->get("Start");
  // The wrapper refers to the local "original", which keeps the replaced function alive. Two
  // wrapped calls record two entries each and the restored one records a single entry, five in
  // all.
  common->set("Start", fn("wrapped", [&](const Args& a) {
                calls.push_back("wrapper");
                return original.call(a);
              }));
  rt.call("common", "Start");
  rt.runCode("common.Start()");
  common->set("Start", original);
  rt.call("common", "Start");
  EXPECT_EQ(calls,
            (Strings{"wrapper", "common.Start()", "wrapper", "common.Start()", "common.Start()"}));
}

TEST_F(RuntimeTest, Handlers) {
  EXPECT_EQ(rt.runHandler(record("f"), {1, "x"}), Value("f"));
  // The 99 passed here appears nowhere in the recorded call: a code string runs with the arguments
  // written in it, not those given to the handler.
  EXPECT_EQ(rt.runHandler(Value("common.Start('a')"), {99}), Value("common.Start"));
  EXPECT_TRUE(rt.runHandler(Value()).isNil());
  EXPECT_TRUE(rt.runHandler(Value("")).isNil());
  EXPECT_EQ(calls, (Strings{"f(1|'x')", "common.Start('a')"}));
  EXPECT_TRUE(logs.empty());
  rt.runHandler(Value(3));
  EXPECT_EQ(logs, (Strings{"handler is neither a function nor a code string: 3"}));
}

TEST_F(RuntimeTest, CodeStringsThatRun) {
  rt.load(kPath);
  struct Case {
    const char* code;
    Strings calls;
  };
  // Number forms are normalised on the way: +2 arrives as 2, 2E-2 as 0.02 and -0 prints as 0.
  // Empty statements between semicolons run nothing, and a semicolon inside quotes does not split
  // the string.
  const Case cases[] = {
      {"common.Start('level2','2');", {"common.Start('level2'|'2')"}},
      {"common.Start('menu','game');", {"common.Start('menu'|'game')"}},
      {"common.Start('level1');", {"common.Start('level1')"}},
      {"rm_alley.skip_dlg_zediza1()", {"rm_alley.skip_dlg_zediza1()"}},
      {"common.dialog.ButtonMouseDown('gdpr','accept')",
       {"common.dialog.ButtonMouseDown('gdpr'|'accept')"}},
      {"interface.WidgetAdd(InterfaceWidget_Popup, 250)",
       {"interface.WidgetAdd('InterfaceWidget_Popup'|250)"}},
      {"", {}},
      {"  ; ;; ", {}},
      {" print ( 1 ) ; print(2);;print(3) ", {"print(1)", "print(2)", "print(3)"}},
      {"print(-1.5, +2, .5, 3., 1e3, 2E-2, -0)", {"print(-1.5|2|0.5|3|1000|0.02|0)"}},
      {"print(true,false,nil,CURSOR_HAND)", {"print(true|false|nil|5)"}},
      {R"(print("it's", 'say "hi"', 'a\'b', "\\\n\t", ''))",
       {"print('it's'|'say \"hi\"'|'a'b'|'\\\n\t'|'')"}},
      {"print('Привет; (x)')", {"print('Привет; (x)')"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    calls.clear();
    rt.runCode(c.code);
    EXPECT_EQ(calls, c.calls);
    // Logs are not cleared between cases, so one unexpected line also fails the cases after it.
    // The front of the list is read only when the check fails, hence never on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
  }
}

TEST_F(RuntimeTest, CodeStringsOutsideTheGrammarAreRefusedWhole) {
  // Gives an argument name that exists as a global but is no constant. Such a name is refused as
  // "not a constant", while one found nowhere is an "undefined constant".
  rt.setGlobal("cmn", newTable());
  struct Case {
    const char* code;
    const char* reason;
  };
  // Positions count from 1, and an unexpected end is reported one past the last character:
  // "print(1); print(" has 16 characters and gives 17. A call path takes at most three names, so
  // "a.b.c.d()" stops at the second-last dot's successor, position 6.
  const Case cases[] = {
      {"print(1); print(", "unexpected end at 17"},
      {"print(1) print(2)", "expected ';' at 10"},
      {"print", "expected '(' at 6"},
      {"print(1", "expected ',' or ')' at 8"},
      {"print(1,)", "unexpected character at 9"},
      {"print(,1)", "unexpected character at 7"},
      {"a.b.c.d()", "expected '(' at 6"},
      {"common .Start()", "expected '(' at 8"},
      {"common.()", "expected a call at 8"},
      {"1()", "expected a call at 1"},
      {"true()", "unexpected 'true' at 1"},
      {"print(print(1))", "'print' is not a constant at 7"},
      {"print(1 + 2)", "expected ',' or ')' at 9"},
      {"x = 1", "expected '(' at 3"},
      {"print(common.Start)", "'common' is not a constant at 7"},
      {"print(UNKNOWN_CONST)", "undefined constant 'UNKNOWN_CONST' at 7"},
      {"print(cmn)", "'cmn' is not a constant at 7"},
      {"print(print)", "'print' is not a constant at 7"},
      {"print('open)", "unterminated string at 7"},
      {"print('a\\x')", "unknown escape at 9"},
      {"print(1e)", "malformed number at 7"},
      {"print(-)", "malformed number at 7"},
      {"print(1.2.3)", "expected ',' or ')' at 10"},
      {"print(12abc)", "expected ',' or ')' at 9"},
      {"print(1e999)", "number out of range at 7"},
      {"print(0x10)", "expected ',' or ')' at 8"},
      {"print{}", "expected '(' at 6"},
      {"--[[x]] print(1)", "expected a call at 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    logs.clear();
    calls.clear();
    EXPECT_TRUE(rt.runCode(c.code).isNil());
    // Holds even for "print(1); print(", whose first statement is complete: the entire string must
    // parse before its first call is made.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(logs, Strings{std::string("code string refused: ") + c.reason + ": " + c.code});
  }
}

TEST_F(RuntimeTest, MissingTargetsAreSkippedAndTheRestRuns) {
  // Unlike a grammar error or a throw, a missing target costs only its own statement. Five are
  // logged under their full written path, and the result is that of the final print.
  EXPECT_EQ(rt.runCode("rm_gone.Open(); common.Nope(1); common.dialog.Nope(); common.none.Open(); "
                       "nothing(); print('after')"),
            Value("print"));
  EXPECT_EQ(calls, (Strings{"print('after')"}));
  EXPECT_EQ(logs, (Strings{"code string: rm_gone.Open is not defined",
                           "code string: common.Nope is not defined",
                           "code string: common.dialog.Nope is not defined",
                           "code string: common.none.Open is not defined",
                           "code string: nothing is not defined"}));
}

TEST_F(RuntimeTest, RefusalIsNotRemembered) {
  rt.runCode("print(LATER)");
  // The text run before and after is identical, so a refusal kept under that text would block the
  // second run, although the constant now exists.
  rt.defineConstant("LATER", "LATER");
  rt.runCode("print(LATER)");
  EXPECT_EQ(calls, (Strings{"print('LATER')"}));
}

TEST_F(RuntimeTest, ThrownErrorsAreContained) {
  rt.load(kPath);
  // An int is not a std::exception and has no message, so the log can only name the call it came
  // from.
  rt.setGlobal("odd", fn("odd", [](const Args&) -> Value { throw 42; }));
  EXPECT_TRUE(rt.call("rm_alley", "fail").isNil());
  EXPECT_TRUE(rt.require("rm_alley", "fail").isNil());
  EXPECT_TRUE(rt.runHandler(rt.module("rm_alley")->get("fail")).isNil());
  // A failing call ends its code string.
  EXPECT_TRUE(rt.runCode("print(1); rm_alley.fail(); print(2)").isNil());
  EXPECT_TRUE(rt.runHandler(Value("odd()")).isNil());
  EXPECT_EQ(calls, (Strings{"print(1)"}));
  EXPECT_EQ(logs, (Strings{"script error: boom", "script error: boom", "script error: boom",
                           "script error: boom", "script error: unknown exception in odd()"}));

  Strings errors;
  logs.clear();
  // With an error handler set, the bare message goes to it, without the "script error: " prefix,
  // and the log stays empty.
  rt.setErrorHandler([&](const std::string& e) { errors.push_back(e); });
  rt.call("rm_alley", "fail");
  EXPECT_EQ(errors, Strings{"boom"});
  EXPECT_TRUE(logs.empty());

  // A handler that fails on the error cannot throw it through the game loop either.
  rt.setErrorHandler([](const std::string&) { throw std::runtime_error("handler"); });
  EXPECT_NO_THROW(rt.call("rm_alley", "fail"));
  // The line names the original error, "boom", and not the handler's own: the log is the fallback
  // when the handler throws.
  EXPECT_EQ(logs, Strings{"script error: boom"});
}

// A handler may drop the caller's only hold on itself (a widget clearing its own callback) and
// still run to its end; a value thrown that is not an error is reported under the function's
// name.
TEST_F(RuntimeTest, AHandlerOutlivesTheHoldItDrops) {
  Value slot;
  slot = fn("self_clearing", [&slot, name = std::string("still here")](const Args&) {
    // Drops the only hold the test has on the running function. The name returned next lives in
    // that function's captures, so the runtime must keep its own hold until the call returns.
    slot = Value();
    return Value(name);
  });
  EXPECT_EQ(rt.runHandler(slot, {1}), Value("still here"));
  EXPECT_TRUE(slot.isNil());

  const Value odd = fn("odd_thrower", [](const Args&) -> Value { throw 42; });
  EXPECT_TRUE(rt.runHandler(odd).isNil());
  EXPECT_TRUE(rt.callHeld(odd, {1, 2}).isNil());
  // A function called directly is reported by its bare name, whereas one called from a code string
  // appears as "odd()".
  EXPECT_EQ(logs, (Strings{"script error: unknown exception in odd_thrower",
                           "script error: unknown exception in odd_thrower"}));
}

TEST_F(RuntimeTest, CodeRunFromInsideACodeStringCall) {
  // Nested runs add programs to the cache while the outer program is still running.
  rt.setGlobal(
      "nest", fn("nest", [this](const Args& a) {
        // With 3 this runs "nest(2); print(3)", which runs "nest(1); print(2)" and so on until 0
        // does nothing. Each print waits for the nested run before it, so the output is 1, 2, 3,
        // and each outer program must still be intact when its turn comes.
        int n = static_cast<int>(arg(a, 0).num());
        if (n > 0)
          rt.runCode("nest(" + std::to_string(n - 1) + "); print(" + std::to_string(n) + ")");
        return Value();
      }));
  rt.runCode("nest(3)");
  EXPECT_EQ(calls, (Strings{"print(1)", "print(2)", "print(3)"}));
}

// Chains without end (two handlers calling each other, a code string that runs itself, a
// wrapper of a wrapper) are cut at the depth bound with one line per outermost run, and the run
// after it starts from the top again.
TEST_F(RuntimeTest, NestingIsBoundedWithOneLine) {
  int deepest = 0, depth = 0;
  // Wraps a step in a function that tracks how many such functions are active at once. The step is
  // captured by value, since the function outlives this call; the counters are shared by
  // reference.
  auto counting = [&](auto next) {
    return fn("chain", [&, next](const Args&) {
      deepest = std::max(deepest, ++depth);
      next();
      // Reached only if the step returns normally. A cut chain must therefore come back as an
      // ordinary return, or the later check that depth is 0 fails.
      --depth;
      return Value();
    });
  };
  struct Case {
    const char* what;
    std::function<void()> start;
  };
  // One side uses call and the other require, so both entry points have to count towards the same
  // bound.
  rt.publish("ping", newTable({{"Run", counting([this] { rt.call("pong", "Run"); })}}));
  rt.publish("pong", newTable({{"Run", counting([this] { rt.require("ping", "Run"); })}}));
  rt.publish("self", newTable({{"Run", counting([this] { rt.runCode("self.Run()"); })}}));
  Value wrapped = counting([] {});
  // This chain is finite but three times longer than the bound, with each wrapper owning the one
  // inside it.
  for (int i = 0; i < 3 * Runtime::kMaxDepth; ++i)
    wrapped = counting([this, inner = wrapped] { rt.runHandler(inner); });
  const Case cases[] = {
      {"mutual calls", [this] { rt.call("ping", "Run"); }},
      {"a code string running itself", [this] { rt.runCode("self.Run()"); }},
      {"wrappers", [&] { rt.runHandler(wrapped); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second run would be refused too early, and miss the lower limit on depth, if the first
    // left its nesting count raised.
    for (int run = 0; run < 2; ++run) {
      logs.clear();
      deepest = 0;
      c.start();
      EXPECT_EQ(depth, 0);
      EXPECT_GT(deepest, Runtime::kMaxDepth / 3);
      EXPECT_LE(deepest, Runtime::kMaxDepth);
      // Stops the test here when no line was logged, because the next check reads the first
      // element.
      ASSERT_EQ(logs.size(), 1u);
      // Searching backwards from position 0 can match only at the start, so this tests the prefix
      // and leaves the rest of the line open.
      EXPECT_EQ(logs[0].rfind("call refused: calls nest deeper than ", 0), 0u) << logs[0];
    }
  }
  // Nesting within the bound runs whole.
  Value shallow = counting([] {});
  for (int i = 0; i < Runtime::kMaxDepth / 2; ++i)
    shallow = counting([this, inner = shallow] { rt.runHandler(inner); });
  logs.clear();
  deepest = 0;
  rt.runHandler(shallow);
  // Half the bound in wrappers plus the innermost function, all of them reached.
  EXPECT_EQ(deepest, Runtime::kMaxDepth / 2 + 1);
  EXPECT_TRUE(logs.empty());
}

TEST(ParseCode, BuildsCalls) {
  // The table stays empty, yet the calls parse: whether a target exists is not the parser's
  // concern.
  Table globals;
  CodeProgram p;
  std::string err;
  ASSERT_TRUE(parseCode("a.b(1); c('x')", globals, p, err)) << err;
  ASSERT_EQ(p.calls.size(), 2u);
  EXPECT_EQ(show(p.calls[0]), "a.b(1)");
  EXPECT_EQ(show(p.calls[1]), "c('x')");
  // Reuses the program that already holds two calls, to show that a failed parse leaves neither
  // those nor the valid first statement of the new text.
  EXPECT_FALSE(parseCode("a.b(1); c(", globals, p, err));
  EXPECT_TRUE(p.calls.empty());
}

}  // namespace
}  // namespace qv::rt
