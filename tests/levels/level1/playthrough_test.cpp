// Chapter 1 from a fresh profile through the car park, played by the hint-following player only
// through console lines: the intro, Arthur's first dialogue, the phone and the sand, the tutorial
// pages, the four zones, the man purse's card to the access card, the scan, the circuit, the
// alarm switched off and the back door opened with the bowl. At each return to the room from a
// zone or a card the saved profile, loaded in a fresh game, must show what live play shows; at
// the end the transcript, run by the game binary in a new process, reaches the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/console.h"
#include "chapter1.h"
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"
#include "shared/calls/interface.h"
#include "shared/common/common.h"
#include "support/live_replay.h"
#include "support/playthrough.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 1;
constexpr const char* kEnd = "use_bowlwithwater";
constexpr const char* kStudyGate = "grm_parkinglot_arthursstudy";
constexpr const char* kProfile = "ANNA";
constexpr const char* kMedallion = "opn_arthursdeskmedallion";
constexpr const char* kAlley = "rm_alley";
const Strings kZones = {level1::parkinglot::kBackdoor, level1::parkinglot::kPipes,
                        level1::parkinglot::kBillboard, level1::parkinglot::kRepairworks};

const char* const kOnTheWay[] = {"beg_level1",
                                 "clk_parkinglotdlg",
                                 "opn_parkinglot",
                                 "tutor_2",
                                 "tutor_3",
                                 "clk_backdoorfirst",
                                 "get_manpurse",
                                 "tutor_8",
                                 "use_switch",
                                 "tutor_1",
                                 "use_scissors",
                                 "tutor_4",
                                 "use_anmonograms",
                                 "clk_readdiary3",
                                 "clk_readbusinesscard",
                                 "get_accesscard",
                                 "use_wrench",
                                 "get_bowlwithwater",
                                 "use_researcherswin",
                                 "clk_removepipesand",
                                 "use_accesscard",
                                 "tutor_13",
                                 "tutor_12",
                                 "win_repairworks",
                                 "opn_parkinglotalarmoff"};

HarnessOptions options(const std::string& dir) {
  HarnessOptions o;
  o.data_dir = dir;
  o.seed = kSeed;
  return o;
}

