// The study's five puzzles, made, published, set up and loaded in the room's order: the
// conversation puzzles first, then the zones' puzzles; at a load the calendar, the tree, the
// statue, the throwing game and Ridezov's puzzle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/rm_ridezovsstudy/ridezov2_puzzle.h"
#include "levels/level2/rm_ridezovsstudy/ridezovstable.h"
#include "levels/level2/rm_ridezovsstudy/statue.h"
#include "levels/level2/rm_ridezovsstudy/throwing_game.h"
#include "levels/level2/rm_ridezovsstudy/tree.h"

namespace qv::level2::ridezovsstudy {

struct StudyPuzzles {
  explicit StudyPuzzles(Context& ctx)
      : calendar(std::make_shared<Calendar>(ctx)),
        tree(std::make_shared<LampTree>(ctx)),
        statue(std::make_shared<Statue>(ctx)),
        ridezov2(std::make_shared<Ridezov2Puzzle>(ctx)),
        throwing(std::make_shared<ThrowingGame>(ctx, ridezov2)) {}

  void install(const rt::Binder& op) {
    calendar->install(op.table());
    tree->install(op.table());
    statue->install(op.table());
    ridezov2->install(op);
    throwing->install(op);
  }
  // The zones hosted through the room's `zone`; each close runs `closed` with the zone's win.
  void init(const std::function<kit::ZoneHooks(const std::string&)>& zone,
            const std::function<void(const char* win)>& closed) {
    ridezov2->init();
    throwing->init();
    calendar->host(zone(kTable));
    tree->host(zone(kTree)).on(hook::kClose, [closed] { closed(kTreeWin); });
    statue->host(zone(kStatue)).on(hook::kClose, [closed] { closed(kStatueWin); });
  }
  void load() {
    calendar->load();
    tree->load();
    statue->load();
    throwing->load();
    ridezov2->load();
  }

  std::shared_ptr<Calendar> calendar;
  std::shared_ptr<LampTree> tree;
  std::shared_ptr<Statue> statue;
  std::shared_ptr<Ridezov2Puzzle> ridezov2;
  std::shared_ptr<ThrowingGame> throwing;
};

}  // namespace qv::level2::ridezovsstudy
