/*
 * Reads flags, dialogue, texts and sounds from a running game, and counts wrong uses by wrapping a
 * script function. The readings leave the game as it is; WrongUses::watch changes its `cmn` table.
 */
#include "support/room_probe.h"

#include <algorithm>
#include <utility>

#include "support/scene_state.h"

namespace qv::test {

bool eventDone(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

std::string currentDialog(Harness& h) {
  return h.rt.module("common_impl")->get("current_dialog").toString();
}

bool shownText(const Harness& h, const std::string& id) {
  const auto& t = h.texts();
  return std::any_of(t.begin(), t.end(), [&id](const std::string& s) {
    return s == id || s == "bbt_" + id || s == "str_bbt_" + id;
  });
}

std::vector<std::string> SoundCursor::fresh(const Harness& h) {
  const std::vector<std::string> all = h.soundsPlayed();
  std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen_, all.size())),
                               all.end());
  seen_ = all.size();
  return out;
}

void WrongUses::watch(Harness& h) {
  auto cmn = h.rt.module("cmn");
  // The former function is taken before it is replaced, so that the wrapper can pass the call on
  // and return its result. The wrapper holds `this` and the harness by pointer, so both must
  // outlive its calls. Watch a game once: a second wrapper would count each use twice.
  const rt::Value wrong = cmn->get("WrongApply");
  Harness* hp = &h;
  cmn->set("WrongApply", rt::fn("test.WrongApply", [this, hp, wrong](const rt::Args& a) {
             ++count_;
             return hp->rt.callHeld(wrong, a);
           }));
}

int WrongUses::take() {
  return std::exchange(count_, 0);
}

}  // namespace qv::test
