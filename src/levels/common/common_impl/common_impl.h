// The project module `common_impl` ("assets/levels/common/mod_common_impl"): this game's half of
// the framework (per-level tables, event flags, the extras' saved fields, helpers). Built like
// `common`: one assembly, one installer per file, state in `CommonImplState`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/common/port/gate_table.h"
#include "shared/common/common.h"

namespace qv {

// Private steps of `common_impl` that other parts of the game provide; skipped while unset.
struct CommonImplHooks {
  std::function<void()> hintInit;  // resets the hint search
  // True while a music track is kept playing under the current one.
  std::function<bool()> additionalMusic;
};

struct CommonImplState {
  explicit CommonImplState(CommonState& c) : common(c) {}
  CommonState& common;  // the replay level load runs common's level-load steps
  CommonImplHooks hooks;
  std::string objectPostfix;  // where the last-separator search leaves its answer
  port::GateTables gates;     // the chapters' gate tables, handed over at registration
  // Per place in a colour-in scene's `items`: 1 when the item was complete as its panel record
  // was built. Kept for the run, so a later level's scene starts from what it writes itself.
  std::vector<int> colourTally;
  // The scene whose completion dialog is up, "" when none (ho_completion.cpp).
  std::string dialogHoScene;
  // The room the guide button last opened the guide in (services.cpp).
  std::string guideRoom;
};

rt::TablePtr buildCommonImpl(Context& ctx, CommonImplState& st);
void installImplInit(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplProgress(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplFlags(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplSavedState(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHelpers(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplGates(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplItems(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplPort(rt::Table& impl, CommonImplState& st, Context& ctx);  // also builds `port`
void installImplAudio(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplTexts(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplAchievements(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHoProgress(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHoCompletion(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplPuzzles(rt::Table& impl, CommonImplState& st, Context& ctx);
// The hints: search, effects, scrolling zones, the scenes' fallback hints and the hint button.
void installImplHintSearch(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHintEffects(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHintScroll(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHintFallback(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplHintButton(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplVideo(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplButtons(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplCollectables(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplTutorial(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplDevKeys(rt::Table& impl, CommonImplState& st, Context& ctx);
// Cursors and what the controls of every system dialog share (dialogs.cpp).
void installImplDialogs(rt::Table& impl, CommonImplState& st, Context& ctx);

// Whether a gate takes a press now: not while the interface takes none. Whatever switches the
// interface's input off (a conversation) holds the room until it gives it back; a gate taken
// meanwhile would leave the HUD without input in the next room (gates.cpp).
bool gatesTakePresses(Context& ctx);

// ---- system dialogs ----
// Registers the thirteen standard cursors, numbered 0 to 12 (dialogs.cpp).
void loadStandardCursors(Context& ctx);
// A dialog control's hover: its highlight `focus` fades in or out, with the hand or default
// cursor (dialogs.cpp).
void dialogHover(Context& ctx, const std::string& focus, bool enter);
// Puts the message dialog "common" into the dialog table of `common` (message_dialog.cpp).
void installMessageDialog(Context& ctx, CommonImplState& st);
void installImplDialogGdpr(rt::Table& impl, CommonImplState& st, Context& ctx);
// Shows outside text (a profile name, the device's summary) as it is: never looked up as a
// string id or filled in as a pattern (message_dialog.cpp).
void showLiteralText(Context& ctx, const std::string& object, const std::string& text);
// The profile dialogs "addprofile" and "profile" (dialog_profiles.cpp), and the yes of the
// message "delprofile": the selected profile deleted and another one made current.
void installImplDialogProfiles(rt::Table& impl, CommonImplState& st, Context& ctx);
void deleteSelectedProfile(Context& ctx, CommonImplState& st);
// A message closed over the add-profile dialog: its name field takes typing again, the text
// selected, so the next key replaces the name as at the dialog's opening.
void refocusProfileName(Context& ctx);
// The play choice "playchoice" and the game mode "gamemode" (dialog_gamemode.cpp), and the
// actions of the reset questions: a track started over (then a game mode is asked for), and a
// won track continued without a reset.
void installImplDialogGameMode(rt::Table& impl, CommonImplState& st, Context& ctx);
void resetTrackFromChoice(Context& ctx, const std::string& type);
void continueWonTrack(Context& ctx, const std::string& type);
// The custom game-mode dialog and `DialogCustomUpdate` (dialog_custom.cpp), and the options
// dialog "options" with `GetSlideType` of `common` (dialog_options.cpp).
void installImplDialogCustom(rt::Table& impl, CommonImplState& st, Context& ctx);
void installImplDialogOptions(rt::Table& impl, CommonImplState& st, Context& ctx);

// ---- the puzzle on screen (buttons.cpp) ----
// What the puzzle buttons and the skip confirmation act on: an open zone's puzzle (the room
// module's member named by the zone), else an open close-up's (`complex_<item>` of
// `inventory<N>`, N the chapter digit of the track of `prg.current`), else the room module.
struct PuzzleOnScreen {
  rt::Value target;      // the puzzle's table; nil when it cannot be found
  std::string label;     // where it was looked for, for log lines
  std::string infoName;  // the rules' id without "info_" and the stage
  std::string entry;     // its saved entry "win_<stem>"
};
PuzzleOnScreen puzzleOnScreen(Context& ctx);
// Whether a zone holds a puzzle of its own: its win has a saved entry. One that holds none leaves
// the puzzle on screen to a close-up card over it.
bool zoneHoldsAPuzzle(Context& ctx, const std::string& zone);

// ---- event flags (event_flags.cpp), on the track named by `current` of `prg` ----
void setEventDone(Context& ctx, const rt::Value& event);
bool isEventDone(Context& ctx, const rt::Value& event);
void setEventStart(Context& ctx, const rt::Value& event);
bool isEventStart(Context& ctx, const rt::Value& event);
// The entry of `event` in the current track for operation `op`. A missing one is reported; with
// `create` it is made {done 0, start 0} inside an existing track, else null is answered.
rt::TablePtr eventEntry(Context& ctx, const char* op, const std::string& event, bool create);

// ---- saved state (saved_defaults.cpp) ----
// The defaults every framework start writes into the record in memory.
void writeStartDefaults(Context& ctx);
// The 27 achievement entries {count 0, mark 0, target}.
rt::TablePtr freshAchievements();

// ---- helpers (helpers.cpp) ----
std::string findStringLastSub(std::string_view text, std::string_view separator);
// Pieces between the "_"; empty pieces kept, the empty text gives none.
std::vector<std::string> stringDivide(std::string_view text);
// Entries {done 0, start 0} for the names of `progress_names` that the track lacks.
void createMenuProgress(Context& ctx, const rt::Value& type);

}  // namespace qv
