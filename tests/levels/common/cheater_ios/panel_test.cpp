// The panel's start, its dispatcher, the chapter keys, the toggle with its readouts and frame
// rate, and the highlight and bonus-puzzle buttons.
#include <functional>

#include "levels/common/cheater_ios/panel_fixture.h"
#include "platform/headless/services.h"
#include "platform/messages.h"
#include "shared/module_list.h"
#include "shared/saved_state.h"

namespace qv {
// Lets a test register the panel a second time, with a platform of its own choosing.
ModuleRegister registerCheaterIos;
}  // namespace qv

namespace qv::test {

namespace {

// Replaces an operation by one that journals "<module>.<op> <args>".
void spy(Harness& h, const std::string& module, const std::string& op,
         std::vector<std::string>& journal) {
  // A module that is not loaded gets an empty table published under its name, so operations can be
  // spied on without their real module.
  auto table = h.rt.module(module);
  if (!table) {
    table = rt::newTable();
    h.rt.publish(module, table);
  }
  // The real operation is not called and not put back. The journal is held by reference and must
  // outlive every later call. Arguments are joined by spaces, as in "common.LevelSwitch level1 1".
  table->set(op, rt::fn(module + "." + op, [&journal, module, op](const rt::Args& a) {
               std::string line = module + "." + op;
               for (const auto& v : a) line += " " + v.toString();
               journal.push_back(line);
               return rt::Value();
             }));
}

std::vector<std::string> dragRequests(Harness& h) {
  std::vector<std::string> out;
  // The history is never cleared here, so the result grows over a test: after drag1 and then drag0
  // it is "true", "false".
  for (const auto& c : h.hp.mobile().history())
    if (c.op == "drag_mode") out.push_back(rt::arg(c.args, 0).toString());
  return out;
}

}  // namespace

TEST_F(PanelTest, StartShowsTheWindowOnTheInterfaceHubWithTheButtonPanelAndTheListHidden) {
  EXPECT_EQ(scene().parent("wnd_dialog_cheater"), pf::roots::kInterfaceHub);
  const auto& window = props("wnd_dialog_cheater");
  EXPECT_TRUE(window.input);
  EXPECT_EQ(window.opacity, 1);
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  // The button panel is hidden by zero opacity with input off, while the list is hidden by its
  // visible and active flags. Tests of either must look at the matching properties.
  EXPECT_EQ(props("wnd_dialog_cheater_button").opacity, 0);
  EXPECT_FALSE(props("wnd_dialog_cheater_button").input);
  EXPECT_FALSE(props("obj_dialog_cheater_list_full").visible);
  EXPECT_FALSE(props("obj_dialog_cheater_list_full").active);
  EXPECT_FALSE(h.hp.timers().running("tmr_dialog_cheater_fps"));
  EXPECT_EQ(state("value"), rt::Value(0));
  EXPECT_EQ(state("log_text"), rt::Value(""));
  EXPECT_EQ(state("show_fps"), rt::Value(false));
  EXPECT_EQ(state("hightlight"), rt::Value(false));
}

// Every binding of the stand-in reaches an operation of the panel, and the stand-in loads whole.
TEST_F(PanelTest, EveryBindingOfTheLayoutNamesAnOperationOfThePanel) {
  EXPECT_FALSE(h.logged("layout assets/levels/common/cheater_ios"));
  auto module = h.rt.module("cheater_ios");
  ASSERT_TRUE(module);
  std::size_t bindings = 0;
  for (const auto& object : scene().subtree("wnd_dialog_cheater")) {
    // Tries the eight event slots of each object in the window; slots without a code string are
    // passed over.
    for (int ev = 0; ev < 8; ++ev) {
      const rt::Value code = scene().handler(object, static_cast<pf::PointerEvent>(ev));
      if (!code.isString()) continue;
      ++bindings;
      const std::string& c = code.str();
      // The prefix is 12 characters long, so the operation's name runs from there to the bracket:
      // "cheater_ios.CheIOS_LogShow()" gives "CheIOS_LogShow". ASSERT stops before a shorter
      // string could be cut at position 12.
      ASSERT_EQ(c.rfind("cheater_ios.", 0), 0u) << object << ": " << c;
      const std::string op = c.substr(12, c.find('(') - 12);
      EXPECT_TRUE(module->get(op).isFunction()) << object << ": " << c;
    }
  }
  // The dispatcher's fourteen values, 37 keys with their releases, backspace with
  // its release, the frame-rate switch, back, log, the two thumbs' drags and drops.
  EXPECT_EQ(bindings, 14u + 2 * 37 + 2 + 3 + 4);
}

// Each value in turn on one panel: the 0.1 s input block, the flash of its button (half opacity
// at 0.2 s, whole again at 0.4 s) and what it does. Values without a button flash nothing.
TEST_F(PanelTest, EveryDispatcherValueBlocksInputFlashesItsButtonAndActs) {
  std::vector<std::string> calls;
  // The spies stand in for the real operations, so the chapter keys do not leave level9 and the
  // later cases still find its rooms and events.
  spy(h, "interface", "ButtonHintReload", calls);
  spy(h, "int_button_hint_impl", "ChangeToStatic", calls);
  spy(h, "common", "LevelSwitch", calls);
  struct Case {
    const char* dir;
    const char* flashes;  // "" for none
    std::function<void()> check;
  };
  // Compares the recorded calls and empties them in one go. A stray call made by a case without
  // this check therefore turns up in the next case that has it.
  auto calledOnly = [&](std::vector<std::string> expected) {
    EXPECT_EQ(std::exchange(calls, {}), expected);
  };
  // The code and the expected switches are captured by copy because they are parameters of this
  // lambda and are gone when the returned check runs. The rest is captured by reference and lives
  // as long as the test.
  auto key = [&](int code, std::vector<std::string> switches) {
    return [&, code, switches] {
      ASSERT_FALSE(keys().empty());
      EXPECT_EQ(keys().back(), code);
      calledOnly(switches);
    };
  };
  // The order matters, since all cases share one panel and one record. "next" completes get_key,
  // so "progress" later lists six of the seven events, and "drag0" expects the request of "drag1"
  // before its own. "levelscr" and "levelalt" send their keys without a level switch.
  const std::vector<Case> cases = {
      {"hint", "wnd_dialog_cheater_hint",
       [&] {
         calledOnly({"interface.ButtonHintReload 0", "int_button_hint_impl.ChangeToStatic"});
       }},
      {"visible", "spr_dialog_cheater_visible",
       [&] { EXPECT_EQ(props("wnd_dialog_cheater_button").opacity, 1); }},
      {"next", "wnd_dialog_cheater_next", [&] { EXPECT_TRUE(done("get_key")); }},
      {"level1", "wnd_dialog_cheater_f1", key(112, {"common.LevelSwitch level1 1"})},
      {"level2", "wnd_dialog_cheater_f2", key(113, {"common.LevelSwitch level2 2"})},
      {"level3", "wnd_dialog_cheater_f3", key(114, {"common.LevelSwitch level3 3"})},
      {"level4", "wnd_dialog_cheater_f4", key(115, {"common.LevelSwitch level4 4"})},
      {"levelscr", "wnd_dialog_cheater_f5", key(116, {})},
      {"levelalt", "wnd_dialog_cheater_f6", key(117, {})},
      {"rooms", "wnd_dialog_cheater_rooms",
       [&] {
         EXPECT_TRUE(props("obj_dialog_cheater_list_full").visible);
         EXPECT_FALSE(props("obj_dialog_cheater_keyboard").visible);
         EXPECT_EQ(rows().size(), 4u);
       }},
      {"progress", "wnd_dialog_cheater_progress",
       [&] {
         EXPECT_TRUE(props("obj_dialog_cheater_keyboard").visible);
         EXPECT_EQ(rows().size(), 6u);  // get_key is done by now
       }},
      {"finish", "wnd_dialog_cheater_finish",
       [&] {
         for (const char* type : {"std", "ext"})
           EXPECT_EQ(trackCommon(track(type))->get("gamewin"), rt::Value(true)) << type;
       }},
      {"drag1", "", [&] { EXPECT_EQ(dragRequests(h), std::vector<std::string>{"true"}); }},
      {"drag0", "",
       [&] {
         EXPECT_EQ(dragRequests(h), (std::vector<std::string>{"true", "false"}));
       }},
      {"jump", "", [&] { EXPECT_TRUE(h.logged("CheIOS_Cheater: no button 'jump'")); }},
  };
  const std::vector<std::string> allButtons = {
      "wnd_dialog_cheater_hint",     "wnd_dialog_cheater_next",    "wnd_dialog_cheater_rooms",
      "wnd_dialog_cheater_progress", "spr_dialog_cheater_visible", "wnd_dialog_cheater_finish",
      "wnd_dialog_cheater_f1",       "wnd_dialog_cheater_f6"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    // Calls the dispatcher directly and not through the pointer, so no case depends on where its
    // button lies or whether it takes input.
    panel("CheIOS_Cheater", {c.dir});
    // This object takes input at once, before any time has passed; that is the input block, and it
    // must be off again by the end of the flash.
    EXPECT_TRUE(props("obj_port_tap_down").input);
    tick(0.2);
    // Checked at the flash's lowest point, where a listed button other than the case's own must
    // still be whole. An empty `flashes` equals no name, so then all of them must be at 1.
    for (const auto& b : allButtons) EXPECT_EQ(props(b).opacity, b == c.flashes ? 0.5 : 1) << b;
    tick(0.2);
    if (*c.flashes) {
      EXPECT_EQ(props(c.flashes).opacity, 1);
    }
    EXPECT_FALSE(props("obj_port_tap_down").input);
    // Runs 0.4 s after the call, so an action that comes with a delay has had time to happen.
    c.check();
  }
}

TEST_F(PanelTest, InTheMenuLevelTheListButtonsOnlyFlash) {
  // The chapter stays loaded and only this flag changes, so the flag alone must keep the lists
  // shut.
  h.rt.global("cmn").table()->set("is_inmenunow", true);
  for (const char* dir : {"rooms", "progress"}) {
    panel("CheIOS_Cheater", {dir});
    tick(0.5);
    EXPECT_FALSE(props("obj_dialog_cheater_list_full").visible) << dir;
    // The list's container is not even created, which is a stronger check than its being hidden.
    EXPECT_FALSE(scene().exists("obj_dialog_cheater_list")) << dir;
  }
}

// ---- chapter keys ----

class ChapterKeys : public PanelTest {
 protected:
  // Does not call the base SetUp: the game is launched and the panel loaded, but there is no
  // profile and no chapter, so the tests start in the menu. The listener is in place before the
  // panel can send a key, and the spy keeps the chapter keys from really switching levels.
  void SetUp() override {
    h.game.launch();
    listenForKeys();
    loadPanel();
    spy(h, "common", "LevelSwitch", switches);
  }
  std::vector<std::string> switches;
};

TEST_F(ChapterKeys, WithACurrentProfileTheKeyGoesOutAndNoProfileChanges) {
  h.pf.profiles.add("anna");
  h.run("common.ProfileSetIos('anna', true)");
  // Counted after the profile has been added and made current, so any further save would come from
  // the key.
  const auto saves = h.pf.profiles.saveCount();
  panel("CheIOS_Cheater", {"level2"});
  EXPECT_EQ(keys(), std::vector<int>{113});
  EXPECT_EQ(h.pf.profiles.list(), std::vector<std::string>{"anna"});
  EXPECT_EQ(h.pf.profiles.current(), "anna");
  EXPECT_EQ(h.pf.profiles.saveCount(), saves);
}

TEST_F(ChapterKeys, WithoutAProfileCheaterIsMadeCurrentBeforeTheKeyGoesOut) {
  ASSERT_EQ(h.pf.profiles.status(), pf::StoreStatus::NoProfiles);
  std::string currentWhenSent;
  // Notes the current profile at the moment the key passes over the bus. Checking after the call
  // could not tell whether the profile was made before or after the key was sent.
  h.pf.bus.subscribe(pf::msg::kCheatKey, rt::fn("seen", [&](const rt::Args&) {
                       currentWhenSent = h.pf.profiles.current();
                       return rt::Value();
                     }));
  panel("CheIOS_Cheater", {"level1"});
  EXPECT_EQ(currentWhenSent, "Cheater");
  EXPECT_EQ(keys(), std::vector<int>{112});
  EXPECT_EQ(switches, std::vector<std::string>{"common.LevelSwitch level1 1"});
  // The profile dialog's own index has to follow as well: the new profile is the first in its
  // list, so it is 1.
  EXPECT_EQ(rt::getPath(h.rt.global("common"), {"dialog", "profile", "current"}), rt::Value(1));
  EXPECT_TRUE(h.pf.profiles.record());
}

// A profile store without profiles that takes no new name; everything else is the real one's.
class RefusingStore : public pf::ProfileStore {
 public:
  // Keeps only a reference, so the real store must outlive this one.
  explicit RefusingStore(pf::ProfileStore& real) : real_(real) {}
  pf::StoreStatus status() const override { return pf::StoreStatus::NoProfiles; }
  std::string current() const override { return ""; }
  std::vector<std::string> list() const override { return {}; }
  bool select(const std::string&) override { return false; }
  pf::LoadStatus loadCurrent() override { return real_.loadCurrent(); }
  pf::LoadStatus reloadCurrent() override { return real_.reloadCurrent(); }
  rt::TablePtr record() const override { return real_.record(); }
  void setRecord(rt::TablePtr record) override { real_.setRecord(std::move(record)); }
  bool saveAll() override { return real_.saveAll(); }
  // Returns 0 for a refusal and keeps the name, so a test can see what was asked for.
  int add(const std::string& name) override {
    refused.push_back(name);
    return 0;
  }
  bool remove(const std::string&) override { return false; }
  rt::TablePtr settings() override { return real_.settings(); }
  bool saveSettings() override { return real_.saveSettings(); }
  std::string keepDamagedAside() override { return ""; }
  void setRecordCheck(RecordCheck check) override { real_.setRecordCheck(std::move(check)); }
  int saveCount() const override { return real_.saveCount(); }
  std::vector<std::string> refused;

