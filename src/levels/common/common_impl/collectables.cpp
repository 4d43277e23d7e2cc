// The twelve collectable figurines and the morph objects of the collector's and survey
// editions: taking a figurine, clearing taken ones from a freshly loaded chapter, and whether a
// figurine or a morph is still to be found. The other editions have no extras at all.
#include "levels/common/common_impl/ho_flow.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/map.h"
#include "shared/common_audio.h"
#include "shared/room_util.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr int kFigurines = 12;
constexpr const char* kTakeSound = "aud_bonus_stuff_take";
constexpr const char* kSparkle = "assets/levels/menu/rm_collectable/fx/p_collectable";
constexpr double kSparkleDepth = 99;
constexpr double kFadeStart = 1, kFadeEnd = 1.3;

std::string figurine(long long n) {
  return "spr_col_figurine_" + std::to_string(n);
}

bool taken(const rt::TablePtr& record, long long n) {
  auto list = record ? record->get("collectable").table() : nullptr;
  if (!list) return false;
  for (const rt::Value& e : list->list())
    if (e.get("num") == rt::Value(n)) return true;
  return false;
}

void getCollectable(Context& ctx, long long n) {
  auto record = savedState(ctx);
  if (!record) {
    ctx.pf.log.write("common_impl.GetCollectable: no saved record; figurine " + std::to_string(n) +
                     " is not taken");
    return;
  }
  rt::ensureTable(record, "collectable")
      ->push(rt::Value(rt::newTable({{"num", n}, {"first_appearance", true}})));
  const std::string obj = figurine(n);
  auto& s = ctx.pf.scene;
  // The room's collectables mark on the map goes with its last find.
  if (const std::string room = mapRoomHolding(ctx, obj); !room.empty())
    calls::map::addRoomCollectible(ctx, room);
  s.setProp(obj, prop::input, false);
  calls::interface_impl::showAchiev(ctx, "ce_col_" + std::to_string(n));
  calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
  ctx.pf.anim.animate(obj, pf::Channel::Opacity,
                      {pf::Key{0, 0, {1}}, pf::Key{kFadeStart, 0, {1}}, pf::Key{kFadeEnd, 0, {0}}},
                      false, rt::bind("common_impl.GetCollectable end", [&ctx, obj] {
                        ctx.pf.scene.remove(obj);
                        calls::cmn::lockInput(ctx, false);
                      }));
  std::vector<pf::Key> pulse;
  for (int i = 0; i <= 4; ++i) pulse.push_back({0.2 * i, 0, {i % 2 ? 1.2 : 1.0}});
  ctx.pf.anim.animate(obj, pf::Channel::Scale, std::move(pulse), false, {});
  const std::string fx = "fx_col_eye_" + std::to_string(n);
  if (s.exists(obj) && (s.exists(fx) || s.create(fx, pf::ObjKind::Particles, obj)))
    s.set(fx, rt::Table{{prop::depth, kSparkleDepth}, {prop::resource, kSparkle}});
  common_audio::playSfx(ctx, kTakeSound);
}

// A room holds only its own figurines: the others' numbers are no fault of its layout.
void removeCollectable(Context& ctx) {
  auto& s = ctx.pf.scene;
  const auto removeIfThere = [&s](const std::string& object) {
    if (s.exists(object)) s.remove(object);
  };
  if (!hoflow::extrasEdition(ctx)) {
    for (int n = 1; n <= kFigurines; ++n) removeIfThere(figurine(n));
    return;
  }
  auto list = rt::getPath(rt::Value(savedState(ctx)), {"collectable"}).table();
  if (!list) return;
  for (const rt::Value& e : list->list())
    if (e.get("num").isNumber()) removeIfThere(figurine(e.get("num").integer()));
}

}  // namespace

void installImplCollectables(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("GetCollectable", [&ctx](long long n) { getCollectable(ctx, n); });
  op("RemoveCollectable", [&ctx] { removeCollectable(ctx); });
  op("IsCollectableAvailible",
     [&ctx](long long n) { return hoflow::extrasEdition(ctx) && !taken(savedState(ctx), n); });
  op("IsMorphAvailible",
     [&ctx](long long n) { return hoflow::extrasEdition(ctx) && !bonusTaken(savedState(ctx), n); });
}

}  // namespace qv
