/*
 * Stands in for the cursor, device, application and log services with state held in memory. The
 * device and application services put each call into a history before or while answering it, so a
 * test can read back what the game asked for. Two things can outlast the run: the consent, kept
 * through the profile store, and files copied into the documents folder. The log either keeps a
 * line itself or passes it to a replacement. The classes share no state with one another.
 */
#include "platform/headless/services.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace qv::pf::headless {

namespace fs = std::filesystem;

// ---- cursors ----

int HeadlessCursors::load(const std::string& path, int fallback) {
  // The number handed out is the index in cursors_, from 0. Loading the same path twice gives two
  // numbers.
  cursors_.push_back({path, fallback});
  return count() - 1;
}

void HeadlessCursors::reset() {
  // Numbering restarts at 0, so numbers handed out earlier are unknown until new loads reuse them.
  cursors_.clear();
  current_ = -1;
}

// The pointer goes into the vector, so it holds only until the next load() or reset().
const HeadlessCursors::Entry* HeadlessCursors::find(int number) const {
  return number >= 0 && number < count() ? &cursors_[static_cast<std::size_t>(number)] : nullptr;
}

void HeadlessCursors::set(int number) {
  if (find(number)) current_ = number;
}

std::string HeadlessCursors::path(int number) const {
  const Entry* e = find(number);
  return e ? e->path : std::string();
}

int HeadlessCursors::fallback(int number) const {
  const Entry* e = find(number);
  // 0 is also the answer for an unknown number, so it does not prove that the cursor was
  // registered.
  return e ? e->fallback : 0;
}

// ---- mobile ----

namespace {
constexpr const char* kConsentKey = "device_consent";
}  // namespace

HeadlessMobile::HeadlessMobile(DeviceOptions device, const pf::Clock* clock,
                               pf::ProfileStore* store)
    : device_(std::move(device)), clock_(clock), store_(store) {}

bool HeadlessMobile::consent() const {
  if (!store_) return consent_;
  auto settings = store_->settings();
  // Settings that cannot be had count as no consent.
  return settings && settings->get(kConsentKey) == Value(true);
}

void HeadlessMobile::setConsent(bool given) {
  // Kept with a store too, though consent() reads it only without one.
  consent_ = given;
  if (!store_) return;
  if (auto settings = store_->settings()) {
    settings->set(kConsentKey, given);
    store_->saveSettings();
  }
}

Value HeadlessMobile::request(const std::string& op, const rt::Args& args) {
  history_.push_back({op, args});
  // A set answer wins over everything below. One set for "gdpr_accept" therefore also keeps the
  // consent from changing.
  if (auto it = answers_.find(op); it != answers_.end()) return it->second;
  // The limit is inclusive: with not_ready = 2 the answer is false at 1.99 and true at 2.
  if (op == "game_can_start") return !clock_ || clock_->now() >= device_.not_ready;
  if (op == "consent_given") return consent();
  if (op == "gdpr_accept") {
    const Value given = args.empty() ? Value() : args[0];
    // A boolean is taken as it is; otherwise the value is read as a number, where 0 refuses.
    setConsent(given.isBool() ? given.truthy() : given.num(0) != 0);
    return {};
  }
  if (op == "build_version") return device_.build_version;
  if (op == "device_model") return device_.model;
  if (op == "device_language") return device_.language;
  return {};
}

void HeadlessMobile::analytics(int code, rt::TablePtr params) {
  // Bypasses request(), so an answer set for "analytics" plays no part.
  history_.push_back({"analytics", {Value(code), Value(std::move(params))}});
}

// ---- application control ----

namespace {

// The file `assetPath` names under `root`, when it resolves (links and ".." included) to
// something strictly inside `root`/assets.
std::optional<fs::path> assetInside(const fs::path& root, const std::string& assetPath) {
  const fs::path rel(assetPath);
  // Joining an absolute path to root would discard root, so such paths are refused before the
  // join.
  if (assetPath.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  std::error_code ec;
  // weakly_canonical also accepts a path whose last parts do not exist, so a missing file is not
  // refused here.
  const fs::path folder = fs::weakly_canonical(root / "assets", ec);
  if (ec) return std::nullopt;
  // Joined to root and not to the assets folder, so the path must itself lead there:
  // "assets/a.png" passes, while "a.png" does not unless it is a link into the folder.
  const fs::path file = fs::weakly_canonical(root / rel, ec);
  if (ec) return std::nullopt;
  auto f = file.begin();
  // Compared part by part and not as text, because "assets2/a.png" also begins with the letters of
  // "assets".
  for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
    if (f == file.end() || *f != *d) return std::nullopt;
  }
  // Refuses the assets folder itself, where no part is left over, and a path that ends without a
  // file name.
  if (f == file.end() || file.filename().empty()) return std::nullopt;
  return file;
}

}  // namespace

