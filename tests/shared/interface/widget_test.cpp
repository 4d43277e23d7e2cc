// The shared widget protocol, driven through a small recording widget: a front end whose hooks
// write a journal and an implementation that fades the root in and shrinks its own root out.
#include "shared/interface/widget.h"

#include <functional>
#include <utility>

#include "interface_fixture.h"
#include "platform/headless/animator.h"
#include "platform/headless/config.h"
#include "platform/headless/pointer.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

struct SampleSetup {
  widget::FrontEndOptions options{.kind = "sample", .followScreen = true};
  std::string showTarget = "int_sample";  // "" plays a show without tracks
  std::vector<std::string> journal;
};
SampleSetup* setup = nullptr;

void note(const std::string& line) {
  setup->journal.push_back(line);
}

class Sample : public widget::FrontEnd {
 public:
  explicit Sample(Context& ctx) : FrontEnd(ctx, setup->options) {}

 protected:
  bool onShow(const rt::Args& a) override {
    note("show " + rt::arg(a, 0).toString());
    return rt::arg(a, 0) != rt::Value("refuse");
  }
  void onShown(const rt::Value& params) override { note("shown " + params[1].toString()); }
  void onHidden(const rt::Value&) override { note("hidden"); }
  void onStepEnd(const std::string& id, const rt::Value& params) override {
    note("end " + id + " " + params["what"].toString());
  }
  void onInstall(rt::Table& t) override {
    op(t, "MouseDown", [this](const rt::Args&) {
      hide({});
      return rt::Value();
    });
    op(t, "Reload", [this](const rt::Args& a) {
      startStep("reload", rt::newTable({{"what", rt::arg(a, 0)}}), "ReloadAnim",
                {rt::arg(a, 0), "reload"});
      return rt::Value();
    });
    op(t, "Phase", [this](const rt::Args&) { return rt::Value(static_cast<int>(phase())); });
  }
};

class SampleImpl : public widget::Implementation {
 public:
  explicit SampleImpl(Context& ctx) : Implementation(ctx, "sample") {}

 protected:
  void onInit() override {
    note("impl init");
    publish("DIRECTION", 1);
    publish("POSITION", 900);
    bind("obj_int_sample_click", pf::PointerEvent::Down, "MouseDown");
  }
  widget::Step showStep(const rt::Args&) override {
    if (setup->showTarget.empty()) return {};
    return {{widget::tween(setup->showTarget, pf::Channel::Opacity, 0, 1, 0.3, 2)}};
  }
  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(name(), pf::Channel::Opacity, 1, 0.5, 0.5),
             widget::tween(name(), pf::Channel::ScaleX, 1, 0, 0.5)},
            1};
  }
  void onInstall(rt::Table& t) override {
    animation(t, "ReloadAnim", [this](const rt::Args&) {
      return widget::Step{{widget::tween(name(), pf::Channel::Y, 0, 10, 0.5)}};
    });
    op(t, "WideScreenUpdate", [](const rt::Args&) {
      note("impl widescreen");
      return rt::Value();
    });
  }
};

class WidgetProtocol : public InterfaceTest {
 protected:
  void SetUp() override {
    setup = &sample;
    InterfaceTest::SetUp();
    widget::registerWidget<Sample>(h.game.ctx(), kFront, "int_sample");
    widget::registerWidget<SampleImpl>(h.game.ctx(), "assets/interface/int_sample_impl",
                                       "int_sample_impl");
    // What the widget's layout would give.
    scene().create("int_sample", pf::ObjKind::Group, "");
    scene().setProp("int_sample", "x", 512);
    scene().create("obj_int_sample_click", pf::ObjKind::Group, "int_sample");
    scene().setProp("obj_int_sample_click", "hit", rectTable({-50, -50, 100, 100}));
    scene().create("int_sample_impl", pf::ObjKind::Group, "");
  }
  void TearDown() override { setup = nullptr; }

  void add() { call("CustomWidgetAdd", {"InterfaceWidget_Sample", kFront, "int_sample", 7}); }
  rt::Value run(const std::string& op, const rt::Args& args = {}) {
    rt::Value out;
    h.hp.clock().dispatch([&] { out = h.rt.require("int_sample", op, args); });
    return out;
  }
  widget::Phase phase() { return static_cast<widget::Phase>(run("Phase").integer()); }
  bool input() { return props("int_sample").input; }

  static constexpr const char* kFront = "assets/shared/interface/int_sample";
  SampleSetup sample;
};

TEST_F(WidgetProtocol, AddingInitialisesBothHalvesAndFollowsTheScreenUntilDestroyed) {
  add();
  EXPECT_EQ(scene().parent("int_sample"), pf::roots::kInterfaceHub);
  EXPECT_EQ(props("int_sample").depth, 7);
  EXPECT_EQ(scene().parent("int_sample_impl"), "int_sample");
  EXPECT_EQ(props("int_sample_impl").x, 900);
  EXPECT_EQ(sample.journal, (std::vector<std::string>{"impl init", "impl widescreen"}));
  EXPECT_EQ(phase(), widget::Phase::Hidden);

  auto& display = h.hp.display().info();
  display.wide_screen = true;
  display.screen_width = 1366;
  h.hp.clock().dispatch([&] { h.pf.bus.send(pf::msg::kScreenChanged); });
  EXPECT_EQ(props("int_sample_impl").x, 1071);

  run("Destroy");
  display.wide_screen = false;
  h.hp.clock().dispatch([&] { h.pf.bus.send(pf::msg::kScreenChanged); });
  EXPECT_EQ(props("int_sample_impl").x, 1071);
}

