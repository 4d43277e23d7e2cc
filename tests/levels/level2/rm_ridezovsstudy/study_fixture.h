// Ridezov's study's puzzles played in chapter 2 on a saved profile, hosted by a small stand-in
// of the study module as the room hosts them. Its entry gives each puzzle the input that the
// item uses' parts give it in the room (the calendar once both items lie on the table, the
// tree's lamps once the coloured lamps hang, the statue's hand once its items are placed and the
// tree is lit, the throwing game's items once the globe is used), hangs the room picture's lamps
// as the tree's, and draws and judges the throwing game or Ridezov's puzzle while either is
// pending. Its zones' closes after the tree's and the statue's wins stand in for the light
// sequences: they raise the win and release the lock.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;
using Numbers = std::vector<double>;

// The calendar's two items on the table.
extern const Strings kCalendarLive;
// The coloured lamps on the tree.
extern const Strings kTreeLive;
// The statue's two items placed, with the tree lit.
extern const Strings kStatueLive;
// Zediza's third entry over: the throwing game on.
extern const Strings kThrowingLive;
// The throwing game won: Ridezov's puzzle pending.
extern const Strings kRidezov2Live;

class StudyTest : public ModuleTest {
 public:
  StudyTest()
      : ModuleTest("rm_ridezovsstudy", "assets/levels/level2/rm_ridezovsstudy/mod_ridezovsstudy",
                   "win_tree") {}

  // A fresh profile with `done` marked done and the given saved boards (by win event), saved
  // and played again from its save, in the study.
  void play(const Strings& done, const std::map<std::string, Numbers>& boards = {});
  // The profile kept in the folder, played again in the study.
  void resume();
  // From here on the study is the game's own module rather than the stand-in.
  void useTheRoom() { realRoom_ = true; }

  void openZone(const std::string& zone, bool staysOpen = true);
  void closeZone();
  std::string zone() const;
  std::string idle(double limit = 60);

  // A press and release at the object's centre, let end.
  void click(const std::string& object);
  // The calendar part's handle pressed at its centre, dragged to the game-field point and let
  // go there, let end.
  void dropCalendarAt(double x, double y);

  // The saved board of a win event.
  Numbers board(const std::string& event) const;
  rt::TablePtr entryOf(const std::string& event) const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& path) const;
  // What the achievement services were asked, in order ("pause 1", "pause 0", "check mg").
  const Strings& achievements() const { return *achiev_; }

 private:
  void start(bool fresh);
  void enterRoom();
  std::shared_ptr<Strings> achiev_ = std::make_shared<Strings>();
  bool realRoom_ = false;
};

}  // namespace qv::test
