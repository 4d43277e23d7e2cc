// The alley entered directly on saved profiles: each phase of its story, its zones and their
// ends, the awl, the casket, the sand, a profile with everything done, and live play against
// what a fresh game rebuilds from the profile.
#include <algorithm>

#include "alley_fixture.h"
#include "levels/level1/rm_alley/rm_alley.h"
#include "support/live_replay.h"
#include "support/strings.h"

namespace qv::test {
namespace {

// Sounds are matched by their whole resource path, so these strings must equal what the harness
// records, character for character. A stale path would make the checks that expect a count of 0
// pass without testing anything.
constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_stuff";
constexpr const char* kAttack = "assets/levels/level1/audio/sfx/aud_rm_alley_anim_attack";
constexpr const char* kSandEnv = "assets/levels/level1/audio/env/aud_zz_sand_env";

// Used by `steadyState`, so that a difference inside any of the three zones shows up in the
// comparison of live play with the rebuilt room.
const Strings kZones = {"zz_van", "zz_bars", "zz_sand"};

// The level's state without the room gate's highlight, which glows on a loop of its own on
// touch screens whenever the alley is entered.
Strings steadyState(Harness& h) {
  Strings out = levelState(h, level1::alley::kRoom, kZones);
  // The trailing space ties the match to a name that ends in `_focus`: a line starting `x_focus `
  // is dropped, while one starting `x_focus_2 ` stays in the comparison.
  std::erase_if(out, [](const std::string& line) { return line.find("_focus ") != line.npos; });
  return out;
}

// Tells whether a gate answers clicks by looking for a handler name on its Up event. Nothing is
// clicked, so the check leaves the room as it was; a gate without a handler gives false.
bool hasUp(Harness& h, const std::string& gate) {
  return h.hp.scene().handler(gate, pf::PointerEvent::Up).isString();
}

TEST_F(AlleyTest, TheFirstEntryAttacksOnceAndAGameClosedDuringItResumesHeld) {
  // The room is entered by hand and ticked in small steps because `idle()` would run the attack
  // through to its end, and this test has to stop in the middle of it.
  h->run("cmn.GotoRoom('rm_alley')");
  // Waits at most 40 × 0.1 = 4 seconds and stops at the first tick that finds the flag set. If the
  // flag never comes, the loop still ends and the check below reports it.
  for (int i = 0; i < 40 && !done("opn_alley"); ++i) h->tick(0.1);
  // Half a second more lets the attack sound start. The wait has to stay shorter than the attack
  // itself, or the lock would be gone and the text shown by the time of the checks below.
  h->tick(0.5);
  // The attack plays with input locked, and its flag is already saved.
  EXPECT_TRUE(done("opn_alley"));
  EXPECT_TRUE(locked());
  EXPECT_EQ(count(h->soundsPlayed(), kAttack), 1);
  EXPECT_FALSE(shownText("alley_open"));
  // The game is rebuilt from the profile saved in mid-attack. The flag is already in it, so the
  // entry opens the scene without the attack or its text, and the player ends up unlocked.
  reload();
  enter();
  EXPECT_EQ(count(h->soundsPlayed(), kAttack), 0);
  EXPECT_FALSE(shownText("alley_open"));
  EXPECT_FALSE(locked());
  // The car park and the study stay blocked on the map from the replayed opening.
  const Strings map = mapState(*h);
  // The whole line is compared, list included, so a change to any one of the room's map values
  // fails here.
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_alley [1,0,2,0,2]"), map.end());
}

TEST_F(AlleyTest, TheAttackEndsInTheTextAndTheScene) {
  h->run("cmn.GotoRoom('rm_alley')");
  // Runs the attack to its end, in contrast to the test above, so the closing text and the
  // unlocking can be checked.
  idle();
  EXPECT_EQ(count(h->soundsPlayed(), kAttack), 1);
  EXPECT_TRUE(shownText("alley_open"));
  EXPECT_FALSE(locked());
  const Strings map = mapState(*h);
  EXPECT_NE(std::find(map.begin(), map.end(), "map rm_parkinglot [1,0,1,1,3]"), map.end());
}

TEST_F(AlleyTest, EachPhaseIsRebuiltFromItsFlagsOnEntry) {
  struct Case {
    const char* phase;
    // Flags put into the profile before the entry; the remaining fields are what the room must
    // show for them.
    Strings done;
    bool dark;
    const char* dialog;   // current_dialog while in the alley
    bool talkStands;      // Zediza's conversation object shown
    bool gatesAlive;      // the zone gates answer clicks
    bool addressHeldOut;  // her second body, holding the address
  };
  const Case cases[] = {
      {"held", {"opn_alley"}, true, "", false, false, false},
      {"Zediza waits", kZedizaWaits, false, "", false, false, false},
      {"conversation object stands", kTalked, false, level1::alley::kDialog, true, true, false},
      {"address held out", plus(kTalked, {"use_artifactlist"}), false, level1::alley::kDialog, true,
       true, true},
      {"free", kFree, false, "", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    // Each case needs a new profile, since flags left by the case before would put the alley in a
    // later phase.
    launch(true);
    replay(c.done);
    // One colour channel stands for the whole tint here: 0 when the room is blacked out, 1 when it
    // is lit.
    EXPECT_EQ(h->props(level1::alley::kRoom).tint.r, c.dark ? 0 : 1);
    EXPECT_EQ(currentDialog(), c.dialog);
    // A deleted conversation object and one that is merely transparent both count as not standing,
    // so phases before and after the talk can share the same expectation.
    EXPECT_EQ(exists(level1::alley::kDialog) && h->props(level1::alley::kDialog).opacity == 1,
              c.talkStands);
    EXPECT_EQ(hasUp(*h, "gzz_alley_van"), c.gatesAlive);
    EXPECT_EQ(hasUp(*h, "gzz_alley_bars"), c.gatesAlive);
    // With the address held out, the second body has replaced the first: it takes the input, it
    // carries the address through its parent object, and the first body is gone from the scene.
    if (c.addressHeldOut) {
      EXPECT_EQ(h->hp.scene().parent("spr_alley_galleryaddress"), "obj_alley_galleryaddress_2");
      EXPECT_TRUE(h->props("anm_alley_dialog_zediza1_body_2").input);
      EXPECT_FALSE(exists("anm_alley_dialog_zediza1_body"));
    }
    // Leaving the alley lets drops work elsewhere again.
    h->run("cmn.GotoRoom('rm_arthursstudy')");
    idle();
    EXPECT_EQ(currentDialog(), "");
  }
}

TEST_F(AlleyTest, TheZoneGatesOpenTheirZonesOnlyOnceTheFirstConversationIsOver) {
  struct Case {
    const char* gate;
    const char* zone;
  };
  const Case cases[] = {{"gzz_alley_van", "zz_van"}, {"gzz_alley_bars", "zz_bars"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    // Each gate is tried on two profiles. The first, with Zediza still waiting, must leave the
    // current zone empty after the click; the second, with the talk over, must open the gate's own
    // zone.
    launch(true);
    replay(kZedizaWaits);
    h->hp.pointer().click(c.gate);
    idle();
    EXPECT_EQ(zone(), "");
    launch(true);
    replay(kTalked);
    h->hp.pointer().click(c.gate);
    idle();
    EXPECT_EQ(zone(), c.zone);
  }
}

TEST_F(AlleyTest, TheHeldAlleyIsDarkAndLockedUntilTheSceneOpens) {
  replay({"opn_alley"});
  // The replay has already entered the alley and let it settle, so the test leaves and comes back
  // to watch the start of an entry.
  h->run("cmn.GotoRoom('rm_arthursstudy')");
  idle();
  h->run("cmn.GotoRoom('rm_alley')");
  // Must fall after the room has changed but before the scene opens; `idle()` here would run past
  // both the darkness and the lock.
  h->tick(0.6);  // the switch through black
  EXPECT_TRUE(locked());
  EXPECT_EQ(h->props(level1::alley::kRoom).tint.r, 0);
  idle();
  EXPECT_FALSE(locked());
  EXPECT_FALSE(shownText("alley_open"));
}

TEST_F(AlleyTest, ZedizaWaitingShowsTheTutorialUntilItIsDone) {
  replay({"opn_alley", "opn_opposition", "win_opposition"});
  const auto& pages = h->tutorials();
  EXPECT_NE(std::find(pages.begin(), pages.end(), "str_tutor_17"), pages.end());
}

TEST_F(AlleyTest, AZoneGateGoesWithTheLastOfItsEndingPickUps) {
  struct Case {
    Strings done;
    const char* gate;
    bool gone;
  };
  // A gate goes when every pick-up that ends its zone is done, whichever came last. For example,
  // fuel and first fang without the mask keep the van's gate, and adding the mask removes it in
  // either order.
  const Case cases[] = {
      // The mask and the first fang are never shut in with the fuel.
      {{"get_fuel"}, "gzz_alley_van", false},
      {{"get_fuel", "get_africanmask"}, "gzz_alley_van", false},
      {{"get_fuel", "get_fang1"}, "gzz_alley_van", false},
      {{"get_africanmask", "get_fang1", "get_fuel"}, "gzz_alley_van", true},
      {{"get_fuel", "get_fang1", "get_africanmask"}, "gzz_alley_van", true},
      {{"get_redbutton", "get_chain"}, "gzz_alley_bars", false},
      {{"get_ignitionkeys", "get_redbutton", "get_chain"}, "gzz_alley_bars", true},
      {{"get_strangesand"}, "gzz_alley_sand", false},
      {{"get_dollar", "get_strangesand"}, "gzz_alley_sand", true},
  };
  for (const auto& c : cases) {
    // The label reads the last entry of the list, so a case must name at least one event.
    SCOPED_TRACE(std::string(c.gate) + " after " + c.done.back());
    launch(true);
    replay(plus(kFree, c.done));
    EXPECT_EQ(exists(c.gate), !c.gone);
  }
}

TEST_F(AlleyTest, TakingTheFuelLeavesTheVanOpenWhileTheMaskIsInsideAndTheMaskEndsIt) {
  // With the first fang already taken in the profile, the mask and the fuel are the two ending
  // pick-ups left, so the zone must outlast the first take below and end with the second.
  replay(plus(kFree, {"use_awl2", "get_fang1", "use_caramulet"}));
  openZone("zz_van");
  call("get_fuel");
  idle();
  EXPECT_TRUE(exists("gzz_alley_van"));
  EXPECT_EQ(zone(), "zz_van");
  call("get_africanmask");
  idle();
  EXPECT_TRUE(inBar("inv_africanmask"));
  EXPECT_FALSE(exists("gzz_alley_van"));
  // Checks only that the van is no longer the current zone, not which zone, if any, is.
  EXPECT_NE(zone(), "zz_van");
}

TEST_F(AlleyTest, TheBarsCloseWithTheThirdOfTheirPickUps) {
  replay(plus(kFree, {"use_deerstatuette"}));
  openZone("zz_bars");
  call("get_chain");
  call("get_ignitionkeys");
  idle();
  // Chain and keys are two of the three ending pick-ups, so the bars must still be open for the
  // awl.
  EXPECT_EQ(zone(), "zz_bars");
  EXPECT_TRUE(inBar("inv_chain"));
  give("inv_awl");
  drop("inv_awl", "obj_bars_use_businesscard");
  // The panel's end hands out the red button, which ends the zone.
  EXPECT_TRUE(done("get_redbutton"));
  EXPECT_FALSE(exists("gzz_alley_bars"));
  EXPECT_NE(zone(), "zz_bars");
}

// A person takes what lies in a zone with a click where it shows: no shadow or picture of it
// lies over it and takes the click instead.
TEST_F(AlleyTest, EveryPickUpIsTakenByAClickWhereItLies) {
  struct Case {
    Strings done;
    const char* zone;
    const char* sprite;
    const char* event;
  };
  // The flag cannot be derived from the sprite's name: the middle finger's sprite sets
  // `get_handfinger2`.
  const Case cases[] = {
      {kTalked, "zz_sand", "spr_sand_zedizasbracelet", "get_zedizasbracelet"},
      {kFree, "zz_van", "spr_van_africanmask", "get_africanmask"},
      {plus(kFree, {"use_awl2", "get_fang1", "use_caramulet"}), "zz_van", "spr_van_fuel",
       "get_fuel"},
      {plus(kFree, {"use_deerstatuette"}), "zz_bars", "spr_bars_chain", "get_chain"},
      {plus(kFree, {"use_deerstatuette"}), "zz_bars", "spr_bars_ignitionkeys", "get_ignitionkeys"},
      {plus(kFree, {"use_scarab", "use_eyeofhorus"}), "zz_sand", "spr_sand_middlefinger",
       "get_handfinger2"},
      {plus(kFree, {"use_handkerchief"}), "zz_sand", "spr_sand_strangesand", "get_strangesand"},
      {plus(kFree, {"use_handkerchief"}), "zz_sand", "spr_sand_dollar", "get_dollar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    launch(true);
    replay(c.done);
    openZone(c.zone);
    h->hp.pointer().click(c.sprite);
    idle();
    // The flag is what is checked, because a take may also close the zone and remove more than the
    // sprite.
    EXPECT_TRUE(done(c.event));
  }
}

// The awl stays after its first use, in either zone, and leaves with the second; a fresh game
// rebuilt from the profile agrees.
TEST_F(AlleyTest, TheAwlServesBothPlacesInEitherOrder) {
  struct Case {
    const char* first;
    const char* firstZone;
    const char* second;
    const char* secondZone;
  };
  // The same two places in both orders, so neither flag, `use_awl1` or `use_awl2`, can be assumed
  // to be set first.
  const Case cases[] = {{"obj_van_use_awl", "zz_van", "obj_bars_use_businesscard", "zz_bars"},
                        {"obj_bars_use_businesscard", "zz_bars", "obj_van_use_awl", "zz_van"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    launch(true);
    replay(kFree);
    give("inv_awl");
    openZone(c.firstZone);
    drop("inv_awl", c.first);
    EXPECT_TRUE(inBar("inv_awl"));
    // Reloading between the two uses shows that a profile with just one of them done still gives
    // the awl back.
    reload();
    enter();
    EXPECT_TRUE(inBar("inv_awl"));
    // The second zone is opened from the room, so a zone that is open after the entry is closed
    // first.
    if (zone() != "") closeZone();
    openZone(c.secondZone);
    drop("inv_awl", c.second);
    EXPECT_FALSE(inBar("inv_awl"));
    EXPECT_TRUE(done("use_awl1"));
    EXPECT_TRUE(done("use_awl2"));
    reload();
    enter();
    EXPECT_FALSE(inBar("inv_awl"));
    // The test never takes the fang or the red button itself: they come with the two awl drops and
    // must survive the reload.
    EXPECT_TRUE(inBar("inv_fang"));
    EXPECT_TRUE(inBar("inv_redbutton"));
  }
}

TEST_F(AlleyTest, TheAwlOnTheDoorsTakesTheFangLyingBeforeThemFirst) {
  replay(kFree);
  give("inv_awl");
  openZone("zz_van");
  // `newSounds()` returns what was played since its last call, so this discarded call keeps the
  // sounds of the replay and the zone's opening out of the list below.
  newSounds();
  drop("inv_awl", "obj_van_use_awl");
  const Strings sounds = newSounds();
  const auto take = std::find(sounds.begin(), sounds.end(), kTake);
  const auto use =
      std::find(sounds.begin(), sounds.end(), "assets/levels/level1/audio/sfx/aud_use_awl");
  // The order check needs this first. Were the awl's sound missing, `use` would be the end of the
  // list and any take sound would count as coming before it. A missing take sound needs no such
  // check, since the end is not less than `use`.
  ASSERT_NE(use, sounds.end());
  EXPECT_LT(take, use);
  EXPECT_TRUE(done("get_fang1"));
  EXPECT_TRUE(h->props("obj_van_insidevan").input);
}

TEST_F(AlleyTest, TheAwlAnywhereElseIsAWrongUseAndAZoneGateOpensItsZone) {
  replay(kFree);
  give("inv_awl");
  // The drop on the gate opens the zone and is not counted as a mistake; the drop on the chain
  // inside it is. The awl stays in the bar after both.
  drop("inv_awl", "gzz_alley_bars");
  EXPECT_EQ(zone(), "zz_bars");
  EXPECT_EQ(wrongUses(), 0);
  drop("inv_awl", "spr_bars_chain");
  EXPECT_EQ(wrongUses(), 1);
  EXPECT_TRUE(inBar("inv_awl"));
}

TEST_F(AlleyTest, TheMiddleFingerTakesTheThirdFangWithOneTakeSound) {
  for (bool fangTaken : {false, true}) {
    SCOPED_TRACE(fangTaken ? "fang taken" : "fang there");
    launch(true);
    Strings events = plus(kFree, {"use_scarab", "use_eyeofhorus"});
    // The two runs differ only in whether the fang is still lying there. Taking one thing or two
    // must end with the same flags and a single take sound.
    if (fangTaken) events.push_back("get_fang3");
    replay(events);
    openZone("zz_sand");
    newSounds();
    // The handler is named `get_middlefinger`, but the flag it sets is `get_handfinger2`.
    call("get_middlefinger");
    idle();
    EXPECT_TRUE(done("get_handfinger2"));
    EXPECT_TRUE(done("get_fang3"));
    EXPECT_EQ(count(newSounds(), kTake), 1);
    EXPECT_FALSE(exists("spr_alley_sand_middlefinger"));
    EXPECT_FALSE(exists("spr_alley_sand_fang3"));
  }
}

TEST_F(AlleyTest, AllPartsInTheBarLightTheCloseUpItemsMarker) {
  struct Case {
    Strings done;
    const char* handler;
    const char* marker;
    bool lit;
  };
  // The necklace's marker needs all three fangs and the broken arm's needs both fingers. With the
  // second fang done, taking the first makes two and leaves the marker dark; with the third done
  // as well it lights.
  const Case cases[] = {
      {{"get_fang2"}, "get_fang1", "inv_necklace_star_light", false},
      {{"get_fang2", "get_fang3"}, "get_fang1", "inv_necklace_star_light", true},
      {{}, "get_middlefinger", "inv_brokenarm_star_light", false},
      {{"get_handfinger1"}, "get_middlefinger", "inv_brokenarm_star_light", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.handler) + " lit " + (c.lit ? "yes" : "no"));
    launch(true);
    Strings events = plus(kFree, {"use_scarab", "use_eyeofhorus"});
    // The third fang of the finger case comes with the finger.
    if (std::string(c.handler) == "get_middlefinger") events.push_back("get_fang3");
    replay(plus(events, c.done));
    // The marker is put out after the replay, so an opacity of 1 at the end can only come from the
    // take being tested.
    h->hp.scene().set(c.marker, rt::Table{{"opacity", 0}});
    call(c.handler);
    idle();
    EXPECT_EQ(h->props(c.marker).opacity, c.lit ? 1 : 0);
  }
}

TEST_F(AlleyTest, TheCasketOpensWithTheSecondItemInEitherOrder) {
  struct Case {
    const char* firstItem;
    const char* firstPlace;
    const char* firstCopy;
    const char* secondItem;
    const char* secondPlace;
  };
  // `firstCopy` is the picture of the first item on the room's view of the casket: it must appear
  // when that item is placed alone and be deleted once the casket opens.
  const Case cases[] = {
      {"inv_scarab", "obj_sand_use_scarab", "spr_alley_sand_scarab", "inv_eyeofhorus",
       "obj_sand_use_eyeofhorus"},
      {"inv_eyeofhorus", "obj_sand_use_eyeofhorus", "spr_alley_sand_eyeofhorus", "inv_scarab",
       "obj_sand_use_scarab"},
  };
  constexpr const char* kOpen = "assets/levels/level1/audio/sfx/aud_zz_sand_open_casket";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstItem);
    launch(true);
    replay(kFree);
    give(c.firstItem);
    give(c.secondItem);
    openZone("zz_sand");
    drop(c.firstItem, c.firstPlace);
    // After one item the casket is still shut: its opening animation is hidden and the box takes
    // no input.
    EXPECT_EQ(h->props("anm_sand_box_use").opacity, 0);
    EXPECT_EQ(h->props(c.firstCopy).opacity, 1);
    EXPECT_FALSE(h->props("anm_sand_box").input);
    newSounds();
    drop(c.secondItem, c.secondPlace);
    EXPECT_EQ(count(newSounds(), kOpen), 1);
    EXPECT_TRUE(h->props("anm_sand_box").input);
    EXPECT_EQ(h->props("spr_alley_sand_casket_open").opacity, 1);
    for (const char* gone : {"spr_alley_sand_scarab", "spr_alley_sand_eyeofhorus",
                             "spr_alley_sand_casket_closed", "anm_sand_box_use"})
      EXPECT_FALSE(exists(gone)) << gone;
  }
}

TEST_F(AlleyTest, ClosingTheSandZoneTakesTheBraceletLeftInIt) {
  replay(kTalked);
  openZone("zz_sand");
  // Discards the sounds up to this point, so the count below covers the closing of the zone alone.
  newSounds();
  closeZone();
  EXPECT_TRUE(done("get_zedizasbracelet"));
  EXPECT_TRUE(inBar("inv_zedizasbracelet"));
  EXPECT_EQ(count(newSounds(), kTake), 1);
  EXPECT_TRUE(shownText("sand_after_get_bracelet"));
  // A second close takes nothing more.
  openZone("zz_sand");
  newSounds();
  closeZone();
  EXPECT_EQ(count(newSounds(), kTake), 0);
}

TEST_F(AlleyTest, TheLastTakeInTheSandClosesItAndTakesTheBraceletToo) {
  // The strange sand is taken and the bracelet is not, so the dollar is the last ending pick-up
  // and its take has to bring the bracelet along while it closes the zone.
  replay(plus(kFree, {"use_handkerchief", "get_strangesand"}));
  openZone("zz_sand");
  call("get_dollar");
  idle();
  EXPECT_TRUE(done("get_zedizasbracelet"));
  EXPECT_FALSE(exists("gzz_alley_sand"));
  EXPECT_EQ(zone(), "");
}

TEST_F(AlleyTest, TheHandkerchiefEndsTheSandAmbience) {
  replay(kFree);
  give("inv_handkerchief");
  openZone("zz_sand");
  EXPECT_EQ(count(newSounds(), kSandEnv), 1);
  drop("inv_handkerchief", "obj_sand_use_handkerchief");
  // This asks what is sounding on the channel now, whereas `newSounds()` lists what was started;
  // the ambience was started earlier and must have been stopped by the drop.
  const auto env = h->hp.sound().playing("env");
  EXPECT_EQ(std::find(env.begin(), env.end(), kSandEnv), env.end());
  EXPECT_TRUE(h->props("anm_sand_sand").input);
  closeZone();
  openZone("zz_sand");
  // Covers everything since the count above, so the ambience must not have started again at the
  // drop, the close or the reopening.
  EXPECT_EQ(count(newSounds(), kSandEnv), 0);
}

TEST_F(AlleyTest, TouchingTheSandNamesTheClothOnceTheTabletHasBeenRead) {
  for (bool read : {false, true}) {
    SCOPED_TRACE(read ? "tablet solved" : "tablet not solved");
    launch(true);
    replay(read ? plus(kFree, {"win_ancienttablet"}) : kFree);
    openZone("zz_sand");
    call("touch_sand");
    // Checked before `idle()`, because the lock lasts only while the touch plays.
    EXPECT_TRUE(locked());
    idle();
    // The two texts exclude each other, so each run also checks that the other one was not shown.
    EXPECT_TRUE(shownText(read ? "obj_sand_use_handkerchief2" : "obj_sand_use_handkerchief1"));
    EXPECT_FALSE(shownText(read ? "obj_sand_use_handkerchief1" : "obj_sand_use_handkerchief2"));
  }
}

TEST_F(AlleyTest, AProfileWithEveryAlleyEventDoneIsRebuiltOnEntry) {
  const kit::RoomView view(level1::alley::declaration());
  Strings all = kZedizaWaits;
  // The names come from the room's own declaration, so an event added there joins this test
  // without a change here. `kZedizaWaits` goes first because the alley builds on that earlier part
  // of the story.
  for (const auto& e : view.events()) all.push_back(e.name);
  replay(all);
  for (const char* gone : {level1::alley::kDialog, "gzz_alley_van", "gzz_alley_bars",
                           "gzz_alley_sand", "spr_alley_van_doors_closed", "spr_alley_bars_closed",
                           "spr_alley_sand_casket_closed", "spr_alley_sand_sand_2"})
    EXPECT_FALSE(exists(gone)) << gone;
  for (const char* shown :
       {"spr_alley_van_doors_open", "spr_alley_van_cupboarddoor_open", "spr_alley_bars_open",
        "spr_alley_bars_deer", "spr_alley_sand_casket_open"})
    EXPECT_EQ(h->props(shown).opacity, 1) << shown;
  EXPECT_EQ(currentDialog(), "");
  EXPECT_FALSE(inBar("inv_awl"));
  for (const char* item : {"inv_fang", "inv_handfinger", "inv_galleryaddress", "inv_chain",
                           "inv_fuel", "inv_dollar", "inv_strangesand"})
    EXPECT_TRUE(inBar(item)) << item;
  // Zediza's part waits for the car park's next entry: the profile was saved in the car park,
  // the chapter's first room, so its load entered it and she stands there now.
  const auto pending = h->game.core().common.events.pending();
  EXPECT_EQ(std::find(pending.begin(), pending.end(),
                      EventQueue::Pending{"get_galleryaddress", "rm_parkinglot"}),
            pending.end());
  EXPECT_EQ(h->props("anm_parkinglot_zediza").opacity, 1);
}

TEST_F(AlleyTest, PlayedLiveTheAlleyIsWhatTheSavedProfileRebuilds) {
  replay(kZedizaWaits);
  call("clk_alleyfirst");
  // Gives the conversation a second to get going before it is skipped.
  h->tick(1);
  call("skip_dlg_zediza1");
  idle();
  give("inv_artifactlist");
  drop("inv_artifactlist", "obj_alley_use_artifactlist");
  call("skip_dlg_zediza2");
  idle();
  call("get_galleryaddress");
  idle();
  // The bracelet next, so that the bar holds the items in the order the replay adds them.
  openZone("zz_sand");
  closeZone();
  give("inv_awl");
  give("inv_scarab");
  openZone("zz_van");
  drop("inv_awl", "obj_van_use_awl");
  call("get_africanmask");
  idle();
  closeZone();
  openZone("zz_sand");
  // The scarab is placed without the eye of Horus, so the comparison covers a casket with one item
  // in it and still shut.
  drop("inv_scarab", "obj_sand_use_scarab");
  closeZone();
  // A zone left open would make the live state differ from that of a newly entered room, so the
  // test stops here instead of listing differences that mean nothing.
  ASSERT_EQ(zone(), "");
  // Away from the gates, so that no highlight is left lit by the pointer.
  h->hp.pointer().move(512, 20);
  idle();
  // Taken before the reload, which replaces the game this state is read from.
  const Strings live = steadyState(*h);
  reload();
  enter();
  // An empty list means that both states agree; otherwise the failure message prints the lines
  // that differ.
  EXPECT_EQ(differences(live, steadyState(*h)), Strings{});
}

TEST_F(AlleyTest, TheStandInHoldsEveryObjectTheRoomNames) {
  enter();
  const kit::RoomView view(level1::alley::declaration());
  // The car park's Zediza lies in that room's layout; the close-up markers in the inventory's.
  const Strings elsewhere = {"anm_parkinglot_zediza"};
  EXPECT_EQ(kit::checkStandIn(h->game.ctx(), view, elsewhere), Strings{});
}

}  // namespace
}  // namespace qv::test
