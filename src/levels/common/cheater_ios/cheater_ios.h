// The touch developer panel `cheater_ios`: a window on the interface hub that opens a button
// panel (chapter keys, the hint made ready, the next event or every event up to a chosen one, a
// room jump, drag mode, both chapters marked won, the bonus picture prepared, the highlight
// key), readouts of where the player is with a frame-rate readout, and an on-screen log that
// takes the system-wide trace function over.
//
// The module is registered but nothing of the game loads it; a port that wants it loads
// "assets/levels/common/cheater_ios/mod_cheater_ios" and calls its `Init`. It keeps no state in
// common with the desktop panel `cheater`, holds no subscriptions and is never torn down.
//
// One class over three files: `cheater_ios.cpp` (start, the dispatcher, the chapter keys, the
// toggle, readouts and frame rate, the highlight and bonus-puzzle buttons), `lists.cpp` (forcing
// events, the progress and room lists, their scroll and the search keyboard) and `log.cpp` (the
// log window and the log switch).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/script_module.h"

namespace qv::cheater_ios {

inline constexpr const char* kModule = "cheater_ios";
inline constexpr const char* kAssetPath = "assets/levels/common/cheater_ios/mod_cheater_ios";

// Objects of the panel's layout.
inline constexpr const char* kWindow = "wnd_dialog_cheater";
inline constexpr const char* kToggle = "spr_dialog_cheater_visible";
inline constexpr const char* kFpsLabel = "txt_dialog_cheater_fps";
inline constexpr const char* kButtons = "wnd_dialog_cheater_button";
inline constexpr const char* kListWindow = "obj_dialog_cheater_list_full";
inline constexpr const char* kListParent = "obj_dialog_cheater_full";
inline constexpr const char* kList = "obj_dialog_cheater_list";
inline constexpr const char* kScrollBar = "obj_dialog_cheater_scroll_full";
inline constexpr const char* kThumb = "spr_dialog_cheater_scroll";
inline constexpr const char* kKeyboard = "obj_dialog_cheater_keyboard";
inline constexpr const char* kSearchText = "txt_dialog_cheater_keyboard";
inline constexpr const char* kSearchResult = "txt_dialog_cheater_keyboard_info";
inline constexpr const char* kLogButton = "wnd_dialog_cheater_log";
inline constexpr const char* kLogWindow = "wnd_dialog_cheater_log_win";
inline constexpr const char* kLogText = "txt_dialog_cheater_log_text";
inline constexpr const char* kLogThumb = "spr_dialog_cheater_scroll_log_drag";
inline constexpr const char* kLogHandle = "obj_dialog_cheater_scroll_log_drag";

// The log keeps at most this many bytes after an append while it holds more than one entry.
inline constexpr std::size_t kLogLimit = 5000;
// Every entry starts with it, so the log always begins with one.
inline constexpr const char* kLogSeparator = " \n";

// What the on-screen log collects. The trace function holds it too, so lines keep arriving after
// the module that installed it is gone.
struct LogBook {
  std::string text;
  // The state record that shows `log_text`; null once it is gone.
  std::weak_ptr<rt::Table> record;
  void append(std::string_view line);
};

// An event of the list that has an entry in `track` and is not done; events without an entry
// are passed over everywhere in the panel.
bool undone(const rt::TablePtr& track, const rt::Value& event);

class CheaterIos : public ScriptModule {
 public:
  explicit CheaterIos(Context& ctx) : ScriptModule(ctx, kModule) {}

 protected:
  void install(const rt::Binder& op) override;

 private:
  struct Row {
    int index;  // in the source list, 1-based
    std::string name;
  };

  // ---- cheater_ios.cpp ----
  void init();
  void dispatch(const rt::Value& dir);
  void chapterKey(int code);
  void finish();
  void toggle();
  void refreshReadouts();
  void frameRateTick();
  void frameRateSwitch();
  void stopFrameRate();
  void moveFrameRate(const char* into, double y);
  void highlight();
  void highlightLabel();
  void bonusPuzzle();
  void flash(const std::string& object);
  void sendKey(int code);
  // The state record `cheater_ios.cheater_ios` made afresh from the typed state.
  void publish();
  // A handler that runs `f` on this panel while it is alive.
  rt::Value handler(const std::string& name, std::function<void(CheaterIos&)> f);

  // ---- lists.cpp ----
  rt::Value progressFind(bool wantIndex);
  // Positions in the event list, 1-based; nothing runs without both or with the first past the
  // last, and the range stops at the list's ends.
  void progressExecute(std::optional<int> first, std::optional<int> last);
  std::optional<int> firstUndoneIndex();
  void stepNext();
  void progressList();
  void roomList();
  void buildList(bool progress);
  void closeList();
  void dragThumb();
  void keyTap(const rt::Value& character);
  void backspace();
  void flashKey();
  void search();
  void whiteRows();
  void showResult(const std::string& text, const pf::Color& colour);

  // ---- log.cpp ----
  void logShow();
  void logHide();
  void installLogSwitch();
  void logScroll();
  void logScrollDrop();

  double value_ = 0;
  bool showFps_ = false;
  bool highlight_ = false;
  std::shared_ptr<LogBook> log_ = std::make_shared<LogBook>();
  // The key tapped last, none before the first tap.
  std::optional<std::string> lastKey_;
  std::string search_;
  // The rows of the progress list built last, in list order.
  std::vector<Row> rows_;
};

}  // namespace qv::cheater_ios
