// The lounge entered directly on saved profiles: Zediza's opening once and after a game closed
// during it, the scenes owed on entry (Ridezov's reaction to the prediction card, the video
// game's after-scene, the tablet's vision), the booths' drops, the prediction note and the
// booth's close, the booth's end only with the last thing it holds, the photo booth's cover,
// Ridezov's scenes in the playing area, the refused drops while he holds the player, his two
// items taken by one click, and live play against what a fresh game rebuilds.
#include <algorithm>
#include <sstream>

#include "app/console.h"

#include "levels/level2/rm_lounge/rm_lounge.h"
#include "lounge_fixture.h"
#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "runtime/random.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

using level2::lounge::kBooth;
using level2::lounge::kBoothGate;
using level2::lounge::kDialog;
using level2::lounge::kGameGate;
using level2::lounge::kNote;
using level2::lounge::kPhotoBooth;
using level2::lounge::kPhotoBoothGate;
using level2::lounge::kPlayingArea;
using level2::lounge::kPlayingAreaGate;

constexpr const char* kZediza = "anm_lounge_zediza";
constexpr const char* kRidezov = "anm_playingarea_ridezov";
constexpr const char* kSeen = "anm_lounge_playingarea_ridezov";

int count(const Strings& list, const std::string& s) {
  return static_cast<int>(std::count(list.begin(), list.end(), s));
}

// Ticks in steps until the condition holds (at most `seconds`), answering the time it took.
template <class F>
double until(LoungeTest& t, F holds, double seconds = 30) {
  double took = 0;
  while (!holds() && took < seconds) {
    t.tick(0.1);
    took += 0.1;
  }
  return took;
}

// ---- the opening ----

TEST_F(LoungeTest, ZedizasOpeningPlaysOnceAndOpensTheRoomWithItsTask) {
  start({});
  h->run("cmn.GotoRoom('rm_lounge')");
  tick(1.5);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(isDone("opn_lounge"));  // from the start
  EXPECT_EQ(sequence(kZediza), "func_hand_up");
  tick(1);
  EXPECT_TRUE(shownText("lounge_zediza_voc"));
  EXPECT_EQ(h->pf.scene.parent("vid_lounge_zediza_lipsync"), "obj_lounge_zediza_head");
  EXPECT_EQ(opacity("anm_lounge_zediza_head"), 0);
  tick(4);
  EXPECT_TRUE(locked());
  idle();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(exists("vid_lounge_zediza_lipsync"));
  EXPECT_EQ(opacity("anm_lounge_zediza_head"), 1);
  EXPECT_EQ(sequence(kZediza), "func_rick_anm");
  EXPECT_TRUE(shownText("lounge_open"));
  const Strings sounds = newSounds();
  EXPECT_EQ(count(sounds, "aud_detective_1_mus"), 1);
  EXPECT_EQ(count(sounds, "aud_2lvl_zediza_5_voc"), 1);
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_lounge [1,0,3,0,3]"), map.end()) << map[0];
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 14);
  // Zediza leaves the party room, which the stand-in shows on the way back.
  enter("rm_party");
  EXPECT_FALSE(exists("anm_party_zediza"));
  EXPECT_FALSE(exists("obj_party_zediza_bbt"));
  enter();
  EXPECT_EQ(textCount("lounge_open"), 1);
  EXPECT_FALSE(locked());
}

// A game closed during Zediza's line does not play it again: the event's parts are all the next
// game runs.
TEST_F(LoungeTest, AGameClosedDuringTheOpeningResumesWithoutIt) {
  start({});
  h->run("cmn.GotoRoom('rm_lounge')");
  tick(3);
  ASSERT_TRUE(shownText("lounge_zediza_voc"));
  reload();
  const int lines = textCount("lounge_zediza_voc");
  enter();
  EXPECT_FALSE(locked());
  EXPECT_EQ(textCount("lounge_zediza_voc"), lines);
  EXPECT_FALSE(shownText("lounge_open"));
  EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 14);
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_lounge [1,0,3,0,3]"), map.end());
  enter("rm_party");
  EXPECT_FALSE(exists("anm_party_zediza"));
}

