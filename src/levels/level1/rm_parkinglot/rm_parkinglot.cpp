// The car park: the room module on the chapter-content toolkit, with its entering and leaving,
// the hooks of its four zones, the item handlers that differ from the rows, the opening, the
// tutorial pages it places and the hint's detour while the cable scan is pending.
#include "levels/level1/rm_parkinglot/rm_parkinglot.h"

#include <cmath>
#include <memory>

#include "levels/common/picture_strip/picture_strip.h"
#include "levels/common/room_kit/room_module.h"
#include "levels/level1/chapter_assets.h"
#include "levels/level1/rm_parkinglot/dialogue1.h"
#include "levels/level1/rm_parkinglot/repairworks.h"
#include "levels/level1/rm_parkinglot/scan.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/subroom.h"
#include "shared/calls/widgets.h"
#include "shared/common_audio.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace level1::parkinglot {

namespace {

using kit::done;
using rt::trigger;

// The car park's own ambience, declared as a string built once at start-up. `preOpen` starts it
// alone, and the pipes zone falls back to it when it closes.
const std::string kEnv = level1::env("aud_rm_parkinglot_env");
constexpr const char* kTalkMusic = "aud_talk_1_loop_mus";
// One timer object serves two uses: the 4.6 wait inside `phoneAndSand` and the delay before the
// purse page in `afterPurse`, which moves it to another parent for that time.
constexpr const char* kTimer = "tmr_parkinglot_timer";
constexpr const char* kDialog = "obj_parkinglot_dialog_arthur1";
constexpr const char* kScanLayer = "obj_parkinglot_game";
constexpr const char* kDetector = "inv_electriccabledetector";
constexpr const char* kScanFound = "use_researcherswin";
constexpr const char* kAlarm = "anm_parkinglot_backdoor_alarm";
constexpr const char* kHudWidgets[] = {"InterfaceWidget_Inventory", "InterfaceWidget_BtnHint",
                                       "InterfaceWidget_BtnGuide", "InterfaceWidget_BtnMenu",
                                       "InterfaceWidget_BtnMap"};

void markDone(Context& ctx, const char* event) {
  calls::cmn::setEventDone(ctx, event);
}

struct Arrow {
  double x, y, ang;
};

// Builds the arrow list as a script table, in the order given, because the tutorial call takes
// script values and not C++ structs. An empty vector gives an empty list, so the page then has no
// arrows.
void showPage(Context& ctx, const char* page, double x, double y, std::vector<Arrow> arrows) {
  auto list = rt::newTable();
  for (const Arrow& a : arrows)
    list->push(rt::Value(rt::newTable({{"pos_x", a.x}, {"pos_y", a.y}, {"ang", a.ang}})));
  calls::cmn::tutorialShow(ctx, page, x, y, rt::Value(list));
}

bool tutorialMode(Context& ctx) {
  return tutorialsOffered(savedState(ctx));
}

// The inventory bar stays open under a page that points into it; the page's close restores it.
void keepBarOpen(Context& ctx) {
  // The auto-hide setting must be saved before the lines below switch it off; saved afterwards,
  // the value to restore would already be the changed one. A bar that does not auto-hide is left
  // as it is.
  calls::interface::inventoryAutoHideSave(ctx);
  if (calls::widgets::inventoryAutohide(ctx).truthy()) {
    calls::widgets::inventorySetAutohide(ctx, false, false);
    calls::widgets::inventoryShow(ctx, true);
  }
}

// The x of an inventory slot in the game field, floored; 0 when there is no such slot.
double slotX(Context& ctx, const std::string& slot) {
  // A missing slot has to be caught before its position is asked for. Callers that need to tell a
  // missing slot from one at x 0 must test for existence themselves, as `showTutor8` does.
  if (!ctx.pf.scene.exists(slot)) return 0;
  return std::floor(ctx.pf.scene.positionIn(slot, "").x);
}

// The room's module: zone hooks and item handlers record progress as events, and each entry reads
// those events to decide what to resume. `preOpen` sets the look and the input lock for that
// state, then `open` starts the matching sequence, which releases the lock at its end. The repair
// works and the scan are separate objects that report back through callbacks.
class RmParkinglot : public kit::RoomModule {
 public:
  explicit RmParkinglot(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<level1::parkinglot::declaration>()) {
    // Both helpers get callbacks that hold a plain `this`, so they must not call them after the
    // module is gone. The chains and videos further down hold `shared_from_this()` instead, since
    // they finish later.
    repairworks_ = std::make_shared<level1::parkinglot::Repairworks>(
        ctx, [this] { alarmOff(); }, [this](const char* take) { room().takeNow(take); });
    scan_ = std::make_shared<level1::parkinglot::Scan>(ctx, [this] { hintBack(); });
    hosts({repairworks_});
  }

