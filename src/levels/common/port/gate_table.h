// The shape of a chapter's gate table: which gate's highlight glows on touch screens whenever
// its room is entered, and whether it glows from the start. Each chapter keeps its table in its
// own folder and hands it to `common_impl` at registration; `port` rebuilds its lists from them
// at every load.
#pragma once

#include <map>
#include <span>

namespace qv::port {

struct GateRow {
  const char* room;
  const char* focus;
  int lit;
};

// By chapter number (`port.list_gates_<n>`).
using GateTables = std::map<int, std::span<const GateRow>>;

}  // namespace qv::port
