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
// Property names are the scene's. An object's parent must be the root or an object listed before
// it. A bad object (wrong types, unknown kind, duplicate name, unknown parent) is reported as
// "layout <file>: object <name>: <problem>" and skipped with everything below it; the rest loads.
// An existing root (a reloaded module) is deleted first.
#pragma once

#include <string>

#include "platform/headless/scene_store.h"
#include "platform/services.h"

namespace qv::pf::headless {

// False when nothing could be built (unreadable file, bad JSON, bad root); skipped objects alone
// do not make it fail.
bool loadLayout(HeadlessScene& scene, const std::string& file, pf::DebugLog& log);
// The same from text; `file` only names it in the log.
bool loadLayoutText(HeadlessScene& scene, const std::string& text, const std::string& file,
                    pf::DebugLog& log);

}  // namespace qv::pf::headless
