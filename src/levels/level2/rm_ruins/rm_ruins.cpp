// The ruins on the room frame; for now its parts are the guardian's conversation
// (`guardian1_dialogue.cpp`) and the puzzles it hosts: the altar of elements
// (`altarofelements.cpp`), the bas-relief (`basrelief.cpp`) and the guardian's dialogue puzzle
// (`ruinsdialog.cpp`), whose win leads into the conversation's second part.
#include "levels/level2/rm_ruins/rm_ruins.h"

#include <memory>

#include "levels/common/room_kit/room_module.h"
#include "levels/level2/rm_ruins/altarofelements.h"
#include "levels/level2/rm_ruins/basrelief.h"
#include "levels/level2/rm_ruins/guardian1_dialogue.h"
#include "levels/level2/rm_ruins/ruinsdialog.h"

namespace qv {

namespace level2::ruins {

kit::RoomDecl declaration() {
  return {.room = kRoom};
}

namespace {

class RmRuins : public kit::RoomModule {
 public:
  explicit RmRuins(Context& ctx)
      : RoomModule(ctx, kRoom, kit::sharedView<declaration>()),
        talk_(std::make_shared<talk::Conversation>(ctx, guardian1())),
        altar_(std::make_shared<AltarOfElements>(ctx)),
        basrelief_(std::make_shared<Basrelief>(ctx)),
        dialog_(
            std::make_shared<RuinsDialog>(ctx, [weak = std::weak_ptr<talk::Conversation>(talk_)] {
              if (auto t = weak.lock()) t->start(kPartStarts[1]);
            })) {}

 protected:
  void init() override {
    altar_->host(zone(kAltar));
    basrelief_->host(zone(kBasrelief));
    dialog_->init();
  }
  void load() override {
    altar_->load();
    basrelief_->load();
    dialog_->load();
  }

  void installRoom(const rt::Binder& op) override {
    altar_->install(op.table());
    basrelief_->install(op.table());
    dialog_->install(op.table());
    talk_->bind(op);
    std::weak_ptr<talk::Conversation> weak = talk_;
    talk_->onClose([weak](int phrase) {
      if (auto t = weak.lock()) t->end(guardian1Ending(partClosedBy(phrase)), false);
    });
    op("dialog_guardian1_beg", [this] { begin(1); });
    op("dialog_guardian1_beg2", [this] { begin(2); });
    op("skip_dlg_guardian1", [this] { skip(1); });
    op("skip_dlg_guardian2", [this] { skip(2); });
  }

 private:
  // The caller holds the lock; the conversation releases it.
  void begin(int part) { talk_->start(kPartStarts[part - 1]); }

  void skip(int part) {
    if (talk_->current() == 0 || partClosedBy(talk_->current()) != part) return;
    talk_->skip();
    talk_->end(guardian1Ending(part), true);
  }

  std::shared_ptr<talk::Conversation> talk_;
  std::shared_ptr<AltarOfElements> altar_;
  std::shared_ptr<Basrelief> basrelief_;
  std::shared_ptr<RuinsDialog> dialog_;
};

}  // namespace

}  // namespace level2::ruins

void registerRmRuins(Context& ctx, const char* assetPath, const char* name) {
  registerScriptModule<level2::ruins::RmRuins>(ctx, assetPath, name);
}

}  // namespace qv
