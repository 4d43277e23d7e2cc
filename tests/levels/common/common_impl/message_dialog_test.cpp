// The message dialog "common": its buttons per id, texts and label sizes, the actions behind the
// buttons (looked up at the press), the quit, the copies and the skip confirmation.
#include <algorithm>

#include "levels/common/common_impl/dialog_fixture.h"
#include "platform/headless/services.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// The order matters: the first test uses the position in this array to pick the matching entry of
// `labels`, so the two must be changed together.
const char* const kSides[] = {"left", "center", "right"};

// A button and its label differ in name by the `txt_` prefix alone; clicks go to the button, while
// texts and sizes are read from the label.
std::string button(const std::string& side) {
  return "dialog_common_button_" + side;
}
std::string label(const std::string& side) {
  return "txt_dialog_common_button_" + side;
}

// The platform has to be in the options before the game is built, so the tests that vary it make a
// new DialogGame for each case.
HarnessOptions on(const std::string& platform) {
  HarnessOptions o;
  o.build.platform = platform;
  return o;
}

// Records calls to `module.op` (a fresh table when the module is not there), answering nil.
void fake(DialogGame& g, Strings& calls, const std::string& module, const std::string& op) {
  // An existing module keeps its other operations and has just this one replaced; a new table is
  // published only if there is none. The calls are noted as the name followed by the arguments,
  // for example `common.GotoRoom rm_intro`.
  auto t = g.h.rt.module(module);
  if (!t) {
    t = rt::newTable();
    g.h.rt.publish(module, t);
  }
  recordCalls(calls, t, op, module + "." + op);
}

TEST(MessageDialog, ShowsTheButtonsOfEachIdAndSilencesTheOthers) {
  struct Case {
    const char* id;
    const char* labels[3];  // per side; nullptr: no button there
  };
  const Case cases[] = {
      {"quit", {"yes", nullptr, "no"}},
      {"emptyfield", {nullptr, "ok", nullptr}},
      {"dlg_open_bonusroom", {"secretroom_now", nullptr, "secretroom_later"}},
      {"skip_confirmation", {"yes", nullptr, "no"}},
      {"bonus_level_win", {nullptr, "ok", nullptr}},
  };
  // One game shows the messages in turn, so each has to undo what the one before it set up. After
  // `quit`, with its two outer buttons, `emptyfield` must turn both off and bring in the middle
  // one.
  DialogGame g;
  auto& scene = g.h.pf.scene;
  for (const auto& c : cases) {
    g.show("common", c.id);
    EXPECT_EQ(g.dialog("common")->get("current"), Value(c.id));
    EXPECT_EQ(scene.getProp("txt_dialog_common", "text"),
              Value(std::string("str_dialog_common_") + c.id));
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string side = kSides[i];
      const auto& p = g.h.props(button(side));
      const bool there = c.labels[i] != nullptr;
      EXPECT_EQ(p.visible, there) << c.id << " " << side;
      EXPECT_EQ(p.input, there) << c.id << " " << side;
      // Hiding is not enough: the handler must be gone as well, or the action of the previous
      // message would stay attached to the side.
      EXPECT_EQ(pf::isHandler(scene.handler(button(side), pf::PointerEvent::Up)), there)
          << c.id << " " << side;
      if (there) {
        EXPECT_EQ(scene.getProp(label(side), "text"),
                  Value(std::string("str_common_") + c.labels[i]));
        EXPECT_EQ(g.h.props(label(side)).font_size, 21) << c.id;
      }
    }
  }
  EXPECT_EQ(g.windows(), Strings{"wnd_dialog_common"});  // refilled in place each time
}

TEST(MessageDialog, PersonalDataLabelsAreSmallerInFrench) {
  struct Case {
    const char* platform;
    const char* language;  // the device's, on phones
    const char* id;
    double size;
  };
  // Both the message and the language count. The second row keeps 21 on a French desktop because
  // the message is another one, and the last keeps 21 because the device is German.
  const Case cases[] = {
      {"pc", "", "personaldata", 16},  // the desktop plays in French
      {"pc", "", "setscr", 21},
      {"ios", "fr", "personaldata", 16},
      {"ios", "de", "personaldata", 21},
  };
  for (const auto& c : cases) {
    DialogGame g(on(c.platform));
    // Answered before the dialog is shown, so that the language is known when the label sizes are
    // chosen.
    g.h.pf.mobile.setAnswer("device_language", c.language);
    g.show("common", c.id);
    EXPECT_EQ(g.h.props(label("left")).font_size, c.size) << c.platform << " " << c.language;
    EXPECT_EQ(g.h.props(label("right")).font_size, c.size) << c.platform << " " << c.language;
  }
}