 private:
  pf::ProfileStore& real_;
};

TEST_F(ChapterKeys, AStoreThatRefusesCheaterIsLoggedAndNoKeyGoesOut) {
  RefusingStore store(h.pf.profiles);
  // The services are given by position, so the list must follow the member order of pf::Platform.
  // All of them are the harness's own except the profile store, which is why the log and bus
  // checks below still work through the harness.
  pf::Platform refusing{h.pf.scene,   h.pf.clock,       h.pf.anim,  h.pf.timers,  h.pf.bus,
                        h.pf.pointer, h.pf.transporter, h.pf.sound, h.pf.video,   h.pf.strings,
                        store,        h.pf.display,     h.pf.build, h.pf.cursors, h.pf.cache,
                        h.pf.mobile,  h.pf.app,         h.pf.test,  h.pf.log,     h.pf.level,
                        h.pf.guide};
  Context ctx{h.rt, refusing};
  // Another path but the same module name: once loaded, this instance answers the panel() calls in
  // place of the one from SetUp.
  registerCheaterIos(ctx, "assets/test/cheater_ios_refusing", "cheater_ios");
  h.hp.clock().dispatch([&] { h.pf.level.loadModule("assets/test/cheater_ios_refusing"); });
  panel("CheIOS_Cheater", {"level3"});
  EXPECT_EQ(store.refused, std::vector<std::string>{"Cheater"});
  // level3 stands for key 114. The refusal ends the operation early, so neither the key nor the
  // level switch goes out.
  EXPECT_TRUE(h.logged("refused the profile \"Cheater\"; key 114 not sent"));
  EXPECT_TRUE(keys().empty());
  EXPECT_TRUE(switches.empty());
}

// ---- the toggle, the readouts and the frame rate ----

TEST_F(PanelTest, TheToggleInAChapterRoomRefreshesTheReadoutsAndEnablesEveryButton) {
  // Done before the toggle, so the progress readout has to skip get_key and name clk_sign, the
  // next open event.
  markDone("get_key");
  click("spr_dialog_cheater_visible");
  EXPECT_EQ(props("wnd_dialog_cheater_button").opacity, 1);
  EXPECT_TRUE(props("wnd_dialog_cheater_button").input);
  EXPECT_EQ(text("txt_dialog_cheater_fps"), "Hide");
  EXPECT_EQ(text("txt_dialog_cheater_room"), "rm_hall");
  // No sub-room is open, so its readout is empty and not a leftover or a placeholder.
  EXPECT_EQ(text("txt_dialog_cheater_sub"), "");
  EXPECT_EQ(text("txt_dialog_cheater_info_prog"), "clk_sign");
  EXPECT_EQ(text("txt_dialog_cheater_info_level"), "level9");
  EXPECT_EQ(text("txt_dialog_cheater_button_highlight"), "h off");
  EXPECT_EQ(text("txt_dialog_cheater_fps_check"), "60");
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                        "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"}) {
    EXPECT_TRUE(props(b).input) << b;
    EXPECT_EQ(props(b).tint, (pf::Color{1, 1, 1})) << b;
  }
  // The readouts change only on the toggle; the frame rate ticks every 0.1 s.
  markDone("clk_sign");
  // 59.94 must read "59": the rate is cut to a whole number, not rounded.
  h.hp.display().info().fps = 59.94;
  tick(0.15);
  EXPECT_EQ(text("txt_dialog_cheater_info_prog"), "clk_sign");
  EXPECT_EQ(text("txt_dialog_cheater_fps_check"), "59");
  const auto clears = h.hp.cache().history().size();
  tick(0.3);
  // Three ticks fit into 0.3 s. Asking for at least two more cache entries leaves room for where
  // the timer stood when the wait began.
  EXPECT_GE(h.hp.cache().history().size(), clears + 2);
  // Hiding with the readout off stops it, closes the list and the log.
  panel("CheIOS_Cheater", {"progress"});
  tick(0.5);
  click("spr_dialog_cheater_visible");
  EXPECT_EQ(props("wnd_dialog_cheater_button").opacity, 0);
  EXPECT_FALSE(props("wnd_dialog_cheater_button").input);
  EXPECT_FALSE(props("obj_dialog_cheater_list_full").visible);
  EXPECT_EQ(text("txt_dialog_cheater_fps"), "Show");
  EXPECT_FALSE(h.hp.timers().running("tmr_dialog_cheater_fps"));
  // The rate changes after the timer has stopped, so a readout still at "59" shows that nothing
  // refreshes it any more.
  h.hp.display().info().fps = 30;
  tick(0.5);
  EXPECT_EQ(text("txt_dialog_cheater_fps_check"), "59");
}

