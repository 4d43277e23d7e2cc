// Headless forms of the smaller services: they record what they were asked and answer what a
// test set, and never reach the real system.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/profiles.h"
#include "platform/services.h"

namespace qv::pf::headless {

class HeadlessCursors : public pf::Cursors {
 public:
  int load(const std::string& path, int fallback) override;
  void reset() override;
  // A number that was never registered leaves the current cursor as it is.
  void set(int number) override;
  int current() const override { return current_; }
  int count() const override { return static_cast<int>(cursors_.size()); }
  std::string path(int number) const override;
  int fallback(int number) const;

 private:
  struct Entry {
    std::string path;
    int fallback = 0;
  };
  const Entry* find(int number) const;
  std::vector<Entry> cursors_;
  int current_ = -1;  // none set yet
};

class HeadlessCache : public pf::ResourceCache {
 public:
  void unloadTextures(const std::string& obj) override { history_.push_back("unload " + obj); }
  void clearUnused() override { history_.push_back("clear_unused"); }
  const std::vector<std::string>& history() const override { return history_; }

 private:
  std::vector<std::string> history_;
};

// What the headless phone or tablet reports about itself.
struct DeviceOptions {
  // Seconds from launch until the device has finished starting ("game_can_start" says no
  // before); 0: ready at once.
  double not_ready = 0;
  std::string model = "headless device";
  std::string language = "en";
  std::string build_version = "1";
};

class HeadlessMobile : public pf::MobileServices {
 public:
  // Without a clock the device is ready at once; without a store the consent lasts for the run.
  HeadlessMobile(DeviceOptions device = {}, const pf::Clock* clock = nullptr,
                 pf::ProfileStore* store = nullptr);

  // Records the request and answers what `setAnswer` gave for its op; without one, what a
  // device that has started answers: "game_can_start" (after `not_ready`), "consent_given"
  // (kept in the platform settings, as a device keeps it from one launch to the next, and
  // changed by "gdpr_accept" {1} or {0}), "build_version", "device_model", "device_language";
  // nil for anything else.
  Value request(const std::string& op, const rt::Args& args = {}) override;
  void setAnswer(const std::string& op, Value answer) override { answers_[op] = std::move(answer); }
  // Recorded as op "analytics" with args {code, params}.
  void analytics(int code, rt::TablePtr params) override;
  const std::vector<pf::DeviceCall>& history() const override { return history_; }

 private:
  bool consent() const;
  void setConsent(bool given);

  DeviceOptions device_;
  const pf::Clock* clock_;
  pf::ProfileStore* store_;
  bool consent_ = false;  // without a store
  std::map<std::string, Value> answers_;
  std::vector<pf::DeviceCall> history_;
};

class HeadlessAppControl : public pf::AppControl {
 public:
  // data_dir "" keeps everything in memory: requests are only recorded.
  HeadlessAppControl(std::string data_dir, std::string assets_root);

  void quit() override;
  bool quitRequested() const override { return quit_; }
  void openBrowser(const std::string& address) override {
    history_.push_back("browser " + address);
  }
  // Only files that resolve inside <assets_root>/assets/ are copied, always into
  // <data_dir>/documents/ under their own file name.
  bool copyToDocuments(const std::string& assetPath) override;
  // Recorded as "copy_sound <path>".
  bool copySoundToDocuments(const std::string& assetPath) override;
  bool installScreensaver(const std::string& assetPath) override;
  const std::vector<std::string>& history() const override { return history_; }

 private:
  bool record(const std::string& op, const std::string& assetPath, bool ok);
  bool copy(const std::string& op, const std::string& assetPath);

  std::string dataDir_;
  std::string assetsRoot_;
  bool quit_ = false;
  std::vector<std::string> history_;
};

class HeadlessDebugLog : public pf::DebugLog {
 public:
  HeadlessDebugLog() = default;
  explicit HeadlessDebugLog(std::function<void(const std::string&)> echo)
      : echo_(std::move(echo)) {}

  // The console and the tests look at recent lines only: the oldest are dropped so that at
  // most 2 × kKeptLines lines and 2 × kKeptBytes bytes (beside the newest line) stay in memory,
  // and the newest kKeptLines are always there unless they hold more than kKeptBytes.
  static constexpr std::size_t kKeptLines = 10'000;
  static constexpr std::size_t kKeptBytes = 4u << 20;

  // The platform's own output records the line and echoes it; a replacement gets it instead.
  void write(const std::string& line) override;
  Trace replaceTrace(Trace trace) override;
  // What the platform's own output recorded; lines a replacement received are not among them.
  const std::vector<std::string>& lines() const override { return lines_; }
  // The simulated clock starts on 2026-01-01 00:00:00; without a clock the stamp stays there.
  std::string dateStamp() const override;
  void setClock(const pf::Clock* clock) { clock_ = clock; }

 private:
  void record(const std::string& line);

  std::function<void(const std::string&)> echo_;
  Trace trace_;
  // A line written from inside the replacement goes to the platform's own output, so a
  // replacement that logs cannot call itself without end.
  bool tracing_ = false;
  const pf::Clock* clock_ = nullptr;
  std::vector<std::string> lines_;
  std::size_t bytes_ = 0;  // the characters of `lines_`
};

}  // namespace qv::pf::headless
