// The interface's own set-up and every widget implementation, one row per module: asset path,
// name, register function.
#include "interface/modules.h"
#include "shared/interface/mod_interface.h"

namespace qv {

// `ModuleRegister` is used here as a function type, so this long list declares functions defined
// in other source files and creates no variables. The declarations must stay in `qv` and outside
// the unnamed namespace below: inside it they would name functions private to this file, which
// have no definition here. The table takes the address of each one, so a name that is declared and
// listed but defined nowhere fails at link time, not when a chapter first asks for the widget.
ModuleRegister registerInterfaceImpl, registerDialogImpl, registerDialogVideoImpl,
    registerDialogHoImpl, registerPauseImpl, registerLoadingImpl, registerDialogCharacterImpl,
    registerDialogStoryImpl, registerEffectsImpl, registerBlackbartextImpl,
    registerFrameSubroomImpl, registerPanelNotificationImpl, registerPopupImpl,
    registerTutorialImpl, registerButtonHintImpl, registerButtonSkipImpl, registerButtonInfoImpl,
    registerButtonResetImpl, registerButtonGuideImpl, registerButtonMenuImpl, registerButtonMapImpl,
    registerMapImpl, registerGlobalTask, registerDialogHint, registerDialogSecretroom,
    registerPopupAchievements, registerAchiev, registerBonus, registerStrategyGuideImpl,
    registerTaskheaderImpl, registerTaskheaderInventoryImpl, registerButtonLockImpl,
    registerTaskpanel, registerTaskheaderTaskpanelImpl, registerInventoryImpl,
    registerComplexInvImpl, registerTaskpanelImpl, registerItempanel, registerItempanelImpl;

namespace {

// The path identifies a row; the name does not. `int_inventory_impl` and `int_taskpanel_impl` each
// stand in two rows, once for the look with the task header and once for the plain one, so code
// that calls the module by name works with either look. Looking a row up by name alone would be
// ambiguous. The chapter start table spells out the paths of `int_taskpanel`, `int_itempanel`,
// `int_dialog_hint` and `int_achiev` as well, so a path changed here must be changed there too.
const ModuleRow kModules[] = {
    {kInterfaceImplPath, "interface_impl", registerInterfaceImpl},
    {"assets/interface/int_dialog_impl", "int_dialog_impl", registerDialogImpl},
    {"assets/interface/int_dialog_video_impl", "int_dialog_video_impl", registerDialogVideoImpl},
    {"assets/interface/int_dialog_ho_impl", "int_dialog_ho_impl", registerDialogHoImpl},
    {"assets/interface/int_pause_impl", "int_pause_impl", registerPauseImpl},
    {"assets/interface/int_loading_impl", "int_loading_impl", registerLoadingImpl},
    {"assets/interface/int_dialog_character_impl", "int_dialog_character_impl",
     registerDialogCharacterImpl},
    {"assets/interface/int_dialog_story_impl", "int_dialog_story_impl", registerDialogStoryImpl},
    {"assets/interface/int_effects_impl", "int_effects_impl", registerEffectsImpl},
    {"assets/interface/int_blackbartext_impl", "int_blackbartext_impl", registerBlackbartextImpl},
    {"assets/interface/int_frame_subroom_impl", "int_frame_subroom_impl", registerFrameSubroomImpl},
    {"assets/interface/int_panel_notification_impl", "int_panel_notification_impl",
     registerPanelNotificationImpl},
    {"assets/interface/int_popup_impl", "int_popup_impl", registerPopupImpl},
    {"assets/interface/int_tutorial_impl", "int_tutorial_impl", registerTutorialImpl},
    {"assets/interface/int_button_hint_impl", "int_button_hint_impl", registerButtonHintImpl},
    {"assets/interface/int_button_skip_impl", "int_button_skip_impl", registerButtonSkipImpl},
    {"assets/interface/int_button_info_impl", "int_button_info_impl", registerButtonInfoImpl},
    {"assets/interface/int_button_reset_impl", "int_button_reset_impl", registerButtonResetImpl},
    {"assets/interface/int_button_guide_impl", "int_button_guide_impl", registerButtonGuideImpl},
    {"assets/interface/int_button_menu_impl", "int_button_menu_impl", registerButtonMenuImpl},
    {"assets/interface/int_button_map_impl", "int_button_map_impl", registerButtonMapImpl},
    {"assets/interface/int_map_impl", "int_map_impl", registerMapImpl},
    {"assets/interface/int_global_task", "int_global_task", registerGlobalTask},
    {"assets/interface/int_dialog_hint", "int_dialog_hint", registerDialogHint},
    {"assets/interface/int_dialog_secretroom", "int_dialog_secretroom", registerDialogSecretroom},
    {"assets/interface/int_popup_achievements", "int_popup_achievements",
     registerPopupAchievements},
    {"assets/interface/int_achiev", "int_achiev", registerAchiev},
    {"assets/interface/int_bonus", "int_bonus", registerBonus},
    {"assets/interface/int_strategy_guide_impl", "int_strategy_guide_impl",
     registerStrategyGuideImpl},
    {"assets/interface/int_taskheader_impl", "int_taskheader_impl", registerTaskheaderImpl},
    {"assets/interface/int_taskheader_inventory_impl", "int_inventory_impl",
     registerTaskheaderInventoryImpl},
    {"assets/interface/int_button_lock_impl", "int_button_lock_impl", registerButtonLockImpl},
    {"assets/interface/int_taskpanel", "int_taskpanel", registerTaskpanel},
    {"assets/interface/int_taskheader_taskpanel_impl", "int_taskpanel_impl",
     registerTaskheaderTaskpanelImpl},
    {"assets/interface/int_inventory_impl", "int_inventory_impl", registerInventoryImpl},
    {"assets/interface/int_complex_inv_impl", "int_complex_inv_impl", registerComplexInvImpl},
    {"assets/interface/int_taskpanel_impl", "int_taskpanel_impl", registerTaskpanelImpl},
    {"assets/interface/int_itempanel", "int_itempanel", registerItempanel},
    {"assets/interface/int_itempanel_impl", "int_itempanel_impl", registerItempanelImpl},
};

}  // namespace

// The span is a view of the table and copies nothing. It stays valid for the whole run because
// `kModules` has static storage; a table built inside this function would leave the caller with a
// dangling view. Its length comes from the array, so a new row needs no count to be updated.
std::span<const ModuleRow> interfaceModules() {
  return kModules;
}

}  // namespace qv
