// The log switch that takes the system-wide trace function over, and the log window.
#include "levels/common/cheater_ios/panel_fixture.h"

namespace qv::test {

// SetUp turns the switch on only after the base class has launched the game and loaded the panel,
// so start-up output stays with the platform. The expected strings below can therefore list
// nothing but the lines a test traces itself.
class Log : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel("init_log_switch");
  }
  // Goes through the platform's log service and not through a panel operation, so each line
  // reaches the panel only by way of the replaced trace function.
  void trace(const std::string& line) { h.pf.log.write(line); }
  std::string logged() { return state("log_text").str(); }
};

TEST_F(Log, EachLineIsAppendedAfterASeparatorWithTabsAsFourSpaces) {
  const auto platformLines = h.log().size();
  trace("one");
  trace("a\tb\t");
  // Every entry, the first one too, is preceded by a space and a newline. The tab at the end of
  // "a\tb\t" is widened like the one in the middle.
  EXPECT_EQ(logged(), " \none \na    b    ");
  // The platform's own output no longer sees them.
  EXPECT_EQ(h.log().size(), platformLines);
}

TEST_F(Log, TheOldestEntriesGoOnceTheLogPassesItsBound) {
  // One digit, 997 letters and the two separator characters make 1000 per entry, so five entries
  // come to exactly 5000.
  for (int i = 1; i <= 5; ++i) trace(std::to_string(i) + std::string(997, 'x'));
  ASSERT_EQ(logged().size(), 5000u);  // at the bound, nothing goes
  trace("last");
  // " \nlast" would bring the log to 5006. The whole first entry goes, not just six characters,
  // which leaves 4006.
  EXPECT_EQ(logged(), " \n2" + std::string(997, 'x') + " \n3" + std::string(997, 'x') + " \n4" +
                          std::string(997, 'x') + " \n5" + std::string(997, 'x') + " \nlast");
}

TEST_F(Log, ASingleOverlongEntryIsKeptWholeUntilTheNextLine) {
  trace("old");
  const std::string big(6000, 'z');
  trace(big);
  // The entry takes 6002 characters with its separator. The older line is dropped for it, but the
  // newest entry is neither cut nor dropped, even above the bound.
  EXPECT_EQ(logged(), " \n" + big);
  trace("next");
  EXPECT_EQ(logged(), " \nnext");
}

TEST_F(Log, PuttingTheOriginalBackSendsLinesToThePlatformAgain) {
  trace("to the panel");
  // An empty function gives the trace back to the platform. The panel's text stays as it was,
  // neither cleared nor extended.
  h.pf.log.replaceTrace({});
  trace("to the platform");
  EXPECT_TRUE(h.logged("to the platform"));
  EXPECT_FALSE(h.logged("to the panel"));
  EXPECT_EQ(logged(), " \nto the panel");
}

// ---- the window ----

TEST_F(Log, TheWindowShowsTheLogAsItStoodWhenItOpened) {
  trace("first");
  panel("CheIOS_LogShow");
  EXPECT_TRUE(props("wnd_dialog_cheater_log_win").visible);
  EXPECT_TRUE(props("wnd_dialog_cheater_log_win").input);
  EXPECT_EQ(text("txt_dialog_cheater_log_text"), " \nfirst");
  // A second call while the window is open neither closes it nor appends the text again.
  panel("CheIOS_LogShow");
  EXPECT_EQ(text("txt_dialog_cheater_log_text"), " \nfirst");
  trace("while open");
  EXPECT_EQ(text("txt_dialog_cheater_log_text"), " \nfirst");
}

TEST_F(Log, TheLogButtonAlternatesAndClosingResetsTheTextAndTheThumb) {
  // The toggle closes the log and hands the log button its opening.
  panel("CheIOS_Cheater", {"visible"});
  // Lets the toggle's input block and flash run out, so that the click below reaches the log
  // button.
  tick(0.5);
  trace("line");
  click("wnd_dialog_cheater_log");
  EXPECT_TRUE(props("wnd_dialog_cheater_log_win").visible);
  // Moves the thumb and the text away from their start, so that the reset checked below has
  // something to undo.
  dragTo("obj_dialog_cheater_scroll_log_drag", 400);
  click("wnd_dialog_cheater_log");
  EXPECT_FALSE(props("wnd_dialog_cheater_log_win").visible);
  EXPECT_FALSE(props("wnd_dialog_cheater_log_win").input);
  EXPECT_EQ(text("txt_dialog_cheater_log_text"), "");
  EXPECT_EQ(props("txt_dialog_cheater_log_text").y, 0);
  for (const char* thumb :
       {"spr_dialog_cheater_scroll_log_drag", "obj_dialog_cheater_scroll_log_drag"}) {
    EXPECT_EQ(props(thumb).x, 0) << thumb;
    EXPECT_EQ(props(thumb).y, -276) << thumb;
  }
  click("wnd_dialog_cheater_log");
  EXPECT_TRUE(props("wnd_dialog_cheater_log_win").visible);
}

TEST_F(Log, TheThumbsEndsShowTheTopAndMoveTheTextUpByItsWholeHeight) {
  for (int i = 0; i < 30; ++i) trace("line " + std::to_string(i));
  panel("CheIOS_LogShow");
  const double height = scene().drawnSize("txt_dialog_cheater_log_text").y;
  // With a height of 0 both ends would expect the same text position and the loop would prove
  // nothing.
  ASSERT_GT(height, 0);
  struct End {
    double pointerY, thumbY, textY;
  };
  // Heights 135 to 716 and thumb positions -276 to 305 both span 581, so the thumb follows the
  // pointer one to one. 100 and 760 lie outside and must be held at the ends. Top and bottom
  // alternate, so each drag starts from the opposite end and relies on where the last drop left
  // the handle.
  for (const End& e :
       std::vector<End>{{100, -276, 0}, {760, 305, -height}, {135, -276, 0}, {716, 305, -height}}) {
    SCOPED_TRACE(e.pointerY);
    dragTo("obj_dialog_cheater_scroll_log_drag", e.pointerY);
    EXPECT_EQ(props("spr_dialog_cheater_scroll_log_drag").y, e.thumbY);
    EXPECT_DOUBLE_EQ(props("txt_dialog_cheater_log_text").y, e.textY);
    // Dropped, the handle takes the thumb's place.
    EXPECT_EQ(props("obj_dialog_cheater_scroll_log_drag").y, e.thumbY);
  }
}

}  // namespace qv::test
