// The test automation: the test mode as a record, and synthetic input on the console's own
// input path. The console's `key` and `type` deliver at once through `keyNow` and `typeNow`;
// the synthetic forms queue the same delivery behind the sending call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/action.h"
#include "platform/config.h"
#include "platform/headless/bus.h"
#include "platform/headless/clock.h"
#include "platform/headless/pointer.h"
#include "platform/notices.h"
#include "platform/services.h"

namespace qv::pf::headless {

class HeadlessTestAutomation : public pf::TestAutomation {
 public:
  HeadlessTestAutomation(HeadlessClock& clock, HeadlessPointer& pointer, HeadlessBus& bus,
                         pf::Build& build, std::function<std::vector<PendingWork>()> pending);

  // The mode moves no time: the clock moves only when its driver advances it.
  void setMode(bool on, double speed) override;
  bool mode() const override { return on_; }
  double speed() const override { return speed_; }
  Value config(const std::string& key) const override { return build_.config(key); }
  void setConfig(const std::string& key, Value v) override { build_.edit().config[key] = v; }

  void press(double x, double y) override;
  void move(double x, double y) override;
  void release(double x, double y) override;
  void dragRelease(double x, double y) override;
  void key(int code) override;
  void type(const std::string& text) override;
  std::vector<PendingWork> pendingWork() const override { return pending_(); }

  // ---- the console's immediate forms ----
  void keyNow(int code);
  void typeNow(const std::string& text);
  // Every synthetic event sent so far as the action of the console line that makes it
  // ("press 10 20", "move 10 20", "release", "key 72", "type cheater"), in sending order: a
  // record to read. A driver that reads it as it goes over a whole game lets it forget what it
  // has read (forgetSent): then it holds what was sent since.
  const std::vector<Action>& sent() const { return sent_; }
  // How many were sent in all, the forgotten ones included; and one of them by that count.
  std::size_t sentCount() const { return forgotten_ + sent_.size(); }
  const Action& sentAt(std::size_t index) const { return sent_[index - forgotten_]; }
  // Drops those sent before the `count`th, read already.
  void forgetSent(std::size_t count);
  // What the game told of its course (`pf::tell`), in the order told, with the platform's own
  // script errors told while no game listens for them.
  const std::vector<Notice>& notices() const { return notices_; }
  void notice(Notice notice) { notices_.push_back(std::move(notice)); }

 private:
  // After the sending callback, or at the next step when sent outside any callback.
  void later(std::function<void()> op);
  void record(Action action) { sent_.push_back(std::move(action)); }
  void sendRelease(double x, double y, bool moveFirst);

  HeadlessClock& clock_;
  HeadlessPointer& pointer_;
  HeadlessBus& bus_;
  pf::Build& build_;
  std::function<std::vector<PendingWork>()> pending_;
  bool on_ = false;
  double speed_ = 1;
  std::vector<Action> sent_;
  std::size_t forgotten_ = 0;
  std::vector<Notice> notices_;
  std::optional<Vec2> aim_;  // where the pointer stands once the events sent are delivered
};

}  // namespace qv::pf::headless
