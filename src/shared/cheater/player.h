// The hint-following player of the cheat tools: it follows the hint search to the end of a
// chapter, acting only as a person at the console would. At every step it looks where it stands
// (room, zone, close-up card, scene or minigame), asks the hint search what the hint button would
// offer there, and does that: clicks a take or a click where hit testing finds it, drags a use's
// item (paging the bar to it first) onto its place, opens a zone, card, scene or minigame through
// its gate, scrolls a zone to it first, closes a zone or card, travels through the hint-elsewhere
// dialog, finds a scene's tasks or items in the panel's order (dragging an item found for use onto
// its place), answers the completion dialog, tutorials and a phone's consent, puts away a note it
// has read, continues a character dialogue, waits a moment for a target that takes input only
// after a delay, takes a black-bar text off the bar before a drag from it or off the hint button,
// drops what the game hands to the pointer, takes the collector's finds it sees in the room where
// it stands (the hint never offers them), and solves a minigame or a puzzle through the solver a
// chapter registers for it (the solver registry, read at the first play, each solver made afresh
// for this player, and the ones its user gives it by hand). It never calls a handler and never
// writes the saved state, the hint records or the scene; its choices never depend on a random
// draw.
//
// Each action is one console line handed to its `Hands`: the tests' console runs it at once,
// the automatic run sends it as synthetic input. Every line goes into the transcript, so the same
// play can be run again through the console on a game launched the same way.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/context.h"
#include "shared/solvers.h"

namespace qv::cheater {

// Why a play stopped before the end, or where a stop condition ended it: the step's number,
// where the player stood, what the hint offered (for a stop condition, the next hinted step and
// its room), the lock and the first events of the list still not done.
struct PlayerStop {
  int step = 0;
  std::string place;
  std::string hint;
  std::string why;
  bool locked = false;
  std::vector<std::string> undone;
  std::string text() const;
};

// What the player did at a step, by the branch that chose it: put down what the game handed to
// the pointer, answered something on screen (a dialog's button, a tutorial, a note, a
// conversation's continue), picked up a collector's find, played a solver's lines, found in a
// scene, opened a gate, closed a zone or card, travelled to another room, clicked the hint's
// target, dragged an item onto its place.
enum class StepKind { None, Drop, Answer, PickUp, Solve, Find, Gate, Close, Travel, Click, Drag };
const char* kindName(StepKind kind);

// Work under way that will end by itself, leaving out what never settles by design (loops, the
// music rotation, morphs, gate glows, the time achievements' visit timer, the panel's frame-rate
// readout, each chapter's own background) and work standing still off the live tree.
std::vector<pf::PendingWork> oneShots(Context& ctx, const solve::Registry& chapters);
std::vector<pf::PendingWork> backgroundWork(Context& ctx, const solve::Registry& chapters);
// Whether any such work is under way.
bool anyOneShot(Context& ctx, const solve::Registry& chapters);
// The framework's input lock.
bool inputLocked(Context& ctx);

class Player {
 public:
  // One console line the player says.
  using Hands = std::function<void(const std::string& line)>;
  // The console lines that solve the puzzle on screen, read from its saved board; one batch per
  // call, the player settles after each line and calls again while the puzzle stays unsolved.
  using Solver = std::function<std::vector<std::string>()>;
  // Where an object the game hands to the pointer in a place goes down: an object's name, or ""
  // when there is no say.
  using Drop = std::function<std::string(const std::string& held)>;
  using Until = std::function<bool()>;

  Player(Context& ctx, const solve::Registry& chapters, Hands hands);

  // `place` is the minigame, zone or card whose win the solver brings about ("mg_valve"), or the
  // event whose step it takes ("win_circuit") where the hint's own target is no way to it; a
  // solver for an event that has no move leaves the step to the player. A scene's solver is
  // asked first at every step in it, and where it answers no line the panel leads. One given
  // here stands before a registered one of the same key.
  void solver(const std::string& place, Solver solve) { solvers_[place] = std::move(solve); }
  // Something on screen that a person answers before following the hint: the lines that answer
  // it, or none when it is not there.
  void answer(Solver first) { answers_.push_back(std::move(first)); }
  // Without one, or where it has no say, a held object goes onto the place of the step the hint
  // offers when it is that step's item, else back where it was when the game handed it over.
  // In a scene that uses its items (`use_ho_items`) it names where each found picture of the
  // item panel is dropped.
  void dropPlace(const std::string& place, Drop where) { drops_[place] = std::move(where); }

  // One console line said as the player and written to the transcript.
  void act(const std::string& line) { say(line); }
  // Plays until every listed event with a hint record is done, or `until` holds (true; then the
  // report names the next hinted step and its room), or stops with a report. A play stopped by
  // `until` may be played on with another call.
  bool play(int maxSteps = 400, const Until& until = {});

  // One step of a play, for a driver that hands the player single steps: what came of it.
  enum class Outcome { Stepped, AllDone, Stopped };
  Outcome step();
  // The kind and the hint of the last step taken.
  StepKind lastKind() const { return lastKind_; }
  const std::string& lastHint() const { return lastHint_; }

