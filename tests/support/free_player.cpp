#include "support/free_player.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "app/console.h"
#include "app/moves.h"
#include "platform/headless/pointer.h"
#include "platform/headless/test_automation.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/subroom.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/live_replay.h"
#include "support/playthrough.h"
#include "support/reload_run.h"
#include "support/scene_state.h"

namespace qv::test {

namespace {

using Strings = std::vector<std::string>;

constexpr double kTick = 0.1;
// What runs by itself after a move (a take's flight, a use's animation, a video, the credits'
// roll of 122 s) ends within this; beyond it the work never ends.
constexpr int kSettleTicks = 1500;
// A lock may stand this long with nothing under way and nothing a click reaches.
constexpr double kLockExplained = 30;
// The hint-following player's report of a step taken that did not end the chapter, and of one
// that the game took without a change.
constexpr const char* kStepTaken = "no end after 1 steps";
constexpr const char* kChangedNothing = "the step changed nothing";
constexpr std::size_t kUndoneShown = 3;
constexpr std::size_t kSkippedShown = 5;
// The HUD's buttons a person must be able to press whenever nothing is under way.
constexpr const char* kHud[] = {"obj_int_button_hint", "obj_int_button_map", "obj_int_button_menu"};
// While a conversation or an opening holds the interface, a person's eye goes to what still
// answers: the room's gates, exits and closes are drawn this many times as often.
constexpr double kScriptedControlWeight = 6;
// Left to a person: the HUD's menu button leads out of the chapter to the options and the main
// menu (the way back is a reload, which the player draws by itself); the bar's lock lets the
// bar hide itself until the pointer comes over it, a pointer move and no click.
constexpr const char* kLeftAlone[] = {"obj_int_button_menu", "obj_int_button_lock"};
constexpr const char* kMapControls = "obj_int_map_impl_";
constexpr const char* kSkipButton = "obj_int_button_skip_button";
constexpr std::string_view kScenePrefix = "ho_";
// Times the hint-following player may stop, with a drawn move after each, while no further
// event is done, before the player looks again in a fresh game.
constexpr int kStrandedAfter = 8;

std::string text(const rt::Value& v) {
  return v.isString() ? v.str() : "";
}

// A control that leaves or ends what is on screen: a gate into a zone, a scene, a minigame or a
// room, an exit, a close.
bool storyControl(const std::string& object) {
  for (const char* gate : {"gzz_", "gho_", "gmg_", "grm_"})
    if (object.starts_with(gate)) return true;
  return object.ends_with("_close") || object.find("_close_") != std::string::npos ||
         object.find("exit") != std::string::npos;
}

// The events done on the chapter's track.
Strings doneEvents(Harness& h, const Chapter& chapter) {
  Strings out;
  if (auto track = progressTrack(h.pf.profiles.record(), chapter.track))
    for (const auto& [event, entry] : track->entries())
      if (entry.get("done") == rt::Value(1)) out.push_back(event.toString());
  return out;
}

// Where a person stands, as the run reports it.
struct Place {
  std::string room, zone;
  std::string text() const { return zone.empty() ? room : room + "/" + zone; }
};

class FreePlayer {
 public:
  FreePlayer(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
             const FreeOptions& o)
      : chapter_(chapter), start_(start), case_(c), o_(o), draw_(o.seed) {
    run_.seed = o.seed;
  }

  FreeRun play() {
    fresh();
    if (start_.setUp) start_.setUp(*g_->h);
    for (const auto& line : start_.lines(case_)) say(line);
    for (run_.moves = 1; run_.moves <= o_.maxMoves; ++run_.moves) {
      if (!settle()) return run_;
      if (chapter_.end->reached(*g_->h)) return atTheEnd();
      if (listed_.empty() && inTheChapter(h(), chapter_)) listed_ = listedEvents(h());
      if (!checked()) return run_;
      const std::string was = place().room;
      if (!move()) return run_;
      if (!settle()) return run_;
      if (chapter_.end->reached(*g_->h)) return atTheEnd();
      if (!hudAnswers()) return run_;
      const bool roomChanged = place().room != was;
      if (inTheGame() &&
          (chance(1.0 / o_.reloadOneIn) || (roomChanged && chance(o_.reloadOnRoomChange))))
        if (!reload()) return run_;
    }
    run_.moves = o_.maxMoves;
    // The steps the hint still had to lead to: those without a hint record (tutorial pages,
    // story beats) follow from them.
    const rt::Value hints = h().rt.global("game").get("hint");
    for (const auto& e : listedEvents(*g_->h)) {
      if (run_.undone.size() == kUndoneShown) break;
      if (!isDone(e) && hints.get(e).table() && !leftUndone(chapter_, e, case_))
        run_.undone.push_back(e);
    }
    return ended(FreeRun::End::NoEnd);
  }

