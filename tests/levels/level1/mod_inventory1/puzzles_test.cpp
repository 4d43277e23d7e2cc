// The two puzzles on the cards: the ancient tablet's fifteen word tiles and the folder's five
// photos, with their saved boards, their hint targets and their wins; and the stand-in of the
// inventory against every card's declaration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"
#include "levels/level1/mod_inventory1/inventory1.h"

namespace qv::test {
namespace {

std::string tile(int n) {
  return "spr_complex_ancienttablet_button_" + std::to_string(n);
}

// Follows the path progress, std, event, state in the profile's live record, so it sees a move as
// soon as the game records it. The table is shared with the record, and a null result means there
// is no saved board.
rt::TablePtr board(Harness& h, const std::string& event) {
  return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", event, "state"})
      .table();
}

// A missing board gives an empty vector and an entry that is not a number gives -1, so neither can
// pass for a board of five zeros.
std::vector<int> flags(Harness& h, const std::string& event) {
  std::vector<int> out;
  if (auto b = board(h, event))
    for (const auto& v : b->list()) out.push_back(static_cast<int>(v.num(-1)));
  return out;
}

// The tablet with the hints laid on it, rebuilt by the replay, open.
void playableTablet(CardsTest& t) {
  // The events must be marked before the reload, because the replay builds the tablet's scene from
  // them.
  for (const char* e : {"win_exhibits", "get_hints", "use_hints"}) t.setDone(e);
  t.reload();
  t.open("ancienttablet");
}

TEST_F(CardsTest, OfTheFifteenTilesExactlyTheFiveRightOnesAreFound) {
  playableTablet(*this);
  EXPECT_EQ(flags(*h, "win_ancienttablet"), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(hintField("win_ancienttablet", "use_place"), tile(1));
  // These ten and the five in right[] below make up the fifteen tiles. Each click must leave the
  // board, the tile's parent, its input and its win picture as they were.
  for (int n : {2, 5, 6, 7, 8, 9, 10, 11, 14, 15}) {
    SCOPED_TRACE(n);
    click(tile(n));
    EXPECT_EQ(flags(*h, "win_ancienttablet"), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(h->hp.scene().parent(tile(n)), "obj_complex_ancienttablet_buttons");
    EXPECT_TRUE(input(tile(n)));
    EXPECT_EQ(opacity(tile(n) + "_win"), 0);
  }
  // A wrong tile stays pressable.
  click(tile(2));
  EXPECT_EQ(h->hp.scene().parent(tile(2)), "obj_complex_ancienttablet_buttons");
  // Listed in word order, so the index is also the flag's index: tile 4 at index 2 sets flag 2 and
  // shows the line of word 3.
  const int right[] = {1, 3, 4, 12, 13};
  // Stops before the fifth tile, since that one wins and takes the layer away. It also keeps
  // right[i + 1] in range: at i = 3 the hint must name right[4], tile 13.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(right[i]);
    click(tile(right[i]));
    EXPECT_EQ(flags(*h, "win_ancienttablet")[i], 1);
    EXPECT_EQ(h->hp.scene().parent(tile(right[i])), "obj_complex_ancienttablet_buttons");
    EXPECT_FALSE(input(tile(right[i])));
    EXPECT_EQ(opacity(tile(right[i]) + "_win"), 1);
    EXPECT_EQ(opacity("spr_complex_ancienttablet_word_" + std::to_string(i + 1) + "_line"), 1);
    EXPECT_EQ(hintField("win_ancienttablet", "use_place"), tile(right[i + 1]));
    EXPECT_FALSE(done("win_ancienttablet"));
  }
  // Lit by hand so that the check for 0 after the win proves that the win put it out.
  h->hp.scene().set("inv_ancienttablet_star_light", rt::Table{{"opacity", 1}});
  click(tile(13));
  EXPECT_EQ(flags(*h, "win_ancienttablet"), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(done("win_ancienttablet"));
  EXPECT_FALSE(exists("obj_complex_ancienttablet_layer1"));
  EXPECT_FALSE(exists("obj_complex_ancienttablet_hint_text1"));
  EXPECT_EQ(opacity("txt_complex_ancienttablet_ritualinstructions"), 1);
  EXPECT_EQ(h->props("spr_complex_ancienttablet_hint").x, 7);
  EXPECT_EQ(h->props("spr_complex_ancienttablet_hint").y, -77);
  EXPECT_FALSE(input("obj_complex_ancienttablet_buttons"));
  EXPECT_EQ(opacity("inv_ancienttablet_star_light"), 0);
  // The solved tablet, rebuilt. The hover pictures follow the pointer, which a replay does not
  // restore (the last tile found stops taking input under it, so it keeps its highlight).
  auto unhovered = [this] {
    auto lines = card("ancienttablet");
    // The trailing space limits the match to names that end in _focus, leaving other lines of the
    // dump to be compared.
    std::erase_if(lines,
                  [](const std::string& l) { return l.find("_focus ") != std::string::npos; });
    return lines;
  };
  // Taken before the card closes, as the comparison needs the scene the win itself left behind.
  const auto live = unhovered();
  close();
  reload();
  open("ancienttablet");
  EXPECT_EQ(differences(live, unhovered()), std::vector<std::string>{});
}

// Tiles 1 and 4 fill words 1 and 3 and leave a gap at word 2. The hint must therefore go back to
// tile 3, not on to tile 12, which follows the last word found.
TEST_F(CardsTest, TheTabletReopensWithItsWordsAndTheHintOnTheFirstMissing) {
  playableTablet(*this);
  click(tile(1));
  click(tile(4));
  close();
  reload();
  open("ancienttablet");
  for (int n : {1, 4}) {
    EXPECT_EQ(opacity(tile(n) + "_win"), 1) << n;
    EXPECT_FALSE(input(tile(n))) << n;
  }
  EXPECT_EQ(opacity("spr_complex_ancienttablet_word_1_line"), 1);
  EXPECT_EQ(opacity("spr_complex_ancienttablet_word_2_line"), 0);
  EXPECT_EQ(opacity("spr_complex_ancienttablet_word_3_line"), 1);
  EXPECT_TRUE(input(tile(3)));
  EXPECT_EQ(hintField("win_ancienttablet", "use_place"), tile(3));
  EXPECT_FALSE(h->locked());
}

TEST_F(CardsTest, AllWordsFoundButNotWonWinsWhenTheTabletOpens) {
  // The steps of playableTablet are spelled out here because the board has to be edited between
  // marking the events and the reload.
  for (const char* e : {"win_exhibits", "get_hints", "use_hints"}) setDone(e);
  auto entry =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "win_ancienttablet"})
          .table();
  ASSERT_TRUE(entry);
  // Five words found with the event still not done: a state in which no tile is left to click, so
  // opening the card has to complete the win.
  entry->set("state", rt::newList({1, 1, 1, 1, 1}));
  reload();
  open("ancienttablet");
  EXPECT_TRUE(done("win_ancienttablet"));
  EXPECT_EQ(opacity("txt_complex_ancienttablet_ritualinstructions"), 1);
}

// ---- the folder ----

struct NoteCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold no spaces or
  // punctuation.
  const char* name;
  double x, y;
  // The expected answer, with 0 for a point that lies in no note.
  int note;
};
// Neighbouring notes overlap, and the lower number wins: y = -145 lies in notes 1 and 2 and gives
// 1. At y = -140 the point is on note 1's border, which does not count as inside, so the answer is
// 2.
const NoteCase kNotes[] = {
    {"InsideNote1", 100, -170, 1},      {"InsideNote5", 100, 60, 5},
    {"OnTheLeftBorder", -25, -170, 0},  {"OnTheTopBorder", 100, -200, 0},
    {"OnTheRightBorder", 200, -170, 0}, {"OverlapOf1And2", 100, -145, 1},
    {"OverlapOf2And3", 100, -85, 2},    {"OverlapOf3And4", 100, -35, 3},
    {"OverlapOf4And5", 100, 25, 4},     {"TheBorderOf1InsideOf2", 100, -140, 2},
    {"LeftOfEveryNote", -45, 0, 0},     {"BelowEveryNote", 100, 95, 0},
};

// Does not build on CardsTest, since noteAt needs just a point and no running game.
struct NoteTest : ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteTest, ThePointLiesStrictlyInsideTheEarliestNote) {
  EXPECT_EQ(level1::inventory1::noteAt(GetParam().x, GetParam().y), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Folder, NoteTest, ::testing::ValuesIn(kNotes),
                         [](const auto& info) { return std::string(info.param.name); });

std::string photo(int n) {
  return "obj_complex_folder_photo_" + std::to_string(n);
}
std::string note(int i) {
  return "txt_complex_folder_note_" + std::to_string(i);
}

// The folder opened and its clues laid in, rebuilt by the replay, open.
void playableFolder(CardsTest& t) {
  // As with the tablet, the events come before the reload so that the replay lays the clues in.
  for (const char* e :
       {"get_folder", "clk_openfolder", "get_clues1", "get_clues2", "get_clues3", "use_clues"})
    t.setDone(e);
  t.reload();
  t.open("folder");
}

TEST_F(CardsTest, APhotoOnAnotherNoteGoesBackWithTheWrongUse) {
  playableFolder(*this);
  EXPECT_EQ(hintField("win_folder", "inv_obj"), photo(4));
  EXPECT_EQ(hintField("win_folder", "use_place"), note(1));
  // The result is dropped: this reading clears the count, so the 1 expected below belongs to the
  // drop that follows.
  wrongUses();
  // Photo 4 belongs on note 1, so note 4 is a real target but the wrong one.
  drop(photo(4), note(4));
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(flags(*h, "win_folder"), (std::vector<int>{0, 0, 0, 0, 0}));
  // The photo's resting place in the folder. Scale, parent, shadow and input are checked too,
  // because a drag may change them and the photo must be ready to be picked up again.
  EXPECT_EQ(h->props(photo(4)).x, -109);
  EXPECT_EQ(h->props(photo(4)).y, 79);
  EXPECT_EQ(h->props(photo(4)).scale_x, 1);
  EXPECT_EQ(h->hp.scene().parent(photo(4)), "obj_complex_folder_minigame");
  EXPECT_EQ(opacity("spr_complex_folder_photo_4_sh"), 1);
  EXPECT_TRUE(input(photo(4)));
}

TEST_F(CardsTest, EveryPhotoOnItsNoteWinsTheFolderAndOffersTheHints) {
  playableFolder(*this);
  // Indexed by note, not by photo: photos[i - 1] belongs on note i. Dropping photo 4 on note 1
  // therefore sets flag 0, and the hint moves on to photos[1], photo 3, with note 2.
  const int photos[] = {4, 3, 2, 1, 5};
  // The fifth photo is left out because it wins the folder and is watched step by step below. At i
  // = 4 the hint must already name photo 5 and note 5.
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    drop(photo(photos[i - 1]), note(i));
    EXPECT_EQ(flags(*h, "win_folder")[i - 1], 1);
    EXPECT_EQ(opacity(photo(photos[i - 1])), 0);
    EXPECT_FALSE(input(photo(photos[i - 1])));
    EXPECT_EQ(opacity(note(i) + "_1"), 1);
    EXPECT_EQ(opacity("spr_complex_folder_note_" + std::to_string(i) + "_line"), 0);
    EXPECT_EQ(hintField("win_folder", "inv_obj"), photo(photos[i]));
    EXPECT_EQ(hintField("win_folder", "use_place"), note(i + 1));
  }
  EXPECT_EQ(wrongUses(), 0);
  // The win counts from its start, before the sheet has moved.
  ASSERT_TRUE(h->hp.pointer().drag(photo(5), note(5)));
  // A short tick in place of idle() stops while the win is still playing: the event is done, yet
  // photo 5 exists and the sheet has not reached -310.
  h->tick(0.7);
  EXPECT_TRUE(done("win_folder"));
  EXPECT_TRUE(exists(photo(5)));
  EXPECT_NE(h->props("obj_complex_folder_minigame_note").x, -310);
  idle();
  EXPECT_FALSE(exists(photo(1)));
  EXPECT_FALSE(exists("obj_complex_folder_mmg_bbt"));
  EXPECT_EQ(h->props("obj_complex_folder_minigame_note").x, -310);
  EXPECT_TRUE(input("spr_complex_folder_hints"));
  EXPECT_TRUE(h->props("gfx_complex_folder_hints").active);
  // Must be taken before the close, which takes the hints and so changes the state being compared.
  const auto live = card("folder");
  // Closed without taking the hints: they are taken, and the tablet's glow comes on.
  close();
  EXPECT_TRUE(done("get_hints"));
  EXPECT_EQ(opacity("inv_ancienttablet_star_light"), 1);
  const auto devices = h->pf.mobile.history();
  // An assertion that ends the test, since back() on an empty history would be undefined.
  ASSERT_GE(devices.size(), 2u);
  EXPECT_EQ(devices.back().op, "drag_mode");
  EXPECT_EQ(devices.back().args[0].num(), 1);
  h->pf.profiles.saveAll();
  // The solved folder, rebuilt (its hints not yet taken).
  auto entry =
      rt::getPath(rt::Value(h->pf.profiles.record()), {"progress", "std", "get_hints"}).table();
  ASSERT_TRUE(entry);
  // The close marked the hints as taken, while the live dump shows them still on offer. Setting
  // the event back to 0 makes the replay build that same moment.
  entry->set("done", 0);
  reload();
  open("folder");
  EXPECT_EQ(differences(live, card("folder")), std::vector<std::string>{});
}

// ---- the stand-in ----

TEST_F(CardsTest, TheStandInHoldsWhatEveryCardNames) {
  // The two puzzle wins are declared apart from the cards, so they are appended to have their
  // names checked as well.
  std::vector<kit::RoomDecl> decls = level1::inventory1::cardDecls();
  decls.push_back(level1::inventory1::tabletWinDecl());
  decls.push_back(level1::inventory1::folderWinDecl());
  for (const auto& d : decls) {
    const kit::RoomView view(d);
    // The check answers with a list of complaints, so comparing it with an empty list prints the
    // offending entries when it fails.
    EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, {}), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace qv::test
