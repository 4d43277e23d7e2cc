// Forcing events, the progress and room lists with their scroll, and the search keyboard.
#include <cmath>
#include <limits>

#include "levels/common/cheater_ios/panel_fixture.h"
#include "platform/headless/transporter.h"

namespace qv::test {

namespace {

// Runs the cheat panel's operations on a small list of events and rooms and checks the rows,
// colours and texts in the scene. The progress list holds the undone events, and pressing a row
// forces the events up to it, while a room row travels to its room. PanelTest supplies the events
// and the helpers, take returns the parts run since it was last called, LongList swaps in
// seventeen events to make the list scroll, and Search types into the keyboard above an open
// progress list.
const pf::Color kWhite{1, 1, 1}, kGrey3{0.3, 0.3, 0.3};

}  // namespace

// ---- events ----

TEST_F(PanelTest, NextMarksTheFirstUndoneEventAndItsItemFliesInFromTheScene) {
  panel("CheIOS_Cheater", {"next"});
  EXPECT_TRUE(done("get_key"));
  EXPECT_FALSE(done("clk_sign"));
  EXPECT_EQ(take(), (std::vector<std::string>{"part get_key instant", "part get_key rm_hall"}));
  // No execution flag: the key's picture flies to its slot instead of being deleted.
  const std::string holder = scene().parent("gfx_hall_key");
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // lets the name continue after it.
  EXPECT_EQ(holder.rfind("fly_int_inventory_key", 0), 0u) << holder;
  EXPECT_TRUE(h.hp.transporter().flying(holder));
}

TEST_F(PanelTest, NextWithEveryEventDoneMarksNothingAndDrainsNothing) {
  for (const auto& e : events) markDone(e);
  // A part left waiting for the hall: a drain would run it.
  run("common.AddSubscribersToQueue('clk_sign')");
  // With nothing left undone the search settles on the last event, giving its index 7 for true and
  // its name for false.
  EXPECT_EQ(panel("CheIOS_ProgressFind", {true}), rt::Value(7));
  EXPECT_EQ(panel("CheIOS_ProgressFind", {false}), rt::Value("get_coin"));
  panel("CheIOS_Cheater", {"next"});
  EXPECT_TRUE(take().empty());
}

TEST_F(PanelTest, ARowPressForcesTheRangeDrainsForTheRecordedRoomAndClosesTheList) {
  // An event without an entry is passed over, and gets none.
  track()->set("clk_sign", rt::Value());
  panel("CheIOS_Cheater", {"progress"});
  // Typed only so that the keyboard has a text and a result. The checks for empty fields further
  // down would prove nothing otherwise.
  panel("CheIOS_ButtonTap", {"g"});
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "g");
  click("spr_dialog_cheater_progress_4");  // opn_garden
  // The range runs from the first undone event to the pressed row, here 1 to 4. Event 5,
  // vid_intro, lies beyond it and stays undone.
  for (const char* e : {"get_key", "use_key", "opn_garden"}) EXPECT_TRUE(done(e)) << e;
  EXPECT_TRUE(track()->get("clk_sign").isNil());
  EXPECT_FALSE(done("vid_intro"));
  // The hall's parts run now; the garden's wait for the garden.
  EXPECT_EQ(take(), (std::vector<std::string>{"part get_key instant", "part get_key rm_hall"}));
  EXPECT_FALSE(props("obj_dialog_cheater_list_full").visible);
  EXPECT_FALSE(props("obj_dialog_cheater_keyboard").visible);
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard_info"), "");
  EXPECT_EQ(props("txt_dialog_cheater_keyboard_info").font_color, (pf::Color{1, 1, 0}));
  // Entering the garden releases the part of use_key that was held back when the range was forced
  // in the hall.
  run("cmn.GotoRoom('rm_garden')");
  EXPECT_EQ(take(), std::vector<std::string>{"part use_key rm_garden"});
}