  // What the console answers for the track's progress where the game stands.
  std::string endState() {
    out_.str("");
    console_->execute(std::string("state progress.") + chapter_.track);
    return out_.str();
  }

 private:
  void fresh() {
    g_.reset();
    g_ = std::make_unique<RunGame>(chapter_, case_, dir_.path());
    console_ = std::make_unique<app::Console>(g_->h->game, out_);
    noticesSeen_ = 0;
    heardFrom_ = 0;
    wrongWatch_ = rt::Value();
  }

  Harness& h() { return *g_->h; }

  // The wrong-use reactions counted from here on; a level load makes the game's table anew.
  void watchWrongUses() {
    auto cmn = h().rt.module("cmn");
    if (!cmn || (!wrongWatch_.isNil() && cmn->get("WrongApply") == wrongWatch_)) return;
    countWrongUses(h(), wrongUses_);
    wrongWatch_ = cmn->get("WrongApply");
  }

  // The end reached: with story on the way there left undone, a finding.
  FreeRun atTheEnd() {
    Strings skipped = undoneOnTheWay(h(), chapter_, listed_, case_);
    std::erase_if(skipped, [this](const std::string& e) { return optional(chapter_, e, case_); });
    if (skipped.empty()) return ended(FreeRun::End::Chapter);
    std::string named;
    for (std::size_t k = 0; k < std::min(skipped.size(), kSkippedShown); ++k)
      named += (k ? " " : "") + skipped[k];
    found("skipped", named + (skipped.size() > kSkippedShown
                                  ? " (" + std::to_string(skipped.size()) + " undone)"
                                  : ""));
    return run_;
  }

  // Whether the object and all above it show.
  bool shown(const std::string& object) {
    const auto& scene = h().hp.scene();
    for (std::string n = object; !n.empty(); n = scene.parent(n))
      if (!scene.getProp(n, "visible").truthy() || scene.getProp(n, "opacity").num(1) <= 0)
        return false;
    return true;
  }

  // A conversation holds the place on screen: its group stands in the room shown. One left
  // behind in another room holds nothing here.
  bool inConversation() {
    Context& ctx = h().game.ctx();
    const std::string group = calls::common_impl::currentDialog(ctx);
    const auto& scene = h().hp.scene();
    return !group.empty() && scene.exists(group) && scene.isWithin(group, roomOnScreen(ctx));
  }

  // What a press at a shown HUD button's centre reaches when it is not the button: "" where the
  // button takes it or something shown over it (a card, the map, a dialog) answers instead.
  std::string hudMiss(const char* button) {
    const auto& scene = h().hp.scene();
    if (!scene.exists(button) || !shown(button)) return "";
    const auto at = h().hp.pointer().centreOf(button);
    if (!at) return "";
    const std::string hit = h().hp.pointer().objectAt(at->x, at->y);
    if (hit == button || scene.isWithin(hit, button)) return "";
    if (!hit.empty() && !scene.isWithin(hit, roomOnScreen(h().game.ctx()))) return "";
    return hit.empty() ? "nothing" : hit;
  }

  // A conversation or an opening holds the interface.
  bool scriptedMoment() { return inConversation() || !hudMiss(kHud[0]).empty(); }

  // With nothing under way (no conversation, video, cut scene or lock) the HUD's buttons take a
  // press at their centres; false on a finding.
  bool hudAnswers() {
    if (!inTheGame() || h().locked() || inConversation() ||
        rt::getPath(h().rt.global("common_impl"), {"video_inprogress"}).truthy())
      return true;
    for (const char* button : kHud)
      if (const std::string miss = hudMiss(button); !miss.empty())
        return found("hud", std::string(button) + " takes no press at its centre (it reaches " +
                                miss + ") with nothing under way");
    return true;
  }

  void say(const std::string& line) {
    run_.transcript.push_back(line);
    out_.str("");
    console_->execute(line);
  }

