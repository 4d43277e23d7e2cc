// Two hidden-object scenes of the fixture chapter "level9" played with the real find service,
// panels and completion, each reached from rm_hall through its gate "gho_hall_<stem>" and left
// through "grm_<stem>_hall"; both return to rm_hall when finished:
//
//   ho_tower  a task scene of three stages (bell, map / rope / horn, flag) with its own `win`,
//             which plays the win sound and shows the completion dialog itself
//   ho_chest  an item scene of nine pictures "itm_chest_<item>" in "obj_chest_items", each
//             scene object "gfx_chest_<item>" with its shadow; it ends with the completion dialog
//
// A find's handler is the scene object's click: `cmn.HoTaskFind` or `cmn.HoItemFind`, with the
// name caption. A first visit starts the entry (`cmn.InitHo`); a level load rebuilds a started
// scene from its finds; closing the dialog runs the scene's reward part. The scenes time their
// visits for the achievements and write "ho_<stem>.HoComplete", "ho_<stem>.win" and
// "ho_<stem> reward" through `note`.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/harness.h"

namespace qv::test {

// The tasks of ho_tower by stage, and the items of ho_chest in panel order.
extern const std::vector<std::vector<std::string>> kTowerStages;
extern const std::vector<std::string> kChestItems;

// A 40 by 40 sprite of a scene layout, with further properties in `extra`.
nlohmann::json sceneSprite(const std::string& name, double x, double y,
                           nlohmann::json extra = nlohmann::json::object());
// An object to find, the k-th spread over the field above the panels, clear of the gates.
nlohmann::json findable(const std::string& name, int k, const std::string& onDown);
// The hooks the fixture's found scenes share, for the scene "ho_<stem>" with its `objects`:
// `Init` loads the layout (with the way back "grm_<stem>_hall" and "spr_<stem>_win"), sets the
// exit room, binds the rebuild of a started scene and the reward "ho_<stem> reward" to the
// scene, and adds the gate "gho_hall_<stem>" (the index-th of its row); a first visit runs
// `cmn.InitHo` and then `firstVisit`; every visit runs `show` and is timed; `HoComplete` notes
// "ho_<stem>.HoComplete". `PreClose` is the scene's own.
void sceneHooks(Harness& h, rt::Table& t, const std::string& stem, int index,
                const nlohmann::json& objects, const std::function<void(const std::string&)>& note,
                const std::function<void()>& firstVisit, const std::function<void()>& show);

void registerFoundScenes(Harness& h, std::function<void(const std::string&)> note);
// Adds the scenes to the chapter's tables, the item panel and the completion dialog to its
// widgets; run by the chapter's start after its own tables and widgets.
void extendWithFoundScenes(Harness& h);

}  // namespace qv::test