TEST_F(PanelTest, ExecuteRefusesARangeThatIsMissingBackwardsOrNotWhole) {
  // In order: no bounds, one bound, a range running backwards, a fraction, a value that is not a
  // number, an infinite bound, and a bound given as text, which is not converted.
  const std::vector<rt::Args> refused = {{},
                                         {3},
                                         {4, 2},
                                         {2.5, 3},
                                         {rt::Value(std::nan("")), 3},
                                         {1, rt::Value(std::numeric_limits<double>::infinity())},
                                         {1, "3"}};
  for (const auto& args : refused) panel("CheIOS_ProgressExecute", args);
  for (const auto& e : events) EXPECT_FALSE(done(e)) << e;
  // A range beyond the list's ends stops at them.
  panel("CheIOS_ProgressExecute", {-5, 99});
  for (const auto& e : events) EXPECT_TRUE(done(e)) << e;
}

// ---- lists ----

TEST_F(PanelTest, ProgressRowsListUndoneEventsByTheirIndexWithTintsAndColoursByName) {
  // The rows keep the index of their event, so the done event 2 leaves a gap in the names.
  markDone("clk_sign");
  panel("CheIOS_Cheater", {"progress"});
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "obj_dialog_cheater_progress_1", "obj_dialog_cheater_progress_3",
                        "obj_dialog_cheater_progress_4", "obj_dialog_cheater_progress_5",
                        "obj_dialog_cheater_progress_6", "obj_dialog_cheater_progress_7"}));
  EXPECT_EQ(props("obj_dialog_cheater_list").y, -233);
  // Rows are placed by their position among those shown, 32 apart. Event 4 is the third row, so
  // its y is 2 * 32 = 64 and the gap left by event 2 is closed.
  EXPECT_EQ(props("obj_dialog_cheater_progress_4").y, 64);
  EXPECT_EQ(text("txt_dialog_cheater_progress_6"), "win_desk");
  EXPECT_EQ(props("txt_dialog_cheater_progress_6").x, -110);
  EXPECT_EQ(props("txt_dialog_cheater_progress_6").font_size, 17);
  struct Row {
    int index;
    pf::Color tint, font;
  };
  // The tints alternate by shown position, so use_key, event 3 but second row, is grey. The name
  // of win_desk overrides this with pink. The font colour depends on the name alone.
  const pf::Color grey{0.5, 0.5, 0.5}, pink{1, 0.7, 0.7}, blue{0.7, 0.7, 1}, green{0.7, 1, 0.7};
  for (const Row& r : std::vector<Row>{{1, kWhite, kWhite},   // get_key, first row
                                       {3, grey, green},      // use_key, second row
                                       {4, kWhite, pink},     // opn_garden
                                       {5, grey, blue},       // vid_intro
                                       {6, pink, pink},       // win_desk: pink over grey
                                       {7, grey, kWhite}}) {  // get_coin
    SCOPED_TRACE(r.index);
    EXPECT_EQ(props("spr_dialog_cheater_progress_" + std::to_string(r.index)).tint, r.tint);
    EXPECT_EQ(props("txt_dialog_cheater_progress_" + std::to_string(r.index)).font_color, r.font);
  }
}

TEST_F(PanelTest, RoomRowsGoToTheirRoomAndAreColouredByKind) {
  panel("CheIOS_Cheater", {"rooms"});
  EXPECT_EQ(rows().size(), 4u);
  EXPECT_EQ(props("txt_dialog_cheater_room_3").font_color, (pf::Color{0.7, 0.7, 1}));  // ho_desk
  EXPECT_EQ(props("txt_dialog_cheater_room_4").font_color, (pf::Color{1, 0.7, 0.7}));  // mg_lock
  EXPECT_EQ(props("txt_dialog_cheater_room_2").font_color, kWhite);
  click("spr_dialog_cheater_room_2");
  EXPECT_FALSE(props("obj_dialog_cheater_list_full").visible);
  // The list closes at once, but the change of room needs time before GetCurrent reports the
  // garden.
  tick(1.5);
  EXPECT_EQ(run("room.GetCurrent()"), rt::Value("rm_garden"));
}

TEST_F(PanelTest, ABuildStartsFromANewContainer) {
  panel("CheIOS_Cheater", {"progress"});
  tick(0.2);
  panel("CheIOS_Cheater", {"rooms"});
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"obj_dialog_cheater_room_1", "obj_dialog_cheater_room_2",
                                      "obj_dialog_cheater_room_3", "obj_dialog_cheater_room_4"}));
  // Rows of the previous list must be gone, not merely hidden, or rows() and the scroll range
  // would be working with leftovers.
  EXPECT_FALSE(scene().exists("obj_dialog_cheater_progress_1"));
}