TEST_F(ChapterKeys, TheToggleInAMenuRoomDimsTheChapterButtons) {
  const std::string room = h.run("room.GetCurrent()").toString();
  // The dimming depends on being in a menu room, so the test makes sure of that first.
  ASSERT_EQ(room, "rm_intro");
  panel("CheIOS_Cheater", {"visible"});
  EXPECT_EQ(text("txt_dialog_cheater_room"), room);
  for (const char* b : {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                        "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"}) {
    EXPECT_FALSE(props(b).input) << b;
    EXPECT_EQ(props(b).tint, (pf::Color{0.5, 0.5, 0.5})) << b;
  }
  // Finish is not tied to a chapter room and stays usable while the four buttons above are off.
  EXPECT_TRUE(props("wnd_dialog_cheater_finish").input);
}

TEST_F(PanelTest, WithShowFpsTheReadoutMovesOntoTheWindowWhileThePanelIsHidden) {
  // Switched on while the panel is still closed, so the setting has to last through the opening
  // and the hiding that follow.
  panel("CheIOS_fpsChange");
  EXPECT_EQ(state("show_fps"), rt::Value(true));
  panel("CheIOS_Cheater", {"visible"});
  tick(0.5);
  EXPECT_EQ(scene().parent("obj_cheater_fps_object"), "wnd_dialog_cheater_button");
  panel("CheIOS_Cheater", {"visible"});
  // The button panel has zero opacity while hidden, so the readout is moved to the window to stay
  // in sight. There it sits at y 30, against 275 inside the panel.
  EXPECT_EQ(scene().parent("obj_cheater_fps_object"), "wnd_dialog_cheater");
  EXPECT_EQ(props("spr_dialog_cheater_back_check_fps").y, 30);
  EXPECT_EQ(props("txt_dialog_cheater_fps_check").y, 30);
  EXPECT_EQ(text("txt_dialog_cheater_fps"), "Hide");
  h.hp.display().info().fps = 24;
  tick(0.15);
  // The new rate arrives while the panel is hidden, which shows that the timer goes on running.
  EXPECT_EQ(text("txt_dialog_cheater_fps_check"), "24");
  // Switched off while hidden: the readout stops and goes back into the panel.
  panel("CheIOS_fpsChange");
  EXPECT_EQ(state("show_fps"), rt::Value(false));
  EXPECT_FALSE(h.hp.timers().running("tmr_dialog_cheater_fps"));
  EXPECT_EQ(text("txt_dialog_cheater_fps"), "Show");
  EXPECT_EQ(scene().parent("obj_cheater_fps_object"), "wnd_dialog_cheater_button");
  EXPECT_EQ(props("txt_dialog_cheater_fps_check").y, 275);
  // After the switch-off the timer is stopped, so the text must keep the last value, "24", and not
  // turn to 50.
  h.hp.display().info().fps = 50;
  tick(0.5);
  EXPECT_EQ(text("txt_dialog_cheater_fps_check"), "24");
}

