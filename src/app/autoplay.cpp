#include "app/autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <utility>

#include "platform/headless/bus.h"
#include "platform/headless/media.h"
#include "platform/headless/services.h"
#include "platform/headless/test_automation.h"
#include "platform/headless/video.h"
#include "shared/calls/cheater.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/subroom.h"
#include "shared/cheater/player.h"
#include "shared/common/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"
#include "shared/solvers.h"

namespace qv::app {

namespace {

// The clock moves in steps this long, the menu's and the chapters' alike.
constexpr double kStep = 0.1;
constexpr double kMaxBudgetHours = 1000;
constexpr int kChapters = 4;
// The developer panel's hint key, which the automatic player presses before each hint.
const pf::Action kHintKey = pf::act::key(72);
constexpr const char* kHintButton = "obj_int_button_hint_button";
// The automatic player's own timers are its waiting, and the HUD buttons' videos (which stand on
// a frame) and the hint's sound timer come with every press: none is the game's work.
bool pressOwn(const std::string& work) {
  return work.starts_with("tmr_cheater_autobot") || work.starts_with("vid_int_button_") ||
         work == "tmr_common_hint_snd_time";
}
// Presses that show nothing, and presses that name the same step with nothing done, before the
// hint-following player takes one step.
constexpr int kQuietPresses = 2;
constexpr int kSamePresses = 3;
constexpr std::size_t kLastLogLines = 12;
// Steps of the clock between two looks for a collector's find in sight, or, where no chapter
// runs, for something on screen that waits for a person's answer (one a second).
constexpr int kLookSteps = 10;
// Simulated seconds the run may spend where no chapter runs, from the launch to the first
// chapter's start (57 s on the desktop) and from one chapter's end to the next one's start or the
// menu's completion line: a game that starts nothing fails the run instead of holding it.
constexpr double kOutsideBudget = 600;

// What the automatic player clears itself at its next cycle (a message dialog's button, a video,
// a tutorial page): a press that meets one is no stall, whatever the hint names.
bool blockerOnScreen(Context& ctx) {
  const auto active = [&ctx](const char* o) {
    const pf::ObjectProps* p = ctx.pf.scene.get(o);
    return p && p->active;
  };
  const bool dialog = solve::takesInput(ctx, "wnd_dialog_common") &&
                      (solve::takesInput(ctx, "dialog_common_button_left") ||
                       solve::takesInput(ctx, "dialog_common_button_center"));
  return dialog || active("int_dialog_video") || active("int_tutorial");
}

bool gameAtWork(Context& ctx, const solve::Registry& solvers) {
  if (cheater::inputLocked(ctx)) return true;
  const auto work = cheater::oneShots(ctx, solvers);
  return std::any_of(work.begin(), work.end(),
                     [](const pf::PendingWork& w) { return !pressOwn(w.name); });
}

bool hintOnItsWay(Context& ctx, const solve::Registry& solvers) {
  for (const auto& w : cheater::oneShots(ctx, solvers))
    if (w.name.starts_with("fx_hint_place_") || w.name.starts_with("obj_hint_place_")) return true;
  return false;
}

std::optional<double> readNumber(const std::string& w) {
  double n = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
  if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(n)) return std::nullopt;
  return n;
}

std::string formatSeconds(double s) {
  return rt::formatNumber(std::round(s * 10) / 10) + " s";
}

std::string kinds(const std::map<std::string, int>& steps) {
  if (steps.empty()) return "none";
  std::string out;
  for (const auto& [kind, n] : steps)
    out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(n);
  return out;
}

}  // namespace

std::string readAutoplay(const std::vector<std::string>& words, AutoplayOptions& o) {
  bool chapterGiven = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--only") {
      o.only = true;
    } else if (w == "--budget") {
      const auto hours = i + 1 < words.size() ? readNumber(words[i + 1]) : std::nullopt;
      if (!hours || *hours <= 0 || *hours > kMaxBudgetHours)
        return "--budget takes the hours a chapter may take, above 0 and at most " +
               rt::formatNumber(kMaxBudgetHours);
      o.budgetHours = *hours;
      ++i;
    } else if (w == "--seed") {
      std::uint64_t seed = 0;
      const std::string v = i + 1 < words.size() ? words[i + 1] : "";
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (v.empty() || ec != std::errc() || end != v.data() + v.size())
        return "--seed takes a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max());
      o.seed = seed;
      ++i;
    } else if (const auto n = readNumber(w); n && !chapterGiven) {
      if (*n != std::floor(*n) || *n < 1 || *n > kChapters)
        return "a chapter is a whole number from 1 to " + std::to_string(kChapters) + ": " + w;
      o.chapter = static_cast<int>(*n);
      chapterGiven = true;
    } else {
      return "usage: autoplay [CHAPTER] [--only] [--budget HOURS] [--seed N]";
    }
  }
  return "";
}

