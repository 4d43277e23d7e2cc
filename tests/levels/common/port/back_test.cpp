// The back button's decision order, as one table of situations and what each press does.
#include <fstream>

#include "port_fixture.h"

namespace qv::test {
namespace {

// The constructor uses these values as indexes into its table of expected store statuses, so the
// order here and the order there must change together.
enum class Profiles { Ok, None, DamagedList };

// The defaults describe a plain chapter room with a working profile and nothing open, where one
// press opens the options. A row therefore names only what differs from that.
struct Situation {
  const char* name;
  Profiles profiles = Profiles::Ok;
  const char* room = "rm_alley";        // on screen; "rm_alley" belongs to the running chapter
  int windows = 0;                      // windows and overlays on top
  const char* zone = "";                // the open zoom zone
  bool subMenu = false;                 // the main menu's gear sub-menu
  const char* recorded = "";            // the room that common.GetCurrentRoom reports
  // Sent in order, so the last one decides: false then true leaves the button on. Nil switches it
  // off, while 0 leaves it on.
  std::vector<rt::Value> enables = {};  // EnableAndroidBackButton calls before the presses
  int presses = 1;
  std::vector<std::string> done;
};

// Rows with several presses show the order of precedence. In "window over a zone" the first press
// takes the window, the second closes the zone and the third, with nothing left on top, opens the
// options.
const Situation kSituations[] = {
    {.name = "no profile at all", .profiles = Profiles::None, .windows = 1, .done = {}},
    {.name = "damaged list in the main menu",
     .profiles = Profiles::DamagedList,
     .room = "rm_menu",
     .done = {}},
    {.name = "damaged list in a chapter room",
     .profiles = Profiles::DamagedList,
     .done = {"options"}},
    {.name = "switched off", .windows = 1, .enables = {false}, .done = {}},
    {.name = "switched off by nil", .enables = {rt::Value()}, .done = {}},
    {.name = "switched on again", .enables = {false, true}, .done = {"options"}},
    {.name = "0 counts as on", .enables = {0}, .done = {"options"}},
    {.name = "window over a zone",
     .windows = 1,
     .zone = "zz_alley_box",
     .presses = 3,
     .done = {"window", "CloseSubRoom", "options"}},
    {.name = "two windows", .windows = 2, .presses = 3, .done = {"window", "window", "options"}},
    {.name = "zone in a scene",
     .room = "ho_exhibits",
     .zone = "zz_exhibits",
     .presses = 2,
     .done = {"CloseSubRoom", "options"}},
    {.name = "minigame", .room = "mg_figurines", .done = {"options"}},
    {.name = "gear sub-menu",
     .room = "rm_menu",
     .subMenu = true,
     .presses = 2,
     .done = {"closeGearSubMenu", "MenuQuit"}},
    {.name = "collectables back to the game",
     .room = "rm_collectable",
     .recorded = "rm_alley",
     .done = {"GotoRoom rm_alley"}},
    {.name = "collectables from the menu", .room = "rm_collectable", .done = {"GotoRoom rm_extra"}},
    {.name = "second collectables room", .room = "rm_collectable2", .done = {"GotoRoom rm_extra"}},
    {.name = "achievements",
     .room = "rm_achievements",
     .recorded = "rm_party",
     .done = {"GotoRoom rm_party"}},
    {.name = "credits", .room = "rm_credits", .done = {"Exit 0 args"}},
    {.name = "extras", .room = "rm_extra", .done = {"GotoRoom rm_menu"}},
    {.name = "sneak peek", .room = "rm_sequel", .done = {"GotoRoom rm_menu"}},
    {.name = "intro", .room = "rm_intro", .done = {}},
    {.name = "room of another chapter", .room = "rm_desert", .done = {}},
    {.name = "nothing on screen", .room = "", .done = {}},
    {.name = "other prefix", .room = "zz_alley_box", .done = {}},
};

// One game per situation, with stand-ins for the modules the press reaches.
class BackButton {
 public:
  explicit BackButton(const Situation& s) : h(options(s)), s_(s) {
    h.game.launch();
    if (s.profiles == Profiles::Ok) {
      h.pf.profiles.add("anna");
      h.pf.profiles.select("anna");
    }
    const pf::StoreStatus expected[] = {pf::StoreStatus::Ok, pf::StoreStatus::NoProfiles,
                                        pf::StoreStatus::DamagedList};
    // Checks that the store really is in the state the row is about. Otherwise a row that expects
    // nothing could pass for another reason.
    EXPECT_EQ(h.pf.profiles.status(), expected[static_cast<int>(s.profiles)]);
    auto common = h.rt.module("common");
    stub(*common, "GotoRoom",
         [this](const rt::Args& a) { record("GotoRoom " + rt::arg(a, 0).str()); });
    stub(*common, "MenuQuit", [this](const rt::Args&) { record("MenuQuit"); });
    stub(*common, "CloseSubRoom", [this](const rt::Args&) {
      record("CloseSubRoom");
      // Closing the zone has to clear it here, as the real function is replaced; the next press
      // then finds no zone and goes on to the options.
      h.rt.global("cmn").table()->set("current_zz", rt::Value());
    });
    // Kept apart from the room on screen: with rm_collectable showing and rm_alley recorded, the
    // press goes to rm_alley. Without a recorded room the answer is nil.
    common->set("GetCurrentRoom",
                rt::fn("GetCurrentRoom", [r = std::string(s.recorded)](const rt::Args&) {
                  return r.empty() ? rt::Value() : rt::Value(r);
                }));
    // The framework's own menu-button handler opens the options; reaching it shows the press
    // went out as the interface event that the menu button sends.
    stub(*common, "DialogWindowShow", [this](const rt::Args& a) {
      // Other arguments leave no record, so a wrong window or mode shows up as a missing
      // "options".
      if (rt::arg(a, 0) == rt::Value("options") && rt::arg(a, 1) == rt::Value("game"))
        record("options");
    });
    h.rt.module("room")->set(
        "GetCurrent",
        rt::fn("GetCurrent", [r = std::string(s.room)](const rt::Args&) { return rt::Value(r); }));
    if (*s.zone) h.rt.global("cmn").table()->set("current_zz", s.zone);
    // Stands for the running chapter's rooms. rm_desert is not among them, so a press there does
    // nothing.
    h.rt.global("game").table()->set(
        "room_names", rt::newList({"rm_parkinglot", "rm_alley", "ho_exhibits", "mg_figurines"}));

    auto window = rt::newTable();
    windows_ = s.windows;
    // Asking also closes: each call that finds a window takes one off the count and records it,
    // and at zero the answer is nil. Two windows thus use up two presses, and the third opens the
    // options.
    window->set("GetIntShown", rt::fn("GetIntShown", [this](const rt::Args&) {
                  if (windows_ == 0) return rt::Value();
                  --windows_;
                  record("window");
                  return rt::Value(true);
                }));
    h.rt.publish("int_window", window);
    auto menu = rt::newTable({{"sub_menu_active", s.subMenu}});
    // The function is stored in the very table it changes, so it holds a plain pointer; an owning
    // one would keep the table alive through itself.
    stub(*menu, "closeGearSubMenu", [this, menu = menu.get()](const rt::Args&) {
      record("closeGearSubMenu");
      menu->set("sub_menu_active", false);
    });
    h.rt.publish("rm_menu", menu);
    auto credits = rt::newTable();
    // The argument count is part of the record, so passing anything to Exit fails the credits row.
    stub(*credits, "Exit",
         [this](const rt::Args& a) { record("Exit " + std::to_string(a.size()) + " args"); });
    h.rt.publish("rm_credits", credits);
    // Checks that the event carries an empty table as its first parameter, not nil or nothing.
    h.pf.bus.subscribe("Event_ButtonMenu_Click", rt::fn("params", [](const rt::Args& a) {
                         EXPECT_TRUE(rt::arg(a, 0).isTable() && rt::arg(a, 0).table()->empty());
                         return rt::Value();
                       }));
  }

