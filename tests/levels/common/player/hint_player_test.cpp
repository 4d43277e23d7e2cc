// The hint-following player on a small chapter: played to its end from a fresh profile, stopped
// with a report at a planted dead end, and its transcript run again in a new process through the
// console to the very same end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cellar_fixture.h"
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

constexpr std::uint64_t kSeed = 7;
const std::vector<std::string> kStory = {"get_key",   "use_key",    "win_crate", "win_shelf",
                                         "win_valve", "get_candle", "use_candle"};

HarnessOptions options(const std::string& dir) {
  HarnessOptions o;
  o.data_dir = dir;
  o.seed = kSeed;
  return o;
}

// Where a play ended: the saved progress, the room on screen and the bar's items.
std::string endState(Harness& h) {
  std::string out, err;
  rt::dumpJson(rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std"}), out, err);
  out += "\nroom " + h.rt.call("room", "GetCurrent").toString() + "\ninventory";
  for (const auto& item : inventoryItems(h)) out += " " + item;
  return out + "\n";
}

struct Played {
  explicit Played(std::function<void(kit::RoomDecl&)> change = {}, bool withSolver = true,
                  bool withDrop = true, bool scrollButtons = true, bool shelfPlaces = true)
      : h(options(dir.path())), player(h) {
    registerCellar(h, std::move(change), scrollButtons);
    startCellar(h);
    if (withSolver) player.solver("mg_valve", valveSolver());
    if (withDrop) player.dropPlace("mg_valve", valveDrop());
    if (shelfPlaces) player.dropPlace("ho_shelf", shelfDrop());
  }
  bool done(const std::string& event) {
    return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", event, "done"}) ==
           rt::Value(1);
  }
  bool said(const std::string& line) const { return saidAt(line) >= 0; }
  // Where the line first stands in the transcript, -1 when it does not.
  long saidAt(const std::string& line) const {
    const auto& t = player.transcript();
    const auto at = std::find(t.begin(), t.end(), line);
    return at == t.end() ? -1 : at - t.begin();
  }
  TempDir dir;
  Harness h;
  HintPlayer player;
};

TEST(HintPlayer, PlaysTheChapterToItsEndFromAFreshProfileAsAPersonWould) {
  Played p;
  ASSERT_TRUE(p.player.play()) << p.player.stop().text();
  for (const auto& e : kStory) EXPECT_TRUE(p.done(e)) << e;
  // What it did on the way, each only through the console: the zone opened and closed, the key
  // dragged from the bar, the pair in the scene, the completion dialog answered, the trip back
  // from the won minigame through the hint-elsewhere dialog, the valve's cap put on its tray, the
  // chest scrolled to its far end before the candle goes on its hook; on the shelf each item
  // found and then dragged from the item panel onto its place, in the panel's order.
  const char* inOrder[] = {"click gzz_cellar_chest",
                           "click obj_int_frame_subroom_button",
                           "drag inv_key obj_cellar_use_key",
                           "drag spr_crate_match spr_crate_lamp",
                           "click obj_int_dialog_ho_button",
                           "click gfx_shelf_jar",
                           "drag itm_shelf_jar obj_shelf_use_jar",
                           "click gfx_shelf_rope",
                           "drag itm_shelf_rope obj_shelf_use_rope",
                           "click spr_valve_knob1",
                           "press 700 550",
                           "click obj_int_dialog_hint_teleport",
                           "drag inv_candle obj_chest_use_candle"};
  long last = -1;
  for (const char* line : inOrder) {
    const long at = p.saidAt(line);
    EXPECT_GT(at, last) << line << "\n" << p.player.transcriptText();
    last = std::max(last, at);
  }
  for (const char* line : {"release", "click obj_int_frame_subroom_frame_button_right"})
    EXPECT_TRUE(p.said(line)) << line;
  for (const auto& line : p.player.transcript())
    EXPECT_TRUE(line.rfind("call ", 0) != 0) << "the player calls no code: " << line;
  EXPECT_EQ(p.h.rt.call("room", "GetCurrent").toString(), "rm_cellar");
}

// Played in stretches: stopped where asked with the next step named, then played on to the same
// end as in one go.
TEST(HintPlayer, StopsWhereAskedNamesTheNextStepAndPlaysOn) {
  Played p;
  ASSERT_TRUE(p.player.play(400, [&p](Harness&) { return p.done("win_crate"); }))
      << p.player.stop().text();
  EXPECT_FALSE(p.done("win_shelf"));
  EXPECT_EQ(p.player.stop().why, "stopped where asked");
  EXPECT_EQ(p.player.stop().hint, "win_shelf (rm_cellar)") << p.player.stop().text();
  ASSERT_TRUE(p.player.play()) << p.player.stop().text();
  for (const auto& e : kStory) EXPECT_TRUE(p.done(e)) << e;
  Played once;
  ASSERT_TRUE(once.player.play());
  EXPECT_EQ(endState(p.h), endState(once.h));
}

TEST(HintPlayer, PutsDownWhatTheGameHandsToThePointer) {
  struct Case {
    const char* name;
    bool withDrop;
    double x, y;
  };
  // The valve names the tray; without its say the cap goes back onto the knob it came off.
  const Case cases[] = {{"where the minigame names", true, 700, 550},
                        {"back where it came from", false, 550, 350}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Played p({}, true, c.withDrop);
    ASSERT_TRUE(p.player.play()) << p.player.stop().text();
    EXPECT_TRUE(p.h.hp.pointer().dragged().empty());
    EXPECT_EQ(p.h.pf.scene.getProp("spr_valve_cap", "x").num(), c.x);
    EXPECT_EQ(p.h.pf.scene.getProp("spr_valve_cap", "y").num(), c.y);
    const std::string at = rt::formatNumber(c.x) + " " + rt::formatNumber(c.y);
    EXPECT_TRUE(p.said("move " + at)) << p.player.transcriptText();
    EXPECT_TRUE(p.said("press " + at));
  }
}

struct DeadEnd {
  const char* name;
  std::function<void(kit::RoomDecl&)> change;
  bool solver;
  bool scrollButtons;
  bool shelfPlaces;
  const char* place;
  const char* why;
  const char* firstUndone;
  bool lockHeld = false;  // where the player stops
};

TEST(HintPlayer, StopsAtADeadEndWithItsStepPlaceAndFirstUndoneEvents) {
  const DeadEnd cases[] = {
      // The key's picture keeps its binding, but the room binds no take for it.
      {"a take without its handler",
       [](kit::RoomDecl& d) {
         std::erase_if(d.takes, [](const kit::TakeRow& t) { return t.event == "get_key"; });
       },
       true, true, true, "zz_cellar_chest", "the step changed nothing", "get_key"},
      // The hint points at a use place the layout does not have.
      {"a use place missing from the scene",
       [](kit::RoomDecl& d) {
         for (auto& e : d.events)
           if (e.name == "use_key") e.record->usePlace = "obj_cellar_use_lock";
       },
       true, true, true, "rm_cellar", "the use place obj_cellar_use_lock is missing", "use_key"},
      // The door's follow-up takes the lock over and never lets it go.
      {"a lock nobody releases",
       [](kit::RoomDecl& d) {
         for (auto& u : d.uses)
           if (u.event == "use_key") {
             u.handOnLock = true;
             u.last = [](Context&) {};
           }
       },
       true, true, true, "rm_cellar", "the input lock is held with nothing pending", "win_crate",
       true},
      {"a minigame nobody can solve",
       {},
       false,
       true,
       true,
       "mg_valve",
       "no solver for mg_valve",
       "win_valve"},
      // The chest's far end holds the candle's hook, but its frame's scroll button takes no input.
      {"a scroll button that takes no input",
       {},
       true,
       false,
       true,
       "zz_cellar_chest",
       "scrolling cannot bring obj_chest_use_candle into view",
       "use_candle"},
      // The jar is found, but nobody says where the shelf's found items go.
      {"a found item with no place named for it",
       {},
       true,
       true,
       false,
       "ho_shelf",
       "no item of ho_shelf can be found or used",
       "win_shelf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Played p(c.change, c.solver, true, c.scrollButtons, c.shelfPlaces);
    ASSERT_FALSE(p.player.play());
    const PlayerStop& stop = p.player.stop();
    EXPECT_GT(stop.step, 0);
    EXPECT_EQ(stop.place, c.place) << stop.text();
    EXPECT_NE(stop.why.find(c.why), std::string::npos) << stop.text();
    ASSERT_FALSE(stop.undone.empty());
    EXPECT_EQ(stop.undone.front(), c.firstUndone) << stop.text();
    EXPECT_NE(stop.text().find("step " + std::to_string(stop.step) + " at " + c.place),
              std::string::npos);
    EXPECT_NE(stop.text().find(c.lockHeld ? "; lock held;" : "; lock free;"), std::string::npos)
        << stop.text();
  }
}

// A black-bar line that comes up is something the step changed; the same line again is not: a
// key whose click only ever answers with one line is clicked twice, then the player stops.
TEST(HintPlayer, CountsANewBlackBarLineAsAChangeButNotTheSameLineAgain) {
  Played p([](kit::RoomDecl& d) {
    std::erase_if(d.takes, [](const kit::TakeRow& t) { return t.event == "get_key"; });
    d.touches.push_back({.handler = "get_key", .text = "wrongapply"});
  });
  ASSERT_FALSE(p.player.play());
  EXPECT_EQ(p.player.stop().why, "the step changed nothing") << p.player.stop().text();
  const auto& t = p.player.transcript();
  EXPECT_EQ(std::count(t.begin(), t.end(), "click gfx_chest_key"), 2) << p.player.transcriptText();
}

// The second half of the replay below, run in its own process: the transcript through the
// console of a fresh game on a fresh folder, and where it ended written out.
TEST(HintPlayerReplay, ChildRunsTheTranscript) {
  const char* script = std::getenv("QV_PLAYER_SCRIPT");
  const char* result = std::getenv("QV_PLAYER_RESULT");
  if (!script || !result) GTEST_SKIP() << "run by HintPlayerReplay.TheTranscriptReachesTheSameEnd";
  std::ifstream in(script);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  TempDir dir;
  Harness h(options(dir.path()));
  registerCellar(h);
  startCellar(h);
  const std::string refused = runTranscript(h, lines);
  std::ofstream(result) << refused << "\n" << endState(h);
}

TEST(HintPlayerReplay, TheTranscriptReachesTheSameEndInANewProcess) {
  Played p;
  ASSERT_TRUE(p.player.play()) << p.player.stop().text();
  TempDir files;
  const std::string script = files.path() + "/transcript.txt";
  const std::string result = files.path() + "/result.txt";
  std::ofstream(script) << p.player.transcriptText();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "QV_PLAYER_SCRIPT='" + script + "' QV_PLAYER_RESULT='" + result +
                              "' '" + self + "' --gtest_filter=HintPlayerReplay.Child* " +
                              ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(result);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "\n" + endState(p.h));
}

}  // namespace
}  // namespace qv::test