pf::headless::Options autoplayGameOptions(const pf::BuildInfo& console, const std::string& dataDir,
                                          const AutoplayOptions& o) {
  pf::headless::Options opts;
  opts.data_dir = dataDir;
  opts.build = console;
  opts.build.cheat = true;
  opts.build.editor = false;
  opts.build.config["autobot.auto_start_lvl"] = rt::Value(std::to_string(o.chapter));
  opts.build.config["autobot.speed"] = rt::Value("0");
  opts.build.config["autobot.save_scr"] = rt::Value("0");
  return opts;
}

Autoplay::Autoplay(Game& game, AutoplayOptions o, std::ostream& out, std::string dataDir)
    : game_(game), o_(o), out_(out), dataDir_(std::move(dataDir)) {
  // A conversation's strip takes no hint, a puzzle's search has no target the hint names, an
  // item the bar does not show and a pair dragged one onto the other are out of the bot's reach;
  // and a use whose place lies in another zone of the room has its comet on the item in the bar,
  // whose click does nothing, where the zone open must be closed and the place's zone opened.
  // The collector's finds have no hint at all: the player takes one it sees where it stands.
  for (auto kind : {cheater::StepKind::Answer, cheater::StepKind::Solve, cheater::StepKind::Drag,
                    cheater::StepKind::Close, cheater::StepKind::Gate, cheater::StepKind::PickUp})
    expected_.insert(cheater::kindName(kind));
  for (int n = 1; n <= kChapters; ++n) levels_[n] = "level" + std::to_string(n);
  // Nothing reads what the game asked of the players or sent on the bus over a whole run.
  game_.hp().sound().keepWholeRecord(false);
  game_.hp().video().keepWholeRecord(false);
  game_.hp().bus().keepWholeRecord(false);
}

bool Autoplay::expected(const std::string& kind) const {
  return expected_.count(kind) != 0;
}

bool Autoplay::fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason;
  return false;
}

void Autoplay::advance(double seconds) {
  game_.pf().clock.advance(seconds);
  readNotices();
  readSent();
}

void Autoplay::readNotices() {
  const auto& notices = game_.hp().test().notices();
  for (; noticesSeen_ < notices.size(); ++noticesSeen_) {
    const pf::Notice& notice = notices[noticesSeen_];
    if (notice.kind == pf::Notice::Kind::RepeatStop) repeatStop_ = true;
    if (notice.kind == pf::Notice::Kind::Completed && !completed_) {
      completed_ = true;
      out_ << "autoplay: the menu wrote \"" << notice.line << "\"\n" << std::flush;
    }
    if (chapter_ && notice.kind == pf::Notice::Kind::Fault) faults_.push_back(notice.line);
    if (notice.kind == pf::Notice::Kind::LevelSwitch) {
      const std::string& level = notice.level;
      bool chapter = false;
      for (const auto& [n, name] : levels_) chapter = chapter || name == level;
      // A player step that waits out the story's outro and its credits comes back in the menu:
      // the track won on the way is how the chapter ended.
      if (std::string won; chapter_ && chapter_->level != level && chapterEnded(won))
        endChapter(won, false);
      if (chapter_ && chapter_->level != level)
        endChapter(chapter ? "hand-over to " + level : "left for " + level, false);
      // A run of one chapter ends at its hand-over: the next one is not its to report.
      const bool onlyOver = o_.only && std::find(chaptersEnded_.begin(), chaptersEnded_.end(),
                                                 levels_[o_.chapter]) != chaptersEnded_.end();
      if (chapter && !onlyOver && (!chapter_ || chapter_->level != level)) startChapter(level);
      level_ = level;
    }
  }
}

void Autoplay::readSent() {
  auto& pf = game_.pf();
  auto& test = game_.hp().test();
  for (; sentSeen_ < test.sentCount(); ++sentSeen_) {
    const pf::Action& action = test.sentAt(sentSeen_);
    if (const double now = pf.clock.now(); now > transcribedAt_) {
      transcribe(pf::act::tick(std::round((now - transcribedAt_) * 1000) / 1000).line());
      transcribedAt_ = now;
    }
    transcribe(action.line());
    if (handing_) continue;
    if (action == kHintKey) {
      onHintPress();
      continue;
    }
    if (action.kind == pf::Action::Kind::Press) {
      const std::string hit = pf.pointer.objectAt(action.at.x, action.at.y);
      if (hit == kHintButton) continue;
      lastPressed_ = hit.empty() ? "nothing at " + rt::formatNumber(action.at.x) + " " +
                                       rt::formatNumber(action.at.y)
                                 : hit;
    }
    // The bot acted on something (a target, a blocker): this press showed something.
    if (action.kind != pf::Action::Kind::Release) quietSincePress_ = false;
  }
  // Each event is read once, here: the record need not grow with the whole game.
  test.forgetSent(sentSeen_);
}