// The prediction card taken and Ridezov's reaction not yet seen (the game was closed with the
// booth open): the entry locks and plays it.
TEST_F(LoungeTest, AnEntryWithTheCardTakenPlaysRidezovsReaction) {
  start(plus(kCardOut, {"get_predictioncard"}));
  h->run("cmn.GotoRoom('rm_lounge')");
  tick(1.2);
  EXPECT_TRUE(locked());
  EXPECT_EQ(sequence(kSeen), "func_ridezovl");
  EXPECT_TRUE(isDone("opn_loungewithcard"));
  idle();
  EXPECT_FALSE(locked());
  EXPECT_TRUE(shownText("lounge_after_ridezov_anim"));
  EXPECT_EQ(sequence(kSeen), "func_ridezov1_ckl");
  enter("rm_party");
  enter();
  EXPECT_EQ(textCount("lounge_after_ridezov_anim"), 1);
}

// The video game over: his group fades into the room and his conversation starts, which holds
// the player; a game closed during it shows his figure after it at once.
TEST_F(LoungeTest, AfterTheVideoGameTheConversationStartsOnceAndAClosedOneIsNotReplayed) {
  start(plus(kGamepad, {"win_videogame"}));
  h->run("cmn.GotoRoom('rm_lounge')");
  tick(1.2);
  EXPECT_TRUE(locked());
  EXPECT_TRUE(isDone("opn_loungeaftermg"));
  EXPECT_EQ(h->pf.scene.parent(kDialog), "rm_lounge");
  EXPECT_EQ(count(newSounds(), "aud_tension_pluck_mus"), 1);
  tick(1);
  EXPECT_TRUE(shownText("dlg_ridezov1_phrase_1"));
  EXPECT_FALSE(locked());
  EXPECT_EQ(currentDialog(), kDialog);
  reload();
  enter();
  EXPECT_FALSE(locked());
  EXPECT_EQ(opacity(kDialog), 1);
  EXPECT_EQ(opacity("anm_lounge_dialog_ridezov1_body_2"), 1);
  EXPECT_FALSE(exists("anm_lounge_dialog_ridezov1_body"));
  EXPECT_FALSE(exists(kZediza));
  EXPECT_EQ(opacity("anm_lounge_zediza_2"), 1);
  EXPECT_TRUE(input("obj_lounge_clk_ridezovspocket"));
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_EQ(textCount("dlg_ridezov1_phrase_1"), 0);
}

// The tablet photo won and the ruins never opened: the lounge plays the vision and is left
// tinted black, for the ruins to restore.
TEST_F(LoungeTest, AnOwedVisionLeadsFromTheLoungeIntoTheRuinsDarkened) {
  start(plus(kOpened, {"win_tabletphoto"}));
  enter();
  EXPECT_EQ(count(newSounds(), "aud_vid_mind_mus"), 1);
  EXPECT_EQ(room(), "rm_ruins");
  EXPECT_EQ(h->rt.module("inventory2")->get("room_from_tablet").toString(), "rm_lounge");
  // Dark from the vision until the ruins' arrival gives it its colour back.
  EXPECT_EQ(h->props("rm_lounge").tint, (pf::Color{1, 1, 1}));
}

// ---- the booths ----

struct UseCase {
  const char* what;
  Strings flags;
  const char* item;
  const char* zone;  // opened first; "" the room
  const char* target;
  enum Outcome { OpensZone, Used, Wrong } outcome;
  const char* event;
  const char* opensZone = "";
};

