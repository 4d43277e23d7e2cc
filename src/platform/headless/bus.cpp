#include "platform/headless/bus.h"

#include <algorithm>

namespace qv::pf::headless {

namespace {
// Handlers are identified as the bus contract says: functions by identity, code strings by
// text, which is exactly Value equality.
template <typename Map>
auto* findLive(Map& subs, const std::string& message, const Handler& handler) {
  decltype(&subs.begin()->second.front()) found = nullptr;
  if (auto it = subs.find(message); it != subs.end())
    for (auto& s : it->second)
      if (s.live && s.handler == handler) {
        found = &s;
        break;
      }
  return found;
}
}  // namespace

void HeadlessBus::subscribe(const std::string& message, Handler handler) {
  if (!isHandler(handler)) {
    rt_.log("[debug] bus: ignored a subscription to " + message + " that is no handler");
    return;
  }
  if (findLive(subs_, message, handler)) return;
  subs_[message].push_back({std::move(handler)});
}

void HeadlessBus::unsubscribe(const std::string& message, const Handler& handler) {
  auto* s = findLive(subs_, message, handler);
  if (!s) return;
  s->live = false;
  dirty_ = true;
  if (sending_ == 0) sweep();
}

bool HeadlessBus::subscribed(const std::string& message, const Handler& handler) const {
  return findLive(subs_, message, handler) != nullptr;
}

std::size_t HeadlessBus::subscriberCount(const std::string& message) const {
  auto it = subs_.find(message);
  if (it == subs_.end()) return 0;
  std::size_t n = 0;
  for (const auto& s : it->second) n += s.live ? 1 : 0;
  return n;
}

void HeadlessBus::sweep() {
  for (auto it = subs_.begin(); it != subs_.end();) {
    std::erase_if(it->second, [](const Subscription& s) { return !s.live; });
    it = it->second.empty() ? subs_.erase(it) : std::next(it);
  }
  dirty_ = false;
}

Value HeadlessBus::send(const std::string& message, rt::TablePtr params) {
  sent_.push(message);
  auto it = subs_.find(message);
  if (it == subs_.end()) return {};
  const rt::Args args{Value(params ? std::move(params) : rt::newTable()), Value(message)};
  // While sending, entries are only appended, never erased, so indexes stay valid; those
  // appended by the handlers themselves lie past `count` and wait for the next send.
  List& list = it->second;
  const std::size_t count = list.size();
  struct Depth {
    HeadlessBus& bus;
    explicit Depth(HeadlessBus& b) : bus(b) { ++bus.sending_; }
    ~Depth() {
      if (--bus.sending_ == 0 && bus.dirty_) bus.sweep();
    }
  } depth(*this);
  Value answer;
  for (std::size_t i = 0; i < count; ++i) {
    if (!list[i].live) continue;
    Handler handler = list[i].handler;  // the list may grow, and move, while it runs
    Value v = rt_.runHandler(handler, args);
    if (!v.isNil()) answer = std::move(v);
  }
  return answer;
}

}  // namespace qv::pf::headless
