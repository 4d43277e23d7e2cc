// The operations of `interface_impl` for the bonus objects: the counter's adder, the pick-up with
// its pulse and fade, the records and counts it saves, the achievements of 26 finds, the panel's
// wheels set at once, and the clearing of found objects at a chapter start.
#include <array>
#include <string>
#include <vector>

#include "interface/int_bonus.h"
#include "interface/interface_impl.h"
#include "platform/names.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface.h"
#include "shared/calls/map.h"
#include "shared/common_audio.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kTakeSound = "aud_bonus_stuff_take";
constexpr const char* kParticles = "assets/levels/menu/rm_collectable/fx/p_collectable";
constexpr double kParticleDepth = 99;
constexpr long long kKindAchievementAbove = 25;
constexpr int kObjects = 150;
constexpr double kDigit = 50, kStripLength = 500;

std::string objectOf(long long num, int panel) {
  return (panel == 1 ? "obj_bonus_" : "spr_col_eye_") + std::to_string(num);
}

// The objects of every number of one panel, looked for at every level start.
const std::vector<std::string>& everyObject(int panel) {
  static const auto names = [] {
    std::array<std::vector<std::string>, 2> all;
    for (int p = 1; p <= 2; ++p)
      for (int i = 1; i <= kObjects; ++i) all[p - 1].push_back(objectOf(i, p));
    return all;
  }();
  return names[panel - 1];
}

void removeIfThere(Context& ctx, const std::string& object) {
  if (ctx.pf.scene.exists(object)) ctx.pf.scene.remove(object);
}

void setBonus(Context& ctx, int p) {
  const long long n = bonusCounter(savedState(ctx), "bonus_count", p);
  const long long h = n / 100, t = (n - 100 * h) / 10, u = n - 100 * h - 10 * t;
  const long long digits[] = {h, t, u};
  for (int d = 1; d <= 3; ++d) {
    const double y = -kDigit * static_cast<double>(digits[d - 1]);
    ctx.pf.scene.setProp(bonus::strip(p, d, false), prop::y, y);
    ctx.pf.scene.setProp(bonus::strip(p, d, true), prop::y, y - kStripLength);
  }
  bonus::setPanelValue(ctx, "iter", p, 0);
  bonus::setPanelValue(ctx, "state", p, 0);
}

// The pulse of 0.8 s and the fade to 1.1 s, with the particle burst on the object.
void animBonusObj(Context& ctx, const std::string& object, int p) {
  calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
  bonus::setPanelValue(ctx, "fly", p, bonus::panelValue(ctx, "fly", p) + 1);
  auto& scene = ctx.pf.scene;
  scene.setProp(object, prop::input, false);
  const std::string fx = "fx_" + object;
  if (scene.create(fx, pf::ObjKind::Particles, object))
    scene.set(fx, rt::Table{{prop::depth, kParticleDepth}, {prop::resource, kParticles}});
  std::vector<pf::Key> pulse;
  for (int i = 0; i <= 4; ++i) pulse.push_back({0.2 * i, 0, {i % 2 ? 1.2 : 1.0}});
  ctx.pf.anim.animate(object, pf::Channel::Scale, pulse, false, {});
  const rt::Value end("interface_impl.AnimBonusObjEnd('" + object + "'," + std::to_string(p) + ")");
  ctx.pf.anim.animate(object, pf::Channel::Opacity, {{0, 0, {1}}, {0.8, 0, {1}}, {1.1, 0, {0}}},
                      false, end);
}

void animBonusObjEnd(Context& ctx, const std::string& object, int p) {
  bonus::setPanelValue(ctx, "fly", p, bonus::panelValue(ctx, "fly", p) - 1);
  ctx.pf.scene.remove(object);
  calls::cmn::lockInput(ctx, false, calls::cmn::LockReach::Plain);
  ctx.pf.scene.remove("fx_" + object);
  bonus::countTotal(ctx, p);
}