  // Called after each step that brought another room, scene or minigame on screen, once the
  // game has settled there, with its name.
  void onRoomChange(std::function<void(const std::string&)> seen) {
    roomChanged_ = std::move(seen);
  }
  // Called after each step that closed the close-up card on screen (by its close button, or by
  // the card's own win or use), once the game has settled, with the card's name.
  void onCardClose(std::function<void(const std::string&)> seen) { cardClosed_ = std::move(seen); }
  // Asked whenever the player waits for the game to settle: once it holds, the player waits no
  // longer and its step is over (a driver that takes over at a level switch, where the next
  // chapter's own work begins).
  void waitUntil(Until over) { waitOver_ = std::move(over); }
  const PlayerStop& stop() const { return stop_; }
  // The targets whose centre hit testing gives to another object, each once with that object: a
  // person presses at the centre, where the hint's ring is drawn. The player then presses on a
  // visible part of the target near its centre, so that a play names every such place at once.
  const std::vector<std::string>& offCentre() const { return offCentre_; }
  // The step the hint search offers next: the first listed event with a hint record not done.
  std::string nextStep() { return nextHinted(); }
  // The step the hint search offers where the player stands, with its room and zone and the
  // target its hint shows; with every hinted step done, the answer that something on screen waits
  // for; "" when none is offered there.
  std::string hereStep();
  // What waits on screen for the answer a person gives before following any hint (a modal's
  // button, as its object, or the first line of a chapter's answer), "" for nothing; the next
  // step answers it.
  std::string waitingAnswer();
  // A find of the collector's edition in sight where the player stands, which its next step
  // takes; "" for none.
  std::string findInSight() { return extraInSight(look()); }
  const std::vector<std::string>& transcript() const { return transcript_; }
  std::string transcriptText() const;

 private:
  struct Look {
    std::string room, zone, card;
    std::string place() const;
  };
  // One step numbered n: "" when it was taken, else why it was not (the report written).
  std::string stepAt(int n, const Until& until, bool& ended);
  // One step: the lines of what the hint offers where the player stands, "" when it found one,
  // else why none leads anywhere.
  std::string decide(const Look& at, std::vector<std::string>& lines, std::string& hint);
  std::string actOn(const std::string& event, const std::string& place,
                    std::vector<std::string>& lines, std::string& hint);
  std::string sceneStep(const std::string& scene, std::vector<std::string>& lines,
                        std::string& hint);
  // A scene on the item panel, whose pictures are listed in `items`.
  std::string itemStep(const std::string& scene, const rt::TablePtr& items,
                       std::vector<std::string>& lines, std::string& hint);
  // The lines that put down an object the game's own drag holds.
  std::string drop(const Look& at, const std::string& held, std::vector<std::string>& lines,
                   std::string& hint);
  std::string travel(const std::string& event, std::vector<std::string>& lines, std::string& hint);
  // Scrolls a scrolling zone by its frame's buttons until `target` is in its window; "" when it
  // is there, else why scrolling cannot bring it.
  std::string scrollTo(const std::string& zone, const std::string& target);
  // Brings a dragged item into the window of the bar or panel whose arrows are given, paging it
  // there.
  void pageTo(const std::string& item, const std::array<const char*, 2>& arrows);
  // A modal control on screen that a person answers first (completion dialog, tutorial, note).
  std::string modal() const;
  // A bonus object or figurine of the collector's edition in sight where the player stands, ""
  // for none.
  std::string extraInSight(const Look& at) const;
  // The note the game shows, "" for none.
  std::string shownNote() const;
  // The lines of the first chapter's answer that has some.
  bool answered(std::vector<std::string>& lines);
  bool hits(const std::string& object) const;
  // Where a click reaches the object: its centre, else a visible part of it near the centre.
  std::optional<pf::Vec2> spot(const std::string& object) const;
  // Whether a drag from the object's centre, where the console's `drag` presses, takes it.
  bool grips(const std::string& object) const;
  // A click on the object where it can be reached: "click" at its centre, else a press and a
  // release on a visible part, noted in `offCentre`.
  void click(const std::string& object);
  // Whether a click reaches the object, waiting a little for one that is on screen but takes no
  // input yet (a dialogue's click area after its delay).
  bool reach(const std::string& object);
  // Takes away a black-bar text that lies over an item a drag starts from.
  void uncover(const std::string& item);

  void say(const std::string& line);
  // Ticks until nothing one-shot is pending and the lock is free; "" when idle, else why not.
  std::string settle();
  const std::string& fingerprint();
  // Where the play stopped, into the report; `fail` also answers false.
  void report(int step, const Look& at, const std::string& hint, const std::string& why);
  bool fail(int step, const Look& at, const std::string& hint, const std::string& why);

  Look look();
  std::string nextHinted();
  std::string findPlace(const std::string& place);
  bool allDone();
  // Takes the registered chapters' solvers, answers and drop places, once.
  void learnRegistered();

  Context& ctx_;
  const solve::Registry& chapters_;
  Hands hands_;
  std::map<std::string, Solver> solvers_;
  std::map<std::string, Drop> drops_;
  std::vector<Solver> answers_;
  std::function<void(const std::string&)> roomChanged_;
  std::function<void(const std::string&)> cardClosed_;
  Until waitOver_;
  // The object the game's drag held when the player first saw it, and where it was then.
  std::string held_;
  pf::Vec2 heldFrom_;
  std::vector<std::string> transcript_;
  // The last fingerprint and the length of the transcript when it was taken.
  static constexpr std::size_t kNoFingerprint = static_cast<std::size_t>(-1);
  std::size_t fingerprintAt_ = kNoFingerprint;
  std::string fingerprint_;
  PlayerStop stop_;
  std::vector<std::string> offCentre_;
  bool learned_ = false;
  int steps_ = 0;  // steps taken by `step`
  StepKind lastKind_ = StepKind::None;
  std::string lastHint_;
};

}  // namespace qv::cheater

namespace qv::cheater {

// The hands of a player on the platform's test automation: each console line it says is sent as
// the synthetic events that make it (a click as a press and a release at the object's centre, a
// drag as a press, five moves and a release, as the console's `drag` does) and delivered at the
// clock's next step; a `tick` line moves the clock.
Player::Hands syntheticHands(Context& ctx);

}  // namespace qv::cheater
