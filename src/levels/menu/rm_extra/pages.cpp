// The extras room's pages: selecting one, the browsing rule that every browsable page follows,
// the previews with their locks, the page actions and the start of the bonus chapter.
#include <algorithm>
#include <array>

#include "levels/menu/rm_extra/rm_extra.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

using namespace menu::extra;

// Turns clicks on the extras room's page buttons, arrows and action button into changes of the
// scene. selectPage() shows one page and points the shared action button at that page's handler;
// browse() moves the page's index, stores it in a game field and redraws the page around it.
// pageAction() reads that field to know which item is meant. The lock rules stand in both
// preview() and pageAction() and have to agree.
constexpr const char* kPageButton = "obj_extra_btn";
constexpr std::array<const char*, 7> kPages{"gameplay", "screensaver", "wallpaper", "conceptart",
                                            "music",    "hop",         "minigame"};
// The fourth prize flag unlocks the last two wallpapers and the second screensaver.
constexpr int kPrizeFlag = 4;
constexpr int kFreeWallpapers = 10;
constexpr double kArrowFade = 0.15;

const rt::Table kShown{
    {prop::opacity, 1}, {prop::active, true}, {prop::visible, true}, {prop::input, true}};
const rt::Table kHidden{
    {prop::opacity, 0}, {prop::active, false}, {prop::visible, false}, {prop::input, false}};

void openMessage(Context& ctx, const char* id) {
  calls::common::dialogWindowShow(ctx, "common", id);
}

bool trackFlag(const rt::TablePtr& record, const char* type, const char* key) {
  auto common = trackCommon(progressTrack(record, type));
  return common && common->get(key) == rt::Value(true);
}

}  // namespace

// preview() indexes its replay lists without a test of its own, so the stored index is held to 1
// to page.count here: 0 becomes 1. For the same reason page.count must not exceed the length of
// the replay list behind the page.
int RmExtra::indexOf(const BrowsePage& page) const {
  const long long n = gameField(page.field).integer(1);
  return static_cast<int>(std::clamp<long long>(n, 1, page.count));
}

bool RmExtra::prizeUnlocked() {
  // Without qv:: the name would find this member, which takes no arguments, and not the shared
  // function.
  return qv::prizeUnlocked(savedState(ctx_), kPrizeFlag);
}

void RmExtra::showCounter(const BrowsePage& page, int index) {
  scene().setProp(std::string("txt_extra_btnplay_") + page.page, prop::text,
                  std::to_string(index) + "/" + std::to_string(page.count));
}

void RmExtra::selectPage(const std::string& sender) {
  if (sender.rfind(kPageButton, 0) != 0) {
    ctx_.pf.log.write("rm_extra.ClickBtnMenu: '" + sender + "' is no page button; ignored");
    return;
  }
  // For obj_extra_btn_wallpaper the suffix is _wallpaper and the page is wallpaper; the handler
  // set below keeps the underscore and becomes rm_extra.ClickPlay_wallpaper(). The test for an
  // empty suffix matters, as substr(1) on an empty string throws.
  const std::string suffix = sender.substr(std::string(kPageButton).size());
  const std::string page = suffix.empty() ? suffix : suffix.substr(1);
  clickSound();
  auto& s = scene();
  // The listed pages are hidden before one is shown, so a new page has to be in kPages or it stays
  // on screen with the next.
  for (const char* p : kPages) {
    const std::string name = p;
    s.set(std::vector<std::string>{"obj_extra_" + name, "spr_extra_" + name + "_sel_btn",
                                   "obj_extra_arr_" + name},
          kHidden);
  }
  if (page == "music") {
    s.set("obj_extra_music", kShown);
    // The music page's own controls act; the bottom bar's button would act for another page.
    s.set(kBottomBar, rt::Table{{prop::opacity, 0}, {prop::input, false}});
    return;
  }
  s.set(std::vector<std::string>{"obj_extra_" + page, "spr_extra_" + page + "_sel_btn",
                                 "obj_extra_arr_" + page},
        kShown);
  s.setHandler(kActionButton, pf::PointerEvent::Up, "rm_extra.ClickPlay" + suffix + "()");
  s.set(kBottomBar, rt::Table{{prop::opacity, 1}, {prop::input, true}});
}

// Pages are told apart by address, so callers must pass the shared page objects, not copies. A
// locked replay keeps its picture number and gains a suffix: scene 5 is gettingready, which shows
// ho_5 once win_gettingready is unlocked and ho_5_a before.
std::string RmExtra::preview(const BrowsePage& page, int n) {
  const std::string num = std::to_string(n);
  if (&page == &kWallpapers)
    return n > kFreeWallpapers && !prizeUnlocked()
               ? kLocked
               : "assets/levels/menu/rm_extra/wallpaper/mini_wall_" + num;
  if (&page == &kConceptArt) return "assets/levels/menu/rm_extra/concept_art/mini_concept_" + num;
  if (&page == &kScreensavers)
    return n == 1 || prizeUnlocked() ? "assets/levels/menu/rm_extra/screensaver/back_screensaver_1"
                                     : kLocked;
  const bool isScene = &page == &kScenes;
  const auto& list = isScene ? sceneReplays() : minigameReplays();
  const std::string event = "win_" + std::string(list[static_cast<std::size_t>(n - 1)].name);
  const bool locked = !replayUnlocked(savedState(ctx_), isScene, event);
  return std::string("assets/levels/menu/rm_extra/") + (isScene ? "ho/ho_" : "mg/mg_") + num +
         (locked ? "_a" : "");
}

