// Ridezov's study on the room frame; for now its parts are Zediza's fifth conversation
// (`zediza5_dialogue.cpp`), the three zone puzzles it hosts: the calendar (`ridezovstable.cpp`),
// the lamp tree (`tree.cpp`) and the statue (`statue.cpp`), the throwing game
// (`throwing_game.cpp`) and Ridezov's sentence puzzle (`ridezov2_puzzle.cpp`).
#include "levels/level2/rm_ridezovsstudy/rm_ridezovsstudy.h"

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"

namespace qv {

namespace level2::ridezovsstudy {

kit::RoomDecl declaration() {
  return {.room = kRoom};
}

namespace {

class RmRidezovsstudy : public kit::RoomModule {
 public:
  explicit RmRidezovsstudy(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        zediza5_(std::make_shared<Zediza5>(ctx)),
        calendar_(std::make_shared<Calendar>(ctx)),
        tree_(std::make_shared<LampTree>(ctx)),
        statue_(std::make_shared<Statue>(ctx)),
        ridezov2_(std::make_shared<Ridezov2Puzzle>(ctx)),
        throwing_(std::make_shared<ThrowingGame>(ctx, ridezov2_)) {}

 protected:
  void installRoom(const rt::Binder& op) override {
    zediza5_->install(op);
    calendar_->install(op.table());
    tree_->install(op.table());
    statue_->install(op.table());
    ridezov2_->install(op);
    throwing_->install(op);
  }
  void init() override {
    if (auto t = table()) t->set("phrase_num", 0);
    ridezov2_->init();
    throwing_->init();
    calendar_->host(zone(kTable));
    tree_->host(zone(kTree));
    statue_->host(zone(kStatue));
  }
  void load() override {
    calendar_->load();
    tree_->load();
    statue_->load();
    throwing_->load();
    ridezov2_->load();
  }

 private:
  std::shared_ptr<Zediza5> zediza5_;
  std::shared_ptr<Calendar> calendar_;
  std::shared_ptr<LampTree> tree_;
  std::shared_ptr<Statue> statue_;
  std::shared_ptr<Ridezov2Puzzle> ridezov2_;
  std::shared_ptr<ThrowingGame> throwing_;
};

}  // namespace

}  // namespace level2::ridezovsstudy

void registerRmRidezovsstudy(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::ridezovsstudy::RmRidezovsstudy>(ctx, assetPath, name);
}

}  // namespace qv