  // The switch calls all come before the first press. The record is not cleared, so a second call
  // would return the earlier entries too.
  std::vector<std::string> press() {
    for (const auto& v : s_.enables) call("EnableAndroidBackButton", {v});
    for (int i = 0; i < s_.presses; ++i) call("AndroidBackPressed");
    return done_;
  }

  Harness h;

 private:
  static HarnessOptions options(const Situation& s) {
    HarnessOptions o = onPlatform("android");
    if (s.profiles != Profiles::DamagedList) return o;
    // Static, so the folder outlives each game that reads from it. The list is written anew on
    // every call, and the temporary stream closes it before the harness is built.
    static TempDir dir;  // a list that no longer reads
    std::ofstream(dir.path() + "/profiles.json") << "{ not json";
    o.data_dir = dir.path();
    return o;
  }
  void stub(rt::Table& t, const char* name, std::function<void(const rt::Args&)> f) {
    t.set(name, rt::fn(name, [f](const rt::Args& a) {
            f(a);
            return rt::Value();
          }));
  }
  void record(const std::string& what) { done_.push_back(what); }
  void call(const std::string& fn, const rt::Args& args = {}) {
    // Runs inside a clock dispatch, the way a game callback would, and is finished when `call`
    // returns.
    h.hp.clock().dispatch([&] { h.rt.require("common_impl", fn, args); });
  }

