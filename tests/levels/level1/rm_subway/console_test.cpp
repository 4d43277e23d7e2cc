// The subway at the console, as a person plays it: the token at the turnstile's slot without and
// with the power, and a game saved after the mirror ending the chapter on its next entry.
#include <sstream>

#include "app/console.h"
#include "levels/level1/rm_subway/rm_subway.h"
#include "shared/saved_state.h"
#include "subway_fixture.h"
#include "support/game_entry.h"

namespace qv::test {
namespace {

class AtTheConsole : public SubwayTest {
 protected:
  // Emptying the buffer first means the returned text comes from this line alone. The console is
  // new for each call, so anything carried between calls lives in the game. A refused line fails
  // the test but still returns what it printed.
  std::string run(const std::string& line) {
    out_.str("");
    app::Console console(h->game, out_);
    EXPECT_TRUE(console.execute(line)) << line;
    return out_.str();
  }

 private:
  std::ostringstream out_;
};

TEST_F(AtTheConsole, TheTokenTurnsTheTurnstileOnlyOnceThePowerIsOn) {
  for (bool powered : {false, true}) {
    SCOPED_TRACE(powered ? "after the power" : "before the power");
    start(plus(powered ? kPowered : kTextbookTaken, {"get_token"}));
    enter();
    openZone(level1::subway::kTurnstile);
    h->run("int_blackbartext.Hide()");
    idle();
    run("drag inv_token obj_turnstile_use_token");
    // Without power the drop counts as one wrong use and `use_token` stays at 0, so the checks on
    // the coin sequence below are left out for this pass.
    if (!powered) {
      idle();
      EXPECT_EQ(wrongUses(), 1);
      EXPECT_NE(run("state progress.std.use_token").find("\"done\": 0"), std::string::npos);
      continue;
    }
    // Ticks are used here because waiting for idle could run past the moment to be checked: half a
    // second in, the event must still be unset.
    run("tick 0.5");
    EXPECT_NE(run("state progress.std.use_token").find("\"done\": 0"), std::string::npos)
        << "the coin sequence is still playing";
    run("tick 3");
    EXPECT_NE(run("state progress.std.use_token").find("\"done\": 1"), std::string::npos);
    EXPECT_EQ(h->props("anm_turnstile_turnstile").sequence, "func_coin_use");
  }
}

TEST_F(AtTheConsole, AGameSavedAfterTheMirrorEndsTheChapterOnItsNextEntry) {
  start(plus(kMirrorHeld, {"use_mysteriousmirror"}));
  run("call cmn.GotoRoom('rm_subway')");
  // Three seconds in, the outro must be on screen; the 40 after that let it run out, and only then
  // is the level switch looked for in the log.
  run("tick 3");
  EXPECT_EQ(h->props("vid_fullscreen_video").resource,
            "assets/levels/level1/rm_subway/vid_lvl1outro");
  run("tick 40");
  EXPECT_TRUE(
      h->logged("common.LevelSwitch: after this callback the framework restarts with "
                "common.Start('level2','2');"));
  // The progress is checked twice: the chapter as the console prints it, and the current room read
  // from the profile record.
  const std::string common = run("state progress.std.common");
  EXPECT_NE(common.find("\"chapter\": \"level2\""), std::string::npos) << common;
  const auto resume =
      trackCommon(progressTrack(h->pf.profiles.record(), "std"))->get("currentroom").toString();
  EXPECT_TRUE(atChapter2sStart(resume)) << common;
}

}  // namespace
}  // namespace qv::test
