// Arthur's study entered from a profile whose flags the test sets (the chapter resumes there):
// the room rebuilt from them, its live handlers played against it; the car park, the lab and
// the recording stand in as empty rooms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The chapter's events up to the study's first entry, which `withEntry` adds.
Strings toTheStudy(bool withEntry = true);

class StudyTest : public RoomFixture {
 public:
  StudyTest();

  // A profile resumed in the study with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  // The use place (or object) the hint record of the event names now.
  std::string hintPlace(const std::string& event) const;
  // The hint button's event for the open zone or the room.
  std::string hinted() const;
  std::string mapRecord() const;
  double currentTask() const;
  // Times the sound (by file name) was played since the game's launch.
  int played(const std::string& sound) const;
  // The sounds since the last call, by file name, without the bar's own.
  Strings heard();
  // The search's saved offset and found flags, as JSON.
  std::string search() const;
  // A drag on the map of the search: a press at the map's centre, moves by each step in turn
  // (game-field pixels from the press), a release at the last.
  void dragMap(const std::vector<std::pair<double, double>>& steps);

 protected:
  void reenter() override;
  Strings steadyState() override;
  // Objects whose lines the replay comparison leaves out: what live play alone sets.
  std::vector<const char*> liveOnly;
};

}  // namespace qv::test
