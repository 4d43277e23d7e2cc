// Ridezov's sentence puzzle: the sentence's layout by its pieces' lengths, the drops onto the
// frames on a saved stage, the three stages played through Rick's answers and Ridezov's lines to
// the hand-over, a re-entry in the middle of a stage or during Rick's answer, a continue that
// cuts Ridezov's line, and the player's continue where the input lock covers it.
#include <algorithm>

#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"
#include "platform/headless/pointer.h"
#include "study_fixture.h"

namespace qv::test {

namespace {

using namespace level2::ridezovsstudy;

constexpr const char* kStage = "obj_ridezovsstudy_dialog_ridezov2_stage";
constexpr const char* kHead = "anm_ridezovsstudy_dialog_ridezov2_head";
constexpr const char* kBody = "anm_ridezovsstudy_dialog_ridezov2_body";
// Stands for a drop that hits neither frame; a frame number of 0 in the drop cases is turned into
// this point.
constexpr const pf::Vec2 kAway = {500, 300};

// Compares the whole entry, so phrase_1 is not found in a longer name, and gives a count, so a
// line shown twice fails a check for 1.
std::size_t shown(const Strings& texts, const std::string& line) {
  return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), "bbt_" + line));
}

class Ridezov2Test : public StudyTest {
 public:
  // The saved board is {picture in frame 1, picture in frame 2, stage}, with 0 for an empty frame:
  // {2, 4, 2} is stage 2 with picture 2 in the first frame and picture 4 in the second.
  void enterAt(const Numbers& board) { play(kRidezov2Live, {{kRidezov2Win, board}}); }
  // Picture n pressed at its centre, dragged to the point and let go there, let end.
  void dropAt(int n, pf::Vec2 to) {
    // A failed ASSERT here leaves this helper alone and the test goes on, so the checks after a
    // missing picture fail too. The wait for idle at the end means a caller sees the settled
    // scene, not the drop's first moment.
    auto& pointer = h->hp.pointer();
    const auto from = pointer.centreOf(ridezov2PictureGroup(n));
    ASSERT_TRUE(from);
    pointer.press(from->x, from->y);
    pointer.move((from->x + to.x) / 2, (from->y + to.y) / 2);
    pointer.move(to.x, to.y);
    pointer.release();
    EXPECT_EQ(idle(), "");
  }
  // The x is read from the live scene because the frames move with the lengths of the sentence's
  // pieces; a centre kept from one stage may be wrong in the next. The y is the same constant for
  // both frames.
  pf::Vec2 frameCentre(int f) const { return {props(ridezov2Frame(f)).x, kFrameY}; }
  void dropInFrame(int n, int f) { dropAt(n, frameCentre(f)); }
  pf::Vec2 at(int n) const {
    const auto& p = props(ridezov2PictureGroup(n));
    return {p.x, p.y};
  }
  // Reads the hint the game currently holds for this puzzle: inv_obj names the picture to drag and
  // use_place the frame it belongs in.
  std::string hint(const char* field) const {
    return rt::getPath(h->rt.global("game"), {"hint", "win_ridezov2", field}).toString();
  }
  // Pass the stage now being played. The second drop completes it, after which the board is
  // already on the next stage with both frames empty, so calling this twice with one number would
  // drop the wrong pictures.
  void solveStage(int s) {
    dropInFrame(ridezov2Right(s, 1), 1);
    dropInFrame(ridezov2Right(s, 2), 2);
  }
  void pressContinue() { click(kRidezov2Continue); }
};

}  // namespace

