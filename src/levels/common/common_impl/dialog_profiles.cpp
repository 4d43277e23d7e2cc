// The profile dialogs of the dialog table: "addprofile", where a name is entered on the on-screen
// keyboard or typed, and the list "profile" of up to eight profiles, which selects, creates and
// deletes them. A name is the player's own text: it is shown literally, compared and re-cased per
// character, and never becomes part of a file name or a code string.
#include <algorithm>

#include "levels/common/common_impl/common_impl.h"
#include "platform/names.h"
#include "platform/strings.h"
#include "shared/calls/cmn.h"
#include "shared/calls/common.h"
#include "shared/calls/input_lock.h"
#include "shared/calls/port.h"
#include "shared/common_audio.h"

namespace qv {

namespace {

// Two dialogs share the profile store and keep their state in two script records, which the
// handlers bound in installImplDialogProfiles read and write. The list's `current` is a slot
// number counted from 1 in the store's order, so whatever adds or removes a profile here has to
// set it again. The list hands over to the name dialog by setting `is_fromdialogprofile` before
// that window is shown; create() then repaints the list and clears the flag. Choosing a slot only
// moves the selection, and a profile is taken into use through profileSet.
constexpr const char* kAdd = "addprofile";
constexpr const char* kList = "profile";
constexpr const char* kField = "ted_dialog_addprofile";
constexpr const char* kGroup = "obj_dialog_addprofile";
constexpr const char* kBackAnim = "anm_dialog_addprofile_back";
constexpr const char* kBackSequence = "back";
constexpr const char* kKeyboard = "wnd_dialog_addprofile_keyboard";
constexpr const char* kKeyPrefix = "wnd_dialog_addprofile_";
constexpr const char* kSlotPrefix = "txt_dialog_profile_names_";
constexpr const char* kSlotFocus = "spr_dialog_profile_names_focus";
constexpr const char* kNewButton = "dialog_profile_button_center";
constexpr const char* kDeleteSound = "aud_menu_delete_username";
// The on-screen keyboard fills the field up to this many bytes, never splitting a letter, and
// the field takes typed letters up to the same.
constexpr std::size_t kFieldBytes = 10;
constexpr int kSlots = 8;
// Must stay one below kSlots: with 7 names an eighth can still be added, with 8 the new button
// goes dead.
constexpr std::size_t kMostBeforeFull = 7;
constexpr double kCloseFade = 0.3;
constexpr int kAnalyticsOpened = 4, kAnalyticsCreated = 5;

rt::TablePtr record(Context& ctx, const char* dialog) {
  return calls::common::dialogRecord(ctx, dialog).table();
}

void log(Context& ctx, const char* dialog, const std::string& text) {
  ctx.pf.log.write(std::string("common.dialog.") + dialog + "." + text);
}

std::string defaultName(Context& ctx) {
  const std::string lang = calls::port::language(ctx);
  if (lang == "fr") return "JOUEUR";
  if (lang == "de") return "SPIELER";
  return "PLAYER";
}

std::string fieldText(Context& ctx) {
  const pf::ObjectProps* p = ctx.pf.scene.get(kField);
  return p ? p->text : "";
}

void setFieldText(Context& ctx, const std::string& text) {
  ctx.pf.scene.setProp(kField, prop::text, text);
}

void sendAnalytics(Context& ctx, int code, rt::TablePtr params) {
  if (ctx.pf.build.info().mobile()) ctx.pf.mobile.analytics(code, std::move(params));
}

// A tapped key dims and lights up again.
void flash(Context& ctx, const std::string& key) {
  ctx.pf.anim.animate(key, pf::Channel::Color,
                      {{0, 0, {1, 1, 1}}, {0.15, 0, {0.6, 0.6, 0.6}}, {0.3, 0, {1, 1, 1}}}, false,
                      {});
}

// The first tap on the keyboard replaces the untouched default name.
bool takeDefault(Context& ctx) {
  auto self = record(ctx, kAdd);
  if (!self || self->get("newprofileclick") != rt::Value(1)) return false;
  self->set("newprofileclick", 0);
  setFieldText(ctx, "");
  return true;
}

void dropFieldFocus(Context& ctx) {
  // Focus is given up only when this field holds it, so another text field keeps its own.
  if (ctx.pf.pointer.focusedText() == kField) ctx.pf.pointer.focusText("");
}

void openAddProfile(Context& ctx, const rt::Value& mode) {
  log(ctx, kAdd, "Open: mode '" + rt::excerpt(mode.toString()) + "'");
  auto& scene = ctx.pf.scene;
  scene.attach(kField, kGroup);
  scene.set(
      kKeyboard,
      rt::Table{
          {prop::active, true}, {prop::visible, true}, {prop::input, true}, {prop::opacity, 1}});
  if (auto self = record(ctx, kAdd)) self->set("newprofileclick", 1);
  scene.set(kField, rt::Table{{prop::text, defaultName(ctx)},
                              {prop::visible, true},
                              {"max_bytes", static_cast<double>(kFieldBytes)}});
  // Typing replaces the default name as the first key does.
  ctx.pf.pointer.focusTextSelected(kField);
  sendAnalytics(ctx, kAnalyticsOpened, rt::newTable());
  scene.setProp(kGroup, prop::opacity, 1);
  scene.setProp(kBackAnim, prop::frame, 0);
  if (auto self = record(ctx, kAdd))
    calls::common::dialogButtonsSet(ctx, kAdd, self->get("layouts"), mode);
}

// Lengths are counted in bytes. On an untouched "PLAYER", key "a" clears the field and gives "A",
// then "b" gives "Ab". With 9 bytes entered, a two-byte letter would make 11 and is refused whole,
// while a one-byte letter still fits. A refused key clicks and flashes all the same.
void buttonTap(Context& ctx, const std::string& key) {
  calls::common::buttonClickSound(ctx);
  flash(ctx, kKeyPrefix + key);
  takeDefault(ctx);
  std::string text = fieldText(ctx);
  const std::string letter = text.empty() ? pf::toUpper(key) : key;
  if (text.size() + letter.size() > kFieldBytes) return;
  setFieldText(ctx, text + letter);
}

void backspaceTap(Context& ctx) {
  calls::common::buttonClickSound(ctx);
  flash(ctx, std::string(kKeyPrefix) + "backspace");
  // On the untouched default name the first backspace empties the whole field, so there is no
  // letter left to remove.
  if (takeDefault(ctx)) return;
  const std::string text = fieldText(ctx);
  if (!text.empty()) setFieldText(ctx, text.substr(0, pf::withoutLastChar(text)));
}

// The animated close: the group fades out, the field leaves the scene, the closing animation
// plays, and only then is the input lock released and the window hidden.
void closeAnimated(Context& ctx) {
  calls::cmn::lockInput(ctx, true, calls::cmn::LockReach::Plain);
  dropFieldFocus(ctx);
  auto finish = rt::bind("common.dialog.addprofile.Closed", [&ctx] {
    calls::cmn::lockInput(ctx, false);
    calls::common::dialogWindowHide(ctx, kAdd);
  });
  auto faded = rt::bind("common.dialog.addprofile.Faded", [&ctx, finish] {
    ctx.pf.scene.detach(kField);
    if (!ctx.pf.anim.playSequence(kBackAnim, kBackSequence, finish)) ctx.rt.runHandler(finish);
  });
  if (!ctx.pf.anim.animate(kGroup, pf::Channel::Opacity, {{0, 0, {1}}, {kCloseFade, 0, {0}}}, false,
                           faded))
    ctx.rt.runHandler(faded);
}

void closeAtOnce(Context& ctx) {
  dropFieldFocus(ctx);
  calls::common::dialogWindowHide(ctx, kAdd);
}

void listOpen(Context& ctx);

}  // namespace

void refocusProfileName(Context& ctx) {
  // Both checks are needed so that a closed or closing dialog does not draw typed letters into its
  // field.
  if (ctx.pf.scene.isShown("wnd_dialog_addprofile") && ctx.pf.scene.isShown(kField))
    ctx.pf.pointer.focusTextSelected(kField);
}

namespace {

// Each refusal returns with the name dialog still open and its text untouched, so the player can
// correct the name. Only a stored profile reaches the closing at the end.
void create(Context& ctx, CommonImplState& st) {
  const std::string name = profileNameTrim(fieldText(ctx));
  if (name.empty()) {
    calls::common::dialogWindowShowFromPointer(ctx, "common", "emptyfield");
    return;
  }
  auto& store = ctx.pf.profiles;
  const auto names = store.list();
  // Case is ignored, so "Anna" is refused when "ANNA" exists. The store is asked to add only when
  // no such name is found, and its answer 0 leads to the same message.
  const bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
    return pf::sameIgnoringCase(n, name);
  });
  if (taken || store.add(name) == 0) {
    calls::common::dialogWindowShowFromPointer(ctx, "common", "existprofile");
    return;
  }
  // The list is read again because `names` predates the addition. The new profile is taken to be
  // the last entry: with two names before, the size 3 is also its slot.
  const auto now = store.list();
  if (auto list = record(ctx, kList)) list->set("current", static_cast<double>(now.size()));
  profileSet(ctx, st.common, now.back(), true);
  auto self = record(ctx, kAdd);
  if (self && self->get("is_fromdialogprofile").truthy()) {
    // Cleared on use, so a later creation that did not start from the list leaves the list alone.
    self->set("is_fromdialogprofile", false);
    listOpen(ctx);
  }
  sendAnalytics(ctx, kAnalyticsCreated, rt::newTable({{"name", name}}));
  log(ctx, kAdd, "Down: a profile was created");
  closeAnimated(ctx);
}

