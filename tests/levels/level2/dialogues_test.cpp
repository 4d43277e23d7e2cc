// Chapter 2's character conversations in the lounge, Ridezov's study, Isaac's room and the ruins:
// each one continued through, continued after its phrase timers and skipped in every phrase to
// the same end; Ridezov's hand-over by either trigger, Zediza's three entries, the guardian's
// second part with its own skip and the puzzle that leads into it, the after-texts with texts
// switched off and the drops refused while a conversation holds `current_dialog`. Fixture parts
// stand in for the end events' own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/pointer.h"
#include "platform/headless/scene_store.h"
#include "shared/saved_state.h"
#include "support/harness.h"
#include "support/room_play.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kSkipButton = "spr_character_dialog_skip";

// Shared ground for the conversation tests: a fresh game in level2 per test, a list of the end
// events that were raised, and readers for what a conversation leaves on screen. A test calls
// begin, presses continue or skip through the game's script, lets things settle and then compares.
class Dialogues : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<Harness>();
    h->startLevel("level2");
    settle(*h);
    for (const char* e : {"opn_loungeaftermg", "opn_ridezovsstudyaftermg", "use_ancienttablet2_end",
                          "use_deactivatedglobe_end", "opn_isaacsroomafterho2",
                          "use_allseeingeye_end", "win_ruinsdialog"}) {
      // The subscriber holds its own reference to the list. Members are destroyed in reverse
      // order, so the fixture lets go of `raised` before the harness goes, and this copy keeps the
      // list alive for as long as the subscriber exists.
      auto seen = raised;
      const std::string name = e;
      h->rt.call("cmn", "AddSubscriber",
                 {e,
                  rt::fn("test.part",
                         [seen, name](const rt::Args&) {
                           seen->push_back(name);
                           return rt::Value();
                         }),
                  "instant"});
    }
  }

  // The room entered and the character's group up, as the room's own opening would leave it.
  void begin(const std::string& room, const std::string& group, const std::string& start) {
    h->run("cmn.GotoRoom('" + room + "')");
    settle(*h);
    // As the caller brings the group in: attached (the ruins keep the guardian's off the room
    // until the eye calls him) and faded in.
    if (h->hp.scene().parent(group).empty()) h->hp.scene().attach(group, room);
    h->hp.scene().set(group, rt::Table{{"opacity", 1}});
    // The lock is taken before the start call, so each start has to release it itself:
    // ContinuedThroughEveryPhraseBeforeItsTimer expects an unlocked game right after begin, and a
    // refused entry of Zediza's must unlock too.
    h->run("cmn.Lock(1)");
    h->run(start);
    h->tick(0.6);  // the strip slides in
  }
  void tick(double s) { h->tick(s); }
  void idle() { settle(*h); }
  bool shown(const std::string& id) const { return textShown(*h, id); }
  bool exists(const std::string& o) const { return h->hp.scene().exists(o); }
  double opacity(const std::string& o) const { return h->props(o).opacity; }
  // Input of the interface's root: off while a conversation runs and on again after its end, which
  // tells a running talk from a finished one even though the lock is open in both.
  bool interfaceInput() const { return h->props(pf::roots::kInterfaceHub).input; }
  std::string currentDialog() const {
    return h->rt.module("common_impl")->get("current_dialog").toString();
  }
  // The skip button is shared by the conversations, so the script line bound to its press shows
  // which conversation, or which part of one, a skip would end.
  std::string skipHandler() const {
    return h->hp.scene().handler(kSkipButton, pf::PointerEvent::Down).toString();
  }
  // Takes the bare file name and counts plays under the level's voice folder; tests expect exactly
  // 1, so a phrase spoken twice fails as well as a silent one.
  long voices(const std::string& file) const {
    return countOf(h->soundsPlayed(), "assets/levels/level2/audio/voc/" + file);
  }

  std::unique_ptr<Harness> h;
  // Event names in the order they were raised. Tests compare the whole list, so a second raise or
  // a stray event among the subscribed ones fails them.
  std::shared_ptr<Strings> raised = std::make_shared<Strings>();
};

