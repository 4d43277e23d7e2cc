// The base of the fixtures that test a room from prepared profiles: the chapter started on a
// profile whose flags the test sets, the room rebuilt from them, its zones opened and closed, its
// handlers played as a person plays them (presses at the centre, real drags from the bar), and
// the live state held against the same profile rebuilt in a fresh game.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/module_fixture.h"

namespace qv::test {

class RoomFixture : public ModuleTest {
 public:
  using Strings = std::vector<std::string>;

  void openZone(const std::string& zone);
  void closeZone();
  std::string zone();
  // The item into the bar as the room that holds it would put it there.
  void give(const std::string& item);
  // A real drag of the item from the bar onto the target, then the clock until idle; the bar is
  // paged to the item first when it lies on another page.
  void drop(const std::string& item, const std::string& target);
  // The bar's arrows pressed until the item lies under the pointer at its centre.
  void pageTo(const std::string& item);
  // A press at the object's centre, then the clock until idle.
  void press(const std::string& object);
  void idle();

  bool input(const std::string& o) const;
  double opacity(const std::string& o) const;
  bool inBar(const std::string& item) const;
  // Sounds played since the last call, by file name.
  Strings newSounds();
  bool shownText(const std::string& id) const;
  // A touch tried twice, as a person tries a spot again: each click locks input for the spot's
  // animation and shows the text with the id `text` once more, and the sound plays each time.
  void touchTwice(const std::string& spot, const std::string& sound, const std::string& text);
  int wrongUses();
  // Times the sound was played since the game's launch, by file name.
  int played(const std::string& sound) const;
  double currentTask() const;
  // The room's record in the chapter map, as JSON.
  std::string mapRecord(const std::string& room) const;
  // Times the black-bar text was shown since the game's launch, by its id.
  int textCount(const std::string& id) const;
  // The zone opened by a drop gets the frame as its own child.
  bool freeFrame(const std::string& zone) const;

  // A drop of the item (in the bar) on a zone's gate: the zone opens in its form (`free`: with
  // its own frame), the item stays, its use is not set and no wrong use is counted.
  struct GateDrop {
    std::string item{};
    std::string gate{};
    std::string zone{};
    bool free = false;
  };
  void expectGateOpens(const GateDrop& d);
  // A touch pressed twice in its zone: its text and its sound each time, and no lock left.
  struct Touch {
    std::string zone{};
    std::string object{};
    std::string text{};
    std::string sound{};
  };
  void expectTouchRepeats(const Touch& t);

 protected:
  // The room `module` of the chapter `level`, with the zones its state is read with.
  RoomFixture(std::string module, std::string assetPath, std::string level, Strings zones);

  // A fresh profile in a new data folder with `events` done, saved, played again from its save;
  // the collector's edition where asked.
  void start(const Strings& events, bool collectors = false);
  // After a reload: the clock until idle, the bar kept open, the wrong uses and sounds counted
  // from there.
  void afterReload() override;
  // The wrong uses and the sounds counted from now on.
  void watch();
  // In a cheat build: the panel shown and its automatic player started where the game stands,
  // then the clock in 1 s steps until the game quits (the player's repeat stop quits it), for at
  // most `seconds`; whether the repeat stop's line was written.
  bool autobotToTheRepeatStop(int seconds = 600);

  // Live state, then the same profile rebuilt in a fresh game (entered by `reenter`): both must
  // match, read with `openIn` open in both where a zone's entry finishes what the parts leave.
  void expectReplaySame(const std::string& openIn = "");
  // How the reloaded game comes back to the room (the room the chapter resumes in needs nothing).
  virtual void reenter() {}
  // The room's objects, the bar without its slots (a replay adds the items in the event list's
  // order, not in the order played) and the chapter's saved state, less the lines that start
  // with one of `unsteady` and the gates' highlights.
  Strings steadyState(const std::vector<const char*>& unsteady);
  virtual Strings steadyState() { return steadyState({}); }

 private:
  std::string room_;
  Strings zones_;
  std::size_t soundsSeen_ = 0;
  int wrong_ = 0;
};

}  // namespace qv::test
