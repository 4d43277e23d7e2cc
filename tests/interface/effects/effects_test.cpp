// The effects layer: the hint comets' parent, and the hidden-object panels' hint message
// pointing the comet at the scene objects it names, never at a panel item.
#include "interface/overlay_fixture.h"

namespace qv::test {
namespace {

class EffectsTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    add("InterfaceWidget_Effects", 50);
  }
  void hint(std::initializer_list<const char*> targets) {
    auto list = rt::newTable();
    for (const char* t : targets)
      list->push(rt::newTable({{"obj_name", t}, {"pos_x", 10}, {"pos_y", 20}}));
    dispatch([&] { h.pf.bus.send("Command_Effect_ShowHoHint", rt::newTable({{"hint", list}})); });
  }
};

TEST_F(EffectsTest, TheLayerHangsAtItsDepthAndTakesNoClicks) {
  EXPECT_EQ(props("int_effects").depth, 50);
  EXPECT_EQ(scene().parent("int_effects_impl"), "int_effects");
  EXPECT_FALSE(props("int_effects").input);
}

TEST_F(EffectsTest, HintTargetsGetTheCometUnlessTheyArePanelItems) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> targets;
    std::vector<std::string> comets;
  };
  const Case cases[] = {
      {"item panel", {"itm_exhibits_glasses", "spr_exhibits_glasses"}, {"spr_exhibits_glasses"}},
      {"task panel", {"spr_exhibits_vase"}, {"spr_exhibits_vase"}},
      {"empty list", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hintPlaces.clear();
    hint(c.targets);
    EXPECT_EQ(hintPlaces, c.comets);
  }
}

TEST_F(EffectsTest, DestroyUnsubscribesTheHintMessage) {
  call("int_effects", "Destroy");
  hint({"spr_exhibits_vase"});
  EXPECT_TRUE(hintPlaces.empty());
}

}  // namespace
}  // namespace qv::test
