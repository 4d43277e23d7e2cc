// Ridezov's sentence puzzle in the study, after the throwing game and the jump video: three
// stages, each a sentence of three pieces with two empty picture frames between them and six
// pictures around it, three for each frame. The right picture in each frame solves the stage;
// Rick answers, Ridezov speaks the next stage's line, and after the third his hand-over leaves
// the tablet photo and the second mosaic part to take. The frames' contents and the stage are
// the very `state` list {frame 1, frame 2, stage} of the entry "win_ridezov2", kept as the
// room's `state`, so a stage in progress survives leaving the room and a restart. It is a board
// played in the study itself, in play from the throwing game's win until its own.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/zone_puzzle.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv::level2::ridezovsstudy {

inline constexpr const char* kRidezov2Win = "win_ridezov2";
inline constexpr const char* kRidezov2Dialog = "obj_ridezovsstudy_dialog_ridezov2";
inline constexpr const char* kRidezov2Continue = "obj_ridezovsstudy_dialog_ridezov2_continue";
inline constexpr int kRidezov2Stages = 3;
inline constexpr int kRidezov2Pictures = 6;
// The frames' y on the field; their x comes from the sentence's layout.
inline constexpr double kFrameY = 550;

std::string ridezov2Picture(int n);       // the picture's sprite
std::string ridezov2PictureGroup(int n);  // its group, which is dragged
std::string ridezov2Frame(int f);
pf::Vec2 ridezov2StartPos(int n);
// The picture that belongs in frame f (1 or 2) at stage s (1 to 3).
int ridezov2Right(int stage, int frame);

// Where the sentence of three pieces of these lengths (in characters) lies: each piece's wrap
// width and centre, and the two frames' centres; x only.
struct SentenceLayout {
  double x0 = 0;
  std::array<double, 3> width{}, text{};
  std::array<double, 2> frame{};
};
SentenceLayout layOutSentence(const std::array<std::size_t, 3>& lengths);

// The event "win_ridezov2": its hint record (a picture onto a frame, pointed at the first frame
// not yet right) and its part, which leaves the hand-over's picture in the room.
kit::RoomDecl ridezov2WinDecl();

class Ridezov2Puzzle : public kit::ZonePuzzle {
 public:
  explicit Ridezov2Puzzle(Context& ctx);

  // The sentence of the stage the board names, laid out.
  void layOut();
  // Ridezov's line that opens stage s.
  void phrase(int stage);
  // The stage the board names drawn on entering the study with the puzzle pending.
  void drawScene() override;
  void checkWin() override;

  void focusItem(int n, bool in);
  void clickItem(int n);
  void stopDrag(int n);
  // The continue area's release: what it does follows where the conversation stands.
  void continuePressed();

  int stage() const;
  int inFrame(int f) const;
  double framePos(int f) const { return framePos_[static_cast<std::size_t>(f - 1)]; }

 protected:
  // The room's handlers of the puzzle, in the room's table, which keeps the board as its `state`.
  void installControls(const rt::Binder& op) override;
  // At every level load: the layout's constants.
  void init() override;
  void repairBoard() override;

 private:
  enum class Next { Nothing, OpenStage, NextStage, LastLine, HandOver };
  void startConditions();
  void openStage();
  void solved(int s);
  void rickAnswers(int s);
  void nextStage(int s);
  void lastLine();
  void handOver();
  void lipsync(const std::string& video, double seconds);
  void setPictures(int s);
  void glowStep(int f);
  void hint(int n, int f);
  void release();
  // The board shown as the room's `state`.
  void publishBoard();

  std::array<double, 2> framePos_{};
  std::string lipsync_;  // the room's `dlg_lipsync`
  Next next_ = Next::Nothing;
  int answered_ = 0;  // the stage Rick has just answered
};

}  // namespace qv::level2::ridezovsstudy
