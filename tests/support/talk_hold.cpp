/*
 * Plays a chapter up to a running conversation, presses the gate as a pointer would, and then
 * plays the talk out to see that the HUD is usable again. Input goes through the player's text
 * commands, while results are read directly from the harness, its scene and pointer. The room must
 * be noted after the talk starts and before the press, as the later comparison rests on it.
 */
#include "support/talk_hold.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"

namespace qv::test {

namespace {

constexpr const char* kHudButtons[] = {"obj_int_button_hint_button", "obj_int_button_map",
                                       "obj_int_button_menu"};

}  // namespace

// The returned function keeps the two bare pointers, so the strings must live until it has run;
// string literals do.
std::function<void(Harness&)> listedThroughIn(const char* last, const char* room) {
  return [last, room](Harness& h) {
    markListedThrough(h, last);
    trackCommon(currentTrack(h.pf.profiles.record()))->set("currentroom", room);
  };
}

std::vector<std::string> hudButtonsNotPressable(Harness& h) {
  std::vector<std::string> out;
  for (const char* button : kHudButtons) {
    // A button that is absent or hidden is passed over, so an empty result does not prove that all
    // three are on screen.
    if (!h.pf.scene.exists(button) || !h.pf.scene.isShown(button)) continue;
    const auto at = h.pf.pointer.centreOf(button);
    // A button without a centre counts as hit by '' and is therefore listed.
    const std::string hit = at ? h.pf.pointer.objectAt(at->x, at->y) : "";
    if (hit != button)
      out.push_back(std::string(button) + " (a press there reaches '" + hit + "')");
  }
  return out;
}

void expectTalkHoldsTheRoom(const Chapter& chapter, const TalkLeft& c) {
  SCOPED_TRACE(c.name);
  StretchStart s(chapter, c.prepare, c.edition);
  Harness& h = *s.h;
  resumeIn(s, c.room, 30, chapter.track);
  // The asserts leave the function at once: without a running talk or a centre for the gate, the
  // steps after them would have nothing to test.
  ASSERT_TRUE(s.player->play(400, talking)) << s.player->stop().text();
  const std::string room = roomOnScreen(h.game.ctx());
  // A live gate is what the press reaches: holding the room is the gate's answer, not a cover's.
  const auto at = h.pf.pointer.centreOf(c.gate);
  ASSERT_TRUE(at) << c.gate;
  if (c.live) {
    ASSERT_EQ(h.pf.pointer.objectAt(at->x, at->y), c.gate);
  }

  // The press is sent by position, not by object name, so it lands on whatever is on top there,
  // also when the gate is not live.
  std::ostringstream press;
  press << "press " << at->x << " " << at->y;
  s.player->act(press.str());
  s.player->act("release");
  // Gives a room change started by the press time to show before the room is compared.
  s.player->act("tick 3");
  EXPECT_EQ(roomOnScreen(h.game.ctx()), room) << "the press on " << c.gate << " left the talk";
  EXPECT_TRUE(talking(h)) << "the press on " << c.gate << " ended the talk";

  // The talk is continued to its end; then the HUD answers again.
  const auto over = [](Harness& live) { return !talking(live) && idleButHudVideos(live); };
  ASSERT_TRUE(s.player->play(400, over)) << s.player->stop().text();
  // The after-text's panel lies over the hint button until a click puts it away.
  constexpr const char* kBlackBar = "obj_int_blackbartext_transpanent";
  if (h.pf.scene.exists(kBlackBar) && h.pf.scene.isShown(kBlackBar)) {
    s.player->act(std::string("click ") + kBlackBar);
    s.player->act("tick 1");
  }
  // Compared with an empty list so that a failure prints which buttons are blocked and by what.
  EXPECT_EQ(hudButtonsNotPressable(h), std::vector<std::string>{});
  EXPECT_EQ(playthroughFaults(h), std::vector<std::string>{});
}

}  // namespace qv::test
