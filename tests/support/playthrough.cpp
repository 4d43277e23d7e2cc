/*
 * Plays a game through a Harness and holds what it shows against a second game. StretchStart makes
 * a profile in one game, copies the folder aside and opens another game on the original, so live
 * play never touches the copy the binary starts from. For room checks a game is flattened to lines
 * of text: comparedObjects filters and evens out the object lines, steadyState appends bar, map,
 * miniatures and progress, and ReplayCheck diffs the live list with a replayed one. TalkAwareCheck
 * stands between the player's room changes and ReplayCheck and holds back rooms entered during a
 * conversation. The binary runners start the built game as a child process and hand back its
 * printed text.
 */
#include "support/playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/console.h"
#include "platform/headless/scene_store.h"
#include "platform/headless/test_automation.h"
#include "shared/common/common.h"
#include "shared/solvers.h"
#include "support/live_replay.h"

namespace qv::test {

const std::vector<std::string> kIntoACasualGame = {
    "tick 1.8",
    "click obj_intro_logo",
    "tick 2",
    "click obj_intro_video_skip",
    "tick 1.8",
    "click obj_int_dialog_video_skip",
    "tick 3",
    "type ANNA",
    "click dialog_addprofile_button_center",
    "tick 2",
    "click menu_but_play",
    "tick 1",
    "click dialog_gamemode_casual_check",
    "click dialog_gamemode_button_center",
};

const std::vector<std::string> kIntoTheSavedGame = {
    "tick 1.8", "click obj_intro_logo",
    "tick 2",   "click obj_intro_video_skip",
    "tick 1.8", "click obj_int_dialog_video_skip",
    "tick 3",   "click menu_but_play",
    "tick 1",   "click dialog_playchoice_std_button_play",
};
// Has to equal the last line of kIntoTheSavedGame character for character: resumeIn finds the line
// to rewrite for another track by comparing with it, and on a mismatch the std choice would be
// pressed whatever the track.
const std::string kStdPlay = "click dialog_playchoice_std_button_play";

namespace {

HarnessOptions stretchOptions(const std::string& dir, const std::string& edition) {
  HarnessOptions o;
  o.data_dir = dir;
  o.seed = StretchStart::kSeed;
  // Edition text other than "collectors", a misspelt one included, leaves this false and raises no
  // error.
  o.build.collectors = edition == "collectors";
  return o;
}

}  // namespace

StretchStart::StretchStart(const Chapter& chapter, const std::function<void(Harness&)>& prepare,
                           std::string built)
    : edition(std::move(built)) {
  {
    // The block ends this game before the folder is copied and opened again, so two games never
    // hold the same profile folder at once.
    Harness first(stretchOptions(dir.path(), edition));
    if (chapter.registerIn) chapter.registerIn(first);
    // The last argument is true here, where the profile is new, and false where ReplayCheck
    // continues a saved one.
    first.startLevel(chapter.level, kProfile, true);
    prepare(first);
    first.pf.profiles.saveAll();
  }
  // Copied after saveAll and before the second game exists, so saved holds the profile just as
  // prepare left it.
  copyDataDir(dir.path(), saved.path());
  h = std::make_unique<Harness>(stretchOptions(dir.path(), edition));
  if (chapter.registerIn) chapter.registerIn(*h);
  player = std::make_unique<HintPlayer>(*h);
}

std::vector<std::string> listedEvents(Harness& h) {
  std::vector<std::string> out;
  // When progress_names is not a table the test fails and the list stays empty.
  if (auto names = h.rt.global("game").get("progress_names").table())
    for (const rt::Value& n : names->list()) out.push_back(n.toString());
  return out;
}

// With the list A, B, C and last B, this marks A and B. A last that the list lacks never stops the
// loop, so the whole list gets marked.
void markListedThrough(Harness& h, const std::string& last) {
  for (const auto& e : listedEvents(h)) {
    h.run("cmn.SetEventDone('" + e + "')");
    if (e == last) break;
  }
}

bool idleButHudVideos(Harness& h) {
  if (h.locked()) return false;
  // One pending one-shot under another name is enough for a no, and so is a lock, whatever is
  // pending.
  for (const auto& w : h.pendingOneShots())
    if (!w.name.starts_with("vid_int_button_")) return false;
  return true;
}

void resumeIn(StretchStart& s, const std::string& room, int steps, const std::string& track) {
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame)
    s.player->act(line == kStdPlay ? "click dialog_playchoice_" + track + "_button_play" : line);
  // The condition is tested before each tick, so a room already up and idle costs none. The
  // default 300 steps add up to 30 on the clock. Running out of steps is not reported here, so a
  // caller that depends on the room has to look for itself.
  for (int i = 0; i < steps && !(roomOnScreen(h.game.ctx()) == room && idleButHudVideos(h)); ++i)
    s.player->act("tick 0.1");
}

