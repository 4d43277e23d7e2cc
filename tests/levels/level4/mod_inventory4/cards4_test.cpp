// Chapter 4's close-up cards: the parts' three shapes, the drop protocol, the glow rule, the cards
// whose uses come in any order played in every order and each held against its replay, the close
// hooks' automatic takes, the takes that close a card, a finished card after a reload, and the
// touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cards4_fixture.h"
#include "levels/level4/mod_inventory4/inventory4.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// The sound of a take; the tests count it to tell one take, or one shared by several, from none.
constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kSfx = "assets/levels/level4/audio/sfx/";

bool has(const Strings& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

// ---- the parts' shapes ----

struct Shape {
  // The plain name; the test also looks up the same name with _inv, _beg and _end added.
  const char* event;
  const char* card;
  std::vector<std::pair<std::string, std::string>> under;  // name, place
};
// The rows under each event are compared as a whole list, so their order and repeats count. For
// use_engineoil the plain name yields three subscriptions, then _inv, _beg and _end one each, six
// in all; clk_opendiary has two equal ones and no _inv.
const Shape kShapes[] = {
    {"get_glovecompartmentkey", "zedizasbriefcase", {{"get_glovecompartmentkey", "instant"}}},
    {"use_engineoil",
     "zedizasbriefcase",
     {{"use_engineoil", "inv_complex_zedizasbriefcase"},
      {"use_engineoil", "instant"},
      {"use_engineoil", "inv_complex_zedizasbriefcase"},
      {"use_engineoil_inv", "inv_complex_zedizasbriefcase"},
      {"use_engineoil_beg", "inv_complex_zedizasbriefcase"},
      {"use_engineoil_end", "inv_complex_zedizasbriefcase"}}},
    {"clk_opendiary",
     "lvl4arthursnotes",
     {{"clk_opendiary", "inv_complex_lvl4arthursnotes"},
      {"clk_opendiary", "inv_complex_lvl4arthursnotes"},
      {"clk_opendiary_beg", "inv_complex_lvl4arthursnotes"},
      {"clk_opendiary_end", "inv_complex_lvl4arthursnotes"}}},
    {"win_antiquebox", "antiquebox", {{"win_antiquebox", "instant"}}},
};

struct ShapeTest : Cards4Test, ::testing::WithParamInterface<Shape> {};

TEST_P(ShapeTest, EachKindOfEventIsSubscribedInItsShapeWithItsCardsRecord) {
  const Shape& c = GetParam();
  std::vector<std::pair<std::string, std::string>> got;
  // The four names are asked for in this fixed order, which is the order the expected lists are
  // written in. A suffix without subscriptions adds nothing, so a get or win event ends up with
  // its single instant one.
  for (const auto& name : {std::string(c.event), std::string(c.event) + "_inv",
                           std::string(c.event) + "_beg", std::string(c.event) + "_end"})
    for (const auto& p : h->subscriptions(name)) got.emplace_back(p.event, p.place);
  EXPECT_EQ(got, c.under);
  // The hint record sends the player to the card's own zone, through the bar item that opens it.
  EXPECT_EQ(hintField(c.event, "room"), "int_complex_inv");
  EXPECT_EQ(hintField(c.event, "zz"), "inv_complex_" + std::string(c.card));
  EXPECT_EQ(hintField(c.event, "zz_gate"), "inv_" + std::string(c.card));
}

INSTANTIATE_TEST_SUITE_P(Cards, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.event); });

// ---- the drop protocol ----

struct DropCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  const char* card;
  const char* event;
  Strings before;  // events done first
  int parts;       // pieces of a multi-part tool handed over (0: one take)
  const char* at;  // where the tool is dropped
  bool shown;      // the card is open at the drop
  bool accepted;
};

