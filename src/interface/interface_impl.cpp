// Assembly and registration of `interface_impl`, and its `Init`.
#include "interface/interface_impl.h"

#include "platform/names.h"
#include "shared/interface/mod_interface.h"

namespace qv {

namespace {

const char* const kDeclared[] = {"InterfaceWidget_DialogHint", "Command_DialogHint_Show",
                                 "Command_DialogHint_Hide"};

// Far larger than any screen, and reaching left of the field for wide screens.
constexpr pf::Rect kTopLockHit{-571, 0, 9366, 9768};
constexpr double kTopLockDepth = 1000;

void init(Context& ctx) {
  for (const char* name : kDeclared) ctx.rt.defineConstant(name, name);
  auto& scene = ctx.pf.scene;
  const rt::Value top = ctx.rt.global("InterfaceWidget_Top_Name");
  const std::string layer = top.isString() ? top.str() : kInterfaceTop;
  if (!scene.exists(kTopLock))
    scene.create(kTopLock, pf::ObjKind::Group, layer);
  else
    scene.attach(kTopLock, layer);
  scene.set(kTopLock, rt::Table{{prop::depth, kTopLockDepth},
                                {"hit", rectTable(kTopLockHit)},
                                {prop::input, false}});
}

}  // namespace

rt::TablePtr buildInterfaceImpl(Context& ctx) {
  auto t = rt::newTable();
  installInterfaceImplSetup(*t, ctx);
  installInterfaceImplExtras(*t, ctx);
  installInterfaceImplTasks(*t, ctx);
  installInterfaceImplItems(*t, ctx);
  installInterfaceImplEdition(*t, ctx);
  installInterfaceImplBonus(*t, ctx);
  // Further operations join here, one installer per file.
  return t;
}

void registerInterfaceImpl(Context& ctx, const char* assetPath, const char* name) {
  ctx.rt.registerModule(assetPath, name, [&ctx](rt::Runtime&) { return buildInterfaceImpl(ctx); });
}

void installInterfaceImplSetup(rt::Table& t, Context& ctx) {
  const rt::Binder op(t, "interface_impl");
  op("Init", [&ctx] {
    init(ctx);
    return rt::Value();
  });
}

}  // namespace qv
