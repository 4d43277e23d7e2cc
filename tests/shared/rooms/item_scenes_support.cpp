/*
 * Builds the modules of the two scenes ho_quilt and ho_bench and adds their names to the chapter's
 * tables. For each scene one function makes the list of layout objects, and a build function hands
 * that list to sceneHooks with two callbacks, one preparing the scene's progress and one filling
 * and showing the item panel. The object names are put together from the item names in kQuilt and
 * kBench, and the handlers in the layout are console lines that lead back into the find service or
 * the scene's own functions. The callbacks run long after the builders return, so they hold a
 * pointer to the harness, which has to outlive them.
 */
#include "shared/rooms/item_scenes.h"

#include "platform/headless/scene_store.h"
#include "shared/calls/cmn.h"
#include "shared/rooms/found_scenes.h"

namespace qv::test {

namespace {

using nlohmann::json;

struct Part {
  std::string item;
  int parts;
};
// The order matters: the finds pass an item's position counted from 1, and the items list,
// `item_parts` and the panel are filled in this same order. The moon is item 2, so its one part
// runs cmn.HoItemFind(2,1,false,1).
const std::vector<Part> kQuilt = {{"star", 2}, {"moon", 1}};
const std::vector<std::string> kBench = {"saw", "nail"};

// Takes the object by value, so the caller's copy keeps its own parent.
json under(json o, const std::string& parent) {
  o["parent"] = parent;
  return o;
}

json quiltObjects() {
  json list = json::array({{{"name", "obj_quilt_items"}, {"kind", "group"}}});
  int k = 0;
  for (std::size_t i = 0; i < kQuilt.size(); ++i) {
    const Part& p = kQuilt[i];
    const std::string picture = "itm_quilt_" + p.item;
    list.push_back(
        under(sceneSprite(picture, 0, 0, {{"width", 60}, {"input", false}}), "obj_quilt_items"));
    for (int n = 1; n <= p.parts; ++n) {
      const std::string num = std::to_string(n);
      // The part sprite starts invisible as a child of the item's picture; colouring a part in
      // means raising this opacity to 1.
      list.push_back(under(
          sceneSprite(picture + "_" + num, 0, 0, {{"opacity", 0}, {"input", false}}), picture));
      // k runs on over all items while n starts again at 1 for each, so the three parts get the
      // places 0, 1 and 2 and none is used twice.
      list.push_back(findable("spr_quilt_" + p.item + "_" + num, k++,
                              "cmn.HoItemFind(" + std::to_string(i + 1) + ",1,false," + num + ")"));
    }
  }
  return list;
}

json benchObjects() {
  json list = json::array({{{"name", "obj_bench_items"}, {"kind", "group"}}});
  int k = 0;
  for (const std::string& item : kBench) {
    const std::string object = "gfx_bench_" + item, picture = "itm_bench_" + item;
    json pic =
        under(sceneSprite(picture, 0, 0, {{"width", 60}, {"input", false}}), "obj_bench_items");
    // Every end of a drag lands in ho_bench.use, which itself decides whether the picture lies on
    // its place.
    pic["handlers"] = {{"drag_end", "ho_bench.use('" + item + "')"}};
    list.push_back(pic);
    list.push_back(
        under(sceneSprite("spr_bench_" + item + "_1", 0, 0, {{"input", false}}), picture));
    // The second form lies hidden beside the first under the same picture; once the item is found,
    // the first is gone and this one is shown.
    list.push_back(
        under(sceneSprite("spr_bench_" + item + "_2", 0, 0, {{"opacity", 0}, {"input", false}}),
              picture));
    list.push_back(sceneSprite(object + "_shadow", 150 + 80 * k, 420, {{"input", false}}));
    list.push_back(findable(object, k, "cmn.HoItemFind('" + object + "',1)"));
    // The places to use the items are spread by k: 300 for the saw and 500 for the nail, clear of
    // the lid at 800.
    list.push_back(
        sceneSprite("obj_bench_use_" + item, 300 + 200 * k, 300, {{"width", 80}, {"height", 80}}));
    ++k;
  }
  json lid = sceneSprite("obj_bench_lid", 800, 150, {{"width", 60}});
  lid["handlers"] = {{"down", "ho_bench.open_lid()"}};
  list.push_back(lid);
  return list;
}

// The table belongs to the profile's record, so what is set on it becomes part of the saved
// progress. The result can be empty, which is why the quilt's callback tests it before use.
rt::TablePtr entryOf(Harness& h, const std::string& stem) {
  return rt::getPath(rt::Value(h.pf.profiles.record()), {"progress", "std", "win_" + stem}).table();
}

// The scene leaves through its gate with its panel closed and its visit paused.
void closeWithPanel(Harness& h, rt::Table& t, const std::string& name) {
  Harness* hp = &h;
  // Set after sceneHooks has run, so this is the PreClose the scene ends up with.
  t.set("PreClose", rt::fn(name + ".PreClose", [hp](const rt::Args&) {
          hp->rt.call("common_impl", "PauseAchiev", {0});
          hp->rt.call("interface_impl", "ItemPanelHide");
          return rt::Value();
        }));
}

void buildQuilt(Harness& h, rt::Table& t, const std::function<void(const std::string&)>& note) {
  Harness* hp = &h;
  auto items = rt::newTable();
  // These are item stems such as "spr_quilt_star"; the sprites to click carry a part number after
  // them.
  for (const Part& p : kQuilt) items->push("spr_quilt_" + p.item);
  t.set("items", items);
  sceneHooks(
      h, t, "quilt", 2, quiltObjects(), note,
      [hp] {
        auto parts = rt::newTable();
        // Each pair is parts coloured in and parts in all, here {0,2} and {0,1}. After the star's
        // first part the entry reads {1,2} and {0,1}.
        for (const Part& p : kQuilt) parts->push(rt::newList({0, p.parts}));
        if (auto entry = entryOf(*hp, "quilt")) entry->set("item_parts", parts);
      },
      [hp] {
        auto list = rt::newTable();
        // The same table goes through each add call and then to ItemPanelShow, so the panel must
        // be shown after the loop.
        for (const Part& p : kQuilt)
          hp->rt.call("common_impl", "ItemPanelColorItemAdd",
                      {list, p.item, p.parts, 0, "spr_quilt_" + p.item + "_1"});
        hp->rt.call("interface_impl", "ItemPanelShow", {list});
        hp->rt.call("common_impl", "HoItemCountColor");
      });
  closeWithPanel(h, t, "ho_quilt");
}

void buildBench(Harness& h, rt::Table& t, const std::function<void(const std::string&)>& note) {
  Harness* hp = &h;
  // With this flag a find is first kept in `found_items_for_use`; the item moves to `found`, and
  // the countdown drops, only when it is used.
  t.set("use_ho_items", true);
  sceneHooks(
      h, t, "bench", 3, benchObjects(), note,
      [hp] {
        hp->rt.call("cmn", "SetMarkedTask", {"bench", "nail"});
      },
      [hp] {
        auto list = rt::newTable();
        for (const std::string& item : kBench)
          hp->rt.call("interface_impl", "ItemPanelItemAdd",
                      {list, item, item == "nail" ? 1 : 0, "gfx_bench_" + item});
        hp->rt.call("interface_impl", "ItemPanelShow", {list});
      });
  closeWithPanel(h, t, "ho_bench");
  t.set("open_lid", rt::fn("ho_bench.open_lid", [hp](const rt::Args&) {
          hp->rt.call("cmn", "UnmarkItem", {"bench", "nail"});
          // Nothing here takes the handler off the lid, so it may be clicked again once the nail
          // has been found and its object is gone.
          if (hp->hp.scene().exists("gfx_bench_nail"))
            hp->hp.scene().setProp("gfx_bench_nail", "input", true);
          return rt::Value();
        }));
  // A picture dropped on its place is used; anywhere else it flies back to the panel.
  t.set("use", rt::fn("ho_bench.use", [hp, note](const rt::Args& a) {
          const std::string item = rt::arg(a, 0).toString();
          auto& ctx = hp->game.ctx();
          // A missed drop returns before the note and hoItemUse, so the item stays unused and can
          // be dragged again.
          if (!calls::cmn::applyObj(ctx, "itm_bench_" + item, "obj_bench_use_" + item))
            return rt::Value();
          note("ho_bench.use " + item);
          calls::cmn::hoItemUse(ctx, item);
          return rt::Value();
        }));
}

}  // namespace

void registerItemScenes(Harness& h, std::function<void(const std::string&)> note) {
  // The builders keep the harness by reference but copy note, as the caller's function object may
  // be gone when a module is built.
  h.module("assets/levels/level9/ho_quilt/mod_quilt", "ho_quilt",
           [&h, note](rt::Table& t) { buildQuilt(h, t, note); });
  h.module("assets/levels/level9/ho_bench/mod_bench", "ho_bench",
           [&h, note](rt::Table& t) { buildBench(h, t, note); });
}

// Expects the `game` global with both name lists already in place, since it pushes to them
// unchecked. The stems must match the modules registered above.
void extendWithItemScenes(Harness& h) {
  auto game = h.rt.global("game").table();
  for (const char* stem : {"quilt", "bench"}) {
    game->get("room_names").table()->push(std::string("ho_") + stem);
    game->get("progress_names").table()->push(std::string("win_") + stem);
  }
}

}  // namespace qv::test
