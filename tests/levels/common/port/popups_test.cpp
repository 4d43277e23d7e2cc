// Self-hiding popups, the tap form of the inventory's hover popups, and the opening and ending
// analytics.
#include "port_fixture.h"

namespace qv::test {
namespace {

// Records what the popups ask of the interface and lets each test choose the room on screen.
class PortPopups : public PortTest {
 protected:
  void SetUp() override {
    // The launch must come first: it creates the modules whose functions are replaced below.
    PortTest::SetUp();
    auto iface = h.rt.module("interface");
    ASSERT_TRUE(iface);
    for (const char* op : {"PopupShow", "PopupHide"})
      iface->set(op, rt::fn(op, [this, op](const rt::Args& a) {
                   // A call without an argument is recorded as "nil", which is how a hide without
                   // a popup name shows up in the lists.
                   calls.push_back(std::string(op) + "(" + rt::arg(a, 0).toString() + ")");
                   return rt::Value();
                 }));
    // Reads the member at each call, so a test changes the room just by assigning to it.
    h.rt.module("room")->set("GetCurrent",
                             rt::fn("GetCurrent", [this](const rt::Args&) { return onScreen; }));
  }
  // Records the tag and the first argument it receives. As tap passes the object's name there, a
  // wrapped handler that lost its arguments would show in the record.
  rt::Value handler(const std::string& obj, const std::string& tag) {
    return rt::fn(obj + "." + tag, [this, tag](const rt::Args& a) {
      calls.push_back(tag + " " + rt::arg(a, 0).toString());
      return rt::Value();
    });
  }
  // Runs the Down handler directly and not through the pointer, so neither hit areas nor the
  // blocker play a part. The 1 and 2 are just a position for the handler.
  void tap(const std::string& obj) {
    h.hp.clock().dispatch([&] {
      h.rt.runHandler(scene().handler(obj, pf::PointerEvent::Down), {obj, 1, 2});
    });
  }
  bool active() { return field("active_popup").truthy(); }