std::string Autoplay::progressPrint() {
  Context& ctx = game_.ctx();
  std::string out = roomOnScreen(ctx) + "|" + qv::nameOrEmpty(calls::subroom::current(ctx)) + "|";
  auto record = ctx.pf.profiles.record();
  if (!record) return out;
  // A scene's finds are saved in its entry long before the scene is won: each one is progress,
  // though the step the hint names (the scene's win) stays the same.
  if (auto track = currentTrack(record))
    track->forEach([&out](const rt::Value& key, const rt::Value& entry) {
      if (!entry.isTable()) return;
      if (entry.get("done") == rt::Value(1)) {
        out += key.toString() + ",";
      } else if (auto found = entry.get("found").table()) {
        out += key.toString() + ":" + std::to_string(found->length()) + ",";
      }
    });
  return out;
}

void Autoplay::countEvents() {
  if (!chapter_) return;
  auto names = game_.rt().global("game").get("progress_names").table();
  auto record = game_.pf().profiles.record();
  if (!names || !record) return;
  auto track = currentTrack(record);
  // Every hint press counts the whole list again: each name is looked up as the list holds it,
  // along the track's own order, without a string made for it.
  static const rt::Value kDone("done");
  const rt::Value one(1);
  int listed = 0, done = 0;
  std::size_t near = 0;
  for (const rt::Value& n : names->list()) {
    if (!n.isString()) continue;
    ++listed;
    const rt::Value* entry = track ? track->findNear(n, near) : nullptr;
    const rt::Table* fields = entry ? entry->tableRef() : nullptr;
    const rt::Value* flag = fields ? fields->find(kDone) : nullptr;
    if (flag && *flag == one) ++done;
  }
  // The hand-over puts the list away: the last count stands.
  if (listed == 0) return;
  chapter_->listed = listed;
  chapter_->done = done;
}

void Autoplay::onHintPress() {
  if (!chapter_) return;
  ++chapter_->hintPresses;
  countEvents();
  const std::string print = progressPrint();
  cheater::Player reader(game_.ctx(), game_.solvers(), [](const std::string&) {});
  const std::string step = reader.hereStep();
  const bool nothingDone = print == lastPrint_;
  const bool blocked = blockerOnScreen(game_.ctx());
  quietPresses_ = quietSincePress_ && nothingDone && !blocked ? quietPresses_ + 1 : 0;
  // A press under the input lock names nothing: the game is busy, and the count starts again;
  // so does one that meets what the bot clears next.
  if (cheater::inputLocked(game_.ctx()) || blocked)
    samePresses_ = 0;
  else
    samePresses_ = step == lastStep_ && nothingDone ? samePresses_ + 1 : 1;
  if (!nothingDone) deferred_ = false;
  lastPrint_ = print;
  lastStep_ = step;
  quietSincePress_ = true;
  if (!step.empty() && (quietPresses_ >= kQuietPresses || samePresses_ >= kSamePresses))
    handOverDue_ = true;
}

bool Autoplay::handOver() {
  // The chapter whose stall it was may have ended since.
  if (!chapter_) return true;
  Context& ctx = game_.ctx();
  ++chapter_->takeovers;
  ++allTakeovers_;
  // Only the bot's public operation: stopped, one step by the player, started again.
  ctx.pf.clock.dispatch([&] { calls::cheater::autobotStartStop(ctx); });
  // A conversation that ends in a click on something it shows (a pocket to look into, a mirror
  // handed over) waits for that click while the interface takes no input, as its strip waits for
  // its buttons: the hint has no way to it.
  const bool inDialogue =
      !calls::common_impl::currentDialog(ctx).empty() || !solve::takesInput(ctx, kHintButton);
  if (!playerStep(inDialogue)) return false;
  // Not in the menu level, nor where the next chapter has started the bot already.
  if (chapter_)
    ctx.pf.clock.dispatch([&ctx] {
      if (!calls::cheater::autobotRunning(ctx)) calls::cheater::autobotStartStop(ctx);
    });
  quietPresses_ = 0;
  samePresses_ = 0;
  lastPrint_.clear();
  quietSincePress_ = true;
  return true;
}

