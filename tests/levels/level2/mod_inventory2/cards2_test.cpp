// Chapter 2's close-up cards: the drop template on every card, the star-light rule, the two
// overlays, the box's and the plane's collection steps, the battery after the plane's win, the
// replay of a card first opened after a load, the parts that wait for a card, the touches and
// the clicks on a card item while another card is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cards2_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"

namespace qv::test {
namespace {

constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kPanel = "obj_complex_brokenplane_planescheme_miniho";
constexpr const char* kSfx = "assets/levels/level2/audio/sfx/";

std::string sfx(const std::string& name) {
  return kSfx + name;
}

bool has(const std::vector<std::string>& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

// ---- the drop template ----

struct DropCase {
  const char* name;
  const char* card;  // the item word
  const char* event;
  const char* item;
  int parts;          // parts of a multi-part item handed over (0: one take)
  const char* at;     // where the item is dropped
  const char* shown;  // the card shown at the drop ("" none)
  bool accepted;
};

// Each refused row breaks one condition: a part short (3 of 4), the place of another item, no card
// shown, or another card shown. The accepted rows cover both a single item and a set of four
// parts.
const DropCase kDrops[] = {
    {"FigurinesOnTheirPlace", "boxwithsecret", "use_elementalfigurine", "elementalfigurine", 4,
     "obj_complex_boxwithsecret_use_elementalfigurine", "boxwithsecret", true},
    {"ThreeFigurinesOfFour", "boxwithsecret", "use_elementalfigurine", "elementalfigurine", 3,
     "obj_complex_boxwithsecret_use_elementalfigurine", "boxwithsecret", false},
    {"CardOnTheFigurinesPlace", "boxwithsecret", "use_predictioncard", "predictioncard", 0,
     "obj_complex_boxwithsecret_use_elementalfigurine", "boxwithsecret", false},
    {"CubeOnItsPlace", "pendulum", "use_littlecube", "littlecube", 0,
     "obj_complex_pendulum_use_littlecube", "pendulum", true},
    {"CubeWithNoCardShown", "pendulum", "use_littlecube", "littlecube", 0,
     "obj_complex_pendulum_use_littlecube", "", false},
    {"NotesOnTheirPlace", "tabletphoto", "use_isaacsnotes", "isaacsnotes", 0,
     "obj_complex_tabletphoto_use_isaacsnotes", "tabletphoto", true},
    {"TorchOnAnotherCard", "tabletphoto", "use_strangetorch", "strangetorch", 0,
     "obj_complex_pendulum_use_littlecube", "pendulum", false},
    {"BatteryOnItsPlace", "brokenplane", "use_battery", "battery", 0,
     "obj_complex_brokenplane_use_battery", "brokenplane", true},
    {"FourPlaneParts", "brokenplane", "use_planepart", "planepart", 4,
     "obj_complex_brokenplane_use_planepart", "brokenplane", true},
    {"ThreePlaneParts", "brokenplane", "use_planepart", "planepart", 3,
     "obj_complex_brokenplane_use_planepart", "brokenplane", false},
};

struct DropTest : Cards2Test, ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ADropCountsOnlyOnItsPlaceOnItsShownCardWithEveryPart) {
  const DropCase& c = GetParam();
  // The card goes into the bar even in the rows that do not show it, so a refusal there comes from
  // the card being closed and not from its being missing.
  give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  // A second card is handed over only when the row shows a different one. An empty name means no
  // card is shown, and nothing more is given.
  if (std::string(c.shown) != c.card && *c.shown)
    give("get_" + std::string(c.shown), "inv_" + std::string(c.shown), true);
  const std::string item = std::string("inv_") + c.item;
  if (c.parts > 0)
    giveParts(c.item, c.parts);
  else
    give("get_" + std::string(c.item), item);
  if (*c.shown) open(c.shown);
  // Checks the setup before the drop; with the wrong card up, a refusal would prove nothing.
  ASSERT_EQ(openCard(), *c.shown ? "inv_complex_" + std::string(c.shown) : "");
  // The item's own place, built from the card and the item and not from where the drop lands. For
  // the card dropped on the figurines' place this is obj_complex_boxwithsecret_use_predictioncard,
  // which has to be still there afterwards.
  const std::string place = std::string("obj_complex_") + c.card + "_use_" + c.item;
  drop(item, c.at);
  EXPECT_EQ(done(c.event), c.accepted);
  // A refused drop counts as exactly one wrong use, leaves the item in the bar and keeps the place
  // in the scene. An accepted one turns all three round.
  EXPECT_EQ(wrongUses(), c.accepted ? 0 : 1);
  EXPECT_EQ(has(inventory(), item), !c.accepted);
  EXPECT_EQ(exists(place), !c.accepted) << place;
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, DropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the star light ----

struct StarCase {
  const char* name;
  // These events are only marked as done; no item reaches the bar through them.
  std::vector<const char*> doneFirst;  // taken or used before
  const char* card;
  const char* use;
  int parts;
  bool lit;  // the star light after the use
};

// The light stays on after a use if another item for the card is held whole, or if nothing is left
// to use. It goes out if what is left has still to be found. With the scheme used and only three
// of the four plane parts taken, the parts do not count as held, so the light goes out; the
// battery as the last use leaves it on.
const StarCase kStars[] = {
    {"FigurinesWithTheCardNotTaken", {}, "boxwithsecret", "use_elementalfigurine", 4, false},
    {"FigurinesWithTheCardTaken",
     {"get_predictioncard"},
     "boxwithsecret",
     "use_elementalfigurine",
     4,
     true},
    {"CardAfterTheFigurinesGoneIn",
     {"get_elementalfigurine1", "get_elementalfigurine2", "get_elementalfigurine3",
      "get_elementalfigurine4", "use_elementalfigurine"},
     "boxwithsecret",
     "use_predictioncard",
     0,
     true},
    {"CubeWithTheBallNotTaken", {}, "pendulum", "use_littlecube", 0, false},
    {"CubeWithTheBallTaken", {"get_littleball"}, "pendulum", "use_littlecube", 0, true},
    {"BatteryAlone", {}, "brokenplane", "use_battery", 0, false},
    {"BatteryWithTheSchemeTaken", {"get_planescheme"}, "brokenplane", "use_battery", 0, true},
    {"BatteryWithTheSchemeUsed",
     {"get_planescheme", "use_planescheme"},
     "brokenplane",
     "use_battery",
     0,
     false},
    {"BatteryAsTheLastUse",
     {"get_planescheme", "use_planescheme", "get_planepart1", "get_planepart2", "get_planepart3",
      "get_planepart4", "use_planepart"},
     "brokenplane",
     "use_battery",
     0,
     true},
    {"SchemeWithThreePlaneParts",
     {"get_planepart1", "get_planepart2", "get_planepart3"},
     "brokenplane",
     "use_planescheme",
     0,
     false},
};

struct StarTest : Cards2Test, ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, TheStarLightGoesOutWhenNothingElseForTheCardIsHeld) {
  const StarCase& c = GetParam();
  // Comes before the card and the item are given, so that the use under test is the last thing to
  // happen and finds these events already done.
  for (const char* e : c.doneFirst) setDone(e);
  give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  const std::string star = "inv_" + std::string(c.card) + "_star_light";
  // Lit by hand, so that a 0 at the end can only come from the light being put out after this
  // point.
  h->hp.scene().set(star, rt::Table{{"opacity", 1}});
  // Cuts the four letters of "use_", so "use_battery" gives "battery", the stem shared by the take
  // event, the item and the place.
  const std::string stem = std::string(c.use).substr(4);
  if (c.parts > 0)
    giveParts(stem, c.parts);
  else
    give("get_" + stem, "inv_" + stem);
  open(c.card);
  drop("inv_" + stem, "obj_complex_" + std::string(c.card) + "_use_" + stem);
  // The light is worth checking only after an accepted use, so a refused drop ends the test here.
  ASSERT_TRUE(done(c.use));
  EXPECT_EQ(opacity(star), c.lit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rule, StarTest, ::testing::ValuesIn(kStars),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the box ----

struct BoxTest : Cards2Test {
  // Leaves the box open with the card already in and the four figurines still in the bar, so the
  // next figurine drop completes it.
  void fill() {
    give("get_boxwithsecret", "inv_boxwithsecret", true);
    giveParts("elementalfigurine", 4);
    give("get_predictioncard", "inv_predictioncard");
    open("boxwithsecret");
    drop("inv_predictioncard", "obj_complex_boxwithsecret_use_predictioncard");
  }
  // Needs the prediction card already used, as fill leaves it, because the click goes to its small
  // picture in the box.
  void cardUp() {
    click("obj_complex_boxwithsecret_predictioncard_small");
    ASSERT_EQ(opacity("obj_complex_boxwithsecret_predictioncard"), 1);
  }
  // The levers won, as the lever puzzle would leave the box.
  void win() {
    // Sets the results of a win by hand, since the recorder in the puzzle's place cannot be
    // played: the event is done, the doors take clicks and the levers no longer do.
    setDone("win_boxwithsecret");
    h->hp.scene().set("anm_complex_boxwithsecret_doors", rt::Table{{"input", true}});
    h->hp.scene().set("obj_complex_boxwithsecret_minigame", rt::Table{{"input", false}});
  }
};

TEST_F(BoxTest, FigurinesDroppedWithTheBigCardUpLowerItInSilenceFirst) {
  fill();
  cardUp();
  // Counted just before the drop, because raising the card may have added sounds of its own. An
  // unchanged count afterwards is what shows the silence.
  const long down = played(sfx("aud_rm_subway2_paper_2"));
  drop("inv_elementalfigurine", "obj_complex_boxwithsecret_use_elementalfigurine");
  EXPECT_TRUE(done("use_elementalfigurine"));
  EXPECT_EQ(opacity("obj_complex_boxwithsecret_predictioncard"), 0);
  EXPECT_FALSE(input("obj_complex_boxwithsecret_predictioncard"));
  EXPECT_EQ(played(sfx("aud_rm_subway2_paper_2")), down);
  // Both in: the levers stand open and the puzzle is judged at the next opening.
  EXPECT_FALSE(exists("anm_complex_boxwithsecret_bot"));
  EXPECT_TRUE(input("obj_complex_boxwithsecret_minigame"));
  close();
  // Throws away the calls made so far, so the list compared below holds those of the reopening
  // alone: the scene is drawn first and the win checked after it.
  puzzleCalls();
  open("boxwithsecret");
  EXPECT_EQ(puzzleCalls(),
            (std::vector<std::string>{"boxwithsecret.DrawScene", "boxwithsecret.CheckWin"}));
}

struct CloseCase {
  const char* name;
  bool won;
  bool cardIsUp;
};

struct BoxCloseTest : BoxTest, ::testing::WithParamInterface<CloseCase> {};

TEST_P(BoxCloseTest, ClosingTheBoxTakesWhatTheWinLeftWithOneTakeSound) {
  const CloseCase& c = GetParam();
  fill();
  drop("inv_elementalfigurine", "obj_complex_boxwithsecret_use_elementalfigurine");
  if (c.won) win();
  if (c.cardIsUp) cardUp();
  // Both counts are taken before the close, so the checks below measure the difference and sounds
  // from the setup do not matter.
  const long takes = played(kTake);
  const long down = played(sfx("aud_rm_subway2_paper_2"));
  // Starts the close without waiting for it to finish, so that the moment half a second in can be
  // looked at.
  h->run("interface.ComplexInvHide()");
  h->tick(0.5);
  // The rewards wait for the card to go down and the panel to let the box go.
  if (c.cardIsUp) {
    // At 0.5 seconds nothing has been taken yet; the short tick and the wait below let the rest of
    // the close run.
    EXPECT_FALSE(done("get_silverskull"));
  }
  h->tick(0.02);
  idle();
  EXPECT_EQ(done("get_silverskull"), c.won);
  EXPECT_EQ(done("get_framedbutterfly"), c.won);
  // Two items arrive but the sound is played once. Without the win nothing is taken and the
  // difference is 0.
  EXPECT_EQ(played(kTake) - takes, c.won ? 1 : 0);
  EXPECT_EQ(played(sfx("aud_rm_subway2_paper_2")) - down, c.cardIsUp ? 1 : 0);
  const auto items = inventory();
  EXPECT_EQ(has(items, "inv_boxwithsecret"), !c.won);
  EXPECT_EQ(has(items, "inv_silverskull"), c.won);
  EXPECT_EQ(has(items, "inv_framedbutterfly"), c.won);
  if (c.won) {
    // The skull has to stand before the butterfly in the bar, which shows the order in which the
    // two were taken.
    const auto skull = std::find(items.begin(), items.end(), "inv_silverskull");
    EXPECT_LT(skull - items.begin(),
              std::find(items.begin(), items.end(), "inv_framedbutterfly") - items.begin());
  }
}

// The last row closes an unsolved box: the card still goes down with its paper sound, but the box
// stays in the bar and no reward comes.
const CloseCase kCloses[] = {
    {"AfterTheWin", true, false},
    {"AfterTheWinWithTheCardUp", true, true},
    {"BeforeTheWinWithTheCardUp", false, true},
};

INSTANTIATE_TEST_SUITE_P(Box, BoxCloseTest, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, TheSkullByClickKeepsTheBoxOpenAndTheButterflyClosesIt) {
  fill();
  drop("inv_elementalfigurine", "obj_complex_boxwithsecret_use_elementalfigurine");
  win();
  // The first of the two rewards leaves one behind, so the card stays open and the box stays in
  // the bar. The second click empties it and both go.
  click("spr_complex_boxwithsecret_silverskull");
  EXPECT_EQ(openCard(), "inv_complex_boxwithsecret");
  EXPECT_TRUE(has(inventory(), "inv_boxwithsecret"));
  click("spr_complex_boxwithsecret_framedbutterfly");
  EXPECT_EQ(openCard(), "");
  EXPECT_FALSE(has(inventory(), "inv_boxwithsecret"));
  // Each reward taken by click has its own sound, two in all, where closing the box plays one for
  // both.
  EXPECT_EQ(played(kTake), 2);
}

// ---- the broken plane ----

struct PlaneTest : Cards2Test {
  // Hands over all the items but uses none, so each test picks its own order of drops. The battery
  // is optional.
  void fill(bool battery) {
    give("get_brokenplane", "inv_brokenplane", true);
    giveParts("planepart", 4);
    give("get_planescheme", "inv_planescheme");
    if (battery) give("get_battery", "inv_battery");
    open("brokenplane");
  }
};

TEST_F(PlaneTest, SchemeAndPartsRaiseThePanelAndTheBatteryLowersItFirst) {
  fill(true);
  drop("inv_planescheme", "obj_complex_brokenplane_use_planescheme");
  // Clears the calls from the opening and from the scheme, so the check below sees only what the
  // last of the two drops asked of the puzzle.
  puzzleCalls();
  drop("inv_planepart", "obj_complex_brokenplane_use_planepart");
  EXPECT_EQ(opacity(kPanel), 1);
  EXPECT_TRUE(input(kPanel));
  EXPECT_EQ(puzzleCalls(), (std::vector<std::string>{"brokenplane.CheckWin"}));
  // Points the hint at a spot on the raised panel, as it might stand in the middle of the puzzle.
  // Otherwise the checks below could not tell a hint that was moved back from one that had not
  // changed.
  h->run("game.hint.win_brokenplane.use_place = 'obj_complex_brokenplane_planescheme_find_1'");
  drop("inv_battery", "obj_complex_brokenplane_use_battery");
  EXPECT_TRUE(done("use_battery"));
  EXPECT_EQ(opacity(kPanel), 0);
  EXPECT_FALSE(input(kPanel));
  // With the panel down, the hint has to lead to a click on the small scheme, which is what raises
  // the panel again.
  EXPECT_EQ(hintField("win_brokenplane", "type"), "click");
  EXPECT_EQ(hintField("win_brokenplane", "use_place"), "obj_complex_brokenplane_planescheme_small");
  EXPECT_EQ(h->props("anm_complex_brokenplane_controller").sequence, "func_batteries_use");
  // The small scheme raises the panel again and the puzzle is judged.
  click("obj_complex_brokenplane_planescheme_small");
  EXPECT_EQ(opacity(kPanel), 1);
  // One entry since the look before the battery, so neither the drop nor the lowering of the panel
  // judged the puzzle; the click on the scheme did.
  EXPECT_EQ(puzzleCalls(), (std::vector<std::string>{"brokenplane.CheckWin"}));
}

TEST_F(PlaneTest, TheBatteryAfterTheWinPutsTheControllerOnTheClickablePlane) {
  fill(true);
  // Only the event is marked; the scheme and the parts stay in the bar. The battery's drop
  // therefore has to go by the win itself.
  setDone("win_brokenplane");
  drop("inv_battery", "obj_complex_brokenplane_use_battery");
  EXPECT_EQ(h->hp.scene().parent("anm_complex_brokenplane_controller"),
            "obj_complex_brokenplane_plane");
  EXPECT_EQ(h->props("anm_complex_brokenplane_controller").x, -110);
  EXPECT_EQ(h->props("anm_complex_brokenplane_controller").y, 81);
  EXPECT_TRUE(h->props("gfx_complex_brokenplane_plane").active);
  EXPECT_TRUE(input("obj_complex_brokenplane_plane"));
  // One click takes the plane, closes the card and removes the broken plane from the bar.
  click("obj_complex_brokenplane_plane");
  EXPECT_TRUE(done("get_plane"));
  EXPECT_EQ(openCard(), "");
  EXPECT_TRUE(has(inventory(), "inv_plane"));
  EXPECT_FALSE(has(inventory(), "inv_brokenplane"));
}

// ---- the replay and the parts that wait for a card ----

TEST_F(Cards2Test, ACardFirstOpenedAfterALoadShowsEveryDoneUseAfterItsPreparations) {
  // First a card played to its end: with both items in, closing it takes the lamp and removes the
  // card from the bar. The photo below is then the card that is still there after the load.
  give("get_pendulum", "inv_pendulum", true);
  give("get_littlecube", "inv_littlecube");
  give("get_littleball", "inv_littleball");
  open("pendulum");
  drop("inv_littlecube", "obj_complex_pendulum_use_littlecube");
  drop("inv_littleball", "obj_complex_pendulum_use_littleball");
  close();
  // The lamp left on the stand is taken by the close.
  EXPECT_TRUE(done("get_coloredlamp3"));
  EXPECT_FALSE(has(inventory(), "inv_pendulum"));

  give("get_tabletphoto", "inv_tabletphoto", true);
  give("get_isaacsnotes", "inv_isaacsnotes");
  give("get_strangetorch", "inv_strangetorch");
  open("tabletphoto");
  drop("inv_isaacsnotes", "obj_complex_tabletphoto_use_isaacsnotes");
  drop("inv_strangetorch", "obj_complex_tabletphoto_use_strangetorch");
  // The card as it looks after both uses were played live. The replay after the load has to reach
  // the same picture.
  const auto tablet = card("tabletphoto");
  close();

  reload();
  // The waiting part writes to the puzzles' own list, so one comparison shows its place among
  // their calls.
  auto order = calls;
  h->rt.call("cmn", "AddSubscriber",
             {"use_strangetorch",
              rt::fn("test.waiting",
                     [order](const rt::Args&) {
                       order->push_back("waiting part");
                       return rt::Value();
                     }),
              "inv_complex_tabletphoto"});
  // The event is raised while the photo has not been opened since the load. The empty list below
  // shows that neither the puzzle nor the waiting part ran.
  h->rt.call("cmn", "CallEventHandler", {"use_strangetorch"});
  idle();
  EXPECT_EQ(puzzleCalls(), std::vector<std::string>{});
  // Spoils the closed card on purpose; the opening has to show the note again for the last
  // comparison to hold.
  h->hp.scene().set("spr_complex_tabletphoto_isaacnote_1", rt::Table{{"opacity", 0}});
  open("tabletphoto");
  // The waiting part comes after the puzzle has been drawn and judged, so it finds the card fully
  // prepared.
  EXPECT_EQ(puzzleCalls(), (std::vector<std::string>{"tabletphoto.DrawScene",
                                                     "tabletphoto.CheckWin", "waiting part"}));
  EXPECT_EQ(card("tabletphoto"), tablet);
}

// ---- touches and the mends ----

// The stand opened by both items shows the third lamp, and a press at the lamp's centre takes it.
TEST_F(Cards2Test, TheOpenedPendulumsLampIsTakenByAPressAtItsCentre) {
  give("get_pendulum", "inv_pendulum", true);
  give("get_littlecube", "inv_littlecube");
  give("get_littleball", "inv_littleball");
  open("pendulum");
  const std::string lamp = "spr_complex_pendulum_coloredlamp3";
  // Measured while the stand is still closed and used again after the drops, so both looks test
  // the same point.
  const auto centre = h->hp.pointer().centreOf(lamp);
  ASSERT_TRUE(centre);
  // The closed stand keeps it out of reach.
  EXPECT_NE(h->hp.pointer().objectAt(centre->x, centre->y), lamp);
  drop("inv_littlecube", "obj_complex_pendulum_use_littlecube");
  drop("inv_littleball", "obj_complex_pendulum_use_littleball");
  // The same point now reaches the lamp, with nothing lying over it to catch the press.
  EXPECT_EQ(h->hp.pointer().objectAt(centre->x, centre->y), lamp);
  click(lamp);
  EXPECT_TRUE(done("get_coloredlamp3"));
  // The event carries the lamp's number but the item does not: get_coloredlamp3 gives
  // inv_coloredlamp.
  EXPECT_TRUE(has(inventory(), "inv_coloredlamp"));
}

TEST_F(Cards2Test, ATouchWhoseAnimationIsGoneTakesNoLock) {
  give("get_boxwithsecret", "inv_boxwithsecret", true);
  open("boxwithsecret");
  // The normal case first: with the animation present the touch plays its sound once.
  call("inventory2.touch_boxwithsecret()");
  EXPECT_EQ(played(sfx("aud_xx_inv_boxwithsecret")), 1);
  h->hp.scene().remove("anm_complex_boxwithsecret_bot");
  // Run without waiting, so a lock taken by the touch would still show in the next check. The
  // sound count going from 1 to 2 proves that the touch did run.
  h->run("inventory2.touch_boxwithsecret()");
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(played(sfx("aud_xx_inv_boxwithsecret")), 2);
}

TEST_F(Cards2Test, ClickingACardItemWhileAnotherIsShownOnlyClosesTheShownOne) {
  give("get_pendulum", "inv_pendulum", true);
  give("get_tabletphoto", "inv_tabletphoto", true);
  // Both uses are done beforehand, so the photo opens with its puzzle on and its buttons due. That
  // gives the counter below something to count.
  setDone("use_isaacsnotes");
  setDone("use_strangetorch");
  open("pendulum");
  auto shows = std::make_shared<int>(0);
  auto cmn = h->rt.module("cmn");
  // The real function is kept and called from the wrapper, so the buttons are still shown while
  // the calls are counted.
  const rt::Value show = cmn->get("MiniGameShow");
  cmn->set("MiniGameShow", rt::fn("test.MiniGameShow", [this, show, shows](const rt::Args& a) {
             ++*shows;
             return h->rt.callHeld(show, a);
           }));
  // Clears the calls made up to here, so the empty list below speaks for the next click alone.
  puzzleCalls();
  open("tabletphoto");
  EXPECT_EQ(openCard(), "");
  // The first click closes the pendulum and goes no further: no buttons are shown, and the photo's
  // puzzle is neither drawn nor judged.
  EXPECT_EQ(*shows, 0);
  EXPECT_EQ(puzzleCalls(), std::vector<std::string>{});
  // The next click opens it, once with its buttons.
  open("tabletphoto");
  EXPECT_EQ(openCard(), "inv_complex_tabletphoto");
  // Still counted from the start, so 1 means that the two clicks together showed the buttons once.
  EXPECT_EQ(*shows, 1);
}

}  // namespace
}  // namespace qv::test