  // The hint-following player's lines since it was last heard, into the transcript.
  void hear() {
    const Strings& lines = g_->player->transcript();
    run_.transcript.insert(run_.transcript.end(), lines.begin() + heardFrom_, lines.end());
    heardFrom_ = lines.size();
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(draw_) < p; }

  Place place() {
    Context& ctx = h().game.ctx();
    return {roomOnScreen(ctx), text(calls::subroom::current(ctx))};
  }

  bool isDone(const std::string& event) {
    return rt::getPath(rt::Value(h().pf.profiles.record()),
                       {"progress", chapter_.track, event, "done"}) == rt::Value(1);
  }

  bool inTheGame() { return !h().rt.global("cmn").get("is_inmenunow").truthy(); }

  FreeRun ended(FreeRun::End end) {
    run_.end = end;
    return run_;
  }

  bool found(const std::string& check, const std::string& detail) {
    run_.end = FreeRun::End::Finding;
    run_.check = check;
    run_.place = place().text();
    run_.detail = detail;
    return false;
  }

  // Ticks until nothing one-shot is under way and the lock is free, or the lock stands with
  // something on screen a click reaches (a dialogue's continue); false on a finding.
  bool settle() {
    double lockedFor = 0;
    for (int i = 0; i < kSettleTicks; ++i) {
      if (h().pendingOneShots().empty()) {
        if (!h().locked()) return true;
        // Looked at as the lock begins to stand and once more when it has stood too long.
        if (lockedFor == 0 || lockedFor >= kLockExplained) {
          if (!app::movesHere(h().game).empty()) return true;
          if (lockedFor >= kLockExplained)
            return found("lock", "the input lock held " + rt::formatNumber(lockedFor) +
                                     " s with nothing under way and nothing to click");
        }
        lockedFor += kTick;
      }
      say("tick " + rt::formatNumber(kTick));
    }
    std::string busy;
    for (const auto& w : h().pendingOneShots()) busy += " " + w.kind + " " + w.name;
    return found("busy",
                 "still busy after " + rt::formatNumber(kTick * kSettleTicks) + " s:" + busy);
  }

  // The faults the game told since the last look.
  bool checked() {
    if (const std::size_t done = doneEvents(h(), chapter_).size(); done != doneSeen_) {
      doneSeen_ = done;
      hintStops_ = 0;
    }
    const auto& notices = h().hp.test().notices();
    for (; noticesSeen_ < notices.size(); ++noticesSeen_)
      if (notices[noticesSeen_].kind == pf::Notice::Kind::Fault)
        return found("fault", notices[noticesSeen_].line);
    return true;
  }

  bool move() {
    Context& ctx = h().game.ctx();
    auto moves = app::movesHere(h().game);
    std::erase_if(moves, [](const app::PlayMove& m) {
      return std::find(std::begin(kLeftAlone), std::end(kLeftAlone), m.object) !=
             std::end(kLeftAlone);
    });
    const auto hinted = app::hintedMove(ctx);
    // A hint whose step no listed move makes is followed by the hint-following player.
    const bool unreached = hinted && std::none_of(moves.begin(), moves.end(), [&](const auto& m) {
                             return app::sameStep(m, hinted);
                           });
    // The map lies over the place; the hint-following player leaves it to a person, who
    // travels or closes it.
    const bool onTheMap = std::any_of(moves.begin(), moves.end(), [](const app::PlayMove& m) {
      return m.object.starts_with(kMapControls);
    });
    if (!moves.empty() && onTheMap) return drawn(moves);
    // With every hinted step done the chapter's end may still lie ahead (a last dialogue, the
    // outro, the credits): what leads there is what the hint-following player answers.
    const bool allHinted = g_->player->nextStep().empty();
    if (moves.empty() || unreached || allHinted || chance(o_.weight)) {
      if (hintStep()) return true;
      // It may stand before something a person opened and it does not know (the map, a panel
      // of the bar), which a later move closes; a hint that leads nowhere however often it is
      // asked while nothing more is done, whatever is tried between, has stranded the player.
      // A fresh game on the saved profile shows the place as a person coming back finds it:
      // where the hint leads nowhere even there, the player is stranded.
      // A minigame its solver cannot finish from where the moves left it is skipped, as a
      // person does, once the skip is ready: while it shows, nothing is stranded yet.
      const bool skippable = std::any_of(moves.begin(), moves.end(), [](const app::PlayMove& m) {
        return m.object == kSkipButton;
      });
      if (!skippable && ++hintStops_ >= kStrandedAfter) {
        // A step the game refused that a fresh game takes was never the player's to cure: a
        // person without a reload keeps the fault.
        const std::string refused = refused_, refusedAt = refusedAt_;
        if (!reload()) return false;
        const std::string at = place().text();
        if (!hintStep())
          return found("soft-lock", g_->player->nextStep().empty()
                                        ? "the hint offers nothing and " +
                                              std::string(chapter_.end->name) + " is not reached"
                                        : "the hint leads nowhere: " + g_->player->stop().text());
        if (!refused.empty() && at == refusedAt)
          return found("cured", refused + " until a reload, and a fresh game takes it");
        hintStops_ = 0;
        return true;
      }
      if (moves.empty()) return true;
    }
    return drawn(moves);
  }