TEST_F(LoungeTest, TheBoothsTakeEachItemOnItsPlaceAndOpenForItOnTheirGates) {
  const Strings spatulaIn = plus(kCardHeld, {"get_cake", "get_spatula", "use_spatula"});
  const UseCase cases[] = {
      {"the spatula on the booth's gate", kCardHeld, "inv_spatula", "", kBoothGate,
       UseCase::OpensZone, "use_spatula", kBooth},
      {"the skull on the booth's gate", kOpened, "inv_silverskull", "", kBoothGate,
       UseCase::OpensZone, "use_silverskull", kBooth},
      {"the card on the booth's gate", kCardHeld, "inv_fortunetellerboothcard", "", kBoothGate,
       UseCase::OpensZone, "use_fortunetellerboothcard", kBooth},
      {"the butterfly on the photo booth's gate", kOpened, "inv_framedbutterfly", "",
       kPhotoBoothGate, UseCase::OpensZone, "use_framedbutterfly", kPhotoBooth},
      {"the dragonfly on the photo booth's gate", kOpened, "inv_frameddragonfly", "",
       kPhotoBoothGate, UseCase::OpensZone, "use_frameddragonfly", kPhotoBooth},
      {"the card on the slot under the gum", kCardHeld, "inv_fortunetellerboothcard", kBooth,
       "obj_fortunetellerbooth_use_fortunetellerboothcard", UseCase::Wrong,
       "use_fortunetellerboothcard"},
      {"the card on the slot once scraped", spatulaIn, "inv_fortunetellerboothcard", kBooth,
       "obj_fortunetellerbooth_use_fortunetellerboothcard", UseCase::Used,
       "use_fortunetellerboothcard"},
      {"the spatula on the gum", kCardHeld, "inv_spatula", kBooth,
       "obj_fortunetellerbooth_use_spatula", UseCase::Used, "use_spatula"},
      {"the spatula on the skulls", kCardHeld, "inv_spatula", kBooth,
       "obj_fortunetellerbooth_use_silverskull", UseCase::Wrong, "use_spatula"},
      {"the spatula in the room", kCardHeld, "inv_spatula", "", "anm_lounge_zediza", UseCase::Wrong,
       "use_spatula"},
      {"the skull on its display", kOpened, "inv_silverskull", kBooth,
       "obj_fortunetellerbooth_use_silverskull", UseCase::Used, "use_silverskull"},
      {"the butterfly on its place", kOpened, "inv_framedbutterfly", kPhotoBooth,
       "obj_photobooth_use_framedbutterfly", UseCase::Used, "use_framedbutterfly"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.flags);
    enter();
    give(c.item);
    if (*c.zone) openZone(c.zone);
    wrongUses();
    newSounds();
    drop(c.item, c.target);
    EXPECT_EQ(wrongUses(), c.outcome == UseCase::Wrong ? 1 : 0);
    EXPECT_EQ(isDone(c.event), c.outcome == UseCase::Used);
    EXPECT_EQ(inBar(c.item), c.outcome != UseCase::Used);
    EXPECT_FALSE(locked());
    EXPECT_EQ(zone(), c.outcome == UseCase::OpensZone ? c.opensZone : c.zone);
  }
}

TEST_F(LoungeTest, EachUseLeavesItsPlaceInItsFinalState) {
  start(plus(kCardHeld, {"get_cake", "get_spatula"}));
  enter();
  give("inv_spatula");
  openZone(kBooth);
  newSounds();
  drop("inv_spatula", "obj_fortunetellerbooth_use_spatula");
  EXPECT_EQ(count(newSounds(), "aud_use_spatula"), 1);
  EXPECT_FALSE(exists("anm_fortunetellerbooth_gum"));
  EXPECT_FALSE(exists("spr_lounge_fortunetellerbooth_gum"));
  EXPECT_TRUE(input("obj_fortunetellerbooth_use_fortunetellerboothcard"));
  give("inv_fortunetellerboothcard");
  drop("inv_fortunetellerboothcard", "obj_fortunetellerbooth_use_fortunetellerboothcard");
  EXPECT_FALSE(exists("txt_fortunetellerbooth_insertcard_text"));
  EXPECT_EQ(sequence("anm_fortunetellerbooth_oracle"), "func_card_use");
  EXPECT_TRUE(input("obj_fortunetellerbooth_clk_pullhandle"));
  press("obj_fortunetellerbooth_clk_pullhandle");
  EXPECT_TRUE(isDone("clk_pullhandle"));
  EXPECT_EQ(count(newSounds(), "aud_clk_pullhandle"), 1);
  EXPECT_EQ(sequence("anm_fortunetellerbooth_oracle"), "func_card_get");
  EXPECT_TRUE(input("anm_fortunetellerbooth_oracle"));
  EXPECT_EQ(opacity("spr_lounge_fortunetellerbooth_card"), 1);
  EXPECT_FALSE(exists("spr_lounge_fortunetellerbooth_man_1"));
  expectReplaySame();
}