HeadlessAppControl::HeadlessAppControl(std::string data_dir, std::string assets_root)
    : dataDir_(std::move(data_dir)), assetsRoot_(std::move(assets_root)) {}

void HeadlessAppControl::quit() {
  quit_ = true;
  history_.push_back("quit");
}

bool HeadlessAppControl::record(const std::string& op, const std::string& assetPath, bool ok) {
  // Gives "copy assets/a.png" or "copy refused assets/a.png". ok is handed back so that callers
  // can record and return in one step.
  history_.push_back(op + (ok ? " " : " refused ") + assetPath);
  return ok;
}

bool HeadlessAppControl::copy(const std::string& op, const std::string& assetPath) {
  const auto source = assetInside(assetsRoot_, assetPath);
  if (!source) return record(op, assetPath, false);
  // In memory the request succeeds once the path is inside assets, whether or not the file exists.
  if (dataDir_.empty()) return record(op, assetPath, true);

  std::error_code ec;
  if (!fs::is_regular_file(*source, ec)) return record(op, assetPath, false);
  // Only the file name is kept, so the copy cannot land outside the documents folder.
  const fs::path documents = fs::path(dataDir_) / "documents";
  fs::create_directories(documents, ec);
  if (ec) return record(op, assetPath, false);
  // Files of the same name from different asset folders share one copy, and the later one replaces
  // the earlier.
  fs::copy_file(*source, documents / source->filename(), fs::copy_options::overwrite_existing, ec);
  return record(op, assetPath, !ec);
}

bool HeadlessAppControl::copyToDocuments(const std::string& assetPath) {
  return copy("copy", assetPath);
}

bool HeadlessAppControl::copySoundToDocuments(const std::string& assetPath) {
  return copy("copy_sound", assetPath);
}

bool HeadlessAppControl::installScreensaver(const std::string& assetPath) {
  // Only the path is checked and recorded; nothing is installed, and the file need not exist.
  return record("screensaver", assetPath, assetInside(assetsRoot_, assetPath).has_value());
}

// ---- debug log ----

void HeadlessDebugLog::write(const std::string& line) {
  if (!trace_ || tracing_) {
    record(line);
    return;
  }
  // The replacement may replace itself while it runs: the call keeps its own copy. The mark is
  // cleared however the call ends.
  const Trace trace = trace_;
  struct Mark {
    bool& on;
    explicit Mark(bool& flag) : on(flag) { on = true; }
    ~Mark() { on = false; }
  } mark(tracing_);
  trace(line);
}

pf::DebugLog::Trace HeadlessDebugLog::replaceTrace(Trace trace) {
  // The former replacement goes back to the caller, who can restore it later. Passing an empty
  // Trace brings back the platform's own output.
  std::swap(trace_, trace);
  return trace;
}

void HeadlessDebugLog::record(const std::string& line) {
  // Dropping in halves keeps the cost of a write constant on average.
  if (lines_.size() >= 2 * kKeptLines || bytes_ + line.size() > 2 * kKeptBytes) {
    std::size_t drop = lines_.size() > kKeptLines ? lines_.size() - kKeptLines : 0;
    std::size_t left = bytes_;
    for (std::size_t i = 0; i < drop; ++i) left -= lines_[i].size();
    // The new line counts towards the limit here. One longer than kKeptBytes therefore empties the
    // list and is then stored alone.
    for (; drop < lines_.size() && left + line.size() > kKeptBytes; ++drop)
      left -= lines_[drop].size();
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    bytes_ = left;
  }
  lines_.push_back(line);
  bytes_ += line.size();
  // Called after the line is stored, so an echo that reads lines() finds it there.
  if (echo_) echo_(line);
}

std::string HeadlessDebugLog::dateStamp() const {
  using namespace std::chrono;
  const double elapsed = clock_ ? std::max(0.0, clock_->now()) : 0.0;
  const sys_seconds start = sys_days{year{2026} / January / 1};
  // Rounded down to whole seconds. An elapsed 90061.5 is one day, one hour, one minute and one
  // second, which gives "2026-01-02 01:01:01".
  const sys_seconds at = start + seconds{static_cast<long long>(std::floor(elapsed))};
  const sys_days day = floor<days>(at);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{at - day};
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<long long>(time.hours().count()),
                static_cast<long long>(time.minutes().count()),
                static_cast<long long>(time.seconds().count()));
  return buf;
}

}  // namespace qv::pf::headless
