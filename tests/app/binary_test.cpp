// The game binary itself on its data folder, where what counts is the process: the signals it
// gets, the limits it runs under, and a second game started on the same folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/profiles.h"
#include "runtime/json.h"
#include "support/harness.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct Limits {
  std::optional<rlim_t> fileSize;  // bytes
  bool unprivileged = false;       // as a user the folder's permissions bind (never root)
};

// A game process: its standard input, and its standard output and error in one pipe.
struct GameProcess {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
  std::string output;

  // Reads what it prints until `text` shows, or it ends.
  bool readUntil(const std::string& text) {
    char buf[4096];
    while (output.find(text) == std::string::npos) {
      const ssize_t n = ::read(out, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      output.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Ends its input, reads the rest of what it prints and answers its exit status (128 + the
  // signal when one ended it).
  int finish() {
    ::close(in);
    readUntil(std::string(1, '\0'));  // to the end
    ::close(out);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

constexpr uid_t kNobody = 65534;

GameProcess startGame(std::vector<std::string> args, const Limits& limits = {}) {
  args.insert(args.begin(), QV_GAME_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
  const bool drop = limits.unprivileged && ::geteuid() == 0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    if (limits.fileSize) {
      const rlimit r{*limits.fileSize, *limits.fileSize};
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ::signal(SIGXFSZ, SIG_DFL);
    if (drop && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  return {pid, in[1], out[0], {}};
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Past a file-size limit the save fails as on a full disk: a warning, the old file intact, and
// the game plays on to the end of its script.
TEST(GameBinary, AFileSizeLimitFailsTheSaveAndTheGamePlaysOn) {
  TempDir dir;
  const std::string data = dir.path() + "/data";
  fs::create_directories(data);
  // A profile whose every save is larger than the limit.
  auto record = rt::newTable({{"padding", std::string(64 * 1024, 'p')}});
  const std::string file = pf::headless::HeadlessProfiles::fileOf("Anna");
  const std::string saved =
      rt::dumpJson(rt::Value(rt::newTable({{"name", "Anna"}, {"record", record}})));
  std::ofstream(data + "/" + file) << saved;
  std::ofstream(data + "/profiles.json") << R"({"current": "Anna", "profiles": ["Anna"]})";
  const std::string script = dir.path() + "/script.txt";
  std::ofstream(script) << "tick 5\ncall common.LevelSwitch('level1')\ntick 5\nstate gamemode\n";

  GameProcess game = startGame({"--data-dir", data, "--script", script},
                               {.fileSize = rlim_t{20 * 1024}, .unprivileged = false});
  ASSERT_GT(game.pid, 0);
  const int status = game.finish();
  EXPECT_EQ(status, 0) << game.output;
  EXPECT_NE(game.output.find("[warning] profile store: could not save " + data + "/" + file +
                             ": File too large"),
            std::string::npos)
      << game.output;
  EXPECT_EQ(readFile(data + "/" + file), saved);
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A second game on a folder another one plays on refuses to start, with one line and status 1,
// also when the folder cannot be listed (write and search only), and starts once the first has
// quit.
TEST(GameBinary, ASecondGameOnTheFolderRefusesToStart) {
  for (const mode_t mode : {mode_t{0755}, mode_t{0300}}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    const std::string data = dir.path() + "/data";
    fs::create_directories(data);
    const Limits user{.fileSize = std::nullopt, .unprivileged = true};
    if (::geteuid() == 0) {
      ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
      ASSERT_EQ(::chown(data.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(data.c_str(), mode), 0);
    const std::string script = dir.path() + "/script.txt";
    std::ofstream(script) << "tick 1\n";
    ASSERT_EQ(::chmod(script.c_str(), 0644), 0);

    GameProcess first = startGame({"--data-dir", data}, user);
    ASSERT_GT(first.pid, 0);
    const std::string help = "help\n";
    ASSERT_EQ(::write(first.in, help.data(), help.size()), static_cast<ssize_t>(help.size()));
    ASSERT_TRUE(first.readUntil("quit")) << first.output;  // it has started and answers

    GameProcess second = startGame({"--data-dir", data, "--script", script}, user);
    ASSERT_GT(second.pid, 0);
    EXPECT_EQ(second.finish(), 1) << second.output;
    EXPECT_EQ(second.output,
              "profile store: " + data +
                  " is in use by another running game; nothing is read or saved there\n");

    EXPECT_EQ(first.finish(), 0) << first.output;
    GameProcess third = startGame({"--data-dir", data, "--script", script}, user);
    ASSERT_GT(third.pid, 0);
    EXPECT_EQ(third.finish(), 0) << third.output;
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  }
}

// What the game binary prints for `script` on a fresh folder with `args` before it, and its
// exit status.
struct ScriptRun {
  std::string output;
  int status;
};
ScriptRun runScript(const std::string& lines, std::vector<std::string> args = {}) {
  TempDir dir;
  const std::string script = dir.path() + "/script.txt";
  std::ofstream(script) << lines;
  args.insert(args.end(), {"--data-dir", dir.path() + "/data", "--script", script});
  GameProcess game = startGame(args);
  if (game.pid <= 0) return {"", -1};
  const int status = game.finish();
  return {game.output, status};
}

bool holds(const std::string& output, const std::string& text) {
  return output.find(text) != std::string::npos;
}

// A transcript's first line sets the game up as it was played: the edition and the cheat build
// show in the launch's banner; an option the command line names stands, said in one line before
// anything else; a line that names options it cannot read plays nothing.
TEST(GameBinary, AScriptPlaysUnderTheOptionsItsFirstLineNames) {
  const std::string script =
      "#options --seed 3 --edition collectors --platform pc --cheat\ntick 1\n";
  struct Case {
    const char* what;
    std::string lines;
    std::vector<std::string> args;
    std::string first, banner;
    int status;
  };
  const Case cases[] = {
      {"the transcript's own", script, {}, "", "( COLLECTORS CHEATER )", 0},
      {"the command line's edition",
       script,
       {"--edition", "standard", "--seed", "3"},
       "script: --edition standard from the command line, not the transcript's --edition "
       "collectors\n",
       "( CHEATER )",
       0},
      {"no options line", "tick 1\n", {}, "", "( NONE )", 0},
      {"an options line it cannot read", "#options --edition deluxe\ntick 1\n", {}, "", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScriptRun run = runScript(c.lines, c.args);
    EXPECT_EQ(run.status, c.status) << run.output;
    if (!c.first.empty()) {
      EXPECT_EQ(run.output.substr(0, c.first.size()), c.first) << run.output;
    }
    EXPECT_EQ(holds(run.output, "script: "), !c.first.empty()) << run.output;
    if (!c.banner.empty()) {
      EXPECT_TRUE(holds(run.output, c.banner)) << run.output;
    }
    if (c.status != 0) {
      EXPECT_TRUE(holds(run.output, "its options line cannot be read: --edition cannot be deluxe"))
          << run.output;
      EXPECT_FALSE(holds(run.output, "time 1")) << run.output;
    }
  }
}

std::size_t countOf(const std::string& output, const std::string& text) {
  std::size_t n = 0;
  for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
  return n;
}

// `relaunch` ends the game as a clean quit and launches it again in the same process on the
// same folder: the second launch finds the profile the first made, with its game mode, where
// the first found none.
TEST(GameBinary, RelaunchStartsTheGameAgainOnTheSameFolder) {
  const ScriptRun run = runScript(
      "tick 1.8\nclick obj_intro_logo\ntick 2\nclick obj_intro_video_skip\ntick 1.8\n"
      "click obj_int_dialog_video_skip\ntick 3\ntype ANNA\nclick dialog_addprofile_button_center\n"
      "tick 2\nclick menu_but_play\ntick 1\nclick dialog_gamemode_hardcore_check\n"
      "click dialog_gamemode_button_center\ntick 3\nrelaunch\ntick 8\nstate gamemode\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(countOf(run.output, "Project < "), 2u) << run.output;  // the launch's banner
  EXPECT_EQ(countOf(run.output, "no current profile to load"), 1u) << run.output;
  EXPECT_EQ(countOf(run.output, "in use"), 0u) << run.output;
  EXPECT_TRUE(holds(run.output, "relaunched\ntime 8\n2\n")) << run.output;
}

// A `relaunch` that names options launches the game again under them, as a transcript that goes
// on from a profile a cheat build made: the second banner is the other build's; an option the
// command line names stands there too, said once more.
TEST(GameBinary, RelaunchWithOptionsStartsTheOtherBuild) {
  const std::string script =
      "#options --seed 1 --edition standard --platform pc --cheat\ntick 1\n"
      "relaunch --seed 3 --edition collectors --platform pc\ntick 1\nkey 113\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* second;
    std::size_t said;
  };
  const Case cases[] = {
      {"the line's own", {}, "( COLLECTORS )", 0},
      {"the command line's edition", {"--edition", "standard"}, "( NONE )", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScriptRun run = runScript(script, c.args);
    EXPECT_EQ(run.status, 0) << run.output;
    // The first game's tick is over before the second launch says anything.
    const auto relaunched = run.output.find("time 1\n");
    ASSERT_NE(relaunched, std::string::npos) << run.output;
    EXPECT_TRUE(holds(run.output.substr(relaunched), "relaunched\n")) << run.output;
    EXPECT_TRUE(holds(run.output.substr(0, relaunched), "( CHEATER )")) << run.output;
    EXPECT_TRUE(holds(run.output.substr(relaunched), c.second)) << run.output;
    // The developer keys are gone with the cheat build.
    EXPECT_TRUE(holds(run.output.substr(relaunched), "error: developer keys need --cheat"))
        << run.output;
    EXPECT_EQ(countOf(run.output, "script: --edition standard from the command line"), c.said)
        << run.output;
  }
}

}  // namespace
}  // namespace qv::test
