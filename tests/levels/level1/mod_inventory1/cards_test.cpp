// Chapter 1's close-up cards: the drop template on every card, the takes that close a card and
// the automatic takes of the close hooks, the man purse's own order (monograms, diary, business
// card), the stick in both orders, the tablet's drawing timer, the purse's tutorials, and each
// finished card as the replay rebuilds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cards_fixture.h"

namespace qv::test {
namespace {

// The sound of taking an item. Counting it shows that a take ran exactly once, which the inventory
// alone would not prove.
constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";

bool has(const std::vector<std::string>& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

// ---- the subscriptions of Init ----

struct Pattern {
  const char* event;
  // The expected subscriptions in the order the test gathers them: those under the plain name
  // first, then _inv, _beg and _end. Repeated pairs count, so a lost or doubled subscription fails
  // as surely as a wrong place.
  std::vector<std::pair<std::string, std::string>> under;  // name, place
};
// One row for each pattern. use_fang, for instance, has three subscriptions under its plain name
// and one under each suffix, while clk_openfolder has two under the plain name, one each for _beg
// and _end, and none for _inv.
const Pattern kPatterns[] = {
    {"get_accesscard", {{"get_accesscard", "instant"}}},
    {"use_fang",
     {{"use_fang", "inv_complex_necklace"},
      {"use_fang", "instant"},
      {"use_fang", "inv_complex_necklace"},
      {"use_fang_inv", "inv_complex_necklace"},
      {"use_fang_beg", "inv_complex_necklace"},
      {"use_fang_end", "inv_complex_necklace"}}},
    {"clk_openfolder",
     {{"clk_openfolder", "inv_complex_folder"},
      {"clk_openfolder", "inv_complex_folder"},
      {"clk_openfolder_beg", "inv_complex_folder"},
      {"clk_openfolder_end", "inv_complex_folder"}}},
    {"clk_readbusinesscard", {{"clk_readbusinesscard", "inv_complex_manpurse"}}},
    {"win_ancienttablet",
     {{"win_ancienttablet", "inv_complex_ancienttablet"}, {"win_ancienttablet", "instant"}}},
    {"win_folder", {{"win_folder", "inv_complex_folder"}}},
};

struct PatternTest : CardsTest, ::testing::WithParamInterface<Pattern> {};

TEST_P(PatternTest, EachKindOfEventIsSubscribedInItsPattern) {
  const Pattern& c = GetParam();
  std::vector<std::pair<std::string, std::string>> got;
  // The four names are asked for in this fixed order, and a name without subscriptions adds
  // nothing. The order within one name is compared too, so moving a subscription in Init can
  // change the result.
  for (const auto& name : {std::string(c.event), std::string(c.event) + "_inv",
                           std::string(c.event) + "_beg", std::string(c.event) + "_end"})
    for (const auto& p : h->subscriptions(name)) got.emplace_back(p.event, p.place);
  EXPECT_EQ(got, c.under);
  // Whatever its pattern, the event's hint must send the player to the close-up card and not to a
  // room.
  EXPECT_EQ(hintField(c.event, "room"), "int_complex_inv");
}

// The event serves as the test's name, so it has to be unique in the table and made of letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Init, PatternTest, ::testing::ValuesIn(kPatterns),
                         [](const auto& info) { return std::string(info.param.event); });

// ---- the drop template ----

struct DropCase {
  const char* name;
  const char* stem;  // the card
  const char* item;
  const char* place;
  // Runs before the card is opened by the test. A setup that opens the card itself has to close it
  // again.
  std::function<void(CardsTest&)> setup;  // gives the card's item and the dropped one
  bool accepted;
  const char* event;
  // Only the row about a closed card sets this to false, so the other rows can leave it out.
  bool openCard = true;
};

void purse(CardsTest& t) {
  t.give("get_manpurse", "inv_manpurse", true);
}
// The pieces have numbered events but share one item: parts(t, "fang", 3) gives inv_fang three
// times, through get_fang1, get_fang2 and get_fang3.
void parts(CardsTest& t, const std::string& stem, int n) {
  for (int i = 1; i <= n; ++i) t.give("get_" + stem + std::to_string(i), "inv_" + stem);
}

const DropCase kDrops[] = {
    {"MonogramOnItsPlace", "manpurse", "inv_amonogram", "obj_complex_manpurse_use_amonogram",
     [](CardsTest& t) {
       purse(t);
       t.give("get_amonogram", "inv_amonogram");
     },
     true, "use_amonogram"},
    {"MonogramOnTheOtherPlace", "manpurse", "inv_amonogram", "obj_complex_manpurse_use_nmonogram",
     [](CardsTest& t) {
       // The right item on the right card, but dropped where the other letter belongs. Only the
       // place is wrong, so the refusal can have no other cause.
       purse(t);
       t.give("get_amonogram", "inv_amonogram");
     },
     false, "use_amonogram"},
    {"MonogramWhileTheCardIsClosed", "manpurse", "inv_amonogram",
     "obj_complex_manpurse_use_amonogram",
     [](CardsTest& t) {
       // Same item and place as the accepted monogram row. The card is never opened, and that
       // alone has to refuse the drop.
       purse(t);
       t.give("get_amonogram", "inv_amonogram");
     },
     false, "use_amonogram", false},
    {"BothFingers", "brokenarm", "inv_handfinger", "obj_complex_brokenarm_use_handfinger",
     [](CardsTest& t) {
       t.give("get_brokenarm", "inv_brokenarm", true);
       parts(t, "handfinger", 2);
     },
     true, "use_handfinger"},
    {"OneFingerMissing", "brokenarm", "inv_handfinger", "obj_complex_brokenarm_use_handfinger",
     [](CardsTest& t) {
       // One finger of two. The item is in the bar and the place is right, so what refuses the
       // drop is the missing second piece.
       t.give("get_brokenarm", "inv_brokenarm", true);
       parts(t, "handfinger", 1);
     },
     false, "use_handfinger"},
    {"ThreeFangs", "necklace", "inv_fang", "obj_complex_necklace_use_fang",
     [](CardsTest& t) {
       t.give("get_necklace", "inv_necklace", true);
       parts(t, "fang", 3);
     },
     true, "use_fang"},
    {"AFangMissing", "necklace", "inv_fang", "obj_complex_necklace_use_fang",
     [](CardsTest& t) {
       // Two fangs, one short of the three that the row above needs.
       t.give("get_necklace", "inv_necklace", true);
       parts(t, "fang", 2);
     },
     false, "use_fang"},
    {"CluesInTheOpenFolder", "folder", "inv_clues", "obj_complex_folder_use_clues",
     [](CardsTest& t) {
       // The folder has to be opened inside its card before it takes clues. The card is closed
       // again afterwards because the test opens it for the drop.
       t.give("get_folder", "inv_folder", true);
       parts(t, "clues", 3);
       t.open("folder");
       t.click("obj_complex_folder_clk_openfolder");
       t.close();
     },
     true, "use_clues"},
    {"CluesBeforeTheFolderIsOpened", "folder", "inv_clues", "obj_complex_folder_use_clues",
     [](CardsTest& t) {
       // All three clues are there, so the refusal comes from the folder still being shut and not
       // from a missing piece.
       t.give("get_folder", "inv_folder", true);
       parts(t, "clues", 3);
     },
     false, "use_clues"},
    {"Line", "stick", "inv_line", "obj_complex_stick_use_line",
     [](CardsTest& t) {
       t.give("get_stick", "inv_stick", true);
       t.give("get_line", "inv_line");
     },
     true, "use_line"},
    {"HookOnTheLinesPlace", "stick", "inv_hook", "obj_complex_stick_use_line",
     [](CardsTest& t) {
       t.give("get_stick", "inv_stick", true);
       t.give("get_hook", "inv_hook");
     },
     false, "use_hook"},
    {"Hints", "ancienttablet", "inv_hints", "obj_complex_ancienttablet_use_hints",
     [](CardsTest& t) {
       // The tablet comes with winning the exhibits game, so its event does not follow the get_
       // plus stem form of the other cards.
       t.give("win_exhibits", "inv_ancienttablet", true);
       t.give("get_hints", "inv_hints");
     },
     true, "use_hints"},
    {"Carabiners", "chain", "inv_carabiners", "obj_complex_chain_use_carabiners",
     [](CardsTest& t) {
       t.give("get_chain", "inv_chain", true);
       t.give("get_carabiners", "inv_carabiners");
     },
     true, "use_carabiners"},
};

struct DropTest : CardsTest, ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, CountsOnlyOnItsPlaceWithWhatItNeeds) {
  const DropCase& c = GetParam();
  c.setup(*this);
  if (c.openCard) open(c.stem);
  // Called once before the drop with its result thrown away, so that the call after the drop tells
  // of that drop alone.
  wrongUses();
  drop(c.item, c.place);
  EXPECT_EQ(done(c.event), c.accepted);
  // An accepted drop uses the item up, and a refused one must leave it in the bar, or the player
  // could not try again.
  EXPECT_EQ(has(inventory(), c.item), !c.accepted);
  EXPECT_EQ(wrongUses(), c.accepted ? 0 : 1);
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, DropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- takes ----

TEST_F(CardsTest, ATakeClosesItsCardAndSwapsTheItems) {
  give("get_brokenarm", "inv_brokenarm", true);
  // Both fingers are needed before the arm can be finished, as the drop rows show with one and
  // two.
  parts(*this, "handfinger", 2);
  open("brokenarm");
  drop("inv_handfinger", "obj_complex_brokenarm_use_handfinger");
  EXPECT_TRUE(exists("gfx_complex_brokenarm_mechanicarm"));
  EXPECT_TRUE(h->props("gfx_complex_brokenarm_mechanicarm").active);
  // The product is clicked in the open card. There is no close() after it, so the empty openCard()
  // below shows that the take itself shut the card.
  click("obj_complex_brokenarm_mechanicarm");
  EXPECT_TRUE(done("get_mechanicarm"));
  EXPECT_EQ(openCard(), "");
  EXPECT_TRUE(has(inventory(), "inv_mechanicarm"));
  EXPECT_FALSE(has(inventory(), "inv_brokenarm"));
  EXPECT_EQ(played(kTake), 1);
}

struct AutoTake {
  const char* stem;
  // Must leave the card finished but its product untaken, since the test checks that the take has
  // not happened before it closes the card.
  std::function<void(CardsTest&)> finish;  // the card's work, with the card open
  const char* take;
  const char* product;
};

const AutoTake kAutoTakes[] = {
    {"brokenarm",
     [](CardsTest& t) {
       parts(t, "handfinger", 2);
       t.drop("inv_handfinger", "obj_complex_brokenarm_use_handfinger");
     },
     "get_mechanicarm", "inv_mechanicarm"},
    {"necklace",
     [](CardsTest& t) {
       parts(t, "fang", 3);
       t.drop("inv_fang", "obj_complex_necklace_use_fang");
     },
     "get_powernecklace", "inv_powernecklace"},
    {"chain",
     [](CardsTest& t) {
       t.give("get_carabiners", "inv_carabiners");
       t.drop("inv_carabiners", "obj_complex_chain_use_carabiners");
     },
     "get_chainwithcarabiners", "inv_chainwithcarabiners"},
    {"stick",
     [](CardsTest& t) {
       // The hook goes on before the line here. StickTest covers both orders, and the take needs
       // only a finished rod.
       t.give("get_line", "inv_line");
       t.give("get_hook", "inv_hook");
       t.drop("inv_hook", "obj_complex_stick_use_hook");
       t.drop("inv_line", "obj_complex_stick_use_line");
     },
     "get_fishingrod", "inv_fishingrod"},
};

struct AutoTakeTest : CardsTest, ::testing::WithParamInterface<AutoTake> {};

TEST_P(AutoTakeTest, ClosingAFinishedCardTakesItsProductOnce) {
  const AutoTake& c = GetParam();
  // Every name is built from the stem: the get_ event, the inv_ item and the close hook. A card
  // whose names do not follow that form, such as the tablet with win_exhibits, cannot be a row
  // here.
  const std::string stem = c.stem;
  give("get_" + stem, "inv_" + stem, true);
  open(stem);
  c.finish(*this);
  // Finishing the card is not enough. The product stays in it until it is clicked or the card is
  // closed.
  EXPECT_FALSE(done(c.take));
  close();
  EXPECT_TRUE(done(c.take));
  EXPECT_EQ(played(kTake), 1);
  EXPECT_TRUE(has(inventory(), c.product));
  EXPECT_FALSE(has(inventory(), "inv_" + stem));
  // The close hook is called a second time by hand, with the take already done. The sound count
  // stays at one and the bar holds a single product, so the hook has to check the event before it
  // takes.
  call("inventory1.inv_complex_" + stem + "_close()");
  EXPECT_EQ(played(kTake), 1);
  const auto items = inventory();
  EXPECT_EQ(std::count(items.begin(), items.end(), c.product), 1);
}

INSTANTIATE_TEST_SUITE_P(Cards, AutoTakeTest, ::testing::ValuesIn(kAutoTakes),
                         [](const auto& info) { return std::string(info.param.stem); });

TEST_F(CardsTest, AnUnfinishedCardTakesNothingOnClosing) {
  // The necklace without its fangs is opened and closed. The close hook runs all the same and must
  // leave both the event and the item alone.
  give("get_necklace", "inv_necklace", true);
  open("necklace");
  close();
  EXPECT_FALSE(done("get_powernecklace"));
  EXPECT_TRUE(has(inventory(), "inv_necklace"));
}

// ---- the man purse ----

struct Order {
  // Two halves of one job in the order they are done. The words become parts of event, item and
  // object names, so "a" leads to get_amonogram, inv_amonogram and
  // obj_complex_manpurse_use_amonogram.
  const char* name;
  const char* first;
  const char* second;
};
const Order kMonograms[] = {{"AThenN", "a", "n"}, {"NThenA", "n", "a"}};

struct MonogramTest : CardsTest, ::testing::WithParamInterface<Order> {};

TEST_P(MonogramTest, EitherOrderOpensThePurseOnTheSecond) {
  const std::string first = GetParam().first, second = GetParam().second;
  purse(*this);
  // Only the first letter is in the player's hands at this point. The second is given after the
  // checks on the half-finished purse.
  give("get_" + first + "monogram", "inv_" + first + "monogram");
  // The glow is lit by hand, so that the zero read after the drop is a change made by the drop and
  // not the value it had before.
  h->hp.scene().set("inv_manpurse_star_light", rt::Table{{"opacity", 1}});
  open("manpurse");
  drop("inv_" + first + "monogram", "obj_complex_manpurse_use_" + first + "monogram");
  // The other monogram is not taken yet: the glow goes out, the letter rests hidden.
  EXPECT_EQ(opacity("inv_manpurse_star_light"), 0);
  EXPECT_EQ(opacity("anm_complex_manpurse_use_monogram"), 0);
  // One letter must not give access to the diary. The same input is expected to be on after the
  // second letter.
  EXPECT_FALSE(input("obj_complex_manpurse_clk_readdiary"));
  give("get_" + second + "monogram", "inv_" + second + "monogram");
  drop("inv_" + second + "monogram", "obj_complex_manpurse_use_" + second + "monogram");
  // The joint event follows the second letter in either order, and with it come the opening sound
  // and the bag's sequence.
  EXPECT_TRUE(done("use_anmonograms"));
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_inv_manpurse_open"), 1);
  // The letters' objects are gone from the scene, not merely hidden, so code that runs after the
  // opening cannot count on finding them.
  EXPECT_FALSE(exists("anm_complex_manpurse_use_monogram"));
  EXPECT_FALSE(exists("obj_complex_manpurse_amonogram"));
  EXPECT_FALSE(exists("obj_complex_manpurse_nmonogram"));
  EXPECT_EQ(h->props("anm_complex_manpurse_bag").sequence, "func_get_diary");
  EXPECT_TRUE(input("obj_complex_manpurse_clk_readdiary"));
}

INSTANTIATE_TEST_SUITE_P(Purse, MonogramTest, ::testing::ValuesIn(kMonograms),
                         [](const auto& info) { return std::string(info.param.name); });

// Both monograms in; the diary and the business card follow.
void openedPurse(CardsTest& t) {
  // Always A before N, as MonogramTest already shows that the order makes no difference. The card
  // is left open for the caller to go on with.
  purse(t);
  t.give("get_amonogram", "inv_amonogram");
  t.give("get_nmonogram", "inv_nmonogram");
  t.open("manpurse");
  t.drop("inv_amonogram", "obj_complex_manpurse_use_amonogram");
  t.drop("inv_nmonogram", "obj_complex_manpurse_use_nmonogram");
}

TEST_F(CardsTest, TheDiaryThenTheBusinessCardLeadToTheAccessCard) {
  openedPurse(*this);
  // The three pages are read in order, each with an object of its own, and the business card is
  // touched only after the last.
  click("obj_complex_manpurse_clk_readdiary");
  click("obj_complex_manpurse_clk_readdiary2");
  click("obj_complex_manpurse_clk_readdiary3");
  for (const char* page : {"clk_readdiary", "clk_readdiary2", "clk_readdiary3"})
    EXPECT_TRUE(done(page)) << page;
  for (const char* text : {"bbt_complex_manpurse_note_0", "bbt_complex_manpurse_note_1",
                           "bbt_complex_manpurse_note_2"})
    EXPECT_TRUE(has(h->texts(), text)) << text;
  // The hint moves along with the view: the small card first, then the front, then the back. Each
  // click has to update it, or the hint would point at something no longer to be clicked.
  EXPECT_EQ(hintField("clk_readbusinesscard", "use_place"),
            "spr_complex_manpurse_businesscard_small");
  click("spr_complex_manpurse_businesscard_small");
  EXPECT_EQ(hintField("clk_readbusinesscard", "use_place"), "spr_complex_manpurse_businesscard_1");
  click("spr_complex_manpurse_businesscard_1");
  EXPECT_EQ(hintField("clk_readbusinesscard", "use_place"), "spr_complex_manpurse_businesscard_2");
  click("spr_complex_manpurse_businesscard_2");
  // The event is checked after the third click, on the back. From here the small card gives way to
  // its second picture and the access card takes input.
  EXPECT_TRUE(done("clk_readbusinesscard"));
  EXPECT_FALSE(exists("spr_complex_manpurse_businesscard_small"));
  EXPECT_EQ(opacity("spr_complex_manpurse_businesscard_small_2"), 1);
  EXPECT_TRUE(input("spr_complex_manpurse_accesscard"));
  EXPECT_TRUE(h->rt.module("inventory1")->get("purse_open").truthy());
  // Closed before the access card is clicked: it is taken, and the car park's tutorials follow.
  journal.clear();
  // Closing does the rest: it takes the access card, removes the purse from the bar and clears
  // purse_open, which was still set just before.
  close();
  EXPECT_TRUE(done("get_accesscard"));
  EXPECT_EQ(played(kTake), 1);
  EXPECT_TRUE(has(inventory(), "inv_accesscard"));
  EXPECT_FALSE(has(inventory(), "inv_manpurse"));
  EXPECT_FALSE(h->rt.module("inventory1")->get("purse_open").truthy());
  EXPECT_EQ(journal, std::vector<std::string>{"rm_parkinglot.ShowTutorsColl"});
}

struct Side {
  const char* name;
  // With 1 the test clicks the small card alone. With 2 it clicks the front as well, which turns
  // the card to its back.
  int clicks;  // 1: the front shown, 2: the back
  const char* shown;
};
const Side kSides[] = {{"Front", 1, "spr_complex_manpurse_businesscard_1"},
                       {"Back", 2, "spr_complex_manpurse_businesscard_2"}};

struct SideTest : CardsTest, ::testing::WithParamInterface<Side> {};

TEST_P(SideTest, ThePurseClosedWhileASideIsShownReopensWithTheSmallCard) {
  // The events are set directly and the profile reloaded, so the replay builds a purse whose diary
  // is read and whose business card is still to be looked at. No drops or clicks are needed to get
  // there.
  for (const char* e :
       {"get_manpurse", "get_amonogram", "get_nmonogram", "use_amonogram", "use_nmonogram",
        "use_anmonograms", "clk_readdiary", "clk_readdiary2", "clk_readdiary3"})
    setDone(e);
  reload();
  open("manpurse");
  click("spr_complex_manpurse_businesscard_small");
  if (GetParam().clicks == 2) click("spr_complex_manpurse_businesscard_1");
  EXPECT_EQ(opacity(GetParam().shown), 1);
  // Closed halfway through the view, with clk_readbusinesscard not done. Without a return to the
  // small card the reopened purse would show a side that the hint no longer names.
  close();
  open("manpurse");
  EXPECT_EQ(opacity("spr_complex_manpurse_businesscard_small"), 1);
  EXPECT_TRUE(input("spr_complex_manpurse_businesscard_small"));
  EXPECT_EQ(opacity("spr_complex_manpurse_businesscard_small_sh"), 1);
  // Hidden and without input: a side that was only made transparent could still catch the click
  // meant for the small card.
  EXPECT_EQ(opacity(GetParam().shown), 0);
  EXPECT_FALSE(input(GetParam().shown));
  EXPECT_EQ(hintField("clk_readbusinesscard", "use_place"),
            "spr_complex_manpurse_businesscard_small");
  // The view starts over from its first side.
  click("spr_complex_manpurse_businesscard_small");
  EXPECT_EQ(opacity("spr_complex_manpurse_businesscard_1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Purse, SideTest, ::testing::ValuesIn(kSides),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the stick ----

const Order kStick[] = {{"LineThenHook", "line", "hook"}, {"HookThenLine", "hook", "line"}};

struct StickTest : CardsTest, ::testing::WithParamInterface<Order> {};

TEST_P(StickTest, BothOrdersEndWithTheSameRod) {
  const std::string first = GetParam().first, second = GetParam().second;
  give("get_stick", "inv_stick", true);
  give("get_" + first, "inv_" + first);
  // Lit by hand for the same reason as the purse's glow: the first part's drop has to put it out
  // while the second part is not yet taken.
  h->hp.scene().set("inv_stick_star_light", rt::Table{{"opacity", 1}});
  open("stick");
  drop("inv_" + first, "obj_complex_stick_use_" + first);
  EXPECT_EQ(opacity("inv_stick_star_light"), 0);
  give("get_" + second, "inv_" + second);
  drop("inv_" + second, "obj_complex_stick_use_" + second);
  EXPECT_TRUE(input("obj_complex_stick_fishingrod"));
  EXPECT_TRUE(h->props("gfx_complex_stick_fishingrod").active);
  // Both orders end on the same sequence and without the hook's separate animation, though they
  // pass through different half-finished states.
  EXPECT_EQ(h->props("anm_complex_stick_fishingrod").sequence, "func_fishinghook_use_02");
  EXPECT_FALSE(exists("anm_complex_stick_use_hook"));
  // The card is recorded as played, then rebuilt from the saved events and compared. A difference
  // means that the replay and the live handlers no longer end alike.
  const auto live = card("stick");
  reload();
  open("stick");
  EXPECT_EQ(differences(live, card("stick")), std::vector<std::string>{});
}

TEST_F(CardsTest, TheHooksSoundSaysWhetherTheLineIsOn) {
  give("get_stick", "inv_stick", true);
  give("get_hook", "inv_hook");
  open("stick");
  drop("inv_hook", "obj_complex_stick_use_hook");
  // With no line on the stick the hook is only put there, with a sound of its own. The sound of
  // the hook in use is held back until the line arrives, and then it plays along with the line's.
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_inv_stick_put_hook"), 1);
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_use_hook"), 0);
  give("get_line", "inv_line");
  drop("inv_line", "obj_complex_stick_use_line");
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_use_line"), 1);
  EXPECT_EQ(played("assets/levels/level1/audio/sfx/aud_use_hook"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stick, StickTest, ::testing::ValuesIn(kStick),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- each finished card against its replay ----

struct Finished {
  const char* stem;
  std::function<void(CardsTest&)> play;  // from a fresh profile to the finished card, open
};

// The stick has no row, because StickTest makes the same comparison for both of its orders.
const Finished kFinished[] = {
    {"manpurse",
     [](CardsTest& t) {
       openedPurse(t);
       // The order counts: the pages lead to the small card, the small card to the front, and the
       // front to the back. The last click finishes the business card and leaves the access card
       // untaken.
       for (const char* o :
            {"obj_complex_manpurse_clk_readdiary", "obj_complex_manpurse_clk_readdiary2",
             "obj_complex_manpurse_clk_readdiary3", "spr_complex_manpurse_businesscard_small",
             "spr_complex_manpurse_businesscard_1", "spr_complex_manpurse_businesscard_2"})
         t.click(o);
     }},
    {"brokenarm",
     [](CardsTest& t) {
       t.give("get_brokenarm", "inv_brokenarm", true);
       parts(t, "handfinger", 2);
       t.open("brokenarm");
       t.drop("inv_handfinger", "obj_complex_brokenarm_use_handfinger");
     }},
    {"necklace",
     [](CardsTest& t) {
       t.give("get_necklace", "inv_necklace", true);
       parts(t, "fang", 3);
       t.open("necklace");
       t.drop("inv_fang", "obj_complex_necklace_use_fang");
     }},
    {"chain",
     [](CardsTest& t) {
       t.give("get_chain", "inv_chain", true);
       t.give("get_carabiners", "inv_carabiners");
       t.open("chain");
       t.drop("inv_carabiners", "obj_complex_chain_use_carabiners");
     }},
};

struct FinishedTest : CardsTest, ::testing::WithParamInterface<Finished> {};

TEST_P(FinishedTest, TheReplayRebuildsTheCardAsPlayed) {
  const std::string stem = GetParam().stem;
  GetParam().play(*this);
  // Taken while the card is still open. Closing it first would run the close hook, which takes the
  // product and removes the card's item.
  const auto live = card(stem);
  reload();
  open(stem);
  EXPECT_EQ(differences(live, card(stem)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cards, FinishedTest, ::testing::ValuesIn(kFinished),
                         [](const auto& info) { return std::string(info.param.stem); });

// ---- touches ----

struct Touch {
  const char* stem;
  // Written with its arguments, since it is pasted into the console line after "inventory1." and
  // the stick's handler needs a number.
  const char* handler;
  // The text's name without its bbt_ prefix, which the test puts in front.
  const char* text;
  const char* object;  // what moves
};
const Touch kTouches[] = {
    {"manpurse", "touch_manpurse()", "obj_complex_manpurse_use_amonogram",
     "anm_complex_manpurse_bag"},
    {"brokenarm", "touch_brokenarm()", "obj_complex_brokenarm_use_thumb",
     "anm_complex_brokenarm_mechanicarm"},
    {"necklace", "touch_necklace()", "obj_complex_necklace_use_fang",
     "anm_complex_necklace_powernecklace"},
    {"stick", "touch_stick(2)", "obj_complex_stick_use_line", "anm_complex_stick_fishingrod"},
    {"ancienttablet", "touch_ancienttablet()", "obj_complex_ancienttablet_use_hints",
     "obj_complex_ancienttablet_tablet"},
    {"chain", "touch_chain()", "obj_complex_chain_use_carabiners", "anm_complex_chain"},
};

struct TouchTest : CardsTest, ::testing::WithParamInterface<Touch> {};

TEST_P(TouchTest, SaysItsTextAndMovesWithInputLockedUntilTheEnd) {
  const Touch& c = GetParam();
  // Opened without giving the item. The opener is called directly, so a touch can be tried without
  // any progress on the card.
  open(c.stem);
  h->run(std::string("inventory1.") + c.handler);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(played(std::string("assets/levels/level1/audio/sfx/aud_xx_inv_") + c.stem), 1);
  EXPECT_TRUE(has(h->texts(), std::string("bbt_") + c.text));
  // Looks for the moving object among the one-shot animations still running. This has to be read
  // before idle(), which lets them finish.
  const auto pending = h->pendingOneShots();
  EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                          [&](const auto& w) { return w.name == c.object; }));
  idle();
  // The end of the movement must give the lock back, or the player would be stuck in the card.
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, TouchTest, ::testing::ValuesIn(kTouches),
                         [](const auto& info) { return std::string(info.param.stem); });

// ---- the tablet's close in the subway ----

TEST_F(CardsTest, TheSolvedTabletStartsTheDrawingOnlyInTheSubway) {
  for (const char* e : {"win_exhibits", "use_hints", "win_ancienttablet"}) setDone(e);
  for (const char* room : {"rm_parkinglot", "rm_subway"}) {
    SCOPED_TRACE(room);
    journal.clear();
    gotoRoom(room);
    open("ancienttablet");
    // The hook runs as the close starts.
    h->run("interface.ComplexInvHide()");
    // Brackets the delay: nothing has been called 0.52 s after the close starts, and the call is
    // there at 0.57 s. A change to the timer beyond that span fails here.
    h->tick(0.52);
    EXPECT_EQ(journal, std::vector<std::string>{});
    h->tick(0.05);
    const bool subway = std::string(room) == "rm_subway";
    EXPECT_EQ(journal, subway ? std::vector<std::string>{"rm_subway.anim_drawing locked=yes"}
                              : std::vector<std::string>{});
    if (subway) {
      // The drawing figure replaces the idle one, so exactly one of the two is visible.
      EXPECT_EQ(opacity("anm_subway_zediza_drawing"), 1);
      EXPECT_EQ(opacity("anm_subway_zediza"), 0);
    }
    idle();
  }
  // Once drawn, a later close starts nothing.
  journal.clear();
  open("ancienttablet");
  close();
  EXPECT_EQ(journal, std::vector<std::string>{});
}

TEST_F(CardsTest, TheTabletLeavesEveryCloseButtonAtItsOwnPlace) {
  give("get_necklace", "inv_necklace", true);
  open("necklace");
  EXPECT_EQ(h->props("btn_int_complex_inv_impl_close").x, 340);
  close();
  give("win_exhibits", "inv_ancienttablet", true);
  open("ancienttablet");
  close();
  // The same card as at the start, now opened after the tablet. Its close button is expected at x
  // 450, where it stood at 340 before.
  open("necklace");
  EXPECT_EQ(h->props("btn_int_complex_inv_impl_close").x, 450);
  EXPECT_EQ(h->props("btn_int_complex_inv_impl_close").y, -325);
}

// ---- the purse's tutorials ----

struct PurseTutorial {
  const char* name;
  bool tutorials;
  // Sets only the event that the monogram was taken. The item itself never reaches the bar.
  bool monogramWaiting;
  bool tutor1;
  // The whole journal expected from opening the purse, so a tutorial too many fails as well as a
  // missing one.
  std::vector<std::string> shown;
  // Whether tutor_4 is done afterwards. Showing the page does not mark it here, so the first row
  // shows it and still expects false.
  bool tutor4;
};

// The second arrow's -510 is the slot's x minus 510, with 0 standing for a monogram that has no
// slot. With tutorials off, a waiting monogram leaves the journal empty, while an opening without
// one still shows tutor_9.
const PurseTutorial kPurseTutorials[] = {
    {"OnWithAMonogram",
     true,
     true,
     false,
     {"TutorialShow tutor_4 520 150 (0,130,3.14) (-510,450,2.9)"},
     false},
    {"OnWithoutAMonogram", true, false, false, {"TutorialShow tutor_9 512 384"}, false},
    {"OffWithAMonogram", false, true, false, {}, false},
    {"OffWithoutAMonogram", false, false, false, {"TutorialShow tutor_9 512 384"}, false},
    // After the scissors page the purse's drag page counts as seen.
    {"AfterTheFirstPage", true, true, true, {"TutorialShow tutor_9 512 384"}, true},
};

struct PurseTutorialTest : CardsTest, ::testing::WithParamInterface<PurseTutorial> {};

TEST_P(PurseTutorialTest, OpeningThePurse) {
  const PurseTutorial& c = GetParam();
  // The game mode is the tutorials' switch in this test: 0 has them on, 1 has them off.
  h->pf.profiles.record()->set("gamemode", c.tutorials ? 0 : 1);
  purse(*this);
  // Taken but not in the bar: the tutorial has no slot to point at.
  if (c.monogramWaiting) setDone("get_amonogram");
  if (c.tutor1) setDone("tutor_1");
  // Drops what the setup may have recorded, so that the comparison covers the opening alone.
  journal.clear();
  open("manpurse");
  EXPECT_EQ(journal, c.shown);
  EXPECT_EQ(done("tutor_4"), c.tutor4);
}

INSTANTIATE_TEST_SUITE_P(Purse, PurseTutorialTest, ::testing::ValuesIn(kPurseTutorials),
                         [](const auto& info) { return std::string(info.param.name); });

struct Tutor4Case {
  const char* name;
  const char* monogram;
  // False means that the event is done but the item has no slot in the bar. The position then
  // falls back to 0.
  bool inBar;
  bool dragging;
};
const Tutor4Case kTutor4[] = {{"ASlotInTheBar", "a", true, false},
                              {"NSlotInTheBar", "n", true, false},
                              {"NoSlot", "a", false, false},
                              {"WhileDragging", "n", true, true}};

struct Tutor4Test : CardsTest, ::testing::WithParamInterface<Tutor4Case> {};

TEST_P(Tutor4Test, PointsAtTheWaitingMonogram) {
  const Tutor4Case& c = GetParam();
  const std::string letter = c.monogram;
  auto& scene = h->hp.scene();
  // Both groups are made by hand, so that the handler has something to place and the test can read
  // their position and input.
  for (const char* o : {"obj_tutorial_tutor_4_2", "obj_tutorial_tutor_4_3"})
    scene.create(o, pf::ObjKind::Group, "");
  if (c.inBar)
    give("get_" + letter + "monogram", "inv_" + letter + "monogram");
  else
    setDone("get_" + letter + "monogram");
  const std::string slot = "hub_int_inventory_" + letter + "monogram";
  // The slot's x is rounded down, because the group and the arrow are both expected at the whole
  // number.
  const double x = c.inBar ? std::floor(h->props(slot).x) : 0;
  if (c.dragging)
    h->rt.module("int_inventory")
        ->set("GetDraggingObject", rt::fn("test.dragging", [](const rt::Args&) {
                return rt::Value("inv_" + std::string("line"));
              }));
  journal.clear();
  call("inventory1.ShowTutor4()");
  // Group 2 belongs to the A and group 3 to the N. The group not chosen must have its input off,
  // or it could take a click for a letter that is not waiting.
  const std::string chosen = letter == "a" ? "obj_tutorial_tutor_4_2" : "obj_tutorial_tutor_4_3";
  const std::string other = letter == "a" ? "obj_tutorial_tutor_4_3" : "obj_tutorial_tutor_4_2";
  EXPECT_EQ(h->props(chosen).x, x);
  EXPECT_EQ(h->props(chosen).y, 710);
  EXPECT_TRUE(input(chosen));
  EXPECT_FALSE(input(other));
  std::string line = "TutorialShow tutor_4 520 150 (0,130,3.14)";
  // The arrow to the slot is left out during a drag. Otherwise its x is counted from 510: a slot
  // at 600 gives (90,450,2.9), and no slot gives (-510,450,2.9).
  if (!c.dragging) line += " (" + rt::formatNumber(x - 510) + ",450,2.9)";
  EXPECT_EQ(journal, std::vector<std::string>{line});
}

INSTANTIATE_TEST_SUITE_P(Purse, Tutor4Test, ::testing::ValuesIn(kTutor4),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
