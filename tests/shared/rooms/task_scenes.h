// Hidden-object scenes with a task panel for the fixture chapter "level9", each reached from
// rm_hall through its gate "gho_hall_<stem>" and left through "grm_<stem>_hall":
//
//   ho_study   two stages; stage 1 lists lamp, cup and key with room for two (`last_task_in_ho`),
//              cup marked until the drawer "obj_study_drawer" is opened; stage 2 lists the pen
//   ho_attic   no stages; a picture task of two pieces (box), panel icons, its own row layout
//              and a line that keeps its finished task (`forbidden_task_change`)
//   ho_cellar  "voice2": the tasks are the words of a spoken phrase, with portraits
//   ho_vault   twelve tasks shut behind the panel's four doors (`panel_doors` in its entry),
//              with its door objects
//
// A find's handler hands the find to `cmn.HoTaskFind` with its caption, which records it in the
// scene's saved entry and reports it to the task panel; a first visit makes the entry's stage
// list, unmark records and door states.
#pragma once

#include <functional>
#include <string>

#include "support/harness.h"

namespace qv::test {

// Registers the scene modules in a harness; `note` receives "ho_<stem>.HoComplete".
void registerTaskScenes(Harness& h, std::function<void(const std::string&)> note);
// Adds the scenes to the chapter's tables and the task panel to its widgets; run by the
// chapter's start after its own tables and widgets.
void extendWithTaskScenes(Harness& h);

}  // namespace qv::test
