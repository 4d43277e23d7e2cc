// The hand-over at a level switch: whatever the level that switched left switched off for its
// own ends (interface, input, pause overlay, freeze, sound, recorded rooms), the next level
// starts with it on or empty.
#include "platform/headless/layout.h"
#include "platform/messages.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

class HandOver : public RoomsTest {
 protected:
  void SetUp() override {
    // A menu level with the rooms the back button steps between.
    h.module("assets/levels/menu/mod_menu", "menu", [this](rt::Table& t) {
      t.set("Start", rt::fn("menu.Start", [this](const rt::Args& a) {
              h.rt.call("common", "MenuLoad",
                        {rt::arg(a, 0), rt::newList({"rm_menu", "rm_extra", "rm_achievements"})});
              return rt::Value();
            }));
    });
    for (const std::string room : {"rm_menu", "rm_extra", "rm_achievements"}) {
      const std::string stem = room.substr(3);
      h.module("assets/levels/menu/" + room + "/mod_" + stem, room, [this, room](rt::Table& t) {
        t.set("Init", rt::fn(room + ".Init", [this, room](const rt::Args&) {
                pf::headless::loadLayoutText(
                    scene(),
                    R"({"root": ")" + room + R"(", "kind": "group", "parent": "rooms_hub"})", room,
                    h.pf.log);
                return rt::Value();
              }));
      });
    }
    RoomsTest::SetUp();
  }

  void switchToMenu() {
    run("common.LevelSwitch('menu','game')");
    tick(0.5);
  }
};

TEST_F(HandOver, TheNextLevelStartsWithEverythingSwitchedOnAgain) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"interface hidden", [&] { run("interface.InterfaceSetVisible(false, false)"); }},
      {"interface fading out", [&] { run("interface.InterfaceSetVisible(false, true)"); }},
      {"input off", [&] { run("interface.InterfaceSetInput(0)"); }},
      {"pause overlay shown with input off",
       [&] {
         run("interface.WidgetAdd(InterfaceWidget_Pause)");
         h.hp.clock().dispatch([&] { h.pf.bus.send(pf::msg::kPauseOverlayShow, rt::newTable()); });
         run("interface.InterfaceSetInput(0)");
         ASSERT_EQ(scene().parent("int_pause"), pf::roots::kInterface);
       }},
      {"level frozen", [&] { h.pf.level.freeze(); }},
      {"sound paused", [&] { h.pf.sound.pauseAll(); }},
      {"a room recorded", [&] { run("common.SetPreviousRoom('rm_garden')"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run("common.LevelSwitch('level9')");
    tick(0.5);
    ASSERT_EQ(onScreen(), "rm_hall");
    c.leave();
    switchToMenu();
    ASSERT_EQ(onScreen(), "rm_menu");
    EXPECT_TRUE(props(pf::roots::kInterface).visible);
    EXPECT_EQ(props(pf::roots::kInterface).opacity, 1);
    EXPECT_TRUE(props(pf::roots::kInterfaceHub).input);
    EXPECT_FALSE(scene().exists("int_pause"));
    EXPECT_FALSE(h.pf.level.frozen());
    EXPECT_FALSE(h.pf.sound.paused());
    EXPECT_EQ(call("common", "GetCurrentRoom"), rt::Value());
    EXPECT_EQ(call("common", "GetPrevRoom"), rt::Value());
    // What the new level starts runs: its interface fades, its sounds are heard.
    tick(1);
    EXPECT_TRUE(props(pf::roots::kInterface).visible);
  }
}

// The pause overlay that hung outside the hub released its subscriptions at the switch: a
// pause request in the next level finds no overlay answering it.
TEST_F(HandOver, APauseOverlayOutsideTheHubIsDestroyedAtTheSwitch) {
  run("interface.WidgetAdd(InterfaceWidget_Pause)");
  run("interface.InterfaceSetInput(0)");
  switchToMenu();
  h.hp.clock().dispatch([&] { h.pf.bus.send(pf::msg::kPauseOverlayShow, rt::newTable()); });
  tick(1);
  EXPECT_FALSE(scene().exists("int_pause"));
  EXPECT_FALSE(h.logged("script error"));
}

// Back in the menu after a chapter, the trophy room's back button leads to the extras room, not
// to the chapter room the chapter recorded.
TEST_F(HandOver, BackInATrophyRoomAfterAChapterGoesToTheExtras) {
  ASSERT_EQ(call("common", "GetCurrentRoom"), rt::Value("rm_hall"));
  switchToMenu();
  run("common.GotoRoom('rm_achievements')");
  tick(1);
  ASSERT_EQ(onScreen(), "rm_achievements");
  run("common_impl.AndroidBackPressed()");
  tick(1);
  EXPECT_EQ(onScreen(), "rm_extra");
}

TEST_F(HandOver, ALevelSwitchWithoutALevelIsRefused) {
  const int before = h.pf.level.switchCount();
  run("common.LevelSwitch()");
  tick(0.5);
  EXPECT_EQ(h.pf.level.switchCount(), before);
  EXPECT_TRUE(h.logged("common.LevelSwitch: no level given; nothing switches"));
  EXPECT_EQ(onScreen(), "rm_hall");
}

}  // namespace
}  // namespace qv::test