// The note is opened from the card in the oracle; the card's hint points at the note only while
// it is open. Closing the booth with the note open takes the card for the player and brings
// Ridezov's reaction; closing it before hides the note again.
TEST_F(LoungeTest, ClosingTheBoothWithTheNoteOpenTakesTheCardAndNeverOpenedLeavesItHidden) {
  for (bool opened : {true, false}) {
    SCOPED_TRACE(opened ? "the note open" : "the note never opened");
    start(kCardOut);
    enter();
    openZone(kBooth);
    EXPECT_EQ(hint("get_predictioncard", "get_obj"), "spr_fortunetellerbooth_card");
    if (opened) {
      press("spr_fortunetellerbooth_card");
      EXPECT_EQ(opacity(kNote), 1);
      EXPECT_TRUE(input(kNote));
      EXPECT_TRUE(shownText(kNote));
      EXPECT_EQ(hint("get_predictioncard", "get_obj"), "spr_fortunetellerbooth_predictioncard");
    }
    newSounds();
    h->run("common.CloseSubRoom()");
    tick(0.2);
    EXPECT_EQ(isDone("get_predictioncard"), opened);
    EXPECT_EQ(locked(), opened);
    idle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(inBar("inv_predictioncard"), opened);
    EXPECT_EQ(opacity("inv_boxwithsecret_star_light"), opened ? 1 : 0);
    const Strings sounds = newSounds();
    EXPECT_EQ(count(sounds, "aud_game_take_stuff"), opened ? 1 : 0);
    EXPECT_EQ(isDone("opn_loungewithcard"), opened);
    EXPECT_EQ(shownText("lounge_after_ridezov_anim"), opened);
    if (opened) {
      EXPECT_FALSE(exists(kNote));
      EXPECT_EQ(sequence(kSeen), "func_ridezov1_ckl");
    } else {
      EXPECT_EQ(opacity(kNote), 0);
      EXPECT_FALSE(input(kNote));
      EXPECT_EQ(hint("get_predictioncard", "get_obj"), "spr_fortunetellerbooth_card");
    }
  }
}

TEST_F(LoungeTest, TheCardTakenFromTheOpenNoteLeavesTheBoothOpenUntilItCloses) {
  start(kCardOut);
  enter();
  openZone(kBooth);
  press("spr_fortunetellerbooth_card");
  press("spr_fortunetellerbooth_predictioncard");
  EXPECT_TRUE(isDone("get_predictioncard"));
  EXPECT_TRUE(inBar("inv_predictioncard"));
  EXPECT_EQ(zone(), kBooth);
  EXPECT_FALSE(isDone("opn_loungewithcard"));
  closeZone();
  EXPECT_TRUE(isDone("opn_loungewithcard"));
  EXPECT_TRUE(shownText("lounge_after_ridezov_anim"));
  expectReplaySame();
}

// The map's travel from the booth with the note open: the room switch comes first, then the
// zone's close, which takes the card. Ridezov's reaction waits for the player's next entry: played
// on the way out, its animation stopped with the lounge and held the lock in the next room.
TEST_F(LoungeTest, TravellingAwayWithTheNoteOpenLeavesRidezovsReactionForTheNextEntry) {
  start(kCardOut);
  enter();
  openZone(kBooth);
  press("spr_fortunetellerbooth_card");
  h->run("common.GotoRoom('rm_party')");
  h->run("common.CloseSubRoom()");
  idle();
  EXPECT_EQ(room(), "rm_party");
  EXPECT_FALSE(locked());
  EXPECT_TRUE(isDone("get_predictioncard"));
  EXPECT_FALSE(isDone("opn_loungewithcard"));
  enter();
  EXPECT_TRUE(isDone("opn_loungewithcard"));
  EXPECT_TRUE(shownText("lounge_after_ridezov_anim"));
  EXPECT_FALSE(locked());
}

