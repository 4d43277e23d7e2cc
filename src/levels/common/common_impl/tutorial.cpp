// The tutorial chain: when a page is shown at all, what each answer marks as done, and which page
// or effect follows which. The chain's state is the pages' saved event flags and two saved
// records, so it survives level switches; only `tutorial.current` lives for the level.
//
// Pages are marked only where the track has their entry: a page a chapter does not list has no
// flag to set, and creating one would add events the chapter never plays.
#include <vector>

#include "levels/common/common_impl/ho_flow.h"
#include "platform/names.h"
#include "platform/notices.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

struct Arrow {
  double x, y, ang;
};
struct Place {
  double x, y;
  std::vector<Arrow> arrows;
};

// The pages this chain shows itself, where it shows them.
const Place kTutor2 = {500, 470, {{-320, 0, 1.57}}};
const Place kTutor7AfterTutor6 = {600, 400, {{280, 200, -2.6}}};
const Place kTutor12Wide = {700, 431, {{320, 0, -1.57}}};
const Place kTutor12 = {512, 431, {{320, 0, -1.57}}};
// Where the two objects of page 12 stand, wide and not.
constexpr double kTutor12ObjWide = -700, kTutor12Obj1Wide = 1107;
constexpr double kTutor12Obj = -512, kTutor12Obj1 = 936;

// The pages a skip marks, by chapter: tutor_<from> to tutor_<to>, and one named page.
struct SkipSet {
  const char* chapter;
  int from, to;
  const char* also;
};
const SkipSet kSkipSets[] = {
    {"level1", 1, 17, "tutor_22"},
    {"level2", 20, 21, nullptr},
    {"level3", 30, 31, "tutor_25"},
    {"level4", 28, 28, nullptr},
};
const SkipSet kSkipSetOther = {"", 1, 17, nullptr};

// "some": every page of chapter 1 but the first hidden-object page and the bonus pages, and the
// achievement page of the chapter.
constexpr int kSomeFrom = 1, kSomeTo = 17;
const int kSomeKept[] = {5, 6, 14, 15};
const std::pair<const char*, const char*> kSomeChapterPage[] = {
    {"level2", "tutor_21"}, {"level3", "tutor_25"}, {"level4", "tutor_28"}};

const char* const kAchievementPages[] = {"tutor_11", "tutor_21", "tutor_25", "tutor_28"};
const char* const kInventoryPages[] = {"tutor_1", "tutor_4", "tutor_9"};
// The strip panels lying right of this x are the ones a chapter's achievement page points at.
constexpr double kPanelRightOf = -182;
constexpr int kPanels = 3;

// The bonus pages, in the order the sequence tries them, and when each is due.
enum class Due { Collectable, Eye, Flower };
struct BonusPage {
  const char* page;
  Due due;
  Place place;
};
const BonusPage kBonusPages[] = {
    {"tutor_15", Due::Collectable, {750, 400, {{60, -140, -0.5}}}},
    {"tutor_22", Due::Eye, {658, 160, {{0, 160, 3.14}}}},
    {"tutor_14", Due::Flower, {520, 400, {{0, 160, 3.14}}}},
};

// What follows an "ok" (or a direct answer) on a page.
enum class Next {
  Hide,
  HideThenBonus15,   // or the delayed opening outside the extras editions / in a zone
  HideRestore,       // and the inventory restored
  Tutor7UnlessDone,  // hide when tutor_7 is done, else show it
  HideAllPanels,     // let every busy achievement panel go
  Tutor12,
  HideRightPanels,  // let go the panels right of kPanelRightOf
  HideThenBonus22,  // or the delayed opening
  HideThenBonus14,  // or the delayed opening
  HideOpening,
};
const std::pair<const char*, Next> kFollowUps[] = {
    {"tutor_1", Next::Hide},
    {"tutor_7", Next::Hide},
    {"tutor_9", Next::Hide},
    {"tutor_10", Next::Hide},
    {"tutor_17", Next::Hide},
    {"tutor_2", Next::HideThenBonus15},
    {"tutor_4", Next::HideRestore},
    {"tutor_8", Next::HideRestore},
    {"tutor_6", Next::Tutor7UnlessDone},
    {"tutor_11", Next::HideAllPanels},
    {"tutor_13", Next::Tutor12},
    {"tutor_21", Next::HideRightPanels},
    {"tutor_25", Next::HideRightPanels},
    {"tutor_28", Next::HideRightPanels},
    {"tutor_15", Next::HideThenBonus22},
    {"tutor_22", Next::HideThenBonus14},
    {"tutor_14", Next::HideOpening},
};

constexpr const char* kOpeningEvent = "opn_parkinglotbbt";
constexpr const char* kOpeningRemark = "parkinglot_open";