  bool drawn(const std::vector<app::PlayMove>& moves) {
    std::vector<double> weights(moves.size(), 1);
    if (scriptedMoment())
      for (std::size_t k = 0; k < moves.size(); ++k)
        if (storyControl(moves[k].object)) weights[k] = kScriptedControlWeight;
    const auto k = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(draw_);
    for (const auto& line : moves[k].lines) say(line);
    return true;
  }

  // The step the hint-following player takes; false where it stopped, or where it had nothing
  // left to take or answer while the chapter's end is not reached.
  // A step the game refuses (a drop answered by the wrong-use reaction, a press that changes
  // nothing) is remembered with the place, for the look after a reload. Putting down what the
  // game handed to the pointer is no step of the hint's.
  bool hintStep() {
    ++run_.hinted;
    watchWrongUses();
    const int wrongBefore = wrongUses_;
    const std::string at = place().text();
    const bool putDown = !h().hp.pointer().dragged().empty();
    const bool done = g_->player->play(1);
    hear();
    if (done) return chapter_.end->reached(h());
    const PlayerStop& stop = g_->player->stop();
    const std::string step =
        "the hint's step " + (stop.hint.empty() ? g_->player->nextStep() : stop.hint);
    if (wrongUses_ > wrongBefore) {
      refused_ = step + " met the wrong-use reaction";
    } else if (stop.why == kStepTaken) {
      refused_.clear();
      return true;
    } else {
      refused_ = stop.why == kChangedNothing && !putDown ? step + " changed nothing" : "";
    }
    refusedAt_ = at;
    return false;
  }

  // Saves, tears the game down and goes on in a fresh game on the profile; what was done, held
  // and where must be as it was.
  bool reload() {
    const Strings done = doneEvents(h(), chapter_);
    // A scene won just before the save hands its items over and takes the one it was played
    // from in the live game only as the player leaves it, while a fresh game has its win at
    // once: the bar is held against the fresh game's only outside a won scene.
    const std::string on = place().room;
    const bool wonScene =
        on.starts_with(kScenePrefix) && isDone("win_" + on.substr(kScenePrefix.size()));
    const Strings held = wonScene ? Strings{} : heldItems();
    // A won scene records its exit as the room to come back to: the record, not the screen,
    // says where the fresh game enters.
    const std::string was =
        text(rt::getPath(rt::Value(h().pf.profiles.record()),
                         {"progress", chapter_.track, "common", "currentroom"}));
    quitAndLetGo(h());
    ++run_.reloads;
    fresh();
    run_.transcript.push_back(kRelaunchLine);
    const std::string entered = resumeSaved(chapter_, start_, *g_, &run_.transcript);
    if (!settle()) return false;
    if (entered != was) return found("reload", "saved for " + was + ", entered " + entered);
    for (const auto& e : done)
      if (!isDone(e)) return found("reload", e + " was done before the reload and is not after it");
    // An item more (a won scene's, handed over at once) is nothing lost.
    const Strings now = heldItems();
    for (const auto& item : held)
      if (!std::binary_search(now.begin(), now.end(), item))
        return found("reload", item +
                                   " was held before the reload and is not after it; held "
                                   "before: " +
                                   join(held) + "; after: " + join(now));
    return true;
  }

  // The bar's items as a set: a fresh game puts them in the list's order, a play in the order
  // of the takes.
  Strings heldItems() {
    Strings items = inventoryItems(h());
    std::sort(items.begin(), items.end());
    return items;
  }

  static std::string join(const Strings& s) {
    std::string out;
    for (const auto& x : s) out += (out.empty() ? "" : " ") + x;
    return out;
  }