std::vector<std::string> playthroughFaults(Harness& h) {
  std::vector<std::string> out;
  for (const auto& notice : h.hp.test().notices())
    if (notice.kind == pf::Notice::Kind::Fault) out.push_back(notice.line);
  for (const auto& text : h.texts())
    if (text == "bbt_wrongapply") out.push_back("a wrong-use reaction");
  return out;
}

std::vector<std::string> missingObjectLines(Harness& h, const std::string& level) {
  const std::string into = "common.LevelSwitch: after this callback the framework restarts with ";
  // The closing quote belongs to the prefix, so a switch into 'level40' is not taken for one into
  // 'level4'.
  const std::string same = into + "common.Start('" + level + "'";
  // A run may reach `level` from another level and come back to it after the menu: every stretch
  // while it runs counts, from the log's start or a switch into it to the next switch elsewhere.
  bool inLevel = true;
  std::vector<std::string> out;
  for (const auto& line : h.log()) {
    if (line.starts_with(into))
      inLevel = line.starts_with(same);
    else if (inLevel && line.find("no object '") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

std::string expectBinaryEndsAlike(const StretchStart& s, const std::string& query) {
  std::ostringstream out;
  app::Console console(s.h->game, out);
  console.execute(query);
  // Taken before the script is written; the same query is the script's last line, so its answer
  // should be the tail of the binary's output.
  const std::string live = out.str();
  TempDir files;
  const std::string script = files.path() + "/transcript.txt";
  {
    // The inner block closes the stream, which flushes the script to disk before the child process
    // reads it.
    std::ofstream file(script);
    file << s.player->transcriptText() << query << "\n";
  }
  const std::string output =
      runGameBinaryIn(s.edition, s.saved.path(), StretchStart::kSeed, script);
  EXPECT_GE(output.size(), live.size()) << output;
  // EXPECT_GE does not stop the function, so the size is tested again: with shorter output the
  // unsigned subtraction would wrap and substr would throw.
  if (output.size() >= live.size()) {
    EXPECT_EQ(output.substr(output.size() - live.size()), live)
        << output.substr(output.size() - std::min<std::size_t>(output.size(), 2000));
  }
  return live;
}

std::string runGameBinary(const std::string& dataDir, std::uint64_t seed,
                          const std::string& script) {
  return runGameBinaryIn("standard", dataDir, seed, script);
}

namespace {

std::string outputOf(const std::string& command) {
  // pclose runs when the pointer goes out of scope and waits for the child; its exit status is
  // dropped, so a failed command shows only in its text. A pipe that cannot be opened gives the
  // same empty string as a silent command.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string output;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe.get())) output += buf.data();
  return output;
}

}  // namespace

std::string runGameBinaryIn(const std::string& edition, const std::string& dataDir,
                            std::uint64_t seed, const std::string& script,
                            const std::string& options) {
  // The single quotes let paths hold spaces, but a path with a single quote would end them early.
  // The options stay unquoted, so one string can carry several. With 2>&1 the error stream lands
  // in the returned text as well.
  return outputOf(std::string(QV_GAME_BINARY) + " --data-dir '" + dataDir + "' --edition " +
                  edition + (options.empty() ? "" : " " + options) + " --seed " +
                  std::to_string(seed) + " --script '" + script + "' 2>&1");
}

std::string runGameBinaryOn(const std::string& dataDir, const std::string& script) {
  return outputOf(std::string(QV_GAME_BINARY) + " --data-dir '" + dataDir + "' --script '" +
                  script + "' 2>&1");
}

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kZoneFrame = "grd_int_frame_subroom_impl";

// Whether `line` is of an object that `object` names (a name, or the start of names with '*').
bool names(const std::string& line, const char* object) {
  const std::string_view o(object);
  if (o.ends_with('*')) return line.starts_with(o.substr(0, o.size() - 1));
  // The space after the name is required, so "obj_a" takes "obj_a x=1" but not "obj_ab x=1", while
  // "obj_a*" takes both.
  return line.starts_with(o) && line.size() > o.size() && line[o.size()] == ' ';
}

void eraseAnimation(std::string& line) {
  // Cuts from sequence= up to text=, so fields between the two go as well and text= stays. A line
  // lacking either is left alone.
  const auto from = line.find(" sequence="), to = line.find(" text=");
  if (from != std::string::npos && to != std::string::npos) line.erase(from, to - from);
}

// Where the value that starts at `from` ends: at the next " name=" (a handler's value has spaces).
std::size_t valueEnd(const std::string& line, std::size_t from) {
  // For "on=call a b x=1" with from at 3, the spaces at 7 and 9 are followed by words without "=",
  // so they belong to the value; the one at 11 comes before "x=" and is returned, giving "call a
  // b".
  for (auto space = line.find(' ', from); space != std::string::npos;
       space = line.find(' ', space + 1)) {
    auto k = space + 1;
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can be.
    while (k < line.size() && (std::isalnum(static_cast<unsigned char>(line[k])) || line[k] == '_'))
      ++k;
    if (k > space + 1 && k < line.size() && line[k] == '=') return space;
  }
  return line.size();
}

}  // namespace

Strings withFieldsNotCompared(const Chapter& chapter, Strings lines) {
  for (auto& line : lines)
    for (const auto& n : chapter.reloadFieldsNotCompared) {
      if (line.rfind(std::string(n.object) + " ", 0) != 0) continue;
      // The leading space keeps a field x from matching inside max=.
      const std::string key = std::string(" ") + n.field + "=";
      const auto from = line.find(key);
      if (from == std::string::npos) continue;
      const auto value = from + key.size();
      // The field's name stays and only its value becomes "?", so a field present on one side and
      // absent on the other still counts as a difference.
      line.replace(value, valueEnd(line, value) - value, "?");
    }
  return lines;
}

// Left out: what the chapter leaves out (`replayLeftOut`, and the fields of
// `reloadFieldsNotCompared`), and the sequence and frame of an animation nobody sees (opacity 0),
// which the live play leaves where it ended and the replay where the layout starts it.
Strings comparedObjects(Harness& h, const Chapter& chapter, const std::string& room,
                        const Strings& zones) {
  // What pulses on a loop of its own stands where the clock has brought it: its opacity is left
  // out.
  std::set<std::string> looping;
  for (const auto& w : h.background())
    if (w.loop && w.kind == "track") looping.insert(w.name);
  Strings out;
  Strings pulsing;
  // Wider than looping, which takes only loops of kind "track": here a loop of whatever kind
  // counts, and only the gate glows below consult it.
  for (const auto& w : h.background())
    if (w.loop) pulsing.push_back(w.name);
  for (std::string line : roomState(h, room, zones)) {
    // A whole entry drops the object's line altogether; one that is not whole only loses its
    // animation further down.
    if (std::any_of(chapter.replayLeftOut.begin(), chapter.replayLeftOut.end(),
                    [&line](const ReplayLeftOut& l) { return l.whole && names(line, l.object); }))
      continue;
    // The interface's zone frame stays, hidden, with the zone last opened.
    if (line.starts_with(std::string(kZoneFrame) + " ") ||
        line.find(std::string(" parent=") + kZoneFrame + " ") != std::string::npos)
      continue;
    // So does its copy in a zone that a use closed by going straight into a minigame.
    if (line.substr(0, line.find(' ')).find("_int_frame_subroom") != std::string::npos) continue;
    if (looping.count(line.substr(0, line.find(' '))) != 0) {
      // Without an opacity field, from + 1 wraps to 0 and to means nothing, which is why the erase
      // is guarded by from.
      const auto from = line.find(" opacity="), to = line.find(' ', from + 1);
      if (from != std::string::npos) line.erase(from, to - from);
    }
    // A gate's glow pulses on a loop that starts as the room is entered: whether it glows is
    // compared, not where in its pulse it stands (which may be a moment at 0).
    if (const auto name = line.substr(0, line.find(' '));
        name.starts_with("g") && name.ends_with("_focus")) {
      const auto from = line.find(" opacity="), to = line.find(' ', from + 1);
      const bool pulses = std::find(pulsing.begin(), pulsing.end(), name) != pulsing.end();
      // A glow that loops counts as lit even at 0; one that does not loop is lit at 0.4, say, and
      // stays "opacity=0" when off. A glow already in looping lost its opacity above and passes
      // through unchanged.
      if (from != std::string::npos &&
          (pulses || line.compare(from, to - from, " opacity=0") != 0)) {
        line.replace(from, to - from, " opacity=lit");
        const auto seq = line.find(" sequence="), text = line.find(" text=");
        if (seq != std::string::npos && text != std::string::npos) line.erase(seq, text - seq);
      }
    }
    // The trailing space keeps opacity=0.5 from counting as hidden.
    if (line.find(" opacity=0 ") != std::string::npos ||
        std::any_of(chapter.replayLeftOut.begin(), chapter.replayLeftOut.end(),
                    [&line](const ReplayLeftOut& l) { return !l.whole && names(line, l.object); }))
      eraseAnimation(line);
    out.push_back(line);
  }
  return withFieldsNotCompared(chapter, out);
}

// The bar's items as a set: the bar keeps the order of the takes, the replay the list's.
Strings steadyState(Harness& h, const Chapter& chapter, const std::string& room,
                    const Strings& zones) {
  Strings out = comparedObjects(h, chapter, room, zones);
  Strings items = inventoryItems(h);
  std::sort(items.begin(), items.end());
  for (const auto& item : items) out.push_back("inventory " + item);
  for (auto part : {mapState(h), miniatureState(h), savedProgress(h)})
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

Strings ReplayCheck::differences(Harness& live, const std::string& room,
                                 const Strings& zones) const {
  const ReplayCheck& c = *this;
  // Saved first, since the replay starts from the files and would otherwise lack what the live
  // game holds only in memory.
  live.pf.profiles.saveAll();
  const Strings seen = steadyState(live, chapter, room, zones);
  // A wrong room name would leave both games without objects and let them agree, so an empty room
  // is reported as a difference.
  if (comparedObjects(live, chapter, room, zones).empty())
    return {"live: no objects under " + room};
  TempDir copy;
  // The replay plays on a copy, so nothing it saves can reach the live game's folder.
  copyDataDir(c.dataDir, copy.path());
  HarnessOptions o;
  o.data_dir = copy.path();
  o.seed = c.seed;
  o.build.collectors = c.edition == "collectors";
  Harness replayed(o);
  if (chapter.registerIn) chapter.registerIn(replayed);
  replayed.startLevel(chapter.level, c.profile, false);
  std::string why = replayed.runUntilIdle(120, "vid_int_button_");
  // A saved game may resume in another room; it is then sent to the wanted one, and the second
  // wait's answer replaces the first's.
  if (roomOnScreen(replayed.game.ctx()) != room) {
    replayed.run("cmn.GotoRoom('" + room + "')");
    why = replayed.runUntilIdle(120, "vid_int_button_");
  }
  if (!why.empty()) return {"replay: " + why};
  // The qualifier is needed: inside this member the plain name finds ReplayCheck::differences and
  // hides the free function.
  return test::differences(seen, steadyState(replayed, chapter, room, zones));
}

void ReplayCheck::see(Harness& live, const std::string& room) {
  for (const auto& [name, zones] : chapter.replayChecked) {
    if (room != name) continue;
    // Noted before the comparison, so a room that differs still counts as checked, and a room
    // entered twice is listed twice.
    checked.push_back(room);
    EXPECT_EQ(differences(live, room, zones), Strings{})
        << "entering " << room << ", room change " << checked.size();
  }
}

Strings ReplayCheck::unchecked(const Strings& rooms) const {
  Strings out;
  for (const auto& room : rooms)
    if (std::find(checked.begin(), checked.end(), room) == checked.end()) out.push_back(room);
  return out;
}

bool talking(Harness& h) {
  constexpr const char* kStrip = "obj_character_dialog_buttons";
  return h.pf.scene.exists(kStrip) && h.pf.scene.isShown(kStrip);
}

TalkAwareCheck::TalkAwareCheck(ReplayCheck& check, HintPlayer& player, std::string heldNow)
    : check_(check), held_(std::move(heldNow)) {
  // The callback captures this, so the object has to live as long as the player may still report
  // room changes.
  player.onRoomChange([this](Harness& live, const std::string& room) {
    if (talking(live))
      held_ = room;
    else
      check_.see(live, room);
  });
}

void TalkAwareCheck::step(Harness& live) {
  if (held_.empty() || talking(live)) return;
  // If the player has already left the held room, it is let go without a check; being absent from
  // checked, it can still turn up in unchecked.
  if (roomOnScreen(live.game.ctx()) == held_) check_.see(live, held_);
  held_.clear();
}

std::string transcriptEnd(const HintPlayer& player) {
  const std::string text = player.transcriptText();
  // A transcript shorter than 3000 characters comes back whole, as min keeps the start from
  // wrapping below zero.
  return text.substr(text.size() - std::min<std::size_t>(text.size(), 3000));
}

bool soundPlayed(const Harness& h, const std::string& part) {
  const Strings sounds = h.soundsPlayed();
  return std::any_of(sounds.begin(), sounds.end(), [&part](const std::string& line) {
    return line.find(part) != std::string::npos;
  });
}

bool skippedPuzzle(Harness& h, const std::string& event) {
  const auto entry = solve::savedEntry(h.game.ctx(), event);
  // An event with no saved entry counts as not skipped.
  return entry && entry->get("skip") == rt::Value(1);
}

}  // namespace qv::test
