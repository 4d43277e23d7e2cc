// The recording entered on the bonus chapter's track from Arthur's study, on a profile with the
// gramophone's four items in place (the car park and the lab stand in as empty rooms), and from
// the extras room's replay. A play runs on the clock for its melody's length, so the tests move
// the clock by hand where its timing counts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/room_fixture.h"

namespace qv::test {

inline constexpr const char* kGame = "mg_recording";
inline constexpr const char* kStudy = "rm_lvl4arthursstudy";
inline constexpr const char* kWin = "win_recording";
inline constexpr const char* kNotes = "get_lvl4arthursnotes";
inline constexpr const char* kFork = "get_pitchfork";
inline constexpr const char* kEntryGate = "gmg_lvl4arthursstudy_recording";
inline constexpr const char* kExitGate = "grm_recording_lvl4arthursstudy";
inline constexpr const char* kPlayLever = "obj_recording_lever_3";
inline constexpr const char* kPlayVideo = "vid_recording_lever_3";
inline constexpr const char* kRecord = "anm_recording_record";
inline constexpr const char* kWinAnim = "anm_recording_win";
inline constexpr const char* kTimer = "tmr_recording_timer";

class RecordingTest : public RoomFixture {
 public:
  RecordingTest();
  // A profile resumed in the study with the gramophone complete and `more` done.
  void resume(const Strings& more = {});
  // Into the game by the study's gate beside the gramophone.
  void enterFromStudy();
  // A press at the object's centre with nothing waited for.
  void tap(const std::string& o);
  // A lever clicked and its move let end.
  void click(int lever);
  // The saved {position, direction} pairs on a track ("" for the bonus chapter's), as JSON.
  std::string board(const std::string& track = "ext") const;
  rt::TablePtr gameEntry(const std::string& track = "ext") const;
  // The sound events on the music channel since the last call: "play <file>" or
  // "stop <file> <fade>".
  Strings music();
  // Times the sound (by file name) was played since the game's launch.
  int heard(const std::string& sound) const { return played(sound); }
  double leverX(int lever) const;

 private:
  std::size_t musicSeen_ = 0;
};

}  // namespace qv::test
