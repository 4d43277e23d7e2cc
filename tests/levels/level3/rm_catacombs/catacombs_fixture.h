// The catacombs entered from a profile with the chapter's list done up to a chosen step (the
// chapter resumes there): the room rebuilt from the saved events, its live handlers played
// against it as a person plays them, and the live room held against the same profile rebuilt.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/room_fixture.h"

namespace qv::test {

using Strings = std::vector<std::string>;

class CatacombsTest : public RoomFixture {
 public:
  CatacombsTest();

  // A profile with the chapter's list done through `last`, and `more` besides, resumed in the
  // catacombs and let run until idle.
  void resume(const std::string& last, const Strings& more = {});
  // The same, on a profile saved while the guardian's encounter runs, its board given as JSON.
  void resumeInEncounter(const std::string& board);
  // Into another room by `GotoRoom`, its transition let end.
  void enterRoom(const std::string& room);
  // The lighter dropped on the dark place and its light faded in.
  void lighterOut();
  // A press on light point n and its darkness let clear (not the line after the last).
  void clickPoint(int n);
  // Times the sound was played since the game's launch.
  int played(const std::string& sound) const;
  std::string mapRecord(const std::string& room) const;
  double tasksLeft(const std::string& room) const;
  double miniature(const std::string& room) const;
  std::string currentDialog() const;
  std::string hintField(const std::string& event, const std::string& key) const;
  double task() const;
  // The guardian's continue control pressed where a person presses it.
  void continueGuard();
  // A real drag of item i of scene s onto `target`, then the clock until idle.
  void dragItem(int s, int i, const std::string& target);

 protected:
  Strings steadyState() override;
};

}  // namespace qv::test
