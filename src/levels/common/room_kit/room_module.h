// The frame of a room module, beside the scene and minigame frames: the room's `kit::Room` made
// from its declaration and bound, the six lifecycle hooks bound once with empty defaults (a room
// writes only those it has), the declaration written after the room's own `init`, and one way to
// give a close-up zone its hooks.
//
//   class RmYard : public kit::RoomModule {
//    public:
//     explicit RmYard(Context& ctx) : RoomModule(ctx, "rm_yard", kit::sharedView<yardDecl>()) {}
//    protected:
//     void init() override {
//       zone("zz_yard_shed").on(hook::kClose, [this] { room().takeNow("get_lamp"); });
//     }
//     void preOpen() override { calls::cmn::playAudio(ctx_, chan::env, kYardEnv); }
//     void installRoom(const rt::Binder& op) override { op("clk_well", [this] { well(); }); }
//   };
//
// A menu room has no declaration and no `kit::Room`; it uses the same hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/common/room_kit/room_kit.h"
#include "levels/common/room_kit/self.h"
#include "platform/names.h"
#include "shared/script_module.h"

namespace qv::kit {

class ZonePuzzle;

// The hook table of one close-up zone, as `subroom.Define` made it for the room's Init. A hook
// whose room module is gone does nothing; a zone with no table takes none.
class ZoneHooks {
 public:
  ZoneHooks(Context& ctx, std::string zone, std::weak_ptr<ScriptModule> owner)
      : ctx_(ctx), zone_(std::move(zone)), owner_(std::move(owner)) {}
  const ZoneHooks& on(const char* hook, std::function<void()> f) const;

 private:
  Context& ctx_;
  std::string zone_;
  std::weak_ptr<ScriptModule> owner_;
};

// The steps a room takes on its way in.
// The ambience at `path` (the chapter's `env` of its name) alone: every other one stopped.
void ambienceAlone(Context& ctx, const std::string& path);
// The morphing object `n` plays while it waits to be found.
void playMorph(Context& ctx, int n);
// The room "<stem>"'s first opening: "opn_<stem>" done and raised, and the text "<stem>_open"
// shown. False, and nothing done, once the room has opened before.
bool firstOpening(Context& ctx, std::string_view stem);

class RoomModule : public ScriptModule, public KeptBySelf<RoomModule> {
 protected:
  // A room without a declaration (the menu's rooms).
  RoomModule(Context& ctx, std::string name) : ScriptModule(ctx, std::move(name)) {}
  // A room on its declaration's view, which the rooms made at every level load share.
  RoomModule(Context& ctx, std::string name, std::shared_ptr<const RoomView> view)
      : ScriptModule(ctx, std::move(name)), view_(std::move(view)) {}

  void install(const rt::Binder& op) final;

  // ---- the room's own ----
  // Handlers beyond the declaration's rows; a handler bound here takes the place of a row's.
  virtual void installRoom(const rt::Binder&) {}
  // The steps of the rows that lead into the room's own sequences (see `RowHooks`).
  virtual std::vector<RowHooks> rowHooks() { return {}; }
  // `Init` runs `init` and then writes the declaration (hint records and subscriptions).
  virtual void init() {}
  virtual void load() {}
  virtual void preOpen() {}
  virtual void open() {}
  virtual void preClose() {}
  virtual void close() {}

  // ---- for the room's code ----
  // The declared side; only a room made with a view has one.
  Room& room() { return *room_; }
  const std::shared_ptr<Room>& roomPtr() const { return room_; }
  // Defines the zone afresh (from `init`) and answers its hook table.
  ZoneHooks zone(const std::string& name);
  // The zone puzzles the room hosts, given from its constructor: each publishes its controls in
  // the room's table before `installRoom` and is bound to its saved board before `load`, in the
  // order given. Hosting each in its zone stays the room's `init`.
  void hosts(std::vector<std::shared_ptr<ZonePuzzle>> puzzles) { puzzles_ = std::move(puzzles); }

 private:
  std::shared_ptr<const RoomView> view_;
  std::shared_ptr<Room> room_;
  std::vector<std::shared_ptr<ZonePuzzle>> puzzles_;
};

}  // namespace qv::kit