  const Chapter& chapter_;
  const ChapterStart& start_;
  const ChapterCase& case_;
  FreeOptions o_;
  std::mt19937_64 draw_;
  TempDir dir_;
  std::unique_ptr<RunGame> g_;
  std::ostringstream out_;
  std::unique_ptr<app::Console> console_;
  std::size_t noticesSeen_ = 0, heardFrom_ = 0;
  int hintStops_ = 0;
  std::size_t doneSeen_ = 0;
  // The chapter's list as its first room holds it.
  Strings listed_;
  int wrongUses_ = 0;
  rt::Value wrongWatch_;
  std::string refused_, refusedAt_;
  FreeRun run_;
};

}  // namespace

std::string FreeRun::text() const {
  const std::string head = "seed " + std::to_string(seed) + " ";
  switch (end) {
    case End::Chapter:
      return head + "reached the end in " + std::to_string(moves) + " moves";
    case End::Finding:
      return head + "move " + std::to_string(moves) + " at " + place + ": " + check + ": " + detail;
    case End::NoEnd: {
      std::string out = head + "no end in " + std::to_string(moves) + " moves; first undone:";
      for (const auto& e : undone) out += " " + e;
      if (undone.empty()) out += " none hinted";
      return out;
    }
  }
  return head;
}

FreeRun playFree(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c,
                 const FreeOptions& options) {
  FreePlayer player(chapter, start, c, options);
  FreeRun run = player.play();
  run.endState = player.endState();
  return run;
}

void writeTranscript(const std::string& path, const FreeRun& run, const ChapterCase& c) {
  std::ofstream file(path);
  // Every free run's game draws from seed 1; the run's own seed draws its moves.
  file << transcriptOptions(c, 1) << "\n";
  for (const auto& line : run.transcript) file << line << "\n";
}

namespace {

constexpr const char* kHuntVar = "QV_HUNT";

struct Hunt {
  std::uint64_t first = 0, last = 0;
  double weight = 0;
  std::string dir;
};

bool readWhole(std::string_view word, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

// "A..B|W|DIR", with A <= B and W within [0, 1].
std::optional<Hunt> readHunt(const std::string& spec) {
  const auto bar1 = spec.find('|'), bar2 = spec.find('|', bar1 + 1);
  if (bar1 == std::string::npos || bar2 == std::string::npos) return std::nullopt;
  const std::string range = spec.substr(0, bar1), weight = spec.substr(bar1 + 1, bar2 - bar1 - 1);
  const auto dots = range.find("..");
  Hunt h;
  h.dir = spec.substr(bar2 + 1);
  if (dots == std::string::npos || !readWhole(std::string_view(range).substr(0, dots), h.first) ||
      !readWhole(std::string_view(range).substr(dots + 2), h.last) || h.first > h.last ||
      h.dir.empty())
    return std::nullopt;
  const auto [end, ec] = std::from_chars(weight.data(), weight.data() + weight.size(), h.weight);
  if (ec != std::errc() || end != weight.data() + weight.size() || !(h.weight >= 0) || h.weight > 1)
    return std::nullopt;
  return h;
}

const char* endWord(FreeRun::End end) {
  switch (end) {
    case FreeRun::End::Chapter:
      return "end";
    case FreeRun::End::Finding:
      return "finding";
    case FreeRun::End::NoEnd:
      return "no-end";
  }
  return "";
}

}  // namespace

bool huntFromEnvironment(const Chapter& chapter, const ChapterStart& start, const ChapterCase& c) {
  const char* spec = std::getenv(kHuntVar);
  if (!spec) return false;
  const auto hunt = readHunt(spec);
  if (!hunt) {
    std::cout << "hunt: " << kHuntVar << " is not A..B|W|DIR: " << spec << std::endl;
    return true;
  }
  for (std::uint64_t seed = hunt->first; seed <= hunt->last; ++seed) {
    const FreeRun run = playFree(chapter, start, c, {.seed = seed, .weight = hunt->weight});
    std::cout << "hunt-seed " << seed << " " << run.moves << " " << endWord(run.end) << " "
              << run.text() << std::endl;
    if (run.end == FreeRun::End::Chapter) continue;
    writeTranscript(
        hunt->dir + "/" + chapter.transcriptStem + "_seed" + std::to_string(seed) + ".transcript",
        run, c);
  }
  return true;
}

}  // namespace qv::test