TEST_F(WidgetProtocol, InputComesOnOnlyAtTheEndOfTheShow) {
  add();
  sample.journal.clear();
  run("Show", {"a"});
  EXPECT_EQ(phase(), widget::Phase::Showing);
  EXPECT_TRUE(props("int_sample").active);
  EXPECT_TRUE(props("int_sample").visible);
  EXPECT_FALSE(input());
  h.tick(0.25);
  EXPECT_FALSE(input());
  h.hp.pointer().click("obj_int_sample_click");  // input is off: the click reaches nothing
  EXPECT_EQ(phase(), widget::Phase::Showing);
  h.tick(0.05);
  EXPECT_EQ(phase(), widget::Phase::Shown);
  EXPECT_TRUE(input());
  EXPECT_EQ(props("int_sample").opacity, 1);

  h.hp.pointer().click("obj_int_sample_click");  // MouseDown hides
  EXPECT_EQ(phase(), widget::Phase::Hiding);
  EXPECT_FALSE(input());
  h.tick(0.5);
  EXPECT_EQ(phase(), widget::Phase::Hidden);
  EXPECT_FALSE(props("int_sample").active);
  EXPECT_FALSE(props("int_sample").visible);
  EXPECT_EQ(sample.journal, (std::vector<std::string>{"show a", "shown a", "hidden"}));
}

// Requests that do not fit the show state are ignored: nothing is recorded, nothing animates,
// and the step already running ends as it would have.
TEST_F(WidgetProtocol, RequestsThatDoNotFitTheStateAreIgnored) {
  struct Case {
    double after;  // seconds after a Show (negative: never shown)
    const char* request;
    widget::Phase expectedPhase;
  };
  const Case cases[] = {
      {-1, "Hide", widget::Phase::Hidden},   {0.1, "Show", widget::Phase::Showing},
      {0.1, "Hide", widget::Phase::Showing}, {0.4, "Show", widget::Phase::Shown},
      {0.6, "Show", widget::Phase::Hiding},  {0.6, "Hide", widget::Phase::Hiding},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.request) + " after " + std::to_string(c.after));
    add();
    if (c.after >= 0) {
      run("Show", {"first"});
      h.tick(std::min(c.after, 0.4));
      if (c.after > 0.4) run("Hide");
      h.tick(c.after - std::min(c.after, 0.4));
    }
    sample.journal.clear();
    const std::size_t tracks = h.hp.anim().trackCount();
    run(c.request, {"second"});
    EXPECT_EQ(phase(), c.expectedPhase);
    EXPECT_TRUE(sample.journal.empty());
    EXPECT_EQ(h.hp.anim().trackCount(), tracks);
    h.tick(1);
  }
}

TEST_F(WidgetProtocol, AShowRefusedByTheWidgetLeavesItHidden) {
  add();
  run("Show", {"refuse"});
  EXPECT_EQ(phase(), widget::Phase::Hidden);
  EXPECT_EQ(h.hp.anim().trackCount(), 0u);
}

// A hide taking a show over on other channels: the show's end trigger still fires, and must not
// switch input on for a widget that is on its way out.
TEST_F(WidgetProtocol, AStaleEndTriggerChangesNothing) {
  sample.options.hideFrom = {widget::Phase::Showing, widget::Phase::Shown};
  add();
  run("Show", {"a"});
  h.tick(0.1);
  run("Hide");
  h.tick(0.25);  // the fade-in has ended
  EXPECT_EQ(phase(), widget::Phase::Hiding);
  EXPECT_FALSE(input());
  h.tick(0.3);
  EXPECT_EQ(phase(), widget::Phase::Hidden);
  EXPECT_EQ(sample.journal.back(), "hidden");
  EXPECT_EQ(std::count(sample.journal.begin(), sample.journal.end(), "shown a"), 0);
}

TEST_F(WidgetProtocol, FurtherStepsCarryTheirParametersToTheirEnd) {
  add();
  sample.journal.clear();
  run("Reload", {"coins"});
  EXPECT_TRUE(sample.journal.empty());
  h.tick(0.5);
  EXPECT_EQ(sample.journal, std::vector<std::string>{"end reload coins"});
  EXPECT_EQ(props("int_sample_impl").y, 10);
}

// A show without an animation ends before ShowAnim returns; one whose animation cannot start
// ends the same way, with a log line, instead of leaving the widget without input for good.
TEST_F(WidgetProtocol, AShowWithoutARunningAnimationEndsAtOnce) {
  for (const auto& [target, logs] : {std::pair{"", false}, {"spr_not_in_layout", true}}) {
    SCOPED_TRACE(target);
    sample.showTarget = target;
    add();
    run("Show", {"a"});
    EXPECT_EQ(phase(), widget::Phase::Shown);
    EXPECT_TRUE(input());
    EXPECT_EQ(h.logged("int_sample: the animation of the step 'show' could not start"), logs);
  }
}

// Every add reloads the module; the replaced front end's subscriptions must not act any more.
// Init run again on the same front end must not leave its first subscription live either.
TEST_F(WidgetProtocol, AReloadedFrontEndLeavesNoLiveSubscriptionBehind) {
  const std::pair<const char*, std::function<void()>> again[] = {
      {"a second add", [this] { add(); }},
      {"Init again", [this] { run("Init", {7}); }},
  };
  for (const auto& [what, initAgain] : again) {
    SCOPED_TRACE(what);
    add();
    initAgain();
    sample.journal.clear();
    h.hp.clock().dispatch([&] { h.pf.bus.send(pf::msg::kScreenChanged); });
    EXPECT_EQ(sample.journal, std::vector<std::string>{"impl widescreen"});
  }
}

}  // namespace
}  // namespace qv::test
