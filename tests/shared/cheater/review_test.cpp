// Review mode: the frozen level, marks with their notes and bands, the screenshot round trip,
// and a level switch in review mode.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shared/cheater/cheater_fixture.h"
#include "support/row_name.h"

namespace qv::test {
namespace {

// Starts in a chapter and does not toggle the panel, so review mode is entered by key while the
// panel is still hidden. The objects of one mark share its number, and mark(), back() and link()
// build their names from it.
class CheaterReview : public CheaterTest {
 protected:
  void SetUp() override { inChapter(); }
  void pressAt(double x, double y) {
    h.hp.pointer().press(x, y);
    h.hp.pointer().release();
  }
  void typeNote(const std::string& t) {
    // The cast keeps a character above 127 from turning into a negative code where char is signed.
    for (char c : t) h.hp.pointer().typeCharacter(static_cast<unsigned char>(c));
  }
  void confirm() { h.hp.pointer().pressKey(pf::Pointer::kEnter); }
  bool levelActive() { return props(pf::roots::kLevel).active; }
  std::string mark(int n) { return "spr_cheater_review_field_mark_" + std::to_string(n); }
  std::string back(int n) { return "spr_cheater_review_field_back_" + std::to_string(n); }
  std::string link(int n) { return "grd_cheater_review_field_link_" + std::to_string(n); }
};

// Review mode ends when the screenshot is reported, not when the key is pressed. Until then the
// level must stay frozen under its field.
TEST_F(CheaterReview, FreezesTheLevelUnderAFieldUntilTheScreenshotIsSaved) {
  key(123);
  EXPECT_FALSE(levelActive());
  ASSERT_TRUE(exists("obj_cheater_review_field"));
  // The field hangs on the application root and not on the level, which is inactive during review
  // mode.
  EXPECT_EQ(h.pf.scene.parent("obj_cheater_review_field"), pf::roots::kApp);
  EXPECT_EQ(h.pf.scene.parent("txt_cheater_review_field"), "obj_cheater_review_field");
  h.tick(1.5);
  EXPECT_NEAR(props("txt_cheater_review_field").opacity, 1, 1e-6);
  // Review mode was entered with 123 and is left with 19, so the two keys can be mixed.
  key(19);
  EXPECT_EQ(h.hp.screenshots().requests(), 1);
  EXPECT_TRUE(exists("obj_cheater_review_field"));
  // One short tick is enough to deliver the answer, and that removes the field and wakes the
  // level.
  h.tick(0.01);
  EXPECT_FALSE(exists("obj_cheater_review_field"));
  EXPECT_TRUE(levelActive());
  EXPECT_TRUE(exists("txt_cheater_review_field"));
  // The caption is detached before its field is removed, so it survives without a parent.
  EXPECT_EQ(h.pf.scene.parent("txt_cheater_review_field"), "");
}

// The first press enters review mode and the second asks for a screenshot that never arrives. The
// third must ask again, so a lost answer does not leave the level frozen for good.
TEST_F(CheaterReview, WithoutAnAnswerTheLevelStaysFrozenAndASecondPressAsksAgain) {
  h.hp.screenshots().setAnswering(false);
  key(123);
  key(123);
  h.tick(1);
  EXPECT_FALSE(levelActive());
  EXPECT_TRUE(exists("obj_cheater_review_field"));
  h.hp.screenshots().setAnswering(true);
  key(123);
  EXPECT_EQ(h.hp.screenshots().requests(), 2);
  h.tick(0.01);
  EXPECT_TRUE(levelActive());
  EXPECT_FALSE(exists("obj_cheater_review_field"));
}

struct SideCase {
  double x;
  double backX;
};
class CheaterReviewSide : public CheaterReview, public ::testing::WithParamInterface<SideCase> {};

// The note's centre lies 186 from the mark. Up to x = 512, the middle of the 1024 wide screen, it
// goes to the right: 512 gives 698. From 513 on it goes to the left, giving 327.
TEST_P(CheaterReviewSide, PutsTheNoteOnTheSideWithRoom) {
  key(123);
  pressAt(GetParam().x, 200);
  EXPECT_EQ(props(mark(1)).x, GetParam().x);
  EXPECT_EQ(props(back(1)).x, GetParam().backX);
  EXPECT_EQ(props(back(1)).y, 200);
  EXPECT_EQ(props("ted_cheater_review_field_text_1").x, GetParam().backX);
}

INSTANTIATE_TEST_SUITE_P(Sides, CheaterReviewSide,
                         ::testing::Values(SideCase{300, 486}, SideCase{512, 698},
                                           SideCase{513, 327}, SideCase{900, 714}),
                         [](const auto& info) {
                           return "MarkAt" + std::to_string(static_cast<int>(info.param.x));
                         });

TEST_F(CheaterReview, ANoteIsTypedAndConfirmedOrDroppedWithItsMark) {
  key(123);
  pressAt(300, 200);
  // Another click while the note is typed places nothing.
  pressAt(600, 500);
  EXPECT_FALSE(exists(mark(2)));
  typeNote("fix me");
  h.tick(0.02);
  // The background follows the height of the typed text once a tick has passed. A drawn height of
  // 64 gives a scale of 1.
  EXPECT_EQ(props(back(1)).scale_y, h.pf.scene.drawnSize("ted_cheater_review_field_text_1").y / 64);
  confirm();
  // Confirming swaps the editor for plain text and must remove the editor's timer too, which would
  // otherwise go on working for an editor that is gone.
  EXPECT_FALSE(exists("ted_cheater_review_field_text_1"));
  EXPECT_FALSE(exists("tmr_cheater_review_field_text_1"));
  EXPECT_EQ(text("txt_cheater_review_field_text_1"), "fix me");
  // The text takes no input, while the mark and the background do, since those are the objects
  // that get dragged.
  EXPECT_FALSE(props("txt_cheater_review_field_text_1").input);
  EXPECT_TRUE(props(mark(1)).input && props(back(1)).input);
  pressAt(600, 500);
  // Nothing was typed, so confirming removes the mark together with its background and its band.
  confirm();
  for (const auto& obj : {mark(2), back(2), link(2)}) EXPECT_FALSE(exists(obj)) << obj;
  // The number is not used again.
  pressAt(100, 100);
  EXPECT_TRUE(exists(mark(3)));
}

struct LeaveCase {
  const char* note;
  bool kept;
};
class CheaterReviewLeave : public CheaterReview, public ::testing::WithParamInterface<LeaveCase> {};

// The key is pressed while the editor is still open. The note must be settled first, so that the
// picture shows either a finished note or no mark at all.
TEST_P(CheaterReviewLeave, LeavingConfirmsTheNoteBeforeTheScreenshot) {
  // Keeps the field open after the request, so that the mark and its note can still be checked.
  h.hp.screenshots().setAnswering(false);
  key(123);
  pressAt(300, 200);
  typeNote(GetParam().note);
  key(123);
  EXPECT_EQ(h.hp.screenshots().requests(), 1);
  EXPECT_FALSE(exists("ted_cheater_review_field_text_1"));
  EXPECT_EQ(exists("txt_cheater_review_field_text_1"), GetParam().kept);
  EXPECT_EQ(exists(mark(1)), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Notes, CheaterReviewLeave,
                         ::testing::Values(LeaveCase{"seen", true}, LeaveCase{"", false}),
                         [](const auto& info) {
                           return std::string(info.param.kept ? "ATypedNote" : "AnEmptyNote");
                         });

// The band's ends by where the note is dragged to, from a mark at (300, 300).
struct BandCase {
  const char* side;
  double backX, backY;
  double markEndX, markEndY, backEndX, backEndY;
};
class CheaterReviewBand : public CheaterReview, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CheaterReviewBand, RunsBetweenTheFacingEdgesEighteenPixelsWide) {
  const auto& c = GetParam();
  key(123);
  pressAt(300, 300);
  typeNote("x");
  confirm();
  // Grabs the note at its centre, so the position it is dragged to is also where its centre ends
  // up.
  const auto from = *h.hp.pointer().centreOf(back(1));
  h.hp.pointer().press(from.x, from.y);
  h.hp.pointer().move(c.backX, c.backY);
  h.hp.pointer().release();
  EXPECT_EQ(props(back(1)).x, c.backX);
  EXPECT_EQ(props("txt_cheater_review_field_text_1").y, c.backY);
  const auto& v = props(link(1)).vertices;
  ASSERT_EQ(v.size(), 4u) << c.side;
  // Vertices 0 and 2 are the corners at the mark and 1 and 3 those at the note. The middle of each
  // pair is where the band meets that edge.
  auto mid = [](pf::Vec2 a, pf::Vec2 b) { return pf::Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const pf::Vec2 markEnd = mid(v[0], v[2]), backEnd = mid(v[1], v[3]);
  EXPECT_NEAR(markEnd.x, c.markEndX, 0.01) << c.side;
  EXPECT_NEAR(markEnd.y, c.markEndY, 0.01) << c.side;
  EXPECT_NEAR(backEnd.x, c.backEndX, 0.01) << c.side;
  EXPECT_NEAR(backEnd.y, c.backEndY, 0.01) << c.side;
  for (auto [a, b] : {std::pair{v[0], v[2]}, std::pair{v[1], v[3]}})
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 18, 1e-3) << c.side;
}

// The mark's edges lie 32 from its centre, the note's 150 to the sides and 32 up and down. For
// "right" the band runs from 300 + 32 = 332 to 600 - 150 = 450, for "above" from 300 - 32 = 268 to
// 100 + 32 = 132.
INSTANTIATE_TEST_SUITE_P(Ranges, CheaterReviewBand,
                         ::testing::Values(BandCase{"right", 600, 350, 332, 300, 450, 350},
                                           BandCase{"above", 320, 100, 300, 268, 320, 132},
                                           BandCase{"below", 280, 600, 300, 332, 280, 568},
                                           BandCase{"left", 50, 290, 268, 300, 200, 290}),
                         NamedBy<&BandCase::side>{});

// The scale keys act during a drag and at no other time: the press before the drag and the one
// after the release change nothing.
TEST_F(CheaterReview, PlusAndMinusScaleOnlyTheDraggedMarkWithoutBound) {
  key(123);
  pressAt(300, 300);
  typeNote("x");
  confirm();
  key(107);
  EXPECT_EQ(props(mark(1)).scale_x, 1);
  h.hp.pointer().press(300, 300);
  h.hp.pointer().move(305, 305);
  // Eleven steps of 0.1 take the scale from 1 through 0 to -0.1, so no lower limit holds it.
  for (int i = 0; i < 11; ++i) key(109);
  EXPECT_NEAR(props(mark(1)).scale_x, -0.1, 1e-9);
  EXPECT_NEAR(props(mark(1)).scale_y, -0.1, 1e-9);
  h.hp.pointer().release();
  key(187);
  EXPECT_NEAR(props(mark(1)).scale_x, -0.1, 1e-9);
}

// The switch comes while a note is still being typed. The field must go with the old level, and
// the new level must not inherit its frozen state.
TEST_F(CheaterReview, ALevelSwitchInReviewModeStartsTheNextLevelLive) {
  key(123);
  pressAt(300, 200);
  h.run("common.LevelSwitch('level1')");
  h.tick(2);
  EXPECT_FALSE(exists("obj_cheater_review_field"));
  EXPECT_TRUE(levelActive());
  EXPECT_EQ(h.rt.call("room", "GetCurrent").str(), "rm_parkinglot");
  // The new panel starts out of review mode: the next press enters it.
  key(123);
  EXPECT_TRUE(exists("obj_cheater_review_field"));
  // Had review mode carried over, the press would have asked for a screenshot instead of opening a
  // field.
  EXPECT_EQ(h.hp.screenshots().requests(), 0);
}

// Follows a real picture from the key to the file on disk. The data folder is a temporary one, set
// before the Harness is built from the options.
TEST(CheaterScreenshot, IsAPictureOfTheFieldInTheDataFolder) {
  TempDir dir;
  auto o = cheatBuild();
  o.data_dir = dir.path();
  Harness h(o);
  h.startLevel("level1");
  h.tick(2);
  std::string saved;
  // The saved message carries the path of the file, which is the one way the test learns its name.
  h.pf.bus.subscribe(pf::msg::kScreenshotSaved, rt::Value(rt::fn("saved", [&](const rt::Args& a) {
                       saved = rt::arg(a, 0).get("file").str();
                       return rt::Value();
                     })));
  // The first message enters review mode and the second leaves it, so the pair produces one
  // screenshot.
  h.pf.clock.dispatch([&] {
    h.pf.bus.send(pf::msg::kCheatPanelKey, rt::newTable({{"key", 123}}));
    h.pf.bus.send(pf::msg::kCheatPanelKey, rt::newTable({{"key", 123}}));
  });
  h.tick(0.01);
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(saved.starts_with((std::filesystem::path(dir.path()) / "screenshots").string()));
  // The signature, then the header chunk with the width and height, big-endian.
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The last read takes bytes 20 to 23, so a shorter file must stop the test before any indexing.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Puts the most significant byte first: 0, 0, 4, 0 becomes 4 * 256 = 1024. The cast keeps
    // bytes above 127 from being sign-extended into the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  // After the 8 signature bytes come 4 bytes of chunk length, then the chunk's type at 12, the
  // width at 16 and the height at 20.
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(word(16), 1024u);
  EXPECT_EQ(word(20), 768u);
}

}  // namespace
}  // namespace qv::test
