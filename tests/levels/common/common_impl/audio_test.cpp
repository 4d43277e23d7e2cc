// The audio policy of `common_impl`: ambience registry, music states, the rotation and its timer,
// voice lines, and the fresh start at every level start. Sounds are read back from the sound
// player's record ("<time> play mus <path> fade 2").
#include <memory>

#include "platform/headless/timers.h"
#include "shared/common/core_fixture.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// Checks which sounds `common_impl` starts and stops, and when its background rotation takes over
// again. Requests go in through `cmn.PlayAudio` or directly to `common_impl`; the results are read
// from the sound player's history, the module's `audio` table and the timer
// `tmr_common_music_back`. Random draws are scripted, so a test that queues positions knows which
// track comes next. The history only grows, and `sounds()` returns what was added since its last
// call, so the order of those calls decides what an expectation sees.
std::string tune(int n) {
  return "assets/levels/common/audio/aud_mus_env_" + std::to_string(n) + "_mus";
}

class AudioTest : public ::testing::Test, public CoreFixture {
 protected:
  void SetUp() override {
    // The scripted source is installed before the launch, so a draw made while launching already
    // goes through it.
    h.rt.setRandom(random);
    launch();
    // Starts the reading position behind anything the launch played, so tests see only their own
    // sounds.
    seen = h.pf.sound.history().size();
  }
  Value audio(const rt::Args& a) { return h.rt.call("cmn", "PlayAudio", a); }
  Value impl(const std::string& fn, const rt::Args& a = {}) {
    return h.rt.call("common_impl", fn, a);
  }
  // What the sound player was asked since the last look.
  Lines sounds() {
    // Builds one line per history entry, such as "0 play env env_a loop fade 2". Only plays and
    // stops carry a fade, and `seen` moves on, so a line is returned once.
    Lines out;
    const auto& all = h.pf.sound.history();
    for (; seen < all.size(); ++seen) {
      const auto& e = all[seen];
      std::string line = rt::formatNumber(e.time) + " " + e.op + " " + e.channel + " " + e.path;
      if (e.loop) line += " loop";
      if (e.op == "play" || e.op == "stop") line += " fade " + rt::formatNumber(e.fade);
      out.push_back(line);
    }
    return out;
  }
  bool rotationArmed() { return h.hp.timers().running("tmr_common_music_back"); }
  double rotationLeft() { return h.hp.timers().remaining("tmr_common_music_back"); }

  std::shared_ptr<rt::ScriptedRandom> random = std::make_shared<rt::ScriptedRandom>();
  std::size_t seen = 0;
};

TEST_F(AudioTest, AnAmbienceTwoPlacesShareKeepsPlayingWhileTheOthersFade) {
  audio({"env", "env_a"});
  audio({"env", "env_b"});
  audio({"env", "env_b"});  // a second start of the same loop is no restart
  // The argument names the one loop to keep: env_a fades while env_b stays registered, so asking
  // for env_b again makes no sound.
  impl("StopAllEnv", {"env_b"});
  audio({"env", "env_b"});
  EXPECT_EQ(sounds(), (Lines{"0 play env env_a loop fade 2", "0 play env env_b loop fade 2",
                             "0 stop env env_a fade 2"}));
  EXPECT_EQ(h.pf.sound.playing("env"), (std::vector<std::string>{"env_b"}));
  // A path nobody registered keeps nothing.
  impl("StopAllEnv", {"env_x"});
  EXPECT_EQ(sounds(), (Lines{"0 stop env env_b fade 2"}));
  EXPECT_TRUE(global("common_impl", "audio").get("env").table()->entries().empty());
}

TEST_F(AudioTest, APausedAmbienceComesBackOnlyThroughUnpause) {
  audio({"env", "env_a"});
  impl("PauseAllEnv");
  audio({"env", "env_a"});
  // The registry holds 0 for a paused loop and 1 for a playing one. The repeated request finds the
  // entry and does nothing, which is why only one play comes before the stop.
  EXPECT_EQ(global("common_impl", "audio").get("env").get("env_a"), Value(0));
  impl("UnPauseAllEnv");
  EXPECT_EQ(sounds(), (Lines{"0 play env env_a loop fade 2", "0 stop env env_a fade 2",
                             "0 play env env_a loop fade 2"}));
  EXPECT_EQ(global("common_impl", "audio").get("env").get("env_a"), Value(1));
}

