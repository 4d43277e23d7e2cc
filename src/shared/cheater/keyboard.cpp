// The console and its on-screen keyboard. The console only writes its line to the debug log:
// nothing typed there is ever parsed or run.
#include <array>

#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/cheater/cheater.h"
#include "shared/room_util.h"

namespace qv::cheater {

namespace {

constexpr const char* kField = "ted_cheater_execute";
constexpr const char* kKeys = "cheater_console_keyboard_keys";
constexpr const char* kButton = "spr_cheater_console_keyboard";
// The number of keys in each row, 33 in all. The label tables are 11 wide, so the shorter rows end
// in null pointers; a loop over labels must stop at these counts, or it would build a string from
// null.
constexpr std::array<int, 4> kRowKeys{11, 9, 9, 4};
// "zz" leaves a key's label as it is.
constexpr const char* kKeep = "zz";

using Labels = std::array<std::array<const char*, 11>, 4>;
constexpr Labels kAbc{{{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", kKeep},
                       {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                       {"shift", "z", "x", "c", "v", "b", "n", "m", kKeep},
                       {kKeep, ",", kKeep, "."}}};
constexpr Labels kAbcShift{{{"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", kKeep},
                            {"A", "S", "D", "F", "G", "H", "J", "K", "L"},
                            {"shift", "Z", "X", "C", "V", "B", "N", "M", kKeep},
                            {kKeep, ",", kKeep, "."}}};
constexpr Labels k123{{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", kKeep},
                       {"#", "/", "{", "}", "(", ")", "*", ":", "\""},
                       {"shift", "[", "]", "+", "=", "-", "_", ";", kKeep},
                       {kKeep, ",", kKeep, "."}}};
// Only two keys differ from the plain "123" labels: "/" becomes "\" and the double quote becomes a
// single one. The rest keep what is drawn, which works because layoutSwitch draws the unshifted
// table first.
constexpr Labels k123Shift{
    {{kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
     {kKeep, "\\", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, "'"},
     {"shift", kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
     {kKeep, ",", kKeep, "."}}};

// Rows and keys count from 1 in the object names, while the tables count from 0; hence the "- 1"
// wherever a table is read.
std::string key(int row, int j) {
  return "spr_cheater_console_keyboard_keys_" + std::to_string(row) + "_" + std::to_string(j);
}
// The label's name is the key's with "spr" replaced by "txt". typeKey makes the same swap, so the
// two must stay in step.
std::string label(int row, int j) {
  return "txt" + key(row, j).substr(3);
}

// The length of the text without its last character, read as UTF-8: continuation bytes go with
// the byte that leads them.
std::size_t withoutLastCharacter(const std::string& text) {
  std::size_t at = text.size();
  while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) --at;
  // `at` now stands just past the leading byte, so one more comes off. "aé" takes 3 bytes: the
  // loop stops at 2 and the result is 1, leaving "a". The test keeps an empty text from wrapping
  // below zero.
  return at > 0 ? at - 1 : 0;
}

}  // namespace

void Cheater::initKeyboard() {
  using E = pf::PointerEvent;
  for (int row = 1; row <= 4; ++row) {
    for (int j = 1; j <= kRowKeys[row - 1]; ++j) {
      const std::string k = key(row, j);
      on(k, E::Down, "KeyDown", [k](Cheater& c) { c.typeKey(k, std::nullopt); });
      for (bool enter : {true, false}) {
        on(k, enter ? E::Enter : E::Leave, "KeyOver", [k, enter](Cheater& c) {
          setCursor(c.ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
          setTint(c.scene(), k, {.r = enter ? 0 : 1});
        });
      }
    }
  }
  // These special keys are bound after the loop so that their action takes the place of the plain
  // KeyDown set there; the loop's hover handlers stay in force.
  on(key(1, 11), E::Down, "Backspace", [](Cheater& c) { c.backspace(); });
  on(key(3, 1), E::Down, "ShiftDown", [](Cheater& c) { c.shiftDown(); });
  on(key(3, 9), E::Down, "Execute", [](Cheater& c) {
    // The line is logged first, then the toggle hides the keyboard, which is open since one of its
    // keys was just pressed. The field keeps its text.
    c.consoleDown();
    c.keyboardButton();
  });
  on(key(4, 1), E::Down, "Switch", [](Cheater& c) { c.layoutSwitch(); });
  // The symbol is passed explicitly because this key's label is left to the layout and need not be
  // a space.
  on(key(4, 3), E::Down, "Space", [](Cheater& c) { c.typeKey(key(4, 3), std::string(" ")); });
}

void Cheater::consoleClearDown() {
  scene().setProp(kField, prop::text, "");
}

void Cheater::consoleDown() {
  const pf::ObjectProps* p = scene().get(kField);
  calls::common::logTrace(ctx_, 1, "Code executed: " + (p ? p->text : std::string()));
}

void Cheater::keyboardButton() {
  const pf::ObjectProps* p = scene().get(kKeys);
  // A missing key group gives false, so nothing is drawn for it.
  const bool show = p && !p->visible;
  scene().set(kKeys, rt::Table{{prop::visible, show}, {prop::input, show}});
  // The keyboard returns to unshifted letters on opening and on closing alike.
  layout_ = "abc";
  shift_ = false;
  if (show) keyboardUpdate();
}

void Cheater::keyboardButtonLook(bool enter) {
  setCursor(ctx_, enter ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  setTint(scene(), kButton, {.r = enter ? 0 : 0.9});
}

void Cheater::keyboardUpdate() {
  const Labels& labels =
      layout_ == "abc" ? (shift_ ? kAbcShift : kAbc) : (shift_ ? k123Shift : k123);
  for (int row = 1; row <= 4; ++row) {
    for (int j = 1; j <= kRowKeys[row - 1]; ++j) {
      const std::string text = labels[row - 1][j - 1];
      if (text != kKeep && scene().exists(label(row, j)))
        scene().setProp(label(row, j), prop::text, text);
    }
  }
}

// What is typed is the label on screen, so the layout and shift need no lookup here: the labels
// drawn by keyboardUpdate decide the character. A key without a label adds nothing.
void Cheater::typeKey(const std::string& k, const std::optional<std::string>& symbol) {
  std::string typed;
  if (symbol) {
    typed = *symbol;
  } else if (const pf::ObjectProps* l = scene().get("txt" + k.substr(3))) {
    typed = l->text;
  }
  const pf::ObjectProps* field = scene().get(kField);
  if (!field) return;
  scene().setProp(kField, prop::text, field->text + typed);
  // Shift holds for one key: after shift, "q" types "Q", then the labels go back and the next
  // press types "q".
  if (shift_) {
    shift_ = false;
    keyboardUpdate();
  }
}

void Cheater::shiftDown() {
  shift_ = !shift_;
  keyboardUpdate();
}

void Cheater::layoutSwitch() {
  // The key shows the layout being left, the one its next press returns to, so the label must be
  // written before layout_ changes: going from "abc" to "123", it reads "abc".
  scene().setProp(label(4, 1), prop::text, layout_);
  layout_ = layout_ == "abc" ? "123" : "abc";
  shift_ = false;
  keyboardUpdate();
}

void Cheater::backspace() {
  const pf::ObjectProps* field = scene().get(kField);
  if (!field || field->text.empty()) return;
  scene().setProp(kField, prop::text, field->text.substr(0, withoutLastCharacter(field->text)));
}

}  // namespace qv::cheater
