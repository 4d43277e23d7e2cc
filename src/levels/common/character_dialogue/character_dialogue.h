// A character's conversation in a room: a table of phrases, each a dialogue line with its voice,
// its lip-sync video and the time of the phrase timer, advanced by the dialogue strip's continue
// button; the closing and the skip that every conversation shares. The room keeps what differs:
// what opens the conversation, and what its last continue and its skip lead to.
//
//   talk::Conversation c(ctx, {.module = "rm_alley", .speaker = "zediza1", ...});
//   c.bind(op);          // publishes "<speaker>_continue(k)", the continue after phrase k
//   c.say(1);            // plays phrase 1; its continue plays 2, and so on to a closing phrase
//
// The phrase now playing is the only one whose continue counts, so a late click on a strip
// that is sliding away does nothing.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "runtime/bind.h"
#include "shared/context.h"

namespace qv::talk {

struct Phrase {
  std::string line{};            // the dialogue line's id; "bbt_" goes in front of it
  std::string voice{};           // the voice track
  std::string dropBefore{};      // a video deleted as the phrase starts ("" none)
  bool cutVoice = true;          // the voice still playing fades out first
  std::string lipsync{};         // the video that plays with the voice ("" none)
  bool lipsyncInHead = false;    // attached into the head group before it plays
  std::optional<double> head{};  // the still head's opacity while the phrase plays
  double timer = 0;              // the phrase timer starts anew with this time; 0 leaves it running
  std::function<void(Context&)> extra{};  // what else the phrase starts (a body animation)
  bool closes = false;                    // its continue ends the conversation
  // The room's skip handler that the phrase binds with its continue ("" leaves the skip as it is).
  std::string skip{};
  // No continue: the strip is gone, and the phrase's timer end is the room's (`onTimerEnd`) in
  // place of the still head's return.
  bool byTimer = false;
};

struct Config {
  std::string module{};     // the room module whose handlers the buttons call
  std::string place{};      // the room's stem, "alley"
  std::string speaker{};    // "zediza1"
  std::string headGroup{};  // where lip-sync videos are attached
  std::string head{};       // the still head, shown whenever no lip-sync plays
  // Further still pictures of the same head, hidden and shown with it.
  std::vector<std::string> alsoHeads{};
  std::string timer{};  // the phrase timer
  std::vector<Phrase> phrases{};
};

// How a conversation ends: an effect and an animation, whose end raises the end event, shows the
// after-text and puts the after figure to its first frame (each "" or empty for none).
struct Ending {
  std::string effect{};
  std::vector<kit::Step> animation{};
  std::string event{};
  std::string afterText{};
  std::string afterFigure{};
};

class Conversation : public std::enable_shared_from_this<Conversation> {
 public:
  Conversation(Context& ctx, Config config);

  // Publishes the continue handler "<speaker>_continue(k)".
  void bind(const rt::Binder& op);
  // What the continue after a closing phrase `k` does.
  void onClose(std::function<void(int phrase)> f) { close_ = std::move(f); }
  // `bind`, with the skip handler `skipName` published beside it: both ways out of the
  // conversation end in `closes`, told whether it was skipped. A skip while no phrase waits for
  // its continue does nothing.
  void bindClosing(const rt::Binder& op, const std::string& skipName,
                   std::function<void(bool skipped)> closes);
  // The same with the skip its strip calls, "skip_dlg_<speaker>".
  void bindClosing(const rt::Binder& op, std::function<void(bool skipped)> closes);
  // What the timer end of a phrase said `byTimer` leads to.
  void onTimerEnd(std::function<void(int phrase)> f) { timerEnd_ = std::move(f); }

  // The dialogue strip with both buttons; its skip calls "<module>.skip_dlg_<speaker>()". The
  // character's group takes input, so that the strip on it can be pressed.
  void showButtons();
  // Points the strip's skip at another handler of the room.
  void rebindSkip(const std::string& handler);
  // The conversation's start, which takes over the caller's lock: the lock released, the
  // interface's input off for the whole conversation, the strip shown, then phrase k.
  void start(int k);
  // Plays phrase k (from 1).
  void say(int k);
  void continueAfter(int k);
  // The shared end: the lip-sync gone, the line and the strip hidden, the voice faded out over
  // `voiceFade`, the phrase timer stopped and the still head shown. `keepStrip` leaves the strip
  // on screen (behind the room's lock) for a closing that hides it later.
  void finish(double voiceFade, bool keepStrip = false);
  // The skip's start: the click, the interface's input back and the room locked, then `finish`
  // with a 1 s fade.
  void skip();
  // The closing after the last continue (the shared end with a 0.5 s fade first; the interface's
  // input back at the end) or after `skip` (the room's lock released at the end), then the
  // ending's effects and `then`.
  void end(const Ending& e, bool skipped, std::function<void()> then = {});
  // The lip-sync of the phrase now playing plays out: the conversation no longer deletes it.
  void releaseLipsync() { lipsync_.clear(); }

  const std::string& lipsync() const { return lipsync_; }
  int current() const { return current_; }

 private:
  void stopVoice(double fade);
  void setHead(double opacity);
  void dropLipsync();
  void bindContinue(int k);

  Context& ctx_;
  Config config_;
  std::function<void(int)> close_{};
  std::function<void(int)> timerEnd_{};
  std::string lipsync_{};  // the lip-sync video of the phrase now playing
  int current_ = 0;        // the phrase whose continue counts; 0 none
};

// A room's conversations numbered from 1, conversation n made from `config(n)`.
template <std::size_t N>
std::array<std::shared_ptr<Conversation>, N> numbered(Context& ctx, Config (*config)(int)) {
  std::array<std::shared_ptr<Conversation>, N> out;
  for (std::size_t i = 0; i < N; ++i)
    out[i] = std::make_shared<Conversation>(ctx, config(static_cast<int>(i) + 1));
  return out;
}
// Binds each of a room's numbered conversations, closed by its last continue or its strip's
// skip: `closes(n, skipped)` is the room's ending of conversation n.
void bindNumbered(const rt::Binder& op, std::span<const std::shared_ptr<Conversation>> talks,
                  const std::function<void(int n, bool skipped)>& closes);

// The voice now playing, faded out over `fade`.
void stopVoice(Context& ctx, double fade);

// ---- what a character waiting in the room takes and gives ----

// An item handed to the character. Her group refuses every drop while she waits, so the marker
// is cleared before the drop test; a miss leaves it cleared until the room is entered again.
struct Handover {
  std::string event{};  // the use, "use_artifactlist"
  std::string item{};   // the dragged item
  std::string place{};  // its use place
  std::string after{};  // what must be done before she takes it
  std::string group{};  // her dialogue group, the marker set again
  std::string sound{};  // played as she takes it
  std::string body{};   // her body, which plays `sequence` as she takes it
  std::string sequence{};
};
// On the place, once `after` is done: the use's `_inv` and `_beg` parts, the lock, the sound,
// the marker back, the body's sequence; then `done`, with the lock still held. Anywhere else, or
// too early, the wrong-use reaction. Answers whether she took it.
bool receive(Context& ctx, kit::Room& room, const Handover& h, std::function<void()> done);

// She leaves with what she gave: the lock, the marker cleared, the take sound and her group
// faded out; then the lock released and `done`.
void leave(Context& ctx, const std::string& group, std::function<void()> done);

}  // namespace qv::talk
