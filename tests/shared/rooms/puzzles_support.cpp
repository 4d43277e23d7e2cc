/*
 * Builds a zone puzzle and a card puzzle from a JSON layout and from functions set on module
 * tables at run time. Registration just names the room module; its Init later loads the layout,
 * defines the zone and hangs the show and hide calls on it. The card puzzle is added to tables the
 * chapter has already made. The win event is the shared state: the hooks read it before they show
 * or hide, and a skip sets it.
 */
#include "shared/rooms/puzzles.h"

#include <nlohmann/json.hpp>

#include "platform/headless/layout.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"

namespace qv::test {

namespace {

using nlohmann::json;

constexpr const char* kZone = "zz_porch_safe";

const std::string kPorch =
    json{{"root", "rm_porch"},
         {"kind", "group"},
         {"parent", "rooms_hub"},
         {"objects",
          {{{"name", "obj_porch_gates"}, {"kind", "group"}},
           {{"name", kZone},
            {"kind", "group"},
            {"props",
             {{"width", 400}, {"height", 300}, {"opacity", 0}, {"scale_x", 0}, {"scale_y", 0}}}},
           {{"name", "spr_safe_back"},
            {"kind", "sprite"},
            {"parent", kZone},
            {"props", {{"width", 400}, {"height", 300}}}}}}}
        .dump();

// The short name becomes the event name, so "casket" asks about win_casket, one of the names
// extendWithPuzzles pushes into progress_names.
bool solved(Harness& h, const std::string& name) {
  return calls::cmn::isEventDone(h.game.ctx(), "win_" + name);
}

// The puzzle's `Reset` and `Skip`; the skip closes the visit before the puzzle counts as solved.
rt::TablePtr controls(Harness& h, const std::string& name,
                      const std::function<void(const std::string&)>& note) {
  // The handlers run after this call has returned, so they copy note and name and keep a pointer
  // to the harness, which has to outlive them.
  Harness* hp = &h;
  auto t = rt::newTable();
  t->set("Reset", rt::fn(name + ".Reset", [note, name](const rt::Args&) {
           note(name + ".Reset");
           return rt::Value();
         }));
  t->set("Skip", rt::fn(name + ".Skip", [hp, note, name](const rt::Args&) {
           note(name + ".Skip");
           auto& ctx = hp->game.ctx();
           calls::cmn::miniGameHide(ctx, name);
           // From here on solved() answers true, so the zone's PreClose or the card's close hook
           // does not hide a second time.
           calls::cmn::setEventDone(ctx, "win_" + name);
           return rt::Value();
         }));
  return t;
}

}  // namespace

void registerPuzzles(Harness& h, std::function<void(const std::string&)> note) {
  Harness* hp = &h;
  h.module("assets/levels/level9/rm_porch/mod_porch", "rm_porch", [hp, note](rt::Table& t) {
    t.set("Init", rt::fn("rm_porch.Init", [hp, note, &t](const rt::Args&) {
            pf::headless::loadLayoutText(hp->hp.scene(), kPorch, "rm_porch", hp->pf.log);
            // Define has to come first: the hooks go onto the zone's module table, which is used
            // below without a null check.
            hp->rt.call("subroom", "Define", {kZone});
            auto zone = hp->rt.module(kZone);
            // The zone has no name of its own to give when it opens; it closes by its stem, as
            // the zone is already forgotten when its PreClose runs.
            zone->set("Open", rt::fn("zz_porch_safe.Open", [hp](const rt::Args&) {
                        if (!solved(*hp, "porch_safe")) calls::cmn::miniGameShow(hp->game.ctx());
                        return rt::Value();
                      }));
            zone->set("PreClose", rt::fn("zz_porch_safe.PreClose", [hp](const rt::Args&) {
                        if (!solved(*hp, "porch_safe"))
                          calls::cmn::miniGameHide(hp->game.ctx(), "porch_safe");
                        return rt::Value();
                      }));
            t.set(kZone, controls(*hp, "porch_safe", note));
            return rt::Value();
          }));
  });
}

void extendWithPuzzles(Harness& h, std::function<void(const std::string&)> note) {
  Harness* hp = &h;
  auto game = h.rt.global("game").table();
  // Both lists must exist by now. level9.Start makes them afresh before it calls extendChapter, so
  // a repeated start does not pile up duplicate names.
  game->get("room_names").table()->push("rm_porch");
  for (const char* event : {"win_porch_safe", "win_casket"})
    game->get("progress_names").table()->push(event);

  auto& scene = h.hp.scene();
  // A further start on the same scene finds the card in place and leaves it untouched.
  if (!scene.exists("inv_complex_casket")) {
    scene.create("inv_complex_casket", pf::ObjKind::Sprite, "");
    scene.set("inv_complex_casket", rt::Table{{"width", 300}, {"height", 200}});
  }
  auto inventory = h.rt.module("inventory9");
  inventory->set("opn_casket", rt::fn("inventory9.opn_casket", [hp](const rt::Args&) {
                   auto& ctx = hp->game.ctx();
                   // A click on the item while a card is open closes the card instead.
                   const bool opening = calls::interface::currentComplexInv(ctx).empty();
                   // The state of the cards was read before this call because the call may change
                   // it.
                   hp->rt.call("common_impl", "ShowComplexItem", {"casket"});
                   if (opening && !solved(*hp, "casket")) calls::cmn::miniGameShow(ctx, "casket");
                   return rt::Value();
                 }));
  // The hook is named after the card with _close added, the same pattern as the book's hook in the
  // chapter's inventory.
  inventory->set("inv_complex_casket_close",
                 rt::fn("inventory9.inv_complex_casket_close", [hp](const rt::Args&) {
                   if (!solved(*hp, "casket")) calls::cmn::miniGameHide(hp->game.ctx(), "casket");
                   return rt::Value();
                 }));
  inventory->set("complex_casket", controls(h, "casket", note));
}

}  // namespace qv::test