// ---- the members that follow the common pattern ----

struct Member {
  // Goes into the generated test name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* room;
  const char* group;
  const char* start;
  const char* skip;
  const char* speaker;
  int first;                        // the first phrase of the run
  std::vector<const char*> voices;  // of the run's phrases
  const char* clip;                 // the run's lip-sync video, "" none
  int clipPhrase;                   // the phrase it plays in
  double clipTimer;
  // Has to be among the events SetUp subscribes to; otherwise `raised` stays empty and expectEnd
  // fails.
  const char* endEvent;
  const char* afterText;
  const char* afterFigure;  // "" none
};

// The guardian's two parts share room, group and speaker and number their phrases on: 1 and 2 in
// the first part, 3 to 5 in the second. They differ in start, skip, end event and after-text.
const Member kMembers[] = {
    {"Ridezov3",
     "rm_isaacsroom",
     "obj_isaacsroom_dialog_ridezov3",
     "rm_isaacsroom.dialog_ridezov3_beg()",
     "rm_isaacsroom.skip_dlg_ridezov3()",
     "ridezov3",
     1,
     {"aud_2lvl_rick_5_voc", "aud_2lvl_ridezov_8_voc"},
     "vid_isaacsroom_dialog_ridezov3_lipsync1",
     2,
     9.6,
     "opn_isaacsroomafterho2",
     "isaacsroom_after_dialog",
     "anm_isaacsroom_dialog_ridezov3_body_2"},
    {"Guardian1Part1",
     "rm_ruins",
     "obj_ruins_dialog_guardian1",
     "rm_ruins.dialog_guardian1_beg()",
     "rm_ruins.skip_dlg_guardian1()",
     "guardian1",
     1,
     {"aud_2lvl_guardian_2_voc", "aud_2lvl_guardian_3_voc"},
     "",
     0,
     0,
     "use_allseeingeye_end",
     "ruins_inside_dialog",
     ""},
    {"Guardian1Part2",
     "rm_ruins",
     "obj_ruins_dialog_guardian1",
     "rm_ruins.dialog_guardian1_beg2()",
     "rm_ruins.skip_dlg_guardian2()",
     "guardian1",
     3,
     {"aud_2lvl_rick_4_voc", "aud_2lvl_guardian_4_voc", "aud_2lvl_guardian_5_voc"},
     "",
     0,
     0,
     "win_ruinsdialog",
     "ruins_after_dialog",
     "anm_ruins_dialog_guardian1_body_2"},
};

// Runs one row of kMembers. Script calls and text ids are built from the row's room and speaker,
// so a new row must follow the same naming: speaker "guardian1" in "rm_ruins" gives
// "dlg_guardian1_phrase_3" and "rm_ruins.dlg_guardian1_continue(3)".
struct MemberTest : Dialogues, ::testing::WithParamInterface<Member> {
  std::string line(int k) const {
    return "dlg_" + std::string(GetParam().speaker) + "_phrase_" + std::to_string(k);
  }
  void cont(int k) {
    h->run(std::string(GetParam().room) + ".dlg_" + GetParam().speaker + "_continue(" +
           std::to_string(k) + ")");
  }
  // The run's last phrase number, counted from its voices: the guardian's second part starts at 3
  // with three voices, so 3 + 3 - 1 = 5.
  int last() const { return GetParam().first + static_cast<int>(GetParam().voices.size()) - 1; }
  // The end that continuing and skipping must share. It settles the game first, so callers may
  // check the state right after their last press, such as the lock after a skip, before calling
  // it.
  void expectEnd() {
    const Member& m = GetParam();
    idle();
    EXPECT_EQ(*raised, Strings{m.endEvent});
    EXPECT_TRUE(shown(m.afterText));
    if (*m.afterFigure) {
      EXPECT_EQ(h->props(m.afterFigure).frame, 0);
    }
    EXPECT_FALSE(h->locked());
    EXPECT_TRUE(interfaceInput());
    // The end does not clear the name: `current_dialog` still holds the group after the
    // conversation has closed.
    EXPECT_EQ(currentDialog(), m.group);
    if (*m.clip) {
      EXPECT_FALSE(h->pf.video.playing(m.clip));
    }
  }
};

