// The chapter's playthrough through Arthur's study: from the car park's opened back door the
// hint-following player goes in, plays Look into the past, the zones, the trip back to the car
// park for the scissors' step and the amber rune the skeleton needs, Connections, the desk code,
// the scare and the medallion, and is taken by the outside cut scene into the alley. At every room
// change on the way the study, the scene and the minigame must look as a fresh game rebuilds them
// from the saved profile, and the transcript run by the game binary on the same profile ends the
// same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/console.h"
#include "playthrough_fixture.h"
#include "shared/common/common.h"
#include "support/level1_solvers.h"

namespace qv::test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::uint64_t kSeed = 1;
constexpr const char* kProfile = "tester";
constexpr const char* kDoorOpened = "use_bowlwithwater";
constexpr const char* kEnd = "opn_arthursdeskmedallion";
constexpr const char* kEndRoom = "rm_alley";
constexpr const char* kScene = "ho_lookintopast";
constexpr int kSettleSteps = 300;
constexpr const char* kEndQuery = "state progress.std.opn_arthursdeskmedallion";

// The launch to the saved game, as a person who comes back to it: the intro, the video, the main
// menu's Play and the story's play in the choice it offers; the game resumes in the car park.
const Strings kIntoTheGame = {
    "tick 1.8", "click obj_intro_logo",
    "tick 2",   "click obj_intro_video_skip",
    "tick 1.8", "click obj_int_dialog_video_skip",
    "tick 3",   "click menu_but_play",
    "tick 1",   "click dialog_playchoice_std_button_play",
    "tick 3",
};
// The back door has just opened and glows: the person goes through it at once.
constexpr const char* kThroughTheDoor = "click grm_parkinglot_arthursstudy";

HarnessOptions options(const std::string& dir) {
  HarnessOptions o;
  o.data_dir = dir;
  o.seed = kSeed;
  return o;
}

Strings listed(Harness& h) {
  Strings out;
  if (auto names = h.rt.global("game").get("progress_names").table())
    for (const rt::Value& n : names->list())
      if (n.isString()) out.push_back(n.str());
  return out;
}

// Nothing under way but the HUD buttons' still videos, which stand on a frame.
bool idle(Harness& h) {
  if (h.locked()) return false;
  for (const auto& w : h.pendingOneShots())
    if (!w.name.starts_with("vid_int_button_")) return false;
  return true;
}

bool done(Harness& h, const std::string& event) {
  return h.rt.call("cmn", "IsEventDone", {event}).truthy();
}

// The profile this stretch starts from, written into `dir`: the chapter's list done from its
// first event up to the opened back door, and the level load's replay left to rebuild the car
// park from it. The hint search offers the first listed step not done, and every step up to the
// door lies in the car park or its cards, so this is exactly what it has completed when the door
// opens; playing that stretch again here would only repeat the car park's own playthrough and
// tie this one to its path. The two car-park steps listed after the door (the scissors, the
// amber rune) stay undone: the person goes through the door at once and comes back for them.
void writeProfile(const std::string& dir) {
  Harness h(options(dir));
  h.startLevel("level1", kProfile, true);
  for (const auto& e : listed(h)) {
    h.run("cmn.SetEventDone('" + e + "')");
    if (e == kDoorOpened) break;
  }
  h.pf.profiles.saveAll();
}

void copyFolder(const std::string& from, const std::string& to) {
  std::filesystem::copy(
      from, to,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

struct Stretch {
  Stretch() {
    writeProfile(dir.path());
    copyFolder(dir.path(), saved.path());
    h = std::make_unique<Harness>(options(dir.path()));
    player = std::make_unique<HintPlayer>(*h);
    addLevel1Solvers(*player);
  }
  TempDir dir, saved;
  std::unique_ptr<Harness> h;
  std::unique_ptr<HintPlayer> player;
};

bool reachedTheAlley(Harness& h) {
  return roomOnScreen(h.game.ctx()) == kEndRoom && done(h, kEnd);
}

TEST(StudyPlaythrough, FromTheOpenedBackDoorThroughTheStudyIntoTheAlley) {
  Stretch s;
  Harness& h = *s.h;
  h.game.launch();
  for (const auto& line : kIntoTheGame) s.player->act(line);
  ASSERT_EQ(roomOnScreen(h.game.ctx()), "rm_parkinglot");
  ASSERT_TRUE(done(h, kDoorOpened));
  ASSERT_FALSE(done(h, "opn_arthursstudy"));
  s.player->act(kThroughTheDoor);

  ReplayCheck check{s.dir.path(), kProfile, kSeed, {}};
  // The study's opening leads straight on into Look into the past.
  for (int i = 0; i < kSettleSteps && !(roomOnScreen(h.game.ctx()) == kScene && idle(h)); ++i)
    s.player->act("tick 0.1");
  ASSERT_EQ(roomOnScreen(h.game.ctx()), kScene);
  check.see(h, kScene);
  s.player->onRoomChange(
      [&check](Harness& live, const std::string& room) { check.see(live, room); });
  ASSERT_TRUE(s.player->play(400, reachedTheAlley)) << s.player->stop().text();
  EXPECT_EQ(s.player->stop().why, "stopped where asked");

  EXPECT_TRUE(done(h, "win_lookintopast"));
  EXPECT_TRUE(done(h, "win_connections"));
  EXPECT_TRUE(done(h, "win_arthursdesk"));
  EXPECT_TRUE(done(h, "opn_arthursdeskscare"));
  // The note goes onto the desk computer from the bar, as the console's acceptance has it.
  const auto& lines = s.player->transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "drag inv_notewithpassword obj_arthursdesk_use_notewithpassword"),
            lines.end());
  // The cut scene is known by its music.
  const auto sounds = h.soundsPlayed();
  EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
    return s.find("aud_vid_outside_mus") != std::string::npos;
  }));
  // The skeleton's amber rune came from a trip back to the car park. The cane's trip is not part
  // of this stretch: the Maya mask it frees opens the casket only with the alley's African mask.
  for (const char* e : {"get_amberrune", "use_amberrune"}) EXPECT_TRUE(done(h, e)) << e;
  for (const char* room : {"rm_arthursstudy", "ho_lookintopast", "mg_connections"})
    EXPECT_NE(std::find(check.checked.begin(), check.checked.end(), room), check.checked.end())
        << room;

  // The same lines through the game binary on the same saved profile reach the same end.
  std::ostringstream out;
  app::Console console(h.game, out);
  console.execute(kEndQuery);
  const std::string live = out.str();
  ASSERT_NE(live.find("\"done\": 1"), std::string::npos) << live;
  TempDir files;
  const std::string script = files.path() + "/transcript.txt";
  {
    std::ofstream file(script);
    file << s.player->transcriptText() << kEndQuery << "\n";
  }
  const std::string output = runGameBinary(s.saved.path(), kSeed, script);
  ASSERT_GE(output.size(), live.size()) << output;
  EXPECT_EQ(output.substr(output.size() - live.size()), live)
      << output.substr(output.size() - std::min<std::size_t>(output.size(), 2000));
}

}  // namespace
}  // namespace qv::test
