// The gallery hall's two puzzles played in chapter 2 on a saved profile, hosted by a small
// stand-in of the hall's module as the room hosts them: it gives the hands input once the
// strange photo is placed, and shows the plane's view once the plane is up, as those uses'
// parts do in the room.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "levels/level2/rm_galleryhall/exhibit_hands.h"
#include "levels/level2/rm_galleryhall/plane_flight.h"
#include "support/harness.h"
#include "support/module_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class GalleryPuzzlesTest : public ModuleTest {
 public:
  GalleryPuzzlesTest()
      : ModuleTest("rm_galleryhall", "assets/levels/level2/rm_galleryhall/mod_galleryhall",
                   "win_lvl2exhibit") {}

  // A fresh profile with `done` marked done, saved and played again from its save, in the hall.
  void play(const Strings& done);
  // The same with the hands' saved clicks and the photo placed.
  void playHands(const std::vector<double>& counts);
  // The same with the plane up and its saved flight ({stage, {x, y}} or {stage, pressed}).
  void playFlight(const rt::Value& state);
  // The profile kept in the folder, played again in the hall.
  void resume();

  void openExhibit();
  void closeZone();
  std::string idle(double limit = 60);

  // A hand pressed at its centre, and its turn let end.
  void clickHand(int num);
  // An arrow pressed at its centre and held for `updates` drag updates, then released (the
  // release's check let end).
  void hold(int arrow, int updates);

  std::string hintField(const std::string& event, const std::string& field) const;
  rt::TablePtr winEntry(const std::string& event) const;
  std::vector<double> counts() const;
  rt::TablePtr flight() const;
  pf::Vec2 viewAt() const;
  const pf::ObjectProps& props(const std::string& o) const { return h->props(o); }
  std::size_t played(const std::string& path) const;

 private:
  void start(bool fresh);
  void startFresh(const Strings& done);
  void enterRoom();
};

// {stage, {x, y}}
rt::Value flightAt(double x, double y);
// {2, pressed}
rt::Value liftStage(bool pressed);

}  // namespace qv::test