 protected:
  void installRoom(const rt::Binder& op) override {
    scan_->install(op.table());
    // Clicks on phrases can arrive while no dialogue exists, because `dialogue1_` stays null until
    // `startArthurDialogue1` creates it; such clicks are dropped.
    op("ChangePhrase", [this](rt::Whole n) {
      if (dialogue1_) dialogue1_->click(n);
    });
    op("use_scissors", [this] { useScissors(); });
    op("use_electriccabledetector", [this] { useDetector(); });
    op("use_galleryaddress", [this] { useGalleryAddress(); });
    op("clk_removepipesand", [this] { removePipeSand(); });
    op("ShowTutorsColl", [this] { showTutorsColl(); });
    op("ShowTutor4", [this] { showTutor4(); });
  }

  void load() override { scan_->load(); }

  // The steps of the rows that lead into the module's own sequences.
  std::vector<kit::RowHooks> rowHooks() override {
    // Each hook ties a declared row to code here: `.first` steps prepare the use, such as taking
    // scissors not yet taken, while `.last` and `.after` steps carry on with what the row leads
    // to.
    return {
        {.event = "get_manpurse", .after = [this](Context&) { afterPurse(); }},
        {.event = "use_replicabowl",
         .last = [this](Context&) { room().takeNow("get_bowlwithwater"); }},
        {.event = "use_magnifier",
         .last = [this](Context&) { room().takeNow("get_serialnumber"); }},
        {.event = "use_switch",
         .first =
             [this](Context&) {
               if (!done(ctx_, "get_scissors")) room().takeNow("get_scissors");
             }},
        {.event = "use_scissors",
         .first =
             [this](Context& ctx) {
               // On a successful use the tutorial page is answered here, through the row.
               // `useScissors` answers it only for a wrong place, so one use does not click the
               // page twice.
               if (scissorsPageUp()) calls::common_impl::tutorialClick(ctx, "empty");
             }},
        {.event = "use_accesscard", .last = [this](Context&) { repairworks_->openMmg(); }},
        {.event = "clk_backdoorfirst",
         .last =
             [this](Context& ctx) {
               calls::cmn::showBbt(ctx, "backdoor_after_anim");
               // This is the second half of `afterPurse`: when the purse was taken before the door
               // was ever clicked, that method clicks the door and leaves the purse page to this
               // step.
               if (done(ctx, "get_manpurse")) showTutor8();
             }},
    };
  }

 private:
  // Clears what lives only in memory. Progress itself is held in events, so `preOpen` can rebuild
  // the hint rows of a pending scan after this reset.
  void init() override {
    if (auto t = table()) t->set("room_objname", kRoom);
    initSubroom();
    animProgress_ = false;
    detectorUse_ = false;
    progressSize_ = 0;
  }

  // ---- zones ----

