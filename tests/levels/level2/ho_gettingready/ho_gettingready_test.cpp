// The getting-ready scene in the story and in the extras room's replays: the opening, the
// laptop's chain with the keyboard and its automatic typing, the phone and the wardrobe, the win
// with the video to the party, and the scene rebuilt from a saved profile.
#include <gtest/gtest.h>

#include <algorithm>

#include "gettingready_fixture.h"
#include "levels/level2/ho_gettingready/ho_gettingready.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/json.h"
#include "shared/saved_state.h"
#include "support/game_entry.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using level2::gettingready::kPassword;

constexpr const char* kRoot = "ho_gettingready";
// The scene's three views. The one on screen hangs under kRoot, while a view put away has an empty
// parent, so parent() tells which is showing.
constexpr const char* kScene1 = "obj_gettingready_scene_1";
constexpr const char* kScene2 = "obj_gettingready_scene_2";
constexpr const char* kScene3 = "obj_gettingready_scene_3";
// OK is key number 28 but its object has no number, so keyOf(28) would not name it. Backspace does
// follow the pattern and equals keyOf(27).
constexpr const char* kOkKey = "spr_gettingready_laptop_button";
constexpr const char* kBackspaceKey = "spr_gettingready_laptopbutton_27";
constexpr const char* kVideoMusic = "aud_vid_toparty_mus";
constexpr const char* kErrorSound = "aud_xx_ho_gettingready_password";

std::string keyOf(int n) {
  return "spr_gettingready_laptopbutton_" + std::to_string(n);
}
// Key numbers start at 1 for 'A', so {1, 2, 26} gives "ABZ". Only 1 to 26 are letters; 27 and 28
// must not be passed in.
std::string letters(const std::vector<int>& keys) {
  std::string s;
  for (int k : keys) s += static_cast<char>('A' + k - 1);
  return s;
}
// The first n key numbers of the password, n being at most its length; a larger n would read past
// its end.
std::vector<int> password(std::size_t n) {
  return {kPassword.begin(), kPassword.begin() + static_cast<long>(n)};
}
// A key that is not the password's letter at `i`.
int wrongAt(std::size_t i) {
  // The neighbouring letter serves as the wrong one: 4 gives 5, and 26 steps down to 25 because 27
  // would be backspace.
  return kPassword[i] == 26 ? 25 : kPassword[i] + 1;
}

// Counts the lines that contain `part` anywhere, so a shared beginning such as
// "aud_ho_gettingready_click_" covers a whole family of sounds.
std::size_t count(const Strings& lines, const std::string& part) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.find(part) != std::string::npos;
  }));
}

// Slots 1 and 2 are the laptop and the power button, both found here, so an entry from this state
// has the keyboard ready. Tests copy it and set `typed`.
const Saved kPowerOn{.slots = {1, 1, 0, 0}, .clicks = {"clk_holvl2papers"}};

TEST_F(GettingreadyTest, TheFirstEntryTakesNoInputAndShowsNoPanelUntilRickHasLeft) {
  h->run("cmn.GotoRoom('ho_gettingready')");
  h->tick(1.2);
  EXPECT_EQ(onScreen(), kRoot);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(panels(), Strings{});
  EXPECT_TRUE(props("anm_gettingready_rick").playing);
  // The opening is recorded as done while its animation is still playing, not when it ends.
  EXPECT_TRUE(isDone("opn_gettingready"));
  idle();
  EXPECT_EQ(panels(), Strings{"TaskPanelShow laptop powerbutton email download readmail"});
  EXPECT_FALSE(h->locked());
  EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), "bbt_gettingready_after_vid_tozediza"),
            h->texts().end());
  // The panel splits the five tasks over two lines, four on the first and the fifth alone on the
  // second.
  EXPECT_EQ(rt::dumpJson(rt::getPath(h->rt.global(kRoot), {"tasks_line_pos"})), "[[1,2,3,4],[5]]");
  // A task becomes unmarked when the step before it is done, so none is at this point, not even
  // the laptop behind the papers.
  for (const char* task : {"laptop", "powerbutton", "email", "download", "readmail"})
    EXPECT_FALSE(unmarked(task)) << task;
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 12);
}