bool Autoplay::playerStep(bool inDialogue) {
  Context& ctx = game_.ctx();
  handing_ = true;
  cheater::Player player(ctx, game_.solvers(), cheater::syntheticHands(ctx));
  // A step that ends a chapter (its last conversation, the outro and the credits after it) is
  // over at the level switch: what the next level does is the bot's again, and a chapter the
  // switch starts runs the bot by configuration.
  player.waitUntil([&test = game_.hp().test(), seen = noticesSeen_]() mutable {
    const auto& notices = test.notices();
    for (; seen < notices.size(); ++seen)
      if (notices[seen].kind == pf::Notice::Kind::LevelSwitch) return true;
    return false;
  });
  const auto outcome = player.step();
  const std::string kind = cheater::kindName(player.lastKind());
  const bool stepped = outcome == cheater::Player::Outcome::Stepped;
  // Counted for the chapter it was taken in, before the log tells of the switch it led to, which
  // ends that chapter; one taken where no chapter runs counts for the run alone.
  if (stepped) {
    if (chapter_) ++chapter_->steps[kind];
    ++allSteps_[kind];
    out_ << "autoplay: player step " << kind << ": " << player.lastHint() << "\n" << std::flush;
  }
  readNotices();
  readSent();
  handing_ = false;
  if (outcome == cheater::Player::Outcome::Stopped) {
    stop_ = player.stop();
    return fail("the hint-following player found no step: " + player.stop().why);
  }
  if (stepped && !expected(kind) &&
      !(inDialogue && player.lastKind() == cheater::StepKind::Click)) {
    stop_ = player.stop();
    stop_.hint = player.lastHint();
    return fail("a player step of a kind not expected: " + kind + " (" + player.lastHint() + ")");
  }
  return true;
}

void Autoplay::startChapter(const std::string& level) {
  chapter_ = Chapter{};
  chapter_->level = level;
  chapter_->startedAt = game_.pf().clock.now();
  quietPresses_ = samePresses_ = 0;
  lastPrint_.clear();
  lastStep_.clear();
  out_ << "autoplay: " << level << " starts at " << formatSeconds(chapter_->startedAt) << "\n"
       << std::flush;
}

void Autoplay::endChapter(const std::string& how, bool recount) {
  if (!chapter_) return;
  if (recount) countEvents();
  const double took = game_.pf().clock.now() - chapter_->startedAt;
  out_ << "autoplay: " << chapter_->level << " ends (" << how << ") after " << formatSeconds(took)
       << ": events done " << chapter_->done << " of " << chapter_->listed << ", hint presses "
       << chapter_->hintPresses << ", takeovers " << chapter_->takeovers << ", player steps "
       << kinds(chapter_->steps) << "\n"
       << std::flush;
  times_.emplace_back(chapter_->level, took);
  outsideSince_ = game_.pf().clock.now();
  if (how.rfind("hand-over", 0) == 0 || how.find("won") != std::string::npos)
    chaptersEnded_.push_back(chapter_->level);
  chapter_.reset();
}

bool Autoplay::chapterEnded(std::string& how) {
  if (!chapter_) return false;
  auto record = game_.pf().profiles.record();
  auto common = record ? trackCommon(currentTrack(record)) : nullptr;
  if (common && common->get("gamewin").truthy()) {
    const rt::Value track = currentProgress(record);
    how = "the \"" + (track.isString() ? track.str() : std::string("std")) + "\" track won";
    return true;
  }
  return false;
}

void Autoplay::transcribe(const std::string& line) {
  openTranscript();
  transcript_ << line << "\n";
}

void Autoplay::openTranscript() {
  if (transcriptOpened_) return;
  transcriptOpened_ = true;
  transcript_.open(dataDir_ + "/autoplay.transcript");
}

void Autoplay::writeTranscript() {
  // A run that sent nothing leaves an empty transcript.
  openTranscript();
  transcript_.close();
}