template <std::size_t N>
bool among(const std::string& page, const char* const (&list)[N]) {
  for (const char* p : list)
    if (page == p) return true;
  return false;
}

std::string page(int n) {
  return "tutor_" + std::to_string(n);
}

class Tutorial {
 public:
  explicit Tutorial(Context& ctx) : ctx_(ctx) {}

  void show(const std::string& pageName, const rt::Value& x, const rt::Value& y,
            const rt::Value& arrows) {
    auto entry = entryOf(pageName);
    if (!entry) {
      pf::tell(ctx_.pf, {.line = "common_impl.TutorialShow: '" + rt::excerpt(pageName) +
                                 "' has no entry in the current track; the page is not shown"});
      return;
    }
    if (entry->get("done").num(0) == 1) return;
    if (!tutorialsOffered(savedState(ctx_))) {
      entry->set("done", 1);  // passed over for good
      return;
    }
    if (calls::common_impl::inMap(ctx_)) calls::widgets::mapCloseLd(ctx_);
    setCurrent(pageName);
    const std::string input = "obj_tutorial_" + pageName;
    if (ctx_.pf.scene.exists(input)) ctx_.pf.scene.setProp(input, prop::input, true);
    calls::interface::tutorialShow(ctx_, "str_" + pageName, x.num(512), y.num(384), arrows);
  }

  void click(const std::string& button) {
    const std::string cur = current();
    if (cur.empty()) {
      ctx_.pf.log.write("common_impl.Tutorial_Click: no page is current; '" + rt::excerpt(button) +
                        "' answers nothing");
      return;
    }
    const std::string input = "obj_tutorial_" + cur;
    if (ctx_.pf.scene.exists(input)) ctx_.pf.scene.setProp(input, prop::input, false);
    markDone(cur);
    if (button == "no" || button == "skip")
      skip(cur);
    else if (button == "some")
      some();
    else if (button == "yes")
      yes();
    else
      followUp(cur);
  }

 private:
  rt::TablePtr track() const { return currentTrack(savedState(ctx_)); }
  rt::TablePtr entryOf(const std::string& event) const {
    auto t = track();
    return t ? t->get(event).table() : nullptr;
  }
  bool done(const std::string& event) const {
    auto e = entryOf(event);
    return e && e->get("done").num(0) == 1;
  }
  void markDone(const std::string& event) {
    if (auto e = entryOf(event)) e->set("done", 1);
  }
  std::string chapter() const {
    auto common = trackCommon(track());
    return common ? nameOrEmpty(common->get("chapter")) : "";
  }
  rt::TablePtr table() const {
    return rt::getPath(ctx_.rt.global("common_impl"), {"tutorial"}).table();
  }
  std::string current() const { return table() ? nameOrEmpty(table()->get("current")) : ""; }
  void setCurrent(const std::string& p) {
    if (auto t = table()) t->set("current", p);
  }

  static rt::Value arrowList(const std::vector<Arrow>& arrows) {
    auto list = rt::newTable();
    for (const Arrow& a : arrows)
      list->push(rt::Value(rt::newTable({{"pos_x", a.x}, {"pos_y", a.y}, {"ang", a.ang}})));
    return rt::Value(list);
  }
  void showAt(const std::string& p, const Place& place) {
    show(p, place.x, place.y, arrowList(place.arrows));
  }
  void hide() { calls::interface::tutorialHide(ctx_); }

  void skip(const std::string& cur) {
    const std::string ch = chapter();
    const SkipSet* set = &kSkipSetOther;
    for (const SkipSet& s : kSkipSets)
      if (ch == s.chapter) set = &s;
    for (int n = set->from; n <= set->to; ++n) markDone(page(n));
    if (set->also) markDone(set->also);
    auto record = savedState(ctx_);
    if (record) record->set("lvl1_tutor_skip", true);
    for (const char* key : {"ach", "coll", "bonus"}) setExtrasTutorialShown(record, key);
    hide();
    delayedOpening();
    if (among(cur, kAchievementPages)) letPanelsGo(false);
    if (among(cur, kInventoryPages)) restoreInventory();
  }

  void some() {
    for (int n = kSomeFrom; n <= kSomeTo; ++n) {
      bool kept = false;
      for (int k : kSomeKept) kept = kept || k == n;
      if (!kept) markDone(page(n));
    }
    setExtrasTutorialShown(savedState(ctx_), "ach");
    const std::string ch = chapter();
    for (const auto& [chapterName, p] : kSomeChapterPage)
      if (ch == chapterName) markDone(p);
    hide();
    bonusOrOpening("tutor_15");
  }

  void yes() {
    delayedOpening();
    showAt("tutor_2", kTutor2);
  }