// ---- the list ----

std::string slotText(int slot) {
  return kSlotPrefix + std::to_string(slot);
}

// Falls back to slot 1 when the record is absent or `current` gives no number. The slot may still
// be empty, which is why callers go through profileAt.
int currentSlot(Context& ctx) {
  auto self = record(ctx, kList);
  return self ? static_cast<int>(self->get("current").integer(1)) : 1;
}

void moveFocus(Context& ctx, int slot) {
  const pf::ObjectProps* p = ctx.pf.scene.get(slotText(slot));
  if (p) ctx.pf.scene.set(kSlotFocus, rt::Table{{prop::x, p->x}, {prop::y, p->y}});
}

void listOpen(Context& ctx) {
  log(ctx, kList, "Open");
  auto self = record(ctx, kList);
  if (!self) return;
  const auto names = ctx.pf.profiles.list();
  const std::string current = ctx.pf.profiles.current();
  // All eight slots are written each time, so that names left from a longer list are blanked and
  // stop taking input. With three names, slots 4 to 8 get empty text.
  for (int slot = 1; slot <= kSlots; ++slot) {
    const bool named = static_cast<std::size_t>(slot) <= names.size();
    // The conditional yields a temporary string, which the reference keeps alive for this pass;
    // the index is evaluated only for a named slot.
    const std::string& name = named ? names[slot - 1] : std::string();
    showLiteralText(ctx, slotText(slot), name);
    ctx.pf.scene.setProp(slotText(slot), prop::input, named);
    // If the store's current name is in none of the slots, the earlier selection stands.
    if (named && name == current) self->set("current", slot);
  }
  moveFocus(ctx, currentSlot(ctx));
  const bool full = names.size() > kMostBeforeFull;
  ctx.pf.scene.set(
      kNewButton,
      rt::Table{{prop::input, !full},
                {"tint", rt::newList({full ? 0.5 : 1, full ? 0.5 : 1, full ? 0.5 : 1})}});
}