// The booth is done with only once nothing the story needs is left in it: the knife and the
// plane part in either order close it and take its gate when the key, the prediction card and
// the skull's place are done, and leave it open otherwise, for the last of those to close.
TEST_F(LoungeTest, TheBoothClosesForGoodWithTheLastThingItHolds) {
  const Strings ready = plus(kCardTaken, {"get_silverskull", "use_silverskull"});
  struct Case {
    const char* what;
    Strings flags;
    Strings clicks;
  };
  const Case cases[] = {
      {"the knife, then the plane part",
       plus(ready, {"get_barkey"}),
       {"spr_fortunetellerbooth_dessertknife", "spr_fortunetellerbooth_planepart1"}},
      {"the plane part, then the knife",
       plus(ready, {"get_barkey"}),
       {"spr_fortunetellerbooth_planepart1", "spr_fortunetellerbooth_dessertknife"}},
      {"the key left to the last",
       ready,
       {"spr_fortunetellerbooth_planepart1", "spr_fortunetellerbooth_dessertknife",
        "spr_fortunetellerbooth_barkey"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.flags);
    enter();
    openZone(kBooth);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      const bool last = i + 1 == c.clicks.size();
      newSounds();
      press(c.clicks[i]);
      EXPECT_EQ(count(newSounds(), "aud_game_take_stuff"), 1);
      EXPECT_EQ(zone(), last ? "" : kBooth) << c.clicks[i];
      EXPECT_EQ(exists(kBoothGate), !last) << c.clicks[i];
      EXPECT_EQ(exists("spr_lounge_fortunetellerbooth_knife"), !last) << c.clicks[i];
    }
    EXPECT_TRUE(inBar("inv_dessertknife"));
    EXPECT_TRUE(inBar("inv_planepart"));
    expectReplaySame();
    EXPECT_FALSE(exists(kBoothGate));
    EXPECT_FALSE(exists("spr_lounge_fortunetellerbooth_knife"));
  }
}

// The second framed picture opens the photo booth's cover, with its sound and the frame's
// opening, whichever comes second; a replay shows the open cover at once.
TEST_F(LoungeTest, TheSecondFramedPictureOpensTheCover) {
  const Strings held = plus(kOpened, {"get_framedbutterfly", "get_frameddragonfly"});
  for (bool butterflyFirst : {true, false}) {
    SCOPED_TRACE(butterflyFirst ? "butterfly first" : "dragonfly first");
    start(held);
    enter();
    give("inv_framedbutterfly");
    give("inv_frameddragonfly");
    openZone(kPhotoBooth);
    const std::string first = butterflyFirst ? "framedbutterfly" : "frameddragonfly";
    const std::string second = butterflyFirst ? "frameddragonfly" : "framedbutterfly";
    newSounds();
    drop("inv_" + first, "obj_photobooth_use_" + first);
    EXPECT_TRUE(isDone("use_" + first));
    EXPECT_EQ(count(newSounds(), "aud_zz_photobooth_open"), 0);
    EXPECT_TRUE(exists("spr_lounge_photobooth_cover_closed"));
    EXPECT_FALSE(input("anm_photobooth_frame"));
    drop("inv_" + second, "obj_photobooth_use_" + second);
    EXPECT_TRUE(isDone("use_" + second));
    const Strings sounds = newSounds();
    EXPECT_EQ(count(sounds, "aud_use_framedpicture"), 1);
    EXPECT_EQ(count(sounds, "aud_zz_photobooth_open"), 1);
    EXPECT_EQ(sequence("anm_photobooth_frame"), "func_frame_open");
    EXPECT_TRUE(input("anm_photobooth_frame"));
    EXPECT_FALSE(exists("spr_lounge_photobooth_cover_closed"));
    EXPECT_EQ(opacity("spr_lounge_photobooth_cover_open"), 1);
    expectReplaySame();
  }
}

// Plane part 1 leaves the broken plane's star dark while other parts are missing; the scheme
// lights it. The two takes of the photo booth's frame close it on the second.
TEST_F(LoungeTest, ThePlanePartLeavesTheBrokenPlanesStarDarkAndTheSchemeLightsIt) {
  start(plus(kCardTaken, {"get_barkey", "get_silverskull", "use_silverskull", "get_framedbutterfly",
                          "get_frameddragonfly", "use_framedbutterfly", "use_frameddragonfly"}));
  enter();
  openZone(kBooth);
  press("spr_fortunetellerbooth_planepart1");
  EXPECT_EQ(opacity("inv_brokenplane_star_light"), 0);
  closeZone();
  openZone(kPhotoBooth);
  press("spr_photobooth_planescheme");
  EXPECT_EQ(opacity("inv_brokenplane_star_light"), 1);
  EXPECT_EQ(zone(), kPhotoBooth);
  press("spr_photobooth_intricatehandle");
  EXPECT_EQ(zone(), "");
  EXPECT_FALSE(exists(kPhotoBoothGate));
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_lounge [1,1,0,0,3]"), map.end());
  expectReplaySame();
}