// Rows for one tool change one condition at a time, so a failure points at the rule that broke:
// the oil is tried on its place, beside it and with the card closed, the scroll with no half, one
// half and both. The row with both halves also lists use_ancientsymbolparts, the event for the
// pair.
const DropCase kDrops[] = {
    {"OilOnItsPlace",
     "zedizasbriefcase",
     "use_engineoil",
     {},
     0,
     "obj_complex_zedizasbriefcase_use_engineoil",
     true,
     true},
    {"OilOnTheBag",
     "zedizasbriefcase",
     "use_engineoil",
     {},
     0,
     "anm_complex_zedizasbriefcase_bag",
     true,
     false},
    {"OilWithTheCardClosed",
     "zedizasbriefcase",
     "use_engineoil",
     {},
     0,
     "obj_complex_zedizasbriefcase_use_engineoil",
     false,
     false},
    {"ScrollBeforeTheHalves",
     "antiquebox",
     "use_oldscroll",
     {},
     0,
     "obj_complex_antiquebox_use_oldscroll",
     true,
     false},
    {"ScrollAfterOneHalf",
     "antiquebox",
     "use_oldscroll",
     {"use_ancientsymbolpart1"},
     0,
     "obj_complex_antiquebox_use_oldscroll",
     true,
     false},
    {"ScrollAfterBothHalves",
     "antiquebox",
     "use_oldscroll",
     {"use_ancientsymbolpart1", "use_ancientsymbolpart2", "use_ancientsymbolparts"},
     0,
     "obj_complex_antiquebox_use_oldscroll",
     true,
     true},
    {"OneShard",
     "stonepart",
     "use_stoneshard",
     {},
     1,
     "obj_complex_stonepart_use_stoneshard",
     true,
     false},
    {"BothShards",
     "stonepart",
     "use_stoneshard",
     {},
     2,
     "obj_complex_stonepart_use_stoneshard",
     true,
     true},
    {"PinOnTheBackpacksPlace",
     "oldbackpack",
     "use_ancientpin",
     {},
     0,
     "obj_complex_oldbackpack_use_ancientpin",
     true,
     true},
};

