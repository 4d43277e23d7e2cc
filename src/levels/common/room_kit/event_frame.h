// What the scene, minigame and zone-puzzle frames share: each plays one win event whose saved
// entry holds its board, so every move is kept with the profile; the names a scene or a minigame
// derives from its stem and exit room; the replay test and the room lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/context.h"

namespace qv::kit {

// The names a frame's module derives from its kind ("ho", "mg"), its stem and its exit room
// ("rm_<room>"): module "<kind>_<stem>", event "win_<stem>", the exit gate "grm_<stem>_<room>"
// with its stem "<stem>_<room>", the room's entry gate "g<kind>_<room>_<stem>", and the timer
// "tmr_<stem>_timer".
struct FrameNames {
  FrameNames(std::string_view kind, const std::string& stem, const std::string& exitRoom);
  std::string module, event, exitGate, gateStem, entryGate, timer;
};

class EventFrame {
 public:
  const std::string& event() const { return event_; }
  // The event's flag.
  bool won() const;
  rt::TablePtr board() const { return board_; }

 protected:
  EventFrame(Context& ctx, std::string event) : frameCtx_(ctx), event_(std::move(event)) {}
  ~EventFrame() = default;
  EventFrame(const EventFrame&) = delete;
  EventFrame& operator=(const EventFrame&) = delete;

  // A replay from the extras room: chapter 4's story plays on its own track, so only the extras
  // room's track counts.
  bool replay() const;
  // The event's entry on the current track (null when the profile has none).
  rt::TablePtr entry() const;
  // The room lock (which does nothing while a scene is on screen).
  void lock(bool on);
  // A new table stored as the entry's board and bound.
  void storeBoard(rt::TablePtr board);
  // Bound as it is: the entry's own table, or one played without being kept.
  void bindBoard(rt::TablePtr board) { board_ = std::move(board); }
  // Bound to the entry's board; when there is none, `start` fills a fresh one first (kept in
  // the entry where there is one, with a warning where there is not).
  void loadBoard(const std::function<void(rt::Table&)>& start);

 private:
  Context& frameCtx_;
  std::string event_;
  rt::TablePtr board_;
};

}  // namespace qv::kit
