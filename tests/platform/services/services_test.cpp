/*
 * Drives the headless platform services through their public calls and checks what they record and
 * answer. Most services keep a history or a list of lines, and the tests compare it in order, so
 * an extra or missing request shows up as well as a wrong one. Time moves only when a test moves
 * it, through HeadlessClock or the simpler SetClock, which makes limits such as the end of a voice
 * line exact. Tests that need files work in Scratch folders, and state meant to outlive a launch
 * is checked by building new services on the same folder.
 */
#include "platform/headless/services.h"

#include <filesystem>
#include <stdexcept>

#include "platform/headless/clock.h"
#include "platform/headless/config.h"
#include "platform/headless/media.h"
#include "platform/headless/profiles.h"
#include "platform/headless/resources.h"
#include "platform/services/services_fixture.h"

namespace qv::pf::headless::test {
namespace {

namespace fs = std::filesystem;

TEST(Cursors, NumberedInLoadOrderFromZeroAndAfterReset) {
  HeadlessCursors c;
  EXPECT_EQ(c.load("assets/cursors/arrow", 0), 0);
  EXPECT_EQ(c.load("assets/cursors/hand", 2), 1);
  EXPECT_EQ(c.count(), 2);
  EXPECT_EQ(c.path(1), "assets/cursors/hand");
  EXPECT_EQ(c.fallback(1), 2);
  c.set(1);
  c.set(7);  // never registered: the cursor stays
  EXPECT_EQ(c.current(), 1);
  c.reset();
  EXPECT_EQ(c.count(), 0);
  // An id that is no longer registered gets an empty path instead of an error, and numbering
  // starts again at 0 below.
  EXPECT_EQ(c.path(1), "");
  EXPECT_EQ(c.load("assets/cursors/eye", 0), 0);
}

TEST(Mobile, RecordsRequestsAndAnswersWhatWasSet) {
  HeadlessMobile m;
  // A request nobody set an answer for gives nil but still enters the history. It is the first of
  // the three entries counted below; setAnswer adds none.
  EXPECT_TRUE(m.request("internet").isNil());
  m.setAnswer("internet", Value(true));
  EXPECT_EQ(m.request("internet", {Value(1)}), Value(true));
  m.analytics(5, rt::newTable({{"name", "Anna"}}));
  ASSERT_EQ(m.history().size(), 3u);
  EXPECT_EQ(m.history()[1].args, rt::Args{Value(1)});
  EXPECT_EQ(m.history()[2].op, "analytics");
  EXPECT_EQ(m.history()[2].args.at(0), Value(5));
  EXPECT_EQ(m.history()[2].args.at(1)["name"], Value("Anna"));
}

// A device that has started, as a phone answers the game; the consent kept in the platform
// settings lasts into the next launch on the same store.
TEST(Mobile, AnswersAsAStartedDeviceAndKeepsTheConsent) {
  // The log, clock and folder are declared outside the block because both launches share them and
  // they must outlive each store and device that points to them.
  HeadlessDebugLog log;
  rt::Runtime rt;
  HeadlessClock clock(rt);
  Scratch data;
  {
    HeadlessProfiles store(data.path(), log);
    HeadlessMobile m({.not_ready = 2, .model = "pad", .language = "de"}, &clock, &store);
    EXPECT_EQ(m.request("game_can_start"), Value(false));
    // The device becomes ready at exactly 2 seconds, not only after them, since not_ready is 2 and
    // the clock started at 0.
    clock.advance(2);
    EXPECT_EQ(m.request("game_can_start"), Value(true));
    EXPECT_EQ(m.request("device_model"), Value("pad"));
    EXPECT_EQ(m.request("device_language"), Value("de"));
    EXPECT_EQ(m.request("build_version"), Value("1"));
    EXPECT_EQ(m.request("consent_given"), Value(false));
    m.request("gdpr_accept", {Value(1)});
    EXPECT_EQ(m.request("consent_given"), Value(true));
    // The override lives in this device only. The stored consent stays true, which is what the
    // first pass of the loop below reads.
    m.setAnswer("consent_given", Value(false));  // a test's own answer wins
    EXPECT_EQ(m.request("consent_given"), Value(false));
  }
  // Each pass is a new launch on the same folder. The first finds the consent given in the block
  // above and then withdraws it, so the second must find it withdrawn.
  for (const int given : {1, 0}) {
    HeadlessProfiles store(data.path(), log);
    HeadlessMobile m({}, &clock, &store);
    EXPECT_EQ(m.request("consent_given"), Value(given == 1));
    m.request("gdpr_accept", {Value(0)});  // the player's data deleted: asked again next time
  }
}

class AppControlTest : public ::testing::Test {
 protected:
  AppControlTest() {
    assets.write("assets/levels/menu/rm_extra/wallpapers/wall_1.jpg", "picture");
    assets.write("secret.txt", "not an asset");
    outside.write("passwd", "outside");
    // The link sits inside the assets tree but resolves to the outside folder, so comparing path
    // text alone would accept assets/link/passwd. The check has to look at where the path really
    // leads.
    fs::create_directory_symlink(outside.path(), assets / "assets/link");
  }
  Scratch assets, data, outside;
};

TEST_F(AppControlTest, CopiesAssetsIntoDocuments) {
  HeadlessAppControl app(data.path(), assets.path());
  EXPECT_TRUE(app.copyToDocuments("assets/levels/menu/rm_extra/wallpapers/wall_1.jpg"));
  // Only the file name is kept: the asset's own folders are not recreated under documents.
  EXPECT_EQ(data.read("documents/wall_1.jpg"), "picture");
  EXPECT_FALSE(app.copyToDocuments("assets/levels/missing.jpg"));
}

TEST_F(AppControlTest, RefusesPathsOutsideTheAssets) {
  HeadlessAppControl app(data.path(), assets.path());
  // The entries fail in different ways: one lies beside the assets folder, two climb out with
  // "..", one leaves through the link, and "assets" names the folder itself, not a file in it.
  const char* refused[] = {
      "secret.txt",
      "assets/../secret.txt",
      "assets/levels/../../secret.txt",
      "assets/link/passwd",  // a link that leads out
      "assets",
      "assets/",
      "",
  };
  for (const char* path : refused) {
    EXPECT_FALSE(app.copyToDocuments(path)) << path;
    EXPECT_FALSE(app.installScreensaver(path)) << path;
  }
  // Joining an absolute path to a root with std::filesystem drops the root, so this form needs its
  // own check.
  const std::string absolute = outside / "passwd";
  EXPECT_FALSE(app.copyToDocuments(absolute));
  // A false answer alone would not prove that nothing was written, so the target names are looked
  // up too.
  EXPECT_FALSE(fs::exists(data / "documents/secret.txt"));
  EXPECT_FALSE(fs::exists(data / "documents/passwd"));
  // The first entry belongs to the first copy in the loop, so refused requests are recorded as
  // well, with the path as it was asked for.
  EXPECT_EQ(app.history().front(), "copy refused secret.txt");
}

TEST_F(AppControlTest, InMemoryOnlyRecords) {
  HeadlessAppControl app("", assets.path());
  EXPECT_TRUE(app.copyToDocuments("assets/levels/menu/rm_extra/wallpapers/wall_1.jpg"));
  EXPECT_FALSE(app.copyToDocuments("assets/../secret.txt"));
  app.openBrowser("about:blank");
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  // Accepted and refused copies differ only by the word "refused", and the entries stand in call
  // order.
  EXPECT_EQ(app.history(),
            (std::vector<std::string>{"copy assets/levels/menu/rm_extra/wallpapers/wall_1.jpg",
                                      "copy refused assets/../secret.txt", "browser about:blank",
                                      "quit"}));
  // This path is relative, so it checks that the copy left no documents folder in the working
  // directory of the test process.
  EXPECT_FALSE(fs::exists("documents"));
}

// Time as far along as a test wants, without stepping through it.
class SetClock : public pf::Clock {
 public:
  // Public so that a test can jump to an absolute time as well as advance from the current one.
  double t = 0;
  double now() const override { return t; }
  void advance(double s) override { t += s; }
  // Dispatched and deferred work runs at once, while scheduled work is dropped and gets id 0. That
  // suits code which only reads the time; a service waiting for a timer would never be called
  // back.
  void dispatch(const std::function<void()>& cb) override { cb(); }
  void defer(std::function<void()> op) override { op(); }
  int schedule(double, std::function<void()>) override { return 0; }
  void cancel(int) override {}
};

TEST(DebugLog, EchoesLinesAndStampsTheSimulatedDate) {
  SetClock clock;
  std::vector<std::string> echoed;
  HeadlessDebugLog log([&](const std::string& l) { echoed.push_back(l); });
  EXPECT_EQ(log.dateStamp(), "2026-01-01 00:00:00");  // no clock yet
  log.setClock(&clock);
  log.write("hello");
  EXPECT_EQ(echoed, std::vector<std::string>{"hello"});
  EXPECT_EQ(log.lines(), echoed);
  // 3661.5 seconds are one hour, one minute and 1.5 seconds; the stamp drops the half second and
  // gives 01:01:01.
  clock.advance(3661.5);
  EXPECT_EQ(log.dateStamp(), "2026-01-01 01:01:01");
  // 2026 has 365 days, so this lands 59 seconds into 2027 and checks the carry through day, month
  // and year.
  clock.t = 365 * 86400.0 + 59;
  EXPECT_EQ(log.dateStamp(), "2027-01-01 00:00:59");
}

// The log is read for recent lines only; a long run must not keep every line it ever wrote.
TEST(DebugLog, KeepsABoundedRingOfTheNewestLines) {
  HeadlessDebugLog log;
  // Five times the limit makes the log trim repeatedly, and the extra 7 lines keep the total from
  // being a plain multiple of it.
  const std::size_t total = 5 * HeadlessDebugLog::kKeptLines + 7;
  for (std::size_t i = 0; i < total; ++i) {
    log.write("line " + std::to_string(i));
    // The list may grow to twice the limit, which leaves room to drop old lines in batches rather
    // than one on every write.
    ASSERT_LE(log.lines().size(), 2 * HeadlessDebugLog::kKeptLines);
  }
  ASSERT_GE(log.lines().size(), HeadlessDebugLog::kKeptLines);
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(total - 1));
  const std::size_t first = total - log.lines().size();
  EXPECT_EQ(log.lines().front(), "line " + std::to_string(first));
}

// Few but huge lines (a hostile argument echoed whole) are bounded by their bytes as well.
TEST(DebugLog, KeepsTheRingBoundedInBytes) {
  HeadlessDebugLog log;
  // Just over a third of the byte limit: three such lines exceed kKeptBytes and six exceed twice
  // that, so at most five can be held at once. The line count stays far too low to show this.
  const std::size_t big = HeadlessDebugLog::kKeptBytes / 3 + 1;
  for (int i = 0; i < 40; ++i) {
    log.write(std::string(big, static_cast<char>('a' + i % 26)));
    std::size_t bytes = 0;
    for (const auto& l : log.lines()) bytes += l.size();
    ASSERT_LE(bytes, 2 * HeadlessDebugLog::kKeptBytes) << i;
  }
  // The last index is 39, and 39 % 26 is 13, so the newest line is made of the letter n.
  EXPECT_EQ(log.lines().back(), std::string(big, static_cast<char>('a' + 39 % 26)));
  log.write("small");
  EXPECT_EQ(log.lines().back(), "small");
  // A small write must not empty the list: at least one of the huge lines is still there before
  // it.
  EXPECT_GE(log.lines().size(), 2u);
}

// A replacement takes every line instead of the platform's own output (neither recorded nor
// echoed); a line it writes itself goes to the platform's own output rather than back into it,
// and handing back what the install answered restores the platform's own.
TEST(DebugLog, AReplacedTraceTakesTheLinesUntilTheOriginalIsPutBack) {
  std::vector<std::string> echoed, seen;
  HeadlessDebugLog log([&](const std::string& l) { echoed.push_back(l); });
  // The replacement writes to the same log from inside its own call, which would recurse without
  // end if that line were routed back to it.
  auto original = log.replaceTrace([&](const std::string& line) {
    seen.push_back(line);
    log.write("echo " + line);
  });
  // No replacement was in place before, so the answer is an empty function. Passing it back below
  // is what restores the platform's own output.
  EXPECT_FALSE(original);
  log.write("a");
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
  EXPECT_EQ(log.lines(), std::vector<std::string>{"echo a"});
  EXPECT_EQ(echoed, std::vector<std::string>{"echo a"});
  // This call answers the replacement it removes, which is why the result is not empty this time.
  EXPECT_TRUE(log.replaceTrace(original));
  log.write("b");
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"echo a", "b"}));
}