// A touch on a spot that wants an item names the item's place, plays the spot's animation and
// holds input until it ends.
TEST_F(LoungeTest, TheTouchesNameWhatEachSpotWants) {
  struct Case {
    const char* zone;
    const char* spot;
    const char* sound;
    const char* text;
    const char* animation;
  };
  const Case cases[] = {
      {kBooth, "obj_fortunetellerbooth_touch_gum", "aud_xx_zz_fortunetellerbooth_gum",
       "obj_fortunetellerbooth_use_spatula", "anm_fortunetellerbooth_gum"},
      {kBooth, "obj_fortunetellerbooth_touch_skulls", "aud_xx_zz_fortunetellerbooth_skulls",
       "obj_fortunetellerbooth_use_silverskull", "anm_fortunetellerbooth_skulls"},
      {kBooth, "obj_fortunetellerbooth_touch_oracle", "aud_xx_zz_fortunetellerbooth_oracle",
       "obj_fortunetellerbooth_use_fortunetellerboothcard", "anm_fortunetellerbooth_oracle"},
      {kPhotoBooth, "obj_photobooth_touch_frame", "aud_xx_zz_photobooth_frame",
       "obj_photobooth_use_framedbutterfly", "anm_photobooth_frame"},
  };
  // The oracle asks for the card once the gum is off the slot.
  start(plus(kCardHeld, {"get_cake", "get_spatula", "use_spatula"}));
  enter();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spot);
    if (zone() != c.zone) {
      if (!zone().empty()) closeZone();
      openZone(c.zone);
    }
    if (std::string(c.spot) == "obj_fortunetellerbooth_touch_gum") {
      // The gum is gone in this profile: its touch went with it.
      EXPECT_FALSE(exists(c.spot));
      continue;
    }
    newSounds();
    ASSERT_TRUE(h->hp.pointer().click(c.spot));
    tick(0.1);
    EXPECT_TRUE(locked());
    EXPECT_EQ(h->props(c.animation).playing, true);
    idle();
    EXPECT_FALSE(locked());
    EXPECT_EQ(count(newSounds(), c.sound), 1);
    EXPECT_TRUE(shownText(c.text));
  }
}

TEST_F(LoungeTest, TheGumsTouchAsksForTheSpatula) {
  start(kCardHeld);
  enter();
  openZone(kBooth);
  // Under the gum the slot takes no touch: a press there is the gum's.
  ASSERT_TRUE(h->hp.pointer().click("obj_fortunetellerbooth_touch_oracle"));
  tick(0.1);
  EXPECT_TRUE(locked());
  idle();
  EXPECT_TRUE(shownText("obj_fortunetellerbooth_use_spatula"));
  EXPECT_FALSE(shownText("obj_fortunetellerbooth_use_fortunetellerboothcard"));
  EXPECT_EQ(count(newSounds(), "aud_xx_zz_fortunetellerbooth_gum"), 1);
}

// ---- Ridezov ----

// The first visit keeps input locked through the 1 s wait, the turn, the 5.8 s line and the
// hand-over, until he holds out the card; a second visit before the card plays nothing.
TEST_F(LoungeTest, TheFirstVisitToThePlayingAreaHoldsThePlayerUntilTheCardIsHeldOut) {
  start(kOpened);
  enter();
  h->run("cmn.GotoSubRoom('zz_playingarea')");
  tick(0.2);
  EXPECT_TRUE(locked());
  const double held = until(*this, [this] { return !locked(); });
  EXPECT_GT(held, 1 + 5.8);
  EXPECT_TRUE(isDone("opn_playingarea"));
  EXPECT_TRUE(shownText("playingarea_ridezov_voc_1"));
  EXPECT_FALSE(exists("vid_playingarea_ridezov_lipsync_1"));
  EXPECT_EQ(sequence(kRidezov), "func_ridezov_anm2");
  EXPECT_TRUE(input(kRidezov));
  EXPECT_EQ(opacity("anm_lounge_playingarea_ridezov_1"), 1);
  EXPECT_EQ(opacity(kSeen), 0);
  const Strings sounds = newSounds();
  EXPECT_EQ(count(sounds, "aud_2lvl_ridezov_1_voc"), 1);
  closeZone();
  openZone(kPlayingArea);
  EXPECT_FALSE(locked());
  EXPECT_EQ(textCount("playingarea_ridezov_voc_1"), 1);
  EXPECT_EQ(sequence(kRidezov), "func_ridezov_anm2");
  newSounds();
  press("spr_playingarea_fortunetellerboothcard");
  EXPECT_TRUE(inBar("inv_fortunetellerboothcard"));
  EXPECT_EQ(count(newSounds(), "aud_game_take_stuff"), 1);
  EXPECT_EQ(zone(), "");
  EXPECT_EQ(opacity(kSeen), 1);
  EXPECT_FALSE(exists("anm_lounge_playingarea_ridezov_1"));
  // Between his card and the prediction card he is back at his game.
  openZone(kPlayingArea);
  EXPECT_EQ(sequence(kRidezov), "func_ridezov_playing");
  expectReplaySame();
}

