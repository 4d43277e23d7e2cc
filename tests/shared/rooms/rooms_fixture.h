// A small chapter "level9" registered in the test: two rooms, a hidden-object scene, a minigame,
// gates, a zoom zone and a scrolling zoom zone, with a key to take and use and a coin to take.
//
//   rm_hall    start room: the key (get_key), the gates to rm_garden, ho_desk and mg_lock, and
//              the zone zz_hall_box with the coin (get_coin) and the lock the key opens (use_key);
//              the dialogue group obj_hall_dialog_zediza (skip_dlg_zediza), the figurines 2 and 5
//              and the morph obj_bonus_3
//   rm_garden  the way back, a sign that the key's `_loc` part shows, and the scrolling zones
//              zz_garden_wall (it has obj_garden_wall_background; the ivy lies at plan x 800)
//              and zz_garden_well, upright, with the bucket high up
//   ho_desk    find the pen (win_desk): the hall shows spr_hall_desk_done, the pen stays gone
//   mg_lock    press the button (win_lock); its Reset and Skip write "lock.Reset" and "lock.Skip",
//              and a skip solves it as the press does
//
// Every hook and handler part writes a line into `journal` ("rm_hall.PreOpen",
// "part get_key_end"), with the clock time in `times`.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/clock.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/child_process.h"
#include "support/harness.h"

namespace qv::test {

class RoomsTest : public ::testing::Test {
 protected:
  explicit RoomsTest(HarnessOptions o = {});

  // Registers the chapter's modules in a harness (a second harness plays the same chapter).
  void registerChapter(Harness& h);
  // Run by the chapter's start once its tables are made and its widgets added, before the level
  // loads: a test adds its own places and widgets here.
  virtual void extendChapter(Harness&) {}
  // Launch, a saved profile "tester", and the switch to level9; ends with rm_hall on screen.
  void startChapter(Harness& h, bool makeProfile = true);
  void SetUp() override { startChapter(h); }

  // Runs code as one platform callback.
  rt::Value run(const std::string& code) { return h.run(code); }
  rt::Value call(const std::string& module, const std::string& fn, const rt::Args& args = {});
  void tick(double s) { h.tick(s); }

  // Replaces an operation of a loaded module (or of a module table made here when none is
  // loaded) by one that writes "module.Op(arg,...)" into the journal and answers `answer`.
  void spy(const std::string& module, const std::string& op, rt::Value answer = {});
  // The same without the journal line: an operation that only answers.
  void answer(const std::string& module, const std::string& op, rt::Value value);

  // The journal since the last take.
  std::vector<std::string> take();
  // The journal lines that start with `prefix`.
  std::vector<std::string> takeOnly(const std::string& prefix);
  // Journal lines with their clock times, "0.5 rm_hall.Open".
  std::vector<std::string> takeTimed();
  void note(const std::string& line);

  pf::headless::HeadlessScene& scene() { return h.hp.scene(); }
  const pf::ObjectProps& props(const std::string& name);
  double opacity(const std::string& name) { return props(name).opacity; }
  std::string onScreen() { return call("room", "GetCurrent").str(); }
  rt::TablePtr record() { return h.pf.profiles.record(); }
  rt::Value trackCommon(const char* key);

  Harness h;
  std::vector<std::string> journal;
  std::vector<double> times;
};

std::string argsText(const rt::Args& a);

// A harness whose profiles live in `dir`, and a folder made before the harness that uses it.
HarnessOptions onDisk(const std::string& dir);
struct WithDataDir {
  TempDir dir;
};

}  // namespace qv::test
