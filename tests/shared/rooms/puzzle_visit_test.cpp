// The fixture's puzzles bracketing their visits as puzzle modules do, with recording hint,
// info, reset and skip buttons added to the level: the skip share survives leaving, for the
// minigame, the zone puzzle and the close-up puzzle alike.
#include <functional>

#include "platform/headless/scene_store.h"
#include "shared/rooms/puzzles.h"
#include "shared/rooms/rooms_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kSkipTimer = "tmr_int_button_skip_reload";
constexpr double kFullRecharge = 60;

class PuzzleVisit : public RoomsTest {
 protected:
  PuzzleVisit() {
    registerPuzzles(h, [this](const std::string& l) { note(l); });
  }
  void extendChapter(Harness& hh) override {
    extendWithPuzzles(hh, [this](const std::string& l) { note(l); });
  }
  void SetUp() override {
    RoomsTest::SetUp();
    for (auto [id, module] : {std::pair{"InterfaceWidget_BtnHint", "int_button_hint"},
                              std::pair{"InterfaceWidget_BtnInfo", "int_button_info"},
                              std::pair{"InterfaceWidget_BtnReset", "int_button_reset"},
                              std::pair{"InterfaceWidget_BtnSkip", "int_button_skip"}})
      button(id, module);
    auto mg = h.rt.module("mg_lock");
    ASSERT_NE(mg, nullptr);
    auto bracket = [this](const char* hook, const char* op) {
      return rt::fn(std::string("mg_lock.") + hook, [this, hook, op](const rt::Args&) {
        note(std::string("mg_lock.") + hook);
        if (!h.rt.call("cmn", "IsEventDone", {"win_lock"}).truthy()) h.rt.call("cmn", op);
        return rt::Value();
      });
    };
    mg->set("Open", bracket("Open", "MiniGameShow"));
    mg->set("PreClose", bracket("PreClose", "MiniGameHide"));
    take();
  }

  // A button that records its calls. The skip button's recharge is a countdown timer of the
  // share asked for; what the facade reports of it is kept as the button hides.
  void button(const std::string& id, const std::string& module) {
    const std::string path = "test/puzzle/" + module;
    h.module(path, module, [this, module](rt::Table& t) {
      t.set("Init", rt::fn(module + ".Init", [this, module](const rt::Args&) {
              scene().create(module, pf::ObjKind::Group, pf::roots::kInterfaceHub);
              scene().create(kSkipTimer, pf::ObjKind::Timer, module);
              return rt::Value();
            }));
      for (const char* op : {"Show", "Hide", "Reload"})
        t.set(op, rt::fn(module + "." + op, [this, module, op](const rt::Args& a) {
                note(module + "." + op + "(" + argsText(a) + ")");
                if (module != "int_button_skip") return rt::Value();
                if (std::string(op) == "Reload") {
                  h.rt.module(module)->set("RELOAD_TIME_FULL", kFullRecharge);
                  scene().setProp(kSkipTimer, "seconds", rt::arg(a, 0).num() * kFullRecharge);
                  h.pf.timers.play(kSkipTimer);
                } else if (std::string(op) == "Hide") {
                  reported = h.rt.call("interface", "ButtonSkipGetTime").num();
                }
                return rt::Value();
              }));
    });
    call("interface", "CustomWidgetAdd", {id, path, module});
  }

  double reported = -1;
  Lines buttons() { return takeOnly("int_button"); }
  rt::Value skiptimer(const std::string& name = "lock") {
    return rt::getPath(rt::Value(record()), {"progress", "std", "win_" + name, "skiptimer"});
  }
  rt::Value done(const std::string& name) {
    return rt::getPath(rt::Value(record()), {"progress", "std", "win_" + name, "done"});
  }
  // Calls the member `op` of the puzzle's table `owner` (a module, or a table inside one).
  void control(const std::string& module, const std::string& table, const char* op) {
    rt::Value owner = h.rt.global(module);
    if (!table.empty()) owner = owner.get(table);
    const rt::Value fn = owner.get(op);
    h.hp.clock().dispatch([&] { h.rt.runHandler(fn); });
  }
  void go(const char* room) {
    run(std::string("cmn.GotoRoom('") + room + "')");
    tick(1.5);
  }
};