void getBonus(Context& ctx, long long num, long long count, int p) {
  const std::string object = objectOf(num, p);
  // Without the object its fade would never end, and the input lock taken for it would stay.
  if (!ctx.pf.scene.exists(object)) {
    ctx.pf.log.write("interface_impl.GetBonus: the bonus object '" + object +
                     "' does not exist; nothing is picked up");
    return;
  }
  // The room's collectables mark on the map goes with its last find.
  if (const std::string room = mapRoomHolding(ctx, object); !room.empty())
    calls::map::addRoomCollectible(ctx, room);
  common_audio::playSfx(ctx, kTakeSound);
  animBonusObj(ctx, object, p);
  const long long found = bonusCounter(savedState(ctx), "bonus_count", p);
  if (bonus::panelValue(ctx, "show_bonus", p) == 0) {
    setBonus(ctx, p);
    bonus::showAnim(ctx, p);
    bonus::setPanelValue(ctx, "show_bonus", p, 1);
    bonus::setPanelValue(ctx, "iter", p, 0);
    bonus::setPanelValue(ctx, "state", p, 0);
    // The hidden panel's own flight is not counted: while the panel shows, the counter runs
    // one below the flights under way.
    bonus::setPanelValue(ctx, "fly", p, 0);
    setBonusCounter(savedState(ctx), "bonus_count_current", p,
                    bonusCounter(savedState(ctx), "bonus_count_counter", p));
    setBonusCounter(savedState(ctx), "bonus_count_counter", p, found + count);
  } else {
    bonus::waitAnim(ctx, p);
    // The only flight under way sets the target, also while the counter still rolls: else the
    // roll would end one below the saved count.
    if (bonus::panelValue(ctx, "fly", p) < 1)
      setBonusCounter(savedState(ctx), "bonus_count_counter", p, found + count);
  }
  recordBonusFind(savedState(ctx), p, num);
  setBonusCounter(savedState(ctx), "bonus_count", p, found + count);
  setBonusCounter(savedState(ctx), "bonus_count_total", p,
                  bonusCounter(savedState(ctx), "bonus_count_total", p) + count);
  const char* kindAchievement = p == 1 ? "collect_200_flowers" : "collector2";
  if (bonusCounter(savedState(ctx), "bonus_count_total", p) > kKindAchievementAbove &&
      achievementCount(savedState(ctx), kindAchievement) == 0)
    calls::common_impl::completeAchiev(ctx, kindAchievement);
}

void showBonus(Context& ctx, int p) {
  if (bonus::panelValue(ctx, "show_bonus", p) == 0) {
    setBonusCounter(savedState(ctx), "bonus_count_counter", p,
                    bonusCounter(savedState(ctx), "bonus_count", p));
    setBonus(ctx, p);
    bonus::showAnim(ctx, p);
  }
  bonus::setPanelValue(ctx, "show_bonus", p, 1);
}

// Found objects do not come back; an edition without the extras has none in its rooms.
void removeFlowersTotal(Context& ctx) {
  const auto& build = ctx.pf.build.info();
  const bool extras = build.collectors || build.survey;
  const rt::TablePtr morphs = bonusFinds(savedState(ctx), 1), eyes = bonusFinds(savedState(ctx), 2);
  const auto &morphObjects = everyObject(1), &eyeObjects = everyObject(2);
  for (int i = 1; i <= kObjects; ++i) {
    // A room holds a few of the numbers: the others are no fault of its layout.
    if (!extras || (morphs && morphs->get(i).num(0) == 1)) removeIfThere(ctx, morphObjects[i - 1]);
    if (!extras || (eyes && eyes->get(i).num(0) == 1)) removeIfThere(ctx, eyeObjects[i - 1]);
  }
}

bool validPanel(int p) {
  return p == 1 || p == 2;
}

}  // namespace

void installInterfaceImplBonus(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, "interface_impl");

  op("BonusAdd", [&ctx] {
    calls::interface::customWidgetAdd(ctx, "InterfaceWidget_Bonus", "assets/interface/int_bonus",
                                      bonus::kWidget, 250);
    bonus::checkScreen(ctx);
  });
  op("GetBonus", [&ctx](int num, int count, int p) {
    if (count < 0) {
      ctx.pf.log.write("interface_impl.GetBonus: refused the count " + std::to_string(count) +
                       "; nothing is found");
      return;
    }
    if (validPanel(p)) getBonus(ctx, num, count, p);
  });
  op("SetBonus", [&ctx](int p) {
    if (validPanel(p)) setBonus(ctx, p);
  });
  op("AnimBonusObj", [&ctx](const std::string& object, int p) {
    if (validPanel(p)) animBonusObj(ctx, object, p);
  });
  op("AnimBonusObjEnd", [&ctx](const std::string& object, int p) {
    if (validPanel(p)) animBonusObjEnd(ctx, object, p);
  });
  op("HideBonus", [&ctx](int p) { bonus::hideAnim(ctx, p); });
  op("ShowBonus", [&ctx](int p) {
    if (validPanel(p)) showBonus(ctx, p);
  });
  op("RemoveFlowersTotal", [&ctx] { removeFlowersTotal(ctx); });
  // Kept for the layouts that name it; spending takes no part in the game.
  op("SpendBonus", [](const rt::Value&) {});
}

}  // namespace qv
