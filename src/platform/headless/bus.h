// The message bus in memory: handlers run inside send(), and every sent name is kept for tests
// (the whole record unless told to keep a window).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bus.h"
#include "platform/headless/record.h"
#include "runtime/runtime.h"

namespace qv::pf::headless {

class HeadlessBus : public pf::MessageBus {
 public:
  explicit HeadlessBus(rt::Runtime& rt) : rt_(rt) {}

  void subscribe(const std::string& message, Handler handler) override;
  void unsubscribe(const std::string& message, const Handler& handler) override;
  bool subscribed(const std::string& message, const Handler& handler) const override;
  Value send(const std::string& message, rt::TablePtr params = nullptr) override;

  // Live subscriptions of one message.
  std::size_t subscriberCount(const std::string& message) const;
  // Every message sent so far, in order; only the latest while the record is not kept whole.
  const std::vector<std::string>& sent() const { return sent_.entries(); }
  void keepWholeRecord(bool on) { sent_.keepWhole(on); }

 private:
  struct Subscription {
    Handler handler;
    bool live = true;
  };
  using List = std::vector<Subscription>;

  void sweep();

  rt::Runtime& rt_;
  std::unordered_map<std::string, List> subs_;
  Record<std::string> sent_;
  // While a send runs, unsubscribing only marks entries; they are swept once no send runs.
  int sending_ = 0;
  bool dirty_ = false;
};

}  // namespace qv::pf::headless
