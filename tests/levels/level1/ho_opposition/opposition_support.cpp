/*
 * Drives the scene for the tests and reads the results back from the saved record. A fresh start
 * marks the earlier events done, saves, and loads that profile again, so a test begins in a loaded
 * game. After each load the panel calls are wrapped, and their lines gather until panels() takes
 * them. enter(), findFirst() and findSecond() end in idle(), so a test that wants to look into a
 * stage change has to click and tick by itself.
 */
#include <algorithm>

#include "opposition_fixture.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"

namespace qv::test {

namespace {

// What every game has played before the alley sends the player in: the car park's opening (left
// undone, a reloaded game starts it again in the car park) and the alley's attack.
const char* const kBefore[] = {"beg_level1", "clk_parkinglotdlg", "opn_parkinglot", "tutor_enable",
                               "tutor_2",    "opn_parkinglotbbt", "tutor_15",       "tutor_22",
                               "tutor_14",   "opn_alley"};

// Puts a space before each name, so the result can follow the call's name directly. Anything but a
// table gives an empty string.
std::string names(const rt::Value& list) {
  std::string out;
  if (auto t = list.table())
    for (const auto& row : t->list()) out += " " + row.get("name").toString();
  return out;
}

}  // namespace

void OppositionTest::start(bool fresh, bool attackToCome) {
  // The old game goes before its folder is replaced. Without `fresh` the folder stays, and with it
  // the saved profile.
  h.reset();
  if (fresh) dir = std::make_unique<TempDir>();
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  h->startLevel("level1", "tester", fresh);
  if (fresh) {
    // attackToCome drops the last entry of kBefore, so opn_alley has to stay last there.
    done(Strings(std::begin(kBefore), std::end(kBefore) - (attackToCome ? 1 : 0)));
    h->pf.profiles.saveAll();
    return launch(false);
  }
  idle();
  // Wrapped after the game has settled, so panels shown while it resumes are not recorded.
  watchPanels();
}

void OppositionTest::watchPanels() {
  panels_.clear();
  auto impl = h->rt.module("interface_impl");
  for (const char* op : {"TaskPanelShow", "ItemPanelShow", "ChangeTaskPanelToItemPanel",
                         "ChangeItemPanelToTaskPanel"}) {
    const rt::Value original = impl->get(op);
    const std::string name = op;
    // Captures the name and the original by value, as both end with the loop round. The original
    // is still called, so the panels work as usual.
    impl->set(op, rt::fn("test." + name, [this, name, original](const rt::Args& a) {
                std::string line = name + names(rt::arg(a, 0));
                // Read at the time of the call: rows {1,2,3} and {4,5,6} add " | 1,2,3 4,5,6", and
                // no table adds nothing.
                if (auto rows = rt::getPath(h->rt.global(kScene), {"tasks_line_pos"}).table()) {
                  line += " |";
                  for (const auto& row : rows->list()) {
                    std::string r;
                    if (auto t = row.table())
                      for (const auto& n : t->list()) r += (r.empty() ? "" : ",") + n.toString();
                    line += " " + r;
                  }
                }
                panels_.push_back(line);
                return h->rt.callHeld(original, a);
              }));
  }
}

Strings OppositionTest::panels() {
  return std::exchange(panels_, {});
}

void OppositionTest::startExtras() {
  h.reset();
  dir = std::make_unique<TempDir>();
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
}

void OppositionTest::replayFromExtras(bool browse) {
  click("obj_extra_btn_hop");
  h->tick(0.5);
  // The second scene of the list; the page keeps its place for the next replay.
  if (browse) h->run("rm_extra.ClickRight_hop()");
  h->tick(0.5);
  click("obj_extra_btn_play");
  // Stops as soon as the scene shows, without idle(), so the caller can still see the opening.
  for (int i = 0; i < 60 && onScreen() != kScene; ++i) h->tick(0.05);
}

void OppositionTest::done(const Strings& events) {
  for (const auto& e : events) h->run("cmn.SetEventDone('" + e + "')");
}

void OppositionTest::enter() {
  h->run("cmn.GotoRoom('ho_opposition')");
  idle();
}

void OppositionTest::idle() {
  // Left out: the hidden skip button's charge video, which stands still off the live tree, and
  // in a replay the extras room's challenge clock, which restarts itself every minute.
  auto ours = [](const pf::headless::PendingWork& w) {
    return w.name.rfind("vid_int_button_", 0) != 0 && w.name != "tmr_extra_challenge_timer";
  };
  for (int i = 0; i < 1200; ++i) {
    const auto pending = h->pendingOneShots();
    // Needs both: no lock, and no pending work but the two kinds left out above.
    if (!h->locked() && std::none_of(pending.begin(), pending.end(), ours)) return;
    h->tick(0.1);
  }
  ADD_FAILURE() << "still busy after 120 s";
}

bool OppositionTest::click(const std::string& object) {
  return h->hp.pointer().click(object);
}

void OppositionTest::findFirst(const Strings& names) {
  for (const auto& n : names) {
    click("spr_opposition_" + n);
    h->tick(0.3);
  }
  idle();
}

void OppositionTest::findSecond(const Strings& names) {
  for (const auto& n : names) {
    // The scarf is the one item whose clickable object starts with obj_.
    click((n == "scarf" ? "obj_opposition_" : "spr_opposition_") + n);
    h->tick(0.3);
  }
  idle();
}

void OppositionTest::toStage(int s) {
  // Plays just the stages still ahead. It cannot go back, so asking for an earlier stage fails the
  // check below.
  if (stage() < 2 && s >= 2) findFirst(kFirstStage);
  if (stage() < 3 && s >= 3) findSecond(kSecondStage);
  ASSERT_EQ(stage(), s);
}

int OppositionTest::stage() {
  auto track = currentTrack(h->pf.profiles.record());
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "stage"}).get(1).integer(0));
}

int OppositionTest::brickState() {
  auto track = currentTrack(h->pf.profiles.record());
  return static_cast<int>(rt::getPath(rt::Value(track), {kEvent, "state"}).get(1).integer(-1));
}

int OppositionTest::finds() {
  auto track = currentTrack(h->pf.profiles.record());
  auto found = rt::getPath(rt::Value(track), {kEvent, "found"}).table();
  // Counts the finds of both stages together.
  return found ? static_cast<int>(found->length()) : 0;
}

Strings OppositionTest::ambiences() {
  Strings out;
  for (const auto& path : h->pf.sound.playing("env"))
    out.push_back(path.substr(path.rfind('/') + 1));
  // Sorted, so the order in which the sounds began does not matter.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qv::test