// The expected widths agree with 630 times a piece's share of the total length, rounded down and
// held between 140 and 290. For 30, 20 and 10 that is 315 held to 290, then 210, then 105 raised
// to 140. With 5 added to each piece the slots come to 655, and two frames of 140 leave 65 of
// 1000, hence x0 = 32.5. From 670 on x0 stays 25, and the last row's third piece ends at 1023.5.
TEST(Ridezov2Layout, PiecesAreClampedAndTheRowCentredUntilItsSlotsReach670) {
  struct Case {
    const char* name;
    std::array<std::size_t, 3> lengths;
    double x0;
    std::array<double, 3> width, text;
    std::array<double, 2> frame;
  };
  const Case cases[] = {
      {"30, 20 and 10", {30, 20, 10}, 32.5, {290, 210, 140}, {180, 575, 895}, {397.5, 752.5}},
      {"a short piece widened and a long one narrowed",
       {1, 1, 40},
       67.5,
       {140, 140, 290},
       {140, 425, 785},
       {282.5, 567.5}},
      {"slots reaching 670 exactly",
       {1, 5, 8},
       25,
       {140, 225, 290},
       {97.5, 425, 827.5},
       {240, 610}},
      {"a row reaching past the field",
       {45, 45, 10},
       25,
       {283, 283, 140},
       {169, 597, 953.5},
       {383, 811}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparisons are exact, which works because the expected numbers are whole or end in .5
    // and so have exact double values.
    const SentenceLayout l = layOutSentence(c.lengths);
    EXPECT_EQ(l.x0, c.x0);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.text, c.text);
    EXPECT_EQ(l.frame, c.frame);
  }
}

