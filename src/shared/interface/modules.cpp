// The interface framework and every widget front end, one row per module: asset path, name,
// register function.
#include "shared/interface/modules.h"
#include "shared/interface/mod_interface.h"

namespace qv {

// ModuleRegister is a function type, so this statement declares functions, not variables. Their
// definitions live in other source files; registerInterface, for one, is in mod_interface.cpp and
// takes the context, the asset path and the name. A name declared and listed here without a
// definition shows up only at link time.
ModuleRegister registerInterface, registerWindow, registerDialog, registerDialogVideo,
    registerDialogHo, registerPause, registerLoading, registerDialogCharacter, registerDialogStory,
    registerEffects, registerBlackbartext, registerFrameSubroom, registerPanelNotification,
    registerPopup, registerTutorial, registerButtonHint, registerButtonSkip, registerButtonInfo,
    registerButtonReset, registerButtonGuide, registerButtonMenu, registerButtonMap, registerMap,
    registerStrategyGuide, registerTaskheader, registerInventory, registerButtonLock,
    registerComplexInv, registerDefaultTaskpanel, registerDefaultItempanel;

namespace {

// Path and name have to agree with what the widget registry builds: for int_map, WidgetAdd loads
// assets/shared/interface/int_map by default and then calls Init on int_map, so a row that spells
// either one differently would not be found. Every module named in kStandardWidgets has a row
// here. Rows such as int_loading, int_button_lock and int_complex_inv have no entry there, so the
// registry as Init fills it does not lead to them.
const ModuleRow kModules[] = {
    {kInterfacePath, "interface", registerInterface},
    {"assets/shared/interface/int_window", "int_window", registerWindow},
    {"assets/shared/interface/int_dialog", "int_dialog", registerDialog},
    {"assets/shared/interface/int_dialog_video", "int_dialog_video", registerDialogVideo},
    {"assets/shared/interface/int_dialog_ho", "int_dialog_ho", registerDialogHo},
    {"assets/shared/interface/int_pause", "int_pause", registerPause},
    {"assets/shared/interface/int_loading", "int_loading", registerLoading},
    {"assets/shared/interface/int_dialog_character", "int_dialog_character",
     registerDialogCharacter},
    {"assets/shared/interface/int_dialog_story", "int_dialog_story", registerDialogStory},
    {"assets/shared/interface/int_effects", "int_effects", registerEffects},
    {"assets/shared/interface/int_blackbartext", "int_blackbartext", registerBlackbartext},
    {"assets/shared/interface/int_frame_subroom", "int_frame_subroom", registerFrameSubroom},
    {"assets/shared/interface/int_panel_notification", "int_panel_notification",
     registerPanelNotification},
    {"assets/shared/interface/int_popup", "int_popup", registerPopup},
    {"assets/shared/interface/int_tutorial", "int_tutorial", registerTutorial},
    {"assets/shared/interface/int_button_hint", "int_button_hint", registerButtonHint},
    {"assets/shared/interface/int_button_skip", "int_button_skip", registerButtonSkip},
    {"assets/shared/interface/int_button_info", "int_button_info", registerButtonInfo},
    {"assets/shared/interface/int_button_reset", "int_button_reset", registerButtonReset},
    {"assets/shared/interface/int_button_guide", "int_button_guide", registerButtonGuide},
    {"assets/shared/interface/int_button_menu", "int_button_menu", registerButtonMenu},
    {"assets/shared/interface/int_button_map", "int_button_map", registerButtonMap},
    {"assets/shared/interface/int_map", "int_map", registerMap},
    {"assets/shared/interface/int_strategy_guide", "int_strategy_guide", registerStrategyGuide},
    {"assets/shared/interface/int_taskheader", "int_taskheader", registerTaskheader},
    {"assets/shared/interface/int_inventory", "int_inventory", registerInventory},
    {"assets/shared/interface/int_button_lock", "int_button_lock", registerButtonLock},
    {"assets/shared/interface/int_complex_inv", "int_complex_inv", registerComplexInv},
    {"assets/shared/interface/int_taskpanel", "int_taskpanel", registerDefaultTaskpanel},
    {"assets/shared/interface/int_itempanel", "int_itempanel", registerDefaultItempanel},
};

}  // namespace

// Hands out a view, not a copy. The span points into kModules, which has static storage, so
// callers may keep it for the whole run; the rows are const and come in table order.
std::span<const ModuleRow> sharedInterfaceModules() {
  // The span takes its length from the array type, so a new row is included without a count to
  // update.
  return kModules;
}

}  // namespace qv
