#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/messages.h"
#include "support/harness.h"

namespace qv {
namespace {

// Native code that throws inside a call by name must come back as the platform's script-error
// notification, and only reach the log directly while nobody listens for it.
TEST(ScriptError, ThrownErrorsBecomeTheNotification) {
  test::Harness h;
  h.module("assets/test/mod_faulty", "faulty", [](rt::Table& t) {
    t.set("Boom",
          rt::fn("Boom", [](const rt::Args&) -> rt::Value { throw std::runtime_error("boom"); }));
  });
  ASSERT_TRUE(h.rt.load("assets/test/mod_faulty"));

  h.run("faulty.Boom()");
  EXPECT_TRUE(h.logged("script error: boom"));

  std::vector<std::string> seen;
  h.pf.bus.subscribe(pf::msg::kScriptError, rt::Value(rt::fn("listen", [&](const rt::Args& a) {
                       seen.push_back(rt::arg(a, 0)["error"].str());
                       return rt::Value();
                     })));
  h.run("faulty.Boom()");
  EXPECT_EQ(seen, std::vector<std::string>{"boom"});
  EXPECT_EQ(h.countLogged("script error: boom"), 1u);
}

}  // namespace
}  // namespace qv
