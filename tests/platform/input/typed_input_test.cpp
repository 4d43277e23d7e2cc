#include <string>

#include "platform/input/input_fixture.h"

namespace qv::pf::headless::test {
namespace {

// Typed input reaches the text edit with the focus, and Enter runs its confirm handler.
class TypedInput : public Input {
 public:
  TypedInput() {
    group("room", roots::kLevelHub);
    scene.create("txt_name", ObjKind::TextEdit, "room");
    scene.set(
        "txt_name",
        *rt::newTable({{"x", 200},
                       {"y", 200},
                       {"hit", rt::newTable({{"x", -100}, {"y", -20}, {"w", 200}, {"h", 40}})}}));
    scene.setHandler("txt_name", PointerEvent::Confirm,
                     rt::Value(rt::fn("confirm", [this](const rt::Args&) {
                       confirmed.push_back(scene.get("txt_name")->text);
                       return rt::Value();
                     })));
  }
  std::string text() { return scene.get("txt_name")->text; }
  std::vector<std::string> confirmed;
};

TEST_F(TypedInput, GoesToTheFocusedTextEditOnly) {
  pointer.typeCharacter(U'a');
  pointer.pressKey(Pointer::kEnter);
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(confirmed.empty());
  // A press on the text edit gives it the focus.
  pointer.click("txt_name");
  EXPECT_EQ(pointer.focusedText(), "txt_name");
  for (char32_t c : std::u32string(U"Zoë №1")) pointer.typeCharacter(c);
  EXPECT_EQ(text(), "Zoë №1");
  pointer.pressKey(65);  // not Enter: no text edit takes it
  EXPECT_TRUE(confirmed.empty());
  pointer.pressKey(Pointer::kEnter);
  EXPECT_EQ(confirmed, std::vector<std::string>{"Zoë №1"});
  // Once the field is gone, typing reaches nothing.
  scene.remove("txt_name");
  pointer.typeCharacter(U'b');
  pointer.pressKey(Pointer::kEnter);
  EXPECT_EQ(confirmed.size(), 1u);
}

// A field opened with its text selected: the first character typed over the untouched text
// replaces it; once the text changed, typing appends.
TEST_F(TypedInput, ASelectedTextIsReplacedByTheFirstCharacter) {
  scene.setProp("txt_name", "text", "PLAYER");
  pointer.focusTextSelected("txt_name");
  pointer.click("txt_name");  // a press on the focused field keeps the selection
  for (char32_t c : std::u32string(U"Ann")) pointer.typeCharacter(c);
  EXPECT_EQ(text(), "Ann");
  scene.setProp("txt_name", "text", "PLAYER");
  pointer.focusTextSelected("txt_name");
  scene.setProp("txt_name", "text", "B");  // the game changed it first
  pointer.typeCharacter(U'o');
  EXPECT_EQ(text(), "Bo");
}

}  // namespace
}  // namespace qv::pf::headless::test
