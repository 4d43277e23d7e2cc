// The developer panel `cheater` of cheat builds: one object per load of
// "assets/shared/cheater/mod_cheater", whose layout brings the panel's objects. The panel's own
// steps live in cheater.cpp (readouts, buttons, keys), progress.cpp (the paged list and the
// forced progress), room_list.cpp (the room list), keyboard.cpp (the console and its on-screen
// keyboard), review.cpp (review mode) and autobot.cpp (the automatic player).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/script_module.h"

namespace qv::cheater {

inline constexpr const char* kName = "cheater";
inline constexpr int kLines = 35;   // records per list column
inline constexpr int kColumns = 5;  // columns per list page
inline constexpr double kRecordWidth = 160;
inline constexpr double kRecordHeight = 20;

// Sets the given components of the object's tint and keeps the others.
struct TintPart {
  std::optional<double> r{}, g{}, b{};
};
void setTint(pf::SceneStore& scene, const std::string& object, TintPart tint);

class Cheater : public ScriptModule {
 public:
  explicit Cheater(Context& ctx) : ScriptModule(ctx, kName) {}

 protected:
  void install(const rt::Binder& op) override;

 private:
  // ---- the panel (cheater.cpp) ----
  void init();
  void destroy();
  void toggle();
  void hotKey(double code);
  void butDown();
  void buttonDown(const std::string& list);
  void close();
  void heightChange();
  void applyHeights();
  void controlButtons();
  void soundOnOff();
  void skipVideo();
  void audioShow();
  void updateRoom(const rt::Value& room);
  void startUpdateSubroom(const rt::Value& zone);
  void bindPointer();
  void buttonLook(const std::string& part, const std::string& name, bool enter);
  bool listOpen(const std::string& list) const;
  void publish(const char* field, rt::Value v);
  // A handler that runs `f` on this panel while it lives; after a reload it does nothing.
  rt::Value handler(const std::string& what, std::function<void(Cheater&)> f);
  void on(const std::string& object, pf::PointerEvent ev, const std::string& what,
          std::function<void(Cheater&)> f);

  // ---- progress and the paged list (progress.cpp) ----
  rt::TablePtr track() const;
  std::vector<std::string> progressNames() const;
  bool done(const std::string& event) const;
  std::optional<int> progressFind() const;
  void progressStep();
  void progressExecute(std::optional<int> first, int last);
  void force(const std::string& event);
  void drain();
  void showProgress(std::optional<int> page);
  void progressMouseOver(int n, bool enter);
  void progressCheckDown();
  void moveList(const std::string& side, const std::string& list);
  void detachColumns(const std::string& list);
  void setArrow(const std::string& side, const std::string& list, bool on);
  struct Record {
    int n = 0;
    std::string list;
    int column = 0;
    std::string caption;
    rt::Value down, enter, leave;
    TintPart tint;
  };
  void createRecord(const Record& r);
  void createColumn(const std::string& list, int column);
  // The list to open first in its page 0, as opening it does.
  void resetPage(const std::string& list);

  // ---- the room list (room_list.cpp) ----
  void showRooms(std::optional<int> page);

  // ---- console and keyboard (keyboard.cpp) ----
  void initKeyboard();
  void consoleClearDown();
  void consoleDown();
  void keyboardButton();
  void keyboardUpdate();
  void typeKey(const std::string& key, const std::optional<std::string>& symbol);
  void shiftDown();
  void layoutSwitch();
  void backspace();
  void keyboardButtonLook(bool enter);

  // ---- the automatic player (autobot.cpp) ----
  void installAutobot(const rt::Binder& op);
  // Outside the menu level: the speed, screenshots and the start the build configuration asks.
  void configureAutobot();
  // The bot's timers count on the application root, so that hiding the panel, which makes it
  // inactive, does not pause a bot still flagged as running; `destroy` removes them.
  void hangAutobotTimers();
  void removeAutobotTimers();
  void autoBotStart();
  void autoBotSetSpeed(double delta);
  void autoBotScr();
  void autoBotWait(std::optional<double> seconds);
  void autoBotMClick(const std::string& object);
  void warningTint();
  void armCycle(double seconds, const rt::Value& then);
  void syntheticClick(const std::string& object);
  void dragOnto(const std::string& item, pf::Vec2 target);
  // What a press at the point reaches lies in the achievement strip's announcements.
  bool coveredByAnnouncement(pf::Vec2 p) const;
  bool autobotFlag(const char* field) const;
  bool takesInput(const std::string& object) const;
  bool isActive(const std::string& object) const;

  // ---- review mode (review.cpp) ----
  void initReviewMode();
  void reviewMode();
  void releaseReview();
  void reviewMark();
  void reviewTextEditingDone();
  void reviewLinkUpdatePos(int n);
  void reviewMarkScale(double by);
  void fitBack(int n);
  bool createFrom(const std::string& name, const char* templ, const std::string& parent);
  void closeReviewField();

  // Panel state, built anew at every load.
  bool shown_ = false;
  bool tall_ = false;
  bool sound_ = true;
  std::string room_;
  std::map<std::string, bool> options_;
  // List state.
  int progressPage_ = 0;
  int roomPage_ = 0;
  bool showDone_ = false;
  int progressRecords_ = 0;  // the highest progress record made so far
  // Keyboard state.
  std::string layout_ = "abc";
  bool shift_ = false;
  // Review state.
  bool review_ = false;
  bool editing_ = false;
  int marks_ = 0;
  std::optional<int> dragged_;
  std::map<std::string, pf::ObjectProps> templates_;
  // Automatic-player state; its public fields live in the module table.
  double speed_ = 0;
  std::string lastClicked_;
  int repeats_ = 0;  // clicks on `lastClicked_` since it changed, and idle cycles
  // The message subscriptions, kept to end them.
  rt::Value onToggle_, onKey_, onSaved_;
};

}  // namespace qv::cheater
