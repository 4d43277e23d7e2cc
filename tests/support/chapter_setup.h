// The template of a chapter's set-up test, which each chapter fills with its data: the menu's
// rooms, the chapter's inventory and its start room as stand-ins whose steps the journal notes
// (the start room's Init, Load, PreOpen and, where asked, Open, the calls the load makes after
// it, and the part of one listed event it subscribes), further rooms the player may stand in,
// and the steps of the test (a first launch, the chapter entered, the saved track read).
//
//   struct Level2SetupTest : ChapterSetupTest {
//     explicit Level2SetupTest(Edition e = Edition::Collectors)
//         : ChapterSetupTest({.level = "level2", .inventory = "inventory2",
//                             .startRoom = "rm_subway2", .startEvent = "win_helping",
//                             .alsoRooms = {"rm_party"}}, e) {}
//   };
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/start_journal.h"

namespace qv::test {

struct ChapterSetupData {
  std::string level{};      // "level2"
  std::string inventory{};  // the chapter inventory's module, "inventory2"
  std::string startRoom{};  // "rm_subway2"
  // The listed event whose part the start room subscribes at its Init ("" none), noted as
  // "part <event>" when a resumed start replays it; `startEventBound`: the part is bound to the
  // start room (it waits for the room to be entered) instead of running at once.
  std::string startEvent{};
  bool startEventBound = false;
  // The start room's layout: a back picture "spr_<room less rm_>_back" over the screen, and
  // further objects as JSON list members (",{...},{...}").
  bool startBack = true;
  std::string startObjects{};
  // Extras in the start room (sprites, after `startObjects`) the set-up may remove: which of them
  // stand at each opening is kept in `extrasAtOpening`.
  std::vector<std::string> extras{};
  bool noteOpen = false;  // the start room's Open is noted too
  // Rooms of the chapter besides the menu's, stood in with their Init noted (level 1's end room).
  std::vector<std::string> notedRooms{};
  // Rooms the player may stand in when the game is saved: an empty group each, nothing noted.
  std::vector<std::string> alsoRooms{};
  bool realCredits = false;
  bool cheat = false;  // a cheat build, whose chapter keys start a chapter again
};

class ChapterSetupTest : public ::testing::Test {
 protected:
  ChapterSetupTest(ChapterSetupData data, Edition e);

  // The chapter's own notes at the start room's Init and PreOpen, after the template's. (A
  // chapter's own stand-ins are registered in its constructor.)
  virtual void startInit() {}
  virtual void startPreOpen() {}

  std::string hintAudio() { return journal_.hintAudio(); }
  void note(const std::string& line) { journal_.note(line); }
  void standIn(const std::string& path, const std::string& name) { journal_.standIn(path, name); }
  void watch(const std::string& module, const std::string& op) { journal_.watch(module, op); }

  void launch() { launchWithATester(h); }
  // The chapter entered afresh or again (with the chapter key's `param`), the journal cleared.
  void enterChapter(const std::string& param = "");
  // The saved track ("std", "ext" …).
  rt::TablePtr track(const char* type = "std");
  std::string current();
  double depth(const std::string& obj) { return h.props(obj).depth; }

  ChapterSetupData data;
  Harness h;
  // Per opening of the start room, the extras that stand in it (" obj_bonus_1 obj_bonus_2").
  std::vector<std::string> extrasAtOpening;
  StartJournal journal_{h};
  std::vector<std::string>& journal = journal_.lines;

 private:
  void registerStandIns();
  // "assets/levels/<level>/<room>/mod_<room less rm_>"
  std::string roomPath(const std::string& room) const;
};

}  // namespace qv::test
