// The travel notes on the scene frame: the exit room the travel log recorded, its gate bound to
// it; the phrase of the current page moved out of the task panel onto the page and written in
// the page's style (its size by the language), given back to the panel when the pages are done
// or the scene is left; the finds with "skeletons" drawn again beside its place; the page turns;
// the jewel stone of stage 5; and the reward, the third jewel stone, once the scene is won.
#include "levels/level3/ho_travelnotes/ho_travelnotes.h"

#include <memory>
#include <string>
#include <utility>

#include "levels/common/ho_frame/phrase_words.h"
#include "levels/level3/chapter_assets.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/port.h"
#include "shared/common_audio.h"
#include "shared/script_module.h"

namespace qv {

namespace level3::travelnotes {

namespace {

constexpr const char* kStem = "travelnotes";
constexpr const char* kMapRoom = "rm_catacombs";
constexpr const char* kEntryGate = "gho_catacombs_travelnotes";
constexpr const char* kLog = "inv_travellog";
constexpr const char* kStatuetteStar = "inv_preciousstatuette_star_light";
constexpr const char* kJewelStem = "jewelstone";
constexpr int kJewels = 3;

std::string n(int i) {
  return std::to_string(i);
}

// Every jewel stone held once the third's event is done lights the statuette's star.
void statuetteStarWhenAllHeld(Context& ctx) {
  if (calls::cmn::checkMultiObject(ctx, kJewelStem, kJewels))
    ctx.pf.scene.setProp(kStatuetteStar, prop::opacity, 1);
}

}  // namespace

std::string wordPicture(const std::string& word) {
  return "spr_travelnotes_" + word;
}
std::string half(int page, int k) {
  return "obj_travelnotes_page_" + n(page) + "_" + n(k);
}

hoframe::Config config() {
  std::vector<hoframe::ReplayTask> tasks;
  for (const auto& page : kWords)
    for (const char* w : page) {
      const std::string word = w;
      hoframe::ReplayTask t{word, {wordPicture(word)}};
      if (word == "key" || word == "attacked" || word == "strong")
        t.objects.push_back("obj_travelnotes_" + word + "_2");
      tasks.push_back(std::move(t));
    }
  tasks.push_back({"jewelstone", {"spr_travelnotes_jewelstone"}, true});
  return {.stem = kStem,
          .exitRoom = kMapRoom,
          .stages = kPages + 1,
          .ambience = level3::env("aud_ho_travelnotes_env"),
          .music = common_audio::path("aud_talk_1_loop_mus"),
          .stateKey = "voice_found",
          .ownWin = false,
          .tasks = std::move(tasks),
          .winEffects = {kit::invAddMulti(kJewelStem, kJewels, "spr_travelnotes_win"),
                         kit::bespoke(statuetteStarWhenAllHeld), kit::invRemove(kLog),
                         kit::del(kEntryGate)},
          .hintRoom = "int_complex_inv",
          .hintZone = "inv_complex_travellog",
          .hintGate = kLog};
}

namespace {

constexpr const char* kGateStem = "travelnotes_catacombs";
constexpr const char* kTaskPlace = "obj_travelnotes_task";
constexpr const char* kPageTurn = "anm_travelnotes_change";
constexpr const char* kJewel = "spr_travelnotes_jewelstone";
constexpr const char* kSlot = "obj_int_taskpanel_task_1";
constexpr const char* kSlotText = "txt_int_taskpanel_task_1";
constexpr const char* kSlotHome = "obj_int_taskpanel_tasks_line_1";
constexpr const char* kPanel = "int_taskpanel_impl";
constexpr const char* kFont = "assets/fonts/robotomedium";
constexpr const char* kSkeletons = "skeletons";
constexpr int kJewelStage = kPages + 1;
constexpr double kPageFontSize = 30;
constexpr double kPageFontSizeLong = 22;  // languages whose phrases run longer
constexpr double kPanelFontSize = 20;
constexpr double kPanelWrap = 650;
constexpr double kSkeletonsShift = 171;
constexpr double kHalfFade = 0.3;
constexpr double kNextHalfHold = 0.25;
constexpr double kNextHalfShown = 0.5;
constexpr double kTaskFadeOut = 0.35;
constexpr double kLastTaskFadeOut = 0.25;
constexpr double kTaskFadeIn = 0.3;
constexpr double kJewelDelay = 0.5;

std::string phraseTask(int page) {
  return "phrase" + n(page);
}
const char* word(int page, int k) {
  return kWords[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(k - 1)];
}
rt::Value rgb(double v) {
  return rt::newList({v, v, v});
}
const hoframe::PhraseWords& pages() {
  static const hoframe::PhraseWords words = [] {
    std::vector<std::vector<std::string>> w;
    for (const auto& page : kWords) w.emplace_back(page.begin(), page.end());
    return hoframe::PhraseWords(std::move(w));
  }();
  return words;
}

class HoTravelnotes : public hoframe::Scene {
 public:
  explicit HoTravelnotes(Context& ctx) : Scene(ctx, level3::travelnotes::config()) {}

