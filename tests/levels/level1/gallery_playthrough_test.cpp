// The chapter's playthrough at the near gallery: the set-off video has just brought the player
// there with the gallery's address used. The hint-following player meets the guard, works the
// four zones, goes back to the alley for the van and the bars and to the study for the casket's
// old map, fixes the chain at one end and connects the other, starts the boat and plays On the
// map. At every room change on the way the gallery and the minigame must look as a fresh game
// rebuilds them from the saved profile, and the transcript run by the game binary on the same
// profile ends the same way.
#include <gtest/gtest.h>

#include "chapter1.h"
#include "shared/common/common.h"
#include "shared/saved_state.h"
#include "support/playthrough.h"
#include "support/room_probe.h"

namespace qv::test {
namespace {

constexpr const char* kSetOff = "use_galleryaddress";
constexpr const char* kGallery = "rm_neargallery";
constexpr const char* kEnd = "win_onmap";
constexpr int kMaxSteps = 600;

// The profile this stretch starts from: the chapter's list done up to the address used on the
// car, and the gallery as the room to resume in, where the set-off video ends, before the
// gallery's first entry has opened it.
void setOff(Harness& h) {
  markListedThrough(h, kSetOff);
  if (auto common = trackCommon(currentTrack(savedState(h.game.ctx()))))
    common->set("currentroom", kGallery);
}

TEST(GalleryPlaythrough, FromTheSetOffThroughTheGuardTheBoatAndOnTheMap) {
  StretchStart s(kChapter1, setOff);
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheSavedGame) s.player->act(line);
  WrongUses wrong;
  wrong.watch(h);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kGallery);
  ASSERT_FALSE(eventDone(h, "clk_neargalleryfirst"));

  ReplayCheck check{kChapter1, s.dir.path(), StretchStart::kProfile, StretchStart::kSeed, {}};
  // The map's win carries the player on into the subway, whose opening runs on into Zediza's
  // talk: that entry belongs to the stretch that plays the subway, not to this one's end.
  s.player->onRoomChange([&check](Harness& live, const std::string& room) {
    if (!eventDone(live, kEnd)) check.see(live, room);
  });
  ASSERT_TRUE(s.player->play(kMaxSteps, [](Harness& hh) { return eventDone(hh, kEnd); }))
      << s.player->stop().text() << "\n"
      << transcriptEnd(*s.player);
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  // The guard spoke, the zones and the trips back gave the boat what it needs, and it left.
  for (const char* e :
       {"opn_neargallery", "clk_neargalleryfirst", "get_carabiners", "use_awl2",
        "use_deerstatuette", "get_oldmap", "use_chainwithcarabiners", "clk_connectchain",
        "use_connectchainbuttonkey", "opn_neargalleryboat", "use_oldmap"})
    EXPECT_TRUE(eventDone(h, e)) << e;
  // The guard's dialogue was continued to its end, not skipped: Zediza speaks her line after it.
  EXPECT_TRUE(soundPlayed(h, "aud_1lvl_zediza_4_voc"));
  // On the map was played, not skipped.
  EXPECT_FALSE(skippedPuzzle(h, kEnd));
  EXPECT_EQ(wrong.take(), 0);
  for (const char* line : {"has no entry", "script error"}) EXPECT_FALSE(h.logged(line)) << line;
  EXPECT_EQ(check.unchecked({kGallery, "mg_onmap"}), std::vector<std::string>{});

  const std::string live = expectBinaryEndsAlike(s, std::string("state progress.std.") + kEnd);
  EXPECT_NE(live.find("\"done\": 1"), std::string::npos) << live;
}

}  // namespace
}  // namespace qv::test
