// A small chapter "level9" with the touch developer panel loaded over it as a port would load it.
//
//   rooms      rm_hall (start room, the key gfx_hall_key) and rm_garden, then ho_desk and mg_lock,
//              which are listed but not built (the room list colours them by kind)
//   events     `events` of the test, by default seven: get_key (its instant part adds inv_key
//              flying from gfx_hall_key, its hall part takes the key away), clk_sign (hall),
//              use_key (garden), opn_garden, vid_intro, win_desk, get_coin
//
// Every part writes "part <event> <place>" into `journal`.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/config.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/services.h"
#include "platform/headless/timers.h"
#include "platform/headless/transporter.h"
#include "support/harness.h"

namespace qv::test {

class PanelTest : public ::testing::Test {
 protected:
  explicit PanelTest(HarnessOptions o = {});
  ~PanelTest() override;

  // Launch, the profile "tester", the chapter, then the panel loaded and its `Init` run.
  void SetUp() override;
  void startChapter();
  void loadPanel();
  // Records the developer keys that reach the bus from now on.
  void listenForKeys();

  rt::Value panel(const std::string& fn, const rt::Args& args = {});
  rt::Value run(const std::string& code) { return h.run(code); }
  void tick(double s) { h.tick(s); }
  // A press at the object's centre, and its release.
  void press(const std::string& object);
  void click(const std::string& object);
  // A drag of `object` from its centre to the game-field height `y`, released there.
  void dragTo(const std::string& object, double y);

  pf::headless::HeadlessScene& scene() { return h.hp.scene(); }
  const pf::ObjectProps& props(const std::string& name) { return h.props(name); }
  std::string text(const std::string& name) { return props(name).text; }
  // The state record `cheater_ios.cheater_ios`.
  rt::Value state(const char* key);
  rt::TablePtr track(const std::string& type = "std");
  bool done(const std::string& event);
  void markDone(const std::string& event);
  std::vector<std::string> take();
  // Rows of the open list by their object names, in their order in the container.
  std::vector<std::string> rows();
  // The developer keys sent on the bus since the test started.
  std::vector<int> keys() const { return keys_; }

  std::vector<std::string> events = {"get_key",   "clk_sign", "use_key", "opn_garden",
                                     "vid_intro", "win_desk", "get_coin"};
  Harness h;
  std::vector<std::string> journal;

 private:
  std::vector<int> keys_;
};

}  // namespace qv::test