// The profile of a slot, "" when the slot holds none.
std::string profileAt(Context& ctx, int slot) {
  // Slots count from 1, the vector from 0: with three names slot 3 reads index 2, while 0,
  // negatives and 4 answer "".
  const auto names = ctx.pf.profiles.list();
  return slot >= 1 && static_cast<std::size_t>(slot) <= names.size() ? names[slot - 1] : "";
}

void nameDown(Context& ctx, const rt::Value& slot) {
  // A value that is no number becomes 0, which holds no profile, so the selection stays put.
  const int n = static_cast<int>(slot.integer(0));
  if (profileAt(ctx, n).empty()) {
    log(ctx, kList, "NameDown: slot '" + rt::excerpt(slot.toString()) + "' holds no profile");
    return;
  }
  if (auto self = record(ctx, kList)) self->set("current", n);
  moveFocus(ctx, n);
}

void okDown(Context& ctx, CommonImplState& st) {
  // The window closes even when the slot turns out empty.
  calls::common::dialogWindowHide(ctx, kList);
  const std::string name = profileAt(ctx, currentSlot(ctx));
  if (name.empty()) {
    log(ctx, kList, "OkDown: the selected slot holds no profile; nothing changes");
    return;
  }
  profileSet(ctx, st.common, name, false);
}

void newDown(Context& ctx) {
  log(ctx, kList, "NewDown");
  if (auto add = record(ctx, kAdd)) add->set("is_fromdialogprofile", true);
  calls::common::dialogWindowShowFromPointer(ctx, kAdd, "add");
}

}  // namespace

