// The figurine installation as data: six places (three stands, two hands, the bowl), the pieces
// they hold, which hand reaches which place, and the rules that turn a click into a take, a put
// or a refusal. The scene side (mg_figurines.cpp) only plays what these decide, so the rules and
// the saved board are plain functions.
//
// The saved `state` (the entry "win_figurines") is a list of seven entries: 1 to 3 the stands,
// 4 and 5 the hands, 6 the bowl, each a list of piece numbers ({0} when empty; a stand's sorted
// ascending), and 7 the phase flag (false while heads are moved, true once whole figurines are).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"
#include "runtime/value.h"

namespace qv::level1::figurines {

// Heads 1 to 3, bodies 4 to 6.
inline constexpr int kPieces = 6;
inline constexpr int kStands = 3;
// Places: stands 1 to 3, then the two hands and the bowl.
inline constexpr int kHand1 = 4;
inline constexpr int kHand2 = 5;
inline constexpr int kBowl = 6;
inline constexpr int kPlaces = 6;

using Load = std::vector<int>;  // piece numbers, sorted; empty for nothing

struct Board {
  std::array<Load, kPlaces> places{};
  bool phase2 = false;
  const Load& at(int place) const { return places[static_cast<std::size_t>(place) - 1]; }
  Load& at(int place) { return places[static_cast<std::size_t>(place) - 1]; }
  bool anyLoose() const;  // a hand or the bowl holds something
  bool operator==(const Board&) const = default;
};

Board startingBoard();
// Every body with its own head: the end of phase 1 (heads only).
Board phaseOneGoal();
// Every figurine on its own stand, phase 2.
Board solvedBoard();

inline bool isHead(int piece) {
  return piece >= 1 && piece <= 3;
}
inline int handPlace(int hand) {
  return hand + 3;
}
// A figurine is named by its head: figurine 1 is head 3 on body 4, 2 head 1 on body 5, 3 head 2
// on body 6; figurine k stands on stand k in phase 1's goal.
int figurineOfHead(int head);
int headOfFigurine(int k);
inline int bodyOfFigurine(int k) {
  return k + 3;
}
// The figurine of a load or of a stand's pieces (0 when it holds no head).
int figurineOf(const Load& load);

struct Where {
  int place = 0;  // 0 when no place holds the piece
  int index = 0;  // 1-based position in that place's list
};
// The first place, 1 to 6, whose list holds the piece.
Where placeOf(const Board& b, int piece);

bool reaches(int hand, int place);
// Where a hand's group stands at rest, and where it goes to reach a place in a phase.
pf::Vec2 restPoint(int hand);
pf::Vec2 reachPoint(int phase, int hand, int place);
// The offsets of a head and a body inside figurine group k, and of group k on stand i.
pf::Vec2 headOffset(int k);
pf::Vec2 bodyOffset(int k);
pf::Vec2 figurineOffset(int k, int stand);

enum class Act { Take, Put, Refuse };
enum class Refusal { None, A, B, C };

// What one click does with hand `hand` selected (0 for none).
struct Decision {
  Act act = Act::Refuse;
  Refusal refusal = Refusal::None;
  int sound = 0;  // 1 to 5, 0 for none
  int hand = 0;
  int from = 0;  // the place a take empties
  int to = 0;    // the place a put fills
  Load load{};
  int figurine = 0;      // phase 2: the figurine taken or put
  pf::Vec2 target{};     // where the hand's group travels
  bool viaBowl = false;  // a figurine click handed on to the bowl
  bool operator==(const Decision&) const = default;
};
Decision clickPart(const Board& b, int hand, int piece);
Decision clickFigurine(const Board& b, int hand, int num);
Decision clickBowl(const Board& b, int hand);
// The board after an accepted take or put.
void apply(Board& b, const Decision& d);

void sortStands(Board& b);
// Every place that holds something holds one whole figurine (a single head never counts).
bool meetsPhaseOneGoal(const Board& b);
// The stands hold exactly the solution's figurines.
bool solved(const Board& b);

// The pieces a reset fades (off their start on a stand with two pieces, or loose) and those a
// skip fades (off the solution on a stand that is not empty, or loose).
std::vector<int> movedFromStart(const Board& b);
std::vector<int> offSolution(const Board& b);

// Reads a saved board; whatever is missing or makes no sense reads as the starting board's.
// `intact` (when given) answers whether the saved board was whole.
Board readBoard(const rt::Table& state, bool* intact = nullptr);
// Writes the seven entries into the table (the table itself is kept: it is the entry's).
void writeBoard(const Board& b, rt::Table& state);
rt::TablePtr newBoard(const Board& b);

// One control as the layout calls it: "ClickHand", "ClickPart", "ClickFigurine" or "ClickBowl",
// and its number (none for the bowl).
struct Click {
  const char* control;
  int num;
  // The call without the module's name: "ClickPart(1)", "ClickBowl()".
  std::string code() const;
};
// The controls that win from the starting board, in order: what a player that solves the game
// by itself clicks.
const std::vector<Click>& solution();

}  // namespace qv::level1::figurines