 protected:
  void installScene(const rt::Binder& op) override {
    op("ItemFound", [this](const std::string& w) { itemFound(w); });
    op("JewelstoneFound", [this] { findCaptioned(kJewel, "jewelstone", false, 0); });
  }

  void initScene() override {
    setPanelFields();
    auto t = table();
    if (!t) return;
    t->set("cur_progress", "std");
    auto places = rt::newTable();
    for (const auto& p : kTaskPlaces) places->push(rt::newList({p.x, p.y}));
    t->set("task_pos", places);
  }

  // A story entry the log opened without recording where it stood returns to the desert.
  void onLoad() override {
    if (replay()) return;
    if (auto e = entry(); e && !e->get("exitroom").isString()) e->set("exitroom", kDefaultExitRoom);
  }

  rt::TablePtr initialState() override { return pages().fresh(); }

  std::string exitRoom() const override {
    if (replay()) return config().exitRoom;
    auto e = entry();
    const rt::Value saved = e ? e->get("exitroom") : rt::Value();
    const std::string room = saved.isString() ? saved.toString() : kDefaultExitRoom;
    if (isChapterRoom(room)) return room;
    // The name goes into the gate's bound code: only a room of the chapter is taken.
    ctx_.pf.log.write("[warning] ho_travelnotes: the saved exit room '" + room +
                      "' is no room of the chapter; the scene returns to " + kDefaultExitRoom);
    return kDefaultExitRoom;
  }

  void onPreOpen() override {
    auto t = table();
    if (t) t->set("cur_progress", replay() ? "secret" : "std");
    if (replay()) return;
    const std::string room = exitRoom();
    if (auto game = ctx_.rt.global("game").table())
      rt::ensureTable(rt::ensureTable(game, "relations"), names().module)->set("exitroom", room);
    bindStoryExitGate(room);
  }

  void resetForReplay() override {
    setPanelFields();
    put(kTaskPlace, {{prop::opacity, 1}});
    put(kPageTurn, {{prop::opacity, 0}});
  }

  rt::TablePtr stagesTask() override {
    auto list = taskList();
    targetsInput();
    return list;
  }

  // Only the pages' own objects; the word targets follow the list, which the panel gets first.
  void setNewTask() override {
    calls::interface_impl::taskPanelSetNewTask(ctx_, taskList());
    if (currentStage() <= kPages) targetsInput();
  }

  void drawScene() override {
    const int c = currentStage();
    if (c <= kPages) {
      phraseOntoPage(c);
      placeTask(c);
    }
    for (int p = 1; p <= kPages; ++p)
      for (int k = 1; k <= kWordsPerPage; ++k)
        if (found(p, k)) ctx_.pf.scene.remove(wordPicture(word(p, k)));
    for (int p = 1; p <= kPages; ++p) {
      if (c > kPages || p < c) {
        put(half(p, 1), {{prop::opacity, 0}, {prop::input, false}});
        put(half(p, 2), {{prop::opacity, 0}, {prop::input, false}});
      } else if (p > c) {
        put(half(p, 1), {{prop::opacity, 1}, {prop::input, false}});
        put(half(p, 2), {{prop::opacity, 0}, {prop::input, false}});
      } else {
        put(half(p, 1), {{prop::opacity, 1}, {prop::input, true}});
        put(half(p, 2), {{prop::opacity, 1}, {prop::input, true}});
      }
    }
  }