// ---- the buttons ----

TEST_F(PanelTest, TheHighlightSendsKeyNineAndItsLabelFollows) {
  panel("CheIOS_Cheater", {"visible"});
  tick(0.5);
  // The first letter is the two bytes D1 81, a Cyrillic letter that looks like a Latin "c". They
  // are written as escapes because a typed "c" would not match the logged line.
  const std::string line = "\xD1\x81heater_ios.hightlight";
  for (const char* label : {"h on", "h off"}) {
    click("wnd_dialog_cheater_button_highlight");
    EXPECT_EQ(text("txt_dialog_cheater_button_highlight"), label);
    // The same key goes out for on and for off, so it carries no direction; only the label and the
    // state tell which one it was. Two presses end where they began, at false.
    EXPECT_EQ(keys().back(), 9);
    EXPECT_EQ(h.log().back(), line);
  }
  EXPECT_EQ(keys(), (std::vector<int>{9, 9}));
  EXPECT_EQ(state("hightlight"), rt::Value(false));
}

TEST_F(PanelTest, TheBonusPuzzleButtonTwiceLeavesTheSameTwentySixPiecesOffered) {
  auto record = h.pf.profiles.record();
  // Takes the puzzle out of the record first, so the first press has to create the table and the
  // second meets one that is already there.
  record->set("bonus_puzzle", rt::Value());
  panel("CheIOS_Cheater", {"visible"});
  tick(0.5);
  for (int press = 0; press < 2; ++press) {
    click("wnd_dialog_cheater_button_example");
    EXPECT_EQ(h.log().back(), "\xD1\x81heater_ios.example_function");
    // Both tables are fetched again after each press, as a press may put new ones into the record.
    auto pieces = record->get("bonus_puzzle").table();
    auto eyes = record->get("bonus_ravens").table();
    ASSERT_TRUE(pieces && eyes);
    EXPECT_EQ(pieces->length(), 26u);
    for (int i = 1; i <= 26; ++i) {
      EXPECT_EQ(pieces->get(i), rt::Value(0)) << i;
      EXPECT_EQ(eyes->get(i), rt::Value(1)) << i;
    }
    // The lists count from 1. Entries 1 to 26 are set, and 27 must stay 0, which guards the upper
    // end of the range.
    EXPECT_EQ(eyes->get(27), rt::Value(0));
  }
}

TEST_F(PanelTest, FinishTwiceLeavesBothChaptersWonAndSavesNothing) {
  const auto saves = h.pf.profiles.saveCount();
  // The second press meets chapters that are already won and must leave them so.
  for (int press = 0; press < 2; ++press) {
    panel("CheIOS_Cheater", {"finish"});
    tick(0.5);
  }
  for (const char* type : {"std", "ext"})
    EXPECT_EQ(trackCommon(track(type))->get("gamewin"), rt::Value(true)) << type;
  // The win is set in the loaded record only; the panel itself does not write it to the store.
  EXPECT_EQ(h.pf.profiles.saveCount(), saves);
}

TEST_F(PanelTest, TheBackButtonIsThePhonesBackButton) {
  std::vector<std::string> calls;
  // With the real operation replaced, the press shows which function the button reaches without
  // leaving the chapter.
  spy(h, "common_impl", "AndroidBackPressed", calls);
  panel("CheIOS_Cheater", {"visible"});
  tick(0.5);
  click("wnd_dialog_cheater_back");
  EXPECT_EQ(calls, std::vector<std::string>{"common_impl.AndroidBackPressed"});
}

}  // namespace qv::test
