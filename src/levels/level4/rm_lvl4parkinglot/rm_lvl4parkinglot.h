// The car park in front of Arthur's building: the room's declaration (Zediza's car, the building
// door and the truck with their takes, uses and touches; the truck's gate going with the last of
// its four pick-ups), the keypad on the building door and the sticker case in Zediza's car.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/room_kit/vocabulary.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "shared/solvers.h"

namespace qv::level4::parkinglot {

inline constexpr const char* kRoom = "rm_lvl4parkinglot";
inline constexpr const char* kCar = "zz_zedizascar";
inline constexpr const char* kCarGate = "gzz_lvl4parkinglot_zedizascar";
inline constexpr const char* kDoor = "zz_buildingdoor";
inline constexpr const char* kDoorGate = "gzz_lvl4parkinglot_buildingdoor";
inline constexpr const char* kTruck = "zz_truck";
inline constexpr const char* kTruckGate = "gzz_lvl4parkinglot_truck";
inline constexpr const char* kStudyGate = "grm_lvl4parkinglot_lvl4arthursstudy";
inline constexpr const char* kBagGate = "gho_lvl4parkinglot_intravelingbag";

// The keypad: the door's code in entry order.
inline constexpr const char* kKeypadWin = "win_buildingdoor";
inline constexpr int kDoorCode[] = {6, 9, 3, 8};
inline constexpr int kCodeLength = 4;
std::string keyFocus(int digit);
// The take that lies in the keypad's zone: the door's gate goes with the later of the two.
inline constexpr const char* kNecklace = "get_tribalnecklace";
// The key's click area a person presses.
std::string keyObject(int digit);

// The sticker case: the slot each sticker sits in at the start.
inline constexpr const char* kCaseWin = "win_zedizascar";
inline constexpr int kStickers = 5;
inline constexpr int kStartSlots[] = {4, 3, 5, 2, 1};
std::string sticker(int i);
std::string slot(int s);

// The room's takes, uses and story steps in the order its Init writes them.
kit::RoomDecl declaration();
// The keypad's and the case's wins: their hint records and the parts that leave the room solved.
kit::RoomDecl keypadWinDecl();
kit::RoomDecl caseWinDecl();

// The building door's keypad. The digits entered so far are the very `state` list of the entry
// "win_buildingdoor"; each is judged as it shows, so a wrong one is always the last and goes
// alone. The keys answer once the code note is used on the door.
class Keypad : public kit::ZonePuzzle {
 public:
  explicit Keypad(Context& ctx);

  void focusCode(int num, bool enter);
  void clickCode(int num);
  // What the room hands over as the door has opened, before the win's parts run.
  void whenTheDoorOpens(std::function<void()> f) { opened_ = std::move(f); }
  std::vector<int> entered() const;
  // Drawn only while the keys answer.
  void preOpen() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  bool live() const;
  void win();
  std::function<void()> opened_;
};

// The sticker case in Zediza's car: element i of the entry's `state` is the slot sticker i sits
// in; two stickers clicked one after the other change places. Live once the emblems are in.
class StickerCase : public kit::ZonePuzzle {
 public:
  explicit StickerCase(Context& ctx);

  void focusSticker(int num, bool enter);
  void clickSticker(int num);
  // The slot of each sticker, sticker 1 first.
  std::vector<int> slots() const;
  // The sticker selected now, 0 for none.
  int selected() const { return current_; }
  // Drawn only while the stickers answer: before the emblems, stickers 3 to 5 are not there.
  void preOpen() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void drawScene() override;
  void checkWin() override;

 private:
  bool live() const;
  void swap(int a, int b);

  int current_ = 0;
};

// The keypad: the key of the code's next digit pressed while the keys answer.
solve::Solver keypadSolver();
// The sticker case: the lowest sticker out of its slot, then the one standing in that slot.
solve::Solver stickerCaseSolver();

}  // namespace qv::level4::parkinglot