TEST(MessageDialog, TheDataSummaryIsShownAsItComes) {
  struct Case {
    const char* platform;
    Value summary;
    const char* shown;
  };
  // Outside text that looks like a string id or a pattern stays as it is.
  const Case cases[] = {
      {"pc", Value("str_common_ok"), "Personal Data Info"},
      {"android", Value("str_common_ok"), "str_common_ok"},
      {"ios", Value("Name: %0 (%1)"), "Name: %0 (%1)"},
      {"ios", Value(), ""},
  };
  for (const auto& c : cases) {
    DialogGame g(on(c.platform));
    // The desktop row gets an answer as well, and must show its fixed text all the same.
    g.h.pf.mobile.setAnswer("personal_data", c.summary);
    g.show("common", "personaldata");
    g.click(button("left"));  // "loaddata": the message opens again with the summary
    // Gives the close and the opening of the next message time to run before the state is read.
    g.tick(0.31);
    EXPECT_EQ(g.dialog("common")->get("current"), Value("loaddata"));
    // Reads the text as displayed, not the property. An id would otherwise be looked up and `%0`
    // filled in; a nil summary must end up as an empty text.
    EXPECT_EQ(g.h.hp.scene().shownText("txt_dialog_common"), c.shown) << c.platform;
    EXPECT_TRUE(g.h.props(button("center")).visible);
    EXPECT_EQ(g.windows(), Strings{"wnd_dialog_common"});
  }
}

TEST(MessageDialog, TheActionIsLookedUpAtThePress) {
  DialogGame g;
  Strings calls;
  g.show("common", "emptyfield");
  fake(g, calls, "replacement", "Close");
  // Replaced after the message is already on screen. A button that had stored its action when it
  // was shown would still run the old Close, and the window would be gone.
  g.dialog("common")->set("Close", g.h.rt.global("replacement").get("Close"));
  g.click(button("center"));
  EXPECT_EQ(calls, Strings{"replacement.Close"});
  EXPECT_EQ(g.windows(), Strings{"wnd_dialog_common"});  // the replacement did not close it
}

TEST(MessageDialog, AnUnknownIdIsLoggedAndCloses) {
  DialogGame g;
  // The id has no buttons to show, so a window left open would offer no way out; it logs the id
  // and closes instead.
  g.show("common", "nosuchmessage");
  EXPECT_TRUE(g.h.logged("there is no message 'nosuchmessage'; it closes"));
  EXPECT_TRUE(g.windows().empty());
  EXPECT_FALSE(g.dialogOpen());
}

TEST(MessageDialog, TheBackKeyOnlyCloses) {
  DialogGame g;
  // With a picture chosen, the yes of `setscr` would send a request. The empty history below
  // therefore proves that the back key did not run it.
  g.h.rt.global("game").table()->set("screen_scr", 1);
  for (const char* id : {"quit", "setscr", "reset2"}) {
    g.show("common", id);
    // The back key arrives through this call. The three ids cover three different effects that
    // must not happen: a quit, a copy request and a reset.
    g.run("int_window.GetIntShown()");
    g.tick(0.31);
    EXPECT_TRUE(g.windows().empty()) << id;
  }
  EXPECT_FALSE(g.h.pf.app.quitRequested());
  EXPECT_TRUE(g.h.pf.app.history().empty());
  EXPECT_FALSE(g.h.logged("Reset_close"));
}

TEST(MessageDialog, QuitAsksThePlatformsOwnWayOut) {
  struct Case {
    const char* platform;
    bool appQuits;
    bool deviceExits;
  };
  // On Android the device is asked to exit and the application's own quit stays unused; the other
  // two do the reverse.
  const Case cases[] = {{"pc", true, false}, {"ios", true, false}, {"android", false, true}};
  for (const auto& c : cases) {
    DialogGame g(on(c.platform));
    g.show("common", "quit");
    g.click(button("left"));
    g.tick(0.31);
    EXPECT_EQ(g.h.pf.app.quitRequested(), c.appQuits) << c.platform;
    bool exits = false;
    // The device history holds other requests too, so it is searched for the one that matters.
    for (const auto& call : g.h.pf.mobile.history()) exits = exits || call.op == "exit";
    EXPECT_EQ(exits, c.deviceExits) << c.platform;
    EXPECT_EQ(g.windows(), Strings{"wnd_dialog_common"}) << "stays until the end";
  }
}

