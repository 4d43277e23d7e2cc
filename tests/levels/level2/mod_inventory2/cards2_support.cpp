#include <algorithm>

#include "cards2_fixture.h"
#include "levels/level2/mod_inventory2/inventory2.h"
#include "platform/headless/layout.h"
#include "platform/headless/pointer.h"
#include "support/scene_state.h"

namespace qv::test {

namespace {

const char* kSubway = R"js({"root": "rm_subway2", "parent": "rooms_hub", "objects": [
  {"name": "spr_subway2_back", "at": [512, 384], "size": [1024, 768]}]})js";

// A puzzle that records what the inventory asks of it. Its board counts the drawings.
class Recorder : public level2::inventory2::CardPuzzle {
 public:
  Recorder(Context& ctx, std::string name, std::shared_ptr<std::vector<std::string>> calls)
      : ctx_(ctx), name_(std::move(name)), calls_(std::move(calls)) {}
  void declare() override {
    calls_->push_back(name_ + ".Init");
    // The win's record, so that the inventory's retargets have something to change.
    if (auto hints = ctx_.rt.global("game").get("hint").table())
      hints->set("win_" + name_, rt::newTable({{"type", "win"}, {"room", "int_complex_inv"}}));
  }
  void startConditions(rt::Table& state) override {
    calls_->push_back(name_ + ".StartConditions");
    state.set("drawn", 0);
  }
  void drawScene(rt::Table& state) override {
    state.set("drawn", state.get("drawn").num(0) + 1);
    calls_->push_back(name_ + ".DrawScene");
  }
  void checkWin(rt::Table&) override { calls_->push_back(name_ + ".CheckWin"); }

 private:
  Context& ctx_;
  std::string name_;
  std::shared_ptr<std::vector<std::string>> calls_;
};

level2::inventory2::PuzzleMaker recorder(const char* name,
                                         const std::shared_ptr<std::vector<std::string>>& calls) {
  return [name, calls](Context& ctx) { return std::make_shared<Recorder>(ctx, name, calls); };
}

}  // namespace

void Cards2Test::start(bool fresh) {
  HarnessOptions o;
  o.data_dir = dir->path();
  h = std::make_unique<Harness>(o);
  Harness* hh = h.get();
  hh->module("assets/levels/level2/rm_subway2/mod_subway2", "rm_subway2", [hh](rt::Table& t) {
    t.set("Init", rt::fn("rm_subway2.Init", [hh](const rt::Args&) {
            pf::headless::loadLayoutText(hh->hp.scene(), kSubway, "rm_subway2", hh->pf.log);
            return rt::Value();
          }));
  });
  level2::inventory2::registerWith(h->game.ctx(), "assets/levels/level2/mod_inventory2",
                                   "inventory2",
                                   {.box = recorder("boxwithsecret", calls),
                                    .tablet = recorder("tabletphoto", calls),
                                    .plane = recorder("brokenplane", calls)});
  h->startLevel("level2", "tester", fresh);
  idle();
  auto cmn = h->rt.module("cmn");
  const rt::Value wrong = cmn->get("WrongApply");
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this, wrong](const rt::Args& a) {
             ++wrong_;
             return h->rt.callHeld(wrong, a);
           }));
  // The bar stays open, so that its items can be dragged.
  h->run("int_inventory.SetAutohide(false, true)");
  idle();
  calls->clear();
}

void Cards2Test::reload() {
  h->pf.profiles.saveAll();
  h.reset();
  start(false);
}

void Cards2Test::give(const std::string& take, const std::string& item, bool closeUp) {
  setDone(take);
  h->run(
      std::string(closeUp ? "common_impl.InventoryComplexItemAdd" : "interface.InventoryItemAdd") +
      "('" + item + "', '')");
  idle();
}

void Cards2Test::giveParts(const std::string& stem, int n) {
  for (int i = 1; i <= n; ++i) give("get_" + stem + std::to_string(i), "inv_" + stem);
}

void Cards2Test::setDone(const std::string& event) {
  h->run("cmn.SetEventDone('" + event + "')");
}

bool Cards2Test::done(const std::string& event) {
  return h->rt.call("cmn", "IsEventDone", {event}).truthy();
}

void Cards2Test::open(const std::string& item) {
  call("inventory2.opn_" + item + "()");
}

void Cards2Test::close() {
  call("interface.ComplexInvHide()");
  EXPECT_EQ(openCard(), "");
}

std::string Cards2Test::openCard() {
  if (!h->rt.call("int_complex_inv", "IsOnScreen").truthy()) return "";
  return h->rt.call("int_complex_inv", "GetCurrentName").toString();
}

void Cards2Test::drop(const std::string& item, const std::string& target) {
  EXPECT_TRUE(h->hp.pointer().drag(item, target)) << item << " onto " << target;
  idle();
}

void Cards2Test::click(const std::string& object) {
  EXPECT_TRUE(h->hp.pointer().click(object)) << object;
  idle();
}

void Cards2Test::call(const std::string& code) {
  h->run(code);
  idle();
}

void Cards2Test::idle() {
  const std::string report = h->runUntilIdle(120, "vid_int_button_");
  if (!report.empty()) ADD_FAILURE() << report;
}

bool Cards2Test::exists(const std::string& object) {
  return h->hp.scene().exists(object);
}

double Cards2Test::opacity(const std::string& object) {
  return h->props(object).opacity;
}

bool Cards2Test::input(const std::string& object) {
  return h->props(object).input;
}

std::vector<std::string> Cards2Test::inventory() {
  return inventoryItems(*h);
}

std::string Cards2Test::hintField(const std::string& event, const std::string& key) {
  return rt::getPath(h->rt.global("game"), {"hint", event, key}).toString();
}

int Cards2Test::wrongUses() {
  return std::exchange(wrong_, 0);
}

long Cards2Test::played(const std::string& sound) {
  const auto s = h->soundsPlayed();
  return std::count(s.begin(), s.end(), sound);
}

std::vector<std::string> Cards2Test::card(const std::string& item) {
  return subtreeState(*h, "inv_complex_" + item);
}

std::vector<std::string> Cards2Test::puzzleCalls() {
  return std::exchange(*calls, {});
}

}  // namespace qv::test