class LongList : public PanelTest {
 protected:
  // The constructor runs before SetUp, so the seventeen names are in place when the fixture is set
  // up.
  LongList() {
    events.clear();
    for (int i = 1; i <= 17; ++i) events.push_back("get_thing" + std::to_string(i));
  }
};

TEST_F(LongList, SixteenRowsFitAndASeventeenthScrollsTheListByItsPitch) {
  markDone("get_thing1");
  panel("CheIOS_Cheater", {"progress"});
  // One of the seventeen is done, which leaves sixteen. They fit exactly, so the scroll factor is
  // 0 and the bar is neither visible nor usable.
  EXPECT_EQ(rows().size(), 16u);
  EXPECT_EQ(state("value"), rt::Value(0));
  EXPECT_EQ(props("obj_dialog_cheater_scroll_full").opacity, 0);
  EXPECT_FALSE(props("obj_dialog_cheater_scroll_full").input);

  // A stored 0 counts as undone, so the event comes back as the seventeenth row.
  track()->get("get_thing1").table()->set("done", 0);
  tick(0.2);
  panel("CheIOS_Cheater", {"progress"});
  EXPECT_EQ(rows().size(), 17u);
  // One row too many is 32 of overflow, spread over the thumb's travel of 474. The factor is
  // therefore how far the list moves for each pixel of the thumb.
  EXPECT_DOUBLE_EQ(state("value").num(), 32.0 / 474);
  EXPECT_EQ(props("obj_dialog_cheater_scroll_full").opacity, 1);
  // The thumb follows the pointer 20 px above it and stops at both ends of its travel.
  struct Drag {
    double pointerY, thumbY, listY;
  };
  // A pointer at 250 puts the thumb at 230 and the list at -233 - 230 * 32 / 474. At 760 the thumb
  // would be at 740 and is held at 474, where the list has moved by the full 32 to -265. At 5 it
  // would be at -15 and is held at 0.
  for (const Drag& d : std::vector<Drag>{
           {250, 230, -233 - 230 * 32.0 / 474}, {760, 474, -265}, {5, 0, -233}, {494, 474, -265}}) {
    SCOPED_TRACE(d.pointerY);
    dragTo("spr_dialog_cheater_scroll", d.pointerY);
    EXPECT_DOUBLE_EQ(props("spr_dialog_cheater_scroll").y, d.thumbY);
    EXPECT_DOUBLE_EQ(props("obj_dialog_cheater_list").y, d.listY);
  }
  // Resets the thumb and the scroll factor together, so a later list does not start out scrolled.
  panel("CheIOS_clk");
  EXPECT_EQ(props("spr_dialog_cheater_scroll").y, 0);
  EXPECT_EQ(state("value"), rt::Value(0));
}

// ---- the search keyboard ----

class Search : public PanelTest {
 protected:
  // No event is marked done here, so the list has seven rows and each tint string seven letters.
  void SetUp() override {
    PanelTest::SetUp();
    panel("CheIOS_Cheater", {"progress"});
  }
  void tap(const std::string& keys) {
    // One call per character, as the keyboard's buttons would make, so each one searches and
    // sounds on its own.
    for (char c : keys) panel("CheIOS_ButtonTap", {std::string(1, c)});
  }
  // Each row group's tint, grey or white, in list order.
  std::string tints() {
    std::string out;
    // A row in neither colour becomes a question mark, so a tint caught between the two fails the
    // comparison.
    for (const auto& r : rows())
      out += props(r).tint == kGrey3 ? 'g' : props(r).tint == kWhite ? 'w' : '?';
    return out;
  }
  std::string result() { return text("txt_dialog_cheater_keyboard_info"); }
  pf::Color resultColour() { return props("txt_dialog_cheater_keyboard_info").font_color; }
  std::size_t keySounds() {
    std::size_t n = 0;
    // Each comparison adds 1 or 0. Only plays of the key sound count, not other operations or
    // other sounds.
    for (const auto& s : h.pf.sound.history())
      n += s.op == "play" && s.path == "assets/levels/common/keyboard/aud_enter_name";
    return n;
  }
};