struct DropTest : Cards4Test, ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ADropCountsOnItsPlaceOnTheOpenCardWhenTheCardTakesItNow) {
  const DropCase& c = GetParam();
  give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  // Earlier events are marked before the card opens, so the card is shown in the state they leave
  // it in.
  for (const auto& e : c.before) setDone(e);
  // Cuts off the four characters of "use_": use_engineoil becomes engineoil, from which the names
  // of the take, the bar item, the place and the sound are built.
  const std::string stem = std::string(c.event).substr(4);
  const std::string item = "inv_" + stem;
  if (c.parts > 0)
    giveParts(stem, c.parts);
  else
    give("get_" + stem, item);
  if (c.shown) open(c.card);
  // Makes sure the drop below meets the intended state, a shown card or none, before its outcome
  // is judged.
  ASSERT_EQ(openCard(), c.shown ? "inv_complex_" + std::string(c.card) : "");
  // The use's own place, which can differ from where the tool is dropped. In OilOnTheBag the drop
  // lands on the bag, and this place must still be there afterwards.
  const std::string place = "obj_complex_" + std::string(c.card) + "_use_" + stem;
  drop(item, c.at);
  EXPECT_EQ(done(c.event), c.accepted);
  // A refusal has to count as one wrong use and leave both the tool and its place, also when the
  // card is closed. An accepted drop removes both and plays the use's sound once.
  EXPECT_EQ(wrongUses(), c.accepted ? 0 : 1);
  EXPECT_EQ(has(inventory(), item), !c.accepted);
  EXPECT_EQ(exists(place), !c.accepted) << place;
  EXPECT_EQ(played(kSfx + std::string("aud_use_") + stem), c.accepted ? 1 : 0);
  // Neither outcome may leave the input locked, or the player could not go on.
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, DropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the glow ----

struct GlowCase {
  const char* name;
  Strings before;  // taken or used before
  const char* card;
  const char* use;
  // As in the drop cases: 0 hands the tool over as one take, a larger number as that many pieces.
  int parts;
  bool lit;  // the glow after the use
};

// Having a tool in hand is not enough to keep the glow; the card must be able to take it next.
// With one half in and only the scroll held, the scroll still waits for the other half, so the
// glow goes out. One shard of two fails in the same way. SandpaperAfterTheChisel and
// OilOnTheOneToolCard are lit for the other reason, that no use is left.
const GlowCase kGlows[] = {
    {"ChiselWithTheSandpaperNotTaken", {}, "woodpiece", "use_lvl4chisel", 0, false},
    {"ChiselWithTheSandpaperInHand", {"get_sandpaper"}, "woodpiece", "use_lvl4chisel", 0, true},
    {"SandpaperAfterTheChisel",
     {"get_lvl4chisel", "use_lvl4chisel"},
     "woodpiece",
     "use_sandpaper",
     0,
     true},
    {"HalfWithTheOtherInAndTheScrollNotTaken",
     {"get_ancientsymbolpart2", "use_ancientsymbolpart2"},
     "antiquebox",
     "use_ancientsymbolpart1",
     0,
     false},
    {"HalfWithTheOtherInAndTheScrollInHand",
     {"get_ancientsymbolpart2", "use_ancientsymbolpart2", "get_oldscroll"},
     "antiquebox",
     "use_ancientsymbolpart1",
     0,
     true},
    {"HalfWithOnlyTheScrollInHand",
     {"get_oldscroll"},
     "antiquebox",
     "use_ancientsymbolpart1",
     0,
     false},
    {"GobletWithNothingElseInHand", {}, "stonepart", "use_taringoblet", 0, false},
    {"GobletWithOneShardInHand", {"get_stoneshard1"}, "stonepart", "use_taringoblet", 0, false},
    {"GobletWithTheSpellInHand", {"get_firespell"}, "stonepart", "use_taringoblet", 0, true},
    {"ShardsAsTheLastUse",
     {"get_taringoblet", "use_taringoblet", "get_firespell", "use_firespell"},
     "stonepart",
     "use_stoneshard",
     2,
     true},
    {"StopperWithTheDrawingInHand",
     {"get_soulvesseldrawing"},
     "brokenvessel",
     "use_glassstopper",
     0,
     true},
    {"OilOnTheOneToolCard", {}, "zedizasbriefcase", "use_engineoil", 0, true},
};

struct GlowTest : Cards4Test, ::testing::WithParamInterface<GlowCase> {};

TEST_P(GlowTest, TheGlowStaysWhileATheCardTakesNowIsHeldOrItsLastUseIsIn) {
  const GlowCase& c = GetParam();
  // Marks the other tools' takes and uses only; the tool under test is handed over and dropped for
  // real further down.
  for (const auto& e : c.before) setDone(e);
  give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  const std::string glow = "inv_" + std::string(c.card) + "_star_light";
  // The glow is switched on by hand first. A lit result then means the use left it alone, and a
  // dark one that the use put it out.
  h->hp.scene().set(glow, rt::Table{{"opacity", 1}});
  const std::string stem = std::string(c.use).substr(4);
  if (c.parts > 0)
    giveParts(stem, c.parts);
  else
    give("get_" + stem, "inv_" + stem);
  open(c.card);
  drop("inv_" + stem, "obj_complex_" + std::string(c.card) + "_use_" + stem);
  // If the drop had been refused, the opacity below would say nothing about the rule, so the use
  // itself is checked first.
  ASSERT_TRUE(done(c.use));
  EXPECT_EQ(opacity(glow), c.lit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rule, GlowTest, ::testing::ValuesIn(kGlows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every card in every order, live and replayed ----

// A card from a fresh profile to its last action, with its rewards still in it; `order` lists
// its uses and clicks in the order they are made.
struct CardPlay {
  const char* card;
  // Each inner list is one full run on its own profile. A card without uses needs one empty list
  // here, since with no list at all its test would play nothing.
  std::vector<Strings> orders;
  Strings clicksAfter{};                             // clicks after the uses
  std::vector<std::pair<std::string, int>> multi{};  // multi-part tools and their pieces
};

// next_permutation goes on from the present order and stops after the last one, so the list is
// sorted first to get them all. Three different names give 3 * 2 * 1 = 6 orders, and an empty list
// gives one empty order.
std::vector<Strings> permutations(Strings s) {
  std::sort(s.begin(), s.end());
  std::vector<Strings> out;
  do out.push_back(s);
  while (std::next_permutation(s.begin(), s.end()));
  return out;
}

// Cards whose uses are free of each other appear in every order. The antique box has two orders
// instead of six because its scroll is accepted only after both halves. The notes have no tools,
// so their single order is empty and the clicks do the work.
const CardPlay kPlays[] = {
    {"zedizasbriefcase",
     {{"use_engineoil"}},
     {"obj_complex_zedizasbriefcase_clk_goingthroughdocuments"}},
    {"crackedmayamask", {{"use_lifestone"}}},
    {"antiquebox",
     {{"use_ancientsymbolpart1", "use_ancientsymbolpart2", "use_oldscroll"},
      {"use_ancientsymbolpart2", "use_ancientsymbolpart1", "use_oldscroll"}}},
    {"lvl4arthursnotes",
     {{}},
     {"obj_complex_lvl4arthursnotes_clk_opendiary",
      "obj_complex_lvl4arthursnotes_clk_gothroughdiary"}},
    {"oldbackpack", {{"use_ancientpin"}}},
    {"woodpiece", {{"use_lvl4chisel", "use_sandpaper"}, {"use_sandpaper", "use_lvl4chisel"}}},
    {"ancientbook",
     {{"use_metalfeather", "use_metallightning"}, {"use_metallightning", "use_metalfeather"}},
     {"obj_complex_ancientbook_clk_ancientbookpage"}},
    {"stonepart",
     permutations({"use_taringoblet", "use_stoneshard", "use_firespell"}),
     {},
     {{"stoneshard", 2}}},
    {"brokenvessel", permutations({"use_glassstopper", "use_soulstone", "use_soulvesseldrawing"})},
};

// Hands over the card and all its tools before opening it, so the runs differ in the order of the
// drops alone. The rewards are left untaken, which keeps the card in the bar for the comparison
// after a reload.
void playCard(Cards4Test& t, const CardPlay& c, const Strings& order) {
  t.give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  for (const auto& use : order) {
    const std::string stem = use.substr(4);
    // A tool listed as multi-part gets its numbered pieces, so stoneshard is given as two; the
    // others come as one take.
    const auto multi = std::find_if(c.multi.begin(), c.multi.end(),
                                    [&](const auto& m) { return m.first == stem; });
    if (multi != c.multi.end())
      t.giveParts(stem, multi->second);
    else
      t.give("get_" + stem, "inv_" + stem);
  }
  t.open(c.card);
  for (const auto& use : order) {
    const std::string stem = use.substr(4);
    t.drop("inv_" + stem, "obj_complex_" + std::string(c.card) + "_use_" + stem);
    // A refused drop stops the run here and names the use, before later steps fail for the same
    // reason.
    ASSERT_TRUE(t.done(use)) << use;
  }
  for (const auto& click : c.clicksAfter) t.click(click);
  // The box reaches its last state through its puzzle, which is neither a drop nor a click, so the
  // solver plays it.
  if (std::string(c.card) == "antiquebox") t.playBoxSolver();
}

struct EveryOrderTest : Cards4Test, ::testing::WithParamInterface<CardPlay> {};

// Two comparisons are made: the orders against each other, with the first as the reference, and
// each live card against the one rebuilt from its saved profile.
TEST_P(EveryOrderTest, ReachesOneCardWhichTheReplayRebuilds) {
  const CardPlay& c = GetParam();
  Strings first;
  for (const auto& order : c.orders) {
    std::string name;
    for (const auto& e : order) name += e + " ";
    SCOPED_TRACE(name);
    // A new directory per order keeps the previous run's profile out of this one; start then
    // builds a new harness on it.
    dir = std::make_unique<TempDir>();
    start(true);
    playCard(*this, c, order);
    // Taken while the live card is still open, before the reload discards it.
    const auto live = card(c.card);
    EXPECT_FALSE(h->locked());
    if (first.empty())
      first = live;
    else
      EXPECT_EQ(differences(first, live), Strings{});
    reload();
    // The replay is compared with the card open again, the same situation the live picture was
    // taken in.
    open(c.card);
    EXPECT_EQ(differences(live, card(c.card)), Strings{});
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, EveryOrderTest, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.card); });

// ---- the close hooks ----

struct CloseCase {
  const char* name;
  const char* card;
  Strings before;     // events done before the card opens
  Strings collected;  // the takes the close makes, in order
  Strings left;       // takes it must not make
  bool itemStays;     // the card's item is still in the bar after the close
};

// The rows go from unfinished cards, whose close must take nothing and leave the item, to finished
// ones, whose close takes what remains. In BriefcaseWithTheKeyTaken only the emblem's piece is
// left to collect. In MaskAlreadyTaken the reward is marked as taken beforehand, so the close
// collects nothing and the item stays in the bar.
const CloseCase kCloses[] = {
    {"BriefcaseBeforeTheDocuments",
     "zedizasbriefcase",
     {"use_engineoil"},
     {},
     {"get_glovecompartmentkey", "get_voyagersemblem1"},
     true},
    {"BriefcaseWithNothingTaken",
     "zedizasbriefcase",
     {"use_engineoil", "clk_goingthroughdocuments"},
     {"get_glovecompartmentkey", "get_voyagersemblem1"},
     {},
     false},
    {"BriefcaseWithTheKeyTaken",
     "zedizasbriefcase",
     {"use_engineoil", "clk_goingthroughdocuments", "get_glovecompartmentkey"},
     {"get_voyagersemblem1"},
     {},
     false},
    {"MaskAlreadyTaken", "crackedmayamask", {"use_lifestone", "get_lvl4mayamask"}, {}, {}, true},
    {"NotesRead",
     "lvl4arthursnotes",
     {"clk_opendiary", "clk_gothroughdiary"},
     {"get_lvl4artifactlist"},
     {},
     false},
    {"BackpackOpened", "oldbackpack", {"use_ancientpin"}, {"get_airrune", "get_bell2"}, {}, false},
    {"WoodPieceWithTheChiselOnly", "woodpiece", {"use_lvl4chisel"}, {}, {"get_woodenhandle"}, true},
    {"BookAfterItsPage",
     "ancientbook",
     {"use_metalfeather", "use_metallightning", "clk_ancientbookpage"},
     {"get_unusuallockpick"},
     {},
     false},
    {"StonePartWithAllThree",
     "stonepart",
     {"use_taringoblet", "use_stoneshard", "use_firespell"},
     {"get_lionpaw"},
     {},
     false},
    {"VesselWithTwoOfThree",
     "brokenvessel",
     {"use_glassstopper", "use_soulstone"},
     {},
     {"get_soulvessel1"},
     true},
    {"BoxWon",
     "antiquebox",
     {"use_ancientsymbolpart1", "use_ancientsymbolpart2", "use_oldscroll", "win_antiquebox"},
     {"get_fishornament", "get_magefigurine"},
     {},
     false},
};

struct CloseTest : Cards4Test, ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AFinishedCardHandsOverWhatItStillHoldsOnceWithOneTakeSound) {
  const CloseCase& c = GetParam();
  give("get_" + std::string(c.card), "inv_" + std::string(c.card), true);
  // The progress is set directly instead of being played, so no take sound has been heard yet when
  // the card opens.
  for (const auto& e : c.before) setDone(e);
  open(c.card);
  close();
  Strings took;
  for (const auto& e : c.collected)
    if (done(e)) took.push_back(e);
  // Comparing the lists, not single flags, makes a failure print which takes are missing.
  EXPECT_EQ(took, c.collected);
  for (const auto& e : c.left) EXPECT_FALSE(done(e)) << e;
  // However many takes the close makes, it plays one sound: the briefcase hands over two items and
  // still counts 1.
  EXPECT_EQ(played(kTake), c.collected.empty() ? 0 : 1);
  EXPECT_EQ(has(inventory(), "inv_" + std::string(c.card)), c.itemStays);
  // Closed again, the card takes nothing twice.
  const auto items = inventory();
  // After a finished card's close its item is no longer in the bar to be pressed, so the card is
  // shown by a direct call.
  call("common_impl.ShowComplexItem('" + std::string(c.card) + "')");
  close();
  EXPECT_EQ(played(kTake), c.collected.empty() ? 0 : 1);
  // The whole bar is compared, so a repeated yield or a returning card item would show up as well.
  EXPECT_EQ(inventory(), items);
}

INSTANTIATE_TEST_SUITE_P(Hooks, CloseTest, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

// Both taken by the close, the key first: the briefcase leaves with the emblem's piece, which
// arrives as the first of three.
TEST_F(Cards4Test, TheBriefcasesCloseTakesTheKeyThenTheEmblemPieceAndTheBriefcaseGoesLast) {
  give("get_zedizasbriefcase", "inv_zedizasbriefcase", true);
  give("get_engineoil", "inv_engineoil");
  open("zedizasbriefcase");
  drop("inv_engineoil", "obj_complex_zedizasbriefcase_use_engineoil");
  // The oil must have made the card say its note by the time the drop has run.
  EXPECT_TRUE(has(h->texts(), "bbt_obj_complex_zedizasbriefcase_note"));
  click("obj_complex_zedizasbriefcase_clk_goingthroughdocuments");
  // Closed with both rewards still on the card, so the hook has to take them itself.
  close();
  const auto items = inventory();
  EXPECT_FALSE(has(items, "inv_zedizasbriefcase"));
  const auto key = std::find(items.begin(), items.end(), "inv_glovecompartmentkey");
  const auto emblem = std::find(items.begin(), items.end(), "inv_voyagersemblem");
  // Both must be found before their positions are compared, or a missing item would count as the
  // last one and could pass for the right order.
  ASSERT_NE(key, items.end());
  ASSERT_NE(emblem, items.end());
  EXPECT_LT(key, emblem);
  // The emblem shares one bar item among its pieces, each with a picture of its own: the first
  // piece shows, the second stays hidden and the counter reads one.
  EXPECT_EQ(opacity("inv_voyagersemblem1"), 1);
  EXPECT_EQ(opacity("inv_voyagersemblem2"), 0);
  EXPECT_EQ(opacity("inv_voyagersemblem_num1"), 1);
  EXPECT_EQ(played(kTake), 1);
}

// ---- takes ----

TEST_F(Cards4Test, TheFirstOfAPairLeavesTheCardOpenAndTheSecondClosesIt) {
  give("get_oldbackpack", "inv_oldbackpack", true);
  give("get_ancientpin", "inv_ancientpin");
  open("oldbackpack");
  drop("inv_ancientpin", "obj_complex_oldbackpack_use_ancientpin");
  // The bell goes first here, although the close hook's list starts with the rune; the card must
  // stay open because the rune is still on it.
  click("spr_complex_oldbackpack_bell2");
  EXPECT_EQ(openCard(), "inv_complex_oldbackpack");
  EXPECT_TRUE(has(inventory(), "inv_oldbackpack"));
  EXPECT_EQ(opacity("inv_bell2"), 1);
  click("spr_complex_oldbackpack_airrune");
  EXPECT_EQ(openCard(), "");
  EXPECT_FALSE(has(inventory(), "inv_oldbackpack"));
  EXPECT_TRUE(has(inventory(), "inv_airrune"));
  // Takes made by hand sound once each, unlike the single sound for a pair collected by the close.
  EXPECT_EQ(played(kTake), 2);
}

TEST_F(Cards4Test, ASingleRewardClosesTheCardAtOnce) {
  give("get_crackedmayamask", "inv_crackedmayamask", true);
  give("get_lifestone", "inv_lifestone");
  open("crackedmayamask");
  drop("inv_lifestone", "obj_complex_crackedmayamask_use_lifestone");
  click("obj_complex_crackedmayamask_lvl4mayamask");
  EXPECT_EQ(openCard(), "");
  EXPECT_FALSE(has(inventory(), "inv_crackedmayamask"));
  EXPECT_TRUE(has(inventory(), "inv_lvl4mayamask"));
  // The card closes after this take, and its close hook must find nothing more to collect, so the
  // count stays at one.
  EXPECT_EQ(played(kTake), 1);
}

// A reloaded profile has the emptied card's item and tools gone and its yields in the bar.
TEST_F(Cards4Test, AFinishedCardIsGoneAfterAReload) {
  give("get_woodpiece", "inv_woodpiece", true);
  give("get_lvl4chisel", "inv_lvl4chisel");
  give("get_sandpaper", "inv_sandpaper");
  open("woodpiece");
  drop("inv_lvl4chisel", "obj_complex_woodpiece_use_lvl4chisel");
  drop("inv_sandpaper", "obj_complex_woodpiece_use_sandpaper");
  click("obj_complex_woodpiece_woodenhandle");
  // The bar as play left it is the measure for the reload, order included.
  const auto live = inventory();
  reload();
  EXPECT_EQ(inventory(), live);
  // These are also checked by name, because two equal bars could both still hold an item that
  // should be gone.
  for (const char* gone : {"inv_woodpiece", "inv_lvl4chisel", "inv_sandpaper"})
    EXPECT_FALSE(has(inventory(), gone)) << gone;
  EXPECT_TRUE(has(inventory(), "inv_woodenhandle"));
}

// The second piece of the book opens it and says so after the unlock; the page then sets task 48.
TEST_F(Cards4Test, TheBookOpensWithTheSecondPieceAndItsPageSetsTheTask) {
  give("get_ancientbook", "inv_ancientbook", true);
  give("get_metalfeather", "inv_metalfeather");
  give("get_metallightning", "inv_metallightning");
  open("ancientbook");
  // The lightning goes in first, so the checks after it show that one piece alone neither sets the
  // combined event nor brings up the text.
  drop("inv_metallightning", "obj_complex_ancientbook_use_metallightning");
  EXPECT_FALSE(done("use_metalfeatherlightning"));
  EXPECT_FALSE(has(h->texts(), "bbt_complex_ancientbook_after_open"));
  drop("inv_metalfeather", "obj_complex_ancientbook_use_metalfeather");
  EXPECT_TRUE(done("use_metalfeatherlightning"));
  EXPECT_TRUE(has(h->texts(), "bbt_complex_ancientbook_after_open"));
  // The count covers both drops: the feather went in once, yet its sound has been heard twice by
  // now.
  EXPECT_EQ(played(kSfx + std::string("aud_use_metalfeather")), 2);
  click("obj_complex_ancientbook_clk_ancientbookpage");
  EXPECT_TRUE(done("clk_ancientbookpage"));
  // A missing field reads as 0 and so fails the check.
  EXPECT_EQ(rt::Value(h->pf.profiles.record()).get("global_task_first").num(0), 48);
  click("spr_complex_ancientbook_unusuallockpick");
  EXPECT_TRUE(has(inventory(), "inv_unusuallockpick"));
  EXPECT_FALSE(has(inventory(), "inv_ancientbook"));
}

// ---- the stand-in ----

// Each hinted target of a card lies on the card and on the screen, where the hint points.
TEST_F(Cards4Test, EveryHintedTargetOfACardLiesOnTheCard) {
  // Counts the targets really checked, so the test cannot pass by finding no cards or no records.
  std::size_t seen = 0;
  for (const auto& decl : level4::inventory4::cardDecls()) {
    // Drops the twelve characters of "inv_complex_": inv_complex_stonepart becomes stonepart, the
    // stem of the card's take and bar item.
    const std::string item = decl.room.substr(12);
    SCOPED_TRACE(item);
    give("get_" + item, "inv_" + item, true);
    open(item);
    ASSERT_EQ(openCard(), decl.room);
    const auto centre = h->hp.pointer().centreOf(decl.room);
    ASSERT_TRUE(centre);
    const auto& card = h->props(decl.room);
    for (const auto& e : decl.events) {
      // Events without a record have no target to check here.
      if (!e.record) continue;
      // A take is pointed at by the object that is taken, anything else by the place where it is
      // done.
      const std::string& target = e.record->type == "get" ? e.record->getObj : e.record->usePlace;
      SCOPED_TRACE(e.name + " at " + target);
      const auto at = h->hp.pointer().centreOf(target);
      ASSERT_TRUE(at);
      // Half the card's size to either side of its centre is the limit: a card 600 wide centred at
      // 512 allows 212 to 812.
      EXPECT_LE(std::abs(at->x - centre->x), card.width / 2);
      EXPECT_LE(std::abs(at->y - centre->y), card.height / 2);
      EXPECT_GE(at->x, 0);
      EXPECT_LE(at->x, 1024);
      EXPECT_GE(at->y, 0);
      EXPECT_LE(at->y, 768);
      ++seen;
    }
    // The card has to be closed before the next one, since pressing an item while a card is shown
    // closes that card instead of opening the new one.
    close();
  }
  // The total over all cards; it has to be changed along with the declarations when a hinted event
  // is added or removed.
  EXPECT_EQ(seen, 32u);
}

// ---- the close button ----

// The stone part and the antique box move the close button and put it back as they close; the
// vessel opens with it where it is. A card item pressed while another card is shown only closes
// that one, leaving the button alone.
TEST_F(Cards4Test, TheOpenersPlaceTheCloseButtonAndTheirClosesPutItBack) {
  for (const char* item : {"stonepart", "antiquebox", "brokenvessel", "woodpiece"})
    give("get_" + std::string(item), "inv_" + std::string(item), true);
  // Reads the position anew at each call, so it follows the button as cards open and close.
  auto button = [this] {
    const auto& p = h->props("btn_int_complex_inv_impl_close");
    return std::vector<double>{p.x, p.y};
  };
  // The sequence matters: a card that leaves the button alone follows each of the two that move
  // it. If the stone part's close did not restore it, the vessel would find it at (350, -300)
  // instead of (340, -195); the wood piece checks the antique box in the same way.
  const struct {
    const char* item;
    std::vector<double> at;
  } kOpenings[] = {{"stonepart", {350, -300}},
                   {"brokenvessel", {340, -195}},
                   {"antiquebox", {470, -350}},
                   {"woodpiece", {340, -195}}};
  for (const auto& o : kOpenings) {
    SCOPED_TRACE(o.item);
    open(o.item);
    EXPECT_EQ(openCard(), "inv_complex_" + std::string(o.item));
    EXPECT_EQ(button(), o.at);
    close();
  }
  open("woodpiece");
  // Calls the stone part's opener directly while the wood piece is shown. It must close that card
  // and stop there, without moving the button to its own place.
  call("inventory4.opn_stonepart()");
  EXPECT_EQ(openCard(), "");
  open("brokenvessel");
  // The vessel does not place the button, so finding it at the usual spot shows that the
  // interrupted opener left it there.
  EXPECT_EQ(button(), (std::vector<double>{340, -195}));
}

// ---- touches ----

struct Touch {
  const char* item;
  // The text's name without its bbt_ prefix. It mostly follows a use's place on the card; the
  // antique box has one text for both halves, without a number.
  const char* text;
  const char* object;  // what moves
};
const Touch kTouches[] = {
    {"zedizasbriefcase", "obj_complex_zedizasbriefcase_use_engineoil",
     "anm_complex_zedizasbriefcase_bag"},
    {"crackedmayamask", "obj_complex_crackedmayamask_use_lifestone",
     "anm_complex_crackedmayamask_lvl4mayamask"},
    {"antiquebox", "obj_complex_antiquebox_use_ancientsymbolpart", "anm_complex_antiquebox_box"},
    {"oldbackpack", "obj_complex_oldbackpack_use_ancientpin", "anm_complex_oldbackpack_backpack"},
    {"woodpiece", "obj_complex_woodpiece_use_lvl4chisel", "anm_complex_woodpiece_woodenhandle"},
    {"ancientbook", "obj_complex_ancientbook_use_metalfeather", "anm_complex_ancientbook_book"},
    {"stonepart", "obj_complex_stonepart_use_taringoblet", "anm_complex_stonepart_paw"},
    {"brokenvessel", "obj_complex_brokenvessel_use_glassstopper",
     "anm_complex_brokenvessel_vessel"},
};

struct TouchTest : Cards4Test, ::testing::WithParamInterface<Touch> {
  // Lists the done events in the order of the game's progress names, so two calls can be compared
  // directly. Without that table the list is empty.
  Strings doneEvents() {
    Strings out;
    if (auto names = h->rt.global("game").get("progress_names").table())
      for (const auto& n : names->list())
        if (done(n.toString())) out.push_back(n.toString());
    return out;
  }
};

TEST_P(TouchTest, APressOnTheCardSaysItsTextAndMovesWithInputLockedAndSetsNothing) {
  const Touch& c = GetParam();
  give("get_" + std::string(c.item), "inv_" + std::string(c.item), true);
  open(c.item);
  // Taken after the card is open, so that events set by handing it over or opening it are not
  // blamed on the press.
  const auto before = doneEvents();
  // The press lands on whatever carries the touch where the card's main object is drawn.
  ASSERT_TRUE(h->hp.pointer().click(c.object));
  // The lock, sound, text and movement are checked before idle, while the movement is still
  // running; afterwards the lock would already be released.
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(played(kSfx + std::string("aud_xx_inv_") + c.item), 1);
  EXPECT_TRUE(has(h->texts(), std::string("bbt_") + c.text));
  const auto pending = h->pendingOneShots();
  // The object that moves must have a one-shot waiting under its own name, which shows that the
  // right part of the card was set in motion.
  EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                          [&](const auto& w) { return w.name == c.object; }));
  idle();
  EXPECT_FALSE(h->locked());
  // With the movement finished, the touch must not have counted as progress.
  EXPECT_EQ(doneEvents(), before);
}

INSTANTIATE_TEST_SUITE_P(Cards, TouchTest, ::testing::ValuesIn(kTouches),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
}  // namespace qv::test