TEST(MessageDialog, DeletingTheDataReturnsToTheIntro) {
  for (const char* platform : {"pc", "android"}) {
    DialogGame g(on(platform));
    Strings calls;
    fake(g, calls, "rm_menu", "GDPRDeleteData");
    fake(g, calls, "common", "GotoRoom");
    g.show("common", "personaldata");
    g.click(button("right"));
    g.tick(0.31);
    // The order is part of the check: the data is deleted before the room changes to the intro.
    EXPECT_EQ(calls, (Strings{"rm_menu.GDPRDeleteData", "common.GotoRoom rm_intro"})) << platform;
    EXPECT_TRUE(g.windows().empty());
    Strings device;
    // Picks out the personal data requests and their first argument, since the device receives
    // unrelated calls as well. On the desktop none is expected; on Android the deletion comes
    // first and `gdpr_accept` with 0 follows.
    for (const auto& call : g.h.pf.mobile.history())
      if (call.op.starts_with("personal_data_") || call.op == "gdpr_accept")
        device.push_back(call.op + (call.args.empty() ? "" : " " + call.args[0].toString()));
    const Strings expected = std::string(platform) == "pc"
                                 ? Strings{}
                                 : Strings{"personal_data_delete", "gdpr_accept 0"};
    EXPECT_EQ(device, expected);
  }
}

TEST(MessageDialog, EachCopyAsksForItsOwnFileAndNoCopiesNothing) {
  struct Case {
    const char* id;
    const char* field;  // the choice in `game`, nullptr when the file is fixed
    const char* request;
  };
  // The choice is 3 for each id that has a field, and it becomes the number at the end of the
  // path, as in `wall_3`. `savecart2` has a fixed file and so no field to set.
  const Case cases[] = {
      {"setscr", "screen_scr",
       "screensaver assets/levels/menu/rm_extra/screensaver/screensaver_3/quorvane_ce.scr"},
      {"setwlp", "wallp_scr", "copy assets/levels/menu/rm_extra/wallpaper/wall_3"},
      {"savecart", "cart_scr", "copy assets/levels/menu/rm_extra/concept_art/concept_3"},
      {"savecart2", nullptr, "copy assets/levels/menu/rm_collectable2/picture"},
      {"savemusic", "num_track", "copy_sound assets/levels/menu/rm_extra/music/soundtrack_3"},
  };
  for (const auto& c : cases) {
    DialogGame g;
    auto game = g.h.rt.global("game").table();
    if (c.field) game->set(c.field, 3);
    g.show("common", c.id);
    // The no comes first, while the history is still empty, so a request sent by the wrong button
    // would show at once.
    g.click(button("right"));
    g.tick(0.31);
    EXPECT_TRUE(g.h.pf.app.history().empty()) << c.id << ": no";
    g.show("common", c.id);
    g.click(button("left"));
    g.tick(0.31);
    EXPECT_EQ(g.h.pf.app.history(), Strings{c.request}) << c.id;
    EXPECT_TRUE(g.windows().empty()) << c.id;
    if (!c.field) continue;
    // Nothing chosen: nothing asked for.
    game->set(c.field, Value());
    g.show("common", c.id);
    g.click(button("left"));
    EXPECT_EQ(g.h.pf.app.history().size(), 1u) << c.id;
    EXPECT_TRUE(g.h.logged(std::string(c.field) + " is nil")) << c.id;
  }
}

