// The profile dialogs: the name field of "addprofile" with its keyboard, the creation of a
// profile, and the list "profile" with its selection, New and Delete.
#include <filesystem>

#include "levels/common/common_impl/dialog_fixture.h"
#include "platform/headless/profiles.h"
#include "platform/headless/services.h"

namespace qv::test {
namespace {

using rt::Value;
using Strings = std::vector<std::string>;

// Every test reaches the dialogs through this class in three places: the profile store behind
// them, the texts and windows on the scene, and the "current" entries kept by the dialogs' tables.
// One object is one game with its own store, so the table tests build it inside their loops; a
// profile or a half-edited name from one case would otherwise reach the next.
class ProfileGame : public DialogGame {
 public:
  explicit ProfileGame(HarnessOptions o = {}) : DialogGame(std::move(o)) {}

  pf::headless::HeadlessProfiles& store() { return h.hp.profiles(); }
  std::string field() { return h.props("ted_dialog_addprofile").text; }
  // The key is the end of a window's name, so "a" clicks wnd_dialog_addprofile_a and "backspace"
  // works the same way.
  void tap(const std::string& key) { click("wnd_dialog_addprofile_" + key); }
  // Sends one character event per byte, so a two-byte letter would arrive as two wrong characters;
  // tests with such letters call typeCharacter with whole code points. The unsigned char keeps a
  // byte above 127 from turning negative on its way to the wider type.
  void type(const std::string& text) {
    for (unsigned char c : text) h.pf.pointer.typeCharacter(c);  // ASCII only
  }
  // ASSERT_GT leaves only this helper when a name is refused, and the calling test runs on, so a
  // failure here can bring later ones with it.
  void addProfiles(const Strings& names) {
    for (const auto& n : names) ASSERT_GT(store().add(n), 0) << n;
  }
  // The message dialog's id when it is the top window, else "".
  std::string message() {
    const auto w = windows();
    // The last window of the list is the top one. The empty check must come first, because back()
    // on an empty vector is undefined.
    if (w.empty() || w.back() != "wnd_dialog_common") return "";
    return dialog("common")->get("current").toString();
  }
  std::string slotText(int slot) {
    // Slots count from 1, in the order of the store's list. This reads the text as shown, which
    // would differ from the name if a name were looked up as a string id.
    return h.pf.scene.shownText("txt_dialog_profile_names_" + std::to_string(slot));
  }
  int current() { return static_cast<int>(dialog("profile")->get("current").integer(0)); }
};

// Each case starts from the default name of a newly opened dialog. The first edit of any kind
// treats that default as selected: "a" then "n" gives "An", not "JOUEURan". Later edits append,
// until ten bytes are in the field.
TEST(AddProfileField, KeysBackspaceAndTypingEditTheName) {
  struct Case {
    const char* what;
    const char* platform;
    const char* language;  // the device's, on phones
    Strings steps;         // "<key>", "bs" (backspace), "type:<text>"
    const char* field;
  };
  const std::vector<Case> cases = {
      {"the desktop's language", "pc", "", {}, "JOUEUR"},
      {"German", "ios", "de", {}, "SPIELER"},
      {"English", "ios", "en", {}, "PLAYER"},
      {"any other", "android", "es", {}, "PLAYER"},
      {"the first key replaces the default, upper-cased", "pc", "", {"a", "n"}, "An"},
      {"the first backspace clears the default", "pc", "", {"bs"}, ""},
      {"backspace then a key", "pc", "", {"bs", "b"}, "B"},
      {"backspace on an empty field", "pc", "", {"bs", "bs"}, ""},
      {"the eleventh byte is ignored",
       "pc",
       "",
       {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a"},
       "Qwertyuiop"},
      {"typing replaces the default", "pc", "", {"type:ANNA"}, "ANNA"},
      {"typing after a key appends", "pc", "", {"a", "type:nn"}, "Ann"},
      {"typing stops at the tenth byte", "pc", "", {"type:ANNABELLEMARIE"}, "ANNABELLEM"},
      {"typing after keys stops at the tenth byte",
       "pc",
       "",
       {"a", "n", "type:nabellemarie"},
       "Annabellem"},
  };
  for (const auto& c : cases) {
    HarnessOptions opts;
    opts.build.platform = c.platform;
    ProfileGame g(opts);
    // The answer has to be in place before the dialog opens, because the default name is already
    // in the field when show returns. The pc cases leave the language empty and set no answer.
    if (*c.language) g.h.pf.mobile.setAnswer("device_language", c.language);
    g.show("addprofile", "new");
    for (const auto& s : c.steps) {
      // "bs" and "type:" are tested before the plain key, since whatever falls through is used as
      // the name of a key window. The prefix "type:" is five characters long, hence substr(5).
      if (s == "bs")
        g.tap("backspace");
      else if (s.starts_with("type:"))
        g.type(s.substr(5));
      else
        g.tap(s);
    }
    EXPECT_EQ(g.field(), c.field) << c.what;
  }
}

// A letter never splits: a key whose letter does not fit whole is ignored, and backspace takes
// the whole last letter.
TEST(AddProfileField, MultiByteLettersStayWhole) {
  // Both letters are written as their UTF-8 bytes, two each, which is what the ten-byte limit
  // counts.
  const std::string o = "\xC3\xB6", ya = "\xD1\x8F";  // ö, я
  struct Case {
    const char* what;
    Strings keys;  // "bs" for backspace
    std::string field;
    // Code points rather than bytes, since each one goes to typeCharacter as one whole letter.
    std::u32string typed = {};  // after the keys
  };
  // Eight "a" use eight bytes, so a two-byte letter just fits and makes ten; after nine "a" only
  // one byte is left and the letter is dropped whole. In the last case four letters take eight
  // bytes, "AA" fills the field, and the typed two-byte letter finds no room.
  const std::vector<Case> cases = {
      {"a first letter upper-cased per character", {o}, "\xC3\x96"},
      {"a letter that fills the tenth byte",
       {"a", "a", "a", "a", "a", "a", "a", "a", o},
       "Aaaaaaaa" + o},
      {"a letter that would take an eleventh byte",
       {"a", "a", "a", "a", "a", "a", "a", "a", "a", o},
       "Aaaaaaaaa"},
      {"backspace after a two-byte letter", {"a", o, "bs"}, "A"},
      {"backspace over two two-byte letters", {ya, ya, "bs"}, "\xD0\xAF"},
      {"a typed letter that fills the tenth byte", {}, "AAAAAAAA" + o, U"AAAAAAAA\u00F6"},
      {"a typed letter that would take an eleventh byte",
       {},
       "AAAAAAAAA",
       U"AAAAAAAAA\u00F6\u00F6"},
      {"typed after keys", {o, o, o, o}, "\xC3\x96" + o + o + o + "AA", U"AA\u044F"},
  };
  for (const auto& c : cases) {
    ProfileGame g;
    g.show("addprofile", "new");
    for (const auto& k : c.keys) {
      // The dialog's operations are called directly here, so a letter needs no key window of its
      // own on the layout.
      if (k == "bs")
        g.dialogOp({"addprofile", "BackspaceTap"});
      else
        g.dialogOp({"addprofile", "ButtonTap"}, {k});
    }
    for (char32_t t : c.typed) g.h.pf.pointer.typeCharacter(t);
    EXPECT_EQ(g.field(), c.field) << c.what;
  }
}

TEST(AddProfile, KeysFlashAndClickOnce) {
  ProfileGame g;
  g.show("addprofile", "new");
  // Taken after the opening, so a sound made by the dialog itself is not counted as the key's.
  const std::size_t before = g.h.pf.sound.history().size();
  g.tap("k");
  EXPECT_EQ(g.soundsSince(before), Strings{"assets/levels/common/audio/aud_menu_click_play_etc"});
  // At 0.15 s the flash is caught part way, with red at 0.6. The second tick brings the total to
  // 0.31 s, by which time the tint must be back at exactly 1.
  g.tick(0.15);
  EXPECT_NEAR(g.h.props("wnd_dialog_addprofile_k").tint.r, 0.6, 1e-9);
  g.tick(0.16);
  EXPECT_EQ(g.h.props("wnd_dialog_addprofile_k").tint.r, 1);
}

// In "new" the centre button is the only one shown, so the dialog offers no Cancel. In "add" the
// left button confirms and the right one cancels, and the tests below click them in those roles.
TEST(AddProfile, TheButtonsFollowTheMode) {
  struct Case {
    const char* mode;
    bool left, center, right;
  };
  for (const auto& c : {Case{"new", false, true, false}, Case{"add", true, false, true}}) {
    ProfileGame g;
    g.show("addprofile", c.mode);
    EXPECT_EQ(g.h.props("dialog_addprofile_button_left").visible, c.left) << c.mode;
    EXPECT_EQ(g.h.props("dialog_addprofile_button_center").visible, c.center) << c.mode;
    EXPECT_EQ(g.h.props("dialog_addprofile_button_right").visible, c.right) << c.mode;
  }
}

TEST(AddProfile, CreatingChecksTheNameFirst) {
  struct Case {
    const char* what;
    Strings existing;
    std::string typed;
    const char* message;  // "" when created
    const char* created;
  };
  // The cases follow the order of the checks: blanks are trimmed, an empty rest gives
  // "emptyfield", and a taken name, compared without regard to case, gives "existprofile". A name
  // that is free but refused by the store shares that last message, as the soft hyphen, the 33
  // letters and the broken byte show with no profile existing.
  const std::vector<Case> cases = {
      {"blanks trimmed", {}, "  Anna  ", "", "Anna"},
      {"only blanks", {}, "   ", "emptyfield", ""},
      {"only an ideographic space", {}, "\u3000", "emptyfield", ""},
      {"a taken name with a no-break space after it", {"ANNA"}, "ANNA\u00a0", "existprofile", ""},
      {"a taken name behind a zero-width space", {"ANNA"}, "\u200bANNA", "existprofile", ""},
      {"a soft hyphen inside", {}, "a\u00adb", "existprofile", ""},
      {"empty", {}, "", "emptyfield", ""},
      {"the same letters in another case", {"anna"}, "ANNA", "existprofile", ""},
      {"the same letters with a capital umlaut",
       {"j\xC3\xB6rg"},
       "J\xC3\x96RG",
       "existprofile",
       ""},
      {"a name the store refuses as too long", {}, std::string(33, 'x'), "existprofile", ""},
      {"broken text the store refuses", {}, "Ann\xC3", "existprofile", ""},
  };
  for (const auto& c : cases) {
    ProfileGame g;
    g.addProfiles(c.existing);
    g.show("addprofile", "new");
    // Setting the property goes past the ten-byte limit of typing, so that overlong and broken
    // names reach the check at all.
    g.h.pf.scene.setProp("ted_dialog_addprofile", "text", c.typed);
    g.click("dialog_addprofile_button_center");
    // Long enough for either ending to settle, the closing of this dialog or the opening of the
    // message, before the windows are compared.
    g.tick(1);
    EXPECT_EQ(g.message(), c.message) << c.what;
    const auto names = g.store().list();
    if (*c.created) {
      // An ASSERT, because names.back() below must not run on an empty list.
      ASSERT_EQ(names.size(), c.existing.size() + 1) << c.what;
      EXPECT_EQ(names.back(), c.created) << c.what;
      EXPECT_EQ(g.store().current(), c.created) << c.what;
      EXPECT_TRUE(g.windows().empty()) << c.what;
    } else {
      EXPECT_EQ(names, c.existing) << c.what;
      // The order is bottom to top: the message lies over the name dialog, which stays open.
      EXPECT_EQ(g.windows(), (Strings{"wnd_dialog_addprofile", "wnd_dialog_common"})) << c.what;
      EXPECT_EQ(g.field(), c.typed) << c.what << ": the name stays as typed";
      // The message's OK hands the name back to typing with its text selected: the next letter
      // typed replaces the refused name, as at the dialog's opening.
      g.click("dialog_common_button_center");
      g.tick(1);
      EXPECT_EQ(g.h.pf.pointer.focusedText(), "ted_dialog_addprofile") << c.what;
      g.type("BO");
      EXPECT_EQ(g.field(), "BO") << c.what;
    }
  }
}

// The new profile is the last of the list and current, with fresh defaults saved; the dialog
// closes animated, releasing the input lock before its window goes.
TEST(AddProfile, TheCreatedProfileIsCurrentAndTheCloseUnlocksFirst) {
  // The test ends on the analytics in the mobile history, so it runs as a phone build.
  HarnessOptions o;
  o.build.platform = "ios";
  ProfileGame g(o);
  g.addProfiles({"bo"});
  g.show("addprofile", "add");
  g.type("Cy");
  auto common = g.h.rt.module("common");
  // The original is kept before it is replaced. The wrapper only notes whether input is locked at
  // the moment of the call and passes the call on, so the window really does close.
  const Value hide = common->get("DialogWindowHide");
  std::vector<bool> lockedAtHide;
  common->set("DialogWindowHide", rt::fn("hide", [&](const rt::Args& a) {
                lockedAtHide.push_back(g.h.locked());
                return hide.call(a);
              }));
  g.click("dialog_addprofile_button_left");
  // Nothing has ticked yet: the profile exists and is current as soon as the click returns, while
  // the window is still up and input stays locked for the closing animation.
  EXPECT_EQ(g.store().list(), (Strings{"bo", "Cy"}));
  EXPECT_EQ(g.store().current(), "Cy");
  EXPECT_EQ(g.current(), 2);
  EXPECT_TRUE(g.h.locked());
  EXPECT_EQ(g.windows(), Strings{"wnd_dialog_addprofile"});
  g.tick(2);
  // The single entry proves two things: the window was hidden once, and the lock was already off
  // by then.
  EXPECT_EQ(lockedAtHide, std::vector<bool>{false});
  EXPECT_TRUE(g.windows().empty());
  EXPECT_EQ(g.h.pf.scene.parent("ted_dialog_addprofile"), "") << "the field left the scene";
  // Reopened, the field is back in its group.
  g.show("addprofile", "new");
  EXPECT_EQ(g.h.pf.scene.parent("ted_dialog_addprofile"), "obj_dialog_addprofile");
  Strings analytics;
  // Other codes are left out, so what is compared is the order of the 4s and 5s alone.
  for (const auto& call : g.h.pf.mobile.history())
    if (call.op == "analytics" && call.args[0].num() >= 4 && call.args[0].num() <= 5)
      analytics.push_back(call.args[0].toString());
  EXPECT_EQ(analytics, (Strings{"4", "5", "4"}));
}

TEST(AddProfile, CancelClosesAtOnceAndTheFieldsEnterConfirms) {
  ProfileGame g;
  g.show("addprofile", "add");
  // No tick follows, so Cancel must close and unlock within the click, unlike the animated close
  // after a creation.
  g.click("dialog_addprofile_button_right");
  EXPECT_TRUE(g.windows().empty());
  EXPECT_FALSE(g.h.locked());
  g.show("addprofile", "new");
  g.type("Di");
  g.h.pf.pointer.pressKey(pf::Pointer::kEnter);
  EXPECT_EQ(g.store().list(), Strings{"Di"});
}

// Names are the player's text: wherever they lead, the store keeps them inside its own folder
// or refuses them.
TEST(AddProfile, NamesNeverBecomePaths) {
  // The data folder lies one level below the temporary one. A name such as "../x" that escaped it
  // would leave its file beside "data", where the first listing below finds it.
  TempDir dir;
  const std::string data = dir.path() + "/data";
  std::filesystem::create_directories(data);
  // All six names use the same data folder, so profiles made by earlier names may still be there
  // for later ones.
  for (const std::string name : {"../x", "a/b", ".", "..", "tab\tx", "/etc"}) {
    HarnessOptions o;
    o.data_dir = data;
    {
      ProfileGame g(o);
      g.show("addprofile", "new");
      g.h.pf.scene.setProp("ted_dialog_addprofile", "text", name);
      g.click("dialog_addprofile_button_center");
      g.tick(1);
      // Both outcomes pass, created or refused; the rule under test is which files exist
      // afterwards.
      const bool created = g.message().empty();
      EXPECT_TRUE(created || g.message() == "existprofile") << name;
      // The store is closed, and the game ends with this block, before the folders are read.
      g.store().close();
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename(), "data") << name << " left " << e.path();
    // Recursive, so that a folder made from "a/b" is met as well; it then fails the regular-file
    // check.
    for (const auto& e : std::filesystem::recursive_directory_iterator(data)) {
      const std::string file = e.path().filename().string();
      EXPECT_TRUE(e.is_regular_file() &&
                  (file.starts_with("profile") || file == "settings.json" || file == ".lock"))
          << name << " made " << e.path();
    }
  }
}

TEST(ProfileList, NewIsOfferedUpToSevenProfiles) {
  // The two counts lie on either side of the limit. The list has eight slots, so with seven
  // profiles one more still fits, and with eight the button takes no input and is dimmed to half.
  for (int count : {7, 8}) {
    ProfileGame g;
    for (int i = 1; i <= count; ++i) g.addProfiles({"p" + std::to_string(i)});
    g.show("profile");
    const auto& button = g.h.props("dialog_profile_button_center");
    EXPECT_EQ(button.input, count < 8) << count;
    EXPECT_EQ(button.tint.r, count < 8 ? 1 : 0.5) << count;
  }
}

TEST(ProfileList, OnlyNamedSlotsTakeInputAndTheCurrentIsSelected) {
  ProfileGame g;
  // The third name is spelled like a string id, so a lookup on the way to the slot would show some
  // other text.
  g.addProfiles({"ann", "bo", "str_dialog_common_quit"});
  g.store().select("bo");
  g.show("profile");
  EXPECT_EQ(g.slotText(1), "ann");
  EXPECT_EQ(g.slotText(3), "str_dialog_common_quit") << "a name is never a string id";
  EXPECT_EQ(g.slotText(4), "");
  EXPECT_TRUE(g.h.props("txt_dialog_profile_names_2").input);
  EXPECT_FALSE(g.h.props("txt_dialog_profile_names_4").input);
  EXPECT_EQ(g.current(), 2);
  // The highlight is one sprite moved from slot to slot, so its height tells which slot it marks.
  EXPECT_EQ(g.h.props("spr_dialog_profile_names_focus").y,
            g.h.props("txt_dialog_profile_names_2").y);
  // Selecting moves the highlight; OK makes the selected profile current.
  g.click("txt_dialog_profile_names_3");
  EXPECT_EQ(g.current(), 3);
  EXPECT_EQ(g.h.props("spr_dialog_profile_names_focus").y,
            g.h.props("txt_dialog_profile_names_3").y);
  g.click("dialog_profile_button_left");
  EXPECT_EQ(g.store().current(), "str_dialog_common_quit");
  EXPECT_TRUE(g.windows().empty());
}

TEST(ProfileList, NewOpensTheAddDialogOverTheListAndRefreshesIt) {
  ProfileGame g;
  g.addProfiles({"ann"});
  g.show("profile");
  g.click("dialog_profile_button_center");
  g.tick(0.31);
  EXPECT_EQ(g.windows(), (Strings{"wnd_dialog_profile", "wnd_dialog_addprofile"}));
  g.type("Bo");
  g.click("dialog_addprofile_button_left");
  // Read without a tick: the list beneath is refreshed by the creation itself, not by the end of
  // the closing animation.
  EXPECT_EQ(g.slotText(2), "Bo");
  EXPECT_EQ(g.current(), 2);
  // The mark that the dialog was opened from the list must be gone, or it would carry over to the
  // next opening.
  EXPECT_FALSE(g.dialog("addprofile")->get("is_fromdialogprofile").truthy());
}

TEST(ProfileList, DeletingKeepsAProfileCurrent) {
  struct Case {
    const char* what;
    Strings names;
    const char* current;
    int selected;
    const char* nowCurrent;
    int nowSelected;
  };
  // Deleting "bo" while it is current leaves "ann" and "cy", and the first of them takes over in
  // slot 1. Deleting "ann" while "cy" is current changes no profile, but "cy" moves up from slot 3
  // to slot 2, so the selection has to follow it.
  const Case cases[] = {
      {"the current one", {"ann", "bo", "cy"}, "bo", 2, "ann", 1},
      {"another one", {"ann", "bo", "cy"}, "cy", 1, "cy", 2},
  };
  for (const auto& c : cases) {
    ProfileGame g;
    g.addProfiles(c.names);
    g.store().select(c.current);
    g.show("profile");
    g.click("txt_dialog_profile_names_" + std::to_string(c.selected));
    g.click("dialog_profile_button_right");
    g.tick(0.31);
    // Stops the test here if the question did not open, since the next click is meant for its left
    // button.
    ASSERT_EQ(g.message(), "delprofile") << c.what;
    const std::size_t before = g.h.pf.sound.history().size();
    g.click("dialog_common_button_left");
    EXPECT_EQ(g.store().list().size(), 2u) << c.what;
    EXPECT_EQ(g.store().current(), c.nowCurrent) << c.what;
    EXPECT_EQ(g.current(), c.nowSelected) << c.what;
    // The button may sound its own click first, so only the last sound is compared.
    EXPECT_EQ(g.soundsSince(before).back(), "assets/levels/common/audio/aud_menu_delete_username")
        << c.what;
    g.tick(0.31);
    EXPECT_EQ(g.windows(), Strings{"wnd_dialog_profile"}) << c.what;
  }
}

TEST(ProfileList, DeletingTheLastAsksForANewProfile) {
  ProfileGame g;
  g.addProfiles({"ann"});
  g.show("profile");
  g.click("dialog_profile_button_right");
  g.tick(0.31);
  g.click("dialog_common_button_left");
  g.tick(0.31);
  EXPECT_TRUE(g.store().list().empty());
  // The add dialog replaces the question over the list, and the list stays open beneath it to be
  // refreshed.
  EXPECT_EQ(g.windows(), (Strings{"wnd_dialog_profile", "wnd_dialog_addprofile"}));
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(g.slotText(slot), "") << slot;
  EXPECT_FALSE(g.h.props("dialog_addprofile_button_right").visible) << "only OK in 'new'";
  g.type("Zed");
  g.click("dialog_addprofile_button_center");
  EXPECT_EQ(g.slotText(1), "Zed");
  EXPECT_EQ(g.current(), 1);
  EXPECT_EQ(g.store().current(), "Zed");
}

TEST(ProfileList, ADamagedProfileChosenAsksCorrupt) {
  TempDir dir;
  HarnessOptions o;
  o.data_dir = dir.path();
  ProfileGame g(o);
  g.addProfiles({"ann", "bo"});
  g.store().select("ann");
  // Everything is saved first, so that the damaged text replaces a finished file of "bo" while
  // "ann" is the current profile.
  g.store().saveAll();
  g.store().plantFile(pf::headless::HeadlessProfiles::fileOf("bo"), "{ broken");
  g.show("profile");
  g.click("txt_dialog_profile_names_2");
  g.click("dialog_profile_button_left");
  g.tick(0.31);
  EXPECT_EQ(g.message(), "corrupt");
}

// The back key on the list only hides it.
TEST(ProfileList, TheBackKeyHidesItWithoutSelecting) {
  ProfileGame g;
  g.addProfiles({"ann", "bo"});
  g.show("profile");
  // Moves the selection off the current profile, so a close that also selected would leave "bo"
  // current.
  g.click("txt_dialog_profile_names_2");
  g.run("int_window.GetIntShown()");
  EXPECT_TRUE(g.windows().empty());
  EXPECT_EQ(g.store().current(), "ann");
}

}  // namespace
}  // namespace qv::test