  void initSubroom() {
    // The circuit's own `close` runs before `alarmOff`, which returns at once unless the circuit
    // has been won. Closing the zone without a win therefore leaves the alarm alone.
    repairworks_->host(zone(level1::parkinglot::kRepairworks)).on(hook::kClose, [this] {
      repairworks_->close();
      alarmOff();
    });
    zone(level1::parkinglot::kBackdoor)
        .on(hook::kOpen, [this] { backdoorOpen(); })
        .on(hook::kClose, [this] {
          // The detector was used inside this zone, but the scan's layer lies over the room, so
          // the sequence waits until the zone has closed. The flag is cleared first so that a
          // later close does not start the scan again.
          if (detectorUse_) {
            detectorUse_ = false;
            detectorSequence();
          }
          if (!ctx_.rt.global("inventory1").get("purse_open").truthy()) showTutorsColl();
        });
    zone(level1::parkinglot::kBillboard)
        .on(hook::kPreOpen, [this] { billboardPreOpen(); })
        .on(hook::kOpen, [this] { checkForTutor4(); });
    const std::string pipesEnv = level1::env("aud_zz_pipes_env");
    zone(level1::parkinglot::kPipes)
        .on(hook::kPreOpen,
            [this, pipesEnv] {
              // The pipes have their own ambience only once the wrench has been used. Both hooks
              // test the same event, so the closing one has nothing to stop before that.
              if (done(ctx_, "use_wrench")) calls::cmn::playAudio(ctx_, chan::env, pipesEnv);
            })
        .on(hook::kPreClose, [this] {
          if (done(ctx_, "use_wrench")) calls::cmn::stopAllEnvBut(ctx_, kEnv);
        });
  }

  void billboardPreOpen() {
    // The purse's item page done means the scissors page is no longer needed.
    if (done(ctx_, "tutor_4")) markDone(ctx_, "tutor_1");
    // With the scissors in hand and their page still due, `opn_billboard` is marked here only if
    // tutorials are off. With tutorials on, `checkForTutor4` marks it after a short delay. Until
    // it is marked, `useScissors` does not count the ball as a right place.
    if (done(ctx_, "get_scissors") && !done(ctx_, "tutor_1")) {
      if (!tutorialMode(ctx_)) markDone(ctx_, "opn_billboard");
    } else if (done(ctx_, "tutor_1") && !done(ctx_, "opn_billboard")) {
      markDone(ctx_, "opn_billboard");
    }
  }

  void backdoorOpen() {
    // The page is pointless once it has been seen or the purse is already taken. If `tutor_2` is
    // still on screen, its input is switched off below so that it does not take clicks meant for
    // the new page.
    if (!tutorialMode(ctx_) || done(ctx_, "tutor_3") || done(ctx_, "get_manpurse")) return;
    if (calls::common_impl::tutorialOnScreen(ctx_) == "tutor_2")
      scene().set("obj_tutorial_tutor_2", rt::Table{{prop::input, false}});
    showPage(ctx_, "tutor_3", 512, 200, {{30, 200, -2.6}});
  }

  // ---- entering ----