  // Only a reference, so the row must outlive the game built from it.
  const Situation& s_;
  int windows_ = 0;
  std::vector<std::string> done_;
};

TEST(PortBackButton, DecisionOrder) {
  for (const auto& s : kSituations) {
    SCOPED_TRACE(s.name);
    BackButton game(s);
    EXPECT_EQ(game.press(), s.done);
  }
}

// The lock gives way to a press that is handled, and only to one.
TEST(PortBackButton, LockIsReleasedOnTheWay) {
  // The flag is whether the lock still takes input after the press. An open window alone does not
  // free it: with the button off or no profile the window stays and so does the lock.
  const std::pair<Situation, bool> cases[] = {
      {{.name = "handled", .windows = 1, .done = {"window"}}, false},
      {{.name = "switched off", .windows = 1, .enables = {false}, .done = {}}, true},
      {{.name = "no profile", .profiles = Profiles::None, .windows = 1, .done = {}}, true},
  };
  for (const auto& [s, locked] : cases) {
    SCOPED_TRACE(s.name);
    BackButton game(s);
    auto& scene = game.h.hp.scene();
    scene.create("obj_int_lock", pf::ObjKind::Group, pf::roots::kInterfaceHub);
    scene.setProp("obj_int_lock", "input", true);
    EXPECT_EQ(game.press(), s.done);
    EXPECT_EQ(scene.peek("obj_int_lock")->input, locked);
  }
}

TEST(PortBackButton, FindIndex) {
  Harness h;
  h.game.launch();
  auto find = [&](const rt::Value& list, const rt::Value& element) {
    rt::Value out;
    h.hp.clock().dispatch([&] {
      out = h.rt.require("common_impl", "FindIndexAndroid", {list, element});
    });
    return out;
  };
  const rt::Value rooms = rt::newList({"rm_alley", "rm_party", "rm_alley"});
  // Positions count from 1 and the first match wins: rm_alley stands at 1 and 3 and gives 1. Zero
  // means not found, also when the list is nil.
  EXPECT_EQ(find(rooms, "rm_alley"), rt::Value(1));
  EXPECT_EQ(find(rooms, "rm_party"), rt::Value(2));
  EXPECT_EQ(find(rooms, "rm_desert"), rt::Value(0));
  EXPECT_EQ(find(rt::Value(), "rm_alley"), rt::Value(0));
}

}  // namespace
}  // namespace qv::test