// The log must leave its "inside the replacement" state even when an exception passes through.
// Otherwise "good" would count as a line written by the replacement and land in lines() instead of
// seen.
TEST(DebugLog, AReplacementThatThrowsStillGetsTheNextLine) {
  HeadlessDebugLog log;
  std::vector<std::string> seen;
  log.replaceTrace([&](const std::string& line) {
    seen.push_back(line);
    if (line == "bad") throw std::runtime_error("full");
  });
  EXPECT_THROW(log.write("bad"), std::runtime_error);
  log.write("good");
  EXPECT_EQ(seen, (std::vector<std::string>{"bad", "good"}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(Display, ApplicationWidth) {
  struct Case {
    bool wide;
    double w, h, width;
  };
  // The height is fixed at 768 and a wide screen gets 768 * w / h, held between 1024 and 1366. So
  // 1280x800 gives 1228.8, 1280x1024 would give 960 and is raised to 1024, and 2560x1080 would
  // give about 1820 and is cut to 1366. A height of zero falls back to 1024, as does any screen
  // when wide is off.
  const Case cases[] = {{false, 1920, 1080, 1024}, {true, 1366, 768, 1366},
                        {true, 1280, 1024, 1024},  {true, 2560, 1080, 1366},
                        {true, 1280, 800, 1228.8}, {true, 1024, 0, 1024}};
  for (const Case& c : cases) {
    pf::DisplayInfo info;
    info.wide_screen = c.wide, info.screen_width = c.w, info.screen_height = c.h;
    HeadlessDisplay d(info);
    EXPECT_DOUBLE_EQ(d.appWidth(), c.width) << c.w << "x" << c.h;
    EXPECT_EQ(d.appHeight(), 768);
  }
}

TEST(Sound, RecordsEveryRequestWithTheTime) {
  rt::Runtime rt;
  HeadlessClock clock(rt);
  HeadlessSound sound(clock, true);
  sound.play("env", "assets/a_env", true, 0.5);
  clock.advance(1);
  sound.play("env", "assets/b_env", false, 0);
  // The repeat is still recorded as a request, but the sound is neither listed twice nor moved
  // behind b_env.
  sound.play("env", "assets/a_env", true, 0);  // already playing: stays where it was
  EXPECT_EQ(sound.playing("env"), (std::vector<std::string>{"assets/a_env", "assets/b_env"}));
  // The sound leaves the playing list at once although a fade of one second is asked for; the
  // clock does not move before the check.
  sound.stop("env", "assets/a_env", 1);
  sound.setVolume("mus", 0.3);
  sound.pauseAll();
  // Pausing does not remove a sound from the playing list.
  EXPECT_TRUE(sound.isPlaying("env", "assets/b_env"));
  EXPECT_FALSE(sound.isPlaying("env", "assets/a_env"));
  sound.stopChannel("env", 0);
  EXPECT_TRUE(sound.playing("env").empty());
  EXPECT_EQ(sound.volume("mus"), 0.3);
  EXPECT_EQ(sound.volume("snd"), 1);
  // Three plays, a stop, a volume change, a pause and a channel stop make seven entries, so index
  // 3 is the single stop and index 6 the stop of the channel.
  ASSERT_EQ(sound.history().size(), 7u);
  EXPECT_EQ(sound.history()[0], (SoundEvent{0, "play", "env", "assets/a_env", true, 0.5, 1}));
  EXPECT_EQ(sound.history()[3], (SoundEvent{1, "stop", "env", "assets/a_env", false, 1, 1}));
  EXPECT_EQ(sound.history()[6], (SoundEvent{1, "stop", "env", "", false, 0, 1}));
}

TEST(Sound, AnEffectPlaysInItsStepAndLoopsUntilStopped) {
  rt::Runtime rt;
  HeadlessClock clock(rt);
  HeadlessSound sound(clock, true);
  sound.play("snd", "assets/click", false, 0);
  sound.play("snd", "assets/hum", true, 0);
  sound.play("voc", "assets/line", false, 0);
  EXPECT_EQ(sound.playing("snd"), (std::vector<std::string>{"assets/click", "assets/hum"}));
  // Even the smallest move of the clock ends an effect that does not loop. The looping effect
  // stays, and so does the voice line, which follows its own length.
  clock.advance(0.01);
  EXPECT_FALSE(sound.isPlaying("snd", "assets/click"));
  EXPECT_EQ(sound.playing("snd"), std::vector<std::string>{"assets/hum"});
  EXPECT_EQ(sound.playing("voc"), std::vector<std::string>{"assets/line"});
  sound.play("snd", "assets/click", false, 0);  // played again: its own step again
  EXPECT_TRUE(sound.isPlaying("snd", "assets/click"));
}

// A voice line ends by itself: after its stand-in's length, else after a second, as a video does;
// a voice that loops plays on until it is stopped.
TEST(Sound, AVoiceLineEndsAfterItsStandInLength) {
  rt::Runtime rt;
  HeadlessClock clock(rt);
  HeadlessDebugLog log;
  HeadlessResources resources("/nonexistent", log);
  // The length comes from this entry alone, since the resource root points to a folder that is not
  // meant to exist. The path assets/line gets no entry and so takes the default second.
  resources.add("assets/long_line", {.length = 4, .sequences = {}});
  HeadlessSound sound(clock, true);
  sound.setResources(&resources);
  sound.play("voc", "assets/line", false, 0);
  sound.play("voc", "assets/long_line", false, 0);
  sound.play("voc", "assets/chant", true, 0);
  struct Step {
    double after;
    std::vector<std::string> playing;
  };
  // The steps add up: checks happen at 0.99, 1 and 4 seconds. A line is still playing just before
  // its end and gone exactly at it, while the looping chant remains throughout.
  const Step steps[] = {
      {0.99, {"assets/line", "assets/long_line", "assets/chant"}},
      {0.01, {"assets/long_line", "assets/chant"}},
      {3, {"assets/chant"}},
  };
  for (const auto& s : steps) {
    clock.advance(s.after);
    EXPECT_EQ(sound.playing("voc"), s.playing) << clock.now();
  }
  sound.play("voc", "assets/line", false, 0);  // said again: a second again
  EXPECT_TRUE(sound.isPlaying("voc", "assets/line"));
}

TEST(Sound, TheTracksStopTogetherWithoutAFadeAndTheEffectsStay) {
  rt::Runtime rt;
  HeadlessClock clock(rt);
  HeadlessSound sound(clock, true);
  // Each sound starts with a fade of 2, so the zero fades checked later must come from stopTracks
  // itself.
  for (const char* ch : {"env", "mus", "vid_mus", "voc", "stream", "snd"})
    sound.play(ch, std::string("assets/") + ch, true, 2);
  // The history already holds the six plays, so only entries from this index on belong to
  // stopTracks.
  const auto before = sound.history().size();
  sound.stopTracks();
  for (const char* ch : {"env", "mus", "vid_mus", "voc", "stream"})
    EXPECT_TRUE(sound.playing(ch).empty()) << ch;
  EXPECT_EQ(sound.playing("snd"), std::vector<std::string>{"assets/snd"});
  for (auto i = before; i < sound.history().size(); ++i)
    EXPECT_EQ(sound.history()[i].fade, 0) << sound.history()[i].channel;
  // One stop is recorded for each of the five track channels and none for snd.
  EXPECT_EQ(sound.history().size(), before + 5);
  sound.stopTracks();  // nothing left to stop: nothing asked
  EXPECT_EQ(sound.history().size(), before + 5);
}

TEST(Sound, WithoutADeviceNothingPlays) {
  rt::Runtime rt;
  HeadlessClock clock(rt);
  HeadlessSound sound(clock, false);
  sound.play("mus", "assets/theme", true, 0);
  EXPECT_FALSE(sound.deviceAvailable());
  EXPECT_FALSE(sound.isPlaying("mus", "assets/theme"));
  // The request is recorded even without a device, so a test can still see what the game asked
  // for.
  EXPECT_EQ(sound.history().size(), 1u);
}

}  // namespace
}  // namespace qv::pf::headless::test