void RmExtra::browse(const BrowsePage& page, int direction) {
  int index = indexOf(page);
  if (direction > 0 && index < page.count) ++index;
  if (direction < 0 && index > 1) --index;
  auto& s = scene();
  const std::string name = page.page;
  s.setProp("spr_extra_" + name + "_back", prop::resource, preview(page, index));
  const std::string left = "spr_extra_arr_" + name + "_left";
  const std::string right = "spr_extra_arr_" + name + "_right";
  const std::string& clicked = direction < 0 ? left : right;
  const rt::Table shown{{prop::opacity, 1}, {prop::input, true}};
  std::vector<pf::Key> keys;
  // The index does not wrap. At an end the arrow that leads further loses its input and the
  // clicked arrow fades out; in between the clicked arrow blinks, out in 0.15 s and back by 0.3 s.
  if (index == 1 || index == page.count) {
    const std::string& closed = index == 1 ? left : right;
    s.setProp(closed, prop::input, false);
    s.set(index == 1 ? right : left, shown);
    keys = twoKeys(kArrowFade, 0, {1}, 0, {0});
  } else {
    s.set(std::vector<std::string>{left, right}, shown);
    keys = {{0, 0, {1}}, {kArrowFade, 0, {0}}, {2 * kArrowFade, 0, {1}}};
  }
  ctx_.pf.anim.animate(clicked, pf::Channel::Opacity, keys, false, {});
  clickSound();
  const std::string shownObject = page.kind + std::to_string(index);
  if (s.exists(shownObject))
    s.set(shownObject, rt::Table{{prop::visible, true}, {prop::active, true}, {prop::input, true}});
  showCounter(page, index);
  setGameField(page.field, index);
  if (&page == &kScenes || &page == &kMinigames) showBestTime(page, index);
}

void RmExtra::pageAction(const std::string& page) {
  clickSound();
  auto record = savedState(ctx_);
  // This page returns before collectors() is asked. The chapter starts if the story is won or the
  // bonus track has already begun; either is enough.
  if (page == "gameplay") {
    if (!trackFlag(record, "std", "gamewin") && !trackFlag(record, "ext", "gamestart"))
      openMessage(ctx_, "extgame");
    else
      startBonusChapter();
    return;
  }
  if (!collectors()) return;
  if (page == "screensaver")
    openMessage(ctx_, indexOf(kScreensavers) == 1 || prizeUnlocked() ? "setscr" : "needmorestars");
  else if (page == "wallpaper")
    openMessage(ctx_, indexOf(kWallpapers) <= kFreeWallpapers || prizeUnlocked() ? "setwlp"
                                                                                 : "needmorestars");
  else if (page == "conceptart")
    openMessage(ctx_, "savecart");
  else if (page == "music")
    openMessage(ctx_, "savemusic");
}

void RmExtra::startBonusChapter() {
  auto record = savedState(ctx_);
  auto common = trackCommon(progressTrack(record, "ext"));
  const std::string chapter = common ? nameOrEmpty(common->get("chapter")) : "";
  // The name is also empty when the track has no common table, so past this test common is known
  // to exist.
  if (chapter.empty()) {
    // Nothing is changed, so the menu stays as it was.
    ctx_.pf.log.write(
        "rm_extra.ClickPlay_gameplay: the bonus chapter's track names no chapter; it does not "
        "start");
    return;
  }
  setCurrentProgress(record, "ext");
  // Once this is set, pageAction() starts the chapter without needing the story's win.
  if (common->get("gamestart") != rt::Value(true)) common->set("gamestart", true);
  setCursor(ctx_, "CURSOR_DEFAULT");
  if (auto cmn = ctx_.rt.global("cmn").table()) cmn->set("is_inmenunow", false);
  calls::common::levelSwitch(ctx_, chapter, {});
}

// Stores 10 and steps forward once, so the arrows, the counter and the stored index reach 11 by
// the usual path. The picture is set last because browse() has just written preview()'s choice,
// which is the locked one while the prize flag is missing.
void RmExtra::showWallpaperEleven() {
  selectPage(std::string(kPageButton) + "_wallpaper");
  setGameField(kWallpapers.field, kFreeWallpapers);
  browse(kWallpapers, +1);
  scene().setProp("spr_extra_wallpaper_back", prop::resource,
                  "assets/levels/menu/rm_extra/wallpaper/mini_wall_11");
}

}  // namespace qv
