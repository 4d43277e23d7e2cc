/*
 * Plays the bonus picture room, where 26 collected pieces are dragged from their slots into a
 * picture. The saved record holds two lists, bonus_ravens for the pieces collected and
 * bonus_puzzle for those placed, and the room draws itself from both on entry, so tests fill them
 * first. Drags go through the headless pointer, while highlights and buttons are driven by script
 * calls. Completing the picture brings up the buttons, and resetting it empties the placed list;
 * both raise a blocker until their fade has ended.
 */
#include <gtest/gtest.h>

#include <set>

#include "levels/menu/trophy_fixture.h"

namespace qv::test {
namespace {

constexpr const char* kAudio = "assets/levels/menu/rm_collectable2/audio/aud_rm_collectable2_";

struct Room : TrophyGame {
  Room() : TrophyGame({.collectors = true, .profile = "tester"}) { inMenu(); }

  void collect(std::initializer_list<int> pieces) {
    auto ravens = record()->get("bonus_ravens").table();
    for (int n : pieces) ravens->set(n, 1);
  }
  void collectAll() {
    for (int n = 1; n <= 26; ++n) record()->get("bonus_ravens").table()->set(n, 1);
  }
  // Every piece placed but those listed.
  void placeAllBut(std::set<int> open) {
    // Replaces the whole saved list with ones and zeros in piece order. It does not touch the
    // collected list, so a piece can be placed here without being collected.
    auto puzzle = rt::newTable();
    for (int n = 1; n <= 26; ++n) puzzle->push(open.contains(n) ? 0 : 1);
    record()->set("bonus_puzzle", puzzle);
  }
  // A piece has two scene objects: the slot, where it is picked up, and the picture part, which is
  // what moves and stays in the picture.
  std::string slot(int n) { return "spr_collectable2_puzzle_" + std::to_string(n); }
  std::string piece(int n) { return "spr_collectable2_picture_part_" + std::to_string(n); }
  rt::Value placed(int n) { return record()->get("bonus_puzzle").get(n); }
  // Presses the piece's slot, drags it to (x, y) and lets it go there.
  void dragPiece(int n, double x, double y) {
    const auto& p = props(slot(n));
    // The press lands on the slot's own position, so it takes the piece only if the slot accepts
    // input. On a locked slot the same three steps pass without a drag.
    h.pf.pointer.press(p.x, p.y);
    h.pf.pointer.move(x, y);
    h.pf.pointer.release();
  }
  // All four parts matter: a locked slot has the lock picture, an offset of -4 and no input, and a
  // placed one has the opened picture and no input.
  bool available(int n) {
    const auto& p = props(slot(n));
    return p.input && p.resource == "assets/levels/menu/rm_collectable2/puzzle" && p.opacity == 1 &&
           p.offset.y == 0;
  }
};

TEST(BonusPictureRoom, APieceSnapsWithinFiftyUnitsOfItsPlaceAfterThePointerIsFloored) {
  // The limit is a straight-line distance and includes 50 itself. The point (395, 543) is 30 and
  // 40 away, exactly 50, and snaps; (401, 539) is 36 and 36 away, about 50.9, and does not. An x
  // of 415.9 is floored to 415, exactly 50 away, and snaps too.
  struct Case {
    double x, y;
    bool snaps;
  };
  // Piece 1 belongs at (365, 503).
  const Case cases[] = {{415, 503, true},  {416, 503, false}, {415.9, 503, true}, {365, 453, true},
                        {365, 452, false}, {395, 543, true},  {401, 539, false},  {365, 503, true}};
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.x) + "," + std::to_string(c.y);
    Room g;
    g.collect({1});
    g.enter("rm_collectable2");
    ASSERT_TRUE(g.available(1)) << what;
    g.dragPiece(1, c.x, c.y);
    EXPECT_EQ(g.placed(1), rt::Value(c.snaps ? 1 : 0)) << what;
    EXPECT_EQ(g.plays(std::string(kAudio) + "take"), 1u) << what;
    EXPECT_EQ(g.plays(std::string(kAudio) + (c.snaps ? "insert" : "drop")), 1u) << what;
    // Whether it snapped or not, the piece must leave the flying layer, and its slot is visible
    // again.
    EXPECT_EQ(g.h.pf.scene.parent(g.piece(1)), "obj_collectable2_picture_parts") << what;
    EXPECT_EQ(g.opacity(g.piece(1)), c.snaps ? 1 : 0) << what;
    EXPECT_EQ(g.opacity(g.slot(1)), 1) << what;
    if (c.snaps) {
      EXPECT_EQ(g.props(g.piece(1)).x, 365) << what;
      EXPECT_EQ(g.props(g.piece(1)).y, 503) << what;
      EXPECT_EQ(g.props(g.slot(1)).resource, "assets/levels/menu/rm_collectable2/puzzle_opn");
      EXPECT_FALSE(g.input(g.slot(1))) << what;
    } else {
      // Still available, and taken again at once.
      EXPECT_TRUE(g.available(1)) << what;
      // The second drag shows that a missed drop leaves no drag state behind that would block the
      // next one.
      g.dragPiece(1, 365, 503);
      EXPECT_EQ(g.placed(1), rt::Value(1)) << what;
    }
  }
}