TEST_F(GettingreadyTest, TheChainLeadsThroughTheLaptopTheTypingAndThePhoneToTheWardrobe) {
  enter();
  // The papers lie before the laptop in the chain: until they are moved it takes no input and its
  // task stays marked.
  EXPECT_FALSE(props("obj_gettingready_laptop").input);
  click("spr_gettingready_papers");
  EXPECT_TRUE(isDone("clk_holvl2papers"));
  EXPECT_FALSE(exists("spr_gettingready_papers"));
  EXPECT_TRUE(unmarked("laptop"));
  click("obj_gettingready_laptop");
  EXPECT_EQ(slot(1), "1");
  // Opening the laptop swaps the views: the second is hung under the root and the first taken off
  // it.
  EXPECT_EQ(parent(kScene2), kRoot);
  EXPECT_EQ(parent(kScene1), "");
  EXPECT_TRUE(unmarked("powerbutton"));

  // The power button: its animation (1 s), then one key a second, each with its 0.3 s flash.
  ASSERT_TRUE(h->hp.pointer().click("obj_gettingready_powerbutton"));
  // The extra 0.05 s puts each later one-second tick just past a key, so check i sees exactly i
  // letters: the first at 2.05 s, the sixth at 7.05 s.
  h->tick(1.05);
  EXPECT_EQ(entryText(), "");
  for (std::size_t i = 1; i <= kPassword.size(); ++i) {
    h->tick(1);
    EXPECT_EQ(entryText(), letters(password(i))) << i;
    EXPECT_TRUE(h->locked()) << "the typing holds the lock at key " << i;
  }
  // Outlasts the sixth key's 0.3 s flash; the lock is let go only after it.
  h->tick(0.35);
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(keyboardHint(), kOkKey);
  // Six letters fill the entry, so the letter keys lose their input as a group while OK stays
  // open.
  EXPECT_FALSE(props("obj_gettingready_laptopbuttons_letters").input);
  EXPECT_FALSE(isDone("clk_holvl2buttonok")) << "nothing is accepted before OK";
  // During the first stage slot 5 holds the typed key numbers as a list, which lets a re-entry
  // restore them. Once the stage is over it reads 1.
  EXPECT_EQ(slot(5), rt::dumpJson(rt::Value(rt::newList({4, 1, 14, 3, 5, 18}))));

  key(28);
  EXPECT_TRUE(isDone("clk_holvl2buttonok"));
  EXPECT_TRUE(unmarked("email"));
  EXPECT_EQ(props("txt_gettingready_password_place").opacity, 0);
  click("obj_gettingready_email");
  click("obj_gettingready_connect_phone");
  EXPECT_TRUE(isDone("clk_holvl2connectphone"));
  EXPECT_TRUE(unmarked("download"));
  EXPECT_FALSE(exists("obj_gettingready_connect_phone"));
  // The phone is already there but stays shut until the download has run and stage 2 has begun.
  EXPECT_FALSE(props("spr_gettingready_phone").input);
  click("obj_gettingready_download");
  h->tick(3);
  idle();
  EXPECT_EQ(stage(), 2);
  EXPECT_EQ(slot(5), "1");
  EXPECT_TRUE(props("spr_gettingready_phone").input);
  // The split of the task lines belongs to the first stage and is cleared when it ends.
  EXPECT_EQ(rt::getPath(h->rt.global(kRoot), {"tasks_line_pos"}).isNil(), true);

  click("spr_gettingready_phone");
  h->tick(3);
  idle();
  EXPECT_EQ(stage(), 3);
  // Only the wardrobe's view may be attached now; both earlier ones must be off the root.
  EXPECT_EQ(parent(kScene3), kRoot);
  EXPECT_EQ(parent(kScene1), "");
  EXPECT_EQ(parent(kScene2), "");
  EXPECT_TRUE(props(kScene3).input);
  EXPECT_FALSE(h->locked());
  EXPECT_NE(std::find(h->texts().begin(), h->texts().end(), "bbt_gettingready_in_wardrobe"),
            h->texts().end());
}

