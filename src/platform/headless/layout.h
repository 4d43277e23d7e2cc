// Layout stand-ins: a JSON description of a module's scene-object subtree.
//
//   {"root": "rm_alley", "kind": "group", "parent": "<optional; default: detached>",
//    "props": {...},
//    "objects": [{"name": "spr_alley_door", "kind": "sprite", "parent": "<default: root>",
//                 "props": {"x": 10, "width": 80, ...},
//                 "handlers": {"down": "rm_alley.clk_door()", "up", "enter", "leave",
//                              "drag_start", "drag", "drag_end", "confirm"},
//                 "sequences": {"func_open": {"frames": 12, "fps": 25}}}]}
//
// The compact form, for stand-ins that list many objects parts only delete or show:
//
//   "objects": ["spr_alley_sign",                      a bare name
//               {"name": "anm_alley_cat", "at": [10, 20], "size": [64, 32], "state": "hidden",
//                "opacity": 0.5, "down": "rm_alley.touch_cat()", "sequences": {"func_jump": 12,
//                "func_sit": [3, 10]}, "children": ["spr_alley_cat_tail"]},
//               {"name": "obj_alley_use_key", "hit": [-40, -40, 80, 80]},
//               {"name": "vid_alley_intro", "length": 4.5}]
//
// Without "kind" the name's prefix gives it (spr, gfx, inv, btn and the gates grm, gzz, gho, gmg
// sprites; anm frame_anim; txt text; tmr timer; vid video; prt particles; else group), and a
// gate's highlight "g…_focus" starts clear and without input. At the top level of an object:
// "at" [x, y], "size" [w, h], "hit" [x, y, w, h], "length" (a video's or timer's seconds),
// "state" (one or a list of "hidden", "inactive", "noinput", "clear"), a pointer event's name
// with its code string, any scene property by name, and "children" (objects under this one). A
// sequence is a frame count, [frames, fps] or {"frames", "fps"}. Unknown fields are refused.
//
// Property names are the scene's. An object's parent must be the root or an object listed before
// it. A bad object (wrong types, unknown kind, duplicate name, unknown parent) is reported as
// "layout <file>: object <name>: <problem>" and skipped with everything below it; the rest loads.
// An existing root (a reloaded module) is deleted first.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/scene_store.h"
#include "platform/services.h"

namespace qv::pf::headless {

// False when nothing could be built (unreadable file, bad JSON, bad root); skipped objects alone
// do not make it fail.
bool loadLayout(HeadlessScene& scene, const std::string& file, pf::DebugLog& log);
// The same for a file that may not be there: a path that names no regular file loads nothing,
// without a log line.
bool loadLayoutIfAny(HeadlessScene& scene, const std::string& file, pf::DebugLog& log);
// The same from text; `file` only names it in the log.
bool loadLayoutText(HeadlessScene& scene, const std::string& text, const std::string& file,
                    pf::DebugLog& log);

// What a media resource would tell a real player: a video's length in seconds (0: unknown) and
// an animation resource's frame sequences. Read from "<resource>.json" beside the stand-ins,
// {"length": 6} or {"sequences": {"DoAnim": [50, 25]}}; a sequence in the layout's form.
struct ResourceStandIn {
  double length = 0;
  std::vector<std::pair<std::string, FrameSequence>> sequences;
};
// False, with a log line, for text that is no such description; `out` is then untouched.
bool readResourceStandIn(const std::string& text, const std::string& file, ResourceStandIn& out,
                         pf::DebugLog& log);

}  // namespace qv::pf::headless