  std::vector<std::string> calls;
  rt::Value onScreen = "";
};

// The popup is armed at 0 s and again at 1.5 s. At 3.4 s it is still active, though the first
// arming would have ended at 2 s; at 3.6 s it is hidden.
TEST_F(PortPopups, PopupHidesAfterTwoSecondsOfTheLastArming) {
  EXPECT_FALSE(active());
  port("ShowPopUp");
  EXPECT_TRUE(active());
  h.tick(1.5);
  port("ShowPopUpHO", {"pop_door"});  // the one timer restarts
  // ShowPopUp only arms the timer and marks the popup active. ShowPopUpHO also shows the popup it
  // is given, hence the single entry.
  EXPECT_EQ(calls, std::vector<std::string>{"PopupShow(pop_door)"});
  h.tick(1.9);
  EXPECT_TRUE(active());
  h.tick(0.2);
  EXPECT_FALSE(active());
  EXPECT_EQ(calls, (std::vector<std::string>{"PopupShow(pop_door)", "PopupHide(nil)"}));
  // The timer must not fire again and hide a second time.
  h.tick(5);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PortPopups, InventoryHoverBecomesTap) {
  object("inventory1_hub");
  // The four children cover the combinations: hover and tap, hover only, no handler, tap only.
  for (const char* child : {"inv_both", "inv_enter", "inv_none", "inv_down"})
    object(child, "inventory1_hub");
  for (const char* child : {"inv_both", "inv_enter"}) {
    scene().setHandler(child, pf::PointerEvent::Enter, handler(child, "enter"));
    scene().setHandler(child, pf::PointerEvent::Leave, handler(child, "leave"));
  }
  for (const char* child : {"inv_both", "inv_down"})
    scene().setHandler(child, pf::PointerEvent::Down, handler(child, "down"));

  port("InventoryPopupInit", {"inventory1_hub"});
  for (const char* child : {"inv_both", "inv_enter", "inv_none", "inv_down"}) {
    EXPECT_FALSE(pf::isHandler(scene().handler(child, pf::PointerEvent::Enter))) << child;
    EXPECT_FALSE(pf::isHandler(scene().handler(child, pf::PointerEvent::Leave))) << child;
  }
  // A tap runs the old enter handler first and then the old tap handler. The leave handler is
  // dropped and never appears.
  const std::pair<const char*, std::vector<std::string>> taps[] = {
      {"inv_both", {"enter inv_both", "down inv_both"}},
      {"inv_enter", {"enter inv_enter"}},
      {"inv_none", {}},
      {"inv_down", {"down inv_down"}},
  };
  for (const auto& [child, expected] : taps) {
    calls.clear();
    tap(child);
    EXPECT_EQ(calls, expected) << child;
  }
}

// Setting a popup up again leaves its objects as the first set-up made them: a tap runs the old
// handlers once, however often the set-up ran.
TEST_F(PortPopups, RepeatedSetUpWrapsEachObjectOnce) {
  object("inventory1_hub");
  object("inv_both", "inventory1_hub");
  scene().setHandler("inv_both", pf::PointerEvent::Enter, handler("inv_both", "enter"));
  scene().setHandler("inv_both", pf::PointerEvent::Down, handler("inv_both", "down"));
  // If each set-up wrapped the result of the one before, a tap would have to go through more
  // nested calls than the runtime's depth limit. The high count turns such a chain into a failure.
  for (int i = 0; i < 2 * rt::Runtime::kMaxDepth; ++i)
    port("InventoryPopupInit", {"inventory1_hub"});
  const rt::Value once = scene().handler("inv_both", pf::PointerEvent::Down);
  // Both ways of setting up must recognise an object that is already wrapped: the single-item call
  // leaves the handler made by the group call as it is.
  port("InventoryPopupItem", {"inv_both"});
  EXPECT_EQ(scene().handler("inv_both", pf::PointerEvent::Down), once);
  tap("inv_both");
  EXPECT_EQ(calls, (std::vector<std::string>{"enter inv_both", "down inv_both"}));
}

TEST_F(PortPopups, SingleItemIsRewiredOnlyWithAnEnterHandler) {
  object("inv_key");
  object("inv_rope");
  scene().setHandler("inv_key", pf::PointerEvent::Enter, handler("inv_key", "enter"));
  // Kept so that the handler can be compared afterwards. Without an enter handler there is nothing
  // to move to the tap, and the object must keep exactly this one.
  const rt::Value down = handler("inv_rope", "down");
  scene().setHandler("inv_rope", pf::PointerEvent::Down, down);
  port("InventoryPopupItem", {"inv_key"});
  port("InventoryPopupItem", {"inv_rope"});
  // An object that doesn't exist is passed over without an error.
  port("InventoryPopupItem", {"inv_missing"});
  EXPECT_EQ(scene().handler("inv_rope", pf::PointerEvent::Down), down);
  tap("inv_key");
  EXPECT_EQ(calls, std::vector<std::string>{"enter inv_key"});
}

TEST_F(PortPopups, OpeningAndEndingAnalytics) {
  struct Step {
    const char* room;
    rt::Args args;  // event, status, win
    bool skip;      // the skip button was pressed before
    std::vector<std::pair<int, std::string>> sent;
  };
  // The steps build on each other, since sent keys and the skip flag carry over. A win sends 6, or
  // 7 when skip was set before it. For "ho_exhibits" opening sends 12 and closing 13, with or
  // without a win value. In "rm_alley" the sent name comes from the event: "win_connections"
  // becomes "mg_connections".
  const Step steps[] = {
      {"mg_figurines", {"win_figurines", "open"}, false, {{5, "mg_figurines"}}},
      {"mg_figurines", {"win_figurines", "open"}, false, {}},   // sent once
      {"mg_figurines", {"win_figurines", "close"}, false, {}},  // no win value: nothing
      {"mg_figurines", {"win_figurines", "close", true}, false, {{6, "mg_figurines"}}},
      {"rm_alley", {"win_connections", "close", 1}, true, {{7, "mg_connections"}}},
      {"rm_alley", {"win_onmap", "close", 1}, false, {{6, "mg_onmap"}}},  // skip was cleared
      {"mg_onmap", {"win_onmap", "close", false}, true, {}},
      {"ho_exhibits", {"win_exhibits", "open"}, false, {{12, "ho_exhibits"}}},
      {"ho_exhibits", {"win_exhibits", "close"}, false, {{13, "ho_exhibits"}}},
      {"ho_exhibits", {"win_exhibits", "close", true}, false, {{13, "ho_exhibits"}}},
      {"", {"win_ritual", "open"}, false, {}},
  };
  // The history keeps growing, so each step compares only the entries added since the step before.
  std::size_t seen = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.room) + " " + rt::arg(s.args, 0).toString() + " " +
                 rt::arg(s.args, 1).toString() + " " + rt::arg(s.args, 2).toString());
    onScreen = s.room;
    // The flag is only ever switched on here; clearing it is left to LogEvent. That is why the
    // step after "win_connections" reports 6 again.
    if (s.skip) h.rt.module("port")->set("skip_mg", true);
    port("LogEvent", s.args);
    const auto all = analytics();
    EXPECT_EQ(std::vector(all.begin() + static_cast<long>(seen), all.end()), s.sent);
    seen = all.size();
  }
  EXPECT_TRUE(field("skip_mg").truthy()) << "only a reported win clears it";
  auto keys = field("logevent_array").table();
  ASSERT_TRUE(keys);
  // A key joins event, status and win value, with "close" in place of a missing win. So
  // "win_figurines" with "open" and no win gives "win_figurinesopenclose".
  EXPECT_EQ(keys->get(1), rt::Value("win_figurinesopenclose"));
  EXPECT_EQ(keys->get(2), rt::Value("win_figurinescloseclose"));
  EXPECT_EQ(keys->get(3), rt::Value("win_figurinesclosetrue"));
  // Eleven steps leave ten keys, because only the repeated opening was known already. Steps that
  // sent nothing are recorded too.
  EXPECT_EQ(keys->length(), 10u);
}

}  // namespace
}  // namespace qv::test
