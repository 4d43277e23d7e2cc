// Developer keys of cheat builds: hide and show the interface, stop the music, and fill the
// saved collections or set the story as won, so that the extras and the bonus chapter can be
// reached at once. Widgets and rooms show the new values when they next read them.
#include <cmath>
#include <string>

#include "levels/common/common_impl/ho_flow.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/interface.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Writes test values straight into the saved record, one action per key. A code reaches keyPress
// through the operation CheaterKeyPress, is reduced to a whole number and picks one case of a
// switch. The bonus, figurine and played-list cases do nothing without a saved record. The helpers
// above keyPress do the bulk filling, and no case here calls a profile save itself.
constexpr int kBonusObjects = 26;
constexpr int kFigurines = 12;

const char* const kScenes[] = {"lookintopast", "opposition",  "ritual",      "exhibits",
                               "gettingready", "snacks",      "isaacsstory", "lvl2onmap",
                               "intrap",       "travelnotes", "doors",       "intravelingbag",
                               "observation",  "ricksbag",    "lvl4exhibit"};
const char* const kMinigames[] = {"connections", "onmap",        "figurines",    "helping",
                                  "videogame",   "stainedglass", "deactivation", "amuletcharging",
                                  "lvl3ritual",  "cardgame",     "recording",    "passtrap",
                                  "onedge"};

// Every bonus object of a kind found: its list, its ever-found total, its scene objects gone.
void allBonus(Context& ctx, const rt::TablePtr& record, int kind, const char* objectPrefix) {
  // Kind 1 fills the list `bonus`, any other kind `bonus_ravens`. Slots count from 1: key '8' sets
  // slots 1 to 26 and removes obj_bonus_1 to obj_bonus_26 from the scene.
  setBonusCounter(record, "bonus_count_total", kind, kBonusObjects);
  auto list = rt::ensureTable(record, kind == 1 ? "bonus" : "bonus_ravens");
  for (int i = 1; i <= kBonusObjects; ++i) {
    list->set(i, 1);
    ctx.pf.scene.remove(objectPrefix + std::to_string(i));
  }
}

template <std::size_t N>
rt::TablePtr played(const char* const (&names)[N]) {
  // N comes from the array itself, so a name added to kScenes or kMinigames needs no count changed
  // here. "doors" becomes the entry win_doors = 1.
  auto t = rt::newTable();
  for (const char* name : names) t->set(std::string("win_") + name, 1);
  return t;
}

// Copies entry 3 of each named achievement over entry 1. Names with no saved achievement are
// skipped.
void allAchievements(Context& ctx, const rt::TablePtr& record) {
  if (!hoflow::extrasEdition(ctx)) return;
  auto names = rt::getPath(ctx.rt.global("game"), {"rm_achievements_array"}).table();
  if (!names) return;
  for (const rt::Value& name : names->list())
    if (auto a = savedAchievement(record, name.toString())) a->set(1, a->get(3));
}

void keyPress(Context& ctx, const rt::Value& keycode) {
  // NAN means "no usable code" until one of the branches below sets a number.
  double code = NAN;
  if (keycode.isNumber()) {
    code = keycode.num();
  } else if (keycode.isString()) {
    try {
      std::size_t used = 0;
      // stod stops at the first character it cannot read, so the whole text must be used up: "73"
      // counts as 'I', "73x" is refused. Text without a leading number throws instead.
      code = std::stod(keycode.str(), &used);
      if (used != keycode.str().size()) code = NAN;
    } catch (const std::exception&) {
      code = NAN;
    }
  }
  // This also turns away "inf" and "nan", which stod reads without an error.
  if (!std::isfinite(code)) {
    ctx.pf.log.write("common_impl.CheaterKeyPress: '" + rt::excerpt(keycode.toString()) +
                     "' is no key code; nothing is done");
    return;
  }
  auto record = savedState(ctx);
  auto std_ = progressTrack(record, rt::Value("std"));
  // Codes are compared with character values, so letters count as capitals only: 73 is 'I', while
  // 105 falls through to the default.
  switch (static_cast<int>(std::lround(code))) {
    case 'I':
      calls::interface::interfaceSetVisible(ctx, false, false);
      break;
    case 'V':
      calls::interface::interfaceSetVisible(ctx, true, false);
      break;
    case 'M':
      calls::cmn::stopAllMus(ctx);
      break;
    case '4':
      if (record) allBonus(ctx, record, 2, "spr_col_eye_");
      break;
    case '5':
      if (record) {
        auto list = rt::newTable();
        for (int n = 1; n <= kFigurines; ++n)
          list->push(rt::Value(rt::newTable({{"num", n}, {"first_appearance", true}})));
        // The new list replaces the whole old one, so pressing the key twice gives no duplicates.
        record->set("collectable", list);
      }
      break;
    case '6':
      if (record) record->set("playedhops", played(kScenes));
      break;
    case '7':
      if (record) record->set("playedgames", played(kMinigames));
      break;
    case '8':
      if (record) allBonus(ctx, record, 1, "obj_bonus_");
      break;
    case '3':
      allAchievements(ctx, record);
      break;
    case 'U':
      // Two tracks are touched: the story is marked won, and the `ext` track gets level4 as its
      // chapter, with its tables made on the way. Key 'T' takes back only the first.
      if (auto c = trackCommon(std_)) c->set("gamewin", true);
      if (record)
        rt::ensureTable(rt::ensureTable(rt::ensureTable(record, "progress"), "ext"), "common")
            ->set("chapter", "level4");
      break;
    case 'T':
      if (auto c = trackCommon(std_)) c->set("gamewin", false);
      break;
    default:
      break;
  }
}

}  // namespace

void installImplDevKeys(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("CheaterKeyPress", [&ctx](const rt::Value& key) { keyPress(ctx, key); });
}

}  // namespace qv