TEST_F(PuzzleVisit, LeavingKeepsTheSkipShareForTheNextVisit) {
  go("mg_lock");
  EXPECT_EQ(buttons(),
            (Lines{"int_button_hint.Hide()", "int_button_info.Show()", "int_button_reset.Show()",
                   "int_button_skip.Show()", "int_button_skip.Reload(1,1)"}));
  EXPECT_EQ(skiptimer(), rt::Value(1));

  tick(15);
  go("rm_hall");
  EXPECT_EQ(buttons(), (Lines{"int_button_info.Hide()", "int_button_reset.Hide()",
                              "int_button_skip.Hide()", "int_button_hint.Show()"}));
  const double share = reported;
  EXPECT_EQ(skiptimer(), rt::Value(share));
  EXPECT_NEAR(share, 0.72, 0.05) << "about a quarter of the recharge has run";

  go("mg_lock");
  EXPECT_EQ(buttons().back(), "int_button_skip.Reload(" + rt::formatNumber(share) + ",1)");
}

// Every kind of puzzle: the first entry starts a whole recharge, leaving keeps the share the skip
// button reports and the next entry reloads with it; a skip closes the visit, and the visits of a
// solved puzzle leave the buttons alone.
TEST_F(PuzzleVisit, EveryKindOfPuzzleBracketsItsVisits) {
  struct Kind {
    const char* name;
    std::function<void()> enter, leave;
    const char* module;
    const char* table;  // the puzzle's table inside the module, "" for the module itself
  };
  const Kind kinds[] = {
      {"lock", [this] { go("mg_lock"); }, [this] { go("rm_hall"); }, "mg_lock", ""},
      {"porch_safe",
       [this] {
         if (onScreen() != "rm_porch") go("rm_porch");
         run("cmn.GotoSubRoom('zz_porch_safe')");
         tick(1.5);
       },
       [this] {
         run("common.CloseSubRoom()");
         tick(1.5);
       },
       "rm_porch", "zz_porch_safe"},
      {"casket",
       [this] {
         run("inventory9.opn_casket()");
         tick(1);
       },
       [this] {
         run("common_impl.HideComplexItem()");
         tick(1);
       },
       "inventory9", "complex_casket"},
  };
  const Lines entered = {"int_button_hint.Hide()", "int_button_info.Show()",
                         "int_button_reset.Show()", "int_button_skip.Show()"};
  const Lines left = {"int_button_info.Hide()", "int_button_reset.Hide()", "int_button_skip.Hide()",
                      "int_button_hint.Show()"};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    take();
    k.enter();
    Lines first = entered;
    first.push_back("int_button_skip.Reload(1,1)");
    EXPECT_EQ(buttons(), first);
    EXPECT_EQ(skiptimer(k.name), rt::Value(1));

    tick(15);
    k.leave();
    EXPECT_EQ(buttons(), left);
    const double share = reported;
    EXPECT_EQ(skiptimer(k.name), rt::Value(share));
    EXPECT_LT(share, 1);

    k.enter();
    Lines again = entered;
    again.push_back("int_button_skip.Reload(" + rt::formatNumber(share) + ",1)");
    EXPECT_EQ(buttons(), again);

    control(k.module, k.table, "Skip");
    Lines skipped;
    for (const auto& l : take())
      if (l == std::string(k.name) + ".Skip" || l.rfind("int_button", 0) == 0) skipped.push_back(l);
    EXPECT_EQ(skipped, (Lines{std::string(k.name) + ".Skip", left[0], left[1], left[2], left[3]}));
    EXPECT_EQ(done(k.name), rt::Value(1));
    k.leave();
    k.enter();
    k.leave();
    EXPECT_EQ(buttons(), Lines{}) << "a solved puzzle's visits";
  }
}

}  // namespace
}  // namespace qv::test
