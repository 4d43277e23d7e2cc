// The personal-data consent dialog "gdpr" of the framework's dialog table: its frame laid out
// around the text, the privacy and terms pages, and the accept that lets the intro go on.
#include <algorithm>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "shared/calls/common.h"
#include "shared/calls/interface.h"
#include "shared/calls/rm_intro.h"

namespace qv {

namespace {

constexpr double kFrameWidth = 850 + 40;
constexpr double kMarginY = 150, kMinHeight = 540, kMaxHeight = 768;
constexpr double kPiece = 85;
constexpr double kBottomGap = 20;

rt::Value optionsHandler(Context& ctx, const char* op) {
  return rt::getPath(ctx.rt.global("common"), {"dialog", "options", op});
}

void layOut(Context& ctx) {
  const double text = ctx.pf.scene.drawnSize("txt_dialog_gdpr").y;
  const double h = std::clamp(text + kMarginY, kMinHeight, kMaxHeight);
  calls::interface::frameGridSet(ctx, "dialog_gdpr", kFrameWidth, h, kPiece, kPiece, kPiece,
                                 kPiece);
  ctx.pf.scene.setProp("pnt_dialog_gdpr_bot", prop::y, h / 2 + kBottomGap);
}

void hide(Context& ctx) {
  ctx.pf.scene.setProp("spr_dialog_gdpr_back", prop::opacity, 0);
  calls::common::dialogWindowHide(ctx, "gdpr");
}

void accept(Context& ctx) {
  if (ctx.pf.build.info().mobile()) ctx.pf.mobile.request("gdpr_accept", {1});
  calls::rm_intro::gdprAcceptNextStep(ctx);
  hide(ctx);
}

}  // namespace

void installImplDialogGdpr(rt::Table&, CommonImplState&, Context& ctx) {
  auto common = ctx.rt.module("common");
  if (!common) return;
  auto gdpr = rt::newTable();
  const rt::Binder op(*gdpr, "common.dialog.gdpr");
  op("Open", [&ctx] { layOut(ctx); });
  op("ButtonMouseDown", [&ctx](const std::string& button) {
    calls::common::buttonClickSound(ctx);
    if (button == "privacypolicy")
      ctx.rt.runHandler(optionsHandler(ctx, "PolicyDown"));
    else if (button == "termsofuse")
      ctx.rt.runHandler(optionsHandler(ctx, "TermsDown"));
    else if (button == "accept")
      accept(ctx);
    else
      ctx.pf.log.write("common.dialog.gdpr: no button '" + button + "'");
  });
  op("Accept", [&ctx] { accept(ctx); });
  // The back key closes the top window through here. Consent has no other way on: closed
  // unrecorded, the intro would have nothing further to start, so the dialog stays.
  op("Close", [&ctx] {
    ctx.pf.log.write("common.dialog.gdpr: the consent dialog stays open until it is accepted");
  });
  rt::ensureTable(common, "dialog")->set("gdpr", gdpr);
}

}  // namespace qv