TEST_F(AudioTest, StoryMusicHoldsOrHandsBackTheRotation) {
  struct Case {
    const char* what;
    rt::Args call;
    bool armed;
    double handBackAfter;  // 0: never
  };
  // The arguments after the path are the loop flag, the flag that keeps the old track under the
  // new one, and the seconds until the rotation returns; without the last, 150 s apply.
  const Case cases[] = {
      {"a loop keeps the rotation away", {"mus", "story", 1}, false, 0},
      {"once, then the rotation after 150 s", {"mus", "story"}, true, 150},
      {"once, with its own time", {"mus", "story", 0, false, 96}, true, 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting the rotation first means its timer is already armed, so the looped case also shows
    // that story music disarms it.
    impl("PlayBackgroundMusic");
    audio(c.call);
    EXPECT_EQ(impl("GetCurrentMusic"), Value("story"));
    EXPECT_EQ(rotationArmed(), c.armed);
    if (c.armed) {
      EXPECT_DOUBLE_EQ(rotationLeft(), c.handBackAfter);
    }
    // A looped track is watched for 300 s, twice the usual 150 s, to show that no hand-back comes;
    // the others are ticked exactly to theirs.
    h.tick(c.handBackAfter ? c.handBackAfter : 300);
    EXPECT_EQ(impl("GetCurrentMusic") == Value("story"), c.handBackAfter == 0);
    impl("StopAllMus");
  }
}

TEST_F(AudioTest, AnAdditionalTrackPlaysOnUnderTheNewOne) {
  for (bool keepAdditional : {false, true}) {
    SCOPED_TRACE(keepAdditional ? "StopAllMus(false, true)" : "StopAllMus()");
    audio({"mus", "old", 1});
    // The fourth argument leaves `old` sounding. The second argument of StopAllMus then decides
    // whether that additional track survives, while `new` stops either way.
    audio({"mus", "new", 1, true});
    EXPECT_TRUE(h.pf.sound.isPlaying("mus", "old"));
    impl("StopAllMus", {false, keepAdditional});
    EXPECT_FALSE(h.pf.sound.isPlaying("mus", "new"));
    EXPECT_EQ(h.pf.sound.isPlaying("mus", "old"), keepAdditional);
    impl("StopAllMus");
    EXPECT_TRUE(h.pf.sound.playing("mus").empty());
  }
}

TEST_F(AudioTest, VideoMusicStreamsAndArmsNothing) {
  // Two draws of position 1 give tracks 1 and 2, because the first track has left the list by the
  // second draw.
  for (long long at : {1, 1}) random->queueRange(at);
  impl("PlayBackgroundMusic");
  // Discards the start of track 1, so the next look holds only what the video caused.
  sounds();
  audio({"vid_mus", "video_track"});
  EXPECT_EQ(sounds(),
            (Lines{"0 stop mus " + tune(1) + " fade 2", "0 play stream video_track fade 0"}));
  EXPECT_FALSE(rotationArmed());
  EXPECT_EQ(impl("GetCurrentMusic"), Value("video_track"));
  // Kept under a video: the rotation goes on, and the track it played stays remembered.
  impl("PlayBackgroundMusic");
  // Here the fourth argument keeps the rotation and its timer alive under the video. StopAllMus
  // must then end both channels, though the video track was the last one started.
  audio({"vid_mus", "video_track", 0, true});
  EXPECT_TRUE(rotationArmed());
  impl("StopAllMus");
  EXPECT_EQ(sounds().back(), "0 stop mus " + tune(2) + " fade 2");
  EXPECT_TRUE(h.pf.sound.playing("mus").empty());
  EXPECT_TRUE(h.pf.sound.playing("stream").empty());
}

TEST_F(AudioTest, EachRotationCyclePlaysEveryTrackOnce) {
  // Positions drawn in the shrinking list: 3, 1, 2, 2, 1 give tracks 3, 1, 4, 5, 2.
  for (long long at : {3, 1, 2, 2, 1, 4}) random->queueRange(at);
  Lines played;
  for (int i = 0; i < 6; ++i) {
    impl("PlayBackgroundMusic");
    played.push_back(impl("GetCurrentMusic").str());
    EXPECT_TRUE(rotationArmed());
    EXPECT_DOUBLE_EQ(rotationLeft(), 150);
  }
  // The sixth draw takes position 4 of a refilled list and gives track 4. Had the refill left out
  // track 2, which was just played, position 4 would have been track 5.
  EXPECT_EQ(played, (Lines{tune(3), tune(1), tune(4), tune(5), tune(2), tune(4)}));
  // The timer draws the next one by itself.
  h.tick(150);
  // Track 4 has already left the new cycle's list, so the timer's draw cannot bring it up again
  // whichever position it takes.
  EXPECT_NE(impl("GetCurrentMusic"), Value(tune(4)));
  EXPECT_EQ(h.pf.sound.playing("mus").size(), 1u);
}

TEST_F(AudioTest, TheRotationListWidensAndNarrows) {
  impl("RemoveAvailibleMusic", {1});
  impl("RemoveAvailibleMusic", {9});  // not there: nothing
  // With track 1 removed, position 1 is track 2; drawing it leaves 3, 4 and 5.
  random->queueRange(1);
  impl("PlayBackgroundMusic");
  EXPECT_EQ(impl("GetCurrentMusic"), Value(tune(2)));
  // The track on now does not join this cycle again.
  impl("AddAvailibleMusic", {2});
  for (long long at : {1, 1, 1, 1}) random->queueRange(at);
  Lines played;
  for (int i = 0; i < 4; ++i) {
    impl("PlayBackgroundMusic");
    played.push_back(impl("GetCurrentMusic").str());
  }
  // Track 2 would show up among these four if adding it had put it back in the list. The fourth
  // draw finds the list used up and refilled with track 1 in front, so a removal lasts only for
  // the running cycle.
  EXPECT_EQ(played, (Lines{tune(3), tune(4), tune(5), tune(1)}));
}

TEST_F(AudioTest, VoiceLinesOverlapAndEffectsFadeIn) {
  audio({"voc", "line_1"});
  audio({"voc", "line_2"});
  audio({"snd", "click"});
  audio({"drum", "boom"});
  EXPECT_EQ(sounds(), (Lines{"0 play voc line_1 fade 0", "0 play voc line_2 fade 0",
                             "0 play snd click fade 0.1"}));
  EXPECT_EQ(h.pf.sound.playing("voc"), (std::vector<std::string>{"line_1", "line_2"}));
  // Both lines go on sounding, but the module remembers only the latest one.
  EXPECT_EQ(global("common_impl", "audio").get("voc"), Value("line_2"));
  EXPECT_TRUE(h.logged("unknown kind 'drum'"));
}

TEST_F(AudioTest, CheatBuildsShowTheLastEffectAndTheMusic) {
  h.pf.build.edit().cheat = true;
  // The test puts up the two text objects itself, so the handler has something to write to.
  h.pf.scene.create("txt_cheater_sfxmus_sfx", pf::ObjKind::Text, pf::roots::kLevelHub);
  h.pf.scene.create("txt_cheater_sfxmus_mus", pf::ObjKind::Text, pf::roots::kLevelHub);
  audio({"snd", "click"});
  audio({"mus", "story", 1});
  EXPECT_EQ(h.pf.scene.getProp("txt_cheater_sfxmus_sfx", "text"), Value("click"));
  EXPECT_EQ(h.pf.scene.getProp("txt_cheater_sfxmus_mus", "text"), Value("story"));
  impl("StopAllMus");
  EXPECT_EQ(h.pf.scene.getProp("txt_cheater_sfxmus_mus", "text"), Value(""));
}

TEST_F(AudioTest, ALevelStartBeginsSilentWithTheWholeRotation) {
  audio({"env", "env_a"});
  impl("PlayBackgroundMusic");
  impl("RemoveAvailibleMusic", {5});
  // Loading the module again and calling `Init` stands in for a level start; the registry and the
  // current track must both be empty afterwards.
  h.rt.load("assets/levels/common/mod_common_impl");
  h.rt.call("common_impl", "Init");
  EXPECT_TRUE(global("common_impl", "audio").get("env").table()->entries().empty());
  EXPECT_EQ(impl("GetCurrentMusic"), Value(""));
  // An ambience of the last level is new to this one.
  sounds();
  audio({"env", "env_a"});
  EXPECT_EQ(sounds(), (Lines{"0 play env env_a loop fade 2"}));
  // Position 5 exists only in a full list of five, so drawing track 5 shows that neither the
  // earlier removal nor the track already played carried over.
  for (long long at : {5}) random->queueRange(at);
  impl("PlayBackgroundMusic");
  EXPECT_EQ(impl("GetCurrentMusic"), Value(tune(5)));
}

}  // namespace
}  // namespace qv::test
