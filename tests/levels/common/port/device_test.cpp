// Device queries, the tap blocker and its timers, call timers and the deep copy.
#include "port_fixture.h"
#include "runtime/random.h"

namespace qv::test {
namespace {

using PortDevice = PortTest;

TEST_F(PortDevice, QueriesByPlatform) {
  struct Case {
    const char* platform;
    bool tablet;
    // An empty value stands for a device that gives no language. On "ios" that falls back to "en",
    // as the third ios row shows.
    rt::Value language;
    const char* model;
    // Expected as 0 on "pc" and 1 on "ios" and "android", while isPortable is expected to answer 1
    // on all of them.
    int inDevices;
    const char* lang;
    bool notched;
  };
  const Case cases[] = {
      {"pc", false, "de", "iPhone X", 0, "fr", false},  // the desktop always answers "fr"
      {"pc", true, rt::Value(), "", 0, "fr", false},
      {"ios", false, "de", "iPhone X", 1, "de", true},
      {"ios", true, "fr", "iPhone XS", 1, "fr", false},
      {"ios", false, rt::Value(), "iPhone X", 1, "en", true},
      {"android", false, "ja", "iPhone X", 1, "en", false},
      {"android", true, "en", "", 1, "en", false},
  };
  // All rows run in one launched game. Platform, tablet flag and answers change under it, so the
  // queries must read them at each call; a value kept from the start would fail from the second
  // row on.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.language.toString() + " " + c.model);
    h.hp.build().edit().platform = c.platform;
    h.hp.build().edit().tablet = c.tablet;
    h.hp.mobile().setAnswer("device_language", c.language);
    h.hp.mobile().setAnswer("device_model", c.model);
    EXPECT_EQ(port("isPortable"), rt::Value(1));
    EXPECT_EQ(port("inDevices"), rt::Value(c.inDevices));
    EXPECT_EQ(port("isTablet"), rt::Value(c.tablet ? 1 : 0));
    EXPECT_EQ(port("ios_lang"), rt::Value(c.lang));
    // Needs both the "ios" platform and the exact model: "iPhone XS" and an "android" that reports
    // "iPhone X" give false. The answer is a boolean, unlike the 1 and 0 of the queries above.
    EXPECT_EQ(port("checkIphoneX"), rt::Value(c.notched));
  }
}

TEST_F(PortDevice, BlockerTakesTapsMeantForTheRoom) {
  int taps = 0;
  object("obj_door");
  // The handler sits on an object in the room, so the count shows whether the click got past the
  // blocker.
  scene().setHandler("obj_door", pf::PointerEvent::Down, rt::fn("tap", [&](const rt::Args&) {
                       ++taps;
                       return rt::Value();
                     }));
  port("TapDown");
  h.hp.pointer().click("obj_door");
  EXPECT_EQ(taps, 0);
  h.tick(0.69);
  EXPECT_TRUE(blocking());
  h.tick(0.02);  // 0.7 s by default
  EXPECT_FALSE(blocking());
  h.hp.pointer().click("obj_door");
  EXPECT_EQ(taps, 1);
}

// There is one blocker and no count of who asked for it. The first timer would end at 1.3 s; the
// second starts at 0.2 s and ends at 0.7 s. At 0.69 s input is still blocked, at 0.71 s it is free
// although the first timer has 0.59 s left.
TEST_F(PortDevice, FirstBlockingTimerToEndReleasesForAll) {
  port("TapDown", {1.3});
  h.tick(0.2);
  port("TapDown", {0.5});
  h.tick(0.49);
  EXPECT_TRUE(blocking());
  h.tick(0.02);
  EXPECT_FALSE(blocking());
  h.tick(1);  // the longer timer ends too and deletes itself
  // rfind with position 0 only matches at the start of the name, so npos means the child doesn't
  // carry the timer prefix.
  for (const auto& child : scene().children(pf::roots::kLevel))
    EXPECT_EQ(child.rfind("port_tap_down_", 0), std::string::npos) << child;
}

TEST_F(PortDevice, TapDownTimerRunsItsFunctionAfterReleasing) {
  // One entry is added per run, so the vector tells both how often the function ran and whether
  // input was still blocked then.
  std::vector<bool> blockedWhenRun;
  port("TapDownTimer", {0.5, rt::fn("then", [&](const rt::Args&) {
                          blockedWhenRun.push_back(blocking());
                          return rt::Value();
                        })});
  port("TapDownTimer", {0.6});  // no function: only blocks
  EXPECT_TRUE(blocking());
  // The 0.5 s timer is over and the 0.6 s one is not, yet the function must already see input
  // released: the release comes before the call and doesn't wait for the other timer.
  h.tick(0.51);
  EXPECT_EQ(blockedWhenRun, std::vector<bool>{false});
  // Runs past the end of the 0.6 s timer, which has no function to call and must still clean
  // itself up.
  h.tick(1);
  EXPECT_EQ(blockedWhenRun.size(), 1u);
  EXPECT_FALSE(blocking());
  for (const auto& child : scene().children(pf::roots::kLevel))
    EXPECT_EQ(child.rfind("port_tap_down_timer_", 0), std::string::npos) << child;
}

TEST_F(PortDevice, CallFuncTimerRunsOnceWithoutBlocking) {
  int runs = 0;
  // An empty first argument selects the default delay: nothing has run at 0.69 s, and the function
  // has run once by 0.71 s.
  port("callFuncTimer", {rt::Value(), rt::fn("later", [&](const rt::Args&) {
                           ++runs;
                           return rt::Value();
                         })});
  EXPECT_FALSE(blocking());
  h.tick(0.69);
  EXPECT_EQ(runs, 0);
  h.tick(0.02);
  EXPECT_EQ(runs, 1);
  h.tick(2);
  EXPECT_EQ(runs, 1);

  // A call without a function must log and create nothing. Comparing the number of children also
  // catches a timer left behind under an unexpected name.
  const auto before = scene().children(pf::roots::kLevel).size();
  port("callFuncTimer", {0.2});
  EXPECT_TRUE(h.logged("port.callFuncTimer: no function to run"));
  EXPECT_EQ(scene().children(pf::roots::kLevel).size(), before);
}

TEST_F(PortDevice, TimersCreatedTogetherNeverShareAName) {
  auto random = std::make_shared<rt::ScriptedRandom>();
  // The first TapDown draws 42. The second draws 42 again, finds the name taken and draws 43. The
  // call timer gets 9001, which is brought down to the upper bound 9000.
  for (long long n : {42, 42, 43, 9001}) random->queueRange(n);
  h.rt.setRandom(random);
  port("TapDown");
  port("TapDown");
  // The function may also be given as script text, which runs when the second is over.
  port("callFuncTimer", {1, "port.DebugEndTimer()"});
  EXPECT_TRUE(scene().exists("port_tap_down_42"));
  EXPECT_TRUE(scene().exists("port_tap_down_43"));
  EXPECT_TRUE(scene().exists("port_call_func_timer_9000"));  // drawn within 10 .. 9000
  h.tick(1.1);
  EXPECT_TRUE(h.logged("DebugEndTimer"));
  EXPECT_FALSE(scene().exists("port_call_func_timer_9000"));
}

TEST_F(PortDevice, LockerOnlyForOne) {
  for (const auto& [value, on] : std::vector<std::pair<rt::Value, bool>>{
           {1, true}, {0, false}, {true, false}, {"1", false}, {rt::Value(), false}}) {
    SCOPED_TRACE(value.toString());
    // Switching the blocker on first makes each row meaningful: a false result means the value
    // itself switched it off. Only the number 1 keeps it on; true and "1" don't count as 1.
    port("TapDownLocker", {1});
    port("TapDownLocker", {value});
    EXPECT_EQ(blocking(), on);
  }
  port("TapDownLocker", {1});
  // TapDownEnd also lifts a block set by the locker, which had no duration given.
  port("TapDownEnd");
  EXPECT_FALSE(blocking());
}

TEST_F(PortDevice, CloneCopiesNestedTables) {
  auto inner = rt::newList({1, 2});
  auto key = rt::newTable();
  auto source = rt::newTable({{"inner", inner}, {"name", "x"}, {key, "by table"}});
  source->push("first");
  const rt::Value copy = port("clone", {source});
  ASSERT_TRUE(copy.isTable());
  EXPECT_NE(copy.table(), source);
  EXPECT_NE(copy.get("inner").table(), inner);
  // Changing the original after the copy was made must not show in the copy, whose first element
  // stays 1.
  inner->set(1, 99);
  EXPECT_EQ(copy.get("inner").get(1), rt::Value(1));
  EXPECT_EQ(copy.get("name"), rt::Value("x"));
  EXPECT_EQ(copy.get(key), rt::Value("by table"));  // keys are shared
  EXPECT_EQ(copy.get(1), rt::Value("first"));
  // A value that isn't a table comes back as it is.
  EXPECT_EQ(port("clone", {"text"}), rt::Value("text"));

  // A copy that didn't remember the tables it had already met would descend into "self" without
  // end. The copy's "self" must lead to the copy, not back to the source.
  source->set("self", source);  // never given in play; must still end
  const rt::Value looped = port("clone", {source});
  EXPECT_EQ(looped.get("self").table(), looped.table());
  for (const auto& t : {source, looped.table()}) t->set("self", rt::Value());  // frees them
}

}  // namespace
}  // namespace qv::test
