// A dialogue told as a strip of pictures: a table of steps, each started by a click on the one
// click area that takes input, each a transition that ends in the next spoken phrase and the next
// click area. There are no buttons, no skip and no way out; the last step's transition is the
// dialogue's end.
//
//   strip::Config c{.timer = "tmr_yard_dialog_ann_timer", .area = [](int n) { ... }};
//   c.steps = {{.transition = {strip::slide("obj_yard_dialog_ann_ann", -950, 0)},
//               .phrase = strip::Phrase{"dlg_ann1_phrase_1", voice, {}}}, ...};
//   auto d = std::make_shared<strip::Strip>(ctx, std::move(c));
//   d->start();       // step 0
//   d->click(1);      // the area of step 1 was clicked
//
// A click first takes the area's input away, stops the current voice with a fade, hides the black
// bar (unless the step keeps it), cuts a lip-sync clip still playing and stops the dialogue's
// timer; only then does the step's transition run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/common/room_kit/room_kit.h"

namespace qv::strip {

// A lip-sync clip over the speaker's head for the phrase's length.
struct Clip {
  std::string object{};
  std::string head{};    // the static head, hidden while the clip plays
  std::string anchor{};  // "" leaves the clip under the parent the layout gives it
  double seconds = 0;
};

struct Phrase {
  std::string text{};   // the dialogue black-bar id
  std::string voice{};  // the voice's path
  std::optional<Clip> clip{};
};

struct StripStep {
  bool hideBar = true;
  double voiceFade = 0.5;
  kit::Hook atClick{};                  // after the click's own part, before the transition
  std::vector<kit::Step> transition{};  // up to the phrase
  std::optional<Phrase> phrase{};
  std::vector<kit::Step> settle{};  // after the phrase starts, before the next area takes input
  kit::Hook ready{};                // just before the next area takes input
};

struct Config {
  std::string timer{};
  // The click area that starts step n (1 and up).
  std::function<std::string(int)> area{};
  // Where the area's pointer-up is set anew before each step can be clicked; without it the
  // layout's binding of each area stays.
  bool rebindArea = false;
  std::vector<StripStep> steps{};  // steps[0] is the start; the last one's transition ends it
};

class Strip : public std::enable_shared_from_this<Strip> {
 public:
  Strip(Context& ctx, Config config);
  void start();
  // The click on the area of step n; refused unless that area is the one taking input.
  void click(int n);
  // The clip now playing, "" when none.
  const std::string& lipsync() const { return lipsync_; }
  // The step whose area takes input now; 0 while a transition runs or after the end.
  int waiting() const { return waiting_; }

 private:
  void run(int n);
  void speak(const Phrase& p);
  void cutClip();

  Context& ctx_;
  Config config_;
  std::string lipsync_;
  std::string head_;
  int waiting_ = 0;
};

// ---- the pieces the step tables are made of ----
void hideBar(Context& ctx);
// The voice that `PlayAudio` started last stops with a fade.
void stopVoice(Context& ctx, double fade);
// Slides over 1 s (ease out) from one x to another.
kit::Step slide(std::string object, double from, double to);
// Red, green and blue of the tint together over 0.5 s.
kit::Step tint(std::string object, double from, double to);
// The toolkit's steps, as the step tables name them.
using kit::alongside;
using kit::fade;
using kit::sound;
// The HUD the dialogue hid comes back: the five widgets fade in and take input, and so does the
// inventory bar's object; with `bottomStrip` the bottom background too, where there is one.
void hudBack(Context& ctx, bool bottomStrip);

}  // namespace qv::strip