TEST(BonusPictureRoom, APieceFollowsThePointerOnTheFlyingLayerWhileDragged) {
  Room g;
  g.collect({4});
  g.enter("rm_collectable2");
  const auto& p = g.props(g.slot(4));
  g.h.pf.pointer.press(p.x, p.y);
  EXPECT_EQ(g.h.pf.scene.parent(g.piece(4)), "obj_collectable2_fly");
  // The slot is hidden while its piece is in the air, so the piece is not seen twice.
  EXPECT_EQ(g.opacity(g.slot(4)), 0);
  g.h.pf.pointer.move(300.7, 200.2);
  EXPECT_EQ(g.props(g.piece(4)).x, 300);
  EXPECT_EQ(g.props(g.piece(4)).y, 200);
  g.h.pf.pointer.release();
  EXPECT_EQ(g.h.pf.scene.parent(g.piece(4)), "obj_collectable2_picture_parts");
  EXPECT_TRUE(g.h.pf.pointer.dragged().empty());
}

TEST(BonusPictureRoom, ALockedPieceIsNotTaken) {
  Room g;
  g.collect({1});
  g.enter("rm_collectable2");
  const auto& p = g.props(g.slot(2));
  EXPECT_EQ(p.resource, "assets/levels/menu/rm_collectable2/lock");
  EXPECT_EQ(p.offset.y, -4);
  EXPECT_FALSE(p.input);
  g.dragPiece(2, 656, 526);
  // Nor by a call that reaches it anyway.
  g.run("rm_collectable2.TakePazzle(2)");
  g.run("rm_collectable2.DropPuzzle()");
  EXPECT_EQ(g.plays(std::string(kAudio) + "take"), 0u);
  EXPECT_EQ(g.placed(2), rt::Value(0));
  EXPECT_EQ(g.opacity(g.piece(2)), 0);
}

TEST(BonusPictureRoom, TheLastPieceBlocksTheRoomForASecondWhileTheButtonsFadeIn) {
  Room g;
  g.collectAll();
  g.placeAllBut({26});
  g.enter("rm_collectable2");
  EXPECT_EQ(g.opacity("obj_collectable2_buttons"), 0);
  EXPECT_FALSE(g.input("obj_collectable2_buttons"));
  g.dragPiece(26, 491, 255);
  EXPECT_EQ(g.plays(std::string(kAudio) + "win"), 1u);
  EXPECT_TRUE(g.input("obj_collectable2_lock"));
  // The buttons wait for 0.5 s and then fade in for another 0.5 s. At 0.45 s they are still at 0,
  // at 0.75 s they are halfway, and at 1.05 s they are complete. They take input, and the blocker
  // goes, only at the end.
  g.h.tick(0.45);
  EXPECT_EQ(g.opacity("obj_collectable2_buttons"), 0);
  EXPECT_FALSE(g.input("obj_collectable2_buttons"));
  g.h.tick(0.3);
  EXPECT_NEAR(g.opacity("obj_collectable2_buttons"), 0.5, 0.03);
  EXPECT_TRUE(g.input("obj_collectable2_lock"));
  g.h.tick(0.3);
  EXPECT_EQ(g.opacity("obj_collectable2_buttons"), 1);
  EXPECT_TRUE(g.input("obj_collectable2_buttons"));
  EXPECT_FALSE(g.input("obj_collectable2_lock"));
}

