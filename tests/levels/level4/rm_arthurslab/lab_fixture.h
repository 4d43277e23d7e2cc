// Arthur's lab entered from a profile whose flags the test sets (the chapter resumes there): the
// room rebuilt from them, its live handlers and conversations played against it; the
// observation scene and the recording stand in as empty rooms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"
#include "support/strings.h"

namespace qv::test {

using Strings = std::vector<std::string>;

// The chapter's events up to the lab's first entry (Arthur's pass on the study's door).
Strings toTheLab();
// The first conversation over: Darina holds the key out.
Strings atTheKey();
// The key taken.
Strings afterTheKey();

class LabTest : public RoomFixture {
 public:
  LabTest();

  // A profile resumed in the lab with `events` done, its entry let run until idle.
  void resume(const Strings& events);
  void enterRoom(const std::string& room);
  std::string currentDialog() const;
  // The sounds since the last call, by file name, without the bar's own.
  Strings heard();
  // A press on the dialogue strip's continue button.
  void pressContinue();

 protected:
  void reenter() override;
};

}  // namespace qv::test