  void followUp(const std::string& cur) {
    Next next = Next::Hide;
    for (const auto& [p, n] : kFollowUps)
      if (cur == p) next = n;
    switch (next) {
      case Next::Hide:
        hide();
        break;
      case Next::HideThenBonus15:
        hide();
        bonusOrOpening("tutor_15");
        break;
      case Next::HideRestore:
        hide();
        restoreInventory();
        break;
      case Next::Tutor7UnlessDone:
        if (done("tutor_7"))
          hide();
        else
          showAt("tutor_7", kTutor7AfterTutor6);
        break;
      case Next::HideAllPanels:
        hide();
        letPanelsGo(false);
        break;
      case Next::Tutor12: {
        const bool wide = ctx_.pf.display.info().wide_screen;
        auto& s = ctx_.pf.scene;
        s.setProp("obj_tutorial_tutor_12", prop::x, wide ? kTutor12ObjWide : kTutor12Obj);
        s.setProp("obj_tutorial_tutor_12_1", prop::x, wide ? kTutor12Obj1Wide : kTutor12Obj1);
        showAt("tutor_12", wide ? kTutor12Wide : kTutor12);
        break;
      }
      case Next::HideRightPanels:
        hide();
        letPanelsGo(true);
        break;
      case Next::HideThenBonus22:
        hide();
        bonusIfExtras("tutor_22");
        break;
      case Next::HideThenBonus14:
        hide();
        bonusIfExtras("tutor_14");
        break;
      case Next::HideOpening:
        hide();
        delayedOpening();
        break;
    }
  }

  void bonusIfExtras(const char* from) {
    if (hoflow::extrasEdition(ctx_))
      bonusSequence(from);
    else
      delayedOpening();
  }
  // A zone on screen leaves the room's bonus objects out of sight, so the pages would point at
  // nothing.
  void bonusOrOpening(const char* from) {
    if (hoflow::extrasEdition(ctx_) && !calls::common::isInSubRoom(ctx_))
      bonusSequence(from);
    else
      delayedOpening();
  }

  bool due(const BonusPage& b) const {
    if (done(b.page)) return false;
    auto record = savedState(ctx_);
    switch (b.due) {
      case Due::Collectable:
        return calls::common_impl::isCollectableAvailable(ctx_, 1);
      case Due::Eye:
        return rt::getPath(rt::Value(record), {"bonus_ravens", 1}).num(0) == 0;
      case Due::Flower:
        return rt::getPath(rt::Value(record), {"bonus", 1}).num(0) == 0;
    }
    return false;
  }

  void bonusSequence(const std::string& from) {
    bool reached = false;
    for (const BonusPage& b : kBonusPages) {
      reached = reached || from == b.page;
      if (reached && due(b)) {
        showAt(b.page, b.place);
        return;
      }
    }
    delayedOpening();
  }

  void delayedOpening() {
    if (chapter() != "level1" || done(kOpeningEvent)) return;
    auto entry = eventEntry(ctx_, "Tutorial_Click", kOpeningEvent, true);
    if (entry) entry->set("done", 1);
    calls::interface_impl::showGlobalTask(ctx_);
    calls::cmn::showBbt(ctx_, kOpeningRemark);
  }

  void restoreInventory() {
    calls::interface::inventoryAutoHideLoad(ctx_);
    if (calls::interface::inventoryAutoHide(ctx_)) calls::widgets::inventoryHide(ctx_, false);
  }

  void letPanelsGo(bool onlyRight) {
    const rt::Value busy = ctx_.rt.global("int_achiev").get("busy_panel");
    for (int panel = 1; panel <= kPanels; ++panel) {
      if (onlyRight) {
        const rt::Value x =
            ctx_.pf.scene.getProp("spr_int_achiev_" + std::to_string(panel), prop::x);
        if (!(x.isNumber() && x.num() > kPanelRightOf)) continue;
      } else if (busy.get(panel) != rt::Value(1)) {
        continue;
      }
      calls::widgets::achievMouseLeave(ctx_, panel);
    }
  }

  Context& ctx_;
};

}  // namespace

void installImplTutorial(rt::Table& impl, CommonImplState&, Context& ctx) {
  auto chain = std::make_shared<Tutorial>(ctx);
  const rt::Binder op(impl, "common_impl", chain);
  Tutorial& t = *chain;
  op("Tutorial_Click", [&t](const std::string& button) { t.click(button); });
  auto tutorial = rt::newTable({{"current", ""}});
  const rt::Binder pub(*tutorial, "common_impl.tutorial", chain);
  pub("TutorialShow",
      [&t](const std::string& page, const rt::Value&, const rt::Value& x, const rt::Value& y,
           const rt::Value& arrows) { t.show(page, x, y, arrows); });
  impl.set("tutorial", tutorial);
}

}  // namespace qv
