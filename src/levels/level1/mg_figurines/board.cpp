/*
 * Holds the rules of the figurine puzzle as plain functions over a Board, with no scene calls. The
 * three click functions read the board and the selected hand and return a Decision, either a take,
 * a put or a refusal, without changing anything; apply() then carries an accepted one out. Pieces
 * stay one per number throughout, since a move only shifts a load between a hand and a stand or
 * the bowl. Saved tables go through readBoard(), which accepts a complete, legal arrangement or
 * falls back to the start, and the goal tests compare sorted stands.
 */
#include "levels/level1/mg_figurines/board.h"

#include <algorithm>
#include <string_view>

namespace qv::level1::figurines {

namespace {

using V = pf::Vec2;

// Turns a 1-based number into an array index. Zero would wrap to a huge index, so callers check
// the range first.
std::size_t at(int oneBased) {
  return static_cast<std::size_t>(oneBased) - 1;
}

Board boardOf(Load s1, Load s2, Load s3, bool phase2) {
  Board b;
  b.at(1) = std::move(s1);
  b.at(2) = std::move(s2);
  b.at(3) = std::move(s3);
  b.phase2 = phase2;
  return b;
}

// The head of each figurine, in figurine order.
constexpr int kHeadOf[] = {3, 1, 2};

constexpr V kRest[] = {{273, 127}, {967, 158}};

// By phase, hand and place (stands 1 to 3, then the bowl); a hand reaches no stand it has no
// point for.
struct Reach {
  bool reaches;
  V point;
};
// The reach flags are the same in both phases and only the points differ. reaches() depends on
// that, as it reads the first phase's rows for both.
constexpr Reach kReach[2][2][4] = {
    {{{true, {219, 295}}, {true, {506, 265}}, {false, {}}, {true, {399, 185}}},
     {{false, {}}, {true, {506, 265}}, {true, {763, 234}}, {true, {401, 186}}}},
    {{{true, {229, 427}}, {true, {518, 420}}, {false, {}}, {true, {400, 187}}},
     {{false, {}}, {true, {518, 420}}, {true, {781, 376}}, {true, {400, 188}}}},
};

constexpr V kHeadOffset[] = {{-11, -133}, {-12, -155}, {-18, -142}};
constexpr V kBodyOffset[] = {{-24, 23}, {-26, -2}, {-32, 11}};
// By figurine, then stand.
constexpr V kFigurineOffset[3][3] = {
    {{0, 0}, {0, -24}, {-7, -7}},
    {{0, 23}, {0, 0}, {-6, 13}},
    {{7, 9}, {7, -11}, {0, 0}},
};

std::size_t reachColumn(int place) {
  return place == kBowl ? 3 : at(place);
}

bool isStand(int place) {
  return place >= 1 && place <= kStands;
}

bool isHand(int hand) {
  return hand == 1 || hand == 2;
}

V plus(V a, V b) {
  return {a.x + b.x, a.y + b.y};
}
V minus(V a, V b) {
  return {a.x - b.x, a.y - b.y};
}

Decision refusal(Refusal r, int hand, int sound) {
  Decision d;
  d.refusal = r;
  d.hand = hand;
  d.sound = sound;
  return d;
}

// In phase 2 the target follows the figurine's own shift on its stand: hand 1 taking figurine 3
// from stand 2 goes to {518, 420} plus {7, -11}, which is {525, 409}.
Decision take(const Board& b, int hand, int from, Load load, int sound) {
  Decision d;
  d.act = Act::Take;
  d.sound = sound;
  d.hand = hand;
  d.from = from;
  d.load = std::move(load);
  d.figurine = b.phase2 ? figurineOf(d.load) : 0;
  d.target = reachPoint(b.phase2 ? 2 : 1, hand, from);
  if (b.phase2 && isStand(from)) d.target = plus(d.target, figurineOffset(d.figurine, from));
  return d;
}

// The load is copied from the hand for the caller to animate; the hand itself is emptied later, in
// apply().
Decision put(const Board& b, int hand, int to, int sound) {
  Decision d;
  d.act = Act::Put;
  d.sound = sound;
  d.hand = hand;
  d.to = to;
  d.load = b.at(handPlace(hand));
  d.figurine = b.phase2 ? figurineOf(d.load) : 0;
  d.target = reachPoint(b.phase2 ? 2 : 1, hand, to);
  // The hand's way onto a stand reads the offset table with its indices the other way round
  // from where the figurine then stands; both are the installation's own numbers.
  if (b.phase2 && isStand(to)) d.target = minus(d.target, figurineOffset(to, d.figurine));
  return d;
}

// Expects a sorted load, head first. {3, 4} passes because head 3 is figurine 1 and its body is 4;
// {1, 4} fails because head 1 belongs on body 5.
bool holdsFigurine(const Load& l) {
  return l.size() == 2 && isHead(l[0]) && figurineOfHead(l[0]) != 0 &&
         l[1] == bodyOfFigurine(figurineOfHead(l[0]));
}

}  // namespace

bool Board::anyLoose() const {
  return !at(kHand1).empty() || !at(kHand2).empty() || !at(kBowl).empty();
}

Board startingBoard() {
  return boardOf({1, 4}, {2, 5}, {3, 6}, false);
}
Board phaseOneGoal() {
  return boardOf({3, 4}, {1, 5}, {2, 6}, false);
}
// Every figurine is one stand to the right of its phase 1 place, the third one wrapping round to
// stand 1.
Board solvedBoard() {
  return boardOf({2, 6}, {3, 4}, {1, 5}, true);
}

int figurineOfHead(int head) {
  for (int k = 1; k <= 3; ++k)
    if (kHeadOf[at(k)] == head) return k;
  return 0;
}
int headOfFigurine(int k) {
  return k >= 1 && k <= 3 ? kHeadOf[at(k)] : 0;
}

// A body alone gives 0, because only heads are looked up.
int figurineOf(const Load& load) {
  for (int p : load)
    if (isHead(p)) return figurineOfHead(p);
  return 0;
}

Where placeOf(const Board& b, int piece) {
  for (int place = 1; place <= kPlaces; ++place) {
    const Load& l = b.at(place);
    const auto it = std::find(l.begin(), l.end(), piece);
    if (it != l.end()) return {place, static_cast<int>(it - l.begin()) + 1};
  }
  return {};
}

// Takes no phase, so one answer serves heads and whole figurines. Hands and unknown places are
// refused before the table is indexed.
bool reaches(int hand, int place) {
  if (!isHand(hand) || !(isStand(place) || place == kBowl)) return false;
  return kReach[0][at(hand)][reachColumn(place)].reaches;
}

V restPoint(int hand) {
  return isHand(hand) ? kRest[at(hand)] : V{};
}

// A place the hand cannot reach gives its rest point, so the hand would stay where it is. Any
// phase other than 2 counts as 1.
V reachPoint(int phase, int hand, int place) {
  if (!reaches(hand, place)) return restPoint(hand);
  return kReach[phase == 2 ? 1 : 0][at(hand)][reachColumn(place)].point;
}

V headOffset(int k) {
  return k >= 1 && k <= 3 ? kHeadOffset[at(k)] : V{};
}
V bodyOffset(int k) {
  return k >= 1 && k <= 3 ? kBodyOffset[at(k)] : V{};
}
V figurineOffset(int k, int stand) {
  return k >= 1 && k <= 3 && isStand(stand) ? kFigurineOffset[at(k)][at(stand)] : V{};
}

// With an empty hand the click takes a head; with a full one it names the body to put the head on.
// At the start hand 1 can take piece 1, but clicking piece 5 is then refused, because stand 2
// still holds two pieces.
Decision clickPart(const Board& b, int hand, int piece) {
  const Decision no = refusal(Refusal::A, hand, 1);
  // Whole figurines are never pulled apart: the pieces answer for their figurine then.
  if (!isHand(hand) || piece < 1 || piece > kPieces || b.phase2) return no;
  const Load& held = b.at(handPlace(hand));
  const Where w = placeOf(b, piece);
  if (held.empty()) {
    // Only heads move in this phase: from a stand the hand reaches, or from the bowl.
    if (!isHead(piece)) return no;
    // The load is the head alone, so the body stays on the stand and becomes a place for another
    // head.
    if (isStand(w.place) && reaches(hand, w.place)) return take(b, hand, w.place, {piece}, 2);
    if (w.place == kBowl) return take(b, hand, kBowl, {piece}, 2);
    return no;
  }
  // A held head goes onto a body standing alone.
  if (isStand(w.place) && reaches(hand, w.place) && b.at(w.place).size() == 1)
    return put(b, hand, w.place, 3);
  return no;
}

// Numbers 1 to 3 name a head and follow it to wherever its figurine is; 4 to 6 name the legs of
// stands 1 to 3, whatever stands there. So 6 means stand 3 and lets a held figurine be put on it
// while it is empty.
Decision clickFigurine(const Board& b, int hand, int num) {
  const Decision no = refusal(Refusal::B, hand, 1);
  // While heads move, a body never leaves its stand.
  if (!isHand(hand) || !b.phase2) return no;
  int p = 0;
  if (num >= 1 && num <= 3)
    p = placeOf(b, num).place;
  else if (num >= 4 && num <= 6)
    p = num - 3;
  else
    return no;
  const Load& held = b.at(handPlace(hand));
  if (held.empty()) {
    if (isStand(p) && reaches(hand, p) && !b.at(p).empty()) return take(b, hand, p, b.at(p), 2);
    // The hand is empty here and the bowl holds the named head, so clickBowl() answers with a
    // take. The flag records that the click came by way of the figurine.
    if (p == kBowl) {
      Decision d = clickBowl(b, hand);
      d.viaBowl = true;
      return d;
    }
    return no;
  }
  if (isStand(p) && reaches(hand, p) && b.at(p).empty()) return put(b, hand, p, 3);
  return no;
}

// The bowl holds one load: a full hand needs it empty and an empty hand needs it full. In phase 1
// the refusal carries sound 0 and is silent.
Decision clickBowl(const Board& b, int hand) {
  const Decision no = refusal(Refusal::C, hand, b.phase2 ? 1 : 0);
  if (!isHand(hand)) return no;
  const Load& held = b.at(handPlace(hand));
  const Load& bowl = b.at(kBowl);
  if (!held.empty() && bowl.empty()) return put(b, hand, kBowl, 4);
  if (held.empty() && !bowl.empty()) return take(b, hand, kBowl, bowl, 5);
  return no;
}

// Expects a decision made from this same board, since a take overwrites the hand without looking
// at what it holds. A refusal changes nothing.
void apply(Board& b, const Decision& d) {
  Load& hand = b.at(handPlace(d.hand));
  if (d.act == Act::Take) {
    Load& from = b.at(d.from);
    for (int p : d.load) std::erase(from, p);
    hand = d.load;
  } else if (d.act == Act::Put) {
    Load& to = b.at(d.to);
    to.insert(to.end(), hand.begin(), hand.end());
    // Sorting puts the head before the body again, {5} plus {1} becoming {1, 5}, the order
    // holdsFigurine() needs.
    std::sort(to.begin(), to.end());
    hand.clear();
  }
}

void sortStands(Board& b) {
  for (int i = 1; i <= kStands; ++i) std::sort(b.at(i).begin(), b.at(i).end());
}

// A body without its head fails the test, and so does a loose head, so an unfinished phase 1 board
// cannot pass.
bool meetsPhaseOneGoal(const Board& b) {
  for (const Load& l : b.places)
    if (!l.empty() && !holdsFigurine(l)) return false;
  return true;
}

// Neither the hands nor the phase flag is tested: these stands use up all six pieces, and in phase
// 1 body 6 cannot be on stand 1.
bool solved(const Board& b) {
  const Board s = solvedBoard();
  for (int i = 1; i <= kStands; ++i) {
    Load l = b.at(i);
    std::sort(l.begin(), l.end());
    if (l != s.at(i)) return false;
  }
  return true;
}

namespace {

// Compares stand by stand and position by position after sorting. With the start as reference, a
// stand 1 of {3, 4} reports 3 but not 4. Stands with fewer than fromSize pieces are skipped.
std::vector<int> offAgainst(const Board& b, const Board& ref, std::size_t fromSize) {
  std::vector<int> out;
  for (int i = 1; i <= kStands; ++i) {
    Load l = b.at(i);
    if (l.size() < fromSize) continue;
    std::sort(l.begin(), l.end());
    const Load& want = ref.at(i);
    for (std::size_t j = 0; j < l.size(); ++j)
      if (j >= want.size() || want[j] != l[j]) out.push_back(l[j]);
  }
  // Loose pieces are listed without a comparison, because both reference boards have empty hands
  // and an empty bowl.
  for (int place = kHand1; place <= kBowl; ++place)
    for (int p : b.at(place)) out.push_back(p);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<int> movedFromStart(const Board& b) {
  // A body standing alone stands where it started.
  return offAgainst(b, startingBoard(), 2);
}

std::vector<int> offSolution(const Board& b) {
  return offAgainst(b, solvedBoard(), 1);
}

namespace {

// In phase 1 stand i holds body i + 3, perhaps with a head, and a hand or the bowl one head; in
// phase 2 every place holds nothing or one whole figurine.
bool validAt(const Load& l, int place, bool phase2) {
  // Bodies never leave their stands in phase 1, so an empty stand is legal only in phase 2. The
  // load must come sorted, as the last piece is taken for the body.
  if (l.empty()) return phase2 || !isStand(place);
  if (phase2) return holdsFigurine(l);
  if (!isStand(place)) return l.size() == 1 && isHead(l[0]);
  if (l.back() != bodyOfFigurine(place)) return false;
  return l.size() == 1 || (l.size() == 2 && isHead(l[0]));
}

}  // namespace

// Checks in two passes: first that the lists name each piece exactly once, then that every place
// holds something its phase allows. One failure drops the whole board, phase flag included.
Board readBoard(const rt::Table& state, bool* intact) {
  Board b;
  std::array<int, kPieces> seen{};
  bool ok = true;
  for (int place = 1; place <= kPlaces && ok; ++place) {
    auto list = state.get(static_cast<double>(place)).table();
    if (!list) {
      ok = false;
      break;
    }
    for (const rt::Value& v : list->list()) {
      const double n = v.num(-1);
      // Zero is the marker writeBoard() leaves in an empty place, not a piece.
      if (n == 0) continue;
      const int p = n >= 1 && n <= kPieces ? static_cast<int>(n) : 0;
      // Fractions fail here, 2.5 becoming 2 and no longer matching, and so does a piece seen
      // before. The test for 0 comes first because at(0) is no valid index.
      if (p == 0 || static_cast<double>(p) != n || seen[at(p)]++) {
        ok = false;
        break;
      }
      b.at(place).push_back(p);
    }
  }
  if (ok) ok = std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
  b.phase2 = state.get(7.0).truthy();
  for (int place = 1; place <= kPlaces && ok; ++place) {
    // A sorted copy is checked, so a stand saved in another order still passes; sortStands() then
    // puts it in order.
    Load l = b.at(place);
    std::sort(l.begin(), l.end());
    ok = validAt(l, place, b.phase2);
  }
  if (intact) *intact = ok;
  if (!ok) return startingBoard();
  sortStands(b);
  return b;
}

void writeBoard(const Board& b, rt::Table& state) {
  for (int place = 1; place <= kPlaces; ++place) {
    auto list = rt::newTable();
    const Load& l = b.at(place);
    if (l.empty()) list->push(0);
    for (int p : l) list->push(p);
    state.set(static_cast<double>(place), rt::Value(list));
  }
  state.set(7.0, b.phase2);
}

rt::TablePtr newBoard(const Board& b) {
  auto t = rt::newTable();
  writeBoard(b, *t);
  return t;
}

std::string Click::code() const {
  // Compares the text, not the pointer, so a control name from another literal matches too.
  const bool bowl = std::string_view(control) == "ClickBowl";
  return std::string(control) + "(" + (bowl ? "" : std::to_string(num)) + ")";
}

// Hand 1 is still selected when the heads are done, so the second round starts without
// ClickHand(1), which would deselect it.
const std::vector<Click>& solution() {
  constexpr const char* hand = "ClickHand";
  constexpr const char* part = "ClickPart";
  constexpr const char* figurine = "ClickFigurine";
  constexpr const char* bowl = "ClickBowl";
  static const std::vector<Click> clicks{
      // Heads: each one stand to the right, the right one to the left by way of the bowl.
      {hand, 1},
      {part, 1},
      {hand, 2},
      {part, 3},
      {bowl, 0},
      {part, 2},
      {part, 6},
      {hand, 1},
      {part, 5},
      {part, 3},
      {part, 4},
      // Figurines: the same round, whole.
      {figurine, 3},
      {hand, 2},
      {figurine, 2},
      {bowl, 0},
      {figurine, 1},
      {figurine, 6},
      {hand, 1},
      {figurine, 5},
      {bowl, 0},
      {figurine, 4}};
  return clicks;
}

}  // namespace qv::level1::figurines
