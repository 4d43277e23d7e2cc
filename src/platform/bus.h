// The message bus: named messages with a parameter table, delivered synchronously.
#pragma once

#include <string>

#include "platform/types.h"

namespace qv::pf {

class MessageBus {
 public:
  virtual ~MessageBus() = default;
  // Handlers are function values or code strings, called with (params, message name).
  // Subscribing the same handler twice to one message keeps one subscription.
  virtual void subscribe(const std::string& message, Handler handler) = 0;
  virtual void unsubscribe(const std::string& message, const Handler& handler) = 0;
  virtual bool subscribed(const std::string& message, const Handler& handler) const = 0;
  // Runs every handler of the message in subscription order inside the call; answers the last
  // non-nil answer (for requests).
  virtual Value send(const std::string& message, rt::TablePtr params = nullptr) = 0;
};

}  // namespace qv::pf