TEST(MessageDialog, SkipConfirmationSkipsWhatIsOpenAndRechargesInFull) {
  struct Case {
    const char* name;
    const char* room;
    const char* zone;     // "" when none is open
    const char* complex;  // the close-up on screen, "" when none
    const char* skipped;  // the Skip that runs; "" when the target has none
  };
  // Each row leads to a different target: an open zone gives the room's own zone table, a close-up
  // gives the inventory module of the chapter, and with neither open the room itself is the
  // target.
  const Case cases[] = {
      {"a zone", "rm_hall", "zz_safe", "", "rm_hall.zz_safe"},
      {"a close-up in chapter 2", "rm_hall", "", "inv_complex_box", "inventory2.complex_box"},
      {"a minigame", "mg_lock", "", "", "mg_lock"},
      {"a target without Skip", "rm_hall", "", "", ""},
  };
  for (const auto& c : cases) {
    DialogGame g;
    Strings calls;
    // Builds a table whose Skip notes its own name. The name is captured by value because the
    // function is called long after this helper has returned.
    const auto skippable = [&](const std::string& name) {
      return rt::newTable({{"Skip", rt::fn(name, [&calls, name](const rt::Args&) {
                              calls.push_back("Skip " + name);
                              return Value();
                            })}});
    };
    auto hall = rt::newTable({{"zz_safe", skippable("rm_hall.zz_safe")}});
    g.h.rt.publish("rm_hall", hall);
    g.h.rt.publish("mg_lock", skippable("mg_lock"));
    // Both inventories hold the same box under different names, so choosing the wrong chapter
    // would show up in the recorded calls.
    g.h.rt.publish("inventory2",
                   rt::newTable({{"complex_box", skippable("inventory2.complex_box")}}));
    g.h.rt.publish("inventory1",
                   rt::newTable({{"complex_box", skippable("inventory1.complex_box")}}));
    const std::string room = c.room, zone = c.zone, complex = c.complex;
    g.h.rt.module("room")->set(
        "GetCurrent", rt::fn("GetCurrent", [room](const rt::Args&) { return Value(room); }));
    g.h.rt.module("common")->set("IsInSubRoom", rt::fn("IsInSubRoom", [zone](const rt::Args&) {
                                   return Value(!zone.empty());
                                 }));
    g.h.rt.module("common")->set("GetCurrentSubRoom",
                                 rt::fn("GetCurrentSubRoom", [zone](const rt::Args&) {
                                   return zone.empty() ? Value() : Value(zone);
                                 }));
    g.h.rt.module("interface")
        ->set("GetCurrentComplexInv", rt::fn("GetCurrentComplexInv", [complex](const rt::Args&) {
                return Value(complex);
              }));
    fake(g, calls, "interface", "ButtonSkipReload");
    // The chapter is read from the track in use: `ext` is made current and its chapter is
    // `level2`, so `inv_complex_box` leads to `inventory2.complex_box`.
    g.h.rt.global("prg").table()->set("current", "ext");
    auto record = g.h.pf.profiles.record();
    rt::ensureTable(rt::ensureTable(rt::ensureTable(record, "progress"), "ext"), "common")
        ->set("chapter", "level2");
    g.show("common", "skip_confirmation");
    g.click(button("left"));
    Strings expected;
    if (*c.skipped) expected.push_back(std::string("Skip ") + c.skipped);
    // The recharge comes after the skip, and it is expected even when the target has no Skip and
    // this was merely logged.
    expected.push_back("interface.ButtonSkipReload 1");
    EXPECT_EQ(calls, expected) << c.name;
    if (!*c.skipped) {
      EXPECT_TRUE(g.h.logged("skip_mg: 'rm_hall' has no Skip"));
    }
  }
}

// The profile and play-choice questions act (their dialogs' tests show how); these only close.
TEST(MessageDialog, ActionsOfTheMissingSecretRoomOnlyClose) {
  for (const char* id : {"secretroom_leave_challenge2", "dlg_open_bonusroom"}) {
    DialogGame g;
    // Frozen up front, so that the check after both presses can tell which message resumes the
    // level.
    g.h.pf.level.freeze();
    for (const char* side : {"left", "right"}) {
      g.show("common", id);
      g.click(button(side));
      g.tick(0.31);
      EXPECT_TRUE(g.windows().empty()) << id << " " << side;
    }
    EXPECT_EQ(g.h.pf.level.frozen(), std::string(id) != "secretroom_leave_challenge2")
        << id << ": only its no resumes the level";
    // Neither the yes nor the no may start a level switch.
    EXPECT_EQ(g.h.pf.level.switchCount(), 0) << id;
  }
}

TEST(MessageDialog, LeavingAReplay) {
  DialogGame g;
  Strings calls;
  fake(g, calls, "rm_extra", "GoToSecretroom_end");
  g.h.pf.level.freeze();
  g.show("common", "secretroom_leave_challenge");
  // The no must thaw the level without ending the replay. The yes, pressed on a second showing,
  // hands over to `rm_extra`.
  g.click(button("right"));  // no: the replay goes on
  g.tick(0.31);
  EXPECT_FALSE(g.h.pf.level.frozen());
  EXPECT_TRUE(calls.empty());
  g.show("common", "secretroom_leave_challenge");
  g.click(button("left"));
  EXPECT_EQ(calls, Strings{"rm_extra.GoToSecretroom_end"});
}

TEST(MessageDialog, ThankYouReturnsToTheMainMenu) {
  DialogGame g;
  Strings calls;
  // Replaced so that the press is recorded instead of really changing the level; both arguments
  // are part of the comparison.
  fake(g, calls, "common", "LevelSwitch");
  g.show("common", "thxplaying");
  g.click(button("center"));
  EXPECT_EQ(calls, Strings{"common.LevelSwitch menu game"});
  EXPECT_FALSE(g.dialogOpen());
}