  void stageTransition(int s, std::function<void()> done) override {
    if (s == kJewelStage) {
      lastPage(std::move(done));
      return;
    }
    const int p = s - 1;
    done();
    playSfx(ctx_, "aud_ho_travelnotes_turn");
    lock(true);
    turnShown(p);
    put(half(s, 2), {{prop::opacity, 1}});
    auto self = this->self<HoTravelnotes>();
    kit::start(ctx_, kit::fade(half(p, 1), 1, 0, kHalfFade));
    kit::chain(ctx_,
               {kit::track(half(s, 1), prop::opacity,
                           {{0, 0, {0}}, {kNextHalfHold, 0, {0}}, {kNextHalfShown, 0, {1}}})},
               [self, s] {
                 self->lock(false);
                 self->put(half(s, 1), {{prop::input, true}});
                 self->put(half(s, 2), {{prop::input, true}});
                 self->put(kPageTurn, {{prop::opacity, 0}});
               });
    // The page's style is written after the panel's own rewrite of the slot at 0.3 s.
    kit::chain(ctx_, {kit::fade(kTaskPlace, 1, 0, kTaskFadeOut)}, [self, s] {
      self->phraseOntoPage(s);
      self->placeTask(s);
      kit::start(self->ctx_, kit::fade(kTaskPlace, 0, 1, kTaskFadeIn));
    });
  }

  void onClose() override {
    put(kSlotText, {{"font_size", kPanelFontSize}});
    if (currentStage() < kJewelStage) phraseBackToPanel();
  }

 private:
  bool isChapterRoom(const std::string& room) const {
    auto names = rt::getPath(ctx_.rt.global("game"), {"room_names"}).table();
    if (!names) return false;
    for (const auto& r : names->list())
      if (r == rt::Value(room)) return true;
    return false;
  }

  void bindStoryExitGate(const std::string& room) {
    auto& scene = ctx_.pf.scene;
    const std::string& gate = names().exitGate;
    if (!scene.exists(gate)) return;
    const std::string stem = std::string("'") + kGateStem + "'";
    scene.setHandler(gate, pf::PointerEvent::Down, rt::Value("cmn.GotoRoomMDown(" + stem + ")"));
    scene.setHandler(gate, pf::PointerEvent::Up,
                     rt::Value("cmn.GotoRoomMUp(" + stem + ",'" + room + "')"));
    // The caption names the room the gate leads back to.
    const std::string caption = room.rfind("rm_", 0) == 0 ? room.substr(3) : room;
    scene.setHandler(
        gate, pf::PointerEvent::Enter,
        rt::Value("common_impl.GateMouseEnter(" + stem + ",CURSOR_DOWN,'" + caption + "')"));
    scene.setHandler(gate, pf::PointerEvent::Leave,
                     rt::Value("common_impl.GateMouseLeave(" + stem + ")"));
  }

  // The fields the task panel reads for the phrase form; a replay sets its form again.
  void setPanelFields() {
    auto t = table();
    if (!t) return;
    t->set("change_stage_anim_type", "alp");
    t->set("hop_type", "voice2");
    t->set("voice_tasks", pages().voiceTasks());
  }

  // The stage's list: the page's phrase, or the jewel stone, which ends the phrase form.
  rt::TablePtr taskList() {
    auto list = rt::newTable();
    const int c = currentStage();
    auto hints = rt::newTable();
    if (c >= 1 && c <= kPages) {
      for (int k = 1; k <= kWordsPerPage; ++k) hints->push(rt::newList({wordPicture(word(c, k))}));
      calls::interface::taskPanelTaskAdd(ctx_, list, phraseTask(c), kWordsPerPage, false,
                                         rt::Value(hints));
    } else if (c == kJewelStage) {
      hints->push(rt::newList({kJewel}));
      calls::interface::taskPanelTaskAdd(ctx_, list, "jewelstone", 1, false, rt::Value(hints));
    }
    if (c >= kJewelStage)
      if (auto t = table()) t->set("hop_type", rt::Value());
    return list;
  }

