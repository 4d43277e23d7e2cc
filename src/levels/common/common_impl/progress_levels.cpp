// Which progress track the event flags use (`SetCurrentProgress`), and the replay level load of
// the extras (`SecretLevelLoad`), assembled from several chapters' modules.
#include "levels/common/common_impl/common_impl.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

// Entries {chapter, module}: chapter 0 is the folder "secretroom", n is "level<n>".
std::vector<LevelModule> secretModules(const rt::Value& pairs) {
  std::vector<LevelModule> out;
  if (auto list = pairs.table())
    for (const auto& entry : list->list()) {
      const rt::Value chapter = entry.get(1), name = entry.get(2);
      if (!name.isString()) continue;
      const long long n = chapter.integer();
      out.push_back({n == 0 ? "secretroom" : "level" + std::to_string(n), name.str()});
    }
  return out;
}

}  // namespace

void installImplProgress(rt::Table& impl, CommonImplState& st, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("SetCurrentProgress", [&ctx](const rt::Value& progress) {
    if (auto prg = prgTable(ctx)) prg->set("current", progress);
  });
  op("SecretLevelLoad", [&st, &ctx](const rt::Value& level, const rt::Value& progressType,
                                    const rt::Value& startRoom) {
    auto game = gameTable(ctx);
    if (auto self = ctx.rt.module("common_impl"))
      self->set("progress_to_secretroom", currentProgressType(ctx));
    LevelPlan plan;
    plan.level = level.toString();
    plan.progressType = progressType.toString();
    plan.startRoom = startRoom;
    plan.modules = secretModules(game ? game->get("secret_room_names") : rt::Value());
    plan.progressNames = game ? game->get("secret_progress_names") : rt::Value();
    plan.restoreAutohide = false;
    plan.hideHintButton = true;
    plan.allowJump = false;
    runLevelLoad(ctx, st.common, plan);
  });
}

}  // namespace qv
