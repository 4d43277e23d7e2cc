// The test automation: synthetic input on the console's path, delivered only after the sending
// call has returned, and the test mode kept as a record.
#include <string>
#include <vector>

#include "platform/headless/bus.h"
#include "platform/headless/config.h"
#include "platform/headless/test_automation.h"
#include "platform/input/input_fixture.h"
#include "platform/messages.h"

namespace qv::pf::headless::test {
namespace {

class Synthetic : public Input {
 public:
  Synthetic() {
    group("room", roots::kLevelHub);
    sprite("spr_button", "room", 300, 300);
    on("spr_button", PointerEvent::Down, "down");
    on("spr_button", PointerEvent::Up, "up");
    sprite("spr_item", "room", 100, 100, 40, 40).drag_enabled = true;
    on("spr_item", PointerEvent::DragEnd, "drop");
    scene.create("ted_name", ObjKind::TextEdit, "room");
    scene.set(
        "ted_name",
        *rt::newTable({{"x", 600},
                       {"y", 600},
                       {"hit", rt::newTable({{"x", -100}, {"y", -20}, {"w", 200}, {"h", 40}})}}));
    scene.setHandler("ted_name", PointerEvent::Confirm,
                     Value(rt::fn("confirm", [this](const rt::Args&) {
                       events.push_back("confirm " + scene.get("ted_name")->text);
                       return Value();
                     })));
    for (const char* m : {msg::kCheatKey, msg::kCheatPanelKey})
      bus.subscribe(m, Value(rt::fn(m, [this, m](const rt::Args& a) {
                      events.push_back(std::string(m) + " " + a.at(0).get("key").toString());
                      return Value();
                    })));
  }

  HeadlessBus bus{rt};
  HeadlessBuild build{[] {
    BuildInfo b;
    b.cheat = true;
    return b;
  }()};
  HeadlessTestAutomation test{clock, pointer, bus, build,
                              [] { return std::vector<PendingWork>{}; }};
};

TEST_F(Synthetic, APressTakesEffectOnlyAfterTheSendingCallReturns) {
  // Sent inside a callback: nothing has happened when the callback's own code goes on.
  std::size_t seenInside = 99;
  clock.dispatch([&] {
    test.press(300, 300);
    test.release(300, 300);
    seenInside = events.size();
  });
  EXPECT_EQ(seenInside, 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"down spr_button 300,300", "up spr_button 300,300"}));
  // Sent outside any callback: delivered at the clock's next step, in sending order.
  events.clear();
  test.press(300, 300);
  test.release(300, 300);
  EXPECT_TRUE(events.empty());
  clock.advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"down spr_button 300,300", "up spr_button 300,300"}));
}

TEST_F(Synthetic, ADragReleaseMovesFirstSoTheItemIsDropped) {
  test.press(100, 100);
  test.dragRelease(300, 300);
  clock.advance(0);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "drop spr_item 300,300");
  EXPECT_EQ(pointer.position(), (Vec2{300, 300}));
}

// Moves under a held press drag what it took, as the console's `drag` does, each only once the
// sending call has returned.
TEST_F(Synthetic, MovesUnderAHeldPressDragTheItemAfterTheSendingCall) {
  const Vec2 start = pointer.position();
  test.press(100, 100);
  test.move(200, 200);
  test.move(300, 300);
  EXPECT_EQ(pointer.position(), start);
  clock.advance(0);
  EXPECT_EQ(pointer.dragged(), "spr_item");
  EXPECT_EQ(pointer.position(), (Vec2{300, 300}));
  // Standing where the moves left it, the release needs no move of its own.
  test.release(300, 300);
  clock.advance(0);
  EXPECT_EQ(events.back(), "drop spr_item 300,300");
  EXPECT_EQ(std::vector<Action>(test.sent().end() - 4, test.sent().end()),
            (std::vector<Action>{act::press({100, 100}), act::move({200, 200}),
                                 act::move({300, 300}), act::release()}));
}

// A driver that reads the record as it goes lets it forget what it read; the count goes on.
TEST_F(Synthetic, TheRecordForgetsWhatItsReaderHasRead) {
  test.press(100, 100);
  test.release(300, 300);  // a move first, then the release
  test.forgetSent(2);
  EXPECT_EQ(test.sentCount(), 3u);
  EXPECT_EQ(test.sent(), (std::vector<Action>{act::release()}));
  test.key(72);
  EXPECT_EQ(test.sentAt(3), act::key(72));
  test.forgetSent(1);  // read already: nothing more goes
  test.forgetSent(9);  // past what was sent: all of it goes, the count stays
  EXPECT_TRUE(test.sent().empty());
  EXPECT_EQ(test.sentCount(), 4u);
  test.key(13);
  EXPECT_EQ(test.sentAt(4), act::key(13));
}

TEST_F(Synthetic, KeysReachTheFocusedEditAndBothDeveloperNotifications) {
  pointer.click("ted_name");
  test.type("Zoë");
  test.key(Pointer::kEnter);
  test.key(72);
  EXPECT_EQ(scene.get("ted_name")->text, "");
  clock.advance(0);
  EXPECT_EQ(scene.get("ted_name")->text, "Zoë");
  EXPECT_EQ(events, (std::vector<std::string>{"confirm Zoë", std::string(msg::kCheatKey) + " 72",
                                              std::string(msg::kCheatPanelKey) + " 72"}));
  // Outside a cheat build a developer key reaches nobody.
  events.clear();
  build.edit().cheat = false;
  test.key(72);
  clock.advance(0);
  EXPECT_TRUE(events.empty());
}

TEST_F(Synthetic, TheTestModeIsARecordAndMovesNoTime) {
  test.setMode(true, 7.5);
  EXPECT_TRUE(test.mode());
  EXPECT_EQ(test.speed(), 7.5);
  clock.advance(1);
  EXPECT_EQ(clock.now(), 1);
  test.setMode(false, 7.5);
  EXPECT_FALSE(test.mode());
}

TEST_F(Synthetic, ConfigurationIsTheBuildsOwn) {
  test.setConfig("autobot.speed", Value("3"));
  EXPECT_EQ(build.configText("autobot.speed"), "3");
  build.edit().config["autobot.save_scr"] = Value(1);
  EXPECT_EQ(test.config("autobot.save_scr").num(), 1);
  EXPECT_EQ(build.configText("autobot.save_scr"), "1");
  EXPECT_EQ(build.configText("autobot.auto_start_lvl"), "");
}

}  // namespace
}  // namespace qv::pf::headless::test