  void targetsInput() {
    const int c = currentStage();
    if (c >= 1 && c <= kPages)
      for (int k = 1; k <= kWordsPerPage; ++k) put(wordPicture(word(c, k)), {{prop::input, true}});
    else if (c == kJewelStage)
      put(kJewel, {{prop::input, true}});
  }

  void placeTask(int page) {
    const auto& at = kTaskPlaces[static_cast<std::size_t>(page - 1)];
    put(kTaskPlace, {{prop::x, at.x}, {prop::y, at.y}});
  }

  // The slot's colour parameters are emptied, so the page's black holds for the whole phrase.
  void styleSlot(double size, double wrap, double colour) {
    auto& scene = ctx_.pf.scene;
    if (!scene.exists(kSlotText)) return;
    scene.set(kSlotText, rt::Table{{prop::resource, kFont},
                                   {"font_size", size},
                                   {"wrap_width", wrap},
                                   {"font_color", rgb(colour)}});
    rt::Value params = scene.getProp(kSlotText, "text_params");
    if (auto list = params.table()) {
      for (int i = 1; i <= 3; ++i) list->set(rt::Value(i), "");
      scene.setProp(kSlotText, "text_params", params);
    }
  }

  void phraseOntoPage(int page) {
    attach(kSlot, kTaskPlace);
    const std::string lang = calls::port::language(ctx_);
    const double size = lang == "de" || lang == "fr" ? kPageFontSizeLong : kPageFontSize;
    styleSlot(size, kTaskPlaces[static_cast<std::size_t>(page - 1)].wrap, 0);
    put(kPanel, {{prop::opacity, 0}, {prop::input, false}});
  }

  void phraseBackToPanel() {
    attach(kSlot, kSlotHome);
    styleSlot(kPanelFontSize, kPanelWrap, 1);
    put(kPanel, {{prop::opacity, 1}, {prop::input, true}});
  }

  // The page just done turns: its back half goes at once, its front half fades.
  void turnShown(int p) {
    put(kPageTurn, {{prop::opacity, 1}});
    kit::playFree(ctx_, kPageTurn, "func_change" + n(p));
    put(half(p, 1), {{prop::input, false}});
    put(half(p, 2), {{prop::opacity, 0}, {prop::input, false}});
  }

  void lastPage(std::function<void()> done) {
    if (auto t = table()) {
      t->set("hop_type", rt::Value());
      t->set("change_stage_anim_type", rt::Value());
    }
    playSfx(ctx_, "aud_ho_travelnotes_turn");
    lock(true);
    turnShown(kPages);
    kit::start(ctx_, kit::fade(half(kPages, 1), 1, 0, kHalfFade));
    auto self = this->self<HoTravelnotes>();
    // The jewel stone's list unlocks at the panel's end; the slot goes home half a second on.
    kit::chain(ctx_,
               {kit::fade(kTaskPlace, 1, 0, kLastTaskFadeOut),
                kit::run([done = std::move(done)](Context&) { done(); }),
                kit::wait(names().timer, kJewelDelay)},
               [self] {
                 self->phraseBackToPanel();
                 self->put(kJewel, {{prop::input, true}});
               });
  }

  bool found(int p, int k) const { return pages().found(state(), p, k); }

  void itemFound(const std::string& w) {
    if (const char* why = pages().refusal(state(), w, currentStage())) {
      ctx_.pf.log.write("[warning] ho_travelnotes.ItemFound: '" + w + "' " + why + "; ignored");
      return;
    }
    const hoframe::WordAt at = *pages().lookUp(w);
    // Before the report: the panel reads the flags as it colours the phrase again.
    pages().setFound(state(), at);
    findCaptioned(wordPicture(w), phraseTask(at.phrase), w == kSkeletons, kSkeletonsShift);
  }
};

}  // namespace

}  // namespace level3::travelnotes

void registerHoTravelnotes(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level3::travelnotes::HoTravelnotes>(ctx, assetPath, name);
}

}  // namespace qv
