/*
 * Drives the video game through the harness: launches the profile, walks the screens, scripts the
 * draws and reads back pips, sounds and saved results. A duel test goes through enter, then
 * toDuel, which passes the choice itself, and only then counts its own times. Each helper that
 * moves on a screen also ticks the clock, so those seconds are already spent when it returns.
 */
#include "platform/headless/pointer.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "videogame_fixture.h"

namespace qv::test {

namespace {

// What the game's parts change in the lounge, and its way into the game.
const char* kLounge = R"json({"root": "rm_lounge", "parent": "rooms_hub", "objects": [
  {"name": "spr_lounge_back", "at": [512, 384], "size": [1024, 768], "state": "noinput"},
  {"name": "gmg_lounge_videogame", "at": [500, 300], "size": [100, 100],
   "down": "cmn.GotoRoomMDown('lounge_videogame')",
   "up": "cmn.GotoRoomMUp('lounge_videogame','mg_videogame')"}]})json";

}  // namespace

void VideogameTest::launch(bool fresh) {
  if (fresh) dir = std::make_unique<TempDir>();
  startOnProfile(h, *dir, "level2", fresh, {"beg_level2"}, [this](Harness& next) {
    // A new source for each launch, so draws left queued in an earlier run cannot reach the next
    // one; draws() feeds the latest.
    random = std::make_shared<rt::ScriptedRandom>();
    next.rt.setRandom(random);
    standInRoom(next, "assets/levels/level2/rm_lounge/mod_lounge", "rm_lounge", kLounge);
  });
}

void VideogameTest::enter() {
  run("cmn.GotoRoom('mg_videogame')");
  // Polls for up to 3 s in steps of 0.01 s, so little game time passes beyond the moment input
  // opens.
  for (int i = 0; i < 300 && !(onScreen() == "mg_videogame" && h->props("mg_videogame").input); ++i)
    tick(0.01);
  ASSERT_EQ(onScreen(), "mg_videogame");
}

void VideogameTest::leave() {
  run("cmn.GotoRoom('rm_lounge')");
  tick(2);
}

void VideogameTest::toChoice() {
  h->hp.pointer().click("obj_videogame_start_control");
  tick(0.85);
}

void VideogameTest::toDuel(int fighter) {
  toChoice();
  h->hp.pointer().click("obj_videogame_choose_" + std::to_string(fighter));
  // The choice window's fade, then the robots' intro.
  tick(1.3 + 0.01);
}

void VideogameTest::draws(const std::vector<int>& values) {
  for (int v : values) random->queueRange(v);
}

// Leaves the pointer down, so that the ticks before release() set how long a shield or charge is
// held.
void VideogameTest::press(int button) {
  const auto at = h->pf.pointer.centreOf("spr_videogame_button_" + std::to_string(button));
  ASSERT_TRUE(at);
  h->pf.pointer.press(at->x, at->y);
}

void VideogameTest::release() {
  h->pf.pointer.release();
}

std::string VideogameTest::result(const std::string& track) {
  auto e = entry(track);
  return e ? rt::dumpJson(e->get("state")) : "";
}

int VideogameTest::pips(int fighter) {
  int lit = 0;
  // A pip in mid-blink still has some opacity and counts as lit, so look after the blink has
  // ended.
  for (int n = 1; n <= 14; ++n)
    if (h->props("spr_videogame_hp_" + std::to_string(fighter) + "_" + std::to_string(n)).opacity >
        0)
      ++lit;
  return lit;
}

bool VideogameTest::buttonsTakeInput() {
  return h->props("obj_videogame_buttons").input;
}

int VideogameTest::sounds(const std::string& stem) {
  int n = 0;
  for (const auto& s : h->soundsPlayed())
    if (s == "assets/levels/level2/audio/sfx/aud_mg_videogame_" + stem) ++n;
  return n;
}

int VideogameTest::humsPlaying() {
  int n = 0;
  for (const auto& s : h->pf.sound.playing("snd"))
    if (s.find("_loop") != std::string::npos) ++n;
  return n;
}

bool VideogameTest::mark(const char* set) {
  return rt::getPath(rt::Value(h->pf.profiles.record()), {set, "win_videogame"}).truthy();
}

}  // namespace qv::test