TEST_F(Search, AMatchGreysTheOtherRowsAndCountsTheMatches) {
  tap("ge");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "ge");
  EXPECT_EQ(result(), "Found: 2");  // get_key, get_coin
  EXPECT_EQ(resultColour(), (pf::Color{1, 1, 0}));
  // Rows 1 and 7 match and stay white, and the five between them turn grey.
  EXPECT_EQ(tints(), "wgggggw");
  EXPECT_EQ(keySounds(), 2u);
  // The key flashes grey and back.
  tick(0.15);
  EXPECT_EQ(props("wnd_cheater_ios_keyboard_e").tint, (pf::Color{0.6, 0.6, 0.6}));
  tick(0.15);
  EXPECT_EQ(props("wnd_cheater_ios_keyboard_e").tint, kWhite);
}

TEST_F(Search, NoMatchSaysNotFoundInRedWithEveryRowWhiteAndKeepsTheText) {
  tap("gex");
  EXPECT_EQ(result(), "Not Found");
  EXPECT_EQ(resultColour(), (pf::Color{1, 0, 0}));
  // Without a match the rows all go back to white instead of all turning grey.
  EXPECT_EQ(tints(), "wwwwwww");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "gex");
  // A greyed row still executes like any other.
  for (int i = 0; i < 3; ++i) panel("CheIOS_BackspaceTap");
  tap("use");
  // Only use_key, the third row, contains the text. The click below lands on the first row, which
  // is grey at that moment.
  ASSERT_EQ(tints(), "ggwgggg");
  click("spr_dialog_cheater_progress_1");
  EXPECT_TRUE(done("get_key"));
}

TEST_F(Search, TheSixteenthCharacterOnlySoundsAndFlashes) {
  tap("_______________");
  ASSERT_EQ(text("txt_dialog_cheater_keyboard"), std::string(15, '_'));
  // The fifteen taps have sounded already, so the extra one is measured against this count.
  const auto sounds = keySounds();
  tap("e");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), std::string(15, '_'));
  EXPECT_EQ(keySounds(), sounds + 1);
  tick(0.15);
  EXPECT_EQ(props("wnd_cheater_ios_keyboard_e").tint, (pf::Color{0.6, 0.6, 0.6}));
}

TEST_F(Search, BackspaceSearchesAgainAndDownToEmptyClearsTheResult) {
  tap("use");
  ASSERT_EQ(result(), "Found: 1");
  panel("CheIOS_BackspaceTap");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "us");
  EXPECT_EQ(result(), "Found: 1");
  tap("x");
  ASSERT_EQ(result(), "Not Found");
  // Three steps take the text from "usx" through "us" and "u" to nothing. The last one clears the
  // result and restores its yellow instead of searching for an empty text.
  panel("CheIOS_BackspaceTap");
  panel("CheIOS_BackspaceTap");
  panel("CheIOS_BackspaceTap");
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "");
  EXPECT_EQ(result(), "");
  EXPECT_EQ(resultColour(), (pf::Color{1, 1, 0}));
  EXPECT_EQ(tints(), "wwwwwww");
  // And once more on the empty text.
  panel("CheIOS_BackspaceTap");
  EXPECT_EQ(result(), "");
  EXPECT_EQ(tints(), "wwwwwww");
}

TEST_F(Search, AKeyWithoutACharacterIsRefusedAndADigitMayComeAsANumber) {
  panel("CheIOS_ButtonTap", {});
  EXPECT_TRUE(h.logged("CheIOS_ButtonTap: no character given"));
  // The refusal comes before the sound, so a call without a character is silent.
  EXPECT_EQ(keySounds(), 0u);
  panel("CheIOS_ButtonTap", {7});
  EXPECT_EQ(text("txt_dialog_cheater_keyboard"), "7");
  // The number 7 was turned into text and searched for, and no event name contains it.
  EXPECT_EQ(result(), "Not Found");
}

TEST_F(Search, BackspaceBeforeAnyTapSoundsWithoutAFlash) {
  panel("CheIOS_BackspaceTap");
  EXPECT_EQ(keySounds(), 1u);
  EXPECT_EQ(result(), "");
  // This is the moment at which a flash would be at its darkest. No key has been tapped yet, so
  // there is none to flash, and the first keys checked are still white.
  tick(0.15);
  for (const char* key : {"wnd_cheater_ios_keyboard_a", "wnd_cheater_ios_keyboard_0"})
    EXPECT_EQ(props(key).tint, kWhite) << key;
}

}  // namespace qv::test