TEST_P(MemberTest, ContinuedThroughEveryPhraseBeforeItsTimer) {
  const Member& m = GetParam();
  begin(m.room, m.group, m.start);
  EXPECT_FALSE(h->locked());
  EXPECT_FALSE(interfaceInput());
  EXPECT_EQ(currentDialog(), m.group);
  EXPECT_EQ(skipHandler(), std::string(m.skip));
  for (int k = m.first; k <= last(); ++k) {
    EXPECT_TRUE(shown(line(k))) << k;
    // Voices are indexed from the run's first phrase, not from 1: phrase 4 of the guardian's
    // second part is index 4 - 3 = 1, "aud_2lvl_guardian_4_voc".
    EXPECT_EQ(voices(m.voices[static_cast<std::size_t>(k - m.first)]), 1) << k;
    if (k == m.clipPhrase) {
      EXPECT_TRUE(h->pf.video.playing(m.clip));
    }
    cont(k);
  }
  // A late press of the last continue does nothing more.
  cont(last());
  expectEnd();
}

TEST_P(MemberTest, ContinuedAfterThePhraseTimers) {
  const Member& m = GetParam();
  begin(m.room, m.group, m.start);
  for (int k = m.first; k <= last(); ++k) {
    // Long enough to outlast the 9.6 seconds given for Ridezov's clip, so the phrase has run out
    // before continue is pressed. Its line must still be shown then: the talk waits for the press.
    tick(12);
    // Rows without a clip have clipPhrase 0, which no phrase number matches, since phrases count
    // from 1.
    if (k == m.clipPhrase) {
      EXPECT_FALSE(exists(m.clip));
      // Once the clip is gone the still head takes its place. Dropping the three characters "rm_"
      // from the room gives the id, here "anm_isaacsroom_dialog_ridezov3_head".
      EXPECT_EQ(opacity("anm_" + std::string(m.room).substr(3) + "_dialog_" + m.speaker + "_head"),
                1);
    }
    EXPECT_TRUE(shown(line(k)));
    cont(k);
  }
  expectEnd();
}