  void preOpen() override {
    auto& s = scene();
    // Either event missing means the opening has not been played through: the dialogue object is
    // attached, the interface widgets are hidden and the ambience is silent. Otherwise the room
    // appears in its normal state with its ambience and morph.
    if (!done(ctx_, "beg_level1") || !done(ctx_, "clk_parkinglotdlg")) {
      calls::cmn::lockInput(ctx_, true);
      calls::cmn::stopAllEnv(ctx_);
      s.attach(kDialog, kRoom);
      for (const char* w : kHudWidgets) {
        calls::interface::widgetSetVisible(ctx_, w, false, true);
        calls::interface::widgetSetInput(ctx_, rt::Value(w), false);
      }
      if (s.exists("spr_bottom_background_ui"))
        s.set("spr_bottom_background_ui", rt::Table{{prop::opacity, 0}});
      if (!done(ctx_, "beg_level1")) {
        calls::cmn::stopAllMus(ctx_);
        // The room stays black for a new game so that it does not show before the intro; the
        // video's end callback sets the tint back to white. When only the dialogue is left, there
        // is no video and the talk music starts at once.
        s.set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
      } else {
        calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTalkMusic), true);
      }
      s.set("spr_parkinglot_dialog_arthur1_continue",
            rt::Table{{"x", ctx_.pf.display.info().wide_screen ? 1060 : 885}});
    } else {
      s.set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
      kit::ambienceAlone(ctx_, kEnv);
      startMorph();
      // These two locks match sequences that `open` will start: `alarmOff` releases this one and
      // `phoneAndSand` the next. A change to either condition must be made in the matching branch
      // of `open` too, or the input could stay locked.
      if (done(ctx_, "win_repairworks") && !done(ctx_, "opn_parkinglotalarmoff"))
        calls::cmn::lockInput(ctx_, true);
      if (done(ctx_, "clk_parkinglotdlg") && !done(ctx_, "opn_parkinglot"))
        calls::cmn::lockInput(ctx_, true);
    }
    // The detector is used but the cable not yet found, so the scan still covers the room and the
    // hint must be sent to it again after a load or a return.
    if (done(ctx_, "use_electriccabledetector") && !done(ctx_, kScanFound)) hintToScan();
    if (!animProgress_) {
      // The cloud timer is armed once per `init`, not at every entry, because only `init` clears
      // this flag.
      animProgress_ = true;
      setClouds();
    }
  }

  void startMorph() { kit::playMorph(ctx_, 1); }

  void setClouds() {
    Context* c = &ctx_;
    widget::kit::armTimer(
        ctx_, "tmr_parkinglot_clouds", 43,
        trigger("rm_parkinglot.clouds",
                [c] { kit::chain(*c, {kit::play("anm_parkinglot_clouds_2")}, {}); }),
        "rm_parkinglot.set_clouds");
  }

  // ---- the opening ----

  void open() override {
    // The branches run from the earliest unfinished step to the latest, and one is taken per
    // entry. A game left after the intro but before the dialogue's end, for example, skips the
    // first branch and restarts the dialogue.
    if (!done(ctx_, "beg_level1")) {
      calls::cmn::lockInput(ctx_, false);
      // Marked before the video starts, so an entry after an interrupted intro goes on to the
      // dialogue. The event's handler runs only when the video ends.
      markDone(ctx_, "beg_level1");
      calls::cmn::playFullscreenVideo(
          ctx_, "assets/levels/level1/rm_parkinglot/vid_lvl1intro",
          trigger("rm_parkinglot.intro_end",
                  [this, keep = shared_from_this()] {
                    ctx_.pf.scene.set(kRoom, rt::Table{{prop::tint, rt::newList({1, 1, 1})}});
                    calls::cmn::callEventHandler(ctx_, "beg_level1");
                    startArthurDialogue1();
                    ctx_.pf.scene.set("int_inventory", rt::Table{{prop::input, false}});
                    calls::cmn::playAudio(ctx_, chan::mus, common_audio::path(kTalkMusic), true);
                  }),
          level1::mus("aud_vid_lvl1intro_mus"), level1::voc("aud_vid_lvl1intro_voc"));
    } else if (!done(ctx_, "clk_parkinglotdlg")) {
      calls::cmn::lockInput(ctx_, false);
      startArthurDialogue1();
    } else if (!done(ctx_, "opn_parkinglot")) {
      phoneAndSand();
    } else if (!done(ctx_, "tutor_enable")) {
      calls::cmn::tutorialShowAtDefault(ctx_, "tutor_enable");
    } else if (!done(ctx_, "tutor_2")) {
      openingNotice();
      showPage(ctx_, "tutor_2", 500, 470, {{-320, 0, 1.57}});
    } else {
      showTutorsColl();
    }
    // Reached after every branch, to catch a game left between the circuit's win and the alarm's
    // end. The guard at the top of `alarmOff` makes it a no-op in other cases.
    alarmOff();
  }

  // Dialogue 1, from the opening (a new game after the intro, or a dialogue left before its
  // first click area took input).
  void startArthurDialogue1() {
    // The strip is kept in a member because `ChangePhrase` passes later clicks to it. Its callback
    // leads straight into `phoneAndSand`, so the opening goes on without a new entry.
    dialogue1_ = std::make_shared<strip::Strip>(
        ctx_, level1::parkinglot::arthurDialogue1([this] { phoneAndSand(); }));
    dialogue1_->start();
  }

  void phoneAndSand() {
    // Marked at the start, while the handler of the event runs only after the last step. The input
    // lock is released in that same final callback, once the first tutorial page has been asked
    // for.
    markDone(ctx_, "opn_parkinglot");
    level1::playSfx(ctx_, "aud_rm_parkinglot_show_hand");
    const char* hand = "anm_parkinglot_hand";
    kit::chain(ctx_,
               {kit::play(hand), kit::run([hand](Context& c) {
                  calls::cmn::showDlgBbt(c, "parkinglot_rick_voc");
                  calls::cmn::playAudio(c, chan::voc, level1::voc("aud_1lvl_rick_2_voc"));
                  c.pf.scene.set(hand, rt::Table{{prop::frame, 0}});
                  // Started inside a run step, so the chain does not wait for this sequence; the
                  // timer step below sets how long the hand stays before `func_hand_02` plays.
                  c.pf.anim.playSequence(hand, "func_hand_anm", rt::Value());
                }),
                kit::wait(kTimer, 4.6), kit::run([](Context& c) {
                  level1::playSfx(c, "aud_rm_parkinglot_hide_hand");
                  calls::widgets::blackbartextHide(c);
                }),
                kit::play(hand, "func_hand_02"),
                kit::run([](Context& c) { level1::playSfx(c, "aud_rm_parkinglot_anim_sand"); }),
                kit::play("anm_parkinglot_sand"),
                kit::track(kAlarm, prop::opacity, {{0, 0, {0}}, {0.3, 0, {1}}})},
               [this, keep = shared_from_this()] {
                 calls::cmn::callEventHandler(ctx_, "opn_parkinglot");
                 calls::cmn::tutorialShowAtDefault(ctx_, "tutor_enable");
                 calls::cmn::lockInput(ctx_, false);
                 startMorph();
               });
  }

  // The global task with the room's first remark, once per game.
  void openingNotice() {
    if (done(ctx_, "opn_parkinglotbbt")) return;
    // Marked before anything is shown, so the several paths that call this method cannot repeat
    // the notice.
    markDone(ctx_, "opn_parkinglotbbt");
    calls::interface_impl::showGlobalTask(ctx_);
    calls::cmn::showBbt(ctx_, "parkinglot_open");
  }

  void showTutorsColl() {
    const auto& build = ctx_.pf.build.info();
    if (build.collectors || build.survey) {
      auto record = savedState(ctx_);
      // True when the first entry of the saved list is 0 or absent, which means nothing has been
      // collected there yet. The index is 1 because script lists count from 1.
      auto firstOf = [&record](const char* list) {
        return rt::getPath(rt::Value(record), {list, 1}).num(0) == 0;
      };
      // At most one page is shown per call: each branch returns, and the next page waits for
      // another visit or zone close. The room's notice comes only when no page is due, or directly
      // in builds with neither collectors nor a survey.
      if (!done(ctx_, "tutor_15") && calls::common_impl::isCollectableAvailable(ctx_, 1)) {
        showPage(ctx_, "tutor_15", 750, 400, {{60, -140, -0.5}});
        return;
      }
      if (!done(ctx_, "tutor_22") && firstOf("bonus_ravens")) {
        showPage(ctx_, "tutor_22", 658, 160, {{0, 160, 3.14}});
        return;
      }
      if (!done(ctx_, "tutor_14") && firstOf("bonus")) {
        showPage(ctx_, "tutor_14", 520, 400, {{0, 160, 3.14}});
        return;
      }
    }
    openingNotice();
  }

  // The alarm switched off with a zoom onto it, once, after the circuit's win. The lock it
  // releases is the win's, or the one the room's entry took.
  void alarmOff() {
    // The event is marked before the animation, so the circuit's callback, the zone's close hook
    // and `open` can all call this and only the first call after the win plays it.
    if (!done(ctx_, "win_repairworks") || done(ctx_, "opn_parkinglotalarmoff")) return;
    markDone(ctx_, "opn_parkinglotalarmoff");
    kit::chain(
        ctx_,
        {kit::run([](Context& c) {
           // A chain plays its steps one after another, so the move is started as a chain of its
           // own inside a run step. It then plays together with the scale track below, both
           // lasting 0.6, and the zoom lands on the alarm. The way back uses the same pattern.
           kit::chain(c, {kit::track(kRoom, "position", {{0, 1, {0, 0}}, {0.6, 1, {82, -382}}})},
                      {});
         }),
         kit::track(kRoom, prop::scale, {{0, 1, {1, 1}}, {0.6, 1, {1.5, 1.5}}}),
         kit::run([](Context& c) { level1::playSfx(c, "aud_rm_parkinglot_anim_signal_off"); }),
         kit::track(kAlarm, prop::opacity,
                    {{0, 0, {1}},
                     {0.2, 0, {0.4}},
                     {0.4, 0, {1}},
                     {0.6, 0, {0.4}},
                     {0.8, 0, {1}},
                     {1.1, 0, {0}},
                     {1.4, 0, {0}}}),
         kit::run([](Context& c) {
           calls::cmn::stopAllMus(c);
           kit::chain(c, {kit::track(kRoom, "position", {{0, 2, {82, -382}}, {0.6, 2, {0, 0}}})},
                      {});
         }),
         kit::track(kRoom, prop::scale, {{0, 2, {1.5, 1.5}}, {0.6, 2, {1, 1}}})},
        [this, keep = shared_from_this()] {
          calls::cmn::lockInput(ctx_, false);
          calls::common_impl::pauseAchiev(ctx_, false);
          calls::cmn::showBbt(ctx_, "parkinglot_alarm_off");
          calls::cmn::callEventHandler(ctx_, "opn_parkinglotalarmoff");
        });
  }

  // ---- tutorials ----

  void afterPurse() {
    // Clicking the door for the player plays its first-look row, whose last step shows the purse
    // page if the purse is done by then. Returning here avoids arming the timer for the same page
    // as well.
    if (!done(ctx_, "clk_backdoorfirst")) {
      room().clickNow("clk_backdoorfirst");
      return;
    }
    // The timer leaves the room for `cmn_timers` while it runs, and `showTutor8` attaches it to
    // the room again.
    scene().attach(kTimer, "cmn_timers");
    widget::kit::armTimer(ctx_, kTimer, 1,
                          trigger("rm_parkinglot.purse_tutorial",
                                  [this, keep = shared_from_this()] { showTutor8(); }),
                          "rm_parkinglot.get_manpurse");
  }

  void showTutor8() {
    // The timer goes back to the room before the early return below, so it returns even when the
    // page was already seen or the purse has no slot.
    scene().attach(kTimer, kRoom);
    const std::string slot = "hub_int_inventory_manpurse";
    if (done(ctx_, "tutor_8") || !scene().exists(slot)) return;
    keepBarOpen(ctx_);
    // Read only after the bar has been opened, as the page, its parts and its arrow are all placed
    // from this x. For a slot at x 300, the page goes to 300, `obj_tutorial_tutor_8` to -300 and
    // `obj_tutorial_tutor_8_1` to 300.
    const double sx = slotX(ctx_, slot);
    scene().set("obj_tutorial_tutor_8", rt::Table{{prop::x, -sx}});
    scene().set("obj_tutorial_tutor_8_1", rt::Table{{prop::x, sx}, {prop::y, 705}});
    showPage(ctx_, "tutor_8", sx, 450, {{0, 160, -3.14}});
  }

  void checkForTutor4() {
    if (!tutorialMode(ctx_) || done(ctx_, "tutor_1")) return;
    // With tutorials on, `billboardPreOpen` left `opn_billboard` unmarked; the timer marks it 0.31
    // after the zone opens, and from then on the ball takes the scissors.
    if (done(ctx_, "get_scissors") && !done(ctx_, "opn_billboard")) {
      Context* c = &ctx_;
      widget::kit::armTimer(
          ctx_, "tmr_billboard_timer", 0.31,
          trigger("rm_parkinglot.billboard_open", [c] { markDone(*c, "opn_billboard"); }),
          "rm_parkinglot.CheckForTutor4");
    }
    if (done(ctx_, "get_scissors") && !done(ctx_, "use_scissors") &&
        !calls::common_impl::trophyVisit(ctx_))
      showTutor4();
  }

  void showTutor4() {
    if (tutorialMode(ctx_)) keepBarOpen(ctx_);
    const double px = slotX(ctx_, "hub_int_inventory_scissors");
    scene().set("obj_tutorial_tutor_1_2", rt::Table{{prop::x, px}, {prop::y, 710}});
    std::vector<Arrow> arrows = {{10, -140, 0}};
    // The arrow to the slot makes sense only while nothing is being dragged. Its x follows the
    // slot: a slot at 700 gives 100.
    if (calls::widgets::inventoryDragged(ctx_).empty()) arrows.push_back({px - 600, 120, 2.7});
    showPage(ctx_, "tutor_1", 650, 500, arrows);
  }

  // ---- the irregular handlers ----

  bool over(const char* item, const char* target) {
    return calls::cmn::applyObj(ctx_, item, target);
  }

  // The scissors answer their page, on the ball or, once the ball takes them, on a wrong place.
  bool scissorsPageUp() {
    return tutorialMode(ctx_) && !done(ctx_, "tutor_1") &&
           calls::common_impl::tutorialOnScreen(ctx_) == "tutor_1";
  }

  void useScissors() {
    const char* item = "inv_scissors";
    // The gate in the room counts at any time, the ball inside the zone only after
    // `opn_billboard`. The row's handler runs in either case below; `taken` decides only whether a
    // miss also answers the page.
    const bool taken = over(item, level1::parkinglot::kBillboardGate) ||
                       (over(item, "obj_billboard_use_scissors") && done(ctx_, "opn_billboard"));
    if (!taken && done(ctx_, "opn_billboard") && scissorsPageUp())
      calls::common_impl::tutorialClick(ctx_, "empty");
    room().useNow("use_scissors");
  }

  void useDetector() {
    const char* event = "use_electriccabledetector";
    if (over(kDetector, "obj_parkinglot_use_electriccabledetector")) {
      // Only the item and beginning parts fire now. The event is marked and its end part fired
      // when the scan's layer has faded in, so a game left in between still counts the detector as
      // unused.
      room().fire(event, kit::PartKind::Inv);
      room().fire(event, kit::PartKind::Beg);
      detectorSequence();
    } else if (over(kDetector, "obj_backdoor_use_bowlwithwater")) {
      room().fire(event, kit::PartKind::Inv);
      room().fire(event, kit::PartKind::Beg);
      calls::cmn::lockInput(ctx_, true);
      // Set before the zone is asked to close, because the close hook reads it to start the
      // sequence. The lock taken above holds input until the end of that sequence.
      detectorUse_ = true;
      calls::common::closeSubRoom(ctx_);
    } else {
      calls::cmn::wrongApply(ctx_);
    }
  }

  // The scan's layer fades in over the room.
  void detectorSequence() {
    calls::cmn::lockInput(ctx_, true);
    level1::playSfx(ctx_, "aud_use_electriccabledetector");
    kit::chain(ctx_, {kit::track(kScanLayer, prop::opacity, {{0, 0, {0}}, {0.5, 0, {1}}})},
               [this, keep = shared_from_this()] {
                 // The event is marked before its end part fires and before the hint is
                 // redirected, so both already see the detector as used.
                 calls::cmn::lockInput(ctx_, false);
                 markDone(ctx_, "use_electriccabledetector");
                 room().fire("use_electriccabledetector", kit::PartKind::End);
                 hintToScan();
               });
  }

  // No lock: the full-screen video covers the game.
  void useGalleryAddress() {
    const char* event = "use_galleryaddress";
    if (!over("inv_galleryaddress", "obj_parkinglot_use_galleryaddress")) {
      calls::cmn::wrongApply(ctx_);
      return;
    }
    room().fire(event, kit::PartKind::Inv);
    room().fire(event, kit::PartKind::Beg);
    // Marked before the video, but the end part and the change of room wait for its end callback.
    // The room is tinted black first so that it does not flash up between the video and the next
    // room.
    markDone(ctx_, event);
    calls::cmn::stopAllEnv(ctx_);
    calls::cmn::playFullscreenVideo(
        ctx_, "assets/levels/level1/rm_parkinglot/vid_setoff",
        trigger("rm_parkinglot.setoff_end",
                [this, keep = shared_from_this(), event] {
                  room().fire(event, kit::PartKind::End);
                  scene().set(kRoom, rt::Table{{prop::tint, rt::newList({0, 0, 0})}});
                  calls::cmn::gotoRoom(ctx_, "rm_neargallery");
                }),
        level1::mus("aud_vid_setoff_mus"));
  }

  void removePipeSand() {
    calls::cmn::lockInput(ctx_, true);
    markDone(ctx_, "clk_removepipesand");
    level1::playSfx(ctx_, "aud_zz_repairworks_sand");
    const char* open = "spr_repairworks_panel_open";
    const char* closed = "spr_repairworks_panel_closed";
    kit::chain(
        ctx_,
        {kit::play("anm_repairworks_sand"), kit::run([closed](Context& c) {
           // The closed panel fades out in a chain of its own so that the open panel's fade-in,
           // the next step, runs at the same time and the two cross-fade in 0.3.
           kit::chain(c, {kit::track(closed, prop::opacity, {{0, 0, {1}}, {0.3, 0, {0}}})}, {});
         }),
         kit::track(open, prop::opacity, {{0, 0, {0}}, {0.3, 0, {1}}})},
        [this, keep = shared_from_this()] {
          calls::cmn::callEventHandler(ctx_, "clk_removepipesand");
          calls::cmn::lockInput(ctx_, false);
        });
  }

  // ---- the hint while the scan is pending ----

  rt::TablePtr blockedUse() {
    // Null when the game table or its list does not exist; both callers then leave the hint
    // unchanged.
    auto game = ctx_.rt.global("game").table();
    return game ? game->get("progress_blockeduse").table() : nullptr;
  }

  // The scan's layer covers the room, so every car-park step that could still be offered waits
  // for the scan. Appended again at every entry: the earlier rows name a done event then.
  void hintToScan() {
    auto list = blockedUse();
    if (!list) return;
    // The length before the new rows is the mark that `hintBack` cuts back to, so it must be read
    // before the loop. With 5 rows and 4 steps still open, the list grows to 9 and is later cut to
    // 5. Each row makes a step wait for `use_researcherswin`.
    progressSize_ = list->length();
    for (const char* event : level1::parkinglot::kBeforeScan)
      if (!done(ctx_, event)) list->push(rt::Value(rt::newList({event, kScanFound})));
  }

  void hintBack() {
    // Rows are removed from the end, at the 1-based last index, so the earlier rows keep their
    // places. This relies on the scan's rows still being the last ones in the list.
    auto list = blockedUse();
    if (!list) return;
    while (list->length() > progressSize_) list->removeAt(list->length());
  }

  std::shared_ptr<level1::parkinglot::Repairworks> repairworks_;
  std::shared_ptr<level1::parkinglot::Scan> scan_;
  // Null until the dialogue starts.
  std::shared_ptr<strip::Strip> dialogue1_;
  bool animProgress_ = false;
  // Carries the detector's use from the handler in the back door's zone to that zone's close hook.
  bool detectorUse_ = false;
  // Length of the hint's list before the scan's rows were added.
  std::size_t progressSize_ = 0;
};

}  // namespace

}  // namespace level1::parkinglot

void registerRmParkinglot(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level1::parkinglot::RmParkinglot>(ctx, assetPath, name);
}

}  // namespace qv
