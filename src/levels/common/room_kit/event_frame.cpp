/*
 * Ties the board of a puzzle to the saved entry of its win event and derives the names such a
 * frame uses. The board and the entry's "state" are the same table, so a move written to the board
 * is already in the saved state. `loadBoard` or `storeBoard` has to run before the board is used,
 * since it is null until then.
 */
#include "levels/common/room_kit/event_frame.h"

#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"

namespace qv::kit {

namespace {

// A name that `objectName` cannot split gives "", and the names built from it then have an empty
// room part.
std::string afterPrefix(const std::string& name) {
  return objectName(name).value_or("");
}

}  // namespace

// Kind "ho", stem "attic" and exit room "rm_hall" give the exit gate "grm_attic_hall" and the
// entry gate "gho_hall_attic": the room and the stem change places.
FrameNames::FrameNames(std::string_view kind, const std::string& stem, const std::string& exitRoom)
    : module(std::string(kind) + "_" + stem),
      event("win_" + stem),
      exitGate("grm_" + stem + "_" + afterPrefix(exitRoom)),
      gateStem(stem + "_" + afterPrefix(exitRoom)),
      entryGate("g" + std::string(kind) + "_" + afterPrefix(exitRoom) + "_" + stem),
      timer("tmr_" + stem + "_timer") {}

bool EventFrame::won() const {
  return calls::cmn::isEventDone(frameCtx_, event_);
}

bool EventFrame::replay() const {
  return inSecretProgress(savedState(frameCtx_));
}

rt::TablePtr EventFrame::entry() const {
  auto track = currentTrack(savedState(frameCtx_));
  return track ? track->get(event_).table() : nullptr;
}

void EventFrame::lock(bool on) {
  calls::cmn::lockInput(frameCtx_, on);
}

void EventFrame::storeBoard(rt::TablePtr board) {
  // Null becomes an empty table, so the board is never null after this call.
  board_ = board ? std::move(board) : rt::newTable();
  if (auto e = entry()) e->set("state", board_);
}

// `start` fills the table only when no saved board can be used; a board found in the entry is
// bound untouched, without a check of its contents.
void EventFrame::loadBoard(const std::function<void(rt::Table&)>& start) {
  auto e = entry();
  if (!e) {
    frameCtx_.pf.log.write("[warning] puzzle '" + event_ +
                           "': no saved entry; its board is not kept");
    board_ = rt::newTable();
    if (start) start(*board_);
    return;
  }
  const rt::Value saved = e->get("state");
  board_ = saved.table();
  if (board_) return;
  // A missing board is normal on the first visit and passes silently; only a value of another type
  // is logged before it is replaced.
  if (!saved.isNil())
    frameCtx_.pf.log.write("[warning] puzzle '" + event_ +
                           "': its saved board is no table; started afresh");
  board_ = rt::newTable();
  if (start) start(*board_);
  e->set("state", board_);
}

}  // namespace qv::kit
