/*
 * Checks how a HeadlessBus passes messages to script handlers, both native functions and strings
 * of script code, over one Runtime. A test subscribes handlers, sends, and compares what was
 * recorded with the exact expected order. Handlers append to `seen` and the Runtime's logger
 * appends to `logs`, so the two lists show who ran, with what, and which failures or refusals were
 * reported.
 */
#include "platform/headless/bus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv::pf::headless {
namespace {

using rt::Args;
using rt::Value;
using Strings = std::vector<std::string>;

class BusTest : public ::testing::Test {
 protected:
  BusTest() {
    rt.setLogger([this](const std::string& line) { logs.push_back(line); });
    auto m = rt::newTable();
    // Handlers given as code strings can reach the test only through this function. It records its
    // own argument and nothing of the message, hence entries like code:x.
    m->set("Note", Value(rt::fn("Note", [this](const Args& a) {
             seen.push_back("code:" + rt::arg(a, 0).str());
             return Value();
           })));
    rt.publish("m", m);
  }

  // A handler that records its tag with the message it got and answers `answer`.
  Value handler(const std::string& tag, Value answer = Value()) {
    // A handler gets the parameter table as argument 0 and the message name as argument 1. Sending
    // Event_A with n = 7 records one:Event_A:7, and without n the last part reads nil.
    return Value(rt::fn(tag, [this, tag, answer](const Args& a) {
      seen.push_back(tag + ":" + rt::arg(a, 1).str() + ":" + rt::arg(a, 0)["n"].toString());
      return answer;
    }));
  }

  rt::Runtime rt;
  // Built from `rt`, so it must stay declared after it: members are initialised in declaration
  // order.
  HeadlessBus bus{rt};
  Strings seen;
  Strings logs;
};

TEST_F(BusTest, SendRunsHandlersInOrderAndAnswersTheLastNonNil) {
  bus.subscribe("Event_A", handler("one", 1));
  bus.subscribe("Event_A", Value("m.Note('x')"));
  bus.subscribe("Event_A", handler("two", 2));
  bus.subscribe("Event_A", handler("three"));
  bus.subscribe("Event_B", handler("other"));
  // Handler three runs last but answers nil, so the 2 from handler two stands, having replaced the
  // 1 from handler one.
  EXPECT_EQ(bus.send("Event_A", rt::newTable({{"n", 7}})), Value(2));
  EXPECT_EQ(seen, (Strings{"one:Event_A:7", "code:x", "two:Event_A:7", "three:Event_A:7"}));
  EXPECT_TRUE(bus.send("Event_None").isNil());
  EXPECT_EQ(bus.sent(), (Strings{"Event_A", "Event_None"}));
}

TEST_F(BusTest, MissingParamsArriveAsAnEmptyTable) {
  Value params;
  bus.subscribe("E", Value(rt::fn("p", [&](const Args& a) { return params = rt::arg(a, 0); })));
  bus.send("E");
  ASSERT_TRUE(params.isTable());
  EXPECT_TRUE(params.table()->empty());
}

TEST_F(BusTest, HandlerIdentity) {
  Value f = handler("f");
  Value sameName = handler("f");
  bus.subscribe("E", f);
  bus.subscribe("E", f);
  bus.subscribe("E", sameName);
  bus.subscribe("E", Value("m.Note('s')"));
  bus.subscribe("E", Value(std::string("m.Note('s')")));
  bus.send("E");
  // Five subscriptions leave three handlers. A function counts as the same by identity, not by its
  // name, so `sameName` runs beside `f`; code strings count as the same by their text.
  EXPECT_EQ(seen, (Strings{"f:E:nil", "f:E:nil", "code:s"}));
  EXPECT_TRUE(bus.subscribed("E", Value("m.Note('s')")));
  bus.unsubscribe("E", Value("m.Note('s')"));
  bus.unsubscribe("E", f);
  EXPECT_FALSE(bus.subscribed("E", f));
  EXPECT_TRUE(bus.subscribed("E", sameName));
  EXPECT_FALSE(bus.subscribed("Other", sameName));
  bus.unsubscribe("Other", f);  // nothing to remove
}

TEST_F(BusTest, NonHandlersAreNotSubscribed) {
  bus.subscribe("E", Value(""));
  bus.subscribe("E", Value());
  bus.subscribe("E", Value(3));
  EXPECT_FALSE(bus.subscribed("E", Value(3)));
  // Each of the three refused values adds one log line; asking about a refused one adds none.
  EXPECT_EQ(logs.size(), 3u);
}

TEST_F(BusTest, ChangesDuringASend) {
  Value late = handler("late");
  Value victim = handler("victim");
  // Declared before the function is built, so that the capture by reference can hand the bus the
  // very value that was subscribed.
  Value self;
  self = Value(rt::fn("self", [&](const Args&) {
    seen.push_back("self");
    bus.unsubscribe("E", self);
    bus.subscribe("E", self);  // a fresh subscription: not for this send
    bus.unsubscribe("E", victim);
    bus.subscribe("E", late);
    return Value();
  }));
  bus.subscribe("E", self);
  bus.subscribe("E", victim);
  bus.send("E");
  EXPECT_EQ(seen, (Strings{"self"}));
  seen.clear();
  bus.send("E");
  // The first send left self and late, in that order. Self moves itself behind late again here,
  // yet runs once, and subscribing late a second time changes nothing.
  EXPECT_EQ(seen, (Strings{"self", "late:E:nil"}));
  EXPECT_FALSE(bus.subscribed("E", victim));
}

TEST_F(BusTest, NestedSendsAndErrors) {
  bus.subscribe("Outer", Value(rt::fn("outer", [&](const Args&) {
                  bus.send("Inner");
                  return Value("outer");
                })));
  bus.subscribe(
      "Inner", Value(rt::fn("bad", [](const Args&) -> Value { throw std::runtime_error("bad"); })));
  bus.subscribe("Inner", handler("inner"));
  EXPECT_EQ(bus.send("Outer"), Value("outer"));
  // The handler after the throwing one still runs, and the error does not reach the outer send.
  EXPECT_EQ(seen, (Strings{"inner:Inner:nil"}));
  EXPECT_EQ(logs, (Strings{"script error: bad"}));
  // A message is recorded before its handlers run, so Outer stands ahead of the Inner it sends.
  EXPECT_EQ(bus.sent(), (Strings{"Outer", "Inner"}));
}

}  // namespace
}  // namespace qv::pf::headless