TEST(MessageDialog, TheStartMessagesSetTheProfileAgainOrAskForOne) {
  struct Case {
    const char* id;
    bool profile;  // the store holds one
  };
  // Each message is tried with and without a stored profile, because the outcome depends on the
  // pair: `corrupt` without a profile is the one case that skips the profile set.
  const Case cases[] = {
      {"noaudio", true}, {"noaudio", false}, {"corrupt", true}, {"corrupt", false}};
  for (const auto& c : cases) {
    HarnessOptions o;
    o.build.cheat = o.build.editor = true;  // the framework's trace is on
    DialogGame g(o);
    if (c.profile) {
      g.h.pf.profiles.add("anna");
      g.h.pf.profiles.select("anna");
    }
    // Planted as false, so that the last check can tell the messages apart: `noaudio` turns it on,
    // `corrupt` leaves it off.
    g.h.rt.module("common")->set("is_enabled_show_window", false);
    g.show("common", c.id);
    // The profile set writes traced steps to the log. Counting them before the press lets a later
    // increase prove that it ran again.
    const std::size_t traced = g.h.countLogged("[ - ] ");  // the profile set's steps
    g.click(button("center"));
    g.tick(0.31);
    const std::string where = std::string(c.id) + (c.profile ? " with a profile" : " without");
    const bool corruptWithout = std::string(c.id) == "corrupt" && !c.profile;
    EXPECT_EQ(g.h.countLogged("[ - ] ") > traced, !corruptWithout) << where;
    EXPECT_EQ(g.h.logged("Corrupt: no profile is left; a new one is asked for"), corruptWithout)
        << where;
    // Without profiles a new one is asked for, through the profile set or directly.
    const auto open = g.windows();
    // The window for a new profile must be open exactly when the store is empty, whichever message
    // was shown.
    EXPECT_EQ(std::find(open.begin(), open.end(), "wnd_dialog_addprofile") != open.end(),
              !c.profile)
        << where;
    EXPECT_EQ(g.h.rt.global("common").get("is_enabled_show_window").truthy(),
              std::string(c.id) == "noaudio")
        << where;
  }
}

TEST(MessageDialog, PerformanceModeOffShowsTheOptionsCheckOff) {
  DialogGame g;
  auto& scene = g.h.pf.scene;
  // The options dialog is not opened in this test, so the two parts of its check are made by hand
  // for the action to find.
  for (const char* part : {"butt", "light"})
    scene.create(std::string("spr_dialog_options_perfmode_check_") + part, pf::ObjKind::Sprite, "");
  // Starts on the positive side; the action must move it to -13 and make the light transparent.
  scene.setProp("spr_dialog_options_perfmode_check_butt", "x", 13);
  g.show("common", "fpscheck");
  g.click(button("left"));
  EXPECT_TRUE(g.h.pf.display.info().performance_mode);
  EXPECT_EQ(g.h.props("spr_dialog_options_perfmode_check_butt").x, -13);
  EXPECT_EQ(g.h.props("spr_dialog_options_perfmode_check_light").opacity, 0);
}

TEST(MessageDialog, ThePrizeMessagesSwitchStraightToTheirRoom) {
  struct Case {
    const char* id;
    const char* recorded;  // the room of the last recorded change
    Strings switches;
  };
  // The first two messages go to `rm_extra` whether or not a room is recorded. `secretroom_win3`
  // returns to the recorded room, and with none recorded it must not switch at all.
  const Case cases[] = {
      {"secretroom_win", "rm_hall", {"room.Switch rm_extra"}},
      {"secretroom_win2", "", {"room.Switch rm_extra"}},
      {"secretroom_win3", "rm_hall", {"room.Switch rm_hall"}},
      {"secretroom_win3", "", {}},
  };
  for (const auto& c : cases) {
    DialogGame g;
    Strings calls;
    // Stands in front of the room module's own Switch, so the list shows the direct switch and the
    // room it was given.
    fake(g, calls, "room", "Switch");
    const std::string recorded = c.recorded;
    g.h.rt.module("common")->set("GetCurrentRoom",
                                 rt::fn("GetCurrentRoom", [recorded](const rt::Args&) {
                                   // An absent room is nil and not an empty string, which would
                                   // otherwise count as a room name.
                                   return recorded.empty() ? Value() : Value(recorded);
                                 }));
    g.show("common", c.id);
    g.click(button("center"));
    EXPECT_EQ(calls, c.switches) << c.id << " after " << c.recorded;
  }
}

}  // namespace
}  // namespace qv::test