TEST_F(Ridezov2Test, DropsAreJudgedByTheFrameThePictureBelongsTo) {
  // Start means the picture is back at its home place, InFrame that it sits in the frame and
  // Released that it lies where it was let go. Drops aim at the frame's very centre, so the last
  // two give the same expected point; the saved board tells them apart.
  enum Ends { Start, InFrame, Released };
  struct Case {
    const char* name;
    Numbers saved;
    int picture;
    int frame;  // 0 for a point away from both
    Numbers after;
    Ends ends;
    bool wrongText;
  };
  const Case cases[] = {
      {"a left picture on frame 2", {0, 0, 1}, 1, 2, {0, 0, 1}, Released, true},
      {"onto a wrong picture, which goes home", {2, 0, 1}, 3, 1, {3, 0, 1}, InFrame, false},
      {"onto the right picture", {1, 0, 1}, 2, 1, {1, 0, 1}, Released, true},
      {"a wrong picture taken out of its frame", {2, 0, 1}, 2, 0, {0, 0, 1}, Start, false},
      {"outside every frame", {0, 0, 1}, 4, 0, {0, 0, 1}, Released, true},
      {"a right picture into its empty frame", {0, 0, 1}, 5, 2, {0, 5, 1}, InFrame, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enterAt(c.saved);
    // Counted before the drop, so that a text shown while the room was entered cannot pass for the
    // answer to the drop.
    const std::size_t wrong = shown(h->texts(), "wrongapply");
    const pf::Vec2 to = c.frame ? frameCentre(c.frame) : kAway;
    dropAt(c.picture, to);
    EXPECT_EQ(board(kRidezov2Win), c.after);
    EXPECT_EQ(shown(h->texts(), "wrongapply") - wrong, c.wrongText ? 1u : 0u);
    // Holds for the refused drops as well: this puzzle answers them with the text and without the
    // wrong-use sound.
    EXPECT_EQ(played("aud_game_use_stuff_wrong"), 0u);
    const pf::Vec2 expected = c.ends == Start ? ridezov2StartPos(c.picture) : to;
    EXPECT_EQ(at(c.picture).x, expected.x);
    EXPECT_EQ(at(c.picture).y, expected.y);
    EXPECT_EQ(parent(ridezov2PictureGroup(c.picture)), kStage);
    EXPECT_FALSE(h->locked());
  }
  // The swapped-out picture went home; the right one glows, is fixed and the hint moves on.
  enterAt({2, 0, 1});
  // Picture 3 is as wrong for frame 1 as picture 2, yet it takes the place: a wrong picture can be
  // replaced, while the right one refuses what is dropped on it.
  dropInFrame(3, 1);
  EXPECT_EQ(at(2).x, ridezov2StartPos(2).x);
  enterAt({0, 0, 1});
  dropInFrame(5, 2);
  EXPECT_EQ(parent(ridezov2Frame(2) + "_win"), ridezov2PictureGroup(5));
  EXPECT_EQ(props(ridezov2Frame(2) + "_win").opacity, 1);
  EXPECT_FALSE(props(ridezov2PictureGroup(5)).input);
  // Frame 2 is done, so the hint must turn to what is left: picture 1 for frame 1.
  EXPECT_EQ(hint("inv_obj"), ridezov2Picture(1));
  EXPECT_EQ(hint("use_place"), ridezov2Frame(1));
}

TEST_F(Ridezov2Test, ThreeStagesLeadThroughRicksAnswersAndTheLastLineToTheHandOver) {
  enterAt({0, 0, 1});
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    solveStage(s);
    // Completing a stage empties both frames and raises the stage number in one go. After the
    // third the board reads {0, 0, 4}, a stage that has no sentence, and the win flag is set with
    // it.
    EXPECT_EQ(board(kRidezov2Win), (Numbers{0, 0, double(s + 1)}));
    EXPECT_EQ(isDone(kRidezov2Win), s == 3);
    // Even phrases are Rick's answers and odd ones Ridezov's lines: stage 1 is followed by 2 and
    // then 3, stage 2 by 4 and 5, stage 3 by 6 and the last line, 7.
    EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_" + std::to_string(2 * s)), 1u);
    EXPECT_EQ(props(kStage).opacity, 0);
    EXPECT_TRUE(props(kRidezov2Continue).input);
    if (s == 3) break;
    // The next stage waits hidden with its own pictures, each at its start.
    EXPECT_EQ(props(ridezov2Picture(2)).resource,
              s == 1 ? "assets/levels/level2/rm_ridezovsstudy/dlg_ridezov2/zediza"
                     : "assets/levels/level2/rm_ridezovsstudy/dlg_ridezov2/card");
    EXPECT_EQ(at(ridezov2Right(s, 1)).x, ridezov2StartPos(ridezov2Right(s, 1)).x);
    // This very picture lost its input when it was fixed in its frame a moment ago. Without the
    // input given back it could not be dragged in the next stage.
    EXPECT_TRUE(props(ridezov2PictureGroup(ridezov2Right(s, 1))).input);
    // The first press ends Rick's answer and starts Ridezov's line with its music and body loop;
    // the second ends that line and brings up the stage.
    pressContinue();
    EXPECT_EQ(played("aud_mmg_rm_ridezovsstudy_" + std::to_string(s)), 1u);
    EXPECT_EQ(props(kBody).sequence, s == 1 ? "func_cikl2" : "func_cikl3");
    EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_" + std::to_string(2 * s + 1)), 1u);
    pressContinue();
    EXPECT_EQ(props(kStage).opacity, 1);
    EXPECT_EQ(props("txt_ridezovsstudy_dialog_ridezov2_stage_text_1").text,
              "str_ridezov2_phrase_" + std::to_string(s + 1) + "_1");
  }
  pressContinue();
  EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_7"), 1u);
  EXPECT_EQ(played("aud_2lvl_ridezov_7_voc"), 1u);
  EXPECT_TRUE(props(kRidezov2Continue).input);
  pressContinue();
  EXPECT_EQ(played("aud_rm_ridezovsstudy_unchain"), 1u);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(exists(kRidezov2Continue));
  EXPECT_FALSE(exists(kStage));
  EXPECT_FALSE(exists(kBody));
  // The rewards, the head and the body end up under objects of their own, outside the stage and
  // dialogue parts deleted above, so they outlive the puzzle.
  EXPECT_EQ(parent("spr_ridezovsstudy_tabletphoto"), "obj_ridezovsstudy_tabletphoto_2");
  EXPECT_EQ(parent("spr_ridezovsstudy_mosaicpart2"), "obj_ridezovsstudy_mosaicpart2_2");
  EXPECT_EQ(parent(kHead), "obj_ridezovsstudy_dialog_ridezov2_head_2");
  EXPECT_TRUE(props("anm_ridezovsstudy_dialog_ridezov2_body_2").input);
  EXPECT_EQ(shown(h->texts(), "ridezovsstudy_after_dialog_2"), 1u);
}

