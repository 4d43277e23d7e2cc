// Names of the notifications the platform itself sends on the message bus.
#pragma once

namespace qv::pf::msg {

inline constexpr const char* kCheatKey = "Event_Level_CheatKeyPressed";  // {key}
// The developer panel of cheat builds: its toggle (Alt+F1) and every key pressed, by code.
inline constexpr const char* kCheatPanelToggle = "Event_Cheater_Toggle";
inline constexpr const char* kCheatPanelKey = "Event_Cheater_KeyPressed";  // {key}
// A request for a picture of the screen, answered once it is written.
inline constexpr const char* kScreenshotRequest = "Command_Screenshot_Save";
inline constexpr const char* kScreenshotSaved = "Event_Screenshot_Saved";  // {file}
inline constexpr const char* kToggleDisplay =
    "Event_Application_ToggleFullScreen";  // {togglefullscreen, togglewidescreen}
inline constexpr const char* kClosing = "Event_Application_Closing";
inline constexpr const char* kGotoMainMenu = "Event_GotoMainMenu";
inline constexpr const char* kUnpausedIos = "Event_Application_Unpaused";  // the "ios" form
inline constexpr const char* kPaused = "Event_Application_Paused";
inline constexpr const char* kResumed = "Event_Application_Resumed";
inline constexpr const char* kScriptError = "Event_Script_Error";  // {error}
inline constexpr const char* kBackPressed = "Event_Android_BackPressed";
inline constexpr const char* kScreenChanged = "Event_Screen_Changed";
inline constexpr const char* kPauseOverlayShow = "Event_PauseOverlay_Show";
inline constexpr const char* kPauseOverlayHide = "Event_PauseOverlay_Hide";
inline constexpr const char* kSubtitle = "Event_Video_Subtitle";       // {show, text_id}
inline constexpr const char* kExpansion = "Event_Expansion_Progress";  // {state, progress}
inline constexpr const char* kExpansionCompleted = "Event_Expansion_Completed";
inline constexpr const char* kExpansionState = "Event_Expansion_StateChanged";  // {state, name}
inline constexpr const char* kZoomSwitch = "Event_Zoom_Switch";                 // {zoom}
inline constexpr const char* kZoomReset = "Event_Zoom_Reset";        // back to the unzoomed view
inline constexpr const char* kTransportEnd = "Event_Transport_End";  // {object}
inline constexpr const char* kLoadingPermission = "Event_Loading_Permission";  // {visible}

}  // namespace qv::pf::msg
