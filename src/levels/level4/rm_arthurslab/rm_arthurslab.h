// Arthur's lab: the room's declaration (the lab table, the chemicals locker and the dating
// machine, their uses, takes and touches), and the two conversations of Arthur and Darina.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/flag_puzzle.h"
#include "levels/common/room_kit/vocabulary.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv::level4::arthurslab {

inline constexpr const char* kRoom = "rm_arthurslab";
inline constexpr const char* kTable = "zz_labtable";
inline constexpr const char* kTableGate = "gzz_arthurslab_labtable";
inline constexpr const char* kLocker = "zz_lockerwithchemicals";
inline constexpr const char* kLockerGate = "gzz_arthurslab_lockerwithchemicals";
inline constexpr const char* kMachine = "zz_radioactivitydatingmachine";
inline constexpr const char* kMachineGate = "gzz_arthurslab_radioactivitydatingmachine";
inline constexpr const char* kStudyGate = "grm_arthurslab_lvl4arthursstudy";
inline constexpr const char* kObservationGate = "gho_arthurslab_observation";
inline constexpr const char* kObservation = "ho_observation";
// The first conversation's group: Darina holds the key out in it until the key is taken.
inline constexpr const char* kDialog1 = "obj_arthurslab_dialog_darinaandarthur1";
inline constexpr const char* kDialog2 = "obj_arthurslab_dialog_darinaandarthur2";
inline constexpr const char* kKeyBody = "anm_arthurslab_dialog_darinaandarthur1_darina_body_2";

// The lab's events in the order its Init writes them, with the zones' ends.
kit::RoomDecl declaration();

// The waiting cut scene, which both the second conversation's end and every later entry play;
// `after` runs at its end or skip.
void playWaiting(Context& ctx, std::function<void()> after);
// The room goes dark and the observation scene follows.
void toObservation(Context& ctx);

// The machine's instruction reaches the bar as its animation ends, and the input lock lifts.
void handOverInstruction(Context& ctx);

// The chemicals locker: three flasks clicked into the chemical set in any order; the win turns
// the instruction's page and hands it over. The board is the saved `state` of
// "win_lockerwithchemicals": a moved flag per flask.
class Flasks : public kit::FlagPuzzle {
 public:
  explicit Flasks(Context& ctx);
  void clickItem(int num);
  void checkWin() override;
  void drawScene() override;

 protected:
  void installControls(const rt::Binder& op) override;
};

// The lab table: three reagents poured into one flask in any order, the flask filling a level at
// each. The board is the saved `state` of "win_labtable": a poured flag per reagent.
class Reagents : public kit::FlagPuzzle {
 public:
  explicit Reagents(Context& ctx);
  void clickReagent(int num);
  void checkWin() override;
  void drawScene() override;
  // The zone draws and judges the board once both the gloves and the set are on the table.
  void preOpen() override;
  void open() override;

 protected:
  void installControls(const rt::Binder& op) override;

 private:
  bool ready() const;
};

// The dating machine's two rotary switches, each bouncing between its ends, with a screen
// picture per position. The board is the saved `state` of "win_radioactivitydatingmachine": the
// noise switch's position, the colour switch's, and their two step directions.
class Switches : public kit::ZonePuzzle {
 public:
  explicit Switches(Context& ctx);
  void clickSwitch(int num);
  void checkWin() override;
  void drawScene() override;
  // The zone judges the board once the machine's three items are in.
  void open() override;
  int position(int k) const;
  int direction(int k) const;

 protected:
  void installControls(const rt::Binder& op) override;
  void startBoard(rt::Table& b) override;
  void repairBoard() override;
};

// The two conversations: the first ends with Darina holding the machine key out, the second
// with the waiting cut scene and the way into the observation scene.
class Dialogues : public std::enable_shared_from_this<Dialogues> {
 public:
  explicit Dialogues(Context& ctx);
  // The continue and skip handlers of both.
  void install(const rt::Binder& op);
  // Starts conversation n (1 or 2) under the room's lock: its flag, the group faded in.
  void begin(int n);

 private:
  void closes(int n, bool skipped);

  Context& ctx_;
  std::array<std::shared_ptr<talk::Conversation>, 2> talk_;
};

}  // namespace qv::level4::arthurslab
