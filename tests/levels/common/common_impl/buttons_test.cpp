// The puzzle buttons' handlers: which puzzle they act on, the rules id, and the skip gate.
#include "ho_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Calls the click handlers of the puzzle buttons and checks which puzzle receives the action,
// which rules dialog opens and when a skip is offered. Stubs for the sub-room and the open
// close-up read `zone` and `card` at call time, so a test chooses the place by setting these two
// strings. The puzzles are tables whose functions only write their own name to `seen`, next to the
// spied interface calls, and `take()` reads and empties that list. The record, by contrast, keeps
// its values between cases, so a loop has to set again whatever it depends on.
class ButtonsTest : public ::testing::Test, public HoFlowFixture {
 protected:
  void SetUp() override {
    start();
    onScreen = "mg_dial";
    auto common = h.rt.module("common");
    common->set("IsInSubRoom",
                rt::fn("IsInSubRoom", [this](const rt::Args&) { return Value(!zone.empty()); }));
    common->set("GetCurrentSubRoom", rt::fn("GetCurrentSubRoom", [this](const rt::Args&) {
                  return zone.empty() ? Value() : Value(zone);
                }));
    answer("interface", "GetCurrentComplexInv", [this] { return Value(card); });
    for (const char* op : {"DialogShow", "MapShow"}) spy("interface", op);
    auto room = puzzle("mg_dial");
    // Of the zones used here only zz_oldwell has a puzzle table in the room; zz_shelves has none,
    // which is what sends the buttons on to the close-up.
    room->set("zz_oldwell", puzzle("mg_dial.zz_oldwell"));
    h.rt.publish("mg_dial", room);
    h.rt.publish("inventory2",
                 rt::newTable({{"complex_tabletphoto", puzzle("inventory2.complex_tabletphoto")}}));
    // The close-up's puzzle is published in `inventory2`, the inventory that goes with chapter
    // level2.
    trackCommonRecord()->set("chapter", "level2");
    // Drops the calls recorded while starting, so the first `take()` of a test holds only its own.
    seen.clear();
  }
  rt::TablePtr trackCommonRecord() { return rt::ensureTable(track(), "common"); }
  rt::TablePtr puzzle(const std::string& name) {
    auto t = rt::newTable();
    for (const char* op : {"Reset", "Skip"})
      t->set(op, rt::fn(name + "." + op, [this, name, op](const rt::Args&) {
               // The full name is logged, so "mg_dial.zz_oldwell.Reset()" and "mg_dial.Reset()"
               // show which of the two puzzles was reached.
               seen.push_back(name + "." + op + "()");
               return Value();
             }));
    return t;
  }
  // `useSkip` -1: the switch missing.
  void setMode(int mode, int useSkip) {
    record()->set("gamemode", mode);
    // A nil value takes the key out, which tests a profile that never stored the switch, as
    // opposed to one that stored 0.
    rt::ensureTable(record(), "custom_gamemode")
        ->set("use_skip", useSkip < 0 ? rt::Value() : rt::Value(useSkip));
  }

  std::string zone;
  std::string card;
};

