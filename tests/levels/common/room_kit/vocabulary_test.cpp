// The zone record and the builders on it write the same declaration as the long forms they
// stand for, so a room moved onto them subscribes and replays exactly as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/common/room_kit/card.h"
#include "levels/common/room_kit/vocabulary.h"

namespace qv::test {

namespace {

using namespace kit;

constexpr Zone kShed{
    .stem = "shed", .zone = "zz_yard_shed", .gate = "gzz_yard_shed", .room = "yard"};
constexpr Zone kRoomFloor{.stem = "yard"};

// An event as text: its record, then each part's operations with their conditions.
std::string described(const EventDecl& e) {
  std::string out = e.name + " " + std::to_string(static_cast<int>(e.family));
  if (e.record)
    out += " [" + e.record->type + " get=" + e.record->getObj + " inv=" + e.record->invObj +
           " place=" + e.record->usePlace + " zz=" + e.record->zz + " gate=" + e.record->zzGate +
           "]";
  for (const auto& p : e.parts) {
    out += " |" + std::string(partSuffix(p.kind)) + "@" + p.place + (p.joined ? "+" : "");
    for (const auto& op : p.ops) {
      out += " " + std::to_string(static_cast<int>(op.kind)) + ":" + op.object + "," + op.arg +
             "," + op.text + "," + std::to_string(op.count);
      for (const auto& d : op.when.done) out += " if " + d;
      for (const auto& d : op.when.notDone) out += " unless " + d;
    }
  }
  return out;
}

}  // namespace

TEST(RoomKitVocabulary, TheZoneBuildersWriteTheLongForms) {
  struct Case {
    const char* what;
    EventDecl built;
    EventDecl longForm;
  };
  const Case cases[] = {
      {"a take into the bar", take(kShed, "rope", {.end = {del(kShed.roomPicture("rope"))}}),
       kit::take("get_rope", "spr_shed_rope", "zz_yard_shed", "gzz_yard_shed",
                 {invAdd("inv_rope", "spr_shed_rope")}, {del("spr_yard_shed_rope")})},
      {"a take that clears its glint and shadow, with more beside the flight",
       take(kShed, "lamp", {.inv = {starLight("inv_map")}, .clears = true, .end = {hide("x")}}),
       kit::take("get_lamp", "spr_shed_lamp", "zz_yard_shed", "gzz_yard_shed",
                 {invAdd("inv_lamp", "spr_shed_lamp"), starLight("inv_map")},
                 {del("gfx_shed_lamp"), del("spr_shed_lamp_sh"), hide("x")})},
      {"a close-up item", take(kShed, "purse", {.into = Into::CloseUp}),
       kit::take("get_purse", "spr_shed_purse", "zz_yard_shed", "gzz_yard_shed",
                 {invAddComplex("inv_purse", "spr_shed_purse")}, {})},
      {"a part of a multi-part item flying from elsewhere",
       take(kShed, "fang1", {.item = "inv_fang", .from = "spr_x", .into = Into::Parts, .parts = 2}),
       kit::take("get_fang1", "spr_shed_fang1", "zz_yard_shed", "gzz_yard_shed",
                 {invAddMulti("fang", 2, "spr_x")}, {})},
      {"a take whose item another rule adds, named its own way, in the room",
       take(kRoomFloor, "gear1", {.picture = "gfx_yard_gear1", .into = Into::Nothing}),
       kit::take("get_gear1", "gfx_yard_gear1", "", "", {}, {})},
      {"a use", use(kShed, "rope", {.end = {show("spr_shed_bucket")}}),
       kit::use("use_rope", "inv_rope", "obj_shed_use_rope", "zz_yard_shed", "gzz_yard_shed",
                {invRemove("inv_rope")}, {del("obj_shed_use_rope")}, {show("spr_shed_bucket")})},
      {"a use with more at its beginning, its item and event named apart",
       use(kShed, "hook", {.event = "use_hook2", .item = "inv_rope", .beg = {show("a")}}),
       kit::use("use_hook2", "inv_rope", "obj_shed_use_hook", "zz_yard_shed", "gzz_yard_shed",
                {invRemove("inv_rope")}, {del("obj_shed_use_hook"), show("a")}, {})},
      {"a use whose item and place stay",
       use(kShed, "oil", {.keepsItem = true, .keepsPlace = true}),
       kit::use("use_oil", "inv_oil", "obj_shed_use_oil", "zz_yard_shed", "gzz_yard_shed", {}, {},
                {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(described(c.built), described(c.longForm));
  }
}

// A win's every operation waits for the win, also one that waits for something else already.
TEST(RoomKitVocabulary, AWinHoldsEachOfItsOperationsUntilItIsDone) {
  const EventDecl w = win("win_dial", kShed, "obj_dial_key1",
                          {del("obj_dial_bbt"), when(ifNotDone({"use_rope"}), show("spr_door"))});
  EventDecl longForm = plain(
      "win_dial", {when(ifDone({"win_dial"}), del("obj_dial_bbt")),
                   when(Cond{.done = {"win_dial"}, .notDone = {"use_rope"}}, show("spr_door"))});
  longForm.record = HintRecord{.type = "click",
                               .usePlace = "obj_dial_key1",
                               .zz = "zz_yard_shed",
                               .zzGate = "gzz_yard_shed"};
  EXPECT_EQ(described(w), described(longForm));

  const EventDecl bare = win("win_bare", std::nullopt, {show("a")}, "rm_other");
  EXPECT_FALSE(bare.record);
  EXPECT_EQ(bare.parts.at(0).place, "rm_other");
}

// A use row on a zone drops on the gate first, then on the place, each with its own condition;
// a row in the room has no gate; the gate's bindings name the zone's key and the zone.
TEST(RoomKitVocabulary, AUseRowOnAZoneTargetsItsGateAndThenItsPlace) {
  const UseRow r = useRow(
      kShed, "rope", {},
      {.freeZone = true, .gateWhen = ifDone({"clk_bell"}), .placeWhen = ifNotDone({"use_oil"})});
  EXPECT_EQ(r.event, "use_rope");
  EXPECT_EQ(r.item, "inv_rope");
  ASSERT_EQ(r.targets.size(), 2u);
  EXPECT_EQ(r.targets[0].kind, UseTarget::Kind::Gate);
  EXPECT_EQ(r.targets[0].object, "gzz_yard_shed");
  EXPECT_EQ(r.targets[0].zone, "zz_yard_shed");
  EXPECT_TRUE(r.targets[0].freeZone);
  EXPECT_EQ(r.targets[0].condition.done, std::vector<std::string>{"clk_bell"});
  EXPECT_EQ(r.targets[1].kind, UseTarget::Kind::Place);
  EXPECT_EQ(r.targets[1].object, "obj_shed_use_rope");
  EXPECT_EQ(r.targets[1].condition.notDone, std::vector<std::string>{"use_oil"});

  const UseRow floor = useRow(kRoomFloor, "gear", {}, {.noGate = true});
  ASSERT_EQ(floor.targets.size(), 1u);
  EXPECT_EQ(floor.targets[0].object, "obj_yard_use_gear");

  const auto binds = gateAnswers(kShed, ",nil,true");
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0].text, "cmn.GotoSubRoomMDown('yard_shed')");
  EXPECT_EQ(binds[1].text, "cmn.GotoSubRoomMUp('yard_shed','zz_yard_shed',nil,true)");
  EXPECT_EQ(binds[1].object, "gzz_yard_shed");
}

namespace {

std::string yardSfx(std::string_view name) {
  return "yard/sfx/" + std::string(name);
}

// A close-up card of the chapter "yard", and one that leaves its sounds to the running chapter.
const Card kChest{.item = "chest", .sfx = yardSfx};
const Card kCrate{.item = "crate"};

struct RewardCase {
  const char* label;
  EventDecl built;
  std::vector<Op> inv;  // the long form's inventory operations
  std::string picture;
};

}  // namespace

// A card's reward writes the take its long form wrote: the card leaves the bar alone or with the
// second of a pair, a part of a multi-part item is named without its number, the glint goes and
// only a sprite has a shadow to clear.
TEST(RoomKitVocabulary, ACardsRewardWritesTheTakeOfItsLongForm) {
  const std::string gem = "spr_complex_chest_gem", key = "obj_complex_chest_key";
  const RewardCase cases[] = {
      {"alone",
       kChest.reward("key", key),
       {invRemove("inv_chest"), invAdd("inv_key", key), del("gfx_complex_chest_key")},
       key},
      {"second of a pair, with a shadow",
       kChest.reward("gem", gem, "get_key"),
       {when(ifDone({"get_key"}), invRemove("inv_chest")), invAdd("inv_gem", gem),
        del("gfx_complex_chest_gem"), del(gem + "_sh")},
       gem},
      {"a part of three",
       kChest.reward("coin2", "spr_complex_chest_coin2", "", 3),
       {invRemove("inv_chest"), invAddMulti("coin", 3, "spr_complex_chest_coin2"),
        del("gfx_complex_chest_coin2"), del("spr_complex_chest_coin2_sh")},
       "spr_complex_chest_coin2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string thing = c.built.name;
    EXPECT_EQ(described(c.built), described(cardTake("chest", thing, c.picture, c.inv)));
  }
}

// A click on a card goes from its own place, which goes first; the rows play the card's chapter's
// sounds, and a card without a chapter leaves a use's sound to the running chapter and plays none
// of its own for a click or a touch.
TEST(RoomKitVocabulary, ACardsClickAndRowsNameItsPlacesAndItsChaptersSounds) {
  const std::string place = "obj_complex_chest_clk_lid";
  EXPECT_EQ(described(kChest.click("clk_lid", {show("spr_lid")}, {hide("spr_lock")})),
            described(click("clk_lid", place, "inv_complex_chest", "inv_chest",
                            {del(place), hide("spr_lock")}, {show("spr_lid")})));

  struct Sounds {
    const Card& card;
    std::string use, click, touch;
  };
  const Sounds cases[] = {
      {kChest, "yard/sfx/aud_use_oil", "yard/sfx/aud_clk_lid", "yard/sfx/aud_xx_inv_chest"},
      {kCrate, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card.item);
    EXPECT_EQ(c.card.useRow("use_oil", {}).sound, c.use);
    EXPECT_EQ(c.card.useRow("use_oil", {}, "own.ogg").sound, "own.ogg");
    EXPECT_EQ(c.card.clickRow("clk_lid", {}).sound, c.click);
    const TouchRow t = c.card.touchRow("text_" + c.card.item, "anm_lid");
    EXPECT_EQ(t.handler, "touch_" + c.card.item);
    EXPECT_EQ(t.sound, c.touch);
  }
}

}  // namespace qv::test
