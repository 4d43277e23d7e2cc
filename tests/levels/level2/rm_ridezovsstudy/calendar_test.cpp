// The calendar on Ridezov's table on saved profiles with both items on the table: drops judged
// by the slots' windows, a miss sending the part home while the saved slot stays, the clamp,
// and the win part after a reload.
#include <algorithm>

#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "platform/headless/pointer.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

constexpr const char* kInsert = "aud_mmg_zz_ridezovstable_insert";
constexpr const char* kDrop = "aud_mmg_zz_ridezovstable_drop";
constexpr const char* kWrongSound = "aud_game_use_stuff_wrong";

// A point of the zone's space on the game field.
pf::Vec2 field(pf::Vec2 zone) {
  // The zone's origin lies at 512, 350 on the field: the zone point 100, 100 is pressed at 612,
  // 450.
  return {zone.x + 512, zone.y + 350};
}
std::size_t wrongTexts(const Strings& texts) {
  return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), "bbt_wrongapply"));
}

}  // namespace

// The saved number is the slot last taken and 0 means none. It is checked apart from where the
// part is shown, because the two differ after a miss.
TEST_F(StudyTest, ACalendarDropTakesEverySlotStrictlyWithinItsWindowAndAMissSendsThePartHome) {
  struct Case {
    const char* name;
    double saved;
    pf::Vec2 at;  // in the zone's space
    double stored;
    int shownOn;  // 0 the home point
    std::size_t inserts;
    bool won;
  };
  const pf::Vec2 seven = calendarSlot(7);
  // The window is open at its edge: 9 px off slot 7 counts, exactly 10 px does not. Where the
  // windows of 4 and 5 overlap both slots take the part in turn, so the insert sound plays twice
  // and 5, the later one, is stored. A miss leaves a saved 3 as it was.
  const Case cases[] = {
      {"9 px left of slot 7 and 9 px above it", 0, {seven.x - 9, seven.y - 9}, 7, 7, 1, true},
      {"exactly 10 px above slot 7", 0, {seven.x, seven.y - 10}, 0, 0, 0, false},
      {"on slot 3", 0, calendarSlot(3), 3, 3, 1, false},
      {"a later miss", 3, {100, 100}, 3, 0, 0, false},
      {"a point in the windows of slots 4 and 5", 0, {-211, -199}, 5, 5, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play(kCalendarLive, {{kTableWin, {c.saved}}});
    openZone(kTable);
    // Counted before the drop and subtracted afterwards, so texts shown earlier in the play do not
    // matter.
    const std::size_t texts = wrongTexts(h->texts());
    const pf::Vec2 p = field(c.at);
    dropCalendarAt(p.x, p.y);
    EXPECT_EQ(board(kTableWin), Numbers{c.stored});
    EXPECT_EQ(played(kInsert), c.inserts);
    const bool missed = c.inserts == 0;
    EXPECT_EQ(played(kDrop), missed ? 1u : 0u);
    EXPECT_EQ(wrongTexts(h->texts()) - texts, missed ? 1u : 0u);
    // A miss has its own drop sound and text; the game's general sound for a wrong use must stay
    // silent.
    EXPECT_EQ(played(kWrongSound), 0u);
    const pf::Vec2 shown = calendarSlot(c.shownOn);
    EXPECT_EQ(props(kCalendarPart).x, shown.x);
    EXPECT_EQ(props(kCalendarPart).y, shown.y);
    EXPECT_EQ(isDone(kTableWin), c.won);
    // Unlike the keypad and the platform, this win leaves its zone open and unlocked.
    EXPECT_EQ(zone(), kTable);
    EXPECT_FALSE(h->locked());
    if (!c.won) continue;
    // After the win the phone object is gone, the calendar itself takes input and the puzzle no
    // longer does.
    EXPECT_FALSE(exists("anm_ridezovstable_phone_use"));
    EXPECT_TRUE(props("anm_ridezovstable_calendar").input);
    EXPECT_FALSE(props("obj_ridezovstable_minigame").input);
  }
}

TEST_F(StudyTest, APartSentHomeShowsOnItsSavedSlotAtTheNextOpening) {
  play(kCalendarLive, {{kTableWin, {3}}});
  openZone(kTable);
  // On the zone this is 88, 100, a miss: the part goes home while the 3 stays saved, and the next
  // opening draws from the save.
  dropCalendarAt(600, 450);
  EXPECT_EQ(props(kCalendarPart).x, calendarSlot(0).x);
  closeZone();
  openZone(kTable);
  EXPECT_EQ(props(kCalendarPart).x, calendarSlot(3).x);
  EXPECT_EQ(props(kCalendarPart).y, calendarSlot(3).y);
}

TEST_F(StudyTest, TheDraggedPartIsHeldInsideTheClamp) {
  play(kCalendarLive);
  openZone(kTable);
  auto& pointer = h->hp.pointer();
  const auto from = pointer.centreOf(kCalendarHandle);
  ASSERT_TRUE(from);
  pointer.press(from->x, from->y);
  // Both points lie far outside the limits: 1020, 760 is 508, 410 in the zone and is held at 320,
  // 240. The limits are not symmetric, 320 to the right but 315 to the left.
  for (const pf::Vec2 to : {pf::Vec2{1020, 760}, pf::Vec2{2, 2}}) {
    pointer.move(to.x, to.y);
    const bool right = to.x > 512;
    EXPECT_EQ(props(kCalendarPart).x, right ? 320 : -315);
    EXPECT_EQ(props(kCalendarPart).y, right ? 240 : -240);
  }
  // Let go at the held corner, the part is on no slot, so it goes home and 0 stays stored.
  pointer.release();
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(board(kTableWin), Numbers{0});
  EXPECT_EQ(props(kCalendarPart).x, calendarSlot(0).x);
}

TEST_F(StudyTest, TheCalendarWonOnceLeavesTheBoxOpenAndThePartOnSlotSevenAfterAReload) {
  play(kCalendarLive);
  openZone(kTable);
  const pf::Vec2 p = field(calendarSlot(7));
  dropCalendarAt(p.x, p.y);
  ASSERT_TRUE(isDone(kTableWin));
  closeZone();
  resume();
  openZone(kTable);
  EXPECT_FALSE(exists("anm_ridezovstable_phone_use"));
  // The animation must already stand at frame 9 or later after the reload, not at its start.
  EXPECT_GE(props("anm_ridezovstable_calendar").frame, 9);
  EXPECT_FALSE(props("obj_ridezovstable_minigame").input);
  EXPECT_EQ(props(kCalendarPart).x, calendarSlot(7).x);
  EXPECT_EQ(props(kCalendarPart).y, calendarSlot(7).y);
}

TEST_F(StudyTest, AnUnplayableCalendarTakesNoDrag) {
  play({"use_importantdate"});
  openZone(kTable);
  EXPECT_FALSE(props("obj_ridezovstable_minigame").input);
  // Called directly, past the input flag checked above, so the script itself has to refuse the
  // drag; the missing take sound shows that it did.
  h->run("rm_ridezovsstudy.zz_ridezovstable.StartDrag()");
  EXPECT_EQ(played("aud_mmg_zz_ridezovstable_take"), 0u);
}

}  // namespace qv::test