struct KeyCase {
  const char* what;
  std::vector<int> typed;    // saved before the entry
  std::vector<int> pressed;  // then pressed, 28 being OK
  std::string entry;         // the entry's letters afterwards
  std::string hint;          // the keyboard hint's place
  bool error;                // the error sign's blinks
  // Whether clk_holvl2buttonok is done afterwards. A complete and right entry stays false until OK
  // is pressed.
  bool accepted;
};

// The hint follows the entry alone. A right prefix points at the next letter, a wrong letter
// anywhere at backspace, and the whole password at OK. With key 4 right and key 2 typed in place
// of 1, it shows backspace; after 27 and then 1 it moves to the third letter, key 14. A refused OK
// leaves entry and hint as they were.
TEST_F(GettingreadyTest, TheKeyboardKeepsTheEntryPointsTheHintAndJudgesItOnOk) {
  // Parentheses matter here: they make six equal entries, where braces would make a vector of two
  // numbers.
  const std::vector<int> sixWrong(6, wrongAt(0));
  const KeyCase cases[] = {
      {"empty", {}, {}, "", keyOf(kPassword[0]), false, false},
      {"backspace on empty", {}, {27}, "", keyOf(kPassword[0]), false, false},
      {"a seventh letter",
       sixWrong,
       {kPassword[0]},
       letters(sixWrong),
       kBackspaceKey,
       false,
       false},
      {"a wrong letter",
       password(2),
       {wrongAt(2)},
       letters(password(2)) + letters({wrongAt(2)}),
       kBackspaceKey,
       false,
       false},
      {"a right prefix",
       password(2),
       {kPassword[2]},
       letters(password(3)),
       keyOf(kPassword[3]),
       false,
       false},
      {"complete and right",
       password(5),
       {kPassword[5]},
       letters(password(6)),
       kOkKey,
       false,
       false},
      {"OK with a wrong entry",
       {wrongAt(0)},
       {28},
       letters({wrongAt(0)}),
       kBackspaceKey,
       true,
       false},
      {"OK with a short entry",
       password(3),
       {28},
       letters(password(3)),
       keyOf(kPassword[3]),
       true,
       false},
      {"the wrong letter taken back",
       {kPassword[0], wrongAt(1)},
       {27, kPassword[1]},
       letters(password(2)),
       keyOf(kPassword[2]),
       false,
       false},
      {"OK with the right entry", password(6), {28}, letters(password(6)), kOkKey, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    Saved s = kPowerOn;
    s.typed = c.typed;
    enterSavedAt(s);
    // Sounds from the start and the entry are left out, so the counts below cover the pressed keys
    // alone.
    const auto before = h->soundsPlayed().size();
    // With six letters typed the letter group has no input, so a seventh goes straight to
    // ClickLaptopButton, which has to refuse it itself. Backspace and OK, above 26, are not held
    // to the group's input.
    for (int k : c.pressed) {
      // A letter key without input is pressed the way its binding would call it.
      if (takesInput(k == 28 ? kOkKey : keyOf(k)) &&
          (k > 26 || props("obj_gettingready_laptopbuttons_letters").input))
        key(k);
      else
        h->run("ho_gettingready.ClickLaptopButton(" + std::to_string(k) + ")"), idle();
    }
    // Kept in one list so that both iterators of the slice below belong to the same vector.
    const Strings all = h->soundsPlayed();
    const Strings sounds(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(entryText(), c.entry);
    EXPECT_EQ(keyboardHint(), c.hint);
    EXPECT_EQ(count(sounds, kErrorSound), c.error ? 1u : 0u);
    EXPECT_EQ(isDone("clk_holvl2buttonok"), c.accepted);
    // Input follows the length, not the correctness: six wrong letters close the letter keys too,
    // and only taking one back opens them.
    EXPECT_EQ(props("obj_gettingready_laptopbuttons_letters").input, c.entry.size() < 6);
    EXPECT_FALSE(h->locked());
    // Each press makes its click sound, also one that changes nothing, such as backspace on an
    // empty entry or a seventh letter.
    EXPECT_EQ(count(sounds, "aud_ho_gettingready_click_"), c.pressed.size());
  }
}

TEST_F(GettingreadyTest, TheEntryTypedAgainByHandIsAcceptedWithOk) {
  enterSavedAt(kPowerOn);
  for (int i = 0; i < 3; ++i) key(kPassword[static_cast<std::size_t>(i)]);
  key(wrongAt(3));
  key(27);
  // Goes on at index 3, since backspace took off only the wrong fourth letter and the first three
  // still stand.
  for (std::size_t i = 3; i < kPassword.size(); ++i) key(kPassword[i]);
  key(28);
  EXPECT_TRUE(isDone("clk_holvl2buttonok"));
  EXPECT_TRUE(props("obj_gettingready_email").input);
}

TEST_F(GettingreadyTest, AnEntryLeftShortIsFoundAgainWithoutAnyTyping) {
  Saved s = kPowerOn;
  s.typed = password(2);
  enterSavedAt(s);
  enter("rm_subway2");
  enter();
  // Longer than the whole automatic typing, about 7.3 s (1 s of animation, six keys, the last
  // flash), so typing begun again would show in the entry.
  h->tick(8);
  EXPECT_EQ(entryText(), letters(password(2)));
  EXPECT_EQ(keyboardHint(), keyOf(kPassword[2]));
  EXPECT_TRUE(props(keyOf(kPassword[2])).input);
  EXPECT_TRUE(props(kOkKey).input);
  EXPECT_FALSE(h->locked());
}

struct ReentryCase {
  const char* what;
  Saved saved;
  std::vector<std::string> attached;  // the view groups under the root, in number order
  // Whether the power button, and below it the phone, takes input after the entry.
  bool powerButton;
  bool phone;
};

// Stage and slots together choose the view: stage 1 shows the first while slot 1 is 0 and the
// second once it is 1, stage 2 keeps the second, and stage 3 shows the wardrobe.
TEST_F(GettingreadyTest, AReEntryRedrawsEachPointOfTheChainFromTheProfile) {
  const ReentryCase cases[] = {
      {"papers moved", {.clicks = {"clk_holvl2papers"}}, {kScene1}, false, false},
      {"laptop open, power button not found",
       {.slots = {1, 0, 0, 0}, .clicks = {"clk_holvl2papers"}},
       {kScene2},
       true,
       false},
      {"stage 2", {.stage = 2, .slots = {1, 1, 1, 1}}, {kScene2}, false, true},
      {"stage 3", {.stage = 3, .slots = {1, 1, 1, 1}, .found = {"phone"}}, {kScene3}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    enterSavedAt(c.saved);
    Strings attached;
    for (const char* g : {kScene1, kScene2, kScene3})
      if (parent(g) == kRoot) attached.push_back(g);
    EXPECT_EQ(attached, c.attached);
    EXPECT_EQ(takesInput("obj_gettingready_powerbutton"), c.powerButton);
    EXPECT_EQ(takesInput("spr_gettingready_phone"), c.phone);
    EXPECT_EQ(takesInput("anm_gettingready_phone"), c.phone);
    EXPECT_FALSE(h->locked());
    // The phone's animation must be picked up at frame 9 or later instead of at its start, and the
    // click that leads on to stage 3 must still work.
    if (c.saved.stage == 2) {
      EXPECT_EQ(props("anm_gettingready_phone").sequence, "func_get_phone");
      EXPECT_GE(props("anm_gettingready_phone").frame, 9);
      click("spr_gettingready_phone");
      h->tick(3);
      idle();
      EXPECT_EQ(stage(), 3);
    }
  }
}

TEST_F(GettingreadyTest, AWardrobeFindWithNeedPosIsDrawnAgainToTheRightAndCaptionedWhereItLay) {
  enterSavedAt({.stage = 3, .slots = {1, 1, 1, 1}, .found = {"phone"}});
  struct Found {
    double x = 0;
    bool at = false;
    double captionX = 0;
  };
  Found got;
  // Replaces the shared find call with a recorder. The position has to be read inside it, because
  // what counts is where the picture stands when the call is made.
  h->rt.module("cmn")->set("HoTaskFind", rt::fn("test.HoTaskFind", [&](const rt::Args& a) {
                             got.x = h->hp.scene().get(rt::arg(a, 0).toString())->x;
                             got.at = rt::arg(a, 3).isTable();
                             if (got.at) got.captionX = rt::arg(a, 3).get(1).num(0);
                             return rt::Value();
                           }));
  for (const char* item : {"clutch", "dress"}) {
    SCOPED_TRACE(item);
    const std::string picture = std::string("spr_gettingready_") + item;
    // Both positions are read before the click, which moves the dress. With a field x of 300 it is
    // handed over at 471 while its caption stays at 300; the clutch keeps its own x and passes no
    // position.
    const double fieldX = h->hp.scene().positionIn(picture, "").x;
    const double ownX = props(picture).x;
    // Cleared so that a click that never reaches the recorder cannot pass on the previous item's
    // values.
    got = {};
    click(picture);
    const bool needPos = std::string(item) == "dress";
    EXPECT_EQ(got.at, needPos);
    EXPECT_DOUBLE_EQ(got.x, needPos ? fieldX + 171 : ownX);
    if (needPos) {
      EXPECT_DOUBLE_EQ(got.captionX, fieldX);
    }
    EXPECT_FALSE(exists(picture + "_shadow"));
  }
}

TEST_F(GettingreadyTest, ASceneEnteredWonOrPastItsWardrobeGoesToThePartyAfterTheVideo) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "stage 4");
    start();
    auto track = currentTrack(h->pf.profiles.record());
    // With the opening recorded as done, the entry has only the win left to run.
    track->set("opn_gettingready", rt::newTable({{"done", 1}, {"start", 0}}));
    // Stage 4 of 3 means past the last one. Both cases share it and differ only in `done`, and
    // both must end in the party.
    track->set(kEvent, rt::newTable({{"done", won ? 1 : 0},
                                     {"start", 1},
                                     {"stage", rt::newList({4, 3})},
                                     {"state", rt::newList({1, 1, 1, 1, 1})}}));
    reload();
    h->run("cmn.GotoRoom('ho_gettingready')");
    h->tick(1.05);
    EXPECT_TRUE(h->locked());
    // Counted just before the video is due: it has to start between 1.05 s and 1.35 s after the
    // room change.
    const auto videos = h->videos().size();
    h->tick(0.3);
    EXPECT_GT(h->videos().size(), videos);
    // Asked again while the video runs, the win and its video do not start over.
    h->run("ho_gettingready.win_end()");
    h->run("ho_gettingready.win()");
    idle();
    EXPECT_EQ(onScreen(), "rm_party");
    EXPECT_EQ(count(h->videos(), "play vid_fullscreen_video"), 1u);
    EXPECT_EQ(count(h->soundsPlayed(), kVideoMusic), 1u);
    EXPECT_EQ(panels(), Strings{});
  }
}