// With the prediction card he speaks again and offers the gamepad, whose click leads into the
// video game; the area's gate is gone and the game's gate on.
TEST_F(LoungeTest, ThePredictionCardBringsTheGamepadIntoTheVideoGame) {
  start(kCardTaken);
  enter();
  h->run("cmn.GotoSubRoom('zz_playingarea')");
  tick(0.5);
  EXPECT_TRUE(locked());
  EXPECT_EQ(sequence(kRidezov), "func_ridezov_anm");
  idle();
  EXPECT_TRUE(shownText("playingarea_ridezov_voc_2"));
  EXPECT_EQ(sequence(kRidezov), "func_ridezov_get_joystick_cycle");
  EXPECT_TRUE(input("obj_playingarea_clk_takegamepad"));
  EXPECT_EQ(opacity("anm_lounge_playingarea_ridezov_2"), 1);
  newSounds();
  press("obj_playingarea_clk_takegamepad");
  EXPECT_TRUE(isDone("clk_takegamepad"));
  EXPECT_EQ(count(newSounds(), "aud_clk_takegamepad"), 1);
  EXPECT_EQ(room(), "mg_videogame");
  EXPECT_FALSE(exists(kPlayingAreaGate));
  EXPECT_TRUE(input(kGameGate));
}

// Left undecided, the video game leaves the player in a lounge that refuses every drop while
// Ridezov holds him, and whose gate leads back into the game.
TEST_F(LoungeTest, AnUndecidedVideoGameLeavesDropsRefusedAndItsGateOpen) {
  start(plus(kGamepad, {"get_silverskull"}));
  enter();
  EXPECT_EQ(currentDialog(), kDialog);
  give("inv_silverskull");
  wrongUses();
  drop("inv_silverskull", kBoothGate);
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_EQ(zone(), "");
  EXPECT_TRUE(inBar("inv_silverskull"));
  press(kGameGate);
  EXPECT_EQ(room(), "mg_videogame");
  EXPECT_EQ(currentDialog(), "");
}

// At the console, on a game saved in the video game, entered from this lounge: a charge held 2 s
// and struck, the exit gate, half a minute in the lounge with Ridezov waiting, and the way back
// find the same pips and no hum.
TEST_F(LoungeTest, AtTheConsoleADuelLeftForTheLoungeKeepsItsHitPoints) {
  start(kGamepad);
  enter();
  press(kGameGate);
  ASSERT_EQ(room(), "mg_videogame");
  reload();
  // The opponent's decision on the charge waits 3 s: none comes before the strike lands.
  auto random = std::make_shared<rt::ScriptedRandom>();
  random->queueRange(3);
  h->rt.setRandom(random);
  std::ostringstream out;
  app::Console console{h->game, out};
  auto say = [&](const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  };
  auto pips = [&] {
    std::string all;
    for (const char* fighter : {"1", "2"})
      for (int n = 1; n <= 14; ++n)
        all += say(std::string("get spr_videogame_hp_") + fighter + "_" + std::to_string(n));
    return all;
  };
  ASSERT_EQ(room(), "mg_videogame");
  for (const char* line :
       {"click obj_videogame_start_control", "tick 1", "click obj_videogame_choose_1", "tick 1.5"})
    say(line);
  const auto at = h->pf.pointer.centreOf("spr_videogame_button_3");
  ASSERT_TRUE(at);
  say("press " + std::to_string(at->x) + " " + std::to_string(at->y));
  say("tick 2");
  say("release");
  say("tick 1");
  const std::string before = pips();
  EXPECT_EQ(opacity("spr_videogame_hp_2_13"), 0);
  EXPECT_EQ(opacity("spr_videogame_hp_2_12"), 1);
  say("click grm_videogame_lounge");
  say("tick 2");
  ASSERT_EQ(room(), "rm_lounge");
  EXPECT_EQ(currentDialog(), kDialog);
  say("tick 30");
  say("click gmg_lounge_videogame");
  say("tick 1");
  ASSERT_EQ(room(), "mg_videogame");
  EXPECT_EQ(pips(), before);
  EXPECT_EQ(say("sounds").find("playing snd assets/levels/level2/audio/sfx/aud_mg_videogame_2_"),
            std::string::npos);
  EXPECT_FALSE(isDone("win_videogame"));
}