TEST(BonusPictureRoom, ACompletePictureIsShownCompleteAtTheNextEntry) {
  Room g;
  g.collectAll();
  g.placeAllBut({});
  g.enter("rm_collectable2");
  for (int n : {1, 13, 26}) {
    EXPECT_EQ(g.opacity(g.piece(n)), 1) << n;
    EXPECT_EQ(g.props(g.slot(n)).resource, "assets/levels/menu/rm_collectable2/puzzle_opn") << n;
    EXPECT_FALSE(g.input(g.slot(n))) << n;
  }
  EXPECT_EQ(g.opacity("obj_collectable2_buttons"), 1);
  EXPECT_TRUE(g.input("obj_collectable2_buttons"));
}

TEST(BonusPictureRoom, MissingSavedListsAreCreatedOrLeaveTheRoomAsItStands) {
  {
    Room g;
    // With the collected list present, a missing placed list is created with 26 zeros, and the
    // room works as usual.
    g.record()->set("bonus_puzzle", rt::Value());
    g.collect({3});
    g.enter("rm_collectable2");
    auto puzzle = g.record()->get("bonus_puzzle").table();
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->length(), 26u);
    EXPECT_EQ(puzzle->get(26), rt::Value(0));
    EXPECT_TRUE(g.available(3));
  }
  {
    Room g;
    g.record()->set("bonus_ravens", rt::Value());
    g.record()->set("bonus_puzzle", rt::Value());
    // Marker values are put on the slot before the entry, so any redrawing by the room would show.
    // Without the collected list nothing is drawn and no placed list is created.
    g.h.pf.scene.set(g.slot(3), rt::Table{{"resource", "as it stands"}, {"input", true}});
    g.enter("rm_collectable2");
    EXPECT_TRUE(g.record()->get("bonus_puzzle").isNil());
    EXPECT_EQ(g.props(g.slot(3)).resource, "as it stands");
    EXPECT_TRUE(g.input(g.slot(3)));
  }
}

TEST(BonusPictureRoom, ResetTakesThePictureApartBehindTheBlocker) {
  Room g;
  g.collectAll();
  // Piece 9 is placed but no longer collected. The complete picture hides the difference; after
  // the reset its slot must not be available.
  g.record()->get("bonus_ravens").table()->set(9, 0);
  g.placeAllBut({});
  g.enter("rm_collectable2");
  g.run("rm_collectable2.ResetPicture()");
  EXPECT_TRUE(g.input("obj_collectable2_lock"));
  // The saved list is emptied at once, while the picture on screen is still fading, so the record
  // does not wait for the animation.
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(g.placed(n), rt::Value(0)) << n;
  g.h.tick(0.3);
  EXPECT_EQ(g.opacity("obj_collectable2_buttons"), 0);
  EXPECT_GT(g.opacity("obj_collectable2_picture"), 0);
  g.h.tick(0.21);
  // The picture has faded out and is drawn again from the saved state.
  EXPECT_TRUE(g.available(1));
  EXPECT_FALSE(g.available(9));
  EXPECT_EQ(g.opacity(g.piece(1)), 0);
  EXPECT_FALSE(g.input("obj_collectable2_buttons"));
  EXPECT_TRUE(g.input("obj_collectable2_lock"));
  g.h.tick(0.3);
  EXPECT_EQ(g.opacity("obj_collectable2_picture"), 1);
  EXPECT_FALSE(g.input("obj_collectable2_lock"));
}

