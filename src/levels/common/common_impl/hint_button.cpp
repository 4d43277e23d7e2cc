// What a press of the hint button does: refused in the modes without hints and while the button
// recharges; handed to the panels in a hidden-object scene; elsewhere the step of the place on
// screen, or the way out of a close-up or zone, to the item whose close-up holds the next step,
// or to the hint-elsewhere dialog of the room where it lies.
//
// Only a hint that reaches the step's own target (and the hidden-object scene's hint) costs a
// recharge; the ways there are free, so the player can press again at once.
#include "levels/common/common_impl/hints.h"
#include "platform/names.h"
#include "runtime/bind.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/common_impl.h"
#include "shared/calls/interface.h"
#include "shared/calls/interface_impl.h"
#include "shared/calls/widgets.h"
#include "shared/common/common.h"
#include "shared/common_audio.h"
#include "shared/saved_state.h"

namespace qv::hints {

namespace {

constexpr const char* kRefusalSound = "aud_game_recharging";
constexpr const char* kCardClose = "btn_int_complex_inv_impl_close";
constexpr const char* kZoneClose = "obj_int_frame_subroom_button";
constexpr const char* kCardRoom = "int_complex_inv";
constexpr double kCentreX = 512, kCentreY = 384;

void refuse(Context& ctx, const char* text) {
  calls::interface::dialogShow(ctx, text, kCentreX, kCentreY);
  common_audio::playSfx(ctx, kRefusalSound);
}

bool hintsAllowed(Context& ctx) {
  auto saved = savedState(ctx);
  const double mode = savedGameMode(saved).num();
  return mode < 2 || (mode == 3 && customOffers(saved, "use_hint"));
}

void sceneHint(Context& ctx, const std::string& scene) {
  calls::common_impl::hideComplexItem(ctx);
  const std::string stem = objectName(scene).value_or("");
  if (auto entry = eventEntry(ctx, "ButtonHint_Click", "win_" + stem, true))
    entry->set("is_hint", 1);
  if (rt::getPath(ctx.rt.global("game"), {stem, "double_hint"}).truthy()) {
    doubleHint(ctx);
  } else {
    calls::interface::taskPanelHoHintShow(ctx);
    if (!calls::widgets::itemPanelUnused(ctx)) calls::interface::itemPanelHoHintShow(ctx);
  }
  recharge(ctx);
}

// The hint-elsewhere dialog for the room of `event`, once while it is open; with `travelTest`
// none while the player is already on the way into that room.
void dialogStep(Context& ctx, const std::string& event, bool travelTest) {
  auto hint = state(ctx);
  if (hint->get("dialog").truthy()) return;
  const std::string room = field(record(ctx, event), "room");
  if (travelTest && calls::common::currentRoomName(ctx) == room && roomOnScreen(ctx) != room)
    return;
  hint->set("dialog", event);
  calls::interface_impl::dialogHintShow(ctx, room);
}

// The item whose close-up holds the next step sparkles and gets a comet.
void pointAtCardItem(Context& ctx, const rt::TablePtr& next) {
  const std::string item = field(next, "zz_gate");
  showAnim(ctx, item);
  showPlace(ctx, rt::Value(item));
}

void inCard(Context& ctx, const std::string& card, const std::string& place,
            const std::string& found) {
  if (const std::string inside = findPlace(ctx, card); !inside.empty())
    return checkHintType(ctx, inside);
  if (!found.empty()) return showPlace(ctx, kCardClose);
  const std::string next = nextHinted(ctx);
  if (next.empty()) return;
  auto r = record(ctx, next);
  const std::string kind = objectPrefix(place).value_or("");
  if (field(r, "room") == kCardRoom) {
    // The bar slides in by its look alone: its front end still counts it as closed.
    calls::widgets::inventoryLookShow(ctx);
    pointAtCardItem(ctx, r);
  } else if (kind == "rm" || kind == "mg") {
    calls::common_impl::hideComplexItem(ctx);
    dialogStep(ctx, next, false);
  }
}

void elsewhere(Context& ctx, const std::string& room, const std::string& zone,
               const std::string& place) {
  const std::string next = nextHinted(ctx);
  if (next.empty()) return;
  auto r = record(ctx, next);
  const std::string owner = field(r, "room"), where = field(r, "zz");
  if (where.empty()) {
    if (owner == room) {
      if (zone.empty())
        checkHintType(ctx, next);
      else
        showPlace(ctx, kZoneClose);
    } else {
      dialogStep(ctx, next, !zone.empty());
    }
    return;
  }
  if (owner == room || where == zone || where == room) {
    checkRoomState(ctx, next, place);
  } else if (owner == kCardRoom) {
    calls::interface::inventoryOpen(ctx);
    pointAtCardItem(ctx, r);
  } else {
    dialogStep(ctx, next, true);
  }
}

void buttonHintClick(Context& ctx, bool charged) {
  if (!hintsAllowed(ctx)) return refuse(ctx, "str_hardcore_hint");
  if (!charged) return refuse(ctx, "str_hardcore_notready");
  const std::string room = roomOnScreen(ctx);
  if (objectPrefix(room).value_or("") == "ho") return sceneHint(ctx, room);

  const std::string zone = nameOrEmpty(calls::common::currentSubRoom(ctx));
  const std::string place = zone.empty() ? room : zone;
  const bool scrolling =
      !zone.empty() && ctx.pf.scene.exists("obj_" + objectName(zone).value_or("") + "_background");
  const std::string found = findPlace(ctx, place);
  const std::string card = calls::interface::currentComplexInv(ctx);

  if (!found.empty() && card.empty()) {
    if (!field(record(ctx, found), "zz").empty())
      checkRoomState(ctx, found, place, scrolling);
    else
      checkHintType(ctx, found);
  } else if (!card.empty()) {
    inCard(ctx, card, place, found);
  } else if (!zone.empty() && !findPlace(ctx, room).empty()) {
    showPlace(ctx, kZoneClose);
  } else {
    elsewhere(ctx, room, zone, place);
  }
}

}  // namespace

}  // namespace qv::hints

namespace qv {

void installImplHintButton(rt::Table& impl, CommonImplState&, Context& ctx) {
  const rt::Binder op(impl, "common_impl");
  op("ButtonHint_Click", [&ctx](bool charged) { hints::buttonHintClick(ctx, charged); });
}

}  // namespace qv