TEST_F(Ridezov2Test, ARestartMidStageShowsTheFramesAsSavedWithTheRightPictureFixed) {
  enterAt({2, 4, 2});
  EXPECT_EQ(props(kStage).opacity, 1);
  EXPECT_TRUE(props(kStage).input);
  EXPECT_FALSE(props(kRidezov2Continue).input);
  EXPECT_EQ(props(kBody).sequence, "func_cikl2");
  EXPECT_EQ(props(ridezov2Picture(2)).resource,
            "assets/levels/level2/rm_ridezovsstudy/dlg_ridezov2/zediza");
  for (int f = 1; f <= 2; ++f) {
    // Stage 2 with one frame right and one wrong: picture 2 belongs in frame 1, while frame 2
    // holds 4 and wants 5. Both must be drawn in place, but just the first glows and is fixed.
    const int m = f == 1 ? 2 : 4;
    EXPECT_EQ(at(m).x, frameCentre(f).x) << f;
    EXPECT_EQ(at(m).y, kFrameY) << f;
  }
  EXPECT_EQ(parent(ridezov2Frame(1) + "_win"), ridezov2PictureGroup(2));
  EXPECT_EQ(props(ridezov2Frame(1) + "_win").opacity, 1);
  EXPECT_EQ(props(ridezov2Frame(2) + "_win").opacity, 0);
  EXPECT_FALSE(props(ridezov2PictureGroup(2)).input);
  // The wrong picture keeps its input, since the player must still be able to drag it out.
  EXPECT_TRUE(props(ridezov2PictureGroup(4)).input);
  EXPECT_EQ(hint("inv_obj"), ridezov2Picture(5));
  EXPECT_EQ(hint("use_place"), ridezov2Frame(2));
  EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_3"), 0u);
  EXPECT_FALSE(h->locked());
}

TEST_F(Ridezov2Test, LeavingDuringRicksAnswerComesBackToTheNextStageWithoutRidezovsLine) {
  enterAt({0, 0, 1});
  solveStage(1);
  // Left before the continue is pressed. The board was already saved as stage 2 by the last right
  // drop, so the return builds that stage and skips both the rest of the answer and the line after
  // it.
  run("cmn.GotoRoom('rm_lounge')");
  EXPECT_EQ(idle(), "");
  run("cmn.GotoRoom('rm_ridezovsstudy')");
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(onScreen(), "rm_ridezovsstudy");
  EXPECT_EQ(props(kStage).opacity, 1);
  EXPECT_TRUE(props(kStage).input);
  EXPECT_FALSE(props(kRidezov2Continue).input);
  EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_3"), 0u);
  solveStage(2);
  EXPECT_EQ(board(kRidezov2Win), (Numbers{0, 0, 3}));
}

TEST_F(Ridezov2Test, AContinueCutsRidezovsLineAndItsTimerLaterShowsTheHeadOnly) {
  enterAt({0, 0, 1});
  run("rm_ridezovsstudy.dialog_ridezov2_phrase(1)");
  tick(1);
  EXPECT_EQ(parent("vid_ridezovsstudy_dialog_ridezov2_lipsync1"),
            "obj_ridezovsstudy_dialog_ridezov2_head");
  EXPECT_EQ(props(kHead).opacity, 0);
  pressContinue();
  EXPECT_FALSE(exists("vid_ridezovsstudy_dialog_ridezov2_lipsync1"));
  EXPECT_EQ(props(kHead).opacity, 1);
  EXPECT_EQ(props(kStage).opacity, 1);
  EXPECT_FALSE(h->locked());
  // Long enough for the cut line's timer to run out. By then the stage is up, so the late timer
  // may show the head again but must not remove the next line's clip or disturb the hint.
  tick(9);
  EXPECT_EQ(props(kHead).opacity, 1);
  EXPECT_TRUE(exists("vid_ridezovsstudy_dialog_ridezov2_lipsync2"));
  EXPECT_EQ(hint("inv_obj"), ridezov2Picture(1));
}

