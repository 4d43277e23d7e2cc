// Two more item-panel scenes of the fixture chapter "level9", played with the real panel, glue,
// find service and completion; each is reached from rm_hall through its gate "gho_hall_<stem>",
// left through "grm_<stem>_hall" and returns to rm_hall when finished:
//
//   ho_quilt  colour-in: the star (two parts) and the moon (one part) are coloured in part by
//             part on their pictures "itm_quilt_<item>", whose part sprites are
//             "itm_quilt_<item>_<n>"; the parts to find are "spr_quilt_<item>_<n>". The first
//             visit makes the entry's `item_parts`.
//   ho_bench  use-items (`use_ho_items`): the saw and the nail "gfx_bench_<item>" stay on the
//             panel once found, their pictures "itm_bench_<item>" showing their second form
//             "spr_bench_<item>_2", and are used by dropping the picture on
//             "obj_bench_use_<item>". The nail is marked until the lid "obj_bench_lid" is opened.
//
// The scenes share the hooks of the found scenes (found_scenes.h); their panel and completion
// widgets are the ones `extendWithFoundScenes` adds, so a chapter with these scenes has those
// too.
#pragma once

#include <functional>
#include <string>

#include "support/harness.h"

namespace qv::test {

void registerItemScenes(Harness& h, std::function<void(const std::string&)> note);
// Adds the scenes to the chapter's tables; run by the chapter's start after
// `extendWithFoundScenes`.
void extendWithItemScenes(Harness& h);

}  // namespace qv::test