TEST_F(GettingreadyTest, TheWinRunsOnceGivesTheInvitationsAndGoesToTheParty) {
  // The phone is saved as found; the twelve items below are the rest of the wardrobe.
  enterSavedAt({.stage = 3, .slots = {1, 1, 1, 1}, .found = {"phone"}});
  for (const char* item : {"clutch", "dress", "shoes", "stockings", "bracelet", "brush",
                           "curlingiron", "lipstick", "mask", "powder", "scarf", "necklace"})
    h->run(std::string("ho_gettingready.ItemFoundSt2('") + item + "',0)");
  h->tick(3);
  // Two calls with no tick between them must still give one video and one start of its music.
  h->run("ho_gettingready.win()");
  h->run("ho_gettingready.win()");
  idle();
  EXPECT_EQ(onScreen(), "rm_party");
  EXPECT_TRUE(isDone(kEvent));
  EXPECT_EQ(count(h->videos(), "play vid_fullscreen_video"), 1u);
  EXPECT_EQ(count(h->soundsPlayed(), "aud_ho_gettingready_zediza_2"), 1u);
  EXPECT_EQ(count(h->soundsPlayed(), kVideoMusic), 1u);
  EXPECT_FALSE(exists("gho_subway2_gettingready"));
  auto common = trackCommon(currentTrack(h->pf.profiles.record()));
  EXPECT_EQ(common->get("currentroom").toString(), "rm_party");
  const auto bar = inventoryItems(*h);
  EXPECT_NE(std::find(bar.begin(), bar.end(), "inv_invitations"), bar.end());
  // The level load's replay of the win's part gives them again.
  reload();
  idle();
  // Read again after the reload, since the list above shows only what the win itself gave.
  const auto reloaded = inventoryItems(*h);
  EXPECT_NE(std::find(reloaded.begin(), reloaded.end(), "inv_invitations"), reloaded.end());
}