bool Autoplay::run() {
  auto& pf = game_.pf();
  const double budget = o_.budgetHours.value_or(AutoplayOptions::kDefaultBudgetHours) * 3600;
  const std::string wanted = levels_.count(o_.chapter) ? levels_[o_.chapter] : "";
  out_ << "autoplay: seed " << game_.seed() << "\n";
  game_.launch();
  outsideSince_ = pf.clock.now();
  if (watch_) watch_();
  bool onlyDone = false;
  while (failure_.empty() && !pf.app.quitRequested()) {
    // Counted before each step: a hand-over's step loads the next chapter's list.
    countEvents();
    advance(kStep);
    if (watch_) watch_();
    if (std::exchange(handOverDue_, false)) {
      // The hint shows its step now: the bot's click at the effect's end may yet take it, and
      // the next press tells.
      const bool wait = !deferred_ && hintOnItsWay(game_.ctx(), game_.solvers());
      deferred_ = wait;
      if (!wait && !handOver()) break;
    }
    if (chapter_) {
      // Work of the game between two presses shows that the last press led somewhere. Once one
      // step has shown it, the next press is what asks again: the pending work is listed only
      // while nothing has been seen yet.
      if (quietSincePress_ && gameAtWork(game_.ctx(), game_.solvers())) quietSincePress_ = false;
      // The collector's finds have no hint, so the bot never takes one: once a second, a find in
      // sight where the game takes input is the player's to pick up.
      if (!cheater::inputLocked(game_.ctx()) && !blockerOnScreen(game_.ctx()) &&
          ++sinceFindLook_ >= kLookSteps) {
        sinceFindLook_ = 0;
        cheater::Player reader(game_.ctx(), game_.solvers(), [](const std::string&) {});
        if (!reader.findInSight().empty()) handOverDue_ = true;
      }
    } else if (!calls::cheater::autobotRunning(game_.ctx()) && ++sinceAnswerLook_ >= kLookSteps) {
      // Where no chapter runs the bot does not either: what the game asks of a person before a
      // chapter starts (a phone's consent at its first launch) is the player's to answer.
      sinceAnswerLook_ = 0;
      cheater::Player reader(game_.ctx(), game_.solvers(), [](const std::string&) {});
      if (!reader.waitingAnswer().empty() && !playerStep(false)) break;
    }
    if (!faults_.empty()) fail("a fault in the log: " + faults_.front());
    if (std::string how; chapterEnded(how)) {
      const std::string level = chapter_->level;
      endChapter(how);
      if (o_.only && level == wanted) onlyDone = true;
    }
    if (o_.only && !wanted.empty()) {
      for (const auto& l : chaptersEnded_) onlyDone = onlyDone || l == wanted;
      if (onlyDone) break;
    }
    if (chapter_ && pf.clock.now() - chapter_->startedAt > budget)
      fail(chapter_->level + " overran its budget of " + rt::formatNumber(budget / 3600) +
           " h of simulated time");
    if (!chapter_ && pf.clock.now() - outsideSince_ > kOutsideBudget)
      fail("no chapter started within " + rt::formatNumber(kOutsideBudget) +
           " s of simulated time " +
           (times_.empty() ? std::string("after the launch")
                           : "after " + times_.back().first + "'s end") +
           " (at " + roomOnScreen(game_.ctx()) + ")");
  }
  if (failure_.empty() && repeatStop_)
    fail("the automatic player's repeat stop (100 clicks in one area)");
  if (failure_.empty() && !onlyDone) {
    if (!completed_)
      fail(pf.app.quitRequested() ? "the game quit before the menu's completion line"
                                  : "the game stopped before the menu's completion line");
  }
  if (chapter_) endChapter(failure_.empty() ? "the game quit" : "stopped: " + failure_);
  writeTranscript();
  out_ << "autoplay: the hint-following player took over " << allTakeovers_ << " times\n";
  if (failure_.empty()) {
    out_ << "autoplay: success\n" << std::flush;
    return true;
  }
  out_ << "autoplay: failure: " << failure_ << "\n";
  if (!stop_.why.empty() || stop_.step > 0) {
    out_ << "  player stop: " << stop_.text() << "\n";
  } else {
    // Where the hint search stands, as the player reads it.
    cheater::Player reader(game_.ctx(), game_.solvers(), [](const std::string&) {});
    out_ << "  player stop: hint " << reader.hereStep() << "; "
         << (cheater::inputLocked(game_.ctx()) ? "lock held" : "lock free") << "; next listed "
         << reader.nextStep() << "\n";
  }
  out_ << "  the bot's last click: " << (lastPressed_.empty() ? "none" : lastPressed_) << "\n";
  const auto& log = pf.log.lines();
  out_ << "  last log lines:\n";
  for (std::size_t i = log.size() > kLastLogLines ? log.size() - kLastLogLines : 0; i < log.size();
       ++i)
    out_ << "    " << log[i] << "\n";
  out_ << "  seed " << game_.seed() << "\n";
  out_ << "  data directory kept: " << dataDir_ << " (transcript autoplay.transcript)\n"
       << std::flush;
  return false;
}

}  // namespace qv::app
