// The life cycle every hidden-object scene of a chapter shares, written once: a scene module is
// a `Config` (its stem, exit room, number of stages, sounds, how it is entered when won, the
// objects its finds take away, the lasting effects of its win) plus the code that is its own
// (finds, stage changes, the win's animation), given through the hooks below.
//
//   class HoAttic : public hoframe::Scene {
//    public:
//     explicit HoAttic(Context& ctx) : Scene(ctx, kAttic) {}
//    protected:
//     rt::TablePtr stagesTask() override { ... TaskPanelTaskAdd for the current stage ... }
//     void drawScene() override { ... }
//     void installScene(const rt::Binder& op) override { op("ItemFound", ...); }
//   };
//
// The scene is played in the story on its chapter's track and replayed from the extras room on
// the "secret" track: a replay rebuilds the scene from the snapshot `Init` takes of the layout,
// starts from stage 1, rebinds the exit gate to the extras room and never touches the story's
// track, the no-hint and played sets or the time achievements.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levels/common/frame_module.h"
#include "levels/common/room_kit/room_kit.h"
#include "platform/scene.h"
#include "shared/script_module.h"

namespace qv::hoframe {

// The objects that make up one task in the scene; `shadow` puts the shadow of its first object
// ("spr_<stem>_<object stem>_shadow") into the snapshot as well.
struct ReplayTask {
  std::string name{};
  std::vector<std::string> objects{};
  bool shadow = false;
};

// An event of the scene's own (a use or a click inside it) and the objects its parts change, in
// the order a replay puts them back.
struct OwnEvent {
  std::string name;
  std::vector<std::string> objects;
};

// The panel a scene shows as it opens and hides as it closes.
enum class Panel { Tasks, Items };

struct Config {
  std::string stem{};      // the module is "ho_<stem>", its event "win_<stem>"
  std::string exitRoom{};  // "rm_<room>"
  int stages = 1;
  std::string ambience{};  // looping, while inside
  std::string music{};     // looping, from `Open`
  bool dragModeOff = false;
  bool deleteShadows = false;  // a re-entered scene loses its found objects' shadows too
  bool winAtOnce = false;      // a scene entered complete wins inside `PreOpen`, with no timer
  bool backgroundMusicWhenWon = true;  // the story's `PreClose` rotation also after the win
  Panel panel = Panel::Tasks;
  // Without a stage list the entry keeps no `stage` and no `state`: `Load` writes nothing, a
  // replay resets nothing but the layout, and the scene has no `stage_<n>`.
  bool stageList = true;
  // The key of the entry that keeps the scene's saved state beside its stage.
  std::string stateKey = "state";
  // Without a `win` of its own the completion service ends the scene (the completion dialog in
  // the story, the result window in a replay), and a scene entered done reaches it at once.
  bool ownWin = true;
  // The item panel's icons "itm_<stem>_<task>" go into the snapshot too, put back into their
  // holder "obj_<stem>_items" by a replay.
  bool icons = false;
  std::vector<ReplayTask> tasks{};
  // The win's lasting effects outside the scene, run wherever the player is once it is done.
  std::vector<kit::Op> winEffects{};
  // Further parts of the win event waiting for their place; kinds other than `Only` and `Beg`.
  std::vector<kit::PartDecl> moreWinParts{};
  // Where the win's hint points outside the scene when that is not the entry gate in the exit
  // room (a scene entered from a close-up item points at the item): the record's room, zone
  // and gate.
  std::string hintRoom{};
  std::string hintZone{};
  std::string hintGate{};
};

// What the names of a scene derive from its stem and exit room.
struct Names : kit::FrameNames {
  explicit Names(const Config& c)
      : FrameNames("ho", c.stem, c.exitRoom),
        prize("spr_" + c.stem + "_win"),
        items("obj_" + c.stem + "_items") {}
  std::string prize;
  std::string items;  // the holder of the item panel's icons while the panel is closed
};

// The win event of a scene as its `Config` declares it (hint record and parts), for the chapter's
// checker, which reads it without a running game.
kit::RoomDecl winDeclaration(const Config& config);

class Scene : public kit::FrameModule {
 public:
  Scene(Context& ctx, Config config);

 protected:
  void install(const rt::Binder& op) final;

  // ---- the scene's own steps ----
  // Handlers the layout binds (finds, puzzle controls).
  virtual void installScene(const rt::Binder&) {}
  // `Init`: constant tables and further events, after the frame's flags and before its hint
  // record; and snapshots beyond the task objects, after the frame's.
  virtual void initScene() {}
  virtual void snapshotMore() {}
  // The saved puzzle state of a fresh start (an empty table when the scene keeps none).
  virtual rt::TablePtr initialState();
  // A replay's rebuild beyond the task objects and their shadows, and its reset of the scene's
  // per-visit flags and animations.
  virtual void rebuildMore() {}
  virtual void resetForReplay() {}
  // Right after the entry is started at the first visit (marked tasks, say).
  virtual void onFirstVisit() {}
  // `Load`'s last step, on either track.
  virtual void onLoad() {}
  // The room the scene is left for: the configured one unless the scene keeps its own.
  virtual std::string exitRoom() const { return config_.exitRoom; }
  // The current stage's list; also sets the fields the hint and panel read for it.
  virtual rt::TablePtr stagesTask();
  // Shows the panel for an unfinished scene as it opens (the configured one unless overridden).
  virtual void showPanel(const rt::TablePtr& list);
  virtual void drawScene() {}
  // First thing in `PreOpen`, in the story and in a replay (a panel's look lent to the scene).
  virtual void onPreOpen() {}
  virtual void onOpen() {}
  virtual void onPreClose() {}
  virtual void onClose() {}
  // Stage n's transition from stage n - 1; `done` hands the new list to the panel.
  virtual void stageTransition(int n, std::function<void()> done);
  // The win's sound and animations; `done` ends in the completion dialog or the result window.
  virtual void winSequence(std::function<void()> done);
  // The whole win; the common shape unless a scene plays its own.
  virtual void win();
  // A scene entered won, or past its last stage, where its win does not run at once: locked,
  // then the win a moment later; without a win of its own, the completion at once.
  virtual void enterWon();