// One click on either item takes both: one take sound, one fade of his figure, the mark
// cleared; the tie pin's click ends with the global task panel, the card's without it.
TEST_F(LoungeTest, EitherItemInThePocketTakesBoth) {
  for (const char* clicked : {"spr_lounge_tiepin", "spr_lounge_lvl2accesscard"}) {
    SCOPED_TRACE(clicked);
    start(kAfterGame);
    enter();
    newSounds();
    press("obj_lounge_clk_ridezovspocket");
    EXPECT_TRUE(isDone("clk_ridezovspocket"));
    EXPECT_EQ(count(newSounds(), "aud_rm_lounge_dialog_2"), 1);
    EXPECT_EQ(opacity("spr_lounge_dialog_ridezov1_pocket_2"), 1);
    EXPECT_EQ(currentDialog(), kDialog);
    h->hp.pointer().click(clicked);
    tick(0.3);
    EXPECT_TRUE(locked());
    idle();
    EXPECT_TRUE(inBar("inv_tiepin"));
    EXPECT_TRUE(inBar("inv_lvl2accesscard"));
    EXPECT_FALSE(exists(kDialog));
    EXPECT_EQ(currentDialog(), "");
    const Strings sounds = newSounds();
    EXPECT_EQ(count(sounds, "aud_game_take_stuff"), 1);
    EXPECT_EQ(count(sounds, "aud_game_help_appears"),
              std::string(clicked) == "spr_lounge_tiepin" ? 1 : 0);
    EXPECT_EQ(h->pf.profiles.record()->get("global_task_first").num(0), 15);
    const Strings pictures = miniatureState(*h);
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "miniature rm_lounge 2"), pictures.end());
    expectReplaySame();
  }
}

// At the console, on a game saved in the lounge with the video game ended by a lost duel: the
// game counts as won without a skip, and entering the lounge starts Ridezov's conversation.
TEST_F(LoungeTest, AtTheConsoleALostDuelCountsAsWonAndTheConversationStartsOnEntry) {
  start(kGamepad);
  enter();
  h->run("cmn.SetEventDone('win_videogame')");
  auto track = progressTrack(h->pf.profiles.record(), "std");
  ASSERT_TRUE(track);
  auto entry = track->get("win_videogame").table();
  ASSERT_TRUE(entry);
  entry->set("state", rt::newList({2, rt::newList({0, 14}), rt::newList({1, 2})}));
  reload();
  std::ostringstream out;
  app::Console console{h->game, out};
  auto say = [&](const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  };
  std::string state = say("state progress.std.win_videogame");
  std::erase_if(state, [](char ch) { return ch == ' ' || ch == '\n'; });
  EXPECT_NE(state.find("\"done\":1"), std::string::npos) << state;
  EXPECT_NE(state.find("\"skip\":0"), std::string::npos) << state;
  EXPECT_NE(state.find("\"state\":[2,[0,14],[1,2]]"), std::string::npos) << state;
  if (room() != "rm_lounge") say("call cmn.GotoRoom('rm_lounge')");
  say("tick 2");
  EXPECT_EQ(room(), "rm_lounge");
  EXPECT_TRUE(isDone("opn_loungeaftermg"));
  EXPECT_TRUE(shownText("dlg_ridezov1_phrase_1"));
  EXPECT_EQ(currentDialog(), kDialog);
  EXPECT_NE(say("sounds").find("aud_2lvl_ridezov_3_voc"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
