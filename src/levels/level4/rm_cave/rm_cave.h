// The cave: the room's declaration (the obelisk, the roots, the prisoner, the dome and the chimera
// statue with their takes, uses, touches and ends), and the lost souls' conversation that hands
// the guardians' symbol over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levels/common/character_dialogue/character_dialogue.h"
#include "levels/common/room_kit/vocabulary.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "platform/types.h"
#include "runtime/bind.h"
#include "shared/common_audio.h"
#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::level4::cave {

inline constexpr const char* kRoom = "rm_cave";
inline constexpr const char* kObelisk = "zz_lvl4obelisk";
inline constexpr const char* kObeliskGate = "gzz_cave_lvl4obelisk";
inline constexpr const char* kRoots = "zz_roots";
inline constexpr const char* kRootsGate = "gzz_cave_roots";
inline constexpr const char* kPrisoner = "zz_prisoner";
inline constexpr const char* kPrisonerGate = "gzz_cave_prisoner";
inline constexpr const char* kDome = "zz_dome";
inline constexpr const char* kDomeGate = "gzz_cave_dome";
inline constexpr const char* kChimera = "zz_chimerastatue";
inline constexpr const char* kChimeraGate = "gzz_cave_chimerastatue";
inline constexpr const char* kExhibitGate = "gho_cave_lvl4exhibit";
// The plateau's fallen tree, where the soul vessel takes its third soul.
inline constexpr const char* kPlateau = "rm_lvl4plateau";
inline constexpr const char* kFallenTree = "zz_fallentree";
inline constexpr const char* kFallenTreeGate = "gzz_lvl4plateau_fallentree";

// The lost souls' group: the girl holds the symbol out in it until it is taken.
inline constexpr const char* kDialog = "obj_cave_dialog_lostsouls";
inline constexpr const char* kSouls = "anm_cave_lostsouls";
inline constexpr const char* kHoldingBody = "anm_cave_dialog_lostsouls_girl_body_2";
inline constexpr const char* kTalkMusic = "aud_talk_1_mus";

// The prisoner's note, opened from the diary: the key part lies in it.
inline constexpr const char* kNote = "obj_prisoner_note";
inline constexpr const char* kDiary = "spr_prisoner_diary";
inline constexpr const char* kKeyInNote = "spr_prisoner_keypart1";

// The roots' fire burns between the second wooden part and the ice spell.
inline constexpr const char* kRootsEnv = "aud_zz_roots_env";
inline constexpr const char* kCaveEnv = "aud_rm_cave_env";

// The cave's events in the order its Init writes them, with the zones' ends and the pairs.
kit::RoomDecl declaration();

// Plays the object's current sequence on from the frame it stands at.
kit::Step playOn(std::string object);

// ---- the roots' disc puzzle ----
// Four discs on the wooden base, turned by dragging them about their centres; turning one turns
// the discs linked to it. Disc 1's centre is the zone's reference point, and discs 2 to 4 ride on
// disc 1 at their rest offsets.
inline constexpr int kDiscs = 4;
inline constexpr double kDiscStart[kDiscs] = {-0.75, 4.22, 3.78, -3.67};
inline constexpr pf::Vec2 kDiscCentre{512, 350};
inline constexpr pf::Vec2 kDiscOffset[kDiscs] = {{0, 0}, {-51, -80}, {8, 124}, {129, 3}};
// The discs each drag also turns.
const std::vector<int>& discLinks(int disc);
// The step a click sounds at, and the band after each step mark it sounds in.
inline constexpr double kClickStep = 0.392625;
inline constexpr double kClickBand = 0.1;
inline constexpr double kWinTolerance = 0.15;
std::string disc(int k);
// Disc k's centre on the field with disc 1 at the angle `first`.
pf::Vec2 discCentre(int k, double first);
// The pointer's angle about disc k's centre, in the discs' turning sense.
double pointerAngle(pf::Vec2 pointer, int k, double first);
// A stored angle kept within (-2π, 2π] after a drop.
double wrapped(double angle);
// Whether every angle stands within the tolerance of a whole turn.
bool solved(const std::vector<double>& angles);

class Discs : public kit::ZonePuzzle {
 public:
  explicit Discs(Context& ctx);
  void focusRing(int num, bool enter);
  void chooseRing(int num);
  void onStartDrag();
  void rotateDisk();
  void dropDisk();
  std::vector<double> angles() const;
  int chosen() const { return chosen_; }
  void drawScene() override;
  void checkWin() override;
  // In play, the discs take the drag over the zone's own while it stays open.
  void open() override;
  void preClose() override;

 protected:
  void installControls(const rt::Binder& op) override;
  void repairBoard() override;
  void reset() override;
  void skip() override;

 private:
  double angle(int k) const;
  void setAngle(int k, double a);
  double pointerNow(int k) const;
  void clickSound(int k);
  void snap(double seconds, const std::vector<double>& from, const std::vector<double>& to);
  void win();

  int chosen_ = 0;
  double startAng_ = 0;
  double angTmp_ = 0;
};

// ---- the roots' mini-HO ----
// Five things in the roots found by a click each; the crystal lights when all are found. The
// board is the saved `state` of "win_roots2": a found flag per thing. It shares the roots' zone
// with the discs, its controls under a table of its own.
inline constexpr int kMiniHoItems = 5;
std::string miniHoItem(int i);
// Items 1, 2 and 5 leave a companion in view when found.
bool miniHoCompanion(int i);

class RootsMiniHo : public kit::ZonePuzzle {
 public:
  explicit RootsMiniHo(Context& ctx);
  void itemFound(int num);
  bool found(int i) const;
  void drawScene() override;
  void checkWin() override;
  // Once won, the crystal glows on until it is taken.
  void preOpen() override;

 protected:
  void installControls(const rt::Binder& op) override;

 private:
  void hoUnlock();
  void win();

  int running_ = 0;  // found-item animations still under way
};

// The lost souls' conversation: two phrases of the girl, then the hand-over that leaves her
// holding the symbol out.
class LostSouls : public std::enable_shared_from_this<LostSouls> {
 public:
  explicit LostSouls(Context& ctx);
  // The continue and the skip "rm_cave.skip_dlg_lostsouls()".
  void install(const rt::Binder& op);
  // The first step: takes over the lock the vessel's placing or the entry took.
  void begin();
  // The phrase whose continue counts now (0 none).
  int phrase() const { return talk_->current(); }

 private:
  void closes(bool skipped);

  Context& ctx_;
  std::shared_ptr<talk::Conversation> talk_;
};

// The souls rise from the obelisk; the group fades in and the conversation starts. `moveSound`
// plays the rise's sound first (the zone's closing plays it, a later entry does not); `fromStart`
// plays the rise from its first frame, else on from where it stands.
void soulsRise(Context& ctx, const std::shared_ptr<LostSouls>& souls, bool moveSound,
               bool fromStart);

// The roots' discs: the first disc (1 to 4) not at a whole turn gripped near its centre and
// turned the short way to one.
solve::Solver discsSolver();

}  // namespace qv::level4::cave