  // ---- for the scene's code ----
  const Config& config() const { return config_; }
  const Names& names() const { return names_; }
  // The saved puzzle state, the very table of the entry.
  rt::TablePtr state() const { return board(); }
  int currentStage() const;
  // The list of the stage just reached handed to the panel; a scene that changes panels between
  // stages hands it over its own way.
  virtual void setNewTask();
  bool winInProgress() const { return winInProgress_; }
  void setWinInProgress(bool on) { winInProgress_ = on; }
  // The completion dialog with the prize (story) or the result window (replay).
  void winEnd();
  // The common start of a win, once (false when it has begun already): done, the exit room as
  // the resume room (story) or the replay timer stopped, input locked and achievement pop-ups
  // held.
  bool beginWin();
  // The end of a win of a scene's own: the event raised and back to the exit room with the lock
  // held into it (story), or input unlocked and the result window (replay).
  void leaveToExitRoom();
  // Properties set on an object and an object re-parented, each only where the objects exist.
  void put(const std::string& object, std::initializer_list<std::pair<rt::Value, rt::Value>> props);
  void attach(const std::string& object, const std::string& parent);

  // A call of the layout refused: "[warning] <module>.<op>: <what> <why>; ignored".
  void refuse(const std::string& op, const std::string& what, const std::string& why) const;

  // Whether the entry's finds hold `task` already.
  bool foundAlready(const std::string& task) const;
  // A picture's find with its caption, the picture's shadow gone first. With `shifted` the
  // picture is drawn again `shift` pixels to the right of where it lies on the game field, at
  // its angle there, and captioned at that place.
  void findCaptioned(const std::string& picture, const std::string& task, bool shifted,
                     double shift);

  // An object as the layout had it, for a replay to put back.
  struct Snapshot {
    std::string name;
    std::optional<pf::ObjectProps> props;
    std::string parent;
  };
  Snapshot record(const std::string& name) const;
  // Made again when it is missing (of the kind its prefix gives), then given its properties and
  // its parent back.
  void restore(const Snapshot& s);

  // A task of one find on the task panel, its hint pointing at one object.
  void addTask(const rt::TablePtr& list, const std::string& task, const std::string& hint,
               bool marked = false);

  // ---- the scene's own events and the marks they lift ----
  // The events the hint's progress follows inside the scene.
  void nameHintProgress(const std::vector<OwnEvent>& events);
  // The events' objects as the layout has them, for `undoReplayed`.
  std::vector<Snapshot> recordEvents(const std::vector<OwnEvent>& events) const;
  // The events an earlier replay raised are undone: flags cleared, objects back as `layout` had
  // them.
  void undoReplayed(const std::vector<OwnEvent>& events, const std::vector<Snapshot>& layout);
  // The tasks waiting for an own event are marked: the story sets each mark; a replay's track
  // holds no marks of its own until now, so their entries are written straight in.
  void markTasks(const std::vector<std::string>& tasks);
  // Whether the own event a marked task waits for has lifted its mark.
  bool markLifted(const std::string& task) const;

 private:
  void init();
  void load();
  void preOpen();
  void open();
  void preClose();
  void close();
  void hoComplete();
  void stage(int n);
  void newStart();
  void takeSnapshot();
  void createNewObjects();

  Config config_;
  Names names_;
  bool winInProgress_ = false;
  std::vector<Snapshot> start_, startShadows_, startIcons_;
};

// A thing of an item panel scene with the further objects that lie beside its picture.
struct ItemObjects {
  std::string item;
  std::vector<std::string> objects;
};

// The frame of an item panel scene without stages or a win of its own: its things, in the
// panel's order, are its tasks, each its picture "spr_<stem>_<item>" and the objects `extras`
// gives it, with a shadow unless `noShadow` names it; the icons go into the snapshot, found
// objects lose their shadows on a re-entry, and the scene plays the common talk music. The
// win's effects are the scene's own.
Config itemPanelConfig(const std::string& stem, const std::string& exitRoom,
                       const std::string& ambience, const std::vector<std::string>& items,
                       const std::vector<ItemObjects>& extras,
                       const std::vector<std::string>& noShadow);

// A scene of things pictured on the item panel in the order of its tasks, each found by a click
// on its picture "spr_<stem>_<item>" (`ItemFound(item)`), its shadow gone first; a call naming no
// thing of the scene, or one found already, is refused with a log line, since a find counted
// twice would end the scene with things still on the panel.
class ItemPanelScene : public Scene {
 public:
  ItemPanelScene(Context& ctx, Config config);

 protected:
  void installScene(const rt::Binder& op) override;
  rt::TablePtr stagesTask() override;

 private:
  std::string picture(const std::string& item) const;
  void itemFound(const std::string& item);

  std::vector<std::string> items_;
};

// The item panel scene of the module the chapter registers, from its config alone (the maker is
// not called `config`: the frame's own `config()` would hide it inside the class).
template <Config (*makeConfig)()>
class ItemPanelOf : public ItemPanelScene {
 public:
  explicit ItemPanelOf(Context& ctx) : ItemPanelScene(ctx, makeConfig()) {}
};

}  // namespace qv::hoframe