TEST(BonusPictureRoom, SavingAsksTheMessageAndOnlyItsYesCopiesThePicture) {
  for (bool yes : {false, true}) {
    Room g;
    g.collectAll();
    g.placeAllBut({});
    g.enter("rm_collectable2");
    g.run("rm_collectable2.SavePicture()");
    g.h.tick(0.35);
    EXPECT_TRUE(g.h.pf.scene.isShown("wnd_dialog_common")) << yes;
    g.h.hp.pointer().click(yes ? "dialog_common_button_left" : "dialog_common_button_right");
    g.h.tick(0.35);
    // For a yes the history must hold this one copy and nothing else; for a no it must be empty.
    const std::vector<std::string> none, copy{"copy assets/levels/menu/rm_collectable2/picture"};
    EXPECT_EQ(g.h.pf.app.history(), yes ? copy : none);
  }
}

TEST(BonusPictureRoom, TheButtonHighlightEndsFullyLitAlsoAfterAQuickLeaveAndEnter) {
  struct Case {
    double from;
    double time;  // until fully lit
  };
  // The times follow 0.24 - 0.3 * from, not going below zero: 0.5 gives 0.24 - 0.15 = 0.09, and
  // 0.9 would give -0.03, so the highlight is full at once. For that last case the check just
  // before the end is skipped, as there is no time before it.
  for (const Case c : {Case{0, 0.24}, Case{0.5, 0.09}, Case{0.9, 0}}) {
    Room g;
    g.enter("rm_collectable2");
    g.h.pf.scene.setProp("spr_collectable2_save_focus", "opacity", c.from);
    g.run("rm_collectable2.FocusSaveButt('save',1)");
    if (c.time > 0.02) {
      g.h.tick(c.time - 0.02);
      EXPECT_LT(g.opacity("spr_collectable2_save_focus"), 1) << c.from;
    }
    g.h.tick(0.03);
    EXPECT_DOUBLE_EQ(g.opacity("spr_collectable2_save_focus"), 1) << c.from;
  }
}

TEST(BonusPictureRoom, TheDragModeIsOffWhileTheRoomIsShown) {
  Room g;
  g.enter("rm_collectable2");
  g.leave("rm_collectable2");
  std::vector<std::string> modes;
  // The history also holds other device calls, so it is filtered. The expected pair is the call at
  // entry followed by the one at leaving.
  for (const auto& call : g.h.pf.mobile.history())
    if (call.op == "drag_mode") modes.push_back(rt::arg(call.args, 0).toString());
  EXPECT_EQ(modes, (std::vector<std::string>{"false", "true"}));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST(BonusPictureRoom, ASlotGrowsUnderThePointerAndShrinksBackInAThirdOfASecond) {
  Room g;
  g.collect({5});
  g.enter("rm_collectable2");
  g.run("rm_collectable2.FocusPazzle(5,1)");
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_GET").integer());
  // The two ticks bracket the end of the growth: at 0.29 s the scale is still below 1.05, and at
  // 0.31 s it is exactly there.
  g.h.tick(0.29);
  EXPECT_LT(g.props(g.slot(5)).scale_x, 1.05);
  g.h.tick(0.02);
  EXPECT_DOUBLE_EQ(g.props(g.slot(5)).scale_x, 1.05);
  EXPECT_DOUBLE_EQ(g.props(g.slot(5)).scale_y, 1.05);
  g.run("rm_collectable2.FocusPazzle(5,0)");
  EXPECT_EQ(g.h.pf.cursors.current(), g.h.rt.global("CURSOR_DEFAULT").integer());
  g.h.tick(0.31);
  EXPECT_DOUBLE_EQ(g.props(g.slot(5)).scale_x, 1);
}

}  // namespace
}  // namespace qv::test