TEST_F(GettingreadyTest, EachReplayStartsFromTheLayoutWithTheClicksUndoneOnItsOwnTrackOnly) {
  startInExtras(h, *dir);
  rt::ensureTable(h->pf.profiles.record(), "playedhops")->set(kEvent, 1);
  // The replay's challenge timer runs all along: the clock is moved on by hand.
  auto press = [this](const std::string& o, double seconds) {
    ASSERT_TRUE(h->hp.pointer().click(o)) << o;
    h->tick(seconds);
  };
  // The second round checks what the first one changed: papers, phone connection and view must all
  // be back as laid out.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    press("obj_extra_btn_hop", 0.5);
    // The scene is the fifth of the page, which keeps the one last shown.
    if (round == 1)
      for (int i = 0; i < 4; ++i) press("spr_extra_arr_hop_right", 0.5);
    press("obj_extra_btn_play", 3);
    ASSERT_EQ(onScreen(), kRoot);
    EXPECT_TRUE(exists("spr_gettingready_papers"));
    EXPECT_EQ(props("spr_gettingready_papers").opacity, 1);
    EXPECT_EQ(props("spr_gettingready_papers_2").opacity, 0);
    EXPECT_TRUE(exists("obj_gettingready_connect_phone"));
    EXPECT_FALSE(props("obj_gettingready_laptop").input);
    EXPECT_EQ(parent(kScene1), kRoot);
    EXPECT_EQ(parent(kScene2), "");
    EXPECT_EQ(keyboardHint(), keyOf(kPassword[0]));
    EXPECT_EQ(slot(1), "0");
    EXPECT_FALSE(isDone("clk_holvl2papers"));
    // The replay's own clicks and a find, which the next replay undoes again.
    press("spr_gettingready_papers", 1);
    press("obj_gettingready_laptop", 2);
    // Called directly, without the power button and the password, because only its effect matters
    // here: it removes an object that the next round must find again.
    h->run("ho_gettingready.clk_holvl2connectphone()");
    h->tick(2);
    EXPECT_FALSE(exists("obj_gettingready_connect_phone"));
    EXPECT_TRUE(isDone("clk_holvl2papers"));
    press("grm_gettingready_subway2", 0.5);
    press("dialog_common_button_left", 3);
    ASSERT_EQ(onScreen(), "rm_extra");
  }
  // While replaying, isDone() saw the click as done, but the story's own track must not hold it. A
  // missing entry counts as 0 and passes as well.
  auto story = progressTrack(h->pf.profiles.record(), "std");
  for (const char* e : {"clk_holvl2papers", "clk_holvl2connectphone", kEvent})
    EXPECT_NE(rt::getPath(rt::Value(story), {e, "done"}).num(0), 1) << e;
}

}  // namespace
}  // namespace qv::test