TEST_F(Ridezov2Test, TheSolverAndTheContinuesPlayTheThreeStagesToTheHandOver) {
  // Starts with the wrong picture 3 in frame 1. The solver has to replace it, which costs no extra
  // move because the dropped picture sends the old one home.
  enterAt({3, 0, 1});
  run("rm_ridezovsstudy.dialog_ridezov2_phrase(1)");
  const auto solver = level2::ridezovsstudy::ridezov2Solver();
  const auto answer = level2::ridezovsstudy::ridezov2Continue();
  int moves = 0;
  // The cap of 30 ends the test if a command stops making progress; the stage's removal at the
  // hand-over is the normal end.
  for (; moves < 30 && exists(kStage); ++moves) {
    auto next = answer(h->game.ctx());
    // The continue is asked first, and the solver moves pictures when there is nothing to
    // continue.
    if (next.empty()) next = solver(h->game.ctx());
    ASSERT_EQ(next.size(), 1u);
    console(next[0].line());
    EXPECT_EQ(idle(), "");
  }
  EXPECT_TRUE(isDone(kRidezov2Win));
  EXPECT_FALSE(exists(kStage));
  // Each stage: its line's continue, two drops and Rick's answer's continue; then the last line.
  EXPECT_EQ(moves, 3 * 4 + 1);
}

// A stage's last right drop gives the continue its input while the stage still fades out under
// the input lock: a press at the continue's centre reaches the lock, so the player's answer waits
// for Rick's answer.
TEST_F(Ridezov2Test, TheContinueIsAnsweredOnlyWhereAPressReachesIt) {
  enterAt({0, 0, 1});
  run("rm_ridezovsstudy.dialog_ridezov2_phrase(1)");
  const auto answer = level2::ridezovsstudy::ridezov2Continue();
  ASSERT_EQ(answer(h->game.ctx()).size(), 1u);
  pressContinue();
  dropInFrame(ridezov2Right(1, 1), 1);
  auto& pointer = h->hp.pointer();
  const auto from = pointer.centreOf(ridezov2PictureGroup(ridezov2Right(1, 2)));
  ASSERT_TRUE(from);
  const pf::Vec2 to = frameCentre(2);
  // Done by hand because dropInFrame waits for idle, and by then the fade this test is about would
  // be over.
  pointer.press(from->x, from->y);
  pointer.move(to.x, to.y);
  pointer.release();
  // Steps of 0.02 for at most two seconds stop at the first moment the continue has its input,
  // while the lock still lies over it.
  for (int k = 0; k < 100 && !props(kRidezov2Continue).input; ++k) tick(0.02);
  ASSERT_TRUE(props(kRidezov2Continue).input);
  const auto centre = pointer.centreOf(kRidezov2Continue);
  ASSERT_TRUE(centre);
  ASSERT_NE(pointer.objectAt(centre->x, centre->y), kRidezov2Continue);
  EXPECT_TRUE(answer(h->game.ctx()).empty());
  EXPECT_EQ(idle(), "");
  EXPECT_EQ(shown(h->texts(), "dlg_ridezov2_phrase_2"), 1u);
  // The lock is gone once the scene is idle, so the same question now gets its one command.
  EXPECT_EQ(answer(h->game.ctx()).size(), 1u);
}

}  // namespace qv::test
