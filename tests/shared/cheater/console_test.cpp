// The room list, and the console with its on-screen keyboard: the console logs its line and runs
// nothing.
#include "shared/cheater/cheater_fixture.h"

namespace qv::test {
namespace {

// Rows and keys count from 1, so keyName(3, 9) gives "spr_cheater_console_keyboard_keys_3_9", the
// key the tests press to execute.
std::string keyName(int row, int j) {
  return "spr_cheater_console_keyboard_keys_" + std::to_string(row) + "_" + std::to_string(j);
}
// Dropping the three letters "spr" keeps the underscore, so a key and its label differ only in
// prefix: "txt_cheater_console_keyboard_keys_2_1" labels key 1 of row 2.
std::string labelName(int row, int j) {
  return "txt" + keyName(row, j).substr(3);
}

class CheaterConsole : public CheaterTest {
 protected:
  explicit CheaterConsole(bool editor = true) : CheaterTest(cheatBuild(editor)) {}
  // The panel has to be toggled on before its objects can be clicked. Each test then begins with
  // the keyboard open, so a test's first click on the keyboard button hides it.
  void SetUp() override {
    inChapter();
    toggle();
    click("spr_cheater_execute_back");
    click("spr_cheater_console_keyboard");
  }
  std::string field() { return text("ted_cheater_execute"); }
  void setField(const std::string& t) { h.pf.scene.setProp("ted_cheater_execute", "text", t); }
  void press(int row, int j) { click(keyName(row, j)); }
  std::string label(int row, int j) { return text(labelName(row, j)); }
  // Both flags must hold: a keyboard that is drawn but takes no input does not count as shown.
  bool keyboardShown() {
    const auto& p = props("cheater_console_keyboard_keys");
    return p.visible && p.input;
  }
};

TEST_F(CheaterConsole, TheExecuteKeyLogsTheLineHidesTheKeyboardAndRunsNothing) {
  EXPECT_TRUE(keyboardShown());
  press(1, 1);
  press(3, 9);
  EXPECT_TRUE(h.logged("[ cmn.UNKNOWN ] || Code executed: q"));
  EXPECT_FALSE(keyboardShown());
  EXPECT_EQ(field(), "q");

  // Taken before the line is executed. The tick further down gives a level switch time to happen,
  // so an equal count shows the text was only logged.
  const int switches = h.levelSwitches();
  setField("common.LevelSwitch('level2')");
  // The first execute hid the keyboard, so it has to be reopened before its key can be pressed
  // again.
  click("spr_cheater_console_keyboard");
  press(3, 9);
  h.tick(1);
  EXPECT_TRUE(h.logged("Code executed: common.LevelSwitch('level2')"));
  EXPECT_EQ(h.levelSwitches(), switches);
  click("spr_cheater_console_clear");
  EXPECT_EQ(field(), "");
}

class CheaterPlainConsole : public CheaterConsole {
 protected:
  // Only the editor flag differs; the inherited SetUp opens the same console and keyboard.
  CheaterPlainConsole() : CheaterConsole(false) {}
};

TEST_F(CheaterPlainConsole, WritesNothingWithoutTheLevelledLog) {
  setField("anything");
  press(3, 9);
  EXPECT_FALSE(h.logged("Code executed"));
}

TEST_F(CheaterConsole, ShiftActsOnOneCharacter) {
  press(3, 1);
  EXPECT_EQ(label(2, 1), "A");
  // The first press uses up the shift and types "A", the second types "a".
  press(2, 1);
  press(2, 1);
  EXPECT_EQ(field(), "Aa");
  EXPECT_EQ(label(2, 1), "a");
  EXPECT_EQ(label(3, 1), "shift");
}

TEST_F(CheaterConsole, TheLayoutSwitchShowsTheLayoutItReturnsTo) {
  // Key 11 of row 1 is backspace, which has to keep its label when the ten keys before it turn
  // into digits.
  const std::string kept = label(1, 11);
  press(4, 1);
  EXPECT_EQ(label(4, 1), "abc");
  const std::vector<std::string> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(label(1, j), digits[j - 1]) << j;
  EXPECT_EQ(label(1, 11), kept);
  EXPECT_EQ(label(2, 2), "/");
  EXPECT_EQ(label(2, 9), "\"");
  EXPECT_EQ(label(3, 7), "_");
  // Shift in "123" changes only the slash and the double quote.
  press(3, 1);
  EXPECT_EQ(label(2, 2), "\\");
  EXPECT_EQ(label(2, 9), "'");
  EXPECT_EQ(label(1, 1), "1");
  EXPECT_EQ(label(2, 1), "#");
  EXPECT_EQ(label(3, 2), "[");
  press(2, 2);
  EXPECT_EQ(field(), "\\");
  // Hiding and showing returns to "abc"; the switch key keeps its label.
  click("spr_cheater_console_keyboard");
  click("spr_cheater_console_keyboard");
  EXPECT_EQ(label(1, 1), "q");
  EXPECT_EQ(label(4, 1), "abc");
  // Key 3 of row 4 types a space, added after the backslash already in the field.
  press(4, 3);
  EXPECT_EQ(field(), "\\ ");
}

TEST_F(CheaterConsole, BackspaceRemovesWholeCharacters) {
  press(1, 11);
  EXPECT_EQ(field(), "");
  // "é" and "€" are two and three bytes long.
  setField("ab\xC3\xA9\xE2\x82\xAC");
  press(1, 11);
  EXPECT_EQ(field(), "ab\xC3\xA9");
  press(1, 11);
  EXPECT_EQ(field(), "ab");
  press(1, 11);
  EXPECT_EQ(field(), "a");
}

TEST_F(CheaterConsole, EnterInTheConsoleFieldDoesNothingWithoutANoteBeingTyped) {
  setField("typed");
  // The field needs the focus first, so that Enter is really delivered to it.
  h.hp.pointer().focusText("ted_cheater_execute");
  h.hp.pointer().pressKey(pf::Pointer::kEnter);
  EXPECT_EQ(field(), "typed");
  EXPECT_FALSE(h.logged("Code executed"));
}

class CheaterRooms : public CheaterTest {
 protected:
  void SetUp() override {
    inChapter();
    toggle();
  }
};

TEST_F(CheaterRooms, ListsTheChaptersModulesTintedByKindAndAClickGoesThereSaving) {
  auto names = rt::newList({"rm_parkinglot", "ho_lookintopast", "mg_connections", "rm_alley"});
  // The names go in before the list is opened, replacing the chapter's own.
  h.rt.global("game").table()->set("room_names", names);
  click("spr_cheater_room_back");
  // Rows 1 and 4 share the "rm_" prefix and therefore the tint.
  const std::vector<pf::Color> tints = {
      {1, 0.95, 0.95}, {1, 1, 0.95}, {1, 0.95, 1}, {1, 0.95, 0.95}};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(text("txt_cheater_room_" + std::to_string(r)), names->get(r).str());
    EXPECT_EQ(props("spr_cheater_room_" + std::to_string(r)).tint, tints[r - 1]) << r;
  }
  EXPECT_FALSE(props("obj_cheater_room_arrow_right").visible);
  click("spr_cheater_room_4");
  h.tick(1.5);
  EXPECT_FALSE(props("cheater_room_list").visible);
  auto common = rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "common"});
  EXPECT_EQ(common.get("currentroom").str(), "rm_alley");
  EXPECT_EQ(h.rt.call("room", "GetCurrent").str(), "rm_alley");
  EXPECT_EQ(text("txt_cheater_current_room"), "rm_alley");
}

TEST_F(CheaterRooms, ASingleNameAfterAFullPageOpensASixthColumn) {
  auto names = rt::newTable();
  // One name more than a full page of 175: it gets a column of its own instead of a second page.
  for (int i = 1; i <= 176; ++i) names->push("rm_r" + std::to_string(i));
  h.rt.global("game").table()->set("room_names", names);
  click("spr_cheater_room_back");
  EXPECT_TRUE(exists("spr_cheater_room_176"));
  EXPECT_EQ(h.pf.scene.parent("spr_cheater_room_176"), "cheater_room_column_6");
  EXPECT_FALSE(props("obj_cheater_room_arrow_right").visible);
  names->push("rm_r177");
  // Two clicks close and reopen the list, which then counts the 177th name and needs the arrow.
  click("spr_cheater_room_back");
  click("spr_cheater_room_back");
  EXPECT_TRUE(props("obj_cheater_room_arrow_right").visible);
}

}  // namespace
}  // namespace qv::test