// Deletes the selected slot, which need not be the profile in use. Both names are read before the
// removal, because it shifts the slots behind it.
void deleteSelectedProfile(Context& ctx, CommonImplState& st) {
  auto& store = ctx.pf.profiles;
  const std::string current = store.current();
  const std::string doomed = profileAt(ctx, currentSlot(ctx));
  for (const auto& n : store.list()) log(ctx, kList, "DelProfile: listed '" + rt::excerpt(n) + "'");
  if (doomed.empty()) {
    log(ctx, kList, "DelProfile: the selected slot holds no profile; nothing is deleted");
    calls::common::dialogWindowHide(ctx, "common");
    return;
  }
  store.remove(doomed);
  calls::common::dialogWindowHide(ctx, "common");
  const auto names = store.list();
  if (names.empty()) {
    if (auto add = record(ctx, kAdd)) add->set("is_fromdialogprofile", true);
    // With no profile left the player is led straight to naming a new one.
    calls::common::dialogWindowShowFromPointer(ctx, kAdd, "new");
  } else {
    // A surviving current profile is looked up again by name: from A, B, C with C in use, deleting
    // A leaves C at index 1, so slot 2. Deleting the profile in use falls to slot 1, which exists
    // because the list is not empty here.
    int slot = 1;
    if (doomed != current) {
      const auto it = std::find(names.begin(), names.end(), current);
      if (it != names.end()) slot = static_cast<int>(it - names.begin()) + 1;
    }
    if (auto list = record(ctx, kList)) list->set("current", slot);
    profileSet(ctx, st.common, names[slot - 1], false);
  }
  common_audio::playSfx(ctx, kDeleteSound);
  // Repaints after the store and the selection are settled, in both cases.
  listOpen(ctx);
}

// The handlers hold `ctx` and `st` by reference, so both must outlive the script tables.
void installImplDialogProfiles(rt::Table&, CommonImplState& st, Context& ctx) {
  auto common = ctx.rt.module("common");
  if (!common) return;
  auto dialogs = rt::ensureTable(common, "dialog");

  // Built anew at every install, so neither mark survives from an earlier one.
  auto add = rt::newTable({{"is_fromdialogprofile", false}, {"newprofileclick", 0}});
  add->set("layouts", rt::newTable({{"new", rt::newList({false, true, false})},
                                    {"add", rt::newList({true, false, true})}}));
  const rt::Binder a(*add, "common.dialog.addprofile");
  a("Open", [&ctx](const rt::Value& mode) { openAddProfile(ctx, mode); });
  // The keyboard's keys reach the dialog through the router too ("key" with its letter).
  a("ButtonMouseDown", [&ctx, &st](const std::string& button, const std::string& param) {
    if (button == "left" || button == "center")
      create(ctx, st);
    else if (button == "right")
      closeAtOnce(ctx);
    else if (button == "key")
      buttonTap(ctx, param);
    else if (button == "backspace")
      backspaceTap(ctx);
  });
  a("Down", [&ctx, &st] { create(ctx, st); });
  a("Close", [&ctx] { closeAnimated(ctx); });
  a("Close2", [&ctx] { closeAtOnce(ctx); });
  a("ButtonTap", [&ctx](const std::string& key) { buttonTap(ctx, key); });
  a("BackspaceTap", [&ctx] { backspaceTap(ctx); });
  // Takes the full object name, whereas ButtonTap takes the bare key and adds the prefix itself.
  a("ButtonFadeOn", [&ctx](const std::string& key) { flash(ctx, key); });
  // Nothing to do: flash() already brings the colour back to full by 0.3.
  a("ButtonFadeOff", [] {});
  dialogs->set(kAdd, add);

  // The list keeps its selection over level starts: the profile check writes it.
  auto list = rt::ensureTable(dialogs, kList);
  if (list->get("current").isNil()) list->set("current", 1);
  list->set("profiles_count", kSlots);
  const rt::Binder l(*list, "common.dialog.profile");
  l("Open", [&ctx] { listOpen(ctx); });
  l("ButtonMouseDown", [&ctx, &st](const std::string& button, const rt::Value& param) {
    if (button == "name")
      nameDown(ctx, param);
    else if (button == "left")
      okDown(ctx, st);
    else if (button == "center")
      newDown(ctx);
    else if (button == "right")
      calls::common::dialogWindowShowFromPointer(ctx, "common", "delprofile");
  });
  l("NameDown", [&ctx](const rt::Value& slot) { nameDown(ctx, slot); });
  l("OkDown", [&ctx, &st] { okDown(ctx, st); });
  l("NewDown", [&ctx] { newDown(ctx); });
  // Only opens the "delprofile" question; the removal itself is in deleteSelectedProfile.
  l("DeleteDown",
    [&ctx] { calls::common::dialogWindowShowFromPointer(ctx, "common", "delprofile"); });
}

}  // namespace qv
