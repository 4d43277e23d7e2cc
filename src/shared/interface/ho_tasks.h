// The saved side of a task-panel scene, shared by the interface facade's own panel flow and the
// game's glue (`interface_impl`): bringing a re-entered scene's task list up to date with its
// finds and unmarkings, and finishing a scene whose count ran out.
//
// A scene that breaks its side of the protocol (no saved entry, a marked task without its
// `unmark` record) is played as far as it can be: a missing entry reads as a first visit with
// nothing found, a missing record as not unmarked, each with a warning; writes create what they
// need.
#pragma once

#include <string>

#include "shared/context.h"

namespace qv::ho {

// "tsk_<scene>_<task>", the task's id and the string id of its caption.
std::string taskId(const std::string& stem, const std::string& task);
// The scene's entry "win_<stem>" in the track last played; null when missing.
rt::TablePtr playedEntry(Context& ctx, const std::string& stem);
// Rewrites the list in place (ids, unmarked tasks, counts less the saved finds), marks the scene
// started and answers the objects still to find.
double reconcileTasks(Context& ctx, const std::string& stem, const rt::TablePtr& list,
                      const std::string& who);
// Is the action that unmarks the marked task or item `name` done? A missing record reads as not
// done, with a warning.
bool unmarkDone(Context& ctx, const rt::TablePtr& entry, const rt::Value& name,
                const std::string& stem, const std::string& who);
// Was the item of the panel picture `picture` ("itm_<scene>_<item>") found on an earlier visit?
// Only an exact match counts: "key" is not found because "key2" was.
bool itemFound(const rt::TablePtr& entry, const std::string& picture);
// Done, the exit room as the resume room (kept when none is recorded), then `HoComplete`.
void completeScene(Context& ctx, const std::string& stem);

}  // namespace qv::ho