bool done(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

// Where the player stands apart from the room: the zone open, the card open.
std::string away(Harness& h) {
  const rt::Value zone = h.rt.call("subroom", "GetCurrent");
  return (zone.isString() ? zone.str() : "") + calls::interface::currentComplexInv(h.game.ctx());
}

// Runs the clock until nothing one-shot is pending but the background's own timers.
void idle(Harness& h) {
  for (int i = 0; i < 1200 && !h.pendingOneShots().empty(); ++i) h.tick(0.1);
}

// The car park as live play leaves it and as a fresh game rebuilds it. The replay adds the items
// in the list's order, the player in the order of play, so the bar's slots are left out.
Strings carPark(Harness& h) {
  Strings lines = levelState(h, level1::parkinglot::kRoom, kZones);
  for (auto& l : lines)
    if (l.rfind("inventory ", 0) == 0) l = l.substr(0, l.find(" slot="));
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The saved profile played again in a fresh game on a copy of the data folder.
Strings rebuilt(Harness& live, const std::string& dir) {
  live.pf.profiles.saveAll();
  TempDir copy;
  copyDataDir(dir, copy.path());
  Harness h(options(copy.path()));
  h.game.launch();
  h.run("common.LevelSwitch('level1')");
  h.tick(0.5);
  idle(h);
  return carPark(h);
}

// The last lines of the transcript and the listed events done, for a report of where a play
// stopped.
std::string lastLines(const std::string& s) {
  return s.substr(s.size() - std::min<std::size_t>(s.size(), 3000));
}
std::string doneList(Harness& h) {
  std::string out = "\ndone:";
  auto names = h.rt.global("game").get("progress_names").table();
  for (const auto& v : names->list())
    if (done(h, v.str())) out += " " + v.str();
  return out;
}

std::string console(Harness& h, const std::string& line) {
  std::ostringstream out;
  app::Console c(h.game, out);
  c.execute(line);
  return out.str();
}

// The player's lines, none of them code, run by the game binary in a new process on a fresh data
// folder, reach the saved state of `end` that live play reached.
void expectTheBinaryReplays(Harness& h, const HintPlayer& player, const std::string& end) {
  for (const auto& line : player.transcript())
    EXPECT_NE(line.rfind("call ", 0), 0u) << "the player calls no code: " << line;
  const std::string query = "state progress.std." + end;
  const std::string live = console(h, query);
  ASSERT_NE(live.find("\"done\": 1"), std::string::npos) << live;
  TempDir files;
  const std::string script = files.path() + "/transcript.txt";
  std::ofstream(script) << player.transcriptText() << query << "\n";
  const std::string output = runGameBinary(files.path() + "/data", kSeed, script);
  ASSERT_GE(output.size(), live.size()) << output;
  EXPECT_EQ(output.substr(output.size() - live.size()), live)
      << output.substr(output.size() - std::min<std::size_t>(output.size(), 2000));
}

TEST(Playthrough, FromAFreshProfileThroughTheCarParkToTheStudysDoor) {
  TempDir dir;
  Harness h(options(dir.path()));
  HintPlayer player(h);
  h.game.launch();
  for (const auto& line : kIntoACasualGame) player.act(line);

  std::string was = away(h);
  int checkpoints = 0;
  const HintPlayer::Until back = [&was](Harness& hh) {
    const std::string now = away(hh);
    const bool returned = !was.empty() && now.empty();
    was = now;
    return returned || done(hh, kEnd);
  };
  while (!done(h, kEnd)) {
    ASSERT_TRUE(player.play(600, back)) << player.stop().text() << "\n"
                                        << lastLines(player.transcriptText()) << doneList(h);
    if (done(h, kEnd)) break;
    SCOPED_TRACE("checkpoint " + std::to_string(++checkpoints) + " at " + player.stop().text());
    const Strings live = carPark(h);
    EXPECT_EQ(differences(live, rebuilt(h, dir.path())), Strings{});
  }
  EXPECT_GT(checkpoints, 4);

  // The way there: the opening, the pages shown and answered rather than skipped, the zones, the
  // man purse's card, the scan, the circuit and the alarm.
  for (const char* e : kOnTheWay) EXPECT_TRUE(done(h, e)) << e;
  EXPECT_FALSE(h.pf.profiles.record()->get("lvl1_tutor_skip").truthy());

  EXPECT_EQ(h.props(kStudyGate).opacity, 1);
  EXPECT_TRUE(h.props(kStudyGate).input);
  EXPECT_NE(player.stop().hint.find("rm_arthursstudy"), std::string::npos) << player.stop().text();
  expectTheBinaryReplays(h, player, kEnd);
}

// The same start played on through the study: Look into the past, the zones and the trips back to
// the car park, Connections, the desk code, the scare and the medallion, until the outside cut
// scene takes the player into the alley. The study, the scene and the minigame are held against
// their replay at every room change of the run.
TEST(Playthrough, FromAFreshProfileThroughTheStudyIntoTheAlley) {
  TempDir dir;
  Harness h(options(dir.path()));
  HintPlayer player(h);
  h.game.launch();
  for (const auto& line : kIntoACasualGame) player.act(line);

  ReplayCheck check{kChapter1, dir.path(), kProfile, kSeed, {}};
  player.onRoomChange([&check](Harness& live, const std::string& room) { check.see(live, room); });
  const HintPlayer::Until inTheAlley = [](Harness& hh) {
    return roomOnScreen(hh.game.ctx()) == kAlley && done(hh, kMedallion);
  };
  ASSERT_TRUE(player.play(2000, inTheAlley)) << player.stop().text() << "\n"
                                             << lastLines(player.transcriptText()) << doneList(h);
  EXPECT_EQ(player.stop().why, "stopped where asked");
  EXPECT_NE(player.stop().text().find(kAlley), std::string::npos) << player.stop().text();

  for (const char* e : {kEnd, "win_lookintopast", "win_connections", "win_arthursdesk",
                        "opn_arthursdeskscare", "get_amberrune", "use_amberrune"})
    EXPECT_TRUE(done(h, e)) << e;
  // The checked rooms that this stretch passes through; later stretches check the others.
  for (const char* room : {"rm_arthursstudy", "ho_lookintopast", "mg_connections"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;
  expectTheBinaryReplays(h, player, kMedallion);
}

}  // namespace
}  // namespace qv::test