// The close-up's visit over a zone without a puzzle of its own counts to the close-up's win; over
// a zone puzzle, to the zone's.
TEST_F(ButtonsTest, ACloseUpsPuzzleOverAZoneWithoutOneIsTheOneShown) {
  struct Case {
    const char* zone;
    const char* started;
  };
  const Case cases[] = {{"zz_shelves", "win_tabletphoto"}, {"zz_oldwell", "win_oldwell"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    // Both entries are zeroed in each round; otherwise the start marked in one case could satisfy
    // the next.
    for (const char* e : {"win_tabletphoto", "win_oldwell"}) entry(e)->set("start", 0);
    zone = c.zone;
    card = "inv_complex_tabletphoto";
    impl("MiniGameShow", {"tabletphoto"});
    EXPECT_EQ(entry(c.started)->get("start"), Value(1));
    // The zone without a puzzle must not gain a win entry of its own in the saved track.
    EXPECT_FALSE(track()->get("win_shelves").isTable());
  }
}

TEST_F(ButtonsTest, TheButtonsActOnTheOpenZoneThenTheOpenCloseUpThenTheRoom) {
  struct Case {
    const char* zone;
    const char* card;
    const char* reset;
    const char* info;
  };
  // The order is a zone with a puzzle, then the close-up, then the room. The rules id follows the
  // same choice: `info_` and the short name, with `complex_` added for a close-up.
  const Case cases[] = {
      {"", "", "mg_dial.Reset()", "info_dial"},
      {"zz_oldwell", "", "mg_dial.zz_oldwell.Reset()", "info_oldwell"},
      {"", "inv_complex_tabletphoto", "inventory2.complex_tabletphoto.Reset()",
       "info_complex_tabletphoto"},
      {"zz_oldwell", "inv_complex_tabletphoto", "mg_dial.zz_oldwell.Reset()", "info_oldwell"},
      // A zone without a puzzle of its own leaves the buttons to the close-up over it.
      {"zz_shelves", "inv_complex_tabletphoto", "inventory2.complex_tabletphoto.Reset()",
       "info_complex_tabletphoto"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + "/" + c.card);
    zone = c.zone;
    card = c.card;
    impl("ButtonReset_Click");
    EXPECT_EQ(take(), (Lines{c.reset}));
    impl("ButtonInfo_Click");
    EXPECT_EQ(take(), (Lines{std::string("interface.DialogShow(") + c.info + ",512,384)"}));
  }
}

TEST_F(ButtonsTest, TheRulesOfAStagedPuzzleNameItsStage) {
  struct Case {
    const char* card;
    const char* entry;
    const char* info;
  };
  const Case cases[] = {
      {"", "win_dial", "info_dial_2"},
      {"inv_complex_tabletphoto", "win_tabletphoto", "info_complex_tabletphoto_2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    card = c.card;
    // A stage above zero is appended to the rules id, so stage 2 turns info_dial into info_dial_2;
    // without a saved stage the id stays plain.
    entry(c.entry)->set("stage", 2);
    impl("ButtonInfo_Click");
    EXPECT_EQ(take(), (Lines{std::string("interface.DialogShow(") + c.info + ",512,384)"}));
  }
}

TEST_F(ButtonsTest, TheRulesAreReadInTheTrackLastPlayed) {
  // The stage is stored only in the `secret` track. Reading any other track would give the id
  // without its suffix.
  entry("win_dial", "secret")->set("stage", 3);
  record()->set("currentprogress", "secret");
  impl("ButtonInfo_Click");
  EXPECT_EQ(take(), (Lines{"interface.DialogShow(info_dial_3,512,384)"}));
}

TEST_F(ButtonsTest, SkipIsGatedByTheGameModeAndTheCharge) {
  // Runs all 24 combinations of four modes, three switch states and two charge states.
  for (int mode = 0; mode <= 3; ++mode)
    for (int useSkip = -1; useSkip <= 1; ++useSkip)
      for (bool ready : {false, true}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " use_skip " + std::to_string(useSkip) +
                     (ready ? " ready" : " charging"));
        setMode(mode, useSkip);
        // `called` searches the whole call list, so a confirmation from an earlier combination
        // would count for this one if it stayed.
        calls.clear();
        impl("ButtonSkip_Click", {ready});
        // Modes 0 and 1 always allow a skip and mode 2 never does. Mode 3 follows its switch,
        // where a missing value counts as on: -1 and 1 allow, 0 refuses.
        const bool allowed = mode <= 1 || (mode == 3 && useSkip != 0);
        Lines shown = take();
        // The game mode is judged before the charge: in mode 2 an uncharged button still shows the
        // hardcore text, not the one about charging.
        if (!allowed)
          EXPECT_EQ(shown, (Lines{"interface.DialogShow(skp_hardcore,512,384)"}));
        else if (!ready)
          EXPECT_EQ(shown, (Lines{"interface.DialogShow(skip_not_ready,512,384)"}));
        else
          EXPECT_TRUE(shown.empty());
        // The confirmation dialog opens only when both conditions hold; the skip itself is left to
        // that dialog.
        EXPECT_EQ(called("dialog common skip_confirmation"), allowed && ready);
        EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::string& l) {
          return l.find(".Skip()") != std::string::npos;
        })) << "the handler itself never skips";
      }
}

TEST_F(ButtonsTest, TheMapButtonOpensTheMap) {
  impl("ButtonMap_Click");
  EXPECT_EQ(take(), (Lines{"interface.MapShow()"}));
}

TEST_F(ButtonsTest, APuzzleWithoutResetIsReportedAndNothingHappens) {
  // Replaces the room by an empty table. With no zone and no close-up open, the handler falls back
  // to this room and finds no Reset.
  h.rt.publish("mg_dial", rt::newTable());
  impl("ButtonReset_Click");
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(h.logged("common_impl.ButtonReset_Click: 'mg_dial' has no Reset; nothing is done"));
}

}  // namespace
}  // namespace qv::test
