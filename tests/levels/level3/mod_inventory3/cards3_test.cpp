// Chapter 3's close-up cards: the subscriptions of Init, the drop template, the star-light rule,
// each card's parts in every order against the card rebuilt at its first opening after a load,
// the rewards by click and by closing, the staff's close button, the travel log's way into the
// travel notes, the statuette's two rewards, the crossbow's lever and loading, and the touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "cards3_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "support/scene_state.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

// This sound lies outside the chapter's folder, so newSounds filters it out and the tests count it
// with played() by its full path.
constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";

bool has(const Strings& list, const std::string& x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

// What each part's item needs taken before it is dropped, and the card it goes on.
struct PartOf {
  const char* card;
  Strings takes;
};
// Lookups go through at(), which throws on a use that is not listed, so a mistyped name fails its
// test instead of adding an empty entry.
const std::map<std::string, PartOf>& parts() {
  static const std::map<std::string, PartOf> p = {
      {"use_sharpeningstone", {"bluntblade", {"get_sharpeningstone"}}},
      {"use_clothpiece", {"bluntblade", {"get_clothpiece"}}},
      {"use_cordreel", {"bluntblade", {"get_cordreel"}}},
      {"use_wolfskull", {"unusualstaff", {"get_wolfskull"}}},
      {"use_shiningcrystal", {"unusualstaff", {"get_shiningcrystal"}}},
      {"use_jinglebell",
       {"unusualstaff",
        {"get_jinglebell1", "get_jinglebell2", "get_jinglebell3", "get_jinglebell4"}}},
      {"use_fastenerpart", {"travellog", {"get_fastenerpart"}}},
      {"use_mageseal1", {"scroll", {"get_mageseal1"}}},
      {"use_mageseal2", {"scroll", {"get_mageseal2"}}},
      // The third stone is the travel notes' win.
      {"use_jewelstone",
       {"preciousstatuette", {"get_jewelstone1", "get_jewelstone2", "win_travelnotes"}}},
      {"use_crossbowtrigger", {"brokencrossbow", {"get_crossbowtrigger"}}},
      {"use_crossbowstring", {"brokencrossbow", {"get_crossbowstring"}}},
      {"use_bolt", {"brokencrossbow", {"get_bolt"}}},
      {"use_gear", {"brokencrossbow", {"get_gear"}}},
  };
  return p;
}

// Cuts the four characters of "use_", so use_gear becomes inv_gear.
std::string itemOf(const std::string& use) {
  return "inv_" + use.substr(4);
}
// Joins the card and the part: use_gear becomes obj_complex_brokencrossbow_use_gear.
std::string placeOf(const std::string& use) {
  return "obj_complex_" + std::string(parts().at(use).card) + "_use_" + use.substr(4);
}

// The part's items into the bar, as their rooms hand them out (a stack item once per part).
void hand(Cards3Test& t, const std::string& use, std::size_t of = 0) {
  const Strings& takes = parts().at(use).takes;
  // Zero stands for the whole list; another count hands over the first takes only, so 3 for
  // use_jinglebell gives bells 1 to 3. The count must not exceed the list, because the loop
  // indexes it unchecked.
  const std::size_t n = of == 0 ? takes.size() : of;
  for (std::size_t i = 0; i < n; ++i) t.give(takes[i], itemOf(use));
}

// The part handed over and dropped on its place on its shown card.
void fit(Cards3Test& t, const std::string& use) {
  hand(t, use);
  t.drop(itemOf(use), placeOf(use));
  // Most tests below build on a part that is really in, so a refused drop is reported here with
  // the part's name, before later checks fail for less obvious reasons.
  EXPECT_TRUE(t.done(use)) << use;
}

// ---- the subscriptions of Init ----

TEST_F(Cards3Test, InitSubscribesEachUseAndTakeInItsPatternWithItsRecord) {
  using Sub = std::pair<std::string, std::string>;
  std::vector<Sub> got;
  for (const char* name :
       {"use_cordreel", "use_cordreel_inv", "use_cordreel_beg", "use_cordreel_end", "get_machete"})
    for (const auto& p : h->subscriptions(name)) got.emplace_back(p.event, p.place);
  const std::string card = "inv_complex_bluntblade";
  // The comparison is exact in order and number, so a subscription added, lost or moved fails
  // here. The use event itself has three entries, with the instant one between the two on the
  // card.
  EXPECT_EQ(got, (std::vector<Sub>{{"use_cordreel", card},
                                   {"use_cordreel", "instant"},
                                   {"use_cordreel", card},
                                   {"use_cordreel_inv", card},
                                   {"use_cordreel_beg", card},
                                   {"use_cordreel_end", card},
                                   {"get_machete", "instant"}}));
  EXPECT_EQ(hintField("use_cordreel", "room"), "int_complex_inv");
  EXPECT_EQ(hintField("use_cordreel", "zz"), card);
  // The gate is the closed item in the bar, not the opened card that the use's own place names.
  EXPECT_EQ(hintField("use_cordreel", "zz_gate"), "inv_bluntblade");
  EXPECT_EQ(hintField("use_cordreel", "use_place"), "obj_complex_bluntblade_use_cordreel");
  // The gear is taken from the statuette's card, although it is later used on the crossbow.
  EXPECT_EQ(hintField("get_gear", "get_obj"), "spr_complex_preciousstatuette_gear");
  EXPECT_EQ(hintField("get_loadedcrossbow", "get_obj"), "obj_complex_brokencrossbow_crossbow");
}

// ---- the drop template ----

struct DropCase {
  const char* name;
  const char* use;
  int taken;          // how many of the part's takes are done (0: all)
  const char* shown;  // the card open at the drop ("" none)
  const char* at;     // the drop's target ("" its own place)
  bool fading;        // released while the card still fades in
  bool accepted;
};

// The bells and the stones are each tried one short of the full number and with all of them. A
// stack item is already in the bar at three bells or two stones, so holding it is not enough:
// every take has to be done.
const DropCase kDrops[] = {
    {"StoneOnItsPlace", "use_sharpeningstone", 0, "bluntblade", "", false, true},
    {"CordWhileTheStaffIsShown", "use_cordreel", 0, "unusualstaff",
     "obj_complex_unusualstaff_use_wolfskull", false, false},
    {"StoneWhileTheCardFadesIn", "use_sharpeningstone", 0, "bluntblade", "", true, false},
    {"ClothDroppedInTheDesert", "use_clothpiece", 0, "", "spr_desert_back", false, false},
    {"ThreeBells", "use_jinglebell", 3, "unusualstaff", "", false, false},
    {"FourBells", "use_jinglebell", 0, "unusualstaff", "", false, true},
    {"TwoStones", "use_jewelstone", 2, "preciousstatuette", "", false, false},
    {"ThreeStones", "use_jewelstone", 0, "preciousstatuette", "", false, true},
    {"SealOnTheOtherSealsPlace", "use_mageseal1", 0, "scroll", "obj_complex_scroll_use_mageseal2",
     false, false},
    // The bolt's place takes no input before the other three are in; the drop counts all the same.
    {"BoltBeforeTheOthers", "use_bolt", 0, "brokencrossbow", "", false, true},
};

struct DropTest : Cards3Test, ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, CountsOnlyOverItsPlaceOnItsFullyShownCardWithEveryPart) {
  const DropCase& c = GetParam();
  const std::string card = parts().at(c.use).card;
  giveCard(card);
  // The shown card needs an item in the bar to be opened by. It is handed out only when it is not
  // the part's own card, which is there already; the cord case therefore holds both the blade and
  // the staff.
  if (*c.shown && c.shown != card) giveCard(c.shown);
  hand(*this, c.use, c.taken);
  if (c.fading) {
    // The fade holds input locked until another step's end releases the one lock, as any may.
    ASSERT_TRUE(h->hp.pointer().click("inv_" + std::string(c.shown)));
    // The pointer is used directly and only a tenth of a second passes, so that the drop below
    // comes before the card is fully shown.
    h->tick(0.1);
    h->run("cmn.Lock(0)");
    drop(itemOf(c.use), placeOf(c.use));
  } else {
    if (*c.shown) open(c.shown);
    drop(itemOf(c.use), *c.at ? c.at : placeOf(c.use));
  }
  // Event, wrong-use count, bar and place have to agree. An accepted drop spends the item and
  // removes its place; a refused one counts one wrong use and leaves both as they were.
  EXPECT_EQ(done(c.use), c.accepted);
  EXPECT_EQ(wrongUses(), c.accepted ? 0 : 1);
  EXPECT_EQ(has(inventory(), itemOf(c.use)), !c.accepted);
  EXPECT_EQ(exists(placeOf(c.use)), !c.accepted);
  // Holds for refused drops too, including the one made during the fade.
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, DropTest, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the star light ----

struct StarCase {
  const char* name;
  Strings before;  // taken or used before
  const char* use;
  // Whether the star still shines after the drop.
  bool lit;
};

// A part counts as held when all its takes are done and its use is not. With the cloth taken, the
// stone leaves the star lit. With the stone used and the cord not taken, the cloth puts it out.
// Three of four bells are not yet a part, so the skull puts it out as well. The cord as the
// blade's last part leaves nothing to hold, but the reward now waits and the star stays; the same
// goes for the stones, the statuette's only part.
const StarCase kStars[] = {
    {"StoneWithTheClothHeld", {"get_clothpiece"}, "use_sharpeningstone", true},
    {"StoneWithNothingElseHeld", {}, "use_sharpeningstone", false},
    {"ClothWithTheCordNotTaken",
     {"get_sharpeningstone", "use_sharpeningstone"},
     "use_clothpiece",
     false},
    {"TheBladesLastPart",
     {"get_sharpeningstone", "use_sharpeningstone", "get_clothpiece", "use_clothpiece"},
     "use_cordreel",
     true},
    {"SkullWithThreeBellsHeld",
     {"get_jinglebell1", "get_jinglebell2", "get_jinglebell3"},
     "use_wolfskull",
     false},
    {"SkullWithFourBellsHeld",
     {"get_jinglebell1", "get_jinglebell2", "get_jinglebell3", "get_jinglebell4"},
     "use_wolfskull",
     true},
    {"SealWithTheOtherNotTaken", {}, "use_mageseal1", false},
    {"SealWithTheOtherHeld", {"get_mageseal1"}, "use_mageseal2", true},
    {"TriggerAlone", {}, "use_crossbowtrigger", false},
    {"TriggerWithTheGearTakenFromTheStatuette", {"get_gear"}, "use_crossbowtrigger", true},
    {"StonesLeaveItLit", {}, "use_jewelstone", true},
};

struct StarTest : Cards3Test, ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, GoesOutWhenNoOtherPartIsHeldUnlessTheRewardWaits) {
  const StarCase& c = GetParam();
  // Only the events are marked done, and no item of these other parts is put into the bar here.
  // The expected light thus follows from the recorded takes and uses.
  for (const auto& e : c.before) setDone(e);
  const std::string card = parts().at(c.use).card;
  giveCard(card);
  const std::string star = "inv_" + card + "_star_light";
  // Lit by hand, so that every case begins with a shining star and the cases that expect 0 show it
  // being put out.
  h->hp.scene().set(star, rt::Table{{"opacity", 1}});
  open(card);
  fit(*this, c.use);
  EXPECT_EQ(opacity(star), c.lit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rule, StarTest, ::testing::ValuesIn(kStars),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every order against the replay ----

struct OrderCase {
  std::string name;
  std::string card;
  Strings uses;  // in the order dropped
};

std::vector<OrderCase> everyOrder(const std::string& card, Strings uses) {
  std::vector<OrderCase> out;
  // next_permutation stops after the last order in sorted sequence, so starting from the sorted
  // list is what makes it reach every order. Three uses give 6 cases, four give 24.
  std::sort(uses.begin(), uses.end());
  do {
    // The order is spelled out in the name, which keeps the names unique as the test framework
    // requires. The blade's first case is bluntblade_clothpiece_cordreel_sharpeningstone.
    std::string name = card;
    for (const auto& u : uses) name += "_" + u.substr(4);
    out.push_back({name, card, uses});
  } while (std::next_permutation(uses.begin(), uses.end()));
  return out;
}

// Yields 39 cases: 6 for the blade, 6 for the staff, 2 for the scroll, 1 for the statuette and 24
// for the crossbow.
std::vector<OrderCase> allOrders() {
  std::vector<OrderCase> out;
  for (auto& o :
       everyOrder("bluntblade", {"use_sharpeningstone", "use_clothpiece", "use_cordreel"}))
    out.push_back(o);
  for (auto& o :
       everyOrder("unusualstaff", {"use_wolfskull", "use_shiningcrystal", "use_jinglebell"}))
    out.push_back(o);
  for (auto& o : everyOrder("scroll", {"use_mageseal1", "use_mageseal2"})) out.push_back(o);
  out.push_back({"preciousstatuette", "preciousstatuette", {"use_jewelstone"}});
  for (auto& o : everyOrder("brokencrossbow",
                            {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"}))
    out.push_back(o);
  return out;
}

struct OrderTest : Cards3Test, ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, EndsInTheLookTheFirstOpeningAfterALoadRebuildsInSilence) {
  const OrderCase& c = GetParam();
  giveCard(c.card);
  open(c.card);
  for (const auto& u : c.uses) fit(*this, u);
  // The look is recorded while the finished card is still open. Closing it first would take the
  // reward and remove the card from the bar.
  const Strings live = card(c.card);
  ASSERT_EQ(openCard(), "inv_complex_" + c.card);
  reload();
  open(c.card);
  // Compares the card built up by live drops with the one rebuilt from the saved events, so a part
  // that leaves a different picture in only one of the two ways, or in only one order, is found.
  EXPECT_EQ(differences(live, card(c.card)), Strings{});
  // Only the card's own opening sound: no use sound, no chain, no lock left.
  EXPECT_EQ(newSounds(), Strings{});
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, OrderTest, ::testing::ValuesIn(allOrders()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Cards3Test, TheWaitingPartsRunAtTheFirstOpeningAfterALoadOnly) {
  giveCard("bluntblade");
  open("bluntblade");
  fit(*this, "use_cordreel");
  close();
  reload();
  open("bluntblade");
  const std::string cord = "anm_complex_bluntblade_use_first_cordreel";
  // The same frame at which the cord stands after a live drop, so the replay put the animation at
  // its end.
  EXPECT_EQ(h->props(cord).frame, 300);
  close();
  // A frame that the replay would not leave. If the second opening ran the waiting parts again,
  // the cord would be back at 300 and not at 2.
  h->hp.scene().set(cord, rt::Table{{"frame", 2}});
  open("bluntblade");
  EXPECT_EQ(h->props(cord).frame, 2);
}

// ---- rewards ----

struct RewardCase {
  const char* card;
  Strings uses;
  const char* take;
  const char* reward;
  const char* area;  // what a person clicks to take it
};

// The statuette is not listed, because it gives two rewards and stays open between them; it has
// its own test further down.
const RewardCase kRewards[] = {
    {"bluntblade",
     {"use_sharpeningstone", "use_clothpiece", "use_cordreel"},
     "get_machete",
     "inv_machete",
     "obj_complex_bluntblade_get_machete"},
    {"unusualstaff",
     {"use_wolfskull", "use_shiningcrystal", "use_jinglebell"},
     "get_summonstaff",
     "inv_summonstaff",
     "obj_complex_unusualstaff_staff"},
    {"scroll",
     {"use_mageseal1", "use_mageseal2"},
     "get_spellscroll",
     "inv_spellscroll",
     "obj_complex_scroll_spellscroll"},
    {"brokencrossbow",
     {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"},
     "get_loadedcrossbow",
     "inv_loadedcrossbow",
     "obj_complex_brokencrossbow_crossbow"},
};

struct RewardTest : Cards3Test, ::testing::WithParamInterface<std::tuple<RewardCase, bool>> {};

TEST_P(RewardTest, IsTakenOnceByAClickOrByClosingTheCard) {
  const auto& [c, byClick] = GetParam();
  giveCard(c.card);
  open(c.card);
  for (const auto& u : c.uses) fit(*this, u);
  // The reward's area has to take input before either way is tried, or the close branch could pass
  // on a card that offers no click.
  EXPECT_TRUE(input(c.area));
  if (byClick)
    click(c.area);
  else
    close();
  EXPECT_TRUE(done(c.take));
  EXPECT_EQ(openCard(), "");
  // Taking by click also closes the card, and closing takes a waiting reward. A single sound shows
  // that the two ways do not both take it.
  EXPECT_EQ(played(kTake), 1);
  const auto items = inventory();
  EXPECT_TRUE(has(items, c.reward));
  EXPECT_FALSE(has(items, std::string("inv_") + c.card));
  // The close hook once more, as a second close would call it: nothing is taken again.
  call(std::string("inventory3.inv_complex_") + c.card + "_close()");
  EXPECT_EQ(played(kTake), 1);
}

// Four cards by two ways give eight cases, named for example scrollByClick and scrollByClosing.
INSTANTIATE_TEST_SUITE_P(Cards, RewardTest,
                         ::testing::Combine(::testing::ValuesIn(kRewards), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).card) +
                                  (std::get<1>(info.param) ? "ByClick" : "ByClosing");
                         });

TEST_F(Cards3Test, ClosingAnUnfinishedCardTakesNothingAndKeepsItsParts) {
  giveCard("bluntblade");
  open("bluntblade");
  fit(*this, "use_sharpeningstone");
  fit(*this, "use_clothpiece");
  close();
  // Two of three parts are in, so closing must not count as taking the reward, which is what it
  // does on a finished card.
  EXPECT_FALSE(done("get_machete"));
  EXPECT_EQ(played(kTake), 0);
  EXPECT_TRUE(has(inventory(), "inv_bluntblade"));
  // Opened again without a load between, so this checks that the closed card itself kept its
  // parts. A place that is gone means its part is in.
  open("bluntblade");
  EXPECT_FALSE(exists("obj_complex_bluntblade_use_sharpeningstone"));
  EXPECT_FALSE(exists("obj_complex_bluntblade_use_clothpiece"));
}

// ---- the close button ----

std::pair<double, double> closeButton(Cards3Test& t) {
  // The same button serves both cards in the test below, so a position set for one of them could
  // carry over to the next.
  const auto& p = t.h->props("btn_int_complex_inv_impl_close");
  return {p.x, p.y};
}

TEST_F(Cards3Test, TheStaffsCloseButtonStandsApartAndTheNextCardsAtTheUsualPlace) {
  giveCard("unusualstaff");
  giveCard("bluntblade");
  open("unusualstaff");
  EXPECT_EQ(closeButton(*this), std::make_pair(420.0, -340.0));
  close();
  // Opening the blade has to bring the button back from the staff's position, not merely leave it
  // alone.
  open("bluntblade");
  EXPECT_EQ(closeButton(*this), std::make_pair(340.0, -195.0));
  // The staff's icon clicked while the blade is shown only closes the blade, and moves no
  // button for the next card.
  open("unusualstaff");
  EXPECT_EQ(openCard(), "");
  open("bluntblade");
  EXPECT_EQ(closeButton(*this), std::make_pair(340.0, -195.0));
}

// ---- the blade's cord ----

TEST_F(Cards3Test, TheClothUnderAWoundCordFadesTheFirstCordOutAndWindsItAgain) {
  giveCard("bluntblade");
  open("bluntblade");
  fit(*this, "use_cordreel");
  EXPECT_EQ(newSounds().back(), "aud_use_cordreel1");
  const std::string first = "anm_complex_bluntblade_use_first_cordreel";
  // The cord has run to its last frame before the cloth comes, so the drop below meets a cord that
  // is already wound.
  EXPECT_EQ(h->props(first).frame, 300);
  hand(*this, "use_clothpiece");
  // Empties the record, so that the next look holds only what the drop of the cloth plays.
  newSounds();
  drop("inv_clothpiece", placeOf("use_clothpiece"));  // idles to the chain's end
  EXPECT_FALSE(exists(first));
  // The order counts: the cloth sounds first and the second winding follows in the same chain.
  EXPECT_EQ(newSounds(), (Strings{"aud_use_clothpiece", "aud_use_cordreel2"}));
  EXPECT_EQ(h->props("anm_complex_bluntblade_use_cordreel").sequence, "func_rope_use");
}

TEST_F(Cards3Test, TheFirstCordFadesInAFifthOfASecondAsTheClothGoesOn) {
  giveCard("bluntblade");
  open("bluntblade");
  fit(*this, "use_cordreel");
  hand(*this, "use_clothpiece");
  // Dragged with the pointer directly, since drop() would idle to the end of the chain and the
  // fade could not be watched.
  ASSERT_TRUE(h->hp.pointer().drag("inv_clothpiece", placeOf("use_clothpiece")));
  const std::string first = "anm_complex_bluntblade_use_first_cordreel";
  h->tick(0.1);
  // Half of the 0.2 seconds have passed, so the opacity is about 1 - 0.1 / 0.2 = 0.5. The
  // tolerance leaves room for the steps in which time advances.
  EXPECT_NEAR(opacity(first), 0.5, 0.1);
  EXPECT_TRUE(h->locked());
  // Brings the total to 0.25 seconds, just past the end of the fade.
  h->tick(0.15);
  EXPECT_EQ(opacity(first), 0);
  idle();
  EXPECT_FALSE(h->locked());
}

// ---- the travel log ----

struct LogCase {
  const char* name;
  const char* room;
  // Whether a zone of the room is open under the card when the fastener is dropped.
  bool zoneOpen;
};

const LogCase kLogs[] = {
    {"InTheDesert", "rm_desert", false},
    {"InADesertZone", "rm_desert", true},
    {"InTheCatacombs", "rm_catacombs", false},
};

struct LogTest : Cards3Test, ::testing::WithParamInterface<LogCase> {};

TEST_P(LogTest, TheFastenerLeadsIntoTheTravelNotesFromWhereThePlayerStands) {
  const LogCase& c = GetParam();
  // The fixture's start leaves the player in the desert, so only the other rooms need a move.
  if (std::string(c.room) != "rm_desert") gotoRoom(c.room);
  // Without this the exit room checked below would say nothing about where the player stood.
  ASSERT_EQ(room(), c.room);
  giveCard("travellog");
  h->hp.scene().set("inv_travellog_star_light", rt::Table{{"opacity", 1}});
  open("travellog");
  if (c.zoneOpen) call("cmn.GotoSubRoom('zz_waggon')");
  // Entering the zone must leave the card open, or there would be no place to drop the fastener
  // on.
  ASSERT_EQ(openCard(), "inv_complex_travellog");
  fit(*this, "use_fastenerpart");
  // The room is recorded and not the zone, so the case with the open zone expects rm_desert like
  // the plain one.
  EXPECT_EQ(exitRoom(), c.room);
  EXPECT_EQ(room(), "ho_travelnotes");
  EXPECT_EQ(openCard(), "");
  // The zone must not stay open behind the notes.
  EXPECT_FALSE(h->rt.call("common", "IsInSubRoom").truthy());
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(opacity("inv_travellog_fx"), 1);
  EXPECT_TRUE(input("inv_travellog_fx"));
  // The catacombs lit the star: the fastener leaves it, and the icon keeps it.
  EXPECT_EQ(opacity("inv_travellog_star_light"), 1);
  // Unlike the cards with a reward, the log stays in the bar, since its icon is the way back into
  // the notes.
  EXPECT_TRUE(has(inventory(), "inv_travellog"));
}

INSTANTIATE_TEST_SUITE_P(Log, LogTest, ::testing::ValuesIn(kLogs),
                         [](const auto& info) { return std::string(info.param.name); });

// Begins its tests after the fastener is in, with the player already in the notes.
struct LogFitted : Cards3Test {
  void fitFastener() {
    giveCard("travellog");
    open("travellog");
    fit(*this, "use_fastenerpart");
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(room(), "ho_travelnotes");
  }
};

TEST_F(LogFitted, ALaterClickReentersTheNotesFromTheRoomThePlayerIsIn) {
  fitFastener();
  gotoRoom("rm_catacombs");
  newSounds();
  open("travellog");
  EXPECT_EQ(room(), "ho_travelnotes");
  EXPECT_EQ(exitRoom(), "rm_catacombs");
  // With the fastener in, a click on the icon goes straight to the notes and shows no card.
  EXPECT_EQ(openCard(), "");
}

TEST_F(LogFitted, AClickFromAMinigameRecordsTheRoomTheMinigameReturnsTo) {
  fitFastener();
  gotoRoom("rm_catacombs");
  // The minigame is entered from the catacombs, so that is the room it returns to. Recording the
  // room on screen would give mg_deactivation instead.
  gotoRoom("mg_deactivation");
  ASSERT_EQ(room(), "mg_deactivation");
  open("travellog");
  EXPECT_EQ(room(), "ho_travelnotes");
  EXPECT_EQ(exitRoom(), "rm_catacombs");
}

TEST_F(LogFitted, TheIconsEffectShowsAfterALoad) {
  fitFastener();
  // Leaves the notes before the reload, so the effect is looked for in an ordinary room, after the
  // load has had to restore it.
  gotoRoom("rm_desert");
  reload();
  EXPECT_EQ(opacity("inv_travellog_fx"), 1);
  EXPECT_TRUE(input("inv_travellog_fx"));
}

// ---- the statuette ----

struct StatuetteCase {
  const char* name;
  Strings steps;  // "amulet", "gear" (clicks) and "close"
  long takeSounds;
};

// Each click takes one reward with one sound, and a close takes all that still wait with a single
// sound. Closing with both waiting therefore gives 1, while a click followed by a close gives 2.
const StatuetteCase kStatuettes[] = {
    {"AmuletFirst", {"amulet", "gear"}, 2},
    {"GearFirst", {"gear", "amulet"}, 2},
    {"ClosedWithBoth", {"close"}, 1},
    {"ClosedWithTheGearWaiting", {"amulet", "close"}, 2},
    {"ClosedWithTheAmuletWaiting", {"gear", "close"}, 2},
};

struct StatuetteTest : Cards3Test, ::testing::WithParamInterface<StatuetteCase> {};

TEST_P(StatuetteTest, TheStatuetteStaysUntilBothRewardsAreTaken) {
  const StatuetteCase& c = GetParam();
  // The crossbow's item has to be in the bar, because its star is checked after the gear is taken.
  giveCard("brokencrossbow");
  giveCard("preciousstatuette");
  open("preciousstatuette");
  fit(*this, "use_jewelstone");
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const std::string& step = c.steps[i];
    if (step == "close") {
      close();
      // The checks in the rest of the loop are for clicks; what a close must do is covered after
      // the loop.
      continue;
    }
    click(step == "amulet" ? "spr_complex_preciousstatuette_guardiansamulet"
                           : "spr_complex_preciousstatuette_gear");
    // Only the click that takes the second reward may close the card. In the steps amulet, close
    // the click is not the last, so the card must still be open and its item still in the bar.
    const bool last = i + 1 == c.steps.size();
    EXPECT_EQ(openCard(), last ? "" : "inv_complex_preciousstatuette") << step;
    EXPECT_EQ(has(inventory(), "inv_preciousstatuette"), !last) << step;
  }
  EXPECT_TRUE(done("get_guardiansamulet"));
  EXPECT_TRUE(done("get_gear"));
  EXPECT_EQ(played(kTake), c.takeSounds);
  const auto items = inventory();
  EXPECT_FALSE(has(items, "inv_preciousstatuette"));
  EXPECT_TRUE(has(items, "inv_guardiansamulet"));
  EXPECT_TRUE(has(items, "inv_gear"));
  // Taking the gear lights the crossbow's star, as the gear is a part that fits there.
  EXPECT_EQ(opacity("inv_brokencrossbow_star_light"), 1);
  // When one close takes both rewards, the amulet goes into the bar before the gear. With clicks
  // the player chooses the order, so it is not checked.
  if (c.steps == Strings{"close"}) {
    EXPECT_LT(std::find(items.begin(), items.end(), "inv_guardiansamulet"),
              std::find(items.begin(), items.end(), "inv_gear"));
  }
}

INSTANTIATE_TEST_SUITE_P(Rewards, StatuetteTest, ::testing::ValuesIn(kStatuettes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the crossbow ----

std::vector<OrderCase> crossbowOrders() {
  return everyOrder("brokencrossbow",
                    {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"});
}

struct CrossbowTest : Cards3Test, ::testing::WithParamInterface<OrderCase> {};

// The lever link sounds with whichever of trigger and gear comes second, and the loading with
// the fourth part, in that part's own chain.
TEST_P(CrossbowTest, TheLeverAndTheLoadingPlayInTheChainOfThePartThatCompletesThem) {
  const OrderCase& c = GetParam();
  giveCard("brokencrossbow");
  open("brokencrossbow");
  Strings in;
  for (const auto& u : c.uses) {
    hand(*this, u);
    // Drops the sounds of the handing over, so that the next look belongs to this part's drop
    // alone.
    newSounds();
    drop(itemOf(u), placeOf(u));
    in.push_back(u);
    const auto sounds = newSounds();
    // True only for the drop that completes the pair. In the order bolt, gear, string, trigger it
    // is false for the gear, whose partner is missing, and true for the trigger. That trigger is
    // also the fourth part, so the link and the loading must both sound in its chain.
    const bool joined = has(in, "use_crossbowtrigger") && has(in, "use_gear") &&
                        (u == "use_crossbowtrigger" || u == "use_gear");
    EXPECT_EQ(has(sounds, "aud_inv_brokencrossbow_levergear"), joined) << u;
    EXPECT_EQ(has(sounds, "aud_inv_brokencrossbow_gear"), in.size() == 4) << u;
    // The bolt's place takes input once the other three are in.
    if (!has(in, "use_bolt")) {
      // Checked only until the bolt is in, since its place is gone afterwards. With the bolt
      // dropped last, input is off after one and two parts and on after three.
      EXPECT_EQ(input(placeOf("use_bolt")), in.size() == 3) << u;
    }
  }
  // From here on the look must be the same whichever part came last: video in its holder, arrow in
  // its charging sequence, crossbow ready to be taken and the hand gone.
  EXPECT_EQ(h->hp.scene().parent("vid_complex_brokencrossbow_gear"),
            "obj_complex_brokencrossbow_gearvid");
  EXPECT_EQ(h->props("anm_complex_brokencrossbow_arrow").sequence, "func_arrow_use_chargind");
  EXPECT_TRUE(input("obj_complex_brokencrossbow_crossbow"));
  EXPECT_FALSE(exists("anm_complex_brokencrossbow_gearhand"));
}

INSTANTIATE_TEST_SUITE_P(Orders, CrossbowTest, ::testing::ValuesIn(crossbowOrders()),
                         [](const auto& info) { return info.param.name; });

TEST_F(Cards3Test, ABoltFirstOnlyLeavesTheArrowOnItsLastPicture) {
  giveCard("brokencrossbow");
  open("brokencrossbow");
  fit(*this, "use_bolt");
  const auto& arrow = h->props("anm_complex_brokencrossbow_arrow");
  // The plain sequence, not the charging one that a fully fitted crossbow ends on.
  EXPECT_EQ(arrow.sequence, "func_arrow_use");
  EXPECT_EQ(arrow.frame, 400);
  // The arrow lies in place, yet the crossbow is not to be taken before the other three parts are
  // in.
  EXPECT_FALSE(input("obj_complex_brokencrossbow_crossbow"));
  EXPECT_NE(h->hp.scene().parent("vid_complex_brokencrossbow_gear"),
            "obj_complex_brokencrossbow_gearvid");
}

TEST_F(Cards3Test, ACompleteCrossbowFirstOpenedAfterALoadHasItsGearVideo) {
  giveCard("brokencrossbow");
  // The events are marked without opening the card, so nothing of its finished look has been built
  // before the load.
  for (const char* u : {"use_crossbowtrigger", "use_crossbowstring", "use_bolt", "use_gear"})
    setDone(u);
  reload();
  const std::string video = "vid_complex_brokencrossbow_gear";
  // The load alone does not move the video; the first opening does. Checking both sides ties the
  // change to the opening.
  EXPECT_NE(h->hp.scene().parent(video), "obj_complex_brokencrossbow_gearvid");
  open("brokencrossbow");
  EXPECT_EQ(h->hp.scene().parent(video), "obj_complex_brokencrossbow_gearvid");
  EXPECT_TRUE(input("obj_complex_brokencrossbow_crossbow"));
  EXPECT_TRUE(h->props("gfx_complex_brokencrossbow_loadedcrossbow").active);
  EXPECT_EQ(newSounds(), Strings{});
}

// ---- touches ----

struct TouchCase {
  const char* card;
  // Run as a call on the inventory module; the number tells apart the two touches of one card.
  const char* call;
  // Compared after adding the prefix bbt_, and it has to match the text's name exactly. The travel
  // log's text carries the statuette's name.
  const char* text;
  // The animation that must have a one-shot still waiting right after the touch.
  const char* moves;
};

const TouchCase kTouches[] = {
    {"bluntblade", "touch_bluntblade(1)", "obj_complex_bluntblade_use_sharpeningstone",
     "anm_complex_bluntblade_machete"},
    {"bluntblade", "touch_bluntblade(2)", "obj_complex_bluntblade_use_cordreel",
     "anm_complex_bluntblade_machete"},
    {"unusualstaff", "touch_unusualstaff()", "obj_complex_unusualstaff_use_jinglebell",
     "anm_complex_unusualstaff_staff"},
    {"travellog", "touch_travellog()", "obj_complex_preciousstatuette_use_fastenerpart",
     "anm_complex_travellog_travellog"},
    {"scroll", "touch_scroll()", "obj_complex_scroll_use_mageseal", "anm_complex_scroll_scroll"},
    {"preciousstatuette", "touch_preciousstatuette()",
     "obj_complex_preciousstatuette_use_jewelstone", "anm_complex_preciousstatuette_statuette"},
    {"brokencrossbow", "touch_brokencrossbow(1)", "obj_complex_brokencrossbow_use_bolt",
     "anm_complex_brokencrossbow_trigger"},
    {"brokencrossbow", "touch_brokencrossbow(2)", "obj_complex_brokencrossbow_use_gear",
     "anm_complex_brokencrossbow_trigger"},
};

struct TouchTest : Cards3Test, ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, SaysItsTextAndMovesWithInputLockedUntilTheEnd) {
  const TouchCase& c = GetParam();
  giveCard(c.card);
  open(c.card);
  // Run without idling, so that the lock, the text and the waiting animation can be seen before
  // the touch ends.
  h->run(std::string("inventory3.") + c.call);
  EXPECT_TRUE(h->locked());
  EXPECT_EQ(played(std::string("assets/levels/level3/audio/sfx/aud_xx_inv_") + c.card), 1);
  EXPECT_TRUE(has(h->texts(), std::string("bbt_") + c.text));
  const auto pending = h->pendingOneShots();
  EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                          [&](const auto& w) { return w.name == c.moves; }));
  // Plays the touch to its end, which has to release the lock it took.
  idle();
  EXPECT_FALSE(h->locked());
}

INSTANTIATE_TEST_SUITE_P(Cards, TouchTest, ::testing::ValuesIn(kTouches), [](const auto& info) {
  // Named by the call, because two cards appear in two rows each. Brackets are not allowed in a
  // test name, so touch_bluntblade(1) becomes touch_bluntblade_1_.
  std::string n = info.param.call;
  std::replace_if(
      n.begin(), n.end(), [](char ch) { return !std::isalnum(ch); }, '_');
  return n;
});

TEST_F(Cards3Test, TheCrossbowsTouchTurnsTheEmptyGearOnlyWhileNoGearIsIn) {
  giveCard("brokencrossbow");
  open("brokencrossbow");
  // Reads the waiting one-shots anew at each call. It has to be asked before idle(), which lets
  // them run out.
  auto turning = [this] {
    const auto pending = h->pendingOneShots();
    return std::any_of(pending.begin(), pending.end(),
                       [](const auto& w) { return w.name == "anm_complex_brokencrossbow_ongear"; });
  };
  h->run("inventory3.touch_brokencrossbow(2)");
  EXPECT_TRUE(turning());
  idle();
  // Only the event is marked, with no drop, so the touch must decide by the recorded use and not
  // by the look of the card.
  setDone("use_gear");
  h->run("inventory3.touch_brokencrossbow(2)");
  EXPECT_FALSE(turning());
  idle();
}

// ---- at the console ----

TEST_F(Cards3Test, TheBladesCordAndClothAtTheConsoleAndTheCardAfterAFreshLoad) {
  giveCard("bluntblade");
  hand(*this, "use_cordreel");
  hand(*this, "use_clothpiece");
  std::ostringstream out;
  app::Console console(h->game, out);
  // The console's clicks and drags are followed by explicit ticks: one second for the card to
  // appear before the first drag, then two for each part's chain to run.
  for (const char* line :
       {"click inv_bluntblade", "tick 1", "drag inv_cordreel obj_complex_bluntblade_use_cordreel",
        "tick 2", "drag inv_clothpiece obj_complex_bluntblade_use_clothpiece", "tick 2", "sounds"})
    EXPECT_TRUE(console.execute(line)) << line;
  // The second winding sounds only when the cloth goes under a cord already in, so finding it
  // shows that both drags were accepted in this order.
  EXPECT_NE(out.str().find("aud_use_cordreel2"), std::string::npos);
  EXPECT_TRUE(done("use_cordreel"));
  EXPECT_TRUE(done("use_clothpiece"));
  // Taken with the card still open, to be compared with the card that the first opening after the
  // load rebuilds.
  const Strings live = card("bluntblade");
  reload();
  open("bluntblade");
  EXPECT_EQ(differences(live, card("bluntblade")), Strings{});
  EXPECT_EQ(newSounds(), Strings{});
}

}  // namespace
}  // namespace qv::test