TEST_P(MemberTest, ASkipInEachPhraseReachesTheSameEnd) {
  const Member& m = GetParam();
  for (int phrase = m.first; phrase <= last(); ++phrase) {
    SCOPED_TRACE(phrase);
    // Each phrase needs a game of its own, as a finished conversation leaves its texts and events
    // behind. SetUp replaces the harness but keeps the same list, hence the clear after it.
    SetUp();
    raised->clear();
    begin(m.room, m.group, m.start);
    for (int k = m.first; k < phrase; ++k) cont(k);
    h->run(m.skip);
    // The closing runs behind the lock, so it is on right after the skip and off again once
    // expectEnd has let the game settle.
    EXPECT_TRUE(h->locked());
    expectEnd();
    for (int k = phrase + 1; k <= last(); ++k) EXPECT_FALSE(shown(line(k))) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Level2, MemberTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// Both parts use one group and one skip button, so calling the first part's skip during the second
// must change nothing: no event raised and no after-text of the first part.
TEST_F(Dialogues, TheGuardiansSecondPartSkipsOnlyThroughItsOwnSkip) {
  begin("rm_ruins", "obj_ruins_dialog_guardian1", "rm_ruins.dialog_guardian1_beg2()");
  EXPECT_EQ(skipHandler(), "rm_ruins.skip_dlg_guardian2()");
  h->run("rm_ruins.skip_dlg_guardian1()");
  idle();
  EXPECT_EQ(*raised, Strings{});
  EXPECT_FALSE(shown("ruins_inside_dialog"));
}

// The ruins' own module hosts the guardian's puzzle: its last part placed starts the second part
// of the conversation, whose end raises the puzzle's event.
TEST_F(Dialogues, TheGuardiansPuzzleWonLeadsIntoTheSecondPart) {
  // The saved board is set one move short of won before the room is entered: parts 1 to 5 hold 2
  // and part 6 holds 1, leaving part 6 as the last to place.
  auto track = currentTrack(savedState(h->game.ctx()));
  auto board = rt::getPath(rt::Value(track), {"win_ruinsdialog", "state"}).table();
  ASSERT_TRUE(board);
  board->set(1, 2);
  board->set(3, rt::newTable({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}}));
  // The room is entered by hand rather than through begin, which would start the conversation
  // itself; here the won puzzle has to start it.
  h->run("cmn.GotoRoom('rm_ruins')");
  idle();
  h->hp.scene().attach("obj_ruins_dialog_guardian1", "rm_ruins");
  h->hp.scene().set("obj_ruins_dialog_guardian1", rt::Table{{"opacity", 1}});
  // DropDlgPart is given only the part's number, so the pointer is put at the drop position
  // beforehand.
  h->hp.pointer().move(880, 215);
  h->run("rm_ruins.DropDlgPart(6)");
  tick(0.5);
  // The event counts as done as soon as the puzzle is won, but its subscribers hear of it only
  // when the second part ends. That is why `raised` is still empty while phrase 3 is showing.
  EXPECT_TRUE(h->rt.call("cmn", "IsEventDone", {"win_ruinsdialog"}).truthy());
  idle();
  EXPECT_TRUE(shown("dlg_guardian1_phrase_3"));
  EXPECT_EQ(*raised, Strings{});
  h->run("rm_ruins.skip_dlg_guardian2()");
  idle();
  EXPECT_EQ(*raised, Strings{"win_ruinsdialog"});
  EXPECT_FALSE(exists("obj_ruins_dialog_guardian1_game"));
}

// The mode is written to the profile record before the conversation begins. Switching texts off
// withholds only the after-text: the spoken lines still show and the end event is still raised.
TEST_F(Dialogues, WithTextsOffTheLinesShowAndTheAfterTextDoesNot) {
  auto record = h->pf.profiles.record();
  record->set("gamemode", 3);
  record->set("custom_gamemode", rt::newTable({{"texts", 0}}));
  begin("rm_isaacsroom", "obj_isaacsroom_dialog_ridezov3", "rm_isaacsroom.dialog_ridezov3_beg()");
  EXPECT_TRUE(shown("dlg_ridezov3_phrase_1"));
  h->run("rm_isaacsroom.skip_dlg_ridezov3()");
  idle();
  EXPECT_EQ(*raised, Strings{"opn_isaacsroomafterho2"});
  EXPECT_FALSE(shown("isaacsroom_after_dialog"));
}

// The drop is tried during the conversation and again after its skip, and both are refused, in
// keeping with `current_dialog` holding its group past the end.
TEST_F(Dialogues, DropsAreRefusedWhileAConversationHoldsTheDialogue) {
  begin("rm_isaacsroom", "obj_isaacsroom_dialog_ridezov3", "rm_isaacsroom.dialog_ridezov3_beg()");
  const rt::Value back("spr_isaacsroom_back");
  EXPECT_FALSE(h->rt.call("cmn", "ApplyObj", {"inv_deactivatedglobe", back}).truthy());
  h->run("rm_isaacsroom.skip_dlg_ridezov3()");
  idle();
  EXPECT_FALSE(h->rt.call("cmn", "ApplyObj", {"inv_deactivatedglobe", back}).truthy());
}

// ---- Ridezov in the lounge ----

struct Ridezov1 : Dialogues {
  static constexpr const char* kRick = "anm_lounge_dialog_ridezov1_rick";
  static constexpr const char* kClip = "vid_lounge_dialog_ridezov1_lipsync1";
  void start() {
    begin("rm_lounge", "obj_lounge_dialog_ridezov1", "rm_lounge.dialog_ridezov1_beg()");
    ASSERT_TRUE(shown("dlg_ridezov1_phrase_1"));
  }
  void expectEnd() {
    idle();
    EXPECT_EQ(*raised, Strings{"opn_loungeaftermg"});
    EXPECT_TRUE(shown("lounge_after_dialog"));
    EXPECT_EQ(h->props("anm_lounge_dialog_ridezov1_body_2").frame, 0);
    EXPECT_FALSE(h->locked());
    EXPECT_TRUE(interfaceInput());
    EXPECT_EQ(currentDialog(), "obj_lounge_dialog_ridezov1");
  }
};

// A press in phrase 1 does not jump to phrase 2 at once: Rick hides and the body changes sequence,
// while the second line appears between 1.9 and 2.1 seconds later. Phrase 2 then closes with no
// press at all.
TEST_F(Ridezov1, TheContinueHandsOverOnceAndThePhrasesEndByThemselves) {
  start();
  h->run("rm_lounge.dlg_ridezov1_continue(1)");
  EXPECT_EQ(opacity(kRick), 0);
  EXPECT_EQ(h->props("anm_lounge_dialog_ridezov1_body").sequence, "func_rick_and_ridezov");
  // Phrase 1's video plays out under the still head.
  EXPECT_TRUE(exists(kClip));
  EXPECT_EQ(opacity("anm_lounge_dialog_ridezov1_head"), 1);
  tick(1.9);
  EXPECT_FALSE(shown("dlg_ridezov1_phrase_2"));
  tick(0.2);
  EXPECT_TRUE(shown("dlg_ridezov1_phrase_2"));
  EXPECT_EQ(voices("aud_2lvl_ridezov_3_voc"), 1);
  EXPECT_EQ(*raised, Strings{});
  tick(2);
  // Rick's sequence ends later and changes nothing.
  expectEnd();
  EXPECT_EQ(voices("aud_2lvl_zediza_6_voc"), 1);
}

TEST_F(Ridezov1, RicksSequenceHandsOverWithoutAPress) {
  start();
  // With the 0.6 seconds spent in begin, this is 4.1 seconds into the conversation.
  tick(3.5);  // Rick's sequence ends
  EXPECT_EQ(opacity(kRick), 0);
  h->run("rm_lounge.dlg_ridezov1_continue(1)");  // too late: nothing again
  tick(4.1);
  // The late continue would show up here as a second showing of phrase 2, which a plain check that
  // the text was shown would miss.
  EXPECT_EQ(countOf(h->texts(), "bbt_dlg_ridezov1_phrase_2"), 1);
  expectEnd();
}

TEST_F(Ridezov1, ASkipInTheFirstPhraseEndsAfterRickWithNoSecondPhrase) {
  start();
  h->run("rm_lounge.skip_dlg_ridezov1()");
  EXPECT_TRUE(h->locked());
  // A skip removes the clip at once, unlike a continue, which lets it play out.
  EXPECT_FALSE(exists(kClip));
  expectEnd();
  EXPECT_FALSE(shown("dlg_ridezov1_phrase_2"));
}

// ---- Zediza in Ridezov's study ----

struct Zediza5 : Dialogues {
  void start(int entry) {
    begin("rm_ridezovsstudy", "obj_ridezovsstudy_dialog_zediza5",
          "rm_ridezovsstudy.dialog_zediza5_beg(" + std::to_string(entry) + ")");
  }
};

struct EntryCase {
  int entry;
  const char* voice;
  const char* place;  // faded in by the closing, "" none
  const char* event;
};

// Entries 1 and 2 end by fading in a place in the study; entry 3 instead leads into the throwing
// game and is the one with an after-text.
const EntryCase kEntries[] = {
    {1, "aud_2lvl_zediza_7_voc", "obj_ridezovsstudy_use_ancienttablet2",
     "opn_ridezovsstudyaftermg"},
    {2, "aud_2lvl_zediza_8_voc", "obj_ridezovsstudy_use_deactivatedglobe",
     "use_ancienttablet2_end"},
    {3, "aud_2lvl_zediza_9_voc", "", "use_deactivatedglobe_end"},
};

// Pairs each of the three entries with both ways out, continued and skipped, which makes six
// tests.
struct EntryTest : Zediza5, ::testing::WithParamInterface<std::tuple<EntryCase, bool>> {};

TEST_P(EntryTest, EachEntrySpeaksItsPhraseAndEndsInItsOwnWay) {
  const auto& [c, skipped] = GetParam();
  start(c.entry);
  EXPECT_EQ(h->rt.module("rm_ridezovsstudy")->get("phrase_num").num(0), c.entry);
  EXPECT_TRUE(shown("dlg_zediza5_phrase_" + std::to_string(c.entry)));
  EXPECT_EQ(voices(c.voice), 1);
  const std::string video = "vid_ridezovsstudy_dialog_zediza5_lipsync" + std::to_string(c.entry);
  EXPECT_TRUE(h->pf.video.playing(video));
  if (skipped)
    h->run("rm_ridezovsstudy.skip_dlg_zediza5()");
  else
    h->run("rm_ridezovsstudy.dlg_zediza5_continue(" + std::to_string(c.entry) + ")");
  if (c.entry == 3) {
    // Rick draws his weapon behind the lock, the strip still up unless skipped.
    tick(0.5);
    EXPECT_TRUE(h->locked());
    if (!skipped) {
      EXPECT_EQ(h->props("obj_character_dialog_buttons").opacity, 1);
    }
  }
  idle();
  EXPECT_EQ(*raised, Strings{c.event});
  EXPECT_FALSE(exists(video));
  EXPECT_FALSE(h->locked());
  EXPECT_TRUE(interfaceInput());
  if (*c.place) {
    EXPECT_EQ(opacity(c.place), 1);
  }
  EXPECT_EQ(shown("ridezovsstudy_after_dialog_1"), c.entry == 3);
  if (c.entry == 3) {
    // The globe's end part clears the dialogue scene away for the throwing game.
    EXPECT_FALSE(exists("obj_ridezovsstudy_dialog_zediza5"));
    EXPECT_EQ(opacity("anm_ridezovsstudy_zediza5_minigame_rick"), 1);
  }
  for (int other = 1; other <= 3; ++other)
    if (other != c.entry) {
      EXPECT_FALSE(shown("dlg_zediza5_phrase_" + std::to_string(other)));
    }
}

INSTANTIATE_TEST_SUITE_P(Level2, EntryTest,
                         ::testing::Combine(::testing::ValuesIn(kEntries), ::testing::Bool()),
                         [](const auto& info) {
                           return "Entry" + std::to_string(std::get<0>(info.param).entry) +
                                  (std::get<1>(info.param) ? "Skipped" : "Continued");
                         });

// begin has taken the lock by the time the start refuses entry 4, so the refusal must release it
// or the player would be stuck; it also must not claim `current_dialog`, which would block drops.
TEST_F(Zediza5, AnEntryOutsideOneToThreeIsRefusedAndReleasesTheLock) {
  start(4);
  EXPECT_TRUE(h->logged("dialog_zediza5_beg: no entry 4"));
  EXPECT_FALSE(h->locked());
  EXPECT_EQ(currentDialog(), "");
}

}  // namespace
}  // namespace qv::test
